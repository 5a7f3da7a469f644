#pragma once
// The ready-made timed tasks: a member function with or without the task's
// arguments, and a function object.
#include <functional>
#include <string>

#include "TTimedTaskHandler.h"

namespace tavik_sdl2 {

template <class C, class R>
class TtthMember : public TTimedTaskHandler {
public:
    typedef R (C::*TMember)();

    TtthMember(C* object, TMember member, uint32_t interval, TTaskType type, const std::string& name)
        : TTimedTaskHandler(interval, type, nullptr, name), pClass(object), pfMember(member)
    {
    }

    void execute(void*) override
    {
        if (pClass && pfMember)
            (pClass->*pfMember)();
    }

    const void* GetRelatedObject() const override { return pClass; }

protected:
    C* pClass;
    TMember pfMember;
};

template <class C, class R>
class TtthMemberLarge : public TTimedTaskHandler {
public:
    // One member function may serve several tasks: it receives the task.
    typedef R (C::*TMember)(TTimedTaskHandler*, void*);

    TtthMemberLarge(C* object, TMember member, uint32_t interval, TTaskType type, void* userData,
                    const std::string& name)
        : TTimedTaskHandler(interval, type, userData, name), pClass(object), pfMember(member)
    {
    }

    void execute(void* userData) override
    {
        if (pClass && pfMember)
            (pClass->*pfMember)(this, userData);
    }

    const void* GetRelatedObject() const override { return pClass; }

protected:
    C* pClass;
    TMember pfMember;
};

class TtthLambda : public TTimedTaskHandler {
public:
    typedef std::function<void()> TLambda;

    TtthLambda(const TLambda& lambda, uint32_t interval, TTaskType type, const std::string& name)
        : TTimedTaskHandler(interval, type, nullptr, name), mLambda(lambda)
    {
    }

    // An empty function throws; the manager logs it and counts the run.
    void execute(void*) override { mLambda(); }

    void SetLambda(const TLambda& lambda) { mLambda = lambda; }

protected:
    TLambda mLambda;
};

} // namespace tavik_sdl2
