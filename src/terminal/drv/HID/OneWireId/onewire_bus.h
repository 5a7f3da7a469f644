#pragma once
// A 1-Wire bus master on a serial port: the reset and presence pulse is
// one byte at 9600 bit/s, every bit slot one byte at 115200 bit/s, and the
// adapter echoes what the bus carried.
#include <cstdint>

namespace onewirebus {

typedef void* ThInst;

// 0 with the handle stored; -1 when the port does not open (null stored);
// 1 for a null place.
int Init(ThInst* hInst, const char* pSerialFileName);
void Destroy(ThInst hInst);
// 115200 (fast) or 9600 bit/s, dropping what waits.
int SetSpeed(ThInst hInst, bool Fast);
// A write slot: true sends 0x00 (a 0 on the bus), false 0xFF (a 1).
int WriteBit(ThInst hInst, bool Value);
// Switches to fast and writes the bits from the least significant one:
// the bus carries the complement of the byte.
int WriteByte(ThInst hInst, uint8_t Byte);
// A read slot: true when the echo is 0xFF (also when none came, or for a
// null handle).
bool ReadBit(ThInst hInst);
// Switches to fast and reads 8 slots into *Byte (not cleared first), the
// first bit ending in the most significant place.
int ReadByte(ThInst hInst, uint8_t* Byte);
// Reset and presence: 1 when a device answered.
int IsDevicePresent(ThInst hInst);
// 0 when an adapter echoes on this port, -2 when not.
int IsAdapterPresentOnPort(ThInst hInst);
// Holds the bus low for ten bytes.
int ResetPower(ThInst hInst);

} // namespace onewirebus
