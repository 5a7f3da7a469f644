// The TRIVEXA player panel on a real station: the betting client and bet
// book on an embedded database, the panel built in the software renderer
// from the panel art tool's pictures, real SDL touches on its buttons;
// wheel sources with their master links on the master simulator where the
// game phase matters.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "MyUtils.h"
#include "TLocks.h"
#include "TRNGManager.h"
#include "calclient/calclient_drv.h"
#include "panel-art/PanelArt.h"
#include "support/CapturedStdout.h"
#include "support/MasterSimulator.h"
#include "support/NoCreditWarning.h"
#include "support/PanelSkins.h"
#include "support/PanelStatics.h"
#include "support/RepeatKeySteps.h"
#include "support/RouletteClientStation.h"
#include "support/StoredSettings.h"
#include "support/TestImages.h"
#include "support/TestVideo.h"
#include "support/WidgetHarness.h"
#include "terminal/round/TBetStake.h"
#include "terminal/round/TBets.h"
#include "terminal/jackpot/TJackpotClient.h"
#include "terminal/gui/comp/TMessageBox.h"
#include "terminal/gui/comp/TBoardGeometry.h"
#include "terminal/gui/comp/TBoardGraphics.h"
#include "terminal/gui/styles/TRIVEXA/TBoardGraphicsTRIVEXA.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleCyphers2.h"
#include "terminal/gui/comp/TStyleGlyphLabel.h"
#include "terminal/gui/comp/TStyleImageList.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleOdoValueLabel.h"
#include "terminal/gui/comp/TStyleRadioButton.h"
#include "terminal/gui/styles/TRIVEXA/TBottomPanelTRIVEXA.h"
#include "terminal/gui/player/TPayoutPanel.h"
#include "terminal/gui/styles/TStatisticsFrame.h"
#include "terminal/gui/player/TVideoPanel.h"
#include "terminal/gui/player/TVirtualCreditSelect.h"

using namespace tavik_sdl2;

namespace {

constexpr int kW = 1280;
constexpr int kH = 1024;
constexpr int64_t kPaidIn = 1000;

void* Data(int value)
{
    return reinterpret_cast<void*>(intptr_t(value));
}

class TrivexaPanelTest : public ::testing::Test {
protected:
    explicit TrivexaPanelTest(bool gridBoard = true) : cs(false, gridBoard)
    {
        TerminalFlavour = TRIVEXA_FLAVOUR;
        const boardgeo::TBoardPlacement place = boardgeo::Placement(boardgeo::STYLE_TRIVEXA);
        TBoardGraphics::pbX = place.x;
        TBoardGraphics::pbY = place.y;
        TBoardGraphics::pbW = place.w;
        TBoardGraphics::pbH = place.h;
        cs.st.Param("ScreenW", std::to_string(kW));
        cs.st.Param("ScreenH", std::to_string(kH));
        cs.st.Param("SHOW_MAIN_BALANCE_IN_CREDIT", "1");
        EXPECT_TRUE(panelart::PaintTrivexaPanel(harness.dir.string()));
    }
    ~TrivexaPanelTest() override
    {
        Drop();
        ResetPanelStatics();
        TBoardGraphics::pbX = TBoardGraphics::pbY = TBoardGraphics::pbW = TBoardGraphics::pbH = 0;
        TStyleButton2::pLangMessages = nullptr;
        TStyleLabel::pLangMessages = nullptr;
        TStyleGlyphLabel::pLangMessages = nullptr;
    }

    TBottomPanelTRIVEXA* Build()
    {
        Drop();
        panel = new TBottomPanelTRIVEXA(harness.top, 0, 0, kW, kH);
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
    // A turn of the station: actions, tasks, the toolkit's logic, a frame.
    void Frame()
    {
        harness.RunActions();
        harness.RunTasks();
        harness.Logic();
        harness.Frame();
    }
    void Key(const char* id) { panel->action(gcn::ActionEvent(nullptr, id)); }
    int Chip(int index) { return static_cast<int>(cs.bets->getStake()->ChipValues[index]); }
    static int64_t Shown(TStyleOdoValueLabel* label) { return label->TargetValue(); }

    RouletteClientStation cs;
    WidgetHarness harness{cs.st.app(), kW, kH};
    PanelSkins skins{harness.canvas.renderer, kW, kH};
    TBottomPanelTRIVEXA* panel = nullptr;
};

TEST_F(TrivexaPanelTest, BuildsTheWholeScreenFromItsPaintedPictures)
{
    CapturedStdout out((harness.dir / "build.out").string());
    Build();
    out.Stop();
    ASSERT_TRUE(panel->IsComplete());
    // Every last-win picture is painted (the whole style's: the session test).
    EXPECT_EQ(out.Text().find("Error Loading"), std::string::npos) << out.Text();
    Frame();
    EXPECT_EQ(pPanelBottomGlobal, panel);
    EXPECT_TRUE(panel->pBtnChip[1]->isSelected());
    EXPECT_EQ(cs.client->GetBettingChipValue(), Chip(1));
    // The cash-out confirmation is centred on the panel, in its parent.
    EXPECT_EQ(panel->pPnlPlayerPayout->getX(), 400);
    EXPECT_EQ(panel->pPnlPlayerPayout->getY(), 112);
    EXPECT_EQ(panel->pPnlPlayerPayout->getParent(), static_cast<gcn::Widget*>(harness.top));

    // Captions in two lines, cut at the first blank.
    const struct {
        TStyleButton2* button;
        const char* first;
        const char* second;
    } captions[] = {{panel->pBtnRepeat, "repeat", ""}, {panel->pBtnPay, "CASH", "OUT"},
                    {panel->pBtnNeighb, "neighbour", "bet"}, {panel->pBtnBigSeries, "big", "series"}};
    for (const auto& c : captions) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(c.button->getCaption(), c.first);
        EXPECT_EQ(c.button->getCaption2(), c.second);
    }
    // The table view shows; the racetrack's buttons and the widths wait.
    for (gcn::Widget* shown : {static_cast<gcn::Widget*>(panel->pBtnTrack), static_cast<gcn::Widget*>(panel->pBtnMax),
                               static_cast<gcn::Widget*>(panel->pBtnZerroGame)})
        EXPECT_TRUE(shown->isVisible());
    for (gcn::Widget* hidden :
         {static_cast<gcn::Widget*>(panel->pBtnBoard), static_cast<gcn::Widget*>(panel->pBtnWideBet6),
          static_cast<gcn::Widget*>(panel->pBtnOrphans_inTrack1), static_cast<gcn::Widget*>(panel->pBtnRepeat_ontrack)})
        EXPECT_FALSE(hidden->isVisible());
    EXPECT_TRUE(panel->pBtnWideBet0->isSelected());
    EXPECT_EQ(panel->plDenomi->getCaption().rfind("1 credit = ", 0), 0u);
}

// The panel writes its settings rows with its own defaults, as the
// operator's pages show them.
TEST_F(TrivexaPanelTest, ThePanelWritesItsSettingsRowsWithItsOwnDefaults)
{
    Build();
    std::vector<StoredSetting> rows = StyleFontAndLateralRows("15", "Velikost pisave [5..100]", "16", "18", "26", "Font size [5..100]", "4");
    rows.push_back(kVideoZoomRow);
    ExpectStoredSettings(cs.st.app(), rows);
}

TEST_F(TrivexaPanelTest, ARoundPlayedThroughTheButtons)
{
    Build();
    cs.client->balance->PayIn(credit::CREDIT_CASHABLE, kPaidIn);
    cs.OpenBets();
    panel->OnBetsOpen();
    Frame();
    EXPECT_EQ(Shown(panel->polCurrentCreditValue), kPaidIn);
    EXPECT_TRUE(panel->pBtnStart->isEnabled());

    // Chip 3 chosen, then pressed again: one such chip on the current cell.
    const int chip = Chip(2);
    harness.Tap(panel->pBtnChip[2]);
    Frame();
    EXPECT_EQ(cs.client->GetBettingChipValue(), chip);
    cs.client->SetCurrentBet(12, 3);
    harness.Tap(panel->pBtnChip[2]);
    Frame();
    EXPECT_EQ(cs.bets->getBet(12, 3), chip);
    EXPECT_EQ(Shown(panel->polCurrentBetValue), chip);
    EXPECT_EQ(Shown(panel->polCurrentCreditValue), kPaidIn - chip);

    // Two repeat presses within 200 ms double the bets once.
    Key("btnRepeat");
    Key("btnRepeat");
    Frame();
    EXPECT_EQ(cs.client->GetBetCredit(), 2 * chip);
    harness.Advance(201);
    Key("btnRepeat");
    Frame();
    EXPECT_EQ(cs.client->GetBetCredit(), 4 * chip);
    Key("btnUndo");
    Frame();
    EXPECT_EQ(cs.client->GetBetCredit(), 2 * chip);

    // Bets closed: the start button greys and keeps its caption, so the
    // player still reads what it is.
    panel->OnBetsClosed();
    EXPECT_FALSE(panel->pBtnStart->isEnabled());
    EXPECT_EQ(panel->pBtnStart->getCaption(), "START");
    // The win number: on the history and as the last-win picture; out of
    // range changes nothing.
    panel->OnCalculateWins("SACalculateWinsCreate", Data(38), nullptr);
    EXPECT_EQ(panel->pilLastWinNumber->CurrentImage(), TStyleImageList::IMAGE_LOGO);
    panel->OnCalculateWins("SACalculateWinsCreate", Data(17), nullptr);
    EXPECT_EQ(panel->pilLastWinNumber->CurrentImage(), 17);
}

// A lost link (no master here) shows on the status line only; the repeat
// keys of both views take a press with credit in any phase, never for a
// kiosk alone.
TEST_F(TrivexaPanelTest, ALostLinkShowsOnTheStatusLineOnlyAndRepeatWantsCredit)
{
    Build();
    Frame();
    EXPECT_EQ(panel->plCommunicationStatus->getCaption(), "No master!");
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(panel->pMessageBox->GetCellCaption(0, row).find("Communication"), std::string::npos) << row;
    ExpectRepeatKeySteps(panel, cs, [this] { Frame(); }, {false, false, true, true, false});
}

TEST_F(TrivexaPanelTest, TheEraserClearsTheCellThenOffersToClearAll)
{
    Build();
    cs.client->balance->PayIn(credit::CREDIT_CASHABLE, kPaidIn);
    cs.OpenBets();
    ASSERT_EQ(Chip(0), 0) << "the stake's first chip is the eraser";
    cs.client->SetCurrentBet(12, 3);
    Key("btnChip2");
    cs.client->SetCurrentBet(0, 3);
    Key("btnChip2");
    ASSERT_EQ(cs.client->GetBetCredit(), 2 * Chip(1));
    Key("btnChip1");
    EXPECT_EQ(cs.client->GetBettingChipValue(), 0);
    // On a cell with a bet: that bet goes, and the next press may clear all.
    Key("btnChip1");
    EXPECT_EQ(cs.client->GetBetCredit(), Chip(1));
    EXPECT_EQ(panel->pBtnChip[0]->line2, "Clear All");
    cs.client->mDisableClearAllAfterBlow = 0;
    Key("btnChip1");
    EXPECT_EQ(cs.client->GetBetCredit(), 0);
    EXPECT_EQ(panel->pBtnChip[0]->line2, "Clear");
    // Bets closed with the eraser chosen: chip 2 for the next round.
    panel->OnBetsClosed();
    EXPECT_EQ(panel->CurrentChipIndex, 1);
    EXPECT_EQ(cs.client->GetBettingChipValue(), Chip(1));
}

TEST_F(TrivexaPanelTest, AHardwareKeyNeverDoesWhatTheGreyedButtonRefuses)
{
    Build();
    // No credit: lock and cash-out are greyed; their keys do nothing either.
    Frame();
    ASSERT_FALSE(panel->pBtnLock->isEnabled());
    ASSERT_FALSE(panel->pBtnPay->isEnabled());
    Key("btnLock");
    EXPECT_FALSE(panel->lockPending);
    Key("btnPay");
    EXPECT_FALSE(panel->pPnlPlayerPayout->isVisible());
    // Denomination: greyed with a bet on the table, and so is its key.
    cs.client->balance->PayIn(credit::CREDIT_CASHABLE, kPaidIn);
    panel->DenomiHotChange = 1;
    cs.OpenBets();
    cs.client->SetCurrentBet(12, 3);
    Key("btnChip2");
    Key("btnChip2");
    ASSERT_GT(cs.client->GetBetCredit(), 0);
    Frame();
    EXPECT_FALSE(panel->pBtnDenomi->isEnabled());
    const long coefficient = cs.client->GetVirtualCreditCoefficient();
    Key("btnDenomi");
    EXPECT_EQ(cs.client->GetVirtualCreditCoefficient(), coefficient);
}

// Without credit while bets are open the warning follows a press, not the
// source chooser's nor one the repeat gate drops; the other presses that end
// without it are those of every panel that warns after the handling.
TEST_F(TrivexaPanelTest, WithoutCreditTheWarningFollowsAPressUnlessItEndsWithoutIt)
{
    Build();
    cs.OpenBets();
    Frame();
    ExpectNoCreditWarnings(*panel, harness, {{"btnSetRNG", false}, {"btnRepeat", true}, {"btnRepeat", false, true}});
    ExpectWarningsAfterPresses(*panel, harness);
}

TEST_F(TrivexaPanelTest, AnyMachineLockSilencesEveryButtonAndHidesTheValuesOnlyForTheGeneralLock)
{
    Build();
    cs.client->balance->PayIn(credit::CREDIT_CASHABLE, kPaidIn);
    cs.OpenBets();
    cs.client->Lock.AddLock(1, "General", 0, "General");
    cs.client->Lock.LockID(TBottomPanel::USER_LOCK_ID);
    panel->OnClientLock();
    for (const char* id : {"btnLang", "btnChip3", "btnTrack", "btnStatistics"})
        Key(id);
    EXPECT_EQ(panel->CurrentChipIndex, 1);
    EXPECT_FALSE(panel->pStat->isVisible());
    EXPECT_FALSE(panel->isEnabled());
    EXPECT_TRUE(panel->polCurrentCreditValue->isVisible());
    cs.client->Lock.LockID(1);
    panel->OnClientLock();
    EXPECT_FALSE(panel->polCurrentCreditValue->isVisible());
    EXPECT_FALSE(panel->plMaxWinValue->isVisible());
    cs.client->Lock.UnlockID(1);
    cs.client->Lock.UnlockID(TBottomPanel::USER_LOCK_ID);
    panel->OnClientUnlock();
    EXPECT_TRUE(panel->isEnabled());
    EXPECT_TRUE(panel->polCurrentCreditValue->isVisible());
    EXPECT_TRUE(panel->plMaxWinValue->isVisible());
}

TEST_F(TrivexaPanelTest, TheViewSwitchShowsEachViewsButtonsAndNoTwoOverlap)
{
    Build();
    panel->OnTableTrackToggle("OnTableTrackToggle", Data(2), nullptr);
    panel->OnTableTrackFinish("OnTableTrackFinish", Data(2), nullptr);
    for (gcn::Widget* hidden : {static_cast<gcn::Widget*>(panel->pBtnTrack), static_cast<gcn::Widget*>(panel->pBtnMax),
                                static_cast<gcn::Widget*>(panel->pBtnOrphans1)})
        EXPECT_FALSE(hidden->isVisible());
    for (gcn::Widget* shown :
         {static_cast<gcn::Widget*>(panel->pBtnBoard), static_cast<gcn::Widget*>(panel->pBtnWideBet6),
          static_cast<gcn::Widget*>(panel->pBtnSmallSeries_inTrack), static_cast<gcn::Widget*>(panel->pBtnNeighb)})
        EXPECT_TRUE(shown->isVisible());
    // The racetrack's captions: the big series in its table twin's two
    // lines, the zero game in one.
    Frame();
    EXPECT_EQ(panel->pBtnBigSeries_inTrack->getCaption(), "big");
    EXPECT_EQ(panel->pBtnBigSeries_inTrack->getCaption2(), "series");
    EXPECT_EQ(panel->pBtnZeroGame_inTrack->getCaption(), "zero game");
    // Its part on the other side of zero says so too, and bets the same.
    EXPECT_TRUE(panel->pBtnBigSeries_inTrack2->isVisible());
    EXPECT_EQ(panel->pBtnBigSeries_inTrack2->getCaption(), "big series");
    EXPECT_EQ(panel->pBtnBigSeries_inTrack2->getActionEventId(), panel->pBtnBigSeries_inTrack->getActionEventId());
    EXPECT_EQ(panel->pBtnBoard->getCaption2(), "layout");
    // A width chosen on the racetrack is the client's; 3 and 5 do not exist.
    Key("btnWideBet6");
    EXPECT_TRUE(panel->pBtnWideBet6->isSelected());
    // The screen saver brings the table back with width 0 and chip 2.
    Key("btnChip4");
    panel->OnScreensaverShow();
    EXPECT_TRUE(panel->pBtnWideBet0->isSelected());
    EXPECT_EQ(panel->CurrentChipIndex, 1);
    EXPECT_EQ(cs.client->GetBettingChipValue(), Chip(1));
    panel->OnTableTrackToggle("OnTableTrackToggle", Data(1), nullptr);
    panel->OnTableTrackFinish("OnTableTrackFinish", Data(1), nullptr);
    EXPECT_TRUE(panel->pBtnTrack->isVisible());
    EXPECT_FALSE(panel->pBtnWideBet6->isVisible());
    EXPECT_FALSE(panel->pBtnBigSeries_inTrack->isVisible());
    EXPECT_FALSE(panel->pBtnBigSeries_inTrack2->isVisible());
}

TEST_F(TrivexaPanelTest, TheDenominationButtonFollowsTheDenominationModeOnEveryChange)
{
    Build();
    TBetStake* stake = cs.bets->getStake();
    stake->SetMinBet(BET_PLAIN, 5);
    const std::string oneCredit = MyUtils::ToLowercase(panel->VirtualCreditMoney(1)) + " " + TPanelBase::Currency;
    const std::string minimum =
        MyUtils::ToLowercase(panel->VirtualCreditMoney(static_cast<int64_t>(stake->GetMinBet(1)))) + " " +
        TPanelBase::Currency;
    struct Case {
        long mode;
        const std::string& caption;
    };
    for (const Case& c : {Case{0, oneCredit}, Case{1, oneCredit}, Case{2, minimum}}) {
        SCOPED_TRACE(c.mode);
        panel->pVirtualCreditSelectPanel->DenominationMode = c.mode;
        panel->OnStakeChange("OnBetsStakeChange", stake, nullptr);
        EXPECT_EQ(panel->pBtnDenomi->getCaption(), c.caption) << "stake change";
        panel->pBtnDenomi->setCaption("", 0);
        panel->ShowMessageToPlayer("OnSetVirtualCreditCoefficient", nullptr, nullptr);
        EXPECT_EQ(panel->pBtnDenomi->getCaption(), c.caption) << "denomination change";
    }
}

TEST_F(TrivexaPanelTest, AMissingLastWinPictureKeepsItsPlaceAndAStrangeSourceKindStaysInTheStyleFolder)
{
    // The source kind comes from the database: one that climbs out of the
    // folder reads the wheel's pictures.
    cs.st.Exec("insert into INSTANCES (INSTANCE_ID, INSTANCE_TYPE, INSTANCE_TYPE_NUMBER, INSTANCE_STATUS, "
               "INSTANCE_MAC_ADDRESS, INSTANCE_PHYSICAL_IP, INSTANCE_LISTEN_PORT, INSTANCE_SUPPORTED_FEATURES) "
               "values ('WHEEL_1', '../../x', 1, 'ONLINE', 'm1', '127.0.0.1', 1, 'RNG;')",
               {});
    cs.st.Param("RNG_SERVER", "WHEEL_1");
    TRNGManager::SetDriverOps(TRNGDriverOps());
    auto* sources = new TRNGManager();
    static int initData = 1;
    ASSERT_EQ(sources->Init(&cs.st.app(), "RNGManager1", &initData, 0), 0);
    struct Restore {
        TRNGManager* sources;
        ~Restore()
        {
            sources->Unload();
            TRNGManager::SetDriverOps(TRNGManager::MasterLinkOps());
        }
    } restore{sources};
    const std::filesystem::path wheel = harness.dir / "WinNumbers" / "WHEEL";
    std::filesystem::remove(wheel / "LastWin5.png");
    Build();
    ASSERT_EQ(panel->pilLastWinNumber->ImageCount(), 37);
    panel->pilLastWinNumber->setVisible(true);
    panel->pilLastWinNumber->requestMoveToTop();
    int x = 0, y = 0;
    panel->pilLastWinNumber->getAbsolutePosition(x, y);
    for (int number : {4, 6, 36}) {
        SCOPED_TRACE(number);
        panel->pilLastWinNumber->ChangeImage(number);
        Frame();
        EXPECT_EQ(harness.Pixel(x + 160, y + 10),
                  FilePixel((wheel / ("LastWin" + std::to_string(number) + ".png")).string(), 160, 10));
    }
    // The base's reload on a change of source reads the same folder.
    panel->OnRNGChange();
    panel->pilLastWinNumber->ChangeImage(6);
    Frame();
    EXPECT_EQ(harness.Pixel(x + 160, y + 10), FilePixel((wheel / "LastWin6.png").string(), 160, 10));
}

TEST_F(TrivexaPanelTest, AVideoAddressPlaysOnlyAMediaFileOrAnAllowedStreamAndNeverPrintsItsLogin)
{
    struct Case {
        std::string address;
        bool plays;
    };
    const std::string clip = (harness.dir / "wheel.mp4").string();
    ASSERT_TRUE(MakeTestVideo(clip, TestVideoSpec()));
    const std::filesystem::path outside = std::filesystem::temp_directory_path() / "trivexa-outside.mp4";
    ASSERT_TRUE(MakeTestVideo(outside.string(), TestVideoSpec()));
    const Case cases[] = {{clip, true},
                          {outside.string(), false},
                          {(harness.dir / ".." / outside.filename()).string(), false},
                          {"file:///etc/passwd", false},
                          {"rtsp://viewer:s3cret@127.0.0.1:1/wheel", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        cs.st.Exec("delete from INSTANCES", {});
        cs.st.Exec("insert into INSTANCES (INSTANCE_ID, INSTANCE_TYPE, INSTANCE_TYPE_NUMBER, INSTANCE_STATUS, "
                   "INSTANCE_MAC_ADDRESS, INSTANCE_PHYSICAL_IP, INSTANCE_LISTEN_PORT, INSTANCE_VIDEO_URL, "
                   "INSTANCE_SUPPORTED_FEATURES) values ('WHEEL_1', 'WHEEL', 1, 'ONLINE', 'm1', '127.0.0.1', 1, ?, "
                   "'RNG;')",
                   {c.address});
        cs.st.Param("RNG_SERVER", "WHEEL_1");
        TRNGManager::SetDriverOps(TRNGDriverOps());
        auto* sources = new TRNGManager();
        static int initData = 1;
        ASSERT_EQ(sources->Init(&cs.st.app(), "RNGManager1", &initData, 0), 0);
        CapturedStdout out((harness.dir / "video.out").string());
        Build();
        out.Stop();
        EXPECT_EQ(panel->pVideoPanel->IsVideoLoaded(), c.plays);
        // The video takes the last-win picture's place only when it plays.
        EXPECT_EQ(panel->pilLastWinNumber->isVisible(), !c.plays);
        EXPECT_EQ(out.Text().find("s3cret"), std::string::npos) << out.Text();
        Drop();
        // Destroyed, not only unloaded: the registry keeps the first manager
        // by its name and refuses the later ones, which nothing else frees.
        sources->Destroy();
        // The panels keep the manager they found first: the next case's
        // panel must find its own.
        TPanelBase::pRNGManager = nullptr;
        TRNGManager::SetDriverOps(TRNGManager::MasterLinkOps());
    }
    std::filesystem::remove(outside);
}

// ---- the source chooser's button, over the master simulator's phases

TEST_F(TrivexaPanelTest, TheSourceButtonShowsOnlyOnAFreeStationBetweenRounds)
{
    MasterSimulator sim;
    for (int k = 1; k <= 2; ++k)
        cs.st.Exec("insert into INSTANCES (INSTANCE_ID, INSTANCE_TYPE, INSTANCE_TYPE_NUMBER, INSTANCE_STATUS, "
                   "INSTANCE_MAC_ADDRESS, INSTANCE_PHYSICAL_IP, INSTANCE_LISTEN_PORT, INSTANCE_SUPPORTED_FEATURES) "
                   "values (?, 'WHEEL', ?, 'ONLINE', ?, '127.0.0.1', ?, 'RNG;')",
                   {"WHEEL_" + std::to_string(k), std::to_string(k), "m" + std::to_string(k),
                    std::to_string(sim.Port())});
    cs.st.Param("RNG_SERVER", "WHEEL_1");
    auto* sources = new TRNGManager();
    static int initData = 1;
    ASSERT_EQ(sources->Init(&cs.st.app(), "RNGManager1", &initData, 0), 0);
    struct Unload {
        TRNGManager* manager;
        ~Unload() { manager->Unload(); }
    } unload{sources};
    TPanelBase::pRNGManager = sources;
    ASSERT_EQ(sources->GetNumRNGs(), 2);
    Build();
    cs.client->balance->PayIn(credit::CREDIT_CASHABLE, kPaidIn);
    cs.client->Lock.AddLock(3, "Door", 0, "Door");
    RNGDataPtr wheel = TRNGManager::GetCurrent();
    ASSERT_TRUE(wheel && wheel->pRPC != nullptr);

    struct Case {
        int phase;
        bool locked;
        bool bet;
        bool shown;
    };
    const Case cases[] = {{20, false, false, true}, {29, false, false, true}, {21, false, false, true},
                          {19, false, false, false}, {30, false, false, false}, {21, true, false, false},
                          {21, false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "phase " << c.phase << (c.locked ? " locked" : "") << (c.bet ? " bet" : ""));
        sim.Control("sim.hold", c.phase, 0);
        ASSERT_TRUE(MasterSimulator::Eventually([&] {
            harness.Advance(50);
            return calclientdrv::GamePhase(wheel->pRPC) == c.phase;
        }));
        if (c.locked)
            cs.client->Lock.LockID(3);
        else
            cs.client->Lock.UnlockID(3);
        if (c.bet) {
            cs.OpenBets();
            cs.client->SetCurrentBet(12, 3);
            Key("btnChip2");
            Key("btnChip2");
            ASSERT_GT(cs.client->GetBetCredit(), 0);
        }
        Frame();
        EXPECT_EQ(panel->pBtnSetRNG->isVisible(), c.shown);
    }
}

// ---- the jackpot display

class TrivexaJackpotTest : public TrivexaPanelTest {
protected:
    TrivexaJackpotTest()
    {
        jackpot = std::make_unique<TJackpotClient>();
        jackpot->JackpotAvailable = 1;
        jackpot->JackpotEnable = 2;
        TPanelBase::pJackpotClient = jackpot.get();
        cs.st.Setting("JACKPOT_ENABLE", "2");
    }
    ~TrivexaJackpotTest() override { TPanelBase::pJackpotClient = nullptr; }
    std::unique_ptr<TJackpotClient> jackpot;
};

TEST_F(TrivexaJackpotTest, PotsKeepTheirCentsWhateverTheFractionSays)
{
    Build();
    ASSERT_NE(panel->plPotValue[0], nullptr);
    ASSERT_NE(panel->plPotValue[1], nullptr);
    panel->ShowPlayerBalanceInCredit = false;
    jackpot->ValueCents[0] = 1234567;
    jackpot->ValueCents[1] = 99;
    struct Case {
        int numerator, denominator;
        int64_t gold, silver;
    };
    // A zero in the fraction counts as one: no division by zero.
    const Case cases[] = {{1, 1, 1234567, 99}, {0, 1, 1234567, 99}, {1, 0, 1234567, 99}, {0, 0, 1234567, 99},
                          {1, 2, 617283, 49}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.numerator << "/" << c.denominator);
        panel->mJDenomStevec = c.numerator;
        panel->mJDenomImenovalec = c.denominator;
        Frame();
        EXPECT_EQ(panel->plPotValue[0]->GetTargetNumberNotMultiplied(), c.gold);
        EXPECT_EQ(panel->plPotValue[1]->GetTargetNumberNotMultiplied(), c.silver);
    }
}

// The announced level's mark and least bet on the live display; the lucky
// ball with the game's number, a hint chosen once, and "?" over the live
// display while the number is played at random, announced or not.
TEST_F(TrivexaJackpotTest, TheAnnouncedLevelsMarkAndLeastBetAndTheLuckyBallsStates)
{
    Build();
    ASSERT_NE(panel->pbJackpotSelector[1], nullptr);
    TStyleButton2* ball = panel->pbLuckyNumber;
    TPanelBase::Currency = "eur";
    jackpot->IsJackpotGame = 2;
    jackpot->AnnounceJackpotGame[1] = true;
    jackpot->JackpotMode[0] = 1;
    jackpot->JackpotTresholdCents[0] = 100000;
    jackpot->JackpotTresholdCents[1] = 250;
    jackpot->LuckyNumber = 37;
    panel->ShowPlayerBalanceInCredit = true;
    Frame();
    EXPECT_TRUE(panel->pbJackpotSelector[1]->isVisible());
    EXPECT_FALSE(panel->pbJackpotSelector[0]->isVisible());
    EXPECT_TRUE(panel->pJackpotOverlay->isVisible());
    EXPECT_FALSE(panel->pJackpotOverlayHidden->isVisible());
    const int64_t n = panel->JackpotMinBetCredits(1);
    EXPECT_EQ(panel->plLuckyBetValue->getCaption(), "Min Bet: " + std::to_string(n) + " credit");
    panel->ShowPlayerBalanceInCredit = false;
    Frame();
    EXPECT_EQ(panel->plLuckyBetValue->getCaption(), "Min Bet: " + panel->VirtualCreditMoney(n) + " EUR");
    EXPECT_EQ(ball->getCaption(), "00");
    EXPECT_EQ(ball->getDisabledImage(), ball->getHighImage());

    jackpot->ShowJackpotLuckyHint[1] = true;
    jackpot->LuckyNumber = -1;
    Frame();
    EXPECT_EQ(ball->getCaption(), "");
    jackpot->LuckyNumber = 14;
    Frame();
    const std::string hint = ball->getCaption();
    EXPECT_TRUE(hint == "red" || hint == "10-20" || hint == "2,4,6,.." || hint == "13-24") << hint;
    EXPECT_EQ(ball->getDisabledImage(), nullptr);
    for (int k = 0; k < 5; ++k)
        Frame();
    EXPECT_EQ(ball->getCaption(), hint);

    jackpot->ShowJackpotLuckyHint[1] = false;
    jackpot->AnnounceJackpotGame[1] = false;
    jackpot->JackpotMode[0] = 0;
    Frame();
    EXPECT_EQ(ball->getCaption(), "?");
    EXPECT_TRUE(panel->pJackpotOverlay->isVisible());
    EXPECT_FALSE(panel->pJackpotOverlayHidden->isVisible());
    EXPECT_FALSE(panel->pbJackpotSelector[1]->isVisible());
}

TEST_F(TrivexaJackpotTest, TheMinimumBetIsTheFewestCreditsReachingItAndItsSearchEndsForACreditWorthNothing)
{
    Build();
    jackpot->JackpotTresholdCents[0] = 150;
    const auto cents = [&](int64_t n) { return cs.client->CreditToMoneyCents(cs.client->VirtualCreditToCredit(n)); };
    const int64_t n = panel->JackpotMinBetCredits(0);
    EXPECT_GE(cents(n), 150);
    EXPECT_TRUE(n == 1 || cents(n - 1) < 150) << n;
    // A credit worth nothing (less than a cent): the search still ends.
    cs.client->SetConversionCoefficients(int64_t(1) << 50, 1);
    EXPECT_GE(panel->JackpotMinBetCredits(0), 1);
}

TEST_F(TrivexaJackpotTest, ASecondWinDuringTheShowWaitsForItAndEveryAmountKeepsItsCents)
{
    Build();
    panel->ShowPlayerBalanceInCredit = false;
    cs.st.app().GenerateAction("JackpotWon", Data(123456));
    Frame();
    ASSERT_TRUE(panel->JackpotWinIsShowing);
    EXPECT_FALSE(panel->isReadyForNewGame());
    const std::string first = panel->pJackpotWinPanelWinValue->getCaption();
    EXPECT_NE(first.find("1234.56"), std::string::npos) << first;
    cs.st.app().GenerateAction("JackpotWon", Data(789));
    Frame();
    EXPECT_EQ(panel->pJackpotWinPanelWinValue->getCaption(), first);
    // The first show ends; the second starts with its own amount.
    harness.Advance(30000);
    Frame();
    harness.Advance(30000);
    Frame();
    EXPECT_TRUE(panel->JackpotWinIsShowing);
    EXPECT_NE(panel->pJackpotWinPanelWinValue->getCaption().find("7.89"), std::string::npos)
        << panel->pJackpotWinPanelWinValue->getCaption();
    harness.Advance(30000);
    Frame();
    harness.Advance(30000);
    Frame();
    EXPECT_FALSE(panel->JackpotWinIsShowing);
    EXPECT_TRUE(panel->isReadyForNewGame());
}

// ---- a panel without its board, and one destroyed

class BoardThatFails : public TBoardGraphicsTRIVEXA {
public:
    int Load(void*) override { return -1; }
};

class TrivexaNoBoardTest : public TrivexaPanelTest {
protected:
    TrivexaNoBoardTest() : TrivexaPanelTest(false)
    {
        (new BoardThatFails())->Init(&cs.st.app(), "BoardGraphics1", nullptr, -1);
    }
};

TEST_F(TrivexaNoBoardTest, EveryCallOfAHalfBuiltPanelIsHarmless)
{
    cs.client->balance->PayIn(credit::CREDIT_CASHABLE, kPaidIn);
    cs.OpenBets();
    Build();
    ASSERT_FALSE(panel->IsComplete());
    EXPECT_EQ(panel->pBoardPanel, nullptr);
    EXPECT_NE(panel->pPnlPlayerPayout, nullptr);
    panel->OnBetsOpen();
    panel->OnBetsClosed();
    panel->OnCalculateWins("SACalculateWinsCreate", Data(17), nullptr);
    panel->OnCalculateWinsDone("SACalculateWinsExecute", Data(17), nullptr);
    panel->OnRequestCreditPollPause();
    panel->OnRequestCreditPollResume();
    panel->OnClientLock();
    panel->OnClientUnlock();
    panel->OnScreensaverShow();
    panel->OnTableTrackToggle("OnTableTrackToggle", Data(2), nullptr);
    panel->OnTableTrackFinish("OnTableTrackFinish", Data(2), nullptr);
    panel->OnStakeChange("OnBetsStakeChange", cs.bets->getStake(), nullptr);
    panel->ShowMessageToPlayer("OnSetVirtualCreditCoefficient", nullptr, nullptr);
    panel->OnLanguageChange();
    panel->ShowLogo();
    panel->HideLogo();
    panel->BtnStartBlink(nullptr, nullptr);
    for (const char* id : {"btnChip", "btnChip1", "btnChip2", "btnStart", "btnPay", "btnLang", "btnMem", "btnLock",
                           "btnMax", "btnTrack", "btnStatistics", "btnJackpotHistory", "btnSetRNG", "historyButton"})
        Key(id);
    harness.Advance(12000);
    Frame();
    Frame();
    EXPECT_TRUE(panel->isReadyForNewGame());
}

TEST_F(TrivexaPanelTest, DestroyingThePanelLeavesNoHandlerOrTaskBoundToIt)
{
    Build();
    cs.client->balance->PayIn(credit::CREDIT_CASHABLE, kPaidIn);
    // Its once-tasks and its deferred history reload pending.
    panel->OnBetsOpen();
    panel->ShowLogo();
    Drop();
    EXPECT_EQ(pPanelBottomGlobal, nullptr);
    for (const char* action : {"SAOpenBetsEnter", "SACalculateWinsCreate", "SAWaitGUIDoneExit", "OnClientLock",
                               "LanguageChanged", "JackpotWon", "OnPremioSelect_", "OnClearFichasToMoneyGamble"})
        cs.st.app().GenerateAction(action, Data(1));
    harness.Advance(12000);
    Frame();
    Frame();
    Build();
}

} // namespace
