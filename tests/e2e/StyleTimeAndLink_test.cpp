// The betting time bars and the master link's sign of the FYO, ZELK, NARO,
// PERUX and NARO2 screens on the whole station, read back from the screen:
// while bets are open each bar shows the master's figure, after bets close a
// style's bars keep it or stand empty as the style has it, and the sign
// reads the style's words for a link up and for one lost (the panel's box
// warning of it where the style has that; NARO2 keeps its sign hidden and
// only the box tells). With STYLE_SCREEN_DIR set, each step's picture is
// kept there as <STYLE>-time-<step>.png.
#include "NaroPeruxTrivexaStyles.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "MyUtils.h"
#include "panel-art/PanelArt.h"
#include "support/PaintedStyle.h"
#include "support/ScreenPicture.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleTimeBar.h"
#include "terminal/gui/system/TTablePictures.h"

namespace station_test {
// Named: the test program builds its files together.
namespace time_and_link {

const PaintedStyleCase kSignStyles[] = {
    {"FYO", boardgeo::STYLE_FYO, "OEM_SKIN2", panelart::PaintFyoStyle},
    {"ZELK", boardgeo::STYLE_ZELK, "SKIN1", panelart::PaintZelkStyle},
    {"NARO", boardgeo::STYLE_NARO, "OEM_SKIN2", panelart::PaintNaroPanel},
    {"PERUX", boardgeo::STYLE_PERUX, "OEM_SKIN2", panelart::PaintPeruxPanel},
    {"NARO2", boardgeo::STYLE_NARO2, "OEM_SKIN2", panelart::PaintNaro2Panel},
};

// What each style shows.
struct Signs {
    const char* style;
    // After bets close the bars keep the master's figure (else they empty).
    bool barsFollowMaster;
    const char* linkUp;
    const char* linkDown;
    // The panel's own box warns while the link is down.
    bool boxWarns;
    // The sign is drawn (else its words are kept but never shown).
    bool signShown;
};

const Signs kSigns[] = {
    {"FYO", false, "Link ok.", "Network error!", true, true},
    {"ZELK", true, "Master visible", "No master!", false, true},
    {"NARO", true, "Master visible", "No master!", true, true},
    {"PERUX", true, "LINK OK.", "NETWORK ERROR!", true, true},
    {"NARO2", false, "Master visible", "No master!", true, false},
};

const Signs& SignsOf(const std::string& style)
{
    for (const Signs& signs : kSigns)
        if (style == signs.style)
            return signs;
    throw std::out_of_range(style);
}

// The figure the master reports as the time left, in every phase.
constexpr int kMasterFigure = 40;

SDL_Rect Area(const gcn::Widget* w)
{
    int x = 0, y = 0;
    w->getAbsolutePosition(x, y);
    return SDL_Rect{x, y, w->getWidth(), w->getHeight()};
}

// The share of a bar's columns drawn in its empty look (the skin's hover
// picture) rather than its full one (the normal picture), both cut at the
// bar's place; a column votes by its pixels where the two looks differ.
// -1 where too few columns can tell the looks apart.
double EmptyShare(const SDL_Surface* screen, const SDL_Surface* normal, const SDL_Surface* hover, const SDL_Rect& bar)
{
    int empty = 0, told = 0;
    for (int x = bar.x; x < bar.x + bar.w; ++x) {
        int votesEmpty = 0, votesFull = 0;
        for (int y = bar.y; y < bar.y + bar.h; ++y) {
            const Uint32 n = PictureAt(normal, x, y), h = PictureAt(hover, x, y), s = PictureAt(screen, x, y);
            if (NearColour(n, h, 48))
                continue;
            votesEmpty += NearColour(s, h, 24) ? 1 : 0;
            votesFull += NearColour(s, n, 24) ? 1 : 0;
        }
        if (votesEmpty + votesFull == 0)
            continue;
        ++told;
        empty += votesEmpty > votesFull ? 1 : 0;
    }
    return told * 10 < bar.w * 9 ? -1.0 : static_cast<double>(empty) / told;
}

// The columns of a label's area with ink of its colour: the width its
// words are drawn in, 0 without any.
int InkWidth(const SDL_Surface* screen, const SDL_Rect& label, Uint32 ink)
{
    int first = -1, last = -1;
    for (int x = label.x; x < label.x + label.w && x < screen->w; ++x)
        for (int y = label.y; y < label.y + label.h && y < screen->h; ++y)
            if (NearColour(PictureAt(screen, x, y), ink, 40)) {
                first = first < 0 ? x : first;
                last = x;
                break;
            }
    return first < 0 ? 0 : last - first + 1;
}

class BettingTimeAndLink : public StyleScreenFixture {
protected:
    // The table skin's two looks the bars are cut from.
    void LoadLooks(StationUnderTest& station)
    {
        const auto [dir, width, doubleZero] = OnDraw<std::tuple<std::string, int, bool>>(station, [&] {
            return std::make_tuple(MyUtils::ImageDir(), Panel(station)->getWidth(), Panel(station)->doubleZero);
        });
        const std::string w = std::to_string(width);
        normal.reset(LoadPicture(TTablePictures::FileName(dir, false, doubleZero, w, "_normal.png")));
        hover.reset(LoadPicture(TTablePictures::FileName(dir, false, doubleZero, w, "_hover.png")));
        ASSERT_TRUE(normal && hover) << dir;
    }

    // The screen once every bar shows `share` of its width empty (any with
    // a negative share) and the sign holds `words`, drawn in its ink where
    // the style shows the sign, else not drawn at all; what was read is
    // reported otherwise.
    void ExpectScreen(StationUnderTest& station, const std::string& step, double share, const std::string& words)
    {
        const bool signShown = SignsOf(GetParam().name).signShown;
        std::vector<SDL_Rect> bars;
        SDL_Rect sign{};
        Uint32 ink = 0;
        int wordsWidth = 0;
        std::string caption;
        OnDraw<bool>(station, [&] {
            TBottomPanel* panel = Panel(station);
            for (const TStyleTimeBar* bar : {panel->pTimeLeft, panel->pTimeRight})
                if (bar != nullptr)
                    bars.push_back(Area(bar));
            sign = Area(panel->plCommunicationStatus);
            const gcn::Color colour = panel->plCommunicationStatus->getForegroundColor();
            ink = static_cast<Uint32>(colour.r) << 16 | static_cast<Uint32>(colour.g) << 8 | colour.b;
            wordsWidth = panel->plCommunicationStatus->getFont()->getWidth(words);
            return true;
        });
        ASSERT_FALSE(bars.empty());
        std::vector<double> shares;
        int drawn = 0;
        ScreenPicture screen(nullptr, SDL_FreeSurface);
        const bool shown = WaitLong([&] {
            screen = Screen(station);
            if (!screen)
                return false;
            shares.clear();
            for (const SDL_Rect& bar : bars)
                shares.push_back(EmptyShare(screen.get(), normal.get(), hover.get(), bar));
            drawn = InkWidth(screen.get(), sign, ink);
            caption = OnDraw<std::string>(station, [&] { return Panel(station)->plCommunicationStatus->getCaption(); });
            const bool barsRight = std::all_of(shares.begin(), shares.end(), [&](double s) {
                return share < 0 || (s >= 0 && std::fabs(s - share) <= 0.03);
            });
            // The ink is narrower than the words' advance by the bearings.
            const bool signRight = caption == words && (signShown ? std::abs(drawn - wordsWidth) <= wordsWidth / 8 + 2
                                                                  : drawn == 0);
            return (barsRight && signRight) || (usleep(20000), false);
        });
        Keep(screen, "time-" + step);
        std::string read;
        for (double s : shares)
            read += std::to_string(s) + " ";
        EXPECT_TRUE(shown) << step << ": the bars' empty shares " << read << "(" << share << " expected), the sign \""
                           << caption << "\" drawn " << drawn << " px wide (\"" << words << "\", " << wordsWidth
                           << " px)";
    }

    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> normal{nullptr, SDL_FreeSurface};
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> hover{nullptr, SDL_FreeSurface};
};

TEST_P(BettingTimeAndLink, ReadAsEachStyleShowsThem)
{
    const Signs& c = SignsOf(GetParam().name);
    Play([&](StationUnderTest& station) {
        ASSERT_NO_FATAL_FAILURE(LoadLooks(station));
        sim.Control("sim.set_element", 6, kMasterFigure);
        ExpectScreen(station, "open", kMasterFigure / 100.0, c.linkUp);

        // The master still says 40 once no more bets are taken.
        for (const char* state : {"BetsClosing", "CloseBets"}) {
            sim.Control("sim.step", 1);
            ASSERT_TRUE(WaitForState(station, state)) << State(station);
        }
        ASSERT_TRUE(WaitFor([&] {
            bool open = true;
            OnLogic(station, [&] { open = station.pClient->AreBetsAllowed(); });
            return !open || (usleep(20000), false);
        }));
        ExpectScreen(station, "closed", c.barsFollowMaster ? kMasterFigure / 100.0 : 0.0, c.linkUp);

        // The master gone: the sign says so.
        sim.Fault("*", "close");
        ExpectScreen(station, "lost", -1, c.linkDown);
        // The sign and the warning are set in one frame.
        EXPECT_EQ(OnDraw<bool>(station, [&] { return Panel(station)->pMessageBox->isVisible(); }), c.boxWarns);
        sim.ClearFaults();
    });
}

INSTANTIATE_TEST_SUITE_P(Styles, BettingTimeAndLink, ::testing::ValuesIn(kSignStyles), StyleName);

} // namespace time_and_link
} // namespace station_test
