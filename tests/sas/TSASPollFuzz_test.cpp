// The fuzz target's body over seeded random inputs, so every test run puts
// the parser and the builders through bytes no host would send.
#include <gtest/gtest.h>

#include <random>

#include "support/SasPollFuzz.h"
#include "support/SasStation.h"

namespace {

TEST(SasPollFuzz, RandomBytesNeverBreakTheParserOrTheBuilders)
{
    SasStation station;
    TSASModuleIF::TSASModuleInitData init;
    init.SASSerialPort = "unused";
    ASSERT_EQ(0, station.sas->Load(&init));
    sas_PopulateLongPollsDesc();
    TSASChannel channel(station.sas);
    std::mt19937 random(34);
    std::vector<uint8_t> bytes;
    for (int round = 0; round < 3000; ++round) {
        bytes.resize(random() % 300);
        for (uint8_t& b : bytes) {
            // Mostly the station's address and known commands, some noise.
            const unsigned pick = random() % 8;
            b = pick == 0 ? 0x01 : static_cast<uint8_t>(random());
        }
        FuzzSasBytes(bytes.data(), bytes.size(), &channel);
    }
    // Every known long poll, with lengths the host declares far too long.
    for (int command = 0; command < 256; ++command) {
        for (uint8_t declared : {0x00, 0x01, 0x20, 0xFF}) {
            const uint8_t poll[] = {0x01, static_cast<uint8_t>(command), declared, 0x00, 0x00, 0x7F, 0x00};
            FuzzSasBytes(poll, sizeof poll, &channel);
        }
    }
}

} // namespace
