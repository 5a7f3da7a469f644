// A jackpot won, as the player is told of it on the running station's
// screen: on ZELK, which has no show of its own, the station's box with the
// win and its amount in the player's language (the demo's rows), each line
// read back inside the box; on FYO and NARO the win's video with its words
// centred and readable on every picture of the video, dark or light.
#include "DemoStyleStation.h"

#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <map>
#include <set>

#include "support/LayoutReading.h"
#include "support/LayoutRules.h"
#include "support/PlayerScreenReading.h"
#include "support/TestVideo.h"
#include "terminal/gui/comp/TMessageBox.h"
#include "terminal/gui/styles/TBottomPanel.h"
#include "terminal/gui/system/TSystemGUI.h"

namespace station_test {
namespace {

// One language the box is read in. The language goes to the station's setup, the name ends the
// test's name and the saved picture's, and the last field must stand in the box's text and in
// exactly one line read from the screen.
struct BoxCase {
    const char* language; // DEF_LANGUAGE
    const char* name;
    const char* says;
};

class JackpotWinBox : public DemoStyleStation, public ::testing::WithParamInterface<BoxCase> {
protected:
    JackpotWinBox()
        : DemoStyleStation({"ZELK", boardgeo::STYLE_ZELK, "SKIN1", panelart::PaintZelkStyle}, GetParam().language)
    {
        Setting("SHOW_MAIN_BALANCE_IN_CREDIT", "0");
    }
};

TEST_P(JackpotWinBox, TheWinAndItsAmountStandInTheStationsBox)
{
    // OpenBetting below is given the same 1000, so the two figures change together.
    PayIn(1000);
    sim.Control("sim.goto", 0);
    RunStation([&](StationUnderTest& station) {
        ASSERT_NO_FATAL_FAILURE(OpenBetting(station, 1000));
        // The win travels in the action's pointer argument as the number itself, not as an
        // address. It counts cents: 12345 must come out as 123,45 in the box.
        OnLogic(station, [&] { station.GenerateAction("JackpotWon", reinterpret_cast<void*>(intptr_t(12345))); });
        // Looked up afresh on each call, and null when the player's panel is not a TBottomPanel.
        const auto box = [&] {
            auto* panel = dynamic_cast<TBottomPanel*>(station.pGUI->PlayerPanel());
            return panel != nullptr ? panel->pMessageBox : nullptr;
        };
        std::string says;
        // The comma expression sleeps 20 ms and yields false, so an unmet condition is tried
        // again. The text last read stays in the outer string for the failure message and the
        // checks after it.
        ASSERT_TRUE(WaitFor([&] {
            says = OnDraw<std::string>(station, [&] { return MessageBoxText(box()); });
            return says.find("123,45") != std::string::npos || (usleep(20000), false);
        })) << "no jackpot win in the box: " << says;
        // Both words are sought in the very text that held the amount, so win, title and amount
        // are proved to stand in the box together.
        EXPECT_NE(says.find(GetParam().says), std::string::npos) << says;
        EXPECT_NE(says.find("JACKPOT"), std::string::npos) << says;

        // Each of the box's lines drawn inside it, none over another text.
        layout::Reading reading;
        // Picture and text positions are taken in one OnDraw call, so that they belong to the same
        // screen. The reading is narrowed to the box there too; otherwise the checks below would
        // also judge the rest of the screen.
        const ScreenPicture picture = OnDraw<ScreenPicture>(station, [&] {
            ScreenPicture read = layout::ReadScreen(station.pGUI->Toolkit(), station.pGUI->GetRenderer(), {}, reading);
            layout::KeepOnly(reading, {box()});
            return read;
        });
        ASSERT_NE(picture, nullptr);
        // A picture is kept only when STYLE_SCREEN_DIR is set. The save's result is not looked at,
        // so a failed save does not fail the test.
        if (const char* keep = std::getenv("STYLE_SCREEN_DIR"))
            IMG_SavePNG(picture.get(), (std::string(keep) + "/ZELK-jackpot-box-" + GetParam().name + ".png").c_str());
        // A line split in two would count 0 and one drawn twice would count 2; both fail.
        int lines = 0;
        for (const layout::Text& text : reading.texts)
            lines += text.text.find(GetParam().says) != std::string::npos ? 1 : 0;
        EXPECT_EQ(lines, 1) << "the win's line not read on the screen";
        // Each fault is added as its own failure without stopping, so one run lists them all.
        for (const layout::Fault& fault : layout::CheckScreen(picture.get(), reading))
            ADD_FAILURE() << fault.kind << " " << fault.text << " " << fault.detail;
    });
}

INSTANTIATE_TEST_SUITE_P(Languages, JackpotWinBox,
                         ::testing::Values(BoxCase{"11", "English", "YOU WIN!"},
                                           BoxCase{"12", "German", "SIE GEWINNEN!"}),
                         [](const ::testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

class JackpotWinVideo : public StationScreenFixture, public ::testing::WithParamInterface<PaintedStyleCase> {
protected:
    // ASSERT macros cannot be used in a constructor, so a style or clip that could not be made is
    // recorded by EXPECT and the setup goes on.
    JackpotWinVideo()
    {
        const PaintedStyleCase& style = GetParam();
        EXPECT_TRUE(PaintStyle(folder, style.name, style.board, style.skin, style.paint));
        // The demo's clip: brightening from dark grey to light grey.
        video.width = 320;
        video.height = 180;
        video.frames = 50;
        EXPECT_TRUE(MakeTestVideo(folder + "/assets/" + style.name + "/" + style.skin + "/JackpotWin.mp4", video));
        Setting("TERMINAL_FLAVOUR", style.name);
        Setting("TOUCH_TYPE", "1");
        Setting("SCREEN_SAVER", "0");
    }
    TestVideoSpec video;
};

TEST_P(JackpotWinVideo, ItsWordsStandCentredAndReadableOnEveryPicture)
{
    PayIn(1000);
    sim.Control("sim.goto", 0);
    RunStation([&](StationUnderTest& station) {
        ASSERT_NO_FATAL_FAILURE(OpenBetting(station, 1000));
        auto* panel = dynamic_cast<TBottomPanel*>(station.pGUI->PlayerPanel());
        ASSERT_NE(panel, nullptr);
        // Checked before the win is raised, because everything below reads the widgets of this
        // show.
        ASSERT_NE(panel->pJackpotWinPanel, nullptr) << "the video did not load";
        OnLogic(station, [&] { station.GenerateAction("JackpotWon", reinterpret_cast<void*>(intptr_t(12345))); });
        ASSERT_TRUE(WaitLong([&] {
            return OnDraw<bool>(station, [&] { return ShownOnScreen(panel->pJackpotWinPanelWinValue); }) ||
                   (usleep(50000), false);
        })) << "no video shown";
        const int screenW = OnDraw<int>(station, [&] { return panel->getWidth(); });
        // Read while the video plays: the pictures under the words change.
        std::set<uint32_t> grounds;
        // Twelve readings with 150 ms between them stretch over at least 1.65 s of the video.
        for (int reading = 0; reading < 12; ++reading) {
            EXPECT_FALSE(OnDraw<bool>(station, [&] { return ShownOnScreen(panel->pMessageBox); }))
                << "a box over the show: " << OnDraw<std::string>(station, [&] { return MessageBoxText(panel->pMessageBox); });
            const auto [caption, amount] = OnDraw<std::pair<SDL_Rect, SDL_Rect>>(station, [&] {
                const auto rect = [](const gcn::Widget* w) {
                    int x = 0, y = 0;
                    w->getAbsolutePosition(x, y);
                    return SDL_Rect{x, y, w->getWidth(), w->getHeight()};
                };
                return std::make_pair(rect(panel->pJackpotWinPanelLabel), rect(panel->pJackpotWinPanelWinValue));
            });
            // No picture comes back once the amount is no longer shown. The loop then ends early
            // without a failure of its own, but the readings made must still satisfy the count of
            // grounds at the end.
            const ScreenPicture screen = Screen(station, [&] { return ShownOnScreen(panel->pJackpotWinPanelWinValue); });
            if (!screen)
                break;
            if (reading == 0)
                if (const char* keep = std::getenv("STYLE_SCREEN_DIR"))
                    IMG_SavePNG(screen.get(), (std::string(keep) + "/" + GetParam().name + "-jackpot-video.png").c_str());
            // Beside the words, the video's own picture.
            grounds.insert(PictureAt(screen.get(), 4, caption.y + caption.h / 2) & 0xFFFFFF);
            for (const SDL_Rect& words : {caption, amount}) {
                // The tolerance of one pixel takes up the halving of odd widths: words 281 wide
                // have their middle at 140.
                EXPECT_NEAR(words.x + words.w / 2, screenW / 2, 1) << "off the screen's middle";
                EXPECT_GE(words.x, 0);
                EXPECT_LE(words.x + words.w, screenW) << "past the screen's edge";
                std::map<uint32_t, int> colours;
                int letters = 0;
                for (int y = words.y; y < words.y + words.h; ++y)
                    for (int x = words.x; x < words.x + words.w; ++x) {
                        const uint32_t c = PictureAt(screen.get(), x, y) & 0xFFFFFF;
                        ++colours[c];
                        // True when the top three bits of red, green and blue are all set, so each
                        // is at least 224: F0E8E1 counts as a letter's pixel, FFDFFF does not.
                        letters += (c & 0xE0E0E0) == 0xE0E0E0 ? 1 : 0;
                    }
                // The commonest colour in the words' box is taken as the ground, which holds as
                // long as the letters cover fewer pixels than the picture behind them.
                const uint32_t ground = std::max_element(colours.begin(), colours.end(), [](auto& a, auto& b) {
                                            return a.second < b.second;
                                        })->first;
                EXPECT_GT(letters, 200) << "no words drawn";
                // The letters are taken as pure white, not measured. The casts to Uint8 cut off
                // the higher channels: for 3A4B5C the shift by 8 gives 3A4B, of which 4B is kept
                // as green.
                EXPECT_GE(layout::ContrastRatio({255, 255, 255, 255}, {Uint8(ground >> 16), Uint8(ground >> 8),
                                                                        Uint8(ground), 255}),
                          layout::kReadableContrast)
                    << "white words on #" << std::hex << ground;
            }
            usleep(150000);
        }
        // The set holds the different colours met near the left edge at the caption's height, so
        // at least three are needed. A video standing still would leave one, and the contrast
        // would have been tried on a single picture.
        EXPECT_GT(grounds.size(), 2u) << "the video's pictures did not change under the words";
    });
}

// The skin named here is also part of the path the clip is written to, so it must be the one the
// style loads its video from.
INSTANTIATE_TEST_SUITE_P(Styles, JackpotWinVideo,
                         ::testing::Values(PaintedStyleCase{"FYO", boardgeo::STYLE_FYO, "OEM_SKIN2",
                                                            panelart::PaintFyoStyle},
                                           PaintedStyleCase{"NARO", boardgeo::STYLE_NARO, "OEM_SKIN2",
                                                            panelart::PaintNaroPanel}),
                         StyleName);

} // namespace
} // namespace station_test
