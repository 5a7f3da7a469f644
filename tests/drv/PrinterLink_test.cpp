// The ticket printers' link (GEN2 and Ithaca 950) against a scripted
// printer on a pseudo-terminal.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include "support/PtyPeer.h"
#include "terminal/drv/money/gen2/gen2Serial.h"
#include "terminal/drv/money/ithaca950/IthacaSerial.h"

namespace {

using gen2serial::Tg2Message;

void Put(Tg2Message& message, const Bytes& bytes)
{
    std::memcpy(message.pData, bytes.data(), bytes.size());
    message.DataLength = static_cast<uint16_t>(bytes.size());
}

Bytes Got(const Tg2Message& message)
{
    return Bytes(message.pData, message.pData + message.DataLength);
}

TEST(PrinterLink, ReadsWhatIsThereUpToItsLimit)
{
    Bytes status = {'|', '0', '|', 'P', '5', '|', 0x13, 0x11};
    drv::TBufferLink input(status);
    gen2serial::TPrinterLink link(input, gen2serial::GEN2_LINK);
    Tg2Message message;
    EXPECT_EQ(link.g2ReciveMsg(message), 8);
    EXPECT_EQ(Got(message), status);
    EXPECT_EQ(message.pData[8], 0) << "a 0 byte behind the data";

    drv::TBufferLink flood(Bytes(1500, 'x'));
    gen2serial::TPrinterLink floodLink(flood, gen2serial::GEN2_LINK);
    EXPECT_EQ(floodLink.g2ReciveMsg(message), 1024);
    EXPECT_EQ(flood.Remaining(), 476u);

    Tg2Message empty;
    EXPECT_EQ(link.g2SendMessage(empty), 0);
    EXPECT_EQ(link.g2SendReceiveMessage(empty, 1, 5), -1);
}

TEST(PrinterLink, ExchangeWithAScriptedPrinter)
{
    drv::SetAnswerWaitFloor(300);
    const Bytes answer = {'|', '0', '|', 0x11, 0x13, '|'};
    PtyPeer printer([](const Bytes&) { return 1; },
                    [&](const Bytes& f) { return f[0] == 0x05 ? answer : Bytes(); });
    struct Case {
        const char* name;
        const gen2serial::TPrinterLinkValues& values;
    } cases[] = {{"GEN2", gen2serial::GEN2_LINK}, {"Ithaca", ithacaserial::ITHACA_LINK}};
    for (const Case& c : cases) {
        drv::TSerialPort port;
        ASSERT_TRUE(port.Open(printer.Path(), gen2serial::PortSettings(0, c.values))) << c.name;
        gen2serial::TPrinterLink link(port, c.values);
        if (!c.values.XonXoff) {
            // XON and XOFF from the Ithaca printer are data, not flow control.
            Tg2Message message;
            Put(message, {0x05});
            ASSERT_EQ(link.g2SendReceiveMessage(message, 1, 50), 0) << c.name;
            EXPECT_EQ(Got(message), answer) << c.name;
        }
        // Silence: -1 after the delay twice.
        Tg2Message command;
        Put(command, {'^', 'C', '|', '^'});
        auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(link.g2SendReceiveMessage(command, 1, 150), -1) << c.name;
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300)) << c.name;
    }
    drv::SetAnswerWaitFloor(0);
}

TEST(PrinterLink, PortSettings)
{
    PtyPeer printer([](const Bytes&) { return 1; }, [](const Bytes&) { return Bytes(); });
    struct Case {
        int rate;
        const gen2serial::TPrinterLinkValues& values;
        speed_t speed;
        tcflag_t iflag;
    } cases[] = {
        {19200, ithacaserial::ITHACA_LINK, B19200, 0},
        {0, ithacaserial::ITHACA_LINK, B9600, 0},
        {115200, gen2serial::GEN2_LINK, B115200, IXON | IXOFF},
        {4800, gen2serial::GEN2_LINK, B9600, IXON | IXOFF},
    };
    for (const Case& c : cases) {
        drv::TSerialPort port;
        ASSERT_TRUE(port.Open(printer.Path(), gen2serial::PortSettings(c.rate, c.values)));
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
