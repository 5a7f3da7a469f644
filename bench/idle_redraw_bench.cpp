// Idle station screen at 1920x1080: a full-screen background and a few
// pictures, nothing changing, on the offscreen video driver. Run as
//   idle_redraw_bench [seconds] [idle|redraw]
// "redraw" marks every turn as changed, as the frame loop did before unchanged
// turns were skipped. Prints the process's CPU as % of one core over the run,
// the frames drawn and skipped, and how long a change made on the logic thread
// once a second took to reach a presented frame.
#include "TAppGuiModule.h"
#include "TApplication.h"
#include "TFrameChange.h"
#include "TTaskAdapters.h"
#include "Ticks.h"

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

double ProcessCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
           usage.ru_stime.tv_usec / 1e6;
}

double NowSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

SDL_Texture* Flat(SDL_Renderer* renderer, int w, int h, Uint8 r, Uint8 g, Uint8 b)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, r, g, b, 255));
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    return texture;
}

// What the screen counted, kept when the module goes at the end of the run.
struct ScreenFigures {
    unsigned long long drawn = 0, skipped = 0;
    int changes = 0;
    double worstDelayMs = 0.0;
    std::string renderer;
    double cpuSeconds = 0.0;
    uint32_t elapsedMs = 0;
} figures;

class Screen : public tavik_sdl2::TAppGuiModule {
public:
    ~Screen() override
    {
        figures.drawn = DrawnFrames();
        figures.skipped = SkippedFrames();
        figures.changes = changesSeen;
        figures.worstDelayMs = worstDelay * 1000.0;
    }
    int Load(void*) override
    {
        if (CreateWindow("idle", 0, 0, 1920, 1080, SDL_WINDOW_HIDDEN, -1, SDL_RENDERER_TARGETTEXTURE) != 0)
            return -1;
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(mpGUIRenderer, &info);
        figures.renderer = info.name != nullptr ? info.name : "?";
        auto add = [this](SDL_Texture* texture, int x, int y, int w, int h, const char* name) {
            auto* component = new tavik_sdl2::TGuiComponent(nullptr, x, y, w, h, name);
            component->mpTargetTexture = texture;
            AddComponent(component);
            return component;
        };
        add(Flat(mpGUIRenderer, 1920, 1080, 20, 60, 20), 0, 0, 1920, 1080, "background");
        for (int i = 0; i < 8; ++i)
            add(Flat(mpGUIRenderer, 200, 120, 200, 40, static_cast<Uint8>(30 * i)), 40 + 230 * i, 900, 200, 120,
                ("button" + std::to_string(i)).c_str());
        mover = add(Flat(mpGUIRenderer, 64, 64, 250, 250, 250), 100, 100, 64, 64, "mover");
        return 0;
    }
    tavik_sdl2::TGuiComponent* mover = nullptr;
    // When the logic thread last moved the mover, and the worst delay to a drawn frame.
    std::atomic<double> changedAt{0.0};
    double worstDelay = 0.0;
    int changesSeen = 0;

protected:
    void AfterDrawComponents() override
    {
        const double at = changedAt.exchange(0.0);
        if (at > 0.0) {
            worstDelay = std::max(worstDelay, NowSeconds() - at);
            ++changesSeen;
        }
    }
};

class IdleStation : public tavik_sdl2::TApplication {
public:
    IdleStation(uint32_t durationMs, bool redraw) : mDurationMs(durationMs), mRedraw(redraw) {}
    ~IdleStation() override { StopDrawThread(); }

    int Init() override
    {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || SetGUI<Screen>(nullptr) != 0)
            return -1;
        int loadData = 0;
        if (LoadGUI(&loadData) != 0)
            return -1;
        if (mRedraw)
            AddTimedTask(new tavik_sdl2::TtthLambda([] { tavik_sdl2::MarkFrameChanged(); }, 0,
                                                    tavik_sdl2::TTimedTaskHandler::ENDLESS, "Bench::Redraw, 0"),
                         tavik_sdl2::TASK_DRAW);
        return 0;
    }
    void Startup() override { setStatus(APP_STARTUP); }
    int DrawOnce() override { return GUI() != nullptr ? GUI()->draw() : 0; }

    int RunOnce() override
    {
        const uint32_t now = tavik_sdl2::GetTicks();
        if (!mStarted) {
            mStarted = true;
            mStartTicks = mLastMove = now;
            mStartCpu = ProcessCpuSeconds();
            return 0;
        }
        Screen* screen = static_cast<Screen*>(GUI());
        // Runs under the draw mutex, as the logic thread's GUI work does.
        if (now - mLastMove >= 1000 && screen->mover != nullptr) {
            mLastMove = now;
            screen->mover->setX(screen->mover->getX() == 100 ? 300 : 100);
            screen->changedAt = NowSeconds();
        }
        if (now - mStartTicks >= mDurationMs) {
            figures.cpuSeconds = ProcessCpuSeconds() - mStartCpu;
            figures.elapsedMs = now - mStartTicks;
            terminate(tavik_sdl2::DEFAULT, false);
            return 1;
        }
        return 0;
    }

private:
    uint32_t mDurationMs;
    bool mRedraw;
    bool mStarted = false;
    uint32_t mStartTicks = 0;
    uint32_t mLastMove = 0;
    double mStartCpu = 0.0;
};

} // namespace

int main(int argc, char** argv)
{
    setenv("DISABLE_REBOOT_ON_EXIT", "1", 1);
    setenv("OWNS_SYSTEM_CLOCK", "0", 1);
    if (std::getenv("SDL_VIDEODRIVER") == nullptr)
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const uint32_t durationMs = static_cast<uint32_t>((argc > 1 ? std::atof(argv[1]) : 10.0) * 1000);
    const bool redraw = argc > 2 && std::strcmp(argv[2], "redraw") == 0;
    {
        // Destroyed before the figures are printed: the screen hands them over as it goes.
        IdleStation app(durationMs, redraw);
        if (app.Init() != 0) {
            std::printf("idle_redraw: could not start (%s)\n", SDL_GetError());
            app.setStatus(tavik_sdl2::TApplication::APP_QUIT);
            return 2;
        }
        app.Run();
    }
    std::printf("idle_redraw (%s, renderer %s): %.2f%% of one core over %u ms; frames drawn %llu, skipped %llu; "
                "%d changes, worst change-to-frame %.1f ms\n",
                redraw ? "every turn redrawn" : "unchanged turns skipped", figures.renderer.c_str(),
                100.0 * figures.cpuSeconds * 1000.0 / std::max<uint32_t>(figures.elapsedMs, 1), figures.elapsedMs,
                figures.drawn, figures.skipped, figures.changes, figures.worstDelayMs);
    return 0;
}
