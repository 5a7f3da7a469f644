// The attendant's money: payouts and handpays prepared here and booked
// through the balance manager's PayOUT, pay-ins booked through its PayIN.
// Nothing is booked in this file itself.
#include <algorithm>
#include <cstdlib>

#include "terminal/keys/TAdminKeySystem.h"
#include "TAnyGameClient.h"
#include "TApplication.h"
#include "TStandaloneBalanceManager.h"
#include "terminal/meters/TCounterSystem.h"

using tavik_sdl2::pApp;

namespace {

void* AsData(int64_t value) { return reinterpret_cast<void*>(static_cast<intptr_t>(value)); }

void Raise(const char* action, int64_t data = 0)
{
    if (pApp != nullptr)
        pApp->GenerateAction(action, AsData(data), tavik_sdl2::ACTION_ANY);
}

TAnyGameClient* GameClient(TAnyGameClient*& client)
{
    if (client == nullptr && pApp != nullptr)
        client = dynamic_cast<TAnyGameClient*>(pApp->GetModuleByName("GameClient1"));
    return client;
}

TStandaloneBalanceManager* Balance(TAnyGameClient* client)
{
    return client ? dynamic_cast<TStandaloneBalanceManager*>(client->BalanceManager()) : nullptr;
}

// The payable credits: the balance without its restricted credit.
int64_t Payable(TAnyGameClient* client)
{
    TStandaloneBalanceManager* balance = Balance(client);
    return balance ? balance->GetPlayerPayoutBalance(false) : 0;
}

} // namespace

int TAdminKeySystem::ClearPayoutCredit()
{
    CreditToPayoutTotal = 0;
    CreditToPayout.Clear();
    return 0;
}

int TAdminKeySystem::IncPayoutCredit(int64_t credits)
{
    const int64_t payable = Payable(GameClient(pClient));
    if (credits == -1) {
        CreditToPayoutTotal = static_cast<uint64_t>(std::max<int64_t>(0, payable));
        return 0;
    }
    if (payable >= static_cast<int64_t>(CreditToPayoutTotal) + credits) {
        CreditToPayoutTotal += credits;
        return 0;
    }
    return -1;
}

int TAdminKeySystem::PreparePayoutCredit()
{
    if (CreditToPayoutTotal == 0)
        return 0;
    CreditToPayout.Clear();
    TAnyGameClient* client = GameClient(pClient);
    TStandaloneBalanceManager* balance = Balance(client);
    const int64_t payable = Payable(client);
    uint64_t rest = std::min<uint64_t>(CreditToPayoutTotal, static_cast<uint64_t>(std::max<int64_t>(0, payable)));
    const credit::CreditArray held = balance ? balance->GetBalance() : credit::CreditArray();
    const uint64_t cashable = std::min<uint64_t>(static_cast<uint64_t>(std::max<int64_t>(0, held[credit::CREDIT_CASHABLE])), rest);
    CreditToPayout[credit::CREDIT_CASHABLE] = static_cast<int64_t>(cashable);
    rest -= cashable;
    const uint64_t nonRestricted =
        std::min<uint64_t>(static_cast<uint64_t>(std::max<int64_t>(0, held[credit::CREDIT_NON_RESTRICTED])), rest);
    CreditToPayout[credit::CREDIT_NON_RESTRICTED] = static_cast<int64_t>(nonRestricted);
    rest -= nonRestricted;
    if (rest == 0)
        return 0;
    if (pApp != nullptr)
        pApp->WriteLog(4, 0, "Cannot initiate payout - configured payout total(%llu) exceeds payout balance(%lld).",
                       static_cast<unsigned long long>(CreditToPayoutTotal), static_cast<long long>(payable));
    CreditToPayout.Clear();
    return 1;
}

int TAdminKeySystem::PayoutCommit()
{
    if (!IsEnabled())
        return -1;
    TAnyGameClient* client = GameClient(pClient);
    mLastPayout = TPayoutOutcome();
    // The caller learns what left: a commit that booked nothing is no
    // payout, one that booked a part is no whole payout.
    int result = 0;
    if (CreditToPayoutTotal == 0) {
        Raise("MessageCannotPayoutZero");
    } else {
        TStandaloneBalanceManager* balance = Balance(client);
        // Each part under the money id and the credit type of its kind; a
        // failed part does not stop the other.
        const auto book = [&](int64_t part, int conversion, int creditType, int64_t& unpaid) {
            if (part <= 0)
                return;
            if (balance && balance->PayOUT(conversion, part, creditType) == 0)
                mLastPayout.Paid += part;
            else
                unpaid = part;
        };
        book(CreditToPayout[credit::CREDIT_CASHABLE], 1002, 11, mLastPayout.UnpaidCashable);
        book(CreditToPayout[credit::CREDIT_NON_RESTRICTED], 1009, 12, mLastPayout.UnpaidNonRestricted);
        const int64_t paid = mLastPayout.Paid;
        if (paid > 0) {
            if (HandpayType == JACKPOT_WIN && (HandpaySource == "External Bonus" || HandpaySource == "External Bonus Handpay")) {
                if (TCounterSystem* counters = dynamic_cast<TCounterSystem*>(pCounterSystem))
                    counters->IncrementCounterAsync(METER_EXTERNAL_BONUS_WIN, paid);
            }
            Raise("OnPayOutCompleted", paid);
            Raise(HandpayInsteadOfPayout ? "OnAttendantHandpayDone" : "OnAttendantPayout", paid);
        } else {
            Raise("MessageCannotHandpayRestricted");
            result = -1;
        }
        if (mLastPayout.Unpaid() > 0) {
            // The credits of a part not booked stay on the balance.
            if (pApp != nullptr)
                pApp->WriteLog(4, 0,
                               "Attendant %s: %lld credits paid; not paid, still on the balance: %lld cashable, "
                               "%lld non-restricted credits.",
                               HandpayInsteadOfPayout ? "handpay" : "payout", static_cast<long long>(paid),
                               static_cast<long long>(mLastPayout.UnpaidCashable),
                               static_cast<long long>(mLastPayout.UnpaidNonRestricted));
            if (paid > 0)
                result = 1;
        }
        HandpayInsteadOfPayout = false;
        if (client)
            client->Lock.UnlockID(LOCK_ID_HANDPAY);
    }
    if (client)
        client->Lock.UnlockID(LOCK_ID_GENERAL);
    ClearPayoutCredit();
    return result;
}

int TAdminKeySystem::HandpayCommit() { return PayoutCommit(); }

int TAdminKeySystem::PayoutCancel()
{
    if (CreditToPayoutTotal != 0 && !CreditToPayout.IsEmpty())
        Raise(HandpayInsteadOfPayout ? "OnAttendantHandpayCanceled" : "OnAttendantCancelPayout",
              CreditToPayout.Total());
    HandpayInsteadOfPayout = false;
    if (TAnyGameClient* client = GameClient(pClient))
        client->Lock.UnlockID(LOCK_ID_HANDPAY);
    ClearPayoutCredit();
    return 0;
}

bool TAdminKeySystem::StartHandPay(int64_t credits, EHandpayPending kind, const std::string& source)
{
    TAnyGameClient* client = GameClient(pClient);
    const int64_t available = Payable(client);
    if (available == 0) {
        if (credits != 0)
            Raise("MessageCannotHandpayRestricted");
        return false;
    }
    if (credits > available)
        credits = available;
    if (pApp != nullptr)
        pApp->WriteLog(0x301, 0, "Entering HANDPAY MODE");
    if (!HandpayInsteadOfPayout || credits < 0)
        ClearPayoutCredit();
    if (credits == 0)
        credits = available;
    IncPayoutCredit(std::llabs(credits));
    PreparePayoutCredit();
    if (client)
        client->Lock.LockID(LOCK_ID_HANDPAY);
    HandpayInsteadOfPayout = true;
    HandpaySource = source;
    HandpayType = kind;
    Raise(kind == JACKPOT_WIN ? "DoHandpayJP" : "DoHandpay", static_cast<int64_t>(CreditToPayoutTotal));
    return true;
}

int TAdminKeySystem::ClearPayinMoneyValue()
{
    ToPayin = 0.0;
    return 0;
}

int TAdminKeySystem::IncPayinMoneyValue(double money)
{
    if (AttendantPayinMaximum > 0 && ToPayin + money > static_cast<double>(AttendantPayinMaximum))
        money = static_cast<double>(AttendantPayinMaximum) - ToPayin;
    ToPayin += money;
    return 0;
}

int TAdminKeySystem::PayinCommit() { return InstantPayinCommit(ToPayin); }

int TAdminKeySystem::InstantPayinCommit(double money)
{
    // Money enters only with an operator's key: without one the pay-in is
    // refused, and said so.
    if (!IsEnabled() || !IsKeyAuthenticatedAtTheMoment(true))
        return -1;
    if (!(money > 0))
        return -1;
    TAnyGameClient* client = GameClient(pClient);
    TStandaloneBalanceManager* balance = Balance(client);
    if (balance == nullptr || balance->PayIN(1002, money, 1, nullptr, false) != 0)
        return -1;
    Raise("OnAttendantPayin", client->MoneyToCredit(money));
    return 0;
}
