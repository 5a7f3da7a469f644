/*
 * Finds texts on a screen that belong to the language not being shown. CatalogueOf compares two
 * languages' texts and keeps what is peculiar to each; MixedLanguage then holds a screen's reading
 * against those lists through SaysText. Words painted into pictures are judged apart, by
 * PaintedInOtherLanguage, and ShowsPicture tells by sampled pixels whether a picture is on the
 * screen. Texts are compared in their Folded form, so case and spacing do not matter.
 */
#include "support/LayoutLanguage.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <set>
#include <sstream>

#include "support/PlayerScreenReading.h"

namespace layout {

namespace {

// Upper case (ASCII letters; the rest as it is), blanks at the ends and
// runs of blanks folded.
std::string Folded(const std::string& text)
{
    std::string out;
    for (char c : text) {
        // Blanks before the first letter add nothing, since out is still empty: "  Cash \n out "
        // becomes "CASH OUT".
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!out.empty() && out.back() != ' ')
                out += ' ';
            continue;
        }
        out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    if (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

int Letters(const std::string& text)
{
    // Counts bytes, so a two-byte UTF-8 character counts as two letters.
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
        return std::isalpha(static_cast<unsigned char>(c)) || (static_cast<unsigned char>(c) & 0x80) != 0;
    }));
}

bool WordEdge(const std::string& s, size_t at)
{
    return at >= s.size() || !std::isalnum(static_cast<unsigned char>(s[at]));
}

// The texts of one language no text of the other has; `differs`: only
// against the other's own text of the same id, where it has one.
std::vector<std::string> OnlyIn(const std::vector<std::pair<int, std::string>>& texts,
                                const std::vector<std::pair<int, std::string>>& other, bool differs)
{
    std::set<std::string> theirs;
    std::map<int, std::string> byId;
    for (const auto& [id, text] : other) {
        theirs.insert(Folded(text));
        byId[id] = Folded(text);
    }
    std::set<std::string> only;
    for (const auto& [id, text] : texts) {
        const std::string folded = Folded(text);
        // A word of two letters ("OK", "ON") is the same in most languages.
        if (Letters(folded) < 3 || theirs.count(folded) != 0)
            continue;
        // With `differs`, a text whose id the other language lacks is left out, as there is no
        // counterpart to tell it from.
        if (differs && byId.count(id) == 0)
            continue;
        only.insert(folded);
    }
    return std::vector<std::string>(only.begin(), only.end());
}

// The words of the texts, upper case, letters only (UTF-8 kept whole).
std::set<std::string> Words(const std::string& text)
{
    std::set<std::string> words;
    std::string word;
    // The added blank ends the last word. "Hopper/Recycler" gives HOPPER and RECYCLER.
    for (char c : Folded(text) + " ") {
        if (std::isalpha(static_cast<unsigned char>(c)) || (static_cast<unsigned char>(c) & 0x80) != 0) {
            word += c;
            continue;
        }
        if (!word.empty())
            words.insert(word);
        word.clear();
    }
    return words;
}

} // namespace

Catalogue CatalogueOf(const std::string& firstName, const std::vector<std::pair<int, std::string>>& first,
                      const std::string& secondName, const std::vector<std::pair<int, std::string>>& second)
{
    Catalogue c;
    c.first = firstName;
    c.second = secondName;
    c.onlyFirst = OnlyIn(first, second, false);
    // A second-language text of the first's words only ("JACKPOT",
    // "Hopper/Recycler") reads as the first's too.
    std::set<std::string> firstWords;
    for (const auto& [id, text] : first)
        for (const std::string& w : Words(text))
            firstWords.insert(w);
    for (const std::string& text : OnlyIn(second, first, true)) {
        const std::set<std::string> words = Words(text);
        // One word unknown to the first language is enough to keep the text.
        if (std::any_of(words.begin(), words.end(), [&](const std::string& w) { return firstWords.count(w) == 0; }))
            c.onlySecond.push_back(text);
    }
    std::set<std::string> theirs;
    for (const auto& [id, text] : second)
        for (const std::string& w : Words(text))
            theirs.insert(w);
    std::set<std::string> only;
    for (const auto& [id, text] : first)
        for (const std::string& w : Words(text))
            if (w.size() >= 3 && theirs.count(w) == 0)
                only.insert(w);
    // Copied from a set, so the list is sorted, as the binary_search in MixedLanguage requires.
    c.wordsOnlyFirst.assign(only.begin(), only.end());
    return c;
}

bool SaysText(const std::string& shown, const std::string& catalogue)
{
    const std::string s = Folded(shown), t = Folded(catalogue);
    if (t.empty())
        return false;
    if (s == t)
        return true;
    // A single word must be the whole text: "CASH" is not found in "CASH OUT".
    if (t.find(' ') == std::string::npos)
        return false;
    // A phrase may stand inside a longer text, but only between word edges: "CASH OUT" is found in
    // "PLEASE CASH OUT NOW", not in "CASH OUTS".
    for (size_t at = s.find(t); at != std::string::npos; at = s.find(t, at + 1))
        if ((at == 0 || WordEdge(s, at - 1)) && WordEdge(s, at + t.size()))
            return true;
    return false;
}

std::vector<Fault> MixedLanguage(const Reading& reading, const Catalogue& catalogue, bool secondShown)
{
    // The list to search is that of the language that should not appear.
    const std::vector<std::string>& other = secondShown ? catalogue.onlyFirst : catalogue.onlySecond;
    const std::string& otherName = secondShown ? catalogue.first : catalogue.second;
    std::vector<Fault> faults;
    // Text and owner together, so the same text is reported once per owner.
    std::set<std::string> told;
    const auto check = [&](const std::string& text, const std::string& owner, const SDL_Rect& where) {
        // The reading's own names of pictures ("[lock sign]") say nothing.
        if (SaysNothing(text) || Letters(text) < 3 || told.count(text + owner) != 0 ||
            (text.front() == '[' && text.back() == ']'))
            return;
        for (const std::string& words : other)
            if (SaysText(text, words)) {
                told.insert(text + owner);
                faults.push_back(Fault{"language", text, owner, where,
                                       "\"" + words + "\" is " + otherName + " only"});
                return;
            }
        // The operator's pages and logs keep the station's technical words.
        if (!secondShown || reading.narrowed)
            return;
        // Catches texts that match no catalogue entry but contain a word only the first language
        // has. This runs only when the second language is shown.
        const std::set<std::string> shown = Words(text);
        for (const std::string& word : shown)
            if (std::binary_search(catalogue.wordsOnlyFirst.begin(), catalogue.wordsOnlyFirst.end(), word)) {
                told.insert(text + owner);
                faults.push_back(Fault{"language", text, owner, where,
                                       "the word " + word + " is " + otherName + " only"});
                return;
            }
    };
    for (const Text& t : reading.texts)
        if (Seen(reading, t))
            check(t.text, t.owner, t.ink);
    for (const Box& box : reading.boxes) {
        if (box.area.w <= 0 || box.area.h <= 0)
            continue;
        // A box holds its lines joined by '|'; each is checked alone, since a single-word entry
        // matches only a whole line.
        std::stringstream lines(box.text);
        std::string line;
        while (std::getline(lines, line, '|'))
            check(line, box.name, box.area);
    }
    return faults;
}

std::vector<Fault> PaintedInOtherLanguage(const std::vector<PaintedWords>& painted, bool secondShown)
{
    std::vector<Fault> faults;
    for (const PaintedWords& p : painted)
        if (p.second != secondShown)
            faults.push_back(Fault{"language", p.words, p.owner, p.where, "painted in the other language"});
    return faults;
}

// Compares 96 by 24 points at the same relative places in both rectangles, so the picture may be
// scaled on the screen.
bool ShowsPicture(const SDL_Surface* screen, const SDL_Rect& onScreen, const SDL_Surface* picture,
                  const SDL_Rect& inPicture)
{
    if (screen == nullptr || picture == nullptr || onScreen.w <= 0 || onScreen.h <= 0 || inPicture.w <= 0 ||
        inPicture.h <= 0)
        return false;
    const auto at = [](const SDL_Surface* s, int x, int y) -> Uint32 {
        // Points outside a surface read as black; the top byte is never compared.
        if (x < 0 || y < 0 || x >= s->w || y >= s->h)
            return 0xFF000000u;
        Uint8 r = 0, g = 0, b = 0;
        const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        Uint32 pixel = 0;
        const int bpp = s->format->BytesPerPixel;
        std::memcpy(&pixel, row + x * bpp, static_cast<size_t>(bpp));
        SDL_GetRGB(pixel, s->format, &r, &g, &b);
        return (Uint32(r) << 16) | (Uint32(g) << 8) | b;
    };
    const auto near = [](Uint32 a, Uint32 b) {
        // Each colour channel may differ by up to 40: 200 against 240 passes, 241 does not.
        for (int shift : {0, 8, 16})
            if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 40)
                return false;
        return true;
    };
    int same = 0, all = 0;
    std::set<Uint32> colours;
    const int steps = 24;
    for (int j = 0; j < steps; ++j)
        for (int i = 0; i < steps * 4; ++i) {
            const double fx = (i + 0.5) / (steps * 4), fy = (j + 0.5) / steps;
            const Uint32 want = at(picture, inPicture.x + static_cast<int>(fx * inPicture.w),
                                   inPicture.y + static_cast<int>(fy * inPicture.h));
            const Uint32 got = at(screen, onScreen.x + static_cast<int>(fx * onScreen.w),
                                  onScreen.y + static_cast<int>(fy * onScreen.h));
            // Keeps the top two bits of each channel, so slight shades count as one colour.
            colours.insert(want & 0xC0C0C0);
            ++all;
            same += near(want, got) ? 1 : 0;
        }
    // An area of one coarse colour would match any plain background, so it never counts as shown.
    // Otherwise 80% must agree: 1844 of the 2304 points.
    return colours.size() > 1 && same * 10 >= all * 8;
}

} // namespace layout
