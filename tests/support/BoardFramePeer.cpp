/*
 * Plays the board's side of the line: incoming bytes are cut by their length byte, checked and
 * split into fields, and then either handed to the test's handler or met with a scripted fault.
 * Faults wait in one queue per command, shared with the test under mFaultMutex, and each request
 * uses up one. Received and LastData see just the frames whose checksum holds, while Sent and
 * WaitSent go by the command byte alone.
 */
#include "BoardFramePeer.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "crypto.h"

BoardFramePeer::BoardFramePeer(Handler handler)
    : mHandler(std::move(handler)), mPeer(Framer, [this](const Bytes& frame) {
          BoardFrame request;
          if (!Decode(frame, request))
              return Bytes();
          return Answer(request);
      })
{
}

void BoardFramePeer::Script(uint8_t command, Fault fault, int times, int lagMs)
{
    std::lock_guard<std::mutex> lock(mFaultMutex);
    // New faults queue behind those already waiting: two DROPs, then one LAG, lose two requests
    // and delay the third.
    for (int i = 0; i < times; ++i)
        mFaults[command].emplace_back(fault, lagMs);
}

void BoardFramePeer::ClearScript(uint8_t command)
{
    std::lock_guard<std::mutex> lock(mFaultMutex);
    mFaults.erase(command);
}

Bytes BoardFramePeer::Answer(const BoardFrame& request)
{
    std::pair<Fault, int> fault;
    {
        std::lock_guard<std::mutex> lock(mFaultMutex);
        auto it = mFaults.find(request.Command);
        if (it == mFaults.end() || it->second.empty())
            return mHandler(request);
        fault = it->second.front();
        it->second.pop_front();
    }
    // The lock is released by now, so a test can go on scripting during a pause. A refusal skips
    // the handler and carries the request's own sequence number.
    if (fault.first == REFUSE || fault.first == CRC_ERROR)
        return Frame(request.Seq, fault.first == REFUSE ? 0x4B : 0x4C);
    if (fault.first == DROP)
        return Bytes();
    // From here on the command takes effect; the remaining faults differ just in what is sent
    // back.
    Bytes answer = mHandler(request);
    if (fault.first == MUTE)
        return Bytes();
    if (fault.first == LAG) {
        std::this_thread::sleep_for(std::chrono::milliseconds(fault.second));
        return answer;
    }
    // DOUBLE is what remains: the handler ran once, and its bytes go out twice in one piece.
    Bytes twice = answer;
    twice.insert(twice.end(), answer.begin(), answer.end());
    return twice;
}

Bytes BoardFramePeer::Frame(uint8_t seq, uint8_t command, const Bytes& data)
{
    Bytes frame(4 + data.size());
    frame[0] = 0xFC;
    // Counts the whole frame, four header bytes and two of checksum included: no data gives 6, and
    // 249 data bytes reach the limit of 255.
    frame[1] = static_cast<uint8_t>(data.size() + 6);
    frame[2] = seq;
    frame[3] = command;
    std::copy(data.begin(), data.end(), frame.begin() + 4);
    // Taken before the checksum's own two bytes are appended, as Decode leaves them out too.
    uint16_t crc = crypto::Crc_16(0, frame.data(), static_cast<uint16_t>(frame.size()));
    frame.push_back(static_cast<uint8_t>(crc & 0xFF));
    frame.push_back(static_cast<uint8_t>(crc >> 8));
    return frame;
}

int BoardFramePeer::Framer(const Bytes& pending)
{
    if (pending[0] != 0xFC)
        return -1;
    if (pending.size() < 2)
        return 0;
    // Six bytes is a frame without data. Without this test a length of 0 would return 0, the same
    // as waiting for more bytes.
    if (pending[1] < 6)
        return -1;
    return pending.size() >= pending[1] ? pending[1] : 0;
}

bool BoardFramePeer::Decode(const Bytes& frame, BoardFrame& out)
{
    // Shorter input would put the data's end before its start below.
    if (frame.size() < 6)
        return false;
    uint16_t crc = static_cast<uint16_t>(frame[frame.size() - 2] | (frame[frame.size() - 1] << 8));
    if (crypto::Crc_16(0, frame.data(), static_cast<uint16_t>(frame.size() - 2)) != crc)
        return false;
    out.Seq = frame[2];
    out.Command = frame[3];
    out.Data.assign(frame.begin() + 4, frame.end() - 2);
    return true;
}

std::vector<BoardFrame> BoardFramePeer::Received() const
{
    std::vector<BoardFrame> all;
    for (const Bytes& frame : mPeer.Frames()) {
        BoardFrame request;
        if (Decode(frame, request))
            all.push_back(request);
    }
    return all;
}

size_t BoardFramePeer::Sent(uint8_t command) const
{
    return mPeer.Count([command](const Bytes& f) { return f.size() > 3 && f[3] == command; });
}

bool BoardFramePeer::WaitSent(uint8_t command, size_t count) const
{
    return mPeer.WaitCount([command](const Bytes& f) { return f.size() > 3 && f[3] == command; }, count);
}

Bytes BoardFramePeer::LastData(uint8_t command) const
{
    // Later matches overwrite earlier ones. The result is also empty when the last match carried
    // no data.
    Bytes last;
    for (const BoardFrame& f : Received())
        if (f.Command == command)
            last = f.Data;
    return last;
}
