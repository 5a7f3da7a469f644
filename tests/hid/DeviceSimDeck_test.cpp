// The demo's button deck end to end: the deck command (tools/device-sim/deck)
// goes through the running device simulator program to its deck on a
// pseudo-terminal, and the station's deck driver, with FYO's key map, turns
// each button into the station's button of that name.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "support/DriverTestBase.h"
#include "support/InputEventLog.h"
#include "support/TempDatabase.h"
#include "terminal/drv/HID/KeyboardTKP1/keyboard_drv.h"
#include "terminal/gui/comp/TKeyPositions.h"

namespace {

namespace fs = std::filesystem;

// The station's event codes for the FYO deck (its type bits, +1 press, +2
// release).
enum : int { KEY_DOWN = 0x28001, KEY_UP = 0x28002 };

bool WaitUntil(const std::function<bool()>& done)
{
    for (int i = 0; i < 300; ++i) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return done();
}

class DeviceSimDeck : public ::testing::Test, public DriverTestBase {
protected:
    DeviceSimDeck()
    {
        // The build puts the program beside the tests' folder.
        const fs::path program = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "device-sim";
        run = TempDatabase::ScratchDir() + "/device_sim_deck_" + std::to_string(getpid());
        fs::remove_all(run);
        fs::create_directories(run);
        const std::string parent = std::to_string(getpid());
        simulator = fork();
        if (simulator == 0) {
            execl(program.c_str(), program.c_str(), run.c_str(), "--parent-pid", parent.c_str(), nullptr);
            _exit(127);
        }
    }
    ~DeviceSimDeck() override
    {
        keyboard_drv::Destroy(deck);
        if (simulator > 0) {
            kill(simulator, SIGTERM);
            waitpid(simulator, nullptr, 0);
        }
        fs::remove_all(run);
    }

    // The deck command as a person types it, in this run's folder.
    int Deck(const std::string& word)
    {
        const char* source = std::getenv("STATION_SOURCE_DIR");
        const std::string command = "STATION_RUN_DIR='" + run.string() + "' '" + std::string(source ? source : ".") +
                                    "/tools/device-sim/deck' " + word + " >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path run;
    pid_t simulator = -1;
    InputEventLog log;
    keyboard_drv::ThInst deck = nullptr;
};

TEST_F(DeviceSimDeck, EachButtonReachesTheStationsButton)
{
    ASSERT_GT(simulator, 0);
    ASSERT_TRUE(WaitUntil([&] { return fs::is_fifo(run / "device-sim.ctl") && fs::exists(run / "deck.tty"); }))
        << "the device simulator did not start";
    // As the station loads the FYO deck.
    deck = keyboard_drv::Init((run / "deck.tty").c_str(), &keyboard_drv::FYOKeyCodes(), KEY_DOWN, KEY_UP, KEY_DOWN,
                              0, 0, nullptr, 80, 5, 4);
    ASSERT_NE(deck, nullptr);
    ASSERT_TRUE(log.WaitFor(User(KEY_DOWN, 0, 0)));
    ASSERT_TRUE(WaitUntil([&] { return StatusFileIs("keyboard.status", "OK"); })) << "the deck answers";
    size_t seen = log.Take().size();

    const struct {
        const char* word;
        const char* button;
    } buttons[] = {
        {"cashout", "btnPay"},       {"chip", "btnChip"},           {"repeat", "btnRepeat"},
        {"clear", "btnClear"},       {"help", "btnHelp"},           {"bet", "btnBet"},
        {"language", "btnLang"},     {"big-series", "btnBigSeries"}, {"orphans", "btnOrphans"},
        {"series58", "btnSeries58"}, {"neighbours", "btnNeighb"},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.word);
        ASSERT_EQ(Deck(b.word), 0);
        ASSERT_TRUE(log.WaitEvents(seen + 2));
        const std::vector<InputEvent> events = log.Take();
        seen += events.size();
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].code, KEY_DOWN);
        EXPECT_EQ(events[1].code, KEY_UP);
        EXPECT_EQ(events[0].data1, events[0].data2) << "a function button";
        const char* id = HardwareButtonId(static_cast<uint16_t>(events[0].data1), static_cast<uint16_t>(events[0].data2));
        EXPECT_STREQ(id != nullptr ? id : "(none)", b.button);
    }

    // Words no button has, or that would carry more than a word, are refused
    // before the simulator; a word it does not know presses nothing.
    EXPECT_EQ(Deck("'cashout; touch x'"), 2);
    EXPECT_EQ(Deck(""), 2);
    EXPECT_EQ(Deck("cashout chip"), 2);
    EXPECT_EQ(Deck("payout"), 0);
    ASSERT_EQ(Deck("help"), 0);
    ASSERT_TRUE(log.WaitEvents(seen + 2));
    const std::vector<InputEvent> events = log.Take();
    ASSERT_EQ(events.size(), 2u) << "only the help button";
    EXPECT_EQ(events[0].data1, 110);
}

} // namespace
