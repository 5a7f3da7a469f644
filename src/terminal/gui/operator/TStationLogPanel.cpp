/*
 * Builds the SQL, columns, captions and filter slider of the station log pages from one constant
 * table, kKinds, indexed by the page's Kind. The constructor sets up slider and grid from a table
 * row, OnRefresh writes the statement for the current FilterMode into pMyDataSet, and
 * OnAfterGridRefresh masks the rows that came in where the table row asks for it. The mode number
 * ties these steps together: slider entry, caption suffix and statement branch must agree on its
 * meaning. Field names tie the rest, since a column reads an alias that the statement has to
 * select.
 */
#include "terminal/gui/operator/TStationLogPanel.h"

#include <cctype>

#include "terminal/gui/widgets/TDBField.h"
#include "terminal/gui/widgets/TDBGrid.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleSlider.h"
#include "terminal/gui/operator/TJackpotHistoryLog.h"
#include "terminal/gui/operator/TLogSql.h"
#include "terminal/gui/operator/TPBTotalLogPanel.h"

using logsql::ClientLabel;
using logsql::TimeText;

namespace {

constexpr unsigned kLeft = 0;
constexpr unsigned kCentre = 1;
constexpr unsigned kRight = 2;
// The width of the last column in every filled row of kKinds, in place of a fixed width.
constexpr int kRest = -1;

// A null field marks an unused slot of the fixed-size array in LogKind; the constructor and
// OnMenuLanguageChange both skip it, so they count the same columns.
struct Column {
    int messageId;
    const char* caption;
    const char* field;
    int width;
    unsigned alignment;
    // The caption is followed by " [Credit]".
    bool inCredits;
};

// A slider entry; with station set its caption names the station.
struct Entry {
    // Null marks an unused slot. An empty string does not: kOnlyStation has one, and the
    // constructor puts the station number in its place.
    const char* caption;
    int mode;
    bool station;
};

// The caption suffix of a mode: before, the station number when asked, after.
struct Suffix {
    int mode; // -1: every mode not listed before
    const char* before;
    bool station;
    const char* after;
};

// Writes the statement for a mode into the data set, binding every value.
using Statement = void (*)(int mode, const TStationLogPanel::Filter& page, TDBDataSet& data);

// Array slots and whole rows left out of the initializer are zeroed, so their pointers are null,
// and the loops over them rely on that. A row written as {} has no statement and no title and
// belongs to a kind that Make builds from another class.
struct LogKind {
    int titleId;
    const char* title;
    const char* keyField;
    // The mode before the user touches the slider. Events and parameter changes start at 3, for
    // which their statement functions have no branch, so no station condition is added.
    int startMode;
    bool pleaseWait;
    // Makes OnAfterGridRefresh run MaskSecrets over LOG_MESSAGE, so the statement of such a kind
    // must select that field.
    bool masked;
    bool filter;
    Entry entries[4];
    Suffix suffixes[4];
    Column columns[7];
    Statement statement;
};

const char* const kLogColumns = "select ";

// Ends inside an open where clause, so callers can append " and ..." directly. The condition goes
// into the SQL as plain text: pass only constants, and put parentheses around each "or" in it. The
// aliases are the field names that kTime, kClient and kMessage read.
std::string LogRows(const char* typeCondition)
{
    return std::string(kLogColumns) + TimeText("LOG.LOG_TIME", "LOG_TIME") + "," +
           ClientLabel("LOG.CLIENT_IP", logsql::kLogWords) + " as CLIENT, LOG.LOG_MESSAGE, LOG.LOG_ID from LOG where " +
           typeCondition;
}

// The station's rows in mode 0, every row otherwise.
void StationLog(const char* typeCondition, int mode, const TStationLogPanel::Filter& page, TDBDataSet& data)
{
    data.DBSQL = LogRows(typeCondition);
    // The "?" and its AddParam belong in the same branch; a mode that had one without the other
    // would leave the placeholders and the bound values out of step.
    if (mode == 0) {
        data.DBSQL += " and LOG.CLIENT_IP = ?";
        data.AddParam(page.ClientID);
    }
    // The ordering has to be appended last, after the optional station condition. LOG_ID stands in
    // for time here, the highest id coming first.
    data.DBSQL += " order by LOG.LOG_ID descending";
}

// The three ranges are listed by the SAS, ticket and operator pages, so a row of type 1300 shows
// on the ticket page and not here. Each range needs its parentheses, because "and" binds tighter
// than "or".
const char* const kEventTypes = "LOG.LOG_TYPE <> 100602 and LOG.LOG_TYPE <> 100601"
                                " and (LOG.LOG_TYPE < 1280 or LOG.LOG_TYPE > 1535)"
                                " and (LOG.LOG_TYPE < 1024 or LOG.LOG_TYPE > 1279)"
                                " and (LOG.LOG_TYPE < 2560 or LOG.LOG_TYPE > 2815)";

void EventStatement(int mode, const TStationLogPanel::Filter& page, TDBDataSet& data)
{
    data.DBSQL = LogRows(kEventTypes);
    // The station's id is matched whole: a "_" in it is no wildcard.
    if (mode == 0) {
        data.DBSQL += " and LOG.CLIENT_IP = ?";
        data.AddParam(page.ClientID);
    } else if (mode == 1) {
        // The parentheses keep the type condition in force for both prefixes; without them every
        // LADY_ row would come through whatever its type.
        data.DBSQL += " and (LOG.CLIENT_IP starting with 'WHEEL_' or LOG.CLIENT_IP starting with 'LADY_')";
    } else if (mode == 2) {
        data.DBSQL += " and (LOG.CLIENT_IP starting with 'TERMINAL_' or LOG.CLIENT_IP starting with 'PLATFORM_')";
    }
    data.DBSQL += " order by LOG.LOG_ID descending";
}

void TicketStatement(int mode, const TStationLogPanel::Filter& page, TDBDataSet& data)
{
    // SQL's between includes both ends, so types 1280 and 1791 are listed too.
    StationLog("LOG.LOG_TYPE between 1280 and 1791", mode, page, data);
}

void OperatorStatement(int mode, const TStationLogPanel::Filter& page, TDBDataSet& data)
{
    StationLog("LOG.LOG_TYPE between 2560 and 2815", mode, page, data);
}

void SasStatement(int mode, const TStationLogPanel::Filter& page, TDBDataSet& data)
{
    StationLog("LOG.LOG_TYPE between 1024 and 1279", mode, page, data);
}

void ParamStatement(int mode, const TStationLogPanel::Filter& page, TDBDataSet& data)
{
    // The rows come from a selectable procedure, and the conditions below filter what it returns.
    // No "order by" is added, so the row order is left to the procedure.
    data.DBSQL = "select " + TimeText("LOG_PARAM_C.RES_OP_TIME", "OP_TIME") + "," +
                 ClientLabel("LOG_PARAM_C.RES_CLIENT_IP", logsql::kLogWords) +
                 " as CLIENT, LOG_PARAM_C.RES_MESSAGE as P_MESSAGE from LOG_PARAM_C(1000)";
    if (mode == 0) {
        // Two placeholders, bound below in the order they stand in the text: first the client id,
        // then the start of the message.
        data.DBSQL += " where LOG_PARAM_C.RES_CLIENT_IP = ? or LOG_PARAM_C.RES_MESSAGE starting with ?";
        data.AddParam(page.ClientID);
        data.AddParam("Playboard " + page.StationNumber);
    } else if (mode == 1) {
        data.DBSQL += " where LOG_PARAM_C.RES_CLIENT_IP starting with 'WHEEL_'";
    } else if (mode == 2) {
        data.DBSQL += " where (LOG_PARAM_C.RES_CLIENT_IP starting with 'TERMINAL_' or LOG_PARAM_C.RES_CLIENT_IP "
                      "starting with 'PLATFORM_') and LOG_PARAM_C.RES_CLIENT_IP <> 'WHEEL_1'";
    }
}

void GamesStatement(int, const TStationLogPanel::Filter& page, TDBDataSet& data)
{
    // Win number 37 is shown as "00". The placeholder is the procedure's second argument and not a
    // where condition, so it needs a value on every call.
    data.DBSQL = "select LOG_GAMES.RES_GAME_ID as GAME_NUMBER, replace(LOG_GAMES.RES_RNG_HOST_IP, '_', ' ') as RNG_HOST," +
                 TimeText("LOG_GAMES.RES_GAME_START", "GAME_STARTED") + "," +
                 TimeText("LOG_GAMES.RES_GAME_BETS_CLOSED", "BETS_CLOSED") + "," +
                 TimeText("LOG_GAMES.RES_GAME_FINISHED", "GAME_COMPLETED") +
                 ", case LOG_GAMES.RES_GAME_WIN_NUMBER when 37 then '00' else LOG_GAMES.RES_GAME_WIN_NUMBER end as "
                 "WINNUMBER, LOG_GAMES.RES_GAME_FINISH_STRING as LAST_MESSAGE from LOG_GAMES_2(1000, ?) LOG_GAMES";
    // An empty source is treated like the slider's "All RNG-s" entry, whose id is also "%".
    data.AddParam(page.Source.empty() ? std::string("%") : page.Source);
}

void CreditStatement(int mode, const TStationLogPanel::Filter& page, TDBDataSet& data)
{
    const std::string stationFrom = ClientLabel("FROM_IP", logsql::kCreditWords);
    const std::string stationTo = ClientLabel("TO_IP", logsql::kCreditWords);
    // The subject is the station's side of the transfer, whichever way the credit went. From
    // TERMINAL_3 to ROULETTE the subject is the label of TERMINAL_3 and the type BET; from
    // ROULETTE to TERMINAL_3 the subject stays the same and the type is WIN. The first matching
    // "when" decides, so a transfer between two stations is shown under the sender.
    data.DBSQL =
        "select GAME_ID as GAME_NUMBER," + ClientLabel("CLIENT_TEXT", logsql::kCreditWords) +
        " as TRANSACTION_MADE_BY, case when FROM_IP = 'ROULETTE' then" + stationTo +
        " when FROM_IP starting with 'TERMINAL_' or FROM_IP starting with 'PLATFORM_' then" + stationFrom +
        " when TO_IP starting with 'TERMINAL_' or TO_IP starting with 'PLATFORM_' then" + stationTo +
        " else FROM_IP || ' ' || TO_IP end as SUBJECT_STRING,"
        " case when FROM_IP = 'ROULETTE' then '   WIN'"
        " when FROM_IP starting with 'TERMINAL_' or FROM_IP starting with 'PLATFORM_' then"
        " case TO_IP when 'ROULETTE' then 'BET' else case CLIENT_TEXT when 'MONEY_OUT' then 'Payout' end end"
        " else case CLIENT_TEXT when 'MONEY_IN' then 'Payin' else replace(FROM_IP, '_', ' ') end"
        " end as TRANSACTION_TYPE,"
        " cast(CREDIT_VALUE as varchar(20)) as CREDIT_VALUE,"
        " case CREDIT_TYPE when 11 then 'Cashable credit' when 12 then 'Non-restricted credit'"
        " when 10 then 'Restricted credit' when 13 then 'Fichas' when 14 then 'Reserva' when 15 then 'Banco'"
        " else 'Unknown credit type' end as CREDIT_TYPE, TRANS_ID as CT_ID, " +
        TimeText("TIME_STAMP", "OPERATION_TIME") + " from CREDIT_TRANSFERS";
    if (mode == 0) {
        // The station can be sender or receiver, so its id is bound twice, once for each
        // placeholder.
        data.DBSQL += " where (FROM_IP = ? or TO_IP = ?)";
        data.AddParam(page.ClientID);
        data.AddParam(page.ClientID);
    }
    data.DBSQL += " order by TRANS_ID descending";
}

// Money-conversion ids and their words, pay-in and pay-out.
struct MoneyKind {
    // Both ends belong to the range. A single id has low equal to high, which lets MoneyWords use
    // one "between" form for all entries.
    int low;
    int high;
    const char* in;
    const char* out;
};
// The ranges must not overlap, since the first match in the generated SQL case wins.
const MoneyKind kMoneyKinds[] = {
    {1001, 1001, "PayIN AdminKey Restricted", "Handpay Restricted"},
    {1002, 1002, "PayIN AdminKey Cashable", "Handpay Cashable"},
    {1003, 1003, "PayIN AFT Restricted", "PayOUT AFT Restricted"},
    {1004, 1004, "PayIN AFT Cashable", "PayOUT AFT Cashable"},
    {1005, 1005, "PayIN Ticket Restricted", "PayOUT Ticket Restricted"},
    {1006, 1006, "PayIN Ticket Cashable", "PayOUT Ticket Cashable"},
    {1009, 1009, "PayIN AdminKey Non-Restricted", "Handpay Non-Restricted"},
    {1011, 1011, "PayIN AFT Non-Restricted", "PayOUT AFT Non-Restricted"},
    {1013, 1013, "PayIN Ticket Non-Restricted", "PayOUT Ticket Non-Restricted"},
    {2000, 2026, "PayIN Bill", "PayOUT Bill"},
    {3000, 3014, "PayIN Coin", "PayOUT Coin"},
};

// Turns the table into an SQL case for one direction. Id 2005 gives 'PayIN Bill' for in and
// 'PayOUT Bill' for out; an id outside the table, such as 1007, shows the raw DIRECTION. The words
// are put between single quotes unescaped, so none may contain a quote.
std::string MoneyWords(bool in)
{
    // The leading blank is needed because MoneyStatement appends this text straight after "then".
    std::string text = " case";
    for (const MoneyKind& kind : kMoneyKinds)
        text += " when MONETARY.MON_C_ID between " + std::to_string(kind.low) + " and " + std::to_string(kind.high) +
                " then '" + (in ? kind.in : kind.out) + "'";
    return text + " else MONETARY.DIRECTION end";
}

void MoneyStatement(int mode, const TStationLogPanel::Filter& page, TDBDataSet& data)
{
    // Money is kept in money units exact to the thousandth; shown to the cent.
    data.DBSQL = "select " + TimeText("MONETARY.TIME_STAMP", "OP_TIME") +
                 ", cast(cast(MONETARY.MONEY_VALUE as numeric(18,2)) as varchar(24)) as MONEY_VALUE,"
                 " cast(? as varchar(16)) as CURRENCY,"
                 " cast(MONETARY.CREDIT_VALUE as varchar(20)) as ASSIGNED_CREDIT,"
                 " case trim(MONETARY.DIRECTION) when 'IN' then" +
                 MoneyWords(true) + " when 'OUT' then" + MoneyWords(false) +
                 " else MONETARY.DIRECTION end as TRANSACTION_TYPE,"
                 // A pay-in whose bill went back (CONFIRMED 2) credited nothing.
                 " case MONETARY.CONFIRMED when 0 then 'Error' when 2 then 'Cancelled' else 'OK' end as STATUS,"
                 " MONETARY.MON_ID," +
                 ClientLabel("MONETARY.CLIENT_IP", logsql::kMoneyWords) + " as STATION from MONETARY";
    // The currency's placeholder stands in the select list, ahead of the where clause, so it has
    // to be bound before the client id.
    data.AddParam(TPanelBase::Currency);
    if (mode == 0) {
        data.DBSQL += " where MONETARY.CLIENT_IP = ?";
        data.AddParam(page.ClientID);
    }
    data.DBSQL += " order by MONETARY.MON_ID descending";
}

// Has neither modes nor placeholders, so it ignores the filter. The profit is the house's: 500
// credits bet and 620 won give -120.
void RouletteStatement(int, const TStationLogPanel::Filter&, TDBDataSet& data)
{
    data.DBSQL = "select " + TimeText("LOG_CRE_ROULETTE.RES_OP_DATE", "OP_DATE", false) +
                 ", cast(LOG_CRE_ROULETTE.RES_BET_CRE as varchar(20)) as BET_SUM,"
                 " cast(LOG_CRE_ROULETTE.RES_WIN_CRE as varchar(20)) as WIN_SUM,"
                 " cast(LOG_CRE_ROULETTE.RES_BET_CRE - LOG_CRE_ROULETTE.RES_WIN_CRE as varchar(20)) as PROFIT"
                 " from LOG_CRE_ROULETTE(21)";
}

// This and the next two columns serve the pages whose SQL comes from LogRows; a renamed alias
// there must be renamed here too. The parameter page also uses kClient.
const Column kTime{801, "Time", "LOG_TIME", 180, kLeft, false};
const Column kClient{807, "Client", "CLIENT", 102, kLeft, false};
const Column kMessage{808, "Message", "LOG_MESSAGE", kRest, kLeft, false};

const Entry kOnlyStation{"", 0, true};
// The statements of the pages using this entry test only for mode 0, so 1 leaves the station
// condition out.
const Entry kShowAll{"Show ALL", 1, false};

// In the order of TStationLogPanel::Kind; the jackpot and totals pages have
// classes of their own.
const LogKind kKinds[TStationLogPanel::KIND_COUNT] = {
    {908, "Event log", "CLIENT", 3, false, false, true,
     {{"Show ALL", 3, false}, kOnlyStation, {"Only Game", 1, false}, {"All Platf.", 2, false}},
     {{0, " [ Showing only events for PLATFORM ", true, " ]"},
      {1, " [ Showing only events for WHEELs ]", false, ""},
      {2, " [ Showing events for ALL PLATFORMS ]", false, ""},
      {-1, " [ Showing ALL events - Filter is OFF ]", false, ""}},
     {kTime, kClient, kMessage},
     EventStatement},
    {923, "Gaming Machine day totals log", "OP_DATE", 0, true, false, false,
     {},
     {},
     {{822, "Date", "OP_DATE", 240, kLeft, false},
      {817, "Total bet", "BET_SUM", 240, kLeft, true},
      {818, "Total win", "WIN_SUM", 240, kLeft, true},
      {821, "Profit", "PROFIT", kRest, kLeft, true}},
     RouletteStatement},
    {903, "Credit log", "GAME_NUMBER", 0, false, false, true,
     {kOnlyStation, kShowAll},
     {{0, " [ Showing only CREDITS for PLATFORM ", true, " ]"},
      {-1, " [ Showing ALL CREDIT events - Filter is OFF ]", false, ""}},
     {{807, "Platform", "SUBJECT_STRING", 180, kLeft, false},
      {801, "Time", "OPERATION_TIME", 180, kLeft, false},
      {802, "Game ID", "GAME_NUMBER", 120, kRight, false},
      {803, "Tr. made by", "TRANSACTION_MADE_BY", 144, kLeft, false},
      {804, "Tr. type", "TRANSACTION_TYPE", 120, kCentre, false},
      {805, "Credit type", "CREDIT_TYPE", 144, kCentre, false},
      {806, "Value", "CREDIT_VALUE", kRest, kCentre, true}},
     CreditStatement},
    {}, // JACKPOTS
    {931, "Ticket log", "CLIENT", 0, false, true, true,
     {kOnlyStation, kShowAll},
     {{0, " [ Showing only TICKETS for PLATFORM ", true, " ]"},
      {-1, " [ Showing ALL TICKETS - Filter is OFF ]", false, ""}},
     {kTime, kClient, kMessage},
     TicketStatement},
    {932, "Operator activity log", "CLIENT", 0, false, false, true,
     {kOnlyStation, kShowAll},
     {{0, " [ Showing only ACTIVITY on PLATFORM ", true, " ]"},
      {-1, " [ Showing ACTIVITY on ALL PLATFORMS - Filter is OFF ]", false, ""}},
     {kTime, kClient, kMessage},
     OperatorStatement},
    {930, "SAS log", "CLIENT", 0, false, true, true,
     {kOnlyStation, kShowAll},
     {{0, " [ Showing only SAS events for PLATFORM ", true, " ]"},
      {-1, " [ Showing ALL SAS events - Filter is OFF ]", false, ""}},
     {kTime, kClient, kMessage},
     SasStatement},
    {924, "Old games log", "GAME_NUMBER", 0, false, false, true,
     {},
     {},
     {{802, "GameID", "GAME_NUMBER", 99, kLeft, false},
      {823, "Game Host", "RNG_HOST", 78, kLeft, false},
      {809, "Started", "GAME_STARTED", 168, kLeft, false},
      {810, "Bets closed", "BETS_CLOSED", 168, kLeft, false},
      {811, "Finished", "GAME_COMPLETED", 168, kLeft, false},
      {812, "Win", "WINNUMBER", 44, kLeft, false},
      {808, "Message", "LAST_MESSAGE", kRest, kLeft, false}},
     GamesStatement},
    {905, "Parameter changes log", "CLIENT", 3, false, false, true,
     {{"Show ALL", 3, false}, kOnlyStation, {"Only Game", 1, false}, {"All Platf.", 2, false}},
     {{0, " [ Showing changes for PLATFORM ", true, " ]"},
      {1, " [ Showing only changes for GAME parameters ]", false, ""},
      {2, " [ Showing changes for all PLATFORMS ]", false, ""},
      {-1, " [ Showing ALL PARAMETER CHANGES - Filter is OFF ]", false, ""}},
     {{801, "Time", "OP_TIME", 180, kLeft, false}, kClient, {808, "Message", "P_MESSAGE", kRest, kLeft, false}},
     ParamStatement},
    {904, "Money log", "MONEY_VALUE", 0, false, false, true,
     {kOnlyStation, kShowAll},
     {{0, " [ Showing only logs for PLATFORM ", true, " ]"},
      {-1, " [ Showing ALL logs - Filter is OFF ]", false, ""}},
     {{801, "Time", "OP_TIME", 180, kLeft, false},
      {807, "Client", "STATION", 102, kRight, false},
      {814, "Money value", "MONEY_VALUE", 144, kRight, false},
      {815, "Currency", "CURRENCY", 80, kLeft, false},
      {816, "Assigned credit", "ASSIGNED_CREDIT", 144, kRight, false},
      {804, "Transaction type", "TRANSACTION_TYPE", 210, kLeft, false},
      {813, "Status", "STATUS", kRest, kCentre, false}},
     MoneyStatement},
    {}, // DAY_TOTALS
    {}, // MONTH_TOTALS
};

// The wheels and random sources of the games page: caption, id.
const std::pair<const char*, const char*> kGameSources[] = {
    {"All RNG-s ", "%"},     {"WHEEL 1", "WHEEL_1"}, {"WHEEL 2", "WHEEL_2"}, {"WHEEL 3", "WHEEL_3"},
    {"LADY 1", "LADY_1"},    {"LADY 2", "LADY_2"},   {"LADY 3", "LADY_3"},
};

// The cast matters here and in IsDigit: the ctype functions are undefined for negative values,
// which a plain char can hold for bytes above 127.
bool IsHex(char c)
{
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}
bool IsDigit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

} // namespace

// Expects a kind whose table row is filled; Make sends the other three kinds to their own classes.
TStationLogPanel::TStationLogPanel(gcn::Container* parent, int x, int y, int w, int h, Kind kind)
    : TLogBase(parent, x, y, w, h), mKind(kind)
{
    SetBackgroundImage(nullptr);
    const LogKind& info = kKinds[mKind];
    bShowPleaseWait = info.pleaseWait;
    pMyDataSet->KEY_FIELD = info.keyField;
    FilterMode = info.startMode;
    // The games page picks a source by its string id, and the running value only tells the entries
    // apart. Other pages pick by mode number and leave the string empty.
    if (mKind == GAMES) {
        int value = 0;
        for (const auto& [caption, id] : kGameSources)
            pFilterSlideValue->AddValue(caption, id, value++);
    } else {
        for (const Entry& entry : info.entries)
            if (entry.caption != nullptr)
                pFilterSlideValue->AddValue(entry.station ? "Only PLATF. " + StationNumber : entry.caption, "",
                                            entry.mode);
    }
    // String and number together must name an entry added above: "%" with 0 on the games page, the
    // empty string with startMode elsewhere.
    pFilterSlideValue->SetValue(mKind == GAMES ? "%" : "", FilterMode);
    pFilterSlideValue->setVisible(info.filter);
    pMyGrid->AutoGet = 0;
    for (const Column& column : info.columns)
        if (column.field != nullptr)
            pMyGrid->AddTitleColumn("", column.field, column.width, column.alignment, false);
    // Must follow the loop above, which adds the columns with empty captions; this call fills them
    // in. Being made from a constructor, it runs this class's version even if a subclass overrides
    // it.
    OnMenuLanguageChange();
}

// The way to create a page when the kind is only known at run time. The kind has to be below
// KIND_COUNT, because the default branch uses it as an index into the table.
TLogBase* TStationLogPanel::Make(gcn::Container* parent, int x, int y, int w, int h, Kind kind)
{
    switch (kind) {
    case JACKPOTS:
        return new TJackpotHistoryLog(parent, x, y, w, h);
    case DAY_TOTALS:
        return new TPBTotalLogPanel(parent, x, y, w, h, TPBTotalLogPanel::DAILY);
    case MONTH_TOTALS:
        return new TPBTotalLogPanel(parent, x, y, w, h, TPBTotalLogPanel::MONTHLY);
    default:
        return new TStationLogPanel(parent, x, y, w, h, kind);
    }
}

std::string TStationLogPanel::Title() const
{
    const LogKind& kind = kKinds[mKind];
    return MenuText(kind.titleId, kind.title);
}

// Appends the first suffix that fits the current mode. On the credit page in mode 0 at station 5
// the title is followed by " [ Showing only CREDITS for PLATFORM 5 ]". Pages with no suffixes, the
// games and day totals, show the bare title.
std::string TStationLogPanel::Caption() const
{
    std::string caption = Title();
    for (const Suffix& suffix : kKinds[mKind].suffixes) {
        // Mode -1 fits everything, so that entry has to stand last in its list or it would hide
        // those after it.
        if (suffix.before == nullptr || (suffix.mode != FilterMode && suffix.mode != -1))
            continue;
        caption += suffix.before;
        if (suffix.station)
            caption += StationNumber + suffix.after;
        // Without this stop the -1 entry would be added after a suffix that already matched.
        break;
    }
    return caption;
}

std::string TStationLogPanel::Hint() const
{
    // A first suffix stands for having filter modes. The games page has a slider but no suffixes,
    // so it gets no hint.
    if (kKinds[mKind].suffixes[0].before != nullptr && HasButtonKeyboard())
        return "press [ PAY ] button to change filter";
    return "";
}

void TStationLogPanel::BuildStatement(Kind kind, int mode, const Filter& filter, TDBDataSet& data)
{
    // The statement functions only add parameters. Values left from the previous refresh would
    // come first and be taken for the new placeholders.
    data.ClearParams();
    // The pointer is null for JACKPOTS, DAY_TOTALS and MONTH_TOTALS, so the kind must not be one
    // of these.
    kKinds[kind].statement(mode, filter, data);
}

int TStationLogPanel::OnRefresh(bool)
{
    // The statement is rebuilt on each refresh, so a changed slider or station takes effect here.
    // The slider's string is empty except on the games page, whose statement alone reads it.
    BuildStatement(mKind, FilterMode, {ClientID, StationNumber, pFilterSlideValue->GetstrValue()}, *pMyDataSet);
    SetTitle(Caption(), Hint());
    return 0;
}

int TStationLogPanel::OnAfterGridRefresh()
{
    // Before any frame shows the rows: this runs on the draw thread right
    // after the rows came in.
    if (kKinds[mKind].masked) {
        // Held while the texts are rewritten in place, and released at the end of this block,
        // before the base class runs.
        auto lock = pMyDataSet->LockRows();
        const int field = pMyDataSet->GetFieldIxByName("LOG_MESSAGE");
        for (TDBRow* row : pMyDataSet->Rows)
            for (TDBField& value : row->Fields)
                if (value.ix == field && value.fType == TDBField::FT_TEXT)
                    value.STR_Data = MaskSecrets(value.STR_Data);
    }
    return TLogBase::OnAfterGridRefresh();
}

void TStationLogPanel::OnMenuLanguageChange()
{
    TLogBase::OnMenuLanguageChange();
    SetTitle(Caption(), Hint());
    // Captions are numbered from 1 and unused slots are not counted, which matches the order in
    // which the constructor added the columns.
    int number = 1;
    for (const Column& column : kKinds[mKind].columns) {
        if (column.field == nullptr)
            continue;
        std::string caption = MenuText(column.messageId, column.caption);
        // Gives for example "Total bet [Credit]", with both parts taken from the menu language.
        if (column.inCredits)
            caption += " [" + MenuText(709, "Credit") + "]";
        pMyGrid->SetTitleColumnCaption(number++, caption);
    }
}

// Scans once from left to right and overwrites characters in place, so length and separators stay.
// "Ticket 1234-5678-9012-3456" becomes "Ticket ****-****-****-3456".
std::string TStationLogPanel::MaskSecrets(const std::string& text)
{
    std::string out = text;
    size_t i = 0;
    while (i < out.size()) {
        if (!IsHex(out[i])) {
            ++i;
            continue;
        }
        // A hex letter inside a word, like the "c" in "Ticket", must not start a run, so the rest
        // of that word is passed over.
        if (i > 0 && std::isalpha(static_cast<unsigned char>(out[i - 1]))) {
            while (i < out.size() && std::isalnum(static_cast<unsigned char>(out[i])))
                ++i;
            continue;
        }
        // A run of digits, in groups split by single blanks or dashes, or a
        // run of hexadecimal digits.
        size_t end = i;
        // Counts digits only, not the blanks or dashes between groups, so the limits below hold
        // however the code is grouped.
        size_t digits = 0;
        bool decimal = true;
        while (end < out.size()) {
            if (IsHex(out[end])) {
                // One letter from a to f turns the whole run hexadecimal for good. From then on it
                // needs 16 digits and no longer continues across a blank or dash.
                decimal = decimal && IsDigit(out[end]);
                ++digits;
                ++end;
            } else if ((out[end] == ' ' || out[end] == '-') && end + 1 < out.size() && IsDigit(out[end + 1]) &&
                       decimal && digits > 0) {
                // A separator is taken in only when a digit follows directly, so a run never ends
                // in a blank and two blanks in a row end it.
                ++end;
            } else {
                break;
            }
        }
        // A word that only starts like hex ("Bad", "face") is no key.
        const bool wordEdge = end >= out.size() || !std::isalpha(static_cast<unsigned char>(out[end]));
        // In "2024-01-15 12:30:00" the run stops at the first colon with 10 digits, below 12, so
        // the time stays readable. Hexadecimal runs need 16.
        const bool secret = wordEdge && (decimal ? digits >= 12 : digits >= 16);
        if (secret) {
            size_t keep = 4;
            // Goes backwards so that the last four digits are met first; separators are skipped
            // without using up any of the four.
            for (size_t k = end; k > i; --k) {
                char& c = out[k - 1];
                if (!IsHex(c))
                    continue;
                if (keep > 0)
                    --keep;
                else
                    c = '*';
            }
        }
        // Continues behind the run, so its characters are not examined a second time.
        i = end == i ? i + 1 : end;
    }
    return out;
}
