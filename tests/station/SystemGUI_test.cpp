// The GUI module in the whole station: the loader, then the player screen
// of the style drawn from the style's table picture; message boxes raised
// by their real sources (a pay-in and a handpay of the money flow, a door
// of the lock registry, a tilt of the game flow); the keyboard and the
// window's close do not end the station; the console stays shut without
// the operator right; a round's history picture is taken without the
// round waiting for its time-out.
#include "StationHarness.h"

#include <SDL2/SDL_image.h>

#include <chrono>
#include <filesystem>

#include "TLangMessages.h"
#include "TStandaloneBalanceManager.h"
#include "support/GuiTestApplication.h"
#include "support/ReadFile.h"
#include "terminal/keys/TAdminKeySystem.h"
#include "terminal/gui/system/TTerminalLoader.h"
#include "terminal/drv/console/TConsole.h"
#include "terminal/drv/system/TSystemDevices.h"
#include "terminal/gui/player/TLastGames.h"
#include "terminal/gui/system/TSystemGUI.h"
#include "terminal/gui/comp/TMessageBox.h"
#include "terminal/gui/comp/TStyleListBox.h"

namespace station_test {
namespace {

constexpr uint32_t kTable = 0x1C6E2A; // the table picture's colour

class SystemGUITest : public StationFixture {
protected:
    SystemGUITest()
    {
        // The style's table picture: one colour, the screen's size.
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(picture, nullptr, 0xFF000000 | kTable);
        IMG_SavePNG(picture, (folder + "/assets/KORVA/OEM_SKIN1/Screen1920_normal.png").c_str());
        SDL_FreeSurface(picture);
    }

    // The lines of a box while it is shown; empty when hidden.
    static std::vector<std::string> Lines(TMessageBox* box)
    {
        std::vector<std::string> lines;
        if (box == nullptr || !box->isVisible())
            return lines;
        for (int line = 0; line < 5; ++line)
            if (TLBCell* cell = box->GetCell(0, line))
                lines.push_back(cell->getCaption());
        return lines;
    }

    static bool WaitForLines(StationUnderTest& station, const std::function<bool(const std::vector<std::string>&)>& ok,
                             std::vector<std::string>* seen)
    {
        return WaitFor([&] {
            *seen = OnDraw<std::vector<std::string>>(station, [&] { return Lines(station.pGUI->MessageBox()); });
            if (ok(*seen))
                return true;
            usleep(20000);
            return false;
        });
    }

    // A pixel of a saved picture, without alpha; ~0 when it does not load.
    static uint32_t PictureAt(const std::string& file, int x, int y)
    {
        SDL_Surface* picture = IMG_Load(file.c_str());
        if (picture == nullptr)
            return ~0u;
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(picture);
        const uint32_t pixel = static_cast<const uint32_t*>(argb->pixels)[y * argb->pitch / 4 + x] & 0xFFFFFF;
        SDL_FreeSurface(argb);
        return pixel;
    }

    static bool Contains(const std::vector<std::string>& lines, const std::string& text)
    {
        for (const std::string& line : lines)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }
};

TEST_F(SystemGUITest, LoaderThenPlayerScreenAndMessagesFromTheirSources)
{
    PayIn(1000);
    MoneyInvariant invariant(tdb.Path(), kClient);
    Setting("LOCK_IF_BIG_DOOR_OPEN", "1");
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        TSystemGUI* gui = station.pGUI;
        // The loader ended with its own text; the player screen is the
        // style's table picture.
        OnLogic(station, [&] {
            auto* messages = dynamic_cast<TLangMessages*>(station.GetModuleByName("LangMessages1"));
            ASSERT_NE(messages, nullptr);
            EXPECT_EQ(gui->TerminalLoader()->DisplayMessage(),
                      messages->GetMessage2(1890, "Done. Starting application..."));
        });
        ASSERT_NE(gui->PlayerPanel(), nullptr);
        // The player screen as the module draws it, read back.
        const uint32_t pixel = OnDraw<uint32_t>(station, [&] {
            SDL_Renderer* renderer = gui->GetRenderer();
            SDL_Texture* previous = SDL_GetRenderTarget(renderer);
            SDL_Texture* target =
                SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 1920, 1080);
            SDL_SetRenderTarget(renderer, target);
            gui->DrawPlayerScreen(true);
            const uint32_t read = ReadPixel(renderer, 200, 200);
            SDL_SetRenderTarget(renderer, previous);
            SDL_DestroyTexture(target);
            return read;
        });
        EXPECT_EQ(pixel & 0xFFFFFF, kTable) << std::hex << pixel;

        // A pay-in of the money flow.
        OnLogic(station, [&] {
            auto* balance = dynamic_cast<TStandaloneBalanceManager*>(station.pClient->BalanceManager());
            ASSERT_NE(balance, nullptr);
            EXPECT_EQ(balance->PayIN(1002, 40, 1, nullptr, false), 0);
        });
        std::vector<std::string> lines;
        EXPECT_TRUE(WaitForLines(station, [](const auto& l) { return Contains(l, "40"); }, &lines))
            << (lines.empty() ? "" : lines[2]);

        // A door of the lock registry: the poll shows the lock's texts.
        OnLogic(station, [&] {
            station.pSystemDevices->SetDoorStatus(TSystemDevices::DOOR_BIG);
            station.pClient->Lock.LockID(TSystemDevices::LOCK_BIG_DOOR);
        });
        EXPECT_TRUE(WaitForLines(station, [](const auto& l) { return Contains(l, "--- BIG DOOR OPEN ---"); }, &lines));
        EXPECT_TRUE(Contains(lines, "Big door is opened!"));
        OnLogic(station, [&] {
            station.pSystemDevices->SetDoorStatus(0);
            station.pClient->Lock.UnlockID(TSystemDevices::LOCK_BIG_DOOR);
        });

        // The game flow's tilt of the win calculation: its box comes up
        // once the door's message has gone.
        EXPECT_TRUE(WaitFor([&] {
            usleep(20000);
            return OnDraw<bool>(station, [&] { return !gui->MessageBox()->isVisible(); });
        }));
        OnLogic(station, [&] { station.GenerateAction("SAOnCalculateWinTilt", nullptr, tavik_sdl2::ACTION_ANY); });
        EXPECT_TRUE(WaitFor([&] {
            usleep(20000);
            return OnDraw<bool>(station, [&] { return gui->MessageBox()->isVisible(); });
        }));
        // The tilt lock of the station, which nothing releases while it runs.
        OnLogic(station, [&] { station.pClient->Lock.LockID(TStandaloneApplication::LOCK_ID_TILT); });
        EXPECT_TRUE(WaitForLines(station, [](const auto& l) { return Contains(l, "--- TILT LOCK!!! ---"); }, &lines));
        EXPECT_TRUE(Contains(lines, "Gaming machine is in TILT."));

        // Escape and the window's close are not the station's end.
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = SDLK_ESCAPE;
        SDL_PushEvent(&key);
        SDL_Event close{};
        close.type = SDL_QUIT;
        SDL_PushEvent(&close);
        // The console stays shut without an operator key.
        SDL_Event f12{};
        f12.type = SDL_KEYDOWN;
        f12.key.keysym.sym = SDLK_F12;
        SDL_PushEvent(&f12);
        usleep(300000);
        EXPECT_EQ(station.status(), tavik_sdl2::TApplication::APP_RUNNING);
        OnLogic(station, [&] {
            TConsole* console = TConsole::Instance();
            ASSERT_NE(console, nullptr);
            EXPECT_FALSE(console->isVisible());
        });
    });
    EXPECT_TRUE(invariant.Holds());
}

TEST_F(SystemGUITest, RoundIsDoneOnceItsHistoryPictureIsTaken)
{
    PayIn(1000);
    sim.Control("sim.goto", 0);
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        ASSERT_TRUE(WaitForCredit(station, 1000));
        sim.Control("sim.set_win_number", 2);
        for (const char* state : {"New Game Init", "AllowBets"}) {
            sim.Control("sim.step", 1);
            ASSERT_TRUE(WaitForState(station, state)) << State(station);
        }
        OnLogic(station, [&] { EXPECT_EQ(station.pClient->AddBet(15, 7, 10), 0); });
        for (const char* state : {"BetsClosing", "CloseBets"}) {
            sim.Control("sim.step", 1);
            ASSERT_TRUE(WaitForState(station, state)) << State(station);
        }
        // The win number: the round is shown, photographed and ended well
        // before the screen's time-out.
        const auto start = std::chrono::steady_clock::now();
        sim.Control("sim.step", 1);
        ASSERT_TRUE(WaitForState(station, "New Game Init")) << State(station);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
        auto* pictures = dynamic_cast<TLastGames*>(station.GetModuleByName("LastGames1"));
        ASSERT_NE(pictures, nullptr);
        EXPECT_TRUE(pictures->IsScreenSnapshotCompleted());
        // The writer runs after a short random delay.
        EXPECT_TRUE(WaitFor([&] {
            usleep(20000);
            return !TLastGames::LastSavedFile().empty();
        }));
        pictures->WaitForWriters();

        // The round's earlier save comes late, after the final picture was
        // taken and saved: it writes nothing, the final picture stays the
        // last one saved.
        OnDraw<int>(station, [&] {
            pictures->OnBetsClose();
            pictures->AfterCalculateWins();
            pictures->DelayedSaveScreenIncremented();
            pictures->DelayedSaveScreen();
            return 0;
        });
        pictures->WaitForWriters();
        const std::string last = TLastGames::LastSavedFile();
        int64_t slot = -1;
        OnLogic(station, [&] {
            if (tavik_sdl2::TAppParam* p = station.GetParam("LAST_G_SAVE_IX", 15))
                slot = p->AsInteger(-1);
        });
        EXPECT_EQ(std::filesystem::path(last).filename().string(), std::to_string(slot) + ".png");
        EXPECT_EQ(PictureAt(last, 200, 200), kTable) << std::hex << PictureAt(last, 200, 200);
    });
    std::string log;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().filename().string().rfind("station", 0) == 0)
            log += ReadFile(entry.path().string());
    EXPECT_NE(log.find("GUI done."), std::string::npos);
    EXPECT_EQ(log.find("Waiting GUI Timeout!"), std::string::npos);

    // The picture: the round's counters as text chunks, linked by game id,
    // and the player screen the right way up (the table on top, the
    // captions' black band at the bottom).
    const std::string file = TLastGames::LastSavedFile();
    ASSERT_FALSE(file.empty());
    png_text chunks[16];
    char keys[16][tavik_sdl2::TAppGuiModule::PNG_INFO_KEY_BUFFER];
    char texts[16][tavik_sdl2::TAppGuiModule::PNG_INFO_TEXT_BUFFER];
    for (int i = 0; i < 16; ++i) {
        chunks[i].key = keys[i];
        chunks[i].text = texts[i];
    }
    int count = 16;
    ASSERT_EQ(tavik_sdl2::TAppGuiModule::GetPNGInfo(file.c_str(), chunks, &count), 0);
    ASSERT_GE(count, 2);
    EXPECT_STREQ(chunks[1].key, "Game ID");
    const std::string game = chunks[1].text;
    EXPECT_TRUE(std::filesystem::is_symlink(folder + "/games/byGID/G" + game + "_1.png"));
    EXPECT_EQ(PictureAt(file, 200, 200), kTable) << std::hex << PictureAt(file, 200, 200) << " the table on top";
    EXPECT_EQ(PictureAt(file, 10, 1080 - 5), 0u) << "the captions' band at the bottom";
}

// On a desktop (the run command's STATION_WINDOWED=1) the window keeps the
// style's size; here the display (the offscreen one, 1024 x 768) is smaller.
TEST_F(SystemGUITest, WindowOnADesktopKeepsTheStylesSize)
{
    setenv("STATION_WINDOWED", "1", 1);
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        const std::pair<int, int> size = OnDraw<std::pair<int, int>>(station, [&] {
            SDL_Rect display{0, 0, 0, 0};
            EXPECT_EQ(SDL_GetDisplayBounds(0, &display), 0);
            EXPECT_NE(display.w, 1920) << "the display must differ from the style's screen";
            int w = 0, h = 0;
            SDL_GetWindowSize(station.pGUI->getWindow(), &w, &h);
            return std::make_pair(w, h);
        });
        EXPECT_EQ(size, std::make_pair(1920, 1080));
    });
    unsetenv("STATION_WINDOWED");
}

} // namespace
} // namespace station_test
