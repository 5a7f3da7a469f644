/*
 * Gives the board hooks empty default bodies, and false as the answer to the one query, so that a
 * derived view overrides only what it draws.
 */
#include "terminal/round/TBoardView.h"

void TBoardView::OnStakeChanged(int, int, int) {}
void TBoardView::OnStakeRemoved(int, int) {}
void TBoardView::OnBookCleared() {}
void TBoardView::OnCurrentCellChanged(int, int) {}
void TBoardView::OnEraserMoved(int, int) {}
void TBoardView::OnEraserDropped() {}
// A view that shows no marker has none to show.
bool TBoardView::ShowsCurrentCell() const { return false; }
void TBoardView::OnFinalePending(bool) {}
void TBoardView::OnSnakePending(bool) {}
void TBoardView::OnMagicRingPending(bool) {}
void TBoardView::OnCommandDone() {}
