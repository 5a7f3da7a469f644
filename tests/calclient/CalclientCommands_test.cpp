// The command queue against the simulator: limit, attempts, give-up, order,
// and the game, wheel, counter, SMS and win-value commands on the wire.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "calclient/calclient_drv.h"
#include "support/CapturedLog.h"
#include "support/MasterSimulator.h"

using namespace calclientdrv;
using XmlRpc::XmlRpcValue;

namespace {

// Returns once the driver reports the link as up, since some calls are refused before that. The
// caller owns the handle and ends it with Destroy.
ThInst Connect(MasterSimulator& sim)
{
    ThInst h = Init("127.0.0.1", sim.Port(), false);
    EXPECT_NE(h, nullptr);
    EXPECT_TRUE(MasterSimulator::Eventually([&] { return IsServerCommunicationOK(h); }));
    return h;
}

// XmlRpcValue's conversion operators are non-const, hence the cast; nothing is changed. A
// parameter of another type makes the conversion throw, which fails the test.
int IntParam(const MasterSimulator::Call& call, int i)
{
    return static_cast<int>(const_cast<XmlRpcValue&>(call.params)[i]);
}

std::string TextParam(const MasterSimulator::Call& call, int i)
{
    return static_cast<std::string>(const_cast<XmlRpcValue&>(call.params)[i]);
}

} // namespace

TEST(CalclientCommands, QueueLimitGiveUpAndOrder)
{
    CapturedLog log;
    MasterSimulator sim;
    ThInst h = Connect(sim);
    // The first command meets a master that never answers it.
    sim.Fault("GameStart", "silent");
    // This command stays in the queue while it is being tried, so it counts towards the limit: 1
    // GameStart + 99 SetNextPhase = 100 places taken.
    ASSERT_EQ(GameStart(h), 0);
    // Counting from 1 gives each phase the number of its place among the SetNextPhase calls, which
    // the order check below relies on.
    for (int i = 1; i < 100; ++i)
        ASSERT_EQ(SetNextPhase(h, i), 0) << i;
    // The 101st command is refused with -2, whatever its kind: the limit is one for the whole
    // queue.
    EXPECT_EQ(GameStart(h), -2);
    EXPECT_EQ(SendSMS(h, std::string("x")), -2);

    // Each attempt runs into its 2 s time-out: given up after the second.
    ASSERT_TRUE(MasterSimulator::Eventually([&] { return log.Count("calclient: command 'GameStart' failed.") == 1; }));
    EXPECT_EQ(sim.Count("GameStart"), 2);
    // The queue moves again, in order.
    ASSERT_TRUE(MasterSimulator::Eventually([&] { return sim.Count("SetNextPhase") >= 3; }));
    // At least three commands have left by now, so there is room again and the same call that got
    // -2 is accepted.
    EXPECT_EQ(GameStart(h), 0);
    // More than three may have arrived by this moment. Whatever is there must be 1, 2, 3 and so
    // on, with no gap, repeat or swap.
    std::vector<MasterSimulator::Call> phases = sim.Calls("SetNextPhase");
    for (size_t i = 0; i < phases.size(); ++i)
        EXPECT_EQ(IntParam(phases[i], 0), static_cast<int>(i) + 1);
    sim.ClearFaults();
    Destroy(h); // the rest are dropped unsent
}

TEST(CalclientCommands, FailingCommandIsTriedFiveTimesThenTheNextFollows)
{
    MasterSimulator sim;
    ThInst h = Connect(sim);
    sim.Fault("SetAfterGameFinishState", "fault");
    EXPECT_EQ(SetAfterGameFinishState(h, 5), 0);
    // Queued behind the failing command, so its arrival marks the end of the attempts and the
    // count of five below is final.
    EXPECT_EQ(ResumeGame(h), 0);
    ASSERT_TRUE(MasterSimulator::Eventually([&] { return sim.Count("ResumeSA") == 1; }));
    std::vector<MasterSimulator::Call> calls = sim.Calls("SetAfterGameFinishState");
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_LT(calls.back().time, sim.Calls("ResumeSA")[0].time);

    // A waited-for call on a faulting master gives up after its five
    // attempts, well before its 3000 ms limit.
    sim.Fault("GameContinue", "fault");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ContinueGame(h, 2), -6);
    // Returning within 2500 ms shows that the used-up attempts ended the wait, not the 3000 ms
    // limit.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));
    EXPECT_EQ(sim.Count("GameContinue"), 5);
    sim.ClearFaults();
    EXPECT_EQ(ContinueGame(h, 2), 0);
    // Faulted attempts are recorded too, so the call that succeeded is the last one.
    EXPECT_EQ(IntParam(sim.Calls("GameContinue").back(), 0), 2);

    // An answer that is not an array of integers.
    sim.Control("sim.set_answer", "GameContinue", "text");
    // The master did answer here, so the result is -1 and not the -6 of a call that ran out of
    // attempts.
    EXPECT_EQ(ContinueGame(h, 1), -1);
    Destroy(h);
}

TEST(CalclientCommands, CommandsOnTheWire)
{
    MasterSimulator sim;
    ThInst h = Connect(sim);
    // From here to OpenCylinderCover a 0 means accepted, not yet delivered; what went out is
    // checked further down.
    EXPECT_EQ(Blow(h, 1500, 255), 0);
    EXPECT_EQ(SetMotorSpeed(h, 300, 7), 0);
    EXPECT_EQ(SetMotorSpeedRegister(h, 200, -1), 0);
    EXPECT_EQ(GenerateStationEvent(h, BIG_DOOR_OPEN, 9), 0);
    EXPECT_EQ(SetBetCreditStatus(h, true, false), 0);
    EXPECT_EQ(SendSMSInfo(h, "%s", std::string(2000, 'a').c_str()), 0);
    EXPECT_EQ(SendSMSInfo(h, nullptr), -1);
    int64_t values[WIN_VALUES_COUNT];
    for (int i = 0; i < WIN_VALUES_COUNT; ++i)
        values[i] = i * 100;
    values[37] = (int64_t(1) << 32) + 5; // the low 32 bits go out
    EXPECT_EQ(RegisterWinValues(h, values), 0);
    // One value short of the 38 needed: refused whole, not padded.
    EXPECT_EQ(RegisterWinValues(h, std::vector<int64_t>(37, 1)), -1);
    // An empty set is accepted but sends nothing, which is why just one RegisterMultipleWinValues
    // call is found below.
    EXPECT_EQ(RegisterMultipleWinValues(h, {}), 0);
    EXPECT_EQ(RegisterMultipleWinValues(h, {std::vector<int64_t>(38, 1), std::vector<int64_t>(38, 2)}), 0);
    // The last command of the series. As the queue keeps its order, once this one has arrived the
    // others have too, and their records can be read without further waiting.
    EXPECT_EQ(OpenCylinderCover(h), 0);
    ASSERT_TRUE(MasterSimulator::Eventually([&] { return sim.Count("OpenCylinder") == 1; }));

    auto blow = sim.Calls("StartBlow").at(0);
    EXPECT_EQ(IntParam(blow, 0), 1500);
    EXPECT_EQ(IntParam(blow, 1), 255);
    EXPECT_EQ(IntParam(sim.Calls("SetMotorSpeed").at(0), 0), 300);
    EXPECT_EQ(IntParam(sim.Calls("SetMotorSpeedRaw").at(0), 1), -1);
    auto event = sim.Calls("GenerateStationEvent").at(0);
    EXPECT_EQ(IntParam(event, 0), 1);
    EXPECT_EQ(IntParam(event, 1), 9);
    auto status = sim.Calls("SetBetCreditStatus").at(0);
    EXPECT_EQ(IntParam(status, 0), 1);
    EXPECT_EQ(IntParam(status, 1), 0);
    // The 2000 characters are cut to 1023, and the command still goes out.
    EXPECT_EQ(TextParam(sim.Calls("SendSMSInfo").at(0), 0).size(), 1023u);
    auto win = sim.Calls("RegisterWinValues").at(0);
    ASSERT_EQ(win.params.size(), 38);
    for (int i = 0; i < 37; ++i)
        EXPECT_EQ(IntParam(win, i), i * 100);
    EXPECT_EQ(IntParam(win, 37), 5);
    auto multi = sim.Calls("RegisterMultipleWinValues");
    ASSERT_EQ(multi.size(), 1u);
    // Here each set is one array parameter, 2 parameters of 38 values, while RegisterWinValues
    // sends its 38 values as separate parameters.
    ASSERT_EQ(multi[0].params.size(), 2);
    EXPECT_EQ(const_cast<XmlRpcValue&>(multi[0].params)[1].size(), 38);
    Destroy(h);
}

TEST(CalclientCommands, MechanicalCounters)
{
    MasterSimulator sim;
    EXPECT_EQ(IncrementGlobalMecanicalCounter(nullptr, 1, 0, false), -1);
    EXPECT_EQ(IncrementGlobalMecanicalCounter(nullptr, 1, 5, true), -1);
    // Init is used directly, as Connect would wait past the moment tested next.
    ThInst h = Init("127.0.0.1", sim.Port(), false);
    // Link not up yet: refused without queuing.
    EXPECT_EQ(IncrementGlobalMecanicalCounter(h, 1, 5, false), -3);
    ASSERT_TRUE(MasterSimulator::Eventually([&] { return IsServerCommunicationOK(h); }));
    // An increment of 0 succeeds without a call to the master: only two IncCounters arrive, and
    // the first is for counter 3.
    EXPECT_EQ(IncrementGlobalMecanicalCounter(h, 1, 0, true), 0);
    EXPECT_EQ(IncrementGlobalMecanicalCounter(h, 3, 7, true), 0);
    EXPECT_EQ(IncrementGlobalMecanicalCounter(h, 4, 2, false), 0);
    ASSERT_TRUE(MasterSimulator::Eventually([&] { return sim.Count("IncCounters") == 2; }));
    auto calls = sim.Calls("IncCounters");
    EXPECT_EQ(IntParam(calls[0], 0), 3);
    EXPECT_EQ(IntParam(calls[0], 1), 7);
    EXPECT_EQ(IntParam(calls[1], 0), 4);
    sim.Fault("IncCounters", "fault");
    // The master's fault reaches the caller as -4, so this call reports the outcome and not just
    // that it was queued.
    EXPECT_EQ(IncrementGlobalMecanicalCounter(h, 3, 1, true), -4);
    Destroy(h);
}
