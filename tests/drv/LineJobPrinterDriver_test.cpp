// The line job ticket printer driver against a scripted printer on a
// pseudo-terminal, with the station clock moved by hand.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/DriverTestBase.h"
#include "support/LineJobPrinter.h"
#include "support/WaitFor.h"
#include "terminal/drv/money/linejobprinter/linejob_drv.h"

namespace {

using namespace linejobdrv;

enum PrinterEvent { EV_OPERATING = 201, EV_RESETTING, EV_PRINTER_COMM_ERROR, EV_PRINTER_ERROR, EV_PRINTING, EV_LOW };

TTicketTexts Ticket(const std::string& number, const std::string& type = "CASHOUT")
{
    TTicketTexts t;
    t[TICKET_VALIDATION_NUMBER] = number;
    t[TICKET_MAIN_TITLE] = "CASHOUT TICKET";
    t[TICKET_VALUE_MONEY] = "12.50";
    t[TICKET_TYPE_TEXT] = type;
    t[TICKET_BARCODE] = "123456789012345678";
    return t;
}

TEST(LineJob, TemplatesByteForByte)
{
    Bytes handpay = JobTemplate("VOID TICKET");
    EXPECT_EQ(Bytes(handpay.begin(), handpay.begin() + 17),
              (Bytes{0x1D, 0x4F, 0x01, 0x1D, 0x4F, 0x02, 0x25, 0x25, 0x01, 0x0D, 0x1D, 0x4F, 0x03, 0x25, 0x25, 0x02, 0x0D}));
    EXPECT_EQ(Bytes(handpay.end() - 7, handpay.end()), (Bytes{0x1D, 0x4F, 0x1C, 0x25, 0x25, 0x0E, 0x0C}));
    // All texts empty: the template without its placeholders.
    Bytes empty = BuildJob(JobTemplate("CASHOUT"), TTicketTexts{});
    EXPECT_EQ(Bytes(empty.begin(), empty.begin() + 10),
              (Bytes{0x1D, 0x4F, 0x01, 0x1D, 0x4F, 0x02, 0x0D, 0x1D, 0x4F, 0x03}));
    EXPECT_EQ(empty.back(), 0x0C);
    EXPECT_EQ(std::count(empty.begin(), empty.end(), 0x25), 0);
    // The type text goes on the 0x26 line.
    TTicketTexts texts;
    texts[TICKET_TYPE_TEXT] = "VOID";
    Bytes job = BuildJob(JobTemplate("VOID"), texts);
    const Bytes line = {0x1D, 0x4F, 0x26, 'V', 'O', 'I', 'D', 0x0D};
    EXPECT_NE(std::search(job.begin(), job.end(), line.begin(), line.end()), job.end());
    // Outside text cannot carry control bytes (no placeholder or command injection).
    EXPECT_EQ(PrintableText(std::string("A\x1D\x4F\x01%%\x02\x0C" "B", 9)), "AO%%B");
    EXPECT_EQ(PrintableText(std::string(300, 'x')).size(), 100u);
}

class LineJobPrinterTest : public ::testing::Test, public DriverTestBase {
protected:
    // The printer's answers take the link's whole 1 s read budget anyway.
    LineJobPrinterTest() { drv::SetAnswerWaitFloor(0); }
    ~LineJobPrinterTest() override { Destroy(driver); }

    void Start()
    {
        driver = Init(printer.Path().c_str(), 19200, EV_OPERATING, EV_RESETTING, EV_PRINTER_COMM_ERROR,
                      EV_PRINTER_ERROR, EV_PRINTING, EV_LOW);
        ASSERT_NE(driver, nullptr);
        ASSERT_TRUE(events.WaitCount(EV_OPERATING, 1));
    }
    bool Ready() { return WaitFor([&] { return IsPrinterReady(driver); }); }
    void Polls(size_t more) { ASSERT_TRUE(WaitFor([&, n = printer.Polls() + more] { return printer.Polls() >= n; })); }

    LineJobPrinter printer;
    Thlinejobdrv driver = nullptr;
};

TEST_F(LineJobPrinterTest, TicketIsConfirmedOnlyByThePrinter)
{
    EXPECT_FALSE(IsPrinterReady(nullptr));
    Start();
    EXPECT_TRUE(StatusFileIs("ticket.version", "99"));
    ASSERT_TRUE(Ready());
    EXPECT_EQ(PrintTicket(driver, Ticket("0012-3456-7890-1234", "CASHOUT")), 0);
    EXPECT_EQ(PrintTicket(driver, Ticket("0012-3456-7890-9999")), -2) << "one job at a time";
    ASSERT_TRUE(events.WaitCount(EV_PRINTING, 1));
    ASSERT_TRUE(WaitFor([&] { return GetLastSuccessfulyPrintedTicketCode(driver) == "0012-3456-7890-1234"; }));
    EXPECT_TRUE(IsTicketPrintingCompleted(driver));
    EXPECT_FALSE(IsTicketPrintingCompleted(driver)) << "reported once";
    // The driver stores and logs the confirmation after it hands out the code.
    ASSERT_TRUE(WaitFor([&] { return app.CountLog("successfully printed.") >= 1; }));
    EXPECT_EQ(app.CountLog("LINEJOB:Ticket ***************1234 successfully printed."), 0);
    EXPECT_EQ(app.CountLog("0012-3456-7890-1234"), 0) << "numbers are logged masked";
    EXPECT_EQ(app.CountLog("successfully printed."), 1);
    ASSERT_EQ(printer.Jobs(), 1u);
    const Bytes job = BuildJob(JobTemplate("CASHOUT"), Ticket("0012-3456-7890-1234"));
    EXPECT_EQ(printer.Job(0), std::string(job.begin(), job.end()));
}

TEST_F(LineJobPrinterTest, PrinterScriptsRefuseTickets)
{
    struct Script {
        const char* name;
        uint8_t s2, s3;
        bool (*shows)(Thlinejobdrv);
    } scripts[] = {
        {"paper out", 0x00, 0x00, [](Thlinejobdrv h) { return !IsTicketPaperLoaded(h); }},
        {"head up", 0x08, 0x02, IsHeadUp},
        {"chassis open", 0x10, 0x02, IsChasisOpen},
        {"jam", 0x00, 0x82, IsPaperJam},
    };
    Start();
    for (const Script& s : scripts) {
        SCOPED_TRACE(s.name);
        printer.Set(s.s2, s.s3);
        ASSERT_TRUE(WaitFor([&] { return s.shows(driver); }));
        EXPECT_FALSE(IsPrinterReady(driver));
        EXPECT_EQ(PrintTicket(driver, Ticket("1111")), -2);
        printer.Set(0x01, 0x02);
        ASSERT_TRUE(Ready());
    }
    EXPECT_EQ(printer.Jobs(), 0u);
}

TEST_F(LineJobPrinterTest, PrinterErrorOnceAndRecovery)
{
    Start();
    printer.Set(0x10, 0x02);  // chassis open: not fit to print
    ASSERT_TRUE(WaitFor([&] { return IsChasisOpen(driver); }));
    clock.Advance(5001);
    ASSERT_TRUE(events.WaitCount(EV_PRINTER_ERROR, 1));
    Polls(1);
    EXPECT_EQ(events.Count(EV_PRINTER_ERROR), 1u);
    printer.Set(0x01, 0x02);
    ASSERT_TRUE(events.WaitCount(EV_OPERATING, 2));
    ASSERT_TRUE(Ready());
    EXPECT_EQ(PrintTicket(driver, Ticket("2222")), 0);
    ASSERT_TRUE(WaitFor([&] { return GetLastSuccessfulyPrintedTicketCode(driver) == "2222"; }));
}

TEST_F(LineJobPrinterTest, JamDuringTheJobConfirmsNothing)
{
    Start();
    ASSERT_TRUE(Ready());
    printer.Set(0x01, 0x82);  // jams as the job comes
    EXPECT_EQ(PrintTicket(driver, Ticket("3333")), 0);
    ASSERT_TRUE(WaitFor([&] { return printer.Jobs() == 1; }));
    Polls(2);
    EXPECT_FALSE(IsTicketPrintingCompleted(driver));
    EXPECT_NE(GetLastSuccessfulyPrintedTicketCode(driver), "3333");
}

TEST_F(LineJobPrinterTest, SilenceIsACommunicationError)
{
    Start();
    printer.Peer().SetSilent(true);
    Polls(1);
    clock.Advance(5001);
    ASSERT_TRUE(events.WaitCount(EV_PRINTER_COMM_ERROR, 1));
    EXPECT_FALSE(IsPrinterReady(driver));
    printer.Peer().SetSilent(false);
    ASSERT_TRUE(events.WaitCount(EV_RESETTING, 2));
    ASSERT_TRUE(events.WaitCount(EV_OPERATING, 2));
}

TEST_F(LineJobPrinterTest, BadBarcodeIsRefused)
{
    Start();
    TTicketTexts t = Ticket("4444");
    for (const char* barcode : {"12345678901234567", "1234567890123456789", "12345678901234567X"}) {
        t[TICKET_BARCODE] = barcode;
        EXPECT_EQ(PrintTicket(driver, t), -1) << barcode;
    }
    EXPECT_EQ(PrintTicket(nullptr, Ticket("4444")), -1);
}

} // namespace
