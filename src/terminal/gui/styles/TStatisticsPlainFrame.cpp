#include "terminal/gui/styles/TStatisticsPlainFrame.h"

#include "TApplication.h"
#include "terminal/gui/comp/SDLTrueTypeFont.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleCircleBar.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleNumberBlock.h"

TStatisticsPlainFrame::TStatisticsPlainFrame(gcn::Container* parent, const std::string& imageDir, int x, int y,
                                             int w, int h, int lastNumbersCount,
                                             const TStatisticsPlainGeometry& g)
    : TStatisticsFrame(parent, imageDir, x, y, w, h, lastNumbersCount)
{
    const bool dz = IntParam("IS_DOUBLE_ZERO") != 0;
    const TPlainFrameScreen s = IntParam("ScreenW") == 1024 ? g.small : WideScreen(g.wideHistoryFont);
    LoadBackground(dz ? "00_StatisticsWindow.png" : "StatisticsWindow.png");
    // The notice across the window: narrower, it cut off the count it names.
    if (pNoticeNumStatPoll != nullptr)
        pNoticeNumStatPoll->setWidth(w);

    pInnerCircleBar = new TStyleCircleBar(this, s.circleX, s.circleY, s.circleSize, s.circleSize, dz ? 1 : 0, pFont);
    // The chart has as many numbers as the wheel.
    pInnerCircleBar->SetMemorySize(LastNumbersCount);

    pInnerNumberBar = AddPlacedBlock(s.history, g.textColour);
    SetTiles(pInnerNumberBar, "BlkNum.png", "RedNum.png", "GrnNum.png", false);
    SetLargeTiles(pInnerNumberBar, "BlkNumL.png", "RedNumL.png", "GrnNumL.png");
    pInnerNumberBar->FirstGapWidth = g.historyFirstGap;
    pInnerNumberBar->NormalGapWidth = g.historyNormalGap;
    pInnerNumberBar->TextShiftY = g.historyTextShiftY;
    pInnerNumberBar->SetVertical(true);
    pInnerNumberBar->NumbersToDraw = g.historyNumbers;

    TStyleNumberBlock** hotCold[] = {&pHotNumberBar, &pColdNumberBar};
    const TPlainBlockPlace* places[] = {&s.hot, &s.cold};
    const char* tiles[] = {"HotNum.png", "ColdNum.png"};
    for (int k = 0; k < 2; ++k) {
        TStyleNumberBlock* block = AddPlacedBlock(*places[k], g.textColour);
        SetTiles(block, tiles[k], tiles[k], tiles[k], false);
        block->SetEmptyImage(CachedImage("EmptyNum.bmp"));
        block->FirstGapWidth = 1;
        block->NormalGapWidth = 2;
        block->NumbersToDraw = g.hotColdNumbers;
        block->TextShiftY = g.hotColdTextShiftY;
        block->SetVertical(g.hotColdVertical);
        *hotCold[k] = block;
    }

    if (g.closeButton) {
        // Inside the window, where a player can touch it.
        TStyleButton2* close = AddCloseStrip(813, 248, 154, 75, "");
        close->ClickSound = "menu_select.wav";
    }
}

TPlainFrameScreen TStatisticsPlainFrame::WideScreen(const char* historyFont)
{
    return {391, 130, 400,
            {57, 40, 127, 592, 4, historyFont, 27},
            {910, 112, 240, 44, 1, "AppFont.ttf", 27},
            {910, 165, 240, 44, 1, "AppFont.ttf", 27}};
}

TStyleNumberBlock* TStatisticsPlainFrame::AddPlacedBlock(const TPlainBlockPlace& place, const gcn::Color& colour)
{
    TStyleNumberBlock* block = AddBlock(place.x, place.y, place.w, place.h, place.rows,
                                        OwnFont(place.font, place.fontSize));
    block->TextColor = colour;
    return block;
}
