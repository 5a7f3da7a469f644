// The link's states against the simulator: nothing heard yet, up, lost after
// the silence limit, back after enough good answers; the per-call deadline.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <atomic>
#include <chrono>
#include <dirent.h>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "Ticks.h"
#include "calclient/calclient_drv.h"
#include "calclient/calclient_rpc.h"
#include "support/CapturedLog.h"
#include "support/MasterSimulator.h"
#include "support/WaitFor.h"

using namespace calclientdrv;
using tavik_sdl2::ManualTicks;

namespace {

// Moves the hand clock in small steps, giving the driver thread real time
// to run each step (about five clock ms per real ms).
void Pump(ManualTicks& clock, uint32_t ms)
{
    for (uint32_t done = 0; done < ms; done += 10) {
        clock.Advance(10);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

bool PumpUntil(ManualTicks& clock, const std::function<bool()>& done, uint32_t limitMs = 60000)
{
    for (uint32_t t = 0; t < limitMs; t += 10) {
        if (done())
            return true;
        Pump(clock, 10);
    }
    return done();
}

int NoParamStateCalls(MasterSimulator& sim)
{
    int n = 0;
    for (const MasterSimulator::Call& c : sim.Calls("GetGameState"))
        if (c.params.size() == 0)
            ++n;
    return n;
}

// Whether a thread of this process of that name is asleep.
bool ThreadAsleep(const std::string& name)
{
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr)
        return false;
    bool asleep = false;
    while (dirent* entry = readdir(tasks)) {
        const std::string dir = std::string("/proc/self/task/") + entry->d_name;
        std::string comm, stat;
        std::ifstream(dir + "/comm") >> comm;
        std::getline(std::ifstream(dir + "/stat"), stat);
        const size_t end = stat.rfind(')');
        if (comm == name && end != std::string::npos && stat.size() > end + 2 && stat[end + 2] == 'S')
            asleep = true;
    }
    closedir(tasks);
    return asleep;
}

} // namespace

// The guard thread sleeps until the end and Destroy wakes it: the link ends.
TEST(CalclientLink, DestroyWakesTheSleepingGuardThread)
{
    ThInst h = Init("127.0.0.1", 1024, true);
    ASSERT_NE(h, nullptr);
    ASSERT_TRUE(WaitFor([] { return ThreadAsleep("calclient:Guard"); }));
    auto ended = std::make_shared<std::atomic<bool>>(false);
    std::thread([h, ended] {
        Destroy(h);
        *ended = true;
    }).detach();
    EXPECT_TRUE(WaitFor([ended] { return ended->load(); }));
}

TEST(CalclientLink, InitRefusesBadAddresses)
{
    EXPECT_EQ(Init(nullptr, 6666, false), nullptr);
    EXPECT_EQ(Init("127.0.0.1", 1023, false), nullptr);
    ThInst h = Init("127.0.0.1", 1024, true);
    ASSERT_NE(h, nullptr);
    Destroy(h);
    Destroy(nullptr);
}

TEST(CalclientLink, LostAfterSilenceAndBackAfterElevenGoodAnswers)
{
    CapturedLog log;
    ManualTicks clock(1000);
    MasterSimulator sim;
    sim.Control("sim.goto", 21);
    ThInst h = Init("127.0.0.1", sim.Port(), false);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GamePhase(h), PHASE_NOTHING_HEARD);
    // The phase and the link's state are set one after the other.
    ASSERT_TRUE(PumpUntil(clock, [&] { return GamePhase(h) == 21 && IsServerCommunicationOK(h); }));

    // A master that answers every poll with a fault is a silent one.
    sim.Fault("GetGameState", "fault");
    Pump(clock, 4600);
    EXPECT_TRUE(IsServerCommunicationOK(h));
    EXPECT_EQ(GamePhase(h), 21);
    Pump(clock, 800);
    ASSERT_TRUE(PumpUntil(clock, [&] { return GamePhase(h) == PHASE_LINK_LOST; }, 200));
    EXPECT_FALSE(IsServerCommunicationOK(h));
    EXPECT_EQ(log.Count("calclient main Timeout occoured"), 1);
    EXPECT_EQ(log.Count("calclient: Communication error!"), 1);

    // Nine good answers, one failure (the count starts again), eleven good.
    sim.ClearFaults();
    sim.ClearCalls();
    sim.Fault("GetGameState", "fault", 1, 0, 9);
    ASSERT_TRUE(PumpUntil(clock, [&] { return IsServerCommunicationOK(h); }));
    EXPECT_EQ(NoParamStateCalls(sim), 21);
    EXPECT_EQ(log.Count("calclient: Communication OK!"), 1);
    // Back to polling, with a poll at once.
    ASSERT_TRUE(PumpUntil(clock, [&] { return GamePhase(h) == 21; }, 1000));
    Destroy(h);
}

TEST(CalclientLink, NoPollsNeverTimesOut)
{
    CapturedLog log;
    ManualTicks clock(1000);
    // Nothing listens on the port: a system link that never polls.
    MasterSimulator sim;
    const int port = sim.Port();
    sim.Stop();
    ThInst h = Init("127.0.0.1", port, false);
    ASSERT_NE(h, nullptr);
    SetGamePollTime(h, 0);
    SetCylinderPollTime(h, 0);
    Pump(clock, 12000);
    EXPECT_EQ(log.Count("calclient: Communication error!"), 0);
    EXPECT_FALSE(IsServerCommunicationOK(h));
    EXPECT_EQ(GamePhase(h), PHASE_NOTHING_HEARD);
    Destroy(h);
}

TEST(CalclientLink, DeadlineBoundsACallToASilentMaster)
{
    MasterSimulator sim;
    sim.Fault("*", "silent");
    XmlRpc::XmlRpcClient* client = NewRpcClient("127.0.0.1", sim.Port());
    ASSERT_NE(client, nullptr);
    XmlRpc::XmlRpcValue result;
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(ExecuteTimed(*client, "GetGameState", XmlRpc::XmlRpcValue(0), result, 0.3));
    auto took = std::chrono::steady_clock::now() - start;
    EXPECT_GE(took, std::chrono::milliseconds(290));
    EXPECT_LT(took, std::chrono::milliseconds(1500));
    // The same client works again once the master answers.
    sim.ClearFaults();
    EXPECT_TRUE(ExecuteTimed(*client, "GetGameState", XmlRpc::XmlRpcValue(0), result, 5.0));
    EXPECT_FALSE(client->isFault());
    EXPECT_EQ(result.size(), 45);
    delete client;

    // Destroy waits at most for the poll in progress (1 s).
    ThInst h = Init("127.0.0.1", sim.Port(), false);
    sim.Fault("GetGameState", "silent");
    sim.ClearCalls();
    ASSERT_TRUE(MasterSimulator::Eventually([&] { return sim.Count("GetGameState") > 0; }));
    start = std::chrono::steady_clock::now();
    Destroy(h);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1800));
}

TEST(CalclientLink, PostSDLEventQueuesAUserEvent)
{
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    int a = 0;
    int b = 0;
    EXPECT_EQ(PostSDLEvent(42, &a, &b), 1);
    SDL_Event e{};
    ASSERT_EQ(SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_USEREVENT, SDL_USEREVENT), 1);
    EXPECT_EQ(e.user.code, 42);
    EXPECT_EQ(e.user.data1, &a);
    EXPECT_EQ(e.user.data2, &b);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}
