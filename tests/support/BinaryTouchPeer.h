#pragma once
// A scripted binary touch controller on a pseudo-terminal: it answers the
// identity query D with its version and the poll A, and sends touch
// reports at any resolution, replies or garbage when told.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "PtyPeer.h"

class BinaryTouchPeer {
public:
    BinaryTouchPeer();
    const std::string& Path() const { return peer.Path(); }
    // A report: status (bit 7 is added), x and y in the status's resolution;
    // a sixth byte when status bit 5 or 6 is set.
    void Report(uint8_t status, int x, int y);
    // At 14 bits.
    void Touch(int x, int y) { Report(0x07, x, y); }
    void Lift(int x, int y) { Report(0x06, x, y); }
    static Bytes Frame(uint8_t command, const std::string& data);
    size_t Count(uint8_t command) const;
    void SetVersion(const std::string& version);


private:
    std::mutex mMutex;
    std::string mVersion = "1.2";

public:
    // Last: its thread answers through the members above, so it starts
    // after they are built and stops before they go.
    PtyPeer peer;
};
