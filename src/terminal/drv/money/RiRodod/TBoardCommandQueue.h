#pragma once
// The queue of built board messages an owner's commands leave for the
// driver thread, with the sequence ids they draw. Shared by the board
// drivers: the owner pushes at the back, the driver thread sends the front
// and takes it off once answered.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

#include "coinsserial.h"

namespace coinsserial {

class TBoardCommandQueue {
public:
    static constexpr size_t LIMIT = 1000;

    // Ids run 1 ... 255 and wrap to 1; with zeroUsed they run 0 ... 255.
    explicit TBoardCommandQueue(bool zeroUsed = false) : mZeroUsed(zeroUsed) {}

    uint8_t NextSeq();
    // Builds and queues a message with a new id; a limited push gives -3
    // (nothing queued) when more than LIMIT messages wait, else 0.
    int Push(uint8_t command, std::vector<uint8_t> data, uint16_t answerWaitMs, bool limited);
    // A copy of the front message; false when the queue is empty.
    bool Front(TMessage& message) const;
    void PopFront();
    // The front message goes out again later under a new id.
    void RenewFrontSeq();
    size_t Size() const;
    // Drops every message; gives how many.
    size_t Clear();
    // Drops the messages whose command is one of these; gives how many,
    // and with `dropped` the messages themselves.
    size_t Drop(std::initializer_list<uint8_t> commands, std::vector<TMessage>* dropped = nullptr);

private:
    uint8_t NextSeqLocked();

    mutable std::mutex mMutex;
    std::deque<TMessage> mQueue;
    uint8_t mSeq = 0;
    bool mZeroUsed;
};

} // namespace coinsserial
