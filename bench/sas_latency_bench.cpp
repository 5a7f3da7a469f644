// Reply latency of the SAS link: from the last byte of a host's poll to the
// first byte of the station's reply, on a pseudo-terminal, with the station's
// SAS module as it runs (link and channel threads, meter cache). The
// protocol allows 20 ms; the station waits at least 5 ms before it answers.
#include <benchmark/benchmark.h>

#include <dirent.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/MinimalApplication.h"
#include "terminal/meters/TCounterNames.h"
#include "terminal/drv/system/SAS/TSASChannel.h"
#include "terminal/drv/system/SAS/TStationSAS.h"
#include "terminal/app/TStationWiring.h"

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

// The station's SAS module on a pseudo-terminal, the host at its other
// end; `beforeOpen` primes the module before its link starts.
struct SasOnPty {
    explicit SasOnPty(const std::function<void(TStationSAS&)>& beforeOpen = {})
    {
        char name[128] = {};
        if (openpty(&master, &slave, name, nullptr, nullptr) != 0)
            return;
        const char* tmp = std::getenv("STATION_TEST_TMP");
        app.SetParam("OldGamesDir", std::string(tmp ? tmp : "/tmp"), PARAM_CACHE);
        sas = new TStationSAS(&app);
        WireStationSAS(*sas, app);
        sas->Init(&app, "SAS1", nullptr, 0);
        TSASModuleIF::TSASModuleInitData data;
        data.SASSerialPort = name;
        sas->Load(&data);
        if (beforeOpen)
            beforeOpen(*sas);
        sas->Open();
    }
    void Close()
    {
        sas->Close();
        close(master);
        close(slave);
    }

    int master = -1, slave = -1;
    MinimalApplication app;
    TStationSAS* sas = nullptr;
};

// Range 0: polls; range 1: 0 idle, 1 during rounds with bills (a thread
// queues each round's game events and a bill, which the station stores
// before the host may hear them). The host sends a sync, then alternately a
// general poll (taking the events) and the credit meter poll.
void BM_SasReplyLatency(benchmark::State& state)
{
    SasOnPty link([](TStationSAS& sas) { sas.MeterCacheSet(METER_CREDIT, 12345, 0); });
    if (link.sas == nullptr) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    TStationSAS* sas = link.sas;
    const int master = link.master;

    std::atomic<bool> stop{false};
    std::thread rounds;
    if (state.range(1) != 0) {
        rounds = std::thread([&] {
            uint64_t bills = 0;
            for (int round = 0; !stop; ++round) {
                sas->SASExceptionAdd(0x7E, "5#" + std::to_string(round * 5) + "#0#");
                sas->SASExceptionAdd(0x88, "01#" + std::to_string(round % 37));
                sas->SASExceptionAdd(0x7F, "180#");
                sas->LastAcceptedBillValueSet(20);
                sas->MeterCacheSet(METER_TOTAL_BILLS_20, ++bills, 0);
                sas->MeterCacheSet(METER_CREDIT, 12345 + bills, 0);
                sas->SASExceptionAdd(0x4F, std::string());
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
    }

    const uint8_t sync = 0x80, general = 0x81, credits[] = {0x01, 0x1A};
    std::vector<double> latencies;
    int missed = 0;
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i) {
            (void)!::write(master, &sync, 1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            tcflush(master, TCIFLUSH);
            const bool meter = i % 2 == 0;
            if (meter)
                (void)!::write(master, credits, sizeof credits);
            else
                (void)!::write(master, &general, 1);
            const auto sent = Clock::now();
            Clock::time_point first;
            if (!ReadReply(master, meter ? 8 : 1, first)) {
                ++missed;
                continue;
            }
            latencies.push_back(std::chrono::duration<double, std::milli>(first - sent).count());
        }
    }
    stop = true;
    if (rounds.joinable())
        rounds.join();
    const unsigned late = sas->getSASChannel() ? sas->getSASChannel()->LateReplies() : 0;
    link.Close();
    if (latencies.empty()) {
        state.SkipWithError("no replies");
        return;
    }
    std::sort(latencies.begin(), latencies.end());
    auto at = [&](double q) { return latencies[std::min(latencies.size() - 1, static_cast<size_t>(q * latencies.size()))]; };
    state.counters["p50_ms"] = at(0.50);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = latencies.back();
    state.counters["under_5ms"] = static_cast<double>(
        std::count_if(latencies.begin(), latencies.end(), [](double ms) { return ms < 5.0; }));
    state.counters["over_20ms"] = static_cast<double>(
        std::count_if(latencies.begin(), latencies.end(), [](double ms) { return ms > 20.0; }));
    state.counters["missed"] = missed;
    state.counters["late_dropped"] = late;
}

// CPU time (clock ticks) of this process's threads, by thread name.
std::map<std::string, long long> ThreadTicks()
{
    std::map<std::string, long long> ticks;
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr)
        return ticks;
    while (dirent* entry = readdir(tasks)) {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream stat(std::string("/proc/self/task/") + entry->d_name + "/stat");
        const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        const size_t open = text.find('('), close = text.rfind(')');
        if (open == std::string::npos || close == std::string::npos)
            continue;
        std::istringstream fields(text.substr(close + 2));
        std::string field;
        long long used = 0;
        for (int index = 3; fields >> field && index <= 15; ++index)
            if (index == 14 || index == 15)
                used += std::stoll(field);
        ticks[text.substr(open + 1, close - open - 1)] += used;
    }
    closedir(tasks);
    return ticks;
}

// The SAS threads' CPU (% of one core) while nothing happens but the host's
// polling: a general poll and a sync every 200 ms, as the demo's host polls.
void BM_SasIdleCpu(benchmark::State& state)
{
    SasOnPty link;
    if (link.sas == nullptr) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    const int master = link.master;
    const auto seconds = std::chrono::seconds(state.range(0));
    std::map<std::string, long long> before, after;
    for (auto _ : state) {
        before = ThreadTicks();
        const auto end = Clock::now() + seconds;
        const uint8_t sync = 0x80, general = 0x81;
        while (Clock::now() < end) {
            (void)!::write(master, &general, 1);
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            tcflush(master, TCIFLUSH);
            (void)!::write(master, &sync, 1);
            std::this_thread::sleep_for(std::chrono::milliseconds(170));
        }
        after = ThreadTicks();
    }
    link.Close();
    const double perCent = 100.0 / (static_cast<double>(sysconf(_SC_CLK_TCK)) * static_cast<double>(state.range(0)));
    for (const char* thread : {"SASLink", "SASChannel"})
        state.counters[std::string(thread) + "_pct"] = static_cast<double>(after[thread] - before[thread]) * perCent;
}

BENCHMARK(BM_SasIdleCpu)->Arg(20)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_SasReplyLatency)->Args({3000, 0})->Args({3000, 1})->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
