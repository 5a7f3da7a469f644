/*
 * Builds a table with meters as rows and stations as columns out of counters stored one per row.
 * Each refresh first asks which stations have counters, then composes a statement with one
 * subquery per station over a small made-up table of meters. The grid's columns are fixed in the
 * constructor, so a refresh changes only their captions and the statement behind them.
 */
#include "TTotalsAllLog.h"

#include "TApplication.h"
#include "terminal/gui/TDBField.h"
#include "terminal/gui/TDBGrid.h"
#include "terminal/gui/comp/TStyleLabel.h"

namespace {

// The id is the counter's index in the database and also the row order. The name is pasted into
// the statement as a quoted literal, so it must hold no apostrophe and fit 40 characters; the
// longest here has 30.
struct Meter {
    int id;
    const char* name;
};
const Meter kMeters[] = {
    {51, "Total In"}, {52, "Total Out"}, {53, "Total Bet"}, {54, "Total Win"}, {826, "Total Payout Rounded [Credits]"}};

constexpr unsigned kLeft = 0;
constexpr unsigned kRight = 2;

// RDB$DATABASE is Firebird's one-row system table, so each SELECT yields exactly one row and the
// union one row per meter.
std::string MeterRows()
{
    std::string rows;
    for (const Meter& meter : kMeters) {
        if (!rows.empty())
            rows += " UNION ALL ";
        rows += "SELECT " + std::to_string(meter.id) + " AS ID, CAST('" + meter.name +
                "' AS VARCHAR(40)) AS NAME FROM RDB$DATABASE";
    }
    return rows;
}

} // namespace

TTotalsAllLog::TTotalsAllLog(gcn::Container* parent, int x, int y, int w, int h) : TLogBase(parent, x, y, w, h)
{
    const int nameWidth = 260;
    // The 8 station columns share what the name column and 12 pixels leave: a width of 1012 gives
    // 740 / 8 = 92, the rest is dropped.
    const int column = (w - 12 - nameWidth) / MAX_STATIONS;
    pMyGrid->AddTitleColumn("", "NAME", nameWidth, kLeft, false);
    for (int i = 0; i < MAX_STATIONS; ++i)
        pMyGrid->AddTitleColumn("", "C" + std::to_string(i), column, kRight, false);
    OnMenuLanguageChange();
}

int TTotalsAllLog::OnRefresh(bool)
{
    // The stations first: the machine's totals, then each station's.
    mStations.clear();
    TDBDataSet stations;
    stations.pDBMngr = pMyDataSet->pDBMngr;
    stations.DBSQL = "SELECT DISTINCT CLIENT_IP FROM DIGITAL_COUNTERS WHERE COUNTER_INDEX BETWEEN 51 AND 54 "
                     "ORDER BY 1";
    const std::string global = tavik_sdl2::pApp != nullptr ? tavik_sdl2::pApp->GetGlobalDomain() : "GLOBAL";
    // If the query fails the list stays empty, and the statement below still returns the meter
    // names with empty columns.
    if (stations.Open() == 0) {
        bool machine = false;
        for (stations.First(); stations.RowCursor < stations.Rows.size(); stations.Next()) {
            TDBField* field = stations.GetFieldByName("CLIENT_IP");
            const std::string id = field != nullptr ? field->asString() : std::string();
            if (id == global)
                machine = true;
            else if (!id.empty())
                mStations.push_back(id);
        }
        // Put in front before the list is cut to 8, so the cut drops the last stations and not the
        // machine.
        if (machine)
            mStations.insert(mStations.begin(), global);
    }
    if (static_cast<int>(mStations.size()) > MAX_STATIONS)
        mStations.resize(MAX_STATIONS);

    std::string sql = "SELECT M.NAME";
    pMyDataSet->ClearParams();
    // Each of the 8 aliases C0 to C7 is produced whatever the number of stations, because the
    // grid's columns are tied to these names. The values are added in the same loop as their "?",
    // which keeps both in the same order.
    for (int i = 0; i < MAX_STATIONS; ++i) {
        const std::string alias = "C" + std::to_string(i);
        if (i < static_cast<int>(mStations.size())) {
            sql += ", (SELECT D.COUNTER_VALUE FROM DIGITAL_COUNTERS D WHERE D.CLIENT_IP = ? AND D.COUNTER_INDEX = "
                   "M.ID) AS " + alias;
            pMyDataSet->AddParam(mStations[i]);
        } else {
            sql += ", CAST(NULL AS BIGINT) AS " + alias;
        }
        // Captions are counted from 1 and the first is the meter name, so station 0 has column 2.
        pMyGrid->SetTitleColumnCaption(i + 2, i < static_cast<int>(mStations.size()) ? mStations[i] : "");
    }
    pMyDataSet->DBSQL = sql + " FROM (" + MeterRows() + ") M ORDER BY M.ID";
    return 0;
}

void TTotalsAllLog::OnMenuLanguageChange()
{
    TLogBase::OnMenuLanguageChange();
    pLblCaption->setCaption(MenuText(901, "Lifetime Counters"));
    pMyGrid->SetTitleColumnCaption(1, "Counter");
}
