// Game rounds: opening and closing them, their state and registered
// stations, and a round's log read back as whole messages.
#include "TGameDBSrv.h"

#include <algorithm>

namespace {

// Marks WriteLog puts on rows of a message that spans several rows.
const std::string kContinuedFrom = "\xCB\x87";   // U+02C7 before every row but the first
const std::string kContinuesOn = "^";            // after every row but the last

bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

std::string WithoutMarks(std::string row, bool continuedFrom, bool continuesOn)
{
    if (continuedFrom && StartsWith(row, kContinuedFrom))
        row.erase(0, kContinuedFrom.size());
    if (continuesOn && row.size() >= kContinuesOn.size() &&
        row.compare(row.size() - kContinuesOn.size(), kContinuesOn.size(), kContinuesOn) == 0)
        row.erase(row.size() - kContinuesOn.size());
    return row;
}

// Runs a procedure select whose last row's first column (or `column`) is the
// result; -4 without a row.
template <typename Bind>
int LastRowInt(IBPP::Statement& st, const std::string& sql, Bind bind, int column = 1)
{
    st->Prepare(sql);
    bind(st);
    st->Execute();
    int result = -4;
    while (st->Fetch()) {
        int value = -4;
        st->Get(column, value);
        result = value;
    }
    return result;
}

} // namespace

int TGameDBSrv::OpenGame(uint64_t* pGameId, const std::string& RngID)
{
    return TryTransaction<int>([&](IBPP::Statement& st, IBPP::Transaction&) {
        st->Prepare("select RES_GAME_ID, RESULT from SRV_OPEN_GAME(?) ");
        st->Set(1, RngID);
        st->Execute();
        int result = -4;
        while (st->Fetch()) {
            if (pGameId) {
                int64_t gameID = 0;
                st->Get(1, gameID);
                *pGameId = static_cast<uint64_t>(gameID);
            }
            st->Get(2, result);
        }
        return result;
    }, -4);
}

int TGameDBSrv::CloseGame(const std::string& ClientID, uint64_t GameId)
{
    return TryTransaction<int>([&](IBPP::Statement& st, IBPP::Transaction&) {
        return LastRowInt(st, "select RESULT from SRV_CLOSE_GAME(?, ?) ", [&](IBPP::Statement& s) {
            s->Set(1, ClientID);
            s->Set(2, static_cast<int64_t>(GameId));
        });
    }, -4);
}

int TGameDBSrv::CountClientsInGame(const std::string& ClientID, uint64_t GameId, bool WithCreditOnly)
{
    return TryTransaction<int>([&](IBPP::Statement& st, IBPP::Transaction&) {
        return LastRowInt(st, "select RES_CLIENTS, RES_CLIENTS_WITH_CREDIT from SRV_C_C_IN_GAME(?, ?)",
                          [&](IBPP::Statement& s) {
                              s->Set(1, ClientID);
                              s->Set(2, static_cast<int64_t>(GameId));
                          },
                          WithCreditOnly ? 2 : 1);
    }, -4);
}

int TGameDBSrv::SaveGameState(uint64_t GameId, int16_t GameStep, int16_t WinNumber)
{
    return TryTransaction<int>([&](IBPP::Statement& st, IBPP::Transaction&) {
        return LastRowInt(st, "select RESULT from SRV_SAVE_STATE(?, ?, ?) ", [&](IBPP::Statement& s) {
            s->Set(1, static_cast<int64_t>(GameId));
            s->Set(2, GameStep);
            s->Set(3, static_cast<int16_t>(WinNumber < 0 ? -1 : WinNumber));
        });
    }, -4);
}

int64_t TGameDBSrv::CreditsMovedSinceRoundBets(const std::string& ClientID, uint64_t GameId)
{
    IBPP::Statement st = Prepared(
        "select coalesce(sum(iif(t.TO_IP = ?, t.CREDIT_VALUE, -t.CREDIT_VALUE)), 0) from CREDIT_TRANSFERS t "
        "where t.TRANS_ID > (select coalesce(max(b.TRANS_ID), 0) from CREDIT_TRANSFERS b where b.FROM_IP = ? "
        "and b.TO_IP = 'ROULETTE' and b.GAME_ID = ?) and (t.TO_IP = ? or t.FROM_IP = ?) "
        "and not (t.GAME_ID is not distinct from ? and coalesce(t.CLIENT_TEXT, '') in ('Roulette', "
        "'Roulette Restore'))");
    const int64_t game = static_cast<int64_t>(GameId);
    st->Set(1, ClientID);
    st->Set(2, ClientID);
    st->Set(3, game);
    st->Set(4, ClientID);
    st->Set(5, ClientID);
    st->Set(6, game);
    st->Execute();
    int64_t value = 0;
    if (st->Fetch())
        st->Get(1, value);
    return value;
}

int TGameDBSrv::CountOpenGames(const std::string& /*ClientID*/)
{
    return TryTransaction<int>([&](IBPP::Statement& st, IBPP::Transaction&) {
        // Firebird 3 refuses empty parentheses after a procedure without
        // arguments.
        return LastRowInt(st, "select RES_OPEN_GAMES from SRV_COUNT_OPEN_GAMES;",
                          [](IBPP::Statement&) {});
    }, -4);
}

int TGameDBSrv::GetLogByGameId(const std::string& ClientIP, uint64_t GameId,
                               std::vector<GameLogEntry>& LogData)
{
    return TryTransaction<int>([&](IBPP::Statement& st, IBPP::Transaction&) {
        // Ordered by an expression: the round's few rows come through the
        // game index and are sorted, where ordering by the key itself walks
        // the key's whole index.
        st->Prepare("select LOG_TIME, LOG_MESSAGE from LOG WHERE CLIENT_IP=? AND GAME_ID=? "
                    "ORDER BY LOG_ID + 0 asc;");
        st->Set(1, ClientIP);
        st->Set(2, static_cast<int64_t>(GameId));
        st->Execute();

        // A long message is written last row first: its continuation rows
        // come before its first row, which ends the message. Rows were cut
        // at blanks, so they are joined by one.
        std::vector<std::string> continuation;   // in the order read
        IBPP::Timestamp firstReadTime;
        const auto flush = [&](const std::string* firstRow) {
            const bool multiRow = !continuation.empty();
            std::string text = firstRow ? WithoutMarks(*firstRow, false, multiRow) : std::string();
            for (auto it = continuation.rbegin(); it != continuation.rend(); ++it) {
                const bool lastLine = (it + 1 == continuation.rend());
                if (!text.empty())
                    text += " ";
                text += WithoutMarks(*it, true, !lastLine);
            }
            LogData.emplace_back(firstReadTime, text);
            continuation.clear();
        };

        while (st->Fetch()) {
            IBPP::Timestamp time;
            std::string row;
            st->Get(1, time);
            st->Get(2, row);
            if (continuation.empty())
                firstReadTime = time;
            if (StartsWith(row, kContinuedFrom))
                continuation.push_back(row);
            else
                flush(&row);
        }
        // Rows of a message whose first row was never written.
        if (!continuation.empty())
            flush(nullptr);
        return 0;
    }, -4);
}
