// The whole station in a round with its bets committed, while the master
// pauses, reports an error, drops its link and repairs the database: each
// stops the round and the round goes on afterwards, paid once. And the win
// tilts: the station stops, stays registered in the round, and the next
// start settles it.
#include "StationHarness.h"

#include <atomic>
#include <memory>
#include <thread>

#include "terminal/gameflow/TGameSAErrors.h"
#include "terminal/gameflow/TGameSAStates.h"
#include "TRGBAnimations.h"
#include "support/MoneyInvariant.h"

namespace station_test {
namespace {

class StationErrors : public StationFixture {
protected:

    // The state is current and has been entered (a state handed over shows
    // its name one poll before it is entered).
    static bool WaitForEntered(StationUnderTest& station, const std::string& description)
    {
        return WaitForState(station, description) && WaitFor([&] {
                   uint32_t enters = 0;
                   OnLogic(station, [&] { enters = station.pGameSA->GetCurrentState()->OnEnterCounter; });
                   return enters > 0;
               });
    }

    // One straight-up bet of 5 on 17, on the table and in the balance. Just
    // after a start the station can still refuse it for a moment (its
    // balance not read yet, a start-up lock), so it is placed until it lies.
    static bool PlaceBet(StationUnderTest& station)
    {
        return WaitFor([&] {
            int64_t onTable = 0;
            OnLogic(station, [&] {
                if (station.pClient->GetBetCredit() == 0)
                    station.pClient->AddBet(12, 3, 5);
                onTable = station.pClient->GetBetCredit();
            });
            if (onTable == 5)
                return true;
            usleep(20000);
            return false;
        });
    }

    // From a new game to bets closed with one straight-up bet of 5 on 17.
    void PlayUntilBetsClosed(StationUnderTest& station)
    {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        sim.Control("sim.goto", 21);
        ASSERT_TRUE(WaitForEntered(station, "AllowBets"));
        ASSERT_TRUE(PlaceBet(station));
        sim.Control("sim.goto", 24);
        ASSERT_TRUE(WaitForState(station, "BetsClosing"));
        sim.Control("sim.goto", 30);
        ASSERT_TRUE(WaitForState(station, "CloseBets"));
    }

    // The master holds a phase until the station is in the state, then goes
    // back to its round, and the station to the state it names.
    void Interrupt(StationUnderTest& station, int phase, const std::string& error, const std::string& after)
    {
        SCOPED_TRACE("phase " + std::to_string(phase));
        sim.Control("sim.hold", phase, 0);
        ASSERT_TRUE(WaitForState(station, error)) << State(station);
        if (error != "GamePaused") {
            EXPECT_TRUE(WaitFor([&] { return !ClientEnabled(station); })) << "the client plays on in " << error;
        }
        sim.Control("sim.release");
        ASSERT_TRUE(WaitForState(station, after)) << State(station);
    }

    static bool ClientEnabled(StationUnderTest& station)
    {
        bool enabled = false;
        OnLogic(station, [&] { enabled = station.pClient->IsEnabled(); });
        return enabled;
    }

    // Counts the actions of a name the station raises from now on.
    static std::shared_ptr<std::atomic<int>> Heard(StationUnderTest& station, const char* action)
    {
        auto count = std::make_shared<std::atomic<int>>(0);
        OnLogic(station, [&] {
            station.AddActionListener(action,
                                      new tavik_sdl2::TahLambda([count](std::string, void*) { ++*count; },
                                                                tavik_sdl2::TActionHandler::ahtExecuteEndless),
                                      tavik_sdl2::ACTION_NORMAL);
        });
        return count;
    }

    // The win transfer into the station's account fails while it is set.
    void BreakWinTransfer()
    {
        tdb.Exec("CREATE EXCEPTION TEST_NO_WIN 'win transfer refused'");
        tdb.Exec("CREATE TRIGGER TEST_NO_WIN_TRANSFER FOR CREDIT_TRANSFERS BEFORE INSERT AS BEGIN "
                 "IF (NEW.FROM_IP = 'ROULETTE') THEN EXCEPTION TEST_NO_WIN; END");
    }
    void MendWinTransfer() { tdb.Exec("DROP TRIGGER TEST_NO_WIN_TRANSFER"); }
};

TEST_F(StationErrors, EachErrorStopsTheRoundAndTheRoundIsPaidOnce)
{
    PayIn(1000);
    MoneyInvariant invariant(tdb.Path(), kClient);
    sim.Control("sim.set_win_number", 17);
    sim.Control("sim.goto", 20);
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        sim.Control("sim.goto", 21);
        ASSERT_TRUE(WaitForState(station, "AllowBets"));
        // A pause in bets open comes back to the same round state object.
        tavik_sdl2::TSAState* open = nullptr;
        OnLogic(station, [&] { open = station.pGameSA->GetCurrentState(); });
        Interrupt(station, 0, "GamePaused", "AllowBets");
        // Entered again at the poll after the pause stepped back.
        EXPECT_TRUE(WaitFor([&] {
            uint32_t enters = 0;
            OnLogic(station, [&] { enters = open->OnEnterCounter; });
            return enters == 2;
        }));
        OnLogic(station, [&] { EXPECT_EQ(station.pGameSA->GetCurrentState(), open); });
        ASSERT_TRUE(PlaceBet(station));
        sim.Control("sim.goto", 24);
        ASSERT_TRUE(WaitForState(station, "BetsClosing"));
        sim.Control("sim.goto", 30);
        ASSERT_TRUE(WaitForState(station, "CloseBets"));
        ASSERT_EQ(Balance(), 1000 - 5);

        Interrupt(station, 0, "GamePaused", "CloseBets");
        // A game error during a pause is still the pause.
        sim.Control("sim.hold", 0, 0);
        ASSERT_TRUE(WaitForState(station, "GamePaused"));
        sim.Control("sim.hold", 60, 0);
        usleep(1000000);
        EXPECT_EQ(State(station), "GamePaused");
        sim.Control("sim.release");
        ASSERT_TRUE(WaitForState(station, "CloseBets"));

        // The error light while the error lasts, the round's light after it.
        sim.Control("sim.hold", 81, 0);
        ASSERT_TRUE(WaitForState(station, "GameError")) << State(station);
        EXPECT_TRUE(WaitFor([&] { return !ClientEnabled(station); }));
        EXPECT_TRUE(WaitFor([] { return rgbanimation::LastPresetName() == "RouletteError"; }));
        sim.Control("sim.release");
        ASSERT_TRUE(WaitForState(station, "CloseBets")) << State(station);
        EXPECT_TRUE(WaitFor([] { return rgbanimation::LastPresetName() == "BetsClosed"; }));
        sim.Fault("*", "close");
        ASSERT_TRUE(WaitForState(station, "RPC_Error")) << State(station);
        sim.ClearFaults();
        ASSERT_TRUE(WaitForState(station, "CloseBets")) << State(station);
        Interrupt(station, 52, "ErrorDBDisconnect", "CloseBets");

        // Nothing was booked or saved again meanwhile.
        EXPECT_EQ(SavedBets(), 1);
        EXPECT_EQ(Balance(), 1000 - 5);
        EXPECT_EQ(Registered(), 1);
        EXPECT_TRUE(ClientEnabled(station));
        sim.Control("sim.step", 1);   // 31: 17
        EXPECT_TRUE(WaitForState(station, "New Game Init")) << State(station);
    });
    EXPECT_EQ(SavedBets(), 1);
    ExpectWonOnceAndSettled(invariant);
}

TEST_F(StationErrors, ARepairedDatabaseThatStaysAwayKeepsTheRound)
{
    PayIn(1000);
    MoneyInvariant invariant(tdb.Path(), kClient);
    sim.Control("sim.set_win_number", 17);
    sim.Control("sim.goto", 20);
    const std::string away = tdb.Path() + ".away";
    RunStation([&](StationUnderTest& station) {
        PlayUntilBetsClosed(station);
        sim.Control("sim.hold", 52, 0);
        ASSERT_TRUE(WaitForState(station, "ErrorDBDisconnect"));
        // The master is done, but the database cannot be opened again: the
        // round stays where it was instead of being decided on failed reads.
        std::filesystem::rename(tdb.Path(), away);
        sim.Control("sim.release");
        usleep(3000000);
        EXPECT_EQ(State(station), "ErrorDBDisconnect");
        std::filesystem::rename(away, tdb.Path());
        ASSERT_TRUE(WaitForState(station, "CloseBets")) << State(station);

        // The database drops again just as the round is taken up: the
        // round is not given up on the failed read of the registration.
        OnLogic(station, [&] {
            gamesa_db::Disconnect();
            std::filesystem::rename(tdb.Path(), away);
            station.pGameSA->SetNext(new TStatePrepareClient(station.pGameSA));
        });
        ASSERT_TRUE(WaitForState(station, "Preparing client..."));
        usleep(3000000);
        EXPECT_EQ(State(station), "Preparing client...");
        std::filesystem::rename(away, tdb.Path());
        ASSERT_TRUE(WaitForState(station, "CloseBets")) << State(station);
        sim.Control("sim.step", 1);   // 31: 17
        EXPECT_TRUE(WaitForState(station, "New Game Init")) << State(station);
    });
    EXPECT_EQ(SavedBets(), 1);
    ExpectWonOnceAndSettled(invariant);
}

TEST_F(StationErrors, TransferTiltKeepsTheRoundForTheRestart)
{
    PayIn(1000);
    MoneyInvariant invariant(tdb.Path(), kClient);
    sim.Control("sim.set_win_number", 17);
    sim.Control("sim.goto", 20);
    RunStation([&](StationUnderTest& station) {
        PlayUntilBetsClosed(station);
        BreakWinTransfer();
        sim.Control("sim.step", 1);   // 31: 17, the win cannot be paid
        ASSERT_TRUE(WaitForState(station, "ErrorTransferWinTilt")) << State(station);
        EXPECT_TRUE(WaitFor([&] { return !ClientEnabled(station); }));
        // It names the win that was not paid, not the pay-in's failure code.
        OnLogic(station, [&] {
            auto* tilt = dynamic_cast<TStateErrorTransferWinTilt*>(station.pGameSA->GetCurrentState());
            ASSERT_NE(tilt, nullptr);
            EXPECT_EQ(tilt->wonCredits, 180);
        });
        // It stays, and the master going on changes nothing.
        sim.Control("sim.step", 2);   // 40, 0
        usleep(1500000);
        EXPECT_EQ(State(station), "ErrorTransferWinTilt");
        EXPECT_FALSE(ClientEnabled(station));
    });
    EXPECT_EQ(Registered(), 1);
    EXPECT_EQ(Balance(), 1000 - 5);
    EXPECT_TRUE(invariant.Holds());

    MendWinTransfer();
    RunStation([&](StationUnderTest& station) {
        EXPECT_TRUE(WaitForState(station, "New Game Init")) << State(station);
    });
    ExpectWonOnceAndSettled(invariant);
    // Once only.
    RunStation([&](StationUnderTest& station) { EXPECT_TRUE(WaitForState(station, "New Game Init")); });
    EXPECT_EQ(Balance(), 1000 - 5 + 180);
}

// A 00 recorded for the round of a station set up for a single zero is no
// number of its wheel: the restart gives the round back instead of stopping.
TEST_F(StationErrors, A00RecordedForASingleZeroStationIsGivenBack)
{
    PayIn(1000);
    MoneyInvariant invariant(tdb.Path(), kClient);
    sim.Control("sim.goto", 20);
    RunStation([&](StationUnderTest& station) { PlayUntilBetsClosed(station); });
    // Meanwhile the master recorded 00 for the round and went on to its next game.
    tdb.Exec("UPDATE GAME_PHASE_DATA SET WIN_NUM = 37 WHERE GAME_ID = (SELECT MAX(GAME_ID) FROM GAME_CLIENTS "
             "WHERE CLIENT_IP = ?)",
             {kClient});
    sim.Control("sim.step", 4);   // 31, 40, 0, 20

    RunStation([&](StationUnderTest& station) {
        EXPECT_TRUE(WaitForState(station, "New Game Init")) << State(station);
        EXPECT_TRUE(ClientEnabled(station));
    });
    EXPECT_EQ(Registered(), 0);
    EXPECT_EQ(Balance(), 1000);
    EXPECT_TRUE(invariant.Holds({.meters = true, .gameMeters = false}));   // a refund counts as won back
}

TEST_F(StationErrors, AnotherGameOnTheMasterStartsTheRoundAfresh)
{
    PayIn(1000);
    MoneyInvariant invariant(tdb.Path(), kClient);
    sim.Control("sim.goto", 20);
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        sim.Control("sim.goto", 21);
        ASSERT_TRUE(WaitForEntered(station, "AllowBets"));
        ASSERT_TRUE(PlaceBet(station));
        auto entered = Heard(station, "SAEnterErrorGameID");
        auto left = Heard(station, "SAExitErrorGameID");
        sim.Control("sim.goto", 20);   // the master's next game, the station still in the last
        ASSERT_TRUE(WaitForState(station, "New Game Init")) << State(station);
        EXPECT_TRUE(WaitFor([&] { return *left == 1; }));
        EXPECT_EQ(*entered, 1);
        EXPECT_EQ(Registered(), 0);
        sim.Control("sim.goto", 21);
        EXPECT_TRUE(WaitForState(station, "AllowBets"));
        EXPECT_EQ(Registered(), 1);
    });
    // The bet never left the station.
    EXPECT_EQ(Balance(), 1000);
    EXPECT_EQ(SavedBets(), 0);
    EXPECT_TRUE(invariant.Holds());
}

TEST_F(StationErrors, FailedRegistrationRepairsAnOldOneOrStays)
{
    sim.Control("sim.goto", 20);
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        // Left registered in an old game, and no registration goes through.
        tdb.Exec("INSERT INTO GAME_CLIENTS (GAME_ID, CLIENT_IP) VALUES (1234, ?)", {kClient});
        tdb.Exec("CREATE EXCEPTION TEST_NO_REG 'registration refused'");
        tdb.Exec("CREATE TRIGGER TEST_NO_REGISTRATION FOR GAME_CLIENTS BEFORE INSERT AS BEGIN "
                 "EXCEPTION TEST_NO_REG; END");
        auto entered = Heard(station, "SAEnterErrorClientRegistration");
        auto polls = Heard(station, "SAOnRegistrationError");
        sim.Control("sim.goto", 21);
        // The old registration is found and removed; the next attempt fails
        // with nothing left to repair, and the station stays.
        ASSERT_TRUE(WaitFor([&] { return *entered == 2; })) << State(station);
        EXPECT_EQ(Registered(), 0);
        ASSERT_TRUE(WaitForState(station, "RegistrationError"));
        EXPECT_TRUE(WaitFor([&] { return !ClientEnabled(station); }));
        // Raised at every poll while it stays: three more polls, in the same
        // state, not entered again.
        const int before = *polls;
        EXPECT_TRUE(WaitFor([&] { return *polls - before >= 3 || (usleep(20000), false); }))
            << "raised at every poll";
        EXPECT_EQ(State(station), "RegistrationError");
        EXPECT_EQ(*entered, 2);
    });
}

TEST_F(StationErrors, FailedUnregistrationStaysWhileTheDatabaseShowsTheGame)
{
    sim.Control("sim.goto", 20);
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        sim.Control("sim.goto", 21);
        ASSERT_TRUE(WaitForState(station, "AllowBets"));
        tdb.Exec("CREATE EXCEPTION TEST_NO_UNREG 'unregistration refused'");
        tdb.Exec("CREATE TRIGGER TEST_NO_UNREGISTRATION FOR GAME_CLIENTS BEFORE DELETE AS BEGIN "
                 "EXCEPTION TEST_NO_UNREG; END");
        auto polls = Heard(station, "SAOnUnregisterError");
        sim.Control("sim.goto", 30);
        sim.Control("sim.step", 1);   // 31
        ASSERT_TRUE(WaitForState(station, "UN_RegistrationError")) << State(station);
        usleep(2000000);
        EXPECT_EQ(State(station), "UN_RegistrationError");
        // A loaded machine polls less often, never more.
        EXPECT_LE(*polls, 3) << "every 1.5 s";
        EXPECT_TRUE(WaitFor([&] { return *polls >= 1 || (usleep(20000), false); }));
        EXPECT_EQ(State(station), "UN_RegistrationError");
        EXPECT_EQ(Registered(), 1);
    });
}

TEST_F(StationErrors, RestartOfTheStationEndsTheRunWithItsMarker)
{
    sim.Control("sim.goto", 40);
    app = std::make_unique<StationUnderTest>(tdb.Path());
    app->mMasterClockPort = sim.Port();
    ASSERT_EQ(app->Init(), 0);
    std::atomic<bool> ended{false};
    std::thread driver([&] {
        EXPECT_TRUE(WaitForState(*app, "New Game Init"));
        sim.Control("sim.hold", 101, 0);
        // The station ends by itself; a guard ends it if it does not.
        for (int i = 0; i < 200 && !ended; ++i)
            usleep(100000);
        if (!ended)
            app->Quit();
    });
    app->Run();
    ended = true;
    driver.join();
    app.reset();
    EXPECT_EQ(tdb.QueryString("select ATTR_STRING_VALUE from CONFIGURATION where CLIENT_IP=? and ATTR_NAME='POWER_STATE'",
                              {kClient}),
              "RESTART_STATION");
    int reboots = 0;
    for (const auto& argv : runner.Calls())
        reboots += argv == std::vector<std::string>{"shutdown", "-r", "+1"} ? 1 : 0;
    EXPECT_EQ(reboots, 1);
}

} // namespace
} // namespace station_test
