#pragma once
// One fuzz input through the SAS packet parser and every reply builder: the
// bytes are cut into packets by the framing rule as the receive thread cuts
// them, and each packet is classified and answered as the channel would.
// Used by the fuzz target (tests/fuzz) and by a test over seeded inputs.
#include <cstddef>
#include <cstdint>

#include "terminal/drv/system/SAS/TSASChannel.h"
#include "terminal/drv/system/SAS/TSASPoll.h"

inline void FuzzSasPacket(const TSASPoll& packet, TSASChannel* channel)
{
    packet.IsCrcOK();
    packet.GetAsLogStr();
    packet.IsGeneralPoll(TSASPoll::FOR_ME, channel->Address());
    TSASPoll reply;
    switch (packet.GetType()) {
    case 'R':
        reply.BuildRLongPollResponse(packet, channel);
        break;
    case 'M':
        reply.BuildMLongPollResponse(packet, channel);
        break;
    case 'S': {
        // Only the polls that act on nothing outside the module's memory.
        const int command = packet.GetByte(1);
        if (command == 0x01 || command == 0x02 || command == 0x03 || command == 0x04 || command == 0x94 ||
            command == 0x7F)
            break;
        bool realTime = false;
        reply.BuildSLongPollResponse(packet, channel, &realTime);
        break;
    }
    default:
        break;
    }
    if (reply.GetLength() > TSASPoll::MAX_LEN)
        __builtin_trap();
}

inline void FuzzSasBytes(const uint8_t* data, size_t size, TSASChannel* channel)
{
    TSASPoll working;
    for (size_t i = 0; i < size; ++i) {
        working.AppendChar(data[i]);
        // A full buffer stands for the gap that closes any packet.
        if (working.IsComplete() || working.GetLength() == TSASPoll::MAX_LEN) {
            FuzzSasPacket(working, channel);
            working.Clear();
        }
    }
    if (working.GetLength() > 0)
        FuzzSasPacket(working, channel);
}
