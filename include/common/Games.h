#pragma once
// Game types and the game registry: a fixed table of games by game id with an
// index by name, and the three fixed entries (no game, menu, top screen).
#include <functional>
#include <map>
#include <string>

enum GameTypes {
    GAMETYPE_NULL_TYPE = 0,
    GAMETYPE_MENU = 1,
    GAMETYPE_TOPSCREEN = 2,
    GAMETYPE_ROULETTE = 3,
    GAMETYPE_MORVELT_SLOTGAME = 4
};

// Type name to type; the null type has no name.
extern std::map<std::string, GameTypes> GameTypeStrings;

// GAMETYPE_NULL_TYPE for a name not in GameTypeStrings (exact match).
GameTypes parseGameType(const std::string& name);
// Empty for a type without a name.
std::string getTypeName(GameTypes type);

struct GameRegistryEntry {
    int ID = -1;
    std::string name;
    GameTypes type = GAMETYPE_NULL_TYPE;

    GameRegistryEntry() = default;
    GameRegistryEntry(int id, const std::string& gameName, GameTypes gameType)
        : ID(id), name(gameName), type(gameType) {}
    GameRegistryEntry(const GameRegistryEntry&) = default;
    GameRegistryEntry(GameRegistryEntry&&) = default;
    GameRegistryEntry& operator=(const GameRegistryEntry&) = default;
    GameRegistryEntry& operator=(GameRegistryEntry&&) = default;

    bool operator==(const GameRegistryEntry& other) const
    {
        return type == other.type && ID == other.ID && name == other.name;
    }
    bool operator!=(const GameRegistryEntry& other) const { return !(*this == other); }

    // Empties every slot, then puts the menu in slot 0 and the top screen in
    // slot 1 (only the top screen goes into the name index).
    static void Init();
    // False for an id outside 0..1000, a taken slot or an unknown type name.
    static bool RegisterGame(int id, const std::string& name, const std::string& typeName);
    // GAME_NULL when not found.
    static const GameRegistryEntry& findGameByName(const std::string& name);
    // Only games in the name index are found (not the menu).
    static const GameRegistryEntry& findGameByID(int id);
    // Visits indexed games of type ROULETTE or above in name order; stops at
    // the first false.
    static void forEachGame(const std::function<bool(const GameRegistryEntry&)>& callback);
};

constexpr int MAX_GAME_ID = 1000;

// Slots 0..1000 by game id; a slot of the null type is free.
extern GameRegistryEntry AllGames[MAX_GAME_ID + 1];
// Name to slot of AllGames (owns nothing).
extern std::map<std::string, GameRegistryEntry*> AllGamesMap;

// Each unit that includes this header has its own copies.
static const GameRegistryEntry GAME_NULL;
static const GameRegistryEntry GAME_MENU(0, "", GAMETYPE_MENU);
static const GameRegistryEntry GAME_TOPSCREEN(1, "TopScreen", GAMETYPE_TOPSCREEN);
