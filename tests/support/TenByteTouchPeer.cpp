#include "EloTouchPeer.h"

EloTouchPeer::EloTouchPeer()
    : peer(
          [](const Bytes& pending) -> int {
              if (pending[0] != etdrv::ELO_LEAD_IN)
                  return -1;
              return pending.size() >= etdrv::ELO_FRAME_SIZE ? static_cast<int>(etdrv::ELO_FRAME_SIZE) : 0;
          },
          [this](const Bytes& frame) -> Bytes {
              if (frame[1] != 'R' || !answerQueries)
                  return {};
              etdrv::TMessage identity;
              identity.Byte0 = 0xF6;
              return Frame(identity);
          })
{
}

Bytes EloTouchPeer::Frame(const etdrv::TMessage& message)
{
    const auto frame = etdrv::etscFrame(message);
    return Bytes(frame.begin(), frame.end());
}

void EloTouchPeer::Report(int x, int y, uint8_t flags)
{
    etdrv::TMessage m;
    m.Byte0 = 'T';
    m.Byte1 = flags;
    m.Byte2 = static_cast<uint8_t>(x & 0xFF);
    m.Byte3 = static_cast<uint8_t>(x >> 8);
    m.Byte4 = static_cast<uint8_t>(y & 0xFF);
    m.Byte5 = static_cast<uint8_t>(y >> 8);
    peer.Send(Frame(m));
}

size_t EloTouchPeer::Resets() const
{
    return peer.Count([](const Bytes& f) { return f.size() == etdrv::ELO_FRAME_SIZE && f[1] == 'R'; });
}
