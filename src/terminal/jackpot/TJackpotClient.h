#pragma once
// Module "JackpotClient1": the station's side of the linked jackpot. Up to
// four levels ("LEVEL1".."LEVEL4") are kept by a jackpot controller in a
// jackpot database of their own (the station's own database when it is the
// jackpot master); the master of the wheel reports their pots, statuses and
// the lucky number in its game state.
//
// Each round the player's committed bet is booked on every played level
// ("J_BET"); after the win number the jackpot database decides whether this
// station won ("J_GAMBLE"). A won share is paid into the balance once: the
// pay-in and its record in JACKPOT_WINS share one transaction, a failed
// pay-in is tried again and, when it keeps failing, left to an attendant
// (general lock and the record), and only a paid win is announced.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "TAppModule.h"
#include "ibpp/ibpp.h"
#include "ThreadSafeProperty.h"

namespace tavik_sdl2 {
class TTimedTaskHandler;
}
class TAnyGameClient;
class TBets;
class TDBManager;
class TGameDBSrv;

// Finds what the jackpot and bonus-spin clients need of the station
// ("DBManager1", "GameClient1", "GameSA1", "Bets1") and gives the master link
// seam its default when unset. False when a module is missing.
bool FindRoundModules(TDBManager*& db, TAnyGameClient*& client, tavik_sdl2::TAppModule*& sa, TBets*& bets,
                      std::function<void*()>& masterLink);

class TJackpotClient : public tavik_sdl2::TAppModule {
public:
    static constexpr int LEVELS = 4;
    static constexpr int CONTROLLER_PORT = 6091;
    // Pay-in tries of a won share before it is left to an attendant.
    static constexpr int PAYIN_TRIES = 3;

    TJackpotClient();
    ~TJackpotClient() override;

    // ---- module
    int Load(void* initData) override;
    int Unload() override;
    int Poll() override { return 0; }
    int Open() override;
    int Close() override;
    void PowerUP() {}
    void LoadMainParams();
    bool SyncConnectionCheck();

    // ---- queries (logic and draw threads; jId 0..3)
    std::string getStatus(int jId) const;
    int getNumJackpotEnabled() const { return JackpotEnable; }
    int isJackpotAvailable() const { return static_cast<int>(JackpotAvailable); }
    bool IsJackpotMaster() const;
    int64_t getPotValueCents(int jId) const { return ValueCents[jId]; }
    int64_t getReloadPotValueCents(int jId) const { return ReloadPotValueCents[jId]; }
    long getLuckyNumber() const { return isJackpotGame() ? LuckyNumber : -1; }
    bool isJackpotGame() const { return IsJackpotGame > 0; }
    long getJackpotMinBetCents(int jId) const { return JackpotTresholdCents[jId]; }
    bool isJackpotEnabled() const;
    long getJackpotMode(int jId) const { return JackpotMode[jId]; }
    bool isJackpotGold() const { return IsJackpotGame == 1; }
    bool isJackpotSilver() const { return IsJackpotGame == 2; }
    bool isJackpotBronze() const { return IsJackpotGame == 3; }
    bool showLuckyHintGold() const { return isJackpotGold() && ShowJackpotLuckyHint[0]; }
    bool showLuckyHintSilver() const { return isJackpotSilver() && ShowJackpotLuckyHint[1]; }
    bool showLuckyHintBronze() const { return isJackpotBronze() && ShowJackpotLuckyHint[2]; }
    bool showLuckyHint() const { return showLuckyHintGold() || showLuckyHintSilver() || showLuckyHintBronze(); }
    bool announceJackpotGameGold() const { return AnnounceJackpotGame[0]; }
    bool announceJackpotGameSilver() const { return AnnounceJackpotGame[1]; }
    bool announceJackpotGameBronze() const { return AnnounceJackpotGame[2]; }
    bool announceJackpotGame() const
    {
        return announceJackpotGameGold() || announceJackpotGameSilver() || announceJackpotGameBronze();
    }
    int getFeeCents(int jId) const { return static_cast<int>(FeeCents[jId]); }
    int getFeeCeiling(int jId) const { return static_cast<int>(FeeCeiling[jId]); }
    const std::string& ClientID() const { return JackpotClientID; }
    short WinStatus(int jId) { return JackpotWinStatus.getCopy()[jId]; }
    long LastBetResult(int jId) const { return BetResult[jId].load(); }

    // ---- rounds and wins
    int OnGetUpdateLuckyNumberTimer();
    void OnNewGameStart();
    void OnBetsOpen();
    void OnBetsClosed();
    int OnPlayerBet();
    int OnPlayerBetDelayed(bool doGambleAfter);
    void OnWinsCalculate(std::string name, void* actionData, void* userData);
    void OnRecoverBetsEnter();
    void OnGameError();
    void WaitingPrize(short WinLoose, int jId);
    int WaitingPrize(tavik_sdl2::TTimedTaskHandler* task, void* userData);
    // winKey names the won run as the jackpot database records it (empty
    // when unknown): a share is paid once per run.
    void CheckJackpotStatusAndHandleWins(int jId, short status, int64_t wholePotCents,
                                         const std::string& description, const std::string& winKey = std::string());
    // Shares this station won in runs still standing as won, that it never
    // paid or left to the attendant (won just before the station stopped):
    // paid now, booked with the round they were won in. Run after each
    // connection to the jackpot database; at a start before the credit's
    // value is known, at the first refresh after. With the automatic reset,
    // every level this station won that still stands as won is reset as
    // after a win: 50 s after a share paid now, and once the master reports
    // the level won where the share was paid before the stop.
    void PayWinsLeftUnpaid();
    // The share of each bet the level books (its pot's and its hidden
    // pot's together), in ten-thousandths of a percent as the jackpot
    // database keeps it; -1 when it cannot be read.
    int64_t BetShare(int jId);
    int JackpotReset(int jId);
    // The reset after a win, of a level whose running game this station
    // won (checked in the reset's transaction): 0 reset, 1 not won here
    // (nothing changed), -1 failed.
    int ResetIfWonHere(int jId);
    int jSetToValue(int64_t ValueCents, int jId);
    void jOnOff(bool Enabled, int jId);
    void JackpotAutomaticReset();
    void CheckIfAutoResetSuccessful();
    // The automatic reset of the levels won before the stop, once the
    // master's status of each is heard (from the status refresh).
    void ResetLevelsWonBeforeTheStop();
    // The pause between a win and its automatic reset.
    uint32_t AutoResetDelayMs = 50000;
    // The two text lists as the history query fills them.
    void getHistory(int jId, std::vector<int64_t>& potCents, std::vector<std::string>& first,
                    std::vector<std::string>& second);
    void getHistory2(std::map<std::string, std::array<std::string, 4>>& history);

    // The gamble flag of a level for the round's win number: 0 not lucky
    // number mode, 1 the straight-up bet hit the lucky number, 2 it did not;
    // -1 when the win number has no cell.
    int GambleFlag(int jId, int winNumber);

    // The master link of the current wheel or RNG source; null without one.
    static void* CurrentSourceLink();

    // ---- seams: the master link defaults at Load; the round id is handed in
    // Master link of the current wheel or RNG source.
    std::function<void*()> MasterLink;
    // The round's registered game id, handed in by whoever creates the
    // client (the application); 0 without.
    std::function<long()> RoundGameID;
    // Controller port and the pause before its ping (remote jackpot only).
    int ControllerPort = CONTROLLER_PORT;
    uint32_t PingPauseMs = 2000;
    // Pause between the pay-in tries of a won share, and before a gamble
    // the jackpot database asked to repeat.
    uint32_t PayinRetryMs = 1000;
    uint32_t AskAgainMs = 2000;
    // Pause before a won gamble the jackpot database did not commit is asked
    // again.
    uint32_t CommitRetryMs = 1000;

protected:
    // Points a new jackpot database manager at the remote jackpot database.
    virtual void ConfigureRemoteManager(TDBManager& manager, const std::string& address);

private:
    struct PendingWin {
        int jId = 0;
        int64_t credits = 0;
        int64_t shareCents = 0;
        int64_t wholePotCents = 0;
        std::string description;
        uint64_t winID = 0;
        long gameID = 0;
        int tries = 0;
    };

    std::string LevelName(int jId) const { return "LEVEL" + std::to_string(jId + 1); }
    bool HasController() const;
    bool PingController(const std::string& address);
    void SetWinStatus(int jId, short status);
    void SetStatus(int jId, const std::string& status);
    // The won run's key inside the gamble's request, from the winner's row.
    std::string WonRunKey(IBPP::Statement& st, const std::string& level, const std::string& client) const;
    PendingWin MakeWin(int jId, int64_t wholePotCents, const std::string& description,
                       const std::string& winKey) const;
    // The game id of the last round this station bet in (0 when unknown):
    // the round of a share found unpaid at a start.
    long LastBetRoundID() const;
    void After(uint32_t ms, const std::string& name, std::function<void()> work);
    void RecordWin(IBPP::Statement& st, const PendingWin& win, const char* status) const;
    // Books one credit on the level (so the level's run has this station in
    // it), then runs the change; its result, -1 when the request failed.
    int ChangeLevel(int jId, const std::function<int(TGameDBSrv*, const std::string& name, std::string& caption)>& change);
    // 0 paid now, 1 paid before, -1 not paid.
    int PayWin(const PendingWin& win);
    void TryPayWin(PendingWin win);
    void AnnounceWin(const PendingWin& win);
    void LeaveWinToAttendant(const PendingWin& win);

public:
    std::string JackpotClientID;
    TDBManager* pDBMngr = nullptr;
    TDBManager* pJackpotDBMngr = nullptr;
    tavik_sdl2::TTimedTaskHandler* pUpdateTask = nullptr;
    TBets* pBets = nullptr;
    TAnyGameClient* pClient = nullptr;
    tavik_sdl2::TAppModule* pSA = nullptr;
    int64_t ValueCents[LEVELS] = {0, 0, 0, 0};
    int64_t ReloadPotValueCents[LEVELS] = {0, 0, 0, 0};
    int LuckyNumber = -1;
    long tmpres = 0;
    std::atomic<long> BetResult[LEVELS];
    std::string descBet[LEVELS];
    ThreadSafeProperty<std::array<short, LEVELS>> JackpotWinStatus;
    std::atomic<uint32_t> fatalErrorCounter{0};
    bool mUnpaidWinsToPay = false;
    // Levels this station won before the stop, whose run still stood as won
    // at the start with its share paid: reset once the master reports them.
    std::array<bool, LEVELS> mResetOwed{};
    // Levels this station won that the automatic reset still works on.
    std::array<bool, LEVELS> mAutoResetDue{};
    long JackpotTresholdCents[LEVELS] = {0, 0, 0, 0};
    long JackpotAvailable = 0;
    int JackpotEnable = 0;
    long JackpotConnectTimeoutMS = 0;
    long JackpotEvry[LEVELS] = {0, 0, 0, 0};
    long JackpotEvryMax[LEVELS] = {0, 0, 0, 0};
    int IsJackpotGame = 0;
    bool JackpotAutoReset = true;
    short AutoResetRetries = 0;
    long JackpotMode[LEVELS] = {0, 0, 0, 0};
    long FeeCents[LEVELS] = {0, 0, 0, 0};
    long FeeCeiling[LEVELS] = {0, 0, 0, 0};
    bool IsRegularGameReady = false;
    bool ShowJackpotLuckyHint[LEVELS] = {false, false, false, false};
    bool AnnounceJackpotGame[LEVELS] = {false, false, false, false};
    long JackpotAnnounceOnBetsOpen[LEVELS] = {0, 0, 0, 0};
    unsigned long tmpGameID = 0;
    long IncrementPercentCents[LEVELS] = {0, 0, 0, 0};
    long ReloadPotInitValueCents[LEVELS] = {0, 0, 0, 0};
    long MinPotCents[LEVELS] = {0, 0, 0, 0};
    long MaxPotCents[LEVELS] = {0, 0, 0, 0};
    long MinPlayers[LEVELS] = {0, 0, 0, 0};
    std::string TimeFrom[LEVELS];
    std::string TimeTo[LEVELS];
    long DecimalPlaces = 0;
    long DenomiStevec = 1;
    long DenomiImenovalec = 1;
    long ShowCurrencySign = 0;
    std::string CurrencyString;

private:
    // The levels' status texts as the master reports them; the draw thread
    // reads them while the logic thread refreshes them.
    mutable std::mutex mStatusMutex;
    std::string Status[LEVELS];
    // The flag each level asked its last gamble with; a repeated question
    // asks with the same flag.
    std::atomic<short> GambleFlags[LEVELS];
};
