// The panel base on a real toolkit screen: hardware-button navigation over
// its element list, the opacity fade read back as pixels on the hand-driven
// clock with the hooks in order, modal-focus actions, the factories'
// station settings, the shared skins and the value list.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TApplication.h"
#include "support/PanelStatics.h"
#include "support/WidgetHarness.h"
#include "terminal/gui/panel/TPanelBase.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleConfirmButton2.h"
#include "terminal/gui/comp/TStyleContainer.h"
#include "terminal/gui/comp/TStyleLabel.h"

using namespace tavik_sdl2;

namespace {

// Drives a real TPanelBase through a subclass that records the actions, hooks and language changes
// reaching it. Show and Hide only begin a change: Frame draws, Advance moves the clock, and
// RunActions delivers queued actions, so the tests alternate these calls before they look at
// pixels or counters. Navigation is tested with stub elements put straight into the panel's list.
// Skins and the terminal flavour are static and shared by all panels, which is why the fixture
// resets them around each test.
class TestPanel : public TPanelBase {
public:
    TestPanel(gcn::Container* parent, int x, int y, int w, int h) : TPanelBase(parent, x, y, w, h) {}
    using TPanelBase::mpButtons;

    // Notes the id before handing the event on, so an action the base sends in response is listed
    // after its cause. An asterisk marks events whose source is not the panel itself, such as
    // "cmdErase*" from a child button.
    void action(const gcn::ActionEvent& event) override
    {
        ids.push_back(event.getId() + (event.getSource() == this ? "" : "*"));
        TPanelBase::action(event);
    }
    int OnShow() override { return Hook("OnShow"); }
    int AfterShow() override { return Hook("AfterShow"); }
    int OnHide() override { return Hook("OnHide"); }
    int AfterHide() override { return Hook("AfterHide"); }
    void OnMenuLanguageChange() override { ++languageChanges; }
    // Stands in for the four show and hide hooks without calling the base's versions. The list
    // therefore holds their names in the order they were called.
    int Hook(const char* name)
    {
        hooks.push_back(name);
        return 0;
    }

    std::vector<std::string> ids;
    std::vector<std::string> hooks;
    int languageChanges = 0;
};

// A navigation element with settable state that records what the panel
// asks of it.
struct Element : TActionElement {
    // Each letter changes one property only: 'd' is disabled yet visible and unlocked. Any letter
    // not tested here, such as 's', gives a plain selectable button.
    explicit Element(char kind)
    {
        visible = kind != 'h';
        enabled = kind != 'd';
        locked = kind == 'l';
        actionType = kind == 'S' ? "slider" : "button";
    }
    // Ignored on purpose, so the tests read the highlight from the panel's own index.
    void setHighlighted(bool) override {}
    bool IsHighlighted() override { return false; }
    bool IsVisible() override { return visible; }
    bool IsEnabled() override { return enabled; }
    bool IsLocked() override { return locked; }
    void DoAction() override { ++actions; }
    void OnNextPageButton(int direction) override { steps.push_back(direction); }
    bool visible, enabled, locked;
    int actions = 0;
    std::vector<int> steps;
};

class PanelBaseTest : public ::testing::Test {
protected:
    void SetUp() override { ResetPanelStatics(); }
    // Runs while the harness still exists, as that is a member and is destroyed after the
    // tear-down. The flavour goes back because several tests change it.
    void TearDown() override
    {
        TerminalFlavour = UNKNOWN_FLAVOUR;
        ResetPanelStatics();
    }
    WidgetHarness h{320, 240};
};

TEST_F(PanelBaseTest, HardwareButtonsMoveTheHighlightOverSelectableElements)
{
    // s selectable, d disabled, h hidden, l locked, S a selectable slider.
    struct Case {
        const char* elements;
        int start;
        const char* id;
        int highlight;
        int actionAt; // element whose DoAction ran, -1 none
    };
    // btnPayout steps back and btnGameSelect forward, both wrapping round and passing over what
    // cannot be selected: in "shls" the step from 0 lands on 3. With nothing selectable, as in
    // "dhl", the index stays. btnSpin acts on the highlighted element even if it is disabled, and
    // does nothing for index 5 in a list of two.
    const Case cases[] = {
        {"sss", 0, "btnPayout", 2, -1},      {"sss", 2, "btnGameSelect", 0, -1},
        {"sss", 1, "btnPayout", 0, -1},      {"sss", 1, "btnGameSelect", 2, -1},
        {"dsd", 0, "btnGameSelect", 1, -1},  {"dsd", 2, "btnPayout", 1, -1},
        {"dsd", 1, "btnGameSelect", 1, -1},  {"dsd", 1, "btnPayout", 1, -1},
        {"shls", 0, "btnGameSelect", 3, -1}, {"shls", 3, "btnPayout", 0, -1},
        {"s", 0, "btnPayout", 0, -1},        {"s", 0, "btnGameSelect", 0, -1},
        {"dhl", 1, "btnGameSelect", 1, -1},  {"sds", 1, "btnSpin", 1, 1},
        {"ss", 5, "btnSpin", 5, -1},         {"ss", 1, "btnGambleRed", 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.elements) + " " + std::to_string(c.start) + " " + c.id);
        auto* panel = new TestPanel(h.top, 0, 0, 100, 100);
        std::vector<Element> elements;
        for (const char* k = c.elements; *k; ++k)
            elements.emplace_back(*k);
        // The pointers are taken only after the vector is full, since growing it would move the
        // elements and leave earlier pointers dangling.
        for (Element& e : elements)
            panel->mpButtons.push_back(&e);
        panel->SetHighlightedButton(c.start);
        panel->action(gcn::ActionEvent(panel, c.id));
        EXPECT_EQ(panel->HighlightedButton(), c.highlight);
        // Every element is checked, so an action that reached the wrong neighbour fails as well.
        for (size_t i = 0; i < elements.size(); ++i)
            EXPECT_EQ(elements[i].actions, static_cast<int>(i) == c.actionAt ? 1 : 0) << i;
        h.top->remove(panel);
        // Deleted inside the loop, before the elements its list points to go out of scope.
        delete panel;
    }
}

TEST_F(PanelBaseTest, AutoSpinIsClearAndSlidersStepByStyle)
{
    auto* panel = new TestPanel(h.top, 0, 0, 100, 100);
    // Empty list: nothing at all, not even the clear re-send.
    panel->action(gcn::ActionEvent(panel, "btnAutoSpin"));
    EXPECT_EQ(panel->ids, (std::vector<std::string>{"btnAutoSpin"}));

    Element slider('S'), button('s');
    panel->mpButtons = {&slider, &button};
    panel->ids.clear();
    panel->action(gcn::ActionEvent(panel, "btnAutoSpin"));
    // The added btnClear has no asterisk: the panel sends it with itself as the source.
    EXPECT_EQ(panel->ids, (std::vector<std::string>{"btnAutoSpin", "btnClear"}));

    // Red steps the slider by -1 in one style and +1 in the other, black the opposite way. The
    // same panel serves both rounds, so the flavour is read when the action arrives and not when
    // the panel is built.
    for (auto [flavour, red] : {std::pair{KORVA_FLAVOUR, -1}, std::pair{FYO_FLAVOUR, +1}}) {
        TerminalFlavour = flavour;
        slider.steps.clear();
        panel->SetHighlightedButton(0);
        panel->action(gcn::ActionEvent(panel, "btnGambleRed"));
        panel->action(gcn::ActionEvent(panel, "btnGambleBlack"));
        panel->action(gcn::ActionEvent(panel, "btnOther"));
        // Exactly two steps, so btnOther has left the slider alone.
        EXPECT_EQ(slider.steps, (std::vector<int>{red, -red})) << flavour;
    }
    // A highlighted push button ignores both.
    panel->SetHighlightedButton(1);
    panel->action(gcn::ActionEvent(panel, "btnGambleRed"));
    EXPECT_EQ(button.actions, 0);
    EXPECT_TRUE(button.steps.empty());

    // Real hardware buttons reach the panel through the styled container.
    panel->setVisible(true);
    // Hardware keys go to the focused widget; without this the press below would not get to the
    // panel.
    panel->requestFocus();
    panel->SetHighlightedButton(1);
    h.HardwareButton(246, 7); // btnSpin
    EXPECT_EQ(button.actions, 1);
}

TEST_F(PanelBaseTest, FadesInAndOutOnTheDrawThreadWithHooksInOrder)
{
    // As the GUI module's renderer does: colours blend by their alpha.
    SDL_SetRenderDrawBlendMode(h.canvas.renderer, SDL_BLENDMODE_BLEND);
    auto* panel = new TestPanel(h.top, 0, 0, 100, 100);
    panel->setOpaque(true);
    panel->setBackgroundColor(gcn::Color(0xFF0000));
    h.Frame();
    EXPECT_EQ(h.Pixel(50, 50), 0x000000u); // built hidden

    // The panel is pure red over black, so the red channel read back is its opacity from 0 to 255.
    auto red = [&]() { return (h.Pixel(50, 50) >> 16) & 0xFF; };
    panel->Show();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->languageChanges, 1);
    // The first frame after Show is where the fade starts, still at opacity 0.
    h.Frame();
    EXPECT_EQ(red(), 0u);
    h.Advance(100);
    h.Frame();
    // A full fade takes 200 ms and is linear: 100 ms gives half of 255. The margin of 3 allows for
    // rounding in opacity and blending.
    EXPECT_NEAR(static_cast<int>(red()), 127, 3);
    // Makes 250 ms in all, past the end, so the next frame finishes the fade and calls AfterShow.
    h.Advance(150);
    h.Frame();
    EXPECT_EQ(red(), 255u);
    EXPECT_EQ(panel->hooks, (std::vector<std::string>{"OnShow", "AfterShow"}));

    panel->hooks.clear();
    panel->Hide();
    h.Frame();
    h.Advance(100);
    h.Frame();
    EXPECT_NEAR(static_cast<int>(red()), 127, 3);
    h.Advance(150);
    h.Frame();
    // The panel stays visible while it fades and is hidden only by the frame that finds the time
    // used up.
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(red(), 0u);
    EXPECT_EQ(panel->hooks, (std::vector<std::string>{"OnHide", "AfterHide"}));

    // Hide during a fade-in turns back from the opacity reached, no jump.
    panel->Show();
    h.Frame();
    h.Advance(50);
    h.Frame();
    // A quarter of the fade has passed, and a quarter of 255 is about 64.
    EXPECT_NEAR(static_cast<int>(red()), 64, 3);
    panel->Hide();
    h.Frame();
    EXPECT_NEAR(static_cast<int>(red()), 64, 3);
    h.Advance(60);
    h.Frame();
    EXPECT_LT(red(), 64u);
    h.Advance(60);
    h.Frame();
    // Gone after 120 ms, less than a full fade: turning back from a quarter takes only the time
    // for the opacity that was left.
    EXPECT_FALSE(panel->isVisible());
}

// A question shown over a panel and gone gives the focus back: the
// cabinet's keys reach the panel under it again, also where the layer
// they share takes no focus.
TEST_F(PanelBaseTest, APanelThatGoesGivesTheFocusBack)
{
    auto* layer = new TStyleContainer(h.top, 0, 0, 320, 240, nullptr);
    layer->setVisible(true);
    // Focus cannot simply fall back to the parent here; it has to find the panel underneath.
    layer->setFocusable(false);
    auto* under = new TestPanel(layer, 0, 0, 320, 240);
    auto* question = new TestPanel(layer, 50, 50, 100, 100);
    under->setVisible(true);
    under->requestFocus();
    h.HardwareButton(110, 110);
    // Confirms that keys reach the lower panel before the question appears, otherwise the final
    // check would prove nothing.
    ASSERT_EQ(under->ids, (std::vector<std::string>{"btnHelp"}));
    question->Show();
    h.Frame();
    h.Advance(300);
    h.Frame();
    question->Hide();
    h.Frame();
    h.Advance(300);
    h.Frame();
    ASSERT_FALSE(question->isVisible());
    h.HardwareButton(224, 224);
    // The second key is added to the same list, so the lower panel has the focus back without
    // asking for it again.
    EXPECT_EQ(under->ids, (std::vector<std::string>{"btnHelp", "btnLock"}));
}

TEST_F(PanelBaseTest, OneFadeAndOneModalFocusRequestPerShowOrHide)
{
    int requests = 0, releases = 0;
    // Endless handlers stay registered after their first call; a one-time handler would hide a
    // second request.
    h.app.AddActionListener("requestGUICHAN_MODAL_FOCUS",
                            new TahLambda([&](std::string, void*) { ++requests; }, TActionHandler::ahtExecuteEndless),
                            ACTION_NORMAL);
    h.app.AddActionListener("releaseGUICHAN_MODAL_FOCUS",
                            new TahLambda([&](std::string, void*) { ++releases; }, TActionHandler::ahtExecuteEndless),
                            ACTION_NORMAL);
    auto* panel = new TestPanel(h.top, 0, 0, 100, 100);
    // The panel asks for modal focus only with this flag set, so the counters would stay at 0
    // without it.
    panel->requestGuichanModalFocusOverPlayboard = true;

    // Must leave no trace: the later checks find no release and no OnHide.
    panel->Hide(); // hidden already
    panel->Show();
    panel->Show();
    h.Frame();
    panel->Show(); // during the fade-in
    h.Frame();
    h.Advance(250);
    h.Frame();
    // The requests are queued as actions, so the counters mean nothing until the queue has run.
    h.RunActions();
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(releases, 0);
    EXPECT_EQ(panel->hooks, (std::vector<std::string>{"OnShow", "AfterShow"}));

    panel->Hide();
    panel->Hide();
    h.Frame();
    h.Advance(250);
    h.Frame();
    h.RunActions();
    EXPECT_EQ(releases, 1);

    // setVisible jumps without fade, hooks or modal-focus actions.
    panel->hooks.clear();
    panel->setVisible(true);
    panel->setVisible(false);
    h.Frame();
    h.RunActions();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(panel->hooks.empty());
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(releases, 1);
}

TEST_F(PanelBaseTest, DestroyedPanelIsNeverCalledByItsPendingFadeOrLanguageChange)
{
    auto* panel = new TestPanel(h.top, 0, 0, 100, 100);
    panel->Show();
    // Taken out of its parent first, so the next frame does not try to draw a deleted widget.
    h.top->remove(panel);
    delete panel;
    h.Frame(); // the deferred fade-in finds the panel gone
    // Sent while no panel exists: a listener left behind by the deleted one would be called here.
    h.app.GenerateAction("OnMenuLanguageChange");
    h.RunActions();

    auto* other = new TestPanel(h.top, 0, 0, 100, 100);
    h.app.GenerateAction("OnMenuLanguageChange");
    h.RunActions();
    // Show was never called on this panel, so the single count comes from the action alone.
    EXPECT_EQ(other->languageChanges, 1);
}

TEST_F(PanelBaseTest, FactoriesUseTheStationSettings)
{
    h.WriteWav("button_press.wav");
    // The screen picture: green where the button is, blue elsewhere.
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 320, 240, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(picture, nullptr, 0xFF0000FFu);
    SDL_Rect at = {60, 50, 40, 20};
    SDL_FillRect(picture, &at, 0xFF00FF00u);
    // The texture holds its own copy of the pixels, which is why the surface can be freed at once.
    gcn::SDLTexture normal(SDL_CreateTextureFromSurface(h.canvas.renderer, picture), true);
    SDL_FreeSurface(picture);
    TPanelBase::pimgNormal = &normal;

    TerminalFlavour = UDN_FLAVOUR;
    auto* panel = new TestPanel(h.top, 20, 20, 200, 150);
    panel->Show();
    TStyleButton2* cut = panel->AddButton("btnCut", "", 60, 50, 40, 20, "[ CLR ]", nullptr, 3, 4,
                                          gcn::Color(0xFFFFFF), 1);
    ASSERT_NE(cut, nullptr);
    // Buttons are placed in screen coordinates and the panel sits at (20, 20), so 60 becomes 40
    // and 50 becomes 30 inside it.
    EXPECT_EQ(cut->getX(), 40);
    EXPECT_EQ(cut->getY(), 30);
    // White was asked for and black comes out in this flavour.
    EXPECT_EQ(cut->TextColor, gcn::Color(0x000000));
    EXPECT_EQ(cut->drawTxtXOfset, 3);
    EXPECT_EQ(cut->ClickSound, "button_press.wav");
    EXPECT_FALSE(cut->Line2Visible); // no button keyboard
    EXPECT_EQ(cut->getActionEventId(), "btnCut");

    TStyleButton2* offWhite = panel->AddButton("btnB", "B", 0, 0, 40, 20, nullptr, "", gcn::Color(0xFEFEFE));
    // One step away from pure white per channel is enough to keep the colour as given.
    EXPECT_EQ(offWhite->TextColor, gcn::Color(0xFEFEFE));
    TStyleLabel* label = panel->AddLabel("L", 0, 100, 50, 23, gcn::Color(0xFFFFFF));
    EXPECT_EQ(label->getHeight(), 24);
    // Holds the buttons in the order they were added; the label takes no part in navigation.
    EXPECT_EQ(panel->NavigationList(), (std::vector<TActionElement*>{cut, offWhite}));

    h.Frame();
    // Lets the fade finish, as a half-faded panel would darken the colours compared below.
    h.Advance(250);
    h.Frame();
    // The cut button shows the screen picture's piece right where it was.
    EXPECT_EQ(h.Pixel(65, 55), 0x00FF00u);
    EXPECT_EQ(h.Pixel(95, 65), 0x00FF00u);
    EXPECT_EQ(h.Pixel(55, 55), 0x000000u); // outside it: the panel is transparent
    // The static pointer refers to a local texture object and has to be cleared before that goes
    // out of scope.
    TPanelBase::pimgNormal = nullptr;
    h.top->remove(panel);
    delete panel;
}

TEST_F(PanelBaseTest, ConfirmButtonActsOnlyOnTheSecondTap)
{
    h.WriteWav("button_press.wav");
    auto* panel = new TestPanel(h.top, 0, 0, 200, 150);
    panel->Show();
    TStyleConfirmButton2* erase =
        panel->AddConfirmButton("cmdErase", "Erase", 10, 10, 80, 40, nullptr, "", gcn::Color(0xFFFFFF));
    ASSERT_NE(erase, nullptr);
    // Until it is armed the button sends this other id, so a listener for cmdErase hears nothing
    // of the first tap.
    EXPECT_EQ(erase->getActionEventId(), "cmdErase_PRESS1");
    h.Tap(20, 20);
    h.RunTasks();
    EXPECT_TRUE(erase->isInConfirmation());
    // The asterisk is part of the id searched for, because the event comes from the button and not
    // from the panel.
    EXPECT_EQ(std::count(panel->ids.begin(), panel->ids.end(), "cmdErase*"), 0);
    h.Tap(20, 20);
    EXPECT_EQ(std::count(panel->ids.begin(), panel->ids.end(), "cmdErase*"), 1);
    h.top->remove(panel);
    delete panel;
}

TEST_F(PanelBaseTest, SharedButtonSetsGoWithTheLastPanelAndComeBack)
{
    for (const char* name : {"smallButtonN.png", "smallButtonP.png", "bigButtonN.png"})
        h.WritePng(name, 10, 10, 0x00FF00);
    auto* first = new TestPanel(h.top, 0, 0, 10, 10);
    auto* second = new TestPanel(h.top, 0, 0, 10, 10);
    ASSERT_NE(TPanelBase::pPanelButtons, nullptr);
    EXPECT_NE(TPanelBase::pPanelButtons->Normal, nullptr);
    EXPECT_EQ(TPanelBase::pPanelButtons->High, nullptr); // no file
    EXPECT_NE(TPanelBase::pPanelButtons->Down, nullptr);
    delete first;
    // The set is shared and stays as long as one panel is left; only deleting the second one
    // clears the pointers.
    EXPECT_NE(TPanelBase::pPanelButtons, nullptr);
    delete second;
    EXPECT_EQ(TPanelBase::pPanelButtons, nullptr);
    EXPECT_EQ(TPanelBase::pPanelBigButtons, nullptr);
    EXPECT_NE(TPanelBase::pPlayerSelectButtons, nullptr); // kept for the run

    // A panel built after the last one has gone loads the sets anew.
    auto* third = new TestPanel(h.top, 0, 0, 10, 10);
    ASSERT_NE(TPanelBase::pPanelBigButtons, nullptr);
    EXPECT_NE(TPanelBase::pPanelBigButtons->Normal, nullptr);
    h.top->remove(third);
    delete third;
}

TEST_F(PanelBaseTest, ValuesByIndex)
{
    auto* panel = new TestPanel(h.top, 0, 0, 100, 100);
    gcn::Button tied("x");
    panel->AddValue(1, 5, "five", &tied);
    // A second entry under an index already taken does not replace the first: GetValue(1) still
    // gives 5 and the button keeps "five".
    panel->AddValue(1, 7, "seven", nullptr);
    panel->AddValue(2, 9, "nine", nullptr);
    EXPECT_EQ(tied.getCaption(), "five");
    EXPECT_EQ(panel->GetValue(1), 5);
    // An unknown index gives 0 and an empty caption, so a caller cannot tell it from a stored 0.
    EXPECT_EQ(panel->GetValue(3), 0);
    EXPECT_EQ(panel->GetValueCaption(3), "");
    panel->SetValue(1, 11);
    panel->SetValue(3, 1); // changes nothing
    EXPECT_EQ(panel->GetValue(1), 11);
    EXPECT_EQ(panel->GetValue(2), 9);
    // The new caption goes to the stored value and to the tied button together.
    panel->SetValueCaption(1, "eleven");
    EXPECT_EQ(tied.getCaption(), "eleven");
    EXPECT_EQ(panel->GetValueCaption(1), "eleven");
}

} // namespace
