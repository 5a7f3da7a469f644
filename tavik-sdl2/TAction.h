#pragma once
// One registered action name with its handlers, one list per handler kind.
// The action owns its handlers.
#include <atomic>
#include <cstdint>
#include <list>
#include <mutex>
#include <string>

#include "TActionHandler.h"

namespace tavik_sdl2 {

class TAction {
public:
    explicit TAction(const std::string& name);
    ~TAction();
    TAction(const TAction&) = delete;
    TAction& operator=(const TAction&) = delete;

    const std::string& GetName() const { return Name; }

    // ACTION_ASYNC handlers are wrapped so that each execution gets a thread;
    // ACTION_ANY is refused with a warning and the handler stays the caller's.
    void RegisterActionHandler(TActionHandler* handler, ActionHandleType type);
    // Removes every occurrence from the filter's list (all four for ACTION_ANY).
    int UnregisterActionHandler(TActionHandler* handler, bool DeleteInstance, ActionHandleType filter = ACTION_ANY);
    // Returns the number of handlers removed.
    int UnregisterActionHandlersByRelatedObject(const void* relatedObject, bool DeleteInstance);

    // Runs the handlers of one kind in registration order. A throwing handler
    // ends the walk and the exception reaches the caller.
    void Execute(void* actionData, ActionHandleType kind);

    size_t GetHandlersCount(ActionHandleType kind) const;

    TAction* Enable();
    TAction* Disable();

private:
    friend class TActionMan;

    static bool IsKind(ActionHandleType kind) { return kind >= ACTION_NORMAL && kind < ACTION_ANY; }
    // Removes every occurrence of the handler (or of the async wrapper around
    // it) from the given kinds; returns the stored pointers removed, each once.
    std::vector<TActionHandler*> RemoveLocked(const TActionHandler* handler, int firstKind, int lastKind);
    // Removes every handler of the object; adds the stored pointers removed
    // (each once) and returns how many entries were removed.
    int RemoveRelatedLocked(const void* relatedObject, std::vector<TActionHandler*>& removed);

    const std::string Name;
    std::atomic<int> Enabled;
    std::list<TActionHandler*> Handlers[ACTION_KIND_COUNT];
    // Guards the lists; never held while a handler runs or is deleted.
    mutable std::mutex mHandlersMutex;
    // Counts removals, so a walk knows when its snapshot may be stale.
    uint64_t mRemovals = 0;

    // Bookkeeping of the action manager, under its list mutex.
    uint64_t mSerial = 0;
    int mPins = 0;
    bool mDeletePending = false;
};

} // namespace tavik_sdl2
