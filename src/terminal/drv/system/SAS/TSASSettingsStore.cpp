/*
 * A unit travels as a shared Job: StoreWithin puts it in mQueued, Loop moves it to mRunning,
 * stores it and marks it Stored or Failed, which wakes the waiting callers. Before queuing,
 * StoreWithin looks for an equal unfinished job to join, then for values that are stored already.
 * mMutex guards the queue, the running job, the job states and mStored. Loop lets go of it only
 * while mStore runs, so new units can be queued during a slow store.
 */
#include "terminal/drv/system/SAS/TSASSettingsStore.h"

#include <pthread.h>

#include <utility>

#include "TLogManager.h"

TSASSettingsStore::TSASSettingsStore(Store store, Current current)
    : mStore(std::move(store)), mCurrent(std::move(current))
{
    // Started in the body, when the members that Loop uses are built.
    mThread = std::thread([this] { Loop(); });
}

TSASSettingsStore::~TSASSettingsStore()
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mStop = true;
    }
    mWake.notify_all();
    if (mThread.joinable())
        mThread.join();
}

bool TSASSettingsStore::Touches(const Job& job, const TSASSettings& unit)
{
    for (const TSASSetting& queued : job.unit)
        for (const TSASSetting& setting : unit)
            if (queued.name == setting.name)
                return true;
    return false;
}

std::shared_ptr<TSASSettingsStore::Job> TSASSettingsStore::Unfinished(const TSASSettings& unit) const
{
    // Not when a later unit changes these settings again: the host's
    // repeat, its newest word, is then stored after that one.
    for (auto job = mQueued.rbegin(); job != mQueued.rend(); ++job) {
        // Equality is tested before Touches, because an equal unit touches itself too. With A=1
        // and then A=2 queued, a repeat of A=1 meets A=2 first, gets no job to join and is queued
        // again behind it.
        if ((*job)->unit == unit)
            return *job;
        if (Touches(**job, unit))
            return nullptr;
    }
    return mRunning && mRunning->unit == unit ? mRunning : nullptr;
}

bool TSASSettingsStore::Touched(const TSASSettings& unit) const
{
    for (const auto& job : mQueued)
        if (Touches(*job, unit))
            return true;
    return mRunning && Touches(*mRunning, unit);
}

bool TSASSettingsStore::StoredAlready(const TSASSettings& unit) const
{
    for (const TSASSetting& setting : unit) {
        // Both must agree: the value last stored here and the one memory holds now. mCurrent runs
        // under mMutex, so it must not call back into this store.
        const auto stored = mStored.find(setting.name);
        std::string now;
        if (stored == mStored.end() || stored->second != setting.value || !mCurrent(setting.name, &now) ||
            now != setting.value)
            return false;
    }
    return true;
}

TSASSettingsStore::Outcome TSASSettingsStore::StoreWithin(const TSASSettings& unit, uint32_t waitMs)
{
    // Taken before the lock, so time spent waiting for the mutex counts against waitMs.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    std::unique_lock<std::mutex> lock(mMutex);
    std::shared_ptr<Job> job = Unfinished(unit);
    if (!job) {
        if (!Touched(unit) && StoredAlready(unit))
            return Outcome::Stored;
        job = std::make_shared<Job>();
        job->unit = unit;
        mQueued.push_back(job);
        mWake.notify_all();
    }
    // The caller's own pointer keeps the job's state readable after Loop has dropped mRunning.
    mFinished.wait_until(lock, until,
                         [&job] { return job->state == JobState::Stored || job->state == JobState::Failed; });
    switch (job->state) {
    case JobState::Stored:
        return Outcome::Stored;
    case JobState::Failed:
        return Outcome::Failed;
    default:
        return Outcome::Pending;
    }
}

bool TSASSettingsStore::Idle()
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mQueued.empty() && !mRunning;
}

void TSASSettingsStore::Loop()
{
    pthread_setname_np(pthread_self(), "SASSettings");
    std::unique_lock<std::mutex> lock(mMutex);
    for (;;) {
        mWake.wait(lock, [this] { return mStop || !mQueued.empty(); });
        // What was asked for is stored before the end.
        if (mQueued.empty())
            return;
        mRunning = mQueued.front();
        mQueued.pop_front();
        mRunning->state = JobState::Running;
        const TSASSettings unit = mRunning->unit;
        lock.unlock();
        const bool stored = mStore(unit);
        lock.lock();
        if (stored) {
            // A failed unit leaves mStored as it was, so its repeat is queued anew instead of
            // being answered from here.
            for (const TSASSetting& setting : unit)
                mStored[setting.name] = setting.value;
        } else {
            tavik_sdl2::logman::WriteLog(0x405, 0, "SAS: the host's settings (%s, ...) were not stored; not answered",
                                         unit.empty() ? "" : unit.front().name.c_str());
        }
        mRunning->state = stored ? JobState::Stored : JobState::Failed;
        mRunning.reset();
        mFinished.notify_all();
    }
}
