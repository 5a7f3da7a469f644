#include "TTaskMan.h"

#include "TFrameChange.h"
#include "TLogManager.h"

namespace tavik_sdl2 {

TTaskMan::TTaskMan() = default;

TTaskMan::~TTaskMan()
{
    for (int type = 0; type < TASK_LIST_COUNT; ++type) {
        ScopedLock lock(TasksToAdd[type]);
        for (auto* list : {&(&TasksToAdd[type]), &TaskList[type]}) {
            for (TTimedTaskHandler* task : *list) {
                task->bRegistered.store(false);
                // Such a task's owner keeps and frees it.
                if (task->GetType() != TTimedTaskHandler::EXECUTE_COUNT_NO_FREE)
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
    ScopedLock lock(TasksToAdd[type]);
    (&TasksToAdd[type]).insert(task);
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
        if (type == TASK_DRAW && task->GetExecutionCounter() != runs)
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
