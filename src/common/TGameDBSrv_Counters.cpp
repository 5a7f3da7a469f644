// Money, credit transfers and meters: MONETARY through C_MONEY_IN,
// C_MONEY_CONFIRM and C_MONEY_OUT_2, CREDIT_TRANSFERS through C_CRE_TRANS and
// DIGITAL_COUNTERS through the *_DIGITAL_CNT procedures.
//
// The money and transfer methods let SQL errors reach the request, so the
// database manager retries or gives up the whole booking; the counter changes
// turn an error into -2 and the reads into their fallback.
#include "TGameDBSrv.h"

#include <cstdio>

#include "ProcedureResult.h"

namespace {

// Money values travel as decimal text with exactly three decimals, so the
// engine stores what was meant and never a binary approximation.
std::string MoneyText(double value)
{
    // Rounds to the third decimal: 12.5 becomes "12.500", and 0.1 + 0.2 becomes "0.300" despite
    // its binary remainder. snprintf cuts off at the buffer size instead of writing past it.
    char buffer[64];
    snprintf(buffer, sizeof buffer, "%.3f", value);
    return buffer;
}

// The database keeps game ids as signed 64-bit numbers. Ids below 2^63 keep their value and larger
// ones turn negative, but OpenGame's cast back to unsigned restores the same id.
int64_t SignedGameID(uint64_t gameID)
{
    return static_cast<int64_t>(gameID);
}

} // namespace

// One return value carries two things: the money id on success, otherwise the negative code of
// C_MONEY_IN. No answer row gives -4. The id is what ConfirmMoneyIN and CancelMoneyIN take later.
int64_t TGameDBSrv::ClientMoneyIN(const std::string& clientID, uint64_t gameID, int monConvID,
                                  double moneyValue, int confirm, int64_t* creditValue)
{
    IBPP::Statement st = Prepared("SELECT cast(RESULT as INTEGER), RES_MONEY_ID, RES_CREDIT_VALUE "
                                  "FROM C_MONEY_IN(?,?,?,?,?)");
    st->Set(1, clientID);
    st->Set(2, SignedGameID(gameID));
    st->Set(3, static_cast<int32_t>(monConvID));
    st->Set(4, MoneyText(moneyValue));
    st->Set(5, static_cast<int32_t>(confirm));
    st->Execute();
    if (!st->Fetch())
        return -4;
    // Read as 32 bits to match the cast in the query; the wider answer is needed only for the id.
    int32_t result = -4;
    st->Get(1, result);
    int64_t answer = result;
    if (result >= 0) {
        // Money ids are BIGINT: they pass 2^31 on a long-lived database.
        int64_t moneyID = 0;
        st->Get(2, moneyID);
        answer = moneyID;
    }
    // Filled for refusals as well, since the test is on the pointer and not on the result. Only
    // the missing row above leaves it untouched.
    if (creditValue != nullptr)
        st->Get(3, *creditValue);
    return answer;
}

// Looks up MON_C_ID first if the caller wants it, then confirms. An unknown money id therefore
// returns -4 before C_MONEY_CONFIRM has run.
int TGameDBSrv::ConfirmMoneyIN(int64_t moneyID, int64_t* creditValue, int* monConvID)
{
    // Without the pointer this query is skipped, and judging the money id is left to the
    // procedure. The output is written before the confirmation, so it can be set although the
    // result is a refusal.
    if (monConvID != nullptr) {
        IBPP::Statement st = Prepared("select MON_C_ID from MONETARY where MON_ID=?");
        st->Set(1, moneyID);
        st->Execute();
        if (!st->Fetch())
            return -4;
        int32_t id = 0;
        st->Get(1, id);
        *monConvID = id;
    }
    IBPP::Statement st = Prepared("SELECT cast(RESULT as INTEGER), RES_CREDIT_VALUE FROM C_MONEY_CONFIRM(?)");
    st->Set(1, moneyID);
    st->Execute();
    if (!st->Fetch())
        return -4;
    int32_t result = -4;
    st->Get(1, result);
    if (creditValue != nullptr)
        st->Get(2, *creditValue);
    return result;
}

// Here, as in the other methods that end in FirstRowInt, the statement is handed over with its
// parameters bound but not yet executed.
int TGameDBSrv::CancelMoneyIN(int64_t moneyID)
{
    IBPP::Statement st = Prepared("SELECT cast(RESULT as INTEGER) FROM C_MONEY_CANCEL(?)");
    st->Set(1, moneyID);
    return FirstRowInt(st);
}

// Returns money, not a code: -1.0 marks a negative amount refused without asking the database, and
// 0 a missing answer row. Zero credits are passed on.
double TGameDBSrv::ClientMoneyOut(const std::string& clientID, uint64_t gameID, int monConvID,
                                  int64_t credits, int creditType)
{
    if (credits < 0)
        return -1.0;
    IBPP::Statement st = Prepared("SELECT RES_MONEY_VALUE FROM C_MONEY_OUT_2(?,?,?,?,?)");
    st->Set(1, clientID);
    st->Set(2, SignedGameID(gameID));
    st->Set(3, static_cast<int32_t>(monConvID));
    st->Set(4, credits);
    st->Set(5, static_cast<int32_t>(creditType));
    st->Execute();
    if (!st->Fetch())
        return 0;
    double money = 0;
    st->Get(1, money);
    return money;
}

// Takes the same five values as ClientMoneyOut, since that method hands out no money id by which a
// payout could be named. The result is a code, not an amount.
int TGameDBSrv::ClientMoneyOutAbort(const std::string& clientID, uint64_t gameID, int monConvID,
                                    int64_t credits, int creditType)
{
    IBPP::Statement st = Prepared("SELECT cast(RESULT as INTEGER) FROM C_MONEY_OUT_ABORT(?,?,?,?,?)");
    st->Set(1, clientID);
    st->Set(2, SignedGameID(gameID));
    st->Set(3, static_cast<int32_t>(monConvID));
    st->Set(4, credits);
    st->Set(5, static_cast<int32_t>(creditType));
    return FirstRowInt(st);
}

int TGameDBSrv::ClientCreditTransfer(const std::string& clientText, uint64_t gameID,
                                     const std::string& from, const std::string& to,
                                     int64_t credits, int creditType)
{
    // Zero and negative amounts are refused before the database is asked. The direction lies in
    // from and to alone; a transfer back swaps the two instead of using a negative amount.
    if (credits < 1)
        return -1;
    IBPP::Statement st = Prepared("select cast(result as integer) from C_CRE_TRANS(?,?,?,?,?,?)");
    st->Set(1, clientText);
    st->Set(2, SignedGameID(gameID));
    st->Set(3, from);
    st->Set(4, to);
    st->Set(5, credits);
    st->Set(6, static_cast<int32_t>(creditType));
    return FirstRowInt(st);
}

// Net credits of one client in one game, seen from the client: with 300 received and 120 sent the
// answer is 180. A negative answer means it sent more. A failed read gives 0, the same as a
// balanced game.
int64_t TGameDBSrv::GetCreditTransfersForGame(const std::string& clientID, uint64_t gameID)
{
    if (clientID.empty())
        return 0;
    return TryTransaction(
        [&](IBPP::Statement& st, IBPP::Transaction&) -> int64_t {
            // Both sums reuse one statement, so the first value has to be copied out before the
            // second Prepare discards its result.
            auto sum = [&](const char* sql) {
                st->Prepare(sql);
                st->Set(1, clientID);
                st->Set(2, SignedGameID(gameID));
                st->Execute();
                int64_t value = 0;
                if (st->Fetch())
                    st->Get(1, value);
                return value;
            };
            const int64_t sent = sum("select COALESCE(sum(CREDIT_VALUE), 0) from CREDIT_TRANSFERS "
                                     "where FROM_IP=? AND GAME_ID=?");
            const int64_t received = sum("select COALESCE(sum(CREDIT_VALUE), 0) from "
                                         "CREDIT_TRANSFERS where TO_IP=? AND GAME_ID=?");
            return received - sent;
        },
        int64_t(0));
}

// Counts one direction only, without netting the way back. A creditType of 0 turns the type filter
// off, as "0 = 0" holds for each row; with 2 only rows of type 2 are summed.
int64_t TGameDBSrv::GetTransferredCredits(const std::string& from, const std::string& to,
                                          uint64_t gameID, const std::string& clientText,
                                          int creditType)
{
    IBPP::Statement st = Prepared(
        "select COALESCE(sum(CREDIT_VALUE), 0) from CREDIT_TRANSFERS where FROM_IP = ? "
        "and TO_IP = ? and GAME_ID = ? and (cast(? as varchar(64)) = '' or CLIENT_TEXT = ?) "
        "and (cast(? as integer) = 0 or CREDIT_TYPE = ?)");
    st->Set(1, from);
    st->Set(2, to);
    st->Set(3, SignedGameID(gameID));
    // Markers have no names, so a value used twice in the text is bound twice: the text as 4 and
    // 5, the type as 6 and 7.
    st->Set(4, clientText);
    st->Set(5, clientText);
    st->Set(6, static_cast<int32_t>(creditType));
    st->Set(7, static_cast<int32_t>(creditType));
    st->Execute();
    int64_t value = 0;
    if (st->Fetch())
        st->Get(1, value);
    return value;
}

// The left join keeps the procedure's row even when RES_TRANS_ID matches no transfer, so a refusal
// code still comes back. An inner join would drop that row and the code with it. Unlike
// ClientCreditTransfer, no amount is refused here.
int TGameDBSrv::RoundCreditTransfer(const std::string& clientText, uint64_t gameID, const std::string& from,
                                    const std::string& to, int64_t credits, int creditType, RoundGuard guard)
{
    // The statement names the transfers table: prepared in the booking's
    // transaction, it has this attachment see triggers another one put on
    // the table since, which running the procedure alone does not.
    IBPP::Statement st = Prepared("select cast(p.RESULT as integer) from C_ROUND_TRANS(?,?,?,?,?,?,?) p "
                                  "left join CREDIT_TRANSFERS t on t.TRANS_ID = p.RES_TRANS_ID");
    st->Set(1, clientText);
    st->Set(2, SignedGameID(gameID));
    st->Set(3, from);
    st->Set(4, to);
    st->Set(5, credits);
    st->Set(6, static_cast<int32_t>(creditType));
    st->Set(7, static_cast<int16_t>(guard));
    return FirstRowInt(st);
}

// Return codes: 0 for a read counter and also for no row, -5 when the counter has no starting
// time, -4 when the read failed. With no row value is left untouched, so callers should set it
// beforehand.
int TGameDBSrv::GetCounter(const std::string& clientID, int counterIndex, int64_t* value,
                           std::string* countingFrom)
{
    return TryTransaction(
        [&](IBPP::Statement&, IBPP::Transaction&) -> int {
            IBPP::Statement st = Prepared("select cast(RES_COUNTER_VALUE as BIGINT), "
                                          "cast(RES_COUNTING_FROM  as VARCHAR(24)) from  GET_DIGITAL_CNT(?,?)");
            st->Set(1, clientID);
            st->Set(2, static_cast<int32_t>(counterIndex));
            st->Execute();
            if (!st->Fetch())
                return 0;
            if (value != nullptr)
                st->Get(1, *value);
            // Tested even when the caller passes no countingFrom, because the return code depends
            // on it. With -5 the counter value has already been handed over.
            const bool noCountingFrom = st->IsNull(2);
            if (countingFrom != nullptr && !noCountingFrom)
                st->Get(2, *countingFrom);
            return noCountingFrom ? -5 : 0;
        },
        -4);
}

// Reports only whether the statement succeeded; the new count is not returned. IncPeriodCounter is
// the variant that gives it back.
int TGameDBSrv::IncCounter(const std::string& clientID, int counterIndex, int64_t amount)
{
    const bool ok = SQLExecutePrepared("execute procedure INC_DIGITAL_CNT(?,?,?)",
                               [&](IBPP::Statement& st) {
                                   st->Set(1, clientID);
                                   st->Set(2, static_cast<int32_t>(counterIndex));
                                   st->Set(3, amount);
                               });
    return ok ? 0 : -2;
}

int TGameDBSrv::DecCounter(const std::string& clientID, int counterIndex, int64_t amount,
                           bool allowNegative)
{
    const bool ok = SQLExecutePrepared("execute procedure DEC_DIGITAL_CNT(?,?,?,?)",
                               [&](IBPP::Statement& st) {
                                   st->Set(1, clientID);
                                   st->Set(2, static_cast<int32_t>(counterIndex));
                                   st->Set(3, amount);
                                   // The flag travels as 1 or 0. DecCounterToZero uses a third
                                   // mode, 2, of the same procedure, written into its SQL text.
                                   st->Set(4, static_cast<int16_t>(allowNegative ? 1 : 0));
                               });
    return ok ? 0 : -2;
}

int TGameDBSrv::DecCounterToZero(const std::string& clientID, int counterIndex, int64_t amount)
{
    const bool ok = SQLExecutePrepared("execute procedure DEC_DIGITAL_CNT(?,?,?,2)",
                               [&](IBPP::Statement& st) {
                                   st->Set(1, clientID);
                                   st->Set(2, static_cast<int32_t>(counterIndex));
                                   st->Set(3, amount);
                               });
    return ok ? 0 : -2;
}

// Runs as a select because the new count comes back as a row. A missing row and an SQL error both
// give -2, and value is written only when a row was read.
int TGameDBSrv::IncPeriodCounter(const std::string& clientID, int counterIndex, int64_t amount,
                                 const IBPP::Timestamp& periodStart, int64_t* value)
{
    return TryTransaction(
        [&](IBPP::Statement&, IBPP::Transaction&) -> int {
            IBPP::Statement st = Prepared("select RES_COUNTER_VALUE from INC_PERIOD_CNT(?,?,?,?)");
            st->Set(1, clientID);
            st->Set(2, static_cast<int32_t>(counterIndex));
            st->Set(3, amount);
            st->Set(4, periodStart);
            st->Execute();
            if (!st->Fetch())
                return -2;
            int64_t result = 0;
            st->Get(1, result);
            if (value != nullptr)
                *value = result;
            return 0;
        },
        -2);
}

int TGameDBSrv::ResetCounter(const std::string& clientID, int counterIndex)
{
    // Only this station's row: another station's meter is not ours to clear.
    const bool ok = SQLExecutePrepared("execute procedure  RESET_DIGITAL_CNT(?,?)",
                               [&](IBPP::Statement& st) {
                                   st->Set(1, clientID);
                                   st->Set(2, static_cast<int32_t>(counterIndex));
                               });
    return ok ? 0 : -2;
}

int64_t TGameDBSrv::GetGlobalCreditStatus()
{
    return TryTransaction(
        [&](IBPP::Statement& st, IBPP::Transaction&) -> int64_t {
            // SUM over no rows yields one row holding NULL, not an empty result, which is why sum
            // starts at 0. The total spans the counters of every client.
            st->Execute("select sum(COUNTER_VALUE) from DIGITAL_COUNTERS where COUNTER_INDEX=10 "
                        "or COUNTER_INDEX=11");
            int64_t sum = 0;
            if (st->Fetch())
                st->Get(1, sum);
            return sum;
        },
        int64_t(0));
}

// True only when none of the four counters has a stored value. A counter standing at 0 still
// counts as present and gives false, and so does a failed read, so an error is not mistaken for a
// cleared machine.
bool TGameDBSrv::IsMachineRamCleared()
{
    return TryTransaction(
        [&](IBPP::Statement& st, IBPP::Transaction&) -> bool {
            st->Execute("select count(COUNTER_VALUE) from DIGITAL_COUNTERS where "
                        "COUNTER_INDEX=51 or COUNTER_INDEX=52 or COUNTER_INDEX=53 or "
                        "COUNTER_INDEX=54");
            if (!st->Fetch())
                return false;
            int32_t count = -1;
            st->Get(1, count);
            return count == 0;
        },
        false);
}

// The result is seen from the clients: 500 given and 350 received make -150, credits the game
// kept. The window is days times 24 hours back from now, not whole calendar days. A failed read
// answers 0.
int64_t TGameDBSrv::GetProfitCredits(const std::string& clientPattern, int days)
{
    // One row: what the matching clients gave to the game, then what they
    // received from it, cashable transfers of the last days only.
    return TryTransaction(
        [&](IBPP::Statement& st, IBPP::Transaction&) -> int64_t {
            st->Prepare(
                "select (select coalesce(sum(CREDIT_VALUE), 0) from CREDIT_TRANSFERS "
                "where to_ip like 'ROULETTE' and from_ip like ? and "
                "time_stamp>(current_timestamp-cast(? as integer)) and is_cachable=1), "
                "(select coalesce(sum(CREDIT_VALUE), 0) from CREDIT_TRANSFERS "
                "where to_ip like ? and from_ip like 'ROULETTE' and "
                "time_stamp>(current_timestamp-cast(? as integer)) and is_cachable=1) "
                "from RDB$DATABASE");
            st->Set(1, clientPattern);
            st->Set(2, static_cast<int32_t>(days));
            st->Set(3, clientPattern);
            st->Set(4, static_cast<int32_t>(days));
            st->Execute();
            int64_t given = 0;
            int64_t received = 0;
            if (st->Fetch()) {
                st->Get(1, given);
                st->Get(2, received);
            }
            return received - given;
        },
        int64_t(0));
}

double TGameDBSrv::GetLifetimeAverageBet()
{
    return TryTransaction(
        [&](IBPP::Statement& st, IBPP::Transaction&) -> double {
            // The cast to NUMERIC(18,4) keeps the fraction that whole-number division would drop:
            // 100 over 8 games gives 12.5, not 12. A game count of 0 is replaced by 1, so an
            // unused installation does not divide by zero.
            st->Execute("select total_bet/cast(total_games as NUMERIC(18,4)) as average_bet from "
                        "(select coalesce(RES_COUNTER_VALUE,0) as total_bet from "
                        "GET_DIGITAL_CNT('TERMINAL%', 53)), (select case RES_COUNTER_VALUE when "
                        "0 then 1 else RES_COUNTER_VALUE end as total_games from "
                        "GET_DIGITAL_CNT('TERMINAL%', 300));");
            double average = 0;
            if (st->Fetch())
                st->Get(1, average);
            return average;
        },
        0.0);
}
