/*
 * Plays the device side of the serial line: the framer cuts the host's bytes into frames, Answer
 * takes each one, and Road steps a state machine kept in mStatus. An item moves on only through
 * what the host sends, or when the test sets a status itself. The test's setters and the answering
 * code share that state under mMutex.
 */
#include "Id003Validator.h"

#include "terminal/drv/money/ID003/easy_serial.h"

namespace {

// Gives the frame's length, 0 while more bytes are needed, or -1 for bytes that cannot begin a
// frame. The second byte counts the whole frame, so a command without data is 5: start, length,
// code and two check bytes.
int Id003Framer(const Bytes& pending)
{
    if (pending[0] != 0xFC)
        return -1;
    if (pending.size() < 2)
        return 0;
    if (pending[1] < 5)
        return -1;
    return pending.size() >= pending[1] ? pending[1] : 0;
}

} // namespace

// mPeer is the last member, so the state Answer uses is built before the peer and outlives it.
Id003Validator::Id003Validator() : mPeer(Id003Framer, [this](const Bytes& frame) { return Answer(frame); }) {}

Bytes Id003Validator::Frame(uint8_t code, const Bytes& data)
{
    easyserial::TMessage message;
    message.Command = code;
    message.Data = data;
    return easyserial::BuildFrame(message);
}

void Id003Validator::SetStatus(uint8_t status, Bytes data)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mStatus = status;
    mStatusData = std::move(data);
}

uint8_t Id003Validator::Status()
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mStatus;
}

void Id003Validator::InsertBill(uint8_t escrowCode)
{
    // SetStatus takes mMutex itself, so neither Insert method may be called with it held. A new
    // item replaces whatever status was there.
    SetStatus(0x13, {escrowCode});
}

void Id003Validator::InsertTicket(const std::string& barcode)
{
    // 0x6F stands where a bill has its escrow code; the barcode follows it.
    Bytes data{0x6F};
    data.insert(data.end(), barcode.begin(), barcode.end());
    SetStatus(0x13, data);
}

void Id003Validator::SetIgnoreStack(bool ignore)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mIgnoreStack = ignore;
}

void Id003Validator::SetIgnoreReturn(bool ignore)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mIgnoreReturn = ignore;
}

void Id003Validator::SetStackOutcome(uint8_t status)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mStackOutcome = status;
}

void Id003Validator::SetVersion(const std::string& text)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mVersion = text;
}

void Id003Validator::SetInitializeAfterReset(bool initialize)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mInitializeAfterReset = initialize;
}

void Id003Validator::SetResetKeepsStatus(bool keep)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mResetKeepsStatus = keep;
}

int Id003Validator::BillsInBox()
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mBillsInBox;
}

bool Id003Validator::Inhibited()
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mInhibited;
}

void Id003Validator::SetWatcher(std::function<void(uint8_t, uint8_t)> watcher)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mWatcher = std::move(watcher);
}

Bytes Id003Validator::Answer(const Bytes& frame)
{
    std::lock_guard<std::mutex> lock(mMutex);
    Bytes answer = Road(frame);
    // The watcher runs with mMutex held: calling Status, BillsInBox or a setter from it would
    // deadlock.
    if (mWatcher && frame.size() > 2)
        mWatcher(frame[2], answer.size() > 2 ? answer[2] : 0);
    return answer;
}

Bytes Id003Validator::Road(const Bytes& frame)
{
    if (frame.size() < 5)
        return {};
    // The check value comes low byte first and covers all bytes before it. A frame that fails it
    // gets no answer.
    uint16_t crc = static_cast<uint16_t>(frame[frame.size() - 2] | (frame[frame.size() - 1] << 8));
    if (easyserial::calc_crc(frame.data(), frame.size() - 2, 0) != crc)
        return {};
    uint8_t command = frame[2];
    Bytes data(frame.begin() + 3, frame.end() - 2);
    const Bytes ack = Frame(0x50);
    switch (command) {
    case 0x11: {  // status request
        // Built before the status moves, so the host reads 0x14 once and 0x15 on its next request.
        // 0x15 then repeats until the host's ACK.
        Bytes answer = Frame(mStatus, mStatusData);
        // The item's road moves on with each status the host reads.
        if (mStatus == 0x14) {
            mStatus = 0x15;  // stacking -> vend valid: the bill is in the box
            ++mBillsInBox;
        }
        else if (mStatus == 0x16 || mStatus == 0x18) {
            mStatus = 0x11;  // stacked / returning -> idling
            mStatusData.clear();
        }
        return answer;
    }
    case 0x40:  // reset
        if (mResetKeepsStatus)
            return ack;
        // At 0x15 the bill was counted already, so only 0x14 adds one here.
        if (mStatus == 0x14) {
            ++mBillsInBox;  // a bill on its way in is stacked by the reset
        }
        mStatus = mInitializeAfterReset ? 0x1B : 0x11;
        mStatusData.clear();
        return ack;
    case 0x41:
    case 0x42:  // stack
        if (mIgnoreStack)
            return Frame(mStatus, mStatusData);
        // In any other status the command is acknowledged but changes nothing, so a repeated stack
        // does not restart the road.
        if (mStatus == 0x13 || mStatus == 0x19) {
            mStatus = mStackOutcome;
            mStatusData.clear();
        }
        return ack;
    case 0x43:  // return
        if (mIgnoreReturn)
            return Frame(mStatus, mStatusData);
        if (mStatus == 0x13 || mStatus == 0x19) {
            mStatus = 0x18;
            mStatusData.clear();
        }
        return ack;
    case 0x44:  // hold
        return ack;
    case 0x50:  // the host's ACK of vend valid
        if (mStatus == 0x15)
            mStatus = 0x16;
        return {};
    case 0x88:
        return Frame(0x88, Bytes(mVersion.begin(), mVersion.end()));
    case 0x89:
        return Frame(0x89, {'B', '0', '1', '2'});
    case 0xC3:
        if (!data.empty())
            mInhibited = data[0] != 0;
        return Frame(command, data);
    case 0xC0:
    case 0xC1:
    case 0xC6:
    case 0xC7:
        // The other settings are echoed too, but only 0xC7 ends the 0x1B status.
        if (command == 0xC7 && mStatus == 0x1B)
            mStatus = 0x11;  // settings complete
        return Frame(command, data);
    default:
        return Frame(0x4B);  // invalid command
    }
}
