#pragma once
// The system GUI screen module, in its least form: it owns the station's one
// window, shows the loader while the station starts, draws the GUI module's
// components and answers the game flow's end-of-round handshake. Panels,
// overlays and the widget toolkit come with the full system GUI.
#include <SDL2/SDL.h>

#include <cstdint>
#include <string>

#include "TMenuGUI.h"

class TTerminalLoader;

class TSystemGUI : public TMenuGUI {
public:
    // Opens no window and loads nothing: Load does, on the draw thread.
    TSystemGUI() = default;

    // Opens the window on the display chosen by SCREEN_INDEX and shows the
    // loader; 0 on success, the window creation's error otherwise.
    int Load(void* loadData) override;
    // Frees the window and everything drawn in it before SDL shuts down.
    int Unload() override;

    // The screens of the station, on the draw thread once the modules exist:
    // the loader's last text, the sound, the answers to the game flow.
    int LoadGUI();
    // Top, centre and bottom texts for a time; nothing while there is no
    // message box.
    void ShowMessage(const std::string& top, const std::string& centre, const std::string& bottom,
                     uint32_t showMs, int topId = -1, int centreId = -1, int bottomId = -1, uint32_t blinkMs = 0);
    // The betting board "BoardGraphics1" the client and the playboard draw
    // on; on the logic thread, before the run, like every module.
    int CreateBoard();
    // The screens are done with the round: "OnGUIAfterGameDone".
    void CheckGUIAfterGameDone();

    TTerminalLoader* TerminalLoader() const { return mLoader; }

    // The table and racetrack pictures of the style (class-wide).
    static SDL_Surface* psfcNormal;
    static SDL_Surface* psfcHover;
    static SDL_Surface* psfcDisabled;
    static SDL_Surface* psfcWin;
    static SDL_Surface* psfcTrackNormal;
    static SDL_Surface* psfcTrackHover;
    static SDL_Surface* psfcTrackDisabled;
    static SDL_Surface* psfcTrackWin;

private:
    TTerminalLoader* mLoader = nullptr;
};
