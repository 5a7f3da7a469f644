#include "terminal/gui/system/TPlayerPanelFactory.h"

#include <cstdio>

#include "TApplication.h"
#include "TLogManager.h"
#include "terminal/gui/system/TPanelBase.h"
#include "terminal/gui/comp/TStyleContainer.h"
#include "guisan/exception.hpp"
#include "terminal/gui/styles/FYO/TBottomPanelFYO.h"
#include "terminal/gui/styles/KORVA/TBottomPanelKORVA.h"
#include "terminal/gui/styles/NARO/TBottomPanelNARO.h"
#include "terminal/gui/styles/NARO2/TBottomPanelNARO2.h"
#include "terminal/gui/styles/PERUX/TBottomPanelPERUX.h"
#include "terminal/gui/styles/TRIVEXA/TBottomPanelTRIVEXA.h"
#include "terminal/gui/styles/UDN/TBottomPanelUDN.h"
#include "terminal/gui/styles/ZELK/TBottomPanelZELK.h"

namespace {

// The styles whose player panel is built; the others show the bare table.
TPanelBase* NewStylePanel(int flavour, TStyleContainer* parent, int w, int h)
{
    switch (flavour) {
    case tavik_sdl2::KORVA_FLAVOUR:
    case tavik_sdl2::MORVELT_FLAVOUR:
        return new TBottomPanelKORVA(parent, 0, 0, w, h);
    case tavik_sdl2::ZELK_FLAVOUR:
        return new TBottomPanelZELK(parent, 0, 0, w, h);
    case tavik_sdl2::FYO_FLAVOUR:
        return new TBottomPanelFYO(parent, 0, 0, w, h);
    case tavik_sdl2::NARO_FLAVOUR:
        return new TBottomPanelNARO(parent, 0, 0, w, h);
    case tavik_sdl2::PERUX_FLAVOUR:
        return new TBottomPanelPERUX(parent, 0, 0, w, h);
    case tavik_sdl2::NARO2_FLAVOUR:
        return new TBottomPanelNARO2(parent, 0, 0, w, h);
    case tavik_sdl2::UDN_FLAVOUR:
        return new TBottomPanelUDN(parent, 0, 0, w, h);
    case tavik_sdl2::TRIVEXA_FLAVOUR:
        return new TBottomPanelTRIVEXA(parent, 0, 0, w, h);
    default:
        return nullptr;
    }
}

} // namespace

TPanelBase* CreatePlayerPanel(int flavour, TStyleContainer* parent, int w, int h)
{
    // A picture or font of the style that does not load stops the start-up
    // in order instead of ending the draw thread.
    try {
        if (TPanelBase* panel = NewStylePanel(flavour, parent, w, h)) {
            panel->Show();
            return panel;
        }
    } catch (const gcn::Exception& e) {
        std::printf("F:%s, File:%s(ln:%d), Error: %s\n", e.getFunction().c_str(), e.getFilename().c_str(),
                    e.getLine(), e.getMessage().c_str());
        tavik_sdl2::logman::WriteLog(4, 0, "Player panel not built: %s", e.getMessage().c_str());
        return nullptr;
    }
    // The other styles' player panels do not exist yet: the bare panel base,
    // the table picture with no controls on it.
    auto* panel = new TPanelBase(parent, 0, 0, w, h);
    if (TPanelBase::pimgNormal != nullptr)
        panel->SetBackgroundImage(TPanelBase::pimgNormal);
    return panel;
}
