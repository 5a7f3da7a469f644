// The parameter-bound control base with a real application object, real
// parameters and the message catalogue module: restriction states and their
// explanations, following changes, custom restrictions and the shared texts.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "TLangMessages.h"
#include "support/MinimalApplication.h"
#include "terminal/gui/comp/TDBParamControl.h"

using namespace tavik_sdl2;

namespace {

class TDBParamControlTest : public ::testing::Test {
protected:
    TDBParamControlTest()
    {
        app.AddActionListener("ShowMenuPopupMessage",
                              new TahLambda([this](std::string, void* data) {
                                  popups.push_back(static_cast<const char*>(data));
                              },
                                            TActionHandler::ahtExecuteEndless),
                              ACTION_NORMAL);
    }
    ~TDBParamControlTest() override
    {
        // The shared texts outlive the application of one test.
        pLangMessages = nullptr;
        MessageRamClear.clear();
        MessageLogicDoor.clear();
        MessageUneditable.clear();
    }

    TLangMessages* AddCatalogue()
    {
        TLangMessages* catalogue = new TLangMessages();
        catalogue->Init(&app, "LangMessages1", nullptr, 0);
        catalogue->AddDescriptor(11, "English");
        TLangDescriptor* english = catalogue->GetDescriptor(11);
        english->AddLangMessage(1830, 0, "RAM clear only");
        english->AddLangMessage(1831, 0, "Open the logic door");
        english->AddLangMessage(1832, 0, "Locked by ");
        return catalogue;
    }

    TAppParam* Param(const std::string& name, int64_t restrictions)
    {
        TAppParam* p = app.SetParam(name, "1", PARAM_CACHE);
        p->SetRestrictions(restrictions);
        return p;
    }

    void RunActions()
    {
        app.ProcessActions();
        app.ExecuteActions(ACTION_NORMAL);
    }

    MinimalApplication app;
    std::vector<std::string> popups;
};

TEST(HighestOrderBit, TakesTheBitsAsUnsigned)
{
    const std::vector<std::pair<int64_t, int64_t>> cases = {
        {0, 0}, {1, 1}, {6, 4}, {1031, 1024}, {-1, INT64_MIN}, {INT64_MIN, INT64_MIN}, {INT64_MAX, int64_t(1) << 62}};
    for (const auto& c : cases)
        EXPECT_EQ(highestOrderBit(c.first), c.second) << c.first;
}

TEST_F(TDBParamControlTest, RestrictionsInForceGiveTheStateAndTheHighestExplanation)
{
    AddCatalogue();
    app.SetParam("JURISDICTION", "TESTLAND", PARAM_CACHE);
    TDBParamControl control;
    EXPECT_EQ(MessageUneditable, "Locked by TESTLAND");

    struct Case {
        int64_t paramBits;
        int64_t inForce;
        LockedState state;
        std::string explanation;
    };
    const Case cases[] = {
        {RESTRICTION_UNEDITABLE | RESTRICTION_RAM_CLEAR, RESTRICTION_UNEDITABLE | RESTRICTION_RAM_CLEAR, LOCKED,
         "RAM clear only"},
        {RESTRICTION_UNEDITABLE | RESTRICTION_RAM_CLEAR, RESTRICTION_UNEDITABLE, LOCKED, "Locked by TESTLAND"},
        {RESTRICTION_LOGIC_DOOR, RESTRICTION_ALL, LOCKED, "Open the logic door"},
        {RESTRICTION_HIDDEN | RESTRICTION_LOGIC_DOOR, RESTRICTION_ALL, HIDDEN, ""},
        {RESTRICTION_RAM_CLEAR, RESTRICTION_UNEDITABLE | RESTRICTION_HIDDEN, UNLOCKED, ""},
        {RESTRICTION_NONE, RESTRICTION_ALL, UNLOCKED, ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        for (ParameterRestrictions bit : {RESTRICTION_UNEDITABLE, RESTRICTION_RAM_CLEAR, RESTRICTION_LOGIC_DOOR,
                                          RESTRICTION_HIDDEN})
            app.SetRestriction(bit, (c.inForce & bit) != 0);
        RunActions();
        control.SetParam(Param("P" + std::to_string(n++), c.paramBits));
        control.logic();
        EXPECT_EQ(control.RestrictedState(), c.state);
        EXPECT_EQ(control.RestrictedStr, c.explanation);
    }
}

TEST_F(TDBParamControlTest, FollowsTheParameterAndTheApplicationsRestrictionState)
{
    AddCatalogue();
    TAppParam* p = Param("FOLLOWED", RESTRICTION_NONE);
    app.SetRestriction(RESTRICTION_RAM_CLEAR, true);
    {
        TDBParamControl control;
        control.SetParam(p);
        control.logic();
        EXPECT_EQ(control.RestrictedState(), UNLOCKED);

        p->SetRestrictions(RESTRICTION_RAM_CLEAR);
        EXPECT_EQ(control.RestrictedState(), LOCKED);
        EXPECT_EQ(control.RestrictedStr, "RAM clear only");
        control.ShowExplanationMessage();
        RunActions();
        EXPECT_EQ(popups, std::vector<std::string>{"RAM clear only"});

        app.SetRestriction(RESTRICTION_RAM_CLEAR, false);
        EXPECT_EQ(control.RestrictedState(), LOCKED);  // the action has not run yet
        RunActions();
        EXPECT_EQ(control.RestrictedState(), UNLOCKED);
        EXPECT_EQ(control.RestrictedStr, "");
        control.ShowExplanationMessage();
        RunActions();
        EXPECT_EQ(popups.size(), 1u);

        // A value change alone is no reason to look again.
        app.SetRestriction(RESTRICTION_RAM_CLEAR, true);
        p->SetValue("2");
        EXPECT_EQ(control.RestrictedState(), UNLOCKED);
    }
    // The control's listener and handlers left with it.
    p->SetRestrictions(RESTRICTION_LOGIC_DOOR);
    app.SetRestriction(RESTRICTION_LOGIC_DOOR, true);
    RunActions();
}

TEST_F(TDBParamControlTest, CustomRestrictionsFollowTheirTargetAndOutliveUnbinding)
{
    TAppParam* bound = Param("BOUND", RESTRICTION_NONE);
    TAppParam* door = app.SetParam("DOOR_OPEN", "1", PARAM_CACHE);
    TDBParamControl control;
    control.SetParam(bound);
    control.logic();

    // Without a target nor a bound parameter nothing is added.
    TDBParamControl unbound;
    unbound.SetCustomRestrictions([](TAppParam*) { return int64_t(RESTRICTION_LOGIC_DOOR); });
    unbound.logic();
    EXPECT_EQ(unbound.RestrictedState(), UNLOCKED);

    control.SetCustomRestrictions(
        [](TAppParam* target) { return target->Value() == "1" ? int64_t(0) : int64_t(RESTRICTION_LOGIC_DOOR); },
        door);
    EXPECT_EQ(control.RestrictedState(), UNLOCKED);
    door->SetValue("0");
    EXPECT_EQ(control.RestrictedState(), LOCKED);
    EXPECT_EQ(control.RestrictedStr, "");  // no catalogue, no text

    // With a custom restriction any change of the bound one looks again.
    door->SetValue("1");
    bound->SetRestrictions(RESTRICTION_HIDDEN);
    app.SetRestriction(RESTRICTION_HIDDEN, true);
    bound->SetValue("5");
    EXPECT_EQ(control.RestrictedState(), HIDDEN);

    control.SetParam(pVoidParam);
    EXPECT_EQ(control.Param(), nullptr);
    door->SetValue("0");
    control.logic();
    EXPECT_EQ(control.RestrictedState(), LOCKED);
    bound->SetRestrictions(RESTRICTION_NONE);  // no longer heard
    EXPECT_EQ(control.RestrictedState(), LOCKED);
}

TEST_F(TDBParamControlTest, SharedTextsWaitForTheCatalogueAndFollowTheLanguage)
{
    TDBParamControl early;
    EXPECT_EQ(pLangMessages, nullptr);
    EXPECT_EQ(MessageRamClear, "");

    TLangMessages* catalogue = AddCatalogue();
    catalogue->AddDescriptor(12, "Other");
    catalogue->GetDescriptor(12)->AddLangMessage(1830, 0, "Nur nach RAM-Loeschung");
    TDBParamControl later;
    EXPECT_EQ(pLangMessages, catalogue);
    EXPECT_EQ(MessageRamClear, "RAM clear only");
    EXPECT_EQ(MessageLogicDoor, "Open the logic door");
    EXPECT_EQ(MessageUneditable, "Locked by ");

    catalogue->CurrentLanguageID = 12;
    app.GenerateAction("LanguageChanged");
    RunActions();
    EXPECT_EQ(MessageRamClear, "Nur nach RAM-Loeschung");
    EXPECT_EQ(MessageLogicDoor, "Open the logic door");  // from the default language

    // Untranslated texts fall back to the built-in defaults.
    *catalogue->GetDescriptor(11) = TLangDescriptor(11, "English");
    catalogue->CurrentLanguageID = 11;
    TDBParamControl::ReloadLang(nullptr, nullptr, "");
    EXPECT_EQ(MessageRamClear, "Only editable in RAM CLEAR");
    EXPECT_EQ(MessageLogicDoor, "Logic door is not opened");
    EXPECT_EQ(MessageUneditable, "Uneditable in ");
}

} // namespace
