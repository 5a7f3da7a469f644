#pragma once
// A scripted counters/switches/battery board on a pseudo-terminal, speaking
// hex-text frames (LEN CMD SEQ DATA, CRC-16/KERMIT, carriage return). Switch
// changes go into its event buffer, counter pulses are counted per board
// position, and a request that repeats the id of the frame before it is
// answered as a duplicate without being carried out.
#include <cstdint>
#include <deque>
#include <mutex>
#include <set>

#include "PtyPeer.h"

class CountersBoard {
public:
    struct Request {
        uint8_t Command;
        uint8_t Seq;
        Bytes Data;
    };

    CountersBoard();

    PtyPeer& Peer() { return mPeer; }
    const std::string& Path() const { return mPeer.Path(); }
    void SetSilent(bool silent) { mPeer.SetSilent(silent); }

    // Inputs 1 ... 8 as bits 0 ... 7; a change goes into the event buffer.
    void SetSwitches(uint8_t mask);
    // Changes the inputs without an event record (seen only by CMD_GET_SW).
    void SetSwitchesQuietly(uint8_t mask);
    void SetCounterWires(bool commonOk, uint8_t wireErrors);
    // Carries out this command's next request but its answer gets lost.
    void LoseAnswerOnce(uint8_t command);
    // Answers this command's next request as a duplicate without doing it.
    void DuplicateOnce(uint8_t command);
    // Answers every request with this command with the error code.
    void Refuse(uint8_t command);
    // Answers every poll with the duplicate code.
    void DuplicatePolls(bool on);

    // Pulses counted at a board position.
    int Pulses(int position);
    std::vector<Request> Requests() const;
    size_t Sent(uint8_t command) const;
    bool WaitSent(uint8_t command, size_t count) const;

    static std::string Text(const Bytes& frame);
    static Bytes Frame(uint8_t code, uint8_t seq, const Bytes& data);

private:
    Bytes Answer(const Bytes& text);

    mutable std::mutex mMutex;
    uint8_t mSwitches = 0xF0;
    std::deque<std::pair<uint8_t, uint8_t>> mEvents;  // (after, before)
    bool mWiresOk = true;
    uint8_t mWireErrors = 0;
    int mPulses[8] = {};
    int mLastSeq = -1;
    std::set<uint8_t> mLoseAnswer, mDuplicate, mRefused;
    bool mDuplicatePolls = false;
    std::vector<Request> mRequests;
    PtyPeer mPeer;
};
