// The passive number widgets drawn by the software renderer: the time bar,
// the win-number bars and the win-number block.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/CachedImage.h"
#include "support/WidgetHarness.h"
#include "TSwipeData.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleNumberBar.h"
#include "terminal/gui/comp/TStyleNumberBar2.h"
#include "terminal/gui/comp/TStyleNumberBlock.h"
#include "terminal/gui/comp/TStyleTimeBar.h"

namespace {

gcn::Image* Img(const std::string& name) { return CachedImage(name); }

constexpr uint32_t kRed = 0xC00000, kBlack = 0x202020, kGreen = 0x00A000;
constexpr uint32_t kRedL = 0xFF4040, kBlackL = 0x404040, kGreenL = 0x40FF40;

// Tiles of one colour per kind, the large ones in their own colours.
void WriteTiles(WidgetHarness& h, int w, int hgt, int wl, int hl)
{
    h.WritePng("red.png", w, hgt, kRed);
    h.WritePng("blk.png", w, hgt, kBlack);
    h.WritePng("grn.png", w, hgt, kGreen);
    h.WritePng("redL.png", wl, hl, kRedL);
    h.WritePng("blkL.png", wl, hl, kBlackL);
    h.WritePng("grnL.png", wl, hl, kGreenL);
}

template <class W>
void SetTiles(W& w, bool large)
{
    w.SetRedImage(Img("red.png"));
    w.SetBlkImage(Img("blk.png"));
    w.SetGrnImage(Img("grn.png"));
    if (large) {
        w.SetRedImageL(Img("redL.png"));
        w.SetBlkImageL(Img("blkL.png"));
        w.SetGrnImageL(Img("grnL.png"));
    }
}

// ---- time bar

TEST(TimeBar, PositionIsClampedAndGlidesByTimeOntoItsTarget)
{
    WidgetHarness h(200, 40);
    TStyleTimeBar bar;
    bar.SetPosition(150, false);
    EXPECT_EQ(bar.mCurrentPos, 100);
    bar.SetPosition(-3, false);
    EXPECT_EQ(bar.mCurrentPos, 0);
    bar.SetMax(50);   // the scale stays 0..100

    // However many turns run, the position follows the clock: nothing moves
    // within a step, every step covers an equal share, and the last one
    // lands exactly on the target.
    constexpr int kSteps = TStyleTimeBar::kGlideMs / TStyleTimeBar::kStepMs;
    bar.SetPosition(60, true);
    for (int i = 0; i < 50; ++i)
        bar.AnimateTask();
    EXPECT_EQ(bar.mCurrentPos, 0);
    EXPECT_TRUE(bar.Moving());
    h.Advance(TStyleTimeBar::kStepMs);
    bar.AnimateTask();
    EXPECT_DOUBLE_EQ(bar.mCurrentPos, 60.0 / kSteps);
    h.Advance(TStyleTimeBar::kGlideMs);
    bar.AnimateTask();
    EXPECT_EQ(bar.mCurrentPos, 60);
    EXPECT_FALSE(bar.Moving());

    // A new target during a glide glides on from where the bar stands, and
    // the same target again does not start the glide over.
    bar.SetPosition(10, true);
    h.Advance(TStyleTimeBar::kStepMs * (kSteps - 1));
    bar.SetPosition(10, true);
    bar.AnimateTask();
    EXPECT_DOUBLE_EQ(bar.mCurrentPos, 60 - 50.0 * (kSteps - 1) / kSteps);
    const double from = bar.mCurrentPos;
    bar.SetPosition(30, true);
    h.Advance(TStyleTimeBar::kStepMs);
    bar.AnimateTask();
    EXPECT_DOUBLE_EQ(bar.mCurrentPos, from + (30 - from) / kSteps);
    h.Advance(TStyleTimeBar::kGlideMs);
    bar.AnimateTask();
    EXPECT_EQ(bar.mCurrentPos, 30);
    EXPECT_FALSE(bar.Moving());

    // Targets that come faster than the steps (the betting time's percent
    // on a short round) still move the bar at every step.
    bar.SetPosition(100, false);
    for (int percent = 99, ms = 0; ms <= static_cast<int>(TStyleTimeBar::kStepMs); --percent, ms += 10) {
        bar.SetPosition(percent, true);
        bar.AnimateTask();
        h.Advance(10);
    }
    EXPECT_LT(bar.mCurrentPos, 100.0);

    // Without full-up animation a bar at 0 jumps; one at 10 animates.
    TStyleTimeBar jump;
    jump.AnimateFullUp = false;
    jump.SetPosition(40, true);
    EXPECT_EQ(jump.mCurrentPos, 40);
    jump.SetPosition(10, false);
    jump.SetPosition(40, true);
    EXPECT_EQ(jump.mCurrentPos, 10);
}

TEST(TimeBar, FullPartShrinksTowardsItsEdge)
{
    WidgetHarness h(200, 40);
    h.WritePng("full.png", 200, 10, 0xFF0000);
    h.WritePng("empty.png", 200, 10, 0x0000FF);
    auto* bar = new TStyleTimeBar();
    bar->setSize(200, 10);
    h.top->add(bar, 0, 0);
    bar->SetFullImage(Img("full.png"));
    bar->SetEmptyImage(Img("empty.png"));

    // No direction: only the empty picture.
    bar->SetPosition(0, false);
    h.Draw();
    EXPECT_EQ(h.Pixel(5, 5), 0x0000FFu);

    struct Case {
        bool left;
        double pos;
        int redFrom, redTo;   // [from, to) red, the rest blue
    } cases[] = {{true, 0.0, 0, 200},    {true, 0.004, 0, 200}, {true, 25, 0, 150},
                 {false, 25, 50, 200},   {true, 99.95, 0, 0},   {false, 100, 0, 0}};
    for (const Case& c : cases) {
        if (c.left)
            bar->SetRunToLeft();
        else
            bar->SetRunToRight();
        bar->mCurrentPos = c.pos;
        bar->mTargetPos = static_cast<int>(c.pos);
        h.Draw();
        for (int x : {0, 49, 50, 149, 150, 199}) {
            const bool red = x >= c.redFrom && x < c.redTo;
            EXPECT_EQ(h.Pixel(x, 5), red ? 0xFF0000u : 0x0000FFu) << c.pos << " left " << c.left << " x " << x;
        }
    }
    h.top->remove(bar);
    delete bar;
}

// ---- win-number bars

TEST(NumberBar, SlotsColoursAndCount)
{
    WidgetHarness h(300, 60);
    TStyleNumberBar bar(h.top, 0, 0, 300, 60);
    struct {
        int number, colour;
    } colours[] = {{0, 1}, {37, 1}, {2, 2}, {11, 2}, {29, 2}, {1, 3}, {12, 3}, {36, 3}, {38, 0}, {-5, 0}};
    for (const auto& c : colours)
        EXPECT_EQ(TStyleNumberBar::ColorCode(c.number), c.colour) << c.number;

    for (int n : {3, 38, -5, 4, 5})
        bar.AddNumber(n, 0);
    EXPECT_TRUE(bar.IsEmpty());   // only three valid numbers
    bar.AddNumber(6, 0);
    EXPECT_TRUE(bar.IsEmpty());
    bar.AddNumber(7, 0);
    EXPECT_FALSE(bar.IsEmpty());
    EXPECT_EQ(bar.numbers[0].Number, 7);
    EXPECT_EQ(bar.numbers[2].Number, 5);
    EXPECT_EQ(bar.numbers[3].Number, 4);
    EXPECT_EQ(bar.numbers[4].Color, 0);   // -5 kept without a colour

    bar.ClearAll();
    EXPECT_TRUE(bar.IsEmpty());
    EXPECT_EQ(bar.numbers[0].Tag, -1);
    for (int n = 0; n < 51; ++n)
        bar.AddNumber(n % 37, n);
    EXPECT_EQ(bar.numbers[49].Tag, 1);   // the first one fell off

    // Ten shown, all fifty shifted: reversing turns only the newest ten.
    bar.ClearAll();
    bar.NumbersToDraw = 10;
    for (int n = 1; n <= 20; ++n)
        bar.AddNumber(n, 0);
    bar.ReverseOrder();
    EXPECT_EQ(bar.numbers[0].Number, 11);
    EXPECT_EQ(bar.numbers[9].Number, 20);
    EXPECT_EQ(bar.numbers[10].Number, 10);
    EXPECT_EQ(bar.Count, 10);
    bar.SetLastNumber(33, 0);
    EXPECT_EQ(bar.numbers[0].Number, 33);
    EXPECT_EQ(bar.numbers[1].Number, 12);
    EXPECT_EQ(bar.Count, 10);
}

TEST(NumberBar, HorizontalAndVerticalPlacement)
{
    WidgetHarness h(320, 320);
    WriteTiles(h, 50, 20, 50, 40);
    auto* bar = new TStyleNumberBar(h.top, 0, 0, 300, 60, h.font.get());
    SetTiles(*bar, true);
    bar->FirstGapWidth = 5;
    bar->NormalGapWidth = 5;
    bar->SetRedBlackOffset(4);
    for (int i = 0; i < 8; ++i)
        bar->AddNumber(i % 2 == 0 ? 2 : 1, 0);   // newest 1 (red), then 2 (black), ...
    bar->AddNumber(0, 0);
    h.Draw();
    // Newest: large green at x 0, 40 high, centred.
    EXPECT_EQ(h.Pixel(1, 11), kGreenL);
    // Slots 1..5 at x 55, 110, 165, 220, 275: red 4 px up, black 4 px down.
    const int xs[] = {55, 110, 165, 220, 275};
    for (int i = 0; i < 5; ++i) {
        const bool red = i % 2 == 0;
        const int top = (60 - 20) / 2 + (red ? -4 : 4);
        EXPECT_EQ(h.Pixel(xs[i] + 1, top), red ? kRed : kBlack) << i;
        EXPECT_EQ(h.Pixel(xs[i] + 1, top - 1), 0u) << i;
        EXPECT_EQ(h.Pixel(xs[i] - 3, 30), 0u) << i;   // the gap
    }
    // The sixth is cut by the bar's edge and drawing stops there.
    EXPECT_EQ(h.Pixel(296, 20 - 4 + 1), kRed);
    EXPECT_EQ(h.Pixel(305, 30), 0u);

    // Vertical: the newest sits on the bottom edge, the older ones above.
    h.top->remove(bar);
    delete bar;
    auto* column = new TStyleNumberBar(h.top, 0, 0, 60, 300, h.font.get());
    SetTiles(*column, true);
    column->SetVertical(true);
    for (int n : {1, 2, 3})
        column->AddNumber(n, 0);
    h.Draw();
    EXPECT_EQ(h.Pixel(10, 299), kRedL);         // 3, large, bottom edge
    EXPECT_EQ(h.Pixel(10, 259), 0u);            // above the large one
    EXPECT_EQ(h.Pixel(10, 300 - 40 - 50), kBlack);   // 2: pen rose by the width 50
    h.top->remove(column);
    delete column;
}

// Records the actions its children raise.
class ActionPanel : public TStyleContainer {
public:
    using TStyleContainer::TStyleContainer;
    void action(const gcn::ActionEvent& e) override { ids.push_back(e.getId()); }
    std::vector<std::string> ids;
};

TEST(NumberBar2, ButtonsTakeCaptionsPicturesAndRaiseHistoryButton)
{
    WidgetHarness h(400, 100);
    WriteTiles(h, 30, 30, 30, 30);
    h.WritePng("redNB.png", 30, 30, 0x600000);
    h.WritePng("redLNB.png", 30, 30, 0x700000);
    auto* panel = new ActionPanel(h.top, 0, 0, 400, 100);
    auto* bar = new TStyleNumberBar2(5, 4, 6, 30, 30, 0, 0, false, gcn::Color(255, 255, 255), panel, 0, 0, 400, 40,
                                     h.font.get());
    SetTiles(*bar, true);
    bar->SetRedNoBetsImage(Img("redNB.png"));
    bar->SetRedNoBetsImageL(Img("redLNB.png"));
    bar->SetRedBlackOffset(3);
    ASSERT_NE(bar->Buttons[4], nullptr);
    EXPECT_EQ(bar->Buttons[5], nullptr);
    EXPECT_EQ(bar->Buttons[1]->getX(), 30 + 6);
    EXPECT_EQ(bar->Buttons[2]->getX(), 30 + 6 + 34);

    bar->AddNumber(1, 1001);   // a game with bets
    bar->AddNumber(3, 0);      // no bets
    bar->AddNumber(37, 1003);
    EXPECT_EQ(bar->Buttons[0]->getCaption(), "00");
    EXPECT_EQ(bar->Buttons[1]->getCaption(), "3");
    EXPECT_EQ(bar->Buttons[1]->Tag, 0);
    EXPECT_EQ(bar->Buttons[3]->getCaption(), "");
    EXPECT_EQ(bar->Buttons[1]->getNormalImage(), Img("redNB.png"));
    EXPECT_EQ(bar->Buttons[2]->getNormalImage(), bar->RedImage);
    // Red after the first moves down with its caption.
    EXPECT_EQ(bar->Buttons[1]->getY(), 5 + 3);
    EXPECT_EQ(bar->Buttons[1]->drawTxtYOfset, 3);

    h.Draw();
    EXPECT_EQ(h.Pixel(30 + 6 + 2, 5 + 3 + 1), 0x600000u);
    h.Tap(30 + 6 + 34 + 15, 20);
    ASSERT_FALSE(panel->ids.empty());
    EXPECT_EQ(panel->ids.back(), "historyButton");

    bar->ClearAll();
    for (TStyleButton2* b : {bar->Buttons[0], bar->Buttons[1], bar->Buttons[4]}) {
        EXPECT_EQ(b->getCaption(), "");
        EXPECT_EQ(b->Tag, -1);
        EXPECT_EQ(b->getNormalImage(), nullptr);
    }
    h.top->remove(panel);
    delete panel;
}

// ---- win-number block

TEST(NumberBlock, DataTextsStayWithTheirSlotAndTheLargeHeaderStandsApart)
{
    WidgetHarness h(400, 200);
    WriteTiles(h, 20, 20, 40, 40);
    auto* block = new TStyleNumberBlock(h.top, 0, 0, 400, 200, 2, h.font.get());
    block->AddNumber(7, "3x");
    block->AddNumber(12);
    EXPECT_EQ(block->numbers[0].Number, 12);
    EXPECT_EQ(block->numbers[0].Data, "3x");
    EXPECT_EQ(block->numbers[1].Data, "3x");
    block->AddNumber(40, "x");
    EXPECT_EQ(block->numbers[0].Color, 0);
    block->ClearAll();
    EXPECT_EQ(block->numbers[1].Number, -1);
    EXPECT_EQ(block->numbers[1].Data, "");

    // Ten shown in two rows of five; with the header the first row is the
    // header and slots 1..4, the second slots 5..9.
    block->NumbersToDraw = 10;
    block->NormalGapWidth = 5;
    block->FirstGapWidth = 10;
    SetTiles(*block, true);
    for (int n : {9, 8, 7, 6, 5, 4, 3, 2, 1, 0})
        block->AddNumber(n);   // slot i holds number i
    h.Draw();
    EXPECT_EQ(h.Pixel(1, 1), kGreenL);                 // 0 large
    EXPECT_EQ(h.Pixel(50 + 1, 1), kRed);               // 1 after the gap of 10
    EXPECT_EQ(h.Pixel(50 + 3 * 25 + 1, 1), kBlack);    // 4
    EXPECT_EQ(h.Pixel(50 + 4 * 25 + 1, 1), 0u);        // nothing after 4 in row 1
    EXPECT_EQ(h.Pixel(1, 25 + 1), kRed);               // 5 starts row 2 (pitch = width 20 + 5)
    EXPECT_EQ(h.Pixel(4 * 25 + 1, 25 + 1), kRed);      // 9

    // Without large pictures slots 0..4 all sit in the first row.
    block->RedImageL = block->GrnImageL = block->BlkImageL = nullptr;
    h.Draw();
    EXPECT_EQ(h.Pixel(1, 1), kGreen);
    EXPECT_EQ(h.Pixel(4 * 25 + 1, 1), kBlack);
    EXPECT_EQ(h.Pixel(1, 26), kRed);   // 5
    h.top->remove(block);
    delete block;
}

TEST(NumberBlock, GridRowsSwipeLimitsAndScrollIndicator)
{
    WidgetHarness h(300, 300);
    WriteTiles(h, 20, 20, 40, 40);
    auto* block = new TStyleNumberBlock(h.top, 0, 0, 90, 200, 3, h.font.get());
    SetTiles(*block, false);
    block->SetVertical(true);
    block->NumbersToDraw = 9;
    block->NormalGapHeight = 10;
    for (int n : {9, 8, 7, 6, 5, 4, 3, 2, 1})
        block->AddNumber(n);
    h.Draw();
    // Three columns of 30: tiles centred at 5, 35, 65; rows at 0, 30, 60.
    EXPECT_EQ(h.Pixel(6, 1), kRed);      // 1
    EXPECT_EQ(h.Pixel(36, 1), kBlack);   // 2
    EXPECT_EQ(h.Pixel(6, 31), kBlack);   // 4
    EXPECT_EQ(h.Pixel(66, 61), kRed);    // 9
    EXPECT_EQ(h.Pixel(6, 25), 0u);

    // Content (3 rows of 30) shorter than 200: down clamps to 200 - 90.
    block->SwipeDown();
    EXPECT_EQ(block->Swipe, 200 - 90);
    block->SwipeUp();
    EXPECT_EQ(block->Swipe, 0);
    block->SwipeUp();
    EXPECT_EQ(block->Swipe, 0);

    // 500 numbers in 10 columns: down stops where the 50th row reaches the bottom.
    block->rows = 10;
    block->NumbersToDraw = 500;
    for (int i = 0; i < 200; ++i)
        block->SwipeDown();
    EXPECT_EQ(block->Swipe, 200 - 50 * 30);

    // A swipe gesture moves it by its distance; sideways does nothing.
    block->Swipe = 0;
    block->setFocusable(true);
    block->setEnabled(true);
    block->requestFocus();
    h.Swipe(TSwipeData::LEFT, 10, 10, -40, 0);
    EXPECT_EQ(block->Swipe, 0);
    h.Swipe(TSwipeData::UP, 10, 10, 0, 30);
    EXPECT_EQ(block->Swipe, 0);
    h.Swipe(TSwipeData::DOWN, 10, 100, 0, -60);
    EXPECT_EQ(block->Swipe, -60);

    // A focusable block draws its indicator; at the top the thumb is at y 10.
    block->Swipe = 0;
    h.Draw();
    EXPECT_EQ(h.Pixel(88, 12), 0xFFFFFFu);
    EXPECT_EQ(h.Pixel(88, 25), 0x818181u);
    h.top->remove(block);
    delete block;
}

TEST(NumberBlock, AReversedRowWithFewerNumbersThanPlacesStartsWithItsNumbers)
{
    WidgetHarness h(300, 60);
    WriteTiles(h, 20, 20, 20, 20);
    auto* block = new TStyleNumberBlock(h.top, 0, 0, 300, 30, 1, h.font.get());
    SetTiles(*block, false);
    block->NumbersToDraw = 8;
    block->NormalGapWidth = 5;
    for (int n : {1, 2, 3})
        block->AddNumber(n);
    block->ReverseOrder();   // the hot row: most frequent first, empty places in front
    EXPECT_EQ(block->numbers[0].Number, -1);
    h.Draw();
    EXPECT_EQ(h.Pixel(1, 1), kRed);        // 1
    EXPECT_EQ(h.Pixel(26, 1), kBlack);     // 2
    EXPECT_EQ(h.Pixel(51, 1), kRed);       // 3
    EXPECT_EQ(h.Pixel(76, 1), 0u);
    h.top->remove(block);
    delete block;
}

} // namespace
