// Deferred calls between the threads and the dispatch of SDL events.
#include "TApplication.h"
#include "TFrameChange.h"

#include "TSwipeData.h"

namespace tavik_sdl2 {

// Carries calls from one thread to another and hands SDL events to the registered listeners. Two
// mutex-guarded queues hold the deferred calls: ExecuteDeferredMethods drains one,
// ExecuteDeferredDrawMethods the other, passing the renderer along. A caller already on the target
// thread normally has its call run at once instead of queued. ProcessNextEvent offers one polled
// event to the listeners in list order until one takes it, and shares its position with
// RemoveEventListener so that a listener may leave during the dispatch.
void TApplication::Defer(const std::function<void()>& fn, bool evenIfAlreadyInMain, bool waitForExecution)
{
    if (IsInMainThread()) {
        // Waiting on the logic thread for the logic thread would never end:
        // a waiting caller there gets its call run at once.
        if (waitForExecution || (!evenIfAlreadyInMain && !mIsExecutingMainDeferredMethods)) {
            fn();
            return;
        }
    }
    SDL_sem* done = waitForExecution ? SDL_CreateSemaphore(0) : nullptr;
    SDL_LockMutex(mpDeferQueueMutex);
    // The queue keeps its own copy of fn, so a caller that does not wait may let the original go.
    mDeferredQueue.emplace_back(fn, done);
    SDL_UnlockMutex(mpDeferQueueMutex);
    WakeLogic();
    if (done != nullptr) {
        // ExecuteDeferredMethods posts this after the call has ended, even by an exception; the
        // caller wakes either way but is not told which.
        SDL_SemWait(done);
        SDL_DestroySemaphore(done);
    }
}

void TApplication::DeferSync(const std::function<void()>& fn, bool evenIfAlreadyInMain)
{
    Defer(fn, evenIfAlreadyInMain, true);
}

void TApplication::DeferToDrawRender(const std::function<void(SDL_Renderer*)>& fn, bool evenIfAlreadyInDraw)
{
    // A call made from within a running deferred draw call is queued behind the others. One run at
    // once gets a null renderer while there is no GUI module.
    if (!evenIfAlreadyInDraw && IsInDrawThread() && !mIsExecutingDeferredMethods) {
        fn(GuiRenderer());
        return;
    }
    SDL_LockMutex(mpDeferDrawQueueMutex);
    mDeferToDrawQueue.push_back(fn);
    SDL_UnlockMutex(mpDeferDrawQueueMutex);
    WakeDrawTurn();
}

void TApplication::DeferToDraw(const std::function<void()>& fn, bool evenIfAlreadyInDraw)
{
    std::function<void()> call = fn;
    DeferToDrawRender([call](SDL_Renderer*) { call(); }, evenIfAlreadyInDraw);
}

void TApplication::ExecuteDeferredMethods()
{
    mIsExecutingMainDeferredMethods = true;
    SDL_LockMutex(mpDeferQueueMutex);
    bool empty = mDeferredQueue.empty();
    while (!empty) {
        std::pair<std::function<void()>, SDL_sem*> entry = std::move(mDeferredQueue.front());
        mDeferredQueue.pop_front();
        // Taken before the call runs: if A is the only entry and defers C, the loop ends after A
        // and C waits for the next drain. With A and B queued, C is seen when B is popped and
        // still runs in this one.
        empty = mDeferredQueue.empty();
        // The lock is not held during the call, so other threads can go on queueing meanwhile.
        SDL_UnlockMutex(mpDeferQueueMutex);
        try {
            if (entry.first)
                entry.first();
        } catch (...) {
            TLogManager::WriteLog(0, 0, "TApplication: ExecuteDefreredMethods unhandled exception");
        }
        SDL_LockMutex(mpDeferQueueMutex);
        if (entry.second != nullptr)
            SDL_SemPost(entry.second);
    }
    SDL_UnlockMutex(mpDeferQueueMutex);
    mIsExecutingMainDeferredMethods = false;
}

void TApplication::ExecuteDeferredDrawMethods(SDL_Renderer* renderer)
{
    mIsExecutingDeferredMethods = true;
    SDL_LockMutex(mpDeferDrawQueueMutex);
    bool empty = mDeferToDrawQueue.empty();
    while (!empty) {
        std::function<void(SDL_Renderer*)> call = std::move(mDeferToDrawQueue.front());
        mDeferToDrawQueue.pop_front();
        empty = mDeferToDrawQueue.empty();
        SDL_UnlockMutex(mpDeferDrawQueueMutex);
        // A deferred call may alter what is shown, so the frame counts as changed before each one.
        MarkFrameChanged();
        try {
            if (call)
                call(renderer);
        } catch (...) {
            TLogManager::WriteLog(0, 0, "TApplication: ExecuteDeferredDrawMethods unhandled exception");
        }
        SDL_LockMutex(mpDeferDrawQueueMutex);
    }
    SDL_UnlockMutex(mpDeferDrawQueueMutex);
    mIsExecutingDeferredMethods = false;
}

void TApplication::AddEventListener(TAppModule* module, bool InsertFirst)
{
    if (module == nullptr)
        return;
    // Keeps a module listed at most once; adding it again moves it to the chosen end.
    RemoveEventListener(module);
    if (InsertFirst)
        EventListenerList.push_front(module);
    else
        EventListenerList.push_back(module);
}

void TApplication::RemoveEventListener(TAppModule* module)
{
    if (module == nullptr)
        return;
    for (auto it = EventListenerList.begin(); it != EventListenerList.end();) {
        if (*it != module) {
            ++it;
            continue;
        }
        // A listener that leaves while it is being offered an event: the
        // dispatch goes on with the next one.
        if (it == EventListenerListIterator) {
            EventListenerListIterator = EventListenerList.erase(it);
            mListenerIteratorMoved = true;
            it = EventListenerListIterator;
        } else {
            it = EventListenerList.erase(it);
        }
    }
}

int TApplication::ProcessNextEvent()
{
    if (status() == APP_TERMINATE) {
        SDL_Event quit;
        SDL_zero(quit);
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        PostSDLKeyboardEvent(true, SDLK_ESCAPE, KMOD_NONE);
    }
    if (SDL_PollEvent(&LastEvent) == 0)
        return 0;

    if (LastEvent.type == SDL_WINDOWEVENT && LastEvent.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        GuiRefreshSize();
    // Exposed, shown, restored...: the window's contents are drawn again;
    // so are they when the kept frame's texture was lost.
    if (LastEvent.type == SDL_WINDOWEVENT || LastEvent.type == SDL_RENDER_TARGETS_RESET ||
        LastEvent.type == SDL_RENDER_DEVICE_RESET)
        MarkFrameChanged();

    EventListenerListIterator = EventListenerList.begin();
    while (EventListenerListIterator != EventListenerList.end()) {
        mListenerIteratorMoved = false;
        TAppModule* listener = *EventListenerListIterator;
        int taken = listener->Ioctl(IOCTL_SDL_EVENT, reinterpret_cast<unsigned long>(&LastEvent));
        if (taken == 1)
            break;
        // With listeners A, B and C, when B removes itself the position already stands on C;
        // stepping on here would skip C.
        if (!mListenerIteratorMoved)
            ++EventListenerListIterator;
    }
    // Parked at the end, the position matches no entry when a listener is removed between
    // dispatches.
    EventListenerListIterator = EventListenerList.end();
    mListenerIteratorMoved = false;

    // Both bits must be set. The release comes after the loop, so the listeners can still read the
    // record, and it also happens when one of them took the event.
    if (LastEvent.type == SDL_USEREVENT && (LastEvent.user.code & SWIPE_EVENT_BITS) == SWIPE_EVENT_BITS &&
        LastEvent.user.data1 != nullptr)
        static_cast<TSwipeData*>(LastEvent.user.data1)->decRef();

    if (mDisableFunctionKeys && (LastEvent.type == SDL_KEYDOWN || LastEvent.type == SDL_KEYUP) &&
        LastEvent.key.keysym.sym >= SDLK_F1 && LastEvent.key.keysym.sym <= SDLK_F12)
        return 0;
    return 1;
}

} // namespace tavik_sdl2
