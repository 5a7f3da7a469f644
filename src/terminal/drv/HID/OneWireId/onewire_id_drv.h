#pragma once
// The operator's key with a 64-bit silicon serial number (family code,
// 48-bit serial, CRC-8) on a 1-Wire adapter: a thread watches the bus,
// reads and checks a new key's number, posts key in and key out and keeps
// the identifier for GetKeyCode.
#include <cstddef>
#include <cstdint>

namespace onewireiddrv {

typedef void* ThInst;

struct TOneWireIdInitData {
    char pSerialDeviceFileName[500];  // the port, or "AUTO" / "auto"
    int OnKeyInsertUserCode;
    int OnKeyEjectUserCode;
};

// 0 with the handle stored; -1 (null stored) when the port does not open or
// the search finds no adapter; 1 for a null argument.
int Init(ThInst* hInst, const TOneWireIdInitData* pInitData);
void Destroy(ThInst hInst);
// 0 with 0 and the 7 identifier bytes (the serial number most significant
// byte first, then the family code); 1 without a key; -1 for a null
// handle or when both pointers are null.
int GetKeyCode(ThInst hInst, int16_t* KeyNumber, uint8_t* pBuffer);

// One step of the bus's CRC-8 (x^8 + x^5 + x^4 + 1, reflected), and the CRC
// of a byte string from 0.
uint8_t calc_crc(uint8_t crc, uint8_t byte);
uint8_t Crc8(const uint8_t* data, size_t size);

} // namespace onewireiddrv
