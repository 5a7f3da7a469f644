/*
 * Dresses the table and track cells that the base class builds: number cells get a looping win
 * animation, and in two languages the even and odd cells get picture sets. Both Init methods call
 * the base first, because the cells they then walk come from it, and skip cells that don't exist.
 * The track version also reads the spot geometry, so that an animation follows the shift of its
 * number's chip.
 */
#include "terminal/gui/styles/UDN/TBoardGraphicsUDN.h"

#include <string>

#include "MyUtils.h"
#include "TApplication.h"
#include "TAppGuiModule.h"
#include "components/TSpriteAnimation.h"

using tavik_sdl2::pApp;

namespace {

// A looping win animation from a sprite atlas of the style's pictures.
TSpriteAnimation* WinAnimation(const SDL_Rect& at, const std::string& atlas, const std::string& name)
{
    SDL_Renderer* renderer = pApp != nullptr && pApp->GUI() != nullptr ? pApp->GUI()->GetRenderer() : nullptr;
    return new TSpriteAnimation(renderer, at.x, at.y, at.w, at.h, MyUtils::ImageDir() + atlas,
                                TSpriteAnimation::LOOP, name);
}

// The languages whose even and odd cells carry pictures of their own.
bool LanguagePictures()
{
    // Without the application or the parameter the language counts as 0, and the ordinary pictures
    // stay.
    tavik_sdl2::TAppParam* language = pApp != nullptr ? pApp->GetParam("DEF_LANGUAGE", 15) : nullptr;
    const int64_t id = language != nullptr ? language->AsInteger(0) : 0;
    return id == 22 || id == 23;
}

void SetLanguagePictures(TBoardButton* cell, const std::string& stem)
{
    // A board without this cell keeps going. The stem is completed per look, as in
    // "Screen_par_normal.png", in the order setTextures takes them.
    if (cell == nullptr)
        return;
    auto load = [&](const char* look) {
        return tavik_sdl2::TAppGuiModule::LoadImage(MyUtils::ImageDir() + "BoardButtons/" + stem + look + ".png", false,
                                                    false, 0, 0, 0);
    };
    cell->setTextures(load("normal"), load("hover"), load("win"), load("disable"));
}

} // namespace

int TBoardGraphicsUDN::InitBoardButtons()
{
    TBoardGraphicsLayout::InitBoardButtons();
    for (int n = 0; n <= BDBLZ; ++n) {
        TBoardButton* cell = ButtonsTable[n];
        if (cell == nullptr)
            continue;
        SDL_Rect at = cell->GetBoundingBox();
        // The box is relative to the board, the animation is placed on the screen, so the board's
        // origin is added.
        at.x += pbX;
        at.y += pbY;
        std::string atlas = "NumbersWin/0/" + std::to_string(n), name = "TBoardButton::mpWinAnimation" + std::to_string(n);
        if (n == BDBLZ) {
            atlas = "NumbersWin/00/37";
            name = "TBoardButton::mpWinAnimation00";
        } else if (n == 0 && doubleZero) {
            atlas = "NumbersWin/00/0";
        } else if (n > 0) {
            // Numbers above 0 play in a square of 112, whatever their cell measures; the zeros
            // keep the size of their cell. 17 takes "NumbersWin/0/17" on both tables.
            at.w = at.h = 112;
        }
        cell->SetButtonWinAnimation(WinAnimation(at, atlas, name));
    }
    if (LanguagePictures()) {
        SetLanguagePictures(ButtonsTable[BEVEN], "Screen_par_");
        SetLanguagePictures(ButtonsTable[BOOD], "Screen_impar_");
    }
    return 0;
}

int TBoardGraphicsUDN::InitTrackButtons()
{
    TBoardGraphicsLayout::InitTrackButtons();
    // The animations lie where the chips of their numbers are moved to.
    const std::vector<boardgeo::TSpotShape> spots = boardgeo::TrackSpots(Style(), doubleZero);
    for (int n = 0; n <= BDBLZ; ++n) {
        TBoardButton* cell = ButtonsTableTrack[n];
        if (cell == nullptr)
            continue;
        SDL_Rect at = cell->GetBoundingBox();
        at.x += pbX;
        at.y += pbY;
        // Finds the straight bet on n; its shift goes to the animation. 0 moves 15 pixels left,
        // for example. If no spot matches, the animation stays on the cell.
        for (const boardgeo::TSpotShape& spot : spots)
            if (spot.gy < 9 && spot.cells.size() == 1 && spot.cells[0] == n && spot.snap == boardgeo::SNAP_MOVE) {
                at.x += spot.sx;
                at.y += spot.sy;
                break;
            }
        // The double zero's picture is numbered 37 but its animation is named 00, so
        // "NumbersWin/00/t37" goes with the name ending in T00.
        const std::string number = n == BDBLZ ? "37" : std::to_string(n);
        cell->SetButtonWinAnimation(WinAnimation(at, std::string(doubleZero ? "NumbersWin/00/t" : "NumbersWin/0/t") + number,
                                                 "TBoardButton::mpWinAnimationT" + (n == BDBLZ ? "00" : number)));
    }
    if (LanguagePictures()) {
        SetLanguagePictures(ButtonsTableTrack[BEVEN], "Track_par_");
        SetLanguagePictures(ButtonsTableTrack[BOOD], "Track_impar_");
    }
    return 0;
}
