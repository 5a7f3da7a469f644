#include "coinsserial.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "crypto.h"

namespace coinsserial {

namespace {

// Bytes of a frame follow each other closely; a whole frame, however long
// the garbage before its sync byte, ends within this after its first byte.
constexpr uint32_t kNextByteMs = 60;
constexpr uint32_t kFrameLimitMs = 500;
constexpr uint32_t kRetryPauseMs = 100;
constexpr uint32_t kChecksumPauseMs = 50;
// Late answers to earlier requests passed over in one attempt.
constexpr int kStaleAnswers = 4;

void Sleep(uint32_t ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace

void TLink::DropInputFor(uint32_t ms)
{
    // The rest of a damaged frame, and whatever follows it for a while.
    mLink.DiscardInput();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    uint8_t junk[256];
    while (drv::MsLeft(deadline) > 0 && mLink.Read(junk, sizeof junk, drv::MsLeft(deadline)) > 0) {
    }
}

uint16_t Checksum(int crcType, const uint8_t* data, size_t length)
{
    uint16_t n = static_cast<uint16_t>(length);
    if (crcType & CRC_KERMIT)
        return crypto::Crc16Kermit(0, data, n);
    if (crcType & CRC_ARC)
        return crypto::Crc_16(0, data, n);
    if (crcType & CRC_MY)
        return crypto::Crc_16_MY(0, data, n);
    if (crcType & CRC_XMODEM)
        return crypto::Crc_CCITT(0, data, n);
    return 0;
}

std::vector<uint8_t> TLink::BuildFrame(const TMessage& message) const
{
    size_t n = message.Data.size();
    if (n > MAX_DATA)
        return {};
    bool withChecksum = !(mCrcType & CRC_NONE);
    std::vector<uint8_t> frame;
    frame.reserve(n + 6);
    frame.push_back(mSync);
    frame.push_back(static_cast<uint8_t>(n + (withChecksum ? 6 : 4)));
    frame.push_back(message.seq_id);
    frame.push_back(message.Command);
    frame.insert(frame.end(), message.Data.begin(), message.Data.end());
    if (withChecksum) {
        uint16_t crc = Checksum(mCrcType, frame.data(), frame.size());
        frame.push_back(static_cast<uint8_t>(crc & 0xFF));
        frame.push_back(static_cast<uint8_t>(crc >> 8));
    }
    return frame;
}

int TLink::SendMessage(const TMessage& message)
{
    std::vector<uint8_t> frame = BuildFrame(message);
    if (frame.empty())
        return -1;
    mLink.DiscardInput();
    if (!mLink.WriteAll(frame.data(), frame.size()))
        return -2;
    return static_cast<int>(frame.size());
}

int TLink::ReceiveMessage(TMessage& message, uint32_t firstByteWaitMs)
{
    std::memset(mBuff, 0, sizeof mBuff);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(firstByteWaitMs) +
                    std::chrono::milliseconds(drv::AnswerWait(kFrameLimitMs));
    const uint32_t nextByte = drv::AnswerWait(kNextByteMs);
    // Sync hunt: other bytes are dropped, but only until the frame's time is up.
    uint32_t wait = firstByteWaitMs;
    do {
        if (mLink.Read(mBuff, 1, std::min(wait, drv::MsLeft(deadline))) != 1) {
            mErrorFlag |= ERROR_NO_ANSWER;
            return -2;
        }
        wait = nextByte;
    } while (mBuff[0] != mSync);
    if (mLink.Read(mBuff + 1, 1, std::min(nextByte, drv::MsLeft(deadline))) != 1) {
        mErrorFlag |= ERROR_NO_ANSWER;
        return -2;
    }
    const int length = mBuff[1];
    // A length with no room for the header and checksum is no frame.
    if (length < MinimumLength()) {
        mErrorFlag |= ERROR_NO_ANSWER;
        return -2;
    }
    int have = 2;
    while (have < length) {
        int n = mLink.Read(mBuff + have, static_cast<size_t>(length - have), std::min(nextByte, drv::MsLeft(deadline)));
        if (n <= 0) {
            std::printf("NO RESPONSE!!\n");
            mErrorFlag |= ERROR_NO_ANSWER;
            return -2;
        }
        have += n;
    }
    if (mBuff[2] == 0 && message.seq_id != 0) {
        // The board's repeat of an answer it gave already: it stands for
        // this request's answer when its checksum covers this request's id.
        for (int i = 0; i < length; ++i)
            std::printf("Byte%d = %X\n", i, mBuff[i]);
        std::printf("*******duplicated response************\n");
        mBuff[2] = message.seq_id;
    }
    const bool withChecksum = !(mCrcType & CRC_NONE);
    if (withChecksum && !(mCrcType & CRC_NOT_CHECKED)) {
        uint16_t received = static_cast<uint16_t>(mBuff[length - 2] | (mBuff[length - 1] << 8));
        if (Checksum(mCrcType, mBuff, static_cast<size_t>(length - 2)) != received) {
            std::printf("coins:Receive CRC Error\n");
            mErrorFlag |= ERROR_CHECKSUM;
            DropInputFor(kChecksumPauseMs);
            return -3;
        }
    }
    mErrorFlag = 0;
    message.seq_id = mBuff[2];
    message.Command = mBuff[3];
    message.Data.assign(mBuff + 4, mBuff + length - (withChecksum ? 2 : 0));
    return length;
}

int TLink::SendReceiveMessage(TMessage& message, int retries)
{
    for (int attempt = 1; attempt <= retries; ++attempt) {
        mLastAttempt = attempt;
        if (SendMessage(message) > 0) {
            TMessage answer = message;
            uint32_t wait = drv::AnswerWait(message.SendReceiveDelay);
            for (int frame = 0; frame <= kStaleAnswers; ++frame) {
                if (ReceiveMessage(answer, wait) <= 0)
                    break;
                if (answer.seq_id == message.seq_id) {
                    message = std::move(answer);
                    return 0;
                }
                // A late answer to an earlier request: never this request's.
                std::printf("coins: answer of request %d passed over (waiting for %d)\n", answer.seq_id,
                            message.seq_id);
                answer = message;
                wait = drv::AnswerWait(kNextByteMs);
            }
        }
        std::printf("SendRecive error. Retrying.. %d of %d\n", attempt, retries);
        Sleep(kRetryPauseMs);
    }
    return -1;
}

uint8_t TLink::GetErrorFlag()
{
    uint8_t flag = mErrorFlag;
    mErrorFlag = 0;
    return flag;
}

drv::TSerialSettings PortSettings(speed_t speed)
{
    return {speed, 8, drv::TSerialSettings::PARITY_NONE, 1};
}

std::unique_ptr<TPortLink> Init(const std::string& path, speed_t speed, uint8_t sync, int crcType)
{
    if (path.empty())
        return nullptr;
    auto link = std::make_unique<TPortLink>(sync, crcType);
    if (!link->Port.Open(path, PortSettings(speed)))
        return nullptr;
    std::printf("EasySerial driver on %s\n", path.c_str());
    return link;
}

} // namespace coinsserial
