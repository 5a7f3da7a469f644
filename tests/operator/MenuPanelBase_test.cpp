// The menu panel base: its message box placed by screen width and style,
// the close hint of untimed messages, every menu panel hiding on
// "HideAdminMenu", the menu's click sound on its push buttons, and the
// attendant menu keyed again while it closes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TApplication.h"
#include "support/PanelStatics.h"
#include "support/PoisonedObject.h"
#include "support/WidgetHarness.h"
#include "terminal/gui/operator/TMenuPanelBase.h"
#include "terminal/gui/comp/TMessageBox.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/operator/TPanelMenu.h"

using namespace tavik_sdl2;

namespace {

// Runs menu panels in a widget harness whose clock, frames and action queue the tests step by
// hand. Each check can therefore look at a panel before, during and after a fade. The panels share
// static state and read a global flavour, so the fixture resets both around the tests. Actions
// such as hiding or reopening are generated first and take effect when the queue and the next
// frames are run, which is why the order of these calls matters throughout.
class MenuPanelTest : public ::testing::Test {
protected:
    void SetUp() override { ResetPanelStatics(); }
    void TearDown() override
    {
        // The flavour is a global that the sizing test changes; left as it was, it would leak into
        // later tests of the same process.
        TerminalFlavour = UNKNOWN_FLAVOUR;
        ResetPanelStatics();
    }
    // Fades run to their ends.
    void Settle()
    {
        // Queued actions come first, since they may start a fade. The first frame lets it begin,
        // the clock then moves past its length, and the second frame brings it to its end.
        h.RunActions();
        h.Frame();
        h.Advance(250);
        h.Frame();
    }
    WidgetHarness h{1920, 1080};
};

TEST_F(MenuPanelTest, MessageBoxIsSizedByScreenAndStyleAndCentred)
{
    // The sizes are exact pixels. For odd ones the half is rounded down before it is subtracted: a
    // height of 189 in 900 gives 450 - 94 = 356, where (900 - 189) / 2 would give 355. The 499
    // wide box is held to 550, one less than that rule gives.
    struct Case {
        int screenW;
        TFlavour flavour;
        int w, h, left, top; // left and top of the box in the 1600 x 900 parent
    };
    const Case cases[] = {
        {1280, TRIVEXA_FLAVOUR, 724, 98, 438, 401},  {1280, NARO2_FLAVOUR, 724, 98, 438, 401},
        {1280, KORVA_FLAVOUR, 858, 189, 371, 356},   {1920, KORVA_FLAVOUR, 1021, 112, 290, 394},
        {1920, UDN_FLAVOUR, 1021, 112, 290, 394},    {1920, FYO_FLAVOUR, 499, 100, 550, 400},
    };
    auto* parent = new gcn::Container();
    parent->setSize(1600, 900);
    h.top->add(parent, 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screenW) + " " + std::to_string(c.flavour));
        // The width comes from this parameter, not from the harness, which stays at 1920 x 1080,
        // and must be set before the panel is constructed.
        h.app.SetParam("ScreenW", c.screenW, PARAM_CACHE);
        TerminalFlavour = c.flavour;
        TMenuPanelBase panel(parent, 10, 10, 400, 300);
        ASSERT_NE(panel.pMessageBox, nullptr);
        EXPECT_EQ(panel.pMessageBox->getWidth(), c.w);
        EXPECT_EQ(panel.pMessageBox->getHeight(), c.h);
        EXPECT_EQ(panel.pMessageBox->getX(), c.left);
        EXPECT_EQ(panel.pMessageBox->getY(), c.top);
        EXPECT_EQ(panel.pMessageBox->getParent(), parent);
        // The panel lives on the stack and ends with this round, so the parent must let go of it
        // first. The message box is a child of the parent, not of the panel, so it is removed and
        // deleted separately before the next case.
        parent->remove(&panel);
        parent->remove(panel.pMessageBox);
        delete panel.pMessageBox;
    }
    // Without a parent the box sits centred inside the panel itself.
    h.app.SetParam("ScreenW", 1280, PARAM_CACHE);
    TerminalFlavour = TRIVEXA_FLAVOUR;
    TMenuPanelBase alone(nullptr, 0, 0, 800, 400);
    EXPECT_EQ(alone.pMessageBox->getParent(), &alone);
    // The box is 724 x 98 for this screen and flavour; its halves, 362 and 49, are taken from the
    // panel's centre at 400, 200.
    EXPECT_EQ(alone.pMessageBox->getX(), 400 - 362);
    EXPECT_EQ(alone.pMessageBox->getY(), 200 - 49);
}

TEST_F(MenuPanelTest, UntimedMessagesCarryTheCloseHint)
{
    auto* panel = new TMenuPanelBase(h.top, 0, 0, 800, 600);
    panel->Show();
    Settle();
    // Both 0 and -1 mean that the message stays until it is closed, so both must show the hint.
    for (int time : {0, -1}) {
        panel->ShowMessage("top", "centre", "bottom", time);
        ASSERT_NE(panel->pMessageBox->NoteLabel(), nullptr);
        EXPECT_TRUE(panel->pMessageBox->NoteLabel()->isVisible()) << time;
        EXPECT_EQ(panel->pMessageBox->NoteLabel()->getCaption(), "Touch to close!");
        panel->HideMessage(true);
        EXPECT_FALSE(panel->pMessageBox->isVisible());
    }
    // The same box is used again after untimed messages, so this also shows that a timed one takes
    // the hint away and does not inherit it.
    panel->ShowMessage("", "saved", "", 3500);
    EXPECT_FALSE(panel->pMessageBox->NoteLabel()->isVisible());
    EXPECT_TRUE(panel->pMessageBox->isVisible());
}

TEST_F(MenuPanelTest, ExitHidesEveryMenuPanelEachWithItsFade)
{
    auto* first = new TMenuPanelBase(h.top, 0, 0, 300, 300);
    auto* second = new TMenuPanelBase(h.top, 300, 0, 300, 300);
    auto* closed = new TMenuPanelBase(h.top, 600, 0, 300, 300);
    first->Show();
    second->Show();
    Settle();
    // Called on one panel, but the hiding goes out as an action that the others receive too. The
    // checks after the first frame catch the fades under way; the panel never shown must not start
    // one.
    first->Exit();
    h.RunActions();
    h.Frame();
    EXPECT_TRUE(first->IsFadingOut());
    EXPECT_TRUE(second->IsFadingOut());
    EXPECT_FALSE(closed->IsFadingOut());
    h.Advance(250);
    h.Frame();
    EXPECT_FALSE(first->isVisible());
    EXPECT_FALSE(second->isVisible());
    EXPECT_FALSE(closed->isVisible());
}

TEST_F(MenuPanelTest, PushButtonsClickWithTheMenuSound)
{
    // The font has to exist before the third button is added, as that one asks for it by name.
    h.WriteBitmapFont("glyphs");
    auto* panel = new TMenuPanelBase(h.top, 0, 0, 800, 600);
    TStyleButton2* set = panel->AddButton("btnA", "A", 0, 0, 80, 50, nullptr, "", gcn::Color(0xFFFFFF));
    TStyleButton2* cut = panel->AddButton("btnB", "B", 100, 0, 80, 50, "", nullptr, 0, 0, gcn::Color(0xFFFFFF), 1);
    TStyleButton2* glyph = panel->AddButton("btnC", "ABC", 200, 0, 80, 50, nullptr, "", "glyphs");
    TStyleButton2* image = panel->AddImageButton("btnD", "D", 300, 0, 80, 50, 0);
    // The sound depends on which overload adds the button: the two that take a colour get the
    // menu's sound, while the bitmap font button and the image button have button_press.wav.
    EXPECT_EQ(set->ClickSound, "menu_select.wav");
    EXPECT_EQ(cut->ClickSound, "menu_select.wav");
    EXPECT_EQ(glyph->ClickSound, "button_press.wav");
    EXPECT_EQ(image->ClickSound, "button_press.wav");
}

// The opening waits for the draw thread; a menu deleted before that leaves
// it doing nothing.
TEST_F(MenuPanelTest, AttendantMenuKeyedWhileClosingOpensAgainOnceClosedUnlessItIsGone)
{
    h.app.SetParam("ScreenW", 1920, PARAM_CACHE);
    h.app.SetParam("IS_DOUBLE_ZERO", 0, PARAM_CACHE);
    h.WritePng("StatisticsWheel.png", 8, 8, 0x00FF00);
    // Done once before the loop, because copy_file fails if the target already exists.
    std::filesystem::copy_file(WidgetHarness::kFont, h.dir / "AppFont.ttf");
    for (bool gone : {false, true}) {
        SCOPED_TRACE(gone ? "deleted" : "living");
        PoisonedObject<TPanelMenu> menu(h.top, 0, 0, 800, 600);
        menu->Show();
        Settle();
        menu->Hide();
        h.Frame();
        EXPECT_TRUE(menu->IsFadingOut());
        // The key arrives while the menu is still fading out, so it cannot open at once. The fade
        // first runs to its end and the menu is seen hidden; the opening follows in the next
        // frame.
        h.app.GenerateAction("OnAdminKeyIn", nullptr, ACTION_ANY);
        h.RunActions();
        h.Advance(250);
        h.Frame();
        EXPECT_FALSE(menu->isVisible());
        // Deletes the menu between the end of the fade and the frame that would open it. That
        // round has no expectation afterwards: getting through the next frame without touching the
        // menu is the test.
        if (gone)
            menu.Destroy();
        h.Frame();
        if (!gone) {
            EXPECT_TRUE(menu->isVisible());
        }
    }
}

} // namespace
