#pragma once
// A scripted EBDS bill validator (the EBDS note table and BSCP drivers' device) on a
// pseudo-terminal. It answers omnibus messages with six status bytes and
// plays a note's road: escrow, then on the host's stack (or return) bit
// stacking, stacked with idle, idle (returning, returned, idle). Tests set
// escrow, error bits and the cassette; other message types go to `extra`.
// An omnibus poll with the ack bit of the last one is a retry and gets the
// last status reply again.
#include <functional>
#include <mutex>
#include <string>

#include "PtyPeer.h"

class EbdsValidator {
public:
    // Answer to a non-omnibus message (type, data): reply type and data;
    // an empty reply sends nothing.
    using Extra = std::function<std::pair<uint8_t, Bytes>(uint8_t type, const Bytes& data)>;

    explicit EbdsValidator(Extra extra = nullptr);

    PtyPeer& Peer() { return mPeer; }
    const std::string& Path() const { return mPeer.Path(); }

    // A note of this channel (1..15) waits in escrow.
    void Escrow(int channel);
    // Status byte 0 bits (idle 0x01 ...).
    void SetByte0(uint8_t bits);
    // Status byte 1 bits (jam 0x04, full 0x08, cassette 0x10, rejected 0x02).
    void SetByte1(uint8_t bits);
    // The device ignores the host's stack and return bits.
    void SetStuck(bool stuck);
    // The next omnibus poll only is answered with this reply (an extended
    // note or ticket reply); the road goes on as usual afterwards.
    void AnswerNextPoll(uint8_t type, const Bytes& data);
    // Six status bytes as the device would answer now.
    Bytes StatusBytes();
    // Notes that went into the box.
    int BillsInBox();
    // The next omnibus poll gets the last status reply again, the road
    // standing still (a device that repeats its last report).
    void RepeatLastReply();

    // Omnibus messages received (data bytes only), in order.
    std::vector<Bytes> Omnibus();
    size_t OmnibusCount(uint8_t byte1Bits);
    bool WaitOmnibus(uint8_t byte1Bits, size_t count);

    static Bytes Frame(uint8_t type, const Bytes& data, bool seq);
    static int Framer(const Bytes& pending);

private:
    Bytes Answer(const Bytes& frame);

    std::mutex mMutex;
    Extra mExtra;
    uint8_t mByte0 = 0x01;
    uint8_t mByte1 = 0x10;
    int mChannel = 0;
    bool mStuck = false;
    uint8_t mNextType = 0;
    Bytes mNextReply;
    Bytes mLastStatus;
    bool mRepeat = false;
    int mLastAck = -1;
    bool mLastOmnibus = false;
    int mBillsInBox = 0;
    PtyPeer mPeer;
};
