/*
 * Plays the device side of the link: the peer cuts incoming bytes with Framer and passes each
 * frame to Answer, which checks it and builds the reply. Tests steer the same state through the
 * setters, so mMutex guards it on both sides. Status byte 0 is the state of the note's road, and
 * Answer moves it on only after taking the status to send.
 */
#include "EbdsValidator.h"

#include "terminal/drv/money/ebds/ebds_transport.h"

namespace {

bool IsOmnibus(const Bytes& f)
{
    // Five framing bytes and three data bytes make 8, so callers may read f[4]; the type sits in
    // bits 4 to 6 of the control byte.
    return f.size() >= 8 && ((f[2] >> 4) & 0x07) == 1;
}

} // namespace

EbdsValidator::EbdsValidator(Extra extra)
    : mExtra(std::move(extra)), mPeer(Framer, [this](const Bytes& frame) { return Answer(frame); })
{
}

// Gives the frame's length once it has all arrived, 0 while more bytes are needed, and -1 when the
// bytes cannot start a frame. `pending` must not be empty.
int EbdsValidator::Framer(const Bytes& pending)
{
    if (pending[0] != 0x02)
        return -1;
    if (pending.size() < 2)
        return 0;
    if (pending[1] < 5)
        return -1;
    return pending.size() >= pending[1] ? pending[1] : 0;
}

Bytes EbdsValidator::Frame(uint8_t type, const Bytes& data, bool seq)
{
    return ebds_transport::TLink::BuildFrame(data.data(), data.size(), type, 0, seq);
}

void EbdsValidator::Escrow(int channel)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mChannel = channel;
    mByte0 = 0x04;
}

void EbdsValidator::SetByte0(uint8_t bits)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mByte0 = bits;
}

void EbdsValidator::SetByte1(uint8_t bits)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mByte1 = bits;
}

void EbdsValidator::AnswerNextPoll(uint8_t type, const Bytes& data)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mNextType = type;
    mNextReply = data;
}

void EbdsValidator::SetStuck(bool stuck)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mStuck = stuck;
}

Bytes EbdsValidator::StatusBytes()
{
    std::lock_guard<std::mutex> lock(mMutex);
    // The channel sits in bits 3 to 6 of the third byte: channel 3 gives 0x18.
    return {mByte0, mByte1, static_cast<uint8_t>((mChannel & 0x0F) << 3), 0x00, 0x00, 0x00};
}

int EbdsValidator::BillsInBox()
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mBillsInBox;
}

void EbdsValidator::RepeatLastReply()
{
    std::lock_guard<std::mutex> lock(mMutex);
    // Before a first status has been sent there is nothing to repeat, and the call has no effect.
    mRepeat = !mLastStatus.empty();
}

std::vector<Bytes> EbdsValidator::Omnibus()
{
    std::vector<Bytes> messages;
    for (const Bytes& f : mPeer.Frames())
        if (IsOmnibus(f))
            messages.push_back(Bytes(f.begin() + 3, f.end() - 2));
    return messages;
}

size_t EbdsValidator::OmnibusCount(uint8_t byte1Bits)
{
    // Both bits of the 0x60 mask must match: 0x20 counts stack polls, 0x40 return polls, and 0
    // those that ask for neither.
    return mPeer.Count([byte1Bits](const Bytes& f) { return IsOmnibus(f) && (f[4] & 0x60) == byte1Bits; });
}

bool EbdsValidator::WaitOmnibus(uint8_t byte1Bits, size_t count)
{
    return mPeer.WaitCount([byte1Bits](const Bytes& f) { return IsOmnibus(f) && (f[4] & 0x60) == byte1Bits; },
                           count);
}

Bytes EbdsValidator::Answer(const Bytes& frame)
{
    if (frame.size() < 5 || frame[frame.size() - 2] != 0x03)
        return {};
    uint8_t check = 0;
    // The XOR runs from the length byte to the last data byte, leaving out the first byte, the
    // 0x03 and the checksum itself.
    for (size_t i = 1; i + 2 < frame.size(); ++i)
        check ^= frame[i];
    if (check != frame.back())
        return {};
    const bool seq = frame[2] & 1;
    const uint8_t type = (frame[2] >> 4) & 0x07;
    Bytes data(frame.begin() + 3, frame.end() - 2);
    const bool omnibus = type == 1 && data.size() == 3;
    bool retry = false;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        // mLastAck starts at -1, so the first poll is never a retry; another message type in
        // between also ends the match.
        retry = omnibus && mLastOmnibus && static_cast<int>(seq) == mLastAck;
        mLastAck = seq;
        mLastOmnibus = omnibus;
    }
    if (!omnibus) {
        if (!mExtra)
            return {};
        // Called with mMutex released, because the callback may ask for StatusBytes, which locks
        // it again.
        std::pair<uint8_t, Bytes> reply = mExtra(type, data);
        return reply.second.empty() ? Bytes() : Frame(reply.first, reply.second, seq);
    }
    Bytes status = StatusBytes();
    std::lock_guard<std::mutex> lock(mMutex);
    if (!mNextReply.empty()) {
        Bytes reply = Frame(mNextType, mNextReply, seq);
        mNextReply.clear();
        return reply;
    }
    if (mRepeat || (retry && !mLastStatus.empty())) {
        mRepeat = false;
        return Frame(2, mLastStatus, seq);
    }
    // Taken before the road moves, so the poll carrying the stack bit still reads escrow: the
    // replies run 0x04, 0x08, 0x11, 0x01, and for a return 0x04, 0x20, 0x41, 0x01.
    mLastStatus = status;
    // The road moves on one step per poll answered.
    if (mByte0 == 0x08)
        mByte0 = 0x11;
    else if (mByte0 == 0x20)
        mByte0 = 0x41;
    else if (mByte0 == 0x11 || mByte0 == 0x41)
        mByte0 = 0x01;
    // Tested after the steps above, or a note would pass from 0x04 to 0x11 in one poll and
    // stacking would never be reported.
    if (mByte0 == 0x04 && !mStuck) {
        if (data[1] & 0x20) {
            mByte0 = 0x08;  // on its way in: no reset brings it back
            ++mBillsInBox;
        }
        else if (data[1] & 0x40)
            mByte0 = 0x20;
    }
    return Frame(2, status, seq);
}
