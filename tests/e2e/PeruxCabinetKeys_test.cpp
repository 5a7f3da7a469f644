// PERUX's help and lock, which its screen does not carry, reached as in the
// demo: the device simulator program plays the cabinet's button keyboard,
// the station has it as the run command sets it up, and the keys command
// (tools/device-sim/keys) presses HELP and LOCK; the help page and the lock's
// sign are read back from the screen.
#include "e2e/NaroPeruxTrivexaStyles.h"

#include <string>

#include "support/DeviceSimProcess.h"
#include "support/PlayerScreenReading.h"
#include "support/RunCommandSettings.h"
#include "support/ScreenPicture.h"
#include "terminal/gui/player/THelpSystem2.h"
#include "terminal/gui/styles/TBottomPanel.h"

namespace station_test {
namespace {

class PeruxCabinetKeys : public StyleScreenFixture {
protected:
    PeruxCabinetKeys()
    {
        EXPECT_TRUE(simulator.Ready("keyboard.tty")) << "the device simulator did not start";
        // The run command's keyboard for PERUX, on the simulator's terminal.
        RunCommandPorts ports;
        ports.keyboard = (simulator.run / "keyboard.tty").string();
        ApplyRunCommandSettings([&](const std::string& name, const std::string& value) { Setting(name, value); },
                                ports);
    }

    void Key(const char* word) { ASSERT_EQ(simulator.Command("keys", word), 0) << word; }

    static THelpSystem2* Help(StationUnderTest& station)
    {
        return dynamic_cast<THelpSystem2*>(station.GetModuleByName("Help1"));
    }

    static bool Locked(StationUnderTest& station)
    {
        bool locked = false;
        OnLogic(station, [&] { locked = station.pClient->Lock.IsIDLocked(TAnyGameClient::LOCK_ID_USER); });
        return locked;
    }

    // The pixels inside `area` that differ between two pictures.
    static int Changed(const SDL_Surface* before, const SDL_Surface* after, const SDL_Rect& area)
    {
        int n = 0;
        for (int y = area.y; y < area.y + area.h && y < after->h; ++y)
            for (int x = area.x; x < area.x + area.w && x < after->w; ++x)
                n += NearColour(PictureAt(before, x, y), PictureAt(after, x, y), 30) ? 0 : 1;
        return n;
    }

    DeviceSimProcess simulator{"perux_cabinet_keys"};
};

TEST_P(PeruxCabinetKeys, HelpAndLockByTheKeysCommandShowOnTheScreen)
{
    Play([&](StationUnderTest& station) {
        THelpSystem2* help = Help(station);
        ASSERT_NE(help, nullptr);
        const ScreenPicture table = Screen(station);
        ASSERT_TRUE(table);

        // HELP: the first page over the table, most of the screen new.
        ASSERT_NO_FATAL_FAILURE(Key("help"));
        ASSERT_TRUE(WaitLong([&] {
            return OnDraw<bool>(station, [&] { return help->isVisible() && help->Position() == 0 && !help->Animating(); });
        })) << "no help after the help key";
        // The page is the whole screen.
        const SDL_Rect page{0, 0, table->w, table->h};
        ScreenPicture shown(nullptr, SDL_FreeSurface);
        int changed = 0;
        EXPECT_TRUE(WaitLong([&] {
            shown = Screen(station);
            changed = shown ? Changed(table.get(), shown.get(), page) : 0;
            return changed * 2 > page.w * page.h;
        })) << changed << " of " << page.w * page.h << " pixels changed by the help";
        Keep(shown, "help-by-key");
        // HELP again leaves it.
        ASSERT_NO_FATAL_FAILURE(Key("help"));
        ASSERT_TRUE(WaitLong([&] { return OnDraw<bool>(station, [&] { return !help->isVisible(); }); }))
            << "the help key did not close the help";

        // LOCK: asked once, taken at the second press; the lock's sign shown.
        ASSERT_NO_FATAL_FAILURE(Key("lock"));
        ASSERT_TRUE(WaitLong([&] {
            return Locked(station) || OnDraw<bool>(station, [&] { return Panel(station)->lockPending; });
        })) << "the lock key did nothing";
        if (!Locked(station)) {
            ASSERT_NO_FATAL_FAILURE(Key("lock"));
        }
        ASSERT_TRUE(WaitLong([&] { return Locked(station); })) << "no lock after the second press";
        // The lock's sign, with the lock's message in the station's box.
        ScreenPicture locked(nullptr, SDL_FreeSurface);
        int gold = 0, least = 0;
        std::string message;
        EXPECT_TRUE(WaitLong([&] {
            const SDL_Rect sign = OnDraw<SDL_Rect>(station, [&] {
                const gcn::Widget* overlay = Panel(station)->pLockOverlay;
                return ShownOnScreen(overlay) ? DrawnArea(overlay) : SDL_Rect{0, 0, 0, 0};
            });
            message = Message(station);
            if (sign.w == 0 || message.find("USER LOCK") == std::string::npos)
                return usleep(20000), false;
            locked = Screen(station);
            gold = locked ? LockSignGold(locked.get(), sign) : 0;
            least = sign.w * sign.h / 40;
            return gold > least || (usleep(20000), false);
        })) << "the lock's sign: " << gold << " gold pixels of " << least << "; the message: \"" << message << "\"";
        Keep(locked, "lock-by-key");
        OnLogic(station, [&] { station.pClient->Lock.UnlockID(TAnyGameClient::LOCK_ID_USER); });
    });
}

INSTANTIATE_TEST_SUITE_P(Styles, PeruxCabinetKeys, ::testing::Values(kNaroPeruxTrivexaStyles[2]), StyleName);

} // namespace
} // namespace station_test
