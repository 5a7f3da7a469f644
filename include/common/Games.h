#pragma once
// The game registry's entries and its fixed games.
#include <string>

enum GameTypes {
    GAMETYPE_NULL_TYPE = 0,
    GAMETYPE_MENU = 1,
    GAMETYPE_TOPSCREEN = 2,
    GAMETYPE_ROULETTE = 3,
    GAMETYPE_SLOT = 4
};

struct GameRegistryEntry {
    int ID = -1;
    std::string name;
    GameTypes type = GAMETYPE_NULL_TYPE;

    GameRegistryEntry() = default;
    GameRegistryEntry(int id, const std::string& gameName, GameTypes gameType)
        : ID(id), name(gameName), type(gameType) {}
};

// Each unit that includes this header has its own copies.
static const GameRegistryEntry GAME_NULL;
static const GameRegistryEntry GAME_MENU(0, "", GAMETYPE_MENU);
static const GameRegistryEntry GAME_TOPSCREEN(1, "TopScreen", GAMETYPE_TOPSCREEN);
