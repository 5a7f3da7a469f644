/*
 * Finds the value selects on a screen, then measures on the drawn picture how much room their
 * caption lines leave before the left arrow. ChoosersShown walks the widget trees and keeps bare
 * widget addresses; CaptionsAgainstArrows looks those addresses up among the reading's texts and
 * faces and gets each gap from CaptionClearance. The choosers and the reading must therefore come
 * from the same widgets.
 */
#include "support/ChooserCaptions.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "guisan.hpp"
#include "support/ScreenPicture.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleSlider.h"

namespace layout {

namespace {

// A letter's pixel: the caption's colour, give or take its smoothing.
constexpr int kLetterTolerance = 40;

} // namespace

std::vector<Chooser> ChoosersShown(const std::vector<const void*>& roots)
{
    std::vector<Chooser> choosers;
    std::function<void(const gcn::Widget*)> walk = [&](const gcn::Widget* w) {
        if (!w->isVisible())
            return;
        if (auto* slider = dynamic_cast<const TStyleSlider*>(w); slider != nullptr && slider->leftArrow() != nullptr) {
            Chooser c;
            c.arrow = slider->leftArrow();
            for (const TStyleLabel* line : {slider->pLabel, slider->pLabelLine2})
                if (line != nullptr && !line->getCaption().empty())
                    c.lines.push_back(line);
            if (!c.lines.empty())
                choosers.push_back(c);
        }
        if (auto* container = dynamic_cast<const gcn::BasicContainer*>(w))
            for (const gcn::Widget* child : container->getChildren())
                walk(child);
    };
    // The cast from void adjusts nothing, so each root must have been stored as a gcn::Widget
    // pointer.
    for (const void* root : roots)
        walk(static_cast<const gcn::Widget*>(root));
    return choosers;
}

bool CaptionClearance(const SDL_Surface* picture, const Text& line, const SDL_Rect& face, int& clearance)
{
    const int inkEnd = line.ink.x + line.ink.w;
    if (line.ink.w <= 0 || line.ink.h <= 0)
        return false;
    // Here the ink box alone gives the answer: ending at 105 against a face at 100, it leaves -5.
    if (inkEnd > face.x || !line.colourKnown || picture == nullptr) {
        clearance = face.x - inkEnd;
        return true;
    }
    const Uint32 ink = Uint32(line.colour.r) << 16 | Uint32(line.colour.g) << 8 | line.colour.b;
    const int top = std::max(line.ink.y, 0), bottom = std::min(line.ink.y + line.ink.h, picture->h);
    int last = -1;
    for (int x = std::max(line.ink.x, 0); x < std::min(inkEnd, picture->w); ++x)
        for (int y = top; y < bottom; ++y)
            if (NearColour(PictureAt(picture, x, y), ink, kLetterTolerance))
                last = x;
    if (last < 0)
        return false;
    // last is the column of the last letter pixel, so the letters end one further: with last at 93
    // and the face at 100 the clearance is 6, just enough.
    clearance = face.x - (last + 1);
    return true;
}

std::vector<Fault> CaptionsAgainstArrows(const SDL_Surface* picture, const Reading& reading,
                                         const std::vector<Chooser>& choosers, int* measured)
{
    std::vector<Fault> faults;
    for (const Chooser& c : choosers) {
        const auto face = std::find_if(reading.faces.begin(), reading.faces.end(),
                                       [&](const Face& f) { return f.widget == c.arrow && Seen(reading, f); });
        // A select whose arrow is not seen gives no fault and does not count as measured.
        if (face == reading.faces.end())
            continue;
        for (const Text& t : reading.texts) {
            if (std::find(c.lines.begin(), c.lines.end(), t.widget) == c.lines.end() || !Seen(reading, t))
                continue;
            int clearance = 0;
            if (!CaptionClearance(picture, t, face->shown, clearance))
                continue;
            if (measured != nullptr)
                ++*measured;
            if (clearance >= kCaptionClearance)
                continue;
            // The marked box covers the gap with a pixel on both sides: ink ending at 97 and a
            // face at 100 give x 96 and width 5. When the ink runs into the face, the box is 2
            // wide at the face's edge.
            const int from = std::min(t.ink.x + t.ink.w, face->shown.x);
            faults.push_back(Fault{"caption-arrow", t.text, t.owner,
                                   SDL_Rect{from - 1, t.ink.y, std::abs(face->shown.x - from) + 2, t.ink.h},
                                   "its letters end " + std::to_string(clearance) + " px before its arrow " +
                                       face->name + " (at least " + std::to_string(kCaptionClearance) + ")"});
        }
    }
    return faults;
}

} // namespace layout
