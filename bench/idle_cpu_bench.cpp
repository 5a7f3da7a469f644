// Idle load of the framework: the logic loop at its default 1 ms turn,
// first without GUI module, then with an empty GUI module drawing a hidden
// window at the default 60 frames a second; each measured from
// /proc/self/stat over 10 s of running.
#include "TAppGuiModule.h"
#include "TApplication.h"
#include "Ticks.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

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
    IdleApplication(uint32_t durationMs, bool withGui) : mDurationMs(durationMs), mWithGui(withGui) {}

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
    bool mStarted = false;
    uint32_t mStartTicks = 0;
    uint32_t mElapsedMs = 0;
    long long mStartCpu = 0;
    long long mEndCpu = 0;
};

} // namespace

int main(int argc, char** argv)
{
    setenv("DISABLE_REBOOT_ON_EXIT", "1", 1);
    if (std::getenv("SDL_VIDEODRIVER") == nullptr)
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    uint32_t durationMs = argc > 1 ? static_cast<uint32_t>(std::atoi(argv[1])) : 10000;
    bool within = true;
    for (bool withGui : {false, true}) {
        IdleApplication app(durationMs, withGui);
        if (app.Init() != 0) {
            std::printf("idle_cpu: could not start (%s)\n", SDL_GetError());
            app.setStatus(tavik_sdl2::TApplication::APP_QUIT);
            return 2;
        }
        app.Run();
        std::printf("idle_cpu: %.2f%% of one core over %u ms (logic turn %u ms, %s)\n", app.CpuPercent(),
                    app.ElapsedMs(), 1000 / app.TargetFrequency.getCopy(),
                    withGui ? "empty GUI module, hidden window, 60 fps" : "no GUI module");
        within = within && app.CpuPercent() < 5.0;
    }
    return within ? 0 : 1;
}
