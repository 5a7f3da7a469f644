#pragma once
// The settings a host's set-type poll changes are stored after the poll's
// reply: the channel thread answers within the link's time, and a store
// the database takes longer for goes on on this thread. Each store writes
// the named settings as memory holds them when it runs, in the order they
// were asked for, so an older value never overwrites a newer one.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class TSASStoreAfterReply {
public:
    // Stores the named settings as memory holds them then, in one store;
    // false when it failed.
    using Store = std::function<bool(const std::vector<std::string>& names, bool logChange)>;

    explicit TSASStoreAfterReply(Store store);
    // Stores what is still queued, then ends.
    ~TSASStoreAfterReply();
    TSASStoreAfterReply(const TSASStoreAfterReply&) = delete;
    TSASStoreAfterReply& operator=(const TSASStoreAfterReply&) = delete;

    // Queues a store of the named settings (logChange: the parameter change
    // log records it).
    void Add(std::vector<std::string> names, bool logChange);
    // Nothing queued and no store running.
    bool Idle();

private:
    struct Job {
        std::vector<std::string> names;
        bool logChange = false;
    };
    void Loop();

    Store mStore;
    std::mutex mMutex;
    std::condition_variable mWake;
    std::deque<Job> mJobs;
    bool mRunning = false;
    bool mStop = false;
    std::thread mThread;
};
