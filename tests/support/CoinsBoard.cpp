#include "CoinsBoard.h"

CoinsBoard::CoinsBoard()
    : mStatus(30, 0), mBoard([this](const BoardFrame& request) { return Answer(request); })
{
    mStatus[12] = 0x04;  // EEPROM present
    mStatus[18] = 0x1F;  // every ccTalk device answers
}

void CoinsBoard::SetStatus(size_t at, uint8_t value)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (at >= mStatus.size())
        mStatus.resize(at + 1, 0);
    mStatus[at] = value;
}

void CoinsBoard::SetStatusLength(size_t length)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mStatus.resize(length, 0);
}

void CoinsBoard::InsertCoin(int channel)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mStatus[0] |= 1;
    mStatus[2] = static_cast<uint8_t>(channel);
}

void CoinsBoard::Key(int key, bool on)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mStatus[0] |= 2;
    mStatus[3] = static_cast<uint8_t>(key | (on ? 0x80 : 0));
}

void CoinsBoard::BillEvent(uint8_t a, uint8_t b)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mStatus[21] = a;
    mStatus[22] = b;
    mOnce.push_back(21);
}

void CoinsBoard::SetHopperPaid(int hopper, uint16_t coins)
{
    std::lock_guard<std::mutex> lock(mMutex);
    const size_t at = hopper == 1 ? 13 : 15;
    mStatus[at] = static_cast<uint8_t>(coins & 0xFF);
    mStatus[at + 1] = static_cast<uint8_t>(coins >> 8);
}

void CoinsBoard::ScriptAnswer(uint8_t command, uint8_t answerCode, Bytes data)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mScripted[command].emplace_back(answerCode, std::move(data));
}

void CoinsBoard::PowerReset()
{
    std::lock_guard<std::mutex> lock(mMutex);
    mStatus[12] |= 0x10;
    mOnce.push_back(12);
}

Bytes CoinsBoard::Answer(const BoardFrame& request)
{
    std::lock_guard<std::mutex> lock(mMutex);
    auto scripted = mScripted.find(request.Command);
    if (scripted != mScripted.end() && !scripted->second.empty()) {
        auto answer = scripted->second.front();
        scripted->second.pop_front();
        return BoardFramePeer::Frame(request.Seq, answer.first, answer.second);
    }
    switch (request.Command) {
    case 0x11: {
        Bytes status = mStatus;
        // Events go out once.
        mStatus[0] &= static_cast<uint8_t>(~3);
        for (size_t at : mOnce) {
            if (at == 21 && mStatus.size() > 22)
                mStatus[21] = mStatus[22] = 0;
            if (at == 12 && mStatus.size() > 12)
                mStatus[12] &= static_cast<uint8_t>(~0x10);
        }
        mOnce.clear();
        return BoardFramePeer::Frame(request.Seq, 0x11, status);
    }
    case 0x01:
        return BoardFramePeer::Frame(request.Seq, 0x02, {0, 0, 3, 5, 0, 0});
    default:
        return BoardFramePeer::Frame(request.Seq, 0x50);
    }
}
