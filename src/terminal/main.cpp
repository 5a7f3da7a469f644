// Entry point of the roulette player station. Until the station's own
// application class exists it runs the database-backed framework alone: the
// station database (an embedded file built on first run unless DB_SRV names
// a server), the system GUI's window, the logic loop, the signals and the
// event pump, ending on a quit event, Escape or a terminating signal.
#include "TAppGuiModule.h"
#include "TDBApplication.h"
#include "TRouletteDBSrv.h"
#include "terminal/gui/TSystemGUI.h"

#include <SDL2/SDL.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>

namespace {

// Without any display the window is drawn on SDL's offscreen display.
void UseVirtualDisplayWhenThereIsNone()
{
    auto unset = [](const char* name) {
        const char* value = std::getenv(name);
        return value == nullptr || *value == '\0';
    };
    if (unset("DISPLAY") && unset("WAYLAND_DISPLAY") && unset("SDL_VIDEODRIVER"))
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

class FrameworkApplication : public TDBApplication {
public:
    // The draw thread calls DrawOnce: it ends before this part goes.
    ~FrameworkApplication() override { StopDrawThread(); }

    int Init() override
    {
        TLogManager::Init(LogFile(), nullptr, nullptr, true);
        // The database address and the scrambled credentials, as the start
        // script sets them; they stay scrambled until the connection is made.
        const std::pair<const char*, const char*> fromEnvironment[] = {
            {"DB_SRV", "DBServer"}, {"DB_UNAME", "DBUser"}, {"DB_PASS", "DBPass"}};
        for (const auto& [variable, parameter] : fromEnvironment) {
            const char* value = std::getenv(variable);
            if (value != nullptr && *value != '\0')
                SetParam(parameter, value, PARAM_CACHE);
        }
        if (InitDB<TRouletteDBSrv>() != 0) {
            std::printf("The station database could not be opened.\n");
            return -1;
        }
        if (RegisterWithDB("TERMINAL", {"STANDALONE", "REMOTE_CONTROL"}) < 0)
            TLogManager::WriteLog(4, 0, "The station could not register with the database.");
        UseVirtualDisplayWhenThereIsNone();
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            std::printf("SDL_Init failed: %s\n", SDL_GetError());
            return -1;
        }
        if (SetGUI<TSystemGUI>(nullptr) != 0)
            return -1;
        int loadData = 0;
        if (LoadGUI(&loadData) != 0) {
            std::printf("The window could not be opened: %s\n", SDL_GetError());
            return -1;
        }
        TLogManager::WriteLog(3, 0, "Station framework started.");
        return 0;
    }

    int RunOnce() override
    {
        while (ProcessNextEvent() != 0) {
            bool escape = LastEvent.type == SDL_KEYDOWN && LastEvent.key.keysym.sym == SDLK_ESCAPE;
            if (LastEvent.type == SDL_QUIT || escape) {
                mQuitRequested = true;
                terminate(tavik_sdl2::DEFAULT, false);
                return 1;
            }
        }
        return 0;
    }

    int DrawOnce() override { return GUI() != nullptr ? GUI()->draw() : 1; }

    // The run ended on a quit event or Escape. The draw thread's own result
    // then depends on whether it saw the end inside a frame, so it is no
    // measure of a normal end.
    bool QuitRequested() const { return mQuitRequested; }

private:
    std::atomic<bool> mQuitRequested{false};
};

} // namespace

int main()
{
    setenv("TZ", "UTC", 1);
    tzset();
    std::srand(static_cast<unsigned int>(std::time(nullptr)));

    FrameworkApplication app;
    try {
        if (app.Init() != 0) {
            // No run: the draw thread stops drawing the loader and ends.
            app.setStatus(tavik_sdl2::TApplication::APP_QUIT);
            return -2;
        }
    } catch (const std::exception& e) {
        std::printf("Initialisation failed: %s\n", e.what());
        return -4;
    } catch (...) {
        return -4;
    }
    try {
        // A quit event or Escape is the normal end of this program.
        int result = app.Run();
        return app.QuitRequested() ? 0 : result;
    } catch (const std::exception& e) {
        std::printf("Run failed: %s\n", e.what());
        return -6;
    } catch (...) {
        return -6;
    }
}
