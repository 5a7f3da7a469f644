// A grid of 1,000 log rows paged on a real embedded database: one page is
// the bound query for its rows (ROWS ? TO ?) plus drawing the grid on the
// software renderer. Reports the time per page.
#include <benchmark/benchmark.h>

#include <SDL2/SDL_ttf.h>

#include <cstdlib>

#include "TDBManager.h"
#include "terminal/gui/widgets/TDBGrid.h"
#include "terminal/gui/comp/SDLTrueTypeFont.h"
#include "tests/support/TempDatabase.h"
#include "tests/support/ToolkitCanvas.h"

namespace {

// Must divide 1000 evenly for the page counter to reach every row: 1000 / 20 gives 50 full pages.
constexpr int kRowsPerPage = 20;

void BM_GridPageOf1000LogRows(benchmark::State& state)
{
    SDL_Init(SDL_INIT_VIDEO);
    TTF_Init();
    TempDatabase tdb;
    tdb.Exec("CREATE TABLE T_LOG (ID INTEGER, TS TIMESTAMP, TXT VARCHAR(80), LVL INTEGER)");
    // One block inserts all the rows on the server side, with IDs 0 to 999 and levels cycling from
    // 0 to 3.
    tdb.Exec("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 1000) DO BEGIN "
             "INSERT INTO T_LOG VALUES (:I, CURRENT_TIMESTAMP, 'log line number ' || :I, MOD(:I, 4)); "
             "I = I + 1; END END");
    TDBManager mgr;
    mgr.DatabaseName = tdb.Path();
    mgr.ConnectionTimeout = 20000;
    if (mgr.Load(nullptr) != 0)
        std::abort();
    TDBDataSet ds;
    ds.pDBMngr = &mgr;
    ds.KEY_FIELD = "ID";
    // ROWS counts from 1 and includes both ends. The fixed order by ID keeps the pages from
    // overlapping.
    ds.DBSQL = "SELECT ID, TS, TXT, LVL FROM T_LOG ORDER BY ID ROWS ? TO ?";
    gcn::SDLTrueTypeFont font("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 12);
    // The height comes to 24 + 20 * 22 + 4 = 468 pixels, and the canvas below is given the same
    // size.
    TDBGrid grid(&ds, 24, 22, nullptr, 0, 0, 800, 24 + kRowsPerPage * 22 + 4, &font);
    grid.AddTitleColumn("Id", "ID", 60, 2, false);
    grid.AddTitleColumn("Time", "TS", 200, 0, false);
    grid.AddTitleColumn("Text", "TXT", 440, 0, false);
    grid.AddTitleColumn("Level", "LVL", -1, 1, false);
    ToolkitCanvas canvas(800, 24 + kRowsPerPage * 22 + 4);
    int page = 0;
    for (auto _ : state) {
        ds.ClearParams();
        // Page 0 asks for rows 1 to 20, page 1 for 21 to 40 and page 49 for 981 to 1000. The
        // bounds are added in the order of the question marks.
        ds.AddParam(page * kRowsPerPage + 1);
        ds.AddParam(page * kRowsPerPage + kRowsPerPage);
        ds.Close();
        if (ds.Open() != 0)
            std::abort();
        grid.DBListBox->setSelected(0);
        // The grid belongs to no GUI object, so the loop itself opens the drawing and pushes the
        // clip area that the toolkit's drawing calls rely on, then undoes both in reverse order.
        canvas.graphics._beginDraw();
        canvas.graphics.pushClipArea(gcn::Rectangle(0, 0, canvas.width, canvas.height));
        grid.draw(&canvas.graphics);
        canvas.graphics.popClipArea();
        canvas.graphics._endDraw();
        // After page 49 the counter returns to 0, so no turn asks for rows past the end, however
        // many iterations run.
        page = (page + 1) % (1000 / kRowsPerPage);
    }
    state.SetItemsProcessed(state.iterations());
    mgr.Close();
}

} // namespace

BENCHMARK(BM_GridPageOf1000LogRows)->Unit(benchmark::kMillisecond);
