#include "TStateAutomat.h"

#include <cstdio>

#include "Ticks.h"

namespace tavik_sdl2 {

namespace {
// Runs one hook; an exception only prints a line and the poll goes on.
template <typename Hook>
void Guarded(const char* what, Hook hook)
{
    try {
        hook();
    } catch (...) {
        std::printf("StateAutomat:Poll:%s unhandled exception\n", what);
    }
}
} // namespace

TStateAutomat::TStateAutomat() : ForcingNext(false)
{
    itNextState = StateHistory.end();
    itLastState = StateHistory.end();
    // A plain initial state, current but never entered.
    SetNext(new TSAState(this));
    itLastState = itNextState;
}

TStateAutomat::~TStateAutomat()
{
    std::lock_guard<std::recursive_mutex> lock(MyLock);
    for (auto it = StateHistory.rbegin(); it != StateHistory.rend(); ++it)
        DestroyState(*it);
    StateHistory.clear();
    for (TSAState* state : StateDeleteQueue)
        DestroyState(state);
    StateDeleteQueue.clear();
}

void TStateAutomat::DestroyState(TSAState* state)
{
    try {
        state->OnDestroy();
    } catch (...) {
        std::printf("StateAutomat:OnDestroy unhandled exception\n");
    }
    delete state;
}

void TStateAutomat::SetPollTime(uint32_t) {}

int TStateAutomat::SetNext(TSAState* state)
{
    if (!state)
        return -1;
    std::lock_guard<std::recursive_mutex> lock(MyLock);
    if (ForcingNext)
        return 1;
    if (BeforeSetNext() != 0)
        return 2;

    // The oldest state leaves a full history, unless the automaton still
    // stands on it (then the states dropped below shrink the history).
    if (StateHistory.size() >= MAX_HISTORY) {
        auto oldest = std::prev(StateHistory.end());
        if (oldest != itNextState && oldest != itLastState) {
            TSAState* dropped = *oldest;
            StateHistory.erase(oldest);
            DestroyState(dropped);
        }
    }

    // States dropped earlier die now, never while one of them may be running.
    std::list<TSAState*> dying;
    dying.swap(StateDeleteQueue);
    for (TSAState* dead : dying)
        DestroyState(dead);

    // The states left ahead by Back are dropped. The current state stays
    // when a step back is still pending: the next poll has to exit it.
    for (auto it = StateHistory.begin(); it != itNextState && it != StateHistory.end();) {
        if (it == itLastState) {
            ++it;
            continue;
        }
        StateDeleteQueue.push_back(*it);
        it = StateHistory.erase(it);
    }

    StateHistory.push_front(state);
    itNextState = StateHistory.begin();
    AfterSetNext();
    return 0;
}

int TStateAutomat::ForceNext(TSAState* state)
{
    std::lock_guard<std::recursive_mutex> lock(MyLock);
    ForcingNext = false;
    // A refused state must not leave the force flag blocking every change.
    if (SetNext(state) == 0)
        ForcingNext = true;
    return 0;
}

int TStateAutomat::Back()
{
    std::lock_guard<std::recursive_mutex> lock(MyLock);
    if (ForcingNext)
        return 1;
    if (itNextState == StateHistory.end() || std::next(itNextState) == StateHistory.end())
        return 2;
    if (OnBack() == 0)
        ++itNextState;
    return 0;
}

int TStateAutomat::Forward()
{
    std::lock_guard<std::recursive_mutex> lock(MyLock);
    if (ForcingNext)
        return 1;
    if (itNextState == StateHistory.end() || itNextState == StateHistory.begin())
        return 2;
    if (OnForward() == 0)
        --itNextState;
    return 0;
}

TSAState* TStateAutomat::GetCurrentState()
{
    std::lock_guard<std::recursive_mutex> lock(MyLock);
    return itNextState == StateHistory.end() ? nullptr : *itNextState;
}

TSAState* TStateAutomat::GetNextState()
{
    std::lock_guard<std::recursive_mutex> lock(MyLock);
    if (itNextState == StateHistory.end() || itNextState == StateHistory.begin())
        return nullptr;
    return *std::prev(itNextState);
}

TSAState* TStateAutomat::GetPreviousState()
{
    std::lock_guard<std::recursive_mutex> lock(MyLock);
    if (itNextState == StateHistory.end() || std::next(itNextState) == StateHistory.end())
        return nullptr;
    return *std::next(itNextState);
}

int TStateAutomat::CountStatesInHistory(int64_t stateId, int16_t count)
{
    std::lock_guard<std::recursive_mutex> lock(MyLock);
    int found = 0;
    int16_t seen = 0;
    for (auto it = StateHistory.begin(); it != StateHistory.end() && seen < count; ++it, ++seen)
        if ((*it)->GetStateID() == stateId)
            ++found;
    return found;
}

int TStateAutomat::Poll()
{
    std::lock_guard<std::recursive_mutex> lock(MyLock);
    if (StateHistory.empty() || itNextState == StateHistory.end())
        return 0;

    if (itNextState == itLastState) {
        if (BeforePoll() != 0)
            return 0;
        TSAState* current = *itLastState;
        ++current->OnExecuteCounter;
        Guarded("OnExecute", [&] { current->OnExecute(); });
        Guarded("AfterPoll", [&] { AfterPoll(); });
        return 0;
    }

    if (BeforeStateChange() != 0)
        return 0;

    // Exit every state from the current one towards the chosen one (newer
    // ones when it is newer, else older ones), the current one first.
    bool towardsNewer = false;
    for (auto it = itLastState; it != StateHistory.begin();) {
        --it;
        if (it == itNextState) {
            towardsNewer = true;
            break;
        }
    }
    tmpList.clear();
    for (auto it = itLastState; it != itNextState && it != StateHistory.end() && *it;) {
        tmpList.push_back(*it);
        if (towardsNewer) {
            if (it == StateHistory.begin())
                break;
            --it;
        } else {
            ++it;
        }
    }
    for (TSAState* leaving : tmpList) {
        ++leaving->OnExitCounter;
        Guarded("tmpList.back.OnExit", [&] { leaving->OnExit(); });
    }
    tmpList.clear();

    itLastState = itNextState;
    TSAState* entering = *itLastState;
    if (!entering->OnCreateExecuted) {
        Guarded("OnCreate", [&] { entering->OnCreate(); });
        entering->OnCreateExecuted = true;
    }
    ++entering->OnEnterCounter;
    Guarded("OnEnter", [&] { entering->OnEnter(); });
    entering->OnEnterTimestamp = GetTicks();
    Guarded("AfterStateChange", [&] { AfterStateChange(); });
    ForcingNext = false;
    return 0;
}

} // namespace tavik_sdl2
