// The whole station on the pictures the build paints: it loads every picture
// and help page it asks for, its message boxes lie on their pictures behind
// their texts, and each of the player's information buttons changes what is
// on the screen when touched. The screen is read back as the station draws
// it; touches are SDL events in its own queue.
#include "station/StationScreen.h"

#include <SDL2/SDL_image.h>

#include <functional>
#include <memory>

#include "KorvaStyleArt.h"
#include "support/CapturedStdout.h"
#include "terminal/gui/player/THelpSystem2.h"
#include "terminal/gui/player/TLastGames.h"
#include "terminal/gui/system/TSystemGUI.h"
#include "terminal/gui/comp/TMessageBox.h"
#include "terminal/gui/styles/TBottomPanel.h"
#include "terminal/gui/operator/TLastGamesPanel.h"

namespace station_test {
namespace {

// Sampled pixels that must change for a button to have shown something: the
// smallest effect (the balances hidden) changes some 800 of them, an idle
// screen none.
constexpr int kChanged = 300;

// Every reading of the screen writes and reads a full-screen picture: on a
// loaded machine a few seconds each, so the waits on the screen get three
// bounds.
bool WaitOnScreen(const std::function<bool()>& done)
{
    return WaitFor(done) || WaitFor(done) || WaitFor(done);
}

class StationArt : public StationScreenFixture {
protected:
    StationArt()
    {
        EXPECT_TRUE(PaintKorvaStyle(folder + "/assets"));
        // The panel's number widgets, as the build paints them.
        EXPECT_TRUE(CopyPaintedArt("korva-numbers", folder + "/assets/KORVA/OEM_SKIN1", panelart::PaintKorvaNumbers));
        // No touch-screen driver: the events pushed are in screen coordinates.
        Setting("TOUCH_TYPE", "1");
        Setting("BILL_CURRENCY", "EUR");
        // No screen saver: on a slow machine the start alone outlasts its
        // delay, and it takes the whole first touch for itself.
        Setting("SCREEN_SAVER", "0");
    }

    // Pixels (every other one each way) that differ between two screens,
    // outside an area.
    static int Changed(const SDL_Surface* a, const SDL_Surface* b, const SDL_Rect& outside)
    {
        int n = 0;
        for (int y = 0; y < a->h && y < b->h; y += 2)
            for (int x = 0; x < a->w && x < b->w; x += 2) {
                const SDL_Point p{x, y};
                if (!SDL_PointInRect(&p, &outside) && !NearColour(PictureAt(a, x, y), PictureAt(b, x, y), 24))
                    ++n;
            }
        return n;
    }

    // Where a widget of the player panel with the action id is, while it is
    // shown and enabled; `under` picks the part of the panel to look in.
    static SDL_Point Find(StationUnderTest& station, const std::string& id,
                          const std::function<const gcn::Widget*(TBottomPanel*)>& under = nullptr)
    {
        return OnDraw<SDL_Point>(station, [&] {
            TBottomPanel* panel = Panel(station);
            if (panel == nullptr)
                return SDL_Point{-1, -1};
            return Centre(ByAction(under ? under(panel) : panel, id));
        });
    }

    static SDL_Rect Area(StationUnderTest& station, const std::string& id)
    {
        return OnDraw<SDL_Rect>(station, [&] {
            const gcn::Widget* w = ByAction(Panel(station), id);
            int x = 0, y = 0;
            if (w != nullptr)
                w->getAbsolutePosition(x, y);
            return w != nullptr ? SDL_Rect{x, y, w->getWidth(), w->getHeight()} : SDL_Rect{0, 0, 0, 0};
        });
    }

    // The pointer off every button: a button under it shows its hover look.
    static void MoveAway()
    {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = 960;
        e.motion.y = 262;
        SDL_PushEvent(&e);
    }

    // The screen once it stands still: two readings alike.
    static ScreenPicture Settled(StationUnderTest& station, const SDL_Rect& outside)
    {
        ScreenPicture last = Screen(station), settled(nullptr, SDL_FreeSurface);
        WaitOnScreen([&] {
            ScreenPicture now = Screen(station);
            if (now && last && Changed(last.get(), now.get(), outside) == 0)
                settled = std::move(now);
            else
                last = std::move(now);
            return settled != nullptr;
        });
        return settled;
    }

    // A round with a bet of 5 on 17, played to its end, and the next round's
    // bets open.
    void PlayARound(StationUnderTest& station)
    {
        StepTo(station, "New Game Init");
        StepTo(station, "AllowBets");
        OnLogic(station, [&] { EXPECT_EQ(station.pClient->AddBet(12, 3, 5), 0); });
        StepTo(station, "BetsClosing");
        StepTo(station, "CloseBets");
        sim.Control("sim.step", 1);
        ASSERT_TRUE(WaitForState(station, "New Game Init")) << State(station);
        sim.Control("sim.step", 1);
        sim.Control("sim.step", 1);
        StepTo(station, "New Game Init");
        StepTo(station, "AllowBets");
    }
};

TEST_F(StationArt, StartsWithEveryPictureAndHelpPageItLoads)
{
    CapturedStdout out(folder + "/stdout.txt");
    int slides = 0;
    bool helpShown = false;
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        auto* help = dynamic_cast<THelpSystem2*>(station.GetModuleByName("Help1"));
        ASSERT_NE(help, nullptr);
        const SDL_Point button = Find(station, "btnHelp");
        ASSERT_GE(button.x, 0) << "HELP is greyed without its pages";
        Touch(button);
        helpShown = WaitFor([&] {
            return OnDraw<bool>(station, [&] { return help->isVisible(); }) || (usleep(20000), false);
        });
        slides = OnDraw<int>(station, [&] { return help->SlideCount(); });
    });
    const std::string printed = out.Text();
    EXPECT_EQ(Count(printed, "Unable to load image"), 0) << printed;
    EXPECT_EQ(Count(LogText(), "Can not load help file"), 0);
    EXPECT_TRUE(helpShown);
    EXPECT_GT(slides, 1);
}

TEST_F(StationArt, TheNoCreditMessagesLieOnTheirPictures)
{
    sim.Control("sim.goto", 0);
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        StepTo(station, "New Game Init");
        StepTo(station, "AllowBets");
        const SDL_Point undo = Find(station, "btnUndo");
        ASSERT_GE(undo.x, 0);
        // The player panel's own box, and the system's pop-up at the touch.
        TMessageBox* box = OnDraw<TMessageBox*>(station, [&] { return Panel(station)->pMessageBox; });
        ASSERT_NE(box, nullptr);
        TPopupMessageBox* popup = station.pGUI->PopupMessageBox();
        ASSERT_NE(popup, nullptr) << "no pop-up box without its picture";
        ScreenPicture panel(IMG_Load((folder + "/assets/KORVA/OEM_SKIN1/MsgPanel.png").c_str()), SDL_FreeSurface);
        ASSERT_NE(panel, nullptr);
        ScreenPicture picture(SDL_ConvertSurfaceFormat(panel.get(), SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
        // Any button touched without credit while bets are open asks for it
        // (again when the boxes went meanwhile). Once the box has faded in,
        // left of its centred text the screen shows its picture, not the
        // table, and the text lies over it: light pixels on its middle line.
        Uint32 seen = 0;
        int light = 0;
        EXPECT_TRUE(WaitOnScreen([&] {
            SDL_Rect area{};
            const bool shown = OnDraw<bool>(station, [&] {
                int x = 0, y = 0;
                box->getAbsolutePosition(x, y);
                area = SDL_Rect{x, y, box->getWidth(), box->getHeight()};
                return box->isVisible() && popup->isVisible();
            });
            if (!shown) {
                Touch(undo);
                return false;
            }
            ScreenPicture screen = Screen(station);
            if (!screen)
                return false;
            const int x = 40, y = area.h / 2;
            seen = PictureAt(screen.get(), area.x + x, area.y + y);
            light = 0;
            for (int px = area.x; px < area.x + area.w; ++px)
                light += (PictureAt(screen.get(), px, area.y + y) & 0xFF) > 200 ? 1 : 0;
            return (NearColour(seen, PictureAt(picture.get(), x, y), 12) && light > 10) || (usleep(20000), false);
        })) << std::hex << seen << std::dec << ", " << light << " light pixels";
    });
}

TEST_F(StationArt, EachInformationButtonChangesTheScreen)
{
    PayIn(1000);
    // A second language, whose captions the language button brings.
    tdb.Exec("INSERT INTO LANGUAGES (LANG_ID, LANG_CAPTION, VISIBLE) VALUES (12, 'Deutsch', 1)");
    for (const auto& [id, text] : {std::pair<const char*, const char*>{"677", "Hilfe"}, {"624", "Info"},
                                   {"696", "Wiederholen"}, {"1714", "Zurueck"}, {"697", "Kessel"}})
        tdb.Exec("INSERT INTO LANG_MESSAGES (LANG_MSG_ID, LANG_ID, LANG_MESSAGE) VALUES (?, 12, ?)", {id, text});
    sim.Control("sim.goto", 0);
    struct Case {
        const char* button;
        // What takes its effect away again, for the next button: for the
        // panels that open over the screen, their closing button, found
        // only while they are open.
        std::function<SDL_Point(StationUnderTest&)> undo;
        bool overlay;
        // For an effect that goes again by itself after a few seconds: while
        // it is up (draw thread).
        std::function<bool(TBottomPanel*)> passing = nullptr;
    };
    const auto again = [](const char* id) { return [id](StationUnderTest& s) { return Find(s, id); }; };
    const Case cases[] = {
        {"btnHelp",
         [](StationUnderTest& s) {
             auto* help = dynamic_cast<THelpSystem2*>(s.GetModuleByName("Help1"));
             if (help == nullptr || !OnDraw<bool>(s, [&] { return help->isVisible(); }))
                 return SDL_Point{-1, -1};
             THelpSystem2::Areas areas{};
             THelpSystem2::AreasOf(tavik_sdl2::KORVA_FLAVOUR, areas);
             return SDL_Point{(areas.close.x0 + areas.close.x1) / 2, (areas.close.y0 + areas.close.y1) / 2};
         },
         true},
        {"btnStatistics", again("btnCloseStatistics"), true},
        {"btnPresets",
         [](StationUnderTest& s) {
             return Find(s, "btnPresets", [](TBottomPanel* p) -> const gcn::Widget* { return p->getPresetsPanel(); });
         },
         true},
        {"btnCreditsVisibility", again("btnCreditsVisibility"), false},
        // Each touch takes the next language: nothing to take back.
        {"btnLang", nullptr, false},
        {"btnLastGame",
         [](StationUnderTest& s) {
             return Find(s, "btnClear", [](TBottomPanel* p) -> const gcn::Widget* { return p->pLastGames; });
         },
         true},
        // The first touch asks for a second one for 4 s; a second locks.
        {"btnLock", nullptr, false,
         [](TBottomPanel* p) {
             return (p->pMessageBox != nullptr && p->pMessageBox->isVisible()) ||
                    (p->pLockOverlay != nullptr && p->pLockOverlay->isVisible());
         }},
    };
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        ASSERT_TRUE(WaitForCredit(station, 1000));
        // A round played (LAST GAME has one to show) and a bet on the table.
        PlayARound(station);
        OnLogic(station, [&] { EXPECT_EQ(station.pClient->AddBet(12, 3, 5), 0); });
        for (const Case& c : cases) {
            SCOPED_TRACE(c.button);
            SDL_Point at{-1, -1};
            ASSERT_TRUE(WaitFor([&] { return (at = Find(station, c.button)).x >= 0 || (usleep(20000), false); }));
            const SDL_Rect own = Area(station, c.button);
            MoveAway();
            ScreenPicture before = Settled(station, own);
            ASSERT_NE(before, nullptr) << "the screen never stood still";
            Touch(at);
            int changed = 0;
            int looks = 0;
            ScreenPicture shown(nullptr, SDL_FreeSurface);
            EXPECT_TRUE(WaitOnScreen([&] {
                if (!c.passing) {
                    shown = Screen(station);
                } else {
                    // A reading of the screen can outlast a passing effect:
                    // the picture is taken while it is up, once a frame has
                    // been drawn with it (up on two looks in a row). One that
                    // came and went between two looks is touched for again.
                    if (!TouchesTaken(station))
                        return usleep(20000), false;
                    bool up = false;
                    shown = Screen(station, [&] {
                        up = c.passing(Panel(station));
                        looks = up ? looks + 1 : 0;
                        return looks >= 2;
                    });
                    if (!up)
                        Touch(at);
                }
                changed = shown ? Changed(before.get(), shown.get(), own) : 0;
                return changed > kChanged;
            })) << changed << " pixels changed";
            if (!c.undo)
                continue;
            SDL_Point back{-1, -1};
            ASSERT_TRUE(WaitFor([&] { return (back = c.undo(station)).x >= 0 || (usleep(20000), false); }));
            // The open panel as it stands once shown whole.
            const ScreenPicture open = c.overlay ? Settled(station, own) : ScreenPicture(nullptr, SDL_FreeSurface);
            Touch(back);
            MoveAway();
            // An open panel is closed before the next button (found no more
            // once closed). One whose closing touch the station took and let
            // go (the help does while a page slides) gets another, judged
            // only once the touches sent are taken and the screen stands
            // still as it was: one sent again while the first was on its way
            // or a panel faded out opened the presets again through the
            // button the first had uncovered.
            ASSERT_TRUE(WaitFor([&] { return TouchesTaken(station) || (usleep(20000), false); }));
            if (!c.overlay)
                continue;
            ASSERT_TRUE(WaitOnScreen([&] {
                if (!TouchesTaken(station))
                    return usleep(20000), false;
                if (c.undo(station).x < 0)
                    return true;
                ScreenPicture now = Settled(station, own);
                if (now && open && Changed(open.get(), now.get(), own) == 0 && (back = c.undo(station)).x >= 0) {
                    Touch(back);
                    MoveAway();
                }
                return false;
            })) << "still open";
        }
    });
}

} // namespace
} // namespace station_test
