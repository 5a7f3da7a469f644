// The player panel base on its own: a style with a message box, chips and a
// lock overlay only, on a toolkit screen of a test application (no game
// client): messages, the jackpot win show and its queue, the refresh gate,
// chip captions by balance unit, number colours; and which video addresses
// the video panel plays.
#include <gtest/gtest.h>

#include <string>

#include "TApplication.h"
#include "TGUIMessageData.h"
#include "Ticks.h"
#include "support/PanelStatics.h"
#include "support/WidgetHarness.h"
#include "terminal/gui/comp/TMessageBox.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleGlyphLabel.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleRadioButton.h"
#include "terminal/gui/styles/TBottomPanel.h"
#include "terminal/gui/player/TVideoPanel.h"

using namespace tavik_sdl2;

namespace {

class BarePanel : public TBottomPanel {
public:
    BarePanel(gcn::Container* parent) : TBottomPanel(parent, 0, 0, 320, 240)
    {
        pMessageBox = new TMessageBox(this, 0, 0, 300, 100, 1, 5, nullptr, nullptr, 0, 5);
        for (int i = 0; i < CHIP_COUNT; ++i)
            pBtnChip[i] = AddRadioButtonCustom("btnChip" + std::to_string(i + 1), "", "grpCHIPS", 10 * i, 200, 10,
                                               10, nullptr, nullptr, 0, 0, gcn::Color(0, 0, 0));
        pJackpotWinPanelWinValue = AddLabel("", 0, 120, 200, 20, gcn::Color(255, 255, 255));
    }
    bool isReadyForNewGame() override { return !JackpotWinIsShowing; }
    std::string Line(int line) { return pMessageBox->GetCellCaption(0, line); }
};

class PanelBaseTest : public ::testing::Test {
protected:
    PanelBaseTest()
    {
        TerminalFlavour = KORVA_FLAVOUR;
        TPanelBase::Currency = "EUR";
        panel = new BarePanel(harness.top);
        panel->TPanelBase::setVisible(true);
    }
    ~PanelBaseTest() override
    {
        harness.top->remove(panel);
        delete panel;
        ResetPanelStatics();
    }
    void Turn()
    {
        harness.RunActions();
        harness.RunTasks();
        harness.Frame();
    }

    WidgetHarness harness;
    BarePanel* panel = nullptr;
};

TEST_F(PanelBaseTest, MessagesOfDevicesAndTheSystemShowTitleAndTextAndFreeTheirPayload)
{
    struct Case {
        const char* action;
        const char* top;
        bool centred;
    };
    const Case cases[] = {{"ShowBillMessage", "Bill acceptor message:", false},
                          {"ShowAFTMessage", "Online system message:", false},
                          {"SystemMessage", "System message:", false},
                          {"ShowMessage", "", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        auto* payload = new TGUIMessageData(true);
        payload->setText("T");
        payload->setShowForMs(5000);
        panel->ShowMessageToPlayer(c.action, payload, nullptr);
        EXPECT_EQ(panel->Line(1), c.top);
        EXPECT_EQ(panel->Line(2), c.centred ? "T" : "");
        EXPECT_EQ(panel->Line(3), c.centred ? "" : "T");
        EXPECT_TRUE(panel->pMessageBox->isVisible());
    }
    // A payload kept by its sender is left alone; no payload shows nothing.
    TGUIMessageData kept(false);
    kept.setText("kept");
    panel->ShowMessageToPlayer("ShowCoinMessage", &kept, nullptr);
    EXPECT_EQ(panel->Line(3), "kept");
    panel->ShowMessageToPlayer("ShowTicketMessage", nullptr, nullptr);
    EXPECT_EQ(panel->Line(3), "kept");
    panel->ShowMessageToPlayer("ServiceMessage", nullptr, nullptr);
    EXPECT_EQ(panel->Line(2), "Calling attendant!!");
}

TEST_F(PanelBaseTest, ASecondJackpotWinWaitsForTheFirstShowInsteadOfCuttingIt)
{
    panel->ShowPlayerBalanceInCredit = false;
    panel->OnJackpotWon("JackpotWonGold", reinterpret_cast<void*>(intptr_t(250001)), nullptr);
    EXPECT_TRUE(panel->JackpotWinIsShowing);
    // Cents are kept: 2500.01, not 2500.
    EXPECT_EQ(panel->Line(3), "EUR 2500.01");
    panel->OnJackpotWon("JackpotWonSilver", reinterpret_cast<void*>(intptr_t(700)), nullptr);
    EXPECT_EQ(panel->mQueuedJackpotWins.size(), 1u);
    EXPECT_FALSE(panel->isReadyForNewGame());
    harness.Advance(6001);
    Turn();
    EXPECT_NE(panel->mJackpotShowTime, TBottomPanel::NO_JACKPOT_SHOW);
    harness.Advance(22501);
    Turn();
    // The first show ended whole; the second begins.
    EXPECT_TRUE(panel->JackpotWinIsShowing);
    EXPECT_TRUE(panel->mQueuedJackpotWins.empty());
    EXPECT_EQ(panel->pJackpotWinPanelWinValue->getCaption(), "EUR 7.00");
    harness.Advance(6001);
    Turn();
    harness.Advance(22501);
    Turn();
    EXPECT_FALSE(panel->JackpotWinIsShowing);
    EXPECT_TRUE(panel->isReadyForNewGame());
    // A zero amount is no win.
    panel->OnJackpotWon("JackpotWonGold", nullptr, nullptr);
    EXPECT_FALSE(panel->JackpotWinIsShowing);
}

TEST_F(PanelBaseTest, CreditRefreshGate)
{
    EXPECT_TRUE(panel->isCreditRefreshEnabled());
    panel->disableCreditRefresh();
    EXPECT_FALSE(panel->isCreditRefreshEnabled());
    panel->enableCreditRefresh();
    EXPECT_TRUE(panel->isCreditRefreshEnabled());
    panel->ResetLockPending();
    EXPECT_FALSE(panel->lockPending);
    EXPECT_EQ(panel->getPresetsPanel(), nullptr);
}

TEST_F(PanelBaseTest, ChipCaptionsFollowTheBalanceUnitMode)
{
    const uint64_t chips[6] = {0, 5, 10, 25, 100, 33333};
    panel->refreshChipsValues(chips);
    const char* expected[6] = {"", "5", "10", "25", "100", "max"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(panel->pBtnChip[i]->getCaption(), expected[i]) << i;
    // The toggle flips the unit only where the mode lets it.
    struct Case {
        int64_t mode;
        bool before, after;
    };
    for (const Case& c : {Case{2, true, true}, Case{0, true, true}}) {
        panel->mBalanceUnitMode = c.mode;
        panel->ShowPlayerBalanceInCredit = c.before;
        panel->action(gcn::ActionEvent(nullptr, "btnCreditDisplayToggle"));
        EXPECT_NE(panel->ShowPlayerBalanceInCredit, c.before) << c.mode;
    }
    panel->action(gcn::ActionEvent(nullptr, "btnOther"));
}

TEST_F(PanelBaseTest, NumberColoursAndHints)
{
    struct Case {
        int number, colour;
    };
    for (const Case& c : {Case{12, 1}, Case{11, 0}, Case{1, 1}, Case{10, 0}, Case{19, 1}, Case{29, 0}, Case{0, 3},
                          Case{37, 3}, Case{38, -1}, Case{-1, -1}})
        EXPECT_EQ(TBottomPanel::numToColor(c.number), c.colour) << c.number;
    for (int i = 0; i < 50; ++i) {
        const std::string hint = TBottomPanel::numToHint(0);
        EXPECT_TRUE(hint == "green" || hint == "0-9" || hint == "0,1,3,..") << hint;
    }
    EXPECT_EQ(TBottomPanel::numToHint(38), "");
}

class ToggleProbe : public TVideoPanel {
public:
    using TVideoPanel::TVideoPanel;
    using TPanelBase::mpButtons;
};

TEST_F(PanelBaseTest, TheVideoTouchAreaHoldsNoPieceOfTheScreenPictures)
{
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 320, 240, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(picture, nullptr, 0xFF00FF00u);
    gcn::SDLTexture screen(SDL_CreateTextureFromSurface(harness.canvas.renderer, picture), true);
    SDL_FreeSurface(picture);
    TPanelBase::pimgNormal = TPanelBase::pimgHover = TPanelBase::pimgDisable = &screen;

    auto* video = new ToggleProbe(harness.top, 0, 0, 320, 240);
    TPanelBase::pimgNormal = TPanelBase::pimgHover = TPanelBase::pimgDisable = nullptr;
    ASSERT_EQ(video->mpButtons.size(), 1u);
    auto* toggle = dynamic_cast<TStyleButton2*>(video->mpButtons.front());
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->getActionEventId(), "btnToggleVideoSize");
    EXPECT_EQ(toggle->getDimension(), gcn::Rectangle(0, 0, 320, 240));
    for (gcn::Image* look : {toggle->getNormalImage(), toggle->getHighImage(), toggle->getDownImage(),
                             toggle->getDisabledImage()})
        EXPECT_EQ(look, nullptr);
    harness.top->remove(video);
    delete video;
}

TEST(VideoPanelAddress, OnlyFilesOfTheMediaFolderAndAllowedStreamsPlay)
{
    const std::string media = std::string(std::getenv("STATION_TEST_TMP") ? std::getenv("STATION_TEST_TMP") : "/tmp") +
                              "/media";
    TVideoPanel::SetMediaFolder(media);
    struct Case {
        std::string address;
        bool plays;
    };
    const Case cases[] = {
        {media + "/wheel.mp4", true},
        {media + "/../secret.mp4", false},
        {"/etc/passwd", false},
        {"", false},
        {"rtsp://user:secret@10.0.0.1/wheel", true},
        {"https://host/live.m3u8", true},
        {"ftp://host/wheel.mp4", false},
        {"file:///etc/passwd#http://x", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TVideoPanel::IsPlayable(c.address), c.plays) << c.address;
    TVideoPanel::SetMediaFolder("");
}

} // namespace
