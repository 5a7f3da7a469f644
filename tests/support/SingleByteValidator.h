#pragma once
// A scripted single-byte bill validator on a pseudo-terminal: answers
// the status request, follows enable and inhibit, and reports a bill with
// 0x81 and its channel byte, then 0x10 after the host's accept or 0x11
// after its reject (once, to the next status request). A reset gives a
// held bill back (0x11 follows).
#include <mutex>
#include <string>

#include "PtyPeer.h"

class SingleByteValidator {
public:
    SingleByteValidator();

    PtyPeer& Peer() { return mPeer; }
    const std::string& Path() const { return mPeer.Path(); }

    // The answer to status requests from now on (0: follow enable/inhibit).
    void SetStatus(uint8_t status);
    // The next status request only is answered with this byte.
    void AnswerOnce(uint8_t status);
    // A bill of channel 1..8 is held in escrow, and reported unless told
    // otherwise (a report the host never read).
    void InsertBill(int channel, bool report = true);
    bool InEscrow();
    // Bills the host's accept put into the box.
    int BillsInBox();
    // A reset makes the device say its last stacked or returned byte again.
    void SetResetKeepsStatus(bool keep);

    size_t Sent(uint8_t byte) { return mPeer.Count([byte](const Bytes& f) { return f[0] == byte; }); }
    bool WaitSent(uint8_t byte, size_t count)
    {
        return mPeer.WaitCount([byte](const Bytes& f) { return f[0] == byte; }, count);
    }

private:
    Bytes Answer(const Bytes& frame);

    std::mutex mMutex;
    uint8_t mStatus = 0;
    uint8_t mOnce = 0;
    bool mEnabled = false;
    bool mEscrow = false;
    int mBillsInBox = 0;
    bool mResetKeepsStatus = false;
    uint8_t mLastReport = 0;
    PtyPeer mPeer;
};
