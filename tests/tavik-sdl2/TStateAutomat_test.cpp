/*
 * Drives a state automaton through its choices, steps back and polls, and checks which hooks ran
 * and in what order. SetNext, Back and Forward move the current state at once, while the exit,
 * create and enter hooks they call for run at the next Poll. The logging states write their hook
 * calls to one shared vector, which Take empties between steps, so each expectation covers only
 * what happened since the last one. States are made with new and handed over by pointer; the
 * automaton destroys those it holds.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TStateAutomat.h"
#include "Ticks.h"

using namespace tavik_sdl2;

namespace {

// The station's machines load themselves; this one has nothing to load.
class Automat : public TStateAutomat {
public:
    int Load(void*) override { return 0; }
    // Non-zero keeps Poll from doing anything: a pending state is not entered and the current one
    // is not executed.
    int BeforeStateChange() override { return holdChanges ? 1 : 0; }
    // Non-zero refuses the new state for SetNext and ForceNext alike.
    int BeforeSetNext() override { return vetoSetNext ? 1 : 0; }
    bool holdChanges = false;
    bool vetoSetNext = false;
};

// Writes every hook call as "<name>.<hook>" into a shared log.
class LoggingState : public TSAState {
public:
    LoggingState(TStateAutomat* automat, const std::string& name, std::vector<std::string>& log)
        : TSAState(automat), mName(name), mLog(log)
    {
    }
    // Runs after OnDestroy, so a state's end shows as two entries, destroy and then deleted.
    ~LoggingState() override { mLog.push_back(mName + ".deleted"); }

    int OnCreate() override { return Note("create"); }
    int OnDestroy() override { return Note("destroy"); }
    int OnEnter() override { return Note("enter"); }
    int OnExit() override { return Note("exit"); }
    int OnExecute() override
    {
        Note("execute");
        // Calling an empty std::function throws, so a state without a callback only logs.
        if (onExecute)
            onExecute();
        return 0;
    }

    std::function<void()> onExecute;

private:
    int Note(const char* hook)
    {
        mLog.push_back(mName + "." + hook);
        return 0;
    }
    std::string mName;
    // A reference that the destructor still writes through, so the log has to outlive the
    // automaton. The tests declare it first for that reason.
    std::vector<std::string>& mLog;
};

std::vector<std::string> Take(std::vector<std::string>& log)
{
    std::vector<std::string> taken;
    // Swapping empties the same vector the states refer to, so they go on logging into it.
    taken.swap(log);
    return taken;
}

TEST(StateAutomatTest, StateChosenFromOnExecuteIsEnteredAtTheNextPoll)
{
    std::vector<std::string> log;
    Automat automat;
    auto* idle = new LoggingState(&automat, "idle", log);
    auto* spin = new LoggingState(&automat, "spin", log);
    EXPECT_EQ(automat.SetNext(idle), 0);
    automat.Poll();
    // No execute yet: entering takes a whole poll, and executing starts with the one after.
    EXPECT_EQ(Take(log), (std::vector<std::string>{"idle.create", "idle.enter"}));

    idle->onExecute = [&] { EXPECT_EQ(automat.SetNext(spin), 0); };
    automat.Poll();
    EXPECT_EQ(Take(log), std::vector<std::string>{"idle.execute"});
    // Already spin, although idle's exit has not run. Until the next poll the current state may be
    // one that was never entered.
    EXPECT_EQ(automat.GetCurrentState(), spin);
    automat.Poll();
    EXPECT_EQ(Take(log), (std::vector<std::string>{"idle.exit", "spin.create", "spin.enter"}));
    automat.Poll();
    EXPECT_EQ(Take(log), std::vector<std::string>{"spin.execute"});
    EXPECT_EQ(spin->OnEnterCounter, 1u);
    EXPECT_EQ(spin->OnExecuteCounter, 1u);
    EXPECT_EQ(idle->OnExitCounter, 1u);
}

TEST(StateAutomatTest, TwoChoicesBeforeAPollExitBothAndEnterTheSecond)
{
    std::vector<std::string> log;
    Automat automat;
    auto* a = new LoggingState(&automat, "a", log);
    automat.SetNext(a);
    automat.Poll();
    Take(log);
    auto* b = new LoggingState(&automat, "b", log);
    auto* c = new LoggingState(&automat, "c", log);
    automat.SetNext(b);
    automat.SetNext(c);
    automat.Poll();
    // b was current when c was chosen, so it is exited without having been created or entered. An
    // OnExit must cope with a state that was never set up.
    EXPECT_EQ(Take(log), (std::vector<std::string>{"a.exit", "b.exit", "c.create", "c.enter"}));
    EXPECT_EQ(b->OnEnterCounter, 0u);
}

TEST(StateAutomatTest, DelayStepsBackToTheStateThatChoseIt)
{
    ManualTicks clock(10000);
    std::vector<std::string> log;
    Automat automat;
    auto* game = new LoggingState(&automat, "game", log);
    automat.SetNext(game);
    automat.Poll();
    auto* delay = new TStateDelay(&automat, 500);
    EXPECT_EQ(delay->GetStateID(), 1000);
    EXPECT_EQ(delay->GetDescription(), "tavik::WaitForMS");
    automat.SetNext(delay);
    automat.Poll(); // enters the delay at 10000
    Take(log);

    // The wait must be exceeded, not just reached: 10500 - 10000 = 500 still waits, 501 ends it.
    clock.Set(10500);
    automat.Poll();
    EXPECT_EQ(automat.GetCurrentState(), delay);
    clock.Set(10501);
    automat.Poll(); // the delay steps back
    EXPECT_EQ(automat.GetCurrentState(), game);
    automat.Poll();
    EXPECT_EQ(Take(log), std::vector<std::string>{"game.enter"}); // not created again
    EXPECT_EQ(game->OnEnterCounter, 2u);
    EXPECT_EQ(delay->OnExitCounter, 1u);
    // Stepping back keeps the delay ahead in the history, which is what lets Forward return to it.
    EXPECT_EQ(automat.GetNextState(), delay);
    EXPECT_NE(automat.GetPreviousState(), nullptr);

    EXPECT_EQ(automat.Forward(), 0);
    EXPECT_EQ(automat.GetCurrentState(), delay);
    EXPECT_EQ(automat.Forward(), 2); // already the newest
}

TEST(StateAutomatTest, BackStopsAtTheOldestState)
{
    Automat automat;
    EXPECT_EQ(automat.Back(), 2); // only the initial state
    EXPECT_EQ(automat.Forward(), 2);
    EXPECT_EQ(automat.GetNextState(), nullptr);
    EXPECT_EQ(automat.GetPreviousState(), nullptr);
    EXPECT_EQ(automat.SetNext(nullptr), -1);
}

TEST(StateAutomatTest, HistoryKeepsTheNewestHundredStates)
{
    std::vector<std::string> log;
    {
        Automat automat;
        TSAState* initial = automat.GetCurrentState();
        // The automaton's own first state gets the same ID as the others, so it is counted too: 1
        // + 99 = 100.
        initial->SetStateID(7, std::string());
        for (int i = 0; i < 99; ++i) {
            auto* state = new LoggingState(&automat, "s" + std::to_string(i), log);
            state->SetStateID(7, "state %d", i);
            automat.SetNext(state);
            automat.Poll();
        }
        EXPECT_EQ(automat.CountStatesInHistory(7, 200), 100);
        Take(log);
        automat.SetNext(new LoggingState(&automat, "s99", log)); // the 101st state
        EXPECT_EQ(Take(log), std::vector<std::string>{});          // the initial state went silently
        // s0 to s98 carry ID 7; s99 was given no ID and takes up the hundredth place.
        EXPECT_EQ(automat.CountStatesInHistory(7, 200), 99);
        // The second argument limits the search to the newest states: of s95 to s99, all but s99
        // match.
        EXPECT_EQ(automat.CountStatesInHistory(7, 5), 4);
        automat.SetNext(new LoggingState(&automat, "s100", log));
        // The oldest state is destroyed and deleted inside SetNext, without a poll, so a pointer
        // to it is dead once the call returns.
        EXPECT_EQ(Take(log), (std::vector<std::string>{"s0.destroy", "s0.deleted"}));
    }
    // The automaton's end destroys every state it holds, oldest first.
    ASSERT_EQ(log.size(), 200u);
    // s1 to s100 give two entries each, 200 in all. No exit is logged, not even for the state that
    // was current.
    EXPECT_EQ(log.front(), "s1.destroy");
    EXPECT_EQ(log.back(), "s100.deleted");
}

TEST(StateAutomatTest, StatesLeftAheadByBackAreDroppedAtTheNextChoice)
{
    std::vector<std::string> log;
    Automat automat;
    auto* a = new LoggingState(&automat, "a", log);
    auto* b = new LoggingState(&automat, "b", log);
    automat.SetNext(a);
    automat.Poll();
    automat.SetNext(b);
    automat.Poll();
    automat.Back();
    automat.Poll(); // back on a
    Take(log);
    // Dropped from the history but not yet deleted: b lives until one more choice is made.
    automat.SetNext(new LoggingState(&automat, "c", log)); // b leaves the history
    EXPECT_TRUE(Take(log).empty());
    EXPECT_EQ(automat.GetPreviousState(), a);
    automat.SetNext(new LoggingState(&automat, "d", log)); // and dies now
    EXPECT_EQ(Take(log), (std::vector<std::string>{"b.destroy", "b.deleted"}));

    // A choice while a step back is pending keeps the current state until
    // the poll has exited it.
    automat.Poll(); // enters d
    automat.Back();
    Take(log);
    auto* e = new LoggingState(&automat, "e", log);
    automat.SetNext(e);
    automat.SetNext(new LoggingState(&automat, "f", log));
    automat.Poll();
    std::vector<std::string> seen = Take(log);
    // By the rule that ended b, the second choice would have destroyed d. Its exit comes first in
    // the log, so it was kept alive for the hook it was still owed.
    EXPECT_EQ(seen.front(), "d.exit");
    EXPECT_EQ(seen.back(), "f.enter");
}

TEST(StateAutomatTest, HooksHoldOrVetoChanges)
{
    std::vector<std::string> log;
    Automat automat;
    auto* a = new LoggingState(&automat, "a", log);
    automat.SetNext(a);
    automat.holdChanges = true;
    automat.Poll();
    automat.Poll();
    EXPECT_TRUE(Take(log).empty()); // nothing entered, nothing executed
    automat.holdChanges = false;
    automat.Poll();
    EXPECT_EQ(Take(log), (std::vector<std::string>{"a.create", "a.enter"}));

    automat.vetoSetNext = true;
    auto* refused = new LoggingState(&automat, "refused", log);
    EXPECT_EQ(automat.SetNext(refused), 2);
    // ForceNext reports the veto as 0, where SetNext gives 2. The refused state is not deleted,
    // and the same pointer is accepted further down.
    EXPECT_EQ(automat.ForceNext(refused), 0);
    automat.vetoSetNext = false;
    // A refused force leaves nothing blocked.
    EXPECT_EQ(automat.SetNext(refused), 0);
    automat.Poll();

    auto* forced = new LoggingState(&automat, "forced", log);
    automat.ForceNext(forced);
    auto* late = new LoggingState(&automat, "late", log);
    // Until a poll has entered the forced state, SetNext, Back and Forward all return 1 and change
    // nothing.
    EXPECT_EQ(automat.SetNext(late), 1);
    EXPECT_EQ(automat.Back(), 1);
    EXPECT_EQ(automat.Forward(), 1);
    automat.Poll();
    EXPECT_EQ(automat.GetCurrentState(), forced);
    EXPECT_EQ(automat.SetNext(late), 0);
}

TEST(StateAutomatTest, ThrowingHooksDoNotStopThePoll)
{
    struct Faulty : TSAState {
        using TSAState::TSAState;
        // Throws an int, which a handler for std::exception would miss.
        int OnEnter() override { throw 1; }
        int OnExecute() override { throw 2; }
    };
    Automat automat;
    auto* faulty = new Faulty(&automat);
    automat.SetNext(faulty);
    testing::internal::CaptureStdout();
    automat.Poll();
    automat.Poll();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("StateAutomat:Poll:OnEnter unhandled exception"), std::string::npos);
    EXPECT_NE(out.find("StateAutomat:Poll:OnExecute unhandled exception"), std::string::npos);
    // A hook that throws still counts as run: the state is taken as entered, so the second poll
    // goes on to execute it.
    EXPECT_EQ(faulty->OnEnterCounter, 1u);
    EXPECT_EQ(faulty->OnExecuteCounter, 1u);
    EXPECT_TRUE(faulty->OnCreateExecuted);
}

TEST(StateDescriptionTest, OverlongFormatsChangeNothing)
{
    Automat automat;
    // Lives on the stack and is never passed to SetNext, so the automaton does not try to delete
    // it.
    TSAState state(&automat);
    state.SetStateID(5, "round %d", 12);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-security"
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    EXPECT_EQ(state.GetStateID(), 5);
    EXPECT_EQ(state.GetDescription(), "round 12");

    std::string longFormat(2001, 'x');
    state.SetStateID(6, longFormat.c_str());
    // The ID stays 5 as well: a format that is too long rejects the whole call, not only the text.
    EXPECT_EQ(state.GetStateID(), 5);
    EXPECT_EQ(state.GetDescription(), "round 12");
    state.SetDescription(longFormat.c_str());
    EXPECT_EQ(state.GetDescription(), "round 12");

    // A format at the limit may expand past the buffer: it is cut at 2047.
    std::string atLimit = std::string(1998, 'y') + "%s";
    std::string filler(100, 'z');
    state.SetDescription(atLimit.c_str(), filler.c_str());
    EXPECT_EQ(state.GetDescription().size(), 2047u);
#pragma GCC diagnostic pop

    state.SetStateID(8, std::string());
    EXPECT_EQ(state.GetStateID(), 8);
    EXPECT_EQ(state.GetDescription().size(), 2047u);
    EXPECT_EQ(state.GetSA(), &automat);
}

} // namespace
