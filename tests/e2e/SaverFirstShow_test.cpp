// The screen saver's picture is decoded when the saver first shows: the
// running station with the saver up shows its first slide whole, as the
// style's saver picture paints it (UDN loads a PNG, the others a JPEG), and
// steps through a wide picture's slides.
#include "station/PaintedStation.h"

#include <unistd.h>

#include <filesystem>
#include <vector>

#include "MyUtilsImages.h"
#include "StyleArt.h"
#include "panel-art/PanelArt.h"
#include "support/PaintedStyle.h"
#include "support/TestImages.h"
#include "terminal/gui/system/TScreenSaver.h"

namespace station_test {
namespace {

class SaverFirstShow : public PaintedStation, public ::testing::WithParamInterface<PaintedStyleCase> {
protected:
    SaverFirstShow()
    {
        const PaintedStyleCase& style = GetParam();
        UsePaintedStyle(style);
        Setting("SCREEN_SAVER", "1");
    }

    // Bets open and no input since: the saver comes up.
    void SaverUp(StationUnderTest& station, TScreenSaver*& saver)
    {
        ASSERT_NO_FATAL_FAILURE(OpenBetting(station, 0));
        saver = dynamic_cast<TScreenSaver*>(station.GetModuleByName("ScreenSaver1"));
        ASSERT_NE(saver, nullptr);
        // The saver sleeps one minute in four, by the station's number.
        ASSERT_TRUE(WaitForStation([&] { return saver->isVisible() || (usleep(20000), false); }))
            << "no screen saver";
    }
};

// The file the style's saver loads.
std::string SaverPictureName()
{
    return std::string("ScreenSaver.") + (std::string(SaverFirstShow::GetParam().name) == "UDN" ? "png" : "jpg");
}

TEST_P(SaverFirstShow, ItsFirstShowShowsTheFirstSlideWhole)
{
    RunStation([&](StationUnderTest& station) {
        TScreenSaver* saver = nullptr;
        ASSERT_NO_FATAL_FAILURE(SaverUp(station, saver));

        SDL_Surface* loaded = IMG_Load((MyUtils::ImageDir() + SaverPictureName()).c_str());
        ASSERT_NE(loaded, nullptr);
        ScreenPicture painted(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
        SDL_FreeSurface(loaded);
        ASSERT_TRUE(painted);
        // A screenshot reads the frame drawn last, which may still be the one
        // before the saver showed: look until a frame with the saver up is
        // its first slide as painted.
        int differ = -1;
        ASSERT_TRUE(WaitForStation([&] {
            ScreenPicture shown = Screen(station, [&] { return saver->isVisible(); });
            if (!shown || painted->w < shown->w || painted->h < shown->h)
                return usleep(20000), false;
            differ = 0;
            for (int y = 0; y < shown->h; ++y)
                for (int x = 0; x < shown->w; ++x)
                    differ += !NearColour(PictureAt(shown.get(), x, y), PictureAt(painted.get(), x, y), 6);
            return differ < shown->w * shown->h / 100 || (usleep(20000), false);
        })) << "the saver's first slide as painted; pixels differing last: " << differ;
    });
}

// Two screens wide, one red and one blue: the saver shows them in turn, each
// whole.
TEST_P(SaverFirstShow, AWidePictureShowsItsSlidesInTurn)
{
    std::vector<std::string> pictures;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder + "/assets"))
        if (entry.path().filename() == SaverPictureName())
            pictures.push_back(entry.path().string());
    ASSERT_FALSE(pictures.empty());
    SDL_Surface* painted = IMG_Load(pictures.front().c_str());
    ASSERT_NE(painted, nullptr);
    // The painted strip holds two screen-sized slides side by side.
    const int w = painted->w / 2, h = painted->h;
    SDL_FreeSurface(painted);
    const SDL_Color red{220, 0, 0, 255}, blue{0, 0, 220, 255};
    // Any picture format under the name the station looks for.
    for (const std::string& path : pictures)
        ASSERT_TRUE(WriteStripPng(path, w, h, {red, blue}));

    RunStation([&](StationUnderTest& station) {
        TScreenSaver* saver = nullptr;
        ASSERT_NO_FATAL_FAILURE(SaverUp(station, saver));
        int differ = -1;
        auto shows = [&](const SDL_Color& colour) {
            ScreenPicture shown = Screen(station, [&] { return saver->isVisible(); });
            if (!shown)
                return usleep(20000), false;
            const Uint32 want = SDL_MapRGB(shown->format, colour.r, colour.g, colour.b);
            differ = 0;
            for (int y = 0; y < shown->h; ++y)
                for (int x = 0; x < shown->w; ++x)
                    differ += !NearColour(PictureAt(shown.get(), x, y), want, 6);
            return differ < shown->w * shown->h / 100 || (usleep(20000), false);
        };
        for (const SDL_Color& slide : {red, blue, red})
            ASSERT_TRUE(WaitForStation([&] { return shows(slide); }))
                << "slide " << int(slide.r) << "," << int(slide.b) << " whole; pixels differing last: " << differ;
    });
}

INSTANTIATE_TEST_SUITE_P(Styles, SaverFirstShow,
                         ::testing::Values(PaintedStyleCase{"KORVA", boardgeo::STYLE_KORVA, "OEM_SKIN1",
                                                            panelart::PaintKorvaPanel},
                                           PaintedStyleCase{"UDN", boardgeo::STYLE_UDN, "OEM_SKIN1",
                                                            panelart::PaintUdnPanel}),
                         StyleName);

} // namespace
} // namespace station_test
