#include "terminal/gui/styles/PERUX/TBottomPanelPERUX.h"

#include "MyUtils.h"
#include "TAnyGameClient.h"
#include "TApplication.h"
#include "TLangMessages.h"
#include "TActionAdapters.h"
#include "terminal/jackpot/TJackpotClient.h"
#include "terminal/round/TRouletteClient.h"
#include "terminal/gui/comp/SDLTrueTypeFont.h"
#include "terminal/gui/styles/PERUX/TBoardGraphicsPERUX.h"
#include "terminal/gui/styles/PERUX/TPeruxPlaces.h"
#include "terminal/gui/comp/TMessageBox.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleNumberBar.h"
#include "terminal/gui/comp/TStyleRadioButton.h"
#include "terminal/gui/player/TBoardPanel.h"
#include "terminal/gui/player/TPayoutPanel.h"
#include "terminal/gui/styles/PERUX/TStatisticsFrame_PERUX.h"
#include "terminal/gui/player/TVirtualCreditSelect.h"

using tavik_sdl2::pApp;
using tavik_sdl2::TActionHandler;

namespace {

const gcn::Color kWhite(255, 255, 255);
const gcn::Color kBlack(0, 0, 0);
const gcn::Color kCream(255, 255, 214, 255);
const gcn::Color kGrey(138, 152, 143);

TStyleHooks PeruxHooks()
{
    TStyleHooks h;
    h.name = "TBottomPanelPERUX";
    h.lockDisablesInput = true;
    h.valuesHideOnGeneralLockOnly = true;
    h.maxWinYieldsToJackpot = false;
    h.mainTextTableY = 769;
    h.mainTextTrackY = 790;
    h.stakeCaptions = true;
    h.limitsOnDenomiPlus = false;
    h.blinkStart = true;
    h.timeBarFollowsMaster = true;
    h.linkUp = "LINK OK.";
    h.linkDown = "NETWORK ERROR!";
    h.gameNumberUpper = true;
    h.fontSizes = {"22", "25", "27"};
    h.jackpotBet = {"", 0, "JACKPOT BET: "};
    h.wideBetKeys = true;
    h.languageRecaptions = true;
    h.keysNeedStraightUp = true;
    h.neighbour = {0, 4};
    h.lockNeedsCredit = true;
    h.payNeedsFreeCredit = true;
    h.trackWaitsForChips = false;
    h.denomiChecked = false;
    return h;
}

} // namespace

const TStyleHooks TBottomPanelPERUX::kHooks = PeruxHooks();

TBottomPanelPERUX::TBottomPanelPERUX(gcn::Container* parent, int x, int y, int w, int h)
    : TStylePanel(parent, x, y, w, h, kHooks)
{
    if (parent == nullptr)
        return;
    BuildSubPanels(parent, chooser::kPerux);
    if (pPnlPlayerPayout != nullptr)
        // Above the station's message box: a box shown while the question
        // stands (bets closing) stays readable.
        pPnlPlayerPayout->setPosition(w / 2 - 150, 100);
    ReadChipFontSetting();
    if (!BuildBoard([]() -> TBoardGraphics* { return new TBoardGraphicsPERUX(); }))
        return;

    SettingFonts();
    Fonts({{&pAppFont14, "AppFont.ttf", 14}, {&pAppFont15, "AppFont.ttf", 15}, {&pAppFont18, "AppFont.ttf", 18},
           {&pAppFont27, "AppFont.ttf", 27}, {&pAppFont32, "AppFont.ttf", 32}, {&pPlayChipFont26, "PlayChipFont.ttf", 26}});

    plDenomi = AlignedLabel("EUR 0.05", 218, 916, 148, 26, kCream, gcn::Graphics::CENTER, pPlayChipFont26);
    pBtnDenomiPlus = AddButton("btnDenomiPlus", "", 293, 950, 91, 48, "", pPlayChipFont26, 0, 0, kBlack, 1);
    pBtnDenomiMinus = AddButton("btnDenomiMinus", "", 198, 950, 91, 48, "", pPlayChipFont26, 0, 0, kBlack, 1);

    // The jackpot display between the board's last row (to 740) and the
    // chips (from 811): over neither a bet cell nor a chip. The pot's
    // digits roll 6 pixels above and below their box, inside the frame;
    // the lucky number's box holds two digits of its font.
    BuildJackpotShow(5, 742, 254, 66);
    plLuckyNumber = DisplayLabel(pJackpotOverlay, "", {13, 9, 44, 35}, kCream, gcn::Graphics::CENTER, pAppFont32);
    BuildPotDisplays(73, 9, 165, 35);
    plLuckyBetValue = DisplayLabel(pJackpotOverlay, "JACKPOT BET: 100 CREDITS", {16, 47, 223, 13}, kGrey,
                                   gcn::Graphics::RIGHT, pAppFont14);

    BuildTopRow();

    pTimeLeft = BuildTimeBar(351, 100, 595, 39, false);

    BuildBalanceRow();

    // Four chips; betting and captions both go by the stake's values.
    const int chipX[] = {29, 111, 192, 273};
    for (int i = 0; i < 4; ++i) {
        pBtnChip[i] = AddRadioButton("btnChip" + std::to_string(i + 1), "", "grpCHIPS", chipX[i], 811, 82, 81,
                                     pPlayChipFont26, 43, 29, kBlack, 1);
        pBtnChip[i]->SensibleToMouseDown = false;
        // The value's place 43, 29 is its middle and its top from the chip's
        // corner; the radio button offsets its caption from its middle.
        const int fontHeight = pPlayChipFont26 != nullptr ? pPlayChipFont26->getHeight() : 0;
        pBtnChip[i]->drawTxtXOfset = 43 - 82 / 2;
        pBtnChip[i]->drawTxtYOfset = 29 - (81 / 2 - fontHeight / 2);
    }
    CurrentChipIndex = 1;
    pBtnChip[1]->setSelected(true);
    if (const uint64_t* chips = StakeChipValues(); chips != nullptr && pRoulette != nullptr)
        pRoulette->SetBettingChipValue(static_cast<int>(chips[1]));
    if (pbCreditDisplayToggle != nullptr) {
        pbCreditDisplayToggle->setPosition(381 - x, 816 - y);
        pbCreditDisplayToggle->setSize(880, 68);
    }
    refreshChipsValues(StakeChipValues());
    if (pbCreditDisplayToggle != nullptr)
        pbCreditDisplayToggle->requestMoveToTop();

    BuildBottomRow();
    BuildStatusLine(parent);
    pStat = new TStatisticsFrame_PERUX(this, MyUtils::ImageDir(), 46, 226, 1185, 662, 200);

    // Seventeen balls side by side fill the bar, each number inside its ball.
    pWinNumbers = new TStyleNumberBar(this, 347, 18, 665, 64, pAppFont18);
    SetBallPictures(pWinNumbers, true, ".png");
    pWinNumbers->FirstGapWidth = 7;
    pWinNumbers->NormalGapWidth = 2;
    pWinNumbers->TextShiftY = 1;
    pWinNumbers->SetVertical(false);
    pWinNumbers->SetRedBlackOffset(10);
    pWinNumbers->NumbersToDraw = 17;
    pWinNumbers->TextColor = gcn::Color(255, 255, 173, 255);
    RefreshWinNumberHistory(true, true);

    setOpaque(false);
    lockPending = false;
    // Over the table, top down: the lock's sign, the panel's own box, the
    // station's box (612 to 801), clear of each other's words. The panel's
    // box comes up while the player plays on (no credit, the lock's
    // question): the bet keys above the table and the chips and keys under
    // it stay free.
    BuildLockAndMessage(parent, 390, 240, 500, 176, 420, pMessageBoxFont, 858, 189, 10);
    pBonusSpinMessageBox = new TMessageBox(this, getWidth() / 2 - 298, 0, 596, 596, 1, 5,
                                           gcn::Image::Lend("BonusSpinMsg.png"), pAppFont100, 60, 8);
    pBonusSpinMessageBox->setVisible(false);
    ReadLateralSetting();
    if (pApp != nullptr)
        pApp->AddActionListener("ClientClearEmptyBet",
                                new tavik_sdl2::TahMember<TStylePanel, void>(this, &TStylePanel::OnUnlockClearButton,
                                                                             TActionHandler::ahtExecuteEndless),
                                tavik_sdl2::ACTION_NORMAL);
    mComplete = true;
    gcn::ActionEvent second(nullptr, "btnChip2");
    action(second);
}

void TBottomPanelPERUX::BuildTopRow()
{
    pBtnLock = AddButton("btnLock", "", 0, 0, 0, 0, "", nullptr, 0, 0, kWhite, 1);
    const struct {
        const char* id;
        TStyleButton2** member;
        int x, y, w, h;
    } buttons[] = {{"btnZerroGame", &pBtnZerroGame, 34, 96, 140, 70}, {"btnBigSeries", &pBtnBigSeries, 180, 21, 140, 70},
                   {"btnOrphans", &pBtnOrphans, 180, 96, 140, 70},    {"btnSeries58", &pBtnSmallSeries, 34, 21, 140, 70},
                   {"btnNeighb1", &pBtnNeighb, 1041, 97, 197, 72}};
    for (const auto& b : buttons) {
        *b.member = AddButton(b.id, "", b.x, b.y, b.w, b.h, "", nullptr, 0, 0, kWhite, 1);
        SetKeys({*b.member}, KEY_SILENT);
    }
    const int wideX[] = {1041, 1091, 1140, 1189};
    for (int i = 0; i < 4; ++i)
        pBtnNeighboursWide[i] = AddRadioButton("btnSetNeighbWide" + std::to_string(i + 1), "", "grpNeighboursWide",
                                               wideX[i], 22, 48, 68, nullptr, 0, 0, kWhite, 1);
    LateralCurrentWidth = 2;
    pBtnNeighboursWide[1]->setSelected(true);
}

void TBottomPanelPERUX::BuildBalanceRow()
{
    // Light enough to read on the felt.
    pMainText = AlignedLabel("", 111, 769, 1068, 25, kCream, gcn::Graphics::CENTER, pGameStatusFont);
    pMainText->setForceUpperCase(true);
    const struct {
        TStyleLabel** caption;
        TStyleLabel** value;
        int x, w, valueX;
    } row[] = {{&plCurrentCreditCaption, &plCurrentCreditValue, 387, 133, 382},
               {&plCurrentBetCaption, &plCurrentBetValue, 681, 133, 676},
               {&plLastBetCaption, &plLastBetValue, 829, 133, 824},
               {&plCurrentWinCaption, &plCurrentWinValue, 974, 133, 970},
               {&plLastWinCaption, &plLastWinValue, 1118, 140, 1116},
               {&plMaxWinCaption, &plMaxWinValue, 533, 133, 529}};
    for (const auto& r : row) {
        *r.caption = AlignedLabel("", r.x, 825, r.w, 15, kGrey, gcn::Graphics::CENTER, pAppFont18);
        *r.value = AlignedLabel("", r.valueX, 844, 142, 27, kCream, gcn::Graphics::CENTER, pCreditStatusFont);
        mLockHidden.push_back(*r.value);
    }
}

void TBottomPanelPERUX::BuildBottomRow()
{
    pBtnPay = AddButton("btnPay", "", 23, 905, 169, 94, "", nullptr, 0, 0, kWhite, 1);
    pBtnStatistics = AddButton("btnStatistics", "", 392, 907, 163, 88, "", nullptr, 0, 0, kWhite, 1);
    pBtnBoard = AddButtonFromTrack("btnTrack", "", 563, 905, 169, 94, "", nullptr, 0, 0, kWhite, 1);
    pBtnBoard->setVisible(false);
    pBtnTrack = AddButton("btnTrack", "", 563, 905, 169, 94, "", nullptr, 0, 0, kWhite, 1);
    auto* clear = AddRadioButton("btnClear", "", "grpCLEAR", 738, 905, 169, 94, nullptr, 0, 0, kWhite, 1);
    clear->ToggleMarkedOnClick = true;
    clear->SensibleToMouseDown = false;
    clear->setSelected(false);
    pBtnClear = clear;
    pBtnRepeat = AddButton("btnRepeat", "", 913, 905, 169, 94, "", nullptr, 0, 0, kWhite, 1);
    SetKeys({pBtnRepeat}, KEY_SILENT);
    pBtnDoubleUp = AddButtonFromTrack("btnRepeat", "", 913, 905, 169, 94, "", nullptr, 0, 0, kWhite, 1);
    pBtnDoubleUp->setVisible(false);
    pBtnStart = AddButton("btnStart", "", 1088, 905, 169, 94, "", nullptr, 0, 0, kWhite, 1);
    pBtnStart->setEnabled(false);
}

void TBottomPanelPERUX::BuildStatusLine(gcn::Container* parent)
{
    const auto line = [&](const std::string& text, int x, int w, unsigned int alignment) {
        TStyleLabel* label = LayerLabel(parent, text, x, 1003, w, 20, alignment, pAppFont15);
        label->setForegroundColor(kCream);
        return label;
    };
    line(pApp != nullptr ? pApp->Version() : std::string(), 1120, 120, gcn::Graphics::RIGHT);
    plCommunicationStatus = line("Network error!", 17, 140, gcn::Graphics::CENTER);
    pPlayboardNum = line("", 900, 120, gcn::Graphics::RIGHT);
    plRegistrationInfo =
        AlignedLabel(Text(768, "Game") + ": 0", 660, 1003, 171, 20, kCream, gcn::Graphics::CENTER, pAppFont15);
    // Above the sector buttons (from 21) and left of the history (347).
    plMalfunction = LayerLabel(parent, "", 12, 2, 330, 18, gcn::Graphics::LEFT, pAppFont15);
    plMalfunction->setForegroundColor(kCream);
    plBillInfo = line("Bill: Not ready", 230, 250, gcn::Graphics::LEFT);
    plTicketInfo = line("Ticket: Not ready", 435, 250, gcn::Graphics::LEFT);
    for (TStyleLabel* device : {plBillInfo, plTicketInfo})
        device->setForceUpperCase(true);
    Recaption();
}

void TBottomPanelPERUX::Recaption()
{
    gcn::Widget* const widgets[] = {plCurrentCreditCaption, plCurrentBetCaption, plLastBetCaption, plCurrentWinCaption,
                                    plLastWinCaption,       plMaxWinCaption,     plMalfunction,    pPlayboardNum};
    static_assert(std::size(widgets) == perux::SLOT_COUNT);
    WriteCaptions(perux::kCaptions, widgets);
}

void TBottomPanelPERUX::Clear()
{
    auto* clear = static_cast<TStyleRadioButton*>(pBtnClear);
    TRouletteClient* client = pRoulette;
    if (clear->isSelected()) {
        if (client->GetBet(client->GetCurrentBetX(), client->GetCurrentBetY()) > 0)
            client->ClrLastBet();
        // Board touches clear until the button is unmarked.
        mChipBeforeClear = CurrentChipIndex;
        client->SetBettingChipValue(0);
    } else {
        OnUnlockClearButton();
        client->ButtonClear(true);
    }
}

void TBottomPanelPERUX::OnUnlockClearButton()
{
    const uint64_t* chips = StakeChipValues();
    auto* clear = static_cast<TStyleRadioButton*>(pBtnClear);
    if (chips != nullptr && pRoulette != nullptr) {
        // Still clearing: the chip-value listener has moved the chosen chip
        // to one worth the clearing value 0; the chip of before comes back.
        if (pRoulette->GetBettingChipValue() == 0) {
            CurrentChipIndex = mChipBeforeClear;
            if (CurrentChipIndex < 0 || CurrentChipIndex >= CHIP_COUNT || chips[CurrentChipIndex] == 0)
                CurrentChipIndex = 1;
        }
        pRoulette->SetBettingChipValue(static_cast<int>(chips[CurrentChipIndex]));
    }
    if (clear != nullptr)
        clear->setSelected(false);
}

void TBottomPanelPERUX::action(const gcn::ActionEvent& actionEvent)
{
    if (!TakesAction(actionEvent))
        return;
    const std::string& id = actionEvent.getId();
    if (id == "btnNeighb1") {
        // The chip on every wheel neighbour up to the chosen width.
        if (OnStraightUp())
            pRoulette->Lateral(static_cast<int>(LateralCurrentWidth), 6);
    } else if (id.size() == 17 && id.compare(0, 16, "btnSetNeighbWide") == 0 && id[16] >= '1' && id[16] <= '4') {
        LateralCurrentWidth = id[16] - '0';
    } else if (id == "btnClear") {
        Clear();
    } else if (id == "btnTrack") {
        TrackAction(id);
        pMainText->setVisible(false);
    } else if (id == "btnStatistics") {
        pStat->TogleVisible();
    } else if (id == "btnDenomiPlus") {
        pVirtualCreditSelectPanel->DenomiPlus();
    } else if (id == "btnDenomiMinus") {
        pVirtualCreditSelectPanel->DenomiMinus();
    } else if (ChipAction(id) || WideBetAction(id) || SharedBetAction(id) || MaxAction(id) || NeighbourAction(id) ||
               RepeatAction(id) || LockAction(id) || LanguageAction(id) || StartAction(id) || DenomiAction(id) ||
               PayAction(id)) {
    } else if (BalanceUnitAction(actionEvent)) {
        Recaption();
    }
}

void TBottomPanelPERUX::FrameValues()
{
    FrameBalanceLines();
    FrameLastAmounts(plLastBetValue, plLastWinValue, plMaxWinValue);
    plDenomi->setCaption(Currency + " " + VirtualCreditMoney(1), 0);
}

void TBottomPanelPERUX::FrameButtons()
{
    const bool denomination = DenomiHotChange != 0 && BetOnTable() <= 0;
    pBtnDenomiPlus->setEnabled(denomination && pVirtualCreditSelectPanel->CanDoDenomiPlus());
    pBtnDenomiMinus->setEnabled(denomination && pVirtualCreditSelectPanel->CanDoDenomiMinus());
    pBtnPay->setEnabled(PayButtonEnabled());
    FrameViewButtons();
    const bool open = pRoulette != nullptr && pRoulette->AreBetsAllowed();
    pBtnDoubleUp->setVisible(BetOnTable() > 0);
    pBtnDoubleUp->setEnabled(open);
    pBtnRepeat->setVisible(!pBtnDoubleUp->isVisible());
    pBtnRepeat->setEnabled(open);
    pBtnClear->setEnabled(open);
    pBtnNeighb->setEnabled(OnStraightUp());
}

void TBottomPanelPERUX::drawLogic(gcn::Graphics* graphics)
{
    if (!FrameStart(graphics))
        return;
    FrameRoundStatus();
    FrameDevices();
    FrameValues();
    FrameButtons();
    FrameJackpotBet();
    FrameChipMarks();
    TStylePanel::drawLogic(graphics);
}
