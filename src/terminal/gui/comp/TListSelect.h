/*
 * Declares a list widget that keeps two views of its state: mSelectedIndex, a whole item number,
 * and mSelectionPosition, a float that can stand between two items while the drum moves. Items
 * live in mValues as pointers and are reached from outside through the add, insert and remove
 * methods or the read-only item(). Key and mouse handlers, NextValue, PrevValue and
 * setSelectedIndex are the ways in; the two std::function members take an int and serve as ways
 * out.
 */
#pragma once
// A drum-style selector: a column of items (texts or pictures) scrolls
// behind a band in the middle, and the item in the band is the selection.
// It turns with swipes (with inertia), the arrow bars at the top and the
// bottom, the red and black keys, or a panel's key navigation.
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "guisan.hpp"
#include "SDLTrueTypeFont.h"

#include "TActionElement.h"
#include "TAnimation.h"
#include "TLightBlinkID.h"

// Named only through pointers here, so the full type is not needed in this header.
class TBitmapFont;

// The easing of the drum's scroll tween (detents at whole items) and of the
// switch tween.
float scroll_function(const tavik_sdl2::TAnimation& animation, float t);
float switch_function(const tavik_sdl2::TAnimation& animation, float t);

class TListSelect : public gcn::Widget,
                    public gcn::KeyListener,
                    public gcn::MouseListener,
                    public gcn::FocusListener,
                    public gcn::ActionListener,
                    public TActionElement {
public:
    class ListDisplayValue {
    public:
        ListDisplayValue() = default;
        ~ListDisplayValue();
        // A copy would hold the same raw Image pointer as its source. With copying deleted and a
        // destructor declared there is no implicit move either, so a growing vector could not hold
        // these by value; mValues holds pointers instead.
        ListDisplayValue(const ListDisplayValue&) = delete;
        ListDisplayValue& operator=(const ListDisplayValue&) = delete;
        void setImage(gcn::Image* image);
        gcn::Image* getImage() const { return Image; }

        std::string Name;
        int Width = 0;
        int Height = 0;
        bool IsTextual = false;
        gcn::Color Color;

    private:
        gcn::Image* Image = nullptr;
    };

    TListSelect(gcn::Container* parent, int x, int y, int width, int height, int itemHeight,
                const std::string& changeSound);
    ~TListSelect() override;

    void draw(gcn::Graphics* graphics) override;
    // Deliberately empty, so the border drawing inherited from the widget base is replaced by
    // nothing.
    void drawBorder(gcn::Graphics*) override {}
    // Moving while the drum turns (and until a draw has seen its end).
    int foldLook(uint64_t& hash) const override;
    // True for exactly this class: typeid looks at the object's real type, so a subclass answers
    // false until it overrides this, and its extra drawing is not taken as covered by foldLook.
    bool foldsItsLook() const override { return typeid(*this) == typeid(TListSelect); }
    void keyReleased(gcn::KeyEvent& keyEvent) override;
    void mousePressed(gcn::MouseEvent& mouseEvent) override;
    void mouseReleased(gcn::MouseEvent& mouseEvent) override;
    void mouseClicked(gcn::MouseEvent& mouseEvent) override;
    void action(const gcn::ActionEvent& actionEvent) override;

    bool IsHighlighted() override { return DrawHighInseadOfNormal; }
    void setHighlighted(bool highlighted) override { DrawHighInseadOfNormal = highlighted; }
    bool IsVisible() override { return isVisible(); }
    bool IsEnabled() override { return isEnabled(); }
    bool IsLocked() override { return false; }
    // Acts through the widget's own action event, so registered action listeners hear it.
    void DoAction() override { generateAction(); }
    void OnNextPageButton(int direction) override;

    void addItem(const std::string& name, gcn::Image* picture, const gcn::Color& color);
    void insertItem(int index, const std::string& name, gcn::Image* picture, const gcn::Color& color);
    void removeItem(int index);
    void removeAllItems();
    int numItems() const { return static_cast<int>(mValues.size()); }
    const ListDisplayValue* item(int index) const;
    void setSelectedIndex(int index);
    int getSelectedIndex() const { return mSelectedIndex; }
    float SelectionPosition() const { return mSelectionPosition; }
    bool IsScrolling() const;
    void NextValue();
    void PrevValue();
    void setFont(TTF_Font* font);
    void setFont(TBitmapFont* font, bool closePrevious);
    void setLightBlinkDelay(TLightBlinkID mode);

    uint16_t UniversalKeyID = 0;
    bool blinkParameter = false;
    std::string ImagePath;
    gcn::Color TextColor;
    gcn::Color TextColorDisabled;
    int drawBackgroundImageXOfset = 0;
    int drawBackgroundImageYOfset = 0;
    int Alpha = 255;
    std::string SelectChangeSound;
    bool DrawHighInseadOfNormal = false;
    std::function<void(int)> mCallbackChanged;
    std::function<void(int)> mCallbackAnimComplete;

protected:
    ListDisplayValue* createItem(const std::string& name, gcn::Image* picture, const gcn::Color& color);
    void RenderName(ListDisplayValue* value);
    void redrawTextualItems();
    void doSwipeUpdate(int distance);
    // The cast comes before the subtraction, so an empty list gives -1.0 and not a wrapped
    // unsigned number; three items give 2.0.
    float LastIndex() const { return static_cast<float>(mValues.size()) - 1.0f; }

    // Starts at -1, which is no valid index, as a new list has no items.
    int mSelectedIndex = -1;
    int mLastSound = -1;
    uint32_t mTimeAtChange = 0;
    float mSelectionPosition = 0;
    std::vector<ListDisplayValue*> mValues;
    bool mScale = false;
    int mPadding = 0;
    int mItemHeight = 0;
    int mButtonHeight = 42;
    bool mPressed = false;
    bool mMouseDown = false;
    uint8_t LightBlinkDelay = 0;
    TTF_Font* pFont = nullptr;
    TBitmapFont* pFontBM = nullptr;
    tavik_sdl2::TAnimation mSwitchAnimation;
    tavik_sdl2::TAnimation mScrollAnimation;
};
