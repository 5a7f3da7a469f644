#include "TAction.h"

#include <algorithm>

#include "TAsyncActionHandler.h"
#include "TLogManager.h"

namespace tavik_sdl2 {

namespace {
constexpr TLogType LOG_WARNING = 4;

void AddUnique(std::vector<TActionHandler*>& handlers, TActionHandler* handler)
{
    if (std::find(handlers.begin(), handlers.end(), handler) == handlers.end())
        handlers.push_back(handler);
}

} // namespace

TAction::TAction(const std::string& name) : Name(name), Enabled(1) {}

TAction::~TAction()
{
    std::vector<TActionHandler*> owned;
    {
        std::lock_guard<std::mutex> lock(mHandlersMutex);
        for (auto& list : Handlers) {
            for (TActionHandler* handler : list)
                AddUnique(owned, handler);
            list.clear();
        }
    }
    for (TActionHandler* handler : owned)
        TActionHandler::Dispose(handler);
}

void TAction::RegisterActionHandler(TActionHandler* handler, ActionHandleType type)
{
    if (!handler)
        return;
    if (!IsKind(type)) {
        logman::WriteLog(LOG_WARNING, 0,
                         "Tried to use handle type ANY for action %s will effectively trigger it 3 times and is not allowed!",
                         Name.c_str());
        return;
    }
    if (type == ACTION_ASYNC)
        handler = new TAsyncActionHandler(handler);
    std::lock_guard<std::mutex> lock(mHandlersMutex);
    Handlers[type].push_back(handler);
}

std::vector<TActionHandler*> TAction::RemoveLocked(const TActionHandler* handler, int firstKind, int lastKind)
{
    std::vector<TActionHandler*> removed;
    for (int kind = firstKind; kind <= lastKind; ++kind) {
        auto& list = Handlers[kind];
        for (auto it = list.begin(); it != list.end();) {
            TActionHandler* stored = *it;
            bool matches = stored == handler;
            if (!matches && kind == ACTION_ASYNC) {
                auto* wrapper = dynamic_cast<TAsyncActionHandler*>(stored);
                matches = wrapper && wrapper->Wraps(handler);
            }
            if (matches) {
                AddUnique(removed, stored);
                it = list.erase(it);
                ++mRemovals;
            } else {
                ++it;
            }
        }
    }
    return removed;
}

int TAction::UnregisterActionHandler(TActionHandler* handler, bool DeleteInstance, ActionHandleType filter)
{
    if (!handler)
        return 0;
    std::vector<TActionHandler*> removed;
    {
        std::lock_guard<std::mutex> lock(mHandlersMutex);
        if (IsKind(filter))
            removed = RemoveLocked(handler, filter, filter);
        else
            removed = RemoveLocked(handler, ACTION_NORMAL, ACTION_ASYNC);
        // A deleted handler must not stay behind in another list.
        if (DeleteInstance && !removed.empty())
            for (TActionHandler* other : RemoveLocked(handler, ACTION_NORMAL, ACTION_ASYNC))
                AddUnique(removed, other);
    }
    // Only a handler found here is ours to delete: one that is no longer
    // listed may already have been freed.
    if (DeleteInstance)
        for (TActionHandler* stored : removed)
            TActionHandler::Dispose(stored);
    return 0;
}

int TAction::RemoveRelatedLocked(const void* relatedObject, std::vector<TActionHandler*>& removed)
{
    int count = 0;
    for (auto& list : Handlers) {
        for (auto it = list.begin(); it != list.end();) {
            if ((*it)->GetRelatedObject() == relatedObject) {
                AddUnique(removed, *it);
                it = list.erase(it);
                ++mRemovals;
                ++count;
            } else {
                ++it;
            }
        }
    }
    return count;
}

int TAction::UnregisterActionHandlersByRelatedObject(const void* relatedObject, bool DeleteInstance)
{
    std::vector<TActionHandler*> removed;
    int count;
    {
        std::lock_guard<std::mutex> lock(mHandlersMutex);
        count = RemoveRelatedLocked(relatedObject, removed);
    }
    if (DeleteInstance)
        for (TActionHandler* stored : removed)
            TActionHandler::Dispose(stored);
    return count;
}

void TAction::Execute(void* actionData, ActionHandleType kind)
{
    if (!IsKind(kind)) {
        logman::WriteLog(LOG_WARNING, 0,
                         "Tried to execute action %s as ANY, which is not allowed! Execution type must be specified.",
                         Name.c_str());
        return;
    }
    if (!Enabled.load())
        return;

    // The walk runs the handlers without holding the lock, so that handlers
    // may register and unregister freely; pins keep the snapshot alive.
    std::vector<TActionHandler*> snapshot;
    uint64_t seenRemovals;
    {
        std::lock_guard<std::mutex> lock(mHandlersMutex);
        if (Handlers[kind].empty())
            return;
        snapshot.assign(Handlers[kind].begin(), Handlers[kind].end());
        seenRemovals = mRemovals;
        TActionHandler::Pin(snapshot);
    }
    // Unpins the snapshot however the walk ends; deletions asked for during
    // the walk happen here.
    struct PinGuard {
        const std::vector<TActionHandler*>& handlers;
        ~PinGuard() { TActionHandler::Unpin(handlers, 0); }
    } pins{snapshot};

    for (TActionHandler* handler : snapshot) {
        bool once;
        {
            std::lock_guard<std::mutex> lock(mHandlersMutex);
            auto& list = Handlers[kind];
            if (mRemovals != seenRemovals && std::find(list.begin(), list.end(), handler) == list.end())
                continue; // unregistered while the walk ran
            once = handler->HType == TActionHandler::ahtExecuteOnce;
            if (once && handler->mOnceClaimed.exchange(true))
                continue; // another walk runs it
        }

        try {
            handler->execute(Name, actionData);
        } catch (...) {
            if (once)
                handler->mOnceClaimed.store(false);
            throw;
        }

        if (once) {
            std::vector<TActionHandler*> removed;
            {
                std::lock_guard<std::mutex> lock(mHandlersMutex);
                bool unchanged = mRemovals == seenRemovals;
                removed = RemoveLocked(handler, ACTION_NORMAL, ACTION_ASYNC);
                if (unchanged)
                    seenRemovals = mRemovals;
            }
            // Empty when the handler already removed itself, in which case
            // that removal decided about its deletion.
            for (TActionHandler* stored : removed)
                TActionHandler::Dispose(stored);
        }
    }
}

size_t TAction::GetHandlersCount(ActionHandleType kind) const
{
    std::lock_guard<std::mutex> lock(mHandlersMutex);
    if (IsKind(kind))
        return Handlers[kind].size();
    size_t total = 0;
    for (const auto& list : Handlers)
        total += list.size();
    return total;
}

TAction* TAction::Enable()
{
    Enabled.store(1);
    return this;
}

TAction* TAction::Disable()
{
    Enabled.store(0);
    return this;
}

} // namespace tavik_sdl2
