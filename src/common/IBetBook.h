#pragma once
// The bet book ("Bets1"): the 26 by 11 grid whose cells the bets' saving
// stores, one stake in credits a cell.
class IBetBook {
public:
    static constexpr int GRID_WIDTH = 26;
    static constexpr int GRID_HEIGHT = 11;

    virtual ~IBetBook() = default;

    virtual int getBet(int x, int y) const = 0;
};
