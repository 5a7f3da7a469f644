#pragma once
// The whole station in a painted style: the style's pictures painted into
// the station's folder, touches in the screen's own coordinates.
#include "station/StationScreen.h"
#include "support/PaintedStyle.h"

namespace station_test {

class PaintedStation : public StationScreenFixture {
protected:
    void UsePaintedStyle(const PaintedStyleCase& style)
    {
        EXPECT_TRUE(PaintStyle(folder, style.name, style.board, style.skin, style.paint));
        Setting("TERMINAL_FLAVOUR", style.name);
        Setting("TOUCH_TYPE", "1");
    }
};

} // namespace station_test
