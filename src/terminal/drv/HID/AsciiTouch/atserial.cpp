#include "terminal/drv/HID/MicroTouch/mtserial.h"

#include <cstdio>
#include <cstring>

#include "terminal/drv/HID/TTouchFrameReads.h"

namespace mtdrv {

void TMessage::SetCommand(const char* command)
{
    std::memset(Bytes, 0, sizeof Bytes);
    IsReport = false;
    for (size_t i = 0; i < 5 && command[i] != 0; ++i)
        Bytes[i] = static_cast<uint8_t>(command[i]);
}

std::vector<uint8_t> mtscFrame(const TMessage& message)
{
    std::vector<uint8_t> frame{MT_SOH};
    for (size_t i = 0; i < 5; ++i)
        if (message.Bytes[i] != 0)
            frame.push_back(message.Bytes[i]);
    frame.push_back(MT_CR);
    return frame;
}

int mtscSendMessage(drv::TByteLink& link, const TMessage& message)
{
    const std::vector<uint8_t> frame = mtscFrame(message);
    return link.WriteAll(frame.data(), frame.size()) ? static_cast<int>(frame.size()) : -2;
}

int mtscReciveMsg(drv::TByteLink& link, TMessage& message, uint32_t waitMs)
{
    touchdrv::TFrameReads reads(link, waitMs);
    uint8_t first = 0;
    do {
        if (!reads.ReadByte(first))
            return -2;
    } while (first != MT_SOH && first != MT_TOUCHING && first != MT_LIFTED);

    if (first != MT_SOH) {
        uint8_t report[MT_REPORT_SIZE] = {first};
        if (!reads.ReadAll(report + 1, MT_REPORT_SIZE - 1)) {
            std::printf("microtouch no content received\n");
            return -2;
        }
        std::memset(message.Bytes, 0, sizeof message.Bytes);
        std::memcpy(message.Bytes, report, MT_REPORT_SIZE);
        message.IsReport = true;
        return static_cast<int>(MT_REPORT_SIZE);
    }
    uint8_t reply[MT_FRAME_BUFFER] = {MT_SOH};
    size_t n = 1;
    for (;;) {
        if (n == MT_FRAME_BUFFER)
            return -2;  // no CR within the buffer: not a reply
        if (!reads.ReadByte(reply[n])) {
            std::printf("microtouch no content received\n");
            return -2;
        }
        if (reply[n++] == MT_CR)
            break;
    }
    // The characters between SOH and CR; bytes beyond them keep what they held.
    const size_t characters = n - 2;
    std::memcpy(message.Bytes, reply + 1, characters < 8 ? characters : 8);
    message.IsReport = false;
    return static_cast<int>(n);
}

} // namespace mtdrv
