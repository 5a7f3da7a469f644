// The F6 screenshot in the whole station: the key, pressed again and again
// before the win number, asks the draw thread for one picture at a time; the
// picture is the player screen, and the round goes on.
#include "StationHarness.h"

#include <SDL2/SDL_image.h>

#include <filesystem>
#include <set>
#include <string>

#include "terminal/gui/TLastGames.h"
#include "terminal/gui/TSystemGUI.h"

namespace station_test {
namespace {

class StationScreenshot : public StationFixture {
protected:
    void Step(StationUnderTest& station, const char* state)
    {
        sim.Control("sim.step", 1);
        ASSERT_TRUE(WaitForState(station, state)) << State(station);
    }

    static void PressF6()
    {
        for (uint32_t type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = SDLK_F6;
            e.key.keysym.scancode = SDL_SCANCODE_F6;
            ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        }
    }

    std::vector<std::string> Screenshots() const
    {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder + "/games"))
            if (entry.path().filename().string().rfind("screenshoot", 0) == 0)
                files.push_back(entry.path().string());
        return files;
    }
};

// Distinct colours in a picture: the player screen has many, an empty or
// failed capture one.
size_t Colours(const std::string& file)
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

TEST_F(StationScreenshot, F6AroundTheWinNumberTakesPicturesAndThePlayGoesOn)
{
    PayIn(1000);
    sim.Control("sim.goto", 0);
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        Step(station, "New Game Init");
        Step(station, "AllowBets");
        OnLogic(station, [&] { EXPECT_EQ(station.pClient->AddBet(12, 3, 5), 0); });
        Step(station, "BetsClosing");
        Step(station, "CloseBets");
        // A key held down or hammered: thirty presses in the queue at once.
        for (int i = 0; i < 30; ++i)
            PressF6();
        sim.Control("sim.step", 1);   // the win number
        ASSERT_TRUE(WaitForState(station, "New Game Init")) << State(station);

        auto* pictures = dynamic_cast<TLastGames*>(station.GetModuleByName("LastGames1"));
        ASSERT_NE(pictures, nullptr);
        ASSERT_TRUE(WaitFor([&] {
            bool pending = true;
            OnLogic(station, [&] { pending = pictures->ScreenshotPending(); });
            return (!pending && !Screenshots().empty()) || (usleep(20000), false);
        }));
        pictures->WaitForWriters();
        // One picture asked for at a time: the presses that come while one is
        // taken ask for nothing more.
        EXPECT_LE(Screenshots().size(), 5u);
        for (const std::string& file : Screenshots())
            EXPECT_GT(Colours(file), 20u) << file << ": not the player screen";

        // The station plays on: the next round opens its bets.
        sim.Control("sim.step", 1);
        sim.Control("sim.step", 1);
        Step(station, "New Game Init");
        Step(station, "AllowBets");
    });
}

} // namespace
} // namespace station_test
