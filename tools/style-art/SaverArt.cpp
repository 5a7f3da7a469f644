/*
 * Paints the strip of two slides for a language and saves it under the name SaverFile builds.
 * WriteSaverArt runs this for each language of kSaverWords, the single table from which the
 * language list and the words come. Adding a row there is enough to get another strip.
 */
#include "SaverArt.h"

#include <SDL2/SDL2_gfxPrimitives.h>

#include <algorithm>

namespace styleart {

namespace {

constexpr int kEnglish = 11;

// The call to bet, as the phase line writes it while bets are open.
struct SaverWords {
    int language;
    const char* bets;
};
// The first row must stay English: BetWords falls back to it for an unknown language, and
// SaverLanguages keeps this order.
constexpr SaverWords kSaverWords[] = {
    {kEnglish, "PLACE YOUR BETS"},
    {12, "MACHEN SIE IHR SPIEL"},
    {22, "PLASAȚI PARIURILE"},
};
constexpr const char* kTitle = "ROULETTE";

const char* BetWords(int language)
{
    for (const SaverWords& words : kSaverWords)
        if (words.language == language)
            return words.bets;
    return kSaverWords[0].bets;
}

} // namespace

const std::vector<int>& SaverLanguages()
{
    static const std::vector<int> languages = [] {
        std::vector<int> ids;
        for (const SaverWords& words : kSaverWords)
            ids.push_back(words.language);
        return ids;
    }();
    return languages;
}

SDL_Surface* PaintSaver(int w, int h, int language)
{
    const char* bets = BetWords(language);
    // One size for the lines of a slide, as large as the widest line leaves
    // a tenth of the screen's width free beside it.
    int size = h / 10;
    // Shrinks until both texts fit 90 percent of one slide, 1728 of 1920 pixels, but stops at size
    // 12.
    while (size > 12 && std::max(sysart::TextWidth(bets, size, true), sysart::TextWidth(kTitle, size, true)) > w * 9 / 10)
        --size;
    return sysart::Paint(2 * w, h, [&](SDL_Renderer* r) {
        boxRGBA(r, 0, 0, static_cast<Sint16>(2 * w - 1), static_cast<Sint16>(h - 1), 6, 30, 18, 255);
        for (int slide = 0; slide < 2; ++slide)
            for (int k = 0; k < 3; ++k) {
                // The lines alternate, and the second slide starts with the other text: title,
                // bets, title, then bets, title, bets.
                const bool title = (k + slide) % 2 == 0;
                sysart::Text(r, title ? kTitle : bets, slide * w + w / 2, h / 6 + k * h / 3, size,
                             title ? sysart::kGold : sysart::kText);
            }
    });
}

std::string SaverFile(boardgeo::TBoardStyle style, int language)
{
    const std::string stem = language == kEnglish ? "ScreenSaver" : "ScreenSaver_" + std::to_string(language);
    return stem + (style == boardgeo::STYLE_UDN ? ".png" : ".jpg");
}

void WriteSaverArt(boardgeo::TBoardStyle style, int w, int h, sysart::TWriter& out)
{
    for (int language : SaverLanguages()) {
        SDL_Surface* strip = PaintSaver(w, h, language);
        if (style == boardgeo::STYLE_UDN)
            out.Save(SaverFile(style, language), strip);
        else
            out.SaveJpeg(SaverFile(style, language), strip);
    }
}

} // namespace styleart
