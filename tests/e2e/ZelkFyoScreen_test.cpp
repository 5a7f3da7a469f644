// The ZELK and FYO player screens as the whole station draws them with the
// pictures the art tools paint, read back from the screen: every button,
// chip and announced-bet area a player touches, and every value's caption,
// stands out from the bare felt; the chips and their values lie whole on
// the screen; the status line's texts do not run into each other; the
// history bar draws all its balls whole, two digits inside a ball; the win
// number stands out on ZELK's wheel, its light and its figure in the middle.
#include "station/PaintedStation.h"

#include <algorithm>
#include <vector>

#include "panel-art/PanelArt.h"
#include "support/PaintedStyle.h"
#include "support/ScreenPicture.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleLights.h"
#include "terminal/gui/comp/TStyleListBox.h"
#include "terminal/gui/comp/TStyleNumberBar.h"
#include "terminal/gui/comp/TStyleRadioButton.h"
#include "terminal/gui/styles/FYO/TBottomPanelFYO.h"
#include "terminal/gui/styles/ZELK/TBottomPanelZELK.h"

namespace station_test {
namespace {

using Style = PaintedStyleCase;

// A pixel of the bare felt the style art paints under everything.
bool Felt(Uint32 p)
{
    const int r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
    return r <= 20 && g >= 54 && g <= 102 && b >= 24 && b <= 60;
}

// The share of an area's pixels that are not bare felt.
double Painted(const SDL_Surface* s, const SDL_Rect& a)
{
    int painted = 0, all = 0;
    for (int y = std::max(a.y, 0); y < a.y + a.h && y < s->h; ++y)
        for (int x = std::max(a.x, 0); x < a.x + a.w && x < s->w; ++x, ++all)
            painted += Felt(PictureAt(s, x, y)) ? 0 : 1;
    return all == 0 ? 0.0 : static_cast<double>(painted) / all;
}

// Pixels of an area for which `is` holds.
template <typename F>
int PixelsWhere(const SDL_Surface* s, const SDL_Rect& a, F is)
{
    int n = 0;
    for (int y = std::max(a.y, 0); y < a.y + a.h && y < s->h; ++y)
        for (int x = std::max(a.x, 0); x < a.x + a.w && x < s->w; ++x)
            n += is(PictureAt(s, x, y)) ? 1 : 0;
    return n;
}

bool Dark(Uint32 p) { return (p >> 16 & 0xFF) < 70 && (p >> 8 & 0xFF) < 70 && (p & 0xFF) < 70; }
bool White(Uint32 p) { return (p >> 16 & 0xFF) >= 235 && (p >> 8 & 0xFF) >= 235 && (p & 0xFF) >= 235; }
bool Light(Uint32 p) { return (p >> 16 & 0xFF) >= 150 && (p >> 8 & 0xFF) >= 120; }

// A shown widget of the action id under a shown widget.
const gcn::Widget* Shown(const gcn::Widget* widget, const std::string& id)
{
    if (widget == nullptr || !widget->isVisible())
        return nullptr;
    if (widget->getActionEventId() == id)
        return widget;
    if (auto* container = dynamic_cast<const gcn::BasicContainer*>(widget))
        for (const gcn::Widget* child : container->getChildren())
            if (const gcn::Widget* found = Shown(child, id))
                return found;
    return nullptr;
}

SDL_Rect Area(const gcn::Widget* w)
{
    int x = 0, y = 0;
    w->getAbsolutePosition(x, y);
    return SDL_Rect{x, y, w->getWidth(), w->getHeight()};
}

// Where a label draws its text, and whether the text fits the label.
struct Drawn {
    std::string name;
    SDL_Rect label, text;
};

Drawn TextOf(const char* name, const gcn::Label* label)
{
    Drawn d{name, Area(label), Area(label)};
    // A label that wraps: where its lines are drawn.
    if (auto* lines = dynamic_cast<const TStyleLabel*>(label); lines != nullptr && lines->DrawMap().size() > 1) {
        SDL_Rect all{0, 0, 0, 0};
        for (const auto& [source, at] : lines->DrawMap()) {
            const SDL_Rect line{d.label.x + at.x, d.label.y + at.y, at.width, at.height};
            if (all.w == 0)
                all = line;
            else
                SDL_UnionRect(&all, &line, &all);
        }
        d.text = all;
        return d;
    }
    const int tw = label->getFont()->getWidth(label->getCaption());
    d.text.w = tw;
    if (label->getAlignment() == gcn::Graphics::CENTER)
        d.text.x = d.label.x + (d.label.w - tw) / 2;
    else if (label->getAlignment() == gcn::Graphics::RIGHT)
        d.text.x = d.label.x + d.label.w - tw;
    return d;
}

// The history bar draws all its balls whole, the widest number inside one.
void ExpectBallsFit(const TStyleNumberBar* bar)
{
    ASSERT_NE(bar->BlkImage, nullptr);
    const int ball = bar->BlkImage->getWidth();
    const int first = bar->BlkImageL != nullptr ? bar->BlkImageL->getWidth() : ball;
    const int n = bar->NumbersToDraw;
    EXPECT_LE(first + bar->FirstGapWidth + (n - 1) * (ball + bar->NormalGapWidth), bar->getWidth())
        << n << " balls of " << ball << " pixels";
    EXPECT_LE(bar->BlkImage->getHeight(), bar->getHeight());
    EXPECT_LE(bar->pFont->getWidth("36"), ball - 2) << "two digits overflow a ball of " << ball;
}

class ZelkFyoScreen : public PaintedStation, public ::testing::WithParamInterface<Style> {
protected:
    ZelkFyoScreen()
    {
        const Style& style = GetParam();
        UsePaintedStyle(style);
        Setting("SCREEN_SAVER", "0");
    }

    // The screen once the panel stands still (two readings alike).
    ScreenPicture Still(StationUnderTest& station)
    {
        ScreenPicture before(nullptr, SDL_FreeSurface);
        ScreenPicture still(nullptr, SDL_FreeSurface);
        WaitFor([&] {
            ScreenPicture next = Screen(station);
            if (before && next && ChangedWithin(before.get(), next.get(), SDL_Rect{0, 0, 1024, 768}) == 0) {
                still = std::move(next);
                return true;
            }
            before = std::move(next);
            usleep(20000);
            return false;
        });
        if (still)
            if (const char* keep = getenv("STYLE_SCREEN_DIR"))
                IMG_SavePNG(still.get(), (std::string(keep) + "/screen-" + GetParam().name + ".png").c_str());
        return still;
    }
};

TEST_P(ZelkFyoScreen, WhatAPlayerTouchesAndReadsIsPaintedWhole)
{
    PayIn(1000);
    MoneyInvariant invariant(tdb.Path(), kClient);
    sim.Control("sim.goto", 0);
    RunStation([&](StationUnderTest& station) {
        ASSERT_NO_FATAL_FAILURE(OpenBetting(station, 1000, 17));
        ScreenPicture screen = Still(station);
        ASSERT_TRUE(screen);
        ASSERT_GE(screen->w, 1024);
        ASSERT_GE(screen->h, 768);
        const SDL_Rect whole{0, 0, screen->w, screen->h};

        if (auto* zelk = dynamic_cast<TBottomPanelZELK*>(Panel(station))) {
            // Every button, chip, announced bet and the balance list.
            std::vector<std::pair<std::string, SDL_Rect>> touched;
            OnDraw<bool>(station, [&] {
                for (const char* id : {"btnHelp", "btnPay", "btnLock", "btnLang", "btnRepeat", "btnClear", "btnMax",
                                       "btnMem", "btnNeighb", "btnStart", "btnZerroGame", "btnBigSeries",
                                       "btnBigSeries1", "btnOrphans", "btnOrphans1", "btnSeries58"})
                    if (const gcn::Widget* w = Shown(zelk, id))
                        touched.emplace_back(id, Area(w));
                touched.emplace_back("balance list", Area(zelk->pCreditInfo));
                return true;
            });
            ASSERT_EQ(touched.size(), 17u);
            for (const auto& [id, area] : touched)
                EXPECT_GT(Painted(screen.get(), area), 0.5) << id << " is bare felt";
            // The chips whole on the screen, each value on its chip's face.
            for (int i = 0; i < 6; ++i) {
                const SDL_Rect chip = OnDraw<SDL_Rect>(station, [&] { return Area(zelk->pBtnChip[i]); });
                const bool valued = OnDraw<bool>(station, [&] { return !zelk->pBtnChip[i]->getCaption().empty(); });
                SDL_Rect inside;
                EXPECT_TRUE(SDL_IntersectRect(&chip, &whole, &inside) && SDL_RectEquals(&inside, &chip)) << i;
                EXPECT_GT(Painted(screen.get(), chip), 0.5) << "chip " << i;
                const SDL_Rect face{chip.x + chip.w / 2 - 22, chip.y + chip.h / 2 - 12, 44, 24};
                if (valued) {  // the eraser chip carries no value
                    EXPECT_GT(PixelsWhere(screen.get(), face, Dark), 15) << "no value on chip " << i;
                }
            }
            // The status line: each text inside its label, none over another
            // nor under a chip.
            const std::vector<Drawn> line = OnDraw<std::vector<Drawn>>(station, [&] {
                return std::vector<Drawn>{TextOf("playboard", zelk->pPlayboardNum), TextOf("denomination", zelk->plDenomi),
                                          TextOf("malfunction", zelk->plMalfunction),
                                          TextOf("game", zelk->plRegistrationInfo),
                                          TextOf("link", zelk->plCommunicationStatus)};
            });
            for (size_t a = 0; a < line.size(); ++a) {
                EXPECT_LE(line[a].text.w, line[a].label.w) << line[a].name << " is cut";
                for (size_t b = a + 1; b < line.size(); ++b)
                    EXPECT_FALSE(SDL_HasIntersection(&line[a].text, &line[b].text))
                        << line[a].name << " runs into " << line[b].name;
                for (int i = 0; i < 6; ++i) {
                    const SDL_Rect chip = OnDraw<SDL_Rect>(station, [&] { return Area(zelk->pBtnChip[i]); });
                    EXPECT_FALSE(SDL_HasIntersection(&line[a].text, &chip)) << line[a].name << " under chip " << i;
                }
            }
            OnDraw<bool>(station, [&] { return ExpectBallsFit(zelk->pWinNumbers), true; });

            // A straight up on 17 and its round: the win number's light
            // stands out on the wheel.
            Touch(BetPosition(station, false, 12, 3));
            ASSERT_TRUE(WaitFor([&] { return BetOn(station, 12, 3) > 0 || (usleep(20000), false); }));
            ASSERT_TRUE(EndRound(station));
            // The wheel above the chip row (the chips' faces are light too).
            const SDL_Rect wheel = OnDraw<SDL_Rect>(station, [&] {
                SDL_Rect lights = Area(zelk->pStyleLights);
                lights.h = Area(zelk->pBtnChip[0]).y - lights.y;
                return lights;
            });
            const SDL_Rect middle = OnDraw<SDL_Rect>(station, [&] { return Area(zelk->pBtnStart); });
            int white = 0, number = 0;
            EXPECT_TRUE(WaitFor([&] {
                ScreenPicture won = Screen(station);
                white = won ? PixelsWhere(won.get(), wheel, White) : 0;
                number = won ? PixelsWhere(won.get(), middle, White) : 0;
                if (const char* keep = won ? getenv("STYLE_SCREEN_DIR") : nullptr)
                    IMG_SavePNG(won.get(), (std::string(keep) + "/won-" + GetParam().name + ".png").c_str());
                return (white > 450 && number > 25) || (usleep(20000), false);
            })) << white << " white pixels of the win number's light, " << number << " of the number in the middle";
        } else if (auto* fyo = dynamic_cast<TBottomPanelFYO*>(Panel(station))) {
            // Each value framed with its caption above it.
            const std::vector<std::pair<std::string, SDL_Rect>> values = OnDraw<std::vector<std::pair<std::string, SDL_Rect>>>(
                station, [&] {
                    return std::vector<std::pair<std::string, SDL_Rect>>{
                        {"credit", Area(fyo->plCurrentCreditValue)},
                        {"win", Area(fyo->plCurrentWinValue)},
                        {"bet", Area(fyo->plCurrentBetValue)},
                        {"chip", Area(fyo->plCurrentChipValue)}};
                });
            for (const auto& [name, value] : values) {
                const SDL_Rect caption{value.x + value.w / 4, value.y - 22, value.w / 2, 20};
                EXPECT_GT(Painted(screen.get(), caption), 0.5) << name << ": no frame";
                EXPECT_GT(PixelsWhere(screen.get(), caption, Light), 30) << name << ": no caption";
            }
            const SDL_Rect denomi = OnDraw<SDL_Rect>(station, [&] { return Area(fyo->pBtnDenomi); });
            EXPECT_GT(Painted(screen.get(), denomi), 0.5) << "the denomination button and time bar";
            OnDraw<bool>(station, [&] { return ExpectBallsFit(fyo->pWinNumbers), true; });
        } else {
            FAIL() << "not the style's panel";
        }
    });
    EXPECT_TRUE(invariant.Holds());
}

INSTANTIATE_TEST_SUITE_P(Styles, ZelkFyoScreen,
                         ::testing::Values(Style{"ZELK", boardgeo::STYLE_ZELK, "SKIN1", panelart::PaintZelkStyle},
                                           Style{"FYO", boardgeo::STYLE_FYO, "OEM_SKIN2", panelart::PaintFyoStyle}),
                         StyleName);

} // namespace
} // namespace station_test
