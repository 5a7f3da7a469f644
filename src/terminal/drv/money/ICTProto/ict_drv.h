#pragma once
// Driver of the bill validator that speaks the ICT single-byte protocol.
// The validator holds a reported bill in escrow until the owner's stack or
// return command; its stacked or returned byte then posts the outcome.
#include <cstdint>

#include "terminal/drv/TBillValidator.h"

namespace ictdrv {

typedef void* TICTdrv;

struct TInitData : drv::TBillValidatorEvents {
    char pSerialFileName[100] = "/dev/ttyS0";  // no automatic search
    uint32_t EscrowTimeout = 0;                // not used by this device
    int32_t SDLEventData_Denomi[8] = {};       // data word of bill channel 1..8
};

TICTdrv Init(const TInitData* init);
void Destroy(TICTdrv handle);
int BillStack1(TICTdrv handle);
int BillReturn(TICTdrv handle);
int DisableDevice(TICTdrv handle);
int EnableDevice(TICTdrv handle);
bool IsCommunicationOK(TICTdrv handle);
// Makes every given buffer an empty text: the device reports no such data.
int GetDeviceData(TICTdrv handle, char* modelCode, char* countryCode, char* modelNumber, char* stackerType,
                  char* interfaceType, char* softwareVersion, char* softwareDate, char* crc, char* bootData);
int GetLastEscrowData(TICTdrv handle);

} // namespace ictdrv
