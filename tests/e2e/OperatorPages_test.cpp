// The operator's pages on the whole station as a person sees and works
// them: the technician's card in the reader, real touches, the screen read
// back. The menu and the setup menu stand on a panel inside the screen in
// the styles of every screen size, each setup page is left by touching its
// Exit (painted where it acts) back to the menu above, the editors over a
// page have a background of their own, a minus sign typed into a number
// field is refused with a message, a number the SAS setup cannot read is
// refused at its save, and no message box without text shows.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "station/StationScreen.h"

#include "KorvaStyleArt.h"
#include "panel-art/PanelArt.h"
#include "support/LayoutReading.h"
#include "support/LayoutRules.h"
#include "support/OperatorMenuStation.h"
#include "support/TechnicianStyleStation.h"
#include "support/Id003Validator.h"
#include "support/PaintedStyle.h"
#include "support/RfidReaderPeer.h"
#include "MyUtilsTime.h"
#include "TAnyGameClient.h"
#include "terminal/keys/TAdminKeySystem.h"
#include "terminal/gui/widgets/TDBEdit.h"
#include "terminal/gui/operator/TCountersPanel.h"
#include "terminal/gui/operator/TCylinderControl.h"
#include "terminal/gui/operator/TJackpotConfigPanel.h"
#include "terminal/gui/operator/TJackpotSetup.h"
#include "terminal/gui/operator/TKeyProgramm.h"
#include "terminal/gui/operator/TLogBase.h"
#include "terminal/gui/operator/TOtherStationsPanel.h"
#include "terminal/gui/operator/TMachineConfig.h"
#include "terminal/gui/operator/TPayinPanel.h"
#include "terminal/gui/operator/TTotalsAllLog.h"
#include "terminal/gui/comp/TMessageBox.h"
#include "terminal/gui/comp/TStyleConfirmButton2.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleSlider.h"
#include "terminal/gui/widgets/TDBField.h"
#include "terminal/gui/widgets/TDBGrid.h"
#include "terminal/gui/operator/TPlayBoardConfig.h"
#include "terminal/gui/operator/TSASConfigPanel.h"
#include "terminal/gui/operator/TStakeSetup.h"

namespace station_test {
namespace {

using Style = PaintedStyleCase;

class OperatorPages : public TechnicianStyleFixture, public ::testing::WithParamInterface<Style> {
protected:
    OperatorPages()
    {
        TechnicianInStyle(GetParam(), keyReader.Path());
        Setting("TOUCH_TYPE", "1");
    }

    // Shown and faded in whole.
    static bool Settled(StationUnderTest& station, const TPanelBase* panel)
    {
        return OnDraw<bool>(station, [&] { return Centre(panel).x >= 0 && panel->Alpha == 255; });
    }

    static bool Shown(StationUnderTest& station, const std::function<const gcn::Widget*()>& widget)
    {
        return OnDraw<bool>(station, [&] { return Centre(widget()).x >= 0; });
    }

    // The widget's rectangle on the screen.
    static SDL_Rect Area(StationUnderTest& station, const std::function<const gcn::Widget*()>& widget)
    {
        return OnDraw<SDL_Rect>(station, [&] {
            int x = 0, y = 0;
            widget()->getAbsolutePosition(x, y);
            return SDL_Rect{x, y, widget()->getWidth(), widget()->getHeight()};
        });
    }

    static SDL_Point ScreenSize(StationUnderTest& station)
    {
        return OnDraw<SDL_Point>(station, [&] {
            const gcn::Widget* top = TPanelMenu::Instance()->getParent();
            return SDL_Point{top->getWidth(), top->getHeight()};
        });
    }

    // Every shown control of the panel ends inside the screen (a right-aligned
    // caption may start left of it).
    static std::string OutsideTheScreen(StationUnderTest& station, const gcn::Widget* panel)
    {
        return OnDraw<std::string>(station, [&] {
            std::string outside;
            const gcn::Widget* top = TPanelMenu::Instance()->getParent();
            const auto* container = dynamic_cast<const gcn::BasicContainer*>(panel);
            for (const gcn::Widget* child : container->getChildren()) {
                if (!child->isVisible())
                    continue;
                int x = 0, y = 0;
                child->getAbsolutePosition(x, y);
                if (x + child->getWidth() > top->getWidth() ||
                    y + child->getHeight() > top->getHeight())
                    outside += child->getActionEventId() + "@" + std::to_string(x) + "," + std::to_string(y) + " ";
            }
            return outside;
        });
    }

    // The menu's panel behind its buttons: the pixels between two buttons
    // and beside them are the panel's, the same while the player screen
    // under it moves on (a picture now and one a round later agree there).
    static void ExpectPanelBehind(StationUnderTest& station, const TPanelBase* panel, const std::string& button)
    {
        ASSERT_TRUE(WaitLong([&] { return Settled(station, panel); }));
        const SDL_Rect b = Area(station, [&] { return ByAction(panel, button); });
        const SDL_Rect beside{b.x + b.w + 10, b.y, 30, b.h};
        ScreenPicture picture = Screen(station);
        ASSERT_NE(picture, nullptr);
        const Uint32 panelColour = PictureAt(picture.get(), beside.x, beside.y + beside.h / 2);
        EXPECT_EQ(OtherThan(picture.get(), beside, panelColour, 8), 0) << "one plain panel beside " << button;
        EXPECT_GT(OtherThan(picture.get(), b, panelColour, 8), b.w * b.h / 4) << button << " is drawn on it";
    }

    // The page lies inside the screen, its Exit is drawn where it acts, and
    // a touch on it goes back to the menu that opened it.
    void LeaveByExit(StationUnderTest& station, const std::function<const TPanelBase*()>& page,
                     const std::function<const gcn::Widget*()>& exitButton,
                     const std::function<const gcn::Widget*()>& opener)
    {
        ASSERT_TRUE(WaitLong([&] { return Settled(station, page()); }));
        ASSERT_TRUE(Shown(station, exitButton)) << "Exit can be touched";
        const SDL_Point screen = ScreenSize(station);
        const SDL_Rect whole = Area(station, page);
        EXPECT_LE(whole.x + whole.w, screen.x) << "the page inside the screen";
        EXPECT_LE(whole.y + whole.h, screen.y) << "the page inside the screen";
        EXPECT_EQ(OutsideTheScreen(station, page()), "");
        const SDL_Rect exit = Area(station, exitButton);
        ScreenPicture picture = Screen(station);
        ASSERT_NE(picture, nullptr);
        const Uint32 pageColour = PictureAt(picture.get(), exit.x + exit.w + 120, exit.y - 6);
        EXPECT_GT(OtherThan(picture.get(), exit, pageColour), exit.w * exit.h / 3) << "Exit painted";
        Touch(Find(station, exitButton));
        EXPECT_TRUE(WaitLong([&] { return !Shown(station, [&] { return page(); }); })) << "the page goes";
        EXPECT_TRUE(WaitLong([&] { return Shown(station, opener); })) << "the menu that opened it comes back";
    }

    void LeaveByExit(StationUnderTest& station, const std::function<const TSetupBase*()>& page)
    {
        LeaveByExit(
            station, [&] { return page(); }, [&] { return page()->pBtnExit; }, [] { return SetupMenu(); });
    }

    // The screen kept for a look when OPERATOR_PAGE_DIR names a folder.
    static void Keep(StationUnderTest& station, const std::string& page)
    {
        const char* dir = std::getenv("OPERATOR_PAGE_DIR");
        if (dir == nullptr)
            return;
        ScreenPicture picture = Screen(station);
        if (picture != nullptr)
            SDL_SaveBMP(picture.get(), (std::string(dir) + "/" + GetParam().name + "-" + page + ".bmp").c_str());
    }

    static const TPanelBase* Menu() { return TPanelMenu::Instance(); }

    // The grid pages of a log whose columns or rows reach past the page or
    // the screen: "" when every one fits.
    static std::string ColumnsOutside(StationUnderTest& station, const std::function<TLogBase*()>& log)
    {
        const SDL_Point screen = ScreenSize(station);
        return OnDraw<std::string>(station, [&] {
            std::string out;
            int px = 0, py = 0;
            log()->getAbsolutePosition(px, py);
            for (int page = 0; page < log()->ActivePages(); ++page) {
                const TDBGrid* grid = log()->pPageGrid[page];
                int end = grid->getX() + grid->getWidth();
                int x = grid->getX();
                for (const TCell* cell : grid->HeaderCells)
                    x += cell->widget != nullptr ? cell->widget->getWidth() : cell->cw;
                end = std::max(end, x);
                if (px + end > screen.x || end > log()->getWidth() || py + grid->getY() + grid->getHeight() > screen.y)
                    out += "page " + std::to_string(page + 1) + " to " + std::to_string(px + end) + "; ";
            }
            return out;
        });
    }

    // A second station on the database played before: a bill of 20 in, 8
    // credits bet and 7 won, booked by the database's procedures, and its
    // meters of the money in, out, bet and won (the periodic set 105 to 108
    // among them).
    void AnotherStationPlayedBefore()
    {
        const std::string other = "TERMINAL_2";
        ASSERT_EQ(tdb.QueryInt("SELECT RESULT FROM C_MONEY_IN(?, 0, 2004, 20, 1)", {other}), 0);
        ASSERT_EQ(tdb.QueryInt("SELECT RESULT FROM C_CRE_TRANS(?, 7, ?, 'ROULETTE', 8, 11)", {other, other}), 0);
        ASSERT_EQ(tdb.QueryInt("SELECT RESULT FROM C_CRE_TRANS(?, 7, 'ROULETTE', ?, 7, 11)", {other, other}), 0);
        for (const auto& [meter, value] : std::vector<std::pair<int, int>>{
                 {51, 20}, {53, 8}, {54, 7}, {105, 20}, {107, 8}, {108, 7}, {52, 0}, {106, 0}})
            tdb.Exec("EXECUTE PROCEDURE INC_DIGITAL_CNT(?, ?, ?)", {other, std::to_string(meter), std::to_string(value)});
    }

    // A message box shown anywhere on the screen: its lines as the widget tree
    // holds them, and where each line with text lies.
    struct ShownBox {
        std::string lines;
        std::vector<SDL_Rect> textLines;
    };

    static std::vector<ShownBox> ShownBoxes(const gcn::Widget* root)
    {
        std::vector<ShownBox> boxes;
        std::function<void(const gcn::Widget*)> walk = [&](const gcn::Widget* w) {
            if (!w->isVisible())
                return;
            if (auto* box = dynamic_cast<const TMessageBox*>(w)) {
                auto* readable = const_cast<TMessageBox*>(box);
                ShownBox shown;
                int bx = 0, by = 0;
                box->getAbsolutePosition(bx, by);
                for (int line = 0; line < 5; ++line) {
                    TLBCell* cell = readable->GetCell(0, line);
                    if (cell == nullptr)
                        continue;
                    const std::string text = cell->getCaption();
                    shown.lines += text + "\n";
                    if (text.find_first_not_of(' ') != std::string::npos)
                        shown.textLines.push_back(SDL_Rect{bx + readable->GetCellX(0, line), by + readable->GetCellY(0, line),
                                                           readable->GetCellWidth(0, line),
                                                           readable->GetCellHeight(0, line)});
                }
                boxes.push_back(shown);
            }
            if (auto* container = dynamic_cast<const gcn::BasicContainer*>(w))
                for (const gcn::Widget* child : container->getChildren())
                    walk(child);
        };
        while (root != nullptr && root->getParent() != nullptr)
            root = root->getParent();
        if (root != nullptr)
            walk(root);
        return boxes;
    }

    // No box without text on the screen, and each line of text of a shown
    // box drawn (its line is not one plain colour); the boxes shown.
    static size_t ExpectNoEmptyBox(StationUnderTest& station, const std::string& when)
    {
        const std::vector<ShownBox> boxes =
            OnDraw<std::vector<ShownBox>>(station, [] { return ShownBoxes(TPanelMenu::Instance()); });
        ScreenPicture picture = Screen(station);
        EXPECT_NE(picture, nullptr);
        if (picture == nullptr)
            return boxes.size();
        for (const ShownBox& box : boxes) {
            EXPECT_FALSE(box.textLines.empty()) << "a box without text " << when;
            for (const SDL_Rect& line : box.textLines)
                EXPECT_GT(OtherThan(picture.get(), line, PictureAt(picture.get(), line.x + 1, line.y + line.h / 2)), 0)
                    << "the box's line is blank on the screen " << when << ": " << box.lines;
        }
        return boxes.size();
    }

    // The field touched, emptied and the text typed on the keyboard (digits
    // and small letters); true once the field holds it.
    static bool TypeInto(StationUnderTest& station, const std::function<TDBEdit*()>& edit, const std::string& text)
    {
        Touch(Find(station, [&] { return edit(); }));
        for (int i = 0; i < 24; ++i)
            PressKey(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
        for (const char k : text)
            PressKey(static_cast<SDL_Keycode>(k), k >= 'a'   ? static_cast<SDL_Scancode>(SDL_SCANCODE_A + (k - 'a'))
                                                  : k == '0' ? SDL_SCANCODE_0
                                                             : static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (k - '1')));
        return WaitLong([&] { return OnDraw<std::string>(station, [&] { return edit()->getText(); }) == text; });
    }

    RfidReaderPeer keyReader;
};

TEST_P(OperatorPages, MenusStandOnAPanelInsideTheScreenAndEachPageIsLeftByItsExit)
{
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        keyReader.Card(OperatorCard("technician"));
        ASSERT_TRUE(WaitLong([&] { return Shown(station, [] { return TPanelMenu::Instance(); }); }));
        const SDL_Point screen = ScreenSize(station);
        ASSERT_TRUE(WaitLong([&] { return Settled(station, TPanelMenu::Instance()); }));
        ScreenPicture first = Screen(station);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->w, screen.x);
        EXPECT_EQ(first->h, screen.y);
        EXPECT_EQ(OutsideTheScreen(station, TPanelMenu::Instance()), "");
        ExpectPanelBehind(station, TPanelMenu::Instance(), "btnSetup");

        const auto machine = [] { return SetupMenu()->pMachineConfig; };
        ASSERT_TRUE(OpenSetupPage(station, "btnMachine", machine));
        EXPECT_FALSE(Shown(station, [] { return SetupMenu(); })) << "the page in the setup menu's place";
        LeaveByExit(station, machine);
        EXPECT_EQ(OutsideTheScreen(station, SetupMenu()), "");
        ExpectPanelBehind(station, SetupMenu(), "btnMachine");

        const auto sas = [] { return SetupMenu()->pSASConfig; };
        Touch(Find(station, [] { return ByAction(SetupMenu(), "btn13"); }));
        ASSERT_TRUE(WaitLong([&] { return Shown(station, sas); }));
        LeaveByExit(station, sas);

        const auto playboard = [] { return SetupMenu()->pPlayBoardConfig; };
        Touch(Find(station, [] { return ByAction(SetupMenu(), "btnPlayboard"); }));
        ASSERT_TRUE(WaitLong([&] { return Shown(station, playboard); }));
        EXPECT_TRUE(Shown(station, [&] { return playboard()->pBtnSaveCustom; })) << "Save for all can be touched";
        LeaveByExit(station, playboard);

        // The key page, while the registry takes the card out and in again
        // to reload the keys.
        const auto keys = [] { return SetupMenu()->pKeyProgramm; };
        Touch(Find(station, [] { return ByAction(SetupMenu(), "btnKeys"); }));
        ASSERT_TRUE(WaitLong([&] { return Shown(station, keys); }));
        LeaveByExit(station, keys);

        // The setup menu's Exit: back to the operator menu, still open.
        Touch(Find(station, [] { return ByAction(SetupMenu(), "btnExit"); }));
        EXPECT_TRUE(WaitLong([&] { return Shown(station, [] { return TPanelMenu::Instance(); }); }))
            << "the operator menu comes back";
        EXPECT_FALSE(Shown(station, [] { return SetupMenu(); }));
        EXPECT_TRUE(OnDraw<bool>(station, [] { return TPanelMenu::IsAttendantMenuOpened(); }));

        // The counters page, on every screen height.
        const auto counters = [] { return TPanelMenu::Instance()->CountersPanel(); };
        Touch(Find(station, [] { return ByAction(TPanelMenu::Instance(), "btnCounters"); }));
        ASSERT_TRUE(WaitLong([&] { return Shown(station, counters); }));
        LeaveByExit(
            station, counters, [&] { return counters()->ExitButton(); }, [] { return TPanelMenu::Instance(); });

        // Its own Exit closes it.
        Touch(Find(station, [] { return ByAction(TPanelMenu::Instance(), "btnExit"); }));
        EXPECT_TRUE(WaitLong([&] { return !OnDraw<bool>(station, [] { return TPanelMenu::IsAttendantMenuOpened(); }); }));

        keyReader.Card("");
    });
}

// A log of the stations overview inside the screen, left by its touched
// Exit back to the overview.
TEST_P(OperatorPages, ALogPageIsLeftByItsExit)
{
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        keyReader.Card(OperatorCard("technician"));
        ASSERT_TRUE(WaitLong([&] { return Settled(station, TPanelMenu::Instance()); }));
        // A log of the stations overview, left by its Exit back to the
        // overview.
        const auto stations = [] { return TPanelMenu::Instance()->OtherStations(); };
        Touch(Find(station, [] { return ByAction(TPanelMenu::Instance(), "btnStations"); }));
        ASSERT_TRUE(WaitLong([&] { return Settled(station, stations()); }));
        const auto general = [&] { return stations()->LogPage(0); };
        Touch(Find(station, [&] { return ByAction(stations(), "btn1"); }));
        ASSERT_TRUE(WaitLong([&] { return Shown(station, general); }));
        LeaveByExit(
            station, general, [&] { return general()->pBtnExit; }, [&] { return stations(); });
        keyReader.Card("");
    });
}

// Where a label's text is drawn on the screen (its alignment within its
// box).
SDL_Rect TextArea(const TStyleLabel* label)
{
    int x = 0, y = 0;
    label->getAbsolutePosition(x, y);
    const int text = label->getFont()->getWidth(label->getCaption());
    const unsigned align = label->getAlignment();
    const int left = align == gcn::Graphics::RIGHT    ? x + label->getWidth() - text
                     : align == gcn::Graphics::CENTER ? x + (label->getWidth() - text) / 2
                                                      : x;
    return SDL_Rect{left, y, text, label->getHeight()};
}

// The totals of every station, which the lifetime counters hand over to:
// inside the screen on every size with each page's columns, its footer
// lines apart, its payback figure with the decimal separator of the money
// beside it, and left by its touched Exit back to the menu.
TEST_P(OperatorPages, TheTotalsLogFitsTheScreenAndIsLeftByItsExit)
{
    AnotherStationPlayedBefore();
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        keyReader.Card(OperatorCard("technician"));
        ASSERT_TRUE(WaitLong([&] { return Settled(station, Menu()); }));
        const auto totals = [] { return TPanelMenu::Instance()->CountersPanel()->TotalsLog(); };
        Touch(Find(station, [] { return ByAction(TPanelMenu::Instance(), "btnLifetime"); }));
        ASSERT_TRUE(WaitLong([&] {
            return OnDraw<bool>(station, [&] { return totals() != nullptr; }) && Settled(station, totals());
        }));
        ASSERT_TRUE(WaitLong([&] {
            return OnDraw<bool>(station, [&] { return !totals()->RefreshPending() && totals()->pMyDataSet->Count() > 0; });
        })) << "the totals show their rows";
        const SDL_Point screen = ScreenSize(station);

        // Each grid page's last column ends inside the page and the screen.
        const std::string columns = ColumnsOutside(station, [&] { return totals(); });
        EXPECT_EQ(columns, "");

        // The footer's lines: their texts apart from each other, inside the
        // screen and below the grid.
        const std::string footer = OnDraw<std::string>(station, [&] {
            std::vector<std::pair<std::string, SDL_Rect>> lines;
            int gx = 0, gy = 0;
            totals()->pMyGrid->getAbsolutePosition(gx, gy);
            for (const gcn::Widget* child : totals()->getChildren()) {
                const auto* label = dynamic_cast<const TStyleLabel*>(child);
                if (label == nullptr || !label->isVisible() || label->getCaption().empty() ||
                    label == totals()->pLblCaption)
                    continue;
                lines.emplace_back(label->getCaption(), TextArea(label));
            }
            std::string out;
            for (size_t i = 0; i < lines.size(); ++i) {
                const SDL_Rect& a = lines[i].second;
                if (a.x < 0 || a.x + a.w > screen.x || a.y + a.h > screen.y)
                    out += "'" + lines[i].first + "' outside the screen; ";
                if (a.y < gy + totals()->pMyGrid->getHeight())
                    out += "'" + lines[i].first + "' over the grid; ";
                for (size_t j = i + 1; j < lines.size(); ++j)
                    if (SDL_HasIntersection(&a, &lines[j].second))
                        out += "'" + lines[i].first + "' over '" + lines[j].first + "'; ";
            }
            return out;
        });
        EXPECT_EQ(footer, "");

        // The sums row's payback beside its Total In, as the grid draws them.
        const auto drawn = OnDraw<std::pair<std::string, std::string>>(station, [&] {
            TDBGrid* grid = totals()->pPageGrid[0];
            TDBDataSet* data = grid->pDataSet;
            std::pair<std::string, std::string> texts;
            data->Last();
            for (const TCell* cell : grid->HeaderCells) {
                TDBField* field = data->GetFieldByName(cell->FieldName);
                if (field == nullptr)
                    continue;
                if (cell->FieldName == "RES_TOTAL_IN")
                    texts.first = field->asString(cell->FormatAsCurrency);
                if (cell->FieldName == "RES_PAYBACK_PERCENT")
                    texts.second = field->asString(cell->FormatAsCurrency);
            }
            return texts;
        });
        EXPECT_NE(drawn.second.find("87"), std::string::npos) << drawn.second;
        ASSERT_GE(drawn.first.size(), 3u);
        ASSERT_GE(drawn.second.size(), 3u) << drawn.second;
        EXPECT_EQ(drawn.second[drawn.second.size() - 3], drawn.first[drawn.first.size() - 3])
            << "payback " << drawn.second << " beside total in " << drawn.first;

        Keep(station, "totals");
        LeaveByExit(
            station, [&] { return totals(); }, [&] { return totals()->pBtnExit; }, [] { return Menu(); });
        keyReader.Card("");
    });
}

// The day totals of every station write their percentages with the
// decimal separator of the money beside them.
TEST_P(OperatorPages, TheDayTotalsWriteTheirPercentagesAsTheMoney)
{
    AnotherStationPlayedBefore();
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        keyReader.Card(OperatorCard("technician"));
        ASSERT_TRUE(WaitLong([&] { return Settled(station, Menu()); }));
        const auto stations = [] { return TPanelMenu::Instance()->OtherStations(); };
        Touch(Find(station, [] { return ByAction(TPanelMenu::Instance(), "btnStations"); }));
        ASSERT_TRUE(WaitLong([&] { return Settled(station, stations()); }));
        const auto days = [&] { return stations()->LogPage(8); };
        Touch(Find(station, [&] { return ByAction(stations(), "btn25"); }));
        ASSERT_TRUE(WaitLong([&] { return Settled(station, days()); }));
        // Every station's, as the [ HELP ] key turns the page's filter.
        OnLogic(station, [&] { days()->action(gcn::ActionEvent(nullptr, "btnHelp")); });
        const auto drawn = [&](const std::string& name) {
            return OnDraw<std::string>(station, [&] {
                TDBGrid* grid = days()->pPageGrid[0];
                grid->pDataSet->First();
                for (const TCell* cell : grid->HeaderCells)
                    if (cell->FieldName == name)
                        if (TDBField* field = grid->pDataSet->GetFieldByName(name))
                            return field->asString(cell->FormatAsCurrency);
                return std::string();
            });
        };
        ASSERT_TRUE(WaitLong([&] {
            return OnDraw<bool>(station, [&] { return days()->FilterMode == 1 && !days()->RefreshPending(); }) &&
                   drawn("RES_PAYBACK_PERCENT").size() >= 3;
        })) << "today's payback of the stations";
        Keep(station, "day-totals");
        EXPECT_EQ(ColumnsOutside(station, days), "") << "every column on the screen";
        // The choosers clear of the page's keys.
        const std::string overlaps = OnDraw<std::string>(station, [&] {
            std::string out;
            for (const gcn::Widget* child : days()->getChildren()) {
                if (!child->isVisible() || dynamic_cast<const TStyleSlider*>(child) == nullptr)
                    continue;
                int x = 0, y = 0;
                child->getAbsolutePosition(x, y);
                const SDL_Rect s{x, y, child->getWidth(), child->getHeight()};
                for (const char* key : {"btnRed", "btnBlack", "btnEven", "btnOdd", "btnRepeat", "btnClear"}) {
                    const gcn::Widget* button = ByAction(days(), key);
                    if (button == nullptr || !button->isVisible())
                        continue;
                    int bx = 0, by = 0;
                    button->getAbsolutePosition(bx, by);
                    const SDL_Rect b{bx, by, button->getWidth(), button->getHeight()};
                    if (SDL_HasIntersection(&s, &b))
                        out += std::string("a chooser over ") + key + "; ";
                }
            }
            return out;
        });
        EXPECT_EQ(overlaps, "");
        const std::string bet = drawn("RES_BET"), payback = drawn("RES_PAYBACK_PERCENT"),
                          profit = drawn("RES_BET_PROFIT_PERCENT");
        ASSERT_GE(bet.size(), 3u);
        ASSERT_GE(profit.size(), 3u);
        EXPECT_NE(payback.find("87"), std::string::npos) << payback;
        EXPECT_EQ(payback[payback.size() - 3], bet[bet.size() - 3]) << payback << " beside " << bet;
        EXPECT_EQ(profit[profit.size() - 3], bet[bet.size() - 3]) << profit << " beside " << bet;
        keyReader.Card("");
    });
}

// The stations overview inside the screen, its own Exit back to the
// operator menu.
TEST_P(OperatorPages, TheStationsOverviewIsLeftByItsExitBackToTheMenu)
{
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        keyReader.Card(OperatorCard("technician"));
        ASSERT_TRUE(WaitLong([&] { return Settled(station, Menu()); }));
        const auto stations = [] { return TPanelMenu::Instance()->OtherStations(); };
        Touch(Find(station, [] { return ByAction(TPanelMenu::Instance(), "btnStations"); }));
        ASSERT_TRUE(WaitLong([&] { return Settled(station, stations()); }));
        Keep(station, "stations");
        // Its station commands and log keys whole on the screen.
        const std::string cut = OnDraw<std::string>(station, [&] {
            std::string out;
            const SDL_Point screen{TPanelMenu::Instance()->getParent()->getWidth(),
                                   TPanelMenu::Instance()->getParent()->getHeight()};
            const TOtherStationsPanel::ButtonData& own = stations()->Slot(stations()->Selected());
            std::vector<const gcn::Widget*> controls(std::begin(own.commands), std::end(own.commands));
            for (int k = 0; k < TOtherStationsPanel::LOG_KEYS; ++k)
                controls.push_back(stations()->LogKey(k));
            for (const gcn::Widget* control : controls) {
                if (control == nullptr || !control->isVisible())
                    continue;
                int x = 0, y = 0;
                control->getAbsolutePosition(x, y);
                if (x + control->getWidth() > screen.x || y + control->getHeight() > screen.y)
                    out += control->getActionEventId() + "@" + std::to_string(x) + "," + std::to_string(y) + " ";
            }
            return out;
        });
        EXPECT_EQ(cut, "");
        ASSERT_TRUE(Shown(station, [&] { return stations()->pBtnExit; })) << "Exit can be touched";
        Touch(Find(station, [&] { return stations()->pBtnExit; }));
        EXPECT_TRUE(WaitLong([&] { return !Shown(station, [&] { return stations(); }); })) << "the page goes";
        EXPECT_TRUE(WaitLong([&] { return Settled(station, Menu()); })) << "the operator menu comes back";
        EXPECT_TRUE(OnDraw<bool>(station, [] { return TPanelMenu::IsAttendantMenuOpened(); }));
        keyReader.Card("");
    });
}

// The attendant's pay-in page inside the screen on every size, left by its
// touched Exit back to the menu.
TEST_P(OperatorPages, ThePayinPageFitsTheScreenAndIsLeftByItsExit)
{
    Setting("ALLOW_PAYIN_BY_ATTENDANT", "1");
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        keyReader.Card(OperatorCard("technician"));
        ASSERT_TRUE(WaitLong([&] { return Settled(station, Menu()); }));
        const auto payin = [] { return TPanelMenu::Instance()->PayinPanel(); };
        Touch(Find(station, [] { return ByAction(TPanelMenu::Instance(), TPayinPanel::kPayinId); }));
        ASSERT_TRUE(WaitLong([&] { return Settled(station, payin()); }));
        Keep(station, "payin");
        LeaveByExit(
            station, [&] { return payin(); }, [&] { return ByAction(payin(), "btnClear"); }, [] { return Menu(); });
        keyReader.Card("");
    });
}

INSTANTIATE_TEST_SUITE_P(Styles, OperatorPages,
                         ::testing::Values(Style{"KORVA", boardgeo::STYLE_KORVA, "OEM_SKIN1", nullptr},
                                           Style{"ZELK", boardgeo::STYLE_ZELK, "SKIN1", panelart::PaintZelkPanel},
                                           Style{"FYO", boardgeo::STYLE_FYO, "OEM_SKIN2", panelart::PaintFyoPanel},
                                           Style{"NARO", boardgeo::STYLE_NARO, "OEM_SKIN2", panelart::PaintNaroPanel},
                                           Style{"PERUX", boardgeo::STYLE_PERUX, "OEM_SKIN2",
                                                 panelart::PaintPeruxPanel}),
                         StyleName);

using OperatorEditors = OperatorPages;

// The board-limits editor covers the playboard page with its own
// background: the page's button under it does not show through. A minus
// sign typed into its straight-up minimum is refused with a message and
// the field keeps the digits alone.
TEST_P(OperatorEditors, AnEditorCoversItsPageAndRefusesAMinusSign)
{
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        keyReader.Card(OperatorCard("technician"));
        const auto playboard = [] { return SetupMenu()->pPlayBoardConfig; };
        ASSERT_TRUE(OpenSetupPage(station, "btnPlayboard", playboard));
        const auto editor = [&] { return playboard()->pLimitsSetup; };
        ASSERT_TRUE(WaitLong([&] { return Settled(station, playboard()); }));
        Touch(Find(station, [&] { return playboard()->pBtnLimitsSetup; }));
        ASSERT_TRUE(WaitLong([&] { return Settled(station, editor()); }));
        // The lowest control of the page where the editor has none: only
        // the editor's plain background may show there.
        const SDL_Rect under = OnDraw<SDL_Rect>(station, [&] {
            const auto at = [](const gcn::Widget* w) {
                int x = 0, y = 0;
                w->getAbsolutePosition(x, y);
                return SDL_Rect{x, y, w->getWidth(), w->getHeight()};
            };
            SDL_Rect lowest{0, 0, 0, 0};
            for (const gcn::Widget* control : playboard()->getChildren()) {
                const SDL_Rect c = at(control);
                bool free = control != editor() && control->isVisible() && c.w >= 40 && c.h >= 30 &&
                            c.y + c.h < playboard()->getHeight() - 70;
                for (const gcn::Widget* child : editor()->getChildren()) {
                    const SDL_Rect e = at(child);
                    free = free && !(child->isVisible() && SDL_HasIntersection(&c, &e));
                }
                if (free && c.y > lowest.y)
                    lowest = c;
            }
            return lowest;
        });
        ASSERT_GT(under.w, 0) << "a control of the page beside the editor's";
        ScreenPicture after = Screen(station);
        ASSERT_NE(after, nullptr);
        const Uint32 plain = PictureAt(after.get(), after->w - 40, after->h / 2);
        EXPECT_LT(OtherThan(after.get(), under, plain), under.w * under.h / 20)
            << "the page's control at " << under.x << "," << under.y << " shows through the editor";

        // "-" then "5" into the straight-up minimum.
        Touch(Find(station, [&] { return editor()->pMinB[0]; }));
        for (int i = 0; i < 4; ++i)
            PressKey(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
        PressKey(SDLK_MINUS, SDL_SCANCODE_MINUS);
        EXPECT_TRUE(WaitLong([&] {
            return OnDraw<std::string>(station, [&] { return BoxLines(editor()->pMessageBox); })
                       .find("No minus sign") != std::string::npos;
        })) << "the minus sign is refused in the editor's message";
        PressKey(SDLK_5, SDL_SCANCODE_5);
        EXPECT_TRUE(WaitLong([&] { return OnDraw<std::string>(station, [&] { return editor()->pMinB[0]->getText(); }) == "5"; }))
            << OnDraw<std::string>(station, [&] { return editor()->pMinB[0]->getText(); });
        keyReader.Card("");
    });
}

// Leaving Gaming Machine Setup by its Exit, and opening Game Control after
// the key programming page, show no message box without text.
TEST_P(OperatorEditors, LeavingMachineSetupAndGameControlAfterTheKeysShowNoEmptyBox)
{
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        keyReader.Card(OperatorCard("technician"));
        const auto machine = [] { return SetupMenu()->pMachineConfig; };
        ASSERT_TRUE(OpenSetupPage(station, "btnMachine", machine));
        ASSERT_TRUE(WaitLong([&] { return Settled(station, machine()); }));
        Touch(Find(station, [&] { return machine()->pBtnExit; }));
        ASSERT_TRUE(WaitLong([&] { return Settled(station, SetupMenu()); }));
        ExpectNoEmptyBox(station, "after the machine page's Exit");

        const auto keys = [] { return SetupMenu()->pKeyProgramm; };
        Touch(Find(station, [] { return ByAction(SetupMenu(), "btnKeys"); }));
        ASSERT_TRUE(WaitLong([&] { return Settled(station, keys()); }));
        ExpectNoEmptyBox(station, "on the key page");
        Touch(Find(station, [&] { return keys()->pBtnExit; }));
        ASSERT_TRUE(WaitLong([&] { return Settled(station, SetupMenu()); }));
        ExpectNoEmptyBox(station, "after the key page");
        const auto control = [] { return SetupMenu()->pCylinderControl; };
        Touch(Find(station, [] { return ByAction(SetupMenu(), "btnGameControl"); }));
        ASSERT_TRUE(WaitLong([&] { return Settled(station, control()); }));
        ExpectNoEmptyBox(station, "on Game Control after the key page");
        keyReader.Card("");
    });
}

// A number field of the SAS setup changed to nothing, to text or past what
// the station reads refuses the save with a message naming it (read from
// the widgets and drawn on the screen), stores nothing and keeps the page.
TEST_P(OperatorEditors, SasSetupRefusesANumberItCannotReadAndStoresNothing)
{
    const std::vector<std::pair<const char*, const char*>> stored = {
        {"AFT_IN_LIMIT", "100000"}, {"AFT_MAX_PAY_OUT", "0"}, {"TICKET_IN_LIMIT", "0"},
        {"TICKET_OUT_LIMIT", "500"}, {"AFT_ASSET_NUMBER", "7"}, {"AFT_SUPPORTED", "1"},
        {"TICKET_VALIDATION", "1"}};
    for (const auto& [name, value] : stored)
        Setting(name, value);
    struct Case {
        const char* key;
        const char* typed;
        const char* refusal;
    };
    // Each refused value stays in its field: every case names a field the
    // page checks before those of the cases before it.
    const Case cases[] = {
        {"TICKET_OUT_LIMIT", "12345678901234567890", "Ticket Payout Limit[$] is larger than 184467440737095516."},
        {"AFT_IN_LIMIT", "", "AFTPayin Limit[$] is empty."},
        {"AFT_ASSET_NUMBER", "12a", "Asset Number (12a) is not a whole number of 0 or more."},
        {"AFT_ASSET_NUMBER", "4294967296", "Asset Number is larger than 4294967295."},
    };
    const auto inDatabase = [&](const std::string& name) {
        return tdb.QueryString("SELECT COUNT(*) || ':' || COALESCE(MAX(ATTR_STRING_VALUE), '') || ':' || "
                               "COALESCE(MIN(ATTR_STRING_VALUE), '') FROM CONFIGURATION WHERE ATTR_NAME = ?",
                               {name});
    };
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        keyReader.Card(OperatorCard("technician"));
        const auto sas = [] { return SetupMenu()->pSASConfig; };
        ASSERT_TRUE(OpenSetupPage(station, "btn13", sas));
        ASSERT_TRUE(WaitLong([&] { return Settled(station, sas()); }));
        ASSERT_TRUE(Choose(station, [&] { return sas()->SliderOf("ONLINE_SYSTEM_TYPE"); }, "2101248"));
        ASSERT_TRUE(Choose(station, [&] { return sas()->SliderOf("AFT_SUPPORTED"); }, "1"));
        ASSERT_TRUE(Choose(station, [&] { return sas()->SliderOf("TICKET_VALIDATION"); }, "1"));
        for (const Case& c : cases) {
            const std::string before = inDatabase(c.key), sasBefore = inDatabase("ONLINE_SYSTEM_TYPE");
            const auto edit = [&] { return sas()->EditOf(c.key); };
            // "$" stands for the station's currency, as the captions name it.
            std::string refusal = c.refusal;
            if (const size_t at = refusal.find('$'); at != std::string::npos)
                refusal.replace(at, 1, OnDraw<std::string>(station, [] { return TPanelBase::Currency; }));
            ASSERT_TRUE(WaitLong([&] { return Shown(station, edit); })) << c.key;
            ASSERT_TRUE(TypeInto(station, edit, c.typed)) << c.key;
            Touch(Find(station, [&] { return sas()->pBtnOK; }));
            EXPECT_TRUE(WaitLong([&] {
                return OnDraw<std::string>(station, [&] { return BoxLines(sas()->pMessageBox); })
                           .rfind("\nERROR\n\n" + refusal + "\n", 0) == 0;
            })) << OnDraw<std::string>(station, [&] { return BoxLines(sas()->pMessageBox); });
            EXPECT_GE(ExpectNoEmptyBox(station, std::string("at the refusal of ") + c.key), 1u)
                << "the refusal's box found on the screen";
            EXPECT_EQ(inDatabase(c.key), before) << c.key << " stored";
            EXPECT_EQ(inDatabase("ONLINE_SYSTEM_TYPE"), sasBefore) << "a setting beside it stored";
            EXPECT_TRUE(Shown(station, [&] { return sas(); })) << "the page stays with what was typed";
            // The refusal stays until touched, for the next field.
            Touch(Find(station, [&] { return sas()->pMessageBox; }));
            ASSERT_TRUE(
                WaitLong([&] { return !OnDraw<bool>(station, [&] { return sas()->pMessageBox->isVisible(); }); }));
        }
        keyReader.Card("");
    });
}

INSTANTIATE_TEST_SUITE_P(Styles, OperatorEditors,
                         ::testing::Values(Style{"KORVA", boardgeo::STYLE_KORVA, "OEM_SKIN1", nullptr}), StyleName);

using OperatorFigures = OperatorPages;

// The counters page's machine block is every station of the database
// together: a bill into this station and another station's earlier play,
// each figure as the meters in the database add up, the profit the money
// in less the money out and the credit the stations still hold.
TEST_P(OperatorFigures, TheMachineBlockAddsUpTheStationsMeters)
{
    AnotherStationPlayedBefore();
    Id003Validator validator;
    TouchesAndBillsOf20(validator.Path());
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        ASSERT_TRUE(WaitLong([&] { return !validator.Inhibited(); }));
        validator.InsertBill(0x63);
        ASSERT_TRUE(WaitForCredit(station, 20));
        keyReader.Card(OperatorCard("technician"));
        ASSERT_TRUE(WaitLong([&] { return Settled(station, Menu()); }));
        const auto counters = [] { return TPanelMenu::Instance()->CountersPanel(); };
        Touch(Find(station, [] { return ByAction(TPanelMenu::Instance(), "btnCounters"); }));
        ASSERT_TRUE(WaitLong([&] { return Settled(station, counters()); }));
        Keep(station, "counters");

        // The key's set (no counter id: 105 to 108) and the balances of
        // every station, as the database holds them.
        const auto meters = [&](const std::string& indexes) {
            return tdb.QueryInt("SELECT COALESCE(SUM(COUNTER_VALUE), 0) FROM DIGITAL_COUNTERS WHERE CLIENT_IP "
                                "STARTING WITH 'TERMINAL_' AND COUNTER_INDEX IN (" + indexes + ")");
        };
        const int64_t in = meters("105"), out = meters("106"), bet = meters("107"), win = meters("108");
        const int64_t held = meters("10, 11, 12, 13, 14, 15");
        ASSERT_EQ(in, 40) << "this station's bill and the other's";
        const auto money = [&](int64_t credits) {
            return OnDraw<std::string>(station, [&] {
                return MyUtils::currency2string(TPanelBase::pClient->CreditToMoney(credits));
            });
        };
        const int64_t profit = in - out - held;
        ASSERT_NE(profit, 0);
        const std::vector<std::pair<int, std::string>> rows = {{0, (profit > 0 ? "+" : "") + money(profit)},
                                                               {1, money(in)},
                                                               {2, money(out)},
                                                               {3, money(bet)},
                                                               {4, money(win)}};
        for (const auto& [row, expected] : rows)
            EXPECT_EQ(OnDraw<std::string>(station, [&, row = row] { return counters()->ValueLabel(row, true)->getCaption(); }),
                      expected)
                << "machine row " << row;
        keyReader.Card("");
    });
}

INSTANTIATE_TEST_SUITE_P(Styles, OperatorFigures,
                         ::testing::Values(Style{"KORVA", boardgeo::STYLE_KORVA, "OEM_SKIN1", nullptr}), StyleName);

// A station with one jackpot level, its own jackpot master.
class OperatorJackpot : public OperatorPages {
protected:
    OperatorJackpot()
    {
        Setting("JACKPOT_AVAILABLE", "1");
        Setting("JACKPOT_ENABLE", "1");
        Setting("ROULETTE_NAME", "ROULETTE_J");
    }
    static TJackpotSetup* Level() { return SetupMenu()->pJackpotConfig->pJackpotSetup[0]; }
    // The technician's card in, the jackpot page opened from the setup menu
    // and the first level's EDIT touched.
    void OpenLevel(StationUnderTest& station)
    {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        keyReader.Card(OperatorCard("technician"));
        const auto config = [] { return SetupMenu() != nullptr ? SetupMenu()->pJackpotConfig : nullptr; };
        ASSERT_TRUE(OpenSetupPage(station, "btn19", config));
        Touch(Find(station, [&] { return config()->pBtnEditJackpot[0]; }));
        ASSERT_TRUE(WaitLong([&] { return Settled(station, Level()); }));
    }
};

// A jackpot level's page says on the page which of its settings the
// jackpot controller owns (the bets' shares and the pot's bounds, which the
// booking never takes from here), naming them as their rows do, inside the
// screen and drawn.
TEST_P(OperatorJackpot, TheLevelPageSaysWhichSettingsTheControllerOwns)
{
    RunStation([&](StationUnderTest& station) {
        ASSERT_NO_FATAL_FAILURE(OpenLevel(station));
        const auto level = [] { return Level(); };
        Keep(station, "jackpot-level");

        struct Note {
            std::string text;
            SDL_Rect area{0, 0, 0, 0};
            std::vector<std::string> owned;
        };
        const Note note = OnDraw<Note>(station, [&] {
            Note n;
            const gcn::Widget* top = TPanelMenu::Instance()->getParent();
            for (const TStyleLabel* line : level()->lControllerNote) {
                if (Centre(line).x < 0)
                    continue;
                const SDL_Rect at = TextArea(line);
                if (at.x < 0 || at.x + at.w > top->getWidth() || at.y + at.h > top->getHeight())
                    continue;
                n.text += line->getCaption() + " ";
                SDL_UnionRect(n.area.w > 0 ? &n.area : &at, &at, &n.area);
            }
            n.owned = {TPanelBase::MenuText(1621, "Pot Increment"), TPanelBase::MenuText(1622, "Hidden Pot Increment"),
                       TPanelBase::MenuText(1627, "Minimum Pot"), TPanelBase::MenuText(1629, "Maximum Pot")};
            return n;
        });
        EXPECT_NE(note.text.find("jackpot controller"), std::string::npos) << note.text;
        for (const std::string& setting : note.owned)
            EXPECT_NE(note.text.find(setting), std::string::npos) << setting << " not named in: " << note.text;
        ASSERT_GT(note.area.w, 0);
        ScreenPicture picture = Screen(station);
        ASSERT_NE(picture, nullptr);
        const Uint32 plain = PictureAt(picture.get(), note.area.x + note.area.w + 4, note.area.y - 2);
        EXPECT_GT(OtherThan(picture.get(), note.area, plain), note.area.w * note.area.h / 30) << "the note is drawn";
        keyReader.Card("");
    });
}

// The level page on the running station, in its style's fonts and
// pictures: every text whole in its box, none over another or under a
// button; no lucky number outside a jackpot game, and the declared maximum
// pot (8000, outside the offered amounts) shown as money.
TEST_P(OperatorJackpot, TheLevelPageReadsWhole)
{
    Setting("J_LEVEL1_MODE", "1");
    RunStation([&](StationUnderTest& station) {
        ASSERT_NO_FATAL_FAILURE(OpenLevel(station));
        Keep(station, "jackpot-level-whole");
        struct Read {
            std::vector<std::string> faults, texts;
        };
        const Read read = OnDraw<Read>(station, [&] {
            Read r;
            layout::Reading reading;
            ScreenPicture picture =
                layout::ReadScreen(station.pGUI->Toolkit(), station.pGUI->GetRenderer(), {}, reading);
            if (picture == nullptr)
                return r;
            layout::KeepOnly(reading, {Level()});
            for (const layout::Fault& f : layout::CheckScreen(picture.get(), reading))
                r.faults.push_back(f.kind + " " + f.text + " @ " + f.owner + ": " + f.detail);
            for (const layout::Text& t : reading.texts)
                if (layout::Seen(reading, t))
                    r.texts.push_back(t.text);
            return r;
        });
        ASSERT_FALSE(read.texts.empty()) << "the page was read";
        for (const std::string& fault : read.faults)
            ADD_FAILURE() << fault;
        const auto has = [&](const std::string& text) {
            return std::find(read.texts.begin(), read.texts.end(), text) != read.texts.end();
        };
        EXPECT_TRUE(has("none")) << "the lucky number outside a jackpot game";
        EXPECT_FALSE(has("-1"));
        EXPECT_FALSE(has("_8000"));
        EXPECT_TRUE(std::any_of(read.texts.begin(), read.texts.end(),
                                [](const std::string& t) { return t.rfind("8.000,00", 0) == 0; }))
            << "the maximum pot as money";
        keyReader.Card("");
    });
}

INSTANTIATE_TEST_SUITE_P(Styles, OperatorJackpot,
                         ::testing::Values(Style{"KORVA", boardgeo::STYLE_KORVA, "OEM_SKIN1", nullptr},
                                           Style{"ZELK", boardgeo::STYLE_ZELK, "SKIN1", panelart::PaintZelkPanel}),
                         StyleName);

} // namespace
} // namespace station_test
