// The repeat and double keys of the four long styles on the whole station,
// pressed as the display server sends a touch: its own event with the time
// the press was made, then SDL's event of it, stamped when the loop took it;
// or, for a touch the server sends as an input-extension touch, SDL's events
// first and the server's after them.
// Two presses made 180 ms apart that the loop takes 300 ms apart act once;
// one made 260 ms later acts again.
#include "NaroPeruxTrivexaStyles.h"

#include <SDL2/SDL_syswm.h>

#include <functional>

#include "support/ServerTouch.h"

#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/styles/TBottomPanel.h"
#include "terminal/gui/system/TSystemGUI.h"

namespace station_test {
namespace {

// Far from SDL's clock: only the gaps between presses carry over.
constexpr Uint32 kServerStart = 7000000;

class PressTimeGate : public StyleScreenFixture {
protected:
    // The server's event of a button going down or up at `time` on its clock.
    static bool PushServerButton(bool down, Uint32 time, SDL_Point at)
    {
        SDL_SysWMmsg msg{};
        SDL_VERSION(&msg.version);
        msg.subsystem = SDL_SYSWM_X11;
        XEvent& x = msg.msg.x11.event;
        x.type = down ? ButtonPress : ButtonRelease;
        x.xbutton.button = Button1;
        x.xbutton.time = time;
        x.xbutton.x = at.x;
        x.xbutton.y = at.y;
        SDL_Event e{};
        e.type = SDL_SYSWMEVENT;
        e.syswm.msg = &msg;
        return SDL_PushEvent(&e) == 1;
    }
    // A touch made at `made` on the server's clock, lifted 40 ms later; SDL
    // stamps its own events as pushed now.
    static bool PressMadeAt(SDL_Point at, Uint32 made)
    {
        return PushServerButton(true, made, at) && PushTouch(SDL_MOUSEBUTTONDOWN, at) &&
               PushServerButton(false, made + 40, at) && PushTouch(SDL_MOUSEBUTTONUP, at);
    }

    // The style's key that repeats or doubles the bets on the table.
    static TStyleButton2* RepeatKey(StationUnderTest& station)
    {
        auto* panel = dynamic_cast<TBottomPanel*>(station.pGUI->PlayerPanel());
        if (panel == nullptr)
            return nullptr;
        for (TStyleButton2* key : {panel->pBtnDoubleUp, panel->pBtnRepeat})
            if (key != nullptr && key->isVisible())
                return key;
        return nullptr;
    }

    // The repeat or double key pressed by `pressMadeAt` (a press made at a
    // time of the server's clock): two presses made 180 ms apart and taken
    // 300 ms apart act once, a third 260 ms later acts.
    void TwoPressesInsideTheGate(const std::function<bool(SDL_Point, Uint32)>& pressMadeAt)
    {
        PayIn(1000);
        RunStation([&](StationUnderTest& station) {
            ASSERT_NO_FATAL_FAILURE(OpenBetting(station, 1000));
            ASSERT_TRUE(BetByTouch(station, 12, 3)) << "no chip on 17";
            const int64_t chip = BetCredit(station);
            ASSERT_GT(chip, 0);
            SDL_Point at{-1, -1};
            ASSERT_TRUE(WaitFor([&] {
                at = OnDraw<SDL_Point>(station, [&] {
                    TStyleButton2* key = RepeatKey(station);
                    if (key == nullptr || !key->isEnabled())
                        return SDL_Point{-1, -1};
                    int x = 0, y = 0;
                    key->getAbsolutePosition(x, y);
                    return SDL_Point{x + key->getWidth() / 2, y + key->getHeight() / 2};
                });
                return at.x >= 0 || (usleep(20000), false);
            })) << "no repeat or double key";

            // Pushed while the loop waits: SDL's events and the server's of
            // one press reach the queue together, as one dispatch of SDL's.
            const auto press = [&](Uint32 made) {
                bool pushed = false;
                OnLogic(station, [&] { pushed = pressMadeAt(at, made); });
                return pushed;
            };
            const auto taken = [&] { return TouchesTaken(station) || (usleep(20000), false); };
            ASSERT_TRUE(press(kServerStart));
            ASSERT_TRUE(WaitFor(taken));
            ASSERT_TRUE(WaitFor([&] { return BetCredit(station) == 2 * chip || (usleep(20000), false); }));

            // The second press, made 180 ms after the first, reaches a loop
            // that was busy elsewhere: it takes it 300 ms after the first.
            const Uint32 first = SDL_GetTicks();
            OnLogic(station, [&] {
                while (SDL_GetTicks() - first < 300)
                    SDL_Delay(10);
                pressMadeAt(at, kServerStart + 180);
            });
            ASSERT_TRUE(WaitFor(taken));
            EXPECT_EQ(BetCredit(station), 2 * chip) << "a press inside the gate doubled the bets again";

            // Made 260 ms after the second: it counts.
            ASSERT_TRUE(WaitFor([&] { return SDL_GetTicks() - first >= 440 || (usleep(20000), false); }));
            ASSERT_TRUE(press(kServerStart + 440));
            ASSERT_TRUE(WaitFor(taken));
            EXPECT_TRUE(WaitFor([&] { return BetCredit(station) == 4 * chip || (usleep(20000), false); }))
                << BetCredit(station);
        });
    }
};

TEST_P(PressTimeGate, TwoPressesMadeInsideTheGateActOnceHoweverLateTheLoopTakesThem)
{
    TwoPressesInsideTheGate(PressMadeAt);
}

// The same with touches the server sends as input-extension touch events:
// SDL's pointer and finger events first, the server's event with its time
// after them.
TEST_P(PressTimeGate, TwoExtensionTouchesMadeInsideTheGateActOnce)
{
    const boardgeo::TStyleScreen screen = boardgeo::Screen(GetParam().board);
    TwoPressesInsideTheGate([&](SDL_Point at, Uint32 made) {
        return server_touch::PushServerTouchMadeAt(at, made, {screen.screenW, screen.screenH});
    });
}

// The four styles whose repeat and double keys stand on a long panel.
const PaintedStyleCase kLongStyles[] = {
    kNaroPeruxTrivexaStyles[1],
    kNaroPeruxTrivexaStyles[2],
    kNaroPeruxTrivexaStyles[3],
    {"UDN", boardgeo::STYLE_UDN, "OEM_SKIN1", panelart::PaintUdnPanel},
};

INSTANTIATE_TEST_SUITE_P(Styles, PressTimeGate, ::testing::ValuesIn(kLongStyles), StyleName);

} // namespace
} // namespace station_test
