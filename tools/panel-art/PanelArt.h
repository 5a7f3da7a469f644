#pragma once
// The pictures and fonts of the KORVA player panel and its sub-panels,
// painted from nothing but flat shapes and the DejaVu fonts of the system:
// chips, start button, lock overlay, pop-up backgrounds, selector, kiosk and
// ticket buttons, win-number pictures; and the number widgets' pictures.
#include <string>
#include <vector>

namespace panelart {

// The Debian fonts the style's fonts are copied from.
constexpr const char* kSansFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Writes every picture and font into the folder (made when missing); false
// when a file cannot be written.
bool PaintKorvaPanel(const std::string& folder);
// The number widgets and statistics windows of the style: number balls,
// statistics windows and wheel, mini racetrack and mini table lights.
bool PaintKorvaNumbers(const std::string& folder);

// The ZELK and FYO player panels' own pictures and fonts (number balls,
// wheel lights, last win numbers, lock and jackpot backgrounds).
// (The NARO and PERUX painters build on these two.)
bool PaintZelkPanel(const std::string& folder);
bool PaintFyoPanel(const std::string& folder);
// The whole sets of the ZELK and FYO styles: the above with the history
// balls sized to each style's bar and ZELK's own wheel of lights.
bool PaintZelkStyle(const std::string& folder);
bool PaintFyoStyle(const std::string& folder);
// The NARO and PERUX player panels' own pictures and fonts
// (PanelArtNaroPerux.cpp), and the pot display's digits and marks they share.
bool PaintNaroPanel(const std::string& folder);
bool PaintPeruxPanel(const std::string& folder);
bool PaintPotDigits(const std::string& folder);
// The NARO2 player panel's: the KORVA panel's pictures and its own.
bool PaintNaro2Panel(const std::string& folder);
// The UDN player panel's pictures and fonts.
bool PaintUdnPanel(const std::string& folder);
// The TRIVEXA player panel's own pictures and fonts.
bool PaintTrivexaPanel(const std::string& folder);

// The words the painters above paint on their styles' keys and fields, a
// caption's lines split by '\n' as painted: on the table and racetrack
// pictures of a wheel, and UDN's on its caption pictures of a language.
std::vector<std::string> NaroCaptions(bool doubleZero);
std::vector<std::string> PeruxCaptions(bool doubleZero);
std::vector<std::string> Naro2Captions(bool doubleZero);
std::vector<std::string> TrivexaCaptions(bool doubleZero);
std::vector<std::string> UdnCaptions(bool doubleZero, int language);

// Where a number's light stands on the mini racetrack and the mini table
// (556 x 220): x, y, w, h.
struct Spot {
    int x, y, w, h;
};
Spot MiniTrackSpot(int number, bool doubleZero);
Spot MiniTableSpot(int number, bool doubleZero);

} // namespace panelart
