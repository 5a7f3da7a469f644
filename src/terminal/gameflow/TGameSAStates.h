#pragma once
// The round states of the game state machine: from start-up through the
// recovery of an interrupted round, the wait for a new game and the
// registration, to bets open, closing, closed, the win calculation, the wait
// for the screens and the unregistration.
#include <cstdint>

#include "TSAState.h"

class TGameSA;
class TRouletteClient;

// The states' shared access to their machine.
class TGameSAState : public tavik_sdl2::TSAState {
public:
    explicit TGameSAState(TGameSA* sa);

protected:
    TGameSA* SA() const { return mSA; }
    TRouletteClient* Client() const;
    // The id of the state entered before this one; 0 for none.
    int64_t PreviousStateID();

    TGameSA* mSA;
};

class TStateStartup : public TGameSAState {
public:
    using TGameSAState::TGameSAState;
    int OnEnter() override;
    int OnExecute() override;
    int OnExit() override;
};

class TStatePrepareClient : public TGameSAState {
public:
    using TGameSAState::TGameSAState;
    int OnCreate() override;
    int OnEnter() override;
    int OnExecute() override;
    int OnExit() override;

    bool BetsWereDeleted = false;

private:
    void Recover();
    // Recovers the saved bets and calculates them with the round's number.
    void SettleWith(int16_t winNumber);
    // Gives the round's bets back and leaves the game.
    void RefundAndLeave();
    // A read of the round the database did not answer: logged once, the
    // database opened again, asked again at the next poll.
    void WaitForDatabase(const char* what);

    bool mReadFailed = false;
    bool mResultReadFailed = false;
};

class TStateNewGameInit : public TGameSAState {
public:
    using TGameSAState::TGameSAState;
    int OnEnter() override;
    int OnExecute() override;
    int OnExit() override;
};

class TStateRegisterInGame : public TGameSAState {
public:
    using TGameSAState::TGameSAState;
    int OnEnter() override;
    int OnExecute() override;
    int OnExit() override;

    bool RegisterOK = false;

private:
    void Register();
};

// A plain pause: steps back to the state before it after the time.
class TStateWaitForMS : public TGameSAState {
public:
    TStateWaitForMS(TGameSA* sa, uint32_t waitForMS);
    int OnEnter() override;
    int OnExecute() override;

    uint32_t WaitForMS;
    uint32_t StateStart = 0;
};

class TStateAllowBets : public TGameSAState {
public:
    using TGameSAState::TGameSAState;
    int OnCreate() override;
    int OnEnter() override;
    int OnExecute() override;
    int OnExit() override;
};

class TStateBetsClosing : public TGameSAState {
public:
    using TGameSAState::TGameSAState;
    int OnCreate() override;
    int OnEnter() override;
    int OnExecute() override;
    int OnExit() override;
};

class TStateCloseBets : public TGameSAState {
public:
    using TGameSAState::TGameSAState;
    int OnCreate() override;
    int OnEnter() override;
    int OnExecute() override;
    int OnExit() override;
};

class TStateCalculateWins : public TGameSAState {
public:
    TStateCalculateWins(TGameSA* sa, int16_t winNumber);
    int OnCreate() override;
    int OnExecute() override;
    int OnExit() override;

    int32_t WinNumber;
    int32_t WonCredit = 0;

private:
    // True when the number can be paid on this wheel.
    bool Payable() const;
    bool mCalculated = false;
};

class TStateWaitForGuiDone : public TGameSAState {
public:
    using TGameSAState::TGameSAState;
    int OnEnter() override;
    int OnExecute() override;
    int OnExit() override;

    uint32_t StateStart = 0;
};

class TStateUnregisterFromGame : public TGameSAState {
public:
    using TGameSAState::TGameSAState;
    int OnEnter() override;
    int OnExecute() override;
    int OnExit() override;

    bool UnregisterOK = false;
};
