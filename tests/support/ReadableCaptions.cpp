/*
 * Turns the texts found on a screen into the set of captions a person reads. SeenCaptions groups
 * the visible texts by widget, joins each group with line breaks and passes it through AsRead,
 * which makes it one line. Equal captions of two widgets become one entry.
 */
#include "support/ReadableCaptions.h"

#include <map>
#include <vector>

#include "guisan.hpp"
#include "support/LayoutReading.h"
#include "support/LayoutRules.h"

std::string AsRead(const std::string& caption)
{
    std::string line;
    for (size_t k = 0; k < caption.size(); ++k) {
        const char c = caption[k];
        // "ROU-\nLETTE" becomes "ROULETTE"; a hyphen not followed directly by a line break stays.
        if (c == '-' && k + 1 < caption.size() && caption[k + 1] == '\n') {
            ++k;
            continue;
        }
        const bool blank = c == ' ' || c == '\n' || c == '\t';
        // Dropping a blank at the start or after another leaves at most one at the end, which is
        // removed below.
        if (blank && (line.empty() || line.back() == ' '))
            continue;
        line += blank ? ' ' : c;
    }
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line;
}

std::set<std::string> SeenCaptions(const layout::Reading& reading)
{
    // A widget's lines read together: the second line of "SINGLE / ZERO
    // GAME" is no key of its own.
    std::map<const void*, std::vector<std::string>> byWidget;
    for (const layout::Text& text : reading.texts)
        if ((!text.picture || text.text.rfind("[caption picture", 0) != 0) && layout::Seen(reading, text))
            byWidget[text.widget].push_back(text.text);
    // A choice key (PAINT over DRAG&DROP) shows each of its choices.
    std::set<const void*> choices;
    for (const layout::Face& face : reading.faces)
        if (dynamic_cast<const gcn::RadioButton*>(face.widget) != nullptr)
            choices.insert(face.widget);
    std::set<std::string> captions;
    for (const auto& [widget, lines] : byWidget) {
        std::string whole;
        // A radio button with the lines PAINT and DRAG&DROP gives three captions: each line and
        // "PAINT DRAG&DROP". Other widgets give only the whole.
        for (const std::string& line : lines) {
            whole += (whole.empty() ? "" : "\n") + line;
            if (choices.count(widget) != 0)
                captions.insert(AsRead(line));
        }
        captions.insert(AsRead(whole));
    }
    return captions;
}
