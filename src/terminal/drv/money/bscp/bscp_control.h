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

int BillStack1(TBscpDrv handle);
int BillStack2(TBscpDrv handle);
int BillReturn(TBscpDrv handle);
int ResetDevice(TBscpDrv handle);
int DisableDevice(TBscpDrv handle);
int EnableDevice(TBscpDrv handle);
int GetLastEscrowData(TBscpDrv handle);
int GetDeviceData(TBscpDrv handle, char* modelCode, char* countryCode, char* modelNumber, char* stackerType,
                  char* interfaceType, char* softwareVersion, char* softwareDate, char* crc, char* bootData);
bool IsCommunicationOK(TBscpDrv handle);

} // namespace bscpdrv

namespace bscp_control {

typedef bscpdrv::TBscpDrv ThBscpControl;

// The handle, or null (after the communication-error event) when no
// device answers on the port or on any candidate of "AUTO".
ThBscpControl Init(const bscpdrv::TInitData* init);
void Destroy(ThBscpControl handle);

} // namespace bscp_control
