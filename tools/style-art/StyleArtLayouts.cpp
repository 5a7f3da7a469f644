// What the styles beyond KORVA, ZELK and FYO need from the painter: the
// eraser's size, the sector names and UDN's folders of chips.
#include <cstdio>
#include <filesystem>

#include "StyleArt.h"
#include "terminal/gui/comp/EBoardButtons.h"

namespace styleart {

namespace fs = std::filesystem;

boardgeo::TPoint EraserSize(boardgeo::TBoardStyle style)
{
    switch (style) {
    case boardgeo::STYLE_KORVA: return {95, 100};
    case boardgeo::STYLE_UDN: return {90, 90};
    case boardgeo::STYLE_TRIVEXA: return {95, 95};
    default: return {96, 99};
    }
}

std::string SectorLabel(int id)
{
    switch (id) {
    case BZEROGAME: return "ZERO";
    case BBIGSERIES: return "VOISINS";
    case BOPRHELINS: return "ORPHELINS";
    case BSMALLSERIES: return "5/8";
    default: return "";
    }
}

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
    return 0;
}

} // namespace styleart
