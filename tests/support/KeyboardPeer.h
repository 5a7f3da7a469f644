#pragma once
// A scripted serial button keyboard on a pseudo-terminal: it answers the
// status request with the keys pressed and released since the last one and
// the electronic key in its reader, the reset with 'P', and every other
// command with an empty frame; it can go silent or refuse the reset.
#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

#include "PtyPeer.h"

class KeyboardPeer {
public:
    KeyboardPeer();
    const std::string& Path() const { return peer.Path(); }
    void Press(uint8_t key);
    void Release(uint8_t key);
    // Both bits in one status reply.
    void Click(uint8_t key);
    // An electronic key with these 7 identifier bytes (in wire order), or none.
    void InsertKey(const std::vector<uint8_t>& id);
    void RemoveKey();
    // Commands (not status requests) received, with their data.
    std::vector<Bytes> Commands() const;
    size_t StatusRequests() const;

    std::atomic<bool> answerResets{true};

private:
    Bytes Answer(const Bytes& frame);
    std::mutex mMutex;
    std::deque<std::pair<uint8_t, uint8_t>> mKeys;  // flags, key
    std::vector<uint8_t> mId;

public:
    // Last: its thread answers through the members above, so it starts
    // after they are built and stops before they go.
    PtyPeer peer;
};
