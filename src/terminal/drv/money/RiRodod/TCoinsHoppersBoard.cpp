#include "TCoinsHoppersBoard.h"

#include <cstdio>

#include "TRGBAnimations.h"
#include "coinsdrv.h"

namespace {

// The station's codes of the board's events: the coin system's class and
// model bits, the bill validator behind it with the bill class bits too.
constexpr int kCoins = 0x81000;
constexpr int kBills = 0x80000 + 0x41000;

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
    c.SDLEventCode_OnSwitchEvent = 0x800040;
    c.SDLEventCode_OnCommunicationOK = kCoins;
    c.SDLEventCode_OnCommunicationError = kCoins + 0x001;
    c.SDLEventCode_OnCoinAccepted = kCoins + 0x002;
    c.SDLEventCode_OnHoperDone = kCoins + 0x004;
    c.SDLEventCode_OnCommandFailed = kCoins + 0x008;
    c.SDLEventCode_OnHoperEmpty = kCoins + 0x010;
    c.SDLEventCode_OnHoperPayAck = kCoins + 0x020;
    c.SDLEventCode_OnHoperCoinOut = kCoins + 0x040;
    c.SDLEventCode_OnExternalEEPROM_Disconnect = kCoins + 0x080;
    c.SDLEventCode_OnExternalEEPROM_DataReadComplete = kCoins + 0x100;
    c.SDLEventCode_OnDevicePowerReset = kCoins + 0x200;
    c.SDLEventCode_OnExternalEEPROM_DataReadWriteError = kCoins + 0x400;
    c.SDLEventCode_OnCctalkDeviceCommunicationOk = kCoins + 0x800;
    c.SDLEventCode_OnCctalkDeviceCommunicationError = kCoins + 0x801;
    c.SDLEventCode_OnBillAccepted = kBills + 0x002;
    c.SDLEventCode_OnBillStacked = kBills + 0x004;
    c.SDLEventCode_OnStackerOpen = kBills + 0x008;
    c.SDLEventCode_OnStackerFull = kBills + 0x010;
    c.SDLEventCode_OnJamInAcceptor = kBills + 0x020;
    c.SDLEventCode_OnJamInStacker = kBills + 0x040;
    c.SDLEventCode_OnTimeoutBillReturned = kBills + 0x080;
    c.SDLEventCode_OnPowerOnWithBillInAcceptor = kBills + 0x100;
    c.SDLEventCode_OnPowerOnWithBillInStacker = kBills + 0x200;
    c.SDLEventCode_OnStackerClose = kBills + 0x400;
    c.SDLEventCode_OnTicketAccepted = kBills + 0x802;
    c.SDLEventCode_OnTicketStacked = kBills + 0x804;
    c.SDLEventCode_OnTimeoutTicketReturned = kBills + 0x880;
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
