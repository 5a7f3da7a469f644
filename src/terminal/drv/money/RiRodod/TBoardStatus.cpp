#include "TBoardStatus.h"

namespace coinsserial {
namespace boardstatus {

namespace {

template <class T>
T Read(void* h, T fallback, T TBoardStatus::*field)
{
    if (h == nullptr)
        return fallback;
    const TBoardFrame* d = TBoardFrame::Of(h);
    std::lock_guard<std::mutex> lock(d->StatusMutex());
    return d->BoardStatus().*field;
}

template <class T>
T ReadHopper(void* h, int hopper, T TBoardStatus::*one, T TBoardStatus::*two)
{
    return Read<T>(h, T(), hopper == 1 ? one : two);
}

} // namespace

bool IsCommunicationOK(void* h) { return h != nullptr && TBoardFrame::Of(h)->IsCommunicationOK(); }
bool IsCoinCommunicationOK(void* h) { return Read(h, false, &TBoardStatus::COIN1_CommunicationOk); }
bool IsBillCommunicationOK(void* h) { return Read(h, false, &TBoardStatus::BILL1_CommunicationOk); }
bool IsBillRecyclerCommunicationOK(void* h) { return Read(h, false, &TBoardStatus::BILL_RECYCLER1_CommunicationOk); }
bool IsHopperCommunicationOK(void* h, int hopper)
{
    return ReadHopper(h, hopper, &TBoardStatus::HOPPER1_CommunicationOk, &TBoardStatus::HOPPER2_CommunicationOk);
}
bool IsHoperFull(void* h, int hopper) { return ReadHopper(h, hopper, &TBoardStatus::H1Full, &TBoardStatus::H2Full); }
bool IsHoperLow(void* h, int hopper) { return ReadHopper(h, hopper, &TBoardStatus::H1Low, &TBoardStatus::H2Low); }
bool IsHoperErrorAndCoinsPending(void* h, int hopper)
{
    return ReadHopper(h, hopper, &TBoardStatus::H1ErrorCoinsPending, &TBoardStatus::H2ErrorCoinsPending);
}
int32_t GetHoperCTG(void* h, int hopper)
{
    return hopper == 1 || hopper == 2 ? ReadHopper(h, hopper, &TBoardStatus::H1CTG, &TBoardStatus::H2CTG) : 0;
}
int32_t GetHoperCP(void* h, int hopper)
{
    int32_t paid = ReadHopper(h, hopper, &TBoardStatus::H1CP, &TBoardStatus::H2CP);
    return paid < 0 ? 0 : paid;
}
int32_t GetHoperStock(void* h, int hopper)
{
    return ReadHopper(h, hopper, &TBoardStatus::H1CurrentStock, &TBoardStatus::H2CurrentStock);
}
bool IsMoneyAcceptanceDisabled(void* h) { return Read(h, true, &TBoardStatus::MoneyAcceptanceDisabled); }
bool IsBillRecyclerFull(void* h) { return Read(h, false, &TBoardStatus::BillRecyclerFull); }
bool IsBillRecyclerEmpty(void* h) { return Read(h, false, &TBoardStatus::BillRecyclerEmpty); }
bool IsBillRecyclerPaying(void* h) { return Read(h, false, &TBoardStatus::BillRecyclerIsPaying); }
int32_t GetBillRecyclerBillsAvailableToPayout(void* h)
{
    return Read(h, 0, &TBoardStatus::BillRecyclerBillsAvailableToPayout);
}
int32_t GetBillRecyclerBillsPaidOut(void* h) { return Read(h, 0, &TBoardStatus::BillRecyclerBillsPaidOut); }
int32_t GetBillRecyclerBillsPayoutRemain(void* h) { return Read(h, 0, &TBoardStatus::BillRecyclerBillsPayoutRemain); }
int32_t GetBillRecyclerBillsUnableToPay(void* h) { return Read(h, 0, &TBoardStatus::BillRecyclerBillsUnableToPay); }
int32_t GetBillRecyclerBillsFromStoreToStacker(void* h)
{
    return Read(h, 0, &TBoardStatus::BillRecyclerBillsFromStoreToStacker);
}
int32_t GetBillRecyclerBillsToStackRemain(void* h) { return Read(h, 0, &TBoardStatus::BillRecyclerBillsToStackRemain); }
uint8_t GetDeviceWorkingMode(void* h) { return Read<uint8_t>(h, 0, &TBoardStatus::DeviceWorkingMode); }
bool ExternalEEPROMIsConnected(void* h)
{
    return IsCommunicationOK(h) && Read(h, false, &TBoardStatus::ExternalEEPROMConnected);
}

} // namespace boardstatus
} // namespace coinsserial
