/*
 * Hands the calls of the coin board interface to the RZPboard driver functions through one shared
 * const object. The handle h travels unchanged with each call and this class declares no data of
 * its own, so hopper, bill and payout state is looked up through the handle. A macro writes the
 * plain forwards; the four light operations are written out because their arguments change form on
 * the way. Init in the header yields null and Destroy there does nothing, so a working handle
 * comes from whoever started the driver.
 */
#include "terminal/drv/money/TRzCoinBoard.h"

#include "TRGBSlide.h"
#include "terminal/drv/system/VIRidarariZ6/RZPboard_cmd.h"

// Callers share one const object and must not delete it. Separate objects would gain nothing, as
// each operation works on the handle passed in.
const TRzCoinBoard& TRzCoinBoard::Instance()
{
    // Built on the first call, once even when several threads arrive together, and kept until the
    // program ends, so callers may hold on to the reference.
    static const TRzCoinBoard board;
    return board;
}

// Each operation forwards to the board driver's function of the same name;
// a payout count the command cannot carry is refused, never cut to its low bits.
#define COIN_BOARD_FORWARDS(Class, NS) \
    bool Class::IsCommunicationOK(void* h) const { return NS::IsCommunicationOK(h); } \
    bool Class::IsCoinCommunicationOK(void* h) const { return NS::IsCoinCommunicationOK(h); } \
    bool Class::IsBillCommunicationOK(void* h) const { return NS::IsBillCommunicationOK(h); } \
    bool Class::IsBillRecyclerCommunicationOK(void* h) const { return NS::IsBillRecyclerCommunicationOK(h); } \
    bool Class::IsHopperCommunicationOK(void* h, int hopper) const { return NS::IsHopperCommunicationOK(h, hopper); } \
    int Class::EnableMoneyAcceptor(void* h) const { return NS::EnableMoneyAcceptor(h); } \
    int Class::DisableMoneyAcceptor(void* h) const { return NS::DisableMoneyAcceptor(h); } \
    bool Class::IsMoneyAcceptanceDisabled(void* h) const { return NS::IsMoneyAcceptanceDisabled(h); } \
    bool Class::IsHoperFull(void* h, int hopper) const { return NS::IsHoperFull(h, hopper); } \
    bool Class::IsHoperLow(void* h, int hopper) const { return NS::IsHoperLow(h, hopper); } \
    bool Class::IsHoperErrorAndCoinsPending(void* h, int hopper) const { return NS::IsHoperErrorAndCoinsPending(h, hopper); } \
    int Class::GetHoperCP(void* h, int hopper) const { return NS::GetHoperCP(h, hopper); } \
    int Class::GetHoperCTG(void* h, int hopper) const { return NS::GetHoperCTG(h, hopper); } \
    int Class::GetHoperStock(void* h, int hopper) const { return NS::GetHoperStock(h, hopper); } \
    int Class::ResetHoper(void* h, int hopper, int coins) const { return NS::ResetHoper(h, hopper, static_cast<uint16_t>(coins)); } \
    int Class::ResumeHoper(void* h, int hopper) const { return NS::ResumeHoper(h, hopper); } \
    int Class::RefillHoper(void* h, int hopper, int coins) const { return NS::RefillHoper(h, hopper, static_cast<uint16_t>(coins)); } \
    int Class::SetHoperStock(void* h, int hopper, int coins) const { return NS::SetHoperStock(h, hopper, static_cast<uint16_t>(coins)); } \
    int Class::HopperPayOut(void* h, int hopper, int coins) const { return coins < 0 || coins > 0xFFFF ? -1 : NS::HopperPayOut(h, hopper, static_cast<uint16_t>(coins)); } \
    int Class::HopperPayOutTestMode(void* h, int hopper, int coins) const { return coins < 0 || coins > 0xFFFF ? -1 : NS::HopperPayOutTestMode(h, hopper, static_cast<uint16_t>(coins)); } \
    bool Class::IsPayoutInDoubt(void* h, int device) const { return NS::IsPayoutInDoubt(h, device); } \
    bool Class::IsPayoutCountAwaited(void* h, int device) const { return NS::IsPayoutCountAwaited(h, device); } \
    bool Class::IsPayoutPending(void* h, int device) const { return NS::IsPayoutPending(h, device); } \
    unsigned Class::CountsReported(void* h, int device) const { return NS::CountsReported(h, device); } \
    bool Class::IsBillRecyclerFull(void* h) const { return NS::IsBillRecyclerFull(h); } \
    bool Class::IsBillRecyclerEmpty(void* h) const { return NS::IsBillRecyclerEmpty(h); } \
    bool Class::IsBillRecyclerPaying(void* h) const { return NS::IsBillRecyclerPaying(h); } \
    int Class::GetBillRecyclerBillsAvailableToPayout(void* h) const { return NS::GetBillRecyclerBillsAvailableToPayout(h); } \
    int Class::GetBillRecyclerBillsPaidOut(void* h) const { return NS::GetBillRecyclerBillsPaidOut(h); } \
    int Class::GetBillRecyclerBillsPayoutRemain(void* h) const { return NS::GetBillRecyclerBillsPayoutRemain(h); } \
    int Class::GetBillRecyclerBillsUnableToPay(void* h) const { return NS::GetBillRecyclerBillsUnableToPay(h); } \
    int Class::GetBillRecyclerBillsFromStoreToStacker(void* h) const { return NS::GetBillRecyclerBillsFromStoreToStacker(h); } \
    int Class::GetBillRecyclerBillsToStackRemain(void* h) const { return NS::GetBillRecyclerBillsToStackRemain(h); } \
    int Class::BillRecyclerPayout(void* h, int bills) const { return bills < 0 || bills > 0xFFFF ? -1 : NS::BillRecyclerPayout(h, static_cast<uint16_t>(bills)); } \
    int Class::BillRecyclerDispenseEmergencyStop(void* h) const { return NS::BillRecyclerDispenseEmergencyStop(h); } \
    int Class::BillRecyclerEmptyStoreToCashbox(void* h) const { return NS::BillRecyclerEmptyStoreToCashbox(h); } \
    int Class::BillConfirmEscrowWithStack(void* h) const { return NS::BillConfirmEscrowWithStack(h); } \
    int Class::BillConfirmEscrowWithReturn(void* h) const { return NS::BillConfirmEscrowWithReturn(h); } \
    int Class::ExternalEEPROMSetAutopollInterval(void* h, uint8_t seconds) const { return NS::ExternalEEPROMSetAutopollInterval(h, seconds); } \
    bool Class::ExternalEEPROMIsConnected(void* h) const { return NS::ExternalEEPROMIsConnected(h); } \
    int Class::ExternalEEPROMWrite(void* h, uint16_t address, const uint8_t* buffer, uint8_t length) const { return NS::ExternalEEPROMWrite(h, address, buffer, length); } \
    int Class::ExternalEEPROMFetchData(void* h, uint16_t address, uint8_t length) const { return NS::ExternalEEPROMFetchData(h, address, length); } \
    int Class::ExternalEEPROMRead(void* h, uint8_t* destination, uint8_t length) const { return NS::ExternalEEPROMRead(h, destination, length); }

// The signatures written here must match what COIN_BOARD_OPERATIONS declares in the class, or the
// build stops. The three payout members test the count while it is still an int, before the cast
// to uint16_t: 65537 cast first would become 1, whereas the test returns -1 and the driver is not
// called. Counts of 0 and 65535 pass the test.
COIN_BOARD_FORWARDS(TRzCoinBoard, RZPboard)
#undef COIN_BOARD_FORWARDS

int TRzCoinBoard::SetButtonLight(void* h, uint32_t lightActionID) const
{
    // The driver takes an array with its length, so the single ID goes as an array of one. The
    // address is that of this call's own parameter and is valid only until SetButtonLights
    // returns.
    return RZPboard::SetButtonLights(h, &lightActionID, 1);
}

// The slides arrive as an untyped pointer, so the compiler cannot check them: the caller must pass
// the address of a rgbanimation::TRGBSlide, or the driver reads other memory as slides.
int TRzCoinBoard::SetSemaphore(void* h, const void* slides) const
{
    return RZPboard::SetSemaphoreSlideshow(h, static_cast<const rgbanimation::TRGBSlide*>(slides));
}

// Same pointer rule as SetSemaphore. The two signatures are alike, so passing one show's slides to
// the other call compiles without a warning.
int TRzCoinBoard::SetIllumination(void* h, const void* slides) const
{
    return RZPboard::SetIlluminationSlideshow(h, static_cast<const rgbanimation::TRGBSlide*>(slides));
}

int TRzCoinBoard::SetButtonsPWM(void* h, const void* slides) const
{
    // The cast restores the type and keeps the slides const. No slide count goes along, unlike the
    // 1 that SetButtonLight passes.
    return RZPboard::SetButtonsPWMSlideshow(h, static_cast<const rgbanimation::TRGBSlide*>(slides));
}
