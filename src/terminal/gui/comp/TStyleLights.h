#pragma once
// A picture of the wheel's numbers with one light per number in wheel
// order: normal, covered (a bet covers the number, or a held light button
// stands for it) and run (a light running round after bets close that comes
// to rest on the win number). Coverage follows the bets at every logic step.
#include <SDL2/SDL.h>

#include <string>

#include "TStyleContainer.h"

class TBets;
class TStyleLightsButton;

// One light: its pictures (set by the widget's owner, not owned) and number.
struct TLight {
    gcn::Image* Image1 = nullptr;  // normal
    gcn::Image* Image2 = nullptr;  // covered
    gcn::Image* Image3 = nullptr;  // run
    gcn::Image* Image4 = nullptr;  // kept, never drawn
    int state = 0;
    int number = 0;
    int LastState = -1;
};

class TStyleLights : public TStyleContainer {
public:
    TStyleLights(gcn::Container* parent, int x, int y, int width, int height);
    ~TStyleLights() override;

    // Slot 0 normal, 1 covered, 2 run, 3 kept only.
    void SetImage(int light, int slot, gcn::Image* image);
    // A touch area over the picture; the caller sets its Lights and numbers.
    TStyleLightsButton* AddLightButton(const std::string& name, const std::string& caption, int x, int y, int width,
                                       int height);
    // 0 clears every flag; 1, 2, 3 set coverage, run or button of the number.
    int setNumberState(int number, int state);
    int ClearCoverage();
    int ClearRun();
    int ClearButton();
    int Check();
    int ProcessStateRun();
    void draw(gcn::Graphics* graphics) override;
    void logic() override;
    int foldLook(uint64_t& hash) const override;
    bool foldsItsLook() const override { return typeid(*this) == typeid(TStyleLights); }

    TLight* Lights[38] = {};
    int winNum = -1;
    int tmpRunCurrentLight = 0;
    int LightCovered[38] = {};
    bool LightsRun[38] = {};
    bool LightsButton[38] = {};
    bool LightNeedsDraw[38] = {};
    bool Run = false;
    TBets* Bets = nullptr;
    int NumbersCount = 37;
    SDL_Rect SrcRect;
    SDL_Rect DestRect;
    int i = 0;

private:
    // The picture a light shows now.
    gcn::Image* ShownImage(int light) const;
    // The light index of a number, -1 when it is not on this wheel.
    int LightOf(int number) const;
};
