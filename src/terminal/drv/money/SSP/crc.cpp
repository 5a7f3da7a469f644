#include "crc.h"

#include <array>

namespace {

std::array<uint16_t, 256> MakeTable()
{
    std::array<uint16_t, 256> table{};
    for (int i = 0; i < 256; ++i) {
        uint16_t crc = static_cast<uint16_t>(i << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<uint16_t>((crc & 0x8000) ? (crc << 1) ^ 0x8005 : crc << 1);
        table[i] = crc;
    }
    return table;
}

} // namespace

uint16_t Crc_16_SSP(const uint8_t* buffer, size_t length)
{
    static const std::array<uint16_t, 256> table = MakeTable();
    // The register lives in the call: two links may check frames at once.
    uint16_t crc = 0xFFFF;
    for (size_t i = 0; i < length; ++i)
        crc = static_cast<uint16_t>((crc << 8) ^ table[((crc >> 8) ^ buffer[i]) & 0xFF]);
    return crc;
}
