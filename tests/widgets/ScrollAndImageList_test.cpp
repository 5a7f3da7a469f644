// The scroll area (offsets, scroll button, swipes, focus) and the styled
// image list (pictures, scaling, fades on the draw thread's tasks).
#include <gtest/gtest.h>

#include "support/WidgetHarness.h"
#include "TSwipeData.h"
#include "terminal/gui/comp/TScrollArea.h"
#include "terminal/gui/comp/TStyleImageList.h"

namespace {

TEST(ScrollArea, OffsetsAndTheScrollButton)
{
    WidgetHarness h(300, 300);
    auto* area = new TScrollArea(h.top, 0, 0, 100, 200);
    area->setContentHeight(600);
    struct Case {
        int y;
        TScrollArea::ScrollType type;
        int offset;
    } cases[] = {{1000, TScrollArea::CONTENT_COORDINATES, 400},
                 {50, TScrollArea::PERCENT, 300},
                 {99, TScrollArea::FRAME_COORDINATES, 200},
                 {-5, TScrollArea::CONTENT_COORDINATES, 0}};
    for (const Case& c : cases) {
        area->scrollTo(c.y, c.type);
        EXPECT_EQ(area->ScrollOffset(), c.offset) << c.y;
    }
    area->scrollTo(0, TScrollArea::CONTENT_COORDINATES);
    EXPECT_EQ(area->getScrollButtonArea().height, 66);
    EXPECT_EQ(area->getScrollButtonArea().y, 1);
    area->scrollTo(400, TScrollArea::CONTENT_COORDINATES);
    EXPECT_EQ(area->getScrollButtonArea().y, 133);
    h.Draw();
    EXPECT_EQ(area->Content()->getY(), -400);
    // The bar: white button over a dark track at the right edge.
    EXPECT_GT(h.Pixel(92, 150) & 0xFF, 0x20u);

    // Content no taller than the area: no bar, no drags, offset 0.
    area->setContentHeight(150);
    h.Draw();
    EXPECT_EQ(area->ScrollOffset(), 0);
    EXPECT_EQ(h.Pixel(92, 150), 0x000000u);
}

TEST(ScrollArea, SwipesDragTheContentPastTheDeadZone)
{
    WidgetHarness h(300, 300);
    auto* area = new TScrollArea(h.top, 0, 0, 100, 200);
    area->setContentHeight(600);
    area->requestFocus();
    area->scrollTo(100, TScrollArea::CONTENT_COORDINATES);
    h.Swipe(TSwipeData::START, 40, 50, 0, 0);
    EXPECT_TRUE(area->IsDraggingArea());
    h.Swipe(TSwipeData::DOWN, 40, 50, 0, 8);
    EXPECT_EQ(area->ScrollOffset(), 100);
    h.Swipe(TSwipeData::DOWN, 40, 50, 0, 25);
    EXPECT_EQ(area->ScrollOffset(), 85);
    h.Swipe(TSwipeData::STOP, 40, 50, 0, 25);
    EXPECT_FALSE(area->IsDraggingArea());

    // A drag started on the scroll button moves the content with the finger.
    area->scrollTo(0, TScrollArea::CONTENT_COORDINATES);
    h.Swipe(TSwipeData::START, 92, 20, 0, 0);
    EXPECT_TRUE(area->IsDraggingScrollBar());
    h.Swipe(TSwipeData::DOWN, 92, 20, 0, 60);
    EXPECT_GT(area->ScrollOffset(), 0);
    h.Swipe(TSwipeData::STOP, 92, 20, 0, 60);

    // A swipe starting outside the area is left alone.
    int before = area->ScrollOffset();
    h.Swipe(TSwipeData::START, 200, 20, 0, 0);
    h.Swipe(TSwipeData::DOWN, 200, 20, 0, 100);
    EXPECT_EQ(area->ScrollOffset(), before);
}

TEST(ScrollArea, FocusedContentIsScrolledIntoView)
{
    WidgetHarness h(300, 300);
    auto* area = new TScrollArea(h.top, 0, 0, 100, 200);
    area->setContentHeight(600);
    auto* field = new gcn::Container();
    field->setSize(50, 40);
    field->setFocusable(true);
    area->AddContentAt(field, 0, 500);
    field->requestFocus();
    EXPECT_EQ(area->ScrollOffset(), 340);
    // Clearing forgets the widgets without deleting them.
    area->ClearContent();
    delete field;
}

TEST(StyleImageList, FadesInOverEightRunsAndScales)
{
    WidgetHarness h(300, 300);
    h.WritePng("n7.png", 40, 20, 0xFF0000);
    h.WritePng("big.png", 400, 200, 0x00FF00);
    auto* list = new TStyleImageList(h.top, 0, 0, 100, 100);
    gcn::Image* small = gcn::Image::GetImage("n7.png");
    gcn::Image* big = gcn::Image::GetImage("big.png");
    EXPECT_EQ(list->AddImage(small), 1);
    EXPECT_EQ(list->AddImage(big), 2);
    EXPECT_EQ(list->AddImage(nullptr), -1);
    gcn::Image::decRef(small);
    gcn::Image::decRef(big);

    list->ChangeImage(0);
    list->setVisible(false);
    for (int i = 0; i < 10; ++i) {
        h.Advance(21);
        h.RunTasks();
    }
    EXPECT_FALSE(list->gcn::Widget::isVisible());
    list->setVisible(true);
    h.RunTasks();
    h.Draw();
    EXPECT_LT(h.Pixel(5, 5) >> 16, 0x30u);
    for (int i = 0; i < 7; ++i) {
        h.Advance(21);
        h.RunTasks();
    }
    EXPECT_EQ(list->CurrentAlpha(), 255);
    h.Draw();
    EXPECT_EQ(h.Pixel(5, 5), 0xFF0000u);
    EXPECT_EQ(h.Pixel(45, 5), 0x000000u);

    // Scaled: a smaller picture keeps its size, centred; a larger one fits.
    list->enableScale(true);
    h.Draw();
    EXPECT_EQ(h.Pixel(50, 50), 0xFF0000u);
    EXPECT_EQ(h.Pixel(5, 5), 0x000000u);
    list->ChangeImage(1);
    h.Draw();
    EXPECT_EQ(h.Pixel(50, 26), 0x00FF00u);
    EXPECT_EQ(h.Pixel(50, 20), 0x000000u);

    // Out of range is refused; empty and a missing logo draw nothing.
    list->ChangeImage(7);
    EXPECT_EQ(list->CurrentImage(), 1);
    list->ChangeImage(TStyleImageList::IMAGE_EMPTY);
    h.Draw();
    EXPECT_EQ(h.Pixel(50, 50), 0x000000u);
    list->ChangeImage(TStyleImageList::IMAGE_LOGO);
    h.Draw();
    EXPECT_EQ(h.Pixel(50, 50), 0x000000u);

    // Hide: still drawn while fading, gone after eight runs.
    list->ChangeImage(0);
    list->Hide();
    EXPECT_TRUE(list->gcn::Widget::isVisible());
    for (int i = 0; i < 8; ++i) {
        h.Advance(21);
        h.RunTasks();
    }
    EXPECT_FALSE(list->gcn::Widget::isVisible());
}

TEST(StyleImageList, HoldsItsLogoUntilReplacedOrDestroyed)
{
    WidgetHarness h(100, 100);
    h.WritePng("logo.png", 20, 20, 0x0000FF);
    h.WritePng("other.png", 20, 20, 0x00FF00);
    gcn::Image* logo = gcn::Image::GetImage("logo.png");
    gcn::Image* other = gcn::Image::GetImage("other.png");
    const int held = logo->ReferenceCount;
    auto* list = new TStyleImageList(h.top, 0, 0, 100, 100);
    list->SetLogo(logo);
    list->SetLogo(logo);
    EXPECT_EQ(logo->ReferenceCount, held + 1);
    h.Draw();
    EXPECT_EQ(h.Pixel(5, 5), 0x0000FFu);
    list->SetLogo(other);
    EXPECT_EQ(logo->ReferenceCount, held);
    EXPECT_EQ(other->ReferenceCount, held + 1);
    h.Draw();
    EXPECT_EQ(h.Pixel(5, 5), 0x00FF00u);
    h.top->remove(list);
    delete list;
    EXPECT_EQ(other->ReferenceCount, held);
    gcn::Image::decRef(logo);
    gcn::Image::decRef(other);
}

TEST(StyleImageList, DestroyedWhileFading)
{
    WidgetHarness h(100, 100);
    auto* list = new TStyleImageList(h.top, 0, 0, 100, 100);
    list->Show();
    h.top->remove(list);
    delete list;
    for (int i = 0; i < 10; ++i) {
        h.Advance(21);
        h.RunTasks();
    }
    SUCCEED();
}

} // namespace
