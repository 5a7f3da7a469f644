// The KORVA screen on the whole station, read back from the screen: the
// style's painted pictures (board and panel), worked by touches. The sound
// button's sign and its muted sign, the wide-bet buttons' captions on their
// faces, the lock's sign, the LAST WIN line clear of the mini table, the
// history strip inside the screen and a refused bet's pop-up with its text.
#include "support/OpenedRound.h"

#include <SDL2/SDL_image.h>

#include "KorvaStyleArt.h"
#include "TLocks.h"
#include "panel-art/PanelArt.h"
#include "support/BallReading.h"
#include "terminal/gui/system/TSystemGUI.h"
#include "terminal/gui/comp/TMessageBox.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleContainer.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleNumberBar.h"
#include "terminal/gui/comp/TStyleRadioButton.h"
#include "terminal/gui/comp/TStyleLights2.h"
#include "terminal/gui/styles/KORVA/TBottomPanelKORVA.h"

namespace station_test {
namespace {

class KorvaScreen : public OpenedRoundFixture {
protected:
    KorvaScreen()
    {
        EXPECT_TRUE(PaintKorvaStyle(folder + "/assets"));
        // The number balls and the mini views beside the panel's own pictures.
        EXPECT_TRUE(CopyPaintedArt("korva-numbers", folder + "/assets/KORVA/OEM_SKIN1", panelart::PaintKorvaNumbers));
        Setting("TOUCH_TYPE", "1");
        Setting("SCREEN_SAVER", "0");
    }

    static TBottomPanelKORVA* Korva(StationUnderTest& station)
    {
        return dynamic_cast<TBottomPanelKORVA*>(Panel(station));
    }
    // Where a widget draws itself on the screen.
    static SDL_Rect Area(StationUnderTest& station, const gcn::Widget* w)
    {
        return OnDraw<SDL_Rect>(station, [&] {
            int x = 0, y = 0;
            w->getAbsolutePosition(x, y);
            return SDL_Rect{x, y, w->getWidth(), w->getHeight()};
        });
    }
    static bool TouchWidget(StationUnderTest& station, const std::function<const gcn::Widget*()>& widget)
    {
        const SDL_Point at = Find(station, widget);
        if (at.x < 0)
            return false;
        Touch(at);
        return true;
    }
    static bool Until(StationUnderTest& station, const std::function<bool()>& shown)
    {
        return WaitFor([&] { return OnDraw<bool>(station, shown) || (usleep(20000), false); });
    }
    static void Keep(const ScreenPicture& screen, const std::string& name)
    {
        if (const char* keep = getenv("STYLE_SCREEN_DIR"))
            if (screen)
                IMG_SavePNG(screen.get(), (std::string(keep) + "/korva-" + name + ".png").c_str());
    }
    static int Luminance(Uint32 pixel)
    {
        return static_cast<int>((pixel >> 16 & 0xFF) * 3 + (pixel >> 8 & 0xFF) * 6 + (pixel & 0xFF)) / 10;
    }
    // Pixels of an area darker and lighter than the bounds.
    static std::pair<int, int> DarkAndLight(const SDL_Surface* screen, const SDL_Rect& area, int dark, int light)
    {
        std::pair<int, int> n{0, 0};
        for (int y = area.y; y < area.y + area.h; ++y)
            for (int x = area.x; x < area.x + area.w; ++x) {
                const int l = Luminance(PictureAt(screen, x, y));
                n.first += l < dark ? 1 : 0;
                n.second += l > light ? 1 : 0;
            }
        return n;
    }
};

// The sound button shows its sign, and the muted sign once touched; in the
// racetrack view each wide-bet caption stands dark on a light face; the
// player's lock shows its sign above the lock's message.
TEST_F(KorvaScreen, TheSoundSignTheWideBetCaptionsAndTheLockSignAreDrawn)
{
    PlayFromOpenBetting(1000, -1, [&](StationUnderTest& station) {
        TBottomPanelKORVA* panel = Korva(station);
        ASSERT_NE(panel, nullptr);

        // The sound button: something besides the felt around it, and
        // another picture once the sound is off.
        const SDL_Rect sound = Area(station, panel->pBtnMute);
        ScreenPicture on = Screen(station);
        ASSERT_TRUE(on);
        const Uint32 felt = PictureAt(on.get(), sound.x + 2, sound.y + 2);
        EXPECT_GT(OtherThan(on.get(), sound, felt, 40), 150) << "no sign on the sound button";
        ASSERT_TRUE(TouchWidget(station, [&] { return panel->pBtnMute; }));
        ASSERT_TRUE(Until(station, [&] { return panel->pBtnMute->Tag == 0; }));
        ScreenPicture muted(nullptr, SDL_FreeSurface);
        EXPECT_TRUE(WaitFor([&] {
            muted = Screen(station);
            return (muted && ChangedWithin(on.get(), muted.get(), sound) > 40) || (usleep(20000), false);
        })) << "the muted button looks as before";
        Keep(muted, "muted");

        // The racetrack view: the four wide-bet buttons.
        ASSERT_TRUE(TouchWidget(station, [&] { return panel->pBtnTrack; }));
        ASSERT_TRUE(Until(station, [&] {
            return panel->pBtnWideBet4->isVisible() && panel->pBtnBoard->isVisible() && !panel->pBtnTrack->isVisible();
        }));
        for (TStyleRadioButton* wide : {panel->pBtnWideBet0, panel->pBtnWideBet1, panel->pBtnWideBet2,
                                        panel->pBtnWideBet4}) {
            const SDL_Rect area = Area(station, wide);
            std::pair<int, int> dl;
            EXPECT_TRUE(WaitFor([&] {
                ScreenPicture screen = Screen(station);
                dl = screen ? DarkAndLight(screen.get(), area, 90, 150) : std::pair<int, int>{0, 0};
                return (dl.first > 30 && dl.second > area.w * area.h / 2) || (usleep(20000), false);
            })) << wide->getCaption() << ": " << dl.first << " dark, " << dl.second << " light pixels";
        }
        Keep(Screen(station), "track");

        // LOCK twice: the station is the player's, its sign above the message.
        for (int touch = 0; touch < 2; ++touch) {
            ASSERT_TRUE(Until(station, [&] { return panel->pBtnLock->isEnabled(); }));
            ASSERT_TRUE(TouchWidget(station, [&] { return panel->pBtnLock; }));
            if (touch == 0) {
                ASSERT_TRUE(Until(station, [&] { return panel->lockPending; }));
            }
        }
        ASSERT_TRUE(Until(station, [&] {
            return station.pClient->Lock.IsIDLocked(TBottomPanel::USER_LOCK_ID) && panel->pLockOverlay->isVisible();
        }));
        const SDL_Rect sign = Area(station, panel->pLockOverlay);
        const SDL_Rect box = Area(station, panel->pMessageBox);
        // Whichever is drawn last, the board's frame does not run into the box.
        EXPECT_LE(sign.y + sign.h, box.y) << "the lock's board reaches into its message box";
        // Inside its frame, above the message box.
        const SDL_Rect inside{sign.x + 12, sign.y + 12, sign.w - 24, std::min(sign.y + sign.h, box.y) - sign.y - 24};
        int drawn = 0;
        EXPECT_TRUE(WaitFor([&] {
            ScreenPicture screen = Screen(station);
            if (!screen)
                return false;
            const Uint32 board = PictureAt(screen.get(), sign.x + 10, sign.y + sign.h / 2);
            drawn = OtherThan(screen.get(), inside, board, 40);
            Keep(screen, "lock");
            return drawn > inside.w * inside.h / 10 || (usleep(20000), false);
        })) << drawn << " pixels of a sign on the lock's board";
    });
    EXPECT_EQ(Balance(), 1000);
    EXPECT_TRUE(invariant->Holds());
}

// A straight-up at its maximum refuses a further chip with a pop-up that
// says why, and the stake's limits stay readable on their greyed keys;
// after the round won in the racetrack view the LAST WIN line is written in
// the mini table's clear band, none of its numbers under it; the history
// strip, longer than the screen holds, ends inside the screen.
TEST_F(KorvaScreen, LastWinStandsClearOfTheMiniTableAndTheHistoryInsideTheScreen)
{
    for (int game = 1; game <= 45; ++game)
        tdb.Exec("INSERT INTO GAME_PHASE_DATA (GAME_ID, RNG_ID, GAME_STEP, WIN_NUM) VALUES (?, 'WHEEL_1', 50, ?)",
                 {std::to_string(game), std::to_string(10 + game % 27)});
    int64_t bet = 0;
    PlayFromOpenBetting(1000, 17, [&](StationUnderTest& station) {
        TBottomPanelKORVA* panel = Korva(station);
        ASSERT_NE(panel, nullptr);
        // The last round's number leaves the start button's place first.
        ASSERT_TRUE(Until(station, [&] { return panel->pBtnStart->isVisible(); }));

        // The history strip's right end: the felt of the screen's edge, no ball cut by it.
        ScreenPicture table = Screen(station);
        ASSERT_TRUE(table);
        const SDL_Rect strip = Area(station, panel->pWinNumbers);
        EXPECT_LE(strip.x + strip.w, table->w) << "the history strip reaches past the screen's edge";
        const SDL_Rect edge{table->w - 4, strip.y, 4, strip.h};
        EXPECT_LT(OtherThan(table.get(), edge, PictureAt(table.get(), table->w - 1, strip.y), 30), 10)
            << "a history ball runs past the screen's edge";

        // The max chip on 17, then once more: refused, the pop-up says why.
        ASSERT_TRUE(TouchWidget(station, [&] { return panel->pBtnChip[5]; }));
        ASSERT_TRUE(BetByTouch(station, 12, 3));
        bet = BetOn(station, 12, 3);
        const SDL_Point seventeen = BetPosition(station, false, 12, 3);
        std::string popup;
        EXPECT_TRUE(WaitFor([&] {
            Touch(seventeen);
            return WaitFor([&] {
                popup = OnDraw<std::string>(station, [&] {
                    TMessageBox* box = station.pGUI->PopupMessageBox();
                    return box != nullptr && box->isVisible() ? BoxLines(box) : std::string();
                });
                return popup.find("BET LIMIT REACHED") != std::string::npos || (usleep(5000), false);
            });
        })) << popup;
        EXPECT_EQ(BetOn(station, 12, 3), bet);

        // With a bet on the table the denomination is out of play, and still
        // the player reads the stake's limits and the credit's worth.
        for (TStyleButton2* key : {panel->pBtnDenomiPlus, panel->pBtnDenomi}) {
            ASSERT_TRUE(Until(station, [&] { return !key->isEnabled() && !key->getCaption().empty(); }));
            const SDL_Rect area = Area(station, key);
            ScreenPicture now = Screen(station);
            ASSERT_TRUE(now);
            const Uint32 felt = PictureAt(now.get(), area.x + 2, area.y + 2);
            double best = 1;
            for (int y = area.y; y < area.y + area.h; ++y)
                for (int x = area.x; x < area.x + area.w; ++x)
                    best = std::max(best, screenballs::Contrast(PictureAt(now.get(), x, y), felt));
            EXPECT_GE(best, 3.0) << key->getCaption() << " hard to read";
        }

        ASSERT_TRUE(TouchWidget(station, [&] { return panel->pBtnTrack; }));
        ASSERT_TRUE(Until(station, [&] { return panel->pBtnBoard->isVisible() && !panel->pBtnTrack->isVisible(); }));
        ASSERT_TRUE(EndRound(station));
        ASSERT_TRUE(Until(station, [&] {
            return panel->plLastWin->isVisible() && !panel->plLastWin->getCaption().empty() &&
                   panel->pMiniTableLights->isVisible();
        }));
        const SDL_Rect line = Area(station, panel->plLastWin);
        // Number pockets of the mini table under the line, and the line's letters.
        const auto pockets = [&](const SDL_Surface* s) {
            int n = 0;
            for (Uint32 colour : {0xBE141Eu, 0x141414u})
                n += line.w * line.h - OtherThan(s, line, colour, 14);
            return n;
        };
        int under = -1, letters = 0;
        EXPECT_TRUE(WaitFor([&] {
            ScreenPicture screen = Screen(station);
            if (!screen)
                return false;
            under = pockets(screen.get());
            letters = line.w * line.h - OtherThan(screen.get(), line, 0xFFFFFF, 20);
            Keep(screen, "lastwin");
            return (letters > 100 && under < 20) || (usleep(20000), false);
        })) << under << " pixels of numbers under the LAST WIN line, " << letters << " of its letters";
    });
    EXPECT_EQ(Balance(), 1000 + 35 * bet);
    EXPECT_TRUE(invariant->Holds());
}

} // namespace
} // namespace station_test
