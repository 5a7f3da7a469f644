#include "terminal/round/TBetGrid.h"

namespace betgrid {

const int WheelSingleZero[37] = {0,  32, 15, 19, 4,  21, 2, 25, 17, 34, 6,  27, 13,
                                 36, 11, 30, 8,  23, 10, 5, 24, 16, 33, 1,  20, 14,
                                 31, 9,  22, 18, 29, 7,  28, 12, 35, 3,  26};
const int WheelDoubleZero[38] = {0,  28, 9,  26, 30, 11, 7,  20, 32, 17, 5,  22, 34,
                                 15, 3,  24, 36, 13, 1,  37, 27, 10, 25, 29, 12, 8,
                                 19, 31, 18, 6,  21, 33, 16, 4,  23, 35, 14, 2};

namespace {

// The number of a number cell of the table (x even 2 to 24, y 1, 3, 5).
int TableNumber(int x, int y)
{
    return ((x - 2) / 2) * 3 + (7 - y) / 2;
}

std::set<int> Column(int x)
{
    return {TableNumber(x, 1), TableNumber(x, 3), TableNumber(x, 5)};
}

std::set<int> Join(std::set<int> a, const std::set<int>& b)
{
    a.insert(b.begin(), b.end());
    return a;
}

CellInfo Cell(EBetStyle style, std::set<int> numbers, const std::string& name, int messageID,
              bool numberText = true)
{
    CellInfo info;
    info.style = style;
    info.numbers = std::move(numbers);
    info.name = name;
    info.messageID = messageID;
    info.numberText = numberText;
    return info;
}

std::set<int> Range(int from, int to, int step = 1)
{
    std::set<int> numbers;
    for (int n = from; n <= to; n += step)
        numbers.insert(n);
    return numbers;
}

CellInfo ZeroArea(int x, int y, bool doubleZero)
{
    const int Z = DOUBLE_ZERO;
    if (!doubleZero) {
        if (x == 0 && y == 3) return Cell(BET_PLAIN, {0}, "Straight up", 1930);
        if (x == 1 && y == 1) return Cell(BET_CAVAL, {0, 3}, "Split", 1931);
        if (x == 1 && y == 3) return Cell(BET_CAVAL, {0, 2}, "Split", 1931);
        if (x == 1 && y == 5) return Cell(BET_CAVAL, {0, 1}, "Split", 1931);
        if (x == 1 && y == 2) return Cell(BET_TRASV, {0, 2, 3}, "Trio", 1933);
        if (x == 1 && y == 4) return Cell(BET_TRASV, {0, 1, 2}, "Trio", 1933);
        if (x == 1 && (y == 0 || y == 6)) return Cell(BET_CARRE, {0, 1, 2, 3}, "Corner", 1932);
        return CellInfo();
    }
    if (x == 0 && y == 1) return Cell(BET_PLAIN, {Z}, "Straight up", 1930);
    if (x == 0 && y == 5) return Cell(BET_PLAIN, {0}, "Straight up", 1930);
    if (x == 0 && y == 3) return Cell(BET_CAVAL, {0, Z}, "Split", 1931);
    if (x == 1 && y == 1) return Cell(BET_CAVAL, {Z, 3}, "Split", 1931);
    if (x == 1 && y == 5) return Cell(BET_CAVAL, {0, 1}, "Split", 1931);
    if (x == 1 && y == 2) return Cell(BET_TRASV, {Z, 2, 3}, "Trio", 1933);
    if (x == 1 && y == 3) return Cell(BET_TRASV, {0, 2, Z}, "Trio", 1933);
    if (x == 1 && y == 4) return Cell(BET_TRASV, {0, 1, 2}, "Trio", 1933);
    if (x == 1 && (y == 0 || y == 6)) return Cell(BET_FIFTH, {0, Z, 1, 2, 3}, "Five numbers", 1934);
    return CellInfo();
}

CellInfo Racetrack(int x, int y, bool doubleZero)
{
    const int k = (y - 9) * WIDTH + x;
    const int pockets = PocketCount(doubleZero);
    if (k >= pockets)
        return CellInfo();
    const int* wheel = WheelFromZero(doubleZero);
    return Cell(BET_CAVAL, {wheel[k], wheel[(k + 1) % pockets]}, "Split", 1931);
}

} // namespace

CellInfo Describe(int x, int y, bool doubleZero)
{
    if (!OnGrid(x, y))
        return CellInfo();
    if (y >= 9)
        return Racetrack(x, y, doubleZero);
    if (x <= 1 && y <= 6)
        return ZeroArea(x, y, doubleZero);
    if (y <= 6 && x >= 2 && x <= 24) {
        if (x % 2 == 0) {
            if (y == 1 || y == 3 || y == 5)
                return Cell(BET_PLAIN, {TableNumber(x, y)}, "Straight up", 1930);
            if (y == 2 || y == 4)
                return Cell(BET_CAVAL, {TableNumber(x, y - 1), TableNumber(x, y + 1)}, "Split", 1931);
            return Cell(BET_TRASV, Column(x), "Trio", 1933);
        }
        if (y == 1 || y == 3 || y == 5)
            return Cell(BET_CAVAL, {TableNumber(x - 1, y), TableNumber(x + 1, y)}, "Split", 1931);
        if (y == 2 || y == 4)
            return Cell(BET_CARRE,
                        {TableNumber(x - 1, y - 1), TableNumber(x - 1, y + 1), TableNumber(x + 1, y - 1),
                         TableNumber(x + 1, y + 1)},
                        "Corner", 1932);
        return Cell(BET_SIXTH, Join(Column(x - 1), Column(x + 1)), "Six numbers", 1935);
    }
    if (x == 25 && y == 1) return Cell(BET_HLINE, Range(3, 36, 3), "Top 2to1", 1936, false);
    if (x == 25 && y == 3) return Cell(BET_HLINE, Range(2, 35, 3), "Middle 2to1", 1937, false);
    if (x == 25 && y == 5) return Cell(BET_HLINE, Range(1, 34, 3), "Bottom 2to1", 1938, false);
    if (y == 8) {
        if (x == 5) return Cell(BET_THIRD, Range(1, 12), "1st 12", 1939, false);
        if (x == 13) return Cell(BET_THIRD, Range(13, 24), "2nd 12", 1940, false);
        if (x == 21) return Cell(BET_THIRD, Range(25, 36), "3rd 12", 1941, false);
        return CellInfo();
    }
    if (y == 7) {
        std::set<int> red, black;
        for (int n = 1; n <= 36; ++n)
            (NumberColor(n) == 1 ? red : black).insert(n);
        if (x == 11) return Cell(BET_COLOR, black, "Black", 1552, false);
        if (x == 15) return Cell(BET_COLOR, red, "Red", 1550, false);
        if (x == 7) return Cell(BET_ODEVN, Range(2, 36, 2), "Even", 1555, false);
        if (x == 19) return Cell(BET_ODEVN, Range(1, 35, 2), "Odd", 1553, false);
        if (x == 3) return Cell(BET_PHALF, Range(1, 18), "1-18", 1943, false);
        if (x == 23) return Cell(BET_PHALF, Range(19, 36), "19-36", 1942, false);
    }
    return CellInfo();
}

bool NumberXY(int number, bool doubleZero, int& x, int& y)
{
    if (number >= 1 && number <= 36) {
        x = 2 + 2 * ((number - 1) / 3);
        y = 5 - 2 * ((number - 1) % 3);
        return true;
    }
    if (number == 0) {
        x = 0;
        y = doubleZero ? 5 : 3;
        return true;
    }
    if (number == DOUBLE_ZERO && doubleZero) {
        x = 0;
        y = 1;
        return true;
    }
    return false;
}

std::string NumbersText(const std::set<int>& numbers)
{
    std::string text = " [";
    for (int n : numbers)
        if (n != DOUBLE_ZERO)
            text += std::to_string(n) + ",";
    // 00 sorts last as 37 and is written last as well.
    if (numbers.count(DOUBLE_ZERO))
        text += "00,";
    text.pop_back();
    return text + "]";
}

int NumberColor(int number)
{
    if (number == 0 || number == DOUBLE_ZERO)
        return 3;
    if (number < 1 || number > 36)
        return -1;
    const bool lowBand = (number <= 10) || (number >= 19 && number <= 28);
    const bool odd = number % 2 == 1;
    return (lowBand == odd) ? 1 : 0;
}

} // namespace betgrid
