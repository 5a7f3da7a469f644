/*
 * Sets the top-row traversal flag before the shared layout load runs.
 */
#include "TBoardGraphicsKORVA.h"

int TBoardGraphicsKORVA::Load(void* initData)
{
    bDisableTopRowTrasversals = true;
    return TBoardGraphicsLayout::Load(initData);
}
