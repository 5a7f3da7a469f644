#pragma once
// The no-credit warning a style panel shows after a press: each id pressed
// in turn on a panel whose player has no credit while bets are open, the
// panel's message box read for the warning after each.
#include <initializer_list>

class TBottomPanel;
class WidgetHarness;

struct WarningRow {
    const char* id;
    // The press leaves the warning in the message box.
    bool warns;
    // Pressed again at once, so the press gate of its kind drops it.
    bool again = false;
};

// Every row's press, the box emptied before it and the gates reopened (the
// harness's clock moved on) between two rows; a failure names the row.
void ExpectNoCreditWarnings(TBottomPanel& panel, WidgetHarness& harness, std::initializer_list<WarningRow> rows);

// Where the warning follows the handling: the presses it follows (max, an
// id of no key, a neighbour press, a cash-out) and those that end without
// it (the start, a cell of no game, the last games, the jackpot history, a
// neighbour press inside its gate, a cash-out the pay setting turns off,
// the setting left so, and the statistics, left open).
void ExpectWarningsAfterPresses(TBottomPanel& panel, WidgetHarness& harness);
