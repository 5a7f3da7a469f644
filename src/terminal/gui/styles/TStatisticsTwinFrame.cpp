#include "terminal/gui/styles/TStatisticsTwinFrame.h"

#include "MyUtilsUTF8.h"
#include "TApplication.h"
#include "terminal/TRouletteClient.h"
#include "terminal/gui/comp/SDLTrueTypeFont.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleCircleBar.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleNumberBlock.h"

namespace {

const gcn::Color kWhite(255, 255, 255, 255);
const gcn::Color kGold(205, 165, 0, 255);
const gcn::Color kHotRed(193, 39, 45, 255);
const gcn::Color kColdBlue(41, 171, 226, 255);

bool KioskMode()
{
    auto* client = dynamic_cast<TRouletteClient*>(TPanelBase::pClient);
    return client != nullptr && client->mKioskMode;
}

} // namespace

TStatisticsTwinFrame::TStatisticsTwinFrame(gcn::Container* parent, const std::string& imageDir, int x, int y, int w,
                                           int h, int lastNumbersCount, const TStatisticsTwinGeometry& geometry)
    : TStatisticsFrame(parent, imageDir, x, y, w, h, lastNumbersCount)
{
    if (KioskMode())
        BuildKiosk(geometry, w, h);
    else
        BuildStandard(geometry, w, h);
}

int TStatisticsTwinFrame::Show()
{
    if (mpStatsLabel != nullptr)
        mpStatsLabel->setCaption(Upper(1556, "Statistics"), 0);
    return TStatisticsFrame::Show();
}

TStyleNumberBlock* TStatisticsTwinFrame::AddHotColdRow(const TFrameRect& r, const char* font)
{
    TStyleNumberBlock* block = AddBlock(r.x, r.y, r.w, r.h, 1, OwnFont(font, 27));
    block->FirstGapWidth = 4;
    block->NormalGapWidth = 4;
    block->NumbersToDraw = 8;
    SetTiles(block, "BlkNumL_empty.png", "RedNumL_empty.png", "GrnNumL_empty.png", true);
    block->SetVertical(false);
    return block;
}

TStyleButton2* TStatisticsTwinFrame::AddPictureButton(const std::string& id, const TFrameRect& r,
                                                      const std::string& picture, bool asDisabled)
{
    TStyleButton2* button = AddButton(id, "", r.x, r.y, r.w, r.h, nullptr, "", kWhite);
    gcn::Image* image = CachedImage(picture);
    if (asDisabled) {
        button->setDisabledImage(image);
        button->setDownImage(image);
    } else {
        button->setDownImage(image);
        button->setDisabledImage(image);
    }
    button->setHighImage(image);
    button->setNormalImage(image);
    return button;
}

void TStatisticsTwinFrame::BuildStandard(const TStatisticsTwinGeometry& g, int w, int h)
{
    LoadBackground("StatisticsWindow.png");
    pNoticeNumStatPoll->setPosition(g.noticeX, g.noticeY);
    pNoticeNumStatPoll->setWidth(g.noticeW);
    pNoticeNumStatPoll->setAlignment(gcn::Graphics::CENTER);

    const bool dz = DoubleZero();
    TStyleButton2* wheel =
        AddPictureButton("btnRepeat", g.wheel, dz ? "/00_StatisticsWheel.png" : "/StatisticsWheel.png", false);
    // A picture only: nothing enables it.
    wheel->setEnabled(false);

    pInnerCircleBar = new TStyleCircleBar(this, g.circle.x, g.circle.y, g.circle.w, g.circle.h, DoubleZero() ? 1 : 0,
                                          pFont);
    pInnerCircleBar->SetMemorySize(LastNumbersCount);

    gcn::Font* titleFont = OwnFont("AppFontBold.ttf", 28);
    pHistoryLabel = AddTitle(Upper(1549, "History"), g.historyTitle.x, g.historyTitle.y, g.historyTitle.w,
                             g.historyTitle.h, kGold, gcn::Graphics::CENTER, titleFont, true);
    pInnerNumberBar = AddBlock(g.history.x, g.history.y, g.history.w, h - g.history.h, 4, OwnFont(g.historyFont, 27));
    SetTiles(pInnerNumberBar, "BlkNumL_empty.png", "RedNumL_empty.png", "GrnNumL_empty.png", true);
    pInnerNumberBar->FirstGapWidth = 10;
    pInnerNumberBar->NormalGapWidth = 2;
    pInnerNumberBar->SetVertical(true);
    pInnerNumberBar->NumbersToDraw = 61;

    pHotNumbersLabel = AddTitle(Upper(1729, "Hot Numbers"), g.hotTitle.x, g.hotTitle.y, g.hotTitle.w, g.hotTitle.h,
                                kHotRed, gcn::Graphics::LEFT, OwnFont("AppFontBold.ttf", 28), true);
    pHotNumberBar = AddHotColdRow(g.hotBlock, g.blockFont);
    pColdNumbersLabel = AddTitle(Upper(1730, "Cold Numbers"), g.coldTitle.x, g.coldTitle.y, g.coldTitle.w,
                                 g.coldTitle.h, kColdBlue, gcn::Graphics::RIGHT, OwnFont("AppFontBold.ttf", 28), true);
    pColdNumberBar = AddHotColdRow(g.coldBlock, g.blockFont);

    mpStatsLabel = AddTitle(Upper(1556, "Statistics"), g.statsTitle.x, g.statsTitle.y, g.statsTitle.w,
                            g.statsTitle.h, kGold, gcn::Graphics::CENTER, OwnFont("AppFontBold.ttf", 28), true);
    gcn::Font* captionFont = OwnFont("AppFontBold.ttf", 20);
    AddShareLabels(g.captionX, g.valueX, g.shareY0, 50, captionFont,
                   g.valuesOwnFont ? OwnFont("BalanceFont.ttf", 20) : captionFont);

    pBtnStatisticsClose = AddButton("btnCloseStatistics", Text(608, "Exit"), g.exitButton.x, g.exitButton.y,
                                    g.exitButton.w, g.exitButton.h, pPanelBigButtons, "", kWhite);
    pBtnStatisticsClose->setBorderSize(0);
    if (gcn::Font* font = OwnFont("AppFontBold.ttf", 28))
        pBtnStatisticsClose->setFont(font);
    ClearLooks(pBtnStatisticsClose);

    if (g.sideStrips) {
        AddCloseStrip(0, 0, 360, h, "");
        AddCloseStrip(w - 360, 0, 360, h, "");
    }
}

void TStatisticsTwinFrame::BuildKiosk(const TStatisticsTwinGeometry& g, int w, int h)
{
    mpStatsLabel = nullptr;
    LoadBackground("StatisticsWindow2.png");
    pNoticeNumStatPoll->setPosition(0, 5);
    pNoticeNumStatPoll->setWidth(w);
    pNoticeNumStatPoll->setAlignment(gcn::Graphics::CENTER);

    const auto fromRight = [&](TFrameRect r) {
        if (g.kioskColdFromRight)
            r.x = w - r.x;
        return r;
    };
    const TFrameRect coldTitle = fromRight(g.kioskColdTitle);
    const TFrameRect coldBlock = fromRight(g.kioskColdBlock);
    pHotNumbersLabel = AddTitle(Upper(1729, "Hot Numbers"), g.kioskHotTitle.x, g.kioskHotTitle.y, g.kioskHotTitle.w,
                                g.kioskHotTitle.h, kHotRed, gcn::Graphics::LEFT, OwnFont("AppFontBold.ttf", 28), true);
    pHotNumberBar = AddHotColdRow(g.kioskHotBlock, "BalanceFont.ttf");
    pColdNumbersLabel = AddTitle(Upper(1730, "Cold Numbers"), coldTitle.x, coldTitle.y, coldTitle.w, coldTitle.h,
                                 kColdBlue, gcn::Graphics::RIGHT, OwnFont("AppFontBold.ttf", 28), true);
    pColdNumberBar = AddHotColdRow(coldBlock, "BalanceFont.ttf");

    const TFrameRect& r = g.kioskHistory;
    pInnerNumberBar = AddBlock(r.x, r.y, w - r.w, r.h, 10, OwnFont("BalanceFont.ttf", 27));
    SetTiles(pInnerNumberBar, g.kioskTiles[0], g.kioskTiles[1], g.kioskTiles[2], false);
    pInnerNumberBar->NormalGapWidth = 10;
    pInnerNumberBar->NormalGapHeight = g.kioskGapHeight;
    pInnerNumberBar->TextShiftX = g.kioskTextShiftX;
    pInnerNumberBar->SetVertical(true);
    pInnerNumberBar->NumbersToDraw = 500;
    pInnerNumberBar->ShowData = true;
    pInnerNumberBar->TagShiftX = g.kioskTagShiftX;
    pInnerNumberBar->TagShiftY = g.kioskTagShiftY;
    pInnerNumberBar->SetDataFont(OwnFont("BalanceFont.ttf", g.kioskDataFontSize));
    // It takes swipe gestures and shows where it stands.
    pInnerNumberBar->setFocusable(true);

    TStyleButton2* up = AddPictureButton(g.fadeButtonsScroll ? "btnSwipeUp" : "", g.fadeTop,
                                         "/StatisticsWindow_fadeTop.png", true);
    TStyleButton2* down = AddPictureButton(g.fadeButtonsScroll ? "btnSwipeDown" : "", g.fadeBottom,
                                           "/StatisticsWindow_fadeBottom.png", true);
    if (!g.fadeButtonsScroll) {
        up->setEnabled(false);
        down->setEnabled(false);
    }

    pHistoryLabel = AddTitle(Upper(1549, "History"), g.kioskHistoryTitle.x, g.kioskHistoryTitle.y,
                             w - g.kioskHistoryTitle.w, g.kioskHistoryTitle.h, kGold, gcn::Graphics::CENTER,
                             OwnFont("AppFontBold.ttf", 28), true);
    pBtnStatisticsClose = AddButton("btnCloseStatistics", "Close", g.kioskClose.x, g.kioskClose.y, g.kioskClose.w,
                                    g.kioskClose.h, nullptr, "", kWhite);
    if (gcn::Font* font = OwnFont("AppFontBold.ttf", 22))
        pBtnStatisticsClose->setFont(font);
    ClearLooks(pBtnStatisticsClose);
    (void)h;
}
