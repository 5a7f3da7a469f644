#pragma once
// Timed tasks: periodic, counted and one-shot work, each run on the thread of
// its list when its interval has passed.
//
// Loop entry points (called by the application's loops):
//   ProcessTasks(TASK_NORMAL)       logic thread, inside the draw lock
//   ProcessTasks(TASK_THREAD_SAFE)  logic thread, outside the draw lock
//   ProcessTasks(TASK_DRAW)         draw thread, once per frame
#include <mutex>
#include <set>
#include <unordered_set>

#include "TAsyncTimedTaskHandler.h"
#include "TTaskAdapters.h"
#include "TTimedTaskHandler.h"
#include "ThreadSafeProperty.h"

namespace tavik_sdl2 {

class TTaskMan {
public:
    TTaskMan();
    virtual ~TTaskMan();
    TTaskMan(const TTaskMan&) = delete;
    TTaskMan& operator=(const TTaskMan&) = delete;

    // Any thread. The task belongs to the manager from now on. Null for a
    // null task, TASK_ANY or a task already registered.
    TTimedTaskHandler* AddTimedTask(TTimedTaskHandler* task, TimedTaskType type);
    // Any thread: marks the task; its list's next pass drops (and deletes) it.
    void RemoveTimedTask(TTimedTaskHandler* task, bool DeleteInstance);
    // Reads the active lists without a lock: only on the thread that runs
    // their passes, or while no pass runs.
    TTimedTaskHandler* GetTimedTask(const void* relatedObject);
    // Any thread: marks every registered task of the object (pending or
    // active) for removal, so nothing runs on an object that is gone. Tasks
    // whose owner frees them are only dropped. Returns how many were marked.
    int RemoveTimedTasksOf(const void* relatedObject);
    // Answers from the manager's own records, so it never touches a task
    // that the manager has already deleted.
    bool IsTimedTaskValid(const TTimedTaskHandler* task, TimedTaskType type);

    void ProcessTasks(TimedTaskType type);
    // Ms until a task of the list is due (0: at the next pass), at most
    // limit. With lateMs a task may run up to that much after it falls due
    // (one asked to run at once or newly added still runs at once), so that
    // tasks share the wake-up of other work. Only on the thread that runs
    // the list's passes.
    uint32_t MsUntilTaskDue(TimedTaskType type, uint32_t limit, uint32_t lateMs = 0);

    // Logic thread, after a step that took input, a device event or an
    // action: the tasks woken by news run soon. True when one was brought
    // forward.
    bool BringNewsTasksForward();

protected:
    // Any thread, once a task is added: wakes an idle logic loop.
    virtual void OnWorkQueued() {}

private:
    void ProcessList(int type);
    void Forget(TTimedTaskHandler* task);

    std::set<TTimedTaskHandler*> TaskList[TASK_LIST_COUNT];
    ThreadSafeProperty<std::set<TTimedTaskHandler*>> TasksToAdd[TASK_LIST_COUNT];

    // Every task registered (pending or active), by address.
    std::unordered_set<const TTimedTaskHandler*> mRegistered;
    std::mutex mRegisteredMutex;
};

} // namespace tavik_sdl2
