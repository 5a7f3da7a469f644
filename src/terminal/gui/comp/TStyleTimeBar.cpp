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

void TStyleTimeBar::draw(gcn::Graphics* graphics)
{
    if (!isOpaque())
        return;
    AnimateTask();
    const int w = getWidth();
    const int h = getHeight();
    if (mCurrentPos <= 0)
        widthON = 0;
    else if (mCurrentPos > 99.9)
        widthON = w;
    else
        widthON = static_cast<int>(w * mCurrentPos / 100.0);
    widthON = std::max(0, std::min(w, widthON));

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
