// Decoding and showing a 640x360 clip with the video player on the software
// renderer: pictures per second that the reader and the draw path sustain
// together, and the CPU share the process needs to show 25 pictures a second
// (CPU time per picture x 25; 100% is one whole core).
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "Ticks.h"
#include "components/TVideoControl2.h"
#include "tests/support/GuiTestApplication.h"
#include "tests/support/TestVideo.h"

using namespace tavik_sdl2;

namespace {

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void BM_VideoDecodeAndShow640x360(benchmark::State& state)
{
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    GuiTestApplication app;
    auto* gui = new TestGuiModule();
    if (gui->OpenSoftwareWindow(640, 360) != 0)
        std::abort();
    app.UseGui(gui);
    const std::string clip = "/tmp/video_bench_" + std::to_string(getpid()) + ".mkv";
    TestVideoSpec spec;
    spec.width = 640;
    spec.height = 360;
    spec.frames = 250;
    spec.audio = true;
    spec.busy = true;
    if (!MakeTestVideo(clip, spec))
        std::abort();
    ManualTicks ticks;
    uint64_t shown = 0;
    double cpu = 0, wall = 0;
    for (auto _ : state) {
        TVideoControl2 video(gui->GetRenderer(), 0, 0, 640, 360, "VideoControl");
        const double cpu0 = CpuSeconds();
        const auto wall0 = std::chrono::steady_clock::now();
        if (video.LoadVideo(clip, true, 30, false) != 0)
            std::abort();
        video.Show();
        while (video.isVisible()) {
            while (video.QueuedFrames() == 0 && !video.LoadFinished())
                std::this_thread::yield();
            ticks.Advance(40);
            video.draw();
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        cpu += CpuSeconds() - cpu0;
        shown += video.ShownFrames();
    }
    state.counters["pictures_per_s"] = double(shown) / wall;
    state.counters["cpu_share_at_25fps_%"] = 100.0 * cpu / double(shown) * 25.0;
    std::remove(clip.c_str());
    app.UseGui(nullptr);
    gui->DestroyWindow();
    delete gui;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace

BENCHMARK(BM_VideoDecodeAndShow640x360)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
