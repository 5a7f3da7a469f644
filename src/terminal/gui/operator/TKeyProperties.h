#pragma once
// The rights editor of one operator key: a switch per right, presets,
// clear/set all, copy and paste between keys, and Save, which stores the
// slot under its own code. An operator grants only rights the key in the
// reader now holds, unless that key may program master keys; a save that
// would leave no key able to program keys is refused.
#include <array>
#include <string>

#include "terminal/gui/operator/TSetupBase.h"

class TDBButton;
class TStyleButton2;

class TKeyProperties : public TSetupBase {
public:
    static constexpr int RIGHTS_LENGTH = 48;
    static constexpr int RIGHT_KEY_PROGRAM = 29;
    static constexpr int RIGHT_MASTER = 30;

    TKeyProperties(int keyNumber, gcn::Container* parent, int x, int y, int width, int height);

    void logic() override;
    void action(const gcn::ActionEvent& actionEvent) override;
    int OnShow() override;
    int OnHide() override;
    // Ignores the menu-wide hide of a key reload; Close always hides.
    int Hide() override;
    int Close();
    void OnMenuLanguageChange() override;
    int Refresh() override;

    void setRightsFromString(const std::string& rights);
    std::string getCurrentKeyRightsString() const;
    TDBButton* Switch(int position) const;

    int keyNumber = 0;
    std::string KeyName;
    static std::string clipboardKeyRights;
    std::array<TDBButton*, RIGHTS_LENGTH> vsKeyRights{};
    TStyleButton2* btnClearAll = nullptr;
    TStyleButton2* btnSetAll = nullptr;
    TStyleButton2* btnCopy = nullptr;
    TStyleButton2* btnPaste = nullptr;
    std::array<TStyleButton2*, 5> btnPreset{};

private:
    void Store();
    void Recaption();
    bool mClosing = false;
};
