#include "TBoardGraphicsKORVA.h"

#include "terminal/TBets.h"

int TBoardGraphicsKORVA::Load(void* initData)
{
    bDisableTopRowTrasversals = true;
    const int result = TBoardGraphicsLayout::Load(initData);
    // A failed base load leaves no racetrack cells and no bet book to change.
    if (result != 0)
        return result;
    MoveTrackCaptions();
    if (bDisableTopRowTrasversals && Bets != nullptr)
        for (int x = 1; x <= 25; ++x)
            Bets->setBetType(x, 0, BET_NONE);
    mEraserArea = {pbX, pbY, pbW, pbH};
    return 0;
}
