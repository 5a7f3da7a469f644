// The host's set-type long polls against a slow database: the station's
// database thread is held by the test, so no store can run. Each poll is
// answered within the link's time all the same, what it sets is in effect
// at once, and it is stored once the database is free, the newest last.
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "TDBManager.h"
#include "support/AftStation.h"
#include "support/SasHost.h"
#include "support/TempDatabase.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A request of the test's own on the station's database thread, held until
// it is let go: every store queued meanwhile waits behind it.
class HeldDatabase {
public:
    explicit HeldDatabase(TDBManager* db)
    {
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
        if (!mReleased) {
            mReleased = true;
            mRelease.set_value();
        }
    }

private:
    std::promise<void> mRelease;
    bool mReleased = false;
};

TEST(SasSetPolls, AreAnsweredWhileTheDatabaseIsSlowAndStoredAfterNewestLast)
{
    TempDatabase tdb;
    SasHost host;
    AftStation st(tdb.Path(), {{"MAX_CREDITS", "0"}, {"TICKET_VALIDATION_TYPE", "ENHANCED"}});
    ASSERT_EQ(0, st.Open(host.Path()));
    ASSERT_TRUE(LinkUp(host, st));
    auto* db = dynamic_cast<TDBManager*>(st.app.GetModuleByName("DBManager1"));
    ASSERT_NE(db, nullptr);
    const auto stored = [&](const char* name) {
        return tdb.QueryString("select ATTR_STRING_VALUE from CONFIGURATION where CLIENT_IP = ? and ATTR_NAME = ?",
                               {AftStation::kClient, name});
    };
    const auto poll = [&](uint8_t command, const Bytes& data) {
        SasHost::Reply reply = host.LongPoll(1, command, data);
        host.Sync();
        return reply.bytes;
    };

    // Without its CRC.
    const auto head = [](const Bytes& reply) {
        return reply.size() > 2 ? Bytes(reply.begin(), reply.end() - 2) : Bytes();
    };

    {
        HeldDatabase held(db);
        // 0x4C: the validation ID and sequence, read back in the reply.
        EXPECT_EQ(head(poll(0x4C, {0x56, 0x34, 0x12, 100, 0, 0})), Bytes({0x01, 0x4C, 0x56, 0x34, 0x12, 100, 0, 0}));
        // 0x7B: cashable 5 days, restricted 10, and the status with the ID set.
        const Bytes status = head(poll(0x7B, {0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05, 0x00, 0x10}));
        ASSERT_EQ(status.size(), 13u);
        EXPECT_EQ(status[8], 0x80) << "validation ID set";
        EXPECT_EQ(Bytes(status.begin() + 9, status.end()), Bytes({0x00, 0x05, 0x00, 0x10}));
        // 0x7D: host 1, 20 days, no texts; its data flag.
        EXPECT_EQ(head(poll(0x7D, {0x06, 0x01, 0x00, 20, 0, 0, 0})).size(), 3u);
        // The ID again, newer: the one stored in the end.
        EXPECT_EQ(head(poll(0x4C, {0x21, 0x43, 0x65, 200, 0, 0})), Bytes({0x01, 0x4C, 0x21, 0x43, 0x65, 200, 0, 0}));
        EXPECT_EQ(st.Param("TICKET_EXPIRATION"), "20") << "in effect at once";
        EXPECT_NE(stored("MACHINE_VALIDATION_ID"), std::to_string(0x654321)) << "the database was held";
    }
    EXPECT_TRUE(st.PumpUntil([&] { return st.sas->StoresAfterReplyDone(); }));
    EXPECT_EQ(stored("MACHINE_VALIDATION_ID"), std::to_string(0x654321));
    EXPECT_EQ(stored("VALIDATION_SEQ_NUM"), "200");
    EXPECT_EQ(stored("VALIDATION_CONF_SET"), "1");
    EXPECT_EQ(stored("TICKET_EXPIRATION"), "20");
    EXPECT_EQ(stored("EXPIRATION_7B"), "") << "0x7D's expiration replaces 0x7B's";
    EXPECT_EQ(stored("HOST_ID"), st.Param("HOST_ID"));
    EXPECT_EQ(stored("TICKET_DATA_STATUS_FLAG"), "0");
}

} // namespace
