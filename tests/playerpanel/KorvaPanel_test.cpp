// The KORVA player panel on a real station: the betting client and bet book
// on an embedded database, the panel built in the software renderer from the
// panel art tool's pictures, real SDL touches on its buttons and pixels read
// back; balances, bet and win checked against the database.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "TLocks.h"
#include "Ticks.h"
#include "guisan/sdl/sdltexture.hpp"
#include "panel-art/PanelArt.h"
#include "support/GuiTestApplication.h"
#include "support/PanelStatics.h"
#include "support/RouletteClientStation.h"
#include "support/WidgetHarness.h"
#include "terminal/gui/comp/TMessageBox.h"
#include "terminal/gui/comp/TStyleGlyphLabel.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleOdoValueLabel.h"
#include "terminal/gui/comp/TStyleRadioButton.h"
#include "terminal/gui/panels/TBottomPanelKORVA.h"
#include "terminal/gui/panels/TPresetsPanelKORVA.h"

using namespace tavik_sdl2;

namespace {

constexpr int kW = 1920;
constexpr int kH = 1080;
constexpr int64_t kPaidIn = 1000;

// The full-screen skins of the table and racetrack views as the GUI module
// loads them: flat colours, so a button's state shows in its pixels.
struct Skins {
    explicit Skins(SDL_Renderer* renderer)
    {
        auto make = [renderer](Uint8 r, Uint8 g, Uint8 b) {
            return new gcn::SDLTexture(MakeTexture(renderer, kW, kH, r, g, b), true);
        };
        TPanelBase::pimgNormal = make(0, 90, 0);
        TPanelBase::pimgHover = make(0, 200, 0);
        TPanelBase::pimgDisable = make(90, 0, 0);
        TPanelBase::pimgNormalTrack = make(0, 0, 90);
        TPanelBase::pimgHoverTrack = make(0, 0, 200);
        TPanelBase::pimgDisableTrack = make(90, 0, 90);
    }
    ~Skins()
    {
        for (gcn::SDLTexture* skin : {TPanelBase::pimgNormal, TPanelBase::pimgHover, TPanelBase::pimgDisable,
                                      TPanelBase::pimgNormalTrack, TPanelBase::pimgHoverTrack,
                                      TPanelBase::pimgDisableTrack})
            delete skin;
    }
};

class KorvaPanelTest : public ::testing::Test {
protected:
    KorvaPanelTest()
    {
        TerminalFlavour = KORVA_FLAVOUR;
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
    int64_t Meters()
    {
        return cs.st.QueryInt("select sum(COUNTER_VALUE) from DIGITAL_COUNTERS where CLIENT_IP='TERMINAL_1' and "
                              "COUNTER_INDEX in (10, 11, 12)");
    }
    int64_t Shown(TStyleOdoValueLabel* label) { return label->TargetValue(); }

    RouletteClientStation cs;
    WidgetHarness harness{cs.st.app(), kW, kH};
    Skins skins{harness.canvas.renderer};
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
    // Denomination: greyed with a bet on the table.
    cs.client->balance->PayIn(credit::CREDIT_CASHABLE, kPaidIn);
    cs.OpenBets();
    cs.client->SetCurrentBet(12, 3);
    Tap(panel->pBtnChip[1]);
    Frame();
    ASSERT_GT(cs.client->GetBetCredit(), 0);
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

} // namespace
