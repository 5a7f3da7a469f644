#include "terminal/gui/styles/NARO/TBottomPanelNARO.h"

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

const gcn::Color kWhite(naro::kWhite);
const gcn::Color kBlack(naro::kBlack);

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
    RowFonts(naro::kFonts);

    BuildButtons();
    const naro::Place& lastWin = naro::kLastWinNumber;
    BuildLastWinPictures(lastWin.x, lastWin.y, lastWin.w, lastWin.h);
    BuildJackpot();
    BuildChipsAndStart();

    const naro::Place& time = naro::kTimeBar;
    pTimeLeft = BuildTimeBar(time.x, time.y, time.w, time.h, true);

    BuildLine(parent, naro::kGameMessage);

    PlaceCreditToggle(naro::kCreditToggle);

    BuildCreditList(parent);
    BuildLines(parent, naro::kStatusLines);
    Recaption();

    // The column's field as the table picture paints it, under the column.
    const naro::Place& field = naro::kStatisticsKey.at;
    mColumnField = new TStyleContainer(this, field.x, field.y, field.w, field.h);
    // The picture's only reference is the field's: it goes with the field.
    mColumnField->SetBackgroundImage(SubImage(pimgNormal, field.x, field.y, field.w, field.h, 1));
    mColumnField->setVisible(false);
    // The column starts empty: it shows the rows read for the current source.
    BuildNumberBar(naro::kWinNumbers);
    const naro::Place& stat = naro::kStatistics;
    pStat = new TStatisticsFrame_NARO(this, MyUtils::ImageDir(), stat.x, stat.y, stat.w, stat.h,
                                      naro::kStatisticsNumbers);
    RefreshWinNumberHistory(true, true);
    // Called through a local: GCC 12's undefined-behaviour check of a member
    // function pointer call on a base class's member reads the object from a
    // slot it sets for virtual functions only, and reports a bad object.
    TStyleButton2* statistics = BuildKey(naro::kStatisticsKey);
    for (auto setter : {&TStyleButton2::setHighImage, &TStyleButton2::setDownImage, &TStyleButton2::setNormalImage,
                        &TStyleButton2::setDisabledImage})
        (statistics->*setter)(nullptr);

    BuildLockLayer(parent, naro::kLockSign, naro::kMessageBox);
    mComplete = true;
    gcn::ActionEvent second(nullptr, "btnChip2");
    action(second);
}

void TBottomPanelNARO::BuildButtons()
{
    BuildKeys(naro::kSideKeys);
    // These three write their captions themselves: greyed as light as the
    // picture's keys, not darker.
    for (TStyleButton2* key : {pLang, pBtnLock, pbtnHelp})
        key->TextColorDisabled = gcn::Color(naro::kGreyedCaption);

    if (doubleZero) {
        BuildKeys(naro::kTwinRow);
        pBtnZerroGame = pBtnBigSeries;
    } else {
        BuildKeys(naro::kSingleRow);
    }

    TStyleRadioButton** const wide[] = {&pBtnWideBet0, &pBtnWideBet1, &pBtnWideBet2, &pBtnWideBet4, &pBtnWideBet6};
    for (int i = 0; i < 5; ++i) {
        const naro::Place at = naro::RowKey(i);
        *wide[i] = AddRadioButtonFromTrack(naro::kWideIds[i], "", naro::kWideGroup, at.x, at.y, at.w, at.h, nullptr,
                                           0, 0, kWhite, 1);
        (*wide[i])->setVisible(false);
    }
    pBtnWideBet0->setSelected(true);
    mTableButtons = {pBtnZerroGame, pBtnBigSeries, pBtnOrphans, pBtnSmallSeries, pBtnMax};

    BuildKey(naro::kDenomiKey);
}

void TBottomPanelNARO::BuildJackpot()
{
    BuildJackpotShow(100, 158, 271, 60);
    plLuckyNumber =
        DisplayLabel(pJackpotOverlay, "", {73, 8, 30, 34}, kWhite, gcn::Graphics::CENTER, RowFont(naro::APP22));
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
    BuildSkinChipRow(naro::kChips, RowFont(naro::CHIP23));

    BuildKey(naro::kStartKey);

    // The ring of lights around the start button: the double-zero wheel's.
    const naro::Place& ring = naro::kLights;
    pStyleLights = new TStyleLights(this, ring.x, ring.y, ring.w, ring.h);
    if (doubleZero) {
        pStyleLights->NumbersCount = naro::kTwinLights;
        SetLightPictures(pStyleLights, naro::kTwinLightStem, naro::kLightType);
    }
    pStyleLights->setEnabled(doubleZero);
    pStyleLights->setVisible(doubleZero);
    const naro::Place& light = naro::kLightStart;
    TStyleLightsButton* start = pStyleLights->AddLightButton(naro::kStartKey.id, "", light.x, light.y, light.w, light.h);
    start->Lights = pStyleLights;
    start->addActionListener(this);
}

void TBottomPanelNARO::BuildCreditList(gcn::Container* parent)
{
    // Over the balance toggle: touches go through the list to the toggle.
    BuildBalanceList(parent, naro::kCreditList);
    for (int line = 0; line < 6; ++line) {
        pCreditInfo->SetCellFont(0, line, pCreditStatusFont);
        pCreditInfo->SetCellAligment(0, line, line % 2 == 0 ? gcn::Graphics::LEFT : gcn::Graphics::RIGHT);
    }
    pCreditInfo->ShowNow();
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
    FrameStatistics();
    TStylePanel::drawLogic(graphics);
}

void TBottomPanelNARO::FrameStatistics()
{
    // The window comes up over the whole panel (its edges would cut the
    // keys along the board): the win-number column, its field and its key
    // stay over it, whole, so the touch that opened it closes it.
    const bool up = pStat->IsUp;
    if (mColumnField->isVisible() == up)
        return;
    mColumnField->setVisible(up);
    if (!up)
        return;
    gcn::Widget* const column[] = {mColumnField, pWinNumbers, pBtnStatistics};
    for (gcn::Widget* part : column)
        part->requestMoveToTop();
}
