#pragma once
// The station's server object: what one player station does in a game round
// (registration, its winning number and wins, the bets history saved at bets
// closed and restored after a restart, mini-game rows, kiosk tickets).
#include <cstdint>
#include <functional>
#include <string>

#include "TRouletteBaseDBSrv.h"

class TRouletteDBSrv : public TRouletteBaseDBSrv {
public:
    // What saving and restoring the bets reach above the database, handed in
    // by the betting client while it is loaded: the stake of the bet book
    // ("Bets1") on a cell, and the table of "GameClient1" (add to a cell,
    // read a cell). One set for the process; an owner takes back only its own.
    struct TBetPorts {
        std::function<int(int x, int y)> BookStake;
        std::function<void(int x, int y, int credits)> AddTableStake;
        std::function<int(int x, int y)> TableStake;
    };
    static void ConnectBets(const void* owner, TBetPorts ports);
    static void DisconnectBets(const void* owner);

    // -4 on a database error or without a row, unless noted. `answered`
    // (may be null) tells the two apart: false when the database did not
    // answer.
    int GetWinNumberForGame(uint64_t GameID, bool* answered = nullptr);
    int GetWinCreditForGame(const std::string& ClientIP, uint64_t GameID, bool* answered = nullptr);
    // The game the station is registered in (also one the master has closed
    // since), -1 for none, -4 on an error.
    // RegistredRngID (may be null) receives the game's wheel.
    int64_t IsClientInGame(const std::string& ClientIP, std::string* RegistredRngID);
    // With a round key, the key is kept with the registration (also when the
    // station was registered already).
    int RegisterClient(const std::string& ClientIP, uint64_t GameID, int CreditsOnTable, int LangID,
                       const std::string* RoundKey = nullptr);
    // The round key kept with the station's registration in the game:
    // 0 with `stored` false when there is none, -4 when the database did not
    // answer. SetRoundKey: 0, or -2.
    int GetRoundKey(const std::string& ClientIP, uint64_t GameID, bool& stored, std::string& key);
    int SetRoundKey(const std::string& ClientIP, uint64_t GameID, const std::string& key);
    int UnregisterClient(const std::string& ClientIP, uint64_t GameID);

    // Saves the bets of "Bets1" for the game. With a non-zero check, a save
    // later than that many seconds after the game reached phase 30 is
    // refused. 0 saved, -5 too late, -2 insert failed, -1 no bet book connected,
    // -4 database error.
    int SaveClientBets(const std::string& ClientIP, uint64_t GameID, int64_t PlayCredit,
                       int BetsCloseTimeCheckSeconds);
    // Puts the saved bets of the game back on "GameClient1"'s table, each
    // cell set to its saved value. 0 restored, 1 nothing saved, -1 no table
    // connected, -3 the book did not take every saved stake (the total is what
    // it took), -4 database error. The outputs may be null.
    int RestoreClientBets(const std::string& ClientIP, uint64_t GameID,
                          int64_t* CreditValueAfterBetsSaved, int64_t* betsTotal);
    // Direct: 0, or -2 when the statement fails.
    int EraseClientBets(const std::string& ClientIP, uint64_t GameID);
    // The station's saved bets of a game id and the round they belong to.
    struct SavedRound {
        bool saved = false;         // a saved row exists
        bool settled = false;       // its win (or loss) was booked
        bool earlierRound = false;  // saved before the round now recorded under the id began
    };
    // 0, or -4 when the database did not answer.
    int GetSavedRound(const std::string& ClientIP, uint64_t GameID, SavedRound& out);
    // Marks the saved round settled; in the caller's transaction. 0, or -2.
    int MarkRoundSettled(const std::string& ClientIP, uint64_t GameID);
    // Direct: nothing is written when both values are 0. 0, or -2.
    int MiniGameHistoryInsert(const std::string& ClientIP, uint64_t GameID,
                              uint64_t BetValueCredits, uint64_t WinValueCredits,
                              const std::string& GameResult);
    // Money amounts are decimal texts; an empty order keyword lets the
    // database choose one. 0 (outputs untouched without a row), or -4.
    int CreateKioskTicket(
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
        const std::string& JackpotFee, int& TicketID, std::string& OrderKeyword,
        std::string& Status);

private:
    static TBetPorts Bets();
};
