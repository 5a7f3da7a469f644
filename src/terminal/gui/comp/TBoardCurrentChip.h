#pragma once
// A small animated marker drawn over one screen point: the current bet
// position, or the eraser under the finger. It cycles its own frames or
// hands the work to a sprite, and remembers the grid position it stands on.
#include <SDL2/SDL.h>

#include <cstdint>
#include <string>
#include <vector>

class TStyleSprite;

class TBoardCurrentChip {
public:
    // Frame mode: frames added with addFrame, one every refreshMS.
    TBoardCurrentChip(int w, int h, uint32_t refreshMS);
    // Sprite mode, on the sprite file.
    TBoardCurrentChip(int w, int h, const std::string& spriteFilename);
    ~TBoardCurrentChip();
    TBoardCurrentChip(const TBoardCurrentChip&) = delete;
    TBoardCurrentChip& operator=(const TBoardCurrentChip&) = delete;

    // The marker owns the frame.
    int addFrame(SDL_Texture* frame);
    // A negative screen point hides the marker.
    int setCurrent(int guiX, int guiY, int betX, int betY);
    // DrawFrame, then Tick unless a sprite draws itself.
    int draw();
    // The shown sprite draws itself, else the current frame at the marker's point.
    int DrawFrame();
    bool SpriteShown() const;
    int drawCurrent(int x, int y);
    // The next frame once the period has passed since the last change.
    void Tick();
    // Where and which frame the next draw shows, folded; true while the
    // look moves with time (a frame change due, a shown sprite).
    bool FoldLook(uint64_t& hash) const;
    // Shown at a point (a negative point hides it).
    bool Shown() const { return x >= 0 && y >= 0; }
    // The screen rectangle a frame is drawn on.
    SDL_Rect Rect() const { return SDL_Rect{x - w / 2, y - h / 2, w, h}; }

    int getBetX() const { return betX; }
    int getBetY() const { return betY; }
    int getX() const { return x; }
    int getY() const { return y; }
    int FrameCount() const { return static_cast<int>(pChipFrames.size()); }
    int CurrentFrame() const { return curFrame; }

private:
    TStyleSprite* mpSprite = nullptr;
    int w, h;
    int x = -1, y = -1;
    int betX = -1, betY = -1;
    int curFrame = 0;
    uint32_t refreshMS;
    uint32_t LastRefresh = 0;
    std::vector<SDL_Texture*> pChipFrames;
};
