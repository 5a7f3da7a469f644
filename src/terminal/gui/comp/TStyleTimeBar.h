#pragma once
// The thin percentage bar of the player screens (the betting time above
// all): the full picture covers the part not yet used up, the empty picture
// lies behind it. The shown position closes 1/60 of the distance to its
// target at every drawn frame.
#include <cstdint>
#include <typeinfo>

#include "guisan.hpp"

class TStyleTimeBar : public gcn::Container {
public:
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
    // One animation step; every drawn frame runs one.
    void AnimateTask();
    void draw(gcn::Graphics* graphics) override;
    // Moving while the drawn width has not reached its target's or the
    // empty picture blinks.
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
    uint32_t blikTimestamp = 0xFFFFFFFFu;
    bool _blinkParameter = true;

private:
    // The width of the used-up part drawn at a position.
    int WidthAt(double position) const;
};
