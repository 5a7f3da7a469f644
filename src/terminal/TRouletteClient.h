#pragma once
// The player's roulette betting client, registered as "GameClient1". Bets
// go onto the table kept by the module "Bets1".
#include "TAppModule.h"

class TBets;

class TRouletteClient : public tavik_sdl2::TAppModule {
public:
    int Load(void* initData) override;

    // Value 0 clears the cell, a positive value is placed as a bet, a
    // negative one does nothing. Always 0.
    int AddBet(int x, int y, int value);

    int mLateralWidth = 0;

protected:
    // Places a bet on the cell of the bet grid.
    virtual int _AddBet(int x, int y, int value);

private:
    TBets* Bets() const;
};
