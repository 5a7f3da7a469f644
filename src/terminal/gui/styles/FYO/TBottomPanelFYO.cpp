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

const gcn::Color kWhite(255, 255, 255);
const gcn::Color kBlack(0, 0, 0);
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
    h.linkUp = "Link ok.";
    h.linkDown = "Network error!";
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
    LateralMaxWidth = Setting("LATERAL_BET_MAX_WIDTH", "2", "LateralBetMaxWidth",
                              "What is the maximum width allowed when pressing the Lateral key. Max = 10!");
    BuildSubPanels(parent, chooser::kFyo);
    Setting("FONT_SZ_CHIP", "15", "ChipSelect FontSize", "Velikost pisave [5..100]");

    if (!BuildBoard([]() -> TBoardGraphics* { return new TBoardGraphicsFYO(); }))
        return;

    SettingFonts("20", "25", "27");
    Fonts({{&pAppFont12, "AppFont.ttf", 12}, {&pAppFont15, "AppFont.ttf", 15}, {&pAppFont20, "AppFont.ttf", 20},
           {&pAppFont22, "AppFont.ttf", 22}, {&pAppFont27, "AppFont.ttf", 27}});

    pBtnDenomi = AddButton("btnDenomi", "0.05", 388, 709, 244, 13, "", pAppFont20, 0, 0, kBlack, 1);
    BuildJackpot();
    BuildNumbers();

    pTimeLeft = BuildTimeBar(388, 709, 244, 13, true);
    // Drawn over the denomination button, whose touches go through it.
    pTimeLeft->setMouseInput(gcn::Widget::NONE);

    BuildValues();
    BuildStatus(parent);
    setOpaque(false);
    lockPending = false;
    // The panel's own box (no credit, the lock's question) between the
    // station's box (to 538) and the denomination key (709), which stays
    // free to touch while it is up.
    BuildLockAndMessage(parent, 210, 298, 600, 153, 604, pMessageBoxFont);
    mComplete = true;
    gcn::ActionEvent second(nullptr, "btnChip2");
    action(second);
}

void TBottomPanelFYO::BuildJackpot()
{
    BuildJackpotShow(751, 528, 271, 60);

    struct Label {
        TStyleLabel** member;
        TPanelBase* on;
        int x, y, w, h;
        const char* text;
        gcn::Font* font;
        unsigned int alignment;
        gcn::Color colour;
    };
    // The pot ends as far inside the display's right edge as its caption
    // starts inside the left one.
    const Label labels[] = {
        {&plLuckyNumber, pJackpotOverlay, 100, 8, 37, 37, "", pAppFont22, gcn::Graphics::CENTER, kWhite},
        {&plPotValueLabel, pJackpotOverlay, 150, 8, 110, 37, "999999", pAppFont22, gcn::Graphics::RIGHT, kWhite},
        {&plPotValue2Label, pJackpotOverlayHidden, 150, 8, 110, 37, "999999", pAppFont22, gcn::Graphics::RIGHT, kDimmed},
        {&plLuckyBetValue, pJackpotOverlay, 71, 42, 200, 16, "Jackpot Bet: 100 credits", pAppFont12,
         gcn::Graphics::RIGHT, gcn::Color(0xAF, 0xAF, 0xAF)},
    };
    for (const Label& l : labels) {
        *l.member = l.on->AddLabel(l.text, l.x, l.y, l.w, l.h, l.colour);
        (*l.member)->setFont(l.font);
        (*l.member)->setAlignment(l.alignment);
    }
    mPotFonts = {pAppFont22, pAppFont20, Font("AppFont.ttf", 18), Font("AppFont.ttf", 16), pAppFont15, pAppFont12};
    // The display says what it is, live or dimmed between jackpot games.
    for (auto [on, colour] : {std::pair{pJackpotOverlay, kWhite}, std::pair{pJackpotOverlayHidden, kDimmed}}) {
        TStyleLabel* caption = on->AddLabel(Text(944, "Jackpot"), 8, 8, 88, 37, colour);
        caption->setFont(pAppFont15);
        caption->setAlignment(gcn::Graphics::LEFT);
        mJackpotCaptions.push_back(caption);
    }
    ShowQuestionMarkWhenLuckyHidden =
        Setting("JACKPOT_QUESTIONMARK_WHEN_HIDEN", "0", "Show questionmark when Lucky hidden",
                "Ali prikazujemo ? ko je skrt Lucky number - npr. ce je J_GOLD_LUCKY_WHILE_BETS_OPEN=false") != 0;
}

void TBottomPanelFYO::BuildNumbers()
{
    BuildLastWinPictures(1, 456, 96, 96);

    pWinNumbers = new TStyleNumberBar(this, 115, 488, 902, 37, pAppFont27);
    // The newest ball in its gold-framed set; where the skin has none, in the
    // bar's own (without a picture of its own the newest number would not
    // show until the next round pushed it along).
    SetBallPictures(pWinNumbers, true);
    TStyleNumberBar& bar = *pWinNumbers;
    for (auto [newest, normal] : {std::pair{&bar.BlkImageL, bar.BlkImage}, std::pair{&bar.RedImageL, bar.RedImage},
                                  std::pair{&bar.GrnImageL, bar.GrnImage}})
        if (*newest == nullptr)
            *newest = normal;
    pWinNumbers->FirstGapWidth = 8;
    pWinNumbers->NormalGapWidth = 14;
    RefreshWinNumberHistory(true, true);
    pWinNumbers->SetVertical(false);
    pWinNumbers->NumbersToDraw = 18;
}

void TBottomPanelFYO::BuildValues()
{
    pMainText = AlignedLabel("", 119, 534, 809, 44, kWhite, gcn::Graphics::CENTER, pGameStatusFont);
    const struct {
        TStyleLabel** member;
        int x, y;
    } values[] = {{&plCurrentCreditValue, 68, 615}, {&plCurrentWinValue, 68, 684}, {&plCurrentBetValue, 645, 684},
                  {&plCurrentChipValue, 645, 616}};
    for (const auto& v : values) {
        *v.member = AlignedLabel("", v.x, v.y, 306, 30, kWhite, gcn::Graphics::CENTER, pCreditStatusFont);
        mLockHidden.push_back(*v.member);
    }
    plChipValue = plCurrentChipValue;
    SelectChip(1);
}

void TBottomPanelFYO::BuildStatus(gcn::Container* parent)
{
    LayerLabel(parent, pApp != nullptr ? pApp->Version() : std::string(), 885, 740, 120, 20, gcn::Graphics::RIGHT,
               pAppFont15);
    plCommunicationStatus = LayerLabel(parent, Hooks().linkDown, 17, 740, 120, 20, gcn::Graphics::CENTER, pAppFont15);
    pPlayboardNum = LayerLabel(parent, "", 818, 459, 120, 20, gcn::Graphics::RIGHT, pAppFont15);
    plRegistrationInfo =
        AlignedLabel(Text(768, "Game") + ": 0", 421, 736, 171, 26, kWhite, gcn::Graphics::CENTER, pAppFont15);
    plMalfunction = LayerLabel(parent, "", 12, 7, 450, 16, gcn::Graphics::LEFT, pAppFont15);
    plBillInfo = LayerLabel(parent, "Bill: Not ready", 190, 740, 180, 20, gcn::Graphics::CENTER, pAppFont15);
    Recaption();
}

void TBottomPanelFYO::Recaption()
{
    for (TStyleLabel* caption : mJackpotCaptions)
        caption->setCaption(Text(944, "Jackpot"), 0);
    if (plMalfunction != nullptr)
        plMalfunction->setCaption(Text(765, "Malfunction voids all plays and pays."), 0);
    if (pPlayboardNum != nullptr)
        pPlayboardNum->setCaption("Board: " + std::to_string(StationNumber()), 0);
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
                  " " + MyUtils::ToLowercase(Text(1011, "Credit"));
    } else {
        const std::string prefix = pot > kPotWithoutCurrency ? std::string() : Currency + " ";
        potText = prefix + (PotValueDecimalPlaces == 0 ? MyUtils::int2str(pot / 100)
                                                       : MyUtils::currency2string(static_cast<double>(pot / 100)));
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
    // The search is bounded: a credit worth nothing never reaches the
    // minimum, and then no figure is shown.
    int64_t credits = 0;
    if (!JackpotBetCredits(*jackpot, credits))
        plLuckyBetValue->setCaption("", 0);
    else if (ShowPlayerBalanceInCredit)
        plLuckyBetValue->setCaption("Jackpot Bet: " + MyUtils::int2str(credits) + Text(709, "Credit"), 0);
    else
        plLuckyBetValue->setCaption("Jackpot Bet: " + VirtualCreditMoney(credits) + " " + MyUtils::ToUppercase(Currency),
                                    0);
}

void TBottomPanelFYO::drawLogic(gcn::Graphics* graphics)
{
    if (!FrameStart(graphics))
        return;
    FrameRoundStatus();
    if (pMoneyAcceptor != nullptr)
        plBillInfo->setCaption("Bill: " + pMoneyAcceptor->getBillAcceptorStatus(), 0);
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
