// The system GUI draws a frame only when the toolkit's widgets look
// different: an idle screen of the common widgets draws nothing over a
// second of hand-driven time, and every kind of change (text, value,
// visibility, position, focus, a press, a fade, a countdown) draws.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TFrameChange.h"
#include "TTaskAdapters.h"
#include "support/PanelStatics.h"
#include "support/WidgetHarness.h"
#include "terminal/gui/TMenuPanelBase.h"
#include "terminal/gui/TToolkitLook.h"
#include "terminal/gui/comp/TMessageBox.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleConfirmButton2.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleListBox.h"
#include "terminal/gui/comp/TStyleRadioButton.h"

using namespace tavik_sdl2;

namespace {

const gcn::Color kWhite(255, 255, 255);

// A label that draws from something it does not fold.
class UnfoldedLabel : public gcn::Label {
public:
    explicit UnfoldedLabel(const std::string& caption) : gcn::Label(caption) {}
    void draw(gcn::Graphics* graphics) override { gcn::Label::draw(graphics); }
};

class IdleRedrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetPanelStatics();
        h.gui.setDrawLogicInDraw(false);
        page = new TMenuPanelBase(h.top, 0, 0, 640, 480);
        TPanelButtonImages* noImages = nullptr;
        page->setBackgroundColor(gcn::Color(20, 20, 60));
        styled = page->AddLabel("Credit 100", 20, 20, 300, 30, kWhite);
        button = page->AddButton("btnPay", "Pay", 20, 80, 140, 54, noImages, "[ PAY ]", kWhite);
        confirm = page->AddConfirmButton("btnReset", "Reset", 180, 80, 140, 54, noImages, "[ RPT ]", kWhite);
        confirm->mAfterFistPressCaption = "Confirm?";
        radio = page->AddRadioButton("btnOne", "One", "grp", 340, 80, 120, 54, noImages, kWhite);
        plain = new gcn::Label("plain");
        page->add(plain, 20, 150);
        field = new gcn::TextField("text");
        page->add(field, 200, 150);
        table = new TStyleListBox(page, 20, 200, 400, 120, 2, 3, 1, 5);
        table->ShowNow();
        table->SetCellCaption(0, 0, "Coins", 0);
        page->Show();
        // Fade-in and first frames.
        for (int i = 0; i < 30; ++i)
            Turn();
        frames = 0;
    }
    void TearDown() override { ResetPanelStatics(); }

    // One draw turn of 1000/60 ms as the system GUI runs it: deferred calls,
    // tasks, the logic pass, the poll every 100 ms, then a frame only when
    // the toolkit's look changed or the frame was marked.
    void Turn()
    {
        h.Advance(clock % 3 == 0 ? 16 : 17);
        ++clock;
        app().ExecuteDeferredDrawMethods(h.canvas.renderer);
        h.RunTasks();
        h.RunActions();
        h.Logic();
        if (GetTicks() - lastPoll >= 100) {
            lastPoll = GetTicks();
            look.Poll();
        }
        const bool toolkit = look.Changed(&h.gui);
        const bool marked = TakeFrameChanged();
        if (toolkit || marked) {
            h.Draw();
            look.Drawn(&h.gui);
            ++frames;
        }
    }
    // Frames drawn over one second.
    int Second()
    {
        frames = 0;
        for (int i = 0; i < 60; ++i)
            Turn();
        return frames;
    }
    TApplication& app() { return h.app; }

    WidgetHarness h{640, 480};
    TToolkitLook look;
    TMenuPanelBase* page = nullptr;
    TStyleLabel* styled = nullptr;
    TStyleButton2* button = nullptr;
    TStyleConfirmButton2* confirm = nullptr;
    TStyleRadioButton* radio = nullptr;
    gcn::Label* plain = nullptr;
    gcn::TextField* field = nullptr;
    TStyleListBox* table = nullptr;
    int frames = 0;
    int clock = 0;
    uint32_t lastPoll = 0;
};

TEST_F(IdleRedrawTest, AnIdleScreenDrawsNoFrame)
{
    EXPECT_FALSE(look.HasUnknown());
    EXPECT_EQ(Second(), 0);
    EXPECT_EQ(Second(), 0);
}

TEST_F(IdleRedrawTest, EveryChangeOfLookDrawsAndThenTheScreenRestsAgain)
{
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"label text", [&] { styled->setCaption("Credit 200"); }},
        {"toolkit label text", [&] { plain->setCaption("changed"); }},
        {"button caption", [&] { button->setCaption("Cash out", 0); }},
        {"button second line", [&] { button->setCaption2("[ OUT ]"); }},
        {"button highlight field", [&] { button->DrawHighInseadOfNormal = true; }},
        {"button disabled", [&] { button->setEnabled(false); }},
        {"radio selected", [&] { radio->setSelected(!radio->isSelected()); }},
        {"radio second line field", [&] { radio->Line2Visible = !radio->Line2Visible; }},
        {"table cell", [&] { table->SetCellCaption(1, 0, "OK", 0); }},
        {"text colour", [&] { styled->setForegroundColor(gcn::Color(255, 0, 0)); }},
        {"hidden", [&] { plain->setVisible(false); }},
        {"shown", [&] { plain->setVisible(true); }},
        {"moved", [&] { styled->setX(40); }},
        {"resized", [&] { table->setWidth(380); }},
        {"focus", [&] { field->requestFocus(); }},
        {"text typed", [&] { field->setText("typed"); }},
        {"background", [&] { page->setBackgroundColor(gcn::Color(60, 20, 20)); }},
        {"to the top", [&] { styled->requestMoveToTop(); }},
    };
    for (const auto& [name, change] : changes) {
        change();
        EXPECT_GE(Second(), 1) << name;
        EXPECT_EQ(Second(), 0) << name << ": rests again";
    }
}

TEST_F(IdleRedrawTest, AChoiceMadeAgainEveryTurnIsNoChange)
{
    // The player panel selects its current chip again on every pass.
    radio->setSelected(true);
    Second();
    frames = 0;
    for (int i = 0; i < 60; ++i) {
        radio->setSelected(true);
        Turn();
    }
    EXPECT_EQ(frames, 0);
}

TEST_F(IdleRedrawTest, AChangedValueIsOnScreen)
{
    h.Draw();
    const auto lit = [&] {
        int count = 0;
        for (int y = 20; y < 50; ++y)
            for (int x = 20; x < 320; ++x)
                count += ((h.Pixel(x, y) >> 16) & 0xFF) > 128;
        return count;
    };
    const int before = lit();
    styled->setCaption("Credit 100 000 000");
    EXPECT_EQ(Second(), 1);
    // The frame drawn by the change shows the longer text.
    EXPECT_GT(lit(), before);
}

TEST_F(IdleRedrawTest, TouchesFadesAndCountdownsDrawWhileTheyLast)
{
    // A real touch on the button: pressed, released, then at rest.
    h.Tap(90, 107);
    EXPECT_GE(Second(), 1);
    EXPECT_EQ(Second(), 0);

    // The confirm button's countdown draws each second of it.
    h.Tap(250, 107);
    EXPECT_EQ(confirm->getCaption(), "Confirm?");
    int countdown = 0;
    for (int s = 0; s < 6; ++s)
        countdown += Second() > 0;
    EXPECT_GE(countdown, 4);
    EXPECT_EQ(confirm->getCaption(), "Reset");
    EXPECT_EQ(Second(), 0);

    // A message box fades in, stays, fades out by itself: frames during the
    // fades only.
    auto* box = new TMessageBox(h.top, 100, 100, 300, 150, 1, 5, nullptr, h.font.get(), 0, 5);
    box->ShowMessage("", "Please wait...", "", 1000, 0, 0, 0, 0);
    int shown = Second();
    EXPECT_GE(shown, 5) << "the fade-in is drawn frame by frame";
    shown = Second();
    EXPECT_GE(shown, 5) << "the fade-out too";
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(Second(), 0);
}

TEST_F(IdleRedrawTest, AWidgetThatDoesNotFoldItsLookKeepsThePollsRedraw)
{
    auto* unfolded = new UnfoldedLabel("?");
    page->add(unfolded, 400, 20);
    Turn();
    EXPECT_TRUE(look.HasUnknown());
    // As every screen was drawn before: at every poll.
    EXPECT_EQ(Second(), 10);
    unfolded->setVisible(false);
    Turn();
    EXPECT_FALSE(look.HasUnknown());
    EXPECT_EQ(Second(), 0);
}

TEST(DrawTasks, ATaskThatMarksItsOwnChangesDoesNotMarkEveryRun)
{
    WidgetHarness h;
    int runs = 0;
    auto* quiet = new TtthLambda([&runs] { ++runs; }, 10, TTimedTaskHandler::ENDLESS,
                                 "quiet");
    quiet->SetMarksItsChanges(true);
    h.app.AddTimedTask(quiet, TASK_DRAW);
    TakeFrameChanged();
    h.Advance(20);
    h.app.ProcessTasks(TASK_DRAW);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(TakeFrameChanged());
    quiet->SetMarksItsChanges(false);
    h.Advance(20);
    h.app.ProcessTasks(TASK_DRAW);
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(TakeFrameChanged()) << "any other draw task marks each run";
    h.app.RemoveTimedTasksOf(nullptr);
    quiet->Invalidate(true);
    h.app.ProcessTasks(TASK_DRAW);
}

} // namespace
