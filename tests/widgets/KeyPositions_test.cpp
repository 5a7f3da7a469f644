// The hardware-button table and the per-style traits.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "TApplication.h"
#include "terminal/gui/comp/TKeyPositions.h"
#include "terminal/gui/comp/TStyleTraits.h"

using namespace tavik_sdl2;

namespace {

// Looks up hardware buttons by grid position and by packed key value, and compares the answers
// with a full table written out here. The later tests set the global flavour and check the steps,
// colours and sizes that follow from it. A position without a button yields a null id, which the
// helper turns into an empty string, so that a mismatch shows up as a readable string difference.
std::string IdAt(uint16_t x, uint16_t y)
{
    const char* id = HardwareButtonId(x, y);
    return id ? id : "";
}

TEST(KeyPositions, EveryPositionOfTheDeck)
{
    // Numbers from their board cells.
    const char* rows[3][12] = {
        {"btn3", "btn6", "btn9", "btn12", "btn15", "btn18", "btn21", "btn24", "btn27", "btn30", "btn33", "btn36"},
        {"btn2", "btn5", "btn8", "btn11", "btn14", "btn17", "btn20", "btn23", "btn26", "btn29", "btn32", "btn35"},
        {"btn1", "btn4", "btn7", "btn10", "btn13", "btn16", "btn19", "btn22", "btn25", "btn28", "btn31", "btn34"},
    };
    // Columns stand at even x from 2 to 24 and rows at odd y 1, 3 and 5. The number is 3 * (c + 1)
    // - r: the last column of the last row, (24, 5), gives 36 - 2 = btn34.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 12; ++c)
            EXPECT_EQ(IdAt(static_cast<uint16_t>(2 + 2 * c), static_cast<uint16_t>(1 + 2 * r)), rows[r][c]);

    struct Case {
        uint16_t x, y;
        const char* id;
    } cases[] = {
        {0, 3, "btn0"}, {25, 1, "btn2to1_1"}, {25, 3, "btn2to1_2"}, {25, 5, "btn2to1_3"},
        {3, 7, "btn1-18"}, {7, 7, "btnEven"}, {11, 7, "btnBlack"}, {15, 7, "btnRed"}, {19, 7, "btnOdd"},
        {23, 7, "btn19-36"}, {5, 8, "btn1st12"}, {13, 8, "btn2nd12"}, {21, 8, "btn3rd12"},
        {110, 110, "btnHelp"}, {111, 111, "btnDenomi"}, {112, 112, "btnPay"}, {113, 113, "btnDenomiPlus"},
        {114, 114, "btnDenomiMinus"}, {118, 118, "btnLang"}, {210, 210, "btnBigSeries"},
        {212, 212, "btnOrphans"}, {214, 214, "btnSeries58"}, {216, 216, "btnNeighb"},
        {217, 217, "btnNeighb1"}, {218, 218, "btnClear"}, {220, 220, "btnRepeat"}, {222, 222, "btnChip"},
        {224, 224, "btnLock"}, {226, 226, "btnZerroGame"}, {228, 228, "btnMem"}, {230, 230, "btnMax"},
        {232, 232, "btnStart"}, {233, 233, "btnBet"}, {234, 234, "btnChip1"}, {235, 235, "btnChip2"},
        {236, 236, "btnChip3"}, {237, 237, "btnChip4"}, {238, 238, "btnChip5"}, {239, 239, "btnChip6"},
        {240, 240, "btnNeighb1"}, {241, 241, "btnJugada"}, {242, 242, "btnApuesta"}, {243, 243, "btnRiesgo"},
        {244, 244, "btnCobrar"}, {245, 245, "btnUndo"},
        {241, 1, "btnAutoJugadaOn"}, {241, 2, "btnAutoJugadaOff"}, {243, 1, "btnAutoRiesgoOn"},
        {243, 2, "btnAutoRiesgoOff"}, {244, 1, "btnAutoCobrarOn"}, {244, 2, "btnAutoCobrarOff"},
        {246, 1, "btnService"}, {246, 2, "btnPayout"}, {246, 3, "btnInfo"}, {246, 4, "btnGameSelect"},
        {246, 5, "btnGambleRed"}, {246, 6, "btnGambleBlack"}, {246, 7, "btnSpin"}, {246, 8, "btnAutoSpin"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IdAt(c.x, c.y), c.id) << c.x << "," << c.y;

    // Nothing else anywhere in the deck's range: 95 positions in all.
    int found = 0;
    // The 36 numbers and the 59 cases above make 95. Positions are counted, not names: btnNeighb1
    // stands at both (217, 217) and (240, 240) and counts twice.
    for (int x = 0; x < 300; ++x)
        for (int y = 0; y < 300; ++y)
            found += HardwareButtonId(static_cast<uint16_t>(x), static_cast<uint16_t>(y)) != nullptr;
    EXPECT_EQ(found, 95);
    EXPECT_EQ(IdAt(246, 9), "");
}

TEST(KeyPositions, KeyValuesDecodeAsPositions)
{
    // The column goes in the upper 16 bits and the row in the lower, so (246, 7) packs to 246 *
    // 65536 + 7 = 16121863.
    EXPECT_STREQ(HardwareButtonIdForKey(static_cast<int>(HardwareKeyValue(246, 7))), "btnSpin");
    // An ordinary key is decoded the same way: 3 is (0, 3).
    EXPECT_STREQ(HardwareButtonIdForKey(3), "btn0");
    // Keys below 65536 have column 0, where the one button is at row 3. The assertion ends the
    // test at the first wrong key instead of reporting thousands.
    for (int key = 0; key < 65536; ++key) {
        if (key != 3) {
            ASSERT_EQ(HardwareButtonIdForKey(key), nullptr) << key;
        }
    }
    // The column uses all 16 upper bits (logical shift).
    EXPECT_EQ(HardwareButtonIdForKey(static_cast<int>(0xFFFF0003u)), nullptr);
}

class StyleTraitsTest : public ::testing::Test {
protected:
    // The flavour is a global that outlives the test, so it is put back for whatever runs next in
    // the process.
    void TearDown() override { TerminalFlavour = UNKNOWN_FLAVOUR; }
};

TEST_F(StyleTraitsTest, RedAndBlackStepsPerStyle)
{
    // A step is +1 or -1 along the same scale for both pairs of buttons. Just the FYO flavour
    // turns the direction round, which also swaps the button that ForwardStepId names.
    struct Case {
        TFlavour flavour;
        int black, red, gambleBlack, gambleRed;
        const char* forward;
    } cases[] = {
        {UNKNOWN_FLAVOUR, 1, -1, 1, -1, "btnBlack"},
        {KORVA_FLAVOUR, 1, -1, 1, -1, "btnBlack"},
        {UDN_FLAVOUR, 1, -1, 1, -1, "btnBlack"},
        {FYO_FLAVOUR, -1, 1, -1, 1, "btnRed"},
    };
    for (const Case& c : cases) {
        TerminalFlavour = c.flavour;
        EXPECT_EQ(StepOfActionId("btnBlack"), c.black) << c.flavour;
        EXPECT_EQ(StepOfActionId("btnRed"), c.red) << c.flavour;
        EXPECT_EQ(StepOfActionId("btnGambleBlack"), c.gambleBlack) << c.flavour;
        EXPECT_EQ(StepOfActionId("btnGambleRed"), c.gambleRed) << c.flavour;
        EXPECT_EQ(StepOfActionId("btnSpin"), 0);
        EXPECT_STREQ(ForwardStepId(), c.forward);
        // Whatever the flavour, the ids named for forward and backward must agree with the step
        // table.
        EXPECT_EQ(StepOfActionId(ForwardStepId()), 1);
        EXPECT_EQ(StepOfActionId(BackwardStepId()), -1);
    }
}

TEST_F(StyleTraitsTest, OtherDifferencesPerStyle)
{
    for (int f = UNKNOWN_FLAVOUR; f <= MORVELT_FLAVOUR; ++f) {
        TerminalFlavour = static_cast<TFlavour>(f);
        bool udn = f == UDN_FLAVOUR;
        // Only pure white is swapped for black, and only under UDN; the next check has another
        // colour pass through unchanged.
        EXPECT_EQ(StyleTextColor(0xFFFFFF), udn ? 0x000000u : 0xFFFFFFu) << f;
        EXPECT_EQ(StyleTextColor(0x123456), 0x123456u);
        EXPECT_EQ(StyleTraits().glyphRadioCaptionInset, udn ? 35 : 0);
        EXPECT_EQ(StyleTraits().radioRaisesSelectedOnClick, udn);
        EXPECT_EQ(StyleTraits().sliderValueLabelExtraHeight, (udn || f == MORVELT_FLAVOUR) ? 5 : 0);
    }
}

} // namespace
