#pragma once
// The operator menu of the whole station, worked as an operator works it:
// the key card on the reader, the menu's buttons and a setup page's
// controls touched on the screen as SDL events, a value selector's entry
// chosen by touching its track where that entry lies.
#include <unistd.h>

#include <functional>
#include <string>

#include "device-sim/OperatorCards.h"
#include "station/StationScreen.h"
#include "support/MenuTouch.h"
#include "terminal/gui/comp/TStyleSlider.h"
#include "terminal/gui/operator/TPanelMenu.h"
#include "terminal/gui/operator/TSetupPanel.h"

namespace station_test {

// The characters the reader gives for the demo card of that role.
inline const char* OperatorCard(const char* role)
{
    for (const devicesim::OperatorCard& card : devicesim::kOperatorCards)
        if (std::string(card.role) == role)
            return card.characters;
    return "";
}

// The key code the station makes of that card.
inline const char* OperatorKeyCode(const char* role)
{
    for (const devicesim::OperatorCard& card : devicesim::kOperatorCards)
        if (std::string(card.role) == role)
            return card.keyCode;
    return "";
}

// The operator menu's setup menu, once the menu is built.
inline TSetupPanel* SetupMenu()
{
    return TPanelMenu::Instance() != nullptr ? TPanelMenu::Instance()->SetupPanel() : nullptr;
}

class OperatorMenuFixture : public StationScreenFixture {
protected:
    // Until the look stands still over a few frames (a box fading in, an
    // action's caption just set), or for a few seconds at the most.
    static void StandStill(StationUnderTest& station)
    {
        uint64_t before = FoldedLook(station);
        for (int turn = 0, same = 0; turn < 20 && same < 3; ++turn) {
            usleep(80000);
            const uint64_t now = FoldedLook(station);
            same = now == before ? same + 1 : 0;
            before = now;
        }
    }

    // With the menu open: "Setup", then the page's button; true once the
    // page shows.
    static bool OpenSetupPage(StationUnderTest& station, const std::string& button,
                              const std::function<const gcn::Widget*()>& page)
    {
        const SDL_Point setup = Find(station, [] {
            return TPanelMenu::Instance() != nullptr ? ByAction(TPanelMenu::Instance(), "btnSetup") : nullptr;
        });
        if (setup.x < 0)
            return false;
        Touch(setup);
        const SDL_Point open = Find(station, [&] { return SetupMenu() != nullptr ? ByAction(SetupMenu(), button) : nullptr; });
        if (open.x < 0)
            return false;
        Touch(open);
        return WaitLong([&] {
            return OnDraw<bool>(station, [&] { return page() != nullptr && page()->isVisible(); });
        });
    }

    // Touches the selector's track at the entry that stores `value` (a
    // touch on the knob only grabs it: the far end is touched first when
    // the knob covers the place), or steps with its arrows when its value
    // box leaves no track or the track has too few pixels for its entries
    // (two taps missed); true once the selector holds it.
    static bool Choose(StationUnderTest& station, const std::function<TStyleSlider*()>& slider,
                       const std::string& value)
    {
        struct Aim {
            SDL_Point at{-1, -1}, away{-1, -1};
            bool chosen = false;
            bool step = false;
            int index = -1;
        };
        const auto shown = [&] {
            TStyleSlider* s = slider();
            return s != nullptr && ShowsItsParameter(s);
        };
        if (!WaitLong([&] { return OnDraw<bool>(station, shown); }))
            return false;
        for (int taps = 0, steps = 0;;) {
            const Aim aim = OnDraw<Aim>(station, [&] {
                Aim a;
                TStyleSlider* s = slider();
                if (s == nullptr || !s->isVisible() || !s->isEnabled())
                    return a;
                const auto& values = s->ValueList();
                int target = -1;
                for (size_t i = 0; i < values.size(); ++i)
                    if (values[i].StrValue == value)
                        target = static_cast<int>(i);
                if (target < 0)
                    return a;
                a.chosen = s->getIndex() == target;
                a.index = s->getIndex();
                const int last = static_cast<int>(values.size()) - 1;
                int x = 0, y = 0;
                s->getAbsolutePosition(x, y);
                y += s->getHeight() / 2;
                if (s->TrackWidth() <= 0 || taps >= 2) {
                    const TStyleButton2* arrow = target > a.index ? s->rightArrow() : s->leftArrow();
                    if (arrow != nullptr && arrow->isVisible()) {
                        a.step = true;
                        a.at = SDL_Point{x + arrow->getX() + arrow->getWidth() / 2, y};
                    }
                    return a;
                }
                const auto px = [&](int index) {
                    const int p = last <= 0 ? s->TrackWidth() / 2 : (index * s->TrackWidth() + last / 2) / last;
                    return x + s->TrackX() + std::min(p, s->TrackWidth() - 1);
                };
                a.at = SDL_Point{px(target), y};
                const TStyleButton2* knob = s->sliderButton();
                if (knob != nullptr && a.at.x - x >= knob->getX() && a.at.x - x < knob->getX() + knob->getWidth())
                    a.away = SDL_Point{px(target < last / 2 ? last : 0), y};
                return a;
            });
            if (aim.chosen)
                return true;
            if (aim.at.x < 0)
                return false;
            if (aim.step) {
                // One step an arrow touch: wait for it before the next.
                if (++steps > 256)
                    return false;
                Touch(aim.at);
                if (!WaitLong([&] { return OnDraw<bool>(station, [&] { return slider()->getIndex() != aim.index; }); }))
                    return false;
                continue;
            }
            if (aim.away.x >= 0)
                Touch(aim.away);
            Touch(aim.at);
            ++taps;
            // What the touches chose shows once the station has taken them.
            if (!WaitLong([&] { return TouchesTaken(station); }))
                return false;
        }
    }
};

} // namespace station_test
