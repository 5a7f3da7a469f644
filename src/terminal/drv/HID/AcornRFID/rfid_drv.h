#pragma once
// The serial RFID card reader used as the station's user-ID reader: a
// thread polls the reader, decodes the identifier of the card in its field,
// posts card in and card out, and hands the identifier to GetKeyCode.
#include <cstdint>

#include "terminal/drv/HID/AcornRFID/rfid_reply.h"

namespace RFID_drv {

typedef void* ThInst;

// Null when the port path is missing or the port cannot be opened.
ThInst Init(const char* pSerialFileName, int OnKeyInsertUserCode, int OnKeyEjectUserCode,
            int SDLEventCode_OnCommunicationError, const uint8_t (*RFIDKeyCodes)[8]);
void Destroy(ThInst hInst);
// 0 with the card's index and its 7 identifier bytes; 1 without a card; -1
// for a null handle or when both pointers are null.
int GetKeyCode(ThInst hInst, int16_t* KeyNumber, uint8_t* pBuffer);

} // namespace RFID_drv
