#include "TBoardStatus.h"

#include "coinsserial.h"

namespace coinsserial {

int PayoutDevice(uint8_t command)
{
    switch (command) {
    case 0x18:  // hopper 1 pay, and its refill test
    case 0x22:
        return 1;
    case 0x19:
    case 0x23:
        return 2;
    case 0x94:  // recycler dispense
        return 3;
    default:
        return 0;
    }
}

int32_t& TBoardFrame::PaidCount(int device)
{
    TBoardStatus& s = BoardStatus();
    return device == 1 ? s.H1CP : device == 2 ? s.H2CP : s.BillRecyclerBillsPaidOut;
}

bool TBoardFrame::TakePayout(int device)
{
    if (device < 1 || device > 3)
        return false;
    {
        std::lock_guard<std::mutex> lock(StatusMutex());
        TPayoutFollow& f = mFollow[device - 1];
        const TBoardStatus& s = BoardStatus();
        const int32_t owed = device == 1 ? s.H1CTG : device == 2 ? s.H2CTG : s.BillRecyclerBillsPayoutRemain;
        if (!f.Pending && PaidCount(device) != PAID_AWAITED && owed <= 0) {
            PaidCount(device) = PAID_NOT_TAKEN;
            f.Doubt = false;
            f.Pending = true;
            return true;
        }
    }
    Log(0xD05, "%s: device %d still has a payout to settle; a new payout is refused", Config().ThreadName.c_str(),
        device);
    return false;
}

int TBoardFrame::QueuePayout(int device, const std::function<int()>& queue)
{
    if (!TakePayout(device))
        return -1;
    const int queued = queue();
    if (queued != 0) {
        // Never queued: nothing of it will be sent.
        std::lock_guard<std::mutex> lock(StatusMutex());
        mFollow[device - 1].Pending = false;
    }
    return queued;
}

void TBoardFrame::PayoutsDropped(const std::vector<TMessage>& dropped, int ackCode, int failCode)
{
    for (const TMessage& message : dropped)
        if (PayoutDevice(message.Command) != 0)
            CommandAnswered(message, COMMAND_REFUSED, ackCode, failCode);
}

TCommandOutcome TBoardFrame::Outcome(const TMessage& sent, bool answered, uint8_t answerCode, int attempt)
{
    // The answer codes both boards share.
    const uint8_t kDone = 0x50, kError = 0x4B, kChecksumError = 0x4C, kUnknown = 0x54;
    if (!answered)
        return COMMAND_UNANSWERED;
    const bool refusal = answerCode == kError || answerCode == kChecksumError || answerCode == kUnknown;
    if (PayoutDevice(sent.Command) == 0)
        return refusal ? COMMAND_REFUSED : COMMAND_TAKEN;
    if (answerCode == kDone)
        return COMMAND_TAKEN;
    // Only a refusal of the first sending says the board did nothing: an
    // earlier sending may have been taken with its answer lost.
    return refusal && attempt == 1 ? COMMAND_REFUSED : COMMAND_UNANSWERED;
}

void TBoardFrame::AwaitCount(int device, bool doubt)
{
    TPayoutFollow& f = mFollow[device - 1];
    PaidCount(device) = PAID_AWAITED;
    f.Before = f.Reported;
    f.Doubt = doubt;
    f.Pending = false;
}

void TBoardFrame::CommandAnswered(const TMessage& sent, TCommandOutcome outcome, int ackCode, int failCode)
{
    const int device = PayoutDevice(sent.Command);
    if (device == 0) {
        if (outcome != COMMAND_TAKEN) {
            Log(0xD04, "%s: command 0x%02X given up", Config().ThreadName.c_str(), sent.Command);
            Post(failCode, 0, sent.Command);
        }
        return;
    }
    const int count = device == 3 ? (sent.Data.empty() ? 0 : sent.Data[0])
                                  : (sent.Data.size() < 2 ? 0 : sent.Data[0] | (sent.Data[1] << 8));
    const bool refillTest = sent.Command == 0x22 || sent.Command == 0x23;
    if (outcome == COMMAND_REFUSED) {
        // The count stays an older payout's: nothing the board reports is
        // booked for this one.
        {
            std::lock_guard<std::mutex> lock(StatusMutex());
            mFollow[device - 1].Pending = false;
        }
        Log(0xD05, "%s: payout of %d on device %d refused, nothing of it is paid", Config().ThreadName.c_str(),
            count, device);
        Post(failCode, device, count);
        return;
    }
    if (outcome == COMMAND_UNANSWERED) {
        {
            std::lock_guard<std::mutex> lock(StatusMutex());
            AwaitCount(device, !refillTest);
        }
        Log(0xD05, "%s: payout of %d on device %d not answered: in doubt, the board's count tells what it pays",
            Config().ThreadName.c_str(), count, device);
        Post(failCode, device, count);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(StatusMutex());
        TBoardStatus& s = BoardStatus();
        AwaitCount(device, false);
        if (device == 3) {
            s.BillRecyclerBillsPayoutRemain = count;
            s.BillRecyclerBillsUnableToPay = 0;
        } else {
            (device == 1 ? s.H1CTG : s.H2CTG) = count;
        }
    }
    if (!refillTest)
        Post(ackCode, device, count);
}

void TBoardFrame::ReportPaid(int device, int reported, int coinOutCode)
{
    TPayoutFollow& f = mFollow[device - 1];
    f.Reported = reported;
    ++f.Reports;
    int32_t& kept = PaidCount(device);
    if (kept == PAID_NOT_TAKEN)
        return;
    if (kept == PAID_UNKNOWN) {
        kept = reported;
        return;
    }
    if (kept == PAID_AWAITED) {
        // Not seen before the payout: the first count seen stands for it.
        if (f.Before < 0)
            f.Before = reported;
        // Still the older payout's; a count that stays 0 is this payout's
        // once the device is on it.
        if (reported == f.Before && (reported != 0 || !DeviceBusy(device)))
            return;
        kept = 0;
    }
    if (device == 3 && reported > kept)
        Post(coinOutCode, 3, 0);
    while (device != 3 && reported > kept) {
        ++kept;
        Post(coinOutCode, device, reported - kept);
    }
    // A lower count: the board reset its counter.
    kept = reported;
}

bool TBoardFrame::DeviceBusy(int device) const
{
    const TBoardStatus& s = BoardStatus();
    if (device == 3)
        return s.BillRecyclerIsPaying || s.BillRecyclerBillsPayoutRemain > 0;
    return device == 1 ? s.H1Running || s.H1CTG > 0 : s.H2Running || s.H2CTG > 0;
}

bool TBoardFrame::PayoutInDoubt(int device) const
{
    return device >= 1 && device <= 3 && mFollow[device - 1].Doubt;
}

bool TBoardFrame::PayoutPending(int device) const
{
    return device >= 1 && device <= 3 && mFollow[device - 1].Pending;
}

uint32_t TBoardFrame::CountsReported(int device) const
{
    return device >= 1 && device <= 3 ? mFollow[device - 1].Reports : 0;
}

bool TBoardFrame::PayoutCountAwaited(int device) const
{
    if (device < 1 || device > 3)
        return false;
    const TBoardStatus& s = BoardStatus();
    return (device == 1 ? s.H1CP : device == 2 ? s.H2CP : s.BillRecyclerBillsPaidOut) == PAID_AWAITED;
}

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

// What the board's driver follows of a device's payout, under the status lock.
template <class T>
T AskPayout(void* h, int device, T (TBoardFrame::*question)(int) const, T fallback = T())
{
    if (h == nullptr)
        return fallback;
    const TBoardFrame* d = TBoardFrame::Of(h);
    std::lock_guard<std::mutex> lock(d->StatusMutex());
    return (d->*question)(device);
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
bool IsPayoutInDoubt(void* h, int device) { return AskPayout(h, device, &TBoardFrame::PayoutInDoubt); }
bool IsPayoutCountAwaited(void* h, int device) { return AskPayout(h, device, &TBoardFrame::PayoutCountAwaited); }
bool IsPayoutPending(void* h, int device) { return AskPayout(h, device, &TBoardFrame::PayoutPending); }
uint32_t CountsReported(void* h, int device) { return AskPayout(h, device, &TBoardFrame::CountsReported); }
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
int32_t GetBillRecyclerBillsPaidOut(void* h)
{
    const int32_t paid = Read(h, 0, &TBoardStatus::BillRecyclerBillsPaidOut);
    return paid < 0 ? 0 : paid;
}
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
