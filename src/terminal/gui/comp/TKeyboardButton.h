#pragma once
// One key of the on-screen keyboard: a drawable component (not a toolkit
// widget) that the keyboard creates, places, hit-tests and draws. It shows
// a background (normal, pressed, disabled), a main symbol in a bold font and
// optional small Shift and Alt symbols, or a picture instead of its main
// symbol, and carries the key codes the keyboard sends. Letter keys follow
// the keyboard's Shift and Caps Lock state.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <string>

#include "TGuiComponent.h"

class Tlabel;

namespace gcn {
class Container;
}

// The text with every byte that does not belong to a valid UTF-8 sequence
// left out, so that no key ever shows or sends broken text.
std::string ValidUTF8(const std::string& text);

class TKeyboardButton : public tavik_sdl2::TGuiComponent {
public:
    TKeyboardButton(gcn::Container* parentKeyboard, SDL_Renderer* renderer, const std::string& symbol, int x, int y,
                    int width, int height, bool forcedDisabled, const std::string& name);
    ~TKeyboardButton() override = default;

    void draw() override;
    bool MarksItsChanges() const override { return true; }
    void setX(int x) override;
    void setY(int y) override;

    void setShiftSymbol(const std::string& symbol);
    void setAltSymbol(const std::string& symbol);
    // -1 left, 0 centre, 1 right.
    void setAlignment(int alignment);
    void setIsEnabled(bool enabled);
    bool getIsEnabled() const { return mEnabled; }
    void setIsLetter(bool letter);
    bool getIsLetter() const { return misLetterKey; }
    void setModifier(const uint32_t* modifiers) { mModifiers = modifiers; }
    void setOverrideFont(TTF_Font* font);
    void setOverrideFontColor(SDL_Color color);
    void setOverrideImage(SDL_Texture* image, float scale, float rotation, SDL_Texture* disabledImage);
    void setOverrideImageFlip(SDL_RendererFlip flip) { mFlip = flip; }
    void setRenderScale(float scale);
    void setPressed(bool pressed);
    bool isPressed() const { return pressedFlag; }

    Tlabel* MainLabel() const { return mainLabel; }
    Tlabel* ShiftLabel() const { return shiftLabel; }
    Tlabel* AltLabel() const { return altLabel; }
    const SDL_Rect& OverrideRect() const { return mOverrideDisplayDestRect; }
    float OverrideScale() const { return mOverrideScale; }

    int32_t Keycode = 0;
    int32_t ShiftKeycode = 0;
    int32_t AltKeycode = 0;

    // Shared by every key; set by the keyboard when it loads.
    static TTF_Font* pBoldKeyFont;
    static TTF_Font* pRegularKeyFont;
    static SDL_Texture* pKeyBackground;
    static SDL_Texture* pKeyPressedBackground;
    static SDL_Texture* pKeyBackgroundDisabled;
    static SDL_Rect pKeyBackgroundSize;

protected:
    void FoldOwnState(uint64_t& hash) const override;
    void updateAlignment();
    void adjustOverrideImage();
    void applyLetterCase();
    Tlabel* MakeLabel(const std::string& text, TTF_Font* font, const std::string& suffix);

    const uint32_t* mModifiers = nullptr;
    bool mEnabled = true;
    bool mForcedDisable = false;
    bool lastCaps = false;
    bool hasShiftSymbol = false;
    bool hasAltSymbol = false;
    bool misLetterKey = false;
    std::string mSymbol;
    std::string mShiftSymbol;
    std::string mAltSymbol;
    Tlabel* mainLabel = nullptr;
    Tlabel* shiftLabel = nullptr;
    Tlabel* altLabel = nullptr;
    gcn::Container* mParentKeyboard = nullptr;
    SDL_Texture* mOverrideDisplay = nullptr;
    SDL_Texture* mOverrideDisplayDisabled = nullptr;
    SDL_Texture* mQueuedUpdate = nullptr;
    SDL_Rect mOverrideSize = {0, 0, 0, 0};
    SDL_Rect mOverrideDisplayDestRect = {0, 0, 0, 0};
    float mOverrdeDisplayRotation = 0;
    float mOverrideScale = 1;
    SDL_RendererFlip mFlip = SDL_FLIP_NONE;
    SDL_Color mColor = {255, 255, 255, 255};
    bool pressedFlag = false;
    int alignment = 0;
    float renderScale = 1.0f;
};
