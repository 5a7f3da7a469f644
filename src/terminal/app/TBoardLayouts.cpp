/*
 * Maps a station flavour to a board style and a style to a new layout object, in two separate
 * switches. A new style needs a case in both, since a missing one silently falls back to KORVA.
 */
#include "terminal/app/TBoardLayouts.h"

#include "terminal/gui/styles/FYO/TBoardGraphicsFYO.h"
#include "terminal/gui/styles/KORVA/TBoardGraphicsKORVA.h"
#include "terminal/gui/styles/NARO/TBoardGraphicsNARO.h"
#include "terminal/gui/styles/NARO2/TBoardGraphicsNARO2.h"
#include "terminal/gui/styles/PERUX/TBoardGraphicsPERUX.h"
#include "terminal/gui/styles/TRIVEXA/TBoardGraphicsTRIVEXA.h"
#include "terminal/gui/styles/UDN/TBoardGraphicsUDN.h"
#include "terminal/gui/styles/ZELK/TBoardGraphicsZELK.h"

namespace boardlayouts {

boardgeo::TBoardStyle StyleOf(tavik_sdl2::TFlavour flavour)
{
    switch (flavour) {
    case tavik_sdl2::TRIVEXA_FLAVOUR: return boardgeo::STYLE_TRIVEXA;
    case tavik_sdl2::NARO_FLAVOUR: return boardgeo::STYLE_NARO;
    case tavik_sdl2::NARO2_FLAVOUR: return boardgeo::STYLE_NARO2;
    case tavik_sdl2::PERUX_FLAVOUR: return boardgeo::STYLE_PERUX;
    case tavik_sdl2::FYO_FLAVOUR: return boardgeo::STYLE_FYO;
    case tavik_sdl2::ZELK_FLAVOUR: return boardgeo::STYLE_ZELK;
    case tavik_sdl2::UDN_FLAVOUR: return boardgeo::STYLE_UDN;
    // Flavours without a case of their own end here, so the result is a valid style for every
    // input.
    default: return boardgeo::STYLE_KORVA;
    }
}

TBoardGraphicsLayout* Create(boardgeo::TBoardStyle style)
{
    switch (style) {
    case boardgeo::STYLE_ZELK: return new TBoardGraphicsZELK();
    case boardgeo::STYLE_FYO: return new TBoardGraphicsFYO();
    case boardgeo::STYLE_PERUX: return new TBoardGraphicsPERUX();
    case boardgeo::STYLE_UDN: return new TBoardGraphicsUDN();
    case boardgeo::STYLE_NARO: return new TBoardGraphicsNARO();
    case boardgeo::STYLE_NARO2: return new TBoardGraphicsNARO2();
    case boardgeo::STYLE_TRIVEXA: return new TBoardGraphicsTRIVEXA();
    // Covers STYLE_KORVA itself and any value without a case, so the caller gets an object, not
    // null, for every style.
    default: return new TBoardGraphicsKORVA();
    }
}

} // namespace boardlayouts
