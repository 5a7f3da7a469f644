#include "terminal/gui/styles/FYO/TBottomPanelFYO.h"

#include <cstdio>

#include "MyUtils.h"
#include "TAnyGameClient.h"
#include "TAppGuiModule.h"
#include "TApplication.h"
#include "TBalanceManager.h"
#include "TLangMessages.h"
#include "terminal/jackpot/TJackpotClient.h"
#include "terminal/round/TRouletteClient.h"
#include "terminal/drv/money/TMoneyAcceptor.h"
#include "terminal/gui/comp/SDLTrueTypeFont.h"
#include "terminal/gui/styles/FYO/TBoardGraphicsFYO.h"
#include "terminal/gui/styles/TZelkFyoPlaces.h"
#include "terminal/gui/comp/TMessageBox.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleImageList.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleNumberBar.h"
#include "terminal/gui/comp/TStyleTimeBar.h"
#include "terminal/gui/player/TBoardPanel.h"
#include "terminal/gui/player/TPayoutPanel.h"
#include "terminal/gui/player/TVideoPanel.h"
#include "terminal/gui/player/TVirtualCreditSelect.h"

using tavik_sdl2::pApp;

namespace {

const gcn::Color kWhite(zelkfyo::kWhite);
const gcn::Color kDimmed(0xAF, 0xAF, 0xAF);

TStyleHooks FyoHooks()
{
    TStyleHooks h;
    h.name = "TBottomPanelFYO";
    h.reloadShortHistory = true;
    h.historyPlaceholder = true;
    // A door or the player's pause leaves the credit, win, bet and chip
    // readable; only the general lock takes them off.
    h.valuesHideOnGeneralLockOnly = true;
    h.linkUp = zelkfyo::kFyoLinkUp;
    h.linkDown = zelkfyo::kFyoLinkDown;
    h.fontSizes = {"20", "25", "27", "15"};
    h.lateralMaxWidth = "2";
    // The credits' word follows their number without a blank.
    h.jackpotBet = {"", 1990, "Jackpot Bet", false, ": ", false, false};
    // The keys of the deck: no start, wide-bet or lock button to ask.
    h.wideBetKeys = true;
    h.startButton = TStyleHooks::START_ANY;
    h.startOnAnyBalance = true;
    h.lockNeedsCredit = true;
    h.payNeedsFreeCredit = true;
    h.languageRecaptions = true;
    h.keysNeedStraightUp = true;
    h.trackWaitsForChips = false;
    return h;
}

// The pot is shown without the currency text from this many cents on.
constexpr int64_t kPotWithoutCurrency = 99999999999LL;

} // namespace

const TStyleHooks TBottomPanelFYO::kHooks = FyoHooks();

TBottomPanelFYO::TBottomPanelFYO(gcn::Container* parent, int x, int y, int w, int h)
    : TStylePanel(parent, x, y, w, h, kHooks)
{
    if (parent == nullptr)
        return;
    ReadLateralSetting();
    BuildSubPanels(parent, chooser::kFyo);
    ReadChipFontSetting();

    if (!BuildBoard([]() -> TBoardGraphics* { return new TBoardGraphicsFYO(); }))
        return;

    SettingFonts();
    RowFonts(zelkfyo::kFyoFonts);

    BuildKey(zelkfyo::kFyoDenomiKey);
    BuildJackpot();
    BuildNumbers();

    const zelkfyo::Place& time = zelkfyo::kFyoDenomi;
    pTimeLeft = BuildTimeBar(time.x, time.y, time.w, time.h, true);
    // Drawn over the denomination button, whose touches go through it.
    pTimeLeft->setMouseInput(gcn::Widget::NONE);

    BuildValues(parent);
    BuildLines(parent, zelkfyo::kFyoStatusLines);
    Recaption();
    BuildLockLayer(parent, zelkfyo::kFyoLockSign, zelkfyo::kFyoMessageBox);
    mComplete = true;
    gcn::ActionEvent second(nullptr, "btnChip2");
    action(second);
}

void TBottomPanelFYO::BuildJackpot()
{
    BuildJackpotShow(751, 528, 271, 60);
    gcn::SDLTrueTypeFont* const app12 = RowFont(zelkfyo::FYO_APP12);
    gcn::SDLTrueTypeFont* const app15 = RowFont(zelkfyo::FYO_APP15);
    gcn::SDLTrueTypeFont* const app20 = RowFont(zelkfyo::FYO_APP20);
    gcn::SDLTrueTypeFont* const app22 = RowFont(zelkfyo::FYO_APP22);

    const unsigned right = gcn::Graphics::RIGHT;
    plLuckyNumber = DisplayLabel(pJackpotOverlay, "", {100, 8, 37, 37}, kWhite, gcn::Graphics::CENTER, app22);
    // The pot ends as far inside the display's right edge as its caption
    // starts inside the left one.
    plPotValueLabel = DisplayLabel(pJackpotOverlay, "999999", {150, 8, 110, 37}, kWhite, right, app22);
    plPotValue2Label = DisplayLabel(pJackpotOverlayHidden, "999999", {150, 8, 110, 37}, kDimmed, right, app22);
    // It ends where the pot does, inside the display's frame.
    plLuckyBetValue =
        DisplayLabel(pJackpotOverlay, "Jackpot Bet: 100 credits", {8, 40, 252, 18}, kDimmed, right, app12);
    mPotFonts = {app22, app20, Font("AppFont.ttf", 18), Font("AppFont.ttf", 16), app15, app12};
    // The display says what it is, live or dimmed between jackpot games.
    for (auto [on, colour] : {std::pair{pJackpotOverlay, kWhite}, std::pair{pJackpotOverlayHidden, kDimmed}})
        mJackpotCaptions.push_back(
            DisplayLabel(on, Text(944, "Jackpot"), {8, 8, 88, 37}, colour, gcn::Graphics::LEFT, app15));
    ReadQuestionMarkSetting();
}

void TBottomPanelFYO::BuildNumbers()
{
    const styleplaces::Place& lastWin = zelkfyo::kFyoLastWinNumber;
    BuildLastWinPictures(lastWin.x, lastWin.y, lastWin.w, lastWin.h);

    BuildNumberBar(zelkfyo::kFyoWinNumbers);
    // The newest ball in its gold-framed set; where the skin has none, in the
    // bar's own (without a picture of its own the newest number would not
    // show until the next round pushed it along).
    TStyleNumberBar& bar = *pWinNumbers;
    for (auto [newest, normal] : {std::pair{&bar.BlkImageL, bar.BlkImage}, std::pair{&bar.RedImageL, bar.RedImage},
                                  std::pair{&bar.GrnImageL, bar.GrnImage}})
        if (*newest == nullptr)
            *newest = normal;
    RefreshWinNumberHistory(true, true);
}

void TBottomPanelFYO::BuildValues(gcn::Container* parent)
{
    BuildLine(parent, zelkfyo::kFyoGameMessage);
    TStyleLabel** const values[] = {&plCurrentCreditValue, &plCurrentWinValue, &plCurrentBetValue,
                                    &plCurrentChipValue};
    static_assert(std::size(values) == std::size(zelkfyo::kFyoValues), "a value without its place");
    for (size_t k = 0; k < std::size(values); ++k) {
        const zelkfyo::Value& v = zelkfyo::kFyoValues[k];
        styleplaces::Line line = zelkfyo::kFyoValueLine;
        line.at = {v.x, v.y, v.w, v.h};
        *values[k] = BuildLine(parent, line);
        mLockHidden.push_back(*values[k]);
    }
    plChipValue = plCurrentChipValue;
    SelectChip(1);
}

void TBottomPanelFYO::Recaption()
{
    for (TStyleLabel* caption : mJackpotCaptions)
        WriteCaption(caption, zelkfyo::kFyoJackpotCaption);
    gcn::Widget* const widgets[] = {plMalfunction, pPlayboardNum};
    static_assert(std::size(widgets) == zelkfyo::FYO_SLOT_COUNT);
    WriteCaptions(zelkfyo::kFyoCaptions, widgets);
}

void TBottomPanelFYO::action(const gcn::ActionEvent& actionEvent)
{
    if (!TakesAction(actionEvent))
        return;
    const std::string& id = actionEvent.getId();
    const uint64_t* chips = StakeChipValues();
    if (id == "btnChip") {
        // The next chip with a value; at most three empty ones are passed.
        int next = (CurrentChipIndex + 1) % CHIP_COUNT;
        for (int skipped = 0; skipped < 3 && chips != nullptr && chips[next] == 0; ++skipped)
            next = (next + 1) % CHIP_COUNT;
        SelectChip(next);
    } else if (id.size() == 8 && id.compare(0, 7, "btnChip") == 0 && id[7] >= '1' && id[7] <= '6') {
        SelectChip(id[7] - '1');
    } else if (WideBetAction(id) || SharedBetAction(id) || LockAction(id) || LanguageAction(id) ||
               RepeatAction(id) || ClearAction(id) || MaxAction(id) || NeighbourAction(id) || TrackAction(id) ||
               StartAction(id) || DenomiAction(id) || PayAction(id)) {
    } else {
        BalanceUnitAction(actionEvent);
    }
}

void TBottomPanelFYO::FrameJackpot()
{
    auto* jackpot = dynamic_cast<TJackpotClient*>(TPanelBase::pJackpotClient);
    if (jackpot == nullptr || pClient == nullptr)
        return;
    plLuckyNumber->setCaption(LuckyNumberText(*jackpot, ShowQuestionMarkWhenLuckyHidden), 0);
    const int64_t pot = jackpot->getPotValueCents(0);
    std::string potText;
    if (ShowPlayerBalanceInCredit) {
        // The player's credits: the station's credits divided by the denomination.
        potText = MyUtils::int2str(pClient->CreditToVirtualCredit(
                      static_cast<int64_t>(pClient->MoneyToCredit(static_cast<double>(pot) / 100.0)))) +
                  " " + InLineText(1011, "Credit");
    } else {
        const std::string prefix = pot > kPotWithoutCurrency ? std::string() : Currency + " ";
        potText = prefix + (PotValueDecimalPlaces == 0 ? MyUtils::int2str(pot / 100)
                                                       : MyUtils::currency2string(static_cast<double>(pot) / 100.0));
    }
    plPotValueLabel->setCaption(potText, 0);
    // Between jackpot games the dimmed display shows the pot all the same.
    plPotValue2Label->setCaption(potText, 0);
    FitCaption(plPotValueLabel, mPotFonts);
    FitCaption(plPotValue2Label, mPotFonts);
    if (jackpot->isJackpotGame()) {
        // The live display takes the dimmed one's place.
        pJackpotOverlayHidden->setVisible(false);
        pJackpotOverlay->setVisible(jackpot->isJackpotEnabled());
    } else {
        plLuckyNumber->setCaption("", 0);
        pJackpotOverlay->setVisible(false);
        pJackpotOverlayHidden->setVisible(jackpot->isJackpotEnabled());
    }
    FrameJackpotBetLines(*jackpot);
    // The phase's words stop short of the display where it shows ("NEW
    // GAME. GET READY TO PLACE YOUR BETS." ran under it).
    const bool display = pJackpotOverlay->isVisible() || pJackpotOverlayHidden->isVisible();
    const styleplaces::Place& line = display ? zelkfyo::kFyoGameMessageBesideJackpot : zelkfyo::kFyoGameMessage.at;
    if (pMainText != nullptr && pMainText->getWidth() != line.w)
        pMainText->setWidth(line.w);
}

void TBottomPanelFYO::drawLogic(gcn::Graphics* graphics)
{
    if (!FrameStart(graphics))
        return;
    FrameRoundStatus();
    if (pMoneyAcceptor != nullptr)
        plBillInfo->setCaption(DeviceLine(Device::BILL), 0);
    FrameBalanceLines();
    // The values stay hidden while the client is locked.
    if (!ClientLocked())
        for (gcn::Widget* value : mLockHidden)
            value->setVisible(true);
    FrameDenomiButton();
    FrameJackpot();
    if (const uint64_t* chips = StakeChipValues())
        plCurrentChipValue->setCaption(MyUtils::int2str(static_cast<int64_t>(chips[CurrentChipIndex])), 0);
    TStylePanel::drawLogic(graphics);
}
