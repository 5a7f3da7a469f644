// The ticket printers' link (template and line job printer) against a scripted
// printer on a pseudo-terminal.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include "support/PtyPeer.h"
#include "terminal/drv/money/linejobprinter/linejob_link.h"
#include "terminal/drv/money/templateprinter/printer_link.h"

namespace {

using printerlink::TLinkMessage;

void Put(TLinkMessage& message, const Bytes& bytes)
{
    std::memcpy(message.pData, bytes.data(), bytes.size());
    message.DataLength = static_cast<uint16_t>(bytes.size());
}

Bytes Got(const TLinkMessage& message)
{
    return Bytes(message.pData, message.pData + message.DataLength);
}

TEST(PrinterLink, ReadsWhatIsThereUpToItsLimit)
{
    Bytes status = {'|', '0', '|', 'P', '5', '|', 0x13, 0x11};
    drv::TBufferLink input(status);
    printerlink::TPrinterLink link(input, printerlink::TEMPLATE_LINK);
    TLinkMessage message;
    EXPECT_EQ(link.ReceiveMessage(message), 8);
    EXPECT_EQ(Got(message), status);
    EXPECT_EQ(message.pData[8], 0) << "a 0 byte behind the data";

    drv::TBufferLink flood(Bytes(1500, 'x'));
    printerlink::TPrinterLink floodLink(flood, printerlink::TEMPLATE_LINK);
    EXPECT_EQ(floodLink.ReceiveMessage(message), 1024);
    EXPECT_EQ(flood.Remaining(), 476u);

    TLinkMessage empty;
    EXPECT_EQ(link.SendMessage(empty), 0);
    EXPECT_EQ(link.SendReceiveMessage(empty, 1, 5), -1);
}

TEST(PrinterLink, ExchangeWithAScriptedPrinter)
{
    drv::SetAnswerWaitFloor(300);
    const Bytes answer = {'|', '0', '|', 0x11, 0x13, '|'};
    PtyPeer printer([](const Bytes&) { return 1; },
                    [&](const Bytes& f) { return f[0] == 0x05 ? answer : Bytes(); });
    struct Case {
        const char* name;
        const printerlink::TPrinterLinkValues& values;
    } cases[] = {{"template printer", printerlink::TEMPLATE_LINK}, {"line job printer", linejoblink::LINEJOB_LINK}};
    for (const Case& c : cases) {
        drv::TSerialPort port;
        ASSERT_TRUE(port.Open(printer.Path(), printerlink::PortSettings(0, c.values))) << c.name;
        printerlink::TPrinterLink link(port, c.values);
        if (!c.values.XonXoff) {
            // XON and XOFF from the line job printer are data, not flow control.
            TLinkMessage message;
            Put(message, {0x05});
            ASSERT_EQ(link.SendReceiveMessage(message, 1, 50), 0) << c.name;
            EXPECT_EQ(Got(message), answer) << c.name;
        }
        // Silence: -1 after the delay twice.
        TLinkMessage command;
        Put(command, {'^', 'C', '|', '^'});
        auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(link.SendReceiveMessage(command, 1, 150), -1) << c.name;
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300)) << c.name;
    }
    drv::SetAnswerWaitFloor(0);
}

TEST(PrinterLink, PortSettings)
{
    PtyPeer printer([](const Bytes&) { return 1; }, [](const Bytes&) { return Bytes(); });
    struct Case {
        int rate;
        const printerlink::TPrinterLinkValues& values;
        speed_t speed;
        tcflag_t iflag;
    } cases[] = {
        {19200, linejoblink::LINEJOB_LINK, B19200, 0},
        {0, linejoblink::LINEJOB_LINK, B9600, 0},
        {115200, printerlink::TEMPLATE_LINK, B115200, IXON | IXOFF},
        {4800, printerlink::TEMPLATE_LINK, B9600, IXON | IXOFF},
    };
    for (const Case& c : cases) {
        drv::TSerialPort port;
        ASSERT_TRUE(port.Open(printer.Path(), printerlink::PortSettings(c.rate, c.values)));
        int fd = open(printer.Path().c_str(), O_RDWR | O_NOCTTY);
        ASSERT_GE(fd, 0);
        struct termios now {};
        tcgetattr(fd, &now);
        close(fd);
        EXPECT_EQ(cfgetospeed(&now), c.speed) << c.rate;
        EXPECT_EQ(now.c_iflag, c.iflag) << c.rate;
        EXPECT_EQ(now.c_cflag & (CSIZE | PARENB | CSTOPB), static_cast<tcflag_t>(CS8)) << c.rate;
    }
}

} // namespace
