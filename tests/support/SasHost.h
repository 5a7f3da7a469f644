#pragma once
// The project's SAS host simulator (tools/sas-host) as a child process on a
// pseudo-terminal: the station opens Path() (a link of this host's own, see
// PtyLink.h); each call sends one poll and
// returns what the station answered. As a casino system does, the host sends
// a poll the station left unanswered again (a loaded machine can answer
// after the station's reply window, and the station then stays silent), and
// keeps the line alive with sync bytes while the test is busy elsewhere.
#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/PtyLink.h"

class SasHost {
public:
    struct Reply {
        std::vector<uint8_t> bytes;
        std::string crc;  // "ok", "bad" or "none" (shorter than 3 bytes)
        double latencyMs = -1;
        int sent = 1;  // times the poll went out before this answer
        bool Empty() const { return bytes.empty(); }
    };

    // timeoutMs: how long a poll waits for the first byte of a reply; a
    // busy test machine may be slow, so it is long. A poll that is expected
    // to go unanswered passes a short wait of its own, and is sent once.
    explicit SasHost(int timeoutMs = 2000);
    static constexpr int SILENCE_MS = 250;
    // Times an unanswered poll is sent again; the sync byte's period while
    // no command comes.
    static constexpr int RETRIES = 5;
    static constexpr int KEEP_ALIVE_MS = 200;
    ~SasHost();
    SasHost(const SasHost&) = delete;
    SasHost& operator=(const SasHost&) = delete;

    const std::string& Path() const { return mLink->Path(); }
    pid_t Pid() const { return mPid; }

    Reply GeneralPoll(uint8_t address, int waitMs = 0);
    // Read-type polls go without CRC, every other with one.
    Reply LongPoll(uint8_t address, uint8_t command, const std::vector<uint8_t>& data = {}, int waitMs = 0);
    // The long poll, and the station's process `station` killed the moment
    // the first byte of its reply arrives (sent again while unanswered).
    Reply LongPollThenKill(uint8_t address, uint8_t command, const std::vector<uint8_t>& data, pid_t station);
    Reply Raw(const std::vector<uint8_t>& bytes, int waitMs = 0);
    Reply Sync();
    void Wait(int ms);

    static std::string Hex(const std::vector<uint8_t>& bytes);

private:
    Reply Command(const std::string& line, int waitMs);
    static std::string LongPollLine(uint8_t address, uint8_t command, const std::vector<uint8_t>& data);

    pid_t mPid = -1;
    int mToHost = -1;
    FILE* mFromHost = nullptr;
    std::unique_ptr<PtyLink> mLink;
};
