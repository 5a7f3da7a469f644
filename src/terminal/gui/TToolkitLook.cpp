#include "TToolkitLook.h"

#include "TFrameChange.h"
#include "guisan.hpp"

namespace {
constexpr uint64_t kFoldStart = 14695981039346656037ull;
}

bool TToolkitLook::Changed(gcn::Gui* gui)
{
    gui->drawLogic();
    uint64_t look = kFoldStart;
    const int report = gui->foldLook(look);
    mUnknown = report == gcn::Widget::LOOK_UNKNOWN;
    return !mHaveDrawn || report == gcn::Widget::LOOK_MOVING || look != mDrawn;
}

void TToolkitLook::Drawn(gcn::Gui* gui)
{
    // Drawing settles state (captions rendered, presses timed out): the look
    // after it is the one to compare with.
    uint64_t look = kFoldStart;
    const int report = gui->foldLook(look);
    mUnknown = report == gcn::Widget::LOOK_UNKNOWN;
    mDrawn = look;
    mHaveDrawn = true;
}

void TToolkitLook::Poll() const
{
    if (mUnknown)
        tavik_sdl2::MarkFrameChanged();
}
