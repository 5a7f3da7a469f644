/*
 * Rolls a row of digit wheels towards a target number and composes the result into a single
 * texture. The setters turn a value into wheel positions and a target through a shared multiplier;
 * drawLogic then moves the wheels one frame and reads the displayed number back from them. draw
 * depends on that number, so Advance has to run before anything can be composed. Scaling, target
 * and displayed number are all kept in multiplied units, and callers' values are converted on the
 * way in.
 */
#include "TControlCyphers2.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "MyUtilsImages.h"
#include "TAppGuiModule.h"
#include "TApplication.h"
#include "TGlyphLabel.h"

using tavik_sdl2::pApp;

namespace {

// A minus sign counts as a character too, so -45 has length 3.
int TextLength(int64_t number)
{
    return int(std::to_string(number).size());
}

// The argument may be at most 18, the largest power of ten that int64_t holds; zero or less gives
// 1.
int64_t Pow10(int n)
{
    int64_t value = 1;
    for (int i = 0; i < n; ++i)
        value *= 10;
    return value;
}

bool FileExists(const std::string& path)
{
    struct stat info {};
    return !path.empty() && stat(path.c_str(), &info) == 0;
}

SDL_Texture* LoadMeasured(SDL_Renderer* renderer, const std::string& file, int& w, int& h)
{
    // Zeroed first, so that an image that can't be loaded takes up no room when Compose adds the
    // widths.
    w = h = 0;
    if (renderer == nullptr || !FileExists(file))
        return nullptr;
    SDL_Texture* texture = MyUtils::LoadTexture(renderer, file);
    if (texture != nullptr)
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    return texture;
}

int GapParam(const char* key, const char* caption, const char* description)
{
    if (pApp == nullptr)
        return 0;
    tavik_sdl2::TAppParam* param = pApp->GetOrSetParam(key, "0", caption, description, 79, true);
    return param != nullptr ? int(param->AsInteger(0)) : 0;
}

} // namespace

// --- TCypher -----------------------------------------------------------------

TCypher::TCypher(SDL_Renderer* renderer, int x, int y, int width, int height, const std::string& name)
    : TGuiComponent(renderer, x, y, width, height, name)
{
}

TCypher::~TCypher()
{
    if (mpTargetTexture != nullptr)
        SDL_DestroyTexture(mpTargetTexture);
    // The base destructor runs after this one and finds null instead of a destroyed texture.
    mpTargetTexture = nullptr;
}

void TCypher::LoadImage(const std::string& file)
{
    SDL_Renderer* renderer = GetRenderer();
    if (renderer == nullptr || file.empty())
        std::printf("The image not found or renderer is null");
    SetImage(renderer != nullptr ? MyUtils::LoadTexture(renderer, file) : nullptr);
}

// Takes ownership of the texture and destroys the previous one, unless the same one is set again.
// Passing null just drops the image and keeps the old measurements.
void TCypher::SetImage(SDL_Texture* texture)
{
    if (mpTargetTexture != nullptr && mpTargetTexture != texture)
        SDL_DestroyTexture(mpTargetTexture);
    mpTargetTexture = texture;
    if (texture == nullptr)
        return;
    SDL_QueryTexture(texture, nullptr, nullptr, &mTextureW, &mTextureH);
    // Eleven cells, because "0" is at both ends of the strip: a strip 1100 high has cells of 100.
    CyphreHeight = mTextureH / 11;
    mConfiguredStep = std::max(1, mTextureH / 100);
    const int displayW = mDestRect.w;
    mSrcRect.x = displayW < mTextureW ? (mTextureW - displayW) >> 1 : 0;
    mSrcRect.w = mTextureW;
    mSrcRect.h = mDestRect.h;
    // Position 0 and the last cell both show "0". The wheel rests on the last cell, so that is the
    // position used for a zero; positions already set are kept when the image changes.
    if (mStopPosY == 0)
        mStopPosY = LastCell();
    if (mSrcRect.y == 0)
        mSrcRect.y = LastCell();
}

// With a strip of 1100 and a window of 100, digit 3 is at 300 and digit 0 at 1000, not at 0.
// Rolling on from 9 at 900 therefore reaches 0 without a wrap.
int TCypher::DigitPosition(int digit) const
{
    return digit == 0 ? LastCell() : digit * CyphreHeight;
}

void TCypher::SetStopPos(int position)
{
    // Before an image is loaded the last cell isn't known, so 0 is stored as it is and SetImage
    // replaces it later.
    mStopPosY = (position == 0 && mTextureH > 0) ? LastCell() : position;
}

void TCypher::SetStopCypher(int digit)
{
    if (digit < 0 || digit > 9)
        digit = 0;
    mStopPosY = DigitPosition(digit);
}

int TCypher::GetStopCypher() const
{
    // The last cell is tested by position because the division alone can miss it: with a strip of
    // 1100 and a window of 110 it starts at 990, which would divide to 9.
    if (CyphreHeight <= 0 || mStopPosY == LastCell())
        return 0;
    return (mStopPosY / CyphreHeight) % 10;
}

// A wheel between two digits counts as the one it is leaving: with cells of 100, position 450 is
// still 4.
int TCypher::GetCurrentCypher() const
{
    if (CyphreHeight <= 0 || mSrcRect.y == LastCell())
        return 0;
    return (mSrcRect.y / CyphreHeight) % 10;
}

// Moves stop and window together, so the wheel stands still at the digit unless it is set to
// repeat.
void TCypher::SetCurrentCypher(int digit)
{
    SetStopCypher(digit);
    mSrcRect.y = mStopPosY;
}

// Keeps the step between 1 and one cell. A longer step could skip a whole digit, and with it the 9
// at which Advance starts a carry.
void TCypher::SetAnimateStep(int step)
{
    if (step > CyphreHeight)
        step = CyphreHeight - 1;
    if (step < 1)
        step = 1;
    mConfiguredStep = step;
}

// True when the window is less than one step past the start of a cell. A rolling wheel meets this
// on its first frame in a new digit: with cells of 100 and a step of 10, position 905 counts and
// 915 doesn't.
bool TCypher::isCypherAligned() const
{
    return CyphreHeight > 0 && (mSrcRect.y % CyphreHeight) < mConfiguredStep;
}

void TCypher::AdvanceFrame()
{
    if (mTextureH <= 0)
        return;
    int& y = mSrcRect.y;
    if (y == mStopPosY && !mRepeatAnimation)
        return;
    // The last step is shortened so that the wheel lands exactly on its stop: from 995 to 1000 it
    // moves 5, not 10. Overshooting would cost it a whole extra turn, as wheels only roll
    // forwards.
    if (!mRepeatAnimation && y < mStopPosY && mStopPosY - y < mConfiguredStep)
        mStep = mStopPosY - y;
    else
        mStep = mConfiguredStep;
    y += mStep;
    // Past the final "0" the window continues one step below the top "0", which looks the same. As
    // a step is at most one cell, this never jumps beyond digit 1.
    if (y > LastCell())
        y = mConfiguredStep;
}

// --- TControlCyphers2 --------------------------------------------------------

TControlCyphers2::TControlCyphers2(SDL_Renderer* renderer, int x, int y, int width, int height, int positions,
                                   const std::string& cypherFile, const std::string& dotFile,
                                   const std::string& commaFile, const std::string& name)
    : TGuiComponent(renderer, x, y, width, height, name), mCyphreImageFileName(cypherFile),
      mNumberCount(positions)
{
    mCyphersGap = GapParam("J_CYPHERS_GAP_WHOLE_NUMBERS", "Cyphers Gap Whole Numbers",
                           "Razmak med prikazanimi celimi stevilkami (levo od vejice). Pozitivna stevilka poveca "
                           "razmak, negativna stevilka zmanjsa razmak.");
    mCyphersGapDecimals = GapParam("J_CYPHERS_GAP_DECIMALS", "Cyphers Gap Decimals",
                                   "Razmak med prikazanimi decimalnimi stevilkami (desno od vejice). Pozitivna "
                                   "stevilka poveca razmak, negativna stevilka zmanjsa razmak.");
    SDL_Renderer* r = GetRenderer();
    int stripH = 0;
    // Loaded only to measure a cell. Each wheel loads a texture of its own below, since it
    // destroys its image itself.
    SDL_Texture* strip = LoadMeasured(r, cypherFile, mCypherWidth, stripH);
    if (strip != nullptr) {
        SDL_DestroyTexture(strip);
        mCypherHeight = stripH / 11;
    } else {
        mCypherWidth = 0;
    }
    mDotTexture = LoadMeasured(r, dotFile, mDotWidth, mDotHeight);
    mCommaTexture = LoadMeasured(r, commaFile, mCommaWidth, mCommaHeight);
    // Without a measurable strip there are no wheels, and Advance and Compose return early on the
    // empty list.
    if (mCypherWidth > 0 && mCypherHeight > 0) {
        for (int i = 0; i < positions; ++i) {
            auto* cypher = new TCypher(r, i * mCypherWidth, 0, mCypherWidth, mCypherHeight,
                                       "TCypher_" + std::to_string(i));
            // A wheel that wasn't accepted is still ours to delete; accepted ones are only
            // referenced from CypherList, and the destructor here leaves them alone.
            if (AddComponent(cypher) == nullptr) {
                delete cypher;
                continue;
            }
            cypher->LoadImage(cypherFile);
            CypherList.push_back(cypher);
        }
    }
    mDecimalPlaces = 2;
}

TControlCyphers2::~TControlCyphers2()
{
    for (SDL_Texture* texture : {mTargetTexture, mDotTexture, mCommaTexture, mpPrefix, mpSuffix})
        if (texture != nullptr)
            SDL_DestroyTexture(texture);
}

// Scales a number that is too long down by whole powers of ten and gives up as many decimals. With
// 6 positions, 12345678 is 2 too long: a multiplier of 1 becomes 0.01, 2 decimals become 0, and
// 123456 is shown. The smaller multiplier stays in force for later values.
void TControlCyphers2::FitNumber(int64_t number)
{
    const int excess = TextLength(number) - mNumberCount;
    if (excess > 0) {
        mMultiplier /= double(Pow10(excess));
        mDecimalPlaces = std::max(0, mDecimalPlaces - excess);
    }
}

// Sets the wheels at once, without rolling. With target false, mTargetNumber is left alone, so
// that the wheels can start at one number and count on to another. mDisplayedNumber isn't touched
// here; it follows at the next Advance.
void TControlCyphers2::SetValue(int64_t number, bool target)
{
    FitNumber(number);
    int64_t shown = int64_t(mMultiplier * double(number));
    if (target)
        mTargetNumber = shown;
    // Filled from the units leftwards; positions beyond the number's length get 0. The remainder
    // of a negative number is negative, hence the absolute value.
    for (auto it = CypherList.rbegin(); it != CypherList.rend(); ++it) {
        (*it)->SetCurrentCypher(int(std::llabs(shown % 10)));
        shown /= 10;
    }
}

int TControlCyphers2::SetValueAnimate(int64_t target)
{
    // Turned back into the caller's units, so that the distance doesn't depend on the multiplier.
    const int32_t current = int32_t(double(mDisplayedNumber) / mMultiplier);
    const int64_t distance = std::llabs(target - current);
    if (distance == 0)
        return 0;
    int64_t multiplied = int64_t(double(target) * mMultiplier);
    // Far from a new target: close to it at once, and counting on to it
    // from there (a target left lower would snap the units back and the jump
    // come again). Counting on, the shown number passes a carry (..59, ..50,
    // then the tens roll on): that is no distance to jump back over.
    if (distance > 501 && multiplied != mTargetNumber) {
        // From 1000 to 9000 with a multiplier of 1, the wheels jump to 8500 and roll the last 500.
        SetValue(target - 500, false);
        mTargetNumber = multiplied;
        return 0;
    }
    // The target needs more positions than there are, so the number now shown is rewritten at the
    // new scale before rolling on. With 4 positions, 9900 shown and 10050 wanted, the multiplier
    // drops from 1 to 0.1, the wheels show 0990 and the target becomes 1005.
    if (TextLength(multiplied) > mNumberCount) {
        FitNumber(multiplied);
        int64_t shown = int64_t(double(current) * mMultiplier);
        for (auto it = CypherList.rbegin(); it != CypherList.rend(); ++it) {
            (*it)->SetCurrentCypher(int(std::llabs(shown % 10)));
            shown /= 10;
        }
        multiplied = int64_t(double(target) * mMultiplier);
    }
    mTargetNumber = multiplied;
    return 0;
}

void TControlCyphers2::SetMultiplier(double factor)
{
    // Zero is refused because displayed and target numbers are divided by the multiplier.
    if (factor == mMultiplier || factor == 0)
        return;
    // Has to be worked out with the old multiplier, before the new one replaces it.
    const int32_t current = int32_t(double(mDisplayedNumber) / mMultiplier);
    mMultiplier = factor;
    SetValue(current, true);
    // Brings mDisplayedNumber up to date with the rewritten wheels without waiting for the next
    // frame.
    Advance();
}

// Moves each wheel, starts carries, then picks the speed for the next frame or stops the units.
// Only the units wheel turns freely; the others roll to the stop a carry gives them.
void TControlCyphers2::Advance()
{
    if (CypherList.empty())
        return;
    int64_t shown = 0;
    for (TCypher* cypher : CypherList) {
        cypher->AdvanceFrame();
        shown = shown * 10 + cypher->GetCurrentCypher();
    }
    TCypher* last = CypherList.back();
    // The carry starts as the units enter 9, so that the next wheel turns along with them.
    // Alignment holds for just one frame per digit, which keeps one turn from carrying twice.
    if (last->isCypherAligned() && last->GetCurrentCypher() == 9 && shown < mTargetNumber) {
        // A carry runs on through neighbouring nines: at 0199 the tens are sent to 0 and the
        // hundreds to 2. The leftmost wheel has nothing to carry into, hence i > 0.
        for (size_t i = CypherList.size() - 1; i > 0 && CypherList[i]->GetCurrentCypher() == 9; --i) {
            TCypher* next = CypherList[i - 1];
            next->SetStopCypher((next->GetStopCypher() + 1) % 10);
        }
    }
    if (shown < mTargetNumber) {
        last->SetRepeatAnimation(true);
        // Drawn once per run and kept until the target is reached, so that the speed doesn't
        // jitter between frames.
        if (mCyphersRndSpeed == -1)
            mCyphersRndSpeed = std::rand() % 50;
        const int32_t d = int32_t(mTargetNumber - shown);
        // Slows down as the target nears. With a random part of 20, a distance of 500 gives 140
        // and a step of 106, cut to 99 for cells of 100; a distance of 100 gives 83 and a step of
        // 49; close to the target the minimum of 10 applies.
        const int speed = mCyphersRndSpeed + int(10.0 * std::pow(double(d), 0.4));
        for (TCypher* cypher : CypherList)
            cypher->SetAnimateStep(std::max(speed - 34, 10));
    } else if (mTargetNumber >= 0) {
        // The units may have turned past the target's last digit, so they are set to it directly.
        // A negative target, such as the initial -1, leaves the wheels alone.
        last->SetRepeatAnimation(false);
        last->SetCurrentCypher(int(mTargetNumber % 10));
        mCyphersRndSpeed = -1;
    }
    // Read again because the units may just have been set.
    mDisplayedNumber = 0;
    for (TCypher* cypher : CypherList)
        mDisplayedNumber = mDisplayedNumber * 10 + cypher->GetCurrentCypher();
}

void TControlCyphers2::drawLogic()
{
    Advance();
    TGuiComponent::drawLogic();
}

// The displayed number needs no entry, as it is derived from the wheel positions. A setting that
// Compose uses but this list lacks could change without changing this part of the hash.
void TControlCyphers2::FoldOwnState(uint64_t& hash) const
{
    // The composed image is made from these every drawn frame.
    for (const TCypher* cypher : CypherList) {
        FoldValue(hash, cypher->mpTargetTexture);
        FoldValue(hash, cypher->Position());
    }
    for (SDL_Texture* texture : {mDotTexture, mCommaTexture, mpPrefix, mpSuffix})
        FoldValue(hash, texture);
    FoldValue(hash, mDecimalPlaces);
    FoldValue(hash, mCyphersGap);
    FoldValue(hash, mCyphersGapDecimals);
    FoldValue(hash, mTransparent);
    FoldValue(hash, mResize);
    FoldValue(hash, mRecolor);
    FoldValue(hash, mAlign);
}

// Draws from right to left into a work texture that is wide enough, then copies the used part into
// a texture of its own, which the caller must destroy. Returns null if there is nothing to show
// yet.
SDL_Texture* TControlCyphers2::Compose()
{
    SDL_Renderer* renderer = GetRenderer();
    if (renderer == nullptr || CypherList.empty() || mDisplayedNumber < 0)
        return nullptr;
    const int decimals = mDecimalPlaces;
    int L = TextLength(mDisplayedNumber);
    // Keeps a digit before the comma: 5 with 2 decimals is drawn as 0,05.
    if (decimals >= L)
        L = decimals + 1;
    const int K = decimals > 0 ? 1 : 0;
    // One dot per full group of three with a digit still to its left: 1234567 with 2 decimals has
    // 5 whole digits and one dot, 12.345,67.
    int D = (L - decimals - 1) / 3;
    if (D < 0)
        D = 0;
    int prefixW = 0, prefixH = 0, suffixW = 0, suffixH = 0;
    if (mpPrefix != nullptr)
        SDL_QueryTexture(mpPrefix, nullptr, nullptr, &prefixW, &prefixH);
    if (mpSuffix != nullptr)
        SDL_QueryTexture(mpSuffix, nullptr, nullptr, &suffixW, &suffixH);
    // An upper estimate with one spare cell. For 1.234,56 with cells of 20, dot and comma 10 wide
    // and no gaps it gives 160, of which 128 are used.
    const int W = (L + 1) * mCypherWidth + prefixW + (L + 1 - decimals - D) * (mCyphersGap / 2) +
                  (decimals - 1) * (mCyphersGapDecimals / 2) + mDotWidth * D + mCommaWidth * K + suffixW;
    // The comma hangs a third of its height below the digits.
    const int H = K ? mCypherHeight + mCommaHeight / 3 : mCypherHeight;
    if (W <= 0 || H <= 0)
        return nullptr;
    SDL_Texture* work =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, W, H);
    if (work == nullptr)
        return nullptr;
    SDL_SetTextureBlendMode(work, SDL_BLENDMODE_BLEND);
    // The renderer is shared, so its target and draw colour are saved here and put back before
    // returning.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    Uint8 r, g, b, a;
    SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
    SDL_SetRenderTarget(renderer, work);
    // Even at alpha 0 the clear colour matters: partly transparent edges blended onto it take on
    // some of its white or black.
    if (tavik_sdl2::TerminalFlavour == tavik_sdl2::UDN_FLAVOUR)
        SDL_SetRenderDrawColor(renderer, 255, 255, 255, 0);
    else
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);

    int x = W;
    if (mpSuffix != nullptr) {
        SDL_Rect at = {W - suffixW, 0, suffixW, suffixH};
        SDL_RenderCopy(renderer, mpSuffix, nullptr, &at);
        x -= suffixW;
    }
    int dots = D;
    int i = 0;
    for (auto it = CypherList.rbegin(); it != CypherList.rend() && i < L; ++it, ++i) {
        TCypher* cypher = *it;
        if (i != 0) {
            bool separator = false;
            if (K && i == decimals) {
                // Separators overlap both neighbours. With x at 100 and a comma 10 wide, it covers
                // 93 to 103 and the next digit ends at 96, so it uses up only 4.
                x -= int(0.7 * mCommaWidth);
                if (mCommaTexture != nullptr) {
                    SDL_Rect at = {x, H - mCommaHeight, mCommaWidth, mCommaHeight};
                    SDL_RenderCopy(renderer, mCommaTexture, nullptr, &at);
                }
                x += int(0.3 * mCommaWidth);
                separator = true;
            } else if (dots > 0 && i > decimals && L - decimals > 3 && (i - decimals) % 3 == 0) {
                x -= int(0.7 * mDotWidth);
                if (mDotTexture != nullptr) {
                    const int y = K ? H - mDotHeight : H - mDotHeight + mDotHeight / 3;
                    SDL_Rect at = {x, y, mDotWidth, mDotHeight};
                    SDL_RenderCopy(renderer, mDotTexture, nullptr, &at);
                }
                x += int(0.3 * mDotWidth);
                --dots;
                separator = true;
            }
            // A separator takes the place of the gap between two digits.
            if (!separator)
                x -= i < decimals ? mCyphersGapDecimals / 2 : mCyphersGap / 2;
        }
        const SDL_Rect window = cypher->getSrcRect();
        x -= window.w;
        if (cypher->GetTargetTexture() != nullptr) {
            SDL_Rect at = {x, 0, mCypherWidth, mCypherHeight};
            SDL_RenderCopy(renderer, cypher->GetTargetTexture(), &window, &at);
        }
    }
    if (mpPrefix != nullptr) {
        SDL_Rect at = {x - prefixW, 0, prefixW, prefixH};
        SDL_RenderCopy(renderer, mpPrefix, nullptr, &at);
        x -= prefixW;
    }
    x = std::max(0, x);
    const int w = W - x;
    SDL_Texture* image = w > 0 ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, H)
                               : nullptr;
    if (image != nullptr) {
        SDL_SetRenderTarget(renderer, image);
        // Copies colour and alpha unchanged; blending here would apply the transparency a second
        // time.
        SDL_SetTextureBlendMode(work, SDL_BLENDMODE_NONE);
        SDL_Rect from = {x, 0, w, H};
        SDL_RenderCopy(renderer, work, &from, nullptr);
        SDL_SetTextureBlendMode(image, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(image, mTransparent ? 50 : 255);
        mTargetW = w;
        mTargetH = H;
    }
    SDL_SetRenderTarget(renderer, previous);
    SDL_SetRenderDrawColor(renderer, r, g, b, a);
    SDL_DestroyTexture(work);
    return image;
}

void TControlCyphers2::draw()
{
    if (!mVisible)
        return;
    SDL_Renderer* renderer = GetRenderer();
    // The image is composed anew on each visible draw, so the last one is released first.
    if (mTargetTexture != nullptr)
        SDL_DestroyTexture(mTargetTexture);
    mTargetTexture = Compose();
    if (mTargetTexture == nullptr || renderer == nullptr)
        return;
    if (tavik_sdl2::TerminalFlavour == tavik_sdl2::NARO2_FLAVOUR) {
        if (mRecolor)
            SDL_SetTextureColorMod(mTargetTexture, 255, 0, 0);
        else
            SDL_SetTextureColorMod(mTargetTexture, 0, 0, 0);
    }
    SDL_Rect dest = mDestRect;
    int px = 0, py = 0;
    if (mpParent != nullptr) {
        px = mpParent->getX();
        py = mpParent->getY();
        // INT32_MIN marks that the parent's position hasn't been recorded; the first draw only
        // notes it and moves nothing.
        if (mPrevX == INT32_MIN) {
            mPrevX = px;
            mPrevY = py;
        }
        // Follows the parent by the distance it moved since the last recorded draw: from 100 to
        // 130 shifts this component by 30. Movement while hidden is made up on the next draw.
        dest.x += px - mPrevX;
        dest.y += py - mPrevY;
        mDestRect.x = dest.x;
        mDestRect.y = dest.y;
    }
    mPrevX = px;
    mPrevY = py;
    int dw = mTargetW, dh = mTargetH;
    if (mResize && dw > 0 && dh > 0) {
        // Only shrinks, keeping the proportions: an image of 400 by 80 in a space of 200 by 50 is
        // halved to 200 by 40.
        const double s = std::min(double(dest.w) / dw, double(dest.h) / dh);
        if (s < 1) {
            dw = int(std::lround(dw * s));
            dh = int(std::lround(dh * s));
        }
    }
    switch (AlignmentColumn(mAlign)) {
    case 1:
        dest.x += (dest.w - dw) / 2;
        break;
    case 2:
        dest.x += dest.w - dw;
        break;
    default:
        break;
    }
    // Vertically the image is centred whatever the alignment.
    dest.y += (dest.h - dh) / 2;
    dest.w = dw;
    dest.h = dh;
    SDL_RenderCopy(renderer, mTargetTexture, nullptr, &dest);
}

// Copies the label's image, since the label exists only during this call. The caller owns the
// returned texture; null means nothing was rendered.
SDL_Texture* TControlCyphers2::RenderText(const std::string& text, const std::string& fontName,
                                          const std::string& name)
{
    SDL_Renderer* renderer = GetRenderer();
    if (renderer == nullptr)
        return nullptr;
    TGlyphLabel label(renderer, 0, 0, 0, 0, text, MyUtils::ImageDir() + fontName, name);
    label.SetAlignment(CENTER_CENTER);
    label.UpdateCachedTextures();
    SDL_Texture* rendered = label.GetTargetTexture();
    if (rendered == nullptr)
        return nullptr;
    int w = 0, h = 0;
    SDL_QueryTexture(rendered, nullptr, nullptr, &w, &h);
    SDL_Texture* copy = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (copy == nullptr)
        return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    Uint8 r, g, b, a;
    SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
    SDL_SetRenderTarget(renderer, copy);
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    // Replaces the cleared pixels outright, so that the text keeps its own alpha.
    SDL_SetTextureBlendMode(rendered, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer, rendered, nullptr, nullptr);
    SDL_SetRenderTarget(renderer, previous);
    SDL_SetRenderDrawColor(renderer, r, g, b, a);
    return copy;
}

// Prefix and suffix exclude each other: setting one removes the other. An unchanged text keeps its
// texture, even if another font is named.
void TControlCyphers2::SetSide(bool prefix, const std::string& text, const std::string& fontName)
{
    SDL_Texture*& texture = prefix ? mpPrefix : mpSuffix;
    std::string& stored = prefix ? mPrefixText : mSuffixText;
    if (text != stored) {
        if (texture != nullptr)
            SDL_DestroyTexture(texture);
        texture = nullptr;
        // The font is remembered for both sides, so a later call may leave its name empty.
        if (!fontName.empty())
            mGlyphFont = fontName;
        if (!text.empty() && !mGlyphFont.empty()) {
            // The space keeps a suffix apart from the last digit.
            texture = RenderText(prefix ? text : " " + text, mGlyphFont,
                                 prefix ? "TControlCyphers2::mpPrefix" : "TControlCyphers2::mpSuffix");
            stored = text;
        }
    }
    SDL_Texture*& other = prefix ? mpSuffix : mpPrefix;
    if (other != nullptr)
        SDL_DestroyTexture(other);
    other = nullptr;
    (prefix ? mSuffixText : mPrefixText).clear();
}

void TControlCyphers2::SetPrefix(const std::string& text, const std::string& fontName)
{
    SetSide(true, text, fontName);
}

void TControlCyphers2::SetSuffix(const std::string& text, const std::string& fontName)
{
    SetSide(false, text, fontName);
}
