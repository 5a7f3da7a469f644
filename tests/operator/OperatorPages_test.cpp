// The operator pages' own rules: which counter set a key sees, how money
// is written, where a command for another station goes and how it is
// written there, and the PIN pad.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "support/MinimalApplication.h"
#include "support/ReadFile.h"
#include "support/TempDatabase.h"
#include "terminal/gui/operator/TCountersPanel.h"
#include "terminal/gui/operator/TOtherStationsPanel.h"

namespace fs = std::filesystem;

namespace {

TEST(CountersPanel, CounterSetOfTheKey)
{
    const std::pair<int, int> cases[] = {{1, 101}, {2, 105}, {0, 105}, {5, 201}, {6, 205}, {7, 105}};
    for (const auto& [key, base] : cases)
        EXPECT_EQ(TCountersPanel::CounterSetBase(key), base) << key;
}

class StationCommands : public ::testing::Test {
protected:
    StationCommands()
    {
        root = TempDatabase::ScratchDir() + "/stations_" + std::to_string(getpid());
        fs::create_directories(root + "/own/games");
        app.SetParam("OldGamesDir", root + "/own/games", PARAM_CACHE);
        app.SetParam("NETWORK_ADDR_WITHOUT_NUMBER", "ST", PARAM_CACHE);
    }
    ~StationCommands() override { fs::remove_all(root); }
    std::vector<std::string> Files(const std::string& folder)
    {
        std::vector<std::string> out;
        for (const auto& entry : fs::directory_iterator(folder))
            out.push_back(ReadFile(entry.path().string()));
        return out;
    }

    MinimalApplication app;
    std::string root;
};

TEST_F(StationCommands, EachCommandReachesTheFolderItNamesWhole)
{
    // A standalone station by the network prefix and its number; other
    // kinds by their number beside the games folder, the same folder that
    // enables their buttons.
    EXPECT_EQ(TOtherStationsPanel::CommandFolder("TERMINAL", 7, true), root + "/own/games/../ST7/CMD/");
    EXPECT_EQ(TOtherStationsPanel::CommandFolder("VITRALUME", 2, false), root + "/own/games/../152/CMD/");
    EXPECT_EQ(TOtherStationsPanel::CommandFolder("PLATFORM", 2, false), root + "/own/games/../202/CMD/");

    const std::string seven = TOtherStationsPanel::CommandFolder("TERMINAL", 7, true);
    EXPECT_FALSE(TOtherStationsPanel::WriteCommandFile(seven, "LOCK")) << "no folder, nothing sent";
    fs::create_directories(seven);
    fs::create_directories(root + "/own/ST8/CMD");
    EXPECT_TRUE(TOtherStationsPanel::WriteCommandFile(seven, "LOCK"));
    EXPECT_TRUE(TOtherStationsPanel::WriteCommandFile(seven, "OUT_OF_ORDER_UNLOCK"));
    // Two commands within one poll of the target: both there, each whole.
    const std::vector<std::string> files = Files(seven);
    EXPECT_EQ(std::multiset<std::string>(files.begin(), files.end()),
              (std::multiset<std::string>{"LOCK\n", "OUT_OF_ORDER_UNLOCK\n"}));
    EXPECT_TRUE(Files(root + "/own/ST8/CMD").empty()) << "never the neighbour";
    for (const auto& entry : fs::directory_iterator(root + "/own"))
        EXPECT_NE(entry.path().filename().string().front(), '.') << "no temporary left behind";
}

} // namespace
