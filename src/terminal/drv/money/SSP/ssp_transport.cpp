#include "ssp_transport.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "crc.h"

namespace ssp_transport {

namespace {

constexpr uint32_t kAnswerPauseMs = 100;
constexpr uint32_t kFrameLimitMs = 300;

} // namespace

std::vector<uint8_t> TLink::BuildFrame(const uint8_t* data, size_t length, uint8_t slaveId, bool seq)
{
    std::vector<uint8_t> frame;
    frame.reserve(length + 5);
    frame.push_back(STX);
    frame.push_back(static_cast<uint8_t>((seq ? 0x80 : 0) | (slaveId & 0x7F)));
    frame.push_back(static_cast<uint8_t>(length));
    frame.insert(frame.end(), data, data + length);
    uint16_t crc = Crc_16_SSP(frame.data() + 1, frame.size() - 1);
    frame.push_back(static_cast<uint8_t>(crc & 0xFF));
    frame.push_back(static_cast<uint8_t>(crc >> 8));
    return frame;
}

int TLink::SendMessage(const uint8_t* data, size_t length)
{
    if (!data || length == 0 || length > 255)
        return -1;
    std::vector<uint8_t> frame = BuildFrame(data, length, mSlaveId, mSeq);
    return mLink.WriteAll(frame.data(), frame.size()) ? 0 : -3;
}

int TLink::ReciveMsg(std::vector<uint8_t>& data, uint32_t firstByteWaitMs)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(firstByteWaitMs + kFrameLimitMs);
    uint8_t frame[260];
    uint32_t wait = firstByteWaitMs;
    do {
        if (mLink.Read(frame, 1, std::min(wait, drv::MsLeft(deadline))) != 1) {
            std::printf("No data!.\n");
            return -2;
        }
        wait = drv::MsLeft(deadline);
    } while (frame[0] != STX);
    do {
        if (mLink.Read(frame + 1, 1, drv::MsLeft(deadline)) != 1) {
            std::printf("Invalid slave address!.\n");
            return -3;
        }
    } while ((frame[1] & 0x7F) != mSlaveId);
    if (mLink.Read(frame + 2, 1, drv::MsLeft(deadline)) != 1)
        return -4;
    size_t total = 3 + frame[2] + 2;
    size_t have = 3;
    while (have < total) {
        int n = mLink.Read(frame + have, total - have, drv::MsLeft(deadline));
        if (n <= 0) {
            std::printf("Timeout while receiving packet body!.\n");
            return -4;
        }
        have += static_cast<size_t>(n);
    }
    uint16_t crc = static_cast<uint16_t>(frame[total - 2] | (frame[total - 1] << 8));
    if (Crc_16_SSP(frame + 1, total - 3) != crc) {
        std::printf("CRC Errror in recived packet.\n");
        return -5;
    }
    mSeq = !mSeq;
    mAnswerSeq = (frame[1] & 0x80) != 0;
    data.assign(frame + 3, frame + 3 + frame[2]);
    return 0;
}

int TLink::SendReceiveMessage(const uint8_t* data, size_t length, std::vector<uint8_t>& answer)
{
    if (!data || length == 0)
        return -1;
    for (int attempt = 1; attempt <= 2; ++attempt) {
        // What waits answers an earlier command (late or doubled): dropped.
        mLink.DiscardInput();
        const bool seq = mSeq;
        if (SendMessage(data, length) == 0) {
            // The answer carries the command's bit; one with the other bit
            // answers the command before and is read past.
            for (int frames = 0; frames < 4 && ReciveMsg(answer, drv::AnswerWait(kAnswerPauseMs)) == 0; ++frames) {
                if (mAnswerSeq == seq)
                    return 0;
                mSeq = seq;
            }
        }
        std::printf("SendRecive error. Retrying.. %d of %d\n", attempt, 2);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return 1;
}

drv::TSerialSettings PortSettings()
{
    return {B9600, 8, drv::TSerialSettings::PARITY_NONE, 2};
}

std::unique_ptr<TPortLink> Init(const std::string& path, uint8_t slaveId)
{
    if (path.empty() || slaveId > 0x7D)
        return nullptr;
    auto link = std::make_unique<TPortLink>(slaveId);
    if (!link->Port.Open(path, PortSettings()))
        return nullptr;
    std::printf("Port je odprt:%s\n", path.c_str());
    return link;
}

} // namespace ssp_transport
