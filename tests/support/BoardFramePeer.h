#pragma once
// A scripted board that speaks the maker's board frames on a pseudo-terminal
//   FC | LEN | SEQ | CMD | DATA | CRC-16/ARC low, high
// Each frame the driver sends is decoded and handed to the handler, whose
// bytes (one or more whole frames built with Frame, or anything else) go
// back. Frames with a wrong checksum are recorded but not answered.
#include <functional>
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
    Handler mHandler;
    PtyPeer mPeer;
};
