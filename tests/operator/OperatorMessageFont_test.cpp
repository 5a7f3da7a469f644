// The operator's message boxes are readable on a fresh database, before any
// screen has declared the message font's size.
#include <gtest/gtest.h>

#include "terminal/gui/comp/SDLTrueTypeFont.h"
#include "support/SetupMenuTest.h"

namespace {

class OperatorMessageFont : public SetupMenuTest {
protected:
    void SetUp() override
    {
        Prepare();
        Start();
        StartMenu();
    }
};

TEST_F(OperatorMessageFont, AFreshDatabaseGivesTheBoxesAReadableSize)
{
    const tavik_sdl2::TAppParam* size = app.GetParam("FONT_SZ_MSG_BOX", 15);
    ASSERT_TRUE(size == nullptr || size->IsNull()) << "no screen declared it";
    ASSERT_NE(TMenuPanelBase::pFont, nullptr);
    EXPECT_GE(TMenuPanelBase::pFont->getHeight(), 15);
    // A line of a box, as wide as a person reads it.
    EXPECT_GE(TMenuPanelBase::pFont->getWidth("PARAMETERS SAVED!"), 100);
}

} // namespace
