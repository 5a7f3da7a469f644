#include "TGameSAErrors.h"

#include "MyUtilsTime.h"
#include "TAnyGameClient.h"
#include "TApplication.h"
#include "TDBManager.h"
#include "TGameSA.h"
#include "TGameSAPower.h"
#include "terminal/round/TRouletteClient.h"
#include "TRouletteDBSrv.h"
#include "TRGBAnimations.h"
#include "calclient/calclient_drv.h"

using namespace tavik_sdl2;

namespace {

long long LL(int64_t value)
{
    return static_cast<long long>(value);
}

// As the master reported it: 37 is the double zero; a value that was no
// number at all reads as such.
std::string WinNumberText(int16_t number)
{
    if (number == 37)
        return "00";
    if (number == calclientdrv::WIN_NUMBER_NOT_VALID)
        return "(not a number)";
    return std::to_string(number);
}

TDBManager* StationDatabase()
{
    return pApp != nullptr ? dynamic_cast<TDBManager*>(pApp->GetModuleByName("DBManager1")) : nullptr;
}

} // namespace

// ---- shared conventions

void TGameSAErrorState::Periodic(const char* action)
{
    if (OnExecuteCounter % 5 == 1)
        SA()->Raise(action);
}

void TGameSAErrorState::Event(const std::string& text, int level)
{
    if (SA()->pClient != nullptr)
        SA()->pClient->PushGameEvent(text, reinterpret_cast<void*>(static_cast<intptr_t>(level)), 0);
}

void TGameSAErrorState::StampedEvent(const std::string& prefix, const std::string& suffix, int level)
{
    Event(prefix + MyUtils::GetCurrentTimeStampString() + suffix, level);
}

void TGameSAErrorState::ErrorLight()
{
    rgbanimation::SetIlluminationPreset(rgbanimation::RouletteError, "RouletteError");
}

void TGameSAErrorState::ResumeWhen(bool cleared)
{
    if (!SA()->Master().linkOK)
        CommunicationLostDuringError = true;
    if (!cleared)
        return;
    if (CommunicationLostDuringError)
        SA()->SetNext(new TStateStartup(SA()));
    else
        SA()->SetNext(new TStatePrepareClient(SA()));
}

void TGameSAErrorState::LeaveError(const std::string& stampPrefix, const char* logLine, const char* action)
{
    StampedEvent(stampPrefix, ".", 0);
    Event("", 0);
    SA()->Log(TGameSA::LOG_WARNING, "%s", logLine);
    SA()->Raise(action);
}

void TGameSAErrorState::TiltEvents(const std::vector<std::string>& lines)
{
    StampedEvent("Game:Error at ", "", 3);
    for (const std::string& line : lines)
        Event(line, 3);
    Event("Game:Station restart is required to solve this error.", 3);
    Event("", 0);
    SA()->Log(TGameSA::LOG_WARNING, "The registration in game %lld is kept for the restart.", LL(SA()->GameID));
}

int64_t TGameSAErrorState::RegisteredGameID()
{
    if (SA()->pDBMngr == nullptr || pApp == nullptr)
        return -1;
    const std::string client = pApp->ClientID();
    return SA()->pDBMngr->ExecuteSync<TRouletteDBSrv, int64_t>(
        [client](TRouletteDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) {
            return srv->IsClientInGame(client, nullptr);
        },
        -1, 0, false, true, false);
}

// ---- the database under repair

namespace gamesa_db {

// Both steps run without a transaction: there is none to start while the
// connection is down. The connection object is kept when it is closed, so
// the database thread can still run the step that opens it again.
bool Disconnect()
{
    TDBManager* manager = StationDatabase();
    if (manager == nullptr)
        return false;
    return manager->ExecuteSync(
        [](TGameDBSrv* srv, IBPP::Statement& st, IBPP::Transaction&) {
            st.clear();
            if (srv->db && srv->db->Connected())
                srv->db->Disconnect();
        },
        0, false, false, false);
}

bool Reconnect()
{
    TDBManager* manager = StationDatabase();
    if (manager == nullptr)
        return false;
    return manager->ExecuteSync<int>(
               [](TGameDBSrv* srv, IBPP::Statement& st, IBPP::Transaction&) {
                   st.clear();
                   return srv->isConnected() ? 0 : srv->DBConnect("", "", "", "");
               },
               -1, 0, false, false, false) == 0;
}

} // namespace gamesa_db

// ---- the master's pause

int TStateGamePaused::OnEnter()
{
    SetStateID(200, std::string("GamePaused"));
    StampedEvent("Game:Paused at ", ".", 3);
    SA()->Log(TGameSA::LOG_PLAIN, "The game is paused.");
    SA()->Raise("SAEnterGamePaused");
    return 0;
}

int TStateGamePaused::OnExecute()
{
    Periodic("SAOnGamePaused");
    if (!SA()->IsGameError(SA()->Master().phase))
        SA()->Back();
    return 0;
}

int TStateGamePaused::OnExit()
{
    StampedEvent("Game:Resumed at ", ".", 3);
    Event("", 0);
    SA()->Raise("SAExitGamePaused");
    SA()->Log(TGameSA::LOG_PLAIN, "Game was resumed. Exiting game error state...");
    return 0;
}

// ---- an error reported by the master

int TStateGameError::OnEnter()
{
    SetStateID(201, std::string("GameError"));
    const TGameSA::MasterStatus master = SA()->Master();
    SA()->Log(TGameSA::LOG_PLAIN, "Game error detected. Error code %d.", master.phase);
    SA()->Log(TGameSA::LOG_PLAIN, "Waiting for the error to be solved.");
    if (!master.linkOK) {
        StampedEvent("Game:Communication error at ", ".", 3);
        SA()->Log(TGameSA::LOG_PLAIN, "Communication error with caldrion.");
    } else {
        StampedEvent("Game:Error at ", ". Code: " + std::to_string(master.phase), 3);
    }
    Client()->DenyBets();
    ErrorLight();
    SA()->Raise("SAEnterErrorGameError");
    return 0;
}

int TStateGameError::OnExecute()
{
    Periodic("SAOnGameError");
    ResumeWhen(!SA()->IsGameError(SA()->Master().phase));
    return 0;
}

int TStateGameError::OnExit()
{
    LeaveError("Game:Error solved at ", "Game error solved on master. Going to PREPARE_CLIENT state.",
               "SAExitErrorGameError");
    return 0;
}

// ---- the master link lost

int TStateRPCError::OnEnter()
{
    SetStateID(208, std::string("RPC_Error"));
    StampedEvent("Game:Communication error at ", ".", 3);
    SA()->Log(TGameSA::LOG_PLAIN, "Communication error with caldrion(RPC).");
    SA()->Raise("SAEnterErrorRPCError");
    Client()->DenyBets();
    ErrorLight();
    return 0;
}

int TStateRPCError::OnExecute()
{
    Periodic("SAOnRPCError");
    if (SA()->Master().linkOK)
        SA()->SetNext(new TStateStartup(SA()));
    return 0;
}

int TStateRPCError::OnExit()
{
    LeaveError("Game:Communication OK at ", "Communication OK with caldrion(RPC). Going to STATE_STARTUP.",
               "SAExitErrorRPCError");
    return 0;
}

// ---- the online system lost

int TStateOnlineCommunicationError::OnEnter()
{
    SetStateID(209, std::string("OnlineSystemCommunicationError"));
    SA()->Log(TGameSA::LOG_PLAIN, "Online system communication error. Locking Game SA.");
    SA()->Log(TGameSA::LOG_PLAIN, "Waiting for communication to be reestabilished.");
    SA()->Raise("SAEnterErrorOnlineSystemCommunicationError");
    ErrorLight();
    return 0;
}

int TStateOnlineCommunicationError::OnExecute()
{
    Periodic("SAOnOnlineSystemCommunicationError");
    ResumeWhen(SA()->isOnlineCommunicationOk());
    return 0;
}

int TStateOnlineCommunicationError::OnExit()
{
    LeaveError("Game:Online Comm OK at ", "Online system communication OK. Going to PREPARE_CLIENT state.",
               "SAExitErrorOnlineSystemCommunicationError");
    return 0;
}

// ---- registration

int TStateRegistrationError::OnEnter()
{
    SetStateID(202, std::string("RegistrationError"));
    SA()->Log(TGameSA::LOG_ERROR, "The client can not register in game %lld.", LL(SA()->GameID));
    SA()->Raise("SAEnterErrorClientRegistration");
    ErrorLight();
    const int64_t registered = RegisteredGameID();
    if (registered >= 1) {
        SA()->Log(TGameSA::LOG_WARNING, "Seems that the client is still registred in game %lld.", LL(registered));
        SA()->Log(TGameSA::LOG_WARNING, "Going to PreparePlayerState to try fixing the problem.");
        SA()->SetNext(new TStatePrepareClient(SA()));
        return 0;
    }
    SA()->Log(LOG_CRITICAL, "Client is not registred in any game. It seems like a database error.");
    SA()->Log(LOG_CRITICAL, "RESTART may solve this problem.");
    return 0;
}

int TStateRegistrationError::OnExecute()
{
    SA()->Raise("SAOnRegistrationError");
    return 0;
}

int TStateRegistrationError::OnExit()
{
    SA()->Raise("SAExitErrorClientRegistration");
    return 0;
}

int TStateUnregisterError::OnEnter()
{
    SetStateID(203, std::string("UN_RegistrationError"));
    SA()->Log(LOG_CRITICAL, "The client can not unregister from game %lld.", LL(SA()->GameID));
    SA()->Raise("SAEnterErrorClientUnregister");
    ErrorLight();
    const int64_t registered = RegisteredGameID();
    if (registered < 1) {
        SA()->Log(LOG_CRITICAL, "Client is not registred in any game. It seems like a database error.");
        SA()->Log(LOG_CRITICAL, "RESTART may solve this problem.");
    } else if (registered == SA()->GameID) {
        SA()->Log(LOG_CRITICAL, "Client is still registred in %lld. It seems like a database error.",
                  LL(SA()->GameID));
        SA()->Log(LOG_CRITICAL, "RESTART may solve this problem.");
    } else {
        SA()->Log(TGameSA::LOG_WARNING, "The client is registred in %lld. Trying to unregister...", LL(registered));
        SA()->GameID = registered;
        SA()->SetNext(new TStateUnregisterFromGame(SA()));
    }
    return 0;
}

int TStateUnregisterError::OnExecute()
{
    Periodic("SAOnUnregisterError");
    return 0;
}

int TStateUnregisterError::OnExit()
{
    SA()->Raise("SAExitErrorClientUnregister");
    return 0;
}

// ---- another game on the master

int TStateGameIDError::OnEnter()
{
    SetStateID(204, std::string("GameIDError"));
    SA()->Log(LOG_CRITICAL, "GameID error! Master is playing GID=%lld, Iam reg. in GID=%lld.",
              LL(SA()->Master().gameID), LL(SA()->GameID));
    SA()->Raise("SAEnterErrorGameID");
    ErrorLight();
    return 0;
}

int TStateGameIDError::OnExecute()
{
    SA()->Raise("SAOnGameIDError");
    SA()->SetNext(new TStateStartup(SA()));
    return 0;
}

int TStateGameIDError::OnExit()
{
    SA()->Log(TGameSA::LOG_WARNING, "Clearing bets and going to prepare client state...");
    SA()->Raise("SAExitErrorGameID");
    return 0;
}

// ---- the master repairs the database

int TStateErrorDbDisconnect::OnEnter()
{
    SetStateID(205, std::string("ErrorDBDisconnect"));
    SA()->Log(LOG_CRITICAL, "Database error!. Disconnecting from database. Caldrion will try to repair...");
    SA()->Raise("SAEnterErrorRepairDB");
    ErrorLight();
    if (gamesa_db::Disconnect())
        mConnected = false;
    return 0;
}

int TStateErrorDbDisconnect::OnExecute()
{
    Periodic("SAOnRepairDBError");
    if (SA()->IsGameError(SA()->Master().phase))
        return 0;
    // The round is taken up again only from a database that answers: the
    // prepare state decides on what it reads there.
    if (!mConnected) {
        mConnected = gamesa_db::Reconnect();
        if (!mConnected) {
            if (OnExecuteCounter % 5 == 1)
                SA()->Log(TGameSA::LOG_ERROR, "The database can not be reached again. Waiting...");
            return 0;
        }
    }
    SA()->SetNext(new TStatePrepareClient(SA()));
    return 0;
}

int TStateErrorDbDisconnect::OnExit()
{
    SA()->Raise("SAExitErrorRepairDB");
    // Left from outside (a change of the wheel): the database comes back all the same.
    if (!mConnected)
        mConnected = gamesa_db::Reconnect();
    return 0;
}

// ---- the win tilts

TStateErrorCalculateWinTilt::TStateErrorCalculateWinTilt(TGameSA* sa, int16_t winNumber)
    : TGameSAErrorState(sa), mWinNumber(winNumber)
{
}

int TStateErrorCalculateWinTilt::OnEnter()
{
    SetStateID(206, std::string("ErrorCalculateWinTilt"));
    // The round is void and given back below; the station plays on, so no
    // restart is asked for. The number is the master's: the master is what
    // a technician looks at, unless the wheel really has the pocket.
    const std::string number = WinNumberText(mWinNumber);
    SA()->Log(TGameSA::LOG_ERROR, "Can not calculate wins of game %lld: the win number %s is no number of this wheel.",
              LL(SA()->GameID), number.c_str());
    if (mWinNumber == 37)
        SA()->Log(TGameSA::LOG_ERROR,
                  "The master reported 00 (double zero); this station is set up for a single-zero wheel "
                  "(IS_DOUBLE_ZERO 0). A technician should check the master's win numbers; this station's "
                  "IS_DOUBLE_ZERO only if the wheel has a 00 pocket.");
    else
        SA()->Log(TGameSA::LOG_ERROR, "The master reported a number its wheel does not have: a technician should "
                                      "check the master.");
    SA()->Log(TGameSA::LOG_WARNING, "The round of game %lld is void: its bets are given back.", LL(SA()->GameID));
    SA()->Raise("SAEnterErrorCalculateWinTilt");
    StampedEvent("Game:Error at ", "", 3);
    Event("Game:Can not calculate wins with winnumber " + number + ".", 3);
    Event("", 0);
    ErrorLight();
    return 0;
}

int TStateErrorCalculateWinTilt::OnExecute()
{
    if (mRefunded)
        return 0;
    // No number of this wheel can settle the round: its bets go back. A
    // refund the database did not finish is tried again at the next poll (a
    // second try gives back only what the first did not).
    TRouletteClient* client = Client();
    if (client->RestoreBetsCredit(false) < 0 || client->SavedBetsUnsettled(static_cast<uint64_t>(SA()->GameID))) {
        // Only a refund the station cannot book holds it here: that is the
        // attendant's.
        Periodic("SAOnCalculateWinTilt");
        return 0;
    }
    mRefunded = true;
    SA()->Log(TGameSA::LOG_WARNING, "The bets of game %lld were given back: the round has no valid win number.",
              LL(SA()->GameID));
    Event("Game:The win number was not valid. The bets were given back.", 1);
    Event("", 0);
    // The player is told what happened; nobody needs to act.
    SA()->TellPlayer("VOID ROUND - BETS GIVEN BACK", 5000);
    SA()->SetNext(new TStateUnregisterFromGame(SA()));
    return 0;
}

int TStateErrorCalculateWinTilt::OnExit()
{
    // The refund cleared the tilt: the client plays again.
    if (mRefunded)
        SA()->Raise("SAExitErrorCalculateWinTilt");
    return 0;
}

TStateErrorTransferWinTilt::TStateErrorTransferWinTilt(TGameSA* sa, int64_t won, int32_t type)
    : TGameSAErrorState(sa), wonCredits(won), creditType(type)
{
}

int TStateErrorTransferWinTilt::OnEnter()
{
    SetStateID(207, std::string("ErrorTransferWinTilt"));
    ErrorLight();
    const std::string won = MyUtils::int2str(wonCredits);
    const std::string type = MyUtils::itos(creditType);
    SA()->Log(LOG_CRITICAL, "Can not transfer won amount to players account.");
    SA()->Log(LOG_CRITICAL, "Player won %s base account credits of type %s.", won.c_str(), type.c_str());
    SA()->Log(LOG_CRITICAL, "Station restart is required to continue from this error.");
    SA()->Raise("SAEnterErrorTransferWinTilt");
    TiltEvents({"Game:Can not tranfer wins amount to player.",
                "Game:Won " + won + " base account credits of type " + type + "."});
    return 0;
}

int TStateErrorTransferWinTilt::OnExecute()
{
    Periodic("SAOnTransferWinTilt");
    return 0;
}

// ---- the states of the routes

TSAState* TGameSA::MakeRouteState(Route route, int64_t credits, int32_t creditType)
{
    switch (route) {
    case Route::None: return nullptr;
    case Route::RPCError: return new TStateRPCError(this);
    case Route::OnlineCommunicationError: return new TStateOnlineCommunicationError(this);
    case Route::GamePaused: return new TStateGamePaused(this);
    case Route::DBDisconnect: return new TStateErrorDbDisconnect(this);
    case Route::GameError: return new TStateGameError(this);
    case Route::RegistrationError: return new TStateRegistrationError(this);
    case Route::UnregisterError: return new TStateUnregisterError(this);
    case Route::GameIDError: return new TStateGameIDError(this);
    case Route::CalculateWinTilt: return new TStateErrorCalculateWinTilt(this, static_cast<int16_t>(credits));
    case Route::TransferWinTilt: return new TStateErrorTransferWinTilt(this, credits, creditType);
    default: return MakePowerState(this, route);
    }
}
