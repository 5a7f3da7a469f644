#pragma once
// The skeleton of an asset loader: loading vocabulary, asset records with a
// loading state, and one worker record per hardware thread. It starts no
// thread and loads nothing by itself; derived assets do their own loading.
#include <SDL2/SDL.h>

#include <cstdint>
#include <list>
#include <string>
#include <vector>

enum LoadFlags {
    LoadStyle_Immediate = 0,
    LoadStyle_Manual = 1,
    LoadStyle_Automatic = 2,
    LoadStyle_AutomaticHalted = 3,
    LoadOutput_TEXTURE = 4,
    LoadOutput_SURFACE = 8,
    LoadOutput_OTHER = 16,
    LoadFlag_DIVIDED2 = 32,
    LoadFlag_DIVIDED4 = 64,
    LoadPreset_DEFAULT = 4,
    LoadPreset_BACKGROUND = 6
};

enum LoadState { LoadState_WAITING = 0, LoadState_LOADING = 1, LoadState_COMPLETE = 2, LoadState_ERROR = 3 };

struct LoadableAsset {
    LoadableAsset(const std::string& path, int32_t loadInfo) : AssetPath(path), LoadInfo(loadInfo) {}
    const std::string AssetPath;
    // LoadFlags bits.
    const int32_t LoadInfo;
};

class Asset : public LoadableAsset {
public:
    Asset(const std::string& path, int32_t loadInfo) : LoadableAsset(path, loadInfo) {}
    virtual ~Asset() = default;

    // Loads a waiting or failed asset; one that is loading or loaded is left alone.
    void Load();

    LoadState State = LoadState_WAITING;

protected:
    // Does the loading and sets the final state.
    virtual void _LoadInternal() = 0;

public:
    virtual void* LoadedData() { return nullptr; }
};

class TAssetLoader {
public:
    struct Worker {
        SDL_Thread* Thread = nullptr;
        SDL_mutex* IOMutex = nullptr;
        uint32_t NumberOfAssets = 0;
    };
    typedef std::list<Asset*> LoadGroup;

    TAssetLoader();
    ~TAssetLoader();
    TAssetLoader(const TAssetLoader&) = delete;
    TAssetLoader& operator=(const TAssetLoader&) = delete;

    // Takes the window's pixel format, renderer and renderer information;
    // the result of the renderer-information query (0 on success).
    int Initialize(SDL_Window* window);
    int Poll() { return 0; }

    uint32_t NativeFormat() const { return mNativeFormat; }
    SDL_Renderer* Renderer() const { return mRenderer; }
    uint32_t NumberOfThreads() const { return mNumberOfThreads; }
    const std::vector<Worker>& Workers() const { return mWorkers; }

private:
    uint32_t mNativeFormat;
    SDL_Renderer* mRenderer;
    SDL_RendererInfo mRendererInfo;
    const uint32_t mNumberOfThreads;
    std::list<LoadGroup> mGroups;
    std::vector<Worker> mWorkers;
};

extern TAssetLoader AssetLoader;
