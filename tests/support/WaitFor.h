#pragma once
// Waiting for another thread's work in tests: a generous bound, so that a
// slow machine never fails a test, while a hang still ends it.
#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

// Sanitizer builds run the tests several times slower: the test list hands
// their factor on (STATION_TEST_TIME_FACTOR), and every bound takes it.
inline int TestTimeFactor()
{
    static const int factor = [] {
        const char* text = std::getenv("STATION_TEST_TIME_FACTOR");
        const int value = text != nullptr ? std::atoi(text) : 1;
        return value > 0 ? value : 1;
    }();
    return factor;
}

inline const std::chrono::seconds kWaitBound{20 * TestTimeFactor()};

// Polls `done` until it holds; false if the bound passed first. Between
// two looks it sleeps a little: a waiter spinning on a loaded machine takes
// a core from the very threads it waits for.
inline bool WaitFor(const std::function<bool()>& done)
{
    auto until = std::chrono::steady_clock::now() + kWaitBound;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}
