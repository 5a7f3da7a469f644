// Entry point of the roulette player station. Until the station's own
// application class exists it runs the framework alone: the logic loop, the
// signals and the event pump, ending on a quit event, Escape or a
// terminating signal.
#include "TApplication.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>

namespace {

class FrameworkApplication : public tavik_sdl2::TApplication {
public:
    int Init() override
    {
        TLogManager::Init(LogFile(), nullptr, nullptr, true);
        if (SDL_Init(SDL_INIT_EVENTS) != 0) {
            std::printf("SDL_Init failed: %s\n", SDL_GetError());
            return -1;
        }
        TLogManager::WriteLog(3, 0, "Station framework started.");
        return 0;
    }

    // Nothing to load yet: straight on to the run.
    void Startup() override { setStatus(APP_STARTUP); }

    int RunOnce() override
    {
        while (ProcessNextEvent() != 0) {
            bool escape = LastEvent.type == SDL_KEYDOWN && LastEvent.key.keysym.sym == SDLK_ESCAPE;
            if (LastEvent.type == SDL_QUIT || escape) {
                terminate(tavik_sdl2::DEFAULT, false);
                return 1;
            }
        }
        return 0;
    }

    int DrawOnce() override { return 0; }
};

} // namespace

int main()
{
    setenv("TZ", "UTC", 1);
    tzset();
    std::srand(static_cast<unsigned int>(std::time(nullptr)));

    FrameworkApplication app;
    try {
        if (app.Init() != 0)
            return -2;
    } catch (const std::exception& e) {
        std::printf("Initialisation failed: %s\n", e.what());
        return -4;
    } catch (...) {
        return -4;
    }
    try {
        // A quit event or Escape is the normal end of this program.
        int result = app.Run();
        return result == 1 ? 0 : result;
    } catch (const std::exception& e) {
        std::printf("Run failed: %s\n", e.what());
        return -6;
    } catch (...) {
        return -6;
    }
}
