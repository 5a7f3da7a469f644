// The list selector (arrow bars, keys, swipes with inertia, frame colour).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TApplication.h"
#include "support/WidgetHarness.h"
#include "TSwipeData.h"
#include "terminal/gui/comp/TListSelect.h"

using namespace tavik_sdl2;

namespace {

class ListSelectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        h.WritePng("item.png", 40, 20, 0x00FF00);
        list = new TListSelect(h.top, 0, 0, 100, 200, 30, "");
        gcn::Image* image = gcn::Image::GetImage("item.png");
        for (int i = 0; i < 6; ++i)
            list->addItem("item" + std::to_string(i), image, gcn::Color(0xFFFFFF));
        gcn::Image::decRef(image);
        list->setSelectedIndex(0);
        list->requestFocus();
    }
    void TearDown() override { TerminalFlavour = UNKNOWN_FLAVOUR; }
    WidgetHarness h{300, 300};
    TListSelect* list = nullptr;
};

TEST_F(ListSelectTest, ArrowBarsAndKeysStepWithoutWrapping)
{
    h.Tap(50, 190); // bottom bar
    EXPECT_EQ(list->getSelectedIndex(), 1);
    h.Tap(50, 10); // top bar
    EXPECT_EQ(list->getSelectedIndex(), 0);
    h.Tap(50, 100); // the column: nothing
    EXPECT_EQ(list->getSelectedIndex(), 0);
    // The panel hands the red and black keys to the selector.
    auto key = [&](const char* id) { list->action(gcn::ActionEvent(list, id)); };
    key("btnRed"); // below 0 stays
    EXPECT_EQ(list->getSelectedIndex(), 0);
    for (int i = 0; i < 8; ++i)
        key("btnBlack");
    EXPECT_EQ(list->getSelectedIndex(), 5);
    TerminalFlavour = FYO_FLAVOUR;
    key("btnBlack");
    EXPECT_EQ(list->getSelectedIndex(), 4);
}

TEST_F(ListSelectTest, SwipesAndFlingsAreClampedToTheList)
{
    std::vector<int> changed;
    list->mCallbackChanged = [&](int i) { changed.push_back(i); };
    // A slow swipe up by two items.
    h.Swipe(TSwipeData::START, 50, 100, 0, 0);
    h.Swipe(TSwipeData::UP, 50, 100, 0, -40);
    h.Swipe(TSwipeData::STOP, 50, 100, 0, -19, 0.0);
    EXPECT_EQ(list->getSelectedIndex(), 2);
    EXPECT_EQ(changed, std::vector<int>{2});
    // A fast fling up near the end never passes the last item.
    h.Swipe(TSwipeData::START, 50, 100, 0, 0);
    h.Swipe(TSwipeData::STOP, 50, 100, 0, -10, -5000.0);
    EXPECT_EQ(list->getSelectedIndex(), 5);
    for (int i = 0; i < 100; ++i) {
        h.Advance(50);
        h.Draw();
    }
    EXPECT_FALSE(list->IsScrolling());
}

TEST_F(ListSelectTest, FrameRedWhileHighlighted)
{
    h.Draw();
    EXPECT_EQ(h.Pixel(0, 100), 0xFFFFFFu);
    list->setHighlighted(true);
    h.Draw();
    EXPECT_EQ(h.Pixel(0, 100), 0xFF0000u);
    // The item in the band is drawn in the middle.
    EXPECT_EQ(h.Pixel(50, 100), 0x00FF00u);
    list->removeAllItems();
    EXPECT_EQ(list->getSelectedIndex(), -1);
    h.Draw();
}

} // namespace
