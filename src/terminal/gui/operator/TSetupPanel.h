#pragma once
// The setup menu of the operator menu: here its console button (shows the
// service console, or hides it when it is up), the win-number percentage
// page, the machine, key, SAS and master computer setup, the playboard and
// game setup, the wheel control, the jackpot setup and the way back.
#include "terminal/gui/operator/TMenuPanelBase.h"

class TStatisticsPanel;
class TMachineConfig;
class TKeyProgramm;
class TSASConfigPanel;
class TGPRSConfig;
class TPlayBoardConfig;
class TCylinderControl;
class TGameConfig;
class TJackpotConfigPanel;

class TSetupPanel : public TMenuPanelBase {
public:
    TSetupPanel(gcn::Container* parent, int x, int y, int width, int height);
    // Draws as the panel base.
    bool foldsItsLook() const override { return typeid(*this) == typeid(TSetupPanel); }
    void action(const gcn::ActionEvent& actionEvent) override;
    void logic() override;
    // Whether the key in may open any entry of this menu.
    static bool AnyEntryAllowed();

    TStatisticsPanel* pStatisticsPanel = nullptr;
    TMachineConfig* pMachineConfig = nullptr;
    TKeyProgramm* pKeyProgramm = nullptr;
    TSASConfigPanel* pSASConfig = nullptr;
    TGPRSConfig* pGPRSConfig = nullptr;
    TPlayBoardConfig* pPlayBoardConfig = nullptr;
    TCylinderControl* pCylinderControl = nullptr;
    TGameConfig* pGameConfig = nullptr;
    TJackpotConfigPanel* pJackpotConfig = nullptr;
    TStyleButton2* pBtnJackpotSetup = nullptr;
};
