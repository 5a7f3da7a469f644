// The jackpot client's rounds: level status from the master, bets booked on
// the levels, the gamble after the win number, the pay-in of a won share,
// and the resets.
#include <array>
#include <cstdlib>
#include <memory>
#include <random>

#include "MyUtilsTime.h"
#include "RollbackTransaction.h"
#include "TAnyGameClient.h"
#include "TApplication.h"
#include "TDBManager.h"
#include "terminal/jackpot/TJackpotClient.h"
#include "TLogManager.h"
#include "TTaskAdapters.h"
#include "calclient/calclient_drv.h"
#include "terminal/round/TBets.h"

using tavik_sdl2::pApp;
using tavik_sdl2::logman::WriteLog;

namespace {

constexpr tavik_sdl2::TLogType kLog = 0x900;
constexpr tavik_sdl2::TLogType kInfo = 0x903;

// A one-shot task of the module: removed with it, so it never runs on a
// module that is gone.
class ModuleTask : public tavik_sdl2::TtthLambda {
public:
    ModuleTask(const void* owner, const TLambda& work, uint32_t ms, const std::string& name)
        : TtthLambda(work, ms, EXECUTE_ONCE, name), mOwner(owner)
    {
    }
    // The owner is handed out as the task's related object, which ties the task to the module. The
    // pointer is kept for that link and is not dereferenced here.
    const void* GetRelatedObject() const override { return mOwner; }

private:
    const void* mOwner;
};

// Gives an empty text when the station has no such parameter, so the log lines and the win event
// then show an amount without a currency.
std::string StationCurrency()
{
    tavik_sdl2::TAppParam* param =
        pApp->GetParam("BILL_CURRENCY", tavik_sdl2::PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_CACHE);
    return param ? param->AsString() : std::string();
}

// Serves wins without a run key. The shift leaves a 62-bit number, which fits the signed 64-bit
// WIN_ID column value. Such an id is random, so the same win could not be recognised by it after a
// restart.
uint64_t NewWinID()
{
    static std::mt19937_64 generator{std::random_device{}()};
    return generator() >> 2;
}

// A won run's id in the station's record of paid wins: the same run gives
// the same id, so a share found again after a restart is not paid twice.
uint64_t WinIDOf(const std::string& key)
{
    // This is the 64-bit FNV-1a hash, byte by byte over the key. It must keep giving the same
    // result for the same text: ids already stored in JACKPOT_WINS are compared with it after a
    // restart, so another hash or seed would make paid shares look unpaid.
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : key) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    // Dropping two bits keeps the value positive when it is stored as a signed 64-bit number, and
    // the set lowest bit means the id is never 0.
    return (hash >> 2) | 1;
}

} // namespace

void TJackpotClient::After(uint32_t ms, const std::string& name, std::function<void()> work)
{
    pApp->AddTimedTask(new ModuleTask(this, work, ms, name), tavik_sdl2::TASK_NORMAL);
}

std::string TJackpotClient::getStatus(int jId) const
{
    // The text is copied while the lock is held, so the caller owns its copy and a refresh cannot
    // change it during use.
    std::lock_guard<std::mutex> lock(mStatusMutex);
    return Status[jId];
}

void TJackpotClient::SetStatus(int jId, const std::string& status)
{
    std::lock_guard<std::mutex> lock(mStatusMutex);
    Status[jId] = status;
}

void TJackpotClient::SetWinStatus(int jId, short status)
{
    // The lock spans the copy, the change and the write back. Without it, two threads setting
    // different levels at once could each write back an old array and lose the other's status.
    ScopedLock lock(JackpotWinStatus);
    std::array<short, LEVELS> statuses = JackpotWinStatus.getCopy();
    statuses[jId] = status;
    JackpotWinStatus = statuses;
}

// ---------------------------------------------------------------------------
// Status from the master and the round flags

int TJackpotClient::OnGetUpdateLuckyNumberTimer()
{
    // A start before the credit's value was known leaves this flag set. The search for unpaid
    // shares is then tried again at each refresh until the value is there.
    if (mUnpaidWinsToPay)
        PayWinsLeftUnpaid();
    try {
        void* link = MasterLink ? MasterLink() : nullptr;
        for (int i = 0; i < JackpotEnable && i < LEVELS; ++i) {
            const int64_t pot = calclientdrv::JackpotPotValueCents(link, i);
            // Growth alone is announced, with the difference carried in the pointer itself: a pot
            // going from 10000 to 10250 cents sends 250. A pot that falls, as after a reset, is
            // just stored.
            if (ValueCents[i] < pot)
                pApp->GenerateAction("JackpotPotIncrement", reinterpret_cast<void*>(static_cast<intptr_t>(pot - ValueCents[i])));
            ValueCents[i] = pot;
            ReloadPotValueCents[i] = calclientdrv::JackpotReloadPotValueCents(link, i);
            const std::string status = calclientdrv::JackpotStatus(link, i);
            SetStatus(i, status);
            // While a level stands as won, its win status is kept, which holds back this station's
            // bets and gambles on it. The first report of another status clears it to 0 and opens
            // the level again.
            if (status != "WIN")
                SetWinStatus(i, 0);
            LuckyNumber = calclientdrv::JackpotLuckyNumber(link);
        }
        // The jackpot game is taken from the master only between the opening of the bets and the
        // next game start, recovery or error. Outside that span the flag stays 0 whatever the
        // master reports.
        IsJackpotGame = IsRegularGameReady ? calclientdrv::IsJackpotGame(link) : 0;
        ResetLevelsWonBeforeTheStop();
    } catch (...) {
        // When the master cannot be read, the round loses its jackpot game and lucky number, and
        // the levels show an error. Pots and win statuses keep their last values, so a win being
        // handled is not forgotten.
        IsJackpotGame = 0;
        for (int i = 0; i < LEVELS; ++i)
            SetStatus(i, "ERROR");
        LuckyNumber = -1;
    }
    return 0;
}

void TJackpotClient::OnNewGameStart()
{
    // The last round's lucky number and game must not reach into the new one. With
    // IsRegularGameReady off, a status refresh before the bets open cannot bring the jackpot game
    // back.
    LuckyNumber = -1;
    IsJackpotGame = 0;
    IsRegularGameReady = false;
}

void TJackpotClient::OnBetsOpen()
{
    LuckyNumber = -1;
    IsJackpotGame = 0;
    IsRegularGameReady = true;
    for (int i = 0; i < LEVELS; ++i) {
        // The setting has three steps: 0 announces nothing while bets are open, a nonzero value
        // announces the jackpot game, and 2 also shows the lucky number hint. So 1 gives
        // announcement without hint, and 2 gives both.
        AnnounceJackpotGame[i] = JackpotAnnounceOnBetsOpen[i] != 0;
        ShowJackpotLuckyHint[i] = JackpotAnnounceOnBetsOpen[i] == 2;
    }
}

void TJackpotClient::OnBetsClosed()
{
    for (int i = 0; i < LEVELS; ++i) {
        // Once no more bets can be placed, the levels may be announced whatever their setting for
        // open bets, and the hint is withdrawn.
        AnnounceJackpotGame[i] = true;
        ShowJackpotLuckyHint[i] = false;
    }
}

void TJackpotClient::OnRecoverBetsEnter()
{
    IsRegularGameReady = false;
}

void TJackpotClient::OnGameError()
{
    IsRegularGameReady = false;
}

// ---------------------------------------------------------------------------
// Bets

int TJackpotClient::OnPlayerBet()
{
    // The booking starts 0 to 199 ms later as a task of its own. The 0 returned here therefore
    // says that it was scheduled, not that the bet was booked.
    const uint32_t delay = static_cast<uint32_t>(random() % 200);
    After(delay, "TJackpotClient::OnPlayerBetDelayed, (random()%200)", [this] { OnPlayerBetDelayed(false); });
    return 0;
}

// Books the bet on the played levels in one asynchronous request. The work fills a shared array on
// the way, and the completion callback publishes it to BetResult, where OnWinsCalculate looks for
// a 0 before it gambles. The return value is -1 without a controller, otherwise 0, and tells
// nothing of the booking's outcome. The parameter is not used.
int TJackpotClient::OnPlayerBetDelayed(bool)
{
    if (!HasController())
        return -1;
    if (JackpotEnable == 0)
        return 0;
    // The amount, the client id, the number of levels and the game id are taken now and copied
    // into the request, because it runs later, when the members may already belong to another
    // round.
    const int64_t betCents = pClient->CreditToMoneyCents(pClient->GetBetCredit());
    const std::string id = JackpotClientID;
    const int played = JackpotEnable;
    const unsigned long gameID = tmpGameID;
    // A level's bet result counts (and opens its gamble) only once the
    // bets are committed: a rolled-back bet fed no pot.
    struct LevelBet {
        bool asked = false;
        long result = -1;
        std::string caption;
    };
    // The work and the completion callback both outlive this call, so they share ownership of the
    // array instead of referring to a local.
    auto bets = std::make_shared<std::array<LevelBet, LEVELS>>();
    pJackpotDBMngr->ExecuteAsync<TGameDBSrv, void>(
        [this, bets, betCents, id, played](TGameDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) {
            const std::array<short, LEVELS> statuses = JackpotWinStatus.getCopy();
            for (int i = 0; i < played && i < LEVELS; ++i) {
                // A level with a win or a repeated question pending takes no bet. Its entry stays
                // unasked, so the callback leaves its earlier BetResult alone.
                if (statuses[i] > 0)
                    continue;
                LevelBet& bet = (*bets)[i];
                bet.caption.clear();
                bet.result = srv->jBet(LevelName(i), id, betCents, bet.caption);
                bet.asked = true;
            }
        },
        [this, bets, betCents, gameID](bool committed) {
            for (int i = 0; i < LEVELS; ++i) {
                const LevelBet& bet = (*bets)[i];
                if (!bet.asked)
                    continue;
                // An uncommitted booking leaves BetResult untouched. It was set to -1 after the
                // last gamble, so the level stays out of the coming one.
                if (!committed) {
                    WriteLog(kLog, gameID, "Jackpot(jBet - %s): Bet value: %lld not booked", LevelName(i).c_str(),
                             static_cast<long long>(betCents));
                    continue;
                }
                BetResult[i] = bet.result;
                descBet[i] = bet.caption;
                WriteLog(kLog, gameID, "Jackpot(jBet - %s): Bet value: %lld, Bet result: %ld, Msg: %s",
                         LevelName(i).c_str(), static_cast<long long>(betCents), bet.result,
                         bet.caption.c_str());
            }
        },
        false, true, true);
    return 0;
}

// ---------------------------------------------------------------------------
// Gamble

int TJackpotClient::GambleFlag(int jId, int winNumber)
{
    if (JackpotMode[jId] != 1)
        return 0;
    // The master's jackpot game counts from 1 and jId from 0, so LEVEL2 (jId 1) is in play when
    // IsJackpotGame is 2. Another level's game counts as no hit.
    if (IsJackpotGame != jId + 1) {
        WriteLog(0, tmpGameID, "Jackpot Client - No jackpot game for LEVEL%d", jId + 1);
        return 2;
    }
    int x = 0, y = 0;
    if (pBets->GetNumberXY(winNumber, x, y) != 0) {
        WriteLog(6, tmpGameID, "JackpotClient::OnWInsCalculate GetNumberXY() ERROR for number %d", winNumber);
        return -1;
    }
    // The comparison is made in cents, since the threshold is kept in cents while the bet on the
    // cell is in credits.
    const int64_t straight = pClient->CreditToMoneyCents(pBets->getBet(x, y));
    WriteLog(0, tmpGameID, "********prva = %d, druga=%d", static_cast<int>(straight),
             static_cast<int>(JackpotTresholdCents[jId]));
    WriteLog(0, tmpGameID, "********(long)hActionData = %d, X=%d, Y=%d", winNumber, x, y);
    if (LuckyNumber < 0 || LuckyNumber > 37)
        return 2;
    // With lucky number 17 and a threshold of 100 cents, a straight-up bet of 150 cents hits when
    // 17 wins, and a bet of 50 cents does not. A threshold of 0 gives no hit, however large the
    // bet.
    if (LuckyNumber == winNumber && JackpotTresholdCents[jId] >= 1 && straight >= 1 &&
        straight >= JackpotTresholdCents[jId])
        return 1;
    return 2;
}

void TJackpotClient::OnWinsCalculate(std::string, void* actionData, void*)
{
    // The win number travels in the pointer value itself, so actionData must not be dereferenced.
    const int winNumber = static_cast<int>(reinterpret_cast<intptr_t>(actionData));
    // The round's id is fixed before the gambles, because their log lines and the pay-in of a won
    // share take it from tmpGameID.
    tmpGameID = static_cast<unsigned long>(RoundGameID ? RoundGameID() : 0);
    // The count of refused commits starts afresh with each win number, so trouble in one round
    // does not stop the gambles of the next.
    fatalErrorCounter = 0;
    const std::array<short, LEVELS> statuses = JackpotWinStatus.getCopy();
    for (int i = 0; i < JackpotEnable && i < LEVELS; ++i) {
        // A gamble needs a booked bet with result 0 and a level without a pending win or question.
        // Setting the result to -1 afterwards allows one gamble per booked bet.
        if (statuses[i] > 0 || BetResult[i] != 0)
            continue;
        const int flag = GambleFlag(i, winNumber);
        if (flag < 0)
            return;
        WaitingPrize(static_cast<short>(flag), i);
        BetResult[i] = -1;
    }
}

// Asks the jackpot database for the level's outcome without waiting for it. The answer is acted on
// after its commit: 2 is a win, 1 asks for the question to be repeated, and 0 needs nothing
// further. Repeats come back through this method with the flag first used.
void TJackpotClient::WaitingPrize(short WinLoose, int jId)
{
    // The counter is shared by the levels and grows with each refused commit. After the 101st
    // refusal in a round the question is no longer asked, which ends the chain of retries.
    if (fatalErrorCounter > 100)
        return;
    if (jId < 0 || jId >= LEVELS) {
        WriteLog(kLog, 0, "Wrong Jackpot Index!");
        return;
    }
    if (!HasController())
        return;
    // In these two modes the lucky number does not decide, so a flag passed in by the caller is
    // replaced by 0 before it is stored and sent.
    if (JackpotMode[jId] == 0 || JackpotMode[jId] == 2)
        WinLoose = 0;
    GambleFlags[jId] = WinLoose;
    const std::string name = LevelName(jId);
    const std::string id = JackpotClientID;
    const int64_t probability = pClient->GetBetCredit();
    const unsigned long gameID = tmpGameID;
    pJackpotDBMngr->ExecuteAsync(
        [this, jId, WinLoose, name, id, probability, gameID](TGameDBSrv* srv, IBPP::Statement& st, IBPP::Transaction&) {
            int64_t winCents = 0;
            std::string caption;
            const int result = srv->jGamble(name, id, WinLoose, probability, winCents, caption);
            // A hit answered with -4 and no text is treated as a refused commit and asked again
            // after CommitRetryMs. A -4 that comes with a text, or without a hit, goes on below:
            // it is stored as the win status but not handled as a result.
            if (WinLoose == 1 && result == -4 && caption.empty()) {
                WriteLog(5, 0, "########## We won jackpot but DB refuses to commit!!! ##########");
                ++fatalErrorCounter;
                // Asked again from the logic thread: the database thread
                // never waits.
                pApp->Defer([this, jId] {
                    After(CommitRetryMs, "TJackpotClient::WaitingPrize, 1000", [this, jId] { WaitingPrize(1, jId); });
                });
                return;
            }
            // The key is read in the gamble's own transaction, where the winner's row just written
            // is visible.
            const std::string winKey = result == 2 ? WonRunKey(st, name, id) : std::string();
            WriteLog(0, gameID,
                     "TJackpotClient::WaitingPrize, JackpotWinStatus=%d, WinLoose=%d, WinPotCents=%d, Description=%s",
                     result, WinLoose, static_cast<int>(winCents), caption.c_str());
            // The outcome holds once the jackpot database has committed it:
            // a win that does not commit is no win and is never paid.
            pJackpotDBMngr->RunAfterCommit([this, jId, result, winCents, caption, winKey] {
                SetWinStatus(jId, static_cast<short>(result));
                if (result != -4)
                    CheckJackpotStatusAndHandleWins(jId, static_cast<short>(result), winCents, caption, winKey);
            });
        },
        false, true, false);
}

int TJackpotClient::WaitingPrize(tavik_sdl2::TTimedTaskHandler*, void* userData)
{
    const int jId = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    // The question is asked again as it was first asked: a lucky-number hit
    // stays a hit.
    WaitingPrize(jId >= 0 && jId < LEVELS ? GambleFlags[jId].load() : short(2), jId);
    return 0;
}

// ---------------------------------------------------------------------------
// Wins

std::string TJackpotClient::WonRunKey(IBPP::Statement& st, const std::string& level, const std::string& client) const
{
    // The key joins level, client and the row's time stamp. PayWinsLeftUnpaid builds the same text
    // from the same cast after a restart, and both must change together: a different format would
    // give the run another id, and its share would be paid twice.
    st->Prepare("select cast(LAST_UPDATE as varchar(32)) from JACKPOT_CLIENTS where JACKPOT_ID = ? and CLIENT_IP = ? "
                "and STATUS = 'WIN'");
    st->Set(1, level);
    st->Set(2, client);
    st->Execute();
    std::string won;
    if (st->Fetch())
        st->Get(1, won);
    // Without a winner's row the key is empty, and MakeWin then falls back on a random id.
    return won.empty() ? std::string() : level + "|" + client + "|" + won;
}

TJackpotClient::PendingWin TJackpotClient::MakeWin(int jId, int64_t wholePotCents, const std::string& description,
                                                   const std::string& winKey) const
{
    PendingWin win;
    win.jId = jId;
    // Only whole credits can be paid, so the share is the pot turned into credits and back. If a
    // credit is worth 25 cents and the conversion drops the remainder, a pot of 1010 cents gives
    // 40 credits and a share of 1000 cents.
    win.credits = pClient->MoneyCentsToCredit(wholePotCents);
    win.shareCents = pClient->CreditToMoneyCents(win.credits);
    win.wholePotCents = wholePotCents;
    win.description = description;
    win.winID = winKey.empty() ? NewWinID() : WinIDOf(winKey);
    // This is the round of the latest win number. PayWinsLeftUnpaid replaces it for shares won
    // before the station stopped.
    win.gameID = static_cast<long>(tmpGameID);
    return win;
}

// Works in two steps: the jackpot database lists the runs this station won, then the station's own
// database tells which of them are recorded. A share without a record goes through TryPayWin like
// a fresh win, and a recorded one is just noted for its reset.
void TJackpotClient::PayWinsLeftUnpaid()
{
    if (pJackpotDBMngr == nullptr || JackpotClientID.empty())
        return;
    // Without the credit's value every share reads as below one credit and
    // would be left unpaid: asked again once the value is known.
    mUnpaidWinsToPay = pClient->CreditToMoneyCents(1) <= 0;
    if (mUnpaidWinsToPay)
        return;
    struct Won {
        std::string level, key, description;
        int64_t potCents = 0;
    };
    std::vector<Won> won;
    const std::string id = JackpotClientID;
    const bool read = pJackpotDBMngr->ExecuteSync(
        [&](TGameDBSrv*, IBPP::Statement& st, IBPP::Transaction&) {
            // The list is emptied inside the work, so a repeated run of the request would not list
            // a win twice.
            won.clear();
            // Both the client's row and the level itself must stand as won. A level already reset
            // no longer matches, so its earlier run is not taken up again.
            st->Prepare("select c.JACKPOT_ID, cast(c.LAST_UPDATE as varchar(32)), cast(p.POT_VALUE_MONEY * 100 as "
                        "bigint), p.DESCRIPTION from JACKPOT_CLIENTS c join JACKPOT_PHASE_DATA p on p.JACKPOT_ID = "
                        "c.JACKPOT_ID where c.CLIENT_IP = ? and c.STATUS = 'WIN' and p.STATUS = 'WIN'");
            st->Set(1, id);
            st->Execute();
            while (st->Fetch()) {
                Won w;
                std::string stamp;
                st->Get(1, w.level);
                st->Get(2, stamp);
                st->Get(3, w.potCents);
                if (!st->IsNull(4))
                    st->Get(4, w.description);
                w.key = w.level + "|" + id + "|" + stamp;
                won.push_back(w);
            }
        },
        0, false, true, false);
    if (!read)
        return;
    bool paidNow = false;
    for (const Won& w : won) {
        int jId = -1;
        for (int i = 0; i < LEVELS; ++i)
            if (w.level == LevelName(i))
                jId = i;
        // A level name outside LEVEL1 to LEVEL4 has no index here and is passed over.
        if (jId < 0)
            continue;
        PendingWin win = MakeWin(jId, w.potCents, w.description, w.key);
        // Records of either kind count, paid or left to the attendant. A failed query gives -1,
        // which is also not 0: when it is unknown whether the share was paid, nothing is paid and
        // no reset is noted.
        const int64_t recorded = pDBMngr->ExecuteSync<int64_t>(
            [&](TGameDBSrv*, IBPP::Statement& st, IBPP::Transaction&) -> int64_t {
                st->Prepare("select count(*) from JACKPOT_WINS where WIN_ID = ?");
                st->Set(1, static_cast<int64_t>(win.winID));
                st->Execute();
                int64_t found = 0;
                if (st->Fetch())
                    st->Get(1, found);
                return found;
            },
            int64_t(-1), 0, false, true, false);
        if (recorded != 0) {
            // Paid (or left to the attendant) before the stop, and the reset
            // that was to follow went with the stop.
            if (JackpotAutoReset && recorded > 0)
                mResetOwed[jId] = true;
            continue;
        }
        // The round it was won in: the gamble is asked at the round's win
        // number, after its bet; the station bet in no round since.
        win.gameID = LastBetRoundID();
        WriteLog(kInfo, win.gameID,
                 "Jackpot win of %s (%ld credits) was not paid before the station stopped: paying it now",
                 w.level.c_str(), static_cast<long>(win.credits));
        // Marks the level as won before the pay-in, so bets and gambles on it are held back until
        // the master reports another status.
        SetWinStatus(jId, 2);
        TryPayWin(win);
        paidNow = true;
    }
    // As after a win: the share's announcement runs first.
    if (paidNow && JackpotAutoReset)
        After(AutoResetDelayMs, "TJackpotClient::JackpotAutomaticReset, 50000", [this] { JackpotAutomaticReset(); });
}

long TJackpotClient::LastBetRoundID() const
{
    // The station's own tables know it by pApp's client id, while the jackpot tables use
    // JackpotClientID. The two must not be swapped in the queries.
    const std::string client = pApp->ClientID();
    return pDBMngr->ExecuteSync<long>(
        [&](TGameDBSrv*, IBPP::Statement& st, IBPP::Transaction&) -> long {
            // The highest TRANS_ID among transfers from this station to the wheel is its latest
            // bet. Transfers without a game id are left out, and with no match the result stays 0.
            st->Prepare("select first 1 GAME_ID from CREDIT_TRANSFERS where FROM_IP = ? and TO_IP = 'ROULETTE' and "
                        "GAME_ID is not null order by TRANS_ID desc");
            st->Set(1, client);
            st->Execute();
            int64_t game = 0;
            if (st->Fetch())
                st->Get(1, game);
            return static_cast<long>(game);
        },
        0L, 0, false, true, false);
}

void TJackpotClient::ResetLevelsWonBeforeTheStop()
{
    void* link = MasterLink ? MasterLink() : nullptr;
    // Without a working link the statuses may be old, so the owed resets stay noted for a later
    // refresh.
    if (link == nullptr || !calclientdrv::IsServerCommunicationOK(link))
        return;
    bool due = false;
    for (int i = 0; i < LEVELS; ++i) {
        if (!mResetOwed[i])
            continue;
        const std::string status = getStatus(i);
        // Nothing heard of the level yet: asked at the next refresh.
        if (status == "NO_DATA" || status == "DISABLED")
            continue;
        // Reset by hand or by another station meanwhile, when not won.
        mResetOwed[i] = false;
        due = due || status == "WIN";
    }
    // The notes are cleared in the loop before this reset starts. That order matters: a successful
    // reset refreshes the status, which calls this method again, and a note still set would start
    // the same reset a second time from inside the first.
    if (due) {
        WriteLog(kInfo, 0, "Jackpot: a level this station won before it stopped still stands as won: resetting it.");
        JackpotAutomaticReset();
    }
}

// Runs after the gamble's commit. A win is paid first, then the part of the pot too small for a
// credit is moved on, and last the automatic reset is scheduled, whatever the pay-in gave, since
// its retries run as tasks of their own.
void TJackpotClient::CheckJackpotStatusAndHandleWins(int jId, short status, int64_t wholePotCents,
                                                     const std::string& description, const std::string& winKey)
{
    const int64_t credits = pClient->MoneyCentsToCredit(wholePotCents);
    const int64_t shareCents = pClient->CreditToMoneyCents(credits);
    WriteLog(kLog, tmpGameID, "Jackpot(jGamble): Gamble result: %ld, Msg: %s", static_cast<long>(status),
             description.c_str());
    if (status == 2) {
        const std::string currency = StationCurrency();
        WriteLog(kInfo, tmpGameID,
                 "Jackpot won by this terminal(%s); Whole Pot Value %.2f%s. Won Pot Share = %.2f%s(%d credits/fichas)",
                 JackpotClientID.c_str(), static_cast<double>(wholePotCents) / 100.0, currency.c_str(),
                 static_cast<double>(shareCents) / 100.0, currency.c_str(), static_cast<int>(credits));
        TryPayWin(MakeWin(jId, wholePotCents, description, winKey));

        const int64_t creditCents = pClient->CreditToMoneyCents(1);
        const int64_t d = wholePotCents - shareCents;
        // Only a remainder smaller than one credit is moved. With 25-cent credits, a pot of 1010
        // cents and a share of 1000 leave 10 cents, which leave the current pot (-10) and enter
        // the reload pot (+10). A larger difference would not come from rounding and is left
        // alone.
        if (d >= 1 && d < creditCents) {
            const std::string name = LevelName(jId);
            const bool added = pJackpotDBMngr != nullptr &&
                               pJackpotDBMngr->ExecuteSync<bool>(
                                   [&](TGameDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) -> bool {
                                       return srv->jAddToPot(name, -d, d, nullptr) == 0;
                                   },
                                   false, 0, false, true, false);
            WriteLog(kInfo, tmpGameID,
                     "The Difference between WholePotValue and WonPotShare(%d cents) %s to next ReloadPot and removed "
                     "from CurrentPot.",
                     static_cast<int>(d), added ? "has been added" : "FAILED TO ADD");
        }
        if (JackpotAutoReset)
            After(AutoResetDelayMs, "TJackpotClient::JackpotAutomaticReset, 50000", [this] { JackpotAutomaticReset(); });
    } else if (status == 1) {
        // The database asked for the question to be repeated. The level index travels in the
        // task's user data, and the timer overload of WaitingPrize takes the flag from
        // GambleFlags.
        auto* task = new tavik_sdl2::TtthMemberLarge<TJackpotClient, int>(
            this, &TJackpotClient::WaitingPrize, AskAgainMs, tavik_sdl2::TTimedTaskHandler::EXECUTE_ONCE,
            reinterpret_cast<void*>(static_cast<intptr_t>(jId)), "TJackpotClient::WaitingPrize, 2000");
        pApp->AddTimedTask(task, tavik_sdl2::TASK_NORMAL);
    } else if (status != 0) {
        WriteLog(kInfo, tmpGameID, description);
    }
}

void TJackpotClient::RecordWin(IBPP::Statement& st, const PendingWin& win, const char* status) const
{
    // Matching on WIN_ID keeps one row per win: a second write for the same win changes the status
    // of its row instead of adding another. The statement runs in the caller's transaction and
    // takes effect with that commit.
    st->Prepare("update or insert into JACKPOT_WINS (WIN_ID, CLIENT_IP, LEVEL_NAME, GAME_ID, WIN_CENTS, CREDITS, "
                "STATUS) values (?, ?, ?, ?, ?, ?, ?) matching (WIN_ID)");
    st->Set(1, static_cast<int64_t>(win.winID));
    st->Set(2, pApp->ClientID());
    st->Set(3, LevelName(win.jId));
    st->Set(4, static_cast<int64_t>(win.gameID));
    st->Set(5, win.shareCents);
    st->Set(6, win.credits);
    st->Set(7, std::string(status));
    st->Execute();
}

// Guards against double payment by looking for a paid record, writing it and paying in, all within
// one transaction. A missing balance manager, a refused pay-in and a failed request all give -1,
// and the caller may try again with the same win id.
int TJackpotClient::PayWin(const PendingWin& win)
{
    TBalanceManager* balance = pClient->BalanceManager();
    if (balance == nullptr)
        return -1;
    // The record and the pay-in commit together: a win found recorded was
    // paid, and is never paid again.
    return pDBMngr->ExecuteSync<int>(
        [&](TGameDBSrv*, IBPP::Statement& st, IBPP::Transaction&) -> int {
            st->Prepare("select count(*) from JACKPOT_WINS where WIN_ID = ? and STATUS = 'PAID'");
            st->Set(1, static_cast<int64_t>(win.winID));
            st->Execute();
            int64_t found = 0;
            if (st->Fetch())
                st->Get(1, found);
            if (found > 0)
                return 1;
            RecordWin(st, win, "PAID");
            // Booked with the round it was won in, also once that round has
            // ended or after a restart.
            tmpres = static_cast<long>(balance->WinCreditsPayin(TBalanceManager::SOURCE_JACKPOT_WIN, win.credits,
                                                                static_cast<uint64_t>(win.gameID)));
            // The exception takes back the record written just before. Returning normally here
            // would commit a paid record for credits that were never booked, and later tries would
            // take the win as paid.
            if (tmpres != 0)
                throw RollbackTransaction("jackpot win pay-in refused");
            return 0;
        },
        -1, 0, false, true, false);
}

// Takes the win by value, so each retry carries its own copy with the count of tries so far. With
// PAYIN_TRIES at 3, the first two failures schedule another try and the third leaves the win to
// the attendant.
void TJackpotClient::TryPayWin(PendingWin win)
{
    ++win.tries;
    if (win.credits <= 0) {
        // A pot worth less than one credit leaves nothing to pay.
        WriteLog(kInfo, win.gameID, "Jackpot win of %s is below one credit: nothing paid",
                 LevelName(win.jId).c_str());
        return;
    }
    // Preset so that a failure before the balance was asked is logged as -1 and not with the
    // result of an earlier pay-in.
    tmpres = -1;
    const int paid = PayWin(win);
    WriteLog(kInfo, win.gameID, "Jackpot win transfer of %ld ended with result %d", static_cast<long>(win.credits),
             paid < 0 ? static_cast<int>(tmpres) : 0);
    // A win found already paid (1) is treated like one paid now: the credits are read again and
    // the win is announced.
    if (paid >= 0) {
        pClient->PollCredits(true);
        AnnounceWin(win);
    } else if (win.tries < PAYIN_TRIES) {
        After(PayinRetryMs, "TJackpotClient::TryPayWin, " + std::to_string(PayinRetryMs),
              [this, win] { TryPayWin(win); });
    } else {
        LeaveWinToAttendant(win);
    }
}

void TJackpotClient::AnnounceWin(const PendingWin& win)
{
    // The level is part of the action's name, for example JackpotWonLEVEL1, and the share in cents
    // is carried in the pointer value.
    pApp->GenerateAction("JackpotWon" + LevelName(win.jId),
                         reinterpret_cast<void*>(static_cast<intptr_t>(win.shareCents)));
    pClient->PushGameEvent("Jackpopt:Time: " + MyUtils::GetCurrentTimeStampString() +
                               " GameID: " + MyUtils::int2str(win.gameID),
                           reinterpret_cast<void*>(1), 0);
    // The number of winners is the first character of the database's description, so this relies
    // on the text starting with a one-digit count. An empty description leaves the number out.
    pClient->PushGameEvent("Jackpot:WIN Amount: " +
                               MyUtils::currency2string(static_cast<double>(win.shareCents) / 100.0) + " " +
                               StationCurrency() + ", " + win.description.substr(0, 1) + "player(s) won.",
                           reinterpret_cast<void*>(1), 0);
    pClient->PushGameEvent("", nullptr, 0);
}

void TJackpotClient::LeaveWinToAttendant(const PendingWin& win)
{
    WriteLog(7, win.gameID, "Jackpot win of %ld credits (%s) could not be paid in: left to the attendant",
             static_cast<long>(win.credits), LevelName(win.jId).c_str());
    // Besides informing the attendant, this record makes PayWinsLeftUnpaid pass over the win after
    // a restart, so the station does not pay by itself what the attendant settles. The lock
    // follows without looking at whether the write succeeded.
    pDBMngr->ExecuteSync(
        [&](TGameDBSrv*, IBPP::Statement& st, IBPP::Transaction&) {
            RecordWin(st, win, "ATTENDANT");
        },
        0, false, true, false);
    pClient->Lock.LockID(TAnyGameClient::LOCK_ID_GENERAL);
}

// ---------------------------------------------------------------------------
// Resets

int TJackpotClient::ChangeLevel(
    int jId, const std::function<int(TGameDBSrv*, const std::string& name, std::string& caption)>& change)
{
    const std::string name = LevelName(jId);
    const std::string id = JackpotClientID;
    // The booking is worth one credit in cents, so it follows the station's credit value.
    const int64_t oneCredit = pClient->CreditToMoneyCents(1);
    std::string caption;
    const int result = pJackpotDBMngr->ExecuteSync<int>(
        [&](TGameDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) -> int {
            srv->jBet(name, id, oneCredit, caption);
            // A refused change takes the booking with it: all or nothing.
            if (change(srv, name, caption) != 0)
                throw RollbackTransaction("jackpot level " + name + " not changed");
            return 0;
        },
        -1, 0, false, true, false);
    // The text is kept for a failed change too. It is the booking's message unless the change
    // wrote its own over it.
    descBet[jId] = caption;
    if (result != 0)
        return -1;
    WriteLog(kInfo, 0, descBet[jId]);
    // Reads the master at once, so callers that check the level's status next do not wait for the
    // timer. The refresh can itself lead to a reset of levels still owed one.
    OnGetUpdateLuckyNumberTimer();
    return 0;
}

int TJackpotClient::JackpotReset(int jId)
{
    if (!HasController())
        return -1;
    return ChangeLevel(jId, [](TGameDBSrv* srv, const std::string& name, std::string& caption) {
        return srv->jReset(name, caption);
    });
}

int TJackpotClient::jSetToValue(int64_t valueCents, int jId)
{
    if (!HasController())
        return -1;
    // A level reported as won is refused before anything is booked, so its pot is not overwritten
    // while the win stands.
    if (getStatus(jId) == "WIN")
        return -1;
    return ChangeLevel(jId, [valueCents](TGameDBSrv* srv, const std::string& name, std::string&) {
        // The message of this call is dropped, so descBet and the log show the message of the
        // one-credit booking instead.
        std::string ignored;
        return srv->jSetToValue(name, valueCents, ignored);
    });
}

// Switches the level without the one-credit booking the other changes make. It neither reports the
// outcome nor refreshes the status, so the new state shows with the next refresh.
void TJackpotClient::jOnOff(bool Enabled, int jId)
{
    if (!HasController())
        return;
    const std::string name = LevelName(jId);
    pJackpotDBMngr->ExecuteSync(
        [&](TGameDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) {
            std::string caption;
            srv->jOnOff(name, Enabled ? 1 : 0, caption);
        },
        0, false, true, false);
}

int64_t TJackpotClient::BetShare(int jId)
{
    if (!HasController() || jId < 0 || jId >= LEVELS)
        return -1;
    const std::string name = LevelName(jId);
    return pJackpotDBMngr->ExecuteSync<int64_t>(
        [&](TGameDBSrv*, IBPP::Statement& st, IBPP::Transaction&) -> int64_t {
            // J_BET's own figures: what it takes of every bet.
            st->Prepare("select cast((CONTRIBUTION_PERCENT + RELOAD_PERCENT) * 10000 as bigint) from "
                        "JACKPOT_PHASE_DATA where JACKPOT_ID = ?");
            st->Set(1, name);
            st->Execute();
            int64_t share = -1;
            if (st->Fetch())
                st->Get(1, share);
            return share;
        },
        int64_t(-1), 0, false, true, false);
}

// Puts a check for the winner in front of the reset by handing both to ChangeLevel as one change.
// The check's finding is kept outside the request, because ChangeLevel reports just success or
// failure and this method must tell "not won here" from "failed".
int TJackpotClient::ResetIfWonHere(int jId)
{
    if (!HasController())
        return -1;
    const std::string id = JackpotClientID;
    // Unknown until the winner was read.
    int mine = -1;
    const int result = ChangeLevel(jId, [&](TGameDBSrv* srv, const std::string& name, std::string& caption) {
        // The running game's winner is asked in the reset's own
        // transaction: a level another station won is that station's to
        // pay, and its reset would empty the game's entries of every
        // station.
        IBPP::Statement& st = srv->CurrentStatement;
        st->Prepare("select count(*) from JACKPOT_CLIENTS where JACKPOT_ID = ? and CLIENT_IP = ? and STATUS = 'WIN'");
        st->Set(1, name);
        st->Set(2, id);
        st->Execute();
        int64_t won = 0;
        if (st->Fetch())
            st->Get(1, won);
        mine = won > 0 ? 1 : 0;
        // A nonzero result makes ChangeLevel roll back, which also removes the credit it booked.
        // That is why a level won elsewhere is left unchanged.
        if (mine == 0)
            return 1;
        return srv->jReset(name, caption);
    });
    if (result == 0)
        return 0;
    // At this point 0 means the winner was read and is not this station. A value of 1 (reset
    // refused) or -1 (the check was not reached) counts as a failure that may be tried again.
    return mine == 0 ? 1 : -1;
}

// One round of the automatic reset: it tries the levels reported as won and then schedules the
// check, which calls back here while a level is still due. The two methods share mAutoResetDue and
// AutoResetRetries.
void TJackpotClient::JackpotAutomaticReset()
{
    for (int i = 0; i < JackpotEnable && i < LEVELS; ++i) {
        if (getStatus(i) != "WIN") {
            mAutoResetDue[i] = false;
            continue;
        }
        // Only the level this station won: it stays due until the master no
        // longer reports it won.
        mAutoResetDue[i] = ResetIfWonHere(i) != 1;
    }
    if (JackpotEnable <= 0)
        return;
    // The first check comes after 7000 to 7999 ms. Later ones wait one second per retry plus up to
    // 999 ms: 1000 to 1999 ms at the first retry, 3000 to 3999 ms at the third.
    const uint32_t delay =
        static_cast<uint32_t>(AutoResetRetries * 1000 + random() % 1000 + (AutoResetRetries == 0 ? 7000 : 0));
    After(delay, "TJackpotClient::CheckIfAutoResetSuccessful, (AutoResetRetries*1000)",
          [this] { CheckIfAutoResetSuccessful(); });
}

// Goes by what the master reports and not by the result of the reset call, so a reset that the
// database accepted but the master still shows as won is tried again.
void TJackpotClient::CheckIfAutoResetSuccessful()
{
    bool won = false;
    for (int i = 0; i < JackpotEnable && i < LEVELS; ++i)
        won = won || (mAutoResetDue[i] && getStatus(i) == "WIN");
    // Ends here too when no level was due. The counter must return to 0, or the next win would
    // start with a short delay and fewer retries.
    if (!won) {
        WriteLog(kLog, 0, "Jackpot: auto_reset was successful after %d retries.", AutoResetRetries);
        AutoResetRetries = 0;
        mAutoResetDue.fill(false);
        return;
    }
    // The counter is raised after this test, so it reaches 7: one first attempt and seven retries
    // are made before giving up. Clearing the due levels leaves a later win to start afresh.
    if (AutoResetRetries > 6) {
        WriteLog(0x904, 0, "Jackpot: Can not reset JP after several retries. Giving up. Please try to reset manualy.");
        AutoResetRetries = 0;
        mAutoResetDue.fill(false);
        return;
    }
    ++AutoResetRetries;
    WriteLog(kLog, 0, "Jackpot: Previous auto_reset was not successful, retrying %d of %d", AutoResetRetries, 7);
    JackpotAutomaticReset();
}

// ---------------------------------------------------------------------------
// History

void TJackpotClient::getHistory(int jId, std::vector<int64_t>& potCents, std::vector<std::string>& first,
                                std::vector<std::string>& second)
{
    // Without a controller the caller's lists stay as they were passed in, so an empty result
    // cannot be told from a missing connection.
    if (!HasController())
        return;
    const std::string name = LevelName(jId);
    pJackpotDBMngr->ExecuteSync(
        [&](TGameDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) {
            srv->jGetHistory(name, potCents, first, second);
        },
        0, false, true, false);
}

void TJackpotClient::getHistory2(std::map<std::string, std::array<std::string, 4>>& history)
{
    if (!HasController())
        return;
    // The caller's map is filled directly by reference, which relies on the request being finished
    // when the call returns.
    pJackpotDBMngr->ExecuteSync(
        [&](TGameDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) { srv->jGetHistory2(history); }, 0, false, true,
        false);
}
