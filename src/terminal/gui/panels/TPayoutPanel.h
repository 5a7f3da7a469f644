#pragma once
// The player's cash-out confirmation: confirmed, the payable credit goes
// out through the balance manager (hoppers and recycler, or a handpay);
// cancelled, nothing moves.
#include "terminal/gui/TPanelBase.h"

class TPayoutPanel : public TPanelBase {
public:
    // The cash-out question's size in the player screens; its picture fits it.
    static constexpr int kWidth = 480;
    static constexpr int kHeight = 800;

    TPayoutPanel(gcn::Container* parent, int x, int y, int width, int height);
    // Draws as the panel base.
    bool foldsItsLook() const override { return typeid(*this) == typeid(TPayoutPanel); }
    void action(const gcn::ActionEvent& actionEvent) override;

    // False when the player opened the panel with the pay button.
    bool bDirect = false;
};
