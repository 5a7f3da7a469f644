#include "TKeyPositions.h"

#include <unordered_map>

namespace {

struct TKeyPosition {
    uint16_t x;
    uint16_t y;
    const char* id;
};

// Numbers: n at X = 2 + 2 * ((n - 1) div 3), Y = 5 - 2 * ((n - 1) mod 3);
// zero at (0, 3). Outside bets on rows 7 and 8 and in column 25; function
// buttons at X = Y from 110 up; switch and deck buttons in column 241 up.
const TKeyPosition kFixedPositions[] = {
    {0, 3, "btn0"},
    {25, 1, "btn2to1_1"}, {25, 3, "btn2to1_2"}, {25, 5, "btn2to1_3"},
    {3, 7, "btn1-18"}, {7, 7, "btnEven"}, {11, 7, "btnBlack"}, {15, 7, "btnRed"},
    {19, 7, "btnOdd"}, {23, 7, "btn19-36"},
    {5, 8, "btn1st12"}, {13, 8, "btn2nd12"}, {21, 8, "btn3rd12"},
    {110, 110, "btnHelp"}, {111, 111, "btnDenomi"}, {112, 112, "btnPay"},
    {113, 113, "btnDenomiPlus"}, {114, 114, "btnDenomiMinus"}, {118, 118, "btnLang"},
    {210, 210, "btnBigSeries"}, {212, 212, "btnOrphans"}, {214, 214, "btnSeries58"},
    {216, 216, "btnNeighb"}, {217, 217, "btnNeighb1"}, {218, 218, "btnClear"},
    {220, 220, "btnRepeat"}, {222, 222, "btnChip"}, {224, 224, "btnLock"},
    {226, 226, "btnZerroGame"}, {228, 228, "btnMem"}, {230, 230, "btnMax"},
    {232, 232, "btnStart"}, {233, 233, "btnBet"}, {234, 234, "btnChip1"},
    {235, 235, "btnChip2"}, {236, 236, "btnChip3"}, {237, 237, "btnChip4"},
    {238, 238, "btnChip5"}, {239, 239, "btnChip6"}, {240, 240, "btnNeighb1"},
    {241, 241, "btnJugada"}, {242, 242, "btnApuesta"}, {243, 243, "btnRiesgo"},
    {244, 244, "btnCobrar"}, {245, 245, "btnUndo"},
    {241, 1, "btnAutoJugadaOn"}, {241, 2, "btnAutoJugadaOff"},
    {243, 1, "btnAutoRiesgoOn"}, {243, 2, "btnAutoRiesgoOff"},
    {244, 1, "btnAutoCobrarOn"}, {244, 2, "btnAutoCobrarOff"},
    {246, 1, "btnService"}, {246, 2, "btnPayout"}, {246, 3, "btnInfo"},
    {246, 4, "btnGameSelect"}, {246, 5, "btnGambleRed"}, {246, 6, "btnGambleBlack"},
    {246, 7, "btnSpin"}, {246, 8, "btnAutoSpin"},
};

const char* const kNumberIds[] = {
    "btn1", "btn2", "btn3", "btn4", "btn5", "btn6", "btn7", "btn8", "btn9",
    "btn10", "btn11", "btn12", "btn13", "btn14", "btn15", "btn16", "btn17", "btn18",
    "btn19", "btn20", "btn21", "btn22", "btn23", "btn24", "btn25", "btn26", "btn27",
    "btn28", "btn29", "btn30", "btn31", "btn32", "btn33", "btn34", "btn35", "btn36",
};

const std::unordered_map<uint32_t, const char*>& Table()
{
    static const std::unordered_map<uint32_t, const char*> table = [] {
        std::unordered_map<uint32_t, const char*> built;
        for (int n = 1; n <= 36; ++n) {
            uint16_t x = static_cast<uint16_t>(2 + 2 * ((n - 1) / 3));
            uint16_t y = static_cast<uint16_t>(5 - 2 * ((n - 1) % 3));
            built.emplace(HardwareKeyValue(x, y), kNumberIds[n - 1]);
        }
        for (const TKeyPosition& position : kFixedPositions)
            built.emplace(HardwareKeyValue(position.x, position.y), position.id);
        return built;
    }();
    return table;
}

} // namespace

const char* HardwareButtonId(uint16_t x, uint16_t y)
{
    auto found = Table().find(HardwareKeyValue(x, y));
    return found == Table().end() ? nullptr : found->second;
}

const char* HardwareButtonIdForKey(int keyValue)
{
    uint32_t value = static_cast<uint32_t>(keyValue);
    return HardwareButtonId(static_cast<uint16_t>((value >> 16) & 0xFFFF), static_cast<uint16_t>(value & 0xFFFF));
}
