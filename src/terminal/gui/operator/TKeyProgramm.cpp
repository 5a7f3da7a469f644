/*
 * Runs the page where operator keys are programmed, renamed and deleted, with the key in the
 * reader deciding what is allowed. On each pass while the page is visible, logic() reads the key
 * system afresh, closes the page or keeps it, and sets which buttons show and what the selected
 * slot displays. action() routes button presses to the program, delete and leave steps or to a
 * slot's rights editor; the steps that write check the rights again. Slots count from 0 in the
 * widgets and from 1 in the key system, so code crossing between them adds or subtracts one.
 */
#include "terminal/gui/operator/TKeyProgramm.h"

#include "TAction.h"
#include "TApplication.h"
#include "terminal/keys/TAdminKeySystem.h"
#include "terminal/gui/widgets/TDBEdit.h"
#include "terminal/gui/operator/TKeyProperties.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleRadioButton.h"

using tavik_sdl2::pApp;

namespace {

const gcn::Color kWhite(0xFFFFFF);
constexpr int kKeyProgram = TKeyProperties::RIGHT_KEY_PROGRAM;
constexpr int kMaster = TKeyProperties::RIGHT_MASTER;
// While the page is open a key coming in programs or picks a slot; it must
// not reopen the operator menu over the page.
const char* const kKeyInAction = "OnAdminKeyIn";

// Numbers the button ids three apart per slot. With offset 11 (edit) slot 0 is "btn11" and slot 9
// "btn38"; with offset 12 (select) they are "btn12" and "btn39". The two series do not meet.
std::string SlotId(int slot, int offset)
{
    return "btn" + std::to_string(3 * slot + offset);
}

void SwitchAction(const char* name, bool on)
{
    tavik_sdl2::TAction* action = pApp != nullptr ? pApp->GetAction(name) : nullptr;
    if (action != nullptr) {
        if (on)
            action->Enable();
        else
            action->Disable();
    }
}

} // namespace

TKeyProgramm::TKeyProgramm(gcn::Container* parent, int x, int y, int width, int height)
    : TSetupBase(parent, x, y, width, height)
{
    SaveNeedsRight({TKeyProperties::RIGHT_KEY_PROGRAM});
    tavik_sdl2::TAppParam* allow =
        pApp != nullptr
            ? pApp->GetOrSetParam("ALLOW_KEY_PROGRAM_WITH_NO_MASTER_KEY", "0",
                                  "Allow Key Programming With No Master Key",
                                  "If parameter is true, software will not allow to leave the key programming menu "
                                  "without having at least one key with ProgramMaster priority. Use STR value!",
                                  tavik_sdl2::PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GROUP, false)
            : nullptr;
    AllowKeyProgramWithNoMaster = allow != nullptr && !allow->IsNull() && allow->AsInteger(0) != 0;
    SetCaption(MenuText(919, "Key programing utility"));
    for (int i = 0; i < SLOTS; ++i) {
        const std::string caption =
            i == 0 ? MenuText(1824, "Master Key") : MenuText(1697, "Key") + " " + std::to_string(i + 1);
        const int x0 = 12 + 80 * i;
        btnKey[i] = AddRadioButton(SlotId(i, 12), caption, "grpKeyProgram", x0, 100, 80, 54, pPanelButtons, kWhite);
        btnKeyEdit[i] = AddButton(SlotId(i, 11), MenuText(1651, "EDIT"), x0, 158, 80, 54, pPanelButtons,
                                  "[ " + std::to_string(3 * i + 11) + " ]", kWhite);
        // The PROGRAM buttons of the ten slots share the id "btnRepeat", so the event does not
        // tell which slot was meant. action() takes the selected slot instead, which logic() has
        // set to the free one before showing its button.
        btnKeyProgram[i] =
            AddButton("btnRepeat", MenuText(1698, "PROGRAM"), x0, 158, 80, 54, pPanelButtons, "[ RPT ]", kWhite);
        btnKeyProgram[i]->setVisible(false);
        pKeyPrioritiesPanel[i] = new TKeyProperties(i + 1, this, 0, 0, width, height);
        pKeyPrioritiesPanel[i]->SetBackgroundImage(pKeyProgrammPanelImg);
        pKeyPrioritiesPanel[i]->TPanelBase::setVisible(false);
    }
    lKeyCodeLabel = AddLabel(MenuText(1582, "Key Code") + ":", 30, 252, 80, 23, kWhite);
    lKeyCodeLabel->setAlignment(gcn::Graphics::RIGHT);
    lKeyCode = AddLabel("000-000-000-000-000-000", 120, 252, 450, 23, kWhite);
    eKeyDescription = AddTextEdit(MenuText(1583, "Key name") + " ", nullptr, 110, 290, 160, 23, TDBEdit::STRING, 150);
    lNoKeyWarning = AddLabel("-No key present-", 318, 363, 200, 23, kWhite);
    lNoKeyWarning->setAlignment(gcn::Graphics::CENTER);
    btnDelete = AddButton("btn0", MenuText(632, "Delete key"), 449, 420, 140, 54, pPanelBigButtons, "[ 0 ]", kWhite);
    btnDeleteAll = AddButton("btnChip", MenuText(1584, "Delete ALL keys"), 665, 420, 140, 54, pPanelBigButtons,
                             "[ CHIP ]", kWhite);
    btnKey[0]->setSelected(true);
}

// The key-in action is disabled while the page is open. A page destroyed before it was hidden
// would otherwise leave it disabled.
TKeyProgramm::~TKeyProgramm()
{
    if (isVisible())
        SwitchAction(kKeyInAction, true);
}

bool TKeyProgramm::KeyHoldsPageOpen()
{
    return pAdminKeySystem != nullptr &&
           (pAdminKeySystem->GetCurrentKeyNumber() != -1 || pAdminKeySystem->IsKeyAuthenticatedAtTheMoment(true));
}

bool TKeyProgramm::IsMaster(const std::string& rights)
{
    return TAdminKeySystem::KeyHasPermissionFor(rights, kKeyProgram) &&
           TAdminKeySystem::KeyHasPermissionFor(rights, kMaster);
}

// Counts as if the change were already made: slot n is taken with the given code and rights, the
// others as stored. With key 1 a master and key 2 without rights, deleting key 2 leaves one key
// and one master, so it is allowed; deleting key 1 leaves one key and no master, so it is refused.
// Deleting a sole key leaves nothing programmed and passes. With n = 0 no slot matches, which
// tests the stored keys as they are.
bool TKeyProgramm::LeavesAKeyProgrammer(const TAdminKeySystem* keys, int n, const std::string& code,
                                        const std::string& rights)
{
    if (keys == nullptr)
        return false;
    int programmed = 0;
    int masters = 0;
    for (int k = 1; k <= SLOTS; ++k) {
        const std::string c = k == n ? code : keys->GetCodeByKeyNumber(k);
        if (c.empty())
            continue;
        ++programmed;
        if (IsMaster(k == n ? rights : keys->GetRightsByKeyNumber(k)))
            ++masters;
    }
    return programmed == 0 || masters > 0;
}

int TKeyProgramm::getSelected() const
{
    for (int i = 0; i < SLOTS; ++i)
        if (btnKey[i]->isSelected())
            return i;
    return -1;
}

void TKeyProgramm::SelectSlot(int slot)
{
    if (slot >= 0 && slot < SLOTS && !btnKey[slot]->isSelected())
        btnKey[slot]->setSelected(true);
}

bool TKeyProgramm::CurrentKeyMay(int right) const
{
    return pAdminKeySystem != nullptr && pAdminKeySystem->KeyHasPermissionFor(static_cast<int16_t>(right), 0);
}

// Looks the key up by its code, not by its current number. This tells a key numbered -2 whose code
// is already in a slot from one that is in no slot. The result is 1 to 10, or 0 for no match.
int TKeyProgramm::ProgrammedSlotOfCurrentKey() const
{
    if (pAdminKeySystem == nullptr)
        return 0;
    const int n = pAdminKeySystem->GetKeyNumberByCode(pAdminKeySystem->GetCurrentKeyCode());
    return n >= 1 && n <= SLOTS ? n : 0;
}

int TKeyProgramm::OnShow()
{
    mClosing = false;
    mArmed.clear();
    mJustProgrammed = 0;
    mShownSlot = -1;
    mSelectedFor.clear();
    if (pAdminKeySystem == nullptr)
        return -1;
    const std::string who = pAdminKeySystem->GetCurrentKeyNumber() >= 0 ? pAdminKeySystem->GetCurrentKeyDescription()
                                                                        : pAdminKeySystem->GetLastKeyDescription();
    SetCaption(MenuText(919, "Key programing utility") + " - " + MenuText(1581, "operating with key") + " " + who);
    SwitchAction(kKeyInAction, false);
    pAdminKeySystem->LoadKeys();
    // Cleared after the load, so a key already in the reader when the page opens does not count as
    // one put in for programming. logic() grants this once it sees the reader empty within the
    // grace time.
    mNewKeyAllowed = false;
    return 0;
}

// Editors are shut with Close(), because their Hide() refuses while a key still holds the page
// open. Then the key-in action is given back, which pairs with OnShow().
int TKeyProgramm::OnHide()
{
    for (TKeyProperties* editor : pKeyPrioritiesPanel)
        if (editor->isVisible())
            editor->Close();
    SwitchAction(kKeyInAction, true);
    return TSetupBase::OnHide();
}

int TKeyProgramm::Hide()
{
    // The registry takes the key out and in again when it reloads a slot,
    // and a key taken out keeps the page for its grace time (for a new key
    // to be put in): the menu-wide hide of those is not the operator leaving.
    if (!mClosing && KeyHoldsPageOpen())
        return 0;
    mClosing = false;
    return TSetupBase::Hide();
}

int TKeyProgramm::Close()
{
    mClosing = true;
    return Hide();
}

void TKeyProgramm::logic()
{
    if (!isVisible())
        return;
    if (pAdminKeySystem == nullptr) {
        TSetupBase::logic();
        return;
    }
    const int current = pAdminKeySystem->GetCurrentKeyNumber();
    const int own = ProgrammedSlotOfCurrentKey();
    // A number of -1 means an empty reader. -2 with no matching slot is an unknown key; -2 with a
    // match is treated as a programmed key below.
    const bool unknownKey = current == -2 && own == 0;
    bool stay;
    if (current == -1) {
        stay = KeyHoldsPageOpen();
        // The operator's key went out: a key put in within the grace time
        // may be programmed.
        mNewKeyAllowed = stay;
    } else if (unknownKey) {
        stay = mNewKeyAllowed || CurrentKeyMay(kKeyProgram);
    } else {
        // A key programmed here a moment ago may have no rights at all, and the first test alone
        // would close the page on it. mJustProgrammed is 0 until something is programmed, so own
        // != 0 keeps 0 from matching 0.
        stay = CurrentKeyMay(kKeyProgram) || (own != 0 && own == mJustProgrammed);
        mNewKeyAllowed = false;
    }
    if (!stay) {
        Close();
        return;
    }

    for (int i = 0; i < SLOTS; ++i) {
        const bool programmed = !pAdminKeySystem->GetCodeByKeyNumber(i + 1).empty();
        btnKeyEdit[i]->setVisible(programmed);
        btnKeyEdit[i]->setEnabled(i > 0 && CurrentKeyMay(kKeyProgram));
        btnKeyProgram[i]->setVisible(false);
    }
    eKeyDescription->setEnabled(true);
    lNoKeyWarning->setVisible(false);
    if (unknownKey) {
        // Proposes the first free slot: with keys 1 and 2 stored and the rest empty, free becomes
        // index 2, which is key 3. When all ten are taken it stays -1, no PROGRAM button appears
        // and the selection is unchanged.
        int free = -1;
        for (int i = 0; i < SLOTS && free < 0; ++i)
            if (pAdminKeySystem->GetCodeByKeyNumber(i + 1).empty())
                free = i;
        if (free >= 0) {
            SelectSlot(free);
            btnKeyProgram[free]->setVisible(true);
            lKeyCode->setCaption(TAdminKeySystem::ShownCode(pAdminKeySystem->GetCurrentKeyCode()), 0);
            eKeyDescription->setEnabled(false);
            eKeyDescription->setText(pAdminKeySystem->GetCurrentKeyDescription());
            mShownSlot = free;
        }
        btnDelete->setVisible(false);
    } else {
        // A programmed key coming in selects its slot; the operator may
        // then pick another one.
        if (own > 0 && pAdminKeySystem->GetCurrentKeyCode() != mSelectedFor)
            SelectSlot(own - 1);
        // Remembering the code makes the automatic selection happen once per inserted key. Without
        // it each pass would jump back to the key's own slot and undo the operator's choice.
        mSelectedFor = pAdminKeySystem->GetCurrentKeyCode();
        lNoKeyWarning->setVisible(current == -1);
        const int slot = getSelected();
        btnDelete->setVisible(slot >= 0 && !pAdminKeySystem->GetCodeByKeyNumber(slot + 1).empty());
        // The fields are refilled only when the slot changes, so a name being typed is not
        // overwritten on the next pass. Setting mShownSlot to -1 forces a refill, which is what
        // the program and delete steps do.
        if (slot != mShownSlot && slot >= 0) {
            const std::string code = pAdminKeySystem->GetShownCodeByKeyNumber(slot + 1);
            const std::string empty = "SLOT " + std::to_string(slot + 1) + " EMPTY";
            lKeyCode->setCaption(code.empty() ? empty : code, 0);
            eKeyDescription->setText(code.empty() ? empty : pAdminKeySystem->GetDescriptionByKeyNumber(slot + 1));
            mShownSlot = slot;
        }
    }
    btnDelete->setCaption(MenuText(632, "Delete key") + " " + std::to_string(getSelected() + 1), 0);
    btnDeleteAll->setVisible(CurrentKeyMay(kMaster));
    pBtnExit->setVisible(true);
    pBtnExit->setEnabled(current != -1);
    TSetupBase::logic();
}

void TKeyProgramm::action(const gcn::ActionEvent& actionEvent)
{
    if (!isVisible())
        return;
    // An open editor handles its own buttons, and some of their ids are also used by this page:
    // "btn17" is Set All there, but EDIT of slot index 2 here (3 * 2 + 11).
    for (TKeyProperties* editor : pKeyPrioritiesPanel)
        if (editor->isVisible())
            return;
    const std::string& id = actionEvent.getId();
    // Pressing another button disarms a pending delete. Picking a different slot between two
    // presses of Delete therefore asks again, for the new slot.
    if (id != "btn0" && id != "btnChip")
        mArmed.clear();
    for (int i = 0; i < SLOTS; ++i) {
        if (id == SlotId(i, 12)) {
            SelectSlot(i);
            return;
        }
        if (id == SlotId(i, 11) && btnKeyEdit[i]->isVisible() && btnKeyEdit[i]->isEnabled()) {
            if (!CurrentKeyMay(kKeyProgram))
                return;
            TKeyProperties* editor = pKeyPrioritiesPanel[i];
            // The selected slot passes on the name as it stands in the field, stored or not;
            // another slot passes its stored name. KeyName is set before Show() because the editor
            // puts it in its caption when shown.
            editor->KeyName = i == getSelected() ? eKeyDescription->getText()
                                                 : pAdminKeySystem->GetDescriptionByKeyNumber(i + 1);
            editor->Show();
            return;
        }
    }
    if (id == "btn0") {
        if (btnDelete->isVisible())
            DeleteSelected(getSelected());
    } else if (id == "btnChip") {
        DeleteAll();
    } else if (id == "btnRepeat") {
        Program(getSelected());
    } else if (id == "btnClear") {
        Leave();
    } else {
        TSetupBase::action(actionEvent);
    }
}

bool TKeyProgramm::Confirmed(const std::string& id, const std::string& question)
{
    if (mArmed == id) {
        mArmed.clear();
        return true;
    }
    mArmed = id;
    ShowMessage("", question, "Press again to confirm.", 3000);
    return false;
}

void TKeyProgramm::DeleteSelected(int slot)
{
    if (slot < 0 || pAdminKeySystem == nullptr)
        return;
    const int n = slot + 1;
    if (!CurrentKeyMay(kKeyProgram)) {
        ShowMessage("FORBIDDEN", "", "You need the Key program permission to delete a key.", 2000);
        return;
    }
    if (TAdminKeySystem::KeyHasPermissionFor(pAdminKeySystem->GetRightsByKeyNumber(n), kMaster) &&
        !CurrentKeyMay(kMaster)) {
        ShowMessage("FORBIDDEN", "", "You need to have MASTER KEY permission to delete this key.", 2000);
        return;
    }
    if (!LeavesAKeyProgrammer(pAdminKeySystem, n, "", "")) {
        ShowMessage("FORBIDDEN", "At least one key must keep", "\"Key Program\" and \"Program MasterKey\".", 3000);
        return;
    }
    if (!Confirmed("btn0", MenuText(632, "Delete key") + " " + std::to_string(n) + "?"))
        return;
    const std::string name = eKeyDescription->getText();
    pAdminKeySystem->DeleteKey(n);
    ShowMessage("Key " + std::to_string(n) + ",  " + name, "", "DELETED!", 2000);
    pAdminKeySystem->LoadKey(n);
    mShownSlot = -1;
}

// Needs no check for a remaining master: an empty station is acceptable, as the next unknown key
// programmed gets full rights.
void TKeyProgramm::DeleteAll()
{
    if (pAdminKeySystem == nullptr)
        return;
    if (!CurrentKeyMay(kMaster)) {
        ShowMessage("FORBIDDEN", "", "You need to have MASTER KEY permission to delete all keys.", -1);
        return;
    }
    if (!Confirmed("btnChip", MenuText(1584, "Delete ALL keys") + "?"))
        return;
    pAdminKeySystem->DeleteAllKeys();
    ShowMessage("", "All keys deleted!", "", 2000);
    pAdminKeySystem->LoadKeys();
    mShownSlot = -1;
}

void TKeyProgramm::Program(int slot)
{
    if (slot < 0 || pAdminKeySystem == nullptr)
        return;
    const int n = slot + 1;
    const std::string name = eKeyDescription->getText();
    const bool unknownKey = pAdminKeySystem->GetCurrentKeyNumber() == -2 && ProgrammedSlotOfCurrentKey() == 0;
    int result;
    if (unknownKey) {
        if (!mNewKeyAllowed && !CurrentKeyMay(kKeyProgram)) {
            ShowMessage("FORBIDDEN", "", "You need the Key program permission to program a key.", 3000);
            return;
        }
        // Never over another key: an unknown key goes into a free slot only.
        if (!pAdminKeySystem->GetCodeByKeyNumber(n).empty()) {
            ShowMessage("Key " + std::to_string(n), "ERROR PROGRAMMING!!!", "The slot holds another key.", 3000);
            return;
        }
        // The first key of a station is its master key; any other starts
        // with no right until an operator grants it one.
        const std::string rights = pAdminKeySystem->GetProgrammedKeysCount() == 0
                                       ? std::string(TAdminKeySystem::FULL_RIGHTS)
                                       : std::string(TKeyProperties::RIGHTS_LENGTH, 'n');
        // The slot is recorded on success only; logic() then keeps the page open for this key even
        // if it has no right to program keys.
        result = pAdminKeySystem->ProgramCurrentKey(n, rights, 2, name);
        if (result == 0)
            mJustProgrammed = n;
    } else {
        if (!CurrentKeyMay(kKeyProgram)) {
            ShowMessage("FORBIDDEN", "", "You need the Key program permission to program a key.", 3000);
            return;
        }
        const std::string code = pAdminKeySystem->GetCodeByKeyNumber(n);
        if (code.empty()) {
            ShowMessage("Key " + std::to_string(n), "ERROR PROGRAMMING!!!", "The slot holds no key.", 3000);
            return;
        }
        // A new name: the slot keeps its code and its rights.
        result = pAdminKeySystem->ProgramKey(n, code, pAdminKeySystem->GetRightsByKeyNumber(n), 2, name);
    }
    mShownSlot = -1;
    ShowMessage(MenuText(746, "Key") + " " + std::to_string(n) + "  " + name,
                result == 0 ? "PROGRAMMED!" : "ERROR PROGRAMMING!!!",
                "KEY CODE: " + pAdminKeySystem->GetShownCodeByKeyNumber(n), 3000);
}

void TKeyProgramm::Leave()
{
    if (pAdminKeySystem == nullptr) {
        Close();
        return;
    }
    // There is no slot 0, so this judges the keys as stored. A station with no key programmed
    // passes too; the exit is refused when keys exist and none has both rights.
    if (!AllowKeyProgramWithNoMaster && !LeavesAKeyProgrammer(pAdminKeySystem, 0, "", "")) {
        ShowMessage("WARNING", "You can not leave KeyProgram menu until at least one key has permissions for",
                    "\"Key Program\" and \"Program MasterKey\".", -1);
        return;
    }
    if (pAdminKeySystem->GetCurrentKeyNumber() != -1) {
        Close();
        return;
    }
    ShowMessage("INFORMATION", "", "Please insert at least one key, to exit from this menu.", 3000);
}

// The title goes back to its plain form, without the operating key's name, until the page is shown
// again. The Delete caption gets its slot number back on the next logic() pass.
void TKeyProgramm::OnMenuLanguageChange()
{
    TSetupBase::OnMenuLanguageChange();
    SetCaption(MenuText(919, "Key programing utility"));
    for (int i = 0; i < SLOTS; ++i) {
        btnKey[i]->setCaption(i == 0 ? MenuText(1824, "Master Key")
                                     : MenuText(1697, "Key") + " " + std::to_string(i + 1));
        btnKeyEdit[i]->setCaption(MenuText(1651, "EDIT"), 0);
        btnKeyProgram[i]->setCaption(MenuText(1698, "PROGRAM"), 0);
    }
    lKeyCodeLabel->setCaption(MenuText(1582, "Key Code") + ":", 0);
    if (eKeyDescription->pLabel != nullptr)
        eKeyDescription->pLabel->setCaption(MenuText(1583, "Key name") + " ", 0);
    btnDelete->setCaption(MenuText(632, "Delete key"), 0);
    btnDeleteAll->setCaption(MenuText(1584, "Delete ALL keys"), 0);
}
