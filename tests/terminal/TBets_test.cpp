// The bet grid, the stakes read from the database and the bet book: every
// bet style's payout on both wheels, the win classes, the table limits and
// the stake switches, on a real embedded database.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Ticks.h"
#include "terminal/round/TBetGrid.h"
#include "terminal/round/TBets.h"
#include "terminal/gui/comp/TLight2.h"
#include "support/RouletteStation.h"

using namespace tavik_sdl2;

namespace {

// Does no work of its own; it only occupies the name GameClient1 among the modules while the book
// is under test.
class GameClientStandIn : public TAppModule {
public:
    int Load(void*) override { return 0; }
};

// Each test calls LoadBook itself, because the limits and stakes come from settings that have to
// be written before the book loads. A test that loads a second book destroys the first one
// beforehand.
class BetBookTest : public ::testing::Test {
protected:
    // Loads "Bets1" on a single- or double-zero wheel.
    TBets* LoadBook(bool doubleZero)
    {
        st.Setting("IS_DOUBLE_ZERO", doubleZero ? "1" : "0");
        st.Param("IS_DOUBLE_ZERO", doubleZero ? "1" : "0");
        // LoadBook can run twice within one test, so the client is registered only when its name
        // is still free, while the book is created anew on each call.
        if (!st.app().GetModuleByName("GameClient1"))
            (new GameClientStandIn())->Init(&st.app(), "GameClient1", nullptr, -1);
        bets = new TBets();
        bets->Init(&st.app(), "Bets1", nullptr, -1);
        EXPECT_EQ(bets->Load(nullptr), 0);
        // These actions are collected from here on; a test reads them with TakeActions, which
        // returns entries such as "BetsBigWin:360" and empties the list.
        for (const char* name : {"BetsBigWin", "BetsGoodWin", "BetsPlainWin", "OnBetsStakeChange"})
            st.app().RecordActions(name);
        return bets;
    }

    RouletteStation st;
    TBets* bets = nullptr;
};

// A cell outside the grid gives an empty set, the same as a cell that covers nothing, so callers
// that need a real bet must check for emptiness.
std::set<int> Covered(const TBets& book, int x, int y)
{
    TBetField* f = book.GetBetField(x, y);
    return f ? f->Numbers : std::set<int>();
}

} // namespace

TEST(BetGrid, NumbersCellsAndTexts)
{
    int x = 0, y = 0;
    const struct {
        int number, x, y;
    } places[] = {{17, 12, 3}, {36, 24, 1}, {1, 2, 5}, {3, 2, 1}, {34, 24, 5}};
    // Numbers lie two cells apart, leaving the cells between them for splits and corners: x = 2 +
    // 2 * ((n - 1) / 3) and y = 5 - 2 * ((n - 1) % 3). For 17 that is 2 + 2 * 5 = 12 and 5 - 2 * 1
    // = 3.
    for (const auto& p : places) {
        ASSERT_TRUE(betgrid::NumberXY(p.number, false, x, y)) << p.number;
        EXPECT_EQ(x, p.x) << p.number;
        EXPECT_EQ(y, p.y) << p.number;
    }
    // The zero moves with the wheel. Alone it sits in the middle at y 3; with a double zero it
    // goes down to y 5 and 37, which stands for 00, takes y 1.
    EXPECT_TRUE(betgrid::NumberXY(0, false, x, y));
    EXPECT_EQ(y, 3);
    EXPECT_TRUE(betgrid::NumberXY(0, true, x, y));
    EXPECT_EQ(y, 5);
    EXPECT_FALSE(betgrid::NumberXY(37, false, x, y));
    EXPECT_TRUE(betgrid::NumberXY(37, true, x, y));
    EXPECT_EQ(y, 1);

    // The cells that hold 00 and 0 on a double-zero wheel take no bet on a single-zero one, and
    // the middle cell between them becomes the 0/00 split.
    EXPECT_EQ(betgrid::Describe(0, 1, false).style, BET_NONE);
    EXPECT_EQ(betgrid::Describe(0, 5, false).style, BET_NONE);
    EXPECT_EQ(betgrid::Describe(0, 3, true).numbers, (std::set<int>{0, 37}));
    EXPECT_EQ(betgrid::NumbersText(betgrid::Describe(0, 3, true).numbers), " [0,00]");
    EXPECT_EQ(betgrid::NumbersText(betgrid::Describe(1, 6, true).numbers), " [0,1,2,3,00]");
    EXPECT_EQ(betgrid::Describe(1, 6, true).messageID, 1934);
    // Single zero: 37 track splits; the 38th cell would cover nothing.
    EXPECT_EQ(betgrid::Describe(10, 10, false).numbers, (std::set<int>{0, 26}));
    // Track splits join neighbours on the wheel, so cells 9 and 10 of this row share 26. The track
    // fills the 26 cells of row 9 and goes on in row 10, up to x 10 for 37 pockets and x 11 for
    // 38.
    EXPECT_EQ(betgrid::Describe(9, 10, false).numbers, (std::set<int>{3, 26}));
    EXPECT_EQ(betgrid::Describe(11, 10, false).style, BET_NONE);
    EXPECT_EQ(betgrid::Describe(11, 10, true).numbers, (std::set<int>{2, 0}));
    EXPECT_EQ(betgrid::Describe(12, 10, true).style, BET_NONE);

    std::set<int> red;
    // The loop takes in both zeros, so a zero coloured red by mistake would show up in the set.
    // Zeros have a colour value of their own, 3, and a number past 37 gives -1.
    for (int n = 0; n <= 37; ++n)
        if (betgrid::NumberColor(n) == 1)
            red.insert(n);
    EXPECT_EQ(red, (std::set<int>{1, 3, 5, 7, 9, 12, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 36}));
    EXPECT_EQ(betgrid::NumberColor(0), 3);
    EXPECT_EQ(betgrid::NumberColor(37), 3);
    EXPECT_EQ(betgrid::NumberColor(38), -1);
}

TEST_F(BetBookTest, StakeCellsCarryNamesAndTexts)
{
    // The double-zero wheel is needed here, since (0, 3) is a split only there.
    LoadBook(true);
    TBetField* split = bets->GetBetField(0, 3);
    EXPECT_EQ(split->Name, "Split");
    EXPECT_EQ(split->NumbersStr, " [0,00]");
    TBetField* red = bets->GetBetField(15, 7);
    EXPECT_EQ(red->Name, "Red");
    EXPECT_EQ(red->MessageID, 1550);
    EXPECT_EQ(red->NumbersStr, "");
    EXPECT_EQ(bets->GetBetField(0, 0)->betType, BET_NONE);   // switched off, but there
    // Columns run from 0 to 25, so x 26 is the first one outside and has no field at all, unlike
    // (0, 0), which has a field without a style.
    EXPECT_EQ(bets->GetBetField(26, 0), nullptr);
}

// The payout of every style on both wheels, as the grid defines it: one
// credit alone on a cell wins its multiplier exactly on the numbers it
// covers and nothing elsewhere.
TEST_F(BetBookTest, EveryCellPaysItsMultiplierOnItsNumbersOnly)
{
    for (bool dz : {false, true}) {
        SCOPED_TRACE(dz ? "double zero" : "single zero");
        // The previous book has to go before LoadBook registers another one under the same name.
        if (bets) {
            bets->Destroy();
            bets = nullptr;
        }
        LoadBook(dz);
        // One credit is below the minimum of some cells, for example the 4 credits of red, so the
        // limits are switched off to let every cell be tried with the same stake.
        bets->DisableBetLimits();
        int cells = 0;
        for (int x = 0; x < 26; ++x)
            for (int y = 0; y < 11; ++y) {
                // Cells that take no bet are skipped here; the total checked after the loops makes
                // sure that no playable cell is lost this way.
                if (bets->checkBet(x, y) != 0)
                    continue;
                ++cells;
                ASSERT_EQ(bets->addBetXY(x, y, 1), 0);
                const int multiplier = static_cast<int>(WinMultipliers[bets->getBetType(x, y)]);
                const std::set<int> covered = Covered(*bets, x, y);
                // Without this check a cell covering nothing would pass unnoticed in the loop
                // below, as it would be expected to pay 0 on every number.
                ASSERT_FALSE(covered.empty()) << x << "," << y;
                for (int n = 0; n <= (dz ? 37 : 36); ++n)
                    EXPECT_EQ(bets->CalculatePossibleWinCredits(n), covered.count(n) ? multiplier : 0)
                        << "cell " << x << "," << y << " number " << n;
                // The maximum win is worked out over the whole book, so the credit must be gone
                // before the next cell is tried.
                bets->clrBetXY(x, y);
            }
        EXPECT_EQ(cells, dz ? 183 + 38 : 181 + 37);
    }
}

TEST_F(BetBookTest, PayoutTableOfEveryStyle)
{
    // Wins include the stake and follow 36 divided by the count of covered numbers: 36 for a
    // plain, 18 for a split, 12, 9, 6, 3 and 2. The five-number bet pays 7, from 7.2 cut down. The
    // same cell can change style with the wheel: (1, 6) is a carre paying 90 on a single zero and
    // a fifth paying 70 on a double one. Zero and 00 lose the line, dozen and even-money bets
    // shown here.
    const struct {
        bool dz;
        int x, y;
        int winNumber;
        int win;   // for 10 credits
        EBetStyle style;
    } rows[] = {
        {false, 12, 3, 17, 360, BET_PLAIN},     {false, 12, 2, 18, 180, BET_CAVAL},
        {false, 13, 3, 20, 180, BET_CAVAL},     {false, 1, 1, 0, 180, BET_CAVAL},
        {false, 12, 0, 16, 120, BET_TRASV},     {false, 1, 2, 3, 120, BET_TRASV},
        {false, 13, 2, 21, 90, BET_CARRE},      {false, 1, 0, 2, 90, BET_CARRE},
        {false, 1, 6, 0, 90, BET_CARRE},        {false, 13, 6, 21, 60, BET_SIXTH},
        {false, 25, 1, 36, 30, BET_HLINE},      {false, 25, 5, 34, 30, BET_HLINE},
        {false, 13, 8, 24, 30, BET_THIRD},      {false, 15, 7, 1, 20, BET_COLOR},
        {false, 11, 7, 2, 20, BET_COLOR},       {false, 19, 7, 35, 20, BET_ODEVN},
        {false, 23, 7, 19, 20, BET_PHALF},      {false, 9, 10, 26, 180, BET_CAVAL},
        {false, 10, 10, 26, 180, BET_CAVAL},    {false, 10, 10, 0, 180, BET_CAVAL},
        {true, 0, 1, 37, 360, BET_PLAIN},       {true, 0, 5, 0, 360, BET_PLAIN},
        {true, 0, 3, 37, 180, BET_CAVAL},       {true, 1, 3, 2, 120, BET_TRASV},
        {true, 1, 0, 37, 70, BET_FIFTH},        {true, 1, 6, 3, 70, BET_FIFTH},
        {true, 11, 10, 0, 180, BET_CAVAL},      {true, 25, 3, 37, 0, BET_HLINE},
        {true, 5, 8, 0, 0, BET_THIRD},          {true, 7, 7, 37, 0, BET_ODEVN},
    };
    for (bool dz : {false, true}) {
        if (bets) {
            bets->Destroy();
            bets = nullptr;
        }
        LoadBook(dz);
        bets->DisableBetLimits();
        for (const auto& r : rows) {
            if (r.dz != dz)
                continue;
            SCOPED_TRACE(std::to_string(r.x) + "," + std::to_string(r.y) + " on " + std::to_string(r.winNumber));
            EXPECT_EQ(bets->getBetType(r.x, r.y), r.style);
            ASSERT_EQ(bets->addBetXY(r.x, r.y, 10), 0);
            // The bet is alone on the table, so the returned total and the win stored on its cell
            // must agree.
            EXPECT_EQ(bets->Calculate(r.winNumber), r.win);
            EXPECT_EQ(bets->getWin(r.x, r.y), r.win);
            bets->clrBetXY(r.x, r.y);
        }
    }
}

TEST_F(BetBookTest, WinClassesAndTheirData)
{
    LoadBook(false);
    bets->DisableBetLimits();
    // Throws away whatever loading has raised, so the first row sees only the actions of its own
    // spin.
    st.app().TakeActions();
    // The class depends on the win against everything staked, not on its size alone. 360 for 10
    // credits is a big win, 560 for 110 a good one, and 36 for 101 a plain one although it returns
    // less than was staked. Red paying 20 for 10 raises no action, and neither does a loss.
    const struct {
        std::vector<std::vector<int>> bets;   // x, y, credits
        int number;
        int total;
        std::vector<std::string> actions;
    } rows[] = {
        {{{12, 3, 10}}, 17, 360, {"BetsBigWin:360"}},
        {{{15, 7, 10}}, 1, 20, {}},
        {{{12, 3, 10}, {11, 7, 100}}, 17, 560, {"BetsGoodWin:560"}},
        {{{12, 3, 1}, {15, 7, 100}}, 17, 36, {"BetsPlainWin:36"}},
        {{{15, 7, 10}}, 2, 0, {}},
    };
    for (const auto& r : rows) {
        bets->BtnClearBets();
        for (const auto& b : r.bets)
            ASSERT_EQ(bets->addBetXY(b[0], b[1], b[2]), 0);
        EXPECT_EQ(bets->Calculate(r.number), r.total);
        EXPECT_EQ(st.app().TakeActions(), r.actions) << r.number;
    }
    // A number the loaded wheel does not have is reported as -1, which keeps it apart from a spin
    // that wins 0.
    EXPECT_EQ(bets->Calculate(37), -1);   // no 00 on this wheel
}

// Many bets that all cover 17: each pays at its own multiplier.
TEST_F(BetBookTest, ManyBetsOnOneNumber)
{
    LoadBook(false);
    bets->DisableBetLimits();
    // The credits differ between styles, so a multiplier applied to the wrong cell changes the
    // sum. The last two cells are track splits; they pay 18 like the splits on the table but set a
    // cover flag of their own.
    const struct {
        int x, y, credits, multiplier;
    } on17[] = {{12, 3, 2, 36},  {12, 2, 3, 18},  {12, 4, 3, 18},  {11, 3, 3, 18}, {13, 3, 3, 18},
                {11, 2, 4, 9},   {11, 4, 4, 9},   {13, 2, 4, 9},   {13, 4, 4, 9},  {12, 0, 5, 12},
                {11, 0, 6, 6},   {13, 6, 6, 6},   {13, 8, 7, 3},   {25, 3, 7, 3},  {11, 7, 8, 2},
                {19, 7, 8, 2},   {3, 7, 8, 2},    {7, 9, 9, 18},   {8, 9, 9, 18}};
    int expected = 0;
    for (const auto& b : on17) {
        ASSERT_EQ(bets->addBetXY(b.x, b.y, b.credits), 0) << b.x << "," << b.y;
        expected += b.credits * b.multiplier;
    }
    bets->addBetXY(15, 7, 50);   // red loses
    // The sum is 978, for example 2 * 36 = 72 from the plain and 9 * 18 = 162 from each track
    // split. The 50 on red add nothing, as 17 is black.
    EXPECT_EQ(bets->CalculatePossibleWinCredits(17), expected);
    EXPECT_EQ(bets->Calculate(17), expected);
    EXPECT_EQ(bets->getWin(15, 7), 0);
    EXPECT_EQ(bets->IsNumberCovered(17), TBets::COVER_PLAIN | TBets::COVER_CAVAL | TBets::COVER_TRASV |
                                             TBets::COVER_CARRE | TBets::COVER_SIXTH | TBets::COVER_HLINE |
                                             TBets::COVER_THIRD | TBets::COVER_COLOR | TBets::COVER_ODEVN |
                                             TBets::COVER_PHALF | TBets::COVER_TRACK);
    EXPECT_EQ(bets->IsNumberCovered(0), 0);
    // Only the straight-up part counts here, 2 * 36 = 72 out of the 978 won.
    EXPECT_EQ(bets->isPlainWin(), 72);
}

TEST_F(BetBookTest, NumberLightsFollowEveryChangeOfTheBookAndWorkOutItsMasksOncePerChange)
{
    LoadBook(false);
    bets->DisableBetLimits();
    int zx = -1, zy = -1;
    // The zero's cell is asked from the book, since it depends on the wheel; a failed lookup stops
    // the test before -1 is used as a cell.
    ASSERT_EQ(bets->GetNumberXY(0, zx, zy), 0);
    TLight2 light17(0, 0, bets, 0, 17, nullptr, nullptr, nullptr, nullptr);
    TLight2 light0(0, 0, bets, 0, 0, nullptr, nullptr, nullptr, nullptr);
    struct Step {
        const char* name;
        std::function<void()> change;
        int mask17, mask0;
    };
    // The steps build on each other: each one starts from the book its predecessor left. That is
    // why the split still covers 17 after the plain is taken off, and why the masks must be read
    // in this order.
    const std::vector<Step> steps = {
        {"plain 17", [&] { bets->addBetXY(12, 3, 2); }, TBets::COVER_PLAIN, 0},
        {"split 17/18 beside it", [&] { bets->addBetXY(12, 2, 3); }, TBets::COVER_PLAIN | TBets::COVER_CAVAL, 0},
        {"plain 17 taken off", [&] { bets->clrBetXY(12, 3); }, TBets::COVER_CAVAL, 0},
        {"plain 0", [&] { bets->addBetXY(zx, zy, 2); }, TBets::COVER_CAVAL, TBets::COVER_PLAIN},
        {"cleared by the button", [&] { bets->BtnClearBets(); }, 0, 0},
        {"plain 17 again", [&] { bets->addBetXY(12, 3, 1); }, TBets::COVER_PLAIN, 0},
        {"cleared for the next round", [&] { bets->clearBetsNewGame(); }, 0, 0},
    };
    for (const Step& step : steps) {
        step.change();
        // The counter is read after the change and before the first question. Being exactly one
        // higher at the end shows that a change only marks the masks as stale, and that the first
        // question then works them out for all numbers and both lights.
        const uint64_t before = bets->CoverComputations();
        // Many turns of the lights over an unchanged book.
        for (int turn = 0; turn < 60; ++turn) {
            light17.refresh();
            light0.refresh();
            for (int n = 0; n <= 36; ++n)
                bets->IsNumberCovered(n);
        }
        EXPECT_EQ(bets->IsNumberCovered(17), step.mask17) << step.name;
        EXPECT_EQ(bets->IsNumberCovered(0), step.mask0) << step.name;
        EXPECT_EQ(light17.mState, step.mask17 != 0 ? TLight2::LS_COVERED : TLight2::LS_EMPTY) << step.name;
        EXPECT_EQ(light0.mState, step.mask0 != 0 ? TLight2::LS_COVERED : TLight2::LS_EMPTY) << step.name;
        EXPECT_EQ(bets->CoverComputations(), before + 1) << step.name;
    }
    // A bet the book refuses changes nothing it shows.
    bets->EnableBetLimits();
    bets->addBetXY(12, 3, 1);
    // The mask is taken with the one accepted credit on 17. The million that follows is over the
    // limit, so the mask must come out the same.
    const int covered = bets->IsNumberCovered(17);
    bets->addBetXY(12, 3, 1000000);
    EXPECT_EQ(bets->IsNumberCovered(17), covered);
}

TEST_F(BetBookTest, ThePlainWinFollowsEveryChangeOfTheBookOrItsWinsAndIsWorkedOutOncePerChange)
{
    LoadBook(false);
    bets->DisableBetLimits();
    struct Step {
        const char* name;
        std::function<void()> change;
        int64_t plainWin;
    };
    // 17 is at (12, 3); a plain pays 36 times its stake.
    const std::vector<Step> steps = {
        {"nothing calculated yet", [] {}, 0},
        {"a plain on 17 wins", [&] { bets->addBetXY(12, 3, 2); bets->Calculate(17); }, 72},
        {"another number comes", [&] { bets->Calculate(18); }, 0},
        {"17 again", [&] { bets->Calculate(17); }, 72},
        {"the wins are cleared", [&] { bets->clearWins(); }, 0},
        {"17 after one more chip on it", [&] { bets->addBetXY(12, 3, 1); bets->Calculate(17); }, 108},
        {"the bets cleared for the next round (the win stays)", [&] { bets->clearBetsNewGame(); }, 108},
    };
    for (const Step& step : steps) {
        step.change();
        // Read after the step, so the single computation expected below belongs to the 60
        // questions. A step that both adds a bet and calculates still costs one, and so does the
        // last step, whose value does not change.
        const uint64_t before = bets->PlainWinComputations();
        // The lamps ask every turn of an unchanged book.
        for (int turn = 0; turn < 60; ++turn)
            EXPECT_EQ(bets->isPlainWin(), step.plainWin) << step.name;
        EXPECT_EQ(bets->PlainWinComputations(), before + 1) << step.name;
    }
}

TEST_F(BetBookTest, LimitsOfTheDefaultStake)
{
    // Settings are read while the book loads, so they have to be written first. In the results
    // below, 0 means the bet was taken, 1 that it is below a minimum, 2 that it is over a maximum
    // and -1 that the cell takes no bets.
    st.Setting("MAX_BETS_COUNT_ON_TABLE", "3");
    st.Setting("BET_MAX_PB", "100");
    LoadBook(false);
    // The fallback stake: plain 1..30, half 4..500, table 100, three chips.
    EXPECT_EQ(bets->addBetXY(15, 7, 3), 1);        // below the half minimum
    EXPECT_EQ(bets->addBetXY(12, 3, 31), 2);       // over the plain maximum
    EXPECT_EQ(bets->addBetXY(12, 3, 30), 0);
    EXPECT_EQ(bets->GetValueToLimit(12, 3), 0);
    EXPECT_EQ(bets->GetValueToLimit(15, 7), 70);   // the table leaves 70
    // The table now holds 30 + 60 = 90, which leaves room for exactly 10 more credits.
    EXPECT_EQ(bets->addBetXY(15, 7, 60), 0);
    EXPECT_EQ(bets->addBetXY(11, 7, 11), 2);       // table: 101 > 100
    EXPECT_EQ(bets->addBetXY(11, 7, 10), 0);
    EXPECT_EQ(bets->addBetXY(19, 7, 4), 2);        // a fourth chip
    // Count adds up credits, 30 + 60 + 10, while the chip count is the number of cells that carry
    // a bet.
    EXPECT_EQ(bets->Count(), 100);
    EXPECT_EQ(bets->CountChipsOnPlayboard(), 3);
    EXPECT_EQ(bets->addBetXY(0, 0, 5), -1);        // no bet style
    EXPECT_EQ(bets->addBetXY(11, 10, 5), -1);      // the single-zero track cell that covers nothing
    // Clearing a cell without a bet returns 1; a cell that had one returns 0.
    EXPECT_EQ(bets->clrBetXY(14, 3), 1);
    EXPECT_EQ(bets->GetMinimalLimit(25, 1), 3);
    // Only the minimum drops to 0; the maximum of the cell stays at 350. That figure is the cell's
    // own limit and is not cut to the table's 100.
    bets->DisableMinimumBetLimits();
    EXPECT_EQ(bets->GetMinimalLimit(25, 1), 0);
    EXPECT_EQ(bets->GetMaximalLimit(25, 1), 350);
}

TEST_F(BetBookTest, MaxTableWinRevertsExactly)
{
    st.Setting("MAX_WIN_PB", "500");
    LoadBook(false);
    ASSERT_EQ(bets->addBetXY(12, 3, 10), 0);   // 360
    ASSERT_EQ(bets->addBetXY(12, 3, 3), 0);    // 468
    TBetField* f = bets->GetBetField(12, 3);
    // The old credit is the stake before the last accepted bet, 10 here, while the field holds 13.
    EXPECT_EQ(f->oldCredit, 10);
    EXPECT_EQ(bets->addBetXY(12, 3, 1), 2);    // 504 > 500
    // The refused credit would have made 14 * 36 = 504. Both values must come back, the stake and
    // the one before it, and so must the maximum win of 13 * 36 = 468.
    EXPECT_EQ(f->betCredit, 13);
    EXPECT_EQ(f->oldCredit, 10);
    EXPECT_EQ(bets->GetMaxWinCredits(), 468);
    EXPECT_EQ(st.app().CountLog("Max table win limit reached! Reverting to old bet"), 1);
}

// A straight-up stake whose win passes 32 bits is refused whatever the
// limits say (a wrapped maximum win once passed the table-win check), and a
// win just below that is paid exactly.
TEST_F(BetBookTest, WinsPast32BitsAreNeverTaken)
{
    st.Setting("MAX_BET_35_1", "0");   // no straight-up maximum
    st.Setting("BET_MAX_PB", "0");
    st.Setting("MAX_BETS_COUNT_ON_TABLE", "0");
    LoadBook(false);
    const struct {
        uint64_t maxWin;
        bool limitsOn;
    } cases[] = {{0, true}, {1000, true}, {1000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.maxWin) + (c.limitsOn ? " limits on" : " limits off"));
        // The win limit is written straight into the loaded stake, so one book serves all three
        // cases; the switch for the limits is set again each time as well.
        bets->getStake()->MaxTableWinLimit = c.maxWin;
        c.limitsOn ? bets->EnableBetLimits() : bets->DisableBetLimits();
        // Kept in 32 bits this win would turn into -2,147,483,632 and pass below any maximum. It
        // is refused even with the limits off, and nothing of it may stay in the book.
        EXPECT_EQ(bets->addBetXY(12, 3, 59652324), 2);   // 36 x = 2,147,483,664
        EXPECT_EQ(bets->Count(), 0);
        EXPECT_EQ(bets->GetMaxWinCredits(), 0);
    }
    // Without a game client a credit is a money unit: the master's cents
    // carry 21,474,836 credits of win at most.
    bets->getStake()->MaxTableWinLimit = 0;
    // 596,523 * 36 = 21,474,828 still fits under the 21,474,836 allowed. Five credits on black add
    // 10 to the win on 17 and go over it by 2.
    EXPECT_EQ(bets->addBetXY(12, 3, 596523), 0);        // 21,474,828
    EXPECT_EQ(bets->Calculate(17), 21474828);
    EXPECT_EQ(bets->addBetXY(11, 7, 5), 2);             // black would make 21,474,838
    // The sum of the book's stakes is not cut to 32 bits either.
    bets->GetBetField(15, 7)->betCredit = INT32_MAX;
    // The stake on red was written directly into its field, past the checks of addBetXY. The cast
    // makes the expected sum 64 bits wide, as it would overflow an int. On 18 red wins double and
    // the plain on 17 loses.
    EXPECT_EQ(bets->Count(), 596523 + int64_t(INT32_MAX));
    EXPECT_EQ(bets->Calculate(18), 2 * int64_t(INT32_MAX));
}

// A stake without field maxima (the master's 0) still never carries a
// field past what it can hold: such a chip is refused, not wrapped into a
// negative stake.
TEST_F(BetBookTest, AFieldIsNeverCarriedPastItsRange)
{
    st.Setting("MAX_BET_1_1", "0");
    st.Setting("BET_MAX_PB", "0");
    st.Setting("MAX_BETS_COUNT_ON_TABLE", "0");
    LoadBook(false);
    ASSERT_EQ(bets->addBetXY(15, 7, 1000000), 0);
    EXPECT_EQ(bets->addBetXY(15, 7, INT32_MAX), 2);
    // The smallest chip that no longer fits: added to the 1,000,000 already there it makes
    // INT32_MAX + 1. The stake and the maximum win must stay as they were.
    EXPECT_EQ(bets->addBetXY(15, 7, INT32_MAX - 1000000 + 1), 2);
    EXPECT_EQ(bets->getBet(15, 7), 1000000);
    EXPECT_EQ(bets->Count(), 1000000);
    EXPECT_EQ(bets->GetMaxWinCredits(), 2000000);
}

TEST_F(BetBookTest, StakeSlotsAndTheGlobalTableMaximum)
{
    st.Setting("STAKE_1_ENABLE", "1");
    st.Setting("STAKE_3_ENABLE", "1");
    st.Setting("STAKE3_MIN_BET_35_1", "5");
    st.Setting("STAKE1_BET_MAX_PB", "0");      // no table maximum of its own
    st.Setting("STAKE3_BET_MAX_PB", "800");
    st.Setting("STAKE3_MAX_BET_1_1", "-10");   // no colour maximum
    st.Setting("BET_MAX_PB", "600");
    LoadBook(false);
    ASSERT_NE(bets->getStake(1), nullptr);
    ASSERT_NE(bets->getStake(3), nullptr);
    EXPECT_EQ(bets->getStake(0), nullptr);
    // The first enabled slot is the one in use after loading. Without an argument getStake returns
    // the stake in use, with one the stake of that slot, or nullptr for a slot that has none.
    EXPECT_EQ(bets->getStake(), bets->getStake(1));
    EXPECT_EQ(bets->getStake(1)->PlayboardLimitMax, 600u);   // the global one still applies
    // The slot asks for 800 but the global maximum of 600 is lower and wins.
    EXPECT_EQ(bets->getStake(3)->PlayboardLimitMax, 600u);
    // A negative maximum is stored as 0, which means no maximum, and the 1 to 1 setting also
    // governs the odd/even bets.
    EXPECT_EQ(bets->getStake(3)->GetMaxBet(BET_ODEVN), 0u);
    // A stake is known by its straight-up minimum in credits, so slot 1 has the value 1 and slot 3
    // the value 5. The next value after the highest goes round to the lowest.
    EXPECT_EQ(bets->getMinimalStakeValueCredits(), 1);
    EXPECT_EQ(bets->getMaximalStakeValueCredits(), 5);
    EXPECT_EQ(bets->getNextStakeValueCredits(1), 5);
    EXPECT_EQ(bets->getNextStakeValueCredits(5), 1);
    EXPECT_EQ(bets->isStakeConfigured(5), 1);

    ASSERT_EQ(bets->addBetXY(12, 3, 1), 0);
    // Drops the actions raised so far, so that the empty list below proves the refused change of
    // stake raised none.
    st.app().TakeActions();
    EXPECT_FALSE(bets->setStake(5));   // not while bets lie on the table
    EXPECT_TRUE(st.app().TakeActions().empty());
    bets->BtnClearBets();
    // The argument is the stake's value, not its slot: 5 selects slot 3. A value that no slot
    // carries, such as 7, is refused.
    EXPECT_TRUE(bets->setStake(5));
    EXPECT_EQ(bets->getStake(), bets->getStake(3));
    EXPECT_EQ(bets->addBetXY(12, 3, 4), 1);   // below the new straight-up minimum
    EXPECT_FALSE(bets->setStake(7));
    // The new table maximum reaches the stake at once, without loading the book again.
    bets->SetMaxBet(200);
    EXPECT_EQ(bets->getStake(3)->PlayboardLimitMax, 200u);
}

TEST_F(BetBookTest, TableMinimumFollowsItsParameter)
{
    LoadBook(false);
    EXPECT_EQ(bets->getStake()->PlayboardLimitMin, 0u);
    TAppParam* p = st.app().GetParam("BET_MIN_PB", 15);
    ASSERT_NE(p, nullptr);
    // Setting the value is followed by an explicit trigger, which brings the change to the stake's
    // listener; the minimum then follows without a reload.
    p->SetValue(std::string("25"));
    p->TriggerListener(0, 0x10);
    EXPECT_EQ(bets->getStake()->PlayboardLimitMin, 25u);
    // After the stake is gone its listener must not be reached.
    bets->Destroy();
    bets = nullptr;
    p->SetValue(std::string("30"));
    // Nothing is checked after this call: the test passes when the trigger returns without
    // reaching the destroyed stake.
    p->TriggerListener(0, 0x10);
}

TEST_F(BetBookTest, RepeatAmountsKeepARecentClear)
{
    // The clock stands still unless a test advances it, so the age of a cleared bet is exact. It
    // is set up before the book is loaded.
    ManualTicks ticks(10000);
    LoadBook(false);
    EXPECT_EQ(bets->clearBetsNewGame(), 1);
    ASSERT_EQ(bets->addBetXY(12, 3, 5), 0);
    ASSERT_EQ(bets->addBetXY(14, 3, 6), 0);
    ASSERT_EQ(bets->addBetXY(15, 7, 7), 0);
    ASSERT_EQ(bets->clrBetXY(14, 3), 0);
    // The bet on (14, 3) was taken off 1500 ticks before the round ends, which is recent enough
    // for its 6 credits to stay among the amounts to repeat.
    ticks.Advance(1500);
    EXPECT_EQ(bets->clearBetsNewGame(), 0);
    EXPECT_EQ(bets->GetBetField(12, 3)->betRepeatBets_virtual, 5);
    EXPECT_EQ(bets->GetBetField(14, 3)->betRepeatBets_virtual, 6);
    EXPECT_EQ(bets->Count(), 0);

    ASSERT_EQ(bets->addBetXY(12, 3, 2), 0);
    ASSERT_EQ(bets->addBetXY(14, 3, 6), 0);
    ASSERT_EQ(bets->clrBetXY(14, 3), 0);
    // After 2500 ticks the cleared bet counts as given up and its amount becomes 0. Red, not
    // played in this round, loses the 7 of the round before, so the amounts are replaced and not
    // added up.
    ticks.Advance(2500);
    EXPECT_EQ(bets->clearBetsNewGame(), 0);
    EXPECT_EQ(bets->GetBetField(14, 3)->betRepeatBets_virtual, 0);
    EXPECT_EQ(bets->GetBetField(15, 7)->betRepeatBets_virtual, 0);
    EXPECT_EQ(bets->clearBetsNewGame(), 1);   // empty: the amounts stay
    EXPECT_EQ(bets->GetBetField(12, 3)->betRepeatBets_virtual, 2);
}

TEST_F(BetBookTest, NumbersOnTheWheelAndCompatibility)
{
    LoadBook(true);
    // The 38 pockets have the indexes 0 to 37, beginning with 00. An index outside wraps round, so
    // -1 is the last pocket and 38 the first again. Zero lies half a turn away, at 19.
    EXPECT_EQ(bets->GetNumberByIndex(0), 37);
    EXPECT_EQ(bets->GetNumberByIndex(-1), 1);
    EXPECT_EQ(bets->GetNumberByIndex(38), 37);
    EXPECT_EQ(bets->FindNumberIndex(0, 5), 19);
    EXPECT_EQ(TBets::GetNumberFromXY(12, 3), 17);
    int x = 7, y = 7;
    // A number that is not on the wheel returns -1 and leaves the coordinates untouched, which is
    // why they start at 7.
    EXPECT_EQ(bets->GetNumberXY(38, x, y), -1);
    EXPECT_EQ(x, 7);

    bets->DisableBetLimits();
    // The bets stay on the table and their effects add up. An empty board and a plain both give 3,
    // the track split lowers it to 2, and red brings it down to 0.
    EXPECT_EQ(bets->CheckBetsBoardCompatibility(), 3);
    bets->addBetXY(12, 3, 1);
    EXPECT_EQ(bets->CheckBetsBoardCompatibility(), 3);
    bets->addBetXY(3, 10, 1);
    EXPECT_EQ(bets->CheckBetsBoardCompatibility(), 2);
    bets->addBetXY(15, 7, 1);
    EXPECT_EQ(bets->CheckBetsBoardCompatibility(), 0);
}
