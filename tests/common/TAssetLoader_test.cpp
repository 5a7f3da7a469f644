// The asset loader skeleton: asset states and the loader's records.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <thread>

#include "TAssetLoader.h"

namespace {

// Stands in for a real asset: it counts how often Load() reaches the hook and ends in whichever
// state the test chose.
class CountingAsset : public Asset {
public:
    explicit CountingAsset(LoadState outcome) : Asset("pictures/chip.png", LoadPreset_DEFAULT), mOutcome(outcome) {}
    int loads = 0;
    LoadState seenWhileLoading = LoadState_WAITING;

protected:
    void _LoadInternal() override
    {
        ++loads;
        // Copied before the outcome overwrites it, so the test can check that Load() had already
        // switched State to LoadState_LOADING when it called the hook.
        seenWhileLoading = State;
        State = mOutcome;
    }

private:
    LoadState mOutcome;
};

TEST(TAssetLoader, LoadRunsOnlyForWaitingOrFailedAssets)
{
    struct Case {
        LoadState start;
        int loads;
    };
    for (Case c : {Case{LoadState_WAITING, 1}, Case{LoadState_ERROR, 1}, Case{LoadState_LOADING, 0},
                   Case{LoadState_COMPLETE, 0}}) {
        CountingAsset asset(LoadState_COMPLETE);
        asset.State = c.start;
        asset.Load();
        EXPECT_EQ(c.loads, asset.loads) << c.start;
        // Rows that expect no load skip these checks, because the hook never ran and
        // seenWhileLoading would still hold its initial LoadState_WAITING.
        if (c.loads == 1) {
            EXPECT_EQ(LoadState_LOADING, asset.seenWhileLoading);
            EXPECT_EQ(LoadState_COMPLETE, asset.State);
        }
    }
    // A failed load can be tried again.
    CountingAsset failing(LoadState_ERROR);
    failing.Load();
    failing.Load();
    EXPECT_EQ(2, failing.loads);
    EXPECT_EQ("pictures/chip.png", failing.AssetPath);
    EXPECT_EQ(LoadOutput_TEXTURE, failing.LoadInfo);
}

TEST(TAssetLoader, RecordsAndInitialisation)
{
    TAssetLoader loader;
    unsigned int hardware = std::thread::hardware_concurrency();
    // hardware_concurrency() may return 0 when the count is unknown; one thread is expected then.
    EXPECT_EQ(hardware > 0 ? hardware : 1u, loader.NumberOfThreads());
    ASSERT_EQ(loader.NumberOfThreads(), loader.Workers().size());
    for (const TAssetLoader::Worker& worker : loader.Workers()) {
        // Before Initialize each worker already has its mutex but no thread.
        EXPECT_EQ(nullptr, worker.Thread);
        EXPECT_NE(nullptr, worker.IOMutex);
        EXPECT_EQ(0u, worker.NumberOfAssets);
    }
    EXPECT_EQ(0, loader.Poll());
    EXPECT_EQ(0u, AssetLoader.NativeFormat()); // the global one, built before main

    ASSERT_EQ(0, SDL_Init(SDL_INIT_VIDEO));
    SDL_Window* window = SDL_CreateWindow("assets", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    // Only the window is passed, yet the loader must report the renderer created for it above, so
    // that renderer has to exist first.
    EXPECT_EQ(0, loader.Initialize(window));
    EXPECT_EQ(renderer, loader.Renderer());
    EXPECT_EQ(SDL_GetWindowPixelFormat(window), loader.NativeFormat());
    // Destroyed before its window, since SDL2 frees a window's renderer along with the window.
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
}

} // namespace
