#pragma once
// The push button of every screen: skin images for its normal, highlighted,
// pressed and disabled looks; a caption as TrueType text rendered into
// cached textures, as bitmap-font text through two glyph labels, or as
// pictures; an optional second line (the name of the matching hardware
// key); a click sound; the lamp of its hardware key; a long press that
// toggles a highlight; auto-repeat while held. As a key-navigation element
// the hardware buttons can highlight and trigger it.
#include <cstdint>
#include <string>
#include <typeinfo>

#include "guisan.hpp"
#include "SDLTrueTypeFont.h"

#include "TActionElement.h"
#include "TLightBlinkID.h"

class TLangMessages;
class TStyleGlyphLabel;

class TStyleButton2 : public gcn::Button, public gcn::ActionListener, public TActionElement {
public:
    // The id a disabled button (or a long-pressed one) acts under.
    static const char* const DisabledId;

    TStyleButton2(const std::string& caption, const gcn::Color& textColor, const std::string& clickSound);
    // A bitmap-font button: its two glyph labels are made in the parent
    // (hidden there; the button draws them). The owner adds the button.
    TStyleButton2(const std::string& caption, gcn::Container* parent, int x, int y, int w, int h,
                  const std::string& glyphFontFile, const std::string& clickSound);
    ~TStyleButton2() override;

    void draw(gcn::Graphics* graphics) override;
    void drawLogic(gcn::Graphics* graphics) override;
    // A held press changes the look with time; glyph captions are not folded.
    int foldLook(uint64_t& hash) const override;
    bool foldsItsLook() const override { return typeid(*this) == typeid(TStyleButton2); }
    void drawBorder(gcn::Graphics*) override {}
    bool isFocused() const override { return mPressed; }
    void fontChanged() override;
    void mousePressed(gcn::MouseEvent& mouseEvent) override;
    void mouseReleased(gcn::MouseEvent& mouseEvent) override;

    void action(const gcn::ActionEvent& actionEvent) override;
    virtual void setLine2Font(gcn::Font* font);
    virtual void setEnabled(bool enabled);
    virtual bool isEnabled() const;

    bool IsHighlighted() override { return DrawHighInseadOfNormal; }
    void setHighlighted(bool highlighted) override { DrawHighInseadOfNormal = highlighted; }
    bool IsVisible() override { return isVisible(); }
    bool IsEnabled() override { return isEnabled(); }
    bool IsLocked() override { return false; }
    void DoAction() override { generateAction(); }

    void setCaption(const std::string& text, int messageId = 0);
    const std::string& getCaption() const { return LocalCaption; }
    void setCaption2(const std::string& text);
    const std::string& getCaption2() const { return line2; }
    void setImageCaption(const std::string& text, int messageId);

    void setNormalImage(gcn::Image* image) { SwapImage(Normal, image); }
    void setHighImage(gcn::Image* image) { SwapImage(High, image); }
    void setDownImage(gcn::Image* image) { SwapImage(Down, image); }
    void setDisabledImage(gcn::Image* image) { SwapImage(Disabled, image); }
    void setIcon(gcn::Image* image) { SwapImage(Icon, image); }
    gcn::Image* getNormalImage() const { return Normal; }
    gcn::Image* getHighImage() const { return High; }
    gcn::Image* getDownImage() const { return Down; }
    gcn::Image* getDisabledImage() const { return Disabled; }

    void setCaptionRotation(double degrees) { mTextRotation = degrees; }
    void enableScale(bool scale) { mScale = scale; }
    void setPadding(int padding) { mPadding = padding; }
    void resizeGlyphByFactor(float factor);
    void setLightBlinkDelay(TLightBlinkID mode);
    void OnLongPressDisable();

    TStyleGlyphLabel* GlyphLabel() const { return pGlyphLabel; }
    TStyleGlyphLabel* GlyphLabelLine2() const { return pGlyphLabelLine2; }
    // The caption as given to the toolkit button (what the text mode shows).
    const std::string& ShownCaption() const { return gcn::Button::getCaption(); }
    bool IsStateImageCaption() const { return mStateButtonImage; }

    bool Line2Visible = true;
    uint16_t UniversalKeyID = 0;
    bool bLinkParameter = false;
    gcn::Image* ImageInsteadOfTextNormal = nullptr;
    gcn::Image* ImageInsteadOfTextDown = nullptr;
    gcn::Image* ImageInsteadOfTextDisabled = nullptr;
    std::string ImagePath;
    gcn::Image* ImageInsteadOfText = nullptr;
    gcn::Color TextColor;
    gcn::Color TextColorDisabled;
    // The colour of a disabled caption: TextColorDisabled when set, else
    // derived from TextColor as it is now (a text colour set after the
    // button was made is greyed, not the one it was made with).
    gcn::Color DisabledTextColor() const;
    int drawBackgroundImageXOfset = 0;
    int drawBackgroundImageYOfset = 0;
    int drawImgXOfset = 0;
    int drawImgYOfset = 0;
    int drawTxtXOfset = 0;
    int drawTxtYOfset = 0;
    int16_t drawTxtStateDownXOfset = 1;
    int16_t drawTxtStateDownYOfset = 1;
    int LanguageID = -1;
    std::string ClickSound;
    bool DrawHighInseadOfNormal = false;
    bool DrawNormalIfDisalbedNULL = true;
    uint32_t AutoDrawHightOnLongPressDelay = 0;
    uint32_t AutoRepeatFirstInterval = 0;
    uint32_t AutoRepeatInterval = 0;
    int Tag = 0;
    int Alpha = -1;

    static TLangMessages* pLangMessages;

protected:
    enum Look { LOOK_NORMAL, LOOK_PRESSED, LOOK_DISABLED };

    void SwapImage(gcn::Image*& slot, gcn::Image* image);
    void ReleaseCachedText();
    void ReleaseStateImages();
    void AnnounceLamp();
    void ChangeActionId(const std::string& id);
    // The image drawn at (x, y): own size, or stretched to the button.
    void DrawAt(gcn::Graphics* graphics, gcn::Image* image, int x, int y);
    void TextAnchor(int& x, int& y);
    void DrawTextMode(gcn::Graphics* graphics, Look look, bool highlighted);
    void DrawGlyphMode(gcn::Graphics* graphics, Look look, bool highlighted);
    void DrawStateImageMode(gcn::Graphics* graphics, Look look);
    void EndOfDraw();

    gcn::Font* pLine2Font = nullptr;
    TStyleGlyphLabel* pGlyphLabel = nullptr;
    TStyleGlyphLabel* pGlyphLabelLine2 = nullptr;
    uint32_t FirstPressTimestamp = 0;
    uint32_t tAutoRepeatAnchor = 0;
    uint32_t LastPressTimestamp = 0;
    std::string line2;
    double mTextRotation = 0;
    bool myEnabled = true;
    std::string sTmpEventId;
    std::string sTmpEventId2;
    bool pressedFlag = false;
    bool mScale = false;
    int mPadding = 0;
    bool mStateButtonImage = false;
    bool mPressed = false;
    uint8_t LightBlinkDelay = 0;
    gcn::Font* pFont = nullptr;
    // The text colour TextColorDisabled was derived from when the button
    // was made.
    gcn::Color mDisabledDerivedFrom;
    bool mForceRedraw = false;
    std::string LocalCaption;
    std::string LocalCaption2;
    int LocalMessageId = 0;
    gcn::Image* High = nullptr;
    gcn::Image* Down = nullptr;
    gcn::Image* Normal = nullptr;
    gcn::Image* Disabled = nullptr;
    gcn::Image* Icon = nullptr;
    // Line 1 and line 2 in the normal, pressed and disabled looks.
    gcn::Image* ImageCachedOfTextNormal = nullptr;
    gcn::Image* ImageCachedOfTextDown = nullptr;
    gcn::Image* ImageCachedOfTextDisabled = nullptr;
    gcn::Image* ImageCachedOfTextNormalL2 = nullptr;
    gcn::Image* ImageCachedOfTextDownL2 = nullptr;
    gcn::Image* ImageCachedOfTextDisabledL2 = nullptr;
};
