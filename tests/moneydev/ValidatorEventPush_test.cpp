// The drivers that keep a stacked bill on the device until the station has
// booked it (single-byte, SSP and both EBDS drivers) when SDL refuses the "stacked"
// event (a full queue): the credit is never lost, and the driver does not
// wait for its booking for good but talks to the device again.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>

#include "support/MoneyDeviceStation.h"
#include "support/MoneyInvariant.h"
#include "support/ValidatorRigs.h"
#include "support/WaitFor.h"
#include "terminal/drv/TBillValidator.h"
#include "terminal/drv/money/TBillValidatorModels.h"
#include "terminal/drv/money/TMoneyAcceptor.h"

namespace {

// Refuses every push of one event code while armed, as a full queue does.
struct RefusedPush {
    explicit RefusedPush(int refusedCode) : code(refusedCode) { SDL_SetEventFilter(&RefusedPush::Filter, this); }
    ~RefusedPush() { SDL_SetEventFilter(nullptr, nullptr); }
    const int code;
    std::atomic<bool> armed{false};
    std::atomic<int> refused{0};

    static int Filter(void* self, SDL_Event* event)
    {
        auto* r = static_cast<RefusedPush*>(self);
        if (r->armed && event->type == SDL_USEREVENT && event->user.code == r->code) {
            ++r->refused;
            return 0;
        }
        return 1;
    }
};

class ValidatorEventPush : public ::testing::TestWithParam<const ValidatorModel*> {
protected:
    ValidatorEventPush() : rig(GetParam()->make()) {}

    TempDatabase file;
    std::unique_ptr<ValidatorRig> rig;
};

TEST_P(ValidatorEventPush, ARefusedStackedEventNeitherLosesTheCreditNorStallsTheDriver)
{
    MoneyInvariant inv(file.Path(), MoneyStation::kClient);
    MoneyDeviceStation st(file.Path());
    SetValidator(st, GetParam()->type, rig->Peer().Path());
    ASSERT_EQ(st.LoadDevices(), 0);
    // The station's clock runs until the driver has brought the link up
    // (a reset that pauses on it).
    auto linkUp = [&] {
        return std::any_of(st.codes.begin(), st.codes.end(), [](int c) { return (c & 0x40FFF) == 0x40000; });
    };
    ASSERT_TRUE(st.RunUntil([&] {
        if (!linkUp())
            st.clock.Advance(100);
        return linkUp() && st.money->IsBillAcceptorCommunicationOK() && st.money->getBillAcceptorStatus() == "Ready" &&
               st.money->IsEnabled();
    }));
    const size_t enabling = rig->Peer().Frames().size();
    ASSERT_TRUE(st.RunUntil([&] { return rig->Peer().Frames().size() >= enabling + 3; }));

    RefusedPush push(GetParam()->type + BILL_EVENT_STACKED);
    push.armed = true;
    rig->InsertBill();
    ASSERT_TRUE(st.RunUntil([&] { return push.refused > 0; }, 30 * TestTimeFactor())) << "the bill never stacked";

    // Nobody books the bill while its event cannot reach the station: the
    // driver waits a bounded time, then talks to the device again.
    st.clock.Advance(drv::TBillValidator::SETTLE_BOUND_MS + 1000);
    const size_t frames = rig->Peer().Frames().size();
    EXPECT_TRUE(st.RunUntil([&] {
        rig->Tick(st);
        return rig->Peer().Frames().size() >= frames + 3;
    }, 30 * TestTimeFactor()))
        << "the driver never spoke to the device again";
    EXPECT_EQ(inv.Now().moneyIn, inv.Before().moneyIn) << "not credited before the event reached the station";

    // The queue takes events again: the kept event books the bill, once.
    push.armed = false;
    EXPECT_TRUE(st.RunUntil([&] {
        rig->Tick(st);
        return inv.Now().moneyIn - inv.Before().moneyIn == 20 && inv.PendingIn().empty() && rig->Idle();
    }, 30 * TestTimeFactor()));
    st.RunFor(500);
    EXPECT_EQ(inv.Now().moneyIn - inv.Before().moneyIn, 20) << "the bill credited exactly once";
    EXPECT_EQ(rig->BillsInBox(), 1);
    EXPECT_FALSE(st.Locked(TMoneyAcceptor::LOCK_BILL_IN_STACKER));
    EXPECT_TRUE(inv.Holds());
}

// The models whose driver awaits the station's booking of a stacked bill.
std::vector<const ValidatorModel*> SettlingModels()
{
    std::vector<const ValidatorModel*> models;
    for (const ValidatorModel& m : ValidatorModels())
        if (m.type != TMoneyAcceptor::BILL_ID003)
            models.push_back(&m);
    return models;
}

INSTANTIATE_TEST_SUITE_P(Drivers, ValidatorEventPush, ::testing::ValuesIn(SettlingModels()),
                         [](const ::testing::TestParamInfo<const ValidatorModel*>& info) {
                             return std::string(info.param->name);
                         });

} // namespace
