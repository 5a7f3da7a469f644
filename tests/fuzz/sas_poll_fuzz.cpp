// libFuzzer target: bytes from the host through the SAS packet parser as
// the receive thread cuts them (length or a full buffer), each packet's
// classifiers, readers, log text and event reply, and the exception
// queue's stored form. The reply builders run over seeded inputs in the
// tests (tests/support/SasPollFuzz.h), where the whole module exists.
#include <cstddef>
#include <cstdint>
#include <string>

#include "terminal/drv/system/SAS/TSASExceptions.h"
#include "terminal/drv/system/SAS/TSASPoll.h"

namespace {

void Inspect(const TSASPoll& packet)
{
    packet.IsCrcOK();
    packet.GetAsLogStr();
    packet.GetType();
    packet.IsGeneralPoll(TSASPoll::FOR_ME, 1);
    packet.IsLongPoll(TSASPoll::FOR_OTHER_CLIENT, 1);
    std::string text;
    uint32_t number = 0;
    const int length = packet.GetByte(2);
    packet.GetBCDAsStr(2, length < 0 ? 0 : length, text);
    packet.GetBCDAsInt(3, 5);
    packet.GetInt(3, 4, number);
    packet.GetStr(3, length < 0 ? 0 : length, text);
    // The packet's bytes as an event's data: every event format.
    std::string extra(reinterpret_cast<const char*>(packet.Data()), static_cast<size_t>(packet.GetLength()));
    TSASPoll event;
    for (uint8_t code : {0x7E, 0x7F, 0x88, 0x8A, 0x8C})
        event.BuildRealTimeEventResponse(code, extra, 1);
    if (event.GetLength() > TSASPoll::MAX_LEN)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool table = (sas_PopulateLongPollsDesc(), true);
    (void)table;
    TSASPoll working;
    for (size_t i = 0; i < size; ++i) {
        working.AppendChar(data[i]);
        if (working.IsComplete() || working.GetLength() == TSASPoll::MAX_LEN) {
            Inspect(working);
            working.Clear();
        }
    }
    if (working.GetLength() > 0)
        Inspect(working);
    TSASExceptions::ExcToArray(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
