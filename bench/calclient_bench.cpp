// Master link against the master simulator on loopback:
// - one "GetGameState" round trip as the driver makes it (deadline-bounded
//   call, answer checks, parse into the cache) vs the library's own blocking
//   execute of the same call, interleaved (B_over_A is the driver's cost);
// - CPU of an idle station's link threads (a wheel link polling every 250 ms
//   and the system link that never polls), as % of one core.
#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include <xmlrpcpp/XmlRpcClient.h>

#include "Interleaved.h"
#include "calclient/calclient_drv.h"
#include "calclient/calclient_internal.h"
#include "calclient/calclient_rpc.h"

namespace {

// The simulator as a child process on a free port, for the whole run.
class Simulator {
public:
    Simulator()
    {
        int out[2];
        if (pipe(out) != 0)
            return;
        std::string script = std::string(SourceDir()) + "/tools/master-sim/master_sim.py";
        const char* python = access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
        mPid = fork();
        if (mPid == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            execlp(python, python, "-u", script.c_str(), "--port", "0", "--manual", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        FILE* stream = fdopen(out[0], "r");
        char line[256];
        if (stream && std::fgets(line, sizeof line, stream)) {
            const char* colon = std::strrchr(line, ':');
            if (colon)
                mPort = std::atoi(colon + 1);
        }
        if (stream)
            std::fclose(stream);
    }
    ~Simulator()
    {
        if (mPid > 0) {
            kill(mPid, SIGTERM);
            waitpid(mPid, nullptr, 0);
        }
    }
    int Port() const { return mPort; }

private:
    static const char* SourceDir()
    {
        const char* dir = std::getenv("STATION_SOURCE_DIR");
        return dir ? dir : ".";
    }
    pid_t mPid = -1;
    int mPort = 0;
};

Simulator& Sim()
{
    static Simulator sim;
    return sim;
}

// A: the library's own blocking execute; B: the call as the driver makes it.
// Interleaved, so the simulator's growing record of calls slows both alike.
void BM_PollRoundTrip_BareVsDriver(benchmark::State& state)
{
    calclientdrv::SilenceXmlRpc();
    XmlRpc::XmlRpcClient bare("127.0.0.1", Sim().Port(), "/RPC2");
    XmlRpc::XmlRpcClient* driver = calclientdrv::NewRpcClient("127.0.0.1", Sim().Port());
    XmlRpc::XmlRpcValue params(0);
    XmlRpc::XmlRpcValue bareResult, driverResult;
    calclientdrv::TGameStatus status;
    std::mutex statusMutex;
    bench::Side a{[&] {
        if (!bare.execute("GetGameState", params, bareResult) || bare.isFault())
            state.SkipWithError("no answer");
        benchmark::DoNotOptimize(bareResult.size());
    }};
    bench::Side b{[&] {
        if (!calclientdrv::ExecuteTimed(*driver, "GetGameState", params, driverResult, 1.0) || driver->isFault() ||
            !calclientdrv::ValidGameStateAnswer(driverResult, false)) {
            state.SkipWithError("no valid answer");
            return;
        }
        std::lock_guard<std::mutex> lock(statusMutex);
        calclientdrv::handleStatusUpdate(status, driverResult);
    }};
    bench::RunInterleaved(state, a, b);
    delete driver;
}
BENCHMARK(BM_PollRoundTrip_BareVsDriver)->Unit(benchmark::kMicrosecond)->MinTime(3.0)->UseRealTime();

// The station idle: its wheel link polls every 250 ms, its system link never.
// Argument: 0 both links, 1 the wheel link only, 2 the system link only.
void BM_IdleLinkThreadsCpu(benchmark::State& state)
{
    const int which = static_cast<int>(state.range(0));
    calclientdrv::ThInst wheel = which != 2 ? calclientdrv::Init("127.0.0.1", Sim().Port(), false) : nullptr;
    calclientdrv::ThInst system = which != 1 ? calclientdrv::Init("127.0.0.1", Sim().Port(), false) : nullptr;
    calclientdrv::SetGamePollTime(system, 0);
    while (wheel && !calclientdrv::IsServerCommunicationOK(wheel))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    double percent = 0;
    for (auto _ : state) {
        const double cpu0 = bench::ProcessCpuUs() / 1e6;
        const auto wall0 = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(10));
        const double cpu = bench::ProcessCpuUs() / 1e6 - cpu0;
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        percent = 100.0 * cpu / wall;
    }
    state.counters["cpu_percent_of_core"] = percent;
    calclientdrv::Destroy(system);
    calclientdrv::Destroy(wheel);
}
BENCHMARK(BM_IdleLinkThreadsCpu)->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
