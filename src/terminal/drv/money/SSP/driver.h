#pragma once
// Driver of the bill validator that speaks SSP. A note the validator has
// read is held in escrow (HOLD) until the owner stacks it (the next POLL
// accepts it) or returns it (REJECT); the credit event posts it stacked.
#include <cstdint>

#include "terminal/drv/TBillValidator.h"

namespace sspdrv {

typedef void* TSspDrv;

struct TInitData : drv::TBillValidatorEvents {
    char pSerialFileName[100] = "AUTO";
    uint32_t EscrowTimeOut = 30000;
    uint8_t DenominationMask = 0xFF;  // channels 1..8 enabled, bit 0 = channel 1
    uint8_t DenominationSecurityMask = 0;
    bool AcceptTickets = false;
    bool AcceptMoney = true;
    int32_t BarcodeCharactersCount = 0;
    int32_t BarcodeType = 0;
    int32_t SDLEventData_Denomi[9] = {};  // data word of bill channel 1..9
};

// BillStack1/2, BillReturn, ResetDevice, DisableDevice, EnableDevice,
// IsCommunicationOK, GetDeviceData and GetLastEscrowData on a handle of
// this driver.
using namespace drv::validator;

} // namespace sspdrv

namespace ssp_control {

typedef sspdrv::TSspDrv ThSspControl;

// The handle, or null (after the communication-error event) when no
// validator answers SYNC on the port or on any candidate of "AUTO".
ThSspControl Init(const sspdrv::TInitData* init);
using drv::validator::Destroy;

} // namespace ssp_control
