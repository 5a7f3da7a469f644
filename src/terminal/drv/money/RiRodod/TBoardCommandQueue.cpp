#include "TBoardCommandQueue.h"

namespace coinsserial {

uint8_t TBoardCommandQueue::NextSeqLocked()
{
    if (mSeq == 0 && !mZeroUsed)
        mSeq = 1;
    return mSeq++;
}

uint8_t TBoardCommandQueue::NextSeq()
{
    std::lock_guard<std::mutex> lock(mMutex);
    return NextSeqLocked();
}

int TBoardCommandQueue::Push(uint8_t command, std::vector<uint8_t> data, uint16_t answerWaitMs, bool limited)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (limited && mQueue.size() > LIMIT)
        return -3;
    mQueue.emplace_back(command, NextSeqLocked(), std::move(data), answerWaitMs);
    return 0;
}

bool TBoardCommandQueue::Front(TMessage& message) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (mQueue.empty())
        return false;
    message = mQueue.front();
    return true;
}

void TBoardCommandQueue::PopFront()
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (!mQueue.empty())
        mQueue.pop_front();
}

void TBoardCommandQueue::RenewFrontSeq()
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (!mQueue.empty())
        mQueue.front().seq_id = NextSeqLocked();
}

size_t TBoardCommandQueue::Size() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mQueue.size();
}

size_t TBoardCommandQueue::Clear()
{
    std::lock_guard<std::mutex> lock(mMutex);
    size_t n = mQueue.size();
    mQueue.clear();
    return n;
}

size_t TBoardCommandQueue::Drop(std::initializer_list<uint8_t> commands, std::vector<TMessage>* dropped)
{
    std::lock_guard<std::mutex> lock(mMutex);
    size_t before = mQueue.size();
    for (auto it = mQueue.begin(); it != mQueue.end();) {
        bool listed = false;
        for (uint8_t c : commands)
            listed = listed || it->Command == c;
        if (listed && dropped != nullptr)
            dropped->push_back(*it);
        it = listed ? mQueue.erase(it) : it + 1;
    }
    return before - mQueue.size();
}

} // namespace coinsserial
