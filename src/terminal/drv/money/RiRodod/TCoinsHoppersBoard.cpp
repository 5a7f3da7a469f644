#include "TCoinsHoppersBoard.h"

#include <cstdio>

#include "TRGBAnimations.h"
#include "terminal/drv/InputEventCodes.h"
#include "terminal/drv/money/TBillValidatorModels.h"
#include "coinsdrv.h"

namespace {

// The station's codes of the board's events: the coin system's class and
// model bits, the bill validator behind it with the bill class bit too.
constexpr int kCoins = TCoinsHoppersBoard::DEVICE_TYPE;
constexpr int kBills = TCoinsHoppersBoard::DEVICE_TYPE | BILL_EVENT_CLASS;

uint16_t Count(int coins)
{
    return static_cast<uint16_t>(coins < 0 ? 0 : coins > 0xFFFF ? 0xFFFF : coins);
}

} // namespace

const TCoinsHoppersBoard& TCoinsHoppersBoard::Instance()
{
    static const TCoinsHoppersBoard board;
    return board;
}

void* TCoinsHoppersBoard::Init(const TCoinBoardConfig& config) const
{
    coinsdrv::TCoinDrvConfig c;
    std::snprintf(c.pSerialFileName, sizeof c.pSerialFileName, "%s", config.port.c_str());
    std::snprintf(c.pFirmwareFileName, sizeof c.pFirmwareFileName, "%s", config.firmwareFile.c_str());
    coinsdrv::TCoinsConfig& d = c.DevConfig;
    for (int n = 0; n < 8; ++n)
        d.CoinAccept[n] = config.coinAccept[n];
    for (int w = 0; w < 5; ++w)
        d.CoinWay[w] = config.coinWay[w];
    for (int n = 0; n < 9; ++n)
        d.BillAccept[n] = config.billAccept[n];
    d.BillRecyclerChannel = config.billRecyclerChannel;
    d.EscrowEnable = config.escrowEnable ? 1 : 0;
    d.Hoper1Capacity = config.hoper1Capacity;
    d.Hoper2Capacity = config.hoper2Capacity;
    d.Hoper1Way = config.hoper1Way;
    d.Hoper2Way = config.hoper2Way;
    d.KeysAutoRepeatTime_ms = config.keysAutoRepeatTimeMs;
    d.KeysAutoRepeatMask = config.keysAutoRepeatMask;
    c.SDLEventCode_OnSwitchEvent = inputcode::BOARD_SWITCH_EVENT;
    c.SDLEventCode_OnCommunicationOK = kCoins;
    c.SDLEventCode_OnCommunicationError = kCoins + COIN_EVENT_COMMUNICATION_ERROR;
    c.SDLEventCode_OnCoinAccepted = kCoins + COIN_EVENT_ACCEPTED;
    c.SDLEventCode_OnHoperDone = kCoins + COIN_EVENT_HOPPER_DONE;
    c.SDLEventCode_OnCommandFailed = kCoins + COIN_EVENT_COMMAND_FAILED;
    c.SDLEventCode_OnHoperEmpty = kCoins + COIN_EVENT_HOPPER_EMPTY;
    c.SDLEventCode_OnHoperPayAck = kCoins + COIN_EVENT_HOPPER_PAY_ACK;
    c.SDLEventCode_OnHoperCoinOut = kCoins + COIN_EVENT_HOPPER_COIN_OUT;
    c.SDLEventCode_OnExternalEEPROM_Disconnect = kCoins + COIN_EVENT_EEPROM_DISCONNECTED;
    c.SDLEventCode_OnExternalEEPROM_DataReadComplete = kCoins + COIN_EVENT_EEPROM_DATA_READY;
    c.SDLEventCode_OnDevicePowerReset = kCoins + COIN_EVENT_POWER_RESET;
    c.SDLEventCode_OnExternalEEPROM_DataReadWriteError = kCoins + COIN_EVENT_EEPROM_READ_ERROR;
    c.SDLEventCode_OnCctalkDeviceCommunicationOk = kCoins + COIN_EVENT_CCTALK_OK;
    c.SDLEventCode_OnCctalkDeviceCommunicationError = kCoins + COIN_EVENT_CCTALK_ERROR;
    c.SDLEventCode_OnBillAccepted = kBills + BILL_EVENT_ACCEPTED;
    c.SDLEventCode_OnBillStacked = kBills + BILL_EVENT_STACKED;
    c.SDLEventCode_OnStackerOpen = kBills + BILL_EVENT_STACKER_OPEN;
    c.SDLEventCode_OnStackerFull = kBills + BILL_EVENT_STACKER_FULL;
    c.SDLEventCode_OnJamInAcceptor = kBills + BILL_EVENT_JAM_ACCEPTOR;
    c.SDLEventCode_OnJamInStacker = kBills + BILL_EVENT_JAM_STACKER;
    c.SDLEventCode_OnTimeoutBillReturned = kBills + BILL_EVENT_RETURNED;
    c.SDLEventCode_OnPowerOnWithBillInAcceptor = kBills + BILL_EVENT_POWER_BILL_ACCEPTOR;
    c.SDLEventCode_OnPowerOnWithBillInStacker = kBills + BILL_EVENT_POWER_BILL_STACKER;
    c.SDLEventCode_OnStackerClose = kBills + BILL_EVENT_STACKER_CLOSE;
    c.SDLEventCode_OnTicketAccepted = kBills + BILL_EVENT_TICKET_ACCEPTED;
    c.SDLEventCode_OnTicketStacked = kBills + BILL_EVENT_TICKET_STACKED;
    c.SDLEventCode_OnTimeoutTicketReturned = kBills + BILL_EVENT_TICKET_RETURNED;
    for (int n = 0; n < 8; ++n)
        c.SDLEventData_COIN_Denomi[n] = 3000 + 2 * n;
    for (int n = 0; n < 14; ++n)
        c.SDLEventData_BILL_Denomi[n] = 2000 + 2 * n;
    return coinsdrv::Init(&c);
}

void TCoinsHoppersBoard::Destroy(void* h) const { coinsdrv::Destroy(h); }
bool TCoinsHoppersBoard::IsCommunicationOK(void* h) const { return coinsdrv::IsCommunicationOK(h); }
bool TCoinsHoppersBoard::IsCoinCommunicationOK(void* h) const { return coinsdrv::IsCoinCommunicationOK(h); }
bool TCoinsHoppersBoard::IsBillCommunicationOK(void* h) const { return coinsdrv::IsBillCommunicationOK(h); }
bool TCoinsHoppersBoard::IsBillRecyclerCommunicationOK(void* h) const
{
    return coinsdrv::IsBillRecyclerCommunicationOK(h);
}
bool TCoinsHoppersBoard::IsHopperCommunicationOK(void* h, int hopper) const
{
    return coinsdrv::IsHopperCommunicationOK(h, hopper);
}
int TCoinsHoppersBoard::EnableMoneyAcceptor(void* h) const { return coinsdrv::EnableMoneyAcceptor(h); }
int TCoinsHoppersBoard::DisableMoneyAcceptor(void* h) const { return coinsdrv::DisableMoneyAcceptor(h); }
bool TCoinsHoppersBoard::IsMoneyAcceptanceDisabled(void* h) const { return coinsdrv::IsMoneyAcceptanceDisabled(h); }

bool TCoinsHoppersBoard::IsHoperFull(void* h, int hopper) const { return coinsdrv::IsHoperFull(h, hopper); }
bool TCoinsHoppersBoard::IsHoperLow(void* h, int hopper) const { return coinsdrv::IsHoperLow(h, hopper); }
bool TCoinsHoppersBoard::IsHoperErrorAndCoinsPending(void* h, int hopper) const
{
    return coinsdrv::IsHoperErrorAndCoinsPending(h, hopper);
}
int TCoinsHoppersBoard::GetHoperCP(void* h, int hopper) const { return coinsdrv::GetHoperCP(h, hopper); }
int TCoinsHoppersBoard::GetHoperCTG(void* h, int hopper) const { return coinsdrv::GetHoperCTG(h, hopper); }
int TCoinsHoppersBoard::GetHoperStock(void* h, int hopper) const { return coinsdrv::GetHoperStock(h, hopper); }
int TCoinsHoppersBoard::ResetHoper(void* h, int hopper, int coins) const
{
    return coinsdrv::ResetHoper(h, hopper, Count(coins));
}
int TCoinsHoppersBoard::ResumeHoper(void* h, int hopper) const { return coinsdrv::ResumeHoper(h, hopper); }
int TCoinsHoppersBoard::RefillHoper(void* h, int hopper, int coins) const
{
    return coinsdrv::RefillHoper(h, hopper, Count(coins));
}
int TCoinsHoppersBoard::SetHoperStock(void* h, int hopper, int coins) const
{
    return coinsdrv::SetHoperStock(h, hopper, Count(coins));
}
int TCoinsHoppersBoard::HopperPayOut(void* h, int hopper, int coins) const
{
    // More than the board's count can carry is refused, never cut.
    return coins < 0 || coins > 0xFFFF ? -1 : coinsdrv::HopperPayOut(h, hopper, Count(coins));
}
int TCoinsHoppersBoard::HopperPayOutTestMode(void* h, int hopper, int coins) const
{
    return coins < 0 || coins > 0xFFFF ? -1 : coinsdrv::HopperPayOutTestMode(h, hopper, Count(coins));
}

bool TCoinsHoppersBoard::IsPayoutInDoubt(void* h, int device) const { return coinsdrv::IsPayoutInDoubt(h, device); }
bool TCoinsHoppersBoard::IsPayoutCountAwaited(void* h, int device) const
{
    return coinsdrv::IsPayoutCountAwaited(h, device);
}
bool TCoinsHoppersBoard::IsPayoutPending(void* h, int device) const { return coinsdrv::IsPayoutPending(h, device); }
unsigned TCoinsHoppersBoard::CountsReported(void* h, int device) const { return coinsdrv::CountsReported(h, device); }

bool TCoinsHoppersBoard::IsBillRecyclerFull(void* h) const { return coinsdrv::IsBillRecyclerFull(h); }
bool TCoinsHoppersBoard::IsBillRecyclerEmpty(void* h) const { return coinsdrv::IsBillRecyclerEmpty(h); }
bool TCoinsHoppersBoard::IsBillRecyclerPaying(void* h) const { return coinsdrv::IsBillRecyclerPaying(h); }
int TCoinsHoppersBoard::GetBillRecyclerBillsAvailableToPayout(void* h) const
{
    return coinsdrv::GetBillRecyclerBillsAvailableToPayout(h);
}
int TCoinsHoppersBoard::GetBillRecyclerBillsPaidOut(void* h) const { return coinsdrv::GetBillRecyclerBillsPaidOut(h); }
int TCoinsHoppersBoard::GetBillRecyclerBillsPayoutRemain(void* h) const
{
    return coinsdrv::GetBillRecyclerBillsPayoutRemain(h);
}
int TCoinsHoppersBoard::GetBillRecyclerBillsUnableToPay(void* h) const
{
    return coinsdrv::GetBillRecyclerBillsUnableToPay(h);
}
int TCoinsHoppersBoard::GetBillRecyclerBillsFromStoreToStacker(void* h) const
{
    return coinsdrv::GetBillRecyclerBillsFromStoreToStacker(h);
}
int TCoinsHoppersBoard::GetBillRecyclerBillsToStackRemain(void* h) const
{
    return coinsdrv::GetBillRecyclerBillsToStackRemain(h);
}
int TCoinsHoppersBoard::BillRecyclerPayout(void* h, int bills) const
{
    return bills < 0 ? -1 : coinsdrv::BillRecyclerPayout(h, Count(bills));
}
int TCoinsHoppersBoard::BillRecyclerDispenseEmergencyStop(void* h) const
{
    return coinsdrv::BillRecyclerDispenseEmergencyStop(h);
}
int TCoinsHoppersBoard::BillRecyclerEmptyStoreToCashbox(void* h) const
{
    return coinsdrv::BillRecyclerEmptyStoreToCashbox(h);
}
int TCoinsHoppersBoard::BillConfirmEscrowWithStack(void* h) const { return coinsdrv::BillConfirmEscrowWithStack(h); }
int TCoinsHoppersBoard::BillConfirmEscrowWithReturn(void* h) const
{
    return coinsdrv::BillConfirmEscrowWithReturn(h);
}

int TCoinsHoppersBoard::ExternalEEPROMSetAutopollInterval(void* h, uint8_t seconds) const
{
    return coinsdrv::ExternalEEPROMSetAutopollInterval(h, seconds);
}
bool TCoinsHoppersBoard::ExternalEEPROMIsConnected(void* h) const { return coinsdrv::ExternalEEPROMIsConnected(h); }
int TCoinsHoppersBoard::ExternalEEPROMWrite(void* h, uint16_t address, const uint8_t* buffer, uint8_t length) const
{
    return coinsdrv::ExternalEEPROMWrite(h, address, buffer, length);
}
int TCoinsHoppersBoard::ExternalEEPROMFetchData(void* h, uint16_t address, uint8_t length) const
{
    return coinsdrv::ExternalEEPROMFetchData(h, address, length);
}
int TCoinsHoppersBoard::ExternalEEPROMRead(void* h, uint8_t* destination, uint8_t length) const
{
    return coinsdrv::ExternalEEPROMRead(h, destination, length);
}

int TCoinsHoppersBoard::SetButtonLight(void* h, uint32_t lightActionID) const
{
    return coinsdrv::SetLights(h, lightActionID);
}

int TCoinsHoppersBoard::SetSemaphore(void* h, const void* slides) const
{
    if (slides == nullptr)
        return -1;
    // The board's tower light has three colours on or off: the first slide.
    const auto* slide = static_cast<const rgbanimation::TRGBSlide*>(slides);
    return coinsdrv::SetRGBSemaphore(h, slide->Red, slide->Green, slide->Blue, 0, 0, 0);
}
