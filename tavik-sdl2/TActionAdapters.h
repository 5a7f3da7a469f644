#pragma once
// The ready-made action handlers: a member function with or without the
// action's arguments, a plain callback, and a function object.
#include <functional>
#include <string>

#include "TActionHandler.h"

namespace tavik_sdl2 {

template <class C, class R>
class TahMember : public TActionHandler {
public:
    typedef R (C::*TMember)();

    TahMember(C* object, TMember member, TAHType type)
        : TActionHandler(nullptr, type), pClass(object), pfMember(member)
    {
    }

    void execute(std::string, void*) override
    {
        if (pClass && pfMember && IsEnabled())
            (pClass->*pfMember)();
    }

    const void* GetRelatedObject() const override { return pClass; }

protected:
    C* pClass;
    TMember pfMember;
};

template <class C>
class TahMemberLarge : public TActionHandler {
public:
    typedef void (C::*TMember)(std::string, void*, void*);

    TahMemberLarge(C* object, TMember member, void* userData, TAHType type)
        : TActionHandler(userData, type), pClass(object), pfMember(member)
    {
    }

    void execute(std::string name, void* actionData) override
    {
        if (pClass && pfMember && IsEnabled())
            (pClass->*pfMember)(name, actionData, UserData);
    }

    const void* GetRelatedObject() const override { return pClass; }

protected:
    C* pClass;
    TMember pfMember;
};

typedef void (*TpfCallback)(void* userData, void* actionData, std::string name);

class TahCallback : public TActionHandler {
public:
    TahCallback(TpfCallback callback, void* userData, TAHType type)
        : TActionHandler(userData, type), Callback(callback)
    {
    }

    void execute(std::string name, void* actionData) override
    {
        if (Callback && IsEnabled())
            Callback(UserData, actionData, name);
    }

    const void* GetRelatedObject() const override { return reinterpret_cast<const void*>(Callback); }

protected:
    TpfCallback Callback;
};

// Runs whether enabled or not; its related object is null.
class TahLambda : public TActionHandler {
public:
    typedef std::function<void(std::string, void*)> TLambda;

    TahLambda(const TLambda& lambda, TAHType type) : TActionHandler(nullptr, type), mLambda(lambda) {}

    void execute(std::string name, void* actionData) override
    {
        if (mLambda)
            mLambda(name, actionData);
    }

protected:
    TLambda mLambda;
};

} // namespace tavik_sdl2
