/*
 * Keeps the games in a table indexed by id, with a name index whose pointers lead into that table.
 * Init empties every slot and enters the menu and the top screen, so it has to run before
 * RegisterGame adds further games. The lookups go through the name index and answer GAME_NULL when
 * nothing matches.
 */
#include "Games.h"

std::map<std::string, GameTypes> GameTypeStrings = {
    {"MENU", GAMETYPE_MENU},
    {"TOPSCREEN", GAMETYPE_TOPSCREEN},
    {"ROULETTE", GAMETYPE_ROULETTE},
    {"MORVELT_SLOTGAME", GAMETYPE_MORVELT_SLOTGAME},
};

GameRegistryEntry AllGames[MAX_GAME_ID + 1];
std::map<std::string, GameRegistryEntry*> AllGamesMap;

GameTypes parseGameType(const std::string& name)
{
    auto it = GameTypeStrings.find(name);
    return it == GameTypeStrings.end() ? GAMETYPE_NULL_TYPE : it->second;
}

std::string getTypeName(GameTypes type)
{
    for (const auto& row : GameTypeStrings)
        if (row.second == type)
            return row.first;
    return std::string();
}

void GameRegistryEntry::Init()
{
    for (GameRegistryEntry& slot : AllGames)
        slot = GameRegistryEntry();
    // The menu takes its slot but gets no entry in the name index, so this step alone does not let
    // the lookups find it.
    AllGames[GAME_MENU.ID] = GAME_MENU;
    AllGames[GAME_TOPSCREEN.ID] = GAME_TOPSCREEN;
    AllGamesMap.emplace(GAME_TOPSCREEN.name, &AllGames[GAME_TOPSCREEN.ID]);
}

bool GameRegistryEntry::RegisterGame(int id, const std::string& name, const std::string& typeName)
{
    if (id < 0 || id > MAX_GAME_ID)
        return false;
    // A slot is free while its type is GAMETYPE_NULL_TYPE; a second registration of an id leaves
    // the first untouched.
    if (AllGames[id].type != GAMETYPE_NULL_TYPE)
        return false;
    GameTypes type = parseGameType(typeName);
    if (type == GAMETYPE_NULL_TYPE)
        return false;
    AllGames[id] = GameRegistryEntry(id, name, type);
    // An existing row of the same name keeps its slot.
    AllGamesMap.emplace(name, &AllGames[id]);
    return true;
}

const GameRegistryEntry& GameRegistryEntry::findGameByName(const std::string& name)
{
    auto it = AllGamesMap.find(name);
    return it == AllGamesMap.end() ? GAME_NULL : *it->second;
}

const GameRegistryEntry& GameRegistryEntry::findGameByID(int id)
{
    // Walks the index instead of reading AllGames[id], so an id out of range needs no check.
    for (const auto& row : AllGamesMap)
        if (row.second->ID == id)
            return *row.second;
    return GAME_NULL;
}

void GameRegistryEntry::forEachGame(const std::function<bool(const GameRegistryEntry&)>& callback)
{
    for (const auto& row : AllGamesMap) {
        // Relies on the order of the enum: types before GAMETYPE_ROULETTE are passed over.
        if (row.second->type < GAMETYPE_ROULETTE)
            continue;
        if (!callback(*row.second))
            return;
    }
}
