#pragma once
// A style panel's repeat keys and game line through the states that decide
// them, in this order: a kiosk without credit, no kiosk and no credit,
// credit with bets closed, credit with bets open. Each state is set on the
// real client, then one turn of the station (`turn`) runs the panel's frame.
#include <functional>

class TStylePanel;
class RouletteClientStation;

// Whether the repeat keys take a press in each state, and whether the game
// line reads the kiosk's ticket hint in kiosk mode.
struct RepeatKeyRow {
    bool kiosk;
    bool noCredit;
    bool betsClosed;
    bool betsOpen;
    bool kioskHint;
};

void ExpectRepeatKeySteps(TStylePanel* panel, RouletteClientStation& cs, const std::function<void()>& turn,
                          const RepeatKeyRow& row);
