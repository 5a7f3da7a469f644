/*
 * Turns one entry of a constant table into a log page. The kind given to the constructor is the
 * index of the entry, which supplies the grid's columns, the title and the statement. OnRefresh
 * only prepares the data set with the statement and its bound values; it runs no query itself. A
 * new log therefore needs a new Kind and an entry at the same position, and no new code.
 */
#include "TStationLogPanel.h"

#include "terminal/gui/TDBGrid.h"
#include "terminal/gui/comp/TStyleLabel.h"

namespace {

// One grid column; a null field marks an unused slot.
struct Column {
    const char* caption;
    const char* field;
    int width;
};

struct LogKind {
    int messageId;
    // Must be set for each kind: Title() builds a std::string from it, which a null pointer does
    // not allow.
    const char* title;
    // Empty where the station keeps no such log yet. A "?" is the station's
    // client id (bound, never part of the text).
    const char* sql;
    // Has to equal the number of "?" in sql, since OnRefresh binds the client id this many times.
    // Credits has 2, one for FROM_IP and one for TO_IP.
    int clientParams;
    Column columns[6];
};

constexpr unsigned kLeft = 0;

// In the order of TStationLogPanel::Kind.
const LogKind kKinds[TStationLogPanel::KIND_COUNT] = {
    {682, "General",
     "SELECT FIRST 10000 LOG_TIME, LOG_TYPE, GAME_ID, LOG_MESSAGE FROM LOG WHERE CLIENT_IP = ? ORDER BY LOG_ID DESC",
     1,
     {{"Time", "LOG_TIME", 200}, {"Type", "LOG_TYPE", 80}, {"Game", "GAME_ID", 110}, {"Message", "LOG_MESSAGE", 670}}},
    {0, "Roulette", "", 0, {}},
    {616, "Credits",
     "SELECT FIRST 10000 TIME_STAMP, GAME_ID, FROM_IP, TO_IP, CREDIT_VALUE, CREDIT_TYPE FROM CREDIT_TRANSFERS "
     "WHERE FROM_IP = ? OR TO_IP = ? ORDER BY TRANS_ID DESC",
     2,
     {{"Time", "TIME_STAMP", 200},
      {"Game", "GAME_ID", 110},
      {"From", "FROM_IP", 200},
      {"To", "TO_IP", 200},
      {"Credits", "CREDIT_VALUE", 150},
      {"Kind", "CREDIT_TYPE", 80}}},
    {1735, "Jackpots",
     "SELECT FIRST 10000 CREATED, CLIENT_IP, LEVEL_NAME, GAME_ID, WIN_CENTS, STATUS FROM JACKPOT_WINS "
     "ORDER BY WIN_ID DESC",
     0,
     {{"Time", "CREATED", 200},
      {"Station", "CLIENT_IP", 200},
      {"Level", "LEVEL_NAME", 200},
      {"Game", "GAME_ID", 110},
      {"Cents", "WIN_CENTS", 150},
      {"Status", "STATUS", 150}}},
    {679, "Bill&Ticket", "", 0, {}},
    {680, "Attendant", "", 0, {}},
    {681, "SAS", "", 0, {}},
    {684, "Games",
     "SELECT FIRST 10000 GAME_ID, CLIENT_IP, CREDITS_ON_TABLE, REGISTERED_AT FROM GAME_CLIENTS "
     "ORDER BY GAME_ID DESC",
     0,
     {{"Game", "GAME_ID", 150}, {"Station", "CLIENT_IP", 250}, {"On table", "CREDITS_ON_TABLE", 200},
      {"Time", "REGISTERED_AT", 250}}},
    {683, "Param`s",
     "SELECT FIRST 10000 CHANGE_TIME, ATTR_NAME, OLD_VALUE, NEW_VALUE, CHANGED_BY FROM CONFIGURATION_CHANGES "
     "WHERE CLIENT_IP = ? ORDER BY CHANGE_ID DESC",
     1,
     {{"Time", "CHANGE_TIME", 200},
      {"Setting", "ATTR_NAME", 250},
      {"Old", "OLD_VALUE", 220},
      {"New", "NEW_VALUE", 220},
      {"By", "CHANGED_BY", 150}}},
    {617, "Money",
     "SELECT FIRST 10000 TIME_STAMP, DIRECTION, MONEY_VALUE, CREDIT_VALUE, CREDIT_TYPE, CONFIRMED FROM MONETARY "
     "WHERE CLIENT_IP = ? ORDER BY MON_ID DESC",
     1,
     {{"Time", "TIME_STAMP", 200},
      {"Way", "DIRECTION", 80},
      {"Money", "MONEY_VALUE", 180},
      {"Credits", "CREDIT_VALUE", 180},
      {"Kind", "CREDIT_TYPE", 80},
      {"Confirmed", "CONFIRMED", 120}}},
    {1736, "Day Totals", "", 0, {}},
    {1797, "Month Totals", "", 0, {}},
};

} // namespace

TStationLogPanel::TStationLogPanel(gcn::Container* parent, int x, int y, int w, int h, Kind kind)
    : TLogBase(parent, x, y, w, h), mKind(kind)
{
    SetBackgroundImage(nullptr);
    // Slots left out of an entry are zeroed, so their field is null and they are skipped: General
    // fills 4 of the 6.
    for (const Column& column : kKinds[mKind].columns)
        if (column.field != nullptr)
            pMyGrid->AddTitleColumn(column.caption, column.field, column.width, kLeft, false);
    pLblCaption->setCaption(Title());
}

// A kind with message id 0, such as Roulette, shows its table title in each language.
std::string TStationLogPanel::Title() const
{
    const LogKind& kind = kKinds[mKind];
    return kind.messageId > 0 ? MenuText(kind.messageId, kind.title) : std::string(kind.title);
}

int TStationLogPanel::OnRefresh(bool)
{
    const LogKind& kind = kKinds[mKind];
    pMyDataSet->DBSQL = kind.sql;
    // The page is refreshed again and again with the same data set, so the values of the last
    // refresh must go before the new ones are added.
    pMyDataSet->ClearParams();
    for (int i = 0; i < kind.clientParams; ++i)
        pMyDataSet->AddParam(ClientID);
    return 0;
}

void TStationLogPanel::OnMenuLanguageChange()
{
    TLogBase::OnMenuLanguageChange();
    // Set after the base's own handling, so that this title is the one that stays. The column
    // captions come straight from the table and are not translated.
    pLblCaption->setCaption(Title());
}
