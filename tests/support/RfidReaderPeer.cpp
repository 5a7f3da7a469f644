/*
 * Answers a card reader's polls through a PtyPeer. The framer drops bytes until one is 0x80 and
 * takes six from there; the responder builds the reply from the card last set, under a mutex
 * because it runs on the peer's thread.
 */
#include "RfidReaderPeer.h"

RfidReaderPeer::RfidReaderPeer()
    : peer(
          [](const Bytes& pending) -> int {
              if (pending[0] != 0x80)
                  return -1;
              return pending.size() >= 6 ? 6 : 0;
          },
          [this](const Bytes&) -> Bytes {
              if (noise)
                  return Bytes(17, 0x55);
              std::lock_guard<std::mutex> lock(mMutex);
              // With a 14-character card the reply is 1 + 1 + 14 + 1 = 17 bytes, the same length
              // as the noise.
              Bytes reply = {0x02, static_cast<uint8_t>(mCard.empty() ? '0' : '1')};
              const std::string id = mCard.empty() ? std::string(14, '0') : mCard;
              reply.insert(reply.end(), id.begin(), id.end());
              reply.push_back(0x03);
              return reply;
          })
{
}

void RfidReaderPeer::Card(const std::string& characters)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mCard = characters;
}

size_t RfidReaderPeer::Polls() const
{
    return peer.Frames().size();
}
