#pragma once
// The coins and hoppers board as the money device manager's coin system
// board: the manager's operations on the coinsdrv driver. Registered under
// the board's device-type code (0x81000) in the manager's board list.
#include "terminal/drv/money/TCoinBoard.h"

class TCoinsHoppersBoard : public TCoinBoard {
public:
    static constexpr int DEVICE_TYPE = 0x81000;
    static const TCoinsHoppersBoard& Instance();

    // The init record of the manager's settings (event codes and channel
    // values of the station).
    void* Init(const TCoinBoardConfig& config) const override;
    void Destroy(void* h) const override;

    bool IsCommunicationOK(void* h) const override;
    bool IsCoinCommunicationOK(void* h) const override;
    bool IsBillCommunicationOK(void* h) const override;
    bool IsBillRecyclerCommunicationOK(void* h) const override;
    bool IsHopperCommunicationOK(void* h, int hopper) const override;
    int EnableMoneyAcceptor(void* h) const override;
    int DisableMoneyAcceptor(void* h) const override;
    bool IsMoneyAcceptanceDisabled(void* h) const override;

    bool IsHoperFull(void* h, int hopper) const override;
    bool IsHoperLow(void* h, int hopper) const override;
    bool IsHoperErrorAndCoinsPending(void* h, int hopper) const override;
    int GetHoperCP(void* h, int hopper) const override;
    int GetHoperCTG(void* h, int hopper) const override;
    int GetHoperStock(void* h, int hopper) const override;
    int ResetHoper(void* h, int hopper, int coins) const override;
    int ResumeHoper(void* h, int hopper) const override;
    int RefillHoper(void* h, int hopper, int coins) const override;
    int SetHoperStock(void* h, int hopper, int coins) const override;
    int HopperPayOut(void* h, int hopper, int coins) const override;
    int HopperPayOutTestMode(void* h, int hopper, int coins) const override;

    bool IsBillRecyclerFull(void* h) const override;
    bool IsBillRecyclerEmpty(void* h) const override;
    bool IsBillRecyclerPaying(void* h) const override;
    int GetBillRecyclerBillsAvailableToPayout(void* h) const override;
    int GetBillRecyclerBillsPaidOut(void* h) const override;
    int GetBillRecyclerBillsPayoutRemain(void* h) const override;
    int GetBillRecyclerBillsUnableToPay(void* h) const override;
    int GetBillRecyclerBillsFromStoreToStacker(void* h) const override;
    int GetBillRecyclerBillsToStackRemain(void* h) const override;
    int BillRecyclerPayout(void* h, int bills) const override;
    int BillRecyclerDispenseEmergencyStop(void* h) const override;
    int BillRecyclerEmptyStoreToCashbox(void* h) const override;
    int BillConfirmEscrowWithStack(void* h) const override;
    int BillConfirmEscrowWithReturn(void* h) const override;

    int ExternalEEPROMSetAutopollInterval(void* h, uint8_t seconds) const override;
    bool ExternalEEPROMIsConnected(void* h) const override;
    int ExternalEEPROMWrite(void* h, uint16_t address, const uint8_t* buffer, uint8_t length) const override;
    int ExternalEEPROMFetchData(void* h, uint16_t address, uint8_t length) const override;
    int ExternalEEPROMRead(void* h, uint8_t* destination, uint8_t length) const override;

    // One lamp id; the tower light shows the first slide of the list.
    int SetButtonLight(void* h, uint32_t lightActionID) const override;
    int SetSemaphore(void* h, const void* slides) const override;
    // The board has neither illumination nor button backlight.
    int SetIllumination(void*, const void*) const override { return -1; }
    int SetButtonsPWM(void*, const void*) const override { return -1; }
};
