#include "terminal/drv/money/TBillValidatorModels.h"

#include <cstring>

#include "terminal/drv/money/ID003/id003_drv.h"
#include "terminal/drv/money/SSP/driver.h"
#include "terminal/drv/money/bscp/bscp_control.h"
#include "terminal/drv/money/ebds/ebds_control.h"
#include "terminal/drv/money/singlebyte/singlebyte_drv.h"

namespace {

// The money-conversion id of bill channel n (1-based).
int ChannelID(int n) { return 2000 + 2 * (n - 1); }

void CopyPort(char (&field)[100], const std::string& port)
{
    std::strncpy(field, port.c_str(), sizeof(field) - 1);
    field[sizeof(field) - 1] = 0;
}

// The codes every model gets; stacker-back and ticket codes only where the
// model has them.
void FillEvents(drv::TBillValidatorEvents& e, int base, bool all)
{
    e.SDLEventCode_OnCommunicationOK = base + BILL_EVENT_COMMUNICATION_OK;
    e.SDLEventCode_OnCommunicationError = base + BILL_EVENT_COMMUNICATION_ERROR;
    e.SDLEventCode_OnBillAccepted = base + BILL_EVENT_ACCEPTED;
    e.SDLEventCode_OnBillStacked = base + BILL_EVENT_STACKED;
    e.SDLEventCode_OnStackerOpen = base + BILL_EVENT_STACKER_OPEN;
    e.SDLEventCode_OnStackerFull = base + BILL_EVENT_STACKER_FULL;
    e.SDLEventCode_OnJamInAcceptor = base + BILL_EVENT_JAM_ACCEPTOR;
    e.SDLEventCode_OnJamInStacker = base + BILL_EVENT_JAM_STACKER;
    e.SDLEventCode_OnTimeoutBillReturned = base + BILL_EVENT_RETURNED;
    e.SDLEventCode_OnPowerOnWithBillInAcceptor = base + BILL_EVENT_POWER_BILL_ACCEPTOR;
    e.SDLEventCode_OnPowerOnWithBillInStacker = base + BILL_EVENT_POWER_BILL_STACKER;
    e.SDLEventCode_OnCommandFailed = base + BILL_EVENT_COMMAND_FAILED;
    e.SDLEventCode_OnCheated = base + BILL_EVENT_CHEATED;
    e.OwnerSettlesStacked = true;
    if (!all)
        return;
    e.SDLEventCode_OnStackerClose = base + BILL_EVENT_STACKER_CLOSE;
    e.SDLEventCode_OnTicketAccepted = base + BILL_EVENT_TICKET_ACCEPTED;
    e.SDLEventCode_OnTicketStacked = base + BILL_EVENT_TICKET_STACKED;
    e.SDLEventCode_OnTimeoutTicketReturned = base + BILL_EVENT_TICKET_RETURNED;
}

template <size_t N>
void FillChannels(int32_t (&data)[N], size_t count)
{
    for (size_t n = 1; n <= count && n <= N; ++n)
        data[n - 1] = ChannelID(static_cast<int>(n));
}

// Bit n-1 for each channel first..first+7 whose bill has a value.
uint8_t ValueMask(const TBillValidatorSettings& s, int first, int count)
{
    uint8_t mask = 0;
    for (int i = 0; i < count; ++i)
        if (s.billValue[first - 1 + i] > 0)
            mask = static_cast<uint8_t>(mask | (1u << i));
    return mask;
}

// What every model's init record carries: port, event codes and the
// channels' money-conversion ids, as the model's row says.
template <class Record>
Record Prepared(const TBillValidatorModel& m, const TBillValidatorSettings& s)
{
    Record r;
    CopyPort(r.pSerialFileName, s.port);
    FillEvents(r, m.typeCode, m.allEvents);
    FillChannels(r.SDLEventData_Denomi, m.channels);
    return r;
}

// The ticket settings of the models that read tickets.
template <class Record>
void SetTickets(Record& r, const TBillValidatorSettings& s)
{
    r.AcceptTickets = s.acceptTickets;
    r.AcceptMoney = s.acceptMoney;
    r.BarcodeCharactersCount = s.barcodeLength;
    r.BarcodeType = 1;
}

void* InitID003(const TBillValidatorModel& m, const TBillValidatorSettings& s)
{
    auto r = Prepared<id003drv::TInitData>(m, s);
    r.EscrowTimeout = m.escrowMs;
    r.DenominationMask = static_cast<uint8_t>(s.denominationMask & 0xFF);
    r.DenominationSecurityMask = static_cast<uint8_t>(s.securityMask & 0xFF);
    SetTickets(r, s);
    return id003drv::Init(&r);
}

void* InitSingleByte(const TBillValidatorModel& m, const TBillValidatorSettings& s)
{
    auto r = Prepared<singlebytedrv::TInitData>(m, s);
    return singlebytedrv::Init(&r);
}

void* InitEBDS(const TBillValidatorModel& m, const TBillValidatorSettings& s)
{
    auto r = Prepared<ebdsdrv::TInitData>(m, s);
    r.EscrowTimeOut = m.escrowMs;
    r.DenominationMask = ValueMask(s, 1, 8);
    return ebds_control::Init(&r);
}

void* InitSSP(const TBillValidatorModel& m, const TBillValidatorSettings& s)
{
    auto r = Prepared<sspdrv::TInitData>(m, s);
    r.EscrowTimeOut = m.escrowMs;
    r.DenominationMask = ValueMask(s, 1, 8);
    return ssp_control::Init(&r);
}

void* InitBSCP(const TBillValidatorModel& m, const TBillValidatorSettings& s)
{
    auto r = Prepared<bscpdrv::TInitData>(m, s);
    r.EscrowTimeOut = m.escrowMs;
    r.DenominationMaskL = ValueMask(s, 1, 7);
    r.DenominationMaskH = ValueMask(s, 8, 7);
    SetTickets(r, s);
    return bscp_control::Init(&r);
}

} // namespace

const TBillValidatorModel kBillValidatorModels[] = {
    {BILL_VALIDATOR_ID003, "ID-003", "ID-003", "ID003", "ID003 COM Error", true, true, 9, true, 30000, InitID003, id003drv::Destroy,
     id003drv::EnableDevice, id003drv::DisableDevice, drv::validator::StackItem, drv::validator::ReturnItem, id003drv::IsCommunicationOK, drv::validator::ItemSettled},
    {BILL_VALIDATOR_SINGLE_BYTE, "Single Byte Protocol", "Single Byte Protocol", "SingleByteProtocol",
     "Single Byte COM error", false, false, 8, false, 0, InitSingleByte, singlebytedrv::Destroy,
     singlebytedrv::EnableDevice, singlebytedrv::DisableDevice, drv::validator::StackItem, drv::validator::ReturnItem,
     singlebytedrv::IsCommunicationOK, drv::validator::ItemSettled},
    {BILL_VALIDATOR_EBDS, "EBDS Protocol", "EBDS Protocol", "EBDSProtocol", "EBDS COM error", false, false, 14, true, 15000,
     InitEBDS, ebds_control::Destroy, ebdsdrv::EnableDevice, ebdsdrv::DisableDevice, drv::validator::StackItem,
     drv::validator::ReturnItem, ebdsdrv::IsCommunicationOK, drv::validator::ItemSettled},
    {BILL_VALIDATOR_SSP, "SSP Protocol", "SSP Protocol", "SSPProtocol", "SSP COM error", false, false, 8, true, 15000, InitSSP,
     ssp_control::Destroy, sspdrv::EnableDevice, sspdrv::DisableDevice, drv::validator::StackItem, drv::validator::ReturnItem,
     sspdrv::IsCommunicationOK, drv::validator::ItemSettled},
    {BILL_VALIDATOR_BSCP, "BSCP Protocol", "BSCP Protocol", "BSCPProtocol", "BSCP COM error", true, false, 14, true, 15000,
     InitBSCP, bscp_control::Destroy, bscpdrv::EnableDevice, bscpdrv::DisableDevice, drv::validator::StackItem,
     drv::validator::ReturnItem, bscpdrv::IsCommunicationOK, drv::validator::ItemSettled},
};
const size_t kBillValidatorModelCount = sizeof(kBillValidatorModels) / sizeof(kBillValidatorModels[0]);

int FindBillValidatorModel(int type)
{
    if (type == 0)
        return -1;
    for (size_t i = 0; i < kBillValidatorModelCount; ++i)
        if ((type & kBillValidatorModels[i].typeCode) == kBillValidatorModels[i].typeCode)
            return static_cast<int>(i);
    return -1;
}

const TBillValidatorModel* BillValidatorModel(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= kBillValidatorModelCount)
        return nullptr;
    return &kBillValidatorModels[index];
}
