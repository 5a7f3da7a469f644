/*
 * Holds the database side of a station's roulette round: registering it in a game, saving and
 * restoring its bets, marking the round settled and creating kiosk tickets. Queries that return a
 * row run as a lambda in TryTransaction with -4 as the fallback, while plain writes go through
 * SQLExecute and turn its bool into 0 or -2. The bets themselves live elsewhere and are reached
 * cell by cell through ports that their owner connects. Without those ports, saving and restoring
 * return -1 before any database work.
 */
#include "TRouletteDBSrv.h"

#include <mutex>
#include <vector>

#include "ProcedureResult.h"
#include "TApplication.h"
#include "IBetBook.h"

namespace {

// Each grid cell is one column of BETS_HISTORY, so a larger grid needs the matching columns in
// that table before save and restore can work.
constexpr int kGridWidth = IBetBook::GRID_WIDTH;
constexpr int kGridHeight = IBetBook::GRID_HEIGHT;

// BETS_HISTORY's column of a grid cell; the only text spliced into the SQL.
std::string CellColumn(int x, int y)
{
    // Built from integers alone: x 0 and y 1 give X0Y1.
    return "X" + std::to_string(x) + "Y" + std::to_string(y);
}

// "?, ?, ..." for n placeholders.
std::string Placeholders(int n)
{
    std::string text;
    // For n = 3 the text is "?, ?, ?", and for n = 0 it is empty.
    for (int i = 0; i < n; ++i)
        text += (i == 0) ? "?" : ", ?";
    return text;
}

// A static inside a function is built at its first use, so the mutex is ready even when ports are
// connected while other static objects are still being constructed.
std::mutex& BetPortsMutex()
{
    static std::mutex mutex;
    return mutex;
}

// The owner pointer is only compared, never dereferenced, so it serves as a plain identity token.
struct OwnedBetPorts {
    const void* owner = nullptr;
    TRouletteDBSrv::TBetPorts ports;
};

// Call this with BetPortsMutex held, and do not keep the reference after the lock is released.
OwnedBetPorts& CurrentBetPorts()
{
    static OwnedBetPorts current;
    return current;
}

} // namespace

// The last caller wins: a new owner replaces the earlier one's ports without waiting for it to
// disconnect.
void TRouletteDBSrv::ConnectBets(const void* owner, TBetPorts ports)
{
    std::lock_guard<std::mutex> lock(BetPortsMutex());
    CurrentBetPorts() = OwnedBetPorts{owner, std::move(ports)};
}

void TRouletteDBSrv::DisconnectBets(const void* owner)
{
    std::lock_guard<std::mutex> lock(BetPortsMutex());
    // Only the present owner may clear the ports. If A connects, B connects over it and A then
    // disconnects late, B's ports stay in place.
    if (CurrentBetPorts().owner == owner)
        CurrentBetPorts() = OwnedBetPorts{};
}

// Copied under the lock: the database thread reads the ports while the
// logic thread may connect or disconnect them.
TRouletteDBSrv::TBetPorts TRouletteDBSrv::Bets()
{
    // A caller goes on using its copy after a disconnect, so whatever the ports call into must
    // outlive a save or restore that is already under way.
    std::lock_guard<std::mutex> lock(BetPortsMutex());
    return CurrentBetPorts().ports;
}

namespace {

// The first row's integer, or -4 without one; `answered` set once the
// database has answered.
int AnsweredFirstRowInt(IBPP::Statement& st, bool* answered)
{
    // The flag is set only after the read has returned, so an exception leaves it false. That lets
    // a caller tell "no row" from "no answer", which are both -4.
    const int value = FirstRowInt(st);
    if (answered != nullptr)
        *answered = true;
    return value;
}

} // namespace

int TRouletteDBSrv::GetWinNumberForGame(uint64_t GameID, bool* answered)
{
    // Reset before the transaction is opened, so a failure to open it also counts as unanswered.
    if (answered != nullptr)
        *answered = false;
    return TryTransaction<int>([&](IBPP::Statement& st, IBPP::Transaction&) {
        st->Prepare("SELECT cast(RES_WIN_NUM as INTEGER) FROM C_GET_WIN_NUM(?);");
        // IBPP's Set takes signed integers only, so the unsigned id is passed as int64_t; ids up
        // to 2^63 - 1 keep their value.
        st->Set(1, static_cast<int64_t>(GameID));
        return AnsweredFirstRowInt(st, answered);
    }, -4);
}

int TRouletteDBSrv::GetWinCreditForGame(const std::string& ClientIP, uint64_t GameID, bool* answered)
{
    if (answered != nullptr)
        *answered = false;
    return TryTransaction<int>([&](IBPP::Statement& st, IBPP::Transaction&) {
        // The cap comes before the cast because a larger value, such as 3000000000, does not fit
        // an INTEGER and would make the cast fail. A result of 2147483647 can therefore mean that
        // amount or more.
        st->Prepare("SELECT cast(minvalue(RES_WIN_CRE, 2147483647) as INTEGER) FROM C_GET_WIN_CRE(?,'ROULETTE',?);");
        st->Set(1, ClientIP);
        st->Set(2, static_cast<int64_t>(GameID));
        return AnsweredFirstRowInt(st, answered);
    }, -4);
}

int64_t TRouletteDBSrv::IsClientInGame(const std::string& ClientIP, std::string* RegistredRngID)
{
    // The result is a game id, -1 when the station has no registration, or -4 when the transaction
    // failed, so callers must rule out negative values before using it as an id. The optional
    // string is written only when a row was found.
    return TryTransaction<int64_t>([&](IBPP::Statement& st, IBPP::Transaction&) -> int64_t {
        st->Prepare("SELECT first 1 RES_GAME_ID, RES_RNG_HOST_IP FROM C_IS_REG(?);");
        st->Set(1, ClientIP);
        st->Execute();
        if (!st->Fetch())
            return -1;
        // IBPP leaves the variable alone when the column is null, so a row without a game id also
        // gives -1.
        int64_t gameID = -1;
        st->Get(1, gameID);
        if (RegistredRngID)
            st->Get(2, *RegistredRngID);
        return gameID;
    }, -4);
}

int TRouletteDBSrv::RegisterClient(const std::string& ClientIP, uint64_t GameID, int CreditsOnTable,
                                   int LangID, const std::string* RoundKey)
{
    return TryTransaction<int>([&](IBPP::Statement& st, IBPP::Transaction&) {
        // The key decides the procedure: five parameters with it, four without. The fifth Set
        // below must stay under the same condition, since binding a parameter the statement lacks
        // is an error.
        st->Prepare(RoundKey ? "SELECT cast(RESULT as INTEGER) FROM C_REG_ROUND (?,?,?,?,?)"
                             : "SELECT cast(RESULT as INTEGER) FROM C_REG (?,?,?,?)");
        st->Set(1, ClientIP);
        st->Set(2, static_cast<int64_t>(GameID));
        st->Set(3, static_cast<int32_t>(CreditsOnTable));
        st->Set(4, static_cast<int32_t>(LangID));
        if (RoundKey)
            st->Set(5, *RoundKey);
        return FirstRowInt(st);
    }, -4);
}

int TRouletteDBSrv::GetRoundKey(const std::string& ClientIP, uint64_t GameID, bool& stored, std::string& key)
{
    // The flag separates a missing key from an empty one. No row or a null column gives stored =
    // false, while an empty text in the column gives stored = true with the same empty key. The
    // result is 0 in all these cases.
    stored = false;
    key.clear();
    return TryTransaction<int>([&](IBPP::Statement& st, IBPP::Transaction&) {
        st->Prepare("select ROUND_KEY from GAME_CLIENTS where GAME_ID = ? and CLIENT_IP = ?");
        st->Set(1, static_cast<int64_t>(GameID));
        st->Set(2, ClientIP);
        st->Execute();
        if (st->Fetch() && !st->IsNull(1)) {
            st->Get(1, key);
            stored = true;
        }
        return 0;
    }, -4);
}

int TRouletteDBSrv::SetRoundKey(const std::string& ClientIP, uint64_t GameID, const std::string& key)
{
    // This changes an existing GAME_CLIENTS row and never creates one, so the row for this game
    // and client has to be there first.
    const bool ok = SQLExecute("update GAME_CLIENTS set ROUND_KEY = ? where GAME_ID = ? and CLIENT_IP = ?",
                               [&](IBPP::Statement& st) {
                                   st->Set(1, key);
                                   st->Set(2, static_cast<int64_t>(GameID));
                                   st->Set(3, ClientIP);
                               });
    return ok ? 0 : -2;
}

int TRouletteDBSrv::UnregisterClient(const std::string& ClientIP, uint64_t GameID)
{
    return TryTransaction<int>([&](IBPP::Statement& st, IBPP::Transaction&) {
        st->Prepare("SELECT cast(RESULT as INTEGER) FROM C_UNREG(?,?);");
        st->Set(1, ClientIP);
        st->Set(2, static_cast<int64_t>(GameID));
        return FirstRowInt(st);
    }, -4);
}

int TRouletteDBSrv::SaveClientBets(const std::string& ClientIP, uint64_t GameID, int64_t PlayCredit,
                                   int BetsCloseTimeCheckSeconds)
{
    // One copy serves the whole save, so all cells are read through the same ports even if others
    // are connected meanwhile.
    const TBetPorts ports = Bets();
    if (!ports.BookStake)
        return -1;

    return TryTransaction<int>([&](IBPP::Statement& st, IBPP::Transaction&) {
        // The database adds the given seconds to the start of phase 30 and compares the sum with
        // its own clock, so the station's clock plays no part. With 5 seconds and a start at
        // 12:00:00, a save at 12:00:04 goes on and one at 12:00:06 returns -5. Zero skips the
        // check.
        if (BetsCloseTimeCheckSeconds != 0) {
            // A game without a phase-30 time is never too late.
            st->Prepare("select iif( dateadd( cast(? as integer) SECOND to "
                        "cast(coalesce(r.GAME_P30_START,'1.1.2999') as timestamp)) < "
                        "current_timestamp, 1, 0)\t\t\t\t\t\t\tfrom GAME_PHASE_DATA r"
                        "\t\t\t\t\t\t\tWHERE r.GAME_ID = ?;");
            st->Set(1, static_cast<int32_t>(BetsCloseTimeCheckSeconds));
            st->Set(2, static_cast<int64_t>(GameID));
            st->Execute();
            // Stays 0 when the game has no GAME_PHASE_DATA row, and the save then goes on.
            int tooLate = 0;
            if (st->Fetch())
                st->Get(1, tooLate);
            if (tooLate != 0)
                return -5;
        }

        WriteLog(ClientIP, GameID, 1, "Saved bets to database");

        // Column names and values are collected in the same pass, so the order of bets matches the
        // order of the columns in the statement. The placeholders are three for the fixed columns
        // plus one per cell; a grid of 2 by 3 would need 9.
        std::string columns = "insert into bets_history(GAME_ID,CLIENT_IP,CREDITS_ON_TABLE";
        std::vector<int32_t> bets;
        for (int x = 0; x < kGridWidth; ++x)
            for (int y = 0; y < kGridHeight; ++y) {
                columns += "," + CellColumn(x, y);
                bets.push_back(ports.BookStake(x, y));
            }
        const std::string sql = columns + ") values (" +
                                Placeholders(3 + static_cast<int>(bets.size())) + ");";
        const bool saved = SQLExecute(sql, [&](IBPP::Statement& insert) {
            insert->Set(1, static_cast<int64_t>(GameID));
            insert->Set(2, ClientIP);
            insert->Set(3, PlayCredit);
            // Game, client and credits take parameters 1 to 3, so the cells start at 4.
            int param = 4;
            for (int32_t bet : bets)
                insert->Set(param++, bet);
        });
        return saved ? 0 : -2;
    }, -4);
}

int TRouletteDBSrv::RestoreClientBets(const std::string& ClientIP, uint64_t GameID,
                                      int64_t* CreditValueAfterBetsSaved, int64_t* betsTotal)
{
    // Both ports are needed: one places a stake, the other reads back what the book accepted.
    const TBetPorts table = Bets();
    if (!table.AddTableStake || !table.TableStake)
        return -1;

    return TryTransaction<int>([&](IBPP::Statement& st, IBPP::Transaction&) {
        std::string sql = "select ";
        // The columns come out with y running fastest, which the column number computed below
        // relies on. The credits column is appended after the last cell.
        for (int x = 0; x < kGridWidth; ++x)
            for (int y = 0; y < kGridHeight; ++y)
                sql += ((x == 0 && y == 0) ? "" : ",") + std::string("cast (") + CellColumn(x, y) +
                       " as integer)";
        sql += ", CREDITS_ON_TABLE from bets_history where "
               "bets_history.GAME_ID=? and CLIENT_IP = ?;";
        st->Prepare(sql);
        st->Set(1, static_cast<int64_t>(GameID));
        st->Set(2, ClientIP);
        st->Execute();
        // Having no saved bets is a normal outcome with its own result, 1, and the table is left
        // untouched.
        if (!st->Fetch())
            return 1;

        int64_t total = 0;
        bool refused = false;
        for (int x = 0; x < kGridWidth; ++x)
            for (int y = 0; y < kGridHeight; ++y) {
                int32_t bet = 0;
                // IBPP counts columns from 1, so with a height of 10 the cell x 2, y 3 is column
                // 10 * 2 + 3 + 1 = 24. Get returns true for null, so null cells are passed over
                // together with zero ones, and the table keeps what it has there.
                if (st->Get(kGridHeight * x + y + 1, bet) || bet <= 0)
                    continue;
                // Set the cell to the saved bet rather than adding to what it
                // holds, so a second restore cannot double the bets.
                table.AddTableStake(x, y, 0);
                table.AddTableStake(x, y, bet);
                // What the book took counts, not what was stored.
                const int took = table.TableStake(x, y);
                // If bets of 10 and 50 were saved and the book takes only 30 of the second, the
                // total is 40 and the result is -3, with the 40 still on the table.
                total += took;
                if (took != bet)
                    refused = true;
            }
        // Both outputs are optional and are also filled when the result is -3, so the caller can
        // reckon with what was really placed.
        if (CreditValueAfterBetsSaved) {
            int64_t credits = 0;
            st->Get(kGridWidth * kGridHeight + 1, credits);
            *CreditValueAfterBetsSaved = credits;
        }
        if (betsTotal)
            *betsTotal = total;
        return refused ? -3 : 0;
    }, -4);
}

int TRouletteDBSrv::EraseClientBets(const std::string& ClientIP, uint64_t GameID)
{
    // Once the rows are gone, RestoreClientBets for the same game finds nothing and returns 1.
    const bool ok = SQLExecute("delete from BETS_HISTORY where GAME_ID=? and CLIENT_IP = ?;",
                               [&](IBPP::Statement& st) {
                                   st->Set(1, static_cast<int64_t>(GameID));
                                   st->Set(2, ClientIP);
                               });
    return ok ? 0 : -2;
}

int TRouletteDBSrv::GetSavedRound(const std::string& ClientIP, uint64_t GameID, SavedRound& out)
{
    return TryTransaction<int>([&](IBPP::Statement& st, IBPP::Transaction&) {
        st->Prepare("select RES_SAVED, RES_SETTLED, RES_EARLIER_ROUND from C_ROUND_OF_BETS(?, ?)");
        st->Set(1, ClientIP);
        st->Set(2, static_cast<int64_t>(GameID));
        st->Execute();
        // Here a missing row is a failure, unlike in RestoreClientBets. The output is then left as
        // it was, so read it only when the result is 0.
        if (!st->Fetch())
            return -4;
        // The zeros make a null column read as false.
        int32_t saved = 0, settled = 0, earlier = 0;
        st->Get(1, saved);
        st->Get(2, settled);
        st->Get(3, earlier);
        out.saved = saved != 0;
        out.settled = settled != 0;
        out.earlierRound = earlier != 0;
        return 0;
    }, -4);
}

int TRouletteDBSrv::MarkRoundSettled(const std::string& ClientIP, uint64_t GameID)
{
    // The procedure takes the client first, while the delete in EraseClientBets binds the game
    // first. Parameter numbers follow the question marks of each statement, so they cannot be
    // copied from one to the other.
    const bool ok = SQLExecute("execute procedure C_SETTLE_ROUND(?, ?)", [&](IBPP::Statement& st) {
        st->Set(1, ClientIP);
        st->Set(2, static_cast<int64_t>(GameID));
    });
    return ok ? 0 : -2;
}

int TRouletteDBSrv::MiniGameHistoryInsert(const std::string& ClientIP, uint64_t GameID,
                                          uint64_t BetValueCredits, uint64_t WinValueCredits,
                                          const std::string& GameResult)
{
    // A game with neither bet nor win leaves no row and counts as success. A win without a bet, 0
    // and 50, is still recorded.
    if (BetValueCredits == 0 && WinValueCredits == 0)
        return 0;
    const bool ok = SQLExecute(
        "insert into MINIGAME_HISTORY(CLIENT_IP, GAMBLE_TIMESTAMP, GAME_ID_ON_ROULETTE, "
        "BET_VALUE_CREDITS, WIN_VALUE_CREDITS, RESULT_DESCRIPTION)            "
        "values(?,current_timestamp, ?, ?, ?, ?)",
        [&](IBPP::Statement& st) {
            st->Set(1, ClientIP);
            st->Set(2, static_cast<int64_t>(GameID));
            st->Set(3, static_cast<int64_t>(BetValueCredits));
            st->Set(4, static_cast<int64_t>(WinValueCredits));
            st->Set(5, GameResult);
        });
    return ok ? 0 : -2;
}

int TRouletteDBSrv::CreateKioskTicket(
    const std::string& OrderKeywordIn, const std::string& InstanceID, int GameSkip,
    int GamesCount, const std::string& OrderedBy,
    const std::string& BetOn0Money, const std::string& BetOn1Money,
    const std::string& BetOn2Money, const std::string& BetOn3Money,
    const std::string& BetOn4Money, const std::string& BetOn5Money,
    const std::string& BetOn6Money, const std::string& BetOn7Money,
    const std::string& BetOn8Money, const std::string& BetOn9Money,
    const std::string& BetOn10Money, const std::string& BetOn11Money,
    const std::string& BetOn12Money, const std::string& BetOn13Money,
    const std::string& BetOn14Money, const std::string& BetOn15Money,
    const std::string& BetOn16Money, const std::string& BetOn17Money,
    const std::string& BetOn18Money, const std::string& BetOn19Money,
    const std::string& BetOn20Money, const std::string& BetOn21Money,
    const std::string& BetOn22Money, const std::string& BetOn23Money,
    const std::string& BetOn24Money, const std::string& BetOn25Money,
    const std::string& BetOn26Money, const std::string& BetOn27Money,
    const std::string& BetOn28Money, const std::string& BetOn29Money,
    const std::string& BetOn30Money, const std::string& BetOn31Money,
    const std::string& BetOn32Money, const std::string& BetOn33Money,
    const std::string& BetOn34Money, const std::string& BetOn35Money,
    const std::string& BetOn36Money, const std::string& BetOn37Money,
    const std::string& BetOnRed, const std::string& BetOnBlack, const std::string& BetOnOdd,
    const std::string& BetOnEven, const std::string& BetOn1_18, const std::string& BetOn19_36,
    const std::string& BetOn1st12, const std::string& BetOn2nd12, const std::string& BetOn3rd12,
    const std::string& BetOn2To1L, const std::string& BetOn2To1M, const std::string& BetOn2To1H,
    const std::string& PossibleWin, const std::string& CurrencyTag, int JackpotParticipate,
    const std::string& JackpotFee, int& TicketID, std::string& OrderKeyword, std::string& Status)
{
    // Money amounts, positions 6 to 56: decimal texts the engine converts.
    const std::vector<const std::string*> amounts = {
        &BetOn0Money, &BetOn1Money, &BetOn2Money, &BetOn3Money, &BetOn4Money, &BetOn5Money,
        &BetOn6Money, &BetOn7Money, &BetOn8Money, &BetOn9Money, &BetOn10Money, &BetOn11Money,
        &BetOn12Money, &BetOn13Money, &BetOn14Money, &BetOn15Money, &BetOn16Money, &BetOn17Money,
        &BetOn18Money, &BetOn19Money, &BetOn20Money, &BetOn21Money, &BetOn22Money, &BetOn23Money,
        &BetOn24Money, &BetOn25Money, &BetOn26Money, &BetOn27Money, &BetOn28Money, &BetOn29Money,
        &BetOn30Money, &BetOn31Money, &BetOn32Money, &BetOn33Money, &BetOn34Money, &BetOn35Money,
        &BetOn36Money, &BetOn37Money, &BetOnRed, &BetOnBlack, &BetOnOdd, &BetOnEven, &BetOn1_18,
        &BetOn19_36, &BetOn1st12, &BetOn2nd12, &BetOn3rd12, &BetOn2To1L, &BetOn2To1M, &BetOn2To1H,
        &PossibleWin};

    // The call has 59 parameters: 5 fixed ones, the 51 amounts, then the currency, the jackpot
    // flag and the jackpot fee. A new amount must be added to the list above and to the procedure
    // at the same position.
    return TryTransaction<int>([&](IBPP::Statement& st, IBPP::Transaction&) {
        std::string sql = "select RES_TICKET_ID, RES_ORDER_KEYWORD, RES_TICKET_STATUS from "
                          "KIOSK_CREATE_TICKET(?, ?, ?, ?, ?";
        // The cast fixes the type of each amount parameter as text of up to 32 characters, so the
        // amounts can be bound as strings.
        for (size_t i = 0; i < amounts.size(); ++i)
            sql += ", cast(? as varchar(32))";
        sql += ", ?, ?, cast(? as varchar(32))) ";
        st->Prepare(sql);
        // The counter runs through all the Set calls, so their order has to match the question
        // marks.
        int param = 1;
        // An empty keyword is bound as null instead of empty text. Both branches advance the
        // counter, so the later positions do not shift.
        if (OrderKeywordIn.empty())
            st->SetNull(param++);
        else
            st->Set(param++, OrderKeywordIn);
        st->Set(param++, InstanceID);
        // A negative skip is raised to 0: -3 becomes 0, while 2 stays 2.
        st->Set(param++, static_cast<int32_t>(GameSkip > 0 ? GameSkip : 0));
        st->Set(param++, static_cast<int32_t>(GamesCount));
        st->Set(param++, OrderedBy);
        for (const std::string* amount : amounts)
            st->Set(param++, *amount);
        st->Set(param++, CurrencyTag);
        st->Set(param++, static_cast<int32_t>(JackpotParticipate));
        st->Set(param++, JackpotFee);
        st->Execute();
        // Without a row the three outputs keep the caller's values and the result is still 0, so a
        // caller that wants to notice this has to preset them.
        if (st->Fetch()) {
            st->Get(1, TicketID);
            st->Get(2, OrderKeyword);
            st->Get(3, Status);
        }
        return 0;
    }, -4);
}
