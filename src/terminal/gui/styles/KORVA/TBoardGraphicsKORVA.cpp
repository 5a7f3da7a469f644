/*
 * Raises the top-row flag before the layout base loads the board.
 */
#include "terminal/gui/styles/KORVA/TBoardGraphicsKORVA.h"

int TBoardGraphicsKORVA::Load(void* initData)
{
    bDisableTopRowTrasversals = true;
    return TBoardGraphicsLayout::Load(initData);
}
