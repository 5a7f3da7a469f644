#include "terminal/gui/comp/TBoardGeometryParts.h"

// The NARO (1024 x 768), NARO2 and TRIVEXA (1280 x 1024) boards. Their
// tables differ in constants only; NARO's double-zero racetrack is the one
// of PERUX, and NARO2's single-zero racetrack that of TRIVEXA.
namespace boardgeo::parts {

namespace {

struct TArcSlot {
    std::vector<TPoint> number, split;
};

// The arcs, right from the top and left from the bottom: number outline and
// the split outline after (right) or before (left) it, screen pixels.
const TArcSlot kArcSlots[18] = {
    {{{1009, 472}, {976, 466}, {976, 384}, {1028, 393}}, {{1039, 372}, {1016, 455}, {1030, 461}, {1057, 379}}},
    {{{1057, 495}, {1024, 477}, {1049, 408}, {1095, 431}}, {{1112, 409}, {1064, 483}, {1078, 495}, {1129, 420}}},
    {{{1093, 534}, {1069, 507}, {1113, 448}, {1147, 482}}, {{1174, 469}, {1104, 522}, {1111, 541}, {1184, 487}}},
    {{{1116, 580}, {1102, 547}, {1162, 505}, {1181, 551}}, {{1208, 540}, {1127, 571}, {1129, 593}, {1215, 566}}},
    {{{1125, 627}, {1121, 593}, {1188, 579}, {1194, 622}}, {{1223, 621}, {1134, 625}, {1134, 644}, {1223, 647}}},
    {{{1120, 672}, {1124, 639}, {1194, 647}, {1193, 692}}, {{1127, 674}, {1124, 691}, {1192, 716}, {1214, 700}}},
    {{{1102, 717}, {1115, 692}, {1187, 719}, {1166, 761}}, {{1107, 722}, {1098, 738}, {1168, 797}, {1174, 771}}},
    {{{1071, 758}, {1092, 735}, {1148, 783}, {1118, 818}}, {{1077, 774}, {1066, 785}, {1110, 859}, {1130, 845}}},
    {{{1025, 790}, {1053, 774}, {1096, 839}, {1052, 864}}, {{1011, 811}, {1030, 808}, {1059, 890}, {1032, 896}}},
    {{{222, 768}, {252, 786}, {228, 862}, {181, 837}}, {{264, 815}, {243, 899}, {217, 893}, {247, 803}}},
    {{{187, 734}, {208, 759}, {165, 819}, {127, 783}}, {{215, 783}, {164, 861}, {146, 849}, {198, 770}}},
    {{{165, 688}, {177, 717}, {112, 767}, {90, 718}}, {{173, 744}, {111, 801}, {104, 770}, {158, 731}}},
    {{{155, 643}, {160, 673}, {84, 697}, {74, 643}}, {{149, 696}, {84, 720}, {68, 700}, {140, 678}}},
    {{{157, 594}, {155, 625}, {74, 624}, {82, 570}}, {{141, 645}, {53, 647}, {51, 623}, {136, 623}}},
    {{{177, 546}, {164, 576}, {87, 549}, {111, 501}}, {{142, 590}, {61, 566}, {61, 542}, {148, 569}}},
    {{{208, 508}, {187, 532}, {127, 483}, {160, 449}}, {{158, 536}, {88, 487}, {101, 465}, {173, 519}}},
    {{{248, 481}, {223, 495}, {176, 431}, {224, 405}}, {{197, 493}, {209, 481}, {162, 412}, {146, 426}}},
    {{{296, 464}, {266, 470}, {246, 396}, {293, 389}}, {{243, 462}, {261, 459}, {237, 374}, {215, 380}}},
};

// The zero game of the NARO2 and TRIVEXA single-zero racetracks: a bar
// under the top row with a tab below its middle, drawn and touched alike
// (the felt beside the tab, under the bar, bets nothing).
const std::vector<TPoint> kZeroGameBar = {{305, 470}, {819, 470}, {819, 514}, {637, 514},
                                          {637, 557}, {505, 557}, {505, 514}, {305, 514}};

const TSectorArea kSectorsSingle[] = {
    {23, BZEROGAME, kZeroGameBar},
    {12, BBIGSERIES, {{231, 504}, {171, 579}, {164, 627}, {264, 627}, {339, 577}, {327, 515}, {250, 490}}},
    {16, BBIGSERIES, {{829, 474}, {1046, 499}, {1053, 555}, {828, 505}}},
    {25, BOPRHELINS, {{1095, 545}, {1035, 584}, {953, 584}, {953, 649}, {1042, 649}, {1112, 673}}},
    {21, BOPRHELINS, {{163, 639}, {187, 722}, {262, 784}, {312, 793}, {312, 749}, {342, 729}, {355, 676}, {230, 660}}},
    {14, BSMALLSERIES, {{324, 793}, {374, 743}, {668, 702}, {760, 702}, {985, 752}, {1065, 676}, {1104, 689}, {983, 793}}},
};

const TSectorArea kSectorsDouble[] = {
    {12, BBIGSERIES, {{216, 505}, {307, 469}, {970, 470}, {1055, 498}, {1030, 535}, {960, 514}, {720, 570}, {576, 570}, {322, 514}, {242, 536}}},
    {21, BOPRHELINS, {{216, 510}, {236, 544}, {310, 628}, {310, 643}, {240, 723}, {185, 722}, {161, 660}, {161, 608}, {183, 546}}},
    {25, BOPRHELINS, {{1062, 510}, {1040, 538}, {967, 624}, {967, 638}, {1038, 723}, {1062, 760}, {1110, 692}, {1120, 620}, {1090, 538}}},
    {14, BSMALLSERIES, {{242, 732}, {572, 704}, {710, 704}, {1033, 732}, {1055, 765}, {977, 797}, {306, 797}, {219, 762}}},
};


// ---- tables ----------------------------------------------------------------------

struct TTableConsts {
    int x0, sx, y0, sy, w, h;
    TZeroRects zeros;
    TOutsideTable outside;
    TZeroSpots zeroSpots;
    TOutsideTable outsideSpots;
};

const TTableConsts kNaro = {
    86, 71, 297, 78, 70, 78,
    {{14, 297, 70, 234}, {14, 297, 70, 117}, {14, 415, 70, 117}},
    {{{85, 534, 283, 66}, {369, 534, 283, 66}, {654, 534, 283, 66}},
     {{85, 602, 140, 66}, {228, 602, 140, 66}, {369, 602, 140, 66},
      {512, 602, 140, 66}, {654, 602, 140, 66}, {796, 602, 140, 66}},
     {{935, 297, 70, 78}, {935, 375, 70, 78}, {935, 455, 70, 78}}},
    {{12, 297, 56, 236}, {{12, 297, 56, 88}, {12, 385, 56, 60}, {12, 445, 56, 88}}},
    {{{85, 534, 283, 66, 141, 30}, {369, 534, 283, 66, 141, 30}, {654, 534, 283, 66, 141, 30}},
     {{85, 602, 140, 66, 70, 30}, {228, 602, 140, 66, 70, 30}, {369, 602, 140, 66, 70, 30},
      {512, 602, 140, 66, 70, 30}, {654, 602, 140, 66, 70, 30}, {796, 602, 140, 66, 70, 30}},
     {{935, 297, 70, 78}, {935, 375, 70, 78}, {935, 455, 70, 78}}}};

const TTableConsts kNaro2 = {
    100, 90, 445, 90, 90, 90,
    {{8, 444, 91, 272}, {8, 444, 91, 136}, {8, 580, 91, 136}},
    {{{99, 724, 359, 91}, {459, 724, 359, 91}, {819, 724, 359, 91}},
     {{100, 816, 180, 93}, {279, 816, 180, 93}, {460, 816, 180, 93},
      {640, 816, 180, 93}, {820, 816, 180, 93}, {1000, 816, 180, 93}},
     {{1180, 444, 92, 91}, {1180, 535, 92, 92}, {1180, 625, 92, 92}}},
    {{13, 379, 64, 330, 37, 163}, {{8, 447, 77, 100}, {8, 550, 77, 59}, {8, 615, 77, 100}}},
    {{{107, 745, 346, 63, 143, 45}, {467, 745, 346, 63, 174, 45}, {827, 745, 346, 63, 204, 45}},
     {{105, 824, 169, 82, 65, 55}, {286, 825, 169, 82, 104, 55}, {465, 825, 169, 82, 65, 55},
      {646, 825, 169, 82, 104, 55}, {826, 825, 169, 82, 65, 55}, {1005, 825, 169, 82, 104, 55}},
     {{1182, 447, 89, 86}, {1182, 537, 89, 86}, {1182, 627, 89, 86}}}};

// TRIVEXA draws odd left of red and even right of black.
const TTableConsts kTrivexa = {
    100, 90, 367, 119, 90, 119,
    {{10, 367, 90, 357}, {10, 367, 90, 177}, {10, 546, 90, 177}},
    {{{100, 723, 360, 94}, {460, 723, 360, 94}, {820, 723, 360, 94}},
     {{100, 817, 180, 94}, {820, 817, 180, 94}, {460, 817, 180, 94},
      {640, 817, 180, 94}, {280, 817, 180, 94}, {1000, 817, 180, 94}},
     {{1180, 367, 90, 119}, {1180, 486, 90, 119}, {1180, 605, 90, 119}}},
    {{13, 379, 64, 330, 37, 163}, {{13, 369, 64, 141, 38, 85}, {13, 510, 64, 70}, {13, 580, 64, 140, 38, 55}}},
    {{{107, 745, 346, 63, 143, 45}, {467, 745, 346, 63, 174, 45}, {827, 745, 346, 63, 204, 45}},
     {{105, 824, 169, 82, 65, 55}, {826, 825, 169, 82, 104, 55}, {465, 825, 169, 82, 65, 55},
      {646, 825, 169, 82, 104, 55}, {286, 825, 169, 82, 65, 55}, {1005, 825, 169, 82, 104, 55}},
     {{1184, 370, 82, 110}, {1184, 490, 82, 110}, {1184, 608, 82, 110}}}};

const TTableConsts& Consts(TBoardStyle style)
{
    return style == STYLE_NARO ? kNaro : (style == STYLE_NARO2 ? kNaro2 : kTrivexa);
}

TScreen ScreenOf(TBoardStyle style)
{
    const TBoardPlacement p = Placement(style);
    return {p.x, p.y};
}

// AddNumbers takes plain functions: one pair per style.
template <TBoardStyle S>
int ColLeft(int col)
{
    return Consts(S).x0 + Consts(S).sx * col - ScreenOf(S).x;
}
template <TBoardStyle S>
int RowTop(int row)
{
    return Consts(S).y0 + Consts(S).sy * (2 - row) - ScreenOf(S).y;
}

// ---- racetracks --------------------------------------------------------------------

// The ends of the NARO2 and TRIVEXA racetracks: ten slices of 18 degrees
// each (right: from the top, left: from the bottom).
constexpr TBend kOvalRight{967, 634, 258, 267, 154, 163};
constexpr TBend kOvalLeft{305, 634, 258, 267, 154, 163};

std::vector<TPoint> EndSlice(bool right, int i)
{
    const double from = (right ? -90.0 : 90.0) + 18.0 * i;
    return (right ? kOvalRight : kOvalLeft).Slice(from, from + 18.0);
}

const int kTopRowSingle[] = {12, 35, 3, 26, 0, 32, 15, 19, 4};
const int kRightSingle[] = {21, 2, 25, 17, 34, 6, 27, 13, 36, 11};
const int kBottomSingle[] = {30, 8, 23, 10, 5, 24, 16, 33};   // right to left
const int kLeftSingle[] = {1, 20, 14, 31, 9, 22, 18, 29, 7, 28};   // bottom to top
const int kTopRowDouble[] = {23, 35, 14, 2, 0, 28, 9, 26, 30};
const int kRightDouble[] = {11, 7, 20, 32, 17, 5, 22, 34, 15, 3};
const int kBottomDouble[] = {24, 36, 13, 1, DZ, 27, 10, 25, 29};   // right to left
const int kLeftDouble[] = {12, 8, 19, 31, 18, 6, 21, 33, 16, 4};    // bottom to top

// The single-zero captions of the ends (NARO2's points; TRIVEXA's lie
// `shift` away); those of the rows come up to the middle of their cells.
struct TCaptionAt {
    int number, x, y;
};
const TCaptionAt kEndCaptions[] = {
    {21, 985, 473},  {2, 1020, 500}, {25, 1054, 531}, {17, 1077, 565}, {34, 1090, 612}, {6, 1086, 658},
    {27, 1075, 700}, {13, 1048, 738}, {36, 1021, 768}, {11, 980, 797}, {28, 285, 469}, {7, 261, 496},
    {29, 228, 523},  {18, 203, 562}, {22, 189, 609},  {9, 190, 658},  {31, 203, 703},  {14, 222, 737},
    {20, 259, 774},  {1, 290, 802}};

void PlaceCaptions(std::vector<TCellShape>& cells, const TScreen& s, TPoint shift)
{
    for (TCellShape& c : cells) {
        if (c.id < 0 || c.id > 36)
            continue;
        c.captionDy = -27;
        for (const TCaptionAt& e : kEndCaptions)
            if (e.number == c.id) {
                c.captionDy = 0;
                c.captionPlaced = true;
                c.captionX = e.x + shift.x - s.x;
                c.captionY = e.y + shift.y - s.y;
            }
    }
}

// The racetrack cells of TRIVEXA (both wheels) and of NARO2 (single zero).
std::vector<TCellShape> OvalTrack(const TScreen& s, bool dz, TPoint captionShift)
{
    std::vector<TCellShape> c;
    c.push_back(Rect(BZT, s.x, s.y, 0, 0));
    c.push_back(Rect(BZB, 0, 0, 0, 0));
    const int* top = dz ? kTopRowDouble : kTopRowSingle;
    const int tops[] = {305, 378, 451, 525, 598, 671, 745, 818, 892};
    for (int i = 0; i < 9; ++i)
        c.push_back(s.Rect(top[i], tops[i], 367, 75, 104));
    for (int i = 0; i < 10; ++i) {
        c.push_back(s.Poly(dz ? kRightDouble[i] : kRightSingle[i], EndSlice(true, i)));
        c.push_back(s.Poly(dz ? kLeftDouble[i] : kLeftSingle[i], EndSlice(false, i)));
    }
    if (dz) {
        const int lefts[] = {892, 820, 746, 672, 599, 526, 454, 382, 309};
        for (int i = 0; i < 9; ++i)
            c.push_back(s.Rect(kBottomDouble[i], lefts[i], i == 3 || i == 8 ? 798 : 797, 75, 104));
        // The small series as drawn; the big series and orphelins as their
        // first bet areas.
        c.push_back(s.Poly(BSMALLSERIES, {{242, 727}, {566, 703}, {717, 703}, {1036, 728}, {1061, 765}, {1026, 785},
                                          {981, 799}, {279, 799}, {263, 790}, {236, 778}, {216, 763}}));
    } else {
        const int lefts[] = {881, 801, 720, 640, 559, 479, 398, 318};
        for (int i = 0; i < 8; ++i)
            c.push_back(s.Rect(kBottomSingle[i], lefts[i], 797, 81, 104));
        c.push_back(s.Poly(BZEROGAME, kZeroGameBar));
    }
    if (!dz)
        PlaceCaptions(c, s, captionShift);
    for (const TSectorArea& a : dz ? std::vector<TSectorArea>(std::begin(kSectorsDouble), std::end(kSectorsDouble))
                                   : std::vector<TSectorArea>(std::begin(kSectorsSingle), std::end(kSectorsSingle))) {
        bool have = false;
        for (const TCellShape& cell : c)
            have = have || cell.id == a.button;
        if (!have)
            c.push_back(s.Poly(a.button, a.points));
    }
    return c;
}

TSpotShape Moved(TSpotShape spot, int dx, int dy)
{
    spot.snap = SNAP_MOVE;
    spot.sx = dx;
    spot.sy = dy;
    return spot;
}

// The bet positions of the TRIVEXA racetrack (both wheels) and of NARO2's
// single-zero one. The orphelins areas place straight-ups on (21,10);
// TRIVEXA's other one places splits (25,10), NARO2's (13,10) follows the
// setting, like every other area.
std::vector<TSpotShape> OvalSpots(const TScreen& s, bool dz, bool trivexa)
{
    const int n = betgrid::PocketCount(dz);
    const int* wheel = betgrid::WheelFromZero(dz);
    auto number = [&](int k, const TSpotShape& shape, int dx, int dy) {
        return Moved(NumberSpot(shape, wheel[k % n], dz), dx, dy);
    };
    auto split = [&](int k, const TSpotShape& shape, int dx, int dy) { return Moved(SplitSpot(shape, k % n, dz), dx, dy); };
    std::vector<TSpotShape> out;
    // Top straight: slots hold wheel positions n-4 .. n-1, 0 .. 4; the splits
    // run from the left arc's last one.
    const int slotX[] = {317, 389, 463, 536, 609, 682, 756, 829, 902};
    const int splitX[] = {293, 365, 439, 512, 585, 658, 732, 805, 879, 951};
    for (int i = 0; i < 9; ++i)
        out.push_back(number(n - 4 + i, s.Rect(0, 0, slotX[i], 386, 53, 84, {}), 0, 15));
    for (int i = 0; i < 10; ++i)
        out.push_back(split(n - 5 + i, s.Rect(0, 0, splitX[i], 358, i == 0 ? 23 : 27, 97, {}), 0, -15));
    // The arcs.
    static const TPoint rightNumber[] = {{-2, 19}, {-5, 14}, {-8, 11}, {-11, 8}, {-11, 1}, {-12, -1}, {-14, -5}, {-8, -14}, {-7, -15}};
    static const TPoint rightSplit[] = {{3, -15}, {10, -10}, {13, -8}, {15, -5}, {18, 0}, {13, 5}, {13, 8}, {10, 10}, {3, 15}};
    static const TPoint leftNumber[] = {{9, -13}, {12, -12}, {16, -8}, {19, -2}, {19, 2}, {19, 9}, {12, 12}, {10, 16}, {3, 19}};
    static const TPoint leftSplit[] = {{-3, 8}, {-5, 10}, {-9, 6}, {-12, 3}, {-8, 0}, {-8, -3}, {-5, -5}, {-3, -8}, {-3, -8}};
    const int leftFirst = dz ? 25 : 24;
    for (int i = 0; i < 9; ++i) {
        const TArcSlot& r = kArcSlots[i];
        out.push_back(number(5 + i, s.Poly(0, 0, r.number, {}), rightNumber[i].x, rightNumber[i].y));
        out.push_back(split(5 + i, s.Poly(0, 0, r.split, {}), rightSplit[i].x, rightSplit[i].y));
        const TArcSlot& l = kArcSlots[9 + i];
        out.push_back(number(leftFirst + i, s.Poly(0, 0, l.number, {}), leftNumber[i].x, leftNumber[i].y));
        out.push_back(split(leftFirst - 1 + i, s.Poly(0, 0, l.split, {}), leftSplit[i].x, leftSplit[i].y));
    }
    // Bottom straight, right to left from wheel position 14.
    if (dz) {
        const TRectS slots[] = {{977, 798, 40, 84, 0, -17}, {906, 798, 46, 87, 0, -17}, {834, 798, 46, 84, 0, -15},
                                {761, 798, 46, 84, 0, -15}, {688, 798, 46, 84, 0, -15}, {614, 798, 46, 84, 0, -15},
                                {541, 798, 46, 84, 0, -15}, {468, 798, 46, 84, 0, -15}, {396, 798, 46, 84, 0, -15},
                                {324, 798, 46, 84, 0, -15}, {262, 798, 36, 97, 1, -13}};
        for (int i = 0; i < 11; ++i)
            out.push_back(number(14 + i, s.Rect(0, 0, slots[i].x, slots[i].y, slots[i].w, slots[i].h, {}), slots[i].sx, slots[i].sy));
        const int splits[] = {954, 881, 809, 733, 662, 588, 514, 444, 371};
        for (int i = 0; i < 9; ++i)
            out.push_back(split(14 + i, s.Rect(0, 0, splits[i], 813, 23, 97, {}), 0, 15));
        out.push_back(split(23, s.Rect(0, 0, 300, 820, 18, 90, {}), 0, 15));
    } else {
        const TRectS slots[] = {{971, 798, 46, 87, 0, -17}, {892, 798, 60, 84, 0, -15}, {811, 798, 60, 84, 0, -15},
                                {730, 798, 60, 84, 0, -15}, {650, 798, 60, 84, 0, -15}, {568, 798, 60, 84, 0, -15},
                                {489, 798, 60, 84, 0, -15}, {408, 798, 60, 84, 0, -15}, {328, 798, 60, 84, 0, -15},
                                {262, 798, 46, 84, 0, -18}};
        for (int i = 0; i < 10; ++i)
            out.push_back(number(14 + i, s.Rect(0, 0, slots[i].x, slots[i].y, slots[i].w, slots[i].h, {}), slots[i].sx, slots[i].sy));
        const int splits[] = {950, 869, 789, 708, 628, 547, 467, 386, 306};
        for (int i = 0; i < 9; ++i)
            out.push_back(split(14 + i, s.Rect(0, 0, splits[i], 813, 23, 97, {}), 0, 15));
    }
    for (const TSectorArea& a : dz ? std::vector<TSectorArea>(std::begin(kSectorsDouble), std::end(kSectorsDouble))
                                   : std::vector<TSectorArea>(std::begin(kSectorsSingle), std::end(kSectorsSingle)))
    {
        const int cell = !trivexa && a.gx == 25 ? 13 : a.gx;
        // The cell names the form as the playboard reads it: 19 to 22
        // straight-ups, 24 and 25 splits, every other as set.
        const TSectorForm form =
            cell >= 19 && cell <= 22 ? FORM_PLAIN : (cell == 24 || cell == 25 ? FORM_SPLITS : FORM_SETTING);
        out.push_back(SectorSpot(s.Poly(0, 0, a.points, {}), cell, a.button, form));
    }
    return out;
}

} // namespace

std::vector<TCellShape> NaroTable(TBoardStyle style, bool dz)
{
    const TTableConsts& k = Consts(style);
    const TScreen s = ScreenOf(style);
    switch (style) {
    case STYLE_NARO: return TableCellsOf(s, k.zeros, ColLeft<STYLE_NARO>, RowTop<STYLE_NARO>, k.w, k.h, k.outside, dz);
    case STYLE_NARO2: return TableCellsOf(s, k.zeros, ColLeft<STYLE_NARO2>, RowTop<STYLE_NARO2>, k.w, k.h, k.outside, dz);
    default: return TableCellsOf(s, k.zeros, ColLeft<STYLE_TRIVEXA>, RowTop<STYLE_TRIVEXA>, k.w, k.h, k.outside, dz);
    }
}

std::vector<TSpotShape> NaroTableSpots(TBoardStyle style, bool dz)
{
    const TTableConsts& k = Consts(style);
    const TScreen s = ScreenOf(style);
    int lefts[25], widths[25], tops[7], heights[7];
    for (int gx = 1; gx <= 24; ++gx) {
        if (style == STYLE_NARO) {
            lefts[gx] = 68 + 71 * ((gx - 1) / 2) + 36 * ((gx - 1) % 2);
            widths[gx] = gx % 2 ? 36 : 35;
        } else {
            lefts[gx] = (style == STYLE_NARO2 ? 80 : 77) + 45 * (gx - 1);
            widths[gx] = style == STYLE_NARO2 ? 40 : 42;
        }
        lefts[gx] -= s.x;
    }
    for (int gy = 0; gy <= 6; ++gy) {
        switch (style) {
        case STYLE_NARO: tops[gy] = 279 + 39 * gy + (gy == 0 ? 4 : 0); heights[gy] = 39; break;
        case STYLE_NARO2: tops[gy] = 427 + 44 * gy; heights[gy] = 40; break;
        default: tops[gy] = 341 + 59 * gy + (gy == 0 ? 11 : 0); heights[gy] = 52; break;
        }
        tops[gy] -= s.y;
    }
    std::vector<TSpotShape> out;
    AddTiledInnerGrid(out, lefts, widths, tops, heights, NaroTable(style, dz), dz);
    AddZeroSpots(out, s, k.zeroSpots, dz);
    AddOutsideSpots(out, s, k.outsideSpots, dz);
    return out;
}

std::vector<TCellShape> NaroTrack(TBoardStyle style, bool dz)
{
    const TScreen s = ScreenOf(style);
    if (style == STYLE_NARO && dz) {
        std::vector<TCellShape> c{Rect(BZT, s.x, s.y, 0, 0), Rect(BZB, 0, 0, 0, 0)};
        for (int i = 0; i < kPeruxTrackDoubleCount; ++i)
            c.push_back(s.Poly(kPeruxTrackDouble[i].id, kPeruxTrackDouble[i].points));
        return c;
    }
    if (style == STYLE_NARO)
        return NaroSingleTrack();
    if (style == STYLE_TRIVEXA)
        return OvalTrack(s, dz, {-33, -12});
    if (style == STYLE_NARO2 && !dz)
        return OvalTrack(s, dz, {0, 0});
    return Naro2DoubleTrack();
}

std::vector<TSpotShape> NaroTrackSpots(TBoardStyle style, bool dz)
{
    const TScreen s = ScreenOf(style);
    if (style == STYLE_NARO && dz) {
        std::vector<TSpotShape> out = PentagonRing(s);
        out.push_back(SectorSpot(s.Rect(0, 0, 251, 368, 540, 52, {}), 12, BBIGSERIES));
        out.push_back(SectorSpot(s.Rect(0, 0, 176, 429, 670, 97, {}), 13, BOPRHELINS));
        out.push_back(SectorSpot(s.Rect(0, 0, 239, 536, 519, 57, {}), 14, BSMALLSERIES));
        return out;
    }
    if (style == STYLE_NARO)
        return NaroSingleSpots();
    if (style == STYLE_TRIVEXA)
        return OvalSpots(s, dz, true);
    if (style == STYLE_NARO2 && !dz)
        return OvalSpots(s, dz, false);
    return Naro2DoubleSpots();
}

} // namespace boardgeo::parts
