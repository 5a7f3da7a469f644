// The template ticket printer driver against a scripted printer on a
// pseudo-terminal, with the station clock moved by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>

#include "support/DriverTestBase.h"
#include "support/PtyPeer.h"
#include "support/WaitFor.h"
#include "terminal/drv/money/templateprinter/template_drv.h"

namespace {

using namespace templatedrv;

// Runs the printer driver against a scripted printer that answers each ENQ with five flag
// characters and keeps every print command it receives. Plain tests first pin the command texts
// and the reading of the flags, which the later tests build on. In the fixture, Start opens the
// driver and FinishReset carries it through its timed reset; after that a test changes the flags,
// lets the driver poll, and looks at events, stored parameters, log and jobs. A ticket counts as
// printed only when the printer's flags show it, so most tests turn on which bits are set when the
// driver reads them. The values here are passed to Init and come back as event codes.
enum PrinterEvent { EV_OPERATING = 201, EV_RESETTING, EV_PRINTER_COMM_ERROR, EV_PRINTER_ERROR, EV_PRINTING, EV_LOW };

std::string Text(const Bytes& b)
{
    return std::string(b.begin(), b.end());
}

// The status text with five flag characters (bit 6 always set, as the
// printer sends them).
std::string StatusText(const uint8_t f[5])
{
    std::string s = "*S|0|TMPLSIM|";
    for (int i = 0; i < 5; ++i) {
        // Bit 6 keeps the character printable: 0x00 goes out as '@' and 0x04 as 'D'. The first
        // flag stands at index 13, behind the bar that closes the name.
        s += static_cast<char>(0x40 | f[i]);
        s += '|';
    }
    return s + "P5|";
}

// A scripted printer: answers ENQ with its status; a print command prints
// (barcode and top-of-form bits) when nothing stops it; "^C|^" clears them.
class TemplatePrinter {
public:
    TemplatePrinter() : peer(Framer, [this](const Bytes& frame) { return Answer(frame); }) {}

    // Gives the length of the frame at the start of the bytes, 0 when its end has not arrived yet,
    // and -1 when no frame can start here. The bytes must not be empty. "^r|^" gives 4.
    static int Framer(const Bytes& p)
    {
        if (p[0] == 0x05)
            return 1;
        if (p[0] != '^')
            return -1;
        // The search starts behind the opening caret, which would otherwise be found as its own
        // end.
        auto end = std::find(p.begin() + 1, p.end(), '^');
        return end == p.end() ? 0 : static_cast<int>(end - p.begin() + 1);
    }

    Bytes Answer(const Bytes& frame)
    {
        // The test thread changes flags and reads jobs while the peer calls this, so all of them
        // take the same lock.
        std::lock_guard<std::mutex> lock(mutex);
        std::string f = Text(frame);
        if (f == "\x05") {
            std::string s = StatusText(flags);
            return Bytes(s.begin(), s.end());
        }
        if (f == "^C|^" && !keepsPrintedBits)
            flags[4] &= static_cast<uint8_t>(~0x30);
        if (f.rfind("^P|", 0) == 0) {
            // Kept even when the printer cannot print, so a test can tell a job that was never
            // sent from one that was sent and not printed.
            jobs.push_back(f);
            // Nothing prints with any of bits 2 to 5 set in the first flag (paper out, system
            // error and busy among them), with a jam, or with the chassis open. Otherwise both
            // printed bits are set and stay until "^C|^" clears them.
            bool fit = (flags[0] & 0x3C) == 0 && (flags[3] & 0x02) == 0 && (flags[4] & 0x04) == 0;
            if (fit && printsJobs)
                flags[4] |= 0x30;
        }
        return {};
    }
    // Replaces the whole flag, it does not add to it: SetFlag(4, 0x04) opens the chassis and also
    // takes away the printed bits. The index runs from 0 to 4.
    void SetFlag(int index, uint8_t bits)
    {
        std::lock_guard<std::mutex> lock(mutex);
        flags[index] = bits;
    }
    std::vector<std::string> Jobs()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return jobs;
    }
    std::vector<std::string> Commands()
    {
        std::vector<std::string> commands;
        for (const Bytes& f : peer.Frames())
            if (f != Bytes{0x05})
                commands.push_back(Text(f));
        return commands;
    }
    size_t Polls() { return peer.Count([](const Bytes& f) { return f == Bytes{0x05}; }); }

    std::mutex mutex;
    uint8_t flags[5] = {};
    // Atomic, as a test sets it without the lock while the peer may be answering. When false, a
    // job is received but never shown as printed.
    std::atomic<bool> printsJobs{true};
    std::atomic<bool> keepsPrintedBits{false};  // a clear still on its way from a driver gone
    std::vector<std::string> jobs;
    // Declared last, so it is built after the lock, flags and jobs its callback uses, and is
    // destroyed before them.
    PtyPeer peer;
};

// The number is the first text of the print command and the name by which the driver remembers the
// ticket. The type picks the layout, so tests vary just these two and keep the rest fixed.
TTicketTexts Ticket(const std::string& number, const std::string& type = "CASHOUT TICKET")
{
    TTicketTexts t;
    t[TICKET_VALIDATION_NUMBER] = number;
    t[TICKET_MAIN_TITLE] = "CASINO";
    t[TICKET_SUB_TITLE1] = "Street 1";
    t[TICKET_SUB_TITLE2] = "Town";
    t[TICKET_VALUE_MONEY] = "$12.50";
    t[TICKET_VALUE_WORD] = "TWELVE DOLLARS AND FIFTY CENTS";
    t[TICKET_TYPE_TEXT] = type;
    t[TICKET_DATE] = "14/12/2026";
    t[TICKET_HOUR] = "03:15:00";
    t[TICKET_ID] = "Ticket #7";
    t[TICKET_VALIDATION2] = "00-1234-5678-9012-3456";
    t[TICKET_VOID_AFTER] = "30 days";
    t[TICKET_MACHINE_ID] = "Station 12";
    t[TICKET_BARCODE] = "001234567890123456";
    t[TICKET_VOID_AFTER_CAPTION] = "Void after";
    t[TICKET_VALIDATION_CAPTION] = "VALIDATION";
    return t;
}

TEST(TemplateJob, PrintCommandsOfBothTemplates)
{
    EXPECT_EQ(PrintCommand(Ticket("N1", "CASHOUT TICKET")),
              "^P|9|1|N1|CASINO|Street 1|Town|CASHOUT TICKET|VALIDATION|00-1234-5678-9012-3456|14/12/2026|03:15:00|"
              "Ticket #7|TWELVE DOLLARS AND FIFTY CENTS||$12.50|Void after 30 days|Station 12|001234567890123456|^");
    EXPECT_EQ(PrintCommand(Ticket("N1", "HANDPAY RECEIPT")),
              "^P|A|1|N1|CASINO|Street 1|Town|HANDPAY RECEIPT|$12.50|TWELVE DOLLARS AND FIFTY CENTS||14/12/2026|"
              "03:15:00|Ticket #7|VALIDATION|00-1234-5678-9012-3456|Void after 30 days|Station 12|001234567890123456|^");
    // "VOID" only as a whole upper-case word chooses the void layout.
    EXPECT_EQ(PrintCommand(Ticket("N1", "VOID TICKET")).substr(0, 7), "^P|A|1|");
    EXPECT_EQ(PrintCommand(Ticket("N1", "void ticket")).substr(0, 7), "^P|9|1|");
    // Thirteen empty fields, then a single space: the caption and the text of "void after" are
    // joined by a space even when both are empty.
    EXPECT_EQ(PrintCommand(TTicketTexts{}), "^P|9|1|" + std::string(13, '|') + " |||^");
    // Outside text can neither end a field nor the command.
    EXPECT_EQ(FieldText("A|B^C\x1b" "D"), "ABCD");
    EXPECT_EQ(FieldText(std::string(300, 'x')).size(), 100u);
    TTicketTexts huge;
    // 100 characters is exactly what FieldText lets through, so no field is cut. The total is what
    // is too long: twelve such fields alone make 1212 characters with their bars.
    huge.fill(std::string(100, 'x'));
    EXPECT_EQ(PrintCommand(huge), "") << "a command the printer cannot hold is never sent cut";
}

TEST(TemplateJob, ResetCommands)
{
    const struct {
        int rate;
        const char* command;
    } rates[] = {{9600, "^A|8|N|8|X|^"},   {19200, "^A|9|N|8|X|^"},   {38400, "^A|10|N|8|X|^"},
                 {57600, "^A|11|N|8|X|^"}, {115200, "^A|12|N|8|X|^"}, {0, "^A|8|N|8|X|^"}};
    // A rate outside the list, here 0, gets the code of 9600.
    for (const auto& r : rates)
        EXPECT_EQ(PortSettingsCommand(r.rate), r.command) << r.rate;
    const std::vector<std::string>& library = TemplateLibrary();
    ASSERT_EQ(library.size(), 62u);
    EXPECT_EQ(library.front(), "^R|$|DR|^");
    EXPECT_EQ(library[57], "^T|9|R|500|1240|i|1|2|3|j|k|B|C|D|E|F|G|I|q|L|Z|^");
    EXPECT_EQ(library[58], "^T|A|R|500|1240|i|1|2|3|j|N|O|P|Q|R|S|m|U|q|L|X|^");
    EXPECT_EQ(library.back(), "^z|$|^");
}

// Each case sets bits in one flag and checks the neighbours that must stay clear as well as the
// meaning that must show. Bits of one flag are easily mixed up, and a chassis bit read as top of
// form would confirm a ticket that never came out.
TEST(TemplateStatus, FlagsAsTheProtocolDefinesThem)
{
    struct Case {
        const char* name;
        uint8_t f[5];
        bool (*holds)(const TStatusFlags&);
    } cases[] = {
        {"paper out is not a system error", {0x04, 0, 0, 0, 0},
         [](const TStatusFlags& s) { return !s.PaperLoaded && !s.SystemError && !s.Busy; }},
        {"busy", {0x20, 0, 0, 0, 0}, [](const TStatusFlags& s) { return s.Busy && !s.SystemError; }},
        {"system error", {0x10, 0, 0, 0, 0}, [](const TStatusFlags& s) { return s.SystemError && !s.Busy; }},
        {"bit 1 alone is neither", {0x02, 0, 0, 0, 0},
         [](const TStatusFlags& s) { return !s.SystemError && !s.Busy && s.PaperLoaded; }},
        {"chassis open is not top of form", {0, 0, 0, 0, 0x04},
         [](const TStatusFlags& s) { return s.ChassisOpen && !s.TopOfForm && !s.BarCode; }},
        {"top of form", {0, 0, 0, 0, 0x10}, [](const TStatusFlags& s) { return s.TopOfForm && !s.BarCode; }},
        {"barcode", {0, 0, 0, 0, 0x20}, [](const TStatusFlags& s) { return s.BarCode && !s.TopOfForm; }},
        {"barcode data accessed is not printed", {0, 0, 0, 0, 0x02},
         [](const TStatusFlags& s) { return s.BarCodeDataAccessed && !s.BarCode && !s.ChassisOpen; }},
        {"jam and paper low", {0, 0, 0, 0x03, 0}, [](const TStatusFlags& s) { return s.PaperJam && s.TicketLow; }},
        {"ticket at the mouth", {0, 0, 0x08, 0, 0},
         [](const TStatusFlags& s) { return s.ReadyToBeTaken && !s.UnsupportedCommand; }},
        {"library faults", {0, 0x1F, 0, 0, 0},
         [](const TStatusFlags& s) {
             return s.OutOfJobMemory && s.BufferOverflow && s.LibraryLoadError && s.RegionTruncated &&
                    s.ObjectNotDefined;
         }},
    };
    for (const Case& c : cases) {
        // New flags for each case, so nothing set by the last one can make this one pass.
        TStatusFlags flags;
        ASSERT_TRUE(ReadStatus(StatusText(c.f), flags)) << c.name;
        EXPECT_TRUE(c.holds(flags)) << c.name;
    }
    TStatusFlags flags;
    // A mark: a refused text must leave it standing, so the driver keeps its last known state when
    // an answer is damaged.
    flags.Busy = true;
    EXPECT_FALSE(ReadStatus("*S|0|@|@|@", flags)) << "10 bytes are no answer";
    EXPECT_FALSE(ReadStatus("*S|0|TMPLSIM|@|@|@|", flags)) << "ends before the fifth flag";
    EXPECT_TRUE(flags.Busy) << "flags untouched";
    // The first character is 0x60, bit 6 with bit 5, which reads as busy when the flags start at
    // index 0.
    ASSERT_TRUE(ReadStatus("`@@@@@@@@@@@", flags)) << "no bar behind index 7: flags from the start";
    EXPECT_TRUE(flags.Busy);
}

class TemplatePrinterTest : public ::testing::Test, public DriverTestBase {
protected:
    // The scripted printer answers at once; the link's read budget is all a
    // status exchange needs.
    TemplatePrinterTest() { drv::SetAnswerWaitFloor(0); }
    // Stops the driver before the printer and the fixture's clock and events go.
    ~TemplatePrinterTest() override { Destroy(driver); }

    void Start(int rate = 19200, bool templates = false)
    {
        driver = Init(printer.peer.Path().c_str(), rate, templates, EV_OPERATING, EV_RESETTING, EV_PRINTER_COMM_ERROR,
                      EV_PRINTER_ERROR, EV_PRINTING, EV_LOW);
        ASSERT_NE(driver, nullptr);
        FinishReset(1);
    }
    // The n-th reset: its wait runs on the station clock.
    void FinishReset(size_t n)
    {
        // The order matters: the clock may move only when the reset has been announced, or the
        // wait would begin after the jump and never run out. 2501 ms is just past two and a half
        // seconds. The count runs from the last clearing of the events.
        ASSERT_TRUE(events.WaitCount(EV_RESETTING, n));
        EXPECT_FALSE(IsPrinterReady(driver));
        clock.Advance(2501);
        ASSERT_TRUE(events.WaitCount(EV_OPERATING, n));
    }
    // The program stops; `meanwhile` happens before it starts again.
    void Restart(const std::function<void()>& meanwhile)
    {
        Destroy(driver);
        // If Start then fails, the fixture's destructor must not destroy the old handle a second
        // time.
        driver = nullptr;
        meanwhile();
        // Events and frames of the first run go, so that Start can again wait for reset number
        // one.
        events.Clear();
        printer.peer.ClearFrames();
        Start();
    }
    bool Ready() { return WaitFor([&] { return IsPrinterReady(driver); }); }
    // The target is worked out once, when the lambda is made; inside its body it would move on
    // with every new poll and never be reached.
    void Polls(size_t more) { ASSERT_TRUE(WaitFor([&, n = printer.Polls() + more] { return printer.Polls() >= n; })); }
    std::string Param(const char* name)
    {
        tavik_sdl2::TAppParam* p = app.GetParam(name, 15);
        return p ? p->AsString() : std::string();
    }

    TemplatePrinter printer;
    Thtemplatedrv driver = nullptr;
};

TEST_F(TemplatePrinterTest, TicketIsConfirmedOnlyByThePrinter)
{
    EXPECT_EQ(GetLastSuccessfulyPrintedTicketCode(nullptr), "");
    Start();
    EXPECT_EQ(GetLastSuccessfulyPrintedTicketCode(driver), "NO_LAST_TICKET");
    std::vector<std::string> reset = printer.Commands();
    ASSERT_GE(reset.size(), 2u);
    EXPECT_EQ(reset[0], "^r|^");
    EXPECT_EQ(reset[1], "^A|9|N|8|X|^");
    ASSERT_TRUE(Ready());
    const std::string number = "0012-3456-7890-1234";
    TTicketTexts ticket = Ticket(number);
    // The bars and carets would end the field and start a second print command. With them removed
    // the title is "CASINOP91FAKE", the text expected in the job further down.
    ticket[TICKET_MAIN_TITLE] = "CASINO|^P|9|1|FAKE^";
    EXPECT_EQ(PrintTicket(driver, ticket), 0);
    EXPECT_EQ(PrintTicket(driver, Ticket("0012-3456-7890-9999")), -2) << "one job at a time";
    // The number is stored as tried when the job is accepted and as done only after the printer
    // has shown it. A stop between the two leaves them different, which the next start uses.
    EXPECT_EQ(Param("TICKET_PRINT_TRY"), number);
    ASSERT_TRUE(events.WaitCount(EV_PRINTING, 1));
    ASSERT_TRUE(WaitFor([&] { return GetLastSuccessfulyPrintedTicketCode(driver) == number; }));
    EXPECT_TRUE(IsTicketPrintingCompleted(driver));
    // Asking takes the result away: the first call reports the ticket, the next one finds nothing.
    // The barcode question below works the same way.
    EXPECT_FALSE(IsTicketPrintingCompleted(driver)) << "reported once";
    EXPECT_EQ(Param("TICKET_PRINT_DONE"), number);
    ASSERT_TRUE(WaitFor([&] { return app.CountLog("successfully printed.") >= 1; }));
    EXPECT_EQ(app.CountLog(number), 0) << "numbers are logged masked";
    Polls(3);
    EXPECT_TRUE(IsBarcodePrintingCompleted(driver));
    EXPECT_FALSE(IsBarcodePrintingCompleted(driver)) << "once per printed barcode";
    std::vector<std::string> jobs = printer.Jobs();
    ASSERT_EQ(jobs.size(), 1u);
    ticket[TICKET_MAIN_TITLE] = "CASINOP91FAKE";
    EXPECT_EQ(jobs[0], PrintCommand(ticket));
    // The same command again, for a reprint.
    ASSERT_TRUE(Ready());
    EXPECT_EQ(PrintLastTicket(driver), 0);
    ASSERT_TRUE(WaitFor([&] { return printer.Jobs().size() == 2; }));
    EXPECT_EQ(printer.Jobs()[1], jobs[0]);
}

TEST_F(TemplatePrinterTest, NothingIsPrintedWhileThePrinterCannotPrint)
{
    struct Script {
        const char* name;
        int index;
        uint8_t bits;
        bool (*shows)(Thtemplatedrv);
    } scripts[] = {
        {"paper out", 0, 0x04, [](Thtemplatedrv h) { return !IsTicketPaperLoaded(h); }},
        {"chassis open", 4, 0x04, IsChasisOpen},
        {"jam", 3, 0x02, IsPaperJam},
    };
    Start();
    int n = 0;
    for (const Script& s : scripts) {
        SCOPED_TRACE(s.name);
        ASSERT_TRUE(Ready());
        printer.SetFlag(s.index, s.bits);
        // The driver must have read the new flag before it gets the ticket; otherwise the job
        // could go out on the older, good status.
        ASSERT_TRUE(WaitFor([&] { return s.shows(driver); }));
        // A different number each round, so that the last confirmed number cannot be left from the
        // round before.
        const std::string number = "50000000000000000" + std::to_string(n++);
        ASSERT_EQ(PrintTicket(driver, Ticket(number)), 0);
        Polls(2);
        // The ticket is accepted but held back. n has already been raised, so n - 1 is the number
        // of jobs from earlier rounds: none in the first, one in the second.
        EXPECT_EQ(printer.Jobs().size(), static_cast<size_t>(n - 1)) << "no job while it cannot print";
        printer.SetFlag(s.index, 0);
        ASSERT_TRUE(WaitFor([&] { return GetLastSuccessfulyPrintedTicketCode(driver) == number; }));
    }
}

TEST_F(TemplatePrinterTest, AnOpenPrinterNeverConfirmsAndTheJobTimesOut)
{
    Start();
    ASSERT_TRUE(Ready());
    printer.printsJobs = false;
    ASSERT_EQ(PrintTicket(driver, Ticket("6666")), 0);
    // The job has to reach the printer first. A chassis opened earlier would hold it back, as in
    // the test above, and there would be nothing to confirm wrongly.
    ASSERT_TRUE(WaitFor([&] { return printer.Jobs().size() == 1; }));
    printer.SetFlag(4, 0x04);  // the chassis opens instead of the ticket coming out
    Polls(3);
    EXPECT_FALSE(IsTicketPrintingCompleted(driver));
    EXPECT_NE(GetLastSuccessfulyPrintedTicketCode(driver), "6666");
    // Just past the twenty-five seconds a sent job has to be confirmed. The error is followed by a
    // second reset, which must not confirm the ticket either.
    clock.Advance(25001);
    ASSERT_TRUE(events.WaitCount(EV_PRINTER_ERROR, 1));
    EXPECT_TRUE(WaitFor([&] { return app.CountLog("print ERROR.") == 1; }));
    EXPECT_TRUE(StatusFileIs("ticket.status", "ERROR"));
    EXPECT_EQ(Param("TICKET_PRINT_DONE"), "") << "the failed ticket stays unconfirmed";
    EXPECT_EQ(Param("TICKET_PRINT_TRY"), "6666");
    printer.SetFlag(4, 0);
    FinishReset(2);
    EXPECT_NE(GetLastSuccessfulyPrintedTicketCode(driver), "6666");
}

TEST_F(TemplatePrinterTest, RestartTakesTheLastTriedTicketAsPrintedOnlyWhenThePrinterShowsIt)
{
    Start();
    EXPECT_TRUE(WaitFor([&] { return app.CountLog("TEMPLATE: No unconfirmed tickets pending...") == 1; }));
    // Killed after the job went out: the printer still shows it printed.
    Restart([&] {
        // A tried number without a matching done number is what a stopped program leaves behind.
        app.SetParam("TICKET_PRINT_TRY", "777000000000000001", PARAM_MINE, "", "", true);
        // Without this a "^C|^" would wipe the barcode bit before the new driver has read it, and
        // the ticket could not be recognised.
        printer.keepsPrintedBits = true;
        printer.SetFlag(4, 0x20);
    });
    // Read without waiting: the question of the old ticket is settled before the reset ends, and
    // Start returns only after that.
    EXPECT_EQ(GetLastSuccessfulyPrintedTicketCode(driver), "777000000000000001");
    EXPECT_EQ(Param("TICKET_PRINT_DONE"), "777000000000000001");
    EXPECT_EQ(app.CountLog("777000000000000001"), 0);
    EXPECT_EQ(app.CountLog("TEMPLATE:Seems that ticket"), 1);
}

TEST_F(TemplatePrinterTest, TemplatesAndSpeedGoOutAtTheReset)
{
    Start(115200, true);
    std::vector<std::string> commands = printer.Commands();
    const std::vector<std::string>& library = TemplateLibrary();
    // Guards the indexes below. With 62 templates the first command is at 0, the templates at 1 to
    // 62 and the port settings at 63. The speed goes last, as the printer must still understand
    // the templates at the old one.
    ASSERT_GE(commands.size(), library.size() + 2);
    EXPECT_EQ(commands[0], "^r|^");
    EXPECT_TRUE(std::equal(library.begin(), library.end(), commands.begin() + 1));
    EXPECT_EQ(commands[library.size() + 1], "^A|12|N|8|X|^");
}

TEST_F(TemplatePrinterTest, SilenceIsAnErrorThenACommunicationError)
{
    Start();
    printer.SetFlag(3, 0x01);
    ASSERT_TRUE(events.WaitCount(EV_LOW, 1));
    Polls(3);
    EXPECT_EQ(events.Count(EV_LOW), 1u) << "paper low is told once";
    printer.peer.SetSilent(true);
    Polls(1);
    ASSERT_TRUE(WaitFor([&] { return !IsPrinterReady(driver); }));
    // The silence is told in two steps: past five seconds it is a printer error, and with 5000 ms
    // more, 10001 in all, a communication error. Moving the clock in two parts shows that the
    // first comes alone and is not repeated.
    clock.Advance(5001);
    ASSERT_TRUE(events.WaitCount(EV_PRINTER_ERROR, 1));
    clock.Advance(5000);
    ASSERT_TRUE(events.WaitCount(EV_PRINTER_COMM_ERROR, 1));
    EXPECT_EQ(events.Count(EV_PRINTER_ERROR), 1u);
    EXPECT_TRUE(StatusFileIs("ticket.version", "Connecting.."));
    printer.peer.SetSilent(false);
    FinishReset(2);
    EXPECT_TRUE(StatusFileIs("ticket.status", "OK"));
    EXPECT_TRUE(Ready());
}

TEST_F(TemplatePrinterTest, RefusedTickets)
{
    EXPECT_EQ(PrintTicket(nullptr, Ticket("1")), -1);
    EXPECT_EQ(PrintLastTicket(nullptr), -1);
    Start();
    ASSERT_TRUE(Ready());
    EXPECT_EQ(PrintLastTicket(driver), -3) << "nothing to reprint yet";
    TTicketTexts t = Ticket("4444");
    // Seventeen digits, nineteen digits, and eighteen characters with a letter at the end: a
    // barcode is refused for its length in either direction and for anything but digits. These
    // refusals give -1, unlike -2 for a busy driver and -3 for nothing to reprint.
    for (const char* barcode : {"12345678901234567", "1234567890123456789", "12345678901234567X"}) {
        t[TICKET_BARCODE] = barcode;
        EXPECT_EQ(PrintTicket(driver, t), -1) << barcode;
    }
    EXPECT_TRUE(printer.Jobs().empty());
}

} // namespace
