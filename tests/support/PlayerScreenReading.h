#pragma once
// What a player reads off the station's screen: whether an area shows a
// picture or a text or only the bare ground (edges in it), where a widget
// draws itself, the text a counter or a message box holds, the figure in a
// text as the station formats it, and the buttons a panel shows.
// The widget readers run on the draw thread.
#include <SDL2/SDL.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "guisan/basiccontainer.hpp"
#include "guisan/widgets/button.hpp"
#include "guisan/widgets/radiobutton.hpp"
#include "support/ScreenPicture.h"
#include "terminal/gui/comp/TMessageBox.h"
#include "terminal/gui/comp/TStyleGlyphLabel.h"
#include "terminal/gui/comp/TStyleLabel.h"

// Pixels of the area that stand out from the pixel on their right or below
// them: a frame, a picture or the strokes of a text has many, the bare
// ground (a flat colour or a gentle gradient) none.
inline int Edges(const SDL_Surface* s, const SDL_Rect& area, int contrast = 48)
{
    int n = 0;
    const int right = std::min(area.x + area.w, s->w) - 1, bottom = std::min(area.y + area.h, s->h) - 1;
    for (int y = std::max(area.y, 0); y < bottom; ++y)
        for (int x = std::max(area.x, 0); x < right; ++x) {
            const Uint32 here = PictureAt(s, x, y);
            if (!NearColour(here, PictureAt(s, x + 1, y), contrast) || !NearColour(here, PictureAt(s, x, y + 1), contrast))
                ++n;
        }
    return n;
}

// The widget and every parent of it shown.
inline bool ShownOnScreen(const gcn::Widget* widget)
{
    for (const gcn::Widget* w = widget; w != nullptr; w = w->getParent())
        if (!w->isVisible())
            return false;
    return widget != nullptr;
}

// Where a widget draws itself: a glyph label where its glyphs go, any other
// widget its own box.
inline SDL_Rect DrawnArea(const gcn::Widget* widget)
{
    if (auto* glyphs = dynamic_cast<const TStyleGlyphLabel*>(widget))
        return static_cast<tavik_sdl2::TGuiComponent*>(const_cast<TStyleGlyphLabel*>(glyphs))->getDestRect();
    int x = 0, y = 0;
    widget->getAbsolutePosition(x, y);
    return SDL_Rect{x, y, widget->getWidth(), widget->getHeight()};
}

// The text a label of either kind holds.
inline std::string LabelText(const gcn::Widget* widget)
{
    if (auto* glyphs = dynamic_cast<const TStyleGlyphLabel*>(widget))
        return const_cast<TStyleGlyphLabel*>(glyphs)->GetText();
    if (auto* label = dynamic_cast<const TStyleLabel*>(widget))
        return label->getCaption();
    return std::string();
}

// The figure a text shows, in hundredths, as the station formats amounts
// ("1.000" credits, "1.000,00 EUR" money: dots group thousands, a comma
// starts the cents); -1 when the text holds no digit.
inline int64_t FigureOf(const std::string& text)
{
    int64_t whole = 0, cents = 0;
    int fraction = -1;
    bool digit = false;
    for (char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digit = true;
            if (fraction < 0)
                whole = whole * 10 + (c - '0');
            else if (fraction < 2)
                cents = cents * 10 + (c - '0'), ++fraction;
        } else if (c == ',' && digit) {
            fraction = 0;
        }
    }
    if (!digit)
        return -1;
    if (fraction == 1)
        cents *= 10;
    return whole * 100 + cents;
}

// The buttons under a widget that are shown, each once, in the tree's order.
inline void ShownButtons(const gcn::Widget* root, std::vector<const gcn::Widget*>& buttons)
{
    if (root == nullptr || !root->isVisible())
        return;
    if (dynamic_cast<const gcn::Button*>(root) != nullptr || dynamic_cast<const gcn::RadioButton*>(root) != nullptr)
        buttons.push_back(root);
    if (auto* container = dynamic_cast<const gcn::BasicContainer*>(root))
        for (const gcn::Widget* child : container->getChildren())
            ShownButtons(child, buttons);
}

// A message box's lines, joined by '|', as last shown: a box keeps them
// once hidden, so a notice that came and went on a busy machine is still read.
inline std::string MessageBoxLastText(const TMessageBox* box)
{
    std::string text;
    if (box == nullptr)
        return text;
    const auto add = [&](const std::string& line) {
        if (!line.empty())
            text += (text.empty() ? "" : "|") + line;
    };
    for (TStyleGlyphLabel* glyphs : box->GlyphLines())
        add(glyphs->GetText());
    for (int line = 0; line < 5; ++line)
        if (TLBCell* cell = const_cast<TMessageBox*>(box)->GetCell(0, line))
            add(cell->getCaption());
    return text;
}

// A message box's lines, joined by '|', while it is shown.
inline std::string MessageBoxText(const TMessageBox* box)
{
    return box != nullptr && ShownOnScreen(box) ? MessageBoxLastText(box) : std::string();
}

// The lock's sign: gold (its door's frame, the padlock) inside its board.
inline int LockSignGold(const SDL_Surface* screen, const SDL_Rect& lock)
{
    int n = 0;
    for (int y = lock.y + 14; y < lock.y + lock.h - 14; ++y)
        for (int x = lock.x + 14; x < lock.x + lock.w - 14; ++x)
            n += NearColour(PictureAt(screen, x, y), 0xEBBE28, 40) ? 1 : 0;
    return n;
}

// A text that says nothing to a reader: no letter or digit in it ("", "?").
inline bool SaysNothing(const std::string& text)
{
    for (char c : text)
        if (std::isalnum(static_cast<unsigned char>(c)))
            return false;
    return true;
}
