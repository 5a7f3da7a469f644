// The KORVA player panel on a real station: the betting client and bet book
// on an embedded database, the panel built in the software renderer from the
// panel art tool's pictures, real SDL touches on its buttons and pixels read
// back; balances, bet and win checked against the database.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include "TGUIMessageData.h"
#include "TLocks.h"
#include "terminal/jackpot/TJackpotClient.h"
#include "support/NoCreditWarning.h"
#include "support/TestVideo.h"
#include "support/MasterSimulator.h"
#include "calclient/calclient_drv.h"
#include "MyUtils.h"
#include "terminal/gui/comp/TStyleCyphers2.h"
#include "terminal/gui/comp/TStyleImageList.h"
#include "terminal/gui/comp/TStyleLights2.h"
#include "terminal/gui/comp/TStyleSprite.h"
#include "terminal/gui/player/TVideoPanel.h"
#include "TRNGManager.h"
#include "Ticks.h"
#include "guisan/sdl/sdltexture.hpp"
#include "panel-art/PanelArt.h"
#include "support/GuiTestApplication.h"
#include "support/PanelSkins.h"
#include "support/RepeatKeySteps.h"
#include "support/PresetArt.h"
#include "support/PanelStatics.h"
#include "support/LookTurns.h"
#include "support/MoneyInvariant.h"
#include "support/RouletteClientStation.h"
#include "support/StoredSettings.h"
#include "support/StationMoneySide.h"
#include "support/WheelSources.h"
#include "support/TestImages.h"
#include "support/WidgetHarness.h"
#include "terminal/gui/comp/TMessageBox.h"
#include "terminal/gui/comp/TStyleGlyphLabel.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleOdoValueLabel.h"
#include "terminal/gui/comp/TStyleRadioButton.h"
#include "terminal/gui/comp/TBoardGeometry.h"
#include "terminal/gui/comp/TBoardGraphics.h"
#include "terminal/gui/player/TBoardPanel.h"
#include "terminal/gui/styles/KORVA/TBottomPanelKORVA.h"
#include "terminal/gui/player/TJackpotFrame.h"
#include "terminal/gui/styles/KORVA/TPresetsPanelKORVA.h"
#include "terminal/gui/player/TVirtualCreditSelect.h"
#include "terminal/gui/comp/TFirstDrawImage.h"
#include "terminal/gui/player/TJackpotHistoryPanel.h"
#include "terminal/gui/player/TKioskEndPanel.h"
#include "terminal/gui/player/TKioskTicketsPanel.h"
#include "terminal/gui/operator/TLastGamesPanel.h"
#include "terminal/gui/player/TPayoutPanel.h"
#include "terminal/gui/player/TLastGames.h"
#include "terminal/gui/comp/TStyleNumberBar.h"
#include "terminal/gui/player/TRNGMenuPanel.h"

using namespace tavik_sdl2;

namespace {

constexpr int kW = 1920;
constexpr int kH = 1080;
constexpr int64_t kPaidIn = 1000;

class KorvaPanelTest : public ::testing::Test {
protected:
    // A kiosk station's panel is built in kiosk mode from the start; with
    // jackpot levels the jackpot client reports them as the master would.
    explicit KorvaPanelTest(bool kiosk = false, int jackpotLevels = 0)
    {
        TerminalFlavour = KORVA_FLAVOUR;
        cs.client->mKioskMode = kiosk;
        // The board panel takes the KORVA board's place on the screen.
        const boardgeo::TBoardPlacement place = boardgeo::Placement(boardgeo::STYLE_KORVA);
        TBoardGraphics::pbX = place.x;
        TBoardGraphics::pbY = place.y;
        TBoardGraphics::pbW = place.w;
        TBoardGraphics::pbH = place.h;
        if (jackpotLevels > 0) {
            jackpot = std::make_unique<TJackpotClient>();
            jackpot->JackpotAvailable = 1;
            jackpot->JackpotEnable = jackpotLevels;
            TPanelBase::pJackpotClient = jackpot.get();
        }
        cs.st.Param("ScreenW", std::to_string(kW));
        cs.st.Param("ScreenH", std::to_string(kH));
        // The balance in credits: the odometers then read what the meters hold.
        cs.st.Param("SHOW_MAIN_BALANCE_IN_CREDIT", "1");
        EXPECT_TRUE(panelart::PaintKorvaPanel(harness.dir.string()));
        try {
            panel = new TBottomPanelKORVA(harness.top, 0, 0, kW, kH);
        } catch (const gcn::Exception& e) {
            ADD_FAILURE() << e.getMessage() << " " << e.getFunction() << " " << e.getLine();
            throw;
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            throw;
        } catch (const char* e) {
            ADD_FAILURE() << e;
            throw;
        }
        panel->TPanelBase::setVisible(true);
    }
    ~KorvaPanelTest() override
    {
        harness.top->remove(panel);
        delete panel;
        ResetPanelStatics();
        TBoardGraphics::pbX = TBoardGraphics::pbY = TBoardGraphics::pbW = TBoardGraphics::pbH = 0;
        // The widgets keep the catalogue module class-wide; it goes with the station.
        TStyleButton2::pLangMessages = nullptr;
        TStyleLabel::pLangMessages = nullptr;
        TStyleGlyphLabel::pLangMessages = nullptr;
    }

    // The middle of a widget, in screen pixels.
    static std::pair<int, int> Middle(gcn::Widget* widget)
    {
        int x = 0, y = 0;
        widget->getAbsolutePosition(x, y);
        return {x + widget->getWidth() / 2, y + widget->getHeight() / 2};
    }
    void Tap(gcn::Widget* widget)
    {
        const auto at = Middle(widget);
        harness.Tap(at.first, at.second);
    }
    // A frame of the station: actions, tasks, the panel's per-frame logic.
    void Frame()
    {
        harness.RunActions();
        harness.RunTasks();
        harness.Frame();
    }
    // One chip of the second button on 17 (bets open).
    void BetAChip()
    {
        cs.client->SetCurrentBet(12, 3);
        Tap(panel->pBtnChip[1]);
        Frame();
        ASSERT_GT(cs.client->GetBetCredit(), 0);
    }
    int64_t Meters()
    {
        return cs.st.QueryInt("select sum(COUNTER_VALUE) from DIGITAL_COUNTERS where CLIENT_IP='TERMINAL_1' and "
                              "COUNTER_INDEX in (10, 11, 12)");
    }
    int64_t Shown(TStyleOdoValueLabel* label) { return label->TargetValue(); }

    RouletteClientStation cs;
    WidgetHarness harness{cs.st.app(), kW, kH};
    PanelSkins skins{harness.canvas.renderer, kW, kH};
    std::unique_ptr<TJackpotClient> jackpot;
    TBottomPanelKORVA* panel = nullptr;
};

TEST_F(KorvaPanelTest, BuildsTheWholeScreenAroundTheBoard)
{
    ASSERT_TRUE(panel->IsComplete());
    EXPECT_EQ(pPanelBottomGlobal, panel);
    for (TStyleButton2* button : {panel->pBtnLock, panel->pBtnPay, panel->pBtnRepeat, panel->pBtnUndo,
                                  panel->pBtnTrack, panel->pBtnPresets, panel->pLang, panel->pBtnStart})
        ASSERT_NE(button, nullptr);
    for (TStyleRadioButton* chip : panel->pBtnChip)
        ASSERT_NE(chip, nullptr);
    EXPECT_EQ(panel->CurrentChipIndex, 1);
    EXPECT_TRUE(panel->pBtnChip[1]->isSelected());
    EXPECT_EQ(cs.client->GetBettingChipValue(), static_cast<int>(cs.bets->getStake()->ChipValues[1]));
    // Two-line captions split at the first blank only.
    Frame();
    EXPECT_EQ(panel->pBtnNeighb->getCaption(), "NEIGHBOUR");
    EXPECT_EQ(panel->pBtnNeighb->getCaption2(), "BET");
    EXPECT_EQ(panel->pBtnUndo->getCaption2(), "");
    EXPECT_EQ(panel->getPresetsPanel(), panel->pPresetsPanel);
    // The cash-out confirmation waits hidden in the middle of the screen.
    ASSERT_NE(panel->pPnlPlayerPayout, nullptr);
    EXPECT_EQ(panel->pPnlPlayerPayout->getParent(), static_cast<gcn::Widget*>(harness.top));
    EXPECT_FALSE(panel->pPnlPlayerPayout->isVisible());
    EXPECT_EQ(panel->pPnlPlayerPayout->getX(), kW / 2 - 240);
    EXPECT_EQ(panel->pPnlPlayerPayout->getY(), kH / 2 - 400);
    // The start button is hidden until the style shows it.
    EXPECT_FALSE(panel->pBtnStart->isVisible());

    // The lock button is cut from the table skin: green while enabled, the
    // disabled skin's red while greyed (no credit: nothing to lock).
    EXPECT_FALSE(panel->pBtnLock->isEnabled());
    const auto lock = Middle(panel->pBtnLock);
    EXPECT_EQ(Red(harness.Pixel(lock.first, 220)), 90);
    cs.client->balance->PayIn(credit::CREDIT_CASHABLE, kPaidIn);
    Frame();
    EXPECT_TRUE(panel->pBtnLock->isEnabled());
    EXPECT_EQ(Green(harness.Pixel(lock.first, 220)), 90);
}

// The bet keys beside and below the table click without a sound (a held
// repeat would rattle); the sound and last-game keys keep their look when
// pressed. The other keys click and move their caption as the toolkit does.
// The panel writes its settings rows with its own defaults, as the
// operator's pages show them.
TEST_F(KorvaPanelTest, ThePanelWritesItsSettingsRowsWithItsOwnDefaults)
{
    ExpectStoredSettings(cs.st.app(),
                         StyleFontAndLateralRows("20", "Font size [5..100]", "23", "26", "30", "Font size [5..100]", "4"));
}

TEST_F(KorvaPanelTest, BetKeysClickSilentlyAndTheSoundKeysStayPut)
{
    ASSERT_TRUE(panel->IsComplete());
    for (TStyleButton2* key : {panel->pBtnRepeat, panel->pBtnUndo, panel->pBtnNeighb, panel->pBtnTrack,
                               panel->pBtnBoard, panel->pBtnDenomi, panel->pBtnDenomiPlus, panel->pBtnOrphans,
                               panel->pBtnAdditionalRedLeft, panel->pBtnOrphans_inTrack, panel->pBtnJackpotHistory}) {
        if (key == nullptr)
            continue;
        EXPECT_EQ(key->ClickSound, "") << key->getId();
    }
    for (TStyleButton2* key : {panel->pBtnMute, panel->pBtnLastGameInfo}) {
        EXPECT_EQ(key->drawTxtStateDownXOfset, 0) << key->getId();
        EXPECT_EQ(key->drawTxtStateDownYOfset, 0) << key->getId();
    }
    EXPECT_NE(panel->pBtnLock->ClickSound, "");
    EXPECT_NE(panel->pBtnLock->drawTxtStateDownYOfset, 0);
}

// The pop-up cuts each preset button from its three pictures: every caption
// (dark or light) must stand out from the tile under it in each look.
TEST_F(KorvaPanelTest, EveryPresetCaptionStandsOutOnItsTileInEachLook)
{
    EXPECT_EQ(PresetCaptionsHiddenOnTheirTiles(harness.dir, presets::kKorva), "");
}

TEST_F(KorvaPanelTest, ARoundPlayedThroughTheButtons)
{
    cs.client->balance->PayIn(credit::CREDIT_CASHABLE, kPaidIn);
    cs.OpenBets();
    Frame();
    EXPECT_EQ(Shown(panel->polCurrentCreditValue), kPaidIn);
    EXPECT_EQ(Meters(), kPaidIn);

    // Chip 3, then a bet on the current cell by pressing the chosen chip
    // again (the board's touch sets the current cell).
    const int chip = static_cast<int>(cs.bets->getStake()->ChipValues[2]);
    Tap(panel->pBtnChip[2]);
    Frame();
    EXPECT_EQ(panel->CurrentChipIndex, 2);
    EXPECT_EQ(cs.client->GetBettingChipValue(), chip);
    cs.client->SetCurrentBet(12, 3);
    Tap(panel->pBtnChip[2]);
    Frame();
    EXPECT_EQ(cs.bets->getBet(12, 3), chip);
    EXPECT_EQ(Shown(panel->polCurrentBetValue), chip);
    EXPECT_EQ(Shown(panel->polCurrentCreditValue), kPaidIn - chip);
    // Bets stay on the station until the round closes.
    EXPECT_EQ(Meters(), kPaidIn);

    // Double, undo, and the eraser's two-step clear.
    EXPECT_EQ(panel->pBtnRepeat->getCaption(), "DOUBLE");
    Tap(panel->pBtnRepeat);
    Frame();
    EXPECT_EQ(cs.client->GetBetCredit(), 2 * chip);
    EXPECT_EQ(Shown(panel->polCurrentBetValue), 2 * chip);
    Tap(panel->pBtnUndo);
    Frame();
    EXPECT_EQ(cs.client->GetBetCredit(), chip);
    Tap(panel->pBtnChip[0]);
    Tap(panel->pBtnChip[0]);
    Frame();
    EXPECT_EQ(panel->pBtnChip[0]->line2, "Clear All");
    // Clearing all is refused once the ball is blown (no master phase here):
    // the chip says so while the bet stays.
    Tap(panel->pBtnChip[0]);
    Frame();
    EXPECT_EQ(panel->pBtnChip[0]->line2, "Denied");
    EXPECT_EQ(cs.client->GetBetCredit(), chip);
    cs.client->mDisableClearAllAfterBlow = 0;
    Tap(panel->pBtnChip[0]);
    Tap(panel->pBtnChip[0]);
    Frame();
    EXPECT_EQ(cs.client->GetBetCredit(), 0);
    EXPECT_EQ(panel->pBtnChip[0]->line2, "Clear");
    EXPECT_EQ(Shown(panel->polCurrentCreditValue), kPaidIn);
    EXPECT_EQ(Meters(), kPaidIn);

    // On an empty table the button offers to repeat the last round's bets.
    Tap(panel->pBtnChip[1]);
    Frame();
    EXPECT_EQ(panel->pBtnRepeat->getCaption(), "REPEAT");
}

// The last win line: the round's win in credits, or in money with the
// currency on the side the setting names; nothing before a win, and no
// change where the money shows no currency.
// Without credit while bets are open every press warns first, the start's
// and the one a gate drops too; a press of no id or of a greyed button's id
// is dropped before.
TEST_F(KorvaPanelTest, WithoutCreditEveryPressWarnsFirstButOneOfNoButton)
{
    cs.OpenBets();
    Frame();
    ExpectNoCreditWarnings(*panel, harness,
                           {{"", false},
                            {TStyleButton2::DisabledId, false},
                            {"btnNoSuchKey", true},
                            {"btnRepeat", true, true},
                            {"btnStart", true},
                            {"btnLastGame", true}});
}

TEST_F(KorvaPanelTest, TheLastWinLineShowsTheWinInTheUnitAndOnTheCurrencySideChosen)
{
    cs.client->balance->PayIn(credit::CREDIT_CASHABLE, kPaidIn);
    cs.OpenBets();
    Frame();
    EXPECT_EQ(panel->plLastWin->getCaption(), "");
    Tap(panel->pBtnChip[1]);
    cs.client->SetCurrentBet(12, 3);
    Tap(panel->pBtnChip[1]);
    Frame();
    int number = -1;
    for (int n = 0; n <= 36 && number < 0; ++n)
        if (cs.bets->CalculatePossibleWinCredits(n) > 0)
            number = n;
    ASSERT_GE(number, 0);
    cs.client->DenyBets();
    cs.client->SaveBets();
    const int64_t won = cs.client->CalculateWins(number);
    ASSERT_GT(won, 0);
    const std::string money = MyUtils::currency2string(cs.client->CreditToMoney(won));
    const std::string before = TPanelBase::Currency;
    TPanelBase::Currency = " EUR";
    const std::string currency = "EUR";
    const std::string credits = std::to_string(cs.client->CreditToVirtualCredit(won)) + " credit";
    const struct {
        bool inCredits;
        int sign;
        std::string shown;
    } cases[] = {{true, 1, "LAST WIN: " + credits},
                 {false, 0, "LAST WIN: " + currency + " " + money},
                 {false, 1, "LAST WIN: " + money + " " + currency},
                 {false, 2, "LAST WIN: " + money + " " + currency}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sign);
        panel->ShowPlayerBalanceInCredit = c.inCredits;
        panel->mShowCurrencySign = c.sign;
        Frame();
        EXPECT_EQ(panel->plLastWin->getCaption(), c.shown);
    }
    TPanelBase::Currency = before;
}

// A lost link (no master here) warns in the panel's own box; the repeat key
// takes a press in a kiosk, else with credit while bets are open, and a
// kiosk's game line reads the ticket hint.
TEST_F(KorvaPanelTest, ALostLinkWarnsInThePanelsBoxAndRepeatWantsOpenBetsOrAKiosk)
{
    Frame();
    ASSERT_TRUE(panel->pMessageBox->isVisible());
    EXPECT_EQ(panel->pMessageBox->GetCellCaption(0, 2), "Communication error with central computer.");
    ExpectRepeatKeySteps(panel, cs, [this] { Frame(); }, {true, false, false, true, true});
}

TEST_F(KorvaPanelTest, LockTakesTwoPressesWithinFourSecondsByButtonOrKey)
{
    cs.client->balance->PayIn(credit::CREDIT_CASHABLE, kPaidIn);
    Frame();
    struct Case {
        const char* name;
        uint32_t apart;
        bool byKey;
        bool locks;
    };
    const Case cases[] = {{"button 3 s", 3000, false, true},
                          {"button 5 s", 5000, false, false},
                          {"key 3 s", 3000, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cs.client->Lock.UnlockID(TBottomPanel::USER_LOCK_ID);
        panel->ResetLockPending();
        Frame();
        auto press = [&] {
            if (c.byKey)
                panel->action(gcn::ActionEvent(nullptr, "btnLock"));
            else
                Tap(panel->pBtnLock);
        };
        press();
        EXPECT_TRUE(panel->lockPending);
        harness.Advance(c.apart);
        Frame();
        press();
        EXPECT_EQ(cs.client->Lock.IsIDLocked(TBottomPanel::USER_LOCK_ID), c.locks);
    }
}

TEST_F(KorvaPanelTest, AHardwareKeyNeverDoesWhatTheGreyedButtonRefuses)
{
    // No credit: lock and cash-out are greyed; their keys do nothing either.
    Frame();
    ASSERT_FALSE(panel->pBtnLock->isEnabled());
    ASSERT_FALSE(panel->pBtnPay->isEnabled());
    panel->action(gcn::ActionEvent(nullptr, "btnLock"));
    EXPECT_FALSE(panel->lockPending);
    panel->action(gcn::ActionEvent(nullptr, "btnPay"));
    EXPECT_FALSE(panel->pPnlPlayerPayout->isVisible());
    // Denomination: greyed with a bet on the table.
    cs.client->balance->PayIn(credit::CREDIT_CASHABLE, kPaidIn);
    cs.OpenBets();
    BetAChip();
    EXPECT_FALSE(panel->pBtnDenomi->isEnabled());
    EXPECT_FALSE(panel->CanChangeDenomination());
    const long coefficient = cs.client->GetVirtualCreditCoefficient();
    panel->action(gcn::ActionEvent(nullptr, "btnDenomi"));
    EXPECT_EQ(cs.client->GetVirtualCreditCoefficient(), coefficient);
}

TEST_F(KorvaPanelTest, AnyMachineLockSilencesEveryButton)
{
    cs.client->balance->PayIn(credit::CREDIT_CASHABLE, kPaidIn);
    cs.OpenBets();
    cs.client->Lock.LockID(TBottomPanel::USER_LOCK_ID);
    for (const char* id : {"btnLang", "btnHelp", "btnChip3", "btnPresets"})
        panel->action(gcn::ActionEvent(nullptr, id));
    EXPECT_EQ(panel->CurrentChipIndex, 1);
    EXPECT_FALSE(panel->pPresetsPanel->IsOpen());
}

TEST_F(KorvaPanelTest, ViewSwitchShowsTheButtonsOfTheTargetView)
{
    panel->pBtnWideBet2->setSelected(true);
    panel->OnTableTrackToggle("OnTableTrackToggle", reinterpret_cast<void*>(intptr_t(2)), nullptr);
    panel->OnTableTrackFinish("OnTableTrackFinish", reinterpret_cast<void*>(intptr_t(2)), nullptr);
    EXPECT_TRUE(panel->pBtnBoard->isVisible());
    EXPECT_FALSE(panel->pBtnTrack->isVisible());
    EXPECT_TRUE(panel->pBtnWideBet0->isVisible());
    EXPECT_FALSE(panel->pBtnBigSeries->isVisible());
    EXPECT_EQ(cs.client->WideBetValue, 2);
    panel->OnTableTrackToggle("OnTableTrackToggle", reinterpret_cast<void*>(intptr_t(1)), nullptr);
    panel->OnTableTrackFinish("OnTableTrackFinish", reinterpret_cast<void*>(intptr_t(1)), nullptr);
    EXPECT_EQ(cs.client->WideBetValue, 0);
    EXPECT_FALSE(panel->pBtnBoard->isVisible());
    EXPECT_TRUE(panel->pBtnTrack->isVisible());
    EXPECT_TRUE(panel->pBtnBigSeries->isVisible());
}

TEST_F(KorvaPanelTest, TheBoardAndTrackButtonsCrossFadeWithTheView)
{
    // Both buttons share one place: the table view's (green skin) fades out
    // while the racetrack's (blue skin) fades in, as the board's layers do.
    ASSERT_EQ(panel->pBtnTrack->getParent(), static_cast<gcn::Widget*>(panel->pBoardPanel));
    ASSERT_EQ(panel->pBtnBoard->getParent(), static_cast<gcn::Widget*>(panel->pBoardPanel));
    const int x = 70, y = 850;
    Frame();
    EXPECT_EQ(Green(harness.Pixel(x, y)), 90);
    EXPECT_EQ(Blue(harness.Pixel(x, y)), 0);
    Tap(panel->pBtnTrack);
    bool between = false;
    for (int step = 0; step < 40 && panel->pBoardPanel->pBoardGraphics->getTrackAlpha() < 255; ++step) {
        harness.Advance(31);
        Frame();
        const uint32_t p = harness.Pixel(x, y);
        between = between || (Green(p) > 0 && Green(p) < 90 && Blue(p) > 0 && Blue(p) < 90);
    }
    EXPECT_TRUE(between) << "the view switched without a cross-fade";
    harness.Advance(100);
    Frame();
    EXPECT_EQ(Green(harness.Pixel(x, y)), 0);
    EXPECT_EQ(Blue(harness.Pixel(x, y)), 90);
    EXPECT_FALSE(panel->pBtnTrack->isVisible());
    // The button in the board panel still reaches the player panel.
    Tap(panel->pBtnBoard);
    for (int step = 0; step < 40; ++step) {
        harness.Advance(31);
        Frame();
    }
    EXPECT_EQ(Green(harness.Pixel(x, y)), 90);
    EXPECT_TRUE(panel->pBtnTrack->isVisible());
}

TEST_F(KorvaPanelTest, TheLiveWheelVideoIsTheGameHistoryCameraWhileThePanelLives)
{
    // The current wheel's video is a clip in the media folder; no master link.
    const std::string clip = (harness.dir / "wheel.mp4").string();
    ASSERT_TRUE(MakeTestVideo(clip, TestVideoSpec()));
    cs.st.Exec("insert into INSTANCES (INSTANCE_ID, INSTANCE_TYPE, INSTANCE_TYPE_NUMBER, INSTANCE_STATUS, "
               "INSTANCE_MAC_ADDRESS, INSTANCE_PHYSICAL_IP, INSTANCE_LISTEN_PORT, INSTANCE_VIDEO_URL, "
               "INSTANCE_SUPPORTED_FEATURES) values ('WHEEL_1', 'WHEEL', 1, 'ONLINE', 'm1', '127.0.0.1', 1, ?, 'RNG;')",
               {clip});
    cs.st.Param("RNG_SERVER", "WHEEL_1");
    TRNGManager::SetDriverOps(TRNGDriverOps());
    auto* sources = new TRNGManager();
    static int initData = 1;
    ASSERT_EQ(sources->Init(&cs.st.app(), "RNGManager1", &initData, 0), 0);
    auto* history = new TLastGames(harness.canvas.renderer, 0, 0, 10, 10, "LastGames1");
    history->Init(&cs.st.app(), "LastGames1", nullptr, -1);
    struct Restore {
        TRNGManager* sources;
        TLastGames* history;
        ~Restore()
        {
            history->Destroy();
            sources->Unload();
            TRNGManager::SetDriverOps(TRNGManager::MasterLinkOps());
        }
    } restore{sources, history};
    ASSERT_TRUE(TRNGManager::GetCurrent());

    harness.top->remove(panel);
    delete panel;
    panel = new TBottomPanelKORVA(harness.top, 0, 0, kW, kH);
    ASSERT_TRUE(panel->pVideoPanel->IsVideoLoaded());
    EXPECT_NE(history->Camera(), nullptr);
    EXPECT_EQ(history->Camera(), panel->pVideoPanel->GetVideoControl());
    // The player goes with the panel: the pictures keep no camera of it.
    harness.top->remove(panel);
    delete panel;
    EXPECT_EQ(history->Camera(), nullptr);
    panel = new TBottomPanelKORVA(harness.top, 0, 0, kW, kH);
}

TEST_F(KorvaPanelTest, TheSourceChooserShowsEverySourceWithItsLastNumbers)
{
    WheelSources wheels(cs);
    // Three rounds of the first wheel, the newest last.
    for (int number : {7, 0, 32})
        cs.st.Exec("update GAME_PHASE_DATA set WIN_NUM = ? where GAME_ID = ?",
                   {std::to_string(number), std::to_string(cs.OpenGame())});
    ASSERT_TRUE(wheels.Load());

    panel->pRNGPanel->Show();
    Frame();
    Frame();
    ASSERT_EQ(panel->pRNGPanel->Buttons().size(), 2u);
    TRNGButton* first = panel->pRNGPanel->Buttons()[0];
    TRNGButton* second = panel->pRNGPanel->Buttons()[1];
    if (first->RNG_ID != "WHEEL_1")
        std::swap(first, second);
    ASSERT_EQ(first->RNG_ID, "WHEEL_1");
    EXPECT_TRUE(first->IsSelected());
    EXPECT_FALSE(second->IsSelected());
    // No master link: no phase bar. The numbers newest first.
    EXPECT_EQ(first->pTimebar, nullptr);
    ASSERT_NE(first->pWinNumbers, nullptr);
    ASSERT_EQ(first->pWinNumbers->Count, 3);
    EXPECT_EQ(first->pWinNumbers->numbers[0].Number, 32);
    EXPECT_EQ(first->pWinNumbers->numbers[2].Number, 7);
    ASSERT_NE(second->pWinNumbers, nullptr);
    EXPECT_EQ(second->pWinNumbers->Count, 0);

    // A touch on the other wheel makes it current and closes the chooser.
    Tap(second->pBtnRNG);
    Frame();
    EXPECT_EQ(TRNGManager::GetCurrentID(), "WHEEL_2");
    harness.Advance(1000);
    Frame();
    EXPECT_FALSE(panel->pRNGPanel->isVisible());
}

TEST_F(KorvaPanelTest, LastGameShowsTheNewestGamesPicturesOfThisStationAndCloses)
{
    // Two saved games in the ring, the newer in blue; the viewer shows the
    // newest, the one the station saved last.
    const std::filesystem::path games = harness.dir / "games";
    cs.st.Param("OldGamesDir", games.string());
    harness.WritePng("games/3.png", 64, 48, 0xC00000);
    harness.WritePng("games/4.png", 64, 48, 0x0000C0);
    cs.st.Exec("INSERT INTO CONFIGURATION (CLIENT_IP, ATTR_NAME, ATTR_STRING_VALUE) VALUES (?, 'LAST_G_SAVE_IX', '4')",
               {cs.st.app().ClientID()});
    ASSERT_NE(panel->pLastGames, nullptr);
    EXPECT_FALSE(panel->pLastGames->isVisible());
    // Only after the round's wins are done.
    EXPECT_FALSE(panel->pBtnLastGameInfo->isEnabled());
    cs.st.app().GenerateAction("SACalculateWins2Execute", nullptr);
    Frame();
    ASSERT_TRUE(panel->pBtnLastGameInfo->isEnabled());

    Tap(panel->pBtnLastGameInfo);
    Frame();
    harness.Advance(500);
    Frame();
    ASSERT_TRUE(panel->pLastGames->isVisible());
    EXPECT_EQ(panel->pLastGames->RingIndex(), 4);
    int x = 0, y = 0;
    panel->pLastGames->getAbsolutePosition(x, y);
    EXPECT_EQ(Blue(harness.Pixel(x + panel->pLastGames->getWidth() / 2, y + 100)), 0xC0);

    // Its exit closes it.
    gcn::Widget* exit = nullptr;
    for (gcn::Widget* child : panel->pLastGames->getChildren())
        if (child->getActionEventId() == "btnClear")
            exit = child;
    ASSERT_NE(exit, nullptr);
    Tap(exit);
    for (int step = 0; step < 20; ++step) {
        harness.Advance(50);
        Frame();
    }
    EXPECT_FALSE(panel->pLastGames->isVisible());
}

// The classes of the shown widgets that do not fold their look.
void Unfolded(const gcn::Widget* widget, std::vector<std::string>& classes)
{
    if (!widget->isVisible())
        return;
    if (!widget->foldsItsLook())
        classes.push_back(typeid(*widget).name());
    if (auto* container = dynamic_cast<const gcn::BasicContainer*>(widget))
        for (const gcn::Widget* child : container->getChildren())
            Unfolded(child, classes);
}

TEST_F(KorvaPanelTest, AnIdlePanelDrawsNoFrameAndEachChangeAPlayerSeesDraws)
{
    LookTurns turns(harness);
    // Every widget of the screen folds its look, the panel's own included.
    auto settle = [&] {
        std::vector<std::string> classes;
        Unfolded(harness.top, classes);
        EXPECT_TRUE(classes.empty()) << classes.front();
        turns.Frames(40);
    };
    settle();
    EXPECT_FALSE(turns.look.HasUnknown());
    EXPECT_EQ(turns.Second(), 0) << "an idle panel drew";
    // The state machine says on every turn that it waits for a game; the
    // KORVA panel shows nothing for it.
    int frames = 0;
    for (int turn = 0; turn < 60; ++turn) {
        cs.st.app().GenerateAction("SAGameInitWaiting", nullptr);
        frames += turns.Turn() ? 1 : 0;
    }
    EXPECT_EQ(frames, 0) << "waiting for a game drew";

    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        // Credit: lock and cash-out become pressable.
        {"balance", [&] { cs.client->balance->PayIn(credit::CREDIT_CASHABLE, kPaidIn); }},
        {"bet", [&] {
             cs.OpenBets();
             BetAChip();
         }},
        {"message", [&] {
             auto* payload = new TGUIMessageData(true);
             payload->setText("Bill rejected");
             payload->setShowForMs(5000);
             panel->ShowMessageToPlayer("ShowBillMessage", payload, nullptr);
         }},
        {"presets opened", [&] {
             Tap(panel->pBtnPresets);
             EXPECT_TRUE(panel->pPresetsPanel->IsOpen());
         }},
        {"lock", [&] {
             panel->action(gcn::ActionEvent(nullptr, "btnLock"));
             panel->action(gcn::ActionEvent(nullptr, "btnLock"));
             harness.RunActions();
         }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        change();
        EXPECT_GE(turns.Frames(10), 1) << "the change was not drawn";
        settle();
        EXPECT_EQ(turns.Second(), 0) << "the panel did not rest again";
    }
    EXPECT_TRUE(cs.client->Lock.IsIDLocked(TBottomPanel::USER_LOCK_ID));
}

// The jackpot win frame, where a style has one: a jackpot won shows it with
// the amount after the announcement, on top; the end of the show fades it
// out and it is gone.
TEST_F(KorvaPanelTest, AJackpotWinShowsTheJackpotWinFrame)
{
    auto* frame = new TJackpotFrame(panel, MyUtils::ImageDir(), 0, 0, kW, kH);
    frame->TPanelBase::setVisible(false);
    panel->pJackpotWinFrame = frame;
    cs.st.app().GenerateAction("JackpotWon", reinterpret_cast<void*>(intptr_t(123400)));
    Frame();
    EXPECT_FALSE(frame->isVisible()) << "the announcement comes first";
    EXPECT_NE(frame->mpWinValue->GetText().find("234"), std::string::npos) << frame->mpWinValue->GetText();
    harness.Advance(6100);
    Frame();
    Frame();
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(panel->getChildren().back(), frame) << "on top of the panel";
    // A touch on the board under it is the frame's.
    EXPECT_TRUE(panel->CoversBoard());
    harness.Advance(22600);
    Frame();
    Frame();
    EXPECT_TRUE(frame->IsHiding() || !frame->isVisible());
    for (int i = 0; i < 20 && frame->isVisible(); ++i)
        Frame();
    EXPECT_FALSE(frame->isVisible());
    EXPECT_FALSE(panel->JackpotWinIsShowing);
    panel->pJackpotWinFrame = nullptr;
    panel->remove(frame);
    delete frame;
}

TEST_F(KorvaPanelTest, DestroyingThePanelLeavesNoHandlerOrTaskBoundToIt)
{
    harness.top->remove(panel);
    delete panel;
    panel = nullptr;
    EXPECT_EQ(pPanelBottomGlobal, nullptr);
    // Every action the panel listened to now runs no panel code.
    for (const char* action : {"SAOpenBetsEnter", "OnClientLock", "LanguageChanged", "JackpotWon", "OnNextChip",
                               "AfterGameStartPressed", "SACalculateWinsCreate"})
        cs.st.app().GenerateAction(action, reinterpret_cast<void*>(intptr_t(1)));
    harness.Advance(10000);
    Frame();
    panel = new TBottomPanelKORVA(harness.top, 0, 0, kW, kH);
}

TEST_F(KorvaPanelTest, APanelHoldsItsPicturesOnlyWhileItLivesThroughRebuildsAndWheelChanges)
{
    // Without a jackpot the logo takes the jackpot's place.
    harness.WritePng("Logo.png", 200, 100, 0x3060C0);
    harness.WritePng("MiniTable/BG0.png", 556, 220, 0x204020);
    harness.top->remove(panel);
    delete panel;
    panel = nullptr;
    // The test's own references: what it holds is all that stays.
    gcn::Image* logo = gcn::Image::GetImage("/Logo.png");
    gcn::Image* seventeen = gcn::Image::GetImage("/WinNumber/WHEEL/17.png");
    gcn::Image* miniTable = gcn::Image::GetImage("MiniTable/BG0.png");
    ASSERT_NE(logo, nullptr);
    ASSERT_NE(seventeen, nullptr);
    ASSERT_NE(miniTable, nullptr);
    // The presets pop-up keeps its buttons' pieces, not the whole pressed
    // and disabled pictures they were cut from.
    gcn::Image* pressedPresets = gcn::Image::GetImage("PresetsPanelH.png");
    gcn::Image* disabledPresets = gcn::Image::GetImage("PresetsPanelD.png");
    ASSERT_NE(pressedPresets, nullptr);
    ASSERT_NE(disabledPresets, nullptr);
    const int pressedHeld = pressedPresets->ReferenceCount, disabledHeld = disabledPresets->ReferenceCount;
    const int logoHeld = logo->ReferenceCount;
    const int numberHeld = seventeen->ReferenceCount;
    const int miniTableHeld = miniTable->ReferenceCount;
    for (int build = 1; build <= 2; ++build) {
        SCOPED_TRACE(build);
        panel = new TBottomPanelKORVA(harness.top, 0, 0, kW, kH);
        panel->TPanelBase::setVisible(true);
        ASSERT_NE(panel->pilLogo, nullptr);
        EXPECT_EQ(panel->pilLogo->Logo(), logo);
        EXPECT_EQ(logo->ReferenceCount, logoHeld + 1);
        EXPECT_EQ(panel->pMiniTableLights->mBackground, miniTable);
        EXPECT_EQ(miniTable->ReferenceCount, miniTableHeld + 1);
        // A change of wheel puts the win numbers in place of the old ones.
        panel->OnRNGChange();
        panel->OnRNGChange();
        EXPECT_EQ(panel->pilLastWinNumber->ImageCount(), 38);
        EXPECT_EQ(seventeen->ReferenceCount, numberHeld + 1);
        EXPECT_EQ(pressedPresets->ReferenceCount, pressedHeld);
        EXPECT_EQ(disabledPresets->ReferenceCount, disabledHeld);
        Frame();
        EXPECT_EQ(harness.Pixel(258, 108), 0x3060C0u);
        harness.top->remove(panel);
        delete panel;
        panel = nullptr;
        EXPECT_EQ(logo->ReferenceCount, logoHeld);
        EXPECT_EQ(seventeen->ReferenceCount, numberHeld);
        EXPECT_EQ(miniTable->ReferenceCount, miniTableHeld);
    }
    for (gcn::Image* image : {logo, seventeen, miniTable, pressedPresets, disabledPresets})
        gcn::Image::decRef(image);
    panel = new TBottomPanelKORVA(harness.top, 0, 0, kW, kH);
}

TEST_F(KorvaPanelTest, AMissingWinNumberPictureShowsNothingAndTheNumbersAfterItShowTheirOwn)
{
    const std::filesystem::path numbers = harness.dir / "WinNumber" / "WHEEL";
    harness.top->remove(panel);
    delete panel;
    std::filesystem::remove(numbers / "5.png");
    panel = new TBottomPanelKORVA(harness.top, 0, 0, kW, kH);
    panel->TPanelBase::setVisible(true);
    int x = 0, y = 0;
    panel->pilLastWinNumber->getAbsolutePosition(x, y);
    // Inside the picture's frame, clear of its text.
    x += 8;
    y += 8;
    panel->pilLastWinNumber->ChangeImage(TStyleImageList::IMAGE_EMPTY);
    Frame();
    const uint32_t nothing = harness.Pixel(x, y);
    for (int number : {4, 5, 6, 7, 36, 37}) {
        SCOPED_TRACE(number);
        cs.st.app().GenerateAction("SACalculateWinsExecute", reinterpret_cast<void*>(intptr_t(number)));
        Frame();
        EXPECT_EQ(panel->pilLastWinNumber->CurrentImage(), number);
        const std::string file = (numbers / (std::to_string(number) + ".png")).string();
        const uint32_t own = number == 5 ? nothing : FilePixel(file, 8, 8);
        EXPECT_EQ(harness.Pixel(x, y), own);
    }
}

TEST_F(KorvaPanelTest, TheDenominationButtonStepsThroughTheCoefficientsThatFit)
{
    cs.client->balance->PayIn(credit::CREDIT_CASHABLE, kPaidIn);
    Frame();
    ASSERT_NE(panel->DenomiHotChange, 0);
    EXPECT_TRUE(panel->pBtnDenomi->isEnabled());
    // The default coefficients 1, 2 and 5, round and back.
    for (long expected : {2L, 5L, 1L, 2L}) {
        Tap(panel->pBtnDenomi);
        Frame();
        EXPECT_EQ(cs.client->GetVirtualCreditCoefficient(), expected);
    }
    // The caption tells one credit's value in the new unit.
    EXPECT_NE(panel->pBtnDenomi->getCaption().find("1 credit = "), std::string::npos);
}

TEST_F(KorvaPanelTest, ACoefficientOfZeroCountsAsUnused)
{
    cs.st.Param("VIRTUAL_CREDIT_COEFF_2", "0");
    TVirtualCreditSelect select(harness.top, 0, 0, kW, kH, true);
    EXPECT_EQ(select.VirtualCreditCoefficient2, 1);
    EXPECT_EQ(select.mNoOfDenomiesAvailable, 2);
    cs.client->balance->PayIn(credit::CREDIT_CASHABLE, 7);
    for (long expected : {5L, 1L, 5L}) {
        select.HotChange();
        EXPECT_EQ(cs.client->GetVirtualCreditCoefficient(), expected);
    }
    harness.top->remove(&select);
}

// The presets pop-up is seldom opened: its background is made when it is
// first drawn; its buttons' looks are cut from its three pictures at the
// start, each at its button's place.
TEST_F(KorvaPanelTest, ThePresetsPopupsBackgroundIsMadeWhenFirstShownItsButtonsCutInPlace)
{
    TPresetsPanelKORVA* popup = panel->pPresetsPanel;
    auto* background = dynamic_cast<TFirstDrawImage*>(popup->getBackGroundImage());
    ASSERT_NE(background, nullptr);
    Frame();
    EXPECT_FALSE(background->IsMade());
    Tap(panel->pBtnPresets);
    ASSERT_TRUE(popup->IsOpen());
    // Each button disabled shows the disabled picture at its place.
    for (int i = 1; i < presets::kCount; ++i)
        popup->Button(presets::kButtons[i].id)->setEnabled(false);
    Frame();
    EXPECT_TRUE(background->IsMade());
    auto decoded = [&](const char* file) {
        SDL_Surface* loaded = IMG_Load((harness.dir / file).string().c_str());
        SDL_Surface* look = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        SDL_FreeSurface(loaded);
        return look;
    };
    SDL_Surface* normal = decoded("PresetsPanelN.png");
    SDL_Surface* disabled = decoded("PresetsPanelD.png");
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(disabled, nullptr);
    int popupX = 0, popupY = 0;
    popup->getAbsolutePosition(popupX, popupY);
    auto at = [](SDL_Surface* s, int x, int y) {
        return static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x] & 0xFFFFFF;
    };
    for (int i = 1; i < presets::kCount; ++i) {
        const presets::Button b = presets::InPopup(presets::kKorva, i);
        SCOPED_TRACE(b.id);
        // Beside the caption, inside the button.
        const int x = b.x + 8, y = b.y + b.h / 2;
        EXPECT_NE(at(disabled, x, y), at(normal, x, y));
        EXPECT_EQ(harness.Pixel(popupX + x, popupY + y), at(disabled, x, y));
    }
    SDL_FreeSurface(normal);
    SDL_FreeSurface(disabled);
}

// The denomination chooser is seldom shown: its whole-screen picture is made
// when it is first drawn, and then dims the screen round its strip.
TEST_F(KorvaPanelTest, TheDenominationChoosersPictureIsMadeWhenFirstDrawn)
{
    TVirtualCreditSelect select(harness.top, 0, 0, kW, kH, true);
    auto* background = dynamic_cast<TFirstDrawImage*>(select.getBackGroundImage());
    ASSERT_NE(background, nullptr);
    Frame();
    EXPECT_FALSE(background->IsMade());
    const uint32_t dimmedBefore = harness.Pixel(100, 100), stripBefore = harness.Pixel(960, 570);
    select.TPanelBase::setVisible(true);
    Frame();
    EXPECT_TRUE(background->IsMade());
    const uint32_t dimmed = harness.Pixel(100, 100), strip = harness.Pixel(960, 570);
    // Black at 150 round the strip, the strip's green (60) at 240 over it.
    EXPECT_NEAR(Green(dimmed), Green(dimmedBefore) * 105 / 255, 2);
    EXPECT_NEAR(Green(strip), (60 * 240 + Green(stripBefore) * 15) / 255, 2);
    harness.top->remove(&select);
}

} // namespace

namespace {

// The panel on a station with its own money engine and device manager. The
// cash-out: the pay button or its key opens the confirmation; confirmed, the
// payable credit goes to the attendant as a handpay (no hopper, printer or
// casino system here), who pays it through the database's procedures.
class MoneyPanelTest : public KorvaPanelTest {
protected:
    MoneyPanelTest()
    {
        // The modules came after the panel; the panels find them when built.
        TPanelBase::pMoneyAcceptor = money.money;
        cs.st.app().RecordActions("CashOutButtonPressed");
        cs.st.app().RecordActions("DoHandpay");
        Fund();
        // The system GUI gives the player panel the focus for the keys.
        panel->requestFocus();
    }
    void Fund()
    {
        ASSERT_EQ(money.bm->PayIN(1002, kPaidIn, 1, nullptr, false), 0);
        Frame();
        inv.Rebase();
        cs.st.app().TakeActions();
    }
    void PressPay(bool byKey)
    {
        if (byKey)
            harness.HardwareButton(112, 112);
        else
            Tap(panel->pBtnPay);
        Frame();
    }
    gcn::Widget* Button(const char* id)
    {
        for (gcn::Widget* child : panel->pPnlPlayerPayout->getChildren())
            if (child->getActionEventId() == id)
                return child;
        return nullptr;
    }
    // The confirmation's fade, to its end.
    void Settle()
    {
        for (int step = 0; step < 20; ++step) {
            harness.Advance(50);
            Frame();
        }
    }
    int Count(const std::vector<std::string>& actions, const std::string& name)
    {
        return static_cast<int>(std::count(actions.begin(), actions.end(), name));
    }

    StationMoneySide money{cs};
    MoneyInvariant inv{cs.st.tdb.Path(), "TERMINAL_1"};
};

TEST_F(MoneyPanelTest, ConfirmedTheWholeCreditIsPaidOnceByTouchOrKey)
{
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "opened by the key" : "opened by touch");
        ASSERT_TRUE(panel->pBtnPay->isEnabled());
        PressPay(byKey);
        ASSERT_TRUE(panel->pPnlPlayerPayout->isVisible());
        EXPECT_FALSE(panel->pPnlPlayerPayout->bDirect);
        // The key again while it asks: still one confirmation, nothing paid.
        PressPay(true);
        EXPECT_TRUE(panel->pPnlPlayerPayout->isVisible());
        EXPECT_EQ(Count(cs.st.app().TakeActions(), "CashOutButtonPressed"), 1);
        EXPECT_EQ(Meters(), kPaidIn);

        // Confirm, and confirm again while the confirmation fades out.
        gcn::Widget* confirm = Button("btnPayoutConfirm");
        ASSERT_NE(confirm, nullptr);
        Tap(confirm);
        ASSERT_TRUE(panel->pPnlPlayerPayout->isVisible());
        Tap(confirm);
        Settle();
        EXPECT_FALSE(panel->pPnlPlayerPayout->isVisible());
        EXPECT_EQ(Count(cs.st.app().TakeActions(), "DoHandpay:" + std::to_string(kPaidIn)), 1)
            << "the pay-out was asked for more than once";
        ASSERT_TRUE(money.keys->isHandpayInsteadOfPayout());
        EXPECT_EQ(money.keys->GetPayoutCredit(), static_cast<uint64_t>(kPaidIn));
        // Pending, the station is locked: the pay button refuses.
        EXPECT_TRUE(cs.client->Lock.IsIDLocked(TStandaloneBalanceManager::LOCK_HANDPAY));
        PressPay(byKey);
        EXPECT_FALSE(panel->pPnlPlayerPayout->isVisible());

        // The attendant pays it: the balance goes to 0 through the money
        // procedures, once; a second commit has nothing left to pay.
        EXPECT_EQ(money.keys->HandpayCommit(), 0);
        EXPECT_EQ(money.keys->HandpayCommit(), 0);
        Frame();
        EXPECT_EQ(Meters(), 0);
        EXPECT_EQ(inv.Now().moneyOut - inv.Before().moneyOut, kPaidIn);
        EXPECT_TRUE(inv.Holds());
        EXPECT_EQ(Shown(panel->polCurrentCreditValue), 0);
        EXPECT_FALSE(panel->pBtnPay->isEnabled());
        Fund();
    }
}

TEST_F(MoneyPanelTest, CancelledOrGreyedNothingMoves)
{
    // Cancelled: the balance stays, and the keys reach the panel again.
    PressPay(false);
    ASSERT_TRUE(panel->pPnlPlayerPayout->isVisible());
    Tap(Button("btnPayoutCancel"));
    Settle();
    EXPECT_FALSE(panel->pPnlPlayerPayout->isVisible());
    EXPECT_FALSE(money.keys->isHandpayInsteadOfPayout());
    PressPay(true);
    EXPECT_TRUE(panel->pPnlPlayerPayout->isVisible()) << "the pay key went nowhere after the confirmation closed";
    Tap(Button("btnPayoutCancel"));
    Settle();
    EXPECT_EQ(Meters(), kPaidIn);
    EXPECT_TRUE(inv.Holds());
    cs.st.app().TakeActions();

    // Greyed with a bet on the table: neither touch nor key opens it.
    cs.OpenBets();
    BetAChip();
    EXPECT_FALSE(panel->pBtnPay->isEnabled());
    for (bool byKey : {false, true}) {
        PressPay(byKey);
        EXPECT_FALSE(panel->pPnlPlayerPayout->isVisible());
    }
    EXPECT_EQ(Count(cs.st.app().TakeActions(), "CashOutButtonPressed"), 0);
    EXPECT_FALSE(money.keys->isHandpayInsteadOfPayout());
    EXPECT_TRUE(inv.Holds());
}

TEST_F(MoneyPanelTest, ThePaySettingChoosesConfirmationDirectPayoutOrNone)
{
    struct Case {
        int64_t setting;  // PAYOUT_BUTTON_DISABLED
        bool enabled, confirmation, handpay;
    } cases[] = {{0, true, true, false}, {2, true, false, true}, {1, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        panel->PayoutButtonDisabled = c.setting;
        Frame();
        EXPECT_EQ(panel->pBtnPay->isEnabled(), c.enabled);
        PressPay(true);
        EXPECT_EQ(panel->pPnlPlayerPayout->isVisible(), c.confirmation);
        EXPECT_EQ(Count(cs.st.app().TakeActions(), "CashOutButtonPressed"), c.confirmation ? 1 : 0);
        EXPECT_EQ(money.keys->isHandpayInsteadOfPayout(), c.handpay);
        EXPECT_EQ(money.keys->GetPayoutCredit(), c.handpay ? static_cast<uint64_t>(kPaidIn) : 0u);
        // Nothing is paid until the attendant pays.
        EXPECT_EQ(Meters(), kPaidIn);
        if (c.confirmation) {
            Tap(Button("btnPayoutCancel"));
            Settle();
        }
        EXPECT_EQ(money.keys->PayoutCancel(), 0);
        Frame();
    }
    EXPECT_TRUE(inv.Holds());
}

TEST_F(MoneyPanelTest, TheDeviceLinesCarryTheDevicesOwnTextsAndStayHidden)
{
    TMoneyAcceptor& devices = *money.money;
    devices._setBillAcceptorStatus("BILL RETURNED");
    devices.TicketPrinterStatus = " Paper not loaded.";
    devices.CoinsStatus = "Lost Communication";
    Frame();
    EXPECT_EQ(panel->plBillInfo->getCaption(), "Bill: BILL RETURNED");
    EXPECT_EQ(panel->plTicketInfo->getCaption(), "Ticket:  Paper not loaded.");
    EXPECT_EQ(panel->plCoinInfo->getCaption(), "Coin: Lost Communication");
    for (TStyleLabel* line : {panel->plBillInfo, panel->plTicketInfo, panel->plCoinInfo})
        EXPECT_FALSE(line->isVisible());

    // The device's thread rewrites its text while the screen draws: every
    // frame reads a whole text.
    devices._setBillAcceptorStatus("GOT BILL");
    std::atomic<bool> stop{false};
    std::thread device([&] {
        for (int i = 0; !stop; ++i)
            devices._setBillAcceptorStatus(i % 2 != 0 ? "GOT BILL" : "Communication OK.");
    });
    for (int frame = 0; frame < 10; ++frame) {
        Frame();
        const std::string caption = panel->plBillInfo->getCaption();
        EXPECT_TRUE(caption == "Bill: GOT BILL" || caption == "Bill: Communication OK.") << caption;
    }
    stop = true;
    device.join();
}

} // namespace

namespace {

// Kiosk mode: bets become ticket orders for later spins, paid at the desk.
class KioskPanelTest : public KorvaPanelTest {
protected:
    KioskPanelTest() : KorvaPanelTest(true)
    {
        cs.client->balance->PayIn(credit::CREDIT_CASHABLE, kPaidIn);
        cs.OpenBets();
        order = panel->pPnlKioskTickets;
        // The tickets are for the spins of the current wheel.
        sources.SetCurrent("WHEEL_1");
    }
    // Chips on the table and the ticket button: a combination of that many spins.
    void AddCombination(int spinsButton)
    {
        cs.client->SetCurrentBet(12, 3);
        Tap(panel->pBtnChip[1]);
        Frame();
        ASSERT_TRUE(panel->pBtnCreateTicket->isEnabled());
        panel->action(gcn::ActionEvent(panel->pBtnCreateTicket, "btnTicket"));
        Frame();
        ASSERT_TRUE(order->isVisible());
        order->pBtnGamesSelect[spinsButton]->setSelected(true);
        order->action(gcn::ActionEvent(order->pBtnGamesSelect[spinsButton], "btn"));
        Frame();
    }
    int64_t Tickets() { return cs.st.QueryInt("select count(*) from KIOSK_TICKETS"); }

    TKioskTicketsPanel* order = nullptr;
    TRNGManager sources;
};

TEST_F(KioskPanelTest, AConfirmedOrderStoresOneTicketPerCombinationUnderOneKeyword)
{
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(panel->PayoutButtonDisabled, 1);
    AddCombination(4);  // 5 spins
    EXPECT_EQ(order->GetLastGameDone(), 1);
    EXPECT_EQ(order->Combination(0).numGames, 5);
    // The next combination: its button clears the table and closes the form.
    order->action(gcn::ActionEvent(nullptr, "btnLayout1"));
    Frame();
    harness.Advance(300);
    Frame();
    ASSERT_FALSE(order->isVisible());
    AddCombination(5);  // 10 spins
    ASSERT_EQ(order->GetLastGameDone(), 2);
    EXPECT_EQ(order->Combination(1).skipGames, 5);
    order->action(gcn::ActionEvent(order->pBtnConfirm, "btnRepeat"));
    Frame();
    EXPECT_EQ(Tickets(), 2);
    EXPECT_EQ(cs.st.QueryInt("select count(distinct ORDER_KEYWORD) from KIOSK_TICKETS"), 1);
    EXPECT_EQ(cs.st.QueryInt("select GAME_SKIP from KIOSK_TICKETS where GAMES_COUNT = 10"), 5);
    EXPECT_TRUE(order->pEndPanel->isVisible());
    EXPECT_EQ(order->ScreenshotData().rfind(order->pEndPanel->Keyword() + ";", 0), 0u);
    // 3500 ms later the order is empty again.
    harness.Advance(3600);
    Frame();
    EXPECT_FALSE(order->HasOrderStarted());
}

TEST_F(KioskPanelTest, AnOrderTheDatabaseRefusesInPartIsNotPlacedAtAll)
{
    cs.st.Exec("create exception E_TEST_KIOSK 'refused'");
    cs.st.Exec("create trigger T_TEST_KIOSK for KIOSK_TICKETS before insert as begin "
               "if (new.GAMES_COUNT = 30) then exception E_TEST_KIOSK; end");
    AddCombination(4);
    order->action(gcn::ActionEvent(nullptr, "btnLayout1"));
    Frame();
    harness.Advance(300);
    Frame();
    ASSERT_FALSE(order->isVisible());
    AddCombination(9);  // 30 spins: refused
    order->action(gcn::ActionEvent(order->pBtnConfirm, "btnRepeat"));
    Frame();
    EXPECT_EQ(Tickets(), 0);
    EXPECT_FALSE(order->pEndPanel->isVisible());
    EXPECT_EQ(order->GetLastGameDone(), 2);
    EXPECT_TRUE(order->ScreenshotData().empty());
}

} // namespace

namespace {

constexpr int64_t kGoldPotCents = 1234567;
constexpr int64_t kSilverPotCents = 45678;

// The jackpot display of a station whose jackpot client reports levels: the
// gold (and silver) frame with its pot, the lucky number, the win video.
class JackpotPanelTest : public KorvaPanelTest {
protected:
    explicit JackpotPanelTest(int levels = 2) : KorvaPanelTest(false, levels) {}
    // Writes the win video before the panel is built again, so it loads it.
    void RebuildWithWinVideo()
    {
        TestVideoSpec spec;
        ASSERT_TRUE(MakeTestVideo((harness.dir / "JackpotWin.mp4").string(), spec));
        harness.top->remove(panel);
        delete panel;
        panel = new TBottomPanelKORVA(harness.top, 0, 0, kW, kH);
        panel->TPanelBase::setVisible(true);
    }
    // A gold jackpot game the master announces, its lucky number 17.
    void AnnounceGold()
    {
        jackpot->ValueCents[0] = kGoldPotCents;
        jackpot->ValueCents[1] = kSilverPotCents;
        jackpot->IsJackpotGame = 1;
        jackpot->LuckyNumber = 17;
        jackpot->JackpotMode[0] = 1;
        jackpot->AnnounceJackpotGame[0] = true;
        jackpot->JackpotTresholdCents[0] = 250;
    }
    // Some pixel of the rectangle is of the level's colour (gold: strong red
    // and green, little blue).
    bool HasGold(int x, int y, int w, int h)
    {
        for (int py = y; py < y + h; py += 2)
            for (int px = x; px < x + w; px += 2) {
                const uint32_t p = harness.Pixel(px, py);
                if (Red(p) > 200 && Green(p) > 150 && Blue(p) < 80)
                    return true;
            }
        return false;
    }
};

TEST_F(JackpotPanelTest, TwoLevelsShowFramesPotsInCentsAndTheAnnouncedLuckyNumber)
{
    ASSERT_NE(panel->pJackpotGoldFrame, nullptr);
    ASSERT_NE(panel->pJackpotSilverFrame, nullptr);
    ASSERT_NE(panel->plPotValue, nullptr);
    ASSERT_NE(panel->plPotValue2, nullptr);
    EXPECT_EQ(panel->JackpotEnable, 2);
    EXPECT_EQ(panel->pilLogo, nullptr);
    EXPECT_EQ(panel->pJackpotGoldFrame->getY(), 27);
    EXPECT_EQ(panel->pJackpotSilverFrame->getY(), 120);
    // No win video in the folder: a veil carries the caption and amount.
    EXPECT_EQ(panel->pJackpotWinPanel, nullptr);
    ASSERT_NE(panel->pJackpotWinPanelImage, nullptr);
    ASSERT_NE(panel->pJackpotWinPanelWinValue, nullptr);
    EXPECT_EQ(panel->pJackpotWinPanelWinValue->getParent(), panel->pJackpotWinPanelImage);
    EXPECT_FALSE(panel->pJackpotWinPanelImage->isVisible());

    AnnounceGold();
    cs.OpenBets();
    panel->OnBetsOpen();
    Frame();
    // Balance in credits: the pots count whole credits.
    EXPECT_EQ(panel->plPotValue->GetTargetNumber(), cs.client->MoneyCentsToCredit(kGoldPotCents));
    EXPECT_EQ(panel->plPotValue2->GetTargetNumber(), cs.client->MoneyCentsToCredit(kSilverPotCents));
    EXPECT_EQ(panel->plPotValue->DecimalPlaces(), 0);
    // The frame's picture and the pot's digits in gold.
    EXPECT_TRUE(HasGold(7, 27, 6, 83));
    EXPECT_TRUE(HasGold(40, 52, 440, 54));
    // The lucky number only two seconds after bets open.
    EXPECT_EQ(panel->pbLuckyNumber->CurrentImage(), TStyleImageList::IMAGE_LOGO);
    EXPECT_FALSE(panel->pbJackpotSelector[0]->isVisible());
    harness.Advance(2100);
    Frame();
    EXPECT_EQ(panel->pbLuckyNumber->CurrentImage(), 17);
    EXPECT_TRUE(panel->pbJackpotSelector[0]->isVisible());
    EXPECT_FALSE(panel->pbJackpotSelector[1]->isVisible());
    EXPECT_TRUE(panel->plJackpotAnimationGold->gcn::Widget::isVisible());
    EXPECT_FALSE(panel->plJackpotAnimationSilver->gcn::Widget::isVisible());
    EXPECT_EQ(panel->pJackpotSilverFrame->Alpha, 50);
    // 2.50 of minimum bet takes 3 whole credits of 1.00.
    EXPECT_EQ(panel->plLuckyBetValue->getCaption(), "Jackpot min bet = 3 credit");
    EXPECT_TRUE(panel->plLuckyBetValue->isVisible());

    // In money the pots keep their cents (12345.67, not 12345.00); a zero
    // denominator counts as 1.
    panel->ShowPlayerBalanceInCredit = false;
    panel->mJDenomImenovalec = 0;
    Frame();
    EXPECT_EQ(panel->plPotValue->GetTargetNumber(), kGoldPotCents);
    EXPECT_EQ(panel->plPotValue->DecimalPlaces(), panel->PotValueDecimalPlaces);
    EXPECT_DOUBLE_EQ(panel->plPotValue->Multiplier(), 1.0);

    // A lucky number off the wheel shows no picture; bets closed hide it all.
    jackpot->LuckyNumber = 99;
    Frame();
    EXPECT_EQ(panel->pbLuckyNumber->CurrentImage(), TStyleImageList::IMAGE_LOGO);
    jackpot->AnnounceJackpotGame[0] = false;
    Frame();
    EXPECT_FALSE(panel->pbJackpotSelector[0]->isVisible());
    EXPECT_FALSE(panel->plJackpotAnimationGold->gcn::Widget::isVisible());
    EXPECT_FALSE(panel->plLuckyBetValue->isVisible());
}

TEST_F(JackpotPanelTest, AJackpotWinShowsItsAmountOverTheVideoOrAVeilAndEndsIt)
{
    // Without the video first, then with it.
    for (const bool video : {false, true}) {
        SCOPED_TRACE(video ? "video" : "veil");
        if (video) {
            ASSERT_NO_FATAL_FAILURE(RebuildWithWinVideo());
        }
        gcn::Widget* show = video ? static_cast<gcn::Widget*>(panel->pJackpotWinPanel)
                                  : static_cast<gcn::Widget*>(panel->pJackpotWinPanelImage);
        ASSERT_NE(show, nullptr);
        ASSERT_NE(panel->pJackpotWinPanelWinValue, nullptr);
        ASSERT_NE(panel->pJackpotWinPanelLabel, nullptr);
        EXPECT_FALSE(show->isVisible());
        cs.st.app().GenerateAction("JackpotWon", reinterpret_cast<void*>(intptr_t(250000)));
        Frame();
        EXPECT_EQ(panel->pJackpotWinPanelWinValue->getCaption(), "2500 credit");
        EXPECT_FALSE(panel->isReadyForNewGame());
        harness.Advance(6001);
        Frame();
        EXPECT_TRUE(show->isVisible());
        EXPECT_TRUE(panel->pJackpotWinPanelLabel->isVisible());
        EXPECT_TRUE(panel->pJackpotWinPanelWinValue->isVisible());
        EXPECT_EQ(panel->pJackpotWinPanelLabel->getCaption(), "JACKPOT WIN");
        // The show holds the screen: a key under it does not act.
        EXPECT_TRUE(panel->RouteToOpenPanel(gcn::ActionEvent(panel, "btnClear")));
        harness.Advance(22501);
        Frame();
        EXPECT_FALSE(show->isVisible());
        EXPECT_FALSE(panel->pJackpotWinPanelWinValue->isVisible());
        EXPECT_TRUE(panel->isReadyForNewGame());
    }
}

TEST_F(JackpotPanelTest, TheMasterPlaysTheJackpotSoundAfterItsDelayAndTheStationAtTheShow)
{
    // The wheel's master link is the simulator's, over HTTP on loopback.
    MasterSimulator sim;
    cs.st.Exec("insert into INSTANCES (INSTANCE_ID, INSTANCE_TYPE, INSTANCE_TYPE_NUMBER, INSTANCE_STATUS, "
               "INSTANCE_MAC_ADDRESS, INSTANCE_PHYSICAL_IP, INSTANCE_LISTEN_PORT, INSTANCE_SUPPORTED_FEATURES) "
               "values ('WHEEL_1', 'WHEEL', 1, 'ONLINE', 'm1', '127.0.0.1', ?, 'RNG;')",
               {std::to_string(sim.Port())});
    cs.st.Param("RNG_SERVER", "WHEEL_1");
    auto* sources = new TRNGManager();
    static int initData = 1;
    ASSERT_EQ(sources->Init(&cs.st.app(), "RNGManager1", &initData, 0), 0);
    struct Unload {
        TRNGManager* manager;
        ~Unload() { manager->Unload(); }
    } unload{sources};
    RNGDataPtr wheel = TRNGManager::GetCurrent();
    ASSERT_TRUE(wheel && wheel->pRPC != nullptr);
    // The link polls on the station's clock.
    ASSERT_TRUE(MasterSimulator::Eventually([&] {
        harness.Advance(50);
        return calclientdrv::IsServerCommunicationOK(wheel->pRPC);
    }));
    harness.WriteWav("jackpot_win.wav");
    ASSERT_TRUE(harness.OpenAudio());

    cs.st.Param("JACKPOT_MASTER_AUDIO_DELAY", "1500");
    cs.st.app().GenerateAction("JackpotWon", reinterpret_cast<void*>(intptr_t(250000)));
    Frame();
    harness.Advance(1501);
    Frame();
    ASSERT_TRUE(MasterSimulator::Eventually([&] {
        harness.Advance(10);
        return sim.Count("RunScriptDetach") == 1;
    }));
    const std::string line = sim.Calls("RunScriptDetach")[0].params[0];
    // The file goes as one quoted word.
    EXPECT_EQ(line, "/Caldrion/audio_play_file.sh '" + MyUtils::ImageDir() + "../AUDIO/jackpot_win.wav' 100 " +
                        std::to_string(panel->mJackpotVolume));
    EXPECT_FALSE(harness.Played("jackpot_win.wav"));
    // The station's own sound starts with the show.
    harness.Advance(4500);
    Frame();
    EXPECT_TRUE(harness.Played("jackpot_win.wav"));
    EXPECT_EQ(sim.Count("RunScriptDetach"), 1);
}

class OneJackpotLevelTest : public JackpotPanelTest {
protected:
    OneJackpotLevelTest() : JackpotPanelTest(1) {}
};

TEST_F(OneJackpotLevelTest, OneLevelShowsGoldLowerAndNoSilver)
{
    ASSERT_NE(panel->pJackpotGoldFrame, nullptr);
    EXPECT_EQ(panel->pJackpotGoldFrame->getY(), 76);
    EXPECT_EQ(panel->plJackpotAnimationGold->getY(), 18);
    EXPECT_EQ(panel->pJackpotSilverFrame, nullptr);
    EXPECT_EQ(panel->plPotValue2, nullptr);
    EXPECT_EQ(panel->plLuckyBetValue->getY(), 60);
    // Silver announced on a one-level display: the gold fades, nothing breaks.
    AnnounceGold();
    jackpot->IsJackpotGame = 2;
    jackpot->AnnounceJackpotGame[1] = true;
    jackpot->JackpotTresholdCents[1] = 0;
    cs.OpenBets();
    panel->OnBetsOpen();
    harness.Advance(2100);
    Frame();
    EXPECT_EQ(panel->pJackpotGoldFrame->Alpha, 50);
    EXPECT_TRUE(panel->pbJackpotSelector[1]->isVisible());
    EXPECT_EQ(panel->plLuckyBetValue->getCaption(), "Jackpot min bet = 1 credit");
}

class KioskJackpotTest : public KorvaPanelTest {
protected:
    KioskJackpotTest() : KorvaPanelTest(true, 2) {}
};

TEST_F(KioskJackpotTest, AKioskStationShowsNoJackpot)
{
    EXPECT_EQ(panel->JackpotEnable, 0);
    EXPECT_EQ(panel->pJackpotGoldFrame, nullptr);
    EXPECT_EQ(panel->plPotValue, nullptr);
    EXPECT_EQ(panel->pbLuckyNumber, nullptr);
    Frame();
}

} // namespace

namespace {

// The game line names the round the station plays in, and between rounds the
// last one: never the registration's "not in a game" values 0 and -1.
TEST_F(KorvaPanelTest, TheGameLineNamesTheRoundNotTheRegistrationState)
{
    struct Case {
        long registered, lastRegistered;
        const char* shown;
    } cases[] = {
        {-1, -1, "Game:"},          // started, in no game yet
        {1003, 1003, "Game: 1003"},  // registered in a round
        {0, 1003, "Game: 1003"},     // that round ended
        {1004, 1004, "Game: 1004"},  // the next one
    };
    for (const Case& c : cases) {
        cs.client->RegisteredGameID = c.registered;
        cs.client->mLastValidGameID = c.lastRegistered;
        Frame();
        EXPECT_EQ(panel->plRegistrationInfo->getCaption(), c.shown) << c.registered << " " << c.lastRegistered;
    }
}

} // namespace
