#include "TTimedTaskHandler.h"

#include "MyUtilsTime.h"
#include "TLogManager.h"
#include "Ticks.h"

namespace tavik_sdl2 {

TTimedTaskHandler::TTimedTaskHandler(uint32_t interval, TTaskType type, void* userData, const std::string& name)
    : ExecutionCounter(0),
      mTaskName(name),
      LastExecuted(GetTicks()),
      RanAt(LastExecuted.load()),
      Interval(interval),
      ExecutionsLimit(1),
      bRegistered(false),
      TaskType(type),
      TaskStatus(ETimedTaskStatus::Enabled),
      UserData(userData),
      RealTime(false)
{
}

TTimedTaskHandler::~TTimedTaskHandler() = default;

const void* TTimedTaskHandler::GetRelatedObject() const
{
    return UserData;
}

void TTimedTaskHandler::SetExecutionsLimit(uint64_t limit)
{
    ExecutionsLimit.store(limit);
    ExecutionCounter.store(0);
}

bool TTimedTaskHandler::SwitchIfActive(ETimedTaskStatus status)
{
    ETimedTaskStatus current = TaskStatus.load();
    while (current == ETimedTaskStatus::Disabled || current == ETimedTaskStatus::Enabled) {
        if (TaskStatus.compare_exchange_weak(current, status))
            return true;
    }
    return false;
}

void TTimedTaskHandler::Disable()
{
    ScopedLock marker(*this);
    ETimedTaskStatus expected = ETimedTaskStatus::Enabled;
    TaskStatus.compare_exchange_strong(expected, ETimedTaskStatus::Disabled);
}

void TTimedTaskHandler::Enable()
{
    ScopedLock marker(*this);
    if (SwitchIfActive(ETimedTaskStatus::Enabled))
        LastExecuted.store(GetTicks());
}

void TTimedTaskHandler::EnableAndExecuteImmediate()
{
    ScopedLock marker(*this);
    if (SwitchIfActive(ETimedTaskStatus::Enabled))
        LastExecuted.store(0);
}

bool TTimedTaskHandler::BringForward()
{
    const uint32_t gap = NewsGapMs.load();
    const uint32_t interval = Interval.load();
    if (gap == 0 || gap >= interval || TaskStatus.load() != ETimedTaskStatus::Enabled)
        return false;
    // From its last run, not from the stamp: news that comes again before
    // the run brings it no nearer.
    uint32_t target = RanAt.load() - (interval - gap);
    if (target == 0)
        target = 1;
    uint32_t stamp = LastExecuted.load();
    // Already due sooner (a stamp between target and the last run is later).
    if (stamp == 0 || static_cast<int32_t>(stamp - target) <= 0)
        return false;
    return LastExecuted.compare_exchange_strong(stamp, target);
}

void TTimedTaskHandler::Reset()
{
    ScopedLock marker(*this);
    ExecutionCounter.store(0);
}

void TTimedTaskHandler::Invalidate(bool andDelete)
{
    ScopedLock marker(*this);
    TaskStatus.store(andDelete ? ETimedTaskStatus::ToRemoveAndDelete : ETimedTaskStatus::ToRemove);
}

void TTimedTaskHandler::ExecuteConditional()
{
    if (TaskStatus.load() != ETimedTaskStatus::Enabled)
        return;
    if (TaskType != ENDLESS && ExecutionCounter.load() >= ExecutionsLimit.load())
        return;

    const bool realTime = RealTime.load();
    const uint32_t interval = Interval.load();
    uint32_t seen = LastExecuted.load();
    uint32_t last = seen;
    bool due = MyUtils::IsTime(last, interval, !realTime);
    // Another thread may have restarted the interval meanwhile; its stamp wins.
    if (last != seen)
        LastExecuted.compare_exchange_strong(seen, last);
    if (!due)
        return;
    RanAt.store(LastExecuted.load());

    if (realTime) {
        // Keeps the planned cadence: after a stall the task runs once per
        // pass until it has caught up.
        uint32_t stamp = LastExecuted.load();
        LastExecuted.store(stamp == 0 ? GetTicks() : stamp + interval);
    }

    try {
        execute(UserData);
    } catch (...) {
        logman::WriteLog(0, 0, "ExecuteConditional unhandled exception...%s", mTaskName.c_str());
    }

    uint64_t count = ExecutionCounter.fetch_add(1) + 1;
    if ((TaskType == EXECUTE_ONCE || TaskType == EXECUTE_COUNT) && count >= ExecutionsLimit.load())
        SwitchIfActive(ETimedTaskStatus::ToRemoveAndDelete);
}

} // namespace tavik_sdl2
