// The image log's keys on the running station with the demo's attendant
// card, read back from the screen: the log's toggle (Details..) is painted
// whole at its size, its face's frame along its right and bottom edges as
// the Exit beside it shows them (the two share one picture set).
#include "support/OperatorCardsStation.h"
#include "support/PlayerScreenReading.h"
#include "terminal/gui/comp/TStyleRadioButton.h"
#include "terminal/gui/operator/TOtherStationsPanel.h"
#include "terminal/gui/operator/TLastGamesPanel.h"

namespace station_test {
namespace {

using ImageLogKeys = OperatorCardsFixture;

// The pixels along a key's right and bottom edges, a few inside its box.
std::vector<Uint32> EdgesOf(SDL_Surface* screen, const SDL_Rect& key)
{
    std::vector<Uint32> edges;
    for (int inset : {1, 2, 3}) {
        for (int y = key.y + key.h / 4; y < key.y + key.h * 3 / 4; ++y)
            edges.push_back(PictureAt(screen, key.x + key.w - inset, y));
        for (int x = key.x + key.w / 4; x < key.x + key.w * 3 / 4; ++x)
            edges.push_back(PictureAt(screen, x, key.y + key.h - inset));
    }
    return edges;
}

TEST_F(ImageLogKeys, TheDetailsKeyIsPaintedWholeAsTheExitBesideIt)
{
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        CardIn(station, "attendant");
        const auto stations = [] { return TPanelMenu::Instance()->OtherStations(); };
        Touch(Find(station, [] { return Entry(TPanelMenu::Instance(), "btnStations"); }));
        const auto history = [&]() -> const gcn::Widget* {
            TStyleButton2* button = stations()->Slot(0).btnGameHistory;
            return button != nullptr && button->isEnabled() && Shown(button) ? button : nullptr;
        };
        ASSERT_TRUE(WaitLong([&] { return OnDraw<bool>(station, [&] { return history() != nullptr; }); }));
        Touch(Find(station, history));
        const auto viewer = [&] { return stations()->LastGamesViewer(); };
        const auto details = [&] { return viewer()->LogToggle(); };
        const auto exit = [&] { return viewer()->Control("exit"); };
        ASSERT_TRUE(WaitLong([&] {
            return OnDraw<bool>(station, [&] { return Shown(details()) && Shown(exit()) && viewer()->Alpha == 255; });
        })) << "no image log with its keys";
        const auto [toggle, leave] = OnDraw<std::pair<SDL_Rect, SDL_Rect>>(station, [&] {
            const auto area = [](const gcn::Widget* w) {
                int x = 0, y = 0;
                w->getAbsolutePosition(x, y);
                return SDL_Rect{x, y, w->getWidth(), w->getHeight()};
            };
            return std::pair{area(details()), area(exit())};
        });
        ASSERT_EQ(toggle.w, leave.w);
        ASSERT_EQ(toggle.h, leave.h);
        const ScreenPicture screen = Screen(station);
        ASSERT_NE(screen, nullptr);
        const std::vector<Uint32> drawn = EdgesOf(screen.get(), toggle), expected = EdgesOf(screen.get(), leave);
        size_t same = 0;
        for (size_t i = 0; i < drawn.size(); ++i)
            same += NearColour(drawn[i], expected[i], 24) ? 1 : 0;
        EXPECT_GE(same * 10, drawn.size() * 9)
            << "Details..'s right and bottom edges differ from Exit's at " << drawn.size() - same << " of "
            << drawn.size() << " pixels";
        CardOut(station);
    });
}

} // namespace
} // namespace station_test
