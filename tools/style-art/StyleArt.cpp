/*
 * Paints the pictures of a board style and writes them, with its fonts, into the style's skin
 * folder. WriteStyle drives the work: it paints the table and track for each wheel layout and
 * look, lets the face painters draw over them, then makes the strips of chips, rings and markers.
 * A painter draws on a TCanvas and gives its surface away with Take; Save writes and frees it.
 * Opened fonts are shared through one cache that lasts until CloseFonts.
 */
#include "StyleArt.h"
#include "PanelFaceArt.h"
#include "SystemArt.h"
#include "TimeBarArt.h"

#include <SDL2/SDL2_gfxPrimitives.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "terminal/round/TBetGrid.h"
#include "terminal/gui/comp/EBoardButtons.h"

namespace styleart {

namespace fs = std::filesystem;
using boardgeo::TPoint;

namespace {

struct TRgba {
    Uint8 r, g, b, a;
};

constexpr TRgba kFelt{10, 92, 50, 255};
constexpr TRgba kFeltDark{6, 64, 34, 255};
constexpr TRgba kRed{196, 28, 36, 255};
constexpr TRgba kBlack{22, 22, 24, 255};
constexpr TRgba kZero{16, 136, 66, 255};
constexpr TRgba kLine{242, 240, 228, 255};
constexpr TRgba kGold{242, 196, 58, 255};

// Blends from a (t = 0) to b (t = 1) and keeps the alpha of a. The difference is signed, so a
// channel can also fall: 196 towards 255 at 0.35 gives 217.
TRgba Mix(TRgba a, TRgba b, double t)
{
    auto m = [t](Uint8 x, Uint8 y) { return static_cast<Uint8>(std::lround(x + (y - x) * t)); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), a.a};
}

// Derives the hover and win colours from the normal one, 35 percent towards white or 60 percent
// towards gold, so a changed base colour carries over to its other looks.
TRgba Looked(TRgba base, TLook look)
{
    switch (look) {
    case LOOK_HOVER: return Mix(base, {255, 255, 255, 255}, 0.35);
    case LOOK_WIN: return Mix(base, kGold, 0.6);
    default: return base;
    }
}

// Anything that is neither a number nor a zero gets the felt colour and stands out by its outline
// and label alone.
TRgba CellColour(int id)
{
    if (id >= 1 && id <= 36)
        return betgrid::NumberColor(id) == 1 ? kRed : kBlack;
    if (id == 0 || id == BDBLZ)
        return kZero;
    return kFelt;
}

using TFontPtr = std::unique_ptr<TTF_Font, void (*)(TTF_Font*)>;

// A static inside a function, so the map exists by the first call; the key is size and weight.
std::map<std::pair<int, bool>, TFontPtr>& Fonts()
{
    static std::map<std::pair<int, bool>, TFontPtr> fonts;
    return fonts;
}

// Fonts opened once per size, closed by CloseFonts.
TTF_Font* Font(int size, bool bold = true)
{
    // The cache keeps ownership, so callers must not close the font. A failed opening is not
    // stored: it returns null and the next call tries again.
    auto& fonts = Fonts();
    auto it = fonts.find({size, bold});
    if (it != fonts.end())
        return it->second.get();
    TTF_Font* font = TTF_OpenFont(FontPath(bold).c_str(), size);
    if (font == nullptr)
        return nullptr;
    fonts.emplace(std::make_pair(size, bold), TFontPtr(font, TTF_CloseFont));
    return font;
}

// A painting surface with its software renderer.
class TCanvas {
public:
    // The surface must be set up before the renderer that draws into it, which holds because
    // mSurface is declared first. If either fails, mRenderer is null and Ok() is false.
    TCanvas(int w, int h)
        : mSurface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
          mRenderer(mSurface != nullptr ? SDL_CreateSoftwareRenderer(mSurface) : nullptr)
    {
        if (mRenderer != nullptr) {
            SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_NONE);
            // The canvas starts with alpha 0 everywhere; PaintSplitMarks depends on this to tell
            // painted pixels from untouched ones.
            SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 0);
            SDL_RenderClear(mRenderer);
            SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_BLEND);
        }
    }
    ~TCanvas()
    {
        // The renderer goes first because it still refers to the surface.
        if (mRenderer != nullptr)
            SDL_DestroyRenderer(mRenderer);
        if (mSurface != nullptr)
            SDL_FreeSurface(mSurface);
    }
    // A copy would hold the same two pointers and free them a second time.
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    // To be checked before any drawing and before Take; it also turns false once Take has run.
    bool Ok() const { return mRenderer != nullptr; }
    SDL_Renderer* R() const { return mRenderer; }
    // The painted surface, owned by the caller from now on.
    SDL_Surface* Take()
    {
        // Presenting writes queued drawing into the pixels. Both members are then cleared, so the
        // destructor leaves the surface to the caller.
        SDL_RenderPresent(mRenderer);
        SDL_DestroyRenderer(mRenderer);
        mRenderer = nullptr;
        SDL_Surface* s = mSurface;
        mSurface = nullptr;
        return s;
    }

    void Fill(TRgba c)
    {
        SDL_SetRenderDrawColor(mRenderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(mRenderer, nullptr);
    }
    void Box(int x, int y, int w, int h, TRgba c)
    {
        SDL_SetRenderDrawColor(mRenderer, c.r, c.g, c.b, c.a);
        SDL_Rect r{x, y, w, h};
        SDL_RenderFillRect(mRenderer, &r);
    }
    // The points are in board coordinates; dx and dy move them to the board's place on the screen.
    void Polygon(const std::vector<TPoint>& pts, int dx, int dy, TRgba c)
    {
        std::vector<Sint16> vx, vy;
        for (const TPoint& p : pts) {
            vx.push_back(static_cast<Sint16>(p.x + dx));
            vy.push_back(static_cast<Sint16>(p.y + dy));
        }
        filledPolygonRGBA(mRenderer, vx.data(), vy.data(), static_cast<int>(pts.size()), c.r, c.g, c.b, c.a);
    }
    void Outline(const std::vector<TPoint>& pts, int dx, int dy, int width, TRgba c)
    {
        for (size_t i = 0; i < pts.size(); ++i) {
            // The modulo joins the last point to the first, which closes the outline.
            const TPoint a = pts[i], b = pts[(i + 1) % pts.size()];
            Line(a.x + dx, a.y + dy, b.x + dx, b.y + dy, width, c);
        }
    }
    void Line(int x1, int y1, int x2, int y2, int width, TRgba c)
    {
        thickLineRGBA(mRenderer, static_cast<Sint16>(x1), static_cast<Sint16>(y1), static_cast<Sint16>(x2),
                      static_cast<Sint16>(y2), static_cast<Uint8>(width), c.r, c.g, c.b, c.a);
    }
    // Text centred on (cx, cy).
    void Text(const std::string& text, int cx, int cy, int size, TRgba c, bool bold = true)
    {
        // Without a font the text is dropped silently, which is why PaintTable and PaintTrack test
        // Font(12) before they start.
        TTF_Font* font = Font(size, bold);
        if (font == nullptr || text.empty())
            return;
        SDL_Surface* t = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{c.r, c.g, c.b, c.a});
        if (t == nullptr)
            return;
        SDL_Texture* tex = SDL_CreateTextureFromSurface(mRenderer, t);
        SDL_Rect dst{cx - t->w / 2, cy - t->h / 2, t->w, t->h};
        SDL_RenderCopy(mRenderer, tex, nullptr, &dst);
        SDL_DestroyTexture(tex);
        SDL_FreeSurface(t);
    }

private:
    SDL_Surface* mSurface;
    SDL_Renderer* mRenderer;
};

// The felt of the whole screen: darker towards the edges.
void Felt(TCanvas& c, int w, int h)
{
    // Bands of 4 pixels whose shade depends on the distance from a line at 60 percent of the
    // height. With h = 1000 the mix is 0 at y = 600, 0.75 at the top and about 0.5 at the bottom.
    for (int y = 0; y < h; y += 4) {
        const double t = std::fabs(y - h * 0.6) / (h * 0.8);
        c.Box(0, y, w, 4, Mix(kFelt, kFeltDark, std::min(1.0, t)));
    }
}

// The area-weighted centre of a polygon, so labels sit well in uneven shapes too. The sum a is
// twice the signed area, hence the division by 3a; its sign cancels, so the winding does not
// matter. A 10 x 10 square at the origin gives a = 200, cx = 3000 and the centre 5.
TPoint Centroid(const std::vector<TPoint>& pts)
{
    double a = 0, cx = 0, cy = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const TPoint p = pts[i], q = pts[(i + 1) % pts.size()];
        const double f = static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
        a += f;
        cx += (p.x + q.x) * f;
        cy += (p.y + q.y) * f;
    }
    // A polygon without area would divide by zero; its first point serves instead, or the origin
    // if there are no points.
    if (a == 0)
        return pts.empty() ? TPoint{0, 0} : pts[0];
    return {static_cast<int>(cx / (3 * a)), static_cast<int>(cy / (3 * a))};
}

// A red or black diamond for the colour bets.
void Diamond(TCanvas& c, int cx, int cy, int rw, int rh, TRgba fill, int line)
{
    // rw and rh are half the width and half the height, measured from the centre to the corners.
    const std::vector<TPoint> d{{cx, cy - rh}, {cx + rw, cy}, {cx, cy + rh}, {cx - rw, cy}};
    c.Polygon(d, 0, 0, fill);
    c.Outline(d, 0, 0, line, kLine);
}

// Fills and outlines the cells in a look and, if asked, labels them. PaintTrack turns the labels
// off because it sets the numbers at the spots instead.
void PaintCells(TCanvas& c, const std::vector<boardgeo::TCellShape>& cells, const boardgeo::TBoardPlacement& p,
                TLook look, int line, bool labels)
{
    for (const boardgeo::TCellShape& cell : cells) {
        // A cell with neither a polygon nor a size has nothing to show and is skipped.
        if (cell.polygon.empty() && (cell.w <= 0 || cell.h <= 0))
            continue;
        const std::vector<TPoint> outline = boardgeo::Outline(cell.x, cell.y, cell.w, cell.h, cell.polygon);
        c.Polygon(outline, p.x, p.y, Looked(CellColour(cell.id), look));
        c.Outline(outline, p.x, p.y, line, kLine);
        if (!labels)
            continue;
        const TPoint m = Centroid(outline);
        const int cx = m.x + p.x, cy = m.y + p.y;
        // Two fifths of the shorter side, but at least 12: a cell of 80 x 100 gets size 32 for a
        // number and 24 for the longer words of the outside bets.
        const int size = std::max(12, std::min(cell.w, cell.h) * 2 / 5);
        if (cell.id == BRED || cell.id == BBLACK)
            Diamond(c, cx, cy, cell.w / 5, cell.h / 4, Looked(cell.id == BRED ? kRed : kBlack, look), line);
        else if (cell.id >= 0 && cell.id <= BDBLZ)
            c.Text(boardgeo::CellLabel(cell.id), cx, cy, size, kLine);
        else
            c.Text(boardgeo::CellLabel(cell.id), cx, cy, std::max(11, size * 3 / 4), kLine);
    }
}

std::string Join(const fs::path& dir, const std::string& name) { return (dir / name).string(); }

// Takes ownership: the surface is freed whether or not the writing succeeds. A null surface counts
// as a failure, so a painter's result can be passed in unchecked.
int Save(SDL_Surface* s, const std::string& file)
{
    if (s == nullptr) {
        std::fprintf(stderr, "style-art: nothing painted for %s\n", file.c_str());
        return -1;
    }
    const int result = IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
    if (result != 0)
        std::fprintf(stderr, "style-art: cannot write %s: %s\n", file.c_str(), SDL_GetError());
    return result == 0 ? 0 : -1;
}

// Chip colours of the six values, from the smallest.
constexpr TRgba kChipColours[6] = {{235, 235, 232, 255}, {200, 30, 40, 255}, {30, 150, 70, 255},
                                   {30, 80, 190, 255},   {30, 30, 34, 255},  {120, 40, 160, 255}};

void PaintOneChip(TCanvas& c, int index, int x0, int y0, int w, int h, bool won, bool lightInlay)
{
    PaintChipOn(c.R(), index, x0, y0, w, h, won, lightInlay);
}

// A strip of frames of w x h, vertical or horizontal, each painted by `frame`.
template <typename F>
SDL_Surface* Strip(int w, int h, int count, bool vertical, F frame)
{
    // Lays the frames out along one axis and gives the callback the top left corner and the index
    // of each. A horizontal strip of 36 frames of 60 x 60 is 2160 wide, and frame 2 starts at x =
    // 120.
    TCanvas c(vertical ? w : w * count, vertical ? h * count : h);
    if (!c.Ok())
        return nullptr;
    for (int i = 0; i < count; ++i)
        frame(c, vertical ? 0 : i * w, vertical ? i * h : 0, i);
    return c.Take();
}

int CopyFont(const std::string& from, const fs::path& to)
{
    // With an error code the copy reports a failure instead of throwing, and the run can go on
    // with the other files.
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        std::fprintf(stderr, "style-art: cannot copy %s: %s\n", from.c_str(), ec.message().c_str());
        return -1;
    }
    return 0;
}

} // namespace

// Draws a chip from back to front: gold disc if won, body, stripes, inlay, edge lines. It takes a
// bare renderer so that the panel painter can use it without a TCanvas.
void PaintChipOn(SDL_Renderer* renderer, int index, int x0, int y0, int w, int h, bool won, bool lightInlay)
{
    const int cx = x0 + w / 2, cy = y0 + h / 2;
    const int r = std::min(w, h) / 2 - 1;
    const TRgba base = kChipColours[index % 6];
    // The first chip is nearly white itself, so white stripes would vanish on it; it gets blue
    // ones.
    const TRgba stripe = index == 0 ? TRgba{40, 90, 200, 255} : TRgba{245, 245, 240, 255};
    if (won)
        filledCircleRGBA(renderer, static_cast<Sint16>(cx), static_cast<Sint16>(cy), static_cast<Sint16>(r), kGold.r,
                         kGold.g, kGold.b, 255);
    // A won chip's body shrinks to uncover a gold rim: with r = 40 the body is 35 and the rim 5
    // wide.
    const int body = won ? r - std::max(2, r / 8) : r;
    filledCircleRGBA(renderer, static_cast<Sint16>(cx), static_cast<Sint16>(cy), static_cast<Sint16>(body), base.r,
                     base.g, base.b, 255);
    // Six edge stripes.
    for (int i = 0; i < 6; ++i) {
        const int a0 = i * 60, a1 = a0 + 22;
        // Each wedge of 22 degrees runs from the centre; the inlay painted next covers its inner
        // seven tenths, so the stripe is left at the edge. The inlay must therefore come after
        // this loop.
        filledPieRGBA(renderer, static_cast<Sint16>(cx), static_cast<Sint16>(cy), static_cast<Sint16>(body),
                      static_cast<Sint16>(a0), static_cast<Sint16>(a1), stripe.r, stripe.g, stripe.b, 255);
    }
    const int inlay = body * 7 / 10;
    const TRgba in = lightInlay ? TRgba{250, 248, 240, 255} : Mix(base, {0, 0, 0, 255}, 0.35);
    filledCircleRGBA(renderer, static_cast<Sint16>(cx), static_cast<Sint16>(cy), static_cast<Sint16>(inlay), in.r, in.g,
                     in.b, 255);
    aacircleRGBA(renderer, static_cast<Sint16>(cx), static_cast<Sint16>(cy), static_cast<Sint16>(inlay), base.r, base.g,
                 base.b, 255);
    aacircleRGBA(renderer, static_cast<Sint16>(cx), static_cast<Sint16>(cy), static_cast<Sint16>(r), 20, 20, 20, 200);
}

void CloseFonts()
{
    // Erasing the entries closes the fonts through their deleter. Call it before TTF_Quit, since a
    // font must not be closed after the library has shut down.
    Fonts().clear();
}

std::string FontPath(bool bold)
{
    return bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

std::string MonoFontPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"; }

SDL_Surface* PaintConsoleFont()
{
    // Opened outside the cache, which knows the regular and bold faces but not this one; the
    // pointer closes it on every return.
    TFontPtr font(TTF_OpenFont(MonoFontPath().c_str(), 15), TTF_CloseFont);
    if (!font)
        return nullptr;
    int advance = 0;
    // In a monospaced font the advance of one letter holds for the others, so it serves as the
    // cell width.
    if (TTF_GlyphMetrics(font.get(), 'M', nullptr, nullptr, nullptr, nullptr, &advance) != 0 || advance <= 0)
        return nullptr;
    const int cellH = TTF_FontHeight(font.get());
    // One cell for each of 256 codes, so a code is its own cell index: 'A' (65) starts at 65 *
    // advance. Codes outside 32 to 126 stay plain magenta.
    SDL_Surface* strip = SDL_CreateRGBSurfaceWithFormat(0, 256 * advance, cellH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (strip == nullptr)
        return nullptr;
    SDL_FillRect(strip, nullptr, SDL_MapRGB(strip->format, 255, 0, 255));
    // Solid (not blended) glyphs: blending on magenta would leave pink edges
    // that the colour key keeps.
    for (Uint16 ch = 32; ch < 127; ++ch) {
        SDL_Surface* glyph = TTF_RenderGlyph_Solid(font.get(), ch, SDL_Color{255, 255, 255, 255});
        if (glyph == nullptr)
            continue;
        // Cut to the cell, so an overhanging glyph does not run into its neighbour.
        SDL_Rect source{0, 0, std::min(glyph->w, advance), std::min(glyph->h, cellH)};
        SDL_Rect cell{ch * advance, 0, source.w, source.h};
        SDL_BlitSurface(glyph, &source, strip, &cell);
        SDL_FreeSurface(glyph);
    }
    return strip;
}

SDL_Surface* PaintTable(boardgeo::TBoardStyle style, bool doubleZero, TLook look)
{
    const boardgeo::TStyleScreen screen = boardgeo::Screen(style);
    const boardgeo::TBoardPlacement p = boardgeo::Placement(style);
    TCanvas c(screen.screenW, screen.screenH);
    // Fails early when the font is missing; otherwise the table would come out without labels and
    // look finished.
    if (!c.Ok() || Font(12) == nullptr)
        return nullptr;
    Felt(c, screen.screenW, screen.screenH);
    const int line = screen.screenW >= 1920 ? 3 : 2;
    PaintCells(c, boardgeo::TableCells(style, doubleZero), p, look, line, true);
    SDL_Surface* table = c.Take();
    // Works on the finished surface, so it has to wait until Take has flushed and released the
    // canvas.
    PaintTimeBarStrip(table, style, look);
    return table;
}

// The marks of the racetrack's splits, thin outlines of their touch areas,
// inside the track only: an area that reaches over the track's edge leaves
// no line on the felt.
void PaintSplitMarks(TCanvas& c, const std::vector<boardgeo::TCellShape>& cells,
                     const std::vector<boardgeo::TSpotShape>& spots, const boardgeo::TBoardPlacement& p, int w, int h)
{
    // Two layers of the screen's size: one holds the outlines, the other is a stencil of the
    // track's cells. Outline pixels with no track below them are erased before the rest is copied
    // over the picture.
    TCanvas marks(w, h), track(w, h);
    if (!marks.Ok() || !track.Ok())
        return;
    for (const boardgeo::TSpotShape& spot : spots)
        if (spot.gy >= 9 && spot.cells.size() == 2)
            marks.Outline(boardgeo::Outline(spot.x, spot.y, spot.w, spot.h, spot.polygon), p.x, p.y, 1,
                          Mix(kLine, kFelt, 0.35));
    for (const boardgeo::TCellShape& cell : cells)
        if (!cell.polygon.empty() || (cell.w > 0 && cell.h > 0))
            track.Polygon(boardgeo::Outline(cell.x, cell.y, cell.w, cell.h, cell.polygon), p.x, p.y, kLine);
    SDL_Surface* lines = marks.Take();
    SDL_Surface* inside = track.Take();
    if (lines != nullptr && inside != nullptr) {
        for (int y = 0; y < h; ++y) {
            // Rows are stepped by pitch, which is in bytes, and read as 32 bit pixels to match the
            // canvas's ARGB8888 format.
            auto* line = reinterpret_cast<Uint32*>(static_cast<Uint8*>(lines->pixels) + y * lines->pitch);
            const auto* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(inside->pixels) + y * inside->pitch);
            // The top byte is the alpha; 0 in the stencil means no cell was painted there.
            for (int x = 0; x < w; ++x)
                if ((in[x] >> 24) == 0)
                    line[x] = 0;
        }
        if (SDL_Texture* texture = SDL_CreateTextureFromSurface(c.R(), lines)) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_RenderCopy(c.R(), texture, nullptr, nullptr);
            SDL_DestroyTexture(texture);
        }
    }
    for (SDL_Surface* s : {lines, inside})
        if (s != nullptr)
            SDL_FreeSurface(s);
}

// Builds the track in layers: felt, cells, labelled fields, split marks, numbers and sector names.
// Later layers cover earlier ones, so text has to come after the fills.
SDL_Surface* PaintTrack(boardgeo::TBoardStyle style, bool doubleZero, TLook look)
{
    const boardgeo::TStyleScreen screen = boardgeo::Screen(style);
    const boardgeo::TBoardPlacement p = boardgeo::Placement(style);
    TCanvas c(screen.screenW, screen.screenH);
    if (!c.Ok() || Font(12) == nullptr)
        return nullptr;
    Felt(c, screen.screenW, screen.screenH);
    const std::vector<boardgeo::TCellShape> cells = boardgeo::TrackCells(style, doubleZero);
    const bool ring = style == boardgeo::STYLE_KORVA;
    // The inside of the ring, darker.
    std::vector<TPoint> inner;
    // Strings together the first corner of each four-cornered cell; this makes a proper outline
    // because the cells follow one another around the ring.
    for (const boardgeo::TCellShape& cell : cells)
        if (ring && cell.polygon.size() == 4)
            inner.push_back(cell.polygon[0]);
    if (inner.size() > 2)
        c.Polygon(inner, p.x, p.y, kFeltDark);
    PaintCells(c, cells, p, look, 3, false);
    // The dozens and even chances some racetracks carry, labelled as on the table.
    std::vector<boardgeo::TCellShape> fields;
    // Selects by a range of ids, so the dozens and even chances must stay contiguous between these
    // two constants.
    for (const boardgeo::TCellShape& cell : cells)
        if (cell.id >= B1ST12 && cell.id <= B19TO36)
            fields.push_back(cell);
    // Paints these cells a second time, now with labels; the new fill covers the first one
    // exactly.
    PaintCells(c, fields, p, look, 3, true);
    const int text = screen.screenW >= 1920 ? 30 : (screen.screenW >= 1280 ? 22 : 18);
    // The middle line between the numbers and the neighbour splits (the
    // marks of the splits elsewhere), and the numbers on their positions.
    if (TrackMarksSplits(style))
        PaintSplitMarks(c, cells, boardgeo::TrackSpots(style, doubleZero), p, screen.screenW, screen.screenH);
    for (const boardgeo::TSpotShape& spot : boardgeo::TrackSpots(style, doubleZero)) {
        // Rows from 7 up hold other bets, so their spots get no number here; a spot without cells
        // has none to show.
        if (spot.gy >= 7 || spot.cells.empty())
            continue;
        const std::vector<TPoint> outline = boardgeo::Outline(spot.x, spot.y, spot.w, spot.h, spot.polygon);
        if (ring && outline.size() == 4)
            c.Line(outline[0].x + p.x, outline[0].y + p.y, outline[3].x + p.x, outline[3].y + p.y, 1,
                   Mix(kLine, kFelt, 0.35));
        const TPoint m = Centroid(outline);
        c.Text(boardgeo::CellLabel(spot.cells[0]), m.x + p.x, m.y + p.y, text, kLine);
    }
    // The sector areas' names.
    for (const boardgeo::TCellShape& cell : cells)
        if (cell.id >= BZEROGAME && cell.id <= BSMALLSERIES) {
            const TPoint m = Centroid(boardgeo::Outline(cell.x, cell.y, cell.w, cell.h, cell.polygon));
            c.Text(SectorLabel(style, cell.id), m.x + p.x, m.y + p.y, text * 2 / 3, kLine);
        }
    // A sector bet of two areas has a cell for one of them: the other is
    // painted as its own area, with the sector's name.
    for (const boardgeo::TSpotShape& spot : boardgeo::TrackSpots(style, doubleZero)) {
        if (spot.sector == boardgeo::SECTOR_NONE)
            continue;
        // Turns a sector into its cell id by its offset from the first one, which requires both
        // enumerations to list the sectors in the same order.
        const int id = BZEROGAME + static_cast<int>(spot.sector) - static_cast<int>(boardgeo::SECTOR_ZERO_GAME);
        const std::vector<TPoint> outline = boardgeo::Outline(spot.x, spot.y, spot.w, spot.h, spot.polygon);
        const TPoint m = Centroid(outline);
        bool painted = false;
        for (const boardgeo::TCellShape& cell : cells)
            if (cell.id == id) {
                const TPoint n = Centroid(boardgeo::Outline(cell.x, cell.y, cell.w, cell.h, cell.polygon));
                // The area counts as painted if a cell with the same id has its centre less than
                // 40 pixels away, horizontal and vertical distance added. The second area of a
                // split sector lies farther off and is painted below.
                painted = painted || std::abs(n.x - m.x) + std::abs(n.y - m.y) < 40;
            }
        if (painted)
            continue;
        c.Polygon(outline, p.x, p.y, Looked(CellColour(id), look));
        c.Outline(outline, p.x, p.y, 3, kLine);
        c.Text(SectorLabel(style, id), m.x + p.x, m.y + p.y, text * 2 / 3, kLine);
    }
    return c.Take();
}

SDL_Surface* PaintChip(int index, int w, int h)
{
    // Two frames, one above the other: the plain chip and below it the won one.
    return Strip(w, h, 2, true, [&](TCanvas& c, int x, int y, int i) { PaintOneChip(c, index, x, y, w, h, i == 1, true); });
}

int WriteStyle(boardgeo::TBoardStyle style, const std::string& root)
{
    const boardgeo::TStyleScreen screen = boardgeo::Screen(style);
    const boardgeo::TBoardPlacement p = boardgeo::Placement(style);
    const fs::path dir = fs::path(root) / screen.folder / screen.skin;
    std::error_code ec;
    fs::create_directories(dir, ec);
    // Without the folder nothing could be written, so this is the one failure that ends the run
    // early.
    if (ec) {
        std::fprintf(stderr, "style-art: cannot make %s: %s\n", dir.string().c_str(), ec.message().c_str());
        return -1;
    }
    // Results are combined with |=, so one failure sticks while the remaining pictures are still
    // made.
    int failed = 0;
    const std::string width = std::to_string(screen.screenW);
    const struct {
        TLook look;
        const char* suffix;
    } looks[] = {{LOOK_NORMAL, "_normal.png"}, {LOOK_HOVER, "_hover.png"}, {LOOK_WIN, "_disable_win.png"}};
    for (bool dz : {false, true}) {
        if (dz && !screen.doubleZeroTable)
            continue;
        const std::string prefix = dz ? "00_" : "";
        for (const auto& l : looks) {
            // Works from the inside out: table, special bets, panel faces, each drawn over the one
            // before. A 1920 wide double zero table in the hover look is saved as
            // "00_Screen1920_hover.png".
            failed |= Save(WithPanelFaces(style, WithSpecialBetFaces(style, PaintTable(style, dz, l.look), l.look), l.look),
                           Join(dir, prefix + "Screen" + width + l.suffix));
            if (screen.track)
                failed |= Save(WithWideBetFaces(style, PaintTrack(style, dz, l.look), l.look),
                               Join(dir, prefix + "Track" + width + l.suffix));
        }
    }
    // Chips: value text in a dark colour needs a light inlay, and the reverse.
    const uint32_t text = p.chipFontColor;
    // The channels are added and compared with half of the possible range. Text of 0x202020 sums
    // to 96, below 384, and gets the light inlay; white text sums to 765 and gets the dark one.
    const bool lightInlay = ((text >> 16 & 0xff) + (text >> 8 & 0xff) + (text & 0xff)) < 3 * 128;
    for (int i = 0; i < 6; ++i)
        failed |= Save(Strip(p.chipW, p.chipH, 2, true,
                             [&](TCanvas& c, int x, int y, int f) {
                                 PaintOneChip(c, i, x, y, p.chipW, p.chipH, f == 1, lightInlay);
                             }),
                       Join(dir, "chips" + std::to_string(i) + ".png"));
    failed |= Save(Strip(p.chipW, p.chipH, 2, true,
                         [&](TCanvas& c, int x, int y, int f) { PaintOneChip(c, 1, x, y, p.chipW, p.chipH, f == 1, lightInlay); }),
                   Join(dir, "chips.png"));
    // The count-down ring over a chip: 36 frames, 10 degrees apart.
    failed |= Save(Strip(p.chipW, p.chipH, 36, false,
                         [&](TCanvas& c, int x, int y, int f) {
                             // The first frame stays empty. Frame f covers f * 10 degrees from the
                             // top, so the last one ends at 350 and the ring never closes.
                             if (f == 0)
                                 return;
                             const int r = std::min(p.chipW, p.chipH) / 2 - 1;
                             // Three arcs, each a pixel smaller, make the ring thicker.
                             for (int t = 0; t < 3; ++t)
                                 arcRGBA(c.R(), static_cast<Sint16>(x + p.chipW / 2), static_cast<Sint16>(y + p.chipH / 2),
                                         static_cast<Sint16>(r - t), -90, static_cast<Sint16>(-90 + f * 10), 255, 90, 40,
                                         230);
                         }),
                   Join(dir, "chips_countdown.png"));
    // The current-bet marker: a pulsing ring, 8 frames of 50 x 50.
    failed |= Save(Strip(50, 50, 8, true,
                         [&](TCanvas& c, int x, int y, int f) {
                             // The radius grows by 2 a frame up to frame 4 and then shrinks again;
                             // the last frame has 20 and the first 18, so the loop runs without a
                             // jump.
                             const int r = 18 + (f < 4 ? f : 8 - f) * 2;
                             for (int t = 0; t < 3; ++t)
                                 aacircleRGBA(c.R(), static_cast<Sint16>(x + 25), static_cast<Sint16>(y + 25),
                                              static_cast<Sint16>(r - t), kGold.r, kGold.g, kGold.b, 235);
                         }),
                   Join(dir, "CurrentChips.png"));
    // The eraser under the finger: a crossed-out disc, 6 frames.
    const int ew = EraserSize(style).x, eh = EraserSize(style).y;
    failed |= Save(Strip(ew, eh, 6, true,
                         [&](TCanvas& c, int x, int y, int f) {
                             const int cx = x + ew / 2, cy = y + eh / 2;
                             // Swings by 0, 1, 2, 3, 2, 1 pixels, so even the largest disc stays 3
                             // pixels inside the frame.
                             const int r = std::min(ew, eh) / 2 - 6 + (f < 3 ? f : 6 - f);
                             filledCircleRGBA(c.R(), static_cast<Sint16>(cx), static_cast<Sint16>(cy),
                                              static_cast<Sint16>(r), 240, 240, 236, 150);
                             aacircleRGBA(c.R(), static_cast<Sint16>(cx), static_cast<Sint16>(cy), static_cast<Sint16>(r),
                                          200, 30, 40, 255);
                             const int d = r * 5 / 10;
                             c.Line(cx - d, cy - d, cx + d, cy + d, 7, kRed);
                             c.Line(cx - d, cy + d, cx + d, cy - d, 7, kRed);
                         }),
                   Join(dir, "chipX_N.png"));
    // Caption backgrounds: possible wins (left half) and the win (right half).
    const int bw = screen.screenW >= 1920 ? 100 : 72, bh = screen.screenW >= 1920 ? 32 : 24;
    {
        // Both backgrounds share one picture, each inset by a pixel so that cutting it at bw takes
        // nothing from the other half.
        TCanvas c(2 * bw, bh);
        if (c.Ok()) {
            roundedBoxRGBA(c.R(), 1, 1, static_cast<Sint16>(bw - 2), static_cast<Sint16>(bh - 2), 8, 0, 0, 0, 180);
            roundedBoxRGBA(c.R(), static_cast<Sint16>(bw + 1), 1, static_cast<Sint16>(2 * bw - 2),
                           static_cast<Sint16>(bh - 2), 8, kGold.r, kGold.g, kGold.b, 240);
            failed |= Save(c.Take(), Join(dir, "IndicoPremioPanel.png"));
        } else {
            failed = -1;
        }
    }
    failed |= Save(PaintConsoleFont(), Join(dir, "ConsoleFont.png"));
    // The bold face is stored under two names, one for the chips' values and one for the
    // application's bold text.
    failed |= CopyFont(FontPath(true), dir / "BoardChipsFont.ttf");
    failed |= CopyFont(FontPath(true), dir / "AppFontBold.ttf");
    failed |= CopyFont(FontPath(false), dir / "AppFont.ttf");
    failed |= WriteSystemArt(style, dir.string());
    failed |= WriteStyleFolders(style, dir);
    // Reduces the collected bits to the plain 0 or -1 a caller can test.
    return failed ? -1 : 0;
}

} // namespace styleart
