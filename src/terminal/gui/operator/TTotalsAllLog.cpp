/*
 * Fills a paged grid of station totals for a period picked on a slider. The constructor lays out
 * ten grids from two tables, kPages for the named totals and kBills for the bill counts, and gives
 * the slider one caption per period. Moving the slider changes FilterMode in logic(), which asks
 * the base for a later refresh; OnRefresh() then turns FilterMode into a meter id offset and
 * writes the statement into the data set that the pages show. OnAfterGridRefresh() marks the sum
 * row once rows are there. The field names in the columns must match those the statement selects.
 */
#include "terminal/gui/operator/TTotalsAllLog.h"

#include <ctime>

#include "MyUtilsUTF8.h"
#include "TApplication.h"
#include "terminal/meters/TCounterSystem.h"
#include "terminal/gui/widgets/TDBGrid.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleSlider.h"

using tavik_sdl2::pApp;

namespace {

constexpr unsigned kLeft = 0;
constexpr unsigned kRight = 2;
// A marker, not a width in pixels: it goes to the grid as it is, so code that scales widths must
// leave it alone. It stands on the last column of most pages.
constexpr int kRest = -1;
// The grid's width the columns are drawn for, and the room under the grid
// for the footer and the buttons.
constexpr int kDesignGridWidth = 1240;
// The grid starts at 55 and is h - 149 high, so it ends at h - 94, six pixels above the footer
// labels at h - 88. Change the three numbers together.
constexpr int kGridBelow = 149;

// Lower case, indexed from 0 for January; Capitalised() raises the first letter where a name is
// shown.
const char* const kMonths[12] = {"january", "february", "march",     "april",   "may",      "june",
                                 "july",    "august",   "september", "october", "november", "december"};

// One grid column. The field has to be a name or alias the statement returns, since the grid is
// told which value to show by that name alone.
struct Column {
    const char* field;
    const char* caption;
    const char* caption2;
    int width;
    bool money;
};

// Money columns (and the payback, a percentage written as money is) carry
// true; a second caption line where there is one.
const std::vector<Column> kPages[TTotalsAllLog::PAGES] = {
    {{"RES_TOTAL_IN", "Total In", "", 180, true},
     {"RES_TOTAL_OUT", "Total Out", "", 180, true},
     {"RES_TOTAL_BETS", "Total Bets", "", 180, true},
     {"RES_TOTAL_WINS", "Total Wins", "", 180, true},
     {"RES_TOTAL_PROFIT", "Total Profit", "", 180, true},
     {"RES_PAYBACK_PERCENT", "Payback", "", 188, true}},
    {{"RES_ADMIN_KEY_IN", "Attendant In", "", 210, true},
     {"RES_HANDPAY", "Attendant Out", "Handpay", 210, true},
     {"RES_ATTENDANT_PAID_CANCELLED", "Attendant Out", "Player Initiated Handpay", 210, true},
     {"RES_TOTAL_RES_BETS", "Total Restricted Bets", "", 210, true},
     {"RES_TOTAL_NONRES_BETS", "Total NonRestricted Bets", "", kRest, true}},
    {{"RES_GAMES_PLAYED", "Games", "Played", 95, false},
     {"RES_GAMES_WON", "Games Won", "", 115, false},
     {"RES_GAMES_LOST", "Games Lost", "", 115, false},
     {"RES_GAMES_SINCE_POWER_UP", "Games Since", "Power Up", 130, false},
     {"RES_GAMES_SINCE_DOOR_CLOSE", "Games Since", "Door Closure", 130, false},
     {"RES_GAMBLE_TOTAL_BET", "Gamble Total", "Bet", 130, true},
     {"RES_GAMBLE_TOTAL_WIN", "Gamble Total", "Win", 130, true},
     {"RES_GAMBLE_GAMES_PLAYED", "Gamble Games", "Played", 130, false},
     {"RES_GAMBLE_GAMES_WON", "Gamble Games", "Won", kRest, false}},
    {{"RES_POWER_UP_COUNT", "Power Up", "Counter", 215, false},
     {"RES_DOOR_CLOSE_COUNT", "External Door", "Open Counter", 215, false},
     {"RES_LOGIC_DOOR_CLOSE_COUNT", "Logic Door", "Open Counter", 215, false},
     {"RES_DEPOSIT_DOOR_CLOSE_COUNT", "Deposit Box Door", "Open Counter", 215, false},
     {"RES_STACKER_OPEN_COUNT", "Stacker Remove", "Counter", kRest, false}},
    {{"RES_PAYTABLE_OUT", "Machine Paid", "Paytable Win", 180, true},
     {"RES_INTERNAL_BONUS_OUT", "Machine Paid", "Progressive Win", 180, true},
     {"RES_BONUS_OUT", "Machine Paid", "External Bonus Win", 180, true},
     {"RES_PAYTABLE_JACKPOT_OUT", "Attendant Paid", "Paytable Win", 180, true},
     {"RES_INTERNAL_BONUS_JACKPOT_OUT", "Attendant Paid", "Progressive Win", 180, true},
     {"RES_BONUS_JACKPOT_OUT", "Attendant Paid", "External Bonus Win", kRest, true}},
    {{"RES_COIN_IN", "Coin In", "", 183, true},
     {"RES_COIN_OUT", "Coin Out", "", 183, true},
     {"RES_BILL_IN", "Bill In", "", 183, true},
     {"RES_BILL_OUT", "Bill Out", "", 183, true},
     {"RES_STACKER_TOTAL", "Stacker Total", "", 183, true},
     {"RES_BILLS_IN_STACKER", "Stacker Quantity", "", kRest, false}},
    {{"RES_ELECTRONIC_IN", "Electronic In", "", 150, true},
     {"RES_ELECTRONIC_OUT", "Electronic Out", "", 170, true},
     {"RES_ELECTRONIC_CASH_IN_CENTS", "Electronic", "Cashable In", 150, true},
     {"RES_ELECTRONIC_CASH_OUT_CENTS", "Electronic", "Cashable Out", 150, true},
     {"RES_ELECTRONIC_RES_IN_CENTS", "Electronic", "Restricted In", 120, true},
     {"RES_ELECTRONIC_RES_OUT_CENTS", "Electronic", "Restricted Out", 104, true},
     {"RES_ELECTRONIC_NONRES_IN_CENTS", "Electronic", "NonRestricted In", 120, true},
     {"RES_ELECTRONIC_NONRES_OUT_CENTS", "Electronic", "NonRestricted Out", kRest, true}},
    {{"RES_TICKET_IN", "Ticket In", "", 95, true},
     {"RES_TICKET_OUT", "Ticket Out", "", 95, true},
     {"RES_TICKET_CASH_IN", "Ticket Cashable In", "", 150, true},
     {"RES_TICKET_CASH_OUT", "Ticket Cashable Out", "", 150, true},
     {"RES_TICKET_RES_IN", "Ticket Restricted In", "", 130, true},
     {"RES_TICKET_RES_OUT", "Ticket Restricted Out", "", 130, true},
     {"RES_TICKET_NONRES_IN", "Ticket NonRestricted In", "", 150, true},
     {"RES_TICKETS_IN_QTY", "Tickets In", "Quantity", 95, false},
     {"RES_TICKETS_OUT_QTY", "Tickets Out", "Quantity", kRest, false}},
    {},
    {},
};

// Each number is used twice, as a column caption and as the end of a RES_TOTAL_BILLS_ field name.
// The constructor splits the 24 entries at index 13, so adding or removing one also means changing
// the bounds 13 and 24 there.
const int kBills[] = {1,    2,    5,     10,    20,    25,    50,     100,    200,    250,    500,     1000,
                      2000, 2500, 5000,  10000, 20000, 25000, 50000,  100000, 200000, 250000, 500000, 1000000};

// Every field the statement selects beyond the computed ones.
const char* const kSelect =
    "select RES_CLIENT_IP, RES_CLIENT_CAPTION, RES_TOTAL_IN, RES_TOTAL_OUT,"
    " (RES_TOTAL_BETS-RES_TOTAL_WINS+RES_PAYOUT_ROUNDED_TOTAL) as RES_TOTAL_PROFIT,"
    " RES_TOTAL_BETS, RES_TOTAL_WINS, RES_TOTAL_RES_BETS, RES_TOTAL_NONRES_BETS, RES_BILL_IN, RES_BILL_OUT,"
    " RES_STACKER_TOTAL, RES_BILLS_IN_STACKER, RES_COIN_IN, RES_COIN_OUT, RES_ELECTRONIC_IN, RES_ELECTRONIC_OUT,"
    " RES_ELECTRONIC_CASH_IN_CENTS, RES_ELECTRONIC_CASH_OUT_CENTS, RES_ELECTRONIC_RES_IN_CENTS,"
    " RES_ELECTRONIC_RES_OUT_CENTS, RES_ELECTRONIC_NONRES_IN_CENTS, RES_ELECTRONIC_NONRES_OUT_CENTS,"
    " RES_HANDPAY, RES_ADMIN_KEY_IN,"
    " (RES_HANDPAY - RES_PAYTABLE_JACKPOT_OUT - RES_INTERNAL_BONUS_JACKPOT_OUT - RES_BONUS_JACKPOT_OUT)"
    " as RES_ATTENDANT_PAID_CANCELLED,"
    " RES_BONUS_CASH_IN_CENTS, RES_BONUS_NONRES_IN_CENTS, RES_BONUS_OUT, RES_BONUS_JACKPOT_OUT,"
    " RES_INTERNAL_BONUS_OUT, RES_INTERNAL_BONUS_JACKPOT_OUT, RES_PAYTABLE_OUT, RES_PAYTABLE_JACKPOT_OUT,"
    " RES_TICKET_IN, RES_TICKET_OUT, RES_TICKETS_IN_QTY, RES_TICKETS_OUT_QTY, RES_TICKET_CASH_IN,"
    " RES_TICKET_CASH_OUT, RES_TICKET_RES_IN, RES_TICKET_RES_OUT, RES_TICKET_NONRES_IN, RES_JACKPOT_WIN,"
    " RES_JACKPOTS_WON,"
    " cast(RES_BET_PROFIT_PERCENT as varchar(15)) as RES_BET_PROFIT_PERCENT,"
    " cast(RES_PAYIN_PROFIT_PERCENT as varchar(15)) as RES_PAYIN_PROFIT_PERCENT,"
    " RES_PAYBACK_PERCENT,"
    " RES_GAMES_PLAYED, RES_GAMES_WON, RES_GAMES_LOST, RES_GAMES_SINCE_POWER_UP, RES_GAMES_SINCE_DOOR_CLOSE,"
    " RES_POWER_UP_COUNT, RES_DOOR_CLOSE_COUNT, RES_LOGIC_DOOR_CLOSE_COUNT, RES_DEPOSIT_DOOR_CLOSE_COUNT,"
    " RES_STACKER_OPEN_COUNT, RES_GAMBLE_TOTAL_BET, RES_GAMBLE_TOTAL_WIN, RES_GAMBLE_GAMES_PLAYED,"
    " RES_GAMBLE_GAMES_WON, RES_CREDITOS_TOTAL, RES_RESERVA_TOTAL, RES_BANCO_TOTAL, RES_FICHAS_TOTAL,"
    " RES_RESERVA_TO_CREDITOS, RES_BANCO_TO_CREDITOS, RES_FICHAS_TO_BANCO, RES_RETURN_CHANGE_TOTAL,"
    " RES_CYCLES_COMPLETED, RES_FG_TOTAL_BET, RES_FG_FICHAS_WIN, RES_FG_PREMIO_WIN, RES_FG_NADA_WIN,"
    " RES_FG_RES_FICHAS_COUNT, RES_FG_RES_PREMIO_COUNT, RES_FG_RES_NADA_COUNT, RES_FG_RES_MYSTERY_COUNT,"
    " RES_FG_TOTAL_GAMES, RES_FG_20_GAMES, RES_FG_40_GAMES, RES_FG_50_GAMES, RES_FG_60_GAMES, RES_FG_80_GAMES,"
    " RES_FG_100_GAMES, RES_FG_200_GAMES, RES_FG_300_GAMES, RES_FG_600_GAMES";

// Reads a parameter as text. No application, no such parameter and a null value all come back as
// an empty string, so callers test for empty alone.
std::string Param(const char* name)
{
    tavik_sdl2::TAppParam* p = pApp != nullptr ? pApp->GetParam(name, 15) : nullptr;
    return p != nullptr && !p->IsNull() ? p->AsString() : std::string();
}

std::tm Now()
{
    // localtime_r fills a struct of our own, so a call on another thread cannot overwrite it.
    // Callers add 1 to tm_mon and 1900 to tm_year.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

// The month (0 to 11) and year a month value of the chooser stands for.
std::pair<int, int> ChosenMonth(int filterMode, int month, int year)
{
    // In February 2024, value 5 gives 2 - 5 = -3; adding 12 makes 9, October, and the year drops
    // to 2023. Value 1 gives 1, February itself.
    int index = month - filterMode; // month is 1 to 12, value 1 the month itself
    while (index < 0) {
        index += 12;
        --year;
    }
    return {index, year};
}

std::string Capitalised(const std::string& text)
{
    // An empty text is returned early because substr(1) on it would throw. The first byte alone is
    // raised, which is enough for the plain letters of the month names.
    return text.empty() ? text : MyUtils::ToUppercase(text.substr(0, 1)) + text.substr(1);
}

} // namespace

// Values 1 to 6 are months counted back from the current one, 7 to 11 years counted back from this
// year, and anything else gives 0. The month handed on is a number from 0 to 11: in March, value 1
// gives (2 + 13) % 12 = 3 and value 4 gives (2 + 10) % 12 = 0 for December. For years, value 9
// seen from 2024 takes 2022.
int TTotalsAllLog::PeriodOffset(int filterMode, int month, int year)
{
    if (filterMode >= 1 && filterMode <= 6)
        return static_cast<int>(getMonthCounterId(0, (month - 1 + 14 - filterMode) % 12));
    if (filterMode >= 7 && filterMode <= 11)
        return static_cast<int>(getYearLeap(year - (filterMode - 7)) * 1000);
    return 0;
}

// Uses the same value ranges as PeriodOffset(), so a caption and the data behind it name the same
// period. Months carry no year here; TitleSuffix() adds it.
std::string TTotalsAllLog::PeriodCaption(int filterMode, int month, int year)
{
    if (filterMode >= 1 && filterMode <= 6)
        return Capitalised(kMonths[ChosenMonth(filterMode, month, year).first]);
    if (filterMode >= 7 && filterMode <= 11)
        return "Year " + std::to_string(year - (filterMode - 7));
    return "TOTALS";
}

// The text starts with two spaces because OnPageChange() appends it straight after the page count.
// The lifetime value adds nothing to the title.
std::string TTotalsAllLog::TitleSuffix(int filterMode, int month, int year)
{
    if (filterMode >= 1 && filterMode <= 6) {
        const auto [index, chosenYear] = ChosenMonth(filterMode, month, year);
        return "  for " + Capitalised(std::string(kMonths[index]) + " " + std::to_string(chosenYear));
    }
    if (filterMode >= 7 && filterMode <= 11)
        return "  for Year " + std::to_string(year - (filterMode - 7));
    return "";
}

TTotalsAllLog::TTotalsAllLog(gcn::Container* parent, int x, int y, int w, int h) : TLogBase(parent, x, y, w, h)
{
    // The base fits the page to a smaller screen: the grid and its columns
    // take the page's width, the grid stops above the footer.
    w = getWidth();
    // Both sizes are read back from the widget, since the parameters still hold what the caller
    // asked for. All positions below, the footer's included, depend on these two.
    h = getHeight();
    const int gridWidth = w - 40;
    pMyGrid->AutoGet = 0;
    pMyGrid->setX(21);
    pMyGrid->setY(55);
    pMyGrid->setWidth(gridWidth);
    pMyGrid->TitleBar->setWidth(gridWidth - 2);
    pMyGrid->DBListBox->setWidth(gridWidth - 2);
    pMyGrid->setHeight(h - kGridBelow);
    pMyGrid->setTitleBarHeight(40);
    const auto fitted = [&](int width) {
        // Widths shrink in proportion on a narrower page and are never stretched. With a page 1024
        // wide the grid is 984, so a column of 180 becomes 180 * 982 / 1238 = 142. The 2 taken off
        // both sides matches the inner width given to the title bar and the list.
        return width == kRest || gridWidth >= kDesignGridWidth ? width : width * (gridWidth - 2) / (kDesignGridWidth - 2);
    };
    for (int page = 0; page < PAGES; ++page) {
        // The base already made the first grid, so nine more are added. Every page begins with the
        // station column, so a row can be told by name wherever the operator pages to.
        TDBGrid* grid = page == 0 ? pMyGrid : AddPage();
        grid->AutoGet = 0;
        grid->AddTitleColumn("Station", "RES_CLIENT_CAPTION", fitted(150), kLeft, false);
        for (const Column& column : kPages[page])
            grid->AddTitleColumn(column.caption, column.caption2, column.field, fitted(column.width), kRight,
                                 column.money);
        // The last two entries of kPages are empty because their columns come from kBills: page 8
        // takes the bills 1 to 2000, page 9 those from 2500 to 1000000.
        if (page >= 8) {
            const size_t first = page == 8 ? 0 : 13;
            const size_t last = page == 8 ? 13 : 24;
            for (size_t i = first; i < last; ++i) {
                const std::string d = std::to_string(kBills[i]);
                // On page 8 the caption with 1000 gets 93 instead of 80 to fit its extra digit,
                // page 9 uses 95 throughout, and the last column on either page gets the rest
                // marker.
                const int width = i + 1 == last ? kRest : (page == 8 ? (kBills[i] == 1000 ? 93 : 80) : 95);
                grid->AddTitleColumn("Bills " + d, "", "RES_TOTAL_BILLS_" + d, fitted(width), kRight, false);
            }
        }
    }
    pMyGrid->SetFont(pGridFont.get());

    // The slider is set to the same value 0 below. logic() compares the two, and a difference
    // would count as a choice by the operator.
    FilterMode = 0;
    const std::tm now = Now();
    mCurrentYear = now.tm_year + 1900;
    mCurrentMonth = now.tm_mon + 1;
    // Value 0 is the lifetime. In March 2024 values 1 to 6 read March back to October, and 7 to 11
    // read Year 2024 back to Year 2020.
    for (int value = 0; value <= 11; ++value)
        pFilterSlideValue->AddValue(PeriodCaption(value, mCurrentMonth, mCurrentYear), "", value);
    pFilterSlideValue->SetValue("", 0);

    // The footer's three lines side by side, each in a third of its own:
    // counting from at the left, the date in the middle, the serial number
    // at the right.
    const int third = (w - 40) / 3;
    const int footerY = h - 88;
    // With a page 1280 wide a third is 413, so the three labels start at 20, 433 and 846 and the
    // last ends at 1259.
    pLblSerial = AddLabel(SerialCaption(), 20 + 2 * third, footerY, third, 23, gcn::Color(255, 255, 255));
    pLblSerial->setAlignment(gcn::Graphics::RIGHT);
    const std::string cleared = Param("RAM_CLEAR_DATE");
    // No label is made when the parameter is empty. Otherwise at most its first 16 characters are
    // shown.
    if (!cleared.empty())
        AddLabel("Counting from: " + cleared.substr(0, 16), 20, footerY, third, 23, gcn::Color(255, 255, 255));
    pLblCurrentDateTime->setPosition(20 + third, footerY);
    pLblCurrentDateTime->setWidth(third);
    pLblCurrentDateTime->setVisible(true);
}

// The station's serial number from the first, not the installation's
// name; one never set says so.
std::string TTotalsAllLog::SerialCaption()
{
    const std::string serial = Param("SERIAL_NUMBER");
    return MenuText(800, "Serial Number") + ": " + (SerialNumberSet(serial) ? serial : std::string("not set"));
}

// Rewrites the data set's key, text and parameters, with no page needed. Old parameters are
// cleared first, because the same data set is used on every refresh and the statement has a single
// placeholder.
void TTotalsAllLog::BuildStatement(int offset, TDBDataSet& data)
{
    std::string sql = kSelect;
    for (int d : kBills)
        sql += ", RES_TOTAL_BILLS_" + std::to_string(d);
    data.KEY_FIELD = "RES_CLIENT_IP";
    data.ClearParams();
    data.DBSQL = sql + " from LOG_TOTALS_ALL(?)";
    data.AddParam(offset);
}

// Prepares the statement for the period in FilterMode, then sets the title again so that it names
// that period. The flag passed in is not used.
int TTotalsAllLog::OnRefresh(bool)
{
    const std::tm now = Now();
    BuildStatement(PeriodOffset(FilterMode, now.tm_mon + 1, now.tm_year + 1900), *pMyDataSet);
    return OnPageChange();
}

// Builds the whole title anew on each call, since page, period and language can each have changed.
// mPageIndex counts from 0, the title from 1.
int TTotalsAllLog::OnPageChange()
{
    pLblCaption->setCaption(MenuText(943, "Totals detail log") + " [values are in " + Currency +
                            " where applicable] - Page " + std::to_string(mPageIndex + 1) + " of " +
                            std::to_string(mActivePagesCount) +
                            TitleSuffix(FilterMode, mCurrentMonth, mCurrentYear));
    return 0;
}

int TTotalsAllLog::OnAfterGridRefresh()
{
    pMyGrid->SelectLast();
    // The last row holds the sums: bold on every page.
    const int rows = pMyDataSet->Count();
    // The row count itself is the value set: five rows give 5, and an empty result gives -1, so
    // nothing is marked.
    for (int page = 0; page < mActivePagesCount; ++page)
        pPageGrid[page]->DBListBox->highlightedRow = rows > 0 ? rows : -1;
    return 0;
}

void TTotalsAllLog::logic()
{
    if (!isVisible())
        return;
    // FilterMode is stored before the refresh is asked for, so the next pass sees no difference
    // and does not ask again. A hidden slider is ignored.
    if (pFilterSlideValue->isVisible() && pFilterSlideValue->GetintValue() != FilterMode) {
        FilterMode = pFilterSlideValue->GetintValue();
        RefreshLater(500, "TTotalsAllLog::OnRefresh, 800");
        // This pass leaves without TLogBase::logic(), so the children get their logic here and the
        // slider goes on answering while it is moved.
        logicChildren();
        return;
    }
    TLogBase::logic();
}

void TTotalsAllLog::action(const gcn::ActionEvent& actionEvent)
{
    // Events that reach the page while it is hidden are dropped, so no button can act on a page
    // the operator does not see.
    if (isVisible())
        TLogBase::action(actionEvent);
}

void TTotalsAllLog::OnMenuLanguageChange()
{
    TLogBase::OnMenuLanguageChange();
    // The label is null until the constructor has made it, and its caption contains a translated
    // word, so it is built again here.
    if (pLblSerial != nullptr)
        pLblSerial->setCaption(SerialCaption());
}
