/*
 * Splits the bytes arriving on the pseudo-terminal into fixed-size frames and answers the 'R'
 * queries among them. Outgoing frames are built with the driver's own tbscFrame, so a report
 * carries the framing that the driver's code produces.
 */
#include "TenByteTouchPeer.h"

TenByteTouchPeer::TenByteTouchPeer()
    : peer(
          [](const Bytes& pending) -> int {
              // The first byte is read without a size check, so pending must hold at least one
              // byte.
              if (pending[0] != tenbytetouchdrv::TB_LEAD_IN)
                  return -1;
              const size_t size = tenbytetouchdrv::TB_FRAME_SIZE;
              return pending.size() >= size ? static_cast<int>(size) : 0;
          },
          [this](const Bytes& frame) -> Bytes {
              if (frame[1] != 'R' || !answerQueries)
                  return {};
              tenbytetouchdrv::TMessage identity;
              identity.Byte0 = 0xF6;
              return Frame(identity);
          })
{
}

Bytes TenByteTouchPeer::Frame(const tenbytetouchdrv::TMessage& message)
{
    const auto frame = tenbytetouchdrv::tbscFrame(message);
    return Bytes(frame.begin(), frame.end());
}

void TenByteTouchPeer::Report(int x, int y, uint8_t flags)
{
    tenbytetouchdrv::TMessage m;
    m.Byte0 = 'T';
    m.Byte1 = flags;
    // Coordinates go low byte first: x = 300 (0x012C) gives Byte2 0x2C and Byte3 0x01.
    m.Byte2 = static_cast<uint8_t>(x & 0xFF);
    m.Byte3 = static_cast<uint8_t>(x >> 8);
    m.Byte4 = static_cast<uint8_t>(y & 0xFF);
    m.Byte5 = static_cast<uint8_t>(y >> 8);
    peer.Send(Frame(m));
}

size_t TenByteTouchPeer::Resets() const
{
    return peer.Count([](const Bytes& f) { return f.size() == tenbytetouchdrv::TB_FRAME_SIZE && f[1] == 'R'; });
}
