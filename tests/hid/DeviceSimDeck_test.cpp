// The demo's button keys end to end: the deck command (tools/device-sim/deck)
// and the keys command (tools/device-sim/keys) go through the running device
// simulator program to its deck or keyboard on a pseudo-terminal, and the
// station's keyboard driver, with FYO's or the TKP1 key map, turns each word
// into the station's button of that name.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/DeviceSimProcess.h"
#include "support/DriverTestBase.h"
#include "support/InputEventLog.h"
#include "terminal/drv/HID/KeyboardTKP1/keyboard_drv.h"
#include "terminal/gui/comp/TKeyPositions.h"

namespace {

// A button keyboard of the simulator: the command that presses its keys, its
// terminal, the station's key map for it, the station's event codes for it
// (its type bits, +1 press, +2 release) and its words with the station's
// button each must reach.
struct ButtonWord {
    const char* word;
    const char* button;
};
struct SimulatedKeys {
    const char* name;
    const char* command;
    const char* tty;
    const keyboard_drv::TKeyMap& (*map)();
    int keyDown, keyUp;
    std::vector<ButtonWord> buttons;
};

void PrintTo(const SimulatedKeys& keys, std::ostream* out)
{
    *out << keys.name;
}

const SimulatedKeys kSimulatedKeys[] = {
    {"FyoDeck",
     "deck",
     "deck.tty",
     keyboard_drv::FYOKeyCodes,
     0x28001,
     0x28002,
     {{"cashout", "btnPay"},
      {"chip", "btnChip"},
      {"repeat", "btnRepeat"},
      {"clear", "btnClear"},
      {"help", "btnHelp"},
      {"bet", "btnBet"},
      {"language", "btnLang"},
      {"big-series", "btnBigSeries"},
      {"orphans", "btnOrphans"},
      {"series58", "btnSeries58"},
      {"neighbours", "btnNeighb"}}},
    // PERUX's cabinet keyboard: the buttons its panel acts on.
    {"Tkp1Keyboard",
     "keys",
     "keyboard.tty",
     keyboard_drv::KeyboardKeyCodes,
     0x21001,
     0x21002,
     {{"help", "btnHelp"},
      {"lock", "btnLock"},
      {"cashout", "btnPay"},
      {"clear", "btnClear"},
      {"repeat", "btnRepeat"},
      {"start", "btnStart"},
      {"chip", "btnChip"},
      {"zero-game", "btnZerroGame"},
      {"big-series", "btnBigSeries"},
      {"orphans", "btnOrphans"},
      {"series58", "btnSeries58"},
      {"neighbours", "btnNeighb1"}}},
};

bool WaitUntil(const std::function<bool()>& done)
{
    for (int i = 0; i < 300; ++i) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return done();
}

class DeviceSimDeck : public ::testing::TestWithParam<SimulatedKeys>, public DriverTestBase {
protected:
    ~DeviceSimDeck() override { keyboard_drv::Destroy(keys); }

    // The keys' command as a person types it, in this run's folder.
    int Press(const std::string& word) { return simulator.Command(GetParam().command, word); }

    DeviceSimProcess simulator{"device_sim_deck"};
    InputEventLog log;
    keyboard_drv::ThInst keys = nullptr;
};

TEST_P(DeviceSimDeck, EachButtonReachesTheStationsButton)
{
    const SimulatedKeys& param = GetParam();
    ASSERT_GT(simulator.pid, 0);
    ASSERT_TRUE(simulator.Ready(param.tty)) << "the device simulator did not start";
    // As the station loads that keyboard.
    keys = keyboard_drv::Init((simulator.run / param.tty).c_str(), &param.map(), param.keyDown, param.keyUp,
                              param.keyDown, 0, 0, nullptr, 80, 5, 4);
    ASSERT_NE(keys, nullptr);
    ASSERT_TRUE(log.WaitFor(User(param.keyDown, 0, 0)));
    ASSERT_TRUE(WaitUntil([&] { return StatusFileIs("keyboard.status", "OK"); })) << "the keyboard answers";
    size_t seen = log.Take().size();

    for (const ButtonWord& b : param.buttons) {
        SCOPED_TRACE(b.word);
        ASSERT_EQ(Press(b.word), 0);
        ASSERT_TRUE(log.WaitEvents(seen + 2));
        const std::vector<InputEvent> events = log.Take();
        seen += events.size();
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].code, param.keyDown);
        EXPECT_EQ(events[1].code, param.keyUp);
        EXPECT_EQ(events[0].data1, events[0].data2) << "a function button";
        const char* id = HardwareButtonId(static_cast<uint16_t>(events[0].data1), static_cast<uint16_t>(events[0].data2));
        EXPECT_STREQ(id != nullptr ? id : "(none)", b.button);
    }

    // Words no button has, or that would carry more than a word, are refused
    // before the simulator; a word it does not know presses nothing.
    EXPECT_EQ(Press("'cashout; touch x'"), 2);
    EXPECT_EQ(Press(""), 2);
    EXPECT_EQ(Press("cashout chip"), 2);
    EXPECT_EQ(Press("payout"), 0);
    ASSERT_EQ(Press("help"), 0);
    ASSERT_TRUE(log.WaitEvents(seen + 2));
    const std::vector<InputEvent> events = log.Take();
    ASSERT_EQ(events.size(), 2u) << "only the help button";
    EXPECT_EQ(events[0].data1, 110);
}

// The run started again in its folder while the last one ends: the ending
// simulator takes only its own pipe and links with it, and leaves the new
// one's.
TEST(DeviceSimRestart, AnEndingSimulatorLeavesTheNewOnesPipeAndLinks)
{
    namespace fs = std::filesystem;
    const char* const kLinks[] = {"validator.tty", "printer.tty", "board.tty", "keyreader.tty", "deck.tty",
                                  "keyboard.tty"};
    DeviceSimProcess first("device_sim_restart");
    ASSERT_TRUE(first.Ready("keyboard.tty"));
    // The last link made.
    const fs::path firstKeyboard = fs::read_symlink(first.run / "keyboard.tty");
    DeviceSimProcess second(first.run, false);
    ASSERT_TRUE(WaitUntil([&] {
        std::error_code error;
        const fs::path now = fs::read_symlink(second.run / "keyboard.tty", error);
        return !now.empty() && now != firstKeyboard;
    })) << "the second simulator never linked its devices";
    std::vector<fs::path> targets;
    for (const char* link : kLinks)
        targets.push_back(fs::read_symlink(second.run / link));

    first.Stop();
    EXPECT_TRUE(fs::is_fifo(second.run / "device-sim.ctl"));
    for (size_t i = 0; i < targets.size(); ++i) {
        std::error_code error;
        EXPECT_EQ(fs::read_symlink(second.run / kLinks[i], error), targets[i]) << kLinks[i];
    }
    second.Stop();
    for (const char* link : kLinks)
        EXPECT_FALSE(fs::is_symlink(second.run / link)) << link;
    EXPECT_FALSE(fs::exists(second.run / "device-sim.ctl"));
}

INSTANTIATE_TEST_SUITE_P(Keys, DeviceSimDeck, ::testing::ValuesIn(kSimulatedKeys),
                         [](const ::testing::TestParamInfo<SimulatedKeys>& info) { return info.param.name; });

} // namespace
