#pragma once
// The styles NARO, NARO2, PERUX and TRIVEXA, each with its board, skin and
// panel painter, and the whole station's screen in one of them: its
// pictures painted, touches in the screen's own coordinates, no screen
// saver. With STYLE_SCREEN_DIR set, a test keeps its pictures there as
// <STYLE>-<step>.png.
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "StyleArt.h"
#include "panel-art/PanelArt.h"
#include "station/PaintedStation.h"
#include "support/MoneyInvariant.h"
#include "support/PaintedStyle.h"

inline const PaintedStyleCase kNaroPeruxTrivexaStyles[] = {
    {"NARO", boardgeo::STYLE_NARO, "OEM_SKIN2", panelart::PaintNaroPanel},
    {"NARO2", boardgeo::STYLE_NARO2, "OEM_SKIN2", panelart::PaintNaro2Panel},
    {"PERUX", boardgeo::STYLE_PERUX, "OEM_SKIN2", panelart::PaintPeruxPanel},
    {"TRIVEXA", boardgeo::STYLE_TRIVEXA, "OEM_SKIN1", panelart::PaintTrivexaPanel},
};

namespace station_test {

class StyleScreenFixture : public PaintedStation, public ::testing::WithParamInterface<PaintedStyleCase> {
protected:
    StyleScreenFixture()
    {
        const PaintedStyleCase& style = GetParam();
        UsePaintedStyle(style);
        Setting("SCREEN_SAVER", "0");
    }

    // The station up with 1000 credits and bets open, the driver run on it;
    // the credit and the money whole after it.
    void Play(const std::function<void(StationUnderTest&)>& driver)
    {
        PayIn(1000);
        MoneyInvariant invariant(tdb.Path(), kClient);
        sim.Control("sim.goto", 0);
        RunStation([&](StationUnderTest& station) {
            ASSERT_NO_FATAL_FAILURE(OpenBetting(station, 1000));
            ASSERT_NE(Panel(station), nullptr);
            driver(station);
        });
        EXPECT_EQ(Balance(), 1000);
        EXPECT_TRUE(invariant.Holds());
    }

    static void Keep(const ScreenPicture& screen, const std::string& step)
    {
        if (const char* keep = getenv("STYLE_SCREEN_DIR"))
            if (screen)
                IMG_SavePNG(screen.get(), (std::string(keep) + "/" + GetParam().name + "-" + step + ".png").c_str());
    }
};

} // namespace station_test
