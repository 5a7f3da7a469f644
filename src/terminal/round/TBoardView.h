#pragma once
// What the round shows on the betting board. The client owns the bet book
// and the round's state and tells its view of every change; the station's
// board renderer is that view ("BoardGraphics1") and the client hands it the
// changes on the draw thread. A client with no view registered plays its
// rounds all the same.
class TBoardView {
public:
    virtual ~TBoardView() = default;

    // ---- the book's cells (draw thread)
    virtual int setBet(int x, int y, int credits) = 0;
    virtual int clrBet(int x, int y) = 0;
    virtual int clearChips() = 0;
    virtual int setCurrent(int x, int y) = 0;
    virtual int setEraser(int x, int y) = 0;

    // ---- read or set from the logic thread
    // The current-bet marker's cell, -1 for none.
    virtual int getCurrentX() const = 0;
    virtual int getCurrentY() const = 0;
    virtual void setEraserEnabled(bool enabled) = 0;

    // ---- a command waiting for the touch that completes it (draw thread):
    // only the cells it can complete stay selectable, the chips fade.
    // The finals' digits (on a UDN board every cell but 0 to 9 is held).
    virtual void MarkFinaleCells(bool isUDN) = 0;
    virtual void MarkSnakeCells(bool isDoubleZero) = 0;
    virtual void MarkMagicRingCells(bool isDoubleZero) = 0;
    // The command is done or cancelled: every cell back, chips opaque.
    virtual void ClearCommandMarks() = 0;
};
