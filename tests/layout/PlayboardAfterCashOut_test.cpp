// The playboard setup page is the same each time it opens, whatever the
// station did before: the whole station with the demo's cabinet (bill
// validator, ticket printer, casino host, key reader), the technician's
// card opening the page before any money and again after a bill cashed out
// by ticket. Each time its value selects are the style's rows in the same
// places, and the screen read back shows each caption inside its box,
// nothing over another and each button acting where it is painted (the
// layout check's rules); the arrows of the rows below the ones a style
// leaves out step their own row's value. With STYLE_SCREEN_DIR set, each
// look is kept there as <STYLE>-<en|de>-playboard-<n>.png, faults framed.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "panel-art/PanelArt.h"
#include "support/CabinetStation.h"
#include "support/ChooserCaptions.h"
#include "support/LayoutProbe.h"
#include "support/LayoutReading.h"
#include "support/LayoutRules.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleSlider.h"
#include "terminal/gui/operator/TPlayBoardConfig.h"

namespace station_test {
namespace {

struct PageCase {
    PaintedStyleCase art;
    bool german;
    // The font rows the page shows in the style.
    std::vector<std::string> fonts;
};

void PrintTo(const PageCase& c, std::ostream* out)
{
    *out << c.art.name << (c.german ? " German" : " English");
}

// A value select of the page as it shows: its parameter, caption and place.
struct Row {
    std::string key;
    std::string caption;
    SDL_Rect area{0, 0, 0, 0};
    bool operator==(const Row& o) const
    {
        return key == o.key && caption == o.caption && area.x == o.area.x && area.y == o.area.y &&
               area.w == o.area.w && area.h == o.area.h;
    }
};

std::ostream& operator<<(std::ostream& out, const Row& r)
{
    return out << r.key << " \"" << r.caption << "\" at " << r.area.x << "," << r.area.y << " " << r.area.w << "x"
               << r.area.h;
}

class PlayboardAfterCashOut : public CabinetFixture, public ::testing::WithParamInterface<PageCase> {
protected:
    PlayboardAfterCashOut() { UseCabinet(GetParam().art, GetParam().german); }

    static TPlayBoardConfig* Page()
    {
        return SetupMenu() != nullptr ? SetupMenu()->pPlayBoardConfig : nullptr;
    }

    // The page's value selects shown, top to bottom (draw thread).
    static std::vector<Row> RowsShown()
    {
        std::vector<Row> rows;
        for (const gcn::Widget* child : Page()->getChildren()) {
            const auto* slider = dynamic_cast<const TStyleSlider*>(child);
            if (slider == nullptr || !Shown(slider))
                continue;
            Row row;
            row.key = slider->Param() != nullptr ? slider->Param()->Name() : std::string();
            for (const TStyleLabel* line : {slider->pLabel, slider->pLabelLine2})
                if (line != nullptr && Shown(line) && !line->getCaption().empty())
                    row.caption += (row.caption.empty() ? "" : " ") + line->getCaption();
            slider->getAbsolutePosition(row.area.x, row.area.y);
            row.area.w = slider->getWidth();
            row.area.h = slider->getHeight();
            rows.push_back(row);
        }
        std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
            return a.area.y != b.area.y ? a.area.y < b.area.y : a.area.x < b.area.x;
        });
        return rows;
    }

    // The technician's card in, the page opened from the setup menu and
    // faded in whole, its look standing still over a few frames.
    void OpenPage(StationUnderTest& station)
    {
        ASSERT_NO_FATAL_FAILURE(CardIn(station, "technician"));
        ASSERT_TRUE(OpenSetupPage(station, "btnPlayboard", [] { return Page(); }));
        ASSERT_TRUE(WaitLong([&] { return OnDraw<bool>(station, [] { return Page()->Alpha == 255; }); }));
        StandStill(station);
    }

    // The screen read back and checked with the layout check's rules, in
    // the operator's widgets: its faults.
    std::vector<layout::Fault> Look(StationUnderTest& station, int n)
    {
        layout::Reading reading;
        std::vector<layout::Chooser> choosers;
        const ScreenPicture picture = OnDraw<ScreenPicture>(station, [&] {
            ScreenPicture read = layout::ReadScreen(station.pGUI->Toolkit(), station.pGUI->GetRenderer(), {}, reading);
            std::vector<const void*> roots;
            for (const gcn::Widget* w : station.pGUI->OperatorWidgets())
                roots.push_back(w);
            layout::KeepOnly(reading, roots);
            choosers = layout::ChoosersShown(roots);
            return read;
        });
        EXPECT_NE(picture, nullptr) << "the screen could not be read";
        if (picture == nullptr)
            return {};
        std::vector<layout::Fault> faults = layout::CheckScreen(picture.get(), reading);
        for (layout::Fault& f : layout::CaptionsAgainstArrows(picture.get(), reading, choosers))
            faults.push_back(f);
        for (layout::Fault& f : layout::DeadButtons(
                 reading, station.pGUI->Toolkit()->getTop(),
                 [&](const std::function<void()>& work) { OnLogic(station, work); },
                 [&] { return TouchesTaken(station); }))
            faults.push_back(f);
        if (const char* keep = std::getenv("STYLE_SCREEN_DIR"))
            layout::WriteMarked(picture.get(), faults,
                                std::string(keep) + "/" + GetParam().art.name + (GetParam().german ? "-de" : "-en") +
                                    "-playboard-" + std::to_string(n) + ".png");
        return faults;
    }

    // The row's arrows each touched where they are painted: each steps the
    // row's own value, and the two together leave it as it was.
    static void ArrowsStepTheirRow(StationUnderTest& station, const std::string& key)
    {
        SCOPED_TRACE(key);
        const auto slider = [&]() -> TStyleSlider* {
            for (gcn::Widget* child : Page()->getChildren())
                if (auto* s = dynamic_cast<TStyleSlider*>(child);
                    s != nullptr && Shown(s) && s->Param() != nullptr && s->Param()->Name() == key)
                    return s;
            return nullptr;
        };
        const auto index = [&] { return OnDraw<int>(station, [&] { return slider() ? slider()->getIndex() : -1; }); };
        const int was = index();
        ASSERT_GE(was, 0) << "no row shown";
        Touch(Find(station, [&] { return slider() ? slider()->rightArrow() : nullptr; }));
        ASSERT_TRUE(WaitLong([&] { return TouchesTaken(station) && index() != was; })) << "its right arrow";
        Touch(Find(station, [&] { return slider() ? slider()->leftArrow() : nullptr; }));
        EXPECT_TRUE(WaitLong([&] { return TouchesTaken(station) && index() == was; })) << "its left arrow";
    }
};

TEST_P(PlayboardAfterCashOut, ThePageIsTheSameAfterAPaidCashOut)
{
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        ASSERT_TRUE(TicketsMayPrint()) << host.Log();

        ASSERT_NO_FATAL_FAILURE(OpenPage(station));
        const std::vector<Row> first = OnDraw<std::vector<Row>>(station, [] { return RowsShown(); });
        std::vector<std::string> fonts;
        for (const Row& row : first)
            if (row.key.rfind("FONT_SZ_", 0) == 0)
                fonts.push_back(row.key);
        EXPECT_EQ(fonts, GetParam().fonts) << "the style's font rows";
        for (const layout::Fault& f : Look(station, 1))
            ADD_FAILURE() << "before the cash-out: " << layout::FaultKey(f) << "  " << f.owner << ": " << f.detail;
        ASSERT_NO_FATAL_FAILURE(CardOut(station));

        // A bill of 20, cashed out by ticket.
        ASSERT_TRUE(WaitLong([&] { return !validator.Inhibited(); })) << "the validator takes no bill";
        validator.InsertBill(0x63);
        ASSERT_TRUE(WaitForCredit(station, 20));
        ASSERT_NO_FATAL_FAILURE(CashOutByTicket(station));

        ASSERT_NO_FATAL_FAILURE(OpenPage(station));
        const std::vector<Row> again = OnDraw<std::vector<Row>>(station, [] { return RowsShown(); });
        EXPECT_EQ(again, first) << "the page's rows changed after the cash-out";
        for (const layout::Fault& f : Look(station, 2))
            ADD_FAILURE() << "after the cash-out: " << layout::FaultKey(f) << "  " << f.owner << ": " << f.detail;
        // The rows below the font rows a style may leave out.
        for (const char* key : {"FONT_SZ_MSG_BOX", "SCREEN_SAVER"})
            ASSERT_NO_FATAL_FAILURE(ArrowsStepTheirRow(station, key));
        ASSERT_NO_FATAL_FAILURE(CardOut(station));
    });
}

const PaintedStyleCase kUdn{"UDN", boardgeo::STYLE_UDN, "OEM_SKIN1", panelart::PaintUdnPanel};
const PaintedStyleCase kNaro{"NARO", boardgeo::STYLE_NARO, "OEM_SKIN2", panelart::PaintNaroPanel};
// UDN leaves out the balance's and the status line's fonts.
const std::vector<std::string> kUdnFonts = {"FONT_SZ_GLOBAL", "FONT_SZ_CHIP", "FONT_SZ_MSG_BOX"};
const std::vector<std::string> kAllFonts = {"FONT_SZ_GLOBAL", "FONT_SZ_CHIP", "FONT_SZ_BALANCE", "FONT_SZ_MSG_BOX",
                                            "FONT_SZ_GAME_MESSAGE"};

INSTANTIATE_TEST_SUITE_P(Styles, PlayboardAfterCashOut,
                         ::testing::Values(PageCase{kUdn, false, kUdnFonts}, PageCase{kUdn, true, kUdnFonts},
                                           PageCase{kNaro, false, kAllFonts}),
                         [](const ::testing::TestParamInfo<PageCase>& info) {
                             // Not "<style>" alone: the layout check's script
                             // runs the cases that end so, one style a process.
                             std::string name = info.param.art.name;
                             std::transform(name.begin() + 1, name.end(), name.begin() + 1, ::tolower);
                             return name + (info.param.german ? "German" : "English");
                         });

} // namespace
} // namespace station_test
