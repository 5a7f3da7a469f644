/*
 * Shows the jackpot levels in one grid and the clients recorded for the selected level in a second
 * grid below it. The upper grid and its data set come from TLogBase; the lower pair is made here
 * and uses the same database manager. A refresh sets the level query and then rebuilds the client
 * query, while a selection in the upper grid rebuilds the client query alone.
 */
#include "terminal/gui/operator/TJackpotHistoryLog.h"

#include <algorithm>

#include "terminal/gui/widgets/TDBField.h"
#include "terminal/gui/widgets/TDBGrid.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleSlider.h"
#include "terminal/gui/operator/TLogSql.h"

namespace {

constexpr unsigned kLeft = 0;
constexpr unsigned kRight = 2;
constexpr int kRest = -1;
// The page's bottom row of keys and the room kept above it.
constexpr int kBottomRow = 70;
constexpr int kGap = 10;

} // namespace

TJackpotHistoryLog::TJackpotHistoryLog(gcn::Container* parent, int x, int y, int w, int h)
    : TLogBase(parent, x, y, w, h)
{
    SetBackgroundImage(nullptr);
    bShowPleaseWait = false;
    pFilterSlideValue->setVisible(false);
    pMyDataSet->KEY_FIELD = "CLIENT";
    pMyGrid->AutoGet = 0;
    // Both lists above the bottom row on any page height: the levels over
    // the clients of the level selected.
    const int top = pMyGrid->getY();
    const int room = getHeight() - kBottomRow - top;
    // The levels take three fifths of the room, at most 430. A room of 730 gives 438, cut to 430,
    // and leaves 290 for the clients, cut to 280; a room of 600 gives 360 and 230.
    const int levels = std::min(430, room * 3 / 5);
    pMyGrid->setHeight(levels);
    pMyGrid->AddTitleColumn("Last Change", "LAST_UPDATE_STR", 180, kLeft, false);
    pMyGrid->AddTitleColumn("Jackpot Id", "JACKPOT_ID", 192, kLeft, false);
    pMyGrid->AddTitleColumn("Pot Value[money]", "POT_VALUE_MONEY", 132, kRight, true);
    pMyGrid->AddTitleColumn("Jackpot Status", "STATUS", 108, kLeft, false);
    pMyGrid->AddTitleColumn("Description", "DESCRIPTION", kRest, kLeft, false);
    // The function captures nothing, so the page reaches it as the sender, which is the this
    // passed as the last argument.
    pMyGrid->setOnSelectFunction(
        [](void* sender, TDBField*) {
            static_cast<TJackpotHistoryLog*>(sender)->ReloadDetailTable();
            return 0;
        },
        this);

    pMyDataSet2 = std::make_unique<TDBDataSet>();
    pMyDataSet2->pDBMngr = pDBMngr;
    pMyGrid2 = new TDBGrid(pMyDataSet2.get(), 40, 30, this, pMyGrid->getX(), top + levels + kGap, pMyGrid->getWidth(),
                           std::min(280, room - levels - kGap), pGridFont.get());
    pMyGrid2->AutoGet = 0;
    pMyGrid2->AddTitleColumn("Last Change", "LAST_UPDATE_STR", 180, kLeft, false);
    pMyGrid2->AddTitleColumn("Client", "CLIENT_IP", 192, kLeft, false);
    pMyGrid2->AddTitleColumn("Jackpot Id", "JACKPOT_ID", 240, kLeft, false);
    pMyGrid2->AddTitleColumn("Status", "STATUS", kRest, kLeft, false);
    OnMenuLanguageChange();
}

TJackpotHistoryLog::~TJackpotHistoryLog()
{
    // The lower grid works on pMyDataSet2, which is freed only after this body has run, so the
    // grid has to go first. It leaves the container before it is deleted.
    remove(pMyGrid2);
    delete pMyGrid2;
}

int TJackpotHistoryLog::OnRefresh(bool)
{
    pMyDataSet->ClearParams();
    // POT_VALUE_MONEY and LAST_UPDATE_STR are the field names the grid columns ask for, so
    // renaming an alias here means renaming it in the constructor too.
    pMyDataSet->DBSQL = "select STATUS, cast(POT_VALUE_MONEY as numeric(18,2)) as POT_VALUE_MONEY, " +
                        logsql::TimeText("LAST_UPDATE", "LAST_UPDATE_STR") +
                        ", LAST_UPDATE, JACKPOT_ID, DESCRIPTION from JACKPOT_PHASE_DATA"
                        " where JACKPOT_ID containing 'LEVEL' order by LAST_UPDATE_STR desc, POT_VALUE_MONEY desc";
    ReloadDetailTable();
    return 0;
}

void TJackpotHistoryLog::ReloadDetailTable()
{
    TDBField* id = pMyDataSet->Count() > 0 ? pMyDataSet->GetFieldByName("JACKPOT_ID") : nullptr;
    pMyDataSet2->ClearParams();
    pMyDataSet2->DBSQL = "select CLIENT_IP, STATUS, JACKPOT_ID, " + logsql::TimeText("LAST_UPDATE", "LAST_UPDATE_STR") +
                         ", LAST_UPDATE from JACKPOT_CLIENTS where JACKPOT_ID = ? order by LAST_UPDATE descending";
    // Without a selected level the list is empty, never the clients of the
    // level shown before.
    pMyDataSet2->AddParam(id != nullptr ? id->asString() : std::string());
    pMyGrid2->Refresh();
}

void TJackpotHistoryLog::OnMenuLanguageChange()
{
    TLogBase::OnMenuLanguageChange();
    pLblCaption->setCaption(MenuText(942, "Jackpot History Log"));
}
