/*
 * Reads a station's money terms from its database and checks that credits only moved between
 * places and were neither created nor lost. ReadMoneyState gathers the terms through one query
 * helper into a MoneyState. MoneyInvariant keeps such a state as its baseline from construction
 * on; Holds takes a second one and compares growth, not absolute amounts, apart from the checks
 * for negative values. Reads go through a connection opened for that read, so only committed work
 * is seen.
 */
#include "support/MoneyInvariant.h"

#include <sstream>
#include <utility>

#include "ibpp/ibpp.h"

namespace {

// Gives 0 both when no row matches and when the value is NULL, which is what SQL's sum yields over
// no rows; a station without bookings therefore reads as zero. Only parameter 1 is bound, so the
// SQL must hold exactly one placeholder, for the client id.
int64_t One(IBPP::Statement& st, const std::string& sql, const std::string& client)
{
    st->Prepare(sql);
    st->Set(1, client);
    st->Execute();
    int64_t value = 0;
    if (st->Fetch() && !st->IsNull(1))
        st->Get(1, value);
    return value;
}

} // namespace

std::string MoneyState::Describe() const
{
    std::ostringstream out;
    out << "balance " << balance[0] << "/" << balance[1] << "/" << balance[2] << " roulette "
        << Roulette() << " (to " << toRoulette << ", from " << fromRoulette << ") in " << moneyIn
        << " out " << moneyOut << " held " << held << " pending " << pendingCount << " (" << pendingIn
        << " credits) meters 51=" << meterIn << " 52=" << meterOut << " 53=" << meterBet
        << " 54=" << meterWin << " total " << Total();
    return out.str();
}

MoneyState ReadMoneyState(const std::string& databasePath, const std::string& clientID)
{
    IBPP::Database db = IBPP::DatabaseFactory("", databasePath, "", "");
    db->Connect();
    // Concurrency isolation gives all the queries below one snapshot. Without it, a booking
    // committed between two of them could show up in a meter but not in its money rows, and the
    // sum would seem to move.
    IBPP::Transaction tr =
        IBPP::TransactionFactory(db, IBPP::amRead, IBPP::ilConcurrency, IBPP::lrWait);
    tr->Start();
    IBPP::Statement st = IBPP::StatementFactory(db, tr);
    MoneyState s;
    auto meter = [&](int index) {
        return One(st,
                   "select COUNTER_VALUE from DIGITAL_COUNTERS where CLIENT_IP = ? and COUNTER_INDEX = " +
                       std::to_string(index),
                   clientID);
    };
    // An aggregate over the station's rows of a table, and more conditions.
    auto rows = [&](const std::string& what, const std::string& table, const std::string& station,
                    const std::string& condition) {
        return One(st, "select " + what + " from " + table + " where " + station + condition, clientID);
    };
    const std::string client = "CLIENT_IP = ?";
    const std::string sum = "sum(CREDIT_VALUE)";
    const std::string count = "count(*)";
    for (int k = 0; k < 3; ++k)
        s.balance[k] = meter(10 + k);
    s.meterIn = meter(51);
    s.meterOut = meter(52);
    s.meterBet = meter(53);
    s.meterWin = meter(54);
    s.negativeRows = rows(count, "DIGITAL_COUNTERS", client, " and COUNTER_VALUE < 0");
    s.toRoulette = rows(sum, "CREDIT_TRANSFERS", "FROM_IP = ?", " and TO_IP = 'ROULETTE'");
    s.fromRoulette = rows(sum, "CREDIT_TRANSFERS", "TO_IP = ?", " and FROM_IP = 'ROULETTE'");
    // A subset of the fromRoulette rows, so it is no term of the total; Holds needs it to tell
    // wins from returned bets.
    s.restored = rows(sum, "CREDIT_TRANSFERS", "TO_IP = ?",
                      " and FROM_IP = 'ROULETTE' and CLIENT_TEXT = 'Roulette Restore'");
    // One placeholder tested against both columns keeps to the single binding, and counts a row
    // once even if the station stands on both sides.
    s.transferRows = rows(count, "CREDIT_TRANSFERS", "cast(? as varchar(64)) in (FROM_IP, TO_IP)", "");
    s.moneyIn = rows(sum, "MONETARY", client, " and DIRECTION = 'IN' and CONFIRMED = 1");
    s.pendingIn = rows(sum, "MONETARY", client, " and DIRECTION = 'IN' and CONFIRMED = 0");
    s.pendingCount = rows(count, "MONETARY", client, " and DIRECTION = 'IN' and CONFIRMED = 0");
    s.inRows = rows(count, "MONETARY", client, " and DIRECTION = 'IN'");
    s.moneyOut = rows(sum, "MONETARY", client, " and DIRECTION = 'OUT'");
    s.outRows = rows(count, "MONETARY", client, " and DIRECTION = 'OUT'");
    s.held = rows("sum(HELD_CASHABLE + HELD_NONRESTRICTED)", "DEVICE_PAYOUTS", client, "");
    // The statement is released before its transaction and connection end.
    st.clear();
    tr->Commit();
    db->Disconnect();
    return s;
}

// The baseline is read from the members, as the arguments have been moved from by then. This
// relies on mBefore being declared after mPath and mClient.
MoneyInvariant::MoneyInvariant(std::string databasePath, std::string clientID)
    : mPath(std::move(databasePath)), mClient(std::move(clientID)),
      mBefore(ReadMoneyState(mPath, mClient))
{
}

MoneyState MoneyInvariant::Now() const { return ReadMoneyState(mPath, mClient); }

// Any drift before this call becomes part of the baseline and is no longer reported, so check
// Holds first.
void MoneyInvariant::Rebase() { mBefore = Now(); }

::testing::AssertionResult MoneyInvariant::Holds(MoneyCheck check) const
{
    const MoneyState now = Now();
    std::ostringstream why;
    // A confirmed pay-in of 500 raises balance and moneyIn by 500 each, a bet of 20 moves 20 from
    // balance to roulette: the total stays put both times. Findings are collected, so one failure
    // names every broken rule.
    if (now.Total() != mBefore.Total())
        why << "the money sum moved by " << (now.Total() - mBefore.Total()) << "; ";
    for (int k = 0; k < 3; ++k)
        if (now.balance[k] < 0)
            why << "balance meter " << (10 + k) << " is negative; ";
    if (now.negativeRows != 0)
        why << now.negativeRows << " meter rows are negative; ";
    // Unconfirmed pay-ins are outside moneyIn, so meter 51 may move only with the confirmation.
    // Negative reversal rows count too: 300 out and -300 back must leave meter 52 with no net
    // growth.
    if (check.meters) {
        if (now.meterIn - mBefore.meterIn != now.moneyIn - mBefore.moneyIn)
            why << "Total In moved by " << (now.meterIn - mBefore.meterIn) << " but money in by "
                << (now.moneyIn - mBefore.moneyIn) << "; ";
        if (now.meterOut - mBefore.meterOut != now.moneyOut - mBefore.moneyOut)
            why << "Total Out moved by " << (now.meterOut - mBefore.meterOut)
                << " but money out by " << (now.moneyOut - mBefore.moneyOut) << "; ";
    }
    if (check.gameMeters) {
        if (now.meterBet - mBefore.meterBet != now.toRoulette - mBefore.toRoulette)
            why << "Total Bet moved by " << (now.meterBet - mBefore.meterBet)
                << " but the bets by " << (now.toRoulette - mBefore.toRoulette) << "; ";
        // If 120 came back, 20 of it as a restored bet, meter 54 must grow by 100, or by 120 with
        // restoresWon.
        const int64_t restored = check.restoresWon ? 0 : now.restored - mBefore.restored;
        const int64_t wins = now.fromRoulette - mBefore.fromRoulette - restored;
        if (now.meterWin - mBefore.meterWin != wins)
            why << "Total Win moved by " << (now.meterWin - mBefore.meterWin)
                << " but the wins by " << wins << "; ";
    }
    if (why.str().empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << why.str() << "\n  before: " << mBefore.Describe()
                                         << "\n  after:  " << now.Describe();
}

// Ids come in ascending order; the list is empty when nothing is pending.
std::vector<int64_t> MoneyInvariant::PendingIn() const
{
    IBPP::Database db = IBPP::DatabaseFactory("", mPath, "", "");
    db->Connect();
    IBPP::Transaction tr = IBPP::TransactionFactory(db, IBPP::amRead);
    tr->Start();
    IBPP::Statement st = IBPP::StatementFactory(db, tr);
    st->Prepare("select MON_ID from MONETARY where CLIENT_IP = ? and DIRECTION = 'IN' and "
                "CONFIRMED = 0 order by MON_ID");
    st->Set(1, mClient);
    st->Execute();
    std::vector<int64_t> ids;
    while (st->Fetch()) {
        int64_t id = 0;
        st->Get(1, id);
        ids.push_back(id);
    }
    st.clear();
    tr->Commit();
    db->Disconnect();
    return ids;
}
