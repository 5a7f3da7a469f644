// The station application base on a fresh embedded database with the real
// database thread: its backup file, the announced keys, the tilt lock, the
// SAS link reactions, and the station's database commands as another
// attachment queues them, through the engine's events.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "TAnyGameClient.h"
#include "TLangMessages.h"
#include "TStandaloneBalanceManager.h"
#include "terminal/app/TMoneyWiring.h"
#include "terminal/app/TStationWiring.h"
#include "THash.h"
#include "RollbackTransaction.h"
#include "TRouletteDBSrv.h"
#include "TStandaloneApplication.h"
#include "Ticks.h"
#include "crypto.h"
#include "support/DemoCards.h"
#include "support/MinimalApplication.h"
#include "support/MoneyInvariant.h"
#include "support/QuietBalanceManager.h"
#include "support/RecordingDBApplication.h"
#include "support/TempDatabase.h"
#include "terminal/keys/TAdminKeySystem.h"
#include "terminal/meters/TCounterSystem.h"
#include "terminal/drv/money/TMoneyAcceptor.h"
#include "terminal/drv/HID/THumanInputDevices.h"
#include "terminal/drv/system/TSystemDevices.h"
#include "terminal/gui/operator/TMenuGUI.h"

using namespace tavik_sdl2;

namespace {

std::string gStationDatabase;

class StationTestServer : public TRouletteDBSrv {
public:
    StationTestServer() { mDBAlias = gStationDatabase; }
};

using StationTestBalance = QuietBalanceManager;

// The game client with the SAS link's two online locks, which the SAS
// module registers in the station.
class StationTestClient : public TAnyGameClient {
public:
    int Load(void* initData) override
    {
        const int result = TAnyGameClient::Load(initData);
        TLocks* online = Lock.LockGroup(Lock.RegisterLockGroup(4, "Online system group", 4000, TLocks::LRB_REPLACE));
        if (online != nullptr) {
            online->RegisterLock(1, TStandaloneApplication::LOCK_ID_ONLINE_SYSTEM, TLocks::LRB_REPLACE,
                                 "Online system lock", 302, "Online system requested a lock.");
            online->RegisterLock(3, TStandaloneApplication::LOCK_ID_ONLINE_SYSTEM_DOWN, TLocks::LRB_REPLACE,
                                 "Online system down", 338, "Could not establish communication with online system");
        }
        return result;
    }
    bool IsGameError() override { return false; }
    int IsBigWin() override { return 0; }
    int ClearBets() override { return 0; }
    TBalanceManager* BalanceManager() override { return bm != nullptr ? bm : &balance; }
    StationTestBalance balance;
    TBalanceManager* bm = nullptr;   // the real one, when a test wants money
};

// Stands where the meter module will be registered.
class StationTestCounters : public TAppModule {
public:
    int Load(void*) override { return 0; }
};

class StationTestApp : public RecordingDBApplication<TStandaloneApplication> {
public:
    StationTestApp() : RecordingDBApplication("station") {}
    // The disk-sync thread calls DiskSync and the tear-down of the modules
    // may ask for the client: the application ends while this part is
    // whole, not in the base's destructor.
    ~StationTestApp() override { EndTestApplication(*this, destroyed); }

    int Init() override { return TStandaloneApplication::Init(); }
    TAnyGameClient* Client() const override { return client; }

    TAnyGameClient* client = nullptr;
    std::atomic<int> syncs{0};

protected:
    void DiskSync() override { ++syncs; }
};

class StationBaseTest : public ::testing::Test {
protected:
    StationBaseTest() { gStationDatabase = tdb.Path(); }

    void SetUp() override
    {
        static int initData = 1;
        app.SetParam("DBUser", HashKey(ScrambleCredentialForEnvironment("SYSDBA"), true), PARAM_CACHE);
        app.SetParam("MACAddress", "00:11:22:33:44:55", PARAM_CACHE);
        app.SetParam("realClientIP", "10.1.2.3", PARAM_CACHE);
        app.SetParam("ClientPort", "6666", PARAM_CACHE);
        ASSERT_EQ(app.InitDB<StationTestServer>(), 0);
        ASSERT_GE(app.RegisterWithDB("TERMINAL", {"STANDALONE", "REMOTE_CONTROL"}), 0);
        ASSERT_EQ(app.ClientID(), "TERMINAL_1");

        client = new StationTestClient();
        ASSERT_EQ(client->Init(&app, "GameClient1", &initData, 0), 0);
        app.client = client;
        auto* hid = new THumanInputDevices();
        hid->Init(&app, "HID1", &initData, 0);
        devices = new TSystemDevices();
        devices->Init(&app, "SystemDevices1", &initData, 0);
        if (WithMoney()) {
            bNoBoard = true;
            auto* counters = new TCounterSystem();
            counters->Init(&app, "CounterSystem1", nullptr, -1);
            ASSERT_EQ(counters->Load(reinterpret_cast<void*>(1)), 0);
            (new TLangMessages())->Init(&app, "LangMessages1", nullptr, 0);
            money = new TMoneyAcceptor();
            money->Init(&app, "MoneyAcceptor1", nullptr, 0);
        } else {
            (new StationTestCounters())->Init(&app, "CounterSystem1", &initData, 0);
        }
        keys = new TAdminKeySystem();
        ASSERT_EQ(keys->Init(&app, "AdminKeySystem1", &initData, 0), 0);
        if (WithMoney()) {
            balance.reset(new TStandaloneBalanceManager());
            WireMoneyToStation(*balance, app);
            WireMoneyDevices(*money, app);
            ASSERT_EQ(balance->Load(nullptr), 0);
            balance->OnEnable();
            client->bm = balance.get();
        }
        BeforeInit();
        ASSERT_EQ(app.Init(), 0);
        for (const char* name : {"OnClientTiltLock", "OnGroupTiltLock", "DBParameterChanged"})
            app.AddActionListener(name,
                                  new TahLambda([this](std::string n, void*) { actions.push_back(n); },
                                                TActionHandler::ahtExecuteEndless),
                                  ACTION_NORMAL);
        app.AddActionListener("OnAttendantPayin",
                              new TahLambda([this](std::string, void* data) {
                                  payins.push_back(reinterpret_cast<intptr_t>(data));
                              }, TActionHandler::ahtExecuteEndless),
                              ACTION_NORMAL);
        app.Turn();
        app.Flush();
    }

    void TearDown() override
    {
        if (balance)
            app.UnregisterAllActionHandlersByRelatedObject(balance.get(), true);
        // A test that destroyed the application has freed the client with
        // the other modules.
        if (client != nullptr && !app.destroyed)
            client->bm = nullptr;
    }

    virtual bool WithMoney() const { return false; }
    virtual void BeforeInit() {}

    // Another program on the same database: its own attachment.
    void Queue(const std::string& from, const std::string& to, const std::string& name,
               const std::string& intParam = "", const std::string& text1 = "", const std::string& text2 = "")
    {
        tdb.Exec("INSERT INTO COMMAND_QUEUE (CMD_FROM, CMD_FOR, CMD_NAME, CMD_PARAM1, CMD_PARAM2, CMD_PARAM3) "
                 "VALUES (?, ?, ?, NULLIF(?, ''), NULLIF(?, ''), NULLIF(?, ''))",
                 {from, to, name, intParam, text1, text2});
    }

    void RegisterProgram(const std::string& id, const std::string& type, const std::string& features)
    {
        tdb.Exec("INSERT INTO INSTANCES (INSTANCE_ID, INSTANCE_TYPE, INSTANCE_TYPE_NUMBER, "
                 "INSTANCE_SUPPORTED_FEATURES) VALUES (?, ?, 1, ?)",
                 {id, type, features});
    }

    // Runs the logic loop on the program's clock until the station has
    // executed `count` commands (the engine posts events on a thread of its
    // own), or the limit has passed.
    void RunUntilCommands(size_t count, std::chrono::milliseconds limit = std::chrono::seconds(20))
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (app.Commands().size() < count && std::chrono::steady_clock::now() < deadline) {
            ticks.Advance(1000);
            app.Turn();
            app.Flush();
            app.Turn();
            std::this_thread::yield();
        }
        app.Turn();
    }

    std::vector<std::string> TakeActions()
    {
        app.ProcessActions();
        app.ExecuteActions(ACTION_NORMAL);
        return std::exchange(actions, {});
    }

    bool Locked(int32_t id) { return client->Lock.IsIDLocked(id); }

    ManualTicks ticks{10000};
    TempDatabase tdb;
    StationTestApp app;
    StationTestClient* client = nullptr;
    TSystemDevices* devices = nullptr;
    TMoneyAcceptor* money = nullptr;
    TAdminKeySystem* keys = nullptr;
    std::unique_ptr<TStandaloneBalanceManager> balance;
    std::vector<std::string> actions;
    std::vector<intptr_t> payins;
};

// ---------------------------------------------------------------------------
// Backup file and announced keys

TEST(StationBackupFile, OnlyValidJsonIsKept)
{
    const std::string path = TempDatabase::ScratchDir() + "/backup_" + std::to_string(getpid()) + ".chk";
    struct Case {
        const char* content;
        Json::ValueType type;
    };
    const Case cases[] = {
        {"{\"RNGVersion\": \"2.1\"}", Json::objectValue},
        {"[1, 2]", Json::arrayValue},     // parses; readers want an object
        {"{\"RNGVersion\": ", Json::nullValue},
        {"", Json::nullValue},
    };
    for (const Case& c : cases) {
        std::ofstream(path) << c.content;
        const Json::Value value = TStandaloneApplication::ReadBackupFile(path);
        EXPECT_EQ(value.type(), c.type) << c.content;
    }
    std::ofstream(path) << "{\"RNGVersion\": \"2.1\", \"CORE_1\": \"abc\"}";
    EXPECT_EQ(TStandaloneApplication::ReadBackupFile(path)["RNGVersion"].asString(), "2.1");
    ::unlink(path.c_str());
    EXPECT_TRUE(TStandaloneApplication::ReadBackupFile(path).isNull());
}

TEST_F(StationBaseTest, ChangesOfTheAnnouncedKeysRaiseTheirAction)
{
    EXPECT_EQ(TParamMan::ParametersThatTriggerAction.size(), 94u);
    app.GetOrSetParam("MAX_CREDITS", "100", "Max credits", "", PARAM_READ_GLOBAL_WRITE_GLOBAL);
    app.GetOrSetParam("NOT_ANNOUNCED", "1", "Other", "", PARAM_READ_GLOBAL_WRITE_GLOBAL);
    app.Turn();
    TakeActions();
    app.SetParam("MAX_CREDITS", "200", PARAM_GLOBAL);
    app.SetParam("NOT_ANNOUNCED", "2", PARAM_GLOBAL);
    app.Turn();
    app.Flush();
    app.Turn();
    EXPECT_EQ(TakeActions(), std::vector<std::string>{"DBParameterChanged"});
}

// ---------------------------------------------------------------------------
// Tilt, restart and the SAS link

TEST_F(StationBaseTest, TiltStaysUntilTheProgramEnds)
{
    client->Lock.LockID(TStandaloneApplication::LOCK_ID_TILT);
    EXPECT_EQ(client->Lock.HighestLockedLevel(), TStandaloneApplication::TILT_GROUP_LEVEL);
    EXPECT_EQ(client->Lock.LockIDInfo(TStandaloneApplication::LOCK_ID_TILT).LockDefaultMessage,
              "Gaming machine is in TILT.");
    const std::vector<std::string> raised = TakeActions();
    EXPECT_NE(std::find(raised.begin(), raised.end(), "OnClientTiltLock"), raised.end());
    EXPECT_NE(std::find(raised.begin(), raised.end(), "OnGroupTiltLock"), raised.end());

    // The four locks of UNLOCK go; the tilt does not, by id or from the top.
    for (int32_t id : {TStandaloneApplication::LOCK_ID_USER, TStandaloneApplication::LOCK_ID_OUT_OF_ORDER})
        client->Lock.LockID(id);
    EXPECT_TRUE(app.OnDBCommand(DBCommand("UNLOCK"), "TERMINAL_1"));
    EXPECT_FALSE(Locked(TStandaloneApplication::LOCK_ID_USER));
    EXPECT_FALSE(Locked(TStandaloneApplication::LOCK_ID_OUT_OF_ORDER));
    client->Lock.UnlockID(TStandaloneApplication::LOCK_ID_TILT);
    client->Lock.UnlockTop();
    EXPECT_TRUE(Locked(TStandaloneApplication::LOCK_ID_TILT));
}

TEST_F(StationBaseTest, AJurisdictionChangeRequiresARestart)
{
    EXPECT_FALSE(Locked(TStandaloneApplication::LOCK_ID_RESTART_REQUIRED));
    app.SetParam("JURISDICTION", "PANAMA", PARAM_GLOBAL);
    app.Turn();
    app.Flush();
    app.Turn();
    EXPECT_TRUE(Locked(TStandaloneApplication::LOCK_ID_RESTART_REQUIRED));
}

TEST_F(StationBaseTest, SasLinkDownLocksOnlyWhenSetAndUpAlwaysReleases)
{
    const int32_t down = TStandaloneApplication::LOCK_ID_ONLINE_SYSTEM_DOWN;
    app.GenerateAction("SAS_LinkDown");
    app.Turn();
    EXPECT_FALSE(Locked(down));

    app.SetParam("LOCK_IF_ONLINE_COMMUNICATION_ERROR", "1", PARAM_GLOBAL);
    app.GenerateAction("SAS_LinkDown");
    app.Turn();
    EXPECT_TRUE(Locked(down));

    app.SetParam("LOCK_IF_ONLINE_COMMUNICATION_ERROR", "0", PARAM_GLOBAL);
    app.GenerateAction("SAS_LinkUp");
    app.Turn();
    EXPECT_FALSE(Locked(down));
}

TEST_F(StationBaseTest, DiskSyncRunsAtOnceAndStopsWithTheApplication)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (app.syncs == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GE(app.syncs.load(), 1);
    app.Destroy();
    const int after = app.syncs;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(app.syncs.load(), after);
}

// ---------------------------------------------------------------------------
// Commands carried out on the logic thread

TEST_F(StationBaseTest, LockAndRestartCommands)
{
    struct Case {
        const char* name;
        bool handled;
        int32_t locks;   // 0: nothing locked
    };
    const Case cases[] = {
        {"LOCK", true, TStandaloneApplication::LOCK_ID_OUT_OF_ORDER},
        {"REQUEST_RESART", true, TStandaloneApplication::LOCK_ID_RESTART_REQUIRED},
        {"REQUEST_RESTART", true, TStandaloneApplication::LOCK_ID_RESTART_REQUIRED},
        {"request_restart", false, 0},
        {"lock", false, 0},
        {"UNLOCK", true, 0},
        {"NO_SUCH_COMMAND", false, 0},
    };
    for (const Case& c : cases) {
        client->Lock.Clear(64, false);
        EXPECT_EQ(app.OnDBCommand(DBCommand(c.name), "TERMINAL_1"), c.handled) << c.name;
        EXPECT_EQ(client->Lock.IsLocked() != 0, c.locks != 0) << c.name;
        if (c.locks != 0) {
            EXPECT_TRUE(Locked(c.locks)) << c.name;
        }
    }
    // The restart lock never lets go while the program runs.
    app.OnDBCommand(DBCommand("REQUEST_RESTART"), "TERMINAL_1");
    app.OnDBCommand(DBCommand("UNLOCK"), "TERMINAL_1");
    EXPECT_TRUE(Locked(TStandaloneApplication::LOCK_ID_RESTART_REQUIRED));
}

TEST_F(StationBaseTest, ResetMechanicalCountersClearsAllEight)
{
    for (int counter = 1; counter <= TSystemDevices::MECHANICAL_COUNTERS; ++counter)
        devices->IncrementMechanicalCounter(counter, 5);
    EXPECT_TRUE(app.OnDBCommand(DBCommand("RESET_MECHANICAL_CTG"), "TERMINAL_1"));
    app.Turn();
    app.Flush();
    for (int counter = 0; counter < TSystemDevices::MECHANICAL_COUNTERS; ++counter)
        EXPECT_EQ(app.GetParam("MCNT_" + std::to_string(counter) + "_CTG", PARAM_CACHE | PARAM_MINE)->AsString(),
                  "0")
            << counter;
}

TEST_F(StationBaseTest, PinLoginTakesTheRightsOfTheKeyThePinBelongsTo)
{
    app.SetGUI<TMenuGUI>(nullptr);
    auto* menu = dynamic_cast<TMenuGUI*>(app.GUI());
    ASSERT_NE(menu, nullptr);
    const std::string keyRights(51, 'n');
    ASSERT_EQ(keys->ProgramKey(2, "4711", keyRights, 7, "Cashier"), 0);
    ASSERT_EQ(keys->KeyIn(TAdminKeySystem::ONE_SHOT_GATE_CODE, DemoCardRights("Attendant")), 0);

    DBCommand login("OPEN_MENU_WITH_PIN");
    login.SetString1Param("4711");
    login.SetString2Param(std::string(51, 'y'));   // asks for every right
    EXPECT_TRUE(app.OnDBCommand(login, "TERMINAL_1"));
    EXPECT_TRUE(menu->IsPinDialogShown());
    EXPECT_TRUE(menu->PinMatches("4711"));
    EXPECT_EQ(menu->PinDialogRights(), keyRights);

    // A PIN of no programmed key, or a login without both texts, shows nothing.
    DBCommand stranger = login;
    stranger.SetString1Param("1234");
    DBCommand noRights("OPEN_MENU_WITH_PIN");
    noRights.SetString1Param("4711");
    for (const DBCommand& command : {stranger, noRights})
        EXPECT_TRUE(app.OnDBCommand(command, "TERMINAL_1"));
    EXPECT_EQ(menu->PinRequests(), 1u);
    EXPECT_EQ(app.CountLog("1234"), 0);
    EXPECT_EQ(app.CountLog("4711"), 0);
    EXPECT_EQ(login.print().find("4711"), std::string::npos);
}

// As a command file's PIN login: an operator's card must be in, holding
// every right of the PIN's key; the demo's attendant card opens no
// technician's menu.
TEST_F(StationBaseTest, PinLoginNeedsACardInThatHoldsThePinKeysRights)
{
    app.SetGUI<TMenuGUI>(nullptr);
    auto* menu = dynamic_cast<TMenuGUI*>(app.GUI());
    ASSERT_NE(menu, nullptr);
    const std::string attendant = DemoCardRights("Attendant"), technician = DemoCardRights("Technician");
    ASSERT_FALSE(attendant.empty());
    ASSERT_EQ(keys->ProgramKey(3, "5150", technician, 6, "Technician"), 0);
    ASSERT_EQ(keys->ProgramKey(4, "6160", attendant, 2, "Attendant"), 0);
    const auto login = [&](const std::string& pin) {
        DBCommand command("OPEN_MENU_WITH_PIN");
        command.SetString1Param(pin);
        command.SetString2Param(std::string(51, 'y'));
        EXPECT_TRUE(app.OnDBCommand(command, "TERMINAL_1"));
        return menu->PinRequests();
    };
    struct Case {
        const char* card;  // the card in; empty for none
        const char* pin;
        size_t requests;   // PIN pads opened so far
    };
    const Case cases[] = {
        {"", "6160", 0},
        {"Attendant", "5150", 0},
        {"Attendant", "6160", 1},
        {"Technician", "5150", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.card) + " " + c.pin);
        keys->KeyOut();
        if (*c.card != 0) {
            ASSERT_EQ(keys->KeyIn(TAdminKeySystem::ONE_SHOT_GATE_CODE, DemoCardRights(c.card)), 0);
        }
        EXPECT_EQ(login(c.pin), c.requests);
    }
    EXPECT_EQ(app.CountLog("Command 'OPEN_MENU_WITH_PIN' refused: no operator key in the station."), 1);
    EXPECT_EQ(app.CountLog("Command 'OPEN_MENU_WITH_PIN' refused: the operator key in does not hold the right"), 1);
}

TEST_F(StationBaseTest, RefreshKeysReloadsWithoutEverDroppingTheKeys)
{
    ASSERT_EQ(keys->ProgramKey(1, "1-1-1-1-1-1-1", std::string(51, 'n'), 1, "Old"), 0);
    app.Turn();
    app.Flush();
    // An operator program changes key 1 and adds key 3 in the database.
    tdb.Exec("UPDATE CONFIGURATION SET ATTR_STRING_VALUE = ? WHERE CLIENT_IP = 'GLOBAL' AND ATTR_NAME = 'KEY_1_DESC'",
             {"New"});
    tdb.Exec("INSERT INTO CONFIGURATION (CLIENT_IP, ATTR_NAME, ATTR_STRING_VALUE) VALUES ('GLOBAL', 'KEY_3_CODE', ?)",
             {"3-3-3-3-3-3-3"});

    EXPECT_TRUE(app.OnDBCommand(DBCommand("REFRESH_KEYS"), "TERMINAL_1"));
    EXPECT_EQ(keys->GetProgrammedKeysCount(), 2);
    EXPECT_EQ(keys->GetDescriptionByKeyNumber(1), "New");
    EXPECT_EQ(keys->GetKeyNumberByCode("3-3-3-3-3-3-3"), 3);
    EXPECT_EQ(tdb.QueryInt("SELECT COUNT(*) FROM CONFIGURATION WHERE ATTR_NAME STARTING WITH 'KEY_1_'"), 4);

    // A key deleted in the database goes at the refresh.
    tdb.Exec("DELETE FROM CONFIGURATION WHERE ATTR_NAME STARTING WITH 'KEY_3_'");
    EXPECT_TRUE(app.OnDBCommand(DBCommand("REFRESH_KEYS"), "TERMINAL_1"));
    EXPECT_EQ(keys->GetProgrammedKeysCount(), 1);
    EXPECT_LT(keys->GetKeyNumberByCode("3-3-3-3-3-3-3"), 1);
}

// ---------------------------------------------------------------------------
// Commands queued by other programs, through the engine's events

TEST_F(StationBaseTest, QueuedCommandsArriveOnceAndOnlyFromAllowedSenders)
{
    RegisterProgram("REMOTE_1", "REMOTE", "REMOTE_CONTROL;");
    RegisterProgram("TERMINAL_2", "TERMINAL", "STANDALONE;REMOTE_CONTROL;");
    RegisterProgram("WHEEL_1", "WHEEL", "RNG;REMOTE_CONTROL;");
    Queue("INTRUDER_9", "TERMINAL_1", "LOCK");        // unknown sender
    Queue("TERMINAL_2", "TERMINAL_1", "UNLOCK");      // a station is no operator program
    Queue("WHEEL_1", "TERMINAL_1", "REFRESH_KEYS");   // nor is a wheel
    Queue("TERMINAL_2", "TERMINAL_1", "LOCK");        // registered: takes locks
    Queue("REMOTE_1", "TERMINAL_1", "UNLOCK");
    Queue("TERMINAL", "TERMINAL", "REQUEST_RESTART"); // the station's own group

    RunUntilCommands(3);
    EXPECT_EQ(app.Commands(), (std::vector<std::string>{"LOCK<-TERMINAL_2", "UNLOCK<-REMOTE_1",
                                                        "REQUEST_RESTART<-TERMINAL"}));
    EXPECT_EQ(app.CountLog("Dropped command from unknown sender: LOCK"), 1);
    EXPECT_EQ(app.CountLog("Dropped command from a sender not allowed to give it"), 2);
    EXPECT_FALSE(Locked(TStandaloneApplication::LOCK_ID_OUT_OF_ORDER));
    EXPECT_TRUE(Locked(TStandaloneApplication::LOCK_ID_RESTART_REQUIRED));

    // Nothing runs twice: neither another event nor a power-up reads them again.
    app.GenerateAction("PowerUP");
    Queue("REMOTE_1", "TERMINAL_1", "LOCK");
    RunUntilCommands(4);
    EXPECT_EQ(app.Commands().size(), 4u);
    EXPECT_TRUE(Locked(TStandaloneApplication::LOCK_ID_OUT_OF_ORDER));
}

// Keeps the program's clock going on a thread of its own while the test
// waits on the database thread: a request that lost its connection pauses
// on that clock before it reconnects.
class RunningClock {
public:
    explicit RunningClock(ManualTicks& ticks)
        : worker([this, &ticks] {
              while (!stop) {
                  ticks.Advance(20);
                  std::this_thread::sleep_for(std::chrono::milliseconds(1));
              }
          })
    {
    }
    ~RunningClock()
    {
        stop = true;
        worker.join();
    }

private:
    std::atomic<bool> stop{false};
    std::thread worker;
};

TEST_F(StationBaseTest, CommandsQueuedWhileTheConnectionWasDownRunAfterTheReconnect)
{
    RunningClock clock(ticks);
    RegisterProgram("REMOTE_1", "REMOTE", "REMOTE_CONTROL;");
    const int64_t attachment = app.DBManager()->ExecuteSync<int64_t>(
        [](TGameDBSrv*, IBPP::Statement& st, IBPP::Transaction&) {
            st->Execute("SELECT CURRENT_CONNECTION FROM RDB$DATABASE");
            int64_t id = 0;
            st->Fetch();
            st->Get(1, id);
            return id;
        },
        int64_t(0), 0, false, true, false);
    ASSERT_GT(attachment, 0);
    tdb.Exec("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = ?", {std::to_string(attachment)});
    Queue("REMOTE_1", "TERMINAL_1", "LOCK");

    RunUntilCommands(1);
    EXPECT_EQ(app.Commands(), std::vector<std::string>{"LOCK<-REMOTE_1"});
    EXPECT_TRUE(Locked(TStandaloneApplication::LOCK_ID_OUT_OF_ORDER));
    EXPECT_EQ(app.DBManager()->ExecuteSync<uint64_t>(
                  [](TGameDBSrv* server, IBPP::Statement&, IBPP::Transaction&) { return server->ConnectionCount; },
                  uint64_t(0), 0, false, false, false),
              2u);

    // Read once: more turns and a power-up do not run it again.
    app.GenerateAction("PowerUP");
    RunUntilCommands(2, std::chrono::seconds(2));
    EXPECT_EQ(app.Commands().size(), 1u);
}

TEST_F(StationBaseTest, TheEventTaskStartsNoTransactionWhenNothingFired)
{
    auto nextTransaction = [this]() { return tdb.QueryInt("SELECT MON$NEXT_TRANSACTION FROM MON$DATABASE"); };
    const int64_t before = nextTransaction();
    for (int i = 0; i < 10; ++i) {
        ticks.Advance(1000);
        app.Turn();
        app.Flush();
    }
    // The two reads of the counter take a transaction each.
    EXPECT_LE(nextTransaction() - before, 2);
}

// ---------------------------------------------------------------------------
// The package integrity check at Init

class StationIntegrityTest : public StationBaseTest {
protected:
    StationIntegrityTest() : folder(TempDatabase::ScratchDir() + "/station_packages_" + std::to_string(getpid()))
    {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder + "/packages");
        std::ofstream(folder + "/packages/core_7.pack") << "the installed package";
    }
    ~StationIntegrityTest() override { std::filesystem::remove_all(folder); }

    void BeforeInit() override
    {
        app.PackagesFolder = folder + "/packages";
        app.SetParam("OldGamesDir", folder, PARAM_CACHE);
        app.SetParam("DO_INTEGRITY_CHECK", "1", PARAM_GLOBAL);
        // The backup names the package the station was installed with.
        app.IntegrityBackup["core_7"] = installed;
        for (const char* name : {"OnIntegrityCheck", "CoreChecksumFailed"})
            app.AddActionListener(name,
                                  new TahLambda([this](std::string n, void*) { integrity.push_back(n); },
                                                TActionHandler::ahtExecuteEndless),
                                  ACTION_NORMAL);
    }

    std::string Stored(const std::string& key)
    {
        return tdb.QueryString("SELECT ATTR_STRING_VALUE FROM CONFIGURATION WHERE CLIENT_IP = 'TERMINAL_1' AND "
                               "ATTR_NAME = ?",
                               {key});
    }

    const std::string folder;
    const std::string installed = "0123456789abcdef0123456789abcdef";
    std::vector<std::string> integrity;
};

TEST_F(StationIntegrityTest, InitChecksThePackageAgainstTheBackupsReference)
{
    // Measured from the file, never taken from the backup.
    unsigned char digest[16];
    const std::string content = "the installed package";
    crypto::Calculate_MD5(content.data(), content.size(), digest);
    EXPECT_EQ(app.CurrentMD5(), crypto::BytesToHex(digest, sizeof digest));
    app.Flush();
    EXPECT_EQ(Stored("MD5_CORE"), installed);
    EXPECT_EQ(Stored("MD5_LAST"), app.CurrentMD5());
    EXPECT_EQ(integrity, (std::vector<std::string>{"CoreChecksumFailed", "OnIntegrityCheck"}));
}

// ---------------------------------------------------------------------------
// Money commands on the real balance manager and meters

class StationMoneyTest : public StationBaseTest {
protected:
    bool WithMoney() const override { return true; }

    int64_t BookedPayins() { return tdb.QueryInt("SELECT COUNT(*) FROM MONETARY WHERE CLIENT_IP = 'TERMINAL_1'"); }

    std::vector<intptr_t> PayinCredits()
    {
        app.ProcessActions();
        app.ExecuteActions(ACTION_NORMAL);
        return std::exchange(payins, {});
    }
};

TEST_F(StationMoneyTest, AQueuedPayinIsBookedOnceHoweverOftenItIsRead)
{
    RegisterProgram("REMOTE_1", "REMOTE", "REMOTE_CONTROL;");
    MoneyInvariant inv(tdb.Path(), "TERMINAL_1");
    Queue("REMOTE_1", "TERMINAL_1", "PAYIN", "2000", "2002");
    RunUntilCommands(1);
    EXPECT_EQ(BookedPayins(), 1);
    const std::vector<intptr_t> credits = PayinCredits();
    ASSERT_EQ(credits.size(), 1u);
    EXPECT_GT(credits[0], 0);
    EXPECT_EQ(inv.Now().moneyIn - inv.Before().moneyIn, credits[0]);
    EXPECT_TRUE(inv.Holds({.gameMeters = false}));

    // The same command again, as a second read would hand it over.
    DBCommand again("PAYIN");
    again.ID = tdb.QueryInt("SELECT MAX(CMD_ID) FROM COMMAND_QUEUE");
    again.From = "REMOTE_1";
    again.SetIntParam(2000);
    again.SetString1Param("2002");
    EXPECT_TRUE(app.OnDBCommand(again, "TERMINAL_1"));
    EXPECT_EQ(BookedPayins(), 1);
    EXPECT_EQ(app.CountLog("was booked before; not booked again"), 1);
    EXPECT_TRUE(PayinCredits().empty());
    // Nor does a power-up read it again.
    app.GenerateAction("PowerUP");
    app.Turn();
    app.Turn();
    EXPECT_EQ(app.Commands().size(), 2u);
    EXPECT_EQ(BookedPayins(), 1);
    EXPECT_TRUE(inv.Holds({.gameMeters = false}));
}

TEST_F(StationMoneyTest, APayinReadBeforeARestartIsStillBookedAfterIt)
{
    RegisterProgram("REMOTE_1", "REMOTE", "REMOTE_CONTROL;");
    MoneyInvariant inv(tdb.Path(), "TERMINAL_1");
    // The last run fetched it and stopped before it could book it.
    tdb.Exec("INSERT INTO COMMAND_QUEUE (CMD_FROM, CMD_FOR, CMD_NAME, CMD_PARAM1, CMD_PARAM2) "
             "VALUES ('REMOTE_1', 'TERMINAL_1', 'PAYIN', 500, '2002')");
    EXPECT_EQ(tdb.QueryInt("SELECT COUNT(*) FROM CMD_GET_ALL('TERMINAL_1', -1)"), 1);
    EXPECT_EQ(tdb.QueryInt("SELECT COUNT(*) FROM COMMAND_EXECUTIONS"), 0);

    app.GenerateAction("PowerUP");
    app.Turn();
    app.Turn();
    EXPECT_EQ(app.Commands(), std::vector<std::string>{"PAYIN<-REMOTE_1"});
    EXPECT_EQ(BookedPayins(), 1);
    EXPECT_EQ(tdb.QueryInt("SELECT COUNT(*) FROM CMD_GET_ALL('TERMINAL_1', -1)"), 0);
    EXPECT_TRUE(inv.Holds({.gameMeters = false}));
}

TEST_F(StationMoneyTest, PayinsThatMustNotBookLeaveNoMoneyAndDoNotComeBack)
{
    RegisterProgram("REMOTE_1", "REMOTE", "REMOTE_CONTROL;");
    RegisterProgram("TERMINAL_2", "TERMINAL", "STANDALONE;REMOTE_CONTROL;");
    MoneyInvariant inv(tdb.Path(), "TERMINAL_1");
    Queue("TERMINAL_2", "TERMINAL_1", "PAYIN", "2000", "2002");   // no operator program
    Queue("REMOTE_1", "TERMINAL_1", "PAYIN", "2000");             // no conversion id
    Queue("REMOTE_1", "TERMINAL_1", "PAYIN", "2000", "bills");    // not a number
    Queue("REMOTE_1", "TERMINAL_1", "PAYIN", "0", "2002");        // nothing to pay in
    // The one whose id is no number throws before the record of this app.
    RunUntilCommands(2);
    EXPECT_EQ(app.Commands().size(), 2u);
    EXPECT_EQ(BookedPayins(), 0);
    EXPECT_EQ(app.CountLog("Could not perform payin command due to missing parameters!"), 1);
    EXPECT_EQ(app.CountLog("Something went wrong executing command PAYIN"), 1);
    EXPECT_EQ(app.CountLog("Dropped command from a sender not allowed to give it: PAYIN"), 1);
    EXPECT_TRUE(PayinCredits().empty());
    EXPECT_TRUE(inv.Holds({.gameMeters = false}));

    app.GenerateAction("PowerUP");
    app.Turn();
    app.Turn();
    EXPECT_EQ(app.Commands().size(), 2u);
    EXPECT_EQ(app.CountLog("Something went wrong executing command PAYIN"), 1);
}

// A pay-in alarm at 1 credit: every pay-in sends one.
class StationPayinAlarmTest : public StationMoneyTest {
protected:
    StationPayinAlarmTest()
    {
        tdb.Exec("INSERT INTO CONFIGURATION (CLIENT_IP, ATTR_NAME, ATTR_STRING_VALUE) VALUES ('GLOBAL', "
                 "'PAY_IN_ALARM', '1')");
    }

    void SetUp() override
    {
        StationMoneyTest::SetUp();
        // Only the alarm asks for the master PC's link.
        balance->SystemHandle = [this]() -> void* {
            std::lock_guard<std::mutex> lock(alarmMutex);
            alarmThreads.push_back(std::this_thread::get_id());
            return nullptr;
        };
        app.AddActionListener("OnPayInCompleted",
                              new TahLambda([this](std::string, void*) { ++completed; },
                                            TActionHandler::ahtExecuteEndless),
                              ACTION_NORMAL);
    }

    std::vector<std::thread::id> AlarmThreads()
    {
        std::lock_guard<std::mutex> lock(alarmMutex);
        return alarmThreads;
    }

    std::mutex alarmMutex;
    std::vector<std::thread::id> alarmThreads;
    int completed = 0;
};

TEST_F(StationPayinAlarmTest, APayinIsToldOnlyAfterItsBookingCommittedAndFromTheLogicThread)
{
    RegisterProgram("REMOTE_1", "REMOTE", "REMOTE_CONTROL;");
    MoneyInvariant inv(tdb.Path(), "TERMINAL_1");

    // Booked inside a request that then rolls back: nothing was paid in, so
    // nothing is told.
    int64_t credits = 0;
    app.DBManager()->ExecuteSync(
        [&](TGameDBSrv*, IBPP::Statement&, IBPP::Transaction&) {
            ASSERT_EQ(balance->PayIN(2002, 5.0, 1, &credits, false), 0);
            throw RollbackTransaction("the caller gives up");
        },
        0, false, true, false);
    app.Turn();
    EXPECT_GT(credits, 0);
    EXPECT_EQ(BookedPayins(), 0);
    EXPECT_TRUE(AlarmThreads().empty());
    EXPECT_EQ(completed, 0);

    // The command's pay-in: recorded and booked in one request, told once
    // after its commit, on the logic thread.
    Queue("REMOTE_1", "TERMINAL_1", "PAYIN", "2000", "2002");
    RunUntilCommands(1);
    app.Turn();
    EXPECT_EQ(BookedPayins(), 1);
    EXPECT_EQ(AlarmThreads(), std::vector<std::thread::id>{std::this_thread::get_id()});
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(PayinCredits().size(), 1u);
    EXPECT_TRUE(inv.Holds({.gameMeters = false}));
}

TEST_F(StationMoneyTest, PayoutWithNothingToPayAndHandpayWithoutOne)
{
    for (const char* name : {"PAYOUT", "HANDPAY_CONFIRM", "HANDPAY_CANCEL"})
        EXPECT_TRUE(app.OnDBCommand(DBCommand(name), "TERMINAL_1")) << name;
    EXPECT_FALSE(keys->isHandpayInsteadOfPayout());
    EXPECT_EQ(tdb.QueryInt("SELECT COUNT(*) FROM MONETARY"), 0);
}

} // namespace
