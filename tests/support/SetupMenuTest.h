#pragma once
// The operator menu of the station on a real database, for the tests of the
// setup pages: an operator key system, the menu itself, and a page opened
// the way an operator does it (key in, "Setup" and the page's button tapped).
//
//   class MyTest : public SetupMenuTest {
//       void SetUp() override { Prepare(); tdb.Exec(...); Start(); StartMenu(); }
//   };
//   auto* page = OpenSetupPage<TSASConfigPanel>("btn13", RightsWithout({26}));
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "support/MenuTouch.h"
#include "support/OperatorPageTest.h"
#include "terminal/keys/TAdminKeySystem.h"
#include "terminal/gui/comp/TMessageBox.h"
#include "terminal/gui/operator/TPanelMenu.h"
#include "terminal/gui/operator/TSetupPanel.h"

class SetupMenuTest : public OperatorPageTest {
public:
    // Every right but the ones given.
    static std::string RightsWithout(std::initializer_list<int> missing)
    {
        std::string rights(64, 'y');
        for (int right : missing)
            rights[size_t(right)] = 'n';
        return rights;
    }

protected:
    // After Start: the key system and the menu.
    void StartMenu()
    {
        keys = new TAdminKeySystem();
        ASSERT_EQ(keys->Init(&app, "AdminKeySystem1", nullptr, 0), 0);
        keys->Enable();
        TPanelBase::pAdminKeySystem = keys;
        menu = new TPanelMenu(h.top, 0, 0, 1280, 1024);
    }
    // The key in (a software key with these rights, or a key's code), then
    // "Setup" and the page's button tapped; the setup menu's page is given
    // whether it opened or not.
    void OpenFromMenu(const std::string& button, const std::string& rights, const std::string& code = std::string())
    {
        if (code.empty())
            EXPECT_EQ(keys->KeyIn(TAdminKeySystem::ONE_SHOT_GATE_CODE, rights), 0);
        else
            keys->KeyIn(code, "");
        menu->Show();
        Settle();
        TapCentre(h, FindByActionId(menu, "btnSetup"));
        Settle();
        TapCentre(h, FindByActionId(menu->SetupPanel(), button));
        Settle();
    }
    // The top, centre and bottom line of the page's message box; none while hidden.
    static std::vector<std::string> Message(TMenuPanelBase* page)
    {
        TMessageBox* box = page->pMessageBox;
        if (!box->isVisible())
            return {};
        return {box->GetCellCaption(0, 1), box->GetCellCaption(0, 2), box->GetCellCaption(0, 3)};
    }

    TAdminKeySystem* keys = nullptr;
    TPanelMenu* menu = nullptr;
};
