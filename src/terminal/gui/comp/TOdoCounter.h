#pragma once
// The counting of an odometer value: a shown value that moves toward each
// new target in steps, fixed or a tenth of the distance, with rises and
// falls counted or shown at once and forced either way for a while. All
// counters of one family are stepped by one shared timed task, which plays
// the ticking sound while any of them moves.
#include <cstdint>
#include <list>
#include <string>

namespace tavik_sdl2 {
class TTimedTaskHandler;
}

class TOdoCounter {
public:
    // The counters stepped together, with their one task.
    struct Family {
        explicit Family(const char* name) : taskName(name) {}
        std::list<TOdoCounter*> members;
        tavik_sdl2::TTimedTaskHandler* task = nullptr;
        // Not 0: the interval a computed step uses instead of 50 ms, until
        // every counter rests.
        uint32_t delayForNextChange = 0;
        const char* taskName;
    };

    explicit TOdoCounter(Family& family);
    virtual ~TOdoCounter();
    TOdoCounter(const TOdoCounter&) = delete;
    TOdoCounter& operator=(const TOdoCounter&) = delete;

    virtual void setValue(int64_t value, int8_t decimalFactor, bool animate);
    virtual int64_t getValue() const { return mValue; }
    virtual void setOdoConfig(uint32_t intervalMs, uint16_t step, bool animateUp, bool animateDown);
    // For that long, changes in a direction that does not count count anyway.
    virtual void setOdoConfigWithExpireEnable(uint32_t upMs, uint32_t downMs);
    // For that long, every change jumps.
    virtual void setOdoConfigWithExpireDisable(uint32_t upMs, uint32_t downMs);
    virtual void setRoundToDecimalPlaces(int16_t places) { mRoundToDecimalPlaces = places; }
    // One step of every counter of the family; run by the shared task.
    void AnimateTask();
    static void ShowFinalValuesOnNextDraw(Family& family);

    int64_t DisplayedValue() const { return mDisplayedValue; }
    int64_t StepValue() const { return mStepValue; }
    int64_t TargetValue() const { return mValue; }
    bool IsNumeric() const { return mNumericValueWasSet; }
    // The value a draw shows now (the target once after
    // ShowFinalValuesOnNextDraw).
    int64_t ValueToDraw();
    // What ValueToDraw answers next, without using up the final value.
    int64_t NextValueToDraw() const { return mUseFinalValueOnNextDraw ? mValue : mDisplayedValue; }
    // The shown value still steps toward the target.
    bool Counting() const;
    // Prefix, the number (grouped, or money with the set decimals) and suffix.
    std::string ValueText(int64_t value) const;
    // Folds what an odometer label's next draw shows into a widget's look
    // hash over its base's report: moving while the value counts.
    int FoldCounterLook(uint64_t& hash, int baseReport) const;

    std::string PrependString;
    std::string AppendString;
    uint32_t mStepValueConfig = 1;
    bool mAnimateDecimals = false;

protected:
    // After each step: +1 rising, -1 falling, 0 at rest.
    virtual void OnCounting(int /*direction*/) {}

    Family& mFamily;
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

private:
    void AddTask(TOdoCounter* owner, uint32_t interval, bool enabled);
};
