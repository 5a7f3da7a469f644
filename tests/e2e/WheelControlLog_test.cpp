// The wheel control page of the whole station shows the master's log lines
// in its console as the master hands them over, on the screen.
#include "KorvaStyleArt.h"
#include "support/OperatorMenuStation.h"
#include "support/RfidReaderPeer.h"
#include "terminal/drv/console/ConsoleText.h"
#include "terminal/gui/operator/TCylinderControl.h"
#include "terminal/gui/comp/TConsoleFrame.h"

namespace station_test {
namespace {

// Null while there is no setup menu. The lambdas that run after the page has been opened use the
// result unchecked, so they must stay behind that assertion.
TCylinderControl* WheelPage()
{
    return SetupMenu() != nullptr ? SetupMenu()->pCylinderControl : nullptr;
}

class WheelControlLog : public OperatorMenuFixture {
protected:
    // The settings are written here, ahead of the RunStation call in the test body.
    WheelControlLog()
    {
        EXPECT_TRUE(PaintKorvaStyle(folder + "/assets"));
        Setting("TOUCH_TYPE", "1");
        Setting("ADMIN_KEY_TYPE", "1064960");
        Setting("ADMIN_KEY_PORT", keyReader.Path());
        // Made from the same name as the card laid on the reader in the test; the two names must
        // change together.
        Setting("KEY_1_CODE", OperatorKeyCode("technician"));
        Setting("KEY_1_RIGHTS", std::string(64, 'y'));
    }

    // The page console's lines, newest first.
    static std::vector<std::string> Lines(StationUnderTest& station)
    {
        // The lambda returns the lines by value, so the test compares its own copy and not the
        // list the console goes on filling.
        return OnDraw<std::vector<std::string>>(station, [] {
            const ConsoleInformation* console = WheelPage()->pLogConsole->Console();
            return console != nullptr ? console->ConsoleLines : std::vector<std::string>{};
        });
    }

    // The whole line must be equal: a line with anything before or after the text does not count.
    static bool Shows(const std::vector<std::string>& lines, const std::string& text)
    {
        for (const std::string& line : lines)
            if (line == text)
                return true;
        return false;
    }

    RfidReaderPeer keyReader;
};

TEST_F(WheelControlLog, TheMastersLogLinesScrollInThePagesConsole)
{
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        // The console is made at the page's first opening, not at the start.
        EXPECT_TRUE(OnDraw<bool>(station, [] {
            // The null check comes first because pLogConsole is read through the page.
            return WheelPage() != nullptr && WheelPage()->pLogConsole->Console() == nullptr;
        }));
        keyReader.Card(OperatorCard("technician"));
        ASSERT_TRUE(OpenSetupPage(station, "btnGameControl", [] { return WheelPage(); }));
        // A hidden frame gives a width of 0, which the assertion below turns into a failure.
        const SDL_Rect place = OnDraw<SDL_Rect>(station, [] {
            int x = 0, y = 0;
            const TConsoleFrame* frame = WheelPage()->pLogConsole;
            frame->getAbsolutePosition(x, y);
            return frame->isVisible() ? SDL_Rect{x, y, frame->getWidth(), frame->getHeight()} : SDL_Rect{0, 0, 0, 0};
        });
        ASSERT_GT(place.w, 0) << "the console shows on the page";
        // Taken before the log line is sent, so that the line is among the differences from the
        // later picture.
        ScreenPicture before = Screen(station);
        ASSERT_TRUE(before);

        // A '%' is shown as it comes.
        sim.Control("sim.log", std::string("WHEEL: ball sensor 3 at 100%d"));
        std::vector<std::string> lines;
        // Each try stores its reading in lines, so a timeout can report the newest line seen.
        EXPECT_TRUE(WaitLong([&] { return Shows(lines = Lines(station), "WHEEL: ball sensor 3 at 100%d"); }))
            << (lines.empty() ? std::string("no line") : "newest: " + lines.front());
        ScreenPicture after = Screen(station);
        ASSERT_TRUE(after);
        if (const char* keep = std::getenv("STATION_SHOT_DIR"))
            IMG_SavePNG(after.get(), (std::string(keep) + "/wheel-control-log.png").c_str());
        // The list alone would pass with nothing drawn; this compares pixels inside the frame's
        // area.
        EXPECT_GT(ChangedWithin(before.get(), after.get(), place), 50) << "the lines are drawn in the console's place";
        keyReader.Card("");
    });
}

} // namespace
} // namespace station_test
