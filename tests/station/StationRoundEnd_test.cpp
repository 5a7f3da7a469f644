// The end of a round on the screen, in the whole station: the game-history
// pictures are the record of the game and show the player screen alone, and
// the next round waits until the screen is done with this one.
#include "StationHarness.h"

#include <SDL2/SDL_image.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "TActionAdapters.h"
#include "guisan/actionevent.hpp"
#include "terminal/gui/player/TLastGames.h"
#include "terminal/gui/system/TSystemGUI.h"
#include "terminal/gui/styles/TBottomPanel.h"
#include "terminal/gui/styles/TStatisticsFrame.h"

namespace station_test {
namespace {

constexpr uint32_t kStatisticsColour = 0x00FFFF;
constexpr uint32_t kLockColour = 0xFF00FF;

class StationRoundEnd : public StationFixture {
protected:
    StationRoundEnd()
    {
        // The statistics window and the lock overlay in colours nothing else has.
        Picture("StatisticsWindow.png", 1920, 1080, kStatisticsColour);
        Picture("StatisticsWindow2.png", 1920, 1080, kStatisticsColour);
        Picture("ClientLock.png", 400, 300, kLockColour);
    }

    void Picture(const std::string& name, int w, int h, uint32_t rgb)
    {
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(picture, nullptr, 0xFF000000u | rgb);
        IMG_SavePNG(picture, (folder + "/assets/KORVA/OEM_SKIN1/" + name).c_str());
        SDL_FreeSurface(picture);
    }

    void Step(StationUnderTest& station, const char* state)
    {
        sim.Control("sim.step", 1);
        ASSERT_TRUE(WaitForState(station, state)) << State(station);
    }

    // The round's history pictures in the games folder.
    std::vector<std::string> HistoryPictures() const
    {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder + "/games"))
            if (entry.is_regular_file() && entry.path().extension() == ".png" &&
                entry.path().filename().string().rfind("screenshoot", 0) != 0)
                files.push_back(entry.path().string());
        return files;
    }
};

// Pixels of a picture within a few steps of the colour.
int PixelsOf(const std::string& file, uint32_t rgb)
{
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (loaded == nullptr)
        return -1;
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    int count = 0;
    for (int y = 0; y < picture->h; ++y)
        for (int x = 0; x < picture->w; ++x) {
            const uint32_t p = static_cast<const uint32_t*>(picture->pixels)[y * picture->pitch / 4 + x];
            bool near = true;
            for (int shift : {0, 8, 16})
                near = near && std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((rgb >> shift) & 0xFF)) < 8;
            count += near ? 1 : 0;
        }
    SDL_FreeSurface(picture);
    return count;
}

TEST_F(StationRoundEnd, HistoryPicturesLeaveOutWhatIsOpenOverThePlayerScreen)
{
    PayIn(1000);
    sim.Control("sim.goto", 0);
    sim.Control("sim.set_win_number", 2);
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        Step(station, "New Game Init");
        Step(station, "AllowBets");
        OnLogic(station, [&] { EXPECT_EQ(station.pClient->AddBet(15, 7, 10), 0); });   // red: lost on 2
        // The player opens the statistics window; the lock overlay is up too.
        ASSERT_TRUE(OnDraw<bool>(station, [&] {
            auto* panel = dynamic_cast<TBottomPanel*>(station.pGUI->PlayerPanel());
            if (panel == nullptr || panel->pStat == nullptr || panel->pLockOverlay == nullptr)
                return false;
            panel->action(gcn::ActionEvent(nullptr, "btnStatistics"));
            // As a lock shows it.
            panel->pLockOverlay->setVisible(true);
            panel->pLockOverlay->requestMoveToTop();
            return true;
        }));
        Step(station, "BetsClosing");
        Step(station, "CloseBets");
        Step(station, "New Game Init");   // the win number, the picture, the round's end
        auto* pictures = dynamic_cast<TLastGames*>(station.GetModuleByName("LastGames1"));
        ASSERT_NE(pictures, nullptr);
        ASSERT_TRUE(WaitFor([&] { return !HistoryPictures().empty() || (usleep(20000), false); }));
        pictures->WaitForWriters();
        // What was open is open again.
        EXPECT_TRUE(OnDraw<bool>(station, [&] {
            auto* panel = dynamic_cast<TBottomPanel*>(station.pGUI->PlayerPanel());
            return panel->pStat->isVisible() && panel->pLockOverlay->isVisible();
        }));
    });
    const std::vector<std::string> files = HistoryPictures();
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files) {
        EXPECT_EQ(PixelsOf(file, kStatisticsColour), 0) << file << ": the statistics window is in the picture";
        EXPECT_EQ(PixelsOf(file, kLockColour), 0) << file << ": the lock overlay is in the picture";
    }
}

// A jackpot won in the round: its show runs on over the round's end, and the
// next round does not open its bets under it.
TEST_F(StationRoundEnd, TheNextRoundWaitsForTheJackpotShow)
{
    PayIn(1000);
    Setting("WAIT_FOR_GUI_TIMEOUT_2", "600");
    sim.Control("sim.goto", 0);
    std::atomic<int> doneWhileShowing{0};
    std::atomic<int> asked{0};
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        OnLogic(station, [&] {
            station.AddActionListener("OnGUIAfterGameDone",
                                      new tavik_sdl2::TahLambda(
                                          [&](std::string, void*) {
                                              auto* panel = dynamic_cast<TBottomPanel*>(station.pGUI->PlayerPanel());
                                              if (panel != nullptr && panel->JackpotWinIsShowing)
                                                  ++doneWhileShowing;
                                          },
                                          tavik_sdl2::TActionHandler::ahtExecuteEndless),
                                      tavik_sdl2::ACTION_NORMAL);
            station.AddActionListener("SAGUIWaitAfterGameDone",
                                      new tavik_sdl2::TahLambda([&](std::string, void*) { ++asked; },
                                                                tavik_sdl2::TActionHandler::ahtExecuteEndless),
                                      tavik_sdl2::ACTION_NORMAL);
        });
        Step(station, "New Game Init");
        Step(station, "AllowBets");
        OnLogic(station, [&] { EXPECT_EQ(station.pClient->AddBet(12, 3, 5), 0); });
        Step(station, "BetsClosing");
        Step(station, "CloseBets");
        // The jackpot controller announces a win of the station.
        OnLogic(station, [&] { station.GenerateAction("JackpotWon", reinterpret_cast<void*>(intptr_t(50000))); });
        ASSERT_TRUE(WaitFor([&] {
            return OnDraw<bool>(station, [&] {
                       auto* panel = dynamic_cast<TBottomPanel*>(station.pGUI->PlayerPanel());
                       return panel != nullptr && panel->JackpotWinIsShowing;
                   }) ||
                   (usleep(20000), false);
        }));
        sim.Control("sim.step", 1);   // the win number
        ASSERT_TRUE(WaitForState(station, "WaitForGUIDone")) << State(station);
        auto* pictures = dynamic_cast<TLastGames*>(station.GetModuleByName("LastGames1"));
        ASSERT_NE(pictures, nullptr);
        ASSERT_TRUE(WaitFor([&] { return pictures->IsScreenSnapshotCompleted() || (usleep(20000), false); }));
        // The screen is asked again and again; while the show runs it is not done.
        const int before = asked;
        ASSERT_TRUE(WaitFor([&] { return asked >= before + 3 || (usleep(20000), false); }));
        const bool showing = OnDraw<bool>(station, [&] {
            return dynamic_cast<TBottomPanel*>(station.pGUI->PlayerPanel())->JackpotWinIsShowing;
        });
        if (showing) {
            EXPECT_EQ(State(station), "WaitForGUIDone");
        }
        // The show ends on its own; then the round ends.
        EXPECT_TRUE(WaitForState(station, "New Game Init")) << State(station);
    });
    EXPECT_EQ(doneWhileShowing, 0) << "the round ended under the jackpot show";
}

} // namespace
} // namespace station_test
