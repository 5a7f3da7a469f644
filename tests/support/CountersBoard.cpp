/*
 * Turns each hex line from the peer into a frame, checks and records it, carries it out and
 * replies in the same form, under a mutex shared with the test's calls. Answer's order matters: a
 * malformed line is dropped without a record, while a repeated id, a scripted duplicate or a
 * refusal is recorded but ends the request before the command takes effect. A lost answer is
 * decided last, after the effect.
 */
#include "CountersBoard.h"

#include <cctype>

#include "TString.h"
#include "crypto.h"

namespace {

enum : uint8_t {
    GET_ID = 0x01,
    SET_CFG = 0x03,
    GET_RTC = 0x05,
    SET_RTC = 0x06,
    GET_BAT = 0x07,
    INC_CNT = 0x09,
    CLR_CNT = 0x0A,
    GET_CNT_ST = 0x0B,
    EN_CNT = 0x0C,
    GET_SW = 0x0F,
    GET_SW_EV = 0x10,
    CLR_SW_EV = 0x11,
    GET_SW_NV = 0x12,
    CLR_SW_NV = 0x13,
    DUP = 0xF0,
    ERR = 0xFF,
};

int Digit(uint8_t c)
{
    return std::isxdigit(c) ? HexDigitToint(static_cast<char>(c)) : -1;
}

} // namespace

CountersBoard::CountersBoard()
    : mPeer(
          [](const Bytes& pending) {
              // Gives the length up to and including the first carriage return, 0 while none has
              // come, and -1 once more than 600 bytes wait without one.
              for (size_t i = 0; i < pending.size(); ++i)
                  if (pending[i] == '\r')
                      return static_cast<int>(i + 1);
              return pending.size() > 600 ? -1 : 0;
          },
          [this](const Bytes& text) { return Answer(text); })
{
}

Bytes CountersBoard::Frame(uint8_t code, uint8_t seq, const Bytes& data)
{
    Bytes frame;
    frame.reserve(data.size() + 5);
    // The length counts itself, the code, the id and the two CRC bytes: 11 for 6 data bytes. One
    // byte holds it, so at most 250 data bytes fit.
    frame.push_back(static_cast<uint8_t>(data.size() + 5));
    frame.push_back(code);
    frame.push_back(seq);
    for (uint8_t b : data)
        frame.push_back(b);
    // The CRC covers everything from the length byte on and goes out low byte first.
    uint16_t crc = crypto::Crc16Kermit(0, frame.data(), static_cast<uint16_t>(frame.size()));
    frame.push_back(static_cast<uint8_t>(crc & 0xFF));
    frame.push_back(static_cast<uint8_t>(crc >> 8));
    return frame;
}

std::string CountersBoard::Text(const Bytes& frame)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    for (uint8_t b : frame) {
        text.push_back(kDigits[b >> 4]);
        text.push_back(kDigits[b & 0x0F]);
    }
    return text + "\r";
}

void CountersBoard::SetSwitches(uint8_t mask)
{
    std::lock_guard<std::mutex> lock(mMutex);
    // Setting the same mask again records nothing. Going from 0xF0 to 0xF1 stores the pair 0xF1,
    // 0xF0.
    if (mask != mSwitches)
        mEvents.emplace_back(mask, mSwitches);
    mSwitches = mask;
}

void CountersBoard::SetSwitchesQuietly(uint8_t mask)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mSwitches = mask;
}

void CountersBoard::SetCounterWires(bool commonOk, uint8_t wireErrors)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mWiresOk = commonOk;
    mWireErrors = wireErrors;
}

void CountersBoard::LoseAnswerOnce(uint8_t command)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mLoseAnswer.insert(command);
}

void CountersBoard::DuplicateOnce(uint8_t command)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mDuplicate.insert(command);
}

void CountersBoard::Refuse(uint8_t command)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mRefused.insert(command);
}

void CountersBoard::DuplicatePolls(bool on)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mDuplicatePolls = on;
}

int CountersBoard::Pulses(int position)
{
    std::lock_guard<std::mutex> lock(mMutex);
    // The position must be 0 to 7, as it indexes the array directly.
    return mPulses[position];
}

std::vector<CountersBoard::Request> CountersBoard::Requests() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mRequests;
}

size_t CountersBoard::Sent(uint8_t command) const
{
    size_t n = 0;
    // Requests takes the lock itself, so this method must not hold it. Repeated and refused frames
    // count too.
    for (const Request& r : Requests())
        n += r.Command == command;
    return n;
}

bool CountersBoard::WaitSent(uint8_t command, size_t count) const
{
    return mPeer.WaitCount(
               [this, command](const Bytes& text) {
                   // Characters 2 and 3 are the command's hex digits: 050b01 gives 0x0B. This
                   // looks at the raw text, while Sent counts only frames that passed the length
                   // and CRC checks.
                   return text.size() >= 6 && Digit(text[2]) * 16 + Digit(text[3]) == command;
               },
               count);
}

Bytes CountersBoard::Answer(const Bytes& text)
{
    Bytes frame;
    for (size_t i = 0; i + 1 < text.size() && text[i] != '\r'; i += 2) {
        // With an odd number of digits the last one pairs with the carriage return, which is no
        // digit, so the line gets no answer.
        int high = Digit(text[i]), low = Digit(text[i + 1]);
        if (high < 0 || low < 0)
            return {};
        frame.push_back(static_cast<uint8_t>(high * 16 + low));
    }
    // At least 5 bytes are needed for the CRC and data ranges taken below.
    if (frame.size() < 5 || frame[0] != frame.size())
        return {};
    uint16_t crc = static_cast<uint16_t>(frame[frame.size() - 2] | (frame[frame.size() - 1] << 8));
    if (crypto::Crc16Kermit(0, frame.data(), static_cast<uint16_t>(frame.size() - 2)) != crc)
        return {};
    const uint8_t command = frame[1], seq = frame[2];
    const Bytes data(frame.begin() + 3, frame.end() - 2);
    std::lock_guard<std::mutex> lock(mMutex);
    mRequests.push_back({command, seq, data});
    auto answer = [seq](uint8_t code, const Bytes& payload) {
        std::string t = Text(Frame(code, seq, payload));
        return Bytes(t.begin(), t.end());
    };
    // Only the id is compared, not the command. mLastSeq starts at -1, which no id equals, so the
    // first frame is never a repeat.
    const bool repeated = seq == mLastSeq;
    mLastSeq = seq;
    // A repeated id is tested first, so it does not use up a DuplicateOnce mark meant for a fresh
    // request.
    if (repeated || mDuplicate.erase(command) || (command == GET_SW_EV && mDuplicatePolls))
        return answer(DUP, {});
    if (mRefused.count(command))
        return answer(ERR, {});
    Bytes reply;
    switch (command) {
    case GET_ID:
        reply.insert(reply.end(), {'C', 'S', 'B', 14, 3, 21, 1, 2, 20});
        break;
    case GET_RTC:
        reply.insert(reply.end(), {26, 12, 14, 3, 4, 5});
        break;
    case GET_BAT:
        reply.insert(reply.end(), {0x02 | 0x04 | 0x08, 0x10, 0x0E});
        break;
    case INC_CNT:
        // The data is a position and a pulse count, low byte first: 2, 44, 1 adds 300 at position
        // 2. Other lengths or positions add nothing but are still acknowledged.
        if (data.size() == 3 && data[0] < 8)
            mPulses[data[0]] += data[1] | (data[2] << 8);
        break;
    case CLR_CNT:
        break;
    case GET_CNT_ST:
        reply.insert(reply.end(), {static_cast<uint8_t>(0x80 | (mWiresOk ? 0x02 : 0)), mWireErrors});
        break;
    case GET_SW:
        reply.push_back(mSwitches);
        break;
    case GET_SW_EV:
    case GET_SW_NV:
        if (command == GET_SW_EV && !mEvents.empty()) {
            // The reply holds the number of waiting events and the oldest one. Reading does not
            // remove it, so it comes again until CLR_SW_EV drops it.
            reply.insert(reply.end(), {static_cast<uint8_t>(mEvents.size()), mEvents.front().first,
                                       mEvents.front().second, 26, 12, 14, 3, 4, 5});
        } else {
            reply.insert(reply.end(), 9, 0);
        }
        break;
    case CLR_SW_EV:
        if (!mEvents.empty())
            mEvents.pop_front();
        break;
    default:
        break;
    }
    // The command has taken effect and its id is stored, so a retry under the same id gets DUP and
    // is not carried out twice.
    if (mLoseAnswer.erase(command))
        return {};
    return answer(command, reply);
}
