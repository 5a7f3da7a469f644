#pragma once
// Callback holder the server object keeps for its owner (the counter system
// installs two of them). Stored only: neither the server object nor the
// database manager calls or frees them.
#include <cstdint>

class TDBCallBack {
public:
    virtual ~TDBCallBack() = default;
    virtual void execute(void* result, int64_t resultSize) = 0;
};

template <class T>
class TDBMemberCallback : public TDBCallBack {
public:
    using Member = void (T::*)(void* result, int64_t resultSize, void* user);

    TDBMemberCallback(T* object, Member member, void* user)
        : pClass(object), pfMember(member), hUser(user) {}

    void execute(void* result, int64_t resultSize) override
    {
        if (pClass == nullptr || pfMember == nullptr)
            return;
        (pClass->*pfMember)(result, resultSize, hUser);
    }

    T* pClass;
    Member pfMember;
    void* hUser;
};
