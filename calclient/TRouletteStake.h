#pragma once
// The bet styles of the roulette table with their names and gross win
// multipliers, and the stake record: minimum and maximum bet per style, the
// table's limits, the maximum number of bets, the maximum win and the chips.
#include <array>
#include <cstdint>
#include <string>

enum EBetStyle {
    BET_NONE = 0,
    BET_PLAIN = 1,
    BET_CAVAL = 2,
    BET_TRASV = 3,
    BET_CARRE = 4,
    BET_FIFTH = 5,
    BET_SIXTH = 6,
    BET_HLINE = 7,
    BET_THIRD = 8,
    BET_COLOR = 9,
    BET_ODEVN = 10,
    BET_PHALF = 11
};

constexpr int BET_STYLE_COUNT = 12;
constexpr int MAX_BETTING_CHIPS_COUNT = 6;

extern const std::array<std::string, BET_STYLE_COUNT> BetNames;
// Gross: a winning bet v returns v times this, the stake included.
extern const std::array<uint32_t, BET_STYLE_COUNT> WinMultipliers;

class TRouletteStake {
public:
    // Styles 1..11 at index style - 1. Amounts in virtual credits; 0 in a
    // maximum, PlayboardLimitMax or BetsCountMax means no limit.
    uint64_t LimitsTable[BET_STYLE_COUNT - 1] = {};
    uint64_t MinimalsTable[BET_STYLE_COUNT - 1] = {};
    uint64_t PlayboardLimitMin = 0;
    uint64_t PlayboardLimitMax = 0;
    uint32_t BetsCountMax = 0;
    uint64_t MaxTableWinLimit = 0;
    uint64_t ChipValues[MAX_BETTING_CHIPS_COUNT] = {};

    // 0 for a style outside 1..11.
    uint64_t GetMaxBet(EBetStyle style) const;
    uint64_t GetMaxBet(int style) const;
    uint64_t GetMinBet(EBetStyle style) const;
    uint64_t GetMinBet(int style) const;
    // Negative values are stored as 0; BET_NONE is ignored.
    void SetMaxBet(EBetStyle style, int64_t value);
    void SetMinBet(EBetStyle style, int64_t value);
    // At least one chip value is not 0.
    bool IsValid() const;
};
