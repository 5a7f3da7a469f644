/*
 * Gives the fallback answers for a screen without a style: nothing lies over the board and no
 * round is held up, while a derived class overrides what its style needs.
 */
#include "terminal/gui/system/TPlayerScreenParts.h"

#include "terminal/gui/panel/TPanelBase.h"

std::vector<TPlayerScreenParts::TOverlay> TPlayerScreenParts::MakeOverlays(SDL_Renderer*, int, int) { return {}; }

// The table picture with no controls on it.
TPanelBase* TPlayerScreenParts::MakePanel(int, TStyleContainer* parent, int w, int h)
{
    // The flavour is ignored, so every style gets this same panel.
    auto* panel = new TPanelBase(parent, 0, 0, w, h);
    if (TPanelBase::pimgNormal != nullptr)
        panel->SetBackgroundImage(TPanelBase::pimgNormal);
    return panel;
}

bool TPlayerScreenParts::PanelCoversBoard(TPanelBase*) { return false; }

bool TPlayerScreenParts::PanelReadyForNewRound(TPanelBase*) { return true; }

// Both lists stay as the caller passed them.
void TPlayerScreenParts::CleanPictureWidgets(TPanelBase*, std::vector<gcn::Widget*>&, std::vector<gcn::Widget*>&) {}

bool TPlayerScreenParts::RoundPictureTaken() const { return false; }
