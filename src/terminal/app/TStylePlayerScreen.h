#pragma once
// The station's player screen parts: the style's player panel, the help and
// last-games overlays, and what the GUI module asks of them.
#include "terminal/gui/system/TPlayerScreenParts.h"

class TLastGames;

class TStylePlayerScreen : public TPlayerScreenParts {
public:
    std::vector<TOverlay> MakeOverlays(SDL_Renderer* renderer, int w, int h) override;
    // The styles without a player panel of their own show the bare table.
    TPanelBase* MakePanel(int flavour, TStyleContainer* parent, int w, int h) override;
    bool PanelCoversBoard(TPanelBase* panel) override;
    bool PanelReadyForNewRound(TPanelBase* panel) override;
    void CleanPictureWidgets(TPanelBase* panel, std::vector<gcn::Widget*>& hidden,
                             std::vector<gcn::Widget*>& shown) override;
    bool RoundPictureTaken() const override;

private:
    TLastGames* pLastGames = nullptr;
};
