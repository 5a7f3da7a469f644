// The stations page's sensor lines on PERUX's 1280 x 1024 screen, in
// English and in German with the demo's words, with long readings: each
// caption is drawn whole inside the table, clear of its reading.
#include <fstream>
#include <string>

#include "TLangMessages.h"
#include "support/DemoRows.h"
#include "support/OperatorPageTest.h"
#include "terminal/gui/comp/TStyleListBox.h"
#include "terminal/keys/TAdminKeySystem.h"
#include "terminal/gui/operator/TOtherStationsPanel.h"

using namespace tavik_sdl2;
namespace fs = std::filesystem;

namespace {

// The parameter is the menu language id, 0 or 12. The fixture changes statics that outlive a test,
// so whatever SetUp alters for flavour and language has to be put back in TearDown.
class StationsPageSensors : public OperatorPageTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        Prepare();
        ASSERT_GT(ApplyDemoRows(tdb), 0u);
        Start();
        catalogue = new TLangMessages();
        ASSERT_EQ(catalogue->Init(&app, "LangMessages1", nullptr, 0), 0);
        ASSERT_EQ(catalogue->Load(nullptr), 0);
        TPanelBase::pLangMessages = catalogue;
        // Kept before the next line overwrites the global, otherwise TearDown would have nothing
        // to restore.
        flavour = TerminalFlavour;
        TerminalFlavour = PERUX_FLAVOUR;
        // Set before the test creates the panel, so its first captions are already asked for in
        // the language under test.
        TPanelBase::MenuLanguage = GetParam();
        const fs::path games = h.dir / "games";
        // The station's own folder: the readings below are written to VER, and OldGamesDir points
        // at ST1, the same folder.
        fs::create_directories(games / "ST1" / "CMD");
        fs::create_directories(games / "ST1" / "VER");
        app.SetParam("OldGamesDir", (games / "ST1").string(), PARAM_CACHE);
        app.SetParam("NETWORK_ADDR_WITHOUT_NUMBER", "ST", PARAM_CACHE);
        // The longest readings the sensors write.
        for (const auto& [file, value] : {std::pair{"board.temperature", "104.75"}, {"cpu.temperature", "100.25"},
                                          {"board.voltage5v", "12.3456"}, {"board.voltage12v", "12.3456"}})
            std::ofstream(games / "ST1" / "VER" / file) << value << "\n";
        keys = new TAdminKeySystem();
        ASSERT_EQ(keys->Init(&app, "AdminKeySystem1", nullptr, 0), 0);
        keys->Enable();
        TPanelBase::pAdminKeySystem = keys;
        // Rights are one letter per right, so forty times 'y' grants numbers 0 to 39.
        ASSERT_EQ(keys->KeyIn(TAdminKeySystem::ONE_SHOT_GATE_CODE, std::string(40, 'y')), 0);
    }
    void TearDown() override
    {
        TerminalFlavour = flavour;
        TPanelBase::MenuLanguage = 0;
        OperatorPageTest::TearDown();
    }
    // Pixels of a rectangle that are not the black of the cleared canvas.
    int Lit(int x, int y, int w, int hgt)
    {
        int count = 0;
        for (int yy = y; yy < y + hgt; ++yy)
            for (int xx = x; xx < x + w; ++xx)
                count += (h.Pixel(xx, yy) & 0xFFFFFF) != 0;
        // The mask above drops the top byte of each pixel, so only the three colour bytes decide
        // whether it counts as lit.
        return count;
    }

    TAdminKeySystem* keys = nullptr;
    TLangMessages* catalogue = nullptr;
    TFlavour flavour{};
};

TEST_P(StationsPageSensors, EachSensorCaptionIsDrawnWholeInsideTheTable)
{
    auto* overview = new TOtherStationsPanel(h.top, 0, 0, 1280, 1024);
    overview->Show();
    Settle();
    // One station in one slot, the one read back below as Slot(0).
    overview->BuildSlots({StationInstance("TERMINAL_1", 1)}, 1);
    Settle();
    overview->UpdateStatusTable();
    Settle();
    // The other language chosen while the page is open, and new readings.
    TPanelBase::MenuLanguage = GetParam() == 0 ? 12 : 0;
    overview->OnMenuLanguageChange();
    Settle();
    // Back to the language under test, so the captions measured have been through a round trip,
    // such as 0 to 12 to 0, and not just their first drawing.
    TPanelBase::MenuLanguage = GetParam();
    overview->OnMenuLanguageChange();
    overview->UpdateStatusTable();
    Settle(12);
    overview->UpdateStatusTable();
    Settle();
    TStyleListBox* table = overview->Slot(0).pStatusTable;
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(table->isVisible());
    int tableX = 0, tableY = 0;
    // Screen coordinates, because the table and its cells are compared with each other and with
    // canvas pixels, and getX alone is relative to a parent.
    table->getAbsolutePosition(tableX, tableY);
    // Rows 12 to 15 are the four sensor lines, with the caption in column 0 and the reading in
    // column 3.
    for (int line = 12; line <= 15; ++line) {
        TLBCell* caption = table->GetCell(0, line);
        TLBCell* reading = table->GetCell(3, line);
        ASSERT_TRUE(caption != nullptr && reading != nullptr);
        ASSERT_TRUE(caption->lineVisible) << line;
        const std::string text = table->GetCellCaption(0, line);
        SCOPED_TRACE(text + " | " + table->GetCellCaption(3, line));
        // The width of the letters themselves, not of the cell. With x 100 and text 150 wide the
        // caption ends at 250: a reading starting at 250 passes, one at 249 fails.
        const int textW = caption->getFont()->getWidth(text);
        int x = 0, y = 0, readingX = 0, readingY = 0;
        caption->getAbsolutePosition(x, y);
        reading->getAbsolutePosition(readingX, readingY);
        EXPECT_LE(textW, caption->getWidth()) << "the caption's cell cuts it";
        EXPECT_LE(x + textW, tableX + table->getWidth()) << "the table cuts it";
        EXPECT_LE(x + textW, readingX) << "it runs into its reading";
        // Its last letters are on the screen.
        const int tail = caption->getFont()->getWidth(text.substr(text.size() - 3));
        // Looks only at the strip under the last three characters: text 120 wide at x 50 with a
        // tail of 20 gives columns 150 to 169. A caption shorter than three bytes would make
        // substr throw, so each must have at least that many.
        EXPECT_GT(Lit(x + textW - tail, y, tail, caption->getHeight()), 10) << "its end is not drawn";
    }
}

// English (no words of its own) and German.
INSTANTIATE_TEST_SUITE_P(Languages, StationsPageSensors, ::testing::Values(0, 12));

} // namespace
