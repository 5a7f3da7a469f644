#pragma once
// The one frame of every serial device driver. A driver record derives from
// TDriverFrame; the frame owns the driver's thread, which runs one state
// function per turn, the owner's command queue, the status lock that the
// getters take, the events to the owner (SDL user events) and the device
// status files. States are plain functions of the record, so a command is
// simply the state to run next, queued by the owner and taken by the driver
// thread; the owner never touches the state machine itself.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct SDL_Thread;

namespace drv {

// A state: takes the driver record, gives 0 for a normal turn and -1 when
// the record is missing or a step failed (the thread ignores it).
typedef int (*TpSAFunction)(void* record);

// Base of every state's private record; null marks a state's first turn.
struct TStateData {
    virtual ~TStateData() = default;
};

struct TFrameConfig {
    std::string ThreadName;         // "id003drv", "sspcontrol", ...
    std::string DeviceName = "bill";// status files "<device>.<key>"
    // A board that stands for several devices: the port search writes the
    // port and status files of each (empty: DeviceName alone).
    std::vector<std::string> PortFileDevices;
    std::string StateTextPrefix;    // non-empty: state texts printed with it on change
    uint32_t TurnSleepMs = 10;      // pause after every turn
    bool ExceptionEndsThread = false;
};

// Pushes one SDL user event (type SDL_USEREVENT); 0 when queued.
int PostSDLEvent(int code, void* data1, void* data2);

// A device's text made fit for a one-line status file: printable ASCII
// only, at most maxLength characters.
std::string SanitiseDeviceText(const std::string& text, size_t maxLength = 120);

// "AUTO" or "auto": search the candidate ports.
bool IsAutoPortName(const std::string& name);
// The ports "AUTO" tries, in order. Tests install their own list; an empty
// list restores the cabinet's ports.
std::vector<std::string> AutoPortCandidates();
// The same for a device with a port list of its own (the tests' list, when
// installed, replaces it too).
std::vector<std::string> AutoPortCandidates(const std::vector<std::string>& cabinetPorts);
void SetAutoPortCandidates(std::vector<std::string> ports);
// True when some process of this machine holds the path open (read from
// /proc, no external command); also true when that cannot be told.
bool PortInUse(const std::string& path);

class TDriverFrame {
public:
    explicit TDriverFrame(TFrameConfig config);
    virtual ~TDriverFrame();
    TDriverFrame(const TDriverFrame&) = delete;
    TDriverFrame& operator=(const TDriverFrame&) = delete;

    // ---- owner's thread
    // Starts a new driver record's thread in `first`; the record, or null
    // (the record deleted) when no thread can be started.
    template <class T>
    static T* Launch(T* record, TpSAFunction first)
    {
        if (record && !record->StartThread(first, record)) {
            delete record;
            return nullptr;
        }
        return record;
    }
    // Stops the thread before the record's members go, then deletes it.
    template <class T>
    static void Destroy(T* record)
    {
        if (!record)
            return;
        record->StopThread();
        delete record;
    }
    // Starts the driver thread with `first` as the current state; every
    // state is called with `record` (the derived driver record).
    bool StartThread(TpSAFunction first, void* record);
    // Ends the thread after its current turn (pauses are cut short) and
    // waits for it. Queued commands are dropped.
    void StopThread();
    // Queues a command state and wakes the driver thread for it.
    int QueueCommand(TpSAFunction command);
    // CommunicationEstablished under the status lock.
    bool IsCommunicationOK() const;
    // Work for the driver thread (a command of the driver's own queue): a
    // resting pause ends at once. Any thread.
    void Wake();

    // ---- driver thread
    TpSAFunction NextState() const { return mNextState; }
    TpSAFunction PreviousState() const { return mPreviousState; }
    // PreviousState takes NextState, NextState the new function (null ignored).
    void SetNextState(TpSAFunction next);
    // Back to the previous state: -1 when it already is the current one.
    int SetPreviousState();
    // The current state's private record, made on its first turn (first set).
    template <class T>
    T* StateRecord(bool* first = nullptr)
    {
        bool made = false;
        if (!mStateData) {
            mStateData.reset(new T());
            made = true;
        }
        if (first)
            *first = made;
        return static_cast<T*>(mStateData.get());
    }
    bool HasStateRecord() const { return mStateData != nullptr; }
    // Frees the state's record and makes `next` the current state.
    void HandOver(TpSAFunction next);
    // Takes the front command off the queue.
    bool TakeCommand(TpSAFunction& command);
    // A command waits (not taken).
    bool CommandWaiting() const;
    size_t CommandsWaiting() const;
    // The next turn follows without the turn pause.
    void SkipWait() { mSkipWait = true; }
    void SetStateMessage(const std::string& text) { mStateMessage = text; }
    const std::string& StateMessage() const { return mStateMessage; }
    // A short real pause (link timing), cut short when the thread is stopped.
    void Pause(uint32_t ms);
    // A device with nothing to report: the pause after this turn lasts ms
    // instead of the turn pause, cut short by Wake and by the stop.
    void RestAfterTurn(uint32_t ms) { mRestMs = ms; }
    // A device polled at its own rate: the pause after this turn lasts ms of
    // real time (the poll interval, link timing) instead of the turn pause;
    // work for the thread (Wake, a queued command) and the stop end it at once.
    void PollAgainAfter(uint32_t ms) { mPollMs = ms; }
    // A long wait measured on the station clock (GetTicks), so that tests
    // move it by hand; cut short when the thread is stopped.
    void WaitOnClock(uint32_t ms);
    bool QuitRequested() const;
    // Ends the thread after this turn (the record lives on until Destroy).
    void RequestQuit();
    // Station clock.
    static uint32_t Now();
    // More than ms have passed since the tick count `since`.
    static bool Elapsed(uint32_t since, uint32_t ms);

    // ---- shared by both threads
    std::mutex& StatusMutex() const { return mStatusMutex; }
    // Sets CommunicationEstablished under the status lock; gives the old value.
    bool SetCommunication(bool established);
    // Posts an event with the owner's code; code 0 posts nothing (an event
    // the owner did not ask for). An event SDL refuses (a full queue) is
    // kept and pushed again, in order, until it goes: none is dropped.
    void Post(int code, intptr_t data1 = 0, intptr_t data2 = 0) const;
    void PostPointer(int code, const void* data1, intptr_t data2 = 0) const;
    // Pushes the kept events (each turn of the thread, and from its waits);
    // true when none is left.
    bool FlushEvents() const;
    // "<device>.<key>" in the games folder's "/VER/"; the value is sanitised.
    void WriteStatusFile(const std::string& key, const std::string& value) const;
    // The same for another device name the driver stands for.
    void WriteStatusFileOf(const std::string& device, const std::string& key, const std::string& value) const;
    // A log line of the device category (0xD00 + level) with game id 0.
    void Log(uint32_t type, const char* format, ...) const __attribute__((format(printf, 3, 4)));
    const TFrameConfig& Config() const { return mConfig; }

    // Port configuration shared by the drivers. A fixed name is opened (and,
    // with presenceTries, checked up to that many times); "AUTO" tries every
    // free candidate once and keeps the first whose device answers. Writes
    // the port status files. `open` opens a path (true when open), `present`
    // checks the open port, `close` closes it.
    struct TPortAccess {
        std::function<bool(const std::string&)> open;
        std::function<bool()> present;
        std::function<void()> close;
        int fixedPresenceTries = 0;  // 0: a fixed port is not checked
        std::vector<std::string> cabinetPorts;  // "AUTO" list; empty: the frame's ten ports
    };
    bool ConfigurePort(const std::string& name, const TPortAccess& access);

protected:
    // Initial value of CommunicationEstablished, before the thread starts.
    void InitCommunication(bool established) { mCommunicationEstablished = established; }

private:
    static int ThreadMain(void* self);
    void Loop();
    // The pause after a turn, until woken or stopped: ms on the station
    // clock, or of real time.
    void WaitForWork(uint32_t ms, bool stationClock);

    TFrameConfig mConfig;
    std::string mStatusFolder;

    void* mRecord = nullptr;
    TpSAFunction mNextState = nullptr;
    TpSAFunction mPreviousState = nullptr;
    std::unique_ptr<TStateData> mStateData;
    bool mSkipWait = false;
    uint32_t mRestMs = 0;
    uint32_t mPollMs = 0;
    std::string mStateMessage = "Driver init...";
    std::string mStateMessageOld;

    mutable std::mutex mQueueMutex;
    std::deque<TpSAFunction> mCommandQueue;

    mutable std::mutex mStatusMutex;
    bool mCommunicationEstablished = true;

    struct TKeptEvent {
        int code;
        void* data1;
        void* data2;
    };
    void Push(int code, void* data1, void* data2) const;
    mutable std::mutex mKeptMutex;
    mutable std::deque<TKeptEvent> mKept;

    mutable std::mutex mQuitMutex;
    std::condition_variable mQuitSignal;
    bool mQuit = false;
    bool mWoken = false;
    SDL_Thread* mThread = nullptr;
};

// The records of the states that keep when they began, or when the device
// last answered; both times start with the state's first turn.
struct TStateStart : TStateData {
    uint32_t StateStart = TDriverFrame::Now();
};
struct TWatchDog : TStateData {
    uint32_t WatchDog = TDriverFrame::Now();
};

} // namespace drv
