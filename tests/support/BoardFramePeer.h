#pragma once
// A scripted board that speaks the maker's board frames on a pseudo-terminal
//   FC | LEN | SEQ | CMD | DATA | CRC-16/ARC low, high
// Each frame the driver sends is decoded and handed to the handler, whose
// bytes (one or more whole frames built with Frame, or anything else) go
// back. Frames with a wrong checksum are recorded but not answered.
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

#include "PtyPeer.h"

struct BoardFrame {
    uint8_t Seq = 0;
    uint8_t Command = 0;
    Bytes Data;
};

class BoardFramePeer {
public:
    using Handler = std::function<Bytes(const BoardFrame& request)>;

    explicit BoardFramePeer(Handler handler);

    // What the board does with the next frames of a command, once each: it
    // refuses it ("command error", nothing done), answers "checksum error"
    // (nothing done), drops the frame unread (no answer, nothing done),
    // answers twice, answers after a pause, or does it and never answers.
    enum Fault { REFUSE, CRC_ERROR, DROP, DOUBLE, LAG, MUTE };
    void Script(uint8_t command, Fault fault, int times = 1, int lagMs = 0);
    // The faults still scripted for a command are dropped: it is met as usual again.
    void ClearScript(uint8_t command);

    PtyPeer& Peer() { return mPeer; }
    const std::string& Path() const { return mPeer.Path(); }

    // The board's frame (sync 0xFC, CRC-16/ARC over sync through data).
    static Bytes Frame(uint8_t seq, uint8_t command, const Bytes& data = {});
    static int Framer(const Bytes& pending);
    // False when the frame's checksum does not match.
    static bool Decode(const Bytes& frame, BoardFrame& out);

    // Decoded requests, in order.
    std::vector<BoardFrame> Received() const;
    size_t Sent(uint8_t command) const;
    bool WaitSent(uint8_t command, size_t count) const;
    // Data of the last request with this command (empty when none).
    Bytes LastData(uint8_t command) const;

private:
    Bytes Answer(const BoardFrame& request);

    Handler mHandler;
    std::mutex mFaultMutex;
    std::map<uint8_t, std::deque<std::pair<Fault, int>>> mFaults;
    PtyPeer mPeer;
};
