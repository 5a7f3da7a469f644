/*
 * Encodes and decodes the controller's binary frames and keeps nothing between calls. Commands
 * leave through btscFrame and btscSendMessage, and btscSendReceiveMessage pairs them with
 * btscReciveMsg and repeats a failed exchange. Reports are read separately by
 * btscReciveReportPacket. Both receivers first hunt for a start byte and fill the message only
 * once the frame is complete.
 */
#include "terminal/drv/HID/BinaryTouch/btserial.h"

#include <chrono>
#include <cstring>
#include <thread>

#include "terminal/drv/HID/TTouchFrameReads.h"

namespace binarytouchdrv {

namespace {

constexpr uint32_t kReplyPartMs = 100;
constexpr uint32_t kReportRestMs = 500;

} // namespace

std::vector<uint8_t> btscFrame(const TBinaryMessage& message)
{
    // Data is cut to 125 bytes, which gives a length byte of 126 and a frame of 128. Without data
    // the frame is 0x0A, 0x01 and the command.
    const size_t dataLength = message.DataLength < BT_MAX_LENGTH ? message.DataLength : BT_MAX_LENGTH - 1;
    std::vector<uint8_t> frame(dataLength + 3);
    frame[0] = BT_LEAD_IN;
    frame[1] = static_cast<uint8_t>(dataLength + 1);
    frame[2] = message.Command;
    std::memcpy(frame.data() + 3, message.pData, dataLength);
    return frame;
}

int btscSendMessage(drv::TByteLink& link, const TBinaryMessage& message)
{
    const std::vector<uint8_t> frame = btscFrame(message);
    return link.WriteAll(frame.data(), frame.size()) ? static_cast<int>(frame.size()) : -2;
}

int btscReciveMsg(drv::TByteLink& link, TBinaryMessage& message, uint32_t firstByteWaitMs)
{
    touchdrv::TFrameReads hunt(link, firstByteWaitMs);
    uint8_t first = 0;
    do {
        if (!hunt.ReadByte(first))
            return -2;
    } while (first != BT_LEAD_IN);
    uint8_t length = 0;
    // A length of 0 would leave no command byte, and length - 1 below would go negative.
    if (!touchdrv::TFrameReads(link, kReplyPartMs).ReadByte(length) || length == 0 || length > BT_MAX_LENGTH)
        return -2;
    uint8_t body[BT_FRAME_BUFFER] = {};
    if (!touchdrv::TFrameReads(link, kReplyPartMs).ReadAll(body, length))
        return -2;
    message.Command = body[0];
    message.DataLength = static_cast<uint8_t>(length - 1);
    std::memcpy(message.pData, body + 1, length - 1);
    return length + 2;
}

int btscReciveReportPacket(drv::TByteLink& link, TBinaryMessage& message, uint32_t firstByteWaitMs)
{
    touchdrv::TFrameReads hunt(link, firstByteWaitMs);
    uint8_t packet[6] = {};
    do {
        if (!hunt.ReadByte(packet[0]))
            return -2;
    } while (!(packet[0] & 0x80));
    // Either of bits 5 and 6 announces a sixth byte: status 0x81 means 5 bytes, 0xA1 means 6.
    const size_t size = (packet[0] & 0x60) != 0 ? 6 : 5;
    if (!touchdrv::TFrameReads(link, kReportRestMs).ReadAll(packet + 1, size - 1))
        return -2;
    message = TBinaryMessage();
    message.Command = packet[0];
    message.DataLength = static_cast<uint8_t>(size - 1);
    // Five bytes are copied for both sizes; after a 5-byte packet the last one is the zero from
    // packet's initialiser.
    std::memcpy(message.pData, packet + 1, 5);
    return static_cast<int>(size);
}

int btscSendReceiveMessage(drv::TByteLink& link, TBinaryMessage& message, int retries, uint32_t SendReciveDelay)
{
    // message is the command going in and the reply coming out on 0; on -1 it still holds the
    // command.
    const TBinaryMessage command = message;
    for (int attempt = 0; attempt < retries; ++attempt) {
        message = command;
        if (btscSendMessage(link, message) > 0 && btscReciveMsg(link, message, drv::AnswerWait(SendReciveDelay)) > 0)
            return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(SendReciveDelay));
    }
    return -1;
}

} // namespace binarytouchdrv
