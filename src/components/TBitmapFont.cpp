/*
 * Each font adds itself to a static list on construction; lookup scans that list by name.
 */
#include "TBitmapFont.h"

std::vector<TBitmapFont*> TBitmapFont::BitmapFonts;

TBitmapFont::TBitmapFont(const std::string& name) : mName(name)
{
    BitmapFonts.push_back(this);
}

TBitmapFont::~TBitmapFont() = default;

TBitmapFont* TBitmapFont::FindBitmapFont(const std::string& fontName)
{
    for (TBitmapFont* font : BitmapFonts) {
        if (font->mName == fontName)
            return font;
    }
    return nullptr;
}

void TBitmapFont::CleanupBitmapFonts()
{
    std::vector<TBitmapFont*> fonts;
    // Swapping first leaves the registry empty before the first font is deleted.
    fonts.swap(BitmapFonts);
    for (TBitmapFont* font : fonts)
        delete font;
}
