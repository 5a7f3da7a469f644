#pragma once
// Checksums framing the serial boards' messages, digests of files and
// buffers, hex text and random bytes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace crypto {

using CrcTable = std::array<uint32_t, 256>;

extern const CrcTable CRC_16_TAB;     // reflected 0x8005 (CRC-16/ARC)
extern const CrcTable CRC_CCITT_TAB;  // 0x1021, most significant bit first
extern const CrcTable CRC_32_TAB;     // reflected 0x04C11DB7 (CRC-32)
// The coin board's own 16-bit table; defined alone in CoinBoardCrcTable.cpp
// so that a board's firmware table can replace it in one place.
extern const CrcTable CRC_16_MY_TAB;

// Reflected 0x8005 table CRC; start 0 gives CRC-16/ARC.
uint16_t Crc_16(uint16_t start, const unsigned char* buffer, uint16_t length);
// 0x1021 most significant bit first; start 0 XMODEM, 0xFFFF CCITT-FALSE.
uint16_t Crc_CCITT(uint16_t start, const unsigned char* buffer, uint16_t length);
// Reflected 0x1021 four bits at a time; start 0 gives CRC-16/KERMIT; length 0 gives 0.
uint16_t Crc16Kermit(uint16_t start, const unsigned char* buffer, uint16_t length);
// The same CRC for the SAS link; length 0 or less gives the start value.
uint16_t CcittCrcSAS(const unsigned char* buffer, int32_t length, uint16_t start);
// The reflected table update with the coin board's table.
uint16_t Crc_16_MY(uint16_t start, const unsigned char* buffer, uint16_t length);
// CRC-32 over at most 32767 bytes; the start value is not used.
uint32_t Crc_32(uint32_t unusedStart, const unsigned char* buffer, int16_t length);

bool Calculate_MD5(const void* buffer, uint64_t length, unsigned char* digest16);
bool Calculate_File_MD5(const std::string& path, unsigned char* digest16);
bool Calculate_MyMD5(unsigned char* digest16);

// Lower-case hex digests; the salt goes in front of the data (MD5 ignores it).
std::string HashMD5(const void* data, size_t length, const std::string& salt);
std::string HashSHA1(const void* data, size_t length, const std::string& salt);
std::string HashSHA1(std::vector<unsigned char>&& data, const std::string& salt);
std::string HashSHA256(const void* data, size_t length, const std::string& salt);
std::string HashSHA256(std::vector<unsigned char>&& data, const std::string& salt);

std::string BytesToHex(const unsigned char* bytes, uint64_t count, bool uppercase = false);
std::string BytesToHex(const char* bytes, uint64_t count, bool uppercase = false);
// An odd digit count gets a leading "0"; output holds half the (even) count.
void HexToBytes(const char* hex, unsigned char* output);
void HexToBytes(const std::string& hex, unsigned char* output);

// With a seed the same seed always gives the same bytes; without one the
// shared engine seeded from the system's random device is used.
void RandomBytes(unsigned char* output, size_t count, const unsigned char* seed, size_t seedLength);
int32_t GetRandomInRange(int32_t min, int32_t max);
std::string GenRandID(size_t count, const unsigned char* seed, size_t seedLength);

} // namespace crypto
