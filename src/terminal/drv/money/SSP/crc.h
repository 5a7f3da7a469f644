#pragma once
// The SSP frame checksum: CRC-16 with polynomial 0x8005, start 0xFFFF, bits
// not reflected, no final exclusive-or (check value 0xAEE7 for "123456789").
#include <cstddef>
#include <cstdint>

uint16_t Crc_16_SSP(const uint8_t* buffer, size_t length);
