// The PIN pad on a real embedded database and a real toolkit screen, worked
// by touches on its painted keys: the PIN logs its key in only while a card
// holding the PIN key's rights is in, the pad closes when that card goes,
// and wrong PINs lock it for the set time, told on the pad and in the log.
#include <gtest/gtest.h>

#include <string>

#include "support/DBGuiTestApplication.h"
#include "support/PanelStatics.h"
#include "support/WidgetHarness.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/operator/TPinDialog.h"
#include "terminal/keys/TAdminKeySystem.h"

using namespace tavik_sdl2;

namespace {

const char* const kCard = "7-7-7-7-7-7-7";
const char* const kPin = "2468013579";
const std::string kPinRights = std::string(20, 'n') + "yy";

class PinPadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetPanelStatics();
        ASSERT_EQ(0, app.Start());
        app.Turn();
        app.Flush();
        keys = new TAdminKeySystem();
        ASSERT_EQ(keys->Init(&app, "AdminKeySystem1", nullptr, 0), 0);
        keys->Enable();
        ASSERT_EQ(keys->ProgramKey(1, kCard, std::string(51, 'y'), 2, "Card"), 0);
        ASSERT_EQ(keys->ProgramKey(3, kPin, kPinRights, 2, "PIN login"), 0);
        TPanelBase::pAdminKeySystem = keys;
        app.lockDrawMutex();
        pad = new TPinDialog(h.top, 100, 10, TPinDialog::kWidth, TPinDialog::kHeight);
    }
    void TearDown() override
    {
        app.unlockDrawMutex();
        ResetPanelStatics();
    }
    void Settle()
    {
        for (int i = 0; i < 3; ++i) {
            h.RunActions();
            h.Frame();
            h.Advance(250);
            h.Logic();
        }
    }
    void Open()
    {
        ASSERT_EQ(keys->KeyIn(kCard, ""), 0);
        pad->ShowAndAuthenitcate(kPin, kPinRights);
        Settle();
        ASSERT_TRUE(pad->isVisible());
    }
    // The keys touched where they are painted.
    void Type(const std::string& keysTyped)
    {
        for (char c : keysTyped)
            h.Tap(pad->Key(std::string(1, c)));
        h.RunActions();
    }
    void Ok()
    {
        h.Tap(pad->Key("OK"));
        h.RunActions();
    }

    TempDatabase tdb;
    DBGuiTestApplication app{tdb.Path()};
    WidgetHarness h{app, 800, 600};
    TAdminKeySystem* keys = nullptr;
    TPinDialog* pad = nullptr;
};

TEST_F(PinPadTest, ThePinLogsItsKeyInOnlyWhileTheCardIsIn)
{
    Open();
    EXPECT_EQ(pad->TitleLabel()->getCaption(), TPinDialog::kTitle);
    EXPECT_EQ(pad->PromptLabel()->getCaption(), TPinDialog::kPrompt);
    Type("2468");
    EXPECT_EQ(pad->Stars(), "****");
    EXPECT_EQ(pad->StarsLabel()->getCaption(), "****");
    Type("C");
    EXPECT_EQ(pad->Stars(), "");
    Type(kPin);
    // The card goes before the OK, within one turn: the OK logs nothing in.
    keys->KeyOut();
    Ok();
    EXPECT_EQ(keys->GetCurrentKeyNumber(), -1) << "a login with no card in";
    EXPECT_EQ(app.CountLog("PIN pad closed: no card with the rights of the PIN's key is in"), 1);
    Settle();
    EXPECT_FALSE(pad->isVisible());

    // With the card, the PIN logs in the key it belongs to.
    Open();
    Type(kPin);
    Ok();
    EXPECT_EQ(keys->GetCurrentKeyNumber(), 3);
    Settle();
    EXPECT_FALSE(pad->isVisible());
    EXPECT_EQ(app.CountLog(kPin), 0) << "the PIN in the log";
}

TEST_F(PinPadTest, TheCardTakenOutClosesThePad)
{
    Open();
    Type("24");
    keys->KeyOut();
    Settle();
    EXPECT_FALSE(pad->isVisible());
    EXPECT_EQ(pad->Stars(), "");
    EXPECT_EQ(app.CountLog("PIN pad closed: the card was taken out"), 1);
}

TEST_F(PinPadTest, WrongPinsLockThePadForTheSetTime)
{
    Open();
    // The key system's own limits: 8 in a row, then 100 s.
    for (int left = 7; left >= 1; --left) {
        Type("1111111111");
        Ok();
        EXPECT_EQ(pad->PromptLabel()->getCaption(),
                  "Wrong PIN: " + std::to_string(left) + (left == 1 ? " try" : " tries") + " left");
    }
    Type("1111111111");
    Ok();
    EXPECT_EQ(app.CountLog("Too many wrong PINs. The PIN pad is locked for 100 seconds."), 1);
    Settle();
    EXPECT_EQ(pad->PromptLabel()->getCaption().rfind("Locked: try again in ", 0), 0u)
        << pad->PromptLabel()->getCaption();
    ASSERT_NE(pad->Key("5"), nullptr);
    EXPECT_FALSE(pad->Key("5")->isEnabled());
    EXPECT_FALSE(pad->Key("OK")->isEnabled());
    // The right PIN pressed while locked logs nothing in.
    for (char c : std::string(kPin))
        pad->Press(std::string(1, c));
    pad->Press("OK");
    EXPECT_EQ(keys->GetCurrentKeyNumber(), 1);
    EXPECT_EQ(pad->Stars(), "");

    // The lock runs out: the pad takes PINs again.
    h.Advance(100 * 1000);
    Settle();
    EXPECT_EQ(pad->PromptLabel()->getCaption(), "Wrong PIN: 8 tries left");
    ASSERT_TRUE(pad->Key("5")->isEnabled());
    Type(kPin);
    Ok();
    EXPECT_EQ(keys->GetCurrentKeyNumber(), 3);
}

} // namespace
