/*
 * Builds command frames, writes them to a byte link and reads the answers back into the same
 * message type. A command passes through SetCommand, atscFrame and atscSendMessage; atscReciveMsg
 * then tells a reply from a touch report by its first byte and records which it was in IsReport.
 */
#include "terminal/drv/HID/AsciiTouch/atserial.h"

#include <cstdio>
#include <cstring>

#include "terminal/drv/HID/TTouchFrameReads.h"

namespace asciitouchdrv {

void TMessage::SetCommand(const char* command)
{
    // All 8 bytes are cleared first, so a short command keeps nothing of a longer one before it;
    // atscFrame then leaves the zeros out.
    std::memset(Bytes, 0, sizeof Bytes);
    IsReport = false;
    for (size_t i = 0; i < 5 && command[i] != 0; ++i)
        Bytes[i] = static_cast<uint8_t>(command[i]);
}

std::vector<uint8_t> atscFrame(const TMessage& message)
{
    std::vector<uint8_t> frame{AT_SOH};
    for (size_t i = 0; i < 5; ++i)
        if (message.Bytes[i] != 0)
            frame.push_back(message.Bytes[i]);
    frame.push_back(AT_CR);
    return frame;
}

int atscSendMessage(drv::TByteLink& link, const TMessage& message)
{
    const std::vector<uint8_t> frame = atscFrame(message);
    return link.WriteAll(frame.data(), frame.size()) ? static_cast<int>(frame.size()) : -2;
}

int atscReciveMsg(drv::TByteLink& link, TMessage& message, uint32_t waitMs)
{
    touchdrv::TFrameReads reads(link, waitMs);
    uint8_t first = 0;
    do {
        if (!reads.ReadByte(first))
            return -2;
    } while (first != AT_SOH && first != AT_TOUCHING && first != AT_LIFTED);

    if (first != AT_SOH) {
        uint8_t report[AT_REPORT_SIZE] = {first};
        if (!reads.ReadAll(report + 1, AT_REPORT_SIZE - 1)) {
            std::printf("asciitouchdrv: no content received\n");
            return -2;
        }
        std::memset(message.Bytes, 0, sizeof message.Bytes);
        std::memcpy(message.Bytes, report, AT_REPORT_SIZE);
        message.IsReport = true;
        return static_cast<int>(AT_REPORT_SIZE);
    }
    uint8_t reply[AT_FRAME_BUFFER] = {AT_SOH};
    size_t n = 1;
    for (;;) {
        if (n == AT_FRAME_BUFFER)
            return -2;  // no CR within the buffer: not a reply
        if (!reads.ReadByte(reply[n])) {
            std::printf("asciitouchdrv: no content received\n");
            return -2;
        }
        if (reply[n++] == AT_CR)
            break;
    }
    // The characters between SOH and CR; bytes beyond them keep what they held.
    const size_t characters = n - 2;
    // n also counts SOH and CR, so SOH '0' CR gives n = 3 and one character. A longer reply is cut
    // to 8 characters here, while the returned n still gives its full length.
    std::memcpy(message.Bytes, reply + 1, characters < 8 ? characters : 8);
    message.IsReport = false;
    return static_cast<int>(n);
}

} // namespace asciitouchdrv
