#pragma once
// The one application object of the process. It is at once the log manager,
// the action manager, the parameter manager, the task manager and the sound
// machine; it owns the module registry and runs the logic thread (the thread
// that constructs it and calls Run) and the draw thread "draw". The two
// threads hand work over through the application state and two queues of
// deferred calls.
#include <SDL2/SDL.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <utility>

#include "TActionMan.h"
#include "TAppModule.h"
#include "TLogManager.h"
#include "TParamMan.h"
#include "TSoundMachine.h"
#include "TTaskMan.h"
#include "ThreadSafeProperty.h"

namespace tavik_sdl2 {

class TAppGuiModule;

// The station's style.
enum TFlavour {
    UNKNOWN_FLAVOUR = 0,
    TRIVEXA_FLAVOUR = 1,
    NARO_FLAVOUR = 2,
    NARO2_FLAVOUR = 3,
    PERUX_FLAVOUR = 4,
    FYO_FLAVOUR = 5,
    ZELK_FLAVOUR = 6,
    KORVA_FLAVOUR = 7,
    UDN_FLAVOUR = 8,
    MORVELT_FLAVOUR = 9
};

// How the process ends: DEFAULT restarts the machine when reboot on exit is
// on, SHUTDOWN and RESTART run the configured shell command.
enum ETerminateType { DEFAULT = 0, SHUTDOWN = 1, RESTART = 2 };

// Runs a command line through a shell and returns its whole standard output.
// Throws std::runtime_error("popen() failed!") when the pipe cannot be opened.
std::string SystemCmdResult(const std::string& command);

class TApplication : public TLogManager,
                     public TActionMan,
                     public TParamMan,
                     public TTaskMan,
                     public TSoundMachine {
public:
    enum ApplicationState {
        APP_INITIALIZING = 0,
        APP_LOADING = 1,
        APP_LOADING_GRAPHICS = 2,
        APP_LOADING_2 = 3,
        APP_STARTUP = 4,
        APP_STARTUP_GRAPHICS = 5,
        APP_RUNNING = 6,
        APP_SHUTTING_DOWN = 7,
        APP_TERMINATE = 8,
        APP_QUIT = 9
    };
    static constexpr int APP_STATE_COUNT = 10;

    // Ioctl id with which event listeners are offered an SDL event.
    static constexpr unsigned int IOCTL_SDL_EVENT = TAppModule::IOCTL_SDL_EVENT;
    // User-event code bits of an event that carries a swipe record in data1.
    static constexpr int SWIPE_EVENT_BITS = 0x1010000;

    TApplication();
    ~TApplication() override;
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // --- Hooks ---------------------------------------------------------------
    // The application's own initialisation, called by the entry point before Run.
    virtual int Init() = 0;
    // Tears the application down: modules, audio, image loading, log, sync.
    virtual void Destroy();
    // Once, on the logic thread, when APP_STARTUP is reached.
    virtual void Startup() {}
    // Once, on the draw thread, in APP_STARTUP_GRAPHICS; true lets it run.
    virtual bool SetupGraphics() { return true; }
    virtual std::string Version() { return ""; }
    virtual std::string Copyright() { return ""; }
    // The logic step, at most every LogicInterval() ms; non-zero ends the loop.
    virtual int RunOnce() = 0;
    // Draws one frame; non-zero ends the draw loop.
    virtual int DrawOnce() = 0;
    virtual void PrintUsage();
    // Dispatches one SDL event to the listeners; 0 when there was none.
    virtual int ProcessNextEvent();
    virtual void PostSDLUserEvent(int code, void* data1, void* data2);
    virtual void PostSDLKeyboardEvent(bool isPressed, int keyCode, SDL_Keymod modifiers);
    // Posts an Escape key press, which the application turns into its end.
    virtual void Quit();
    // After every change of the state, with the state's lock held.
    virtual void OnAppStateChanged(ApplicationState) {}
    // Asked once every module is ready to exit at a graceful end.
    virtual bool CanExit() { return true; }
    virtual void OnPowerFailure() {}
    virtual void OnPowerOK() {}

    // --- State ---------------------------------------------------------------
    ApplicationState status() const;
    // Moves the state forward to s; never backwards, APP_QUIT is final.
    void setStatus(ApplicationState s);
    void advanceStatus();
    // Returns once s (or a later state, or APP_TERMINATE) is reached.
    void waitForStatus(ApplicationState s);
    void terminate(ETerminateType type, bool bGracefully);
    bool shuttingDown() const;

    // --- Loops ---------------------------------------------------------------
    int Run();
    int MainLoop();
    void ExecuteActionsAndTasks(bool threadSafe);
    int Poll();
    void SetLogicInterval(uint32_t ms) { mLogicInterval = ms; }
    uint32_t LogicInterval() const { return mLogicInterval; }
    unsigned int CurrentFrequency() const { return static_cast<unsigned int>(mCurrentFreq.load()); }
    // Any thread: an idle logic loop takes its next turn now.
    void WakeLogic();

    // --- Deferred calls and event dispatch --------------------------------------
    void Defer(const std::function<void()>& fn, bool evenIfAlreadyInMain = false, bool waitForExecution = false);
    void DeferSync(const std::function<void()>& fn, bool evenIfAlreadyInMain = false);
    void DeferToDrawRender(const std::function<void(SDL_Renderer*)>& fn, bool evenIfAlreadyInDraw = false);
    void DeferToDraw(const std::function<void()>& fn, bool evenIfAlreadyInDraw = false);
    void ExecuteDeferredMethods();
    void ExecuteDeferredDrawMethods(SDL_Renderer* renderer);
    void AddEventListener(TAppModule* module, bool InsertFirst = false);
    void RemoveEventListener(TAppModule* module);

    // --- Module registry -------------------------------------------------------
    int AddModule(TAppModule* module, int priority);
    int DropModule(TAppModule* module);
    int DropModule(const std::string& name);
    // Any thread: the draw thread's GUI load adds modules while the logic
    // thread's log writer looks the console up.
    TAppModule* GetModuleByName(const std::string& name) const;
    int DestroyModules();
    // Removes what still refers to a module that is about to be deleted: its
    // action handlers, timed tasks, event-listener entry and the GUI pointer.
    void ForgetModule(TAppModule* module);

    // --- Locks and threads -------------------------------------------------------
    void lockMainMutex();
    void unlockMainMutex();
    void lockDrawMutex();
    void unlockDrawMutex();
    bool tryLockDrawMutex(unsigned int ms);
    bool IsInMainThread() const;
    bool IsInDrawThread() const;
    // Ends the draw thread and waits for it; not from the draw thread
    // itself, and safe to call again. The draw thread calls DrawOnce, which
    // must never run while a derived part is being destroyed: every concrete
    // application calls this first thing in its destructor.
    void StopDrawThread();

    // --- GUI ---------------------------------------------------------------------
    // Creates the GUI module under the draw mutex and registers it as "GUI1".
    template <class T>
    int SetGUI(void* InitData)
    {
        std::lock_guard<std::recursive_timed_mutex> drawLock(mDrawMutex);
        T* gui = new T();
        pAppGUI = gui;
        int result = gui->Init(this, "GUI1", InitData, -1);
        if (result != 0)
            terminate(DEFAULT, false);
        advanceStatus();
        return result;
    }
    // Has the draw thread load the GUI module and waits for the result.
    int LoadGUI(void* loadData);
    TAppGuiModule* GUI() const { return pAppGUI; }

    // --- Settings and names ------------------------------------------------------
    static TFlavour SetTerminalFlavour(const std::string& flavour);
    std::string ClientID() const { return mClientID; }
    void SetClientID(const std::string& clientID);
    void SetLogFile(const std::string& fileName) { mLogFile = fileName; }
    std::string LogFile() const { return mLogFile; }
    // The running program's path from /proc/self/exe; empty when unreadable.
    static std::string GetBinaryPath();

    // --- Signals -------------------------------------------------------------------
    // Power signals call the power hooks, terminating signals end the
    // application gracefully, crash signals log a backtrace and end it.
    bool SignalHandler(int sig);
    // The process signal handler: records the signal for the logic thread,
    // handles crash signals on the spot (raw backtrace to stderr and the
    // crash record, then reboot or the signal's default end).
    static void QuitSignalHandler(int sig);
    // A terminating signal has come (its handler ran, on any thread), or
    // the end is under way: what is still starting stops. Any thread.
    bool EndRequested() const;
    // The terminating signal the end follows (0: none came).
    int ExitSignal() const;
    // Beside the log file: where a crash leaves its raw backtrace; empty
    // before the log is opened.
    std::string CrashRecordPath() const;
    // Logs a crash record left by the last run with its addresses resolved,
    // removes it, and makes the crash handler write there. Run calls it.
    void PrepareCrashRecord();

protected:
    // The exit sequence of the draw thread; returns the thread's result.
    int RunExitSequence(int result);
    // The shell command that the current termination type asks for.
    std::string ExitCommand() const;
    // Runs Destroy unless a crash handler or another thread already did.
    void DestroyOnce();
    // Handles the signals recorded by the process signal handler.
    void ProcessPendingSignals();

    std::atomic<SDL_threadID> ThreadID_DrawThread;
    uint32_t mLogicInterval;
    bool mIsExecutingMainDeferredMethods;
    std::deque<std::pair<std::function<void()>, SDL_sem*>> mDeferredQueue;
    std::atomic<int> mCurrentFreq;
    SDL_threadID ThreadID_MainThread;
    bool mIsExecutingDeferredMethods;
    std::deque<std::function<void(SDL_Renderer*)>> mDeferToDrawQueue;

public:
    // Set once the GUI module's logic ran for the current frame; the GUI
    // module's draw clears it.
    std::atomic<bool> ComponentLogicCalled;

protected:
    uint32_t AppStartTicks;
    std::atomic<ETerminateType> TerminationType;

public:
    ThreadSafeProperty<bool> VSync;
    ThreadSafeProperty<unsigned int> TargetFPS;
    ThreadSafeProperty<unsigned int> TargetFrequency;

protected:
    bool mRebootOnExit;
    SDL_Event LastEvent;

public:
    // Set on the draw thread when the run starts, read by the logic thread
    // for every key.
    std::atomic<bool> mDisableFunctionKeys;

protected:
    TAppGuiModule* pAppGUI;
    std::string mLogFile;
    // Guarded by mModuleMutex; a module's Load, Unload and Close run
    // outside it (they look other modules up).
    std::list<std::pair<TAppModule*, int>> ModuleList;
    mutable std::mutex mModuleMutex;
    // The registry as it is now, in its order.
    std::list<std::pair<TAppModule*, int>> ModuleSnapshot() const;
    std::string mClientID;
    std::list<TAppModule*> EventListenerList;
    std::list<TAppModule*>::iterator EventListenerListIterator;
    SDL_mutex* mpMainMutex;
    SDL_mutex* mpDeferQueueMutex;
    SDL_Thread* mpDrawThread;
    std::recursive_timed_mutex mDrawMutex;
    SDL_mutex* mpDeferDrawQueueMutex;
    ThreadSafeProperty<ApplicationState> mAppStatus;
    SDL_sem* mStatusWaiter[APP_STATE_COUNT];

    // Delay before the background run of the exit command.
    uint32_t mExitCommandDelayMs;

    // Takes the signals (back) for the application. Libraries that install
    // handlers of their own when they start (the database client shuts every
    // connection down on SIGTERM) are started first, then this runs again.
    void InstallSignalHandlers();

    // The logic loop's sleeps: ms of real time; an idle sleep (untilWoken)
    // ends early at WakeLogic.
    virtual void Sleep(uint32_t ms, bool untilWoken);
    void OnWorkQueued() override { WakeLogic(); }

private:
    // GetModuleByName with mModuleMutex held by the caller.
    TAppModule* FindModule(const std::string& name) const;

    // Ms until the logic loop has work due (0: now): queued actions and
    // calls, the logic step's interval, the logic thread's timed tasks and
    // the GUI's logic for the next frame.
    uint32_t MsUntilLogicWork(uint32_t lastPoll);
    // How long a turn waits for the draw mutex (at least the turn).
    uint32_t DrawMutexWaitMs(uint32_t turnMs);

    std::mutex mWakeMutex;
    std::condition_variable mWake;
    bool mWakeRequested = false;

    static int DrawThreadMain(void* app);
    int DrawThread();
    void CloseModulesStep(bool& bShutDown);
    void HandleCrashSignal(int sig);
    void ReportPreviousCrash(const std::string& path);
    static void RaiseSemaphore(SDL_sem* sem);

    // The GUI module's side of the loops; nothing happens without one.
    int GuiLoad(void* loadData);
    void GuiMainLogic();
    bool GuiChangedSinceDrawn();
    void GuiRefreshSize();
    SDL_Renderer* GuiRenderer();

    std::atomic<bool> mDestroyStarted;
    // First terminating signal handled; the process ends with it as status.
    std::atomic<int> mExitSignal;
    // Set by RemoveEventListener when it moved the dispatch position.
    bool mListenerIteratorMoved;
};

extern TApplication* pApp;
extern TFlavour TerminalFlavour;
extern void* GUI_LoadData;
extern int GUI_LoadResult;

} // namespace tavik_sdl2
