// Scripts, clock, files, parameters, stakes, video, double zero and jackpot
// calls against the simulator.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "calclient/calclient_drv.h"
#include "support/MasterSimulator.h"
#include "support/MinimalApplication.h"

using namespace calclientdrv;
using XmlRpc::XmlRpcValue;

namespace {

// Waits for the link, because several calls tested here send nothing while it is down. The handle
// is the caller's to Destroy.
ThInst Connect(MasterSimulator& sim)
{
    ThInst h = Init("127.0.0.1", sim.Port(), false);
    EXPECT_NE(h, nullptr);
    EXPECT_TRUE(MasterSimulator::Eventually([&] { return IsServerCommunicationOK(h); }));
    return h;
}

// Builds an answer whose elements may differ in type. setSize turns the value into an array first,
// so an empty list still gives an array and not an unset value.
XmlRpcValue Array(std::initializer_list<XmlRpcValue> values)
{
    XmlRpcValue a;
    a.setSize(static_cast<int>(values.size()));
    int i = 0;
    for (const XmlRpcValue& v : values)
        a[i++] = v;
    return a;
}

// The answer holds for later calls of that method until another one replaces it or
// sim.clear_answer removes it.
void SetAnswer(MasterSimulator& sim, const std::string& method, const XmlRpcValue& answer)
{
    sim.Control("sim.set_answer", Array({method, answer}));
}

// Throws if the parameter is not text, so a wrong type on the wire fails the test.
std::string Param(const MasterSimulator::Call& call, int i)
{
    return static_cast<std::string>(const_cast<XmlRpcValue&>(call.params)[i]);
}

// Runs a shell line here, as the master would (test input only).
void RunHere(const std::string& command)
{
    // ASSERT_ macros need a function returning void, and they leave only this function: after a
    // failed command the test itself goes on.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// A file that cannot be opened reads as empty text.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(CalclientScripts, ScriptAnswers)
{
    MasterSimulator sim;
    ThInst h = Connect(sim);
    // Neither call gets as far as the master: the first RunScript recorded below is already
    // "uptime".
    EXPECT_EQ(ExecuteBashScript(nullptr, "ls", 500), "");
    EXPECT_EQ(ExecuteBashScript(h, "", 500), "");
    struct Case {
        std::string what;
        XmlRpcValue answer;
        std::string result;
    };
    // An answer is read as status, a second number, output. The status is judged first: {1, 0,
    // "x"} has failed although it carries text, and {0} is too short to count as success. {0, 0}
    // succeeded without output, and {0, 0, 5} succeeded with output of the wrong type, so each
    // gives a different result.
    const std::vector<Case> cases = {
        {"output", Array({0, 0, std::string("done\n")}), "done\n"},
        {"failed status", Array({1, 0, std::string("x")}), RESULT_ERROR_FAILED},
        {"no output", Array({0, 0}), RESULT_NO_DATA},
        {"one element", Array({0}), RESULT_ERROR_FAILED},
        {"status as text", Array({std::string("0"), 0, std::string("x")}), RESULT_ERROR_FAILED},
        {"output not text", Array({0, 0, 5}), RESULT_ERROR_EXCEPTION},
        {"not an array", XmlRpcValue(0), RESULT_ERROR_EXCEPTION},
    };
    for (const Case& c : cases) {
        SetAnswer(sim, "RunScript", c.answer);
        // The limit of 2000 leaves time for the answer, so the result comes from the answer and
        // not from a time-out.
        EXPECT_EQ(ExecuteBashScript(h, "uptime", 2000), c.result) << c.what;
    }
    // The access code goes with every script, and nowhere else.
    auto calls = sim.Calls("RunScript");
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(Param(calls[0], 0), "uptime");
    // This test makes no setting, so this is the driver's default code.
    EXPECT_EQ(Param(calls[0], 1), "7pqe5zrm");

    sim.Control("sim.clear_answer", "RunScript");
    sim.Fault("RunScriptUbuntu", "silent");
    // The silent master never answers, so the wait of 150 runs out and the caller gets the
    // time-out text instead of an empty string.
    EXPECT_EQ(ExecuteBashScriptUbuntu(h, "sleep 9", 150), RESULT_TIMEOUT);
    sim.ClearFaults();

    SetAnswer(sim, "PopLogHistory", Array({std::string("a"), std::string("b"), std::string("c")}));
    // The pieces are joined in order with nothing between them.
    EXPECT_EQ(PopLogHistory(h, 2000), "abc");
    SetAnswer(sim, "PopLogHistory", Array({std::string("a"), 5}));
    // One piece that is not text spoils the whole answer: the "a" before it is not returned.
    EXPECT_EQ(PopLogHistory(h, 2000), RESULT_ERROR_EXCEPTION);

    EXPECT_EQ(ExecuteBashScriptDetach(h, ""), -1);
    // The 0 comes without the script's outcome, so its arrival at the master is waited for
    // separately.
    EXPECT_EQ(ExecuteBashScriptDetach(h, "reboot_later.sh"), 0);
    ASSERT_TRUE(MasterSimulator::Eventually([&] { return sim.Count("RunScriptDetach") == 1; }));
    Destroy(h);
}

TEST(CalclientScripts, AccessCodeIsASetting)
{
    MinimalApplication app;
    app.SetExactParam(app.GetGlobalDomain(), "MASTER_ACCESS_CODE", "9abcdefg", true);
    // The simulator is started with the same code as the setting above.
    MasterSimulator sim({"--manual", "--access-code", "9abcdefg"});
    ThInst h = Connect(sim);
    EXPECT_EQ(ExecuteBashScript(h, "true", 2000), "");
    // The call takes minute, hour, day, month, year, while the wire has the date first: 5, 14, 20,
    // 12, 2026 goes out as 20, 12, 2026, 14, 5.
    EXPECT_EQ(SetTime(h, 5, 14, 20, 12, 2026), 0);
    ASSERT_TRUE(MasterSimulator::Eventually([&] { return sim.Count("SetDateTime") == 1; }));
    // Day, month, year, hour, minute, then the code.
    auto call = sim.Calls("SetDateTime")[0];
    ASSERT_EQ(call.params.size(), 6);
    const int expected[] = {20, 12, 2026, 14, 5};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(static_cast<int>(const_cast<XmlRpcValue&>(call.params)[i]), expected[i]);
    EXPECT_EQ(Param(call, 5), "9abcdefg");
    // Looked at after both a script and a clock command have carried the code, so a log line
    // written by either would show it.
    for (const std::string& line : app.LogLines())
        EXPECT_EQ(line.find("9abcdefg"), std::string::npos) << line;
    Destroy(h);
}

TEST(CalclientScripts, FileEditsUseCheckedQuotedValues)
{
    MasterSimulator sim;
    ThInst h = Connect(sim);
    // The master's file names take no blanks; the scratch folder may hold some.
    const std::string file = "/tmp/master_conf_" + std::to_string(getpid()) + ".cfg";
    {
        // The enclosing block closes the stream, so the text is in the file before the edits run
        // on it.
        std::ofstream out(file);
        out << "SPEED=10\nNAME=\"old\"\nOTHER=1\n";
    }

    // Refused before anything is sent.
    EXPECT_EQ(SetFileParam(h, file, "SPEED=", "1; reboot", false, "", ""), -1);
    EXPECT_EQ(SetFileParam(h, file + ";rm", "SPEED=", "1", false, "", ""), -1);
    EXPECT_EQ(SetFileParam(h, file, "SP'EED=", "1", false, "", ""), -1);
    EXPECT_EQ(SetFileParam(h, file, "SPEED=", "1", false, "$(id)", ""), -1);
    // Every character here is allowed; it is the length of 1100 that is refused.
    EXPECT_EQ(SetFileParam(h, file, "SPEED=", std::string(1100, 'a'), false, "", ""), -1);
    EXPECT_EQ(SetFileParam(h, file, "SPEED=", "", false, "", ""), -1);
    EXPECT_EQ(GetFileParam(h, file, "SPEED=", false, "2;id"), RESULT_ERROR_EXCEPTION);
    EXPECT_EQ(sim.Count("RunScript"), 0);

    EXPECT_EQ(SetFileParam(h, file, "SPEED=", "12.5 x/y", false, "", ""), 0);
    // With true the value is written between double quotes, so NAME="old" becomes NAME="new.name".
    EXPECT_EQ(SetFileParam(h, file, "NAME=", "new.name", true, "", ""), 0);
    // The caller waits 100 ms only; the edits still reach the master.
    ASSERT_TRUE(MasterSimulator::Eventually([&] { return sim.Count("RunScript") == 2; }));
    auto calls = sim.Calls("RunScript");
    // Exactly two also shows that none of the refused edits went out late.
    ASSERT_EQ(calls.size(), 2u);
    // Blanks and full stops get a backslash; the slash too, for sed.
    EXPECT_NE(Param(calls[0], 0).find("12\\.5\\ x\\/y"), std::string::npos) << Param(calls[0], 0);
    // The recorded commands are really run, in the order sent. The file then shows that the shell
    // and sed use up the backslashes and that the OTHER line is left alone.
    RunHere(Param(calls[0], 0));
    RunHere(Param(calls[1], 0));
    EXPECT_EQ(ReadAll(file), "SPEED=12.5 x/y\nNAME=\"new.name\"\nOTHER=1\n");

    // Reading cuts at the last character of the name. Its 100 ms wait may
    // pass on a busy machine; the command still reaches the master.
    GetFileParam(h, file, "OTHER=", false, "2");
    ASSERT_TRUE(MasterSimulator::Eventually([&] { return sim.Count("RunScript") == 3; }));
    calls = sim.Calls("RunScript");
    const std::string read = Param(calls.back(), 0);
    FILE* pipe = popen(read.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[64] = {};
    size_t n = fread(buffer, 1, sizeof buffer - 1, pipe);
    pclose(pipe);
    // The comparison is exact, so a line break after the value would fail it.
    EXPECT_EQ(std::string(buffer, n), "1");
    unlink(file.c_str());
    Destroy(h);
}

TEST(CalclientScripts, ParamsStakesVideoAndDoubleZero)
{
    MasterSimulator sim;
    ThInst h = Connect(sim);
    std::string text = "unchanged";
    sim.Control("sim.set_param", "MAX_BET", 1000);
    // A number comes back as the return value and leaves the text alone; a text parameter fills
    // the text and returns 0.
    EXPECT_EQ(GetParam(h, "MAX_BET", text), 1000);
    EXPECT_EQ(text, "unchanged");
    EXPECT_EQ(GetParam(h, "ROULETTE_NAME", text), 0);
    EXPECT_EQ(text, "SIM_WHEEL");

    // The second stake lacks its chips: skipped, the others kept.
    XmlRpcValue stakes;
    stakes.setSize(3);
    for (int i = 0; i < 3; ++i) {
        XmlRpcValue& s = stakes[i];
        // The first limit tells the stakes apart: 100, 200 and 300. Only two minimals are given,
        // so bets beyond those must read as 0. The negative playboardMin and the -10 chip must
        // become 0 too, and not wrap to huge unsigned amounts.
        s["limits"] = Array({100 * (i + 1), 50, 40, 30, 20, 10, 9, 8, 7, 6, 5});
        s["minimals"] = Array({1, 2});
        s["playboardMin"] = -5;
        s["playboardMax"] = 9000;
        s["maxBetsCount"] = 150;
        s["maxWin"] = 500000;
        if (i != 1)
            s["chipValues"] = Array({1, 5, -10, 25, 100, 500, 1000});
    }
    SetAnswer(sim, "GetStakes", stakes);
    // Starts with one stake of its own: 1 + 2 usable ones out of 3 makes the 3 expected below.
    std::list<TRouletteStake> list(1);
    EXPECT_EQ(GetStakes(h, list), 0);
    ASSERT_EQ(list.size(), 3u); // appended, not cleared
    const TRouletteStake& third = list.back();
    EXPECT_EQ(third.GetMaxBet(BET_PLAIN), 300u);
    EXPECT_EQ(third.GetMaxBet(BET_PHALF), 5u);
    EXPECT_EQ(third.GetMinBet(BET_CAVAL), 2u);
    EXPECT_EQ(third.GetMinBet(BET_TRASV), 0u);
    EXPECT_EQ(third.PlayboardLimitMin, 0u);
    EXPECT_EQ(third.PlayboardLimitMax, 9000u);
    EXPECT_EQ(third.BetsCountMax, 150u);
    EXPECT_EQ(third.MaxTableWinLimit, 500000u);
    const uint64_t chips[] = {1, 5, 0, 25, 100, 500};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(third.ChipValues[i], chips[i]);
    SetAnswer(sim, "GetStakes", XmlRpcValue(3));
    EXPECT_EQ(GetStakes(h, list), -4);

    std::string video = "v", audio = "a";
    EXPECT_EQ(GetVideoStreamInfo(h, video, audio), 0);
    // The earlier "v" is overwritten even by an empty address.
    EXPECT_EQ(video, "");
    SetAnswer(sim, "GetVideoStreamURL", Array({std::string("rtsp://m/v"), 3}));
    // The second element is a number where text is needed, so the whole answer is refused.
    EXPECT_EQ(GetVideoStreamInfo(h, video, audio), -6);

    sim.Control("sim.set_double_zero", 1);
    EXPECT_EQ(IsDoubleZero(h), 1);
    sim.Control("sim.goto", 31);
    sim.Control("sim.set_element", GAME_WIN_NUM, 37);
    // The win number arrives with the status polls, so it has to be waited for, while IsDoubleZero
    // gave its result directly.
    EXPECT_TRUE(MasterSimulator::Eventually([&] { return GameWinNumber(h) == 37; }));

    const time_t now = time(nullptr);
    const time_t master = CurrentTimestamp(h);
    // The simulator runs on the same clock; the 5 seconds allow for whole-second rounding and a
    // slow call.
    EXPECT_LE(std::llabs(static_cast<long long>(master - now)), 5);
    Destroy(h);
}

TEST(CalclientScripts, LinkDownCallsSendNothing)
{
    MasterSimulator sim;
    // Only the status polls fail. The link stays down while the simulator could still answer the
    // other methods, so the results below come from the driver's own link check.
    sim.Fault("GetGameState", "fault");
    ThInst h = Init("127.0.0.1", sim.Port(), false);
    std::string description = "before";
    std::string video, audio;
    long win = 7;
    // With the link down the jackpot calls return 0, the same as on success. Only the untouched
    // description and win show that nothing happened.
    EXPECT_EQ(jBet(h, "JP1", "127.0.0.1", 100, description), 0);
    EXPECT_EQ(jGamble(h, "JP1", "127.0.0.1", 0, 50, win, description), 0);
    EXPECT_EQ(description, "before");
    EXPECT_EQ(win, 7);
    EXPECT_EQ(CurrentTimestamp(h), 0);
    EXPECT_EQ(GetVideoStreamInfo(h, video, audio), -2);
    EXPECT_EQ(IsDoubleZero(h), -2);
    EXPECT_EQ(jBet(nullptr, "JP1", "x", 1, description), -1);
    sim.ClearFaults();
    ASSERT_TRUE(MasterSimulator::Eventually([&] { return IsServerCommunicationOK(h); }));
    // Counted after the link is up, so a call that had been held back and sent later would be
    // noticed as well.
    EXPECT_EQ(sim.Count("jBet") + sim.Count("jGamble") + sim.Count("GetTimestamp"), 0);

    EXPECT_EQ(jBet(h, "JP1", "10.0.0.5", 250, description), 0);
    EXPECT_EQ(description, "Command sent to master");
    EXPECT_EQ(jGamble(h, "JP1", "10.0.0.5", 1, 50, win, description), 0);
    EXPECT_EQ(description, "lost");
    // A lost gamble sets the win to 0; the 7 from before does not survive.
    EXPECT_EQ(win, 0);
    SetAnswer(sim, "jGamble", Array({1, std::string("won"), -500}));
    // The answer says won, but with an amount of -500: the call fails with -212 and no negative
    // win reaches the caller.
    EXPECT_EQ(jGamble(h, "JP1", "10.0.0.5", 1, 50, win, description), -212);
    EXPECT_EQ(win, 0);
    Destroy(h);
}
