// The SAS link on a whole money station (real database): the host reads the
// station's own meters, and a handpay raised by the money flow is reported,
// reset by the host and paid exactly once.
#include <gtest/gtest.h>

#include "support/MoneyInvariant.h"
#include "support/MoneyStation.h"
#include "support/SasHost.h"
#include "support/SasModuleOn.h"
#include "terminal/meters/TCounterNames.h"
#include "terminal/drv/system/SAS/TStationSAS.h"

namespace {

// The four BCD bytes of a one-meter reply as a number.
uint64_t MeterOf(const SasHost::Reply& reply)
{
    uint64_t value = 0;
    for (size_t i = 2; i < 6 && i < reply.bytes.size(); ++i)
        value = value * 100 + (reply.bytes[i] >> 4) * 10 + (reply.bytes[i] & 0x0F);
    return value;
}

class StationSASMoneyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        st.app.SetParam("OldGamesDir", std::string(std::getenv("STATION_TEST_TMP") ? std::getenv("STATION_TEST_TMP") : "/tmp"),
                        PARAM_CACHE);
        sas = OpenSasModuleOn(st.app, host.Path());
        ASSERT_NE(nullptr, sas);
        host.Sync();
    }
    void TearDown() override { sas->Close(); }

    // One turn of the logic thread: actions, deferred hooks, the module's poll.
    void Turn()
    {
        st.app.ProcessActions();
        st.app.ExecuteActionsAndTasks(false);
        st.app.ExecuteDeferredMethods();
        st.app.ProcessActions();
        st.app.ExecuteActionsAndTasks(false);
    }

    SasHost host;
    MoneyStation st;
    TStationSAS* sas = nullptr;
};

TEST_F(StationSASMoneyTest, HostReadsTheStationsMetersAndResetsAHandpayOnce)
{
    ASSERT_EQ(0, st.bm->PayIN(1002, 40, 1, nullptr, false));
    MoneyInvariant inv(st.tdb.Path(), MoneyStation::kClient);
    sas->RefreshMeters();
    struct Read {
        uint8_t command;
        uint16_t* meter;
    } reads[] = {{0x1A, &METER_CREDIT}, {0x13, &METER_TOTAL_DROP}, {0x10, &METER_TOTAL_CREDIT_CANCEL}};
    for (const Read& r : reads) {
        SasHost::Reply reply = host.LongPoll(1, r.command);
        ASSERT_EQ(8u, reply.bytes.size());
        EXPECT_EQ(static_cast<uint64_t>(st.Balance(*r.meter)), MeterOf(reply)) << std::hex << int(r.command);
        host.Sync();
    }
    EXPECT_GT(MeterOf(host.LongPoll(1, 0x1A)), 0u);
    host.Sync();

    // The attendant's handpay of 10 credits: the host hears of it...
    sas->SetAFTCardPresent(true);
    ASSERT_TRUE(st.keys->StartHandPay(10, CANCELED_CREDITS, "test"));
    Turn();
    ASSERT_EQ(CANCELED_CREDITS, sas->IsHandpayPending());
    EXPECT_EQ(std::vector<uint8_t>{0x51}, host.GeneralPoll(1).bytes);
    host.Sync();
    SasHost::Reply info = host.LongPoll(1, 0x1B);
    ASSERT_EQ(24u, info.bytes.size());
    EXPECT_EQ(0x80, info.bytes[3]);
    EXPECT_EQ(0x10, info.bytes[8]) << "10 credits pending";
    host.Sync();

    // ...resets it (the station pays it by hand), and a repeated reset pays
    // nothing more.
    EXPECT_EQ(0x00, host.LongPoll(1, 0x94).bytes.at(2));
    host.Sync();
    Turn();
    EXPECT_EQ(NO, sas->IsHandpayPending());
    EXPECT_EQ(std::vector<uint8_t>{0x52}, host.GeneralPoll(1).bytes) << "handpay reset";
    host.Sync();
    EXPECT_FALSE(sas->IsAFTCardPresent());
    EXPECT_EQ(0xFF, sas->GetAFTLock());
    EXPECT_EQ(0x02, host.LongPoll(1, 0x94).bytes.at(2));
    host.Sync();
    Turn();
    EXPECT_EQ(inv.Now().moneyOut - inv.Before().moneyOut, 10);
    EXPECT_TRUE(inv.Holds());

    // The meters the host reads follow the payment.
    sas->RefreshMeters();
    SasHost::Reply out = host.LongPoll(1, 0x10);
    EXPECT_EQ(static_cast<uint64_t>(st.Balance(METER_TOTAL_CREDIT_CANCEL)), MeterOf(out));
    host.Sync();
    SasHost::Reply credit = host.LongPoll(1, 0x1A);
    EXPECT_EQ(static_cast<uint64_t>(st.Balance(METER_CREDIT)), MeterOf(credit));
    host.Sync();

    // A jackpot paid by hand is a win to the host, not cancelled credits.
    ASSERT_TRUE(st.keys->StartHandPay(5, JACKPOT_WIN, "test"));
    Turn();
    ASSERT_EQ(JACKPOT_WIN, sas->IsHandpayPending());
    EXPECT_EQ(std::vector<uint8_t>{0x51}, host.GeneralPoll(1).bytes);
    host.Sync();
    SasHost::Reply jackpot = host.LongPoll(1, 0x1B);
    ASSERT_EQ(24u, jackpot.bytes.size());
    EXPECT_EQ(0x40, jackpot.bytes[3]);
    EXPECT_EQ(0x05, jackpot.bytes[8]);
}

} // namespace
