#pragma once
// The operator menu's touch keyboard: built from the style's layout file,
// it lies off screen and slides in at the bottom (or top) edge. A touched
// key is raised as an action with its key code and posted as an SDL key
// event, so the focused text field gets it like a hardware key. Modifier
// keys toggle bits of one modifier word; a hexadecimal mode leaves only the
// digits, A to F and the editing keys. Driven by "ToggleKeyboard".
#include <SDL2/SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "guisan.hpp"
#include "terminal/gui/comp/TStyleContainer.h"

class TKeyboardButton;

enum TKeyboardState {
    KEYBOARD_HIDDEN = 0,
    KEYBOARD_MOVING_INTO_PLACE = 1,
    KEYBOARD_SHOWN = 2,
    KEYBOARD_MOVING_TO_OPPOSITE_SIDE = 3,
    KEYBOARD_MOVING_OFF_SCREEN = 4,
    KEYBOARD_UNDEFINED_STATE = 5
};

class TKeyboard : public TStyleContainer, public gcn::MouseListener {
public:
    static constexpr int MAX_ROWS = 6;

    TKeyboard(gcn::Container* parent, int x, int y, int width, int height);
    ~TKeyboard() override;

    void draw(gcn::Graphics* graphics) override;
    void drawLogic(gcn::Graphics* graphics) override;
    // Its keys' drawn states; moving while it or its move button slides.
    int foldLook(uint64_t& hash) const override;
    bool foldsItsLook() const override { return typeid(*this) == typeid(TKeyboard); }
    bool hasModalFocus() const override { return gcn::Widget::isVisible(); }
    bool hasModalMouseInputFocus() const override { return gcn::Widget::isVisible(); }
    void keyPressed(gcn::KeyEvent& keyEvent) override;
    void keyReleased(gcn::KeyEvent& keyEvent) override;
    void mousePressed(gcn::MouseEvent& mouseEvent) override;
    void mouseDragged(gcn::MouseEvent& mouseEvent) override;
    void mouseReleased(gcn::MouseEvent& mouseEvent) override;

    // 0 on success, 1 on failure (no renderer, no or bad layout).
    int Load(void* data);
    int Unload();
    TKeyboardState getState() const;
    void ToggleShown();
    uint32_t getModifiers() const { return modifiers; }
    TKeyboardButton* findButtonByName(const std::string& name) const;
    static int32_t keycodeFromKeyName(const std::string& name, uint32_t modifierBits);
    TKeyboardButton* getKeyAt(int x, int y);
    // Seconds into a new slide of that range at which the keyboard stands
    // where it stands now.
    double timeOfAnimAtCurrentPosition(const SDL_Point& newRange) const;
    void performKeyClick(TKeyboardButton* key, bool pressed);
    void releaseKey();
    void handleToggleAction(std::string name, void* data, void* userData);

    const std::vector<TKeyboardButton*>& Keys() const { return KeyList; }
    TKeyboardButton* MoveButton() const { return moveButton; }
    TKeyboardButton* CloseButton() const { return closeButton; }
    TKeyboardButton* ConsoleButton() const { return consoleButton; }
    int RowStart(int row) const { return rowStart[row]; }
    int LowerBounds() const { return mLowerBounds; }
    int WidestRow() const { return mWidestRow; }
    bool IsBottom() const { return isBottom; }

    // The slide curve: 0 to 1 over 700 ms, fast at first.
    static double SlideProgress(double seconds);

    static SDL_Texture* mArrowTexture;
    static SDL_Texture* mArrowDisabledTexture;
    static SDL_Texture* mPenguinTexture;
    static SDL_Texture* mPenguinDisabledTexture;

protected:
    void StartSlide(int from, int to, uint32_t now);
    // Turns a running slide to a new range, going on from where it stands.
    void TurnSlide(int from, int to, uint32_t now);
    void StartHexMode();
    void EndHexMode();
    void ShowModifierKeys();
    int ScreenHeight() const;

    TKeyboardButton* moveButton = nullptr;
    TKeyboardButton* closeButton = nullptr;
    TKeyboardButton* consoleButton = nullptr;
    std::vector<TKeyboardButton*> KeyList;
    // Keys of a layout that was unloaded: still owned, deleted with the keyboard.
    std::vector<TKeyboardButton*> mUnloadedKeys;
    int rowStart[MAX_ROWS] = {};
    int rowSizes[MAX_ROWS] = {};
    int rowButtons[MAX_ROWS] = {};
    int rowCount = 0;
    int spacingV = 0;
    int spacingH = 0;
    TKeyboardButton* lastPressedButton = nullptr;
    bool wasSwitchKeyPressed = false;
    bool mMouseDown = false;
    uint32_t modifiers = 0;
    int mMargin = 0;
    uint32_t mModsBeforeHEX = 0;
    int mLowerBounds = 0;
    int mWidestRow = 0;
    bool isAnimating = false;
    uint32_t animStart = 0;
    SDL_Point animRanges = {0, 0};
    bool isAnimatingMoveButton = false;
    uint32_t moveAnimStart = 0;
    bool isBottom = true;
    bool mLoaded = false;
};
