#pragma once
// Driver of the bill and ticket validator that speaks ID-003. The owner
// fills TInitData, calls Init, gives commands and reads getters from its
// own thread, and handles the driver's SDL user events; Destroy last.
#include <cstdint>

#include "terminal/drv/TBillValidator.h"

namespace id003drv {

typedef void* TId003Drv;

struct TInitData : drv::TBillValidatorEvents {
    char pSerialFileName[100] = "AUTO";   // a device path, or "AUTO" / "auto"
    uint32_t EscrowTimeout = 30000;       // ms an item is held for a decision
    uint8_t DenominationMask = 0;         // channels 1..8 accepted, bit 0 = 1
    uint8_t DenominationSecurityMask = 0; // channels 1..8 with high security
    bool AcceptTickets = false;
    bool AcceptMoney = true;
    int32_t BarcodeCharactersCount = 18;
    int32_t BarcodeType = 1;
    int32_t SDLEventData_Denomi[9] = {};  // first data word of bill channel 1..9
};

// The handle, or null for a null record. A port that cannot be configured
// does not fail: the driver keeps trying in its communication-error state.
TId003Drv Init(const TInitData* init);

// Destroy; the commands BillStack1, BillStack2, BillReturn, ResetDevice,
// DisableDevice and EnableDevice (0 when queued, -1 for a null handle: they
// run on the driver thread, one per answered status poll, in the order
// given); GetLastEscrowData, GetDeviceData (the device reports no such data:
// buffers untouched) and IsCommunicationOK on a handle of this driver.
using namespace drv::validator;
// Copies the last ticket's barcode (19 bytes with terminator); -1 for null.
int GetLastTicketData(TId003Drv handle, char* buffer);

} // namespace id003drv
