// What the style panels with a jackpot display and a last-win picture share:
// building those widgets and keeping them, the device lines, the round's
// values, the chip marks and the view and pay buttons in step every frame.
#include "terminal/gui/styles/TStylePanel.h"

#include <cstdio>
#include <tuple>

#include "MyUtils.h"
#include "TAnyGameClient.h"
#include "TAppGuiModule.h"
#include "TApplication.h"
#include "TLocks.h"
#include "TRNGManager.h"
#include "calclient/calclient_drv.h"
#include "components/TVideoControl2.h"
#include "terminal/jackpot/TJackpotClient.h"
#include "terminal/round/TRouletteClient.h"
#include "terminal/drv/money/TMoneyAcceptor.h"
#include "terminal/gui/comp/TMessageBox.h"
#include "terminal/gui/comp/TPictureFolderName.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TWidgetSupport.h"
#include "terminal/gui/player/TBoardPanel.h"
#include "terminal/gui/comp/TStyleCyphers2.h"
#include "terminal/gui/comp/TStyleImageList.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleRadioButton.h"
#include "terminal/gui/comp/TStyleTimeBar.h"
#include "terminal/gui/player/TVideoPanel.h"
#include "terminal/gui/system/TSystemGUI.h"

using tavik_sdl2::pApp;

namespace {

// The pot is shown without the currency text above this many cents.
constexpr int64_t kPotWithoutCurrency = 99999999999LL;
// A pot shown for the first time rolls up this much.
constexpr int64_t kPotFirstRoll = 1000;
// The game phases between two rounds (starting game to bets open).
constexpr int kFirstSourcePhase = 20;
constexpr int kLastSourcePhase = 29;

} // namespace

void TStylePanel::BuildLastWinPictures(int x, int y, int w, int h)
{
    pilLastWinNumber = new TStyleImageList(this, x, y, w, h);
    // Slot n holds the picture of number n, and slot 37 that of the double zero, so the order of
    // this loop is what lets a winning number serve as a slot index.
    const int pockets = doubleZero ? 38 : 37;
    for (int n = 0; n < pockets; ++n) {
        // n reaches 37 only on a double zero table, so the first name is never used on a single
        // zero one.
        const std::string file = n == 37 ? "/00_WinNumbers/LastWin00.png"
                                         : (doubleZero ? "/00_WinNumbers/LastWin" : "/WinNumbers/LastWin") +
                                               std::to_string(n) + ".png";
        gcn::Image::Lent picture = gcn::Image::Lend(file, true, 1);
        if (picture == nullptr)
            std::printf("Error Loading %s\n", (MyUtils::ImageDir() + file).c_str());
        // A slot is added even when the picture failed to load. Skipping it would shift each later
        // number by one.
        pilLastWinNumber->AddSlot(picture);
    }
    pilLastWinNumber->ChangeImage(0);
}

void TStylePanel::BuildSourceLastWinPictures(const styleplaces::Place& at)
{
    RNGDataPtr current = TRNGManager::GetCurrent();
    // The kind names a folder: only a plain name from the database does.
    const std::string kind = SourcePictureKind(current ? current->Instance.Type : std::string("WHEEL"));
    const std::string folder = (doubleZero ? "/00_WinNumbers/" : "/WinNumbers/") + kind + "/LastWin";
    pilLastWinNumber = new TStyleImageList(this, at.x, at.y, at.w, at.h);
    for (int n = 0; n < (doubleZero ? 38 : 37); ++n) {
        const std::string file = folder + (n == 37 ? std::string("00") : std::to_string(n)) + ".png";
        gcn::Image::Lent picture = gcn::Image::Lend(file);
        if (picture == nullptr)
            std::printf("Error Loading %s\n", (MyUtils::ImageDir() + file).c_str());
        pilLastWinNumber->AddSlot(picture);
    }
    pilLastWinNumber->SetLogo(gcn::Image::Lend(folder + "None.png"));
    // Starts on the None picture and not on slot 0, which would look like a win on zero.
    pilLastWinNumber->ChangeImage(TStyleImageList::IMAGE_LOGO);
}

// The source may be changed only between rounds (phases 20 to 29, both included), with the client
// unlocked, no bet on the table and at least two sources to choose from.
bool TStylePanel::SourceKeyShown(int phase) const
{
    if (ClientLocked() || BetOnTable() != 0 || phase < kFirstSourcePhase || phase > kLastSourcePhase ||
        pRNGManager == nullptr || pRNGManager->GetNumRNGs() < 2)
        return false;
    TVideoControl2* video = pVideoPanel != nullptr ? pVideoPanel->GetVideoControl() : nullptr;
    // Without a visible video there is no picture for the key to get in the way of, so the tests
    // above decide alone.
    if (video == nullptr || !pVideoPanel->isVisible())
        return true;
    const SDL_Rect now = video->getDestRect();
    const SDL_Rect start = video->GetStartSize();
    // All four values must match: a video that has been moved or resized from its start place
    // hides the key.
    return now.x == start.x && now.y == start.y && now.w == start.w && now.h == start.h;
}

// Makes two overlays of the same place, one for the live display and one for the dimmed one. Both
// start hidden, and the per-frame steps choose between them.
void TStylePanel::BuildJackpotOverlays(int x, int y, int w, int h)
{
    pJackpotOverlay = new TPanelBase(this, x, y, w, h);
    pJackpotOverlay->setVisible(false);
    pJackpotOverlay->SetBackgroundImage(gcn::Image::Lend("JackpotBack.png"));
    pJackpotOverlayHidden = new TPanelBase(this, x, y, w, h);
    pJackpotOverlayHidden->setVisible(false);
    pJackpotOverlayHidden->SetBackgroundImage(gcn::Image::Lend("JackpotBackDisabled.png"));
}

void TStylePanel::BuildJackpotShow(int x, int y, int w, int h)
{
    BuildJackpotOverlays(x, y, w, h);
    pAppFont100 = Font("AppFont.ttf", 100);
    // A copy of the shared look, so centring it for this panel's width does not alter the
    // constant.
    styleplaces::JackpotWin look = styleplaces::kMiddleJackpotWin;
    // Centres by halving the space left over: on a panel 1920 wide, a caption 600 wide starts at
    // 660. This relies on the panel having its final width already.
    look.caption.x = (getWidth() - look.caption.w) / 2;
    look.amount.x = (getWidth() - look.amount.w) / 2;
    BuildJackpotWin({0, 152, getWidth(), 720}, look, pAppFont100);
}

// Cuts both faces of the bar from the panel's own pictures at the bar's place: the empty face from
// the hover picture, the full one from the normal picture. cutH is the height of the cut and may
// differ from the bar's height. The bar is not added to any container here, so the caller has to
// do that.
TStyleTimeBar* TStylePanel::NewTimeBar(const styleplaces::Place& at, int cutH, int blend, bool runsToLeft)
{
    auto* bar = new TStyleTimeBar();
    bar->setSize(at.w, at.h);
    bar->SetPosition(0, false);
    bar->SetEmptyImage(Owned(SubImage(pimgHover, at.x, at.y, at.w, cutH, blend)));
    bar->SetFullImage(Owned(SubImage(pimgNormal, at.x, at.y, at.w, cutH, blend)));
    if (runsToLeft)
        bar->SetRunToLeft();
    else
        bar->SetRunToRight();
    return bar;
}

TStyleTimeBar* TStylePanel::BuildTimeBar(int x, int y, int w, int h, bool runsToLeft)
{
    TStyleTimeBar* bar = NewTimeBar({x, y, w, h}, h, 1, runsToLeft);
    // The place is given in the same coordinates as the panel's own, while a child is placed
    // relative to its parent. With the panel at x 100, a bar meant for 150 is added at 50.
    add(bar, x - getX(), y - getY());
    return bar;
}

TStyleTimeBar* TStylePanel::BuildBoardTimeBar(const styleplaces::Place& at, int cutH, int blend)
{
    TStyleTimeBar* bar = NewTimeBar(at, cutH, blend, true);
    // Relative to the board panel here and not to this panel, so the board panel must exist before
    // this is called.
    pBoardPanel->add(bar, at.x - pBoardPanel->getX(), at.y - pBoardPanel->getY());
    return bar;
}

// Reads the pot settings and then puts a figure on each overlay. The overlays must be built first:
// one that is null is skipped and its pot stays unbuilt.
void TStylePanel::BuildPotDisplays(int dx, int dy, int w, int h)
{
    mJDenomStevec = static_cast<int>(Setting("JACKPOT_POT_DENOMI_STEVEC", "1", "Denomi Stevec",
                                             "Stevec ulomka s katerim množimo vrednost na display-u."));
    mJDenomImenovalec = static_cast<int>(Setting("JACKPOT_POT_DENOMI_IMENOVALEC", "1", "Denomi Imenovalec",
                                                 "Imenovalec ulomka s katerim množimo vrednost na display-u."));
    // Must be read before the pots are made below, as PotFigure takes the decimal places from it.
    PotValueDecimalPlaces = static_cast<int>(
        Setting("JACKPOT_POT_VALUE_DECIMAL_PLACES", "2", "Pot value decimal plces",
                "Koliko decimalnih mest prikazujemo na display-u za POT Value. Podprte vrednosti so 0 in 2"));
    ReadQuestionMarkSetting();
    // The pictures are named after the mark, the display after its role.
    const std::pair<TPanelBase*, const char*> overlays[2] = {{pJackpotOverlay, "PotCyphersGold"},
                                                             {pJackpotOverlayHidden, "PotCyphersSilver"}};
    for (int i = 0; i < 2; ++i)
        if (TPanelBase* overlay = overlays[i].first; overlay != nullptr)
            plPotValue[i] = OverlayPot(overlay, overlay, {dx, dy, w, h}, ".gif", overlays[i].second);
}

void TStylePanel::BuildSecondLevelDisplay(const styleplaces::Place& at, const styleplaces::Place& pot,
                                          const styleplaces::Place& caption, gcn::Font* font)
{
    // Holds the addresses of the members, so the loop can store each new overlay in its own field.
    const std::pair<TPanelBase**, const char*> looks[2] = {{&pJackpotLevel2Overlay, "JackpotBackLevel2.png"},
                                                           {&pJackpotLevel2OverlayHidden, "JackpotBackLevel2Disabled.png"}};
    const char* const names[2] = {"PotLevel2", "PotLevel2Dimmed"};
    for (int i = 0; i < 2; ++i) {
        auto* overlay = new TPanelBase(this, at.x, at.y, at.w, at.h);
        overlay->setVisible(false);
        overlay->SetBackgroundImage(gcn::Image::Lend(looks[i].second));
        *looks[i].first = overlay;
        // The second level takes slots 2 and 3, live then dimmed, after the two of the first
        // level.
        plPotValue[2 + i] = OverlayPot(overlay, overlay, pot, ".gif", names[i]);
        DisplayLabel(overlay, MyUtils::ToUppercase(Text(944, "Jackpot")) + " 2", caption,
                     i == 0 ? gcn::Color(200, 200, 215) : gcn::Color(120, 120, 120), gcn::Graphics::RIGHT, font);
    }
}

// Common to all pot figures here: digits and marks are file names below the image folder, and
// markType is the ending of the mark files.
TStyleCyphers2* TStylePanel::PotFigure(gcn::Container* on, const styleplaces::Place& at, const std::string& digits,
                                       const std::string& marks, const char* markType, const std::string& name)
{
    const std::string dir = MyUtils::ImageDir();
    // The pictures are named after the mark, the arguments after its role.
    const bool commaSeparated = MyUtils::decimal_separator == ',';
    // The second name is the decimal mark and the first the other one. For marks of
    // "/JackpotCypher" and ".gif", a decimal comma gives JackpotCypherDot.gif and
    // JackpotCypherComma.gif in that order, and a decimal point gives them the other way round.
    const std::string dot = dir + marks + (commaSeparated ? "Dot" : "Comma") + markType;
    const std::string comma = dir + marks + (commaSeparated ? "Comma" : "Dot") + markType;
    auto* pot = new TStyleCyphers2(on, widgets::GuiRenderer(), at.x, at.y, at.w, at.h, 9, dir + digits, dot, comma, name);
    pot->SetDecimalPlaces(PotValueDecimalPlaces);
    return pot;
}

std::string TStylePanel::LuckyNumberText(const TJackpotClient& jackpot, bool questionMark)
{
    // Mode 0 shows no number at all, so this is tested before the number is even read.
    if (jackpot.getJackpotMode(0) == 0)
        return "";
    const long lucky = jackpot.getLuckyNumber();
    // Number 37 is the double zero, as in the last-win pictures. A 17 comes out as "17".
    if (lucky == 37)
        return "00";
    // These two values mean there is no number to show, and the caller decides whether a question
    // mark takes its place.
    if (lucky == -1 || lucky == -3)
        return questionMark ? "?" : "";
    return MyUtils::int2str(static_cast<int64_t>(lucky));
}

// Refreshes the lucky number and the pots first, then decides which overlays are seen. Styles
// without a second level or without a pair of main overlays skip those parts, though their label
// and pots are still kept up to date.
void TStylePanel::FrameJackpot(TJackpotClient& jackpot)
{
    if (plLuckyNumber != nullptr)
        plLuckyNumber->setCaption(LuckyNumberText(jackpot, ShowQuestionMarkWhenLuckyHidden), 0);
    FramePotPair(jackpot, 0, plPotValue[0], plPotValue[1]);
    if (pJackpotLevel2Overlay != nullptr && pJackpotLevel2OverlayHidden != nullptr) {
        FramePotPair(jackpot, 1, plPotValue[2], plPotValue[3]);
        pJackpotLevel2Overlay->setVisible(jackpot.isJackpotSilver() && jackpot.isJackpotEnabled());
        // Reads the live overlay's state just set above, so the two can never be seen together and
        // the order of these calls matters.
        pJackpotLevel2OverlayHidden->setVisible(!pJackpotLevel2Overlay->isVisible() &&
                                                (jackpot.isJackpotEnabled() || jackpot.isJackpotAvailable() != 0));
    }
    if (pJackpotOverlay == nullptr || pJackpotOverlayHidden == nullptr)
        return;
    if (jackpot.isJackpotGame()) {
        // A jackpot game hides the dimmed overlay in any case, so a game with the jackpot not
        // enabled shows neither of the two.
        pJackpotOverlay->setVisible(jackpot.isJackpotEnabled());
        pJackpotOverlayHidden->setVisible(false);
    } else {
        pJackpotOverlay->setVisible(false);
        if (jackpot.isJackpotEnabled()) {
            pJackpotOverlayHidden->setVisible(true);
            // The second bet line follows the enabled state only outside a jackpot game. During
            // one, its visibility is left as it was.
            if (plLuckyBetValue2 != nullptr)
                plLuckyBetValue2->setVisible(true);
        } else {
            pJackpotOverlayHidden->setVisible(jackpot.isJackpotAvailable() != 0);
            if (plLuckyBetValue2 != nullptr)
                plLuckyBetValue2->setVisible(false);
        }
    }
}

// Feeds both figures the same value and format, so switching between the live and the dimmed
// overlay does not make the pot jump. Nothing is changed unless both figures and the client exist.
void TStylePanel::FramePotPair(const TJackpotClient& jackpot, int level, TStyleCyphers2* live, TStyleCyphers2* dimmed)
{
    const int64_t pot = jackpot.getPotValueCents(level);
    if (live != nullptr && dimmed != nullptr && pClient != nullptr) {
        const int64_t value = PotShownCents(jackpot, level);
        // A zero in either part of the fraction makes it 1 to 1, which also keeps the division
        // below from dividing by zero.
        const bool fraction = mJDenomStevec != 0 && mJDenomImenovalec != 0;
        const int64_t numerator = fraction ? mJDenomStevec : 1;
        const int64_t denominator = fraction ? mJDenomImenovalec : 1;
        for (TStyleCyphers2* display : {live, dimmed}) {
            if (ShowPlayerBalanceInCredit) {
                display->SetSuffix(" " + InLineText(1011, "Credit"), "");
                display->SetDecimalPlaces(0);
                const double perHundred = static_cast<double>(pClient->CreditToVirtualCredit(pClient->MoneyToCredit(100.0)));
                // The value is in cents, and 100.0 in money is 10000 cents, so this gives virtual
                // credits per cent, times the inverse of the pot fraction. If 100.0 buys 1000
                // virtual credits and the fraction is 1 to 1, the factor is 0.1 and 12300 cents
                // show as 1230.
                display->SetMultiplier(perHundred / 10000.0 * static_cast<double>(denominator) /
                                       static_cast<double>(numerator));
            } else {
                // The limit is tested on the raw pot and not on the value shown. 99999999999 cents
                // are 999,999,999.99, so the currency is dropped from one thousand million
                // upwards.
                display->SetSuffix(pot > kPotWithoutCurrency ? std::string() : " " + Currency, "");
                display->SetDecimalPlaces(PotValueDecimalPlaces);
                // Resets the factor, as the figure may still hold the one for credits from an
                // earlier frame.
                display->SetMultiplier(1.0);
            }
        }
        // A negative target marks a figure that has had no value yet. A first value of 5000 is set
        // to 4000 at once and then rolls to 5000 below, while one of 1000 or less has no such
        // start. The live figure is asked for both, as they get their values together.
        if (live->GetTargetNumber() < 0 && value > kPotFirstRoll)
            for (TStyleCyphers2* display : {live, dimmed})
                display->SetValue(value - kPotFirstRoll, true);
        for (TStyleCyphers2* display : {live, dimmed})
            display->SetValueAnimate(value);
    }
}

// Finds the virtual credits needed for a level's least bet and checks them by converting back to
// cents. For a minimum of 250 cents and a virtual credit worth 100, 3 credits pass with 300.
// credits is written even when the result is false, and LevelBetText makes use of that.
bool TStylePanel::JackpotBetCredits(const TJackpotClient& jackpot, int64_t& credits, int level) const
{
    const int64_t minimum = jackpot.getJackpotMinBetCents(level);
    credits = LuckyMinBetCredits(minimum);
    return pClient != nullptr && pClient->CreditToMoneyCents(pClient->VirtualCreditToCredit(credits)) >= minimum;
}

void TStylePanel::FrameJackpotBet()
{
    auto* jackpot = dynamic_cast<TJackpotClient*>(TPanelBase::pJackpotClient);
    // The cast gives null both when there is no jackpot client and when it is of another kind, and
    // either way the display stays as it is.
    if (jackpot == nullptr || pClient == nullptr)
        return;
    FrameJackpot(*jackpot);
    FrameJackpotBetLines(*jackpot);
}

void TStylePanel::FrameLinkWarning(bool link)
{
    // Shown again every frame: it goes at most 500 ms after the link is back.
    if (link)
        return;
    const char* const top = "CRITICAL ERROR:";
    const char* const centre = "Communication error with central computer.";
    const char* const bottom = "Please wait...";
    // The row chooses between the message on the whole screen and the panel's own box. The words
    // and the 500 ms are the same.
    if (mHooks.linkWarningOnScreen) {
        if (pGUI != nullptr)
            pGUI->ShowMessage(top, centre, bottom, 500, 0, 0, 0, 0);
    } else if (pMessageBox != nullptr) {
        pMessageBox->ShowMessage(top, centre, bottom, 500, 0, 0, 0, 0);
    }
}

void TStylePanel::FrameLastWinLine()
{
    if (plLastWin == nullptr || pClient == nullptr)
        return;
    const int64_t win = pClient->GetClientLastWin();
    // Without a win the line is emptied, so the last win of an earlier round does not linger.
    if (win < 1) {
        plLastWin->setCaption("", 0);
        return;
    }
    const std::string head = MyUtils::ToUppercase(Text(1010, "LAST WIN")) + ": ";
    const std::string currency = MyUtils::trim(Currency);
    const std::string money = MyUtils::currency2string(pClient->CreditToMoney(win));
    if (ShowPlayerBalanceInCredit)
        plLastWin->setCaption(head + MyUtils::int2str(pClient->CreditToVirtualCredit(win)) + " " +
                                  InLineText(1011, "Credit"),
                              0);
    else if (mShowCurrencySign == 0)
        plLastWin->setCaption(head + currency + " " + money, 0);
    else if (mShowCurrencySign == 1)
        plLastWin->setCaption(head + money + " " + currency, 0);
}

void TStylePanel::FrameBettingTime()
{
    const bool open = pRoulette != nullptr && pRoulette->AreBetsAllowed();
    const bool follows = mHooks.timeBarFollowsMaster;
    // A bar that follows the master shows its time even while bets are closed. Other styles drop
    // to 0 as soon as they close.
    const int position = follows || open ? calclientdrv::TimeLeftPercent(CurrentRPC()) : 0;
    for (TStyleTimeBar* bar : {pTimeLeft, pTimeRight})
        if (bar != nullptr)
            bar->SetPosition(position, open && !follows);
}

void TStylePanel::FrameLinkLine(bool link)
{
    if (plCommunicationStatus == nullptr)
        return;
    // The row's fixed words are used only if both are given. With just one of them, the translated
    // pair serves for both states.
    if (mHooks.linkUp != nullptr && mHooks.linkDown != nullptr)
        plCommunicationStatus->setCaption(link ? mHooks.linkUp : mHooks.linkDown, 0);
    else
        plCommunicationStatus->setCaption(link ? Text(766, "Master visible") : Text(767, "No master!"), 0);
}

void TStylePanel::FrameRoundStatus(bool messageCovered)
{
    FrameGameMessage(messageCovered);
    FrameBettingTime();
    FrameLinkStatus();
}

void TStylePanel::FrameDenomiButton()
{
    if (pBtnDenomi == nullptr)
        return;
    // The key's caption is the money value of one virtual credit, set every frame so that it
    // follows a changed denomination.
    pBtnDenomi->setCaption(VirtualCreditMoney(1), 0);
    // The denomination cannot be changed while a bet is on the table, as this would change what
    // the staked credits are worth.
    pBtnDenomi->setEnabled(DenomiHotChange != 0 && BetOnTable() <= 0);
}

void TStylePanel::FrameDevices()
{
    if (pMoneyAcceptor == nullptr)
        return;
    const std::tuple<TStyleLabel*, std::string, bool> lines[] = {
        {plBillInfo, DeviceLine(Device::BILL), pMoneyAcceptor->IsBillAcceptorConnected()},
        {plTicketInfo, DeviceLine(Device::TICKET), pMoneyAcceptor->IsTicketPrinterConnected()},
        {plCoinInfo, DeviceLine(Device::COIN), pMoneyAcceptor->IsCoinConnected()}};
    for (const auto& [label, text, connected] : lines) {
        if (label == nullptr)
            continue;
        label->setCaption(text, 0);
        // A device that is not connected hides its line, but the text is still set, so it is
        // current in the frame the device comes back.
        label->setVisible(connected);
    }
}

void TStylePanel::FrameRoundValues()
{
    if (pClient == nullptr)
        return;
    // Zeros are skipped on purpose of display: once the client's bet and win drop to 0, the last
    // amounts stay on the panel until a new one replaces them.
    if (pClient->GetBetCredit() != 0)
        BetValueToDisplayCredits = pClient->GetBetCredit();
    if (pClient->GetWinCredit() != 0)
        WinValueToDisplayCredits = pClient->GetWinCredit();
}

void TStylePanel::FrameChipMarks()
{
    const uint64_t* chips = StakeChipValues();
    if (chips == nullptr || pRoulette == nullptr)
        return;
    // Selects the key whose value equals the betting chip. Nothing is deselected here, and a chip
    // value that is on no key leaves the selection as it was.
    for (int i = 0; i < CHIP_COUNT; ++i)
        if (pBtnChip[i] != nullptr && chips[i] == static_cast<uint64_t>(pRoulette->GetBettingChipValue()))
            pBtnChip[i]->setSelected(true);
}

void TStylePanel::FrameViewButtons()
{
    if (pRoulette == nullptr)
        return;
    // A bit mask: 1 means the bets can be shown on the board, 2 on the track. A value of 3 allows
    // both keys, and 1 leaves only the board key.
    const int fits = pRoulette->CheckBetsBoardCompatibility();
    // Once bets are closed, the view can be changed only by a player whose last bet is 0.
    const bool free = pRoulette->AreBetsAllowed() || pRoulette->GetClientLastBet() == 0;
    if (pBtnBoard != nullptr)
        pBtnBoard->setEnabled((fits & 1) != 0 && free);
    if (pBtnTrack != nullptr)
        pBtnTrack->setEnabled((fits & 2) != 0 && free);
}

bool TStylePanel::PayButtonEnabled()
{
    // With DenomiHotChange at 2 the test is made here: some balance and no bet on the table. For
    // other values CanPayOut decides.
    return DenomiHotChange == 2 ? BalanceTotal() != 0 && BetOnTable() == 0 : CanPayOut();
}
