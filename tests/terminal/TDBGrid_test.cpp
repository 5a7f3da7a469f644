// The data grid over real rows of an embedded database: selection moves and
// paging, touches and swipes, refresh after the rows shrank, and the rows
// drawn with their colours on a software renderer.
#include <gtest/gtest.h>

#include <SDL2/SDL_ttf.h>

#include "TDBManager.h"
#include "Ticks.h"
#include "guisan/keyevent.hpp"
#include "guisan/mouseevent.hpp"
#include "support/TempDatabase.h"
#include "support/ToolkitCanvas.h"
#include "TSwipeData.h"
#include "terminal/gui/widgets/TDBBarGraph.h"
#include "terminal/gui/widgets/TDBGrid.h"
#include "terminal/gui/comp/SDLTrueTypeFont.h"

namespace {

class TDBGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tdb.Exec("CREATE TABLE T_GRID (ID INTEGER, NAME VARCHAR(20), STATE VARCHAR(5))");
        mgr.DatabaseName = tdb.Path();
        mgr.ConnectionTimeout = 20000;
        ASSERT_EQ(mgr.Load(nullptr), 0);
        ds.pDBMngr = &mgr;
        ds.DBSQL = "SELECT ID, NAME, STATE FROM T_GRID WHERE ID < ? ORDER BY ID";
        ds.KEY_FIELD = "ID";
        ds.AddParam(1000000);
    }
    void TearDown() override { mgr.Close(); }

    void Rows(int count)
    {
        tdb.Exec("DELETE FROM T_GRID");
        tdb.Exec("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < " + std::to_string(count) +
                 ") DO BEGIN INSERT INTO T_GRID VALUES (:I, 'row ' || :I, IIF(MOD(:I, 2) = 0, 'OK', 'ERR')); "
                 "I = I + 1; END END");
    }
    // A grid with a 20-pixel title bar and ten rows of 20 pixels.
    TDBGrid* Grid()
    {
        grid.reset(new TDBGrid(&ds, 20, 20, nullptr, 0, 0, 300, 220, nullptr));
        grid->AddTitleColumn("Id", "ID", 60, 2, false);
        grid->AddTitleColumn("Name", "NAME", -1, 0, false);
        return grid.get();
    }

    TempDatabase tdb;
    TDBManager mgr;
    TDBDataSet ds;
    std::unique_ptr<TDBGrid> grid;
};

} // namespace

TEST_F(TDBGridTest, MovesPageAndStopAtTheEnds)
{
    Rows(25);
    TDBGrid* g = Grid();
    ASSERT_EQ(0, g->Open());
    ASSERT_EQ(10, g->DBListBox->nLines);
    std::vector<int> keys;
    g->setOnSelectFunction(
        [&](void*, TDBField* key) {
            keys.push_back(key != nullptr ? key->INT_Data : -1);
            return 0;
        },
        nullptr);
    g->SelectFirst();
    g->Previous();
    EXPECT_EQ(0, g->DBListBox->getSelected());
    const struct {
        int selected;
        int64_t drawStart;
    } pages[] = {{10, 1}, {20, 11}, {24, 15}, {24, 15}};
    for (const auto& page : pages) {
        g->PageDown();
        EXPECT_EQ(page.selected, g->DBListBox->getSelected());
        EXPECT_EQ(page.drawStart, g->DBListBox->drawStart);
    }
    g->Next();
    EXPECT_EQ(24, g->DBListBox->getSelected());
    EXPECT_EQ(24, keys.back()); // the key field of the selected row
    g->PageUp();
    EXPECT_EQ(14, g->DBListBox->getSelected());
    EXPECT_EQ(14, g->DBListBox->drawStart);
    g->SelectLast();
    EXPECT_EQ(24, g->DBListBox->getSelected());

    // A touch at y 45 with rows of 20 and the third row on top selects row 5.
    g->DBListBox->drawStart = 3;
    gcn::MouseEvent touch(g->DBListBox, false, false, false, false, gcn::MouseEvent::PRESSED,
                          gcn::MouseEvent::LEFT, 10, 45, 1);
    g->DBListBox->mousePressed(touch);
    EXPECT_EQ(5, g->DBListBox->getSelected());
}

TEST_F(TDBGridTest, RefreshAfterTheRowsShrank)
{
    Rows(30);
    TDBGrid* g = Grid();
    ASSERT_EQ(0, g->Open());
    g->DBListBox->setSelected(12);
    Rows(8);
    g->Refresh();
    EXPECT_EQ(7, g->DBListBox->getSelected());
    EXPECT_EQ(-2, g->DBListBox->drawStart);
    Rows(30);
    g->Refresh();
    g->DBListBox->setSelected(12);
    Rows(12);
    g->Refresh();
    EXPECT_EQ(11, g->DBListBox->getSelected());
}

TEST_F(TDBGridTest, SwipesScrollAndGlideToTheFirstRow)
{
    Rows(100);
    TDBGrid* g = Grid();
    ASSERT_EQ(0, g->Open());
    tavik_sdl2::ManualTicks ticks;
    auto swipe = [&](int direction, int startDiffY, double velocityY) {
        TSwipeData data(direction, {10, 100}, {10, 100 + startDiffY}, {0, 0}, {0, startDiffY}, 0, 0, velocityY);
        gcn::Key key(gcn::Key::SWIPE);
        key.setUserData(&data);
        gcn::KeyEvent event(g->DBListBox, false, false, false, false, gcn::KeyEvent::RELEASED, false, key);
        g->DBListBox->keyReleased(event);
    };
    g->DBListBox->MouseStartY = 100;
    swipe(TSwipeData::START, 0, 0);
    for (int dy = -20; dy >= -100; dy -= 20)
        swipe(TSwipeData::UP, dy, 0);
    EXPECT_EQ(5, g->DBListBox->drawStart);
    swipe(TSwipeData::STOP, -100, 50); // too slow: no glide
    EXPECT_EQ(0u, g->DBListBox->mScrollStartTS);
    swipe(TSwipeData::START, 0, 0);
    swipe(TSwipeData::STOP, 60, 400); // downwards, fast: glides back to the first row
    ASSERT_NE(0u, g->DBListBox->mScrollStartTS);
    ticks.Advance(1300);
    g->DBListBox->scrollListBox();
    EXPECT_EQ(0, g->DBListBox->drawStart);
    EXPECT_EQ(0u, g->DBListBox->mScrollStartTS);
}

TEST_F(TDBGridTest, DrawsRowsWithSelectionAndColourRules)
{
    Rows(5);
    if (!TTF_WasInit()) {
        ASSERT_EQ(0, TTF_Init());
    }
    gcn::SDLTrueTypeFont font("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 12);
    grid.reset(new TDBGrid(&ds, 20, 20, nullptr, 0, 0, 300, 220, &font));
    grid->AddTitleColumn("Id", "ID", 60, 2, false);
    grid->AddTitleColumn("State", "STATE", -1, 0, false);
    grid->AddRowColorRule("STATE", "ERR", gcn::Color(0xFF0000));
    ASSERT_EQ(0, grid->Open());
    grid->DBListBox->setSelected(2);
    ToolkitCanvas canvas(300, 220);
    canvas.graphics._beginDraw();
    canvas.graphics.pushClipArea(gcn::Rectangle(0, 0, 300, 220));
    grid->draw(&canvas.graphics);
    canvas.graphics.popClipArea();
    canvas.graphics._endDraw();
    // Rows start 4 pixels into the list box, which stands below the 20-pixel title bar.
    EXPECT_EQ(0xFFFFD0u, canvas.Pixel(250, 20 + 4 + 2 * 20 + 10)); // selected row
    EXPECT_EQ(0xFCFCFCu, canvas.Pixel(250, 20 + 4 + 10));          // plain row
    EXPECT_GT(canvas.Count(0xFF0000, 60, 20 + 4 + 20, 100, 20), 0); // "ERR" in red
    EXPECT_EQ(0, canvas.Count(0xFF0000, 60, 20 + 4, 100, 20));       // "OK" not
    EXPECT_EQ(0xA3A3A3u, canvas.Pixel(150, 210));                   // below the rows
}

TEST_F(TDBGridTest, BarGraphDrawsOneBarPerRow)
{
    tdb.Exec("CREATE TABLE T_BARS (NAME VARCHAR(5), VAL INTEGER)");
    for (const char* insert : {"('a', 50000)", "('b', 10000)", "('c', 0)", "('d', 100000)", "('e', 25000)"})
        tdb.Exec(std::string("INSERT INTO T_BARS VALUES ") + insert);
    TDBDataSet bars;
    bars.pDBMngr = &mgr;
    bars.DBSQL = "SELECT NAME, VAL FROM T_BARS";
    ASSERT_EQ(0, bars.Open());
    if (!TTF_WasInit()) {
        ASSERT_EQ(0, TTF_Init());
    }
    gcn::SDLTrueTypeFont font("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 10);
    TDBBarGraph graph(&bars, nullptr, 0, 0, 600, 250);
    graph.setFont(&font);
    graph.FNameForX = "NAME";
    graph.FNameForY = "VAL";
    ToolkitCanvas canvas(600, 250);
    canvas.graphics._beginDraw();
    canvas.graphics.pushClipArea(gcn::Rectangle(0, 0, 600, 250));
    graph.draw(&canvas.graphics);
    canvas.graphics.popClipArea();
    canvas.graphics._endDraw();
    // 5 rows: bars 110 wide from x 30; 1 % = 2 pixels; 50 % is 100 pixels up to y 120.
    EXPECT_EQ(0xA3FFA3u, canvas.Pixel(85, 150));
    EXPECT_EQ(0xFFFFFFu, canvas.Pixel(85, 120));
    EXPECT_EQ(0xA3A3A3u, canvas.Pixel(85, 110));
    EXPECT_EQ(0xA3FFA3u, canvas.Pixel(140 + 55, 205)); // 10 %: 20 pixels
    EXPECT_EQ(0xA3A3A3u, canvas.Pixel(140 + 55, 180));
    EXPECT_EQ(0x000000u, canvas.Pixel(20, 100)); // y axis

    TDBBarGraph empty(nullptr, nullptr, 0, 0, 600, 250);
    canvas.Clear(1, 2, 3);
    canvas.graphics._beginDraw();
    canvas.graphics.pushClipArea(gcn::Rectangle(0, 0, 600, 250));
    empty.draw(&canvas.graphics);
    canvas.graphics.popClipArea();
    canvas.graphics._endDraw();
    EXPECT_EQ(0xA3A3A3u, canvas.Pixel(85, 150));
}
