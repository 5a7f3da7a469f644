/*
 * Presses a panel's buttons by id through its action() and checks after each row whether the
 * message box asks for credit. The rows share one panel, clock and message box, so what one press
 * leaves open carries over to the next and their order matters.
 */
#include "support/NoCreditWarning.h"

#include <gtest/gtest.h>

#include <string>

#include "support/WidgetHarness.h"
#include "terminal/gui/comp/TMessageBox.h"
#include "terminal/gui/styles/TBottomPanel.h"

namespace {

// Text lines and bitmap-font lines together: the box's five lines.
constexpr int kBoxLines = 5;

// The phrase has to lie whole within one of the lines, as each is searched on its own.
bool BoxAsksForCredit(TMessageBox& box)
{
    for (int line = 0; line < kBoxLines; ++line)
        if (box.GetCellCaption(0, line).find("INSERT CREDIT") != std::string::npos)
            return true;
    return false;
}

} // namespace

void ExpectNoCreditWarnings(TBottomPanel& panel, WidgetHarness& harness, std::initializer_list<WarningRow> rows)
{
    ASSERT_NE(panel.pMessageBox, nullptr);
    for (const WarningRow& row : rows) {
        SCOPED_TRACE(std::string("press of \"") + row.id + "\"" + (row.again ? " again" : ""));
        // Past every press gate the panels have.
        harness.Advance(1000);
        // The clock stands still between the two presses of an "again" row, and the box is emptied
        // before each, so only the second press is judged. For the last btnNeighb row, a warning
        // from the first press is wiped and the second must add none.
        for (int press = row.again ? 2 : 1; press > 0; --press) {
            for (int line = 0; line < kBoxLines; ++line)
                panel.pMessageBox->SetCaption(0, line, "", 0);
            panel.action(gcn::ActionEvent(nullptr, row.id));
        }
        EXPECT_EQ(BoxAsksForCredit(*panel.pMessageBox), row.warns);
    }
}

void ExpectWarningsAfterPresses(TBottomPanel& panel, WidgetHarness& harness)
{
    ExpectNoCreditWarnings(panel, harness,
                           {{"btnMax", true},
                            {"btnNoSuchKey", true},
                            {"btnNeighb", true},
                            {"btnPay", true},
                            {"btnStart", false},
                            {"historyButton", false},
                            {"btnLastGame", false},
                            {"btnJackpotHistory", false},
                            {"btnNeighb", false, true}});
    panel.PayoutButtonDisabled = 1;
    // Last: the window it opens takes every press but its own key's.
    ExpectNoCreditWarnings(panel, harness, {{"btnPay", false}, {"btnStatistics", false}});
}
