#pragma once
// The station program in a test: the real application object with its whole
// start-up (environment, clock, database, window on the offscreen driver,
// every module), on a fresh embedded database, beside the master simulator.
// Run() runs on the test's main thread; a driver thread moves the simulator
// and reaches into the station only through the logic thread (OnLogic).
#include <gtest/gtest.h>

#include <unistd.h>

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "MyUtilsFiles.h"
#include "guisan/image.hpp"
#include "panel-art/PanelArt.h"
#include "terminal/gameflow/TGameSA.h"
#include "terminal/round/TRouletteStandaloneClient.h"
#include "terminal/app/TRouletteStandaloneApp.h"
#include "guisan/gui.hpp"
#include "guisan/input.hpp"
#include "terminal/gui/system/TSystemGUI.h"
#include "terminal/gui/comp/TBoardGraphics.h"
#include "terminal/gui/comp/THotSpot.h"
#include "support/MasterSimulator.h"
#include "support/MoneyInvariant.h"
#include "support/PaintedArt.h"
#include "support/RouletteStation.h"
#include "support/TempDatabase.h"
#include "support/WaitFor.h"

namespace station_test {

class StationUnderTest : public TRouletteStandaloneApp {
public:
    explicit StationUnderTest(const std::string& databasePath) : mDatabasePath(databasePath) {}

protected:
    int OpenDatabase() override
    {
        RouletteTestServer::DatabasePath() = mDatabasePath;
        return InitDB<RouletteTestServer>();
    }

private:
    std::string mDatabasePath;
};

// What the station would have run: recorded, never started.
class RecordedRunner {
public:
    RecordedRunner()
    {
        MyUtils::SetProcessRunner([this](const std::vector<std::string>& argv, std::string*) {
            std::lock_guard<std::mutex> lock(mMutex);
            mCalls.push_back(argv);
            return 0;
        });
    }
    ~RecordedRunner() { MyUtils::SetProcessRunner(nullptr); }
    std::vector<std::vector<std::string>> Calls()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mCalls;
    }

private:
    std::mutex mMutex;
    std::vector<std::vector<std::string>> mCalls;
};

// Waits for what the station does, bounded by three minutes: a start-up's
// full-screen pictures and panels took two minutes on a machine loaded seven
// times over its cores.
inline bool StationWait(const std::function<bool()>& done)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(180 * TestTimeFactor());
    while (!done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        usleep(20000);
    }
    return true;
}

// The start script's environment of a station whose files are in `folder`
// (also for a station run in a child process of a test).
inline void SetStationEnvironment(const std::string& folder)
{
    const std::pair<const char*, std::string> environment[] = {
        {"TERMINAL_PORT", "6000"},
        {"TERMINAL_SSH_PORT", "22"},
        {"WORKING_DIR", folder + "/assets"},
        {"OLD_GAMES_DIR", folder + "/games"},
        {"DB_SRV", ""},
        {"DB_UNAME", ""},
        {"DB_PASS", ""},
        {"LOG_FILENAME", folder + "/station"},
        {"STATION_DEMO_MASTER_DB", "1"},
    };
    for (const auto& [name, value] : environment)
        setenv(name, value.c_str(), 1);
    // The renderer the pixel tests use, named: the start's trial frames
    // on both renderers cost each start about a second of CPU (its own
    // test covers the trial). A caller's choice stands.
    setenv("STATION_RENDERER", "software", 0);
}

// The state the game's machine is in, read on the logic thread.
inline std::string StationState(TRouletteStandaloneApp& station)
{
    std::string description;
    station.Defer(
        [&] {
            if (station.pGameSA != nullptr && station.pGameSA->GetCurrentState() != nullptr)
                description = station.pGameSA->GetCurrentState()->GetDescription();
        },
        false, true);
    return description;
}

// Puts a bet of `credits` on the table's cell (x, y) when the table is
// empty; true once the table holds exactly that bet.
inline bool PlaceOneBet(TRouletteStandaloneApp& station, int x, int y, int64_t credits)
{
    return StationWait([&] {
        int64_t onTable = 0;
        station.Defer(
            [&] {
                if (station.pClient->GetBetCredit() == 0)
                    station.pClient->AddBet(x, y, credits);
                onTable = station.pClient->GetBetCredit();
            },
            false, true);
        return onTable == credits;
    });
}

// The start script's environment and the station's database rows: the
// simulator as the wheel source WHEEL_1, the KORVA style.
class StationFixture : public ::testing::Test {
protected:
    StationFixture() : sim({"--manual"})
    {
        // A folder of this fixture's own: a station of an earlier test of the
        // process (or what it left running) never meets this one's files
        // and device links.
        static int fixtures = 0;
        folder = TempDatabase::ScratchDir() + "/station_" + std::to_string(getpid()) + "_" + std::to_string(fixtures++);
        std::filesystem::create_directories(folder + "/assets/KORVA/OEM_SKIN1");
        std::filesystem::create_directories(folder + "/games");
        // The KORVA player panel's pictures and fonts, as the build paints them.
        EXPECT_TRUE(CopyPaintedArt("korva-panel", folder + "/assets/KORVA/OEM_SKIN1", panelart::PaintKorvaPanel));
        const std::string font = folder + "/assets/KORVA/OEM_SKIN1/AppFont.ttf";
        if (!std::filesystem::exists(font))
            std::filesystem::create_symlink("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", font);
        SetStationEnvironment(folder);
        tdb.Exec("INSERT INTO INSTANCES (INSTANCE_ID, INSTANCE_TYPE, INSTANCE_TYPE_NUMBER, INSTANCE_STATUS, "
                 "INSTANCE_MAC_ADDRESS, INSTANCE_PHYSICAL_IP, INSTANCE_LISTEN_PORT, INSTANCE_SUPPORTED_FEATURES) "
                 "VALUES ('WHEEL_1', 'WHEEL', 1, 'ONLINE', 'SIM', '127.0.0.1', ?, 'RNG;')",
                 {std::to_string(sim.Port())});
        Setting("TERMINAL_FLAVOUR", "KORVA");
        Setting("IS_DOUBLE_ZERO", "0");
    }
    // The station, with its device drivers, ends before the test's scripted
    // devices, which are members of the fixtures made on this one and go
    // before it: a driver never outlives its device's terminal.
    void TearDown() override { app.reset(); }
    ~StationFixture() override { std::filesystem::remove_all(folder); }

    void Setting(const std::string& name, const std::string& value)
    {
        tdb.Exec("UPDATE OR INSERT INTO CONFIGURATION (CLIENT_IP, ATTR_NAME, ATTR_STRING_VALUE) VALUES ('GLOBAL', ?, ?) "
                 "MATCHING (CLIENT_IP, ATTR_NAME)",
                 {name, value});
    }

    // A confirmed pay-in (one credit per money unit); cashable unless
    // another money conversion is named (1007 restricted, 1009 non-restricted).
    void PayIn(int64_t credits, int conversion = 1008)
    {
        ASSERT_EQ(tdb.QueryInt("select RESULT from C_MONEY_IN(?, 0, ?, ?, 1)",
                               {kClient, std::to_string(conversion), std::to_string(credits)}),
                  0);
    }

    // The station's credit in the three balance meters, its registrations
    // and its saved bets, as the database has them.
    int64_t Balance()
    {
        return tdb.QueryInt("select coalesce(sum(COUNTER_VALUE), 0) from DIGITAL_COUNTERS where CLIENT_IP=? and "
                            "COUNTER_INDEX in (10, 11, 12)",
                            {kClient});
    }
    // Credits held apart for the devices' payouts not yet settled.
    int64_t Held()
    {
        return tdb.QueryInt("select coalesce(sum(HELD_CASHABLE + HELD_NONRESTRICTED), 0) from DEVICE_PAYOUTS where "
                            "CLIENT_IP=? and SETTLED = 0",
                            {kClient});
    }
    // One of the station's meters, as the database has it.
    int64_t Meter(int id)
    {
        return tdb.QueryInt("select coalesce(sum(COUNTER_VALUE), 0) from DIGITAL_COUNTERS where CLIENT_IP=? and "
                            "COUNTER_INDEX=?",
                            {kClient, std::to_string(id)});
    }
    int64_t Registered() { return tdb.QueryInt("select count(*) from GAME_CLIENTS where CLIENT_IP=?", {kClient}); }
    int64_t SavedBets() { return tdb.QueryInt("select count(*) from BETS_HISTORY where CLIENT_IP=?", {kClient}); }

    // The round of 5 on 17 with 1000 paid in is settled: won once, the
    // station out of the game, the money whole.
    void ExpectWonOnceAndSettled(MoneyInvariant& invariant)
    {
        EXPECT_EQ(Balance(), 1000 - 5 + 180);
        EXPECT_EQ(Registered(), 0);
        EXPECT_TRUE(invariant.Holds());
    }

    // Starts the station, runs the driver on its own thread while the
    // station runs here, and ends the station when the driver is done;
    // `started` runs once the station is made, before its threads run.
    void RunStation(const std::function<void(StationUnderTest&)>& driver,
                    const std::function<void(StationUnderTest&)>& started = {})
    {
        app = std::make_unique<StationUnderTest>(tdb.Path());
        app->mMasterClockPort = sim.Port();
        ASSERT_EQ(app->Init(), 0);
        if (started)
            started(*app);
        std::thread thread([&] {
            driver(*app);
            app->Quit();
        });
        app->Run();
        thread.join();
        app.reset();
        // The GUI's end empties the image cache: a picture left there is a
        // reference that its holder never dropped.
        EXPECT_EQ(gcn::Image::loader.Size(), 0u) << "pictures held past the station's end";
    }

    // Runs on the station's logic thread and waits for it.
    static void OnLogic(StationUnderTest& station, const std::function<void()>& work)
    {
        station.Defer(work, false, true);
    }

    // Reads a value on the logic thread.
    template <class T>
    static T Logic(StationUnderTest& station, const std::function<T()>& read)
    {
        T value{};
        OnLogic(station, [&] { value = read(); });
        return value;
    }

    // Runs on the draw thread and waits for it.
    template <class T>
    static T OnDraw(StationUnderTest& station, std::function<T()> work)
    {
        auto promise = std::make_shared<std::promise<T>>();
        std::future<T> result = promise->get_future();
        station.DeferToDraw([promise, work] { promise->set_value(work()); }, true);
        EXPECT_EQ(result.wait_for(kWaitBound), std::future_status::ready);
        return result.get();
    }

    // A touch as the touch screen's driver gives it: button down and up at
    // one point (screen coordinates), through the station's own event queue.
    static void Touch(SDL_Point at)
    {
        for (uint32_t type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            ASSERT_TRUE(PushTouch(type, at)) << SDL_GetError();
            usleep(30000);
        }
    }
    // One button event of a touch (down or up) into SDL's queue; with
    // `made`, stamped as made then (SDL stamps it as pushed otherwise).
    static bool PushTouch(uint32_t type, SDL_Point at, uint32_t made = 0)
    {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = at.x;
        e.button.y = at.y;
        if (made == 0)
            return SDL_PushEvent(&e) == 1;
        e.button.timestamp = made;
        return SDL_PeepEvents(&e, 1, SDL_ADDEVENT, 0, 0) == 1;
    }
    // A whole touch (down and up) made at `made` on SDL's clock, however
    // late it is pushed.
    static bool TouchMadeAt(SDL_Point at, uint32_t made)
    {
        return PushTouch(SDL_MOUSEBUTTONDOWN, at, made) && PushTouch(SDL_MOUSEBUTTONUP, at, made);
    }

    // Whether every pointer event sent so far has been taken: none waits in
    // SDL's queue or in the toolkit's input (read on the logic thread, which
    // moves both). What a touch did shows only after that; a touch sent again
    // before it would land on what the first one uncovered.
    static bool TouchesTaken(StationUnderTest& station)
    {
        bool taken = false;
        OnLogic(station, [&] {
            gcn::Gui* toolkit = station.pGUI != nullptr ? station.pGUI->Toolkit() : nullptr;
            taken = !SDL_HasEvents(SDL_MOUSEMOTION, SDL_MOUSEWHEEL) &&
                    (toolkit == nullptr || toolkit->getInput() == nullptr || toolkit->getInput()->isMouseQueueEmpty());
        });
        return taken;
    }

    // The state the machine is in, read on the logic thread.
    static std::string State(StationUnderTest& station) { return StationState(station); }

    // Bounded by three minutes: the first state follows the whole start-up,
    // whose full-screen pictures and panels took two minutes on a machine
    // loaded seven times over its cores.
    static bool WaitForState(StationUnderTest& station, const std::string& description)
    {
        return WaitForStation([&] { return State(station) == description; });
    }
    // The same bound for what the station does after a start or through a
    // round's win animation (a restart's settlement follows both).
    static bool WaitForStation(const std::function<bool()>& done) { return StationWait(done); }

    // Moves the simulator to its next stage and waits for the station's state.
    void StepTo(StationUnderTest& station, const std::string& state)
    {
        sim.Control("sim.step", 1);
        EXPECT_TRUE(WaitForState(station, state)) << "waiting for " << state << ", in " << State(station);
    }
    // The station up with the credit its client reads, then the next round
    // open for bets; the simulator holds the win number when one is given.
    void OpenBetting(StationUnderTest& station, int64_t credits, int winNumber = -1)
    {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        ASSERT_TRUE(WaitForCredit(station, credits));
        if (winNumber >= 0)
            sim.Control("sim.set_win_number", winNumber);
        for (const char* state : {"New Game Init", "AllowBets"}) {
            sim.Control("sim.step", 1);
            ASSERT_TRUE(WaitForState(station, state)) << State(station);
        }
    }
    // Last bets, no more bets, the draw: the round settled and the station at
    // its next New Game Init; false, with the state it stayed in, otherwise.
    bool EndRound(StationUnderTest& station)
    {
        for (const char* state : {"BetsClosing", "CloseBets", "New Game Init"}) {
            sim.Control("sim.step", 1);
            if (!WaitForState(station, state)) {
                ADD_FAILURE() << "waiting for " << state << ", in " << State(station);
                return false;
            }
        }
        return true;
    }
    // The client has read the station's balance (its credit poll runs every
    // few seconds after the start).
    static bool WaitForCredit(StationUnderTest& station, int64_t credits)
    {
        return WaitFor([&] {
            int64_t known = 0;
            OnLogic(station, [&] { known = station.pClient->BalanceManager()->GetBalance().Total(); });
            if (known == credits)
                return true;
            usleep(20000);
            return false;
        });
    }

    // Where a finger goes for the bet position (x, y) of the table or the
    // racetrack: its snap point on the screen.
    static SDL_Point BetPosition(StationUnderTest& station, bool track, int x, int y)
    {
        return OnDraw<SDL_Point>(station, [&] {
            auto* board = dynamic_cast<TBoardGraphics*>(station.GetModuleByName("BoardGraphics1"));
            THotSpot* spot = board != nullptr ? board->Spot(track, x, y) : nullptr;
            if (spot == nullptr)
                return SDL_Point{-1, -1};
            return SDL_Point{spot->GetSnapPointX() + TBoardGraphics::pbX, spot->GetSnapPointY() + TBoardGraphics::pbY};
        });
    }

    static int64_t BetOn(StationUnderTest& station, int x, int y)
    {
        int64_t credit = 0;
        OnLogic(station, [&] { credit = station.pClient->GetBet(x, y); });
        return credit;
    }

    static int64_t BetCredit(StationUnderTest& station)
    {
        int64_t credit = 0;
        OnLogic(station, [&] { credit = station.pClient->GetBetCredit(); });
        return credit;
    }

    // The station's log files of this test, whole.
    std::string LogText()
    {
        std::string text;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().filename().string().rfind("station", 0) == 0) {
                std::ifstream in(entry.path());
                std::stringstream all;
                all << in.rdbuf();
                text += all.str();
            }
        return text;
    }
    static int Count(const std::string& text, const std::string& part)
    {
        int n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    }

    static constexpr const char* kClient = "TERMINAL_1";

    RecordedRunner runner;
    MasterSimulator sim;
    TempDatabase tdb;
    std::string folder;
    std::unique_ptr<StationUnderTest> app;
};

} // namespace station_test
