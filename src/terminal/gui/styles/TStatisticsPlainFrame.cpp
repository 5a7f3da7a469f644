/*
 * Lays out a statistics window from a table of places: background picture, notice, frequency
 * circle, history block, hot and cold blocks and, where the table gives it a width, a close
 * button. The constructor does the whole job once, choosing one of two screen tables by the
 * configured screen width and storing the widgets in the base frame's pointers. AddPlacedBlock
 * turns a table entry into a number block; tiles, gaps and counts are set by the constructor
 * afterwards.
 */
#include "terminal/gui/styles/TStatisticsPlainFrame.h"

#include <algorithm>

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
    // Double zero picks both the background picture and the circle's mode, so the two show the
    // same wheel.
    const bool dz = IntParam("IS_DOUBLE_ZERO") != 0;
    // Exactly 1024 takes the small table; 1023 and 1920 alike take the other.
    const TPlainFrameScreen& s = IntParam("ScreenW") == 1024 ? g.small : g.other;
    LoadBackground(dz ? "00_StatisticsWindow.png" : "StatisticsWindow.png");
    // The notice inside the window's frame, left of the hot and cold blocks.
    if (pNoticeNumStatPoll != nullptr)
        PlaceNotice(s.noticeX, s.noticeY, std::min(w - 2 * s.noticeX, s.hot.x - 14 - s.noticeX));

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
    pInnerNumberBar->NumbersToDraw = s.historyNumbers;

    // Index 0 is the hot block and 1 the cold one in all three arrays, so their entries must stay
    // in step.
    TStyleNumberBlock** hotCold[] = {&pHotNumberBar, &pColdNumberBar};
    const TPlainBlockPlace* places[] = {&s.hot, &s.cold};
    const char* tiles[] = {"HotNum.png", "ColdNum.png"};
    for (int k = 0; k < 2; ++k) {
        TStyleNumberBlock* block = AddPlacedBlock(*places[k], g.textColour);
        // One picture serves black, red and green: the tile tells hot from cold, not the number's
        // colour.
        SetTiles(block, tiles[k], tiles[k], tiles[k], false);
        block->SetEmptyImage(CachedImage("EmptyNum.bmp"));
        block->FirstGapWidth = 1;
        block->NormalGapWidth = 2;
        block->NumbersToDraw = g.hotColdNumbers;
        block->TextShiftY = g.hotColdTextShiftY;
        block->SetVertical(g.hotColdVertical);
        *hotCold[k] = block;
    }

    if (s.closeW > 0) {
        // Inside the window, painted and captioned where a player touches it.
        pBtnStatisticsClose = AddButton("btnCloseStatistics", Text(608, "Exit"), s.closeX, s.closeY, s.closeW,
                                        s.closeH, pPanelBigButtons, "", g.textColour);
        // The button borrows the hot block's font and size, so changing those in the table
        // restyles both.
        pBtnStatisticsClose->setFont(OwnFont(s.hot.font, s.hot.fontSize));
        pBtnStatisticsClose->ClickSound = "menu_select.wav";
    }
}

TStyleNumberBlock* TStatisticsPlainFrame::AddPlacedBlock(const TPlainBlockPlace& place, const gcn::Color& colour)
{
    TStyleNumberBlock* block = AddBlock(place.x, place.y, place.w, place.h, place.rows,
                                        OwnFont(place.font, place.fontSize));
    block->TextColor = colour;
    return block;
}
