// The parameter-bound edit field and on/off switch on a real toolkit
// screen, driven by real SDL key and touch events: the edit's type filter,
// its colours by focus and unsaved change, restrictions, the password mask;
// the switch's toggling and written values, its faces and frames, and its
// caption spread over two lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TLangMessages.h"
#include "support/RestrictedParams.h"
#include "support/WidgetHarness.h"
#include "terminal/gui/widgets/TDBButton.h"
#include "terminal/gui/widgets/TDBEdit.h"
#include "terminal/gui/comp/TStyleLabel.h"

using namespace tavik_sdl2;

namespace {

// Each test places edits or switches on a harness screen, bound to a parameter from Param or to
// none, and drives them mostly by queued SDL events. Since a change should reach both the widget
// and its parameter, the tests read the text or state and then the parameter's Value(). Colours
// are sampled as pixels, which needs a Draw after the change. Refusals are announced by an action
// whose texts the handler from SetUp collects, and Popups runs the waiting actions before it
// counts them.
class DBControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        h.WritePng("lock_locked_warn.png", 8, 8, 0xFFFF00);
        h.app.AddActionListener("ShowMenuPopupMessage",
                                new TahLambda([this](std::string, void* data) {
                                    // The text is copied into a string, so it outlives the pointer
                                    // the action carried.
                                    popups.push_back(static_cast<const char*>(data));
                                },
                                              TActionHandler::ahtExecuteEndless),
                                ACTION_NORMAL);
    }
    // The counter gives each call its own name, BOUND_1, BOUND_2 and so on; with a shared name two
    // fields would be bound to one parameter.
    TAppParam* Param(const std::string& value)
    {
        return h.app.SetParam("BOUND_" + std::to_string(++n), value, PARAM_CACHE);
    }
    TDBEdit* Edit(TAppParam* param, TDBEdit::TextType type, int y = 10)
    {
        auto* edit = new TDBEdit(param);
        edit->SetType(type);
        edit->setHeight(24);
        h.top->add(edit, 10, y);
        // A bound field reads its value on its first frame, so callers get it with the text
        // already loaded.
        h.Draw();
        return edit;
    }
    // Press and release are both queued before the logic runs once. The keycode alone is filled
    // in, without modifiers.
    void Key(SDL_Keycode sym)
    {
        SDL_Event down{};
        down.type = SDL_KEYDOWN;
        down.key.keysym.sym = sym;
        SDL_PushEvent(&down);
        SDL_Event up = down;
        up.type = SDL_KEYUP;
        SDL_PushEvent(&up);
        h.Logic();
    }
    // SDL keycodes of unshifted printable keys equal their ASCII codes, so this works for digits
    // and lower-case letters but not for capitals.
    void Type(const std::string& keys)
    {
        for (char c : keys)
            Key(static_cast<SDL_Keycode>(c));
    }
    // The list is never cleared, so this is the total since the test began, not the number since
    // the last call.
    int Popups()
    {
        h.RunActions();
        return static_cast<int>(popups.size());
    }

    WidgetHarness h{400, 300};
    std::vector<std::string> popups;
    int n = 0;
};

TEST_F(DBControlsTest, EditFiltersKeysByType)
{
    struct Case {
        TDBEdit::TextType type;
        std::vector<SDL_Keycode> keys;
        const char* text;
    };
    // In the first case the signs and the letter are refused and Home does not move the caret, so
    // the 3 lands at the end. In the second, Left and 5 make 152, Right goes behind the 2 and
    // Backspace removes it, leaving 15. The FLOAT case refuses a leading point and any point after
    // the first.
    const Case cases[] = {
        {TDBEdit::INTEGER, {'1', '-', '+', 'a', '2', SDLK_HOME, '3'}, "123"},
        {TDBEdit::INTEGER, {'1', '2', SDLK_LEFT, '5', SDLK_RIGHT, SDLK_BACKSPACE}, "15"},
        {TDBEdit::INTEGER, {'1', '2', SDLK_LEFT, SDLK_LEFT, SDLK_DELETE}, "2"},
        {TDBEdit::FLOAT, {'.', '1', '2', '.', '5', '.'}, "12.5"},
        {TDBEdit::HEX, {'0', '9', 'a', 'f', 'g', 'z', '.'}, "09af"},
        {TDBEdit::STRING, {'a', '-', '.', ' ', 'z'}, "a-. z"},
    };
    int y = 0;
    for (const Case& c : cases) {
        // Steps of 30 keep the 24 pixel high fields from overlapping.
        TDBEdit* edit = Edit(nullptr, c.type, y += 30);
        edit->requestFocus();
        for (SDL_Keycode key : c.keys)
            Key(key);
        EXPECT_EQ(edit->getText(), c.text) << c.type;
    }
}

TEST_F(DBControlsTest, EditColoursByFocusAndUnsavedChange)
{
    TAppParam* param = Param("7");
    TDBEdit* edit = Edit(param, TDBEdit::INTEGER);
    auto background = [&]() {
        h.Draw();
        // Samples a spot near the top and well to the right of the short text, where the
        // background shows.
        return h.Pixel(12 + 120, 12);
    };
    EXPECT_EQ(edit->getText(), "7"); // read on its first frame
    EXPECT_EQ(background(), 0xFFFFFFu);
    edit->requestFocus();
    EXPECT_EQ(background(), 0xCCF3FFu);
    Type("8");
    EXPECT_EQ(param->Value(), "78");
    // The colour of an unsaved change wins over the focus colour.
    EXPECT_EQ(background(), 0xFFCF75u);
    // Back at the starting 7 the parameter no longer counts as changed, so the focus colour
    // returns although it was written twice.
    Key(SDLK_BACKSPACE);
    EXPECT_EQ(param->Value(), "7");
    EXPECT_EQ(background(), 0xCCF3FFu);
    Type("9");
    TDBEdit* other = Edit(nullptr, TDBEdit::INTEGER, 100);
    other->requestFocus();
    EXPECT_EQ(background(), 0xFFCF75u); // unsaved change stays orange
    // Restoring the value clears the change here as well, and without focus the field turns white.
    edit->setText("7");
    EXPECT_EQ(background(), 0xFFFFFFu);

    // Unbound: text, never a colour.
    Type("5");
    EXPECT_EQ(other->getText(), "5");
    h.Draw();
    EXPECT_EQ(h.Pixel(132, 102), 0xFFFFFFu);
}

TEST_F(DBControlsTest, RestrictedParametersAreNeverWritten)
{
    // Both start at 1, so reading 1 after an attempt to enter 5 or to toggle shows that nothing
    // was written.
    auto [locked, hidden] = MakeRestrictedParams(h.app, Param("1"), Param("1"));

    TDBEdit* edit = Edit(locked, TDBEdit::INTEGER);
    edit->requestFocus();
    Type("5");
    EXPECT_EQ(locked->Value(), "1");
    EXPECT_EQ(Popups(), 1);
    EXPECT_TRUE(edit->IsLocked());

    auto* caption = new TStyleLabel("Hidden", gcn::Color(0xFFFFFF));
    h.top->add(caption, 0, 200);
    TDBEdit* gone = Edit(hidden, TDBEdit::INTEGER, 60);
    gone->pLabel = caption;
    // The label was attached after the field's first frame, so the notification is sent by hand to
    // apply the restriction to the label too.
    gone->OnParamChanged(hidden, ParamChangeListener::ALL);
    EXPECT_FALSE(gone->isVisible());
    EXPECT_FALSE(gone->IsVisible());
    EXPECT_TRUE(gone->IsLocked());
    EXPECT_FALSE(caption->isVisible());

    // A locked switch neither toggles nor writes; a touch explains why.
    auto* button = new TDBButton(locked, "");
    button->SetTypeCheckValue("ON", "1", "OFF", "0");
    button->setSize(60, 30);
    h.top->add(button, 200, 200);
    h.Draw();
    h.Tap(220, 210);
    // Called directly, the action is refused as well but adds no message: the total of 2 below is
    // one from the edit and one from the tap.
    button->DoAction();
    EXPECT_TRUE(button->getValue());
    EXPECT_EQ(locked->Value(), "1");
    EXPECT_EQ(Popups(), 2);
    EXPECT_TRUE(button->IsLocked());
}

TEST_F(DBControlsTest, MaskedTextShowsNoCharacterOfTheSecret)
{
    TAppParam* secret = Param("");
    TDBEdit* masked = Edit(secret, TDBEdit::STRING, 10);
    masked->PasswordChar = "*";
    TDBEdit* stars = Edit(Param(""), TDBEdit::STRING, 60);
    TDBEdit* elsewhere = Edit(nullptr, TDBEdit::STRING, 110);
    masked->requestFocus();
    Type("abc");
    // Three stars match the length of abc, and both fields now differ from their empty start, so
    // they share the same background colour.
    stars->setText("***");
    EXPECT_EQ(masked->getText(), "abc");
    EXPECT_EQ(secret->Value(), "abc");
    // Takes the focus away from the masked field, whose caret and focus look would otherwise
    // differ from the other one.
    elsewhere->requestFocus();
    h.Draw();
    // The masked field looks exactly like one holding only mask characters.
    int differences = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 150; ++x)
            differences += h.Pixel(10 + x, 10 + y) != h.Pixel(10 + x, 60 + y);
    EXPECT_EQ(differences, 0);
}

TEST_F(DBControlsTest, SwitchTogglesAndWritesItsValues)
{
    TAppParam* on = Param("1");
    auto* button = new TDBButton(on, "");
    button->SetTypeCheckValue("ON", "1", "OFF", "0");
    button->setSize(60, 30);
    button->setBorderSize(2);
    h.top->add(button, 100, 100);
    // The starting state comes from comparing the parameter's value with the two given ones: 1
    // means ON.
    EXPECT_TRUE(button->getValue());
    EXPECT_EQ(button->getCaption(), "ON");
    h.Draw();
    EXPECT_EQ(h.Pixel(101, 100), 0x00FF00u); // green face, top row
    h.Tap(130, 115);
    EXPECT_FALSE(button->getValue());
    EXPECT_EQ(on->Value(), "0");
    EXPECT_EQ(button->getCaption(), "OFF");
    h.Draw();
    EXPECT_EQ(h.Pixel(101, 100), 0xFF0000u);
    // The highlight frame is read at the left edge and takes the colour the face does not have:
    // yellow around the red OFF face, red around the green ON face.
    button->setHighlighted(true);
    h.Draw();
    EXPECT_EQ(h.Pixel(100, 110), 0xFFFF00u); // yellow frame: unchecked
    button->setValue(true);
    h.Draw();
    EXPECT_EQ(h.Pixel(100, 110), 0xFF0000u); // red frame: checked

    // A value that is neither state: unchecked, and Refresh keeps it so.
    TAppParam* two = Param("2");
    TDBButton odd(two, "");
    odd.SetTypeCheckValue("ON", "1", "OFF", "0");
    EXPECT_FALSE(odd.getValue());
    odd.Refresh();
    EXPECT_FALSE(odd.getValue());
    EXPECT_EQ(odd.getCaption(), "OFF");

    TDBButton loose(nullptr, "");
    loose.SetTypeCheckValue("ON", "1", "OFF", "0");
    // Without a parameter the switch still toggles, here from unchecked to checked.
    loose.DoAction();
    EXPECT_TRUE(loose.getValue());
}

TEST_F(DBControlsTest, SwitchCaptionSpreadsOverTwoLines)
{
    struct Case {
        const char* caption;
        const char* first;
        const char* second;
    };
    // The first line takes half the words, rounded down: three words split 1 and 2, five split 2
    // and 3, six split 3 and 3. A single word cannot be split, so it stays whole on the first line
    // even when it is too wide.
    const Case cases[] = {
        {"Reset Periodic Counter", "Reset", "Periodic Counter"},
        {"one two three four five six", "one two three", "four five six"},
        {"one two three four five", "one two", "three four five"},
        {"Unsplittableverylongword", "Unsplittableverylongword", ""},
        {"Fits", "Fits", ""},
    };
    for (const Case& c : cases) {
        auto* line1 = new TStyleLabel("", gcn::Color(0xFFFFFF));
        auto* line2 = new TStyleLabel("", gcn::Color(0xFFFFFF));
        line1->setSize(80, 20);
        line2->setSize(80, 20);
        TDBButton button(nullptr, "");
        button.setSize(60, 40);
        // With y 100 and height 40 the button's middle is at 120, from which the label positions
        // below are measured. A single 20 pixel line is centred on it, at 110.
        button.setY(100);
        button.pLabel = line1;
        button.pLabelLine2 = line2;
        button.setLabelCaption(c.caption);
        EXPECT_EQ(line1->getCaption(), c.first) << c.caption;
        EXPECT_EQ(line2->getCaption(), c.second) << c.caption;
        // Labels show their captions trimmed.
        if (std::string(c.first) == "Fits")
            EXPECT_EQ(line1->getY(), 110);
        else {
            // The upper line sits two pixels lower than a plain stack would put it, at 102. The
            // long single word gets this place too, although its second line is empty.
            EXPECT_EQ(line1->getY(), 120 - 20 + 2);
            EXPECT_EQ(line2->getY(), 120);
        }
        // The labels were never added to the widget tree, so the test frees them itself.
        delete line1;
        delete line2;
    }
}

} // namespace
