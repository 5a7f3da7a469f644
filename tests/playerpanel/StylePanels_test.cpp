// The NARO, NARO2, PERUX, ZELK and FYO player panels and the hooks every
// style panel shares, on
// a real betting client and bet book over an embedded database: the panels
// built in the software renderer from the panel art tool's pictures, real
// SDL touches, texts and pixels read back.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TAnyGameClient.h"
#include "components/TVideoControl2.h"
#include "TLangMessages.h"
#include "TLocks.h"
#include "TRNGManager.h"
#include "panel-art/PanelArt.h"
#include "support/NoCreditWarning.h"
#include "support/PanelSkins.h"
#include "support/PaintedArt.h"
#include "support/PaintedStyle.h"
#include "support/PresetArt.h"
#include "support/RepeatKeySteps.h"
#include "support/FigureGlyphs.h"
#include "support/OfferedJackpot.h"
#include "support/PanelStatics.h"
#include "support/RouletteClientStation.h"
#include "support/StyleRowFields.h"
#include "support/StationMoneySide.h"
#include "support/StoredSettings.h"
#include "support/TestVideo.h"
#include "support/WaitFor.h"
#include "support/WheelSources.h"
#include "support/TestImages.h"
#include "support/WidgetHarness.h"
#include "terminal/jackpot/TJackpotClient.h"
#include "terminal/round/TBetGrid.h"
#include "terminal/gui/comp/TBoardGraphics.h"
#include "terminal/gui/styles/ZELK/TBoardGraphicsZELK.h"
#include "terminal/gui/comp/TBoardGeometry.h"
#include "terminal/gui/comp/TMessageBox.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleCyphers2.h"
#include "terminal/gui/comp/TStyleGlyphLabel.h"
#include "terminal/gui/comp/TStyleImageList.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/EBoardButtons.h"
#include "terminal/gui/comp/TStyleLights.h"
#include "terminal/gui/comp/TStyleLights2.h"
#include "terminal/gui/comp/TStyleOdoValueLabel.h"
#include "terminal/gui/comp/TStyleLightsButton.h"
#include "terminal/gui/comp/TStyleListBox.h"
#include "terminal/gui/comp/TStyleNumberBar.h"
#include "terminal/gui/comp/TStyleRadioButton.h"
#include "terminal/gui/styles/FYO/TBottomPanelFYO.h"
#include "terminal/gui/player/TBoardPanel.h"
#include "terminal/gui/styles/NARO/TBottomPanelNARO.h"
#include "terminal/gui/styles/NARO2/TBottomPanelNARO2.h"
#include "terminal/gui/styles/KORVA/TPresetsPanelKORVA.h"
#include "terminal/gui/styles/PERUX/TBottomPanelPERUX.h"
#include "terminal/gui/styles/ZELK/TBottomPanelZELK.h"
#include "terminal/gui/styles/NARO/TNaroPlaces.h"
#include "terminal/gui/styles/PERUX/TPeruxPlaces.h"
#include "terminal/gui/styles/TZelkFyoPlaces.h"
#include "terminal/gui/player/TPayoutPanel.h"
#include "terminal/gui/player/TVideoPanel.h"

using namespace tavik_sdl2;

namespace {

// The largest of the styles' screens; each panel is built on its own.
constexpr int kW = 1280;
constexpr int kH = 1024;
constexpr int64_t kPaidIn = 1000;


void* Data(int value)
{
    return reinterpret_cast<void*>(intptr_t(value));
}

// With STYLE_SCREEN_DIR set, a screen read back is kept there as <name>.png
// to be looked at.
void KeepScreen(const std::vector<uint32_t>& screen, const std::string& name)
{
    const char* keep = std::getenv("STYLE_SCREEN_DIR");
    if (keep == nullptr)
        return;
    std::vector<uint32_t> opaque = screen;
    for (uint32_t& pixel : opaque)
        pixel |= 0xFF000000u;
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(opaque.data(), kW, kH, 32, kW * 4, SDL_PIXELFORMAT_ARGB8888);
    IMG_SavePNG(picture, (std::string(keep) + "/" + name + ".png").c_str());
    SDL_FreeSurface(picture);
}

struct StyleCase {
    const char* name;
    TFlavour flavour;
    boardgeo::TBoardStyle board;
    bool (*paint)(const std::string&);
    TStylePanel* (*make)(gcn::Container* parent);
};

const StyleCase kZelk{
    "ZELK", ZELK_FLAVOUR, boardgeo::STYLE_ZELK, panelart::PaintZelkStyle,
    [](gcn::Container* parent) -> TStylePanel* { return new TBottomPanelZELK(parent, 0, 0, 1024, 768); }};
const StyleCase kFyo{"FYO", FYO_FLAVOUR, boardgeo::STYLE_FYO, panelart::PaintFyoStyle,
                     [](gcn::Container* parent) -> TStylePanel* { return new TBottomPanelFYO(parent, 0, 0, 1024, 768); }};
const StyleCase kNaro{
    "NARO", NARO_FLAVOUR, boardgeo::STYLE_NARO, panelart::PaintNaroPanel,
    [](gcn::Container* parent) -> TStylePanel* { return new TBottomPanelNARO(parent, 0, 0, 1024, 768); }};
const StyleCase kPerux{
    "PERUX", PERUX_FLAVOUR, boardgeo::STYLE_PERUX, panelart::PaintPeruxPanel,
    [](gcn::Container* parent) -> TStylePanel* { return new TBottomPanelPERUX(parent, 0, 0, 1280, 1024); }};
const StyleCase kNaro2{
    "NARO2", NARO2_FLAVOUR, boardgeo::STYLE_NARO2, panelart::PaintNaro2Panel,
    [](gcn::Container* parent) -> TStylePanel* { return new TBottomPanelNARO2(parent, 0, 0, 1280, 1024); }};
const StyleCase* const kStyles[] = {&kNaro2, &kNaro, &kPerux, &kZelk, &kFyo};

class StylePanelTest : public ::testing::Test {
protected:
    explicit StylePanelTest(bool gridBoard = true, bool doubleZero = false) : cs(doubleZero, gridBoard)
    {
        cs.st.Param("ScreenW", std::to_string(kW));
        cs.st.Param("ScreenH", std::to_string(kH));
        // Credits shown, the toggle to money offered.
        cs.st.Param("SHOW_MAIN_BALANCE_IN_CREDIT", "3");
        // NARO2's first (it paints the KORVA panel's pictures too); the last
        // painted keeps a shared file name's picture: ZELK's and FYO's
        // pictures as their tests know them.
        EXPECT_TRUE(CopyPaintedArt("naro2-panel", harness.dir.string(), kNaro2.paint));
        for (const StyleCase* style : kStyles) {
            if (style != &kNaro2) {
                EXPECT_TRUE(style->paint(harness.dir.string())) << style->name;
            }
        }
    }
    ~StylePanelTest() override
    {
        Drop();
        ResetPanelStatics();
        TBoardGraphics::pbX = TBoardGraphics::pbY = TBoardGraphics::pbW = TBoardGraphics::pbH = 0;
        TStyleButton2::pLangMessages = nullptr;
        TStyleLabel::pLangMessages = nullptr;
        TStyleGlyphLabel::pLangMessages = nullptr;
    }

    TStylePanel* Build(const StyleCase& style)
    {
        Drop();
        TerminalFlavour = style.flavour;
        const boardgeo::TBoardPlacement place = boardgeo::Placement(style.board);
        TBoardGraphics::pbX = place.x;
        TBoardGraphics::pbY = place.y;
        TBoardGraphics::pbW = place.w;
        TBoardGraphics::pbH = place.h;
        panel = style.make(harness.top);
        panel->TPanelBase::setVisible(true);
        return panel;
    }
    void Drop()
    {
        if (panel == nullptr)
            return;
        harness.top->remove(panel);
        delete panel;
        panel = nullptr;
    }

    // A short jackpot-win clip where the panels load theirs.
    void WriteWinVideo()
    {
        TestVideoSpec win;
        win.width = 64;
        win.height = 36;
        win.frames = 10;
        ASSERT_TRUE(MakeTestVideo((harness.dir / "JackpotWin.mp4").string(), win));
    }
    void Tap(gcn::Widget* widget) { harness.Tap(widget); }
    void Frame() { harness.Turn(); }
    void Key(const char* id) { panel->action(gcn::ActionEvent(nullptr, id)); }
    uint64_t Chip(int index) { return cs.bets->getStake()->ChipValues[index]; }

    RouletteClientStation cs;
    WidgetHarness harness{cs.st.app(), kW, kH};
    PanelSkins skins{harness.canvas.renderer, kW, kH};
    TStylePanel* panel = nullptr;
};

// ---- the hooks every style shares, one table over the styles

TEST_F(StylePanelTest, RoundHooksAsEachStyleHasThem)
{
    struct Row {
        const StyleCase* style;
        bool startShowsNumber;   // the start button carries the win number
        bool placeholder;        // an empty ball at bets closed
        bool leavesEraser;       // the eraser stays selected at bets closed
        bool clearsValuesLater;  // bet and win to display cleared 3000 ms after bets open
    };
    const Row rows[] = {{&kNaro, false, false, false, true},
                        {&kPerux, false, false, false, true},
                        {&kZelk, true, false, true, false},
                        {&kFyo, false, true, false, true},
                        {&kNaro2, false, false, false, true}};
    ASSERT_EQ(Chip(0), 0u) << "the stake's first chip is the eraser";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.style->name);
        Build(*row.style);
        Frame();
        panel->WinValueToDisplayCredits = 40;
        panel->OnBetsOpen();
        if (panel->pBtnStart != nullptr) {
            EXPECT_TRUE(panel->pBtnStart->isEnabled());
            EXPECT_EQ(panel->pBtnStart->getCaption(), "");
        }
        Frame();
        harness.Advance(3100);
        Frame();
        Frame();
        EXPECT_EQ(panel->WinValueToDisplayCredits, row.clearsValuesLater ? 0 : 40);

        const int shownBefore = panel->pWinNumbers->numbers[0].Number;
        panel->CurrentChipIndex = 0;
        panel->OnBetsClosed();
        EXPECT_EQ(panel->CurrentChipIndex, row.leavesEraser ? 0 : 1);
        if (panel->pBtnStart != nullptr) {
            EXPECT_FALSE(panel->pBtnStart->isEnabled());
        }
        EXPECT_EQ(panel->pWinNumbers->numbers[0].Number, row.placeholder ? -1 : shownBefore);

        // Outside 0..37 nothing moves.
        for (int nothing : {-1, 38})
            panel->OnCalculateWins("SACalculateWinsCreate", Data(nothing), nullptr);
        EXPECT_EQ(panel->pWinNumbers->numbers[0].Number, row.placeholder ? -1 : shownBefore);

        panel->OnCalculateWins("SACalculateWinsCreate", Data(17), nullptr);
        EXPECT_EQ(panel->pWinNumbers->numbers[0].Number, 17);
        // The empty ball took the number: the one before is still second.
        EXPECT_EQ(panel->pWinNumbers->numbers[1].Number, shownBefore);
        if (row.startShowsNumber) {
            EXPECT_EQ(panel->pBtnStart->getCaption(), "17");
        }
        if (panel->pStyleLights != nullptr) {
            EXPECT_EQ(panel->pStyleLights->winNum, 17);
        }
        if (panel->pilLastWinNumber != nullptr) {
            EXPECT_EQ(panel->pilLastWinNumber->CurrentImage(), 17);
        }
        EXPECT_TRUE(panel->isReadyForNewGame());
    }
}

// Without credit while bets are open every press these styles take warns
// first, whatever its id, the start's too.
TEST_F(StylePanelTest, WithoutCreditEveryPressWarnsFirst)
{
    cs.OpenBets();
    for (const StyleCase* style : kStyles) {
        SCOPED_TRACE(style->name);
        Build(*style);
        Frame();
        ExpectNoCreditWarnings(*panel, harness, {{"", true}, {"btnNoSuchKey", true}, {"btnStart", true}});
    }
}

// The neighbour, max and start keys as each style's row has them. A
// neighbour press on a straight up lays what the client's neighbour bet of
// the style's width (0: the lateral setting's) and mode lays; max on a
// split lays what the client's max lays there, nothing where the style
// keeps the key to straight ups; the start press sends the start,
// greys the start button where there is one and tells the station.
TEST_F(StylePanelTest, NeighbourMaxAndStartKeysAsEachStyleHasThem)
{
    struct Neighbours {
        const char* id;
        int width, mode;
    };
    struct Row {
        const StyleCase* style;
        std::vector<Neighbours> keys;
        bool straightUpOnly;
    };
    // PERUX's second key bets the width its selectors chose.
    const Row rows[] = {{&kNaro2, {{"btnNeighb", 2, 2}, {"btnNeighb1", 0, 4}}, false},
                        {&kNaro, {{"btnNeighb", 0, 4}, {"btnNeighb1", 2, 2}}, false},
                        {&kPerux, {{"btnNeighb", 0, 4}}, true},
                        {&kZelk, {{"btnNeighb", 1, 2}, {"btnNeighb1", 2, 2}}, false},
                        {&kFyo, {{"btnNeighb", 2, 2}, {"btnNeighb1", 0, 4}}, true}};
    using Table = std::map<std::pair<int, int>, int>;
    const auto table = [&] {
        Table bets;
        for (int x = 0; x < betgrid::WIDTH; ++x)
            for (int y = 0; y < betgrid::HEIGHT; ++y)
                if (cs.bets->getBet(x, y) != 0)
                    bets[{x, y}] = cs.bets->getBet(x, y);
        return bets;
    };
    // What a call of the client lays from a cell, the table emptied after.
    const auto laidBy = [&](int x, int y, const std::function<void()>& call) {
        cs.client->SetCurrentBet(x, y);
        cs.client->mLateralWidth = 1;
        call();
        const Table laid = table();
        cs.client->ClearBets();
        return laid;
    };
    cs.client->balance->PayIn(credit::CREDIT_CASHABLE, kPaidIn);
    cs.OpenBets();
    // The table cleared whenever bets are open.
    cs.client->mDisableClearAllAfterBlow = 0;
    cs.st.app().RecordActions("AfterGameStartPressed");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.style->name);
        Build(*row.style);
        Frame();
        panel->OnBetsOpen();
        // The straight up on 17.
        for (const Neighbours& key : row.keys) {
            SCOPED_TRACE(key.id);
            const int width = key.width != 0 ? key.width : static_cast<int>(panel->LateralMaxWidth);
            const Table expected = laidBy(12, 3, [&] { cs.client->Lateral(width, key.mode); });
            ASSERT_FALSE(expected.empty());
            EXPECT_EQ(laidBy(12, 3, [&] { Key(key.id); }), expected);
        }
        // A split beside 17.
        ASSERT_EQ(cs.bets->getBetType(13, 3), BET_CAVAL);
        const Table max = laidBy(13, 3, [&] { cs.client->MaxBet(false); });
        ASSERT_FALSE(max.empty());
        EXPECT_EQ(laidBy(13, 3, [&] { Key("btnMax"); }), row.straightUpOnly ? Table() : max);

        cs.st.app().TakeActions();
        const int sent = cs.st.app().CountLog("GAME_START signal sent to caldrion.");
        Key("btnStart");
        EXPECT_EQ(cs.st.app().CountLog("GAME_START signal sent to caldrion."), sent + 1);
        if (panel->pBtnStart != nullptr) {
            EXPECT_FALSE(panel->pBtnStart->isEnabled());
        }
        EXPECT_EQ(cs.st.app().TakeActions(), std::vector<std::string>{"AfterGameStartPressed"});
    }
}

// A round quicker than the clearing of the last round's figures: its own
// bet and win stay shown when that time comes.
TEST_F(StylePanelTest, AQuickRoundKeepsItsOwnWinPastTheClearingOfTheLastRound)
{
    for (const StyleCase* style : {&kNaro, &kPerux, &kFyo, &kNaro2}) {
        SCOPED_TRACE(style->name);
        Build(*style);
        Frame();
        panel->WinValueToDisplayCredits = 40;
        panel->OnBetsOpen();
        Frame();
        // Bets close as the station closes them: through its action.
        harness.app.GenerateAction("SACloseBetsEnter", nullptr, tavik_sdl2::ACTION_ANY);
        harness.RunActions();
        panel->OnCalculateWins("SACalculateWinsCreate", Data(17), nullptr);
        // The round's bet and its win on display.
        panel->BetValueToDisplayCredits = 2;
        panel->WinValueToDisplayCredits = 72;
        harness.Advance(3100);
        Frame();
        Frame();
        EXPECT_EQ(panel->BetValueToDisplayCredits, 2);
        EXPECT_EQ(panel->WinValueToDisplayCredits, 72);
    }
}

TEST_F(StylePanelTest, LockAndScreenSaverAsEachStyleHasThem)
{
    struct Row {
        const StyleCase* style;
        bool hidesPanel;         // the whole panel goes while locked
        bool disablesInput;      // panel and board take no touch while locked
        bool valuesUnderAnyLock; // the balance values hide under any lock, not only the general one
        bool screensaverResets;  // table view, no wide bet, the second chip
    };
    const Row rows[] = {{&kNaro, false, true, true, true},
                        {&kPerux, false, true, false, true},
                        {&kZelk, true, true, true, false},
                        // FYO keeps its four figures under a door or a pause.
                        {&kFyo, false, false, false, true},
                        {&kNaro2, false, true, false, true}};
    cs.client->balance->PayIn(credit::CREDIT_CASHABLE, kPaidIn);
    // The hopper's pay-out lock, as the money devices register it.
    cs.client->Lock.AddLock(TBottomPanel::HOPPER_PAYOUT_LOCK_ID, "Hopper pay-out", 0, "Hopper pay-out");
    cs.client->Lock.AddLock(TStylePanel::GENERAL_LOCK_ID, "General", 0, "General");
    cs.st.app().RecordActions("ToggleTrackMode");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.style->name);
        Build(*row.style);
        Frame();
        for (int lock : {TBottomPanel::HOPPER_PAYOUT_LOCK_ID, TBottomPanel::USER_LOCK_ID, TStylePanel::GENERAL_LOCK_ID}) {
            SCOPED_TRACE(lock);
            cs.client->Lock.LockID(lock);
            ASSERT_TRUE(cs.client->Lock.IsIDLocked(lock));
            panel->OnClientLock();
            Frame();
            harness.Advance(1000);
            Frame();
            // The hopper's pay-out shows no lock picture; the style's own
            // lock steps run all the same.
            EXPECT_EQ(panel->pLockOverlay->isVisible(), lock != TBottomPanel::HOPPER_PAYOUT_LOCK_ID);
            EXPECT_EQ(panel->isVisible(), !row.hidesPanel);
            EXPECT_EQ(panel->isEnabled(), !row.disablesInput);
            const bool valuesHidden = row.valuesUnderAnyLock || lock == TStylePanel::GENERAL_LOCK_ID;
            ASSERT_FALSE(panel->mLockHidden.empty());
            for (gcn::Widget* value : panel->mLockHidden)
                EXPECT_EQ(value->isVisible(), !valuesHidden);
            if (row.style == &kNaro2) {
                EXPECT_FALSE(panel->pBoardPanel->isEnabled());
            }
            cs.client->Lock.UnlockID(lock);
            panel->OnClientUnlock();
            Frame();
            EXPECT_TRUE(panel->isVisible());
            EXPECT_TRUE(panel->isEnabled());
            EXPECT_FALSE(panel->pLockOverlay->isVisible());
            for (gcn::Widget* value : panel->mLockHidden)
                EXPECT_TRUE(value->isVisible());
        }

        Key("btnChip4");
        cs.client->SetWideBet(2);
        Frame();
        cs.st.app().TakeActions();
        panel->OnScreensaverShow();
        Frame();
        const std::vector<std::string> raised = cs.st.app().TakeActions();
        if (!row.screensaverResets) {
            EXPECT_EQ(panel->CurrentChipIndex, 3);
            EXPECT_EQ(cs.client->WideBetValue, 2);
            EXPECT_TRUE(raised.empty());
        } else {
            EXPECT_EQ(panel->CurrentChipIndex, 1);
            EXPECT_EQ(cs.client->GetBettingChipValue(), static_cast<int>(Chip(1)));
            if (auto* fyo = dynamic_cast<TBottomPanelFYO*>(panel)) {
                EXPECT_EQ(fyo->plCurrentChipValue->getCaption(), std::to_string(Chip(1)));
            } else if (panel->pBtnWideBet0 != nullptr) {
                EXPECT_TRUE(panel->pBtnWideBet0->isSelected() && panel->pBtnChip[1]->isSelected());
            }
            EXPECT_EQ(cs.client->WideBetValue, 0);
            EXPECT_EQ(raised, std::vector<std::string>{"ToggleTrackMode:2"});
        }
    }
}

TEST_F(StylePanelTest, ViewStakeAndOtherStationsStartLeaveTheseStylesAlone)
{
    for (const StyleCase* style : {&kZelk, &kFyo}) {
        SCOPED_TRACE(style->name);
        Build(*style);
        Key("btnChip3");
        Frame();
        // The client's chip differs from the selected one: a stake hook
        // would set it back.
        cs.client->SetBettingChipValue(static_cast<int>(Chip(4)));
        const int chipValue = cs.client->GetBettingChipValue();
        const std::string chipCaption = panel->pBtnChip[2] ? panel->pBtnChip[2]->getCaption() : "";
        for (int view : {1, 2}) {
            panel->OnTableTrackToggle("OnTableTrackToggle", Data(view), nullptr);
            panel->OnTableTrackFinish("OnTableTrackFinish", Data(view), nullptr);
        }
        panel->OnStakeChange("OnBetsStakeChange", cs.bets->getStake(), nullptr);
        panel->BtnStartBlink(nullptr, nullptr);
        EXPECT_EQ(panel->CurrentChipIndex, 2);
        EXPECT_EQ(cs.client->GetBettingChipValue(), chipValue);
        if (panel->pBtnChip[2] != nullptr) {
            EXPECT_EQ(panel->pBtnChip[2]->getCaption(), chipCaption);
        }
        if (panel->pBtnStart != nullptr) {
            EXPECT_FALSE(panel->pBtnStart->bLinkParameter);
        }
    }
}

// NARO and PERUX swap their buttons with the board's view, and a stake
// change sets the chip and the limits (NARO on its denomination button;
// PERUX's denomination buttons keep their faces).
TEST_F(StylePanelTest, ViewAndStakeOfTheTableAndRacetrackStyles)
{
    for (const StyleCase* style : {&kNaro, &kPerux}) {
        SCOPED_TRACE(style->name);
        const bool naro = style == &kNaro;
        Build(*style);
        Frame();
        if (naro)
            panel->pBtnWideBet4->setSelected(true);
        panel->OnTableTrackToggle("OnTableTrackToggle", Data(2), nullptr);
        Frame();
        EXPECT_FALSE(panel->pBtnTrack->isVisible());
        EXPECT_TRUE(panel->pBtnBoard->isVisible());
        if (naro) {
            EXPECT_EQ(cs.client->WideBetValue, 4);
            EXPECT_TRUE(panel->pBtnWideBet4->isVisible());
            EXPECT_FALSE(panel->pBtnMax->isVisible());
        } else {
            EXPECT_EQ(panel->pMainText->getY(), 790);
        }
        panel->OnTableTrackToggle("OnTableTrackToggle", Data(1), nullptr);
        Frame();
        EXPECT_TRUE(panel->pBtnTrack->isVisible());
        EXPECT_FALSE(panel->pBtnBoard->isVisible());
        EXPECT_EQ(cs.client->WideBetValue, 0);
        if (naro) {
            EXPECT_FALSE(panel->pBtnWideBet4->isVisible());
            EXPECT_TRUE(panel->pBtnMax->isVisible());
        } else {
            EXPECT_EQ(panel->pMainText->getY(), 769);
        }
        // Any other view changes nothing.
        panel->OnTableTrackToggle("OnTableTrackToggle", Data(7), nullptr);
        EXPECT_TRUE(panel->pBtnTrack->isVisible());

        Key("btnChip3");
        cs.client->SetBettingChipValue(static_cast<int>(Chip(4)));
        panel->pBtnChip[2]->setCaption("stale");
        panel->OnStakeChange("OnBetsStakeChange", cs.bets->getStake(), nullptr);
        Frame();
        EXPECT_EQ(cs.client->GetBettingChipValue(), static_cast<int>(Chip(2)));
        EXPECT_EQ(panel->pBtnChip[2]->getCaption(), std::to_string(Chip(2)));
        if (naro) {
            EXPECT_NE(panel->pBtnDenomi->getCaption().find(panel->Currency), std::string::npos)
                << panel->pBtnDenomi->getCaption();
        } else {
            EXPECT_EQ(panel->pBtnDenomiPlus->getCaption(), "");
        }
        // No other station pressed start: the start button does not blink.
        panel->BtnStartBlink(nullptr, nullptr);
        EXPECT_FALSE(panel->pBtnStart->bLinkParameter);
    }
}

// The denomination's credit is 10 of the meters' credits: a balance that is
// not a whole number of them shows the whole ones, never a -1.
struct DenominationOf : TAnyGameClient {
    static void Set(TAnyGameClient& client, int32_t credits)
    {
        client.*(&DenominationOf::VirtualCreditCoefficient) = credits;
    }
};

TEST_F(StylePanelTest, ABalanceOfPartCreditsShowsTheWholeOnes)
{
    cs.client->balance->PayIn(credit::CREDIT_CASHABLE, 1005);
    const std::pair<const StyleCase*, std::function<std::string()>> rows[] = {
        {&kZelk, [&] { return panel->pCreditInfo->GetCellCaption(1, 0); }},
        {&kNaro, [&] { return panel->pCreditInfo->GetCellCaption(0, 1); }},
        {&kPerux, [&] { return panel->plCurrentCreditValue->getCaption(); }},
        {&kFyo, [&] { return panel->plCurrentCreditValue->getCaption(); }}};
    for (const auto& [style, balance] : rows) {
        SCOPED_TRACE(style->name);
        // After the panel: its denomination chooser sets the first one.
        Build(*style);
        DenominationOf::Set(*cs.client, 10);
        panel->ShowPlayerBalanceInCredit = true;
        Frame();
        EXPECT_EQ(balance(), "100");
    }
    DenominationOf::Set(*cs.client, 0);
}

// The short styles' tables: each row's widget is the panel's field the row
// names, at the row's place, on the layer or on the panel as the row says;
// the chips and the history bar where their rows put them.
TEST_F(StylePanelTest, EachRowsWidgetIsTheFieldItNamesAtItsPlace)
{
    using styleplaces::Key;
    using styleplaces::Line;
    struct Tables {
        const StyleCase* style;
        std::vector<Key> keys;
        std::vector<Line> lines;
        const styleplaces::SkinChipRow* chips;
        const styleplaces::NumberBar& history;
        // A line the style moves after building it (NO_LINE: none).
        styleplaces::LineOf moved;
    };
    auto all = [](std::initializer_list<std::vector<Key>> parts) {
        std::vector<Key> keys;
        for (const std::vector<Key>& part : parts)
            keys.insert(keys.end(), part.begin(), part.end());
        return keys;
    };
    auto of = [](const auto& rows) { return std::vector(std::begin(rows), std::end(rows)); };
    std::vector<Line> naroLines = of(naro::kStatusLines);
    naroLines.push_back(naro::kGameMessage);
    std::vector<Line> peruxLines = of(perux::kStatusLines);
    peruxLines.insert(peruxLines.end(), {perux::kGameMessage, perux::kDenomiLine});
    std::vector<Line> zelkLines = of(zelkfyo::kZelkStatusLines);
    zelkLines.push_back(zelkfyo::kZelkGameMessage);
    std::vector<Line> fyoLines = of(zelkfyo::kFyoStatusLines);
    fyoLines.push_back(zelkfyo::kFyoGameMessage);
    const Tables tables[] = {
        {&kNaro,
         all({of(naro::kSideKeys), of(naro::kSingleRow), {naro::kDenomiKey, naro::kStartKey, naro::kStatisticsKey}}),
         naroLines, &naro::kChips, naro::kWinNumbers, styleplaces::NO_LINE},
        {&kPerux,
         all({of(perux::kDenomiKeys), of(perux::kTopKeys), of(perux::kViewKeys), of(perux::kRepeatKeys),
              {perux::kPayKey, perux::kStatisticsKey, perux::kStartKey}}),
         peruxLines, &perux::kChips, perux::kWinNumbers, styleplaces::NO_LINE},
        // The malfunction line too wide for the bottom line goes beside the
        // wheel.
        {&kZelk, {}, zelkLines, &zelkfyo::kZelkChips, zelkfyo::kZelkWinNumbers, styleplaces::MALFUNCTION_LINE},
        {&kFyo, {zelkfyo::kFyoDenomiKey}, fyoLines, nullptr, zelkfyo::kFyoWinNumbers, styleplaces::NO_LINE},
    };
    auto placed = [](const gcn::Widget* widget, const styleplaces::Place& at, int extraH) {
        return widget->getX() == at.x && widget->getY() == at.y && widget->getWidth() == at.w &&
               widget->getHeight() == at.h + extraH;
    };
    for (const Tables& t : tables) {
        SCOPED_TRACE(t.style->name);
        Build(*t.style);
        for (const Key& key : t.keys) {
            SCOPED_TRACE(key.id);
            const gcn::Widget* widget = KeyField(*panel, key.of);
            ASSERT_NE(widget, nullptr);
            // A disabled key answers to no id of its own until it is enabled.
            const bool disabled = (key.traits & styleplaces::KEY_DISABLED) != 0;
            EXPECT_EQ(widget->getActionEventId(), disabled ? TStyleButton2::DisabledId : key.id);
            EXPECT_TRUE(placed(widget, key.at, 0));
            EXPECT_EQ(widget->getParent(), panel);
            EXPECT_EQ(widget->isVisible(), (key.traits & styleplaces::KEY_HIDDEN) == 0);
        }
        for (const Line& line : t.lines) {
            // The version's line has no field.
            if (line.of == styleplaces::VERSION_LINE)
                continue;
            SCOPED_TRACE(line.of);
            const gcn::Widget* label = LineField(*panel, line.of);
            ASSERT_NE(label, nullptr);
            // A label stands a pixel higher than asked.
            EXPECT_TRUE(line.of == t.moved || placed(label, line.at, 1));
            EXPECT_EQ(label->getParent(), line.onLayer ? static_cast<gcn::Widget*>(harness.top) : panel);
        }
        for (int i = 0; t.chips != nullptr && i < t.chips->count; ++i)
            EXPECT_TRUE(placed(panel->pBtnChip[i], {t.chips->x[i], t.chips->y, t.chips->w, t.chips->h}, 0)) << i;
        ASSERT_NE(panel->pWinNumbers, nullptr);
        EXPECT_TRUE(placed(panel->pWinNumbers, t.history.at, 0));
        EXPECT_EQ(panel->pWinNumbers->NumbersToDraw, t.history.count);
        EXPECT_EQ(panel->pWinNumbers->Vertical, t.history.vertical);
    }
}

// The board renderer does not load: the panel stays without its widgets,
// and no hook reaches for them.
class BoardThatFails : public TBoardGraphicsZELK {
public:
    int Load(void*) override { return -1; }
};

class NoBoardTest : public StylePanelTest {
protected:
    NoBoardTest() : StylePanelTest(false)
    {
        (new BoardThatFails())->Init(&cs.st.app(), "BoardGraphics1", nullptr, -1);
        cs.client->Lock.AddLock(TStylePanel::GENERAL_LOCK_ID, "General", 0, "General");
    }
};

TEST_F(NoBoardTest, EveryHookOfAnIncompletePanelIsHarmless)
{
    cs.client->balance->PayIn(credit::CREDIT_CASHABLE, kPaidIn);
    cs.OpenBets();
    for (const StyleCase* style : kStyles) {
        SCOPED_TRACE(style->name);
        Build(*style);
        EXPECT_EQ(panel->pBoardPanel, nullptr);
        panel->OnBetsOpen();
        panel->OnBetsClosed();
        panel->OnCalculateWins("SACalculateWinsCreate", Data(17), nullptr);
        panel->OnCalculateWinsDone("SACalculateWinsExecute", Data(17), nullptr);
        cs.client->Lock.LockID(TStylePanel::GENERAL_LOCK_ID);
        panel->OnClientLock();
        cs.client->Lock.UnlockID(TStylePanel::GENERAL_LOCK_ID);
        panel->OnClientUnlock();
        panel->OnScreensaverShow();
        panel->OnTableTrackToggle("OnTableTrackToggle", Data(2), nullptr);
        panel->OnStakeChange("OnBetsStakeChange", cs.bets->getStake(), nullptr);
        panel->OnLanguageChange();
        for (const char* id : {"btnChip", "btnChip2", "btnStart", "btnPay", "btnLang", "btnMem", "btnLock", "btnMax",
                               "btnClear", "btnTrack", "btnStatistics", "btnNeighb1", "btnDenomiPlus"})
            Key(id);
        harness.Advance(3000);
        Frame();
        EXPECT_TRUE(panel->isReadyForNewGame());
    }
}

// ---- ZELK

class ZelkPanelTest : public StylePanelTest {
protected:
    ZelkPanelTest() { zelk = static_cast<TBottomPanelZELK*>(Build(kZelk)); }
    std::string Row(int row) { return zelk->pCreditInfo->GetCellCaption(1, row); }
    TBottomPanelZELK* zelk = nullptr;
};

TEST_F(ZelkPanelTest, ARoundByTouchOnTheChipsAndTheAnnouncedBets)
{
    ASSERT_TRUE(zelk->IsComplete());
    EXPECT_EQ(pPanelBottomGlobal, zelk);
    EXPECT_EQ(zelk->CurrentChipIndex, 1);
    EXPECT_TRUE(zelk->pBtnChip[1]->isSelected());
    EXPECT_EQ(zelk->pStyleLights->NumbersCount, 37);
    cs.client->balance->PayIn(credit::CREDIT_CASHABLE, kPaidIn);
    cs.OpenBets();
    zelk->OnBetsOpen();
    Frame();
    EXPECT_EQ(Row(0), std::to_string(kPaidIn));
    EXPECT_TRUE(zelk->pBtnLock->isEnabled());

    // The chip touched twice: chosen, then one such chip on the current cell.
    const int chip = static_cast<int>(Chip(2));
    Tap(zelk->pBtnChip[2]);
    Frame();
    EXPECT_EQ(cs.client->GetBettingChipValue(), chip);
    cs.client->SetCurrentBet(12, 3);
    Tap(zelk->pBtnChip[2]);
    Frame();
    EXPECT_EQ(cs.bets->getBet(12, 3), chip);
    EXPECT_EQ(Row(1), std::to_string(chip));
    EXPECT_EQ(Row(0), std::to_string(kPaidIn - chip));
    // An announced bet over the wheel lights.
    TStyleLightsButton* orphans = nullptr;
    for (gcn::Widget* child : zelk->pStyleLights->getChildren())
        if (child->getActionEventId() == "btnOrphans1")
            orphans = dynamic_cast<TStyleLightsButton*>(child);
    ASSERT_NE(orphans, nullptr);
    Tap(orphans);
    Frame();
    EXPECT_GT(cs.client->GetBetCredit(), chip);
    EXPECT_EQ(Row(1), std::to_string(cs.client->GetBetCredit()));
}

TEST_F(ZelkPanelTest, TheBalanceListLiesOnScreenOverTheToggleWhichStillTakesTouches)
{
    cs.client->balance->PayIn(credit::CREDIT_CASHABLE, kPaidIn);
    Frame();
    int x = 0, y = 0;
    zelk->pCreditInfo->getAbsolutePosition(x, y);
    EXPECT_EQ(x, 24);
    EXPECT_EQ(y, 633);
    EXPECT_TRUE(zelk->pCreditInfo->isVisible());
    EXPECT_EQ(Row(0), std::to_string(kPaidIn));
    // A touch on the list reaches the toggle under it: money now.
    const bool inCredits = zelk->ShowPlayerBalanceInCredit;
    ASSERT_TRUE(zelk->pbCreditDisplayToggle->isEnabled());
    harness.Tap(x + 100, y + 50);
    Frame();
    EXPECT_NE(zelk->ShowPlayerBalanceInCredit, inCredits);
}

// A four-letter currency and a balance of a thousand or more: the balance's
// caption and its amount stand apart on the screen, not run together.
TEST_F(ZelkPanelTest, ALongCurrencyAndALargeBalanceKeepCaptionAndAmountApart)
{
    TPanelBase::Currency = "AUTO";
    cs.client->balance->PayIn(credit::CREDIT_CASHABLE, 250000);
    zelk->ShowPlayerBalanceInCredit = false;
    Frame();
    ASSERT_GE(Row(0).size(), 8u) << Row(0);
    harness.Draw();
    // Row 0 of the list: the columns where anything but its ground shows.
    int x = 0, y = 0;
    zelk->pCreditInfo->getAbsolutePosition(x, y);
    const int top = y + 4, bottom = y + 4 + zelk->pCreditInfo->getHeight() / 4;
    const uint32_t ground = harness.Pixel(x + 3, top);
    const auto far = [&](uint32_t p) {
        int d = 0;
        for (int shift : {0, 8, 16})
            d = std::max(d, std::abs(static_cast<int>((p >> shift) & 0xff) - static_cast<int>((ground >> shift) & 0xff)));
        return d > 80;
    };
    std::vector<bool> inked;
    for (int cx = x + 5; cx < x + zelk->pCreditInfo->getWidth() - 5; ++cx) {
        bool any = false;
        for (int cy = top; cy < bottom && !any; ++cy)
            any = far(harness.Pixel(cx, cy));
        inked.push_back(any);
    }
    // The widest blank stretch between the first and the last stroke: wider
    // than the space between the caption's words.
    int first = -1, last = -1, widest = 0, run = 0;
    for (int k = 0; k < static_cast<int>(inked.size()); ++k)
        if (inked[k]) {
            first = first < 0 ? k : first;
            last = k;
        }
    ASSERT_GE(first, 0) << "nothing drawn in the balance row";
    for (int k = first; k <= last; ++k) {
        run = inked[k] ? 0 : run + 1;
        widest = std::max(widest, run);
    }
    EXPECT_GE(widest, 12) << "caption and amount run together";
}

TEST_F(StylePanelTest, AnyLanguageChangeRecaptionsTheBalanceListAndTheStatusLine)
{
    cs.st.Exec("update LANGUAGES set VISIBLE = 0 where LANG_ID <> 11");
    cs.st.Exec("insert into LANGUAGES values (22, 'Romana', 1)");
    for (const auto& [id, text] : std::vector<std::pair<int, std::string>>{
             {765, "Defectiunea anuleaza jocurile"}, {1013, "Pariu"}, {715, "Masa"}})
        cs.st.Exec("insert into LANG_MESSAGES values (?, 0, 22, ?)", {std::to_string(id), text});
    auto* catalogue = dynamic_cast<TLangMessages*>(cs.st.app().GetModuleByName("LangMessages1"));
    ASSERT_NE(catalogue, nullptr);
    ASSERT_EQ(catalogue->Load(nullptr), 0);
    // Where each style writes the bet's caption in its balance list.
    const std::pair<const StyleCase*, int> rows[] = {{&kZelk, 1}, {&kNaro, 2}};
    for (const auto& [style, betLine] : rows) {
        SCOPED_TRACE(style->name);
        catalogue->CurrentLanguageID = 11;
        Build(*style);
        Frame();
        ASSERT_EQ(panel->pCreditInfo->GetCellCaption(0, betLine), "BET");
        // Not through the panel's own language button.
        catalogue->NextLanguage();
        Frame();
        EXPECT_EQ(panel->pCreditInfo->GetCellCaption(0, betLine), "Pariu");
        EXPECT_EQ(panel->plMalfunction->getCaption(), "Defectiunea anuleaza jocurile");
        EXPECT_EQ(panel->pPlayboardNum->getCaption().rfind("Masa: ", 0), 0u);
        if (style == &kZelk) {
            EXPECT_EQ(panel->pLang->getCaption(), "Romana");
        }
    }
}

TEST_F(ZelkPanelTest, TheHistoryShowsTheCurrentSourcesNumbersOnly)
{
    WheelSources wheels(cs);
    for (int number : {7, 0, 32})
        cs.st.Exec("update GAME_PHASE_DATA set WIN_NUM = ? where GAME_ID = ?",
                   {std::to_string(number), std::to_string(cs.OpenGame())});
    // No current source: nothing to read, nothing shown.
    zelk->RefreshWinNumberHistory(true, true);
    Frame();
    EXPECT_EQ(zelk->pWinNumbers->Count, 0);

    ASSERT_TRUE(wheels.Load());
    zelk->RefreshWinNumberHistory(true, true);
    ASSERT_TRUE(WaitFor([&] {
        Frame();
        return zelk->pWinNumbers->Count == 3;
    }));
    EXPECT_EQ(zelk->pWinNumbers->numbers[0].Number, 32);
    EXPECT_EQ(zelk->pWinNumbers->numbers[2].Number, 7);

    // Another wheel without results: the first wheel's numbers go.
    wheels.sources->SetCurrent("WHEEL_2");
    zelk->RefreshWinNumberHistory(true, false);
    ASSERT_TRUE(WaitFor([&] {
        Frame();
        return zelk->pWinNumbers->Count == 0;
    }));
    EXPECT_EQ(zelk->pWinNumbers->numbers[0].Number, -1);
}

// ---- FYO

class FyoPanelTest : public StylePanelTest {
protected:
    FyoPanelTest() { fyo = static_cast<TBottomPanelFYO*>(Build(kFyo)); }
    TBottomPanelFYO* fyo = nullptr;
};

TEST_F(FyoPanelTest, TheButtonDeckPlaysARound)
{
    ASSERT_TRUE(fyo->IsComplete());
    EXPECT_EQ(fyo->plCurrentChipValue->getCaption(), std::to_string(Chip(1)));
    EXPECT_EQ(fyo->pilLastWinNumber->ImageCount(), 37);
    cs.client->balance->PayIn(credit::CREDIT_CASHABLE, kPaidIn);
    cs.OpenBets();
    fyo->OnBetsOpen();
    Key("btnChip4");
    Frame();
    EXPECT_EQ(fyo->plCurrentChipValue->getCaption(), std::to_string(Chip(3)));
    cs.client->SetCurrentBet(12, 3);
    Key("btnBet");
    Frame();
    const int64_t bet = cs.bets->getBet(12, 3);
    EXPECT_EQ(bet, static_cast<int64_t>(Chip(3)));
    EXPECT_EQ(fyo->plCurrentBetValue->getCaption(), std::to_string(bet));
    EXPECT_EQ(fyo->plCurrentCreditValue->getCaption(), std::to_string(kPaidIn - bet));
    // The neighbours of a straight up; nothing on an outside bet.
    Key("btnNeighb");
    Frame();
    EXPECT_EQ(cs.client->GetBetCredit(), 5 * bet);
    cs.client->SetCurrentBet(15, 7);
    Key("btnNeighb");
    Frame();
    EXPECT_EQ(cs.client->GetBetCredit(), 5 * bet);
    cs.client->mDisableClearAllAfterBlow = 0;
    Key("btnClear");
    Frame();
    EXPECT_EQ(cs.client->GetBetCredit(), 0);
    EXPECT_EQ(fyo->plCurrentCreditValue->getCaption(), std::to_string(kPaidIn));
}

// The station's own money engine: a confirmed cash-out books through the
// database's money procedures.
class FyoMoneyTest : public FyoPanelTest {
protected:
    FyoMoneyTest()
    {
        TPanelBase::pMoneyAcceptor = money.money;
        cs.st.app().RecordActions("CashOutButtonPressed");
        EXPECT_EQ(money.bm->PayIN(1002, kPaidIn, 1, nullptr, false), 0);
        Frame();
        cs.st.app().TakeActions();
    }
    StationMoneySide money{cs};
};

TEST_F(FyoMoneyTest, ThePaySettingDecidesWhatThePayKeyDoes)
{
    struct Case {
        const char* setting;
        bool confirmation;
    };
    for (const Case c : {Case{"0", true}, Case{"1", false}}) {
        SCOPED_TRACE(c.setting);
        // Read by the panel when it is built, as the operator set it.
        cs.st.Param("PAYOUT_BUTTON_DISABLED", c.setting);
        Build(kFyo);
        Frame();
        Key("btnPay");
        Frame();
        EXPECT_EQ(panel->pPnlPlayerPayout->isVisible(), c.confirmation);
        EXPECT_EQ(cs.st.app().TakeActions().size(), c.confirmation ? 1u : 0u);
    }
    EXPECT_EQ(money.bm->GetBalance().Total(), kPaidIn);
}

// The operator's font sizes reach the game message line and the message
// box in every style.
TEST_F(StylePanelTest, TheOperatorsFontSizesReachTheGameLineAndTheMessageBox)
{
    cs.st.Param("FONT_SZ_MSG_BOX", "40");
    cs.st.Param("FONT_SZ_GAME_MESSAGE", "44");
    for (const StyleCase* style : kStyles) {
        SCOPED_TRACE(style->name);
        Build(*style);
        ASSERT_NE(panel->pMainText, nullptr);
        EXPECT_GE(panel->pMainText->getFont()->getHeight(), 44);
        ASSERT_NE(panel->pMessageBox, nullptr);
        ASSERT_NE(panel->pMessageBox->GetCell(0, 0), nullptr);
        EXPECT_GE(panel->pMessageBox->GetCell(0, 0)->getFont()->getHeight(), 40);
    }
}

// A master that numbers its games by the clock (as the demo's does) gives
// ten digits: the game line holds them, in English and in German.
TEST_F(StylePanelTest, TheGameLineHoldsATenDigitGameNumber)
{
    cs.st.Exec("insert into LANGUAGES values (12, 'Deutsch', 1)");
    cs.st.Exec("insert into LANG_MESSAGES values (768, 0, 12, 'Spiel')");
    auto* catalogue = dynamic_cast<TLangMessages*>(cs.st.app().GetModuleByName("LangMessages1"));
    ASSERT_NE(catalogue, nullptr);
    ASSERT_EQ(catalogue->Load(nullptr), 0);
    cs.client->RegisteredGameID = 1797704910;
    for (const int language : {11, 12})
        for (const StyleCase* style : kStyles) {
            SCOPED_TRACE(std::string(style->name) + " in language " + std::to_string(language));
            catalogue->CurrentLanguageID = language;
            Build(*style);
            Frame();
            // NARO2 writes its status lines in the toolkit's logic step.
            panel->logic();
            const TStyleLabel* line = panel->plRegistrationInfo;
            ASSERT_NE(line, nullptr);
            ASSERT_NE(line->getCaption().find("1797704910"), std::string::npos) << line->getCaption();
            EXPECT_LE(line->getFont()->getWidth(line->getCaption()), line->getWidth()) << line->getCaption();
        }
}

// Each style's panel writes its settings rows with its own defaults and
// descriptions, as the operator's pages show them: built on a station of
// its own, since a row once written keeps what it has.
struct StyleSettingsCase {
    const StyleCase* style;
    std::vector<StoredSetting> rows;
};
std::vector<StoredSetting> With(std::vector<StoredSetting> rows, const StoredSetting& more)
{
    rows.push_back(more);
    return rows;
}
const char* const kFontSize = "Font size [5..100]";
const char* const kVelikost = "Velikost pisave [5..100]";
const StyleSettingsCase kStyleSettings[] = {
    {&kNaro, StyleFontAndLateralRows("13", kVelikost, "16", "18", "18", kFontSize, "4")},
    {&kNaro2, With(StyleFontAndLateralRows("16", kVelikost, "18", "22", "28", kFontSize, "4"), kVideoZoomRow)},
    {&kPerux, StyleFontAndLateralRows("13", kVelikost, "22", "25", "27", kFontSize, "4")},
    {&kZelk, StyleFontAndLateralRows("13", kVelikost, "15", "18", "18", kVelikost, "4")},
    {&kFyo, StyleFontAndLateralRows("15", kVelikost, "20", "25", "27", kFontSize, "2")},
};

void PrintTo(const StyleSettingsCase& c, std::ostream* os)
{
    *os << c.style->name;
}

class StyleSettingsTest : public StylePanelTest, public ::testing::WithParamInterface<StyleSettingsCase> {};

TEST_P(StyleSettingsTest, ThePanelWritesItsSettingsRowsWithItsOwnDefaults)
{
    Build(*GetParam().style);
    ExpectStoredSettings(cs.st.app(), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(Styles, StyleSettingsTest, ::testing::ValuesIn(kStyleSettings),
                         [](const ::testing::TestParamInfo<StyleSettingsCase>& info) {
                             return std::string(info.param.style->name);
                         });

TEST_F(StylePanelTest, AMissingLastWinPictureKeepsItsPlace)
{
    std::filesystem::remove(harness.dir / "WinNumbers" / "LastWin5.png");
    for (const StyleCase* style : {&kFyo, &kNaro}) {
        SCOPED_TRACE(style->name);
        Build(*style);
        EXPECT_EQ(panel->pilLastWinNumber->ImageCount(), 37);
        int x = 0, y = 0;
        panel->pilLastWinNumber->getAbsolutePosition(x, y);
        for (int number : {4, 6, 36}) {
            SCOPED_TRACE(number);
            panel->OnCalculateWins("SACalculateWinsCreate", Data(number), nullptr);
            Frame();
            EXPECT_EQ(panel->pilLastWinNumber->CurrentImage(), number);
            // Its own picture, not its neighbour's.
            const std::filesystem::path file =
                harness.dir / "WinNumbers" / ("LastWin" + std::to_string(number) + ".png");
            EXPECT_EQ(harness.Pixel(x + 10, y + 10) & 0xFFFFFFu, FilePixel(file.string(), 10, 10));
        }
    }
}

TEST_F(FyoPanelTest, AJackpotBetNoCreditReachesShowsNoFigureAndTheFrameGoesOn)
{
    TJackpotClient jackpot;
    jackpot.JackpotAvailable = 1;
    jackpot.JackpotEnable = 1;
    jackpot.JackpotTresholdCents[0] = std::numeric_limits<long>::max();
    TPanelBase::pJackpotClient = &jackpot;
    Frame();
    EXPECT_EQ(fyo->plLuckyBetValue->getCaption(), "");
    jackpot.JackpotTresholdCents[0] = 250;
    Frame();
    // The fewest credits whose money reaches the minimum, the message
    // right after the number.
    const std::string caption = fyo->plLuckyBetValue->getCaption();
    ASSERT_EQ(caption.rfind("Jackpot Bet: ", 0), 0u) << caption;
    ASSERT_GE(caption.size(), 19u);
    EXPECT_EQ(caption.substr(caption.size() - 6), "Credit");
    const int64_t credits = std::stoll(caption.substr(13));
    auto cents = [&](int64_t n) { return cs.client->CreditToMoneyCents(cs.client->VirtualCreditToCredit(n)); };
    EXPECT_GE(cents(credits), 250);
    EXPECT_TRUE(credits == 1 || cents(credits - 1) < 250);
    TPanelBase::pJackpotClient = nullptr;
}

// In a jackpot game the live display shows with its pot, the dimmed one
// goes; the pot in the player's credits is the credits divided by the
// denomination.
TEST_F(FyoPanelTest, AJackpotGameShowsTheLiveDisplayWithThePotInThePlayersCredits)
{
    TJackpotClient jackpot;
    jackpot.JackpotAvailable = 1;
    jackpot.JackpotEnable = 1;
    jackpot.ValueCents[0] = 100000;
    // Enabled takes the jackpot database, here the station's own.
    jackpot.pJackpotDBMngr = cs.st.app().DBManager();
    TPanelBase::pJackpotClient = &jackpot;
    cs.client->SetVirtualCreditCoefficient(5);
    fyo->ShowPlayerBalanceInCredit = true;
    int x = 0, y = 0;
    fyo->plPotValueLabel->getAbsolutePosition(x, y);
    const auto lightPixels = [&] {
        int n = 0;
        for (int py = y; py < y + fyo->plPotValueLabel->getHeight(); ++py)
            for (int px = x; px < x + fyo->plPotValueLabel->getWidth(); ++px)
                n += (harness.Pixel(px, py) & 0xF0F0F0) == 0xF0F0F0 ? 1 : 0;
        return n;
    };
    Frame();
    EXPECT_TRUE(fyo->pJackpotOverlayHidden->isVisible());
    EXPECT_FALSE(fyo->pJackpotOverlay->isVisible());
    EXPECT_EQ(lightPixels(), 0);
    // Between jackpot games the dimmed display shows the pot, in grey.
    EXPECT_EQ(fyo->plPotValue2Label->getCaption(), fyo->plPotValueLabel->getCaption());
    int grey = 0;
    for (int py = y; py < y + fyo->plPotValue2Label->getHeight(); ++py)
        for (int px = x; px < x + fyo->plPotValue2Label->getWidth(); ++px)
            grey += (harness.Pixel(px, py) & 0xF0F0F0) == 0xA0A0A0 ? 1 : 0;
    EXPECT_GT(grey, 20) << "no pot on the dimmed display";

    jackpot.IsJackpotGame = 1;
    Frame();
    Frame();
    EXPECT_TRUE(fyo->pJackpotOverlay->isVisible());
    EXPECT_FALSE(fyo->pJackpotOverlayHidden->isVisible());
    const int64_t credits = static_cast<int64_t>(cs.client->MoneyToCredit(1000.0));
    ASSERT_GT(credits, 5);
    EXPECT_EQ(fyo->plPotValueLabel->getCaption(), std::to_string(credits / 5) + " credit");
    EXPECT_GT(lightPixels(), 20) << "the pot on the screen";
    TPanelBase::pJackpotClient = nullptr;
}

TEST_F(FyoPanelTest, TheJackpotWinVideoHoldsTheRoundWhileItShows)
{
    ASSERT_NO_FATAL_FAILURE(WriteWinVideo());
    Build(kFyo);
    fyo = static_cast<TBottomPanelFYO*>(panel);
    ASSERT_NE(fyo->pJackpotWinPanel, nullptr);
    Frame();
    EXPECT_TRUE(fyo->isReadyForNewGame());
    fyo->OnJackpotWinShow(nullptr, nullptr);
    Frame();
    EXPECT_FALSE(fyo->isReadyForNewGame());
    // Keys are swallowed while it shows.
    Key("btnChip5");
    EXPECT_EQ(fyo->CurrentChipIndex, 1);
    fyo->OnJackpotWinHide();
    Frame();
    EXPECT_TRUE(fyo->isReadyForNewGame());
}

// The jackpot win's video fills a band of the screen: while it plays, the
// panel around the band lies under a dark veil (no key, ball or cell shows
// cut along the band's edges); when the show ends the panel shows again as
// it was.
TEST_F(StylePanelTest, TheJackpotWinVideoPlaysOnAVeilThatGoesWithTheShow)
{
    ASSERT_NO_FATAL_FAILURE(WriteWinVideo());
    for (const StyleCase* style : {&kNaro, &kPerux, &kFyo}) {
        SCOPED_TRACE(style->name);
        Build(*style);
        ASSERT_NE(panel->pJackpotWinPanel, nullptr) << "the video did not load";
        // As on the station: the panel over the lines it placed in its parent.
        panel->requestMoveToTop();
        Frame();
        const SDL_Rect band = panel->pJackpotWinPanel->GetVideoControl()->getDestRect();
        ASSERT_GT(band.w * band.h, 0);
        // Every fourth pixel of the panel beside the band.
        std::vector<size_t> beside;
        for (int y = 0; y < panel->getHeight(); y += 4)
            for (int x = 0; x < panel->getWidth(); x += 4)
                if (const SDL_Point at{x, y}; !SDL_PointInRect(&at, &band))
                    beside.push_back(size_t(y) * kW + size_t(x));
        ASSERT_FALSE(beside.empty()) << "the video fills the panel";
        const std::vector<uint32_t> before = harness.canvas.Pixels();

        panel->OnJackpotWinShow(nullptr, nullptr);
        Frame();
        const std::vector<uint32_t> during = harness.canvas.Pixels();
        KeepScreen(during, std::string(style->name) + "-jackpot-win-show");
        size_t lit = 0;
        for (size_t at : beside)
            lit += std::max({(during[at] >> 16) & 0xFF, (during[at] >> 8) & 0xFF, during[at] & 0xFF}) > 40 ? 1 : 0;
        EXPECT_EQ(lit, 0u) << "of " << beside.size() << " points beside the video, lit";

        panel->OnJackpotWinHide();
        Frame();
        const std::vector<uint32_t> after = harness.canvas.Pixels();
        size_t same = 0;
        for (size_t at : beside)
            same += after[at] == before[at] ? 1 : 0;
        EXPECT_GT(same, beside.size() * 9 / 10) << "the panel did not come back after the show";
    }
}

// ---- the jackpot display NARO and PERUX share

TEST_F(StylePanelTest, TheJackpotDisplayWithoutAFractionAndWithABetNoCreditReaches)
{
    // The operator's fraction with zeros: the pot is shown as it is.
    cs.st.Param("JACKPOT_POT_DENOMI_STEVEC", "0");
    cs.st.Param("JACKPOT_POT_DENOMI_IMENOVALEC", "0");
    TJackpotClient jackpot;
    jackpot.JackpotAvailable = 1;
    jackpot.JackpotEnable = 1;
    jackpot.IsJackpotGame = 1;
    jackpot.JackpotMode[0] = 1;
    jackpot.ValueCents[0] = 500000;
    jackpot.JackpotTresholdCents[0] = std::numeric_limits<long>::max();
    TPanelBase::pJackpotClient = &jackpot;
    for (const StyleCase* style : {&kNaro, &kPerux}) {
        SCOPED_TRACE(style->name);
        Build(*style);
        ASSERT_NE(panel->plPotValue[0], nullptr);
        ASSERT_NE(panel->plPotValue[1], nullptr);
        jackpot.JackpotTresholdCents[0] = std::numeric_limits<long>::max();
        // In money: the display counts cents.
        panel->ShowPlayerBalanceInCredit = false;
        Frame();
        // The bounded search: no figure, and the frame goes on.
        EXPECT_EQ(panel->plLuckyBetValue->getCaption(), "");
        // Shown the first time: both jump close below the pot and count on to it.
        EXPECT_EQ(panel->plPotValue[0]->GetTargetNumber(), 500000);
        EXPECT_EQ(panel->plPotValue[1]->GetTargetNumber(), 500000);
        // A jackpot that is not connected: in its game its display stays
        // off; outside, the dimmed one shows while one is offered.
        EXPECT_FALSE(panel->pJackpotOverlay->isVisible());
        EXPECT_FALSE(panel->pJackpotOverlayHidden->isVisible());
        jackpot.IsJackpotGame = 0;
        Frame();
        EXPECT_TRUE(panel->pJackpotOverlayHidden->isVisible());
        jackpot.IsJackpotGame = 1;
        jackpot.JackpotTresholdCents[0] = 250;
        Frame();
        EXPECT_NE(panel->plLuckyBetValue->getCaption(), "");
        const std::pair<long, std::string> lucky[] = {{37, "00"}, {-1, ""}, {-3, ""}, {-2, "-2"}, {12, "12"}};
        for (const auto& [number, text] : lucky) {
            jackpot.LuckyNumber = number;
            Frame();
            EXPECT_EQ(panel->plLuckyNumber->getCaption(), text) << number;
        }
        jackpot.JackpotMode[0] = 0;
        Frame();
        EXPECT_EQ(panel->plLuckyNumber->getCaption(), "");
        jackpot.JackpotMode[0] = 1;
    }
    TPanelBase::pJackpotClient = nullptr;
}

// The pot in money as the master reports it, cents and all, in each style
// whose display showed it cut to whole credits: read back from the screen,
// the figure's last two digits are the pot's 5 and 6 (not two alike, as
// "1.234,00" has), once the display has counted up to it.
TEST_F(StylePanelTest, ThePotShowsItsCentsOnTheScreen)
{
    TJackpotClient jackpot;
    OfferJackpot(jackpot, 1, true);
    jackpot.ValueCents[0] = 123456;
    jackpot.ValueCents[1] = 123456;
    // Enabled takes the jackpot database, here the station's own.
    jackpot.pJackpotDBMngr = cs.st.app().DBManager();
    for (const StyleCase* style : {&kNaro2, &kNaro, &kPerux, &kFyo}) {
        SCOPED_TRACE(style->name);
        // The style's own display pictures over the ones of the same names
        // another painted: its digits stand on its own display's ground.
        ASSERT_TRUE(style->paint(harness.dir.string()));
        Build(*style);
        panel->ShowPlayerBalanceInCredit = false;
        auto* fyo = dynamic_cast<TBottomPanelFYO*>(panel);
        const gcn::Widget* figure = fyo != nullptr ? static_cast<gcn::Widget*>(fyo->plPotValueLabel)
                                                   : static_cast<gcn::Widget*>(panel->plPotValue[0]);
        ASSERT_NE(figure, nullptr);
        const auto counting = [&] {
            const TStyleCyphers2* pot = panel->plPotValue[0];
            return pot != nullptr && pot->GetDisplayedNumber() != pot->GetTargetNumber();
        };
        harness.Logic();
        Frame();
        for (int frame = 0; frame < 20000 && counting(); ++frame) {
            harness.Advance(20);
            Frame();
        }
        ASSERT_FALSE(counting()) << "the pot still counts: " << panel->plPotValue[0]->GetDisplayedNumber() << " to "
                                 << panel->plPotValue[0]->GetTargetNumber();
        Frame();
        ASSERT_TRUE(figure->isVisible() && panel->pJackpotOverlay->isVisible()) << "no pot shown";
        // The digits draw straight with the renderer at their screen place.
        SDL_Rect at{0, 0, figure->getWidth(), figure->getHeight()};
        if (fyo != nullptr)
            figure->getAbsolutePosition(at.x, at.y);
        else
            at = panel->plPotValue[0]->getDestRect();
        const std::vector<uint32_t> screen = harness.canvas.Pixels();
        KeepScreen(screen, std::string(style->name) + "-pot");
        const figure_glyphs::FigureGlyphs read([&](int px, int py) { return screen[size_t(py) * kW + size_t(px)]; },
                                               at);
        const std::vector<figure_glyphs::Glyph> digits = read.Digits();
        std::string glyphs;
        for (const figure_glyphs::Glyph& g : read.Glyphs())
            glyphs += " " + std::to_string(g.x0) + "-" + std::to_string(g.x1) + "/" + std::to_string(g.Height());
        ASSERT_GE(digits.size(), 4u) << "glyphs (x from-to/height):" << glyphs;
        const figure_glyphs::Glyph cents[2] = {digits[digits.size() - 2], digits.back()};
        EXPECT_FALSE(read.Alike(cents[0], cents[1])) << "the cents read as two alike digits";
    }
    TPanelBase::pJackpotClient = nullptr;
}

// Each style's words for the jackpot's least bet, in credits and in money:
// NARO2 writes its announced level's, the others the first level's.
TEST_F(StylePanelTest, EachStyleWritesTheLeastJackpotBetInItsOwnWords)
{
    TJackpotClient jackpot;
    OfferJackpot(jackpot, 1, true);
    jackpot.JackpotTresholdCents[0] = 250;
    TPanelBase::Currency = "eur";
    auto cents = [&](int64_t n) { return cs.client->CreditToMoneyCents(cs.client->VirtualCreditToCredit(n)); };
    int64_t n = 1;
    while (cents(n) < 250)
        ++n;
    struct Case {
        const StyleCase* style;
        const char* head;
        // What follows the number of credits.
        const char* unit;
    };
    const Case cases[] = {{&kNaro, "Min Bet jp = ", " credit"},
                          {&kPerux, "JACKPOT BET: ", " Credit"},
                          {&kFyo, "Jackpot Bet: ", "Credit"},
                          {&kNaro2, "Jackpot min bet = ", " credit"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style->name);
        Build(*c.style);
        ASSERT_NE(panel->plLuckyBetValue, nullptr);
        panel->ShowPlayerBalanceInCredit = true;
        Frame();
        EXPECT_EQ(panel->plLuckyBetValue->getCaption(), c.head + std::to_string(n) + c.unit);
        panel->ShowPlayerBalanceInCredit = false;
        Frame();
        EXPECT_EQ(panel->plLuckyBetValue->getCaption(), c.head + panel->VirtualCreditMoney(n) + " EUR");
    }
    TPanelBase::pJackpotClient = nullptr;
}

// NARO2's lucky ball: nothing while the number is played at random, the
// hint on the ball's black face, and the caption gone with the
// announcement, the dimmed display back.
TEST_F(StylePanelTest, Naro2sLuckyBallAtRandomWithAHintAndAfterTheAnnouncement)
{
    TJackpotClient jackpot;
    OfferJackpot(jackpot, 1, true);
    jackpot.LuckyNumber = 14;
    Build(kNaro2);
    TStyleButton2* ball = panel->pbLuckyNumber;
    ASSERT_NE(ball, nullptr);
    jackpot.JackpotMode[0] = 0;
    Frame();
    EXPECT_EQ(ball->getCaption(), "");
    EXPECT_TRUE(panel->pJackpotOverlay->isVisible());
    jackpot.JackpotMode[0] = 1;
    jackpot.ShowJackpotLuckyHint[0] = true;
    Frame();
    const std::string hint = ball->getCaption();
    EXPECT_TRUE(hint == "red" || hint == "10-20" || hint == "2,4,6,.." || hint == "13-24") << hint;
    EXPECT_EQ(ball->getDisabledImage(), ball->getNormalImage());
    for (int k = 0; k < 5; ++k)
        Frame();
    EXPECT_EQ(ball->getCaption(), hint);
    jackpot.AnnounceJackpotGame[0] = false;
    Frame();
    EXPECT_EQ(ball->getCaption(), "");
    EXPECT_FALSE(panel->pJackpotOverlay->isVisible());
    EXPECT_TRUE(panel->pJackpotOverlayHidden->isVisible());
    TPanelBase::pJackpotClient = nullptr;
}

// ---- NARO

class NaroPanelTest : public StylePanelTest {
protected:
    NaroPanelTest() { naro = static_cast<TBottomPanelNARO*>(Build(kNaro)); }
    std::string Line(int line) { return naro->pCreditInfo->GetCellCaption(0, line); }
    // Without a master the link warning covers the chips' upper part.
    void TapChip(int index)
    {
        int x = 0, y = 0;
        naro->pBtnChip[index]->getAbsolutePosition(x, y);
        harness.Tap(x + 42, y + 78);
    }
    TBottomPanelNARO* naro = nullptr;
};

TEST_F(NaroPanelTest, ARoundByTouchOnTheChipsWithTheBalanceListAndTheLastWin)
{
    ASSERT_TRUE(naro->IsComplete());
    EXPECT_EQ(pPanelBottomGlobal, naro);
    EXPECT_EQ(naro->CurrentChipIndex, 1);
    EXPECT_TRUE(naro->pBtnChip[1]->isSelected());
    // The single-zero wheel: no ring of lights, the zero game in the row.
    EXPECT_FALSE(naro->pStyleLights->isVisible());
    EXPECT_NE(naro->pBtnZerroGame, naro->pBtnBigSeries);
    cs.client->balance->PayIn(credit::CREDIT_CASHABLE, kPaidIn);
    cs.OpenBets();
    naro->OnBetsOpen();
    Frame();
    EXPECT_EQ(Line(1), std::to_string(kPaidIn));
    EXPECT_TRUE(naro->pBtnLock->isEnabled());
    EXPECT_TRUE(naro->pBtnStart->isEnabled());

    const int chip = static_cast<int>(Chip(2));
    TapChip(2);
    Frame();
    EXPECT_EQ(cs.client->GetBettingChipValue(), chip);
    cs.client->SetCurrentBet(12, 3);
    TapChip(2);
    Frame();
    EXPECT_EQ(cs.bets->getBet(12, 3), chip);
    EXPECT_EQ(Line(3), std::to_string(chip));
    EXPECT_EQ(Line(1), std::to_string(kPaidIn - chip));
    // A bet on the table: no payout and no denomination change now.
    EXPECT_FALSE(naro->pBtnPay->isEnabled());
    EXPECT_FALSE(naro->pBtnDenomi->isEnabled());
    Tap(naro->pBtnOrphans);
    Frame();
    EXPECT_GT(cs.client->GetBetCredit(), chip);

    Tap(naro->pBtnStart);
    Frame();
    EXPECT_FALSE(naro->pBtnStart->isEnabled());
    naro->OnBetsClosed();
    EXPECT_TRUE(naro->pStyleLights->Run);
    naro->OnCalculateWins("SACalculateWinsCreate", Data(17), nullptr);
    Frame();
    EXPECT_EQ(naro->pilLastWinNumber->CurrentImage(), 17);
    EXPECT_EQ(naro->pStyleLights->winNum, 17);
    EXPECT_EQ(naro->pWinNumbers->numbers[0].Number, 17);
}

TEST_F(NaroPanelTest, TheLockButtonFollowsItsSettingAndTheMoney)
{
    Frame();
    EXPECT_FALSE(naro->pBtnLock->isEnabled()) << "no credit, no bet";
    cs.client->balance->PayIn(credit::CREDIT_CASHABLE, kPaidIn);
    Frame();
    EXPECT_TRUE(naro->pBtnLock->isEnabled());
    cs.st.Param("LOCK_BUTTON_DISABLED", "1");
    naro = static_cast<TBottomPanelNARO*>(Build(kNaro));
    Frame();
    EXPECT_FALSE(naro->pBtnLock->isEnabled());
    Key("btnLock");
    EXPECT_FALSE(cs.client->Lock.IsIDLocked(TBottomPanel::USER_LOCK_ID));
}

// ---- PERUX

class PeruxPanelTest : public StylePanelTest {
protected:
    PeruxPanelTest() { perux = static_cast<TBottomPanelPERUX*>(Build(kPerux)); }
    TBottomPanelPERUX* perux = nullptr;
    TStyleRadioButton* ClearButton() { return static_cast<TStyleRadioButton*>(perux->pBtnClear); }
};

TEST_F(PeruxPanelTest, EachChipBetsTheValueItShows)
{
    ASSERT_TRUE(perux->IsComplete());
    EXPECT_EQ(perux->pBtnChip[4], nullptr);
    cs.client->balance->PayIn(credit::CREDIT_CASHABLE, kPaidIn);
    cs.OpenBets();
    perux->OnBetsOpen();
    // From the fourth chip: each chip's first touch chooses it, the second bets it.
    Key("btnChip4");
    cs.client->SetCurrentBet(12, 3);
    int64_t placed = 0;
    for (int i = 1; i < 4; ++i) {
        SCOPED_TRACE(i);
        const std::string shown = perux->pBtnChip[i]->getCaption();
        // The chips' keys: without a master the link warning covers the
        // chips right of the first two.
        const std::string key = "btnChip" + std::to_string(i + 1);
        Key(key.c_str());
        Key(key.c_str());
        Frame();
        const int64_t bet = cs.bets->getBet(12, 3) - placed;
        placed += bet;
        EXPECT_EQ(std::to_string(bet), shown);
        EXPECT_TRUE(perux->pBtnChip[i]->isSelected());
    }
    EXPECT_EQ(perux->plCurrentBetValue->getCaption(), std::to_string(placed));
    EXPECT_EQ(perux->plCurrentCreditValue->getCaption(), std::to_string(kPaidIn - placed));
    // A bet on the table: the track variant of the repeat button shows.
    EXPECT_TRUE(perux->pBtnDoubleUp->isVisible());
    EXPECT_FALSE(perux->pBtnRepeat->isVisible());
}

TEST_F(PeruxPanelTest, TheClearButtonClearsUntilItIsLeft)
{
    cs.client->balance->PayIn(credit::CREDIT_CASHABLE, kPaidIn);
    cs.OpenBets();
    perux->OnBetsOpen();
    cs.client->SetCurrentBet(12, 3);
    Key("btnChip3");
    Key("btnChip3");
    Frame();
    ASSERT_EQ(cs.bets->getBet(12, 3), static_cast<int64_t>(Chip(2)));
    // Marked: the bet under the cursor goes, and touches clear.
    Tap(perux->pBtnClear);
    Frame();
    EXPECT_TRUE(ClearButton()->isSelected());
    EXPECT_EQ(cs.bets->getBet(12, 3), 0);
    EXPECT_EQ(cs.client->GetBettingChipValue(), 0);
    // Left again by a second touch, by a clearing touch on an empty cell
    // and by the bets closing: the chip of before bets again.
    const std::vector<std::pair<const char*, std::function<void()>>> leaves = {
        {"second touch", [&] { Tap(perux->pBtnClear); }},
        {"empty cell", [&] { cs.st.app().GenerateAction("ClientClearEmptyBet", nullptr, tavik_sdl2::ACTION_ANY); }},
        {"bets closed", [&] { perux->OnBetsClosed(); }}};
    for (const auto& [name, leave] : leaves) {
        SCOPED_TRACE(name);
        if (!ClearButton()->isSelected()) {
            Tap(perux->pBtnClear);
            Frame();
        }
        ASSERT_EQ(cs.client->GetBettingChipValue(), 0);
        leave();
        ASSERT_TRUE(WaitFor([&] {
            Frame();
            return !ClearButton()->isSelected();
        }));
        EXPECT_EQ(cs.client->GetBettingChipValue(), static_cast<int>(Chip(2)));
        EXPECT_EQ(perux->CurrentChipIndex, 2);
    }
}

TEST_F(PeruxPanelTest, TheNeighboursButtonBetsEveryNeighbourToTheChosenWidth)
{
    cs.client->balance->PayIn(credit::CREDIT_CASHABLE, kPaidIn);
    cs.OpenBets();
    perux->OnBetsOpen();
    const int64_t chip = cs.client->GetBettingChipValue();
    ASSERT_GT(chip, 0);
    EXPECT_TRUE(perux->pBtnNeighboursWide[1]->isSelected());
    Tap(perux->pBtnNeighboursWide[2]);
    EXPECT_EQ(perux->LateralCurrentWidth, 3);
    // Outside the numbers the button stays off and does nothing.
    cs.client->SetCurrentBet(15, 7);
    Frame();
    EXPECT_FALSE(perux->pBtnNeighb->isEnabled());
    Key("btnNeighb1");
    EXPECT_EQ(cs.client->GetBetCredit(), 0);
    cs.client->SetCurrentBet(12, 3);
    Frame();
    ASSERT_TRUE(perux->pBtnNeighb->isEnabled());
    Tap(perux->pBtnNeighb);
    Frame();
    // Three neighbours on each side, the number itself not.
    EXPECT_EQ(cs.client->GetBetCredit(), 6 * chip);
    EXPECT_EQ(cs.bets->getBet(12, 3), 0);
}

// ---- NARO2

class Naro2PanelTest : public StylePanelTest {
protected:
    explicit Naro2PanelTest(bool doubleZero = false) : StylePanelTest(true, doubleZero) { Rebuild(); }
    void Rebuild() { naro2 = static_cast<TBottomPanelNARO2*>(Build(kNaro2)); }
    // The toolkit's logic pass, then a drawn frame.
    void Pass()
    {
        harness.Logic();
        Frame();
    }
    TBottomPanelNARO2* naro2 = nullptr;
};

TEST_F(Naro2PanelTest, ARoundByTouchOnTheChipsWithTheBalancesRolledAndTheWinShown)
{
    ASSERT_TRUE(naro2->IsComplete());
    EXPECT_EQ(pPanelBottomGlobal, naro2);
    // The single-zero game has no sector buttons and no small views.
    for (const void* absent : {(void*)naro2->pBtnBigSeries, (void*)naro2->pBtnSmallSeries_inTrack,
                               (void*)naro2->pMiniTrackLights, (void*)naro2->pMiniTableLights})
        EXPECT_EQ(absent, nullptr);
    EXPECT_EQ(naro2->pilLastWinNumber->ImageCount(), 37);
    EXPECT_TRUE(naro2->pBtnChip[1]->isSelected());
    EXPECT_EQ(cs.client->GetBettingChipValue(), static_cast<int>(Chip(1)));

    cs.client->balance->PayIn(credit::CREDIT_CASHABLE, kPaidIn);
    cs.OpenBets();
    naro2->OnBetsOpen();
    Pass();
    EXPECT_EQ(naro2->polCurrentCreditValue->getValue(), kPaidIn);
    EXPECT_TRUE(naro2->pBtnStart->isEnabled());
    // A chip touched twice: chosen, then one such chip on the cursor's cell.
    const int chip = static_cast<int>(Chip(2));
    Tap(naro2->pBtnChip[2]);
    Pass();
    EXPECT_EQ(cs.client->GetBettingChipValue(), chip);
    cs.client->SetCurrentBet(12, 3);
    Tap(naro2->pBtnChip[2]);
    Pass();
    EXPECT_EQ(cs.bets->getBet(12, 3), chip);
    EXPECT_EQ(naro2->polCurrentBetValue->getValue(), chip);
    // The bet on the table is off the credit shown at once.
    EXPECT_EQ(naro2->polCurrentCreditValue->getValue(), kPaidIn - chip);
    EXPECT_EQ(naro2->pBtnRepeat->getCaption(), "DOUBLE");

    naro2->OnBetsClosed();
    EXPECT_FALSE(naro2->pBtnStart->isEnabled());
    naro2->OnCalculateWins("SACalculateWinsCreate", Data(17), nullptr);
    naro2->OnCalculateWinsDone("SACalculateWinsExecute", nullptr, nullptr);
    Pass();
    EXPECT_EQ(naro2->pilLastWinNumber->CurrentImage(), 17);
    EXPECT_EQ(naro2->pWinNumbers->numbers[0].Number, 17);
    EXPECT_TRUE(naro2->plLastWin->isVisible());
    EXPECT_EQ(naro2->polCurrentWinValue->getValue(), cs.client->GetWinCredit());
}

// The repeat key takes a press in a kiosk or with credit in any phase, and a
// kiosk's game line reads the ticket hint.
TEST_F(Naro2PanelTest, RepeatWantsCreditOrAKioskAndAKiosksGameLineReadsTheTicketHint)
{
    ExpectRepeatKeySteps(naro2, cs, [this] { Pass(); }, {true, false, true, true, true});
}

TEST_F(Naro2PanelTest, TheEraserChipClearsTheCellThenEveryBet)
{
    cs.client->balance->PayIn(credit::CREDIT_CASHABLE, kPaidIn);
    cs.OpenBets();
    cs.client->mDisableClearAllAfterBlow = 0;
    for (const auto& [x, y] : {std::pair<int, int>{15, 7}, {12, 3}}) {
        cs.client->SetCurrentBet(x, y);
        Key("btnBet");
    }
    const int64_t both = cs.client->GetBetCredit();
    const int64_t cell = cs.bets->getBet(12, 3);
    ASSERT_GT(cell, 0);
    ASSERT_GT(both, cell);
    TStyleRadioButton* eraser = naro2->pBtnChip[0];
    const std::string before = eraser->line2;
    // The first touch only chooses the eraser.
    Key("btnChip1");
    EXPECT_EQ(naro2->CurrentChipIndex, 0);
    EXPECT_EQ(cs.client->GetBetCredit(), both);
    EXPECT_EQ(eraser->line2, before);
    // On a bet: that bet goes, and the next touch offers every bet.
    Key("btnChip1");
    EXPECT_EQ(cs.client->GetBetCredit(), both - cell);
    EXPECT_EQ(eraser->line2, "Clear All");
    Key("btnChip1");
    EXPECT_EQ(cs.client->GetBetCredit(), 0);
    EXPECT_EQ(eraser->line2, "Clear");
    // While locked nothing moves, not even the eraser's state.
    cs.client->Lock.AddLock(TBottomPanel::USER_LOCK_ID, "User", 0, "User");
    cs.client->Lock.LockID(TBottomPanel::USER_LOCK_ID);
    Key("btnChip3");
    EXPECT_EQ(naro2->CurrentChipIndex, 0);
    EXPECT_EQ(eraser->line2, "Clear");
}

TEST_F(Naro2PanelTest, CaptionsSplitOverTwoLinesAndFollowEveryLanguageChange)
{
    struct Caption {
        TStyleButton2* button;
        std::string first, second;
    };
    auto check = [](const std::vector<Caption>& captions) {
        for (const Caption& c : captions) {
            SCOPED_TRACE(c.first);
            EXPECT_EQ(c.button->getCaption(), c.first);
            EXPECT_EQ(c.button->getCaption2(), c.second);
        }
    };
    Pass();
    check({{naro2->pBtnNeighb, "NEIGHBOUR", "BET"}, {naro2->pBtnUndo, "UNDO", ""}, {naro2->pBtnTrack, "TRACK", "LAYOUT"},
           {naro2->pBtnPresets, "PRESETS", ""}});
    // Padded to ten bytes.
    EXPECT_EQ(naro2->pBtnBetMode->getCaption(), "PAINT     ");
    EXPECT_EQ(naro2->pBtnDenomi->getCaption(), "1 credit = " + naro2->VirtualCreditMoney(1) + " " + TPanelBase::Currency);
    const gcn::Font* shortPresets = naro2->pBtnPresets->getFont();

    cs.st.Exec("update LANGUAGES set VISIBLE = 0 where LANG_ID <> 11");
    cs.st.Exec("insert into LANGUAGES values (22, 'Romana', 1)");
    for (const auto& [id, text] : std::vector<std::pair<int, std::string>>{
             {694, "Pariu vecin"}, {1720, "Presetari"}, {1707, "Pic"}, {765, "Defectiunea anuleaza jocurile"}})
        cs.st.Exec("insert into LANG_MESSAGES values (?, 0, 22, ?)", {std::to_string(id), text});
    auto* catalogue = dynamic_cast<TLangMessages*>(cs.st.app().GetModuleByName("LangMessages1"));
    ASSERT_NE(catalogue, nullptr);
    ASSERT_EQ(catalogue->Load(nullptr), 0);
    catalogue->CurrentLanguageID = 11;
    // Not through the panel's own language button.
    catalogue->NextLanguage();
    Pass();
    check({{naro2->pBtnNeighb, "PARIU", "VECIN"}, {naro2->pBtnPresets, "PRESETARI", ""}});
    EXPECT_EQ(naro2->pBtnBetMode->getCaption(), "PIC       ");
    EXPECT_EQ(naro2->plMalfunction->getCaption(), "Defectiunea anuleaza jocurile");
    // Nine bytes take the smaller font.
    EXPECT_NE(naro2->pBtnPresets->getFont(), shortPresets);
}

// The PRESETS button opens the pop-up; its own Presets button lies over the
// opener, so the same spot closes it again, and a pattern touched is placed.
TEST_F(Naro2PanelTest, ThePresetsPopUpOpensOverItsOpenerAndPlacesThePatternTouched)
{
    ASSERT_NE(naro2->pPresetsPanel, nullptr);
    EXPECT_EQ(naro2->getPresetsPanel(), naro2->pPresetsPanel);
    EXPECT_EQ(PresetCaptionsHiddenOnTheirTiles(harness.dir, presets::kNaro2), "");
    cs.client->balance->PayIn(credit::CREDIT_CASHABLE, kPaidIn);
    cs.OpenBets();
    naro2->OnBetsOpen();
    Pass();
    EXPECT_FALSE(naro2->pPresetsPanel->IsOpen());
    Tap(naro2->pBtnPresets);
    Pass();
    ASSERT_TRUE(naro2->pPresetsPanel->IsOpen());
    EXPECT_TRUE(naro2->CoversBoard());
    TStyleButton2* close = naro2->pPresetsPanel->Button("btnPresets");
    ASSERT_NE(close, nullptr);
    int openerX = 0, openerY = 0, closeX = 0, closeY = 0;
    naro2->pBtnPresets->getAbsolutePosition(openerX, openerY);
    close->getAbsolutePosition(closeX, closeY);
    EXPECT_EQ(std::make_pair(closeX, closeY), std::make_pair(openerX, openerY));
    EXPECT_EQ(close->getFont(), naro2->pBtnPresets->getFont());
    EXPECT_EQ(naro2->pPresetsPanel->Button("btnHotNumbers")->getCaption2(), "NUMBERS");
    // The same spot again: closed, nothing placed.
    Tap(naro2->pBtnPresets);
    Pass();
    EXPECT_FALSE(naro2->pPresetsPanel->IsOpen());
    EXPECT_EQ(cs.client->GetBetCredit(), 0);

    Tap(naro2->pBtnPresets);
    Pass();
    ASSERT_TRUE(naro2->pPresetsPanel->IsOpen());
    // The upper row (the lower lies under the message box while it shows).
    Tap(naro2->pPresetsPanel->Button("btnRedSplit"));
    Pass();
    EXPECT_FALSE(naro2->pPresetsPanel->IsOpen());
    const int chip = cs.client->GetBettingChipValue();
    ASSERT_GT(chip, 0);
    // 9/12, 16/19, 18/21 and 27/30: the one split on 9 pays 17 to 1.
    EXPECT_EQ(cs.client->GetBetCredit(), 4 * chip);
    EXPECT_EQ(cs.bets->CalculatePossibleWinCredits(9), 18 * chip);
    EXPECT_EQ(cs.bets->CalculatePossibleWinCredits(10), 0);
}

TEST_F(Naro2PanelTest, ANewDenominationRewritesItsButtonsAndShowsNoMessage)
{
    Pass();
    const std::string limits = naro2->pBtnDenomiPlus->getCaption();
    ASSERT_EQ(limits.rfind("Min Bet: ", 0), 0u) << limits;
    EXPECT_EQ(naro2->pBtnDenomiPlus->getCaption2().rfind("Max Bet: ", 0), 0u);
    naro2->pBtnDenomi->setCaption("stale", 0);
    naro2->pBtnDenomiPlus->setCaption("stale", 0);
    naro2->pMessageBox->setVisible(false);
    naro2->ShowMessageToPlayer("OnSetVirtualCreditCoefficient", nullptr, nullptr);
    EXPECT_FALSE(naro2->pMessageBox->isVisible());
    EXPECT_EQ(naro2->pBtnDenomi->getCaption().rfind("1 credit = ", 0), 0u);
    EXPECT_EQ(naro2->pBtnDenomiPlus->getCaption(), limits);
}

TEST_F(Naro2PanelTest, AStakeChangeSetsTheChipAndTheLimitsAndOtherStationsStartBlinks)
{
    Key("btnChip3");
    cs.client->SetBettingChipValue(static_cast<int>(Chip(4)));
    naro2->pBtnDenomiPlus->setCaption("stale", 0);
    naro2->OnStakeChange("OnBetsStakeChange", cs.bets->getStake(), nullptr);
    // The selected chip's value of the new stake, and its limits.
    EXPECT_EQ(cs.client->GetBettingChipValue(), static_cast<int>(Chip(2)));
    EXPECT_EQ(naro2->pBtnDenomiPlus->getCaption().rfind("Min Bet: ", 0), 0u);
    // No other station pressed start: the start button does not blink.
    naro2->BtnStartBlink(nullptr, nullptr);
    EXPECT_FALSE(naro2->pBtnStart->bLinkParameter);
}

TEST_F(Naro2PanelTest, APromoDelayOfZeroKeepsThePromoRunning)
{
    // No wheel video: the promo takes its place at 1000 / delay frames a
    // second; no delay at all keeps the default pace.
    for (const auto& [delay, rate] : {std::pair<const char*, float>{"40", 25.0f}, {"20", 50.0f}, {"0", 25.0f}}) {
        SCOPED_TRACE(delay);
        cs.st.Param("SPRITE_PROMO_DELAY", delay);
        Rebuild();
        ASSERT_NE(naro2->pPromo, nullptr);
        EXPECT_FALSE(naro2->pVideoPanel->isVisible());
        EXPECT_FLOAT_EQ(naro2->mPromoRate, rate);
    }
}

TEST_F(Naro2PanelTest, TheWheelVideoIsOnlyAFileOfTheMediaFolder)
{
    TestVideoSpec clip;
    clip.width = 64;
    clip.height = 36;
    clip.frames = 10;
    ASSERT_TRUE(MakeTestVideo((harness.dir / "wheel.mp4").string(), clip));
    ASSERT_TRUE(MakeTestVideo((harness.dir.parent_path() / "outside.mp4").string(), clip));
    WheelSources wheels(cs);
    ASSERT_TRUE(wheels.Load());
    struct Case {
        std::string address;
        bool plays;
    };
    const Case cases[] = {{"wheel.mp4", true},
                          {"../outside.mp4", false},
                          {(harness.dir.parent_path() / "outside.mp4").string(), false},
                          {"file://" + (harness.dir / "wheel.mp4").string(), false},
                          {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        cs.st.Exec("update INSTANCES set INSTANCE_VIDEO_URL = ? where INSTANCE_ID = 'WHEEL_1'", {c.address});
        wheels.sources->Load(nullptr);
        Rebuild();
        EXPECT_EQ(naro2->pVideoPanel->isVisible(), c.plays);
        EXPECT_EQ(naro2->pPromo == nullptr, c.plays);
    }
}

TEST_F(Naro2PanelTest, AMissingLastWinPictureKeepsItsPlaceAndAStrangeSourceKindStaysInTheStyleFolder)
{
    // The source kind comes from the database: one that climbs out of the
    // folder reads the wheel's pictures.
    WheelSources wheels(cs, "../../x");
    ASSERT_TRUE(wheels.Load());
    std::filesystem::remove(harness.dir / "WinNumbers" / "WHEEL" / "LastWin5.png");
    Rebuild();
    EXPECT_EQ(naro2->pilLastWinNumber->ImageCount(), 37);
    int x = 0, y = 0;
    naro2->pilLastWinNumber->getAbsolutePosition(x, y);
    for (int number : {4, 6, 36}) {
        SCOPED_TRACE(number);
        naro2->OnCalculateWins("SACalculateWinsCreate", Data(number), nullptr);
        Pass();
        EXPECT_EQ(naro2->pilLastWinNumber->CurrentImage(), number);
        const auto file = harness.dir / "WinNumbers" / "WHEEL" / ("LastWin" + std::to_string(number) + ".png");
        EXPECT_EQ(harness.Pixel(x + 10, y + 10) & 0xFFFFFFu, FilePixel(file.string(), 10, 10));
    }
}

// The jackpot display with one level over the station's settings.
class Naro2JackpotTest : public Naro2PanelTest {
protected:
    Naro2JackpotTest()
    {
        jackpot.JackpotAvailable = 1;
        jackpot.JackpotEnable = 1;
        jackpot.ValueCents[0] = 123456;
        TPanelBase::pJackpotClient = &jackpot;
    }
    ~Naro2JackpotTest() override { TPanelBase::pJackpotClient = nullptr; }
    TJackpotClient jackpot;
};

TEST_F(Naro2JackpotTest, AZeroInThePotFractionCountsAsOne)
{
    int64_t plain = -1;
    for (const auto& [numerator, denominator] :
         {std::pair<const char*, const char*>{"1", "1"}, {"0", "1"}, {"1", "0"}, {"0", "0"}}) {
        SCOPED_TRACE(std::string(numerator) + "/" + denominator);
        cs.st.Param("JACKPOT_POT_DENOMI_STEVEC", numerator);
        cs.st.Param("JACKPOT_POT_DENOMI_IMENOVALEC", denominator);
        Rebuild();
        ASSERT_NE(naro2->plPotValue[0], nullptr);
        naro2->ShowPlayerBalanceInCredit = false;
        Pass();
        const int64_t shown = naro2->plPotValue[0]->GetTargetNumberNotMultiplied();
        if (plain < 0)
            plain = shown;
        EXPECT_GT(shown, 0);
        EXPECT_EQ(shown, plain);
    }
}

TEST_F(Naro2JackpotTest, TheMinimumJackpotBetIsFoundOrNotShown)
{
    jackpot.IsJackpotGame = 1;
    jackpot.AnnounceJackpotGame[0] = true;
    jackpot.JackpotTresholdCents[0] = std::numeric_limits<long>::max();
    Rebuild();
    Pass();
    EXPECT_TRUE(naro2->pJackpotOverlay->isVisible());
    EXPECT_EQ(naro2->plLuckyBetValue->getCaption(), "");
    jackpot.JackpotTresholdCents[0] = 250;
    Pass();
    const std::string caption = naro2->plLuckyBetValue->getCaption();
    ASSERT_EQ(caption.rfind("Jackpot min bet = ", 0), 0u) << caption;
    const int64_t credits = std::stoll(caption.substr(18));
    auto cents = [&](int64_t n) { return cs.client->CreditToMoneyCents(cs.client->VirtualCreditToCredit(n)); };
    EXPECT_GE(cents(credits), 250);
    EXPECT_TRUE(credits == 1 || cents(credits - 1) < 250);
}

// The board shows the art's table and racetrack pictures under the panel:
// on either wheel and in either view, each face the panel's art paints over
// the board's pictures has a widget of the panel built for that wheel
// standing on it, so no key is painted where no key acts.
TEST_F(Naro2PanelTest, EveryFaceTheArtPaintsHasAWidgetOnItOnEitherWheel)
{
    const std::filesystem::path painted = harness.dir / "painted", board = harness.dir / "board";
    ASSERT_TRUE(PaintStyle(painted.string(), "NARO2", boardgeo::STYLE_NARO2, "OEM_SKIN2", panelart::PaintNaro2Panel));
    ASSERT_TRUE(PaintStyleBoard("NARO2", boardgeo::STYLE_NARO2, (board / "assets").string()));
    const std::filesystem::path skin = std::filesystem::path("assets") / "NARO2" / "OEM_SKIN2";
    const auto load = [](const std::filesystem::path& file) {
        SDL_Surface* loaded = IMG_Load(file.string().c_str());
        SDL_Surface* argb = loaded != nullptr ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        if (loaded != nullptr)
            SDL_FreeSurface(loaded);
        return std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>(argb, SDL_FreeSurface);
    };
    for (const bool doubleZero : {false, true}) {
        cs.st.Param("IS_DOUBLE_ZERO", doubleZero ? "1" : "0");
        Rebuild();
        for (const int view : {1, 2}) {
            const std::string name =
                std::string(doubleZero ? "00_" : "") + (view == 2 ? "Track" : "Screen") + "1280_normal.png";
            SCOPED_TRACE(name);
            naro2->OnTableTrackToggle("OnTableTrackToggle", Data(view), nullptr);
            naro2->OnTableTrackFinish("OnTableTrackFinish", Data(view), nullptr);
            Pass();
            const auto withArt = load(painted / skin / name), boardOnly = load(board / skin / name);
            ASSERT_TRUE(withArt && boardOnly);
            ASSERT_EQ(std::make_pair(withArt->w, withArt->h), std::make_pair(boardOnly->w, boardOnly->h));
            const int w = withArt->w, h = withArt->h;
            // Where the widgets shown in this view stand.
            std::vector<bool> covered(static_cast<size_t>(w) * h, false);
            std::function<void(gcn::Widget*)> walk = [&](gcn::Widget* widget) {
                if (!widget->isVisible())
                    return;
                auto* container = dynamic_cast<gcn::BasicContainer*>(widget);
                if (container == nullptr || container->getChildren().empty()) {
                    int x = 0, y = 0;
                    widget->getAbsolutePosition(x, y);
                    for (int py = std::max(y, 0); py < std::min(y + widget->getHeight(), h); ++py)
                        for (int px = std::max(x, 0); px < std::min(x + widget->getWidth(), w); ++px)
                            covered[py * w + px] = true;
                    return;
                }
                for (gcn::Widget* child : container->getChildren())
                    walk(child);
            };
            walk(harness.top);
            const auto at = [](const SDL_Surface* s, int x, int y) {
                return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
            };
            // Each face: a patch of pixels the panel's art changed; widgets
            // stand on the most of it (a frame may reach past its widget).
            std::vector<bool> seen(static_cast<size_t>(w) * h, false);
            int faces = 0;
            for (int y0 = 0; y0 < h; ++y0)
                for (int x0 = 0; x0 < w; ++x0) {
                    if (seen[y0 * w + x0] || at(withArt.get(), x0, y0) == at(boardOnly.get(), x0, y0))
                        continue;
                    SDL_Rect box{x0, y0, 1, 1};
                    int size = 0, under = 0;
                    std::vector<SDL_Point> todo{{x0, y0}};
                    seen[y0 * w + x0] = true;
                    while (!todo.empty()) {
                        const SDL_Point p = todo.back();
                        todo.pop_back();
                        ++size;
                        under += covered[p.y * w + p.x] ? 1 : 0;
                        const int right = std::max(box.x + box.w, p.x + 1), bottom = std::max(box.y + box.h, p.y + 1);
                        box.x = std::min(box.x, p.x);
                        box.y = std::min(box.y, p.y);
                        box.w = right - box.x;
                        box.h = bottom - box.y;
                        for (const SDL_Point n : {SDL_Point{p.x + 1, p.y}, {p.x - 1, p.y}, {p.x, p.y + 1}, {p.x, p.y - 1}})
                            if (n.x >= 0 && n.y >= 0 && n.x < w && n.y < h && !seen[n.y * w + n.x] &&
                                at(withArt.get(), n.x, n.y) != at(boardOnly.get(), n.x, n.y)) {
                                seen[n.y * w + n.x] = true;
                                todo.push_back(n);
                            }
                    }
                    ++faces;
                    EXPECT_GT(2 * under, size) << "a face at " << box.x << "," << box.y << " " << box.w << "x"
                                               << box.h << " with no widget on it";
                }
            EXPECT_GT(faces, 0) << "the art paints nothing over the board";
        }
    }
}

// The double-zero game: sector buttons, their racetrack twins and the
// small views.
class Naro2DoubleZeroTest : public Naro2PanelTest {
protected:
    Naro2DoubleZeroTest() : Naro2PanelTest(true) {}
    std::map<std::pair<int, int>, int> Bets()
    {
        std::map<std::pair<int, int>, int> bets;
        for (int x = 0; x < 64; ++x)
            for (int y = 0; y < 64; ++y)
                if (cs.bets->getBet(x, y) != 0)
                    bets[{x, y}] = cs.bets->getBet(x, y);
        return bets;
    }
};

TEST_F(Naro2DoubleZeroTest, TheRacetrackSeriesButtonsPlaceTheSeriesTheyNameAndLieOverItsArt)
{
    cs.client->balance->PayIn(credit::CREDIT_CASHABLE, 100000);
    cs.OpenBets();
    cs.client->mDisableClearAllAfterBlow = 0;
    // The board shows the racetrack too: the racetrack's buttons on it take
    // touches only then.
    cs.board->TrackMode = true;
    naro2->OnTableTrackToggle("OnTableTrackToggle", Data(2), nullptr);
    naro2->OnTableTrackFinish("OnTableTrackFinish", Data(2), nullptr);
    Pass();
    const std::vector<boardgeo::TCellShape> track = boardgeo::TrackCells(boardgeo::STYLE_NARO2, true);
    const boardgeo::TBoardPlacement board = boardgeo::Placement(boardgeo::STYLE_NARO2);
    struct Case {
        TStyleButton2* button;
        int sector;
        // A plain function, not a member pointer: GCC's UBSan misreads a
        // member pointer call in this loop as a wrong vptr.
        int (*places)(TRouletteClient&);
    };
    // "DOUBLE ZERO GAME" over the band round 00, "SINGLE ZERO GAME" over
    // the one round 0.
    const Case cases[] = {
        {naro2->pBtnBigSeries_inTrack, BSMALLSERIES, [](TRouletteClient& c) { return c.TrackSerie58(true); }},
        {naro2->pBtnSmallSeries_inTrack, BBIGSERIES, [](TRouletteClient& c) { return c.TrackBigSeries(true); }},
        {naro2->pBtnOrphans_inTrack, BOPRHELINS, [](TRouletteClient& c) { return c.TrackOrphans(true); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button->getCaption());
        // The button's middle lies in the painted sector.
        int x = 0, y = 0;
        c.button->getAbsolutePosition(x, y);
        const int cx = x + c.button->getWidth() / 2 - board.x, cy = y + c.button->getHeight() / 2 - board.y;
        bool inside = false;
        for (const boardgeo::TCellShape& cell : track) {
            if (cell.id != c.sector || cell.polygon.empty())
                continue;
            int left = cell.polygon[0].x, right = left, top = cell.polygon[0].y, bottom = top;
            for (const boardgeo::TPoint& p : cell.polygon) {
                left = std::min(left, p.x);
                right = std::max(right, p.x);
                top = std::min(top, p.y);
                bottom = std::max(bottom, p.y);
            }
            inside = cx >= left && cx < right && cy >= top && cy < bottom;
        }
        EXPECT_TRUE(inside) << cx << "," << cy;
        // What the series the caption names puts on the table.
        c.places(*cs.client);
        const auto expected = Bets();
        ASSERT_FALSE(expected.empty());
        cs.client->ClearBets();
        ASSERT_TRUE(c.button->isVisible());
        Tap(c.button);
        Pass();
        EXPECT_EQ(Bets(), expected);
        cs.client->ClearBets();
    }
}

// The panel's own box (no credit, the lock's question; here, without a
// master, the link warning keeps it up) comes up while the player plays on:
// in either view it lies over no key that takes a touch, and the racetrack's
// series keys still bet their series while it is up.
TEST_F(Naro2DoubleZeroTest, ThePanelsOwnBoxLeavesEveryKeyToTouchInEitherView)
{
    cs.client->balance->PayIn(credit::CREDIT_CASHABLE, 100000);
    cs.OpenBets();
    naro2->OnBetsOpen();
    cs.client->mDisableClearAllAfterBlow = 0;
    for (const int view : {1, 2}) {
        SCOPED_TRACE(view == 2 ? "racetrack" : "table");
        cs.board->TrackMode = view == 2;
        naro2->OnTableTrackToggle("OnTableTrackToggle", Data(view), nullptr);
        naro2->OnTableTrackFinish("OnTableTrackFinish", Data(view), nullptr);
        Pass();
        ASSERT_TRUE(naro2->pMessageBox->isVisible()) << "no link warning";
        SDL_Rect box{0, 0, naro2->pMessageBox->getWidth(), naro2->pMessageBox->getHeight()};
        naro2->pMessageBox->getAbsolutePosition(box.x, box.y);
        std::string under;
        std::function<void(gcn::Widget*)> walk = [&](gcn::Widget* widget) {
            if (!widget->isVisible() || widget == naro2->pMessageBox)
                return;
            const bool key = dynamic_cast<gcn::Button*>(widget) != nullptr ||
                             dynamic_cast<gcn::RadioButton*>(widget) != nullptr;
            SDL_Rect at{0, 0, widget->getWidth(), widget->getHeight()};
            widget->getAbsolutePosition(at.x, at.y);
            if (key && widget->isEnabled() && SDL_HasIntersection(&at, &box))
                under += widget->getActionEventId() + " ";
            if (auto* container = dynamic_cast<gcn::BasicContainer*>(widget))
                for (gcn::Widget* child : container->getChildren())
                    walk(child);
        };
        walk(harness.top);
        EXPECT_EQ(under, "") << "under the box at " << box.y << " to " << box.y + box.h;
        if (view == 2)
            for (TStyleButton2* series :
                 {naro2->pBtnBigSeries_inTrack, naro2->pBtnSmallSeries_inTrack, naro2->pBtnOrphans_inTrack}) {
                SCOPED_TRACE(series->getCaption());
                ASSERT_TRUE(naro2->pMessageBox->isVisible());
                cs.client->ClearBets();
                Tap(series);
                Pass();
                EXPECT_FALSE(Bets().empty()) << "the touch did not reach the key";
            }
    }
}

TEST_F(Naro2DoubleZeroTest, TheViewSwitchCrossFadesTheButtonSetsAndTheSmallViews)
{
    EXPECT_EQ(naro2->pilLastWinNumber->ImageCount(), 38);
    for (TStyleLights2* lights : {naro2->pMiniTrackLights, naro2->pMiniTableLights})
        ASSERT_NE(lights, nullptr);
    cs.client->SetWideBet(2);
    naro2->pBtnWideBet2->setSelected(true);
    struct Step {
        int view;
        bool finished;
        bool table, track;   // the table's and the racetrack's buttons shown
    };
    // Only the coming view's bet buttons, also while the views cross-fade.
    const Step steps[] = {{2, false, false, true}, {2, true, false, true}, {1, false, true, false}, {1, true, true, false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.view) + (step.finished ? " finished" : " switching"));
        if (step.finished)
            naro2->OnTableTrackFinish("OnTableTrackFinish", Data(step.view), nullptr);
        else
            naro2->OnTableTrackToggle("OnTableTrackToggle", Data(step.view), nullptr);
        const bool onTrack = step.view == 2;
        for (gcn::Widget* button : {(gcn::Widget*)naro2->pBtnMax, (gcn::Widget*)naro2->pBtnBigSeries})
            EXPECT_EQ(button->isVisible(), step.table);
        for (gcn::Widget* button : {(gcn::Widget*)naro2->pBtnAdditionalRedLeft, (gcn::Widget*)naro2->pBtnSmallSeries_inTrack})
            EXPECT_EQ(button->isVisible(), step.track);
        EXPECT_EQ(naro2->pBtnWideBet4->isVisible(), onTrack);
        // The small picture shows the view that is not on the board.
        EXPECT_EQ(naro2->pMiniTrackLights->isVisible(), !onTrack);
        EXPECT_EQ(naro2->pMiniTableLights->isVisible(), onTrack);
        EXPECT_EQ(naro2->pilLastWinNumber->isVisible(), !onTrack);
        if (step.finished) {
            EXPECT_EQ(naro2->plLastWin->getY(), onTrack ? 0 : 173);
        }
    }
    // The racetrack took the chosen wide bet back; the table none.
    EXPECT_EQ(cs.client->WideBetValue, 0);
    naro2->OnTableTrackToggle("OnTableTrackToggle", Data(2), nullptr);
    EXPECT_EQ(cs.client->WideBetValue, 2);

    // The win number lights in both small views, the double zero too.
    naro2->OnCalculateWins("SACalculateWinsCreate", Data(37), nullptr);
    EXPECT_EQ(naro2->pilLastWinNumber->CurrentImage(), 37);
}

TEST_F(Naro2DoubleZeroTest, OneLanguageSplitsTheDoubleZeroCaptionAfterItsSecondWord)
{
    cs.st.Exec("insert into LANGUAGES values (23, 'Other', 1)");
    auto* catalogue = dynamic_cast<TLangMessages*>(cs.st.app().GetModuleByName("LangMessages1"));
    ASSERT_EQ(catalogue->Load(nullptr), 0);
    for (const auto& [language, first, second] :
         {std::make_tuple(11, "DOUBLE", "ZERO GAME"), std::make_tuple(23, "DOUBLE ZERO", "GAME")}) {
        SCOPED_TRACE(language);
        catalogue->CurrentLanguageID = language;
        naro2->OnLanguageChange();
        Pass();
        EXPECT_EQ(naro2->pBtnBigSeries->getCaption(), first);
        EXPECT_EQ(naro2->pBtnBigSeries->getCaption2(), second);
    }
}

} // namespace
