// The instances table against a real embedded database.
#include <gtest/gtest.h>

#include "TGameDBSrv.h"
#include "support/CapturedLog.h"
#include "support/ServerRequest.h"

namespace {

using Instance = TGameDBSrv::Instance;

// Drives the instance methods of TGameDBSrv through registering, looking up, changing and removing
// rows. A test fills the table with Register or plain SQL on t.db, calls the server, and then
// checks the result code, the record the server read back, or the table itself. Steps within a
// test build on the rows the earlier ones left, so their order matters. Server writes are
// committed with t.Commit() before SQL through t.db counts them.
class InstancesTest : public ::testing::Test {
protected:
    // Registers a program of the type on the machine; its instance id.
    std::string Register(const std::string& type, const std::string& mac, const std::string& features,
                         int port = 6666, int forceIndex = -1)
    {
        // Address, SSH port and the remaining texts are fixed here, so rows made by this helper
        // differ only in the arguments a test passes.
        Instance inst;
        std::string description;
        // The default index of -1 leaves the number to the database: the first TERMINAL becomes 1,
        // the next machine's becomes 2.
        const int result = t.server.RegisterInstance(type, mac, "10.0.0.1", port, 22, "", "", "",
                                                  features, forceIndex, inst, description);
        // New (0), same machine again (1) and forced index taken over (2) are all successes, so
        // only a negative result fails. It has to be EXPECT: ASSERT returns without a value, which
        // does not compile in a method that returns a string.
        EXPECT_GE(result, 0) << description;
        return inst.ID;
    }

    // Keeps the order of the list, so a test can compare the sort order and the content in one
    // step.
    std::vector<std::string> Ids(const std::vector<Instance>& list)
    {
        std::vector<std::string> ids;
        for (const Instance& inst : list)
            ids.push_back(inst.ID);
        return ids;
    }

    // googletest builds a new fixture object for each test, and this member with it, so a test can
    // count on its first TERMINAL being TERMINAL_1.
    ServerRequest<TGameDBSrv> t;
};

// A plain TEST, since a default record needs no database. These defaults matter later: a NULL
// column leaves them in place.
TEST(InstanceRecord, NewRecordHasDefaults)
{
    Instance inst;
    EXPECT_EQ(inst.Type, "VOID");
    EXPECT_EQ(inst.Status, "OFFLINE");
    EXPECT_EQ(inst.Number, -1);
    EXPECT_EQ(inst.Port, 6666);
    EXPECT_EQ(inst.SSHPort, -1);
    EXPECT_TRUE(inst.Features.empty());
    EXPECT_EQ(inst.LastUpdateTimestamp, 0);
    // A record is invalid until a server call fills it, which is how a caller tells a miss from a
    // hit.
    EXPECT_FALSE(inst.IsValid());
}

TEST_F(InstancesTest, RegisterReadsTheRowBackAndReusesItOnTheSameMachine)
{
    Instance inst;
    std::string description;
    // ASSERT, because the checks below read inst and would only add noise if the registration had
    // failed.
    ASSERT_EQ(t.server.RegisterInstance("TERMINAL", "aa:bb", "10.0.0.7", 6666, 22, "/scp", "", "",
                                     "STANDALONE;REMOTE_CONTROL;", -1, inst, description), 0);
    EXPECT_TRUE(inst.IsValid());
    // The id is the type, an underscore and the number: TERMINAL and 1 give TERMINAL_1.
    EXPECT_EQ(inst.ID, "TERMINAL_1");
    EXPECT_EQ(inst.Type, "TERMINAL");
    EXPECT_EQ(inst.Number, 1);
    EXPECT_EQ(inst.MAC, "aa:bb");
    EXPECT_EQ(inst.PhysicalIP, "10.0.0.7");
    EXPECT_EQ(inst.SSHPort, 22);
    EXPECT_EQ(inst.SCPFolder, "/scp");
    EXPECT_TRUE(inst.HasFeature("STANDALONE"));
    EXPECT_TRUE(inst.HasFeature("REMOTE_CONTROL"));
    // Feature names are compared with their case.
    EXPECT_FALSE(inst.HasFeature("remote_control"));
    // The registration time, in ms since 1970, is recent.
    const int64_t now = t.db.QueryInt(
        "select cast(datediff(millisecond, timestamp'1970-01-01 00:00', GETEXACTTIMESTAMPUTC()) as bigint) "
        "from rdb$database");
    // Now is asked from the database in UTC and may differ by one minute. A time zone mistake of a
    // single hour would be 3600000 ms out and fail. Both values are far below 2^53, so the casts
    // to double lose nothing.
    EXPECT_NEAR(static_cast<double>(inst.LastUpdateTimestamp), static_cast<double>(now), 60000.0);

    // Registering again from the same machine is a success that keeps the id.
    Instance again;
    // The SCP folder and the features differ from the first call, yet type and MAC find the same
    // row again: result 1 instead of 0.
    EXPECT_EQ(t.server.RegisterInstance("TERMINAL", "aa:bb", "10.0.0.7", 6666, 22, "", "", "",
                                     "STANDALONE;", -1, again, description), 1);
    EXPECT_EQ(again.ID, "TERMINAL_1");
    // Another MAC is another machine, so it gets the next number instead of sharing the row.
    EXPECT_EQ(Register("TERMINAL", "cc:dd", "STANDALONE;"), "TERMINAL_2");
}

TEST_F(InstancesTest, RegisterSendsNullForEmptyTextsAndNegativeNumbers)
{
    Instance inst;
    std::string description;
    // Even the MAC may be empty; the type is the one text given here. The refusal test below shows
    // that a missing type is an error.
    ASSERT_EQ(t.server.RegisterInstance("TERMINAL", "", "", -1, -1, "", "", "", "", -1, inst, description), 0);
    t.Commit();
    // The four conditions must hold in one row, so a count of 1 means that none of these columns
    // got '' or -1 instead of NULL.
    EXPECT_EQ(t.db.QueryInt("select count(*) from INSTANCES where INSTANCE_SSH_PORT is null "
                            "and INSTANCE_LISTEN_PORT is null and INSTANCE_PHYSICAL_IP is null "
                            "and INSTANCE_SUPPORTED_FEATURES is null"), 1);
    // A NULL column leaves the record's default.
    EXPECT_EQ(inst.SSHPort, -1);
    // The port went in as -1 and was stored as NULL, so the record shows its default 6666 and not
    // the -1 that was passed.
    EXPECT_EQ(inst.Port, 6666);
    EXPECT_TRUE(inst.IsValid());
}

TEST_F(InstancesTest, ForcedIndexTakenOverIsStillASuccess)
{
    // A forced index is taken as it is: the table is empty, and the row still becomes number 5,
    // not 1.
    Register("TERMINAL", "aa", "STANDALONE;", 6666, 5);
    Instance inst;
    std::string description;
    // Machine bb asks for the number that aa holds. The id stays, the MAC on it changes to bb, and
    // the result 2 tells this apart from a new row (0) and a reuse (1).
    EXPECT_EQ(t.server.RegisterInstance("TERMINAL", "bb", "10.0.0.2", 6666, 22, "", "", "", "", 5, inst,
                                     description), 2);
    EXPECT_EQ(inst.ID, "TERMINAL_5");
    EXPECT_EQ(inst.MAC, "bb");
    EXPECT_TRUE(inst.IsValid());
}

TEST_F(InstancesTest, RefusedRegistrationLogsTwoErrorsAndLeavesAnInvalidRecord)
{
    CapturedLog log;
    Instance inst;
    // A leftover id shows that a refused call empties the record; without it the check for ""
    // below would pass on an untouched record too.
    inst.ID = "stale";
    std::string description;
    EXPECT_EQ(t.server.RegisterInstance("", "aa", "10.0.0.1", 6666, 22, "", "", "", "", -1, inst,
                                     description), -1);
    EXPECT_FALSE(inst.IsValid());
    EXPECT_EQ(inst.ID, "");
    // The first log line carries the code and the description, the second the inputs. The two
    // numbers closing the second line are the port and the forced index.
    EXPECT_EQ(log.Count("INSTANCE_REGISTER returned error -1 -> 'Instance type is missing'"), 1);
    EXPECT_EQ(log.Count("Input params for INSTANCE_REGISTER: '', 'aa', '10.0.0.1', 6666, -1"), 1);
}

TEST_F(InstancesTest, ValuesWithQuotesAreStoredAsGiven)
{
    // If this value were pasted into SQL text, its quote would end the literal and the OR part
    // would match every row.
    const std::string mac = "aa' OR '1'='1";
    Register("TERMINAL", mac, "STANDALONE;");
    Register("TERMINAL", "other", "STANDALONE;");
    Instance inst;
    EXPECT_EQ(t.server.GetInstance("TERMINAL_1", mac, inst), 0);
    EXPECT_EQ(inst.MAC, mac);
    // No row has this MAC, so nothing is removed, and the result is 0 all the same. Only the count
    // of 2 below shows that both rows are still there.
    EXPECT_EQ(t.server.RemoveInstance("TERMINAL_2", "x' OR '1'='1"), 0);
    std::vector<Instance> all;
    EXPECT_EQ(t.server.GetRegisteredInstances(all, {}, {}), 2);
}

TEST_F(InstancesTest, LookupsByIdAndMac)
{
    Register("TERMINAL", "aa", "STANDALONE;");
    Instance inst;
    // The id alone is not enough: with a MAC that does not match, the lookup gives -1 and an
    // invalid record.
    EXPECT_EQ(t.server.GetInstance("TERMINAL_1", "zz", inst), -1);
    EXPECT_FALSE(inst.IsValid());
    EXPECT_EQ(t.server.GetInstance("TERMINAL_1", "aa", inst), 0);
    EXPECT_TRUE(inst.IsValid());

    std::vector<Instance> found(1);   // appended to
    // The result is the size of the whole list, not the number of hits: one element was there, one
    // is added, so 2, and the hit is at index 1.
    EXPECT_EQ(t.server.FindInstances("TERMINAL_1", found), 2);
    EXPECT_EQ(found[1].MAC, "aa");
    // No hit adds nothing, and the result is still the list size 2. A caller must compare with the
    // size before the call to notice a miss.
    EXPECT_EQ(t.server.FindInstances("NOBODY", found), 2);
}

TEST_F(InstancesTest, FeatureFilterAndDatabaseOrder)
{
    Register("REMOTE", "m1", "REMOTE_CONTROL;");
    Register("REMOTE", "m2", "REMOTE_CONTROL;");
    Register("WHEEL", "m3", "REMOTE_CONTROL;RNG;");
    Register("PLUG", "m4", "PLUGIN;REMOTE_CONTROL;");
    Register("TERMINAL", "m5", "STANDALONE;REMOTE_CONTROL;");
    Register("TERMINAL", "m6", "STANDALONE;");
    // This feature only begins with the wanted name. It must not match, so features have to be
    // compared whole and not as part of the text.
    Register("REMOTE", "m7", "REMOTE_CONTROL_X;");

    std::vector<Instance> out(3);   // cleared first
    // The first list must be present, the second must be absent. m3 drops out for RNG, m4 for
    // PLUGIN, m6 and m7 for lacking REMOTE_CONTROL, which leaves m5, m1 and m2.
    EXPECT_EQ(t.server.GetRegisteredInstances(out, {"REMOTE_CONTROL"}, {"RNG", "PLUGIN"}), 3);
    // Feature text descending, then type descending, then number ascending.
    EXPECT_EQ(Ids(out), (std::vector<std::string>{"TERMINAL_1", "REMOTE_1", "REMOTE_2"}));

    // Empty lists filter nothing, so all seven rows come back, and they replace the three from the
    // call before.
    EXPECT_EQ(t.server.GetRegisteredInstances(out, {}, {}), 7);
    EXPECT_EQ(out.front().ID, "TERMINAL_1");   // "STANDALONE;REMOTE_CONTROL;" sorts highest
}

TEST_F(InstancesTest, StatusUpdates)
{
    Register("TERMINAL", "aa", "STANDALONE;");
    std::string description;
    EXPECT_EQ(t.server.UpdateInstanceStatus("TERMINAL_1", "TERMINAL", "1", "ONLINE", description), 0);
    // An id without a row is an error with a description here, unlike RemoveInstance, which
    // reports 0 when nothing matched.
    EXPECT_EQ(t.server.UpdateInstanceStatus("TERMINAL_9", "TERMINAL", "9", "ONLINE", description), -1);
    EXPECT_EQ(description, "Instance not found");

    Instance inst;
    // Conditional: a row that is OFFLINE stays so.
    EXPECT_EQ(t.server.UpdateInstanceStatus2("TERMINAL_1", "aa", "OFFLINE", {}), 0);
    // The set names the states that block the change. The row is OFFLINE and OFFLINE is listed, so
    // it stays. The result is 0 either way, so the status has to be read back.
    EXPECT_EQ(t.server.UpdateInstanceStatus2("TERMINAL_1", "aa", "BUSY", {"OFFLINE"}), 0);
    t.server.GetInstance("TERMINAL_1", "aa", inst);
    EXPECT_EQ(inst.Status, "OFFLINE");
    // OFFLINE is not in this set, so the same row now changes to BUSY.
    EXPECT_EQ(t.server.UpdateInstanceStatus2("TERMINAL_1", "aa", "BUSY", {"ONLINE", "PAUSED"}), 0);
    t.server.GetInstance("TERMINAL_1", "aa", inst);
    EXPECT_EQ(inst.Status, "BUSY");
}

TEST_F(InstancesTest, UpdateInstanceWithoutPortTouchesOnlyTheRowOnThatPort)
{
    Register("TERMINAL", "aa", "STANDALONE;", 6666);
    // A second row with the same id and MAC but another port, written by SQL, since registering
    // again from this machine would reuse the first row.
    t.db.Exec("insert into INSTANCES (INSTANCE_ID, INSTANCE_TYPE, INSTANCE_TYPE_NUMBER, "
              "INSTANCE_MAC_ADDRESS, INSTANCE_LISTEN_PORT) values ('TERMINAL_1', 'TERMINAL', 1, 'aa', 8888)");
    t.Commit();

    Instance inst;
    inst.ID = "TERMINAL_1";
    inst.MAC = "aa";
    inst.Port = 8888;
    inst.Status = "ONLINE";
    inst.PhysicalIP = "10.9.9.9";
    inst.Features = {"A", "B"};
    // With false the port is part of the search: only the row on 8888 goes ONLINE, and the one on
    // 6666 keeps its status.
    EXPECT_EQ(t.server.UpdateInstance(inst, false), 0);
    t.Commit();
    EXPECT_EQ(t.db.QueryInt("select count(*) from INSTANCES where INSTANCE_STATUS='ONLINE'"), 1);
    // Every feature is followed by a semicolon, the last one too: A and B become "A;B;".
    EXPECT_EQ(t.db.QueryString("select INSTANCE_SUPPORTED_FEATURES from INSTANCES where "
                               "INSTANCE_LISTEN_PORT=8888"), "A;B;");

    inst.Port = 9999;
    // With true the port is a value to write and no longer part of the search, so both rows move
    // to 9999.
    EXPECT_EQ(t.server.UpdateInstance(inst, true), 0);
    t.Commit();
    EXPECT_EQ(t.db.QueryInt("select count(*) from INSTANCES where INSTANCE_LISTEN_PORT=9999"), 2);
}

TEST_F(InstancesTest, DirectOperations)
{
    Register("TERMINAL", "aa", "STANDALONE;");
    Register("TERMINAL", "bb", "STANDALONE;", 6666, 1);   // takes over TERMINAL_1 for bb
    Register("TERMINAL", "cc", "STANDALONE;");
    // A row of TERMINAL_2 under the MAC dd, for RemoveAllInstances below, which takes only the id
    // and no MAC.
    t.db.Exec("insert into INSTANCES (INSTANCE_ID, INSTANCE_TYPE, INSTANCE_TYPE_NUMBER, "
              "INSTANCE_MAC_ADDRESS) values ('TERMINAL_2', 'TERMINAL', 2, 'dd')");
    t.Commit();

    EXPECT_EQ(t.server.UpdateInstanceActive("TERMINAL_1", "bb"), 0);
    // From here on the row answers to ee; the lookups and the removal below would miss it under
    // bb.
    EXPECT_EQ(t.server.UpdateInstanceMAC("TERMINAL_1", "bb", "ee"), 0);
    Instance inst;
    EXPECT_EQ(t.server.GetInstance("TERMINAL_1", "ee", inst), 0);
    EXPECT_EQ(t.server.RemoveInstance("TERMINAL_1", "ee"), 0);
    EXPECT_EQ(t.server.GetInstance("TERMINAL_1", "ee", inst), -1);
    EXPECT_EQ(t.server.RemoveAllInstances("TERMINAL_2"), 0);
    std::vector<Instance> left;
    EXPECT_EQ(t.server.FindInstances("TERMINAL_2", left), 0);
}

TEST_F(InstancesTest, MachineIdFromSymNodeOrTheGlobalName)
{
    t.db.Exec("insert into CONFIGURATION (CLIENT_IP, ATTR_NAME, ATTR_STRING_VALUE) "
              "values ('GLOBAL', 'ROULETTE_NAME', 'HALL-7')");
    t.Commit();
    // SYM_NODE does not exist yet, so the name comes from the GLOBAL configuration row.
    EXPECT_EQ(t.server.GetMachineID(), "HALL-7");

    t.db.Exec("create table SYM_NODE (NODE_ID varchar(50), NODE_GROUP_ID varchar(50))");
    t.db.Exec("insert into SYM_NODE values ('000', 'master')");
    t.db.Exec("insert into SYM_NODE values ('017', 'station')");
    t.Commit();
    // With the table there, its station node comes before the configured name, and the master node
    // 000 is passed over.
    EXPECT_EQ(t.server.GetMachineID(), "017");
}

TEST_F(InstancesTest, ClearInstanceDataKeepsTheInstanceRow)
{
    Register("TERMINAL", "aa", "STANDALONE;");
    t.Commit();
    // Both ids get the same data, so the counts at the end show that clearing one leaves the other
    // alone.
    for (const char* id : {"TERMINAL_1", "TERMINAL_2"}) {
        t.db.Exec("insert into CONFIGURATION (CLIENT_IP, ATTR_NAME, ATTR_STRING_VALUE) values (?, 'K', 'v')", {id});
        t.db.Exec("insert into DIGITAL_COUNTERS (CLIENT_IP, COUNTER_INDEX) values (?, 1)", {id});
        t.db.Exec("insert into COMMAND_QUEUE (CMD_FROM, CMD_FOR, CMD_NAME) values ('REMOTE_1', ?, 'RESTART')", {id});
        // One transfer from the station and one to it, since the clearing has to match either
        // column.
        t.db.Exec("insert into CREDIT_TRANSFERS (FROM_IP, TO_IP, CREDIT_VALUE, CREDIT_TYPE, IS_CACHABLE) "
                  "values (?, 'ROULETTE', 5, 12, 0)", {id});
        t.db.Exec("insert into CREDIT_TRANSFERS (FROM_IP, TO_IP, CREDIT_VALUE, CREDIT_TYPE, IS_CACHABLE) "
                  "values ('ROULETTE', ?, 5, 12, 0)", {id});
    }
    t.Commit();
    EXPECT_EQ(t.server.ClearInstanceData("TERMINAL_1"), 0);
    t.Commit();
    for (const char* table : {"CONFIGURATION", "DIGITAL_COUNTERS"})
        EXPECT_EQ(t.db.QueryInt(std::string("select count(*) from ") + table + " where CLIENT_IP='TERMINAL_1'"), 0)
            << table;
    EXPECT_EQ(t.db.QueryInt("select count(*) from COMMAND_QUEUE where CMD_FOR='TERMINAL_1'"), 0);
    // Four transfers were written, two for each id. The two touching TERMINAL_1 go, so two are
    // left in the total below.
    EXPECT_EQ(t.db.QueryInt("select count(*) from CREDIT_TRANSFERS where 'TERMINAL_1' in (FROM_IP, TO_IP)"), 0);
    // The other station's data and the instance row stay.
    EXPECT_EQ(t.db.QueryInt("select count(*) from CREDIT_TRANSFERS"), 2);
    EXPECT_EQ(t.db.QueryInt("select count(*) from COMMAND_QUEUE"), 1);
    EXPECT_EQ(t.db.QueryInt("select count(*) from INSTANCES where INSTANCE_ID='TERMINAL_1'"), 1);
}

} // namespace
