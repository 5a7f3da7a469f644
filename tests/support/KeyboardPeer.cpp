/*
 * Stands in for the keyboard on the serial line: the test queues key changes and sets an
 * identifier, and Answer gives them out when the host asks for the status. Both sides meet under
 * mMutex. Commands and StatusRequests read the frames the peer has recorded, not this state.
 */
#include "KeyboardPeer.h"

#include "terminal/drv/HID/KeyboardTKP1/keasyserial.h"
#include "terminal/drv/HID/KeyboardTKP1/keyboard_drv.h"

namespace {

const keasyserial::TLinkConfig kLink{0xFC, keasyserial::CRC_ARC};

Bytes FrameOf(uint8_t command, const Bytes& data = {})
{
    keasyserial::TMessage m;
    m.Command = command;
    m.Data = data;
    return keasyserial::Frame(kLink, m);
}

} // namespace

KeyboardPeer::KeyboardPeer()
    : peer(
          [](const Bytes& pending) -> int {
              if (pending[0] != 0xFC)
                  return -1;
              if (pending.size() < 2)
                  return 0;
              // The second byte is the length of the whole frame, at least 5, which is why Answer
              // can read frame[2] unchecked.
              if (pending[1] < 5)
                  return -1;
              return pending.size() >= pending[1] ? pending[1] : 0;
          },
          [this](const Bytes& frame) { return Answer(frame); })
{
}

Bytes KeyboardPeer::Answer(const Bytes& frame)
{
    const uint8_t command = frame[2];
    if (command == keyboard_drv::CMD_STATUS) {
        std::lock_guard<std::mutex> lock(mMutex);
        // Flags, key code and seven identifier bytes. One queued change goes out per reply, so a
        // Press and a Release need two status requests; with none queued the flags and key stay 0.
        Bytes data(9, 0);
        if (!mKeys.empty()) {
            data[0] = mKeys.front().first;
            data[1] = mKeys.front().second;
            mKeys.pop_front();
        }
        if (!mId.empty()) {
            // Added to the key's flags, not put in their place: a Click with an identifier present
            // gives 0x03 | 0x04 = 0x07. The copy has room for seven bytes, so InsertKey must not
            // be given more.
            data[0] |= 0x04;
            std::copy(mId.begin(), mId.end(), data.begin() + 2);
        }
        return FrameOf(keyboard_drv::REPLY_STATUS, data);
    }
    if (command == keyboard_drv::CMD_RESET)
        return answerResets ? FrameOf(keyboard_drv::REPLY_RESET) : Bytes{};
    return FrameOf(0x06);
}

void KeyboardPeer::Press(uint8_t key)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mKeys.push_back({0x01, key});
}

void KeyboardPeer::Release(uint8_t key)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mKeys.push_back({0x02, key});
}

void KeyboardPeer::Click(uint8_t key)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mKeys.push_back({0x03, key});
}

void KeyboardPeer::InsertKey(const std::vector<uint8_t>& id)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mId = id;
}

void KeyboardPeer::RemoveKey()
{
    std::lock_guard<std::mutex> lock(mMutex);
    mId.clear();
}

std::vector<Bytes> KeyboardPeer::Commands() const
{
    std::vector<Bytes> commands;
    // Start, length and check bytes are cut off, leaving the command code and its data.
    for (const Bytes& f : peer.Frames())
        if (f.size() >= 5 && f[2] != keyboard_drv::CMD_STATUS)
            commands.push_back(Bytes(f.begin() + 2, f.end() - 2));
    return commands;
}

size_t KeyboardPeer::StatusRequests() const
{
    return peer.Count([](const Bytes& f) { return f.size() >= 5 && f[2] == keyboard_drv::CMD_STATUS; });
}
