// A bill pay-in through the whole money side, the station killed at each
// step of the validator's protocol by the scripted validator itself, which
// lives on in this process as a real device does; then a fresh start on the
// same database with the device still in its state (or repeating its last
// report after the reset): each bill in the box is credited exactly once,
// with no help from the test.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/KilledChild.h"
#include "support/MoneyDeviceStation.h"
#include "support/MoneyInvariant.h"
#include "support/ValidatorRigs.h"
#include "support/WaitFor.h"
#include "terminal/drv/money/TMoneyAcceptor.h"

namespace {

const char* const kClient = MoneyStation::kClient;

// Where the device kills the station: on the frame it takes and the answer
// it is about to give (which then never goes out).
struct KillPoint {
    const char* name;
    bool inBox;   // the bill is in the box once the station is killed there
    bool told;    // the device still tells where the bill went, repeating or not
    std::function<bool(const Bytes& frame, const Bytes& answer, int& seen)> at;
};

struct Driver {
    const ValidatorModel& model;
    std::vector<KillPoint> points;
};

// Command and answer codes of each link's frames.
uint8_t Id003Code(const Bytes& f) { return f.size() > 2 ? f[2] : 0; }
uint8_t SspCode(const Bytes& f) { return f.size() > 3 ? f[3] : 0; }
bool SspEvent(const Bytes& answer, uint8_t event)
{
    return answer.size() > 6 && std::find(answer.begin() + 4, answer.end() - 2, event) != answer.end() - 2;
}
uint8_t EbdsByte(const Bytes& f, size_t n) { return f.size() > 3 + n ? f[3 + n] : 0; }
bool EbdsStack(const Bytes& f) { return f.size() > 4 && ((f[2] >> 4) & 0x07) == 1 && (f[4] & 0x20); }

// The EBDS road, the same for both drivers that speak it.
std::vector<KillPoint> EbdsPoints()
{
    return {
        {"escrow", false, true, [](const Bytes&, const Bytes& a, int&) { return EbdsByte(a, 0) == 0x04; }},
        {"stack_sent", true, true, [](const Bytes& c, const Bytes&, int&) { return EbdsStack(c); }},
        {"stacking", true, true, [](const Bytes&, const Bytes& a, int&) { return EbdsByte(a, 0) == 0x08; }},
        // The stacked status shows once: lost with the station.
        {"stacked", true, false, [](const Bytes&, const Bytes& a, int&) { return EbdsByte(a, 0) == 0x11; }},
        {"idle", true, true,
         [](const Bytes&, const Bytes& a, int& seen) {
             if (EbdsByte(a, 0) == 0x11)
                 return seen = 1, false;
             return seen == 1 && EbdsByte(a, 0) == 0x01;
         }},
    };
}

const std::vector<Driver>& Drivers()
{
    static const std::vector<Driver> drivers = {
        {ValidatorModels()[0],
         {
             // The station holds the bill; its pay-in may be written.
             {"escrow", false, true, [](const Bytes& c, const Bytes&, int&) { return Id003Code(c) == 0x44; }},
             {"stack_sent", true, true, [](const Bytes& c, const Bytes&, int&) { return Id003Code(c) == 0x41; }},
             {"stack_acknowledged", true, true,
              [](const Bytes& c, const Bytes&, int& seen) {
                  if (Id003Code(c) == 0x41)
                      seen = 1;
                  return seen == 1 && Id003Code(c) == 0x11;
              }},
             {"vend_valid", true, true, [](const Bytes&, const Bytes& a, int&) { return Id003Code(a) == 0x15; }},
             {"station_ack", true, true, [](const Bytes& c, const Bytes&, int&) { return Id003Code(c) == 0x50; }},
             {"stacked", true, true, [](const Bytes&, const Bytes& a, int&) { return Id003Code(a) == 0x16; }},
             {"idle", true, true,
              [](const Bytes&, const Bytes& a, int& seen) {
                  if (Id003Code(a) == 0x16)
                      seen = 1;
                  return seen == 1 && Id003Code(a) == 0x11;
              }},
         }},
        {ValidatorModels()[1],
         {
             {"stack_sent", true, true, [](const Bytes& c, const Bytes&, int&) { return c[0] == 0x02; }},
             // The stacked byte is said once: lost with the station.
             {"stacked", true, false,
              [](const Bytes& c, const Bytes& a, int&) { return c[0] == 0x0C && !a.empty() && a[0] == 0x10; }},
             {"idle", true, true,
              [](const Bytes& c, const Bytes& a, int& seen) {
                  if (c[0] == 0x0C && !a.empty() && a[0] == 0x10)
                      return seen = 1, false;
                  return seen == 1 && c[0] == 0x0C;
              }},
         }},
        {ValidatorModels()[2],
         {
             {"escrow", false, true,
              [](const Bytes& c, const Bytes& a, int&) {
                  return SspCode(c) == 0x07 && a.size() > 7 && a[4] == 0xEF && a[5] != 0;
              }},
             {"credit", true, false,
              [](const Bytes& c, const Bytes& a, int&) { return SspCode(c) == 0x07 && SspEvent(a, 0xEE); }},
             {"stacked", true, true,
              [](const Bytes& c, const Bytes& a, int&) { return SspCode(c) == 0x07 && SspEvent(a, 0xEB); }},
             {"idle", true, true,
              [](const Bytes& c, const Bytes& a, int& seen) {
                  if (SspCode(c) == 0x07 && SspEvent(a, 0xEB))
                      return seen = 1, false;
                  return seen == 1 && SspCode(c) == 0x07;
              }},
         }},
        {ValidatorModels()[3], EbdsPoints()},
        {ValidatorModels()[4], EbdsPoints()},
    };
    return drivers;
}

TEST(ValidatorKillChild, RunsTheStationUntilKilled)
{
    const char* db = std::getenv("VALIDATOR_CHILD_DB");
    if (db == nullptr)
        GTEST_SKIP() << "runs only as the child of ValidatorKillTable";
    const int fd = std::atoi(std::getenv("VALIDATOR_CHILD_FD"));
    MoneyDeviceStation st(db);
    SetValidator(st, std::atoi(std::getenv("VALIDATOR_CHILD_TYPE")), std::getenv("VALIDATOR_CHILD_PORT"));
    if (st.LoadDevices() != 0)
        ReportToParent(fd, 'E');
    // The station's clock runs until the driver has brought the link up
    // (a reset that pauses on it).
    auto linkUp = [&] {
        return std::any_of(st.codes.begin(), st.codes.end(), [](int c) { return (c & 0x40FFF) == 0x40000; });
    };
    if (!st.RunUntil([&] {
            if (!linkUp())
                st.clock.Advance(100);
            return linkUp() && st.money->IsBillAcceptorCommunicationOK() &&
                   st.money->getBillAcceptorStatus() == "Ready" && st.money->IsEnabled();
        }))
        ReportToParent(fd, 'E');
    (void)!write(fd, "R", 1);
    for (;;)
        st.RunFor(1000);
}

struct Row {
    const Driver* driver;
    const KillPoint* point;
    bool repeats;  // the device repeats its last report once the station is back
};

class ValidatorKill : public ::testing::Test {
protected:
    explicit ValidatorKill(const Driver& d) : driver(d), rig(d.model.make()) {}

    // Runs a station in a child until the device kills it at the point.
    void KillAt(const KillPoint& point)
    {
        int seen = 0;
        std::unique_ptr<ChildProcess> child;
        std::atomic<bool> armed{false};
        rig->Peer().SetWatcher([&](const Bytes& frame, const Bytes& answer) {
            if (armed && child && !frame.empty() && point.at(frame, answer, seen)) {
                child->Kill();
                // Killed here: a frame it sent while the kill was on its way
                // would use up a report the device gives once.
                rig->Peer().CutLine();
            }
        });
        child.reset(new ChildProcess("ValidatorKillChild.RunsTheStationUntilKilled",
                                     {{"VALIDATOR_CHILD_DB", file.Path()},
                                      {"VALIDATOR_CHILD_PORT", rig->Peer().Path()},
                                      {"VALIDATOR_CHILD_TYPE", std::to_string(driver.model.type)}},
                                     "VALIDATOR_CHILD_FD"));
        const char ready = child->Read(static_cast<int>(kWaitBound.count() * 1000 * 2));
        ASSERT_EQ(ready, 'R') << "the station in the child did not start";
        // The enabling has reached the device: it takes bills now.
        const size_t frames = rig->Peer().Frames().size();
        ASSERT_TRUE(WaitFor([&] { return rig->Peer().Frames().size() >= frames + 3; }));
        armed = true;
        rig->InsertBill();
        ASSERT_TRUE(WaitFor([&] { return child->Killed(); })) << "never reached " << point.name;
        child->Reap();
        rig->Peer().SetWatcher(nullptr);
        rig->Peer().ResetLine();
    }

    // A fresh station on the same file, until the bill's road is settled.
    void Restart(MoneyDeviceStation& st)
    {
        SetValidator(st, driver.model.type, rig->Peer().Path());
        ASSERT_EQ(st.LoadDevices(), 0);
        auto settled = [&] {
            rig->Tick(st);
            if (!st.money->IsBillAcceptorCommunicationOK() || !rig->Idle())
                return false;
            return inv->PendingIn().empty() || st.Locked(TMoneyAcceptor::LOCK_BILL_IN_STACKER);
        };
        ASSERT_TRUE(st.RunUntil(settled, 20 * TestTimeFactor()))
            << "link " << st.money->IsBillAcceptorCommunicationOK() << ", device idle " << rig->Idle()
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

    const Driver& driver;
    TempDatabase file;
    std::unique_ptr<ValidatorRig> rig;
    std::unique_ptr<MoneyInvariant> inv;
};

class ValidatorKillTable : public ValidatorKill, public ::testing::WithParamInterface<Row> {
protected:
    ValidatorKillTable() : ValidatorKill(*GetParam().driver) {}
};

class ValidatorKillHeld : public ValidatorKill {
protected:
    ValidatorKillHeld() : ValidatorKill(Drivers()[0]) {}
};

// Each bill in the box is credited exactly once, or, where the device can
// no longer tell, held for the attendant with its pay-in open and nothing
// credited on a guess; a bill that went back is never credited.
TEST_P(ValidatorKillTable, EachBillInTheBoxIsCreditedOnce)
{
    const KillPoint& point = *GetParam().point;
    ASSERT_NO_FATAL_FAILURE(KillAt(point));
    EXPECT_TRUE(inv->Holds()) << "right after the kill";
    rig->Repeats(GetParam().repeats);

    MoneyDeviceStation st(file.Path());
    ASSERT_NO_FATAL_FAILURE(Restart(st));
    const MoneyState now = inv->Now();
    const int64_t credited = now.moneyIn - inv->Before().moneyIn;
    EXPECT_TRUE(inv->Holds());
    if (point.inBox) {
        EXPECT_EQ(rig->BillsInBox(), 1);
    } else if (!GetParam().repeats) {
        // (One repeated after the reset is offered anew.)
        EXPECT_EQ(rig->BillsInBox(), 0) << "the bill held in escrow went back";
    }
    if (st.Locked(TMoneyAcceptor::LOCK_BILL_IN_STACKER)) {
        EXPECT_FALSE(point.told || GetParam().repeats) << "the device told where the bill went";
        EXPECT_EQ(inv->PendingIn().size(), 1u) << "held, never forgotten";
        EXPECT_EQ(credited, 0) << "nothing credited on a guess";
    } else {
        EXPECT_TRUE(inv->PendingIn().empty());
        EXPECT_EQ(credited, 20 * rig->BillsInBox()) << "each bill in the box credited exactly once";
    }
}

// A device that lost what it knew (power cycled while the station was
// down) cannot tell: the open pay-in goes to the attendant, with a lock, at
// every start until it is settled, and is never credited on a guess.
TEST_F(ValidatorKillHeld, AnOpenPayinTheDeviceCannotTellIsHeldAtEveryStart)
{
    ASSERT_NO_FATAL_FAILURE(KillAt(driver.points[2]));
    dynamic_cast<Id003Rig&>(*rig).device.SetStatus(0x11);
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
    for (const Driver& d : Drivers())
        for (const KillPoint& p : d.points)
            for (bool repeats : {false, true})
                rows.push_back({&d, &p, repeats});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Drivers, ValidatorKillTable, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return std::string(info.param.driver->model.name) + "_" + info.param.point->name +
                                    (info.param.repeats ? "_repeating" : "");
                         });

} // namespace
