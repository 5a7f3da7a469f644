// The lock and the message boxes of the NARO, NARO2, PERUX and TRIVEXA
// screens on the whole station, read back as a player sees them: the lock's
// sign, the station's box and the panel's own box stand clear of each other,
// the cash-out question leaves the box of bets closing readable, and with the
// big door open while the master waits at its door, the lock's sign is
// painted and every box's words are drawn where the player can read them.
#include "e2e/NaroPeruxTrivexaStyles.h"

#include <string>
#include <vector>

#include "support/PlayerScreenReading.h"
#include "terminal/drv/system/TSystemDevices.h"
#include "terminal/gui/comp/TStyleNumberBar.h"
#include "terminal/gui/player/TPayoutPanel.h"
#include "terminal/gui/styles/TBottomPanel.h"
#include "terminal/gui/system/TSystemGUI.h"

namespace station_test {
namespace {

class LockAndBoxesScreen : public StyleScreenFixture {
protected:
    LockAndBoxesScreen() { Setting("LOCK_IF_BIG_DOOR_OPEN", "1"); }

    // A widget of the screen shown now, by what it is.
    struct Shown {
        std::string what;
        SDL_Rect area;
        std::string text;
    };

    // The lock's sign, the boxes and the cash-out question, as far as each
    // is shown now (draw thread).
    static std::vector<Shown> Layers(StationUnderTest& station)
    {
        return OnDraw<std::vector<Shown>>(station, [&] {
            std::vector<Shown> shown;
            TBottomPanel* panel = Panel(station);
            const std::pair<const char*, const gcn::Widget*> layers[] = {
                {"lock", panel->pLockOverlay},
                {"station box", station.pGUI->MessageBox()},
                {"panel box", panel->pMessageBox},
                {"question", panel->pPnlPlayerPayout}};
            for (const auto& [what, widget] : layers)
                if (ShownOnScreen(widget))
                    shown.push_back({what, DrawnArea(widget),
                                     MessageBoxText(dynamic_cast<const TMessageBox*>(widget))});
            return shown;
        });
    }

    // Each widget where it is placed, shown or not.
    static std::vector<Shown> Places(StationUnderTest& station)
    {
        return OnDraw<std::vector<Shown>>(station, [&] {
            TBottomPanel* panel = Panel(station);
            return std::vector<Shown>{{"lock", DrawnArea(panel->pLockOverlay), ""},
                                      {"station box", DrawnArea(station.pGUI->MessageBox()), ""},
                                      {"panel box", DrawnArea(panel->pMessageBox), ""}};
        });
    }

    static bool Overlap(const SDL_Rect& a, const SDL_Rect& b)
    {
        return SDL_HasIntersection(&a, &b) == SDL_TRUE;
    }

    static std::string Named(const Shown& s)
    {
        return s.what + " " + std::to_string(s.area.x) + "," + std::to_string(s.area.y) + " " +
               std::to_string(s.area.w) + "x" + std::to_string(s.area.h) +
               (s.text.empty() ? "" : " \"" + s.text + "\"");
    }

    // Every two of them that lie over each other.
    static std::string Overlapping(const std::vector<Shown>& layers)
    {
        std::string found;
        for (size_t i = 0; i < layers.size(); ++i)
            for (size_t j = i + 1; j < layers.size(); ++j)
                if (Overlap(layers[i].area, layers[j].area))
                    found += Named(layers[i]) + " over " + Named(layers[j]) + "\n";
        return found;
    }

    // The box's words in white on its face: many light pixels inside it.
    static int Words(const SDL_Surface* screen, const SDL_Rect& box)
    {
        int n = 0;
        for (int y = box.y + 6; y < box.y + box.h - 6 && y < screen->h; ++y)
            for (int x = box.x + 6; x < box.x + box.w - 6 && x < screen->w; ++x)
                n += NearColour(PictureAt(screen, x, y), 0xFFFFFF, 60) ? 1 : 0;
        return n;
    }

    // The boxes with text shown whose words cannot be read on the screen.
    static std::string Unread(const SDL_Surface* screen, const std::vector<Shown>& layers)
    {
        std::string unread;
        for (const Shown& s : layers)
            if (!s.text.empty() && Words(screen, s.area) < 40)
                unread += Named(s) + ": " + std::to_string(Words(screen, s.area)) + " light pixels\n";
        return unread;
    }

    // A box's picture whole: its frame on the right as on the left, at the
    // bottom as at the top (a picture larger than its box is cut there).
    static bool Whole(const SDL_Surface* screen, const SDL_Rect& box)
    {
        int same = 0, all = 0;
        for (int y = box.y + box.h / 4; y < box.y + box.h * 3 / 4; ++y, ++all)
            same += NearColour(PictureAt(screen, box.x + 2, y), PictureAt(screen, box.x + box.w - 3, y), 30) ? 1 : 0;
        for (int x = box.x + box.w / 4; x < box.x + box.w * 3 / 4; ++x, ++all)
            same += NearColour(PictureAt(screen, x, box.y + 2), PictureAt(screen, x, box.y + box.h - 3), 30) ? 1 : 0;
        return same * 10 >= all * 9;
    }

    // The boxes shown whose picture is cut.
    static std::string Cut(const SDL_Surface* screen, const std::vector<Shown>& layers)
    {
        std::string cut;
        for (const Shown& s : layers)
            if (s.what.find("box") != std::string::npos && !Whole(screen, s.area))
                cut += Named(s) + " cut\n";
        return cut;
    }
};

TEST_P(LockAndBoxesScreen, TheLockSignAndEveryBoxStandClearOfEachOthersWords)
{
    Play([&](StationUnderTest& station) {
        // Where each is laid out: none over another; the lock's sign, which
        // stays while the station is locked, not over the history either.
        const std::vector<Shown> places = Places(station);
        EXPECT_EQ(Overlapping(places), "");
        const SDL_Rect history = OnDraw<SDL_Rect>(station, [&] { return DrawnArea(Panel(station)->pWinNumbers); });
        EXPECT_EQ(Overlapping({places[0], {"history", history, ""}}), "");

        // The cash-out question standing while bets close: the box the
        // station shows then (PERUX: bets closed) is read beside it.
        ASSERT_GE(CashOutConfirmation(station).x, 0) << "no cash-out question";
        for (const char* state : {"BetsClosing", "CloseBets"})
            StepTo(station, state);
        std::vector<Shown> layers;
        ScreenPicture closing(nullptr, SDL_FreeSurface);
        std::string unread;
        EXPECT_TRUE(WaitFor([&] {
            layers = Layers(station);
            bool box = std::string(GetParam().name) != "PERUX";
            for (const Shown& s : layers)
                box = box || s.text.find("BETS ARE CLOSED") != std::string::npos;
            if (!box)
                return usleep(20000), false;
            closing = Screen(station);
            unread = closing ? Unread(closing.get(), layers) : "no picture";
            return unread.empty() || (usleep(20000), false);
        })) << unread;
        EXPECT_EQ(Overlapping(layers), "");
        Keep(closing, "question-at-bets-closed");
        const SDL_Point cancel =
            Find(station, [&] { return ByAction(Panel(station)->pPnlPlayerPayout, "btnPayoutCancel"); });
        ASSERT_GE(cancel.x, 0);
        Touch(cancel);
        StepTo(station, "New Game Init");

        // The master waits at its door while the station's big door is open.
        sim.Control("sim.hold", 81, 2);
        OnLogic(station, [&] {
            station.pSystemDevices->SetDoorStatus(TSystemDevices::DOOR_BIG);
            station.pClient->Lock.LockID(TSystemDevices::LOCK_BIG_DOOR);
        });
        ScreenPicture locked(nullptr, SDL_FreeSurface);
        std::string overlapping;
        int sign = 0, least = 0;
        EXPECT_TRUE(WaitFor([&] {
            layers = Layers(station);
            const Shown* lock = nullptr;
            bool door = false;
            for (const Shown& s : layers) {
                lock = s.what == "lock" ? &s : lock;
                door = door || s.text.find("BIG DOOR OPEN") != std::string::npos;
            }
            if (lock == nullptr || !door)
                return usleep(20000), false;
            locked = Screen(station);
            if (!locked)
                return false;
            sign = LockSignGold(locked.get(), lock->area);
            unread = Unread(locked.get(), layers) + Cut(locked.get(), layers);
            overlapping = Overlapping(layers);
            least = lock->area.w * lock->area.h / 40;
            return (sign > least && unread.empty() && overlapping.empty()) || (usleep(20000), false);
        })) << "sign: " << sign << " gold pixels of " << least << "\n" << unread << overlapping;
        Keep(locked, "door-locked");
        OnLogic(station, [&] {
            station.pSystemDevices->SetDoorStatus(0);
            station.pClient->Lock.UnlockID(TSystemDevices::LOCK_BIG_DOOR);
        });
        sim.Control("sim.release");
    });
}

INSTANTIATE_TEST_SUITE_P(Styles, LockAndBoxesScreen, ::testing::ValuesIn(kNaroPeruxTrivexaStyles), StyleName);

} // namespace
} // namespace station_test
