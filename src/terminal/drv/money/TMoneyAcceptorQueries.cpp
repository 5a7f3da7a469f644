// The device queries and commands of the money device manager: each goes to
// the driver of the device in use, or gives its default without one.
#include "terminal/drv/money/TMoneyAcceptor.h"
#include "terminal/drv/money/TBillValidatorModels.h"

// Answers from the configured types alone and asks no driver, so true says nothing about the link.
// For that, ask IsBillAcceptorCommunicationOK.
bool TMoneyAcceptor::IsBillAcceptorConnected() const
{
    return BillAcceptorType != 0 || CoinsType == COIN_HOPPER_BOARD || CoinsType == COIN_RZ_BOARD;
}

bool TMoneyAcceptor::IsCoinCommunicationOK() const
{
    const TCoinBoard* board = Board();
    return board && board->IsCommunicationOK(hCoinsDriver);
}

bool TMoneyAcceptor::IsCoinAcceptorCommunicationOK() const
{
    const TCoinBoard* board = Board();
    return board && board->IsCoinCommunicationOK(hCoinsDriver);
}

bool TMoneyAcceptor::IsHopperCommunicationOK(int hopper) const
{
    const TCoinBoard* board = Board();
    return board && board->IsHopperCommunicationOK(hCoinsDriver, hopper);
}

bool TMoneyAcceptor::IsBillAcceptorCommunicationOK() const
{
    // A validator model's answer is final, even when it is false. The board is asked only when
    // mBillModel gives no model, and it uses the coin driver's handle, not the validator's.
    if (const TBillValidatorModel* model = BillValidatorModel(mBillModel))
        return model->communicationOK(hBillAcceptorDriver);
    const TCoinBoard* board = RecyclerBoard();
    return board && board->IsBillCommunicationOK(hCoinsDriver);
}

// The board's own validator takes the bills: none beside one of the serial
// validators.
const TCoinBoard* TMoneyAcceptor::RecyclerBoard() const
{
    // Compares the configured type, not the model in mBillModel. A serial validator set up in
    // BillAcceptorType therefore rules the board out even when BillValidatorModel gives nothing
    // for it.
    for (size_t i = 0; i < kBillValidatorModelCount; ++i)
        if (BillAcceptorType == kBillValidatorModels[i].typeCode)
            return nullptr;
    return PayingRecyclerBoard();
}

// The board's recycler pays out whichever validator takes the bills in: the
// board reports whether it reaches it.
const TCoinBoard* TMoneyAcceptor::PayingRecyclerBoard() const
{
    // The mask accepts a CoinsType that carries further bits beside all those of COIN_RZ_BOARD,
    // while COIN_HOPPER_BOARD must match exactly. Callers check the result for null.
    if ((CoinsType & COIN_RZ_BOARD) == COIN_RZ_BOARD || CoinsType == COIN_HOPPER_BOARD)
        return TCoinBoard::Find(CoinsType);
    return nullptr;
}

bool TMoneyAcceptor::IsBillRecyclerCommunicationOK() const
{
    // The recycler is asked only once the board reports its validator reachable; a failed bill
    // link gives false without the second query.
    const TCoinBoard* board = PayingRecyclerBoard();
    return board && board->IsBillCommunicationOK(hCoinsDriver) && board->IsBillRecyclerCommunicationOK(hCoinsDriver);
}

// ---------------------------------------------------------------- recycler

namespace {

// The board that answers a recycler operation: only while its validator
// communicates.
template <class R, class F>
R AskRecycler(const TCoinBoard* board, void* h, R fallback, F f)
{
    // Every lambda passed in as f may use its board pointer unchecked, because f runs only past
    // this test. R is named at the call, so the fallback and the lambda's result both convert to
    // it.
    if (board == nullptr || !board->IsBillCommunicationOK(h))
        return fallback;
    return f(board);
}

} // namespace

// Defines one const query per use. The first name is the method of this class, the last the board
// method it calls; they can differ, as in GetBillRecyclerBillsUnableToPayout. The cast turns a
// nonzero driver result into true for the bool queries.
#define RECYCLER_QUERY(name, type, fallback, call)                                                            \
    type TMoneyAcceptor::name() const                                                                          \
    {                                                                                                          \
        return AskRecycler<type>(PayingRecyclerBoard(), hCoinsDriver, fallback,                                      \
                                 [this](const TCoinBoard* b) { return static_cast<type>(b->call(hCoinsDriver)); }); \
    }

// With no board or a silent validator, full and empty both read false and the counts read 0. A
// false here is therefore no proof of the opposite state, nor a 0 count proof that nothing is
// pending.
RECYCLER_QUERY(IsBillRecyclerFull, bool, false, IsBillRecyclerFull)
RECYCLER_QUERY(IsBillRecyclerEmpty, bool, false, IsBillRecyclerEmpty)
RECYCLER_QUERY(IsBillRecyclerPaying, bool, false, IsBillRecyclerPaying)
RECYCLER_QUERY(GetBillRecyclerBillsAvailableToPayout, int, 0, GetBillRecyclerBillsAvailableToPayout)
RECYCLER_QUERY(GetBillRecyclerBillsPayoutRemain, int, 0, GetBillRecyclerBillsPayoutRemain)
RECYCLER_QUERY(GetBillRecyclerBillsPaidOut, int, 0, GetBillRecyclerBillsPaidOut)
RECYCLER_QUERY(GetBillRecyclerBillsUnableToPayout, int, 0, GetBillRecyclerBillsUnableToPay)
RECYCLER_QUERY(GetBillRecyclerBillsFromStoreToStacker, int, 0, GetBillRecyclerBillsFromStoreToStacker)
RECYCLER_QUERY(GetBillRecyclerBillsToStackRemain, int, 0, GetBillRecyclerBillsToStackRemain)
#undef RECYCLER_QUERY

bool TMoneyAcceptor::BillRecyclerDispenseBills(uint16_t bills)
{
    return AskRecycler<bool>(PayingRecyclerBoard(), hCoinsDriver, false,
                             [&](const TCoinBoard* b) { return b->BillRecyclerPayout(hCoinsDriver, bills) != 0; });
}

// Sends the stop only while the validator communicates. ClearHoperCTG sends the same stop to the
// board without that condition.
bool TMoneyAcceptor::BillRecyclerDispenseEmergencyStop()
{
    return AskRecycler<bool>(PayingRecyclerBoard(), hCoinsDriver, false,
                             [&](const TCoinBoard* b) { return b->BillRecyclerDispenseEmergencyStop(hCoinsDriver) != 0; });
}

bool TMoneyAcceptor::BillRecyclerEmptyStoreToCashbox()
{
    return AskRecycler<bool>(PayingRecyclerBoard(), hCoinsDriver, false,
                             [&](const TCoinBoard* b) { return b->BillRecyclerEmptyStoreToCashbox(hCoinsDriver) != 0; });
}

// ---------------------------------------------------------------- hoppers

int TMoneyAcceptor::ClearHoperCTG(int device, int count)
{
    const TCoinBoard* board = Board();
    if (board == nullptr)
        return -1;
    // The hoppers can drop a given count. The board's own result is not looked at: 0 means the
    // request was passed on, -1 that there is no board or the device is unknown.
    if (device == HOPPER_1 || device == HOPPER_2) {
        board->ResetHoper(hCoinsDriver, device, count);
        return 0;
    }
    if (device == RECYCLER) {
        // The recycler can only abort everything, so a partial count is logged and then carried
        // out as a full stop. With 3 bills to pay and 2 it could not pay, GetHoperCTG gives 5: a
        // count of 0 or 5 passes silently, 2 is logged.
        if (count != 0 && count != GetHoperCTG(RECYCLER))
            Log(0x603, "Unable to cancel just %d bills! Recycler only know to abort, canceling whole recycler payment.",
                count);
        board->BillRecyclerDispenseEmergencyStop(hCoinsDriver);
        return 0;
    }
    return -1;
}

// Hoppers only: RECYCLER gets -1. A return of 0 says the board was told to resume, not that coins
// are moving again.
int TMoneyAcceptor::ResumeHoper(int device)
{
    const TCoinBoard* board = Board();
    if (board == nullptr || (device != HOPPER_1 && device != HOPPER_2))
        return -1;
    board->ResumeHoper(hCoinsDriver, device);
    return 0;
}

// The coin count comes before the device here, while ClearHoperCTG takes the device first. Both
// are int, so swapped arguments still compile.
int TMoneyAcceptor::FillHoper(int coins, int device)
{
    const TCoinBoard* board = Board();
    if (board == nullptr || (device != HOPPER_1 && device != HOPPER_2))
        return -1;
    board->RefillHoper(hCoinsDriver, device, coins);
    return 0;
}

int TMoneyAcceptor::SetHoperStock(int coins, int device)
{
    const TCoinBoard* board = Board();
    if (board == nullptr || (device != HOPPER_1 && device != HOPPER_2))
        return -1;
    board->SetHoperStock(hCoinsDriver, device, coins);
    return 0;
}

// Pays coins from a hopper or bills from the recycler, in a fixed order: refuse while the last
// payout is open, put the new one on record, reset the counts, then tell the device. Returns 0
// once the device has accepted the payout, not once it is paid, and -1 for every refusal.
int TMoneyAcceptor::PayViaHopper(int coins, int device)
{
    const TCoinBoard* board = Board();
    // This range check also guards the arrays below, which are indexed by device - 1. It relies on
    // the two hoppers and the recycler having consecutive numbers.
    if (board == nullptr || device < HOPPER_1 || device > RECYCLER)
        return -1;
    // The earlier payout's record and counts stay: its coins are still owed.
    if (PayoutUnsettled(device)) {
        Log(0x605, "%s(%d): the payout of %d is refused, %s.", device == RECYCLER ? "Recycler" : "Hopper", device,
            coins,
            AwaitsCountAfterSettlement(device) ? "it has not shown its count since the attendant's settlement"
                                               : "the last payout is not settled");
        return -1;
    }
    // The count is on record, its credits held apart, before the device has it.
    if (!mTestModeOn && coins > 0 && !HoldPayoutRecord(device, coins)) {
        // Leaving here, before the counts are reset, keeps the state of the earlier payout as it
        // was, and the device has heard nothing.
        Log(0x605, "%s(%d): the payout of %d could not be recorded; not paid.", device == RECYCLER ? "Recycler" : "Hopper",
            device, coins);
        return -1;
    }
    // The old counts are dropped only now, after both refusals above. Resetting them earlier would
    // lose the earlier payout's figures when the new one is turned down.
    mSettledGiven[device - 1] = 0;
    mLateBase[device - 1] = 0;
    // A refill test pays without credit: nothing to book or hand over.
    mGiven[device - 1] = mTestModeOn ? 0 : coins;
    mLeft[device - 1] = 0;
    mBooked[device - 1] = 0;
    // mGiven is set before this call, so the count is in place when the device starts. On refusal
    // the record is closed only if mGiven is above 0, which matches the hold above: with test mode
    // on, or a count of 0, none was opened.
    const int queued = device == RECYCLER ? board->BillRecyclerPayout(hCoinsDriver, coins)
                                          : board->HopperPayOut(hCoinsDriver, device, coins);
    if (queued == 0)
        return 0;
    // Refused: nothing of it will leave, nothing is owed.
    if (mGiven[device - 1] > 0)
        ClosePayoutRecord(device);
    // Cleared after the record is closed. A refused payout of 20 thus ends with mGiven, mLeft and
    // mBooked all at 0, as if it had not been asked for.
    mGiven[device - 1] = 0;
    Log(0x604, "%s(%d) refused a payout of %d.", device == RECYCLER ? "Recycler" : "Hopper", device, coins);
    return -1;
}

// Uses the board's separate test call, for hoppers only. It does not check for an unsettled
// payout, opens no record and leaves the per-device counts alone, unlike PayViaHopper.
int TMoneyAcceptor::PayViaHopperTestMode(int coins, int device)
{
    const TCoinBoard* board = Board();
    if (board == nullptr || (device != HOPPER_1 && device != HOPPER_2))
        return -1;
    board->HopperPayOutTestMode(hCoinsDriver, device, coins);
    return 0;
}

bool TMoneyAcceptor::IsHoperFull(int device) const
{
    const TCoinBoard* board = Board();
    if (board == nullptr)
        return false;
    if (device == HOPPER_1 || device == HOPPER_2)
        return board->IsHoperFull(hCoinsDriver, device);
    // Asks the driver directly, whereas the IsBillRecyclerFull of this class first requires the
    // validator to communicate.
    return device == RECYCLER && board->IsBillRecyclerFull(hCoinsDriver);
}

bool TMoneyAcceptor::IsHoperLow(int device) const
{
    const TCoinBoard* board = Board();
    if (board == nullptr)
        return false;
    if (device == HOPPER_1 || device == HOPPER_2)
        return board->IsHoperLow(hCoinsDriver, device);
    // For the recycler, low means empty: there is no earlier warning while some bills are left.
    return device == RECYCLER && board->IsBillRecyclerEmpty(hCoinsDriver);
}

bool TMoneyAcceptor::IsHoperErrorAndCoinsPending(int device) const
{
    const TCoinBoard* board = Board();
    if (board == nullptr)
        return false;
    if (device == HOPPER_1 || device == HOPPER_2)
        return board->IsHoperErrorAndCoinsPending(hCoinsDriver, device);
    // Bills the recycler could not pay stand in for the hopper's error state.
    return device == RECYCLER && board->GetBillRecyclerBillsUnableToPay(hCoinsDriver) != 0;
}

int TMoneyAcceptor::GetHoperCTG(int device) const
{
    const TCoinBoard* board = Board();
    if (board == nullptr)
        return 0;
    if (device == HOPPER_1 || device == HOPPER_2)
        return board->GetHoperCTG(hCoinsDriver, device);
    // Bills it could not pay are still owed, so they count along with those still to come: 3
    // remaining and 2 unpayable give 5. The 0 returned without a board looks the same as nothing
    // owed.
    if (device == RECYCLER)
        return board->GetBillRecyclerBillsPayoutRemain(hCoinsDriver) +
               board->GetBillRecyclerBillsUnableToPay(hCoinsDriver);
    return 0;
}

// A hopper has stopped when it owes no coin; the recycler when it has no
// bill left to pay (its count of bills it could not pay stays until the
// next payout).
bool TMoneyAcceptor::DeviceStopped(int device) const
{
    const TCoinBoard* board = Board();
    if (board == nullptr)
        return true;
    // GetHoperCTG would not do here. With 0 bills remaining and 2 unpayable it gives 2, and the
    // recycler would seem to be running until its next payout.
    if (device == RECYCLER)
        return board->GetBillRecyclerBillsPayoutRemain(hCoinsDriver) == 0;
    return GetHoperCTG(device) == 0;
}

int TMoneyAcceptor::GetHoperCP(int device) const
{
    const TCoinBoard* board = Board();
    if (board == nullptr)
        return 0;
    if (device == HOPPER_1 || device == HOPPER_2)
        return board->GetHoperCP(hCoinsDriver, device);
    return device == RECYCLER ? board->GetBillRecyclerBillsPaidOut(hCoinsDriver) : 0;
}

int TMoneyAcceptor::GetHoperStock(int device) const
{
    const TCoinBoard* board = Board();
    // The device number is not filtered here, so the board decides what it answers for RECYCLER or
    // an unknown number.
    return board ? board->GetHoperStock(hCoinsDriver, device) : 0;
}

// The value of a single coin or bill, read from members, so it works without a board. Multiply it
// by a count to get an amount: 5 coins of 100 give 500 cents. An unknown device makes the amount
// 0.
int TMoneyAcceptor::GetHoperCoinsValueInCents(int device) const
{
    switch (device) {
    case HOPPER_1: return Hoper1CoinsValueCents;
    case HOPPER_2: return Hoper2CoinsValueCents;
    case RECYCLER: return Recycler1BillValueCents;
    default: return 0;
    }
}

// ---------------------------------------------------------------- coin system

int TMoneyAcceptor::IsMoneyAcceptanceDisabled() const
{
    const TCoinBoard* board = Board();
    // Without a board this gives 0 as well, so 0 alone does not show that money is being accepted.
    return board && board->IsMoneyAcceptanceDisabled(hCoinsDriver) ? 1 : 0;
}

int TMoneyAcceptor::ExternalEEPROMSetAutopollInterval(uint8_t seconds)
{
    const TCoinBoard* board = Board();
    return board ? board->ExternalEEPROMSetAutopollInterval(hCoinsDriver, seconds) : 0;
}

bool TMoneyAcceptor::ExternalEEPROMIsConnected() const
{
    const TCoinBoard* board = Board();
    return board && board->ExternalEEPROMIsConnected(hCoinsDriver);
}

// The length is a uint8_t, so one call carries at most 255 bytes and a larger block needs several.
// The buffer must hold at least length bytes.
int TMoneyAcceptor::ExternalEEPROMWrite(uint16_t address, const uint8_t* buffer, uint8_t length)
{
    const TCoinBoard* board = Board();
    return board ? board->ExternalEEPROMWrite(hCoinsDriver, address, buffer, length) : 0;
}

int TMoneyAcceptor::ExternalEEPROMFetchData(uint16_t address, uint8_t length)
{
    const TCoinBoard* board = Board();
    if (board == nullptr)
        return 0;
    // Cleared before the request goes out. Clearing it afterwards could wipe out the notice of an
    // answer that had already arrived.
    mExternalEEPROMIsNewDataReady = false;
    return board->ExternalEEPROMFetchData(hCoinsDriver, address, length);
}

// Neither checks nor clears the new-data flag; the caller asks ExternalEEPROMIsNewDataReady first.
// The destination needs room for length bytes.
int TMoneyAcceptor::ExternalEEPROMRead(uint8_t* destination, uint8_t length)
{
    const TCoinBoard* board = Board();
    return board ? board->ExternalEEPROMRead(hCoinsDriver, destination, length) : 0;
}

// Reading the flag also clears it: after one arrival the first call gives true and the next false.
// Two separate pollers would take the notice from each other.
bool TMoneyAcceptor::ExternalEEPROMIsNewDataReady()
{
    const bool ready = mExternalEEPROMIsNewDataReady;
    mExternalEEPROMIsNewDataReady = false;
    return ready;
}

// Valid indexes are 0 to 7 here and 0 to 13 for the bills below. Outside them the value is 0, not
// an error.
int TMoneyAcceptor::GetCoinValueCents(int index) const { return index >= 0 && index < 8 ? CoinValueCents[index] : 0; }

int TMoneyAcceptor::GetBillValue(int index) const { return index >= 0 && index < 14 ? BillValue[index] : 0; }
