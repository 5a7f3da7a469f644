// The boards through touches and a round: on each style's board a touch on
// each kind of bet position places the bet in the book and draws its chip;
// on the KORVA board bets close
// redraws the chips from the book; the win marks the won cells and animates
// the won and lost chips on the hand-driven clock; the next round clears.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "support/BoardStation.h"
#include "support/GuiTestApplication.h"
#include "terminal/app/TBoardLayouts.h"
#include "terminal/round/TBets.h"

namespace {

struct Touch {
    bool doubleZero, track;
    int x, y;
    const char* kind;
};

class BoardTouchTest : public ::testing::TestWithParam<std::tuple<boardgeo::TBoardStyle, bool>> {};

TEST_P(BoardTouchTest, ATouchOnEachKindOfPositionBetsAndDrawsTheChip)
{
    const boardgeo::TBoardStyle style = std::get<0>(GetParam());
    const bool dz = std::get<1>(GetParam());
    BoardStation b(style, dz);
    ASSERT_EQ(b.loadResult, 0);
    b.cs.client->balance->PayIn(credit::CREDIT_CASHABLE, 10000);
    b.cs.OpenBets();
    b.cs.client->SetBettingChipValue(1);
    b.pb->SetBetModeDrag();
    std::vector<Touch> touches = {
        {dz, false, 2, 1, "straight up"}, {dz, false, 3, 1, "split"},   {dz, false, 2, 6, "street"},
        {dz, false, 3, 2, "corner"},      {dz, false, 3, 6, "six line"}, {dz, false, 1, 2, "trio"},
        {dz, false, 1, 6, dz ? "five numbers" : "zero corner"},          {dz, false, 0, dz ? 5 : 3, "zero"},
        {dz, false, 5, 8, "dozen"},       {dz, false, 15, 7, "red"},     {dz, false, 25, 1, "column"},
        {dz, false, 23, 7, "19-36"},      {dz, true, 12, 3, "17 on the racetrack"},
    };
    // UDN's racetrack has the even chances instead of the wheel's splits.
    if (style == boardgeo::STYLE_UDN) {
        touches.push_back({dz, true, 11, 7, "black on the racetrack"});
    } else {
        touches.push_back({dz, true, 0, 9, "first track split"});
        touches.push_back({dz, true, dz ? 11 : 10, 10, "last track split"});
    }
    if (dz) {
        ASSERT_NE(b.board->Spot(false, 0, 3), nullptr);   // the 0 / 00 split
    }
    int credit = 0;
    for (const Touch& t : touches) {
        if (t.track != b.board->TrackMode)
            b.ShowView(t.track);
        THotSpot* spot = b.board->Spot(t.track, t.x, t.y);
        ASSERT_NE(spot, nullptr) << t.kind;
        const int sx = spot->GetSnapPointX() + TBoardGraphics::pbX, sy = spot->GetSnapPointY() + TBoardGraphics::pbY;
        b.Touch(sx, sy);
        // One chip, or the position's minimum where that is more.
        const int bet = b.cs.bets->getBet(t.x, t.y);
        EXPECT_GE(bet, 1) << t.kind;
        EXPECT_LE(bet, std::max(1, b.cs.bets->GetMinimalLimit(t.x, t.y))) << t.kind;
        credit += bet;
        EXPECT_EQ(b.cs.client->GetBetCredit(), credit) << t.kind;
        b.Frame();
        EXPECT_EQ(spot->getChipState(), TBoardChip::csNormal) << t.kind;
        // The chip's picture where the finger was (its left or top edge:
        // the value text covers the middle, a number's caption may cover
        // one side).
        const int index = spot->ChipIndex(spot->getValue());
        ASSERT_GE(index, 0) << t.kind;
        const uint32_t chip = BoardStation::ChipColour(index);
        EXPECT_TRUE(b.Pixel(sx - TBoardChip::chipW / 2 + 3, sy) == chip || b.Pixel(sx, sy - TBoardChip::chipH / 2 + 3) == chip)
            << t.kind;
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, BoardTouchTest,
                         ::testing::Combine(::testing::Values(boardgeo::STYLE_KORVA, boardgeo::STYLE_PERUX,
                                                              boardgeo::STYLE_UDN, boardgeo::STYLE_NARO,
                                                              boardgeo::STYLE_NARO2, boardgeo::STYLE_TRIVEXA),
                                            ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<boardgeo::TBoardStyle, bool>>& i) {
                             return std::string(boardgeo::Screen(std::get<0>(i.param)).folder) +
                                    (std::get<1>(i.param) ? "DoubleZero" : "SingleZero");
                         });

TEST(BoardRound, ChipsFollowTheRoundFromBetsOpenToTheNextClear)
{
    BoardStation b(boardgeo::STYLE_KORVA, false);
    ASSERT_EQ(b.loadResult, 0);
    TBoardGraphics& board = *b.board;
    b.cs.client->balance->PayIn(credit::CREDIT_CASHABLE, 10000);
    b.cs.OpenBets();
    board.OnBetsOpen();
    b.cs.client->SetBettingChipValue(5);
    // 17 straight up (12,3) wins, red (15,7) loses.
    b.cs.client->AddBet(12, 3);
    b.cs.client->AddBet(15, 7);
    b.Frame();
    THotSpot* straight = board.Spot(false, 12, 3);
    THotSpot* red = board.Spot(false, 15, 7);
    EXPECT_EQ(straight->getChipState(), TBoardChip::csNormal);
    // The book, not the chips, counts at bets close.
    straight->drawEmpty();
    board.OnBetsClose();
    EXPECT_EQ(straight->getChipState(), TBoardChip::csNormal);
    EXPECT_EQ(straight->getValue(), static_cast<int>(b.cs.client->CreditToVirtualCredit(b.cs.bets->getBet(12, 3))));
    EXPECT_EQ(board.Spot(true, 12, 3)->getChipState(), TBoardChip::csNormal);   // the racetrack's 17 too

    b.cs.bets->Calculate(17);
    board.AfterCalculateWins("", reinterpret_cast<void*>(intptr_t(17)), nullptr);
    EXPECT_TRUE(board.isGUIDone());
    EXPECT_EQ(board.Cell(false, B17)->GetDrawState(), TBoardButton::dsWon);
    EXPECT_EQ(board.Cell(false, BBLACK)->GetDrawState(), TBoardButton::dsWon);
    EXPECT_EQ(board.Cell(false, BRED)->GetDrawState(), TBoardButton::dsNormal);
    EXPECT_EQ(straight->getChipState(), TBoardChip::csWon);
    EXPECT_EQ(red->getChipState(), TBoardChip::csLost);
    // The total win is written on the number.
    EXPECT_FALSE(board.Cell(false, B17)->GetButtonCaption().empty());
    EXPECT_TRUE(board.isChipAnimationEnabled());

    // Fall and rotate: the lost chip falls, the won one turns.
    const int redY = red->getDrawY();
    b.Frame();
    for (int i = 0; i < 10; ++i) {
        b.h.Advance(50);
        b.Frame();
    }
    EXPECT_GT(red->getDrawY(), redY + 20);
    EXPECT_GT(straight->getAngle(), 0);

    // Next round: bets open stops the animation; the clear empties the board.
    board.OnBetsOpen();
    EXPECT_FALSE(board.isChipAnimationEnabled());
    board.clearButtons();
    board.clearChips();
    EXPECT_FALSE(board.isGUIDone());
    EXPECT_EQ(straight->getChipState(), TBoardChip::csEmpty);
    EXPECT_EQ(board.Cell(false, B17)->GetDrawState(), TBoardButton::dsNormal);
}

TEST(BoardRound, FadingLostChipsAreGoneAfterAboutOneSecond)
{
    BoardStation b(boardgeo::STYLE_KORVA, false);
    ASSERT_EQ(b.loadResult, 0);
    b.cs.st.Param("WIN_CHIP_ANIMATION", "0");
    TBoardGraphics& board = *b.board;
    b.cs.client->balance->PayIn(credit::CREDIT_CASHABLE, 1000);
    b.cs.OpenBets();
    board.OnBetsOpen();
    b.cs.client->SetBettingChipValue(5);
    b.cs.client->AddBet(15, 7);
    b.Frame();
    board.OnBetsClose();
    b.cs.bets->Calculate(17);
    board.AfterCalculateWins("", reinterpret_cast<void*>(intptr_t(17)), nullptr);
    b.Frame();   // the first frame of the animation
    EXPECT_EQ(board.ChipsAlpha(), 255);
    b.h.Advance(500);
    b.Frame();
    EXPECT_GT(board.ChipsAlpha(), 0);
    b.h.Advance(600);
    b.Frame();
    EXPECT_EQ(board.ChipsAlpha(), 0);
}

TEST(BoardRound, NoBetsNoAnimationAndAWinOutsideTheWheelIsIgnored)
{
    BoardStation b(boardgeo::STYLE_KORVA, false);
    ASSERT_EQ(b.loadResult, 0);
    TBoardGraphics& board = *b.board;
    board.OnBetsClose();
    board.AfterCalculateWins("", reinterpret_cast<void*>(intptr_t(38)), nullptr);
    EXPECT_EQ(board.Cell(false, B_0)->GetDrawState(), TBoardButton::dsNormal);
    board.AfterCalculateWins("", reinterpret_cast<void*>(intptr_t(0)), nullptr);
    EXPECT_EQ(board.Cell(false, B_0)->GetDrawState(), TBoardButton::dsWon);
    for (int id : {BRED, BBLACK, BEVEN, BOOD, B1TO18, B1ST12, B12TO1, B22TO1, B32TO1})
        EXPECT_EQ(board.Cell(false, id)->GetDrawState(), TBoardButton::dsNormal) << id;
    EXPECT_FALSE(board.isChipAnimationEnabled());
}

// Clear board-sized layers are made at their first drawing: a round without
// bets holds none, a bet draws its chip in both views' chip layers, a lost
// chip and a caption make theirs.
TEST(BoardRound, ChipAndCaptionLayersAreMadeByWhatIsFirstDrawnIntoThem)
{
    BoardStation b(boardgeo::STYLE_KORVA, false);
    ASSERT_EQ(b.loadResult, 0);
    TBoardGraphics& board = *b.board;
    // Per view: the normal and won chips', the lost chips', the dragged
    // chips' and the captions' layer.
    auto made = [&board](bool track) {
        TBoardChipResource* r = board.ChipResource(track);
        return std::vector<bool>{r->pNormalWinChipsLayer.Made() != nullptr, r->pLostChipsLayer.Made() != nullptr,
                                 r->pDraggedChipsLayer.Made() != nullptr, board.CaptionLayer(track) != nullptr};
    };
    const std::vector<bool> none = {false, false, false, false};
    auto round = [&](int win) {
        board.OnBetsClose();
        b.cs.bets->Calculate(win);
        board.AfterCalculateWins("", reinterpret_cast<void*>(intptr_t(win)), nullptr);
        b.Frame();
    };
    b.Frame();
    b.cs.OpenBets();
    board.OnBetsOpen();
    b.Frame();
    round(17);
    EXPECT_EQ(made(false), none);
    EXPECT_EQ(made(true), none);

    b.cs.client->balance->PayIn(credit::CREDIT_CASHABLE, 1000);
    b.cs.OpenBets();
    board.OnBetsOpen();
    board.clearChips();
    b.cs.client->SetBettingChipValue(5);
    b.cs.client->AddBet(12, 3);   // 17 straight up
    b.Frame();
    EXPECT_EQ(made(false), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(made(true), (std::vector<bool>{true, false, false, false}));
    THotSpot* straight = board.Spot(false, 12, 3);
    const int sx = straight->GetSnapPointX() + TBoardGraphics::pbX, sy = straight->GetSnapPointY() + TBoardGraphics::pbY;
    const uint32_t chip = BoardStation::ChipColour(straight->ChipIndex(straight->getValue()));
    EXPECT_TRUE(b.Pixel(sx - TBoardChip::chipW / 2 + 3, sy) == chip || b.Pixel(sx, sy - TBoardChip::chipH / 2 + 3) == chip);

    // 17 loses: its chip goes to the lost layer; a number with a bet on it
    // wins: its caption shows the win.
    round(18);
    EXPECT_EQ(made(false), (std::vector<bool>{true, true, false, false}));
    b.cs.OpenBets();
    board.OnBetsOpen();
    board.clearChips();
    b.cs.client->AddBet(12, 3);
    b.Frame();
    round(17);
    EXPECT_EQ(made(false), (std::vector<bool>{true, true, false, true}));
    EXPECT_FALSE(board.Cell(false, B17)->GetButtonCaption().empty());
}

TEST(BoardLoad, ALayoutWithoutItsModulesReportsTheFailure)
{
    for (int style = boardgeo::STYLE_KORVA; style <= boardgeo::STYLE_TRIVEXA; ++style) {
        GuiTestApplication app;
        TestGuiModule gui;
        app.UseGui(&gui);
        TBoardGraphicsLayout* board = boardlayouts::Create(static_cast<boardgeo::TBoardStyle>(style));
        EXPECT_EQ(board->Init(&app, "BoardGraphics1", &app, -1), -1) << style;
        EXPECT_EQ(board->Spot(false, 2, 1), nullptr) << style;
        EXPECT_EQ(board->Cell(true, 0), nullptr) << style;
        app.UseGui(nullptr);
    }
}

} // namespace

namespace {

// The bets a touch placed: on straight-up cells and on the wheel's splits.
std::pair<int, int> PlacedStraightsAndSplits(BoardStation& b)
{
    int straights = 0, splits = 0;
    for (int x = 0; x < TBoardGraphics::W; ++x)
        for (int y = 0; y < TBoardGraphics::H; ++y)
            if (b.cs.bets->getBet(x, y) > 0)
                ++(y >= 9 ? splits : straights);
    return {straights, splits};
}

// A touch on a racetrack sector area places its announced bet, as
// straight-ups or as the wheel's splits by the area and the setting.
TEST(BoardSectors, ATouchOnASectorAreaPlacesItsAnnouncedBet)
{
    struct Case {
        boardgeo::TBoardStyle style;
        bool doubleZero;
        int gx;
        int setting;       // the playboard's straight-up (0) or split setting
        bool splits;       // the form placed
    };
    const Case cases[] = {
        {boardgeo::STYLE_NARO2, false, 13, 0, false},  {boardgeo::STYLE_NARO2, false, 13, 1, true},
        {boardgeo::STYLE_NARO2, false, 21, 0, false},  {boardgeo::STYLE_NARO2, false, 21, 1, false},
        {boardgeo::STYLE_TRIVEXA, false, 21, 1, false}, {boardgeo::STYLE_TRIVEXA, true, 25, 0, true},
        {boardgeo::STYLE_PERUX, false, 21, 1, false},  {boardgeo::STYLE_PERUX, false, 23, 1, true},
        {boardgeo::STYLE_NARO, true, 12, 0, false},
    };
    for (const Case& c : cases) {
        BoardStation b(c.style, c.doubleZero);
        ASSERT_EQ(b.loadResult, 0);
        b.cs.client->balance->PayIn(credit::CREDIT_CASHABLE, 100000);
        b.cs.OpenBets();
        b.cs.client->SetBettingChipValue(1);
        b.pb->SetBetModeDrag();
        b.pb->mTrackGamesPlainCheval = c.setting;
        b.ShowView(true);
        THotSpot* area = b.board->Spot(true, c.gx, 10);
        ASSERT_NE(area, nullptr);
        EXPECT_FALSE(area->CanBeCurrent());
        // A point of the area's own (a bent band's middle may lie outside it).
        const SDL_Rect r = area->GetBounds();
        SDL_Point at{-1, -1};
        for (int y = r.y; y < r.y + r.h && at.x < 0; y += 3)
            for (int x = r.x; x < r.x + r.w && at.x < 0; x += 3)
                if (b.board->getHotSpotGuiXY(x + TBoardGraphics::pbX, y + TBoardGraphics::pbY) == area)
                    at = {x + TBoardGraphics::pbX, y + TBoardGraphics::pbY};
        const std::string what = std::string(boardgeo::Screen(c.style).folder) + " " + std::to_string(c.gx);
        ASSERT_GE(at.x, 0) << what;
        b.Touch(at.x, at.y);
        // As splits (the orphelins keep 1 straight up), or straight-ups only.
        const std::pair<int, int> placed = PlacedStraightsAndSplits(b);
        if (c.splits) {
            EXPECT_GT(placed.second, 2) << what;
            EXPECT_LE(placed.first, 1) << what;
        } else {
            EXPECT_GT(placed.first, 3) << what;
            EXPECT_EQ(placed.second, 0) << what;
        }
    }
}

} // namespace
