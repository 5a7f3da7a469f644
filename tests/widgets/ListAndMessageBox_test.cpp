// The styled list box (cells, line and column distribution, timed fades)
// and the message boxes (touch to close, time limits, pop-up placement).
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "TApplication.h"
#include "support/WidgetHarness.h"
#include "terminal/gui/comp/TMessageBox.h"
#include "terminal/gui/comp/TStyleListBox.h"

namespace {

// Draw-thread work queued by Show and Hide, then one frame.
void Frame(WidgetHarness& h)
{
    // The deferred work goes first, so that a fade just queued has started by the time this frame
    // is drawn.
    h.app.ExecuteDeferredDrawMethods(h.canvas.renderer);
    h.Draw();
}

// Counts the fades that start on it.
class CountingListBox : public TStyleListBox {
public:
    using TStyleListBox::TStyleListBox;
    // The overrides count and do not call the base class, so these boxes show that a fade was
    // started, not how it looks.
    void OnFadeInStart() override { ++fadesStarted; }
    void OnFadeOutStart() override { ++fadesStarted; }
    // Shared by all instances, because the count is read after the box under test has been
    // deleted. A test using it has to reset it first.
    static inline int fadesStarted = 0;
};

TEST(StyleListBox, AFadeQueuedForTheDrawThreadDoesNothingOnceTheBoxIsGone)
{
    WidgetHarness h;
    CountingListBox::fadesStarted = 0;
    CountingListBox living(h.top, 0, 0, 100, 100, 1, 2, 0, 0);
    // A box that stays alive proves that a queued fade does reach the counter. Without this the
    // unchanged count at the end would prove nothing.
    living.Show();
    Frame(h);
    EXPECT_EQ(CountingListBox::fadesStarted, 1);
    for (bool show : {true, false}) {
        auto* box = new CountingListBox(h.top, 0, 0, 100, 100, 1, 2, 0, 0);
        // Made visible directly, without a fade, so that Hide has a shown box to work on.
        box->setVisible(true);
        if (show)
            box->Show();
        else
            box->Hide();
        // The box goes between the queueing and the frame that runs the queue, so the deferred
        // call comes up when its target no longer exists.
        h.top->remove(box);
        delete box;
        Frame(h);
    }
    EXPECT_EQ(CountingListBox::fadesStarted, 1);
    h.top->remove(&living);
}

TEST(StyleListBox, LinesRedistributeWhenOneIsHidden)
{
    WidgetHarness h;
    TStyleListBox box(h.top, 0, 0, 100, 150, 1, 5, 0, 0);
    std::vector<int> ys;
    for (int j = 0; j < 5; ++j)
        ys.push_back(box.GetCellY(0, j));
    // 150 pixels over five lines give 30 each.
    EXPECT_EQ(ys, (std::vector<int>{0, 30, 60, 90, 120}));

    box.SetLineVisible(2, false);
    std::vector<int> heights, ys2;
    for (int j : {0, 1, 3, 4}) {
        heights.push_back(box.GetCellHeight(0, j));
        ys2.push_back(box.GetCellY(0, j));
    }
    // The four lines left share the height at once, 150 / 4 = 37 rounded down, while their tops
    // still step by the old 30. Only AutoDistributeLines moves the tops to steps of 37.
    EXPECT_EQ(heights, (std::vector<int>{37, 37, 37, 37}));
    EXPECT_EQ(ys2, (std::vector<int>{0, 30, 60, 90}));
    box.AutoDistributeLines();
    ys2.clear();
    for (int j : {0, 1, 3, 4})
        ys2.push_back(box.GetCellY(0, j));
    EXPECT_EQ(ys2, (std::vector<int>{0, 37, 74, 111}));

    // Cells outside the grid: nothing happens, neutral answers.
    box.SetCellCaption(5, 0, "x", 0);
    EXPECT_EQ(box.GetCellCaption(5, 0), "");
    EXPECT_EQ(box.GetCell(0, 5), nullptr);
    EXPECT_EQ(box.GetCellWidth(-1, 0), 0);
    h.top->remove(&box);
}

TEST(StyleListBox, NoVisibleLineOrColumnDividesByNothing)
{
    WidgetHarness h;
    TStyleListBox box(h.top, 0, 0, 100, 100, 2, 2, 0, 0);
    for (int j = 0; j < 2; ++j)
        box.SetLineVisible(j, false);
    for (int i = 0; i < 2; ++i)
        box.SetColumnVisible(i, false, 0);
    // With everything hidden the count that shares out the width is zero, and an integer division
    // by it would end the program. The grid of no cells below covers the same case for lines and
    // columns that were never there.
    box.AutoDistributeColumns(false, 0);
    EXPECT_EQ(box.VisibleColumnsCount(), 0);
    EXPECT_EQ(box.VisibleLinesCount(), 0);
    TStyleListBox empty(h.top, 0, 0, 100, 100, 0, 0, 0, 0);
    empty.AutoDistributeLines();
    empty.AutoDistributeColumns(false, 0);
    EXPECT_EQ(empty.SetCellFont(0, 0, nullptr), 0);
    h.top->remove(&box);
    h.top->remove(&empty);
}

TEST(StyleListBox, ShownForATimeFadesInStaysAndFadesOut)
{
    WidgetHarness h;
    TStyleListBox box(h.top, 0, 0, 100, 100, 1, 1, 0, 0);
    h.WritePng("white.png", 100, 100, 0xFFFFFF);
    gcn::Image* white = gcn::Image::GetImage("white.png");
    box.SetBackgroundImage(white);
    // The test gives back its own reference here; the box goes on drawing the picture, as the
    // pixel checks below show.
    gcn::Image::decRef(white);
    box.ShowForTime(3000, 0);
    Frame(h);
    EXPECT_TRUE(box.isVisible());
    EXPECT_EQ(box.Alpha, 0);
    h.Advance(100);
    Frame(h);
    // The fade runs 200 ms, so after 100 ms the opacity is 255 * 100 / 200 = 127. White at that
    // opacity over black gives the same value in the pixel.
    EXPECT_NEAR(box.Alpha, 127, 2);
    EXPECT_NEAR(static_cast<int>(h.Pixel(50, 50) & 0xFF), 127, 3);
    h.Advance(150);
    Frame(h);
    EXPECT_EQ(box.Alpha, 255);
    EXPECT_EQ(h.Pixel(50, 50), 0xFFFFFFu);
    // By now 3250 ms have passed, more than the 200 ms fade-in and the 3000 ms stay together.
    h.Advance(3000);
    Frame(h);
    EXPECT_TRUE(box.IsFadingOut());
    h.Advance(250);
    // Two frames: one for the fade to find its time over, another before the box is checked as
    // hidden and its pixels as gone.
    Frame(h);
    Frame(h);
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(h.Pixel(50, 50), 0x000000u);

    // Hide during a fade-in turns from the present opacity.
    box.Show();
    Frame(h);
    h.Advance(150);
    Frame(h);
    // About 191, as 150 of the 200 ms have passed. Hide must go on from there and not jump to full
    // opacity first.
    int reached = box.Alpha;
    box.Hide();
    Frame(h);
    EXPECT_NEAR(box.Alpha, reached, 3);
    h.Advance(100);
    Frame(h);
    EXPECT_LT(box.Alpha, reached - 80);
    // The fade-out has now had 160 ms. Going down from 191 takes about 150, so the box is gone
    // sooner than a full 200 ms fade would allow.
    h.Advance(60);
    Frame(h);
    Frame(h);
    EXPECT_FALSE(box.isVisible());
    h.top->remove(&box);
}

class MessageBoxTest : public ::testing::Test {
protected:
    WidgetHarness h{800, 600};
};

TEST_F(MessageBoxTest, OperatorMenuBoxStaysUntilTouched)
{
    auto* box = new TMessageBox(h.top, 100, 100, 300, 150, 1, 5, nullptr, h.font.get(), 0, 0);
    box->setBackgroundColor(gcn::Color(0x202020));
    box->ShowMessage("Top", "Centre", "Bottom", 0, 0, 0, 0, 0);
    EXPECT_EQ(box->GetCellCaption(0, 0), "");
    EXPECT_EQ(box->GetCellCaption(0, 1), "Top");
    EXPECT_EQ(box->GetCellCaption(0, 2), "Centre");
    EXPECT_EQ(box->GetCellCaption(0, 3), "Bottom");
    EXPECT_EQ(box->GetCellCaption(0, 4), "");
    EXPECT_TRUE(box->NoteLabel()->isVisible());
    Frame(h);
    h.Advance(300);
    Frame(h);
    h.Advance(10000);
    Frame(h);
    EXPECT_TRUE(box->isVisible());
    h.Tap(150, 150);
    Frame(h);
    EXPECT_TRUE(box->IsFadingOut());
    h.Advance(250);
    Frame(h);
    Frame(h);
    EXPECT_FALSE(box->isVisible());
}

// In the player's box, a line too wide for it goes on over the line the box
// has free, after the last sentence (else word) that fits; the four lines
// stay centred; a message that fits keeps lines 1 to 3. An operator's box
// keeps each line on its own line.
TEST_F(MessageBoxTest, ALineTooWideGoesOnOverTheFreeLine)
{
    auto* box = new TMessageBox(h.top, 100, 100, 300, 100, 1, 5, nullptr, h.font.get(), 0, 0);
    box->SetBreaksLongLines(true);
    const int y1 = box->GetCellY(0, 1);
    const std::string doubt = "9.999,99 EUR wait for the device. Please call the attendant.";
    // Guards the premise: if the font made this text fit, nothing below would be broken over two
    // lines.
    ASSERT_GT(h.font->getWidth(doubt), box->GetCellWidth(0, 3));
    // The last sentence that fits; without one, the last word that fits.
    const struct {
        std::string bottom;
        std::string third;
    } cases[] = {
        {doubt, "9.999,99 EUR wait for the device."},
        {"Please wait until the device has counted every coin of the tray", ""},
    };
    for (const auto& c : cases) {
        box->ShowMessage("Head", "Centre", c.bottom, 1000, 0, 0, 0, 0);
        EXPECT_EQ(box->GetCellCaption(0, 0), "Head");
        EXPECT_EQ(box->GetCellCaption(0, 1), "Centre");
        const std::string third = box->GetCellCaption(0, 2), fourth = box->GetCellCaption(0, 3);
        // The sentence break is known beforehand. Where a word break falls depends on the font, so
        // that case is left to the general checks that follow.
        if (!c.third.empty()) {
            EXPECT_EQ(third, c.third);
        }
        // Joined with one space the halves give back the whole text, so just the space at the
        // break is dropped.
        EXPECT_EQ(third + " " + fourth, c.bottom);
        // The third line plus the next word: the search starts behind the space at the break. With
        // "Please wait" on the line it would yield "Please wait until". Being too wide, it shows
        // that the break came at the last word that fits.
        const std::string more = c.bottom.substr(0, c.bottom.find(' ', third.size() + 1));
        EXPECT_GT(h.font->getWidth(c.third.empty() ? more : c.bottom), box->GetCellWidth(0, 2));
        for (int j = 0; j < 4; ++j)
            EXPECT_LE(h.font->getWidth(box->GetCellCaption(0, j)), box->GetCellWidth(0, j)) << j;
        EXPECT_EQ(box->GetCellCaption(0, 4), "");
        EXPECT_EQ(box->GetCellY(0, 0), y1 - 10);
    }
    box->ShowMessage("Top", "Centre", "Bottom", 1000, 0, 0, 0, 0);
    EXPECT_EQ(box->GetCellCaption(0, 0), "");
    EXPECT_EQ(box->GetCellCaption(0, 3), "Bottom");
    EXPECT_EQ(box->GetCellY(0, 1), y1);
    // Two lines stand centred, the line left from before ("Bottom") cleared.
    box->ShowMessage("", doubt, "", 1000, 0, 0, 0, 0);
    EXPECT_EQ(box->GetCellCaption(0, 1) + " " + box->GetCellCaption(0, 2), doubt);
    for (int j : {0, 3, 4})
        EXPECT_EQ(box->GetCellCaption(0, j), "") << j;
    // Two lines take 40 pixels and start at (100 - 40) / 2 = 30.
    EXPECT_EQ(box->GetCellY(0, 1), y1 + 10);

    // A device's long message under its title: the empty line that spaces
    // them gives its room to the text, which takes three lines.
    const std::string restart = "The station restarts after this round. Please finish your bets and call the "
                                "attendant for a ticket.";
    box->ShowMessage("System message:", "", restart, 1000, 0, 0, 0, 0);
    EXPECT_EQ(box->GetCellCaption(0, 0), "System message:");
    EXPECT_EQ(box->GetCellCaption(0, 1), "The station restarts after this round.");
    EXPECT_EQ(box->GetCellCaption(0, 1) + " " + box->GetCellCaption(0, 2) + " " + box->GetCellCaption(0, 3),
              restart);
    for (int j = 0; j < 4; ++j)
        EXPECT_LE(h.font->getWidth(box->GetCellCaption(0, j)), box->GetCellWidth(0, j)) << j;
    EXPECT_EQ(box->GetCellCaption(0, 4), "");

    auto* operatorBox = new TMessageBox(h.top, 100, 250, 300, 100, 1, 5, nullptr, h.font.get(), 0, 0);
    operatorBox->ShowMessage("FORBIDDEN", "", doubt, 1000, 0, 0, 0, 0);
    EXPECT_EQ(operatorBox->GetCellCaption(0, 1), "FORBIDDEN");
    EXPECT_EQ(operatorBox->GetCellCaption(0, 3), doubt);
    EXPECT_EQ(operatorBox->GetCellCaption(0, 4), "");
    EXPECT_EQ(operatorBox->GetCellY(0, 1), y1);
}

TEST_F(MessageBoxTest, TimedMessageSwallowsTouchesUntilItsTimeIsUp)
{
    auto* box = new TMessageBox(h.top, 100, 100, 300, 150, 1, 5, nullptr, h.font.get(), 0, 0);
    box->ShowMessage("", "Hello", "", 3000, 0, 0, 0, 0);
    EXPECT_FALSE(box->NoteLabel()->isVisible());
    Frame(h);
    h.Advance(1000);
    Frame(h);
    // The touch lands inside the box, 1000 ms into its time. Unlike the box without a limit, this
    // one must not start to fade.
    h.Tap(150, 150);
    Frame(h);
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(box->IsFadingOut());
    h.Advance(2250);
    Frame(h);
    EXPECT_TRUE(box->IsFadingOut());
}

TEST_F(MessageBoxTest, PopUpPlacedNextToTheTouch)
{
    h.app.SetParam("ScreenW", 1280, tavik_sdl2::PARAM_CACHE);
    auto* box = new TPopupMessageBox(h.top, 10, 20, 400, 100, 1, 3, nullptr, h.font.get(), 0, 0);
    struct Case {
        int x, y, bx, by;
    } cases[] = {{100, 500, 100, 370}, {1100, 500, 700, 370}, {640, 80, 440, 80}, {640, 500, 440, 370}};
    // The box stands 30 above the finger: 500 - 100 - 30 = 370. Centred on x = 640 it starts at
    // 440; at 100 or 1100 that would leave the 1280 wide screen, so its left or right edge is put
    // at the finger. At y = 80 there is no room above, and its top goes level with the finger.
    for (const Case& c : cases) {
        box->ShowMessageAt(c.x, c.y, "", "Hi", "", 1000, 0, 0, 0, 0);
        EXPECT_EQ(box->getX(), c.bx) << c.x << "," << c.y;
        EXPECT_EQ(box->getY(), c.by) << c.x << "," << c.y;
    }
    // Hidden, the box forgets the point: without a new touch it goes home.
    box->HideMessage();
    box->ShowMessage("", "Hi", "", 1000, 0, 0, 0, 0);
    EXPECT_EQ(box->getX(), 10);
    EXPECT_EQ(box->getY(), 20);

    // Empty action data shows nothing.
    box->HideMessageNow();
    box->PopupMessage("x", const_cast<char*>(""), nullptr);
    EXPECT_FALSE(box->isVisible());
    box->PopupMessage("x", const_cast<char*>("Locked"), nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->GetCellCaption(0, 2), "Locked");
}

// The pop-up beside the finger leaves the buttons and the boxes shown in
// sight, as near as it can to its place above the finger.
TEST_F(MessageBoxTest, PopUpKeepsClearOfButtonsAndBoxesShown)
{
    h.app.SetParam("ScreenW", 800, tavik_sdl2::PARAM_CACHE);
    h.app.SetParam("ScreenH", 600, tavik_sdl2::PARAM_CACHE);
    const int w = TPopupMessageBox::kWidth, hh = TPopupMessageBox::kHeight;
    auto* popup = new TPopupMessageBox(h.top, 0, 0, w, hh, 1, 3, nullptr, h.font.get(), 0, 0);
    // A row of chips along the bottom, in a panel of their own.
    gcn::Container chips;
    chips.setOpaque(false);
    chips.setDimension(gcn::Rectangle(0, 480, 800, 120));
    // The vector owns the buttons; the panel is only handed plain pointers to them.
    std::vector<std::unique_ptr<gcn::Button>> row;
    for (int x = 100; x < 700; x += 100) {
        row.push_back(std::make_unique<gcn::Button>("chip"));
        row.back()->setDimension(gcn::Rectangle(x, 20, 90, 80));
        chips.add(row.back().get());
    }
    h.top->add(&chips);
    gcn::Button tall("tall");
    tall.setDimension(gcn::Rectangle(300, 100, 200, 90));
    h.top->add(&tall);
    auto* box = new TMessageBox(h.top, 50, 380, 700, 110, 1, 5, nullptr, h.font.get(), 0, 0);
    const SDL_Point onChip{245, 540};
    // The pop-up is 296 by 40 and keeps a gap of 4. For the finger at (245, 540) it wants (97,
    // 470). The chips begin at 500, which gives 500 - 40 - 4 = 456, and the box at 380 gives 336.
    // Under the tall button, 130 is wanted; 194 below it is nearer than 56 above it.
    struct Case {
        const char* name;
        bool chipsShown, boxShown, tallShown;
        SDL_Point finger, at;
    } cases[] = {
        {"nothing near: above the finger", false, false, false, onChip, {97, 470}},
        {"on a chip: just above the chips", true, false, false, onChip, {97, 456}},
        {"and the panel's box: above the box", true, true, false, onChip, {97, 336}},
        {"a button above the finger: below it", false, false, true, {400, 200}, {252, 194}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // What is shown has to be settled before ShowMessageAt, which picks the place from it. No
        // frame runs in this test, so the immediate show and hide calls are used instead of the
        // queued ones.
        chips.setVisible(c.chipsShown);
        tall.setVisible(c.tallShown);
        if (c.boxShown)
            box->ShowNow();
        else
            box->HideMessageNow();
        popup->ShowMessageAt(c.finger.x, c.finger.y, "", "Hi", "", 1000, 0, 0, 0, 0);
        EXPECT_EQ(popup->getX(), c.at.x);
        EXPECT_EQ(popup->getY(), c.at.y);
        popup->HideMessageNow();
    }
    // The panel's box shown just after it, in the same turn: kept clear
    // of once the turn's logic runs.
    chips.setVisible(true);
    tall.setVisible(false);
    popup->ShowMessageAt(onChip.x, onChip.y, "", "Hi", "", 1000, 0, 0, 0, 0);
    box->ShowNow();
    // Placed before the box appeared, the pop-up would stand at 456, over it. Its logic picks the
    // place again.
    popup->logic();
    EXPECT_EQ((std::pair{popup->getX(), popup->getY()}), (std::pair{97, 336}));
    popup->HideMessageNow();
    box->HideMessageNow();
    h.top->remove(&chips);
    h.top->remove(&tall);

    // Pulled inside the screen; where every place lies over something, the
    // place wanted.
    const SDL_Rect screen{0, 0, 800, 600};
    // 700 + 296 passes the right edge and is pulled back to 800 - 296 = 504; 580 likewise becomes
    // 600 - 40 = 560. With the whole screen to be kept clear, the result is the same as with
    // nothing in the way.
    struct Place {
        SDL_Rect wanted;
        std::vector<SDL_Rect> keepClear;
        SDL_Point at;
    } places[] = {
        {{700, 580, w, hh}, {}, {504, 560}},
        {{-20, -5, w, hh}, {}, {0, 0}},
        {{700, 580, w, hh}, {screen}, {504, 560}},
    };
    for (const Place& p : places) {
        const SDL_Rect at = TPopupMessageBox::ClearPlace(p.wanted, screen, p.keepClear, TPopupMessageBox::kGap);
        EXPECT_EQ((std::pair{at.x, at.y}), (std::pair{p.at.x, p.at.y})) << p.wanted.x << "," << p.wanted.y;
        // Finding a place moves the rectangle but never shrinks it.
        EXPECT_EQ((std::pair{at.w, at.h}), (std::pair{w, hh}));
    }
}

} // namespace
