#pragma once
// The operations that the coin system boards' drivers share by name, for a
// TCoinBoard that forwards them to one driver namespace.

#define COIN_BOARD_FORWARD_DECLARATIONS \
    bool IsCommunicationOK(void* h) const override; \
    bool IsCoinCommunicationOK(void* h) const override; \
    bool IsBillCommunicationOK(void* h) const override; \
    bool IsBillRecyclerCommunicationOK(void* h) const override; \
    bool IsHopperCommunicationOK(void* h, int hopper) const override; \
    int EnableMoneyAcceptor(void* h) const override; \
    int DisableMoneyAcceptor(void* h) const override; \
    bool IsMoneyAcceptanceDisabled(void* h) const override; \
    bool IsHoperFull(void* h, int hopper) const override; \
    bool IsHoperLow(void* h, int hopper) const override; \
    bool IsHoperErrorAndCoinsPending(void* h, int hopper) const override; \
    int GetHoperCP(void* h, int hopper) const override; \
    int GetHoperCTG(void* h, int hopper) const override; \
    int GetHoperStock(void* h, int hopper) const override; \
    int ResetHoper(void* h, int hopper, int coins) const override; \
    int ResumeHoper(void* h, int hopper) const override; \
    int RefillHoper(void* h, int hopper, int coins) const override; \
    int SetHoperStock(void* h, int hopper, int coins) const override; \
    int HopperPayOut(void* h, int hopper, int coins) const override; \
    int HopperPayOutTestMode(void* h, int hopper, int coins) const override; \
    bool IsBillRecyclerFull(void* h) const override; \
    bool IsBillRecyclerEmpty(void* h) const override; \
    bool IsBillRecyclerPaying(void* h) const override; \
    int GetBillRecyclerBillsAvailableToPayout(void* h) const override; \
    int GetBillRecyclerBillsPaidOut(void* h) const override; \
    int GetBillRecyclerBillsPayoutRemain(void* h) const override; \
    int GetBillRecyclerBillsUnableToPay(void* h) const override; \
    int GetBillRecyclerBillsFromStoreToStacker(void* h) const override; \
    int GetBillRecyclerBillsToStackRemain(void* h) const override; \
    int BillRecyclerPayout(void* h, int bills) const override; \
    int BillRecyclerDispenseEmergencyStop(void* h) const override; \
    int BillRecyclerEmptyStoreToCashbox(void* h) const override; \
    int BillConfirmEscrowWithStack(void* h) const override; \
    int BillConfirmEscrowWithReturn(void* h) const override; \
    int ExternalEEPROMSetAutopollInterval(void* h, uint8_t seconds) const override; \
    bool ExternalEEPROMIsConnected(void* h) const override; \
    int ExternalEEPROMWrite(void* h, uint16_t address, const uint8_t* buffer, uint8_t length) const override; \
    int ExternalEEPROMFetchData(void* h, uint16_t address, uint8_t length) const override; \
    int ExternalEEPROMRead(void* h, uint8_t* destination, uint8_t length) const override;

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
    int Class::HopperPayOut(void* h, int hopper, int coins) const { return NS::HopperPayOut(h, hopper, static_cast<uint16_t>(coins)); } \
    int Class::HopperPayOutTestMode(void* h, int hopper, int coins) const { return NS::HopperPayOutTestMode(h, hopper, static_cast<uint16_t>(coins)); } \
    bool Class::IsBillRecyclerFull(void* h) const { return NS::IsBillRecyclerFull(h); } \
    bool Class::IsBillRecyclerEmpty(void* h) const { return NS::IsBillRecyclerEmpty(h); } \
    bool Class::IsBillRecyclerPaying(void* h) const { return NS::IsBillRecyclerPaying(h); } \
    int Class::GetBillRecyclerBillsAvailableToPayout(void* h) const { return NS::GetBillRecyclerBillsAvailableToPayout(h); } \
    int Class::GetBillRecyclerBillsPaidOut(void* h) const { return NS::GetBillRecyclerBillsPaidOut(h); } \
    int Class::GetBillRecyclerBillsPayoutRemain(void* h) const { return NS::GetBillRecyclerBillsPayoutRemain(h); } \
    int Class::GetBillRecyclerBillsUnableToPay(void* h) const { return NS::GetBillRecyclerBillsUnableToPay(h); } \
    int Class::GetBillRecyclerBillsFromStoreToStacker(void* h) const { return NS::GetBillRecyclerBillsFromStoreToStacker(h); } \
    int Class::GetBillRecyclerBillsToStackRemain(void* h) const { return NS::GetBillRecyclerBillsToStackRemain(h); } \
    int Class::BillRecyclerPayout(void* h, int bills) const { return NS::BillRecyclerPayout(h, static_cast<uint16_t>(bills)); } \
    int Class::BillRecyclerDispenseEmergencyStop(void* h) const { return NS::BillRecyclerDispenseEmergencyStop(h); } \
    int Class::BillRecyclerEmptyStoreToCashbox(void* h) const { return NS::BillRecyclerEmptyStoreToCashbox(h); } \
    int Class::BillConfirmEscrowWithStack(void* h) const { return NS::BillConfirmEscrowWithStack(h); } \
    int Class::BillConfirmEscrowWithReturn(void* h) const { return NS::BillConfirmEscrowWithReturn(h); } \
    int Class::ExternalEEPROMSetAutopollInterval(void* h, uint8_t seconds) const { return NS::ExternalEEPROMSetAutopollInterval(h, seconds); } \
    bool Class::ExternalEEPROMIsConnected(void* h) const { return NS::ExternalEEPROMIsConnected(h); } \
    int Class::ExternalEEPROMWrite(void* h, uint16_t address, const uint8_t* buffer, uint8_t length) const { return NS::ExternalEEPROMWrite(h, address, buffer, length); } \
    int Class::ExternalEEPROMFetchData(void* h, uint16_t address, uint8_t length) const { return NS::ExternalEEPROMFetchData(h, address, length); } \
    int Class::ExternalEEPROMRead(void* h, uint8_t* destination, uint8_t length) const { return NS::ExternalEEPROMRead(h, destination, length); }
