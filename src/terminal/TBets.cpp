/*
 * Every cell access passes one bounds check, so a coordinate outside the grid reads as 0 and
 * changes nothing.
 */
#include "TBets.h"

int TBets::Load(void* /*initData*/)
{
    return 0;
}

bool TBets::OnGrid(int x, int y)
{
    return x >= 0 && x < GRID_WIDTH && y >= 0 && y < GRID_HEIGHT;
}

int TBets::getBet(int x, int y) const
{
    return OnGrid(x, y) ? mBets[x][y] : 0;
}

int TBets::addBet(int x, int y, int value)
{
    if (!OnGrid(x, y))
        return -1;
    mBets[x][y] += value;
    return 0;
}

void TBets::clearBet(int x, int y)
{
    if (OnGrid(x, y))
        mBets[x][y] = 0;
}
