#pragma once
// What is wrong on a screen, from its reading and its picture:
//   cut        a text's letters outside the box it is drawn in (cut by it,
//              or running out of it); off the screen;
//   squeezed   a text shrunk to fit its box until it is hard to read;
//   overlap    a text drawn over another text;
//   button     a text and a button of another widget over each other;
//   covered    a text or a button partly under a panel of its own page;
//   contrast   a text whose colour stands out from what lies under it by
//              less than a readable ratio (a disabled button's caption,
//              greyed on purpose, by less than a lower one);
//   box        a message box that says nothing, or "?";
//   box-under  a message box with something drawn over it;
//   box-cuts   a message box over part of another widget's text, of the
//              box a label's line is laid out in (where the art frames
//              it) or of a button: a person sees it cut;
//   box-stack  two message boxes over each other (one state, one box);
//   over-cell  a button drawn over a bet cell of the board's view shown;
//   popup-over the pop-up beside the finger over a button or another
//              message box, or off the screen;
//   unpainted  a button that takes touches where nothing is painted (or
//              that is drawn faded out), or cut by its panel or the screen;
//   dead       a touch at a button's painted centre that it does not take
//              (found by the touch probe, see LayoutProbe.h), or a key of
//              a picture (the help's) that does not do what it says;
//   stuck      a page its Exit does not leave, or that shows none;
//   caption-arrow a value select's caption that ends less than a clear gap
//              before its left arrow (see ChooserCaptions.h).
// A fault's key names it without its figures, for the list of faults known
// and not yet mended.
#include <SDL2/SDL.h>

#include <set>
#include <string>
#include <vector>

#include "support/LayoutReading.h"

namespace layout {

struct Fault {
    std::string kind;
    std::string text;
    std::string owner;
    SDL_Rect where{0, 0, 0, 0};
    std::string detail;
    // Known and not yet mended (not failed).
    bool known = false;
};

// The lowest contrast ratio a text may have with its ground (the ratio of
// the lighter colour's relative luminance plus 0.05 to the darker's).
constexpr double kReadableContrast = 3.0;
// A disabled button's caption is greyed (white greys to #686868, 1.6 to 1.8
// on the faces the styles paint), but it must not fade into its face: a
// person still reads what the button would do.
constexpr double kGreyedContrast = 1.5;
// A text drawn lower than this many pixels cannot be read.
constexpr int kSmallestLetters = 8;
// The gap that keeps two boxes apart: closer, one stands on the other.
constexpr int kBoxGap = 8;
// A button's box with fewer edges than this shows only the ground.
constexpr int kPaintedEdges = 20;

// The contrast ratio of two colours.
double ContrastRatio(SDL_Color a, SDL_Color b);

// The texts of the reading a person sees: not faded, not hidden under a
// panel drawn later.
bool Seen(const Reading& reading, const Text& text);
bool Seen(const Reading& reading, const Face& face);

std::vector<Fault> CheckScreen(const SDL_Surface* picture, const Reading& reading);

// The reading narrowed to the texts, buttons and boxes that lie in one of
// the widgets (the screen a person works, e.g. the operator's pages over
// the player screen); what covers them stays.
void KeepOnly(Reading& reading, const std::vector<const void*>& roots);

// The fault without figures: "<kind> <text> @ <owner>" with each digit a 9.
std::string FaultKey(const Fault& fault);

// The faults known per style and screen (tests/layout/known-faults.txt):
// lines "<style> <screen> <kind> <text>", '*' any style or screen, '#'
// starts a comment.
class KnownFaults {
public:
    explicit KnownFaults(const std::string& file);
    bool Known(const std::string& style, const std::string& screen, const Fault& fault) const;
    // The line that would list the fault.
    static std::string Line(const std::string& style, const std::string& screen, const Fault& fault);

private:
    struct Entry {
        std::string style, screen, kind, text;
    };
    std::vector<Entry> mEntries;
};

// The picture with each fault framed and numbered, written as PNG.
bool WriteMarked(const SDL_Surface* picture, const std::vector<Fault>& faults, const std::string& file);

} // namespace layout
