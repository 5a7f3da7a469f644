/*
 * Turns a roulette number into its colour code and printed text, both through the bet grid's
 * numbering.
 */
#include "TNumberTiles.h"

#include "terminal/round/TBetGrid.h"

int TNumberTiles::ColorCode(int number)
{
    switch (betgrid::NumberColor(number)) {
    case 3: return COLOR_GREEN;
    case 0: return COLOR_BLACK;
    case 1: return COLOR_RED;
    default: return COLOR_NONE;
    }
}

std::string TNumberTiles::NumberText(int number)
{
    return number == betgrid::DOUBLE_ZERO ? "00" : std::to_string(number);
}
