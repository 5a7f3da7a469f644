// The help pages: how to play, what each bet pays (from the stake table's
// multipliers), the wheel's series and the player's buttons, in the words of
// HelpTexts, with the keys the help system reacts to painted where they act.
#include <SDL2/SDL2_gfxPrimitives.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HelpTexts.h"
#include "SystemArt.h"
#include "SystemArtDraw.h"
#include "terminal/gui/player/THelpSystem2.h"
#include "terminal/app/TBoardLayouts.h"

namespace styleart {

namespace {

using Area = THelpSystem2::Area;

constexpr sysart::Colour kDim{150, 150, 140, 255};

bool Overlap(const Area& a, const Area& b)
{
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

// The keys' captions in the help's languages.
struct Keys {
    const char* first;
    const char* back;
    const char* next;
    const char* close;
};
Keys KeysOf(int language)
{
    switch (language) {
    case 12: return {"ANFANG", "ZURÜCK", "WEITER", "SCHLIESSEN"};
    case 22: return {"ÎNCEPUT", "ÎNAPOI", "ÎNAINTE", "ÎNCHIDE"};
    default: return {"FIRST", "BACK", "NEXT", "CLOSE"};
    }
}

// The flavour whose help this is: the touch areas are the station's for that
// flavour (the first flavour of the style; 0 is no flavour).
int HelpFlavour(boardgeo::TBoardStyle style)
{
    for (int f = tavik_sdl2::TRIVEXA_FLAVOUR; f <= tavik_sdl2::MORVELT_FLAVOUR; ++f)
        if (boardlayouts::StyleOf(static_cast<tavik_sdl2::TFlavour>(f)) == style)
            return f;
    return tavik_sdl2::KORVA_FLAVOUR;
}

// The widest stretch of [from, to] in the band y0..y1 that no area covers.
std::pair<int, int> FreeSpan(const std::vector<Area>& areas, int from, int to, int y0, int y1, int gap)
{
    std::vector<std::pair<int, int>> taken;
    for (const Area& a : areas)
        if (a.y0 <= y1 && y0 <= a.y1)
            taken.emplace_back(a.x0 - gap, a.x1 + gap);
    std::sort(taken.begin(), taken.end());
    std::pair<int, int> best{from, from};
    int x = from;
    for (const auto& [t0, t1] : taken) {
        if (t0 > x && std::min(t0, to) - x > best.second - best.first)
            best = {x, std::min(t0, to)};
        x = std::max(x, t1);
    }
    if (to - x > best.second - best.first)
        best = {x, to};
    return best;
}

// A text's box drawn centred on (cx, cy), or from (x, y) on.
Area Centred(const std::string& text, int cx, int cy, int size, bool bold)
{
    const int w = sysart::TextWidth(text, size, bold), h = size * 5 / 4;
    return {cx - w / 2, cx + w / 2, cy - h / 2, cy + h / 2};
}

// A key: a gold rim round a band, its caption inside the rim; dimmed where
// it would not move the pages.
void Key(SDL_Renderer* r, const HelpKey& key, int dx)
{
    const Area& a = key.area;
    const sysart::Colour rim = key.acts ? sysart::kGold : kDim;
    roundedBoxRGBA(r, static_cast<Sint16>(dx + a.x0), static_cast<Sint16>(a.y0), static_cast<Sint16>(dx + a.x1),
                   static_cast<Sint16>(a.y1), 10, rim.r, rim.g, rim.b, 255);
    roundedBoxRGBA(r, static_cast<Sint16>(dx + a.x0 + 4), static_cast<Sint16>(a.y0 + 4),
                   static_cast<Sint16>(dx + a.x1 - 4), static_cast<Sint16>(a.y1 - 4), 8, sysart::kBand.r,
                   sysart::kBand.g, sysart::kBand.b, 255);
    sysart::Text(r, key.caption.text, dx + (a.x0 + a.x1) / 2, (a.y0 + a.y1) / 2, key.caption.size,
                 key.acts ? sysart::kText : kDim);
}

} // namespace

std::vector<HelpPage> LayOutHelp(boardgeo::TBoardStyle style, int language, bool doubleZero)
{
    const boardgeo::TStyleScreen screen = boardgeo::Screen(style);
    const int w = screen.screenW, h = screen.screenH;
    const std::vector<HelpSlide> slides = HelpSlides(style, language, doubleZero);
    const int n = static_cast<int>(slides.size());
    const Keys keys = KeysOf(language);
    THelpSystem2::Areas areas{};
    const bool drawnAreas = THelpSystem2::AreasOf(HelpFlavour(style), areas);
    const THelpSystem2::CornerKeys& corner = THelpSystem2::kCornerKeys;
    const std::vector<Area> keyAreas = drawnAreas ? std::vector<Area>{areas.next, areas.close, areas.previous}
                                                  : std::vector<Area>{corner.first, corner.previous, corner.next};
    const int gap = w / 40;

    // The text keeps clear of the keys: below those at the top, between
    // those at the sides, above those at the bottom (and above the line that
    // says how to close).
    int left = w / 12, right = w - w / 12, top = 0, bottom = h - h / 20;
    for (const Area& a : keyAreas) {
        if (a.y1 < h / 5 && a.x0 < w * 3 / 4 && a.x1 > w / 4)
            top = std::max(top, a.y1);
        else if (a.y0 > h * 3 / 4)
            bottom = std::min(bottom, a.y0 - gap);
        else if (a.x1 < w / 4)
            left = std::max(left, a.x1 + gap);
        else if (a.x0 > w * 3 / 4)
            right = std::min(right, a.x0 - gap);
    }
    int body = h / 34;
    const int closeY = h - h / 12;
    if (!drawnAreas)
        bottom = std::min(bottom, closeY - body - gap / 2);

    // The page counter where no key lies: the top right corner, else the
    // bottom right one.
    const std::string widest = std::to_string(n) + " / " + std::to_string(n);
    Area counter{};
    for (const SDL_Point& at : {SDL_Point{w - w / 12, h / 10}, SDL_Point{w - w / 12, closeY}}) {
        counter = Centred(widest, at.x, at.y, body, true);
        if (std::none_of(keyAreas.begin(), keyAreas.end(), [&](const Area& a) { return Overlap(a, counter); }))
            break;
    }
    if (counter.y0 > h / 2)
        bottom = std::min(bottom, counter.y0 - gap / 2);

    // The title in the widest stretch of its band that no key nor the
    // counter takes (centred on the screen where it fits there), in a size
    // whose longest title fits.
    const int titleTall = h / 16;
    int title = titleTall;
    const int titleY = std::max(h / 10, top + title);
    std::vector<Area> topAreas = keyAreas;
    topAreas.push_back(counter);
    const auto [titleFrom, titleTo] =
        FreeSpan(topAreas, gap, w - gap, titleY - title * 3 / 4, titleY + title * 3 / 4, gap);
    int widestTitle = 0;
    for (const HelpSlide& slide : slides) {
        while (title > 12 && sysart::TextWidth(slide.title, title, true) > titleTo - titleFrom)
            --title;
        widestTitle = std::max(widestTitle, sysart::TextWidth(slide.title, title, true));
    }
    const bool centred = titleFrom <= w / 2 - widestTitle / 2 && w / 2 + widestTitle / 2 <= titleTo;
    const int titleX = centred ? w / 2 : (titleFrom + titleTo) / 2;

    // The lines in a size whose longest line fits the width and whose
    // fullest slide fits the height.
    const int first = titleY + titleTall * 3 / 4 + body;
    size_t most = 0;
    for (const HelpSlide& slide : slides)
        most = std::max(most, slide.lines.size());
    const auto fits = [&](int size) {
        if (first + static_cast<int>(most) * size * 3 / 2 > bottom)
            return false;
        for (const HelpSlide& slide : slides)
            for (const std::string& line : slide.lines)
                if (sysart::TextWidth(line, size) > right - left)
                    return false;
        return true;
    };
    while (body > 8 && !fits(body))
        --body;

    const auto key = [&](const Area& a, const std::string& caption, bool acts) {
        int size = (a.y1 - a.y0) * 2 / 5;
        while (size > 8 && sysart::TextWidth(caption, size, true) > a.x1 - a.x0 - 16)
            --size;
        return HelpKey{a, {caption, Centred(caption, (a.x0 + a.x1) / 2, (a.y0 + a.y1) / 2, size, true), size, true},
                       acts};
    };
    std::vector<HelpPage> pages;
    for (int k = 0; k < n; ++k) {
        HelpPage page;
        page.w = w;
        page.h = h;
        page.texts.push_back({slides[k].title, Centred(slides[k].title, titleX, titleY, title, true), title, true});
        int y = first;
        for (const std::string& line : slides[k].lines) {
            const int lineW = sysart::TextWidth(line, body);
            page.texts.push_back({line, {left, left + lineW, y, y + body * 5 / 4}, body, false});
            y += body * 3 / 2;
        }
        const std::string count = std::to_string(k + 1) + " / " + std::to_string(n);
        page.texts.push_back({count, Centred(count, (counter.x0 + counter.x1) / 2, (counter.y0 + counter.y1) / 2,
                                             body, true),
                              body, true});
        // Every area that takes a touch is painted; dimmed where it would
        // not move the pages.
        if (drawnAreas) {
            page.keys.push_back(key(areas.previous, keys.back, k > 0));
            page.keys.push_back(key(areas.next, keys.next, k < n - 1));
            page.keys.push_back(key(areas.close, keys.close, true));
        } else {
            // These styles leaf with three keys in the top corner and close
            // on a touch below them.
            page.keys.push_back(key(corner.first, keys.first, k > 0));
            page.keys.push_back(key(corner.previous, keys.back, k > 0));
            page.keys.push_back(key(corner.next, keys.next, k < n - 1));
            const std::string close = TouchToClose(language);
            page.texts.push_back({close, Centred(close, w / 2, closeY, body, true), body, true});
        }
        pages.push_back(page);
    }
    return pages;
}

SDL_Surface* PaintHelp(boardgeo::TBoardStyle style, int language, bool doubleZero)
{
    const std::vector<HelpPage> pages = LayOutHelp(style, language, doubleZero);
    if (pages.empty())
        return nullptr;
    const int w = pages[0].w, h = pages[0].h;
    return sysart::Paint(w * static_cast<int>(pages.size()), h, [&](SDL_Renderer* r) {
        for (size_t k = 0; k < pages.size(); ++k) {
            const int dx = static_cast<int>(k) * w;
            boxRGBA(r, static_cast<Sint16>(dx), 0, static_cast<Sint16>(dx + w - 1), static_cast<Sint16>(h - 1),
                    sysart::kPage.r, sysart::kPage.g, sysart::kPage.b, 255);
            for (size_t t = 0; t < pages[k].texts.size(); ++t) {
                const HelpText& text = pages[k].texts[t];
                // The title in gold; the lines from their left end.
                if (t == 0)
                    sysart::Text(r, text.text, dx + (text.box.x0 + text.box.x1) / 2, (text.box.y0 + text.box.y1) / 2,
                                 text.size, sysart::kGold);
                else if (!text.bold)
                    sysart::TextAt(r, text.text, dx + text.box.x0, text.box.y0, text.size, sysart::kText);
                else
                    sysart::Text(r, text.text, dx + (text.box.x0 + text.box.x1) / 2, (text.box.y0 + text.box.y1) / 2,
                                 text.size, sysart::kText);
            }
            for (const HelpKey& key : pages[k].keys)
                Key(r, key, dx);
        }
    });
}

} // namespace styleart
