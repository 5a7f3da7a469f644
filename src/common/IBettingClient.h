#pragma once
// The betting client ("GameClient1") as the station's server restores saved
// bets onto it: through its own betting rules, cell by cell.
class IBettingClient {
public:
    virtual ~IBettingClient() = default;

    // CreditBetValue 0 clears the cell. 0.
    virtual int AddBet(int x, int y, int CreditBetValue) = 0;
    // The stake the book holds on the cell.
    virtual int GetBet(int x, int y) const = 0;
};
