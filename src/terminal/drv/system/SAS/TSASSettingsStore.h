#pragma once
// The settings of the host's set-type polls, each poll's as one unit (one
// transaction), stored on a thread of their own in the order the polls
// came: an older value never overwrites a newer one. The channel thread
// waits for a poll's unit within the poll's reply time and answers only
// once it is stored. A unit the database takes longer for goes on being
// stored while the poll goes unanswered; the host's repeat of the poll then
// finds it stored, or still running and waits for it once more.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "terminal/drv/system/SAS/TSASSetting.h"

class TSASSettingsStore {
public:
    // Stores the unit in one transaction; false when nothing of it was kept.
    using Store = std::function<bool(const TSASSettings& unit)>;
    // The value memory holds (false: no such setting).
    using Current = std::function<bool(const std::string& name, std::string* value)>;
    enum class Outcome { Stored, Pending, Failed };

    TSASSettingsStore(Store store, Current current);
    // Stores what is still queued, then ends.
    ~TSASSettingsStore();
    TSASSettingsStore(const TSASSettingsStore&) = delete;
    TSASSettingsStore& operator=(const TSASSettingsStore&) = delete;

    // Stores the unit and waits for it up to waitMs. A unit that this store
    // has stored and memory still holds, with nothing queued that changes
    // it, is Stored at once; the same unit queued or running is waited for,
    // not stored twice. Pending: not stored yet when the time ran out.
    Outcome StoreWithin(const TSASSettings& unit, uint32_t waitMs);
    // Nothing queued and no store running.
    bool Idle();

private:
    enum class JobState { Queued, Running, Stored, Failed };
    struct Job {
        TSASSettings unit;
        JobState state = JobState::Queued;
    };

    void Loop();
    static bool Touches(const Job& job, const TSASSettings& unit);
    // Under mMutex: the same unit queued or running, and whether any
    // unfinished unit changes one of its settings.
    std::shared_ptr<Job> Unfinished(const TSASSettings& unit) const;
    bool Touched(const TSASSettings& unit) const;
    bool StoredAlready(const TSASSettings& unit) const;

    Store mStore;
    Current mCurrent;
    std::mutex mMutex;
    std::condition_variable mWake, mFinished;
    std::deque<std::shared_ptr<Job>> mQueued;
    std::shared_ptr<Job> mRunning;
    // What this store last stored of each setting.
    std::map<std::string, std::string> mStored;
    bool mStop = false;
    std::thread mThread;
};
