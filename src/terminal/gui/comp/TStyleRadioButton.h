#pragma once
// The skinned option button: one of a group of which one is selected. It
// draws one of four skin images by state and a caption of one or two lines
// in a TrueType or a bitmap font, may carry a glow animation around the
// selected button, and reports a selection as an action with its id.
#include <cstdint>
#include <string>

#include <typeinfo>

#include "guisan.hpp"
#include "SDLTrueTypeFont.h"

#include "TLightBlinkID.h"

class TStyleGlyphLabel;
class TStyleSprite;

class TStyleRadioButton : public gcn::RadioButton {
public:
    TStyleRadioButton(const std::string& caption, const gcn::Color& textColor);
    TStyleRadioButton(const std::string& caption, gcn::Container* parent, int x, int y, int width, int height,
                      const std::string& glyphFontFile);
    ~TStyleRadioButton() override;

    void draw(gcn::Graphics* graphics) override;
    void drawBorder(gcn::Graphics*) override {}
    // A glowing sprite moves; glyph captions are not folded.
    int foldLook(uint64_t& hash) const override;
    bool foldsItsLook() const override { return typeid(*this) == typeid(TStyleRadioButton); }
    void fontChanged() override;
    void mouseClicked(gcn::MouseEvent& mouseEvent) override;
    void mousePressed(gcn::MouseEvent& mouseEvent) override;

    virtual void setSelected(bool selected);
    virtual void setLine2Font(gcn::Font* font);
    virtual unsigned int getAlignment() const { return FontAlignment; }
    virtual void setAlignment(unsigned int alignment) { FontAlignment = alignment; }
    virtual void setEnabled(bool enabled);
    virtual bool isEnabled() const;
    virtual void setCaption(const std::string& text);

    void setNormalImage(gcn::Image* image) { SwapImage(Normal, image); }
    void setHighImage(gcn::Image* image) { SwapImage(High, image); }
    void setDownImage(gcn::Image* image) { SwapImage(Down, image); }
    void setDisabledImage(gcn::Image* image) { SwapImage(Disabled, image); }
    void setLightBlinkDelay(TLightBlinkID mode);
    void setPadding(int padding) { mPadding = padding; }
    // The pictures stretched to the button's size instead of drawn at their own.
    void enableScale(bool scale) { mScale = scale; }
    void setGlowAnimation(TStyleSprite* sprite);
    TStyleGlyphLabel* GlyphLabel() const { return pGlyphLabel; }

    uint16_t UniversalKeyID = 0;
    std::string line2;
    bool Line2Visible = true;
    bool SensibleToMouseDown = true;
    bool ToggleMarkedOnClick = false;
    bool IgnoreMouseEvents = false;
    gcn::Color TextColor;
    gcn::Color TextColorSelected;
    gcn::Color TextColorDisabled;
    TStyleSprite* mpSpriteAnimation = nullptr;
    int drawTxtXOfset = 0;
    int drawTxtYOfset = 0;
    int drawBetweenLinesGap = 0;
    int TextW = 0;
    bool DrawHighInseadOfNormal = false;
    bool AlreadyDrawnSinceBecameMarked = false;
    int Tag = 0;

protected:
    void SwapImage(gcn::Image*& slot, gcn::Image* image);
    void SendLamp();
    // The image of the state (selected, highlighted, normal, disabled), or
    // null when a disabled button has none to show.
    gcn::Image* StateImage(bool& selectedImage);
    void DrawImage(gcn::Graphics* graphics, gcn::Image* image, int enlarge);
    void drawRadioButton(gcn::Graphics* graphics);
    void drawGlyphRadioButton(gcn::Graphics* graphics);

    gcn::Font* pLine2Font = nullptr;
    bool myEnabled = true;
    std::string sTmpEventId;
    gcn::Font* pFont = nullptr;
    TStyleGlyphLabel* pGlyphLabel = nullptr;
    TStyleGlyphLabel* pGlyphLabelLine2 = nullptr;
    unsigned int FontAlignment = 1;
    int textW = 0;
    int textX = 0;
    int textY = 0;
    bool mScale = false;
    int mPadding = 0;
    int mSelectedOffsetPx = 0;
    uint8_t LightBlinkDelay = 0;
    gcn::Image* High = nullptr;
    gcn::Image* Down = nullptr;
    gcn::Image* Normal = nullptr;
    gcn::Image* Disabled = nullptr;
};
