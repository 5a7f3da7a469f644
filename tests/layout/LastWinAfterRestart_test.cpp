// After a restart the last-win tile shows the last number drawn: the running
// station, started over a history whose newest round drew 35, paints the
// tile as the picture of 35, not the first picture of its list (0).
#include "station/PaintedStation.h"

#include <SDL2/SDL_image.h>
#include <unistd.h>

#include "MyUtils.h"
#include "panel-art/PanelArt.h"
#include "support/PaintedStyle.h"
#include "support/PlayerScreenReading.h"
#include "terminal/gui/comp/TStyleImageList.h"

namespace station_test {
namespace {

class LastWinAfterRestart : public PaintedStation, public ::testing::WithParamInterface<PaintedStyleCase> {
protected:
    LastWinAfterRestart()
    {
        const PaintedStyleCase& style = GetParam();
        UsePaintedStyle(style);
        // Rounds played before the restart, the newest drawing 35.
        std::vector<TempDatabase::Statement> rows;
        const int drawn[] = {4, 12, 0, 35};
        for (int game = 0; game < 4; ++game)
            rows.push_back({"INSERT INTO GAME_PHASE_DATA (GAME_ID, RNG_ID, GAME_STEP, WIN_NUM, GAME_CLOSED) VALUES "
                            "(?, 'WHEEL_1', 9, ?, CURRENT_TIMESTAMP)",
                            {std::to_string(100 + game), std::to_string(drawn[game])}});
        tdb.ExecAll(rows);
    }
};

// How many pixels of the tile on the screen differ from a picture.
int Differing(const SDL_Surface* screen, const SDL_Rect& tile, const std::string& file)
{
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (loaded == nullptr)
        return -1;
    ScreenPicture picture(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
    SDL_FreeSurface(loaded);
    int differ = 0;
    for (int y = 0; y < std::min(tile.h, picture->h); ++y)
        for (int x = 0; x < std::min(tile.w, picture->w); ++x)
            differ += !NearColour(PictureAt(screen, tile.x + x, tile.y + y), PictureAt(picture.get(), x, y), 24);
    return differ;
}

TEST_P(LastWinAfterRestart, TheTileShowsTheLastNumberDrawn)
{
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        // The history read: its newest number heads the win numbers.
        const auto tileAt = [&] {
            return OnDraw<SDL_Rect>(station, [&] {
                const TStyleImageList* tile = Panel(station)->pilLastWinNumber;
                if (tile == nullptr || !ShownOnScreen(tile))
                    return SDL_Rect{0, 0, 0, 0};
                int x = 0, y = 0;
                tile->getAbsolutePosition(x, y);
                return SDL_Rect{x, y, tile->getWidth(), tile->getHeight()};
            });
        };
        ASSERT_TRUE(WaitLong([&] { return tileAt().w > 0 || (usleep(20000), false); })) << "no last-win tile";
        const std::string pictures = MyUtils::ImageDir() + "/WinNumbers/LastWin";
        int as35 = -1, as0 = -1;
        EXPECT_TRUE(WaitLong([&] {
            const ScreenPicture screen = Screen(station);
            if (!screen)
                return usleep(20000), false;
            as35 = Differing(screen.get(), tileAt(), pictures + "35.png");
            as0 = Differing(screen.get(), tileAt(), pictures + "0.png");
            return (as35 >= 0 && as35 < as0) || (usleep(50000), false);
        })) << "the tile is not the picture of 35: " << as35 << " pixels differ from it, " << as0 << " from 0's";
    });
}

INSTANTIATE_TEST_SUITE_P(Styles, LastWinAfterRestart,
                         ::testing::Values(PaintedStyleCase{"NARO", boardgeo::STYLE_NARO, "OEM_SKIN2",
                                                            panelart::PaintNaroPanel},
                                           PaintedStyleCase{"FYO", boardgeo::STYLE_FYO, "OEM_SKIN2",
                                                            panelart::PaintFyoStyle}),
                         [](const ::testing::TestParamInfo<PaintedStyleCase>& info) {
                             // Not "<style>" alone: the layout check's script
                             // runs the cases that end so, one style a process.
                             return std::string(info.param.name) + "Restart";
                         });

} // namespace
} // namespace station_test
