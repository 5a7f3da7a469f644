#pragma once
// One subscriber of a named action, and the kinds of thread a handler runs on.
#include <atomic>
#include <string>
#include <vector>

namespace tavik_sdl2 {

// Also the index of a handler list and of a to-run queue (0..3).
enum ActionHandleType {
    ACTION_NORMAL = 0,      // logic thread, inside the draw lock
    ACTION_DRAW = 1,        // draw thread, once per frame
    ACTION_THREAD_SAFE = 2, // logic thread, outside the draw lock
    ACTION_ASYNC = 3,       // a new detached thread per execution
    ACTION_ANY = 4          // filter only: all four kinds
};

constexpr int ACTION_KIND_COUNT = 4;

class TAction;

class TActionHandler {
public:
    enum TAHType { ahtExecuteOnce = 0, ahtExecuteEndless = 1 };

    TActionHandler(void* userData, TAHType type);

    // Receives the registered name (not the raised one) and the data word.
    virtual void execute(std::string name, void* actionData) = 0;
    // The object a handler belongs to, so owners can drop theirs in one call.
    virtual const void* GetRelatedObject() const;
    virtual ~TActionHandler();

    TActionHandler(const TActionHandler&) = delete;
    TActionHandler& operator=(const TActionHandler&) = delete;

    bool IsEnabled() const { return Enabled.load(); }
    TActionHandler* Enable();
    TActionHandler* Disable();
    TAHType GetType() const { return HType; }

    void* UserData;
    std::atomic<bool> Enabled;
    TAHType HType;

private:
    friend class TAction;
    friend class TActionMan;

    // A handler being run by an action walk is pinned; a deletion asked for
    // meanwhile waits until the walk lets go, so a handler that unregisters
    // another (or itself) never leaves a walk holding a freed pointer.
    static void Pin(const std::vector<TActionHandler*>& handlers);
    static void Unpin(const std::vector<TActionHandler*>& handlers, size_t from);
    static void Dispose(TActionHandler* handler);

    int mPins = 0;
    bool mDisposePending = false;
    // A once-handler is run by one walk only, even if two walks meet it.
    std::atomic<bool> mOnceClaimed{false};
};

} // namespace tavik_sdl2
