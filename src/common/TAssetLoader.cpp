/*
 * Guards assets against repeated loading and sets up the loader with one worker record and mutex
 * per hardware thread, or a single one when the thread count is unknown.
 */
#include "TAssetLoader.h"

#include <thread>

TAssetLoader AssetLoader;

void Asset::Load()
{
    if (State != LoadState_WAITING && State != LoadState_ERROR)
        return;
    // Set before the load runs, so a nested call to Load returns at once; _LoadInternal must set
    // the final state, as nothing here does.
    State = LoadState_LOADING;
    _LoadInternal();
}

namespace {

uint32_t HardwareThreads()
{
    unsigned int count = std::thread::hardware_concurrency();
    return count > 0 ? count : 1;
}

} // namespace

TAssetLoader::TAssetLoader()
    : mNativeFormat(0), mRenderer(nullptr), mRendererInfo(), mNumberOfThreads(HardwareThreads()),
      mWorkers(mNumberOfThreads)
{
    for (Worker& worker : mWorkers)
        worker.IOMutex = SDL_CreateMutex();
}

TAssetLoader::~TAssetLoader()
{
    mGroups.clear();
    for (Worker& worker : mWorkers) {
        if (worker.IOMutex != nullptr)
            SDL_DestroyMutex(worker.IOMutex);
        worker.IOMutex = nullptr;
    }
}

int TAssetLoader::Initialize(SDL_Window* window)
{
    mNativeFormat = SDL_GetWindowPixelFormat(window);
    mRenderer = SDL_GetRenderer(window);
    return SDL_GetRendererInfo(mRenderer, &mRendererInfo);
}
