/*
 * Chooses a picture and text colours from the button's state and draws them, over a glow sprite if
 * one is attached. StateImage() makes the choice for both drawing paths; draw() takes the glyph
 * path when pGlyphLabel exists and the TrueType path otherwise. Enabling is a flag of this class,
 * combined in isEnabled() with the parent and the visibility. Changing that flag also swaps the
 * action id and, for a button with a key id, sends the state of the key's lamp.
 */
#include "TStyleRadioButton.h"

#include "TApplication.h"
#include "TStyleGlyphLabel.h"
#include "TStyleSprite.h"
#include "TStyleTraits.h"
#include "TWidgetSupport.h"

using tavik_sdl2::pApp;

namespace {
const char* const kDisabledId = "buttonDISABLED";
}

TStyleRadioButton::TStyleRadioButton(const std::string& caption, const gcn::Color& textColor)
    : gcn::RadioButton(caption, "", false)
{
    // Null if the widget's font is not a TrueType one; drawRadioButton() then measures with
    // getFont() instead.
    pFont = dynamic_cast<gcn::SDLTrueTypeFont*>(getFont());
    pLine2Font = pFont;
    setBorderSize(4);
    TextColor = textColor;
    TextColorSelected = textColor;
    TextColorDisabled = textColor * 0.6f;
    setSelected(true);
    setFocusable(false);
    setTabInEnabled(false);
    FontAlignment = 1;
}

TStyleRadioButton::TStyleRadioButton(const std::string& caption, gcn::Container* parent, int x, int y, int width,
                                     int height, const std::string& glyphFontFile)
    : gcn::RadioButton(caption, "", false)
{
    // Without a GUI no labels are made. pGlyphLabel stays null, so later calls such as
    // setCaption() take the TrueType branch.
    if (!widgets::HasGui())
        return;
    pLine2Font = pFont;
    setBorderSize(4);
    TextColor = TextColorSelected = gcn::Color(0xFFFFFF);
    TextColorDisabled = TextColor * 0.6f;
    setSelected(true);
    setFocusable(false);
    setTabInEnabled(false);
    // The labels are placed in absolute coordinates: a parent at 100, x 40 and an inset of 5 put
    // the caption at 145. The inset is taken off on both sides, so a width of 200 leaves 190.
    int px = 0, py = 0;
    if (parent != nullptr)
        parent->getAbsolutePosition(px, py);
    int inset = StyleTraits().glyphRadioCaptionInset;
    SDL_Renderer* renderer = widgets::GuiRenderer();
    pGlyphLabel = new TStyleGlyphLabel(parent, renderer, px + x + inset, py + y + inset, width - 2 * inset,
                                       height - 2 * inset, caption, glyphFontFile, "TStyleRadioButton::pGlyphLabel");
    pGlyphLabelLine2 = new TStyleGlyphLabel(parent, renderer, px + x, py + y + height / 2, width, height / 2, "",
                                            glyphFontFile, "TStyleRadioButton::pGlyphLabelLine2");
    for (TStyleGlyphLabel* label : {pGlyphLabel, pGlyphLabelLine2}) {
        label->SetAlignment(CENTER_CENTER);
        label->SetResizeOnlyDown(true);
        // Hidden as widgets, so that only drawGlyphRadioButton() draws them, after the button's
        // picture.
        label->gcn::Widget::setVisible(false);
    }
    pGlyphLabelLine2->SetResize(true);
}

TStyleRadioButton::~TStyleRadioButton()
{
    // Gives back the references that SwapImage() took; the sprite is not released here.
    for (gcn::Image** image : {&High, &Down, &Normal, &Disabled}) {
        gcn::Image::decRef(*image);
        *image = nullptr;
    }
}

void TStyleRadioButton::SwapImage(gcn::Image*& slot, gcn::Image* image)
{
    // The new reference is taken before the old one is dropped. In the other order, setting the
    // same picture again could release it while it is still wanted.
    gcn::Image::incRef(image);
    gcn::Image::decRef(slot);
    slot = image;
}

void TStyleRadioButton::setSelected(bool selected)
{
    // Starts anew with each call; draw() sets it once the button has been on screen in this state.
    AlreadyDrawnSinceBecameMarked = false;
    gcn::RadioButton::setSelected(selected);
}

void TStyleRadioButton::setEnabled(bool enabled)
{
    // A must for the id swap below: a second disabling in a row would save the disabled id over
    // the real one.
    if (enabled == myEnabled)
        return;
    if (!enabled) {
        // While disabled, the button's actions carry the disabled id. The real id waits in
        // sTmpEventId and overwrites whatever id was set in the meantime when the button is
        // enabled again.
        sTmpEventId = getActionEventId();
        setActionEventId(kDisabledId);
    } else {
        setActionEventId(sTmpEventId);
    }
    myEnabled = enabled;
    if (UniversalKeyID != 0)
        SendLamp();
}

bool TStyleRadioButton::isEnabled() const
{
    const gcn::Widget* parent = getParent();
    // A hidden button counts as disabled, as does one whose parent is disabled, whatever myEnabled
    // says.
    return (parent == nullptr || parent->gcn::Widget::isEnabled()) && myEnabled && isVisible();
}

void TStyleRadioButton::SendLamp()
{
    if (pApp == nullptr)
        return;
    // A blink mode other than 0 wins over the enabled state; only without one does the lamp show
    // on or off.
    uintptr_t word = LightBlinkDelay != 0 ? KeyLightWord(UniversalKeyID, LightBlinkDelay)
                                          : KeyLightWord(UniversalKeyID, isEnabled() ? LIGHT_ON : LIGHT_OFF_BLINK_OFF);
    // The pointer carries the packed word itself and not an address, so a receiver must cast it
    // back and never follow it.
    pApp->GenerateAction("KeyLightSet", reinterpret_cast<void*>(word), tavik_sdl2::ACTION_ANY);
}

void TStyleRadioButton::setLightBlinkDelay(TLightBlinkID mode)
{
    if (mode == LightBlinkDelay)
        return;
    LightBlinkDelay = mode;
    SendLamp();
}

void TStyleRadioButton::setCaption(const std::string& text)
{
    // In the glyph form only the label gets the text; the base class keeps the caption from the
    // constructor.
    if (pGlyphLabel != nullptr)
        pGlyphLabel->SetText(text, 0);
    else
        gcn::RadioButton::setCaption(text);
}

void TStyleRadioButton::setLine2Font(gcn::Font* /*font*/)
{
    gcn::Font* own = dynamic_cast<gcn::SDLTrueTypeFont*>(getFont());
    if (own != nullptr)
        pLine2Font = own;
}

void TStyleRadioButton::fontChanged()
{
    gcn::Font* font = dynamic_cast<gcn::SDLTrueTypeFont*>(getFont());
    if (font == nullptr)
        return;
    // Compared before pFont changes: the second line follows the new font only if it shared the
    // old one, and a font of its own is kept.
    if (pLine2Font == pFont)
        pLine2Font = font;
    pFont = font;
}

void TStyleRadioButton::setGlowAnimation(TStyleSprite* sprite)
{
    mpSpriteAnimation = sprite;
    if (sprite == nullptr)
        return;
    // The sprite stays hidden until draw() finds the button selected. It is raised first and the
    // button second, so the button ends up above its glow.
    sprite->Hide();
    sprite->requestMoveToTop();
    requestMoveToTop();
}

void TStyleRadioButton::mousePressed(gcn::MouseEvent& /*mouseEvent*/)
{
    if (IgnoreMouseEvents)
        return;
    // Selects as soon as the button is pressed, without waiting for the click. One that is already
    // selected reports nothing here.
    if (SensibleToMouseDown && !isSelected()) {
        setSelected(true);
        generateAction();
    }
}

void TStyleRadioButton::mouseClicked(gcn::MouseEvent& mouseEvent)
{
    if (IgnoreMouseEvents)
        return;
    if (ToggleMarkedOnClick && isSelected()) {
        setSelected(false);
        generateAction();
        // Leaves before the base class handles the click, which would select the button again.
        return;
    }
    if (isEnabled())
        gcn::RadioButton::mouseClicked(mouseEvent);
    if (StyleTraits().radioRaisesSelectedOnClick) {
        // Looks through the whole group, as the selected button need not be the one clicked. The
        // sprite again goes up before its button.
        auto range = mGroupMap.equal_range(getGroup());
        for (auto it = range.first; it != range.second; ++it) {
            auto* styled = dynamic_cast<TStyleRadioButton*>(it->second);
            if (styled == nullptr || !styled->isSelected())
                continue;
            if (styled->mpSpriteAnimation != nullptr)
                styled->mpSpriteAnimation->requestMoveToTop();
            styled->requestMoveToTop();
        }
    }
}

gcn::Image* TStyleRadioButton::StateImage(bool& selectedImage)
{
    selectedImage = false;
    if (!isEnabled()) {
        // A disabled button falls back step by step: its own picture, the pressed one if selected,
        // the highlighted one if that replaces the normal one, then the normal one, which may be
        // null.
        if (Disabled != nullptr)
            return Disabled;
        if (isSelected() && Down != nullptr)
            return Down;
        if (DrawHighInseadOfNormal && High != nullptr)
            return High;
        return Normal;
    }
    if (isSelected()) {
        // Tells the caller that this is the picture of an enabled, selected button, which
        // drawRadioButton() may enlarge.
        selectedImage = true;
        if (isFocused() && High != nullptr)
            return High;
        return Down;
    }
    if (DrawHighInseadOfNormal && High != nullptr)
        return High;
    return Normal;
}

void TStyleRadioButton::DrawImage(gcn::Graphics* graphics, gcn::Image* image, int enlarge)
{
    if (image == nullptr)
        return;
    // Half of the growth goes to each side, so the picture stays centred: enlarge 10 starts at -5
    // and adds 10 to width and height.
    int offset = -enlarge / 2;
    if (mScale)
        graphics->drawImage(image, 0, 0, offset, offset, getWidth() + enlarge, getHeight() + enlarge, 0, true);
    else if (enlarge != 0)
        graphics->drawImage(image, 0, 0, offset, offset, image->getWidth() + enlarge, image->getHeight() + enlarge, 0,
                            true);
    else
        graphics->drawImage(image, 0, 0);
}

int TStyleRadioButton::foldLook(uint64_t& hash) const
{
    int report = gcn::RadioButton::foldLook(hash);
    foldText(hash, line2);
    // Not AlreadyDrawnSinceBecameMarked: drawing only records it.
    const bool flags[4] = {Line2Visible, DrawHighInseadOfNormal, myEnabled, mScale};
    foldValue(hash, flags);
    foldColor(hash, TextColor);
    foldColor(hash, TextColorSelected);
    foldColor(hash, TextColorDisabled);
    const int values[11] = {drawTxtXOfset, drawTxtYOfset, drawBetweenLinesGap, TextW,    textW,
                            textX,         textY,         mPadding,            mSelectedOffsetPx,
                            static_cast<int>(FontAlignment), 0};
    foldValue(hash, values);
    gcn::Image* const images[4] = {High, Down, Normal, Disabled};
    foldValue(hash, images);
    foldValue(hash, pFont);
    foldValue(hash, pLine2Font);
    // The larger report wins, so the sprite can raise the base class's answer but not lower it.
    // The glyph test after it must stay last, because it overrides both.
    if (mpSpriteAnimation != nullptr && isSelected())
        report = std::max(report, static_cast<int>(LOOK_MOVING));
    if (pGlyphLabel != nullptr || pGlyphLabelLine2 != nullptr)
        report = LOOK_UNKNOWN;
    return report;
}

void TStyleRadioButton::draw(gcn::Graphics* graphics)
{
    if (!isVisible())
        return;
    AlreadyDrawnSinceBecameMarked = true;
    if (mpSpriteAnimation != nullptr) {
        if (isSelected()) {
            // Restarted only on the change from hidden to shown; a reset at each drawing would
            // hold the animation at its beginning. The sprite is drawn before the button, so the
            // glow lies beneath the picture.
            if (!mpSpriteAnimation->isVisible())
                mpSpriteAnimation->ResetAnimation();
            mpSpriteAnimation->Show();
            mpSpriteAnimation->draw(graphics);
        } else {
            mpSpriteAnimation->Hide();
        }
    }
    if (pGlyphLabel != nullptr)
        drawGlyphRadioButton(graphics);
    else
        drawRadioButton(graphics);
}

void TStyleRadioButton::drawRadioButton(gcn::Graphics* graphics)
{
    // TextW replaces the button's width for placing the text. With 200, the anchor is 4 for left,
    // 100 for centre and 196 for right, before drawTxtXOfset is added.
    textW = TextW != 0 ? TextW : getWidth();
    switch (FontAlignment) {
    case 0:
        textX = 4;
        break;
    case 1:
        textX = textW / 2;
        break;
    case 2:
        textX = textW - 4;
        break;
    default:
        throw gcn::Exception("Unknown alignment.", "drawRadioButton", __FILE__, 261);
    }
    int fontHeight = pFont != nullptr ? pFont->getHeight() : (getFont() ? getFont()->getHeight() : 0);
    textY = getHeight() / 2 - fontHeight / 2 + drawTxtYOfset;
    textX += drawTxtXOfset;

    if (pFont != nullptr)
        graphics->setFont(pFont);
    graphics->setColor(TextColor);
    // Resize and padding are modes of the shared graphics object, so each way out of this method
    // has to reset them, the early return included.
    graphics->setResize(true);
    graphics->setPadding(mPadding);

    bool selectedImage = false;
    gcn::Image* image = StateImage(selectedImage);
    gcn::Color color = TextColor;
    if (!isEnabled()) {
        // A disabled button without any picture shows no caption either.
        if (image == nullptr) {
            graphics->setPadding(0);
            graphics->setResize(false);
            return;
        }
        DrawImage(graphics, image, 0);
        color = TextColorDisabled;
    } else if (isSelected()) {
        DrawImage(graphics, image, selectedImage ? mSelectedOffsetPx : 0);
        color = TextColorSelected;
    } else {
        DrawImage(graphics, image, 0);
    }
    graphics->setColor(color);
    const std::string& caption = gcn::RadioButton::getCaption();
    // The two lines spread evenly around textY: with textY 20, a font height of 20 and a gap of 4,
    // they are drawn at 8 and 32, which is font height plus gap apart.
    if (!line2.empty() && Line2Visible) {
        graphics->drawText(caption, textX, textY - fontHeight / 2 - drawBetweenLinesGap / 2, FontAlignment);
        if (pLine2Font != nullptr)
            graphics->setFont(pLine2Font);
        graphics->drawText(line2, textX, textY + fontHeight / 2 + drawBetweenLinesGap / 2, FontAlignment);
        if (pFont != nullptr)
            graphics->setFont(pFont);
    } else {
        graphics->drawText(caption, textX, textY, FontAlignment);
    }
    graphics->setColor(TextColor);
    graphics->setPadding(0);
    graphics->setResize(false);
}

void TStyleRadioButton::drawGlyphRadioButton(gcn::Graphics* graphics)
{
    bool selectedImage = false;
    gcn::Image* image = StateImage(selectedImage);
    if (!isEnabled() && image == nullptr)
        return;
    DrawImage(graphics, image, 0);
    if (!line2.empty() && Line2Visible) {
        // Moves the caption up by half a glyph height to make room. The second label needs no such
        // shift, as the constructor put it in the lower half.
        pGlyphLabel->SetOffset(drawTxtXOfset, drawTxtYOfset - pGlyphLabel->MaxGlyphHeight() / 2);
        pGlyphLabel->draw(graphics);
        pGlyphLabelLine2->SetOffset(drawTxtXOfset, drawTxtYOfset);
        pGlyphLabelLine2->draw(graphics);
    } else {
        // Set at each drawing, because the two-line branch may have left the raised offset in the
        // label.
        pGlyphLabel->SetOffset(drawTxtXOfset, drawTxtYOfset);
        pGlyphLabel->draw(graphics);
    }
}
