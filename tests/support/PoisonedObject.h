#pragma once
// A T built in a block of memory that outlives it: Destroy runs its
// destructor and overwrites the block with a pattern, so a call that still
// reaches the object jumps through a garbage table or reads garbage and
// crashes, where a freed block would often still look right and hide the
// fault.
#include <cstring>
#include <new>
#include <utility>

template <class T>
class PoisonedObject {
public:
    template <class... Args>
    explicit PoisonedObject(Args&&... args) : mObject(new (mBlock) T(std::forward<Args>(args)...))
    {
    }
    ~PoisonedObject()
    {
        if (mObject != nullptr)
            mObject->~T();
    }
    PoisonedObject(const PoisonedObject&) = delete;
    PoisonedObject& operator=(const PoisonedObject&) = delete;

    T* operator->() const { return mObject; }
    T* get() const { return mObject; }
    void Destroy()
    {
        mObject->~T();
        mObject = nullptr;
        std::memset(mBlock, 0xA5, sizeof mBlock);
    }

private:
    alignas(T) unsigned char mBlock[sizeof(T)];
    T* mObject;
};
