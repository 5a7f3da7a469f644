/*
 * Keeps a short timed history of the view on the screen: a drawing is noted, its present turns the
 * note into a ring entry, and a lookup by tick walks from the newest entry back.
 */
#include "TBoardShownView.h"

TBoardShownView::TView TBoardShownView::Of(bool trackMode, int trackAlpha)
{
    if (trackMode)
        return trackAlpha >= 255 ? TRACK : NONE;
    return trackAlpha <= 0 ? TABLE : NONE;
}

void TBoardShownView::Drawn(TView view)
{
    mDrawn = view;
    mPending = true;
}

void TBoardShownView::Presented(uint32_t at)
{
    if (!mPending)
        return;
    mPending = false;
    std::lock_guard<std::mutex> lock(mMutex);
    // The newest entry lies one behind mNext; adding kKept keeps the index from going negative:
    // with mNext 0 it is (0 + 32 - 1) % 32 = 31.
    const int last = (mNext + kKept - 1) % kKept;
    // An unchanged view adds nothing, so `since` stays the tick at which it first appeared.
    if (mCount > 0 && mShown[last].view == mDrawn)
        return;
    mShown[mNext] = TShown{at, mDrawn};
    mNext = (mNext + 1) % kKept;
    if (mCount < kKept)
        ++mCount;
}

TBoardShownView::TView TBoardShownView::At(uint32_t when) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    for (int i = 1; i <= mCount; ++i) {
        const TShown& shown = mShown[(mNext + kKept - i) % kKept];
        // Ticks wrap: a change at or before `when` lies within half the range.
        if (static_cast<int32_t>(when - shown.since) >= 0)
            return shown.view;
    }
    return NONE;
}

bool TBoardShownView::Known() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mCount > 0;
}

void TBoardShownView::Forget()
{
    std::lock_guard<std::mutex> lock(mMutex);
    mCount = 0;
    mNext = 0;
}
