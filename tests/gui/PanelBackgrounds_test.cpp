// The operator pages' backgrounds on a real toolkit screen: known by their
// size at the start, painted from their file at their first drawing.
#include <gtest/gtest.h>

#include "MyUtilsImages.h"
#include "support/PanelStatics.h"
#include "support/WidgetHarness.h"
#include "terminal/gui/comp/TFirstDrawImage.h"
#include "terminal/gui/panel/TPanelBase.h"

namespace {

TEST(PanelBackgrounds, PageBackgroundIsPaintedAtItsFirstDrawingNotBefore)
{
    ResetPanelStatics();
    {
        WidgetHarness h{320, 240};
        h.WritePng("AdminPanel2.png", 60, 40, 0x3366CC);
        h.WritePng("SetupPanel2.png", 50, 30, 0x22AA44);
        auto* panel = new TPanelBase(h.top, 0, 0, 100, 100);
        auto* admin = dynamic_cast<TFirstDrawImage*>(TPanelBase::pAdminPanelImg);
        ASSERT_NE(admin, nullptr);
        EXPECT_EQ(admin->getWidth(), 60);
        EXPECT_EQ(admin->getHeight(), 40);
        // The log and setup pages share one picture.
        EXPECT_EQ(TPanelBase::pSetupPanelImg, TPanelBase::pLogPanelImg);
        EXPECT_EQ(TPanelBase::pCountersPanelImg, nullptr); // no file
        panel->SetBackgroundImage(admin);
        h.Frame();
        EXPECT_FALSE(admin->IsMade()); // its page not shown
        EXPECT_EQ(h.Pixel(10, 10), 0x000000u);

        panel->setVisible(true);
        h.Frame();
        EXPECT_TRUE(admin->IsMade());
        EXPECT_EQ(h.Pixel(0, 0), 0x3366CCu);
        EXPECT_EQ(h.Pixel(59, 39), 0x3366CCu);
        EXPECT_EQ(h.Pixel(60, 40), 0x000000u);
        h.top->remove(panel);
        delete panel;
        ResetPanelStatics();
    }
}

// The screen looks the panels cut their buttons from: a piece comes from the
// decoded pixels while the loader holds them, with no texture of the whole
// look; once they are gone, from the look's file.
TEST(PanelBackgrounds, ButtonPiecesComeFromTheDecodedLookWithoutItsWholeTexture)
{
    ResetPanelStatics();
    {
        WidgetHarness h{320, 240};
        h.WritePng("Look.png", 100, 80, 0x3366CC);
        // The decoded pixels differ from the file's where the piece is cut.
        SDL_Surface* decoded = SDL_CreateRGBSurfaceWithFormat(0, 100, 80, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(decoded, nullptr);
        SDL_FillRect(decoded, nullptr, 0xFF3366CC);
        SDL_Rect block{40, 20, 30, 10};
        SDL_FillRect(decoded, &block, 0xFF22AA44);
        TFirstDrawImage* look = TFirstDrawImage::FromDecoded(MyUtils::ImageDir() + "Look.png", decoded, 90, 70, 0);
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(look->getWidth(), 90);
        EXPECT_EQ(look->getHeight(), 70);

        auto* fromPixels = new TPanelBase(h.top, 0, 0, 30, 10);
        fromPixels->SetBackgroundImage(fromPixels->SubImage(look, 40, 20, 30, 10, 0));
        EXPECT_FALSE(look->IsMade());
        look->ForgetDecoded();
        SDL_FreeSurface(decoded);
        auto* fromFile = new TPanelBase(h.top, 100, 0, 30, 10);
        fromFile->SetBackgroundImage(fromFile->SubImage(look, 40, 20, 30, 10, 0));
        EXPECT_TRUE(look->IsMade());

        for (TPanelBase* panel : {fromPixels, fromFile})
            panel->setVisible(true);
        h.Frame();
        EXPECT_EQ(h.Pixel(0, 0), 0x22AA44u);
        EXPECT_EQ(h.Pixel(29, 9), 0x22AA44u);
        EXPECT_EQ(h.Pixel(30, 10), 0x000000u);
        EXPECT_EQ(h.Pixel(100, 0), 0x3366CCu);
        EXPECT_EQ(h.Pixel(129, 9), 0x3366CCu);
        for (TPanelBase* panel : {fromPixels, fromFile}) {
            h.top->remove(panel);
            delete panel;
        }
        gcn::Image::decRef(look);
        ResetPanelStatics();
    }
}

} // namespace
