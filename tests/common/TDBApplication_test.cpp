// The database-backed application on a fresh embedded database, with the
// real database thread: registration, parameter stores and their failures,
// the database log, commands through the engine's events and the queue,
// and forced writes switched through the service manager.
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <future>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "TDBApplication.h"
#include "THash.h"
#include "TRouletteDBSrv.h"
#include "Ticks.h"
#include "support/MinimalApplication.h"
#include "support/KilledChild.h"
#include "support/RecordingDBApplication.h"
#include "support/TempDatabase.h"
#include "support/WaitFor.h"

using namespace tavik_sdl2;

namespace {

std::string gDatabasePath;

// The station's server class on the test's database file.
class TestServer : public TRouletteDBSrv {
public:
    TestServer() { mDBAlias = gDatabasePath; }
};

class TestDBApplication : public RecordingDBApplication<TDBApplication> {
public:
    TestDBApplication() : RecordingDBApplication("dbapp")
    {
        AddActionListener("StartTouchCalibration", Recorder(), ACTION_NORMAL);
        AddActionListener("ShutDown", Recorder(), ACTION_NORMAL);
    }
    ~TestDBApplication() override { EndTestApplication(*this, destroyed); }

    int Init() override { return 0; }

    using TApplication::TerminationType;

    std::vector<std::string> actions;

protected:
    std::string CommandRecord(const DBCommand& command, bool handled) override
    {
        return command.Command + "<-" + command.From + (handled ? " handled" : " passed on");
    }

private:
    TActionHandler* Recorder()
    {
        return new TahLambda([this](std::string name, void*) { actions.push_back(name); },
                             TActionHandler::ahtExecuteEndless);
    }
};

// The cached settings registration reads; the service manager needs a user,
// the embedded engine takes any.
void PrepareStation(TestDBApplication& app)
{
    app.SetParam("DBUser", HashKey(ScrambleCredentialForEnvironment("SYSDBA"), true), PARAM_CACHE);
    app.SetParam("MACAddress", "00:11:22:33:44:55", PARAM_CACHE);
    app.SetParam("realClientIP", "10.1.2.3", PARAM_CACHE);
    app.SetParam("ClientPort", "6666", PARAM_CACHE);
}

// The engine may still hold a database a moment after its last detach
// (the service manager works on a thread of its own) and knows files by
// device and inode: a file of a later test must not reuse the inode of an
// earlier one. A second link keeps every file's inode taken until the end.
class KeepDatabaseInodes : public ::testing::Environment {
public:
    static void Keep(const std::string& path)
    {
        const std::string link = path + ".keep";
        if (::link(path.c_str(), link.c_str()) == 0)
            links().push_back(link);
    }
    void TearDown() override
    {
        for (const std::string& link : links())
            ::unlink(link.c_str());
    }

private:
    static std::vector<std::string>& links()
    {
        static std::vector<std::string> kept;
        return kept;
    }
};

const ::testing::Environment* const gKeepInodes = ::testing::AddGlobalTestEnvironment(new KeepDatabaseInodes);

// Keeps the database thread in a request of its own until Release.
class HeldDatabaseThread {
public:
    explicit HeldDatabaseThread(TDBManager* manager)
    {
        std::shared_future<void> released = mRelease.get_future().share();
        manager->ExecuteAsync(
            [this, released](TGameDBSrv*, IBPP::Statement&, IBPP::Transaction&) {
                mEntered.set_value();
                released.wait();
            },
            false, false, false);
        mEntered.get_future().wait();
    }
    ~HeldDatabaseThread() { Release(); }

    void Release()
    {
        if (!mReleased.exchange(true))
            mRelease.set_value();
    }

private:
    std::promise<void> mEntered;
    std::promise<void> mRelease;
    std::atomic<bool> mReleased{false};
};

class TDBApplicationTest : public ::testing::Test {
protected:
    TDBApplicationTest()
    {
        gDatabasePath = tdb.Path();
        KeepDatabaseInodes::Keep(tdb.Path());
    }

    void SetUp() override
    {
        PrepareStation(app);
        ASSERT_EQ(app.InitDB<TestServer>(), 0);
        ASSERT_NE(app.DBManager(), nullptr);
        EXPECT_EQ(app.GetModuleByName("DBManager1"), app.DBManager());
    }

    void Register()
    {
        ASSERT_GE(app.RegisterWithDB("TERMINAL", {"STANDALONE", "REMOTE_CONTROL"}), 0);
        app.Turn();
        app.Flush();
    }

    // Through the application's own attachment once it has one: the engine
    // then never opens the file anew while the service manager switches
    // its write mode.
    void Exec(const std::string& sql, const std::vector<std::string>& values = {})
    {
        if (app.DBManager() == nullptr)
            return tdb.Exec(sql, values);
        ASSERT_TRUE(app.DBManager()->ExecuteSync(
            [&](TGameDBSrv*, IBPP::Statement& st, IBPP::Transaction&) {
                st->Prepare(sql);
                for (size_t i = 0; i < values.size(); ++i)
                    st->Set(static_cast<int>(i + 1), values[i]);
                st->Execute();
            },
            0, false, true, false));
    }

    std::string QueryString(const std::string& sql, const std::vector<std::string>& values = {})
    {
        if (app.DBManager() == nullptr)
            return tdb.QueryString(sql, values);
        return app.DBManager()->ExecuteSync<std::string>(
            [&](TGameDBSrv*, IBPP::Statement& st, IBPP::Transaction&) {
                st->Prepare(sql);
                for (size_t i = 0; i < values.size(); ++i)
                    st->Set(static_cast<int>(i + 1), values[i]);
                st->Execute();
                std::string value;
                if (st->Fetch())
                    st->Get(1, value);
                return value;
            },
            std::string("query failed"), 0, false, true, false);
    }

    int64_t QueryInt(const std::string& sql, const std::vector<std::string>& values = {})
    {
        const std::string text = QueryString(sql, values);
        return text.empty() ? 0 : std::strtoll(text.c_str(), nullptr, 10);
    }

    std::string Stored(const std::string& client, const std::string& name)
    {
        return QueryString("SELECT ATTR_STRING_VALUE FROM CONFIGURATION WHERE CLIENT_IP = ? AND ATTR_NAME = ?",
                               {client, name});
    }

    int64_t ChangeRows(const std::string& name)
    {
        return QueryInt("SELECT COUNT(*) FROM CONFIGURATION_CHANGES WHERE ATTR_NAME = ?", {name});
    }

    int ForcedWrites()
    {
        return static_cast<int>(QueryInt("SELECT MON$FORCED_WRITES FROM MON$DATABASE"));
    }

    void QueueCommand(const std::string& from, const std::string& to, const std::string& name)
    {
        Exec("INSERT INTO COMMAND_QUEUE (CMD_FROM, CMD_FOR, CMD_NAME) VALUES (?, ?, ?)", {from, to, name});
    }

    ManualTicks ticks;
    TempDatabase tdb;
    TestDBApplication app;
};

TEST_F(TDBApplicationTest, RegistrationGivesTheIdAndStoresThePowerState)
{
    Register();
    EXPECT_EQ(app.ClientID(), "TERMINAL_1");
    EXPECT_EQ(app.RegisteredInstance().ID, "TERMINAL_1");
    EXPECT_EQ(app.RegisteredInstance().Type, "TERMINAL");
    EXPECT_EQ(QueryString("SELECT INSTANCE_SUPPORTED_FEATURES FROM INSTANCES WHERE INSTANCE_ID = 'TERMINAL_1'"),
              "STANDALONE;REMOTE_CONTROL;");
    EXPECT_EQ(QueryString("SELECT INSTANCE_MAC_ADDRESS FROM INSTANCES WHERE INSTANCE_ID = 'TERMINAL_1'"),
              "00:11:22:33:44:55");
    EXPECT_EQ(QueryInt("SELECT INSTANCE_LISTEN_PORT FROM INSTANCES WHERE INSTANCE_ID = 'TERMINAL_1'"), 6666);

    // Declared with their defaults and stored by the next parameter poll.
    EXPECT_EQ(Stored("TERMINAL_1", "POWER_STATE"), "POWER_ON");
    EXPECT_EQ(Stored("GLOBAL", "DB_ACCESS_MODE"), "0");
    EXPECT_EQ(ForcedWrites(), 1);

    // A fresh database has no meters: it counts as RAM-cleared.
    EXPECT_EQ(app.GetRestrictionState() & RESTRICTION_RAM_CLEAR, 0);

    // The credentials stay scrambled and in the cache.
    EXPECT_EQ(app.CountLog("SYSDBA"), 0);
    EXPECT_EQ(QueryInt("SELECT COUNT(*) FROM LOG WHERE LOG_MESSAGE CONTAINING 'SYSDBA'"), 0);
    EXPECT_EQ(QueryInt("SELECT COUNT(*) FROM CONFIGURATION WHERE ATTR_NAME IN ('DBUser', 'DBPass') "
                       "OR ATTR_STRING_VALUE CONTAINING 'SYSDBA'"),
              0);
}

TEST_F(TDBApplicationTest, RegistrationWhoseRowCannotBeReadBackKeepsTheOldId)
{
    Register();
    ASSERT_EQ(app.ClientID(), "TERMINAL_1");
    // The procedure answers success for a row that is not there.
    Exec("CREATE OR ALTER PROCEDURE INSTANCE_REGISTER (I_TYPE VARCHAR(32), I_MAC VARCHAR(64), I_IP VARCHAR(64), "
         "I_LISTEN_PORT INTEGER, I_SSH_PORT INTEGER, I_SCP_FOLDER VARCHAR(255), I_VIDEO_URL VARCHAR(255), "
         "I_AUDIO_URL VARCHAR(255), I_FEATURES VARCHAR(255), I_FORCE_INDEX INTEGER) "
         "RETURNS (RES_INSTANCE_ID VARCHAR(64), RES_INSTANCE_TYPE VARCHAR(32), RES_INSTANCE_TYPE_INDEX INTEGER, "
         "RES_RESULT INTEGER, RES_CAPTION VARCHAR(255)) AS BEGIN RES_INSTANCE_ID = 'TERMINAL_9'; "
         "RES_INSTANCE_TYPE = I_TYPE; RES_INSTANCE_TYPE_INDEX = 9; RES_RESULT = 0; SUSPEND; END");
    EXPECT_LT(app.RegisterWithDB("TERMINAL", {}), 0);
    EXPECT_EQ(app.ClientID(), "TERMINAL_1");
    EXPECT_EQ(app.RegisteredInstance().ID, "TERMINAL_1");
    EXPECT_EQ(app.CountLog("INSTANCE_REGISTER returned error -4"), 1);

    // Saves under the kept id still land.
    app.SetParam("AFTER_FAILED_REGISTER", "x", PARAM_MINE);
    app.Turn();
    app.Flush();
    EXPECT_EQ(Stored("TERMINAL_1", "AFTER_FAILED_REGISTER"), "x");
}

const char* const kPowerChildDatabase = "STATION_TEST_POWER_CHILD_DB";

// Run in a child process by the test below: registers on the given
// database, starts the run and waits to be killed.
TEST(TDBApplicationPowerChild, StartsTheRunAndWaitsToBeKilled)
{
    const char* path = std::getenv(kPowerChildDatabase);
    if (path == nullptr)
        GTEST_SKIP() << "only as the child of AKilledRunLeavesPowerOnForTheNextStart";
    gDatabasePath = path;
    ManualTicks ticks;
    TestDBApplication app;
    PrepareStation(app);
    ASSERT_EQ(app.InitDB<TestServer>(), 0);
    ASSERT_GE(app.RegisterWithDB("TERMINAL", {}), 0);
    app.setStatus(TApplication::APP_STARTUP);
    app.setStatus(TApplication::APP_RUNNING);
    std::fputs("RUNNING\n", stdout);
    std::fflush(stdout);
    for (;;)
        pause();
}

TEST(TDBApplicationPowerState, AKilledRunLeavesPowerOnForTheNextStart)
{
    TempDatabase tdb;
    // The run before ended in order.
    tdb.Exec("INSERT INTO CONFIGURATION (CLIENT_IP, ATTR_NAME, ATTR_STRING_VALUE) "
             "VALUES ('TERMINAL_1', 'POWER_STATE', 'APP_QUIT')");

    bool killed = false;
    const std::string seen =
        RunChildUntilOutput("TDBApplicationPowerChild.*", {kPowerChildDatabase, tdb.Path()}, "RUNNING\n", &killed);
    ASSERT_NE(seen.find("RUNNING\n"), std::string::npos) << seen;
    ASSERT_TRUE(killed);

    EXPECT_EQ(tdb.QueryString("SELECT ATTR_STRING_VALUE FROM CONFIGURATION WHERE CLIENT_IP = 'TERMINAL_1' "
                              "AND ATTR_NAME = 'POWER_STATE'"),
              "POWER_ON");
    // What the next start reads to tell an improper shutdown.
    gDatabasePath = tdb.Path();
    KeepDatabaseInodes::Keep(tdb.Path());
    ManualTicks ticks;
    TestDBApplication next;
    PrepareStation(next);
    ASSERT_EQ(next.InitDB<TestServer>(), 0);
    ASSERT_GE(next.RegisterWithDB("TERMINAL", {}), 0);
    EXPECT_EQ(next.GetParam("POWER_STATE", PARAM_CACHE | PARAM_MINE)->Value(), "POWER_ON");
}

TEST(TDBApplicationWithoutDatabase, SkipsParameterWorkAndWarnsAboutBatches)
{
    ManualTicks ticks;
    TestDBApplication app;
    TAppParam* p = app.SetExactParam("TERMINAL_1", "OFFLINE_PARAM", "1", false);
    app.Turn();
    EXPECT_EQ(app.CountLog("WARNING:: Will skip param save because DB connection is down!"), 1);
    EXPECT_TRUE(app.OnRequestValue("TERMINAL_1", "OFFLINE_PARAM").IsNull());
    p->SetValue("2");
    EXPECT_NO_THROW(p->Save(TAppParam::SYNC));
    app.WriteLog(4, 0, "nowhere to go");
    app.Turn();
    EXPECT_EQ(app.RegisterWithDB("TERMINAL", {}), -1);
}

TEST_F(TDBApplicationTest, ForcedIndexAndTheRamClearRestriction)
{
    Exec("INSERT INTO DIGITAL_COUNTERS (CLIENT_IP, COUNTER_INDEX, COUNTER_VALUE) VALUES ('TERMINAL_7', 51, 0)");
    app.SetParam("ForceID", "7", PARAM_CACHE);
    Register();
    EXPECT_EQ(app.ClientID(), "TERMINAL_7");
    EXPECT_NE(app.GetRestrictionState() & RESTRICTION_RAM_CLEAR, 0);
}

TEST_F(TDBApplicationTest, PowerFailureForcesWritesUntilPowerReturns)
{
    Exec("INSERT INTO CONFIGURATION (CLIENT_IP, ATTR_NAME, ATTR_STRING_VALUE) VALUES ('GLOBAL', 'DB_ACCESS_MODE', '2')");
    Register();
    EXPECT_EQ(ForcedWrites(), 0);  // mode 2 as mode 1: no forced writes

    EXPECT_TRUE(app.SignalHandler(SIGUSR1));
    EXPECT_EQ(ForcedWrites(), 1);
    app.OnPowerFailure();  // already mode 0: nothing changes
    EXPECT_EQ(ForcedWrites(), 1);

    EXPECT_TRUE(app.SignalHandler(SIGUSR2));
    EXPECT_EQ(ForcedWrites(), 0);
    EXPECT_EQ(app.GetParam("DB_ACCESS_MODE", PARAM_CACHE | PARAM_GLOBAL)->Value(), "2");
    // The power failure was never stored.
    app.Turn();
    app.Flush();
    EXPECT_EQ(Stored("GLOBAL", "DB_ACCESS_MODE"), "2");
}

TEST_F(TDBApplicationTest, SavesFollowTheLoggingRuleAndTakeTheDatabasesAnswer)
{
    Register();
    TAppParam* p = app.GetOrSetParam("TEST_PARAM", "5", "Test Caption", "Test description", PARAM_READ_MINE_WRITE_MINE);
    app.Turn();
    app.Flush();
    EXPECT_EQ(Stored("TERMINAL_1", "TEST_PARAM"), "5");
    EXPECT_EQ(QueryString("SELECT ATTR_CAPTION FROM CONFIGURATION WHERE ATTR_NAME = 'TEST_PARAM'"), "Test Caption");
    EXPECT_EQ(ChangeRows("TEST_PARAM"), 1);

    struct Case {
        const char* value;
        int saveMode;
        bool quietSave;
        int64_t newChangeRows;
    };
    const Case cases[] = {
        {"6", TAppParam::DONT_LOG_CHANGE | TAppParam::SYNC, false, 0},
        {"7", TAppParam::LOG_CHANGE | TAppParam::SYNC, true, 1},
        {"8", TAppParam::FOLLOW_QUIETSAVE_RULE | TAppParam::SYNC, true, 0},
        {"9", 3 | TAppParam::SYNC, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const int64_t before = ChangeRows("TEST_PARAM");
        p->QuietSave = c.quietSave;
        p->SetValue(c.value);
        p->Save(c.saveMode);
        EXPECT_EQ(Stored("TERMINAL_1", "TEST_PARAM"), c.value);
        EXPECT_EQ(ChangeRows("TEST_PARAM") - before, c.newChangeRows);
        EXPECT_FALSE(p->Modified());
    }

    // The database's restrictions and limits come back with the store.
    Exec("UPDATE CONFIGURATION SET RESTRICTION = 2, ATTR_VALUE_LIMITS = '>=1|<=100' WHERE ATTR_NAME = 'TEST_PARAM'");
    p->SetValue("10");
    p->Save(TAppParam::SYNC);
    EXPECT_EQ(p->Restrictions(), 2);
    EXPECT_FALSE(p->IsValueOK("500"));
    EXPECT_TRUE(p->IsValueOK("50"));

    // A save from the logic thread without SYNC runs later.
    p->SetValue("11");
    p->Save(TAppParam::FOLLOW_QUIETSAVE_RULE);
    app.Flush();
    EXPECT_EQ(Stored("TERMINAL_1", "TEST_PARAM"), "11");

    p->Delete();
    app.Flush();
    EXPECT_EQ(QueryInt("SELECT COUNT(*) FROM CONFIGURATION WHERE ATTR_NAME = 'TEST_PARAM'"), 0);
}

TEST_F(TDBApplicationTest, AQueuedStoreKeepsTheCaptionChangeSaveHasAlreadyTakenAsStored)
{
    Register();
    TAppParam* p = app.GetOrSetParam("CAPTIONED", "1", "Old caption", "Old description", PARAM_READ_MINE_WRITE_MINE);
    app.Turn();
    app.Flush();
    ASSERT_EQ(QueryString("SELECT ATTR_CAPTION FROM CONFIGURATION WHERE ATTR_NAME = 'CAPTIONED'"), "Old caption");

    // The database thread is busy while Save returns and clears the flags.
    HeldDatabaseThread held(app.DBManager());
    p->BeginEdit();
    p->SetCaption("New caption");
    p->SetDescription("New description");
    p->SetValue("2");
    p->EndEdit();
    p->Save(TAppParam::FOLLOW_QUIETSAVE_RULE);
    EXPECT_EQ(p->Changes(), 0);
    held.Release();
    app.Flush();

    EXPECT_EQ(Stored("TERMINAL_1", "CAPTIONED"), "2");
    EXPECT_EQ(QueryString("SELECT ATTR_CAPTION FROM CONFIGURATION WHERE ATTR_NAME = 'CAPTIONED'"), "New caption");
    EXPECT_EQ(QueryString("SELECT ATTR_DESCRIPTION FROM CONFIGURATION WHERE ATTR_NAME = 'CAPTIONED'"),
              "New description");
}

TEST_F(TDBApplicationTest, FailedStoreLeavesTheParameterAsItWas)
{
    Exec("INSERT INTO CONFIGURATION (CLIENT_IP, ATTR_NAME, ATTR_STRING_VALUE, RESTRICTION, ATTR_VALUE_LIMITS) "
             "VALUES ('TERMINAL_1', 'FAILING', '1', 2, '>=1|<=100')");
    Exec("CREATE EXCEPTION E_NO_STORE 'store refused'");
    Exec("CREATE TRIGGER CONFIGURATION_REFUSE FOR CONFIGURATION BEFORE UPDATE OR INSERT AS "
             "BEGIN IF (NEW.ATTR_NAME = 'FAILING') THEN EXCEPTION E_NO_STORE; END");
    Register();
    TAppParam* failing = app.GetParam("FAILING", PARAM_CACHE | PARAM_MINE);
    ASSERT_EQ(failing->Value(), "1");
    ASSERT_EQ(failing->Restrictions(), 2);
    TAppParam* fine = app.GetOrSetParam("FINE", "a", "", "", PARAM_READ_MINE_WRITE_MINE);
    app.Turn();
    app.Flush();

    auto expectUnchanged = [&](const std::string& value) {
        EXPECT_EQ(failing->Value(), value);
        EXPECT_EQ(failing->Restrictions(), 2);
        EXPECT_FALSE(failing->IsValueOK("500"));
        EXPECT_EQ(Stored("TERMINAL_1", "FAILING"), "1");
    };

    // Synchronous: the caller learns of it and the value is not taken as stored.
    failing->SetValue("2");
    EXPECT_THROW(failing->Save(TAppParam::SYNC), const char*);
    expectUnchanged("2");
    EXPECT_TRUE(failing->Modified());

    // Queued: only the log tells.
    failing->SetValue("3");
    failing->Save(TAppParam::FOLLOW_QUIETSAVE_RULE);
    app.Flush();
    app.Turn();
    expectUnchanged("3");
    EXPECT_EQ(app.CountLog("Could not save parameter FAILING"), 1);

    // In a batch the others are still stored.
    failing->SetValue("4");
    fine->SetValue("b");
    app.AddToStoreQueue(failing);
    app.AddToStoreQueue(fine);
    app.Turn();
    app.Flush();
    app.Turn();
    expectUnchanged("4");
    EXPECT_EQ(Stored("TERMINAL_1", "FINE"), "b");
    EXPECT_EQ(app.CountLog("Could not save parameter FAILING"), 2);
}

TEST_F(TDBApplicationTest, LogEntriesAboveTheSilentLevelsReachTheDatabaseLog)
{
    Register();
    app.WriteLog(4, 77, "db log check warning");
    app.WriteLog(0, 77, "db log check plain");
    app.WriteLog(8, 77, "db log check eight");
    app.WriteLog(0x405, 78, "db log check error");
    app.Turn();
    app.Flush();
    EXPECT_EQ(QueryInt("SELECT COUNT(*) FROM LOG WHERE LOG_MESSAGE LIKE '%db log check%'"), 2);
    // The time stamp stays in the file; the row keeps the rest of the level tag.
    EXPECT_EQ(QueryInt("SELECT COUNT(*) FROM LOG WHERE LOG_MESSAGE = 'WARN: db log check warning' "
                           "AND CLIENT_IP = 'TERMINAL_1' AND GAME_ID = 77 AND LOG_TYPE = 4"),
              1);
    EXPECT_EQ(QueryInt("SELECT COUNT(*) FROM LOG WHERE LOG_MESSAGE = 'ERROR: db log check error' "
                           "AND GAME_ID = 78 AND LOG_TYPE = 1029"),
              1);
}

TEST_F(TDBApplicationTest, OnlyCommandsOfKnownSendersArriveThroughTheEvents)
{
    Exec("INSERT INTO INSTANCES (INSTANCE_ID, INSTANCE_TYPE, INSTANCE_TYPE_NUMBER) VALUES ('REMOTE_1', 'REMOTE', 1)");
    Register();
    QueueCommand("INTRUDER_9", "TERMINAL_1", "SHUTDOWN");
    QueueCommand("REMOTE_1", "TERMINAL_1", "START_TOUCHCALIBRATION");
    QueueCommand("INTRUDER_9", "GLOBAL", "RESTART");
    QueueCommand("TERMINAL", "TERMINAL", "NO_SUCH_COMMAND");

    // The engine delivers the events on a thread of its own; the task
    // hands them over once a second of the program's clock.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (app.Commands().size() < 2 && std::chrono::steady_clock::now() < deadline) {
        ticks.Advance(1000);
        app.Turn();
        app.Flush();
        app.Turn();
        std::this_thread::yield();
    }
    EXPECT_EQ(app.Commands(), (std::vector<std::string>{"START_TOUCHCALIBRATION<-REMOTE_1 handled",
                                                      "NO_SUCH_COMMAND<-TERMINAL passed on"}));
    app.Turn();
    EXPECT_EQ(app.actions, std::vector<std::string>{"StartTouchCalibration"});
    EXPECT_EQ(app.CountLog("Dropped command from unknown sender"), 2);
    EXPECT_FALSE(app.shuttingDown());
    EXPECT_EQ(Stored("TERMINAL_1", "POWER_STATE"), "POWER_ON");
}

TEST_F(TDBApplicationTest, PowerUpFetchesTheCommandsQueuedMeanwhileOnce)
{
    Exec("INSERT INTO INSTANCES (INSTANCE_ID, INSTANCE_TYPE, INSTANCE_TYPE_NUMBER) VALUES ('REMOTE_1', 'REMOTE', 1)");
    QueueCommand("REMOTE_1", "TERMINAL_1", "START_TOUCHCALIBRATION");
    QueueCommand("INTRUDER_9", "TERMINAL_1", "SHUTDOWN");
    Register();
    app.GenerateAction("PowerUP");
    app.Turn();
    app.Turn();
    EXPECT_EQ(app.Commands(), std::vector<std::string>{"START_TOUCHCALIBRATION<-REMOTE_1 handled"});
    EXPECT_FALSE(app.shuttingDown());

    QueueCommand("REMOTE_1", "TERMINAL_1", "START_TOUCHCALIBRATION");
    app.GenerateAction("PowerUP");  // the handler ran once and is gone
    app.Turn();
    app.Turn();
    EXPECT_EQ(app.Commands().size(), 1u);
}

TEST_F(TDBApplicationTest, ParameterCommands)
{
    Register();
    Exec("INSERT INTO CONFIGURATION (CLIENT_IP, ATTR_NAME, ATTR_STRING_VALUE) VALUES ('TERMINAL_1', 'REMOTE_SET', 'old')");

    DBCommand refresh("REFRESH_PARAMETER");
    refresh.To = "TERMINAL_1";
    refresh.SetString1Param("REMOTE_SET");
    // Not cached: nothing is read.
    EXPECT_TRUE(app.OnDBCommand(refresh, "TERMINAL_1"));
    EXPECT_EQ(app.GetExactParamFromCache("TERMINAL_1", "REMOTE_SET", PARAM_MINE, false), pVoidParam);

    DBCommand added("NEW_PARAMETER");
    added.To = "TERMINAL_1";
    added.SetString1Param("REMOTE_SET");
    EXPECT_FALSE(app.OnDBCommand(added, "TERMINAL_1"));
    TAppParam* cached = app.GetExactParamFromCache("TERMINAL_1", "REMOTE_SET", PARAM_MINE, false);
    ASSERT_NE(cached, pVoidParam);
    EXPECT_EQ(cached->Value(), "old");

    Exec("UPDATE CONFIGURATION SET ATTR_STRING_VALUE = 'new' WHERE ATTR_NAME = 'REMOTE_SET'");
    EXPECT_TRUE(app.OnDBCommand(refresh, "TERMINAL_1"));
    EXPECT_EQ(cached->Value(), "new");

    EXPECT_FALSE(app.OnDBCommand(DBCommand("SOMETHING_ELSE"), "TERMINAL_1"));

}

TEST_F(TDBApplicationTest, ASettingAnotherConnectionChangesIsSeenWhereACommandHasItReadAgain)
{
    Exec("INSERT INTO CONFIGURATION (CLIENT_IP, ATTR_NAME, ATTR_STRING_VALUE) VALUES ('TERMINAL_1', 'REMOTE_SET', 'old')");
    Register();
    ASSERT_TRUE(app.LoadParamSnapshot());
    TAppParam* remote = app.GetParam("REMOTE_SET", PARAM_CACHE | PARAM_MINE);
    ASSERT_EQ(remote->Value(), "old");

    // Another program stores it and tells the station while it starts.
    tdb.Exec("UPDATE CONFIGURATION SET ATTR_STRING_VALUE = 'new' WHERE ATTR_NAME = 'REMOTE_SET'");
    DBCommand refresh("REFRESH_PARAMETER");
    refresh.To = "TERMINAL_1";
    refresh.SetString1Param("REMOTE_SET");
    EXPECT_TRUE(app.OnDBCommand(refresh, "TERMINAL_1"));
    EXPECT_EQ(remote->Value(), "new");
}

TEST_F(TDBApplicationTest, ASettingReadAgainWhileTheStationStartsComesFromTheDatabase)
{
    Exec("INSERT INTO CONFIGURATION (CLIENT_IP, ATTR_NAME, ATTR_STRING_VALUE) VALUES ('TERMINAL_1', 'PAGE_SET', 'old')");
    Register();
    ASSERT_TRUE(app.LoadParamSnapshot());
    TAppParam* shown = app.GetParam("PAGE_SET", PARAM_CACHE | PARAM_MINE);
    ASSERT_EQ(shown->Value(), "old");
    // A page reads what it shows again; a later first read of it too.
    tdb.Exec("UPDATE CONFIGURATION SET ATTR_STRING_VALUE = 'new' WHERE ATTR_NAME = 'PAGE_SET'");
    shown->Update();
    EXPECT_EQ(shown->Value(), "new");
    EXPECT_EQ(app.DBManager()->GetSpecificParam("TERMINAL_1", "PAGE_SET").Value(), "new");
}

TEST_F(TDBApplicationTest, ASettingAnotherConnectionChangesIsSeenWhereTheRunningStationReadsIt)
{
    Exec("INSERT INTO CONFIGURATION (CLIENT_IP, ATTR_NAME, ATTR_STRING_VALUE) VALUES ('GLOBAL', 'READ_LATER', 'old')");
    Register();
    ASSERT_TRUE(app.LoadParamSnapshot());
    tdb.Exec("UPDATE CONFIGURATION SET ATTR_STRING_VALUE = 'new' WHERE ATTR_NAME = 'READ_LATER'");
    app.setStatus(TApplication::APP_RUNNING);
    // A first read through the framework and a direct one.
    EXPECT_EQ(app.GetParam("READ_LATER", PARAM_CACHE | PARAM_GLOBAL)->Value(), "new");
    EXPECT_EQ(app.DBManager()->ExecuteRead<std::string>(
                  [](TGameDBSrv* server, IBPP::Statement&, IBPP::Transaction&) {
                      return server->_GetParamForIP("TERMINAL_1", "READ_LATER", 11).Value();
                  },
                  std::string()),
              "new");
}

// The mode the file has already is not set again (the registration asks
// for it at each start): no service attaches for it; another mode still is.
TEST_F(TDBApplicationTest, TheModeTheFileHasIsNotSetAgain)
{
    Register();
    ASSERT_EQ(ForcedWrites(), 1);
    // Each attach, the service's included, takes the next number.
    auto nextAttachment = [this] {
        IBPP::Database db = tdb.Connect();
        const int64_t id = db->AttachmentId();
        db->Disconnect();
        return id;
    };
    auto setForced = [this](bool forced) {
        app.DBManager()->ExecuteSync(
            [forced](TGameDBSrv* server, IBPP::Statement&, IBPP::Transaction&) { server->EnableForcedWrites(forced); },
            0, false, false, false);
    };
    const int64_t before = nextAttachment();
    setForced(true);
    EXPECT_EQ(nextAttachment(), before + 1);
    EXPECT_EQ(ForcedWrites(), 1);

    setForced(false);
    EXPECT_EQ(ForcedWrites(), 0);
    const int64_t unforced = nextAttachment();
    setForced(false);
    EXPECT_EQ(nextAttachment(), unforced + 1);
    setForced(true);
    EXPECT_EQ(ForcedWrites(), 1);
}

TEST_F(TDBApplicationTest, ForcedWriteCommandsStoreTheGlobalModeWhichAppliesIt)
{
    Register();
    ASSERT_EQ(ForcedWrites(), 1);
    EXPECT_TRUE(app.OnDBCommand(DBCommand("DISABLE_FORCED_WRITE_DB"), "TERMINAL_1"));
    EXPECT_EQ(ForcedWrites(), 0);
    app.Turn();
    app.Flush();
    EXPECT_EQ(Stored("GLOBAL", "DB_ACCESS_MODE"), "1");

    EXPECT_TRUE(app.OnDBCommand(DBCommand("ENABLE_FORCED_WRITE_DB"), "TERMINAL_1"));
    EXPECT_EQ(ForcedWrites(), 1);
    app.Turn();
    app.Flush();
    EXPECT_EQ(Stored("GLOBAL", "DB_ACCESS_MODE"), "0");
}

TEST_F(TDBApplicationTest, RestartMarksAnOrderlyEndOnceAndTerminates)
{
    Register();
    const int64_t changes = ChangeRows("POWER_STATE");
    EXPECT_TRUE(app.OnDBCommand(DBCommand("RESTART"), "TERMINAL_1"));
    EXPECT_EQ(Stored("TERMINAL_1", "POWER_STATE"), "APP_QUIT");
    EXPECT_EQ(ChangeRows("POWER_STATE"), changes + 1);
    EXPECT_EQ(QueryString("SELECT INSTANCE_STATUS FROM INSTANCES WHERE INSTANCE_ID = 'TERMINAL_1'"), "OFFLINE");
    EXPECT_EQ(app.status(), TApplication::APP_TERMINATE);
    EXPECT_EQ(app.TerminationType, RESTART);

    EXPECT_TRUE(app.OnDBCommand(DBCommand("SHUTDOWN"), "TERMINAL_1"));
    EXPECT_EQ(ChangeRows("POWER_STATE"), changes + 1);  // already APP_QUIT: not written again
    EXPECT_EQ(app.TerminationType, SHUTDOWN);
    app.Turn();
    EXPECT_EQ(app.actions, (std::vector<std::string>{"ShutDown", "ShutDown"}));
}

TEST_F(TDBApplicationTest, DestroyMarksTheEndAndRunningReadsTheFunctionKeys)
{
    Exec("INSERT INTO CONFIGURATION (CLIENT_IP, ATTR_NAME, ATTR_STRING_VALUE) VALUES ('GLOBAL', 'DISABLE_FUNCTION_KEYS', '1')");
    Register();
    Exec("UPDATE INSTANCES SET INSTANCE_STATUS = 'ONLINE' WHERE INSTANCE_ID = 'TERMINAL_1'");
    app.mDisableFunctionKeys = false;
    app.setStatus(TApplication::APP_RUNNING);
    EXPECT_TRUE(app.mDisableFunctionKeys);

    app.Destroy();
    EXPECT_EQ(app.DBManager(), nullptr);
    EXPECT_EQ(Stored("TERMINAL_1", "POWER_STATE"), "APP_QUIT");
    EXPECT_EQ(QueryString("SELECT INSTANCE_STATUS FROM INSTANCES WHERE INSTANCE_ID = 'TERMINAL_1'"), "OFFLINE");
}

TEST_F(TDBApplicationTest, GracefulEndStoresTheOrderlyEndBeforeTheModulesClose)
{
    Register();
    app.setStatus(TApplication::APP_RUNNING);
    EXPECT_EQ(Stored("TERMINAL_1", "POWER_STATE"), "POWER_ON");
    // Stored at once, before closing the modules stops the database thread.
    app.setStatus(TApplication::APP_SHUTTING_DOWN);
    EXPECT_EQ(Stored("TERMINAL_1", "POWER_STATE"), "APP_QUIT");
}

TEST_F(TDBApplicationTest, TheApplicationKeepsSIGTERMOnceTheDatabaseRuns)
{
    // The database client takes SIGTERM and SIGINT when it starts and then
    // shuts every connection down on them; the application must own them.
    struct sigaction term, interrupt, quit;
    sigaction(SIGTERM, nullptr, &term);
    sigaction(SIGINT, nullptr, &interrupt);
    sigaction(SIGQUIT, nullptr, &quit);
    EXPECT_EQ(term.sa_handler, quit.sa_handler);
    EXPECT_EQ(interrupt.sa_handler, quit.sa_handler);
}

} // namespace

// The database thread is held for half a minute: the event trigger task
// still runs every second, but only one trigger may wait in the queue.
TEST_F(TDBApplicationTest, AHeldDatabaseThreadCollectsOneEventTriggerNotOnePerSecond)
{
    Register();
    TDBManager* manager = app.DBManager();
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    const uint64_t hold = manager->ExecuteAsync(
        [released](TGameDBSrv*, IBPP::Statement&, IBPP::Transaction&) {
            released.wait_for(std::chrono::seconds(20));
        },
        false, false, false);
    for (int second = 0; second < 30; ++second) {
        ticks.Advance(1001);
        app.Turn();
    }
    // Request ids are given in order: what lies between the hold and this
    // probe was queued while the thread was held.
    const uint64_t probe = manager->ExecuteAsync([](TGameDBSrv*, IBPP::Statement&, IBPP::Transaction&) {}, false,
                                                 false, false);
    release.set_value();
    EXPECT_TRUE(manager->WaitForAsyncRequest(probe, 0));
    EXPECT_EQ(probe - hold - 1, 1u);

    // Once it has run, the next second queues the next one (due once more
    // than its interval has passed).
    ticks.Advance(1001);
    app.Turn();
    const uint64_t next = manager->ExecuteAsync([](TGameDBSrv*, IBPP::Statement&, IBPP::Transaction&) {}, false,
                                                false, false);
    EXPECT_TRUE(manager->WaitForAsyncRequest(next, 0));
    EXPECT_EQ(next - probe - 1, 1u);
}

// A listener of the write-mode switch that stores a parameter synchronously,
// while the switch is changed on the database thread itself (a completion
// there): the store runs there at once, nothing waits for that thread.
TEST_F(TDBApplicationTest, AListenerOnTheDatabaseThreadStoresWithoutWaitingForItself)
{
    Register();
    ASSERT_EQ(ForcedWrites(), 1);
    TAppParam* note = app.GetOrSetParam("TEST_PARAM", "1", "Test", "Test", PARAM_READ_MINE_WRITE_MINE);
    TAppParam* mode = app.GetParam("DB_ACCESS_MODE", PARAM_CACHE | PARAM_GLOBAL);
    std::string failure;
    mode->AddListener([&](TAppParam*, int flags) {
        if (!(flags & ParamChangeListener::VALUE))
            return;
        try {
            note->SetValue("2");
            note->Save(TAppParam::SYNC);
        } catch (const char* text) {
            failure = text;
        }
    });
    std::promise<void> done;
    app.DBManager()->ExecuteAsync<TGameDBSrv, void>(
        [](TGameDBSrv*, IBPP::Statement&, IBPP::Transaction&) {},
        [&](bool) {
            mode->SetValue("1");
            done.set_value();
        },
        false, false, false);
    // Only a bound on a failure: a thread waiting for itself never answers.
    ASSERT_EQ(done.get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_EQ(failure, "");
    EXPECT_EQ(Stored("TERMINAL_1", "TEST_PARAM"), "2");
    EXPECT_EQ(ForcedWrites(), 0);
}

// The logic thread writes a setting while the database thread stores it
// over and over (each turn queues it again): the two edits exclude each
// other, so the store never brings back an older value over a newer one,
// and in the end the value, its stored copy and its change flags agree.
TEST_F(TDBApplicationTest, TheLogicThreadsWritesAndTheDatabaseThreadsStoresOfOneSettingExclude)
{
    Register();
    TAppParam* p = app.SetParam("RACED", "start", PARAM_MINE);
    std::string last = "start";
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(p->Value(), last) << "turn " << i;
        last = (i % 2 ? std::string(40, 'a') : std::string("b")) + std::to_string(i);
        ASSERT_EQ(app.SetParam("RACED", last, PARAM_MINE, "Raced " + std::to_string(i)), p);
        app.Turn();
    }
    app.Flush();
    app.Turn();
    app.Flush();
    EXPECT_EQ(p->Value(), last);
    EXPECT_EQ(Stored("TERMINAL_1", "RACED"), last);
    EXPECT_EQ(QueryString("SELECT ATTR_CAPTION FROM CONFIGURATION WHERE ATTR_NAME = 'RACED'"), "Raced 199");
    EXPECT_FALSE(p->Modified());
    EXPECT_EQ(p->Changes(), 0);
    // No edit was left open: the next change is heard at once.
    int heard = 0;
    const uint32_t listener = p->AddListener([&](TAppParam*, int flags) {
        if (flags & ParamChangeListener::VALUE)
            ++heard;
    });
    p->SetValue("after");
    EXPECT_EQ(heard, 1);
    p->RemoveListener(listener);
}

// A queued store takes the value when it is asked for; a value set before
// its answer comes is newer and stays, to be stored by a save of its own.
TEST_F(TDBApplicationTest, AValueSetWhileItsQueuedStoreWaitsOutlivesTheStoresAnswer)
{
    Register();
    TAppParam* p = app.GetOrSetParam("LATER", "0", "Later", "Later", PARAM_READ_MINE_WRITE_MINE);
    app.Turn();
    app.Flush();

    HeldDatabaseThread held(app.DBManager());
    p->SetValue("1");
    p->Save(TAppParam::FOLLOW_QUIETSAVE_RULE);
    p->SetValue("2");
    held.Release();
    app.Flush();

    EXPECT_EQ(Stored("TERMINAL_1", "LATER"), "1");
    EXPECT_EQ(p->Value(), "2");
    EXPECT_TRUE(p->Modified());
    p->Save(TAppParam::SYNC);
    EXPECT_EQ(Stored("TERMINAL_1", "LATER"), "2");
    EXPECT_FALSE(p->Modified());
}

// A power failure switches the write mode while a store of that very setting
// waits in the database thread's queue. The mode's listener waits for the
// database thread, which first stores the setting under its lock and then
// reports the stored change to the same listeners: the listener must run
// neither under the setting's lock nor so that the database thread's report
// waits for it.
TEST_F(TDBApplicationTest, APowerFailureWhileTheWriteModeIsQueuedForStoringEnds)
{
    Register();
    app.SetParam("DB_ACCESS_MODE", "1", PARAM_GLOBAL);
    app.Turn();
    app.Flush();
    ASSERT_EQ(ForcedWrites(), 0);
    TAppParam* mode = app.GetParam("DB_ACCESS_MODE", PARAM_CACHE | PARAM_GLOBAL);

    HeldDatabaseThread held(app.DBManager());
    app.AddToStoreQueue(mode);
    app.Turn();  // the store is queued behind the held request
    // Runs first among the mode's listeners, as the change is reported.
    const uint32_t listener = mode->AddListener([&](TAppParam*, int) { held.Release(); }, 1000);

    std::atomic<bool> done{false};
    std::thread logic([&]() {
        app.OnPowerFailure();
        done = true;
    });
    const bool ended = WaitFor([&]() { return done.load(); });
    if (!ended)
        logic.detach();  // deadlocked: nothing to join
    ASSERT_TRUE(ended);
    logic.join();
    mode->RemoveListener(listener);
    EXPECT_EQ(ForcedWrites(), 1);
}

// A listener that reads the setting cache (the cache mutex) hears the stored
// change on the database thread while it stores the setting, as the logic
// thread writes the same setting (cache mutex, then the setting's lock):
// the listener must not run under the setting's lock.
TEST_F(TDBApplicationTest, AListenerReadingTheCacheWhileTheSettingIsStoredAndWrittenEnds)
{
    Register();
    app.SetParam("OTHER", "x", PARAM_CACHE);
    TAppParam* p = app.SetParam("WATCHED", "0", PARAM_MINE);
    app.Turn();
    app.Flush();
    std::atomic<int> heardOnDatabaseThread{0};
    const uint32_t listener = p->AddListener([&](TAppParam*, int) {
        if (app.GetExactParamFromCache("TERMINAL_1", "OTHER", PARAM_MINE, false)->Value() == "x"
            && app.DBManager()->IsInDBThread())
            ++heardOnDatabaseThread;
    });

    std::atomic<bool> done{false};
    std::thread logic([&]() {
        for (int i = 1; i <= 200; ++i) {
            app.SetParam("WATCHED", std::to_string(i), PARAM_MINE);
            app.Turn();
        }
        app.Flush();
        done = true;
    });
    const bool ended = WaitFor([&]() { return done.load(); });
    if (!ended)
        logic.detach();
    ASSERT_TRUE(ended);
    logic.join();
    p->RemoveListener(listener);
    EXPECT_GT(heardOnDatabaseThread.load(), 0);
    EXPECT_EQ(Stored("TERMINAL_1", "WATCHED"), "200");
}
