/*
 * Draws a ring of wedges, one per wheel pocket in wheel order, where a longer wedge means the
 * number came up more often in the stored history. Numbers are collected by addNumber, but the
 * picture changes only when refreshCircleBar renders them into a screen-sized texture that the
 * object owns. After that, draw just copies this texture, so new numbers, a new position or a new
 * size show only after another refresh. foldLook mixes the texture's state into the look hash.
 */
#include "TStyleCircleBar.h"

#include <SDL2/SDL2_gfxPrimitives.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "TAppGuiModule.h"
#include "TApplication.h"
#include "TWidgetSupport.h"
#include "terminal/round/TBetGrid.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

int ScreenParam(const char* name, int fallback)
{
    // Falls back when there is no application, no such parameter, or a value of zero or less, so a
    // layer never gets an empty size from here.
    if (tavik_sdl2::pApp == nullptr)
        return fallback;
    tavik_sdl2::TAppParam* param = tavik_sdl2::pApp->GetParam(name, 15);
    const int value = param != nullptr ? static_cast<int>(param->AsInteger(fallback)) : fallback;
    return value > 0 ? value : fallback;
}

} // namespace

TStyleCircleBar::TStyleCircleBar(gcn::Container* parent, int x, int y, int w, int h, int doublezero, gcn::Font*)
    : TStyleContainer(parent, x, y, w, h, nullptr), circleNumbersCount(doublezero ? 38 : 37), doubleZero(doublezero)
{
    setPosition(x, y);
    setSize(w, h);
    setFocusable(false);
    setTabInEnabled(false);
}

TStyleCircleBar::~TStyleCircleBar()
{
    if (mpCircleGraph != nullptr)
        SDL_DestroyTexture(mpCircleGraph);
}

void TStyleCircleBar::SetNumbersCount(int count)
{
    // Capped at 38 because the tally in getNumberPercentange has 38 entries. Pocket order still
    // follows doubleZero, not this count.
    circleNumbersCount = std::max(0, std::min(38, count));
}

void TStyleCircleBar::addNumber(int n)
{
    if (n < 0 || n >= circleNumbersCount)
        return;
    // A full history drops its oldest entry first; a numbersSize of zero or less means no limit.
    if (numbersSize > 0 && static_cast<int>(numbers.size()) >= numbersSize)
        numbers.erase(numbers.begin());
    numbers.push_back(n);
}

int TStyleCircleBar::GetWinNumber(unsigned short ZeroNumberOffset, short WinSlot) const
{
    const bool dz = doubleZero != 0;
    const int N = betgrid::PocketCount(dz);
    const int o = ZeroNumberOffset % N;
    const int s = WinSlot % N;
    int i = s - o;
    if (i < 0)
        i += N;
    // The wheel read against its turn, from 0 (single zero) or 00.
    const int start = dz ? 19 : 0;
    // The double modulo keeps the index in range when start - i is negative: with N = 37, offset 0
    // and slot 1, -1 becomes 36.
    return betgrid::WheelFromZero(dz)[((start - i) % N + N) % N];
}

// Inverse of GetWinNumber at zero offset, found by trying every slot; -1 if the number is not on
// the wheel.
int TStyleCircleBar::GetWinNumberOffset(short WinNumber) const
{
    const int N = betgrid::PocketCount(doubleZero != 0);
    for (int i = 0; i < N; ++i)
        if (GetWinNumber(0, static_cast<short>(i)) == WinNumber)
            return i;
    return -1;
}

int TStyleCircleBar::numToColor(int num)
{
    return betgrid::NumberColor(num);
}

// Returns a fraction from 0 to 1 relative to the most frequent number, not a share of all spins:
// for the history 5, 5, 5, 12, number 5 gives 1.0 and 12 gives about 0.33.
double TStyleCircleBar::getNumberPercentange(int numberIndex) const
{
    int counts[38] = {};
    int highest = 0;
    for (int n : numbers) {
        if (n < 0 || n > 37)
            continue;
        highest = std::max(highest, ++counts[n]);
    }
    if (highest == 0 || numberIndex < 0 || numberIndex > 37)
        return 0.0;
    return std::max(0.0, std::min(1.0, static_cast<double>(counts[numberIndex]) / highest));
}

void TStyleCircleBar::refreshCircleBar()
{
    if (numbers.empty())
        return;
    SDL_Renderer* renderer = widgets::GuiRenderer();
    if (renderer == nullptr)
        return;
    if (mpCircleGraph == nullptr) {
        SDL_PixelFormat unused{};
        mpCircleGraph = tavik_sdl2::TAppGuiModule::CreateLayer(unused, ScreenParam("ScreenW", 1920),
                                                               ScreenParam("ScreenH", 1080), true, 255, 0, 255, 32);
        if (mpCircleGraph == nullptr)
            return;
        SDL_SetTextureBlendMode(mpCircleGraph, SDL_BLENDMODE_BLEND);
    }
    // The texture pointer stays the same across redraws, so this counter is what lets foldLook
    // tell a new picture from the old.
    ++mLayerDrawings;
    Uint8 r, g, b, a;
    SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
    SDL_BlendMode savedBlend;
    SDL_GetRenderDrawBlendMode(renderer, &savedBlend);
    SDL_Texture* savedTarget = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, mpCircleGraph);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 0);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, r, g, b, a);

    const double W = getWidth();
    const double H = getHeight();
    const double cx = getX() + 0.5 * W;
    const double cy = getY() + 0.5 * H;
    const double R = std::round(std::min(0.5 * W, 0.5 * H));
    // Wedge tips reach 1.1 times the radius, so 0.9 R keeps them inside the widget (0.99 R). The
    // 0.2 R minimum leaves a stub for numbers that never came up.
    const int maxR = static_cast<int>(0.9 * R);
    const int minR = static_cast<int>(0.2 * R);
    const int count = std::max(1, circleNumbersCount);
    const double step = 2 * kPi / count;
    // Subtracting a quarter turn puts the first wedge at the top, spanning 0.6 step before the
    // vertical to 0.4 step after it.
    const double offset = 0.6 * step + kPi / 2;
    for (int k = 0; k < circleNumbersCount; ++k) {
        // Counting slots down cancels the reversed reading in GetWinNumber, so k walks the wheel
        // table forwards: for a single zero, k = 1 asks for slot 36 and gets index 1.
        const int v = doubleZero ? GetWinNumber(19, static_cast<short>(38 - k))
                                 : GetWinNumber(0, static_cast<short>(37 - k));
        const double radius = (maxR - minR) * getNumberPercentange(v) + minR;
        const double a0 = k * step;
        const double am = a0 + 0.5 * step;
        const double a1 = (k + 1) * step;
        const Sint16 vx[4] = {static_cast<Sint16>(cx), static_cast<Sint16>(cx + radius * std::cos(a0 - offset)),
                              static_cast<Sint16>(cx + 1.1 * radius * std::cos(am - offset)),
                              static_cast<Sint16>(cx + radius * std::cos(a1 - offset))};
        const Sint16 vy[4] = {static_cast<Sint16>(cy), static_cast<Sint16>(cy + radius * std::sin(a0 - offset)),
                              static_cast<Sint16>(cy + 1.1 * radius * std::sin(am - offset)),
                              static_cast<Sint16>(cy + radius * std::sin(a1 - offset))};
        Uint8 fr = 200, fg = 200, fb = 200;
        switch (numToColor(v)) {
        case 1: fr = 200, fg = 0, fb = 0; break;
        case 3: fr = 0, fg = 200, fb = 0; break;
        default: break;
        }
        filledPolygonRGBA(renderer, vx, vy, 4, fr, fg, fb, 127);
        aapolygonRGBA(renderer, vx, vy, 4, 0, 0, 0, 255);
    }
    // The polygon calls change the renderer's colour and blend mode, and the target is still the
    // layer, so all three go back to what the caller had.
    SDL_SetRenderTarget(renderer, savedTarget);
    SDL_SetRenderDrawBlendMode(renderer, savedBlend);
    SDL_SetRenderDrawColor(renderer, r, g, b, a);
}

void TStyleCircleBar::draw(gcn::Graphics*)
{
    SDL_Renderer* renderer = widgets::GuiRenderer();
    if (renderer == nullptr || mpCircleGraph == nullptr)
        return;
    // The layer covers the whole screen and the wedges already sit at their screen place, hence no
    // source or target rectangle.
    SDL_RenderCopy(renderer, mpCircleGraph, nullptr, nullptr);
}

int TStyleCircleBar::foldLook(uint64_t& hash) const
{
    const int report = TStyleContainer::foldLook(hash);
    const uintptr_t layer[3] = {reinterpret_cast<uintptr_t>(mpCircleGraph), mLayerDrawings,
                                static_cast<uintptr_t>(mAlpha)};
    foldValue(hash, layer);
    return report;
}

void TStyleCircleBar::setAlpha(int alpha)
{
    mAlpha = alpha;
    // Only the texture's value is clamped; mAlpha keeps the number as given, so 300 is stored but
    // drawn as 255.
    if (mpCircleGraph != nullptr)
        SDL_SetTextureAlphaMod(mpCircleGraph, static_cast<Uint8>(std::max(0, std::min(255, alpha))));
}
