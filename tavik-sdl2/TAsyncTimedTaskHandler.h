#pragma once
// A task with a thread of its own, "async_<name>", that runs the function at
// once and then every interval. Never handed to the task manager.
#include <cstdint>
#include <string>

#include "TTaskAdapters.h"

struct SDL_semaphore;
struct SDL_Thread;

namespace tavik_sdl2 {

class TAsyncTimedTaskHandler : public TtthLambda {
public:
    // autoFree: the thread detaches and deletes the task when it stops.
    // Otherwise the owner calls free() and then deletes the task.
    TAsyncTimedTaskHandler(const TLambda& lambda, uint32_t interval, TTaskType type, const std::string& name,
                           bool autoStart, bool autoFree);
    ~TAsyncTimedTaskHandler() override;

    void start();
    // Stops the thread and waits for it; only for a task that is not auto-free.
    void free();
    uint32_t completedCount() const;

    void execute(void* userData) override;

private:
    static int execThread(void* task);

    SDL_semaphore* mDeleteSemaphore;
    SDL_semaphore* mCompletedSemaphore;
    SDL_Thread* pWorkerThread;
};

} // namespace tavik_sdl2
