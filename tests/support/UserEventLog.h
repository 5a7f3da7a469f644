#pragma once
// The SDL user events that drivers post, as the owner would receive them:
// the event subsystem is started, and every user event taken off SDL's queue
// is kept in order for the test to look at.
#include <cstdint>
#include <mutex>
#include <vector>

struct UserEvent {
    int code;
    intptr_t data1;
    intptr_t data2;
};

class UserEventLog {
public:
    UserEventLog();
    ~UserEventLog();

    // Every user event so far (SDL's queue is drained first).
    std::vector<UserEvent> Events();
    // The events with this code.
    std::vector<UserEvent> Events(int code);
    size_t Count(int code);
    // Waits (real time, bounded) until `count` events of `code` came.
    bool WaitCount(int code, size_t count);
    // The codes in order, for checking a road of events.
    std::vector<int> Codes();
    void Clear();

private:
    void Drain();
    std::mutex mMutex;
    std::vector<UserEvent> mEvents;
};
