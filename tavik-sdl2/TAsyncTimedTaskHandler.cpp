/*
 * Runs a function again and again on a separate thread, until the task type ends it or free() asks
 * for the stop. The delete semaphore marks a task that its owner ends, and waiting on it with the
 * interval as timeout is both the pause and the check for a stop. Without that semaphore the
 * thread deletes the task itself. The completed semaphore only counts finished runs.
 */
#include "TAsyncTimedTaskHandler.h"

#include <SDL2/SDL_mutex.h>
#include <SDL2/SDL_thread.h>
#include <SDL2/SDL_timer.h>

#include "TLogManager.h"

namespace tavik_sdl2 {

TAsyncTimedTaskHandler::TAsyncTimedTaskHandler(const TLambda& lambda, uint32_t interval, TTaskType type,
                                               const std::string& name, bool autoStart, bool autoFree)
    : TtthLambda(lambda, interval, type, name),
      mDeleteSemaphore(autoFree ? nullptr : SDL_CreateSemaphore(0)),
      mCompletedSemaphore(SDL_CreateSemaphore(0)),
      pWorkerThread(nullptr)
{
    if (autoStart)
        start();
}

TAsyncTimedTaskHandler::~TAsyncTimedTaskHandler()
{
    // An owner that forgot free() must not leave the thread on a freed task.
    if (mDeleteSemaphore && pWorkerThread)
        free();
    if (mDeleteSemaphore)
        SDL_DestroySemaphore(mDeleteSemaphore);
    if (mCompletedSemaphore)
        SDL_DestroySemaphore(mCompletedSemaphore);
}

void TAsyncTimedTaskHandler::start()
{
    const std::string threadName = "async_" + mTaskName;
    // An auto-free task may already be gone once its thread exists: nothing
    // of it is touched after the thread is created.
    const bool autoFree = mDeleteSemaphore == nullptr;
    SDL_Thread* thread = SDL_CreateThread(&TAsyncTimedTaskHandler::execThread, threadName.c_str(), this);
    if (!thread)
        return;
    if (autoFree)
        SDL_DetachThread(thread);
    else
        pWorkerThread = thread;
}

void TAsyncTimedTaskHandler::free()
{
    if (!mDeleteSemaphore)
        return;
    // The post cuts short a pause between two runs; a run in progress is finished before the wait
    // below returns.
    SDL_SemPost(mDeleteSemaphore);
    if (pWorkerThread) {
        SDL_WaitThread(pWorkerThread, nullptr);
        pWorkerThread = nullptr;
    }
}

uint32_t TAsyncTimedTaskHandler::completedCount() const
{
    return mCompletedSemaphore ? SDL_SemValue(mCompletedSemaphore) : 0;
}

void TAsyncTimedTaskHandler::execute(void*)
{
    mLambda();
    // Reached only when the function returns: a run that throws is missing from completedCount(),
    // yet the thread still counts it towards the limit.
    SDL_SemPost(mCompletedSemaphore);
}

int TAsyncTimedTaskHandler::execThread(void* data)
{
    auto* task = static_cast<TAsyncTimedTaskHandler*>(data);
    uint64_t executions = 0;
    for (;;) {
        try {
            task->execute(task->UserData);
        } catch (...) {
            // An exception leaving the thread would end the process.
            logman::WriteLog(0, 0, "ExecuteConditional unhandled exception...%s", task->mTaskName.c_str());
        }
        ++executions;

        const int type = task->TaskType;
        if (type == EXECUTE_ONCE)
            break;
        // Checked after the run: a limit of 3 gives three runs with two pauses, and a limit of 0
        // still gives one run.
        if ((type == EXECUTE_COUNT || type == EXECUTE_COUNT_NO_FREE) && executions >= task->ExecutionsLimit.load())
            break;

        if (task->mDeleteSemaphore) {
            if (SDL_SemWaitTimeout(task->mDeleteSemaphore, task->Interval.load()) == 0)
                break; // free() asked to stop
        } else {
            SDL_Delay(task->Interval.load());
        }
    }
    if (!task->mDeleteSemaphore)
        delete task;
    return 0;
}

} // namespace tavik_sdl2
