// The counters page's lifetime mode and the stations overview's log keys,
// status table and last-games viewer, drawn by the software renderer over a
// real database and driven by real SDL touches.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/DBGuiTestApplication.h"
#include "support/PanelStatics.h"
#include "support/WidgetHarness.h"
#include "terminal/TAdminKeySystem.h"
#include "terminal/gui/TDBField.h"
#include "terminal/gui/TDBGrid.h"
#include "terminal/gui/comp/TMessageBox.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleConfirmButton2.h"
#include "terminal/gui/comp/TStyleRadioButton.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleListBox.h"
#include "terminal/gui/comp/TStyleSlider.h"
#include "terminal/gui/panels/TCountersPanel.h"
#include "terminal/gui/panels/TLastGamesPanel.h"
#include "terminal/gui/panels/TOtherStationsPanel.h"
#include "terminal/gui/panels/TStationLogPanel.h"
#include "terminal/gui/panels/TTotalsAllLog.h"

using namespace tavik_sdl2;
namespace fs = std::filesystem;

namespace {

// Every right but the ones given.
std::string RightsWithout(std::initializer_list<int> missing)
{
    // Each character answers for the right whose number is its index, so {18} turns the character
    // at index 18 into 'n'. The index is not checked, so the numbers must lie between 0 and 39.
    std::string rights(40, 'y');
    for (int right : missing)
        rights[size_t(right)] = 'n';
    return rights;
}

// The test bodies run with the application's draw mutex held, from the end of SetUp to TearDown,
// and time moves through explicit calls such as Settle.
class OperatorScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetPanelStatics();
        fs::copy_file(WidgetHarness::kFont, h.dir / "AppFont.ttf");
        const char* meters = "INSERT INTO DIGITAL_COUNTERS (CLIENT_IP, COUNTER_INDEX, COUNTER_VALUE) VALUES (?, ?, ?)";
        // The expected figures come from these rows. The profit of TERMINAL_1 is 900 - 700 + 3 =
        // 203, the GLOBAL row of index 51 is 5000 + 777 = 5777, and the credit of 300.00 equals
        // 250 + 40 + 10. Changing a value here means changing the captions the tests compare.
        const std::vector<std::vector<std::string>> rows = {
            {"TERMINAL_1", "51", "5000"}, {"TERMINAL_1", "52", "1200"}, {"TERMINAL_1", "53", "900"},
            {"TERMINAL_1", "54", "700"},  {"TERMINAL_1", "826", "3"},   {"TERMINAL_2", "51", "777"},
            {"GLOBAL", "51", "5777"},     {"GLOBAL", "53", "900"},      {"GLOBAL", "54", "700"},
            {"TERMINAL_1", "11", "250"},  {"TERMINAL_1", "10", "40"},   {"TERMINAL_1", "12", "10"}};
        for (const auto& row : rows)
            tdb.Exec(meters, row);
        const char* log = "INSERT INTO LOG (CLIENT_IP, GAME_ID, LOG_TYPE, LOG_MESSAGE) VALUES (?, ?, 1, ?)";
        // The insertion order matters: the event log is expected in reverse, the picture viewer's
        // log in this order. Game 101 has a line from both stations, so a query that forgot the
        // station would show up.
        tdb.Exec(log, {"TERMINAL_1", "100", "bets closed 100"});
        tdb.Exec(log, {"TERMINAL_1", "101", "bets closed 101"});
        tdb.Exec(log, {"TERMINAL_1", "101", "win 101"});
        tdb.Exec(log, {"TERMINAL_2", "101", "other station"});
        ASSERT_EQ(0, app.Start());
        games = h.dir / "games";
        // ST1 alone gets a CMD folder. The status table test needs station 2 to have none.
        fs::create_directories(games / "ST1" / "CMD");
        app.SetParam("OldGamesDir", (games / "ST1").string(), PARAM_CACHE);
        app.SetParam("NETWORK_ADDR_WITHOUT_NUMBER", "ST", PARAM_CACHE);
        keys = new TAdminKeySystem();
        ASSERT_EQ(keys->Init(&app, "AdminKeySystem1", nullptr, 0), 0);
        keys->Enable();
        // These statics point at objects of this one test, which is why TearDown calls
        // ResetPanelStatics while the fixture's members still exist.
        TPanelBase::pAdminKeySystem = keys;
        TPanelBase::pDBMngr = app.DBManager();
        app.lockDrawMutex();
    }
    void TearDown() override
    {
        app.unlockDrawMutex();
        ResetPanelStatics();
    }
    // Fades, queued tasks and deferred refreshes, with the clock moved.
    void Settle(int turns = 3)
    {
        // Work queued by a turn's Frame or Logic, after RunActions has run, waits for the next
        // turn, so one turn may not be enough. The default of three moves the clock by 3 * 250 =
        // 750.
        for (int i = 0; i < turns; ++i) {
            h.RunActions();
            h.Advance(250);
            h.RunTasks();
            h.Frame();
            h.Logic();
        }
    }
    // Pixels of a rectangle that are not the black of the cleared canvas.
    int Lit(int x, int y, int w, int hgt, uint32_t only = 0)
    {
        // With only left at 0 any pixel that is not black counts; otherwise the colour must match
        // exactly. Black itself therefore cannot be counted.
        int count = 0;
        for (int yy = y; yy < y + hgt; ++yy)
            for (int xx = x; xx < x + w; ++xx) {
                // The mask drops the top byte, so the comparison sees the three colour bytes
                // alone.
                const uint32_t pixel = h.Pixel(xx, yy) & 0xFFFFFF;
                count += only == 0 ? pixel != 0 : pixel == only;
            }
        return count;
    }
    void TapCentre(gcn::Widget* widget)
    {
        // The tap goes to a point on the canvas, not to the widget itself, so the widget must be
        // shown and uncovered there. Callers run Settle afterwards to let the effects happen.
        int x = 0, y = 0;
        widget->getAbsolutePosition(x, y);
        h.Tap(x + widget->getWidth() / 2, y + widget->getHeight() / 2);
    }
    std::vector<std::string> Column(TDBDataSet* data, const std::string& field)
    {
        std::vector<std::string> out;
        // This moves the data set's own cursor and leaves it behind the last row. The loop ends
        // because Next takes RowCursor up to Rows.size(); an empty set gives an empty vector.
        for (data->First(); data->RowCursor < data->Rows.size(); data->Next())
            out.push_back(data->GetFieldByName(field)->asString());
        return out;
    }
    TStationLogPanel* Page(TOtherStationsPanel* overview, int key)
    {
        // The cast has no run-time check, so key must name a page that really is a
        // TStationLogPanel. The tests use keys 0 and 1.
        return static_cast<TStationLogPanel*>(overview->LogPage(key));
    }
    TOtherStationsPanel* Overview()
    {
        auto* overview = new TOtherStationsPanel(h.top, 0, 0, 1280, 1024);
        overview->Show();
        Settle(); // its showing builds the slots from the (empty) instance list
        TGameDBSrv::Instance own, other;
        own.ID = "TERMINAL_1";
        own.Type = "TERMINAL";
        own.Number = 1;
        own.Features = {"REMOTE_CONTROL", "STANDALONE"};
        // The copy takes over the type and features, so the stations differ in ID and number
        // alone.
        other = own;
        other.ID = "TERMINAL_2";
        other.Number = 2;
        // This has to follow the first showing, which would otherwise replace these two slots with
        // the empty list. Slot 0 then holds station 1 and slot 1 station 2.
        overview->BuildSlots({own, other}, 2);
        Settle();
        return overview;
    }

    // The order of these members matters: app needs the database path and h needs app. Destruction
    // runs the other way round, so the database goes after both of its users.
    TempDatabase tdb;
    DBGuiTestApplication app{tdb.Path()};
    WidgetHarness h{app, 1280, 1024};
    TAdminKeySystem* keys = nullptr;
    fs::path games;
};

TEST_F(OperatorScreenTest, LifetimeCountersHandOverToTheTotalsOfEveryStation)
{
    ASSERT_EQ(keys->KeyIn(TAdminKeySystem::ONE_SHOT_GATE_CODE, RightsWithout({})), 0);
    auto* counters = new TCountersPanel(h.top, 0, 0, 480, 800);
    counters->SetDisplayMode(TCountersPanel::LIFETIME_COUNTERS);
    counters->Show();
    // A single frame is drawn instead of a Settle, because settling would already bring the totals
    // and hide the page whose captions are compared here.
    h.Frame(); // the fade-in starts: the lifetime figures are read
    // Station: profit = bet - win + rounded payout.
    EXPECT_EQ(counters->ValueLabel(0, false)->getCaption(), "+203.00");
    EXPECT_EQ(counters->ValueLabel(1, false)->getCaption(), "5000.00");
    EXPECT_EQ(counters->ValueLabel(1, true)->getCaption(), "5777.00");
    EXPECT_EQ(counters->LastResetLabel()->getCaption(), "");
    EXPECT_EQ(counters->pMessageBox->GetCellCaption(0, 2), "Please wait...");
    h.Logic();
    EXPECT_FALSE(counters->ResetButton()->isVisible());
    EXPECT_TRUE(counters->DetailsButton()->isVisible());

    Settle(4);
    TTotalsAllLog* totals = counters->TotalsLog();
    // Fatal on null, since the pointer is dereferenced right below.
    ASSERT_NE(totals, nullptr);
    EXPECT_TRUE(totals->isVisible());
    EXPECT_FALSE(counters->isVisible()) << "the page went once the totals came";
    // A row per station with meters, then their sums.
    EXPECT_EQ(Column(totals->pMyDataSet, "RES_CLIENT_IP"),
              (std::vector<std::string>{"TERMINAL_1", "TERMINAL_2", "TOTAL"}));
    // Its rows are on screen.
    h.Frame();
    // The bound is low against the 120000 pixels of the area, so the check does not hang on exact
    // glyph shapes.
    EXPECT_GT(Lit(10, 120, 600, 200), 200);

    // Details again reuses the same page.
    counters->SetDisplayMode(TCountersPanel::CUSTOM_COUNTERS);
    counters->Show();
    Settle();
    counters->action(gcn::ActionEvent(counters, "btnHelp"));
    Settle();
    // Comparing the pointers proves that no second totals page was made.
    EXPECT_EQ(counters->TotalsLog(), totals);
}

TEST_F(OperatorScreenTest, LogKeysOpenTheSelectedStationsLogAndCloseIt)
{
    ASSERT_EQ(keys->KeyIn(TAdminKeySystem::ONE_SHOT_GATE_CODE, RightsWithout({18})), 0);
    TOtherStationsPanel* overview = Overview();
    TStyleButton2* general = overview->LogKey(0);
    ASSERT_NE(general, nullptr);
    EXPECT_TRUE(general->isEnabled());
    EXPECT_FALSE(overview->LogKey(6)->isEnabled()) << "Credits needs right 18";
    EXPECT_FALSE(overview->LogKey(11)->isVisible());
    EXPECT_FALSE(overview->LogKey(12)->isVisible());

    TapCentre(general);
    Settle();
    TStationLogPanel* events = Page(overview, 0);
    ASSERT_TRUE(events->isVisible());
    EXPECT_EQ(events->StationNumber, "1");
    EXPECT_EQ(Column(events->pMyDataSet, "LOG_MESSAGE").size(), 4u) << "the event log opens on every station's";
    // Until this change the page lists the four seeded lines; afterwards it lists the three of
    // TERMINAL_1.
    events->pFilterSlideValue->SetValue("", 0);
    Settle();
    EXPECT_EQ(Column(events->pMyDataSet, "LOG_MESSAGE"),
              (std::vector<std::string>{"win 101", "bets closed 101", "bets closed 100"}))
        << "only the selected station's lines, newest first";
    EXPECT_TRUE(general->DrawHighInseadOfNormal);
    EXPECT_GT(Lit(190, 200, 600, 100), 200) << "its rows are drawn";

    // The other station selected: its log.
    TapCentre(general);
    Settle();
    EXPECT_FALSE(events->isVisible()) << "the same key closes it";
    EXPECT_FALSE(general->DrawHighInseadOfNormal);
    TapCentre(overview->Slot(1).btnStation);
    Settle();
    ASSERT_EQ(overview->Selected(), 1);
    TapCentre(general);
    Settle();
    // The filter is not set again here: the same page object was reopened and kept it, so the
    // single line of TERMINAL_2 is left.
    EXPECT_EQ(Column(events->pMyDataSet, "LOG_MESSAGE"), (std::vector<std::string>{"other station"}));

    // Another key: the first page closes, the second opens.
    TapCentre(overview->LogKey(1));
    Settle();
    EXPECT_FALSE(events->isVisible());
    EXPECT_TRUE(Page(overview, 1)->isVisible());
    // Exit with a page open closes only the page.
    overview->action(gcn::ActionEvent(overview, "btnClear"));
    Settle();
    EXPECT_FALSE(Page(overview, 1)->isVisible());
    EXPECT_TRUE(overview->isVisible());
}

TEST_F(OperatorScreenTest, StatusTableShowsTheSelectedStationsDevices)
{
    fs::create_directories(games / "ST1" / "VER");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // overview reads it. The line break added here must not appear in the table's captions.
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(games / "ST1" / "VER" / name) << text << "\n";
    };
    write("coin.type", "CC-2");
    write("coin.status", "OK");
    write("coin.version", "1.4");
    write("board.temperature", "55");
    write("board.voltage5v", "5.02");
    ASSERT_EQ(keys->KeyIn(TAdminKeySystem::ONE_SHOT_GATE_CODE, RightsWithout({})), 0);
    TOtherStationsPanel* overview = Overview();
    TStyleListBox* table = overview->Slot(0).pStatusTable;
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->isVisible());
    // Cells are addressed by column, then row. Row 1 is filled from the coin files, and column 2
    // has no file behind it.
    EXPECT_EQ(table->GetCellCaption(0, 1), "Coins");
    EXPECT_EQ(table->GetCellCaption(1, 1), "CC-2");
    EXPECT_EQ(table->GetCellCaption(2, 1), "-") << "a missing file";
    EXPECT_EQ(table->GetCellCaption(3, 1), "OK");
    EXPECT_EQ(table->GetCellCaption(4, 1), "1.4");
    EXPECT_EQ(table->GetCellCaption(3, 12), "55/60\u00b0C");
    EXPECT_TRUE(table->GetCell(0, 12)->lineVisible);
    EXPECT_FALSE(table->GetCell(0, 13)->lineVisible) << "no CPU sensor";
    EXPECT_EQ(table->GetCellCaption(3, 14), "5.02V");
    // The credit of the station.
    EXPECT_EQ(overview->Slot(0).lCreditStatus->getCaption(), "300.00 ");
    // Too warm: red text in the table.
    h.Frame();
    // Pure red alone is counted, so blended glyph edges are left out and a small bound is enough.
    EXPECT_GT(Lit(678, 185, 587, 451, 0xFF0000), 10);

    // A station without a command folder keeps its table hidden.
    TapCentre(overview->Slot(1).btnStation);
    Settle();
    EXPECT_FALSE(overview->Slot(1).pStatusTable->isVisible());
    EXPECT_FALSE(table->isVisible());
}

TEST_F(OperatorScreenTest, ImageLogShowsTheStationsPicturesNewestFirstWithTheirLog)
{
    h.WritePng("games/ST1/byGID/G100_1.png", 64, 48, 0xFF0000);
    // Each picture has its own plain colour, so one pixel from the middle of the viewer tells
    // which file is displayed. The game id comes from the name: G101_1.png belongs to game 101.
    h.WritePng("games/ST1/byGID/G101_1.png", 64, 48, 0x00FF00);
    h.WritePng("games/ST1/byGID/notes.png", 64, 48, 0x0000FF);
    ASSERT_EQ(keys->KeyIn(TAdminKeySystem::ONE_SHOT_GATE_CODE, RightsWithout({})), 0);
    TOtherStationsPanel* overview = Overview();
    TStyleButton2* imageLog = overview->Slot(0).btnGameHistory;
    ASSERT_NE(imageLog, nullptr);
    ASSERT_TRUE(imageLog->isEnabled());
    TapCentre(imageLog);
    Settle();
    TLastGamesPanel* viewer = overview->LastGamesViewer();
    ASSERT_TRUE(viewer->isVisible());
    ASSERT_EQ(viewer->Pictures().size(), 2u) << "only pictures linked by game id";
    EXPECT_EQ(viewer->Caption()->getCaption(), "Station 1, game 101 (1/2)");
    auto endsWith = [](const std::string& text, const std::string& end) {
        // The size is compared first because the unsigned subtraction would wrap for a text
        // shorter than end. Only the ending is checked, as other text precedes the message.
        return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
    };
    EXPECT_TRUE(endsWith(viewer->Log()->GetCellCaption(0, 0), "  bets closed 101"));
    EXPECT_TRUE(endsWith(viewer->Log()->GetCellCaption(0, 1), "  win 101"));
    // An empty third row shows that station 2's line for game 101 was left out.
    EXPECT_EQ(viewer->Log()->GetCellCaption(0, 2), "");
    gcn::Rectangle area = viewer->PictureArea();
    EXPECT_EQ(h.Pixel(area.x + area.width / 2, area.y + area.height / 2) & 0xFFFFFF, 0x00FF00u);

    overview->action(gcn::ActionEvent(overview, "btnClear"));
    EXPECT_TRUE(viewer->isVisible()) << "the overview leaves the viewer alone";
    // This steps to the next older picture, from 1/2 to 2/2.
    viewer->action(gcn::ActionEvent(viewer, "btnBlack"));
    Settle();
    EXPECT_EQ(viewer->Caption()->getCaption(), "Station 1, game 100 (2/2)");
    area = viewer->PictureArea();
    EXPECT_EQ(h.Pixel(area.x + area.width / 2, area.y + area.height / 2) & 0xFFFFFF, 0xFF0000u);

    // The setting is checked after hiding and showing the viewer again. The one picture left is
    // the newest, game 101, although game 100 was on display before.
    viewer->ShowOnlyLast();
    viewer->Hide();
    Settle();
    viewer->Show();
    Settle();
    EXPECT_EQ(viewer->Pictures().size(), 1u);
    EXPECT_EQ(viewer->Pictures()[0].gameId, 101);
}

} // namespace
