// The screen saver's picture is decoded when the saver first shows: the
// running KORVA station with the saver up shows its first slide whole, as
// the style's saver picture paints it.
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

TEST_F(SaverFirstShow, ItsFirstShowShowsTheFirstSlideWhole)
{
    RunStation([&](StationUnderTest& station) {
        ASSERT_NO_FATAL_FAILURE(OpenBetting(station, 0));
        auto* saver = dynamic_cast<TScreenSaver*>(station.GetModuleByName("ScreenSaver1"));
        ASSERT_NE(saver, nullptr);
        // The saver sleeps one minute in four, by the station's number.
        ASSERT_TRUE(WaitForStation([&] { return saver->isVisible() || (usleep(20000), false); }))
            << "no screen saver";

        SDL_Surface* loaded = IMG_Load((MyUtils::ImageDir() + "ScreenSaver.jpg").c_str());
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

} // namespace
} // namespace station_test
