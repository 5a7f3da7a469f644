// The host's set-type long polls (validation ID, expirations, ticket data,
// bill acceptor on and off) are answered only once what they set is
// stored, each poll's settings as one unit. A station killed at the first
// byte of the reply has them after its restart; a poll whose store outlasts
// the reply time goes unanswered, and the host's repeat is answered from
// what was stored, even while the database is slow again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <future>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "TDBManager.h"
#include "support/AftStation.h"
#include "support/CapturedLog.h"
#include "support/KilledChild.h"
#include "support/SasHost.h"
#include "support/TempDatabase.h"
#include "support/WaitFor.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A reply without its CRC.
Bytes Head(const Bytes& reply)
{
    return reply.size() > 2 ? Bytes(reply.begin(), reply.end() - 2) : Bytes();
}

// A request of the test's own on the station's database thread, held until
// it is let go: every store queued meanwhile waits behind it.
class HeldDatabase {
public:
    explicit HeldDatabase(tavik_sdl2::TApplication& app)
    {
        auto* db = dynamic_cast<TDBManager*>(app.GetModuleByName("DBManager1"));
        if (db == nullptr)
            throw std::runtime_error("no database manager");
        auto started = std::make_shared<std::promise<void>>();
        std::shared_future<void> release = mRelease.get_future().share();
        db->ExecuteAsync(
            [started, release](TGameDBSrv*, IBPP::Statement&, IBPP::Transaction&) {
                started->set_value();
                release.wait();
            },
            false, true, false);
        started->get_future().wait();
    }
    ~HeldDatabase() { Release(); }

    void Release()
    {
        if (!mReleased.exchange(true))
            mRelease.set_value();
    }

private:
    std::promise<void> mRelease;
    std::atomic<bool> mReleased{false};
};

const std::vector<std::pair<std::string, std::string>> kSetPollSettings = {{"MAX_CREDITS", "0"},
                                                                            {"TICKET_VALIDATION_TYPE", "ENHANCED"}};

// One set poll, what it stores, and how that is read back.
struct SetPoll {
    const char* name;
    uint8_t command;
    Bytes data;
    std::vector<std::pair<const char*, const char*>> stored;
    // A poll that reports them, and the end of its reply before the CRC.
    uint8_t readCommand;
    Bytes readData, readTail;
};

void PrintTo(const SetPoll& poll, std::ostream* out) { *out << poll.name; }

const SetPoll kSetPolls[] = {
    {"ValidationId", 0x4C, {0x56, 0x34, 0x12, 100, 0, 0},
     {{"MACHINE_VALIDATION_ID", "1193046"}, {"VALIDATION_SEQ_NUM", "100"}, {"VALIDATION_CONF_SET", "1"}},
     // An ID of 0 only reads.
     0x4C, {0, 0, 0, 0, 0, 0}, {0x56, 0x34, 0x12, 100, 0, 0}},
    // Cashable 108 days, restricted 208.
    {"Expirations", 0x7B, {0x08, 0x00, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x08},
     {{"EXPIRATION_7B", "108"}, {"RESTRICTED_EXPIRATION_7B", "208"}},
     0x7B, {0x04, 0x00, 0x00, 0x00, 0x00}, {0x01, 0x08, 0x02, 0x08}},
    // Host 258, 20 days, location "HALL", no addresses.
    {"TicketData", 0x7D, {0x0A, 0x02, 0x01, 20, 4, 'H', 'A', 'L', 'L', 0, 0},
     {{"HOST_ID", "258"}, {"TICKET_EXPIRATION", "20"}, {"TICKET_LOCATION", "HALL"}, {"TICKET_DATA_STATUS_FLAG", "0"}},
     0x7B, {0x04, 0x00, 0x00, 0x00, 0x00}, {0x00, 0x20, 0x00, 0x20}},
    {"BillAcceptorOff", 0x07, {}, {{"SAS_BILL_ACCEPTOR_ENABLED", "0"}}, 0, {}, {}},
};

std::string Stored(TempDatabase& tdb, const char* name)
{
    return tdb.QueryString("select ATTR_STRING_VALUE from CONFIGURATION where CLIENT_IP = ? and ATTR_NAME = ?",
                           {AftStation::kClient, name});
}

// ---------------------------------------------------------------------------
// A slow database

class SasSetPollSlowStore : public ::testing::TestWithParam<SetPoll> {};

TEST_P(SasSetPollSlowStore, IsAnsweredOnlyOnceStoredAndItsRepeatFromWhatWasStored)
{
    const SetPoll& poll = GetParam();
    TempDatabase tdb;
    SasHost host;
    AftStation st(tdb.Path(), kSetPollSettings);
    // A short reply time: the held database outlasts it.
    ASSERT_EQ(0, st.Open(host.Path(), 100));
    ASSERT_TRUE(LinkUp(host, st));
    const auto& [firstName, firstValue] = poll.stored.front();
    {
        HeldDatabase held(st.app);
        EXPECT_TRUE(host.LongPoll(1, poll.command, poll.data, SasHost::SILENCE_MS).Empty())
            << poll.name << ": answered before it was stored";
        host.Sync();
        EXPECT_NE(st.Param(firstName), firstValue) << poll.name << ": in effect before it was stored";
    }
    ASSERT_TRUE(st.PumpUntil([&] { return st.sas->SettingsStoresDone(); }));
    for (const auto& [name, value] : poll.stored) {
        EXPECT_EQ(Stored(tdb, name), value) << poll.name << ": " << name;
        EXPECT_EQ(st.Param(name), value) << poll.name << ": " << name;
    }

    // The host's repeat needs no second store: it is answered while the
    // database is held once more.
    HeldDatabase heldAgain(st.app);
    const SasHost::Reply repeat = host.LongPoll(1, poll.command, poll.data);
    host.Sync();
    ASSERT_FALSE(repeat.Empty()) << poll.name;
    EXPECT_EQ(repeat.sent, 1) << poll.name << ": answered at once";
    if (poll.command == 0x4C) {
        EXPECT_EQ(SasHost::Hex(Head(repeat.bytes)), "014c563412640000");
    }
}

INSTANTIATE_TEST_SUITE_P(EachSetPoll, SasSetPollSlowStore, ::testing::ValuesIn(kSetPolls),
                         [](const ::testing::TestParamInfo<SetPoll>& info) { return info.param.name; });

// Polls that find the database held go unanswered, each stored in the
// order the host sent them once it is free: the newest value stays, also
// when the host goes back to a value it sent before.
TEST(SasSetPolls, AreStoredInTheOrderTheyCameNewestLast)
{
    TempDatabase tdb;
    SasHost host;
    AftStation st(tdb.Path(), kSetPollSettings);
    ASSERT_EQ(0, st.Open(host.Path(), 100));
    ASSERT_TRUE(LinkUp(host, st));
    {
        HeldDatabase held(st.app);
        for (const Bytes& data : {Bytes{0x56, 0x34, 0x12, 100, 0, 0}, Bytes{0x21, 0x43, 0x65, 200, 0, 0},
                                  Bytes{0x56, 0x34, 0x12, 100, 0, 0}}) {
            EXPECT_TRUE(host.LongPoll(1, 0x4C, data, SasHost::SILENCE_MS).Empty());
            host.Sync();
        }
        // 0x7D's expiration replaces 0x7B's.
        for (const auto& [command, data] : {std::pair<uint8_t, Bytes>{0x7B, {0x06, 0, 0, 0, 0, 0x00, 0x05}},
                                            {0x7D, {0x03, 0x01, 0x00, 20}}}) {
            EXPECT_TRUE(host.LongPoll(1, command, data, SasHost::SILENCE_MS).Empty());
            host.Sync();
        }
    }
    ASSERT_TRUE(st.PumpUntil([&] { return st.sas->SettingsStoresDone(); }));
    EXPECT_EQ(Stored(tdb, "MACHINE_VALIDATION_ID"), std::to_string(0x123456));
    EXPECT_EQ(Stored(tdb, "VALIDATION_SEQ_NUM"), "100");
    EXPECT_EQ(Stored(tdb, "TICKET_EXPIRATION"), "20");
    EXPECT_EQ(Stored(tdb, "EXPIRATION_7B"), "");
    EXPECT_EQ(Stored(tdb, "HOST_ID"), "1");
    const Bytes status = Head(host.LongPoll(1, 0x7B, {0x04, 0, 0, 0, 0}).bytes);
    ASSERT_EQ(status.size(), 13u);
    EXPECT_EQ(SasHost::Hex(Bytes(status.end() - 4, status.end())), "00200020");
}

// Another attachment holds one of the poll's rows longer than the database
// thread tries: the store fails. The poll goes unanswered, nothing of it is
// stored or in effect (the ticket data's host ID comes before its location,
// in the same unit), and the host's repeat, once the row is free, stores it.
struct FailedSetPoll {
    const SetPoll* poll;
    const char* heldRow;
};

void PrintTo(const FailedSetPoll& failed, std::ostream* out) { *out << failed.poll->name; }

const FailedSetPoll kFailedSetPolls[] = {{&kSetPolls[0], "MACHINE_VALIDATION_ID"}, {&kSetPolls[2], "TICKET_LOCATION"}};

class SasSetPollFailedStore : public ::testing::TestWithParam<FailedSetPoll> {};

TEST_P(SasSetPollFailedStore, IsNotAnsweredChangesNothingAndTheRepeatStoresIt)
{
    const SetPoll& poll = *GetParam().poll;
    const std::string held = GetParam().heldRow;
    TempDatabase tdb;
    SasHost host;
    CapturedLog log;
    AftStation st(tdb.Path(), kSetPollSettings);
    ASSERT_EQ(0, st.Open(host.Path(), 100));
    ASSERT_TRUE(LinkUp(host, st));
    std::vector<std::string> before;
    for (const auto& value : poll.stored)
        before.push_back(st.Param(value.first));
    {
        IBPP::Database db = IBPP::DatabaseFactory("", tdb.Path(), "", "");
        db->Connect();
        IBPP::Transaction holder = IBPP::TransactionFactory(db, IBPP::amWrite, IBPP::ilConcurrency, IBPP::lrNoWait);
        holder->Start();
        IBPP::Statement hold = IBPP::StatementFactory(db, holder);
        const bool rowThere =
            tdb.QueryInt("select count(*) from CONFIGURATION where CLIENT_IP = ? and ATTR_NAME = ?",
                         {AftStation::kClient, held}) > 0;
        hold->Prepare(rowThere ? "UPDATE CONFIGURATION SET ATTR_STRING_VALUE = '7' WHERE CLIENT_IP = ? AND ATTR_NAME = ?"
                               : "INSERT INTO CONFIGURATION (CLIENT_IP, ATTR_NAME) VALUES (?, ?)");
        hold->Set(1, std::string(AftStation::kClient));
        hold->Set(2, held);
        hold->Execute();
        EXPECT_TRUE(host.LongPoll(1, poll.command, poll.data, SasHost::SILENCE_MS).Empty()) << poll.name;
        host.Sync();
        ASSERT_TRUE(st.PumpUntil([&] { return log.Count("were not stored; not answered") > 0; }, 30000));
        for (size_t i = 0; i < poll.stored.size(); ++i)
            EXPECT_EQ(st.Param(poll.stored[i].first), before[i]) << poll.name << ": " << poll.stored[i].first;
        holder->Rollback();
    }
    for (size_t i = 0; i < poll.stored.size(); ++i)
        EXPECT_EQ(Stored(tdb, poll.stored[i].first), before[i]) << poll.name << ": " << poll.stored[i].first;
    EXPECT_FALSE(host.LongPoll(1, poll.command, poll.data).Empty()) << poll.name;
    host.Sync();
    for (const auto& [name, value] : poll.stored)
        EXPECT_EQ(Stored(tdb, name), value) << poll.name << ": " << name;
}

INSTANTIATE_TEST_SUITE_P(ARowHeld, SasSetPollFailedStore, ::testing::ValuesIn(kFailedSetPolls),
                         [](const ::testing::TestParamInfo<FailedSetPoll>& info) { return info.param.poll->name; });

// ---------------------------------------------------------------------------
// Killed right after the reply

const char* const kSetPollChildDb = "SET_POLL_KILL_DB";
const char* const kSetPollChildPort = "SET_POLL_KILL_PORT";
const char* const kSetPollChildSlow = "SET_POLL_KILL_SLOW";
const char* const kSetPollChildFd = "SET_POLL_KILL_FD";

// Run as a child by the test below: the station answers the host until the
// host kills it. A slow one holds its database until the station has let a
// poll's reply time pass.
TEST(SetPollKilledChild, AnswersUntilKilled)
{
    const char* path = std::getenv(kSetPollChildDb);
    const char* port = std::getenv(kSetPollChildPort);
    const char* slow = std::getenv(kSetPollChildSlow);
    if (path == nullptr || port == nullptr || slow == nullptr)
        GTEST_SKIP() << "only as the child of SasSetPollKill";
    CapturedLog log;
    AftStation st(path, kSetPollSettings);
    ASSERT_EQ(0, st.Open(port));
    std::unique_ptr<HeldDatabase> held;
    std::thread release;
    if (std::string(slow) == "1") {
        held = std::make_unique<HeldDatabase>(st.app);
        release = std::thread([&] {
            WaitFor([&] { return log.Count("not answered: its settings are not stored yet") > 0; });
            held->Release();
        });
    }
    st.PumpUntil([] { return false; }, 120000);
    ADD_FAILURE() << "not killed";
    if (held)
        held->Release();
    if (release.joinable())
        release.join();
}

class SasSetPollKill : public ::testing::TestWithParam<std::tuple<SetPoll, bool>> {};

// The host hears the poll's answer and kills the station at its first
// byte: what the answer said is set is there after the restart. With a
// slow database the first poll goes unanswered and its repeat is heard.
TEST_P(SasSetPollKill, WhatTheReplySaidIsSetIsStoredAtItsFirstByte)
{
    const SetPoll& poll = std::get<0>(GetParam());
    const bool slow = std::get<1>(GetParam());
    TempDatabase tdb;
    SasHost host;
    SasHost::Reply reply;
    bool killed = false;
    {
        ChildProcess child("SetPollKilledChild.*",
                           {{kSetPollChildDb, tdb.Path()}, {kSetPollChildPort, host.Path()},
                            {kSetPollChildSlow, slow ? "1" : "0"}},
                           kSetPollChildFd);
        ASSERT_TRUE(WaitFor([&] {
            host.Sync();
            return !host.LongPoll(1, 0x1A, {}, 1000).Empty();
        })) << "the link's first answer";
        host.Sync();
        reply = host.LongPollThenKill(1, poll.command, poll.data, child.Pid());
        child.Kill();
        killed = child.Reap();
    }
    ASSERT_FALSE(reply.Empty()) << poll.name << ": the host heard the answer";
    ASSERT_TRUE(killed);
    if (slow) {
        EXPECT_GT(reply.sent, 1) << poll.name << ": answered before the held database stored it";
    }

    AftStation st(tdb.Path(), kSetPollSettings);
    for (const auto& [name, value] : poll.stored)
        EXPECT_EQ(st.Param(name), value) << poll.name << ": " << name;
    if (poll.readCommand == 0)
        return;
    ASSERT_EQ(0, st.Open(host.Path()));
    ASSERT_TRUE(LinkUp(host, st));
    const Bytes read = Head(host.LongPoll(1, poll.readCommand, poll.readData).bytes);
    ASSERT_GE(read.size(), poll.readTail.size()) << poll.name;
    EXPECT_EQ(SasHost::Hex(Bytes(read.end() - static_cast<long>(poll.readTail.size()), read.end())),
              SasHost::Hex(poll.readTail))
        << poll.name;
}

INSTANTIATE_TEST_SUITE_P(EachSetPoll, SasSetPollKill, ::testing::Combine(::testing::ValuesIn(kSetPolls), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<SetPoll, bool>>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "SlowDatabase" : "");
                         });

} // namespace
