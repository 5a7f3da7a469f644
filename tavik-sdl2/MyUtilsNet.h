#pragma once
// MyUtils: the station's network interfaces (MAC and IPv4 addresses through
// interface ioctls) and an ICMP echo ping through a raw socket.
#include <cstdint>
#include <string>
#include <vector>

namespace MyUtils {

// The master PC's address on the station's LAN when nothing else names it.
extern const char* const DEFAULT_MASTER_PC_ADDRESS;

struct ipv4_type {
    uint8_t data[4];
};
typedef ipv4_type ipv4;

enum PingResult {
    PING_OK = 0,
    PING_TIMEOUT = 1,
    PING_BAD_HOST = 2,
    PING_ERROR = 3,
    PING_PACKET_LOSS = 4,
};

// 0 found, 1 no interface of that name, -1 bad arguments or kernel failure.
// pStrMac takes at least 18 bytes, pHexMac 6; either may be null.
int GetMacAddress(const char* IfName, char* pStrMac, unsigned char* pHexMac);
// The interface holding exactly IPAddress; IfName takes at least 16 bytes.
int GetMacAddressForIP(const char* IPAddress, char* IfName, char* pStrMac, unsigned char* pHexMac);
// Name of the first usable interface (defName first), or empty; MACAddress
// is left as it was when nothing is found.
std::string GetFirstMacAddress(std::string& MACAddress, unsigned char* pHexMac, const std::string& defName);
// An empty adapter means the interface GetFirstMacAddress finds.
int GetIPAddress(std::string adapter, std::string& IPAddress);
std::vector<std::string> GetAllIPAddresses();

// 0, or -1 octet above 255, -2 empty octet before a dot, -3 a fourth dot,
// -4 a byte that is neither digit nor dot, -5 empty last octet, -6 too few dots.
int ipv4_parse(const uint8_t* string, uint8_t string_length, ipv4* result);
// RFC 1071 Internet checksum.
uint16_t in_cksum(const uint16_t* addr, unsigned int len);

// One echo request, up to 1 s for the answer; durationOut in whole ms.
PingResult Ping(const std::string& target, int& durationOut);

} // namespace MyUtils
