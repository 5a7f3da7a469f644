#pragma once
// "Key programing utility": the ten operator keys. The key in the reader
// now decides what may be done: a key with "Key program" renames keys,
// opens their rights editors and deletes them; deleting a key that may
// program master keys, or all keys, needs "Program MasterKey"; each delete
// asks for a second press. An unknown key inserted while the page is open
// (the operator's key taken out for it) is programmed into a free slot only,
// with no rights; the first key of an empty station becomes the master key.
// Taking the key out closes the page once the grace time of the key has
// passed without another key.
#include <array>
#include <string>

#include "terminal/gui/operator/TSetupBase.h"

class TAdminKeySystem;
class TDBEdit;
class TKeyProperties;
class TStyleButton2;
class TStyleLabel;
class TStyleRadioButton;

class TKeyProgramm : public TSetupBase {
public:
    static constexpr int SLOTS = 10;

    TKeyProgramm(gcn::Container* parent, int x, int y, int width, int height);
    ~TKeyProgramm() override;

    void logic() override;
    void action(const gcn::ActionEvent& actionEvent) override;
    int OnShow() override;
    int OnHide() override;
    int Hide() override;
    void OnMenuLanguageChange() override;

    int getSelected() const;
    // A key is in the reader, or the last one left within its grace time.
    static bool KeyHoldsPageOpen();
    // Whether some key could still program keys and master keys with slot n
    // (1-based) holding `code` and `rights` (an empty code: deleted). With no
    // key left the first key programmed becomes the master key again.
    static bool LeavesAKeyProgrammer(const TAdminKeySystem* keys, int n, const std::string& code,
                                     const std::string& rights);
    static bool IsMaster(const std::string& rights);

    bool AllowKeyProgramWithNoMaster = false;
    std::array<TStyleRadioButton*, SLOTS> btnKey{};
    std::array<TStyleButton2*, SLOTS> btnKeyEdit{};
    std::array<TStyleButton2*, SLOTS> btnKeyProgram{};
    std::array<TKeyProperties*, SLOTS> pKeyPrioritiesPanel{};
    TStyleLabel* lKeyCodeLabel = nullptr;
    TStyleLabel* lKeyCode = nullptr;
    TDBEdit* eKeyDescription = nullptr;
    TStyleLabel* lNoKeyWarning = nullptr;
    TStyleButton2* btnDelete = nullptr;
    TStyleButton2* btnDeleteAll = nullptr;

private:
    void Program(int slot);
    void DeleteSelected(int slot);
    void DeleteAll();
    void Leave();
    int Close();
    // A destructive step runs on its second press; the first one asks.
    bool Confirmed(const std::string& id, const std::string& question);
    bool CurrentKeyMay(int right) const;
    int ProgrammedSlotOfCurrentKey() const;
    void SelectSlot(int slot);

    std::string mArmed;
    bool mClosing = false;
    // An unknown key may be programmed: it came in while the page was open.
    bool mNewKeyAllowed = false;
    // The slot this page programmed last: its key may stay in for a while.
    int mJustProgrammed = 0;
    int mShownSlot = -1;
    std::string mSelectedFor; // the key whose slot was selected for it
};
