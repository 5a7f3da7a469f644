// Idle load of the framework: the logic loop at its default 1 ms turn and no
// GUI module, measured from /proc/self/stat over 10 s of running.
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

class IdleApplication : public tavik_sdl2::TApplication {
public:
    explicit IdleApplication(uint32_t durationMs) : mDurationMs(durationMs) {}

    int Init() override { return 0; }
    void Startup() override { setStatus(APP_STARTUP); }
    int DrawOnce() override { return 0; }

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
    uint32_t durationMs = argc > 1 ? static_cast<uint32_t>(std::atoi(argv[1])) : 10000;
    IdleApplication app(durationMs);
    app.Init();
    app.Run();
    std::printf("idle_cpu: %.2f%% of one core over %u ms (logic turn %u ms, no GUI module)\n", app.CpuPercent(),
                app.ElapsedMs(), 1000 / app.TargetFrequency.getCopy());
    return app.CpuPercent() < 5.0 ? 0 : 1;
}
