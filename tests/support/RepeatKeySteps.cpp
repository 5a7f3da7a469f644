/*
 * Takes one client through four states and checks the panel's repeat keys in each against the
 * expected row. The order matters, since each state builds on the one before: the credit paid in
 * for the third is still there in the fourth. A turn runs after each change, before the panel is
 * looked at.
 */
#include "support/RepeatKeySteps.h"

#include <gtest/gtest.h>

#include <string>

#include "support/RouletteClientStation.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/styles/TStylePanel.h"

namespace {

const char* const kRepeatKeyStepsHint = "Please put some bets and then select CREATE TICKET.";

void ExpectRepeatKeys(TStylePanel* panel, bool enabled, const char* state)
{
    SCOPED_TRACE(state);
    // A missing key ends only this helper; the remaining states are still run.
    ASSERT_NE(panel->pBtnRepeat, nullptr);
    EXPECT_EQ(panel->pBtnRepeat->isEnabled(), enabled);
}

} // namespace

void ExpectRepeatKeySteps(TStylePanel* panel, RouletteClientStation& cs, const std::function<void()>& turn,
                          const RepeatKeyRow& row)
{
    ASSERT_EQ(cs.client->BalanceManager()->GetBalance().Total(), 0);
    cs.client->mKioskMode = true;
    turn();
    ExpectRepeatKeys(panel, row.kiosk, "a kiosk without credit");
    if (panel->pMainText != nullptr) {
        // Checked both ways: with kioskHint false, the hint must not be shown.
        EXPECT_EQ(panel->pMainText->getCaption() == kRepeatKeyStepsHint, row.kioskHint) << panel->pMainText->getCaption();
    }

    cs.client->mKioskMode = false;
    turn();
    ExpectRepeatKeys(panel, row.noCredit, "no credit");

    cs.client->balance->PayIn(credit::CREDIT_CASHABLE, 1000);
    turn();
    ASSERT_FALSE(cs.client->AreBetsAllowed());
    ExpectRepeatKeys(panel, row.betsClosed, "credit with bets closed");

    cs.OpenBets();
    turn();
    ExpectRepeatKeys(panel, row.betsOpen, "credit with bets open");
}
