/*
 * Turns messages into hexadecimal text for a serial port and reads the answers back. A send goes
 * from BuildFrame, which adds length and checksum, through BuildText to the port. A receive reads
 * two digits for the length, then the rest, and checks all of it before the message is changed.
 * SendReciveMessage joins both and repeats them until an answer passes. The text buffer belongs to
 * the link, so two receives on one link must not overlap.
 */
#include "cntsw_serial.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <thread>

#include "TString.h"

namespace cntswserial {

namespace {

// Reads for one answer, its first two characters included.
constexpr int kReads = 51;
// Characters of one answer follow each other closely.
constexpr uint32_t kNextCharMs = 20;

int HexDigit(char c)
{
    // The cast matters: isxdigit is undefined for a negative char, which a garbled byte can be.
    return std::isxdigit(static_cast<unsigned char>(c)) ? HexDigitToint(c) : -1;
}

// The byte of two hex digits; -1 when either is none.
int HexByte(const char* text)
{
    int high = HexDigit(text[0]);
    int low = HexDigit(text[1]);
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

} // namespace

std::vector<uint8_t> TLink::BuildFrame(const TMessage& message) const
{
    size_t n = message.Data.size();
    if (n > MAX_DATA)
        return {};
    bool withChecksum = !(mCrcType & coinsserial::CRC_NONE);
    // The length counts itself: three data bytes with a checksum give 3 + 5 = 8. The largest
    // message gives 123 + 5 = 128, which is MAX_FRAME.
    std::vector<uint8_t> frame{static_cast<uint8_t>(n + (withChecksum ? 5 : 3)), message.Command, message.seq_id};
    frame.insert(frame.end(), message.Data.begin(), message.Data.end());
    if (withChecksum) {
        uint16_t crc = coinsserial::Checksum(mCrcType, frame.data(), frame.size());
        frame.push_back(static_cast<uint8_t>(crc & 0xFF));
        frame.push_back(static_cast<uint8_t>(crc >> 8));
    }
    return frame;
}

std::string TLink::BuildText(const TMessage& message) const
{
    static const char kDigits[] = "0123456789abcdef";
    std::vector<uint8_t> frame = BuildFrame(message);
    if (frame.empty())
        return std::string();
    std::string text;
    for (uint8_t byte : frame) {
        text.push_back(kDigits[byte >> 4]);
        text.push_back(kDigits[byte & 0x0F]);
    }
    text.push_back('\r');
    return text;
}

int TLink::SendMessage(const TMessage& message)
{
    std::string text = BuildText(message);
    if (text.empty())
        return -1;
    if (!mLink.WriteAll(reinterpret_cast<const uint8_t*>(text.data()), text.size()))
        return -2;
    return static_cast<int>(text.size());
}

int TLink::ReceiveMessage(TMessage& message, uint32_t firstCharWaitMs)
{
    const uint32_t nextChar = drv::AnswerWait(kNextCharMs);
    size_t have = 0;
    size_t want = 2;
    int reads = 0;
    int length = -1;
    while (have < want) {
        // Once a character has come, a silent read does not end the answer but uses up one of the
        // 51 reads, so an answer that breaks off still ends here.
        if (++reads > kReads)
            return -2;
        int n = mLink.Read(reinterpret_cast<uint8_t*>(mText) + have, want - have, have == 0 ? firstCharWaitMs : nextChar);
        if (n < 0)
            return -2;
        if (n == 0 && have == 0 && reads == 1)
            return -2;  // nothing came at all
        have += static_cast<size_t>(n);
        if (length < 0 && have >= 2) {
            length = HexByte(mText);
            // No frame of this board is empty or longer than its buffer.
            if (length <= 0 || static_cast<size_t>(length) > MAX_FRAME)
                return -2;
            // A length of "08" makes 16 characters, the two already read included. The largest,
            // 128, makes 256 and still fits mText.
            want = 2 * static_cast<size_t>(length);
        }
    }
    // The carriage return and whatever else is pending belong to no answer.
    uint8_t junk[64];
    // Emptied without waiting, so that the next answer starts with its own length digits.
    while (mLink.Read(junk, sizeof junk, 0) > 0) {
    }
    uint8_t frame[MAX_FRAME];
    for (int i = 0; i < length; ++i) {
        int byte = HexByte(mText + 2 * i);
        if (byte < 0)
            return -2;
        frame[i] = static_cast<uint8_t>(byte);
    }
    const bool withChecksum = !(mCrcType & coinsserial::CRC_NONE);
    // A frame of one byte has no room for a checksum, and the indexes below would fall before its
    // start.
    if (withChecksum && !(mCrcType & coinsserial::CRC_NOT_CHECKED) && length > 1) {
        uint16_t received = static_cast<uint16_t>(frame[length - 2] | (frame[length - 1] << 8));
        if (coinsserial::Checksum(mCrcType, frame, static_cast<size_t>(length - 2)) != received)
            return -3;
    }
    message.Command = length > 1 ? frame[1] : 0;
    // Length 8 with a checksum ends the data at 6: bytes 2 to 5, the sequence id and three data
    // bytes.
    const int dataEnd = length - (withChecksum ? 2 : 0);
    if (dataEnd > 2)
        message.Data.assign(frame + 2, frame + dataEnd);
    else
        message.Data.clear();
    return length;
}

int TLink::SendReciveMessage(TMessage& message, int retries, uint32_t delayMs, int* answeredAttempt)
{
    for (int attempt = 0; attempt < retries; ++attempt) {
        if (SendMessage(message) > 0) {
            // Reading into a copy keeps the request intact, so a repeated attempt sends the same
            // bytes.
            TMessage answer = message;
            if (ReceiveMessage(answer, drv::AnswerWait(delayMs)) > 0) {
                message = std::move(answer);
                if (answeredAttempt)
                    *answeredAttempt = attempt + 1;
                return 0;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    }
    return -1;
}

std::unique_ptr<TPortLink> Init(const std::string& path, int crcType)
{
    if (path.empty())
        return nullptr;
    // Link holds a reference to the Port beside it, so the pair stays at one heap address.
    auto link = std::make_unique<TPortLink>(crcType);
    if (!link->Port.Open(path, coinsserial::PortSettings(B115200)))
        return nullptr;
    return link;
}

} // namespace cntswserial
