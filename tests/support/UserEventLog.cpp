/*
 * Takes posted user events off SDL's queue into a mutex-guarded list and answers from copies of
 * it. Events() and Clear() hold the lock around Drain(), which takes none itself. The filtering,
 * counting and waiting calls go through Events(), so they must not hold the lock.
 */
#include "UserEventLog.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <thread>

UserEventLog::UserEventLog()
{
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    // Events left by an earlier test would otherwise be counted in this one.
    SDL_FlushEvent(SDL_USEREVENT);
}

UserEventLog::~UserEventLog()
{
    SDL_FlushEvent(SDL_USEREVENT);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void UserEventLog::Drain()
{
    SDL_Event events[64];
    for (;;) {
        // Takes up to 64 user events at a time; other event types stay queued for their own
        // reader.
        int n = SDL_PeepEvents(events, 64, SDL_GETEVENT, SDL_USEREVENT, SDL_USEREVENT);
        if (n <= 0)
            break;
        for (int i = 0; i < n; ++i)
            mEvents.push_back({events[i].user.code, reinterpret_cast<intptr_t>(events[i].user.data1),
                               reinterpret_cast<intptr_t>(events[i].user.data2)});
    }
}

std::vector<UserEvent> UserEventLog::Events()
{
    std::lock_guard<std::mutex> lock(mMutex);
    Drain();
    return mEvents;
}

std::vector<UserEvent> UserEventLog::Events(int code)
{
    std::vector<UserEvent> matching;
    for (const UserEvent& event : Events())
        if (event.code == code)
            matching.push_back(event);
    return matching;
}

size_t UserEventLog::Count(int code)
{
    return Events(code).size();
}

bool UserEventLog::WaitCount(int code, size_t count)
{
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Each Count() drains again, and more than `count` events also satisfy the wait.
    while (Count(code) < count) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

std::vector<int> UserEventLog::Codes()
{
    std::vector<int> codes;
    for (const UserEvent& event : Events())
        codes.push_back(event.code);
    return codes;
}

void UserEventLog::Clear()
{
    std::lock_guard<std::mutex> lock(mMutex);
    Drain();
    mEvents.clear();
}
