#pragma once
// A style's betting board on the real betting client: the roulette client
// and bet book over a station database, the layout loaded as
// "BoardGraphics1" from a test skin whose colours encode the cell and the
// look, the board panel in a toolkit screen of the style's size, and the
// playboard fed with real SDL mouse events.
//
//   BoardStation b(boardgeo::STYLE_KORVA, false);
//   b.cs.OpenBets(); b.Touch(x, y); b.Frame();
//   EXPECT_EQ(b.Pixel(x, y), ...);
#include <cstdint>
#include <memory>

#include "support/RouletteClientStation.h"
#include "support/WidgetHarness.h"
#include "terminal/gui/player/TPlayboard.h"
#include "terminal/gui/comp/TBoardGraphicsLayout.h"
#include "terminal/gui/player/TBoardPanel.h"

class BoardStation {
public:
    BoardStation(boardgeo::TBoardStyle style, bool doubleZero);
    ~BoardStation();
    BoardStation(const BoardStation&) = delete;
    BoardStation& operator=(const BoardStation&) = delete;

    // The skin colour (0xRRGGBB) of a cell in a look (0 normal, 1 highlighted, 2 won).
    static uint32_t SkinColour(int id, int look, bool track);
    // The colour of chip picture i.
    static uint32_t ChipColour(int i) { return 0x2000F0u + static_cast<uint32_t>(i) * 0x000800u; }
    // The cell and look a skin colour stands for; false for another colour.
    static bool ReadSkin(uint32_t rgb, int& id, int& look);

    // A finger down and up at a screen point, through the playboard.
    void Touch(int x, int y);
    int Mouse(uint32_t type, int x, int y);
    // Switches to the table or the racetrack and lets the cross-fade end.
    void ShowView(bool track);
    // The draw thread's work, the actions and the tasks, then one frame.
    void Frame();
    uint32_t Pixel(int x, int y) { return h.Pixel(x, y) & 0xFFFFFF; }
    // A point inside a cell's outline (its centroid), on the screen.
    SDL_Point Inside(const TBoardButton* cell) const;

    RouletteClientStation cs;
    WidgetHarness h;
    TBoardGraphicsLayout* board = nullptr;
    TBoardPanel* panel = nullptr;
    TPlayboard* pb = nullptr;
    int loadResult = -1;

private:
    tavik_sdl2::TFlavour mFlavour;
    SDL_Surface* mSkin[8] = {};
};
