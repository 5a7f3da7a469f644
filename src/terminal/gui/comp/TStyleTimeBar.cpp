#include "TStyleTimeBar.h"

#include <algorithm>

#include "Ticks.h"

TStyleTimeBar::TStyleTimeBar()
{
    setFocusable(false);
    setTabInEnabled(false);
}

void TStyleTimeBar::SetPosition(int position, bool animate)
{
    position = std::max(0, std::min(100, position));
    if (!animate || (!AnimateFullUp && mCurrentPos == 0 && position != 0)) {
        mCurrentPos = position;
        mTargetPos = position;
        mGliding = false;
        return;
    }
    if (position == mTargetPos)
        return;
    // A new target: the glide starts again from what is shown now. During a
    // glide its steps keep their times: targets that come faster than the
    // steps must not hold the bar still.
    const uint32_t now = tavik_sdl2::GetTicks();
    if (mGliding) {
        // A step due now is taken first.
        Step(now);
        mGlideStart = now - static_cast<uint32_t>(now - mGlideStart) % kStepMs;
    } else {
        mGlideStart = now;
    }
    mTargetPos = position;
    mGlideFrom = mCurrentPos;
    mGliding = mCurrentPos != position;
}

void TStyleTimeBar::AnimateTask()
{
    const uint32_t now = tavik_sdl2::GetTicks();
    _blinkParameter = !(blinkTreshold != 0 && mTargetPos <= blinkTreshold) || (now / kBlinkMs) % 2 == 0;
    Step(now);
}

void TStyleTimeBar::Step(uint32_t now)
{
    if (!Moving())
        return;
    const uint32_t steps = static_cast<uint32_t>(now - mGlideStart) / kStepMs;
    constexpr uint32_t kSteps = kGlideMs / kStepMs;
    const double before = mCurrentPos;
    if (steps >= kSteps) {
        mCurrentPos = mTargetPos;
        mGliding = false;
    } else {
        mCurrentPos = mGlideFrom + (mTargetPos - mGlideFrom) * steps / kSteps;
    }
    mStep = mCurrentPos - before;
}

void TStyleTimeBar::drawLogic(gcn::Graphics* graphics)
{
    AnimateTask();
    gcn::Container::drawLogic(graphics);
}

int TStyleTimeBar::WidthAt(double position) const
{
    const int w = getWidth();
    if (position <= 0)
        return 0;
    if (position > 99.9)
        return std::max(0, w);
    return std::max(0, std::min(w, static_cast<int>(w * position / 100.0)));
}

int TStyleTimeBar::foldLook(uint64_t& hash) const
{
    // The glide and the blink are stepped by the logic pass: the look is the
    // drawn width and the blink phase, and changes only when they do.
    const int report = gcn::Container::foldLook(hash);
    gcn::Image* const images[2] = {EmptyImage, FullImage};
    foldValue(hash, images);
    const int drawn[4] = {WidthAt(mCurrentPos), Orientation, mScale, _blinkParameter};
    foldValue(hash, drawn);
    return report;
}

void TStyleTimeBar::draw(gcn::Graphics* graphics)
{
    if (!isOpaque())
        return;
    const int w = getWidth();
    const int h = getHeight();
    widthON = WidthAt(mCurrentPos);

    if (EmptyImage != nullptr && _blinkParameter) {
        if (mScale)
            graphics->drawImage2(EmptyImage, gcn::Rectangle(0, 0, EmptyImage->getWidth(), EmptyImage->getHeight()),
                                 gcn::Rectangle(0, 0, w, h), 0.0);
        else
            graphics->drawImage(EmptyImage, 0, 0);
    }
    if (FullImage == nullptr || (Orientation != 1 && Orientation != 2))
        return;
    const int fullW = w - widthON;
    if (fullW <= 0)
        return;
    const int x = Orientation == 1 ? 0 : widthON;
    const int imageH = FullImage->getHeight();
    if (mScale) {
        const int sourceW = FullImage->getWidth() - x;
        if (sourceW > 0)
            graphics->drawImage2(FullImage, gcn::Rectangle(x, 0, sourceW, imageH),
                                 gcn::Rectangle(x, 0, fullW, imageH), 0.0);
    } else {
        graphics->drawImage(FullImage, x, 0, x, 0, fullW, imageH, 0.0, false);
    }
}
