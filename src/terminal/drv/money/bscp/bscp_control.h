#pragma once
// Driver of the BSCP bill validator: EBDS omnibus messages whose two
// channel masks enable only the owner's channels, a note held in escrow for
// the owner's decision, each device condition reported once.
#include <cstdint>

#include "terminal/drv/TBillValidator.h"

namespace bscpdrv {

typedef void* TBscpDrv;

struct TInitData : drv::TBillValidatorEvents {
    char pSerialFileName[100] = "AUTO";
    uint32_t EscrowTimeOut = 15000;
    uint8_t DenominationMaskH = 0;  // channels 8..14, bit 0 = channel 8
    uint8_t DenominationMaskL = 0;  // channels 1..7, bit 0 = channel 1
    bool AcceptTickets = false;
    bool AcceptMoney = true;
    int32_t BarcodeCharactersCount = 0;
    int32_t BarcodeType = 0;
    int32_t SDLEventData_Denomi[14] = {};  // data word of bill channel 1..14
};

// BillStack1/2, BillReturn, ResetDevice, DisableDevice, EnableDevice,
// GetLastEscrowData, GetDeviceData and IsCommunicationOK on a handle of this
// driver.
using namespace drv::validator;

} // namespace bscpdrv

namespace bscp_control {

typedef bscpdrv::TBscpDrv ThBscpControl;

// The handle, or null (after the communication-error event) when no
// device answers on the port or on any candidate of "AUTO".
ThBscpControl Init(const bscpdrv::TInitData* init);
using drv::validator::Destroy;

} // namespace bscp_control
