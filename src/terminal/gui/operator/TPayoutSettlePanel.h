#pragma once
// The attendant's page for a device payout whose outcome the device never
// told: it names the device, the coins or bills it was given and those the
// board has shown paid; the attendant counts what was paid (the tray, the
// device's own counter) with the step buttons and settles it, the rest back
// to the credit or to a handpay, on a second touch. Acts only for a key with
// the payout right.
#include <string>

#include "terminal/gui/operator/TMenuPanelBase.h"

class TMoneyAcceptor;
class TStyleButton2;
class TStyleLabel;
class TStyleConfirmButton2;

class TPayoutSettlePanel : public TMenuPanelBase {
public:
    TPayoutSettlePanel(gcn::Container* parent, int x, int y, int width, int height);
    bool foldsItsLook() const override { return typeid(*this) == typeid(TPayoutSettlePanel); }

    static constexpr const char* kSettleId = "btnSettleToCredit";
    static constexpr const char* kHandpayId = "btnSettleToHandpay";
    static constexpr int kRightPayout = 2;

    // A payout waits for the attendant and the key in may settle it.
    static bool Wanted();

    int OnShow() override;
    // The page's words in the menu's language.
    void OnMenuLanguageChange() override;
    void logic() override;
    void action(const gcn::ActionEvent& actionEvent) override;

    TStyleLabel* TitleLabel() const { return pLblTitle; }
    TStyleLabel* DeviceLabel() const { return pLblDevice; }
    TStyleLabel* PaidLabel() const { return pLblPaid; }

private:
    static TMoneyAcceptor* Money();
    void Settle(bool toHandpay);

    int mPaid = 0;
    TStyleLabel* pLblTitle = nullptr;
    TStyleLabel* pLblDevice = nullptr;
    TStyleLabel* pLblPaid = nullptr;
    TStyleButton2* pBtnClear = nullptr;
    TStyleButton2* pBtnExit = nullptr;
    TStyleConfirmButton2* pBtnToCredit = nullptr;
    TStyleConfirmButton2* pBtnToHandpay = nullptr;
};
