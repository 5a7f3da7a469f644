#pragma once
// A number (credit, bet, win) that counts toward each new value in steps,
// one every 50 ms, with a ticking sound, green while it rises and red while
// it falls, back in its own colour once it rests. Rises and falls can be
// counted or shown at once, per label, and forced either way for a while.
// One shared timed task steps every label.
#include <cstdint>
#include <string>

#include "TOdoCounter.h"
#include "TStyleLabel.h"

class TStyleOdoValueLabel : public TStyleLabel, public TOdoCounter {
public:
    TStyleOdoValueLabel(const std::string& caption, int x, int y, int width, int height, const gcn::Color& textColor);
    ~TStyleOdoValueLabel() override = default;

    void draw(gcn::Graphics* graphics) override;
    // Moving while it counts.
    int foldLook(uint64_t& hash) const override;
    bool foldsItsLook() const override { return typeid(*this) == typeid(TStyleOdoValueLabel); }

    static void drawOdoLabelsWithFinalValuesOnNextDraw() { ShowFinalValuesOnNextDraw(family); }
    static tavik_sdl2::TTimedTaskHandler* SharedTask() { return family.task; }

    TStyleLabel* pSetColorUpDownLabel = nullptr;
    gcn::Color mTextColor;
    gcn::Color mUpTextColor = gcn::Color(0x30CF3B);
    gcn::Color mDownTextColor = gcn::Color(0xD92027);

protected:
    void OnCounting(int direction) override;
    void SetColors(const gcn::Color& color);

    static Family family;
};
