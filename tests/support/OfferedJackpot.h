#pragma once
// A jackpot client for the player panels' tests: offered and switched on,
// the panels' own, in a jackpot game of one level, announced or not.
#include "terminal/gui/panel/TPanelBase.h"
#include "terminal/jackpot/TJackpotClient.h"

// `level` 1 gold, 2 silver, 3 bronze (0: no jackpot game); the lucky
// number played as drawn (mode 1).
inline void OfferJackpot(TJackpotClient& jackpot, int level, bool announced)
{
    jackpot.JackpotAvailable = 1;
    jackpot.JackpotEnable = 1;
    jackpot.IsJackpotGame = level;
    jackpot.JackpotMode[0] = 1;
    if (level > 0)
        jackpot.AnnounceJackpotGame[level - 1] = announced;
    TPanelBase::pJackpotClient = &jackpot;
}
