#include "crypto.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

const unsigned char kCheck[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};

std::string TempPath(const std::string& name)
{
    const char* dir = getenv("STATION_TEST_TMP");
    return std::string(dir ? dir : "/tmp") + "/crypto_test_" + name;
}

TEST(Crc, PublishedCheckValues)
{
    EXPECT_EQ(0xBB3D, crypto::Crc_16(0, kCheck, 9));           // CRC-16/ARC
    EXPECT_EQ(0x31C3, crypto::Crc_CCITT(0, kCheck, 9));        // CRC-16/XMODEM
    EXPECT_EQ(0x29B1, crypto::Crc_CCITT(0xFFFF, kCheck, 9));   // CRC-16/CCITT-FALSE
    EXPECT_EQ(0x2189, crypto::Crc16Kermit(0, kCheck, 9));    // CRC-16/KERMIT
    EXPECT_EQ(0x2189, crypto::CcittCrcSAS(kCheck, 9, 0));
    EXPECT_EQ(0xCBF43926u, crypto::Crc_32(0, kCheck, 9));      // CRC-32
    EXPECT_EQ(0xCBF43926u, crypto::Crc_32(0x1234, kCheck, 9)); // start value unused
}

TEST(Crc, TablesFollowTheirPolynomials)
{
    EXPECT_EQ(0u, crypto::CRC_16_TAB[0]);
    EXPECT_EQ(0xC0C1u, crypto::CRC_16_TAB[1]);
    EXPECT_EQ(0x1021u, crypto::CRC_CCITT_TAB[1]);
    EXPECT_EQ(0x77073096u, crypto::CRC_32_TAB[1]);
    EXPECT_EQ(0x2D02EF8Du, crypto::CRC_32_TAB[255]);
    EXPECT_NE(0u, crypto::CRC_16_MY_TAB[0]); // the board's own table is no polynomial table
    for (uint32_t entry : crypto::CRC_16_MY_TAB)
        EXPECT_LE(entry, 0xFFFFu);
}

TEST(Crc, NibbleFormEqualsBitwiseReflectedCcitt)
{
    auto bitwise = [](uint16_t crc, const std::vector<unsigned char>& data) {
        for (unsigned char b : data) {
            crc ^= b;
            for (int i = 0; i < 8; ++i)
                crc = (crc & 1) ? (crc >> 1) ^ 0x8408 : crc >> 1;
        }
        return crc;
    };
    std::vector<unsigned char> data;
    for (int i = 0; i < 300; ++i)
        data.push_back(static_cast<unsigned char>(i * 37 + 11));
    for (uint16_t start : {0x0000, 0x1234, 0xFFFF}) {
        EXPECT_EQ(bitwise(start, data), crypto::Crc16Kermit(start, data.data(), 300)) << start;
        EXPECT_EQ(bitwise(start, data), crypto::CcittCrcSAS(data.data(), 300, start)) << start;
    }
}

TEST(Crc, LengthEdges)
{
    EXPECT_EQ(0, crypto::Crc16Kermit(0x1234, kCheck, 0));
    EXPECT_EQ(0x1234, crypto::CcittCrcSAS(kCheck, 0, 0x1234));
    EXPECT_EQ(0x1234, crypto::CcittCrcSAS(kCheck, -5, 0x1234));
    EXPECT_EQ(0u, crypto::Crc_32(0, kCheck, 0));
    std::vector<unsigned char> big(40000, 0x55);
    // 40000 does not fit the signed 16-bit length: nothing is processed.
    EXPECT_EQ(0u, crypto::Crc_32(0, big.data(), static_cast<int16_t>(40000)));
    EXPECT_EQ(0x4B37, crypto::Crc_16(0xFFFF, kCheck, 9)); // CRC-16/MODBUS
    EXPECT_EQ(0xFFFF, crypto::Crc_16(0xFFFF, kCheck, 0));
}

TEST(Crc, BoardChecksumUsesItsOwnTable)
{
    uint16_t expected = 0x1111;
    for (unsigned char b : kCheck)
        expected = static_cast<uint16_t>((expected >> 8) ^ crypto::CRC_16_MY_TAB[(expected ^ b) & 0xFF]);
    EXPECT_EQ(expected, crypto::Crc_16_MY(0x1111, kCheck, 9));
    EXPECT_NE(crypto::Crc_16(0, kCheck, 9), crypto::Crc_16_MY(0, kCheck, 9));
}

TEST(Digest, KnownVectors)
{
    unsigned char md5[16];
    ASSERT_TRUE(crypto::Calculate_MD5("abc", 3, md5));
    EXPECT_EQ("900150983cd24fb0d6963f7d28e17f72", crypto::BytesToHex(md5, 16));
    ASSERT_TRUE(crypto::Calculate_MD5("", 0, md5));
    EXPECT_EQ("d41d8cd98f00b204e9800998ecf8427e", crypto::BytesToHex(md5, 16));

    EXPECT_EQ("900150983cd24fb0d6963f7d28e17f72", crypto::HashMD5("abc", 3, "salt is ignored"));
    EXPECT_EQ("a9993e364706816aba3e25717850c26c9cd0d89d", crypto::HashSHA1("abc", 3, ""));
    EXPECT_EQ("a9993e364706816aba3e25717850c26c9cd0d89d", crypto::HashSHA1("c", 1, "ab")); // salt first
    EXPECT_EQ("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad",
              crypto::HashSHA256("bc", 2, "a"));
    EXPECT_EQ("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad",
              crypto::HashSHA256(nullptr, 0, "abc"));
    EXPECT_EQ("a9993e364706816aba3e25717850c26c9cd0d89d",
              crypto::HashSHA1(std::vector<unsigned char>{'a', 'b', 'c'}, ""));
    EXPECT_EQ("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad",
              crypto::HashSHA256(std::vector<unsigned char>{'b', 'c'}, "a"));
}

TEST(Digest, FileInSeveralBlocks)
{
    // Larger than one 256 KiB read block, so the blocks must chain.
    std::string content;
    for (int i = 0; i < 700000; ++i)
        content += static_cast<char>('a' + i % 26);
    std::string path = TempPath("md5.bin");
    {
        std::ofstream file(path, std::ios::binary);
        file << content;
    }
    unsigned char fromFile[16], fromBuffer[16];
    ASSERT_TRUE(crypto::Calculate_File_MD5(path, fromFile));
    ASSERT_TRUE(crypto::Calculate_MD5(content.data(), content.size(), fromBuffer));
    EXPECT_EQ(crypto::BytesToHex(fromBuffer, 16), crypto::BytesToHex(fromFile, 16));
    std::remove(path.c_str());

    unsigned char untouched[16];
    std::fill(untouched, untouched + 16, 0xAB);
    EXPECT_FALSE(crypto::Calculate_File_MD5(TempPath("missing"), untouched));
    EXPECT_EQ(std::string(16, static_cast<char>(0xAB)), std::string(untouched, untouched + 16));

    unsigned char own[16];
    EXPECT_TRUE(crypto::Calculate_MyMD5(own));
}

TEST(Hex, BytesAndBack)
{
    const unsigned char bytes[] = {0x00, 0xAB, 0x7F};
    EXPECT_EQ("00ab7f", crypto::BytesToHex(bytes, 3));
    EXPECT_EQ("00AB7F", crypto::BytesToHex(bytes, 3, true));
    const char signedBytes[] = {'\x80', '\x01'};
    EXPECT_EQ("8001", crypto::BytesToHex(signedBytes, 2));

    unsigned char out[4] = {0};
    crypto::HexToBytes("ABC", out);
    EXPECT_EQ(0x0A, out[0]);
    EXPECT_EQ(0xBC, out[1]);
    crypto::HexToBytes(std::string("ff1z"), out);
    EXPECT_EQ(0xFF, out[0]);
    EXPECT_EQ(0x01, out[1]); // a bad pair keeps its leading digit
}

TEST(Random, SeededBytesRepeatAndTopByteIsBelow0x80)
{
    const unsigned char seed[] = {1, 2, 3, 4, 5};
    unsigned char a[6], b[6];
    crypto::RandomBytes(a, 6, seed, sizeof(seed));
    crypto::RandomBytes(b, 6, seed, sizeof(seed));
    EXPECT_EQ(std::vector<unsigned char>(a, a + 6), std::vector<unsigned char>(b, b + 6));
    EXPECT_LT(a[3], 0x80);

    std::vector<unsigned char> many(400);
    crypto::RandomBytes(many.data(), many.size(), nullptr, 0);
    std::set<unsigned char> distinct(many.begin(), many.end());
    EXPECT_GT(distinct.size(), 50u);
    for (size_t i = 3; i < many.size(); i += 4)
        EXPECT_LT(many[i], 0x80) << i;

    EXPECT_EQ(crypto::GenRandID(6, seed, sizeof(seed)), crypto::BytesToHex(a, 6));
    EXPECT_EQ(40u, crypto::GenRandID(20, nullptr, 0).size());
}

TEST(Random, RangeWithSwappedBounds)
{
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) {
        int value = crypto::GetRandomInRange(5, 1);
        ASSERT_GE(value, 1);
        ASSERT_LE(value, 5);
        seen.insert(value);
    }
    EXPECT_EQ(5u, seen.size());
    EXPECT_EQ(7, crypto::GetRandomInRange(7, 7));
}

} // namespace
