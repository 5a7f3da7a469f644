// The screen saver's picture is decoded when the saver first shows: the
// first picture of the running KORVA station with the saver up is its first
// slide whole, as the style's saver picture paints it.
#include "station/StationScreen.h"

#include <unistd.h>

#include "KorvaStyleArt.h"
#include "MyUtilsImages.h"
#include "terminal/gui/system/TScreenSaver.h"

namespace station_test {
namespace {

class SaverFirstShow : public StationScreenFixture {
protected:
    SaverFirstShow()
    {
        EXPECT_TRUE(PaintKorvaStyle(folder + "/assets"));
        Setting("TOUCH_TYPE", "1");
        Setting("SCREEN_SAVER", "1");
    }
};

TEST_F(SaverFirstShow, TheFirstFrameShowsTheFirstSlideWhole)
{
    RunStation([&](StationUnderTest& station) {
        ASSERT_NO_FATAL_FAILURE(OpenBetting(station, 0));
        auto* saver = dynamic_cast<TScreenSaver*>(station.GetModuleByName("ScreenSaver1"));
        ASSERT_NE(saver, nullptr);
        // The saver sleeps one minute in four, by the station's number.
        ScreenPicture first(nullptr, SDL_FreeSurface);
        ASSERT_TRUE(WaitForStation([&] {
            first = Screen(station, [&] { return saver->isVisible(); });
            return first != nullptr || (usleep(20000), false);
        })) << "no screen saver";

        SDL_Surface* loaded = IMG_Load((MyUtils::ImageDir() + "ScreenSaver.jpg").c_str());
        ASSERT_NE(loaded, nullptr);
        ScreenPicture painted(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
        SDL_FreeSurface(loaded);
        ASSERT_TRUE(painted);
        ASSERT_GE(painted->w, first->w);
        ASSERT_GE(painted->h, first->h);
        int differ = 0;
        for (int y = 0; y < first->h; ++y)
            for (int x = 0; x < first->w; ++x)
                differ += !NearColour(PictureAt(first.get(), x, y), PictureAt(painted.get(), x, y), 6);
        EXPECT_LT(differ, first->w * first->h / 100) << "the first slide as painted, at the first show";
    });
}

} // namespace
} // namespace station_test
