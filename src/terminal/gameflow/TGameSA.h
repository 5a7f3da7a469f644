#pragma once
// The game-round state machine, module "GameSA1". The master runs the wheel:
// every poll (300 ms) the current state reads the master's status through the
// master link of the current wheel or RNG source and drives the game client
// through the round. Errors and power commands of the master are routed by
// one table (Route); the states that handle them live in files of their own
// and are made by MakeRouteState.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TStateAutomat.h"

class TAnyGameClient;
class TRouletteClient;
class TDBManager;
class TLangMessages;
class TGUIMessageData;

class TGameSA : public tavik_sdl2::TStateAutomat {
public:
    // What a reading of the master asks of a round in progress (errors) or
    // of the station between rounds (power and service commands).
    enum class Route {
        None,
        RPCError,
        OnlineCommunicationError,
        GamePaused,
        DBDisconnect,
        GameError,
        Restart,
        RestartPlaystation,
        PowerSave1,
        PowerSave2,
        Shutdown,
        RegularDBService,
        MoneyCollect,
        // Not from a phase: the round states' own failures.
        RegistrationError,
        UnregisterError,
        GameIDError,
        CalculateWinTilt,
        TransferWinTilt,
    };

    // The master's status as one reading of the current source's link. With
    // no source the link reads as down: phase, game id and win number -1.
    struct MasterStatus {
        bool linkOK = false;
        int16_t phase = -1;
        int16_t phaseSubId = -1;
        int64_t gameID = -1;
        int16_t winNumber = -1;
    };

    TGameSA() = default;
    ~TGameSA() override = default;

    int Load(void* initData) override;
    int Unload() override;

    // ---- the master
    // The master link handle of the current source; null when there is none.
    virtual void* CurrentRPC() const;
    MasterStatus Master() const;
    // The master's last win numbers, newest first; empty without a link.
    std::vector<int> MasterHistory() const;
    // The number the link read under the game id since the start (-1: none),
    // whatever the master plays now.
    int16_t MasterReadWinNumber(int64_t gameID) const;

    // ---- routing
    static bool AreBetsOpen(int phase) { return phase >= 21 && phase <= 24; }
    // The station's wheel setting, and whether a number is one of its pockets.
    static bool DoubleZeroWheel();
    static bool IsPocket(int number) { return number >= 0 && number <= (DoubleZeroWheel() ? 37 : 36); }
    // The error route for one reading: the link first, then the online
    // system (when it locks), then the phase.
    static Route ErrorRouteFor(bool linkOK, bool onlineDown, bool lockIfOnlineDown, int phase);
    static Route PowerRouteFor(int phase);
    static const char* RouteName(Route route);
    bool IsGameError(int phase);
    // 0 when an error state was queued, -1 otherwise.
    int RouteGameError(int phase);
    // 0 when a power or service state was queued, -1 otherwise.
    int RoutePowerCommand(int phase);
    // Queues the state of a route: 0, or -1 for no route or no state for it.
    int EnterRoute(Route route);
    // The state that handles a route, new; null while the station has none
    // for it (the round states then wait while the error lasts). The
    // transfer tilt gets the credits and their credit kind.
    virtual tavik_sdl2::TSAState* MakeRouteState(Route route, int64_t credits = 0, int32_t creditType = 0);

    // A new wheel or RNG source became current.
    int ChangeRNG(void* newSource);

    // The text shown to the player for a master phase.
    std::string GetGamePhaseDescription(int phase);

    // ---- flags
    void SetGUIAfterGameDone() { GUIAfterGameDone = true; }
    void ResetGUIAfterGameDone() { GUIAfterGameDone = false; }
    bool IsGUIAfterGameDone() const { return GUIAfterGameDone; }
    void setOnlineCommunicationError() { ONLINE_CommunicationDown = true; }
    void setOnlineCommunicationOk() { ONLINE_CommunicationDown = false; }
    bool isOnlineCommunicationOk() const { return !ONLINE_CommunicationDown; }
    bool IsRecoveringBets() const { return bIsRecoveringGame; }

    // Without a master that writes its games into the station's database
    // (the demo beside the master simulator), the machine writes the master's
    // game, phase and win number there itself, before the states read them.
    bool RecordMasterGames = false;
    int BeforePoll() override;
    void RecordMasterGame(const MasterStatus& master);

    // The client as the round states call it.
    TRouletteClient* Client() const;
    // Log line of the state machine with the round's game id.
    void Log(uint32_t type, const char* format, ...) __attribute__((format(printf, 3, 4)));
    void Raise(const char* action, int64_t value = 0);
    // A line for the player in the message box of the player screen.
    void TellPlayer(const std::string& text, unsigned int ms);

    TAnyGameClient* pClient = nullptr;
    TDBManager* pDBMngr = nullptr;
    int64_t GameID = -1;
    // A game id the station leaves out (played here before): waited past.
    int64_t SkippedGameID = 0;
    uint32_t WaitForGUITimeout = 0;
    bool bIsRecoveringGame = false;
    bool GUIAfterGameDone = false;
    bool ONLINE_CommunicationDown = false;
    int64_t lockIfOnlineCommunicationDown = 0;
    TLangMessages* pLangMessages = nullptr;
    // The operator menu's language, handed in by the GUI; unset, the
    // messages come in the default language.
    std::function<int()> OperatorLanguage;

    // Log types of the machine.
    static constexpr uint32_t LOG_PLAIN = 0x800;
    static constexpr uint32_t LOG_INFO = 0x803;
    static constexpr uint32_t LOG_WARNING = 0x804;
    static constexpr uint32_t LOG_ERROR = 0x805;

private:
    // The player's line, kept while the screen may still read it.
    std::shared_ptr<TGUIMessageData> mPlayerMessage;
    int64_t mRecordedGame = -1;
    int16_t mRecordedPhase = -1;
    int16_t mRecordedWin = -1;
};
