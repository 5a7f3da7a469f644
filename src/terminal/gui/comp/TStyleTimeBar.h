#pragma once
// The thin percentage bar of the player screens (the betting time above
// all): the full picture covers the part not yet used up, the empty picture
// lies behind it. A new target is reached by a short glide that steps by
// time, not by drawn frame, and lands on the target: the bar costs a frame
// only when its drawn width changes, and none once it stands.
#include <cstdint>
#include <typeinfo>

#include "guisan.hpp"

class TStyleTimeBar : public gcn::Container {
public:
    // The glide to a new target, in steps of this many milliseconds: each
    // step costs a frame of the bar's strip, so a few a second.
    static constexpr uint32_t kGlideMs = 500;
    static constexpr uint32_t kStepMs = 250;
    // Half a period of the empty picture's blinking.
    static constexpr uint32_t kBlinkMs = 250;

    TStyleTimeBar();

    // Clamped to 0..100; without animation the bar jumps there.
    void SetPosition(int position, bool animate);
    // The scale is always 0..100.
    void SetMax(int) {}
    void SetFullImage(gcn::Image* image) { FullImage = image; }
    void SetEmptyImage(gcn::Image* image) { EmptyImage = image; }
    void SetRunToLeft() { Orientation = 1; }
    void SetRunToRight() { Orientation = 2; }
    void EnableScale(bool scale) { mScale = scale; }
    // Brings the shown position and the blink to the present time; run by
    // the turn's logic pass before the look is compared.
    void AnimateTask();
    // True while a glide runs: the shown position has not reached its target.
    bool Moving() const { return mGliding; }
    void drawLogic(gcn::Graphics* graphics) override;
    void draw(gcn::Graphics* graphics) override;
    int foldLook(uint64_t& hash) const override;
    bool foldsItsLook() const override { return typeid(*this) == typeid(TStyleTimeBar); }

    // Pictures belong to their owner; the bar never frees them.
    gcn::Image* EmptyImage = nullptr;
    gcn::Image* FullImage = nullptr;
    double mCurrentPos = 0;
    int mTargetPos = 0;
    double mStep = 0;
    int widthON = 0;
    int Orientation = 0;
    bool mScale = false;
    bool AnimateFullUp = true;
    // Target at or below which the empty picture blinks; 0 never.
    int blinkTreshold = 0;
    bool _blinkParameter = true;

private:
    // The width of the used-up part drawn at a position.
    int WidthAt(double position) const;
    // The glide's position at a time.
    void Step(uint32_t now);

    // Where the running glide started, and when; steps fall due every
    // kStepMs from there.
    double mGlideFrom = 0;
    uint32_t mGlideStart = 0;
    bool mGliding = false;
};
