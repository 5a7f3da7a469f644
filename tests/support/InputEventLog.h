#pragma once
// What an input device driver delivers to the station, in order: its SDL
// user events and the mouse button events of a touch screen.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

struct InputEvent {
    enum Kind { USER, DOWN, UP } kind;
    int code;  // user events
    intptr_t data1;
    intptr_t data2;
    int x;  // mouse buttons
    int y;
    bool operator==(const InputEvent& o) const;
    bool operator!=(const InputEvent& o) const { return !(*this == o); }
};
std::string ToString(const InputEvent& e);
std::ostream& operator<<(std::ostream& out, const InputEvent& e);

inline InputEvent User(int code, intptr_t data1 = 0, intptr_t data2 = 0)
{
    return {InputEvent::USER, code, data1, data2, 0, 0};
}
inline InputEvent Down(int x, int y)
{
    return {InputEvent::DOWN, 0, 0, 0, x, y};
}
inline InputEvent Up(int x, int y)
{
    return {InputEvent::UP, 0, 0, 0, x, y};
}

class InputEventLog {
public:
    InputEventLog();
    ~InputEventLog();
    std::vector<InputEvent> Events();
    // Waits (real time, bounded) until `count` events came in all.
    bool WaitEvents(size_t count);
    // Waits (real time, bounded) until the event came.
    bool WaitFor(const InputEvent& event);
    // The events since the last Take.
    std::vector<InputEvent> Take();
    void Clear();

private:
    void Drain();
    std::mutex mMutex;
    std::vector<InputEvent> mEvents;
    size_t mTaken = 0;
};
