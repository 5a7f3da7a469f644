#include "terminal/app/TStylePlayerScreen.h"

#include <cstdio>

#include "TApplication.h"
#include "TLogManager.h"
#include "terminal/gui/panel/TPanelBase.h"
#include "terminal/gui/comp/TStyleContainer.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "guisan/exception.hpp"
#include "terminal/gui/player/THelpSystem2.h"
#include "terminal/gui/player/TJackpotFrame.h"
#include "terminal/gui/player/TJackpotHistoryPanel.h"
#include "terminal/gui/player/TKioskTicketsPanel.h"
#include "terminal/gui/player/TLastGames.h"
#include "terminal/gui/operator/TLastGamesPanel.h"
#include "terminal/gui/player/TRNGMenuPanel.h"
#include "terminal/gui/player/TVideoPanel.h"
#include "terminal/gui/styles/TStatisticsFrame.h"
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

TPanelBase* TStylePlayerScreen::MakePanel(int flavour, TStyleContainer* parent, int w, int h)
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
    return TPlayerScreenParts::MakePanel(flavour, parent, w, h);
}

std::vector<TPlayerScreenParts::TOverlay> TStylePlayerScreen::MakeOverlays(SDL_Renderer* renderer, int w, int h)
{
    auto* help = new THelpSystem2(renderer, 0, 0, w, h, "Help1");
    pLastGames = new TLastGames(renderer, 0, 0, w, h, "LastGames1");
    return {{help, help, "Help1"}, {pLastGames, pLastGames, "LastGames1"}};
}

bool TStylePlayerScreen::PanelCoversBoard(TPanelBase* panel)
{
    auto* bottom = dynamic_cast<TBottomPanel*>(panel);
    return bottom != nullptr && bottom->CoversBoard();
}

bool TStylePlayerScreen::PanelReadyForNewRound(TPanelBase* panel)
{
    auto* bottom = dynamic_cast<TBottomPanel*>(panel);
    return bottom == nullptr || bottom->isReadyForNewGame();
}

void TStylePlayerScreen::CleanPictureWidgets(TPanelBase* panel, std::vector<gcn::Widget*>& hidden,
                                             std::vector<gcn::Widget*>& shown)
{
    auto* bottom = dynamic_cast<TBottomPanel*>(panel);
    if (bottom == nullptr)
        return;
    hidden.insert(hidden.end(),
                  {static_cast<gcn::Widget*>(bottom->pRNGPanel), static_cast<gcn::Widget*>(bottom->pLastGames),
                   static_cast<gcn::Widget*>(bottom->pLockOverlay), static_cast<gcn::Widget*>(bottom->pStat),
                   static_cast<gcn::Widget*>(bottom->pJackpotWinPanel),
                   static_cast<gcn::Widget*>(bottom->pJackpotWinPanelLabel),
                   static_cast<gcn::Widget*>(bottom->pJackpotWinPanelWinValue),
                   static_cast<gcn::Widget*>(bottom->pJackpotWinFrame),
                   static_cast<gcn::Widget*>(bottom->pJackpotHistory),
                   static_cast<gcn::Widget*>(bottom->pPnlKioskTickets)});
    shown.push_back(bottom->pCreditsPanel);
}

bool TStylePlayerScreen::RoundPictureTaken() const
{
    return pLastGames != nullptr && pLastGames->IsScreenSnapshotCompleted();
}
