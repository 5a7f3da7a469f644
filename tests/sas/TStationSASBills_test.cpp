// A bill through the real validator driver and money flow while a SAS host
// polls: when the host hears of the bill, what it reads of it is current.
#include <gtest/gtest.h>

#include "support/Id003Validator.h"
#include "support/MoneyDeviceStation.h"
#include "support/SasHost.h"
#include "support/SasModuleOn.h"
#include "terminal/drv/money/TMoneyAcceptor.h"
#include "terminal/drv/system/SAS/TStationSAS.h"

namespace {

// A validator taking bills of 20 on the station's money side, and a SAS host.
class StationSASBills : public ::testing::Test {
protected:
    void SetUp() override
    {
        st.Set("BILL_ACC_TYPE", TMoneyAcceptor::BILL_ID003);
        st.Set("BILL_ACC_PORT", validator.Path());
        st.Set("BILL_3_VALUE", 20);
    }

    Id003Validator validator;
    MoneyDeviceStation st;
    SasHost host;
};

TEST_F(StationSASBills, TheLastBillIsCurrentWhenItsExceptionIsHeard)
{
    TStationSAS* sas = OpenSasModuleOn(st.app, host.Path());
    ASSERT_NE(nullptr, sas);
    ASSERT_EQ(st.LoadDevices(), 0);
    ASSERT_TRUE(st.RunUntil([&] { return st.money->getBillAcceptorStatus() == "Ready"; }));
    st.RunFor(100);

    // The module's own poll (and its periodic copy of the meters) is not
    // run: what the host reads must be current before it hears of the bill.
    validator.InsertBill(0x63);
    bool heard = false;
    ASSERT_TRUE(st.RunUntil([&] {
        st.app.ExecuteDeferredMethods();  // the rest of the station's turn
        heard = host.GeneralPoll(1).bytes == std::vector<uint8_t>{0x4F};
        host.Sync();
        return heard;
    }));
    const SasHost::Reply bill = host.LongPoll(1, 0x48);
    host.Sync();
    ASSERT_EQ(10u, bill.bytes.size()) << SasHost::Hex(bill.bytes);
    EXPECT_NE(0x00, bill.bytes[3]) << "a bill of 20";
    EXPECT_EQ((std::vector<uint8_t>{0x00, 0x00, 0x00, 0x01}), std::vector<uint8_t>(bill.bytes.begin() + 4, bill.bytes.begin() + 8))
        << "one bill of 20 so far";
    sas->Close();
}

// The link starts after the money devices on a station without the coin
// board: the host's disable and enable of the bill acceptor still hold.
TEST_F(StationSASBills, TheHostSwitchesTheBillAcceptorOnALinkStartedAfterTheDevices)
{
    ASSERT_EQ(st.LoadDevices(), 0);
    ASSERT_TRUE(st.RunUntil([&] { return st.money->getBillAcceptorStatus() == "Ready" && !validator.Inhibited(); }));
    TStationSAS* sas = OpenSasModuleOn(st.app, host.Path());
    ASSERT_NE(nullptr, sas);
    ASSERT_TRUE(st.RunUntil([&] {
        const bool answers = !host.GeneralPoll(1).bytes.empty();
        host.Sync();
        return answers;
    }));

    for (const uint8_t command : {uint8_t{0x07}, uint8_t{0x06}}) {
        const bool disable = command == 0x07;
        EXPECT_EQ((std::vector<uint8_t>{0x01}), host.LongPoll(1, command).bytes) << "the host's switch is taken";
        host.Sync();
        // The device poll's timer, as the station's second comes round.
        st.money->Poll();
        EXPECT_TRUE(st.RunUntil([&] { return validator.Inhibited() == disable; }))
            << (disable ? "the bill acceptor stays open after the host disabled it"
                        : "the bill acceptor stays shut after the host enabled it");
    }
    sas->Close();
}

} // namespace
