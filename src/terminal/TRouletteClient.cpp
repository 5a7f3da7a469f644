/*
 * Turns a chip value into a change on the bets module, looked up by name at each call: 0 clears
 * the cell, a positive value is added, a negative one changes nothing.
 */
#include "TRouletteClient.h"

#include "TApplication.h"
#include "TBets.h"

int TRouletteClient::Load(void* /*initData*/)
{
    return 0;
}

TBets* TRouletteClient::Bets() const
{
    return pApplication ? dynamic_cast<TBets*>(pApplication->GetModuleByName("Bets1")) : nullptr;
}

int TRouletteClient::AddBet(int x, int y, int value)
{
    mLateralWidth = 1;
    if (value == 0) {
        if (TBets* bets = Bets())
            bets->clrBetXY(x, y);
    } else if (value > 0) {
        _AddBet(x, y, value);
    }
    return 0;
}

int TRouletteClient::_AddBet(int x, int y, int value)
{
    TBets* bets = Bets();
    return bets ? bets->addBetXY(x, y, value) : -1;
}
