// The screen saver over a running GUI module: its slide show draws a frame
// when the slide changes and none in between.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "components/TScrollingComponent.h"
#include "Ticks.h"
#include "support/SoftwareWindowTest.h"
#include "support/TestImages.h"
#include "terminal/gui/system/TScreenSaver.h"

using tavik_sdl2::TApplication;

namespace {

class ScreenSaverFramesTest : public SoftwareWindowTest {
protected:
    bool TurnDraws()
    {
        // Draws first and moves the clock afterwards, so a change made between turns is drawn at
        // the very time it was made.
        const auto before = gui->DrawnFrames();
        EXPECT_EQ(0, gui->draw());
        ticks.Advance(16);
        return gui->DrawnFrames() > before;
    }
    // Counts the turns that drew, not the turns taken: 60 turns stand for 960 ms.
    int DrawnOf(int turns)
    {
        int drawn = 0;
        for (int i = 0; i < turns; ++i)
            drawn += TurnDraws() ? 1 : 0;
        return drawn;
    }

    tavik_sdl2::ManualTicks ticks{1000};
};

TEST_F(ScreenSaverFramesTest, AShownSlideShowDrawsOnlyWhenItsSlideChanges)
{
    const std::string strip = TestImagePath("saver-slides.png");
    ASSERT_TRUE(WriteStripPng(strip, 64, 64, {SDL_Color{255, 0, 0, 255}, SDL_Color{0, 0, 255, 255}}));
    app.setStatus(TApplication::APP_RUNNING);
    auto* saver = new TScreenSaver(renderer, 0, 0, 64, 64, "ScreenSaver1");
    auto* slides = new TScrollingImage(renderer, 0, 0, 64, 64, "ScreenSaverImage");
    saver->AddComponent(slides);
    slides->LoadImage(strip);
    slides->setOrientation(true);
    slides->SetFromBegin(true);
    gui->AddComponent(saver);
    saver->Show();
    // How many frames the first showing takes is left open; these turns let it settle before the
    // exact counts below.
    EXPECT_GE(DrawnOf(5), 1);

    EXPECT_EQ(DrawnOf(60), 0);
    for (int slide = 0; slide < 2; ++slide) {
        slides->ShowNext();
        // One frame in 60 turns: the new slide appears at once, without frames of a movement in
        // between.
        EXPECT_EQ(DrawnOf(60), 1) << slide;
    }
    EXPECT_EQ(DrawnOf(60), 0);

    // As in the other saver test, the application leaves its running state before the component is
    // removed.
    app.setStatus(TApplication::APP_STARTUP);
    gui->RemoveComponent(saver, true);
    std::remove(strip.c_str());
}

} // namespace
