#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "CreditArray.h"
#include "ThreadSafeProperty.h"

namespace {

constexpr auto kBound = std::chrono::seconds(10);

// Counts calls to the lock interface on top of a real recursive mutex.
class CountingLockable : public Lockable<> {
public:
    void Lock() const override
    {
        Lockable<>::Lock();
        ++locks;
    }
    void Unlock() const override
    {
        ++unlocks;
        Lockable<>::Unlock();
    }
    mutable int locks = 0;
    mutable int unlocks = 0;
};

// An owner marker only, as timed tasks and parameters are.
class MarkerOnly : public ILockable {
};

// True when another thread can take the mutex right now.
template <typename M>
bool FreeForOtherThread(const Lockable<M>& lockable)
{
    return std::async(std::launch::async, [&] {
               if (!lockable.native().try_lock())
                   return false;
               lockable.native().unlock();
               return true;
           }).get();
}

TEST(ScopedLockTest, NullGuardHoldsNothing)
{
    const ILockable* none = nullptr;
    ScopedLock guard(none);
    EXPECT_TRUE(guard.Expired());
    guard.Release();
    EXPECT_TRUE(guard.Expired());
}

TEST(ScopedLockTest, ReleaseTwiceUnlocksOnce)
{
    CountingLockable lockable;
    {
        ScopedLock guard(lockable);
        EXPECT_FALSE(guard.Expired());
        guard.Release();
        guard.Release();
        EXPECT_TRUE(guard.Expired());
    }
    EXPECT_EQ(lockable.locks, 1);
    EXPECT_EQ(lockable.unlocks, 1);
    EXPECT_TRUE(FreeForOtherThread(lockable));
}

TEST(ScopedLockTest, EachCopyHoldsAndReleasesItsOwnLevel)
{
    CountingLockable lockable;
    {
        ScopedLock first(lockable);
        {
            ScopedLock second(first);
            EXPECT_EQ(lockable.locks, 2);
        }
        EXPECT_EQ(lockable.unlocks, 1);
        EXPECT_FALSE(FreeForOtherThread(lockable));

        // Assigning moves this guard's level from one lockable to another.
        CountingLockable other;
        ScopedLock third(other);
        third = first;
        EXPECT_EQ(other.unlocks, 1);
        EXPECT_EQ(lockable.locks, 3);
    }
    EXPECT_EQ(lockable.locks, lockable.unlocks);
    EXPECT_TRUE(FreeForOtherThread(lockable));
}

TEST(InverseScopedLockTest, LeavesALockTheThreadDoesNotHoldUntouched)
{
    CountingLockable lockable;
    InverseScopedLock inverse(lockable);
    EXPECT_TRUE(inverse.Expired());
    EXPECT_EQ(lockable.unlocks, 0);
}

TEST(InverseScopedLockTest, GivesUpAHeldLockForItsScope)
{
    Lockable<> lockable;
    ScopedLock held(lockable);
    {
        InverseScopedLock inverse(lockable);
        EXPECT_FALSE(inverse.Expired());
        EXPECT_TRUE(FreeForOtherThread(lockable));
    }
    EXPECT_FALSE(FreeForOtherThread(lockable));
    EXPECT_TRUE(lockable.IsLocked());
}

TEST(LockableTest, NestedUnlockKeepsTheOwnerRecordUntilTheLastUnlock)
{
    Lockable<> lockable;
    lockable.Lock();
    lockable.Lock();
    lockable.Lock();
    lockable.Unlock();
    EXPECT_TRUE(lockable.IsLocked());
    EXPECT_FALSE(FreeForOtherThread(lockable));
    lockable.Unlock();
    EXPECT_TRUE(lockable.IsLocked());
    // The checked unlock takes the last level, as the record says it may.
    EXPECT_TRUE(lockable.UnlockChecked());
    EXPECT_FALSE(lockable.IsLocked());
    EXPECT_TRUE(FreeForOtherThread(lockable));
    EXPECT_FALSE(lockable.UnlockChecked());

    // A scoped lock inside another keeps the outer holder recorded.
    {
        ScopedLock outer(lockable);
        {
            ScopedLock inner(lockable);
        }
        EXPECT_TRUE(lockable.IsLocked());
        EXPECT_FALSE(FreeForOtherThread(lockable));
    }
    EXPECT_FALSE(lockable.IsLocked());
    EXPECT_TRUE(FreeForOtherThread(lockable));
}

TEST(LockableTest, CheckedCallsFollowTheOwnerRecord)
{
    Lockable<> lockable;
    EXPECT_TRUE(lockable.LockChecked());
    EXPECT_FALSE(lockable.LockChecked());
    EXPECT_TRUE(lockable.IsLocked());
    EXPECT_FALSE(std::async(std::launch::async, [&] { return lockable.IsLocked(); }).get());
    EXPECT_TRUE(lockable.UnlockChecked());
    EXPECT_FALSE(lockable.UnlockChecked());
    EXPECT_TRUE(FreeForOtherThread(lockable));
}

TEST(LockableTest, MarkerOnlyExcludesNobody)
{
    MarkerOnly marker;
    ScopedLock mine(marker);
    EXPECT_TRUE(marker.IsLocked());
    auto other = std::async(std::launch::async, [&] {
        ScopedLock theirs(marker);
        return marker.IsLocked();
    });
    ASSERT_EQ(other.wait_for(kBound), std::future_status::ready);
    EXPECT_TRUE(other.get());
    // The other thread's Unlock cleared the shared record.
    EXPECT_FALSE(marker.IsLocked());
}

TEST(ThreadSafePropertyTest, ReadsAndWritesWholeValues)
{
    ThreadSafeProperty<std::string> text("first");
    EXPECT_EQ(text.getCopy(), "first");
    text = std::string("second");
    std::string read = text;
    EXPECT_EQ(read, "second");

    ThreadSafeProperty<std::string> other("third");
    text = other;
    EXPECT_EQ(text.getCopy(), "third");

    text = text; // the recursive mutex is taken twice
    EXPECT_EQ(text.getCopy(), "third");
    EXPECT_TRUE(FreeForOtherThread(text));

    ThreadSafeProperty<std::string> copy(text);
    EXPECT_EQ(copy.getCopy(), "third");
    std::string target;
    copy.copyInto(&target);
    EXPECT_EQ(target, "third");

    ThreadSafeProperty<credit::CreditArray> balance;
    EXPECT_TRUE(balance.getCopy() == credit::CreditArray());
}

TEST(ThreadSafePropertyTest, CompoundUpdatesUnderAScopedLockAreNotLost)
{
    ThreadSafeProperty<std::vector<int>> values;
    ThreadSafeProperty<long> sum(0L);
    constexpr int kThreads = 4;
    constexpr int kRounds = 5000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kRounds; ++i) {
                ScopedLock lock(values);
                values->push_back(t);
                ScopedLock sumLock(sum);
                (&sum) += 1;
                sum = sum.getCopy() + 0; // nested whole-value access on the held lock
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(values->size(), static_cast<size_t>(kThreads * kRounds));
    EXPECT_EQ(sum.getCopy(), kThreads * kRounds);
}

TEST(ThreadSafePropertyTest, PlainMutexServesAConditionVariableWait)
{
    ThreadSafeProperty<int, std::mutex> queued(0);
    std::condition_variable ready;
    auto consumer = std::async(std::launch::async, [&] {
        std::unique_lock<std::mutex> lock(queued.native());
        return ready.wait_for(lock, kBound, [&] { return (&queued) == 3; });
    });
    {
        ScopedLock lock(queued);
        (&queued) = 3;
    }
    ready.notify_all();
    EXPECT_TRUE(consumer.get());
}

} // namespace
