#pragma once
// The power and service states: entered between rounds when the master asks
// to shut the PC down, restart the roulette or the station, save power, or
// wait for its database service or a money collection. The shutdown and the
// restarts never leave; the waiting states step back to the new-game state.
// Nothing here blocks the logic thread: waits are deadlines checked at the
// machine's polls, and commands run in the background through the program's
// process runner.
#include <cstdint>

#include "TGameSA.h"
#include "TGameSAErrors.h"

// The state for a power or service route; null for any other route.
tavik_sdl2::TSAState* MakePowerState(TGameSA* sa, TGameSA::Route route);

class TGameSAPowerState : public TGameSAErrorState {
public:
    using TGameSAErrorState::TGameSAErrorState;

protected:
    // POWER_STATE, in the station's own domain, stored before the call returns.
    static void WritePowerState(const char* value);
    // A reboot of the PC in one minute; with networkDown the network goes
    // down a second later, after the database work asked for before it.
    static void ScheduleReboot(bool networkDown);
    int Phase() { return SA()->Master().phase; }
};

class TStateShutdown : public TGameSAPowerState {
public:
    using TGameSAPowerState::TGameSAPowerState;
    int OnEnter() override;
    int OnExecute() override;
};

class TStateRestart : public TGameSAPowerState {
public:
    using TGameSAPowerState::TGameSAPowerState;
    int OnEnter() override;
    int OnExecute() override;

    static constexpr uint32_t REBOOT_WAIT_MS = 60000;
    static constexpr uint32_t SCRIPT_WAIT_MS = 5000;
    // Between two reboot orders, as far apart as the orders themselves take.
    static constexpr uint32_t STEP_MS = 1000;

private:
    // The step of the restart's timeline and when it is due.
    uint32_t mStep = 0;
    uint32_t mDueAt = 0;
    bool mScriptPending = false;
};

class TStateRestartPlaystation : public TGameSAPowerState {
public:
    using TGameSAPowerState::TGameSAPowerState;
    int OnEnter() override;
    int OnExecute() override;
};

class TStatePowerSave1 : public TGameSAPowerState {
public:
    using TGameSAPowerState::TGameSAPowerState;
    int OnEnter() override;
    int OnExecute() override;
    int OnExit() override;
};

class TStatePowerSave2 : public TGameSAPowerState {
public:
    using TGameSAPowerState::TGameSAPowerState;
    int OnEnter() override;
    int OnExecute() override;
    int OnExit() override;
};

class TStateRegularDBService : public TGameSAPowerState {
public:
    using TGameSAPowerState::TGameSAPowerState;
    int OnEnter() override;
    int OnExecute() override;
    int OnExit() override;
};

class TStateMoneyCollect : public TGameSAPowerState {
public:
    using TGameSAPowerState::TGameSAPowerState;
    int OnEnter() override;
    int OnExecute() override;
    int OnExit() override;
};
