// One frame of 200 drawable components on the software renderer, against
// the same textures drawn with bare SDL calls in one loop. Both frames do
// the same work around the drawing: clear the back buffer, copy it onto the
// window, present. The ratio of the two times is the components' overhead.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <vector>

#include "TGuiComponent.h"
#include "tests/support/GuiTestApplication.h"

using namespace tavik_sdl2;

namespace {

constexpr int WIDTH = 800;
constexpr int HEIGHT = 600;
constexpr int COMPONENTS = 200;
constexpr int SIZE = 32;

// The smallest drawable component: it has no parent or name, and only points the inherited target
// texture at one that the scene made. Eight textures serve 200 sprites, so each is shared by 25 of
// them.
class Sprite : public TGuiComponent {
public:
    Sprite(SDL_Texture* texture, int x, int y) : TGuiComponent(nullptr, x, y, SIZE, SIZE, "")
    {
        mpTargetTexture = texture;
    }
};

// Holds what both sides of each comparison draw with: one renderer, one set of textures and one
// list of places. Textures and places are indexed alike everywhere, so sprite i and bare copy i
// show the same picture at the same spot.
struct Scene {
    Scene()
    {
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        app.VSync = true; // no pacing sleep inside the frame
        app.TargetFPS = 60u;
        gui = new TestGuiModule();
        gui->Init(&app, "GUI1", nullptr, -1);
        if (gui->OpenSoftwareWindow(WIDTH, HEIGHT) != 0)
            std::abort();
        app.UseGui(gui);
        app.setStatus(TApplication::APP_RUNNING);
        // Taken only after the software window has opened; the textures below are created on this
        // renderer and can be drawn by no other.
        renderer = gui->GetRenderer();
        // The cast cannot wrap, as 30 * 7 is 210.
        for (int i = 0; i < 8; ++i)
            textures.push_back(MakeTexture(renderer, SIZE, SIZE, static_cast<Uint8>(30 * i), 128, 200, 200));
        for (SDL_Texture* texture : textures)
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        for (int i = 0; i < COMPONENTS; ++i) {
            // The modulo keeps the whole rectangle inside the window: x stays within 0 to 767 and
            // y within 0 to 567. Sprite 21, for example, gives 777 % 768 = 9 and 1113 % 568 = 545.
            SDL_Rect place = {(i * 37) % (WIDTH - SIZE), (i * 53) % (HEIGHT - SIZE), SIZE, SIZE};
            places.push_back(place);
            gui->AddComponent(new Sprite(textures[static_cast<size_t>(i) % textures.size()], place.x, place.y));
        }
    }
    ~Scene()
    {
        app.UseGui(nullptr);
        gui->Destroy();
        for (SDL_Texture* texture : textures)
            SDL_DestroyTexture(texture);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    GuiTestApplication app;
    TestGuiModule* gui = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::vector<SDL_Texture*> textures;
    std::vector<SDL_Rect> places;
};

Scene& TheScene()
{
    // Built on the first call, before that caller's timed loop, and then shared. The object is
    // never deleted, so no SDL teardown runs during static destruction at exit.
    static Scene* scene = new Scene();
    return *scene;
}

void BM_ComponentsFrame(benchmark::State& state)
{
    Scene& scene = TheScene();
    for (auto _ : state)
        scene.gui->draw();
    // Counts components rather than frames, so the items per second of all four benchmarks compare
    // directly.
    state.SetItemsProcessed(state.iterations() * COMPONENTS);
}

void BM_BareSdlFrame(benchmark::State& state)
{
    Scene& scene = TheScene();
    SDL_Renderer* renderer = scene.renderer;
    SDL_Texture* backBuffer = scene.gui->BackBuffer();
    SDL_Rect screen = {0, 0, WIDTH, HEIGHT};
    for (auto _ : state) {
        SDL_RenderClear(renderer);
        for (size_t i = 0; i < scene.places.size(); ++i) {
            SDL_Texture* texture = scene.textures[i % scene.textures.size()];
            // Full alpha leaves the picture unchanged, but the call is part of the measured cost.
            SDL_SetTextureAlphaMod(texture, 255);
            SDL_Rect source = {0, 0, SIZE, SIZE};
            SDL_RenderCopy(renderer, texture, &source, &scene.places[i]);
        }
        // A null target is the window itself; the back buffer has to stop being the target before
        // it can be copied from.
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_RenderClear(renderer);
        SDL_RenderCopyEx(renderer, backBuffer, &screen, &screen, 0.0, nullptr, SDL_FLIP_NONE);
        SDL_RenderPresent(renderer);
        // Makes the back buffer the target again, so that the next turn's copies land in it and
        // not on the window.
        SDL_SetRenderTarget(renderer, backBuffer);
        SDL_RenderClear(renderer);
    }
    state.SetItemsProcessed(state.iterations() * COMPONENTS);
}

// The drawing alone, without clear, copy and present: the 200 components as
// children of one container, against the bare loop.
void BM_ComponentsDrawOnly(benchmark::State& state)
{
    Scene& scene = TheScene();
    // The library may call this function several times while it settles the iteration count. Each
    // call builds its own container and sprites, outside the timed loop.
    TGuiComponent container(nullptr, 0, 0, WIDTH, HEIGHT, "container");
    for (size_t i = 0; i < scene.places.size(); ++i)
        container.AddComponent(
            new Sprite(scene.textures[i % scene.textures.size()], scene.places[i].x, scene.places[i].y));
    for (auto _ : state) {
        // The logic pass is timed together with the drawing, so the comparison charges the
        // components for both.
        container.drawLogic();
        container.draw();
    }
    state.SetItemsProcessed(state.iterations() * COMPONENTS);
}

void BM_BareSdlDrawOnly(benchmark::State& state)
{
    Scene& scene = TheScene();
    SDL_Renderer* renderer = scene.renderer;
    for (auto _ : state) {
        for (size_t i = 0; i < scene.places.size(); ++i) {
            SDL_Texture* texture = scene.textures[i % scene.textures.size()];
            SDL_SetTextureAlphaMod(texture, 255);
            SDL_Rect source = {0, 0, SIZE, SIZE};
            SDL_RenderCopy(renderer, texture, &source, &scene.places[i]);
        }
    }
    state.SetItemsProcessed(state.iterations() * COMPONENTS);
}

BENCHMARK(BM_ComponentsFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_BareSdlFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_ComponentsDrawOnly)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_BareSdlDrawOnly)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace
