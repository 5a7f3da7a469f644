// The wheel control page through the setup menu of a real station, its
// commands going to the master simulator over the real master link: the
// two-press rule of reset and restart, the running-game lock also on the
// keys without a button, the cover behind its right and the door info,
// continue by right, the motor speed and the live status list.
#include "operator/setup/GameSetupFixture.h"
#include "terminal/drv/console/ConsoleText.h"
#include "terminal/gui/comp/TConsoleFrame.h"
#include "support/MasterSimulator.h"
#include "support/WaitFor.h"
#include "terminal/gui/operator/TCylinderControl.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleListBox.h"

using namespace gamesetup_test;

namespace {

class WheelControlTest : public MasterSourcesFixture {
protected:
    WheelControlTest()
    {
        AddSource("WHEEL", 1, sim.Port());
        LoadSources("WHEEL_1");
        wheel = Handle("WHEEL_1");
        cs->st.app().RecordActions("");
    }
    TCylinderControl* OpenPage(const std::string& rights = Rights())
    {
        return OpenFromMenu(menu->pCylinderControl, "btnGameControl", rights);
    }
    // Each queued command goes out in order: once a later marker command
    // has arrived, an earlier one that is not there was never sent.
    int SentBefore(TCylinderControl* page, const std::string& method)
    {
        const int markers = sim.Count("PauseSA");
        Key(page, "btn9");
        EXPECT_TRUE(WaitUnlocked([&] { return sim.Count("PauseSA") > markers; }));
        return sim.Count(method);
    }
    bool Arrives(const std::string& method, int count = 1)
    {
        return WaitUnlocked([&] { return sim.Count(method) >= count; });
    }
    void Phase(int phase, int subId)
    {
        sim.Control("sim.hold", phase, subId);
        ASSERT_TRUE(WaitUnlocked([&] {
            return calclientdrv::GamePhase(wheel) == phase && calclientdrv::GamePhaseSubId(wheel) == subId;
        }));
        Settle(1);
    }

    MasterSimulator sim;
    void* wheel = nullptr;
};

TEST_F(WheelControlTest, ResetAndRestartNeedASecondPressWithinThreeSeconds)
{
    TCylinderControl* page = OpenPage();
    ASSERT_TRUE(page->isVisible());
    Phase(0, 0);
    const std::vector<std::string> prompt = {"", "Press again while this message is visible...", ""};

    Key(page, "btn20");
    EXPECT_EQ(Message(page), prompt);
    EXPECT_EQ(SentBefore(page, "ResetSA"), 0);
    Key(page, "btn20");
    ASSERT_TRUE(Arrives("ResetSA"));
    EXPECT_EQ(cs->st.app().CountLog("GAME_RESET_SA signal sent to caldrion."), 1);

    // Too late: the second press only prompts again.
    Key(page, "btn21");
    *skipped += TCylinderControl::PRESS_AGAIN_MS + 1;
    Settle(1);
    Key(page, "btn21");
    EXPECT_EQ(Message(page), prompt);
    EXPECT_EQ(SentBefore(page, "RestartGame"), 0);
    Key(page, "btn21");
    ASSERT_TRUE(Arrives("RestartGame"));

    // Arming one disarms the other.
    Key(page, "btn21");
    Key(page, "btn20");
    EXPECT_EQ(SentBefore(page, "RestartGame"), 1);
    EXPECT_EQ(sim.Count("ResetSA"), 1);
    Key(page, "btn20");
    EXPECT_TRUE(Arrives("ResetSA", 2));
}

TEST_F(WheelControlTest, ARunningRoundLocksEveryCommandAlsoTheKeysWithoutButton)
{
    TCylinderControl* page = OpenPage();
    Phase(30, 0);
    EXPECT_FALSE(page->btnSwallow->isEnabled());
    EXPECT_FALSE(page->btnMS[0]->isEnabled());
    for (const char* key : {"btn6", "btn5", "btn14", "btn21", "btn21", "btn3", "btn13"})
        Key(page, key);
    sim.Control("sim.release");
    Phase(0, 0);
    EXPECT_TRUE(page->btnSwallow->isEnabled());
    EXPECT_EQ(SentBefore(page, "GameStart"), 0);
    for (const char* method : {"RaiseDrum", "StartBlow", "RestartGame", "OpenCylinder", "SetMotorSpeed"})
        EXPECT_EQ(sim.Count(method), 0) << method;
    Key(page, "btn14");
    EXPECT_TRUE(Arrives("GameStart"));
}

TEST_F(WheelControlTest, CoverAndStartFollowTheRightsAndTheDoors)
{
    // Without the cover right its buttons are hidden and their keys refused.
    TCylinderControl* page = OpenPage(Rights({TCylinderControl::RIGHT_COVER, TCylinderControl::RIGHT_CONTINUE_CONFIRM}));
    Phase(0, 0);
    EXPECT_FALSE(page->btnCoupolaOpen->isVisible());
    Key(page, "btn3");
    EXPECT_EQ(SentBefore(page, "OpenCylinder"), 0);
    Key(page, "btn15");
    ASSERT_TRUE(Arrives("GameContinue"));
    EXPECT_EQ(static_cast<int>(sim.Calls("GameContinue").back().params[0]), 1);

    // A key without the game-control right: nothing at all.
    page = OpenPage(Rights({TCylinderControl::RIGHT_GAME_CONTROL}));
    EXPECT_FALSE(page->isVisible());

    page = OpenPage();
    Phase(0, 0);
    EXPECT_EQ(sim.Count("GameStart"), 0);
    ASSERT_TRUE(page->btnCoupolaOpen->isVisible());
    Key(page, "btn15");
    ASSERT_TRUE(Arrives("GameContinue", 2));
    EXPECT_EQ(static_cast<int>(sim.Calls("GameContinue").back().params[0]), 2);
    Tap(page->btnCoupolaOpen);
    ASSERT_TRUE(Arrives("OpenCylinder"));
    // The simulator notes the call before it moves its wheel.
    EXPECT_TRUE(Until([&] { return static_cast<int>(sim.Control("sim.wheel")["cover"]) == 1; }));
    // The status list follows the wheel while the page is shown.
    EXPECT_TRUE(Until([&] { return page->pStatusTable->GetCellCaption(1, 3) == "OPENED"; }));
    Key(page, "btn22");
    ASSERT_TRUE(Arrives("SetMotorSpeed"));
    EXPECT_TRUE(Until([&] { return page->pStatusTable->GetCellCaption(1, 9) == "3"; }));
    EXPECT_EQ(cs->st.app().CountLog("MOTOR_SPEED_3 signal sent to caldrion."), 1);

    // Suspended for a door: the cover waits until all doors are closed.
    Phase(81, 0x02);
    EXPECT_TRUE(page->lblCupolaInfo->isVisible());
    EXPECT_FALSE(page->btnCoupolaOpen->isEnabled());
    EXPECT_TRUE(page->btnSwallow->isEnabled());
    Phase(81, 0x01);
    EXPECT_FALSE(page->lblCupolaInfo->isVisible());
    EXPECT_TRUE(page->btnCoupolaOpen->isEnabled());
    sim.Control("sim.release");
}

// The master's log on the page's console: the console stands
// inside the page, under its caption and above its keys, and a line wider
// than it breaks between words, every word whole on one line.
using WheelConsoleTest = WheelControlTest;

TEST_F(WheelConsoleTest, TheConsoleStandsInsideThePageAndBreaksALongLineBetweenWords)
{
    TCylinderControl* page = OpenPage();
    ASSERT_TRUE(page->isVisible());
    const TConsoleFrame* console = page->pLogConsole;
    const ConsoleInformation* lines = console->Console();
    ASSERT_NE(lines, nullptr) << "the console has its font";
    EXPECT_GE(console->getY(), page->pLblCaption->getY() + page->pLblCaption->getHeight());
    EXPECT_LE(console->getY() + console->getHeight(), page->pBtnExit->getY());
    EXPECT_LE(console->getX() + console->getWidth(), page->getWidth());

    std::string text = "Game 4711:";
    while (static_cast<int>(text.size()) < 3 * lines->VChars)
        text += " win number 10";
    text += " end";
    sim.Control("sim.log", text);
    ASSERT_TRUE(Until([&] { 
        const std::vector<std::string>& all = lines->ConsoleLines;
        return !all.empty() && all[0].size() >= 3 && all[0].compare(all[0].size() - 3, 3, "end") == 0;
    }))
        << lines->ConsoleLines[0];
    // The newest lines back to the first word, oldest first.
    std::vector<std::string> shown;
    for (const std::string& line : lines->ConsoleLines) {
        shown.insert(shown.begin(), line);
        if (line.rfind("Game 4711:", 0) == 0)
            break;
    }
    std::string joined;
    for (const std::string& line : shown) {
        EXPECT_LE(static_cast<int>(line.size()), lines->VChars) << line;
        EXPECT_TRUE(line.empty() || (line.front() != ' ' && line.back() != ' ')) << "[" << line << "]";
        joined += (joined.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(joined, text) << "a word broken across two lines";
    // "win number" stands with its number on one line.
    size_t phrases = 0;
    for (const std::string& line : shown)
        for (size_t at = line.find("win number 10"); at != std::string::npos; at = line.find("win number 10", at + 1))
            ++phrases;
    EXPECT_EQ(phrases, (text.size() - std::string("Game 4711: end").size()) / std::string(" win number 10").size());
}

} // namespace
