/*
 * Edits the bet limits, chip values and win limit of one stake, or of the plain board when the
 * stake number is negative. The constructor binds each control to the parameter whose name Key()
 * builds. Changing the 35 to 1 minimum makes logic() show the auto-fill button, and AutoFill()
 * then derives the other bets, the table maximum, the win limit and the chips from that one field.
 * Saving goes through BeforeSaveData(), which can refuse with a reason, and the editor closes only
 * when everything was stored.
 */
#include "terminal/gui/operator/TStakeSetup.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "MyUtilsTime.h"
#include "TAnyGameClient.h"
#include "TApplication.h"
#include "terminal/gui/widgets/TDBEdit.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleSlider.h"

using tavik_sdl2::pApp;

namespace {

const gcn::Color kWhite(0xFFFFFF);

const int kChipOffers[] = {1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  12,   15,   16,   20,   25,
                           30,  40,  50,  60,  70,  80,  90,  100, 120, 150, 160,  200,  250,  300,  400,
                           500, 600, 700, 800, 900, 1000, 1200, 1500, 2000, 2500, 3000, 5000};
constexpr int kChipMax = 33333;
constexpr int kChipClear = 0;

// Ratio rows, 35 to 1 first: key suffix and the caption messages of the
// minimum and maximum fields.
struct Ratio {
    const char* key;
    int minMessage;
    const char* minText;
    int maxMessage;
    const char* maxText;
};
// The index is shared with pMinB, pMaxB and the arrays of Fill, so the order must not change on
// its own; row 0 is the field the auto fill starts from. The number that opens each key is also
// read as the payout in BeforeSaveData().
const Ratio kRatios[TStakeSetup::RATIOS] = {
    {"35_1", 1663, "Min 35 to 1", 1670, "Max 35 to 1"}, {"17_1", 1664, "Min 17 to 1", 1671, "Max 17 to 1"},
    {"11_1", 1665, "Min 11 to 1", 1672, "Max 11 to 1"}, {"8_1", 1666, "Min 8 to 1", 1673, "Max 8 to 1"},
    {"5_1", 1667, "Min 5 to 1", 1674, "Max 5 to 1"},    {"2_1", 1668, "Min 2 to 1", 1675, "Max 2 to 1"},
    {"1_1", 1669, "Min 1 to 1", 1676, "Max 1 to 1"},
};

// Leading decimal digits, as the field holds them; 0 without any.
int64_t LeadingNumber(const std::string& text)
{
    // Reading stops at the first character that is not a digit, so "25x" gives 25. A leading minus
    // is accepted and a number too long ends at the 64-bit limit, which is why the callers clamp
    // the result.
    return std::strtoll(text.c_str(), nullptr, 10);
}

tavik_sdl2::TAppParam* Bound(int stakeID, const std::string& baseKey)
{
    // Without an application the control is built with no parameter behind it.
    return pApp != nullptr ? pApp->GetParam(TStakeSetup::Key(stakeID, baseKey), 3) : nullptr;
}

std::string ChipCaption(int chip)
{
    // Chips count from 0 in the code and from 1 on the screen and in the parameter names: chip 0
    // is "CHIP 1" and CHIP_1_VALUE.
    return TPanelBase::MenuText(1659, "CHIP") + " " + std::to_string(chip + 1);
}

} // namespace

std::string TStakeSetup::Key(int stakeID, const std::string& baseKey)
{
    // Key(2, "MAX_WIN_PB") gives "STAKE2_MAX_WIN_PB" and Key(-1, "MAX_WIN_PB") gives "MAX_WIN_PB".
    // Stake 0 is a stake of its own and gets the prefix.
    return stakeID >= 0 ? "STAKE" + std::to_string(stakeID) + "_" + baseKey : baseKey;
}

TStakeSetup::Fill TStakeSetup::AutoFillValues(int64_t m)
{
    static constexpr int64_t kTop = 2147483647;
    // A negative minimum counts as 0, which makes every derived value 0.
    m = std::clamp<int64_t>(m, 0, kTop);
    // Half up; every product stays far inside 64 bits for a 32-bit m.
    auto times = [m](int64_t num, int64_t den) { return std::min<int64_t>((num * m * 2 + den) / (2 * den), kTop); };
    Fill f{};
    // Numerator and denominator for each ratio row. A minimum of 5 gives 5, 5, 8, 8, 10, 15 and
    // 20: three halves of 5 is 7.5, computed as (3 * 5 * 2 + 2) / 4 = 8.
    const int64_t minFactors[RATIOS][2] = {{1, 1}, {1, 1}, {3, 2}, {3, 2}, {2, 1}, {3, 1}, {4, 1}};
    // With a minimum of 5 the maximums run from 100 for 35 to 1 up to 1800 for 1 to 1.
    const int64_t maxFactors[RATIOS] = {20, 40, 60, 80, 120, 240, 360};
    for (int i = 0; i < RATIOS; ++i) {
        f.minBet[i] = times(minFactors[i][0], minFactors[i][1]);
        f.maxBet[i] = times(maxFactors[i], 1);
    }
    f.tableMax = times(800, 1);
    // The inner product is already capped, so multiplying by 180 stays within 64 bits before the
    // second cap. A minimum of 5 gives 75 * 180 = 13500.
    f.maxWin = std::min<int64_t>(times(15, 1) * 180, kTop);
    // The first chip is always filled with 0, the value of the CLR entry; a minimum of 5 gives 0,
    // 5, 10, 25, 50 and 100.
    const int64_t chipFactors[CHIPS] = {0, 1, 2, 5, 10, 20};
    for (int i = 0; i < CHIPS; ++i)
        f.chips[i] = times(chipFactors[i], 1);
    return f;
}

TStakeSetup::TStakeSetup(int stakeID, gcn::Container* parent, int x, int y, int w, int h)
    : TSetupBase(parent, x, y, w, h), StakeID(stakeID)
{
    pDefaultFocused = nullptr;
    // One flavour gets no chip sliders, so code that walks pChipVS has to test each pointer for
    // null.
    if (tavik_sdl2::TerminalFlavour != tavik_sdl2::PERUX_FLAVOUR) {
        // Two columns of three, filled downwards: chips 1 to 3 on the left, 4 to 6 on the right.
        const int positions[CHIPS][2] = {{0, 100}, {0, 138}, {0, 176}, {390, 100}, {390, 138}, {390, 176}};
        for (int c = 0; c < CHIPS; ++c) {
            pChipVS[c] = AddValueSelect(ChipCaption(c), Bound(StakeID, "CHIP_" + std::to_string(c + 1) + "_VALUE"),
                                        positions[c][0], positions[c][1], 250, 30, 150, false, false);
            for (int v : kChipOffers)
                AddValue2ValueSelect(pChipVS[c], std::to_string(v), std::to_string(v), v);
            AddValue2ValueSelect(pChipVS[c], "MAX", std::to_string(kChipMax), kChipMax);
            AddValue2ValueSelect(pChipVS[c], "CLR", std::to_string(kChipClear), kChipClear);
        }
    }
    pBtnAutoFill = AddButton("btn14", MenuText(1660, "Auto Fill"), 405, 297, 80, 54, pPanelButtons, "[ 14 ]", kWhite);
    // Stays hidden until logic() finds the 35 to 1 minimum modified.
    pBtnAutoFill->setVisible(false);

    // Every number field has the same size and type; the calls differ in caption, parameter, place
    // and caption width.
    auto edit = [this](int message, const char* text, const std::string& key, int x, int y, int captionWidth) {
        return AddTextEdit(MenuText(message, text), Bound(StakeID, key), x, y, 200, 25, TDBEdit::INTEGER,
                           captionWidth);
    };
    pMinPlayboard = edit(1661, "Table Min", "BET_MIN_PB", 196, 260, 150);
    pMaxPlayboard = edit(1662, "Table Max", "BET_MAX_PB", 587, 260, 150);
    // Rows are 30 apart, so the seven of them stand at 300 to 480, clear of the last pair at 520.
    for (int i = 0; i < RATIOS; ++i)
        pMinB[i] = edit(kRatios[i].minMessage, kRatios[i].minText, std::string("MIN_BET_") + kRatios[i].key, 196,
                        300 + 30 * i, 150);
    for (int i = 0; i < RATIOS; ++i)
        pMaxB[i] = edit(kRatios[i].maxMessage, kRatios[i].maxText, std::string("MAX_BET_") + kRatios[i].key, 587,
                        300 + 30 * i, 150);
    pMaxChipsOnBoard = edit(1677, "Max Chips Positions", "MAX_BETS_COUNT_ON_TABLE", 196, 520, 170);
    pMaxWin = edit(1678, "Max Win", "MAX_WIN_PB", 587, 520, 150);

    // Has to come after the fields are made, because the title reads the text of pMinB[0].
    Recaption();
    pBtnExit->setVisible(true);
    pBtnExit->setEnabled(true);
    pBtnOK->setVisible(true);
    pBtnOK->setEnabled(true);
    // No names are passed as exceptions, so no parameter of this editor is spared the restart.
    PanelDemandRestart();
}

int TStakeSetup::getStakeValueCredits() const
{
    // Reads the text in the field, not the stored value, so the result follows the typing; the
    // clamp keeps the cast to int in range.
    const int64_t value = LeadingNumber(pMinB[0]->getText());
    return static_cast<int>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

std::string TStakeSetup::Title() const
{
    if (StakeID < 0)
        return MenuText(938, "Board limits setup");
    // Without a client there is no conversion and the credits themselves are shown as the amount.
    const double money = pClient != nullptr ? pClient->CreditToMoney(getStakeValueCredits())
                                            : static_cast<double>(getStakeValueCredits());
    return MenuText(937, "Stake setup") + " " + MyUtils::currency2string(money) + " " + Currency;
}

void TStakeSetup::Recaption()
{
    // Both buttons carry this second line, since cancelling and a successful save each leave the
    // editor.
    const std::string back = "& " + MenuText(1816, "Back");
    pBtnExit->setCaption(MenuText(612, "Cancel"), 0);
    pBtnExit->setCaption2(back);
    pBtnExit->Line2Visible = true;
    pBtnOK->setCaption(MenuText(635, "Save"), 0);
    pBtnOK->setCaption2(back);
    pBtnOK->Line2Visible = true;
    SetCaption(Title());
}

void TStakeSetup::logic()
{
    if (!isVisible())
        return;
    // Set on every pass because the stake named in the title changes while its minimum is being
    // typed.
    SetCaption(Title());
    // Only shows the button; hiding it again is left to AfterSaveData().
    tavik_sdl2::TAppParam* plain = pMinB[0]->Param();
    if (plain != nullptr && plain->Modified())
        pBtnAutoFill->setVisible(true);
    TSetupBase::logic();
}

void TStakeSetup::action(const gcn::ActionEvent& actionEvent)
{
    if (!isVisible())
        return;
    const std::string& id = actionEvent.getId();
    // The visibility test stops the id from filling the fields while the button is not offered; it
    // then goes on to the base class.
    if (id == "btn14" && pBtnAutoFill->isVisible()) {
        AutoFill();
        return;
    }
    // Cancel reloads before hiding; otherwise the parameters would keep the edited values in
    // memory.
    if (id == "btnClear") {
        Refresh();
        Hide();
        return;
    }
    if (id == "btnRepeat") {
        // The hardware key reaches the editor whatever its button shows.
        if (!KeyAuthenticated()) {
            // Nothing is saved yet: the editor stays open with its values, and the operator has to
            // save again once the key is in.
            AskForKey();
            return;
        }
        // A refused save keeps the editor open with its values and reason.
        Save(true);
        // Save() returns whether a restart is needed, not whether it worked, so success is asked
        // for separately.
        if (LastSaveOk())
            Hide();
        return;
    }
    TSetupBase::action(actionEvent);
}

void TStakeSetup::AutoFill()
{
    // The 35 to 1 minimum is the input, so the minimums are filled from index 1 and the maximums
    // from 0. The table minimum and the chip position count are left as they are.
    const Fill f = AutoFillValues(LeadingNumber(pMinB[0]->getText()));
    for (int i = 1; i < RATIOS; ++i)
        pMinB[i]->setText(std::to_string(f.minBet[i]));
    for (int i = 0; i < RATIOS; ++i)
        pMaxB[i]->setText(std::to_string(f.maxBet[i]));
    pMaxPlayboard->setText(std::to_string(f.tableMax));
    pMaxWin->setText(std::to_string(f.maxWin));
    // The cast loses nothing, as AutoFillValues() caps each chip at 2147483647.
    for (int c = 0; c < CHIPS; ++c)
        if (pChipVS[c] != nullptr)
            pChipVS[c]->SetValue(std::to_string(f.chips[c]), static_cast<int32_t>(f.chips[c]));
}

int TStakeSetup::OnShow()
{
    // OnHide() sends the matching "ShowIPs", so the two have to be changed together.
    if (pApp != nullptr)
        pApp->GenerateAction("HideIPs", nullptr, tavik_sdl2::ACTION_ANY);
    return 0;
}

int TStakeSetup::OnHide()
{
    if (pApp != nullptr)
        pApp->GenerateAction("ShowIPs", nullptr, tavik_sdl2::ACTION_ANY);
    return TSetupBase::OnHide();
}

void TStakeSetup::OnMenuLanguageChange()
{
    TSetupBase::OnMenuLanguageChange();
    // Captions are finished strings, not message numbers, so each has to be built again here, with
    // the same message and fallback text as in the constructor.
    for (int c = 0; c < CHIPS; ++c)
        if (pChipVS[c] != nullptr)
            pChipVS[c]->setCaption(ChipCaption(c));
    pBtnAutoFill->setCaption(MenuText(1660, "Auto Fill"), 0);
    pMinPlayboard->setCaption(MenuText(1661, "Table Min"));
    pMaxPlayboard->setCaption(MenuText(1662, "Table Max"));
    for (int i = 0; i < RATIOS; ++i) {
        pMinB[i]->setCaption(MenuText(kRatios[i].minMessage, kRatios[i].minText));
        pMaxB[i]->setCaption(MenuText(kRatios[i].maxMessage, kRatios[i].maxText));
    }
    pMaxChipsOnBoard->setCaption(MenuText(1677, "Max Chips Positions"));
    pMaxWin->setCaption(MenuText(1678, "Max Win"));
    Recaption();
}

namespace {

// Builds a refusal such as "Min 35 to 1 (50) is above Max 35 to 1 (20).", with the captions as the
// page shows them.
std::string Above(const TDBEdit* low, int64_t lowValue, const TDBEdit* high, int64_t highValue)
{
    return TSetupBase::FieldName(low) + " (" + std::to_string(lowValue) + ") is above " +
           TSetupBase::FieldName(high) + " (" + std::to_string(highValue) + ").";
}

} // namespace

// A table no one can play is not stored: every field a whole number in its
// range, no minimum above its maximum or the table's, and a win limit that
// pays at least each bet's minimum. 0 turns the table limits, the chip
// count and the win limit off.
std::string TStakeSetup::BeforeSaveData(const std::string&)
{
    // The chip sliders are not in this list, so a change to chips alone does not start the checks
    // below.
    std::vector<TDBEdit*> edits = {pMinPlayboard, pMaxPlayboard, pMaxChipsOnBoard, pMaxWin};
    edits.insert(edits.end(), std::begin(pMinB), std::end(pMinB));
    edits.insert(edits.end(), std::begin(pMaxB), std::end(pMaxB));
    // An editor with nothing typed stores nothing: nothing to refuse.
    if (std::none_of(edits.begin(), edits.end(), [](TDBEdit* e) { return e->Param() != nullptr && e->Param()->Modified(); }))
        return std::string();
    std::string refusal;
    NumberField tableMin, tableMax, chips, maxWin, minBet[RATIOS], maxBet[RATIOS];
    // The first field that fails fills the refusal and ends the check, so the operator sees one
    // reason at a time.
    if (!FieldNumber(pMinPlayboard, tableMin, refusal) || !FieldNumber(pMaxPlayboard, tableMax, refusal))
        return refusal;
    for (int i = 0; i < RATIOS; ++i)
        if (!FieldNumber(pMinB[i], minBet[i], refusal) || !FieldNumber(pMaxB[i], maxBet[i], refusal))
            return refusal;
    if (!FieldNumber(pMaxChipsOnBoard, chips, refusal) || !FieldNumber(pMaxWin, maxWin, refusal))
        return refusal;
    // With a table maximum of 0 both comparisons against it are skipped.
    const bool tableLimit = tableMax.present && tableMax.value != 0;
    if (tableLimit && tableMin.present && tableMin.value > tableMax.value)
        return Above(pMinPlayboard, tableMin.value, pMaxPlayboard, tableMax.value);
    for (int i = 0; i < RATIOS; ++i) {
        if (!minBet[i].present)
            continue;
        // Unlike the limits, a bet's minimum has no meaning for 0, so 0 is refused.
        if (minBet[i].value < 1)
            return FieldName(pMinB[i]) + " must be at least 1.";
        if (maxBet[i].present && minBet[i].value > maxBet[i].value)
            return Above(pMinB[i], minBet[i].value, pMaxB[i], maxBet[i].value);
        if (tableLimit && minBet[i].value > tableMax.value)
            return Above(pMinB[i], minBet[i].value, pMaxPlayboard, tableMax.value);
        // The win includes the stake: atoi reads 35 from "35_1" and stops at the underscore, so a
        // minimum of 10 wins 10 * 36 = 360 and a win limit of 300 is refused. The product is taken
        // in 64 bits, where the largest field value times 36 still fits.
        const int64_t win = minBet[i].value * (std::atoi(kRatios[i].key) + 1);
        if (maxWin.present && maxWin.value != 0 && win > maxWin.value)
            return FieldName(pMaxWin) + " (" + std::to_string(maxWin.value) + ") is below the win of " +
                   FieldName(pMinB[i]) + " (" + std::to_string(win) + ").";
    }
    return std::string();
}

void TStakeSetup::AfterSaveData(const std::string&)
{
    // The offer to fill belongs to an unsaved minimum; logic() brings it back at the next change
    // of that field.
    pBtnAutoFill->setVisible(false);
}
