/*
 * Acts as the device behind the pseudo-terminal: Framer cuts the host's bytes into packets and
 * Answer checks each, updates the note's state and frames a reply. Tests queue events, and each
 * ordinary POLL moves things one step. A note goes from the queue to escrow, then to taken, then
 * to credit, under one mutex shared with the test's calls.
 */
#include "SspValidator.h"

#include "terminal/drv/money/SSP/crc.h"
#include "terminal/drv/money/SSP/ssp_transport.h"

SspValidator::SspValidator() : mPeer(Framer, [this](const Bytes& frame) { return Answer(frame); }) {}

int SspValidator::Framer(const Bytes& pending)
{
    if (pending[0] != 0x7F)
        return -1;
    if (pending.size() < 3)
        return 0;
    // Start, sequence, length and two CRC bytes surround the data: a one-byte command makes 1 + 5
    // = 6 bytes. 0 means the packet is still incomplete.
    size_t total = pending[2] + 5u;
    return pending.size() >= total ? static_cast<int>(total) : 0;
}

Bytes SspValidator::Frame(const Bytes& data, bool seq)
{
    return ssp_transport::TLink::BuildFrame(data.data(), data.size(), 0, seq);
}

void SspValidator::QueueAnswer(const Bytes& events)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mAnswers.push_back(events);
}

void SspValidator::InsertNote(int channel)
{
    std::lock_guard<std::mutex> lock(mMutex);
    // Two entries, so reading and escrow reach the host in separate polls.
    mAnswers.push_back({0xEF, 0x00});
    mAnswers.push_back({0xEF, static_cast<uint8_t>(channel)});
}

bool SspValidator::InEscrow()
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mEscrowChannel != 0;
}

void SspValidator::SetLateReads(int answers)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mLateReads = answers;
}

int SspValidator::BillsInBox()
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mBillsInBox;
}

void SspValidator::SetRepeatAfterSync(bool repeat)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mRepeatAfterSync = repeat;
}

Bytes SspValidator::LastData(uint8_t command)
{
    Bytes last;
    // Later matches overwrite earlier ones; the header and CRC are cut off. Empty if the command
    // never came.
    for (const Bytes& f : mPeer.Frames())
        if (f[3] == command)
            last.assign(f.begin() + 3, f.end() - 2);
    return last;
}

Bytes SspValidator::Answer(const Bytes& frame)
{
    uint16_t crc = static_cast<uint16_t>(frame[frame.size() - 2] | (frame[frame.size() - 1] << 8));
    // The CRC leaves out the start byte and itself; a packet that fails gets no answer and changes
    // no state.
    if (Crc_16_SSP(frame.data() + 1, frame.size() - 3) != crc)
        return {};
    const bool seq = frame[1] & 0x80;
    std::lock_guard<std::mutex> lock(mMutex);
    // A retry must not run the command again, or a repeated POLL could accept a held note. The
    // initial -1 matches neither bit value, so the first packet counts as new.
    if (frame[3] != 0x11 && static_cast<int>(seq) == mLastSeq)
        return Frame(mLastAnswer, seq);
    mLastSeq = seq;
    Bytes answer{0xF0};
    switch (frame[3]) {
    case 0x11:  // sync
        mSynced = mRepeatAfterSync;
        break;
    case 0x01:  // reset
        if (mEscrowChannel != 0) {
            mAnswers.push_back({0xE1, static_cast<uint8_t>(mEscrowChannel)});
            mEscrowChannel = 0;
        }
        break;
    case 0x07:  // poll
        // The replay leaves before the escrow step, so it does not accept a held note.
        if (mSynced && !mLastEvents.empty()) {
            mSynced = false;
            answer.insert(answer.end(), mLastEvents.begin(), mLastEvents.end());
            break;
        }
        mSynced = false;
        if (mEscrowChannel != 0) {
            // Not held: the note goes on to the cashbox (no HOLD or REJECT
            // brings it back).
            mTakenChannel = mEscrowChannel;
            mEscrowChannel = 0;
            ++mBillsInBox;
        }
        if (mTakenChannel != 0) {
            const uint8_t channel = static_cast<uint8_t>(mTakenChannel);
            // For channel 3 and two late reads, the polls give EF 03 twice, then EE 03 CC; EB
            // waits behind events already queued.
            if (mLateReads > 0) {
                --mLateReads;
                answer.insert(answer.end(), {0xEF, channel});
            } else {
                answer.insert(answer.end(), {0xEE, channel, 0xCC});
                mAnswers.push_back({0xEB});
                mTakenChannel = 0;
            }
        } else if (!mAnswers.empty()) {
            Bytes events = mAnswers.front();
            mAnswers.pop_front();
            // Only a nonzero channel puts a note in escrow; the next ordinary POLL takes it.
            if (events.size() == 2 && events[0] == 0xEF && events[1] != 0)
                mEscrowChannel = events[1];
            answer.insert(answer.end(), events.begin(), events.end());
        }
        // Kept without the OK byte, and empty after a quiet poll, which leaves nothing to replay.
        mLastEvents.assign(answer.begin() + 1, answer.end());
        break;
    case 0x08:  // reject
        if (mEscrowChannel != 0) {
            mAnswers.push_back({0xED});
            mAnswers.push_back({0xEC});
            mEscrowChannel = 0;
        }
        break;
    default:
        break;
    }
    mLastAnswer = answer;
    return Frame(answer, seq);
}
