/*
 * Keeps coverage, run and button flags in arrays parallel to Lights and turns them into one
 * picture per light. Each logic step of a visible widget moves the running light and then rebuilds
 * the coverage flags from the bet book. Drawing and the look hash take the picture from the same
 * function, so they agree on what is shown. The bet module found at construction fixes the number
 * of lights; without it there are none. Pictures arrive later through SetImage, and drawing skips
 * a light that lacks the one it needs.
 */
#include "TStyleLights.h"

#include <algorithm>

#include "TApplication.h"
#include "TStyleLightsButton.h"
#include "TWidgetSupport.h"
#include "guisan/sdl/sdltexture.hpp"
#include "terminal/round/TBets.h"

namespace {

// Bet kinds that never light a number: columns, dozens and even chances.
constexpr int kOutsideBets =
    TBets::COVER_HLINE | TBets::COVER_THIRD | TBets::COVER_COLOR | TBets::COVER_ODEVN | TBets::COVER_PHALF;

} // namespace

TStyleLights::TStyleLights(gcn::Container* parent, int x, int y, int width, int height)
    : TStyleContainer(parent, x, y, width, height, nullptr), SrcRect{0, 0, width, height}, DestRect{x, y, width, height}
{
    setFocusable(false);
    setTabInEnabled(false);
    if (tavik_sdl2::pApp != nullptr)
        Bets = dynamic_cast<TBets*>(tavik_sdl2::pApp->GetModuleByName("Bets1"));
    // A count of zero makes SetImage, number lookups and drawing find no light, so they do nothing
    // without the bet module.
    if (Bets == nullptr) {
        NumbersCount = 0;
        return;
    }
    NumbersCount = Bets->PocketCount();
    // The array index is the pocket's position, not its number, so callers holding a number have
    // to go through LightOf.
    for (int light = 0; light < NumbersCount; ++light) {
        Lights[light] = new TLight();
        Lights[light]->number = Bets->GetNumberByIndex(light);
    }
}

TStyleLights::~TStyleLights()
{
    for (TLight*& light : Lights) {
        delete light;
        light = nullptr;
    }
}

void TStyleLights::SetImage(int light, int slot, gcn::Image* image)
{
    // A null image is ignored, so a slot keeps its earlier picture and cannot be emptied this way.
    if (light < 0 || light >= NumbersCount || Lights[light] == nullptr || image == nullptr)
        return;
    switch (slot) {
    case 0: Lights[light]->Image1 = image; break;
    case 1: Lights[light]->Image2 = image; break;
    case 2: Lights[light]->Image3 = image; break;
    case 3: Lights[light]->Image4 = image; break;
    default: break;
    }
}

TStyleLightsButton* TStyleLights::AddLightButton(const std::string& name, const std::string& caption, int x, int y,
                                                 int width, int height)
{
    auto* button = new TStyleLightsButton(caption);
    button->ClickSound = "button_press.wav";
    button->setSize(width, height);
    button->setActionEventId(name);
    button->setVisible(true);
    add(button, x, y);
    return button;
}

int TStyleLights::LightOf(int number) const
{
    for (int light = 0; light < NumbersCount; ++light)
        if (Lights[light] != nullptr && Lights[light]->number == number)
            return light;
    return -1;
}

int TStyleLights::setNumberState(int number, int state)
{
    // State 0 disregards the number and clears the flags of all lights, not just one.
    if (state == 0) {
        ClearButton();
        ClearCoverage();
        ClearRun();
        return 0;
    }
    const int light = LightOf(number);
    if (light < 0)
        return 0;
    switch (state) {
    // While a bet module is present, the next Check overwrites this flag. The button flag of state
    // 3 is untouched by Check and lasts until ClearButton.
    case 1: LightCovered[light] = 1; break;
    case 2: LightsRun[light] = true; break;
    case 3: LightsButton[light] = true; break;
    default: break;
    }
    return 0;
}

int TStyleLights::ClearCoverage()
{
    std::fill(std::begin(LightCovered), std::end(LightCovered), 0);
    return 0;
}

int TStyleLights::ClearRun()
{
    std::fill(std::begin(LightsRun), std::end(LightsRun), false);
    return 0;
}

int TStyleLights::ClearButton()
{
    std::fill(std::begin(LightsButton), std::end(LightsButton), false);
    return 0;
}

int TStyleLights::Check()
{
    if (Bets == nullptr)
        return 0;
    // The bet book answers which bet kinds with credit win on a number:
    // inside bets, the zero line and the racetrack neighbour splits light it.
    for (int light = 0; light < NumbersCount; ++light) {
        const int kinds = Bets->IsNumberCovered(Lights[light]->number);
        // Only bits outside the mask count: a number covered by COVER_COLOR alone gives 0 and
        // stays dark, while any further kind beside it leaves a bit set and gives 1.
        LightCovered[light] = (kinds & ~kOutsideBets) != 0 ? 1 : 0;
    }
    return 0;
}

int TStyleLights::ProcessStateRun()
{
    // Moves the light one pocket per call: the old flag goes off before the index advances, so one
    // light runs at a time. With 37 lights, index 36 steps to 37 and wraps to 0.
    if (Run) {
        if (tmpRunCurrentLight >= 0 && tmpRunCurrentLight < 38)
            LightsRun[tmpRunCurrentLight] = false;
        ++tmpRunCurrentLight;
        if (tmpRunCurrentLight >= NumbersCount || tmpRunCurrentLight < 0)
            tmpRunCurrentLight = 0;
        if (tmpRunCurrentLight < NumbersCount && Lights[tmpRunCurrentLight] != nullptr) {
            LightsRun[tmpRunCurrentLight] = true;
            // The flag just set is left on, so the light rests on the win number. It goes out on a
            // later call, once winNum is back at -1. A winNum that matches no light keeps the run
            // going.
            if (Lights[tmpRunCurrentLight]->number == winNum)
                Run = false;
        }
    } else if (winNum == -1) {
        ClearRun();
    }
    return 0;
}

void TStyleLights::logic()
{
    // A hidden widget does not advance, so a run pauses and resumes from the same pocket.
    if (!isVisible())
        return;
    ProcessStateRun();
    Check();
}

gcn::Image* TStyleLights::ShownImage(int index) const
{
    const TLight* light = Lights[index];
    // Run outranks coverage and button, so a covered number still shows the run picture as the
    // light passes.
    return LightsRun[index] ? light->Image3
                            : ((LightCovered[index] != 0 || LightsButton[index]) ? light->Image2 : light->Image1);
}

int TStyleLights::foldLook(uint64_t& hash) const
{
    const int report = TStyleContainer::foldLook(hash);
    foldValue(hash, SrcRect);
    foldValue(hash, DestRect);
    // Hashing the chosen picture rather than the flags means a flag change that leaves the picture
    // the same does not alter the hash.
    for (int index = 0; index < NumbersCount && index < 38; ++index)
        if (Lights[index] != nullptr)
            foldValue(hash, ShownImage(index));
    return report;
}

void TStyleLights::draw(gcn::Graphics*)
{
    if (!isVisible())
        return;
    SDL_Renderer* renderer = widgets::GuiRenderer();
    if (renderer == nullptr)
        return;
    // All lights share one source and one destination rectangle, so the pictures are stacked in
    // index order and each must carry its light at the right spot within the full area.
    for (i = 0; i < NumbersCount; ++i) {
        const TLight* light = Lights[i];
        if (light == nullptr)
            continue;
        gcn::Image* image = ShownImage(i);
        auto* texture = dynamic_cast<gcn::SDLTexture*>(image);
        if (texture == nullptr || texture->getSurface() == nullptr)
            continue;
        SDL_RenderCopy(renderer, texture->getSurface(), &SrcRect, &DestRect);
    }
}
