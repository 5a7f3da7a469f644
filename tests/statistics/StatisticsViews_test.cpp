// The other statistics views: the operator's percentage page, the hot and
// cold strip, and the windows of the styles whose panels come later.
#include <gtest/gtest.h>

#include <fstream>

#include "MyUtilsTime.h"
#include "support/StatisticsStation.h"
#include "support/TestImages.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleCircleBar.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleListBox.h"
#include "terminal/gui/comp/TStyleNumberBar.h"
#include "terminal/gui/comp/TStyleNumberBlock.h"
#include "terminal/gui/comp/TStyleSprite.h"
#include "terminal/gui/player/THotColdPanel.h"
#include "terminal/gui/styles/NARO/TNaroPlaces.h"
#include "terminal/gui/styles/NARO/TStatisticsFrame_NARO.h"
#include "terminal/gui/styles/NARO2/TStatisticsFrame_NARO2.h"
#include "terminal/gui/styles/PERUX/TStatisticsFrame_PERUX.h"
#include "terminal/gui/styles/TRIVEXA/TStatisticsFrame_TRIVEXA.h"
#include "terminal/gui/styles/UDN/TStatisticsFrame_UDN.h"
#include "terminal/keys/TAdminKeySystem.h"
#include "terminal/gui/operator/TSetupPanel.h"
#include "terminal/gui/operator/TStatisticsPanel.h"

namespace {

// Puts each statistics view on a StatisticsStation, drives it with frames, clock steps, actions
// and touches, and compares its public widgets with numbers worked out by hand. Results are stored
// first; a view that reads them asks during a draw pass, LastRequest names that read, and Settle
// must be called with it before captions or charts are checked. Request number 0 means that
// nothing was asked, which several tests use to prove that a view stays quiet. Settings and the
// kiosk flag have to be in place before a view is built, and each view is taken off the top
// container and deleted while its station still lives.
constexpr int kW = StatisticsStation::kW;
constexpr int kH = StatisticsStation::kH;

TEST(OperatorStatistics, SharesOfEveryNumberReloadedEveryFifteenSecondsWhileOpen)
{
    for (const bool doubleZero : {false, true}) {
        StatisticsStation s(doubleZero);
        // 0 came twice, 17 once, 00 once on the double-zero wheel.
        s.Results(doubleZero ? std::vector<int>{0, 17, 0, 37} : std::vector<int>{0, 17, 0});
        auto* page = new TStatisticsPanel(s.h.top, 0, 0, kW, kH);
        // Hidden explicitly, so that the first frame tests a closed page whatever state it was
        // built in.
        page->setVisible(false);
        s.h.Frame();
        EXPECT_EQ(page->LastRequest(), 0u);   // closed: no reads
        page->Show();
        s.h.Frame();   // the draw logic asks the database thread
        const uint64_t first = page->LastRequest();
        // Stops the test when no read was asked for, since number 0 gives Settle nothing to wait
        // for.
        ASSERT_NE(first, 0u);
        s.Settle(first);
        const int all = doubleZero ? 4 : 3;
        EXPECT_EQ(page->pLblCaption->getCaption(),
                  "WIN NUMBER PERCENTAGE (Based on last " + MyUtils::int2str(all) + " results.)");
        // The list holds two pairs of columns: caption and share of 0 to 18 in columns 0 and 1,
        // those from 19 on in columns 2 and 3. A number n from 19 up is in row n - 19, so 19 is in
        // row 0 and 36 in row 17.
        TStyleListBox* list = page->pListBoxNumberStats;
        EXPECT_EQ(list->GetCellCaption(0, 0), "0:");
        // Two hits of 0: 200 / 3 gives 66.67 % on the single-zero wheel, 200 / 4 gives 50 % on the
        // other.
        EXPECT_EQ(list->GetCellCaption(1, 0), MyUtils::currency2string(200.0 / all) + "%");
        EXPECT_EQ(list->GetCellCaption(1, 1), "0,00%");   // 1 never came
        EXPECT_EQ(list->GetCellCaption(2, 0), "19:");
        EXPECT_EQ(list->GetCellCaption(0, 17), "17:");
        EXPECT_EQ(list->GetCellCaption(1, 17), MyUtils::currency2string(100.0 / all) + "%");
        // 00 is stored as 37 and so lands in row 37 - 19 = 18. On a single-zero wheel that cell
        // exists but stays blank.
        EXPECT_EQ(list->GetCellCaption(2, 18), doubleZero ? "00:" : "");
        EXPECT_EQ(page->pInnerCircleBar->circleNumbersCount, doubleZero ? 38 : 37);
        EXPECT_EQ(static_cast<int>(page->pInnerCircleBar->numbers.size()), all);

        // Within 15 s nothing more is read; after them the page reloads.
        s.h.Advance(14000);
        s.h.Frame();
        // An unchanged request number proves that no read was started; the 1.5 s that follow bring
        // the clock to 15.5 s, past the limit.
        EXPECT_EQ(page->LastRequest(), first);
        s.h.Advance(1500);
        s.h.Frame();
        EXPECT_NE(page->LastRequest(), first);
        // Lets the timed reload finish first, so that the refresh below is tested with no read
        // under way.
        s.Settle(page->LastRequest());

        // The wheel (or Refresh) reloads at the next draw pass.
        const uint64_t before = page->LastRequest();
        page->action(gcn::ActionEvent(nullptr, "btnRepeat"));
        // The action reads nothing itself: it zeroes the time of the last refresh, and the next
        // draw pass finds the page overdue.
        EXPECT_EQ(page->lastRefresh, 0u);
        s.h.Frame();
        EXPECT_NE(page->LastRequest(), before);
        s.Settle(page->LastRequest());
        // A language change puts the plain title back until the next reload.
        page->OnMenuLanguageChange();
        EXPECT_EQ(page->pLblCaption->getCaption(), "WIN NUMBER PERCENTAGE");
        page->action(gcn::ActionEvent(nullptr, "btnClear"));
        // Closing gets a frame, a second of clock time and another frame before visibility is
        // checked, so hiding need not be immediate.
        s.h.Frame();
        s.h.Advance(1000);
        s.h.Frame();
        EXPECT_FALSE(page->isVisible());
        s.h.top->remove(page);
        delete page;
    }
}

// With a total of 0 there is nothing to divide by, yet each cell checked shows a zero share, not
// the dash of the player's window. Cell (3, 17) is the share of 36, in the second pair of columns.
TEST(OperatorStatistics, NoResultsShowNoShareAndNoNumber)
{
    StatisticsStation s;
    auto* page = new TStatisticsPanel(s.h.top, 0, 0, kW, kH);
    page->Show();
    s.h.Frame();
    s.Settle(page->LastRequest());
    EXPECT_EQ(page->pLblCaption->getCaption(), "WIN NUMBER PERCENTAGE (Based on last 0 results.)");
    EXPECT_EQ(page->pListBoxNumberStats->GetCellCaption(1, 0), "0,00%");
    EXPECT_EQ(page->pListBoxNumberStats->GetCellCaption(3, 17), "0,00%");
    s.h.top->remove(page);
    delete page;
}

TEST(HotColdPanel, ASettingSwitchesItAndItShowsFiveEach)
{
    {
        StatisticsStation s;
        auto* panel = new THotColdPanel(s.h.top, 90, 0, 372, 69);
        // Missing, the setting is created switched on.
        EXPECT_EQ(s.cs.st.app().GetParam("SHOW_HOT_COLD_PANEL_ON_PLAYER_SCREEN", 15)->AsString(), "1");
        EXPECT_TRUE(panel->isVisible());
        ASSERT_NE(panel->pHotNumberBar, nullptr);
        EXPECT_EQ(panel->pHotNumberBar->NumbersToDraw, 5);
        // Each number goes in at the front and moves the others back one place. After 1 to 6 the
        // row holds 6, 5, 4, 3, 2, 1, and place 5 lies just behind the five that are drawn.
        for (int n = 1; n <= 6; ++n)
            panel->addHotNumber(n);
        panel->addColdNumber(4);
        EXPECT_EQ(panel->pHotNumberBar->numbers[0].Number, 6);
        EXPECT_EQ(panel->pHotNumberBar->numbers[5].Number, 1);   // pushed out of view, still kept
        EXPECT_EQ(panel->pColdNumberBar->numbers[0].Number, 4);
        s.h.top->remove(panel);
        delete panel;
    }
    StatisticsStation s;
    // Set before the panel is built, because the constructor decides by it whether to make the
    // number bars.
    s.cs.st.Param("SHOW_HOT_COLD_PANEL_ON_PLAYER_SCREEN", "0");
    auto* off = new THotColdPanel(s.h.top, 90, 0, 372, 69);
    EXPECT_FALSE(off->isVisible());
    // Switched off, the panel has no bars at all, so code that reaches for them directly must
    // check for null.
    EXPECT_EQ(off->pHotNumberBar, nullptr);
    off->addHotNumber(5);   // nothing to fill, nothing happens
    s.h.top->remove(off);
    delete off;
}

TEST(StyleFrames, WheelPictureAndChartFollowTheWheel)
{
    for (const bool doubleZero : {false, true}) {
        StatisticsStation s(doubleZero);
        // Told apart by their widths.
        s.h.WritePng("StatisticsWindow.png", 64, 8, 0x102030);
        s.h.WritePng("00_StatisticsWindow.png", 32, 8, 0x304050);
        const std::string dir = s.h.dir.string() + "/";
        // The checks after the loop pick frames by index: 0 is NARO, 1 is PERUX, 2 is TRIVEXA.
        TStatisticsFrame* frames[] = {
            new TStatisticsFrame_NARO(s.h.top, dir, 0, 107, 1019, 572, 200),
            new TStatisticsFrame_PERUX(s.h.top, dir, 46, 226, 1185, 662, 200),
            new TStatisticsFrame_TRIVEXA(s.h.top, dir, 0, 0, kW, kH, 200),
        };
        for (TStatisticsFrame* frame : frames) {
            ASSERT_NE(frame->getBackGroundImage(), nullptr);
            // The width tells which file was loaded: 32 is the picture with the 00_ prefix, 64 the
            // plain one.
            EXPECT_EQ(frame->getBackGroundImage()->getWidth(), doubleZero ? 32 : 64);
            // Every style's chart follows the wheel, 00 included.
            EXPECT_EQ(frame->pInnerCircleBar->circleNumbersCount, doubleZero ? 38 : 37);
            EXPECT_EQ(frame->pInnerCircleBar->numbersSize, 200);
            EXPECT_FALSE(frame->isVisible());
            // The frames were given different y positions (107, 226 and 0), but while hidden all
            // three are parked at the screen's height, just below the visible area.
            EXPECT_EQ(frame->getY(), kH);
        }
        // Only TRIVEXA shows shares, the last number and titles.
        EXPECT_EQ(frames[0]->plRedStat, nullptr);
        EXPECT_EQ(frames[1]->pLastWinNumber, nullptr);
        EXPECT_NE(frames[2]->plEvenStat, nullptr);
        EXPECT_NE(frames[2]->pLastWinNumber, nullptr);
        // The wide-screen column for other widths.
        EXPECT_EQ(frames[0]->pInnerCircleBar->getX(), 391);
        for (TStatisticsFrame* frame : frames) {
            s.h.top->remove(frame);
            delete frame;
        }
    }
}

TEST(StyleFrames, SmallScreenGeometryAndNumbersWithDataShowAsTiles)
{
    StatisticsStation s;
    // The frames choose their chart column from this setting when built, so it must come first.
    // NARO's chart then sits at 350, where the test above, without the setting, finds 391.
    s.cs.st.Param("ScreenW", "1024");
    const naro::Place& place = naro::kStatistics;
    auto* naro = new TStatisticsFrame_NARO(s.h.top, "", place.x, place.y, place.w, place.h, 200);
    auto* perux = new TStatisticsFrame_PERUX(s.h.top, "", 46, 226, 1185, 662, 200);
    EXPECT_EQ(naro->pInnerCircleBar->getX(), 350);
    EXPECT_EQ(perux->pInnerCircleBar->getX(), 291);
    // NARO's window fills the panel, which keeps its win-number column
    // over it: the notice and the history start right of the column.
    const naro::Place& column = naro::kStatisticsKey.at;
    // A child's x is relative to its frame, so the frame's own x is added before comparing with
    // the column, which is placed in the panel's coordinates.
    for (const gcn::Widget* part : {static_cast<const gcn::Widget*>(naro->pNoticeNumStatPoll),
                                    static_cast<const gcn::Widget*>(naro->pInnerNumberBar)})
        EXPECT_GT(place.x + part->getX(), column.x + column.w);
    EXPECT_TRUE(naro->pHotNumberBar->Vertical);
    EXPECT_FALSE(perux->pHotNumberBar->Vertical);
    // As many as its block shows whole: the newest and ten rows of three.
    EXPECT_EQ(perux->pInnerNumberBar->NumbersToDraw, 31);
    EXPECT_FALSE(naro->pInnerNumberBar->ShowData);
    // A hidden frame takes numbers without redrawing or asking for shares.
    naro->addNumber(12, "4711");
    naro->addHotNumber(7, "7x");
    EXPECT_EQ(naro->pInnerNumberBar->numbers[0].Number, 12);
    EXPECT_EQ(naro->pHotNumberBar->numbers[0].Data, "7x");
    // Still 0 after two additions: neither building these frames nor feeding them while hidden
    // asks the database for anything.
    EXPECT_EQ(naro->LastRequest(), 0u);
    for (TStatisticsFrame* frame : {static_cast<TStatisticsFrame*>(naro), static_cast<TStatisticsFrame*>(perux)}) {
        s.h.top->remove(frame);
        delete frame;
    }
}

TEST(StyleFrames, TrivexaClosesByItsStripsAndShowsItsShares)
{
    StatisticsStation s;
    // The last entry is the newest, so 0 is the last win number. One green result in four is 25 %.
    // Even is also 25 %, from the 2 alone: zero counts as neither even nor odd.
    s.Results({1, 2, 3, 0});
    auto* frame = new TStatisticsFrame_TRIVEXA(s.h.top, "", 0, 0, kW, kH, 200);
    frame->Show();
    s.h.Frame();
    s.Settle(frame->LastRequest());
    EXPECT_EQ(frame->pLastWinNumber->numbers[0].Number, 0);
    EXPECT_EQ(frame->plGreenStat->getCaption(), MyUtils::currency2string(25.0) + "%");
    EXPECT_EQ(frame->plEvenStat->getCaption(), MyUtils::currency2string(25.0) + "%");
    EXPECT_EQ(frame->plZeroStatCaption->getCaption(), "ZERO:");
    // Gives the opening a second to run before the first touch.
    s.h.Advance(1000);
    s.h.Frame();
    // A touch in the window area stays; one on the left strip closes.
    s.h.Tap(600, 600);
    EXPECT_TRUE(frame->IsUp);
    s.h.Tap(50, 500);
    EXPECT_FALSE(frame->IsUp);
    s.h.top->remove(frame);
    delete frame;
}

TEST(StyleFrames, Naro2KioskAndStandardLayouts)
{
    StatisticsStation s;
    auto* standard = new TStatisticsFrame_NARO2(s.h.top, "", 0, 0, 1280, 1024, 200);
    EXPECT_NE(standard->mpStatsLabel, nullptr);
    EXPECT_EQ(standard->pBtnStatisticsClose->getX(), 975);
    EXPECT_EQ(standard->plOddStat->getFont(), standard->plOddStatCaption->getFont());
    // Nothing loaded at construction: its panel fills it.
    EXPECT_EQ(standard->LastRequest(), 0u);
    // The flag is read when a frame is built: the standard frame above keeps its labels, and only
    // the one built next gets the kiosk layout.
    s.cs.client->mKioskMode = true;
    auto* kiosk = new TStatisticsFrame_NARO2(s.h.top, "", 0, 0, 1280, 1024, 200);
    EXPECT_EQ(kiosk->mpStatsLabel, nullptr);
    EXPECT_EQ(kiosk->pInnerNumberBar->NormalGapHeight, 20);
    EXPECT_EQ(kiosk->pColdNumberBar->getX(), 755);
    for (TStatisticsFrame* frame : {static_cast<TStatisticsFrame*>(standard), static_cast<TStatisticsFrame*>(kiosk)}) {
        s.h.top->remove(frame);
        delete frame;
    }
}

TEST(StyleFrames, UdnOpensAndClosesWithItsAnimationAndReloadsNothing)
{
    StatisticsStation s;
    const std::string dir = s.h.dir.string() + "/";
    std::filesystem::create_directories(s.h.dir / "ExtendedStatistic");
    // Four pictures of 10 by 10 side by side, which the atlas written below addresses at x = 0,
    // 10, 20 and 30.
    ASSERT_TRUE(WriteStripPng(dir + "ExtendedStatistic/BG.png", 10, 10,
                              {{10, 0, 0, 255}, {20, 0, 0, 255}, {30, 0, 0, 255}, {40, 0, 0, 255}}));
    {
        // The inner block closes the stream, so the whole atlas is on disk before the frame opens
        // it.
        std::ofstream xml(dir + "ExtendedStatistic/BG.xml");
        xml << "<TextureAtlas imagePath=\"BG.png\" blendMode=\"NONE\">\n";
        for (int i = 0; i < 4; ++i)
            xml << "<sprite n=\"f" << i << "\" x=\"" << i * 10 << "\" y=\"0\" w=\"10\" h=\"10\"/>\n";
        xml << "</TextureAtlas>\n";
    }
    auto* frame = new TStatisticsFrame_UDN(s.h.top, dir, 0, 0, kW, kH, 200);
    // Both animations must be loaded before the clock moves; otherwise the twenty steps below
    // could pass while there is nothing to play.
    frame->mpShowSprite->WaitForLoader();
    frame->mpHideSprite->WaitForLoader();
    // Unlike the other styles, this frame is not parked below the screen; hidden, it already
    // stands at its final position.
    EXPECT_EQ(frame->getY(), 0);
    EXPECT_FALSE(frame->isVisible());
    frame->addNumber(5, "1");
    EXPECT_TRUE(frame->TogleVisible());
    EXPECT_TRUE(frame->isVisible());
    EXPECT_FALSE(frame->isHiding);
    EXPECT_EQ(frame->LastRequest(), 0u);   // showing reloads nothing
    frame->action(gcn::ActionEvent(nullptr, "btnSwipeDown"));
    EXPECT_TRUE(frame->isVisible());
    // The opening plays; at its last frame the still background shows.
    for (int i = 0; i < 20; ++i) {
        // Twenty steps of 50 ms give the opening one second in all, with a draw pass at each step
        // so that the animation can advance.
        s.h.Advance(50);
        s.h.Frame();
    }
    EXPECT_TRUE(frame->mBackground->isVisible());
    EXPECT_EQ(frame->Alpha, 255);
    // A touch anywhere closes it; during the closing a touch is ignored.
    s.h.Tap(1500, 100);
    // The touch only starts the closing. The frame disappears once the closing animation has
    // played, which the second loop allows for.
    EXPECT_TRUE(frame->isHiding);
    // A second close request during the closing must neither cancel it nor open the frame again.
    frame->action(gcn::ActionEvent(nullptr, "btnCloseStatistics"));
    EXPECT_TRUE(frame->isHiding);
    for (int i = 0; i < 20; ++i) {
        s.h.Advance(50);
        s.h.Frame();
    }
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(s.raised.empty());   // the second display is left alone
    s.h.top->remove(frame);
    delete frame;
}

} // namespace

namespace {

TEST(OperatorStatistics, TheSetupMenuOpensThePageFromItsButton)
{
    StatisticsStation s;
    // The page opens only for a key holding its right (33).
    auto* keys = new TAdminKeySystem();  // the application's module from here on
    ASSERT_EQ(keys->Init(&s.cs.st.app(), "AdminKeySystem1", nullptr, 0), 0);
    keys->Enable();
    // The panels share this static pointer, so it has to be set before a menu action asks for a
    // right, and cleared at the end so that no later test reaches a key system of a station that
    // is gone.
    TPanelBase::pAdminKeySystem = keys;
    auto* menu = new TSetupPanel(s.h.top, 0, 0, kW, kH);
    ASSERT_NE(menu->pStatisticsPanel, nullptr);
    EXPECT_FALSE(menu->pStatisticsPanel->isVisible());
    EXPECT_EQ(menu->pStatisticsPanel->getWidth(), kW);
    menu->action(gcn::ActionEvent(nullptr, "btnStatistics"));
    EXPECT_FALSE(menu->pStatisticsPanel->isVisible()) << "no key in";
    std::string rights(64, 'n');
    // The position in the string is the number of the right: 64 places, all refused except place
    // 33.
    rights[33] = 'y';
    ASSERT_EQ(keys->KeyIn(TAdminKeySystem::ONE_SHOT_GATE_CODE, rights), 0);
    menu->action(gcn::ActionEvent(nullptr, "btnStatistics"));
    EXPECT_TRUE(menu->pStatisticsPanel->isVisible());
    s.h.Frame();
    // Opening the page is not enough to start a read; the draw pass after it asks for one.
    EXPECT_NE(menu->pStatisticsPanel->LastRequest(), 0u);
    s.Settle(menu->pStatisticsPanel->LastRequest());
    // Kept aside because the menu's member cannot be read once the menu is deleted. The page hangs
    // on the top container, not in the menu, so it is removed and deleted separately.
    TStatisticsPanel* page = menu->pStatisticsPanel;
    s.h.top->remove(menu);
    delete menu;
    s.h.top->remove(page);
    delete page;
    TPanelBase::pAdminKeySystem = nullptr;
}

} // namespace
