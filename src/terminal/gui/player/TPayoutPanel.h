#pragma once
// The player's cash-out confirmation: it asks with the amount; confirmed,
// the payable credit goes out through the balance manager (hoppers and
// recycler, or a handpay); cancelled, nothing moves.
#include "terminal/gui/panel/TPanelBase.h"

class TStyleButton2;
class TStyleLabel;

class TPayoutPanel : public TPanelBase {
public:
    // The cash-out question's size in the player screens; its picture fits it.
    static constexpr int kWidth = 480;
    static constexpr int kHeight = 800;

    TPayoutPanel(gcn::Container* parent, int x, int y, int width, int height);
    // Draws as the panel base.
    bool foldsItsLook() const override { return typeid(*this) == typeid(TPayoutPanel); }
    void action(const gcn::ActionEvent& actionEvent) override;
    // The question names the amount the player has at that moment.
    int OnShow() override;
    // While asking it stays over whatever its layer raises after it (the
    // board, the chips).
    void drawLogic(gcn::Graphics* graphics) override;

    // False when the player opened the panel with the pay button.
    bool bDirect = false;

    TStyleLabel* plQuestion = nullptr;
    TStyleLabel* plAmount = nullptr;

private:
    // The question and its answers centred on the panel's size, which a
    // style may change after building it.
    void Layout();

    TStyleButton2* mConfirm = nullptr;
    TStyleButton2* mCancel = nullptr;
};
