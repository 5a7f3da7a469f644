// The database command queue, its events and the handler that executes the
// station's commands, against a real embedded database.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <stdexcept>
#include <thread>

#include "DBCommand.h"
#include "TDBEventHandler.h"
#include "TGameDBSrv.h"
#include "support/MinimalApplication.h"
#include "support/ServerRequest.h"
#include "support/WaitFor.h"

namespace {

const std::string kStation = "TERMINAL_1";

class CommandQueueTest : public ::testing::Test {
protected:
    CommandQueueTest()
    {
        app.SetClientID(kStation);
        t.db.Exec("insert into INSTANCES (INSTANCE_ID, INSTANCE_TYPE, INSTANCE_TYPE_NUMBER) "
                  "values ('REMOTE_1', 'REMOTE', 1)");
        t.Commit();
    }

    // Queues a command from another attachment, committed at once.
    void Queue(const std::string& from, const std::string& to, const std::string& name)
    {
        t.db.Exec("insert into COMMAND_QUEUE (CMD_FROM, CMD_FOR, CMD_NAME) values (?, ?, ?)",
                  {from, to, name});
    }

    std::vector<std::string> Names(const std::vector<DBCommand>& commands)
    {
        std::vector<std::string> names;
        for (const DBCommand& command : commands)
            names.push_back(command.Command);
        return names;
    }

    std::vector<std::string> Fetch(int64_t lastID = -1)
    {
        t.Commit();   // a request of its own sees what was queued before it
        std::vector<DBCommand> commands;
        t.server.GetCommands(kStation, lastID, commands);
        t.Commit();
        return Names(commands);
    }

    // Delivers what fired until the engine's first answer, which comes on a
    // thread of its own, is in: it gives the counts to start from, and a
    // command committed before it would count as seen already.
    bool EventsArmed()
    {
        return WaitFor([&] {
            t.server.TriggerEvents();
            return t.server.EventsArmed() || (std::this_thread::sleep_for(std::chrono::milliseconds(2)), false);
        });
    }

    MinimalApplication app;
    ServerRequest<TGameDBSrv> t;
};

// Records the commands it is given; "BOOM" throws.
class RecordingHandler : public TDBEventHandler {
public:
    bool OnDBCommand(const DBCommand& command, const std::string& callerID) override
    {
        executed.push_back(command.Command + "@" + callerID);
        if (command.Command == "BOOM")
            throw std::runtime_error("boom");
        return true;
    }
    std::vector<std::string> executed;
};

TEST(DBCommandRecord, DefaultsAndParameters)
{
    DBCommand command("RESTART");
    EXPECT_EQ(command.ID, -1);
    EXPECT_EQ(command.ExecCount, 0);
    EXPECT_FALSE(command.HasIntParam());
    EXPECT_FALSE(command.HasString1Param());
    EXPECT_FALSE(command.HasString2Param());
    command.SetIntParam(0);
    command.SetString2Param("b");
    EXPECT_TRUE(command.HasIntParam());
    EXPECT_FALSE(command.HasString1Param());
    EXPECT_EQ(command.GetString2Param(), "b");
    EXPECT_EQ(command.print(),
              "RESTART | ID: -1 | | from:  | to:  | paramInt: 0 | paramString1:  | paramString2: b");
}

TEST_F(CommandQueueTest, NewCommandTakesTheStationsOwnId)
{
    DBCommand command;
    EXPECT_EQ(command.From, kStation);
    EXPECT_EQ(command.To, kStation);
}

TEST_F(CommandQueueTest, SendCommandWritesAbsentValuesAsNull)
{
    DBCommand plain("RESTART");
    plain.To = "TERMINAL_2";
    EXPECT_EQ(t.server.SendCommand(plain, 0), 0);
    DBCommand full("SET");
    full.To = "TERMINAL";
    full.SetIntParam(-7);
    full.SetString1Param("it's");
    full.SetString2Param("");
    EXPECT_EQ(t.server.SendCommand(full, 60), 0);
    DBCommand nameless("");
    EXPECT_EQ(t.server.SendCommand(nameless, 0), -1);
    t.Commit();

    EXPECT_EQ(t.db.QueryInt("select count(*) from COMMAND_QUEUE where CMD_NAME='RESTART' and CMD_FROM=? "
                            "and CMD_PARAM1 is null and CMD_PARAM2 is null and CMD_PARAM3 is null "
                            "and CMD_EXPIRES is null", {kStation}), 1);
    EXPECT_EQ(t.db.QueryInt("select CMD_PARAM1 from COMMAND_QUEUE where CMD_NAME='SET'"), -7);
    EXPECT_EQ(t.db.QueryString("select CMD_PARAM2 from COMMAND_QUEUE where CMD_NAME='SET'"), "it's");
    EXPECT_EQ(t.db.QueryInt("select count(*) from COMMAND_QUEUE where CMD_NAME='SET' and CMD_PARAM3 = '' "
                            "and CMD_EXPIRES > current_timestamp"), 1);
}

TEST_F(CommandQueueTest, FetchKeepsOnlyCommandsTheStationMayExecute)
{
    Queue("REMOTE_1", kStation, "MINE");
    Queue(kStation, kStation, "OWN");                  // sent by the station itself
    Queue("NOCHANGELOG", kStation, "NOLOG");
    Queue("REMOTE_1", "TERMINAL", "GROUP");
    Queue("REMOTE_1", "GLOBAL", "ALL");
    Queue("REMOTE_1", "TERMINAL_2", "OTHER");           // another station's
    Queue("TERMINAL", kStation, "FROM_GROUP");
    EXPECT_EQ(Fetch(), (std::vector<std::string>{"MINE", "GROUP", "ALL", "FROM_GROUP"}));

    // Each station is handed a command once, whoever else it was for.
    EXPECT_TRUE(Fetch().empty());
}

TEST_F(CommandQueueTest, ARestartRunsNoGroupOrGlobalCommandAgain)
{
    t.db.Exec("insert into INSTANCES (INSTANCE_ID, INSTANCE_TYPE, INSTANCE_TYPE_NUMBER) "
              "values ('TERMINAL_2', 'TERMINAL', 2)");
    Queue("REMOTE_1", "TERMINAL", "RESTART");
    Queue("REMOTE_1", "GLOBAL", "LOCK");
    Queue("REMOTE_1", kStation, "UNLOCK");
    t.Commit();

    {
        RecordingHandler first;
        EXPECT_EQ(first.ProcessCommands(&t.server, kStation, false), 3u);
        t.Commit();
        app.ExecuteDeferredMethods();
        EXPECT_EQ(first.executed,
                  (std::vector<std::string>{"RESTART@TERMINAL_1", "LOCK@TERMINAL_1", "UNLOCK@TERMINAL_1"}));
    }
    // After the restart the handler knows nothing of what ran before.
    RecordingHandler afterRestart;
    EXPECT_EQ(afterRestart.ProcessCommands(&t.server, kStation, false), 0u);
    t.Commit();
    app.ExecuteDeferredMethods();
    EXPECT_TRUE(afterRestart.executed.empty());

    // Another station of the group still gets the shared ones, once.
    RecordingHandler other;
    EXPECT_EQ(other.ProcessCommands(&t.server, "TERMINAL_2", false), 2u);
    EXPECT_EQ(RecordingHandler().ProcessCommands(&t.server, "TERMINAL_2", false), 0u);
    t.Commit();
    EXPECT_EQ(t.db.QueryInt("select count(*) from COMMAND_EXECUTIONS"), 5);

    // A fetch that is rolled back recorded nothing: the commands come again.
    Queue("REMOTE_1", "GLOBAL", "PAYOUT");
    t.Commit();
    RecordingHandler undone, again;
    EXPECT_EQ(undone.ProcessCommands(&t.server, kStation, false), 1u);
    t.Rollback();
    EXPECT_EQ(again.ProcessCommands(&t.server, kStation, false), 1u);
    t.Commit();
    app.ExecuteDeferredMethods();
    EXPECT_EQ(again.executed, std::vector<std::string>{"PAYOUT@TERMINAL_1"});
}

TEST_F(CommandQueueTest, CommandsOfUnknownSendersAreDroppedAndLogged)
{
    Queue("INTRUDER", kStation, "SHUTDOWN");
    Queue("REMOTE_1", kStation, "REFRESH_PARAMETER");
    Queue("", "GLOBAL", "RESTART");
    EXPECT_EQ(Fetch(), (std::vector<std::string>{"REFRESH_PARAMETER"}));
    EXPECT_EQ(app.CountLog("Dropped command from unknown sender: SHUTDOWN"), 1);
    EXPECT_EQ(app.CountLog("Dropped command from unknown sender: RESTART"), 1);
}

TEST_F(CommandQueueTest, ColumnsMapToTheRecord)
{
    t.db.Exec("insert into COMMAND_QUEUE (CMD_FROM, CMD_FOR, CMD_NAME, CMD_PARAM1, CMD_PARAM3) "
              "values ('REMOTE_1', 'GLOBAL', 'NEW_PARAMETER', 42, 'x')");
    t.Commit();
    std::vector<DBCommand> commands(1);   // appended to
    EXPECT_EQ(t.server.GetCommands(kStation, -1, commands), 2u);
    const DBCommand& command = commands[1];
    EXPECT_GT(command.ID, 0);
    EXPECT_EQ(command.From, "REMOTE_1");
    EXPECT_EQ(command.To, "GLOBAL");
    EXPECT_EQ(command.ExecCount, 0);
    EXPECT_TRUE(command.HasIntParam());
    EXPECT_EQ(command.GetIntParam(), 42);
    EXPECT_FALSE(command.HasString1Param());
    EXPECT_TRUE(command.HasString2Param());
    EXPECT_EQ(command.GetString2Param(), "x");

    // Newer than the last id only.
    commands.clear();
    EXPECT_EQ(t.server.GetCommands(kStation, command.ID, commands), 0u);
}

TEST_F(CommandQueueTest, CommandIdZeroEndsTheList)
{
    t.db.Exec("insert into COMMAND_QUEUE (CMD_ID, CMD_FROM, CMD_FOR, CMD_NAME) values (0, 'REMOTE_1', ?, 'ZERO')",
              {kStation});
    Queue("REMOTE_1", kStation, "LATER");
    t.Commit();
    EXPECT_TRUE(Fetch(-1).empty());
    EXPECT_EQ(Fetch(0), (std::vector<std::string>{"LATER"}));
}

TEST_F(CommandQueueTest, RegisterEventOnlyOnce)
{
    EXPECT_TRUE(t.server.RegisterEvent("NEW_CMD_TERMINAL_1"));
    EXPECT_FALSE(t.server.RegisterEvent("NEW_CMD_TERMINAL_1"));
    EXPECT_TRUE(t.server.RegisterEvent("NEW_CMD_TERMINAL"));
    std::vector<std::string> names;
    t.server.ev->List(names);
    EXPECT_EQ(names.size(), 2u);
    t.server.UnregisterEvent("NEW_CMD_TERMINAL");
    t.server.ev->List(names = {});
    EXPECT_EQ(names, std::vector<std::string>{"NEW_CMD_TERMINAL_1"});
    t.server.UnregisterAllEvents();
    t.server.ev->List(names = {});
    EXPECT_TRUE(names.empty());
}

TEST_F(CommandQueueTest, ProcessCommandsHandsEachCommandOverInOrder)
{
    // A value inherited from the group does not count: the fetch starts at -1.
    t.db.Exec("insert into CONFIGURATION (CLIENT_IP, ATTR_NAME, ATTR_STRING_VALUE) "
              "values ('TERMINAL', 'LAST_DB_COMMAND', '1000')");
    Queue("REMOTE_1", kStation, "FIRST");
    Queue("REMOTE_1", kStation, "BOOM");
    Queue("REMOTE_1", "GLOBAL", "THIRD");
    t.Commit();

    RecordingHandler handler;
    EXPECT_EQ(handler.ProcessCommands(&t.server, kStation, true), 3u);
    app.ExecuteDeferredMethods();
    EXPECT_EQ(handler.executed,
              (std::vector<std::string>{"FIRST@TERMINAL_1", "BOOM@TERMINAL_1", "THIRD@TERMINAL_1"}));
    EXPECT_EQ(app.CountLog("New command in DB: FIRST | ID:"), 1);
    EXPECT_EQ(app.CountLog("Something went wrong executing command BOOM"), 1);

    // Nothing newer: nothing handed over.
    EXPECT_EQ(handler.ProcessCommands(&t.server, kStation, false), 0u);
}

TEST_F(CommandQueueTest, ProcessCommandsStartsAfterTheStationsOwnLastCommand)
{
    Queue("REMOTE_1", kStation, "OLD");
    Queue("REMOTE_1", kStation, "NEW");
    t.Commit();
    const std::string oldID = t.db.QueryString("select CMD_ID from COMMAND_QUEUE where CMD_NAME='OLD'");
    t.db.Exec("insert into CONFIGURATION (CLIENT_IP, ATTR_NAME, ATTR_STRING_VALUE) "
              "values (?, 'LAST_DB_COMMAND', ?)", {kStation, oldID});
    t.Commit();

    RecordingHandler handler;
    EXPECT_EQ(handler.ProcessCommands(&t.server, kStation, false), 1u);
    app.ExecuteDeferredMethods();
    EXPECT_EQ(handler.executed, std::vector<std::string>{"NEW@TERMINAL_1"});
}

TEST_F(CommandQueueTest, UnknownEventIsOnlyLogged)
{
    RecordingHandler handler;
    handler.OnDBEvent(&t.server, "NEW_CMD", 1);            // too short for a command event
    handler.OnDBEvent(&t.server, "SOMETHING_ELSE", 1);
    EXPECT_EQ(app.CountLog("Unknown event received from DB (NEW_CMD)!"), 1);
    EXPECT_EQ(app.CountLog("Unknown event received from DB (SOMETHING_ELSE)!"), 1);
    EXPECT_TRUE(handler.executed.empty());
}

TEST_F(CommandQueueTest, CommandQueuedByAnotherAttachmentReachesTheHandler)
{
    RecordingHandler handler;
    ASSERT_TRUE(t.server.RegisterEvent(DBEvent_NewCmd + "_" + kStation));
    ASSERT_TRUE(t.server.RegisterEvent(DBEvent_NewCmd + "_TERMINAL"));
    // The listener runs inside TriggerEvents, on this thread; an event
    // posted twice before a delivery comes once with its count.
    std::map<std::string, int> fired;
    t.server.SetEventListener([&](const std::string& name, int count) {
        fired[name] += count;
        handler.OnDBEvent(&t.server, name, count);
    });
    ASSERT_TRUE(EventsArmed());

    Queue("REMOTE_1", kStation, "START_TOUCHCALIBRATION");
    Queue("REMOTE_1", "TERMINAL", "REFRESH_PARAMETER");
    const std::map<std::string, int> both = {{DBEvent_NewCmd + "_" + kStation, 1}, {DBEvent_NewCmd + "_TERMINAL", 1}};
    EXPECT_TRUE(WaitFor([&] {
        t.Commit();   // each delivery runs in a request of its own
        t.server.TriggerEvents();
        return fired == both || (std::this_thread::sleep_for(std::chrono::milliseconds(2)), false);
    }));
    ASSERT_EQ(fired, both);
    app.ExecuteDeferredMethods();
    // Both events fetch for the station; the second finds nothing newer.
    EXPECT_EQ(handler.executed, (std::vector<std::string>{"START_TOUCHCALIBRATION@TERMINAL_1",
                                                          "REFRESH_PARAMETER@TERMINAL_1"}));
}

TEST_F(CommandQueueTest, EventsStayRegisteredAcrossAReconnect)
{
    ASSERT_TRUE(t.server.RegisterEvent(DBEvent_NewCmd + "_" + kStation));
    std::vector<std::string> fired;
    t.server.SetEventListener([&](const std::string& name, int) { fired.push_back(name); });

    // What the database manager does after a lost connection.
    t.server.CurrentStatement.clear();
    t.server.CurrentTransaction.clear();
    t.tr->Rollback();
    ASSERT_EQ(t.server.DBConnect("", "", "", ""), 0);
    t.Begin();
    ASSERT_TRUE(EventsArmed());

    Queue("REMOTE_1", kStation, "START_TOUCHCALIBRATION");
    WaitFor([&] {
        t.Commit();
        t.server.TriggerEvents();
        return !fired.empty() || (std::this_thread::sleep_for(std::chrono::milliseconds(2)), false);
    });
    EXPECT_EQ(fired, (std::vector<std::string>{DBEvent_NewCmd + "_" + kStation}));
}

} // namespace
