// The GUI module on a software-rendered window: the display choice, the
// frame (loader before the run, components in order, draw-side work, the
// 180-degree turn, the size refresh), the component list and the tear-down.
// The test thread draws the frames; pixels are read back from the window.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdio>
#include <functional>
#include <vector>

#include "TActionAdapters.h"
#include "TFrameChange.h"
#include "TTaskAdapters.h"
#include "MyUtilsImages.h"
#include "support/GuiTestApplication.h"
#include "TGuiComponent.h"
#include "Ticks.h"

using namespace tavik_sdl2;

namespace {

// Counts its own calls and then hands drawing to the base, so pixels and counters can be checked
// together. In a running frame a visible Block gets every turn presented; tests of a screen at
// rest therefore use a plain TGuiComponent or a subclass whose MarksItsChanges answers true.
class Block : public TGuiComponent {
public:
    // The texture and the deletions counter are borrowed: the fixture makes and frees the
    // textures, so Blocks may share one, and a counter has to outlive the Block because the
    // destructor writes to it.
    Block(const std::string& name, SDL_Texture* texture, int x, int y, int w, int h, int* deletions = nullptr)
        : TGuiComponent(nullptr, x, y, w, h, name), mDeletions(deletions)
    {
        mpTargetTexture = texture;
    }
    ~Block() override
    {
        if (mDeletions != nullptr)
            ++*mDeletions;
    }
    void drawLogic() override
    {
        ++drawLogicRuns;
        // An empty std::function throws when called, hence the test. The hook runs before the
        // base's drawLogic, in the middle of the module's walk over its components.
        if (onDrawLogic)
            onDrawLogic();
        TGuiComponent::drawLogic();
    }
    void draw() override
    {
        ++draws;
        TGuiComponent::draw();
    }
    // Replaces the base's logic instead of extending it; just the call is counted.
    void mainLogic() override { ++logicRuns; }

    std::function<void()> onDrawLogic;
    int drawLogicRuns = 0, draws = 0, logicRuns = 0;

private:
    int* mDeletions;
};

// Gives each test a fresh module with an open 64 x 48 window, known to the application but with no
// status set. Tests that need the component list drawn set APP_RUNNING themselves.
class TAppGuiModuleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SDL counts subsystem starts, so this one is paired with the SDL_QuitSubSystem in
        // TearDown.
        ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_VIDEO));
        // Vsync on at 60 frames: the frame loop takes no sleep.
        app.VSync = true;
        // The rate and vsync must be set before the window opens, because the module takes them
        // over at that point.
        app.TargetFPS = 60u;
        gui = new TestGuiModule();
        // The data argument is null, so registering does not call Load; tests that need Load call
        // it themselves.
        ASSERT_EQ(0, gui->Init(&app, "GUI1", nullptr, -1));
        ASSERT_EQ(0, gui->OpenSoftwareWindow(64, 48));
        app.UseGui(gui);
        renderer = gui->GetRenderer();
        // An SDL texture belongs to the renderer it was made with, so the textures can only be
        // made once the window is open.
        red = MakeTexture(renderer, 8, 8, 255, 0, 0);
        blue = MakeTexture(renderer, 8, 8, 0, 0, 255);
    }
    void TearDown() override
    {
        // Withdraws the application's pointer before the module behind it is destroyed.
        app.UseGui(nullptr);
        SDL_DestroyTexture(red);
        SDL_DestroyTexture(blue);
        // Destroy deletes the module, so a test that calls it itself sets gui to null to keep this
        // from running a second time.
        if (gui != nullptr) {
            // Dropping components prints a line for each; the capture keeps that out of the test
            // output.
            testing::internal::CaptureStdout();
            gui->Destroy();
            testing::internal::GetCapturedStdout();
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // Reads what the window shows, not the module's back buffer. Red, Green and Blue pick a
    // channel out of the result.
    uint32_t Window(int x, int y) { return ReadWindowPixel(renderer, x, y); }
    // The window painted green behind the module's back: a turn that
    // presents a frame paints it over.
    void PaintWindowGreen()
    {
        // Between frames the module leaves its back buffer set as render target. Without the
        // switch to null the green would land in that buffer and not in the window, and without
        // the restore the module would go on drawing straight to the window.
        SDL_Texture* target = SDL_GetRenderTarget(renderer);
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_SetRenderDrawColor(renderer, 0, 255, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        // Keeps green from staying behind as the renderer's draw colour when the module draws
        // next.
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_SetRenderTarget(renderer, target);
    }

    GuiTestApplication app;
    TestGuiModule* gui = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* red = nullptr;
    SDL_Texture* blue = nullptr;
};

TEST_F(TAppGuiModuleTest, WindowCreationTakesTheApplicationsRateAndSetsTheClassWideRenderer)
{
    EXPECT_EQ(60, gui->TargetFps());
    EXPECT_TRUE(gui->Vsync());
    // The static members mirror the open window, so they have to be cleared together with it, as
    // checked below.
    EXPECT_EQ(renderer, TAppGuiModule::mpGUIRendererStatic);
    EXPECT_EQ(gui->getWindow(), TAppGuiModule::mpWindowStatic);
    EXPECT_NE(0u, TAppGuiModule::mGlobalPixelFormat.format);
    EXPECT_EQ(gui->BackBuffer(), SDL_GetRenderTarget(renderer));

    gui->DestroyWindow();
    EXPECT_EQ(nullptr, gui->GetRenderer());
    EXPECT_EQ(nullptr, TAppGuiModule::mpGUIRendererStatic);
    // The result tells why nothing was drawn: 2 without a renderer, 1 when the application is
    // terminating. A turn that merely had nothing new to present still gives 0.
    EXPECT_EQ(2, gui->draw());
}

TEST_F(TAppGuiModuleTest, BeforeTheRunOnlyAVisibleLoaderIsDrawn)
{
    // Covers the whole window, so any blue pixel would show that the component list was drawn too
    // early.
    Block* component = new Block("component", blue, 0, 0, 64, 48);
    gui->AddComponent(component);
    Block* loader = new Block("loader", red, 0, 0, 16, 16);
    gui->SetLoader(loader);

    ASSERT_EQ(0, gui->draw());
    EXPECT_EQ(255, Red(Window(4, 4)));
    EXPECT_EQ(0, Blue(Window(30, 30)));
    // Neither counter can go below zero, so a sum of 0 means that both are 0.
    EXPECT_EQ(0, component->drawLogicRuns + component->draws);
    EXPECT_EQ(1, loader->drawLogicRuns);

    loader->Hide();
    ASSERT_EQ(0, gui->draw());
    // Hiding the loader still leads to a new frame: the red is cleared away although the loader
    // itself is not drawn again.
    EXPECT_EQ(0, Red(Window(4, 4)));
    EXPECT_EQ(1, loader->draws);
}

TEST_F(TAppGuiModuleTest, BeforeTheRunTheLoaderIsPresentedAgainOnlyWhenItChanged)
{
    // A loader folds or marks all it draws, as the station's does.
    struct Loader : Block {
        using Block::Block;
        // With this answer the module may keep the last frame until the loader's state changes or
        // a mark is set.
        bool MarksItsChanges() const override { return true; }
    };
    Block* loader = new Loader("loader", red, 0, 0, 16, 16);
    gui->SetLoader(loader);
    ASSERT_EQ(0, gui->draw());
    // Whether the turn presented a frame (the free corner is no longer green).
    auto turnPresents = [&] {
        PaintWindowGreen();
        EXPECT_EQ(0, gui->draw());
        // The loader covers 0 to 15 in both directions, so the pixel at 40, 40 shows whether a
        // frame came, whatever the loader looks like.
        return Green(Window(40, 40)) != 255;
    };
    EXPECT_FALSE(turnPresents());
    EXPECT_EQ(1, loader->draws);

    // Each change is presented once, then the frame is kept again.
    struct Change {
        const char* what;
        std::function<void()> make;
        // The rows build on each other: the loader turns blue in the first, is still blue when
        // marked in the second, and is gone in the third.
        int blueAtLoader;
    } changes[] = {
        {"its look", [&] { loader->mpTargetTexture = blue; }, 255},
        {"a mark", [] { MarkFrameChanged(); }, 255},
        {"hidden", [&] { loader->Hide(); }, 0},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.make();
        EXPECT_TRUE(turnPresents());
        // Has to be read before the next turnPresents, which paints the window green and, with no
        // new frame, leaves it so.
        EXPECT_EQ(change.blueAtLoader, Blue(Window(4, 4)));
        EXPECT_FALSE(turnPresents());
    }
}

TEST_F(TAppGuiModuleTest, RunningFrameDrawsComponentsInOrderAndRunsDrawSideWork)
{
    app.setStatus(TApplication::APP_RUNNING);
    // The two squares share the pixels from 16 to 31, so 20, 20 shows which one is on top. The
    // pixel at 40, 40 belongs to the upper one alone and 60, 4 to neither.
    Block* bottom = new Block("bottom", red, 0, 0, 32, 32);
    Block* top = new Block("top", blue, 16, 16, 32, 32);
    gui->AddComponent(bottom);
    gui->AddComponent(top);

    int deferred = 0, actions = 0, tasks = 0;
    SDL_Renderer* deferredRenderer = nullptr;
    app.DeferToDrawRender([&](SDL_Renderer* r) {
        ++deferred;
        deferredRenderer = r;
    });
    app.AddActionListener("DrawProbe", new TahLambda([&](std::string, void*) { ++actions; }, TActionHandler::ahtExecuteOnce),
                          ACTION_DRAW);
    app.GenerateAction("DrawProbe");
    app.ProcessActions();
    app.AddTimedTask(new TtthLambda([&] { ++tasks; }, 0, TTimedTaskHandler::EXECUTE_ONCE, "Probe::Task, 0"), TASK_DRAW);
    // Set beforehand so that finding it false afterwards proves that the frame cleared it.
    app.ComponentLogicCalled = true;

    ASSERT_EQ(0, gui->draw());
    EXPECT_EQ(1, deferred);
    EXPECT_EQ(renderer, deferredRenderer);
    EXPECT_EQ(1, actions);
    EXPECT_FALSE(app.ComponentLogicCalled);
    EXPECT_EQ(255, Red(Window(4, 4)));
    EXPECT_EQ(255, Blue(Window(20, 20))); // the last in the list lies on top
    EXPECT_EQ(255, Blue(Window(40, 40)));
    EXPECT_EQ(0, Red(Window(60, 4)));

    // The back of the picture is the front of the list: top is now drawn first and bottom paints
    // over the shared pixels.
    gui->SendComponentToBack(top);
    ASSERT_EQ(0, gui->draw());
    EXPECT_EQ(255, Red(Window(20, 20)));
    // A task added before a frame has run by the end of the next one.
    EXPECT_EQ(1, tasks);

    // Logic is a separate pass from drawing. After two frames and this one call the counters stand
    // at 1, so draw does not run mainLogic.
    gui->mainLogic();
    EXPECT_EQ(1, bottom->logicRuns);
    EXPECT_EQ(1, top->logicRuns);
}

TEST_F(TAppGuiModuleTest, ComponentHiddenDuringDrawLogicIsNotDrawnThatFrame)
{
    app.setStatus(TApplication::APP_RUNNING);
    Block* first = new Block("first", red, 0, 0, 8, 8);
    Block* second = new Block("second", blue, 20, 0, 8, 8);
    // Hides the second component while the frame is already under way. Visibility must be looked
    // at when a component's turn comes, not once for the whole list at the start.
    first->onDrawLogic = [second] { second->Hide(); };
    gui->AddComponent(first);
    gui->AddComponent(second);
    ASSERT_EQ(0, gui->draw());
    EXPECT_EQ(1, first->draws);
    EXPECT_EQ(0, second->draws);
    EXPECT_EQ(0, second->drawLogicRuns);
    EXPECT_EQ(0, Blue(Window(22, 2)));
}

// An idle station must not redraw: a turn in which nothing on screen changed
// presents nothing, and every kind of change is drawn in the next turn. The
// window is painted green between turns; a presented frame paints over it.
TEST_F(TAppGuiModuleTest, UnchangedTurnsPresentNothingAndEveryChangeIsDrawnNextTurn)
{
    // Time stands still unless a step advances it, so no turn can differ just because the clock
    // moved on.
    ManualTicks clock(1000);
    app.setStatus(TApplication::APP_RUNNING);
    auto* plain = new TGuiComponent(nullptr, 0, 0, 8, 8, "plain");
    plain->mpTargetTexture = red;
    auto* child = new TGuiComponent(nullptr, 10, 0, 4, 4, "child");
    child->mpTargetTexture = blue;
    plain->AddComponent(child);
    gui->AddComponent(plain);
    // Presents the starting state; the turns after it are compared with this frame.
    ASSERT_EQ(0, gui->draw());

    // Whether the turn presented a frame (the free corner is no longer green).
    // Only a presented frame asks the logic thread for the GUI logic: a
    // screen at rest leaves it asleep.
    auto turnPresents = [&] {
        PaintWindowGreen();
        app.ComponentLogicCalled = true;
        EXPECT_EQ(0, gui->draw());
        // No component in this test reaches 60, 44, so the pixel can only lose its green to a
        // presented frame.
        const bool presented = Green(Window(60, 44)) != 255;
        EXPECT_EQ(presented, !app.ComponentLogicCalled);
        return presented;
    };
    EXPECT_FALSE(turnPresents());
    EXPECT_FALSE(turnPresents());
    EXPECT_EQ(255, Green(Window(2, 2)));  // the window keeps what it showed

    int drawTasks = 0;
    // The handler does nothing on purpose: that a draw action ran is enough for a new frame,
    // whatever it did.
    app.AddActionListener("DrawProbe", new TahLambda([](std::string, void*) {}, TActionHandler::ahtExecuteEndless),
                          ACTION_DRAW);
    // Whether the logic thread's look after its turn (ChangedSinceDrawn) sees
    // the change too: a change of the drawn state, marked or not, as opposed
    // to a mark or draw work alone.
    struct Change {
        const char* what;
        std::function<void()> make;
        // Stays false for rows that only set a mark, queue draw work or expose the window, since
        // the components' state is then as drawn.
        bool stateChanged = false;
    } changes[] = {
        {"setter", [&] { plain->setX(20); }, true},
        {"texture written directly", [&] { plain->mpTargetTexture = blue; }, true},
        {"child's setter", [&] { child->setAlpha(100); }, true},
        {"hidden", [&] { child->Hide(); }, true},
        {"shown", [&] { child->Show(); }, true},
        {"component added", [&] { gui->AddComponent(new TGuiComponent(nullptr, 30, 30, 4, 4, "added")); }, true},
        {"component removed", [&] { gui->RemoveComponent("added", true); }, true},
        {"marked", [&] { plain->MarkChanged(); }},
        {"draw task ran",
         [&] {
             app.AddTimedTask(new TtthLambda([&] { ++drawTasks; }, 0, TTimedTaskHandler::EXECUTE_ONCE, "Probe::Task, 0"),
                              TASK_DRAW);
             // The task is added at 1000 with interval 0; the step to 1001 gives it a later tick
             // to run at.
             clock.Advance(1);
         }},
        {"draw action ran",
         [&] {
             app.GenerateAction("DrawProbe");
             app.ProcessActions();
         }},
        {"deferred draw call", [&] { app.DeferToDraw([] {}); }},
        {"window exposed",
         [&] {
             SDL_Event event;
             SDL_zero(event);
             event.type = SDL_WINDOWEVENT;
             event.window.event = SDL_WINDOWEVENT_EXPOSED;
             SDL_PushEvent(&event);
             // Empties the whole queue, since SDL may have put other window events ahead of the
             // pushed one.
             while (app.ProcessNextEvent() != 0) {
             }
         }},
    };
    for (const Change& change : changes) {
        change.make();
        // Must be asked before the turn: drawing takes the change in, and the answer is then false
        // again.
        EXPECT_EQ(gui->ChangedSinceDrawn(), change.stateChanged) << change.what;
        EXPECT_TRUE(turnPresents()) << change.what;
        EXPECT_FALSE(turnPresents()) << change.what << " (settled)";
        EXPECT_FALSE(gui->ChangedSinceDrawn()) << change.what << " (settled)";
    }
    EXPECT_EQ(1, drawTasks);
    // The moved, retextured component as the last presented frame shows it.
    plain->MarkChanged();
    // The last settled turn left the window green, so a mark is needed to get a frame whose pixels
    // can be read. The component now starts at x = 20, which puts 22, 2 inside it and 2, 2
    // outside.
    EXPECT_TRUE(turnPresents());
    EXPECT_EQ(255, Blue(Window(22, 2)));
    EXPECT_EQ(0, Red(Window(2, 2)));

    // A fade is drawn on every turn until it ends.
    child->fadeOut();
    int fadeTurns = 0;
    // The limit of 20 turns makes a fade that never ends fail the test instead of hanging it.
    while (child->isVisible() && fadeTurns < 20) {
        clock.Advance(100);
        EXPECT_TRUE(turnPresents()) << "fade turn " << fadeTurns;
        ++fadeTurns;
    }
    EXPECT_FALSE(child->isVisible());
    // Five turns of 100 ms mean that the child was still visible after 400 ms, so the fade was
    // gradual and not a plain hide.
    EXPECT_GE(fadeTurns, 5);
    EXPECT_FALSE(turnPresents());

    // A component that draws more than it marks keeps every turn drawn while visible.
    Block* unmarked = new Block("unmarked", red, 40, 0, 8, 8);
    gui->AddComponent(unmarked);
    EXPECT_TRUE(turnPresents());
    EXPECT_TRUE(turnPresents());
    unmarked->Hide();
    // Hiding is itself a change and takes one more frame to clear the component away; only then
    // does the screen rest.
    EXPECT_TRUE(turnPresents());
    EXPECT_FALSE(turnPresents());
    // Sixteen turns above presented nothing: two at the start, twelve settled ones in the loop,
    // one after the fade and the last one.
    EXPECT_GT(gui->SkippedFrames(), 10u);
}

TEST_F(TAppGuiModuleTest, RotatedScreenIsTurnedByHalfACircle)
{
    app.setStatus(TApplication::APP_RUNNING);
    gui->AddComponent(new Block("corner", red, 0, 0, 8, 8));
    gui->RotateScreen(true);
    EXPECT_TRUE(gui->IsScreenRotated());
    ASSERT_EQ(0, gui->draw());
    EXPECT_EQ(0, Red(Window(2, 2)));
    // Half a turn maps x to 63 - x and y to 47 - y, so the pixel at 2, 2 is found at 61, 45.
    EXPECT_EQ(255, Red(Window(61, 45)));
}

TEST_F(TAppGuiModuleTest, TerminatingApplicationDrawsNothing)
{
    app.setStatus(TApplication::APP_TERMINATE);
    EXPECT_EQ(1, gui->draw());
}

TEST_F(TAppGuiModuleTest, SizeRefreshTakesTheWindowsSize)
{
    SDL_SetWindowSize(gui->getWindow(), 80, 60);
    // The call only notes the request; the size is taken over in the next frame, on the thread
    // that draws.
    gui->RefreshSize();
    EXPECT_TRUE(gui->RefreshPending());
    ASSERT_EQ(0, gui->draw());
    EXPECT_FALSE(gui->RefreshPending());
    EXPECT_EQ(80, gui->CurrentSize().w);
    EXPECT_EQ(60, gui->CurrentSize().h);
}

TEST_F(TAppGuiModuleTest, FrameRateAveragesCountSameMillisecondFramesAsAThousand)
{
    ManualTicks clock(5000);
    ASSERT_EQ(0, gui->draw()); // previous frame long ago: a small sample
    // An unchanged turn would present nothing; the mark makes the second turn a real frame.
    MarkFrameChanged();
    ASSERT_EQ(0, gui->draw()); // same millisecond: 1000
    float noVsync = 0.0f;
    float fps = gui->getFPS(&noVsync);
    // One small sample and one of 1000 average about 500. The bound of 400 is only reached if the
    // zero interval counted as 1000.
    EXPECT_GT(fps, 400.0f);
    EXPECT_GT(noVsync, 400.0f);
}

TEST_F(TAppGuiModuleTest, ScreenChoiceIsClampedToTheDisplays)
{
    // The display list is class-wide, so it is put back at the end for the tests that follow.
    std::vector<SDL_Rect> saved = TAppGuiModule::Displays;
    TAppGuiModule::Displays = {SDL_Rect{0, 0, 640, 480}, SDL_Rect{640, 0, 320, 200}};
    struct Case {
        int screen;
        int index;
    };
    // Screen numbers start at 1 while the list starts at 0: screen 2 is index 1. Anything below 1
    // falls to the first display, and 9 to the last.
    for (Case c : {Case{-3, 0}, Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{9, 1}}) {
        gui->SelectScreen(c.screen);
        int index = -1;
        SDL_Rect bounds = gui->GetScreenBounds(&index);
        EXPECT_EQ(c.index, index) << c.screen;
        EXPECT_EQ(TAppGuiModule::Displays[c.index].x, bounds.x);
    }
    SDL_Rect combined = TAppGuiModule::GetCombinedScreenBounds();
    // Widths and heights are each added up: 640 + 320 = 960 and 480 + 200 = 680.
    EXPECT_EQ(960, combined.w);
    EXPECT_EQ(680, combined.h);

    // SCREEN_INDEX above the number of displays picks the last one, and
    // Load moves the window there at the display's size.
    app.GetOrSetParam("SCREEN_INDEX", "5", "Screen index", "", PARAM_READ_MINE_WRITE_MINE);
    // With -1 selected, Load takes the choice from the parameter: 5 is cut to screen 2, the
    // display of 320 x 200.
    gui->SelectScreen(-1);
    EXPECT_EQ(0, gui->Load(nullptr));
    EXPECT_EQ(2, gui->SelectedScreen());
    int w = 0, h = 0;
    SDL_GetWindowSize(gui->getWindow(), &w, &h);
    EXPECT_EQ(320, w);
    EXPECT_EQ(200, h);
    EXPECT_TRUE(gui->RefreshPending());
    TAppGuiModule::Displays = saved;
}

TEST_F(TAppGuiModuleTest, LoadWithoutDisplayLeavesTheWindowAlone)
{
    std::vector<SDL_Rect> saved = TAppGuiModule::Displays;
    TAppGuiModule::Displays.clear();
    EXPECT_EQ(-1, gui->Load(nullptr));
    // A null index pointer is accepted, and without displays the bounds come back with no width.
    SDL_Rect none = gui->GetScreenBounds(nullptr);
    EXPECT_EQ(0, none.w);
    int w = 0, h = 0;
    SDL_GetWindowSize(gui->getWindow(), &w, &h);
    EXPECT_EQ(64, w);
    EXPECT_EQ(48, h);
    EXPECT_FALSE(gui->RefreshPending());
    TAppGuiModule::Displays = saved;
}

TEST_F(TAppGuiModuleTest, ComponentList)
{
    Block* a = new Block("a", nullptr, 0, 0, 1, 1);
    Block* unnamed1 = new Block("", nullptr, 0, 0, 1, 1);
    Block* unnamed2 = new Block("", nullptr, 0, 0, 1, 1);
    // This one and the outsider live on the stack: a refused component stays with its caller, so
    // no refusal below may delete them, not even with the delete flag set.
    Block clash("a", nullptr, 0, 0, 1, 1);
    Block outsider("outsider", nullptr, 0, 0, 1, 1);
    TGuiComponent formerParent(nullptr, 0, 0, 1, 1, "p");
    // Gives the component a parent first, to show that joining the module's own list detaches it.
    a->setParent(&formerParent);

    EXPECT_EQ(a, gui->AddComponent(a));
    EXPECT_EQ(nullptr, a->getParent());
    testing::internal::CaptureStdout();
    EXPECT_EQ(nullptr, gui->AddComponent(&clash));
    // Moves text still in the C library's buffer into the capture before it is read.
    std::fflush(stdout);
    EXPECT_EQ("application::Component \"a\" already exists in module \"GUI1\".\n",
              testing::internal::GetCapturedStdout());
    // Empty names are exempt from the duplicate check, and such components are found by pointer
    // only.
    EXPECT_EQ(unnamed1, gui->AddComponent(unnamed1));
    EXPECT_EQ(unnamed2, gui->AddComponent(unnamed2));
    EXPECT_EQ(nullptr, gui->AddComponent(nullptr));

    EXPECT_EQ(a, gui->FindComponentByName("a"));
    EXPECT_EQ(nullptr, gui->FindComponentByName(""));
    EXPECT_TRUE(gui->FindComponent(unnamed2));
    EXPECT_FALSE(gui->BringComponentToFront(&outsider));
    EXPECT_FALSE(gui->SendComponentToBack(&outsider));
    EXPECT_FALSE(gui->RemoveComponent(&outsider, true));
    EXPECT_FALSE(gui->RemoveComponent("outsider", true));

    testing::internal::CaptureStdout();
    EXPECT_TRUE(gui->RemoveComponent("a", true));
    std::fflush(stdout);
    EXPECT_EQ("application::Dropping component a from GUI1\n", testing::internal::GetCapturedStdout());
    EXPECT_FALSE(gui->FindComponent(a));
}

TEST_F(TAppGuiModuleTest, DestroyDeletesComponentsLoaderAndCachedImages)
{
    int deletions = 0;
    gui->AddComponent(new Block("one", nullptr, 0, 0, 1, 1, &deletions));
    gui->AddComponent(new Block("two", nullptr, 0, 0, 1, 1, &deletions));
    gui->SetLoader(new Block("loader", nullptr, 0, 0, 1, 1, &deletions));
    gui->Show();
    EXPECT_EQ(1, gui->Visible);

    testing::internal::CaptureStdout();
    EXPECT_EQ(0, gui->Destroy());
    std::fflush(stdout);
    std::string out = testing::internal::GetCapturedStdout();
    // The module is gone after Destroy; null tells TearDown to leave it alone.
    gui = nullptr;
    EXPECT_EQ(3, deletions);
    // Searches instead of comparing the whole text, so other lines may surround these two, but the
    // components must be dropped in list order.
    EXPECT_NE(std::string::npos,
              out.find("application::Dropping component one from GUI1\napplication::Dropping component two from GUI1\n"));
    EXPECT_EQ(nullptr, app.GetModuleByName("GUI1"));
    EXPECT_EQ(nullptr, TAppGuiModule::mpGUIRendererStatic);
}

} // namespace
