#include "TPlayerPanelFactory.h"

#include "TPanelBase.h"
#include "comp/TStyleContainer.h"

TPanelBase* CreatePlayerPanel(int, TStyleContainer* parent, int w, int h)
{
    // Until the styles' player panels exist every style gets the bare panel
    // base: the table picture with no controls on it.
    auto* panel = new TPanelBase(parent, 0, 0, w, h);
    if (TPanelBase::pimgNormal != nullptr)
        panel->SetBackgroundImage(TPanelBase::pimgNormal);
    return panel;
}
