#pragma once
// A message of up to three lines (top, centre, bottom) on a background
// image that fades in, stays for a given time or until touched, and fades
// out. Lines are text cells in a TrueType font or bitmap-font lines; a small
// note line under the text shows only while no time limit is pending. The
// pop-up box places itself next to the point last touched, clear of the
// buttons and the other message boxes shown.
#include <SDL2/SDL.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "TStyleListBox.h"

class TStyleGlyphLabel;
namespace tavik_sdl2 {
class TAppModule;
}

class TMessageBox : public TStyleListBox, public gcn::MouseListener {
public:
    TMessageBox(gcn::Container* parent, int x, int y, int width, int height, int columns, int lines,
                gcn::Image* background, gcn::Font* font, int topOffset, int borderWidth);
    TMessageBox(gcn::Container* parent, int x, int y, int width, int height, int columns, int lines, int textX,
                int textY, int textWidth, int textHeight, gcn::Image* background, const std::string& bitmapFont,
                int topOffset, int borderWidth);
    ~TMessageBox() override;

    void draw(gcn::Graphics* graphics) override;
    // Bitmap-font lines are child glyph labels, which fold their own look.
    bool foldsItsLook() const override { return typeid(*this) == typeid(TMessageBox); }
    bool hasModalFocus() const override { return isVisible(); }
    bool hasModalMouseInputFocus() const override { return isVisible(); }
    void mousePressed(gcn::MouseEvent& mouseEvent) override;
    void mouseReleased(gcn::MouseEvent& mouseEvent) override;

    int ShowMessage(const std::string& top, const std::string& centre, const std::string& bottom, int timeMs,
                    int topId, int centreId, int bottomId, int blinkInterval);
    int ShowMessage(int timeMs);
    void SetCaption(int column, int line, const std::string& text, int messageId);
    void setNoteCaption(const std::string& text);
    int HideMessage();
    int HideMessageNow();
    // The player's box carries a line too wide for it on over a free line;
    // the operator's boxes keep each line on its own line, as their texts
    // are laid out for.
    void SetBreaksLongLines(bool on) { mBreaksLongLines = on; }

    TStyleLabel* NoteLabel() const { return mpNoteLabel; }
    const std::vector<TStyleGlyphLabel*>& GlyphLines() const { return mpLabels; }

protected:
    void createNoteLabel();
    void SetLineText(int line, const std::string& text, int messageId);
    // Text cells: a line too wide for its cell goes on over a line the box
    // has free, broken after the last sentence (else word) that fits; the
    // lines shown stay centred in the box.
    void ShowCellLines(const std::string& top, const std::string& centre, const std::string& bottom, int topId,
                       int centreId, int bottomId);

    std::vector<TStyleGlyphLabel*> mpLabels;
    bool mGlyphs = false;
    TStyleLabel* mpNoteLabel = nullptr;
    // The text cells' places as built (three lines in lines 1 to 3).
    std::vector<int> mCellY;
    // The last text took other lines than three.
    bool mSpread = false;
    bool mBreaksLongLines = false;
};

class TPopupMessageBox : public TMessageBox {
public:
    // The box's size; its picture is painted to it.
    static constexpr int kWidth = 296;
    static constexpr int kHeight = 40;
    // The pixels it keeps between itself and what it keeps clear of.
    static constexpr int kGap = 4;

    bool foldsItsLook() const override { return typeid(*this) == typeid(TPopupMessageBox); }
    TPopupMessageBox(gcn::Container* parent, int x, int y, int width, int height, int columns, int lines,
                     gcn::Image* background, gcn::Font* font, int topOffset, int borderWidth);
    TPopupMessageBox(gcn::Container* parent, int x, int y, int width, int height, int columns, int lines,
                     gcn::Image* background, const std::string& bitmapFont, int topOffset, int borderWidth);
    ~TPopupMessageBox() override = default;

    int ShowMessage(const std::string& top, const std::string& centre, const std::string& bottom, int timeMs,
                    int topId, int centreId, int bottomId, int blinkInterval);
    int ShowMessageAt(int x, int y, const std::string& top, const std::string& centre, const std::string& bottom,
                      int timeMs, int topId, int centreId, int bottomId, int blinkInterval);
    int HideMessage();
    // Placed again once the turn that showed it is done: a box shown with
    // it in the same turn is kept clear of too.
    void logic() override;
    // Shaped as an action handler: a non-empty text as action data shows
    // alone on the centre line for 3.5 s at the touch point.
    void PopupMessage(std::string actionName, void* actionData, void* userData);

    // The place nearest to `wanted` inside the screen that keeps `gap`
    // pixels clear of each area; `wanted` pulled inside the screen when
    // every place lies over one.
    static SDL_Rect ClearPlace(SDL_Rect wanted, const SDL_Rect& screen, const std::vector<SDL_Rect>& keepClear,
                               int gap);

protected:
    // What a person must still see while the box shows: the buttons and
    // the other message boxes shown, in the parent's coordinates.
    std::vector<SDL_Rect> KeepClear() const;
    // The screen in the parent's coordinates.
    SDL_Rect Screen() const;

    tavik_sdl2::TAppModule* pHID = nullptr;
    SDL_Rect mOrigRect;
    SDL_Rect mWanted{0, 0, 0, 0};
    bool mPlacePending = false;
    int mPrevX = -1;
    int mPrevY = -1;
};
