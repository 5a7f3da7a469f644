/*
 * Judges one screen, as read into a Reading, and lists what a person could not read or touch well.
 * CheckScreen keeps the texts that Seen lets through and runs one rule after another, each adding
 * Fault records to one list. Most rules rest on draw order: Over looks for a Cover drawn later,
 * outside the item's own chain, that lies on it. KeepOnly, where used, belongs before CheckScreen,
 * since it trims the Reading and sets the narrowed flag some rules obey. FaultKey turns a fault
 * into a stable key for KnownFaults to match, and WriteMarked draws the numbered faults on a copy
 * of the picture.
 */
#include "support/LayoutRules.h"

#include <SDL2/SDL2_gfxPrimitives.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>

#include "support/PlayerScreenReading.h"

namespace layout {

namespace {

bool Empty(const SDL_Rect& r)
{
    return r.w <= 0 || r.h <= 0;
}

// Rectangles that do not meet give a zero-sized one at a's corner, so the result can go straight
// to Empty and still names a place.
SDL_Rect Cut(const SDL_Rect& a, const SDL_Rect& b)
{
    SDL_Rect out{a.x, a.y, 0, 0};
    if (!SDL_IntersectRect(&a, &b, &out))
        out = SDL_Rect{a.x, a.y, 0, 0};
    return out;
}

// The slack widens the outer box on all four sides: with 1, letters one pixel past the edge still
// count as inside, with 2 pixels they do not.
bool Inside(const SDL_Rect& inner, const SDL_Rect& outer, int slack)
{
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.w <= outer.x + outer.w + slack && inner.y + inner.h <= outer.y + outer.h + slack;
}

// The right and bottom edges are outside, as SDL counts them: an area at x 10, 5 wide, holds 10 to
// 14.
bool Holds(const SDL_Rect& area, int x, int y)
{
    const SDL_Point p{x, y};
    return SDL_PointInRect(&p, &area);
}

// Compares addresses only and never looks into the widget, so a chain is just a list of
// identities.
bool InChain(const std::vector<const void*>& chain, const void* widget)
{
    return std::find(chain.begin(), chain.end(), widget) != chain.end();
}

// Undoes the sRGB curve, giving linear light from 0 to 1. Very dark values take the straight part
// of the curve, the others the power.
double Channel(Uint8 value)
{
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The three weights add up to 1, so black gives 0 and white gives 1; ContrastRatio depends on that
// range.
double Luminance(SDL_Color c)
{
    return 0.2126 * Channel(c.r) + 0.7152 * Channel(c.g) + 0.0722 * Channel(c.b);
}

// Takes the pixel as ARGB, drops its alpha and calls it opaque.
SDL_Color ColourAt(const SDL_Surface* s, int x, int y)
{
    const Uint32 p = PictureAt(s, x, y);
    return SDL_Color{static_cast<Uint8>(p >> 16), static_cast<Uint8>(p >> 8), static_cast<Uint8>(p), 255};
}

// The largest difference in one channel, not a sum: (10,20,30) and (10,60,35) are 40 apart. The
// thresholds in Ground are on this 0 to 255 scale.
int Distance(SDL_Color a, SDL_Color b)
{
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// A hidden part of a text or a button: under a panel drawn later that it
// does not lie in. `centre`: the panel holds the middle of the area.
const Cover* Over(const Reading& reading, const SDL_Rect& area, int order, const std::vector<const void*>& chain,
                  bool centre)
{
    for (const Cover& cover : reading.covers) {
        // An equal order does not count as later, and a panel in the item's own chain is its
        // ground, not something that hides it.
        if (cover.order <= order || InChain(chain, cover.widget))
            continue;
        // With centre set, the question is whether the item is as good as hidden; without it, one
        // shared pixel is enough.
        if (centre ? Holds(cover.area, area.x + area.w / 2, area.y + area.h / 2)
                   : SDL_HasIntersection(&cover.area, &area) == SDL_TRUE)
            return &cover;
    }
    return nullptr;
}

// The ground's colour under a text: the middle (by luminance) of the
// pixels round its letters that are not near its colour; none when hardly
// any differ from it (the text is its ground's colour).
bool Ground(const SDL_Surface* picture, const SDL_Rect& ink, SDL_Color text, int apart, SDL_Color& ground,
            int& textPixels)
{
    const SDL_Rect whole{0, 0, picture->w, picture->h};
    // One pixel more on each side brings in some ground even where letters fill their box; the cut
    // keeps the reads within the picture.
    const SDL_Rect area = Cut(SDL_Rect{ink.x - 1, ink.y - 1, ink.w + 2, ink.h + 2}, whole);
    std::vector<std::pair<double, SDL_Color>> others;
    int total = 0;
    textPixels = 0;
    for (int y = area.y; y < area.y + area.h; ++y)
        for (int x = area.x; x < area.x + area.w; ++x) {
            const SDL_Color c = ColourAt(picture, x, y);
            ++total;
            const int d = Distance(c, text);
            if (d <= 24)
                ++textPixels;
            // Pixels between the two thresholds, mostly the softened edges of letters, are neither
            // text nor ground, but they still count in the total.
            if (d > apart)
                others.emplace_back(Luminance(c), c);
        }
    // At least one pixel in twenty must be ground: of 400 pixels, 20 are enough and 19 are not.
    // Passing this also means the list is not empty, which the median below needs.
    if (total == 0 || others.size() * 20 < static_cast<size_t>(total))
        return false;
    // The median is a colour really found in the picture, where an average over a patterned ground
    // could give one that is nowhere on it. Only the middle element has to be in place, so no full
    // sort is done.
    std::nth_element(others.begin(), others.begin() + others.size() / 2, others.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    ground = others[others.size() / 2].second;
    return true;
}

// Part of the area under the other, not all of it.
bool PartlyUnder(const SDL_Rect& area, const SDL_Rect& over)
{
    // An overlap thinner than two pixels is let pass as a graze, and an area wholly covered is
    // hidden rather than cut, so neither counts.
    SDL_Rect both{};
    return !Empty(area) && SDL_IntersectRect(&area, &over, &both) && both.w >= 2 && both.h >= 2 &&
           !Inside(area, over, 0);
}

// Whether a cover other than `except`, drawn after `order`, holds the
// middle of the area: what lies there is hidden anyway.
bool HiddenElsewhere(const Reading& reading, const SDL_Rect& area, int order, const std::vector<const void*>& chain,
                     const void* except)
{
    // Without this, a text already hidden by a page would be reported as cut by a box that merely
    // stands on the same spot.
    for (const Cover& cover : reading.covers)
        if (cover.order > order && cover.widget != except && !InChain(chain, cover.widget) &&
            Holds(cover.area, area.x + area.w / 2, area.y + area.h / 2))
            return true;
    return false;
}

// The points of a cell's outline in a rectangle, a few pixels apart.
int CellPointsIn(const Cell& cell, const SDL_Rect& r)
{
    SDL_Rect both{};
    if (!SDL_IntersectRect(&cell.area, &r, &both))
        return 0;
    const auto inside = [&](int x, int y) {
        // Winding number of the outline round the point.
        int wn = 0;
        const std::vector<SDL_Point>& v = cell.outline;
        // Walks neighbouring pairs only, so the outline has to be closed, its first point repeated
        // at the end, or its last edge is missed.
        for (size_t i = 0; i + 1 < v.size(); ++i) {
            // The sign tells on which side of the edge the point lies. For an edge from (0,0) to
            // (0,10), the point (-5,5) gives 50 and counts, while (5,5) gives -50 and does not.
            const long side = static_cast<long>(v[i + 1].x - v[i].x) * (y - v[i].y) -
                              static_cast<long>(x - v[i].x) * (v[i + 1].y - v[i].y);
            // One end of each edge is counted and the other is not, so a corner level with the
            // point is not counted twice. Level edges match neither branch.
            if (v[i].y <= y) {
                if (v[i + 1].y > y && side > 0)
                    ++wn;
            } else if (v[i + 1].y <= y && side < 0) {
                --wn;
            }
        }
        return wn != 0;
    };
    int n = 0;
    // Samples every third pixel, starting one pixel in. An overlap of 5 by 5 wholly inside the
    // outline gives 2 by 2, or 4 points, and one of 4 by 4 gives a single point.
    for (int y = both.y + 1; y < both.y + both.h; y += 3)
        for (int x = both.x + 1; x < both.x + both.w; x += 3)
            n += inside(x, y) ? 1 : 0;
    return n;
}

// Position, then size: "10,20 30x40".
std::string Where(const SDL_Rect& r)
{
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" + std::to_string(r.h);
}

// Also drops a carriage return at the end, so lines of a file with Windows line ends compare equal
// to others.
std::string Trim(const std::string& s)
{
    const size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

} // namespace

// The order of the two colours does not matter. The result runs from 1 for equal luminance to 21
// for black on white, and the 0.05 keeps the divisor above zero.
double ContrastRatio(SDL_Color a, SDL_Color b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A text counts as seen while its middle is clear, even if an end of it is covered; that partial
// case is left to the "covered" and "box-cuts" rules.
bool Seen(const Reading& reading, const Text& text)
{
    return !text.faded && !Empty(text.ink) && !Empty(Cut(text.ink, SDL_Rect{0, 0, reading.width, reading.height})) &&
           Over(reading, text.ink, text.order, text.chain, true) == nullptr;
}

// Tests the shown part, so a button cut away entirely by its parents is not seen. Whether it is
// enabled plays no part.
bool Seen(const Reading& reading, const Face& face)
{
    return !face.faded && !Empty(face.shown) && Over(reading, face.shown, face.order, face.chain, true) == nullptr;
}

// The picture may be null: the contrast and painted-edge rules are then left out and the rest
// still run. The order in which rules add faults is the order WriteMarked numbers them in.
std::vector<Fault> CheckScreen(const SDL_Surface* picture, const Reading& reading)
{
    std::vector<Fault> faults;
    const SDL_Rect screen{0, 0, reading.width, reading.height};
    const auto add = [&](const char* kind, const std::string& text, const std::string& owner, const SDL_Rect& where,
                         const std::string& detail) { faults.push_back(Fault{kind, text, owner, where, detail}); };

    // Holds pointers into the Reading, which must not change while the rules run.
    std::vector<const Text*> seen;
    for (const Text& t : reading.texts)
        if (Seen(reading, t) && !SaysNothing(t.text))
            seen.push_back(&t);

    for (const Text* t : seen) {
        // Its letters inside its box and the screen.
        if (!Inside(t->ink, screen, 0))
            add("cut", t->text, t->owner, t->ink, "off the screen at " + Where(t->ink));
        else if (!Inside(t->ink, t->box, 1))
            add("cut", t->text, t->owner, t->ink, "letters " + Where(t->ink) + " outside its box " + Where(t->box));
        // Shrunk until it is hard to read.
        if (t->drawnH > 0 && t->naturalH > 0 &&
            ((t->drawnH < kSmallestLetters && t->naturalH >= kSmallestLetters) ||
             (!t->picture && t->drawnH * 10 < t->naturalH * 7)))
            add("squeezed", t->text, t->owner, t->ink,
                std::to_string(t->drawnH) + " px high of its " + std::to_string(t->naturalH));
        // Partly under a panel of its own page.
        if (const Cover* c = Over(reading, t->ink, t->order, t->chain, false); c != nullptr && c->layer == t->layer)
            add("covered", t->text, t->owner, t->ink, "partly under " + c->name);
        // Readable on what lies under it; a disabled button's caption is
        // greyed on purpose, less so.
        if (t->colourKnown && picture != nullptr && t->ink.w * t->ink.h >= 16) {
            // A disabled caption has a floor of its own, since it is meant to look weaker than one
            // in use.
            const double floor = t->inactive ? kGreyedContrast : kReadableContrast;
            SDL_Color ground{};
            int textPixels = 0;
            const SDL_Rect ink = Cut(t->ink, t->box);
            if (!Empty(ink)) {
                // A greyed caption lies close to its face's colour: only
                // the text's own pixels are left out of its ground.
                const int apart = t->inactive ? 24 : 48;
                // When no ground can be told from the text's colour the ratio is taken as 1.0, the
                // lowest there is, so text of its ground's colour is reported and not skipped.
                const double ratio = Ground(picture, ink, t->colour, apart, ground, textPixels)
                                         ? ContrastRatio(t->colour, ground)
                                         : 1.0;
                if (ratio < floor) {
                    char detail[112];
                    std::snprintf(detail, sizeof detail, "%scontrast %.1f: #%02x%02x%02x on #%02x%02x%02x",
                                  t->inactive ? "greyed, " : "", ratio, t->colour.r, t->colour.g, t->colour.b, ground.r,
                                  ground.g, ground.b);
                    add("contrast", t->text, t->owner, t->ink, detail);
                }
            }
        }
    }
    // Texts over texts.
    for (size_t i = 0; i < seen.size(); ++i)
        for (size_t j = i + 1; j < seen.size(); ++j) {
            // Each pair is met once, so the text earlier in the Reading gives the fault its name
            // and key, and the other appears only in the detail.
            const Text* a = seen[i];
            const Text* b = seen[j];
            SDL_Rect both{};
            if (!SDL_IntersectRect(&a->ink, &b->ink, &both) || both.w < 2 || both.h < 2)
                continue;
            // One widget drawing the same words twice is not two texts in each other's way.
            if (a->widget == b->widget && a->text == b->text)
                continue;
            add("overlap", a->text, a->owner, both, "under \"" + b->text + "\" of " + b->owner);
        }
    // Texts and the buttons of other widgets.
    for (const Face& f : reading.faces) {
        // A frame's picture lies behind its title on purpose.
        if (!Seen(reading, f) || !f.drawsItself || f.frame)
            continue;
        // Draw order is not asked here: a foreign text on a button is reported whether it was
        // drawn before or after it. A button's own caption is let off by the chain tests.
        for (const Text* t : seen) {
            if (t->widget == f.widget || InChain(t->chain, f.widget) || InChain(f.chain, t->widget))
                continue;
            SDL_Rect both{};
            if (!SDL_IntersectRect(&t->ink, &f.shown, &both) || both.w < 2 || both.h < 2)
                continue;
            add("button", t->text, t->owner, both, "over the button " + f.name);
        }
    }

    // The message boxes.
    for (const Box& box : reading.boxes) {
        if (Empty(box.area))
            continue;
        if (SaysNothing(box.text))
            add("box", box.text, box.name, box.area, "a message box with no text");
        else {
            std::stringstream lines(box.text);
            std::string line;
            while (std::getline(lines, line, '|'))
                if (Trim(line).find_first_not_of('?') == std::string::npos)
                    add("box", box.text, box.name, box.area, "a message box with \"?\"");
        }
        // A touch is enough here, unlike for texts: anything drawn later that meets the box is
        // reported, except a cover the box itself lies in.
        for (const Cover& c : reading.covers)
            if (c.order > box.order && !InChain(box.chain, c.widget) && SDL_HasIntersection(&c.area, &box.area))
                add("box-under", box.text, box.name, Cut(c.area, box.area), "under " + c.name);
        if (!box.popup)
            continue;
        // Hiding a button whole hides it from the rules above too.
        if (!Inside(box.whole, screen, 0))
            add("popup-over", box.text, box.name, box.whole, "off the screen at " + Where(box.whole));
        // Asks for no Seen test, so buttons wholly under the pop-up are still found.
        for (const Face& f : reading.faces)
            if (!f.faded && !InChain(f.chain, box.widget) && SDL_HasIntersection(&f.shown, &box.area))
                add("popup-over", box.text, box.name, Cut(f.shown, box.area), "over the button " + f.name);
        for (const Box& other : reading.boxes)
            if (&other != &box && SDL_HasIntersection(&other.area, &box.area))
                add("popup-over", box.text, box.name, Cut(other.area, box.area), "over " + other.name);
    }

    // A box or a panel cuts what it stands partly over, on the player's
    // screen (the operator's pages stand in the menu, where a box asks over
    // them): a message box, the lock's sign, a panel with a ground of its
    // own (a question, a window).
    struct Standing {
        std::string name;
        SDL_Rect area;
        const void* widget;
        int order;
        std::vector<const void*> chain;
    };
    // Gathers everything that can cut into something else, so that one loop below serves boxes and
    // panels alike. It stays empty for a narrowed Reading, which switches the "box-cuts" rule off.
    std::vector<Standing> standing;
    if (!reading.narrowed) {
        for (const Box& box : reading.boxes)
            if (!Empty(box.area) && !box.popup && !SaysNothing(box.text))
                standing.push_back(Standing{box.name, box.area, box.widget, box.order, box.chain});
        for (const Cover& c : reading.covers) {
            // A cover belonging to a message box is left out: the box was judged above, and adding
            // both would report each cut twice.
            const bool read = std::any_of(reading.boxes.begin(), reading.boxes.end(),
                                          [&](const Box& b) { return b.widget == c.widget; });
            if (!read && !Empty(c.area))
                standing.push_back(Standing{c.name, c.area, c.widget, c.order, {}});
        }
    }
    for (const Standing& over : standing) {
        for (const Text& t : reading.texts) {
            // What remains was drawn earlier, is not related to the box or panel either way, and
            // is not hidden by something else.
            if (t.faded || t.order >= over.order || InChain(t.chain, over.widget) || InChain(over.chain, t.widget) ||
                SaysNothing(t.text) || HiddenElsewhere(reading, t.ink, t.order, t.chain, over.widget))
                continue;
            if (PartlyUnder(t.ink, over.area))
                add("box-cuts", t.text, t.owner, Cut(t.ink, over.area), "its letters partly under " + over.name);
            // The label's box along its letters' rows: where the art frames
            // its value.
            else if (const SDL_Rect row{t.box.x, t.ink.y, t.box.w, t.ink.h};
                     t.label && !SDL_HasIntersection(&t.ink, &over.area) && PartlyUnder(row, over.area))
                add("box-cuts", t.text, t.owner, Cut(row, over.area), "its box partly under " + over.name);
        }
        for (const Face& f : reading.faces) {
            if (f.faded || !f.drawsItself || f.order >= over.order || InChain(f.chain, over.widget) ||
                InChain(over.chain, f.widget) || HiddenElsewhere(reading, f.shown, f.order, f.chain, over.widget))
                continue;
            if (PartlyUnder(f.shown, over.area))
                add("box-cuts", "", f.name, Cut(f.shown, over.area), "partly under " + over.name);
        }
    }
    // One state, one box: no two boxes (the lock's sign one of them) over
    // or against each other. A box over the whole screen hides the other.
    const auto whole = [&](const SDL_Rect& r) { return Inside(screen, r, 0); };
    for (const Box& box : reading.boxes) {
        if (Empty(box.area) || box.popup || SaysNothing(box.text) || reading.narrowed || whole(box.area))
            continue;
        // Closer than a clear gap they read as one box on another.
        const SDL_Rect near{box.area.x - kBoxGap, box.area.y - kBoxGap, box.area.w + 2 * kBoxGap,
                            box.area.h + 2 * kBoxGap};
        for (const Box& other : reading.boxes) {
            // Only the later box of a pair reports, so a stack of two gives one fault and not two.
            if (&other == &box || other.popup || other.order >= box.order || Empty(other.area) || whole(other.area) ||
                InChain(box.chain, other.widget) || InChain(other.chain, box.widget) ||
                !SDL_HasIntersection(&other.area, &near))
                continue;
            add("box-stack", box.text, box.name, Cut(other.area, near),
                "stacked on " + other.name + " \"" + other.text + "\"");
        }
    }
    // No key over a bet cell of the view shown.
    for (const Face& f : reading.faces) {
        // A caption alone names the art under it (a racetrack's sector).
        if (f.faded || !f.picture || f.frame || !Seen(reading, f))
            continue;
        // Counts cells drawn earlier on the same panel whose middle is not covered. Asking for 4
        // sampled points lets a key graze a cell's edge, or lie in the corner of its bounding box
        // outside the outline.
        for (const Cell& c : reading.cells)
            if (c.order < f.order && c.layer == f.layer &&
                Over(reading, c.area, c.order, {}, true) == nullptr && CellPointsIn(c, f.shown) >= 4)
                add("over-cell", "", f.name, Cut(c.area, f.shown), "over the " + c.name);
    }

    // The buttons: painted where they take touches, whole.
    for (const Face& f : reading.faces) {
        // Seen is not used because it would drop the faded buttons, and those are just what the
        // next test reports when they still take touches.
        if (!f.enabled || Empty(f.shown) || Over(reading, f.shown, f.order, f.chain, true) != nullptr)
            continue;
        if (f.faded) {
            add("unpainted", "", f.name, f.shown, "takes touches while drawn faded out");
            continue;
        }
        // Counts edges in the part that shows: a plain patch of ground has few, a painted face has
        // more.
        if (picture != nullptr && Edges(picture, f.shown) < kPaintedEdges)
            add("unpainted", "", f.name, f.shown, "takes touches where only the ground shows");
        // Cutting can only shrink a box, so a different size means part is lost. If the full face
        // fits the screen, it was a parent that cut it.
        if (f.shown.w != f.face.w || f.shown.h != f.face.h)
            add("unpainted", "", f.name, f.face,
                "cut to " + Where(f.shown) + (Inside(f.face, screen, 0) ? " by its panel" : " by the screen's edge"));
        if (const Cover* c = Over(reading, f.shown, f.order, f.chain, false); c != nullptr && c->layer == f.layer)
            add("covered", "", f.name, Cut(c->area, f.shown), "partly under " + c->name);
    }
    return faults;
}

// Keeps what has one of the roots in its chain; with no roots nothing is kept. Covers stay
// untouched, so panels outside the roots can still hide what is kept.
void KeepOnly(Reading& reading, const std::vector<const void*>& roots)
{
    // Narrowed unless some text has a root at the front of its chain. Faces, boxes and cells have
    // no say in it.
    reading.narrowed = true;
    for (const Text& t : reading.texts)
        if (!t.chain.empty() && std::find(roots.begin(), roots.end(), t.chain.front()) != roots.end())
            reading.narrowed = false;
    const auto in = [&](const std::vector<const void*>& chain) {
        for (const void* root : roots)
            if (InChain(chain, root))
                return true;
        return false;
    };
    reading.texts.erase(std::remove_if(reading.texts.begin(), reading.texts.end(),
                                       [&](const Text& t) { return !in(t.chain); }),
                        reading.texts.end());
    reading.faces.erase(std::remove_if(reading.faces.begin(), reading.faces.end(),
                                       [&](const Face& f) { return !in(f.chain); }),
                        reading.faces.end());
    reading.boxes.erase(std::remove_if(reading.boxes.begin(), reading.boxes.end(),
                                       [&](const Box& b) { return !in(b.chain); }),
                        reading.boxes.end());
    reading.cells.erase(std::remove_if(reading.cells.begin(), reading.cells.end(),
                                       [&](const Cell& c) { return !in(c.chain); }),
                        reading.cells.end());
}

// Makes the same fault give the same key from run to run: "Saved 12  to /run/7.txt" of kind "cut"
// becomes "cut Saved 99 to <path>". The number of digits still shows, so 5 and 12 give different
// keys. A fault without text goes by its owner.
std::string FaultKey(const Fault& fault)
{
    // Digits as 9, a file's path as <path> (the run's folder is another
    // on each machine), runs of blanks as one space, none at the ends.
    std::string source = fault.text.empty() ? fault.owner : fault.text;
    size_t at = source.find('/');
    while (at != std::string::npos) {
        // A path starts after a blank or a mark ('(', a quote): a slash
        // inside a word ("MONEY/CREDIT", "1/4") is none.
        const unsigned char before = at > 0 ? static_cast<unsigned char>(source[at - 1]) : ' ';
        if (std::isalnum(before) || before == '.' || before == '_' || before == '-') {
            at = source.find('/', at + 1);
            continue;
        }
        // The path runs to the next blank, so a closing quote or bracket right after it is
        // replaced along with it.
        size_t end = at;
        while (end < source.size() && !std::isspace(static_cast<unsigned char>(source[end])))
            ++end;
        source.replace(at, end - at, "<path>");
        at = source.find('/', at + 6);
    }
    std::string text;
    for (char c : source) {
        if (std::isdigit(static_cast<unsigned char>(c)))
            c = '9';
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!text.empty() && text.back() != ' ')
                text += ' ';
            continue;
        }
        text += c;
    }
    // Known splits the key at its first space, so a kind must be a single word.
    return fault.kind + " " + Trim(text);
}

// Each line holds style, screen, kind and then the text to the end: "* main cut Saved 99". Empty
// lines and lines starting with '#' are passed over, and a file that cannot be opened gives an
// empty list without an error.
KnownFaults::KnownFaults(const std::string& file)
{
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        line = Trim(line);
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        Entry e;
        words >> e.style >> e.screen >> e.kind;
        // The rest is kept as written, so it must already be in FaultKey's form, digits as 9 and
        // paths as <path>, or it will match nothing.
        std::getline(words, e.text);
        e.text = Trim(e.text);
        mEntries.push_back(e);
    }
}

// A star stands for any style, screen or text, but the kind must always match exactly, so no entry
// can excuse every rule at once.
bool KnownFaults::Known(const std::string& style, const std::string& screen, const Fault& fault) const
{
    const std::string key = FaultKey(fault);
    const std::string text = key.substr(key.find(' ') + 1);
    for (const Entry& e : mEntries)
        if ((e.style == "*" || e.style == style) && (e.screen == "*" || e.screen == screen) && e.kind == fault.kind &&
            (e.text == "*" || e.text == text))
            return true;
    return false;
}

// Gives a line the constructor reads back into an entry for this same fault, provided style and
// screen hold no blanks.
std::string KnownFaults::Line(const std::string& style, const std::string& screen, const Fault& fault)
{
    return style + " " + screen + " " + FaultKey(fault);
}

// False when there is no picture, no copy could be made or the file could not be written. The
// colour follows the known flag each fault arrives with; nothing here looks it up.
bool WriteMarked(const SDL_Surface* picture, const std::vector<Fault>& faults, const std::string& file)
{
    if (picture == nullptr)
        return false;
    // Draws on a converted copy, so the caller's picture stays as it was for other checks.
    SDL_Surface* marked = SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(picture), SDL_PIXELFORMAT_ARGB8888, 0);
    if (marked == nullptr)
        return false;
    SDL_Renderer* pen = SDL_CreateSoftwareRenderer(marked);
    // Without a renderer the copy is saved unmarked, and that still counts as written.
    if (pen != nullptr) {
        int n = 0;
        for (const Fault& f : faults) {
            ++n;
            // Known faults in yellow, new ones in red; the number beside.
            const Uint8 g = f.known ? 220 : 0;
            const SDL_Rect r = f.where;
            // Two nested outlines just outside the area, so that the marks do not hide what they
            // point at.
            for (int k = 0; k < 2; ++k)
                rectangleRGBA(pen, static_cast<Sint16>(r.x - 1 - k), static_cast<Sint16>(r.y - 1 - k),
                              static_cast<Sint16>(r.x + r.w + k), static_cast<Sint16>(r.y + r.h + k), 255, g, 0, 255);
            const std::string label = std::to_string(n);
            // A digit is 8 pixels wide in this font. The clamp keeps the number on the picture for
            // a fault that lies off the screen's side.
            const int lx = std::clamp(r.x, 0, std::max(marked->w - 8 * static_cast<int>(label.size()) - 2, 0));
            // Above the outline where there is room, else below it: an area at y 5, 20 high, has
            // its number at 27, and never lower than 10 pixels from the bottom.
            const int ly = r.y >= 12 ? r.y - 11 : std::min(r.y + r.h + 2, marked->h - 10);
            boxRGBA(pen, static_cast<Sint16>(lx - 1), static_cast<Sint16>(ly - 1),
                    static_cast<Sint16>(lx + 8 * static_cast<int>(label.size())), static_cast<Sint16>(ly + 8), 0, 0, 0,
                    255);
            stringRGBA(pen, static_cast<Sint16>(lx), static_cast<Sint16>(ly), label.c_str(), 255, g, 0, 255);
        }
        // SDL may hold drawing back until it is presented, so this has to come before the surface
        // is saved, and the renderer must go before the surface it draws into is freed.
        SDL_RenderPresent(pen);
        SDL_DestroyRenderer(pen);
    }
    const bool written = IMG_SavePNG(marked, file.c_str()) == 0;
    SDL_FreeSurface(marked);
    return written;
}

} // namespace layout
