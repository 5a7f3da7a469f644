#pragma once
// The whole station in a style, on the demo's rows (its languages and their
// texts) and in one of its languages, its pictures painted, touches in the
// screen's own coordinates, no screen saver.
#include "StyleArt.h"
#include "panel-art/PanelArt.h"
#include "station/PaintedStation.h"
#include "support/DemoRows.h"
#include "support/PaintedStyle.h"

namespace station_test {

class DemoStyleStation : public PaintedStation {
protected:
    DemoStyleStation(const PaintedStyleCase& style, const char* language)
    {
        EXPECT_GT(ApplyDemoRows(tdb), 0u);
        UsePaintedStyle(style);
        Setting("SCREEN_SAVER", "0");
        Setting("DEF_LANGUAGE", language);
    }
};

} // namespace station_test
