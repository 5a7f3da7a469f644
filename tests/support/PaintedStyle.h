#pragma once
// A style's board pictures as the build paints them (the style art tool) and
// its player panel's, copied where the station loads them for that
// TERMINAL_FLAVOUR: the board's under <folder>/assets, the panel's under
// <folder>/assets/<name>/<skin>.
#include <SDL2/SDL_ttf.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>

#include "StyleArt.h"
#include "support/PaintedArt.h"

// The board's pictures of a style copied into an assets folder; `name`
// keys the painted set kept for the test program.
inline bool PaintStyleBoard(const std::string& name, boardgeo::TBoardStyle board, const std::string& assets)
{
    return CopyPaintedArt(name + "-style", assets, [&](const std::string& root) {
        if (!TTF_WasInit())
            TTF_Init();
        const bool painted = styleart::WriteStyle(board, root) == 0;
        styleart::CloseFonts();
        return painted;
    });
}

// Both sets; true when both were copied.
inline bool PaintStyle(const std::string& folder, const std::string& name, boardgeo::TBoardStyle board,
                       const std::string& skin, bool (*paintPanel)(const std::string&))
{
    const std::string skinFolder = folder + "/assets/" + name + "/" + skin;
    std::filesystem::create_directories(skinFolder);
    const bool boardCopied = PaintStyleBoard(name, board, folder + "/assets");
    // The panel's painter paints over the board's pictures, as the build's
    // runs after the style art tool: some panels cut their buttons from them.
    // Kept per painter too: two painters of one style never share a set.
    const std::string painter = std::to_string(reinterpret_cast<uintptr_t>(paintPanel));
    const bool panelCopied = CopyPaintedArt(name + "-panel-" + painter, skinFolder, [&](const std::string& root) {
        std::error_code error;
        std::filesystem::copy(skinFolder, root,
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
                              error);
        return !error && paintPanel(root);
    });
    return boardCopied && panelCopied;
}

// A style a test runs the whole station in: its flavour's name, board,
// skin folder and panel painter.
struct PaintedStyleCase {
    const char* name;
    boardgeo::TBoardStyle board;
    const char* skin;
    bool (*paint)(const std::string&);
};

inline void PrintTo(const PaintedStyleCase& style, std::ostream* out)
{
    *out << style.name;
}

// A parameterised test's name ends with its style's.
inline std::string StyleName(const ::testing::TestParamInfo<PaintedStyleCase>& info)
{
    return info.param.name;
}
