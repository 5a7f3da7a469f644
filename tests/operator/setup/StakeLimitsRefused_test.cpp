// The board limits editor refuses a table no one can play: a value that is
// empty, not a whole number, out of its field's range or against its pair
// is named in the editor's message, nothing is stored, and the editor stays
// open with what was typed. A minus sign typed is refused in the same box.
#include "TActionAdapters.h"
#include "operator/setup/GameSetupFixture.h"
#include "support/ToolkitEvents.h"
#include "terminal/gui/widgets/TDBEdit.h"
#include "terminal/gui/operator/TStakeSetup.h"
#include "terminal/gui/comp/TStyleButton2.h"

namespace gamesetup_test {
namespace {

struct BadLimit {
    const char* name;
    TDBEdit* (*field)(TStakeSetup*);
    const char* text;
    const char* refusal;
};

void PrintTo(const BadLimit& c, std::ostream* out)
{
    *out << c.name;
}

const BadLimit kBadLimits[] = {
    {"MinAboveItsMax", [](TStakeSetup* s) { return s->pMinB[1]; }, "999", "Min 17 to 1 (999) is above Max 17 to 1 (60)."},
    {"EmptyTableMin", [](TStakeSetup* s) { return s->pMinPlayboard; }, "", "Table Min is empty."},
    {"TwentyDigitTableMax", [](TStakeSetup* s) { return s->pMaxPlayboard; }, "12345678901234567890",
     "Table Max is larger than 2147483647."},
    // Past what 64 bits hold, signed or not.
    {"PastSixtyFourBits", [](TStakeSetup* s) { return s->pMaxPlayboard; }, "99999999999999999999",
     "Table Max is larger than 2147483647."},
    {"MaxWinBelowAStraightUp", [](TStakeSetup* s) { return s->pMaxWin; }, "5",
     "Max Win (5) is below the win of Min 35 to 1 (36)."},
    {"NegativeMaxWin", [](TStakeSetup* s) { return s->pMaxWin; }, "-100",
     "Max Win (-100) is not a whole number of 0 or more."},
    {"MinAboveTheTableMax", [](TStakeSetup* s) { return s->pMaxPlayboard; }, "3",
     "Min 1 to 1 (4) is above Table Max (3)."},
};

// The technician's way to the board limits editor: menu, play board, limits.
class BoardLimitsFixture : public GameSetupFixture {
protected:
    TStakeSetup* OpenLimits()
    {
        KeyIn();
        menu->Show();
        Settle();
        Key(menu, "btnPlayboard");
        Settle();
        TPlayBoardConfig* page = menu->pPlayBoardConfig;
        EXPECT_TRUE(page->isVisible());
        Tap(page->pBtnLimitsSetup);
        Settle();
        return page->pLimitsSetup;
    }
};

class StakeLimitsRefused : public BoardLimitsFixture, public ::testing::WithParamInterface<BadLimit> {};

TEST_P(StakeLimitsRefused, TheSaveNamesTheValueAndStoresNothing)
{
    const BadLimit& c = GetParam();
    TStakeSetup* limits = OpenLimits();
    TPlayBoardConfig* page = menu->pPlayBoardConfig;
    ASSERT_TRUE(limits->isVisible());

    TDBEdit* field = c.field(limits);
    const std::string key = field->Param()->Name();
    const std::string before = Stored(key);
    const std::string minBefore = Stored("MIN_BET_35_1");
    const std::string inForce = field->getText();
    field->setText(c.text);
    // A good value typed beside it is not stored either.
    limits->pMinB[0]->setText("1");
    Tap(limits->pBtnOK);
    Settle();

    EXPECT_EQ(Message(limits), (std::vector<std::string>{"ERROR", "", c.refusal}));
    // The refusal is the only word on the screen, and it stays until touched.
    EXPECT_EQ(Message(page), std::vector<std::string>{}) << "the page's own message over the refusal";
    Settle(30);
    EXPECT_EQ(Message(limits), (std::vector<std::string>{"ERROR", "", c.refusal})) << "gone before it was read";
    EXPECT_TRUE(limits->isVisible()) << "the editor stays with what was typed";
    EXPECT_EQ(field->getText(), c.text);
    EXPECT_EQ(Stored(key), before);
    EXPECT_EQ(Stored("MIN_BET_35_1"), minBefore);
    EXPECT_FALSE(RestartLocked());

    // Cancel leaves the stored values as they were.
    Tap(limits->pBtnExit);
    Settle();
    EXPECT_FALSE(limits->isVisible());
    EXPECT_EQ(Stored(key), before);

    // Opened again, every field shows the value in force, and saving it
    // as it stands is not refused.
    Tap(page->pBtnLimitsSetup);
    Settle();
    ASSERT_TRUE(limits->isVisible());
    EXPECT_EQ(field->getText(), inForce);
    limits->HideMessage(true);
    Tap(limits->pBtnOK);
    Settle();
    EXPECT_FALSE(limits->isVisible()) << (Message(limits).empty() ? "" : Message(limits)[2]);
    EXPECT_TRUE(Message(page).empty() || Message(page)[0] != "ERROR") << Message(page)[2];
}

class StakeLimitsRefusedKey : public BoardLimitsFixture {};

// Typed into a number field, a minus sign goes nowhere, and the editor's
// own box says which field refused it and why until it is touched: no
// pop-up that leaves after its time.
TEST_F(StakeLimitsRefusedKey, AMinusSignIsNamedInTheEditorUntilTouched)
{
    auto popups = std::make_shared<int>(0);
    cs->st.app().AddActionListener("ShowMenuPopupMessage",
                                   new tavik_sdl2::TahLambda([popups](std::string, void*) { ++*popups; },
                                                             tavik_sdl2::TActionHandler::ahtExecuteEndless),
                                   tavik_sdl2::ACTION_NORMAL);
    TStakeSetup* limits = OpenLimits();
    TPlayBoardConfig* page = menu->pPlayBoardConfig;
    ASSERT_TRUE(limits->isVisible());

    TDBEdit* field = limits->pMinPlayboard;
    const std::string key = field->Param()->Name();
    const std::string before = Stored(key);
    const std::string inForce = field->getText();
    Tap(field);
    using namespace toolkit_events;
    Push(KeyEvent(true, SDLK_MINUS));
    Push(KeyEvent(false, SDLK_MINUS));
    Drain(h->input);
    h->Logic();
    Settle();

    const std::vector<std::string> refusal = {"ERROR", "Table Min", TDBEdit::kNoMinusMessage};
    EXPECT_EQ(Message(limits), refusal);
    EXPECT_EQ(Message(page), std::vector<std::string>{});
    // Past the 3.5 s of a pop-up.
    Settle(30);
    EXPECT_EQ(Message(limits), refusal) << "gone before it was read";
    EXPECT_EQ(*popups, 0) << "told twice";
    EXPECT_EQ(field->getText(), inForce);
    EXPECT_FALSE(field->Param()->Modified());

    Tap(limits->pMessageBox);
    Settle();
    EXPECT_EQ(Message(limits), std::vector<std::string>{}) << "stays after a touch";
    Tap(limits->pBtnOK);
    Settle();
    EXPECT_FALSE(limits->isVisible());
    EXPECT_EQ(Stored(key), before);
}

// Typed as a person types: the field focused, its old text taken back
// key by key, then the keys.
void Type(TDBEdit* field, const std::string& keys, WidgetHarness& h)
{
    using namespace toolkit_events;
    int x = 0, y = 0;
    field->getAbsolutePosition(x, y);
    h.Tap(x + field->getWidth() / 2, y + field->getHeight() / 2);
    for (size_t i = field->getText().size(); i > 0; --i) {
        Push(KeyEvent(true, SDLK_BACKSPACE));
        Push(KeyEvent(false, SDLK_BACKSPACE));
    }
    for (char c : keys) {
        Push(KeyEvent(true, static_cast<SDL_Keycode>(c)));
        Push(KeyEvent(false, static_cast<SDL_Keycode>(c)));
    }
    Drain(h.input);
    h.Logic();
}

// A value refused at the Save and left by Cancel & Back: the field opens
// again with the stored value, and the next Save stores what it shows.
TEST_F(StakeLimitsRefusedKey, ARefusedValueLeftByCancelReopensWithTheStoredValue)
{
    TStakeSetup* limits = OpenLimits();
    TPlayBoardConfig* page = menu->pPlayBoardConfig;
    ASSERT_TRUE(limits->isVisible());
    TDBEdit* field = limits->pMaxPlayboard;
    const std::string key = field->Param()->Name();
    const std::string before = Stored(key);
    const std::string inForce = field->getText();
    ASSERT_FALSE(inForce.empty());
    Type(field, "99999999999999999999", *h);
    EXPECT_EQ(field->getText(), "99999999999999999999");
    Tap(limits->pBtnOK);
    Settle();
    EXPECT_EQ(Message(limits), (std::vector<std::string>{"ERROR", "", "Table Max is larger than 2147483647."}));
    limits->HideMessage(true);
    Tap(limits->pBtnExit);
    Settle();
    ASSERT_FALSE(limits->isVisible());

    Tap(page->pBtnLimitsSetup);
    Settle();
    ASSERT_TRUE(limits->isVisible());
    EXPECT_EQ(field->getText(), inForce);
    Type(field, "1400", *h);
    Tap(limits->pBtnOK);
    Settle();
    EXPECT_FALSE(limits->isVisible()) << (Message(limits).empty() ? "" : Message(limits)[2]);
    EXPECT_EQ(Stored(key), "1400") << "before: " << before;
}

// "-100" typed: the minus is refused at its key and the digits after it
// at the Save, the field named; nothing is stored until the field is
// emptied and typed again.
TEST_F(StakeLimitsRefusedKey, TheDigitsTypedAfterARefusedMinusAreRefusedWithIt)
{
    TStakeSetup* limits = OpenLimits();
    ASSERT_TRUE(limits->isVisible());
    TDBEdit* field = limits->pMaxWin;
    const std::string key = field->Param()->Name();
    const std::string before = Stored(key);
    ASSERT_NE(before, "100000");
    Type(field, "-100000", *h);
    EXPECT_EQ(Message(limits), (std::vector<std::string>{"ERROR", "Max Win", TDBEdit::kNoMinusMessage}));
    EXPECT_EQ(field->getText(), "100000");
    Tap(limits->pMessageBox);
    Settle();
    Tap(limits->pBtnOK);
    Settle();
    EXPECT_EQ(Message(limits), (std::vector<std::string>{"ERROR", "", std::string("Max Win (100000) was typed after a minus sign: ") +
                                                                       TDBEdit::kNoMinusMessage}));
    EXPECT_TRUE(limits->isVisible());
    EXPECT_EQ(Stored(key), before);

    // Typed again without the minus, it is taken.
    Tap(limits->pMessageBox);
    Settle();
    Type(field, "", *h);
    Type(field, "100000", *h);
    Tap(limits->pBtnOK);
    Settle();
    EXPECT_FALSE(limits->isVisible()) << (Message(limits).empty() ? "" : Message(limits)[2]);
    EXPECT_EQ(Stored(key), "100000");
}

INSTANTIATE_TEST_SUITE_P(Cases, StakeLimitsRefused, ::testing::ValuesIn(kBadLimits),
                         [](const ::testing::TestParamInfo<BadLimit>& info) { return info.param.name; });

} // namespace
} // namespace gamesetup_test
