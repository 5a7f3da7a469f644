// The help pages name each key and field by what the player reads on that
// style's screen in the help's language: every name a help line gives (see
// styleart::NamedKeys) is a caption of a button or a text of the running
// station in that language, on its table or its racetrack, or a word the
// art tools paint on the style's keys and fields. Keys of the cabinet's deck
// or keyboard are not on the screen and are left to the help's own check.
#include "station/StationScreen.h"

#include <map>
#include <set>
#include <string>
#include <vector>

#include "HelpTexts.h"
#include "PanelFaceArt.h"
#include "TLangMessages.h"
#include "panel-art/PanelArt.h"
#include "support/DemoRows.h"
#include "support/LayoutReading.h"
#include "support/PaintedStyle.h"
#include "support/ReadableCaptions.h"
#include "terminal/gui/comp/TBoardGraphics.h"

namespace station_test {
namespace {

// A style on one wheel, and the words its panel's painter paints on its
// keys in a language (null: the panel paints none).
struct HelpKeysCase {
    PaintedStyleCase art;
    bool doubleZero;
    std::vector<std::string> (*painted)(bool doubleZero, int language);
};

void PrintTo(const HelpKeysCase& c, std::ostream* out)
{
    *out << c.art.name << (c.doubleZero ? " 00" : "");
}

std::string CaseName(const ::testing::TestParamInfo<HelpKeysCase>& info)
{
    return std::string(info.param.art.name) + (info.param.doubleZero ? "_DoubleZero" : "");
}

class HelpKeyNames : public StationScreenFixture, public ::testing::WithParamInterface<HelpKeysCase> {
protected:
    HelpKeyNames()
    {
        const HelpKeysCase& c = GetParam();
        EXPECT_TRUE(PaintStyle(folder, c.art.name, c.art.board, c.art.skin, c.art.paint));
        // The demo's catalogue: its German texts and its languages.
        EXPECT_GT(ApplyDemoRows(tdb), 0u);
        Setting("TERMINAL_FLAVOUR", c.art.name);
        Setting("IS_DOUBLE_ZERO", c.doubleZero ? "1" : "0");
        Setting("TOUCH_TYPE", "1");
        Setting("SCREEN_SAVER", "0");
    }

    static TBoardGraphics* Board(StationUnderTest& station)
    {
        return dynamic_cast<TBoardGraphics*>(station.GetModuleByName("BoardGraphics1"));
    }

    // The catalogue turned to the language as the language key turns it.
    static bool SpeakIn(StationUnderTest& station, int language)
    {
        bool found = false;
        OnLogic(station, [&] {
            auto* messages = dynamic_cast<TLangMessages*>(station.GetModuleByName("LangMessages1"));
            if (messages == nullptr)
                return;
            for (size_t turn = 0; turn <= messages->LanguageCount() && !found; ++turn)
                found = messages->CurrentLanguageID == language || (messages->NextLanguage(), false);
        });
        return found;
    }

    // The captions seen on the screen, once two readings in a row agree (the
    // panels take the catalogue's words in their next frames).
    static std::set<std::string> Seen(StationUnderTest& station)
    {
        std::set<std::string> last, now;
        WaitFor([&] {
            last = now;
            now = OnDraw<std::set<std::string>>(station, [&] {
                layout::Reading reading;
                layout::ReadScreen(station.pGUI->Toolkit(), station.pGUI->GetRenderer(), {}, reading);
                return SeenCaptions(reading);
            });
            return (!now.empty() && now == last) || (usleep(50000), false);
        });
        return now;
    }

    // The view switch touched, and the board at rest in the other view;
    // false for a style without one.
    static bool TurnView(StationUnderTest& station, bool toTrack)
    {
        const SDL_Point at = OnDraw<SDL_Point>(station, [&] {
            TBottomPanel* panel = Panel(station);
            return Centre(toTrack || panel->pBtnBoard == nullptr ? panel->pBtnTrack : panel->pBtnBoard);
        });
        if (at.x < 0)
            return false;
        Touch(at);
        return WaitLong([&] {
            return OnDraw<bool>(station, [&] {
                TBoardGraphics* board = Board(station);
                return board->IsTrackMode() == toTrack && !board->isChipAnimationEnabled() &&
                       board->getTrackAlpha() == (toTrack ? 255 : 0);
            });
        });
    }
};

std::string Listed(const std::set<std::string>& words)
{
    std::string all;
    for (const std::string& w : words)
        all += (all.empty() ? "" : " | ") + w;
    return all;
}

// The captions seen in each help language on the table and the racetrack,
// before a bet and with one (a repeat key turns into a double key).
TEST_P(HelpKeyNames, EachNameTheHelpGivesIsReadOnTheScreenInItsLanguage)
{
    const HelpKeysCase& c = GetParam();
    std::map<int, std::set<std::string>> readable;
    PayIn(1000);
    RunStation([&](StationUnderTest& station) {
        ASSERT_NO_FATAL_FAILURE(OpenBetting(station, 1000));
        ASSERT_NE(Panel(station), nullptr);
        for (bool bet : {false, true}) {
            if (bet) {
                ASSERT_TRUE(BetByTouch(station, 12, 3)) << "a chip on 17";
            }
            for (int language : styleart::HelpLanguages()) {
                ASSERT_TRUE(SpeakIn(station, language)) << language;
                std::set<std::string> seen = Seen(station);
                ASSERT_FALSE(seen.empty()) << "the screen could not be read";
                if (TurnView(station, true)) {
                    seen.merge(Seen(station));
                    ASSERT_TRUE(TurnView(station, false)) << "not back to the table";
                }
                readable[language].merge(seen);
            }
        }
    });
    for (int language : styleart::HelpLanguages()) {
        std::set<std::string>& words = readable[language];
        for (const std::string& caption : styleart::PanelFaceCaptions(c.art.board))
            words.insert(AsRead(caption));
        if (c.painted != nullptr)
            for (const std::string& caption : c.painted(c.doubleZero, language))
                words.insert(AsRead(caption));
        for (const styleart::NamedKey& key : styleart::NamedKeys(c.art.board, language, c.doubleZero)) {
            if (key.onCabinet)
                continue;
            EXPECT_EQ(words.count(AsRead(key.name)), 1u)
                << c.art.name << " help in " << language << " names \"" << key.name << "\" in \"" << key.line
                << "\"; the screen reads: " << Listed(words);
        }
    }
}

std::vector<std::string> NaroWords(bool doubleZero, int) { return panelart::NaroCaptions(doubleZero); }
std::vector<std::string> PeruxWords(bool doubleZero, int) { return panelart::PeruxCaptions(doubleZero); }
std::vector<std::string> Naro2Words(bool doubleZero, int) { return panelart::Naro2Captions(doubleZero); }
std::vector<std::string> TrivexaWords(bool doubleZero, int) { return panelart::TrivexaCaptions(doubleZero); }

std::vector<HelpKeysCase> Cases()
{
    const HelpKeysCase styles[] = {
        {{"KORVA", boardgeo::STYLE_KORVA, "OEM_SKIN1", panelart::PaintKorvaPanel}, false, nullptr},
        {{"ZELK", boardgeo::STYLE_ZELK, "SKIN1", panelart::PaintZelkStyle}, false, nullptr},
        {{"FYO", boardgeo::STYLE_FYO, "OEM_SKIN2", panelart::PaintFyoStyle}, false, nullptr},
        {{"NARO", boardgeo::STYLE_NARO, "OEM_SKIN2", panelart::PaintNaroPanel}, false, NaroWords},
        {{"NARO2", boardgeo::STYLE_NARO2, "OEM_SKIN2", panelart::PaintNaro2Panel}, false, Naro2Words},
        {{"PERUX", boardgeo::STYLE_PERUX, "OEM_SKIN2", panelart::PaintPeruxPanel}, false, PeruxWords},
        {{"UDN", boardgeo::STYLE_UDN, "OEM_SKIN1", panelart::PaintUdnPanel}, false, panelart::UdnCaptions},
        {{"TRIVEXA", boardgeo::STYLE_TRIVEXA, "OEM_SKIN1", panelart::PaintTrivexaPanel}, false, TrivexaWords},
    };
    std::vector<HelpKeysCase> cases;
    for (const HelpKeysCase& style : styles) {
        cases.push_back(style);
        if (boardgeo::Screen(style.art.board).doubleZeroTable) {
            cases.push_back(style);
            cases.back().doubleZero = true;
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Styles, HelpKeyNames, ::testing::ValuesIn(Cases()), CaseName);

} // namespace
} // namespace station_test
