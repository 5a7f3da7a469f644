#pragma once
// The parts of the player screen the GUI module builds and asks about but
// does not know: the style's panel and the player's overlays. Whoever knows
// the styles hands them in before the screen is built; with none handed in
// the screen is the bare table.
#include <SDL2/SDL.h>

#include <vector>

class TPanelBase;
class TStyleContainer;
namespace gcn {
class Widget;
}
namespace tavik_sdl2 {
class TGuiComponent;
class TAppModule;
} // namespace tavik_sdl2

class TPlayerScreenParts {
public:
    // A full-screen overlay: a component that is also the module `name`.
    struct TOverlay {
        tavik_sdl2::TGuiComponent* component;
        tavik_sdl2::TAppModule* module;
        const char* name;
    };

    virtual ~TPlayerScreenParts() = default;

    // The overlays at screen size, in the order they are drawn.
    virtual std::vector<TOverlay> MakeOverlays(SDL_Renderer* renderer, int w, int h);
    // The panel of the flavour as a child of parent, at (0, 0) and screen
    // size; null when it cannot be made.
    virtual TPanelBase* MakePanel(int flavour, TStyleContainer* parent, int w, int h);

    // ---- about the panel MakePanel made
    // Something open over the board takes the player's touches.
    virtual bool PanelCoversBoard(TPanelBase* panel);
    // The panel's own show of the round is over, the next round may come.
    virtual bool PanelReadyForNewRound(TPanelBase* panel);
    // The panel's widgets a clean picture of the player screen leaves out,
    // and those it shows.
    virtual void CleanPictureWidgets(TPanelBase* panel, std::vector<gcn::Widget*>& hidden,
                                     std::vector<gcn::Widget*>& shown);

    // The last round's picture is taken for the round history.
    virtual bool RoundPictureTaken() const;
};
