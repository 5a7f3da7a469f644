// One-press bets on the real client and bet book over a station database:
// the announced bets, neighbour bets and pattern bets (cells checked against
// the wheel order), the maximum bet, clear, undo, repeat and memory game, and
// a refused chip in the middle of a one-press bet.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "TApplication.h"
#include "Ticks.h"
#include "terminal/round/TBetGrid.h"
#include "terminal/round/TBets.h"
#include "support/RouletteClientStation.h"

using namespace tavik_sdl2;

namespace {

using Placement = StationRouletteClient::Placement;

// The numbers of the wheel from `from` places before `centre` to `to`
// places after it, in wheel order from zero (00 is 37).
std::set<int> Sector(bool doubleZero, int centre, int from, int to)
{
    const int* wheel = betgrid::WheelFromZero(doubleZero);
    const int n = betgrid::PocketCount(doubleZero);
    int at = 0;
    while (wheel[at] != centre)
        ++at;
    std::set<int> out;
    for (int k = -from; k <= to; ++k)
        out.insert(wheel[((at + k) % n + n) % n]);
    return out;
}

class OnePressFixture : public ::testing::Test {
protected:
    void Open(bool doubleZero = false, int credits = 1000)
    {
        cs.reset();
        cs.reset(new RouletteClientStation(doubleZero));
        client = cs->client;
        bets = cs->bets;
        client->balance->PayIn(credit::CREDIT_CASHABLE, credits);
        game = cs->OpenBets();
        client->SetBettingChipValue(1);
        client->mDisableClearAllAfterBlow = 0;
        for (const char* name : {"ClientWrongBetTypeNoneGiven", "ShowPopupMessage", "ToggleTrackMode",
                                 "ClientNotEnoughCreditNoneGiven", "ClientBetsLimited"})
            cs->st.app().RecordActions(name);
        client->placements.clear();
    }
    ~OnePressFixture() override { TerminalFlavour = UNKNOWN_FLAVOUR; }

    // Runs a command and returns the cells it asked for, in order.
    std::vector<std::pair<int, int>> Cells(const std::function<int()>& command, int* result = nullptr)
    {
        client->placements.clear();
        const int r = command();
        if (result)
            *result = r;
        std::vector<std::pair<int, int>> cells;
        for (const Placement& p : client->placements)
            cells.emplace_back(p.x, p.y);
        return cells;
    }
    // The numbers the chips on the table cover, with their chip count.
    std::map<int, int> Covered()
    {
        std::map<int, int> covered;
        for (int x = 0; x < betgrid::WIDTH; ++x)
            for (int y = 0; y < betgrid::HEIGHT; ++y)
                if (bets->getBet(x, y) > 0)
                    for (int n : bets->GetBetField(x, y)->Numbers)
                        covered[n] += bets->getBet(x, y);
        return covered;
    }
    std::set<int> CoveredSet()
    {
        std::set<int> out;
        for (const auto& c : Covered())
            out.insert(c.first);
        return out;
    }
    void Current(int number)
    {
        int x = -1, y = -1;
        ASSERT_EQ(bets->GetNumberXY(number, x, y), 0);
        client->SetCurrentBet(x, y);
    }
    // Book, round bet and balance agree.
    void ExpectBooksAgree(int paidIn = 1000)
    {
        EXPECT_EQ(client->GetBetCredit(), bets->Count());
        EXPECT_EQ(client->balance->GetBettableCredit().Total(), paidIn - bets->Count());
    }
    std::vector<std::string> Actions() { return cs->st.app().TakeActions(); }
    // Actions of that name, with or without data.
    static int Count(const std::vector<std::string>& actions, const std::string& name)
    {
        return static_cast<int>(std::count_if(actions.begin(), actions.end(), [&](const std::string& a) {
            return a == name || a.rfind(name + ":", 0) == 0;
        }));
    }

    ManualTicks ticks{10000};
    std::unique_ptr<RouletteClientStation> cs;
    StationRouletteClient* client = nullptr;
    TBets* bets = nullptr;
    uint64_t game = 0;
};

class AnnouncedBetsTest : public OnePressFixture {};
class NeighbourBetsTest : public OnePressFixture {};
class PatternBetsTest : public OnePressFixture {};
class BetCommandsTest : public OnePressFixture {};

} // namespace

// Every sector bet covers its part of the wheel, in both forms and on both
// wheels; the straight-up forms put exactly one chip per number. One case a
// sector: each form opens a station of its own.
struct SectorCase {
    const char* name;
    bool doubleZero;
    std::function<int(TRouletteClient*, bool)> command;
    std::set<int> numbers;
};

// By name: the listing then names a case the same way in every build.
void PrintTo(const SectorCase& c, std::ostream* out)
{
    *out << c.name;
}

class AnnouncedSectorTest : public OnePressFixture, public ::testing::WithParamInterface<SectorCase> {};

TEST_P(AnnouncedSectorTest, CoversItsPartOfTheWheel)
{
    const SectorCase& c = GetParam();
    for (bool cheval : {false, true}) {
        SCOPED_TRACE(cheval ? "splits" : "straight-ups");
        Open(c.doubleZero);
        EXPECT_EQ(c.command(client, cheval), 0);
        EXPECT_EQ(CoveredSet(), c.numbers);
        if (!cheval) {
            EXPECT_EQ(bets->Count(), static_cast<int>(c.numbers.size()));
        }
        ExpectBooksAgree();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sectors, AnnouncedSectorTest,
    ::testing::Values(SectorCase{"BigSeries", false, &TRouletteClient::TrackBigSeries, Sector(false, 0, 9, 7)},
                      SectorCase{"ZeroGame", false, &TRouletteClient::TrackZerroGame, Sector(false, 0, 4, 2)},
                      SectorCase{"Serie58", false, &TRouletteClient::TrackSerie58, Sector(false, 27, 0, 11)},
                      SectorCase{"Orphans", false, &TRouletteClient::TrackOrphans,
                                 [] {
                                     std::set<int> s = Sector(false, 17, 0, 2);
                                     const std::set<int> other = Sector(false, 1, 0, 4);
                                     s.insert(other.begin(), other.end());
                                     return s;
                                 }()},
                      SectorCase{"BigSeries00", true, &TRouletteClient::TrackBigSeries, Sector(true, 0, 6, 6)},
                      SectorCase{"Serie58On00", true, &TRouletteClient::TrackSerie58, Sector(true, 37, 6, 6)},
                      SectorCase{"Orphans00", true, &TRouletteClient::TrackOrphans,
                                 {5, 6, 17, 18, 19, 20, 21, 22, 31, 32, 33, 34}}),
    [](const ::testing::TestParamInfo<SectorCase>& info) { return std::string(info.param.name); });

// No zero game on a double-zero wheel: nothing placed, the view toggles.
TEST_F(AnnouncedBetsTest, NoZeroGameOnADoubleZeroWheel)
{
    Open(true);
    Actions();
    EXPECT_EQ(client->TrackZerroGame(true), 0);
    EXPECT_EQ(bets->Count(), 0);
    EXPECT_EQ(Count(Actions(), "ToggleTrackMode"), 1);
}

TEST_F(AnnouncedBetsTest, BoardFormsByWheelAndStyle)
{
    // Single zero: the same in every style.
    for (TFlavour style : {NARO_FLAVOUR, KORVA_FLAVOUR}) {
        TerminalFlavour = style;
        Open(false);
        EXPECT_EQ(client->BigSeries(), 0);
        EXPECT_EQ(bets->Count(), 9);
        EXPECT_EQ(bets->getBet(1, 2), 2);   // trio 0/2/3
        EXPECT_EQ(bets->getBet(19, 4), 2);  // corner 25/26/28/29
        for (auto cell : {std::make_pair(5, 5), {9, 1}, {13, 1}, {15, 5}, {23, 3}})
            EXPECT_EQ(bets->getBet(cell.first, cell.second), 1);
        EXPECT_EQ(CoveredSet(), Sector(false, 0, 9, 7));
        // Wins through the book: the trio twice on 0, the corner twice on 26.
        EXPECT_EQ(bets->CalculatePossibleWinCredits(0), 2 * 12);
        EXPECT_EQ(bets->CalculatePossibleWinCredits(26), 2 * 9);
        EXPECT_EQ(bets->CalculatePossibleWinCredits(17), 0);
    }

    // Double zero: the sector around 00, by style.
    const std::set<int> bigSeries00 = Sector(true, 37, 6, 6);
    const struct {
        TFlavour style;
        int chips;
        std::set<int> covered;
    } styles[] = {
        {NARO_FLAVOUR, 13, bigSeries00},
        {KORVA_FLAVOUR, 9, bigSeries00},
        {ZELK_FLAVOUR, 11, {37, 1, 3, 5, 8, 10, 12, 13, 15, 19, 22, 24, 25, 27, 29, 34, 36}},
    };
    for (const auto& s : styles) {
        SCOPED_TRACE(s.style);
        TerminalFlavour = s.style;
        Open(true);
        EXPECT_EQ(client->BigSeries(), 0);
        EXPECT_EQ(bets->Count(), s.chips);
        EXPECT_EQ(CoveredSet(), s.covered);
    }
    TerminalFlavour = KORVA_FLAVOUR;
    Open(true);
    client->ZerroGame();
    EXPECT_EQ(CoveredSet(), (std::set<int>{37, 1, 13, 36, 24, 27, 10}));
}

TEST_F(AnnouncedBetsTest, SidesOfTheWheelByColour)
{
    for (bool dz : {false, true}) {
        Open(dz);
        for (auto command : {&TRouletteClient::RedLeftTrack, &TRouletteClient::BlackLeftTrack,
                             &TRouletteClient::RedRightTrack, &TRouletteClient::BlackRightTrack}) {
            const auto cells = Cells([&] { return (client->*command)(); });
            ASSERT_EQ(cells.size(), 6u);
            std::set<int> colours;
            for (const auto& c : cells)
                colours.insert(betgrid::NumberColor(TBets::GetNumberFromXY(c.first, c.second)));
            EXPECT_EQ(colours.size(), 1u);
        }
        EXPECT_EQ(bets->Count(), 24);
    }
}

TEST_F(AnnouncedBetsTest, Finals)
{
    Open();
    Current(17);
    client->Finali();
    EXPECT_EQ(Covered(), (std::map<int, int>{{7, 1}, {17, 1}, {27, 1}}));
    client->ButtonClear(true);
    client->ButtonClear(true);
    ASSERT_EQ(bets->Count(), 0);
    Current(23);
    client->Finali();
    EXPECT_EQ(Covered(), (std::map<int, int>{{3, 1}, {13, 1}, {23, 1}, {33, 1}}));

    // One chip already on 17: a second; two chips: none more on 17.
    Open();
    Current(17);
    client->_AddBet(12, 3, 1);
    client->Finali();
    EXPECT_EQ(bets->getBet(12, 3), 2);
    Open();
    Current(17);
    client->_AddBet(12, 3, 2);
    client->Finali();
    EXPECT_EQ(Covered(), (std::map<int, int>{{7, 1}, {17, 2}, {27, 1}}));

    // Armed without a number, completed by a touch on 4, cancelled by one on 14.
    Open();
    client->SetCurrentBet(-1, -1);
    EXPECT_EQ(client->Finali(), -2);
    EXPECT_TRUE(client->mFunctionFinaliPending);
    cs->st.app().ExecuteDeferredDrawMethods(nullptr);
    EXPECT_EQ(cs->board->ButtonsTable[B04]->GetDrawState(), TBoardButton::dsMarked);
    EXPECT_EQ(client->AddBet(4, 5), 0);   // number 4
    EXPECT_EQ(Covered(), (std::map<int, int>{{4, 1}, {14, 1}, {24, 1}, {34, 1}}));
    EXPECT_FALSE(client->mFunctionFinaliPending);
    client->SetCurrentBet(-1, -1);
    EXPECT_EQ(client->Finali(), -2);
    Actions();
    EXPECT_EQ(client->AddBet(10, 3), -2);   // number 14
    EXPECT_EQ(Count(Actions(), "ClientWrongBetTypeNoneGiven"), 1);
    EXPECT_FALSE(client->mFunctionFinaliPending);
}

// Single-zero wheel order: 0, 32, 15, 19, 4, 21, 2, 25, 17, 34, 6, 27, ...
// 12, 35, 3, 26.
TEST_F(NeighbourBetsTest, WidthsAndModes)
{
    const struct {
        const char* name;
        int centre, width, mode;
        std::vector<int> numbers;  // in order of placement
    } cases[] = {
        {"fixed 2", 17, 2, 2, {2, 6, 25, 34}},
        {"without centre 3", 0, 3, 6, {35, 19, 3, 15, 26, 32}},
        {"wide 1", 17, 1, 5, {25, 34, 17}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        Current(c.centre);
        client->placements.clear();
        EXPECT_EQ(client->Lateral(c.width, c.mode), 0);
        std::vector<int> numbers;
        for (const Placement& p : client->placements)
            numbers.push_back(TBets::GetNumberFromXY(p.x, p.y));
        EXPECT_EQ(numbers, c.numbers);
    }

    // Fixed width: a second press within 20 s also bets the centre.
    Open();
    Current(17);
    client->Lateral(2, 2);
    client->Lateral(2, 2);
    EXPECT_EQ(Covered(), (std::map<int, int>{{2, 2}, {6, 2}, {25, 2}, {34, 2}, {17, 1}}));

    // Wide bets: racetrack splits where they fit.
    Open();
    Current(17);
    client->Lateral(2, 5);
    EXPECT_EQ(Covered(), (std::map<int, int>{{2, 1}, {25, 1}, {34, 1}, {6, 1}, {17, 1}}));
    EXPECT_EQ(bets->Count(), 3);
    Open();
    Current(17);
    client->Lateral(3, 5);
    EXPECT_EQ(Covered(), (std::map<int, int>{{21, 1}, {2, 1}, {6, 1}, {27, 1}, {25, 1}, {34, 1}, {17, 1}}));
    EXPECT_EQ(bets->Count(), 5);

    // A split as the current cell: refused, nothing placed.
    Open();
    client->SetCurrentBet(13, 3);
    Actions();
    EXPECT_EQ(client->Lateral(2, 2), -2);
    EXPECT_EQ(Count(Actions(), "ClientWrongBetTypeNoneGiven"), 1);
    EXPECT_EQ(bets->Count(), 0);
}

TEST_F(NeighbourBetsTest, WideningPressByPress)
{
    Open();
    Current(0);
    client->Lateral(5, 4);
    EXPECT_EQ(Covered(), (std::map<int, int>{{0, 1}, {26, 1}, {32, 1}}));
    EXPECT_EQ(client->mLateralWidth, 2);
    ticks.Advance(500);
    cs->st.app().Turn();
    client->Lateral(5, 4);
    EXPECT_EQ(Covered(), (std::map<int, int>{{0, 1}, {26, 1}, {32, 1}, {3, 1}, {15, 1}}));
    // Quiet for more than 900 ms: the width starts again at 1.
    ticks.Advance(1000);
    cs->st.app().Turn();
    EXPECT_EQ(client->mLateralWidth, 1);
    client->Lateral(5, 4);
    EXPECT_EQ(Covered(), (std::map<int, int>{{0, 1}, {26, 2}, {32, 2}, {3, 1}, {15, 1}}));

    // At the maximum, a press adds a chip on every covered number.
    Open();
    Current(0);
    client->Lateral(2, 4);
    client->Lateral(2, 4);
    client->placements.clear();
    client->Lateral(2, 4);
    std::vector<int> order;
    for (const Placement& p : client->placements)
        order.push_back(TBets::GetNumberFromXY(p.x, p.y));
    EXPECT_EQ(order, (std::vector<int>{3, 15, 26, 32, 0}));
}

TEST_F(NeighbourBetsTest, ClearingAWideBetWorksAroundOneCentre)
{
    Open();
    Current(17);
    client->Lateral(3, 5);
    ASSERT_EQ(bets->Count(), 5);
    client->SetWideBet(3);
    Current(17);
    client->ClrBet(12, 3);
    // The racetrack splits around 17 and the touched cell are gone; the
    // straight-ups at distance 1 stay.
    EXPECT_EQ(Covered(), (std::map<int, int>{{25, 1}, {34, 1}}));
    ExpectBooksAgree();
}

TEST_F(PatternBetsTest, FixedPatterns)
{
    for (bool dz : {false, true}) {
        Open(dz);
        EXPECT_EQ(Cells([&] { return client->RedSplit(); }),
                  (std::vector<std::pair<int, int>>{{7, 1}, {13, 1}, {13, 5}, {19, 1}}));
        EXPECT_EQ(Covered(), (std::map<int, int>{{9, 1}, {12, 1}, {18, 1}, {21, 1}, {16, 1}, {19, 1}, {27, 1}, {30, 1}}));
    }
    Open();
    client->RedSnake();
    client->BlackSnake();
    std::set<int> colours;
    for (const auto& c : Covered())
        colours.insert(betgrid::NumberColor(c.first));
    EXPECT_EQ(bets->Count(), 24);
    EXPECT_EQ(colours, (std::set<int>{0, 1}));
}

// The one-press bet meets every check chip by chip: a table maximum of 10
// leaves the first ten chips of the prison bets, refuses the others, and the
// book, the round's bet and the balance agree afterwards.
TEST_F(PatternBetsTest, RefusedChipInTheMiddleOfAOnePressBet)
{
    Open();
    bets->getStake()->PlayboardLimitMax = 10;
    int result = 0;
    Cells([&] { return client->PrisonBets(); }, &result);
    EXPECT_NE(result, 0);
    EXPECT_EQ(client->placements.size(), 18u);
    EXPECT_EQ(CoveredSet(), (std::set<int>{1, 2, 3, 7, 8, 9, 13, 14, 15, 19}));
    ExpectBooksAgree();
    EXPECT_GE(Count(Actions(), "ClientBetsLimited"), 1);

    // Credit running out part of the way through the same kind of command.
    Open(false, 3);
    EXPECT_NE(client->Orphans(), 0);
    EXPECT_EQ(bets->Count(), 3);
    EXPECT_NE(client->ZerroGame(), 0);
    EXPECT_EQ(bets->Count(), 3);
    ExpectBooksAgree(3);
}

TEST_F(PatternBetsTest, SnakeAndMagicRingWaitForATouch)
{
    Open();
    EXPECT_EQ(client->Snake(), -2);
    cs->st.app().ExecuteDeferredDrawMethods(nullptr);
    EXPECT_EQ(cs->board->ButtonsTable[B17]->GetDrawState(), TBoardButton::dsDisabled);
    EXPECT_EQ(cs->board->ButtonsTable[BRED]->GetDrawState(), TBoardButton::dsNormal);
    EXPECT_EQ(cs->board->ButtonsTable[BBLACK]->GetDrawState(), TBoardButton::dsNormal);
    client->AddBet(15, 7);   // the red field
    EXPECT_EQ(bets->Count(), 12);
    EXPECT_EQ(bets->getBet(15, 7), 0);
    cs->st.app().ExecuteDeferredDrawMethods(nullptr);
    EXPECT_EQ(cs->board->ButtonsTable[B17]->GetDrawState(), TBoardButton::dsNormal);

    // A touch on a number cancels it.
    EXPECT_EQ(client->Snake(), -2);
    Actions();
    EXPECT_EQ(client->AddBet(12, 3), -2);
    EXPECT_EQ(Count(Actions(), "ClientWrongBetTypeNoneGiven"), 1);
    EXPECT_EQ(bets->Count(), 12);

    // Armed and left alone: the pending-command timer cancels it.
    EXPECT_EQ(client->Snake(), -2);
    ticks.Advance(5100);
    cs->st.app().Turn();
    EXPECT_FALSE(client->mFunctionSnakePending);

    // The magic ring on 17: the maximum bet, then its five outside chances.
    Open();
    Current(17);
    const auto cells = Cells([&] { return client->MagicRing(); });
    ASSERT_EQ(cells.size(), 14u);
    const std::vector<std::pair<int, int>> outside(cells.end() - 5, cells.end());
    EXPECT_EQ(outside, (std::vector<std::pair<int, int>>{{11, 7}, {19, 7}, {3, 7}, {13, 8}, {25, 3}}));
    // On the zero only the maximum bet.
    Open();
    Current(0);
    client->MagicRing();
    EXPECT_EQ(bets->getBet(0, 3), 1);
    EXPECT_EQ(bets->getBet(11, 7), 0);
}

TEST_F(PatternBetsTest, HotAndColdNumbersFromTheRecordedResults)
{
    Open();
    const std::vector<std::pair<int, int>> history = {{7, 12}, {22, 10}, {31, 10}, {5, 9}, {3, 1},
                                                      {8, 1},  {26, 1},  {11, 2}};
    int64_t id = 900000;
    for (const auto& h : history)
        for (int i = 0; i < h.second; ++i)
            cs->st.Exec("insert into GAME_PHASE_DATA (GAME_ID, RNG_ID, WIN_NUM, GAME_CLOSED) "
                        "values (?, 'WHEEL_1', ?, current_timestamp)",
                        {std::to_string(id++), std::to_string(h.first)});
    // The history is read on the database thread; the chips go down on the
    // logic thread afterwards. An empty request queued behind the read ends
    // after it, so its placement is deferred by then.
    auto settled = [&](const std::function<int()>& command) {
        return [&, command] {
            const int r = command();
            EXPECT_EQ(r, 0) << "the read was not queued";
            EXPECT_TRUE(client->placements.empty()) << "placed before the read's answer";
            EXPECT_TRUE(client->pDBMngr->ExecuteSync([](TGameDBSrv*, IBPP::Statement&, IBPP::Transaction&) {}, 5000,
                                                     false, false, false));
            cs->st.app().ExecuteDeferredMethods();
            return r;
        };
    };
    auto numbers = [&](const std::function<int()>& command) {
        std::vector<int> out;
        for (const auto& c : Cells(settled(command)))
            out.push_back(TBets::GetNumberFromXY(c.first, c.second));
        return out;
    };
    EXPECT_EQ(numbers([&] { return client->HotNumbers(4); }), (std::vector<int>{7, 22, 31, 5}));
    EXPECT_EQ(numbers([&] { return client->ColdNumbers(4); }), (std::vector<int>{26, 8, 3, 11}));
    EXPECT_EQ(numbers([&] { return client->ColdNumbers(20); }).size(), history.size());

    // Bets that closed while the history was read take no chip.
    cs->st.app().RecordActions("ClientBetsDeniedNoneGiven");
    Actions();
    const int onTable = bets->Count();
    EXPECT_EQ(client->HotNumbers(4), 0);
    client->DenyBets();
    EXPECT_TRUE(Cells(settled([] { return 0; })).empty());
    EXPECT_EQ(bets->Count(), onTable);
    EXPECT_EQ(Count(Actions(), "ClientBetsDeniedNoneGiven"), 1);
    client->AllowBets();

    // A history that cannot be read places nothing.
    cs->st.Exec("alter procedure C_WIN_NUM_HIST2 (I_COUNT INTEGER, I_RNG_ID VARCHAR(64)) "
                "returns (RES_WIN_NUM SMALLINT, RES_GAME_ID BIGINT) as begin RES_WIN_NUM = 1 / 0; suspend; end");
    EXPECT_TRUE(Cells(settled([&] { return client->HotNumbers(4); })).empty());
    EXPECT_EQ(bets->Count(), onTable);
}

TEST_F(BetCommandsTest, MaximumBetAroundTheCurrentCell)
{
    Open();
    Current(17);
    const std::vector<std::pair<int, int>> around17 = {{12, 3}, {11, 2}, {12, 2}, {11, 3}, {11, 4},
                                                       {12, 4}, {13, 2}, {13, 3}, {13, 4}};
    EXPECT_EQ(Cells([&] { return client->MaxBet(false); }), around17);
    EXPECT_EQ(Cells([&] { return client->MaxBet(false); }), around17);
    EXPECT_EQ(bets->Count(), 18);

    // A chip already on 17: only the cells around it.
    Open();
    Current(17);
    client->_AddBet(12, 3, 1);
    client->MaxBet(false);
    EXPECT_EQ(bets->getBet(12, 3), 1);
    EXPECT_EQ(bets->Count(), 9);

    // 34 in the last column: the left-hand cells only.
    Open();
    Current(34);
    EXPECT_EQ(Cells([&] { return client->MaxBet(false); }),
              (std::vector<std::pair<int, int>>{{24, 5}, {23, 4}, {24, 4}, {23, 5}}));

    // A street is refused with the packed cell.
    Open();
    client->SetCurrentBet(4, 0);
    Actions();
    EXPECT_EQ(client->MaxBet(false), -2);
    const std::vector<std::string> actions = Actions();
    EXPECT_NE(std::find(actions.begin(), actions.end(), "ClientWrongBetTypeNoneGiven:4"), actions.end());
    EXPECT_EQ(bets->Count(), 0);
}

TEST_F(BetCommandsTest, ClearAndUndo)
{
    TerminalFlavour = KORVA_FLAVOUR;
    Open();
    Current(17);
    client->_AddBet(12, 3, 2);
    client->_AddBet(15, 7, 3);
    const int red = bets->getBet(15, 7);
    Current(17);
    Actions();
    EXPECT_EQ(client->ButtonClear(true), 0);
    EXPECT_EQ(bets->Count(), red);
    EXPECT_EQ(client->PopupMessageString, "Last bet cleared");
    // The system GUI reads the popup's data as a C string.
    const std::vector<std::string> raised = Actions();
    const auto popup = std::find_if(raised.begin(), raised.end(),
                                    [](const std::string& a) { return a.rfind("ShowPopupMessage:", 0) == 0; });
    ASSERT_NE(popup, raised.end());
    EXPECT_STREQ(reinterpret_cast<const char*>(std::stoll(popup->substr(popup->find(':') + 1))), "Last bet cleared");
    EXPECT_EQ(client->ButtonClear(true), 1);
    EXPECT_EQ(bets->Count(), 0);
    EXPECT_EQ(client->PopupMessageString, "All bets cleared");
    ExpectBooksAgree();

    // Undo steps back one command at a time, down to the empty table.
    Open();
    EXPECT_EQ(client->BetsUndo(), -1);
    client->ZerroGame();
    client->Orphans();
    client->Serie58();
    EXPECT_EQ(bets->Count(), 15);
    EXPECT_EQ(client->BetsUndo(), 2);
    EXPECT_EQ(bets->Count(), 9);
    EXPECT_EQ(client->BetsUndo(), 2);
    EXPECT_EQ(client->BetsUndo(), 2);
    EXPECT_EQ(bets->Count(), 0);
    EXPECT_EQ(client->BetsUndo(), -1);
    ExpectBooksAgree();
}

TEST_F(BetCommandsTest, RepeatAndMemoryAcrossRounds)
{
    Open(false, 100);
    client->ZerroGame();           // 4 chips
    client->_AddBet(12, 3, 3);     // 17
    EXPECT_EQ(client->MemoryGame(), 1);
    EXPECT_EQ(bets->Count(), 7);
    // The round ends (lost) and the next one opens.
    client->DenyBets();
    client->SaveBets();
    client->CalculateWins(2);
    ASSERT_EQ(client->UnregisterClient(static_cast<long>(game)), 0);
    const uint64_t second = cs->OpenBets();
    ASSERT_EQ(bets->Count(), 0);

    EXPECT_EQ(client->RepeatBets(), 1);
    EXPECT_EQ(bets->Count(), 7);
    EXPECT_EQ(client->RepeatBets(), 1);   // doubles every stake
    EXPECT_EQ(bets->getBet(12, 3), 6);
    EXPECT_EQ(bets->Count(), 14);
    ExpectBooksAgree(93);

    // The saved round comes back by its id, with its number in the pop-up.
    EXPECT_EQ(client->GetBetsValueFromGame(static_cast<long>(game)), 7);
    EXPECT_EQ(client->GetBetsValueFromGame(static_cast<long>(second)), 0);
    EXPECT_EQ(client->RepeatBetsFromGame(static_cast<long>(second)), -1);
    EXPECT_EQ(bets->Count(), 14);
    EXPECT_EQ(client->RepeatBetsFromGame(static_cast<long>(game)), 2);
    EXPECT_EQ(bets->Count(), 7);
    EXPECT_EQ(client->PopupMessageString, "Game: " + std::to_string(game));

    // The memory on an empty table.
    client->ButtonClear(true);
    client->ButtonClear(true);
    ASSERT_EQ(bets->Count(), 0);
    EXPECT_EQ(client->MemoryGame(), 2);
    EXPECT_EQ(bets->Count(), 7);
    ExpectBooksAgree(93);
}

// A repeat that uses up the credit exactly is all placed: the empty cells
// after the last stake are no refused placements.
TEST_F(BetCommandsTest, RepeatUsingTheWholeCredit)
{
    Open(false, 7);
    client->ZerroGame();
    client->_AddBet(12, 3, 3);
    client->DenyBets();
    client->SaveBets();
    client->CalculateWins(2);
    ASSERT_EQ(client->UnregisterClient(static_cast<long>(game)), 0);
    client->balance->PayIn(credit::CREDIT_CASHABLE, 7);
    cs->OpenBets();
    EXPECT_EQ(client->RepeatBets(), 1);
    EXPECT_EQ(bets->Count(), 7);
    EXPECT_EQ(client->balance->GetBettableCredit().Total(), 0);
    // The same table again, with no credit left: refused.
    EXPECT_EQ(client->RepeatBets(), -2);
    EXPECT_EQ(bets->Count(), 7);
}
