#pragma once
// A scripted RFID card reader on a pseudo-terminal: it answers each poll
// with STX, "1" and the card's 14 identifier characters (or "0"), and can
// answer with noise instead.
#include <atomic>
#include <mutex>
#include <string>

#include "PtyPeer.h"

class RfidReaderPeer {
public:
    RfidReaderPeer();
    const std::string& Path() const { return peer.Path(); }
    // The 14 identifier characters of a card in the field; empty: no card.
    void Card(const std::string& characters);
    size_t Polls() const;

    // Answers 17 bytes without STX.
    std::atomic<bool> noise{false};

private:
    std::mutex mMutex;
    std::string mCard;

public:
    // Last: its thread answers through the members above, so it starts
    // after they are built and stops before they go.
    PtyPeer peer;
};
