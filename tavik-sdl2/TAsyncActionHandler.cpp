/*
 * Hands each execution to a thread that nobody joins. execute() packs the wrapped handler, the
 * action data and the name into a heap block; execAH() runs the handler from that block and frees
 * it, so the caller gets no result back.
 */
#include "TAsyncActionHandler.h"

#include <SDL2/SDL_thread.h>

#include "TLogManager.h"

namespace tavik_sdl2 {

TAsyncActionHandler::TAsyncActionHandler(TActionHandler* handler)
    : TActionHandler(handler ? handler->UserData : nullptr,
                     handler ? handler->HType : ahtExecuteEndless),
      pHandler(handler)
{
    Enabled.store(handler ? handler->IsEnabled() : true);
}

const void* TAsyncActionHandler::GetRelatedObject() const
{
    return pHandler ? pHandler->GetRelatedObject() : UserData;
}

void TAsyncActionHandler::execute(std::string name, void* actionData)
{
    if (!pHandler)
        return;
    // The block holds its own reference to the handler and a copy of the name, but the action data
    // is a bare pointer: what it points to must live until the handler has run.
    auto* data = new AsyncAHData{pHandler, actionData, name};
    SDL_Thread* thread = SDL_CreateThread(&TAsyncActionHandler::execAH, "asyncAction", data);
    if (!thread) {
        delete data; // this execution is dropped
        return;
    }
    SDL_DetachThread(thread);
}

int TAsyncActionHandler::execAH(void* rawData)
{
    auto* data = static_cast<AsyncAHData*>(rawData);
    try {
        data->Handler->execute(data->Name, const_cast<void*>(data->hActionData));
    } catch (...) {
        // An exception leaving a detached thread would end the process.
        logman::WriteLog(4, 0, "ActionMan: handler Execute() threw exception [triggered by action %s and type %d]",
                         data->Name.c_str(), static_cast<int>(ACTION_ASYNC));
    }
    delete data;
    return 0;
}

} // namespace tavik_sdl2
