/*
 * Computes checksums over byte buffers, digests of memory and files, hex text and random bytes.
 * Two constexpr builders fill the tables for the byte-wise CRC loops, while the Kermit and SAS
 * variants share a routine that needs no table. Digests pass through three small OpenSSL steps,
 * create, update and finish, and the string-returning hashes turn the result into hex with
 * BytesToHex. Unseeded random draws share one engine guarded by a mutex; a caller's own seed gets
 * a private engine and takes no lock.
 */
#include "crypto.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <random>
#include <unistd.h>
#include <utility>

namespace crypto {

namespace {

// Each entry is the remainder of one byte after eight shifts to the right. For 0xA001, index 128
// is shifted seven times down to 1, and the eighth step gives 0xA001.
constexpr CrcTable ReflectedTable(uint32_t reflectedPolynomial)
{
    CrcTable table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t crc = i;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? (crc >> 1) ^ reflectedPolynomial : crc >> 1;
        table[i] = crc;
    }
    return table;
}

// The byte starts in the top half of a 16-bit register and moves left; the mask drops bits that
// the 32-bit arithmetic would keep. Index 1 starts as 0x0100, reaches 0x8000 after seven shifts
// and ends as 0x1021.
constexpr CrcTable MsbFirstTable16(uint32_t polynomial)
{
    CrcTable table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t crc = i << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? ((crc << 1) ^ polynomial) & 0xFFFF : (crc << 1) & 0xFFFF;
        table[i] = crc;
    }
    return table;
}

uint16_t ReflectedTableUpdate(const CrcTable& table, uint16_t crc, const unsigned char* buffer,
                              size_t length)
{
    for (size_t i = 0; i < length; ++i)
        crc = static_cast<uint16_t>((crc >> 8) ^ table[(crc ^ buffer[i]) & 0xFF]);
    return crc;
}

// Multiplying a nibble by 0x1081 copies it to bits 0, 7 and 12 without overlap, which stands in
// for a 16-entry table. The low nibble goes first: from start 0, byte 0x01 gives 0x1081 in a, then
// 0x1081 ^ 0x0108 = 0x1189.
uint16_t NibbleCcittUpdate(uint16_t start, const unsigned char* buffer, size_t length)
{
    uint32_t crc = start;
    for (size_t i = 0; i < length; ++i) {
        uint32_t b = buffer[i];
        uint32_t a = (((crc ^ b) & 0x0F) * 0x1081) ^ (crc >> 4);
        crc = ((((b >> 4) ^ a) & 0x0F) * 0x1081 ^ (a >> 4)) & 0xFFFF;
    }
    return static_cast<uint16_t>(crc);
}

// Fills the destination from the kernel's random device; the number of bytes
// it could read.
size_t sysrandom(void* destination, size_t length)
{
    std::ifstream device("/dev/urandom", std::ios::binary);
    device.read(static_cast<char*>(destination), static_cast<std::streamsize>(length));
    return static_cast<size_t>(device.gcount());
}

std::mt19937 SeededEngine()
{
    // One byte for each bit of the engine's state.
    const size_t seedBytes = std::mt19937::state_size * 32;
    std::vector<unsigned char> bytes(seedBytes);
    if (sysrandom(bytes.data(), bytes.size()) < seedBytes) {
        // No random device: the system's random_device, the clock and the
        // process id still give every start a different sequence.
        auto now = static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
        for (size_t i = 0; i < seedBytes; ++i)
            bytes[i] = static_cast<unsigned char>((now >> ((i % 8) * 8)) ^ static_cast<uint64_t>(getpid()) ^ i);
        try {
            std::random_device device;
            for (size_t i = 0; i < seedBytes; ++i)
                bytes[i] ^= static_cast<unsigned char>(device());
        } catch (const std::exception&) {
            // The clock and the process id alone, then.
        }
    }
    std::seed_seq sequence(bytes.begin(), bytes.end());
    return std::mt19937(sequence);
}

// Seeded while the program's static objects are built, so a static initialiser in another source
// file must not draw from it: the order between files is not fixed.
std::mt19937 mRandomEngine = SeededEngine();
std::uniform_int_distribution<int32_t> mUniformInt;
// Draws from the shared engine are made by one thread at a time.
std::mutex mRandomMutex;

using DigestContext = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

// Returns an empty pointer when the context cannot be allocated or initialised, so callers test it
// before UpdateDigest or FinishDigest, which pass it to OpenSSL unchecked.
DigestContext NewDigest(const EVP_MD* type)
{
    DigestContext context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (context && EVP_DigestInit_ex(context.get(), type, nullptr) != 1)
        context.reset();
    return context;
}

// An empty piece succeeds without reaching OpenSSL, so data may be null when length is 0.
bool UpdateDigest(const DigestContext& context, const void* data, size_t length)
{
    return length == 0 || EVP_DigestUpdate(context.get(), data, length) == 1;
}

bool FinishDigest(const DigestContext& context, unsigned char* digest)
{
    unsigned int size = 0;
    return EVP_DigestFinal_ex(context.get(), digest, &size) == 1;
}

// Feeds the salt and then the data into one running digest, so no joined copy is built. An empty
// string signals failure; otherwise SHA-1 gives 40 characters and SHA-256 gives 64.
std::string SaltedHexDigest(const EVP_MD* type, const void* data, size_t length, const std::string& salt)
{
    DigestContext context = NewDigest(type);
    unsigned char digest[EVP_MAX_MD_SIZE];
    if (!context || !UpdateDigest(context, salt.data(), salt.size()) ||
        !UpdateDigest(context, data, length) || !FinishDigest(context, digest))
        return std::string();
    return BytesToHex(digest, static_cast<uint64_t>(EVP_MD_size(type)));
}

} // namespace

const CrcTable CRC_16_TAB = ReflectedTable(0xA001);
const CrcTable CRC_CCITT_TAB = MsbFirstTable16(0x1021);
const CrcTable CRC_32_TAB = ReflectedTable(0xEDB88320);

uint16_t Crc_16(uint16_t start, const unsigned char* buffer, uint16_t length)
{
    return ReflectedTableUpdate(CRC_16_TAB, start, buffer, length);
}

uint16_t Crc_16_MY(uint16_t start, const unsigned char* buffer, uint16_t length)
{
    return ReflectedTableUpdate(CRC_16_MY_TAB, start, buffer, length);
}

uint16_t Crc_CCITT(uint16_t start, const unsigned char* buffer, uint16_t length)
{
    uint32_t crc = start;
    for (uint16_t i = 0; i < length; ++i)
        crc = (CRC_CCITT_TAB[((crc >> 8) ^ buffer[i]) & 0xFF] ^ (crc << 8)) & 0xFFFF;
    return static_cast<uint16_t>(crc);
}

uint16_t Crc16Kermit(uint16_t start, const unsigned char* buffer, uint16_t length)
{
    if (length == 0)
        return 0;
    return NibbleCcittUpdate(start, buffer, length);
}

uint16_t CcittCrcSAS(const unsigned char* buffer, int32_t length, uint16_t start)
{
    if (length <= 0)
        return start;
    return NibbleCcittUpdate(start, buffer, static_cast<size_t>(length));
}

uint32_t Crc_32(uint32_t /*unusedStart*/, const unsigned char* buffer, int16_t length)
{
    if (length <= 0)
        return 0;
    // The all-ones start and the final inversion are fixed here, so a result cannot be passed back
    // in to continue over a second buffer. Without bytes the two would cancel to 0, the value
    // returned above.
    uint32_t crc = 0xFFFFFFFF;
    for (int16_t i = 0; i < length; ++i)
        crc = CRC_32_TAB[(crc ^ buffer[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFF;
}

bool Calculate_MD5(const void* buffer, uint64_t length, unsigned char* digest16)
{
    DigestContext context = NewDigest(EVP_md5());
    if (!context || !UpdateDigest(context, buffer, length))
        return false;
    return FinishDigest(context, digest16);
}

// Reads the file in blocks, so memory use does not grow with its size. The digest is built in a
// local buffer and copied at the end, leaving digest16 untouched on failure.
bool Calculate_File_MD5(const std::string& path, unsigned char* digest16)
{
    std::unique_ptr<FILE, decltype(&fclose)> file(fopen(path.c_str(), "rb"), &fclose);
    if (!file)
        return false;
    DigestContext context = NewDigest(EVP_md5());
    if (!context)
        return false;
    const size_t blockSize = 262144;
    std::vector<unsigned char> block(blockSize);
    size_t read;
    while ((read = fread(block.data(), 1, blockSize, file.get())) > 0) {
        if (!UpdateDigest(context, block.data(), read))
            return false;
    }
    file.reset();
    unsigned char digest[EVP_MAX_MD_SIZE];
    if (!FinishDigest(context, digest))
        return false;
    memcpy(digest16, digest, 16);
    return true;
}

// Digests the running executable, found through Linux's /proc/self/exe link. The output is zeroed
// first because Calculate_File_MD5 leaves it alone on failure, so a false result comes with 16
// zero bytes.
bool Calculate_MyMD5(unsigned char* digest16)
{
    memset(digest16, 0, 16);
    char path[256];
    // readlink adds no terminator, so one byte of the buffer is kept back for it.
    ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0)
        return false;
    path[length] = '\0';
    return Calculate_File_MD5(path, digest16);
}

std::string HashMD5(const void* data, size_t length, const std::string& /*salt*/)
{
    unsigned char digest[16];
    if (!Calculate_MD5(data, length, digest))
        return std::string();
    return BytesToHex(digest, sizeof(digest));
}

std::string HashSHA1(const void* data, size_t length, const std::string& salt)
{
    return SaltedHexDigest(EVP_sha1(), data, length, salt);
}

std::string HashSHA1(std::vector<unsigned char>&& data, const std::string& salt)
{
    std::vector<unsigned char> own(std::move(data));
    return HashSHA1(own.data(), own.size(), salt);
}

std::string HashSHA256(const void* data, size_t length, const std::string& salt)
{
    return SaltedHexDigest(EVP_sha256(), data, length, salt);
}

std::string HashSHA256(std::vector<unsigned char>&& data, const std::string& salt)
{
    std::vector<unsigned char> own(std::move(data));
    return HashSHA256(own.data(), own.size(), salt);
}

std::string BytesToHex(const unsigned char* bytes, uint64_t count, bool uppercase)
{
    const char* digits = uppercase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text;
    text.reserve(static_cast<size_t>(count) * 2);
    for (uint64_t i = 0; i < count; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0F];
    }
    return text;
}

std::string BytesToHex(const char* bytes, uint64_t count, bool uppercase)
{
    return BytesToHex(reinterpret_cast<const unsigned char*>(bytes), count, uppercase);
}

void HexToBytes(const std::string& hex, unsigned char* output)
{
    std::string even = (hex.size() % 2) ? "0" + hex : hex;
    // The text "ABC" has become "0ABC" and yields 0x0A, 0xBC. A pair is read up to its first
    // non-hex character, so "1G" gives 1 and "G1" gives 0, without an error.
    for (size_t i = 0; i + 1 < even.size(); i += 2) {
        char pair[3] = {even[i], even[i + 1], '\0'};
        output[i / 2] = static_cast<unsigned char>(strtol(pair, nullptr, 16));
    }
}

void HexToBytes(const char* hex, unsigned char* output)
{
    HexToBytes(std::string(hex ? hex : ""), output);
}

void RandomBytes(unsigned char* output, size_t count, const unsigned char* seed, size_t seedLength)
{
    // Both live until the function returns: engine may point into the first, and the second keeps
    // an unseeded draw from mixing with other threads' draws.
    std::unique_ptr<std::mt19937> seededEngine;
    std::unique_lock<std::mutex> sharedLock;
    std::mt19937* engine;
    if (seed != nullptr && seedLength > 0) {
        size_t used = std::min<size_t>(seedLength, std::mt19937::state_size);
        std::seed_seq sequence(seed, seed + used);
        seededEngine = std::make_unique<std::mt19937>(sequence);
        engine = seededEngine.get();
    } else {
        sharedLock = std::unique_lock<std::mutex>(mRandomMutex);
        engine = &mRandomEngine;
    }
    std::uniform_int_distribution<int32_t> distribution(mUniformInt.param());
    // Each draw supplies up to four bytes, lowest first: 0x12345678 is stored as 78 56 34 12. A
    // count of 6 takes two draws and uses two bytes of the second.
    for (size_t position = 0; position < count; position += 4) {
        uint32_t value = static_cast<uint32_t>(distribution(*engine));
        for (size_t b = 0; b < 4 && position + b < count; ++b)
            output[position + b] = static_cast<unsigned char>(value >> (8 * b));
    }
}

int32_t GetRandomInRange(int32_t min, int32_t max)
{
    // The distribution requires min <= max, so swapped bounds are put in order; both ends can be
    // drawn, and (6, 1) gives 1 to 6.
    if (min > max)
        std::swap(min, max);
    std::uniform_int_distribution<int32_t> distribution(min, max);
    std::lock_guard<std::mutex> lock(mRandomMutex);
    return distribution(mRandomEngine);
}

std::string GenRandID(size_t count, const unsigned char* seed, size_t seedLength)
{
    std::vector<unsigned char> bytes(count);
    RandomBytes(bytes.data(), count, seed, seedLength);
    return BytesToHex(bytes.data(), count);
}

} // namespace crypto
