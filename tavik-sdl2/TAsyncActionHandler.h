#pragma once
// Wraps a handler so that each execution runs on a new detached thread
// "asyncAction". The wrapped handler is shared with the threads still running
// it, so it is freed exactly once, after the wrapper and the last thread.
#include <memory>
#include <string>

#include "TActionHandler.h"

namespace tavik_sdl2 {

struct AsyncAHData {
    std::shared_ptr<TActionHandler> Handler;
    const void* hActionData;
    const std::string Name;
};

class TAsyncActionHandler : public TActionHandler {
public:
    // Takes ownership of the wrapped handler.
    explicit TAsyncActionHandler(TActionHandler* handler);

    void execute(std::string name, void* actionData) override;
    // The wrapped handler's object, so that an owner removing its handlers
    // also removes the asynchronous ones.
    const void* GetRelatedObject() const override;

    bool Wraps(const TActionHandler* handler) const { return pHandler.get() == handler; }

private:
    static int execAH(void* data);

    std::shared_ptr<TActionHandler> pHandler;
};

} // namespace tavik_sdl2
