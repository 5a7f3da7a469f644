#include "TActionMan.h"

#include <algorithm>

#include "Algorithms.h"
#include "TFrameChange.h"
#include "TLogManager.h"

namespace tavik_sdl2 {

namespace {
constexpr TLogType LOG_WARNING = 4;
// Raised names are matched from the block of registered names sharing their
// first three characters.
constexpr size_t MATCH_KEY_LENGTH = 3;

int CompareName(const std::string& name, const TAction* action)
{
    return action->GetName().compare(name);
}

bool LessByName(const TAction* a, const TAction* b)
{
    return a->GetName().compare(b->GetName()) < 0;
}

bool IsPrefixOf(const std::string& prefix, const std::string& text)
{
    return prefix.size() <= text.size() && text.compare(0, prefix.size(), prefix) == 0;
}
} // namespace

TActionMan::TActionMan() = default;

TActionMan::~TActionMan()
{
    std::vector<TAction*> actions;
    {
        std::lock_guard<std::recursive_mutex> lock(ActionListMutex);
        actions.assign(ActionList.begin(), ActionList.end());
        ActionList.clear();
        mRegistered.clear();
    }
    for (int kind = 0; kind < ACTION_KIND_COUNT; ++kind) {
        std::lock_guard<std::mutex> lock(ToRunMutex[kind]);
        ToRunActionQueue[kind].clear();
    }
    {
        std::lock_guard<std::mutex> lock(ActionQueueMutex);
        while (!GeneratedActionQueue.empty()) {
            delete GeneratedActionQueue.front();
            GeneratedActionQueue.pop();
        }
    }
    for (TAction* action : actions)
        delete action;
}

TActionMan::ActionIterator TActionMan::FindLocked(const std::string& name)
{
    if (name.empty())
        return ActionList.end();
    return binary_search(ActionList, name, CompareName);
}

TAction* TActionMan::GetAction(std::string name)
{
    std::lock_guard<std::recursive_mutex> lock(ActionListMutex);
    auto it = FindLocked(name);
    return it == ActionList.end() ? nullptr : *it;
}

TAction* TActionMan::AddActionListener(std::string ActionName, TActionHandler* pActionHandler, ActionHandleType type)
{
    TAction* action;
    {
        std::lock_guard<std::recursive_mutex> lock(ActionListMutex);
        action = GetAction(ActionName);
        if (!action) {
            action = new TAction(ActionName);
            action->mSerial = mNextSerial++;
            insert_sorted(ActionList, action, LessByName);
            mRegistered[action->mSerial] = action;
        }
        // Registering under the lock keeps the action from being deleted
        // between the lookup and the registration.
        action->RegisterActionHandler(pActionHandler, type);
    }
    return action;
}

void TActionMan::GenerateAction(std::string ActionName, void* hActionData, ActionHandleType Restriction)
{
    auto* record = new TGeneratedAction{std::move(ActionName), hActionData, Restriction};
    {
        std::lock_guard<std::mutex> lock(ActionQueueMutex);
        GeneratedActionQueue.push(record);
    }
    OnWorkQueued();
}

bool TActionMan::HasQueuedLogicActions()
{
    {
        std::lock_guard<std::mutex> lock(ActionQueueMutex);
        if (!GeneratedActionQueue.empty())
            return true;
    }
    for (ActionHandleType kind : {ACTION_NORMAL, ACTION_THREAD_SAFE, ACTION_ASYNC}) {
        std::lock_guard<std::mutex> lock(ToRunMutex[kind]);
        if (!ToRunActionQueue[kind].empty())
            return true;
    }
    return false;
}

int TActionMan::GenerateAction_immediate(std::string ActionName, void* hActionData, ActionHandleType Restriction)
{
    return MatchAction(ActionName, hActionData, Restriction, MatchUse::RunNow);
}

void TActionMan::ProcessActions()
{
    for (;;) {
        TGeneratedAction* record;
        {
            std::lock_guard<std::mutex> lock(ActionQueueMutex);
            if (GeneratedActionQueue.empty())
                return;
            record = GeneratedActionQueue.front();
            GeneratedActionQueue.pop();
        }
        MatchAction(record->ActionName, record->hActionData, record->Restriction, MatchUse::Queue);
        delete record;
    }
}

bool TActionMan::IsListenedTo(const std::string& name)
{
    return MatchAction(name, nullptr, ACTION_ANY, MatchUse::Count) > 0;
}

int TActionMan::MatchAction(const std::string& name, void* data, ActionHandleType restriction, MatchUse use)
{
    struct Match {
        TAction* action;
        ActionHandleType kind;
    };
    std::vector<Match> toRunNow;
    int count = 0;
    {
        std::lock_guard<std::recursive_mutex> lock(ActionListMutex);
        const std::string key = name.substr(0, MATCH_KEY_LENGTH);
        auto it = std::upper_bound(ActionList.begin(), ActionList.end(), key,
                                   [](const std::string& k, const TAction* action) {
                                       return action->GetName().compare(k) > 0;
                                   });
        size_t minimumLength = MATCH_KEY_LENGTH;
        bool block = false;
        for (; it != ActionList.end(); ++it) {
            TAction* action = *it;
            const std::string& registered = action->GetName();
            if (IsPrefixOf(registered, name)) {
                if (!block) {
                    minimumLength = registered.size();
                    block = true;
                }
                for (int kind = ACTION_NORMAL; kind < ACTION_KIND_COUNT; ++kind) {
                    if (restriction != ACTION_ANY && restriction != kind)
                        continue;
                    if (action->GetHandlersCount(static_cast<ActionHandleType>(kind)) == 0)
                        continue;
                    ++count;
                    if (use == MatchUse::Count)
                        continue;
                    if (use == MatchUse::RunNow) {
                        ++action->mPins;
                        toRunNow.push_back({action, static_cast<ActionHandleType>(kind)});
                    } else {
                        {
                            std::lock_guard<std::mutex> queueLock(ToRunMutex[kind]);
                            ToRunActionQueue[kind].push_back({action, data, action->mSerial});
                        }
                        if (kind == ACTION_DRAW)
                            WakeDrawTurn();
                    }
                }
            } else {
                block = false;
                if (name.compare(0, minimumLength, registered, 0, minimumLength) != 0)
                    break;
            }
        }
    }

    // Immediate handlers run after the registry lock is released, so that
    // they may register and unregister like any other handler.
    for (const Match& match : toRunNow) {
        try {
            match.action->Execute(data, match.kind);
        } catch (...) {
            logman::WriteLog(LOG_WARNING, 0, "ActionMan: handler %s->Execute() threw exception [triggered by action %s]",
                             match.action->GetName().c_str(), name.c_str());
        }
        Unpin(match.action);
    }
    return count;
}

TAction* TActionMan::PinIfRegistered(TAction* action, uint64_t serial)
{
    std::lock_guard<std::recursive_mutex> lock(ActionListMutex);
    auto it = mRegistered.find(serial);
    if (it == mRegistered.end() || it->second != action)
        return nullptr;
    ++action->mPins;
    return action;
}

void TActionMan::Unpin(TAction* action)
{
    bool remove = false;
    {
        std::lock_guard<std::recursive_mutex> lock(ActionListMutex);
        remove = --action->mPins == 0 && action->mDeletePending;
    }
    if (remove)
        delete action;
}

void TActionMan::ExecuteActions(ActionHandleType type)
{
    if (type < ACTION_NORMAL || type >= ACTION_ANY) {
        logman::WriteLog(LOG_WARNING, 0,
                         "Tried to execute actions as ANY, which is not allowed! Execution type must be specified.");
        return;
    }
    // Entries are taken out one at a time and run without the queue's lock:
    // a draw handler that registers must not wait for a logic-thread scan
    // that waits for this queue.
    for (;;) {
        TGeneratedSkippedAction entry{};
        {
            std::lock_guard<std::mutex> lock(ToRunMutex[type]);
            if (ToRunActionQueue[type].empty())
                return;
            entry = ToRunActionQueue[type].front();
            ToRunActionQueue[type].pop_front();
        }
        TAction* action = PinIfRegistered(entry.Action, entry.Serial);
        if (!action)
            continue;
        // What a draw handler does shows in the next frame.
        if (type == ACTION_DRAW)
            MarkFrameChanged();
        try {
            action->Execute(entry.hActionData, type);
        } catch (...) {
            logman::WriteLog(LOG_WARNING, 0,
                             "ActionMan: handler Execute() threw exception [triggered by action %s and type %d]",
                             action->GetName().c_str(), static_cast<int>(type));
        }
        Unpin(action);
    }
}

void TActionMan::RemoveLocked(ActionIterator it, bool deleteInstance, std::vector<TAction*>& toDelete)
{
    TAction* action = *it;
    ActionList.erase(it);
    mRegistered.erase(action->mSerial);
    if (!deleteInstance)
        return;
    if (action->mPins > 0)
        action->mDeletePending = true;
    else
        toDelete.push_back(action);
}

void TActionMan::UnregisterAction(TAction* action, bool DeleteInstance)
{
    if (!action)
        return;
    std::vector<TAction*> toDelete;
    {
        std::lock_guard<std::recursive_mutex> lock(ActionListMutex);
        auto it = std::find(ActionList.begin(), ActionList.end(), action);
        if (it != ActionList.end()) {
            RemoveLocked(it, DeleteInstance, toDelete);
        } else if (DeleteInstance && action->mPins == 0) {
            // Not (or no longer) registered: the caller hands it over.
            toDelete.push_back(action);
        } else if (DeleteInstance) {
            action->mDeletePending = true;
        }
    }
    for (TAction* dead : toDelete)
        delete dead;
}

int TActionMan::UnregisterAction(std::string name, bool DeleteInstance)
{
    std::vector<TAction*> toDelete;
    {
        std::lock_guard<std::recursive_mutex> lock(ActionListMutex);
        auto it = FindLocked(name);
        if (it == ActionList.end())
            return -1;
        RemoveLocked(it, DeleteInstance, toDelete);
    }
    for (TAction* dead : toDelete)
        delete dead;
    return 0;
}

int TActionMan::UnregisterAllActionHandlers(TActionHandler* handler, bool DeleteInstance)
{
    if (!handler)
        return 0;
    std::vector<TActionHandler*> removed;
    {
        std::lock_guard<std::recursive_mutex> lock(ActionListMutex);
        for (TAction* action : ActionList) {
            std::lock_guard<std::mutex> actionLock(action->mHandlersMutex);
            for (TActionHandler* stored : action->RemoveLocked(handler, ACTION_NORMAL, ACTION_ASYNC))
                if (std::find(removed.begin(), removed.end(), stored) == removed.end())
                    removed.push_back(stored);
        }
    }
    if (DeleteInstance)
        for (TActionHandler* stored : removed)
            TActionHandler::Dispose(stored);
    return 0;
}

int TActionMan::UnregisterAllActionHandlersByRelatedObject(const void* pRelatedObject, bool DeleteInstance)
{
    std::vector<TActionHandler*> removed;
    {
        std::lock_guard<std::recursive_mutex> lock(ActionListMutex);
        for (TAction* action : ActionList) {
            std::lock_guard<std::mutex> actionLock(action->mHandlersMutex);
            action->RemoveRelatedLocked(pRelatedObject, removed);
        }
    }
    // Deleted outside the locks: a handler's destructor may unregister too.
    if (DeleteInstance)
        for (TActionHandler* stored : removed)
            TActionHandler::Dispose(stored);
    return 0;
}

} // namespace tavik_sdl2
