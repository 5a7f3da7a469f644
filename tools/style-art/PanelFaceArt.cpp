/*
 * Draws the faces, captions, chips, bars and frames of two panel styles over a finished table
 * picture. WithPanelFaces puts a temporary software renderer on the surface and hands it to Zelk
 * or Fyo, which paint in place from back to front at the coordinates of the zelkfyo tables.
 * LOOK_WIN stands for the disabled state here, not for a win. The caption tables and
 * ZelkWheelNames feed both the painting and PanelFaceCaptions, so a caption edited in its table
 * changes in both.
 */
#include "PanelFaceArt.h"

#include <SDL2/SDL2_gfxPrimitives.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "SystemArtDraw.h"
#include "terminal/gui/styles/TZelkFyoPlaces.h"

namespace styleart {

namespace {

using sysart::Colour;
using zelkfyo::Place;

constexpr Colour kFrame{214, 176, 80, 255};
constexpr Colour kDimFrame{110, 110, 104, 255};
constexpr Colour kDimText{150, 150, 144, 255};

// The words a ZELK button carries (its caption is empty); the language
// button draws its own caption and carries none.
struct Words {
    // Compared by content with the id of a Place, so it must be spelled exactly as in the zelkfyo
    // button table.
    const char* id;
    const char* line1;
    // Empty for a caption of one line, which is then centred alone; an empty line1 means no words
    // are painted at all.
    const char* line2;
};
// btnLock has no words because ZelkButton draws a padlock for it instead.
constexpr Words kZelkWords[] = {
    {"btnHelp", "?", "HELP"},     {"btnPay", "CASH", "OUT"},        {"btnRepeat", "REPEAT", ""},
    {"btnClear", "CLEAR", ""},    {"btnMax", "MAX BET", ""},        {"btnMem", "MEMORY", ""},
    {"btnNeighb", "NEIGHBOURS", ""}, {"btnLang", "", ""},           {"btnLock", "", ""},
};

// The start button's caption, painted on its face.
constexpr const char* kZelkStartCaption = "START";

// Returns null for an id that is not in the table; ZelkButton then leaves the face bare.
const Words* WordsOf(const char* id)
{
    for (const Words& w : kZelkWords)
        if (std::strcmp(w.id, id) == 0)
            return &w;
    return nullptr;
}

// The hover face is the normal one lifted by 60 a channel, so {24, 70, 110} becomes {84, 130,
// 170}. The disabled grey ignores the normal colour, which makes disabled buttons look alike.
Colour FaceOf(TLook look, Colour normal)
{
    // The sum is an int, so it can pass 255 and be clamped before it is narrowed; in Uint8 it
    // would wrap to a dark value.
    auto lift = [](Uint8 v, int d) { return static_cast<Uint8>(std::min(255, v + d)); };
    switch (look) {
    case LOOK_HOVER: return {lift(normal.r, 60), lift(normal.g, 60), lift(normal.b, 60), 255};
    case LOOK_WIN: return {70, 74, 72, 255};
    default: return normal;
    }
}

// Two nested rounded boxes: the frame is what the smaller face leaves visible of the larger one. A
// 60 x 40 button gets radius 8, border 2 and an inner radius of 6. The far corners are inclusive,
// hence the - 1.
void Face(SDL_Renderer* r, int x, int y, int w, int h, Colour face, Colour frame)
{
    const Sint16 radius = static_cast<Sint16>(std::max(3, std::min(w, h) / 5));
    const int border = std::max(2, std::min(w, h) / 16);
    roundedBoxRGBA(r, static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Sint16>(x + w - 1),
                   static_cast<Sint16>(y + h - 1), radius, frame.r, frame.g, frame.b, 255);
    roundedBoxRGBA(r, static_cast<Sint16>(x + border), static_cast<Sint16>(y + border),
                   static_cast<Sint16>(x + w - 1 - border), static_cast<Sint16>(y + h - 1 - border),
                   static_cast<Sint16>(std::max(1, radius - border)), face.r, face.g, face.b, 255);
}

// The largest text size up to `size` whose text fits the width.
int Fitting(const std::string& text, int width, int size)
{
    // The search stops at 8 even if the text is still wider, and a starting size of 8 or less
    // comes back unchanged.
    while (size > 8 && sysart::TextWidth(text, size, true) > width)
        --size;
    return size;
}

// The shackle is the upper half circle (180 to 360 degrees) around the middle of the place, drawn
// as two arcs one pixel apart for thickness. The body hangs from that same middle line, so the two
// join.
void Padlock(SDL_Renderer* r, const Place& p, Colour c)
{
    const int cx = p.x + p.w / 2, body = p.y + p.h / 2;
    const int half = p.w / 2 - 4;
    arcRGBA(r, static_cast<Sint16>(cx), static_cast<Sint16>(body), static_cast<Sint16>(half - 3), 180, 360, c.r, c.g,
            c.b, 255);
    arcRGBA(r, static_cast<Sint16>(cx), static_cast<Sint16>(body), static_cast<Sint16>(half - 4), 180, 360, c.r, c.g,
            c.b, 255);
    boxRGBA(r, static_cast<Sint16>(cx - half), static_cast<Sint16>(body), static_cast<Sint16>(cx + half),
            static_cast<Sint16>(p.y + p.h - 6), c.r, c.g, c.b, 255);
}

// Paints one button in one look: face first, then the padlock or the words on top of it.
void ZelkButton(SDL_Renderer* r, const Place& p, TLook look)
{
    const bool disabled = look == LOOK_WIN;
    Face(r, p.x, p.y, p.w, p.h, FaceOf(look, {24, 70, 110, 255}), disabled ? kDimFrame : kFrame);
    const Colour text = disabled ? kDimText : sysart::kText;
    if (std::strcmp(p.id, "btnLock") == 0) {
        Padlock(r, p, text);
        return;
    }
    const Words* words = WordsOf(p.id);
    // Catches an id without an entry and an entry without words, such as btnLang; the face painted
    // above remains.
    if (words == nullptr || words->line1[0] == '\0')
        return;
    // Keeps the words 5 pixels clear of the face's left and right sides.
    const int inner = p.w - 10;
    if (words->line2[0] == '\0') {
        sysart::Text(r, words->line1, p.x + p.w / 2, p.y + p.h / 2, Fitting(words->line1, inner, p.h / 3), text);
        return;
    }
    // Both lines take the smaller of the two fitting sizes, so a long word in one line shrinks the
    // other with it.
    const int size = std::min(Fitting(words->line1, inner, p.h / 3), Fitting(words->line2, inner, p.h / 3));
    // The line centres lie six tenths of the text size above and below the middle: at size 20 that
    // is 12 pixels each way, so the lines are 24 apart.
    sysart::Text(r, words->line1, p.x + p.w / 2, p.y + p.h / 2 - size * 6 / 10, size, text);
    sysart::Text(r, words->line2, p.x + p.w / 2, p.y + p.h / 2 + size * 6 / 10, size, text);
}

// The start button in the wheel's middle: a round face; the win number the
// button writes on it after the draw stands on the plain disabled face.
void ZelkStart(SDL_Renderer* r, TLook look)
{
    const Place& p = zelkfyo::kZelkStart;
    const Sint16 cx = static_cast<Sint16>(p.x + p.w / 2), cy = static_cast<Sint16>(p.y + p.h / 2);
    // The shorter side decides, so the disc stays inside its place even if that is not square.
    const Sint16 radius = static_cast<Sint16>(std::min(p.w, p.h) / 2 - 1);
    const bool disabled = look == LOOK_WIN;
    const Colour face = disabled ? Colour{30, 34, 32, 255} : FaceOf(look, {20, 120, 60, 255});
    const Colour frame = disabled ? kDimFrame : kFrame;
    filledCircleRGBA(r, cx, cy, radius, frame.r, frame.g, frame.b, 255);
    // The face's radius is 4 smaller than the frame's disc, which leaves a ring 4 pixels wide.
    filledCircleRGBA(r, cx, cy, static_cast<Sint16>(radius - 4), face.r, face.g, face.b, 255);
    if (!disabled)
        sysart::Text(r, kZelkStartCaption, cx, cy, Fitting(kZelkStartCaption, p.w - 16, 20), sysart::kText);
}

// Draws the six chips of the selector; the loop index is also the colour index that PaintChipOn
// takes.
void ZelkChips(SDL_Renderer* r, TLook look)
{
    const int w = zelkfyo::kZelkChipW, h = zelkfyo::kZelkChipH;
    const int side = std::min(w, h);
    for (int i = 0; i < 6; ++i) {
        const int x = zelkfyo::kZelkChipX[i], y = zelkfyo::kZelkChipY;
        const Sint16 cx = static_cast<Sint16>(x + w / 2), cy = static_cast<Sint16>(y + h / 2);
        const int inset = 3;
        // The chosen chip stands in a gold ring.
        if (look == LOOK_HOVER)
            filledCircleRGBA(r, cx, cy, static_cast<Sint16>(side / 2 - 1), kFrame.r, kFrame.g, kFrame.b, 255);
        // Painted with won = false because the gold ring above marks the choice here. With a side
        // of 60 the ring has radius 29 and the chip 26, so 3 pixels of gold show around it.
        PaintChipOn(r, i, x + (w - side) / 2 + inset, y + inset, side - 2 * inset, side - 2 * inset, false, true);
        if (look == LOOK_WIN)
            filledCircleRGBA(r, cx, cy, static_cast<Sint16>(side / 2 - inset), 40, 40, 40, 150);
    }
}

// The bars run from the normal look (full) into the hover look (empty).
void Bar(SDL_Renderer* r, const Place& p, TLook look)
{
    // In the disabled look nothing is painted and the table below stays visible; Fyo relies on
    // this branch being its own to handle.
    if (look == LOOK_WIN)
        return;
    const Colour c = look == LOOK_NORMAL ? Colour{242, 196, 58, 255} : Colour{18, 28, 22, 255};
    boxRGBA(r, static_cast<Sint16>(p.x), static_cast<Sint16>(p.y), static_cast<Sint16>(p.x + p.w - 1),
            static_cast<Sint16>(p.y + p.h - 1), c.r, c.g, c.b, 255);
    // Framed in both looks: an empty bar still shows where the time runs.
    const Colour edge = look == LOOK_NORMAL ? Colour{150, 106, 18, 255} : Colour{96, 120, 104, 255};
    rectangleRGBA(r, static_cast<Sint16>(p.x), static_cast<Sint16>(p.y), static_cast<Sint16>(p.x + p.w - 1),
                  static_cast<Sint16>(p.y + p.h - 1), edge.r, edge.g, edge.b, 255);
}

// A gold rounded box with a smaller one in the box colour on top, leaving a frame 3 pixels wide.
void Panel(SDL_Renderer* r, int x, int y, int w, int h)
{
    roundedBoxRGBA(r, static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Sint16>(x + w - 1),
                   static_cast<Sint16>(y + h - 1), 8, kFrame.r, kFrame.g, kFrame.b, 255);
    roundedBoxRGBA(r, static_cast<Sint16>(x + 3), static_cast<Sint16>(y + 3), static_cast<Sint16>(x + w - 4),
                   static_cast<Sint16>(y + h - 4), 6, sysart::kBox.r, sysart::kBox.g, sysart::kBox.b, 255);
}

// The wheel's bowl and its announced-bet areas, named, under the lights.
void ZelkWheel(SDL_Renderer* r)
{
    const Place& wheel = zelkfyo::kZelkWheel;
    const Sint16 cx = static_cast<Sint16>(wheel.x + wheel.w / 2), cy = static_cast<Sint16>(wheel.y + wheel.h / 2);
    filledEllipseRGBA(r, cx, cy, static_cast<Sint16>(wheel.w / 2 - 4), 96, 8, 40, 24, 255);
    aaellipseRGBA(r, cx, cy, static_cast<Sint16>(wheel.w / 2 - 4), 96, kFrame.r, kFrame.g, kFrame.b, 255);
    // The announced areas are stored relative to the wheel, so its corner is added to get screen
    // positions. The low alpha of the fill lets the bowl show through.
    for (const Place& a : zelkfyo::kZelkAnnounced) {
        const int x = wheel.x + a.x, y = wheel.y + a.y;
        roundedBoxRGBA(r, static_cast<Sint16>(x + 2), static_cast<Sint16>(y + 2), static_cast<Sint16>(x + a.w - 3),
                       static_cast<Sint16>(y + a.h - 3), 8, 40, 90, 140, 170);
        roundedRectangleRGBA(r, static_cast<Sint16>(x + 2), static_cast<Sint16>(y + 2),
                             static_cast<Sint16>(x + a.w - 3), static_cast<Sint16>(y + a.h - 3), 8, kFrame.r,
                             kFrame.g, kFrame.b, 200);
    }
    // These boxes are already in screen pixels, unlike the areas above, so the wheel's corner must
    // not be added again.
    for (const ZelkName& name : ZelkWheelNames())
        sysart::Text(r, name.text, name.box.x + name.box.w / 2, name.box.y + name.box.h / 2, name.size, sysart::kText);
}

void Zelk(SDL_Renderer* r, TLook look)
{
    // The bowl in every look: the start button is cut from all three.
    ZelkWheel(r);
    for (const Place& p : zelkfyo::kZelkButtons)
        ZelkButton(r, p, look);
    // Has to follow ZelkWheel, whose bowl would otherwise cover the button in its middle.
    ZelkStart(r, look);
    ZelkChips(r, look);
    for (const Place& p : zelkfyo::kZelkTimeBars)
        Bar(r, p, look);
    // The balance list's background.
    if (look == LOOK_HOVER) {
        // Painted in the hover look alone, so the list's background exists in that picture and not
        // in the other two.
        const Place& list = zelkfyo::kZelkCreditList;
        Panel(r, list.x, list.y, list.w, list.h);
    }
}

// FYO: a frame with its caption around each value, a strip behind the win
// history, the denomination button's face under the time bar.
void Fyo(SDL_Renderer* r, TLook look)
{
    if (look == LOOK_NORMAL) {
        for (const zelkfyo::Value& v : zelkfyo::kFyoValues) {
            // The panel starts 4 pixels above the caption, and its height of value + caption + 8
            // leaves another 4 below the value.
            const int top = v.y - zelkfyo::kFyoCaptionH - 4;
            Panel(r, v.x, top, v.w, v.h + zelkfyo::kFyoCaptionH + 8);
            sysart::Text(r, v.caption, v.x + v.w / 2, top + 4 + zelkfyo::kFyoCaptionH / 2, 15, kFrame);
        }
        Panel(r, 108, 483, 914, 47);
    }
    // Unlike the value frames, this button is painted in every look. The disabled face is drawn
    // here because Bar paints nothing for LOOK_WIN.
    const Place& denomi = zelkfyo::kFyoDenomi;
    if (look == LOOK_WIN)
        boxRGBA(r, static_cast<Sint16>(denomi.x), static_cast<Sint16>(denomi.y),
                static_cast<Sint16>(denomi.x + denomi.w - 1), static_cast<Sint16>(denomi.y + denomi.h - 1), 70, 74,
                72, 255);
    else
        Bar(r, denomi, look);
}

} // namespace

// Finds a place for each name by trying every pixel position at falling text sizes. The result
// follows the order of kZelkAnnounced, and an area where not even size 8 fits gets no entry.
std::vector<ZelkName> ZelkWheelNames()
{
    const Place& wheel = zelkfyo::kZelkWheel;
    // Ids of the touch areas with the name shown on them; two bets are split over two areas, so
    // their names occur twice.
    const struct {
        const char* id;
        const char* name;
    } names[] = {{"btnZerroGame", "ZERO"},    {"btnBigSeries", "VOISINS"}, {"btnBigSeries1", "VOISINS"},
                 {"btnOrphans", "ORPHELINS"}, {"btnOrphans1", "ORPHELINS"}, {"btnSeries58", "TIERS"}};
    // Every light of both wheels, and the start button's disc, on the screen.
    std::vector<std::pair<double, double>> lights;
    // The lights of the 37 and the 38 pocket wheel are gathered together, so one set of name
    // places is clear on both.
    for (int pockets : {37, 38})
        for (int k = 0; k < pockets; ++k) {
            double lx = 0, ly = 0;
            zelkfyo::ZelkLightCentre(k, pockets, lx, ly);
            lights.emplace_back(wheel.x + lx, wheel.y + ly);
        }
    const Place& start = zelkfyo::kZelkStart;
    const double discX = start.x + start.w / 2.0, discY = start.y + start.h / 2.0;
    // Half the longer side plus a margin of 2 pixels.
    const double discR = std::max(start.w, start.h) / 2.0 + 2;
    // The squared distance from a point to a box.
    const auto away = [](const SDL_Rect& b, double px, double py) {
        // The distance along an axis is 0 while the point lies between the box's edges. For a box
        // from 100 to 140, a point at 150 gives 10 and one at 120 gives 0.
        const double dx = std::max({b.x - px, 0.0, px - (b.x + b.w)});
        const double dy = std::max({b.y - py, 0.0, py - (b.y + b.h)});
        return dx * dx + dy * dy;
    };
    // Squared, like the result of away, so that no square root is needed; the + 1 keeps a pixel
    // between the text and a light.
    const double clear = (zelkfyo::kZelkWinLightRadius + 1) * (zelkfyo::kZelkWinLightRadius + 1);
    const auto free = [&](const SDL_Rect& b) {
        if (away(b, discX, discY) < discR * discR)
            return false;
        for (const auto& [lx, ly] : lights)
            if (away(b, lx, ly) < clear)
                return false;
        return true;
    };
    std::vector<ZelkName> placed;
    for (const Place& a : zelkfyo::kZelkAnnounced)
        for (const auto& n : names) {
            if (std::strcmp(n.id, a.id) != 0)
                continue;
            // The largest size whose text finds room in the area where no
            // light (not even the win number's) and not the start button
            // reaches; of the room, the place nearest the area's middle.
            const int ax = wheel.x + a.x, ay = wheel.y + a.y, mx = ax + a.w / 2, my = ay + a.h / 2;
            for (int size = 14; size >= 8; --size) {
                // The height is estimated from the size, not measured: size 14 counts as 17 pixels
                // high.
                const int tw = sysart::TextWidth(n.name, size, true), th = size * 5 / 4;
                SDL_Rect best{};
                // Negative means no free place has been found yet at this size.
                double nearest = -1;
                for (int y = ay + 4; y + th <= ay + a.h - 4; ++y)
                    for (int x = ax + 6; x + tw <= ax + a.w - 6; ++x) {
                        const SDL_Rect box{x, y, tw, th};
                        const double d = std::hypot(x + tw / 2.0 - mx, y + th / 2.0 - my);
                        // The cheap distance test comes first, so the walk over all 75 lights runs
                        // only for a box that would improve the result. On a tie the earlier box
                        // stays, the upper one, then the left one.
                        if ((nearest < 0 || d < nearest) && free(box)) {
                            nearest = d;
                            best = box;
                        }
                    }
                if (nearest >= 0) {
                    placed.push_back({n.name, best, SDL_Rect{ax, ay, a.w, a.h}, size});
                    // The first size with a free place is the largest, so smaller ones are not
                    // tried.
                    break;
                }
            }
        }
    return placed;
}

// Lists what the painters draw, taken from the same tables: btnPay yields "CASH\nOUT", and entries
// without words are left out. A name painted on two wheel areas appears twice.
std::vector<std::string> PanelFaceCaptions(boardgeo::TBoardStyle style)
{
    std::vector<std::string> captions;
    if (style == boardgeo::STYLE_ZELK) {
        for (const Words& w : kZelkWords)
            if (w.line1[0] != '\0')
                captions.push_back(w.line2[0] != '\0' ? std::string(w.line1) + "\n" + w.line2 : w.line1);
        for (const ZelkName& name : ZelkWheelNames())
            captions.push_back(name.text);
        captions.emplace_back(kZelkStartCaption);
    } else if (style == boardgeo::STYLE_FYO) {
        for (const zelkfyo::Value& v : zelkfyo::kFyoValues)
            captions.emplace_back(v.caption);
    }
    return captions;
}

SDL_Surface* WithPanelFaces(boardgeo::TBoardStyle style, SDL_Surface* table, TLook look)
{
    // A null table or another style passes straight through, so the call can wrap a painter's
    // result without a check.
    if (table == nullptr || (style != boardgeo::STYLE_ZELK && style != boardgeo::STYLE_FYO))
        return table;
    // The renderer draws directly into the table's pixels, so no copy is made and the caller keeps
    // the same surface.
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(table);
    if (r == nullptr)
        return table;
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    if (style == boardgeo::STYLE_ZELK)
        Zelk(r, look);
    else
        Fyo(r, look);
    // SDL may hold drawing commands back in a queue; presenting writes them into the surface
    // before the renderer is destroyed.
    SDL_RenderPresent(r);
    SDL_DestroyRenderer(r);
    return table;
}

} // namespace styleart
