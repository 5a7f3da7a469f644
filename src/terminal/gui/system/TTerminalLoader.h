#pragma once
// The start-up splash: the style's logo in the middle and one status line at
// the bottom, which follows the log while the station loads.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <exception>
#include <string>

#include "TGuiComponent.h"

class Tlabel;

enum ELoaderInfoLabelBehavior { FIXED = 0, TAKE_LAST_LOG = 1 };

// Thrown out of the player screen's build when the station is to end while
// the screen still loads: the build stops at the step it is in.
struct TStartAbandoned : std::exception {
    const char* what() const noexcept override { return "the start was given up: the station ends"; }
};

class TTerminalLoader : public tavik_sdl2::TGuiComponent {
public:
    TTerminalLoader(SDL_Renderer* renderer, int x, int y, int width, int height, const std::string& name);
    ~TTerminalLoader() override;

    void SetDisplayMessage(const std::string& text);
    void SetBehavior(ELoaderInfoLabelBehavior mode) { mBehaviorMode = mode; }
    ELoaderInfoLabelBehavior Behavior() const { return mBehaviorMode; }
    std::string DisplayMessage() const;
    // While on, a frame of the loader drawn once the station is to end stops
    // the build that drew it (TStartAbandoned): the player screen's build
    // draws the loader between its steps.
    void StopTheBuildOnEnd(bool on) { mStopsTheBuild = on; }

    void drawLogic() override;
    void draw() override;
    bool MarksItsChanges() const override { return true; }

protected:
    void FoldOwnState(uint64_t& hash) const override { FoldValue(hash, mLogoTexture); }

private:
    SDL_Texture* mLogoTexture = nullptr;
    Tlabel* mStatusLabel = nullptr;
    TTF_Font* mFont = nullptr;
    ELoaderInfoLabelBehavior mBehaviorMode = FIXED;
    bool mStopsTheBuild = false;
};
