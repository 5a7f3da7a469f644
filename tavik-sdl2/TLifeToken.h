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
        return [alive = Watcher(), call = std::move(call)](auto&&... args) {
            if (alive.Alive())
                call(std::forward<decltype(args)>(args)...);
        };
    }

    // The holder's life, for a call that is handed on through another
    // module (a database request) rather than wrapped whole.
    class Watch {
    public:
        Watch() = default;
        bool Alive() const { return !mAlive.expired(); }

    private:
        friend class TLifeToken;
        explicit Watch(std::weak_ptr<const char> alive) : mAlive(std::move(alive)) {}
        std::weak_ptr<const char> mAlive;
    };
    Watch Watcher() const { return Watch(mAlive); }

    // Expires now: a holder's destructor calls it first, so nothing queued
    // runs on a half torn-down object.
    void End() { mAlive.reset(); }

private:
    std::shared_ptr<const char> mAlive = std::make_shared<const char>('\0');
};

} // namespace tavik_sdl2
