#pragma once
// A number (credit, bet, win) that counts toward each new value in steps,
// one every 50 ms, with a ticking sound, green while it rises and red while
// it falls, back in its own colour once it rests. Rises and falls can be
// counted or shown at once, per label, and forced either way for a while.
// One shared timed task steps every label.
#include <cstdint>
#include <list>
#include <string>

#include "TStyleLabel.h"

namespace tavik_sdl2 {
class TTimedTaskHandler;
}

class TStyleOdoValueLabel : public TStyleLabel {
public:
    TStyleOdoValueLabel(const std::string& caption, int x, int y, int width, int height, const gcn::Color& textColor);
    ~TStyleOdoValueLabel() override;

    void draw(gcn::Graphics* graphics) override;
    virtual void setValue(int64_t value, int8_t decimalFactor, bool animate);
    virtual int64_t getValue() const { return mValue; }
    virtual void setOdoConfig(uint32_t intervalMs, uint16_t step, bool animateUp, bool animateDown);
    virtual void setOdoConfigWithExpireEnable(uint32_t upMs, uint32_t downMs);
    virtual void setOdoConfigWithExpireDisable(uint32_t upMs, uint32_t downMs);
    virtual void setRoundToDecimalPlaces(int16_t places) { mRoundToDecimalPlaces = places; }

    // One step of every label; run by the shared task.
    void AnimateTask();
    static void drawOdoLabelsWithFinalValuesOnNextDraw();
    static tavik_sdl2::TTimedTaskHandler* SharedTask() { return pAniTask; }

    int64_t DisplayedValue() const { return mDisplayedValue; }
    int64_t StepValue() const { return mStepValue; }
    // The text the next draw shows.
    std::string ValueText(int64_t value) const;

    std::string PrependString;
    std::string AppendString;
    uint32_t mStepValueConfig = 1;
    bool mAnimateDecimals = false;
    TStyleLabel* pSetColorUpDownLabel = nullptr;
    gcn::Color mTextColor;
    gcn::Color mUpTextColor = gcn::Color(0x30CF3B);
    gcn::Color mDownTextColor = gcn::Color(0xD92027);

protected:
    void SetColors(const gcn::Color& color);

    int16_t mRoundToDecimalPlaces = 1;
    bool mUseFinalValueOnNextDraw = false;
    int64_t mDisplayedValue = 0;
    int64_t mValue = -1;
    int8_t mDecimalFactor = 1;
    int64_t mStepValue = 1;
    bool mAnimateUp = true;
    bool mAnimateDown = true;
    uint32_t mAnimateUpExpireMs = 0;
    uint32_t mAnimateDownExpireMs = 0;
    uint32_t mAnimateUpTimestampForceEnable = 0;
    uint32_t mAnimateDownTimestampForceEnable = 0;
    uint32_t mAnimateUpTimestampForceDisable = 0;
    uint32_t mAnimateDownTimestampForceDisable = 0;
    bool mNumericValueWasSet = false;

    static std::list<TStyleOdoValueLabel*> instances;
    static tavik_sdl2::TTimedTaskHandler* pAniTask;
};
