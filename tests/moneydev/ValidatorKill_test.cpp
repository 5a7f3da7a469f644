// A bill pay-in through the whole money side, the station killed at each
// step of the validator's protocol by the scripted validator itself, which
// lives on in this process as a real device does; then a fresh start on the
// same database with the device still in its state (or repeating its last
// report after the reset): each bill in the box is credited exactly once,
// with no help from the test.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "support/Id003Validator.h"
#include "support/KilledChild.h"
#include "support/MoneyDeviceStation.h"
#include "support/MoneyInvariant.h"
#include "support/WaitFor.h"
#include "terminal/drv/money/TMoneyAcceptor.h"

namespace {

const char* const kClient = MoneyStation::kClient;
const uint8_t kChannel3 = 0x63;  // BILL_3_VALUE: 20 EUR

void SetValidator(MoneyDeviceStation& st, const std::string& port)
{
    st.Set("BILL_ACC_TYPE", TMoneyAcceptor::BILL_ID003);
    st.Set("BILL_ACC_PORT", port);
    st.Set("BILL_3_VALUE", 20);
}

TEST(ValidatorKillChild, RunsTheStationUntilKilled)
{
    const char* db = std::getenv("VALIDATOR_CHILD_DB");
    if (db == nullptr)
        GTEST_SKIP() << "runs only as the child of ValidatorKillTable";
    const int fd = std::atoi(std::getenv("VALIDATOR_CHILD_FD"));
    MoneyDeviceStation st(db);
    SetValidator(st, std::getenv("VALIDATOR_CHILD_PORT"));
    if (st.LoadDevices() != 0)
        ReportToParent(fd, 'E');
    if (!st.RunUntil([&] {
            return st.money->IsBillAcceptorCommunicationOK() && st.money->getBillAcceptorStatus() == "Ready" &&
                   st.money->IsEnabled();
        }))
        ReportToParent(fd, 'E');
    (void)!write(fd, "R", 1);
    for (;;)
        st.RunFor(1000);
}

// Where the validator kills the station: on the frame it takes (command)
// and the answer it is about to give (0: none).
struct KillPoint {
    const char* name;
    bool inBox;  // the bill is in the box once the station is killed there
    std::function<bool(uint8_t command, uint8_t answer, int& seen)> at;
};

const KillPoint kPoints[] = {
    // The station holds the bill; its pay-in may be written.
    {"escrow", false, [](uint8_t c, uint8_t, int&) { return c == 0x44; }},
    {"stack_sent", true, [](uint8_t c, uint8_t, int&) { return c == 0x41; }},
    {"stack_acknowledged", true,
     [](uint8_t c, uint8_t, int& seen) {
         if (c == 0x41)
             seen = 1;
         return seen == 1 && c == 0x11;
     }},
    {"vend_valid", true, [](uint8_t, uint8_t a, int&) { return a == 0x15; }},
    {"station_ack", true, [](uint8_t c, uint8_t, int&) { return c == 0x50; }},
    {"stacked", true, [](uint8_t, uint8_t a, int&) { return a == 0x16; }},
    {"idle", true,
     [](uint8_t, uint8_t a, int& seen) {
         if (a == 0x16)
             seen = 1;
         return seen == 1 && a == 0x11;
     }},
};

struct Row {
    const KillPoint* point;
    bool repeats;  // the device repeats its last report after the reset
};

class ValidatorKillTable : public ::testing::TestWithParam<Row> {
protected:
    // Runs a station in a child until the validator kills it at the point.
    void KillAt(const KillPoint& point)
    {
        int seen = 0;
        std::unique_ptr<ChildProcess> child;
        bool armed = false;
        validator.SetWatcher([&](uint8_t command, uint8_t answer) {
            if (armed && child && point.at(command, answer, seen))
                child->Kill();
        });
        const size_t polls = validator.Sent(0x11);
        child.reset(new ChildProcess("ValidatorKillChild.RunsTheStationUntilKilled",
                                     {{"VALIDATOR_CHILD_DB", file.Path()}, {"VALIDATOR_CHILD_PORT", validator.Path()}},
                                     "VALIDATOR_CHILD_FD"));
        const char ready = child->Read(static_cast<int>(kWaitBound.count() * 1000 * 2));
        ASSERT_EQ(ready, 'R') << "the station in the child did not start";
        // The enabling has reached the device: it takes bills now.
        ASSERT_TRUE(WaitFor([&] { return validator.Sent(0x11) >= polls + 3; }));
        armed = true;
        validator.InsertBill(kChannel3);
        ASSERT_TRUE(WaitFor([&] { return child->Killed(); })) << "never reached " << point.name;
        child->Reap();
        validator.SetWatcher(nullptr);
        validator.Peer().ResetLine();
    }

    // A fresh station on the same file, until the bill's road is settled.
    void Restart(MoneyDeviceStation& st)
    {
        SetValidator(st, validator.Path());
        ASSERT_EQ(st.LoadDevices(), 0);
        auto settled = [&] {
            if (!st.money->IsBillAcceptorCommunicationOK() || validator.Status() != 0x11)
                return false;
            return inv->PendingIn().empty() || st.Locked(TMoneyAcceptor::LOCK_BILL_IN_STACKER);
        };
        ASSERT_TRUE(st.RunUntil(settled, 20 * TestTimeFactor()))
            << "link " << st.money->IsBillAcceptorCommunicationOK() << ", device status " << int(validator.Status())
            << ", open pay-ins " << inv->PendingIn().size() << ", bill status " << st.money->getBillAcceptorStatus();
        st.RunFor(500);
        ASSERT_TRUE(settled());
    }

    void SetUp() override
    {
        {
            MoneyStation st(file.Path());
            ASSERT_EQ(st.bm->PayIN(1002, 100, 1, nullptr, false), 0);
        }
        inv.reset(new MoneyInvariant(file.Path(), kClient));
    }

    TempDatabase file;
    Id003Validator validator;
    std::unique_ptr<MoneyInvariant> inv;
};

TEST_P(ValidatorKillTable, EachBillInTheBoxIsCreditedOnce)
{
    const KillPoint& point = *GetParam().point;
    ASSERT_NO_FATAL_FAILURE(KillAt(point));
    EXPECT_TRUE(inv->Holds()) << "right after the kill";
    if (GetParam().repeats)
        validator.SetResetKeepsStatus(true);

    MoneyDeviceStation st(file.Path());
    ASSERT_NO_FATAL_FAILURE(Restart(st));
    const MoneyState now = inv->Now();
    EXPECT_TRUE(inv->Holds());
    EXPECT_TRUE(inv->PendingIn().empty()) << "the device told where the bill went";
    EXPECT_FALSE(st.Locked(TMoneyAcceptor::LOCK_BILL_IN_STACKER));
    EXPECT_EQ(now.moneyIn - inv->Before().moneyIn, 20 * validator.BillsInBox())
        << "each bill in the box credited exactly once";
    if (point.inBox) {
        EXPECT_EQ(validator.BillsInBox(), 1);
    } else if (!GetParam().repeats) {
        EXPECT_EQ(validator.BillsInBox(), 0) << "the bill held in escrow went back";
    }
}

// A device that lost what it knew (power cycled while the station was
// down) cannot tell: the open pay-in goes to the attendant, with a lock, at
// every start until it is settled, and is never credited on a guess.
TEST_F(ValidatorKillTable, AnOpenPayinTheDeviceCannotTellIsHeldForTheAttendant)
{
    ASSERT_NO_FATAL_FAILURE(KillAt(kPoints[2]));
    validator.SetStatus(0x11);
    for (int start = 0; start < 2; ++start) {
        MoneyDeviceStation st(file.Path());
        ASSERT_NO_FATAL_FAILURE(Restart(st));
        EXPECT_TRUE(st.Locked(TMoneyAcceptor::LOCK_BILL_IN_STACKER)) << "start " << start;
        EXPECT_EQ(inv->PendingIn().size(), 1u) << "never forgotten";
        EXPECT_EQ(inv->Now().moneyIn, inv->Before().moneyIn) << "nothing credited on a guess";
        EXPECT_TRUE(inv->Holds());
    }
}

std::vector<Row> Rows()
{
    std::vector<Row> rows;
    for (const KillPoint& p : kPoints)
        for (bool repeats : {false, true})
            rows.push_back({&p, repeats});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Id003, ValidatorKillTable, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return std::string(info.param.point->name) + (info.param.repeats ? "_repeating" : "");
                         });

} // namespace
