// Tickets through the money device manager and the real line job printer
// driver on a scripted printer: printed and kept for a reprint, refused with the paper
// out or the printer off, the printer's faults as locks, and the reprint
// that names its own ticket.
#include <gtest/gtest.h>

#include "support/LineJobPrinter.h"
#include "support/MoneyDeviceStation.h"
#include "terminal/drv/money/TMoneyAcceptor.h"

namespace {

struct Ticket {
    std::string number, title = "CASHOUT TICKET", money = "EUR 12.50", barcode = "001234567890123456";
};

class TicketPrintingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        drv::SetAnswerWaitFloor(0);  // the printer's answers take the link's whole read budget anyway
        st.Set("TICKET_TYPE", TMoneyAcceptor::TICKET_LINE_JOB);
        st.Set("TICKET_PORT", printer.Path());
        st.Set("TICKET_BAUDRATE", 19200);
    }
    void Start()
    {
        ASSERT_EQ(st.LoadDevices(), 0);
        ASSERT_TRUE(st.RunUntil([&] { return st.money->IsTicketPrinterReady(); }));
    }
    bool Print(const Ticket& t, bool demo = false)
    {
        return st.money->PrintTicket(t.number, t.title, "SUB 1", "SUB 2", "CASHOUT", t.money, "TWELVE EURO", "14/12/2026",
                                     "03:40", "77", "30 DAYS", "TERMINAL_1", t.barcode, "VALID FOR", "VALIDATION",
                                     demo);
    }
    std::string Param(const char* key)
    {
        tavik_sdl2::TAppParam* p = st.app.GetParam(key, 15);
        return p ? p->AsString() : std::string();
    }

    LineJobPrinter printer;
    MoneyDeviceStation st;
};

TEST_F(TicketPrintingTest, TicketIsPrintedAndKeptButNotADemoTicket)
{
    Start();
    EXPECT_EQ(st.StatusFile("ticket.type"), "LINE JOB PRINTER");
    ASSERT_TRUE(Print({"001234567890123456"}));
    ASSERT_TRUE(st.RunUntil([&] { return st.money->GetLastSuccessfulyPrintedTicketCode() == "001234567890123456"; }));
    ASSERT_EQ(printer.Jobs(), 1u);
    EXPECT_NE(printer.Job(0).find("CASHOUT TICKET"), std::string::npos);
    EXPECT_EQ(Param("TICKET_P_MAIN_TITLE"), "CASHOUT TICKET");
    EXPECT_EQ(Param("TICKET_P_VAL_MONEY"), "EUR 12.50");
    EXPECT_EQ(st.app.CountLog("Printing with LINE JOB PRINTER for Ticket: **************3456"), 1);
    EXPECT_EQ(st.app.CountLog("001234567890123456"), 0) << "numbers are logged masked";

    // A demo ticket prints but is not kept.
    ASSERT_TRUE(st.RunUntil([&] { return st.money->IsTicketPrinterReady(); }));
    ASSERT_TRUE(Print({"009999999999999999", "DEMO"}, true));
    ASSERT_TRUE(st.RunUntil([&] { return printer.Jobs() == 2; }));
    EXPECT_EQ(Param("TICKET_P_MAIN_TITLE"), "CASHOUT TICKET");
}

// The reprint is the kept ticket with its own number (never the number of
// another ticket tried since), marked as a duplicate once it was printed
// completely, and marked once only.
TEST_F(TicketPrintingTest, ReprintNamesItsOwnTicketAndMarksItOnce)
{
    auto keep = [&](const char* key, const char* value) { st.app.SetParam(key, value, PARAM_MINE, "", "", true); };
    keep("TICKET_P_VALIDATION", "001234567890123456");
    keep("TICKET_P_MAIN_TITLE", "CASHOUT TICKET");
    keep("TICKET_P_VAL_MONEY", "EUR 12.50");
    keep("TICKET_P_BARCODE", "001234567890123456");
    keep("TICKET_PRINT_TRY", "009999999999999999");  // a demo ticket printed since
    keep("TICKET_PRINT_DONE", "009999999999999999");
    Start();
    EXPECT_EQ(st.money->PrintLastTicket(), 0);
    ASSERT_TRUE(st.RunUntil([&] { return printer.Jobs() == 1; }));
    EXPECT_NE(printer.Job(0).find("001234567890123456"), std::string::npos) << "its own validation number";
    EXPECT_EQ(printer.Job(0).find("009999999999999999"), std::string::npos) << "never the other ticket's";
    EXPECT_EQ(printer.Job(0).find("(DUPLICATE)"), std::string::npos) << "the last print was another ticket";
    EXPECT_NE(printer.Job(0).find("TWELVE EURO AND FIFTY CENTS"), std::string::npos);
    ASSERT_TRUE(st.RunUntil([&] { return Param("TICKET_PRINT_DONE") == "001234567890123456"; }));
    for (size_t job = 1; job <= 2; ++job) {
        ASSERT_TRUE(st.RunUntil([&] { return st.money->IsTicketPrinterReady(); }));
        EXPECT_EQ(st.money->PrintLastTicket(), 0);
        ASSERT_TRUE(st.RunUntil([&] { return printer.Jobs() == job + 1; }));
        EXPECT_NE(printer.Job(job).find("CASHOUT TICKET (DUPLICATE)"), std::string::npos) << job;
        EXPECT_EQ(printer.Job(job).find("(DUPLICATE) (DUPLICATE)"), std::string::npos) << "one mark only";
    }
}

// Paper out: the printer error names it, locks the station and refuses the
// ticket; nothing is kept; paper back releases the printer's locks. The
// printer going silent is a communication error with its lock.
TEST_F(TicketPrintingTest, PaperOutRefusesTheTicket)
{
    st.Watch("TicketPrinterError_PaperNotLoaded");
    Start();
    printer.Set(0x00, 0x00);  // paper out
    ASSERT_TRUE(st.RunUntil([&] { return !st.money->IsTicketPaperLoaded(); }));
    EXPECT_FALSE(Print({"001111111111111111"}));
    EXPECT_EQ(printer.Jobs(), 0u);
    st.clock.Advance(5001);
    ASSERT_TRUE(st.RunUntil([&] { return st.Locked(TMoneyAcceptor::LOCK_TICKET_NO_PAPER); }));
    EXPECT_EQ(st.Raised("TicketPrinterError_PaperNotLoaded"), 1u);
    EXPECT_EQ(st.money->getTicketPrinterStatus(), " Paper not loaded.");
    st.money->Poll();
    EXPECT_FALSE(st.money->IsEnabled()) << "no money is taken while the printer cannot print";
    printer.Set(0x01, 0x02);
    ASSERT_TRUE(st.RunUntil([&] { return !st.Locked(TMoneyAcceptor::LOCK_TICKET_NO_PAPER); }));
    EXPECT_EQ(st.money->getTicketPrinterStatus(), "Ready");

    EXPECT_TRUE(Param("TICKET_P_MAIN_TITLE").empty()) << "a refused ticket is not kept";
}

TEST_F(TicketPrintingTest, PrinterOffRefusesTheTicket)
{
    Start();
    printer.Peer().SetSilent(true);
    ASSERT_TRUE(st.RunUntil([&] {
        st.clock.Advance(1000);
        return st.Locked(TMoneyAcceptor::LOCK_TICKET_LINK);
    }));
    EXPECT_EQ(st.money->getTicketPrinterStatus(), "COM ERROR");
    EXPECT_FALSE(Print({"002222222222222222"}));
    EXPECT_EQ(printer.Jobs(), 0u);
    EXPECT_TRUE(Param("TICKET_P_MAIN_TITLE").empty()) << "a refused ticket is not kept";
}

// Texts from outside are data: a "%%" in the location (the main title)
// stays text and fills no other line, and letters the printer's character
// set lacks reach it as the ASCII letters it prints.
TEST_F(TicketPrintingTest, TextsAreDataInThePrintersCharacterSet)
{
    Start();
    Ticket t{"001234567890123456", "CAFÉ 100%% ŽUPA €"};
    ASSERT_TRUE(Print(t));
    ASSERT_TRUE(st.RunUntil([&] { return printer.Jobs() == 1; }));
    const std::string job = printer.Job(0);
    EXPECT_NE(job.find("CAFE 100%% ZUPA EUR\r"), std::string::npos) << "the title line as it is";
    EXPECT_NE(job.find("TERMINAL_1\r"), std::string::npos) << "the machine line";
    EXPECT_EQ(job.find("CAFE 100TERMINAL_1"), std::string::npos) << "the machine id never fills the title";
    for (unsigned char c : job)
        EXPECT_LT(c, 0x80) << "a byte outside the printer's character set";
}

// The printer reports a job done a while after it was written: the report
// confirms that job. A ticket asked for meanwhile is refused (it would
// take the report of the one before), and prints once the first is done.
TEST_F(TicketPrintingTest, DoneReportConfirmsTheJobThatPrinted)
{
    Start();
    printer.LagDone(true);
    ASSERT_TRUE(Print({"001111111111111111"}));
    ASSERT_TRUE(st.RunUntil([&] { return printer.Jobs() == 1 && st.money->IsTicketPrinterReady(); }));
    st.RunFor(300);
    EXPECT_FALSE(Print({"002222222222222222"})) << "the first job is still out";
    printer.ReleaseDone();
    ASSERT_TRUE(st.RunUntil([&] { return st.money->GetLastSuccessfulyPrintedTicketCode() == "001111111111111111"; }));
    EXPECT_EQ(Param("TICKET_PRINT_DONE"), "001111111111111111");
    ASSERT_TRUE(st.RunUntil([&] { return st.money->IsTicketPrinterReady(); }));
    ASSERT_TRUE(Print({"002222222222222222"}));
    ASSERT_TRUE(st.RunUntil([&] { return printer.Jobs() == 2; }));
    st.RunFor(200);
    EXPECT_EQ(st.money->GetLastSuccessfulyPrintedTicketCode(), "001111111111111111") << "not reported yet";
    printer.ReleaseDone();
    ASSERT_TRUE(st.RunUntil([&] { return st.money->GetLastSuccessfulyPrintedTicketCode() == "002222222222222222"; }));
    EXPECT_EQ(Param("TICKET_PRINT_DONE"), "002222222222222222");
}

// A printer type that names both models is refused, not handed to one of
// them; without a printer nothing prints and nothing is kept.
TEST_F(TicketPrintingTest, TypeWithBothModelBitsLoadsNoPrinter)
{
    st.Set("TICKET_TYPE", TMoneyAcceptor::TICKET_LINE_JOB | TMoneyAcceptor::TICKET_TEMPLATE);
    ASSERT_EQ(st.LoadDevices(), 0);
    EXPECT_EQ(st.money->hTicketDriver, nullptr);
    EXPECT_EQ(st.StatusFile("ticket.type"), "-");
    EXPECT_FALSE(Print({"001234567890123456"}));
    EXPECT_EQ(st.money->PrintLastTicket(), 253);
    st.RunFor(300);
    EXPECT_EQ(printer.Peer().Frames().size(), 0u) << "nothing talks to the port";
}

TEST(TicketWords, KeptAmountInWords)
{
    struct Case {
        const char* kept;
        const char* words;
    } cases[] = {
        {"EUR 12.50", "TWELVE EURO AND FIFTY CENTS"},
        {"USD 7.05", "SEVEN DOLLARS AND FIVE CENTS"},
        {"HRK 3.00", "THREE KUNA AND ZERO CENTS"},
        {"XYZ 4", "FOUR XYZ AND NO CENTS"},
        {"12.50", ""},
        {"EUR abc", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TMoneyAcceptor::AmountInWords(c.kept), c.words) << c.kept;
}

// A ticket is a document of value: every word an amount of 64-bit cents can
// need, in units and in cents, spelt right.
TEST(TicketWords, EveryWordAnAmountNeedsIsSpeltRight)
{
    struct Case {
        const char* kept;
        const char* words;
    } cases[] = {
        {"EUR 1.01", "ONE EURO AND ONE CENTS"},
        {"EUR 2.02", "TWO EURO AND TWO CENTS"},
        {"EUR 3.03", "THREE EURO AND THREE CENTS"},
        {"EUR 4.04", "FOUR EURO AND FOUR CENTS"},
        {"EUR 5.05", "FIVE EURO AND FIVE CENTS"},
        {"EUR 6.06", "SIX EURO AND SIX CENTS"},
        {"EUR 7.07", "SEVEN EURO AND SEVEN CENTS"},
        {"EUR 8.08", "EIGHT EURO AND EIGHT CENTS"},
        {"EUR 9.09", "NINE EURO AND NINE CENTS"},
        {"EUR 10.10", "TEN EURO AND TEN CENTS"},
        {"EUR 11.11", "ELEVEN EURO AND ELEVEN CENTS"},
        {"EUR 12.12", "TWELVE EURO AND TWELVE CENTS"},
        {"EUR 13.13", "THIRTEEN EURO AND THIRTEEN CENTS"},
        {"EUR 14.14", "FOURTEEN EURO AND FOURTEEN CENTS"},
        {"EUR 15.15", "FIFTEEN EURO AND FIFTEEN CENTS"},
        {"EUR 16.16", "SIXTEEN EURO AND SIXTEEN CENTS"},
        {"EUR 17.17", "SEVENTEEN EURO AND SEVENTEEN CENTS"},
        {"EUR 18.18", "EIGHTEEN EURO AND EIGHTEEN CENTS"},
        {"EUR 19.19", "NINETEEN EURO AND NINETEEN CENTS"},
        {"EUR 20.20", "TWENTY EURO AND TWENTY CENTS"},
        {"EUR 30.30", "THIRTY EURO AND THIRTY CENTS"},
        {"EUR 40.40", "FORTY EURO AND FORTY CENTS"},
        {"EUR 50.50", "FIFTY EURO AND FIFTY CENTS"},
        {"EUR 60.60", "SIXTY EURO AND SIXTY CENTS"},
        {"EUR 70.70", "SEVENTY EURO AND SEVENTY CENTS"},
        {"EUR 80.80", "EIGHTY EURO AND EIGHTY CENTS"},
        {"EUR 90.90", "NINETY EURO AND NINETY CENTS"},
        {"EUR 0.00", "ZERO EURO AND ZERO CENTS"},
        {"EUR 144.99", "ONE HUNDRED FORTY FOUR EURO AND NINETY NINE CENTS"},
        {"EUR 1023.00", "ONE THOUSAND TWENTY THREE EURO AND ZERO CENTS"},
        {"EUR 40040.40", "FORTY THOUSAND FORTY EURO AND FORTY CENTS"},
        {"EUR 2000000.00", "TWO MILLION EURO AND ZERO CENTS"},
        {"EUR 3000000000.00", "THREE BILLION EURO AND ZERO CENTS"},
        {"EUR 4000000000000.00", "FOUR TRILLION EURO AND ZERO CENTS"},
        // The largest amount of 64-bit cents.
        {"EUR 92233720368547758.07",
         "NINETY TWO QUADRILLION TWO HUNDRED THIRTY THREE TRILLION SEVEN HUNDRED TWENTY BILLION THREE HUNDRED SIXTY "
         "EIGHT MILLION FIVE HUNDRED FORTY SEVEN THOUSAND SEVEN HUNDRED FIFTY EIGHT EURO AND SEVEN CENTS"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TMoneyAcceptor::AmountInWords(c.kept), c.words) << c.kept;
}

} // namespace
