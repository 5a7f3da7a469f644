// Bills through the whole money side while the validator's line drops,
// doubles, delays or reorders answers: each driver drops what does not
// answer its command, so every bill in the box is credited exactly once and
// the link never runs behind (the next bill goes the same way).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "support/MoneyDeviceStation.h"
#include "support/MoneyInvariant.h"
#include "support/ValidatorRigs.h"
#include "support/WaitFor.h"
#include "terminal/drv/money/TMoneyAcceptor.h"

namespace {

struct LineRow {
    const ValidatorModel* model;
    PtyPeer::Fault fault;
};

const char* FaultName(PtyPeer::Fault fault)
{
    switch (fault) {
    case PtyPeer::Fault::Drop: return "dropped";
    case PtyPeer::Fault::Double: return "doubled";
    case PtyPeer::Fault::Lag: return "lagging";
    case PtyPeer::Fault::Reorder: return "reordered";
    default: return "none";
    }
}

class ValidatorLine : public ::testing::TestWithParam<LineRow> {};

TEST_P(ValidatorLine, EachBillIsCreditedOnceAndTheLinkKeepsUp)
{
    TempDatabase file;
    { MoneyStation created(file.Path()); }
    MoneyInvariant inv(file.Path(), MoneyStation::kClient);
    std::unique_ptr<ValidatorRig> rig(GetParam().model->make());
    MoneyDeviceStation st(file.Path());
    SetValidator(st, GetParam().model->type, rig->Peer().Path());
    ASSERT_EQ(st.LoadDevices(), 0);
    auto linkUp = [&] {
        return std::any_of(st.codes.begin(), st.codes.end(), [](int c) { return (c & 0x40FFF) == 0x40000; });
    };
    ASSERT_TRUE(st.RunUntil([&] {
        rig->Tick(st);
        return linkUp() && st.money->IsBillAcceptorCommunicationOK() && st.money->IsEnabled();
    }));
    auto credited = [&] { return inv.Now().moneyIn - inv.Before().moneyIn; };
    for (int bill = 1; bill <= 2; ++bill) {
        SCOPED_TRACE(bill);
        rig->Peer().SetAnswerFault(GetParam().fault, 3);
        rig->InsertBill();
        // Once its pay-in is written the stack's answers suffer too.
        bool struck = false;
        auto settled = [&] {
            if (!struck && !inv.PendingIn().empty()) {
                struck = true;
                rig->Peer().SetAnswerFault(GetParam().fault, 3);
            }
            return rig->Idle() && rig->BillsInBox() == bill && st.money->IsBillAcceptorCommunicationOK() &&
                   (credited() == 20 * bill || st.Locked(TMoneyAcceptor::LOCK_BILL_IN_STACKER));
        };
        ASSERT_TRUE(st.RunUntil(settled, 20 * TestTimeFactor()))
            << "in box " << rig->BillsInBox() << ", credited " << credited() << ", open pay-ins "
            << inv.PendingIn().size() << ", bill status " << st.money->getBillAcceptorStatus();
        st.RunFor(300);
        EXPECT_TRUE(inv.Holds());
        if (st.Locked(TMoneyAcceptor::LOCK_BILL_IN_STACKER)) {
            // Only a stacked byte said once and lost on the line leaves the
            // device unable to tell: held for the attendant, not guessed.
            ASSERT_TRUE(GetParam().model->saysOnce && GetParam().fault == PtyPeer::Fault::Drop)
                << "the driver lost the bill's road";
            EXPECT_EQ(inv.PendingIn().size(), 1u);
            EXPECT_EQ(credited(), 20 * (bill - 1));
            return;
        }
        EXPECT_EQ(credited(), 20 * bill) << "each bill in the box credited exactly once";
        EXPECT_TRUE(inv.PendingIn().empty());
    }
}

std::vector<LineRow> LineRows()
{
    std::vector<LineRow> rows;
    for (const ValidatorModel& m : ValidatorModels())
        for (PtyPeer::Fault f : {PtyPeer::Fault::Drop, PtyPeer::Fault::Double, PtyPeer::Fault::Lag, PtyPeer::Fault::Reorder})
            rows.push_back({&m, f});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Drivers, ValidatorLine, ::testing::ValuesIn(LineRows()),
                         [](const ::testing::TestParamInfo<LineRow>& info) {
                             return std::string(info.param.model->name) + "_" + FaultName(info.param.fault);
                         });

} // namespace
