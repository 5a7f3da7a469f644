#include "TSetupPanel.h"

#include "TStatisticsPanel.h"
#include "terminal/TAdminKeySystem.h"
#include "terminal/gui/TCylinderControl.h"
#include "terminal/gui/TGameConfig.h"
#include "terminal/gui/TPlayBoardConfig.h"
#include "terminal/drv/console/TConsole.h"

TSetupPanel::TSetupPanel(gcn::Container* parent, int x, int y, int width, int height)
    : TMenuPanelBase(parent, x, y, width, height)
{
    AddButton("btnConsole", "Console", 40, 60, 300, 70, pPanelButtons, "", gcn::Color(255, 255, 255));
    AddButton("btnExit", "Exit", 40, 150, 300, 70, pPanelButtons, "", gcn::Color(255, 255, 255));
    AddButton("btnStatistics", MenuText(914, "WIN NUMBER PERCENTAGE"), 40, 240, 300, 70, pPanelButtons, "",
              gcn::Color(255, 255, 255));
    // A page of this menu: same place and size, hidden until asked for.
    pStatisticsPanel = new TStatisticsPanel(parent, x, y, width, height);
    pStatisticsPanel->TPanelBase::setVisible(false);
    AddButton("btnPlayboard", MenuText(922, "Playboard Setup"), 40, 330, 300, 70, pPanelButtons, "",
              gcn::Color(255, 255, 255));
    pPlayBoardConfig = new TPlayBoardConfig(parent, x, y, width, height);
    pPlayBoardConfig->TPanelBase::setVisible(false);
    AddButton("btnGameControl", MenuText(916, "Game Control"), 40, 420, 300, 70, pPanelButtons, "",
              gcn::Color(255, 255, 255));
    pCylinderControl = new TCylinderControl(parent, x, y, width, height);
    pCylinderControl->TPanelBase::setVisible(false);
    AddButton("btnGameSetup", MenuText(918, "Game configuration"), 40, 510, 300, 70, pPanelButtons, "",
              gcn::Color(255, 255, 255));
    pGameConfig = new TGameConfig(parent, x, y, width, height);
    pGameConfig->TPanelBase::setVisible(false);
}

void TSetupPanel::action(const gcn::ActionEvent& actionEvent)
{
    const std::string& id = actionEvent.getId();
    if (id == "btnConsole")
        TConsole::Toggle();
    else if (id == "btnExit")
        Exit();
    else if (id == "btnStatistics" && pStatisticsPanel != nullptr)
        pStatisticsPanel->Show();
    else if (id == "btnPlayboard" && pPlayBoardConfig != nullptr)
        pPlayBoardConfig->Show();
    else if (id == "btnGameControl" && pCylinderControl != nullptr && pAdminKeySystem != nullptr &&
             pAdminKeySystem->KeyHasPermissionFor(TCylinderControl::RIGHT_GAME_CONTROL, 0))
        pCylinderControl->Show();
    else if (id == "btnGameSetup" && pGameConfig != nullptr)
        pGameConfig->Show();
    else
        TMenuPanelBase::action(actionEvent);
}
