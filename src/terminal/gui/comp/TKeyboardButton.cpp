/*
 * Turns a key's state into a background texture, up to three labels and an optional picture. The
 * setters change the stored state and the labels, while draw() places the key from its keyboard's
 * current position, settles the letter case and works off queued background changes. The shared
 * fonts and backgrounds must be set before a key is constructed, because the constructor takes
 * them over at that moment. FoldOwnState() hashes state that draw() depends on, so a new field
 * that alters the drawing belongs there too.
 */
#include "TKeyboardButton.h"

#include <cmath>

#include "MyUtilsUTF8.h"
#include "components/Tlabel.h"
#include "guisan.hpp"

TTF_Font* TKeyboardButton::pBoldKeyFont = nullptr;
TTF_Font* TKeyboardButton::pRegularKeyFont = nullptr;
SDL_Texture* TKeyboardButton::pKeyBackground = nullptr;
SDL_Texture* TKeyboardButton::pKeyPressedBackground = nullptr;
SDL_Texture* TKeyboardButton::pKeyBackgroundDisabled = nullptr;
SDL_Rect TKeyboardButton::pKeyBackgroundSize = {0, 0, 0, 0};

namespace {

constexpr uint32_t kCapsLock = 0x2000;
constexpr uint32_t kShift = 0x0001 | 0x0002;
const SDL_Color kGrey = {100, 100, 100, 255};

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
int RoundHalfAway(double value)
{
    return static_cast<int>(std::lround(value));
}

} // namespace

std::string ValidUTF8(const std::string& text)
{
    return MyUtils::WellFormedUTF8(text);
}

TKeyboardButton::TKeyboardButton(gcn::Container* parentKeyboard, SDL_Renderer* renderer, const std::string& symbol,
                                 int x, int y, int width, int height, bool forcedDisabled, const std::string& name)
    : TGuiComponent(renderer, x, y, width, height, name)
{
    mSymbol = ValidUTF8(symbol);
    mParentKeyboard = parentKeyboard;
    mpTargetTexture = pKeyBackground;
    mSrcRect = pKeyBackgroundSize;
    mainLabel = MakeLabel(mSymbol, pBoldKeyFont, "Main");
    mainLabel->SetAlignment(CENTER_CENTER);
    // Has to be set before setIsEnabled(), which reads it to choose the first background and label
    // colour.
    mForcedDisable = forcedDisabled;
    setIsEnabled(true);
}

// The suffix decides the colour as well as the component's name: "Main" starts white, other labels
// take mColor. The text box is inset by 10 pixels left and right and 5 above and below, so a 100
// by 60 key gets an 80 by 50 label.
Tlabel* TKeyboardButton::MakeLabel(const std::string& text, TTF_Font* font, const std::string& suffix)
{
    SDL_Color colour = suffix == "Main" ? SDL_Color{255, 255, 255, 255} : mColor;
    auto* label = new Tlabel(GetRenderer(), 10, 5, mDestRect.w - 20, mDestRect.h - 10, text, font, colour,
                             mName + suffix);
    AddComponent(label);
    return label;
}

// The first call creates the label, later calls just change its text. The alignment is redone
// because a Shift symbol pushes the main symbol down to the lower edge.
void TKeyboardButton::setShiftSymbol(const std::string& symbol)
{
    mShiftSymbol = ValidUTF8(symbol);
    hasShiftSymbol = true;
    if (shiftLabel == nullptr)
        shiftLabel = MakeLabel(mShiftSymbol, pRegularKeyFont, "Shift");
    else
        shiftLabel->SetText(mShiftSymbol);
    updateAlignment();
}

void TKeyboardButton::setAltSymbol(const std::string& symbol)
{
    mAltSymbol = ValidUTF8(symbol);
    hasAltSymbol = true;
    if (altLabel == nullptr)
        altLabel = MakeLabel(mAltSymbol, pRegularKeyFont, "Alt");
    else
        altLabel->SetText(mAltSymbol);
    updateAlignment();
}

void TKeyboardButton::setAlignment(int value)
{
    alignment = value;
    updateAlignment();
}

// The main symbol is centred vertically until a Shift symbol needs the room above it. Shift and
// Alt take opposite upper corners, and a value other than -1 or 1 counts as centred.
void TKeyboardButton::updateAlignment()
{
    TAlignment main, shift, alt;
    if (alignment == -1) {
        main = hasShiftSymbol ? LEFT_DOWN : LEFT_CENTER;
        shift = LEFT_UP;
        alt = RIGHT_UP;
    } else if (alignment == 1) {
        main = hasShiftSymbol ? RIGHT_DOWN : RIGHT_CENTER;
        shift = RIGHT_UP;
        alt = LEFT_UP;
    } else {
        main = hasShiftSymbol ? CENTER_DOWN : CENTER_CENTER;
        shift = LEFT_UP;
        alt = RIGHT_UP;
    }
    mainLabel->SetAlignment(main);
    if (shiftLabel != nullptr)
        shiftLabel->SetAlignment(shift);
    if (altLabel != nullptr)
        altLabel->SetAlignment(alt);
}

// A key built with forcedDisabled stays disabled whatever is passed here. The null test matters
// because the constructor calls this before a Shift or Alt label exists. A held key keeps its
// pressed background even when it is disabled.
void TKeyboardButton::setIsEnabled(bool enabled)
{
    mEnabled = enabled && !mForcedDisable;
    SDL_Color colour = mEnabled ? mColor : kGrey;
    for (Tlabel* label : {mainLabel, shiftLabel, altLabel})
        if (label != nullptr)
            label->SetColor(colour);
    if (pressedFlag)
        mpTargetTexture = pKeyPressedBackground;
    else
        mpTargetTexture = mEnabled ? pKeyBackground : pKeyBackgroundDisabled;
}

void TKeyboardButton::setIsLetter(bool letter)
{
    misLetterKey = letter;
    if (letter) {
        lastCaps = !lastCaps; // forces the conversion below
        applyLetterCase();
    }
}

// Caps Lock and Shift cancel each other out, so the letter is upper case when exactly one of them
// is on. lastCaps remembers the case shown, which spares the label a new text on each draw.
void TKeyboardButton::applyLetterCase()
{
    if (!misLetterKey || mModifiers == nullptr)
        return;
    bool caps = (*mModifiers & kCapsLock) != 0;
    bool shift = (*mModifiers & kShift) != 0;
    bool upper = caps != shift;
    if (upper == lastCaps)
        return;
    std::string text = mainLabel->GetText();
    mainLabel->SetText(ValidUTF8(upper ? MyUtils::ToUppercase(text) : MyUtils::ToLowercase(text)));
    lastCaps = upper;
}

void TKeyboardButton::setOverrideFont(TTF_Font* font)
{
    mainLabel->SetFont(font);
}

// The colour is also stored, so labels made later and the next setIsEnabled() on an enabled key
// use it.
void TKeyboardButton::setOverrideFontColor(SDL_Color color)
{
    mColor = color;
    mainLabel->SetColor(color);
}

void TKeyboardButton::setOverrideImage(SDL_Texture* image, float scale, float rotation, SDL_Texture* disabledImage)
{
    mOverrideDisplay = image;
    mOverrideSize = {0, 0, 0, 0};
    if (image != nullptr)
        SDL_QueryTexture(image, nullptr, nullptr, &mOverrideSize.w, &mOverrideSize.h);
    mainLabel->_setVisible(false);
    // Largest factor at which the whole picture fits the key. A 50 by 50 picture on a 100 by 60
    // key gives min(2, 1.2) = 1.2, so with scale 1 it is drawn 60 by 60.
    float fit = 1;
    if (mOverrideSize.w > 0 && mOverrideSize.h > 0)
        fit = std::min(static_cast<float>(mDestRect.w) / mOverrideSize.w,
                       static_cast<float>(mDestRect.h) / mOverrideSize.h);
    mOverrideScale = scale * fit;
    adjustOverrideImage();
    mOverrdeDisplayRotation = rotation;
    mOverrideDisplayDisabled = disabledImage;
}

void TKeyboardButton::setRenderScale(float scale)
{
    renderScale = scale;
    adjustOverrideImage();
}

// Recomputes the picture's rectangle relative to the key's corner, centred in the unscaled key. It
// has to run again whenever the render scale or the picture changes.
void TKeyboardButton::adjustOverrideImage()
{
    if (mOverrideDisplay == nullptr)
        return;
    double w = static_cast<double>(renderScale) * mOverrideSize.w * mOverrideScale;
    double h = static_cast<double>(renderScale) * mOverrideSize.h * mOverrideScale;
    mOverrideDisplayDestRect = {RoundHalfAway((mDestRect.w - w) / 2), RoundHalfAway((mDestRect.h - h) / 2),
                                RoundHalfAway(w), RoundHalfAway(h)};
}

// Keeps a tap visible that begins and ends between two draws. The press sets the pressed
// background at once and queues it; the release finds the queue occupied and replaces just the
// queued texture. The next draw() still shows the key pressed and then switches, so the normal
// background appears one draw later.
void TKeyboardButton::setPressed(bool pressed)
{
    SDL_Texture* wanted = pressed ? pKeyPressedBackground : (mEnabled ? pKeyBackground : pKeyBackgroundDisabled);
    if (mQueuedUpdate == nullptr)
        mpTargetTexture = wanted;
    mQueuedUpdate = wanted;
    pressedFlag = pressed;
}

// For a key on a keyboard, x is relative to that keyboard and kept in mOrigPosX; draw() overwrites
// mDestRect.x with the absolute position.
void TKeyboardButton::setX(int x)
{
    mDestRect.x = x;
    if (mpParent != nullptr || mParentKeyboard != nullptr)
        mOrigPosX = x;
}

void TKeyboardButton::setY(int y)
{
    mDestRect.y = y;
    if (mpParent != nullptr || mParentKeyboard != nullptr)
        mOrigPosY = y;
}

void TKeyboardButton::FoldOwnState(uint64_t& hash) const
{
    // The key's own offsets do not change while the keyboard slides, so the keyboard's position
    // has to enter the hash.
    if (mParentKeyboard != nullptr) {
        int kx = 0, ky = 0;
        mParentKeyboard->getAbsolutePosition(kx, ky);
        FoldValue(hash, kx);
        FoldValue(hash, ky);
    }
    // Shift and Caps Lock turn the letters' case when the key is drawn.
    FoldValue(hash, mModifiers != nullptr ? *mModifiers : 0u);
    FoldValue(hash, mQueuedUpdate);
    FoldValue(hash, mEnabled);
    FoldValue(hash, mOverrideDisplay);
    FoldValue(hash, mOverrideDisplayDisabled);
    FoldValue(hash, mOverrideSize);
    FoldValue(hash, mOverrideDisplayDestRect);
    FoldValue(hash, mOverrdeDisplayRotation);
    FoldValue(hash, mFlip);
    FoldValue(hash, renderScale);
}

void TKeyboardButton::draw()
{
    // The queued background is already the current one, so nothing is left to switch after this
    // draw.
    if (mQueuedUpdate != nullptr && mQueuedUpdate == mpTargetTexture)
        mQueuedUpdate = nullptr;
    if (mParentKeyboard != nullptr) {
        int kx = 0, ky = 0;
        mParentKeyboard->getAbsolutePosition(kx, ky);
        mDestRect.x = kx + mOrigPosX;
        mDestRect.y = ky + mOrigPosY;
    }
    // The scaled rectangle must not outlast this draw. Width and height are not recomputed
    // elsewhere in draw(), so at scale 0.8 a 100 pixel key would shrink to 80, then 64. The
    // restore stands after the try block and so also happens after an exception.
    SDL_Rect saved = mDestRect;
    try {
        applyLetterCase();
        if (renderScale != 1.0f) {
            mDestRect.x = RoundHalfAway(saved.x + saved.w * (1 - renderScale) / 2.0);
            mDestRect.y = RoundHalfAway(saved.y + saved.h * (1 - renderScale) / 2.0);
            mDestRect.w = RoundHalfAway(saved.w * renderScale);
            mDestRect.h = RoundHalfAway(saved.h * renderScale);
        }
        TGuiComponent::draw();
        if (mOverrideDisplay != nullptr) {
            SDL_Texture* image = mEnabled ? mOverrideDisplay : mOverrideDisplayDisabled;
            SDL_Renderer* renderer = GetRenderer();
            if (image != nullptr && renderer != nullptr) {
                // Offsets count from the unscaled corner, because adjustOverrideImage() has
                // already worked renderScale into them.
                SDL_Rect dst = {saved.x + mOverrideDisplayDestRect.x, saved.y + mOverrideDisplayDestRect.y,
                                mOverrideDisplayDestRect.w, mOverrideDisplayDestRect.h};
                SDL_Point centre = {dst.w / 2, dst.h / 2};
                SDL_RenderCopyEx(renderer, image, &mOverrideSize, &dst, mOverrdeDisplayRotation, &centre, mFlip);
            }
        }
    } catch (...) {
        // A failed frame of one key must not stop the keyboard's drawing.
    }
    mDestRect = saved;
    if (mQueuedUpdate != nullptr)
        mpTargetTexture = mQueuedUpdate;
}
