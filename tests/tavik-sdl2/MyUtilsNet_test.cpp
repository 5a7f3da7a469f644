#include "MyUtilsNet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using namespace MyUtils;

TEST(Ipv4Parse, Cases)
{
    struct Case {
        const char* text;
        int result;
        uint8_t octets[4];
    } cases[] = {
        {"1.2.3.4", 0, {1, 2, 3, 4}},
        {"001.2.3.255", 0, {1, 2, 3, 255}},
        {"1.2.3", -6, {}},
        {"1.2.3.", -5, {}},
        {".1.2.3", -2, {}},
        {"1..2.3", -2, {}},
        {"1.2.3.4.5", -3, {}},
        {"1.2.3.256", -1, {}},
        {"1.2.x.4", -4, {}},
        {"", -6, {}},
    };
    for (const Case& c : cases) {
        ipv4 parsed{};
        int result = ipv4_parse(reinterpret_cast<const uint8_t*>(c.text), static_cast<uint8_t>(strlen(c.text)), &parsed);
        EXPECT_EQ(c.result, result) << c.text;
        if (c.result == 0) {
            EXPECT_EQ(0, memcmp(c.octets, parsed.data, 4)) << c.text;
        }
    }
    // Only the given length is read.
    ipv4 parsed{};
    EXPECT_EQ(0, ipv4_parse(reinterpret_cast<const uint8_t*>("9.8.7.6garbage"), 7, &parsed));
    EXPECT_EQ(6, parsed.data[3]);
}

TEST(InCksum, VerifiesToZeroAndHandlesOddLength)
{
    uint16_t words[6] = {0x4500, 0x0073, 0x0000, 0x4000, 0x4011, 0};
    words[5] = in_cksum(words, sizeof(words));
    EXPECT_EQ(0, in_cksum(words, sizeof(words)));

    // RFC 1071's example bytes 00 01 f2 03 f4 f5 f6 f7 sum to ddf2 (network order).
    const unsigned char bytes[] = {0x00, 0x01, 0xf2, 0x03, 0xf4, 0xf5, 0xf6, 0xf7};
    uint16_t aligned[4];
    memcpy(aligned, bytes, sizeof(bytes));
    EXPECT_EQ(static_cast<uint16_t>(~htons(0xddf2)), in_cksum(aligned, 8));

    // An odd last byte counts as a word whose second byte is 0.
    const unsigned char odd[] = {0x12, 0x34, 0x56};
    const unsigned char padded[] = {0x12, 0x34, 0x56, 0x00};
    uint16_t oddWords[2] = {0, 0xFFFF}, paddedWords[2];
    memcpy(oddWords, odd, 3);
    memcpy(paddedWords, padded, 4);
    EXPECT_EQ(in_cksum(paddedWords, 4), in_cksum(oddWords, 3));
}

TEST(Interfaces, LoopbackIsListed)
{
    std::vector<std::string> all = GetAllIPAddresses();
    EXPECT_NE(all.end(), std::find(all.begin(), all.end(), "127.0.0.1"));

    std::string ip;
    EXPECT_EQ(0, GetIPAddress("lo", ip));
    EXPECT_EQ("127.0.0.1", ip);
    EXPECT_EQ(1, GetIPAddress("no-such-if0", ip));

    char mac[18] = "unchanged";
    unsigned char hex[6] = {1, 1, 1, 1, 1, 1};
    EXPECT_EQ(0, GetMacAddress("lo", mac, hex));
    EXPECT_STREQ("00:00:00:00:00:00", mac);
    EXPECT_EQ(0, hex[0] | hex[1] | hex[2] | hex[3] | hex[4] | hex[5]);
    EXPECT_EQ(1, GetMacAddress("no-such-if0", mac, nullptr));
    EXPECT_EQ(-1, GetMacAddress(nullptr, mac, hex));
    EXPECT_EQ(-1, GetMacAddress("lo", nullptr, nullptr));

    char name[16] = {0};
    EXPECT_EQ(0, GetMacAddressForIP("127.0.0.1", name, mac, nullptr));
    EXPECT_STREQ("lo", name);
    EXPECT_EQ(1, GetMacAddressForIP("127.0.0.9", name, mac, nullptr));
    EXPECT_EQ(-1, GetMacAddressForIP(nullptr, name, mac, nullptr));
}

TEST(Interfaces, FirstMacTakesTheDefaultNameFirst)
{
    std::string mac = "as set";
    EXPECT_EQ("lo", GetFirstMacAddress(mac, nullptr, "lo"));
    EXPECT_EQ("00:00:00:00:00:00", mac);

    // An unknown default falls through to the fixed list: whatever it finds
    // must be a real interface with an address, or nothing at all.
    mac = "as set";
    std::string found = GetFirstMacAddress(mac, nullptr, "no-such-if0");
    if (found.empty()) {
        EXPECT_EQ("as set", mac);
    } else {
        std::string ip;
        EXPECT_EQ(0, GetIPAddress(found, ip));
        EXPECT_EQ(17u, mac.size());
    }
}

// Ping needs a raw socket; without the privilege it must fail cleanly.
bool CanOpenRawSocket()
{
    int fd = socket(AF_INET, SOCK_RAW, IPPROTO_ICMP);
    if (fd < 0)
        return false;
    close(fd);
    return true;
}

TEST(Ping, Loopback)
{
    int duration = -1;
    PingResult result = Ping("127.0.0.1", duration);
    if (!CanOpenRawSocket()) {
        EXPECT_EQ(PING_ERROR, result);
        return;
    }
    EXPECT_EQ(PING_OK, result);
    EXPECT_GE(duration, 0);
    EXPECT_LE(duration, 500);
    EXPECT_EQ(PING_OK, Ping("localhost", duration));
}

TEST(Ping, BadHostName)
{
    // A label longer than 63 characters fails in the resolver itself, so no
    // query leaves the machine.
    int duration = -1;
    EXPECT_EQ(PING_BAD_HOST, Ping(std::string(70, 'a') + ".test", duration));
    EXPECT_EQ(-1, duration);
}

} // namespace
