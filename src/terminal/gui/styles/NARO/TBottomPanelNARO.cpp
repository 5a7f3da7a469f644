#include "terminal/gui/styles/NARO/TBottomPanelNARO.h"

#include <cstdio>

#include "MyUtils.h"
#include "TAnyGameClient.h"
#include "TApplication.h"
#include "TLangMessages.h"
#include "terminal/jackpot/TJackpotClient.h"
#include "terminal/round/TRouletteClient.h"
#include "terminal/gui/comp/SDLTrueTypeFont.h"
#include "terminal/gui/styles/NARO/TBoardGraphicsNARO.h"
#include "terminal/gui/styles/NARO/TNaroPlaces.h"
#include "terminal/gui/comp/TMessageBox.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleLights.h"
#include "terminal/gui/comp/TStyleLightsButton.h"
#include "terminal/gui/comp/TStyleListBox.h"
#include "terminal/gui/comp/TStyleNumberBar.h"
#include "terminal/gui/comp/TStyleRadioButton.h"
#include "terminal/gui/player/TBoardPanel.h"
#include "terminal/gui/styles/NARO/TStatisticsFrame_NARO.h"
#include "terminal/gui/player/TVirtualCreditSelect.h"

using tavik_sdl2::pApp;

namespace {

const gcn::Color kWhite(255, 255, 255);
const gcn::Color kBlack(0, 0, 0);
// The grey of the greyed keys' captions the table picture carries.
const gcn::Color kGreyedCaption(150, 150, 150);

TStyleHooks NaroHooks()
{
    TStyleHooks h;
    h.name = "TBottomPanelNARO";
    h.lockDisablesInput = true;
    h.stakeCaptions = true;
    h.blinkStart = true;
    h.timeBarFollowsMaster = true;
    h.fontSizes = {"16", "18", "18"};
    h.jackpotBet = {"", 1526, "Min Bet", false, " jp = ", true};
    h.languageRecaptions = true;
    // The wide neighbours on the first key, the near ones on the second.
    h.neighbour = {0, 4};
    h.neighbour1 = {2, 2};
    h.trackWaitsForChips = false;
    h.denomiChecked = false;
    return h;
}

} // namespace

const TStyleHooks TBottomPanelNARO::kHooks = NaroHooks();

TBottomPanelNARO::TBottomPanelNARO(gcn::Container* parent, int x, int y, int w, int h)
    : TStylePanel(parent, x, y, w, h, kHooks)
{
    if (parent == nullptr)
        return;
    ReadChipFontSetting();
    if (!BuildBoard([]() -> TBoardGraphics* { return new TBoardGraphicsNARO(); }))
        return;
    ReadLockSetting();
    BuildSubPanels(parent, chooser::kNaro);
    ReadLateralSetting();

    SettingFonts();
    Fonts({{&pAppFont11, "AppFont.ttf", 11}, {&pAppFont15, "AppFont.ttf", 15}, {&pAppFont22, "AppFont.ttf", 22},
           {&pPlayChipFont23, "PlayChipFont.ttf", 23}, {&pPlayChipFont21, "PlayChipFont.ttf", 21}});

    BuildButtons();
    BuildLastWinPictures(85, 19, 283, 133);
    BuildJackpot();
    BuildChipsAndStart();

    pTimeLeft = BuildTimeBar(82, 250, 620, 30, true);

    pMainText = AlignedLabel("", 90, 224, 601, 37, kWhite, gcn::Graphics::CENTER, pGameStatusFont);

    if (pbCreditDisplayToggle != nullptr) {
        pbCreditDisplayToggle->setPosition(491 - x, 12 - y);
        pbCreditDisplayToggle->setSize(211, 198);
    }
    refreshChipsValues(StakeChipValues());
    if (pbCreditDisplayToggle != nullptr)
        pbCreditDisplayToggle->requestMoveToTop();

    BuildCreditList(parent);
    BuildStatusLine(parent);

    // The column starts empty: it shows the rows read for the current source.
    // Inside its painted frame (23, 15, 55 x 258), wide enough for a red
    // ball moved left and a black one moved right.
    pWinNumbers = new TStyleNumberBar(this, 26, 18, 49, 252, pAppFont15);
    SetBallPictures(pWinNumbers, true);
    pWinNumbers->FirstGapWidth = 1;
    pWinNumbers->NormalGapWidth = 2;
    pWinNumbers->SetVertical(true);
    pWinNumbers->SetRedBlackOffset(7);
    pWinNumbers->NumbersToDraw = 10;
    // Above the malfunction line (671) and the buttons under it.
    pStat = new TStatisticsFrame_NARO(this, MyUtils::ImageDir(), 0, 107, 1019, 561, 200);
    RefreshWinNumberHistory(true, true);
    // An invisible touch area over the column opens the statistics.
    // Called through a local: GCC 12's undefined-behaviour check of a member
    // function pointer call on a base class's member reads the object from a
    // slot it sets for virtual functions only, and reports a bad object.
    TStyleButton2* statistics = AddButton("btnStatistics", "", 23, 15, 55, 258, "", nullptr, 0, 0, kWhite, 1);
    pBtnStatistics = statistics;
    for (auto setter : {&TStyleButton2::setHighImage, &TStyleButton2::setDownImage, &TStyleButton2::setNormalImage,
                        &TStyleButton2::setDisabledImage})
        (statistics->*setter)(nullptr);

    setOpaque(false);
    lockPending = false;
    // Over the table, top down: the lock's sign, the panel's own box, the
    // station's box (535), clear of each other's words. The panel's box
    // comes up while the player plays on (no credit, the lock's question):
    // under it, the chips and the row of keys stay free.
    BuildLockAndMessage(parent, 310, 286, 400, 144, 433, pMessageBoxFont);
    mComplete = true;
    gcn::ActionEvent second(nullptr, "btnChip2");
    action(second);
}

void TBottomPanelNARO::BuildButtons()
{
    struct Button {
        const char* id;
        TStyleButton2** member;
        int x, y, w, h;
        bool quiet;
    };
    const Button side[] = {{"btnHelp", &pbtnHelp, 378, 175, 108, 36, false},
                           {"btnLock", &pBtnLock, 378, 142, 108, 31, false},
                           {"btnLang", &pLang, 378, 103, 108, 30, false},
                           {"btnRepeat", &pBtnRepeat, 946, 540, 71, 68, true},
                           {"btnClear", nullptr, 946, 608, 71, 68, true},
                           {"btnNeighb", &pBtnNeighb, 7, 540, 71, 67, true},
                           {"btnTrack", &pBtnTrack, 7, 607, 71, 68, false}};
    for (const Button& b : side) {
        TStyleButton2* button = AddButton(b.id, "", b.x, b.y, b.w, b.h, "", nullptr, 0, 0, kWhite, 1);
        if (b.member != nullptr)
            *b.member = button;
        else
            pBtnClear = button;
        if (b.quiet)
            SetKeys({button}, KEY_SILENT);
        if (b.y < 200)
            button->drawImgYOfset = 8;
    }
    pbtnHelp->setEnabled(true);
    // These three write their captions themselves: greyed as light as the
    // picture's keys, not darker.
    for (TStyleButton2* key : {pLang, pBtnLock, pbtnHelp})
        key->TextColorDisabled = kGreyedCaption;
    pBtnBoard = AddButtonFromTrack("btnTrack", "", 7, 607, 71, 68, "", nullptr, 0, 0, kWhite, 1);
    pBtnBoard->setVisible(false);

    // The bottom row; the double-zero wheel has no zero game.
    const std::pair<const char*, TStyleButton2**> single[] = {
        {"btnZerroGame", &pBtnZerroGame}, {"btnBigSeries", &pBtnBigSeries}, {"btnOrphans", &pBtnOrphans},
        {"btnSeries58", &pBtnSmallSeries}, {"btnMax", &pBtnMax}, {"btnMem", &pBtnMemory}, {"btnPay", &pBtnPay}};
    const std::pair<const char*, TStyleButton2**> twin[] = {
        {"btnBigSeries", &pBtnBigSeries}, {"btnSeries58", &pBtnSmallSeries}, {"btnOrphans", &pBtnOrphans},
        {"btnMax", &pBtnMax}, {"btnMem", &pBtnMemory}, {"btnPay", &pBtnPay}};
    const int rowX[] = {10, 82, 151, 221, 292, 363, 435};
    const auto* row = doubleZero ? twin : single;
    const int count = doubleZero ? 6 : 7;
    for (int i = 0; i < count; ++i) {
        TStyleButton2* button = AddButton(row[i].first, "", rowX[i], 686, 65, 66, "", nullptr, 0, 0, kWhite, 1);
        *row[i].second = button;
        if (row[i].second != &pBtnPay)
            SetKeys({button}, KEY_SILENT);
    }
    if (doubleZero)
        pBtnZerroGame = pBtnBigSeries;

    const std::pair<const char*, TStyleRadioButton**> wide[] = {{"btnWideBet0", &pBtnWideBet0},
                                                                {"btnWideBet1", &pBtnWideBet1},
                                                                {"btnWideBet2", &pBtnWideBet2},
                                                                {"btnWideBet4", &pBtnWideBet4},
                                                                {"btnWideBet6", &pBtnWideBet6}};
    for (int i = 0; i < 5; ++i) {
        *wide[i].second = AddRadioButtonFromTrack(wide[i].first, "", "grpWideBets", rowX[i], 686, 65, 66, nullptr, 0, 0,
                                                  kWhite, 1);
        (*wide[i].second)->setVisible(false);
    }
    pBtnWideBet0->setSelected(true);
    mTableButtons = {pBtnZerroGame, pBtnBigSeries, pBtnOrphans, pBtnSmallSeries, pBtnMax};

    pBtnDenomi = AddButton("btnDenomi", "0.05", 390, 14, 88, 88, "", pPlayChipFont21, 0, 0, kBlack, 1);
}

void TBottomPanelNARO::BuildJackpot()
{
    BuildJackpotShow(100, 158, 271, 60);
    plLuckyNumber = DisplayLabel(pJackpotOverlay, "", {73, 8, 30, 34}, kWhite, gcn::Graphics::CENTER, pAppFont22);
    BuildPotDisplays(105, 8, 166, 34);
    const int betY = doubleZero ? 40 : 42;
    const gcn::Color colour = doubleZero ? kBlack : kWhite;
    // The line stays inside the display's frame: a full-width box ran its
    // last letter onto the right edge and its foot onto the bottom one.
    constexpr int kFrame = 3;
    const int betW = 230 - kFrame - 3;
    const int betH = 60 - kFrame - betY;
    const styleplaces::Place bet{41, betY, betW, betH};
    plLuckyBetValue =
        DisplayLabel(pJackpotOverlay, "Jackpot Bet: 100 credits", bet, colour, gcn::Graphics::RIGHT, nullptr);
    plLuckyBetValue2 =
        DisplayLabel(pJackpotOverlayHidden, "Min bet: 100 credits", bet, colour, gcn::Graphics::RIGHT, nullptr);
}

void TBottomPanelNARO::BuildChipsAndStart()
{
    const int chipX[CHIP_COUNT] = {505, 591, 677, 761, 846, 931};
    for (int i = 0; i < CHIP_COUNT; ++i) {
        pBtnChip[i] = AddRadioButton("btnChip" + std::to_string(i + 1), "", "grpCHIPS", chipX[i], 674, 85, 85,
                                     pPlayChipFont23, i == 0 ? 4 : 3, 2, kBlack, 1);
        pBtnChip[i]->SensibleToMouseDown = false;
    }
    CurrentChipIndex = 1;
    pBtnChip[1]->setSelected(true);
    if (const uint64_t* chips = StakeChipValues(); chips != nullptr && pRoulette != nullptr)
        pRoulette->SetBettingChipValue(static_cast<int>(chips[1]));

    pBtnStart = AddButton("btnStart", "", 796, 73, 153, 153, "", nullptr, 0, 0, kWhite, 1);
    pBtnStart->setEnabled(false);

    // The ring of lights around the start button: the double-zero wheel's.
    pStyleLights = new TStyleLights(this, 727, 0, 289, 289);
    if (doubleZero) {
        pStyleLights->NumbersCount = 38;
        const char* const states[] = {"b.png", "r.png", "w.png"};
        for (int light = 0; light < pStyleLights->NumbersCount; ++light) {
            char number[12];
            std::snprintf(number, sizeof number, "%02d", light + 1);
            for (int state = 0; state < 3; ++state)
                pStyleLights->SetImage(light, state, Cached(std::string("00Elipsa/elipsa") + number + states[state]));
        }
    }
    pStyleLights->setEnabled(doubleZero);
    pStyleLights->setVisible(doubleZero);
    TStyleLightsButton* start = pStyleLights->AddLightButton("btnStart", "", 69, 73, 153, 153);
    start->Lights = pStyleLights;
    start->addActionListener(this);
}

void TBottomPanelNARO::BuildCreditList(gcn::Container* parent)
{
    // Over the balance toggle: touches go through the list to the toggle.
    pCreditInfo = OnLayer(new TStyleListBox(parent, 512, 8, 169, 192, 1, 6, 0, 3));
    pCreditInfo->setMouseInput(gcn::Widget::NONE);
    mLockHidden.push_back(pCreditInfo);
    for (int line = 0; line < 6; ++line) {
        pCreditInfo->SetCellFont(0, line, pCreditStatusFont);
        pCreditInfo->SetCellAligment(0, line, line % 2 == 0 ? gcn::Graphics::LEFT : gcn::Graphics::RIGHT);
    }
    pCreditInfo->ShowNow();
}

void TBottomPanelNARO::BuildStatusLine(gcn::Container* parent)
{
    LayerLabel(parent, pApp != nullptr ? pApp->Version() : std::string(), 8, 749, 120, 20, gcn::Graphics::CENTER,
               pAppFont15);
    plCommunicationStatus =
        LayerLabel(parent, Text(767, "No master!"), 130, 749, 120, 20, gcn::Graphics::CENTER, pAppFont15);
    pPlayboardNum = LayerLabel(parent, "", 260, 748, 140, 20, gcn::Graphics::LEFT, pAppFont15);
    // The game number left of the chips (the first starts at 505).
    plRegistrationInfo =
        AlignedLabel(Text(768, "Game") + ": 0", 400, 749, 104, 20, kWhite, gcn::Graphics::CENTER, pAppFont15);
    plMalfunction = LayerLabel(parent, "", 12, 671, 450, 16, gcn::Graphics::LEFT, pAppFont11);
    // The devices' states beside the last win number, in the felt the
    // chips along the bottom edge leave none of.
    plBillInfo = LayerLabel(parent, "Bill: Not ready", 190, 22, 180, 14, gcn::Graphics::LEFT, pAppFont11);
    plTicketInfo = LayerLabel(parent, "Ticket: Not ready", 190, 38, 180, 14, gcn::Graphics::LEFT, pAppFont11);
    plCoinInfo = LayerLabel(parent, "Coins: Not ready", 190, 54, 180, 14, gcn::Graphics::LEFT, pAppFont11);
    Recaption();
}

void TBottomPanelNARO::Recaption()
{
    gcn::Widget* const widgets[] = {pLang, plMalfunction, pPlayboardNum, pbtnHelp, pBtnLock};
    static_assert(std::size(widgets) == naro::SLOT_COUNT);
    WriteCaptions(naro::kCaptions, widgets);
    FrameCreditList();
}

void TBottomPanelNARO::action(const gcn::ActionEvent& actionEvent)
{
    if (!TakesAction(actionEvent))
        return;
    const std::string& id = actionEvent.getId();
    if (ChipAction(id) || WideBetAction(id) || SharedBetAction(id) || LockAction(id) || LanguageAction(id) ||
        RepeatAction(id) || ClearAction(id) || MaxAction(id) || NeighbourAction(id) || TrackAction(id) ||
        StartAction(id) || DenomiAction(id) || PayAction(id) || BalanceUnitAction(actionEvent))
        return;
    // The frame toggled where it stands, by either key.
    if (id == "btnStatistics" || id == "btnCloseStatistics")
        pStat->TogleVisible();
}

void TBottomPanelNARO::FrameCreditList()
{
    if (pCreditInfo == nullptr)
        return;
    if (ShowPlayerBalanceInCredit)
        pCreditInfo->SetCellCaption(0, 0, "Credit", 1011);
    else
        pCreditInfo->SetCellCaption(0, 0, Currency, 0);
    pCreditInfo->SetCellCaption(0, 2, Text(1013, "BET"), 0);
    pCreditInfo->SetCellCaption(0, 4, Text(1012, "WIN"), 0);
    if (pClient == nullptr)
        return;
    pCreditInfo->SetCellCaption(0, 1, AmountText(BettableTotal()), 0);
    pCreditInfo->SetCellCaption(0, 3, AmountText(BetValueToDisplayCredits), 0);
    pCreditInfo->SetCellCaption(0, 5, AmountText(WinValueToDisplayCredits), 0);
}

void TBottomPanelNARO::drawLogic(gcn::Graphics* graphics)
{
    if (!FrameStart(graphics))
        return;
    FrameRoundStatus();
    FrameDevices();
    FrameRoundValues();
    FrameCreditList();
    FrameDenomiButton();
    FrameLockKey();
    pBtnPay->setEnabled(PayButtonEnabled());
    FrameViewButtons();
    FrameJackpotBet();
    FrameChipMarks();
    TStylePanel::drawLogic(graphics);
}
