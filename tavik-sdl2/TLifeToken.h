#pragma once
// Expires with the object that holds it. A call queued for another pass or
// thread (the draw queue, a deferred action) that was wrapped by Guard does
// nothing once its object is gone, instead of running on freed memory.
// It guards only against the object going before the call runs: both still
// have to happen on the same thread, or with that thread stopped.
#include <memory>
#include <utility>

namespace tavik_sdl2 {

class TLifeToken {
public:
    TLifeToken() = default;
    // A copied object has a life of its own.
    TLifeToken(const TLifeToken&) {}
    TLifeToken& operator=(const TLifeToken&) { return *this; }

    // The call, run only while the holder lives; takes the arguments the
    // queue passes.
    template <class Call>
    auto Guard(Call call) const
    {
        std::weak_ptr<const char> alive = mAlive;
        return [alive, call = std::move(call)](auto&&... args) {
            if (!alive.expired())
                call(std::forward<decltype(args)>(args)...);
        };
    }

private:
    std::shared_ptr<const char> mAlive = std::make_shared<const char>('\0');
};

} // namespace tavik_sdl2
