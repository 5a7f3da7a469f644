#pragma once
// The start-up splash: the style's logo in the middle and one status line at
// the bottom, which follows the log while the station loads.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <string>

#include "TGuiComponent.h"

class Tlabel;

enum ELoaderInfoLabelBehavior { FIXED = 0, TAKE_LAST_LOG = 1 };

class TTerminalLoader : public tavik_sdl2::TGuiComponent {
public:
    TTerminalLoader(SDL_Renderer* renderer, int x, int y, int width, int height, const std::string& name);
    ~TTerminalLoader() override;

    void SetDisplayMessage(const std::string& text);
    void SetBehavior(ELoaderInfoLabelBehavior mode) { mBehaviorMode = mode; }
    ELoaderInfoLabelBehavior Behavior() const { return mBehaviorMode; }
    std::string DisplayMessage() const;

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
};
