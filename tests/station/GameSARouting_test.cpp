// The game state machine's routing of the master's phases, as a table, and
// the machine reading a real master link (the simulator over loopback).
#include <gtest/gtest.h>

#include <string>

#include "terminal/gameflow/TGameSA.h"
#include "calclient/calclient_drv.h"
#include "support/MasterSimulator.h"
#include "support/MinimalApplication.h"
#include "support/WaitFor.h"

namespace {

using Route = TGameSA::Route;

// One row holds the inputs of both routing functions and the route expected of each. The three
// flags and the phase feed the error route, while the power route sees the phase alone. No row
// expects both, so an error and a power command never compete for the same phase here.
struct RouteCase {
    bool linkOK;
    bool onlineDown;
    bool lockIfOnlineDown;
    int phase;
    Route error;
    Route power;
};

// The rows sit on both sides of each range's edge: 50 gives no route, 51 and 53 DBDisconnect, 54
// and 99 GameError, and 100 leaves the errors for the power commands. Phase -1 must route nowhere.
// A phase given a new route needs its row changed here.
const RouteCase kRoutes[] = {
    // Master link lost: whatever the phase, the link comes first.
    {false, false, false, 0, Route::RPCError, Route::None},
    {false, false, false, 22, Route::RPCError, Route::None},
    {false, true, true, 81, Route::RPCError, Route::None},
    // The online system down counts only while the station locks on it.
    {true, true, true, 22, Route::OnlineCommunicationError, Route::None},
    {true, true, false, 22, Route::None, Route::None},
    {true, true, false, 0, Route::GamePaused, Route::None},
    // Phases.
    {true, false, false, 0, Route::GamePaused, Route::None},
    {true, false, false, 10, Route::None, Route::None},
    {true, false, false, 20, Route::None, Route::None},
    {true, false, false, 21, Route::None, Route::None},
    {true, false, false, 24, Route::None, Route::None},
    {true, false, false, 30, Route::None, Route::None},
    {true, false, false, 40, Route::None, Route::None},
    {true, false, false, 50, Route::None, Route::None},
    {true, false, false, 51, Route::DBDisconnect, Route::None},
    {true, false, false, 53, Route::DBDisconnect, Route::None},
    {true, false, false, 54, Route::GameError, Route::None},
    {true, false, false, 81, Route::GameError, Route::None},
    {true, false, false, 99, Route::GameError, Route::None},
    {true, false, false, 100, Route::None, Route::Restart},
    {true, false, false, 101, Route::None, Route::RestartPlaystation},
    {true, false, false, 102, Route::None, Route::PowerSave1},
    {true, false, false, 103, Route::None, Route::PowerSave2},
    {true, false, false, 104, Route::None, Route::None},
    {true, false, false, 105, Route::None, Route::None},
    {true, false, false, 106, Route::None, Route::Shutdown},
    {true, false, false, 107, Route::None, Route::None},
    {true, false, false, 110, Route::None, Route::RegularDBService},
    {true, false, false, 111, Route::None, Route::None},
    {true, false, false, 119, Route::None, Route::None},
    {true, false, false, 120, Route::None, Route::MoneyCollect},
    {true, false, false, 121, Route::None, Route::MoneyCollect},
    {true, false, false, 122, Route::None, Route::None},
    {true, false, false, -1, Route::None, Route::None},
};

// Calls the static functions directly, so neither a machine nor a master link is needed.
TEST(GameSARouting, PhaseTable)
{
    for (const RouteCase& c : kRoutes) {
        SCOPED_TRACE("phase " + std::to_string(c.phase) + (c.linkOK ? "" : ", link down") +
                     (c.onlineDown ? ", online down" : "") + (c.lockIfOnlineDown ? ", locking" : ""));
        // Routes are compared by name, so a failure prints readable text; the string comparison
        // looks at the characters, not the pointers.
        EXPECT_STREQ(TGameSA::RouteName(TGameSA::ErrorRouteFor(c.linkOK, c.onlineDown, c.lockIfOnlineDown, c.phase)),
                     TGameSA::RouteName(c.error));
        EXPECT_STREQ(TGameSA::RouteName(TGameSA::PowerRouteFor(c.phase)), TGameSA::RouteName(c.power));
        // Betting depends on the phase alone: 21, 22 and 24 are open, 20 and 30 closed, and the
        // row with the link lost in phase 22 still counts as open.
        EXPECT_EQ(TGameSA::AreBetsOpen(c.phase), c.phase >= 21 && c.phase <= 24);
    }
}

// A state that marks which route made it.
class MarkerState : public tavik_sdl2::TSAState {
public:
    MarkerState(tavik_sdl2::TStateAutomat* sa, Route route) : TSAState(sa)
    {
        // The route's number is added to 500, so each route gets its own state ID. The description
        // is the route's name, which the tests read back to see which route was taken.
        SetStateID(500 + static_cast<int>(route), std::string(TGameSA::RouteName(route)));
    }
};

// The machine on the simulator's link, with marker states for the routes.
class LinkedGameSA : public TGameSA {
public:
    void* CurrentRPC() const override { return rpc; }
    // Ignores the two numbers and builds a new state on each call. A null result stands for a
    // station that has no state for the route, and the routing calls then return -1.
    tavik_sdl2::TSAState* MakeRouteState(Route route, int64_t, int32_t) override
    {
        return withStates ? new MarkerState(this, route) : nullptr;
    }
    void* rpc = nullptr;
    bool withStates = true;
};

class GameSAOnMaster : public ::testing::Test {
protected:
    // The simulator is a member and so already listens when the link is opened on its port. The
    // machine gets the handle last, before any test polls it.
    GameSAOnMaster()
    {
        rpc = calclientdrv::Init("127.0.0.1", sim.Port(), false);
        calclientdrv::SetGamePollTime(rpc, 50);
        sa.rpc = rpc;
    }
    // Runs before the members are destroyed, so the link closes while the simulator still exists.
    ~GameSAOnMaster() override { calclientdrv::Destroy(rpc); }

    // Holds the master in a phase and waits until the link reports it, on
    // a link that counts as up (a poll that outlasted its time on a loaded
    // machine takes it down until enough answers came again).
    void Hold(int phase, int subId = 0)
    {
        sim.Control("sim.hold", phase, subId);
        // The sub-id is compared too: going from phase 81 with sub-id 6 to 81 with sub-id 0, the
        // phase alone would already match on the old answer.
        ASSERT_TRUE(WaitFor([&] {
            return calclientdrv::IsServerCommunicationOK(rpc) && calclientdrv::GamePhase(rpc) == phase &&
                   calclientdrv::GamePhaseSubId(rpc) == subId;
        }));
    }

    MinimalApplication app;
    MasterSimulator sim;
    void* rpc = nullptr;
    LinkedGameSA sa;
};

TEST_F(GameSAOnMaster, RoutesWhatTheMasterReports)
{
    // A result of 0 means a route was taken, -1 that there was none. A null name skips the state
    // check, because the state of an earlier row may still be current.
    struct {
        int phase;
        int errorResult, powerResult;
        const char* entered;
    } cases[] = {
        {81, 0, -1, "GameError"}, {52, 0, -1, "DBDisconnect"}, {0, 0, -1, "GamePaused"},
        {22, -1, -1, nullptr},    {106, -1, 0, "Shutdown"},   {104, -1, -1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("phase " + std::to_string(c.phase));
        Hold(c.phase);
        TGameSA::MasterStatus master = sa.Master();
        EXPECT_TRUE(master.linkOK);
        EXPECT_EQ(master.phase, c.phase);
        EXPECT_EQ(sa.IsGameError(master.phase), c.errorResult == 0);
        EXPECT_EQ(sa.RouteGameError(master.phase), c.errorResult);
        EXPECT_EQ(sa.RoutePowerCommand(master.phase), c.powerResult);
        sa.Poll();
        if (c.entered != nullptr) {
            ASSERT_NE(sa.GetCurrentState(), nullptr);
            EXPECT_EQ(sa.GetCurrentState()->GetDescription(), c.entered);
        }
    }
}

TEST_F(GameSAOnMaster, LostLinkAndOnlineSystem)
{
    Hold(0);
    // The online system only stops the game while the station locks on it.
    sa.setOnlineCommunicationError();
    // The lock flag is still 0 here, so phase 22 gives no error although the online system is
    // down.
    EXPECT_EQ(TGameSA::ErrorRouteFor(true, !sa.isOnlineCommunicationOk(), sa.lockIfOnlineCommunicationDown != 0, 22),
              Route::None);
    sa.lockIfOnlineCommunicationDown = 1;
    Hold(22);
    EXPECT_TRUE(sa.IsGameError(22));
    // The lock stays on; clearing the online error alone is enough to end the game error.
    sa.setOnlineCommunicationOk();
    EXPECT_FALSE(sa.IsGameError(22));

    // The master gone: phase 0 routes to the link error, not the pause.
    sim.Fault("*", "close");
    ASSERT_TRUE(WaitFor([&] { return !calclientdrv::IsServerCommunicationOK(rpc); }));
    // The pause would return 0 as well, so only the state name after the poll proves that the lost
    // link took precedence.
    EXPECT_EQ(sa.RouteGameError(0), 0);
    sa.Poll();
    EXPECT_EQ(sa.GetCurrentState()->GetDescription(), "RPCError");
}

// The error is still reported as one, but with no state to enter the routing returns -1. Phase 100
// is passed by hand while the master stays in 81, and its restart route fails the same way.
TEST_F(GameSAOnMaster, WithoutErrorStatesTheRoundWaits)
{
    sa.withStates = false;
    Hold(81);
    EXPECT_TRUE(sa.IsGameError(81));
    EXPECT_EQ(sa.RouteGameError(81), -1);
    EXPECT_EQ(sa.RoutePowerCommand(100), -1);
}

TEST_F(GameSAOnMaster, PhaseTexts)
{
    // In phase 81 the sub-id is a set of bits: 6 is 2 + 4, the big and the small door, and 0 means
    // all doors are closed. Bit 1 reads 'coupola' in the row with 17 but 'shock sensor' in those
    // with 1 and 31, so the flavour chooses the wording. In phase 103 the sub-id is the seconds
    // remaining.
    struct {
        int phase, subId;
        tavik_sdl2::TFlavour flavour;
        const char* text;
    } cases[] = {
        {81, 6, tavik_sdl2::KORVA_FLAVOUR, "GAME SUSPENDED: Door was opened. ('big door', 'small door')"},
        {81, 0, tavik_sdl2::KORVA_FLAVOUR,
         "GAME SUSPENDED: Door was opened. All doors are now closed. Press 'Continue' button."},
        {81, 1, tavik_sdl2::TRIVEXA_FLAVOUR, "GAME SUSPENDED: Door was opened. ('shock sensor')"},
        {81, 17, tavik_sdl2::KORVA_FLAVOUR, "GAME SUSPENDED: Door was opened. ('coupola', 'coupola guard')"},
        {81, 31, tavik_sdl2::UDN_FLAVOUR,
         "GAME SUSPENDED: Door was opened. ('shock sensor', 'big door', 'small door', 'logic door', 'coupola guard')"},
        {103, 12, tavik_sdl2::KORVA_FLAVOUR, "ERROR: Power failure, shutting down (remaining 12sec)."},
        {22, 0, tavik_sdl2::KORVA_FLAVOUR, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("phase " + std::to_string(c.phase) + " sub-id " + std::to_string(c.subId));
        // The description call takes only the phase, so the link must already report the sub-id.
        Hold(c.phase, c.subId);
        tavik_sdl2::TerminalFlavour = c.flavour;
        EXPECT_EQ(sa.GetGamePhaseDescription(c.phase), c.text);
    }
    // The flavour is global to the program, so it is put back for the tests that run afterwards.
    tavik_sdl2::TerminalFlavour = tavik_sdl2::UNKNOWN_FLAVOUR;
}

} // namespace
