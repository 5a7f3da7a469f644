#pragma once
// Values shared between threads live together with the lock that guards them.
//
//  ILockable          owner marker only: records which thread called Lock.
//  Lockable<M>        adds a real mutex of type M.
//  ThreadSafeProperty adds the guarded value.
//  ScopedLock         holds a lock for a scope.
//  InverseScopedLock  gives up a held lock for a scope.
//
// A single read or write of the whole value goes through getCopy()/assignment.
// Compound work (walking a container, read-modify-write) holds a ScopedLock
// and reaches the value through operator-> or operator&, which never lock.
#include <atomic>
#include <mutex>
#include <thread>

class ILockable {
public:
    ILockable() = default;
    virtual ~ILockable() = default;
    ILockable(const ILockable&) = delete;
    ILockable& operator=(const ILockable&) = delete;

    virtual void Lock() const;
    virtual void Unlock() const;

    // True when the calling thread is the recorded holder (not whether anybody
    // holds the lock).
    bool IsLocked() const;
    // Locks unless the calling thread is already the recorded holder.
    bool LockChecked() const;
    // Unlocks only when the calling thread is the recorded holder.
    bool UnlockChecked() const;

private:
    mutable std::atomic<std::thread::id> mLockedBy{std::thread::id()};
    // Lock levels the recorded holder has taken (a recursive mutex may be
    // taken again by its holder); the record is cleared by the last unlock.
    // Only the holder changes it.
    mutable std::atomic<int> mDepth{0};
};

template <typename MutexType = std::recursive_mutex>
class Lockable : public ILockable {
public:
    Lockable() = default;
    Lockable(const Lockable&) = delete;
    Lockable(Lockable&&) = delete;
    Lockable& operator=(const Lockable&) = delete;
    Lockable& operator=(Lockable&&) = delete;

    void Lock() const override
    {
        mMutex.lock();
        ILockable::Lock();
    }

    void Unlock() const override
    {
        ILockable::Unlock();
        mMutex.unlock();
    }

    // The mutex itself, for waiting on a condition variable.
    MutexType& native() const { return mMutex; }

private:
    mutable MutexType mMutex;
};

template <typename PropertyType, typename MutexType = std::recursive_mutex>
class ThreadSafeProperty : public Lockable<MutexType> {
public:
    ThreadSafeProperty() : mPropertyValue() {}
    // Not yet shared, so no locking.
    ThreadSafeProperty(const PropertyType& value) : mPropertyValue(value) {}
    ThreadSafeProperty(const ThreadSafeProperty& other) : Lockable<MutexType>(), mPropertyValue()
    {
        copyFrom(other);
    }
    // Owners stop every thread using the value before destroying it.
    ~ThreadSafeProperty() override = default;

    ThreadSafeProperty& operator=(const PropertyType& value)
    {
        this->Lock();
        try {
            mPropertyValue = value;
        } catch (...) {
            this->Unlock();
            throw;
        }
        this->Unlock();
        return *this;
    }

    ThreadSafeProperty& operator=(const ThreadSafeProperty& other)
    {
        this->Lock();
        try {
            mPropertyValue = other.getCopy();
        } catch (...) {
            this->Unlock();
            throw;
        }
        this->Unlock();
        return *this;
    }

    PropertyType getCopy() const
    {
        this->Lock();
        try {
            PropertyType copy(mPropertyValue);
            this->Unlock();
            return copy;
        } catch (...) {
            this->Unlock();
            throw;
        }
    }

    operator PropertyType() const { return getCopy(); }

    void copyInto(PropertyType& target) const { target = getCopy(); }
    void copyInto(PropertyType* target) const
    {
        if (target)
            *target = getCopy();
    }

    // Unlocked access: the caller holds a ScopedLock on this property.
    PropertyType* operator->() { return &mPropertyValue; }
    const PropertyType* operator->() const { return &mPropertyValue; }
    PropertyType& operator&() { return mPropertyValue; }
    const PropertyType& operator&() const { return mPropertyValue; }

private:
    void copyFrom(const ThreadSafeProperty& other) { mPropertyValue = other.getCopy(); }

    PropertyType mPropertyValue;
};

class ScopedLock {
public:
    ScopedLock() = default;
    explicit ScopedLock(const ILockable* lockable);
    explicit ScopedLock(const ILockable& lockable);
    // A copy holds one more lock level of the same lockable.
    ScopedLock(const ScopedLock& other);
    ScopedLock& operator=(const ScopedLock& other);
    ~ScopedLock();

    void Release();
    bool Expired() const;

private:
    std::atomic<const ILockable*> mLockedInterface{nullptr};
};

class InverseScopedLock {
public:
    InverseScopedLock() = default;
    explicit InverseScopedLock(const ILockable* lockable);
    explicit InverseScopedLock(const ILockable& lockable);
    InverseScopedLock(const InverseScopedLock& other);
    InverseScopedLock& operator=(const InverseScopedLock& other);
    ~InverseScopedLock();

    void Release();
    bool Expired() const;

private:
    std::atomic<const ILockable*> mLockedInterface{nullptr};
};
