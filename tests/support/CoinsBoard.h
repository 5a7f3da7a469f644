#pragma once
// A scripted coins and hoppers board on a pseudo-terminal: it takes the
// init packet, answers status requests with the status it holds (the coin,
// key and ccTalk event bytes go out once), the version request with its
// versions, and every other command with "done", unless the test scripts
// another answer for the next command of a code.
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>

#include "BoardFramePeer.h"

class CoinsBoard {
public:
    CoinsBoard();

    BoardFramePeer& Board() { return mBoard; }
    PtyPeer& Peer() { return mBoard.Peer(); }
    const std::string& Path() const { return mBoard.Path(); }

    // The status answer's data bytes (30 of them by default).
    void SetStatus(size_t at, uint8_t value);
    void SetStatusLength(size_t length);
    // Byte 0 flags, byte 2 channel; goes out with the next status answer only.
    void InsertCoin(int channel);
    void Key(int key, bool on);
    // Coin acceptor (19, 20) and bill validator (21, 22) events, sent once.
    void BillEvent(uint8_t a, uint8_t b);
    void SetHopperPaid(int hopper, uint16_t coins);
    // The next answer to `command` is this one (code and data).
    void ScriptAnswer(uint8_t command, uint8_t answerCode, Bytes data = {});
    // Status answers carry the board-restarted bit once.
    void PowerReset();
    size_t StatusPolls() const { return mBoard.Sent(0x11); }

private:
    Bytes Answer(const BoardFrame& request);

    std::mutex mMutex;
    Bytes mStatus;
    Bytes mOnce;  // bytes to clear after the next status answer
    std::map<uint8_t, std::deque<std::pair<uint8_t, Bytes>>> mScripted;
    BoardFramePeer mBoard;
};
