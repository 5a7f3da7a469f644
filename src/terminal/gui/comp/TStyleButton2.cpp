/*
 * Runs a push button that shows its caption as rendered text, glyph labels or a picture per state.
 * The caption setters only store the wanted text and mark a redraw; drawLogic turns it into text
 * images or label texts, and draw picks the look from the enabled and pressed state and paints by
 * the mode in force. Mouse events keep the press stamps, on which the long press and the
 * auto-repeat rest, and EndOfDraw clears them after each draw and fires repeats. While disabled,
 * the button wears DisabledId as its action id, and the lamp of its key follows that id.
 */
#include "TStyleButton2.h"

#include <cstdio>

#include "MyUtilsFiles.h"
#include "MyUtilsImages.h"
#include "MyUtilsTime.h"
#include "TApplication.h"
#include "TLangMessages.h"
#include "TStyleGlyphLabel.h"
#include "TTaskAdapters.h"
#include "Ticks.h"
#include "TWidgetSupport.h"

using tavik_sdl2::pApp;

const char* const TStyleButton2::DisabledId = "buttonDISABLED";
TLangMessages* TStyleButton2::pLangMessages = nullptr;

namespace {

gcn::Color DisabledColorOf(const gcn::Color& color)
{
    // Each channel drops by 0x97 (151) and stops at 0: 255 becomes 104, 200 becomes 49 and 100
    // becomes 0.
    auto lower = [](int channel) { return channel > 0x97 ? channel - 0x97 : 0; };
    return gcn::Color(lower(color.r), lower(color.g), lower(color.b), 255);
}

// Elapsed in the sense of MyUtils::IsTime: a stored time of 0 counts as elapsed.
bool Elapsed(uint32_t since, uint32_t interval)
{
    return MyUtils::IsTime(since, interval, false);
}

} // namespace

TStyleButton2::TStyleButton2(const std::string& caption, const gcn::Color& textColor, const std::string& clickSound)
    : gcn::Button(caption)
{
    // Without a gui nothing below is set up, the action listener included.
    if (!widgets::HasGui())
        return;
    setForegroundColor(textColor);
    TextColor = textColor;
    TextColorDisabled = DisabledColorOf(textColor);
    // Kept so that DisabledTextColor can tell a derived disabled colour from one that was set on
    // purpose.
    mDisabledDerivedFrom = textColor;
    setBorderSize(4);
    actionType = "button";
    // Null for a font that is not TrueType; drawLogic then renders no text images.
    pFont = dynamic_cast<gcn::SDLTrueTypeFont*>(getFont());
    pLine2Font = pFont;
    mTextRotation = 0;
    setFocusable(false);
    setTabInEnabled(false);
    if (pLangMessages == nullptr)
        pLangMessages = widgets::FindLangMessages();
    ClickSound = clickSound;
    mForceRedraw = true;
    LocalCaption = caption;
    // The button listens to its own action, which is where the click sound and the pressed look
    // come from.
    addActionListener(this);
}

TStyleButton2::TStyleButton2(const std::string& caption, gcn::Container* parent, int x, int y, int w, int h,
                             const std::string& glyphFontFile, const std::string& clickSound)
    : gcn::Button(caption)
{
    if (!widgets::HasGui())
        return;
    setBorderSize(4);
    actionType = "button";
    // The labels are given screen coordinates, so the parent's absolute position is added to x and
    // y; the button itself stays relative to its parent.
    int px = 0, py = 0;
    if (parent != nullptr)
        parent->getAbsolutePosition(px, py);
    SDL_Renderer* renderer = widgets::GuiRenderer();
    pGlyphLabel = new TStyleGlyphLabel(parent, renderer, px + x, py + y, w, h, caption, glyphFontFile,
                                       "TStyleButton2::pGlyphLabel");
    pGlyphLabelLine2 = new TStyleGlyphLabel(parent, renderer, px + x, py + y + h / 2, w, h / 2, "",
                                            glyphFontFile, "TStyleButton2::pGlyphLabelLine2");
    // The parent must not draw them: the button does.
    pGlyphLabel->gcn::Widget::setVisible(false);
    pGlyphLabelLine2->gcn::Widget::setVisible(false);
    mTextRotation = 0;
    setFocusable(false);
    setTabInEnabled(false);
    if (pLangMessages == nullptr)
        pLangMessages = widgets::FindLangMessages();
    setPosition(x, y);
    ClickSound = clickSound;
    LocalCaption = caption;
    addActionListener(this);
}

gcn::Color TStyleButton2::DisabledTextColor() const
{
    // While the disabled colour is still the derived one, it follows a changed TextColor: after a
    // change from white to 200 grey it is 49 instead of 104. A colour that was set otherwise is
    // kept.
    if (TextColorDisabled == DisabledColorOf(mDisabledDerivedFrom))
        return DisabledColorOf(TextColor);
    return TextColorDisabled;
}

TStyleButton2::~TStyleButton2()
{
    // A pending long-press task must not run on a button that is gone.
    if (pApp != nullptr)
        pApp->RemoveTimedTasksOf(this);
    // These pictures are counted and may be in use elsewhere, so only the reference is given up.
    // The rendered text images belong to the button alone and are deleted in ReleaseCachedText.
    for (gcn::Image** image : {&High, &Down, &Normal, &Disabled, &Icon}) {
        gcn::Image::decRef(*image);
        *image = nullptr;
    }
    ReleaseStateImages();
    ReleaseCachedText();
}

void TStyleButton2::SwapImage(gcn::Image*& slot, gcn::Image* image)
{
    // The new reference is taken before the old one is dropped; with the same image on both sides,
    // the other order could free it in between.
    gcn::Image::incRef(image);
    gcn::Image::decRef(slot);
    slot = image;
}

void TStyleButton2::ReleaseCachedText()
{
    for (gcn::Image** image : {&ImageCachedOfTextNormal, &ImageCachedOfTextDown, &ImageCachedOfTextDisabled,
                               &ImageCachedOfTextNormalL2, &ImageCachedOfTextDownL2, &ImageCachedOfTextDisabledL2})
        widgets::DeleteImage(*image);
}

void TStyleButton2::ReleaseStateImages()
{
    for (gcn::Image** image : {&ImageInsteadOfTextNormal, &ImageInsteadOfTextDown, &ImageInsteadOfTextDisabled}) {
        gcn::Image::decRef(*image);
        *image = nullptr;
    }
}

void TStyleButton2::setCaption(const std::string& text, int messageId)
{
    std::string caption = text;
    if (messageId >= 1)
        caption = widgets::Message(pLangMessages, messageId, text, -1);
    // The base caption holds what the last redraw painted, since only drawLogic and
    // setImageCaption write it; LocalCaption holds what the next one shall paint.
    if (caption != gcn::Button::getCaption())
        mForceRedraw = true;
    LocalCaption = caption;
    LocalMessageId = messageId;
    if (pGlyphLabel != nullptr)
        pGlyphLabel->SetText(text, messageId);
}

void TStyleButton2::setCaption2(const std::string& text)
{
    // line2 is the second line as last painted, LocalCaption2 the one waiting for drawLogic.
    if (text != line2)
        mForceRedraw = true;
    LocalCaption2 = text;
}

void TStyleButton2::setImageCaption(const std::string& text, int messageId)
{
    ReleaseStateImages();
    // The text shown instead of a picture is the caption the next redraw
    // paints: a stale one would come back with it.
    auto plain = [this](const std::string& caption) {
        gcn::Button::setCaption(caption);
        // A message id left from before forces a redraw even for equal text, because drawLogic may
        // have shown that message's picture instead.
        if (caption != LocalCaption || LocalMessageId != 0)
            mForceRedraw = true;
        LocalCaption = caption;
        LocalMessageId = 0;
    };
    if (messageId == 0) {
        plain(text);
        return;
    }
    if (messageId < 0) {
        plain("");
        return;
    }
    // A LanguageID of -1 stands for the language now in use.
    int language = LanguageID == -1 ? widgets::CurrentLanguage(pLangMessages) : LanguageID;
    std::string prefix =
        MyUtils::ImageDir() + "/TextImages/" + std::to_string(language) + "/" + std::to_string(messageId);
    std::string normalFile = prefix + "N.png";
    // Only the normal picture decides whether the button goes over to state pictures. For language
    // 2 and message 57 the path ends in TextImages/2/57N.png. Loading waits for the next draw,
    // which finds the prefix in ImagePath.
    if (MyUtils::FileExists(normalFile)) {
        ImagePath = prefix;
        mStateButtonImage = true;
    } else {
        std::printf("Can not load: %s\n", normalFile.c_str());
        mStateButtonImage = false;
    }
    if (!mStateButtonImage) {
        // Without a picture the message's text is shown, and the text handed in when the message
        // has none.
        std::string caption = widgets::Message(pLangMessages, messageId, text, LanguageID);
        plain(caption.empty() ? text : caption);
    }
}

void TStyleButton2::resizeGlyphByFactor(float factor)
{
    if (pGlyphLabel != nullptr)
        pGlyphLabel->SetResizeFactor(factor, factor);
}

void TStyleButton2::fontChanged()
{
    gcn::Font* font = dynamic_cast<gcn::SDLTrueTypeFont*>(getFont());
    if (font == nullptr)
        return;
    // The second line follows the new font only while it shares the first line's, so this test
    // must come before pFont changes.
    if (pLine2Font == pFont)
        pLine2Font = font;
    pFont = font;
    mForceRedraw = true;
}

void TStyleButton2::setLine2Font(gcn::Font* /*font*/)
{
    // Takes the button's own font, as every caller expects.
    gcn::Font* own = dynamic_cast<gcn::SDLTrueTypeFont*>(getFont());
    if (own != nullptr)
        pLine2Font = own;
}

bool TStyleButton2::isEnabled() const
{
    const gcn::Widget* parent = getParent();
    // The parent is asked through the base class version, past any override. A hidden button
    // counts as disabled, so the mouse handlers and action ignore it too.
    return (parent == nullptr || parent->gcn::Widget::isEnabled()) && myEnabled && isVisible();
}

void TStyleButton2::ChangeActionId(const std::string& id)
{
    setActionEventId(id);
}

void TStyleButton2::setEnabled(bool enabled)
{
    // Acts on a change only: a second disable would save DisabledId as the id to restore. Enabling
    // puts the saved id back, whatever id was set in the meantime.
    if (!enabled && myEnabled) {
        sTmpEventId = getActionEventId();
        ChangeActionId(DisabledId);
        // Follows the change of id because the lamp state is read from it.
        AnnounceLamp();
        myEnabled = false;
        if (AutoDrawHightOnLongPressDelay != 0)
            DrawHighInseadOfNormal = false;
    } else if (enabled && !myEnabled) {
        ChangeActionId(sTmpEventId);
        AnnounceLamp();
        myEnabled = true;
    }
}

void TStyleButton2::AnnounceLamp()
{
    if (UniversalKeyID == 0 || pApp == nullptr)
        return;
    // A blink mode that was set wins; mode 0 lets the lamp show whether the button can be used.
    unsigned mode = LightBlinkDelay;
    if (mode == 0)
        mode = getActionEventId() != DisabledId ? LIGHT_ON : LIGHT_OFF_BLINK_OFF;
    // The action data is no address: the key and lamp mode travel packed in the pointer's own
    // value.
    pApp->GenerateAction("KeyLightSet", reinterpret_cast<void*>(KeyLightWord(UniversalKeyID, mode)),
                         tavik_sdl2::ACTION_ANY);
}

void TStyleButton2::setLightBlinkDelay(TLightBlinkID mode)
{
    if (mode == LightBlinkDelay)
        return;
    LightBlinkDelay = mode;
    if (pApp == nullptr)
        return;
    unsigned word = LightBlinkDelay;
    // Going back to mode 0 hands the lamp over to the enabled state again.
    if (word == 0)
        word = getActionEventId() != DisabledId ? LIGHT_ON : LIGHT_OFF_BLINK_OFF;
    pApp->GenerateAction("KeyLightSet", reinterpret_cast<void*>(KeyLightWord(UniversalKeyID, word)),
                         tavik_sdl2::ACTION_ANY);
}

void TStyleButton2::mousePressed(gcn::MouseEvent& mouseEvent)
{
    if (!isEnabled())
        return;
    uint32_t now = tavik_sdl2::GetTicks();
    LastPressTimestamp = now;
    // Further presses keep the first stamp, so the hold is measured from its start, while
    // LastPressTimestamp moves with each press.
    if (FirstPressTimestamp == 0)
        FirstPressTimestamp = now;
    mPressed = true;
    mHasMouse = true;
    gcn::Button::mousePressed(mouseEvent);
}

void TStyleButton2::mouseReleased(gcn::MouseEvent& mouseEvent)
{
    if (!isEnabled())
        return;
    if (AutoDrawHightOnLongPressDelay > 0) {
        // A hold of at least the delay latches the highlight when it is released. The id is
        // exchanged before the base class handles the release, so the click fired there carries
        // DisabledId and not the button's real action.
        if (Elapsed(FirstPressTimestamp, AutoDrawHightOnLongPressDelay) && !DrawHighInseadOfNormal) {
            DrawHighInseadOfNormal = true;
            sTmpEventId2 = getActionEventId();
            ChangeActionId(DisabledId);
        } else if (DrawHighInseadOfNormal && pApp != nullptr) {
            // A later release ends the latch, but through a task that runs once afterwards:
            // restoring the id here would let this release fire the real action.
            pApp->AddTimedTask(new tavik_sdl2::TtthMember<TStyleButton2, void>(
                                   this, &TStyleButton2::OnLongPressDisable, 1,
                                   tavik_sdl2::TTimedTaskHandler::EXECUTE_ONCE, "TStyleButton2::OnLongPressDisable,1"),
                               tavik_sdl2::TASK_NORMAL);
        }
    }
    FirstPressTimestamp = 0;
    // The base class fires the click only while the mouse counts as over the button, so mHasMouse
    // is cleared after it.
    gcn::Button::mouseReleased(mouseEvent);
    mHasMouse = false;
    mPressed = false;
    // pressedFlag stays: the action just set it so that the next frame shows
    // the pressed look even when press and release came between two frames.
}

void TStyleButton2::OnLongPressDisable()
{
    DrawHighInseadOfNormal = false;
    // An empty saved id means there is nothing to restore, so a second run of the task leaves the
    // current id alone.
    if (!sTmpEventId2.empty()) {
        ChangeActionId(sTmpEventId2);
        sTmpEventId2.clear();
    }
}

void TStyleButton2::action(const gcn::ActionEvent& /*actionEvent*/)
{
    if (!isEnabled())
        return;
    // Auto-repeat goes through generateAction and so comes here as well: each repeat sounds and
    // shows the pressed look again.
    widgets::PlaySound(ClickSound);
    pressedFlag = true;
}

void TStyleButton2::drawLogic(gcn::Graphics* graphics)
{
    if (!isVisible())
        return;
    gcn::Button::drawLogic(graphics);
    // The texts are rendered only after a change. While the button is hidden the mark stays set,
    // and the work is done once it shows.
    if (!mForceRedraw)
        return;

    if (LocalMessageId >= 1) {
        // A picture for the message takes the place of its text; the base caption is set only if
        // there is none.
        ImageInsteadOfText = widgets::CaptionImage(pLangMessages, LocalMessageId, LanguageID);
        if (ImageInsteadOfText == nullptr)
            gcn::Button::setCaption(LocalCaption);
    } else {
        ImageInsteadOfText = nullptr;
        gcn::Button::setCaption(LocalMessageId == 0 ? LocalCaption : std::string());
    }
    line2 = LocalCaption2;

    auto glyphAlignment = [this]() {
        switch (getAlignment()) {
        case gcn::Graphics::LEFT:
            return LEFT_CENTER;
        case gcn::Graphics::RIGHT:
            return RIGHT_CENTER;
        default:
            return CENTER_CENTER;
        }
    };
    if (pGlyphLabel != nullptr) {
        if (!LocalCaption.empty()) {
            pGlyphLabel->SetAlignment(glyphAlignment());
            pGlyphLabel->SetText(LocalCaption, LocalMessageId);
        }
        if (!line2.empty())
            pGlyphLabelLine2->SetAlignment(glyphAlignment());
        // Set even when empty, so that a former second line disappears.
        pGlyphLabelLine2->SetText(line2, 0);
    } else {
        // Must come before render, which overwrites the slots without freeing what they held.
        ReleaseCachedText();
        if (pFont != nullptr) {
            graphics->setFont(pFont);
            // The rotation is set on the font object itself, not on a copy, so it is put back to 0
            // after rendering; otherwise other text drawn with that font would turn too. The cast
            // holds because pFont is taken from a dynamic_cast to the TrueType class.
            if (mTextRotation != 0)
                static_cast<gcn::SDLTrueTypeFont*>(pFont)->setRotation(mTextRotation);
            auto render = [&](const std::string& text, gcn::Image*& normal, gcn::Image*& down,
                              gcn::Image*& disabled) {
                if (text.empty())
                    return;
                graphics->setColor(TextColor);
                // Normal and pressed text look alike but need an image each, because
                // ReleaseCachedText deletes every slot by itself.
                normal = widgets::ImageFromSurface(graphics->drawText2(text, 0, 0, getAlignment()));
                down = widgets::ImageFromSurface(graphics->drawText2(text, 0, 0, getAlignment()));
                graphics->setColor(DisabledTextColor());
                disabled = widgets::ImageFromSurface(graphics->drawText2(text, 0, 0, getAlignment()));
            };
            if (!line2.empty() && Line2Visible) {
                render(LocalCaption, ImageCachedOfTextNormal, ImageCachedOfTextDown, ImageCachedOfTextDisabled);
                if (pLine2Font != nullptr)
                    graphics->setFont(pLine2Font);
                render(line2, ImageCachedOfTextNormalL2, ImageCachedOfTextDownL2, ImageCachedOfTextDisabledL2);
            } else {
                render(LocalCaption, ImageCachedOfTextNormal, ImageCachedOfTextDown, ImageCachedOfTextDisabled);
            }
            static_cast<gcn::SDLTrueTypeFont*>(pFont)->setRotation(0);
        }
    }
    mForceRedraw = false;
}

void TStyleButton2::DrawAt(gcn::Graphics* graphics, gcn::Image* image, int x, int y)
{
    // Callers pass pictures that may not be set; a null one draws nothing.
    if (image == nullptr)
        return;
    if (mScale)
        graphics->drawImage(image, 0, 0, x, y, getWidth(), getHeight(), 0, true);
    else
        graphics->drawImage(image, x, y);
}

void TStyleButton2::TextAnchor(int& x, int& y)
{
    int fontHeight = getFont() != nullptr ? getFont()->getHeight() : 0;
    // Half the font height above the middle: a button of 60 with a font of 20 starts the text at
    // 20, before the offset.
    y = getHeight() / 2 - fontHeight / 2 + drawTxtYOfset;
    int iconWidth = Icon != nullptr ? Icon->getWidth() : 0;
    switch (getAlignment()) {
    case gcn::Graphics::LEFT:
        x = 4 + iconWidth;
        break;
    case gcn::Graphics::CENTER:
        // x is the anchor that fits the alignment: left edge, middle or right edge of the text.
        // Centred in a width of 200 with a 30 pixel icon it is (200 - 32) / 2 + 30 = 114, the
        // middle of the room beside the icon; without an icon it is 100.
        x = (getWidth() - (Icon != nullptr ? iconWidth + 2 : 0)) / 2 + iconWidth;
        break;
    case gcn::Graphics::RIGHT:
        x = getWidth() - 4;
        break;
    default:
        throw gcn::Exception("Unknown alignment.", "drawButton", __FILE__, __LINE__);
    }
    x += drawTxtXOfset;
}

int TStyleButton2::foldLook(uint64_t& hash) const
{
    // Whatever the draw methods read has to go into the hash, or a change of it leaves the hash as
    // it was. A new member that affects the drawing must be added here.
    int report = gcn::Button::foldLook(hash);
    const bool flags[10] = {Line2Visible,       bLinkParameter, DrawHighInseadOfNormal, DrawNormalIfDisalbedNULL,
                            myEnabled,          pressedFlag,    mScale,                 mStateButtonImage,
                            mPressed,           mForceRedraw};
    foldValue(hash, flags);
    gcn::Image* const images[14] = {ImageInsteadOfTextNormal,  ImageInsteadOfTextDown,   ImageInsteadOfTextDisabled,
                                    ImageInsteadOfText,        High,                     Down,
                                    Normal,                    Disabled,                 Icon,
                                    ImageCachedOfTextNormal,   ImageCachedOfTextDown,    ImageCachedOfTextDisabled,
                                    ImageCachedOfTextNormalL2, ImageCachedOfTextDownL2};
    foldValue(hash, images);
    foldValue(hash, ImageCachedOfTextDisabledL2);
    foldText(hash, ImagePath);
    foldColor(hash, TextColor);
    foldColor(hash, DisabledTextColor());
    const int offsets[9] = {drawBackgroundImageXOfset, drawBackgroundImageYOfset, drawImgXOfset, drawImgYOfset,
                            drawTxtXOfset,             drawTxtYOfset,             LanguageID,    Alpha,
                            mPadding};
    foldValue(hash, offsets);
    foldValue(hash, drawTxtStateDownXOfset);
    foldValue(hash, drawTxtStateDownYOfset);
    foldText(hash, line2);
    foldText(hash, LocalCaption);
    foldText(hash, LocalCaption2);
    foldValue(hash, LocalMessageId);
    foldValue(hash, mTextRotation);
    foldValue(hash, pLine2Font);
    foldValue(hash, pFont);
    // Only whether a press is running matters to the look; the stamp itself would change the hash
    // for nothing.
    foldValue(hash, FirstPressTimestamp != 0);
    // A press needs further draws, since EndOfDraw is what clears pressedFlag, drops a stale stamp
    // and fires the repeats.
    if (FirstPressTimestamp != 0 || pressedFlag)
        report = std::max(report, static_cast<int>(LOOK_MOVING));
    // The glyph labels are drawn by the button but their look is not folded here, so no firm
    // report can be given; this overrides the one above.
    if (pGlyphLabel != nullptr || pGlyphLabelLine2 != nullptr)
        report = LOOK_UNKNOWN;
    return report;
}

void TStyleButton2::draw(gcn::Graphics* graphics)
{
    if (!isVisible())
        return;
    bool enabled = isEnabled();
    // Three signs count as held: the base class's press, a click that no frame has shown yet, and
    // a running press stamp.
    bool held = isPressed() || pressedFlag || FirstPressTimestamp != 0;
    Look look = LOOK_DISABLED;
    // A button with bLinkParameter set keeps the disabled look even while it can be pressed.
    if (enabled && !bLinkParameter)
        look = held ? LOOK_PRESSED : LOOK_NORMAL;
    bool highlighted = DrawHighInseadOfNormal || mPressed;

    // Runs once after setImageCaption, as clearing ImagePath ends it. The normal picture stands in
    // for a missing pressed (C) or disabled (D) one.
    if (mStateButtonImage && !ImagePath.empty()) {
        ReleaseStateImages();
        ImageInsteadOfTextNormal = gcn::Image::load(ImagePath + "N.png", true, 1);
        std::string down = ImagePath + "C.png";
        ImageInsteadOfTextDown = gcn::Image::load(MyUtils::FileExists(down) ? down : ImagePath + "N.png", true, 1);
        std::string disabled = ImagePath + "D.png";
        ImageInsteadOfTextDisabled =
            gcn::Image::load(MyUtils::FileExists(disabled) ? disabled : ImagePath + "N.png", true, 1);
        ImagePath.clear();
    }

    if (mStateButtonImage)
        DrawStateImageMode(graphics, look);
    else if (pGlyphLabel != nullptr)
        DrawGlyphMode(graphics, look, highlighted);
    else {
        // A negative Alpha leaves the alpha of the graphics untouched.
        if (Alpha >= 0)
            graphics->setAlpha(Alpha);
        DrawTextMode(graphics, look, highlighted);
        if (Alpha >= 0)
            graphics->setAlpha(255);
    }
    EndOfDraw();
}

void TStyleButton2::DrawTextMode(gcn::Graphics* graphics, Look look, bool highlighted)
{
    int bx = drawBackgroundImageXOfset, by = drawBackgroundImageYOfset;
    // High replaces only the normal background here; a pressed button shows Down even when
    // highlighted, unlike in DrawGlyphMode.
    if (look == LOOK_NORMAL)
        DrawAt(graphics, highlighted && High ? High : Normal, bx, by);
    else if (look == LOOK_PRESSED)
        DrawAt(graphics, Down, bx, by);
    else if (Disabled != nullptr)
        DrawAt(graphics, Disabled, mScale ? bx : 0, mScale ? by : 0);
    else if (DrawNormalIfDisalbedNULL)
        DrawAt(graphics, Normal, bx, by);

    int shiftX = look == LOOK_PRESSED ? drawTxtStateDownXOfset : 0;
    int shiftY = look == LOOK_PRESSED ? drawTxtStateDownYOfset : 0;
    // A message picture replaces text and icon alike and moves by one pixel each way while
    // pressed.
    if (ImageInsteadOfText != nullptr) {
        int offset = look == LOOK_PRESSED ? 1 : 0;
        DrawAt(graphics, ImageInsteadOfText, drawImgXOfset + offset, drawImgYOfset + offset);
        return;
    }
    int x = 0, y = 0;
    TextAnchor(x, y);
    x += shiftX;
    y += shiftY;
    gcn::Image* line1 = look == LOOK_NORMAL    ? ImageCachedOfTextNormal
                        : look == LOOK_PRESSED ? ImageCachedOfTextDown
                                               : ImageCachedOfTextDisabled;
    gcn::Image* line2Image = look == LOOK_NORMAL    ? ImageCachedOfTextNormalL2
                             : look == LOOK_PRESSED ? ImageCachedOfTextDownL2
                                                    : ImageCachedOfTextDisabledL2;
    // An image whose text gave no surface is passed over.
    auto drawText = [&](gcn::Image* image, int tx, int ty) {
        if (image != nullptr && static_cast<gcn::SDLTexture*>(image)->getSurface() != nullptr)
            graphics->drawImageText(image, tx, ty, getWidth(), getHeight(), getAlignment(), true);
    };
    if (!line2.empty() && Line2Visible) {
        int h = getFont() != nullptr ? getFont()->getHeight() : 0;
        // The anchor fits a single line, so two lines move half a font height up and down: with
        // height 20 and y = 20 they start at 10 and 30, centred as a pair.
        drawText(line1, x, y - h / 2);
        drawText(line2Image, x, y + h / 2);
    } else {
        drawText(line1, x, y);
    }
    if (Icon != nullptr)
        graphics->drawImage(Icon, 2 + shiftX, getHeight() / 2 - Icon->getHeight() / 2 + shiftY);
}

void TStyleButton2::DrawGlyphMode(gcn::Graphics* graphics, Look look, bool highlighted)
{
    int bx = drawBackgroundImageXOfset, by = drawBackgroundImageYOfset;
    if (look == LOOK_NORMAL)
        DrawAt(graphics, highlighted && High ? High : Normal, bx, by);
    else if (look == LOOK_PRESSED)
        DrawAt(graphics, highlighted && High ? High : Down, bx, by);
    else {
        graphics->setColor(DisabledTextColor());
        // A disabled button with no picture to show and an empty caption ends here, so a second
        // line is not drawn either.
        if (Disabled != nullptr)
            DrawAt(graphics, Disabled, mScale ? bx : 0, mScale ? by : 0);
        else if (DrawNormalIfDisalbedNULL && Normal != nullptr)
            DrawAt(graphics, Normal, bx, by);
        else if (LocalCaption.empty())
            return;
    }
    if (ImageInsteadOfText != nullptr) {
        int offset = look == LOOK_PRESSED ? 1 : 0;
        DrawAt(graphics, ImageInsteadOfText, drawImgXOfset + offset, drawImgYOfset + offset);
        return;
    }
    int shiftX = look == LOOK_PRESSED ? drawTxtStateDownXOfset : 0;
    int shiftY = look == LOOK_PRESSED ? drawTxtStateDownYOfset : 0;
    if (!line2.empty() && Line2Visible) {
        int h1 = pGlyphLabel->MaxGlyphHeight();
        int h2 = pGlyphLabelLine2->MaxGlyphHeight();
        // The labels are hidden from the parent, so their offsets are set and they are drawn right
        // here. The first moves up by half its glyph height; the second was already built in the
        // lower half of the button.
        pGlyphLabel->SetOffset(drawTxtXOfset + shiftX, drawTxtYOfset - h1 / 2 + shiftY);
        if (look == LOOK_DISABLED)
            pGlyphLabelLine2->SetOffset(drawTxtXOfset, drawTxtYOfset + h2 / 2);
        else
            pGlyphLabelLine2->SetOffset(drawTxtXOfset + shiftX, drawTxtYOfset + shiftY);
        pGlyphLabel->draw(graphics);
        pGlyphLabelLine2->draw(graphics);
    } else {
        pGlyphLabel->SetOffset(drawTxtXOfset + shiftX, drawTxtYOfset + shiftY);
        pGlyphLabel->draw(graphics);
    }
}

void TStyleButton2::DrawStateImageMode(gcn::Graphics* graphics, Look look)
{
    gcn::Image* image = ImageInsteadOfTextNormal;
    if (look == LOOK_PRESSED)
        image = ImageInsteadOfTextDown;
    else if (look == LOOK_DISABLED)
        image = ImageInsteadOfTextDisabled != nullptr
                    ? ImageInsteadOfTextDisabled
                    : (DrawNormalIfDisalbedNULL ? ImageInsteadOfTextNormal : nullptr);
    DrawAt(graphics, image, drawImgXOfset, drawImgYOfset);
}

void TStyleButton2::EndOfDraw()
{
    // The click has now been shown in one frame, which is all this flag is for.
    pressedFlag = false;
    uint32_t now = tavik_sdl2::GetTicks();
    // A press stamp goes stale 300 ms after the last press, but not while the
    // press is still held: a hold must keep its start for the long press and
    // the auto-repeat.
    if (LastPressTimestamp + 300 < now && !isPressed())
        FirstPressTimestamp = 0;
    // Repeats need both intervals set and happen only in draws. With 500 and 100, a hold begun at
    // 1000 repeats in the first draw after 1500 and then no faster than every 100 ms.
    if (FirstPressTimestamp != 0 && AutoRepeatFirstInterval != 0 && AutoRepeatInterval != 0 &&
        now - FirstPressTimestamp > AutoRepeatFirstInterval && Elapsed(tAutoRepeatAnchor, AutoRepeatInterval)) {
        // Set to the present time, so a late frame delays the next repeat instead of being made up
        // for by several at once.
        tAutoRepeatAnchor = now;
        generateAction();
    }
}
