/*
 * Edits the rights of one key slot, held as a string of 'y' and 'n' in the key system and as a
 * grid of switches on screen. Showing the editor loads the stored rights; the operator, presets
 * and paste change the switches; logic() withholds what the operator's key may not grant; and
 * Store() turns the switches back into a string and writes it. Until then the stored key is
 * unchanged. A right's position is at once its switch's Tag, its index in vsKeyRights and its
 * character in the string.
 */
#include "terminal/gui/operator/TKeyProperties.h"

#include <algorithm>

#include "TApplication.h"
#include "terminal/keys/TAdminKeySystem.h"
#include "terminal/gui/widgets/TDBButton.h"
#include "terminal/gui/operator/TKeyProgramm.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleLabel.h"

using tavik_sdl2::pApp;

// Shared by the editors of the ten slots, so rights copied in one can be pasted in another. It
// stays empty until the first copy, and paste then does nothing.
std::string TKeyProperties::clipboardKeyRights;

namespace {

const gcn::Color kWhite(0xFFFFFF);

struct Right {
    // Index of the character in the rights string, counted from 0. Positions without a row in the
    // table, such as 31, 38 and 40, have no switch, which is why loops over vsKeyRights test for
    // null.
    int position;
    int message; // 0: no catalogue text
    const char* text;
    const char* suffix;
    int column;
    int row;
    int indent; // blanks before the caption once re-captioned
};

// In the order the switches are made.
const Right kRights[] = {
    {1, 637, "PayIN", "", 0, 0, 0},
    {2, 639, "PayOUT", "", 0, 1, 0},
    {3, 1752, "View games history", "", 0, 2, 0},
    {4, 601, "Periodic Counter", "", 0, 3, 0},
    {6, 1753, "Reset Periodic Counter", "", 0, 4, 0},
    {5, 602, "Lifetime Counter", "", 0, 5, 0},
    {7, 1754, "Coupola open/close", "", 0, 6, 0},
    {9, 1755, "Power options", "", 0, 7, 0},
    {10, 1528, "Money Colect Mode", "", 0, 8, 0},
    {11, 1756, "Win Jackpot reset", "", 0, 9, 0},
    {12, 1757, "Count Jackpot reset", "", 0, 10, 0},
    {13, 1758, "Game Continue", "", 1, 1, 0},
    {8, 1712, "Platforms", "", 1, 2, 0},
    {14, 759, "Unlock station", "", 1, 3, 0},
    {15, 908, "Event log", "", 1, 4, 0},
    {16, 1759, "Param Changes log", "", 1, 5, 0},
    {17, 924, "Old Games log", "", 1, 6, 0},
    {18, 616, "Credits", "", 1, 7, 0},
    {19, 617, "Money", "", 1, 8, 0},
    {20, 1760, "PB Totals log", "", 1, 9, 0},
    {21, 943, "Totals detail log", "", 1, 10, 0},
    {22, 922, "Playboard Setup", "", 2, 0, 0},
    {23, 921, "Gaming Machine Setup", "", 2, 1, 0},
    {41, 1591, "Payment", "", 2, 2, 15},
    {43, 1761, "Bills", "", 2, 3, 15},
    {37, 1762, "Coins", "", 2, 4, 12},
    {36, 1763, "Hopper/Recycler control", "", 2, 5, 0},
    {42, 1764, "Hopper empty action", "", 2, 6, 0},
    {24, 1765, "Game Setup Presets", "", 2, 7, 0},
    {44, 1766, "Game Setup Advanced", "", 2, 8, 0},
    {25, 623, "Game Control", "", 2, 9, 0},
    {26, 670, "SAS Setup", "", 2, 10, 0},
    {27, 672, "Touch Calibration", "", 3, 0, 0},
    {28, 674, "Jackpot Setup", "", 3, 1, 0},
    {29, 626, "Key program", "", 3, 2, 0},
    {30, 1767, "Program MasterKey", "", 3, 3, 0},
    {32, 623, "Game Control", "", 3, 5, 0},
    {33, 624, "Info", "", 3, 6, 0},
    {34, 1769, "Request remote Assistance", " 1", 3, 7, 0},
    {35, 1769, "Request remote Assistance", " 2", 3, 8, 0},
    {39, 678, "Bonus Spin Setup", "", 3, 9, 0},
    {45, 1770, "Game Coninue (cupola confirm)", "", 1, 0, 0},
    {46, 1793, "Panic", "", 3, 12, 0},
    {47, 0, "RAM CLEAR", "", 3, 11, 0},
};

struct Preset {
    const char* id;
    const char* rights;
};

// The first two entries belong to Clear All and Set All, the next five to the Preset buttons,
// which the constructor reaches as kPresets[i + 2]. Changing the order would give buttons the
// wrong id.
const Preset kPresets[] = {
    {"btn14", "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnyyy"},
    {"btn17", "yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyynyyyy"},
    {"btn22", "nyynynnnnnnnnnynnnnnnnnnnnnnnnnnnnyynnnnnnnnnnnnnnn"},
    {"btn25", "nyyyynnnyynynnyynyyynnnnnnnynnnnnnyynnnnnnnnnnnnnnn"},
    {"btn28", "nyyyynnnyynynnyynyyyyynnnnnynnnnnnyyynnnnnnnnnnnnnn"},
    {"btn31", "nyyyynnnyyyynyyynyyyyynnnnnynnnnnnyyynnnnnnnnnnnnnn"},
    {"btn34", "nyyyyyyyyyyyyyyyyyyyyyyyyyyyyynyynyyyyyyyyyyyynnnnn"},
};

// A text without a catalogue number returns early, with neither blanks nor suffix. "Payment", with
// an indent of 15, gets 15 blanks when indented is true and none in the first captions the
// constructor makes.
std::string Caption(const Right& right, bool indented)
{
    if (right.message == 0)
        return right.text;
    const std::string blanks(indented ? static_cast<size_t>(right.indent) : 0u, ' ');
    return blanks + TPanelBase::MenuText(right.message, right.text) + right.suffix;
}

} // namespace

TKeyProperties::TKeyProperties(int number, gcn::Container* parent, int x, int y, int width, int height)
    : TSetupBase(parent, x, y, width, height), keyNumber(number)
{
    // The rows close up on a lower screen to stay above Clear All and Set All.
    int lastRow = 1;
    for (const Right& right : kRights)
        lastRow = std::max(lastRow, right.row);
    constexpr int kTop = 80, kSwitchHeight = 32;
    // The last row in the table is 12. At a height of 768 the pitch is min(60, 528 / 12) = 44, so
    // row 12 ends at 80 + 528 + 32 = 640, above Clear All at 648. From a height of 960 on, the
    // pitch is 60.
    const int pitch = std::min(60, (height - 128 - kTop - kSwitchHeight) / lastRow);
    for (const Right& right : kRights) {
        TDBButton* button = AddCheckBox(Caption(right, false), nullptr, 20 + 190 * right.column,
                                        kTop + pitch * right.row, 38, kSwitchHeight, 130);
        button->Tag = right.position;
        button->setValue(false);
        vsKeyRights[static_cast<size_t>(right.position)] = button;
    }
    pDefaultFocused = vsKeyRights[1];
    const int h = height;
    btnCopy = AddButton("btn20", MenuText(1773, "Copy"), 212, h - 64, 80, 54, pPanelButtons, "[ 20 ]", kWhite);
    btnPaste = AddButton("btn23", MenuText(1774, "Paste"), 292, h - 64, 80, 54, pPanelButtons, "[ 23 ]", kWhite);
    for (int i = 0; i < 5; ++i)
        btnPreset[static_cast<size_t>(i)] =
            AddButton(kPresets[i + 2].id, MenuText(1612, "Preset") + " " + std::to_string(i + 1), 412 + 80 * i, h - 64,
                      80, 54, pPanelButtons, "[ " + std::string(kPresets[i + 2].id + 3) + " ]", kWhite);
    btnClearAll =
        AddButton("btn14", MenuText(1718, "Clear All"), 652, h - 120, 80, 54, pPanelButtons, "[ 14 ]", kWhite);
    btnSetAll = AddButton("btn17", MenuText(1772, "Set All"), 732, h - 120, 80, 54, pPanelButtons, "[ 17 ]", kWhite);
    pBtnExit->setVisible(true);
    pBtnExit->setEnabled(true);
    pBtnOK->setVisible(true);
    // Has to come last: it recaptions the switches and buttons made above through their pointers,
    // and gives the exit button its "Back" caption.
    OnMenuLanguageChange();
}

TDBButton* TKeyProperties::Switch(int position) const
{
    return position >= 0 && position < RIGHTS_LENGTH ? vsKeyRights[static_cast<size_t>(position)] : nullptr;
}

// Switches beyond the end of a shorter string keep their value; they are not turned off. A
// character other than 'y' counts as off.
void TKeyProperties::setRightsFromString(const std::string& rights)
{
    for (TDBButton* button : vsKeyRights)
        if (button != nullptr && static_cast<size_t>(button->Tag) < rights.size())
            button->setValue(rights[static_cast<size_t>(button->Tag)] == 'y');
}

// Starts from 'n' everywhere, so a position with no switch, 31 for example, comes out as 'n'
// whatever the slot held there before.
std::string TKeyProperties::getCurrentKeyRightsString() const
{
    std::string rights(RIGHTS_LENGTH, 'n');
    for (const TDBButton* button : vsKeyRights)
        if (button != nullptr && button->getValue())
            rights[static_cast<size_t>(button->Tag)] = 'y';
    return rights;
}

// Replaces the switches with the stored rights, dropping unsaved changes. KeyName is not loaded
// here; whoever opens the editor has to set it first.
int TKeyProperties::Refresh()
{
    SetCaption("PRIORITY SETTINGS FOR: " + MenuText(746, "Key") + " " + std::to_string(keyNumber) + ", \"" + KeyName +
               "\"");
    if (pAdminKeySystem != nullptr)
        setRightsFromString(pAdminKeySystem->GetRightsByKeyNumber(keyNumber));
    return 0;
}

int TKeyProperties::OnShow()
{
    mClosing = false;
    if (pApp != nullptr)
        pApp->GenerateAction("HideIPs", nullptr, tavik_sdl2::ACTION_ANY);
    Recaption();
    return Refresh();
}

int TKeyProperties::OnHide()
{
    if (pApp != nullptr)
        pApp->GenerateAction("ShowIPs", nullptr, tavik_sdl2::ACTION_ANY);
    return TSetupBase::OnHide();
}

int TKeyProperties::Hide()
{
    // The registry takes the key out and in again when it reloads a slot:
    // the menu-wide hide that raises is not the operator leaving.
    if (!mClosing && TKeyProgramm::KeyHoldsPageOpen())
        return 0;
    mClosing = false;
    return TSetupBase::Hide();
}

int TKeyProperties::Close()
{
    mClosing = true;
    return Hide();
}

void TKeyProperties::logic()
{
    if (!isVisible())
        return;
    // What the key in the reader now holds is what may be granted.
    const std::string operatorRights =
        pAdminKeySystem != nullptr ? pAdminKeySystem->GetCurrentKeyRights() : std::string();
    const bool master = TAdminKeySystem::KeyHasPermissionFor(operatorRights, RIGHT_MASTER);
    // Key 1 is given both rights again on each pass, so a preset that clears them is undone. The
    // loop below has the last word: an operator key that may not grant one of them turns that
    // switch off again.
    if (keyNumber == 1) {
        vsKeyRights[RIGHT_KEY_PROGRAM]->setValue(true);
        vsKeyRights[RIGHT_MASTER]->setValue(true);
    }
    for (TDBButton* button : vsKeyRights) {
        if (button == nullptr)
            continue;
        // A master key may grant everything, another key only the rights it holds itself. The rest
        // is switched off as well as hidden, so a preset or paste leaves no unseen right on after
        // this pass. Saving then also removes such a right from the edited key.
        const bool grantable =
            master || TAdminKeySystem::KeyHasPermissionFor(operatorRights, static_cast<int16_t>(button->Tag));
        if (!grantable)
            button->setValue(false);
        button->setVisible(grantable);
    }
    TSetupBase::logic();
}

void TKeyProperties::action(const gcn::ActionEvent& actionEvent)
{
    if (!isVisible())
        return;
    const std::string& id = actionEvent.getId();
    for (const Preset& preset : kPresets)
        if (id == preset.id) {
            setRightsFromString(preset.rights);
            return;
        }
    if (id == "btn20") {
        clipboardKeyRights = getCurrentKeyRightsString();
    } else if (id == "btn23") {
        if (!clipboardKeyRights.empty())
            setRightsFromString(clipboardKeyRights);
    } else if (id == "btnRepeat") {
        if (KeyAuthenticated())
            Store();
        else
            AskForKey();
    } else if (id == "btnClear") {
        Close();
    } else {
        TSetupBase::action(actionEvent);
    }
}

void TKeyProperties::Store()
{
    if (pAdminKeySystem == nullptr)
        return;
    const std::string title = MenuText(746, "Key") + " " + std::to_string(keyNumber) + "  " + KeyName;
    // Checked apart from the authentication in action(), which does not show that the key may
    // program others.
    if (!TAdminKeySystem::KeyHasPermissionFor(pAdminKeySystem->GetCurrentKeyRights(), RIGHT_KEY_PROGRAM)) {
        ShowMessage("FORBIDDEN", "", "You need the Key program permission to change a key.", 3000);
        return;
    }
    const std::string code = pAdminKeySystem->GetCodeByKeyNumber(keyNumber);
    if (code.empty()) {
        ShowMessage(title, "ERROR SAVING!!!", "The slot holds no key.", 3000);
        return;
    }
    // "Game Continue" always comes with its cupola confirmation.
    if (vsKeyRights[45]->getValue())
        vsKeyRights[13]->setValue(true);
    const std::string rights = getCurrentKeyRightsString();
    // Tested with the rights about to be stored, not those still in the slot. If this is the sole
    // master key and its "Program MasterKey" switch is off, a key would remain with no master
    // among the slots, so the save is refused.
    if (!TKeyProgramm::LeavesAKeyProgrammer(pAdminKeySystem, keyNumber, code, rights)) {
        ShowMessage("FORBIDDEN", "At least one key must keep",
                    "\"Key Program\" and \"Program MasterKey\".", 3000);
        return;
    }
    // The slot keeps its own key: a key in the reader never replaces it here.
    const int result = pAdminKeySystem->ProgramKey(keyNumber, code, rights, 2, KeyName);
    ShowMessage(title, result == 0 ? "SAVED!" : "ERROR SAVING!!!",
                "KEY CODE: " + pAdminKeySystem->GetShownCodeByKeyNumber(keyNumber), 3000);
}

// Needs no null check, because the constructor made a switch for each row of this same table.
void TKeyProperties::Recaption()
{
    for (const Right& right : kRights)
        vsKeyRights[static_cast<size_t>(right.position)]->setLabelCaption(Caption(right, true));
}

void TKeyProperties::OnMenuLanguageChange()
{
    TSetupBase::OnMenuLanguageChange();
    Recaption();
    btnCopy->setCaption(MenuText(1773, "Copy"), 0);
    btnPaste->setCaption(MenuText(1774, "Paste"), 0);
    for (int i = 0; i < 5; ++i)
        btnPreset[static_cast<size_t>(i)]->setCaption(MenuText(1612, "Preset") + " " + std::to_string(i + 1), 0);
    btnClearAll->setCaption(MenuText(1718, "Clear All"), 0);
    btnSetAll->setCaption(MenuText(1772, "Set All"), 0);
    pBtnExit->setCaption(MenuText(1816, "Back"), 0);
}
