// The jackpot pot display's thousands dot and decimal comma as painted for
// NARO, PERUX, TRIVEXA and KORVA (each of its levels): the display hangs a mark a third of its height
// below the digits' top, so the mark's dot must end on the digits' baseline
// and stay small beside them, not a block below the figure.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

#include "panel-art/PanelArt.h"

namespace {

struct Rows {
    int top = -1, bottom = -1; // lit rows, bottom exclusive
};

// The rows of a picture's area whose pixels are drawn (alpha over half).
Rows LitRows(SDL_Surface* s, int y0, int h)
{
    Rows r;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr)
        return r;
    for (int y = y0; y < y0 + h && y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x) {
            const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
            if (p[3] > 128) {
                if (r.top < 0)
                    r.top = y - y0;
                r.bottom = y - y0 + 1;
                break;
            }
        }
    SDL_FreeSurface(rgba);
    return r;
}

struct PotCase {
    const char* name;
    std::function<bool(const std::string&)> paint;
    const char* digits;
    const char* dot;
    const char* comma;
};

TEST(PotMarks, TheDotAndCommaSitSmallOnTheDigitsBaseline)
{
    const PotCase cases[] = {
        {"NARO and PERUX", panelart::PaintPotDigits, "JackpotCypherNumbers.png", "JackpotCypherDot.gif",
         "JackpotCypherComma.gif"},
        {"TRIVEXA", panelart::PaintTrivexaPanel, "JackpotCypherNumbers.png", "JackpotCypherDot.gif",
         "JackpotCypherComma.gif"},
        {"KORVA gold", panelart::PaintKorvaPanel, "Fonts/GoldNumbersSmall.png", "Fonts/GoldDot.png",
         "Fonts/GoldComma.png"},
        {"KORVA silver", panelart::PaintKorvaPanel, "Fonts/SilverNumbersSmall.png", "Fonts/SilverDot.png",
         "Fonts/SilverComma.png"},
    };
    ASSERT_EQ(SDL_Init(0), 0);
    for (const PotCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("pot-marks-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(c.paint(folder.string()));
        SDL_Surface* digits = IMG_Load((folder / c.digits).c_str());
        ASSERT_NE(digits, nullptr);
        const int cell = digits->h / 11;
        // The digits' extent: from the highest top to the lowest bottom of 0-9.
        int top = cell, bottom = 0;
        for (int k = 0; k < 10; ++k) {
            const Rows d = LitRows(digits, k * cell, cell);
            ASSERT_GE(d.top, 0);
            top = std::min(top, d.top);
            bottom = std::max(bottom, d.bottom);
        }
        SDL_FreeSurface(digits);
        for (const char* file : {c.dot, c.comma}) {
            SCOPED_TRACE(file);
            SDL_Surface* mark = IMG_Load((folder / file).c_str());
            ASSERT_NE(mark, nullptr);
            ASSERT_EQ(mark->h, cell);
            const Rows m = LitRows(mark, 0, mark->h);
            const int shift = mark->h / 3;
            SDL_FreeSurface(mark);
            ASSERT_GE(m.top, 0);
            // Its dot starts inside the digits' lower half...
            EXPECT_GE(m.top + shift, (top + bottom) / 2);
            EXPECT_LT(m.top + shift, bottom);
            // ...and only the comma's tail may hang a little below them.
            EXPECT_LE(m.bottom + shift, bottom + (bottom - top) / 4);
            EXPECT_LE(m.bottom - m.top, (bottom - top) / 2);
        }
        std::filesystem::remove_all(folder);
    }
}

} // namespace
