// libFuzzer target: the AFT and ticket data a host sends, answered by a SAS
// module with AFT (in-house and bonus), ticket redemption and validation
// switched on. The first byte picks the long poll, the rest is its data;
// the target frames it as a host would (address, length byte where the
// poll has one, CRC), so every input reaches the poll's own reader rather
// than the framing, which sas_poll covers.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "FuzzFrame.h"
#include "tests/support/SasPollFuzz.h"
#include "tests/support/SasStation.h"

namespace {

// Validation ID, validation number, redemption, AFT transfer, registration,
// lock, extended validation status, ticket data (extended and plain).
const uint8_t kPolls[] = {0x4C, 0x4D, 0x58, 0x71, 0x72, 0x73, 0x74, 0x7B, 0x7C, 0x7D};

struct THost {
    SasStation station;
    std::unique_ptr<TSASChannel> channel;

    THost()
    {
        // The parameter store prints every read; at fuzzing speed that
        // would fill the disk with the run's log.
        std::fflush(stdout);
        fuzz::Require(std::freopen("/dev/null", "w", stdout) != nullptr);
        for (const char* name : {"AFT_SUPPORTED", "AFT_INHOUSE_ENABLED", "AFT_BONUS_ENABLED", "AFT_RESTRICTED_ENABLED",
                                 "TICKET_REDEMPTION", "TICKET_PROMO_REDEMPTION"})
            station.app.SetParam(name, "1", PARAM_CACHE);
        station.app.SetParam("TICKET_VALIDATION", "1", PARAM_CACHE);
        station.app.SetParam("VALIDATION_CONF_SET", "1", PARAM_CACHE);
        TSASModuleIF::TSASModuleInitData init;
        init.SASSerialPort = "unused";
        fuzz::Require(station.sas->Load(&init) == 0);
        sas_PopulateLongPollsDesc();
        // The engines as the channel's load makes them, without its thread.
        channel = std::make_unique<TSASChannel>(station.sas);
        channel->SASAft = std::make_unique<TSASAft>(station.sas);
        channel->SASTicketing = std::make_unique<TSASTicketing>(station.sas);
        fuzz::Require(channel->SASAft->Started());
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static THost* host = fuzz::Keep(new THost());
    if (size == 0)
        return 0;
    const uint8_t command = kPolls[(data[0] & 0x7F) % sizeof kPolls];
    // The validation kind the host set up: system or secure enhanced.
    host->station.app.SetParam("TICKET_VALIDATION_TYPE", data[0] & 0x80 ? "ENHANCED" : "SYSTEM", PARAM_CACHE);
    TSASPoll poll;
    poll.AppendChar(host->channel->Address());
    poll.AppendChar(command);
    size_t room = TSASPoll::MAX_LEN - 4;
    if (locLongPolls[command].nPctLen == -1) {
        room = std::min<size_t>(room - 1, 255);
        poll.AppendChar(static_cast<uint8_t>(std::min(size - 1, room)));
    }
    for (size_t i = 1; i < size && i <= room; ++i)
        poll.AppendChar(data[i]);
    poll.AppendCrc();
    FuzzSasPacket(poll, host->channel.get());
    host->station.RunDeferred();
    return 0;
}
