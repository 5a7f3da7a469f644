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

class SasTraceConsole : public OperatorMenuFixture {
protected:
    SasTraceConsole()
    {
        EXPECT_TRUE(PaintKorvaStyle(folder + "/assets"));
        Setting("TOUCH_TYPE", "1");
        RzBoardAndSasHost(board.Path(), host.Path());
        Setting("ADMIN_KEY_TYPE", "1064960");
        Setting("ADMIN_KEY_PORT", keyReader.Path());
        Setting("KEY_1_CODE", OperatorKeyCode("technician"));
        Setting("KEY_1_RIGHTS", std::string(64, 'y'));
    }

    // The console's lines, newest first; none while it is hidden.
    static std::vector<std::string> ConsoleLines(StationUnderTest& station)
    {
        return OnDraw<std::vector<std::string>>(station, [] {
            TConsole* console = TConsole::Instance();
            if (console == nullptr || !console->isVisible() || console->Console() == nullptr)
                return std::vector<std::string>{};
            return console->Console()->ConsoleLines;
        });
    }

    static bool Shows(const std::vector<std::string>& lines, const std::string& part)
    {
        for (const std::string& line : lines)
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }

    RzBoard board;
    SasHost host;
    RfidReaderPeer keyReader;
};

TEST_F(SasTraceConsole, TheTraceSwitchedOnShowsItsAnswerAndTheFramesOnTheConsole)
{
    PolledSasHost polled(host);
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        ASSERT_TRUE(WaitFor([&] { return polled.Answered() > 0 || (usleep(10000), false); }));
        keyReader.Card(OperatorCard("technician"));
        const auto page = [] { return SetupMenu() != nullptr ? SetupMenu()->pSASConfig : nullptr; };
        ASSERT_TRUE(OpenSetupPage(station, "btn13", page));
        Touch(Find(station, [&] { return ByAction(page(), "btn22"); }));
        std::vector<std::string> lines;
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

} // namespace
} // namespace station_test
