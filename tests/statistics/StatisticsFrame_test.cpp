// The player's statistics windows on a real station: the result history in
// an embedded database filled by the round procedures, read on the database
// thread and shown on the draw thread, with pixels read back.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "MyUtilsTime.h"
#include "TActionAdapters.h"
#include "TDBManager.h"
#include "TRNGManager.h"
#include "TRouletteDBSrv.h"
#include "support/StatisticsStation.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleCircleBar.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleNumberBlock.h"
#include "terminal/gui/styles/KORVA/TStatisticsFrame_KORVA.h"

namespace {

constexpr int kW = StatisticsStation::kW;
constexpr int kH = StatisticsStation::kH;

std::vector<int> Shown(const TStyleNumberBlock* block, int count)
{
    std::vector<int> out;
    for (int i = 0; i < count; ++i)
        out.push_back(block->numbers[i].Number);
    return out;
}

// The numbers of a block's shown places, empty places left out.
std::vector<int> Numbers(const TStyleNumberBlock* block)
{
    std::vector<int> out;
    for (int i = 0; i < block->NumbersToDraw; ++i)
        if (block->numbers[i].Number >= 0)
            out.push_back(block->numbers[i].Number);
    return out;
}

// The data text of a shown number.
std::string DataOf(const TStyleNumberBlock* block, int number)
{
    for (int i = 0; i < block->NumbersToDraw; ++i)
        if (block->numbers[i].Number == number)
            return block->numbers[i].Data;
    return "(none)";
}

TEST(StatisticsShares, TriosAlwaysSumToAHundredAndNoResultsShowNone)
{
    struct Case {
        double in[6];
        bool any;
        int out[6];
    } cases[] = {
        {{100.0 / 3, 100.0 / 3, 100.0 / 3, 50, 50, 0}, true, {3334, 3333, 3333, 5000, 5000, 0}},
        {{33.335, 33.335, 33.33, 10.005, 80, 9.995}, true, {3333, 3334, 3333, 1001, 8000, 999}},
        {{0, 0, 100, 0, 0, 100}, true, {0, 0, 10000, 0, 0, 10000}},
        // An empty history: the procedure answers zeros, not 100 % red.
        {{0, 0, 0, 0, 0, 0}, false, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        int out[6];
        EXPECT_EQ(TStatisticsFrame::ShareHundredths(c.in, out), c.any);
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(out[k], c.out[k]) << k;
        if (c.any) {
            EXPECT_EQ(out[0] + out[1] + out[2], 10000);
            EXPECT_EQ(out[3] + out[4] + out[5], 10000);
        }
    }
}

// The KORVA frame loads its history and hot and cold numbers when built.
struct HistoryCase {
    const char* what;
    bool doubleZero;
    int results;          // rounds played: number i is i % 37 (37 on a double-zero wheel: i % 38)
    std::vector<int> newest;
    std::vector<int> hot;
    std::string firstHits;   // of the hottest
    std::vector<int> cold;
};

class KorvaHistoryTest : public ::testing::TestWithParam<HistoryCase> {};

TEST_P(KorvaHistoryTest, BuildingTheFrameLoadsTheWindowOfTheCurrentSource)
{
    const HistoryCase& c = GetParam();
    StatisticsStation s(c.doubleZero);
    std::vector<int> numbers;
    for (int i = 0; i < c.results; ++i)
        numbers.push_back(i % (c.doubleZero ? 38 : 37));
    const std::vector<int> ids = s.Results(numbers);
    s.Results({5, 5, 5}, "WHEEL_2");   // another source's rounds never count

    auto* frame = new TStatisticsFrame_KORVA(s.h.top, "", 0, 0, kW, kH, 200);
    // Read on the database thread: nothing shown before the draw thread's turn.
    ASSERT_FALSE(frame->isVisible());
    s.Settle(frame->LastRequest());
    EXPECT_EQ(Shown(frame->pInnerNumberBar, static_cast<int>(c.newest.size())), c.newest) << c.what;
    if (!ids.empty()) {
        EXPECT_EQ(frame->pInnerNumberBar->numbers[0].Data, MyUtils::int2str(ids.back())) << c.what;
    }
    const int held = std::min(c.results, 200);
    EXPECT_EQ(frame->pInnerNumberBar->numbers[held].Number, -1) << c.what;   // the 201st is not read
    EXPECT_EQ(static_cast<int>(frame->pInnerCircleBar->numbers.size()), held) << c.what;
    EXPECT_EQ(Numbers(frame->pHotNumberBar), c.hot) << c.what;
    if (!c.hot.empty()) {
        EXPECT_EQ(DataOf(frame->pHotNumberBar, c.hot.front()), c.firstHits) << c.what;
    }
    EXPECT_EQ(Numbers(frame->pColdNumberBar), c.cold) << c.what;
    // Hidden while built: no shares were asked for.
    EXPECT_EQ(frame->plRedStat->getCaption(), "00,00%");
    s.h.top->remove(frame);
    delete frame;
}

INSTANTIATE_TEST_SUITE_P(
    History, KorvaHistoryTest,
    ::testing::Values(
        // Never drawn is coldest: with no or one round the cold row holds
        // numbers that did not come, the higher ones first.
        HistoryCase{"empty", false, 0, {-1}, {}, "", {29, 30, 31, 32, 33, 34, 35, 36}},
        HistoryCase{"one", false, 1, {0, -1}, {0}, "1x", {29, 30, 31, 32, 33, 34, 35, 36}},
        // 00 on a double-zero wheel: 38 rounds, 0..37, the newest is 00;
        // equal counts: the lower number first, the cold row ends with the higher.
        HistoryCase{"00", true, 38, {37, 36, 35}, {0, 1, 2, 3, 4, 5, 6, 7}, "1x", {30, 31, 32, 33, 34, 35, 36, 37}},
        // 201 rounds: the oldest (0) falls out, so 1..15 came 6 times, the rest 5.
        HistoryCase{"window", false, 201, {15, 14, 13}, {1, 2, 3, 4, 5, 6, 7, 8}, "6x",
                    {29, 30, 31, 32, 33, 34, 35, 36}}));

TEST(StatisticsFrame, ShowingReloadsAndCaptionsOnTheDrawThreadAndAnyOtherActionCloses)
{
    StatisticsStation s;
    std::vector<int> numbers;
    for (int i = 0; i < 30; ++i)
        numbers.push_back(i < 10 ? 1 : (i < 25 ? 2 : 0));   // 10 red, 15 black, 5 green
    s.Results(numbers);
    auto* frame = new TStatisticsFrame_KORVA(s.h.top, "", 0, 0, kW, kH, 200);
    s.Settle(frame->LastRequest());
    EXPECT_EQ(frame->getY(), kH);   // parked below the screen

    EXPECT_TRUE(frame->TogleVisible());
    EXPECT_TRUE(frame->IsUp);
    EXPECT_EQ(frame->getY(), 0);
    s.h.Frame();   // the fade starts on the draw thread: OnShow asks for the read
    s.h.RunActions();
    EXPECT_EQ(s.raised, std::vector<std::string>{"HideLadyWindow"});
    EXPECT_EQ(frame->pHistoryLabel->getCaption(), "HISTORY");
    EXPECT_EQ(frame->plRedStatCaption->getCaption(), "RED:");
    s.Settle(frame->LastRequest());
    EXPECT_EQ(frame->plRedStat->getCaption(), MyUtils::currency2string(33.33) + "%");
    EXPECT_EQ(frame->plBlackStat->getCaption(), MyUtils::currency2string(50.00) + "%");
    EXPECT_EQ(frame->plGreenStat->getCaption(), MyUtils::currency2string(16.67) + "%");
    EXPECT_EQ(frame->plZeroStat->getCaption(), MyUtils::currency2string(16.67) + "%");
    EXPECT_EQ(frame->plOddStat->getCaption(), MyUtils::currency2string(33.33) + "%");
    // After a show the history has no data texts.
    EXPECT_EQ(frame->pInnerNumberBar->numbers[0].Number, 0);
    EXPECT_EQ(frame->pInnerNumberBar->numbers[0].Data, "");

    // A new result while open: chart and shares follow.
    s.Results({3});
    frame->addNumber(3, "77");
    EXPECT_EQ(frame->pInnerCircleBar->numbers.back(), 3);
    s.Settle(frame->LastRequest());
    EXPECT_EQ(frame->plRedStat->getCaption(), MyUtils::currency2string(35.48) + "%");

    // Swipes scroll and keep it open; a disabled button's id does nothing.
    frame->action(gcn::ActionEvent(nullptr, "btnSwipeDown"));
    frame->action(gcn::ActionEvent(nullptr, TStyleButton2::DisabledId));
    EXPECT_TRUE(frame->IsUp);
    frame->action(gcn::ActionEvent(nullptr, "btnLock"));   // meant for the player panel
    EXPECT_FALSE(frame->IsUp);
    s.h.RunActions();
    EXPECT_EQ(s.raised.back(), "ShowLadyWindow");
    // ClearAll leaves the shares as they are.
    frame->ClearAll();
    EXPECT_EQ(frame->plRedStat->getCaption(), MyUtils::currency2string(35.48) + "%");
    EXPECT_TRUE(frame->pInnerCircleBar->numbers.empty());
    s.h.top->remove(frame);
    delete frame;
}

TEST(StatisticsFrame, AnEmptyHistoryShowsNoSharesAndAFrameGoneBeforeTheAnswerIsLeftAlone)
{
    StatisticsStation s;
    auto* frame = new TStatisticsFrame_KORVA(s.h.top, "", 0, 0, kW, kH, 200);
    s.Settle(frame->LastRequest());
    frame->Show();
    s.h.Frame();
    s.Settle(frame->LastRequest());
    EXPECT_EQ(frame->plRedStat->getCaption(), "-");
    EXPECT_EQ(frame->plOddStat->getCaption(), "-");

    // The read is under way when the frame goes: its answer finds nobody.
    s.Results({1, 2, 3});
    frame->updateCircleBar();
    const uint64_t pending = frame->LastRequest();
    s.h.top->remove(frame);
    delete frame;
    s.Settle(pending);
}

TEST(StatisticsFrame, KioskLayoutShowsGameIdsInAScrollingGrid)
{
    StatisticsStation s;
    s.cs.client->mKioskMode = true;
    for (const char* tile : {"BlkNum_data.png", "RedNum_data.png", "GrnNum_data.png"})
        s.h.WritePng(tile, 170, 60, 0x800000);
    std::vector<int> numbers(120, 7);
    const std::vector<int> ids = s.Results(numbers);
    auto* frame = new TStatisticsFrame_KORVA(s.h.top, "", 0, 0, kW, kH, 200);
    EXPECT_EQ(frame->mpStatsLabel, nullptr);
    EXPECT_EQ(frame->pInnerCircleBar, nullptr);
    EXPECT_EQ(frame->plRedStat, nullptr);
    EXPECT_EQ(frame->pBtnStatisticsClose->getCaption(), "Close");
    s.Settle(frame->LastRequest());
    EXPECT_EQ(frame->pInnerNumberBar->numbers[0].Data, MyUtils::int2str(ids.back()));
    EXPECT_EQ(DataOf(frame->pHotNumberBar, 7), "120x");
    // Cold: the numbers that never came, not the one that came every time.
    const std::vector<int> cold = Numbers(frame->pColdNumberBar);
    ASSERT_FALSE(cold.empty());
    EXPECT_EQ(std::count(cold.begin(), cold.end(), 7), 0);
    EXPECT_EQ(DataOf(frame->pColdNumberBar, cold.front()), "0x");
    // 500 places, 10 a line: the grid stops where its 50th line reaches the bottom.
    for (int i = 0; i < 100; ++i)
        frame->action(gcn::ActionEvent(nullptr, "btnSwipeDown"));
    const int pitch = 60 + 2;
    EXPECT_EQ(frame->pInnerNumberBar->Swipe, 675 - 50 * pitch);
    frame->action(gcn::ActionEvent(nullptr, "btnSwipeUp"));
    EXPECT_EQ(frame->pInnerNumberBar->Swipe, 675 - 49 * pitch);
    frame->Show();
    s.h.Frame();
    EXPECT_EQ(frame->pBtnStatisticsClose->getCaption(), "Exit");
    s.h.top->remove(frame);
    delete frame;
}

} // namespace
