#include "terminal/gui/player/TPayoutPanel.h"

#include <algorithm>

#include "MyUtilsTime.h"
#include "MyUtilsUTF8.h"
#include "TAnyGameClient.h"
#include "TStandaloneBalanceManager.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleLabel.h"

namespace {

// Near white: light on the question's dark picture in every style (pure
// white turns black in the UDN style).
const gcn::Color kPayoutText(250, 250, 250);

// The answers in the player's language, in capitals.
std::string ConfirmCaption() { return MyUtils::ToUppercase(TPanelBase::MenuText(639, "PayOUT")); }
std::string CancelCaption() { return MyUtils::ToUppercase(TPanelBase::MenuText(612, "Cancel")); }

} // namespace

TPayoutPanel::TPayoutPanel(gcn::Container* parent, int x, int y, int width, int height)
    : TPanelBase(parent, x, y, width, height)
{
    // The picture takes the panel's size: a larger one lost its right and
    // bottom edges on the small screens.
    SetBackgroundImageResize(true);
    plQuestion = AddLabel(MenuText(717, "Cash Out") + "?", 0, 0, 1, 40, kPayoutText);
    plAmount = AddLabel("", 0, 0, 1, 40, kPayoutText);
    for (TStyleLabel* label : {plQuestion, plAmount})
        label->setAlignment(gcn::Graphics::CENTER);
    mConfirm = AddButton("btnPayoutConfirm", ConfirmCaption(), 0, 0, 1, 80, pPanelButtons, "", kPayoutText);
    mCancel = AddButton("btnPayoutCancel", CancelCaption(), 0, 0, 1, 80, pPanelButtons, "", kPayoutText);
    Layout();
    setVisible(false);
}

void TPayoutPanel::Layout()
{
    const int w = getWidth();
    const int h = getHeight();
    const int buttonW = std::max(1, std::min(300, w - 40));
    for (auto [label, y] : {std::pair<TStyleLabel*, int>{plQuestion, h / 2 - 200}, {plAmount, h / 2 - 155}})
        if (label != nullptr) {
            label->setPosition(10, y);
            label->setWidth(std::max(1, w - 20));
        }
    for (auto [button, y] : {std::pair<TStyleButton2*, int>{mConfirm, h / 2 - 100}, {mCancel, h / 2 + 20}})
        if (button != nullptr) {
            button->setPosition((w - buttonW) / 2, y);
            button->setWidth(buttonW);
        }
}

int TPayoutPanel::OnShow()
{
    Layout();
    auto* balance = pClient != nullptr ? dynamic_cast<TStandaloneBalanceManager*>(pClient->BalanceManager())
                                       : nullptr;
    const int64_t credits = balance != nullptr ? balance->GetPlayerPayoutBalance(false) : 0;
    if (plQuestion != nullptr)
        plQuestion->setCaption(MenuText(717, "Cash Out") + "?", 0);
    if (mConfirm != nullptr)
        mConfirm->setCaption(ConfirmCaption(), 0);
    if (mCancel != nullptr)
        mCancel->setCaption(CancelCaption(), 0);
    if (plAmount != nullptr && pClient != nullptr)
        plAmount->setCaption(MyUtils::currency2string(pClient->CreditToMoney(credits)) +
                                 (Currency.empty() ? std::string() : " " + Currency),
                             0);
    return TPanelBase::OnShow();
}

void TPayoutPanel::drawLogic(gcn::Graphics* graphics)
{
    auto* layer = dynamic_cast<gcn::BasicContainer*>(getParent());
    // Moved after the layer's pass: its children are being walked now.
    if (isVisible() && layer != nullptr && !layer->getChildren().empty() && layer->getChildren().back() != this)
        DeferToDrawWhileAlive([this] { requestMoveToTop(); }, true);
    TPanelBase::drawLogic(graphics);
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
