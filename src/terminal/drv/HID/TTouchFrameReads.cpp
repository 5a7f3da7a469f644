/*
 * Reads one frame against a deadline fixed when the object is built, so bytes trickling in singly
 * cannot extend it.
 */
#include "terminal/drv/HID/TTouchFrameReads.h"

namespace touchdrv {

TFrameReads::TFrameReads(drv::TByteLink& link, uint32_t allowanceMs)
    : mLink(link), mEnd(std::chrono::steady_clock::now() + std::chrono::milliseconds(allowanceMs)),
      // A byte string has no more to come: its end is the end of the frame.
      mCanWait(dynamic_cast<drv::TBufferLink*>(&link) == nullptr)
{
}

uint32_t TFrameReads::MsLeft() const
{
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(mEnd - std::chrono::steady_clock::now()).count();
    // A deadline already passed gives a negative count, which the unsigned cast would turn into a
    // huge wait.
    return ms > 0 ? static_cast<uint32_t>(ms) : 0;
}

int TFrameReads::Read(uint8_t* data, size_t size)
{
    for (;;) {
        // The link is read at least once, even with 0 ms left.
        const int n = mLink.Read(data, size, MsLeft());
        if (n != 0)
            return n < 0 ? -1 : n;
        if (!mCanWait || MsLeft() == 0)
            return 0;
    }
}

bool TFrameReads::ReadAll(uint8_t* data, size_t size)
{
    size_t have = 0;
    while (have < size) {
        const int n = Read(data + have, size - have);
        if (n <= 0)
            return false;
        have += static_cast<size_t>(n);
    }
    return true;
}

} // namespace touchdrv
