#pragma once
// The 26 by 11 bet grid: the one address of a roulette bet. Every cell has a
// bet style, the numbers it covers, the name and message id shown for it and
// the gross multiplier at which it pays. Single- and double-zero wheels
// differ only in the zero area and the racetrack splits.
#include <set>
#include <string>

#include "calclient/TRouletteStake.h"

namespace betgrid {

constexpr int WIDTH = 26;
constexpr int HEIGHT = 11;
constexpr int DOUBLE_ZERO = 37;   // the number 00

// The wheel read from 0: 37 or 38 pockets.
extern const int WheelSingleZero[37];
extern const int WheelDoubleZero[38];
inline int PocketCount(bool doubleZero) { return doubleZero ? 38 : 37; }
inline const int* WheelFromZero(bool doubleZero) { return doubleZero ? WheelDoubleZero : WheelSingleZero; }

struct CellInfo {
    EBetStyle style = BET_NONE;
    std::set<int> numbers;
    std::string name;
    int messageID = -1;
    bool numberText = false;   // the name carries " [n,m]"
};

inline bool OnGrid(int x, int y) { return x >= 0 && x < WIDTH && y >= 0 && y < HEIGHT; }

// The description of one cell on the given wheel; style BET_NONE and no
// numbers for a cell that cannot be bet on. The single-zero racetrack cell
// (11,10) covers nothing and so is BET_NONE as well: a stake there could
// never win.
CellInfo Describe(int x, int y, bool doubleZero);

// The cell of a number 0 to 37; false when it has none on this wheel.
bool NumberXY(int number, bool doubleZero, int& x, int& y);

// " [0,1,2,3]" with 37 written as "00".
std::string NumbersText(const std::set<int>& numbers);

// 1 red, 0 black, 3 green (0 and 00), -1 for anything else.
int NumberColor(int number);

// The racetrack split k (0-based) and its cell.
inline int TrackCellX(int k) { return k % WIDTH; }
inline int TrackCellY(int k) { return 9 + k / WIDTH; }

} // namespace betgrid
