#pragma once
// The attendant's pay-in page: the attendant adds up an amount with the
// step buttons and pays it in on a second touch of PayIN; the key system
// books it through the balance manager, once. Opens and acts only for a key
// with the pay-in right while the station allows attendant pay-ins.
#include <string>

#include "terminal/gui/operator/TMenuPanelBase.h"

class TStyleLabel;
class TStyleConfirmButton2;

class TPayinPanel : public TMenuPanelBase {
public:
    TPayinPanel(gcn::Container* parent, int x, int y, int width, int height);
    bool foldsItsLook() const override { return typeid(*this) == typeid(TPayinPanel); }

    static constexpr const char* kPayinId = "btnPayin";
    static constexpr int kRightPayin = 1;

    // The key in holds the pay-in right and the station allows attendant
    // pay-ins ("ALLOW_PAYIN_BY_ATTENDANT").
    static bool Allowed();

    int OnShow() override;
    void logic() override;
    void action(const gcn::ActionEvent& actionEvent) override;

    TStyleLabel* AmountLabel() const { return pLblAmount; }

private:
    void Commit();
    std::string AmountText(double money) const;

    TStyleLabel* pLblTitle = nullptr;
    TStyleLabel* pLblAmount = nullptr;
    TStyleConfirmButton2* pBtnPayin = nullptr;
};
