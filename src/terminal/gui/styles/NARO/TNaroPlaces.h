#pragma once
// What the NARO panel (1024 x 768) writes in the player's language, and on
// which of its widgets.
#include "terminal/gui/styles/TStylePlaces.h"

namespace naro {

// ---- the captions the language writes, on the widgets the panel lists in
// the order of Slot
enum Slot { LANGUAGE_KEY, MALFUNCTION_LINE, STATION_LINE, HELP_KEY, LOCK_KEY, SLOT_COUNT };
inline constexpr styleplaces::CaptionRow kCaptions[] = {
    // The key names the language it changes to.
    styleplaces::LanguageCaption(LANGUAGE_KEY, styleplaces::CaptionKind::NEXT_LANGUAGE),
    styleplaces::TextCaption(MALFUNCTION_LINE, styleplaces::kMalfunctionWords),
    styleplaces::StationCaption(STATION_LINE, styleplaces::kPlayboardWords),
    styleplaces::TextCaption(HELP_KEY, {677, "Help", styleplaces::Case::AS_WRITTEN}),
    styleplaces::TextCaption(LOCK_KEY, {676, "Lock", styleplaces::Case::AS_WRITTEN}),
};
static_assert(styleplaces::SlotsWithin(kCaptions, SLOT_COUNT));

} // namespace naro
