// The PIN pad on the whole station with the demo's rows and cards, opened
// by a command file as the stations page sends it, read back from the
// screen and worked by touches: a box of its own with its title and prompt
// inside it, each key acting where it is painted, a touch beside it
// reaching the table (a bet) or the menu under it, the demo's PIN logging
// its key in, and the pad gone with the card and with the menu.
#include <SDL2/SDL_image.h>

#include <cstdlib>

#include "support/LayoutRules.h"
#include "support/OperatorCardsStation.h"
#include "terminal/gui/operator/TPinDialog.h"

namespace station_test {
namespace {

const char* const kDemoPin = "2468013579";

class PinPadScreen : public OperatorCardsFixture {
protected:
    static TPinDialog* Pad(StationUnderTest& station) { return station.pGUI->PinDialog(); }

    static bool PadSettled(StationUnderTest& station)
    {
        return OnDraw<bool>(station, [&] {
            TPinDialog* pad = Pad(station);
            return pad != nullptr && pad->isVisible() && !pad->IsFadingOut() && pad->Alpha == 255;
        });
    }

    static bool PadGone(StationUnderTest& station)
    {
        return WaitLong([&] { return !OnDraw<bool>(station, [&] { return Pad(station)->isVisible(); }); });
    }

    static SDL_Rect PadArea(StationUnderTest& station)
    {
        return OnDraw<SDL_Rect>(station, [&] {
            int x = 0, y = 0;
            Pad(station)->getAbsolutePosition(x, y);
            return SDL_Rect{x, y, Pad(station)->getWidth(), Pad(station)->getHeight()};
        });
    }

    void OpenThePad(StationUnderTest& station)
    {
        Command(std::string("OPEN_ADMIN_MENU_CUSTOM_ACCESS_WITH_PIN ") + kDemoPin + " ");
        ASSERT_TRUE(WaitLong([&] { return PadSettled(station); })) << "the command opens the pad";
    }

    // The pad as the screen shows it: what the layout rules find wrong
    // with it, and its texts. The picture is kept where the layout check
    // keeps its own (LAYOUT_CHECK_DIR), to be looked at.
    static std::vector<layout::Fault> ReadThePad(StationUnderTest& station, const std::string& name,
                                                 std::vector<layout::Text>& texts)
    {
        layout::Reading reading;
        ScreenPicture picture = OnDraw<ScreenPicture>(station, [&] {
            ScreenPicture read = layout::ReadScreen(station.pGUI->Toolkit(), station.pGUI->GetRenderer(), {}, reading);
            layout::KeepOnly(reading, {Pad(station)});
            return read;
        });
        if (picture == nullptr) {
            ADD_FAILURE() << "the screen could not be read";
            return {};
        }
        texts = reading.texts;
        std::vector<layout::Fault> faults = layout::CheckScreen(picture.get(), reading);
        if (const char* dir = std::getenv("LAYOUT_CHECK_DIR"))
            layout::WriteMarked(picture.get(), faults, std::string(dir) + "/pin-pad-" + name + ".png");
        return faults;
    }

    static void ExpectTextInside(const std::vector<layout::Text>& texts, const std::string& text, const SDL_Rect& pad)
    {
        for (const layout::Text& t : texts)
            if (t.text == text) {
                SDL_Rect both{};
                EXPECT_TRUE(SDL_IntersectRect(&t.ink, &t.box, &both) && both.w == t.ink.w && both.h == t.ink.h)
                    << text << " runs out of its box";
                EXPECT_TRUE(SDL_IntersectRect(&t.ink, &pad, &both) && both.w == t.ink.w && both.h == t.ink.h)
                    << text << " runs out of the pad";
                return;
            }
        ADD_FAILURE() << "\"" << text << "\" is not on the screen";
    }

    static std::string Faults(const std::vector<layout::Fault>& faults)
    {
        std::string all;
        for (const layout::Fault& f : faults)
            all += layout::FaultKey(f) + " " + f.detail + "\n";
        return all;
    }

    // The straight-up number n's place on the table.
    static SDL_Point Number(StationUnderTest& station, int n)
    {
        return BetPosition(station, false, 2 + 2 * ((n - 1) / 3), 5 - 2 * ((n - 1) % 3));
    }

    // Each key of the PIN touched where it is painted, each seen as a star.
    static void TypeByTouch(StationUnderTest& station, const std::string& pin)
    {
        for (size_t i = 0; i < pin.size(); ++i) {
            const std::string key(1, pin[i]);
            Touch(Find(station, [&] { return Pad(station)->Key(key); }));
            ASSERT_TRUE(WaitLong([&] {
                return OnDraw<size_t>(station, [&] { return Pad(station)->Stars().size(); }) == i + 1;
            })) << "the key " << key << " where it is painted";
        }
    }

    static int KeyNumber(StationUnderTest& station)
    {
        int number = 0;
        OnLogic(station, [&] {
            number = dynamic_cast<TAdminKeySystem*>(station.GetModuleByName("AdminKeySystem1"))->GetCurrentKeyNumber();
        });
        return number;
    }
};

TEST_F(PinPadScreen, OverTheTableThePadTakesOnlyItsOwnTouchesAndTheDemoPinLogsItsKeyIn)
{
    RunStation([&](StationUnderTest& station) {
        StartWithABillOf20(station);
        // The attendant's card in and the menu left: the player screen,
        // the card still in.
        CardIn(station, "attendant");
        Touch(Find(station, [] { return Entry(TPanelMenu::Instance(), "btnExit"); }));
        ASSERT_TRUE(WaitLong([&] { return !MenuOpen(station); }));
        OpenBets(station, 5);
        OpenThePad(station);

        const SDL_Rect pad = PadArea(station);
        std::vector<layout::Text> texts;
        const std::vector<layout::Fault> faults = ReadThePad(station, "over-the-table", texts);
        EXPECT_TRUE(faults.empty()) << Faults(faults);
        ExpectTextInside(texts, TPinDialog::kTitle, pad);
        ExpectTextInside(texts, TPinDialog::kPrompt, pad);
        ExpectTextInside(texts, "Cancel", pad);

        // A touch on the pad's ground is the pad's: no bet under it.
        const int64_t before = BetCredit(station);
        Touch(SDL_Point{pad.x + 6, pad.y + pad.h / 2});
        // A touch on a number beside the pad is the table's.
        int beside = 0;
        for (int n : {24, 1, 36, 3, 34}) {
            const SDL_Point at = Number(station, n);
            if (beside == 0 && at.x >= 0 && !SDL_PointInRect(&at, &pad))
                beside = n;
        }
        ASSERT_NE(beside, 0) << "no number beside the pad";
        const SDL_Point at = Number(station, beside);
        Touch(at);
        ASSERT_TRUE(WaitLong([&] { return BetOn(station, 2 + 2 * ((beside - 1) / 3), 5 - 2 * ((beside - 1) % 3)) > 0; }))
            << "a touch on " << beside << " beside the pad placed no bet";
        EXPECT_EQ(BetCredit(station), before + BetOn(station, 2 + 2 * ((beside - 1) / 3), 5 - 2 * ((beside - 1) % 3)))
            << "the touch on the pad's ground bet";
        EXPECT_TRUE(PadSettled(station)) << "the touch beside the pad closed it";

        TypeByTouch(station, kDemoPin);
        const std::vector<layout::Fault> typed = ReadThePad(station, "typed", texts);
        EXPECT_TRUE(typed.empty()) << Faults(typed);
        ExpectTextInside(texts, std::string(std::string(kDemoPin).size(), '*'), pad);
        Touch(Find(station, [&] { return Pad(station)->Key("OK"); }));
        ASSERT_TRUE(PadGone(station));
        EXPECT_TRUE(WaitLong([&] { return KeyNumber(station) == 3; })) << "the demo's PIN key is in";
        EXPECT_TRUE(Logged("Key 3 (***) was inserted."));
        EXPECT_EQ(Count(LogText(), kDemoPin), 0) << "the PIN in the log";
    });
}

// The menu kept at key-out: the pad still goes with the card. Over the
// menu, a touch beside the pad reaches the menu, and the menu's Exit
// closes the pad with it.
TEST_F(PinPadScreen, ThePadGoesWithTheCardAndWithTheMenu)
{
    Setting("CLOSE_ADMIN_MENU_ON_KEY_OUT", "0");
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        CardIn(station, "technician");
        OpenThePad(station);
        TypeByTouch(station, "24");
        keyReader.Card("");
        ASSERT_TRUE(PadGone(station)) << "the pad stayed after the card";
        EXPECT_TRUE(Logged("PIN pad closed: the card was taken out"));
        EXPECT_TRUE(MenuOpen(station)) << "the menu is kept at key-out here";

        CardIn(station, "attendant");
        OpenThePad(station);
        std::vector<layout::Text> texts;
        const std::vector<layout::Fault> faults = ReadThePad(station, "over-the-menu", texts);
        EXPECT_TRUE(faults.empty()) << Faults(faults);
        const SDL_Point exit = Find(station, [] { return Entry(TPanelMenu::Instance(), "btnExit"); });
        const SDL_Rect pad = PadArea(station);
        ASSERT_FALSE(SDL_PointInRect(&exit, &pad));
        Touch(exit);
        ASSERT_TRUE(WaitLong([&] { return !MenuOpen(station); })) << "the menu's Exit beside the pad";
        ASSERT_TRUE(PadGone(station)) << "the pad stayed after the menu";
        EXPECT_TRUE(Logged("PIN pad closed: the operator menu closed"));
        EXPECT_EQ(KeyNumber(station), 1) << "the attendant's card is still the key in";
    });
}

} // namespace
} // namespace station_test
