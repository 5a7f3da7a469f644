#include "TGuiComponent.h"

#include <typeinfo>

#include "TAppGuiModule.h"
#include "TApplication.h"
#include "TFrameChange.h"
#include "Ticks.h"

namespace tavik_sdl2 {

TGuiComponent::TGuiComponent(SDL_Renderer*, int x, int y, int width, int height, const std::string& name)
    : mFadingOut(false),
      mFadingIn(false),
      mOrigPosX(x),
      mOrigPosY(y),
      mpParent(nullptr),
      mFadeAnimation(0.0f, 255.0f, FADE_DURATION_MS, AT_LINEAR),
      mpTargetTexture(nullptr),
      mTargetTextureBlendMode(BLEND_BLEND),
      mSrcRect{0, 0, width, height},
      mDestRect{x, y, width, height},
      mAngle(0.0),
      mVisible(true),
      mAlpha(255),
      mDestPosX(x),
      mDestPosY(y),
      mIncreaseX(false),
      mIncreaseY(false),
      mName(name)
{
    mFadeAnimation.setLimits(LIMIT_CLAMP, LIMIT_CLAMP);
}

TGuiComponent::~TGuiComponent()
{
    GuiComponentList.DeleteAll(nullptr);
}

// ---------------------------------------------------------------------------
// Drawing

void TGuiComponent::draw()
{
    try {
        if (mpParent != nullptr) {
            mDestRect.x = mOrigPosX + mpParent->getX();
            mDestRect.y = mOrigPosY + mpParent->getY();
        }
        if (mpTargetTexture != nullptr) {
            int alpha = mAlpha < 0 ? 0 : (mAlpha > 255 ? 255 : mAlpha);
            SDL_SetTextureAlphaMod(mpTargetTexture, static_cast<Uint8>(alpha));
            SDL_Renderer* renderer = GetRenderer();
            // Negative angles draw unrotated.
            if (mAngle > 0.0)
                SDL_RenderCopyEx(renderer, mpTargetTexture, &mSrcRect, &mDestRect, mAngle, nullptr, SDL_FLIP_NONE);
            else
                SDL_RenderCopy(renderer, mpTargetTexture, &mSrcRect, &mDestRect);
        }
        // The parent's opacity multiplies into the children's for this frame only.
        for (TGuiComponent* child : GuiComponentList) {
            if (!child->isVisible())
                continue;
            int childAlpha = child->mAlpha;
            {
                QuietFrameChanges lent;
                child->setAlpha(static_cast<int>(childAlpha * (static_cast<float>(mAlpha) / 255.0f)));
            }
            child->draw();
            QuietFrameChanges lent;
            child->setAlpha(childAlpha);
        }
    } catch (...) {
    }
}

void TGuiComponent::drawLogic()
{
    const long now = static_cast<long>(GetTicks());
    EAnimationState fade = mFadeAnimation.state(now);
    if (fade == ASTATE_RUNNING)
        setAlpha(static_cast<int>(mFadeAnimation.value(now)));
    if (fade == ASTATE_COMPLETED) {
        if (mFadeAnimation.reverse())
            OnFadeOutEnd();
        else
            OnFadeInEnd();
        mFadeAnimation.reset();
    }
    for (TGuiComponent* child : GuiComponentList) {
        if (child->isVisible())
            child->drawLogic();
    }
}

void TGuiComponent::mainLogic()
{
    for (TGuiComponent* child : GuiComponentList)
        child->mainLogic();
}

// ---------------------------------------------------------------------------
// Change marking

void TGuiComponent::MarkChanged()
{
    MarkFrameChanged();
}

bool TGuiComponent::MarksItsChanges() const
{
    return typeid(*this) == typeid(TGuiComponent);
}

// FNV-1a over the bytes.
void TGuiComponent::FoldBytes(uint64_t& hash, const void* data, size_t size)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 1099511628211ull;
    }
}

void TGuiComponent::FoldValue(uint64_t& hash, const std::string& text)
{
    FoldValue(hash, text.size());
    FoldBytes(hash, text.data(), text.size());
}

bool TGuiComponent::FoldDrawnState(uint64_t& hash) const
{
    FoldValue(hash, this);
    FoldValue(hash, mpTargetTexture);
    FoldValue(hash, mSrcRect);
    FoldValue(hash, mDestRect);
    // A child draws at its parent's position plus these.
    FoldValue(hash, mOrigPosX);
    FoldValue(hash, mOrigPosY);
    FoldValue(hash, mAngle);
    FoldValue(hash, mAlpha);
    FoldOwnState(hash);
    bool marks = MarksItsChanges();
    for (const TGuiComponent* child : GuiComponentList) {
        if (child->isVisible())
            marks = child->FoldDrawnState(hash) && marks;
    }
    return marks;
}

bool TGuiComponent::OpaqueArea(SDL_Rect& area) const
{
    if (!isVisible() || mAlpha < 255)
        return false;
    for (auto it = GuiComponentList.rbegin(); it != GuiComponentList.rend(); ++it) {
        if ((*it)->OpaqueArea(area))
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Geometry and appearance

void TGuiComponent::setX(int x)
{
    if (mDestRect.x != x)
        MarkChanged();
    mDestRect.x = x;
    if (mpParent != nullptr)
        mOrigPosX = x;
}

void TGuiComponent::setY(int y)
{
    if (mDestRect.y != y)
        MarkChanged();
    mDestRect.y = y;
    if (mpParent != nullptr)
        mOrigPosY = y;
}

void TGuiComponent::setWidth(int width)
{
    if (mDestRect.w != width)
        MarkChanged();
    mDestRect.w = width;
}

void TGuiComponent::setHeight(int height)
{
    if (mDestRect.h != height)
        MarkChanged();
    mDestRect.h = height;
}

void TGuiComponent::setAngle(double angle)
{
    if (mAngle != angle)
        MarkChanged();
    mAngle = angle;
}

void TGuiComponent::setAlpha(int alpha)
{
    if (mAlpha != alpha)
        MarkChanged();
    mAlpha = alpha;
}

int16_t TGuiComponent::getX() { return static_cast<int16_t>(mDestRect.x); }
int16_t TGuiComponent::getY() { return static_cast<int16_t>(mDestRect.y); }
int16_t TGuiComponent::getWidth() { return static_cast<int16_t>(mDestRect.w); }
int16_t TGuiComponent::getHeight() { return static_cast<int16_t>(mDestRect.h); }
double TGuiComponent::getAngle() { return mAngle; }
SDL_Rect TGuiComponent::getSrcRect() { return mSrcRect; }
void TGuiComponent::setSrcRect(SDL_Rect rect)
{
    if (!SDL_RectEquals(&mSrcRect, &rect))
        MarkChanged();
    mSrcRect = rect;
}

SDL_Rect TGuiComponent::getDestRect() { return mDestRect; }

void TGuiComponent::setDestRect(SDL_Rect rect)
{
    setX(rect.x);
    setY(rect.y);
    setWidth(rect.w);
    setHeight(rect.h);
}

void TGuiComponent::setDestPos(int x, int y)
{
    mDestPosX = x;
    mDestPosY = y;
    mIncreaseX = getX() < x;
    mIncreaseY = getY() < y;
}

void TGuiComponent::setBlendMode(int mode)
{
    static const SDL_BlendMode modes[] = {SDL_BLENDMODE_NONE, SDL_BLENDMODE_BLEND, SDL_BLENDMODE_ADD,
                                          SDL_BLENDMODE_MOD};
    if (mode < BLEND_NONE || mode > BLEND_MOD || mpTargetTexture == nullptr)
        return;
    if (getBlendMode() != mode)
        MarkChanged();
    SDL_SetTextureBlendMode(mpTargetTexture, modes[mode]);
}

int TGuiComponent::getBlendMode() const
{
    if (mpTargetTexture == nullptr)
        return 0;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(mpTargetTexture, &mode);
    switch (mode) {
    case SDL_BLENDMODE_NONE: return BLEND_NONE;
    case SDL_BLENDMODE_BLEND: return BLEND_BLEND;
    case SDL_BLENDMODE_ADD: return BLEND_ADD;
    case SDL_BLENDMODE_MOD: return BLEND_MOD;
    default: return -1;
    }
}

// ---------------------------------------------------------------------------
// Visibility and fading

void TGuiComponent::Show()
{
    if (!mVisible)
        onShow();
    _setVisible(true);
}

void TGuiComponent::Hide()
{
    if (mVisible)
        onHide();
    _setVisible(false);
}

void TGuiComponent::_setVisible(bool visible)
{
    if (mVisible != visible)
        MarkChanged();
    mVisible = visible;
}

void TGuiComponent::fadeIn()
{
    if (mFadingIn)
        return;
    OnFadeInStart();
    StartFade(false);
}

void TGuiComponent::fadeOut()
{
    if (mFadingOut)
        return;
    OnFadeOutStart();
    StartFade(true);
}

void TGuiComponent::StartFade(bool reverse)
{
    mFadeAnimation.setReverse(reverse);
    const long now = static_cast<long>(GetTicks());
    long begin = now;
    // A fade in the other direction under way: go on from the opacity it reached.
    if (mFadeAnimation.state(now) == ASTATE_RUNNING)
        begin = now + mFadeAnimation.intervalElapsedMs(now) - FADE_DURATION_MS;
    mFadeAnimation.start(begin);
}

void TGuiComponent::OnFadeInStart()
{
    mTargetTextureBlendMode = getBlendMode();
    setBlendMode(BLEND_BLEND);
    setAlpha(0);
    Show();
    mFadingIn = true;
    mFadingOut = false;
}

void TGuiComponent::OnFadeInEnd()
{
    setBlendMode(mTargetTextureBlendMode);
    setAlpha(255);
    mFadingIn = false;
}

void TGuiComponent::OnFadeOutStart()
{
    mTargetTextureBlendMode = getBlendMode();
    setBlendMode(BLEND_BLEND);
    setAlpha(static_cast<int>(mFadeAnimation.value()));
    mFadingOut = true;
    mFadingIn = false;
}

void TGuiComponent::OnFadeOutEnd()
{
    Hide();
    setBlendMode(mTargetTextureBlendMode);
    setAlpha(static_cast<int>(mFadeAnimation.value()));
    mFadingIn = false;
    mFadingOut = false;
}

// ---------------------------------------------------------------------------
// Children

TGuiComponent* TGuiComponent::AddComponent(TGuiComponent* component)
{
    return GuiComponentList.Add(component, this, mName);
}

bool TGuiComponent::RemoveComponent(TGuiComponent* component, bool deleteInstance)
{
    return GuiComponentList.Remove(component, deleteInstance, mName);
}

bool TGuiComponent::RemoveComponent(const std::string& name, bool deleteInstance)
{
    return GuiComponentList.Remove(name, deleteInstance, mName);
}

TGuiComponent* TGuiComponent::FindComponentByName(const std::string& name) const
{
    return GuiComponentList.FindByName(name);
}

bool TGuiComponent::FindComponent(const TGuiComponent* component) const
{
    return GuiComponentList.Contains(component);
}

bool TGuiComponent::BringComponentToFront(TGuiComponent* component)
{
    return GuiComponentList.BringToFront(component);
}

bool TGuiComponent::SendComponentToBack(TGuiComponent* component)
{
    return GuiComponentList.SendToBack(component);
}

SDL_Renderer* TGuiComponent::GetRenderer() const
{
    if (pApp == nullptr || pApp->GUI() == nullptr)
        return nullptr;
    return pApp->GUI()->GetRenderer();
}

} // namespace tavik_sdl2
