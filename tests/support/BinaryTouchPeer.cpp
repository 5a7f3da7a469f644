/*
 * Answers frames made of 0x0A, a length byte, a command and its data, and sends touch reports as
 * bare five- or six-byte packets outside that framing. The framer cuts by the length byte, then
 * the second lambda replies according to the command. The version text is shared between the test
 * and the peer's thread, so both sides take the mutex.
 */
#include "BinaryTouchPeer.h"

#include <algorithm>

BinaryTouchPeer::BinaryTouchPeer()
    : peer(
          [](const Bytes& pending) -> int {
              if (pending[0] != 0x0A)
                  return -1;
              if (pending.size() < 2)
                  return 0;
              // The length byte leaves out itself and the 0x0A: 0A 01 44 is 1 + 2 = 3 bytes.
              const size_t size = pending[1] + 2u;
              return pending.size() >= size ? static_cast<int>(size) : 0;
          },
          [this](const Bytes& frame) -> Bytes {
              // A length byte of 0 gives a two-byte frame with no command to read.
              if (frame.size() < 3)
                  return {};
              std::lock_guard<std::mutex> lock(mMutex);
              if (frame[2] == 'D')
                  return Frame('D', mVersion);
              if (frame[2] == 'A')
                  return Frame('A', "");
              return {};
          })
{
}

Bytes BinaryTouchPeer::Frame(uint8_t command, const std::string& data)
{
    Bytes frame(data.size() + 3);
    frame[0] = 0x0A;
    frame[1] = static_cast<uint8_t>(data.size() + 1);
    frame[2] = command;
    std::copy(data.begin(), data.end(), frame.begin() + 3);
    return frame;
}

void BinaryTouchPeer::Report(uint8_t status, int x, int y)
{
    // High seven bits go first: x = 300 is sent as 0x02, 0x2C.
    Bytes report{static_cast<uint8_t>(status | 0x80), static_cast<uint8_t>((x >> 7) & 0x7F),
                 static_cast<uint8_t>(x & 0x7F), static_cast<uint8_t>((y >> 7) & 0x7F),
                 static_cast<uint8_t>(y & 0x7F)};
    if (status & 0x60)
        report.push_back(0x55);
    peer.Send(report);
}

size_t BinaryTouchPeer::Count(uint8_t command) const
{
    return peer.Count([&](const Bytes& f) { return f.size() >= 3 && f[2] == command; });
}

void BinaryTouchPeer::SetVersion(const std::string& version)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mVersion = version;
}
