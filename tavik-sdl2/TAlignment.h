#pragma once
// Nine placements of a text or picture in a rectangle: the value modulo 3
// is the column (left, centre, right), the value divided by 3 the row (up,
// centre, down).
enum TAlignment : unsigned int {
    LEFT_UP = 0,
    CENTER_UP = 1,
    RIGHT_UP = 2,
    LEFT_CENTER = 3,
    CENTER_CENTER = 4,
    RIGHT_CENTER = 5,
    LEFT_DOWN = 6,
    CENTER_DOWN = 7,
    RIGHT_DOWN = 8
};

// 0 left, 1 centre, 2 right.
inline unsigned int AlignmentColumn(TAlignment alignment)
{
    return static_cast<unsigned int>(alignment) % 3;
}

// 0 up, 1 centre, 2 down.
inline unsigned int AlignmentRow(TAlignment alignment)
{
    return static_cast<unsigned int>(alignment) / 3;
}
