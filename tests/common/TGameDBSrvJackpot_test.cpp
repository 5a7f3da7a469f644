// The jackpot procedures against a real jackpot database.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "MyUtilsTime.h"
#include "TGameDBSrv.h"
#include "support/ServerRequest.h"

namespace {

// Takes jackpot levels through their life: Level switches one on and sets its percentages, bets
// fill the pot, a gamble may win it, and a reset files the run away and starts the next. Methods
// take and return cents, while the pot is stored as money with two decimals. A won level refuses
// bets until it is reset, so the order of calls is part of what is tested. The last group of
// checks covers what each method does once the transaction is gone.
class Jackpot : public testing::Test {
protected:
    Jackpot() : req("jackpot") {}

    void Level(const std::string& name, double contributionPercent = 10, double reloadPercent = 0)
    {
        std::string caption;
        // Switching on creates a level that does not exist yet; switching an unknown one off gives
        // -1. A failed ASSERT in here leaves only the helper, not the calling test.
        ASSERT_EQ(req.server.jOnOff(name, 1, caption), 0) << caption;
        // Runs on the server's own statement and so in the request's transaction, where the next
        // bet sees the new percentages without a commit.
        req.server.CurrentStatement->Execute(
            "update JACKPOT_PHASE_DATA set CONTRIBUTION_PERCENT = " +
            std::to_string(contributionPercent) + ", RELOAD_PERCENT = " +
            std::to_string(reloadPercent) + " where JACKPOT_ID = '" + name + "'");
    }

    int64_t Pot(const std::string& name)
    {
        // Starts at -1, so a read that writes nothing cannot pass for an empty pot.
        int64_t pot = -1, in = 0, out = 0, win = 0, timeout = 0;
        std::string status, caption;
        req.server.jGetStatus(name, pot, status, in, out, win, timeout, caption);
        return pot;
    }

    // Bets and wins one run of the level for the station and resets it.
    void WinRun(const std::string& name, const std::string& station, int64_t betCents)
    {
        std::string caption;
        int64_t won = 0;
        ASSERT_EQ(req.server.jBet(name, station, betCents, caption), 0) << caption;
        // The third argument 1 forces a win, and 2 is the result for a win. The bet must come
        // first, because a station that never bet cannot win even when forced.
        ASSERT_EQ(req.server.jGamble(name, station, 1, 0, won, caption), 2) << caption;
        // Without the reset the level stays won, and the next WinRun on it would fail at its bet
        // with -2.
        ASSERT_EQ(req.server.jReset(name, caption), 0) << caption;
    }

    ServerRequest<> req;
};

TEST_F(Jackpot, BetsFillThePotAndAForcedWinPaysItOnce)
{
    // Of each bet, 10 percent goes into the pot and 2 percent into the reload pot that the next
    // run starts from.
    Level("LEVEL1", 10, 2);
    std::string caption;
    EXPECT_EQ(req.server.jBet("LEVEL1", "TERMINAL_1", 5000, caption), 0);
    EXPECT_EQ(req.server.jBet("LEVEL1", "TERMINAL_2", 1000, caption), 0);
    // Negative bets give -3 and unknown levels -1. Neither adds anything to the figures checked
    // below.
    EXPECT_EQ(req.server.jBet("LEVEL1", "TERMINAL_1", -1, caption), -3);
    EXPECT_EQ(req.server.jBet("LEVEL9", "TERMINAL_1", 100, caption), -1);

    int64_t pot = 0, in = 0, out = 0, win = 0, timeout = 0;
    std::string status;
    EXPECT_EQ(req.server.jGetStatus("LEVEL1", pot, status, in, out, win, timeout, caption), 0);
    // 5000 and 1000 cents bet make 6000, and 10 percent of that is 600.
    EXPECT_EQ(pot, 600);
    EXPECT_EQ(status, "ON");
    EXPECT_EQ(in, 2);

    int64_t won = -1;
    EXPECT_EQ(req.server.jGamble("LEVEL1", "TERMINAL_1", 2, 1000000, won, caption), 0);  // forced loss
    EXPECT_EQ(req.server.jGamble("LEVEL1", "TERMINAL_3", 1, 0, won, caption), 0);  // never bet
    EXPECT_EQ(req.server.jGamble2("LEVEL1", "TERMINAL_1", 0, 0.0, won, caption), 0);  // no chance
    // A forced win pays the whole pot and not only the share this station put in.
    EXPECT_EQ(req.server.jGamble("LEVEL1", "TERMINAL_2", 1, 0, won, caption), 2);
    EXPECT_EQ(won, 600);
    // Won once: nobody wins the same run again.
    won = -1;
    // A chance of 1.0 is certain to win on a running level; here it gives 0, and won is
    // overwritten with 0 from -1.
    EXPECT_EQ(req.server.jGamble2("LEVEL1", "TERMINAL_1", 0, 1.0, won, caption), 0);
    EXPECT_EQ(won, 0);
    // Between the win and the reset the level takes no bets and cannot be switched off: both give
    // -2.
    EXPECT_EQ(req.server.jBet("LEVEL1", "TERMINAL_1", 100, caption), -2);
    EXPECT_EQ(req.server.jOnOff("LEVEL1", 0, caption), -2);

    int64_t winCents = 0;
    std::string winner, jackpotID;
    // An empty name asks without naming a level; the level that was won comes back in jackpotID.
    EXPECT_EQ(req.server.jGetWinData("", winCents, winner, jackpotID), 0);
    EXPECT_EQ(winCents, 600);
    EXPECT_EQ(winner, "TERMINAL_2");
    EXPECT_EQ(jackpotID, "LEVEL1");

    // The rounding rest moves to the reload pot; the reset starts from it.
    EXPECT_EQ(req.server.jAddToPot("LEVEL1", -50, 50, &caption), 0);
    // After moving 50 the pot holds 550, so taking 10000 out would make it negative: refused with
    // -3.
    EXPECT_EQ(req.server.jAddToPot("LEVEL1", -10000, 0, &caption), -3);
    EXPECT_EQ(req.server.jReset("LEVEL1", caption), 0);
    // The reload pot holds 2 percent of 6000, which is 120, plus the 50 moved into it.
    EXPECT_EQ(Pot("LEVEL1"), 120 + 50);
    // The reset keeps the finished run as a row of its own, with an id that begins with the
    // level's name and an underscore.
    EXPECT_EQ(req.QueryString("select STATUS from JACKPOT_PHASE_DATA where JACKPOT_ID starting with "
                              "'LEVEL1_'"),
              "COMPLETED");
    // The finished row keeps the pot after the correction: 600 less 50 is 550 cents.
    EXPECT_EQ(req.QueryInt("select cast(POT_VALUE_MONEY * 100 as bigint) from JACKPOT_PHASE_DATA "
                           "where JACKPOT_ID starting with 'LEVEL1_'"),
              550);
}

TEST_F(Jackpot, SwitchingAndResettingARunningLevelKeepsItsPot)
{
    std::string caption;
    EXPECT_EQ(req.server.jOnOff("LEVEL2", 0, caption), -1);
    Level("LEVEL2");
    ASSERT_EQ(req.server.jBet("LEVEL2", "TERMINAL_1", 1000, caption), 0);
    EXPECT_EQ(req.server.jOnOff("LEVEL2", 0, caption), 0);
    EXPECT_EQ(req.server.jBet("LEVEL2", "TERMINAL_1", 1000, caption), -2);
    EXPECT_EQ(req.server.jReset("LEVEL2", caption), 0);
    // 10 percent of the first 1000 is 100. The bet while switched off added nothing, and the reset
    // of a level nobody won left the pot as it was.
    EXPECT_EQ(Pot("LEVEL2"), 100);
    EXPECT_EQ(req.server.jReset("LEVEL9", caption), -1);
}

TEST_F(Jackpot, ResetCaptionTellsHowFarItCame)
{
    // The new body is valid but never reaches suspend, so the call runs and returns no row. That
    // separates a failed fetch from a failed execute, which share the code -4 and differ only in
    // the caption.
    req.server.CurrentStatement->Execute(
        "alter procedure J_RESET (P_NAME VARCHAR(40)) returns (RES_RESULT INTEGER, RES_CAPTION "
        "VARCHAR(255)) as begin if (1 = 0) then suspend; end");
    // The request commits so that the changed procedure is in force for the next call.
    req.Commit();
    std::string caption;
    EXPECT_EQ(req.server.jReset("LEVEL1", caption), -4);
    EXPECT_EQ(caption, "jReset: Statement fetch2 error");

    req.tr->Commit();  // no transaction: the statement cannot run
    EXPECT_EQ(req.server.jReset("LEVEL1", caption), -4);
    EXPECT_EQ(caption, "jReset: Statement execute error");
}

TEST_F(Jackpot, SetToValueWritesExactMoney)
{
    Level("LEVEL1");
    std::string caption = "untouched";
    EXPECT_EQ(req.server.jSetToValue("LEVEL1", 150000, caption), 0);
    EXPECT_EQ(req.QueryString("select POT_VALUE_MONEY from JACKPOT_PHASE_DATA where JACKPOT_ID = "
                              "'LEVEL1'"),
              "1500.00");
    // The caption is left alone on success, so callers must not take a filled caption for an
    // error.
    EXPECT_EQ(caption, "untouched");
    // Beyond single precision, every cent stays.
    EXPECT_EQ(req.server.jSetToValue("LEVEL1", 2000000001, caption), 0);
    // Single precision has 24 bits, and near two billion its steps are 128 wide, so the last cent
    // would be lost.
    EXPECT_EQ(Pot("LEVEL1"), 2000000001);

    req.tr->Commit();
    // The code for a failed statement is -2 here, while the other methods tested without a
    // transaction mostly give -4.
    EXPECT_EQ(req.server.jSetToValue("LEVEL1", 1, caption), -2);
}

TEST_F(Jackpot, HistoryListsCompletedRunsPerLevel)
{
    Level("LEVEL1");
    // LEVEL10 begins with LEVEL1, so a history that matched only the start of the name would mix
    // the two.
    Level("LEVEL10");
    WinRun("LEVEL1", "TERMINAL_1", 1000);
    WinRun("LEVEL10", "TERMINAL_2", 5000);
    WinRun("LEVEL1", "TERMINAL_3", 2000);
    req.Commit();

    // The lists start with content to show that the call replaces it and does not append.
    std::vector<int64_t> pots{99};
    std::vector<std::string> winners{"x"}, times{"y"};
    EXPECT_EQ(req.server.jGetHistory("LEVEL1", pots, winners, times), 0);
    // 10 percent of 2000 is 200 and of 1000 is 100, the later run first.
    EXPECT_EQ(pots, (std::vector<int64_t>{200, 100}));  // newest first; LEVEL10 is not LEVEL1
    EXPECT_EQ(winners, (std::vector<std::string>{"TERMINAL_3", "TERMINAL_1"}));
    ASSERT_EQ(times.size(), 2u);
    EXPECT_EQ(times[0].size(), 16u);  // "YYYY-MM-DD hh:mm"
    EXPECT_EQ(times[0][4], '-');
    EXPECT_EQ(times[0][13], ':');

    // An empty name lists the runs of all levels, three here, and the winner text becomes a whole
    // sentence that names the level.
    EXPECT_EQ(req.server.jGetHistory("", pots, winners, times), 0);
    ASSERT_EQ(pots.size(), 3u);
    EXPECT_EQ(winners[0], "1 player won jackpot LEVEL1. Won by TERMINAL_3 with 200 cents. Players: 1");

    std::map<std::string, std::array<std::string, 4>> history;
    history["OTHER"] = {"keep", "", "", ""};
    EXPECT_EQ(req.server.jGetHistory2(history), 0);
    // The map is added to, not cleared: LEVEL1 and LEVEL10 join the OTHER entry that was there
    // before.
    ASSERT_EQ(history.size(), 3u);
    // Slot 0 is the number of finished runs, slot 3 the winner of the newest one, so LEVEL1 shows
    // TERMINAL_3 and not TERMINAL_1.
    EXPECT_EQ(history["LEVEL1"][0], "2");
    EXPECT_EQ(history["LEVEL1"][3], "TERMINAL_3");
    EXPECT_EQ(history["LEVEL10"][0], "1");
    EXPECT_EQ(history["LEVEL10"][3], "TERMINAL_2");
    EXPECT_EQ(history["OTHER"][0], "keep");

    // The lists are emptied even when the query then fails.
    req.tr->Commit();
    EXPECT_EQ(req.server.jGetHistory("LEVEL1", pots, winners, times), -4);
    EXPECT_TRUE(pots.empty());
    EXPECT_TRUE(winners.empty());
    EXPECT_TRUE(times.empty());
}

TEST_F(Jackpot, PotsAboveTwoBillionCentsAreReadWhole)
{
    Level("LEVEL1");
    std::string caption;
    // Above 2147483647, the largest value a signed 32-bit integer holds, so a narrow variable
    // anywhere on the way would show.
    ASSERT_EQ(req.server.jSetToValue("LEVEL1", 3000000000LL, caption), 0);
    ASSERT_EQ(req.server.jBet("LEVEL1", "TERMINAL_1", 1000, caption), 0);
    int64_t won = 0;
    ASSERT_EQ(req.server.jGamble("LEVEL1", "TERMINAL_1", 1, 0, won, caption), 2);
    // 10 percent of the 1000 bet adds 100 cents to the 3000000000 set before.
    EXPECT_EQ(won, 3000000100);
    int64_t winCents = 0;
    std::string winner, jackpotID;
    EXPECT_EQ(req.server.jGetWinData("", winCents, winner, jackpotID), 0);
    EXPECT_EQ(winCents, 3000000100);

    ASSERT_EQ(req.server.jReset("LEVEL1", caption), 0);
    req.Commit();
    std::vector<int64_t> pots;
    std::vector<std::string> winners, times;
    EXPECT_EQ(req.server.jGetHistory("LEVEL1", pots, winners, times), 0);
    EXPECT_EQ(pots, std::vector<int64_t>{3000000100});
    std::map<std::string, std::array<std::string, 4>> history;
    EXPECT_EQ(req.server.jGetHistory2(history), 0);
    // Slot 2 is an amount as currency text: 3000000100 cents are 30000001.0 in money.
    EXPECT_EQ(history["LEVEL1"][2], MyUtils::currency2string(30000001.0));
}

TEST_F(Jackpot, StatusOfSeveralLevelsReadsAtMostTheAskedRows)
{
    Level("LEVEL1");
    Level("LEVEL2", 20);
    Level("LEVEL3");
    std::string caption;
    req.server.jBet("LEVEL2", "TERMINAL_1", 1000, caption);
    // Takes away the data of a level that is still known, so the first slot can only report an
    // error.
    req.server.CurrentStatement->Execute("delete from JACKPOT_PHASE_DATA where JACKPOT_ID = 'LEVEL1'");

    std::vector<int64_t> pot, reload, in, out, win, timeout;
    std::vector<std::string> status, captions;
    // Three levels exist but two are asked for, so the lists get two entries. The broken first
    // level still fills its slot, which keeps the index in step with the level, and the result
    // stays 0.
    EXPECT_EQ(req.server.jGetStatus2(2, pot, reload, status, in, out, win, timeout, captions), 0);
    ASSERT_EQ(pot.size(), 2u);
    EXPECT_EQ(status[0], "ERROR");
    EXPECT_EQ(pot[1], 200);
    EXPECT_EQ(in[1], 1);

    // Asking for one row covers just the broken level, and now the call gives -1.
    EXPECT_EQ(req.server.jGetStatus2(1, pot, reload, status, in, out, win, timeout, captions), -1);
}

TEST_F(Jackpot, BetErrorsReachTheRequestOthersGiveMinusFour)
{
    req.tr->Commit();
    std::string caption;
    int64_t won = 0;
    // jBet is the one that throws here; the calls below turn the same failure into -4.
    EXPECT_THROW(req.server.jBet("LEVEL1", "TERMINAL_1", 100, caption), IBPP::Exception);
    EXPECT_EQ(req.server.jGamble("LEVEL1", "TERMINAL_1", 1, 0, won, caption), -4);
    EXPECT_EQ(req.server.jOnOff("LEVEL1", 1, caption), -4);
    // The caption pointer may be null, on the failing path too.
    EXPECT_EQ(req.server.jAddToPot("LEVEL1", 1, 1, nullptr), -4);
}

} // namespace
