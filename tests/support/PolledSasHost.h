#pragma once
// The host simulator polling a running station as a casino system does: a
// general poll every 100 ms on its own thread, each answer heard acknowledged,
// keeping every exception the station reports; the test's own polls go in
// between (With, LongPoll).
//
//   SasHost host;
//   PolledSasHost polled(host);
//   ASSERT_TRUE(polled.WaitHeard(0x67));
//   auto reply = polled.With([](SasHost& h) { return h.LongPoll(1, 0x70); });
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "support/SasHost.h"
#include "support/WaitFor.h"

class PolledSasHost {
public:
    // Longer than the response window the tests give the station: a reply
    // it gives late is never taken for the reply to the next poll.
    static constexpr int kReplyWaitMs = 1500;

    explicit PolledSasHost(SasHost& host, uint8_t address = 1) : mHost(host), mAddress(address)
    {
        mThread = std::thread([this] { Run(); });
    }
    ~PolledSasHost()
    {
        mStop = true;
        mThread.join();
    }
    PolledSasHost(const PolledSasHost&) = delete;
    PolledSasHost& operator=(const PolledSasHost&) = delete;

    // The host's own polls, between two general polls; each long poll is
    // followed by the sync byte as a host sends it.
    template <class F>
    auto With(F&& polls)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return polls(mHost);
    }
    // A poll the station left unanswered (it answers only within its
    // response time, which a loaded machine can miss again and again) is
    // sent again, as a host does, until it is answered. So is one whose
    // answer fails its CRC: a late answer to the general poll before it
    // can land in front of this one's.
    SasHost::Reply LongPoll(uint8_t command, const std::vector<uint8_t>& data = {})
    {
        return With([&](SasHost& host) {
            SasHost::Reply reply;
            WaitFor([&] {
                reply = host.LongPoll(mAddress, command, data, kReplyWaitMs);
                host.Sync();
                return !reply.Empty() && reply.crc != "bad";
            });
            return reply;
        });
    }

    // The exception was reported since the start (or the last Forget).
    bool Heard(uint8_t exception)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return std::find(mHeard.begin(), mHeard.end(), exception) != mHeard.end();
    }
    bool WaitHeard(uint8_t exception, std::chrono::seconds bound = kWaitBound)
    {
        const auto until = std::chrono::steady_clock::now() + bound;
        while (!Heard(exception)) {
            if (std::chrono::steady_clock::now() > until)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }
    // Every exception reported since the start (or the last Forget), in order.
    std::vector<uint8_t> HeardAll()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mHeard;
    }
    void Forget()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mHeard.clear();
    }
    // Polls answered by the station (any reply) so far.
    int Answered() const { return mAnswered.load(); }

private:
    void Run()
    {
        while (!mStop) {
            {
                std::lock_guard<std::mutex> lock(mMutex);
                try {
                    // Unanswered, the poll is sent again: the station takes
                    // a repeated poll as "not heard" and sends the same
                    // exception again. Only an answer heard is acknowledged:
                    // a sync (or a long poll) after silence would acknowledge,
                    // and so lose, an exception that came after the host
                    // stopped listening.
                    SasHost::Reply reply;
                    for (int tries = 0; tries <= SasHost::RETRIES && reply.Empty() && !mStop; ++tries)
                        reply = mHost.GeneralPoll(mAddress, kReplyWaitMs);
                    if (!reply.Empty()) {
                        mHost.Sync();
                        ++mAnswered;
                        if (reply.bytes[0] != 0x00)
                            mHeard.push_back(reply.bytes[0]);
                    }
                } catch (const std::exception&) {
                    return; // the host simulator ended
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }

    SasHost& mHost;
    const uint8_t mAddress;
    std::mutex mMutex;
    std::vector<uint8_t> mHeard;
    std::atomic<int> mAnswered{0};
    std::atomic<bool> mStop{false};
    std::thread mThread;
};
