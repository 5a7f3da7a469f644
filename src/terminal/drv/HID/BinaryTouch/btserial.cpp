#include "terminal/drv/HID/eGalax/gtserial.h"

#include <chrono>
#include <cstring>
#include <thread>

#include "terminal/drv/HID/TTouchFrameReads.h"

namespace galaxtouchdrv {

namespace {

constexpr uint32_t kReplyPartMs = 100;
constexpr uint32_t kReportRestMs = 500;

} // namespace

std::vector<uint8_t> gtscFrame(const TgalaxMessage& message)
{
    const size_t dataLength = message.DataLength < GT_MAX_LENGTH ? message.DataLength : GT_MAX_LENGTH - 1;
    std::vector<uint8_t> frame(dataLength + 3);
    frame[0] = GT_LEAD_IN;
    frame[1] = static_cast<uint8_t>(dataLength + 1);
    frame[2] = message.Command;
    std::memcpy(frame.data() + 3, message.pData, dataLength);
    return frame;
}

int gtscSendMessage(drv::TByteLink& link, const TgalaxMessage& message)
{
    const std::vector<uint8_t> frame = gtscFrame(message);
    return link.WriteAll(frame.data(), frame.size()) ? static_cast<int>(frame.size()) : -2;
}

int gtscReciveMsg(drv::TByteLink& link, TgalaxMessage& message, uint32_t firstByteWaitMs)
{
    touchdrv::TFrameReads hunt(link, firstByteWaitMs);
    uint8_t first = 0;
    do {
        if (!hunt.ReadByte(first))
            return -2;
    } while (first != GT_LEAD_IN);
    uint8_t length = 0;
    if (!touchdrv::TFrameReads(link, kReplyPartMs).ReadByte(length) || length == 0 || length > GT_MAX_LENGTH)
        return -2;
    uint8_t body[GT_FRAME_BUFFER] = {};
    if (!touchdrv::TFrameReads(link, kReplyPartMs).ReadAll(body, length))
        return -2;
    message.Command = body[0];
    message.DataLength = static_cast<uint8_t>(length - 1);
    std::memcpy(message.pData, body + 1, length - 1);
    return length + 2;
}

int gtscReciveReportPacket(drv::TByteLink& link, TgalaxMessage& message, uint32_t firstByteWaitMs)
{
    touchdrv::TFrameReads hunt(link, firstByteWaitMs);
    uint8_t packet[6] = {};
    do {
        if (!hunt.ReadByte(packet[0]))
            return -2;
    } while (!(packet[0] & 0x80));
    const size_t size = (packet[0] & 0x60) != 0 ? 6 : 5;
    if (!touchdrv::TFrameReads(link, kReportRestMs).ReadAll(packet + 1, size - 1))
        return -2;
    message = TgalaxMessage();
    message.Command = packet[0];
    message.DataLength = static_cast<uint8_t>(size - 1);
    std::memcpy(message.pData, packet + 1, 5);
    return static_cast<int>(size);
}

int gtscSendReceiveMessage(drv::TByteLink& link, TgalaxMessage& message, int retries, uint32_t SendReciveDelay)
{
    const TgalaxMessage command = message;
    for (int attempt = 0; attempt < retries; ++attempt) {
        message = command;
        if (gtscSendMessage(link, message) > 0 && gtscReciveMsg(link, message, drv::AnswerWait(SendReciveDelay)) > 0)
            return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(SendReciveDelay));
    }
    return -1;
}

} // namespace galaxtouchdrv
