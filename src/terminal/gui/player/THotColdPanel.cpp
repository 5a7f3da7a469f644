/*
 * Builds two number bars over a background picture and passes hot and cold numbers to them one at
 * a time. The constructor reads the station's setting first; when it is 0 no bar is made, and the
 * two add methods then drop their numbers silently. Fonts and pictures sit in fixed slots filled
 * by AddBar and released in the destructor. ColdOrder uses none of this state and only works out
 * an order for its caller.
 */
#include "terminal/gui/player/THotColdPanel.h"

#include <algorithm>
#include <cstdio>

#include "MyUtils.h"
#include "TApplication.h"
#include "terminal/gui/comp/SDLTrueTypeFont.h"
#include "terminal/gui/comp/TStyleNumberBar.h"

THotColdPanel::THotColdPanel(gcn::Container* parent, int x, int y, int width, int height)
    : TPanelBase(parent, x, y, width, height)
{
    // Without an application or its parameter the panel counts as switched on.
    int64_t shown = 1;
    if (tavik_sdl2::pApp != nullptr) {
        tavik_sdl2::TAppParam* param = tavik_sdl2::pApp->GetOrSetParam(
            "SHOW_HOT_COLD_PANEL_ON_PLAYER_SCREEN", "1", "Show HotCold Panel On Player Screen",
            "Show hot cold numbers on the player's screen.", tavik_sdl2::PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GROUP, false);
        if (param != nullptr)
            shown = param->AsInteger(0);
    }
    TPanelBase::setVisible(shown != 0);
    if (shown == 0)
        return;
    mPictures[0] = gcn::Image::GetImage("hotcold_panel.png");
    SetBackgroundImage(mPictures[0]);
    pHotNumberBar = AddBar(11, "HotBlk.png", "HotRed.png", "HotGrn.png");
    pColdNumberBar = AddBar(195, "ColdBlk.png", "ColdRed.png", "ColdGrn.png");
}

THotColdPanel::~THotColdPanel()
{
    // The bars are children: the container deletes them; they never use
    // their font on the way.
    for (gcn::SDLTrueTypeFont*& font : mFonts) {
        delete font;
        font = nullptr;
    }
    for (gcn::Image* picture : mPictures)
        gcn::Image::decRef(picture);
}

TStyleNumberBar* THotColdPanel::AddBar(int x, const char* black, const char* red, const char* green)
{
    gcn::SDLTrueTypeFont* font = nullptr;
    try {
        font = new gcn::SDLTrueTypeFont(MyUtils::ImageDir() + "AppFont.ttf", 22);
    } catch (const gcn::Exception& e) {
        std::printf("Font %sAppFont.ttf not loaded: %s\n", MyUtils::ImageDir().c_str(), e.getMessage().c_str());
    }
    // The bar's x doubles as its identity: 11 takes font slot 0 and pictures 1 to 3, any other x
    // takes slot 1 and pictures 4 to 6. If the hot bar moves, both tests must follow, or the
    // second bar overwrites the first one's slots.
    mFonts[x == 11 ? 0 : 1] = font;
    auto* bar = new TStyleNumberBar(this, x, 11, 167, 39, font);
    const int first = x == 11 ? 1 : 4;
    gcn::Image* b = mPictures[first] = gcn::Image::GetImage(black);
    gcn::Image* r = mPictures[first + 1] = gcn::Image::GetImage(red);
    gcn::Image* g = mPictures[first + 2] = gcn::Image::GetImage(green);
    bar->SetBlkImage(b);
    bar->SetRedImage(r);
    bar->SetGrnImage(g);
    bar->SetBlkImageL(b);
    bar->SetRedImageL(r);
    bar->SetGrnImageL(g);
    bar->FirstGapWidth = 2;
    bar->NormalGapWidth = 2;
    bar->SetRedBlackOffset(0);
    bar->NumbersToDraw = 5;
    bar->TextColor = gcn::Color(255, 255, 255, 255);
    bar->SetVertical(false);
    bar->TextShiftY = 0;
    return bar;
}

void THotColdPanel::addHotNumber(int number)
{
    if (pHotNumberBar != nullptr)
        pHotNumberBar->AddNumber(number, 0);
}

void THotColdPanel::addColdNumber(int number)
{
    if (pColdNumberBar != nullptr)
        pColdNumberBar->AddNumber(number, 0);
}

std::vector<int> THotColdPanel::ColdOrder(const std::vector<int>& drawnLeastFirst, bool doubleZero)
{
    std::vector<int> cold;
    // 37 stands for the 00.
    for (int n = doubleZero ? 37 : 36; n >= 0; --n)
        if (std::find(drawnLeastFirst.begin(), drawnLeastFirst.end(), n) == drawnLeastFirst.end())
            cold.push_back(n);
    // With 5 and 17 drawn and no double zero, the result runs from 36 down to 0 without those two,
    // then 5, 17: 37 entries.
    cold.insert(cold.end(), drawnLeastFirst.begin(), drawnLeastFirst.end());
    return cold;
}
