// The confirmation box: OK and Cancel by touch and by the dozen keys, the
// owner's action, the second key lines and the style's text colour.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TApplication.h"
#include "TLangMessages.h"
#include "support/WidgetHarness.h"
#include "terminal/gui/comp/TConfirmationBox.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleLabel.h"

using namespace tavik_sdl2;

namespace {

// The input module, present by name.
class InputModule : public TAppModule {
public:
    // The box needs the module to be present, not to work, so loading just reports success.
    int Load(void*) override { return 0; }
};

// SetUp provides the pictures, fonts, texts and input module before a box is built. Boxes come
// from Make inside each test, so a test can first change TerminalFlavour or drop the module.
class ConfirmationBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        h.WritePng("PlayerSelectPanel.png", 1400, 700, 0x101010);
        for (const char* n : {"PlayerSelectButtonN.png", "PlayerSelectButtonH.png", "PlayerSelectButtonP.png",
                              "PlayerSelectButtonD.png"})
            h.WritePng(n, 148, 80, 0x303030);
        std::filesystem::copy_file(WidgetHarness::kFont, h.dir / "AppFontBold.ttf");
        std::filesystem::copy_file(WidgetHarness::kFont, h.dir / "AppFont.ttf");
        catalogue = new TLangMessages();
        catalogue->AddDescriptor(11, "English");
        // The catalogue gets this single text, so Yes on the OK button proves the lookup, and
        // Cancel on the other shows the built-in fallback.
        catalogue->GetDescriptor(11)->AddLangMessage(609, 0, "Yes");
        ASSERT_EQ(catalogue->Init(&h.app, "LangMessages1", nullptr, 0), 0);
        hid = new InputModule();
        ASSERT_EQ(hid->Init(&h.app, "HID1", nullptr, 0), 0);
        h.app.AddActionListener("CashOutConfirmed",
                                new TahLambda([this](std::string, void*) { ++confirmed; },
                                              TActionHandler::ahtExecuteEndless),
                                ACTION_NORMAL);
    }
    // TerminalFlavour is global and would otherwise carry over into later tests.
    void TearDown() override { TerminalFlavour = UNKNOWN_FLAVOUR; }
    TConfirmationBox* Make()
    {
        auto* box = new TConfirmationBox(h.top, 0, 0, 1400, 700, "Cash out?", "CashOutConfirmed");
        // Guichan gives focus to focusable widgets, and the key tests depend on the box having it.
        box->setFocusable(true);
        return box;
    }
    void Actions()
    {
        h.app.ProcessActions();
        h.app.ExecuteActions(ACTION_NORMAL);
    }

    WidgetHarness h{1400, 700};
    TLangMessages* catalogue = nullptr;
    InputModule* hid = nullptr;
    int confirmed = 0;
};

TEST_F(ConfirmationBoxTest, OkRaisesTheActionAndHidesLaterCancelAtOnce)
{
    TConfirmationBox* box = Make();
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(box->ButtonOK()->getX(), 629);
    EXPECT_EQ(box->ButtonCancel()->getX(), 1144);
    EXPECT_EQ(box->DataLine(1)->getX(), 782);
    // The line ends at 782 + 357 = 1139, five pixels before the Cancel button at 1144.
    EXPECT_EQ(box->DataLine(1)->getWidth(), 357);

    // Hidden: the second dozen key does nothing.
    box->requestFocus();
    h.HardwareButton(13, 8);
    EXPECT_FALSE(box->isVisible());

    box->Show();
    EXPECT_EQ(box->ButtonOK()->getCaption(), "Yes");
    EXPECT_EQ(box->ButtonCancel()->getCaption(), "Cancel");
    box->requestFocus();
    // OK twice within 300 ms: two actions, two hides.
    h.HardwareButton(5, 8);
    // The first OK has only scheduled the hide, so the box is still there to take this touch on
    // its OK button.
    h.Tap(700, 560);
    Actions();
    EXPECT_EQ(confirmed, 2);
    EXPECT_TRUE(box->isVisible());
    // One millisecond past the 300 ms delay.
    h.Advance(301);
    h.RunTasks();
    EXPECT_FALSE(box->isVisible());

    box->Show();
    box->requestFocus();
    h.HardwareButton(13, 8);
    // Cancel hides without a task run, and the count staying at 2 shows that it raises no action.
    EXPECT_FALSE(box->isVisible());
    Actions();
    EXPECT_EQ(confirmed, 2);
}

TEST_F(ConfirmationBoxTest, SecondLinesAndStyleColours)
{
    // No button keyboard configured: the key names are not shown.
    TConfirmationBox* plain = Make();
    EXPECT_FALSE(plain->ButtonOK()->Line2Visible);
    EXPECT_EQ(plain->ButtonOK()->TextColor, gcn::Color(0xFFFFFF));
    // Set before the second box is made, because the text colour is chosen during construction;
    // the first box was built with white.
    TerminalFlavour = UDN_FLAVOUR;
    TConfirmationBox* udn = Make();
    EXPECT_EQ(udn->ButtonCancel()->TextColor, gcn::Color(0x000000));
    udn->Show();
    h.Draw();
    EXPECT_EQ(udn->ButtonOK()->getCaption2(), "[ 1st12 ]");
    EXPECT_EQ(udn->ButtonCancel()->getCaption2(), "[ 2nd12 ]");

    // A long detail text shrinks into its line.
    udn->SetData("A very long detail line that is much wider than its place in the box", "", "");
    h.Draw();
    TStyleLabel* line = udn->DataLine(1);
    // Stops the test before the first entry is read from an empty map.
    ASSERT_FALSE(line->DrawMap().empty());
    EXPECT_LE(line->DrawMap()[0].second.width, 357);
}

TEST_F(ConfirmationBoxTest, WithoutTheInputModuleTheBoxStaysEmpty)
{
    // The application has to let go of the module before it is deleted.
    h.app.DropModule("HID1");
    delete hid;
    hid = nullptr;
    TConfirmationBox* box = Make();
    // Without the module no buttons are made and the box is not hidden at construction, yet Show
    // still returns 0.
    EXPECT_EQ(box->ButtonOK(), nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->Show(), 0);
}

TEST_F(ConfirmationBoxTest, DestroyedWhileItsHideIsPending)
{
    TConfirmationBox* box = Make();
    box->Show();
    box->requestFocus();
    // OK schedules the hide for 300 ms later. The box is deleted before that, and the 400 ms below
    // carry the clock past the due time.
    h.HardwareButton(5, 8);
    h.top->remove(box);
    delete box;
    h.Advance(400);
    h.RunTasks();
    h.RunTasks();
    SUCCEED();
}

} // namespace
