// The game and wheel status: what the driver takes from the master's
// answers, what it refuses, and what its getters give.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <list>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "TActionAdapters.h"
#include "calclient/calclient_drv.h"
#include "calclient/calclient_internal.h"
#include "support/MasterSimulator.h"
#include "support/MinimalApplication.h"

using namespace calclientdrv;
using XmlRpc::XmlRpcValue;

namespace {

// A full 45-element answer as the simulator would send it.
XmlRpcValue FullAnswer()
{
    XmlRpcValue a;
    a.setSize(45);
    for (int i = 0; i < 45; ++i)
        a[i] = 0;
    a[GAME_PHASE] = 21;
    a[GAME_TIME] = 12;
    a[GAME_ID] = 4242;
    a[GAME_WIN_NUM] = -1;
    a[REMAINING_TIME_PERCENT] = 80;
    for (int i : {JACKPOT_STATUS, JACKPOT2_STATUS, JACKPOT3_STATUS, JACKPOT4_STATUS, VIDEO_FILENAME,
                  NEXT_VIDEO_FILENAME})
        a[i] = std::string("S") + std::to_string(i);
    a[VIDEO_ELAPSED_TIME] = std::string("0");
    XmlRpcValue history;
    history.setSize(3);
    history[0] = 5;
    history[1] = 0;
    history[2] = 36;
    a[HISTORY] = history;
    a[GAME_TIME_MS] = 12345;
    return a;
}

XmlRpcValue Prefix(const XmlRpcValue& full, int n)
{
    XmlRpcValue a;
    a.setSize(n);
    for (int i = 0; i < n; ++i)
        a[i] = const_cast<XmlRpcValue&>(full)[i];
    return a;
}

// Polls `done` while the driver works; real time.
ThInst Connect(MasterSimulator& sim)
{
    ThInst h = Init("127.0.0.1", sim.Port(), false);
    EXPECT_NE(h, nullptr);
    EXPECT_TRUE(MasterSimulator::Eventually([&] { return IsServerCommunicationOK(h); }));
    return h;
}

// Waits until the simulator has answered n more game-state polls.
void PollsPass(MasterSimulator& sim, int n)
{
    const int start = sim.Count("GetGameState");
    EXPECT_TRUE(MasterSimulator::Eventually([&] { return sim.Count("GetGameState") >= start + n; }));
}

} // namespace

TEST(CalclientStatusParse, AnswerChecks)
{
    struct Case {
        std::string what;
        std::function<void(XmlRpcValue&)> change;
        bool doubleZero;
        bool valid;
    };
    const std::vector<Case> cases = {
        {"full answer", [](XmlRpcValue&) {}, false, true},
        {"7 elements", [](XmlRpcValue& a) { a = Prefix(a, 7); }, false, true},
        {"44 elements", [](XmlRpcValue& a) { a = Prefix(a, 44); }, false, true},
        {"6 elements", [](XmlRpcValue& a) { a = Prefix(a, 6); }, false, false},
        {"46 elements", [](XmlRpcValue& a) { a[45] = 0; }, false, false},
        {"not an array", [](XmlRpcValue& a) { a = XmlRpcValue(5); }, false, false},
        {"phase as text", [](XmlRpcValue& a) { a[GAME_PHASE] = std::string("21"); }, false, false},
        {"phase 200", [](XmlRpcValue& a) { a[GAME_PHASE] = 200; }, false, false},
        {"negative phase", [](XmlRpcValue& a) { a[GAME_PHASE] = -1; }, false, false},
        {"negative game id", [](XmlRpcValue& a) { a[GAME_ID] = -5; }, false, false},
        {"win 36", [](XmlRpcValue& a) { a[GAME_WIN_NUM] = 36; }, false, true},
        {"win 37 single zero", [](XmlRpcValue& a) { a[GAME_WIN_NUM] = 37; }, false, false},
        {"win 37 double zero", [](XmlRpcValue& a) { a[GAME_WIN_NUM] = 37; }, true, true},
        {"win -2", [](XmlRpcValue& a) { a[GAME_WIN_NUM] = -2; }, true, false},
        {"negative time left", [](XmlRpcValue& a) { a[GAME_TIME] = -3; }, false, false},
        {"percent 101", [](XmlRpcValue& a) { a[REMAINING_TIME_PERCENT] = 101; }, false, false},
        {"door byte 256", [](XmlRpcValue& a) { a[DOOR_STATUS_BYTE] = 256; }, false, false},
        {"status as number", [](XmlRpcValue& a) { a[JACKPOT2_STATUS] = 3; }, false, false},
        {"elapsed video as number", [](XmlRpcValue& a) { a[VIDEO_ELAPSED_TIME] = 75; }, false, true},
        {"history not an array", [](XmlRpcValue& a) { a[HISTORY] = 3; }, false, false},
        {"history out of range", [](XmlRpcValue& a) { a[HISTORY][1] = 40; }, false, false},
        {"element 19 any type", [](XmlRpcValue& a) { a[MAX_WIN_INCURRENT_GAME] = std::string("x"); }, false, true},
        {"negative ms left", [](XmlRpcValue& a) { a[GAME_TIME_MS] = -1; }, false, false},
    };
    for (const Case& c : cases) {
        XmlRpcValue a = FullAnswer();
        c.change(a);
        EXPECT_EQ(ValidGameStateAnswer(a, c.doubleZero), c.valid) << c.what;
    }
}

TEST(CalclientStatusParse, AppliesElementsByWidthAndLength)
{
    // 7 elements: the first seven fields only.
    TGameStatus s;
    s.DoorStatusByte = 4;
    s.TimeLeftMs = 999;
    XmlRpcValue full = FullAnswer();
    handleStatusUpdate(s, Prefix(full, 7));
    EXPECT_EQ(s.GamePhase, 21);
    EXPECT_EQ(s.GameID, 4242u);
    EXPECT_EQ(s.TimeLeftPercent, 80);
    EXPECT_EQ(s.DoorStatusByte, 4);
    EXPECT_EQ(s.TimeLeftMs, 999);
    EXPECT_EQ(s.JackpotStatus[0], "NO_DATA");

    handleStatusUpdate(s, Prefix(full, 44));
    EXPECT_EQ(s.TimeLeftMs, 999);
    EXPECT_EQ(s.JackpotStatus[3], "S40");
    handleStatusUpdate(s, full);
    EXPECT_EQ(s.TimeLeftMs, 12345);

    // A pot whose low half has its top bit set is a positive amount.
    full[JACKPOT_VALUE_CENTS] = -2; // 0xFFFFFFFE
    full[JACKPOT_VALUE_CENTS_MSBYTES] = 1;
    full[JACKPOT4_RELOAD_VALUE_CENTS] = static_cast<int>(0x80000000u);
    full[JACKPOT4_RELOAD_VALUE_CENTS_MSBYTES] = 0;
    full[VIDEO_ELAPSED_TIME] = 75;
    full[BONUS_SUGGESTED_MULTIPLICATOR_PERCENT] = 150;
    full[FREE_SPIN_IN_NEXT_GAME] = 1;
    handleStatusUpdate(s, full);
    EXPECT_EQ(s.JackpotPotValue[0], 0x1FFFFFFFELL);
    EXPECT_EQ(s.JackpotReloadPotValue[3], 0x80000000LL);
    EXPECT_EQ(s.VideoElapsedTime, "75");
    EXPECT_EQ(s.BonusSuggestedMultiplicatorPercent, 150);
    EXPECT_EQ(s.FreeSpinInNextGame, 1);
    EXPECT_EQ(s.WinNumHistory.size(), 3);
}

// One bad element stops the parse there: what came before it is taken,
// the rest keeps the values it had; a bad win number is kept as one that
// is never payable.
TEST(CalclientStatusParse, ABadElementKeepsWhatCameBeforeIt)
{
    struct Case {
        std::string what;
        std::function<void(XmlRpcValue&)> change;
        int bad;        // the element reported, -1 none
        int taken;      // elements 0 .. taken-1 took their new value
        int16_t win;    // the win number afterwards
    };
    const std::vector<Case> cases = {
        {"clean", [](XmlRpcValue&) {}, -1, 45, -1},
        {"00 in the history of a single-zero wheel", [](XmlRpcValue& a) { a[HISTORY][1] = 37; }, HISTORY, HISTORY, -1},
        {"history not an array", [](XmlRpcValue& a) { a[HISTORY] = 3; }, HISTORY, HISTORY, -1},
        {"00 on a single-zero wheel", [](XmlRpcValue& a) { a[GAME_WIN_NUM] = 37; }, GAME_WIN_NUM, GAME_WIN_NUM, 37},
        {"win 40", [](XmlRpcValue& a) { a[GAME_WIN_NUM] = 40; }, GAME_WIN_NUM, GAME_WIN_NUM, 40},
        {"win past 16 bits", [](XmlRpcValue& a) { a[GAME_WIN_NUM] = 65536 + 17; }, GAME_WIN_NUM, GAME_WIN_NUM,
         WIN_NUMBER_NOT_VALID},
        {"win as text", [](XmlRpcValue& a) { a[GAME_WIN_NUM] = std::string("17"); }, GAME_WIN_NUM, GAME_WIN_NUM,
         WIN_NUMBER_NOT_VALID},
        {"door byte as text", [](XmlRpcValue& a) { a[DOOR_STATUS_BYTE] = std::string("1"); }, DOOR_STATUS_BYTE,
         DOOR_STATUS_BYTE, -1},
        {"status as number", [](XmlRpcValue& a) { a[JACKPOT2_STATUS] = 3; }, JACKPOT2_STATUS, JACKPOT2_STATUS, -1},
        {"46 elements", [](XmlRpcValue& a) { a[45] = 0; }, 45, 45, -1},
        {"5 elements", [](XmlRpcValue& a) { a = Prefix(a, 5); }, 5, 5, -1},
        {"phase 200", [](XmlRpcValue& a) { a[GAME_PHASE] = 200; }, GAME_PHASE, 0, 9},
        {"not an array", [](XmlRpcValue& a) { a = XmlRpcValue(5); }, 0, 0, 9},
    };
    for (const Case& c : cases) {
        // Every field set apart from what the answer brings.
        TGameStatus s;
        s.GamePhase = 99;
        s.GameID = 1;
        s.WinNumber = 9;
        s.FullGameTimeWas = -7;
        s.DoorStatusByte = 9;
        s.JackpotStatus[1] = "old";
        s.TimeLeftMs = -7;
        XmlRpcValue a = FullAnswer();
        a[FULL_GAME_TIME_WAS] = 30;
        a[DOOR_STATUS_BYTE] = 2;
        c.change(a);
        const TBadElement bad = handleStatusUpdate(s, a, false);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(bad.Index, c.bad);
        EXPECT_EQ(bad.Why.empty(), c.bad < 0);
        EXPECT_EQ(s.GamePhase, c.taken > GAME_PHASE ? 21 : 99);
        EXPECT_EQ(s.GameID, c.taken > GAME_ID ? 4242u : 1u);
        EXPECT_EQ(s.WinNumber, c.win);
        EXPECT_EQ(s.FullGameTimeWas, c.taken > FULL_GAME_TIME_WAS ? 30 : -7);
        EXPECT_EQ(s.DoorStatusByte, c.taken > DOOR_STATUS_BYTE ? 2 : 9);
        EXPECT_EQ(s.JackpotStatus[1], c.taken > JACKPOT2_STATUS ? "S29" : "old");
        EXPECT_EQ(s.TimeLeftMs, c.taken > GAME_TIME_MS ? 12345 : -7);
    }
    // A double-zero wheel takes its 00 wherever it comes.
    TGameStatus s;
    XmlRpcValue a = FullAnswer();
    a[GAME_WIN_NUM] = 37;
    a[HISTORY][0] = 37;
    EXPECT_EQ(handleStatusUpdate(s, a, true).Index, -1);
    EXPECT_EQ(s.WinNumber, 37);
    EXPECT_EQ(s.TimeLeftMs, 12345);
}

TEST(CalclientStatusGetters, NullHandleValues)
{
    std::list<int> history{1};
    EXPECT_EQ(GamePhase(nullptr), -1);
    EXPECT_EQ(GamePhaseSubId(nullptr), -1);
    EXPECT_EQ(GameID(nullptr), ~uint64_t(0));
    EXPECT_EQ(TimeLeft(nullptr), -1);
    EXPECT_EQ(TimeLeftMs(nullptr), -1);
    EXPECT_EQ(GameWinNumber(nullptr), -1);
    EXPECT_TRUE(IsWheelInPositionForScreenshot(nullptr));
    EXPECT_EQ(JackpotPotValueCents(nullptr, 0), -1);
    EXPECT_EQ(JackpotStatus(nullptr, 0), "ERROR");
    EXPECT_EQ(IsJackpotGame(nullptr), 0);
    EXPECT_EQ(GetAfterGameFinishState(nullptr), -1);
    EXPECT_EQ(GetVideoFilename(nullptr), "");
    EXPECT_EQ(WinNumberHistory(nullptr, history, 0), -1);
    EXPECT_EQ(SerialNumber(nullptr), 65535);
    EXPECT_EQ(MotorSpeedIndex(nullptr), 255);
    EXPECT_FALSE(IsBlowEnabled(nullptr));
    EXPECT_FALSE(IsServerCommunicationOK(nullptr));
    EXPECT_EQ(GetGameResponseSize(nullptr), -1);
    EXPECT_EQ(SetBetFlag(nullptr), -1);
    EXPECT_EQ(SetGamePollTime(nullptr, 5), -1);
    EXPECT_EQ(DescribePhase(71), "Control board communication error");
    EXPECT_EQ(DescribePhase(25), "Bets open");
    EXPECT_EQ(DescribePhase(92), "Undefined error state");
}

TEST(CalclientStatusHttp, RoundPhasesAndFullAnswer)
{
    MasterSimulator sim;
    ThInst h = Init("127.0.0.1", sim.Port(), false);
    ASSERT_NE(h, nullptr);
    // Before any answer: nothing heard yet.
    EXPECT_EQ(GamePhase(h), PHASE_NOTHING_HEARD);
    EXPECT_EQ(GameWinNumber(h), -1);
    EXPECT_EQ(JackpotStatus(h, 4), "ERROR");
    EXPECT_EQ(JackpotPotValueCents(h, -1), -1);

    sim.Control("sim.set_win_number", 17);
    sim.Control("sim.goto", 0);
    ASSERT_TRUE(MasterSimulator::Eventually([&] { return GamePhase(h) == 0; }));
    // New game, bets open, last bets, bets closed, win number, finished, pause.
    const std::vector<int> cycle = {20, 21, 24, 30, 31, 40, 0, 20};
    uint64_t firstGame = 0;
    for (int phase : cycle) {
        sim.Control("sim.goto", phase);
        ASSERT_TRUE(MasterSimulator::Eventually([&] { return GamePhase(h) == phase; })) << phase;
        if (phase == 20 && firstGame == 0)
            firstGame = GameID(h);
        if (phase == 31 || phase == 40) {
            EXPECT_EQ(GameWinNumber(h), 17);
        }
    }
    EXPECT_EQ(GameID(h), firstGame + 1);
    EXPECT_EQ(GameWinNumber(h), -1);
    EXPECT_EQ(GetGameResponseSize(h), 45);
    EXPECT_EQ(JackpotPotValueCents(h, 0), 123456);
    EXPECT_EQ(JackpotStatus(h, 2), "OFF");
    std::list<int> history;
    EXPECT_EQ(WinNumberHistory(h, history, 0), 0);
    EXPECT_EQ(history, (std::list<int>{17}));
    EXPECT_EQ(WinNumberHistory(h, history, 5), 0);
    EXPECT_EQ(history.size(), 1u);
    Destroy(h);
}

TEST(CalclientStatusHttp, ShortAndBadAnswers)
{
    MasterSimulator sim;
    sim.Control("sim.goto", 21);
    sim.Control("sim.set_element", DOOR_STATUS_BYTE, 2);
    ThInst h = Connect(sim);
    ASSERT_TRUE(MasterSimulator::Eventually([&] { return GamePhase(h) == 21 && TimeLeftMs(h) > 0; }));

    // 7 elements: phase and times move, the doors and the tail stay. Each
    // fault is in place before the state it hides changes: the driver polls
    // on its own and the round clock runs, so one full answer between would
    // take it all.
    sim.Fault("GetGameState", "short7");
    PollsPass(sim, 2);
    const int32_t msBefore = TimeLeftMs(h);
    sim.Control("sim.goto", 30);
    sim.Control("sim.set_element", DOOR_STATUS_BYTE, 0);
    sim.Control("sim.set_element", GAME_TIME_MS, 777);
    ASSERT_TRUE(MasterSimulator::Eventually([&] { return GamePhase(h) == 30; }));
    EXPECT_EQ(GetGameResponseSize(h), 7);
    TGameStatus s;
    ASSERT_TRUE(GetGameStatus(h, s));
    EXPECT_EQ(s.DoorStatusByte, 2);
    EXPECT_EQ(s.TimeLeftMs, msBefore);

    // 44 elements: all but the ms time.
    sim.Fault("GetGameState", "short44");
    sim.Control("sim.goto", 40);
    ASSERT_TRUE(MasterSimulator::Eventually([&] { return GamePhase(h) == 40; }));
    EXPECT_EQ(GetGameResponseSize(h), 44);
    EXPECT_EQ(TimeLeftMs(h), msBefore);
    EXPECT_EQ(GetGameStatus(h, s) && s.DoorStatusByte == 0, true);

    // A fault or a closed connection is no answer; wrong element types or
    // a non-array answer are an answer with its first element bad: nothing
    // of it is taken, the link stays up.
    struct {
        const char* kind;
        int size;
    } kinds[] = {{"fault", 44}, {"close", 44}, {"nonarray", 44}, {"wrong_types", 45}};
    for (const auto& k : kinds) {
        sim.Fault("GetGameState", k.kind);
        sim.Control("sim.goto", 0);
        PollsPass(sim, 3);
        EXPECT_EQ(GamePhase(h), 40) << k.kind;
        EXPECT_EQ(GetGameResponseSize(h), k.size) << k.kind;
    }
    EXPECT_TRUE(IsServerCommunicationOK(h));
    sim.ClearFaults();
    ASSERT_TRUE(MasterSimulator::Eventually([&] { return GamePhase(h) == 0; }));
    EXPECT_EQ(TimeLeftMs(h), 777);
    Destroy(h);
}

TEST(CalclientStatusHttp, DoubleZeroWinNumberOnASingleZeroWheelIsReportedNotDropped)
{
    MinimalApplication app;
    MasterSimulator sim;
    sim.Control("sim.goto", 31);
    sim.Control("sim.set_element", GAME_WIN_NUM, 37);
    sim.Control("sim.set_element", DOOR_STATUS_BYTE, 2);
    ThInst h = Connect(sim);
    ASSERT_TRUE(MasterSimulator::Eventually([&] { return GamePhase(h) == 31; }));
    // The link holds, the number goes on to the game flow (which tilts),
    // and what follows it in the answer is not taken.
    EXPECT_EQ(GameWinNumber(h), 37);
    TGameStatus s;
    ASSERT_TRUE(GetGameStatus(h, s));
    EXPECT_EQ(s.DoorStatusByte, 0);
    PollsPass(sim, 3);
    EXPECT_EQ(app.CountLog("GetGameState answer element 3 is 37, not -1 to 36"), 1) << "logged once";

    SetDoubleZeroWheel(h, true);
    ASSERT_TRUE(MasterSimulator::Eventually([&] { return GetGameStatus(h, s) && s.DoorStatusByte == 2; }));
    EXPECT_EQ(GameWinNumber(h), 37);
    Destroy(h);
}

TEST(CalclientStatusHttp, FlagsGoOutWithExactlyOnePoll)
{
    MasterSimulator sim;
    ThInst h = Connect(sim);
    SetBetFlag(h);
    SetBetFlag(h);
    SetCreditOnTableFlag(h);
    PollsPass(sim, 3);
    std::map<int, int> byFlags;
    for (const MasterSimulator::Call& c : sim.Calls("GetGameState"))
        if (c.params.size() == 1)
            ++byFlags[static_cast<int>(const_cast<XmlRpcValue&>(c.params)[0])];
    EXPECT_EQ(byFlags[3], 1);
    EXPECT_EQ(byFlags[1], 0);
    EXPECT_GE(byFlags[0], 2);
    Destroy(h);
}

TEST(CalclientStatusHttp, DelayedAnswersAreAppliedLater)
{
    MasterSimulator sim;
    sim.Control("sim.goto", 21);
    ThInst h = Connect(sim);
    ASSERT_TRUE(MasterSimulator::Eventually([&] { return GamePhase(h) == 21; }));
    SetDelay(h, 1000);
    PollsPass(sim, 1);
    sim.Control("sim.goto", 30);
    const auto changed = std::chrono::steady_clock::now();
    ASSERT_TRUE(MasterSimulator::Eventually([&] { return GamePhase(h) == 30; }));
    EXPECT_GE(std::chrono::steady_clock::now() - changed, std::chrono::milliseconds(900));
    Destroy(h);
}

TEST(CalclientStatusHttp, DoorBitsRaiseTheDoorActions)
{
    MinimalApplication app;
    std::mutex mutex;
    std::vector<std::string> seen;
    std::pair<std::mutex*, std::vector<std::string>*> user(&mutex, &seen);
    // Each handler hears its own (registered) name.
    for (const char* name : {"doorOpenCoupola", "doorCloseCoupola", "doorOpenBig", "doorCloseBig", "doorOpenSmall",
                             "doorCloseSmall", "doorOpenLogic", "doorCloseLogic"}) {
        auto* handler = new tavik_sdl2::TahCallback(
            [](void* data, void*, std::string heard) {
                auto* pair = static_cast<std::pair<std::mutex*, std::vector<std::string>*>*>(data);
                std::lock_guard<std::mutex> lock(*pair->first);
                pair->second->push_back(heard);
            },
            &user, tavik_sdl2::TActionHandler::ahtExecuteEndless);
        app.AddActionListener(name, handler, tavik_sdl2::ACTION_NORMAL);
    }

    MasterSimulator sim;
    ThInst h = Connect(sim);
    auto pump = [&] {
        app.ProcessActions();
        app.ExecuteActions(tavik_sdl2::ACTION_NORMAL);
        std::lock_guard<std::mutex> lock(mutex);
        return seen;
    };
    sim.Control("sim.set_element", DOOR_STATUS_BYTE, 2 | 1);
    ASSERT_TRUE(MasterSimulator::Eventually([&] { return pump().size() >= 2; }));
    PollsPass(sim, 3); // the repeated bits raise nothing
    sim.Control("sim.set_element", DOOR_STATUS_BYTE, 8 | 1);
    ASSERT_TRUE(MasterSimulator::Eventually([&] { return pump().size() >= 4; }));
    PollsPass(sim, 2);
    EXPECT_EQ(pump(), (std::vector<std::string>{"doorOpenCoupola", "doorOpenBig", "doorCloseBig", "doorOpenLogic"}));
    Destroy(h);
}

TEST(CalclientStatusHttp, WheelStatePoll)
{
    MasterSimulator sim;
    ThInst h = Connect(sim);
    // Before the first wheel answer every status bit reads as set.
    EXPECT_TRUE(IsZeroSlot(h));
    EXPECT_EQ(sim.Count("GetCylinderState"), 0);
    // status, win, speed, motor register, cycles, error, status 2, slot, speed index, serial
    XmlRpcValue wheel;
    const int values[] = {0x06, 12, 33, 140, 7, 0, 9, 12, 4, 300};
    wheel.setSize(10);
    for (int i = 0; i < 10; ++i)
        wheel[i] = values[i];
    XmlRpcValue params;
    params.setSize(1);
    params[0] = wheel;
    sim.Control("sim.set_cylinder", params);
    SetCylinderPollTime(h, 100);
    ASSERT_TRUE(MasterSimulator::Eventually([&] { return CurrentWinNumber(h) == 12; }));
    EXPECT_FALSE(IsBlowEnabled(h));
    EXPECT_TRUE(IsBallReady(h));
    EXPECT_TRUE(IsBallRotating(h));
    EXPECT_FALSE(IsZeroSlot(h));
    EXPECT_EQ(WheelSpeed(h), 33);
    EXPECT_EQ(MotorSpeedRegister(h), 140);
    EXPECT_EQ(CyclesInGame(h), 7);
    EXPECT_EQ(CurrentSlot(h), 12);
    EXPECT_EQ(MotorSpeedIndex(h), 4);
    // The whole serial number is kept, not its low byte.
    EXPECT_EQ(SerialNumber(h), 300);

    // A wheel answer with an impossible number is no answer.
    wheel[1] = 40;
    params[0] = wheel;
    sim.Control("sim.set_cylinder", params);
    const int start = sim.Count("GetCylinderState");
    ASSERT_TRUE(MasterSimulator::Eventually([&] { return sim.Count("GetCylinderState") >= start + 3; }));
    EXPECT_EQ(CurrentWinNumber(h), 12);
    SetCylinderPollTime(h, 0);
    Destroy(h);
}

// What the link keeps of a game's number by its id: a pocket read under the
// id, forgotten when that id's bets open again (a new round under it); a
// number that is no pocket of the wheel is never kept; the oldest games go.
TEST(CalclientReadWinNumbers, KeptByGameIdAsRead)
{
    struct Read {
        int phase;
        int game;
        XmlRpcValue number;
        bool doubleZero;
        int expectedOfGame;  // what is then kept of the answer's game
    };
    const Read reads[] = {
        {31, 1004, 17, false, 17},
        {40, 1004, -1, false, 17},                  // finished: the number read stays
        {0, 1004, 17, false, 17},
        {10, 1004, 17, false, 17},                  // the master recovering its game
        {31, 1005, 37, false, -1},                  // 00 on a single-zero wheel
        {31, 1005, 99, true, -1},
        {31, 1005, std::string("seventeen"), false, -1},
        {31, 1005, 37, true, 37},
        {20, 1005, -1, false, -1},                  // the id's bets open again
        {31, 1005, 5, false, 5},
    };
    std::deque<std::pair<uint64_t, int16_t>> kept;
    auto keptOf = [&](uint64_t game) {
        for (const auto& g : kept)
            if (g.first == game)
                return static_cast<int>(g.second);
        return -1;
    };
    for (const Read& r : reads) {
        XmlRpcValue a = FullAnswer();
        a[GAME_PHASE] = r.phase;
        a[GAME_ID] = r.game;
        a[GAME_WIN_NUM] = r.number;
        RecordReadWinNumber(kept, a, r.doubleZero);
        EXPECT_EQ(keptOf(static_cast<uint64_t>(r.game)), r.expectedOfGame) << r.phase << " " << r.game;
    }
    EXPECT_EQ(keptOf(1004), 17);
    for (int game = 2000; game < 2000 + static_cast<int>(kReadGamesKept); ++game) {
        XmlRpcValue a = FullAnswer();
        a[GAME_PHASE] = 31;
        a[GAME_ID] = game;
        a[GAME_WIN_NUM] = 3;
        RecordReadWinNumber(kept, a, false);
    }
    EXPECT_EQ(kept.size(), kReadGamesKept);
    EXPECT_EQ(keptOf(1004), -1) << "the oldest game goes";
    EXPECT_EQ(keptOf(2000), 3);
}

TEST(CalclientReadWinNumbers, TheNumberReadStaysOnceTheMasterMovesOn)
{
    MasterSimulator sim;
    sim.Control("sim.goto", 0);
    ThInst h = Connect(sim);
    EXPECT_EQ(ReadWinNumber(nullptr, 1), -1);
    sim.Control("sim.set_win_number", 17);
    sim.Control("sim.goto", 20);
    const uint64_t game = static_cast<uint64_t>(static_cast<int>(sim.Control("sim.state")["gameId"]));
    sim.Control("sim.goto", 31);
    ASSERT_TRUE(MasterSimulator::Eventually([&] { return ReadWinNumber(h, game) == 17; }));
    sim.Control("sim.step", 3);   // 40, 0, 20: the next game
    PollsPass(sim, 2);
    EXPECT_EQ(GameID(h), game + 1);
    EXPECT_EQ(ReadWinNumber(h, game), 17);
    EXPECT_EQ(ReadWinNumber(h, game + 1), -1);
    // The next game keeps the id (a master that reuses it): what was read
    // under it before is another round's.
    sim.Control("sim.set_win_number", 8);
    sim.Control("sim.goto", 31);
    ASSERT_TRUE(MasterSimulator::Eventually([&] { return ReadWinNumber(h, game + 1) == 8; }));
    sim.Control("sim.repeat_id", 1);
    sim.Control("sim.step", 3);   // 40, 0, 20 under the same id
    ASSERT_TRUE(MasterSimulator::Eventually([&] { return ReadWinNumber(h, game + 1) == -1; }));
    EXPECT_EQ(GameID(h), game + 1);
    Destroy(h);
}

// The simulator's jackpot games as the link reads them: one asked for (its
// level and lucky number), and every N-th game of the level given at the
// start, which draws its lucky number with the chance given.
TEST(CalclientJackpotGames, TheSimulatorAnnouncesJackpotGamesWithTheirLuckyNumbers)
{
    MasterSimulator sim({"--manual", "--jackpot-every", "2", "--jackpot-level", "1", "--lucky-hit", "1"});
    sim.Control("sim.goto", 0);
    ThInst h = Connect(sim);
    sim.Control("sim.jackpot_game", 2, 9);
    sim.Control("sim.goto", 20);
    ASSERT_TRUE(MasterSimulator::Eventually([&] { return IsJackpotGame(h) == 2; }));
    EXPECT_EQ(JackpotLuckyNumber(h), 9);
    sim.Control("sim.goto", 31);
    ASSERT_TRUE(MasterSimulator::Eventually([&] { return GamePhase(h) == 31; }));
    EXPECT_EQ(GameWinNumber(h), 9) << "a sure hit draws the lucky number";
    // Of the next two games, the one of the count is LEVEL1's.
    int jackpotGames = 0;
    for (int game = 0; game < 2; ++game) {
        sim.Control("sim.goto", 20);
        const int id = static_cast<int>(sim.Control("sim.state")["gameId"]);
        ASSERT_TRUE(MasterSimulator::Eventually([&] { return GameID(h) == static_cast<uint64_t>(id); }));
        const int level = IsJackpotGame(h);
        EXPECT_TRUE(level == 0 || level == 1) << level;
        if (level == 1) {
            ++jackpotGames;
            const int lucky = JackpotLuckyNumber(h);
            EXPECT_TRUE(lucky >= 0 && lucky <= 36) << lucky;
            sim.Control("sim.goto", 31);
            ASSERT_TRUE(MasterSimulator::Eventually([&] { return GamePhase(h) == 31; }));
            EXPECT_EQ(GameWinNumber(h), lucky);
        } else {
            EXPECT_EQ(JackpotLuckyNumber(h), -1);
        }
    }
    EXPECT_EQ(jackpotGames, 1);
    Destroy(h);
}
