/*
 * Moves events from SDL's process-wide queue into mEvents, under mMutex, whenever the log is read
 * or cleared. The history grows until Clear, while mTaken marks how much of it Take has handed
 * out. WaitEvents counts the whole history; WaitFor looks only past that mark.
 */
#include "InputEventLog.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <ostream>
#include <thread>

bool InputEvent::operator==(const InputEvent& o) const
{
    // Only the fields that belong to the kind are compared; a user event's x and y are ignored.
    if (kind != o.kind)
        return false;
    if (kind == USER)
        return code == o.code && data1 == o.data1 && data2 == o.data2;
    return x == o.x && y == o.y;
}

std::string ToString(const InputEvent& e)
{
    if (e.kind == InputEvent::USER) {
        char text[64];
        std::snprintf(text, sizeof text, "User(0x%x, %ld)", e.code, static_cast<long>(e.data1));
        return text;
    }
    return std::string(e.kind == InputEvent::DOWN ? "Down(" : "Up(") + std::to_string(e.x) + ", " +
           std::to_string(e.y) + ")";
}

std::ostream& operator<<(std::ostream& out, const InputEvent& e)
{
    return out << ToString(e);
}

InputEventLog::InputEventLog()
{
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    // Events left in the queue by earlier code would otherwise show up as this log's first
    // entries.
    SDL_FlushEvents(SDL_MOUSEBUTTONDOWN, SDL_USEREVENT);
}

InputEventLog::~InputEventLog()
{
    SDL_FlushEvents(SDL_MOUSEBUTTONDOWN, SDL_USEREVENT);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void InputEventLog::Drain()
{
    SDL_Event events[64];
    for (;;) {
        // Takes up to 64 events at a time until none is left. Events of other types in this range,
        // and buttons other than the left, are removed from the queue without being logged.
        const int n = SDL_PeepEvents(events, 64, SDL_GETEVENT, SDL_MOUSEBUTTONDOWN, SDL_USEREVENT);
        if (n <= 0)
            break;
        for (int i = 0; i < n; ++i) {
            const SDL_Event& e = events[i];
            if (e.type == SDL_USEREVENT)
                mEvents.push_back(User(e.user.code, reinterpret_cast<intptr_t>(e.user.data1),
                                       reinterpret_cast<intptr_t>(e.user.data2)));
            else if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT)
                mEvents.push_back(Down(e.button.x, e.button.y));
            else if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT)
                mEvents.push_back(Up(e.button.x, e.button.y));
        }
    }
}

std::vector<InputEvent> InputEventLog::Events()
{
    std::lock_guard<std::mutex> lock(mMutex);
    Drain();
    return mEvents;
}

bool InputEventLog::WaitEvents(size_t count)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (Events().size() < count) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool InputEventLog::WaitFor(const InputEvent& event)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
        const std::vector<InputEvent> all = Events();
        // mTaken is not moved, so the event found here is still in the next Take.
        for (size_t i = mTaken; i < all.size(); ++i)
            if (all[i] == event)
                return true;
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::vector<InputEvent> InputEventLog::Take()
{
    const std::vector<InputEvent> all = Events();
    // With 5 events logged and mTaken at 3, the last two are returned and the mark becomes 5.
    std::vector<InputEvent> fresh(all.begin() + static_cast<long>(mTaken), all.end());
    mTaken = all.size();
    return fresh;
}

void InputEventLog::Clear()
{
    std::lock_guard<std::mutex> lock(mMutex);
    // Drained first so that events still waiting in SDL's queue are dropped as well.
    Drain();
    mEvents.clear();
    mTaken = 0;
}
