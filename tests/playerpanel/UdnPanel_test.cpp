// The UDN player panel on a real station: the betting client and bet book on
// an embedded database, the panel built in the software renderer from the
// panel art tool's pictures, real SDL touches on its buttons; balances, bet
// and jackpot displays read back.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <memory>
#include <set>
#include <string>

#include "TLocks.h"
#include "TRNGManager.h"
#include "guisan/exception.hpp"
#include "panel-art/PanelArt.h"
#include "support/NoCreditWarning.h"
#include "support/PanelSkins.h"
#include "support/PanelStatics.h"
#include "support/RepeatKeySteps.h"
#include "support/RouletteClientStation.h"
#include "support/WidgetHarness.h"
#include "support/StoredSettings.h"
#include "terminal/jackpot/TJackpotClient.h"
#include "terminal/gui/comp/TBoardGeometry.h"
#include "terminal/gui/comp/TBoardGraphics.h"
#include "terminal/gui/comp/TMessageBox.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleCyphers2.h"
#include "terminal/gui/comp/TStyleGlyphLabel.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleOdoValueGlyphLabel.h"
#include "terminal/gui/comp/TStyleRadioButton.h"
#include "terminal/gui/comp/TStyleSprite.h"
#include "terminal/gui/comp/TStyleStateButton.h"
#include "terminal/gui/styles/UDN/TBottomPanelUDN.h"
#include "terminal/gui/player/TLuckyHints.h"
#include "terminal/gui/player/TPayoutPanel.h"
#include "terminal/gui/player/TVirtualCreditSelect.h"

using namespace tavik_sdl2;

namespace {

constexpr int kW = 1920;
constexpr int kH = 1080;
constexpr int64_t kPaidIn = 1000;

class UdnPanelTest : public ::testing::Test {
protected:
    explicit UdnPanelTest(bool doubleZero = false, int jackpotLevels = 0) : cs(doubleZero)
    {
        TerminalFlavour = UDN_FLAVOUR;
        const boardgeo::TBoardPlacement place = boardgeo::Placement(boardgeo::STYLE_UDN);
        TBoardGraphics::pbX = place.x;
        TBoardGraphics::pbY = place.y;
        TBoardGraphics::pbW = place.w;
        TBoardGraphics::pbH = place.h;
        if (jackpotLevels > 0) {
            jackpot = std::make_unique<TJackpotClient>();
            jackpot->JackpotAvailable = 1;
            jackpot->JackpotEnable = jackpotLevels;
            TPanelBase::pJackpotClient = jackpot.get();
            cs.st.Setting("JACKPOT_ENABLE", std::to_string(jackpotLevels));
            cs.st.Param("JACKPOT_ENABLE", std::to_string(jackpotLevels));
        }
        cs.st.Param("ScreenW", std::to_string(kW));
        cs.st.Param("ScreenH", std::to_string(kH));
        cs.st.Param("SHOW_MAIN_BALANCE_IN_CREDIT", "1");
        EXPECT_TRUE(panelart::PaintUdnPanel(harness.dir.string()));
        Build();
    }
    ~UdnPanelTest() override
    {
        Drop();
        ResetPanelStatics();
        TBoardGraphics::pbX = TBoardGraphics::pbY = TBoardGraphics::pbW = TBoardGraphics::pbH = 0;
        TStyleButton2::pLangMessages = nullptr;
        TStyleLabel::pLangMessages = nullptr;
        TStyleGlyphLabel::pLangMessages = nullptr;
    }
    void Build()
    {
        try {
            panel = new TBottomPanelUDN(harness.top, 0, 0, kW, kH);
        } catch (const gcn::Exception& e) {
            ADD_FAILURE() << e.getMessage() << " " << e.getFunction() << " " << e.getLine();
            throw;
        }
        panel->TPanelBase::setVisible(true);
    }
    void Drop()
    {
        if (panel == nullptr)
            return;
        harness.top->remove(panel);
        delete panel;
        panel = nullptr;
    }
    // A turn of the station: actions, tasks, the toolkit's logic, a frame.
    void Frame()
    {
        harness.RunActions();
        harness.RunTasks();
        harness.Logic();
        harness.Frame();
    }
    void Tap(gcn::Widget* widget) { harness.Tap(widget); }
    void Key(const char* id) { panel->action(gcn::ActionEvent(nullptr, id)); }
    // Some line of the panel's message box holds the text.
    bool Says(const std::string& text)
    {
        for (int row = 0; row < 5; ++row)
            if (panel->pMessageBox->GetCellCaption(0, row).find(text) != std::string::npos)
                return true;
        return false;
    }
    int Chip(int index) { return static_cast<int>(cs.bets->getStake()->ChipValues[index]); }
    // One chip of the second button on a cell, by the chip pressed twice.
    void BetAChip(int x, int y)
    {
        cs.client->SetCurrentBet(x, y);
        Tap(panel->pBtnChip[1]);
        Frame();
        ASSERT_GT(cs.client->GetBetCredit(), 0);
    }

    RouletteClientStation cs;
    WidgetHarness harness{cs.st.app(), kW, kH};
    PanelSkins skins{harness.canvas.renderer, kW, kH};
    std::unique_ptr<TJackpotClient> jackpot;
    TBottomPanelUDN* panel = nullptr;
};

TEST_F(UdnPanelTest, ARoundPlayedThroughItsButtonsWithTheCountersFollowing)
{
    ASSERT_TRUE(panel->IsComplete());
    EXPECT_EQ(pPanelBottomGlobal, panel);
    // The second chip is the betting chip; the caption rule keeps one word.
    EXPECT_TRUE(panel->pBtnChip[1]->isSelected());
    EXPECT_EQ(cs.client->GetBettingChipValue(), Chip(1));
    EXPECT_EQ(panel->pBtnRepeat->getCaption(), "repeat");
    EXPECT_EQ(panel->pBtnDoubleUp->getCaption(), "DOUBLE");
    EXPECT_EQ(panel->pBtnFinali->getCaption(), "FINALI");
    EXPECT_EQ(panel->pBtnPay->getCaption(), "CASH");
    // The racetrack's set waits hidden on the board panel.
    EXPECT_TRUE(panel->pBtnRepeat->isVisible());
    EXPECT_FALSE(panel->pBtnRepeat_ontrack->isVisible());
    EXPECT_EQ(panel->pBtnOrphans, nullptr);

    cs.client->balance->PayIn(credit::CREDIT_CASHABLE, kPaidIn);
    cs.OpenBets();
    panel->OnBetsOpen();
    Frame();
    EXPECT_EQ(panel->polCurrentCreditValue->TargetValue(), kPaidIn);
    // A press selects, a second press on the selected chip bets it.
    Tap(panel->pBtnChip[2]);
    Frame();
    EXPECT_EQ(cs.client->GetBettingChipValue(), Chip(2));
    cs.client->SetCurrentBet(12, 3);
    Tap(panel->pBtnChip[2]);
    Frame();
    EXPECT_EQ(cs.bets->getBet(12, 3), Chip(2));
    EXPECT_EQ(panel->polCurrentBetValue->TargetValue(), Chip(2));
    EXPECT_EQ(panel->polCurrentCreditValue->TargetValue(), kPaidIn - Chip(2));
    // Double, then undo; the eraser chip clears with its two-step arming.
    Tap(panel->pBtnDoubleUp);
    Frame();
    EXPECT_EQ(cs.client->GetBetCredit(), 2 * Chip(2));
    Tap(panel->pBtnClear);
    Frame();
    EXPECT_EQ(cs.client->GetBetCredit(), Chip(2));
    cs.client->mDisableClearAllAfterBlow = 0;
    Tap(panel->pBtnChip[0]);
    Tap(panel->pBtnChip[0]);
    Frame();
    EXPECT_EQ(panel->pBtnChip[0]->line2, "Clear All");
    Tap(panel->pBtnChip[0]);
    Frame();
    EXPECT_EQ(cs.client->GetBetCredit(), 0);
    EXPECT_EQ(panel->pBtnChip[0]->line2, "Clear");
    EXPECT_EQ(panel->CurrentChipIndex, 1);
    EXPECT_EQ(panel->polCurrentCreditValue->TargetValue(), kPaidIn);
}

// A lost link (no master here) is the screen's to warn of, not the panel's
// box; the repeat keys of both views take a press with credit in any phase,
// never for a kiosk alone.
TEST_F(UdnPanelTest, ALostLinkLeavesThePanelsBoxAloneAndRepeatWantsCredit)
{
    Frame();
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(panel->pMessageBox->GetCellCaption(0, row).find("Communication"), std::string::npos) << row;
    ExpectRepeatKeySteps(panel, cs, [this] { Frame(); }, {false, false, true, true, false});
}

// The panel writes its settings rows with its own defaults, as the
// operator's pages show them: of the font sizes only the chips' and the
// message box's.
TEST_F(UdnPanelTest, ThePanelWritesItsSettingsRowsWithItsOwnDefaults)
{
    ExpectStoredSettings(cs.st.app(),
                         {{"FONT_SZ_CHIP", "22", "ChipSelect FontSize", "Velikost pisave [5..100]"},
                          {"FONT_SZ_MSG_BOX", "16", "MessageBox FontSize", "Font size [5..100]"},
                          {"LATERAL_BET_MAX_WIDTH", "4", "LateralBetMaxWidth",
                           "What is the maximum width allowed when pressing the Lateral key. Max = 10!"}});
}

TEST_F(UdnPanelTest, HardwareKeysNeverDoWhatTheGreyedButtonsRefuse)
{
    // No credit: cash-out greyed, its key opens nothing.
    Frame();
    ASSERT_FALSE(panel->pBtnPay->isEnabled());
    Key("btnPay");
    EXPECT_FALSE(panel->pPnlPlayerPayout->isVisible());
    // The default coefficients 1, 2 and 5: the key steps them while the
    // button may, and not once a bet on the table greys the button.
    ASSERT_NE(panel->DenomiHotChange, 0);
    cs.client->balance->PayIn(credit::CREDIT_CASHABLE, kPaidIn);
    cs.OpenBets();
    Frame();
    EXPECT_TRUE(panel->pBtnDenomi->isEnabled());
    Key("btnDenomi");
    EXPECT_EQ(cs.client->GetVirtualCreditCoefficient(), 2);
    BetAChip(12, 3);
    EXPECT_FALSE(panel->pBtnDenomi->isEnabled());
    Key("btnDenomi");
    EXPECT_EQ(cs.client->GetVirtualCreditCoefficient(), 2);
    // The pay key with a bet on the table neither pays nor asks.
    Key("btnPay");
    EXPECT_FALSE(panel->pPnlPlayerPayout->isVisible());
}

// Without credit while bets are open the warning follows a press, the
// source chooser's and one the repeat gate drops too; the presses that end
// without it are those of every panel that warns after the handling.
TEST_F(UdnPanelTest, WithoutCreditTheWarningFollowsAPressUnlessItEndsWithoutIt)
{
    cs.OpenBets();
    Frame();
    ExpectNoCreditWarnings(*panel, harness, {{"btnSetRNG", true}, {"btnRepeat", true, true}});
    ExpectWarningsAfterPresses(*panel, harness);
}

// The lock dims the whole table but the band its message stands in: the
// station draws the lock over that message, whose words keep their colour.
TEST_F(UdnPanelTest, TheLockDimsTheTableButNotTheBandOfItsMessage)
{
    const auto load = [&](const char* name) {
        std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> picture(IMG_Load((harness.dir / name).c_str()),
                                                                        SDL_FreeSurface);
        return std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>(
            picture ? SDL_ConvertSurfaceFormat(picture.get(), SDL_PIXELFORMAT_ARGB8888, 0) : nullptr,
            SDL_FreeSurface);
    };
    auto lock = load("ClientLock.png");
    auto band = load("ErrorBG.png");
    ASSERT_TRUE(lock && band);
    ASSERT_EQ(lock->w, band->w);
    ASSERT_EQ(lock->h, band->h);
    const auto alpha = [](const SDL_Surface* s, int x, int y) {
        return static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x] >> 24;
    };
    int words = 0, dimmedWords = 0, dimmedTable = 0;
    for (int y = 0; y < lock->h; ++y)
        for (int x = 0; x < lock->w; ++x) {
            const bool underWords = alpha(band.get(), x, y) == 255;
            words += underWords;
            dimmedWords += underWords && alpha(lock.get(), x, y) != 0;
            dimmedTable += !underWords && alpha(lock.get(), x, y) != 0;
        }
    EXPECT_GT(words, lock->w * 200) << "no opaque band for the message";
    EXPECT_EQ(dimmedWords, 0) << "the lock dims its own message";
    EXPECT_GT(dimmedTable, lock->w * lock->h / 2) << "the lock leaves the table undimmed";
}

TEST_F(UdnPanelTest, MoneyCountersKeepTheirCents)
{
    // One credit worth 0.05: 25 credits are 1.25, never rounded to 1.3.
    cs.client->SetConversionCoefficients(20, 1);
    panel->ShowPlayerBalanceInCredit = false;
    cs.client->balance->PayIn(credit::CREDIT_CASHABLE, 25);
    for (int k = 0; k < 3; ++k) {
        harness.Advance(100);
        Frame();
    }
    EXPECT_EQ(panel->polCurrentCreditValue->TargetValue(), 125);
    EXPECT_NE(panel->polCurrentCreditValue->GetText().find("1.25"), std::string::npos)
        << panel->polCurrentCreditValue->GetText();
}

TEST(UdnLuckyHint, EveryHintShownIsTrueOfTheNumber)
{
    auto isTrue = [](const std::string& picture, int n) {
        const int colour = TBottomPanel::numToColor(n);
        if (picture == "LuckyHint/1-12.png")
            return n >= 1 && n <= 12;
        if (picture == "LuckyHint/13-24.png")
            return n >= 13 && n <= 24;
        if (picture == "LuckyHint/25-36.png")
            return n >= 25 && n <= 36;
        if (picture == "LuckyHint/1-18.png")
            return n >= 1 && n <= 18;
        if (picture == "LuckyHint/19-36.png")
            return n >= 19 && n <= 36;
        if (picture == "LuckyHint/even.png")
            return n >= 1 && n <= 36 && n % 2 == 0;
        if (picture == "LuckyHint/odd.png")
            return n >= 1 && n <= 36 && n % 2 == 1;
        if (picture == "LuckyHint/black.png")
            return colour == 0;
        if (picture == "LuckyHint/red.png")
            return colour == 1;
        return false;
    };
    for (int n = 1; n <= 36; ++n) {
        SCOPED_TRACE(n);
        std::set<int> seen;
        for (int draw = 0; draw < 200; ++draw) {
            // States 1 to 9 show the pictures in order.
            const int state = TBottomPanelUDN::numToHintID(n);
            ASSERT_GE(state, 1);
            ASSERT_LE(state, luckyhints::kCount);
            EXPECT_TRUE(isTrue(luckyhints::kPictures[state - 1], n)) << luckyhints::kPictures[state - 1];
            seen.insert(state);
        }
        // Dozen, half, parity and colour all come up.
        EXPECT_EQ(seen.size(), 4u);
    }
    // The zeros are none of them: no hint rather than a false one.
    for (int n : {0, 37, -1, 38})
        EXPECT_EQ(TBottomPanelUDN::numToHintID(n), -1) << n;
}

TEST(UdnHalfBuilt, APanelWithoutParentTakesEveryCallWithoutCrashing)
{
    RouletteClientStation cs;
    WidgetHarness harness{cs.st.app(), kW, kH};
    TerminalFlavour = UDN_FLAVOUR;
    ASSERT_TRUE(panelart::PaintUdnPanel(harness.dir.string()));
    // No parent: nothing of the style is built, and every hook, key and
    // frame finds the widgets it would touch absent.
    auto* panel = new TBottomPanelUDN(nullptr, 0, 0, kW, kH);
    EXPECT_FALSE(panel->IsComplete());
    EXPECT_NE(pPanelBottomGlobal, panel);
    panel->TPanelBase::setVisible(true);
    for (const char* id : {"btnChip1", "btnChip3", "btnRepeat", "btnDoubleUp", "btnPay", "btnDenomi", "btnLock",
                           "btnTrack", "btnStatistics", "btnJackpotHistory", "btnMute", "btnStart", "btnCreditDisplayToggle"})
        panel->action(gcn::ActionEvent(nullptr, id));
    panel->OnBetsOpen();
    panel->OnBetsClosed();
    panel->OnCalculateWins("", reinterpret_cast<void*>(intptr_t(17)), nullptr);
    panel->OnCalculateWinsDone("", nullptr, nullptr);
    panel->OnRequestCreditPollPause();
    panel->OnRequestCreditPollResume();
    panel->OnLanguageChange();
    panel->OnClientLock();
    panel->OnClientUnlock();
    panel->OnStakeChange("", nullptr, nullptr);
    panel->OnTableTrackFinish("", reinterpret_cast<void*>(intptr_t(2)), nullptr);
    panel->ShowMessageToPlayer("OnSetVirtualCreditCoefficient", nullptr, nullptr);
    panel->logic();
    harness.Turn();
    delete panel;
    ResetPanelStatics();
}

TEST_F(UdnPanelTest, DestroyingThePanelLeavesNoHandlerOrTaskBoundToIt)
{
    cs.OpenBets();
    panel->OnBetsOpen();
    Drop();
    EXPECT_EQ(pPanelBottomGlobal, nullptr);
    for (const char* action : {"SAOpenBetsEnter", "OnClientLock", "LanguageChanged", "JackpotWon", "OnPlayerGone",
                               "AfterGameStartPressed", "SACalculateWinsCreate", "SAWaitGUIDoneExit",
                               "OnPremioSelect_1", "OnScreenSaverHide"})
        cs.st.app().GenerateAction(action, reinterpret_cast<void*>(intptr_t(1)));
    harness.Advance(10000);
    Frame();
    // A new panel in its place holds only its own pictures.
    Build();
}

// ---- the jackpot display

class UdnJackpotTest : public UdnPanelTest {
protected:
    explicit UdnJackpotTest(bool doubleZero = false) : UdnPanelTest(doubleZero, 1) {}
    // A gold jackpot game announced, the window open (two seconds after
    // bets open), minimum bet 1.00.
    void AnnounceGold(int lucky, bool hint)
    {
        jackpot->IsJackpotGame = 1;
        jackpot->LuckyNumber = lucky;
        jackpot->JackpotMode[0] = 1;
        jackpot->AnnounceJackpotGame[0] = true;
        jackpot->ShowJackpotLuckyHint[0] = hint;
        jackpot->JackpotTresholdCents[0] = 100;
        jackpot->ValueCents[0] = 1234567;
        cs.client->balance->PayIn(credit::CREDIT_CASHABLE, kPaidIn);
        cs.OpenBets();
        panel->OnBetsOpen();
        harness.Advance(2100);
        Frame();
    }
};

TEST_F(UdnJackpotTest, TheHintOfAnAnnouncedLuckyNumberIsTrueOfIt)
{
    ASSERT_NE(panel->pBtnLuckyHint, nullptr);
    AnnounceGold(14, true);
    const int state = panel->pBtnLuckyHint->getCurrentState();
    ASSERT_TRUE(panel->pBtnLuckyHint->isVisible());
    // 14: second dozen, low half, even, red.
    const std::set<std::string> allowed = {"LuckyHint/13-24.png", "LuckyHint/1-18.png", "LuckyHint/even.png",
                                           "LuckyHint/red.png"};
    ASSERT_GE(state, 1);
    EXPECT_EQ(allowed.count(luckyhints::kPictures[state - 1]), 1u) << luckyhints::kPictures[state - 1];
    // Chosen once, then kept.
    for (int k = 0; k < 20; ++k)
        Frame();
    EXPECT_EQ(panel->pBtnLuckyHint->getCurrentState(), state);
}

TEST_F(UdnJackpotTest, TheMinimumBetLineAndTheBetAnimationFollowTheQualifyingBet)
{
    AnnounceGold(-1, true);
    // 1.00 of minimum with one credit worth 1.00: one credit.
    EXPECT_EQ(panel->LuckyBetText(), "MIN BET: 1 CREDIT");
    ASSERT_NE(panel->plJackpotGameAnimationGold, nullptr);
    EXPECT_TRUE(panel->plJackpotGameAnimationGold->IsVisible());
    EXPECT_FALSE(panel->plJackpotBetAnimationGold->IsVisible());
    BetAChip(12, 3);
    EXPECT_TRUE(panel->plJackpotBetAnimationGold->IsVisible());
    // The pot in money keeps its cents; a zero fraction counts as 1.
    panel->ShowPlayerBalanceInCredit = false;
    panel->mJDenomImenovalec = 0;
    panel->mJDenomStevec = 0;
    Frame();
    EXPECT_EQ(panel->plPotValue->GetTargetNumber(), 1234567);
}

// In money the currency stands where the sign setting puts it, the whole
// line in capitals; another setting leaves the line as it was.
TEST_F(UdnJackpotTest, TheMinimumBetLineInMoneyPutsTheCurrencyWhereTheSignSettingSays)
{
    TPanelBase::Currency = "eur";
    AnnounceGold(-1, false);
    panel->ShowPlayerBalanceInCredit = false;
    const std::string money = panel->VirtualCreditMoney(1);
    panel->mShowCurrencySign = 0;
    Frame();
    EXPECT_EQ(panel->LuckyBetText(), "MIN BET: EUR " + money);
    panel->mShowCurrencySign = 1;
    Frame();
    EXPECT_EQ(panel->LuckyBetText(), "MIN BET: " + money + " EUR");
    panel->mShowCurrencySign = 2;
    Frame();
    EXPECT_EQ(panel->LuckyBetText(), "MIN BET: " + money + " EUR");
}

TEST_F(UdnJackpotTest, AWinInCentsShowsItsCentsAndASecondWinWaitsForTheFirstShow)
{
    panel->ShowPlayerBalanceInCredit = false;
    cs.st.app().GenerateAction("JackpotWon", reinterpret_cast<void*>(intptr_t(250075)));
    Frame();
    EXPECT_TRUE(panel->JackpotWinIsShowing);
    EXPECT_FALSE(panel->isReadyForNewGame());
    EXPECT_TRUE(Says("2500.75"));
    cs.st.app().GenerateAction("JackpotWon", reinterpret_cast<void*>(intptr_t(1050)));
    Frame();
    EXPECT_EQ(panel->mQueuedJackpotWins.size(), 1u);
    // The first show ends; the second starts with its own amount.
    for (int k = 0; k < 40 && !panel->mQueuedJackpotWins.empty(); ++k) {
        harness.Advance(1000);
        Frame();
    }
    EXPECT_TRUE(panel->mQueuedJackpotWins.empty());
    EXPECT_TRUE(panel->JackpotWinIsShowing);
    EXPECT_TRUE(Says("10.50"));
}

class UdnDoubleZeroJackpotTest : public UdnJackpotTest {
protected:
    UdnDoubleZeroJackpotTest() : UdnJackpotTest(true) {}
};

TEST_F(UdnDoubleZeroJackpotTest, ABetOnTheDoubleZeroQualifiesForTheJackpot)
{
    // Double zero: the zero game is the 5/8 button, both orphans buttons exist.
    EXPECT_EQ(panel->pBtnZerroGame, panel->pBtnSmallSeries);
    ASSERT_NE(panel->pBtnOrphans, nullptr);
    AnnounceGold(-1, true);
    EXPECT_FALSE(panel->plJackpotBetAnimationGold->IsVisible());
    int x = -1, y = -1;
    ASSERT_EQ(cs.bets->GetNumberXY(37, x, y), 0);
    BetAChip(x, y);
    EXPECT_TRUE(panel->plJackpotBetAnimationGold->IsVisible());
}

} // namespace
