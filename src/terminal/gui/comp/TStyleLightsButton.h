#pragma once
// A touch area on a number-lights picture (over a sector name, say): while
// held, the numbers it stands for show as covered.
#include <string>

#include "TStyleButton2.h"

class TBets;
class TStyleLights;

class TStyleLightsButton : public TStyleButton2 {
public:
    explicit TStyleLightsButton(const std::string& caption);

    // Marks the light of the number; a number not on the wheel marks none.
    int AddLights(int number);
    void mousePressed(gcn::MouseEvent& mouseEvent) override;
    void mouseReleased(gcn::MouseEvent& mouseEvent) override;
    // Pressing and releasing only light and clear its numbers.
    void action(const gcn::ActionEvent&) override {}
    // Drawn as a styled button; the lights it holds are the lights' look.
    bool foldsItsLook() const override { return typeid(*this) == typeid(TStyleLightsButton); }

    TStyleLights* Lights = nullptr;
    bool ButtonLights[38] = {};
    int myMouseDown = 0;
    TBets* Bets = nullptr;
    int NumbersCount = 37;
};
