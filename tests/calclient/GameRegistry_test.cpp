/*
 * Checks the exact spelling of game type names, the registry that finds games by number and by
 * name, and the roulette bet names, multipliers and limits. The registry is global state: its test
 * empties the name map, runs Init and then registers a table of games in order, and the later
 * lookups and the walk depend on those registrations.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Games.h"
#include "calclient/TRouletteStake.h"

TEST(GameRegistry, TypeNamesMatchExactly)
{
    EXPECT_EQ(parseGameType("ROULETTE"), GAMETYPE_ROULETTE);
    EXPECT_EQ(parseGameType("roulette"), GAMETYPE_NULL_TYPE);
    EXPECT_EQ(parseGameType(""), GAMETYPE_NULL_TYPE);
    EXPECT_EQ(getTypeName(GAMETYPE_NULL_TYPE), "");
    EXPECT_EQ(getTypeName(GAMETYPE_MORVELT_SLOTGAME), "MORVELT_SLOTGAME");
    EXPECT_EQ(GameTypeStrings.size(), 4u);
}

TEST(GameRegistry, InitRegisterAndFind)
{
    // The first holder of a name keeps it, so an entry left from earlier would hide a game
    // registered here.
    AllGamesMap.clear();
    GameRegistryEntry::Init();
    EXPECT_EQ(GameRegistryEntry::findGameByName("TopScreen").ID, 1);
    // The menu is in slot 0 but not in the name index.
    EXPECT_EQ(AllGames[0], GAME_MENU);
    EXPECT_EQ(GameRegistryEntry::findGameByID(0), GAME_NULL);
    int visited = 0;
    GameRegistryEntry::forEachGame([&](const GameRegistryEntry&) { return ++visited, true; });
    EXPECT_EQ(visited, 0);

    struct Case {
        int id;
        std::string name;
        std::string type;
        bool accepted;
    };
    // Order matters: the second 1000 is refused because "Last" holds that slot, while the second
    // "Wheel" is accepted because slot 8 is free.
    const std::vector<Case> cases = {
        {1000, "Last", "ROULETTE", true},  {1001, "TooHigh", "ROULETTE", false},
        {-1, "Negative", "ROULETTE", false}, {1000, "Again", "ROULETTE", false},
        {5, "Menu5", "MENU", true},         {6, "Unknown", "POKER", false},
        {7, "Wheel", "ROULETTE", true},     {8, "Wheel", "MORVELT_SLOTGAME", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameRegistryEntry::RegisterGame(c.id, c.name, c.type), c.accepted) << c.id << " " << c.name;
    // The first game of a name keeps the name.
    EXPECT_EQ(GameRegistryEntry::findGameByName("Wheel").ID, 7);
    EXPECT_EQ(GameRegistryEntry::findGameByID(1000).name, "Last");
    EXPECT_EQ(GameRegistryEntry::findGameByName("nothing"), GAME_NULL);

    std::vector<std::string> names;
    GameRegistryEntry::forEachGame([&](const GameRegistryEntry& e) {
        names.push_back(e.name);
        // "Last" sorts before "Wheel", so returning false here must keep "Wheel" out of the list.
        return e.name != "Last";
    });
    // Name order, roulette and above only, stopped at the first false.
    EXPECT_EQ(names, (std::vector<std::string>{"Last"}));
}

TEST(RouletteStake, StylesAndLimits)
{
    EXPECT_EQ(BetNames[BET_PLAIN], "Straight up");
    EXPECT_EQ(BetNames[BET_PHALF], "Half");
    const uint32_t gross[] = {0, 36, 18, 12, 9, 7, 6, 3, 3, 2, 2, 2};
    for (int s = 0; s < BET_STYLE_COUNT; ++s)
        EXPECT_EQ(WinMultipliers[s], gross[s]) << s;

    TRouletteStake stake;
    EXPECT_FALSE(stake.IsValid());
    // -1 and 12 lie just outside the styles 0 to 11 and must read as 0 too.
    for (int s = -1; s <= 12; ++s) {
        EXPECT_EQ(stake.GetMaxBet(s), 0u);
        EXPECT_EQ(stake.GetMinBet(s), 0u);
    }
    // A negative limit becomes 0 instead of wrapping to a huge unsigned value.
    stake.SetMaxBet(BET_PLAIN, -5);
    EXPECT_EQ(stake.GetMaxBet(BET_PLAIN), 0u);
    stake.SetMaxBet(BET_PHALF, 500);
    stake.SetMinBet(BET_CAVAL, 2);
    stake.SetMaxBet(BET_NONE, 9);
    EXPECT_EQ(stake.GetMaxBet(11), 500u);
    // The table has no entry for style 0, so style 11 sits at index 10.
    EXPECT_EQ(stake.LimitsTable[10], 500u);
    EXPECT_EQ(stake.GetMinBet(BET_CAVAL), 2u);
    EXPECT_EQ(stake.GetMaxBet(BET_NONE), 0u);
    EXPECT_EQ(stake.GetMaxBet(12), 0u);
    stake.ChipValues[5] = 1;
    EXPECT_TRUE(stake.IsValid());
}
