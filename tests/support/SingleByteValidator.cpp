/*
 * Plays the device's end of the line: Answer turns a host byte into a state change or a status
 * byte, while the setters and InsertBill script what comes next. One mutex guards the state they
 * share.
 */
#include "SingleByteValidator.h"

SingleByteValidator::SingleByteValidator()
    : mPeer([](const Bytes&) { return 1; }, [this](const Bytes& frame) { return Answer(frame); })
{
}

void SingleByteValidator::SetStatus(uint8_t status)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mStatus = status;
}

void SingleByteValidator::AnswerOnce(uint8_t status)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mOnce = status;
}

void SingleByteValidator::InsertBill(int channel, bool report)
{
    {
        // Held before the report goes out, so a host that accepts at once finds the bill; the lock
        // ends before Send.
        std::lock_guard<std::mutex> lock(mMutex);
        mEscrow = true;
    }
    if (report)
        mPeer.Send({0x81, static_cast<uint8_t>(0x3F + channel)});
}

bool SingleByteValidator::InEscrow()
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mEscrow;
}

int SingleByteValidator::BillsInBox()
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mBillsInBox;
}

void SingleByteValidator::SetResetKeepsStatus(bool keep)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mResetKeepsStatus = keep;
}

Bytes SingleByteValidator::Answer(const Bytes& frame)
{
    std::lock_guard<std::mutex> lock(mMutex);
    switch (frame[0]) {
    case 0x0C: {
        // The one-time byte wins over the fixed status, and that over the enable state; 0 means
        // unset in both.
        uint8_t answer = mOnce ? mOnce : (mStatus ? mStatus : (mEnabled ? 0x3E : 0x5E));
        if (mOnce == 0x10 || mOnce == 0x11)
            mLastReport = mOnce;
        mOnce = 0;
        return {answer};
    }
    case 0x30:
        if (mEscrow) {
            mEscrow = false;
            mOnce = 0x11;
        } else if (mResetKeepsStatus && mLastReport) {
            mOnce = mLastReport;
        }
        return {};
    case 0x3E:
        mEnabled = true;
        return {};
    case 0x5E:
        mEnabled = false;
        return {};
    case 0x02:
    case 0x0F:
        // With no bill held nothing changes, so a repeated accept counts no second bill.
        if (mEscrow) {
            mEscrow = false;
            mOnce = frame[0] == 0x02 ? 0x10 : 0x11;
            if (frame[0] == 0x02)
                ++mBillsInBox;
        }
        return {};
    default:
        return {};
    }
}
