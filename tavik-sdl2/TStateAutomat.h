#pragma once
// A generic state machine packaged as a module. Code chooses the next state
// (SetNext), steps back and forward through the history, or forces a change;
// the owner calls Poll periodically, which performs a pending change or runs
// the current state. The automaton owns every state handed to it.
#include <cstdint>
#include <list>
#include <mutex>

#include "TAppModule.h"
#include "TSAState.h"
#include "TStateDelay.h"

namespace tavik_sdl2 {

class TStateAutomat : public TAppModule {
public:
    static constexpr size_t MAX_HISTORY = 100;

    TStateAutomat();
    ~TStateAutomat() override;

    // Performs a pending change, or executes the current state. Returns 0.
    int Poll() override;

    virtual void SetPollTime(uint32_t ms);
    // Non-zero skips this poll's execution.
    virtual int BeforePoll() { return 0; }
    virtual void AfterPoll() {}
    // Non-zero postpones a pending change.
    virtual int BeforeStateChange() { return 0; }
    virtual void AfterStateChange() {}
    // Non-zero vetoes a step back / forward.
    virtual int OnBack() { return 0; }
    virtual int OnForward() { return 0; }
    // Non-zero vetoes SetNext.
    virtual int BeforeSetNext() { return 0; }
    virtual void AfterSetNext() {}

    // -1 for null, 1 while a forced change is pending, 2 when vetoed, else 0.
    // The change happens at the next Poll.
    int SetNext(TSAState* state);
    // Like SetNext, but blocks SetNext, Back and Forward until the change
    // has been performed. Returns 0.
    int ForceNext(TSAState* state);
    // 1 while forcing, 2 when there is nowhere to go, else 0 (also on a veto).
    int Back();
    int Forward();

    // The state most recently chosen (entered or about to be entered).
    TSAState* GetCurrentState();
    // One newer / one older than the current state; null when none.
    TSAState* GetNextState();
    TSAState* GetPreviousState();
    // States with the id among the newest count states of the history.
    int CountStatesInHistory(int64_t stateId, int16_t count);

private:
    typedef std::list<TSAState*>::iterator StateIterator;

    static void DestroyState(TSAState* state);

    std::recursive_mutex MyLock;
    std::list<TSAState*> StateHistory; // newest first
    std::list<TSAState*> StateDeleteQueue;
    std::list<TSAState*> tmpList;
    StateIterator itNextState;
    StateIterator itLastState;
    bool ForcingNext;
};

} // namespace tavik_sdl2
