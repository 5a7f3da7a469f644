// The SAS frame trace switched on from the SAS setup page of the whole
// station, with the casino system polling: the service console opens,
// answers the switch and shows the frames as the link logs them.
#include "KorvaStyleArt.h"
#include "support/OperatorMenuStation.h"
#include "support/PolledSasHost.h"
#include "support/RfidReaderPeer.h"
#include "support/RzBoard.h"
#include "support/SasHost.h"
#include "terminal/drv/console/TConsole.h"
#include "terminal/gui/operator/TSASConfigPanel.h"

namespace station_test {
namespace {

// Runs the station with a board peer, a SAS host peer and a key reader peer, opens the SAS setup
// page with the technician's card and touches its buttons. What the console holds is read as text
// through ConsoleLines and what the window shows as pixels through TopBand, both by way of OnDraw.
// The settings have to be in place before a test calls RunStation, so the constructor makes them.
// The console fills while the station runs, so the tests repeat a reading until it fits and don't
// rely on a single look.
class SasTraceConsole : public OperatorMenuFixture {
protected:
    SasTraceConsole()
    {
        // EXPECT, since a constructor can't use ASSERT: a failed painting is recorded and the test
        // still goes on.
        EXPECT_TRUE(PaintKorvaStyle(folder + "/assets"));
        Setting("TOUCH_TYPE", "1");
        RzBoardAndSasHost(board.Path(), host.Path());
        Setting("ADMIN_KEY_TYPE", "1064960");
        Setting("ADMIN_KEY_PORT", keyReader.Path());
        // The same name has to go to OperatorKeyCode here and to OperatorCard in the tests, or the
        // card shown wouldn't be the one registered.
        Setting("KEY_1_CODE", OperatorKeyCode("technician"));
        Setting("KEY_1_RIGHTS", std::string(64, 'y'));
    }

    // The console's lines, newest first; none while it is hidden.
    static std::vector<std::string> ConsoleLines(StationUnderTest& station)
    {
        // Returns a copy, so the caller can search the lines while the station goes on logging.
        // The inner Console() stays null until the first opening, hence its own check.
        return OnDraw<std::vector<std::string>>(station, [] {
            TConsole* console = TConsole::Instance();
            if (console == nullptr || !console->isVisible() || console->Console() == nullptr)
                return std::vector<std::string>{};
            return console->Console()->ConsoleLines;
        });
    }

    // Of the window's top band (inside the console's height): the share of black
    // pixels and the count of light ones (its text), as last presented.
    struct Band {
        double black = 0;
        int light = 0;
    };
    static Band TopBand(StationUnderTest& station)
    {
        return OnDraw<Band>(station, [&] {
            SDL_Renderer* renderer = station.pGUI->GetRenderer();
            // SDL reads pixels from the current render target. Null selects the window itself, and
            // the earlier target is put back so that the station's drawing goes on where it was.
            SDL_Texture* target = SDL_GetRenderTarget(renderer);
            SDL_SetRenderTarget(renderer, nullptr);
            int w = 0, h = 0;
            SDL_GetRendererOutputSize(renderer, &w, &h);
            const SDL_Rect area = {0, 0, w, std::min(h, 250)};
            std::vector<uint32_t> pixels(static_cast<size_t>(area.w) * area.h);
            SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_ARGB8888, pixels.data(), area.w * 4);
            SDL_SetRenderTarget(renderer, target);
            Band band;
            size_t black = 0;
            for (uint32_t p : pixels) {
                // Drops the alpha byte: opaque black, 0xFF000000, has to count as black.
                const uint32_t rgb = p & 0xFFFFFF;
                black += rgb == 0 ? 1 : 0;
                // Light means all three channels above 160: a grey of 0xC0C0C0 (192 each) counts,
                // a pure red of 0xFF0000 doesn't.
                band.light += ((rgb >> 16) & 0xFF) > 160 && ((rgb >> 8) & 0xFF) > 160 && (rgb & 0xFF) > 160 ? 1 : 0;
            }
            band.black = pixels.empty() ? 0 : static_cast<double>(black) / pixels.size();
            return band;
        });
    }

    // Matches part of a line, so "SAS RX:" finds a frame whatever its bytes. No lines give false,
    // which keeps a wait going while the console is hidden.
    static bool Shows(const std::vector<std::string>& lines, const std::string& part)
    {
        for (const std::string& line : lines)
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }

    // Members are built before the constructor's body runs, so their paths exist when the settings
    // name them.
    RzBoard board;
    SasHost host;
    RfidReaderPeer keyReader;
};

TEST_F(SasTraceConsole, TheTraceSwitchedOnShowsItsAnswerAndTheFramesOnTheConsole)
{
    // Declared outside RunStation, so it outlives the station's run.
    PolledSasHost polled(host);
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        // One answered poll proves that the link works before the trace is switched on. The comma
        // expression sleeps 10 ms and yields false, so the wait doesn't spin.
        ASSERT_TRUE(WaitFor([&] { return polled.Answered() > 0 || (usleep(10000), false); }));
        EXPECT_TRUE(OnDraw<bool>(station, [] { return TConsole::Instance()->Console() == nullptr; }))
            << "its screen-sized pictures are made when it first opens";
        keyReader.Card(OperatorCard("technician"));
        const auto page = [] { return SetupMenu() != nullptr ? SetupMenu()->pSASConfig : nullptr; };
        ASSERT_TRUE(OpenSetupPage(station, "btn13", page));
        Touch(Find(station, [&] { return ByAction(page(), "btn22"); }));
        // Kept outside the wait so that a failure can report the last reading.
        std::vector<std::string> lines;
        // One reading has to hold the answer and a frame of each direction together.
        EXPECT_TRUE(WaitLong([&] {
            lines = ConsoleLines(station);
            return Shows(lines, "sas rxtx enabled") && Shows(lines, "SAS RX:") && Shows(lines, "SAS TX:");
        })) << "the console shows " << lines.size() << " lines"
            << (lines.empty() ? std::string() : ", the newest: " + lines.front());

        // Off: the console answers, and no frame follows.
        Touch(Find(station, [&] { return ByAction(page(), "btn23"); }));
        EXPECT_TRUE(WaitLong([&] { return Shows(ConsoleLines(station), "sas rxtx disabled"); }));
        keyReader.Card("");
    });
}

// The reading taken before the console opens matters: on a screen that was black from the start,
// the later check for black would prove nothing.
TEST_F(SasTraceConsole, TheConsoleOpenedFromTheSetupPageDropsOverTheScreensTop)
{
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        const Band table = TopBand(station);
        EXPECT_LT(table.black, 0.5) << "the table's screen before";
        keyReader.Card(OperatorCard("technician"));
        const auto page = [] { return SetupMenu() != nullptr ? SetupMenu()->pSASConfig : nullptr; };
        ASSERT_TRUE(OpenSetupPage(station, "btn13", page));
        Touch(Find(station, [&] { return ByAction(page(), "btn20"); }));
        EXPECT_TRUE(WaitLong([&] { return Shows(ConsoleLines(station), "Console initialised."); }));
        Band band;
        // Over nine tenths black shows the console's ground, and more than 50 light pixels show
        // that text is drawn on it; a blank black band fails.
        EXPECT_TRUE(WaitLong([&] {
            band = TopBand(station);
            return band.black > 0.9 && band.light > 50;
        })) << "black " << band.black << ", light " << band.light;
        keyReader.Card("");
    });
}

} // namespace
} // namespace station_test
