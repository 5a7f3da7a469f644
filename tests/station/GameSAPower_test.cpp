// The power and service states on the simulator's master link, polled by
// hand while the test moves the clock on: what they would have run (recorded
// by the process runner, never started), the power marker, the actions they
// raise, and that no poll waits.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "terminal/gameflow/TGameSA.h"
#include "terminal/gameflow/TGameSAPower.h"
#include "StationHarness.h"
#include "Ticks.h"
#include "calclient/calclient_drv.h"
#include "support/MasterSimulator.h"
#include "support/MinimalApplication.h"
#include "support/WaitFor.h"

namespace {

using Argv = std::vector<std::string>;

// The round state the power states step back to.
class WaitingState : public tavik_sdl2::TSAState {
public:
    explicit WaitingState(tavik_sdl2::TStateAutomat* sa) : TSAState(sa) { SetStateID(3, std::string("Waiting")); }
    int OnEnter() override
    {
        ++enters;
        return 0;
    }
    int enters = 0;
};

// The program's clock, moved on by the test on top of the real one: the
// master link keeps polling in real time and sees no gap long enough to
// count as a lost link.
class JumpingClock {
public:
    JumpingClock() { tavik_sdl2::SetTickSource([this] { return SDL_GetTicks() + mOffset.load(); }); }
    ~JumpingClock() { tavik_sdl2::SetTickSource(nullptr); }
    void Jump(uint32_t ms) { mOffset += ms; }

private:
    std::atomic<uint32_t> mOffset{0};
};

class PowerSA : public TGameSA {
public:
    void* CurrentRPC() const override { return rpc; }
    void* rpc = nullptr;
};

class GameSAPower : public ::testing::Test {
protected:
    GameSAPower()
    {
        rpc = calclientdrv::Init("127.0.0.1", sim.Port(), false);
        calclientdrv::SetGamePollTime(rpc, 50);
        sa.rpc = rpc;
        for (const char* name : {"SAPowerShutdownRouletteEnter", "SAPowerRestartPlaystationEnter",
                                 "SAOnRegularDBService", "SAOnMoneyCollect", "SAPowerPowerSave2Enter",
                                 "SAPowerPowerSave2Exit"})
            app.AddActionListener(name, new tavik_sdl2::TahLambda(
                                            [this](std::string heard, void*) { actions.push_back(heard); },
                                            tavik_sdl2::TActionHandler::ahtExecuteEndless),
                                  tavik_sdl2::ACTION_NORMAL);
        waiting = new WaitingState(&sa);
        sa.SetNext(waiting);
        sa.Poll();
    }
    ~GameSAPower() override { calclientdrv::Destroy(rpc); }

    void Hold(int phase)
    {
        sim.Control("sim.hold", phase, 0);
        ASSERT_TRUE(WaitFor([&] { return calclientdrv::GamePhase(rpc) == phase; }));
    }

    // One poll of the machine, then the tasks and actions it left; the poll
    // itself must not wait.
    void Poll()
    {
        const auto start = std::chrono::steady_clock::now();
        sa.Poll();
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500)) << "a poll waited";
        app.ProcessTasks(tavik_sdl2::TASK_NORMAL);
        app.ProcessActions();
        app.ExecuteActions(tavik_sdl2::ACTION_NORMAL);
    }
    // Moves the clock on a second at most at a time, letting the link answer
    // in between, and polls after each step.
    void Advance(uint32_t ms)
    {
        while (ms > 0) {
            const uint32_t step = std::min<uint32_t>(ms, 1000);
            clock.Jump(step);
            ms -= step;
            usleep(60000);
            Poll();
        }
    }

    // The power state entered from the waiting state for the held phase.
    void Enter(int phase)
    {
        Hold(phase);
        ASSERT_EQ(sa.RoutePowerCommand(phase), 0);
        Poll();
    }

    std::string State() { return sa.GetCurrentState()->GetDescription(); }
    std::string Marker() { return app.GetParam("POWER_STATE", PARAM_CACHE | PARAM_MINE)->Value(); }
    // The runner's calls since the last look.
    std::vector<Argv> Ran()
    {
        std::vector<Argv> all = runner.Calls();
        std::vector<Argv> fresh(all.begin() + static_cast<long>(seen), all.end());
        seen = all.size();
        return fresh;
    }
    static int Count(const std::vector<Argv>& ran, const Argv& argv)
    {
        return static_cast<int>(std::count(ran.begin(), ran.end(), argv));
    }
    int Count(const std::string& action)
    {
        int n = 0;
        for (const std::string& name : actions)
            n += name == action ? 1 : 0;
        return n;
    }

    JumpingClock clock;
    MinimalApplication app;
    station_test::RecordedRunner runner;
    MasterSimulator sim;
    void* rpc = nullptr;
    PowerSA sa;
    WaitingState* waiting = nullptr;
    std::vector<std::string> actions;
    size_t seen = 0;
};

const Argv kReboot = {"shutdown", "-r", "+1"};
const Argv kNetworkDown = {"ifconfig", "eth0", "down"};
const Argv kRestartScript = {"restart.sh"};

TEST_F(GameSAPower, ShutdownRunsItsCommandsOnceAtTheThirdPoll)
{
    Enter(106);
    EXPECT_EQ(State(), "ShutdownRoulette");
    EXPECT_EQ(Marker(), "SHUTDOWN_ROULETTE");
    EXPECT_EQ(Count("SAPowerShutdownRouletteEnter"), 1);
    Advance(300);
    Advance(300);
    EXPECT_TRUE(Ran().empty());
    Advance(300);
    EXPECT_EQ(Ran(), (std::vector<Argv>{{"shutdown.sh"}, {"shutdown", "-h"}}));
    // The network a second later, then nothing more while the PC goes down.
    Advance(1000);
    EXPECT_EQ(Ran(), std::vector<Argv>{kNetworkDown});
    for (int i = 0; i < 20; ++i)
        Advance(300);
    EXPECT_TRUE(Ran().empty());
    EXPECT_EQ(State(), "ShutdownRoulette");
}

TEST_F(GameSAPower, RestartKeepsItsTimelineWithoutWaiting)
{
    Enter(100);
    EXPECT_EQ(State(), "RestartRoulette");
    EXPECT_EQ(Marker(), "RESTART_ROULETTE");
    Advance(300);
    EXPECT_EQ(Ran(), std::vector<Argv>{kReboot});
    // The reboot ordered once more, the network taken down a second after.
    Advance(2000);
    std::vector<Argv> ran = Ran();
    EXPECT_EQ(Count(ran, kReboot), 1);
    EXPECT_GE(Count(ran, kNetworkDown), 1);
    // The minute in which the reboot falls due: the polls go on, nothing runs.
    Advance(50000);
    ran = Ran();
    EXPECT_EQ(Count(ran, kReboot) + Count(ran, kRestartScript), 0);
    // Still running afterwards: a reboot order, and five seconds later the
    // restart script once, the master being up.
    Advance(16000);
    ran = Ran();
    ASSERT_EQ(Count(ran, kRestartScript), 1);
    EXPECT_EQ(ran.front(), kReboot);
    // Then a reboot order about every second, with the script from the 25th on.
    Advance(25000);
    ran = Ran();
    EXPECT_GE(Count(ran, kReboot), 15);
    EXPECT_GE(Count(ran, kRestartScript), 2);
    EXPECT_EQ(State(), "RestartRoulette");
}

TEST_F(GameSAPower, RestartRunsNoScriptWithoutTheMaster)
{
    Enter(100);
    Advance(300);
    Advance(1000);
    sim.Fault("*", "close");
    ASSERT_TRUE(WaitFor([&] { return !calclientdrv::IsServerCommunicationOK(rpc); }));
    Advance(60000);
    Advance(5000);
    for (const Argv& argv : Ran())
        EXPECT_NE(argv, kRestartScript);
}

TEST_F(GameSAPower, RestartStationEndsTheRunAndReboots)
{
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    Enter(101);
    EXPECT_EQ(State(), "RestartStation");
    EXPECT_EQ(Marker(), "RESTART_STATION");
    EXPECT_EQ(Count("SAPowerRestartPlaystationEnter"), 1);
    Advance(300);
    EXPECT_EQ(Ran(), std::vector<Argv>{kReboot});
    SDL_Event event;
    ASSERT_EQ(SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_KEYDOWN, SDL_KEYDOWN), 1);
    EXPECT_EQ(event.key.keysym.sym, SDLK_ESCAPE);
    // The reboot is not put off by later polls, and the network stays up for
    // the program's own end.
    Advance(1000);
    Advance(1000);
    EXPECT_TRUE(Ran().empty());
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST_F(GameSAPower, WaitingStatesReturnWhenTheMasterLeavesThePhase)
{
    struct Case {
        int phase;
        const char* state;
        const char* marker;     // while in the state; empty: untouched
        const char* periodic;   // null: none
        int staysAlsoIn;        // a further phase the state waits through; -1 none
    } cases[] = {
        {102, "PowerSave1", "POWER_SAVE1", nullptr, -1},
        {103, "PowerSave2", "POWER_LOST_RUNNING_ON_UPS", nullptr, -1},
        {110, "RegularDBService", "", "SAOnRegularDBService", -1},
        {120, "MoneyCollect", "", "SAOnMoneyCollect", 40},
        {121, "MoneyCollect", "", "SAOnMoneyCollect", 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        app.SetParam("POWER_STATE", "POWER_ON", PARAM_MINE);
        actions.clear();
        const int enters = waiting->enters;
        Enter(c.phase);
        EXPECT_EQ(State(), c.state);
        EXPECT_EQ(Marker(), *c.marker ? c.marker : "POWER_ON");
        for (int i = 0; i < 11; ++i)
            Advance(300);
        if (c.staysAlsoIn >= 0) {
            Hold(c.staysAlsoIn);
            Advance(300);
        }
        EXPECT_EQ(State(), c.state);
        // Every 1.5 s from the first poll: polls 1, 6, 11 (and 16 is not yet).
        if (c.periodic != nullptr) {
            EXPECT_EQ(Count(c.periodic), 3);
        }
        Hold(21);
        Advance(300);
        Advance(300);
        EXPECT_EQ(State(), "Waiting");
        EXPECT_EQ(waiting->enters, enters + 1);
        // Power is back: the marker says so again.
        EXPECT_EQ(Marker(), "POWER_ON");
        EXPECT_TRUE(Ran().empty());
    }
}

TEST_F(GameSAPower, PowerSave2RaisesItsActionsAndOtherPhasesRouteNothing)
{
    Enter(103);
    Hold(0);
    Advance(300);
    Advance(300);
    EXPECT_EQ(State(), "Waiting");
    EXPECT_EQ(Count("SAPowerPowerSave2Enter"), 1);
    EXPECT_EQ(Count("SAPowerPowerSave2Exit"), 1);
    for (int phase : {0, 21, 40, 104, 105, 107, 111, 122})
        EXPECT_EQ(sa.RoutePowerCommand(phase), -1) << phase;
}

} // namespace
