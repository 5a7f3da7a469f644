// The German station's own words where its art leaves them little room, read
// back off the running station in German (the demo's catalogue): the repeat
// key's words inside the key with room on both sides, NARO2's balance
// captions clear of the mini table's frame, the screen saver's slides with
// the German call to bet, and LAST GAME's events column in German.
#include "station/PaintedStation.h"

#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MyUtils.h"
#include "MyUtilsImages.h"
#include "components/TScrollingComponent.h"
#include "panel-art/PanelArt.h"
#include "support/DemoRows.h"
#include "support/LayoutReading.h"
#include "support/PaintedStyle.h"
#include "support/PlayerScreenReading.h"
#include "terminal/gui/operator/TLastGamesPanel.h"
#include "terminal/gui/styles/NARO2/TNaro2Places.h"
#include "terminal/gui/system/TScreenSaver.h"

namespace station_test {
namespace {

// Written to DEF_LANGUAGE as text. The screen saver test spells the same 12 in the file name
// ScreenSaver_12, so a change here has to be made there too.
constexpr int kGerman = 12;
// The least room the words leave on each side of their key.
constexpr int kKeyRoom = 3;

// Settings and catalogue are laid down in the constructor, each test then hands its steps to
// RunStation, and every look at a widget or the renderer goes through OnDraw. The void helpers use
// ASSERT, which leaves only the helper itself, so the tests wrap them in ASSERT_NO_FATAL_FAILURE
// to stop as well.
class GermanWords : public PaintedStation, public ::testing::WithParamInterface<PaintedStyleCase> {
protected:
    GermanWords()
    {
        const PaintedStyleCase& style = GetParam();
        UsePaintedStyle(style);
        Setting("DEF_LANGUAGE", std::to_string(kGerman));
        // The demo's languages and their words.
        std::vector<TempDatabase::Statement> words;
        // Without STATION_SOURCE_DIR the path starts at the working directory, which then has to
        // be the root of the sources.
        const char* source = std::getenv("STATION_SOURCE_DIR");
        // rfind with position 0 matches only at the start of a statement, so the demo's other rows
        // stay out of the test database.
        for (const std::string& row : SqlStatements(std::string(source ? source : ".") + "/db/demo/station-demo.sql"))
            if (row.rfind("INSERT INTO LANGUAGES", 0) == 0 || row.rfind("INSERT INTO LANG_MESSAGES", 0) == 0)
                words.push_back({row, {}});
        // Stops a catalogue that was not found or not split from showing up only later as missing
        // German words. It is an EXPECT because a constructor cannot hold a fatal assertion.
        EXPECT_GT(words.size(), 100u);
        tdb.ExecAll(words);
    }

    static bool Named(const char* style) { return std::string(GetParam().name) == style; }

    // The screen as a person sees it, its overlays over it.
    static ScreenPicture Read(StationUnderTest& station, layout::Reading& reading)
    {
        return OnDraw<ScreenPicture>(station, [&] {
            std::vector<tavik_sdl2::TGuiComponent*> overlays;
            // A module that is absent or is no GUI component casts to null and is left out, so a
            // style need not have all three.
            for (const char* name : {"Help1", "ScreenSaver1", "HID1"})
                if (auto* overlay = dynamic_cast<tavik_sdl2::TGuiComponent*>(station.GetModuleByName(name)))
                    overlays.push_back(overlay);
            return layout::ReadScreen(station.pGUI->Toolkit(), station.pGUI->GetRenderer(), overlays, reading);
        });
    }

    // Where a widget's words lie, each line as drawn.
    static std::vector<layout::Text> TextsOf(const layout::Reading& reading, const gcn::Widget* widget)
    {
        // The widget's address is only compared, never followed. An empty result means the widget
        // shows no words; callers assert against it, since a loop over no lines would check
        // nothing and pass.
        std::vector<layout::Text> texts;
        for (const layout::Text& t : reading.texts)
            if (t.widget == static_cast<const void*>(widget) && !SaysNothing(t.text))
                texts.push_back(t);
        return texts;
    }

    // A key's words on the screen inside its box, with room on both sides.
    static void ExpectInsideKey(StationUnderTest& station, const TStyleButton2* key)
    {
        // The box is read in a second OnDraw after the picture, so the key must already stand
        // still. With a box at x 100 and 80 wide, the ink has to lie between 103 and 177; up and
        // down it only has to stay inside. The natural width is compared too, because words
        // squeezed to fit would otherwise pass.
        layout::Reading reading;
        ASSERT_NE(Read(station, reading), nullptr);
        const SDL_Rect box = OnDraw<SDL_Rect>(station, [&] { return DrawnArea(key); });
        const std::vector<layout::Text> lines = TextsOf(reading, key);
        ASSERT_FALSE(lines.empty()) << "the key shows no words";
        for (const layout::Text& line : lines) {
            SCOPED_TRACE(line.text);
            EXPECT_EQ(line.naturalW, line.ink.w) << "drawn at another size than its font's";
            EXPECT_GE(line.ink.x, box.x + kKeyRoom);
            EXPECT_LE(line.ink.x + line.ink.w, box.x + box.w - kKeyRoom);
            EXPECT_GE(line.ink.y, box.y);
            EXPECT_LE(line.ink.y + line.ink.h, box.y + box.h);
        }
    }

    // The view switched to the racetrack or back, and settled.
    static void ShowTrack(StationUnderTest& station, bool track)
    {
        // The cast gives both branches of the choice one common pointer type.
        const SDL_Point key = Find(station, [&] {
            TBottomPanel* panel = Panel(station);
            return track ? panel->pBtnTrack : static_cast<const gcn::Widget*>(panel->pBtnBoard);
        });
        ASSERT_GE(key.x, 0);
        Touch(key);
        // The repeat key that is on the screen tells which view is up. The comma expression sleeps
        // 20 ms and yields false, so the wait asks again without spinning, and it sleeps outside
        // OnDraw.
        ASSERT_TRUE(WaitLong([&] {
            return OnDraw<bool>(station, [&] {
                TStyleButton2* shown = track ? Panel(station)->pBtnRepeat_ontrack : Panel(station)->pBtnRepeat;
                return ShownOnScreen(shown);
            }) || (usleep(20000), false);
        }));
        // The views' cross-fade done.
        usleep(1500000);
    }
};

TEST_P(GermanWords, TheRepeatKeysWordsStandInsideTheirKeys)
{
    // A failed ASSERT in here returns from the lambda only, so anything placed after RunStation
    // would still run.
    RunStation([&](StationUnderTest& station) {
        ASSERT_NO_FATAL_FAILURE(OpenBetting(station, 0));
        TBottomPanel* panel = Panel(station);
        ASSERT_NE(panel, nullptr);
        // An empty table: the key repeats the last round, in German.
        EXPECT_TRUE(WaitLong([&] {
            return OnDraw<bool>(station, [&] { return !panel->pBtnRepeat->getCaption().empty(); });
        }));
        // Lower case on both sides lets a style write the word in capitals or not.
        EXPECT_EQ(OnDraw<std::string>(station, [&] { return MyUtils::ToLowercase(panel->pBtnRepeat->getCaption()); }),
                  "nochmal");
        ASSERT_NO_FATAL_FAILURE(ExpectInsideKey(station, panel->pBtnRepeat));
        if (Named("TRIVEXA")) {
            ASSERT_NO_FATAL_FAILURE(ShowTrack(station, true));
            ASSERT_NO_FATAL_FAILURE(ExpectInsideKey(station, panel->pBtnRepeat_ontrack));
            // Back to the board view; ShowTrack's own wait also proves that the way back works.
            ASSERT_NO_FATAL_FAILURE(ShowTrack(station, false));
        }
        if (Named("NARO2")) {
            // The balance captions start right of the mini table's frame.
            layout::Reading reading;
            ASSERT_NE(Read(station, reading), nullptr);
            // The captions' ink must begin at the frame's x plus its width plus kKeyRoom, measured
            // in screen pixels.
            const naro2::Place& frame = naro2::kMiniLights;
            for (const gcn::Widget* caption :
                 {panel->plCurrentCreditCaption, panel->plCurrentBetCaption, panel->plCurrentWinCaption}) {
                const std::vector<layout::Text> lines = TextsOf(reading, caption);
                ASSERT_FALSE(lines.empty());
                for (const layout::Text& line : lines) {
                    SCOPED_TRACE(line.text);
                    EXPECT_GE(line.ink.x, frame.x + frame.w + kKeyRoom) << "over the mini table's frame";
                }
            }
            EXPECT_EQ(OnDraw<std::string>(station, [&] { return panel->plCurrentWinCaption->getCaption(); }),
                      "GEWINN");
        }
    });
}

// Pixels of two pictures that differ, over the screen.
int Differing(const SDL_Surface* screen, const SDL_Surface* strip, int slide)
{
    // Looks at every second pixel of every second row, about a quarter of the screen. Slides lie
    // side by side in the strip, each as wide as the screen: at 1920, slide 2 starts at 3840. The
    // strip must therefore be as high as the screen and reach past the slide asked for.
    int n = 0;
    for (int y = 0; y < screen->h; y += 2)
        for (int x = 0; x < screen->w; x += 2)
            n += NearColour(PictureAt(screen, x, y), PictureAt(strip, slide * screen->w + x, y), 48) ? 0 : 1;
    return n;
}

TEST_P(GermanWords, TheGermanScreenSaverSaysItsWordsInGerman)
{
    Setting("SCREEN_SAVER", "1");
    RunStation([&](StationUnderTest& station) {
        ASSERT_NO_FATAL_FAILURE(OpenBetting(station, 0));
        auto* saver = dynamic_cast<TScreenSaver*>(station.GetModuleByName("ScreenSaver1"));
        ASSERT_NE(saver, nullptr);
        // It sleeps one minute in four, by the station's number.
        ASSERT_TRUE(WaitForStation([&] {
            return OnDraw<bool>(station, [&] { return saver->isVisible() && saver->Image()->isVisible(); }) ||
                   (usleep(20000), false);
        })) << "no screen saver";
        usleep(300000);
        layout::Reading reading;
        ScreenPicture screen = Read(station, reading);
        ASSERT_NE(screen, nullptr);
        const std::string ext = Named("UDN") ? ".png" : ".jpg";
        ScreenPicture german = LoadScreenPicture(MyUtils::ImageDir() + "ScreenSaver_12" + ext);
        ScreenPicture english = LoadScreenPicture(MyUtils::ImageDir() + "ScreenSaver" + ext);
        ASSERT_NE(german, nullptr);
        ASSERT_NE(english, nullptr);
        ASSERT_EQ(german->h, screen->h);
        // A strip of 7680 on a screen of 1920 gives 4 slides. One narrower than the screen gives
        // 0: the loop is skipped, the closest values keep their large start value and the German
        // check fails.
        const int slides = german->w / screen->w;
        int closestGerman = screen->w * screen->h, closestEnglish = closestGerman;
        for (int slide = 0; slide < slides; ++slide) {
            // Which slide is showing is not known, so the best match over all of them counts.
            closestGerman = std::min(closestGerman, Differing(screen.get(), german.get(), slide));
            closestEnglish = std::min(closestEnglish, Differing(screen.get(), english.get(), slide));
        }
        // The screen is a German slide; an English one differs by its words.
        const int quarter = screen->w * screen->h / 4;
        // On 1920 by 1080 a quarter is 518400 samples: fewer than 2592 may differ from the German
        // slide, and more than 5184 must differ from the nearest English one. The gap between the
        // limits leaves room for small differences in the picture.
        EXPECT_LT(closestGerman, quarter / 200) << "the screen is no German slide";
        EXPECT_GT(closestEnglish, quarter / 100) << "the German and the English slides look alike";
    });
}

TEST_P(GermanWords, LastGamesEventsAreInGerman)
{
    // Paid in before the station starts; the same 1000 is handed to OpenBetting below.
    PayIn(1000);
    RunStation([&](StationUnderTest& station) {
        ASSERT_NO_FATAL_FAILURE(OpenBetting(station, 1000, 17));
        ASSERT_TRUE(BetByTouch(station, 12, 2)) << "no chip on 17";
        ASSERT_TRUE(EndRound(station));
        auto* pictures = dynamic_cast<TLastGames*>(station.GetModuleByName("LastGames1"));
        ASSERT_NE(pictures, nullptr);
        // The lines are fetched only after this wait, so the order of the two calls matters.
        pictures->WaitForWriters();
        const std::vector<TLastGames::EventText> lines = pictures->EventLines();
        // Joined into one text so that a phrase may stand on any line. The search minds capitals
        // and the leading blanks, and the trace prints the whole text on a failure.
        std::string all;
        for (const TLastGames::EventText& line : lines)
            all += line.text + "\n";
        SCOPED_TRACE(all);
        for (const char* words : {"SPIELVERLAUF:", "MACHEN SIE IHR SPIEL", "NICHTS GEHT MEHR", "SPIEL BEENDET",
                                  "  Spiel: ", "  Zeit: ", "  Satz: ", "  Gewinn: ", "  Saldo: "})
            EXPECT_NE(all.find(words), std::string::npos) << words;
        for (const char* technical : {"BetsOpen", "BetsClose", "GameFinish", "PlayerBET", "PlayerWIN", "GAME EVENTS"})
            EXPECT_EQ(all.find(technical), std::string::npos) << technical;

        // LAST GAME shows that picture: each line's letters where it was
        // written, in the events column.
        const SDL_Point key = Find(station, [&] { return ByAction(Panel(station), "btnLastGame"); });
        ASSERT_GE(key.x, 0);
        Touch(key);
        ASSERT_TRUE(WaitLong([&] {
            return OnDraw<bool>(station, [&] {
                return ShownOnScreen(Panel(station)->pLastGames) && Panel(station)->pLastGames->PictureShown();
            });
        }));
        usleep(600000);
        layout::Reading reading;
        ScreenPicture screen = Read(station, reading);
        ASSERT_NE(screen, nullptr);
        // Each line's rectangle in the picture is used as a place on the screen. At 1920 wide it
        // must start at 1620 or later and end by 1920, and must hold enough edges to be lettering
        // and not blank ground. An empty list would skip this loop, but the phrase checks above
        // would have failed by then.
        for (const TLastGames::EventText& line : lines) {
            SCOPED_TRACE(line.text);
            EXPECT_GE(line.at.x, screen->w - 300);
            EXPECT_LE(line.at.x + line.at.w, screen->w) << "cut by the screen's edge";
            EXPECT_GT(Edges(screen.get(), line.at), 4) << "not on the screen";
        }
    });
}

// Each test runs once per style, six cases in all. Named compares these name strings, so a renamed
// style would silently skip the blocks written for it.
INSTANTIATE_TEST_SUITE_P(Styles, GermanWords,
                         ::testing::Values(PaintedStyleCase{"TRIVEXA", boardgeo::STYLE_TRIVEXA, "OEM_SKIN1",
                                                            panelart::PaintTrivexaPanel},
                                           PaintedStyleCase{"NARO2", boardgeo::STYLE_NARO2, "OEM_SKIN2",
                                                            panelart::PaintNaro2Panel}),
                         StyleName);

} // namespace
} // namespace station_test
