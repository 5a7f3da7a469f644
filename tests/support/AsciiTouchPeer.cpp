/*
 * Cuts the bytes that come in on the pseudo-terminal into frames of 0x01, text and carriage
 * return, and answers the commands it knows with texts a test can change. The first lambda given
 * to the peer finds where a frame ends, and the second picks the reply. The texts are read and
 * replaced under one mutex, because the peer's thread looks them up while the test may be setting
 * them.
 */
#include "AsciiTouchPeer.h"

#include <algorithm>

namespace {

std::string TextOf(const Bytes& frame)
{
    // Needs the two framing bytes to be there; the framer below passes no shorter frame.
    return std::string(frame.begin() + 1, frame.end() - 1);
}

} // namespace

AsciiTouchPeer::AsciiTouchPeer()
    : peer(
          [](const Bytes& pending) -> int {
              if (pending[0] != 0x01)
                  return -1;
              const auto cr = std::find(pending.begin(), pending.end(), 0x0D);
              // The length includes the carriage return: 01 5A 0D has it at index 2 and gives 3.
              return cr == pending.end() ? 0 : static_cast<int>(cr - pending.begin()) + 1;
          },
          [this](const Bytes& frame) -> Bytes {
              const std::string command = TextOf(frame);
              std::lock_guard<std::mutex> lock(mMutex);
              if (command == "Z" || command == "FT")
                  return Frame("0");
              if (command == "R")
                  return mReset.empty() ? Bytes{} : Frame(mReset);
              // Unlike R and OI, an empty text still makes a frame here, 01 0D.
              if (command == "RD")
                  return Frame(mRestore);
              if (command == "OI")
                  return mIdentity.empty() ? Bytes{} : Frame(mIdentity);
              return {};  // CX: the test answers
          })
{
}

Bytes AsciiTouchPeer::Frame(const std::string& text)
{
    // Filling with 0x0D puts the terminator in place: "0" becomes 01 30 0D.
    Bytes frame(text.size() + 2, 0x0D);
    frame[0] = 0x01;
    std::copy(text.begin(), text.end(), frame.begin() + 1);
    return frame;
}

void AsciiTouchPeer::Report(uint8_t status, int x, int y)
{
    // Low seven bits go first: x = 300 is sent as 0x2C, 0x02.
    peer.Send({status, static_cast<uint8_t>(x & 0x7F), static_cast<uint8_t>((x >> 7) & 0x7F),
               static_cast<uint8_t>(y & 0x7F), static_cast<uint8_t>((y >> 7) & 0x7F)});
}

void AsciiTouchPeer::Reply(const std::string& text)
{
    peer.Send(Frame(text));
}

size_t AsciiTouchPeer::Count(const std::string& command) const
{
    return peer.Count([&](const Bytes& f) { return TextOf(f) == command; });
}

void AsciiTouchPeer::SetAnswer(const std::string& command, const std::string& answer)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (command == "R")
        mReset = answer;
    else if (command == "RD")
        mRestore = answer;
    else if (command == "OI")
        mIdentity = answer;
}
