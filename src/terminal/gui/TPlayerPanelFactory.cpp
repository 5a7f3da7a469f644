#include "TPlayerPanelFactory.h"

#include <cstdio>

#include "TApplication.h"
#include "TLogManager.h"
#include "TPanelBase.h"
#include "comp/TStyleContainer.h"
#include "guisan/exception.hpp"
#include "panels/TBottomPanelKORVA.h"

TPanelBase* CreatePlayerPanel(int flavour, TStyleContainer* parent, int w, int h)
{
    if (flavour == tavik_sdl2::KORVA_FLAVOUR || flavour == tavik_sdl2::MORVELT_FLAVOUR) {
        // A picture or font of the style that does not load stops the
        // start-up in order instead of ending the draw thread.
        try {
            auto* panel = new TBottomPanelKORVA(parent, 0, 0, w, h);
            panel->Show();
            return panel;
        } catch (const gcn::Exception& e) {
            std::printf("F:%s, File:%s(ln:%d), Error: %s\n", e.getFunction().c_str(), e.getFilename().c_str(),
                        e.getLine(), e.getMessage().c_str());
            tavik_sdl2::logman::WriteLog(4, 0, "Player panel not built: %s", e.getMessage().c_str());
            return nullptr;
        }
    }
    // The other styles' player panels do not exist yet: the bare panel base,
    // the table picture with no controls on it.
    auto* panel = new TPanelBase(parent, 0, 0, w, h);
    if (TPanelBase::pimgNormal != nullptr)
        panel->SetBackgroundImage(TPanelBase::pimgNormal);
    return panel;
}
