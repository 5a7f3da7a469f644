// The NARO and PERUX screens on the whole station, read back as a player
// sees them: every button and chip the panel lays out is painted (its area
// is not the bare felt), in the table view and in the racetrack view, and
// the balance, bet and win figures show with their captions.
#include "station/PaintedStation.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "MyUtils.h"
#include "StyleArt.h"
#include "panel-art/PanelArt.h"
#include "support/PaintedStyle.h"
#include "support/ScreenPicture.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleListBox.h"
#include "terminal/gui/comp/TStyleRadioButton.h"
#include "terminal/gui/styles/NARO/TBottomPanelNARO.h"
#include "terminal/gui/styles/PERUX/TBottomPanelPERUX.h"

namespace station_test {
namespace {

struct ScreenCase {
    PaintedStyleCase style;
    bool doubleZero;
};

void PrintTo(const ScreenCase& c, std::ostream* out)
{
    *out << c.style.name << (c.doubleZero ? " double zero" : "");
}

std::string CaseName(const ::testing::TestParamInfo<ScreenCase>& info)
{
    return std::string(info.param.style.name) + (info.param.doubleZero ? "_DoubleZero" : "");
}

class NaroPeruxScreen : public PaintedStation, public ::testing::WithParamInterface<ScreenCase> {
protected:
    NaroPeruxScreen()
    {
        const PaintedStyleCase& style = GetParam().style;
        UsePaintedStyle(style);
        Setting("SHOW_MAIN_BALANCE_IN_CREDIT", "1");
        Setting("SCREEN_SAVER", "0");
        if (GetParam().doubleZero)
            Setting("IS_DOUBLE_ZERO", "1");
    }

    struct Place {
        std::string what;
        SDL_Rect area;
    };

    // Every button and radio button a player can touch now: shown with all
    // its parents, with an area.
    static void Touchable(const gcn::Widget* widget, std::vector<Place>& found)
    {
        if (widget == nullptr || !widget->isVisible())
            return;
        if ((dynamic_cast<const TStyleButton2*>(widget) != nullptr ||
             dynamic_cast<const TStyleRadioButton*>(widget) != nullptr) &&
            widget->getWidth() > 0 && widget->getHeight() > 0) {
            int x = 0, y = 0;
            widget->getAbsolutePosition(x, y);
            found.push_back({widget->getActionEventId() + " at " + std::to_string(x) + "," + std::to_string(y),
                             SDL_Rect{x, y, widget->getWidth(), widget->getHeight()}});
        }
        if (auto* container = dynamic_cast<const gcn::BasicContainer*>(widget))
            for (const gcn::Widget* child : container->getChildren())
                Touchable(child, found);
    }

    std::vector<Place> TouchablePlaces(StationUnderTest& station)
    {
        return OnDraw<std::vector<Place>>(station, [&] {
            std::vector<Place> found;
            Touchable(Panel(station), found);
            return found;
        });
    }

    // The most common colour of an area (in steps of 16 a channel, so that
    // a gradient of the felt counts as one).
    static Uint32 MostCommon(const SDL_Surface* screen, const SDL_Rect& area, int step)
    {
        std::map<Uint32, int> count;
        for (int y = std::max(area.y, 0); y < area.y + area.h && y < screen->h; y += step)
            for (int x = std::max(area.x, 0); x < area.x + area.w && x < screen->w; x += step)
                ++count[PictureAt(screen, x, y) & 0xF0F0F0];
        if (count.empty())
            return 0;
        return std::max_element(count.begin(), count.end(), [](const auto& a, const auto& b) {
                   return a.second < b.second;
               })->first;
    }

    // An area is bare when it is the screen's felt (the most common colour
    // of the whole screen) all over: a painted face has another colour, or
    // a frame, caption or picture on it.
    static bool Painted(const SDL_Surface* screen, const SDL_Rect& area, int& share)
    {
        const Uint32 most = MostCommon(screen, area, 1);
        share = area.w * area.h > 0 ? OtherThan(screen, area, most, 40) * 100 / (area.w * area.h) : 0;
        const Uint32 felt = MostCommon(screen, SDL_Rect{0, 0, screen->w, screen->h}, 4);
        return share >= 10 || !NearColour(most, felt, 40);
    }

    // Each touchable place painted; the ones that are not, listed.
    static std::string Unpainted(const SDL_Surface* screen, const std::vector<Place>& places)
    {
        std::string bare;
        for (const Place& place : places) {
            int share = 0;
            if (!Painted(screen, place.area, share))
                bare += place.what + " (" + std::to_string(share) + "%)\n";
        }
        return bare;
    }

    // A figure of the balance display: what it names, its caption and its
    // value, where each is drawn and in which colour.
    struct Figure {
        std::string name, value;
        std::string caption;
        SDL_Rect captionArea{}, valueArea{};
        Uint32 captionColour = 0, valueColour = 0;
    };

    static Figure Named(const std::string& name, const std::string& value)
    {
        Figure f;
        f.name = name;
        f.value = value;
        return f;
    }

    static SDL_Rect Area(const gcn::Widget* widget)
    {
        int x = 0, y = 0;
        widget->getAbsolutePosition(x, y);
        return SDL_Rect{x, y, widget->getWidth(), widget->getHeight()};
    }

    // Credit, bet and win as the style's own widgets show them: NARO's
    // balance list (caption and value on lines of their own), PERUX's row
    // of caption and value labels.
    static std::vector<Figure> Figures(StationUnderTest& station)
    {
        return OnDraw<std::vector<Figure>>(station, [&] {
            std::vector<Figure> figures;
            const char* names[] = {"credit", "bet", "win"};
            if (auto* naro = dynamic_cast<TBottomPanelNARO*>(Panel(station))) {
                const SDL_Rect list = Area(naro->pCreditInfo);
                const int line = list.h / 6;
                for (int k = 0; k < 3; ++k)
                    figures.push_back({names[k], naro->pCreditInfo->GetCellCaption(0, 2 * k + 1),
                                       naro->pCreditInfo->GetCellCaption(0, 2 * k),
                                       SDL_Rect{list.x, list.y + 2 * k * line, list.w, line},
                                       SDL_Rect{list.x, list.y + (2 * k + 1) * line, list.w, line}, 0xFFFFFF, 0xFFFFFF});
            } else if (auto* perux = dynamic_cast<TBottomPanelPERUX*>(Panel(station))) {
                const std::pair<TStyleLabel*, TStyleLabel*> labels[] = {
                    {perux->plCurrentCreditCaption, perux->plCurrentCreditValue},
                    {perux->plCurrentBetCaption, perux->plCurrentBetValue},
                    {perux->plCurrentWinCaption, perux->plCurrentWinValue}};
                for (int k = 0; k < 3; ++k)
                    figures.push_back({names[k], labels[k].second->getCaption(), labels[k].first->getCaption(),
                                       Area(labels[k].first), Area(labels[k].second), 0x8A988F, 0xFFFFD6});
            }
            return figures;
        });
    }

    static bool Same(const std::vector<Figure>& shown, const std::vector<Figure>& expected)
    {
        if (shown.size() != expected.size())
            return false;
        for (size_t k = 0; k < shown.size(); ++k)
            if (shown[k].value != expected[k].value || shown[k].caption.empty())
                return false;
        return true;
    }

    static std::string Listed(const std::vector<Figure>& figures)
    {
        std::string text;
        for (const Figure& f : figures)
            text += f.name + ": \"" + f.caption + "\" " + f.value + "\n";
        return text;
    }

    // Each caption and value drawn in its place in its colour; the ones
    // that are not, listed.
    static std::string Undrawn(const SDL_Surface* screen, const std::vector<Figure>& figures)
    {
        std::string missing;
        for (const Figure& f : figures) {
            if (Strokes(screen, f.captionArea, f.captionColour) < 15)
                missing += f.name + " caption \"" + f.caption + "\"\n";
            if (Strokes(screen, f.valueArea, f.valueColour) < 15)
                missing += f.name + " value " + f.value + "\n";
        }
        return missing;
    }

    // Pixels of a text colour in an area: a caption or a figure drawn there.
    static int Strokes(const SDL_Surface* screen, const SDL_Rect& area, Uint32 colour)
    {
        int n = 0;
        for (int y = std::max(area.y, 0); y < area.y + area.h && y < screen->h; ++y)
            for (int x = std::max(area.x, 0); x < area.x + area.w && x < screen->w; ++x)
                n += NearColour(PictureAt(screen, x, y), colour, 40) ? 1 : 0;
        return n;
    }
};

TEST_P(NaroPeruxScreen, TheFiguresCaptionedAndEveryButtonAndChipPaintedInBothViews)
{
    PayIn(1000);
    MoneyInvariant invariant(tdb.Path(), kClient);
    sim.Control("sim.goto", 0);
    RunStation([&](StationUnderTest& station) {
        ASSERT_NO_FATAL_FAILURE(OpenBetting(station, 1000));
        ASSERT_NE(Panel(station), nullptr);
        ASSERT_TRUE(BetByTouch(station, 12, 3));
        const int64_t bet = BetOn(station, 12, 3);
        // The figures as the station has them, each with its caption.
        const std::vector<Figure> expected = {Named("credit", MyUtils::int2str(1000 - bet)),
                                              Named("bet", MyUtils::int2str(bet)), Named("win", "0")};
        std::vector<Figure> shown;
        EXPECT_TRUE(WaitFor([&] {
            shown = Figures(station);
            return Same(shown, expected) || (usleep(20000), false);
        })) << Listed(shown);
        // On the screen once the round's messages over the row are gone.
        ScreenPicture table(nullptr, SDL_FreeSurface);
        std::string undrawn;
        EXPECT_TRUE(WaitFor([&] {
            table = Screen(station);
            undrawn = table ? Undrawn(table.get(), shown) : "no picture";
            return undrawn.empty() || (usleep(20000), false);
        })) << undrawn;
        ASSERT_TRUE(table);
        EXPECT_EQ(Unpainted(table.get(), TouchablePlaces(station)), "");
        // Each chip's value in black in the chip's middle, not cut at its edge.
        const auto chips = OnDraw<std::vector<std::pair<std::string, SDL_Rect>>>(station, [&] {
            std::vector<std::pair<std::string, SDL_Rect>> found;
            for (TStyleRadioButton* chip : Panel(station)->pBtnChip)
                if (chip != nullptr && !chip->getCaption().empty())
                    found.push_back({chip->getCaption(), Area(chip)});
            return found;
        });
        EXPECT_GE(chips.size(), 3u);
        // Read once the round's passing boxes have left the chips too.
        std::string unvalued;
        EXPECT_TRUE(WaitFor([&] {
            ScreenPicture now = Screen(station);
            unvalued = now ? "" : "no picture";
            for (const auto& [value, area] : chips) {
                const SDL_Rect middle{area.x + area.w / 4, area.y + area.h / 4, area.w / 2, area.h / 2};
                if (now && Strokes(now.get(), middle, 0x000000) < 15)
                    unvalued += "chip " + value + " at " + std::to_string(area.x) + "; ";
            }
            return unvalued.empty() || (usleep(20000), false);
        })) << unvalued;

        const SDL_Point track = Find(station, [&] { return Panel(station)->pBtnTrack; });
        ASSERT_GE(track.x, 0);
        Touch(track);
        ASSERT_TRUE(WaitFor([&] {
            return OnDraw<bool>(station, [&] {
                       auto* board = dynamic_cast<TBoardGraphics*>(station.GetModuleByName("BoardGraphics1"));
                       return Panel(station)->pBtnBoard->isVisible() && board != nullptr && board->IsTrackMode() &&
                              board->getTrackAlpha() == 255;
                   }) ||
                   (usleep(20000), false);
        }));
        ScreenPicture racetrack = Screen(station);
        ASSERT_TRUE(racetrack);
        EXPECT_EQ(Unpainted(racetrack.get(), TouchablePlaces(station)), "");
        EXPECT_TRUE(EndRound(station));
    });
    EXPECT_TRUE(invariant.Holds());
}

INSTANTIATE_TEST_SUITE_P(
    Styles, NaroPeruxScreen,
    ::testing::Values(ScreenCase{{"NARO", boardgeo::STYLE_NARO, "OEM_SKIN2", panelart::PaintNaroPanel}, false},
                      ScreenCase{{"NARO", boardgeo::STYLE_NARO, "OEM_SKIN2", panelart::PaintNaroPanel}, true},
                      ScreenCase{{"PERUX", boardgeo::STYLE_PERUX, "OEM_SKIN2", panelart::PaintPeruxPanel}, false}),
    CaseName);

} // namespace
} // namespace station_test
