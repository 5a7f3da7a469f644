#pragma once
// The strip of the five hottest and the five coldest numbers that stays on
// the player screen. A setting can switch it off for the station: it then
// stays hidden and creates nothing.
#include <vector>

#include "terminal/gui/panel/TPanelBase.h"

class TStyleNumberBar;
namespace gcn {
class SDLTrueTypeFont;
}

class THotColdPanel : public TPanelBase {
public:
    THotColdPanel(gcn::Container* parent, int x, int y, int width, int height);
    ~THotColdPanel() override;

    void addHotNumber(int number);
    void addColdNumber(int number);

    // The cold numbers, coldest first, from the drawn numbers least
    // frequent first: a number of the wheel never drawn in the window is
    // colder than any drawn one (the higher number first among equals, as
    // the drawn ones come).
    static std::vector<int> ColdOrder(const std::vector<int>& drawnLeastFirst, bool doubleZero);

    TStyleNumberBar* pHotNumberBar = nullptr;
    TStyleNumberBar* pColdNumberBar = nullptr;

private:
    TStyleNumberBar* AddBar(int x, const char* black, const char* red, const char* green);

    gcn::SDLTrueTypeFont* mFonts[2] = {};
    gcn::Image* mPictures[7] = {};
};
