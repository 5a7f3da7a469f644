#pragma once
// What the coins and hoppers board and the RZ board both report in their
// status: the links of the devices behind them, the hoppers, the bill
// recycler and the board's memory. Each board's own status adds the rest.
// The owner reads it through the same calls on both boards.
#include <cstdint>
#include <functional>
#include <vector>

#include "terminal/drv/TDriverFrame.h"

namespace coinsserial {

struct TMessage;

// The paid counts (H1CP, H2CP, BillRecyclerBillsPaidOut) are those of the
// last payout command the board took; below 0 they read as 0 and mean:
constexpr int32_t PAID_UNKNOWN = -500;     // not seen since the start: the next answer's count is taken silently
constexpr int32_t PAID_NOT_TAKEN = -1000;  // a payout queued or refused: the board's count is an older payout's
// A payout taken, or sent and never answered: the board's count is still
// the older payout's until it moves away from the count the board showed
// before (a board clears it when it takes a payout, however many answers
// later); from then on it is this payout's.
constexpr int32_t PAID_AWAITED = -2;

// How the board met a command: it took it ("done"), refused it in an
// answer to its first sending, or left it unanswered (no answer, a garbled
// one, or a refusal of a repeat whose first sending may have been taken).
enum TCommandOutcome { COMMAND_TAKEN, COMMAND_REFUSED, COMMAND_UNANSWERED };

// The paying device of a board command: 1, 2 hopper, 3 recycler; 0 for
// another command. Refill-test payouts count as their hopper's.
int PayoutDevice(uint8_t command);

struct TBoardStatus {
    uint8_t FirmwareVersion = 0;
    uint8_t ProtocolVersion = 0;
    bool COIN1_CommunicationOk = false;
    bool HOPPER1_CommunicationOk = false;
    bool HOPPER2_CommunicationOk = false;
    bool BILL1_CommunicationOk = false;
    bool BILL_RECYCLER1_CommunicationOk = false;
    uint8_t DeviceWorkingMode = 255;
    bool ConfigurationUpdatePending = false;
    uint8_t EEPROM_DATA_CACHE[255] = {};
    uint8_t EEPROM_DATA_LENGTH = 0;
    bool H1Full = false, H2Full = false;
    bool H1Low = false, H2Low = false;
    bool H1ErrorCoinsPending = false, H2ErrorCoinsPending = false;
    bool H1Running = false, H2Running = false;
    bool MoneyAcceptanceDisabled = true;
    bool BillRecyclerFull = false, BillRecyclerEmpty = true, BillRecyclerIsPaying = false;
    int32_t BillRecyclerBillsAvailableToPayout = 0;
    int32_t BillRecyclerBillsPaidOut = PAID_UNKNOWN;
    int32_t BillRecyclerBillsPayoutRemain = 0;
    int32_t BillRecyclerBillsUnableToPay = 0;
    int32_t BillRecyclerBillsFromStoreToStacker = 0;
    int32_t BillRecyclerBillsToStackRemain = 0;
    // The status showed a ticket code to read: the read is asked once per ticket.
    bool TicketCodeReadable = false;
    char LastTicketBarcodeData[50] = {};
    bool ExternalEEPROMConnected = true;
    bool NonVolatileMemoryIntegrityCheckFailure = false;
    int32_t H1CTG = 0, H2CTG = 0;
    // -500: not yet in step with the board's count; -2: a payout awaited.
    int32_t H1CP = PAID_UNKNOWN, H2CP = PAID_UNKNOWN;
    int32_t H1CurrentStock = 0, H2CurrentStock = 0;
};

// The frame of a board driver that reports a TBoardStatus: the owner's
// handle, and the record every state gets, is this base.
// The working state's record of a board driver (both boards poll alike).
struct TPollData : drv::TStateData {
    uint32_t WatchDog = 0;
    uint16_t PollID = 0;
    uint16_t consecutiveConfigUpdateRq = 0;
    bool consecutiveFlushBuffers = false;
    bool TicketInsteadOfBill = false;
};

class TBoardFrame : public drv::TDriverFrame {
public:
    using drv::TDriverFrame::TDriverFrame;
    static TBoardFrame* Of(void* handle) { return static_cast<TBoardFrame*>(handle); }
    void* Handle() { return static_cast<TBoardFrame*>(this); }
    // The board's status; read and written under the status lock.
    virtual const TBoardStatus& BoardStatus() const = 0;
    TBoardStatus& BoardStatus() { return const_cast<TBoardStatus&>(static_cast<const TBoardFrame*>(this)->BoardStatus()); }

    // Owner's thread, before a payout command is queued. A device takes a
    // new payout only once its last one is settled: no command of it waits
    // for its answer, the board has shown that payout's count and owes
    // nothing more of it. A count the board is still reporting would be
    // lost under the next payout's. Taken: until the board takes it,
    // nothing the board reports is this payout's. False: nothing changed.
    bool TakePayout(int device);
    // A payout command queued by `queue` (its result is given) once the
    // device takes the payout; -1 when it does not.
    int QueuePayout(int device, const std::function<int()>& queue);
    // Driver thread, after the exchange of a command. A payout is taken
    // only with "done"; the board owes its count then and the
    // acknowledgement (device, count; none for a refill test) is posted. A
    // refused payout pays nothing: the failure posts (device, count). An
    // unanswered payout is in doubt: the board may have taken it, so its
    // count is followed as a taken one's, and the failure (device, count)
    // is posted with the payout marked in doubt. Another command's failure
    // posts (0, command).
    void CommandAnswered(const TMessage& sent, TCommandOutcome outcome, int ackCode, int failCode);
    // The outcome of an exchange: `answered` with the board's answer code,
    // taken on "done" (or, for other commands, any answer but a refusal).
    static TCommandOutcome Outcome(const TMessage& sent, bool answered, uint8_t answerCode, int attempt);
    // Driver thread, under the status lock: the device's paid count in a
    // status answer. Each coin beyond the kept count posts one coin-out
    // event (device, coins of the answer still to report); the recycler
    // posts one for all the bills of an answer (3, 0).
    void ReportPaid(int device, int reported, int coinOutCode);
    // Under the status lock: the device's last payout was never answered
    // (in doubt); the board has not yet shown that payout's count (awaited);
    // its command is queued or being sent, with no outcome yet (pending).
    bool PayoutInDoubt(int device) const;
    bool PayoutCountAwaited(int device) const;
    bool PayoutPending(int device) const;
    // Under the status lock: how many status answers have shown the
    // device's count since the driver started.
    uint32_t CountsReported(int device) const;
    // Messages of payout commands dropped unsent (the link was lost): the
    // board never had them, each fails as a refused one.
    void PayoutsDropped(const std::vector<TMessage>& dropped, int ackCode, int failCode);

private:
    int32_t& PaidCount(int device);
    void AwaitCount(int device, bool doubt);
    // The board shows the device paying or owing (its own report).
    bool DeviceBusy(int device) const;

    struct TPayoutFollow {
        int32_t Reported = -1;  // the board's count in its last answer; -1 none yet
        int32_t Before = -1;    // the count it showed before the awaited payout
        bool Doubt = false;
        bool Pending = false;   // its command queued or being sent, no outcome yet
        uint32_t Reports = 0;   // status answers that showed its count
    };
    TPayoutFollow mFollow[3];
};

// The owner's status calls, the same on both boards: false or 0 for a
// null handle (true for IsMoneyAcceptanceDisabled). Hopper 1 or 2.
namespace boardstatus {

bool IsCommunicationOK(void* h);
bool IsCoinCommunicationOK(void* h);
bool IsBillCommunicationOK(void* h);
bool IsBillRecyclerCommunicationOK(void* h);
bool IsHopperCommunicationOK(void* h, int hopper);
bool IsHoperFull(void* h, int hopper);
bool IsHoperLow(void* h, int hopper);
bool IsHoperErrorAndCoinsPending(void* h, int hopper);
int32_t GetHoperCTG(void* h, int hopper);  // 0 for an id other than 1 and 2
int32_t GetHoperCP(void* h, int hopper);   // never below 0
// The device's (1, 2 hopper, 3 recycler) last payout command went
// unanswered; its count is not yet shown by the board; its command still
// waits to be sent or answered.
bool IsPayoutInDoubt(void* h, int device);
bool IsPayoutCountAwaited(void* h, int device);
bool IsPayoutPending(void* h, int device);
// Status answers that showed the device's count since the driver started.
uint32_t CountsReported(void* h, int device);
int32_t GetHoperStock(void* h, int hopper);
bool IsMoneyAcceptanceDisabled(void* h);
bool IsBillRecyclerFull(void* h);
bool IsBillRecyclerEmpty(void* h);
bool IsBillRecyclerPaying(void* h);
int32_t GetBillRecyclerBillsAvailableToPayout(void* h);
int32_t GetBillRecyclerBillsPaidOut(void* h);
int32_t GetBillRecyclerBillsPayoutRemain(void* h);
int32_t GetBillRecyclerBillsUnableToPay(void* h);
int32_t GetBillRecyclerBillsFromStoreToStacker(void* h);
int32_t GetBillRecyclerBillsToStackRemain(void* h);
uint8_t GetDeviceWorkingMode(void* h);
bool ExternalEEPROMIsConnected(void* h);

} // namespace boardstatus

} // namespace coinsserial
