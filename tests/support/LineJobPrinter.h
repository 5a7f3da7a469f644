#pragma once
// A scripted line job ticket printer on a pseudo-terminal: it answers ENQ
// with its status bytes S2 and S3, takes ESC commands, and prints a job
// (S3 ticket and barcode done) when it is fit to print; the test sets its
// status bits (paper out, head up, jam) or makes it go silent.
#include <mutex>
#include <vector>

#include "PtyPeer.h"

class LineJobPrinter {
public:
    LineJobPrinter();

    const std::string& Path() const { return mPeer.Path(); }
    PtyPeer& Peer() { return mPeer; }
    // S2 0x01 ready, 0x08 head up, 0x10 chassis open; S3 0x02 paper loaded,
    // 0x80 jam.
    void Set(uint8_t s2, uint8_t s3);
    // Held: a printed ticket waits at the mouth (S3 0x40) until taken.
    void HoldTickets(bool hold);
    void TakeTicket();
    // Lagging: a job prints, but the printer reports it done only when the
    // test releases the report.
    void LagDone(bool lag);
    void ReleaseDone();
    bool TicketWaiting();
    size_t Jobs();
    // The job bytes of print job n, as text (the placeholders filled).
    std::string Job(size_t n);
    // Status requests (ENQ) seen so far.
    size_t Polls() { return mPeer.Count([](const Bytes& f) { return f == Bytes{0x05}; }); }

    static int Framer(const Bytes& pending);

private:
    Bytes Answer(const Bytes& frame);

    std::mutex mMutex;
    uint8_t mS2 = 0x01;
    uint8_t mS3 = 0x02;
    bool mHold = false;
    bool mLagDone = false;
    int mDoneHeld = 0;
    std::vector<Bytes> mJobs;
    PtyPeer mPeer;
};
