/*
 * Keeps the lowest and highest bet per style behind accessors that map styles 1 to 11 to table
 * indexes 0 to 10. A style outside that range reads as 0, and a write to it is dropped.
 */
#pragma once
// The bet styles of roulette and the limit set of one stake, in virtual
// credits.
#include <cstdint>

// The values index the limit tables, so the last one must equal STYLE_COUNT.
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

class TRouletteStake {
public:
    static constexpr int STYLE_COUNT = 11;
    static constexpr int CHIP_COUNT = 6;

    uint64_t LimitsTable[STYLE_COUNT] = {0};
    uint64_t MinimalsTable[STYLE_COUNT] = {0};
    uint64_t PlayboardLimitMin = 0;
    uint64_t PlayboardLimitMax = 0;
    uint32_t BetsCountMax = 0;
    uint64_t MaxTableWinLimit = 0;
    uint64_t ChipValues[CHIP_COUNT] = {0};

    virtual ~TRouletteStake() = default;

    uint64_t GetMaxBet(EBetStyle style) const { return GetMaxBet(static_cast<int>(style)); }
    uint64_t GetMinBet(EBetStyle style) const { return GetMinBet(static_cast<int>(style)); }
    uint64_t GetMaxBet(int style) const { return Valid(style) ? LimitsTable[style - 1] : 0; }
    uint64_t GetMinBet(int style) const { return Valid(style) ? MinimalsTable[style - 1] : 0; }
    // A negative value is stored as 0: SetMaxBet(9, -5) puts 0 in LimitsTable[8], where a bare
    // cast would wrap to an enormous limit.
    void SetMaxBet(int style, int64_t value)
    {
        if (Valid(style))
            LimitsTable[style - 1] = value < 0 ? 0 : static_cast<uint64_t>(value);
    }
    void SetMinBet(int style, int64_t value)
    {
        if (Valid(style))
            MinimalsTable[style - 1] = value < 0 ? 0 : static_cast<uint64_t>(value);
    }

private:
    static bool Valid(int style) { return style >= 1 && style <= STYLE_COUNT; }
};
