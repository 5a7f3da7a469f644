#include "terminal/drv/money/TRzCoinBoard.h"

#include "TRGBSlide.h"
#include "terminal/drv/system/VIRidarariZ6/RZPboard_cmd.h"

const TRzCoinBoard& TRzCoinBoard::Instance()
{
    static const TRzCoinBoard board;
    return board;
}

bool TRzCoinBoard::IsCommunicationOK(void* h) const
{
    return RZPboard::IsCommunicationOK(h);
}

bool TRzCoinBoard::IsCoinCommunicationOK(void* h) const
{
    return RZPboard::IsCoinCommunicationOK(h);
}

bool TRzCoinBoard::IsBillCommunicationOK(void* h) const
{
    return RZPboard::IsBillCommunicationOK(h);
}

bool TRzCoinBoard::IsBillRecyclerCommunicationOK(void* h) const
{
    return RZPboard::IsBillRecyclerCommunicationOK(h);
}

bool TRzCoinBoard::IsHopperCommunicationOK(void* h, int hopper) const
{
    return RZPboard::IsHopperCommunicationOK(h, hopper);
}

int TRzCoinBoard::EnableMoneyAcceptor(void* h) const
{
    return RZPboard::EnableMoneyAcceptor(h);
}

int TRzCoinBoard::DisableMoneyAcceptor(void* h) const
{
    return RZPboard::DisableMoneyAcceptor(h);
}

bool TRzCoinBoard::IsMoneyAcceptanceDisabled(void* h) const
{
    return RZPboard::IsMoneyAcceptanceDisabled(h);
}

bool TRzCoinBoard::IsHoperFull(void* h, int hopper) const
{
    return RZPboard::IsHoperFull(h, hopper);
}

bool TRzCoinBoard::IsHoperLow(void* h, int hopper) const
{
    return RZPboard::IsHoperLow(h, hopper);
}

bool TRzCoinBoard::IsHoperErrorAndCoinsPending(void* h, int hopper) const
{
    return RZPboard::IsHoperErrorAndCoinsPending(h, hopper);
}

int TRzCoinBoard::GetHoperCP(void* h, int hopper) const
{
    return RZPboard::GetHoperCP(h, hopper);
}

int TRzCoinBoard::GetHoperCTG(void* h, int hopper) const
{
    return RZPboard::GetHoperCTG(h, hopper);
}

int TRzCoinBoard::GetHoperStock(void* h, int hopper) const
{
    return RZPboard::GetHoperStock(h, hopper);
}

int TRzCoinBoard::ResetHoper(void* h, int hopper, int coins) const
{
    return RZPboard::ResetHoper(h, hopper, static_cast<uint16_t>(coins));
}

int TRzCoinBoard::ResumeHoper(void* h, int hopper) const
{
    return RZPboard::ResumeHoper(h, hopper);
}

int TRzCoinBoard::RefillHoper(void* h, int hopper, int coins) const
{
    return RZPboard::RefillHoper(h, hopper, static_cast<uint16_t>(coins));
}

int TRzCoinBoard::SetHoperStock(void* h, int hopper, int coins) const
{
    return RZPboard::SetHoperStock(h, hopper, static_cast<uint16_t>(coins));
}

int TRzCoinBoard::HopperPayOut(void* h, int hopper, int coins) const
{
    return RZPboard::HopperPayOut(h, hopper, static_cast<uint16_t>(coins));
}

int TRzCoinBoard::HopperPayOutTestMode(void* h, int hopper, int coins) const
{
    return RZPboard::HopperPayOutTestMode(h, hopper, static_cast<uint16_t>(coins));
}

bool TRzCoinBoard::IsBillRecyclerFull(void* h) const
{
    return RZPboard::IsBillRecyclerFull(h);
}

bool TRzCoinBoard::IsBillRecyclerEmpty(void* h) const
{
    return RZPboard::IsBillRecyclerEmpty(h);
}

bool TRzCoinBoard::IsBillRecyclerPaying(void* h) const
{
    return RZPboard::IsBillRecyclerPaying(h);
}

int TRzCoinBoard::GetBillRecyclerBillsAvailableToPayout(void* h) const
{
    return RZPboard::GetBillRecyclerBillsAvailableToPayout(h);
}

int TRzCoinBoard::GetBillRecyclerBillsPaidOut(void* h) const
{
    return RZPboard::GetBillRecyclerBillsPaidOut(h);
}

int TRzCoinBoard::GetBillRecyclerBillsPayoutRemain(void* h) const
{
    return RZPboard::GetBillRecyclerBillsPayoutRemain(h);
}

int TRzCoinBoard::GetBillRecyclerBillsUnableToPay(void* h) const
{
    return RZPboard::GetBillRecyclerBillsUnableToPay(h);
}

int TRzCoinBoard::GetBillRecyclerBillsFromStoreToStacker(void* h) const
{
    return RZPboard::GetBillRecyclerBillsFromStoreToStacker(h);
}

int TRzCoinBoard::GetBillRecyclerBillsToStackRemain(void* h) const
{
    return RZPboard::GetBillRecyclerBillsToStackRemain(h);
}

int TRzCoinBoard::BillRecyclerPayout(void* h, int bills) const
{
    return RZPboard::BillRecyclerPayout(h, static_cast<uint16_t>(bills));
}

int TRzCoinBoard::BillRecyclerDispenseEmergencyStop(void* h) const
{
    return RZPboard::BillRecyclerDispenseEmergencyStop(h);
}

int TRzCoinBoard::BillRecyclerEmptyStoreToCashbox(void* h) const
{
    return RZPboard::BillRecyclerEmptyStoreToCashbox(h);
}

int TRzCoinBoard::BillConfirmEscrowWithStack(void* h) const
{
    return RZPboard::BillConfirmEscrowWithStack(h);
}

int TRzCoinBoard::BillConfirmEscrowWithReturn(void* h) const
{
    return RZPboard::BillConfirmEscrowWithReturn(h);
}

int TRzCoinBoard::ExternalEEPROMSetAutopollInterval(void* h, uint8_t seconds) const
{
    return RZPboard::ExternalEEPROMSetAutopollInterval(h, seconds);
}

bool TRzCoinBoard::ExternalEEPROMIsConnected(void* h) const
{
    return RZPboard::ExternalEEPROMIsConnected(h);
}

int TRzCoinBoard::ExternalEEPROMWrite(void* h, uint16_t address, const uint8_t* buffer, uint8_t length) const
{
    return RZPboard::ExternalEEPROMWrite(h, address, buffer, length);
}

int TRzCoinBoard::ExternalEEPROMFetchData(void* h, uint16_t address, uint8_t length) const
{
    return RZPboard::ExternalEEPROMFetchData(h, address, length);
}

int TRzCoinBoard::ExternalEEPROMRead(void* h, uint8_t* destination, uint8_t length) const
{
    return RZPboard::ExternalEEPROMRead(h, destination, length);
}

int TRzCoinBoard::SetButtonLight(void* h, uint32_t lightActionID) const
{
    return RZPboard::SetButtonLights(h, &lightActionID, 1);
}

int TRzCoinBoard::SetSemaphore(void* h, const void* slides) const
{
    return RZPboard::SetSemaphoreSlideshow(h, static_cast<const rgbanimation::TRGBSlide*>(slides));
}

int TRzCoinBoard::SetIllumination(void* h, const void* slides) const
{
    return RZPboard::SetIlluminationSlideshow(h, static_cast<const rgbanimation::TRGBSlide*>(slides));
}

int TRzCoinBoard::SetButtonsPWM(void* h, const void* slides) const
{
    return RZPboard::SetButtonsPWMSlideshow(h, static_cast<const rgbanimation::TRGBSlide*>(slides));
}
