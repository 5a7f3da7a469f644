#include "TSetupPanel.h"

#include "terminal/drv/console/TConsole.h"

TSetupPanel::TSetupPanel(gcn::Container* parent, int x, int y, int width, int height)
    : TMenuPanelBase(parent, x, y, width, height)
{
    AddButton("btnConsole", "Console", 40, 60, 300, 70, pPanelButtons, "", gcn::Color(255, 255, 255));
    AddButton("btnExit", "Exit", 40, 150, 300, 70, pPanelButtons, "", gcn::Color(255, 255, 255));
}

void TSetupPanel::action(const gcn::ActionEvent& actionEvent)
{
    const std::string& id = actionEvent.getId();
    if (id == "btnConsole")
        TConsole::Toggle();
    else if (id == "btnExit")
        Exit();
    else
        TMenuPanelBase::action(actionEvent);
}
