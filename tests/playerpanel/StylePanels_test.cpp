// The ZELK, FYO and NARO2 player panels and the hooks every style panel shares, on
// a real betting client and bet book over an embedded database: the panels
// built in the software renderer from the panel art tool's pictures, real
// SDL touches, texts and pixels read back.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "TLangMessages.h"
#include "TLocks.h"
#include "TRNGManager.h"
#include "panel-art/PanelArt.h"
#include "support/PanelSkins.h"
#include "support/PaintedArt.h"
#include "support/PanelStatics.h"
#include "support/RouletteClientStation.h"
#include "support/StationMoneySide.h"
#include "support/TestVideo.h"
#include "support/WaitFor.h"
#include "support/WheelSources.h"
#include "support/TestImages.h"
#include "support/WidgetHarness.h"
#include "terminal/TJackpotClient.h"
#include "terminal/gui/comp/TBoardGraphics.h"
#include "terminal/gui/comp/TBoardGraphicsZELK.h"
#include "terminal/gui/comp/TBoardGeometry.h"
#include "terminal/gui/comp/TMessageBox.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleGlyphLabel.h"
#include "terminal/gui/comp/TStyleImageList.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleLights.h"
#include "terminal/gui/comp/TStyleLightsButton.h"
#include "terminal/gui/comp/TStyleListBox.h"
#include "terminal/gui/comp/TStyleNumberBar.h"
#include "terminal/gui/comp/TStyleRadioButton.h"
#include "terminal/gui/panels/TBottomPanelFYO.h"
#include "terminal/gui/panels/TBoardPanel.h"
#include "terminal/gui/panels/TBottomPanelNARO2.h"
#include "terminal/gui/panels/TBottomPanelZELK.h"
#include "terminal/gui/panels/TPayoutPanel.h"
#include "terminal/gui/panels/TVideoPanel.h"

using namespace tavik_sdl2;

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;
// The screen of the 1280-pixel style; the others lie in its top left.
constexpr int kScreenW = 1280;
constexpr int kScreenH = 1024;
constexpr int64_t kPaidIn = 1000;


void* Data(int value)
{
    return reinterpret_cast<void*>(intptr_t(value));
}

struct StyleCase {
    const char* name;
    TFlavour flavour;
    boardgeo::TBoardStyle board;
    bool (*paint)(const std::string&);
    TStylePanel* (*make)(gcn::Container* parent);
};

const StyleCase kZelk{"ZELK", ZELK_FLAVOUR, boardgeo::STYLE_ZELK, panelart::PaintZelkPanel,
                      [](gcn::Container* parent) -> TStylePanel* { return new TBottomPanelZELK(parent, 0, 0, kW, kH); }};
const StyleCase kFyo{"FYO", FYO_FLAVOUR, boardgeo::STYLE_FYO, panelart::PaintFyoPanel,
                     [](gcn::Container* parent) -> TStylePanel* { return new TBottomPanelFYO(parent, 0, 0, kW, kH); }};
const StyleCase kNaro2{"NARO2", NARO2_FLAVOUR, boardgeo::STYLE_NARO2, panelart::PaintNaro2Panel,
                       [](gcn::Container* parent) -> TStylePanel* {
                           return new TBottomPanelNARO2(parent, 0, 0, kScreenW, kScreenH);
                       }};

class StylePanelTest : public ::testing::Test {
protected:
    explicit StylePanelTest(bool gridBoard = true, bool doubleZero = false) : cs(doubleZero, gridBoard)
    {
        cs.st.Param("ScreenW", std::to_string(kW));
        cs.st.Param("ScreenH", std::to_string(kH));
        // Credits shown, the toggle to money offered.
        cs.st.Param("SHOW_MAIN_BALANCE_IN_CREDIT", "3");
        // NARO2's first: the others' pictures of the same names are theirs.
        EXPECT_TRUE(CopyPaintedArt("naro2-panel", harness.dir.string(), kNaro2.paint));
        for (const StyleCase* style : {&kZelk, &kFyo})
            EXPECT_TRUE(style->paint(harness.dir.string()));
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

    void Tap(gcn::Widget* widget) { harness.Tap(widget); }
    void Frame() { harness.Turn(); }
    void Key(const char* id) { panel->action(gcn::ActionEvent(nullptr, id)); }
    uint64_t Chip(int index) { return cs.bets->getStake()->ChipValues[index]; }

    RouletteClientStation cs;
    WidgetHarness harness{cs.st.app(), kScreenW, kScreenH};
    PanelSkins skins{harness.canvas.renderer, kScreenW, kScreenH};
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
    const Row rows[] = {
        {&kZelk, true, false, true, false}, {&kFyo, false, true, false, true}, {&kNaro2, false, false, false, true}};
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

TEST_F(StylePanelTest, LockAndScreenSaverAsEachStyleHasThem)
{
    cs.client->balance->PayIn(credit::CREDIT_CASHABLE, kPaidIn);
    // The hopper's pay-out lock, as the money devices register it.
    cs.client->Lock.AddLock(TBottomPanel::HOPPER_PAYOUT_LOCK_ID, "Hopper pay-out", 0, "Hopper pay-out");
    cs.st.app().RecordActions("ToggleTrackMode");
    cs.client->Lock.AddLock(TStylePanel::GENERAL_LOCK_ID, "General", 0, "General");
    for (const StyleCase* style : {&kZelk, &kFyo, &kNaro2}) {
        SCOPED_TRACE(style->name);
        const bool zelk = style == &kZelk;
        Build(*style);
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
            EXPECT_EQ(panel->isVisible(), !zelk);
            // NARO2 hides the balances under the general lock only, and
            // takes no input under any.
            const bool hidden = style != &kNaro2 || lock == TStylePanel::GENERAL_LOCK_ID;
            for (gcn::Widget* value : panel->mLockHidden)
                EXPECT_EQ(value->isVisible(), !hidden);
            if (style == &kNaro2) {
                EXPECT_FALSE(panel->isEnabled());
                EXPECT_FALSE(panel->pBoardPanel->isEnabled());
            }
            cs.client->Lock.UnlockID(lock);
            panel->OnClientUnlock();
            Frame();
            EXPECT_TRUE(panel->isVisible());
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
        if (zelk) {
            EXPECT_EQ(panel->CurrentChipIndex, 3);
            EXPECT_EQ(cs.client->WideBetValue, 2);
            EXPECT_TRUE(raised.empty());
        } else {
            EXPECT_EQ(panel->CurrentChipIndex, 1);
            EXPECT_EQ(cs.client->GetBettingChipValue(), static_cast<int>(Chip(1)));
            if (auto* fyo = dynamic_cast<TBottomPanelFYO*>(panel))
                EXPECT_EQ(fyo->plCurrentChipValue->getCaption(), std::to_string(Chip(1)));
            else
                EXPECT_TRUE(panel->pBtnWideBet0->isSelected() && panel->pBtnChip[1]->isSelected());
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
    for (const StyleCase* style : {&kZelk, &kFyo, &kNaro2}) {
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
        for (const char* id : {"btnChip", "btnChip2", "btnStart", "btnPay", "btnLang", "btnMem", "btnLock", "btnMax"})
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

TEST_F(ZelkPanelTest, AnyLanguageChangeRecaptionsTheScreen)
{
    cs.st.Exec("update LANGUAGES set VISIBLE = 0 where LANG_ID <> 11");
    cs.st.Exec("insert into LANGUAGES values (22, 'Romana', 1)");
    for (const auto& [id, text] : std::vector<std::pair<int, std::string>>{
             {765, "Defectiunea anuleaza jocurile"}, {1013, "Pariu"}, {715, "Masa"}})
        cs.st.Exec("insert into LANG_MESSAGES values (?, 0, 22, ?)", {std::to_string(id), text});
    auto* catalogue = dynamic_cast<TLangMessages*>(cs.st.app().GetModuleByName("LangMessages1"));
    ASSERT_NE(catalogue, nullptr);
    ASSERT_EQ(catalogue->Load(nullptr), 0);
    catalogue->CurrentLanguageID = 11;
    zelk->Recaption();
    ASSERT_EQ(zelk->pCreditInfo->GetCellCaption(0, 1), "BET");
    // Not through the panel's own language button.
    catalogue->NextLanguage();
    Frame();
    EXPECT_EQ(zelk->pCreditInfo->GetCellCaption(0, 1), "Pariu");
    EXPECT_EQ(zelk->plMalfunction->getCaption(), "Defectiunea anuleaza jocurile");
    EXPECT_EQ(zelk->pPlayboardNum->getCaption().rfind("Masa: ", 0), 0u);
    EXPECT_EQ(zelk->pLang->getCaption(), "Romana");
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

TEST_F(FyoPanelTest, AMissingLastWinPictureKeepsItsPlace)
{
    std::filesystem::remove(harness.dir / "WinNumbers" / "LastWin5.png");
    Build(kFyo);
    fyo = static_cast<TBottomPanelFYO*>(panel);
    EXPECT_EQ(fyo->pilLastWinNumber->ImageCount(), 37);
    int x = 0, y = 0;
    fyo->pilLastWinNumber->getAbsolutePosition(x, y);
    for (int number : {4, 6, 36}) {
        SCOPED_TRACE(number);
        fyo->OnCalculateWins("SACalculateWinsCreate", Data(number), nullptr);
        Frame();
        EXPECT_EQ(fyo->pilLastWinNumber->CurrentImage(), number);
        // Its own picture, not its neighbour's.
        const std::filesystem::path file = harness.dir / "WinNumbers" / ("LastWin" + std::to_string(number) + ".png");
        EXPECT_EQ(harness.Pixel(x + 10, y + 10) & 0xFFFFFFu, FilePixel(file.string(), 10, 10));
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

TEST_F(FyoPanelTest, TheJackpotWinVideoHoldsTheRoundWhileItShows)
{
    TestVideoSpec win;
    win.width = 64;
    win.height = 36;
    win.frames = 10;
    ASSERT_TRUE(MakeTestVideo((harness.dir / "JackpotWin.mp4").string(), win));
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

} // namespace
