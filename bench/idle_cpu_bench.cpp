// Idle load of the framework: the logic loop without GUI module, and with
// an empty GUI module drawing a hidden window at the default 60 frames a
// second; the CPU of the whole process (every thread) from /proc/self/stat.
// Each case runs the loop as it is (sleeping until the next due work) and
// the loop held to a turn every millisecond (as it was), interleaved: three
// runs of each, in turn, over the given time (default 3000 ms a run).
#include "TAppGuiModule.h"
#include "TApplication.h"
#include "Ticks.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// User plus system CPU time of this process, in clock ticks.
long long ProcessCpuTicks()
{
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // Fields after the command name, which ends with the last ')'.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long long utime = 0;
    long long stime = 0;
    for (int index = 3; fields >> field; ++index) {
        if (index == 14)
            utime = std::stoll(field);
        if (index == 15) {
            stime = std::stoll(field);
            break;
        }
    }
    return utime + stime;
}

class EmptyGui : public tavik_sdl2::TAppGuiModule {
public:
    int Load(void*) override
    {
        return CreateWindow("idle", 0, 0, 640, 480, SDL_WINDOW_HIDDEN, -1, SDL_RENDERER_TARGETTEXTURE);
    }
};

class IdleApplication : public tavik_sdl2::TApplication {
public:
    IdleApplication(uint32_t durationMs, bool withGui, bool everyMillisecond)
        : mDurationMs(durationMs), mWithGui(withGui), mEveryMillisecond(everyMillisecond)
    {
    }

    void Sleep(uint32_t ms, bool untilWoken) override
    {
        // The earlier loop: never an idle sleep longer than its turn.
        TApplication::Sleep(mEveryMillisecond && untilWoken ? 1 : ms, untilWoken);
    }

    int Init() override
    {
        if (!mWithGui)
            return 0;
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || SetGUI<EmptyGui>(nullptr) != 0)
            return -1;
        int loadData = 0;
        return LoadGUI(&loadData);
    }
    void Startup() override { setStatus(APP_STARTUP); }
    int DrawOnce() override { return GUI() != nullptr ? GUI()->draw() : 0; }

    int RunOnce() override
    {
        uint32_t now = tavik_sdl2::GetTicks();
        if (!mStarted) {
            mStarted = true;
            mStartTicks = now;
            mStartCpu = ProcessCpuTicks();
            return 0;
        }
        if (now - mStartTicks >= mDurationMs) {
            mEndCpu = ProcessCpuTicks();
            mElapsedMs = now - mStartTicks;
            terminate(tavik_sdl2::DEFAULT, false);
            return 1;
        }
        return 0;
    }

    double CpuPercent() const
    {
        double cpuMs = (mEndCpu - mStartCpu) * 1000.0 / sysconf(_SC_CLK_TCK);
        return mElapsedMs > 0 ? 100.0 * cpuMs / mElapsedMs : 0.0;
    }
    uint32_t ElapsedMs() const { return mElapsedMs; }

private:
    uint32_t mDurationMs;
    bool mWithGui;
    bool mEveryMillisecond;
    bool mStarted = false;
    uint32_t mStartTicks = 0;
    uint32_t mElapsedMs = 0;
    long long mStartCpu = 0;
    long long mEndCpu = 0;
};

} // namespace

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

int main(int argc, char** argv)
{
    setenv("DISABLE_REBOOT_ON_EXIT", "1", 1);
    setenv("OWNS_SYSTEM_CLOCK", "0", 1);
    if (std::getenv("SDL_VIDEODRIVER") == nullptr)
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    uint32_t durationMs = argc > 1 ? static_cast<uint32_t>(std::atoi(argv[1])) : 3000;
    bool within = true;
    for (bool withGui : {false, true}) {
        std::vector<double> sleeping, everyMs;
        for (int run = 0; run < 6; ++run) {
            const bool old = run % 2 == 1;
            IdleApplication app(durationMs, withGui, old);
            if (app.Init() != 0) {
                std::printf("idle_cpu: could not start (%s)\n", SDL_GetError());
                app.setStatus(tavik_sdl2::TApplication::APP_QUIT);
                return 2;
            }
            app.Run();
            (old ? everyMs : sleeping).push_back(app.CpuPercent());
        }
        const double now = Median(sleeping), before = Median(everyMs);
        std::printf("idle_cpu %s: %.2f%% of one core sleeping until due work, %.2f%% with a turn every ms "
                    "(medians of 3 interleaved runs of %u ms; ratio %.2f)\n",
                    withGui ? "empty GUI module, hidden window, 60 fps" : "no GUI module", now, before, durationMs,
                    before > 0 ? now / before : 0.0);
        within = within && now < 2.0;
    }
    return within ? 0 : 1;
}
