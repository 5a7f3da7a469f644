#include "TTaskMan.h"

#include "TFrameChange.h"
#include "TLogManager.h"
#include "Ticks.h"

#include <algorithm>

namespace tavik_sdl2 {

TTaskMan::TTaskMan() = default;

TTaskMan::~TTaskMan()
{
    for (int type = 0; type < TASK_LIST_COUNT; ++type) {
        ScopedLock lock(TasksToAdd[type]);
        for (auto* list : {&(&TasksToAdd[type]), &TaskList[type]}) {
            for (TTimedTaskHandler* task : *list) {
                task->bRegistered.store(false);
                // Such a task's owner keeps and frees it, unless the owner
                // has already handed it back for deletion.
                if (task->GetType() != TTimedTaskHandler::EXECUTE_COUNT_NO_FREE
                    || task->GetStatus() == ETimedTaskStatus::ToRemoveAndDelete)
                    delete task;
            }
            list->clear();
        }
    }
}

TTimedTaskHandler* TTaskMan::AddTimedTask(TTimedTaskHandler* task, TimedTaskType type)
{
    if (!task || type < TASK_NORMAL || type >= TASK_ANY)
        return nullptr;
    {
        std::lock_guard<std::mutex> lock(mRegisteredMutex);
        bool expected = false;
        if (!task->bRegistered.compare_exchange_strong(expected, true))
            return nullptr;
        mRegistered.insert(task);
    }
    {
        ScopedLock lock(TasksToAdd[type]);
        (&TasksToAdd[type]).insert(task);
    }
    OnWorkQueued();
    if (type == TASK_DRAW)
        WakeDrawTurn();
    return task;
}

void TTaskMan::RemoveTimedTask(TTimedTaskHandler* task, bool DeleteInstance)
{
    if (!task)
        return;
    ScopedLock marker(*task);
    if (task->bRegistered.load()) {
        task->Invalidate(DeleteInstance);
    } else if (DeleteInstance) {
        marker.Release();
        delete task;
    }
}

TTimedTaskHandler* TTaskMan::GetTimedTask(const void* relatedObject)
{
    for (int type = 0; type < TASK_LIST_COUNT; ++type) {
        for (TTimedTaskHandler* task : TaskList[type])
            if (task->GetRelatedObject() == relatedObject)
                return task;
        ScopedLock lock(TasksToAdd[type]);
        for (TTimedTaskHandler* task : &TasksToAdd[type])
            if (task->GetRelatedObject() == relatedObject)
                return task;
    }
    return nullptr;
}

int TTaskMan::RemoveTimedTasksOf(const void* relatedObject)
{
    std::lock_guard<std::mutex> lock(mRegisteredMutex);
    int marked = 0;
    for (const TTimedTaskHandler* registered : mRegistered) {
        if (registered->GetRelatedObject() != relatedObject)
            continue;
        // The manager owns its registered tasks.
        TTimedTaskHandler* task = const_cast<TTimedTaskHandler*>(registered);
        task->Invalidate(task->GetType() != TTimedTaskHandler::EXECUTE_COUNT_NO_FREE);
        ++marked;
    }
    return marked;
}

bool TTaskMan::IsTimedTaskValid(const TTimedTaskHandler* task, TimedTaskType)
{
    if (!task)
        return false;
    std::lock_guard<std::mutex> lock(mRegisteredMutex);
    return mRegistered.count(task) != 0;
}

void TTaskMan::Forget(TTimedTaskHandler* task)
{
    std::lock_guard<std::mutex> lock(mRegisteredMutex);
    task->bRegistered.store(false);
    mRegistered.erase(task);
}

bool TTaskMan::BringNewsTasksForward()
{
    bool brought = false;
    {
        // Under the lock a registered task is not deleted.
        std::lock_guard<std::mutex> lock(mRegisteredMutex);
        for (const TTimedTaskHandler* registered : mRegistered)
            brought = const_cast<TTimedTaskHandler*>(registered)->BringForward() || brought;
    }
    if (brought) {
        OnWorkQueued();
        WakeDrawTurn();
    }
    return brought;
}

uint32_t TTaskMan::MsUntilTaskDue(TimedTaskType type, uint32_t limit, uint32_t lateMs)
{
    if (type < TASK_NORMAL || type >= TASK_ANY)
        return limit;
    {
        ScopedLock lock(TasksToAdd[type]);
        if (!(&TasksToAdd[type]).empty())
            return 0;
    }
    const uint32_t now = GetTicks();
    uint32_t soonest = limit;
    for (const TTimedTaskHandler* task : TaskList[type]) {
        if (task->GetStatus() != ETimedTaskStatus::Enabled)
            continue;
        if (task->GetType() != TTimedTaskHandler::ENDLESS && task->GetExecutionCounter() >= task->GetExecutionLimit())
            continue;
        const uint32_t last = task->LastExecuted.load();
        const uint32_t interval = task->GetInterval();
        const uint32_t elapsed = now - last;
        if (last == 0)
            return 0;
        // Due once more than its interval has passed (MyUtils::IsTime).
        const uint64_t latest = static_cast<uint64_t>(interval) + 1 + lateMs;
        if (elapsed >= latest)
            return 0;
        soonest = static_cast<uint32_t>(std::min<uint64_t>(soonest, latest - elapsed));
    }
    return soonest;
}

void TTaskMan::ProcessTasks(TimedTaskType type)
{
    if (type == TASK_ANY) {
        for (int list = 0; list < TASK_LIST_COUNT; ++list)
            ProcessList(list);
    } else if (type >= TASK_NORMAL && type < TASK_ANY) {
        ProcessList(type);
    }
}

void TTaskMan::ProcessList(int type)
{
    std::set<TTimedTaskHandler*>& active = TaskList[type];
    {
        // Moves the nodes over: no allocation in the pass.
        ScopedLock lock(TasksToAdd[type]);
        active.merge(&TasksToAdd[type]);
        (&TasksToAdd[type]).clear();
    }

    for (auto it = active.begin(); it != active.end();) {
        TTimedTaskHandler* task = *it;
        ScopedLock marker(*task);
        const uint64_t runs = task->GetExecutionCounter();
        try {
            task->ExecuteConditional();
        } catch (...) {
            logman::WriteLog(0, 0, "Taskman:ProcessTask %s unhandled excetion", task->GetName().c_str());
        }
        // A draw task that ran changes what the next frame shows.
        if (type == TASK_DRAW && task->GetExecutionCounter() != runs && !task->GetMarksItsChanges())
            MarkFrameChanged();

        ETimedTaskStatus status = task->GetStatus();
        if (status == ETimedTaskStatus::Disabled || status == ETimedTaskStatus::Enabled) {
            ++it;
            continue;
        }
        it = active.erase(it);
        Forget(task);
        if (status == ETimedTaskStatus::ToRemoveAndDelete) {
            marker.Release();
            delete task;
        }
    }
}

} // namespace tavik_sdl2
