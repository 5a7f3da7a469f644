/*
 * Lays out a board by arithmetic: Build looks up the bet book and the client by module name,
 * empties the spot and button tables, and fills them again through the Init overrides. The buttons
 * are made before the spots, because Tile hands their pointers to each spot.
 */
#include "support/GridTestBoard.h"

#include "TApplication.h"
#include "common/TAnyGameClient.h"
#include "terminal/round/TBetGrid.h"
#include "terminal/round/TBets.h"
#include "terminal/round/TRouletteClient.h"

void GridTestBoard::Build(int cell)
{
    mCell = cell;
    Bets = dynamic_cast<TBets*>(tavik_sdl2::pApp->GetModuleByName("Bets1"));
    pClient = dynamic_cast<TAnyGameClient*>(tavik_sdl2::pApp->GetModuleByName("GameClient1"));
    // Emptied first so that Build can run again: Tile skips positions the book refuses, and an old
    // spot would stay there.
    for (auto* table : {&HotSpotsTable, &HotSpotsTableTrack})
        for (auto& column : *table)
            for (THotSpot*& spot : column) {
                delete spot;
                spot = nullptr;
            }
    for (TBoardButton*& c : ButtonsTable) {
        delete c;
        c = nullptr;
    }
    InitBoardButtons();
    InitHotSpots();
    InitTrackHotSpots();
    mEraserArea = {pbX, pbY, pbW, pbH};
    if (Eraser() == nullptr)
        InitBoardEraser(95, 100);
    // Built in place of a load: the client is told of the board as a load does.
    if (TRouletteClient* roulette = Roulette())
        roulette->SetBoardView(this);
}

int GridTestBoard::InitBoardButtons()
{
    for (int id = 0; id <= B19TO36; ++id)
        ButtonsTable[id] = new TBoardButton(0, 0, 1, 1);
    return 0;
}

int GridTestBoard::InitHotSpots()
{
    Tile(HotSpotsTable, ButtonsTable);
    return 0;
}

int GridTestBoard::InitTrackHotSpots()
{
    Tile(HotSpotsTableTrack, ButtonsTable);
    return 0;
}

void GridTestBoard::Tile(THotSpot* (&table)[W][H], TBoardButton* const (&cells)[CELLS])
{
    // Without a bet book both spot tables stay null.
    if (Bets == nullptr)
        return;
    for (int x = 0; x < W; ++x)
        for (int y = 0; y <= 8; ++y) {
            if (Bets->getBetType(x, y) <= 0)
                continue;
            // With mCell 40, position (3, 2) gets a 40 by 40 square at (120, 80).
            auto* spot = new THotSpot(x, y, x * mCell, y * mCell, mCell, mCell);
            for (int n : betgrid::Describe(x, y, doubleZero).numbers)
                spot->addButton(cells[n]);
            table[x][y] = spot;
        }
}
