#include "LineJobPrinter.h"

#include <algorithm>

LineJobPrinter::LineJobPrinter() : mPeer(Framer, [this](const Bytes& frame) { return Answer(frame); }) {}

// ENQ; ESC sequences of 2 or 4 bytes; a job up to its closing 0C.
int LineJobPrinter::Framer(const Bytes& p)
{
    if (p[0] == 0x05)
        return 1;
    if (p[0] == 0x1B) {
        if (p.size() < 2)
            return 0;
        return p.size() >= 4 && p[2] == 0x1B ? 4 : 2;
    }
    if (p[0] == 0x1D) {
        auto end = std::find(p.begin(), p.end(), 0x0C);
        return end == p.end() ? 0 : static_cast<int>(end - p.begin() + 1);
    }
    return -1;
}

Bytes LineJobPrinter::Answer(const Bytes& f)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (f == Bytes{0x05})
        return {0x10, 0x00, mS2, mS3};
    if (f.size() >= 2 && f[0] == 0x1B && f[1] == 0x2A) {
        mS3 &= static_cast<uint8_t>(~0x30);
        return f.size() == 4 ? Bytes{'1', '2'} : Bytes();
    }
    if (f == Bytes{0x1B, 0x57, 0x1B, 0x33})
        return {0x1B, 0x33};
    if (f.size() > 2 && f[0] == 0x1D) {
        mJobs.push_back(f);
        if ((mS2 & 0x19) == 0x01 && (mS3 & 0x82) == 0x02) {
            if (mLagDone)
                ++mDoneHeld;
            else
                mS3 |= mHold ? 0x70 : 0x30;
        }
    }
    return {};
}

void LineJobPrinter::Set(uint8_t s2, uint8_t s3)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mS2 = s2;
    mS3 = s3;
}

size_t LineJobPrinter::Jobs()
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mJobs.size();
}

std::string LineJobPrinter::Job(size_t n)
{
    std::lock_guard<std::mutex> lock(mMutex);
    return n < mJobs.size() ? std::string(mJobs[n].begin(), mJobs[n].end()) : std::string();
}

void LineJobPrinter::HoldTickets(bool hold)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mHold = hold;
}

void LineJobPrinter::TakeTicket()
{
    std::lock_guard<std::mutex> lock(mMutex);
    mS3 &= static_cast<uint8_t>(~0x40);
}

bool LineJobPrinter::TicketWaiting()
{
    std::lock_guard<std::mutex> lock(mMutex);
    return (mS3 & 0x40) != 0;
}

void LineJobPrinter::LagDone(bool lag)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mLagDone = lag;
}

void LineJobPrinter::ReleaseDone()
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (mDoneHeld > 0) {
        --mDoneHeld;
        mS3 |= mHold ? 0x70 : 0x30;
    }
}
