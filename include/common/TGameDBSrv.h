#pragma once
// The database server object: one Firebird connection and the SQL of every
// shared table and procedure of the station (and of the jackpot database).
// Only its database manager touches it, on the manager's database thread,
// inside a request: the manager sets CurrentTransaction and CurrentStatement
// and the methods below work on them. No method commits or rolls back.
//
// Every value reaches the SQL as a bound parameter; only program-made SQL text
// is joined.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <stack>
#include <string>
#include <utility>
#include <vector>

#include "ibpp/ibpp.h"
#include "RollbackTransaction.h"
#include "TDBCallBack.h"
#include "TParamSnapshot.h"

class Parameter;
struct SetParamResult;

// Receives the fired database events: the event name and how often it fired.
using DBEventListener = std::function<void(const std::string& eventName, int timesFired)>;

// Prefix of the command-queue event names ("NEW_CMD_" + addressee).
extern const std::string DBEvent_NewCmd;

class TGameDBSrv : public IBPP::EventInterface {
public:
    static const std::string DEFAULT_DB_ALIAS_NAME;

    TGameDBSrv();
    ~TGameDBSrv() override;
    TGameDBSrv(const TGameDBSrv&) = delete;
    TGameDBSrv& operator=(const TGameDBSrv&) = delete;

    // Hands fired events to mSignedUpListener.
    void ibppEventHandler(IBPP::Events events, const std::string& eventN, int firedN) override;

    // ---- connection
    // Stores the server and the scrambled credentials and connects with the
    // alias already in mDBAlias. 0 connected, -1 failed.
    int Load(const std::string& server, const std::string& scrambledUser,
             const std::string& scrambledPassword);
    // Empty arguments keep the stored values. 0 connected, -2 SQL error,
    // -3 other IBPP error, -4 any other failure.
    int DBConnect(const std::string& server, const std::string& alias,
                  const std::string& scrambledUser, const std::string& scrambledPassword);
    void DBDisconnect();
    int isConnected() const;
    // Forced (synchronous) writes of the database file on or off; errors are
    // thrown to the request.
    void EnableForcedWrites(bool enable);

    // ---- helpers for the SQL methods
    // A lock conflict, a deadlock or a lost connection: the request as a whole
    // must be rolled back and run again by the manager, so the helpers below
    // pass these on instead of turning them into a failure value (the rest of
    // the request would otherwise commit without the failed part).
    static bool MustRetryRequest(const IBPP::SQLException& error);
    // Executes the text on CurrentStatement; false on any error but those
    // that must retry the request, which are thrown on.
    bool SQLExecute(const std::string& sql);
    // Prepares the text, lets bind set its parameters and executes; false on
    // any error but those that must retry the request, which are thrown on.
    bool SQLExecute(const std::string& sql, const std::function<void(IBPP::Statement&)>& bind);
    // The same on the kept statement of the text (see Prepared).
    bool SQLExecutePrepared(const std::string& sql,
                            const std::function<void(IBPP::Statement&)>& bind);
    // The statement of this program-made text, kept per connection, set to
    // run in CurrentTransaction with every parameter NULL. It is prepared
    // once per transaction (a later one sees schema changes made meanwhile):
    // preparing is most of the cost of a short procedure call, and a booking
    // calls the same few texts many times. A statement is shared by every
    // caller of its text: read its rows before the next call with it.
    IBPP::Statement Prepared(const std::string& sql);
    // Drops the kept statements (a new or lost connection).
    void ForgetPreparedStatements();
    // Doubles every apostrophe, in place.
    static void EscapeFirebirdString(std::string& text);

    // Runs work on the request's transaction (optionally on a fresh statement)
    // and turns any error but RollbackTransaction and those that must retry
    // the request into valOnError. Neither starts, commits, rolls back nor
    // retries anything.
    template <typename T, typename Work>
    T TryTransaction(Work&& work, T valOnError, bool bCreateNewStatement = false)
    {
        IBPP::Statement kept = CurrentStatement;
        try {
            if (bCreateNewStatement)
                CurrentStatement = IBPP::StatementFactory(db, CurrentTransaction);
            T result = work(CurrentStatement, CurrentTransaction);
            if (bCreateNewStatement)
                CurrentStatement->Close();
            CurrentStatement = kept;
            return result;
        } catch (const RollbackTransaction& rollback) {
            CurrentStatement = kept;
            throw RollbackTransaction(rollback);
        } catch (const IBPP::SQLException& error) {
            CurrentStatement = kept;
            if (MustRetryRequest(error))
                throw;
            return valOnError;
        } catch (...) {
            // The request's statement comes back whatever the work did.
            CurrentStatement = kept;
            return valOnError;
        }
    }

    // ---- configuration (CONFIGURATION, GET_PARAM, SET_PARAM)
    Parameter _GetParamForIP(const std::string& clientID, const std::string& name, int64_t langID);
    std::string GetParamStrForIP(const std::string& clientID, const std::string& name);
    int64_t GetParamIntForIP(const std::string& clientID, const std::string& name);
    SetParamResult _SetParam(const std::string& clientID, const std::string& changedBy,
                             const std::string& name, const std::string& value,
                             const std::string& caption, const std::string& description,
                             int64_t langID, bool LogParamChange);
    // _SetParam that also tells whether SET_PARAM stored the value: false
    // (result empty) when it did not, so a caller can keep its parameter as
    // it was instead of taking the empty result for a stored one.
    bool StoreParam(const std::string& clientID, const std::string& changedBy,
                    const std::string& name, const std::string& value,
                    const std::string& caption, const std::string& description, int64_t langID,
                    bool LogParamChange, SetParamResult& result);
    Parameter _GetOrSetParam(const std::string& clientID, const std::string& name,
                             const std::string& defaultValue, const std::string& caption,
                             const std::string& description);
    int _DeleteParam(const std::string& clientID, const std::string& name);
    int ClearAllParamsWithName(const std::string& name);
    // pattern: LIKE pattern with "\" as escape character.
    int DeleteKey(const std::string& pattern);
    std::pair<int64_t, std::string> GetRestrictionsAndLimits(const std::string& name);
    // Reads every setting of clientID (its own, its group's and the global
    // ones) in one query; _GetParamForIP answers from it until
    // DropParamSnapshot. False, and nothing kept, when the query fails.
    bool LoadParamSnapshot(const std::string& clientID, int64_t langID);
    void DropParamSnapshot();
    // _GetParamForIP from the database: someone may have changed the
    // setting, so the snapshot no longer answers for it.
    Parameter ReadParamAgain(const std::string& clientID, const std::string& name, int64_t langID);

    // ---- money, credit transfers and counters
    // The money id (64-bit, above 0), or C_MONEY_IN's negative result.
    int64_t ClientMoneyIN(const std::string& clientID, uint64_t gameID, int monConvID,
                          double moneyValue, int confirm, int64_t* creditValue);
    int ConfirmMoneyIN(int64_t moneyID, int64_t* creditValue = nullptr, int* monConvID = nullptr);
    // C_MONEY_CANCEL's result: 0 cancelled, -1 no such pay-in, -2 settled before.
    int CancelMoneyIN(int64_t moneyID);
    double ClientMoneyOut(const std::string& clientID, uint64_t gameID, int monConvID,
                          int64_t credits, int creditType);
    // creditType: the balance meter of the credit kind (10 restricted,
    // 11 cashable, 12 non-restricted).
    int ClientCreditTransfer(const std::string& clientText, uint64_t gameID,
                             const std::string& from, const std::string& to,
                             int64_t credits, int creditType);
    // Gives credits of a pay-out that the device could not pay back to the
    // balance with a reversal money row. C_MONEY_OUT_ABORT's result, 0 booked.
    int ClientMoneyOutAbort(const std::string& clientID, uint64_t gameID, int monConvID,
                            int64_t credits, int creditType);
    int64_t GetCreditTransfersForGame(const std::string& clientID, uint64_t gameID);
    // Credits moved from one party to another in a round; clientText empty
    // and creditType 0 match any. Errors reach the request.
    int64_t GetTransferredCredits(const std::string& from, const std::string& to, uint64_t gameID,
                                  const std::string& clientText = std::string(), int creditType = 0);
    // A round's bet or win transfer with its guard against booking the round
    // twice, in one statement. Bets: refused while the game holds bets of the
    // round; Win: refused once the round's win under clientText is booked,
    // and while the game holds no bet of the round; None: no guard (the
    // further credit kinds of one bet commit). kRoundBookedAlready,
    // kRoundHasNoBets or ClientCreditTransfer's result. Errors reach the
    // request.
    enum class RoundGuard { None = 0, Bets = 1, Win = 2 };
    static constexpr int kRoundBookedAlready = 1;
    static constexpr int kRoundHasNoBets = -7;
    int RoundCreditTransfer(const std::string& clientText, uint64_t gameID, const std::string& from,
                            const std::string& to, int64_t credits, int creditType, RoundGuard guard);
    int GetCounter(const std::string& clientID, int counterIndex, int64_t* value,
                   std::string* countingFrom);
    int IncCounter(const std::string& clientID, int counterIndex, int64_t amount);
    int DecCounter(const std::string& clientID, int counterIndex, int64_t amount,
                   bool allowNegative);
    // Takes the amount off, stopping at 0 (a meter that was reset meanwhile
    // does not go negative). 0 or -2.
    int DecCounterToZero(const std::string& clientID, int counterIndex, int64_t amount);
    // Adds to a year or month copy; a row counting from before periodStart
    // starts again. 0 (value: the new value) or -2.
    int IncPeriodCounter(const std::string& clientID, int counterIndex, int64_t amount,
                         const IBPP::Timestamp& periodStart, int64_t* value);
    // One station's meter only; the balance meters are refused (-2).
    int ResetCounter(const std::string& clientID, int counterIndex);
    int64_t GetGlobalCreditStatus();
    bool IsMachineRamCleared();
    int64_t GetProfitCredits(const std::string& clientPattern, int days);
    double GetLifetimeAverageBet();

    // ---- database log and language texts
    int WriteLog(const std::string& clientID, uint64_t gameID, uint64_t logType,
                 const std::string& message);
    int LoadLangDesc(void* langMessages);
    int LoadLangMsgs(int langID, void* langMessages);
    int tmpInsertLangMessage(int messageID, const std::string& text);

    // ---- jackpot database
    int jBet(const std::string& name, const std::string& clientID, int64_t betCents,
             std::string& caption);
    int jGamble(const std::string& name, const std::string& clientID, int16_t forceWinLose,
                int64_t probability, int64_t& winCents, std::string& caption);
    int jGamble2(const std::string& name, const std::string& clientID, int16_t forceWinLose,
                 double probability, int64_t& winCents, std::string& caption);
    int jOnOff(const std::string& name, int16_t enabled, std::string& caption);
    int jReset(const std::string& name, std::string& caption);
    int jSetToValue(const std::string& name, int64_t potCents, std::string& caption);
    int jAddToPot(const std::string& name, int64_t potCents, int64_t reloadPotCents,
                  std::string* caption);
    int jGetStatus(const std::string& name, int64_t& potCents, std::string& status,
                   int64_t& clientsIn, int64_t& clientsOut, int64_t& clientsWin,
                   int64_t& clientsTimeout, std::string& caption);
    // Each vector is resized to n entries; row i fills entry i.
    int jGetStatus2(int n, std::vector<int64_t>& potCents, std::vector<int64_t>& reloadPotCents,
                    std::vector<std::string>& status, std::vector<int64_t>& clientsIn,
                    std::vector<int64_t>& clientsOut, std::vector<int64_t>& clientsWin,
                    std::vector<int64_t>& clientsTimeout, std::vector<std::string>& caption);
    int jGetHistory(const std::string& name, std::vector<int64_t>& potCents,
                    std::vector<std::string>& winners, std::vector<std::string>& strikeTimes);
    // Jackpot id -> completed runs, latest strike time, its pot as currency
    // text, its winner.
    int jGetHistory2(std::map<std::string, std::array<std::string, 4>>& history);
    int jGetWinData(const std::string& name, int64_t& potCents, std::string& winnerClientID,
                    std::string& jackpotID);

    // --- BEGIN instances, games, command queue (db-queries) ---
    // One row of INSTANCES: a station, wheel or RNG server, plug-in, remote
    // control or the file command service.
    struct Instance {
        std::string ID;
        std::string Type = "VOID";
        int Number = -1;
        std::string Status = "OFFLINE";
        std::string MAC;
        std::string PhysicalIP;
        int Port = 6666;
        int SSHPort = -1;
        std::string SCPFolder;
        std::string VideoURL;
        std::string AudioURL;
        std::vector<std::string> Features;
        int64_t LastUpdateTimestamp = 0;   // ms since 1970-01-01 00:00
        bool bValid = false;

        bool HasFeature(const std::string& feature) const;
        bool IsValid() const { return bValid; }
    };

    // ---- instances (INSTANCES); -4 on a database error unless noted
    // 0 found, -1 no row. Inst is not reset first.
    int GetInstance(const std::string& ID, const std::string& MAC, Instance& Inst);
    // Appends every row of the id; the size of Out.
    int FindInstances(const std::string& ID, std::vector<Instance>& Out);
    // Clears InstanceOut; keeps the rows with every required and no excluded
    // feature; the number kept.
    int GetRegisteredInstances(std::vector<Instance>& InstanceOut,
                               const std::vector<std::string>& RequiredFeatures,
                               const std::vector<std::string>& ExcludeFeatures);
    // SYM_NODE's node id, or the global ROULETTE_NAME; empty on an error.
    std::string GetMachineID();
    // Negative ports and index and empty texts go as NULL. Features: the
    // ";"-terminated list. 0, 1, 2 success (InstanceOut read back).
    int RegisterInstance(const std::string& Type, const std::string& MACAddress,
                         const std::string& PhysicalIP, int ListenPort, int SSHPort,
                         const std::string& SCPFolder, const std::string& VideoURL,
                         const std::string& AudioURL, const std::string& Features,
                         int ForceIndex, Instance& InstanceOut, std::string& Description);
    int UpdateInstanceStatus(const std::string& InstanceID, const std::string& InstanceType,
                             const std::string& InstanceIndex, const std::string& InstanceNewStatus,
                             std::string& Description);
    // Leaves rows whose status is one of OnlyIfNot. 0, -1 statement failed.
    int UpdateInstanceStatus2(const std::string& InstanceID, const std::string& MAC,
                              const std::string& InstanceNewStatus,
                              const std::vector<std::string>& OnlyIfNot);
    // Without bUpdatePort only the row on the record's port is changed.
    int UpdateInstance(const Instance& instance, bool bUpdatePort);
    // Direct (inside a request, current statement): 0, or -1 when it fails.
    int UpdateInstanceActive(const std::string& InstanceID, const std::string& MACAddress);
    int UpdateInstanceMAC(const std::string& InstanceID, const std::string& oldMAC,
                          const std::string& newMAC);
    int RemoveInstance(const std::string& InstanceID, const std::string& MAC);
    int RemoveAllInstances(const std::string& InstanceID);
    // Drops the id's configuration, queued commands, transfers and counters;
    // keeps its INSTANCES row. Always 0.
    int ClearInstanceData(const std::string& InstanceID);

    // ---- game rounds; -4 on a database error or without a row
    int OpenGame(uint64_t* pGameId, const std::string& RngID);
    int CloseGame(const std::string& ClientID, uint64_t GameId);
    int CountClientsInGame(const std::string& ClientID, uint64_t GameId, bool WithCreditOnly);
    // A negative win number is sent as -1 (not known yet).
    int SaveGameState(uint64_t GameId, int16_t GameStep, int16_t WinNumber);
    // Credits moved to the station (less those moved from it) after the
    // round's last bet by transfers that are not the round's own bets, win
    // or restore: awards and jackpot wins that came while the round was
    // open, under its id or outside it. Errors reach the request.
    int64_t CreditsMovedSinceRoundBets(const std::string& ClientID, uint64_t GameId);
    int CountOpenGames(const std::string& ClientID);
    // A log message of a game: the time of its first row and its whole text.
    using GameLogEntry = std::pair<IBPP::Timestamp, std::string>;
    // Appends the game's log messages, rows of one message joined; 0 or -4.
    int GetLogByGameId(const std::string& ClientIP, uint64_t GameId,
                       std::vector<GameLogEntry>& LogData);

    // ---- database events (on ev)
    // false when the name is registered already.
    bool RegisterEvent(const std::string& eventName);
    void UnregisterEvent(const std::string& eventName);
    void UnregisterAllEvents();
    // Delivers the events fired since the last call, on this thread.
    void TriggerEvents();
    // The registered events fire from now on (see IBPP::IEvents::Armed).
    bool EventsArmed() const;
    void SetEventListener(DBEventListener listener);

    // ---- command queue (COMMAND_QUEUE); DBCommand and its parameter block
    // live in DBCommand.h.
    // Appends the new commands for clientID that it may execute; commands
    // from senders that are neither a registered instance nor the client's
    // own group are logged and dropped. The size of OutCommands (0 on error).
    unsigned long GetCommands(const std::string& clientID, int64_t lastCommandID,
                              std::vector<struct DBCommand>& OutCommands);
    // expireSeconds 0: never expires. CMD_NEW_2's result, -4 on an error.
    int SendCommand(const struct DBCommandParameters& command, int expireSeconds);
    // --- END instances, games, command queue (db-queries) ---

    // ---- state (the database manager sets the transaction and statement)
    DBEventListener mSignedUpListener;
    std::stack<IBPP::Statement> pActiveStatements;
    int32_t DBConnected = 0;
    // Connections made so far; a new one may have missed events.
    uint64_t ConnectionCount = 0;
    int32_t DBConnectTries = 0;
    int64_t TRID = 0;
    IBPP::Transaction CurrentTransaction;
    // The reads' read-only read-committed transaction, kept open from one
    // read to the next: each transaction start writes the header page, which
    // under forced writes waits on the disk. Such a transaction sees every
    // commit and holds no old record versions back.
    IBPP::Transaction ReadTransaction;
    IBPP::Statement CurrentStatement;
    IBPP::Events ev;
    IBPP::Database db;
    std::string mDBSrvIp;
    std::string mDBUserName;   // scrambled hex form
    std::string mDBPassword;   // scrambled hex form
    std::string mDBAlias;
    TDBCallBack* pCallback_OnTransactionCommit = nullptr;
    TDBCallBack* pCallback_OnTransactionRollback = nullptr;

private:
    // A write of the name outside the snapshot's knowledge.
    void ForgetParam(const std::string& name);

    // Kept prepared statements by their text, of the connection in db.
    std::map<std::string, IBPP::Statement> mPrepared;
    TParamSnapshot mParamSnapshot;
};
