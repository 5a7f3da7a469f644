#pragma once
// Driver of the bill validator that speaks the single-byte protocol.
// The validator holds a reported bill in escrow until the owner's stack or
// return command; its stacked or returned byte then posts the outcome.
#include <cstdint>

#include "terminal/drv/TBillValidator.h"

namespace singlebytedrv {

typedef void* TSingleByteDrv;

struct TInitData : drv::TBillValidatorEvents {
    char pSerialFileName[100] = "/dev/ttyS0";  // no automatic search
    uint32_t EscrowTimeout = 0;                // not used by this device
    int32_t SDLEventData_Denomi[8] = {};       // data word of bill channel 1..8
};

TSingleByteDrv Init(const TInitData* init);
// Destroy, BillStack1, BillReturn, DisableDevice, EnableDevice,
// IsCommunicationOK and GetLastEscrowData on a handle of this driver (the
// device has no second stacker and no reset: those give -1).
using namespace drv::validator;
// Makes every given buffer an empty text: the device reports no such data.
int GetDeviceData(TSingleByteDrv handle, char* modelCode, char* countryCode, char* modelNumber, char* stackerType,
                  char* interfaceType, char* softwareVersion, char* softwareDate, char* crc, char* bootData);

} // namespace singlebytedrv
