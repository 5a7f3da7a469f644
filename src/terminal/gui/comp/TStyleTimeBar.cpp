#include "TStyleTimeBar.h"

#include <algorithm>

#include "Ticks.h"

TStyleTimeBar::TStyleTimeBar()
{
    setFocusable(false);
    setTabInEnabled(false);
    AnimateTask();
}

void TStyleTimeBar::SetPosition(int position, bool animate)
{
    position = std::max(0, std::min(100, position));
    if (!animate) {
        mCurrentPos = position;
        mTargetPos = position;
        return;
    }
    mTargetPos = position;
    if (!AnimateFullUp && mCurrentPos == 0 && position != 0)
        mCurrentPos = position;
}

void TStyleTimeBar::AnimateTask()
{
    mStep = (mTargetPos - mCurrentPos) / 60.0;
    const uint32_t now = tavik_sdl2::GetTicks();
    if (blinkTreshold != 0 && mTargetPos <= blinkTreshold && static_cast<uint32_t>(now - blikTimestamp) > 10) {
        _blinkParameter = !_blinkParameter;
        blikTimestamp = now;
    } else {
        _blinkParameter = true;
    }
    const double next = mCurrentPos + mStep;
    if (mStep < 0)
        mCurrentPos = std::max(next, static_cast<double>(mTargetPos));
    else
        mCurrentPos = std::min(next, static_cast<double>(mTargetPos));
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
    int report = gcn::Container::foldLook(hash);
    gcn::Image* const images[2] = {EmptyImage, FullImage};
    foldValue(hash, images);
    const int drawn[3] = {WidthAt(mCurrentPos), Orientation, mScale};
    foldValue(hash, drawn);
    const bool blinking = blinkTreshold != 0 && mTargetPos <= blinkTreshold;
    // A bar that is not opaque draws nothing and does not step.
    if (isOpaque() && (blinking || WidthAt(mCurrentPos) != WidthAt(mTargetPos)))
        report = LOOK_MOVING;
    return report;
}

void TStyleTimeBar::draw(gcn::Graphics* graphics)
{
    if (!isOpaque())
        return;
    AnimateTask();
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
