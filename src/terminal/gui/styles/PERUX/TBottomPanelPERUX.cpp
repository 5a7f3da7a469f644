/*
 * Builds the PERUX player panel once in its constructor, then runs it from two entry points:
 * action() for presses and drawLogic() for each frame. Widgets are placed from the perux rows,
 * while TStylePanel supplies the shared building, betting and frame steps. Build order matters,
 * since later steps use widgets and fonts that earlier ones set up. The clear mode spans several
 * methods: it is a betting chip value of 0 on the client, a marked clear button and the chip
 * remembered in mChipBeforeClear, and these three have to change together.
 */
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

const gcn::Color kWhite(perux::kWhite);
const gcn::Color kCream(perux::kCream);
const gcn::Color kGrey(perux::kGrey);

// Starts from a default TStyleHooks and sets the switches and words this style needs. The result
// is stored once in kHooks, which the constructor passes to TStylePanel before its own body runs,
// so nothing here may depend on a panel instance.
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
    h.jackpotBet = {"", 1990, "Jackpot Bet", false, ": "};
    h.jackpotBet.headUpper = true;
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
    // Without a parent no widget is built and mComplete is not set here. The same holds when
    // BuildBoard() fails below.
    if (parent == nullptr)
        return;
    BuildSubPanels(parent, chooser::kPerux);
    if (pPnlPlayerPayout != nullptr)
        // Above the station's message box: a box shown while the question
        // stands (bets closing) stays readable.
        pPnlPlayerPayout->setPosition(w / 2 - perux::kPayoutLeftOfMiddle, perux::kPayoutY);
    ReadChipFontSetting();
    if (!BuildBoard([]() -> TBoardGraphics* { return new TBoardGraphicsPERUX(); }))
        return;

    SettingFonts();
    // Has to precede the RowFont() lookups below, which name a font by its index in this table.
    RowFonts(perux::kFonts);

    BuildLine(parent, perux::kDenomiLine);
    BuildKeys(perux::kDenomiKeys);

    // The jackpot display between the board's last row (to 740) and the
    // chips (from 811): over neither a bet cell nor a chip. The pot's
    // digits roll 6 pixels above and below their box, inside the frame;
    // the lucky number's box holds two digits of its font.
    const perux::Place& jackpot = perux::kJackpot;
    const perux::Place& pot = perux::kJackpotPot;
    // Comes before the labels and pots, which are placed on pJackpotOverlay and so count their
    // positions from its corner, not the screen's.
    BuildJackpotShow(jackpot.x, jackpot.y, jackpot.w, jackpot.h);
    plLuckyNumber =
        DisplayLabel(pJackpotOverlay, "", {13, 9, 44, 35}, kCream, gcn::Graphics::CENTER, RowFont(perux::APP32));
    BuildPotDisplays(pot.x, pot.y, pot.w, pot.h);
    plLuckyBetValue = DisplayLabel(pJackpotOverlay, "JACKPOT BET: 100 CREDITS", perux::kJackpotFootLine, kGrey,
                                   gcn::Graphics::RIGHT, RowFont(perux::APP14));
    // The second level, which can fall to the player as well, on a display
    // of its own.
    if (ReadJackpotEnableSetting() == 2)
        BuildSecondLevelDisplay(perux::kJackpotLevel2, pot, perux::kJackpotFootLine, RowFont(perux::APP14));

    BuildTopRow();

    const perux::Place& time = perux::kTimeBar;
    pTimeLeft = BuildTimeBar(time.x, time.y, time.w, time.h, false);

    BuildBalanceRow(parent);

    // Four chips; betting and captions both go by the stake's values.
    const styleplaces::SkinChipRow& chips = perux::kChips;
    gcn::SDLTrueTypeFont* chipFont = RowFont(perux::CHIP26);
    BuildSkinChipRow(chips, chipFont);
    // The row's value places are from the chip's corner; the radio button
    // offsets its caption from its middle.
    const int fontHeight = chipFont != nullptr ? chipFont->getHeight() : 0;
    // Turns corner-based places into middle-based offsets. With an 80 x 80 chip and a font 26
    // high, textX 40 gives 40 - 40 = 0, and textY 30 gives 30 - (40 - 13) = 3, three pixels below
    // the middle. A missing font counts as height 0.
    for (int i = 0; i < chips.count; ++i) {
        pBtnChip[i]->drawTxtXOfset = chips.textX[i] - chips.w / 2;
        pBtnChip[i]->drawTxtYOfset = chips.textY - (chips.h / 2 - fontHeight / 2);
    }
    PlaceCreditToggle(perux::kCreditToggle);

    BuildBottomRow();
    BuildLines(parent, perux::kStatusLines);
    // Runs after the balance row and the status lines are built, because the widget list takes the
    // label pointers as they stand at the call.
    Recaption();
    const perux::Place& stat = perux::kStatistics;
    pStat = new TStatisticsFrame_PERUX(this, MyUtils::ImageDir(), stat.x, stat.y, stat.w, stat.h,
                                       perux::kStatisticsNumbers);

    BuildNumberBar(perux::kWinNumbers);
    RefreshWinNumberHistory(true, true);

    BuildLockLayer(parent, perux::kLockSign, perux::kMessageBox, perux::kMessageTop);
    ReadLateralSetting();
    const int bonus = perux::kBonusSpinSize;
    // Centred by halves: on a panel 1280 wide, a box of 400 would start at 640 - 200 = 440. It is
    // created here and hidden at once.
    pBonusSpinMessageBox = new TMessageBox(this, getWidth() / 2 - bonus / 2, 0, bonus, bonus, 1, 5,
                                           gcn::Image::Lend(perux::kBonusSpinPicture), pAppFont100,
                                           perux::kBonusSpinTop, perux::kBonusSpinBorder);
    pBonusSpinMessageBox->setVisible(false);
    if (pApp != nullptr)
        pApp->AddActionListener("ClientClearEmptyBet",
                                new tavik_sdl2::TahMember<TStylePanel, void>(this, &TStylePanel::OnUnlockClearButton,
                                                                             TActionHandler::ahtExecuteEndless),
                                tavik_sdl2::ACTION_NORMAL);
    // Reached when the whole build went through; both early returns above leave before it.
    mComplete = true;
    // Sends a press of the second chip through action(), the route a player's touch takes, so the
    // opening selection is made by the same code as later ones.
    gcn::ActionEvent second(nullptr, "btnChip2");
    action(second);
}

void TBottomPanelPERUX::BuildTopRow()
{
    BuildKeys(perux::kTopKeys);
    // Button i gets an id ending in i + 1, and action() reads the width back from that last digit.
    // The ids must keep to one digit, 1 to 4, to be recognised there.
    for (size_t i = 0; i < std::size(pBtnNeighboursWide); ++i)
        pBtnNeighboursWide[i] =
            AddRadioButton(perux::kWidthStem + std::to_string(i + 1), "", perux::kWidthGroup, perux::kWidthX[i],
                           perux::kWidthY, perux::kWidthW, perux::kWidthH, nullptr, 0, 0, kWhite, 1);
    // The width and the marked button are set separately and must agree: index 1 is the button for
    // width 2.
    LateralCurrentWidth = 2;
    pBtnNeighboursWide[1]->setSelected(true);
}

void TBottomPanelPERUX::BuildBalanceRow(gcn::Container* parent)
{
    BuildLine(parent, perux::kGameMessage);
    // Addresses of the member pointers, so the loop can fill each member directly. The rows must
    // follow the order of perux::kBalances, since k indexes both; a swapped row would put a value
    // in the wrong place.
    TStyleLabel** const rows[][2] = {{&plCurrentCreditCaption, &plCurrentCreditValue},
                                     {&plCurrentBetCaption, &plCurrentBetValue},
                                     {&plLastBetCaption, &plLastBetValue},
                                     {&plCurrentWinCaption, &plCurrentWinValue},
                                     {&plLastWinCaption, &plLastWinValue},
                                     {&plMaxWinCaption, &plMaxWinValue}};
    for (size_t k = 0; k < std::size(rows); ++k) {
        *rows[k][0] = BuildLine(parent, perux::kBalances[k].caption);
        *rows[k][1] = BuildLine(parent, perux::kBalances[k].value);
        // The value alone joins the list; its caption is left off.
        mLockHidden.push_back(*rows[k][1]);
    }
}

void TBottomPanelPERUX::BuildBottomRow()
{
    BuildKey(perux::kPayKey);
    BuildKey(perux::kStatisticsKey);
    BuildKeys(perux::kViewKeys);
    const perux::Place& at = perux::kClearKey;
    auto* clear =
        AddRadioButton(perux::kClearId, "", perux::kClearGroup, at.x, at.y, at.w, at.h, nullptr, 0, 0, kWhite, 1);
    // Each press flips the mark, and Clear() relies on it: marked means clearing begins, unmarked
    // means it ends.
    clear->ToggleMarkedOnClick = true;
    clear->SensibleToMouseDown = false;
    clear->setSelected(false);
    pBtnClear = clear;
    BuildKeys(perux::kRepeatKeys);
    BuildKey(perux::kStartKey);
}

void TBottomPanelPERUX::Recaption()
{
    // In the order of the perux slots. The assertion below checks the count but not the order, so
    // a new slot needs its widget at the same position here.
    gcn::Widget* const widgets[] = {plCurrentCreditCaption, plCurrentBetCaption, plLastBetCaption, plCurrentWinCaption,
                                    plLastWinCaption,       plMaxWinCaption,     plMalfunction,    pPlayboardNum};
    static_assert(std::size(widgets) == perux::SLOT_COUNT);
    WriteCaptions(perux::kCaptions, widgets);
}

// Runs after the press has already flipped the mark. Marking takes back the last bet if the
// current field holds one, then enters clear mode. Unmarking first restores the betting chip and
// then calls ButtonClear(true).
void TBottomPanelPERUX::Clear()
{
    auto* clear = static_cast<TStyleRadioButton*>(pBtnClear);
    TRouletteClient* client = pRoulette;
    if (clear->isSelected()) {
        if (client->GetBet(client->GetCurrentBetX(), client->GetCurrentBetY()) > 0)
            client->ClrLastBet();
        // Board touches clear until the button is unmarked.
        mChipBeforeClear = CurrentChipIndex;
        // The chip index has to be saved before this call, because the value 0 makes the
        // chip-value listener move CurrentChipIndex.
        client->SetBettingChipValue(0);
    } else {
        OnUnlockClearButton();
        client->ButtonClear(true);
    }
}

// Ends clear mode, from Clear() or on the ClientClearEmptyBet action. If the client's value is no
// longer 0, a chip has been chosen meanwhile and that choice is kept. Without chip values or a
// client, only the mark is removed.
void TBottomPanelPERUX::OnUnlockClearButton()
{
    const uint64_t* chips = StakeChipValues();
    auto* clear = static_cast<TStyleRadioButton*>(pBtnClear);
    if (chips != nullptr && pRoulette != nullptr) {
        // Still clearing: the chip-value listener has moved the chosen chip
        // to one worth the clearing value 0; the chip of before comes back.
        if (pRoulette->GetBettingChipValue() == 0) {
            CurrentChipIndex = mChipBeforeClear;
            // The remembered chip may be out of range or worth nothing at the present stake. If
            // index 3 was saved and chips[3] is now 0, index 1 is taken instead.
            if (CurrentChipIndex < 0 || CurrentChipIndex >= CHIP_COUNT || chips[CurrentChipIndex] == 0)
                CurrentChipIndex = 1;
        }
        // Chip values are 64-bit but the client takes an int, so a stake's values must fit in one.
        pRoulette->SetBettingChipValue(static_cast<int>(chips[CurrentChipIndex]));
    }
    if (clear != nullptr)
        clear->setSelected(false);
}

// Matches this style's own ids first, then offers the id to the shared handlers in turn. The first
// to return true ends the chain, which is why that branch is empty. The balance unit comes last,
// and its change rewrites the captions.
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
        // For "btnSetNeighbWide3", the character at 16 gives '3' - '0' = 3. The next neighbour bet
        // uses the new width; bets already placed are not touched.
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
    // The money worth of one credit, rewritten each frame, so a changed denomination shows without
    // a separate refresh.
    plDenomi->setCaption(Currency + " " + VirtualCreditMoney(1), 0);
}

void TBottomPanelPERUX::FrameButtons()
{
    // Both denomination keys are off while any bet lies on the table or when DenomiHotChange is 0.
    const bool denomination = DenomiHotChange != 0 && BetOnTable() <= 0;
    pBtnDenomiPlus->setEnabled(denomination && pVirtualCreditSelectPanel->CanDoDenomiPlus());
    pBtnDenomiMinus->setEnabled(denomination && pVirtualCreditSelectPanel->CanDoDenomiMinus());
    pBtnPay->setEnabled(PayButtonEnabled());
    FrameViewButtons();
    // No client counts as betting closed, which disables the double, repeat and clear keys.
    const bool open = pRoulette != nullptr && pRoulette->AreBetsAllowed();
    pBtnDoubleUp->setVisible(BetOnTable() > 0);
    pBtnDoubleUp->setEnabled(open);
    // Read back after pBtnDoubleUp is set, so the two keys take turns: with a bet of 5 the double
    // key shows, with none the repeat key.
    pBtnRepeat->setVisible(!pBtnDoubleUp->isVisible());
    pBtnRepeat->setEnabled(open);
    pBtnClear->setEnabled(open);
    // The same test action() makes before placing the neighbour bet.
    pBtnNeighb->setEnabled(OnStraightUp());
}

// Brings the widgets up to date before the base class runs its drawLogic(), so the frame shows
// current values. When FrameStart() refuses, the updates and the base call are both skipped.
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
