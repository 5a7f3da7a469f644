/*
 * Settles a payout that the paying device left unconfirmed: the attendant counts what really came
 * out, and the rest goes back to the credit or to a handpay. The money acceptor owns the list of
 * such payouts; the page asks for it afresh each time and works only on its first entry. The count
 * in mPaid is the page's own state: OnShow() sets its start value, action() changes it, logic()
 * displays it and Settle() hands it over. A successful settlement hides the page, so a further
 * payout is dealt with on a later opening.
 */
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

// Left edges are 150 apart with buttons 130 wide: the two steps stand at x 30 and 180, and Clear
// takes the third column at 330.
constexpr int kSettleX = 30, kSettleY = 180, kSettleW = 130, kSettleH = 70, kSettleGap = 150;

// The page's words in the catalogue: message id and English text.
struct Words {
    int id;
    const char* english;
};
constexpr Words kTitle{2101, "Payout not confirmed by the device"};
constexpr Words kGiven{2102, "given"};
constexpr Words kShownPaid{2103, "shown paid"};
constexpr Words kPaidCount{2104, "Paid"};
constexpr Words kToCredit{2105, "Rest to credit"};
constexpr Words kToHandpay{2106, "Rest to handpay"};
constexpr Words kConfirm{2107, "Confirm?"};
constexpr Words kNoneWaits{2108, "No payout waits"};
constexpr Words kPaid{2109, "paid"};
constexpr Words kOf{2110, "of"};
constexpr Words kBackOnCredit{2111, "Rest back on credit"};
constexpr Words kSettleFailed{2112, "Settle Failed!"};
constexpr Words kSeconds{2115, "sec"};
constexpr Words kClear{695, "Clear"};
constexpr Words kExit{608, "Exit"};

// Looks the words up at each call, so text built with it follows the menu language; the
// constructor uses the English directly and leaves the catalogue words to OnMenuLanguageChange().
std::string Say(const Words& words) { return TPanelBase::MenuText(words.id, words.english); }

// Any device number other than RECYCLER is named a hopper, so a new kind of paying device needs
// its own case here.
const char* PayingDeviceName(int device) { return device == TMoneyAcceptor::RECYCLER ? "Recycler" : "Hopper"; }

} // namespace

TPayoutSettlePanel::TPayoutSettlePanel(gcn::Container* parent, int x, int y, int width, int height)
    : TMenuPanelBase(parent, x, y, width, height)
{
    // Of the pay-in page's size and look, on the same place.
    TakeCountersPageLook(parent, y, height);
    pLblTitle = AddLabel(kTitle.english, 25, 25, 445, 23, kSettleText);
    pLblTitle->setAlignment(gcn::Graphics::CENTER);
    pLblDevice = AddLabel("", 25, 60, 445, 23, kSettleText);
    pLblDevice->setAlignment(gcn::Graphics::CENTER);
    // Large counts and longer words are drawn smaller, inside the page.
    pLblDevice->setResizeMode(TStyleLabel::RESIZE_DOWN_UNIFORM);
    pLblPaid = AddLabel("", 25, 100, 445, 40, kSettleText);
    pLblPaid->setAlignment(gcn::Graphics::CENTER);
    for (size_t i = 0; i < sizeof kSettleSteps / sizeof kSettleSteps[0]; ++i)
        AddButton(kSettleSteps[i].id, kSettleSteps[i].caption, kSettleX + static_cast<int>(i) * kSettleGap, kSettleY, kSettleW, kSettleH,
                  pPanelButtons, "", kSettleText);
    pBtnClear = AddButton("btnSettleClear", kClear.english, kSettleX + 2 * kSettleGap, kSettleY, kSettleW, kSettleH,
                          pPanelButtons, "", kSettleText);
    // Money is booked: the first touch asks, the second settles. Side by
    // side under the step buttons, from their row's left edge to its right.
    const int rowEnd = kSettleX + 2 * kSettleGap + kSettleW;
    // With the row ending at 30 + 300 + 130 = 460, each button gets (460 - 30 - 20) / 2 = 205:
    // credit covers 30 to 235, handpay 255 to 460, with the step row's gap of 20 between them.
    const int settleW = (rowEnd - kSettleX - (kSettleGap - kSettleW)) / 2;
    for (const char* id : {kSettleId, kHandpayId}) {
        const bool credit = std::string(id) == kSettleId;
        (credit ? pBtnToCredit : pBtnToHandpay) =
            AddConfirmButton(id, credit ? kToCredit.english : kToHandpay.english,
                             credit ? kSettleX : rowEnd - settleW, kSettleY + 100, settleW, kSettleH, pPanelButtons,
                             "", kSettleText);
    }
    // As on the pay-in page, "btnClear" is the id of Exit; the count is zeroed by
    // "btnSettleClear".
    pBtnExit = AddButton("btnClear", kExit.english, kSettleX, kSettleY + 200, kSettleW, kSettleH, pPanelButtons, "",
                         kSettleText);
}

// The device and count labels are not set here because logic() rebuilds their text from the
// catalogue while the page is visible.
void TPayoutSettlePanel::OnMenuLanguageChange()
{
    pLblTitle->setCaption(Say(kTitle));
    for (const auto& [button, words] : {std::pair{pBtnClear, kClear}, std::pair{pBtnExit, kExit}})
        if (button != nullptr)
            button->setCaption(Say(words), 0);
    // A button waiting for its second touch is skipped, so its question is not overwritten in the
    // middle of a confirmation.
    for (const auto& [button, words] :
         {std::pair{pBtnToCredit, kToCredit}, std::pair{pBtnToHandpay, kToHandpay}})
        if (button != nullptr && !button->isInConfirmation()) {
            button->setCaption(Say(words), 0);
            button->mAfterFistPressCaption = Say(kConfirm);
            button->mSecondsWord = Say(kSeconds);
            // Taken again at the next first touch, in this language.
            button->mAfterThirdPressCaption.clear();
        }
}

// Looked up at each use instead of being kept. The result is null without an application or when
// the module is not a TMoneyAcceptor, and callers treat that as no payout waiting.
TMoneyAcceptor* TPayoutSettlePanel::Money()
{
    return pApp != nullptr ? dynamic_cast<TMoneyAcceptor*>(pApp->GetModuleByName("MoneyAcceptor1")) : nullptr;
}

// The menu asks this after a successful unlock and opens the page by itself when it is true. It
// needs both the payout right and at least one unsettled payout.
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
    // The offer never exceeds what was to be given: 12 shown for a payout of 10 starts at 10,
    // while 7 shown starts at 7. With no payout open it starts at 0.
    mPaid = open.empty() ? 0 : std::min(open.front().shown, open.front().given);
    return TMenuPanelBase::OnShow();
}

void TPayoutSettlePanel::logic()
{
    if (isVisible()) {
        const TMoneyAcceptor* money = Money();
        const auto open =
            money != nullptr ? money->UnsettledPayouts() : std::vector<TMoneyAcceptor::TUnsettledPayout>();
        // Stays as the text when the list is empty, and the count line is then blank.
        std::string device = Say(kNoneWaits);
        std::string paid;
        if (!open.empty()) {
            const TMoneyAcceptor::TUnsettledPayout& p = open.front();
            // Value is count times coin or bill value in cents; dividing by 100.0 keeps the
            // fraction, so 3 pieces of 50 cents give 1.5 and not 1.
            device = std::string(PayingDeviceName(p.device)) + " " + std::to_string(p.device) + ": " +
                     std::to_string(p.given) + " " + Say(kGiven) + " (" +
                     MyUtils::currency2string(p.given * p.valueCents / 100.0) + " " + Currency + "), " +
                     std::to_string(p.shown) + " " + Say(kShownPaid);
            paid = Say(kPaidCount) + ": " + std::to_string(mPaid) + " (" +
                   MyUtils::currency2string(mPaid * p.valueCents / 100.0) + " " + Currency + ")";
        }
        if (pLblDevice->getCaption() != device)
            pLblDevice->setCaption(device);
        if (pLblPaid->getCaption() != paid)
            pLblPaid->setCaption(paid);
    }
    TMenuPanelBase::logic();
}

// Reached from either confirm button; the flag only chooses where the unpaid rest goes.
void TPayoutSettlePanel::Settle(bool toHandpay)
{
    TMoneyAcceptor* money = Money();
    const auto open = money != nullptr ? money->UnsettledPayouts() : std::vector<TMoneyAcceptor::TUnsettledPayout>();
    // A missing money module also gives an empty list, so this return covers the use of the
    // pointer below.
    if (open.empty())
        return;
    // A copy, so the log line and the message still describe this payout after the acceptor has
    // settled it.
    const TMoneyAcceptor::TUnsettledPayout p = open.front();
    // The step buttons add without an upper limit, so the count is capped here: 13 touched in for
    // a payout of 10 is settled as 10.
    const int paid = std::min(mPaid, p.given);
    const bool settled = money->SettlePayout(p.device, paid, toHandpay);
    const int key = pAdminKeySystem != nullptr ? pAdminKeySystem->GetCurrentKeyNumber() : -1;
    // Written for refused settlements too, with key -1 when there is no key system.
    if (pApp != nullptr)
        pApp->WriteLog(0x301, 0, "Payout of %d on %s %d settled by key %d: %d paid, the rest to %s: %s", p.given,
                       PayingDeviceName(p.device), p.device, key, paid, toHandpay ? "a handpay" : "the credit",
                       settled ? "booked" : "refused");
    ShowMessage("",
                std::string(PayingDeviceName(p.device)) + ": " + std::to_string(paid) + " " + Say(kOf) + " " +
                    std::to_string(p.given) + " " + Say(kPaid),
                Say(settled ? (toHandpay ? kToHandpay : kBackOnCredit) : kSettleFailed), 3000);
    // After a refusal the page stays open with its count kept, so the attendant can try again or
    // choose the other button.
    if (settled)
        Hide();
}

// Exit works without the payout right, so a page left open after the key was taken out can still
// be closed.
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
            // Changes only the page's count; nothing reaches the acceptor before one of the two
            // settle buttons is confirmed.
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
