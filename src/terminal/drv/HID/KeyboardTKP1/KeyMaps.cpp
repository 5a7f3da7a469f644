/*
 * Builds four tables that turn a key number into a pair of values: a grid cell, or a function code
 * written in both places. Three builders start from a zeroed map, fill the regular block with Grid
 * and add the remaining keys with Put; the fourth alters a copy of the third. The public functions
 * build their table on the first call and return the same one afterwards.
 */
#include "terminal/drv/HID/KeyboardTKP1/KeyMaps.h"

#include <initializer_list>

namespace keyboard_drv {

namespace {

// keys only refers to its braced list, which lives until the Put call it is written in ends, so a
// TKeys must not be stored for later.
struct TKeys {
    int16_t a, b;
    std::initializer_list<int> keys;
};

// A cell or a function (fn: the code twice) on the listed key numbers.
TKeys Cell(int x, int y, std::initializer_list<int> keys)
{
    return {static_cast<int16_t>(x), static_cast<int16_t>(y), keys};
}
TKeys Fn(int code, std::initializer_list<int> keys)
{
    return {static_cast<int16_t>(code), static_cast<int16_t>(code), keys};
}

void Put(TKeyMap& map, std::initializer_list<TKeys> rows)
{
    // Later rows overwrite earlier ones and what the map already held. Key numbers are not
    // checked, so the lists must stay within the table.
    for (const TKeys& r : rows)
        for (int key : r.keys) {
            map.Row[key][0] = r.a;
            map.Row[key][1] = r.b;
        }
}

// Cells of the grid by a rule: key = mul * (x - xBase) + (y - yBase) + add.
void Grid(TKeyMap& map, int x0, int x1, int y0, int y1, int xBase, int yBase, int add)
{
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y) {
            const int key = 8 * (x - xBase) + (y - yBase) + add;
            map.Row[key][0] = static_cast<int16_t>(x);
            map.Row[key][1] = static_cast<int16_t>(y);
        }
}

TKeyMap MakeTkp1()
{
    TKeyMap m{};
    // Here key = 8x + y + 1: cell 1, 0 is key 9 and cell 25, 6 key 207. Multiples of eight stay
    // free, and the cells with y = 8 use them.
    Grid(m, 1, 25, 0, 6, 0, 0, 1);
    Put(m, {Cell(0, 3, {3, 4, 5}), Cell(5, 8, {32, 40, 48}), Cell(7, 8, {56}), Cell(8, 8, {64}), Cell(9, 8, {72}),
            Cell(10, 8, {80}), Cell(11, 8, {88}), Cell(13, 8, {96, 104, 112}), Cell(15, 8, {120}),
            Cell(16, 8, {128}), Cell(17, 8, {136}), Cell(18, 8, {144}), Cell(19, 8, {152}),
            Cell(21, 8, {160, 168, 176}), Cell(23, 8, {184}), Cell(24, 8, {192}), Cell(25, 8, {200}),
            Cell(3, 7, {212, 214, 216}), Cell(7, 7, {220, 222, 224}), Cell(15, 7, {228}), Cell(11, 7, {230}),
            Cell(19, 7, {234, 236, 238}), Cell(23, 7, {242, 244, 246}), Fn(210, {208, 225}), Fn(110, {209}),
            Fn(118, {211}), Fn(112, {213}), Fn(224, {215}), Fn(216, {217}), Fn(218, {221}), Fn(212, {229}),
            Fn(214, {231}), Fn(226, {235}), Fn(220, {239}), Fn(217, {241}), Fn(228, {243}), Fn(230, {245}),
            Fn(232, {247}), Fn(222, {249})});
    return m;
}

TKeyMap MakeTvx()
{
    TKeyMap m{};
    // Here key = 8(x - 1) + (y - 1), from 0 to 197; keys that leave 6 or 7 when divided by eight
    // stay free for the list that follows.
    Grid(m, 1, 25, 1, 6, 1, 1, 0);
    Put(m, {Cell(0, 3, {6, 14, 22}), Cell(5, 8, {38}), Cell(3, 7, {63}), Cell(7, 7, {71}), Cell(13, 8, {102}),
            Cell(15, 7, {103}), Cell(11, 7, {127}), Cell(19, 7, {143}), Cell(23, 7, {151}), Cell(21, 8, {158}),
            Cell(25, 5, {174}), Cell(25, 3, {182}), Cell(25, 1, {190}), Fn(226, {7}), Fn(210, {15}), Fn(216, {23}),
            Fn(220, {30, 39}), Fn(218, {31}), Fn(228, {159}), Fn(110, {166}), Fn(232, {167}), Fn(222, {175}),
            Fn(212, {183}), Fn(214, {191})});
    return m;
}

TKeyMap MakeFyo()
{
    TKeyMap m{};
    // Here key = 8x + y - 1: cell 12, 5 is key 100. The block ends at x = 24, so cells at x = 25
    // are placed singly.
    Grid(m, 1, 24, 1, 6, 0, 1, 0);
    Put(m, {Cell(0, 3, {0, 1, 2, 3, 4}), Cell(3, 7, {23, 31, 39}), Cell(5, 8, {30, 38, 46, 54, 62}),
            Cell(7, 7, {55, 63, 71}), Cell(11, 7, {87, 95, 103}), Cell(13, 8, {94, 102, 110, 118, 126}),
            Cell(15, 7, {119, 127, 135}), Cell(19, 7, {151, 159, 167}), Cell(20, 8, {166}),
            Cell(21, 8, {158, 174, 182, 190}), Cell(23, 7, {183, 191, 199}), Cell(25, 1, {200}), Cell(25, 3, {202}),
            Cell(25, 5, {204}), Fn(110, {6}), Fn(112, {7}), Fn(233, {205}), Fn(118, {207}), Fn(210, {208}),
            Fn(212, {209}), Fn(214, {210}), Fn(216, {211}), Fn(218, {212}), Fn(220, {213}), Fn(222, {214})});
    return m;
}

TKeyMap MakeFyoV2()
{
    TKeyMap m = MakeFyo();
    // Works on the finished map: key 206 is added, key 207 changes from 118 to 222 and key 214
    // from 222 to 226.
    Put(m, {Fn(111, {206}), Fn(222, {207}), Fn(226, {214})});
    return m;
}

} // namespace

const TKeyMap& KeyboardKeyCodes()
{
    static const TKeyMap map = MakeTkp1();
    return map;
}

const TKeyMap& TrivexaKeyCodes()
{
    static const TKeyMap map = MakeTvx();
    return map;
}

const TKeyMap& FYOKeyCodes()
{
    static const TKeyMap map = MakeFyo();
    return map;
}

const TKeyMap& FYOV2KeyCodes()
{
    static const TKeyMap map = MakeFyoV2();
    return map;
}

} // namespace keyboard_drv
