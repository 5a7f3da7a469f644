/*
 * Adds up an attendant's pay-in amount touch by touch and books it on a confirmed press of the
 * pay-in button. The amount is not kept in the panel but in the admin key system, shared through
 * pAdminKeySystem: the step buttons raise it, logic() copies it to the label, and Commit() books
 * and clears it. OnShow() clears it too, so one visit never inherits another's sum. Every control
 * except Exit acts only while Allowed() still holds.
 */
#include "terminal/gui/operator/TPayinPanel.h"

#include <algorithm>

#include "MyUtils.h"
#include "TAnyGameClient.h"
#include "TApplication.h"
#include "terminal/keys/TAdminKeySystem.h"
#include "terminal/gui/comp/TStyleConfirmButton2.h"
#include "terminal/gui/comp/TStyleLabel.h"

using namespace tavik_sdl2;

namespace {

const gcn::Color kWhite(255, 255, 255);

struct Step {
    const char* id;
    const char* caption;
    double money;
};

// Whole currency units, added to the amount on each touch.
const Step kSteps[] = {{"btnPayin1", "+1", 1.0}, {"btnPayin10", "+10", 10.0}, {"btnPayin100", "+100", 100.0}};

// The gap is counted from left edge to left edge, so the three step buttons start at x 30, 180 and
// 330 with 20 free between them. The pay-in button below spans the last two columns, 280 wide from
// 180 to 460.
constexpr int kStepX = 30, kStepY = 180, kStepW = 130, kStepH = 70, kStepGap = 150;

} // namespace

TPayinPanel::TPayinPanel(gcn::Container* parent, int x, int y, int width, int height)
    : TMenuPanelBase(parent, x, y, width, height)
{
    if (pApp != nullptr)
        pApp->GetOrSetParam("ALLOW_PAYIN_BY_ATTENDANT", "0", "Allow Payin By Attendant",
                            "Allow attendant payin with the key, regardless of the key priority.",
                            PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GLOBAL);
    // The counters page's panel (the controls all stand in its upper half).
    TakeCountersPageLook(parent, y, height);
    pLblTitle = AddLabel("", 25, 25, 445, 23, kWhite);
    pLblTitle->setAlignment(gcn::Graphics::CENTER);
    pLblAmount = AddLabel("", 25, 90, 445, 40, kWhite);
    pLblAmount->setAlignment(gcn::Graphics::CENTER);
    for (size_t i = 0; i < sizeof kSteps / sizeof kSteps[0]; ++i)
        AddButton(kSteps[i].id, kSteps[i].caption, kStepX + static_cast<int>(i) * kStepGap, kStepY, kStepW, kStepH,
                  pPanelButtons, "", kWhite);
    AddButton("btnPayinClear", MenuText(695, "Clear"), kStepX, kStepY + 100, kStepW, kStepH, pPanelButtons, "", kWhite);
    // Money enters the station: the first touch asks, the second books.
    pBtnPayin = AddConfirmButton(kPayinId, MenuText(637, "PayIN"), kStepX + kStepGap, kStepY + 100, 2 * kStepW + 20,
                                 kStepH, pPanelButtons, "", kWhite);
    if (pBtnPayin != nullptr)
        pBtnPayin->mAfterFistPressCaption = MenuText(2107, "Confirm?");
    // The id "btnClear" belongs to Exit, which hides the page; the button that zeroes the amount
    // is "btnPayinClear".
    AddButton("btnClear", MenuText(608, "Exit"), kStepX, kStepY + 200, kStepW, kStepH, pPanelButtons, "", kWhite);
}

// The menu also calls this to show or refuse its pay-in entry, so the entry and the page follow
// one rule.
bool TPayinPanel::Allowed()
{
    if (!KeyMay(kRightPayin) || pApp == nullptr)
        return false;
    TAppParam* allow = pApp->GetParam("ALLOW_PAYIN_BY_ATTENDANT", PARAM_CACHE | PARAM_GLOBAL | PARAM_GROUP | PARAM_MINE);
    // A parameter that is absent, null or zero means no pay-ins.
    return allow != nullptr && !allow->IsNull() && allow->AsInteger(0) != 0;
}

std::string TPayinPanel::AmountText(double money) const
{
    return MyUtils::currency2string(money) + " " + Currency;
}

int TPayinPanel::OnShow()
{
    // Each visit starts from nothing: an amount left from before is not paid.
    if (pAdminKeySystem != nullptr)
        pAdminKeySystem->ClearPayinMoneyValue();
    return TMenuPanelBase::OnShow();
}

// Captions are compared before they are set, so a label is touched only when the language or the
// amount has changed.
void TPayinPanel::logic()
{
    if (isVisible()) {
        const std::string title = MenuText(637, "PayIN");
        if (pLblTitle->getCaption() != title)
            pLblTitle->setCaption(title);
        const std::string amount =
            AmountText(pAdminKeySystem != nullptr ? pAdminKeySystem->GetPayinMoneyValue() : 0.0);
        if (pLblAmount->getCaption() != amount)
            pLblAmount->setCaption(amount);
    }
    TMenuPanelBase::logic();
}

// Expects a key system and an amount above zero; action() checks both before calling.
void TPayinPanel::Commit()
{
    TAdminKeySystem* keys = pAdminKeySystem;
    // Read before the booking, because the log and the message still need the sum after it has
    // been cleared.
    const double money = keys->GetPayinMoneyValue();
    const bool paid = keys->PayinCommit() == 0;
    // Cleared on refusal as well, so a refused amount must be entered again and cannot be sent by
    // another press.
    keys->ClearPayinMoneyValue();
    if (pApp != nullptr)
        pApp->WriteLog(0x301, 0, "Attendant pay-in of %s %s by key %d: %s", MyUtils::currency2string(money).c_str(),
                       Currency.c_str(), keys->GetCurrentKeyNumber(), paid ? "booked" : "refused");
    ShowMessage("", MenuText(637, "PayIN") + ": " + AmountText(money), paid ? "Payin OK!" : "Payin Failed!", 3000);
}

// Exit is handled ahead of the right check, so the page can still be left once the key is gone.
void TPayinPanel::action(const gcn::ActionEvent& actionEvent)
{
    if (!isVisible())
        return;
    const std::string& id = actionEvent.getId();
    if (id == "btnClear") {
        Hide();
        return;
    }
    // The right is asked again when a control acts: the key may have gone.
    TAdminKeySystem* keys = pAdminKeySystem;
    if (keys == nullptr || !Allowed())
        return;
    for (const Step& step : kSteps)
        if (id == step.id) {
            keys->IncPayinMoneyValue(step.money);
            return;
        }
    if (id == "btnPayinClear") {
        keys->ClearPayinMoneyValue();
    } else if (id == kPayinId) {
        // With nothing entered the press is ignored: no booking, no log line, no message.
        if (keys->GetPayinMoneyValue() > 0)
            Commit();
    } else {
        TMenuPanelBase::action(actionEvent);
    }
}
