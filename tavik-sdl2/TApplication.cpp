#include "TApplication.h"

#include "DrawMutexTurns.h"

#include "Ticks.h"
#include "TBitmapFont.h"
#include "TFrameChange.h"
#include "TLogicRest.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <unistd.h>

#if defined(__SANITIZE_THREAD__)
#define STATION_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define STATION_TSAN 1
#endif
#endif
#if STATION_TSAN
#include <sanitizer/tsan_interface.h>
#endif

namespace tavik_sdl2 {

TApplication* pApp = nullptr;
TFlavour TerminalFlavour = UNKNOWN_FLAVOUR;
void* GUI_LoadData = nullptr;
int GUI_LoadResult = -1;

namespace {

constexpr unsigned int DEFAULT_FPS = 60;
constexpr unsigned int DEFAULT_CPU_FPS = 1000;
constexpr uint32_t DEFAULT_LOGIC_INTERVAL_MS = 10;
constexpr uint32_t DEFAULT_EXIT_COMMAND_DELAY_MS = 2000;
// SDL announces a pushed event to its watchers before the event is queued:
// for this long after the announcement the loop keeps its short turns, so
// that an event still on its way is not left for the next logic step.
constexpr uint32_t EVENT_LANDING_MS = 5;
// The longest the logic loop waits for a frame being drawn: one frame at 60
// frames a second.
constexpr uint32_t DRAW_MUTEX_WAIT_MS = 16;

// How long the loop must see nothing happen before it rests.
constexpr uint32_t RESTING_AFTER_MS = 1000;
// At rest, the most a timed task runs after it falls due.
constexpr uint32_t TASK_LATE_AT_REST_MS = 200;
std::atomic<uint32_t> restingLogicInterval{0};
// Logic thread only: when input or a drawn frame was last seen.
uint32_t lastActiveAt = 0;
// Logic thread only: the step asked for its next step by then.
bool stepAsked = false;
uint32_t stepAskedAt = 0;
// Logic thread only: when a turn last compared the screen's state with the
// last frame's. At rest every turn that ran logic does; otherwise at most
// every DRAW_LOOK_MS, as the draw thread then looks often by itself.
constexpr uint32_t DRAW_LOOK_MS = 200;
uint32_t drawLookAt = 0;

// An SDL event pushed since the logic loop last looked, and when.
std::atomic<bool> eventPushed{false};
std::atomic<uint32_t> eventPushedAt{0};
// Logic thread only: turns are still taken for an announced event.
bool eventLanding = false;

// SDL event watch: every event pushed, by any thread, brings the logic step
// that reads the events; one from another thread wakes the idle loop.
int OnEventPushed(void* app, SDL_Event* event)
{
    // Each poll round queues its end marker: no work of its own.
    if (event->type == SDL_POLLSENTINEL)
        return 1;
    eventPushedAt = GetTicks();
    eventPushed = true;
    auto* self = static_cast<TApplication*>(app);
    if (!self->IsInMainThread())
        self->WakeLogic();
    return 1;
}

// Whether this turn's logic step runs for pushed events: one was pushed
// since the last turn, or a few ms ago and may not have landed yet.
bool EventStepDue()
{
    if (eventPushed.exchange(false)) {
        eventLanding = true;
        return true;
    }
    eventLanding = eventLanding && GetTicks() - eventPushedAt.load() < EVENT_LANDING_MS;
    return eventLanding;
}

std::string TrimBlanks(const std::string& text)
{
    const char* blanks = " \t\r\n";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return "";
    size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// A positive decimal number from the environment, else the default: a rate
// of 0 would leave the loop without a period.
unsigned int PositiveEnvNumber(const char* name, unsigned int fallback)
{
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0')
        return fallback;
    char* end = nullptr;
    errno = 0;
    long value = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || value <= 0)
        return fallback;
    return static_cast<unsigned int>(value);
}

void SleepMs(int64_t ms)
{
    struct timespec request;
    request.tv_sec = static_cast<time_t>(ms / 1000);
    request.tv_nsec = static_cast<long>((ms % 1000) * 1000000L);
    // A signal only cuts the sleep short; the next turn makes up for it.
    if (nanosleep(&request, nullptr) != 0 && errno != EINTR)
        std::printf("Nano sleep system call failed!\n");
}

// Nothing happened for a while: the loop rests (when it may).
bool Resting(uint32_t logicInterval)
{
    return restingLogicInterval.load() > logicInterval && GetTicks() - lastActiveAt >= RESTING_AFTER_MS;
}

// The logic step's interval now: the resting one once the loop rests.
uint32_t StepInterval(uint32_t logicInterval)
{
    return Resting(logicInterval) ? restingLogicInterval.load() : logicInterval;
}

} // namespace

void SetRestingLogicInterval(uint32_t ms) { restingLogicInterval = ms; }

void LogicStepDueAt(uint32_t ticks)
{
    if (!stepAsked || static_cast<int32_t>(ticks - stepAskedAt) < 0)
        stepAskedAt = ticks;
    stepAsked = true;
}
uint32_t RestingLogicInterval() { return restingLogicInterval.load(); }

TApplication::TApplication()
    : TLogManager(),
      TActionMan(),
      TParamMan(),
      TTaskMan(),
      TSoundMachine(),
      ThreadID_DrawThread(0),
      mLogicInterval(DEFAULT_LOGIC_INTERVAL_MS),
      mIsExecutingMainDeferredMethods(false),
      mCurrentFreq(0),
      ThreadID_MainThread(SDL_ThreadID()),
      mIsExecutingDeferredMethods(false),
      ComponentLogicCalled(false),
      AppStartTicks(0),
      TerminationType(DEFAULT),
      VSync(false),
      TargetFPS(DEFAULT_FPS),
      TargetFrequency(DEFAULT_CPU_FPS),
      mRebootOnExit(true),
      LastEvent(),
      mDisableFunctionKeys(false),
      pAppGUI(nullptr),
      mLogFile("tmpLog.txt"),
      mpMainMutex(nullptr),
      mpDeferQueueMutex(nullptr),
      mpDrawThread(nullptr),
      mpDeferDrawQueueMutex(nullptr),
      mAppStatus(APP_INITIALIZING),
      mExitCommandDelayMs(DEFAULT_EXIT_COMMAND_DELAY_MS),
      mDestroyStarted(false),
      mExitSignal(0),
      mListenerIteratorMoved(false)
{
    EventListenerListIterator = EventListenerList.end();

    if (const char* logName = std::getenv("LOG_FILENAME")) {
        std::string trimmed = TrimBlanks(logName);
        if (!trimmed.empty())
            mLogFile = trimmed;
    }
    const char* noReboot = std::getenv("DISABLE_REBOOT_ON_EXIT");
    mRebootOnExit = noReboot == nullptr || *noReboot == '\0' || std::strcmp(noReboot, "0") == 0;

    pApp = this;
    InstallSignalHandlers();

    for (int i = 0; i < APP_STATE_COUNT; ++i)
        mStatusWaiter[i] = SDL_CreateSemaphore(0);
    SDL_SemPost(mStatusWaiter[APP_INITIALIZING]);
    mAppStatus = APP_INITIALIZING;

    mpMainMutex = SDL_CreateMutex();
    mpDeferQueueMutex = SDL_CreateMutex();
    mpDeferDrawQueueMutex = SDL_CreateMutex();

    const char* vsync = std::getenv("VSYNC");
    VSync = vsync != nullptr && std::strcmp(vsync, "1") == 0;
    TargetFPS = PositiveEnvNumber("FPS", DEFAULT_FPS);
    TargetFrequency = PositiveEnvNumber("CPU_FPS", DEFAULT_CPU_FPS);
    AppStartTicks = GetTicks();

    mpDrawThread = SDL_CreateThread(&TApplication::DrawThreadMain, "draw", this);
}

TApplication::~TApplication()
{
    StopDrawThread();
    // A loop that ended without reaching its own end leaves no watch behind.
    SDL_DelEventWatch(&OnEventPushed, this);
    // Modules that no tear-down took (a run that never happened, an early
    // end) are unloaded and freed here, last registered first.
    DestroyModules();
    for (int i = 0; i < APP_STATE_COUNT; ++i) {
        SDL_DestroySemaphore(mStatusWaiter[i]);
        mStatusWaiter[i] = nullptr;
    }
    SDL_DestroyMutex(mpMainMutex);
    mpMainMutex = nullptr;
    SDL_DestroyMutex(mpDeferDrawQueueMutex);
    mpDeferDrawQueueMutex = nullptr;
    TBitmapFont::CleanupBitmapFonts();
    SDL_DestroyMutex(mpDeferQueueMutex);
    mpDeferQueueMutex = nullptr;
    if (pApp == this)
        pApp = nullptr;
}

void TApplication::PrintUsage()
{
    std::printf("Application usage not defined. Contact vendor.\n");
}

// ---------------------------------------------------------------------------
// State

TApplication::ApplicationState TApplication::status() const
{
    return mAppStatus.getCopy();
}

void TApplication::RaiseSemaphore(SDL_sem* sem)
{
    // Each state semaphore holds at most one token.
    if (sem != nullptr && SDL_SemValue(sem) == 0)
        SDL_SemPost(sem);
}

void TApplication::setStatus(ApplicationState s)
{
    ScopedLock lock(mAppStatus);
    ApplicationState current = *mAppStatus.operator->();
    if (current == APP_QUIT || current >= s)
        return;
    *mAppStatus.operator->() = s;
    if (s == APP_QUIT) {
        for (int i = 0; i < APP_STATE_COUNT; ++i)
            RaiseSemaphore(mStatusWaiter[i]);
    } else {
        for (int i = current + 1; i <= s; ++i)
            RaiseSemaphore(mStatusWaiter[i]);
    }
    OnAppStateChanged(s);
    WakeLogic();
    WakeDrawTurn();
}

void TApplication::advanceStatus()
{
    ScopedLock lock(mAppStatus);
    ApplicationState current = *mAppStatus.operator->();
    if (current == APP_TERMINATE || current == APP_QUIT)
        return;
    setStatus(static_cast<ApplicationState>(current + 1));
}

void TApplication::waitForStatus(ApplicationState s)
{
    ApplicationState current = status();
    if (current >= s || current == APP_TERMINATE)
        return;
    SDL_SemWait(mStatusWaiter[s]);
}

void TApplication::terminate(ETerminateType type, bool bGracefully)
{
    TerminationType = type;
    setStatus(bGracefully ? APP_SHUTTING_DOWN : APP_TERMINATE);
}

bool TApplication::shuttingDown() const
{
    return status() > APP_RUNNING;
}

// ---------------------------------------------------------------------------
// Loops

int TApplication::Run()
{
    PrepareCrashRecord();
    advanceStatus();
    AppStartTicks = GetTicks();
    Startup();

    do {
        lockMainMutex();
        ProcessPendingSignals();
        ProcessActions();
        ExecuteActions(ACTION_THREAD_SAFE);
        ExecuteActions(ACTION_ASYNC);
        ProcessTasks(TASK_THREAD_SAFE);
        TParamMan::Poll();
        TLogManager::Poll();
        unlockMainMutex();
        if (status() <= APP_LOADING_2)
            SDL_Delay(1);
    } while (status() <= APP_LOADING_2);

    if (pAppGUI != nullptr)
        advanceStatus();
    else
        setStatus(APP_RUNNING);

    int result = MainLoop();

    // A terminating signal ends the process with its number as status, also
    // one the start gave up on before this loop took it from the pipe.
    if (int sig = ExitSignal()) {
        std::fflush(nullptr);
        ::sync();
        std::_Exit(sig);
    }
    return result;
}

int TApplication::MainLoop()
{
    unsigned int frequency = TargetFrequency.getCopy();
    if (frequency == 0)
        frequency = DEFAULT_CPU_FPS;
    const int64_t loopDurationMs = 1000 / frequency;

    uint32_t lastProcessLoop = 0;
    uint32_t lastPoll = GetTicks();
    uint32_t lastFpsUpdate = lastPoll;
    uint32_t numLoops = 0;
    int64_t sleepDiffBuffer = 0;
    int statusMain = 0;
    bool bShutDown = false;
    // The logic step reads the SDL events: a pushed one wakes the loop
    // rather than waiting for the step's interval.
    eventPushed = false;
    eventLanding = false;
    lastActiveAt = lastPoll;
    SDL_AddEventWatch(&OnEventPushed, this);

    while (statusMain == 0) {
        // Nothing due: sleep until the next due work instead of the turn.
        const uint32_t idleMs = MsUntilLogicWork(lastPoll);
        if (idleMs > loopDurationMs) {
            Sleep(idleMs, true);
            sleepDiffBuffer = 0;
        } else if (status() < APP_RUNNING) {
            // Starting, while the draw thread loads the GUI: one turn at a
            // time instead of spinning beside it for the CPU it needs.
            Sleep(static_cast<uint32_t>(loopDurationMs), true);
        }
        lockMainMutex();
        uint32_t thisProcessLoop = GetTicks();
        double elapsedSecondsSinceFPS = 0.0;

        if (status() == APP_RUNNING) {
            elapsedSecondsSinceFPS = static_cast<uint32_t>(thisProcessLoop - lastFpsUpdate) * 0.001;
            int64_t elapsedMs = static_cast<uint32_t>(thisProcessLoop - lastProcessLoop);
            if (elapsedMs + sleepDiffBuffer < loopDurationMs) {
                int64_t toSleepMs = loopDurationMs - elapsedMs - sleepDiffBuffer;
                if (toSleepMs > 0)
                    Sleep(static_cast<uint32_t>(toSleepMs), false);
                lastProcessLoop = thisProcessLoop;
                thisProcessLoop = GetTicks();
                int64_t sleptMillis =
                    toSleepMs != 0 ? static_cast<uint32_t>(thisProcessLoop - lastProcessLoop) : 0;
                sleepDiffBuffer = sleptMillis + sleepDiffBuffer + elapsedMs - loopDurationMs;
            } else {
                sleepDiffBuffer = 0;
            }
        }
        lastProcessLoop = thisProcessLoop;

        if (status() == APP_TERMINATE) {
            unlockMainMutex();
            break;
        }
        const bool actionsQueued = HasQueuedLogicActions();
        ProcessActions();
        if (status() == APP_TERMINATE) {
            unlockMainMutex();
            break;
        }

        if (tryLockDrawMutex(DrawMutexWaitMs(static_cast<uint32_t>(loopDurationMs)))) {
            ExecuteDeferredMethods();
            if (status() == APP_TERMINATE) {
                unlockDrawMutex();
                unlockMainMutex();
                break;
            }
            bool leave = false;
            try {
                const bool eventStep = EventStepDue();
                const bool frameDrawn = pAppGUI != nullptr && !ComponentLogicCalled;
                if (eventStep || frameDrawn)
                    lastActiveAt = thisProcessLoop;
                // At rest only the sleep is longer: a turn woken for a due
                // task or queued work takes the step as well.
                const bool stepDue = static_cast<uint32_t>(thisProcessLoop - lastPoll) >= mLogicInterval || eventStep;
                if (pAppGUI != nullptr) {
                    if (!ComponentLogicCalled || stepDue) {
                        GuiMainLogic();
                        thisProcessLoop = GetTicks();
                        ComponentLogicCalled = true;
                    }
                    if (elapsedSecondsSinceFPS >= 1.0) {
                        mCurrentFreq = static_cast<int>(std::floor(numLoops / elapsedSecondsSinceFPS));
                        numLoops = 0;
                        lastFpsUpdate = thisProcessLoop;
                    }
                }
                if (stepDue) {
                    stepAsked = false;
                    statusMain = RunOnce();
                    lastPoll = thisProcessLoop;
                }
                if (status() == APP_TERMINATE) {
                    leave = true;
                } else {
                    ExecuteActionsAndTasks(false);
                    // What the news changed is looked at soon by the
                    // tasks that watch it, however long they rest.
                    if (eventStep || actionsQueued)
                        BringNewsTasksForward();
                    // The draw thread at rest waits for a mark: what this
                    // turn changed on screen without one has it look now.
                    const bool resting = Resting(mLogicInterval);
                    if (pAppGUI != nullptr && restingLogicInterval.load() > 0 && (stepDue || actionsQueued) &&
                        (resting || thisProcessLoop - drawLookAt >= DRAW_LOOK_MS)) {
                        drawLookAt = thisProcessLoop;
                        if (GuiChangedSinceDrawn())
                            WakeDrawTurn();
                    }
                }
            } catch (const std::exception& e) {
                std::printf("Std exception: %s\n", e.what());
            } catch (...) {
                std::printf("Unknown exception\n");
            }
            unlockDrawMutex();
            if (leave) {
                unlockMainMutex();
                break;
            }
        }

        if (status() == APP_TERMINATE) {
            unlockMainMutex();
            break;
        }
        // Modules close under the draw mutex, as every logic step runs: the
        // frame begun before the end still reads them. Taken before the
        // state lock, which the draw thread takes inside the draw mutex.
        if (status() == APP_SHUTTING_DOWN && tryLockDrawMutex(static_cast<unsigned int>(loopDurationMs))) {
            {
                ScopedLock stateLock(mAppStatus);
                if (status() == APP_SHUTTING_DOWN)
                    CloseModulesStep(bShutDown);
            }
            unlockDrawMutex();
        }

        ProcessPendingSignals();
        ExecuteActionsAndTasks(true);
        ExecuteActions(ACTION_ASYNC);
        TParamMan::Poll();
        TLogManager::Poll();

        ++numLoops;
        unlockMainMutex();
    }
    int threadReturnValue = 0;
    if (mpDrawThread != nullptr) {
        SDL_WaitThread(mpDrawThread, &threadReturnValue);
        mpDrawThread = nullptr;
    }
    // Only once the draw thread has ended: its exit sequence quits SDL,
    // which destroys the watch list's lock.
    SDL_DelEventWatch(&OnEventPushed, this);
    // With a GUI module the draw thread's exit sequence has destroyed the
    // application already; DestroyOnce keeps it at one tear-down.
    if (pAppGUI == nullptr)
        DestroyOnce();
    setStatus(APP_QUIT);
    return (-threadReturnValue) | statusMain;
}

uint32_t TApplication::MsUntilLogicWork(uint32_t lastPoll)
{
    if (status() != APP_RUNNING)
        return 0;
    if (pAppGUI != nullptr && !ComponentLogicCalled)
        return 0;
    if (HasQueuedLogicActions())
        return 0;
    SDL_LockMutex(mpDeferQueueMutex);
    const bool deferred = !mDeferredQueue.empty();
    SDL_UnlockMutex(mpDeferQueueMutex);
    if (deferred || eventPushed.load())
        return 0;
    if (eventLanding && GetTicks() - eventPushedAt.load() < EVENT_LANDING_MS)
        return 1;
    const uint32_t interval = StepInterval(mLogicInterval);
    const uint32_t sincePoll = GetTicks() - lastPoll;
    uint32_t untilPoll = sincePoll >= interval ? 0 : interval - sincePoll;
    if (stepAsked) {
        const int32_t untilAsked = static_cast<int32_t>(stepAskedAt - GetTicks());
        untilPoll = std::min(untilPoll, static_cast<uint32_t>(std::max(untilAsked, 0)));
    }
    // At rest a task may run a little after it falls due, so that the
    // tasks share their wake-ups; the turn takes the step with it.
    const uint32_t lateMs = interval != mLogicInterval ? std::min(interval, TASK_LATE_AT_REST_MS) : 0;
    return MsUntilTaskDue(TASK_THREAD_SAFE, MsUntilTaskDue(TASK_NORMAL, untilPoll, lateMs), lateMs);
}

uint32_t TApplication::DrawMutexWaitMs(uint32_t turnMs)
{
    // A frame holds the draw mutex for its whole drawing: the lock is waited
    // for in one sleep that ends when the frame does, not turn by turn, as
    // long as no thread-safe work falls due meanwhile.
    if (status() != APP_RUNNING)
        return turnMs;
    return std::max(turnMs, MsUntilTaskDue(TASK_THREAD_SAFE, DRAW_MUTEX_WAIT_MS));
}

void TApplication::WakeLogic()
{
    {
        std::lock_guard<std::mutex> lock(mWakeMutex);
        mWakeRequested = true;
    }
    mWake.notify_one();
}

void TApplication::Sleep(uint32_t ms, bool untilWoken)
{
    if (!untilWoken) {
        SleepMs(ms);
        return;
    }
    std::unique_lock<std::mutex> lock(mWakeMutex);
    mWake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return mWakeRequested; });
    mWakeRequested = false;
}

void TApplication::CloseModulesStep(bool& bShutDown)
{
    // A snapshot, so that a module that leaves the registry while closing
    // does not disturb the walk.
    std::list<std::pair<TAppModule*, int>> modules = ModuleSnapshot();
    if (!bShutDown) {
        for (auto it = modules.rbegin(); it != modules.rend(); ++it)
            it->first->RequestClose();
        bShutDown = true;
        return;
    }
    for (auto it = modules.rbegin(); it != modules.rend(); ++it) {
        if (!it->first->ReadyToExit())
            return;
        it->first->Close();
    }
    if (CanExit())
        advanceStatus();
}

void TApplication::ExecuteActionsAndTasks(bool threadSafe)
{
    ExecuteActions(threadSafe ? ACTION_THREAD_SAFE : ACTION_NORMAL);
    ProcessTasks(threadSafe ? TASK_THREAD_SAFE : TASK_NORMAL);
}

int TApplication::Poll()
{
    int logResult = TLogManager::Poll();
    int paramResult = TParamMan::Poll();
    return logResult | (paramResult << 8);
}

int TApplication::DrawThreadMain(void* app)
{
    return static_cast<TApplication*>(app)->DrawThread();
}

int TApplication::DrawThread()
{
    ThreadID_DrawThread = SDL_ThreadID();
    waitForStatus(APP_LOADING);
    if (pAppGUI == nullptr || status() == APP_QUIT)
        return 0;

    waitForStatus(APP_LOADING_GRAPHICS);
    if (status() == APP_QUIT)
        return 0;
    GUI_LoadResult = GuiLoad(GUI_LoadData);
    advanceStatus();

    // APP_QUIT before the run means the application is being destroyed
    // without one: the thread ends without touching it further.
    while (status() <= APP_STARTUP)
        DrawOnce();
    if (status() == APP_QUIT)
        return 0;
    // The GUI is built under the draw mutex: the logic thread's GUI logic,
    // logic step and tasks run under it too, so none of them meets a GUI
    // half built. The logic thread's other work goes on meanwhile.
    bool ready = false;
    {
        std::lock_guard<std::recursive_timed_mutex> drawLock(mDrawMutex);
        ready = SetupGraphics();
    }
    if (ready)
        advanceStatus();
    while (status() <= APP_STARTUP_GRAPHICS)
        DrawOnce();
    if (status() == APP_QUIT)
        return 0;

    int result = 0;
    while (status() == APP_RUNNING && result == 0) {
        result = DrawOnce();
        // A frame refused because the run is already ending is no failure:
        // otherwise a normal end would report one, depending on timing.
        if (result != 0 && status() != APP_RUNNING) {
            result = 0;
            break;
        }
        if (result != 0 && !shuttingDown())
            terminate(DEFAULT, false);
    }
    if (status() == APP_QUIT)
        return result;
    return RunExitSequence(result);
}

// ---------------------------------------------------------------------------
// Locks and threads

void TApplication::StopDrawThread()
{
    if (mpDrawThread == nullptr || IsInDrawThread())
        return;
    // A run that never happened leaves the draw thread waiting for a state,
    // a running one draws: APP_QUIT ends either without another frame.
    setStatus(APP_QUIT);
    SDL_WaitThread(mpDrawThread, nullptr);
    mpDrawThread = nullptr;
}

void TApplication::lockMainMutex() { SDL_LockMutex(mpMainMutex); }
void TApplication::unlockMainMutex() { SDL_UnlockMutex(mpMainMutex); }
void TApplication::lockDrawMutex() { mDrawMutex.lock(); }
void TApplication::unlockDrawMutex() { mDrawMutex.unlock(); }

namespace {
std::atomic<int> gDrawMutexWaiters{0};
} // namespace

void DrawMutexWaitBegins() { gDrawMutexWaiters.fetch_add(1); }
void DrawMutexWaitEnds() { gDrawMutexWaiters.fetch_sub(1); }

void GiveWayAtTheDrawMutex()
{
    for (int turn = 0; turn < 20 && gDrawMutexWaiters.load() > 0; ++turn)
        SDL_Delay(turn == 0 ? 0 : 1);
}

bool TApplication::tryLockDrawMutex(unsigned int ms)
{
    if (ms == 0)
        return mDrawMutex.try_lock();
    DrawMutexWaitBegins();
    struct WaitEnds {
        ~WaitEnds() { DrawMutexWaitEnds(); }
    } waitEnds;
#if STATION_TSAN
    // The timed lock goes through pthread_mutex_clocklock, which the thread
    // sanitizer does not intercept: told by hand, or it would see neither
    // this lock nor the order it gives with the draw thread.
    __tsan_mutex_pre_lock(mDrawMutex.native_handle(), __tsan_mutex_try_lock);
    const bool locked = mDrawMutex.try_lock_for(std::chrono::milliseconds(ms));
    __tsan_mutex_post_lock(mDrawMutex.native_handle(),
                           __tsan_mutex_try_lock | (locked ? 0 : __tsan_mutex_try_lock_failed), 0);
    return locked;
#else
    return mDrawMutex.try_lock_for(std::chrono::milliseconds(ms));
#endif
}

bool TApplication::IsInMainThread() const
{
    return SDL_ThreadID() == ThreadID_MainThread;
}

bool TApplication::IsInDrawThread() const
{
    return SDL_ThreadID() == ThreadID_DrawThread.load();
}

// ---------------------------------------------------------------------------
// GUI

int TApplication::LoadGUI(void* loadData)
{
    GUI_LoadData = loadData;
    GUI_LoadResult = -1;
    // Without a GUI module no draw thread would ever answer.
    if (pAppGUI == nullptr) {
        GUI_LoadData = nullptr;
        return GUI_LoadResult;
    }
    advanceStatus();
    while (status() <= APP_LOADING_GRAPHICS) {
        ProcessPendingSignals();
        TParamMan::Poll();
        TLogManager::Poll();
        // The draw thread needs the core more than this wait does.
        SDL_Delay(1);
    }
    GUI_LoadData = nullptr;
    return GUI_LoadResult;
}

// ---------------------------------------------------------------------------
// Events posted to SDL

void TApplication::PostSDLUserEvent(int code, void* data1, void* data2)
{
    SDL_Event event;
    SDL_zero(event);
    event.type = SDL_USEREVENT;
    event.user.code = code;
    event.user.data1 = data1;
    event.user.data2 = data2;
    SDL_PushEvent(&event);
}

void TApplication::PostSDLKeyboardEvent(bool isPressed, int keyCode, SDL_Keymod modifiers)
{
    SDL_Event event;
    SDL_zero(event);
    event.type = isPressed ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = isPressed ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = keyCode;
    event.key.keysym.mod = static_cast<Uint16>(modifiers);
    SDL_PushEvent(&event);
}

void TApplication::Quit()
{
    PostSDLKeyboardEvent(true, SDLK_ESCAPE, KMOD_NONE);
}

// ---------------------------------------------------------------------------
// Settings and names

TFlavour TApplication::SetTerminalFlavour(const std::string& flavour)
{
    static const std::pair<const char*, TFlavour> names[] = {
        {"TRIVEXA", TRIVEXA_FLAVOUR}, {"NARO", NARO_FLAVOUR},   {"NARO2", NARO2_FLAVOUR},
        {"PERUX", PERUX_FLAVOUR},     {"FYO", FYO_FLAVOUR},     {"ZELK", ZELK_FLAVOUR},
        {"KORVA", KORVA_FLAVOUR},     {"UDN", UDN_FLAVOUR},     {"MORVELT", MORVELT_FLAVOUR},
    };
    TFlavour result = UNKNOWN_FLAVOUR;
    for (const auto& entry : names) {
        if (flavour == entry.first) {
            result = entry.second;
            break;
        }
    }
    TerminalFlavour = result;
    return result;
}

void TApplication::SetClientID(const std::string& clientID)
{
    UpdateClientID(clientID, mClientID);
    mClientID = clientID;
}

} // namespace tavik_sdl2
