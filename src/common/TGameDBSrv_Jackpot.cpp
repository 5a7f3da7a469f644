// Jackpot database: the J_* procedures and the history of won runs in
// JACKPOT_PHASE_DATA and JACKPOT_CLIENTS. Runs on the jackpot database
// manager's server object.
#include "TGameDBSrv.h"

#include <cstdio>

#include "MyUtils.h"
#include "ProcedureResult.h"

namespace {

// Gives the probability as text with exactly six decimals, rounded: 0.25 becomes "0.250000" and
// 0.1234567 becomes "0.123457". Anything below half a millionth becomes "0.000000".
std::string FixedSixDecimals(double value)
{
    char buffer[64];
    snprintf(buffer, sizeof buffer, "%.6f", value);
    return buffer;
}

// "LEVEL1" -> rows "LEVEL1_..." only; bound to STARTING WITH so that "_" is
// no LIKE wildcard and LEVEL10's runs stay out of LEVEL1's history.
std::string RunPrefixOf(const std::string& name)
{
    return name + "_";
}

// J_GAMBLE and J_GAMBLE2 differ only in how the probability is passed.
template <typename Probability>
int Gamble(TGameDBSrv& srv, const char* sql, const std::string& name,
           const std::string& clientID, int16_t forceWinLose, const Probability& probability,
           int64_t& winCents, std::string& caption)
{
    // Name, client, force flag and probability must keep the parameter order of both procedures.
    // The type of probability selects the Set overload: an int64_t for J_GAMBLE, a string for
    // J_GAMBLE2. The win amount and the caption are written straight into the caller's variables.
    return srv.TryTransaction(
        [&](IBPP::Statement& st, IBPP::Transaction&) -> int {
            st->Prepare(sql);
            st->Set(1, name);
            st->Set(2, clientID);
            st->Set(3, forceWinLose);
            st->Set(4, probability);
            return FetchProcedureResult(st, &caption, &winCents);
        },
        -4);
}

} // namespace

// Works on CurrentStatement instead of opening a TryTransaction like the other procedure calls
// here, so it has no -4 fallback of its own. The caller must have a statement ready and deal with
// an SQL error itself.
int TGameDBSrv::jBet(const std::string& name, const std::string& clientID, int64_t betCents,
                     std::string& caption)
{
    IBPP::Statement& st = CurrentStatement;
    st->Prepare("select RES_RESULT, RES_CAPTION from J_BET(?, ?, ?)");
    st->Set(1, name);
    st->Set(2, clientID);
    st->Set(3, betCents);
    return FetchProcedureResult(st, &caption);
}

int TGameDBSrv::jGamble(const std::string& name, const std::string& clientID,
                        int16_t forceWinLose, int64_t probability, int64_t& winCents,
                        std::string& caption)
{
    return Gamble(*this, "select RES_RESULT, RES_CAPTION, RES_WIN_CENTS from J_GAMBLE(?, ?, ?, ?)",
                  name, clientID, forceWinLose, probability, winCents, caption);
}

// Same draw as jGamble but with a fractional probability. It is passed as fixed text, so the
// procedure receives plain decimal digits, not a binary fraction or an exponent form.
int TGameDBSrv::jGamble2(const std::string& name, const std::string& clientID,
                         int16_t forceWinLose, double probability, int64_t& winCents,
                         std::string& caption)
{
    return Gamble(*this,
                  "select RES_RESULT, RES_CAPTION, RES_WIN_CENTS from J_GAMBLE2(?, ?, ?, ?)", name,
                  clientID, forceWinLose, FixedSixDecimals(probability), winCents, caption);
}

// Passes enabled on as it is; what the values mean is up to J_ON_OFF, whose result and caption
// come back unchanged.
int TGameDBSrv::jOnOff(const std::string& name, int16_t enabled, std::string& caption)
{
    return TryTransaction(
        [&](IBPP::Statement& st, IBPP::Transaction&) -> int {
            st->Prepare("select RES_RESULT, RES_CAPTION from J_ON_OFF(?, ?)");
            st->Set(1, name);
            st->Set(2, enabled);
            return FetchProcedureResult(st, &caption);
        },
        -4);
}

int TGameDBSrv::jReset(const std::string& name, std::string& caption)
{
    // The caption tells how far the reset came when it fails.
    caption = "jReset: Transaction start error";
    return TryTransaction(
        [&](IBPP::Statement& st, IBPP::Transaction&) -> int {
            // The caption is set before each step, not after it, so that when a step throws, the
            // text left behind names the step that failed. That is also why the result is fetched
            // by hand here and not through FetchProcedureResult.
            caption = "jReset: Statement execute error";
            st->Prepare("select RES_RESULT, RES_CAPTION from J_RESET(?)");
            st->Set(1, name);
            st->Execute();
            caption = "jReset: Statement fetch error";
            if (!st->Fetch()) {
                caption = "jReset: Statement fetch2 error";
                return -4;
            }
            // Once a row is there, its own caption replaces the progress text. A NULL result
            // leaves -4, so it is reported as a failure.
            int32_t result = -4;
            st->Get(1, result);
            st->Get(2, caption);
            return result;
        },
        -4);
}

// Takes the full id of a run, as stored in JACKPOT_ID, not the bare level name that jGetHistory
// accepts. A value of 12345 cents is stored as 123.45. Returns 0 when a row was changed, -1 when
// none matched and -2 when the statement failed.
int TGameDBSrv::jSetToValue(const std::string& name, int64_t potCents, std::string& /*caption*/)
{
    // Cents become money in exact decimal arithmetic, so large pots keep
    // every cent. A won level keeps the pot it was won with until its reset,
    // whatever the master last reported.
    const bool ok = SQLExecute(
        "update JACKPOT_PHASE_DATA set POT_VALUE_MONEY=cast(? as bigint)/100.00 where JACKPOT_ID=? and "
        "STATUS<>'WIN'",
        [&](IBPP::Statement& st) {
            st->Set(1, potCents);
            st->Set(2, name);
        });
    if (!ok)
        return -2;
    // The count belongs to the update just run, so no other statement may be executed on
    // CurrentStatement before it is read. Zero rows means that the id is unknown or that the run
    // is already won.
    return CurrentStatement->AffectedRows() > 0 ? 0 : -1;
}

// Both amounts are in cents and go to the procedure in one call, so pot and reload pot are handled
// in the same transaction. The caption is taken as a pointer and handed on as it is.
int TGameDBSrv::jAddToPot(const std::string& name, int64_t potCents, int64_t reloadPotCents,
                          std::string* caption)
{
    return TryTransaction(
        [&](IBPP::Statement& st, IBPP::Transaction&) -> int {
            st->Prepare("select RES_RESULT, RES_CAPTION from J_ADD_TO_POT(?, ?, ?)");
            st->Set(1, name);
            st->Set(2, potCents);
            st->Set(3, reloadPotCents);
            return FetchProcedureResult(st, caption);
        },
        -4);
}

// J_STATUS returns its result as column 7, after the figures, so the row is read by hand. Without
// a row the result is -4 and the output variables keep the values the caller gave them; they
// should be used only after checking the result.
int TGameDBSrv::jGetStatus(const std::string& name, int64_t& potCents, std::string& status,
                           int64_t& clientsIn, int64_t& clientsOut, int64_t& clientsWin,
                           int64_t& clientsTimeout, std::string& caption)
{
    return TryTransaction(
        [&](IBPP::Statement& st, IBPP::Transaction&) -> int {
            st->Prepare("select RES_POT_VALUE_CENTS, RES_JACKPOT_STATUS, RES_CLIENTS_IN, "
                        "RES_CLIENTS_OUT, RES_CLIENTS_WIN, RES_CLIENTS_TIMEOUT, RES_RESULT, "
                        "RES_CAPTION from J_STATUS(?)");
            st->Set(1, name);
            st->Execute();
            int32_t result = -4;
            if (st->Fetch()) {
                st->Get(1, potCents);
                st->Get(2, status);
                st->Get(3, clientsIn);
                st->Get(4, clientsOut);
                st->Get(5, clientsWin);
                st->Get(6, clientsTimeout);
                st->Get(7, result);
                st->Get(8, caption);
            }
            return result;
        },
        -4);
}

// Status of several jackpots in one query: index i in every vector belongs to the i-th row
// returned. All vectors are brought to the length n first, whatever the database answers, so the
// caller can index them up to n - 1.
int TGameDBSrv::jGetStatus2(int n, std::vector<int64_t>& potCents,
                            std::vector<int64_t>& reloadPotCents,
                            std::vector<std::string>& status, std::vector<int64_t>& clientsIn,
                            std::vector<int64_t>& clientsOut, std::vector<int64_t>& clientsWin,
                            std::vector<int64_t>& clientsTimeout,
                            std::vector<std::string>& caption)
{
    // A negative n would turn into a huge size_t, so it counts as zero and the vectors become
    // empty.
    const size_t count = n > 0 ? static_cast<size_t>(n) : 0;
    potCents.resize(count);
    reloadPotCents.resize(count);
    status.resize(count);
    clientsIn.resize(count);
    clientsOut.resize(count);
    clientsWin.resize(count);
    clientsTimeout.resize(count);
    caption.resize(count);
    return TryTransaction(
        [&](IBPP::Statement& st, IBPP::Transaction&) -> int {
            st->Prepare("select RES_POT_VALUE_CENTS, RES_RELOAD_POT_VALUE_CENTS, "
                        "RES_JACKPOT_STATUS, RES_CLIENTS_IN, RES_CLIENTS_OUT, RES_CLIENTS_WIN, "
                        "RES_CLIENTS_TIMEOUT, RES_RESULT, RES_CAPTION from J_STATUS2(?)");
            st->Set(1, std::to_string(n));
            st->Execute();
            // Each row read overwrites the result, so the value of the last row is returned. With
            // n at 0 no row is read and -4 remains.
            int32_t result = -4;
            // The count is tested before Fetch, so extra rows cannot write past the vectors. If
            // fewer come, say two for n = 3, entry 2 keeps what resize left there: zero or empty
            // text if the vectors came in empty.
            for (size_t i = 0; i < count && st->Fetch(); ++i) {
                st->Get(1, potCents[i]);
                st->Get(2, reloadPotCents[i]);
                st->Get(3, status[i]);
                st->Get(4, clientsIn[i]);
                st->Get(5, clientsOut[i]);
                st->Get(6, clientsWin[i]);
                st->Get(7, clientsTimeout[i]);
                st->Get(8, result);
                st->Get(9, caption[i]);
            }
            return result;
        },
        -4);
}

// Lists completed runs, newest first. An empty name means the runs of all jackpots with a
// shortened description; a given name means the runs of that jackpot with just the winner. The
// three vectors are cleared and then filled in step, so one index describes one run.
int TGameDBSrv::jGetHistory(const std::string& name, std::vector<int64_t>& potCents,
                            std::vector<std::string>& winners,
                            std::vector<std::string>& strikeTimes)
{
    potCents.clear();
    winners.clear();
    strikeTimes.clear();
    return TryTransaction(
        [&](IBPP::Statement& st, IBPP::Transaction&) -> int {
            // Money is turned back into whole cents, 123.45 into 12345. Month, day, hour and
            // minute are padded to two digits, so the time reads like 2024-03-07 09:05.
            std::string sql =
                "select cast(POT_VALUE_MONEY*100 as bigint) as POT_VALUE, "
                "(extract(year from LAST_UPDATE)||'-'||lpad(extract(month from LAST_UPDATE), 2, "
                "'0')||'-'||lpad(extract(day from LAST_UPDATE), 2, '0')||' '||lpad(extract(hour "
                "from LAST_UPDATE), 2, '0')||':'||lpad(extract(minute from LAST_UPDATE), 2, '0')) "
                "as LAST_UPDATE2";
            if (name.empty()) {
                // Keeps the description up to and including its second period and adds the part
                // from 'Players' on, if there is one: "A. B. C Players 3" becomes "A. B. Players
                // 3".
                sql += ", substring(DESCRIPTION FROM 1 FOR position('.', DESCRIPTION, "
                       "position('.' in DESCRIPTION)+1))||' '|| iif (position('Players' in "
                       "DESCRIPTION) > 0,substring(DESCRIPTION FROM position('Players' in "
                       "DESCRIPTION)), '') as DESCRIPTION from JACKPOT_PHASE_DATA where "
                       "STATUS='COMPLETED' ORDER BY LAST_UPDATE descending";
            } else {
                // Cuts out the text between 'by' and 'with'. In "Won by C7 with 3" they stand at 5
                // and 11, so 11 - 5 - 2 = 4 characters are taken from position 7, and trim leaves
                // "C7". This relies on the wording of the description: 'by' has to come before
                // 'with'.
                sql += ", trim(substring(DESCRIPTION FROM position('by' in DESCRIPTION) + 2 "
                       "FOR(position('with' in DESCRIPTION) - position('by' in DESCRIPTION)) - "
                       "2)) as DESCRIPTION from JACKPOT_PHASE_DATA where STATUS = 'COMPLETED' and "
                       "JACKPOT_ID starting with ? ORDER BY LAST_UPDATE descending";
            }
            st->Prepare(sql);
            // Only the query for one jackpot has a placeholder; binding a value to the other one
            // would be an error.
            if (!name.empty())
                st->Set(1, RunPrefixOf(name));
            st->Execute();
            while (st->Fetch()) {
                int64_t cents = 0;
                std::string when, description;
                st->Get(1, cents);
                st->Get(2, when);
                st->Get(3, description);
                potCents.push_back(cents);
                strikeTimes.push_back(when);
                winners.push_back(description);
            }
            return 0;
        },
        -4);
}

int TGameDBSrv::jGetHistory2(std::map<std::string, std::array<std::string, 4>>& history)
{
    // The latest completed run of each jackpot; only completed runs of that
    // jackpot may match its time, so a running row or another jackpot's run
    // with the same time stamp cannot take its place.
    return TryTransaction(
        [&](IBPP::Statement& st, IBPP::Transaction&) -> int {
            // The inner select groups the runs by the part of JACKPOT_ID before the first "_":
            // "LEVEL1_17" counts for "LEVEL1". A jackpot name must therefore contain no "_"
            // itself. The outer select then fetches pot and winner of the run that has the group's
            // latest time.
            st->Execute(
                "select jp2.J_ID, jp2.C_COUNT, (extract(year from jp2.LAST_UPDATE2)||'-'||"
                "lpad(extract(month from jp2.LAST_UPDATE2), 2, '0')||'-'||lpad(extract(day from "
                "jp2.LAST_UPDATE2), 2, '0')||' '||lpad(extract(hour from jp2.LAST_UPDATE2), 2, "
                "'0')||':'||lpad(extract(minute from jp2.LAST_UPDATE2), 2, '0')) as "
                "LAST_UPDATE2, cast(jp.POT_VALUE_MONEY*100 as bigint) as POT_VALUE, "
                "trim(substring(jp.DESCRIPTION FROM position('by' in jp.DESCRIPTION) + 2 "
                "FOR(position('with' in jp.DESCRIPTION) - position('by' in jp.DESCRIPTION)) - 2)) "
                "as WINNER from JACKPOT_PHASE_DATA jp, ( select count(*) as C_COUNT, "
                "substring(JACKPOT_ID FROM 1 FOR position('_', JACKPOT_ID)-1) as J_ID, "
                "max(LAST_UPDATE) as LAST_UPDATE2 from JACKPOT_PHASE_DATA where STATUS = "
                "'COMPLETED' group by J_ID ) jp2 WHERE jp.LAST_UPDATE = jp2.LAST_UPDATE2 AND jp.STATUS = "
                "'COMPLETED' AND jp.JACKPOT_ID starting with jp2.J_ID || '_' ORDER BY jp2.J_ID;");
            while (st->Fetch()) {
                std::string id, when, winner;
                int32_t count = 0;
                int64_t cents = 0;
                st->Get(1, id);
                st->Get(2, count);
                st->Get(3, when);
                st->Get(4, cents);
                st->Get(5, winner);
                // The four texts are, in order, the number of completed runs, the time of the
                // latest, its pot as currency text and its winner. The map is not cleared: an
                // entry with the same id is replaced, others stay.
                history[id] = {std::to_string(count), when,
                               MyUtils::currency2string(cents / 100.0), winner};
            }
            return 0;
        },
        -4);
}

// Finds the most recent run in state WIN, whichever jackpot it belongs to, and the client marked
// as its winner; jackpotID tells the caller which run it was. The result is 0 even when no run is
// won, and the outputs then stay as they were, so the caller should preset them.
int TGameDBSrv::jGetWinData(const std::string& /*name*/, int64_t& potCents,
                            std::string& winnerClientID, std::string& jackpotID)
{
    return TryTransaction(
        [&](IBPP::Statement& st, IBPP::Transaction&) -> int {
            st->Execute("SELECT jd.POT_VALUE, jc.CLIENT_IP, jc.JACKPOT_ID FROM JACKPOT_CLIENTS jc, "
                        "(SELECT FIRST 1 JACKPOT_ID, cast(POT_VALUE_MONEY*100 as bigint) as "
                        "POT_VALUE FROM JACKPOT_PHASE_DATA WHERE STATUS='WIN' ORDER BY LAST_UPDATE "
                        "descending) jd WHERE jc.JACKPOT_ID = jd.JACKPOT_ID AND jc.STATUS='WIN'");
            // There is one row for each client of the run with status WIN. Each overwrites the one
            // before, so the outputs describe the last row.
            while (st->Fetch()) {
                st->Get(1, potCents);
                st->Get(2, winnerClientID);
                st->Get(3, jackpotID);
            }
            return 0;
        },
        -4);
}
