/*
 * Wraps data into frames, reads replies back and repeats an exchange until it is answered or the
 * attempts run out. SendReceiveMessage combines SendMessage and ReciveMsg and controls the
 * sequence bit for the whole exchange. Each of those two flips mSeq when it succeeds, so a caller
 * using them alone must allow for that.
 */
#include "ebds_transport.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

namespace ebds_transport {

namespace {

constexpr uint32_t kAnswerPauseMs = 100;
constexpr uint32_t kFrameLimitMs = 300;

} // namespace

const TLinkValues EBDS_LINK = {2, 2};

std::vector<uint8_t> TLink::BuildFrame(const uint8_t* data, size_t length, uint8_t messageType, uint8_t slaveId,
                                       bool seq)
{
    std::vector<uint8_t> frame;
    frame.reserve(length + 5);
    frame.push_back(STX);
    frame.push_back(static_cast<uint8_t>(length + 5));
    frame.push_back(static_cast<uint8_t>((seq ? 1 : 0) | ((slaveId & 0x07) << 1) | ((messageType & 0x07) << 4)));
    frame.insert(frame.end(), data, data + length);
    // Runs before ETX is appended and starts at LEN, so STX and ETX stay out. Data 7F 1C 12 as
    // type 1, device 0, bit 0 becomes 02 08 10 7F 1C 12 03 69.
    uint8_t check = 0;
    for (size_t i = 1; i < frame.size(); ++i)
        check ^= frame[i];
    frame.push_back(ETX);
    frame.push_back(check);
    return frame;
}

int TLink::SendMessage(const uint8_t* data, size_t length, uint8_t messageType)
{
    // 250 data bytes make LEN 255, the most that one byte holds.
    if (!data || length == 0 || length > MAX_DATA)
        return -1;
    std::vector<uint8_t> frame = BuildFrame(data, length, messageType, mSlaveId, mSeq);
    if (!mLink.WriteAll(frame.data(), frame.size()))
        return -3;
    mSeq = !mSeq;
    return 0;
}

int TLink::ReciveMsg(std::vector<uint8_t>& data, uint8_t& messageType, uint32_t firstByteWaitMs)
{
    uint8_t header[3];
    if (mLink.Read(header, 1, firstByteWaitMs) != 1 || header[0] != STX)
        return -2;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kFrameLimitMs);
    if (mLink.Read(header + 1, 1, drv::MsLeft(deadline)) != 1 || header[1] < 5)
        return -4;
    if (mLink.Read(header + 2, 1, drv::MsLeft(deadline)) != 1)
        return -3;
    if (((header[2] >> 1) & 0x07) != mSlaveId)
        return -3;
    bool otherSeq = (header[2] & 1) != (mSeq ? 1 : 0);
    // The rest: data, ETX and CHK, into a bounded buffer.
    size_t rest = header[1] - 3;
    // LEN of 5 to 255 leaves 2 to 252 bytes to read, so the buffer suffices and body[rest - 2]
    // exists.
    uint8_t body[256];
    size_t have = 0;
    while (have < rest) {
        // A short frame is told apart by what is missing: data gives -4, ETX -6, only the checksum
        // -7.
        int n = mLink.Read(body + have, rest - have, drv::MsLeft(deadline));
        if (n <= 0)
            return have + 2 < rest ? -4 : (have + 2 == rest ? -6 : -7);
        have += static_cast<size_t>(n);
    }
    if (body[rest - 2] != ETX)
        return -6;
    uint8_t check = header[1] ^ header[2];
    for (size_t i = 0; i + 2 < rest; ++i)
        check ^= body[i];
    if (check != body[rest - 1])
        return -5;
    data.assign(body, body + rest - 2);
    // By now the caller's data is replaced, but the message type and the sequence bit stay as they
    // were.
    if (otherSeq)
        return -3;
    messageType = static_cast<uint8_t>((header[2] >> 4) & 0x07);
    mSeq = !mSeq;
    return 0;
}

int TLink::SendReceiveMessage(const uint8_t* data, size_t length, std::vector<uint8_t>& reply, uint8_t& messageType)
{
    if (!data || length == 0)
        return -1;
    const bool entry = mSeq;
    const uint8_t sendType = messageType;
    for (int attempt = 0; attempt < mAttempts; ++attempt) {
        // Each attempt carries the same bit, which marks it as a repeat and not a new message.
        mSeq = entry;
        // What waits answers an earlier message (late or doubled): dropped.
        mLink.DiscardInput();
        if (SendMessage(data, length, sendType) == 0) {
            // SendMessage has flipped the bit, but the reply carries the one sent, so it is put
            // back for ReciveMsg to compare.
            mSeq = entry;
            uint8_t replyType = sendType;
            if (ReciveMsg(reply, replyType, drv::AnswerWait(kAnswerPauseMs)) == 0) {
                messageType = replyType;
                mSeq = !entry;
                return attempt == 0 ? 0 : 1;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Given up: the next message carries the other bit, or the device
    // would take it for this one's retry and answer that instead.
    mSeq = !entry;
    return -1;
}

drv::TSerialSettings PortSettings(const TLinkValues& values)
{
    return {B9600, 7, drv::TSerialSettings::PARITY_EVEN, values.StopBits};
}

std::unique_ptr<TPortLink> Init(const std::string& path, uint8_t slaveId, const TLinkValues& values)
{
    // CTRL has three bits for the device type, hence the limit of 7.
    if (path.empty() || slaveId > 7)
        return nullptr;
    auto link = std::make_unique<TPortLink>(slaveId, values.Attempts);
    if (!link->Port.Open(path, PortSettings(values)))
        return nullptr;
    std::printf("Port je odprt:%s\n", path.c_str());
    return link;
}

} // namespace ebds_transport
