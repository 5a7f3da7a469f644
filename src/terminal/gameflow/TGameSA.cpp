/*
 * Ties the round's state machine to the master: it finds the modules it works with, reads the
 * master over the current source's link and turns the readings into the next state. Load must
 * succeed first, since it sets the client and database pointers and queues the startup state. A
 * phase goes through the route tables to a Route, and EnterRoute makes and queues the state for
 * it. The link handle is fetched anew for each reading, so a change of source takes effect at
 * once.
 */
#include "TGameSA.h"

#include <cstdarg>
#include <cstdio>
#include <list>

#include "MyUtilsTime.h"
#include "MyUtilsWords.h"
#include "TAnyGameClient.h"
#include "TApplication.h"
#include "TGUIMessageData.h"
#include "TDBManager.h"
#include "TGameSAStates.h"
#include "TLangMessages.h"
#include "TRNGManager.h"
#include "terminal/round/TRouletteClient.h"
#include "calclient/calclient_drv.h"

using namespace tavik_sdl2;

namespace {

constexpr int kReadGlobalWriteGlobal = PARAM_READ_GLOBAL_WRITE_GLOBAL;

// Phase ranges and the route each one takes; the first match wins.
struct PhaseRoute {
    int from, to;
    TGameSA::Route route;
};

// Both ends are inclusive: phase 52 gives DBDisconnect and 81 gives GameError, while phases 1 to
// 50 match no row and count as no error.
constexpr PhaseRoute kErrorPhases[] = {
    {0, 0, TGameSA::Route::GamePaused},
    {51, 53, TGameSA::Route::DBDisconnect},
    {54, 99, TGameSA::Route::GameError},
};

// Phase 104 falls in a gap and gives None, so no state is queued for it.
constexpr PhaseRoute kPowerPhases[] = {
    {100, 100, TGameSA::Route::Restart},
    {101, 101, TGameSA::Route::RestartPlaystation},
    {102, 102, TGameSA::Route::PowerSave1},
    {103, 103, TGameSA::Route::PowerSave2},
    {106, 106, TGameSA::Route::Shutdown},
    {110, 110, TGameSA::Route::RegularDBService},
    {120, 121, TGameSA::Route::MoneyCollect},
};

template <size_t N>
TGameSA::Route Lookup(const PhaseRoute (&table)[N], int phase)
{
    for (const PhaseRoute& entry : table)
        if (phase >= entry.from && phase <= entry.to)
            return entry.route;
    return TGameSA::Route::None;
}

} // namespace

int TGameSA::Load(void*)
{
    TApplication* app = pApp;
    pClient = dynamic_cast<TAnyGameClient*>(app->GetModuleByName("GameClient1"));
    pDBMngr = dynamic_cast<TDBManager*>(app->GetModuleByName("DBManager1"));
    pLangMessages = dynamic_cast<TLangMessages*>(app->GetModuleByName("LangMessages1"));
    // The client and the database are required; the language messages are not, as
    // GetGamePhaseDescription then uses its built-in texts.
    if (pClient == nullptr || pDBMngr == nullptr)
        return -1;

    TAppParam* timeout = app->GetOrSetParam(
        "WAIT_FOR_GUI_TIMEOUT_2", "25", "Wait for GUI timeout",
        "How long do we wait for the GUI signal before despairing and logging out of the game. Value in seconds.",
        kReadGlobalWriteGlobal);
    int64_t seconds = timeout != nullptr ? timeout->AsInteger(25) : 25;
    // Seconds become milliseconds: 25 gives 25000, and zero or a negative setting gives 0.
    WaitForGUITimeout = static_cast<uint32_t>(seconds > 0 ? seconds * 1000 : 0);
    GameID = -1;
    if (void* rpc = CurrentRPC())
        calclientdrv::SetGamePollTime(rpc, 250);

    GUIAfterGameDone = false;
    // The handlers hold this object's address and are registered to run endlessly, so Unload has
    // to remove them.
    app->AddActionListener("OnGUIAfterGameDone",
                           new TahMember<TGameSA, void>(this, &TGameSA::SetGUIAfterGameDone,
                                                        TActionHandler::ahtExecuteEndless),
                           ACTION_NORMAL);
    ONLINE_CommunicationDown = false;
    TAppParam* lock = app->GetOrSetParam(
        "LOCK_IF_ONLINE_COMMUNICATION_ERROR", "0", "Lock If Online Communication Down",
        "Should the station be locked if communication with the online system is lost. 1-YES, 0-NO",
        kReadGlobalWriteGlobal);
    lockIfOnlineCommunicationDown = lock != nullptr ? lock->AsInteger(0) : 0;
    app->AddActionListener("SAS_LinkDown",
                           new TahMember<TGameSA, void>(this, &TGameSA::setOnlineCommunicationError,
                                                        TActionHandler::ahtExecuteEndless),
                           ACTION_NORMAL);
    app->AddActionListener("SAS_LinkUp",
                           new TahMember<TGameSA, void>(this, &TGameSA::setOnlineCommunicationOk,
                                                        TActionHandler::ahtExecuteEndless),
                           ACTION_NORMAL);

    SetNext(new TStateStartup(this));
    pClient->PushGameEvent("StationPowerUP:Time: " + MyUtils::GetCurrentTimeStampString(), nullptr, 0);
    pClient->PushGameEvent("", nullptr, 0);
    return 0;
}

int TGameSA::Unload()
{
    if (pApp != nullptr)
        pApp->UnregisterAllActionHandlersByRelatedObject(this, true);
    return 0;
}

void* TGameSA::CurrentRPC() const
{
    RNGDataPtr current = TRNGManager::GetCurrent();
    return current ? current->pRPC : nullptr;
}

TGameSA::MasterStatus TGameSA::Master() const
{
    MasterStatus status;
    void* rpc = CurrentRPC();
    if (rpc == nullptr)
        return status;
    // The phase and ids are read even when the link is down, so callers have to look at linkOK
    // before relying on them.
    status.linkOK = calclientdrv::IsServerCommunicationOK(rpc);
    status.phase = calclientdrv::GamePhase(rpc);
    status.phaseSubId = calclientdrv::GamePhaseSubId(rpc);
    status.gameID = static_cast<int64_t>(calclientdrv::GameID(rpc));
    status.winNumber = calclientdrv::GameWinNumber(rpc);
    return status;
}

bool TGameSA::DoubleZeroWheel()
{
    // Looked up on each call rather than kept; without the application or the parameter the wheel
    // counts as single zero.
    TAppParam* param = pApp != nullptr ? pApp->GetParam("IS_DOUBLE_ZERO", 15) : nullptr;
    return param != nullptr && param->AsInteger(0) != 0;
}

std::vector<int> TGameSA::MasterHistory() const
{
    std::list<int> numbers;
    void* rpc = CurrentRPC();
    if (rpc == nullptr || calclientdrv::WinNumberHistory(rpc, numbers, 0) != 0)
        return {};
    return std::vector<int>(numbers.begin(), numbers.end());
}

int16_t TGameSA::MasterReadWinNumber(int64_t gameID) const
{
    void* rpc = CurrentRPC();
    if (rpc == nullptr || gameID <= 0)
        return -1;
    const int16_t number = calclientdrv::ReadWinNumber(rpc, static_cast<uint64_t>(gameID));
    // 37 passes only on a double zero wheel; on a single zero wheel it becomes -1, like other
    // numbers out of range.
    return IsPocket(number) ? number : int16_t(-1);
}

TGameSA::Route TGameSA::ErrorRouteFor(bool linkOK, bool onlineDown, bool lockIfOnlineDown, int phase)
{
    // A lost link outranks the phase: phase 21 gives RPCError with the link down and None with
    // link and online system up.
    if (!linkOK)
        return Route::RPCError;
    if (onlineDown && lockIfOnlineDown)
        return Route::OnlineCommunicationError;
    return Lookup(kErrorPhases, phase);
}

TGameSA::Route TGameSA::PowerRouteFor(int phase)
{
    return Lookup(kPowerPhases, phase);
}

const char* TGameSA::RouteName(Route route)
{
    // There is no default label, so compilers that check enum switches can warn when a new Route
    // has no name here.
    switch (route) {
    case Route::None: return "None";
    case Route::RPCError: return "RPCError";
    case Route::OnlineCommunicationError: return "OnlineCommunicationError";
    case Route::GamePaused: return "GamePaused";
    case Route::DBDisconnect: return "DBDisconnect";
    case Route::GameError: return "GameError";
    case Route::Restart: return "Restart";
    case Route::RestartPlaystation: return "RestartPlaystation";
    case Route::PowerSave1: return "PowerSave1";
    case Route::PowerSave2: return "PowerSave2";
    case Route::Shutdown: return "Shutdown";
    case Route::RegularDBService: return "RegularDBService";
    case Route::MoneyCollect: return "MoneyCollect";
    case Route::RegistrationError: return "RegistrationError";
    case Route::UnregisterError: return "UnregisterError";
    case Route::GameIDError: return "GameIDError";
    case Route::CalculateWinTilt: return "CalculateWinTilt";
    case Route::TransferWinTilt: return "TransferWinTilt";
    }
    return "?";
}

// Works out the same route as RouteGameError but queues nothing. No source counts as a lost link,
// so any phase is then an error.
bool TGameSA::IsGameError(int phase)
{
    bool linkOK = CurrentRPC() != nullptr && calclientdrv::IsServerCommunicationOK(CurrentRPC());
    return ErrorRouteFor(linkOK, ONLINE_CommunicationDown, lockIfOnlineCommunicationDown != 0, phase) != Route::None;
}

int TGameSA::RouteGameError(int phase)
{
    bool linkOK = CurrentRPC() != nullptr && calclientdrv::IsServerCommunicationOK(CurrentRPC());
    return EnterRoute(ErrorRouteFor(linkOK, ONLINE_CommunicationDown, lockIfOnlineCommunicationDown != 0, phase));
}

int TGameSA::RoutePowerCommand(int phase)
{
    return EnterRoute(PowerRouteFor(phase));
}

int TGameSA::EnterRoute(Route route)
{
    // None is sorted out before MakeRouteState, which may itself return null; in both cases
    // SetNext is not called and the caller gets -1.
    TSAState* state = route == Route::None ? nullptr : MakeRouteState(route);
    if (state == nullptr)
        return -1;
    SetNext(state);
    return 0;
}

// MakeRouteState: beside the error states (TGameSAErrors.cpp).

int TGameSA::ChangeRNG(void*)
{
    Raise("SAOnRNGChange");
    // GameID is -1 after Load, so below 1 there is no game to leave; with an id such as 500 the
    // station goes through unregistering first.
    if (GameID < 1)
        SetNext(new TStateNewGameInit(this));
    else
        SetNext(new TStateUnregisterFromGame(this));
    return 0;
}

std::string TGameSA::GetGamePhaseDescription(int phase)
{
    auto message = [this](int id, const std::string& fallback, int language = -1) {
        return pLangMessages != nullptr ? pLangMessages->GetMessage2(id, fallback, language) : fallback;
    };
    void* rpc = CurrentRPC();
    int subId = rpc != nullptr ? calclientdrv::GamePhaseSubId(rpc) : -1;
    if (phase == 81) {
        std::string text = message(81, "GAME SUSPENDED: Door was opened.");
        // A sub id of 0 or less, including the -1 used without a source, carries no door bits.
        // Only the button name is asked for in the operator's language.
        if (subId <= 0)
            return text + " All doors are now closed. Press '" + message(607, "Continue", OperatorLanguage ? OperatorLanguage() : -1) +
                   "' button.";
        bool sensor = TerminalFlavour == TRIVEXA_FLAVOUR || TerminalFlavour == UDN_FLAVOUR;
        const char* doors[] = {sensor ? "'shock sensor'" : "'coupola'", "'big door'", "'small door'",
                               "'logic door'", "'coupola guard'"};
        text += " (";
        // Each bit names one door, and a comma follows while a higher bit is set: sub id 5 has
        // bits 0 and 2, so the first name gets a comma (5 >= 2) and 'small door' ends the list (5
        // < 8).
        for (int bit = 0; bit < 5; ++bit) {
            if ((subId & (1 << bit)) == 0)
                continue;
            text += doors[bit];
            if (subId >= (2 << bit))
                text += ", ";
        }
        return text + ")";
    }
    // Here the sub id is a number of seconds, not a bit mask: 30 gives "(remaining 30sec)."
    if (phase == 103)
        return message(103, "ERROR: Power failure, shutting down") + " (remaining " + MyUtils::int2str(subId) +
               "sec).";
    return message(phase, "");
}

TRouletteClient* TGameSA::Client() const
{
    // The cast is not checked at run time, so the module found as GameClient1 must be a
    // TRouletteClient; Load only establishes TAnyGameClient.
    return static_cast<TRouletteClient*>(pClient);
}

void TGameSA::Log(uint32_t type, const char* format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, format);
    // Longer lines are cut to 1023 characters plus the terminating zero.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (pApp != nullptr)
        pApp->WriteLog(type, static_cast<uint64_t>(GameID), std::string(text));
}

void TGameSA::Raise(const char* action, int64_t value)
{
    // The number travels in the pointer itself, so a listener must cast it back and not
    // dereference it.
    if (pApp != nullptr)
        pApp->GenerateAction(action, reinterpret_cast<void*>(static_cast<intptr_t>(value)), ACTION_ANY);
}

void TGameSA::TellPlayer(const std::string& text, unsigned int ms)
{
    if (pApp == nullptr)
        return;
    // One message object is made on first use and reused, so the raw pointer raised below stays
    // valid after this call; a later line overwrites the text in it.
    if (!mPlayerMessage)
        mPlayerMessage = std::make_shared<TGUIMessageData>(false);
    mPlayerMessage->setText(text);
    mPlayerMessage->setShowForMs(ms);
    pApp->GenerateAction("ShowMessage", mPlayerMessage.get(), ACTION_ANY);
}
