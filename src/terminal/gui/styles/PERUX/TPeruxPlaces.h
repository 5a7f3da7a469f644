#pragma once
// What the PERUX panel (1280 x 1024) writes in the player's language, and
// on which of its widgets.
#include "terminal/gui/styles/TStylePlaces.h"

namespace perux {

// ---- the captions the language writes, on the widgets the panel lists in
// the order of Slot: the balance row's captions in capitals, the status
// line's texts
enum Slot {
    CREDIT_CAPTION, BET_CAPTION, LAST_BET_CAPTION, WIN_CAPTION, LAST_WIN_CAPTION, MAX_WIN_CAPTION, MALFUNCTION_LINE,
    STATION_LINE, SLOT_COUNT
};
using styleplaces::Case;
inline constexpr styleplaces::CaptionRow kCaptions[] = {
    styleplaces::TextCaption(CREDIT_CAPTION, {1011, "Credit", Case::UPPER}).OrCurrency(),
    styleplaces::TextCaption(BET_CAPTION, {1013, "BET", Case::UPPER}),
    styleplaces::TextCaption(LAST_BET_CAPTION, {1014, "Last bet", Case::UPPER}),
    styleplaces::TextCaption(WIN_CAPTION, {1012, "WIN", Case::UPPER}),
    styleplaces::TextCaption(LAST_WIN_CAPTION, {1010, "LAST WIN", Case::UPPER}),
    styleplaces::TextCaption(MAX_WIN_CAPTION, {1016, "MAX WIN", Case::UPPER}),
    styleplaces::TextCaption(MALFUNCTION_LINE, styleplaces::kMalfunctionWords),
    // The station's number after a word of the style's own, not the catalogue's.
    styleplaces::StationCaption(STATION_LINE, {0, "BOARD", Case::AS_WRITTEN}),
};
static_assert(styleplaces::SlotsWithin(kCaptions, SLOT_COUNT));

} // namespace perux
