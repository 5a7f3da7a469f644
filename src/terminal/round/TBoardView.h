#pragma once
// What the round tells the betting board. The client owns the bet book and
// the round's state and tells its view what changed; the view draws it. The
// station's board renderer is that view: it hands itself to the client once
// it has loaded. The client hands the changes over on the draw thread unless
// noted; a client with no view plays its rounds all the same. A hook a
// view does not take does nothing.
class TBoardView {
public:
    virtual ~TBoardView() = default;

    // ---- the book's cells
    // The cell's stake is now `credits` (more than 0).
    virtual void OnStakeChanged(int x, int y, int credits);
    // The cell's stake was taken off.
    virtual void OnStakeRemoved(int x, int y);
    // The book was emptied (the table cleared, before a snapshot is put back).
    virtual void OnBookCleared();

    // ---- the player's pointer
    // The cell the player's next chip goes to, -1, -1 for none.
    virtual void OnCurrentCellChanged(int x, int y);
    // Where the eraser follows the player's finger (screen point).
    virtual void OnEraserMoved(int x, int y);
    // (logic thread) The eraser is no longer the player's chip: a chip was
    // chosen for a touch with nothing on the table to erase.
    virtual void OnEraserDropped();
    // (logic thread) Whether the board shows the current cell's marker: it
    // shows none on a cell its view cannot mark, nor one set while bets were
    // closed.
    virtual bool ShowsCurrentCell() const;

    // ---- a command waiting for the touch that completes it: only the
    // cells it can complete stay selectable, the chips fade.
    // The finals' digits (on a UDN board every cell but 0 to 9 is held).
    virtual void OnFinalePending(bool isUDN);
    virtual void OnSnakePending(bool isDoubleZero);
    virtual void OnMagicRingPending(bool isDoubleZero);
    // The command is done or cancelled: every cell back, chips opaque.
    virtual void OnCommandDone();
};
