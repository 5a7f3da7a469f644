// The UDN screen on the whole station, read back from the screen: the
// style's painted pictures, in the language whose words the board's even
// and odd cells carry (22): every caption picture the panel loads is
// painted and drawn, the denomination's caption beside its "1 credit ="
// line, not under it.
#include "station/StationScreen.h"

#include <SDL2/SDL_image.h>

#include "StyleArt.h"
#include "panel-art/PanelArt.h"
#include "support/CapturedStdout.h"
#include "support/MissingPictures.h"
#include "support/MoneyInvariant.h"
#include "support/PaintedStyle.h"
#include "terminal/gui/system/TSystemGUI.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleGlyphLabel.h"
#include "terminal/gui/styles/UDN/TBottomPanelUDN.h"

namespace station_test {
namespace {

class UdnScreen : public StationScreenFixture {
protected:
    UdnScreen()
    {
        EXPECT_TRUE(PaintStyle(folder, "UDN", boardgeo::STYLE_UDN, "OEM_SKIN1", panelart::PaintUdnPanel));
        Setting("TERMINAL_FLAVOUR", "UDN");
        Setting("TOUCH_TYPE", "1");
        Setting("SCREEN_SAVER", "0");
    }

    static TBottomPanelUDN* Udn(StationUnderTest& station)
    {
        return dynamic_cast<TBottomPanelUDN*>(station.pGUI->PlayerPanel());
    }
    static SDL_Rect Area(StationUnderTest& station, const gcn::Widget* w)
    {
        return OnDraw<SDL_Rect>(station, [&] {
            int x = 0, y = 0;
            w->getAbsolutePosition(x, y);
            return SDL_Rect{x, y, w->getWidth(), w->getHeight()};
        });
    }

    // A caption picture as drawn over its button: its solid strokes, in
    // screen places, with their colour.
    struct Strokes {
        std::vector<std::pair<SDL_Point, Uint32>> at;
        int right = -1;  // the rightmost stroke, in the picture
        int bottom = -1; // the lowest stroke, in the picture
    };
    static Strokes CaptionStrokes(const std::string& file, const SDL_Rect& button)
    {
        Strokes strokes;
        SDL_Surface* loaded = IMG_Load(file.c_str());
        if (loaded == nullptr)
            return strokes;
        SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        for (int y = 0; y < picture->h; ++y)
            for (int x = 0; x < picture->w; ++x) {
                const Uint32 p = PictureAt(picture, x, y);
                if ((p >> 24) == 0xFF) {
                    strokes.at.push_back({SDL_Point{button.x + x, button.y + y}, p & 0xFFFFFF});
                    strokes.right = std::max(strokes.right, x);
                    strokes.bottom = std::max(strokes.bottom, y);
                }
            }
        SDL_FreeSurface(picture);
        return strokes;
    }
    // Strokes the screen shows in their colour.
    static size_t Shown(const SDL_Surface* screen, const Strokes& strokes)
    {
        size_t n = 0;
        for (const auto& [at, colour] : strokes.at)
            n += NearColour(PictureAt(screen, at.x, at.y), colour, 30) ? 1 : 0;
        return n;
    }
};

TEST_F(UdnScreen, CaptionPicturesOfLanguage22AreDrawnAndTheDenominationBesideItsLine)
{
    Setting("DEF_LANGUAGE", "22");
    PayIn(1000);
    MoneyInvariant invariant(tdb.Path(), kClient);
    sim.Control("sim.goto", 0);
    CapturedStdout out(folder + "/station.out");
    RunStation([&](StationUnderTest& station) {
        ASSERT_NO_FATAL_FAILURE(OpenBetting(station, 1000));
        TBottomPanelUDN* panel = Udn(station);
        ASSERT_NE(panel, nullptr);
        const std::string skin = folder + "/assets/UDN/OEM_SKIN1/";
        // Buttons captioned by a picture of the language, each drawn whole.
        const std::vector<std::pair<TStyleButton2*, int>> captioned = {
            {panel->pBtnLock, 676},   {panel->pbtnHelp, 677},   {panel->pBtnPay, 717},
            {panel->pBtnDenomi, 797}, {panel->pBtnRepeat, 696}, {panel->pBtnNeighb, 694}};
        ScreenPicture screen(nullptr, SDL_FreeSurface);
        for (const auto& [button, message] : captioned) {
            const std::string file = OnDraw<std::string>(station, [&, button = button, message = message] {
                return button->IsStateImageCaption() ? skin + "TextImages/22/" + std::to_string(message) +
                                                           (button->isEnabled() ? "N" : "D") + ".png"
                                                     : std::string();
            });
            EXPECT_FALSE(file.empty()) << message << " shows no caption picture";
            if (file.empty())
                continue;
            SDL_Rect area = Area(station, button);
            area.x += button->drawImgXOfset;
            area.y += button->drawImgYOfset;
            const Strokes strokes = CaptionStrokes(file, area);
            ASSERT_GT(strokes.at.size(), 20u) << file;
            size_t shown = 0;
            EXPECT_TRUE(WaitFor([&] {
                screen = Screen(station);
                shown = screen ? Shown(screen.get(), strokes) : 0;
                return shown > strokes.at.size() * 9 / 10 || (usleep(20000), false);
            })) << file << ": " << shown << " of " << strokes.at.size() << " strokes on the screen";
            // The denomination's caption keeps clear of its "1 credit =" line:
            // the line begins right of it or below it.
            if (button == panel->pBtnDenomi) {
                const SDL_Rect line = Area(station, panel->plDenomi);
                EXPECT_TRUE(area.x + strokes.right < line.x || area.y + strokes.bottom < line.y)
                    << "the caption runs under the 1 credit line: caption to " << area.x + strokes.right << ","
                    << area.y + strokes.bottom << ", line at " << line.x << "," << line.y;
            }
        }
        if (const char* keep = getenv("STYLE_SCREEN_DIR"))
            if (screen)
                IMG_SavePNG(screen.get(), (std::string(keep) + "/udn-language22.png").c_str());
    });
    out.Stop();
    // Nothing the panel loaded in the language was missing.
    EXPECT_EQ(MissingPictureList(out.Text()), "");
    EXPECT_EQ(Balance(), 1000);
    EXPECT_TRUE(invariant.Holds());
}

} // namespace
} // namespace station_test
