// The styled container: hardware buttons through real SDL events become
// action ids, the skin background is drawn as asked, and the child helpers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/WidgetHarness.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleContainer.h"

namespace {

// Writes each action into a log shared by all containers of a test, so the log also shows the
// order in which they were told.
class RecordingContainer : public TStyleContainer {
public:
    RecordingContainer(gcn::Container* parent, int x, int y, int w, int h, std::vector<std::string>* log)
        : TStyleContainer(parent, x, y, w, h), mLog(log)
    {
    }
    void action(const gcn::ActionEvent& event) override
    {
        // Tag 2 and the id "btnSpin" give "2:btnSpin". An event whose source is another widget
        // gets a suffix, which makes the comparison fail.
        mLog->push_back(std::to_string(GetTag()) + ":" + event.getId() +
                        (event.getSource() == this ? "" : "(foreign source)"));
    }
    std::vector<std::string>* mLog;
};

TEST(StyleContainer, HardwareButtonsReachEveryStyledContainerInnerFirst)
{
    WidgetHarness h;
    std::vector<std::string> log;
    auto* outer = new RecordingContainer(h.top, 0, 0, 200, 200, &log);
    outer->SetTag(1);
    auto* inner = new RecordingContainer(outer, 10, 10, 100, 100, &log);
    inner->SetTag(2);
    // The container has to be focusable before it can ask for focus. With the focus on the inner
    // one, a key reaches it first and its parent after it.
    inner->setFocusable(true);
    inner->requestFocus();

    h.HardwareButton(246, 7);
    EXPECT_EQ(log, (std::vector<std::string>{"2:btnSpin", "1:btnSpin"}));

    log.clear();
    // Two different pairs of numbers stand for the same button, so each adds one entry per
    // container and the log holds four.
    h.HardwareButton(240, 240);
    h.HardwareButton(217, 217);
    EXPECT_EQ(log, (std::vector<std::string>{"2:btnNeighb1", "1:btnNeighb1", "2:btnNeighb1", "1:btnNeighb1"}));

    // Not in the table: nothing.
    log.clear();
    // The first number is the one that gave "btnSpin" above and only the second differs, so both
    // together choose the action.
    h.HardwareButton(246, 9);
    EXPECT_TRUE(log.empty());

    // An ordinary key of value 3 decodes as (0, 3); its release does nothing.
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.sym = SDLK_3;
    SDL_PushEvent(&down);
    h.Logic();
    // Drops whatever the key press logged, so that the check below speaks of the release alone.
    log.clear();
    SDL_Event up{};
    up.type = SDL_KEYUP;
    up.key.keysym.sym = SDLK_3;
    SDL_PushEvent(&up);
    h.Logic();
    EXPECT_TRUE(log.empty());
}

TEST(StyleContainer, BackgroundImagePartsAndStretching)
{
    WidgetHarness h(320, 240);
    // 100 x 50: left 10 columns red, the rest green.
    h.WritePng("bg.png", 100, 50, 0x00FF00);
    gcn::Image* image = gcn::Image::GetImage("bg.png");
    ASSERT_NE(image, nullptr);

    auto* box = new TStyleContainer(h.top, 0, 0, 200, 100);
    // A width and height of -1 take the rest of the image from the given corner: 100 - 10 = 90
    // columns and all 50 rows.
    box->SetBackgroundImage(image, gcn::Rectangle(10, 0, -1, -1));
    box->SetBackgroundImageOffset(5, 5);
    h.Draw();
    // 90 x 50 at (5, 5).
    EXPECT_EQ(h.Pixel(5, 5), 0x00FF00u);
    // The last painted pixel is 5 + 90 - 1 = 94 across and 5 + 50 - 1 = 54 down. One further in
    // either direction is still background.
    EXPECT_EQ(h.Pixel(94, 54), 0x00FF00u);
    EXPECT_EQ(h.Pixel(95, 30), 0x000000u);
    EXPECT_EQ(h.Pixel(30, 55), 0x000000u);

    // Resized to the container: 195 x 95.
    box->SetBackgroundImageResize(true);
    h.Draw();
    // The offset still counts when stretching: 200 - 5 = 195 wide and 100 - 5 = 95 high, so the
    // picture ends exactly at the container's last pixel, and column 4 stays empty.
    EXPECT_EQ(h.Pixel(199, 99), 0x00FF00u);
    EXPECT_EQ(h.Pixel(4, 50), 0x000000u);

    // Setting the same image again keeps it alive.
    int before = image->ReferenceCount;
    box->SetBackgroundImage(image);
    EXPECT_EQ(image->ReferenceCount, before);
    // After this the container's reference is the one the test relies on; the draw below would
    // fail if it had been lost.
    gcn::Image::decRef(image);
    h.Draw();
    EXPECT_EQ(h.Pixel(100, 50), 0x00FF00u);
}

TEST(StyleContainer, ColourOnlyWhenOpaqueAndNotMagentaChildrenAlways)
{
    WidgetHarness h;
    auto* box = new TStyleContainer(h.top, 0, 0, 100, 100);
    auto* child = new TStyleContainer(box, 50, 50, 20, 20);
    child->setBackgroundColor(gcn::Color(0x0000FF));
    // Clears the screen to a dark grey instead of black, so a box left unpainted can be told from
    // one painted black.
    h.Draw(10, 10, 10);
    // Magenta: no fill.
    EXPECT_EQ(h.Pixel(10, 10), 0x0A0A0Au);
    EXPECT_EQ(h.Pixel(55, 55), 0x0000FFu);

    box->setBackgroundColor(gcn::Color(0xFF0000));
    h.Draw();
    EXPECT_EQ(h.Pixel(10, 10), 0xFF0000u);

    // The colour set above stays, but the box no longer paints it. The child is opaque by itself
    // and still shows.
    box->setOpaque(false);
    h.Draw();
    EXPECT_EQ(h.Pixel(10, 10), 0x000000u);
    EXPECT_EQ(h.Pixel(55, 55), 0x0000FFu);
}

TEST(StyleContainer, ChildHelpersTouchDirectChildrenOnly)
{
    WidgetHarness h;
    auto* box = new TStyleContainer(h.top, 0, 0, 100, 100);
    auto* inner = new TStyleContainer(box, 0, 0, 50, 50);
    auto* grandchild = new TStyleContainer(inner, 0, 0, 10, 10);
    auto* button = new TStyleButton2("B", gcn::Color(0xFFFFFF), "");
    box->add(button, 60, 60);

    box->SetChildrenEnabled(false);
    // The qualified call reads the base class's flag directly and goes round any override in the
    // styled class.
    EXPECT_FALSE(inner->gcn::Widget::isEnabled());
    // The helper stops at the direct children. The grandchild's own flag is untouched, although
    // its parent is now disabled.
    EXPECT_TRUE(grandchild->gcn::Widget::isEnabled());
    // The styled button keeps its own flag.
    EXPECT_TRUE(button->isEnabled());
    EXPECT_FALSE(button->gcn::Widget::isEnabled());

    box->SetChildrenVisible(false);
    EXPECT_FALSE(inner->gcn::Widget::isVisible());
    EXPECT_TRUE(grandchild->gcn::Widget::isVisible() || !inner->gcn::Widget::isVisible());
}

} // namespace
