#pragma once
// The board layout of each style, for the application:
// a new layout object of the style's class, to be registered and loaded as
// "BoardGraphics1" (TAppModule::Init, init data non-null loads it at once).
#include "TApplication.h"
#include "terminal/gui/comp/TBoardGraphicsLayout.h"

namespace boardlayouts {

// The board style a station flavour draws; MORVELT and an unknown flavour
// use KORVA's.
boardgeo::TBoardStyle StyleOf(tavik_sdl2::TFlavour flavour);
// A new, unloaded layout of the style (the caller owns it until it is registered).
TBoardGraphicsLayout* Create(boardgeo::TBoardStyle style);
inline TBoardGraphicsLayout* Create(tavik_sdl2::TFlavour flavour) { return Create(StyleOf(flavour)); }

} // namespace boardlayouts
