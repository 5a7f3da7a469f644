/*
 * Turns numbers into light indexes through AddLights, switches those lights on in the shared
 * Lights picture at a press and clears the whole picture at release, while a null Lights leaves
 * just the button's own behaviour.
 */
#include "TStyleLightsButton.h"

#include "TApplication.h"
#include "TStyleLights.h"
#include "terminal/round/TBets.h"

TStyleLightsButton::TStyleLightsButton(const std::string& caption)
    : TStyleButton2(caption, gcn::Color(0xFFFFFF), "")
{
    if (tavik_sdl2::pApp != nullptr)
        Bets = dynamic_cast<TBets*>(tavik_sdl2::pApp->GetModuleByName("Bets1"));
    if (Bets != nullptr)
        NumbersCount = Bets->PocketCount();
}

int TStyleLightsButton::AddLights(int number)
{
    if (Bets == nullptr)
        return 0;
    // A light's index is its place in the order of Bets, not the number: if GetNumberByIndex(5)
    // gives 32, AddLights(32) marks light 5.
    for (int light = 0; light < NumbersCount; ++light)
        if (Bets->GetNumberByIndex(light) == number)
            ButtonLights[light] = true;
    return 0;
}

void TStyleLightsButton::mousePressed(gcn::MouseEvent& mouseEvent)
{
    // A button all the same: its release reports its id to its listeners.
    TStyleButton2::mousePressed(mouseEvent);
    if (pressedFlag || Lights == nullptr)
        return;
    Lights->ClearButton();
    for (int light = 0; light < NumbersCount; ++light)
        if (ButtonLights[light])
            Lights->LightsButton[light] = true;
}

void TStyleLightsButton::mouseReleased(gcn::MouseEvent& mouseEvent)
{
    TStyleButton2::mouseReleased(mouseEvent);
    if (Lights != nullptr)
        Lights->ClearButton();
}
