#pragma once
// The host's AFT polls (72 transfer and interrogation) and the parts of the
// station's 72 reply, for tests that play the casino system.
#include <cstdint>
#include <string>
#include <vector>

// The host's AFT polls, as the bytes after the command (length included).
namespace AftPoll {

inline void PutBCD(std::vector<uint8_t>& out, uint64_t value, int bytes)
{
    std::vector<uint8_t> digits(static_cast<size_t>(bytes));
    for (int i = bytes - 1; i >= 0; --i) {
        const uint8_t lo = static_cast<uint8_t>(value % 10);
        value /= 10;
        const uint8_t hi = static_cast<uint8_t>(value % 10);
        value /= 10;
        digits[static_cast<size_t>(i)] = static_cast<uint8_t>(hi << 4 | lo);
    }
    out.insert(out.end(), digits.begin(), digits.end());
}

inline void PutInt(std::vector<uint8_t>& out, uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

struct Transfer {
    uint8_t code = 0x00;   // 0 full, 1 partial
    uint8_t index = 0x00;
    uint8_t type = 0x00;   // 0x00 to the machine, 0x80 to the host
    uint64_t cashable = 0, restricted = 0, nonRestricted = 0;  // cents
    uint8_t flags = 0x00;
    uint32_t asset = 1;
    std::string id = "T1";
    uint64_t expiration = 0;
    uint16_t pool = 0;

    std::vector<uint8_t> Bytes() const
    {
        std::vector<uint8_t> body{code, index, type};
        PutBCD(body, cashable, 5);
        PutBCD(body, restricted, 5);
        PutBCD(body, nonRestricted, 5);
        body.push_back(flags);
        PutInt(body, asset, 4);
        body.insert(body.end(), 20, 0x11);  // registration key
        body.push_back(static_cast<uint8_t>(id.size()));
        body.insert(body.end(), id.begin(), id.end());
        PutBCD(body, expiration, 4);
        PutInt(body, pool, 2);
        body.push_back(0);  // no receipt data
        body.insert(body.begin(), static_cast<uint8_t>(body.size()));
        return body;
    }
};

// The body of a registration (long poll 73): code, asset number, a key of
// one repeated byte, POS id 0.
inline std::vector<uint8_t> Registration(uint8_t code, uint32_t asset, uint8_t keyByte)
{
    std::vector<uint8_t> body{code};
    PutInt(body, asset, 4);
    body.insert(body.end(), 20, keyByte);
    body.insert(body.end(), 4, 0);  // POS id
    body.insert(body.begin(), static_cast<uint8_t>(body.size()));
    return body;
}

// Interrogation of the history (index 0: the newest or the one in progress).
inline std::vector<uint8_t> Interrogate(uint8_t index = 0, uint8_t code = 0xFF)
{
    return {2, code, index};
}

// The status byte and the amounts (cents) of a full 72 reply.
struct Reply72 {
    int position = -1, status = -1, type = -1;
    uint64_t cashable = 0, restricted = 0, nonRestricted = 0;
    std::string id;
    bool askedAgain = false;  // answered only when the host sent the poll again
};

inline uint64_t ReadBCD(const std::vector<uint8_t>& b, size_t at, size_t n)
{
    uint64_t v = 0;
    for (size_t i = at; i < at + n && i < b.size(); ++i)
        v = v * 100 + (b[i] >> 4) * 10 + (b[i] & 0x0F);
    return v;
}

inline Reply72 Parse72(const std::vector<uint8_t>& b)
{
    Reply72 r;
    if (b.size() < 6)
        return r;
    r.position = b[3];
    r.status = b[4];
    if (b.size() < 30)
        return r;
    r.type = b[6];
    r.cashable = ReadBCD(b, 7, 5);
    r.restricted = ReadBCD(b, 12, 5);
    r.nonRestricted = ReadBCD(b, 17, 5);
    const size_t idLength = b[27];
    if (b.size() >= 28 + idLength)
        r.id.assign(b.begin() + 28, b.begin() + 28 + static_cast<long>(idLength));
    return r;
}

} // namespace AftPoll
