#pragma once
// The second serial RFID card reader: it reports the card in its field on
// its own, in keyboard-style frames (SYNC 0xFC, CRC-16/ARC); the driver
// only listens, folds the card's 8 identifier bytes into the station's 7,
// and reports card in, card out and the reader's loss and return.
#include <cstdint>

namespace quborfid_drv {

typedef void* ThInst;

ThInst Init(const char* pSerialFileName, int OnKeyInsertUserCode, int OnKeyEjectUserCode,
            int OnCommunicationErrorUserCode, int OnCommunicationOKUserCode);
void Destroy(ThInst hInst);
// 0 with 0 and the folded identifier; 1 without a card; -1 for a null
// handle or when both pointers are null.
int GetKeyCode(ThInst hInst, int16_t* KeyNumber, uint8_t* pBuffer);
// d7, d6, d5, d4 XOR d3, d2, d1, d0.
void FoldId(const uint8_t (&data)[8], uint8_t (&id)[7]);

} // namespace quborfid_drv
