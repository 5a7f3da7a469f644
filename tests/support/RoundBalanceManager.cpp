/*
 * Keeps a client's credits in step with the database meters. Money moves through stored procedures
 * inside a database request, and the balance in memory changes only after that request succeeded,
 * so a refusal leaves it as it was. A refusal inside a request is thrown as a rollback, which the
 * code that started the request sees as false.
 */
#include "support/RoundBalanceManager.h"

#include <stdexcept>

#include "RollbackTransaction.h"
#include "TDBManager.h"

namespace {

const credit::CreditType kKinds[] = {credit::CREDIT_RESTRICTED, credit::CREDIT_NON_RESTRICTED,
                                     credit::CREDIT_CASHABLE};

int Meter(credit::CreditType kind)
{
    return kind == credit::CREDIT_RESTRICTED ? 10 : (kind == credit::CREDIT_CASHABLE ? 11 : 12);
}

} // namespace

RoundBalanceManager::RoundBalanceManager(TDBManager* manager, const std::string& clientID)
    : pManager(manager), mClientID(clientID)
{
}

// Reads at once whatever the argument says. A kind without a meter row counts as 0; a failed
// request returns -1 and leaves the old balance.
int RoundBalanceManager::getClientCredits(bool)
{
    credit::CreditArray balance;
    const bool ok = pManager->ExecuteSync(
        [&](TGameDBSrv*, IBPP::Statement& st, IBPP::Transaction&) {
            for (credit::CreditType kind : kKinds) {
                st->Prepare("select COUNTER_VALUE from DIGITAL_COUNTERS where CLIENT_IP = ? and COUNTER_INDEX = ?");
                st->Set(1, mClientID);
                st->Set(2, Meter(kind));
                st->Execute();
                int64_t value = 0;
                if (st->Fetch())
                    st->Get(1, value);
                balance[kind] = value;
            }
        },
        0, false, true, false);
    if (!ok)
        return -1;
    SetBalance(balance);
    return 0;
}

void RoundBalanceManager::PayIn(credit::CreditType kind, int64_t credits)
{
    // A confirmed pay-in at the default rate of one credit per money unit.
    const int channel = kind == credit::CREDIT_RESTRICTED ? 1007 : (kind == credit::CREDIT_CASHABLE ? 1008 : 1009);
    const bool ok = pManager->ExecuteSync(
        [&](TGameDBSrv*, IBPP::Statement& st, IBPP::Transaction&) {
            st->Prepare("select RESULT, RES_CREDIT_VALUE from C_MONEY_IN(?, ?, ?, ?, ?)");
            st->Set(1, mClientID);
            st->Set(2, int64_t(0));
            st->Set(3, channel);
            st->Set(4, static_cast<double>(credits));
            st->Set(5, 1);
            st->Execute();
            // Starts at a value that is not success, so a procedure that returns no row is refused
            // as well.
            int result = -99;
            int64_t booked = 0;
            if (st->Fetch()) {
                st->Get(1, result);
                st->Get(2, booked);
            }
            // The booked credits must match too: 1000 paid in but 100 booked, as another rate
            // would give, rolls the pay-in back.
            if (result != 0 || booked != credits)
                throw RollbackTransaction("pay-in refused");
        },
        0, false, true, false);
    if (!ok)
        throw std::runtime_error("pay-in refused");
    getClientCredits(true);
}

bool RoundBalanceManager::Transfer(const credit::CreditArray& amount, const std::string& from,
                                   const std::string& to, uint64_t roundID)
{
    return pManager->ExecuteSync(
        [&](TGameDBSrv*, IBPP::Statement& st, IBPP::Transaction&) {
            for (credit::CreditType kind : {credit::CREDIT_CASHABLE, credit::CREDIT_NON_RESTRICTED,
                                            credit::CREDIT_RESTRICTED}) {
                // Kinds without an amount are skipped, so an amount of zero throughout books
                // nothing and still succeeds.
                if (amount[kind] <= 0)
                    continue;
                st->Prepare("select RESULT from C_CRE_TRANS(?, ?, ?, ?, ?, ?)");
                st->Set(1, mClientID);
                st->Set(2, static_cast<int64_t>(roundID));
                st->Set(3, from);
                st->Set(4, to);
                st->Set(5, amount[kind]);
                st->Set(6, Meter(kind));
                st->Execute();
                int result = -99;
                if (st->Fetch())
                    st->Get(1, result);
                // All kinds share one request: if cashable was booked and restricted is refused,
                // the cashable booking is undone too.
                if (result != 0)
                    throw RollbackTransaction("transfer refused");
            }
        },
        0, false, true, false);
}

bool RoundBalanceManager::_CommitBetsInternal(const std::string&, uint64_t roundID)
{
    if (failCommits > 0) {
        --failCommits;
        return false;
    }
    // The bet must already be in LastCommitedBetCredits. With 1000 cashable credits and a bet of
    // 50, the transfer comes first and the balance then shows 950; if it is refused, cBetCredit is
    // not cleared.
    if (!Transfer(LastCommitedBetCredits, mClientID, "ROULETTE", roundID))
        return false;
    credit::CreditArray balance = GetBalance();
    for (credit::CreditType kind : kKinds)
        balance[kind] -= LastCommitedBetCredits[kind];
    SetBalance(balance);
    cBetCredit.Clear();
    return true;
}

bool RoundBalanceManager::_RestoreBetsInternal(const credit::CreditArray& toRestore, int64_t,
                                               const credit::CreditArray&)
{
    // The reverse of a commit, booked under GameRoundID since no round number is passed in.
    if (!Transfer(toRestore, "ROULETTE", mClientID, GameRoundID))
        return false;
    credit::CreditArray balance = GetBalance();
    for (credit::CreditType kind : kKinds)
        balance[kind] += toRestore[kind];
    SetBalance(balance);
    return true;
}

int64_t RoundBalanceManager::_WinCreditsPayinInternal(const std::string&, int64_t credits, uint64_t roundID)
{
    if (failWins > 0) {
        --failWins;
        return 0;
    }
    credit::CreditArray win;
    win[credit::CREDIT_CASHABLE] = credits;
    // A win is paid as cashable credits, whatever kind was bet. The return value is what was
    // credited, 0 when the booking failed.
    if (!Transfer(win, "ROULETTE", mClientID, roundID))
        return 0;
    credit::CreditArray balance = GetBalance();
    balance[credit::CREDIT_CASHABLE] += credits;
    SetBalance(balance);
    return credits;
}
