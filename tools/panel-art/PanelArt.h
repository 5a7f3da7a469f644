#pragma once
// The pictures and fonts of the KORVA player panel and its sub-panels,
// painted from nothing but flat shapes and the DejaVu fonts of the system:
// chips, start button, lock overlay, pop-up backgrounds, selector, kiosk and
// ticket buttons, win-number pictures.
#include <string>

namespace panelart {

// The Debian fonts the style's fonts are copied from.
constexpr const char* kSansFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Writes every picture and font into the folder (made when missing); false
// when a file cannot be written.
bool PaintKorvaPanel(const std::string& folder);

} // namespace panelart
