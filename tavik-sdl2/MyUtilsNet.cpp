#include "MyUtilsNet.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace MyUtils {

const char* const DEFAULT_MASTER_PC_ADDRESS = "10.0.0.1";

namespace {

const int kMaxInterfaces = 64;

// The kernel's list of interface addresses, read through one datagram socket
// that stays open for the per-interface queries.
class InterfaceList {
public:
    InterfaceList() : fd(socket(AF_INET, SOCK_DGRAM, 0)), count(0)
    {
        if (fd < 0)
            return;
        ifconf config{};
        config.ifc_len = sizeof(requests);
        config.ifc_req = requests;
        if (ioctl(fd, SIOCGIFCONF, &config) < 0) {
            close(fd);
            fd = -1;
            return;
        }
        count = config.ifc_len / static_cast<int>(sizeof(ifreq));
    }
    ~InterfaceList()
    {
        if (fd >= 0)
            close(fd);
    }
    InterfaceList(const InterfaceList&) = delete;
    InterfaceList& operator=(const InterfaceList&) = delete;

    bool Ok() const { return fd >= 0; }
    int Count() const { return count; }
    const char* Name(int i) const { return requests[i].ifr_name; }

    bool NameIs(int i, const char* name) const { return strncmp(requests[i].ifr_name, name, IFNAMSIZ) == 0; }

    // Dotted IPv4 text of entry i.
    bool Address(int i, std::string& text) const
    {
        ifreq request{};
        memcpy(request.ifr_name, requests[i].ifr_name, IFNAMSIZ);
        if (ioctl(fd, SIOCGIFADDR, &request) < 0)
            return false;
        char buffer[INET_ADDRSTRLEN];
        const sockaddr_in* address = reinterpret_cast<const sockaddr_in*>(&request.ifr_addr);
        if (inet_ntop(AF_INET, &address->sin_addr, buffer, sizeof(buffer)) == nullptr)
            return false;
        text = buffer;
        return true;
    }

    // Hardware address of entry i into the caller's outputs.
    bool Mac(int i, char* pStrMac, unsigned char* pHexMac) const
    {
        ifreq request{};
        memcpy(request.ifr_name, requests[i].ifr_name, IFNAMSIZ);
        if (ioctl(fd, SIOCGIFHWADDR, &request) < 0)
            return false;
        const unsigned char* mac = reinterpret_cast<const unsigned char*>(request.ifr_hwaddr.sa_data);
        if (pStrMac)
            snprintf(pStrMac, 18, "%02x:%02x:%02x:%02x:%02x:%02x", mac[0], mac[1], mac[2], mac[3], mac[4],
                     mac[5]);
        if (pHexMac)
            memcpy(pHexMac, mac, 6);
        return true;
    }

private:
    int fd;
    int count;
    ifreq requests[kMaxInterfaces];
};

const char* const kCommonInterfaceNames[] = {
    "eth0",   "eth1",   "enp3s0", "enp4s0",  "enp1s0",  "enp2s0",  "eno1", "eno0",
    "enp5s0", "enp6s0", "enp7s0", "enp8s0",  "enp9s0",  "enp10s0", "enp11s0",
    "enp12s0", "eth2",  "eth3",   "eth4",    "eth5",    "eth6",    "eth7",
};

const uint16_t kPingSequence = 12345;
const int kPingDataBytes = 56;
const int kPingReceiveBytes = kPingDataBytes + 136;
const int kPingWaitMs = 1000;

bool ResolveIPv4(const std::string& target, in_addr& address)
{
    if (inet_pton(AF_INET, target.c_str(), &address) == 1)
        return true;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (getaddrinfo(target.c_str(), nullptr, &hints, &found) != 0 || found == nullptr)
        return false;
    address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
    freeaddrinfo(found);
    return true;
}

class SocketGuard {
public:
    explicit SocketGuard(int fd) : fd(fd) {}
    ~SocketGuard()
    {
        if (fd >= 0)
            close(fd);
    }
    SocketGuard(const SocketGuard&) = delete;
    SocketGuard& operator=(const SocketGuard&) = delete;
    int fd;
};

} // namespace

int GetMacAddress(const char* IfName, char* pStrMac, unsigned char* pHexMac)
{
    if (IfName == nullptr || (pStrMac == nullptr && pHexMac == nullptr))
        return -1;
    InterfaceList list;
    if (!list.Ok())
        return -1;
    for (int i = 0; i < list.Count(); ++i) {
        if (list.NameIs(i, IfName))
            return list.Mac(i, pStrMac, pHexMac) ? 0 : -1;
    }
    return 1;
}

int GetMacAddressForIP(const char* IPAddress, char* IfName, char* pStrMac, unsigned char* pHexMac)
{
    if (IPAddress == nullptr || (pStrMac == nullptr && pHexMac == nullptr))
        return -1;
    InterfaceList list;
    if (!list.Ok())
        return -1;
    for (int i = 0; i < list.Count(); ++i) {
        std::string address;
        if (!list.Address(i, address))
            return -1;
        if (address != IPAddress)
            continue;
        if (!list.Mac(i, pStrMac, pHexMac))
            return -1;
        if (IfName) {
            strncpy(IfName, list.Name(i), IFNAMSIZ - 1);
            IfName[IFNAMSIZ - 1] = '\0';
        }
        return 0;
    }
    return 1;
}

std::string GetFirstMacAddress(std::string& MACAddress, unsigned char* pHexMac, const std::string& defName)
{
    char mac[18] = {0};
    if (!defName.empty() && GetMacAddress(defName.c_str(), mac, pHexMac) == 0) {
        MACAddress = mac;
        return defName;
    }
    char name[IFNAMSIZ] = {0};
    if (GetMacAddressForIP(DEFAULT_MASTER_PC_ADDRESS, name, mac, pHexMac) == 0) {
        MACAddress = mac;
        return name;
    }
    for (const char* candidate : kCommonInterfaceNames) {
        if (GetMacAddress(candidate, mac, pHexMac) == 0) {
            MACAddress = mac;
            return candidate;
        }
    }
    return std::string();
}

int GetIPAddress(std::string adapter, std::string& IPAddress)
{
    if (adapter.empty()) {
        std::string unusedMac;
        adapter = GetFirstMacAddress(unusedMac, nullptr, std::string());
        if (adapter.empty())
            return -1;
    }
    InterfaceList list;
    if (!list.Ok())
        return -1;
    for (int i = 0; i < list.Count(); ++i) {
        if (list.NameIs(i, adapter.c_str()))
            return list.Address(i, IPAddress) ? 0 : -1;
    }
    return 1;
}

std::vector<std::string> GetAllIPAddresses()
{
    std::vector<std::string> addresses;
    InterfaceList list;
    if (!list.Ok())
        return addresses;
    for (int i = 0; i < list.Count(); ++i) {
        std::string address;
        if (list.Address(i, address))
            addresses.push_back(address);
    }
    return addresses;
}

int ipv4_parse(const uint8_t* string, uint8_t string_length, ipv4* result)
{
    int dots = 0;
    unsigned octet = 0;
    bool present = false;
    for (int i = 0; i < string_length; ++i) {
        uint8_t c = string[i];
        if (c >= '0' && c <= '9') {
            octet = octet * 10 + (c - '0');
            if (octet >= 256)
                return -1;
            present = true;
        } else if (c == '.') {
            if (dots == 3)
                return -3;
            if (!present)
                return -2;
            result->data[dots++] = static_cast<uint8_t>(octet);
            octet = 0;
            present = false;
        } else {
            return -4;
        }
    }
    if (dots < 3)
        return -6;
    if (!present)
        return -5;
    result->data[3] = static_cast<uint8_t>(octet);
    return 0;
}

uint16_t in_cksum(const uint16_t* addr, unsigned int len)
{
    uint32_t sum = 0;
    const uint16_t* word = addr;
    unsigned int left = len;
    for (; left > 1; left -= 2)
        sum += *word++;
    if (left == 1) {
        uint16_t last = 0;
        memcpy(&last, word, 1);
        sum += last;
    }
    sum = (sum >> 16) + (sum & 0xFFFF);
    sum += sum >> 16;
    return static_cast<uint16_t>(~sum);
}

PingResult Ping(const std::string& target, int& durationOut)
{
    sockaddr_in destination{};
    destination.sin_family = AF_INET;
    if (!ResolveIPv4(target, destination.sin_addr))
        return PING_BAD_HOST;

    unsigned char received[kPingReceiveBytes];
    SocketGuard raw(socket(AF_INET, SOCK_RAW, IPPROTO_ICMP));
    if (raw.fd < 0)
        return PING_ERROR;

    const uint16_t identifier = static_cast<uint16_t>(getpid() & 0xFFFF);
    unsigned char request[sizeof(icmphdr) + kPingDataBytes] = {0};
    icmphdr* header = reinterpret_cast<icmphdr*>(request);
    header->type = ICMP_ECHO;
    header->code = 0;
    header->un.echo.id = identifier;
    header->un.echo.sequence = kPingSequence;
    for (int i = 0; i < kPingDataBytes; ++i)
        request[sizeof(icmphdr) + i] = static_cast<unsigned char>(i);
    uint16_t checksum = in_cksum(reinterpret_cast<const uint16_t*>(request), sizeof(request));
    header->checksum = checksum;

    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    ssize_t sent = sendto(raw.fd, request, sizeof(request), 0, reinterpret_cast<sockaddr*>(&destination),
                          sizeof(destination));
    if (sent != static_cast<ssize_t>(sizeof(request)))
        return PING_PACKET_LOSS;

    for (;;) {
        auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        if (waited >= kPingWaitMs)
            return PING_TIMEOUT;
        pollfd waiting{raw.fd, POLLIN, 0};
        int ready = poll(&waiting, 1, static_cast<int>(kPingWaitMs - waited));
        if (ready == 0)
            return PING_TIMEOUT;
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            return PING_ERROR;
        }
        ssize_t length = recv(raw.fd, received, sizeof(received), 0);
        if (length < 0)
            return PING_BAD_HOST;
        const ssize_t ipHeaderLength = (received[0] & 0x0F) * 4;
        if (length < 28 || length < ipHeaderLength + static_cast<ssize_t>(sizeof(icmphdr)))
            return PING_ERROR;
        icmphdr reply;
        memcpy(&reply, received + ipHeaderLength, sizeof(reply));
        if (reply.type != ICMP_ECHOREPLY || reply.un.echo.sequence != kPingSequence ||
            reply.un.echo.id != identifier)
            continue; // someone else's packet, or our own request on loopback
        auto micros = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
        if (micros < 1)
            micros = 1;
        durationOut = static_cast<int>(std::lround(micros / 1000.0));
        return PING_OK;
    }
}

} // namespace MyUtils
