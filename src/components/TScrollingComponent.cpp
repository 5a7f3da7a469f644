/*
 * Moves content through a window in two ways. The ticker takes its position from the clock:
 * RowOffset maps the ticks since mFirstDraw onto a cycle of waits and moves, drawLogic marks a
 * change when the rounded result differs from the one last drawn, and draw paints the children
 * into a layer. The scrolling image keeps the whole picture as a surface with srcRect as its
 * window; the Show methods shift the window and have setTargetTextureFromSurface refresh one
 * texture on the draw thread. Call LoadImage before setOrientation, which derives the window from
 * the size of the picture.
 */
#include "TScrollingComponent.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "MyUtilsImages.h"
#include "TAppGuiModule.h"
#include "TApplication.h"
#include "TFrameChange.h"
#include "Ticks.h"

// Steady movement: the share of the way equals the share of the time. The second argument, the
// length of the move in seconds, is there for functions that need it.
float defaultMovementFunction(float progress, float)
{
    return progress;
}

namespace {
// Returns null for an empty size; draw then shows nothing.
SDL_Texture* MakeLayer(int width, int height)
{
    if (width <= 0 || height <= 0)
        return nullptr;
    SDL_PixelFormat* format = SDL_AllocFormat(SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* layer = tavik_sdl2::TAppGuiModule::CreateLayer(*format, width, height, true);
    SDL_FreeFormat(format);
    return layer;
}
} // namespace

TScrollingComponent::TScrollingComponent(SDL_Renderer* renderer, int x, int y, int width, int height,
                                         const std::string& name)
    : TGuiComponent(renderer, x, y, width, height, name), fMovementFunction(defaultMovementFunction)
{
    mpTargetTexture = MakeLayer(width, height);
}

TScrollingComponent::~TScrollingComponent()
{
    if (mpTargetTexture != nullptr)
        SDL_DestroyTexture(mpTargetTexture);
    // The base class holds this pointer too and is destroyed after this body, so it is left null.
    mpTargetTexture = nullptr;
}

void TScrollingComponent::AddContent(tavik_sdl2::TGuiComponent* component, int index, ContentAlign alignment)
{
    if (component == nullptr || AddComponent(component) == nullptr)
        return;
    // Children are placed in the coordinates of the layer. A child such as TImageList adds the
    // place of its parent when drawn, which would shift it inside the layer.
    component->setParent(nullptr);
    Content content{component, alignment};
    // A negative index, or one at or past the end, appends. With three children, index 1 puts the
    // new one before the second.
    if (index < 0 || index >= int(mpContent.size()))
        mpContent.push_back(content);
    else
        mpContent.insert(mpContent.begin() + index, content);
}

void TScrollingComponent::RemoveAllContents()
{
    for (Content& content : mpContent)
        RemoveComponent(content.component, true);
    // Emptied as well, so that draw and RowOffset find no entry for a removed component.
    mpContent.clear();
}

// An index outside the row throws std::out_of_range; a negative one does too, as it turns into a
// huge size_t.
tavik_sdl2::TGuiComponent* TScrollingComponent::ContentAt(int index) const
{
    return mpContent.at(size_t(index)).component;
}

// The speed is in percent of the window width per second and is kept as the milliseconds one
// window width takes: 50 gives 2000. A negative speed gives a negative duration, which RowOffset
// reads as movement to the left.
void TScrollingComponent::SetScrollSpeedRelative(float speed)
{
    if (speed == 0)
        return; // no movement has no duration; keep the current one
    mScrollDuration = std::llround(100000.0 / speed);
}

// Turns pixels into percent of the present width: 192 pixels per second in a window 1920 wide is
// 10 percent, so 10000 ms per width. A later change of width is not followed, and with no width
// the speed stays as it was.
void TScrollingComponent::SetScrollSpeedFixed(float pixelsPerSecond)
{
    if (mDestRect.w > 0)
        SetScrollSpeedRelative(100.0f * pixelsPerSecond / float(mDestRect.w));
}

void TScrollingComponent::SetSpacingFixed(float pixels)
{
    mSpacing = pixels;
    mIsRelativeSpacing = false;
}

void TScrollingComponent::SetSpacingRelative(float percent)
{
    mSpacing = percent;
    mIsRelativeSpacing = true;
}

void TScrollingComponent::SetMovementFunction(MovementFunction function)
{
    // Calling an empty std::function throws, so an empty one is replaced by the default.
    fMovementFunction = function ? std::move(function) : MovementFunction(defaultMovementFunction);
}

// In pixels. A relative spacing of 10 in a window 1920 wide is 192.
double TScrollingComponent::Spacing() const
{
    return mIsRelativeSpacing ? double(mSpacing) * mDestRect.w * 0.01 : double(mSpacing);
}

// The milliseconds until the row stands as it began: for each child, one wait and the time to move
// by its width and spacing. In a window of 1000 with 2000 ms per width, a wait of 500 and a
// spacing of 100, children of 300 and 500 take 500 + 800 + 500 + 1200 = 3000.
double TScrollingComponent::CycleLength() const
{
    const double W = mDestRect.w > 0 ? mDestRect.w : 1;
    double length = 0;
    for (const Content& content : mpContent) {
        const double element = content.component->getWidth() + Spacing();
        length += double(std::max<int64_t>(mWaitDuration, 0)) + element * double(std::llabs(mScrollDuration)) / W;
    }
    return length;
}

// Once the row is running, a new wait takes effect at the end of the current cycle. Every offset
// depends on the length of the cycle, so a change in the middle would make the row jump.
void TScrollingComponent::SetWaitDuration(float seconds)
{
    const int64_t value = std::llround(1000.0 * seconds);
    if (mpContent.empty()) {
        mWaitDuration = value;
        mWaitChangeAt = 0;
        return;
    }
    if (mFirstDraw == 0) {
        // A negative wait makes the row stand still. It is stored as -1 whatever its size, since a
        // tiny one would round to 0 and let the row move.
        mWaitDuration = seconds < 0 ? -1 : value;
        return;
    }
    const double length = CycleLength();
    const uint32_t now = tavik_sdl2::GetTicks();
    // Finds the end of the cycle now running. With a start at 1000, a length of 3000 and now at
    // 8500, two cycles are complete, so the change falls at 1000 + 3 * 3000 = 10000.
    const double cycles = length > 0 ? std::floor(double(now - mFirstDraw) / length) : 0;
    mWaitChangeAt = mFirstDraw + uint32_t(std::floor((cycles + 1) * length));
    // 0 means that no change is pending, so a moment that lands on it is moved by one tick.
    if (mWaitChangeAt == 0)
        mWaitChangeAt = 1;
    mWaitChange = seconds < 0 ? -1 : value;
}

// Not a plain query: the first call starts the clock of the row, and a later one may put a pending
// wait into force. Going by time and not by calls, it keeps the speed the same at any frame rate.
double TScrollingComponent::RowOffset(uint32_t now)
{
    if (mFirstDraw == 0)
        mFirstDraw = now;
    // The signed difference keeps the comparison right when the tick counter wraps round to 0.
    if (mWaitChangeAt != 0 && int32_t(now - mWaitChangeAt) >= 0) {
        // The new cycle counts from the planned moment, not from now, so a late call loses no
        // time.
        mFirstDraw = mWaitChangeAt;
        mWaitDuration = mWaitChange;
        mWaitChange = 0;
        mWaitChangeAt = 0;
    }
    double offset = 0;
    const double length = CycleLength();
    if (mWaitDuration >= 0 && length > 0) {
        const double W = mDestRect.w > 0 ? mDestRect.w : 1;
        const double s = Spacing();
        const double p = std::fmod(double(now - mFirstDraw), length);
        int64_t t0 = 0;
        // Walks the children up to the one whose turn it is, adding the full way of those before
        // it. With the numbers given at CycleLength and p at 2400, the first child is done at 1300
        // with 400 pixels; the second is 1100 ms in, 600 of them moving out of 1200, so progress
        // is 0.5 and the offset 400 + 300 = 700.
        for (const Content& content : mpContent) {
            const double element = content.component->getWidth() + s;
            const double move = element * double(std::llabs(mScrollDuration)) / W;
            if (double(mWaitDuration) + move > p - double(t0)) {
                // During the wait nothing is added and the row rests on the children already
                // passed.
                if (p - double(t0) > double(mWaitDuration) && move > 0) {
                    const float progress = float((p - double(t0) - double(mWaitDuration)) / move);
                    offset += element * double(fMovementFunction(progress, float(std::fabs(0.001 * move))));
                }
                break;
            }
            offset += element;
            t0 += int64_t(double(mWaitDuration) + move);
        }
    }
    // Mirrored before the padding is added, so the padding shifts the row to the right in both
    // directions.
    if (mScrollDuration < 0)
        offset = -offset;
    return offset + mPadding;
}

// Compares whole pixels, since draw places the row by the rounded offset. mDrawnOffset starts at
// LONG_MIN, so a visible row with content counts as moved until its first draw.
void TScrollingComponent::drawLogic()
{
    // Hidden, it draws nothing that could have moved.
    mRowMoved = isVisible() && !mpContent.empty() && std::lround(RowOffset(tavik_sdl2::GetTicks())) != mDrawnOffset;
    if (mRowMoved)
        MarkChanged();
    TGuiComponent::drawLogic();
}

// The offset is left out because drawLogic marks movement itself.
void TScrollingComponent::FoldOwnState(uint64_t& hash) const
{
    FoldValue(hash, mSpacing);
    FoldValue(hash, mIsRelativeSpacing);
    for (const Content& content : mpContent) {
        FoldValue(hash, content.component);
        FoldValue(hash, content.alignment);
    }
}

void TScrollingComponent::draw()
{
    SDL_Renderer* renderer = GetRenderer();
    if (mpContent.empty() || renderer == nullptr || mpTargetTexture == nullptr)
        return;
    // The place of the layer on the screen is kept apart from the places of the children, which
    // count from the corner of the layer.
    SDL_Rect rect = mDestRect;
    if (mpParent != nullptr) {
        rect.x = mpParent->getX() + mOrigPosX;
        rect.y = mpParent->getY() + mOrigPosY;
    }
    const double offset = RowOffset(tavik_sdl2::GetTicks());
    mDrawnOffset = std::lround(offset);
    const int W = mDestRect.w, H = mDestRect.h;
    const double s = Spacing();

    // The target, clip and draw colour belong to the caller and are put back below.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    // A change of target drops the clip: a frame drawn in part keeps it.
    const bool clipped = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
    SDL_Rect clip = {0, 0, 0, 0};
    SDL_RenderGetClipRect(renderer, &clip);
    Uint8 r, g, b, a;
    SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
    SDL_SetRenderTarget(renderer, mpTargetTexture);
    // Cleared to transparent; otherwise the children would leave their earlier positions behind in
    // the layer.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawColor(renderer, r, g, b, a);

    int x = int(std::lround(offset));
    // The row repeats until the window is full. At offset 0 in a window of 1000, two children of
    // 300 with a spacing of 100 are drawn at 0, 400 and 800, the first one twice.
    size_t index = 0;
    // Bounded: a row of zero-width children with no spacing never advances.
    for (int guard = 0; x < W && guard < 10000; ++guard) {
        tavik_sdl2::TGuiComponent* child = mpContent[index].component;
        const int w = child->getWidth();
        // A child wholly left of the window is not drawn but still takes up its width in the row.
        if (x + w > 0) {
            // The y set by the owner is put back after the drawing. For CENTER it is a shift from
            // the middle, and without that it would add up from frame to frame.
            const int savedY = child->getY();
            {
                // Placing the children for this frame is no change for the next one.
                tavik_sdl2::QuietFrameChanges placing;
                child->setX(x);
                switch (mpContent[index].alignment) {
                case CENTER:
                    // With a layer 100 high, a child of 40 and its own y of 5, the child lands at
                    // 30 + 5 = 35.
                    child->setY((H - child->getHeight()) / 2 + savedY);
                    break;
                case BOTTOM:
                    child->setY(H - child->getHeight());
                    break;
                case TOP:
                    child->setY(0);
                    break;
                }
            }
            if (child->isVisible())
                child->draw();
            // Putting y back would count as a change too, so it needs a quiet scope of its own.
            tavik_sdl2::QuietFrameChanges placing;
            child->setY(savedY);
        }
        x = int(double(x) + w + s);
        index = (index + 1) % mpContent.size();
        if (w == 0 && s <= 0)
            break;
    }
    // The target goes back before the clip, because SDL applies a clip to the target set at that
    // moment.
    SDL_SetRenderTarget(renderer, previous);
    SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
    SDL_SetTextureAlphaMod(mpTargetTexture, Uint8(std::clamp(mAlpha, 0, 255)));
    SDL_RenderCopy(renderer, mpTargetTexture, nullptr, &rect);
}

// draw asks each child for its own visibility, so the children have to be switched along with the
// component.
void TScrollingComponent::SetVisible(bool visible)
{
    for (Content& content : mpContent)
        content.component->_setVisible(visible);
    _setVisible(visible);
}

// --- TScrollingImage ---------------------------------------------------------

TScrollingImage::TScrollingImage(SDL_Renderer* renderer, int x, int y, int width, int height,
                                 const std::string& name)
    : TGuiComponent(renderer, x, y, width, height, name), ScreenWidth(width), ScreenHeight(height)
{
}

TScrollingImage::~TScrollingImage()
{
    // Ends first: a texture job still waiting for the draw thread then sees that the image is gone
    // and returns before it touches a member.
    mLife.End();
    if (mpTargetTexture != nullptr)
        SDL_DestroyTexture(mpTargetTexture);
    mpTargetTexture = nullptr;
    if (pTargetSurface != nullptr)
        SDL_FreeSurface(pTargetSurface);
    ReleasePictures();
}

void TScrollingImage::LoadImage(const std::string& file)
{
    if (GetRenderer() == nullptr || file.empty())
        std::printf("TScrollingImage::The image not found or renderer is null");
    // The old picture goes before the new one is read, so after a failed load there is none, and
    // the texture last made stays in place.
    if (pTargetSurface != nullptr) {
        SDL_FreeSurface(pTargetSurface);
        pTargetSurface = nullptr;
    }
    // Joins double slashes: "img//a.png" becomes "img/a.png".
    std::string path;
    for (size_t i = 0; i < file.size(); ++i) {
        if (file[i] == '/' && i + 1 < file.size() && file[i + 1] == '/') {
            path += '/';
            ++i;
        } else {
            path += file[i];
        }
    }
    pTargetSurface = MyUtils::LoadSurface(path);
    if (pTargetSurface == nullptr) {
        std::printf("TScrollingImage::Can not load %s\n%s", path.c_str(), SDL_GetError());
        return;
    }
    // Kept in the slides' texture format: a step hands its window of the
    // picture to the texture as it is, with no copy in between.
    if (pTargetSurface->format->format != kSlideFormat) {
        // If the conversion fails the picture stays in its own format, and the steps go through
        // the staging picture.
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(pTargetSurface, kSlideFormat, 0);
        if (converted != nullptr) {
            SDL_FreeSurface(pTargetSurface);
            pTargetSurface = converted;
        }
    }
    mTextureW = pTargetSurface->w;
    mTextureH = pTargetSurface->h;
    ImageWidth = ScreenWidth;
    ImageHeight = ScreenHeight;
    srcRect = {0, 0, ScreenWidth, ScreenHeight};
    setTargetTextureFromSurface();
}

// Needs the size of the picture, so it belongs after LoadImage, which also sets the window back to
// the size of the screen area. It changes neither the position nor the texture. Until it is called
// a step is 1 pixel.
void TScrollingImage::setOrientation(bool horizontal)
{
    Orientation = horizontal ? 1 : 2;
    if (horizontal) {
        mConfiguredStep = ScreenWidth;
        // The part shown is the picture divided by the whole windows it holds. A picture 5800 wide
        // with a window of 1920 holds 3, so 1933 pixels are shown, scaled to the window.
        const int frames = ScreenWidth > 0 ? mTextureW / ScreenWidth : 0;
        // An image narrower than one window is shown whole-window wide.
        ImageWidth = (mTextureW > 0 && frames > 0) ? mTextureW / frames : ScreenWidth;
        ImageHeight = ScreenHeight;
    } else {
        mConfiguredStep = ScreenHeight;
        const int frames = ScreenHeight > 0 ? mTextureH / ScreenHeight : 0;
        ImageHeight = (mTextureH > 0 && frames > 0) ? mTextureH / frames : ScreenHeight;
        ImageWidth = ScreenWidth;
    }
    srcRect.w = ImageWidth;
    srcRect.h = ImageHeight;
}

// With a picture of 5760 and a step of 1920 the positions are 0, 1920 and 3840; the next would be
// 5760, which goes back to 0, or stays at 3840 when wrapping is off.
void TScrollingImage::ShowNext()
{
    int& pos = Pos();
    const int next = pos + mConfiguredStep;
    if (next >= ImageSize())
        pos = mFromBeginning ? 0 : pos;
    else
        pos = next;
    setTargetTextureFromSurface();
}

// From 0 it wraps to the last full window, 5760 - 1920 = 3840 in a picture of 5760, or stays when
// wrapping is off.
void TScrollingImage::ShowPrevious()
{
    int& pos = Pos();
    const int previous = pos - mConfiguredStep;
    if (previous < 0)
        pos = mFromBeginning ? std::max(0, ImageSize() - WindowSize()) : pos;
    else
        pos = previous;
    setTargetTextureFromSurface();
}

void TScrollingImage::ShowFirst()
{
    Pos() = 0;
    setTargetTextureFromSurface();
}

void TScrollingImage::ShowLast()
{
    // The lower bound keeps the position at 0 when the picture is smaller than one step.
    Pos() = std::max(0, ImageSize() - mConfiguredStep);
    setTargetTextureFromSurface();
}

// Moves the window without making the texture, so setTargetTextureFromSurface has to follow for
// the step to be seen. It goes back to 0 whatever SetFromBegin says, once the window would reach
// past the end.
void TScrollingImage::AdvanceFrame()
{
    if (!mRepeatAnimation)
        return;
    int& pos = Pos();
    pos += mConfiguredStep;
    const int limit = ImageSize() - (Orientation == 2 ? ScreenHeight : ScreenWidth);
    if (pos > limit)
        pos = 0;
}

// True means that the copy covers its whole place with opaque pixels; any doubt gives false. The
// value of area counts only together with true.
bool TScrollingImage::OpaqueArea(SDL_Rect& area) const
{
    // A turned picture leaves the corners of its rectangle uncovered.
    if (!isVisible() || mpTargetTexture == nullptr || mAngle > 0.0)
        return false;
    // Copied without blending, whatever its opacity: nothing under it shows.
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    int w = 0, h = 0;
    if (SDL_GetTextureBlendMode(mpTargetTexture, &blend) != 0 || blend != SDL_BLENDMODE_NONE ||
        SDL_QueryTexture(mpTargetTexture, nullptr, nullptr, &w, &h) != 0)
        return false;
    // A source outside the texture would be cut, and the place with it.
    if (mSrcRect.x < 0 || mSrcRect.y < 0 || mSrcRect.w <= 0 || mSrcRect.h <= 0 || mSrcRect.x + mSrcRect.w > w ||
        mSrcRect.y + mSrcRect.h > h)
        return false;
    area = mDestRect;
    // Placed at its parent when drawn.
    if (getParent() != nullptr) {
        area.x = mOrigPosX + getParent()->getX();
        area.y = mOrigPosY + getParent()->getY();
    }
    return area.w > 0 && area.h > 0;
}

void TScrollingImage::setTargetTextureFromSurface()
{
    if (pTargetSurface == nullptr)
        return;
    // The shown part goes to one kept texture on the draw thread. A window
    // of the picture's own size and format is handed over straight from the
    // picture; any other is made in a kept window-sized picture first.
    auto make = [this, source = srcRect, alive = mLife.Watcher()]() {
        // The job may run after the image is destroyed, so the token is asked before any member is
        // read. The window was copied when the job was made, while the picture is the one loaded
        // when the job runs.
        if (!alive.Alive() || pTargetSurface == nullptr)
            return;
        SDL_Renderer* renderer = GetRenderer();
        if (renderer == nullptr)
            return;
        // The picture in the texture's own format, so the texture takes
        // its pixels as they are.
        Uint32 format = kSlideFormat;
        // An existing texture decides the format of the pixels. If it cannot even be queried, it
        // is dropped and made again in the usual format.
        if (mpTargetTexture != nullptr && SDL_QueryTexture(mpTargetTexture, &format, nullptr, nullptr, nullptr) != 0) {
            SDL_DestroyTexture(mpTargetTexture);
            mpTargetTexture = nullptr;
            format = kSlideFormat;
        }
        if (UpdateStraight(renderer, source, format)) {
            // The staging picture is not needed while windows can be handed over directly, so its
            // memory is given back.
            ReleasePictures();
            MarkChanged();
            return;
        }
        // Staging picture and texture must agree in format and size for the update below, so when
        // one no longer fits both are made anew.
        if (mpStaging != nullptr && (mpStaging->format->format != format || mpStaging->w != ScreenWidth ||
                                     mpStaging->h != ScreenHeight)) {
            ReleasePictures();
            if (mpTargetTexture != nullptr)
                SDL_DestroyTexture(mpTargetTexture);
            mpTargetTexture = nullptr;
        }
        if (mpStaging == nullptr)
            mpStaging = SDL_CreateRGBSurfaceWithFormat(0, ScreenWidth, ScreenHeight, 32, format);
        if (mpStaging == nullptr)
            return;
        // Without blending the alpha values are copied as they are and not mixed into the staging
        // picture.
        SDL_SetSurfaceBlendMode(pTargetSurface, SDL_BLENDMODE_NONE);
        // Where the window reaches past the picture the blit writes nothing; the fill keeps pixels
        // of the previous step from showing there.
        SDL_FillRect(mpStaging, nullptr, 0);
        SDL_Rect from = source;
        SDL_Rect target = {0, 0, mpStaging->w, mpStaging->h};
        SDL_BlitScaled(pTargetSurface, &from, mpStaging, &target);
        // A texture that refuses the update is dropped and made anew from the same pixels just
        // below.
        if (mpTargetTexture != nullptr &&
            SDL_UpdateTexture(mpTargetTexture, nullptr, mpStaging->pixels, mpStaging->pitch) != 0) {
            SDL_DestroyTexture(mpTargetTexture);
            mpTargetTexture = nullptr;
        }
        if (mpTargetTexture == nullptr) {
            mpTargetTexture = SDL_CreateTextureFromSurface(renderer, mpStaging);
            if (mpTargetTexture != nullptr)
                SDL_SetTextureBlendMode(mpTargetTexture, SDL_BLENDMODE_NONE);
        }
        // The same texture with other pixels: no pointer tells the frame.
        MarkChanged();
    };
    // Textures are made on the draw thread. With no application there is nothing to defer to, so
    // the job runs at once.
    if (tavik_sdl2::pApp != nullptr)
        tavik_sdl2::pApp->DeferToDraw(make);
    else
        make();
}

bool TScrollingImage::UpdateStraight(SDL_Renderer* renderer, const SDL_Rect& source, Uint32 format)
{
    const SDL_Surface* picture = pTargetSurface;
    // The window must match the texture pixel for pixel and lie inside the picture, as nothing
    // here scales or clips. A surface that must be locked has no pixels to read directly.
    if (picture->format->format != format || SDL_MUSTLOCK(picture) || source.w != ScreenWidth ||
        source.h != ScreenHeight || source.x < 0 || source.y < 0 || source.x + source.w > picture->w ||
        source.y + source.h > picture->h)
        return false;
    if (mpTargetTexture == nullptr) {
        mpTargetTexture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, ScreenWidth, ScreenHeight);
        if (mpTargetTexture == nullptr)
            return false;
        SDL_SetTextureBlendMode(mpTargetTexture, SDL_BLENDMODE_NONE);
    }
    // Address of the first pixel of the window. At x 1920 and y 0 with 4 bytes per pixel it lies
    // 7680 bytes in; the pitch of the whole picture then leads from each row to the next.
    const Uint8* window = static_cast<const Uint8*>(picture->pixels) + source.y * picture->pitch +
                          source.x * picture->format->BytesPerPixel;
    if (SDL_UpdateTexture(mpTargetTexture, nullptr, window, picture->pitch) == 0)
        return true;
    // Left null so that the caller makes a new texture from the staging picture.
    SDL_DestroyTexture(mpTargetTexture);
    mpTargetTexture = nullptr;
    return false;
}

// Can be called again at any time on the draw thread, as the pointer is cleared; the next step
// that needs the picture makes a new one.
void TScrollingImage::ReleasePictures()
{
    if (mpStaging != nullptr)
        SDL_FreeSurface(mpStaging);
    mpStaging = nullptr;
}
