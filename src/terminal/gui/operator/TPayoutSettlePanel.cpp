#include "terminal/gui/operator/TPayoutSettlePanel.h"

#include <algorithm>

#include "MyUtils.h"
#include "TAnyGameClient.h"
#include "TApplication.h"
#include "terminal/drv/money/TMoneyAcceptor.h"
#include "terminal/gui/comp/TStyleConfirmButton2.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/keys/TAdminKeySystem.h"

using namespace tavik_sdl2;

namespace {

const gcn::Color kSettleText(255, 255, 255);

struct SettleStep {
    const char* id;
    const char* caption;
    int count;
};

// Coins or bills counted as paid, added on each touch.
const SettleStep kSettleSteps[] = {{"btnSettle1", "+1", 1}, {"btnSettle10", "+10", 10}};

constexpr int kSettleX = 30, kSettleY = 180, kSettleW = 130, kSettleH = 70, kSettleGap = 150;

const char* PayingDeviceName(int device) { return device == TMoneyAcceptor::RECYCLER ? "Recycler" : "Hopper"; }

} // namespace

TPayoutSettlePanel::TPayoutSettlePanel(gcn::Container* parent, int x, int y, int width, int height)
    : TMenuPanelBase(parent, x, y, width, height)
{
    // Of the pay-in page's size and look, on the same place.
    TakeCountersPageLook(parent, y, height);
    pLblTitle = AddLabel("Payout not confirmed by the device", 25, 25, 445, 23, kSettleText);
    pLblTitle->setAlignment(gcn::Graphics::CENTER);
    pLblDevice = AddLabel("", 25, 60, 445, 23, kSettleText);
    pLblDevice->setAlignment(gcn::Graphics::CENTER);
    pLblPaid = AddLabel("", 25, 100, 445, 40, kSettleText);
    pLblPaid->setAlignment(gcn::Graphics::CENTER);
    for (size_t i = 0; i < sizeof kSettleSteps / sizeof kSettleSteps[0]; ++i)
        AddButton(kSettleSteps[i].id, kSettleSteps[i].caption, kSettleX + static_cast<int>(i) * kSettleGap, kSettleY, kSettleW, kSettleH,
                  pPanelButtons, "", kSettleText);
    AddButton("btnSettleClear", "Clear", kSettleX + 2 * kSettleGap, kSettleY, kSettleW, kSettleH, pPanelButtons, "", kSettleText);
    // Money is booked: the first touch asks, the second settles.
    for (const char* id : {kSettleId, kHandpayId}) {
        const bool credit = std::string(id) == kSettleId;
        TStyleConfirmButton2* button =
            AddConfirmButton(id, credit ? "Rest to credit" : "Rest to handpay", kSettleX + (credit ? 0 : 2 * kSettleW - 60),
                             kSettleY + 100, 2 * kSettleW - 80, kSettleH, pPanelButtons, "", kSettleText);
        if (button != nullptr)
            button->mAfterFistPressCaption = "Confirm?";
    }
    AddButton("btnClear", "Exit", kSettleX, kSettleY + 200, kSettleW, kSettleH, pPanelButtons, "", kSettleText);
}

TMoneyAcceptor* TPayoutSettlePanel::Money()
{
    return pApp != nullptr ? dynamic_cast<TMoneyAcceptor*>(pApp->GetModuleByName("MoneyAcceptor1")) : nullptr;
}

bool TPayoutSettlePanel::Wanted()
{
    const TMoneyAcceptor* money = Money();
    return money != nullptr && KeyMay(kRightPayout) && !money->UnsettledPayouts().empty();
}

int TPayoutSettlePanel::OnShow()
{
    // What the board has shown is the first count offered.
    const TMoneyAcceptor* money = Money();
    const auto open = money != nullptr ? money->UnsettledPayouts() : std::vector<TMoneyAcceptor::TUnsettledPayout>();
    mPaid = open.empty() ? 0 : std::min(open.front().shown, open.front().given);
    return TMenuPanelBase::OnShow();
}

void TPayoutSettlePanel::logic()
{
    if (isVisible()) {
        const TMoneyAcceptor* money = Money();
        const auto open =
            money != nullptr ? money->UnsettledPayouts() : std::vector<TMoneyAcceptor::TUnsettledPayout>();
        std::string device = "No payout waits";
        std::string paid;
        if (!open.empty()) {
            const TMoneyAcceptor::TUnsettledPayout& p = open.front();
            device = std::string(PayingDeviceName(p.device)) + " " + std::to_string(p.device) + ": " +
                     std::to_string(p.given) + " given (" +
                     MyUtils::currency2string(p.given * p.valueCents / 100.0) + " " + Currency + "), " +
                     std::to_string(p.shown) + " shown paid";
            paid = "Paid: " + std::to_string(mPaid) + " (" + MyUtils::currency2string(mPaid * p.valueCents / 100.0) +
                   " " + Currency + ")";
        }
        if (pLblDevice->getCaption() != device)
            pLblDevice->setCaption(device);
        if (pLblPaid->getCaption() != paid)
            pLblPaid->setCaption(paid);
    }
    TMenuPanelBase::logic();
}

void TPayoutSettlePanel::Settle(bool toHandpay)
{
    TMoneyAcceptor* money = Money();
    const auto open = money != nullptr ? money->UnsettledPayouts() : std::vector<TMoneyAcceptor::TUnsettledPayout>();
    if (open.empty())
        return;
    const TMoneyAcceptor::TUnsettledPayout p = open.front();
    const int paid = std::min(mPaid, p.given);
    const bool settled = money->SettlePayout(p.device, paid, toHandpay);
    const int key = pAdminKeySystem != nullptr ? pAdminKeySystem->GetCurrentKeyNumber() : -1;
    if (pApp != nullptr)
        pApp->WriteLog(0x301, 0, "Payout of %d on %s %d settled by key %d: %d paid, the rest to %s: %s", p.given,
                       PayingDeviceName(p.device), p.device, key, paid, toHandpay ? "a handpay" : "the credit",
                       settled ? "booked" : "refused");
    ShowMessage("", std::string(PayingDeviceName(p.device)) + ": " + std::to_string(paid) + " of " + std::to_string(p.given) +
                        " paid",
                settled ? (toHandpay ? "Rest to handpay" : "Rest back on credit") : "Settle Failed!", 3000);
    if (settled)
        Hide();
}

void TPayoutSettlePanel::action(const gcn::ActionEvent& actionEvent)
{
    if (!isVisible())
        return;
    const std::string& id = actionEvent.getId();
    if (id == "btnClear") {
        Hide();
        return;
    }
    // The right is asked again when a control acts: the key may have gone.
    if (!KeyMay(kRightPayout))
        return;
    for (const SettleStep& step : kSettleSteps)
        if (id == step.id) {
            mPaid += step.count;
            return;
        }
    if (id == "btnSettleClear")
        mPaid = 0;
    else if (id == kSettleId || id == kHandpayId)
        Settle(id == kHandpayId);
    else
        TMenuPanelBase::action(actionEvent);
}
