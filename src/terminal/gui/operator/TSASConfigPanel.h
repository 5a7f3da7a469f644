#pragma once
// "SAS Configuration utility": the link to the casino host (on/off, SAS
// address, asset and serial numbers, AFT switches and limits, lock on link
// loss, cash-out order) and the ticket side (printer model, TITO switches,
// texts, limits, expiration), with the service buttons: console, frame
// trace, test and last ticket, print queue and enhanced validation reset.
// Every setting but the asset number needs a restart; controls show only where they apply.
#include <string>
#include <vector>

#include "terminal/gui/operator/TSetupBase.h"

class TDBEdit;
class TSASModuleIF;
class TStyleButton2;
class TStyleLabel;
class TStyleSlider;

class TSASConfigPanel : public TSetupBase {
public:
    // Right the frame trace and the destructive buttons ask for.
    static constexpr int RIGHT_SAS_SETUP = 26;

    TSASConfigPanel(gcn::Container* parent, int x, int y, int width, int height);
    ~TSASConfigPanel() override;

    void logic() override;
    void action(const gcn::ActionEvent& actionEvent) override;
    int OnShow() override;
    int OnHide() override;
    void OnMenuLanguageChange() override;
    // A changed number field that is empty, not a whole number or larger
    // than the station reads refuses the save.
    std::string BeforeSaveData(const std::string& clientID) override;

    // The control bound to the key, slider or edit; null when none.
    TStyleSlider* SliderOf(const std::string& key) const;
    TDBEdit* EditOf(const std::string& key) const;

    TSASModuleIF* pSAS = nullptr;
    TStyleLabel* pLblSASChannelStatus = nullptr;
    TStyleLabel* pLblPrinterStatus = nullptr;
    TStyleButton2* pbtnTestTicket = nullptr;
    TStyleButton2* pbtnPrintLast = nullptr;
    TStyleButton2* pbtnResetPrintQueue = nullptr;
    TStyleButton2* pbtnDeleteTicketingValidationParams = nullptr;
    TStyleSlider* pTITOExpiration = nullptr;

private:
    struct Control;
    void VisibilityPass();
    void TakeOverExpiration();
    std::string Selected(const std::string& key) const;
    void Trace(bool on);
    void TraceOff();
    void ClearQueue();
    void PrintTest();
    bool CurrentKeyMay(int right) const;

    std::vector<Control> mControls;
    std::string mSASEnableValue; // the selections of the last visibility pass
    std::string mArmed;
};
