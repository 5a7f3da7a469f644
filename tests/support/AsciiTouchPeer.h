#pragma once
// A scripted ASCII-framed touch controller on a pseudo-terminal: it answers the
// presence test Z, format FT, reset R, restore RD and the identity query OI
// as the test sets, and sends touch reports, replies or garbage when told.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "PtyPeer.h"

class AsciiTouchPeer {
public:
    AsciiTouchPeer();
    const std::string& Path() const { return peer.Path(); }
    // A report at raw 14-bit (x, y).
    void Report(uint8_t status, int x, int y);
    void Touch(int x, int y) { Report(0xD8, x, y); }
    void Lift(int x, int y) { Report(0x98, x, y); }
    // An unasked reply frame.
    void Reply(const std::string& text);
    static Bytes Frame(const std::string& text);
    // Command frames received with this text.
    size_t Count(const std::string& command) const;
    void SetAnswer(const std::string& command, const std::string& answer);


private:
    std::mutex mMutex;
    std::string mReset = "0", mRestore = "0", mIdentity = "TP0123";

public:
    // Last: its thread answers through the members above, so it starts
    // after they are built and stops before they go.
    PtyPeer peer;
};
