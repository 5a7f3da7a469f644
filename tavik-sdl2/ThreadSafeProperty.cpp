#include "ThreadSafeProperty.h"

void ILockable::Lock() const
{
    const std::thread::id self = std::this_thread::get_id();
    if (mLockedBy.load() == self) {
        mDepth.fetch_add(1);
        return;
    }
    mDepth.store(1);
    mLockedBy.store(self);
}

void ILockable::Unlock() const
{
    // An inner unlock of a recursive lock keeps the holder recorded.
    if (mLockedBy.load() == std::this_thread::get_id() && mDepth.fetch_sub(1) > 1)
        return;
    mDepth.store(0);
    mLockedBy.store(std::thread::id());
}

bool ILockable::IsLocked() const
{
    return mLockedBy.load() == std::this_thread::get_id();
}

bool ILockable::LockChecked() const
{
    if (IsLocked())
        return false;
    Lock();
    return true;
}

bool ILockable::UnlockChecked() const
{
    if (!IsLocked())
        return false;
    Unlock();
    return true;
}

ScopedLock::ScopedLock(const ILockable* lockable)
{
    if (lockable) {
        lockable->Lock();
        mLockedInterface.store(lockable);
    }
}

ScopedLock::ScopedLock(const ILockable& lockable) : ScopedLock(&lockable) {}

ScopedLock::ScopedLock(const ScopedLock& other)
{
    *this = other;
}

ScopedLock& ScopedLock::operator=(const ScopedLock& other)
{
    const ILockable* incoming = other.mLockedInterface.load();
    const ILockable* previous = mLockedInterface.exchange(incoming);
    if (previous)
        previous->Unlock();
    if (incoming)
        incoming->Lock();
    return *this;
}

ScopedLock::~ScopedLock()
{
    Release();
}

void ScopedLock::Release()
{
    // The exchange makes sure a guard unlocks at most once.
    const ILockable* held = mLockedInterface.exchange(nullptr);
    if (held)
        held->Unlock();
}

bool ScopedLock::Expired() const
{
    return mLockedInterface.load() == nullptr;
}

InverseScopedLock::InverseScopedLock(const ILockable* lockable)
{
    if (lockable && lockable->UnlockChecked())
        mLockedInterface.store(lockable);
}

InverseScopedLock::InverseScopedLock(const ILockable& lockable) : InverseScopedLock(&lockable) {}

InverseScopedLock::InverseScopedLock(const InverseScopedLock& other)
{
    *this = other;
}

InverseScopedLock& InverseScopedLock::operator=(const InverseScopedLock& other)
{
    const ILockable* previous = mLockedInterface.exchange(nullptr);
    if (previous)
        previous->LockChecked();
    const ILockable* incoming = other.mLockedInterface.load();
    if (incoming && incoming->UnlockChecked())
        mLockedInterface.store(incoming);
    return *this;
}

InverseScopedLock::~InverseScopedLock()
{
    Release();
}

void InverseScopedLock::Release()
{
    const ILockable* held = mLockedInterface.exchange(nullptr);
    if (held)
        held->LockChecked();
}

bool InverseScopedLock::Expired() const
{
    return mLockedInterface.load() == nullptr;
}

template class Lockable<std::recursive_mutex>;
template class Lockable<std::mutex>;
