// The style art tool paints the numbers where the layouts put their cells:
// red and black numbers, a green zero, for every layout, both tables and
// the racetracks.
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "StyleArt.h"
#include "TApplication.h"
#include "terminal/gui/styles/NARO2/TNaro2Places.h"
#include "terminal/gui/system/TBoxPlaces.h"
#include "terminal/round/TBetGrid.h"
#include "terminal/gui/comp/EBoardButtons.h"

namespace {

// The tests below loop over this list and skip a style where its Screen entry has no double-zero
// table or no racetrack, so a style added here is picked up by those loops.
constexpr boardgeo::TBoardStyle kAllStyles[] = {boardgeo::STYLE_KORVA, boardgeo::STYLE_ZELK,  boardgeo::STYLE_FYO,
                                                boardgeo::STYLE_PERUX, boardgeo::STYLE_UDN,   boardgeo::STYLE_NARO,
                                                boardgeo::STYLE_NARO2, boardgeo::STYLE_TRIVEXA};

// Reads one pixel as 0xRRGGBB. The surface must have four bytes a pixel with red in bits 16 to 23.
// The point is not checked against the picture, so a caller whose point may fall outside has to
// test it first, as the split mark test does.
uint32_t PixelAt(SDL_Surface* s, int x, int y)
{
    uint32_t p = 0;
    SDL_LockSurface(s);
    // Rows are stepped by the pitch, not by width times four, because SDL may pad a row. The lock
    // comes first because the pixels of some surfaces may only be read while locked.
    p = *reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4);
    SDL_UnlockSurface(s);
    // The top byte is dropped, so the colour tests never depend on alpha.
    return p & 0xFFFFFF;
}

// The hue of a painted cell: 1 red, 0 black, 3 green, -1 anything else.
int Hue(uint32_t rgb)
{
    const int r = rgb >> 16 & 0xff, g = rgb >> 8 & 0xff, b = rgb & 0xff;
    // The three ranges cannot overlap: red needs r above 150, black r below 50, green g above 100
    // where the other two want it under 80 or 50. For example 200,30,30 gives 1 and 20,20,20 gives
    // 0, while a blended 100,60,60 falls through to -1.
    if (r > 150 && g < 80 && b < 80)
        return 1;
    if (r < 50 && g < 50 && b < 50)
        return 0;
    if (g > 100 && r < 60 && b < 100)
        return 3;
    return -1;
}

TEST(StyleArt, NumbersArePaintedInTheirColoursWhereTheCellsAre)
{
    // The pictures carry text, so SDL_ttf has to be running before anything is painted.
    ASSERT_EQ(TTF_Init(), 0);
    for (boardgeo::TBoardStyle style : kAllStyles)
        for (bool dz : {false, true}) {
            if (dz && !boardgeo::Screen(style).doubleZeroTable)
                continue;
            // The caller owns the painted surface and frees it once its pixels have been read.
            SDL_Surface* table = styleart::PaintTable(style, dz, styleart::LOOK_NORMAL);
            ASSERT_NE(table, nullptr);
            // The layout's coordinates count from the board's own corner, the picture's from the
            // screen's. The placement is the shift between them and is added to each point before
            // a pixel is read.
            const boardgeo::TBoardPlacement p = boardgeo::Placement(style);
            for (const boardgeo::TCellShape& c : boardgeo::TableCells(style, dz)) {
                // Ids up to 37 are the numbers with both zeros; higher ones are other fields,
                // which have no number colour. A cell without a width has no rectangle corner to
                // sample from.
                if (c.id > 37 || c.w <= 0)
                    continue;
                // Near the cell's corner: the number's text sits in the middle.
                const uint32_t rgb = PixelAt(table, p.x + c.x + 6, p.y + c.y + 6);
                EXPECT_EQ(Hue(rgb), betgrid::NumberColor(c.id)) << style << " " << c.id << " " << std::hex << rgb;
            }
            SDL_FreeSurface(table);
        }
    // The racetrack ring: each pocket in its colour near its outer edge.
    SDL_Surface* track = styleart::PaintTrack(boardgeo::STYLE_KORVA, false, styleart::LOOK_NORMAL);
    ASSERT_NE(track, nullptr);
    const boardgeo::TBoardPlacement p = boardgeo::Placement(boardgeo::STYLE_KORVA);
    for (const boardgeo::TSpotShape& s : boardgeo::TrackSpots(boardgeo::STYLE_KORVA, false)) {
        // The spots from row 9 on are not single pockets. The ones kept must have at least four
        // corners, since polygon[0] to polygon[3] are read directly, and their number first in
        // cells.
        if (s.gy >= 9)
            continue;
        // A fifth of the way from the middle line to the outer edge, on the
        // pocket's axis: below the number's text.
        const double inX = (s.polygon[0].x + s.polygon[3].x) / 2.0, inY = (s.polygon[0].y + s.polygon[3].y) / 2.0;
        // Corners 0 and 3 bound the pocket on the middle line, 1 and 2 on the outer edge, so the
        // two midpoints give its axis. With inX 100 and outX 150 the point read is at x = 110.
        const double outX = (s.polygon[1].x + s.polygon[2].x) / 2.0, outY = (s.polygon[1].y + s.polygon[2].y) / 2.0;
        const int x = static_cast<int>(inX + 0.2 * (outX - inX)), y = static_cast<int>(inY + 0.2 * (outY - inY));
        EXPECT_EQ(Hue(PixelAt(track, x + p.x, y + p.y)), betgrid::NumberColor(s.cells[0])) << s.cells[0];
    }
    SDL_FreeSurface(track);
    // The other racetracks: each number cell in its colour on the way from
    // its first corner to its middle (a split's mark may cross one point).
    for (boardgeo::TBoardStyle style : kAllStyles) {
        if (style == boardgeo::STYLE_KORVA || !boardgeo::Screen(style).track)
            continue;
        const boardgeo::TBoardPlacement q = boardgeo::Placement(style);
        // Both wheels are painted here for each style with a racetrack, without asking for a
        // double-zero table as the table loop above does.
        for (bool dz : {false, true}) {
            SDL_Surface* picture = styleart::PaintTrack(style, dz, styleart::LOOK_NORMAL);
            ASSERT_NE(picture, nullptr);
            for (const boardgeo::TCellShape& c : boardgeo::TrackCells(style, dz)) {
                if (c.id > 37)
                    continue;
                const std::vector<boardgeo::TPoint> o = boardgeo::Outline(c.x, c.y, c.w, c.h, c.polygon);
                double mx = 0, my = 0;
                // The middle is the mean of the corners, which serves rectangles and polygons
                // alike. Dividing inside the sum as doubles keeps the fractions.
                for (const boardgeo::TPoint& v : o) {
                    mx += v.x / static_cast<double>(o.size());
                    my += v.y / static_cast<double>(o.size());
                }
                int seen = 0;
                // Three points on the line from the first corner to the middle, clear of the frame
                // at one end and of the label at the other. With the corner at 0,0 and the middle
                // at 41,21 they are 6,3 then 10,5 and 14,7.
                for (double t : {0.15, 0.25, 0.35}) {
                    const int x = static_cast<int>(o[0].x + t * (mx - o[0].x)), y = static_cast<int>(o[0].y + t * (my - o[0].y));
                    seen += Hue(PixelAt(picture, x + q.x, y + q.y)) == betgrid::NumberColor(c.id);
                }
                // Two hits of three are enough, which leaves room for the one point a split's mark
                // may cover.
                EXPECT_GE(seen, 2) << boardgeo::Screen(style).folder << (dz ? " 00 " : " 0 ") << c.id;
            }
            SDL_FreeSurface(picture);
        }
    }
    // The fonts the painter holds open are closed before TTF_Quit, because a font must not be
    // closed once the library has shut down.
    styleart::CloseFonts();
    TTF_Quit();
}

// The line colour of the pictures: outlines and labels.
bool LineColour(uint32_t rgb)
{
    // Blue may be a little lower than red and green, so a warm white such as 240,235,210 still
    // counts as line colour, while a light grey of 210,210,210 does not.
    const int r = rgb >> 16 & 0xff, g = rgb >> 8 & 0xff, b = rgb & 0xff;
    return r > 220 && g > 220 && b > 200;
}

// On every racetrack picture that has them the dozens and even chances carry
// their labels (or the red and black diamonds).
TEST(StyleArt, RacetrackFieldsAreLabelled)
{
    ASSERT_EQ(TTF_Init(), 0);
    for (boardgeo::TBoardStyle style : {boardgeo::STYLE_KORVA, boardgeo::STYLE_PERUX, boardgeo::STYLE_UDN,
                                        boardgeo::STYLE_NARO, boardgeo::STYLE_NARO2, boardgeo::STYLE_TRIVEXA})
        for (bool dz : {false, true}) {
            SDL_Surface* track = styleart::PaintTrack(style, dz, styleart::LOOK_NORMAL);
            ASSERT_NE(track, nullptr);
            const boardgeo::TBoardPlacement p = boardgeo::Placement(style);
            const std::string what = std::string(boardgeo::Screen(style).folder) + (dz ? " 00 " : " 0 ");
            for (const boardgeo::TCellShape& c : boardgeo::TrackCells(style, dz)) {
                // Only the dozens and the even chances are looked at; the three 2 to 1 column
                // fields are passed over.
                if (c.id < B1ST12 || c.id > B19TO36 || c.id == B12TO1 || c.id == B22TO1 || c.id == B32TO1)
                    continue;
                int lit = 0;
                // Only the middle half of the field is scanned in each direction, so its own
                // outline cannot pass for a label. A field 80 wide and 40 high is read from 20 to
                // 59 across and 10 to 29 down. A field without a width or height would count
                // nothing and fail as blank.
                for (int y = c.y + c.h / 4; y < c.y + c.h * 3 / 4; ++y)
                    for (int x = c.x + c.w / 4; x < c.x + c.w * 3 / 4; ++x)
                        lit += LineColour(PixelAt(track, x + p.x, y + p.y));
                EXPECT_GT(lit, 10) << what << "field " << c.id << " blank";
            }
            SDL_FreeSurface(track);
        }
    styleart::CloseFonts();
    TTF_Quit();
}

// The oval racetracks outline every sector area that takes a touch, also
// the second area of a sector bet of two.
TEST(StyleArt, EverySectorAreaOfTheOvalRacetracksIsOutlined)
{
    ASSERT_EQ(TTF_Init(), 0);
    // The wheel is paired with the style here because not every combination is tested: NARO2 is
    // taken with the single zero only.
    for (const auto& [style, dz] : {std::pair{boardgeo::STYLE_TRIVEXA, false}, std::pair{boardgeo::STYLE_TRIVEXA, true},
                                    std::pair{boardgeo::STYLE_NARO2, false}}) {
        SDL_Surface* track = styleart::PaintTrack(style, dz, styleart::LOOK_NORMAL);
        ASSERT_NE(track, nullptr);
        const boardgeo::TBoardPlacement p = boardgeo::Placement(style);
        for (const boardgeo::TSpotShape& s : boardgeo::TrackSpots(style, dz)) {
            if (s.sector == boardgeo::SECTOR_NONE)
                continue;
            const std::vector<boardgeo::TPoint> o = boardgeo::Outline(s.x, s.y, s.w, s.h, s.polygon);
            int drawn = 0;
            for (size_t k = 0; k < o.size(); ++k) {
                // Each edge is judged by its midpoint. The modulo joins the last corner back to
                // the first, so the closing edge is tested as well.
                const boardgeo::TPoint& a = o[k];
                const boardgeo::TPoint& b = o[(k + 1) % o.size()];
                const int mx = (a.x + b.x) / 2 + p.x, my = (a.y + b.y) / 2 + p.y;
                bool near = false;
                // A line within four pixels of the midpoint will do, which allows for line width
                // and rounding. The search stops at the first hit. The window is read without a
                // bounds test, so the midpoints must lie at least four pixels inside the picture.
                for (int dy = -4; dy <= 4 && !near; ++dy)
                    for (int dx = -4; dx <= 4 && !near; ++dx)
                        near = LineColour(PixelAt(track, mx + dx, my + dy));
                drawn += near;
            }
            // At least half of the edges must be drawn, rounded up: an area with five edges needs
            // three. Doubling the count avoids the loss of an integer division.
            EXPECT_GE(drawn * 2, static_cast<int>(o.size())) << boardgeo::Screen(style).folder << (dz ? " 00" : " 0")
                                                              << " area (" << s.gx << "," << s.gy << ")";
        }
        SDL_FreeSurface(track);
    }
    styleart::CloseFonts();
    TTF_Quit();
}

// Even-odd test: a ray runs from the point to the right, and each edge it crosses flips the
// answer. In a square from 0,0 to 10,10 the point 4,5 crosses the right edge only and is inside;
// -3,5 crosses both sides and is outside. An empty outline contains nothing, as the loop does not
// run.
bool InPolygon(const std::vector<boardgeo::TPoint>& poly, int x, int y)
{
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
        if ((poly[i].y > y) != (poly[j].y > y) &&
            x < (poly[j].x - poly[i].x) * (y - poly[i].y) / static_cast<double>(poly[j].y - poly[i].y) + poly[i].x)
            in = !in;
    return in;
}

// The thin marks of the racetrack's splits stay inside the track: where a
// split's area reaches over the track's edge, the felt shows, not a line.
// Every racetrack, whether its picture marks the splits or not.
TEST(StyleArt, SplitMarksLeaveNoLineOutsideTheRacetrack)
{
    ASSERT_EQ(TTF_Init(), 0);
    // Counts the corners really examined over all styles and wheels; the check after the loops
    // needs it above zero, or the test would pass without having read a pixel.
    int reaching = 0;
    for (boardgeo::TBoardStyle style : kAllStyles)
        for (bool dz : {false, true}) {
            if (!boardgeo::Screen(style).track || (dz && !boardgeo::Screen(style).doubleZeroTable))
                continue;
            SDL_Surface* track = styleart::PaintTrack(style, dz, styleart::LOOK_NORMAL);
            ASSERT_NE(track, nullptr);
            const boardgeo::TBoardPlacement p = boardgeo::Placement(style);
            std::vector<std::vector<boardgeo::TPoint>> cells;
            // Cells with neither a polygon nor a real rectangle are left out, since they cover no
            // ground a mark could lie on.
            for (const boardgeo::TCellShape& c : boardgeo::TrackCells(style, dz))
                if (!c.polygon.empty() || (c.w > 0 && c.h > 0))
                    cells.push_back(boardgeo::Outline(c.x, c.y, c.w, c.h, c.polygon));
            const auto onTrack = [&](int x, int y) {
                for (const auto& cell : cells)
                    if (InPolygon(cell, x, y))
                        return true;
                return false;
            };
            int outside = 0;
            for (const boardgeo::TSpotShape& s : boardgeo::TrackSpots(style, dz)) {
                // The two-number spots from row 9 on are the splits; single pockets and larger
                // bets are passed over.
                if (s.gy < 9 || s.cells.size() != 2)
                    continue;
                for (const boardgeo::TPoint& v : boardgeo::Outline(s.x, s.y, s.w, s.h, s.polygon)) {
                    bool clear = true;
                    // A corner counts as off the track only if it and its eight neighbours five
                    // pixels away are outside all cells. Nearer than that, the light frame of the
                    // track itself could be read and taken for a split's mark.
                    for (int dy = -5; dy <= 5 && clear; dy += 5)
                        for (int dx = -5; dx <= 5 && clear; dx += 5)
                            clear = !onTrack(v.x + dx, v.y + dy);
                    // A split's area may also reach past the picture's edge. Those corners are
                    // dropped before PixelAt, which would otherwise read outside the surface.
                    if (!clear || v.x + p.x < 0 || v.y + p.y < 0 || v.x + p.x >= track->w || v.y + p.y >= track->h)
                        continue;
                    ++outside;
                    // The felt is dark green; the marks are light.
                    const uint32_t rgb = PixelAt(track, v.x + p.x, v.y + p.y);
                    // Red alone tells the two apart: it is low in dark green and high in a light
                    // line.
                    EXPECT_LT(static_cast<int>(rgb >> 16 & 0xff), 80)
                        << boardgeo::Screen(style).folder << (dz ? " 00" : " 0") << " split (" << s.gx << "," << s.gy
                        << ") corner " << v.x << "," << v.y;
                }
            }
            reaching += outside;
            SDL_FreeSurface(track);
        }
    EXPECT_GT(reaching, 0) << "no split reaches over a track's edge: the check sees nothing";
    styleart::CloseFonts();
    TTF_Quit();
}

// The shortest distance from a point to the outline, whether the point is inside or outside. An
// outline without corners leaves the starting 1e9, so a missing cell fails a distance limit
// instead of passing it.
double ToOutline(const std::vector<boardgeo::TPoint>& poly, double x, double y)
{
    double best = 1e9;
    for (size_t i = 0; i < poly.size(); ++i) {
        const boardgeo::TPoint a = poly[i], b = poly[(i + 1) % poly.size()];
        const double dx = b.x - a.x, dy = b.y - a.y, len = dx * dx + dy * dy;
        // len is the squared length, so t is how far along the edge the nearest point lies, held
        // between its ends. For the edge 0,0 to 10,0 and the point 13,4, t is 1.3, cut to 1, and
        // the distance is 5. An edge of no length is treated as a single point, which avoids
        // dividing by zero.
        const double t = len > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / len, 0.0, 1.0) : 0.0;
        best = std::min(best, std::hypot(x - (a.x + t * dx), y - (a.y + t * dy)));
    }
    return best;
}

// The racetracks whose pictures mark no split: each split's chip stands
// on the border of its two numbers' cells, so the player sees which two it
// covers. NARO2's single-zero one also keeps its cells clear of the keys
// beside it (NARO2's station plays it nowhere else to be seen).
TEST(StyleArt, UnmarkedSplitsStandOnTheBorderOfTheirNumbers)
{
    // This test works from the layouts alone and paints nothing, so it needs no SDL_ttf.
    const struct {
        boardgeo::TBoardStyle style;
        bool dz;
    } tracks[] = {{boardgeo::STYLE_NARO2, false}, {boardgeo::STYLE_NARO2, true},
                  {boardgeo::STYLE_TRIVEXA, false}, {boardgeo::STYLE_TRIVEXA, true}};
    for (const auto& t : tracks) {
        const std::string name = std::string(boardgeo::Screen(t.style).folder) + (t.dz ? " 00" : " 0");
        // Indexed by number, 0 to 37. A number for which the layout has no cell keeps an empty
        // outline, which ToOutline reports as very far away.
        std::vector<std::vector<boardgeo::TPoint>> cells(38);
        for (const boardgeo::TCellShape& c : boardgeo::TrackCells(t.style, t.dz))
            if (c.id >= 0 && c.id <= betgrid::DOUBLE_ZERO)
                cells[static_cast<size_t>(c.id)] = boardgeo::Outline(c.x, c.y, c.w, c.h, c.polygon);
        int splits = 0;
        for (const boardgeo::TSpotShape& s : boardgeo::TrackSpots(t.style, t.dz)) {
            if (s.gy < 9 || s.cells.size() != 2)
                continue;
            ++splits;
            // The chip's centre: the outline's middle moved, or placed.
            const std::vector<boardgeo::TPoint> o = boardgeo::Outline(s.x, s.y, s.w, s.h, s.polygon);
            // What sx and sy mean depends on the snap: a distance from the middle for SNAP_MOVE,
            // the chip's centre itself for SNAP_CHIP_CENTRE.
            double x = s.sx, y = s.sy;
            if (s.snap == boardgeo::SNAP_MOVE) {
                ASSERT_EQ(o.size(), 4u) << name << ": moved chips only on rectangles";
                // Corners 0 and 2 are opposite, so their mean is the rectangle's middle, which is
                // why exactly four corners are demanded. A rectangle from 100,40 to 120,60 with sx
                // 3 and sy -2 puts the chip at 113,48.
                x += (o[0].x + o[2].x) / 2.0, y += (o[0].y + o[2].y) / 2.0;
            } else {
                ASSERT_EQ(s.snap, boardgeo::SNAP_CHIP_CENTRE) << name;
            }
            // The chip must be within four pixels of both outlines. Being near one would not do:
            // the chip could then stand on the far side of that cell, away from its partner.
            for (int number : s.cells)
                EXPECT_LE(ToOutline(cells[static_cast<size_t>(number)], x, y), 4.0)
                    << name << ": the chip of " << s.cells[0] << "/" << s.cells[1] << " at " << x << "," << y
                    << " off the frame of " << number;
        }
        // On a closed ring there are as many borders between neighbours as pockets, so this
        // catches a split that is absent or doubled.
        EXPECT_EQ(splits, betgrid::PocketCount(t.dz)) << name;
        if (t.style != boardgeo::STYLE_NARO2 || t.dz)
            continue;
        std::vector<naro2::Place> keys{naro2::kNeighbourKey.key.at, naro2::kTableKey.key.at, naro2::kRepeatKey.key.at,
                                       naro2::kUndoKey.at};
        for (const naro2::SideKey& k : naro2::kTrackSideKeys)
            keys.push_back(k.key.at);
        // The keys are placed on the screen and the cells on the board, so the cell points are
        // shifted before they are compared.
        const boardgeo::TBoardPlacement p = boardgeo::Placement(t.style);
        for (const std::vector<boardgeo::TPoint>& cell : cells)
            for (size_t i = 0; i < cell.size(); ++i) {
                const boardgeo::TPoint a = cell[i], b = cell[(i + 1) % cell.size()];
                // Each edge is walked in 21 points, both ends included. Multiplying before
                // dividing keeps the steps even: from 10 to 110, step 3 gives 10 + 300 / 20 = 25.
                // On a long edge the points stand some pixels apart, so a key is met only if it is
                // wider than that gap.
                for (int step = 0; step <= 20; ++step) {
                    const int x = a.x + (b.x - a.x) * step / 20 + p.x, y = a.y + (b.y - a.y) * step / 20 + p.y;
                    for (const naro2::Place& k : keys)
                        EXPECT_FALSE(x >= k.x && x < k.x + k.w && y >= k.y && y < k.y + k.h)
                            << name << ": a cell's frame at " << x << "," << y << " under the key at " << k.x << "," << k.y;
                }
            }
    }
}

// PERUX's racetrack numbers stand in plain cells: nothing light is drawn
// inside a number's cell but its label.
TEST(StyleArt, PeruxTrackNumberCellsCarryNoInnerLines)
{
    ASSERT_EQ(TTF_Init(), 0);
    const boardgeo::TBoardStyle style = boardgeo::STYLE_PERUX;
    SDL_Surface* track = styleart::PaintTrack(style, false, styleart::LOOK_NORMAL);
    ASSERT_NE(track, nullptr);
    const boardgeo::TBoardPlacement p = boardgeo::Placement(style);
    // The labels' middles: the numbers' own spots.
    std::vector<boardgeo::TPoint> labels;
    // On this racetrack the rows below 7 are taken for the numbers' own spots. The mean of a
    // spot's corners gives the place its label is expected at.
    for (const boardgeo::TSpotShape& s : boardgeo::TrackSpots(style, false))
        if (s.gy < 7 && !s.cells.empty()) {
            int x = 0, y = 0;
            const std::vector<boardgeo::TPoint> o = boardgeo::Outline(s.x, s.y, s.w, s.h, s.polygon);
            for (const boardgeo::TPoint& v : o)
                x += v.x, y += v.y;
            labels.push_back({x / static_cast<int>(o.size()), y / static_cast<int>(o.size())});
        }
    for (const boardgeo::TCellShape& c : boardgeo::TrackCells(style, false)) {
        if (c.id < B_0 || c.id > B36)
            continue;
        const std::vector<boardgeo::TPoint> cell = boardgeo::Outline(c.x, c.y, c.w, c.h, c.polygon);
        // The bounding box starts inside out, with minima beyond any screen coordinate and maxima
        // below zero, so the first corner sets all four.
        int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
        for (const boardgeo::TPoint& v : cell)
            x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
        int lines = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                // The nine values of d form a three by three grid six pixels apart: 0 is up and
                // left, 4 the point itself, 8 down and right. All must lie in the cell, which
                // keeps its own light frame out of the count.
                bool inside = true;
                for (int d = 0; d < 9 && inside; ++d)
                    inside = InPolygon(cell, x + (d % 3 - 1) * 6, y + (d / 3 - 1) * 6);
                // A box of about 60 by 40 pixels round each label's middle is left out, because
                // the digits are light too.
                bool label = false;
                for (const boardgeo::TPoint& m : labels)
                    label = label || (std::abs(x - m.x) < 30 && std::abs(y - m.y) < 20);
                const uint32_t rgb = PixelAt(track, x + p.x, y + p.y);
                // The lowest channel tells light from merely colourful: a red of 200,30,30 gives
                // 30 and is ignored, a grey of 120,120,120 gives 120 and counts as a line.
                const int low = std::min({rgb >> 16 & 0xff, rgb >> 8 & 0xff, rgb & 0xff});
                lines += inside && !label && low > 110;
            }
        EXPECT_EQ(lines, 0) << "number cell " << c.id << " at " << x0 << "," << y0 << ": " << lines << " light pixels";
    }
    SDL_FreeSurface(track);
    styleart::CloseFonts();
    TTF_Quit();
}

TEST(StyleArt, TheKorvaTimeBarIsBrightWhenFullAndDarkWhenEmpty)
{
    // The panel cuts the bar's full picture from the normal look and its
    // empty one from the hover look, at (0, 369, 1920, 11).
    ASSERT_EQ(TTF_Init(), 0);
    SDL_Surface* full = styleart::PaintTable(boardgeo::STYLE_KORVA, false, styleart::LOOK_NORMAL);
    SDL_Surface* empty = styleart::PaintTable(boardgeo::STYLE_KORVA, false, styleart::LOOK_HOVER);
    ASSERT_NE(full, nullptr);
    ASSERT_NE(empty, nullptr);
    // The sum of the three channels, at most 765. Full must be above 450 and empty below 120, a
    // mean of 150 and 40 a channel, so the two states stay far apart.
    auto light = [](uint32_t rgb) { return (rgb >> 16 & 0xff) + (rgb >> 8 & 0xff) + (rgb & 0xff); };
    // The points take in both ends of the bar and its first, middle and last row: eleven rows from
    // 369 end at 379.
    for (int x : {0, 700, 1919})
        for (int y : {369, 374, 379}) {
            EXPECT_GT(light(PixelAt(full, x, y)), 3 * 150u) << x << "," << y;
            EXPECT_LT(light(PixelAt(empty, x, y)), 3 * 40u) << x << "," << y;
        }
    SDL_FreeSurface(full);
    SDL_FreeSurface(empty);
    styleart::CloseFonts();
    TTF_Quit();
}

// The message box's picture is the size of the box the station shows it
// in: a larger one is cut on the right and its lines fall past its frame.
TEST(StyleArt, TheMessageBoxPictureHasTheSizeOfTheBox)
{
    ASSERT_EQ(TTF_Init(), 0);
    const struct {
        boardgeo::TBoardStyle style;
        int flavour;
    } styles[] = {{boardgeo::STYLE_NARO, tavik_sdl2::NARO_FLAVOUR},
                  {boardgeo::STYLE_NARO2, tavik_sdl2::NARO2_FLAVOUR},
                  {boardgeo::STYLE_PERUX, tavik_sdl2::PERUX_FLAVOUR},
                  {boardgeo::STYLE_ZELK, tavik_sdl2::ZELK_FLAVOUR},
                  {boardgeo::STYLE_FYO, tavik_sdl2::FYO_FLAVOUR}};
    // The process id in the name keeps test runs going on at the same time out of each other's
    // files.
    const std::filesystem::path root = std::filesystem::temp_directory_path() / ("msgbox-art-" + std::to_string(getpid()));
    for (const auto& [style, flavour] : styles) {
        SCOPED_TRACE(flavour);
        const std::filesystem::path dir = root / std::to_string(flavour);
        ASSERT_EQ(styleart::WriteStyle(style, dir.string()), 0);
        std::filesystem::path picture;
        // The picture is looked for by name at any depth, so the test does not depend on the
        // folders WriteStyle makes. If it is not found the path stays unset and the load check
        // below stops the test.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
            if (entry.path().filename() == "MsgPanel.png")
                picture = entry.path();
        SDL_Surface* box = IMG_Load(picture.string().c_str());
        ASSERT_NE(box, nullptr) << picture;
        // The expected size comes from the function that places the box for this flavour and
        // screen width, so the picture and the box cannot drift apart unnoticed.
        const BoxPlace place = BoxPlaceOf(flavour, boardgeo::Screen(style).screenW);
        EXPECT_EQ(box->w, place.w);
        EXPECT_EQ(box->h, place.h);
        SDL_FreeSurface(box);
    }
    std::filesystem::remove_all(root);
    styleart::CloseFonts();
    TTF_Quit();
}

} // namespace
