#include "TPayoutPanel.h"

#include "TAnyGameClient.h"
#include "TStandaloneBalanceManager.h"

TPayoutPanel::TPayoutPanel(gcn::Container* parent, int x, int y, int width, int height)
    : TPanelBase(parent, x, y, width, height)
{
    AddButton("btnPayoutConfirm", "PAYOUT", width / 2 - 150, height / 2 - 100, 300, 80, pPanelButtons, "",
              gcn::Color(255, 255, 255));
    AddButton("btnPayoutCancel", "CANCEL", width / 2 - 150, height / 2 + 20, 300, 80, pPanelButtons, "",
              gcn::Color(255, 255, 255));
    setVisible(false);
}

void TPayoutPanel::action(const gcn::ActionEvent& actionEvent)
{
    const std::string& id = actionEvent.getId();
    const bool answer = id == "btnPayoutConfirm" || id == "btnPayoutCancel";
    // One answer per question: a second touch while the panel fades out
    // would ask for the pay-out again.
    if (answer && (!isVisible() || IsFadingOut()))
        return;
    if (id == "btnPayoutConfirm") {
        Hide();
        auto* balance = pClient != nullptr ? dynamic_cast<TStandaloneBalanceManager*>(pClient->BalanceManager())
                                           : nullptr;
        // The whole payable credit; the balance manager books it.
        if (balance != nullptr && balance->GetPlayerPayoutBalance(false) > 0)
            balance->StartUnattendedPayOUT(-1);
    } else if (id == "btnPayoutCancel") {
        Hide();
    } else {
        TPanelBase::action(actionEvent);
    }
}
