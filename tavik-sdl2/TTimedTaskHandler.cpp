#include "TTimedTaskHandler.h"

#include "MyUtilsTime.h"
#include "TLogManager.h"
#include "Ticks.h"

namespace tavik_sdl2 {

TTimedTaskHandler::TTimedTaskHandler(uint32_t interval, TTaskType type, void* userData, const std::string& name)
    : ExecutionCounter(0),
      mTaskName(name),
      LastExecuted(GetTicks()),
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
