/*
 * Plays a series of frames cut from one image, choosing the frame by elapsed time. A PNG strip is
 * cut into textures during construction; for an XML atlas a thread cuts surfaces, which
 * MakeTexture uploads when a frame is first needed. Until that thread is joined the frames belong
 * to it: draw polls a semaphore and skips its turn, while methods that need the pixels or change
 * the list block in WaitForLoader. After that draw turns the time passed into whole frames, moves
 * mCurrentFrame by the mode and paints it, and drawLogic uses the same sum to tell when a new
 * picture is due.
 */
#include "TSpriteAnimation.h"

#include <rapidxml/rapidxml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "MyUtilsImages.h"
#include "TAppGuiModule.h"
#include "TApplication.h"
#include "Ticks.h"

// CopyData lets several animations share a frame, so this runs when the last of them lets go of
// it.
TSprite::~TSprite()
{
    if (texture != nullptr)
        SDL_DestroyTexture(texture);
    if (surface != nullptr)
        SDL_FreeSurface(surface);
}

namespace {

// A name that is not listed, an empty one included, means no blending.
SDL_BlendMode BlendFromName(const std::string& name)
{
    if (name == "BLEND")
        return SDL_BLENDMODE_BLEND;
    if (name == "ADD")
        return SDL_BLENDMODE_ADD;
    if (name == "MOD")
        return SDL_BLENDMODE_MOD;
    return SDL_BLENDMODE_NONE;
}

// A full HD frame. During play its texture is made for one draw and dropped again, so a long
// series does not fill the texture memory; the surface stays to make it from.
bool IsBigFrame(const TSprite& sprite)
{
    return sprite.width == 1920 && sprite.height == 1080;
}

// The fallback is for a missing attribute only; text that is not a number reads as 0. The present
// flag tells a missing value from a written 0.
int IntAttr(rapidxml::xml_node<>* node, const char* name, int fallback, bool* present = nullptr)
{
    rapidxml::xml_attribute<>* attr = node->first_attribute(name);
    if (present != nullptr)
        *present = attr != nullptr;
    return attr != nullptr ? std::atoi(attr->value()) : fallback;
}

} // namespace

TSpriteAnimation::TSpriteAnimation(SDL_Renderer* renderer, int x, int y, int width, int height,
                                   const std::string& spriteFile, TAnimationMode mode, const std::string& name)
    : TGuiComponent(renderer, x, y, width, height, name), mRect{x, y, width, height}, mAnimationMode(mode),
      mBlendMode("BLEND"), mRotPivot{-1, -1}, mBackgroundColor{0, 0, 0, 255}, mLoadFinished(SDL_CreateSemaphore(0))
{
    if (!spriteFile.empty()) {
        // Any path containing ".png" is taken as a strip; for others parseXML adds ".xml" to the
        // name.
        if (spriteFile.find(".png") != std::string::npos)
            parsePNG(spriteFile);
        else
            parseXML(spriteFile);
    }
    mLoopStartFrame = 0;
    // The loop covers all frames by default, and stays at 0 when there are none. The loader fills
    // in frames but never changes their number, so the count can be read while it runs.
    mLoopStopFrame = std::max(0, GetNumFrames() - 1);
    mDestinationFrame = 0;
}

TSpriteAnimation::~TSpriteAnimation()
{
    // The thread writes into the frames and posts the semaphore, so it has to end before either is
    // destroyed.
    WaitForLoader();
    SDL_DestroySemaphore(mLoadFinished);
    mSprites.clear();
}

// Blocks until the loader is done. The null handle is what marks it as joined, so further calls
// return at once and draw no longer looks at the semaphore.
void TSpriteAnimation::WaitForLoader()
{
    if (mLoadThread != nullptr) {
        SDL_WaitThread(mLoadThread, nullptr);
        mLoadThread = nullptr;
    }
}

void TSpriteAnimation::parsePNG(const std::string& file)
{
    mBackgroundColor = (tavik_sdl2::TerminalFlavour == tavik_sdl2::TRIVEXA_FLAVOUR ||
                        tavik_sdl2::TerminalFlavour == tavik_sdl2::NARO2_FLAVOUR)
                           ? SDL_Color{255, 255, 255, 255}
                           : SDL_Color{0, 0, 0, 255};
    SDL_Renderer* renderer = GetRenderer();
    if (renderer == nullptr || mRect.w <= 0 || mRect.h <= 0)
        return;
    SDL_Texture* strip = MyUtils::LoadTexture(renderer, file);
    if (strip == nullptr)
        return;
    mBlendMode = "BLEND";
    // The strip is cut from the left in pieces of the component's size until no slide comes back,
    // so the width of the image decides the number of frames.
    for (int index = 0;; ++index) {
        SDL_Texture* slide = tavik_sdl2::TAppGuiModule::GetSlideFromImage(strip, mRect.w, mRect.h, index);
        if (slide == nullptr)
            break;
        auto sprite = std::make_shared<TSprite>();
        sprite->id = index;
        sprite->x = index * mRect.w;
        sprite->width = sprite->original_width = mRect.w;
        sprite->height = sprite->original_height = mRect.h;
        sprite->texture = slide;
        SDL_SetTextureBlendMode(slide, BlendFromName(mBlendMode));
        mSprites.push_back(sprite);
    }
    SDL_DestroyTexture(strip);
    mOriginalWidth = mRect.w;
    mOriginalHeight = mRect.h;
}

void TSpriteAnimation::parseXML(const std::string& file)
{
    const std::string descriptor = file + ".xml";
    std::ifstream in(descriptor, std::ios::binary);
    if (!in)
        return;
    std::ostringstream content;
    content << in.rdbuf();
    std::string text = content.str();
    // rapidxml parses in place: it writes into the buffer, needs the closing zero, and its nodes
    // point into it. The buffer therefore has to be writable and outlive every use of the
    // document.
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    rapidxml::xml_document<> doc;
    try {
        doc.parse<0>(buffer.data());
    } catch (const rapidxml::parse_error&) {
        return; // not well-formed: no frames
    }
    rapidxml::xml_node<>* root = doc.first_node("TextureAtlas");
    if (root == nullptr)
        return;
    rapidxml::xml_attribute<>* image = root->first_attribute("imagePath");
    if (image == nullptr)
        return;
    // The image is looked for beside the descriptor: "a/run.xml" naming "run.png" gives
    // "a/run.png".
    size_t slash = descriptor.rfind('/');
    mFileName = (slash == std::string::npos ? std::string() : descriptor.substr(0, slash + 1)) + image->value();
    if (rapidxml::xml_attribute<>* colour = root->first_attribute("backgroundColor")) {
        int parts[4];
        // The colour is taken only when all four numbers are there; otherwise the default stays.
        if (std::sscanf(colour->value(), "%d,%d,%d,%d", &parts[0], &parts[1], &parts[2], &parts[3]) == 4)
            mBackgroundColor = SDL_Color{Uint8(parts[0]), Uint8(parts[1]), Uint8(parts[2]), Uint8(parts[3])};
    }
    if (rapidxml::xml_attribute<>* blend = root->first_attribute("blendMode"))
        mBlendMode = blend->value();
    int id = 0;
    for (rapidxml::xml_node<>* node = root->first_node("sprite"); node != nullptr;
         node = node->next_sibling("sprite")) {
        bool hasX, hasY, hasW, hasH;
        auto sprite = std::make_shared<TSprite>();
        sprite->x = IntAttr(node, "x", 0, &hasX);
        sprite->y = IntAttr(node, "y", 0, &hasY);
        sprite->width = IntAttr(node, "w", 0, &hasW);
        sprite->height = IntAttr(node, "h", 0, &hasH);
        if (!hasX || !hasY || !hasW || !hasH || sprite->width <= 0 || sprite->height <= 0)
            continue; // a frame without its rectangle is left out
        // Counted after the check above, so a skipped entry leaves no gap and the id equals the
        // index in the list.
        sprite->id = id++;
        // The presence of the attribute counts, not its value.
        sprite->rotate = node->first_attribute("r") != nullptr;
        sprite->xoffset = IntAttr(node, "oX", 0);
        sprite->yoffset = IntAttr(node, "oY", 0);
        if (rapidxml::xml_attribute<>* px = node->first_attribute("pX"))
            sprite->xpivot = std::atof(px->value());
        if (rapidxml::xml_attribute<>* py = node->first_attribute("pY"))
            sprite->ypivot = std::atof(py->value());
        // The size before the empty border was cut off; without it the frame counts as uncut.
        sprite->original_width = IntAttr(node, "oW", sprite->width);
        sprite->original_height = IntAttr(node, "oH", sprite->height);
        // The first frame that gives a size sets it for the whole animation, and DrawSprite aligns
        // the others to it.
        if (mOriginalWidth == 0)
            mOriginalWidth = sprite->original_width;
        if (mOriginalHeight == 0)
            mOriginalHeight = sprite->original_height;
        mSprites.push_back(sprite);
    }
    // Started last, when the list and the file name are complete, because the thread uses both
    // without a lock.
    if (!mSprites.empty())
        mLoadThread = SDL_CreateThread(loadSpirtesThread, "loadSpirtes", this);
}

// Works on surfaces only; the renderer is left to the drawing side, which makes the textures
// later.
int TSpriteAnimation::loadSpirtesThread(void* data)
{
    auto* self = static_cast<TSpriteAnimation*>(data);
    SDL_Surface* atlas = MyUtils::LoadSurface(self->mFileName);
    if (atlas != nullptr) {
        // Without blending the alpha values of the atlas reach the frames unchanged.
        SDL_SetSurfaceBlendMode(atlas, SDL_BLENDMODE_NONE);
        for (auto& sprite : self->mSprites) {
            SDL_Surface* frame = SDL_CreateRGBSurface(0, sprite->width, sprite->height, atlas->format->BitsPerPixel,
                                                      atlas->format->Rmask, atlas->format->Gmask,
                                                      atlas->format->Bmask, atlas->format->Amask);
            // The frame stays in the list without a picture, so the others keep their index;
            // drawing it shows nothing.
            if (frame == nullptr)
                continue;
            SDL_Rect area = {sprite->x, sprite->y, sprite->width, sprite->height};
            SDL_BlitSurface(atlas, &area, frame, nullptr);
            SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
            sprite->surface = frame;
        }
        SDL_FreeSurface(atlas);
    }
    // Posted in every case, so nothing waits for a loader that failed.
    SDL_SemPost(self->mLoadFinished);
    return 0;
}

// Does the upload once; later calls return at the first test. The surface is then freed, except
// for a big frame during play, whose texture DrawSprite drops after each draw and has to make
// again.
void TSpriteAnimation::MakeTexture(TSprite& sprite, bool keepBigSurface)
{
    if (sprite.texture != nullptr || sprite.surface == nullptr)
        return;
    SDL_Renderer* renderer = GetRenderer();
    if (renderer == nullptr)
        return;
    sprite.texture = SDL_CreateTextureFromSurface(renderer, sprite.surface);
    if (sprite.texture != nullptr)
        SDL_SetTextureBlendMode(sprite.texture, BlendFromName(mBlendMode));
    if (!(keepBigSurface && IsBigFrame(sprite))) {
        SDL_FreeSurface(sprite.surface);
        sprite.surface = nullptr;
    }
}

void TSpriteAnimation::DrawSprite(TSprite& sprite, SDL_Rect rect, bool fromDraw)
{
    SDL_Renderer* renderer = GetRenderer();
    MakeTexture(sprite, fromDraw);
    if (renderer == nullptr || sprite.texture == nullptr)
        return;
    // Centres the original size on a smaller rectangle: with a width of 100 and an original width
    // of 160, x moves 30 to the left.
    if (rect.w < mOriginalWidth)
        rect.x -= (mOriginalWidth - rect.w) / 2;
    if (rect.h < mOriginalHeight)
        rect.y -= (mOriginalHeight - rect.h) / 2;
    SDL_Rect target;
    // With a parent the caller has already scaled the position, so only the offset inside the
    // frame is scaled here. With factor 2, x 50 and an offset of 5, this gives 60; without a
    // parent both are scaled, giving 110.
    if (mpParent != nullptr) {
        target.x = rect.x + int(std::lround(mResizeFactorX * sprite.xoffset)) + mDrawXOfset;
        target.y = rect.y + int(std::lround(mResizeFactorY * sprite.yoffset)) + mDrawYOfset;
    } else {
        target.x = int(std::lround(mResizeFactorX * (rect.x + sprite.xoffset))) + mDrawXOfset;
        target.y = int(std::lround(mResizeFactorY * (rect.y + sprite.yoffset))) + mDrawYOfset;
    }
    target.w = int(std::lround(mResizeFactorX * sprite.width));
    target.h = int(std::lround(mResizeFactorY * sprite.height));
    if (mBlendMode != "NONE")
        SDL_SetTextureAlphaMod(sprite.texture, Uint8(std::clamp(mAlpha, 0, 255)));
    if (mAngle > 0) {
        // The frame turns about the middle of its lower edge, not about its centre.
        mRotPivot = SDL_Point{target.w / 2, target.h};
        SDL_RenderCopyEx(renderer, sprite.texture, nullptr, &target, mAngle, &mRotPivot, SDL_FLIP_NONE);
    } else {
        SDL_RenderCopy(renderer, sprite.texture, nullptr, &target);
    }
    // Dropped only if a surface is left to make it from again. Slides of a PNG strip have none and
    // keep their texture.
    if (fromDraw && IsBigFrame(sprite) && sprite.surface != nullptr) {
        SDL_DestroyTexture(sprite.texture);
        sprite.texture = nullptr;
    }
}

// In mode NONE the animation moves only while it is on its way to the frame asked for by SetFrame.
bool TSpriteAnimation::Moving() const
{
    if (FinishPlaying() || GetNumFrames() == 0)
        return false;
    return mAnimationMode != NONE || mCurrentFrame != mDestinationFrame;
}

void TSpriteAnimation::drawLogic()
{
    if (mLoadThread != nullptr) {
        // The frames are drawn the turn the loader is done.
        if (SDL_SemValue(mLoadFinished) > 0)
            MarkChanged();
    } else if (Moving()) {
        // The same sum as in draw, here without storing it: a frame is due once it reaches 1. With
        // 25 frames per second and 0.5 left over, 24 ms give 1.1.
        const uint32_t now = tavik_sdl2::GetTicks();
        if (mLastRefresh == 0 || mBuffer + float(now - mLastRefresh) / 1000.0f * mRefreshRate >= 1.0f)
            MarkChanged();
    } else if (mLastRefresh != 0) {
        // Standing still is not time to catch up on: a later move starts
        // from now, as if every turn had been drawn.
        mLastRefresh = tavik_sdl2::GetTicks();
    }
    TGuiComponent::drawLogic();
}

void TSpriteAnimation::FoldOwnState(uint64_t& hash) const
{
    // The first frame and the count stand for the whole list, so a list exchanged by CopyData or
    // turned by ReverseOrder shows in the hash.
    const TSprite* first = mSprites.empty() ? nullptr : mSprites.front().get();
    FoldValue(hash, first);
    FoldValue(hash, mSprites.size());
    FoldValue(hash, mCurrentFrame);
    FoldValue(hash, mDestinationFrame);
    FoldValue(hash, mPlayed);
    FoldValue(hash, mDrawXOfset);
    FoldValue(hash, mDrawYOfset);
    FoldValue(hash, mResizeFactorX);
    FoldValue(hash, mResizeFactorY);
}

void TSpriteAnimation::draw()
{
    if (mLoadThread != nullptr) {
        // Does not block: while the loader works nothing is drawn. Once it has posted it is all
        // but finished, so the join below is short.
        if (SDL_SemTryWait(mLoadFinished) != 0)
            return;
        WaitForLoader();
    }
    const uint32_t now = tavik_sdl2::GetTicks();
    // On the first draw, or after a reset, no time has passed, so the animation starts with its
    // current frame.
    if (mLastRefresh == 0)
        mLastRefresh = now;
    SDL_Rect rect = mDestRect;
    if (mpParent != nullptr) {
        rect.x = mpParent->getX() + int(mOrigPosX * mResizeFactorX);
        rect.y = mpParent->getY() + int(mOrigPosY * mResizeFactorY);
    }
    const int frames = GetNumFrames();
    if (FinishPlaying() || frames == 0)
        return;
    // Time is counted in frames and the fraction kept for the next draw. At 25 per second, 0.3
    // left over and 100 ms give 2.8: two frames forward and 0.8 kept, so uneven draws do not
    // change the speed.
    const float elapsed = mBuffer + float(now - mLastRefresh) / 1000.0f * mRefreshRate;
    const int whole = int(std::floor(elapsed));
    mBuffer = elapsed - float(whole);
    mLastRefresh = now;
    if (whole > 0) {
        if (mAnimationMode == NONE) {
            // Goes towards the wanted frame from either side and stops on it, however many frames
            // are due.
            if (mCurrentFrame < mDestinationFrame)
                mCurrentFrame = std::min(mDestinationFrame, mCurrentFrame + whole);
            else if (mCurrentFrame > mDestinationFrame)
                mCurrentFrame = std::max(mDestinationFrame, mCurrentFrame - whole);
        } else {
            mCurrentFrame += whole;
            // The first pass runs through all the frames; mPlayed then confines LOOP to its range.
            if (mCurrentFrame >= frames && !mPlayed) {
                mPlayed = true;
                if (mAnimationMode == LOOP)
                    mCurrentFrame = (mCurrentFrame - frames) + mLoopStopFrame;
            }
            if (mAnimationMode == LOOP && mPlayed) {
                const int span = std::max(1, mLoopStopFrame - mLoopStartFrame + 1);
                // Wraps into the loop range. For 4 to 7 the span is 4, so frame 9 becomes 4 + 5 %
                // 4 = 5. Adding the span keeps a frame before the start positive: 2 becomes 4 +
                // (-2 + 4) % 4 = 6.
                mCurrentFrame = mLoopStartFrame + ((mCurrentFrame - mLoopStartFrame) % span + span) % span;
            }
        }
    }
    // Outside LOOP the count can run past the last frame, so the index is checked before use.
    if (mCurrentFrame >= 0 && mCurrentFrame < frames)
        DrawSprite(*mSprites[size_t(mCurrentFrame)], rect, true);
    if (mAnimationMode == ONCE && mCurrentFrame >= frames - 1)
        mPlayed = true;
    // Comes after the drawing, so the last frame is still painted in the turn that hides the
    // component.
    if (mHideAfterEnd && FinishPlaying())
        Hide();
}

// Draws one frame at a given place without touching the course of the animation. It waits for the
// loader, so it can block, unlike draw.
void TSpriteAnimation::drawFrame(int index, SDL_Rect rect)
{
    WaitForLoader();
    if (!mVisible || index < 0 || index >= GetNumFrames())
        return;
    DrawSprite(*mSprites[size_t(index)], rect, false);
}

// Gives the frame in its original size, with the cut-out part at its offset on the background
// colour. Each call makes a new layer that is not kept here. It has to run where the renderer may
// be used.
SDL_Texture* TSpriteAnimation::GetFrame(int index)
{
    WaitForLoader();
    SDL_Renderer* renderer = GetRenderer();
    if (renderer == nullptr || index < 0 || index >= GetNumFrames())
        return nullptr;
    TSprite& sprite = *mSprites[size_t(index)];
    // Frees the surface even of a big frame, whose texture is then kept by later draws.
    MakeTexture(sprite, false);
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    SDL_PixelFormat* format = SDL_AllocFormat(SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* layer = tavik_sdl2::TAppGuiModule::CreateLayer(
        *format, sprite.original_width, sprite.original_height, true, mBackgroundColor.r, mBackgroundColor.g,
        mBackgroundColor.b);
    SDL_FreeFormat(format);
    if (layer == nullptr)
        return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, layer);
    SDL_RenderClear(renderer);
    if (sprite.texture != nullptr) {
        SDL_Rect area = {sprite.xoffset, sprite.yoffset, sprite.width, sprite.height};
        // Such a frame lies turned in the atlas and is turned back by 90 degrees clockwise about
        // its centre.
        if (sprite.rotate)
            SDL_RenderCopyEx(renderer, sprite.texture, nullptr, &area, 90.0, nullptr, SDL_FLIP_NONE);
        else
            SDL_RenderCopy(renderer, sprite.texture, nullptr, &area);
    }
    SDL_SetRenderTarget(renderer, previous);
    return layer;
}

// An index out of range goes to the nearest end. With animate set only the goal changes, and draw
// walks to it in mode NONE.
void TSpriteAnimation::SetFrame(int index, bool animate)
{
    WaitForLoader();
    const int last = std::max(0, GetNumFrames() - 1);
    mDestinationFrame = std::clamp(index, 0, last);
    if (!animate)
        mCurrentFrame = mDestinationFrame;
}

// 0 is the first frame and 1 the last: with 11 frames, 0.5 gives frame 5. Fractions outside that
// range are clamped by the other overload.
void TSpriteAnimation::SetFrame(double fraction, bool animate)
{
    SetFrame(int(std::lround((GetNumFrames() - 1) * fraction)), animate);
}

// Both loaders must be done, as this list is replaced and the other one read. The frames are
// shared, not copied, so a texture made by one animation serves the other too. The current frame,
// mode and background colour stay as they are.
void TSpriteAnimation::CopyData(TSpriteAnimation* source)
{
    WaitForLoader();
    if (source == nullptr || source == this)
        return;
    source->WaitForLoader();
    mSprites = source->mSprites;
    mOriginalWidth = source->mOriginalWidth;
    mOriginalHeight = source->mOriginalHeight;
    mLoopStartFrame = source->mLoopStartFrame;
    mLoopStopFrame = source->mLoopStopFrame;
    mBlendMode = source->mBlendMode;
}

// The loader walks the list, so it must finish before the order changes. The ids move with their
// frames and no longer match the index.
void TSpriteAnimation::ReverseOrder()
{
    WaitForLoader();
    std::reverse(mSprites.begin(), mSprites.end());
}

void TSpriteAnimation::ResetAnimation()
{
    mCurrentFrame = 0;
    // 0 makes the next draw start its clock afresh, so the time since the last one is not made up.
    // The wanted frame is kept: in mode NONE the animation walks to it again from frame 0.
    mLastRefresh = 0;
    mResizeFactorX = mResizeFactorY = 1.0;
    mPlayed = false;
    mBuffer = 0;
}

// Keeps the range inside the list and in order: with 10 frames, 8 to 20 becomes 8 to 9, and a stop
// before the start is raised to the start.
void TSpriteAnimation::SetLoopRange(int start, int stop)
{
    const int last = std::max(0, GetNumFrames() - 1);
    mLoopStartFrame = std::clamp(start, 0, last);
    mLoopStopFrame = std::clamp(stop, mLoopStartFrame, last);
}
