#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "Ticks.h"
#include "guisan.hpp"
#include "support/ToolkitEvents.h"

using namespace toolkit_events;

namespace {

class GcnInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_EVENTS));
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override
    {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
    void Feed(SDL_Event event)
    {
        Push(event);
        Drain(input);
    }
    tavik_sdl2::ManualTicks ticks{5000};
    gcn::TMYSDLInput input;
};

} // namespace

TEST_F(GcnInput, KeysAreTranslated)
{
    struct Case {
        SDL_Keycode sym;
        Uint16 mod;
        int value;
        bool shift;
    };
    const Case cases[] = {
        {SDLK_KP_8, 0, gcn::Key::UP, false},
        {SDLK_KP_8, KMOD_NUM, SDLK_KP_8, false},
        {SDLK_KP_5, 0, 0, false},
        {SDLK_KP_0, 0, gcn::Key::INSERT, false},
        {SDLK_a, KMOD_LSHIFT, 'a', true},
        {SDLK_RETURN, 0, gcn::Key::ENTER, false},
        {SDLK_KP_ENTER, 0, gcn::Key::ENTER, false},
        {SDLK_F12, 0, gcn::Key::F12, false},
        {SDLK_LGUI, 0, gcn::Key::LEFT_META, false},
        {SDLK_BACKSPACE, 0, gcn::Key::BACKSPACE, false},
    };
    for (const Case& c : cases) {
        Feed(KeyEvent(true, c.sym, c.mod));
        Feed(KeyEvent(false, c.sym, c.mod));
        ASSERT_FALSE(input.isKeyQueueEmpty());
        const gcn::KeyInput down = input.dequeueKeyInput();
        const gcn::KeyInput up = input.dequeueKeyInput();
        EXPECT_EQ(c.value, down.getKey().getValue()) << c.sym;
        EXPECT_EQ(gcn::KeyInput::PRESSED, down.getType());
        EXPECT_EQ(gcn::KeyInput::RELEASED, up.getType());
        EXPECT_EQ(c.shift, down.isShiftPressed()) << c.sym;
        EXPECT_FALSE(down.isControlPressed());
    }
    EXPECT_TRUE(input.isKeyQueueEmpty());
    EXPECT_THROW(input.dequeueKeyInput(), gcn::Exception);
}

TEST_F(GcnInput, PointerEventsCarryButtonPositionAndTicks)
{
    Feed(Button(true, 100, 200));
    Feed(Button(false, 100, 200, SDL_BUTTON_MIDDLE));
    Feed(Button(true, 1, 2, SDL_BUTTON_RIGHT));
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    Feed(wheel); // queues nothing
    Feed(WindowLeave()); // a button is held: nothing
    Feed(Button(false, 1, 2, SDL_BUTTON_RIGHT));
    ticks.Advance(1000);
    Feed(WindowLeave());
    struct Expected {
        unsigned int type, button;
        int x, y, stamp;
    };
    const Expected expected[] = {
        {gcn::MouseInput::PRESSED, gcn::MouseInput::LEFT, 100, 200, 5000},
        {gcn::MouseInput::RELEASED, gcn::MouseInput::MIDDLE, 100, 200, 5000},
        {gcn::MouseInput::PRESSED, gcn::MouseInput::RIGHT, 1, 2, 5000},
        {gcn::MouseInput::RELEASED, gcn::MouseInput::RIGHT, 1, 2, 5000},
        {gcn::MouseInput::MOVED, gcn::MouseInput::EMPTY, -1, -1, 6000},
    };
    for (const Expected& e : expected) {
        ASSERT_FALSE(input.isMouseQueueEmpty());
        const gcn::MouseInput m = input.dequeueMouseInput();
        EXPECT_EQ(e.type, m.getType());
        EXPECT_EQ(e.button, m.getButton());
        EXPECT_EQ(e.x, m.getX());
        EXPECT_EQ(e.y, m.getY());
        // The hand-over time less however long the event waited in SDL's queue.
        EXPECT_LE(m.getTimeStamp(), e.stamp);
        EXPECT_GT(m.getTimeStamp(), e.stamp - 500);
    }
    EXPECT_TRUE(input.isMouseQueueEmpty());
    EXPECT_THROW(input.dequeueMouseInput(), gcn::Exception);
}

TEST_F(GcnInput, UserEventsByTheirCodeBits)
{
    struct Case {
        Sint32 code;
        bool queued;
    };
    const Case cases[] = {{0x20001, true}, {0x20003, true}, {0x20002, false}, {0x10000, false}, {1, false}};
    for (const Case& c : cases) {
        Feed(User(c.code, reinterpret_cast<void*>(246), reinterpret_cast<void*>(3)));
        EXPECT_EQ(c.queued, !input.isKeyQueueEmpty()) << c.code;
        if (!c.queued)
            continue;
        const gcn::KeyInput key = input.dequeueKeyInput();
        EXPECT_EQ(16121859, key.getKey().getValue());
        EXPECT_EQ(nullptr, key.getKey().getUserData());
        EXPECT_EQ(gcn::KeyInput::PRESSED, key.getType());
        EXPECT_TRUE(key.isShiftPressed() && key.isControlPressed() && key.isAltPressed() && key.isMetaPressed());
    }
    EXPECT_TRUE(input.isMouseQueueEmpty());
}
