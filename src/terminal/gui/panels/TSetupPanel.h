#pragma once
// The setup menu of the operator menu: here only its console button (shows
// the service console, or hides it when it is up) and the way back.
#include "terminal/gui/TMenuPanelBase.h"

class TSetupPanel : public TMenuPanelBase {
public:
    TSetupPanel(gcn::Container* parent, int x, int y, int width, int height);
    void action(const gcn::ActionEvent& actionEvent) override;
};
