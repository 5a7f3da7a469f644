// The setup page base on a real embedded database and a real toolkit
// screen: the Save button follows the operator key, Enter on the on-screen
// keyboard saves only with a key and only for the page in focus, a refused
// store is reported by name instead of "PARAMETERS SAVED!", the keyboard
// actions of focus and hiding, and the page's factories.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/DBGuiTestApplication.h"
#include "support/PanelStatics.h"
#include "support/QueryText.h"
#include "support/WidgetHarness.h"
#include "terminal/keys/TAdminKeySystem.h"
#include "terminal/gui/widgets/TDBButton.h"
#include "terminal/gui/widgets/TDBEdit.h"
#include "terminal/gui/operator/TSetupBase.h"
#include "terminal/gui/comp/TMessageBox.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleSlider.h"

using namespace tavik_sdl2;

namespace {

class CountingPage : public TSetupBase {
public:
    using TSetupBase::TSetupBase;
    void AfterSaveData(const std::string& clientID) override { saves.push_back(clientID); }
    std::string BeforeSaveData(const std::string&) override { return refusal; }
    std::vector<std::string> saves;
    std::string refusal;
};

// The right the test's page asks of a key, and a key's rights that hold it.
constexpr int kPageRight = 22;
const std::string kHoldsThePageRight = std::string(kPageRight, 'n') + "y";

class SetupPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetPanelStatics();
        tdb.Exec("CREATE EXCEPTION E_PAGE_REFUSED 'store refused'");
        tdb.Exec("CREATE TRIGGER PAGE_REFUSE FOR CONFIGURATION BEFORE UPDATE OR INSERT AS "
                 "BEGIN IF (NEW.ATTR_NAME = 'PAGE_FAIL' AND NEW.ATTR_STRING_VALUE = '0') THEN "
                 "EXCEPTION E_PAGE_REFUSED; END");
        ASSERT_EQ(0, app.Start());
        alpha = app.GetOrSetParam("PAGE_ALPHA", "7", "Alpha", "", PARAM_READ_MINE_WRITE_MINE);
        failing = app.GetOrSetParam("PAGE_FAIL", "1", "Fail", "", PARAM_READ_MINE_WRITE_MINE);
        app.Turn();
        app.Flush();
        keys = new TAdminKeySystem();
        ASSERT_EQ(keys->Init(&app, "AdminKeySystem1", nullptr, 0), 0);
        keys->Enable();
        // The logic thread holds the draw lock while pages run.
        app.lockDrawMutex();
        page = new CountingPage(h.top, 0, 0, 800, 600);
        page->SaveNeedsRight({kPageRight});
        edit = page->AddTextEdit("Alpha", alpha, 200, 100, 230, 30, TDBEdit::STRING, 150);
        switcher = page->AddCheckBox("Fail", failing, 200, 200, 80, 40, 150);
        for (const char* name : {"ToggleKeyboard", "HideMenuMessage"})
            app.AddActionListener(name,
                                  new TahLambda(
                                      [this](std::string n, void* data) {
                                          actions.push_back(n + ":" +
                                                            std::to_string(reinterpret_cast<intptr_t>(data)));
                                      },
                                      TActionHandler::ahtExecuteEndless),
                                  ACTION_NORMAL);
    }
    void TearDown() override
    {
        app.unlockDrawMutex();
        ResetPanelStatics();
    }
    void Settle()
    {
        h.RunActions();
        h.Frame();
        h.Advance(250);
        h.Frame();
        h.Logic();
    }
    std::string Stored(const std::string& name)
    {
        return QueryText(app.DBManager(),
                         "SELECT ATTR_STRING_VALUE FROM CONFIGURATION WHERE CLIENT_IP = 'TERMINAL_1' AND ATTR_NAME = ?",
                         name);
    }
    std::vector<std::string> Message()
    {
        TMessageBox* box = page->pMessageBox;
        if (!box->isVisible())
            return {};
        return {box->GetCellCaption(0, 1), box->GetCellCaption(0, 2), box->GetCellCaption(0, 3)};
    }
    void EnterOnKeyboard()
    {
        app.GenerateAction("screenKeyboardKeyReleased", reinterpret_cast<void*>(13));
        h.RunActions();
    }

    TempDatabase tdb;
    DBGuiTestApplication app{tdb.Path()};
    WidgetHarness h{app, 800, 600};
    TAppParam* alpha = nullptr;
    TAppParam* failing = nullptr;
    TAdminKeySystem* keys = nullptr;
    CountingPage* page = nullptr;
    TDBEdit* edit = nullptr;
    TDBButton* switcher = nullptr;
    std::vector<std::string> actions;
};

TEST_F(SetupPageTest, SavingNeedsAnOperatorKeyByButtonAndByEnter)
{
    page->Show();
    Settle();
    h.Frame();
    EXPECT_FALSE(page->pBtnOK->isEnabled());
    EXPECT_EQ(page->pBtnOK->getCaption2(), TSetupBase::kNoKeyCaption);
    EXPECT_TRUE(page->pBtnOK->Line2Visible);

    edit->requestFocus();
    edit->setText("42");
    EXPECT_EQ(alpha->Value(), "42");
    // Disabled Save: the press is only navigation.
    page->action(gcn::ActionEvent(page, "btnRepeat"));
    EXPECT_TRUE(Message().empty());
    // Enter on the keyboard refuses too, and says why.
    EnterOnKeyboard();
    EXPECT_EQ(Message(), (std::vector<std::string>{"", "Please insert admin key", "for the changes to take effect."}));
    EXPECT_EQ(Stored("PAGE_ALPHA"), "7");
    EXPECT_TRUE(page->saves.empty());

    ASSERT_EQ(keys->KeyIn(TAdminKeySystem::ONE_SHOT_GATE_CODE, kHoldsThePageRight), 0);
    h.RunActions();
    h.Logic();
    EXPECT_TRUE(page->pBtnOK->isEnabled());
    EXPECT_FALSE(page->pBtnOK->Line2Visible);
    // The card finds the stored value: what was typed with no card in is
    // dropped, and its Save stores only what is typed with it.
    EXPECT_EQ(edit->getText(), "7");
    EXPECT_EQ(alpha->Value(), "7");
    edit->setText("42");
    EnterOnKeyboard();
    EXPECT_EQ(Stored("PAGE_ALPHA"), "42");
    EXPECT_EQ(Message(), (std::vector<std::string>{"", "PARAMETERS SAVED!", ""}));
    EXPECT_EQ(page->saves, std::vector<std::string>{app.ClientID()});

    // Enter while a widget of another panel has the focus is not this page's.
    auto* other = new TDBEdit(nullptr);
    h.top->add(other, 0, 500);
    other->requestFocus();
    edit->setText("43");
    EnterOnKeyboard();
    EXPECT_EQ(Stored("PAGE_ALPHA"), "42");

    // The Save button with the key.
    page->action(gcn::ActionEvent(page, "btnRepeat"));
    EXPECT_EQ(Stored("PAGE_ALPHA"), "43");

    // Neither the seconds after the key went nor a key without the page's
    // right save, by Enter or by a press that names the button.
    page->requestFocus();
    edit->setText("44");
    for (const std::string& rights : {std::string(), std::string(TAdminKeySystem::FULL_RIGHTS).replace(kPageRight, 1, "n")}) {
        if (rights.empty())
            keys->KeyOut();
        else
            ASSERT_EQ(keys->KeyIn(TAdminKeySystem::ONE_SHOT_GATE_CODE, rights), 0);
        ASSERT_TRUE(keys->IsKeyAuthenticatedAtTheMoment(true));
        h.Logic();
        EXPECT_FALSE(page->pBtnOK->isEnabled());
        EnterOnKeyboard();
        page->action(gcn::ActionEvent(page, "btnRepeat"));
        EXPECT_EQ(Stored("PAGE_ALPHA"), "43") << (rights.empty() ? "after the key went" : "without the right");
    }
}

TEST_F(SetupPageTest, ARefusedStoreIsReportedByNameNeverAsSaved)
{
    ASSERT_EQ(keys->KeyIn(TAdminKeySystem::ONE_SHOT_GATE_CODE, kHoldsThePageRight), 0);
    page->Show();
    Settle();
    edit->setText("9");
    switcher->DoAction(); // ON -> OFF: "0" is refused by the database
    EXPECT_EQ(failing->Value(), "0");
    EXPECT_FALSE(page->Save(true));
    EXPECT_EQ(Stored("PAGE_ALPHA"), "9");
    EXPECT_EQ(Stored("PAGE_FAIL"), "1");
    EXPECT_EQ(Message(), (std::vector<std::string>{"ERROR", "PARAMETERS NOT SAVED!", "PAGE_FAIL"}));
    EXPECT_TRUE(failing->Modified()); // kept for a retry

    // A refusal of the page itself writes nothing and calls no after-save hook.
    page->saves.clear();
    page->refusal = "Limits crossed";
    edit->setText("10");
    EXPECT_FALSE(page->Save(true));
    EXPECT_EQ(Stored("PAGE_ALPHA"), "9");
    EXPECT_TRUE(page->saves.empty());
    EXPECT_EQ(Message(), (std::vector<std::string>{"ERROR", "", "Limits crossed"}));

    // Saving for all stations: one transaction, nothing kept on a refusal.
    page->refusal.clear();
    EXPECT_FALSE(page->SaveForAll(true));
    EXPECT_EQ(Message()[0], "ERROR");
    switcher->DoAction(); // back to ON
    EXPECT_TRUE(page->SaveForAll(true));
    EXPECT_EQ(Message(), (std::vector<std::string>{"PARAMETERS SAVED!", "You must RESTART ALL GAMING MACHINES",
                                                   "for the changes to take effect."}));
}

TEST_F(SetupPageTest, KeyboardFollowsFocusAndHidingAndTheFrameCloses)
{
    page->Show();
    Settle();
    actions.clear();
    edit->requestFocus();
    h.RunActions();
    EXPECT_EQ(actions, (std::vector<std::string>{"ToggleKeyboard:1", "ToggleKeyboard:-2"}));

    // Exit can be touched: a cabinet with a touch screen alone has no CLR key.
    EXPECT_TRUE(page->pBtnExit->isVisible());
    EXPECT_TRUE(page->pBtnExit->isEnabled());
    actions.clear();
    page->action(gcn::ActionEvent(page, "btnAutoSpin")); // closes like CLR
    h.Frame();
    h.RunActions();
    EXPECT_EQ(actions,
              (std::vector<std::string>{"HideMenuMessage:0", "ToggleKeyboard:-2", "ToggleKeyboard:-1"}));
    h.Advance(250);
    h.Frame();
    EXPECT_FALSE(page->isVisible());
    // A hidden page ignores the Save button.
    page->action(gcn::ActionEvent(page, "btnRepeat"));
    EXPECT_TRUE(Message().empty());
}

TEST_F(SetupPageTest, FactoriesPlaceAndBindTheirControls)
{
    EXPECT_EQ(page->Parameters().Params().size(), 2u);
    // The caption ends 15 pixels left of the field, right-aligned, with a blank.
    ASSERT_NE(edit->pLabel, nullptr);
    EXPECT_EQ(edit->pLabel->getCaption(), "Alpha"); // shown trimmed
    EXPECT_EQ(edit->pLabel->getX() + edit->pLabel->getWidth(), edit->getX() - 15);
    EXPECT_EQ(edit->getWidth(), 200);
    TDBEdit* bare = page->AddTextEdit("", nullptr, 200, 300, 100, 30, TDBEdit::INTEGER, 150);
    EXPECT_EQ(bare->pLabel, nullptr);
    EXPECT_EQ(page->Parameters().Params().size(), 2u);

    EXPECT_TRUE(switcher->getValue());
    EXPECT_EQ(switcher->getCaption(), "ON");
    EXPECT_EQ(switcher->getX(), 200 + 150 + 5);
    EXPECT_EQ(page->NavigationList().back(), switcher);

    TStyleSlider* low = page->AddValueSelect("Low", nullptr, 0, 400, 200, 30, 100, false, false);
    TStyleSlider* high = page->AddValueSelect("High", nullptr, 0, 450, 200, 50, 100, false, false);
    EXPECT_EQ(low->getHeight(), 40);
    EXPECT_EQ(high->getHeight(), 50);
    EXPECT_EQ(page->AddValue2ValueSelect(nullptr, "x", "x", 1), -1);
    EXPECT_EQ(page->AddValue2ValueSelect(low, "one", "1", 1), 0);
}

} // namespace
