// What the styles beyond KORVA, ZELK and FYO need from the painter: the
// eraser's size, the sector names and UDN's folders of chips and animations.
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "StyleArt.h"
#include "terminal/gui/comp/EBoardButtons.h"

namespace styleart {

namespace fs = std::filesystem;

boardgeo::TPoint EraserSize(boardgeo::TBoardStyle style)
{
    switch (style) {
    case boardgeo::STYLE_KORVA: return {95, 100};
    case boardgeo::STYLE_UDN: return {90, 90};
    case boardgeo::STYLE_TRIVEXA: return {80, 80};
    case boardgeo::STYLE_NARO2: return {76, 76};
    default: return {96, 99};
    }
}

std::string SectorLabel(boardgeo::TBoardStyle style, int id)
{
    // TRIVEXA's panel names its areas in the player's language, on them.
    if (style == boardgeo::STYLE_TRIVEXA)
        return "";
    switch (id) {
    case BZEROGAME: return "ZERO";
    case BBIGSERIES: return "VOISINS";
    case BOPRHELINS: return "ORPHELINS";
    case BSMALLSERIES: return "5/8";
    default: return "";
    }
}

bool TrackMarksSplits(boardgeo::TBoardStyle style)
{
    // TRIVEXA's, PERUX's and NARO2's numbers are framed alone: a split's
    // frame across two of them reads as a second, shifted frame (NARO2's
    // split chips stand on the border of their two numbers).
    return style != boardgeo::STYLE_KORVA && style != boardgeo::STYLE_TRIVEXA && style != boardgeo::STYLE_PERUX &&
           style != boardgeo::STYLE_NARO2;
}

namespace {

// An animation atlas of `frames` equal frames of a strip picture, side by
// side or one below the other.
bool WriteAtlas(const fs::path& strip, const fs::path& atlas, const std::string& imagePath, int frames, bool vertical)
{
    SDL_Surface* picture = IMG_Load(strip.string().c_str());
    if (picture == nullptr) {
        std::fprintf(stderr, "style-art: cannot read %s\n", strip.string().c_str());
        return false;
    }
    const int w = vertical ? picture->w : picture->w / frames;
    const int h = vertical ? picture->h / frames : picture->h;
    SDL_FreeSurface(picture);
    std::ofstream out(atlas);
    out << "<?xml version=\"1.0\"?>\n<TextureAtlas imagePath=\"" << imagePath << "\">\n";
    for (int k = 0; k < frames; ++k)
        out << " <sprite n=\"" << k << "\" x=\"" << (vertical ? 0 : k * w) << "\" y=\"" << (vertical ? k * h : 0)
            << "\" w=\"" << w << "\" h=\"" << h << "\"/>\n";
    out << "</TextureAtlas>\n";
    return out.good();
}

} // namespace

int WriteStyleFolders(boardgeo::TBoardStyle style, const std::string& dir)
{
    if (style != boardgeo::STYLE_UDN)
        return 0;
    const fs::path root(dir);
    std::error_code ec;
    fs::create_directories(root / "Chips" / "small", ec);
    for (int i = 0; i < 6 && !ec; ++i) {
        const std::string chip = "chips" + std::to_string(i) + ".png";
        fs::copy_file(root / chip, root / "Chips" / "small" / chip, fs::copy_options::overwrite_existing, ec);
    }
    if (!ec)
        fs::copy_file(root / "chipX_N.png", root / "Chips" / "chipX_N.png", fs::copy_options::overwrite_existing, ec);
    if (ec) {
        std::fprintf(stderr, "style-art: cannot fill %s/Chips: %s\n", dir.c_str(), ec.message().c_str());
        return -1;
    }
    // This style plays its chip count-down and current-bet marker as
    // animations: atlases over the strips just written.
    const bool countdown = WriteAtlas(root / "chips_countdown.png", root / "Chips" / "chips_countdown.xml",
                                      "../chips_countdown.png", 36, false);
    const bool marker = WriteAtlas(root / "CurrentChips.png", root / "CurrentChip.xml", "CurrentChips.png", 8, true);
    return countdown && marker ? 0 : -1;
}

} // namespace styleart
