// The operator menu's log and totals pages over a real station database
// whose money, bets and wins were booked by the station's own procedures:
// each page lists what an independent query of the stored rows gives, with
// the station's id matched whole, secrets masked, and period edges (midnight,
// a month end, a leap February, December to January) where they belong.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <locale>
#include <string>
#include <vector>

#include "MyUtilsTime.h"
#include "support/OperatorPageTest.h"
#include "terminal/gui/widgets/TDBField.h"
#include "terminal/gui/widgets/TDBGrid.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleSlider.h"
#include "terminal/gui/operator/TJackpotHistoryLog.h"
#include "terminal/gui/operator/TPBTotalLogPanel.h"
#include "terminal/gui/operator/TStationLogPanel.h"
#include "terminal/gui/operator/TTotalsAllLog.h"

using namespace tavik_sdl2;
namespace fs = std::filesystem;

namespace {

// Fixture for the log and totals pages. TERMINAL11 is the awkward neighbour among its stations: in
// an SQL LIKE pattern "_" stands for any one character, so TERMINAL_1 taken as a pattern would
// match TERMINAL11 as well. Tests book something on TERMINAL11 and expect it to stay out of
// TERMINAL_1's figures.
class OperatorLogsTest : public OperatorPageTest {
protected:
    void SetUp() override
    {
        Prepare();
        // TERMINAL_1 and TERMINAL11 are both stored with number 1, so neither the number nor a
        // loose match on the id tells them apart; the full id does. The rows go in before Start(),
        // so whatever starts up already finds the stations.
        for (const char* id : {"TERMINAL_1", "TERMINAL_2", "TERMINAL11"})
            tdb.Exec("INSERT INTO INSTANCES (INSTANCE_ID, INSTANCE_TYPE, INSTANCE_TYPE_NUMBER) VALUES (?, ?, ?)",
                     {id, "TERMINAL", id == std::string("TERMINAL_2") ? "2" : "1"});
        Start();
        // Currency is a static member shared by the panels. The captions expected below name EUR,
        // so it has to be set before a page builds its caption.
        TPanelBase::Currency = "EUR";
    }
    // Money and credits booked as the station books them.
    void PayIn(const std::string& station, int monConvId, const std::string& money)
    {
        // The ASSERT macros need a function returning void. A failure here returns from this
        // helper alone: the calling test is marked failed but runs on. The same holds for PayOut
        // and Transfer.
        ASSERT_EQ(tdb.QueryInt("SELECT RESULT FROM C_MONEY_IN(?, 0, ?, ?, 1)",
                               {station, std::to_string(monConvId), money}),
                  0);
    }
    void PayOut(const std::string& station, int monConvId, int credits)
    {
        // Success is read differently than for a pay-in: the procedure returns the money value
        // paid out, so a good booking is above zero rather than equal to zero.
        ASSERT_GT(tdb.QueryInt("SELECT RES_MONEY_VALUE FROM C_MONEY_OUT_2(?, 0, ?, ?, 11)",
                               {station, std::to_string(monConvId), std::to_string(credits)}),
                  0);
    }
    void Transfer(const std::string& from, const std::string& to, int64_t game, int credits)
    {
        // The first argument is the station, whichever side of the transfer it is on. A bet runs
        // from the station to ROULETTE and a win runs back, so Transfer("ROULETTE", "TERMINAL_1",
        // 7, 36) passes TERMINAL_1 first and then both ends in their order.
        ASSERT_EQ(tdb.QueryInt("SELECT RESULT FROM C_CRE_TRANS(?, ?, ?, ?, ?, 11)",
                               {from == "ROULETTE" ? to : from, std::to_string(game), from, to,
                                std::to_string(credits)}),
                  0);
    }
    void Log(const std::string& client, int type, const std::string& text)
    {
        // No time is given for the row, so the order of the Log() calls is what the newest-first
        // expectations rest on: the last call must come out on top.
        tdb.Exec("INSERT INTO LOG (CLIENT_IP, LOG_TYPE, LOG_MESSAGE) VALUES (?, ?, ?)",
                 {client, std::to_string(type), text});
    }
    TStationLogPanel* Page(TStationLogPanel::Kind kind)
    {
        // The page is created under h.top. SetClient must come before Open(), as the number 1
        // appears in the captions as "PLATFORM 1" and the id selects the rows of the station.
        auto* page = new TStationLogPanel(h.top, 0, 0, 1080, 900, kind);
        page->SetClient(1, "TERMINAL_1");
        return page;
    }
    // Shows a page and waits for its rows. A negative mode leaves the filter the page starts with.
    // Any other mode is set on the slider after the page has opened, keeping the slider's text
    // value, and needs a second Settle() for the new rows to arrive.
    void Open(TLogBase* page, int mode = -1)
    {
        page->Show();
        Settle();
        if (mode >= 0) {
            page->pFilterSlideValue->SetValue(page->pFilterSlideValue->GetstrValue(), mode);
            Settle();
        }
    }
};

TEST_F(OperatorLogsTest, EachLogPageListsItsFamilyOfTheStationNewestFirst)
{
    // The type's upper digits decide the page. By the lists expected below, 0x1xx rows are events,
    // 0x4xx SAS, 0x5xx tickets and 0xAxx operator activity, while 0x601 belongs to both the events
    // and the tickets.
    Log("TERMINAL_1", 0x101, "door opened");
    Log("TERMINAL_1", 0x401, "sas link up");
    Log("TERMINAL_1", 0x501, "printer ready");
    Log("TERMINAL_1", 0x601, "bill stacked");
    Log("TERMINAL_1", 0xA01, "key in");
    // This type is written in decimal, unlike its neighbours, and falls in none of the families.
    // Its text is in no expected list, not even the one with the filter off.
    Log("TERMINAL_1", 100601, "hidden");
    Log("TERMINAL11", 0x101, "another station");
    Log("TERMINAL11", 0x401, "another sas");
    Log("WHEEL_1", 0x101, "wheel turned");
    Log("DB", 0x101, "database note");
    // Logged last, so it must head the event lists. Its type differs from 0x101 in the last digit,
    // which shows that a family is a range of types and not a single value.
    Log("TERMINAL_1", 0x102, "door closed");

    // One page and filter position with the rows it must give. The messages are compared as a
    // whole vector, so a wrong order, a missing row and an extra row each fail the case.
    struct Case {
        TStationLogPanel::Kind kind;
        int mode;
        std::vector<std::string> messages;
        const char* caption;
    };
    const Case cases[] = {
        // "_" in the station id is no wildcard: TERMINAL11 is another station.
        {TStationLogPanel::EVENTS, 0, {"door closed", "bill stacked", "door opened"},
         "Event log [ Showing only events for PLATFORM 1 ]"},
        {TStationLogPanel::EVENTS, 1, {"wheel turned"}, "Event log [ Showing only events for WHEELs ]"},
        {TStationLogPanel::EVENTS, 3,
         {"door closed", "database note", "wheel turned", "another station", "bill stacked", "door opened"},
         "Event log [ Showing ALL events - Filter is OFF ]"},
        {TStationLogPanel::TICKETS, 0, {"bill stacked", "printer ready"},
         "Ticket log [ Showing only TICKETS for PLATFORM 1 ]"},
        {TStationLogPanel::OPERATOR, 0, {"key in"}, "Operator activity log [ Showing only ACTIVITY on PLATFORM 1 ]"},
        {TStationLogPanel::SAS, 0, {"sas link up"}, "SAS log [ Showing only SAS events for PLATFORM 1 ]"},
        {TStationLogPanel::SAS, 1, {"another sas", "sas link up"}, "SAS log [ Showing ALL SAS events - Filter is OFF ]"},
    };
    // Each case gets a new page, and the old one is hidden and settled first so that two pages are
    // not open together. The caption goes into the trace because it names both the page and its
    // filter.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        TStationLogPanel* page = Page(c.kind);
        Open(page, c.mode);
        EXPECT_EQ(Column(page->pMyDataSet, "LOG_MESSAGE"), c.messages);
        EXPECT_EQ(page->pLblCaption->getCaption(), c.caption);
        page->Hide();
        Settle();
    }
    // The writers in words.
    TStationLogPanel* events = Page(TStationLogPanel::EVENTS);
    Open(events, 3);
    // The ids are reworded for display: TERMINAL_1 becomes "TERMINAL 1" and DB becomes "DATABASE",
    // while TERMINAL11 comes out unchanged and so stays distinguishable from station 1.
    EXPECT_EQ(Column(events->pMyDataSet, "CLIENT"),
              (std::vector<std::string>{"TERMINAL 1", "DATABASE", "WHEEL 1", "TERMINAL11", "TERMINAL 1", "TERMINAL 1"}));
    const std::string time = Column(events->pMyDataSet, "LOG_TIME")[0];
    // Nineteen characters are a date and time to the second, as in "2024-02-03 09:05:07", with a
    // dash at index 4 and a colon at index 13. Fractions of a second would make the text longer.
    EXPECT_EQ(time.size(), 19u) << time;
    EXPECT_EQ(time[4], '-');
    EXPECT_EQ(time[13], ':');
}

TEST_F(OperatorLogsTest, TicketAndSasPagesShowOnlyTheLastFourDigitsOfSecrets)
{
    struct Case {
        const char* text;
        const char* shown;
    };
    // The 18 digits of the first ticket keep 3456 behind 14 stars. The second has the same length
    // with dashes, which stay in place, and the third is a 40-digit hex key in mixed case. The
    // last two must pass untouched: a seven-digit game number, a date with its time, and words
    // such as "Bad" and "face" that consist of hex letters.
    const Case cases[] = {
        {"Print start: CASHOUT 12.50 (001234567890123456).", "Print start: CASHOUT 12.50 (**************3456)."},
        {"Ticket 00-1234-5678-9012-3456 stacked", "Ticket **-****-****-****-3456 stacked"},
        {"AFT key 0123456789ABCDEF0123456789abcdef01234567 set", "AFT key ************************************4567 set"},
        {"Game 1234567 at 2026-12-14 10:11:12", "Game 1234567 at 2026-12-14 10:11:12"},
        {"Bad face value", "Bad face value"},
    };
    // The masking is checked on its own first, as a static function on plain text. The pages below
    // then show that it is really applied to the rows they list.
    for (const Case& c : cases)
        EXPECT_EQ(TStationLogPanel::MaskSecrets(c.text), c.shown) << c.text;

    Log("TERMINAL_1", 0x401, cases[0].text);
    Log("TERMINAL_1", 0x601, cases[1].text);
    // The same ticket text under an event type. The ticket page must still list one row, because a
    // row's page follows from its type and not from what its message says.
    Log("TERMINAL_1", 0x101, cases[1].text);
    TStationLogPanel* sas = Page(TStationLogPanel::SAS);
    Open(sas);
    EXPECT_EQ(Column(sas->pMyDataSet, "LOG_MESSAGE"), (std::vector<std::string>{cases[0].shown}));
    TStationLogPanel* tickets = Page(TStationLogPanel::TICKETS);
    Open(tickets);
    EXPECT_EQ(Column(tickets->pMyDataSet, "LOG_MESSAGE"), (std::vector<std::string>{cases[1].shown}));
}

TEST_F(OperatorLogsTest, MoneyAndCreditPagesWordTheStationsBookings)
{
    PayIn("TERMINAL_1", 2004, "20");      // a bill
    PayIn("TERMINAL_1", 1006, "12.5");    // a cashable ticket
    // The credits stay covered throughout: 20 and 12 come in, 10 are bet, 36 are won, which leaves
    // 58 before the 5 are paid out.
    Transfer("TERMINAL_1", "ROULETTE", 7, 10);
    Transfer("ROULETTE", "TERMINAL_1", 7, 36);
    PayOut("TERMINAL_1", 1006, 5);
    PayIn("TERMINAL11", 1001, "3");
    // An unconfirmed booking of the neighbouring station. It must be missing while the page is
    // filtered to TERMINAL_1 and appear with the status "Error" once the filter is off.
    tdb.Exec("UPDATE MONETARY SET CONFIRMED = 0 WHERE CLIENT_IP = 'TERMINAL11'");

    TStationLogPanel* money = Page(TStationLogPanel::MONEY);
    Open(money);
    EXPECT_EQ(Column(money->pMyDataSet, "TRANSACTION_TYPE"),
              (std::vector<std::string>{"PayOUT Ticket Cashable", "PayIN Ticket Cashable", "PayIN Bill"}));
    EXPECT_EQ(Column(money->pMyDataSet, "MONEY_VALUE"), (std::vector<std::string>{"5.00", "12.50", "20.00"}));
    // One unit of money is one credit here and the fraction is dropped: 12.50 gives 12 credits,
    // although the money column keeps 12.50.
    EXPECT_EQ(Column(money->pMyDataSet, "ASSIGNED_CREDIT"), (std::vector<std::string>{"5", "12", "20"}));
    EXPECT_EQ(Column(money->pMyDataSet, "CURRENCY")[0], "EUR");
    EXPECT_EQ(Column(money->pMyDataSet, "STATION")[0], "TERMINAL 1");
    // Position 1 turns the station filter off. TERMINAL11 was booked last, so its row is now the
    // first one, which is why index 0 is read below.
    money->pFilterSlideValue->SetValue("", 1);
    Settle();
    EXPECT_EQ(Column(money->pMyDataSet, "TRANSACTION_TYPE")[0], "PayIN AdminKey Restricted");
    EXPECT_EQ(Column(money->pMyDataSet, "STATUS")[0], "Error");
    EXPECT_EQ(money->pLblCaption->getCaption(), "Money log [ Showing ALL logs - Filter is OFF ]");

    // A pay-in whose bill went back: cancelled, never "OK".
    const int64_t pending = tdb.QueryInt("SELECT RES_MONEY_ID FROM C_MONEY_IN('TERMINAL_1', 0, 2004, 20, 0)");
    // The pay-in above was made with 0 as its last argument, where PayIn() passes 1, so it is
    // still open and can be cancelled by its id. An already completed booking is not what this
    // step tests.
    ASSERT_EQ(tdb.QueryInt("SELECT RESULT FROM C_MONEY_CANCEL(?)", {std::to_string(pending)}), 0);
    money->pFilterSlideValue->SetValue("", 0);
    Settle();
    // Setting the filter back to position 0 also reads the rows again. The fourth row is the
    // cancelled bill, while TERMINAL11's booking has gone from the list.
    EXPECT_EQ(Column(money->pMyDataSet, "STATUS"), (std::vector<std::string>{"Cancelled", "OK", "OK", "OK"}));
    EXPECT_EQ(Column(money->pMyDataSet, "TRANSACTION_TYPE")[0], "PayIN Bill");

    TStationLogPanel* credits = Page(TStationLogPanel::CREDITS);
    Open(credits);
    // The leading blanks belong to the text of a win and must match exactly. The win was booked
    // after the bet and therefore comes first.
    EXPECT_EQ(Column(credits->pMyDataSet, "TRANSACTION_TYPE"), (std::vector<std::string>{"   WIN", "BET"}));
    // The subject is the station for both rows, although it is the receiver of the win and the
    // sender of the bet. ROULETTE must not show up here.
    EXPECT_EQ(Column(credits->pMyDataSet, "SUBJECT_STRING"), (std::vector<std::string>{"TERMINAL 1", "TERMINAL 1"}));
    EXPECT_EQ(Column(credits->pMyDataSet, "CREDIT_VALUE"), (std::vector<std::string>{"36", "10"}));
    EXPECT_EQ(Column(credits->pMyDataSet, "CREDIT_TYPE")[0], "Cashable credit");
}

// Sums of the stored rows, as an operator would check them by hand.
struct Books {
    // Kept as text with two decimals, so the comparison covers the digits a page shows and no
    // rounding of floating-point numbers can hide a difference.
    std::string in, out, bet, win;
};
// Adds up one station's rows from the tables themselves, without the procedures behind the pages.
// The period includes its start and excludes its end, so a booking exactly at midnight counts for
// the later period alone.
Books Independent(const TempDatabase& tdb, const std::string& station, const std::string& from,
                  const std::string& to)
{
    // Unconfirmed money is left out. SUM over no rows is null, which COALESCE turns into 0.00, so
    // a station without bookings such as TERMINAL11 can still be compared.
    auto money = [&](const char* direction) {
        return tdb.QueryString("SELECT CAST(COALESCE(SUM(MONEY_VALUE), 0) AS NUMERIC(18,2)) FROM MONETARY "
                               "WHERE CLIENT_IP = ? AND CONFIRMED = 1 AND DIRECTION = ? AND TIME_STAMP >= ? "
                               "AND TIME_STAMP < ?",
                               {station, direction, from, to});
    };
    // Column names cannot be bound as parameters, so they are joined into the text; the values are
    // still bound. With FROM_IP first the station is the sender and the sum is its bets, and with
    // the two swapped it is the receiver and the sum is its wins.
    auto credits = [&](const char* fromCol, const char* toCol) {
        return tdb.QueryString(std::string("SELECT CAST(COALESCE(SUM(CREDIT_VALUE), 0) AS NUMERIC(18,2)) FROM "
                                           "CREDIT_TRANSFERS WHERE ") +
                                   fromCol + " = ? AND " + toCol + " = 'ROULETTE' AND TIME_STAMP >= ? AND TIME_STAMP < ?",
                               {station, from, to});
    };
    return {money("IN"), money("OUT"), credits("FROM_IP", "TO_IP"), credits("TO_IP", "FROM_IP")};
}

TEST_F(OperatorLogsTest, PeriodTotalsOfEveryStationEqualTheirStoredRows)
{
    PayIn("TERMINAL_1", 2004, "20");
    PayIn("TERMINAL_1", 2006, "50");
    PayIn("TERMINAL_2", 1004, "7.25");
    Transfer("TERMINAL_1", "ROULETTE", 7, 10);
    Transfer("ROULETTE", "TERMINAL_1", 7, 36);
    Transfer("TERMINAL_2", "ROULETTE", 7, 4);
    PayOut("TERMINAL_1", 1006, 30);
    // Last year's booking is in the lifetime, not in this month.
    PayIn("TERMINAL_2", 2004, "100");
    // The amount serves as the key of the row: 100 is used for one booking in this test, so
    // exactly that one moves back a year.
    tdb.Exec("UPDATE MONETARY SET TIME_STAMP = DATEADD(-1 YEAR TO TIME_STAMP) WHERE MONEY_VALUE = 100");

    auto* totals = new TTotalsAllLog(h.top, 0, 0, 1280, 1024);
    Open(totals);
    // A row per station (this test's own instance among them), the sums last.
    const std::vector<std::string> stations = Column(totals->pMyDataSet, "RES_CLIENT_IP");
    // Three stations and the sums row are the least there can be. The count is left open at the
    // top because the test's own instance may add a row.
    ASSERT_GE(stations.size(), 4u);
    EXPECT_EQ(stations.back(), "TOTAL");
    // Finds a station by its id, since the order of rows is not fixed here. An unknown station
    // gives stations.size(), which is past the end, so the loop checks the index before using it.
    auto row = [&](const std::string& station) {
        return size_t(std::find(stations.begin(), stations.end(), station) - stations.begin());
    };
    const std::vector<std::string> bets = Column(totals->pMyDataSet, "RES_TOTAL_BETS", true);
    const std::vector<std::string> ins = Column(totals->pMyDataSet, "RES_TOTAL_IN", true);
    const std::vector<std::string> outs = Column(totals->pMyDataSet, "RES_TOTAL_OUT", true);
    const std::vector<std::string> wins = Column(totals->pMyDataSet, "RES_TOTAL_WINS", true);
    for (const char* station : {"TERMINAL_1", "TERMINAL_2", "TERMINAL11"}) {
        SCOPED_TRACE(station);
        const size_t i = row(station);
        ASSERT_LT(i, stations.size());
        // These limits take in every booking of the test, including last year's, to match the
        // lifetime the page opens with.
        const Books books = Independent(tdb, station, "1900-01-01", "3000-01-01");
        EXPECT_EQ(ins[i], books.in);
        EXPECT_EQ(outs[i], books.out);
        EXPECT_EQ(bets[i], books.bet);
        EXPECT_EQ(wins[i], books.win);
    }
    const size_t sums = stations.size() - 1;
    // 20 + 50 from TERMINAL_1 and 7.25 + 100 from TERMINAL_2 make 177.25.
    EXPECT_EQ(ins[sums], "177.25");
    // Profit is seen from the house: bets of 10 less wins of 36 are -26. The payback below is the
    // same pair as a percentage, 36 / 10 = 360.
    EXPECT_EQ(Column(totals->pMyDataSet, "RES_TOTAL_PROFIT", true)[row("TERMINAL_1")], "-26.00");
    // The payback is written as the money is, with its decimal separator.
    EXPECT_EQ(Column(totals->pMyDataSet, "RES_PAYBACK_PERCENT", true)[row("TERMINAL_1")], "360.00");
    EXPECT_EQ(Column(totals->pMyDataSet, "RES_PAYBACK_PERCENT", true)[row("TERMINAL11")], "")
        << "no bets: no percentage";
    // These columns count bills and do not sum money: one bill of 20 and one of 50 each read "1".
    EXPECT_EQ(Column(totals->pMyDataSet, "RES_TOTAL_BILLS_20")[row("TERMINAL_1")], "1");
    EXPECT_EQ(Column(totals->pMyDataSet, "RES_TOTAL_BILLS_50")[row("TERMINAL_1")], "1");
    // The highlighted row is numbered one higher than the index in the dataset: with n rows, the
    // sums row has index n - 1 and the grid holds n.
    EXPECT_EQ(totals->pMyGrid->DBListBox->highlightedRow, int(stations.size())) << "the sums row in bold";
    EXPECT_EQ(totals->pLblCaption->getCaption(), "Totals detail log [values are in EUR where applicable] - Page 1 of 10");

    // This month: last year's bill is out.
    totals->pFilterSlideValue->SetValue("", 1);
    Settle(6); // the chooser's refresh waits half a second
    // Without the 100 the sums row falls from 177.25 to 77.25.
    EXPECT_EQ(Column(totals->pMyDataSet, "RES_TOTAL_IN", true).back(), "77.25");
}

TEST_F(OperatorLogsTest, PeriodsTurnAtMidnightMonthEndsAndTheYear)
{
    // The chooser's periods: offsets, captions and titles seen from a month.
    struct Chooser {
        // The month and year are the point of view, not the period meant. Mode 1 is that month and
        // each further step goes one month back, so mode 3 seen from January 2025 means November
        // 2024. Modes 7 and 8 are that year and the one before.
        int mode, month, year, offset;
        const char* caption;
        const char* title;
        const char* databaseMonth; // the month the database reads the offset as
    };
    // The offsets encode the calendar month meant and not a distance: 10000 is October and 11000
    // November, from wherever they are viewed. December is 6000 and not 12000, and the two years
    // have 4000 and 3000.
    const Chooser choosers[] = {
        {0, 5, 2024, 0, "TOTALS", "", ""},
        {1, 11, 2024, 11000, "November", "  for November 2024", "11/2024"},
        {2, 11, 2024, 10000, "October", "  for October 2024", "10/2024"},
        {1, 12, 2024, 6000, "December", "  for December 2024", "12/2024"},
        {3, 1, 2025, 11000, "November", "  for November 2024", "11/2024"},
        {2, 1, 2025, 6000, "December", "  for December 2024", "12/2024"},
        {7, 6, 2023, 4000, "Year 2023", "  for Year 2023", "1/2023"},
        {8, 6, 2023, 3000, "Year 2022", "  for Year 2022", "1/2022"},
    };
    for (const Chooser& c : choosers) {
        SCOPED_TRACE(c.title);
        // Offset, caption and title are worked out separately from the same three numbers, so each
        // is checked for every row of the table.
        EXPECT_EQ(TTotalsAllLog::PeriodOffset(c.mode, c.month, c.year), c.offset);
        EXPECT_EQ(TTotalsAllLog::PeriodCaption(c.mode, c.month, c.year), c.caption);
        EXPECT_EQ(TTotalsAllLog::TitleSuffix(c.mode, c.month, c.year), c.title);
        // The lifetime has no first month, so there is nothing to ask the database for.
        if (c.offset == 0)
            continue;
        // A day in the middle of the month, with the month padded to two digits: January 2025
        // gives "2025-01-15".
        const std::string day =
            std::to_string(c.year) + "-" + (c.month < 10 ? "0" : "") + std::to_string(c.month) + "-15";
        // The offset is produced in C++ and read back in SQL, and both sides must agree on its
        // meaning. EXTRACT gives numbers without padding, so a year's period, which starts in
        // January, reads "1/2023".
        EXPECT_EQ(tdb.QueryString("SELECT EXTRACT(MONTH FROM RES_FROM) || '/' || EXTRACT(YEAR FROM RES_FROM) "
                                  "FROM LOG_PERIOD_(?, ?)",
                                  {std::to_string(c.offset), day}),
                  c.databaseMonth);
    }

    // Bookings either side of midnight and of the end of a leap February.
    PayIn("TERMINAL_1", 2004, "20");
    // Three different amounts let the updates below pick each booking by its value and put it at
    // an exact time.
    PayIn("TERMINAL_1", 2006, "50");
    PayIn("TERMINAL_1", 2008, "100");
    Transfer("TERMINAL_1", "ROULETTE", 7, 15);
    tdb.Exec("UPDATE MONETARY SET TIME_STAMP = '2024-02-28 23:59:59.999' WHERE MONEY_VALUE = 20");
    tdb.Exec("UPDATE MONETARY SET TIME_STAMP = '2024-02-29 00:00:00' WHERE MONEY_VALUE = 50");
    tdb.Exec("UPDATE MONETARY SET TIME_STAMP = '2024-03-01 00:00:00' WHERE MONEY_VALUE = 100");
    tdb.Exec("UPDATE CREDIT_TRANSFERS SET TIME_STAMP = '2024-02-29 23:59:59.999'");
    // Asks the procedure for three periods ending at the given day, newest first; months is 0 for
    // days and 1 for whole months. It reads through IBPP directly because a row holds a date
    // beside its value. The field is joined into the text, so it must be a column name from this
    // test.
    auto rows = [&](int months, const char* day, const char* field) {
        std::vector<std::string> out;
        IBPP::Database db = tdb.Connect();
        IBPP::Transaction tr = IBPP::TransactionFactory(db);
        tr->Start();
        IBPP::Statement st = IBPP::StatementFactory(db, tr);
        st->Prepare(std::string("SELECT RES_OP_DATE, CAST(") + field +
                    " AS VARCHAR(30)) FROM LOG_TOTALS_ALL_DAILY2('TERMINAL_1', 3, 0, ?, ?)");
        // IBPP counts parameters and columns from 1. The first question mark is the months switch
        // and the second the day the periods are counted from.
        st->Set(1, months);
        st->Set(2, std::string(day));
        st->Execute();
        while (st->Fetch()) {
            IBPP::Date date;
            std::string value;
            st->Get(1, date);
            st->Get(2, value);
            int y = 0, m = 0, d = 0;
            date.GetDate(y, m, d);
            // Month and day are written without padding, giving entries like "2/29=50.00" that
            // show the date and the sum together when a comparison fails.
            out.push_back(std::to_string(m) + "/" + std::to_string(d) + "=" + value);
        }
        tr->Commit();
        return out;
    };
    // One millisecond before midnight still belongs to the 28th and midnight itself to the 29th.
    // The leap day must have a row of its own.
    EXPECT_EQ(rows(0, "2024-03-01", "RES_IN"), (std::vector<std::string>{"3/1=100.00", "2/29=50.00", "2/28=20.00"}));
    EXPECT_EQ(rows(0, "2024-03-01", "RES_BET"), (std::vector<std::string>{"3/1=0.00", "2/29=15.00", "2/28=0.00"}));
    // By months each row carries the first day of its month. February holds both bookings, 20 + 50
    // = 70, and an empty January still gets a row.
    EXPECT_EQ(rows(1, "2024-03-01", "RES_IN"), (std::vector<std::string>{"3/1=100.00", "2/1=70.00", "1/1=0.00"}));
    // December to January.
    tdb.Exec("UPDATE MONETARY SET TIME_STAMP = '2023-12-31 23:59:59' WHERE MONEY_VALUE = 20");
    tdb.Exec("UPDATE MONETARY SET TIME_STAMP = '2024-01-01 00:00:00' WHERE MONEY_VALUE = 50");
    // Seen from 10 January the third row reaches back to November of the old year. The booking of
    // 100 still stands at 1 March 2024, after the day asked for, and is in no row.
    EXPECT_EQ(rows(1, "2024-01-10", "RES_IN"), (std::vector<std::string>{"1/1=50.00", "12/1=20.00", "11/1=0.00"}));
    // Asking for zero periods must give no rows at all, not one empty row.
    EXPECT_EQ(tdb.QueryInt("SELECT COUNT(*) FROM LOG_TOTALS_ALL_DAILY2('TERMINAL_1', 0, 0)"), 0);
}

TEST_F(OperatorLogsTest, DailyPageSumsTheStationOrEveryStationPerDay)
{
    PayIn("TERMINAL_1", 2004, "20");
    PayIn("TERMINAL_2", 2004, "20");
    PayIn("TERMINAL11", 2006, "50");
    Transfer("TERMINAL_1", "ROULETTE", 7, 10);

    auto* daily = new TPBTotalLogPanel(h.top, 0, 0, 1080, 900, TPBTotalLogPanel::DAILY);
    daily->SetClient(1, "TERMINAL_1");
    Open(daily);
    ASSERT_EQ(daily->pMyDataSet->Count(), 5);
    // Row 0 is today, when everything in this test was booked. The 50 of TERMINAL11 would turn
    // 20.00 into 70.00 if the id were matched as a pattern.
    EXPECT_EQ(Column(daily->pMyDataSet, "RES_IN", true)[0], "20.00");
    EXPECT_EQ(Column(daily->pMyDataSet, "RES_BET", true)[0], "10.00");
    EXPECT_EQ(Column(daily->pMyDataSet, "RES_IN", true)[1], "0.00") << "TERMINAL11 is no match for TERMINAL_1";
    EXPECT_EQ(daily->pLblCaption->getCaption(),
              "PLATFORM 1 daily totals log [values are in EUR where applicable] - Page 1 of 3");

    // Every station: TERMINAL11 is no "TERMINAL_" station either.
    daily->action(gcn::ActionEvent(daily, "btnHelp"));
    Settle();
    // 20 + 20 from the two stations with an underscore; with TERMINAL11 it would read 90.00.
    EXPECT_EQ(Column(daily->pMyDataSet, "RES_IN", true)[0], "40.00");
    EXPECT_EQ(Column(daily->pMyDataSet, "RES_IN", true)[1], "0.00");
    // Searching backwards from position 0 can match nowhere but at the start, so this tests the
    // beginning of the caption and leaves the rest open.
    EXPECT_EQ(daily->pLblCaption->getCaption().rfind("Gaming Machine daily totals log", 0), 0u);

    // [PAY] steps the days and refreshes at once; from 45 back to 3.
    daily->PeriodSlider()->SetValue("", 45);
    h.Logic();
    // Moving the slider does not read the rows at once, it leaves a refresh waiting. The button
    // pressed next has to work while that one is still pending.
    EXPECT_TRUE(daily->RefreshPending());
    daily->action(gcn::ActionEvent(daily, "btnPay"));
    EXPECT_EQ(daily->Count(), 3);
    Settle();
    EXPECT_EQ(daily->pMyDataSet->Count(), 3);

    // Steps on the slider make one delayed refresh; a page gone takes its
    // waiting refresh with it.
    daily->PeriodSlider()->SetValue("", 10);
    h.Logic();
    daily->PeriodSlider()->SetValue("", 15);
    h.Logic();
    EXPECT_TRUE(daily->RefreshPending());
    // The page is taken out of its parent before it is deleted, so the parent keeps no pointer to
    // it. The Settle() afterwards runs past the delay: a refresh still queued for the page would
    // then act on a deleted object.
    h.top->remove(daily);
    delete daily;
    Settle();
}

TEST_F(OperatorLogsTest, GamesParamsJackpotsAndRouletteDays)
{
    // A winning number stored as 37 is the double zero and must be shown as "00", while the stored
    // 0 of the next game stays "0".
    tdb.Exec("INSERT INTO GAME_PHASE_DATA (GAME_ID, RNG_ID, GAME_STEP, WIN_NUM, GAME_OPENED, GAME_P30_START, "
             "GAME_CLOSED) VALUES (10, 'WHEEL_1', 50, 37, '2024-02-03 09:05:07', '2024-02-03 09:05:40', "
             "'2024-02-03 09:06:00')");
    tdb.Exec("INSERT INTO GAME_PHASE_DATA (GAME_ID, RNG_ID, GAME_STEP, WIN_NUM) VALUES (11, 'WHEEL_2', 50, 0)");
    // WHEELX1 plays the part TERMINAL11 has among the stations: it would match WHEEL_1 if the
    // underscore were a wildcard.
    tdb.Exec("INSERT INTO GAME_PHASE_DATA (GAME_ID, RNG_ID, GAME_STEP, WIN_NUM) VALUES (12, 'WHEELX1', 50, 5)");
    TStationLogPanel* games = Page(TStationLogPanel::GAMES);
    Open(games);
    EXPECT_EQ(Column(games->pMyDataSet, "GAME_NUMBER"), (std::vector<std::string>{"12", "11", "10"}));
    EXPECT_EQ(Column(games->pMyDataSet, "WINNUMBER"), (std::vector<std::string>{"5", "0", "00"}));
    EXPECT_EQ(Column(games->pMyDataSet, "GAME_STARTED")[2], "2024-02-03 09:05:07");
    EXPECT_EQ(Column(games->pMyDataSet, "RNG_HOST")[2], "WHEEL 1");
    // Here the slider's text carries the filter: it is the id of the wheel whose games are wanted.
    games->pFilterSlideValue->SetValue("WHEEL_1", 1);
    Settle();
    EXPECT_EQ(Column(games->pMyDataSet, "GAME_NUMBER"), (std::vector<std::string>{"10"}))
        << "the wheel's id matched whole";

    tdb.Exec("INSERT INTO CONFIGURATION_CHANGES (CLIENT_IP, ATTR_NAME, OLD_VALUE, NEW_VALUE, CHANGED_BY) "
             "VALUES ('TERMINAL_1', 'BILL_1_VALUE', '5', '10', 'TERMINAL_1')");
    // A change on the neighbouring station, with no old value and no author. It must not appear on
    // TERMINAL_1's page.
    tdb.Exec("INSERT INTO CONFIGURATION_CHANGES (CLIENT_IP, ATTR_NAME, NEW_VALUE) VALUES ('TERMINAL11', 'X', '1')");
    TStationLogPanel* params = Page(TStationLogPanel::PARAMS);
    Open(params, 0);
    EXPECT_EQ(Column(params->pMyDataSet, "P_MESSAGE"),
              (std::vector<std::string>{"BILL_1_VALUE: 5 -> 10 by TERMINAL_1"}));

    tdb.Exec("INSERT INTO JACKPOT_PHASE_DATA (JACKPOT_ID, STATUS, POT_VALUE_MONEY, LAST_UPDATE) VALUES "
             "('LEVEL_1', 'RUN', 1234.5, '2024-01-01 10:00:00')");
    tdb.Exec("INSERT INTO JACKPOT_PHASE_DATA (JACKPOT_ID, STATUS, POT_VALUE_MONEY, LAST_UPDATE) VALUES "
             "('LEVEL_2', 'RUN', 99, '2024-01-02 10:00:00')");
    // The newest of the three by its date, yet it must be missing from the history, where the two
    // LEVEL rows are expected alone.
    tdb.Exec("INSERT INTO JACKPOT_PHASE_DATA (JACKPOT_ID, STATUS, LAST_UPDATE) VALUES ('RUN_1', 'RUN', "
             "'2024-01-03 10:00:00')");
    tdb.Exec("INSERT INTO JACKPOT_CLIENTS (JACKPOT_ID, CLIENT_IP, STATUS) VALUES ('LEVEL_1', 'TERMINAL_1', 'IN')");
    tdb.Exec("INSERT INTO JACKPOT_CLIENTS (JACKPOT_ID, CLIENT_IP, STATUS) VALUES ('LEVEL_2', 'TERMINAL_2', 'WIN')");
    auto* jackpots = new TJackpotHistoryLog(h.top, 0, 0, 1080, 900);
    Open(jackpots);
    EXPECT_EQ(Column(jackpots->pMyDataSet, "JACKPOT_ID"), (std::vector<std::string>{"LEVEL_2", "LEVEL_1"}));
    // The detail list follows the selected jackpot, at first the newest one. The button below
    // moves to the next row, and the details must have changed at once, without waiting.
    EXPECT_EQ(Column(jackpots->DetailData(), "CLIENT_IP"), (std::vector<std::string>{"TERMINAL_2"}));
    jackpots->action(gcn::ActionEvent(jackpots, "btnBlack"));
    EXPECT_EQ(Column(jackpots->DetailData(), "CLIENT_IP"), (std::vector<std::string>{"TERMINAL_1"}));

    // The money goes in first so that the bet of 500 is covered. Bets of 500 less wins of 320 give
    // the 180 expected for today.
    PayIn("TERMINAL_1", 2012, "500");
    Transfer("TERMINAL_1", "ROULETTE", 7, 500);
    Transfer("ROULETTE", "TERMINAL_1", 7, 320);
    TStationLogPanel* roulette = Page(TStationLogPanel::ROULETTE);
    Open(roulette);
    ASSERT_EQ(roulette->pMyDataSet->Count(), 21);
    EXPECT_EQ(Column(roulette->pMyDataSet, "PROFIT")[0], "180");
    EXPECT_EQ(Column(roulette->pMyDataSet, "BET_SUM")[1], "0");
}

// Game ids are the wheel's long numbers: printed plainly, never grouped
// like money, in a column wide enough for the whole id.
TEST_F(OperatorLogsTest, GameIdsArePrintedWholeAndPlain)
{
    // The station's number format from its start: "." groups thousands.
    MyUtils::SetSeparators(",", ".", 3);
    MyUtils::UpdateLocale("C");
    // Puts the locale back when the test ends. It sits in a destructor because a failed ASSERT
    // leaves the function early, and the grouping would otherwise carry over into later tests.
    struct PlainAgain {
        ~PlainAgain() { MyUtils::user_locale = std::locale(); }
    } plainAgain;
    // Makes sure that grouping is really in force. Without it a plain game id would prove nothing,
    // since no number would be grouped.
    ASSERT_EQ(MyUtils::currency2string(1234.5), "1.234,50");
    tdb.Exec("INSERT INTO GAME_PHASE_DATA (GAME_ID, RNG_ID, GAME_STEP, WIN_NUM) VALUES (1797392177, 'WHEEL_1', 50, 5)");
    PayIn("TERMINAL_1", 2004, "20");
    Transfer("TERMINAL_1", "ROULETTE", 1797392177, 10);
    // The id reaches these pages from different tables, the games from the wheel's data and the
    // credits from the bet, so both are checked. Grouped like money it would read 1.797.392.177.
    for (TStationLogPanel::Kind kind : {TStationLogPanel::GAMES, TStationLogPanel::CREDITS}) {
        SCOPED_TRACE(kind);
        TStationLogPanel* page = Page(kind);
        Open(page);
        ASSERT_EQ(Column(page->pMyDataSet, "GAME_NUMBER"), (std::vector<std::string>{"1797392177"}));
        gcn::Font* font = page->pMyGrid->DBListBox->getFont();
        ASSERT_NE(font, nullptr);
        for (TCell* cell : page->pMyGrid->HeaderCells) {
            if (cell->FieldName == "GAME_NUMBER") {
                // The width is measured with the font the rows are drawn in, and eight pixels are
                // kept as a margin inside the column.
                EXPECT_LE(font->getWidth("1797392177") + 8, cell->cw) << "the id is cut";
            }
        }
        page->Hide();
        Settle();
    }
}

} // namespace
