#pragma once
// A scripted ten-byte packet touch controller on a pseudo-terminal: it
// answers the presence query 'R' with its identity frame (0xF6) and sends
// touch reports, garbage or corrupt frames when the test says so.
#include <atomic>
#include <cstdint>

#include "PtyPeer.h"
#include "terminal/drv/HID/TenByteTouch/tbserial.h"

class TenByteTouchPeer {
public:
    TenByteTouchPeer();
    const std::string& Path() const { return peer.Path(); }
    // A report with the flags of its Byte1 (touch 1, stream 2, release 4).
    void Report(int x, int y, uint8_t flags);
    void Touch(int x, int y) { Report(x, y, 0x01); }
    void Stream(int x, int y) { Report(x, y, 0x02); }
    void Release(int x, int y) { Report(x, y, 0x04); }
    // A touch at (x, y) lifted there.
    void Tap(int x, int y)
    {
        Touch(x, y);
        Release(x, y);
    }
    static Bytes Frame(const tenbytetouchdrv::TMessage& message);
    // Reset frames ('R') received.
    size_t Resets() const;

    // Off: the query is not answered (no identity frame in the report stream).
    std::atomic<bool> answerQueries{true};
    PtyPeer peer;
};
