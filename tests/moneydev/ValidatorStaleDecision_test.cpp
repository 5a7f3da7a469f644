// A bill taken while the station's logic thread takes no events waits in
// escrow until the driver gives it back on its time-out; the station's
// decision on it comes later, when the next bill (a 50) is in escrow. The
// station is killed by the device as the first stack reaches it, then
// started again on the same database: the 50 in the box is credited once.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "support/Id003Validator.h"
#include "support/KilledChild.h"
#include "support/MoneyDeviceStation.h"
#include "support/MoneyInvariant.h"
#include "support/ValidatorRigs.h"
#include "support/WaitFor.h"
#include "terminal/drv/TBillValidator.h"
#include "terminal/drv/money/TMoneyAcceptor.h"

namespace {

const char* const kClient = MoneyStation::kClient;

void UseValidator(MoneyDeviceStation& st, const std::string& port)
{
    SetValidator(st, TMoneyAcceptor::BILL_ID003, port);
    st.Set("BILL_4_VALUE", 50);
}

// Waits in real time (bounded) for a state of the child's own driver.
bool Until(const std::function<bool()>& done)
{
    const auto until = std::chrono::steady_clock::now() + kWaitBound * 2;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

TEST(ValidatorStaleDecisionChild, RunsTheStationUntilKilled)
{
    const char* db = std::getenv("STALE_CHILD_DB");
    if (db == nullptr)
        GTEST_SKIP() << "runs only as the child of ValidatorStaleDecision";
    const int fd = std::atoi(std::getenv("STALE_CHILD_FD"));
    MoneyDeviceStation st(db);
    UseValidator(st, std::getenv("STALE_CHILD_PORT"));
    if (st.LoadDevices() != 0)
        ReportToParent(fd, 'E');
    drv::TBillValidator* driver = drv::TBillValidator::Of(st.money->hBillAcceptorDriver);
    if (!st.RunUntil([&] {
            if (!st.money->IsBillAcceptorCommunicationOK())
                st.clock.Advance(100);
            return st.money->IsBillAcceptorCommunicationOK() && st.money->getBillAcceptorStatus() == "Ready" &&
                   st.money->IsEnabled();
        }))
        ReportToParent(fd, 'E');
    (void)!write(fd, "R", 1);

    // From here the logic thread takes no events: the first bill is held
    // until the driver's escrow time-out gives it back, then the next one
    // comes into escrow.
    if (!Until([&] { return driver->EscrowPending(); }))
        ReportToParent(fd, 'E');
    st.clock.Advance(31000);
    if (!Until([&] { return !driver->EscrowPending(); }) || !Until([&] { return driver->EscrowPending(); }))
        ReportToParent(fd, 'E');

    // The logic thread takes its events again, one a step; a step that gave
    // the driver a command is followed by the next only once the device
    // took it (or the item ended).
    for (;;) {
        st.Turn(1);
        if (driver->CommandsWaiting() > 0 &&
            !Until([&] {
                return driver->CommandsWaiting() == 0 && (!driver->EscrowPending() || driver->EscrowStackWasAccepted());
            }))
            ReportToParent(fd, 'E');
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

class ValidatorStaleDecision : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        {
            MoneyStation st(file.Path());
            ASSERT_EQ(st.bm->PayIN(1002, 100, 1, nullptr, false), 0);
        }
        inv.reset(new MoneyInvariant(file.Path(), kClient));
    }

    TempDatabase file;
    Id003Validator device;
    std::unique_ptr<MoneyInvariant> inv;
};

// The decision on the bill that went back is never carried out on the 50:
// the 50 is stacked only for its own pay-in, and the restart credits it.
TEST_P(ValidatorStaleDecision, TheNextBillIsStackedOnlyForItsOwnPayin)
{
    std::unique_ptr<ChildProcess> child;
    std::atomic<bool> armed{false};
    device.Peer().SetWatcher([&](const Bytes& frame, const Bytes&) {
        if (armed && child && frame.size() > 2 && (frame[2] == 0x41 || frame[2] == 0x42)) {
            child->Kill();
            device.Peer().CutLine();
        }
    });
    child.reset(new ChildProcess("ValidatorStaleDecisionChild.RunsTheStationUntilKilled",
                                 {{"STALE_CHILD_DB", file.Path()}, {"STALE_CHILD_PORT", device.Path()}},
                                 "STALE_CHILD_FD"));
    ASSERT_EQ(child->Read(static_cast<int>(kWaitBound.count() * 1000 * 2)), 'R') << "the station did not start";
    const size_t frames = device.Peer().Frames().size();
    ASSERT_TRUE(WaitFor([&] { return device.Peer().Frames().size() >= frames + 3; }));
    armed = true;
    device.InsertBill(0x63);  // 20
    ASSERT_TRUE(WaitFor([&] { return device.Sent(0x43) >= 1 && device.Status() == 0x11; }))
        << "the first bill was not given back on the driver's time-out";
    device.InsertBill(0x64);  // 50
    ASSERT_TRUE(WaitFor([&] { return child->Killed(); })) << "no stack reached the device";
    child->Reap();
    device.Peer().SetWatcher(nullptr);
    device.Peer().ResetLine();
    device.SetResetKeepsStatus(GetParam());

    MoneyDeviceStation st(file.Path());
    UseValidator(st, device.Path());
    ASSERT_EQ(st.LoadDevices(), 0);
    auto settled = [&] {
        if (!st.money->IsBillAcceptorCommunicationOK() || device.Status() != 0x11)
            return false;
        return inv->PendingIn().empty() || st.Locked(TMoneyAcceptor::LOCK_BILL_IN_STACKER);
    };
    ASSERT_TRUE(st.RunUntil(settled, 20 * TestTimeFactor()))
        << "open pay-ins " << inv->PendingIn().size() << ", bill status " << st.money->getBillAcceptorStatus();
    st.RunFor(500);
    EXPECT_EQ(device.BillsInBox(), 1);
    EXPECT_TRUE(inv->PendingIn().empty());
    EXPECT_FALSE(st.Locked(TMoneyAcceptor::LOCK_BILL_IN_STACKER));
    EXPECT_EQ(inv->Now().moneyIn - inv->Before().moneyIn, 50) << "the 50 in the box, credited once";
    EXPECT_TRUE(inv->Holds());
}

INSTANTIATE_TEST_SUITE_P(Restart, ValidatorStaleDecision, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "DeviceRepeats" : "DeviceResets");
                         });

} // namespace
