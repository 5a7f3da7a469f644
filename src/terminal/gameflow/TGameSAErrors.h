#pragma once
// The error states of the game state machine: the master's pause and game
// errors, a lost master link or online system, failed registrations, a game
// id that differs from the master's, the master's database repair, and the
// two win tilts. Each is a new object when entered; the pause returns to the
// interrupted round state, the others hand over to a new start-up or prepare
// state, or (the tilts, an unrepairable registration) stay until a restart.
#include <cstdint>
#include <string>
#include <vector>

#include "TGameSAStates.h"

// The shared conventions of the error, power and service states.
class TGameSAErrorState : public TGameSAState {
public:
    using TGameSAState::TGameSAState;

    static constexpr uint32_t LOG_CRITICAL = 0x807;

protected:
    // The periodic action: at the 1st, 6th, 11th... execution (every 1.5 s).
    void Periodic(const char* action);
    // One line of the round's game events (level 0 plain, 3 error).
    void Event(const std::string& text, int level);
    // prefix + the current time stamp + suffix.
    void StampedEvent(const std::string& prefix, const std::string& suffix, int level);
    void ErrorLight();
    // Hands over once the error is cleared: to a new start-up when the master
    // link was lost meanwhile, else to preparing the client again.
    void ResumeWhen(bool cleared);
    bool CommunicationLostDuringError = false;
    // The events, log line and action of an error that is solved.
    void LeaveError(const std::string& stampPrefix, const char* logLine, const char* action);
    // A win tilt's events (its own lines between the time and the restart
    // notice) and the log line that the registration stays.
    void TiltEvents(const std::vector<std::string>& lines);
    // The game id in which the database has the station registered; below 1
    // when none, and when the database cannot be read.
    int64_t RegisteredGameID();
};

// The master's database: let go while the master repairs it, taken up again
// with the stored connection settings. Both run on the database thread; false
// when there is no database manager or the step failed.
namespace gamesa_db {
bool Disconnect();
bool Reconnect();
} // namespace gamesa_db

class TStateGamePaused : public TGameSAErrorState {
public:
    using TGameSAErrorState::TGameSAErrorState;
    int OnEnter() override;
    int OnExecute() override;
    int OnExit() override;
};

class TStateGameError : public TGameSAErrorState {
public:
    using TGameSAErrorState::TGameSAErrorState;
    int OnEnter() override;
    int OnExecute() override;
    int OnExit() override;
};

class TStateRPCError : public TGameSAErrorState {
public:
    using TGameSAErrorState::TGameSAErrorState;
    int OnEnter() override;
    int OnExecute() override;
    int OnExit() override;
};

class TStateOnlineCommunicationError : public TGameSAErrorState {
public:
    using TGameSAErrorState::TGameSAErrorState;
    int OnEnter() override;
    int OnExecute() override;
    int OnExit() override;
};

class TStateRegistrationError : public TGameSAErrorState {
public:
    using TGameSAErrorState::TGameSAErrorState;
    int OnEnter() override;
    int OnExecute() override;
    int OnExit() override;
};

class TStateUnregisterError : public TGameSAErrorState {
public:
    using TGameSAErrorState::TGameSAErrorState;
    int OnEnter() override;
    int OnExecute() override;
    int OnExit() override;
};

class TStateGameIDError : public TGameSAErrorState {
public:
    using TGameSAErrorState::TGameSAErrorState;
    int OnEnter() override;
    int OnExecute() override;
    int OnExit() override;
};

class TStateErrorDbDisconnect : public TGameSAErrorState {
public:
    using TGameSAErrorState::TGameSAErrorState;
    int OnEnter() override;
    int OnExecute() override;
    int OnExit() override;

private:
    bool mConnected = true;
};

// The transfer tilt keeps the station registered in the round: after the
// restart the prepare state finds the round and settles it. A round without a
// number of this wheel is given back instead, which clears the calculation
// tilt.
class TStateErrorCalculateWinTilt : public TGameSAErrorState {
public:
    // The number the master reported for the round (-1 none).
    TStateErrorCalculateWinTilt(TGameSA* sa, int16_t winNumber = -1);
    int OnEnter() override;
    int OnExecute() override;
    int OnExit() override;

private:
    int16_t mWinNumber;
    bool mRefunded = false;
};

class TStateErrorTransferWinTilt : public TGameSAErrorState {
public:
    TStateErrorTransferWinTilt(TGameSA* sa, int64_t wonCredits, int32_t creditType);
    int OnEnter() override;
    int OnExecute() override;
    int OnExit() override { return 0; }

    int64_t wonCredits;
    int32_t creditType;
};
