// Cash-out through the bill recycler and the hoppers, and the handpay of
// what they cannot pay. Only what left the station is booked as paid (each
// payout step); the rest was never booked and goes to the attendant as it is.
#include <algorithm>
#include <utility>

#include "RollbackTransaction.h"
#include "TAnyGameClient.h"
#include "TApplication.h"
#include "TDBManager.h"
#include "TLangMessages.h"
#include "TParamMan.h"
#include "TStandaloneBalanceManager.h"
#include "TTaskAdapters.h"
#include "Ticks.h"
#include "terminal/drv/money/TMoneyAcceptor.h"

using tavik_sdl2::pApp;

namespace {

const uint32_t kStopWaitMs = 5000;
const uint32_t kStopPollMs = 10;
// How long a board may take to show a payout's count before the station
// waits for the attendant.
const uint32_t kReportWaitMs = 3000;
// Lock 10's own text, and its text while a payout is in doubt: composed
// here with the amount held, in the player's language, so it has no
// message id of its own (a catalogue row of the whole would drop the
// amount).
const int32_t kComposedLockText = -1;
const std::pair<int, const char*> kDoubtNotConfirmed{2101, "Payout not confirmed by the device"};
const std::pair<int, const char*> kDoubtAmountWaits{2116, "wait for the device"};
const std::pair<int, const char*> kDoubtCallAttendant{2117, "Please call the attendant."};
const int32_t kHopperErrorMessage = 307;
const char* const kHopperErrorText = "There was an error with the hopper.";
// What one payout command of the boards carries.
const int kMaxCoinsPerPayout = 0xFFFF;
const int kMaxBillsPerPayout = 0xFF;
// The attendant's words for what waits for a device: message id and English.
const std::pair<int, const char*> kWaitsForDevice{2113, "waits for the device"};
const std::pair<int, const char*> kCountOf{2110, "of"};
const std::pair<int, const char*> kCountShownPaid{2103, "shown paid"};
// A device settled by the attendant whose count was not seen since: two
// parts, a line of a box each.
const std::pair<int, const char*> kSettledDevice{2118, "settled"};
const std::pair<int, const char*> kNoPayoutUntilCount{2119, "no payout until its count is seen"};

std::string Say(TLangMessages* catalogue, const std::pair<int, const char*>& words, int language)
{
    return catalogue != nullptr ? catalogue->GetMessage2(words.first, words.second, language)
                                : std::string(words.second);
}

// The same inside a line.
std::string SayInLine(TLangMessages* catalogue, const std::pair<int, const char*>& words, int language)
{
    return catalogue != nullptr ? catalogue->GetMessageInLine(words.first, words.second, language)
                                : std::string(words.second);
}

} // namespace

void TMoneyAcceptor::OnHoperCashouRequest(std::string, void* data, void*)
{
    const int64_t credits = static_cast<int64_t>(reinterpret_cast<intptr_t>(data));
    // Whole currency units: a fraction stays on the balance.
    const int64_t cents = pClient ? pClient->CreditToMoneyCents(credits) / 100 * 100 : 0;
    HoperCashout(static_cast<int>(cents > 0x7FFFFFFF ? 0x7FFFFFFF / 100 * 100 : cents), true, true);
}

void TMoneyAcceptor::HandpayWholePayout()
{
    if (Station.CallAttendant)
        Station.CallAttendant(0, CANCELED_CREDITS, "");
}

int TMoneyAcceptor::HoperCashout(int cents, bool IgnoreHoperLevels, bool AllowPartialPayout)
{
    if (cents <= 0)
        return 0;
    // A device still answering for an earlier payout takes no new one: the
    // board's count of the two could not be told apart.
    for (int device = HOPPER_1; device <= RECYCLER; ++device)
        if (PayoutUnsettled(device) && !AwaitsCountAfterSettlement(device)) {
            Log(0x605, "%s(%d) has a payout not settled (%d given, %d seen paid): the cash-out goes to the attendant.",
                device == RECYCLER ? "Recycler" : "Hopper", device, mGiven[device - 1], mLeft[device - 1]);
            HandpayWholePayout();
            return -5;
        }
    // A refill test pays without booking: a player's cash-out never runs on it.
    if (isTestMode()) {
        Log(0x604, "Can not pay via hopper while REFIL/TEST MODE IS ENABLED.");
        HandpayWholePayout();
        return -1;
    }
    if (!IsCoinConnected()) {
        Log(0x604, "Can not pay via hopper. No device connected.");
        HandpayWholePayout();
        return -1;
    }
    if (!IsCoinCommunicationOK()) {
        Log(0x604, "Can not pay via hopper. %s", IsCoinConnected() ? "Communication error." : "No device connected.");
        HandpayWholePayout();
        return -1;
    }
    if (!IsHopperCommunicationOK(1) && !IsHopperCommunicationOK(2) && !IsBillRecyclerCommunicationOK()) {
        Log(0x604, "Communication error with hoppers/recycler.");
        HandpayWholePayout();
        return -1;
    }
    if (!(Hoper1MCID && Hoper1CoinsValueCents) && !(Hoper2MCID && Hoper2CoinsValueCents) &&
        !(Recycler1MCID && Recycler1BillValueCents)) {
        Log(0x604, "Can not pay via hopper. Hopper/Recycler MCID or PayoutValue is not set. Doing Hanpday..");
        HandpayWholePayout();
        return -2;
    }
    // A device that has not shown its count since the attendant settled its
    // payout cannot pay now: the others pay, or the cash-out goes on as for
    // a device whose link is down.
    int value[3] = {};
    for (int device = HOPPER_1; device <= RECYCLER; ++device) {
        value[device - 1] = GetHoperCoinsValueInCents(device);
        if (AwaitsCountAfterSettlement(device) && value[device - 1] > 0) {
            Log(0x605, "%s(%d) takes no payout until it shows its count after the attendant's settlement.",
                device == RECYCLER ? "Recycler" : "Hopper", device);
            value[device - 1] = 0;
        }
    }
    int rest = cents;
    int h[2] = {0, 0};
    int bills = 0;
    if (value[RECYCLER - 1] > 0 && IsBillRecyclerCommunicationOK()) {
        bills = rest / value[RECYCLER - 1];
        const int available = GetBillRecyclerBillsAvailableToPayout() - GetBillRecyclerBillsPayoutRemain();
        if (bills > available)
            bills = available;
        if (bills < 0)
            bills = 0;
        if (bills > kMaxBillsPerPayout)
            bills = kMaxBillsPerPayout;
        rest -= bills * value[RECYCLER - 1];
    }
    const int coin[2] = {value[0], value[1]};
    // The larger coin first; a shortage of its stock moves to the other.
    const int first = coin[0] >= coin[1] ? 0 : 1;
    const int second = 1 - first;
    if (coin[first] > 0 && IsHopperCommunicationOK(first + 1)) {
        h[first] = rest / coin[first];
        rest %= coin[first];
        if (rest != 0 && coin[second] > 0) {
            h[second] = rest / coin[second];
            rest %= coin[second];
        }
        if (!IgnoreHoperLevels) {
            const int stock1 = GetHoperStock(first + 1);
            if (stock1 < h[first]) {
                rest += coin[first] * (h[first] - stock1);
                h[first] = stock1;
                if (coin[second] != 0) {
                    h[second] += rest / coin[second];
                    rest %= coin[second];
                }
            }
            const int stock2 = GetHoperStock(second + 1);
            if (stock2 < h[second]) {
                rest += coin[second] * (h[second] - stock2);
                h[second] = stock2;
            }
        }
    }
    // A larger count would be refused or cut to its low bits by the board:
    // what one command cannot carry stays with the rest.
    for (int i = 0; i < 2; ++i)
        if (h[i] > kMaxCoinsPerPayout) {
            rest += (h[i] - kMaxCoinsPerPayout) * coin[i];
            h[i] = kMaxCoinsPerPayout;
        }
    if (!AllowPartialPayout && rest != 0) {
        HandpayWholePayout();
        return -4;
    }
    if (h[0] == 0 && h[1] == 0 && bills == 0) {
        HandpayWholePayout();
        return -5;
    }
    // A device that refuses its count pays nothing of it: its part stays. A
    // device with nothing to pay is not asked: a payout of 0 would restart
    // its count, and the count it holds is still its last payout's.
    const int counts[3] = {h[0], h[1], bills};
    for (int device = HOPPER_1; device <= RECYCLER; ++device)
        if (counts[device - 1] > 0 && PayViaHopper(counts[device - 1], device) != 0)
            rest += counts[device - 1] * GetHoperCoinsValueInCents(device);
    return rest;
}

void TMoneyAcceptor::OnBoardCommandFailed(int device, int countOrCommand)
{
    if (device < HOPPER_1 || device > RECYCLER) {
        Log(0x604, "Coin system: board command 0x%02X given up.", countOrCommand);
        return;
    }
    const char* name = device == RECYCLER ? "Recycler" : "Hopper";
    if (isTestMode()) {
        Log(0x601, "%s(%d) did not take the test payout of %d.", name, device, countOrCommand);
        return;
    }
    const int index = device - 1;
    if (mGiven[index] <= mLeft[index])
        return;  // nothing of this device is owed
    const TCoinBoard* board = Board();
    if (board && board->IsPayoutInDoubt(hCoinsDriver, device)) {
        // The board may have taken it: what it reports paid is booked, and
        // only what it then shows unpaid goes to the attendant.
        HopperStatus = "Payout in doubt";
        Log(0x605, "%s(%d) did not answer the payout of %d: in doubt, what the board reports paid is booked; "
                   "no handpay while it may still pay.",
            name, device, countOrCommand);
        Lock(LOCK_HOPPER_PAYOUT);
        return;
    }
    HopperStatus = "Payout refused";
    Log(0x605, "%s(%d) did not take the payout of %d: nothing of it is booked, it goes to a handpay.", name, device,
        countOrCommand);
    FinishHandpayOfRest(device);
}

void TMoneyAcceptor::HandpayUnpaidRest(int64_t credits)
{
    if (credits <= 0)
        return;
    if (mUnpaidHandler)
        mUnpaidHandler(credits, 11);
    else if (Station.CallAttendant)
        Station.CallAttendant(credits, CANCELED_CREDITS, "");
}

// The device is told to stop; once it has (its coins to go read 0), what it
// was given and did not pay goes to a handpay. The wait is a timed task on
// the logic thread, never a busy wait.
int TMoneyAcceptor::DoHandpayForValueNotPaidByHopper(int device)
{
    if (device < HOPPER_1 || device > RECYCLER)
        return -1;
    const int ctg = GetHoperCTG(device);
    if (ctg == 0 && mGiven[device - 1] <= mLeft[device - 1])
        Log(2, "DoHandpayForValueNotPaidByHopper:: nothing to HANDPAY(HopperId=%d)..", device);
    ClearHoperCTG(device, 0);
    if (DeviceStopped(device))
        return FinishHandpayOfRest(device);
    mHandpayWaiting |= 1 << (device - 1);
    mHandpayWaitStart[device - 1] = tavik_sdl2::GetTicks();
    if (pTaskHandpayWait == nullptr && pApp)
        pTaskHandpayWait = pApp->AddTimedTask(
            new tavik_sdl2::TtthMember<TMoneyAcceptor, void>(this, &TMoneyAcceptor::OnHandpayWait, kStopPollMs,
                                                             tavik_sdl2::TTimedTaskHandler::ENDLESS,
                                                             "TMoneyAcceptor::HandpayWait, 10"),
            tavik_sdl2::TASK_NORMAL);
    else if (pTaskHandpayWait)
        pTaskHandpayWait->Enable();
    return 0;
}

void TMoneyAcceptor::OnHandpayWait()
{
    for (int device = HOPPER_1; device <= RECYCLER; ++device) {
        const int bit = 1 << (device - 1);
        if ((mHandpayWaiting & bit) == 0)
            continue;
        if (DeviceStopped(device)) {
            mHandpayWaiting &= ~bit;
            FinishHandpayOfRest(device);
        } else if (tavik_sdl2::GetTicks() - mHandpayWaitStart[device - 1] > kStopWaitMs) {
            mHandpayWaiting &= ~bit;
            tavik_sdl2::TAppParam* p = pApp ? pApp->GetParam("BILL_CURRENCY", 15) : nullptr;
            const int rest = mGiven[device - 1] - mLeft[device - 1];
            Log(0x605, "Error starting handpay for %.2f%s. Can not payout from device coins&hoppers! Possible credit lost!",
                (rest > 0 ? rest : 0) * GetHoperCoinsValueInCents(device) / 100.0, p ? p->AsString().c_str() : "");
            // The rest stays on the balance: the station waits for the attendant.
            Lock(LOCK_HOPPER_PAYOUT);
            SetHoperStock(0, device);
        }
    }
    if (mHandpayWaiting == 0 && pTaskHandpayWait)
        pTaskHandpayWait->Disable();
}

int TMoneyAcceptor::FinishHandpayOfRest(int device)
{
    BookWhatLeft(device);
    const int index = device - 1;
    if (mCountUntold & (1 << index))
        return -1;  // the attendant settles it
    // The board has not shown this payout's count: it may still pay.
    const TCoinBoard* board = Board();
    if (board && mGiven[index] > mLeft[index] && board->IsPayoutCountAwaited(hCoinsDriver, device))
        return -1;
    if (mLeft[index] > mBooked[index])
        return -1;  // what left is not booked yet: no handpay on top
    const int rest = mGiven[index] - mLeft[index];
    // Settled: the counts stay at what left (not 0), so that a late report
    // of the same coins books nothing; the next payout starts them anew.
    mGiven[index] = mLeft[index];
    // Settled first: the rest's credits are back on the balance, and stopped
    // before the handpay, they stay there.
    const int64_t back = SettlePayoutRecord(device);
    if (rest > 0 && back > 0)
        HandpayUnpaidRest(back);
    return 0;
}

bool TMoneyAcceptor::PayoutUnsettled(int device) const
{
    if (device < HOPPER_1 || device > RECYCLER)
        return false;
    const int index = device - 1;
    return mGiven[index] > mLeft[index] || mLeftOver[index].pending || AwaitsCountAfterSettlement(device);
}

bool TMoneyAcceptor::AwaitsCountAfterSettlement(int device) const
{
    return device >= HOPPER_1 && device <= RECYCLER && (mAwaitingCount & (1 << (device - 1))) != 0;
}

bool TMoneyAcceptor::WatchPayoutReports()
{
    const TCoinBoard* board = Board();
    const uint32_t now = tavik_sdl2::GetTicks();
    bool unknown = false;
    for (int device = HOPPER_1; device <= RECYCLER; ++device) {
        const int index = device - 1;
        const int bit = 1 << index;
        if (mGiven[index] <= mLeft[index]) {
            mQuietSince[index] = 0;
            mHeldForAttendant &= ~bit;
            continue;
        }
        // Once held, lock 10 stands for it, and the attendant's release
        // lets the station go on; what the board shows later is still
        // booked.
        if (mHeldForAttendant & bit)
            continue;
        unknown = true;
        // Still being sent, paying, or handing its rest over: only its
        // outcome tells.
        const bool pending = board != nullptr && board->IsPayoutPending(hCoinsDriver, device);
        const bool awaited = board != nullptr && board->IsPayoutCountAwaited(hCoinsDriver, device);
        const bool quiet = !pending && (awaited || (DeviceStopped(device) && !IsHoperErrorAndCoinsPending(device) &&
                                                    (mHandpayWaiting & bit) == 0));
        if (!quiet) {
            mQuietSince[index] = 0;
            continue;
        }
        if (mQuietSince[index] == 0) {
            mQuietSince[index] = now | 1;
            continue;
        }
        if (now - mQuietSince[index] <= kReportWaitMs)
            continue;
        mHeldForAttendant |= bit;
        const char* name = device == RECYCLER ? "Recycler" : "Hopper";
        if (awaited)
            Log(0x605, "%s(%d): the board does not show the payout of %d; %d of it booked, nothing handpaid. "
                       "Please check the device.",
                name, device, mGiven[index], mBooked[index]);
        else
            Log(0x605, "%s(%d) stopped with %d of the %d it was given paid and reports nothing owed; %d booked, "
                       "nothing handpaid. Please check the device.",
                name, device, mLeft[index], mGiven[index], mBooked[index]);
        HopperStatus = "Payout in doubt";
        HoldPayoutInDoubt();
    }
    // Released by the attendant: the lock's own text again. Still held, its
    // text follows the language the screen shows (the player's key takes
    // nothing while the station is locked, but the language may be set
    // otherwise).
    if (mDoubtMessageShown && pClient && !pClient->Lock.IsIDLocked(LOCK_HOPPER_ERROR)) {
        pClient->Lock.SetLockIDMessage(LOCK_HOPPER_ERROR, kHopperErrorMessage, kHopperErrorText);
        mDoubtMessageShown = false;
    } else if (mDoubtMessageShown && pLangMessages != nullptr && pLangMessages->CurrentLanguageID != mDoubtLanguage) {
        ShowPayoutInDoubt();
    }
    return unknown;
}

void TMoneyAcceptor::HoldPayoutInDoubt()
{
    ShowPayoutInDoubt();
    Lock(LOCK_HOPPER_ERROR);
    mHopperErrorHeld = true;
}

std::string TMoneyAcceptor::PayoutInDoubtText(int language) const
{
    // The player is told how much waits for the device.
    int64_t held = 0;
    for (int device = HOPPER_1; device <= RECYCLER; ++device) {
        const int index = device - 1;
        if (pClient != nullptr && (mHeldForAttendant & (1 << index)) != 0 && mGiven[index] > mBooked[index])
            held += pClient->MoneyCentsToCredit(static_cast<int64_t>(mGiven[index] - mBooked[index]) *
                                                GetHoperCoinsValueInCents(device));
    }
    tavik_sdl2::TAppParam* currency = pApp ? pApp->GetParam("BILL_CURRENCY", 15) : nullptr;
    const std::string unit = currency != nullptr && !currency->AsString().empty() ? " " + currency->AsString() : "";
    const std::string notConfirmed = Say(pLangMessages, kDoubtNotConfirmed, language) + ".";
    const std::string call = Say(pLangMessages, kDoubtCallAttendant, language);
    if (held <= 0)
        return notConfirmed + " " + call;
    return notConfirmed + " " + MoneyText(held) + unit + " " + SayInLine(pLangMessages, kDoubtAmountWaits, language) +
           ". " + call;
}

void TMoneyAcceptor::ShowPayoutInDoubt()
{
    if (pClient == nullptr)
        return;
    // One language for all its words, should the player switch meanwhile.
    mDoubtLanguage = pLangMessages != nullptr ? pLangMessages->CurrentLanguageID.load() : -1;
    pClient->Lock.SetLockIDMessage(LOCK_HOPPER_ERROR, kComposedLockText, PayoutInDoubtText(mDoubtLanguage));
    mDoubtMessageShown = true;
}

// ---------------------------------------------------------------- the payout record

namespace {

// One statement on the payout record of (client, device), with an optional
// count; false when the database refused it.
bool RunPayoutRecordSql(TDBManager* db, const char* sql, const std::string& client, int device, int count = -1)
{
    if (db == nullptr)
        return false;
    return db->ExecuteSync<int>(
               [&](TGameDBSrv*, IBPP::Statement& st, IBPP::Transaction&) {
                   st->Prepare(sql);
                   int at = 1;
                   if (count >= 0)
                       st->Set(at++, static_cast<int32_t>(count));
                   st->Set(at++, client);
                   st->Set(at, static_cast<int32_t>(device));
                   st->Execute();
                   return 0;
               },
               -1, 0, false, true, false) == 0;
}

std::string ClientOf()
{
    return pApp ? pApp->ClientID() : std::string();
}

const char* DeviceName(int device)
{
    return device == TMoneyAcceptor::RECYCLER ? "Recycler" : "Hopper";
}

} // namespace

bool TMoneyAcceptor::HoldPayoutRecord(int device, int given)
{
    if (pDBMngr == nullptr || pClient == nullptr)
        return false;
    const int64_t credits =
        pClient->MoneyCentsToCredit(static_cast<int64_t>(given) * GetHoperCoinsValueInCents(device));
    const std::string client = ClientOf();
    const int result = pDBMngr->ExecuteSync<int>(
        [&](TGameDBSrv*, IBPP::Statement& st, IBPP::Transaction&) {
            st->Prepare("select RESULT from DEVICE_PAYOUT_HOLD_NEXT(?, ?, ?, ?)");
            st->Set(1, client);
            st->Set(2, static_cast<int32_t>(device));
            st->Set(3, static_cast<int32_t>(given));
            st->Set(4, credits);
            st->Execute();
            int32_t r = -9;
            if (st->Fetch())
                st->Get(1, r);
            if (r != 0)
                throw RollbackTransaction("payout hold");
            return 0;
        },
        -9, 0, false, true, false);
    pClient->PollCredits(true);
    if (result == 0)
        Log(0x604, "%s(%d): %lld credits held apart for its payout of %d until the device settles it.",
            DeviceName(device), device, static_cast<long long>(credits), given);
    return result == 0;
}

void TMoneyAcceptor::AckPayoutRecord(int device)
{
    RunPayoutRecordSql(pDBMngr, "update DEVICE_PAYOUTS set ACKED = 1 where CLIENT_IP = ? and DEVICE = ?", ClientOf(),
                       device);
}

// Runs inside the booking's transaction: the count and the booking commit
// together.
void TMoneyAcceptor::SetPayoutRecordBooked(int device, int booked)
{
    if (!RunPayoutRecordSql(pDBMngr, "update DEVICE_PAYOUTS set BOOKED = ? where CLIENT_IP = ? and DEVICE = ?",
                            ClientOf(), device, booked))
        throw RollbackTransaction("payout record");
}

// The credits of what left come back from the hold and are paid out at
// once, each kind as it was held: the balance ends where it was.
void TMoneyAcceptor::PayOutOfHold(int device, int count)
{
    TStandaloneBalanceManager* bm = Balance();
    const int mcid = device == HOPPER_1 ? Hoper1MCID : device == HOPPER_2 ? Hoper2MCID : Recycler1MCID;
    if (bm == nullptr || pClient == nullptr || pDBMngr == nullptr || mcid == 0)
        throw RollbackTransaction("no payout booking");
    // Booked in cents: no fraction dropped.
    const int64_t credits =
        pClient->MoneyCentsToCredit(static_cast<int64_t>(count) * GetHoperCoinsValueInCents(device));
    int64_t kinds[2] = {0, 0};
    const std::string client = ClientOf();
    const bool released = pDBMngr->ExecuteSync<int>(
                              [&](TGameDBSrv*, IBPP::Statement& st, IBPP::Transaction&) {
                                  st->Prepare("select RESULT, RES_CASHABLE, RES_NONRESTRICTED "
                                              "from DEVICE_PAYOUT_RELEASE(?, ?, ?)");
                                  st->Set(1, client);
                                  st->Set(2, static_cast<int32_t>(device));
                                  st->Set(3, credits);
                                  st->Execute();
                                  int32_t r = -1;
                                  if (st->Fetch()) {
                                      st->Get(1, r);
                                      st->Get(2, kinds[0]);
                                      st->Get(3, kinds[1]);
                                  }
                                  return r;
                              },
                              -1, 0, false, true, false) == 0;
    if (!released)
        throw RollbackTransaction("payout hold");
    pClient->PollCredits(true);
    // A record written before credits were held keeps them on the balance:
    // the part not held is paid from there, cashable first.
    const int64_t short_ = credits - kinds[0] - kinds[1];
    if (short_ > 0) {
        const int64_t cashable = std::max<int64_t>(0, std::min(short_, bm->GetBalance()[credit::CREDIT_CASHABLE]));
        kinds[0] += cashable;
        kinds[1] += short_ - cashable;
    }
    if (kinds[0] > 0 && bm->PayOUT(mcid, kinds[0], 11) != 0)
        throw RollbackTransaction("payout cashable");
    if (kinds[1] > 0 && bm->PayOUT(mcid, kinds[1], 12) != 0)
        throw RollbackTransaction("payout non-restricted");
    if (Station.CountMeter(device == RECYCLER ? 324 : 401, credits) != 0)
        throw RollbackTransaction("payout meters");
}

int64_t TMoneyAcceptor::SettlePayoutRecord(int device, int stated)
{
    if (pDBMngr == nullptr)
        return -1;
    const std::string client = ClientOf();
    int64_t back = -1;
    pDBMngr->ExecuteSync<int>(
        [&](TGameDBSrv*, IBPP::Statement& st, IBPP::Transaction&) {
            st->Prepare("select RESULT, RES_CREDITS from DEVICE_PAYOUT_SETTLE(?, ?, ?)");
            st->Set(1, client);
            st->Set(2, static_cast<int32_t>(device));
            st->Set(3, static_cast<int32_t>(stated));
            st->Execute();
            int32_t r = -1;
            int64_t credits = 0;
            if (st->Fetch()) {
                st->Get(1, r);
                st->Get(2, credits);
            }
            back = r == 0 ? credits : -1;
            return 0;
        },
        -1, 0, false, true, false);
    if (pClient)
        pClient->PollCredits(true);
    if (back > 0)
        Log(0x604, "%s(%d): %lld credits held for its payout are back on the balance.", DeviceName(device), device,
            static_cast<long long>(back));
    return back;
}

bool TMoneyAcceptor::BookPaidAfterSettlement(int device, bool seen)
{
    const int index = device - 1;
    const int shown = std::min(GetHoperCP(device), mSettledGiven[index]);
    const int late = std::max(0, shown - mLateBase[index]);
    if ((late == 0 && !seen) || pDBMngr == nullptr || pClient == nullptr)
        return late == 0;
    const int64_t credits =
        pClient->MoneyCentsToCredit(static_cast<int64_t>(late) * GetHoperCoinsValueInCents(device));
    const std::string client = ClientOf();
    const bool counted = pDBMngr->ExecuteSync<int>(
                             [&](TGameDBSrv*, IBPP::Statement& st, IBPP::Transaction&) {
                                 if (credits > 0 && Station.CountMeter(METER_PAID_AFTER_SETTLEMENT, credits) != 0)
                                     throw RollbackTransaction("late payout meter");
                                 st->Prepare("select RESULT from DEVICE_PAYOUT_LATE(?, ?, ?, ?, ?)");
                                 st->Set(1, client);
                                 st->Set(2, static_cast<int32_t>(device));
                                 st->Set(3, static_cast<int32_t>(late));
                                 st->Set(4, static_cast<int32_t>(std::max(shown, mLateBase[index])));
                                 st->Set(5, static_cast<int16_t>(seen ? 1 : 0));
                                 st->Execute();
                                 int32_t r = -1;
                                 if (st->Fetch())
                                     st->Get(1, r);
                                 if (r != 0)
                                     throw RollbackTransaction("late payout record");
                                 return 0;
                             },
                             -1, 0, false, true, false) == 0;
    if (!counted) {
        Log(0x605, "%s(%d) reported %d more paid after the attendant's settlement; they could not be counted.",
            DeviceName(device), device, late);
        return false;
    }
    mLateBase[index] = std::max(shown, mLateBase[index]);
    if (late > 0)
        Log(0x605, "%s(%d) reported %d more paid (%lld credits) after the attendant's settlement: counted on meter %d, "
                   "not on the balance.",
            DeviceName(device), device, late, static_cast<long long>(credits), METER_PAID_AFTER_SETTLEMENT);
    return true;
}

void TMoneyAcceptor::WatchSettledCounts()
{
    const TCoinBoard* board = Board();
    if (board == nullptr || mAwaitingCount == 0 || isTestMode())
        return;
    for (int device = HOPPER_1; device <= RECYCLER; ++device) {
        const int index = device - 1;
        if (!AwaitsCountAfterSettlement(device))
            continue;
        // Two answers: the first may have been asked for before the
        // settlement; the count the payout's own (not an older payout's
        // the board still shows), the device at rest, no command of it on
        // the way.
        const bool linked = device == RECYCLER ? IsBillRecyclerCommunicationOK() : IsHopperCommunicationOK(device);
        if (!linked || board->CountsReported(hCoinsDriver, device) < mReportsAtSettle[index] + 2 ||
            board->IsPayoutCountAwaited(hCoinsDriver, device) || board->IsPayoutPending(hCoinsDriver, device) ||
            !DeviceStopped(device))
            continue;
        if (!BookPaidAfterSettlement(device, true))
            continue;
        mAwaitingCount &= ~(1 << index);
        Log(0x604, "%s(%d) shows its count (%d) after the attendant's settlement of its payout of %d: it takes new "
                   "payouts again.",
            DeviceName(device), device, GetHoperCP(device), mSettledGiven[index]);
    }
}

std::vector<TMoneyAcceptor::TUnsettledPayout> TMoneyAcceptor::UnsettledPayouts() const
{
    std::vector<TUnsettledPayout> list;
    const TCoinBoard* board = Board();
    for (int device = HOPPER_1; device <= RECYCLER; ++device) {
        const int index = device - 1;
        if ((mHeldForAttendant & (1 << index)) == 0 || mGiven[index] <= mBooked[index])
            continue;
        // A command still being sent may yet be taken: not settled meanwhile.
        if (board != nullptr && board->IsPayoutPending(hCoinsDriver, device))
            continue;
        TUnsettledPayout p;
        p.device = device;
        p.given = mGiven[index];
        p.shown = (mCountUntold & (1 << index)) ? GetHoperCP(device) : std::max(mLeft[index], 0);
        p.booked = mBooked[index];
        p.valueCents = GetHoperCoinsValueInCents(device);
        p.heldCredits = pClient ? pClient->MoneyCentsToCredit(static_cast<int64_t>(mGiven[index] - mBooked[index]) *
                                                              p.valueCents)
                                : 0;
        list.push_back(p);
    }
    return list;
}

std::vector<std::vector<std::string>> TMoneyAcceptor::WaitingForDevices(int language) const
{
    const auto say = [&](const std::pair<int, const char*>& words) { return Say(pLangMessages, words, language); };
    std::vector<std::vector<std::string>> waiting;
    for (const TUnsettledPayout& p : UnsettledPayouts())
        waiting.push_back({std::string(DeviceName(p.device)) + " " + std::to_string(p.device) + ": " +
                               MoneyText(p.heldCredits) + " " + say(kWaitsForDevice),
                           std::to_string(p.shown) + " " + say(kCountOf) + " " + std::to_string(p.given) + " " +
                               say(kCountShownPaid)});
    for (int device = HOPPER_1; device <= RECYCLER; ++device)
        if (AwaitsCountAfterSettlement(device))
            waiting.push_back({std::string(DeviceName(device)) + " " + std::to_string(device) + ": " +
                                   say(kSettledDevice),
                               say(kNoPayoutUntilCount)});
    return waiting;
}

std::string TMoneyAcceptor::WaitingForDevicesText(int language) const
{
    std::string text;
    for (const std::vector<std::string>& device : WaitingForDevices(language)) {
        if (!text.empty())
            text += "; ";
        for (size_t part = 0; part < device.size(); ++part)
            text += (part > 0 ? ", " : "") + device[part];
    }
    return text;
}

bool TMoneyAcceptor::SettlePayout(int device, int paid, bool restToHandpay)
{
    if (device < HOPPER_1 || device > RECYCLER || isTestMode())
        return false;
    const int index = device - 1;
    const std::vector<TUnsettledPayout> open = UnsettledPayouts();
    if (pDBMngr == nullptr ||
        std::none_of(open.begin(), open.end(), [device](const TUnsettledPayout& p) { return p.device == device; }))
        return false;
    const int given = mGiven[index];
    const int stated = std::max(mBooked[index], std::min(paid, given));
    const int shown = GetHoperCP(device);
    const TCoinBoard* board = Board();
    const int base = std::max(stated, std::min(shown, given));
    // The device pays nothing more of it.
    ClearHoperCTG(device, 0);
    int64_t back = 0;
    const bool settled = pDBMngr->ExecuteSync<int>(
                             [&](TGameDBSrv*, IBPP::Statement&, IBPP::Transaction&) {
                                 if (stated > mBooked[index]) {
                                     PayOutOfHold(device, stated - mBooked[index]);
                                     SetPayoutRecordBooked(device, stated);
                                 }
                                 back = SettlePayoutRecord(device, stated);
                                 if (back < 0)
                                     throw RollbackTransaction("payout settlement");
                                 // The device's count up to which its coins are known.
                                 if (!RunPayoutRecordSql(pDBMngr,
                                                         "update DEVICE_PAYOUTS set LATE_BASE = ? "
                                                         "where CLIENT_IP = ? and DEVICE = ?",
                                                         ClientOf(), device, base))
                                     throw RollbackTransaction("payout settlement base");
                                 return 0;
                             },
                             -1, 0, false, true, false) == 0;
    if (pClient)
        pClient->PollCredits(true);
    if (!settled) {
        Log(0x605, "%s(%d): the attendant's settlement of the payout of %d could not be booked.", DeviceName(device),
            device, given);
        return false;
    }
    Log(0x605, "%s(%d): the attendant settled the payout of %d: %d paid, %lld credits back %s.", DeviceName(device),
        device, given, stated, static_cast<long long>(back), restToHandpay ? "to a handpay" : "on the balance");
    mBooked[index] = stated;
    mLeft[index] = stated;
    mGiven[index] = stated;
    mSettledGiven[index] = given;
    mLateBase[index] = base;
    // Until the board answers with the device's count again, what the device
    // still pays for this payout cannot be told from a new one's.
    mAwaitingCount |= 1 << index;
    mReportsAtSettle[index] = board != nullptr ? board->CountsReported(hCoinsDriver, device) : 0;
    Log(0x605, "%s(%d) takes no new payout until it shows its count again.", DeviceName(device), device);
    mCountUntold &= ~(1 << index);
    mHeldForAttendant &= ~(1 << index);
    mQuietSince[index] = 0;
    mLeftOver[index] = TPayoutRecord();
    if (restToHandpay && back > 0)
        HandpayUnpaidRest(back);
    return true;
}

void TMoneyAcceptor::ReadPayoutRecords()
{
    for (TPayoutRecord& r : mLeftOver)
        r = TPayoutRecord();
    mAwaitingCount = 0;
    if (pDBMngr == nullptr)
        return;
    const std::string client = ClientOf();
    pDBMngr->ExecuteSync<int>(
        [&](TGameDBSrv*, IBPP::Statement& st, IBPP::Transaction&) {
            st->Prepare("select DEVICE, GIVEN, BOOKED, ACKED, SETTLED, LATE_BASE from DEVICE_PAYOUTS "
                        "where CLIENT_IP = ?");
            st->Set(1, client);
            st->Execute();
            while (st->Fetch()) {
                int32_t device = 0, given = 0, booked = 0, acked = 0, settled = 0, base = 0;
                st->Get(1, device);
                st->Get(2, given);
                st->Get(3, booked);
                st->Get(4, acked);
                st->Get(5, settled);
                st->Get(6, base);
                if (device < HOPPER_1 || device > RECYCLER)
                    continue;
                const int index = device - 1;
                if (settled != 0) {
                    // Settled by the attendant before the stop: what the
                    // device shows beyond its base is late; one whose count
                    // was not seen since still takes no new payout.
                    mGiven[index] = mLeft[index] = mBooked[index] = booked;
                    mSettledGiven[index] = given;
                    mLateBase[index] = base;
                    mReportsAtSettle[index] = 0;
                    if (settled == 1)
                        mAwaitingCount |= 1 << index;
                    continue;
                }
                TPayoutRecord& r = mLeftOver[index];
                r.pending = true;
                r.acked = acked != 0;
                r.given = given;
                r.booked = booked;
            }
            return 0;
        },
        -1, 0, false, true, false);
}

// Payouts the last run left unfinished, each taken up once its device has
// reported.
void TMoneyAcceptor::RecoverPayouts()
{
    for (int device = HOPPER_1; device <= RECYCLER; ++device) {
        const bool reported = device == RECYCLER ? IsBillRecyclerCommunicationOK() : IsHopperCommunicationOK(device);
        if (mLeftOver[device - 1].pending && reported)
            RecoverPayout(device);
    }
}

// What the device paid and was not booked is booked now, what it will not
// pay goes to the handpay, and a device still paying goes on as usual.
void TMoneyAcceptor::RecoverPayout(int device)
{
    TPayoutRecord& r = mLeftOver[device - 1];
    if (!r.pending || isTestMode())
        return;
    r.pending = false;
    const int index = device - 1;
    const int paid = GetHoperCP(device);
    mGiven[index] = r.given;
    mBooked[index] = r.booked;
    mLeft[index] = r.booked;
    // A booking shows that the device took the count, answered or not.
    if (!r.acked && r.booked == 0 && DeviceStopped(device)) {
        // Whether the count it shows is this payout's cannot be told: its
        // credits stay held, the device takes no new payout, and the
        // attendant settles it.
        Log(0x605, "Payout of %d on device %d interrupted before the device answered; it reports %d paid. "
                   "Nothing booked, please check the device.",
            r.given, device, paid);
        mCountUntold |= 1 << index;
        mHeldForAttendant |= 1 << index;
        HopperStatus = "Payout in doubt";
        HoldPayoutInDoubt();
        return;
    }
    Log(0x604, "Payout of %d on device %d taken up again: %d booked, the device reports %d paid.", r.given, device,
        r.booked, paid);
    Lock(LOCK_HOPPER_PAYOUT);
    BookWhatLeft(device);
    if (IsHoperErrorAndCoinsPending(device))
        OnHopperEmpty(device);
    else if (DeviceStopped(device) && mLeft[index] < mGiven[index])
        FinishHandpayOfRest(device);
    else if (DeviceStopped(device) && mBooked[index] >= mLeft[index])
        ClosePayoutRecord(device);
}
