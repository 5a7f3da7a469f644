#pragma once
// The bets on the table of the current stake: credits per cell of the 26 by
// 11 bet grid. Registered as the module "Bets1".
#include <array>

#include "TAppModule.h"

class TBets : public tavik_sdl2::TAppModule {
public:
    static constexpr int GRID_WIDTH = 26;
    static constexpr int GRID_HEIGHT = 11;

    int Load(void* initData) override;

    // Credits on the cell; 0 outside the grid.
    int getBet(int x, int y) const;
    // Adds credits to the cell; -1 outside the grid.
    int addBet(int x, int y, int value);
    // Takes every credit off the cell.
    void clearBet(int x, int y);

private:
    static bool OnGrid(int x, int y);

    std::array<std::array<int, GRID_HEIGHT>, GRID_WIDTH> mBets{};
};
