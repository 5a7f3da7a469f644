#pragma once
// A scripted 1-Wire adapter on a pseudo-terminal, with or without a key of
// a 64-bit serial number on its bus: every byte comes back as the bus
// carried it. A reset byte (0xF0) comes back changed by the key's presence
// pulse; after the read command the key drives its bits into the read slots.
#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "PtyPeer.h"

class OneWirePeer {
public:
    using Rom = std::array<uint8_t, 8>;
    OneWirePeer();
    const std::string& Path() const { return peer.Path(); }
    // Family code, 48-bit serial number, and the CRC-8 of the seven bytes.
    static Rom KeyRom(uint8_t family, uint64_t serial);
    void Insert(const Rom& rom);
    void Remove();
    // A broken adapter: every byte comes back as 0x55, whatever the bus did.
    std::atomic<bool> noise{false};
    // Read commands the key answered.
    size_t RomReads() const { return mRomReads; }
    // The command bytes the bus carried after a reset.
    std::vector<uint8_t> Commands() const;

private:
    Bytes Answer(uint8_t byte);

    mutable std::mutex mMutex;
    bool mPresent = false;
    Rom mRom{};
    enum { IDLE, COMMAND, ROM } mPhase = IDLE;
    int mBit = 0;
    uint8_t mCommand = 0;
    std::vector<uint8_t> mCommands;
    std::atomic<size_t> mRomReads{0};

public:
    // Last: its thread answers through the members above, so it starts
    // after they are built and stops before they go.
    PtyPeer peer;
};
