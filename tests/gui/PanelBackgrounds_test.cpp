// The operator pages' backgrounds on a real toolkit screen: known by their
// size at the start, painted from their file at their first drawing.
#include <gtest/gtest.h>

#include "support/PanelStatics.h"
#include "support/WidgetHarness.h"
#include "terminal/gui/system/TFirstDrawImage.h"
#include "terminal/gui/system/TPanelBase.h"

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

} // namespace
