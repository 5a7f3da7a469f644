// The help pages as the style art tool lays them out, for every style, each
// language the help is painted in and both wheels: every text inside the
// screen, none over another nor under a key, each key's caption inside its
// key; and each style's pages name that style's own buttons and places.
#include <gtest/gtest.h>

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "HelpTexts.h"
#include "MyUtils.h"
#include "SystemArt.h"

namespace {

using Area = THelpSystem2::Area;

bool Overlap(const Area& a, const Area& b)
{
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

bool Inside(const Area& inner, const Area& outer)
{
    return inner.x0 >= outer.x0 && inner.x1 <= outer.x1 && inner.y0 >= outer.y0 && inner.y1 <= outer.y1;
}

// A line's words: its runs of letters (a byte of a UTF-8 letter counts as
// a letter), digits and marks between them.
std::vector<std::string> WordsOf(const std::string& line)
{
    std::vector<std::string> words{""};
    for (unsigned char c : line) {
        if (std::isalpha(c) != 0 || c >= 0x80)
            words.back() += static_cast<char>(c);
        else if (!words.back().empty())
            words.emplace_back();
    }
    return words;
}

const boardgeo::TBoardStyle kStyles[] = {boardgeo::STYLE_KORVA, boardgeo::STYLE_ZELK,  boardgeo::STYLE_FYO,
                                         boardgeo::STYLE_UDN,   boardgeo::STYLE_NARO,  boardgeo::STYLE_NARO2,
                                         boardgeo::STYLE_PERUX, boardgeo::STYLE_TRIVEXA};

TEST(HelpArt, EveryTextStandsClearOfTheKeysAndOfEachOtherInsideTheScreen)
{
    ASSERT_EQ(TTF_Init(), 0);
    for (boardgeo::TBoardStyle style : kStyles)
        for (int language : styleart::HelpLanguages())
            for (bool twin : {false, true}) {
                const std::string where = std::string(boardgeo::Screen(style).folder) + " language " +
                                          std::to_string(language) + (twin ? " 00" : "");
                const std::vector<styleart::HelpPage> pages = styleart::LayOutHelp(style, language, twin);
                ASSERT_EQ(pages.size(), 4u) << where;
                for (size_t p = 0; p < pages.size(); ++p) {
                    const styleart::HelpPage& page = pages[p];
                    const Area screen{0, page.w - 1, 0, page.h - 1};
                    const std::string on = where + " page " + std::to_string(p + 1);
                    EXPECT_GE(page.texts.size(), 4u) << on;
                    for (size_t a = 0; a < page.texts.size(); ++a) {
                        const styleart::HelpText& text = page.texts[a];
                        EXPECT_GE(text.size, 12) << on << ": \"" << text.text << "\" too small to read";
                        EXPECT_TRUE(Inside(text.box, screen)) << on << ": \"" << text.text << "\" off the screen";
                        for (size_t b = a + 1; b < page.texts.size(); ++b)
                            EXPECT_FALSE(Overlap(text.box, page.texts[b].box))
                                << on << ": \"" << text.text << "\" over \"" << page.texts[b].text << "\"";
                        for (const styleart::HelpKey& key : page.keys)
                            EXPECT_FALSE(Overlap(text.box, key.area))
                                << on << ": \"" << text.text << "\" under the key " << key.caption.text;
                    }
                    for (const styleart::HelpKey& key : page.keys) {
                        EXPECT_TRUE(Inside(key.caption.box, key.area)) << on << ": " << key.caption.text << " cut";
                        EXPECT_TRUE(Inside(key.area, screen)) << on << ": " << key.caption.text;
                    }
                }
            }
    TTF_Quit();
}

// The words the pages must and must not hold, in English, and those they
// may name only as keys on the cabinet (the screen has no such button).
struct Words {
    boardgeo::TBoardStyle style;
    std::vector<std::string> has, lacks, cabinetKeys = {};
};

TEST(HelpArt, EachStyleNamesItsOwnButtonsAndPlaces)
{
    const Words cases[] = {
        {boardgeo::STYLE_KORVA,
         {"top right", "TRACK LAYOUT", "UNDO", "INFO", "PRESETS", "LEFT REDS", "bottom right"},
         {"bottom left: the balance"}},
        {boardgeo::STYLE_ZELK,
         {"bottom left", "VOISINS", "ORPHELINS", "TIERS", "MEMORY", "MAX BET", "CLEAR"},
         {"racetrack", "UNDO", "INFO", "PRESETS", "top right, with"}},
        {boardgeo::STYLE_FYO,
         {"deck", "CHIP", "CREDIT", "CASHOUT"},
         {"chip at the bottom", "racetrack", "UNDO", "INFO", "PRESETS"}},
        {boardgeo::STYLE_UDN,
         {"repeat add", "delete", "track view", "DOUBLE", "FINALI"},
         {"UNDO", "INFO", "PRESETS"}},
        {boardgeo::STYLE_NARO, {"RACETRACK", "REPEAT", "CLEAR", "MEMORY", "Lock"}, {"UNDO", "PRESETS"}},
        {boardgeo::STYLE_NARO2, {"TRACK LAYOUT", "UNDO", "PRESETS", "Info", "SOUND"}, {}},
        {boardgeo::STYLE_PERUX,
         {"RACETRACK", "STATISTICS", "CLEAR", "bottom left"},
         {"UNDO", "PRESETS"},
         {"HELP", "LOCK"}},
        {boardgeo::STYLE_TRIVEXA, {"track layout", "undo", "repeat", "help"}, {"PRESETS", "INFO"}},
    };
    for (const Words& words : cases) {
        std::string all;
        for (bool twin : {false, true})
            for (const styleart::HelpSlide& slide : styleart::HelpSlides(words.style, 11, twin))
                for (const std::string& line : slide.lines)
                    all += line + "\n";
        const char* name = boardgeo::Screen(words.style).folder;
        for (const std::string& word : words.has)
            EXPECT_NE(all.find(word), std::string::npos) << name << " help lacks \"" << word << "\"";
        for (const std::string& word : words.lacks)
            EXPECT_EQ(all.find(word), std::string::npos) << name << " help names \"" << word << "\"";
        for (const std::string& word : words.cabinetKeys) {
            EXPECT_NE(all.find(word), std::string::npos) << name << " help lacks the cabinet's " << word;
            for (size_t at = all.find(word); at != std::string::npos; at = all.find(word, at + 1)) {
                const size_t start = all.rfind('\n', at) + 1;
                const std::string line = all.substr(start, all.find('\n', at) - start);
                EXPECT_NE(line.find("cabinet"), std::string::npos) << name << " help names " << word
                                                                    << " as if on the screen: \"" << line << "\"";
            }
        }
    }
}

// NARO2 has its series keys at the bottom left on the wheel with 00 only;
// either wheel's help names the racetrack's own keys (the wide bets and the
// halves' reds and blacks).
TEST(HelpArt, Naro2HelpNamesTheKeysOfItsWheel)
{
    const struct {
        bool twin;
        std::vector<std::string> has, lacks;
    } wheels[] = {
        {false, {"+0 to +4", "LEFT REDS", "RIGHT BLACKS", "CROWN"}, {"DOUBLE ZERO GAME", "SINGLE ZERO GAME", "ORPHANS"}},
        {true, {"+0 to +4", "LEFT REDS", "RIGHT BLACKS", "DOUBLE ZERO GAME", "SINGLE ZERO GAME", "ORPHANS"}, {}},
    };
    for (const auto& wheel : wheels) {
        std::string all;
        for (const styleart::HelpSlide& slide : styleart::HelpSlides(boardgeo::STYLE_NARO2, 11, wheel.twin))
            for (const std::string& line : slide.lines)
                all += line + "\n";
        for (const std::string& word : wheel.has)
            EXPECT_NE(all.find(word), std::string::npos) << (wheel.twin ? "00" : "0") << " wheel lacks " << word;
        for (const std::string& word : wheel.lacks)
            EXPECT_EQ(all.find(word), std::string::npos) << (wheel.twin ? "00" : "0") << " wheel names " << word;
    }
}

// The words in capitals a line writes stand for keys and fields the player
// finds: each lies in a name the line gives (which the screen check reads
// on the station), none is left unnamed.
TEST(HelpArt, EveryWordInCapitalsIsANameTheLineGives)
{
    for (boardgeo::TBoardStyle style : kStyles)
        for (int language : styleart::HelpLanguages())
            for (bool twin : {false, true}) {
                std::map<std::string, std::vector<std::string>> names;
                for (const styleart::NamedKey& key : styleart::NamedKeys(style, language, twin))
                    names[key.line].push_back(key.name);
                for (const styleart::HelpSlide& slide : styleart::HelpSlides(style, language, twin))
                    for (std::string line : slide.lines) {
                        const std::string whole = line;
                        // The longest first: "WIN" also stands in "MAX WIN".
                        std::vector<std::string>& named = names[whole];
                        std::sort(named.begin(), named.end(),
                                  [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
                        for (const std::string& name : named)
                            for (size_t at = line.find(name); at != std::string::npos; at = line.find(name))
                                line.replace(at, name.size(), " ");
                        for (const std::string& word : WordsOf(line))
                            EXPECT_FALSE(word.size() > 1 && MyUtils::ToUppercase(word) == word &&
                                         MyUtils::ToLowercase(word) != word)
                                << boardgeo::Screen(style).folder << " language " << language << (twin ? " 00" : "")
                                << ": \"" << word << "\" in \"" << whole << "\" names no key";
                    }
            }
}

// Every language has its own words: no line of German or Romanian pages is
// the English line, but for the bet names that read alike.
TEST(HelpArt, EachLanguageHasItsOwnWords)
{
    for (boardgeo::TBoardStyle style : kStyles) {
        const std::vector<styleart::HelpSlide> english = styleart::HelpSlides(style, 11, false);
        for (int language : {12, 22}) {
            const std::vector<styleart::HelpSlide> other = styleart::HelpSlides(style, language, false);
            ASSERT_EQ(other.size(), english.size());
            for (size_t s = 0; s < other.size(); ++s) {
                EXPECT_NE(other[s].title, english[s].title);
                ASSERT_EQ(other[s].lines.size(), english[s].lines.size());
                for (size_t l = 0; l < other[s].lines.size(); ++l) {
                    if (english[s].lines[l].find(" to 1") == std::string::npos) {
                        EXPECT_NE(other[s].lines[l], english[s].lines[l]) << boardgeo::Screen(style).folder;
                    }
                }
            }
        }
    }
}

} // namespace
