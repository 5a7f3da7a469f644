#pragma once
// One language a screen: on a screen in one of the station's languages no
// text of the station's own catalogue that only the other language has
//   language   a text (or a box's line) that is the catalogue's text of the
//              other language only: "PLACE YOUR BETS" on a German screen
//              where the German text is another; on a player's screen in
//              the second language, one with a word only the first
//              language's texts have ("--- PRINTING TICKET ---", not on the
//              operator's pages, whose logs keep the station's technical
//              words); or words painted into a
//              picture in the other language (see PaintedWords).
// A text of several words counts also inside a longer text ("1 Credit =
// ..."); a single word only as a whole text or box line.
#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "support/LayoutReading.h"
#include "support/LayoutRules.h"

namespace layout {

// The texts of the catalogue that only one language has: not the same in
// the other language under any message id; and the words (of three letters
// or more) of the first language's texts that no text of the second has.
struct Catalogue {
    std::vector<std::string> onlyFirst, onlySecond;
    std::vector<std::string> wordsOnlyFirst;
    std::string first, second;
};

// From each language's texts by message id. The first is the station's
// fallback: a text the second lacks shows in the first, so the first's
// text counts as its own; the second's counts only against a first text
// of the same id that differs (the first holds only the texts asked so
// far).
Catalogue CatalogueOf(const std::string& firstName, const std::vector<std::pair<int, std::string>>& first,
                      const std::string& secondName, const std::vector<std::pair<int, std::string>>& second);

// Whether the text shown is the catalogue text, or holds it as whole
// words where it has several (case and blanks at the ends aside).
bool SaysText(const std::string& shown, const std::string& catalogue);

// The texts and box lines seen that are of the other language only.
// `secondShown`: the screen is in the catalogue's second language.
std::vector<Fault> MixedLanguage(const Reading& reading, const Catalogue& catalogue, bool secondShown);

// Words painted into a picture the station shows (no text the reading
// knows), where the picture lies on the screen and in which language.
struct PaintedWords {
    std::string words;
    std::string owner;
    SDL_Rect where{0, 0, 0, 0};
    // Of the catalogue's second language (else the first).
    bool second = false;
};

// The painted words of the other language, as faults of their own.
std::vector<Fault> PaintedInOtherLanguage(const std::vector<PaintedWords>& painted, bool secondShown);

// Whether the screen's area shows the picture's area (scaled to it): most
// of the points sampled over it of the picture's colour. A band of one
// colour (no words) never does.
bool ShowsPicture(const SDL_Surface* screen, const SDL_Rect& onScreen, const SDL_Surface* picture,
                  const SDL_Rect& inPicture);

} // namespace layout
