#pragma once
// What a screen of the running station shows, read from its widgets and
// from one frame drawn whole: every text with where its letters lie, the
// box its widget lets it show in and its colour; every button's painted
// face; the message boxes shown and what they say; the panels drawn over
// others. Texts drawn straight by a widget (grids, edits, list rows) are
// caught as the frame draws them; the cached captions of labels and buttons
// come from the widgets and from where the frame puts their pictures.
// Draw thread only.
#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "support/ScreenPicture.h"

namespace gcn {
class Gui;
class Widget;
} // namespace gcn

namespace tavik_sdl2 {
class TGuiComponent;
}

namespace layout {

struct Text {
    std::string text;
    // The widget that draws it, named for a person (class, id or caption).
    std::string owner;
    const void* widget = nullptr;
    // Where its letters lie on the screen, uncut.
    SDL_Rect ink{0, 0, 0, 0};
    // Where it may show: its widget's box (a grid's cell, a label's box) cut
    // by the parents' boxes and the screen.
    SDL_Rect box{0, 0, 0, 0};
    // Its size as the font sets it, and as drawn (a widget may shrink it
    // to fit).
    int naturalW = 0, naturalH = 0;
    int drawnH = 0;
    SDL_Color colour{0, 0, 0, 255};
    bool colourKnown = false;
    // A picture of a text (a caption image, a bitmap-font line): no colour
    // known, its picture's box taken for its letters.
    bool picture = false;
    // Drawn faded (a table control in the racetrack view): not seen.
    bool faded = false;
    // The caption of a button that is disabled: greyed on purpose.
    bool inactive = false;
    // A label's line: the label's box is where the panel's art frames it.
    bool label = false;
    // The panel it belongs to (its nearest page, box or overlay), and when
    // it is drawn in the frame.
    const void* layer = nullptr;
    int order = 0;
    // Its widget and the widgets it lies in.
    std::vector<const void*> chain;
};

// A button as a person sees it: where its face is painted and whether it
// takes a touch.
struct Face {
    std::string name;
    const gcn::Widget* widget = nullptr;
    // Its box, and that box cut by its parents and the screen.
    SDL_Rect face{0, 0, 0, 0};
    SDL_Rect shown{0, 0, 0, 0};
    bool enabled = false;
    // Drawn faded out (a table control in the racetrack view).
    bool faded = false;
    // A face of its own: a picture or a caption (an invisible touch area
    // over a picture of the panel has neither).
    bool drawsItself = false;
    // Its touches go to its parent, which acts for it (a slider's knob).
    bool delegates = false;
    // A face painted of its own (a picture or the toolkit's frame), not a
    // caption alone over the art under it.
    bool picture = true;
    // A picture only: a disabled button with no caption of any kind, drawn
    // as a frame behind what lies in it (a title, a figure).
    bool frame = false;
    const void* layer = nullptr;
    int order = 0;
    std::vector<const void*> chain;
};

// A message box shown and its lines joined by '|'.
struct Box {
    std::string name;
    std::string text;
    SDL_Rect area{0, 0, 0, 0};
    const void* widget = nullptr;
    int order = 0;
    std::vector<const void*> chain;
    // The pop-up beside the finger (which lies over nothing a person needs).
    bool popup = false;
    // Its box uncut by its parents and the screen.
    SDL_Rect whole{0, 0, 0, 0};
};

// Something drawn with a ground of its own (a page, a box, a picture over
// the screen): what lies under it from an earlier panel is hidden.
struct Cover {
    std::string name;
    SDL_Rect area{0, 0, 0, 0};
    const void* widget = nullptr;
    const void* layer = nullptr;
    int order = 0;
    // A message box (which nothing should lie over).
    bool box = false;
};

// A bet cell of the board's view shown, where a person reads and touches
// it: its outline on the screen (closed, the first point again at the end)
// and the box round it.
struct Cell {
    std::string name;
    SDL_Rect area{0, 0, 0, 0};
    std::vector<SDL_Point> outline;
    // The board's panel and when it is drawn; the widgets it lies in.
    const void* layer = nullptr;
    int order = 0;
    std::vector<const void*> chain;
};

struct Reading {
    std::vector<Text> texts;
    std::vector<Cell> cells;
    std::vector<Face> faces;
    std::vector<Box> boxes;
    std::vector<Cover> covers;
    int width = 0, height = 0;
    // Narrowed to widgets over the screen (the operator's menu).
    bool narrowed = false;
};

// The toolkit's tree read and one frame of it drawn whole into a picture of
// the screen (ARGB), with the station's overlays (help, screen saver) that
// show drawn over it, each a cover of what lies under it. Null when the
// renderer could not be read.
ScreenPicture ReadScreen(gcn::Gui* gui, SDL_Renderer* renderer,
                         const std::vector<tavik_sdl2::TGuiComponent*>& overlays, Reading& reading);

// Where the letters of a text in a TrueType font lie when its line is drawn
// at (x, y) with the font's line height: the glyphs' own top and bottom.
// `ttfFont` is a TTF_Font.
SDL_Rect InkOf(void* ttfFont, const std::string& text, int x, int y, int width, int lineHeight);

// The widget named for a person: its class, then its action id or caption.
std::string WidgetName(const gcn::Widget* widget);

} // namespace layout
