/*
 * Guards a stake's per-style limits: getters and setters check the style's range, then shift
 * styles 1..11 to indexes 0..10, while the name and multiplier tables use the style unshifted.
 */
#include "TRouletteStake.h"

const std::array<std::string, BET_STYLE_COUNT> BetNames = {
    "Unknown (void)", "Straight up", "Split",       "Trio",       "Corner",     "Five numbers",
    "Six numbers",    "Horizontal line", "Third", "Red / Black", "Odd / Even", "Half"};

// 36 divided by the numbers covered, rounded down: five numbers give 36 / 5 = 7.
const std::array<uint32_t, BET_STYLE_COUNT> WinMultipliers = {0, 36, 18, 12, 9, 7, 6, 3, 3, 2, 2, 2};

namespace {
bool ValidStyle(int style)
{
    return style >= BET_PLAIN && style <= BET_PHALF;
}
} // namespace

uint64_t TRouletteStake::GetMaxBet(EBetStyle style) const
{
    // The cast picks the int overload; without it the method would call itself.
    return GetMaxBet(static_cast<int>(style));
}

uint64_t TRouletteStake::GetMaxBet(int style) const
{
    return ValidStyle(style) ? LimitsTable[style - 1] : 0;
}

uint64_t TRouletteStake::GetMinBet(EBetStyle style) const
{
    return GetMinBet(static_cast<int>(style));
}

uint64_t TRouletteStake::GetMinBet(int style) const
{
    return ValidStyle(style) ? MinimalsTable[style - 1] : 0;
}

void TRouletteStake::SetMaxBet(EBetStyle style, int64_t value)
{
    // Clamped before the cast, since -1 would turn into the largest uint64_t.
    if (ValidStyle(style))
        LimitsTable[style - 1] = value < 0 ? 0 : static_cast<uint64_t>(value);
}

void TRouletteStake::SetMinBet(EBetStyle style, int64_t value)
{
    if (ValidStyle(style))
        MinimalsTable[style - 1] = value < 0 ? 0 : static_cast<uint64_t>(value);
}

bool TRouletteStake::IsValid() const
{
    for (uint64_t chip : ChipValues)
        if (chip != 0)
            return true;
    return false;
}
