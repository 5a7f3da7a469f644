#pragma once
// What the round tells the betting board. The client owns the bet book and
// the round's state and tells its view what changed; the view draws it. The
// station's board renderer is that view: it hands itself to the client once
// it has loaded. The client hands the changes over on the draw thread unless
// noted; a client with no view plays its rounds all the same.
class TBoardView {
public:
    virtual ~TBoardView() = default;

    // ---- the book's cells
    // The cell's stake is now `credits` (more than 0).
    virtual void OnStakeChanged(int x, int y, int credits) = 0;
    // The cell's stake was taken off.
    virtual void OnStakeRemoved(int x, int y) = 0;
    // The book was emptied (the table cleared, before a snapshot is put back).
    virtual void OnBookCleared() = 0;

    // ---- the player's pointer
    // The cell the player's next chip goes to, -1, -1 for none.
    virtual void OnCurrentCellChanged(int x, int y) = 0;
    // Where the eraser follows the player's finger (screen point).
    virtual void OnEraserMoved(int x, int y) = 0;
    // (logic thread) The eraser is no longer the player's chip: a chip was
    // chosen for a touch with nothing on the table to erase.
    virtual void OnEraserDropped() = 0;
    // (logic thread) Whether the board shows the current cell's marker: it
    // shows none on a cell its view cannot mark, nor one set while bets were
    // closed.
    virtual bool ShowsCurrentCell() const = 0;

    // ---- a command waiting for the touch that completes it: only the
    // cells it can complete stay selectable, the chips fade.
    // The finals' digits (on a UDN board every cell but 0 to 9 is held).
    virtual void OnFinalePending(bool isUDN) = 0;
    virtual void OnSnakePending(bool isDoubleZero) = 0;
    virtual void OnMagicRingPending(bool isDoubleZero) = 0;
    // The command is done or cancelled: every cell back, chips opaque.
    virtual void OnCommandDone() = 0;
};
