// NARO's status line in German (the demo's rows), read back from the
// running station's screen: the link's words ("Master sichtbar") and the
// station's ("Spielplatz: 1") stand apart, a space between their letters.
#include "DemoStyleStation.h"

#include "support/LayoutReading.h"
#include "terminal/gui/system/TSystemGUI.h"

namespace station_test {
namespace {

// The base constructor writes the rows and settings, so all of it is in place before a test calls
// RunStation.
class GermanStatusLine : public DemoStyleStation {
protected:
    GermanStatusLine()
        : DemoStyleStation({"NARO", boardgeo::STYLE_NARO, "OEM_SKIN2", panelart::PaintNaroPanel}, "12")
    {
    }
};

TEST_F(GermanStatusLine, TheLinkAndTheStationStandApartOnNarosStatusLine)
{
    PayIn(1000);
    sim.Control("sim.goto", 0);
    RunStation([&](StationUnderTest& station) {
        ASSERT_NO_FATAL_FAILURE(OpenBetting(station, 1000));
        // The ink of the first text that begins with the given words, so "Spielplatz" also finds
        // "Spielplatz: 1"; a rectangle of zero width means not found.
        const auto find = [](const layout::Reading& reading, const std::string& start) {
            for (const layout::Text& text : reading.texts)
                if (text.text.rfind(start, 0) == 0)
                    return text.ink;
            return SDL_Rect{0, 0, 0, 0};
        };
        SDL_Rect link{0, 0, 0, 0}, place{0, 0, 0, 0};
        ASSERT_TRUE(WaitFor([&] {
            // A fresh reading for each try, so both rectangles come from the same picture and can
            // be compared.
            layout::Reading reading;
            OnDraw<bool>(station, [&] {
                return layout::ReadScreen(station.pGUI->Toolkit(), station.pGUI->GetRenderer(), {}, reading) != nullptr;
            });
            link = find(reading, "Master sichtbar");
            place = find(reading, "Spielplatz");
            // The comma expression sleeps 50 ms and yields false, which makes WaitFor try again.
            return (link.w > 0 && place.w > 0) || (usleep(50000), false);
        })) << "the status line's words not read";
        EXPECT_LT(std::abs((link.y + link.h / 2) - (place.y + place.h / 2)), link.h) << "not on one line";
        // Link words at x 10 and 150 wide end at 160, so the station's must begin at 164 or later;
        // an overlap gives a negative gap and fails too.
        EXPECT_GE(place.x - (link.x + link.w), 4) << "the link's words end at " << link.x + link.w
                                                   << ", the station's begin at " << place.x;
    });
}

} // namespace
} // namespace station_test
