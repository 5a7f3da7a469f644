#pragma once
// A piece of work run by the task manager when its interval has passed,
// once, a given number of times or for ever, on the thread of its list.
#include <atomic>
#include <cstdint>
#include <string>

#include "ThreadSafeProperty.h"

namespace tavik_sdl2 {

// Also the index of a task list (0..2).
enum TimedTaskType {
    TASK_NORMAL = 0,      // logic thread, inside the draw lock
    TASK_DRAW = 1,        // draw thread, once per frame
    TASK_THREAD_SAFE = 2, // logic thread, outside the draw lock
    TASK_ANY = 3          // all three lists (processing only)
};

constexpr int TASK_LIST_COUNT = 3;

enum class ETimedTaskStatus {
    Disabled = 0,
    Enabled = 1,
    ToRemove = 2,          // leaves its list at the next pass
    ToRemoveAndDelete = 3  // leaves its list and is deleted at the next pass
};

// The lock marker inherited from ILockable only records which thread holds
// the task; the fields are atomics so that any thread may change them.
class TTimedTaskHandler : public ILockable {
public:
    enum TTaskType {
        EXECUTE_ONCE = 0,         // runs up to the limit (1), then deleted
        EXECUTE_COUNT = 1,        // runs up to the limit, then deleted
        ENDLESS = 2,              // runs every interval; no limit
        EXECUTE_COUNT_NO_FREE = 3 // runs up to the limit, then stays idle
    };

    TTimedTaskHandler(uint32_t interval, TTaskType type, void* userData, const std::string& name);
    ~TTimedTaskHandler() override;

    virtual void execute(void* userData) = 0;
    virtual const void* GetRelatedObject() const;

    void SetExecutionsLimit(uint64_t limit);
    uint64_t GetExecutionLimit() const { return ExecutionsLimit.load(); }
    uint64_t GetExecutionCounter() const { return ExecutionCounter.load(); }

    bool IsEnabled() const { return TaskStatus.load() == ETimedTaskStatus::Enabled; }
    ETimedTaskStatus GetStatus() const { return TaskStatus.load(); }
    void Disable();
    // Restarts the interval from now; a task marked for removal stays marked.
    void Enable();
    // Due at the next pass of its list.
    void EnableAndExecuteImmediate();
    void Reset();
    void Invalidate(bool andDelete);

    // Runs the task when it is enabled, below its limit and due.
    void ExecuteConditional();

    TTaskType GetType() const { return static_cast<TTaskType>(TaskType); }
    uint32_t GetInterval() const { return Interval.load(); }
    void SetInterval(uint32_t interval) { Interval.store(interval); }
    const std::string& GetName() const { return mTaskName; }
    void SetRealTime(bool realTime) { RealTime.store(realTime); }
    bool IsRegistered() const { return bRegistered.load(); }
    // A draw task that marks the frame itself when it changes something;
    // otherwise every run of a draw task marks it.
    void SetMarksItsChanges(bool marks) { MarksItsChanges.store(marks); }
    bool GetMarksItsChanges() const { return MarksItsChanges.load(); }
    // A task that looks at what input, device events and actions change: it
    // may wait long between its runs, and runs soon after such news (at
    // most once every news gap).
    void SetWokenByNews(uint32_t gapMs) { NewsGapMs.store(gapMs); }
    // Due once the news gap has passed since its last run, if that is
    // sooner than its interval; false when it was not brought forward.
    bool BringForward();

protected:
    std::atomic<uint64_t> ExecutionCounter;
    const std::string mTaskName;
    std::atomic<uint32_t> LastExecuted;
    // The stamp its last run took (its start until then).
    std::atomic<uint32_t> RanAt;
    std::atomic<uint32_t> Interval;
    std::atomic<uint64_t> ExecutionsLimit;
    std::atomic<bool> bRegistered;
    const int TaskType;
    std::atomic<ETimedTaskStatus> TaskStatus;
    void* UserData;
    std::atomic<bool> RealTime;
    std::atomic<bool> MarksItsChanges{false};
    std::atomic<uint32_t> NewsGapMs{0};

private:
    friend class TTaskMan;
    // Moves a Disabled or Enabled task to the given status; false otherwise.
    bool SwitchIfActive(ETimedTaskStatus status);
};

} // namespace tavik_sdl2
