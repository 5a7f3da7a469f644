#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <functional>
#include <vector>

#include "Ticks.h"
#include "guisan.hpp"
#include "support/ServerTouch.h"
#include "support/ToolkitEvents.h"

// Last: X's macros (None, Bool...) would meet the toolkit's names.
#include <SDL2/SDL_syswm.h>

using namespace toolkit_events;

namespace {

// Records the press time the toolkit gives each action while it is handled.
class PressTimes : public gcn::ActionListener {
public:
    explicit PressTimes(const gcn::Gui& gui) : mGui(gui) {}
    void action(const gcn::ActionEvent&) override { times.push_back(mGui.getInputTimeStamp()); }
    std::vector<int> times;

private:
    const gcn::Gui& mGui;
};

// Two touches made together and a loop that gets to the second one late, on
// the real tick clock: the loop hands over one touch at a time.
class GcnPressTime : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_EVENTS));
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        top = new gcn::Container();
        top->setDimension(gcn::Rectangle(0, 0, 200, 200));
        button = new gcn::Button("b");
        button->setDimension(gcn::Rectangle(10, 10, 50, 30));
        top->add(button);
        gui.setTop(top);
        gui.setInput(&input);
        // SDL's first millisecond stamps 0, which reads as no stamp at all.
        for (int i = 0; i < 100 && SDL_GetTicks() < 2; ++i)
            SDL_Delay(1);
        ASSERT_GE(SDL_GetTicks(), 2u);
        // Both touches queued at once, as a player's two quick presses.
        Push(Motion(20, 20));
        for (int press = 0; press < 2; ++press) {
            Push(Button(true, 20, 20));
            Push(Button(false, 20, 20));
        }
    }
    void TearDown() override
    {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
    // Hands the queue to the toolkit up to one touch's release.
    bool HandOverOneTouch()
    {
        SDL_Event e;
        while (SDL_PollEvent(&e) == 1) {
            input.pushInput(e);
            if (e.type == SDL_MOUSEBUTTONUP)
                return true;
        }
        return false;
    }
    // The time of the last input handed over.
    int LastStamp()
    {
        int stamp = 0;
        while (!input.isMouseQueueEmpty())
            stamp = input.dequeueMouseInput().getTimeStamp();
        return stamp;
    }
    // The loop busy elsewhere until the clock has moved on.
    static bool ClockPassed(uint32_t since, uint32_t ms)
    {
        for (int i = 0; i < 500 && tavik_sdl2::GetTicks() - since < ms; ++i)
            SDL_Delay(10);
        return tavik_sdl2::GetTicks() - since >= ms;
    }

    gcn::TMYSDLInput input;
    gcn::Gui gui;
    gcn::Container* top = nullptr;
    gcn::Button* button = nullptr;
};

// Shorter than any press gate the styles use.
constexpr int kMadeTogetherMs = 50;

} // namespace

TEST_F(GcnPressTime, APointerInputKeepsTheTimeItWasMade)
{
    ASSERT_TRUE(HandOverOneTouch());
    const int first = LastStamp();
    ASSERT_TRUE(ClockPassed(static_cast<uint32_t>(first), 300));
    ASSERT_TRUE(HandOverOneTouch());
    const int second = LastStamp();
    EXPECT_GE(second, first);
    EXPECT_LT(second - first, kMadeTogetherMs);
}

TEST_F(GcnPressTime, AnActionSeesTheTimeOfItsPressNotOfItsHandling)
{
    PressTimes times(gui);
    button->addActionListener(&times);
    ASSERT_TRUE(HandOverOneTouch());
    gui.logic();
    ASSERT_EQ(1u, times.times.size());
    ASSERT_NE(0, times.times[0]);
    EXPECT_EQ(0, gui.getInputTimeStamp()); // only while a pointer input is handled
    ASSERT_TRUE(ClockPassed(static_cast<uint32_t>(times.times[0]), 300));
    ASSERT_TRUE(HandOverOneTouch());
    gui.logic();
    ASSERT_EQ(2u, times.times.size());
    EXPECT_GE(times.times[1], times.times[0]);
    EXPECT_LT(times.times[1] - times.times[0], kMadeTogetherMs);
    EXPECT_EQ(0, gui.getInputTimeStamp());
}

namespace {

// The display server's event of a button at `time` on its own clock, as
// SDL hands it over before its own event of the press.
SDL_Event ServerButton(bool down, Uint32 time, SDL_SysWMmsg& msg)
{
    msg = SDL_SysWMmsg{};
    SDL_VERSION(&msg.version);
    msg.subsystem = SDL_SYSWM_X11;
    msg.msg.x11.event.type = down ? ButtonPress : ButtonRelease;
    msg.msg.x11.event.xbutton.time = time;
    SDL_Event e{};
    e.type = SDL_SYSWMEVENT;
    e.syswm.msg = &msg;
    return e;
}

int PressStamp(gcn::TMYSDLInput& input)
{
    int stamp = 0;
    while (!input.isMouseQueueEmpty())
        stamp = input.dequeueMouseInput().getTimeStamp();
    return stamp;
}

// The server's events on, the station's input and SDL's queue fresh; each
// press pushed by `push` (with its time on the server's clock) is handed to
// the input and its time read back.
class GcnServerPressTime : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_EVENTS));
        gcn::SDLInput::TakeServerEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    int Press(const std::function<void(Uint32)>& push, Uint32 serverTime)
    {
        push(serverTime);
        Drain(input);
        return PressStamp(input);
    }
    // Two presses the server saw 100 ms apart, taken 300 ms apart by the
    // loop: the time between them as the input gives it.
    int GapOfPressesTakenLate(const std::function<void(Uint32)>& push)
    {
        first = Press(push, 5000000);
        const uint32_t taken = tavik_sdl2::GetTicks();
        while (tavik_sdl2::GetTicks() - taken < 300)
            SDL_Delay(10);
        return Press(push, 5000100) - first;
    }

    gcn::TMYSDLInput input;
    int first = 0;
};

} // namespace

// Two presses the server saw 100 ms apart, taken 300 ms apart by the loop:
// they stay 100 ms apart. A press with no server event of its own keeps
// SDL's time.
TEST_F(GcnServerPressTime, APressKeepsTheServersTimeOfItHoweverLateItIsTaken)
{
    SDL_SysWMmsg msg;
    EXPECT_EQ(GapOfPressesTakenLate([&](Uint32 serverTime) {
                  Push(ServerButton(true, serverTime, msg));
                  Push(Button(true, 20, 20));
              }),
              100);
    // SDL's own event alone, long after: the time SDL took it.
    Push(Button(true, 20, 20));
    Drain(input);
    const int alone = PressStamp(input);
    EXPECT_GE(alone - first, 300);
}

// A touch the server sends as an input-extension touch: SDL queues its own
// events first and the server's after, whose data is gone once pushed.
TEST_F(GcnServerPressTime, ATouchKeepsTheServersTimeThatSdlQueuesAfterIt)
{
    EXPECT_EQ(GapOfPressesTakenLate([](Uint32 serverTime) {
                  EXPECT_TRUE(server_touch::PushServerTouch({true, serverTime, {20, 20}, {200, 200}, true}));
              }),
              100);
}
