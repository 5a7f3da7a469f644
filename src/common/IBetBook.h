#pragma once
// The bet book ("Bets1") as the station's server saves it: the 26 by 11
// grid, one stake in credits a cell.
class IBetBook {
public:
    static constexpr int GRID_WIDTH = 26;
    static constexpr int GRID_HEIGHT = 11;

    virtual ~IBetBook() = default;

    virtual int getBet(int x, int y) const = 0;
};
