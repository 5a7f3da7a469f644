#include "TGameSAStates.h"

#include "MyUtilsTime.h"
#include "TApplication.h"
#include "TDBManager.h"
#include "TGameSA.h"
#include "TGameSAErrors.h"
#include "terminal/round/TRouletteClient.h"
#include "TRouletteDBSrv.h"
#include "Ticks.h"
#include "TRGBAnimations.h"

using namespace tavik_sdl2;

namespace {

// Win number 37 is the double zero.
std::string NumberText(int number)
{
    return number == 37 ? std::string("00") : std::to_string(number);
}

} // namespace

TGameSAState::TGameSAState(TGameSA* sa) : TSAState(sa), mSA(sa) {}

TRouletteClient* TGameSAState::Client() const
{
    return mSA->Client();
}

int64_t TGameSAState::PreviousStateID()
{
    TSAState* previous = mSA->GetPreviousState();
    return previous != nullptr ? previous->GetStateID() : 0;
}

// ---- start-up

int TStateStartup::OnEnter()
{
    SetStateID(1, std::string("Startup Client SA..."));
    SA()->Raise("SAStartupEnter");
    Client()->DenyBets();
    pApp->WriteLog(0, "Waiting communication with caldrion...");
    return 0;
}

int TStateStartup::OnExecute()
{
    TGameSA::MasterStatus master = SA()->Master();
    if (!master.linkOK)
        return 0;
    SA()->GameID = master.gameID;
    if (master.gameID <= 0 || master.phase == 10)
        return 0;
    SA()->SetNext(new TStatePrepareClient(SA()));
    return 0;
}

int TStateStartup::OnExit()
{
    SA()->Raise("SAStartupExit");
    pApp->WriteLog(0, "Communication OK.");
    pApp->WriteLog(0, "Game_ID OK.");
    return 0;
}

// ---- prepare: take over a round a restart or an error interrupted

int TStatePrepareClient::OnCreate()
{
    BetsWereDeleted = Client()->PrepareForBets() <= 0;
    // After an error the master gets a moment before the station looks again.
    if (PreviousStateID() != 1)
        SA()->SetNext(new TStateWaitForMS(SA(), 2000));
    SetStateID(2, std::string("Preparing client..."));
    return 0;
}

int TStatePrepareClient::OnEnter()
{
    SA()->Raise("SAPrepareClientEnter");
    SA()->bIsRecoveringGame = true;
    Client()->DenyBets();
    return 0;
}

int TStatePrepareClient::OnExecute()
{
    if (!mReadFailed && !mResultReadFailed)
        pApp->WriteLog(0, "Preparing the client...");
    const long registered = Client()->_registeredGameID();
    // -1 is "registered nowhere"; below it the database did not answer. A
    // round saved there is neither given up nor settled on that: the
    // database is opened again and asked at the next poll.
    if (registered < -1) {
        if (!mReadFailed)
            SA()->Log(TGameSA::LOG_ERROR, "Can not read the registered game from the database. Waiting...");
        mReadFailed = true;
        gamesa_db::Reconnect();
        return 0;
    }
    mReadFailed = false;
    SA()->GameID = registered > 0 ? registered : 0;
    if (Client()->mKioskMode || SA()->GameID < 1) {
        SA()->Log(TGameSA::LOG_PLAIN, "Client is ready.");
        SA()->SetNext(new TStateNewGameInit(SA()));
        return 0;
    }
    Recover();
    return 0;
}

void TStatePrepareClient::Recover()
{
    TGameSA* sa = SA();
    TRouletteClient* client = Client();
    const int64_t game = sa->GameID;
    TGameSA::MasterStatus master = sa->Master();
    bool answered = false;
    const int16_t winNumber = static_cast<int16_t>(sa->pDBMngr->ExecuteSync<TRouletteDBSrv, int>(
        [game, &answered](TRouletteDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) {
            return srv->GetWinNumberForGame(static_cast<uint64_t>(game), &answered);
        },
        -1, 0, false, true, false));
    // What the link read of the game while the station started is the
    // game's record as much as the database's is: the master may have moved
    // on since, and the database may not have the number.
    const int16_t linkRead = sa->MasterReadWinNumber(game);
    // Whether the round is paid, given back or lost is never decided on a
    // read that failed: asked again at the next poll.
    const int winsHandled = answered ? client->WinsHandledState(static_cast<uint64_t>(game)) : -1;
    if (winsHandled < 0) {
        WaitForDatabase("the result");
        return;
    }
    mResultReadFailed = false;
    sa->Raise("SAPrepareClientRecoverBets", game);
    sa->Log(TGameSA::LOG_WARNING, "I am registred in GID=%lld.Master is playing GID=%lld",
            static_cast<long long>(game), static_cast<long long>(master.gameID));

    // The master gave a new round the id of the one the bets were placed in:
    // that round's number is not known here, and the new one's is not theirs.
    const bool betsOpenAgain = game == master.gameID && TGameSA::AreBetsOpen(master.phase);
    if (winsHandled != 1 && !betsOpenAgain && client->SavedBetsOfAnEarlierRound(static_cast<uint64_t>(game))) {
        sa->Log(TGameSA::LOG_WARNING,
                "The bets saved for game %lld belong to an earlier round: the master reused the id.",
                static_cast<long long>(game));
        RefundAndLeave();
        return;
    }

    if (winsHandled == 1 && winNumber >= 0) {
        sa->Log(TGameSA::LOG_WARNING, "Wins were already calculated for game %lld with winnumber %s; Unregistering....",
                static_cast<long long>(game), NumberText(winNumber).c_str());
        sa->SetNext(new TStateUnregisterFromGame(sa));
        return;
    }

    // The round's number is the first one the master drew after the station
    // registered, whatever id the master gives its rounds; a round that
    // cannot be told apart from a later one under its id is given back.
    const std::vector<int> history = sa->MasterHistory();
    const int draws = winsHandled == 1 || betsOpenAgain ? TRouletteClient::DRAWS_NOT_KEYED
                                                         : client->DrawsSinceRegistration(static_cast<uint64_t>(game), history);
    if (draws == TRouletteClient::DRAWS_UNREAD) {
        WaitForDatabase("the round");
        return;
    }
    // A list that cannot be told apart (a run of one number) says nothing
    // against the game's record: the round is settled from that, as a round
    // without a key is.
    if (draws >= 0) {
        const int ours = draws >= 1 && static_cast<size_t>(draws) <= history.size() ? history[draws - 1] : -1;
        if (ours >= 0 &&
            (winNumber == ours || linkRead == ours || (game == master.gameID && master.winNumber == ours))) {
            SettleWith(static_cast<int16_t>(ours));
            return;
        }
        if (draws != 0 || game != master.gameID) {
            sa->Log(TGameSA::LOG_WARNING,
                    "The number of the round of game %lld is not known: the master drew %d number(s) since, "
                    "the game's recorded number is %s, the link read %s, the master's game is %lld.",
                    static_cast<long long>(game), draws, winNumber >= 0 ? NumberText(winNumber).c_str() : "none",
                    linkRead >= 0 ? NumberText(linkRead).c_str() : "none", static_cast<long long>(master.gameID));
            RefundAndLeave();
            return;
        }
        // Nothing drawn since: the master's round is still the station's.
    } else if (winNumber >= 0 || (linkRead >= 0 && winsHandled != 1)) {
        SettleWith(winNumber >= 0 ? winNumber : linkRead);
        return;
    }

    if (game == master.gameID) {
        if (TGameSA::AreBetsOpen(master.phase)) {
            sa->Log(TGameSA::LOG_INFO, "Current GameID on master is %lld and BETS ARE OPEN.",
                    static_cast<long long>(master.gameID));
            sa->Log(TGameSA::LOG_INFO, "Restoring bet_credit and going to AllowBets state.");
            // The round starts afresh: a key left from its first opening would
            // count that round's number as this one's.
            if (!client->RenewRoundKey(static_cast<uint64_t>(game), history)) {
                RefundAndLeave();
                return;
            }
            client->RestoreBetsCredit(true);
            // The bets cleared when this state was made go back on the table
            // when bets open; on the logic thread, where the client lives.
            if (BetsWereDeleted)
                pApp->AddActionListener("SAOpenBetsEnter",
                                        new TahLambda([client](std::string, void*) { client->RepeatBets(); },
                                                      TActionHandler::ahtExecuteOnce),
                                        ACTION_NORMAL);
            sa->SetNext(new TStateAllowBets(sa));
        } else {
            sa->Log(TGameSA::LOG_INFO, "Current GameID on master is %lld and BETS ARE CLOSED. ",
                    static_cast<long long>(master.gameID));
            sa->Log(TGameSA::LOG_INFO, "Recovering bets and going to bets closed state.");
            if (client->RecoverBets() == 0)
                sa->Log(TGameSA::LOG_INFO, "Bets for game %lld were successfuly recovered.",
                        static_cast<long long>(master.gameID));
            else
                sa->Log(TGameSA::LOG_INFO, "There are no bets for game %lld saved in database.",
                        static_cast<long long>(master.gameID));
            sa->SetNext(new TStateCloseBets(sa));
        }
        return;
    }

    // The master plays another game: the registered one cannot be settled here.
    const uint64_t masterGame = static_cast<uint64_t>(master.gameID);
    const long long g = static_cast<long long>(game);
    pApp->WriteLog(TGameSA::LOG_PLAIN, masterGame, "Can not get winnumber for game %lld.", g);
    pApp->WriteLog(TGameSA::LOG_ERROR, masterGame, "Calculation of wins is impossible.");
    if (winsHandled == 1) {
        pApp->WriteLog(TGameSA::LOG_WARNING, masterGame, "It appears that wins were already calculated(%lld).", g);
        pApp->WriteLog(TGameSA::LOG_WARNING, masterGame, "Bet_credit will not be restored from game %lld.", g);
        client->PushGameEvent("Recover:Wins were already calculated for game " + std::to_string(game) + ".", nullptr,
                              0);
        client->PushGameEvent("", nullptr, 0);
    } else {
        pApp->WriteLog(TGameSA::LOG_WARNING, masterGame, "It seems that wins were not yet calculated for game %lld.", g);
        pApp->WriteLog(TGameSA::LOG_WARNING, masterGame, "Restoring bet_credit from game %lld.", g);
        client->RestoreBetsCredit(false);
    }
    pApp->WriteLog(TGameSA::LOG_WARNING, masterGame, "Unregistering client from game %lld.", g);
    sa->SetNext(new TStateUnregisterFromGame(sa));
}

void TStatePrepareClient::WaitForDatabase(const char* what)
{
    if (!mResultReadFailed)
        SA()->Log(TGameSA::LOG_ERROR, "Can not read %s of game %lld from the database. Waiting...", what,
                  static_cast<long long>(SA()->GameID));
    mResultReadFailed = true;
    gamesa_db::Reconnect();
}

void TStatePrepareClient::SettleWith(int16_t winNumber)
{
    TGameSA* sa = SA();
    const long long game = static_cast<long long>(sa->GameID);
    sa->Log(TGameSA::LOG_WARNING, "Wins were not yet calculated for game %lld; winnumber was %s.", game,
            NumberText(winNumber).c_str());
    sa->Log(TGameSA::LOG_WARNING, "Will try to recover bets(if any) and try to calculate wins.");
    if (Client()->RecoverBets() == 0) {
        sa->Log(TGameSA::LOG_INFO, "Bets for game %lld were successfuly recovered.", game);
        sa->SetNext(new TStateCalculateWins(sa, winNumber));
    } else {
        sa->Log(TGameSA::LOG_INFO, "There are no bets for game %lld saved in database.", game);
        sa->SetNext(new TStateUnregisterFromGame(sa));
    }
}

void TStatePrepareClient::RefundAndLeave()
{
    TGameSA* sa = SA();
    sa->Log(TGameSA::LOG_WARNING, "Restoring bet_credit from game %lld.", static_cast<long long>(sa->GameID));
    Client()->RestoreBetsCredit(false);
    sa->SetNext(new TStateUnregisterFromGame(sa));
}

int TStatePrepareClient::OnExit()
{
    SA()->Raise("SAPrepareClientExit");
    return 0;
}

// ---- waiting for a new game

int TStateNewGameInit::OnEnter()
{
    SetStateID(3, std::string("New Game Init"));
    SA()->bIsRecoveringGame = false;
    SA()->Raise("SAGameInitEnter");
    Client()->DenyBets();
    pApp->WriteLog(0, "Waiting for new game...");
    return 0;
}

int TStateNewGameInit::OnExecute()
{
    TGameSA::MasterStatus master = SA()->Master();
    SA()->GameID = master.gameID;
    if (SA()->RoutePowerCommand(master.phase) == 0)
        return 0;
    if (SA()->GameID < 1 || !TGameSA::AreBetsOpen(master.phase) || SA()->GameID == SA()->SkippedGameID) {
        // Keeps the waiting box up where a style shows one; raised for
        // nobody it would only cost the loop a turn at every poll.
        if (Client()->GetClientLastBet() == 0 && pApp != nullptr && pApp->IsListenedTo("SAGameInitWaiting"))
            SA()->Raise("SAGameInitWaiting");
        return 0;
    }
    SA()->SetNext(new TStateRegisterInGame(SA()));
    pApp->WriteLog(0, static_cast<uint64_t>(SA()->GameID), "New game ID=%lld started. Client OK.",
                   static_cast<long long>(SA()->GameID));
    return 0;
}

int TStateNewGameInit::OnExit()
{
    SA()->Raise("SAGameInitExit");
    return 0;
}

// ---- registration in the master's game

int TStateRegisterInGame::OnEnter()
{
    SetStateID(4, std::string("Register In Game"));
    SA()->Raise("SARegisterInGameEnter");
    pApp->WriteLog(0, static_cast<uint64_t>(SA()->GameID), "Registering client in current game(%lld)",
                   static_cast<long long>(SA()->GameID));
    Register();
    return 0;
}

void TStateRegisterInGame::Register()
{
    // Bets are open: the master's last numbers are those before this round.
    const std::vector<int> history = SA()->MasterHistory();
    const int result = Client()->RegisterClient(static_cast<long>(SA()->GameID), &history);
    RegisterOK = result == 0;
    if (RegisterOK) {
        SA()->SkippedGameID = 0;
        SA()->SetNext(new TStateAllowBets(SA()));
    } else if (result == TRouletteClient::REGISTER_GAME_PLAYED) {
        // Not an error of the station: this round is left out and the next
        // game of the master is played.
        SA()->SkippedGameID = SA()->GameID;
        SA()->SetNext(new TStateNewGameInit(SA()));
    }
}

int TStateRegisterInGame::OnExecute()
{
    if (OnExecuteCounter > 3) {
        // Without the error state the station waits for the next game.
        if (TSAState* error = SA()->MakeRouteState(TGameSA::Route::RegistrationError))
            SA()->SetNext(error);
        else
            SA()->SetNext(new TStateNewGameInit(SA()));
        return 0;
    }
    if (SA()->Master().gameID != SA()->GameID) {
        // The master moved on: wait for its next game instead.
        SA()->Back();
        return 0;
    }
    Register();
    return 0;
}

int TStateRegisterInGame::OnExit()
{
    SA()->Raise("SARegisterInGameExit");
    if (RegisterOK)
        pApp->WriteLog(0, static_cast<uint64_t>(SA()->GameID), "Client registration OK. Game ID=%lld",
                       static_cast<long long>(SA()->GameID));
    else
        pApp->WriteLog(0, static_cast<uint64_t>(SA()->GameID), "Client didnt register in Game ID=%lld!!!",
                       static_cast<long long>(SA()->GameID));
    return 0;
}

// ---- pause

TStateWaitForMS::TStateWaitForMS(TGameSA* sa, uint32_t waitForMS) : TGameSAState(sa), WaitForMS(waitForMS)
{
    SetStateID(1000, std::string("WaitForMS"));
}

int TStateWaitForMS::OnEnter()
{
    StateStart = GetTicks();
    return 0;
}

int TStateWaitForMS::OnExecute()
{
    if (MyUtils::IsTime(StateStart, WaitForMS, false))
        SA()->Back();
    return 0;
}

// ---- bets open, closing and closed

namespace {

// The checks every state of an open or closing round makes first: an error
// takes the round, and so does another game on the master. True when the
// state was handed over.
bool RoutedAway(TGameSA* sa, const TGameSA::MasterStatus& master)
{
    if (sa->RouteGameError(master.phase) == 0)
        return true;
    if (master.gameID != sa->GameID) {
        // The round is rebuilt from the start, which settles the game left.
        TSAState* error = sa->MakeRouteState(TGameSA::Route::GameIDError);
        sa->SetNext(error != nullptr ? error : new TStateStartup(sa));
        return true;
    }
    return false;
}

} // namespace

int TStateAllowBets::OnCreate()
{
    SetStateID(5, std::string("AllowBets"));
    Client()->PrepareForBets();
    SA()->Raise("SAOpenBetsCreate");
    return 0;
}

int TStateAllowBets::OnEnter()
{
    SA()->Raise("SAOpenBetsEnter");
    Client()->AllowBets();
    rgbanimation::SetIlluminationPreset(rgbanimation::BetsOpen, "BetsOpen");
    pApp->WriteLog(0, static_cast<uint64_t>(SA()->GameID), "Bets are allowed.");
    return 0;
}

int TStateAllowBets::OnExecute()
{
    TGameSA::MasterStatus master = SA()->Master();
    if (RoutedAway(SA(), master))
        return 0;
    if ((master.phase >= 21 && master.phase <= 23) || SA()->IsGameError(master.phase))
        return 0;
    SA()->SetNext(new TStateBetsClosing(SA()));
    return 0;
}

int TStateAllowBets::OnExit()
{
    SA()->Raise("SAOpenBetsExit");
    return 0;
}

int TStateBetsClosing::OnCreate()
{
    SetStateID(5, std::string("BetsClosing"));
    SA()->Raise("SABetsClosingCreate");
    return 0;
}

int TStateBetsClosing::OnEnter()
{
    SA()->Raise("SABetsClosingEnter");
    // Late bets are still taken.
    Client()->AllowBets();
    pApp->WriteLog(0, static_cast<uint64_t>(SA()->GameID), "Bets are closing.");
    return 0;
}

int TStateBetsClosing::OnExecute()
{
    TGameSA::MasterStatus master = SA()->Master();
    if (RoutedAway(SA(), master))
        return 0;
    if (TGameSA::AreBetsOpen(master.phase) || SA()->IsGameError(master.phase))
        return 0;
    SA()->SetNext(new TStateCloseBets(SA()));
    return 0;
}

int TStateBetsClosing::OnExit()
{
    SA()->Raise("SABetsClosingExit");
    Client()->DenyBets();
    return 0;
}

int TStateCloseBets::OnCreate()
{
    SetStateID(6, std::string("CloseBets"));
    SA()->Raise("SACloseBetsCreate");
    // A round taken over by the prepare state has its bets stored already.
    if (PreviousStateID() != 2)
        Client()->SaveBets();
    return 0;
}

int TStateCloseBets::OnEnter()
{
    SA()->Raise("SACloseBetsEnter");
    pApp->WriteLog(0, static_cast<uint64_t>(SA()->GameID), "Bets are denied.");
    Client()->DenyBets();
    rgbanimation::SetIlluminationPreset(rgbanimation::BetsClosed, "BetsClosed");
    return 0;
}

int TStateCloseBets::OnExecute()
{
    TGameSA::MasterStatus master = SA()->Master();
    if (RoutedAway(SA(), master))
        return 0;
    // The master opened this game's bets again without a number: a new round
    // under the same id, which the start-up tells apart from this one.
    if (TGameSA::AreBetsOpen(master.phase)) {
        SA()->Log(TGameSA::LOG_WARNING, "The master opened the bets of game %lld again.",
                  static_cast<long long>(SA()->GameID));
        SA()->SetNext(new TStateStartup(SA()));
        return 0;
    }
    if (master.winNumber == -1 || SA()->IsGameError(master.phase))
        return 0;
    SA()->SetNext(new TStateCalculateWins(SA(), SA()->Master().winNumber));
    return 0;
}

int TStateCloseBets::OnExit()
{
    SA()->Raise("SACloseBetsExit");
    return 0;
}

// ---- the win

TStateCalculateWins::TStateCalculateWins(TGameSA* sa, int16_t winNumber) : TGameSAState(sa), WinNumber(winNumber)
{
    SetStateID(7, std::string("CalculateWins"));
    rgbanimation::SetIlluminationPreset(rgbanimation::CalculatingWins, "CalculatingWins");
}

bool TStateCalculateWins::Payable() const
{
    return TGameSA::IsPocket(WinNumber);
}

int TStateCalculateWins::OnCreate()
{
    const std::string number = NumberText(WinNumber);
    if (!Payable()) {
        // Not a pocket of this wheel: never shown or kept as the round's number.
        if (TSAState* tilt = SA()->MakeRouteState(TGameSA::Route::CalculateWinTilt, WinNumber))
            SA()->SetNext(tilt);
        return 0;
    }
    SA()->Raise("SACalculateWinsCreate", WinNumber);
    SA()->Log(TGameSA::LOG_PLAIN, "Calculating wins with WINNUMBER=%s", number.c_str());
    Client()->DenyBets();
    return 0;
}

int TStateCalculateWins::OnExecute()
{
    if (OnExecuteCounter <= 1 || !Payable())
        return 0;
    SA()->Raise("SACalculateWinsExecute", WinNumber);
    // The round is booked once, whatever happens to the state afterwards.
    if (!mCalculated) {
        mCalculated = true;
        // Left at 0 when nothing is calculated: the tilt shows no old win.
        Client()->ClearWonCredit();
        WonCredit = Client()->CalculateWins(WinNumber);
    }
    if (WonCredit < 0) {
        pApp->WriteLog(7, static_cast<uint64_t>(SA()->GameID), "Going into TILT state, station restart may be required...");
        // The result is the pay-in's failure code; the tilt shows the win that was not paid.
        if (TSAState* tilt = SA()->MakeRouteState(TGameSA::Route::TransferWinTilt, Client()->GetWinCredit(),
                                                  Client()->WinCreditType))
            SA()->SetNext(tilt);
        return 0;
    }
    SA()->Raise("SACalculateWins2Execute", WinNumber);
    SA()->SetNext(new TStateWaitForGuiDone(SA()));
    return 0;
}

int TStateCalculateWins::OnExit()
{
    SA()->Raise("SACalculateWinsExit", WonCredit);
    pApp->WriteLog(0, static_cast<uint64_t>(SA()->GameID), "Done.");
    return 0;
}

// ---- the end of the round

int TStateWaitForGuiDone::OnEnter()
{
    SetStateID(8, std::string("WaitForGUIDone"));
    SA()->Raise("SAWaitGUIDoneEnter");
    pApp->WriteLog(0, static_cast<uint64_t>(SA()->GameID), "Waiting for GUI to finish...(%lld)",
                   static_cast<long long>(SA()->GameID));
    StateStart = GetTicks();
    SA()->ResetGUIAfterGameDone();
    return 0;
}

int TStateWaitForGuiDone::OnExecute()
{
    if (!SA()->IsGUIAfterGameDone() && !MyUtils::IsTime(StateStart, SA()->WaitForGUITimeout, false)) {
        SA()->Raise("SAGUIWaitAfterGameDone");
        return 0;
    }
    SA()->SetNext(new TStateUnregisterFromGame(SA()));
    return 0;
}

int TStateWaitForGuiDone::OnExit()
{
    SA()->Raise("SAWaitGUIDoneExit");
    if (!SA()->IsGUIAfterGameDone())
        pApp->WriteLog(0, static_cast<uint64_t>(SA()->GameID), "Waiting GUI Timeout! (%lld)",
                       static_cast<long long>(SA()->GameID));
    else
        pApp->WriteLog(0, static_cast<uint64_t>(SA()->GameID), "GUI done.");
    return 0;
}

int TStateUnregisterFromGame::OnEnter()
{
    SetStateID(9, std::string("UnregisterFromGame"));
    SA()->Raise("SAUnregisterFromGameEnter");
    pApp->WriteLog(0, static_cast<uint64_t>(SA()->GameID), "Unregister from game(%lld)",
                   static_cast<long long>(SA()->GameID));
    UnregisterOK = Client()->UnregisterClient(static_cast<long>(SA()->GameID)) == 0;
    if (UnregisterOK)
        SA()->SetNext(new TStateNewGameInit(SA()));
    return 0;
}

int TStateUnregisterFromGame::OnExecute()
{
    if (OnExecuteCounter > 5) {
        // Without the error state the station goes on; the registration left
        // behind is taken over by the next start.
        if (TSAState* error = SA()->MakeRouteState(TGameSA::Route::UnregisterError))
            SA()->SetNext(error);
        else
            SA()->SetNext(new TStateNewGameInit(SA()));
        return 0;
    }
    UnregisterOK = Client()->UnregisterClient(static_cast<long>(SA()->GameID)) == 0;
    if (UnregisterOK)
        SA()->SetNext(new TStateNewGameInit(SA()));
    return 0;
}

int TStateUnregisterFromGame::OnExit()
{
    SA()->Raise("SAUnregisterFromGameExit");
    pApp->WriteLog(0, static_cast<uint64_t>(SA()->GameID), std::string(UnregisterOK ? "Unregister OK." : "Unregister FAILED."));
    return 0;
}
