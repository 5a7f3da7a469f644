// The on-screen keyboard built from a layout file of the test's own, driven
// by real SDL touches on a toolkit screen: geometry of rows and keys, keys
// sent as actions and as SDL key events that a focused text field types,
// Shift and Caps Lock as toggles, disabled keys and gaps, the slide and its
// reversal, the hexadecimal mode and the move button.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "MyUtilsImages.h"
#include "TApplication.h"
#include "terminal/gui/comp/TKeyboard.h"
#include "support/WidgetHarness.h"
#include "terminal/gui/comp/TKeyboardButton.h"

using namespace tavik_sdl2;

namespace {

const char* const kLayout =
    "<keyboard buttonWidth=\"60\" buttonHeight=\"50\" verticalSpacing=\"6\" horizontalSpacing=\"4\" "
    "fontLarge=\"20\" fontSmall=\"12\" margin=\"5\">\n"
    " <row><btn name=\"Digit1\" symbol=\"1\" shiftSymbol=\"!\"/><btn name=\"Q\" symbol=\"q\" letter=\"true\"/>"
    "<btn name=\"A\" symbol=\"a\" letter=\"true\" width=\"120\"/></row>\n"
    " <row><btn name=\"LeftShift\" symbol=\"Shift\" width=\"40\"/><btn name=\"CapsLock\" symbol=\"Caps\" width=\"40\"/>"
    "<btn name=\"Backspace\" symbol=\"BS\" width=\"40\"/><btn name=\"F\" symbol=\"f\" letter=\"true\" width=\"40\" "
    "disabled=\"yes\"/><btn name=\"G\" symbol=\"g\" letter=\"true\" width=\"40\"/></row>\n"
    "</keyboard>\n";

class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"KeyboardKey.png", "KeyboardKeyPressed.png", "KeyboardDownArrow.png",
                                 "LinuxPenguin.png", "DoubleArrowDown.png", "CrossExitIcon.png"})
            h.WritePng(name, 20, 20, 0x808080);
        for (const char* font : {"AppFont.ttf", "AppFontBold.ttf"})
            std::filesystem::copy_file(WidgetHarness::kFont, h.dir / font);
        std::ofstream(h.dir / "KeyboardLayout.xml") << kLayout;
        h.app.SetParam("ScreenW", 800, PARAM_CACHE);
        h.app.SetParam("ScreenH", 600, PARAM_CACHE);
        for (const char* name : {"screenKeyboardKeyPressed", "screenKeyboardKeyReleased"})
            h.app.AddActionListener(name,
                                    new TahLambda(
                                        [this](std::string n, void* data) {
                                            sent.push_back(n.substr(17) + ":" +
                                                           std::to_string(reinterpret_cast<intptr_t>(data)));
                                        },
                                        TActionHandler::ahtExecuteEndless),
                                    ACTION_NORMAL);
        field = new gcn::TextField("");
        field->setWidth(200);
        h.top->add(field, 10, 10);
        field->requestFocus();
        keyboard = new TKeyboard(h.top, 0, 600, 800, 0);
    }
    void TearDown() override
    {
        TerminalFlavour = UNKNOWN_FLAVOUR;
        h.top->remove(keyboard);
        keyboard->Unload();
        delete keyboard;
        // The textures go with this test's renderer, as at a station's end.
        MyUtils::DestroyImages();
    }
    void Show()
    {
        keyboard->ToggleShown();
        h.Advance(700);
        h.Frame();
    }
    // Centre of a key on the screen.
    void Touch(const std::string& name, bool press = true, bool release = true)
    {
        TKeyboardButton* key = keyboard->findButtonByName("KeyboardBtn" + name);
        ASSERT_NE(key, nullptr) << name;
        const int x = key->mOrigPosX + key->mDestRect.w / 2;
        const int y = keyboard->getY() + key->mOrigPosY + key->mDestRect.h / 2;
        if (press)
            h.Press(x, y);
        if (release)
            h.Release(x, y);
    }
    // The key-down events waiting in SDL's queue: (code, modifier bits).
    std::vector<std::pair<int, int>> PendingKeyDowns()
    {
        SDL_Event events[16];
        int n = SDL_PeepEvents(events, 16, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYDOWN);
        std::vector<std::pair<int, int>> result;
        for (int i = 0; i < n; ++i)
            result.emplace_back(events[i].key.keysym.sym, events[i].key.keysym.mod);
        return result;
    }
    std::vector<std::string> Sent()
    {
        h.RunActions();
        return std::exchange(sent, {});
    }

    WidgetHarness h{800, 600};
    TKeyboard* keyboard = nullptr;
    gcn::TextField* field = nullptr;
    std::vector<std::string> sent;
};

TEST_F(KeyboardTest, RowsAndKeysAreLaidOutFromTheFile)
{
    ASSERT_EQ(keyboard->Load(nullptr), 0);
    std::vector<int> xs;
    for (int i = 0; i < 3; ++i)
        xs.push_back(keyboard->Keys()[i]->mOrigPosX);
    EXPECT_EQ(xs, (std::vector<int>{10, 74, 138}));
    EXPECT_EQ(keyboard->WidestRow(), 262);
    EXPECT_EQ(keyboard->RowStart(0), 5);
    EXPECT_EQ(keyboard->RowStart(1), 61);
    EXPECT_EQ(keyboard->getHeight(), 116);
    EXPECT_EQ(keyboard->LowerBounds(), 111);
    EXPECT_EQ(keyboard->getWidth(), 800);
    EXPECT_EQ(keyboard->getY(), 600);
    EXPECT_EQ(keyboard->getState(), KEYBOARD_HIDDEN);
    EXPECT_EQ(keyboard->findButtonByName("KeyboardBtnDigit1")->ShiftKeycode, 33);
    EXPECT_EQ(keyboard->findButtonByName("KeyboardBtnQ")->Keycode, 'q');

    TerminalFlavour = UDN_FLAVOUR;
    ASSERT_EQ(keyboard->Load(nullptr), 0);
    EXPECT_EQ(keyboard->getHeight(), 166);

    // Broken layouts are refused whole.
    std::ofstream(h.dir / "KeyboardLayout.xml") << "<keyboard buttonWidth=\"60\"><row/></keyboard>";
    EXPECT_EQ(keyboard->Load(nullptr), 1);
    std::ofstream(h.dir / "KeyboardLayout.xml") << "<notakeyboard/>";
    EXPECT_EQ(keyboard->Load(nullptr), 1);
    std::filesystem::remove(h.dir / "KeyboardLayout.xml");
    EXPECT_EQ(keyboard->Load(nullptr), 1);
}

// The colour a shown keyboard draws its Q key in, on a screen of its own
// whose key pictures are of `rgb`; the screen then ends as a station's does.
uint32_t KeyColourOnANewScreen(uint32_t rgb)
{
    WidgetHarness h{800, 600};
    for (const char* name : {"KeyboardKey.png", "KeyboardKeyPressed.png", "KeyboardDownArrow.png",
                             "LinuxPenguin.png", "DoubleArrowDown.png", "CrossExitIcon.png"})
        h.WritePng(name, 20, 20, rgb);
    for (const char* font : {"AppFont.ttf", "AppFontBold.ttf"})
        std::filesystem::copy_file(WidgetHarness::kFont, h.dir / font);
    std::ofstream(h.dir / "KeyboardLayout.xml") << kLayout;
    h.app.SetParam("ScreenW", 800, PARAM_CACHE);
    h.app.SetParam("ScreenH", 600, PARAM_CACHE);
    auto* keyboard = new TKeyboard(h.top, 0, 600, 800, 0);
    uint32_t colour = 0;
    if (keyboard->Load(nullptr) == 0) {
        keyboard->ToggleShown();
        h.Advance(700);
        h.Frame();
        TKeyboardButton* key = keyboard->findButtonByName("KeyboardBtnQ");
        colour = h.Pixel(key->mOrigPosX + 4, keyboard->getY() + key->mOrigPosY + 4) & 0xFFFFFF;
    }
    h.top->remove(keyboard);
    keyboard->Unload();
    delete keyboard;
    MyUtils::DestroyImages();
    return colour;
}

TEST(KeyboardScreens, ASecondStationInTheProcessDrawsItsKeysWithItsOwnPictures)
{
    EXPECT_EQ(KeyColourOnANewScreen(0x806040), 0x806040u);
    EXPECT_EQ(KeyColourOnANewScreen(0x40A060), 0x40A060u);
}

TEST_F(KeyboardTest, AKeyboardWithoutItsLayoutStaysHidden)
{
    // The system GUI gives every touch to a shown keyboard: one that never
    // loaded must not take the player's touches.
    std::filesystem::remove(h.dir / "KeyboardLayout.xml");
    EXPECT_EQ(keyboard->Load(nullptr), 1);
    EXPECT_FALSE(keyboard->isVisible());
}

TEST_F(KeyboardTest, KeysTypeIntoTheFocusedFieldWithShiftAndCapsLockAsToggles)
{
    ASSERT_EQ(keyboard->Load(nullptr), 0);
    Show();
    EXPECT_EQ(keyboard->getState(), KEYBOARD_SHOWN);
    EXPECT_EQ(keyboard->getY(), 600 - 116);

    Touch("Q", true, false);
    EXPECT_EQ(PendingKeyDowns(), (std::vector<std::pair<int, int>>{{'q', 0}}));
    Touch("Q", false, true);
    h.Logic();
    EXPECT_EQ(field->getText(), "q");
    EXPECT_EQ(Sent(), (std::vector<std::string>{"Pressed:113", "Released:113"}));

    // Shift stays on; a key with a Shift code of its own sends it without
    // the Shift bit, a letter sends upper case with it.
    Touch("LeftShift");
    Touch("Digit1", true, false);
    EXPECT_EQ(PendingKeyDowns(), (std::vector<std::pair<int, int>>{{33, 0}}));
    Touch("Digit1", false, true);
    Touch("Q", true, false);
    EXPECT_EQ(PendingKeyDowns(), (std::vector<std::pair<int, int>>{{'Q', 0x0001}}));
    Touch("Q", false, true);
    EXPECT_TRUE(keyboard->findButtonByName("KeyboardBtnLeftShift")->isPressed());
    // Caps Lock with Shift: lower case again.
    Touch("CapsLock");
    Touch("Q");
    h.Logic();
    EXPECT_EQ(field->getText(), "q!Qq");
    EXPECT_EQ(keyboard->getModifiers(), 0x2001u);
}

TEST_F(KeyboardTest, DisabledKeysAndGapsPressNothingAndDraggingReleases)
{
    ASSERT_EQ(keyboard->Load(nullptr), 0);
    Show();
    Touch("F"); // forced disabled
    EXPECT_TRUE(Sent().empty());
    // The gap between Digit1 (10..70) and Q (74..134).
    const int y = keyboard->getY() + 5 + 25;
    h.Tap(72, y);
    EXPECT_TRUE(Sent().empty());

    // Pressed on Digit1, dragged across Q into the gap.
    h.Press(40, y);
    SDL_Event drag{};
    drag.type = SDL_MOUSEMOTION;
    drag.motion.x = 100;
    drag.motion.y = y;
    drag.motion.state = SDL_BUTTON_LMASK;
    SDL_PushEvent(&drag);
    drag.motion.x = 72;
    SDL_PushEvent(&drag);
    h.Logic();
    h.Release(72, y);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"Pressed:49", "Released:49", "Pressed:113", "Released:113"}));
}

TEST_F(KeyboardTest, ToggleActionSlidesAndTurnsBackWithoutAJump)
{
    ASSERT_EQ(keyboard->Load(nullptr), 0);
    auto toggle = [&](intptr_t value) {
        h.app.GenerateAction("ToggleKeyboard", reinterpret_cast<void*>(value));
        h.RunActions();
    };
    toggle(-1); // hidden already
    h.Frame();
    EXPECT_EQ(keyboard->getState(), KEYBOARD_HIDDEN);
    toggle(1);
    EXPECT_EQ(keyboard->getState(), KEYBOARD_MOVING_INTO_PLACE);
    h.Advance(150);
    h.Frame();
    const int midway = keyboard->getY();
    EXPECT_LT(midway, 600);
    EXPECT_GT(midway, 484);
    toggle(0); // turned round where it stands
    EXPECT_EQ(keyboard->getState(), KEYBOARD_MOVING_OFF_SCREEN);
    h.Frame();
    EXPECT_NEAR(keyboard->getY(), midway, 1);
    h.Advance(700);
    h.Frame();
    EXPECT_EQ(keyboard->getState(), KEYBOARD_HIDDEN);

    toggle(1);
    h.Advance(700);
    h.Frame();
    EXPECT_EQ(keyboard->getState(), KEYBOARD_SHOWN);
    toggle(1); // shown already
    EXPECT_EQ(keyboard->getState(), KEYBOARD_SHOWN);
    toggle(-1);
    h.Advance(700);
    h.Frame();
    EXPECT_EQ(keyboard->getState(), KEYBOARD_HIDDEN);
}

TEST_F(KeyboardTest, HexModeKeepsDigitsAToFAndEditingKeys)
{
    ASSERT_EQ(keyboard->Load(nullptr), 0);
    Show();
    Touch("LeftShift");
    h.app.GenerateAction("ToggleKeyboard", reinterpret_cast<void*>(2));
    h.RunActions();
    Sent();
    EXPECT_EQ(keyboard->getModifiers(), 0x2000u);
    EXPECT_TRUE(keyboard->findButtonByName("KeyboardBtnCapsLock")->isPressed());
    EXPECT_FALSE(keyboard->findButtonByName("KeyboardBtnLeftShift")->isPressed());
    for (const char* key : {"Q", "G", "LeftShift"})
        EXPECT_FALSE(keyboard->findButtonByName(std::string("KeyboardBtn") + key)->getIsEnabled()) << key;
    Touch("A");
    Touch("Digit1");
    Touch("Backspace");
    Touch("G");
    EXPECT_EQ(Sent(), (std::vector<std::string>{"Pressed:65", "Released:65", "Pressed:49", "Released:49",
                                                "Pressed:8", "Released:8"}));

    // Ending it puts Shift back and enables all but the forced-disabled key.
    h.app.GenerateAction("ToggleKeyboard", reinterpret_cast<void*>(-2));
    h.RunActions();
    EXPECT_EQ(keyboard->getModifiers(), 0x0001u);
    EXPECT_TRUE(keyboard->findButtonByName("KeyboardBtnLeftShift")->isPressed());
    EXPECT_TRUE(keyboard->findButtonByName("KeyboardBtnG")->getIsEnabled());
    EXPECT_FALSE(keyboard->findButtonByName("KeyboardBtnF")->getIsEnabled());
}

TEST_F(KeyboardTest, MoveButtonTakesTheKeyboardToTheOtherEdge)
{
    ASSERT_EQ(keyboard->Load(nullptr), 0);
    // Hidden: only the side changes.
    keyboard->performKeyClick(keyboard->MoveButton(), true);
    EXPECT_FALSE(keyboard->IsBottom());
    EXPECT_EQ(keyboard->getY(), -116);
    keyboard->performKeyClick(keyboard->MoveButton(), true);
    EXPECT_EQ(keyboard->getY(), 600);

    Show();
    const int closeY = keyboard->CloseButton()->mOrigPosY;
    const int moveY = keyboard->MoveButton()->mOrigPosY;
    EXPECT_LT(moveY, closeY);
    keyboard->performKeyClick(keyboard->MoveButton(), true);
    EXPECT_EQ(keyboard->getState(), KEYBOARD_MOVING_TO_OPPOSITE_SIDE);
    h.Advance(700);
    h.Frame();
    EXPECT_EQ(keyboard->getY(), 0);
    EXPECT_EQ(keyboard->getState(), KEYBOARD_SHOWN);
    // At the top the move button is at the bottom and the close button on top.
    EXPECT_GT(keyboard->MoveButton()->mOrigPosY, keyboard->CloseButton()->mOrigPosY);
    // The close button hides it upwards.
    keyboard->performKeyClick(keyboard->CloseButton(), true);
    h.Advance(700);
    h.Frame();
    EXPECT_EQ(keyboard->getState(), KEYBOARD_HIDDEN);
}

} // namespace

// Only well-formed UTF-8 reaches a key's label: every byte of a malformed
// sequence is left out, the characters around it are kept.
TEST(KeyboardText, OnlyWellFormedUTF8IsKept)
{
    struct Case {
        const char* name;
        std::string in;
        std::string out;
    } cases[] = {
        {"ascii", "Ab1", "Ab1"},
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"last code point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
        {"overlong NUL", "a\xC0\x80z", "az"},
        {"overlong slash", "\xE0\x80\xAF", ""},
        {"overlong four bytes", "\xF0\x80\x80\x80", ""},
        {"lead alone", "\xC3", ""},
        {"cut three bytes", "x\xE2\x82", "x"},
        {"cut before a character", "\xE2\x82" "A", "A"},
        {"surrogate", "\xED\xA0\x80", ""},
        {"past U+10FFFF", "\xF4\x90\x80\x80", ""},
        {"lead never used", "\xF5\x80\x80\x80\xFE\xFF", ""},
        {"stray continuation", "\x80" "b", "b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValidUTF8(c.in), c.out) << c.name;
}
