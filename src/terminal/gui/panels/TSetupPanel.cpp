/*
 * Builds a menu of buttons, most of which open a configuration page laid exactly over the menu.
 * The constructor creates each page beside the menu, under the same parent and with the same
 * rectangle, and hides it. A click arrives in action() with the button's id, which decides whether
 * a page is shown, the console toggled or the menu left. The id strings are the only link between
 * the two methods, so a button renamed in one must be renamed in the other.
 */
#include "TSetupPanel.h"

#include "TStatisticsPanel.h"
#include "terminal/TAdminKeySystem.h"
#include "terminal/gui/TGPRSConfig.h"
#include "terminal/gui/TKeyProgramm.h"
#include "terminal/gui/TMachineConfig.h"
#include "terminal/gui/TSASConfigPanel.h"
#include "terminal/gui/TCylinderControl.h"
#include "terminal/gui/TGameConfig.h"
#include "terminal/gui/TPlayBoardConfig.h"
#include "terminal/drv/console/TConsole.h"

TSetupPanel::TSetupPanel(gcn::Container* parent, int x, int y, int width, int height)
    : TMenuPanelBase(parent, x, y, width, height)
{
    // The first column starts at x 40 and its rows stand 90 apart from y 60; with buttons 70 high
    // that leaves 20 between them.
    AddButton("btnConsole", "Console", 40, 60, 300, 70, pPanelButtons, "", gcn::Color(255, 255, 255));
    AddButton("btnExit", "Exit", 40, 150, 300, 70, pPanelButtons, "", gcn::Color(255, 255, 255));
    AddButton("btnStatistics", MenuText(914, "WIN NUMBER PERCENTAGE"), 40, 240, 300, 70, pPanelButtons, "",
              gcn::Color(255, 255, 255));
    // A page of this menu: same place and size, hidden until asked for.
    pStatisticsPanel = new TStatisticsPanel(parent, x, y, width, height);
    // The qualified call runs the panel base's setVisible directly, passing by any override in the
    // page's own class; the other pages below are hidden the same way.
    pStatisticsPanel->TPanelBase::setVisible(false);
    AddButton("btnMachine", MenuText(921, "Gaming Machine Setup"), 40, 330, 300, 70, pPanelButtons, "",
              gcn::Color(255, 255, 255));
    pMachineConfig = new TMachineConfig(parent, x, y, width, height);
    pMachineConfig->TPanelBase::setVisible(false);
    AddButton("btnKeys", MenuText(919, "Key programing utility"), 40, 420, 300, 70, pPanelButtons, "",
              gcn::Color(255, 255, 255));
    pKeyProgramm = new TKeyProgramm(parent, x, y, width, height);
    pKeyProgramm->TPanelBase::setVisible(false);
    AddButton("btn13", MenuText(670, "SAS Setup"), 40, 510, 300, 70, pPanelButtons, "[ 13 ]",
              gcn::Color(255, 255, 255));
    pSASConfig = new TSASConfigPanel(parent, x, y, width, height);
    pSASConfig->TPanelBase::setVisible(false);
    AddButton("btnMaster", MenuText(928, "Master Computer Configuration utility"), 40, 600, 300, 70, pPanelButtons,
              "", gcn::Color(255, 255, 255));
    pGPRSConfig = new TGPRSConfig(parent, x, y, width, height);
    pGPRSConfig->TPanelBase::setVisible(false);
    // The second column: the first ends at 40 + 300 = 340, so x 380 leaves 40 between them. Its
    // rows reuse the heights 330, 420 and 510 of the first.
    AddButton("btnPlayboard", MenuText(922, "Playboard Setup"), 380, 330, 300, 70, pPanelButtons, "",
              gcn::Color(255, 255, 255));
    pPlayBoardConfig = new TPlayBoardConfig(parent, x, y, width, height);
    pPlayBoardConfig->TPanelBase::setVisible(false);
    AddButton("btnGameControl", MenuText(916, "Game Control"), 380, 420, 300, 70, pPanelButtons, "",
              gcn::Color(255, 255, 255));
    pCylinderControl = new TCylinderControl(parent, x, y, width, height);
    pCylinderControl->TPanelBase::setVisible(false);
    AddButton("btnGameSetup", MenuText(918, "Game configuration"), 380, 510, 300, 70, pPanelButtons, "",
              gcn::Color(255, 255, 255));
    pGameConfig = new TGameConfig(parent, x, y, width, height);
    pGameConfig->TPanelBase::setVisible(false);
}

void TSetupPanel::action(const gcn::ActionEvent& actionEvent)
{
    const std::string& id = actionEvent.getId();
    // Each condition joins the id with what the page needs, so a known id whose page is null or
    // whose key lacks the right does not stop here: it runs on to the last else and the base gets
    // the event. Only the key utility and the game control ask the key system, and both stay
    // closed when there is none.
    if (id == "btnConsole")
        TConsole::Toggle();
    else if (id == "btnExit")
        Exit();
    else if (id == "btnStatistics" && pStatisticsPanel != nullptr)
        pStatisticsPanel->Show();
    else if (id == "btnMachine" && pMachineConfig != nullptr)
        pMachineConfig->Show();
    else if (id == "btnKeys" && pKeyProgramm != nullptr && pAdminKeySystem != nullptr &&
             pAdminKeySystem->KeyHasPermissionFor(29, 0))
        pKeyProgramm->Show();
    else if (id == "btn13" && pSASConfig != nullptr)
        pSASConfig->Show();
    else if (id == "btnMaster" && pGPRSConfig != nullptr)
        pGPRSConfig->Show();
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
