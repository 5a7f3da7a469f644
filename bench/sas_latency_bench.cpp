// Reply latency of the SAS link: from the last byte of a host's poll to the
// first byte of the station's reply, on a pseudo-terminal, with the station's
// SAS module as it runs (link and channel threads, meter cache). The
// protocol allows 20 ms; the station waits at least 5 ms before it answers.
#include <benchmark/benchmark.h>

#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "support/MinimalApplication.h"
#include "terminal/TCounterNames.h"
#include "terminal/drv/system/SAS/TStationSAS.h"

namespace {

using Clock = std::chrono::steady_clock;

// Reads until `count` bytes came or 200 ms passed; the time of the first byte.
bool ReadReply(int fd, size_t count, Clock::time_point& first)
{
    std::vector<uint8_t> bytes;
    const auto deadline = Clock::now() + std::chrono::milliseconds(200);
    while (bytes.size() < count && Clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 5) <= 0)
            continue;
        uint8_t buffer[64];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            continue;
        if (bytes.empty())
            first = Clock::now();
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    return bytes.size() >= count;
}

void BM_SasReplyLatency(benchmark::State& state)
{
    int master = -1, slave = -1;
    char name[128] = {};
    if (openpty(&master, &slave, name, nullptr, nullptr) != 0) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    MinimalApplication app;
    const char* tmp = std::getenv("STATION_TEST_TMP");
    app.SetParam("OldGamesDir", std::string(tmp ? tmp : "/tmp"), PARAM_CACHE);
    auto* sas = new TStationSAS(&app);
    sas->Init(&app, "SAS1", nullptr, 0);
    TSASModuleIF::TSASModuleInitData data;
    data.SASSerialPort = name;
    sas->Load(&data);
    sas->MeterCacheSet(METER_CREDIT, 12345, 0);
    sas->Open();

    const uint8_t sync = 0x80, credits[] = {0x01, 0x1A};
    std::vector<double> latencies;
    int missed = 0;
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i) {
            (void)!::write(master, &sync, 1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            tcflush(master, TCIFLUSH);
            (void)!::write(master, credits, sizeof credits);
            const auto sent = Clock::now();
            Clock::time_point first;
            if (!ReadReply(master, 8, first)) {
                ++missed;
                continue;
            }
            latencies.push_back(std::chrono::duration<double, std::milli>(first - sent).count());
        }
    }
    sas->Close();
    close(master);
    close(slave);
    if (latencies.empty()) {
        state.SkipWithError("no replies");
        return;
    }
    std::sort(latencies.begin(), latencies.end());
    auto at = [&](double q) { return latencies[std::min(latencies.size() - 1, static_cast<size_t>(q * latencies.size()))]; };
    state.counters["p50_ms"] = at(0.50);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = latencies.back();
    state.counters["missed"] = missed;
}

BENCHMARK(BM_SasReplyLatency)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
