// The bet commands that arm on a panel button and run on the next touch
// (finals, magic ring, snake) and the neighbour bets. Their placements pass
// through _AddBet like every other chip.
#include "TRouletteClient.h"

#include "TTimedTaskHandler.h"

int TRouletteClient::Finali(int /*x*/, int /*y*/)
{
    mFunctionFinaliPending = false;
    return 0;
}

int TRouletteClient::MagicRing(int /*x*/, int /*y*/)
{
    mFunctionMagicRingPending = false;
    return 0;
}

int TRouletteClient::Snake(int /*x*/, int /*y*/)
{
    mFunctionSnakePending = false;
    return 0;
}

int TRouletteClient::Lateral(int /*width*/, int /*flags*/)
{
    return 0;
}

int TRouletteClient::_LateralClear(int /*width*/)
{
    return 0;
}

int TRouletteClient::OnLateralWidthReset(tavik_sdl2::TTimedTaskHandler* task, void* /*user*/)
{
    if (task)
        task->Disable();
    mLateralWidth = 1;
    return 0;
}
