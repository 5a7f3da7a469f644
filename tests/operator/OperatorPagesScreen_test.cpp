// The counters page's lifetime mode and the stations overview's log keys,
// status table and last-games viewer, drawn by the software renderer over a
// real database and driven by real SDL touches.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <png.h>

#include "TAppGuiModule.h"
#include "support/OperatorPageTest.h"
#include "terminal/keys/TAdminKeySystem.h"
#include "terminal/gui/widgets/TDBField.h"
#include "terminal/gui/widgets/TDBGrid.h"
#include "terminal/gui/comp/TMessageBox.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleConfirmButton2.h"
#include "terminal/gui/comp/TStyleRadioButton.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleListBox.h"
#include "terminal/gui/comp/TStyleSlider.h"
#include "terminal/gui/operator/TCountersPanel.h"
#include "terminal/gui/operator/TLastGamesPanel.h"
#include "terminal/gui/operator/TOtherStationsPanel.h"
#include "terminal/gui/operator/TStationLogPanel.h"
#include "terminal/gui/operator/TTotalsAllLog.h"

using namespace tavik_sdl2;
namespace fs = std::filesystem;

namespace {

// Every right but the ones given.
std::string RightsWithout(std::initializer_list<int> missing)
{
    // A right is a zero-based position in this string of 40, so RightsWithout({18}) has 'n' as its
    // nineteenth character. Numbers must lie between 0 and 39, as the index is not checked.
    std::string rights(40, 'y');
    for (int right : missing)
        rights[size_t(right)] = 'n';
    return rights;
}

// Fixture for pages that are touched and drawn. It stores meters and log lines for two stations,
// lays out the folders their files are read from, and plugs in a key system. No key is in after
// SetUp(): each test that needs one calls KeyIn() with the rights it wants.
class OperatorScreenTest : public OperatorPageTest {
protected:
    void SetUp() override
    {
        Prepare();
        const char* meters = "INSERT INTO DIGITAL_COUNTERS (CLIENT_IP, COUNTER_INDEX, COUNTER_VALUE) VALUES (?, ?, ?)";
        // The figures expected later come from these rows. Station 1's profit is 900 - 700 + 3 =
        // 203, its credit is 250 + 40 + 10 = 300, and the GLOBAL 5777 is the 5000 and 777 of the
        // two stations.
        const std::vector<std::vector<std::string>> rows = {
            {"TERMINAL_1", "51", "5000"}, {"TERMINAL_1", "52", "1200"}, {"TERMINAL_1", "53", "900"},
            {"TERMINAL_1", "54", "700"},  {"TERMINAL_1", "826", "3"},   {"TERMINAL_2", "51", "777"},
            {"GLOBAL", "51", "5777"},     {"GLOBAL", "53", "900"},      {"GLOBAL", "54", "700"},
            {"TERMINAL_1", "11", "250"},  {"TERMINAL_1", "10", "40"},   {"TERMINAL_1", "12", "10"}};
        for (const auto& row : rows)
            tdb.Exec(meters, row);
        // Three lines belong to station 1 and one to station 2, so a list of four is unfiltered
        // and a list of three is station 1's own.
        const char* log = "INSERT INTO LOG (CLIENT_IP, GAME_ID, LOG_TYPE, LOG_MESSAGE) VALUES (?, ?, 1, ?)";
        tdb.Exec(log, {"TERMINAL_1", "100", "bets closed 100"});
        tdb.Exec(log, {"TERMINAL_1", "101", "bets closed 101"});
        tdb.Exec(log, {"TERMINAL_1", "101", "win 101"});
        tdb.Exec(log, {"TERMINAL_2", "101", "other station"});
        Start();
        games = h.dir / "games";
        // Station 1 gets a command folder and station 2 does not. The status table test relies on
        // that difference, and the recall test makes the second folder itself.
        fs::create_directories(games / "ST1" / "CMD");
        // The first parameter is the folder of this station and the second the part of the name
        // before the number. Together they lead to the folders beside it, so station 2's files lie
        // in ST2.
        app.SetParam("OldGamesDir", (games / "ST1").string(), PARAM_CACHE);
        app.SetParam("NETWORK_ADDR_WITHOUT_NUMBER", "ST", PARAM_CACHE);
        keys = new TAdminKeySystem();
        ASSERT_EQ(keys->Init(&app, "AdminKeySystem1", nullptr, 0), 0);
        keys->Enable();
        // The panels reach the key system through this static pointer, so it must point to the new
        // object before a test creates a panel and puts a key in.
        TPanelBase::pAdminKeySystem = keys;
    }
    // Pixels of a rectangle that are not the black of the cleared canvas.
    int Lit(int x, int y, int w, int hgt, uint32_t only = 0)
    {
        int count = 0;
        for (int yy = y; yy < y + hgt; ++yy)
            for (int xx = x; xx < x + w; ++xx) {
                // The mask drops the alpha byte; opaque black would otherwise count as lit. With a
                // colour given, just the pixels of exactly that colour are counted, so blended
                // letter edges are not.
                const uint32_t pixel = h.Pixel(xx, yy) & 0xFFFFFF;
                count += only == 0 ? pixel != 0 : pixel == only;
            }
        return count;
    }
    void TapCentre(gcn::Widget* widget)
    {
        // The tap goes to screen coordinates and not to the widget, so whatever lies on top at
        // that point receives it. The widget must already be in its final place.
        int x = 0, y = 0;
        widget->getAbsolutePosition(x, y);
        h.Tap(x + widget->getWidth() / 2, y + widget->getHeight() / 2);
    }
    TStationLogPanel* Page(TOtherStationsPanel* overview, int key)
    {
        // The cast is not checked at run time. It holds for the keys used in these tests, 0 and 1,
        // which open station log pages.
        return static_cast<TStationLogPanel*>(overview->LogPage(key));
    }
    // Gives an overview with two station slots and the first one's data on show. Slot numbers
    // start at 0, so Slot(1) is TERMINAL_2.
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
        // The second station is a copy with another id and number, so both have the same type and
        // features and any difference a test sees comes from their data.
        other = own;
        other.ID = "TERMINAL_2";
        other.Number = 2;
        // This has to follow the Settle() above. Done earlier, the slots would be replaced when
        // the page builds its own from the instance list.
        overview->BuildSlots({own, other}, 2);
        Settle();
        return overview;
    }

    TAdminKeySystem* keys = nullptr;
    fs::path games;
};

TEST_F(OperatorScreenTest, LifetimeCountersHandOverToTheTotalsOfEveryStation)
{
    ASSERT_EQ(keys->KeyIn(TAdminKeySystem::ONE_SHOT_GATE_CODE, RightsWithout({})), 0);
    auto* counters = new TCountersPanel(h.top, 0, 0, 480, 800);
    // The mode is set before Show() because the figures are read as soon as the page begins to
    // appear.
    counters->SetDisplayMode(TCountersPanel::LIFETIME_COUNTERS);
    counters->Show();
    // A single frame is run on purpose. With Settle() the page would already have handed over to
    // the totals, and neither its figures nor the waiting message could be seen.
    h.Frame(); // the fade-in starts: the lifetime figures are read
    // Station: profit = bet - win + rounded payout.
    EXPECT_EQ(counters->ValueLabel(0, false)->getCaption(), "+203.00");
    EXPECT_EQ(counters->ValueLabel(1, false)->getCaption(), "5000.00");
    EXPECT_EQ(counters->ValueLabel(1, true)->getCaption(), "5777.00");
    // Lifetime counters are not reset, so there is no date to show and, below, no reset button
    // either.
    EXPECT_EQ(counters->LastResetLabel()->getCaption(), "");
    EXPECT_EQ(counters->pMessageBox->GetCellCaption(0, 2), "Please wait...");
    h.Logic();
    EXPECT_FALSE(counters->ResetButton()->isVisible());
    EXPECT_TRUE(counters->DetailsButton()->isVisible());

    Settle(4);
    TTotalsAllLog* totals = counters->TotalsLog();
    ASSERT_NE(totals, nullptr);
    EXPECT_TRUE(totals->isVisible());
    EXPECT_FALSE(counters->isVisible()) << "the page went once the totals came";
    // A row per station with meters, then their sums.
    EXPECT_EQ(Column(totals->pMyDataSet, "RES_CLIENT_IP"),
              (std::vector<std::string>{"TERMINAL_1", "TERMINAL_2", "TOTAL"}));
    // Its rows are on screen.
    h.Frame();
    // Checking the dataset does not show that anything was painted, so pixels in the area of the
    // rows are counted as well.
    EXPECT_GT(Lit(10, 120, 600, 200), 200);

    // Details again reuses the same page.
    counters->SetDisplayMode(TCountersPanel::CUSTOM_COUNTERS);
    counters->Show();
    Settle();
    counters->action(gcn::ActionEvent(counters, "btnHelp"));
    Settle();
    // The pointers are compared: a second visit must not build another totals page beside the
    // first.
    EXPECT_EQ(counters->TotalsLog(), totals);
}

TEST_F(OperatorScreenTest, LogKeysOpenTheSelectedStationsLogAndCloseIt)
{
    // Right 18 is withheld and all the others are granted, so a disabled Credits key can be put
    // down to that one right.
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
    // All four stored lines are there, station 2's included, before the filter is set to the
    // station.
    EXPECT_EQ(Column(events->pMyDataSet, "LOG_MESSAGE").size(), 4u) << "the event log opens on every station's";
    events->pFilterSlideValue->SetValue("", 0);
    Settle();
    EXPECT_EQ(Column(events->pMyDataSet, "LOG_MESSAGE"),
              (std::vector<std::string>{"win 101", "bets closed 101", "bets closed 100"}))
        << "only the selected station's lines, newest first";
    // The key stays drawn as pressed for as long as its page is open, and goes back when the page
    // closes.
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
    // The page is reused and keeps the filter chosen before, so it now lists the one line of
    // station 2. A page still holding the first station would show three.
    EXPECT_EQ(Column(events->pMyDataSet, "LOG_MESSAGE"), (std::vector<std::string>{"other station"}));

    // Another key: the first page closes, the second opens.
    TapCentre(overview->LogKey(1));
    Settle();
    EXPECT_FALSE(events->isVisible());
    EXPECT_TRUE(Page(overview, 1)->isVisible());
    // Exit with a page open closes only the page.
    overview->action(gcn::ActionEvent(overview, "btnClear"));
    // The exit key works from the top down: with a log page open it closes that page, and the
    // overview behind it has to stay.
    Settle();
    EXPECT_FALSE(Page(overview, 1)->isVisible());
    EXPECT_TRUE(overview->isVisible());
}

TEST_F(OperatorScreenTest, StatusTableShowsTheSelectedStationsDevices)
{
    fs::create_directories(games / "ST1" / "VER");
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the table is read. Each file holds one value and is named after a device and a
    // property.
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(games / "ST1" / "VER" / name) << text << "\n";
    };
    write("coin.type", "CC-2");
    write("coin.status", "OK");
    write("coin.version", "1.4");
    write("board.temperature", "55");
    write("board.voltage5v", "5.02");
    ASSERT_EQ(keys->KeyIn(TAdminKeySystem::ONE_SHOT_GATE_CODE, RightsWithout({})), 0);
    // The files are written before the overview is built, as it reads them while it appears. Later
    // changes need a call to UpdateStatusTable().
    TOtherStationsPanel* overview = Overview();
    TStyleListBox* table = overview->Slot(0).pStatusTable;
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->isVisible());
    // Cells are addressed by column and then line. The columns are name, type, port, status and
    // version, so the missing coin.port shows as "-" in column 2.
    EXPECT_EQ(table->GetCellCaption(0, 1), "Coins");
    EXPECT_EQ(table->GetCellCaption(1, 1), "CC-2");
    EXPECT_EQ(table->GetCellCaption(2, 1), "-") << "a missing file";
    EXPECT_EQ(table->GetCellCaption(3, 1), "OK");
    EXPECT_EQ(table->GetCellCaption(4, 1), "1.4");
    EXPECT_EQ(table->GetCellCaption(3, 12), "55/60\u00b0C");
    EXPECT_TRUE(table->GetCell(0, 12)->lineVisible);
    EXPECT_FALSE(table->GetCell(0, 13)->lineVisible) << "no CPU sensor";
    EXPECT_EQ(table->GetCellCaption(3, 14), "5.02V");
    EXPECT_FALSE(table->GetCell(0, 4)->lineVisible) << "no bill version";

    // The widest device types the input drivers write show whole in their
    // cells, at the row's letters, and keep clear of the columns beside.
    write("touch.type", "TenByteTouch");
    write("uid.type", "1Wire(RS232)");
    overview->UpdateStatusTable();
    h.Frame();
    for (const int line : {6, 8}) {
        TLBCell* type = table->GetCell(1, line);
        const std::string shown = table->GetCellCaption(1, line);
        EXPECT_EQ(shown, line == 8 ? "TenByteTouch" : "1Wire(RS232)");
        EXPECT_LE(type->getFont()->getWidth(shown), type->getWidth()) << shown;
        EXPECT_EQ(type->getFont(), table->GetCell(0, line)->getFont()) << shown;
        int x = 0, y = 0;
        type->getAbsolutePosition(x, y);
        EXPECT_GT(Lit(x, y, type->getWidth(), type->getHeight()), 50) << shown;
        // Strips of eight pixels on both sides must be fully black. A text running out of its cell
        // would leave lit pixels there, even where the measured width seems to fit.
        EXPECT_EQ(Lit(x - 8, y, 8, type->getHeight()), 0) << shown;
        EXPECT_EQ(Lit(x + type->getWidth(), y, 8, type->getHeight()), 0) << shown;
    }

    // A bill version of 16 bytes moves to a line of its own; 15 stay put.
    for (const std::string version : {"ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNOP"}) {
        SCOPED_TRACE(version);
        write("bill.version", version);
        overview->UpdateStatusTable();
        const bool own = version.size() >= 16;
        EXPECT_EQ(table->GetCell(0, 4)->lineVisible, own);
        EXPECT_EQ(table->GetCellCaption(4, 3), own ? "" : version);
        EXPECT_EQ(table->GetCellCaption(0, 4).substr(0, version.size()), version);
    }
    // A port path far wider than its cell keeps letters near the row's (the
    // cell shrinks them by a fifth at most): its start gives way, the
    // device's name stays; a short one shows whole.
    write("coin.port", "/dev/ttyS0");
    const std::string longPort = "/var/run/station/links/serial-by-path/pci-0000:00:16.3-port-sas.tty";
    write("sas.port", longPort);
    overview->UpdateStatusTable();
    EXPECT_EQ(table->GetCellCaption(2, 1), "/dev/ttyS0");
    const TLBCell* port = table->GetCell(2, 11);
    const std::string shown = table->GetCellCaption(2, 11);
    EXPECT_EQ(shown.substr(0, 3), "...");
    EXPECT_GT(shown.size(), 10u);
    // Takes off the three dots and compares the remainder with an equally long end of the path, so
    // the cut is proved to be at the start and no character in between is lost.
    EXPECT_EQ(longPort.substr(longPort.size() - (shown.size() - 3)), shown.substr(3));
    // In whole numbers this says that the text may be at most 5/4 of the cell's width. Shrunk by a
    // fifth, to 4/5, such a text just fits.
    EXPECT_LE(port->getFont()->getWidth(shown) * 4, port->getWidth() * 5);
    EXPECT_EQ(port->getFont(), table->GetCell(1, 11)->getFont()) << "the row's letters";

    // The credit of the station.
    EXPECT_EQ(overview->Slot(0).lCreditStatus->getCaption(), "300.00 ");
    // Too warm: red text in the table.
    h.Frame();
    // Counts pure red inside the table's area. The board temperature of 55 against 60 is the
    // reading behind it.
    EXPECT_GT(Lit(678, 185, 587, 451, 0xFF0000), 10);

    // A station without a command folder keeps its table hidden.
    TapCentre(overview->Slot(1).btnStation);
    Settle();
    // ST2 has no CMD folder in this test. The first station's table must go as well, since its
    // slot is no longer the selected one.
    EXPECT_FALSE(overview->Slot(1).pStatusTable->isVisible());
    EXPECT_FALSE(table->isVisible());
}

// A ring picture as the game-history writer saves it: one colour, the
// game's counters as PNG text.
void SaveGamePicture(const fs::path& file, uint32_t rgb, const std::vector<std::pair<std::string, std::string>>& texts)
{
    fs::create_directories(file.parent_path());
    // The picture is far smaller than the panel. A pixel of its colour in the middle of the screen
    // therefore also shows that the viewer stretches it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_ARGB8888);
    // The colour is given without alpha, so full opacity is added. In this pixel format the value
    // can be filled in as it is.
    SDL_FillRect(surface, nullptr, 0xFF000000u | rgb);
    std::vector<png_text> chunks(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        chunks[i] = png_text{};
        chunks[i].compression = PNG_TEXT_COMPRESSION_NONE;
        // The PNG text entries hold plain pointers into the strings of texts, which must live
        // until the file is written. libpng declares them without const, hence the casts.
        chunks[i].key = const_cast<char*>(texts[i].first.c_str());
        chunks[i].text = const_cast<char*>(texts[i].second.c_str());
    }
    ASSERT_EQ(TAppGuiModule::SavePNG(surface, file.string().c_str(), chunks.empty() ? nullptr : chunks.data(),
                                     static_cast<int>(chunks.size())),
              0);
    SDL_FreeSurface(surface);
}

std::vector<std::pair<std::string, std::string>> Counters(int gameId, const std::string& bet, const std::string& win)
{
    return {{"GAME COUNTERS:", ""},       {"Game ID", std::to_string(gameId)}, {"Payin Total", "0.00"},
            {"Payout Total", "0.00"},     {"Bets Open Balance", "100"},        {"Table Bet Value", bet},
            {"Bets Close Balance", "90"}, {"Table Win Value", win},            {"Finished Balance", "126"}};
}

TEST_F(OperatorScreenTest, RecallShowsTheStationsRingNewestFirstWithCountersAndLog)
{
    // Station 2's ring of 5: game 101 in slot 2 (the last saved), 100 in
    // slot 1, slot 0 empty, slot 4 from an earlier turn of the ring.
    const fs::path ring = games / "ST2";
    // Each slot has its own colour and game number, so a test can tell from one pixel and one id
    // which file was loaded.
    SaveGamePicture(ring / "2.png", 0x00FF00, Counters(101, "10.00", "36.00"));
    SaveGamePicture(ring / "1.png", 0xFF0000, Counters(100, "5.00", "0.00"));
    SaveGamePicture(ring / "4.png", 0x0000FF, Counters(96, "1.00", "0.00"));
    fs::create_directories(games / "ST2" / "CMD");
    const char* param = "INSERT INTO CONFIGURATION (CLIENT_IP, ATTR_NAME, ATTR_STRING_VALUE) VALUES (?, ?, ?)";
    // The stored index keeps counting past the size of the ring, and the remainder gives the slot:
    // 7 mod 5 = 2. The index is kept for the station, the size for the whole TERMINAL group.
    tdb.Exec(param, {"TERMINAL_2", "LAST_G_SAVE_IX", "7"}); // 7 mod 5
    tdb.Exec(param, {"TERMINAL", "NUMBER_OF_LAST_GAMES", "5"});
    // The game ran from 07:08:00 to 07:09:00, and its log is cut to that time plus five seconds.
    // The lines below lie on both sides of each limit: 07:07:59 and 07:09:06 are out, 07:09:05 is
    // still in.
    tdb.Exec("INSERT INTO GAME_PHASE_DATA (GAME_ID, RNG_ID, GAME_OPENED, GAME_CLOSED) VALUES "
             "(101, 'WHEEL_1', '2024-03-05 07:08:00', '2024-03-05 07:09:00')");
    const char* log = "INSERT INTO LOG (CLIENT_IP, LOG_TYPE, LOG_MESSAGE, LOG_TIME) VALUES (?, 1, ?, ?)";
    tdb.Exec(log, {"TERMINAL_2", "before", "2024-03-05 07:07:59"});
    tdb.Exec(log, {"TERMINAL_2", "bets closed", "2024-03-05 07:08:09"});
    // The game was played on WHEEL_1, but a line from another wheel is expected in its log too.
    // The line of TERMINAL_1 one second later is not.
    tdb.Exec(log, {"WHEEL_2", "ball in 17", "2024-03-05 07:08:50"});
    tdb.Exec(log, {"TERMINAL_1", "other station", "2024-03-05 07:08:51"});
    tdb.Exec(log, {"TERMINAL_2", "after 5 s", "2024-03-05 07:09:05"});
    tdb.Exec(log, {"TERMINAL_2", "after 6 s", "2024-03-05 07:09:06"});

    ASSERT_EQ(keys->KeyIn(TAdminKeySystem::ONE_SHOT_GATE_CODE, RightsWithout({})), 0);
    TOtherStationsPanel* overview = Overview();
    TapCentre(overview->Slot(1).btnStation);
    Settle();
    TStyleButton2* imageLog = overview->Slot(1).btnGameHistory;
    ASSERT_NE(imageLog, nullptr);
    ASSERT_TRUE(imageLog->isEnabled());
    TapCentre(imageLog);
    Settle();
    TLastGamesPanel* viewer = overview->LastGamesViewer();
    ASSERT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->RingSize(), 5) << "the group's ring size";
    EXPECT_EQ(viewer->RingIndex(), 2);
    EXPECT_EQ(viewer->GameId(), 101);
    EXPECT_EQ(viewer->Summary()->GetCellCaption(0, 0), "GAME COUNTERS:");
    EXPECT_EQ(viewer->Summary()->GetCellCaption(0, 1), "");
    EXPECT_EQ(viewer->Summary()->GetCellCaption(0, 6), "Table Bet Value");
    EXPECT_EQ(viewer->Summary()->GetCellCaption(1, 6), "10.00");
    EXPECT_EQ(viewer->Summary()->GetCellCaption(1, 8), "36.00");
    // The masked pixel is taken at a place far outside 64 by 48, the size of the stored picture.
    EXPECT_EQ(h.Pixel(640, 100) & 0xFFFFFF, 0x00FF00u) << "the picture over the whole panel";
    EXPECT_FALSE(viewer->Control("+1")->isVisible()) << "nothing newer";
    EXPECT_TRUE(viewer->Control("-1")->isVisible());

    // The log of the game: the station's, the wheels' and the database's rows.
    TapCentre(viewer->LogToggle());
    Settle();
    // Here the lines run from the oldest to the newest, the other way round than on the log pages,
    // so that the game reads in the order it happened.
    EXPECT_EQ(Column(viewer->LogData(), "LOG_MESSAGE"),
              (std::vector<std::string>{"bets closed", "ball in 17", "after 5 s"}));
    ASSERT_TRUE(viewer->LogToggle()->isSelected());
    ASSERT_EQ(viewer->LogData()->Count(), 3);
    EXPECT_EQ(Column(viewer->LogData(), "LOG_TIME_STR")[0], "2024-03-05 07:08:09");
    EXPECT_EQ(Column(viewer->LogData(), "CLIENT")[1], "WHEEL 2");

    // Older: slot 1; then an empty slot shows no picture and no counters.
    viewer->action(gcn::ActionEvent(viewer, "btnRed"));
    Settle();
    EXPECT_EQ(viewer->GameId(), 100);
    EXPECT_EQ(h.Pixel(640, 100) & 0xFFFFFF, 0xFF0000u);
    viewer->action(gcn::ActionEvent(viewer, "btnRed"));
    Settle();
    // Two steps back from slot 2. With no file in slot 0, the picture, the game number, the
    // counters and the log must all be emptied, or the figures of game 100 would seem to belong to
    // this slot.
    EXPECT_EQ(viewer->RingIndex(), 0);
    EXPECT_FALSE(viewer->PictureShown());
    EXPECT_EQ(viewer->GameId(), 0);
    EXPECT_EQ(viewer->Summary()->GetCellCaption(1, 6), "") << "never the counters of the game before";
    EXPECT_TRUE(Column(viewer->LogData(), "LOG_MESSAGE").empty());
    // Wrapping below slot 0 to the end of the ring.
    viewer->action(gcn::ActionEvent(viewer, "btnRed"));
    Settle();
    // One step below 0 is the last slot, 5 - 1 = 4, which still holds game 96 from the earlier
    // turn.
    EXPECT_EQ(viewer->RingIndex(), 4);
    EXPECT_EQ(viewer->Position(), 2);
    EXPECT_EQ(h.Pixel(640, 100) & 0xFFFFFF, 0x0000FFu);
    viewer->action(gcn::ActionEvent(viewer, "btnClear"));
    Settle();
    EXPECT_FALSE(viewer->isVisible());
}

TEST_F(OperatorScreenTest, PlayerRecallShowsOnlyThisStationsGame)
{
    // Both stations have a picture in slot 3, with different colours and ids. Whichever one
    // appears shows whose folder and whose index were used.
    SaveGamePicture(games / "ST1" / "3.png", 0x00FF00, Counters(55, "2.00", "0.00"));
    SaveGamePicture(games / "ST2" / "3.png", 0xFF0000, Counters(77, "9.00", "0.00"));
    const char* param = "INSERT INTO CONFIGURATION (CLIENT_IP, ATTR_NAME, ATTR_STRING_VALUE) VALUES (?, ?, ?)";
    tdb.Exec(param, {app.ClientID(), "LAST_G_SAVE_IX", "3"});
    tdb.Exec(param, {"TERMINAL_2", "LAST_G_SAVE_IX", "3"});
    tdb.Exec(param, {"TERMINAL", "NUMBER_OF_LAST_GAMES", "0"}); // a ring of none reads as one picture
    auto* player = new TLastGamesPanel(h.top, 0, 0, 1280, 1024);
    player->ShowOnlyLast();
    // The player's view has to ignore this call. After ShowOnlyLast() it stays with the station it
    // runs on, even when another terminal is set.
    player->SetTerminal(2, "TERMINAL_2");
    player->Show();
    Settle();
    EXPECT_EQ(player->ShownClientID(), app.ClientID());
    // A size of 0 is taken as 1, which also avoids a division by zero. The index 3 then becomes 3
    // mod 1 = 0, and slot 0 has no picture.
    EXPECT_EQ(player->GameId(), 0) << "slot 3 is outside a ring of one";
    EXPECT_EQ(player->RingSize(), 1);
    player->Hide();
    Settle();
    // With ten slots the index 3 stays 3, where the picture is. The size is read when the panel is
    // shown, so it is hidden before the change and shown again after it.
    tdb.Exec("UPDATE CONFIGURATION SET ATTR_STRING_VALUE = '10' WHERE ATTR_NAME = 'NUMBER_OF_LAST_GAMES'");
    player->Show();
    Settle();
    EXPECT_EQ(player->GameId(), 55);
    EXPECT_EQ(h.Pixel(640, 100) & 0xFFFFFF, 0x00FF00u);
    // The player sees the last game and nothing else: the key for older games is hidden and the
    // exit remains.
    EXPECT_FALSE(player->Control("-1")->isVisible());
    EXPECT_TRUE(player->Control("Exit")->isVisible());
    // Nothing about the ring was stored by the recall.
    EXPECT_EQ(tdb.QueryInt("SELECT COUNT(*) FROM CONFIGURATION WHERE ATTR_NAME = 'NUMBER_OF_LAST_GAMES'"), 1);
}

} // namespace
