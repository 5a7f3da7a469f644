#pragma once
// Driver of the EBDS bill validator with a note table. At each reset it reads
// the device's note table and maps every note value to one of 14 channels;
// notes and barcode tickets are held in escrow for the owner's decision.
#include <array>
#include <cstdint>
#include <vector>

#include "terminal/drv/TBillValidator.h"

namespace ebdsdrv {

typedef void* TEbdsDrv;

struct TInitData : drv::TBillValidatorEvents {
    char pSerialFileName[100] = "AUTO";
    uint32_t EscrowTimeOut = 15000;
    uint8_t DenominationMask = 0;
    uint8_t DenominationSecurityMask = 0;
    bool AcceptTickets = false;
    bool AcceptMoney = true;
    int32_t BarcodeCharactersCount = 0;
    int32_t BarcodeType = 0;
    int32_t SDLEventData_Denomi[14] = {};  // data word of channel 1..14
};

// BillStack1/2, BillReturn, ResetDevice, DisableDevice, EnableDevice,
// GetLastEscrowData, GetDeviceData and IsCommunicationOK on a handle of this
// driver; a ticket is stacked or returned as a note is.
using namespace drv::validator;
int TicketStack1(TEbdsDrv handle);
int TicketStack2(TEbdsDrv handle);
int TicketReturn(TEbdsDrv handle);

// The value of a 17-byte note record: base digits (3 to 5) times or divided
// by ten to the exponent digits (7 and 8), '+' at 6 multiplying; cut to an
// integer.
int64_t NoteValue(const uint8_t* note);
// Channels (0 to 13, -1 none) of notes in device order: equal values share
// one, at most 14 are given out.
std::vector<int> MapNoteChannels(const std::vector<std::array<uint8_t, 17>>& notes, bool* overflow = nullptr);

} // namespace ebdsdrv

namespace ebds_control {

typedef ebdsdrv::TEbdsDrv ThEbdsControl;

// The handle, or null (after the communication-error event) when no device
// answers on the port or on any candidate of "AUTO".
ThEbdsControl Init(const ebdsdrv::TInitData* init);
using drv::validator::Destroy;

} // namespace ebds_control
