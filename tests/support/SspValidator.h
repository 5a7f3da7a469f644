#pragma once
// A scripted SSP bill validator on a pseudo-terminal. Poll answers carry
// queued events; a note read into escrow stays there while HOLD comes, a
// POLL then accepts it (credit, stacking, then stacked) and REJECT gives it
// back (rejecting, then rejected). A packet with the sequence bit of the
// last one is a retry and gets the last answer again. After SYNC (a new host link) the first
// POLL gets the last poll's events again: the device cannot tell whether the
// host took them. RESET gives a held note back.
#include <deque>
#include <mutex>
#include <string>

#include "PtyPeer.h"

class SspValidator {
public:
    SspValidator();

    PtyPeer& Peer() { return mPeer; }
    const std::string& Path() const { return mPeer.Path(); }

    // Events (after the OK byte) of a coming poll answer, in order.
    void QueueAnswer(const Bytes& events);
    // A note of this channel is read: reading, then escrow.
    void InsertNote(int channel);
    bool InEscrow();
    // The next accepted note is taken at once, but this many poll answers
    // still show it read (a slow device) before its credit comes.
    void SetLateReads(int answers);
    // Notes a POLL took into the box.
    int BillsInBox();
    // Whether the first POLL after SYNC repeats the last poll's events
    // (true at first).
    void SetRepeatAfterSync(bool repeat);

    // Frames whose command byte is `command`.
    size_t Sent(uint8_t command) { return mPeer.Count([command](const Bytes& f) { return f[3] == command; }); }
    bool WaitSent(uint8_t command, size_t count)
    {
        return mPeer.WaitCount([command](const Bytes& f) { return f[3] == command; }, count);
    }
    // The data of the last frame with this command.
    Bytes LastData(uint8_t command);

    static int Framer(const Bytes& pending);
    static Bytes Frame(const Bytes& data, bool seq);

private:
    Bytes Answer(const Bytes& frame);

    std::mutex mMutex;
    std::deque<Bytes> mAnswers;
    int mEscrowChannel = 0;
    int mTakenChannel = 0;
    int mLateReads = 0;
    int mBillsInBox = 0;
    Bytes mLastEvents;
    bool mSynced = false;
    bool mRepeatAfterSync = true;
    int mLastSeq = -1;
    Bytes mLastAnswer;
    PtyPeer mPeer;
};
