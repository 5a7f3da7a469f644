#pragma once
// What a person sees and touches on the whole station's screen: the centre
// of a shown widget, a widget by its action id, the player panel's pay
// buttons, the message boxes' lines, the keyboard's keys, and how many
// colours a saved screenshot holds.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "station/StationHarness.h"
#include "support/ScreenPicture.h"
#include "terminal/gui/player/TLastGames.h"
#include "terminal/gui/system/TSystemGUI.h"
#include "terminal/gui/comp/TBoardGraphics.h"
#include "terminal/gui/comp/THotSpot.h"
#include "terminal/gui/comp/TMessageBox.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/styles/TBottomPanel.h"
#include "terminal/gui/player/TPayoutPanel.h"

namespace station_test {

// Distinct colours in a picture: the player screen has many, an empty or
// failed capture one.
inline size_t Colours(const std::string& file)
{
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (loaded == nullptr)
        return 0;
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    std::set<uint32_t> colours;
    for (int y = 0; y < picture->h; y += 7)
        for (int x = 0; x < picture->w; x += 7)
            colours.insert(static_cast<const uint32_t*>(picture->pixels)[y * picture->pitch / 4 + x] & 0xFFFFFF);
    SDL_FreeSurface(picture);
    return colours.size();
}

// A key of the station's keyboard pressed and released.
inline void PressKey(SDL_Keycode key, SDL_Scancode scancode)
{
    for (uint32_t type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = scancode;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
}

class StationScreenFixture : public StationFixture {
protected:
    // The toolkit's look, folded (what each shown widget draws).
    static uint64_t FoldedLook(StationUnderTest& station)
    {
        return OnDraw<uint64_t>(station, [&] {
            uint64_t hash = 14695981039346656037ull;
            station.pGUI->Toolkit()->foldLook(hash);
            return hash;
        });
    }
    // The player screen as the station draws it now, read back from the
    // renderer on the draw thread (ARGB).
    // With `only`, taken only when that holds on the draw thread (no
    // picture otherwise).
    static ScreenPicture Screen(StationUnderTest& station, const std::function<bool()>& only = nullptr)
    {
        auto* pictures = dynamic_cast<TLastGames*>(station.GetModuleByName("LastGames1"));
        if (pictures == nullptr)
            return ScreenPicture(nullptr, SDL_FreeSurface);
        const std::string file = OnDraw<std::string>(
            station, [&] { return !only || only() ? pictures->SaveScreenshot() : std::string(); });
        if (file.empty())
            return ScreenPicture(nullptr, SDL_FreeSurface);
        pictures->WaitForWriters();
        return LoadScreenPicture(file);
    }

    // The station's screenshot files, by path.
    std::set<std::string> Pictures() const
    {
        std::set<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder + "/games"))
            if (entry.path().filename().string().rfind("screenshoot", 0) == 0)
                files.insert(entry.path().string());
        return files;
    }

    // F6, as the station's keyboard gives it: `made` is the picture's file
    // once it is written whole.
    void ScreenshotByKey(StationUnderTest& station, std::string& made)
    {
        auto* pictures = dynamic_cast<TLastGames*>(station.GetModuleByName("LastGames1"));
        ASSERT_NE(pictures, nullptr);
        const std::set<std::string> before = Pictures();
        PressKey(SDLK_F6, SDL_SCANCODE_F6);
        ASSERT_TRUE(WaitLong([&] {
            bool pending = true;
            OnLogic(station, [&] { pending = pictures->ScreenshotPending(); });
            if (pending)
                return false;
            for (const std::string& file : Pictures())
                if (before.count(file) == 0)
                    made = file;
            return !made.empty();
        }));
        pictures->WaitForWriters();
    }

    // F6: the screen as a picture, kept in STATION_SHOT_DIR when that is set.
    void KeepShot(StationUnderTest& station, const std::string& name)
    {
        const char* keep = std::getenv("STATION_SHOT_DIR");
        if (keep == nullptr)
            return;
        std::string made;
        ASSERT_NO_FATAL_FAILURE(ScreenshotByKey(station, made));
        std::filesystem::copy_file(made, std::string(keep) + "/" + name,
                                   std::filesystem::copy_options::overwrite_existing);
    }

    // Touches in the screen's own coordinates (no touch-screen driver, no
    // calibration screen), and an ID-003 validator on the port that takes
    // bills of 20 on its channel 3.
    void TouchesAndBillsOf20(const std::string& validatorPort)
    {
        Setting("TOUCH_TYPE", "1");
        Setting("BILL_ACC_TYPE", "266240");
        Setting("BILL_ACC_PORT", validatorPort);
        Setting("BILL_3_VALUE", "20");
    }

    // The RZ I/O board with the cabinet's doors on its port, its hopper off,
    // and the casino system on the SAS link. The reply bound is wider than
    // the protocol's: a loaded machine answers late, a station that holds
    // its replies for seconds still misses it.
    void RzBoardAndSasHost(const std::string& boardPort, const std::string& hostPort)
    {
        Setting("IOBOARD_TYPE", std::to_string(0x802000));
        Setting("IOBOARD_PORT", boardPort);
        Setting("HOPER_1_WAY", "0");
        Setting("ONLINE_SYSTEM_TYPE", "SAS");
        Setting("ONLINE_SYSTEM_PORT", hostPort);
        Setting("ONLINE_SYSTEM_RESPONSE_TIMEOUT_MS", "1000");
    }

    // The centre of a widget on the screen while it is enabled and it and
    // its parents are shown; {-1, -1} otherwise.
    static SDL_Point Centre(const gcn::Widget* widget)
    {
        for (const gcn::Widget* w = widget; w != nullptr; w = w->getParent())
            if (!w->isVisible())
                return SDL_Point{-1, -1};
        if (widget == nullptr || !widget->isEnabled())
            return SDL_Point{-1, -1};
        int x = 0, y = 0;
        widget->getAbsolutePosition(x, y);
        return SDL_Point{x + widget->getWidth() / 2, y + widget->getHeight() / 2};
    }

    static const gcn::Widget* ByAction(const gcn::Widget* widget, const std::string& id)
    {
        if (widget == nullptr || widget->getActionEventId() == id)
            return widget;
        if (auto* container = dynamic_cast<const gcn::BasicContainer*>(widget))
            for (const gcn::Widget* child : container->getChildren())
                if (const gcn::Widget* found = ByAction(child, id))
                    return found;
        return nullptr;
    }

    // Where a widget of the screen is, once it is shown (touched where a
    // person would touch it); {-1, -1} when it did not show within a wait.
    static SDL_Point Find(StationUnderTest& station, const std::function<const gcn::Widget*()>& widget)
    {
        SDL_Point at{-1, -1};
        WaitFor([&] {
            at = OnDraw<SDL_Point>(station, [&] { return Centre(widget()); });
            return at.x >= 0 || (usleep(20000), false);
        });
        return at;
    }

    // Device manager polls and the SAS exchange take several of one wait's
    // bounds on a loaded machine.
    static bool WaitLong(const std::function<bool()>& done)
    {
        for (int i = 0; i < 4; ++i)
            if (WaitFor([&] { return done() || (usleep(20000), false); }))
                return true;
        return false;
    }

    static TBottomPanel* Panel(StationUnderTest& station)
    {
        return station.pGUI != nullptr ? dynamic_cast<TBottomPanel*>(station.pGUI->PlayerPanel()) : nullptr;
    }

    // The player panel's CASH OUT button and its confirmation's PAYOUT.
    static SDL_Point PayButton(StationUnderTest& station, bool confirmation)
    {
        return OnDraw<SDL_Point>(station, [&] {
            TBottomPanel* panel = Panel(station);
            if (panel == nullptr)
                return SDL_Point{-1, -1};
            return confirmation ? Centre(ByAction(panel->pPnlPlayerPayout, "btnPayoutConfirm"))
                                : Centre(panel->pBtnPay);
        });
    }

    // CASH OUT touched until its confirmation shows (the button follows the
    // station's state: a door just closed, a lock): the confirmation's
    // PAYOUT, or {-1, -1} when it did not show within a wait's bound.
    static SDL_Point CashOutConfirmation(StationUnderTest& station)
    {
        SDL_Point confirm{-1, -1};
        WaitFor([&] {
            const SDL_Point pay = PayButton(station, false);
            if (pay.x >= 0)
                Touch(pay);
            for (int i = 0; i < 50 && confirm.x < 0; ++i) {
                usleep(20000);
                confirm = PayButton(station, true);
            }
            return confirm.x >= 0;
        });
        return confirm;
    }

    // A touch on the table's bet position (x, y); true once the bet is on it.
    static bool BetByTouch(StationUnderTest& station, int x, int y)
    {
        const SDL_Point at = BetPosition(station, false, x, y);
        if (at.x < 0)
            return false;
        Touch(at);
        return WaitFor([&] { return BetOn(station, x, y) > 0 || (usleep(20000), false); });
    }

    // A message box's lines while it is shown (draw thread).
    static std::string BoxLines(TMessageBox* box)
    {
        return box != nullptr && box->isVisible() ? BoxLastLines(box) : std::string();
    }
    // A message box's lines as last shown, kept once it is hidden: a notice
    // of a few seconds may have come and gone before a busy machine looks.
    static std::string BoxLastLines(TMessageBox* box)
    {
        std::string text;
        if (box == nullptr)
            return text;
        for (int line = 0; line < 5; ++line)
            if (TLBCell* cell = box->GetCell(0, line))
                text += cell->getCaption() + "\n";
        return text;
    }

    // The lines of the station's message box while it is shown.
    static std::string Message(StationUnderTest& station)
    {
        return OnDraw<std::string>(station, [&] {
            return BoxLines(station.pGUI != nullptr ? station.pGUI->MessageBox() : nullptr);
        });
    }
};

} // namespace station_test
