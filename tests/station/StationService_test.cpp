// The running station's service keys (only with an operator key that holds
// the service right) and the wheel commands of the database queue, as the
// master simulator receives them.
#include "StationHarness.h"

#include <algorithm>

#include "DBCommand.h"
#include "TRNGManager.h"
#include "components/TextFileSetting.h"
#include "terminal/keys/TAdminKeySystem.h"

namespace station_test {
namespace {

class StationService : public StationFixture {
protected:
    // The logic thread has handled every event posted before this call: the
    // queue is empty, and the turn that emptied it is over.
    static void Pumped(StationUnderTest& station)
    {
        EXPECT_TRUE(WaitFor([] { return !SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }));
        OnLogic(station, [] {});
    }
    static void Press(StationUnderTest& station, SDL_Keycode key, SDL_Keymod modifiers = KMOD_NONE)
    {
        station.PostSDLKeyboardEvent(true, key, modifiers);
        Pumped(station);
    }
    static void Command(StationUnderTest& station, const std::string& name, int64_t value, bool withValue)
    {
        OnLogic(station, [&] {
            DBCommand command(name);
            if (withValue)
                command.SetIntParam(value);
            station.OnDBCommand(command, kClient);
        });
    }
    std::vector<std::string> Scripts()
    {
        std::vector<std::string> scripts;
        for (auto& call : sim.Calls("RunScriptDetach"))
            scripts.push_back(std::string(call.params[0]));
        std::sort(scripts.begin(), scripts.end());
        return scripts;
    }
};

TEST_F(StationService, ServiceKeysNeedTheServiceRight)
{
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        const std::string withoutRight(51, 'n');
        std::string withRight = withoutRight;
        withRight[TRouletteStandaloneApp::SERVICE_RIGHT] = 'y';

        struct {
            const char* rights; // null: no key in
            int scripts;        // call-home scripts the master has seen after F9
        } cases[] = {{nullptr, 0}, {withoutRight.c_str(), 0}, {withRight.c_str(), 1}};
        for (const auto& c : cases) {
            OnLogic(station, [&] {
                station.pAdminKeySystem->KeyOut();
                if (c.rights != nullptr)
                    station.pAdminKeySystem->KeyIn(TAdminKeySystem::ONE_SHOT_GATE_CODE, c.rights);
            });
            Press(station, SDLK_F9);
            if (c.scripts > 0) {
                EXPECT_TRUE(WaitFor([&] { return sim.Count("RunScriptDetach") == c.scripts; }));
            }
            EXPECT_EQ(sim.Count("RunScriptDetach"), c.scripts);
        }
        Press(station, SDLK_F9, KMOD_LSHIFT);
        EXPECT_TRUE(WaitFor([&] { return sim.Count("RunScriptDetach") == 2; }));
        EXPECT_EQ(Scripts(), (std::vector<std::string>{"/Caldrion/CallHome.sh;", "/Caldrion/CallHome2.sh;"}));

        // Rotation follows the key too.
        bool rotated = false;
        OnLogic(station, [&] { rotated = station.ScreenRotate; });
        Press(station, SDLK_F3);
        bool now = rotated;
        OnLogic(station, [&] { now = station.ScreenRotate; });
        EXPECT_NE(now, rotated);
        OnLogic(station, [&] { station.pAdminKeySystem->KeyOut(); });
        Press(station, SDLK_F3);
        bool after = now;
        OnLogic(station, [&] { after = station.ScreenRotate; });
        EXPECT_EQ(after, now);
    });
}

TEST_F(StationService, WheelCommandsReachTheMaster)
{
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        Command(station, "RAISE_DRUM", 0, false);
        EXPECT_TRUE(WaitFor([&] { return sim.Count("RaiseDrum") == 1; }));
        // A speed the wheel cannot take is refused, never cut to 16 bits.
        Command(station, "MOTOR_SPEED", 70000, true);
        Command(station, "MOTOR_SPEED", -1, true);
        Command(station, "MOTOR_SPEED", 0, false);
        Command(station, "MOTOR_SPEED", 1200, true);
        EXPECT_TRUE(WaitFor([&] { return sim.Count("SetMotorSpeed") >= 1; }));
        Pumped(station);
        auto calls = sim.Calls("SetMotorSpeed");
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(static_cast<int>(calls[0].params[0]), 1200);
    });
}

// A wheel command in the database queue moves the wheel only when an
// operator program queued it; another station or a wheel may not.
TEST_F(StationService, QueuedWheelCommandsOnlyFromOperatorPrograms)
{
    for (const auto& [id, features] : {std::pair<const char*, const char*>{"REMOTE_1", "REMOTE_CONTROL;"},
                                       {"TERMINAL_2", "STANDALONE;REMOTE_CONTROL;"}})
        tdb.Exec("INSERT INTO INSTANCES (INSTANCE_ID, INSTANCE_TYPE, INSTANCE_TYPE_NUMBER, "
                 "INSTANCE_SUPPORTED_FEATURES) VALUES (?, 'PROGRAM', 2, ?)",
                 {id, features});
    auto queue = [&](const char* from, const char* name) {
        tdb.Exec("INSERT INTO COMMAND_QUEUE (CMD_FROM, CMD_FOR, CMD_NAME) VALUES (?, ?, ?)", {from, kClient, name});
    };
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        queue("TERMINAL_2", "BLOW");
        queue("WHEEL_1", "GAME_RESET");
        queue("REMOTE_1", "RAISE_DRUM");
        EXPECT_TRUE(WaitFor([&] { return sim.Count("RaiseDrum") == 1; }));
        Pumped(station);
        EXPECT_EQ(sim.Count("StartBlow"), 0);
        EXPECT_EQ(sim.Count("ResetSA"), 0);
    });
}

// The operator pages' settings kept in files on the master PC read their
// value through the running station's master link.
TEST_F(StationService, MasterFileSettingsGoThroughTheMasterLink)
{
    XmlRpc::XmlRpcValue answer;
    answer.setSize(3);
    answer[0] = 0;
    answer[1] = 0;
    answer[2] = std::string("mail.example\n");
    sim.Control("sim.set_answer", std::string("RunScript"), answer);
    // The system link's fixed port is the simulator's here.
    TRNGDriverOps ops = TRNGManager::MasterLinkOps();
    const auto create = ops.Create;
    ops.Create = [this, create](const std::string& address, int port) {
        return create(address, port == TRNGManager::SYSTEM_PORT ? sim.Port() : port);
    };
    TRNGManager::SetDriverOps(ops);
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        std::string value;
        int result = -9;
        OnLogic(station, [&] {
            result = TextFileSetting::ReadRemote("/etc/ssmtp/host", "", TextFileSetting::WHOLE_FILE, value, 1024, 1000);
        });
        EXPECT_EQ(result, 0);
        EXPECT_EQ(value, "mail.example");
        ASSERT_EQ(sim.Count("RunScript"), 1);
        EXPECT_NE(std::string(sim.Calls("RunScript")[0].params[0]).find("/etc/ssmtp/host"), std::string::npos);
    });
    TRNGManager::SetDriverOps(TRNGManager::MasterLinkOps());
}

} // namespace
} // namespace station_test
