#pragma once
// The help pages "Help1": full-screen pictures per language over the player
// screen, leafed through with touch areas drawn in the pictures, swipes or
// hardware buttons. One picture holds all slides of a language, stacked or
// side by side, each of the screen's size.
#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "TAppModule.h"
#include "TGuiComponent.h"

class TLangMessages;
class TAnyGameClient;

class THelpSystem2 : public tavik_sdl2::TGuiComponent, public tavik_sdl2::TAppModule {
public:
    struct Area {
        int x0, x1, y0, y1;
        constexpr bool Holds(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
    };
    // The next, close and previous touch areas a style's help pictures show;
    // false for the styles that use the small corner areas.
    struct Areas {
        Area next, close, previous;
    };
    static bool AreasOf(int flavour, Areas& areas);
    // The other styles leaf with three keys in the top corner and close on a
    // touch below them.
    struct CornerKeys {
        Area first, previous, next;
    };
    static constexpr CornerKeys kCornerKeys{{909, 1023, 1, 30}, {909, 1023, 32, 79}, {909, 1023, 82, 125}};
    static constexpr int kCornerCloseFromY = 131;

    THelpSystem2(SDL_Renderer* renderer, int x, int y, int w, int h, const std::string& name);
    ~THelpSystem2() override;

    int Load(void* initData) override;
    int Unload() override;
    int Ioctl(unsigned int id, unsigned long param) override;
    void draw() override;
    bool MarksItsChanges() const override { return false; }
    void onShow() override;
    void onHide() override;
    virtual void Show();
    virtual void Hide();
    void HideOnlyIfBets();

    int ShowHelp(int language);
    // 0 when the image of the language (or a fall-back) gave slides.
    int LoadLangImage(int language, int slideW, int slideH);
    int ReloadDisplay(bool destroyOnly);
    void FirstHelp();
    int NextHelp();
    int PrevHelp();
    void _Hide();
    double GetCurrentOffset(double t);

    int SlideCount() const { return SlidesCount; }
    int Position() const { return SwipePosition; }
    int Language() const { return CurrentLang; }
    bool Animating() const { return SwipeReleaseTS != 0; }

private:
    SDL_Texture* GetSlideFromImage(int index);
    void ActionShow();
    void ActionHide();

    int CurrentLang = -1;
    SDL_Surface* pHelpSurface = nullptr;
    std::vector<SDL_Texture*> pHelpTextures;
    int ScreenW = 0;
    int ScreenH = 0;
    int SlidesCount = 0;
    bool mStacked = false;
    int SlideW = 0;
    int SlideH = 0;
    int SwipePosition = 0;
    int SwipeOffset = 0;
    uint32_t SwipeReleaseTS = 0;
    double SwipeVelocity = 0;
    uint32_t SwipeDurationTS = 0;
    double SwipeFallofFactor = 0;
    TLangMessages* pLangMessages = nullptr;
    TAnyGameClient* pClient = nullptr;
};
