#pragma once
// Named actions: any thread raises an action by name with one opaque data
// word; the logic loop sorts it to every handler registered under a name the
// raised name begins with, and each handler runs on the thread of its kind.
//
// Loop entry points (called by the application's loops):
//   ProcessActions()                      logic thread, first step of a turn
//   ExecuteActions(ACTION_NORMAL)         logic thread, inside the draw lock
//   ExecuteActions(ACTION_THREAD_SAFE)    logic thread, outside the draw lock
//   ExecuteActions(ACTION_ASYNC)          logic thread, starts the threads
//   ExecuteActions(ACTION_DRAW)           draw thread, once per frame
#include <cstdint>
#include <deque>
#include <list>
#include <mutex>
#include <queue>
#include <string>
#include <unordered_map>

#include "TAction.h"
#include "TActionAdapters.h"
#include "TActionHandler.h"
#include "TAsyncActionHandler.h"

namespace tavik_sdl2 {

class TActionMan {
public:
    struct TGeneratedAction {
        std::string ActionName;
        void* hActionData;
        ActionHandleType Restriction;
    };

    struct TGeneratedSkippedAction {
        TAction* Action;
        void* hActionData;
        // Identifies the registration the entry was queued for; an action
        // unregistered meanwhile is not run from its stale entries.
        uint64_t Serial;
    };

    TActionMan();
    virtual ~TActionMan();
    TActionMan(const TActionMan&) = delete;
    TActionMan& operator=(const TActionMan&) = delete;

    // The handler belongs to the manager from now on (unless refused for
    // ACTION_ANY). Returns the action of that name, created when missing.
    TAction* AddActionListener(std::string ActionName, TActionHandler* pActionHandler, ActionHandleType type);
    // Exact lookup; null for the empty name or when absent.
    TAction* GetAction(std::string name);

    // Any thread: queues the action and returns without running anything.
    void GenerateAction(std::string ActionName, void* hActionData = nullptr,
                        ActionHandleType Restriction = ACTION_ANY);
    // Runs the matching handlers at once on the calling thread; returns the
    // number of matched (registered name, kind) pairs.
    int GenerateAction_immediate(std::string ActionName, void* hActionData = nullptr,
                                 ActionHandleType Restriction = ACTION_ANY);

    // Any thread: whether an action of that name raised now would reach a
    // handler (one raised for nobody still costs the loop a turn).
    bool IsListenedTo(const std::string& name);

    void ProcessActions();
    void ExecuteActions(ActionHandleType type);
    // Actions queued and not yet run on the logic thread (any kind but draw).
    bool HasQueuedLogicActions();

    void UnregisterAction(TAction* action, bool DeleteInstance);
    int UnregisterAction(std::string name, bool DeleteInstance);
    int UnregisterAllActionHandlers(TActionHandler* handler, bool DeleteInstance);
    int UnregisterAllActionHandlersByRelatedObject(const void* pRelatedObject, bool DeleteInstance);

protected:
    // Any thread, once an action is queued: wakes an idle logic loop.
    virtual void OnWorkQueued() {}

private:
    typedef std::list<TAction*>::iterator ActionIterator;

    // Queued for the kinds' runs, run at once, or only counted.
    enum class MatchUse { Queue, RunNow, Count };
    int MatchAction(const std::string& name, void* data, ActionHandleType restriction, MatchUse use);
    ActionIterator FindLocked(const std::string& name);
    // Removes the action from the registry; deletes it now, or when the last
    // execution running it ends.
    void RemoveLocked(ActionIterator it, bool deleteInstance, std::vector<TAction*>& toDelete);
    TAction* PinIfRegistered(TAction* action, uint64_t serial);
    void Unpin(TAction* action);

    std::list<TAction*> ActionList;
    std::recursive_mutex ActionListMutex;
    // Registered actions by serial, under ActionListMutex.
    std::unordered_map<uint64_t, TAction*> mRegistered;
    uint64_t mNextSerial = 1;

    std::queue<TGeneratedAction*> GeneratedActionQueue;
    std::mutex ActionQueueMutex;

    std::deque<TGeneratedSkippedAction> ToRunActionQueue[ACTION_KIND_COUNT];
    std::mutex ToRunMutex[ACTION_KIND_COUNT];
};

} // namespace tavik_sdl2
