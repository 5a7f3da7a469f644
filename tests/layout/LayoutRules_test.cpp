// The layout check's rules on a real toolkit screen: a styled button and a
// text placed by hand, read back from one frame as the walk reads the
// station, and what the check finds on them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/LayoutLanguage.h"
#include "support/LayoutReading.h"
#include "support/LayoutRules.h"
#include "support/WidgetHarness.h"
#include "terminal/gui/comp/TStyleButton2.h"

namespace {

class LayoutRulesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        h.WritePng("faceN.png", 120, 40, 0x1E3C78);
        h.WritePng("faceD.png", 120, 40, 0x303030);
        h.WritePng("faceGrey.png", 120, 40, 0x808080);
        h.WritePng("faceOperator.png", 120, 40, 0x464A48);
        text = new gcn::Label("JACKPOT GOLD");
        text->adjustSize();
        text->setForegroundColor(gcn::Color(0xFFFFFF));
        button = new TStyleButton2("", gcn::Color(0xFFFFFF), "");
        button->setSize(120, 40);
        h.top->add(button, 100, 100);
        h.top->add(text, 110, 110);
    }
    void TearDown() override
    {
        h.top->remove(text);
        h.top->remove(button);
        delete text;
        delete button;
    }

    void Picture(void (TStyleButton2::*slot)(gcn::Image*), const char* file)
    {
        gcn::Image* image = gcn::Image::GetImage(file);
        (button->*slot)(image);
        gcn::Image::decRef(image);
    }

    // The faults of one kind, each "text: detail".
    std::vector<std::string> Faults(const std::string& kind)
    {
        h.Frame();
        ScreenPicture picture = layout::ReadScreen(&h.gui, h.canvas.renderer, {}, reading);
        EXPECT_NE(picture, nullptr);
        std::vector<std::string> out;
        for (const layout::Fault& f : layout::CheckScreen(picture.get(), reading))
            if (f.kind == kind)
                out.push_back(f.text + ": " + f.detail);
        return out;
    }

    WidgetHarness h{400, 300};
    gcn::Label* text = nullptr;
    TStyleButton2* button = nullptr;
    layout::Reading reading;
};

// A title inside a frame that a disabled button draws as a plain picture is
// no text over a button; over any button that has a caption or takes
// touches, it is.
TEST_F(LayoutRulesTest, TextOverAButtonSaveOverAPictureFrame)
{
    struct Case {
        const char* what;
        bool enabled;
        const char* caption;
        const char* caption2;
        bool flagged;
    };
    const Case cases[] = {
        {"a frame: disabled, no caption", false, "", "", false},
        {"a greyed button with a caption", false, "PLAY", "", true},
        {"a greyed button with only its key's line", false, "", "[ 13 ]", true},
        {"an enabled picture button", true, "", "", true},
        {"an enabled captioned button", true, "PLAY", "", true},
    };
    Picture(&TStyleButton2::setNormalImage, "faceN.png");
    Picture(&TStyleButton2::setDisabledImage, "faceD.png");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        button->setCaption(c.caption);
        button->setCaption2(c.caption2);
        button->setEnabled(c.enabled);
        const std::vector<std::string> faults = Faults("button");
        EXPECT_EQ(!faults.empty(), c.flagged) << (faults.empty() ? "none" : faults.front());
    }
}

// A greyed caption is greyed on purpose, but still to be read: one below
// the floor against its face is found, one at or over it is not; an
// enabled caption keeps the full readable ratio.
TEST_F(LayoutRulesTest, GreyedCaptionStillReadable)
{
    text->setVisible(false);
    struct Case {
        const char* face;
        bool enabled;
        bool flagged;
    };
    // White greys to #686868: on #303030 about 2.4, on the operator pages'
    // disabled face #464a48 about 1.6, on #808080 about 1.4.
    const Case cases[] = {
        {"faceD.png", false, false},
        {"faceOperator.png", false, false},
        {"faceGrey.png", false, true},
        {"faceGrey.png", true, false},
    };
    button->setCaption("PLAY");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.face) + (c.enabled ? " enabled" : " disabled"));
        Picture(&TStyleButton2::setNormalImage, c.face);
        Picture(&TStyleButton2::setDisabledImage, c.face);
        button->setEnabled(c.enabled);
        const std::vector<std::string> faults = Faults("contrast");
        EXPECT_EQ(!faults.empty(), c.flagged) << (faults.empty() ? "none" : faults.front());
    }
}

// A text of the station's catalogue that only the other language has is
// found on the screen, whole or, of several words, inside a longer text; a
// text both languages share, or a single word inside a longer text, is not,
// save on a German screen a word only the English texts have (a German word
// on an English screen may just not have been asked for in English yet).
TEST_F(LayoutRulesTest, TextOfTheOtherLanguageOnly)
{
    const layout::Catalogue catalogue = layout::CatalogueOf(
        "English", {{1, "Place your bets"}, {2, "JACKPOT GOLD"}, {3, "Credit"}, {4, "OK"}, {5, "Ticket ready"},
                    {8, "Jackpot win"}},
        "German",
        {{1, "MACHEN SIE IHR SPIEL"}, {2, "JACKPOT GOLD"}, {3, "Guthaben"}, {4, "OK"}, {5, "Ticket bereit"},
         {6, "TERMINAL"}, {8, "Jackpot"}});
    struct Case {
        const char* caption;
        bool german;
        bool flagged;
    };
    const Case cases[] = {
        {"PLACE YOUR BETS", true, true},
        {"place  your bets ", true, true},
        {"PLACE YOUR BETS", false, false},
        {"JACKPOT GOLD", true, false},
        {"MACHEN SIE IHR SPIEL", true, false},
        {"MACHEN SIE IHR SPIEL", false, true},
        {"Credit", true, true},
        {"1 Credit = 1,00 EUR", true, true},
        {"1 Guthaben = 1,00 EUR", false, false},
        {"NOW: PLACE YOUR BETS!", true, true},
        {"MACHEN SIE IHR SPIELE", false, false},
        {"OK", false, false},
        // A word only the English texts have, in a text of no catalogue.
        {"Bill: Ready", true, true},
        {"Bill: Ticket", true, false},
        // A German text whose English the station has not asked for yet.
        {"TERMINAL", false, false},
        // A German text of English words only.
        {"Jackpot", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.caption) + (c.german ? " in German" : " in English"));
        text->setCaption(c.caption);
        text->adjustSize();
        h.Frame();
        ScreenPicture picture = layout::ReadScreen(&h.gui, h.canvas.renderer, {}, reading);
        ASSERT_NE(picture, nullptr);
        const std::vector<layout::Fault> faults = layout::MixedLanguage(reading, catalogue, c.german);
        EXPECT_EQ(!faults.empty(), c.flagged) << (faults.empty() ? "none" : faults.front().detail);
    }
}

// Painted words are known where the screen shows the picture's band as it
// is painted (scaled to its place), not where it shows one colour or
// another picture.
TEST(LayoutLanguageTest, PaintedBandShownAsPainted)
{
    const auto surface = [](int w, int h) {
        return ScreenPicture(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    };
    ScreenPicture art = surface(100, 20);
    for (int x = 0; x < 100; x += 10) {
        SDL_Rect stroke{x, 4, 6, 12};
        SDL_FillRect(art.get(), &stroke, 0xFFF0F0E6);
    }
    ScreenPicture screen = surface(400, 100);
    SDL_Rect place{50, 30, 200, 40};
    SDL_BlitScaled(art.get(), nullptr, screen.get(), &place);
    const SDL_Rect band{0, 0, 100, 20};
    EXPECT_TRUE(layout::ShowsPicture(screen.get(), place, art.get(), band));
    EXPECT_FALSE(layout::ShowsPicture(screen.get(), SDL_Rect{55, 30, 200, 40}, art.get(), band)) << "shifted";
    ScreenPicture plain = surface(400, 100);
    EXPECT_FALSE(layout::ShowsPicture(plain.get(), place, art.get(), band)) << "one colour";
    ScreenPicture none = surface(100, 20);
    EXPECT_FALSE(layout::ShowsPicture(plain.get(), place, none.get(), band)) << "a picture of one colour";
}

} // namespace
