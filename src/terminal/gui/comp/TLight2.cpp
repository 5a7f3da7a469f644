/*
 * Chooses one of four pictures for a number from its state, which refresh() derives from the bets
 * and setState() can force. Pictures are reference counted: the constructor takes the references
 * and the destructor gives them back.
 */
#include "TLight2.h"

#include "guisan/sdl/sdltexture.hpp"
#include "terminal/round/TBets.h"

namespace {

// A null or non-texture picture becomes null, so its state has no picture.
gcn::Image* Kept(gcn::Image* image)
{
    if (dynamic_cast<gcn::SDLTexture*>(image) == nullptr)
        return nullptr;
    gcn::Image::incRef(image);
    return image;
}

} // namespace

TLight2::TLight2(int x, int y, TBets* bets, int hideFlags, unsigned int number, gcn::Image* empty,
                 gcn::Image* covered, gcn::Image* win, gcn::Image* animate)
    : mpImgEmpty(Kept(empty)),
      mpImgCovered(Kept(covered)),
      mpImgWin(Kept(win)),
      mpImgAnimate(Kept(animate)),
      mNumber(number),
      draw_x(x),
      draw_y(y),
      Bets(bets),
      mTBetsHideFlags(hideFlags)
{
}

TLight2::~TLight2()
{
    for (gcn::Image* image : {mpImgEmpty, mpImgCovered, mpImgWin, mpImgAnimate})
        gcn::Image::decRef(image);
}

gcn::Image* TLight2::ImageOf(TLightState state) const
{
    switch (state) {
    case LS_EMPTY: return mpImgEmpty;
    case LS_COVERED: return mpImgCovered;
    case LS_WIN: return mpImgWin;
    case LS_ACTIVE_ANIMATE: return mpImgAnimate;
    }
    return nullptr;
}

TLight2::TLightState TLight2::StateFromBets() const
{
    if (Bets == nullptr || mState == LS_WIN)
        return mState;
    const int flags = Bets->IsNumberCovered(static_cast<int>(mNumber));
    // Covered means a flag outside the hidden ones is set. With hide flags 4, flags 6 count as
    // covered, but flags 4 do not.
    const bool covered = (flags | mTBetsHideFlags) != mTBetsHideFlags;
    return covered ? LS_COVERED : LS_EMPTY;
}

gcn::Image* TLight2::ImageToDraw() const
{
    return ImageOf(StateFromBets());
}

bool TLight2::refresh()
{
    return setState(StateFromBets());
}

// Setting the same state again leaves mLastState alone, so setLastState() still returns to the
// previous different state.
bool TLight2::setState(TLightState state)
{
    if (state == mState)
        return false;
    mLastState = mState;
    mState = state;
    return true;
}

void TLight2::setLastState()
{
    mState = mLastState;
}
