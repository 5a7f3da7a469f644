// Setup pages' edit fields whose restriction hides them, on the whole
// station as a technician sees and touches them: the jurisdiction's row of
// the restriction table hides the SAS page's serial number; where the page
// shows that row, the screen shows neither the field nor its caption, and a
// touch where the field would stand reaches nothing, while the fields
// beside it are drawn and taken as before. The first money in (the RAM
// CLEAR restriction coming on while the pages are away) leaves every
// field's caption to come back with its page.
#include <functional>
#include <string>

#include "panel-art/PanelArt.h"
#include "support/Id003Validator.h"
#include "support/LayoutReading.h"
#include "support/RfidReaderPeer.h"
#include "support/TechnicianStyleStation.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/operator/TGPRSConfig.h"
#include "terminal/gui/operator/TSASConfigPanel.h"
#include "terminal/gui/widgets/TDBEdit.h"

namespace station_test {
namespace {

using Style = PaintedStyleCase;

// The value that turns the SAS link on in the page's chooser.
const char* const kSasOn = "2101248";

class RestrictedFields : public TechnicianStyleFixture, public ::testing::WithParamInterface<Style> {
protected:
    RestrictedFields()
    {
        TechnicianInStyle(GetParam(), keyReader.Path());
        TouchesAndBillsOf20(validator.Path());
        Setting("AFT_ASSET_NUMBER", "7");
        Setting("SERIAL_NUMBER", "4711");
    }

    static TSASConfigPanel* Sas() { return SetupMenu()->pSASConfig; }
    static TGPRSConfig* Master() { return SetupMenu()->pGPRSConfig; }

    // The setup page opened by its button, from the operator menu or from
    // the setup menu already open; true once it shows faded in whole.
    static bool Open(StationUnderTest& station, const std::string& button, const std::function<TPanelBase*()>& page)
    {
        const bool inSetup = OnDraw<bool>(station, [] { return SetupMenu() != nullptr && SetupMenu()->isVisible(); });
        if (inSetup) {
            const SDL_Point at = Find(station, [&] { return ByAction(SetupMenu(), button); });
            if (at.x < 0)
                return false;
            Touch(at);
        } else if (!OpenSetupPage(station, button, [&] { return page(); })) {
            return false;
        }
        return WaitLong([&] {
            return OnDraw<bool>(station, [&] { return Centre(page()).x >= 0 && page()->Alpha == 255; });
        });
    }

    static void Leave(StationUnderTest& station, TSetupBase* page)
    {
        Touch(Find(station, [&] { return page->pBtnExit; }));
        ASSERT_TRUE(WaitLong([&] { return OnDraw<bool>(station, [&] { return !page->isVisible(); }); }));
    }

    // The widget's box on the screen with its border, shown or not.
    static SDL_Rect Box(StationUnderTest& station, const std::function<const gcn::Widget*()>& widget)
    {
        return OnDraw<SDL_Rect>(station, [&] {
            const gcn::Widget* w = widget();
            int x = 0, y = 0;
            w->getAbsolutePosition(x, y);
            const int b = static_cast<int>(w->getBorderSize());
            return SDL_Rect{x - b, y - b, w->getWidth() + 2 * b, w->getHeight() + 2 * b};
        });
    }

    // The screen as it stands still, read whole.
    static ScreenPicture Still(StationUnderTest& station)
    {
        StandStill(station);
        return Screen(station);
    }

    // Whether the frame drawn now shows the label's text.
    static bool CaptionRead(StationUnderTest& station, const std::function<const gcn::Widget*()>& label,
                            const std::string& words)
    {
        return OnDraw<bool>(station, [&] {
            layout::Reading reading;
            const ScreenPicture picture =
                layout::ReadScreen(station.pGUI->Toolkit(), station.pGUI->GetRenderer(), {}, reading);
            for (const layout::Text& t : reading.texts)
                if (t.widget == label() && t.text.find(words) != std::string::npos && t.box.w > 0 && t.box.h > 0)
                    return true;
            return false;
        });
    }

    // A touch in the middle of the box; whether the field then has the focus.
    static bool TouchTakesFocus(StationUnderTest& station, const SDL_Rect& box, const std::function<TDBEdit*()>& edit)
    {
        Touch(SDL_Point{box.x + box.w / 2, box.y + box.h / 2});
        EXPECT_TRUE(WaitLong([&] { return TouchesTaken(station); }));
        // The focus follows with the press's handling, a frame later at most.
        bool focused = false;
        WaitFor([&] { return (focused = OnDraw<bool>(station, [&] { return edit()->isFocused(); })) || (usleep(20000), false); });
        return focused;
    }

    void Shot(StationUnderTest& station, const std::string& name) { KeepShot(station, std::string(GetParam().name) + "-" + name + ".png"); }

    RfidReaderPeer keyReader;
    Id003Validator validator;
};

TEST_P(RestrictedFields, AFieldItsRestrictionHidesIsNeitherDrawnNorTouchedWhereItsPageShowsItsRow)
{
    const auto serial = [] { return Sas()->EditOf("SERIAL_NUMBER"); };
    const auto asset = [] { return Sas()->EditOf("AFT_ASSET_NUMBER"); };
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        keyReader.Card(OperatorCard("technician"));

        // Nothing restricts the serial number yet: drawn where the page
        // shows the SAS rows, and a touch gives it the focus.
        ASSERT_TRUE(Open(station, "btn13", [] { return Sas(); }));
        ScreenPicture rowsAway = Still(station);
        ASSERT_NE(rowsAway, nullptr);
        ASSERT_TRUE(Choose(station, [] { return Sas()->SliderOf("ONLINE_SYSTEM_TYPE"); }, kSasOn));
        ASSERT_TRUE(WaitLong([&] { return OnDraw<bool>(station, [&] { return Centre(serial()).x >= 0; }); }))
            << "the serial number shows with the SAS rows";
        const SDL_Rect field = Box(station, serial);
        const SDL_Rect caption = Box(station, [&] { return serial()->pLabel; });
        ScreenPicture rowsShown = Still(station);
        ASSERT_NE(rowsShown, nullptr);
        EXPECT_GT(ChangedWithin(rowsAway.get(), rowsShown.get(), field), 0) << "the serial number is drawn";
        EXPECT_TRUE(CaptionRead(station, [&] { return serial()->pLabel; }, "Serial Number"));
        Shot(station, "sas-unrestricted");
        EXPECT_TRUE(TouchTakesFocus(station, field, serial)) << "a touch on the serial number reaches it";
        Leave(station, Sas());

        // The jurisdiction's rule hides it; the page reads it as it opens.
        tdb.Exec("INSERT INTO CONFIGURATION_RESTRICTIONS (ATTR_NAME, JURISDICTION_NAME, RESTRICTION) "
                 "VALUES ('SERIAL_NUMBER', 'DEFAULT', 1024)");
        ASSERT_TRUE(Open(station, "btn13", [] { return Sas(); }));
        rowsAway = Still(station);
        ASSERT_NE(rowsAway, nullptr);
        ASSERT_TRUE(Choose(station, [] { return Sas()->SliderOf("ONLINE_SYSTEM_TYPE"); }, kSasOn));
        ASSERT_TRUE(WaitLong([&] { return OnDraw<bool>(station, [&] { return Centre(asset()).x >= 0; }); }))
            << "the rows of the SAS link show";
        ASSERT_TRUE(WaitLong([&] {
            return OnDraw<bool>(station, [&] { return serial()->RestrictedState() == tavik_sdl2::HIDDEN; });
        })) << "the rule read with the setting";
        rowsShown = Still(station);
        ASSERT_NE(rowsShown, nullptr);
        EXPECT_EQ(ChangedWithin(rowsAway.get(), rowsShown.get(), field), 0)
            << "the serial number is drawn though its restriction hides it";
        EXPECT_EQ(ChangedWithin(rowsAway.get(), rowsShown.get(), caption), 0)
            << "the serial number's caption is drawn though the field is hidden";
        EXPECT_FALSE(CaptionRead(station, [&] { return serial()->pLabel; }, "Serial Number"));
        // The row beside it is drawn as before: the comparison sees a field.
        EXPECT_GT(ChangedWithin(rowsAway.get(), rowsShown.get(), Box(station, asset)), 0) << "the asset number";
        EXPECT_TRUE(CaptionRead(station, [&] { return asset()->pLabel; }, "Asset Number"));
        Shot(station, "sas-serial-hidden");
        EXPECT_FALSE(TouchTakesFocus(station, field, serial)) << "a touch where the hidden field would stand";
        EXPECT_EQ(OnDraw<std::string>(station, [] { return BoxLines(Sas()->pMessageBox); }), "")
            << "the touch raised a message";
        EXPECT_TRUE(TouchTakesFocus(station, Box(station, asset), asset)) << "the asset number takes its touch";
        Leave(station, Sas());
        keyReader.Card("");
        ASSERT_TRUE(WaitLong([&] { return !OnDraw<bool>(station, [] { return TPanelMenu::IsAttendantMenuOpened(); }); }));

        // The first money in puts the RAM CLEAR restriction on while every
        // page is away: the fields come back with their captions.
        ASSERT_TRUE(WaitLong([&] { return !validator.Inhibited(); }));
        validator.InsertBill(0x63);
        ASSERT_TRUE(WaitForCredit(station, 20));
        ASSERT_TRUE(WaitLong([&] {
            int64_t state = 0;
            OnLogic(station, [&] { state = tavik_sdl2::TParamMan::Current()->GetRestrictionState(); });
            return (state & RESTRICTION_RAM_CLEAR) != 0;
        })) << "the RAM CLEAR restriction is on after the first money in";
        keyReader.Card(OperatorCard("technician"));
        ASSERT_TRUE(Open(station, "btnMaster", [] { return Master(); }));
        for (int n = 0; n < 10; ++n) {
            SCOPED_TRACE(n + 1);
            const auto email = [n] { return Master()->pNotificationEmail[n]; };
            EXPECT_TRUE(OnDraw<bool>(station, [&] { return Centre(email()).x >= 0; })) << "the address shows";
            EXPECT_TRUE(CaptionRead(station, [&] { return email()->pLabel; }, "Recipient")) << "its caption shows";
        }
        Shot(station, "master-after-money-in");
        Leave(station, Master());
        ASSERT_TRUE(Open(station, "btn13", [] { return Sas(); }));
        ASSERT_TRUE(Choose(station, [] { return Sas()->SliderOf("ONLINE_SYSTEM_TYPE"); }, kSasOn));
        ASSERT_TRUE(WaitLong([&] { return OnDraw<bool>(station, [&] { return Centre(asset()).x >= 0; }); }));
        Still(station);
        EXPECT_TRUE(CaptionRead(station, [&] { return asset()->pLabel; }, "Asset Number"));
        EXPECT_FALSE(CaptionRead(station, [&] { return serial()->pLabel; }, "Serial Number"));
        EXPECT_FALSE(OnDraw<bool>(station, [&] { return serial()->gcn::Widget::isVisible(); }));
        Shot(station, "sas-after-money-in");
        keyReader.Card("");
    });
}

INSTANTIATE_TEST_SUITE_P(Styles, RestrictedFields,
                         ::testing::Values(Style{"KORVA", boardgeo::STYLE_KORVA, "OEM_SKIN1", nullptr},
                                           Style{"NARO", boardgeo::STYLE_NARO, "OEM_SKIN2", panelart::PaintNaroPanel}),
                         StyleName);

} // namespace
} // namespace station_test
