// The help pages on the whole station in the styles whose pages carry
// painted buttons: the real program with the style's painted pictures, the
// help opened by the panel's help button, the buttons found on the screen
// read back, and each touched where it is painted.
#include "station/PaintedStation.h"


#include <SDL2/SDL_image.h>

#include <algorithm>
#include <vector>

#include "StyleArt.h"
#include "panel-art/PanelArt.h"
#include "support/PaintedStyle.h"
#include "terminal/gui/player/THelpSystem2.h"
#include "terminal/gui/system/TSystemGUI.h"

namespace station_test {
namespace {

using HelpStyle = PaintedStyleCase;

// The rim colour of a painted button, and the colour of the pages' text.
constexpr Uint32 kRim = 0xD6B050;
constexpr Uint32 kText = 0xF5F0E1;

class HelpScreen : public PaintedStation, public ::testing::WithParamInterface<HelpStyle> {
protected:
    HelpScreen()
    {
        const HelpStyle& style = GetParam();
        UsePaintedStyle(style);
        Setting("SCREEN_SAVER", "0");
    }

    static THelpSystem2* Help(StationUnderTest& station)
    {
        return dynamic_cast<THelpSystem2*>(station.GetModuleByName("Help1"));
    }

    // The help by the panel's help button, on its first page.
    static bool OpenHelp(StationUnderTest& station)
    {
        THelpSystem2* help = Help(station);
        if (help == nullptr)
            return false;
        // The panel's help button where the style has one on the screen; FYO
        // and PERUX open it from their button decks.
        const SDL_Point at = Find(station, [&] { return ByAction(Panel(station), "btnHelp"); });
        if (at.x >= 0)
            Touch(at);
        else
            OnLogic(station, [&] { station.GenerateAction("ShowHelp", nullptr); });
        return WaitFor([&] {
            return OnDraw<bool>(station, [&] { return help->isVisible() && help->Position() == 0; }) ||
                   (usleep(20000), false);
        });
    }

    // The painted buttons on a screen: regions of the rim's colour whose
    // edges run straight and unbroken, round a middle of another colour.
    static std::vector<SDL_Rect> PaintedButtons(const SDL_Surface* s, int minW = 60, int minH = 40)
    {
        const auto rim = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < s->w && y < s->h && NearColour(PictureAt(s, x, y), kRim, 6);
        };
        std::vector<char> seen(static_cast<size_t>(s->w) * s->h, 0);
        std::vector<SDL_Rect> found;
        for (int y0 = 0; y0 < s->h; ++y0)
            for (int x0 = 0; x0 < s->w; ++x0) {
                if (seen[static_cast<size_t>(y0) * s->w + x0] || !rim(x0, y0))
                    continue;
                int left = x0, right = x0, top = y0, bottom = y0;
                std::vector<SDL_Point> todo{{x0, y0}};
                seen[static_cast<size_t>(y0) * s->w + x0] = 1;
                while (!todo.empty()) {
                    const SDL_Point p = todo.back();
                    todo.pop_back();
                    left = std::min(left, p.x), right = std::max(right, p.x);
                    top = std::min(top, p.y), bottom = std::max(bottom, p.y);
                    for (const SDL_Point& q : {SDL_Point{p.x + 1, p.y}, SDL_Point{p.x - 1, p.y}, SDL_Point{p.x, p.y + 1},
                                               SDL_Point{p.x, p.y - 1}})
                        if (rim(q.x, q.y) && !seen[static_cast<size_t>(q.y) * s->w + q.x]) {
                            seen[static_cast<size_t>(q.y) * s->w + q.x] = 1;
                            todo.push_back(q);
                        }
                }
                if (right - left < minW || bottom - top < minH)
                    continue;
                const int corner = std::min(12, (bottom - top) / 3);
                bool straight = !rim((left + right) / 2, (top + bottom) / 2);
                for (int x = left + corner; x <= right - corner && straight; ++x)
                    straight = rim(x, top + 1) && rim(x, bottom - 1);
                for (int y = top + corner; y <= bottom - corner && straight; ++y)
                    straight = rim(left + 1, y) && rim(right - 1, y);
                if (straight)
                    found.push_back(SDL_Rect{left, top, right - left + 1, bottom - top + 1});
            }
        return found;
    }

    // Text of the page in the screen's last columns: a line cut at the edge.
    static bool TextAtTheRightEdge(const SDL_Surface* s)
    {
        for (int y = 0; y < s->h; ++y)
            for (int x = s->w - 6; x < s->w; ++x)
                if (NearColour(PictureAt(s, x, y), kText, 8))
                    return true;
        return false;
    }
};

// The first page shows NEXT and CLOSE, whole, and the text within the
// screen; the painted NEXT turns the page and the painted CLOSE, at its
// place on the next page too, leaves the help.
TEST_P(HelpScreen, ThePaintedButtonsTurnThePageAndLeaveTheHelp)
{
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        ASSERT_NE(Panel(station), nullptr);
        THelpSystem2* help = Help(station);
        ASSERT_NE(help, nullptr);
        ASSERT_TRUE(OpenHelp(station));
        ScreenPicture page(nullptr, SDL_FreeSurface);
        std::vector<SDL_Rect> buttons;
        WaitFor([&] {
            page = Screen(station);
            buttons = page ? PaintedButtons(page.get()) : std::vector<SDL_Rect>{};
            return buttons.size() == 2 || (usleep(20000), false);
        });
        ASSERT_TRUE(page);
        ASSERT_EQ(buttons.size(), 2u) << "NEXT and CLOSE painted whole on the first page";
        EXPECT_FALSE(TextAtTheRightEdge(page.get()));

        // A painted button of the first page touched in its middle; true
        // once the help acted on it (closed, or on the next page).
        const auto touch = [&](const SDL_Rect& b) {
            Touch(SDL_Point{b.x + b.w / 2, b.y + b.h / 2});
            return WaitFor([&] {
                return OnDraw<bool>(station, [&] {
                           return !help->isVisible() || (help->Position() != 0 && !help->Animating());
                       }) ||
                       (usleep(20000), false);
            });
        };
        const auto shown = [&] { return OnDraw<bool>(station, [&] { return help->isVisible(); }); };
        // One of the two turns the page, the other leaves the help: the
        // first touched, then, if it left the help, the help opened again
        // and the second touched.
        ASSERT_TRUE(touch(buttons[0])) << "painted button at " << buttons[0].x << "," << buttons[0].y << " did nothing";
        size_t close = 1;
        if (!shown()) {
            close = 0;
            ASSERT_TRUE(OpenHelp(station));
            ASSERT_TRUE(touch(buttons[1])) << "painted button at " << buttons[1].x << "," << buttons[1].y
                                           << " did nothing";
            ASSERT_TRUE(shown()) << "both painted buttons left the help";
        }

        // The next page shows CLOSE whole at the same place and the text
        // within the screen; CLOSE leaves the help.
        ScreenPicture second = Screen(station);
        ASSERT_TRUE(second);
        EXPECT_FALSE(TextAtTheRightEdge(second.get()));
        bool painted = false;
        for (const SDL_Rect& b : PaintedButtons(second.get()))
            painted = painted || (b.x == buttons[close].x && b.y == buttons[close].y);
        EXPECT_TRUE(painted) << "CLOSE painted at its place on the next page";
        const SDL_Rect& b = buttons[close];
        Touch(SDL_Point{b.x + b.w / 2, b.y + b.h / 2});
        EXPECT_TRUE(WaitFor([&] { return !shown() || (usleep(20000), false); })) << "the painted CLOSE left the help";
    });
}

// BACK, dimmed on the first page, is painted on the next one beside NEXT
// and CLOSE, and a touch where it is painted turns back to the first page.
TEST_P(HelpScreen, ThePaintedBackTurnsBackWhereItIsPainted)
{
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        THelpSystem2* help = Help(station);
        ASSERT_NE(help, nullptr);
        ASSERT_TRUE(OpenHelp(station));
        std::vector<SDL_Rect> first;
        WaitFor([&] {
            ScreenPicture page = Screen(station);
            first = page ? PaintedButtons(page.get()) : std::vector<SDL_Rect>{};
            return first.size() == 2 || (usleep(20000), false);
        });
        ASSERT_EQ(first.size(), 2u) << "NEXT and CLOSE painted on the first page";
        const auto position = [&] { return OnDraw<int>(station, [&] { return help->Position(); }); };
        const auto settled = [&] { return OnDraw<bool>(station, [&] { return !help->Animating(); }); };
        // NEXT: the painted key of the first page that turns it.
        bool turned = false;
        for (const SDL_Rect& b : first) {
            Touch(SDL_Point{b.x + b.w / 2, b.y + b.h / 2});
            turned = WaitFor([&] { return (position() > 0 && settled()) || (usleep(20000), false); });
            if (turned)
                break;
            if (!OnDraw<bool>(station, [&] { return help->isVisible(); })) {
                ASSERT_TRUE(OpenHelp(station));
            }
        }
        ASSERT_TRUE(turned) << "no painted key turned the first page";

        std::vector<SDL_Rect> second;
        WaitFor([&] {
            ScreenPicture page = Screen(station);
            second = page ? PaintedButtons(page.get()) : std::vector<SDL_Rect>{};
            return second.size() == 3 || (usleep(20000), false);
        });
        ASSERT_EQ(second.size(), 3u) << "BACK, NEXT and CLOSE painted on the second page";
        const auto known = [&](const SDL_Rect& b) {
            return std::any_of(first.begin(), first.end(), [&](const SDL_Rect& f) { return f.x == b.x && f.y == b.y; });
        };
        const auto back = std::find_if(second.begin(), second.end(), [&](const SDL_Rect& b) { return !known(b); });
        ASSERT_NE(back, second.end()) << "BACK painted where no key of the first page stands";
        Touch(SDL_Point{back->x + back->w / 2, back->y + back->h / 2});
        EXPECT_TRUE(WaitFor([&] { return (position() == 0 && settled()) || (usleep(20000), false); }))
            << "the painted BACK at " << back->x << "," << back->y << " did not turn back";
        EXPECT_TRUE(OnDraw<bool>(station, [&] { return help->isVisible(); })) << "BACK left the help";
    });
}

// The pages are made when the help is first shown: the first picture of the
// screen with the help up, right after the start, is its first page whole,
// as the style's help picture paints it.
TEST_P(HelpScreen, TheFirstPageIsWholeAtTheFirstShow)
{
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        THelpSystem2* help = Help(station);
        ASSERT_NE(help, nullptr);
        OnLogic(station, [&] { station.GenerateAction("ShowHelp", nullptr); });
        ScreenPicture first(nullptr, SDL_FreeSurface);
        ASSERT_TRUE(WaitFor([&] {
            first = Screen(station, [&] { return help->isVisible(); });
            return first != nullptr || (usleep(5000), false);
        }));
        const int language = OnDraw<int>(station, [&] { return help->Language(); });
        const std::string file =
            folder + "/assets/" + GetParam().name + "/" + GetParam().skin + "/Help_" + std::to_string(language) + ".png";
        SDL_Surface* loaded = IMG_Load(file.c_str());
        ASSERT_NE(loaded, nullptr) << file;
        ScreenPicture strip(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
        SDL_FreeSurface(loaded);
        ASSERT_TRUE(strip);
        const int w = first->w, h = first->h;
        ASSERT_TRUE(strip->h == h || strip->w == w) << "a strip of pages of the screen's size";
        int differ = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                differ += !NearColour(PictureAt(first.get(), x, y), PictureAt(strip.get(), x, y), 4);
        EXPECT_LT(differ, w * h / 200) << "the first page as painted, at the first show";
    });
}

INSTANTIATE_TEST_SUITE_P(Styles, HelpScreen,
                         ::testing::Values(HelpStyle{"KORVA", boardgeo::STYLE_KORVA, "OEM_SKIN1",
                                                     panelart::PaintKorvaPanel},
                                           HelpStyle{"UDN", boardgeo::STYLE_UDN, "OEM_SKIN1", panelart::PaintUdnPanel},
                                           HelpStyle{"TRIVEXA", boardgeo::STYLE_TRIVEXA, "OEM_SKIN1",
                                                     panelart::PaintTrivexaPanel},
                                           HelpStyle{"NARO2", boardgeo::STYLE_NARO2, "OEM_SKIN2",
                                                     panelart::PaintNaro2Panel}),
                         StyleName);

} // namespace
} // namespace station_test

namespace station_test {
namespace {

// The styles whose pages leaf with three keys in the top corner and close on
// a touch below them.
class HelpCornerKeys : public HelpScreen {
protected:
    // The keys painted in gold (those that act on this page) in the band of
    // the corner keys, top to bottom, on the screen as it is now.
    static std::vector<SDL_Rect> GoldKeys(StationUnderTest& station)
    {
        ScreenPicture page = Screen(station);
        std::vector<SDL_Rect> keys;
        if (!page)
            return keys;
        for (const SDL_Rect& b : PaintedButtons(page.get(), 40, 20))
            if (b.y + b.h <= THelpSystem2::kCornerCloseFromY)
                keys.push_back(b);
        std::sort(keys.begin(), keys.end(), [](const SDL_Rect& a, const SDL_Rect& b) { return a.y < b.y; });
        return keys;
    }
};

// Page 1 shows NEXT (FIRST and BACK, which would not move, dimmed); each
// key turns the pages where it is painted, whole (no page counter over it);
// the line at the bottom says how to close, and a touch on it closes.
TEST_P(HelpCornerKeys, TheKeysLeafWhereTheyArePaintedAndATouchBelowThemCloses)
{
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        THelpSystem2* help = Help(station);
        ASSERT_NE(help, nullptr);
        ASSERT_TRUE(OpenHelp(station));
        const auto page = [&] {
            return OnDraw<int>(station, [&] {
                return !help->isVisible() ? -1
                       : help->Animating() ? -2
                                           : help->Position() / std::max<int>(help->getWidth(), 1);
            });
        };
        const auto keysOnPage = [&](size_t count) {
            std::vector<SDL_Rect> keys;
            WaitFor([&] { return (keys = GoldKeys(station)).size() == count || (usleep(20000), false); });
            return keys;
        };
        const auto touchTurnsTo = [&](const SDL_Rect& key, int expected) {
            Touch(SDL_Point{key.x + key.w / 2, key.y + key.h / 2});
            return WaitFor([&] { return page() == expected || (usleep(20000), false); });
        };

        std::vector<SDL_Rect> keys = keysOnPage(1);
        ASSERT_EQ(keys.size(), 1u) << "only NEXT acts on the first page";
        ASSERT_TRUE(touchTurnsTo(keys[0], 1)) << "NEXT where it is painted";
        keys = keysOnPage(3);
        ASSERT_EQ(keys.size(), 3u) << "FIRST, BACK and NEXT painted whole on the second page";
        ASSERT_TRUE(touchTurnsTo(keys[1], 0)) << "BACK where it is painted";
        keys = keysOnPage(1);
        ASSERT_EQ(keys.size(), 1u);
        ASSERT_TRUE(touchTurnsTo(keys[0], 1));
        keys = keysOnPage(3);
        ASSERT_EQ(keys.size(), 3u);
        ASSERT_TRUE(touchTurnsTo(keys[2], 2));
        keys = keysOnPage(3);
        ASSERT_EQ(keys.size(), 3u);
        ASSERT_TRUE(touchTurnsTo(keys[0], 0)) << "FIRST where it is painted";

        // The closing line, in the page's text colour, at the bottom.
        ScreenPicture first = Screen(station);
        ASSERT_TRUE(first);
        const int w = first->w, h = first->h;
        int words = 0;
        for (int y = h - h / 12 - 12; y <= h - h / 12 + 12; ++y)
            for (int x = w / 4; x < w * 3 / 4; ++x)
                words += NearColour(PictureAt(first.get(), x, y), kText, 8) ? 1 : 0;
        EXPECT_GT(words, 100) << "no line saying how to close";
        Touch(SDL_Point{w / 2, h - h / 12});
        EXPECT_TRUE(WaitFor([&] { return page() == -1 || (usleep(20000), false); })) << "a touch below the keys";
    });
}

INSTANTIATE_TEST_SUITE_P(Styles, HelpCornerKeys,
                         ::testing::Values(HelpStyle{"ZELK", boardgeo::STYLE_ZELK, "SKIN1", panelart::PaintZelkStyle},
                                           HelpStyle{"FYO", boardgeo::STYLE_FYO, "OEM_SKIN2", panelart::PaintFyoStyle},
                                           HelpStyle{"NARO", boardgeo::STYLE_NARO, "OEM_SKIN2",
                                                     panelart::PaintNaroPanel},
                                           HelpStyle{"PERUX", boardgeo::STYLE_PERUX, "OEM_SKIN2",
                                                     panelart::PaintPeruxPanel}),
                         StyleName);

} // namespace
} // namespace station_test
