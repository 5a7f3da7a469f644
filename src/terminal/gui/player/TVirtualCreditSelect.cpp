/*
 * Lets the player choose what one credit is worth, or which stake to play, depending on
 * DenominationMode: 1 offers up to three denominations, 2 offers the stakes found in pBets, and 0
 * keeps the chooser closed. The constructor reads the settings, lays out both button rows and
 * registers for the events that open and close the panel. ShowMe opens it only if CanShow agrees,
 * logic greys out denominations that do not fit the credit, and action applies the choice and
 * hides the panel. With DenomiHotChange set the chooser does not stay open; HotChange, DenomiPlus
 * and DenomiMinus change the value directly. Denominations reach the client through Apply.
 */
#include "terminal/gui/player/TVirtualCreditSelect.h"

#include "MyUtilsImages.h"
#include "MyUtilsTime.h"
#include "TActionAdapters.h"
#include "TAnyGameClient.h"
#include "TApplication.h"
#include "TBalanceManager.h"
#include "TLangMessages.h"
#include "terminal/round/TBetStake.h"
#include "terminal/round/TBets.h"
#include "terminal/gui/comp/SDLTrueTypeFont.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/player/TChooserPlaces.h"
#include "terminal/gui/comp/TFirstDrawImage.h"

using tavik_sdl2::pApp;

namespace {

// Without an application the default text is parsed instead. If the application returns no
// parameter the result is 0, which the constructor reads as mode 0, as a coefficient of 1 after
// its clamp, or as "not allowed" for indivisible denominations.
long ReadCoefficient(const char* key, const char* def, const char* caption, const char* description)
{
    if (pApp == nullptr)
        return std::atol(def);
    tavik_sdl2::TAppParam* p =
        pApp->GetOrSetParam(key, def, caption, description, tavik_sdl2::PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GLOBAL);
    return p ? static_cast<long>(p->AsInteger(0)) : 0;
}

std::string Money(double value)
{
    return MyUtils::currency2string(value) + " " + TPanelBase::Currency;
}

} // namespace

TVirtualCreditSelect::TVirtualCreditSelect(gcn::Container* parent, int x, int y, int w, int h, bool hotChange)
    : TPanelBase(parent, x, y, w, h), DenomiHotChange(hotChange)
{
    // Shown only when the player picks a denomination: its picture is made
    // at its first drawing, not at the start.
    if (gcn::Image* background = TFirstDrawImage::Make(MyUtils::ImageDir() + "PlayerSelectPanel.png", 1)) {
        SetBackgroundImage(background);
        gcn::Image::decRef(background);
    } else {
        SetBackgroundImage(gcn::Image::Lend("/PlayerSelectPanel.png"));
    }

    DenominationMode = ReadCoefficient("DENOMINATION_MODE", "0", "DenominationMode",
                                       "0-Single, 1-MultiDenomination, 2-Stakes");
    VirtualCreditCoefficient1 =
        ReadCoefficient("VIRTUAL_CREDIT_COEFF_1", "1", "VirtualCreditCoefficient1",
                        "The coefficient, which multiplied the basic credit for first denomination.");
    VirtualCreditCoefficient2 =
        ReadCoefficient("VIRTUAL_CREDIT_COEFF_2", "2", "VirtualCreditCoefficient2",
                        "The coefficient, which multiplied the basic credit for second denomination.");
    VirtualCreditCoefficient3 =
        ReadCoefficient("VIRTUAL_CREDIT_COEFF_3", "5", "VirtualCreditCoefficient3",
                        "The coefficient, which multiplied the basic credit for third denomination.");
    AllowIndivisibleDenomies =
        ReadCoefficient("ALLOW_INDIVISIBLE_DENOMINATIONS", "1", "AllowIndivisibleDenomies",
                        "If true, the player will be able to select the denomination although his credit balance "
                        "may not display well.") != 0;
    // A coefficient of 0 would divide by zero in every fitting test.
    for (long* c : {&VirtualCreditCoefficient1, &VirtualCreditCoefficient2, &VirtualCreditCoefficient3})
        if (*c < 1)
            *c = 1;
    // Must follow the clamp, so that the client never starts with a coefficient below 1.
    Apply(VirtualCreditCoefficient1);

    static const char* const kDenomiIds[3] = {"btn1st12", "btn2nd12", "btn3rd12"};
    static const char* const kDenomiKeys[3] = {"[ 1st12 ]", "[ 2nd12 ]", "[ 3rd12 ]"};
    const gcn::Color white(0xFFFFFF);
    for (int i = 0; i < 3; ++i)
        pBtnDenomi[i] = AddButton(kDenomiIds[i], "", 20 + 160 * i, 26, 148, 80, pPlayerSelectButtons, kDenomiKeys[i],
                                  white);
    const long c2 = VirtualCreditCoefficient2;
    const long c3 = VirtualCreditCoefficient3;
    // A second or third coefficient of 1 means that denomination is not offered. A setting of 0
    // was raised to 1 above, so it hides the button as well. The first button stays whatever its
    // coefficient.
    pBtnDenomi[0]->setVisible(DenominationMode == 1);
    pBtnDenomi[1]->setVisible(DenominationMode == 1 && c2 != 1);
    pBtnDenomi[2]->setVisible(DenominationMode == 1 && c3 != 1);

    int W = w;
    int L = 2;
    int size = 12;
    int by = 26;
    int bw = chooser::kButtonW;
    int bh = chooser::kButtonH;
    using tavik_sdl2::TerminalFlavour;
    // W is the width to share out, L the left offset, by the row's top, and bw and bh the button
    // size. Both the denomination row and the stake row use them.
    if (TerminalFlavour == tavik_sdl2::TRIVEXA_FLAVOUR || TerminalFlavour == tavik_sdl2::NARO2_FLAVOUR) {
        W = 793, L = 242, by = 499, bw = 148, bh = 80;
    } else if (TerminalFlavour == tavik_sdl2::UDN_FLAVOUR || TerminalFlavour == tavik_sdl2::KORVA_FLAVOUR ||
               TerminalFlavour == tavik_sdl2::MORVELT_FLAVOUR) {
        W = 801, L = 560, by = 526, bw = 148, bh = 80;
    } else if (TerminalFlavour == tavik_sdl2::PERUX_FLAVOUR) {
        size = 13, by = 71;
    }
    // Spreads the buttons evenly. With W = 793 and L = 242, W / 4 is 198, so the three start at
    // 292, 564 and 836: each is 148 wide with 124 between them.
    if (c2 != 1 && c3 != 1) {
        mNoOfDenomiesAvailable = 3;
        pBtnDenomi[0]->setX(W / 4 + L - 148);
        pBtnDenomi[1]->setX(2 * (W / 4) - 148 / 2 + L);
        pBtnDenomi[2]->setX(3 * (W / 4) + L);
    } else {
        mNoOfDenomiesAvailable = 2;
        // With only two on offer, the right-hand place goes to whichever of the second and third
        // is in use. For 793 and 242 the pair starts at 358 and 770.
        TStyleButton2* second = c2 == 1 ? pBtnDenomi[2] : pBtnDenomi[1];
        pBtnDenomi[0]->setX(W / 3 + L - 148);
        second->setX(2 * (W / 3) + L);
    }
    mpFont = new gcn::SDLTrueTypeFont(MyUtils::ImageDir() + "AppFont.ttf", size);
    for (int i = 0; i < 3; ++i) {
        const bool perux2 = TerminalFlavour == tavik_sdl2::PERUX_FLAVOUR && i == 1;
        pBtnDenomi[i]->setY(perux2 ? 69 : by);
        pBtnDenomi[i]->setSize(bw, bh);
        pBtnDenomi[i]->setFont(mpFont);
        pBtnDenomi[i]->ClickSound = "menu_validate.wav";
    }

    static const char* const kStakeIds[STAKE_SLOTS] = {"btn1", "btn4", "btn7", "btn10", "btn13", "btn16", "btn19",
                                                      "btn22"};
    static const char* const kStakeKeys[STAKE_SLOTS] = {"[ 1 ]",  "[ 4 ]",  "[ 7 ]",  "[ 10 ]",
                                                       "[ 13 ]", "[ 16 ]", "[ 19 ]", "[ 22 ]"};
    // Counts the slots that hold a stake now. The count is not renewed later, and CanShow and
    // AfterShow rely on it to tell whether there is a real choice.
    noOfStakesAvailable = 0;
    for (int slot = 0; slot < STAKE_SLOTS; ++slot) {
        pBtnStake[slot] =
            AddButton(kStakeIds[slot], "", slot < 2 ? 20 + 160 * slot : 340, 26, 148, 80, pPlayerSelectButtons,
                      kStakeKeys[slot], white);
        if (pBets != nullptr && pBets->getStake(slot) != nullptr) {
            pBtnStake[slot]->Line2Visible = true;
            ++noOfStakesAvailable;
        }
    }
    // Writes to the buttons of both rows, so it must come after all of them have been created.
    SetCaptions();
    // A count above 0 also proves that pBets is not null, which the loop below depends on, and it
    // keeps the division from being by zero.
    if (noOfStakesAvailable > 0) {
        const int s = W / noOfStakesAvailable;
        int k = 0;
        for (int slot = 0; slot < STAKE_SLOTS; ++slot)
            if (pBets->getStake(slot) != nullptr) {
                // Centres each filled slot in its own share of the width; k skips the empty slots
                // so they leave no gap. With W = 793, L = 242 and four stakes, s is 198 and the
                // first two buttons start at 267 and 465.
                pBtnStake[slot]->setX((k + 1) * s + L - s / 2 - 148 / 2);
                ++k;
            }
    }
    for (int slot = 0; slot < STAKE_SLOTS; ++slot) {
        pBtnStake[slot]->setY(by);
        pBtnStake[slot]->setSize(bw, bh);
        pBtnStake[slot]->setFont(mpFont);
        pBtnStake[slot]->setVisible(DenominationMode == 2 && pBets != nullptr && pBets->getStake(slot) != nullptr);
    }

    if (pApp != nullptr) {
        using tavik_sdl2::TahMember;
        const auto endless = tavik_sdl2::TActionHandler::ahtExecuteEndless;
        pApp->AddActionListener("VirtualCreditSelectShow",
                                new TahMember<TVirtualCreditSelect, void>(this, &TVirtualCreditSelect::ShowMe, endless),
                                tavik_sdl2::ACTION_DRAW);
        pApp->AddActionListener(
            "SAOpenBetsEnter", new TahMember<TVirtualCreditSelect, void>(this, &TVirtualCreditSelect::OnBetsOpen, endless),
            tavik_sdl2::ACTION_DRAW);
        pApp->AddActionListener(
            "OnPayOutCompleted", new TahMember<TVirtualCreditSelect, void>(this, &TVirtualCreditSelect::OnPayOut, endless),
            tavik_sdl2::ACTION_DRAW);
    }
}

TVirtualCreditSelect::~TVirtualCreditSelect()
{
    // The handlers registered in the constructor point at this object, so they have to go before
    // it does.
    if (pApp != nullptr)
        pApp->UnregisterAllActionHandlersByRelatedObject(this, true);
    delete mpFont;
}

long TVirtualCreditSelect::Coefficient(int position) const
{
    return position == 0 ? VirtualCreditCoefficient1
                         : (position == 1 ? VirtualCreditCoefficient2 : VirtualCreditCoefficient3);
}

// Returns 0 without a client or balance manager, which the callers treat the same as a player with
// no credit.
int64_t TVirtualCreditSelect::Bettable() const
{
    TBalanceManager* balance = pClient ? pClient->BalanceManager() : nullptr;
    return balance ? balance->GetBettableCredit().Total() : 0;
}

// A coefficient fits when the credit divides into whole units: 15 fits 5 but not 2. When
// indivisible denominations are allowed, everything fits.
bool TVirtualCreditSelect::Fits(long coefficient, int64_t bettable) const
{
    return AllowIndivisibleDenomies || (coefficient > 0 && bettable % coefficient == 0);
}

void TVirtualCreditSelect::Apply(long coefficient)
{
    if (pClient != nullptr)
        pClient->SetVirtualCreditCoefficient(coefficient);
}

// A denomination's caption gives the money value of its coefficient in basic credits, so with
// coefficient 5 "1 credit" shows the worth of five. Stake limits are in virtual credits and are
// converted to basic credits before money. Without a client the bare numbers are shown.
void TVirtualCreditSelect::SetCaptions()
{
    for (int i = 0; i < 3; ++i) {
        const double money = pClient ? pClient->CreditToMoney(Coefficient(i)) : double(Coefficient(i));
        pBtnDenomi[i]->setCaption("1 " + MenuText(709, "Credit") + " = " + Money(money));
    }
    for (int slot = 0; slot < STAKE_SLOTS && pBets != nullptr; ++slot) {
        TBetStake* stake = pBets->getStake(slot);
        if (stake == nullptr)
            continue;
        auto money = [&](uint64_t limit) {
            return pClient ? pClient->CreditToMoney(pClient->VirtualCreditToCredit(static_cast<int64_t>(limit)))
                           : double(limit);
        };
        pBtnStake[slot]->setCaption(MenuText(1526, "Min Bet") + ": " + Money(money(stake->GetMinBet(1))));
        pBtnStake[slot]->setCaption2(MenuText(1527, "Max Bet") + ": " + Money(money(stake->GetMaxBet(1))));
        pBtnStake[slot]->Line2Visible = true;
    }
}

// The first coefficient is always included, the others only when they are not 1. Being a set, it
// merges equal values: 1, 1, 5 gives {1, 5}.
std::set<int> TVirtualCreditSelect::GetDenominations() const
{
    std::set<int> result = {static_cast<int>(VirtualCreditCoefficient1)};
    if (VirtualCreditCoefficient2 != 1)
        result.insert(static_cast<int>(VirtualCreditCoefficient2));
    if (VirtualCreditCoefficient3 != 1)
        result.insert(static_cast<int>(VirtualCreditCoefficient3));
    return result;
}

// Not a pure test: when there is nothing to choose between, it also applies the first coefficient
// before answering false. For example, with 2, 5 and 10, indivisible values not allowed and a
// credit of 21, none divides evenly, so 2 is set and the chooser stays closed.
bool TVirtualCreditSelect::CanShow()
{
    const long c1 = VirtualCreditCoefficient1, c2 = VirtualCreditCoefficient2, c3 = VirtualCreditCoefficient3;
    if (DenominationMode == 0 || (pClient && pClient->GetBetCredit() != 0))
        return false;
    const int64_t bettable = Bettable();
    if (bettable == 0 || DenomiHotChange)
        return false;
    if (DenominationMode == 2 && noOfStakesAvailable <= 1)
        return false;
    if ((DenominationMode == 1 && c2 == 1 && c3 == 1) || (c1 == c2 && c2 == c3) ||
        (!Fits(c1, bettable) && !Fits(c2, bettable) && !Fits(c3, bettable))) {
        Apply(c1);
        return false;
    }
    return true;
}

void TVirtualCreditSelect::ShowMe()
{
    if (CanShow())
        TPanelBase::Show();
}

int TVirtualCreditSelect::OnShow()
{
    // Money values and stake limits may have changed since the captions were last written, so they
    // are rebuilt at each opening.
    SetCaptions();
    requestMoveToTop();
    return 0;
}

// Repeats the main conditions of CanShow for an opening that did not come through ShowMe, and
// hides the panel again if they fail. It judges the denominations by their buttons' enabled state,
// which logic sets, rather than calling Fits.
int TVirtualCreditSelect::AfterShow()
{
    const long c1 = VirtualCreditCoefficient1, c2 = VirtualCreditCoefficient2, c3 = VirtualCreditCoefficient3;
    if ((pClient && pClient->GetBetCredit() != 0) || Bettable() == 0 || DenomiHotChange) {
        Hide();
        return 0;
    }
    if (DenominationMode == 2) {
        if (noOfStakesAvailable <= 1)
            Hide();
        return 0;
    }
    const bool anyEnabled = pBtnDenomi[0]->isEnabled() || pBtnDenomi[1]->isEnabled() || pBtnDenomi[2]->isEnabled();
    if ((DenominationMode == 1 && c2 == 1 && c3 == 1) || (c1 == c2 && c2 == c3) || !anyEnabled) {
        Apply(c1);
        Hide();
    }
    return 0;
}

void TVirtualCreditSelect::logic()
{
    if (!isVisible())
        return;
    const int64_t bettable = Bettable();
    // Runs on each pass while visible, so the buttons follow the credit if it changes with the
    // chooser open. The children run afterwards and see the new state.
    for (int i = 0; i < 3; ++i)
        pBtnDenomi[i]->setEnabled(Fits(Coefficient(i), bettable));
    logicChildren();
}

void TVirtualCreditSelect::action(const gcn::ActionEvent& actionEvent)
{
    if (!isVisible())
        return;
    const std::string& id = actionEvent.getId();
    // Each denomination answers to two ids, its own button and a second one. The visibility test
    // keeps a denomination that is not offered from being picked through either.
    static const char* const kPick[3][2] = {
        {"btn1st12", "btnGambleRed"}, {"btn2nd12", "btnInfo"}, {"btn3rd12", "btnGambleBlack"}};
    for (int i = 0; i < 3; ++i)
        if ((id == kPick[i][0] || id == kPick[i][1]) && pBtnDenomi[i]->isVisible()) {
            Apply(Coefficient(i));
            Hide();
            return;
        }
    // Must keep the same order as the id list in the constructor, since the position in it is the
    // slot number.
    static const char* const kStakeIds[STAKE_SLOTS] = {"btn1", "btn4", "btn7", "btn10", "btn13", "btn16", "btn19",
                                                      "btn22"};
    for (int slot = 0; slot < STAKE_SLOTS; ++slot)
        if (id == kStakeIds[slot]) {
            // An empty slot has no stake to switch to: the press only closes.
            TBetStake* stake = pBets ? pBets->getStake(slot) : nullptr;
            if (stake != nullptr)
                pBets->setStake(stake->mStakeValueCredits);
            Hide();
            return;
        }
    if (id == "btnClear") {
        Hide();
        return;
    }
    TPanelBase::action(actionEvent);
}

int TVirtualCreditSelect::Hide()
{
    OnHide();
    return TPanelBase::Hide();
}

// Does nothing while a game round is active. If no coefficient fits, the first is applied anyway.
void TVirtualCreditSelect::SetValidDenomi(int position)
{
    TBalanceManager* balance = pClient ? pClient->BalanceManager() : nullptr;
    if (balance != nullptr && balance->ActiveGameround() != 0)
        return;
    const int64_t bettable = Bettable();
    const long c1 = VirtualCreditCoefficient1, c2 = VirtualCreditCoefficient2, c3 = VirtualCreditCoefficient3;
    if (!AllowIndivisibleDenomies && bettable % c1 != 0 && bettable % c2 != 0 && bettable % c3 != 0) {
        Apply(c1);
        return;
    }
    // Forward from the asked position to the first that fits; one exists.
    for (int step = 0; step < 3; ++step) {
        // Wraps past the third back to the first. With 1, 2 and 5, a credit of 15 and position 1,
        // 2 is skipped because 15 % 2 is 1, and 5 is applied.
        const int p = (position + step) % 3;
        if (Fits(Coefficient(p), bettable)) {
            Apply(Coefficient(p));
            return;
        }
    }
}

// Unlike SetValidDenomi it never falls back to another value: a coefficient that is not
// configured, or does not fit the credit, leaves the current one in place.
void TVirtualCreditSelect::SetValidDenomByCoeff(int coefficient)
{
    TBalanceManager* balance = pClient ? pClient->BalanceManager() : nullptr;
    if (balance != nullptr && balance->ActiveGameround() != 0)
        return;
    const int64_t bettable = Bettable();
    for (int p = 0; p < 3; ++p)
        if (coefficient == Coefficient(p) && Fits(Coefficient(p), bettable)) {
            Apply(Coefficient(p));
            return;
        }
}

// Steps round in a cycle: with 1, 2 and 5, and credit that fits them all, repeated calls give 2,
// 5, 1. An unused next position sends it back to the first. In stake mode it moves to the next
// stake and raises an event instead.
void TVirtualCreditSelect::HotChange()
{
    if (!DenomiHotChange)
        return;
    if (DenominationMode == 2) {
        if (pBets != nullptr && pBets->getStake() != nullptr)
            pBets->setStake(pBets->getNextStakeValueCredits(pBets->getStake()->mStakeValueCredits));
        if (pApp != nullptr)
            pApp->GenerateAction("OnStakeChangeShowMessage", nullptr, tavik_sdl2::ACTION_ANY);
        return;
    }
    const long current = pClient ? pClient->GetVirtualCreditCoefficient() : 1;
    if (current == VirtualCreditCoefficient1 && VirtualCreditCoefficient2 != 1)
        SetValidDenomi(1);
    else if (current == VirtualCreditCoefficient2 && VirtualCreditCoefficient3 != 1)
        SetValidDenomi(2);
    else
        SetValidDenomi(0);
}

// Unlike HotChange it does not go round: at the third coefficient, or at one that matches none, it
// returns false. True means a step was asked for; SetValidDenomi still decides which value is
// applied.
bool TVirtualCreditSelect::DenomiPlus()
{
    if (!DenomiHotChange || DenominationMode == 2)
        return false;
    const long current = pClient ? pClient->GetVirtualCreditCoefficient() : 1;
    if (current == VirtualCreditCoefficient1)
        SetValidDenomi(1);
    else if (current == VirtualCreditCoefficient2)
        SetValidDenomi(2);
    else
        return false;
    return true;
}

bool TVirtualCreditSelect::DenomiMinus()
{
    if (!DenomiHotChange || DenominationMode == 2)
        return false;
    const long current = pClient ? pClient->GetVirtualCreditCoefficient() : 1;
    if (current == VirtualCreditCoefficient3)
        SetValidDenomi(1);
    else if (current == VirtualCreditCoefficient2)
        SetValidDenomi(0);
    else
        return false;
    return true;
}

// Compares only with the end of the list, without looking at the credit or an active round.
// Without a client it answers true.
bool TVirtualCreditSelect::CanDoDenomiPlus() const
{
    return !pClient || pClient->GetVirtualCreditCoefficient() != VirtualCreditCoefficient3;
}

bool TVirtualCreditSelect::CanDoDenomiMinus() const
{
    return !pClient || pClient->GetVirtualCreditCoefficient() != VirtualCreditCoefficient1;
}

// Acts only on a station with no bettable credit; a player with credit keeps both the open chooser
// and the chosen denomination.
void TVirtualCreditSelect::OnBetsOpen()
{
    if (Bettable() != 0)
        return;
    Hide();
    // Back to the first denomination, told to the player only when it is a
    // change: at every round an empty station (after a cash-out) would show
    // the same "1 credit = ..." notice again.
    if (pClient != nullptr && pClient->GetClientLastBet() == 0 &&
        pClient->GetVirtualCreditCoefficient() != VirtualCreditCoefficient1)
        Apply(VirtualCreditCoefficient1);
}

// Credit left after a payout keeps the chooser open, as there is still something to bet with.
void TVirtualCreditSelect::OnPayOut()
{
    if (Bettable() == 0)
        Hide();
}
