#pragma once
// Waiting for another thread's work in tests: a generous bound, so that a
// slow machine never fails a test, while a hang still ends it.
#include <chrono>
#include <functional>
#include <thread>

constexpr auto kWaitBound = std::chrono::seconds(20);

// Polls `done` until it holds; false if the bound passed first.
inline bool WaitFor(const std::function<bool()>& done)
{
    auto until = std::chrono::steady_clock::now() + kWaitBound;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::yield();
    }
    return true;
}
