#include "THash.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

const uint8_t randBytes[256] = {
    0x65, 0xF6, 0x60, 0x06, 0xF2, 0xBE, 0x8E, 0x49, 0xEC, 0x00, 0x88, 0x3B, 0xD4, 0xD5, 0x77, 0x2A,
    0x47, 0xDD, 0xA6, 0xD7, 0x03, 0x16, 0x41, 0xB6, 0x3C, 0x29, 0xAF, 0x7B, 0x11, 0xA9, 0x75, 0x7D,
    0xAE, 0xCA, 0x8A, 0x5A, 0x9E, 0x5E, 0xFC, 0xEE, 0x93, 0xE3, 0x13, 0x3E, 0xFF, 0xA4, 0x6C, 0x54,
    0xAC, 0x12, 0x80, 0x7A, 0xEA, 0xCC, 0x27, 0xCF, 0x2E, 0xF3, 0xC2, 0xFB, 0xD9, 0x59, 0x40, 0x9D,
    0x2B, 0x43, 0x52, 0x31, 0x6A, 0xA8, 0x87, 0x4F, 0xBB, 0xBD, 0xF1, 0xFE, 0x84, 0x48, 0x0B, 0x25,
    0xD2, 0x3A, 0xA2, 0xE7, 0xE0, 0x7F, 0xC4, 0x9F, 0x14, 0xE9, 0xC6, 0xA5, 0x78, 0xA7, 0x81, 0x71,
    0x4A, 0x9C, 0x6F, 0x70, 0x6D, 0xB1, 0xD0, 0x8F, 0xAD, 0x5D, 0xF0, 0xE2, 0xC7, 0x0F, 0x1E, 0x58,
    0x90, 0xCE, 0x86, 0xB0, 0x83, 0xFD, 0x8B, 0x94, 0xE6, 0x64, 0x6B, 0x6E, 0x5B, 0x4B, 0x5C, 0xD6,
    0x37, 0xF7, 0x1C, 0xAA, 0x33, 0x30, 0x19, 0x0D, 0x21, 0xAB, 0xB2, 0x35, 0x9B, 0x55, 0x04, 0x76,
    0x56, 0x72, 0x34, 0xBC, 0x36, 0xC5, 0xC9, 0x39, 0x9A, 0x02, 0x18, 0xA3, 0x82, 0x5F, 0xF5, 0x73,
    0x61, 0xCD, 0x62, 0x20, 0x1F, 0xEB, 0xF9, 0x7C, 0x50, 0x32, 0x3F, 0x0A, 0x7E, 0xCB, 0xDB, 0x57,
    0x44, 0x67, 0x23, 0x1B, 0x2C, 0x0C, 0xB3, 0x17, 0x69, 0xD8, 0xB7, 0x99, 0xDA, 0xE1, 0x2F, 0x98,
    0x2D, 0xDC, 0x38, 0x97, 0x63, 0x68, 0x85, 0xC8, 0xE5, 0x8C, 0xFA, 0x95, 0x46, 0xB9, 0xB5, 0xEF,
    0x4E, 0xB8, 0x0E, 0x4C, 0xF8, 0x3D, 0x89, 0xE8, 0xD3, 0x08, 0x09, 0x28, 0x42, 0x53, 0x22, 0xC3,
    0xB4, 0x05, 0x45, 0x15, 0x26, 0x1D, 0xD1, 0x51, 0xED, 0xBF, 0x10, 0x8D, 0xC0, 0x07, 0x01, 0x79,
    0x1A, 0x24, 0x4D, 0xA1, 0xBA, 0xA0, 0x92, 0xDF, 0x96, 0x66, 0xF4, 0xC1, 0xE4, 0x91, 0xDE, 0x74,
};

// Permutations of 0..31 and 0..7: every step below is reversible.
const int32_t remaps[32] = {11, 27, 29, 30, 9,  10, 3, 28, 15, 14, 12, 4,  6,  24, 7, 17,
                            21, 22, 8,  18, 13, 1,  2, 16, 31, 26, 20, 19, 25, 23, 5, 0};
const int32_t singleRemaps[8] = {0, 3, 7, 2, 5, 4, 6, 1};
const int32_t mixerShiftOffsets[8] = {35, 11, -36, -25, -28, -33, -1, 14};
const int32_t mixerMapOffsets[8] = {-17, -11, -5, 24, 1, -16, 8, 31};

// Addends of the mixer, chosen by the parity of the value; all even, so the
// parity survives and the step can be undone.
const uint8_t kAddOddIn = 0x36, kAddEvenIn = 0x9C, kAddOddOut = 0x72, kAddEvenOut = 0x1E;

int PowerOf(int n) {
    if (n <= 1) return 0;
    return static_cast<int>(std::ceil(std::log2(static_cast<double>(n)) / 8.0));
}

void XorStep(uint8_t* b, int n, int pass) {
    for (int i = 0; i < n; ++i) {
        int r = remaps[((i + n + pass) % 4) * 8];
        int index = remaps[31 - r] + (1 << pass);
        b[i] ^= randBytes[index & 0xFF];
    }
}

// The differences of neighbouring bytes do not change when the same amount is
// added to every byte, so the shift can be found again from the result.
uint8_t ShiftAmount(const uint8_t* b, int n) {
    uint8_t lo = 255, hi = 0;
    for (int i = 0; i < n; ++i) {
        uint8_t d = static_cast<uint8_t>(b[i] - b[(i + n - 1) % n]);
        if (d < lo) lo = d;
        if (d > hi) hi = d;
    }
    return randBytes[static_cast<uint8_t>(lo * 3 + hi * 5 + n)];
}

int SwapPartner(int i, int n, int pass, int power) {
    uint8_t index = static_cast<uint8_t>(i * 7 + n * 3 + pass * 41);
    uint64_t product = 1;
    for (int step = 0; step < power; ++step) {
        product *= randBytes[(randBytes[index] + randBytes[255 - index]) / 2];
        index = static_cast<uint8_t>(index + step + 1);
    }
    return static_cast<int>(product % static_cast<uint64_t>(n));
}

uint8_t ByteIndex(int round, int j, int w) {
    int b = 8 * w;
    int off = mixerShiftOffsets[round] % b;
    if (off < 0) off += b;
    return static_cast<uint8_t>(off * 3 + round * 37 + j * 11 + w * 5);
}

int BitTarget(int round, int p, int w) {
    int b = 8 * w;
    int off = mixerMapOffsets[round] % b;
    int q = off >= 0 ? (p + off) % b : ((-off) + b - p) % b;
    return (w == 1 ? singleRemaps[q] : remaps[q]) % 32;
}

uint8_t AddByParity(uint8_t x, uint8_t odd, uint8_t even) { return static_cast<uint8_t>(x + ((x & 1) ? odd : even)); }
uint8_t SubByParity(uint8_t x, uint8_t odd, uint8_t even) { return static_cast<uint8_t>(x - ((x & 1) ? odd : even)); }

uint32_t Mix(uint32_t v, int w, bool inverse) {
    int b = 8 * w;
    for (int step = 0; step < 8; ++step) {
        int round = inverse ? 7 - step : step;
        uint8_t bytes[4];
        for (int j = 0; j < w; ++j) bytes[j] = static_cast<uint8_t>(v >> (8 * j));
        if (!inverse) {
            uint32_t t = 0;
            for (int j = 0; j < w; ++j)
                t |= uint32_t(AddByParity(randBytes[ByteIndex(round, j, w)] ^ bytes[j], kAddOddIn, kAddEvenIn)) << (8 * j);
            uint32_t u = 0;
            for (int p = 0; p < b; ++p)
                if (t >> p & 1u) u |= 1u << BitTarget(round, p, w);
            v = 0;
            for (int j = 0; j < w; ++j) {
                uint8_t y = randBytes[255 - ByteIndex(round, j, w)] ^ static_cast<uint8_t>(u >> (8 * j));
                v |= uint32_t(AddByParity(y, kAddOddOut, kAddEvenOut)) << (8 * j);
            }
        } else {
            uint32_t u = 0;
            for (int j = 0; j < w; ++j)
                u |= uint32_t(SubByParity(bytes[j], kAddOddOut, kAddEvenOut) ^ randBytes[255 - ByteIndex(round, j, w)]) << (8 * j);
            uint32_t t = 0;
            for (int p = 0; p < b; ++p)
                if (u >> BitTarget(round, p, w) & 1u) t |= 1u << p;
            v = 0;
            for (int j = 0; j < w; ++j) {
                uint8_t x = SubByParity(static_cast<uint8_t>(t >> (8 * j)), kAddOddIn, kAddEvenIn);
                v |= uint32_t(x ^ randBytes[ByteIndex(round, j, w)]) << (8 * j);
            }
        }
    }
    return v;
}

void MixByte(uint8_t* b, int i, bool inverse) { b[i] = static_cast<uint8_t>(Mix(b[i], 1, inverse)); }

void MixWord(uint8_t* b, int at, bool inverse) {
    uint32_t v = uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
    v = Mix(v, 4, inverse);
    for (int j = 0; j < 4; ++j) b[at + j] = static_cast<uint8_t>(v >> (8 * j));
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 0;
}

}  // namespace

unsigned char* hexToBytes(const std::string& hex, int& outLength) {
    outLength = static_cast<int>((hex.size() + 1) / 2);
    if (hex.empty()) return nullptr;
    unsigned char* bytes = new unsigned char[outLength]();
    for (size_t i = 0; i < hex.size(); ++i) {
        int v = HexValue(hex[i]);
        bytes[i / 2] |= static_cast<unsigned char>(i % 2 == 0 ? v << 4 : v);
    }
    return bytes;
}

std::string bytesToHex(const unsigned char* bytes, int count) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(count > 0 ? count * 2 : 0);
    for (int i = 0; i < count; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 0x0F];
    }
    return out;
}

void HashKey(unsigned char* buffer, int n) {
    if (buffer == nullptr || n < 1) return;
    const int power = PowerOf(n);
    if (n > 1) {
        for (int pass = 0; pass < 4; ++pass) {
            XorStep(buffer, n, pass);
            if (n < 512) {
                uint8_t shift = ShiftAmount(buffer, n);
                for (int i = 0; i < n; ++i) buffer[i] = static_cast<uint8_t>(buffer[i] + shift);
            }
            for (int i = 0; i < n; ++i) std::swap(buffer[i], buffer[SwapPartner(i, n, pass, power)]);
        }
    }
    const int r = n % 4;
    if (r != 0) MixByte(buffer, 0, false);
    for (int at = 0; at + 4 <= n; at += 4) MixWord(buffer, at, false);
    if (r == 3) MixByte(buffer, n - 2, false);
    if (r == 2 || r == 3) MixByte(buffer, n - 1, false);
}

void UnHashKey(unsigned char* buffer, int n) {
    if (buffer == nullptr || n < 1) return;
    const int power = PowerOf(n);
    const int r = n % 4;
    if (r == 2 || r == 3) MixByte(buffer, n - 1, true);
    if (r == 3) MixByte(buffer, n - 2, true);
    for (int at = 0; at + 4 <= n; at += 4) MixWord(buffer, at, true);
    if (r != 0) MixByte(buffer, 0, true);
    if (n > 1) {
        for (int pass = 3; pass >= 0; --pass) {
            for (int i = n - 1; i >= 0; --i) std::swap(buffer[i], buffer[SwapPartner(i, n, pass, power)]);
            if (n < 512) {
                uint8_t shift = ShiftAmount(buffer, n);
                for (int i = 0; i < n; ++i) buffer[i] = static_cast<uint8_t>(buffer[i] - shift);
            }
            XorStep(buffer, n, pass);
        }
    }
}

std::string HashKey(const unsigned char* bytes, int length, bool returnHex) {
    if (length <= 0) return "";
    std::vector<unsigned char> copy(bytes, bytes + length);
    copy.push_back(0);  // terminates the text form
    HashKey(copy.data(), length);
    std::string out = returnHex ? bytesToHex(copy.data(), length)
                                : std::string(reinterpret_cast<const char*>(copy.data()));
    std::memset(copy.data(), 0, copy.size());
    return out;
}

std::string HashKey(const std::string& hex, bool returnHex) {
    int length = 0;
    unsigned char* bytes = hexToBytes(hex, length);
    if (bytes == nullptr) return "";
    std::string out = HashKey(bytes, length, returnHex);
    std::memset(bytes, 0, length);
    delete[] bytes;
    return out;
}

std::string ScrambleCredentialForEnvironment(const std::string& plain) {
    std::vector<unsigned char> bytes(plain.begin(), plain.end());
    if (bytes.empty()) return "";
    UnHashKey(bytes.data(), static_cast<int>(bytes.size()));
    UnHashKey(bytes.data(), static_cast<int>(bytes.size()));
    return bytesToHex(bytes.data(), static_cast<int>(bytes.size()));
}
