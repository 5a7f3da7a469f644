/*
 * Add queues names only, and one thread takes the jobs off the front and passes them to mStore
 * with the mutex released, so a slow store does not hold up Add or Idle. A failed store is logged
 * and not tried again. The destructor returns only after the queue has been worked off.
 */
#include "terminal/drv/system/SAS/TSASStoreAfterReply.h"

#include <utility>

#include "TLogManager.h"

TSASStoreAfterReply::TSASStoreAfterReply(Store store) : mStore(std::move(store))
{
    mThread = std::thread([this] { Loop(); });
}

TSASStoreAfterReply::~TSASStoreAfterReply()
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mStop = true;
    }
    mWake.notify_all();
    if (mThread.joinable())
        mThread.join();
}

void TSASStoreAfterReply::Add(std::vector<std::string> names, bool logChange)
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mJobs.push_back({std::move(names), logChange});
    }
    mWake.notify_all();
}

bool TSASStoreAfterReply::Idle()
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mJobs.empty() && !mRunning;
}

void TSASStoreAfterReply::Loop()
{
    std::unique_lock<std::mutex> lock(mMutex);
    for (;;) {
        mWake.wait(lock, [this] { return mStop || !mJobs.empty(); });
        // What was asked for is stored before the end.
        if (mJobs.empty())
            return;
        Job job = std::move(mJobs.front());
        mJobs.pop_front();
        // Set under the same lock that took the job off the queue, so Idle cannot see an empty
        // queue while that job is still to be stored.
        mRunning = true;
        lock.unlock();
        if (!mStore(job.names, job.logChange))
            tavik_sdl2::logman::WriteLog(0x405, 0, "SAS: the host's settings (%s, ...) were not stored",
                                         job.names.empty() ? "" : job.names.front().c_str());
        lock.lock();
        mRunning = false;
    }
}
