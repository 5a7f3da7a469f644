#include "TActionHandler.h"

#include <mutex>

namespace tavik_sdl2 {

namespace {
// Guards the pin counts of all handlers; never held while user code runs.
std::mutex gPinMutex;
} // namespace

TActionHandler::TActionHandler(void* userData, TAHType type)
    : UserData(userData), Enabled(true), HType(type)
{
}

TActionHandler::~TActionHandler() = default;

const void* TActionHandler::GetRelatedObject() const
{
    return UserData;
}

TActionHandler* TActionHandler::Enable()
{
    Enabled.store(true);
    return this;
}

TActionHandler* TActionHandler::Disable()
{
    Enabled.store(false);
    return this;
}

void TActionHandler::Pin(const std::vector<TActionHandler*>& handlers)
{
    std::lock_guard<std::mutex> lock(gPinMutex);
    for (TActionHandler* handler : handlers)
        ++handler->mPins;
}

void TActionHandler::Unpin(const std::vector<TActionHandler*>& handlers, size_t from)
{
    std::vector<TActionHandler*> toDelete;
    {
        std::lock_guard<std::mutex> lock(gPinMutex);
        for (size_t i = from; i < handlers.size(); ++i) {
            TActionHandler* handler = handlers[i];
            if (--handler->mPins == 0 && handler->mDisposePending) {
                handler->mDisposePending = false;
                toDelete.push_back(handler);
            }
        }
    }
    for (TActionHandler* handler : toDelete)
        delete handler;
}

void TActionHandler::Dispose(TActionHandler* handler)
{
    if (!handler)
        return;
    {
        std::lock_guard<std::mutex> lock(gPinMutex);
        if (handler->mPins > 0) {
            handler->mDisposePending = true;
            return;
        }
    }
    delete handler;
}

} // namespace tavik_sdl2
