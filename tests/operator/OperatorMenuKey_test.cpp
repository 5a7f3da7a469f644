// The operator menu follows the key: a key taken out closes it, and the key
// back opens it again, also when a page was opened while the menu was still
// fading in.
#include <gtest/gtest.h>

#include "support/SetupMenuTest.h"
#include "terminal/keys/TAdminKeySystem.h"
#include "terminal/gui/operator/TPanelMenu.h"
#include "terminal/gui/operator/TSetupPanel.h"

namespace {

class OperatorMenuKey : public SetupMenuTest {
protected:
    void SetUp() override
    {
        Prepare();
        Start();
        StartMenu();
    }
    void KeyIn() { ASSERT_EQ(keys->KeyIn(TAdminKeySystem::ONE_SHOT_GATE_CODE, RightsWithout({})), 0); }
};

TEST_F(OperatorMenuKey, TheKeyBackReopensAMenuLeftForAPageWhileItFadedIn)
{
    KeyIn();
    // The menu shows and starts its fade; "Setup" is touched before the
    // fade has ended.
    h.RunActions();
    h.Frame();
    ASSERT_TRUE(menu->isVisible());
    TapCentre(h, FindByActionId(menu, "btnSetup"));
    Settle();
    ASSERT_TRUE(menu->SetupPanel()->isVisible());
    ASSERT_FALSE(menu->isVisible());

    keys->KeyOut();
    Settle();
    ASSERT_FALSE(TPanelMenu::IsAttendantMenuOpened());

    KeyIn();
    Settle();
    EXPECT_TRUE(menu->isVisible()) << "the key back opens the menu";
}

} // namespace
