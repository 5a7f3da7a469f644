/*
 * Feeds a set of optional widgets (a chart, number blocks, a last-number display and percentage
 * labels) with roulette results. OnShow renews the captions and starts a read; the answer comes
 * back through a callback in Read, which hands it to the Apply methods. New results can also be
 * pushed in through addNumber and SetNumbers, which fill the same widgets and then refresh the
 * frame if it is visible. A widget pointer left null means that this frame does not have that
 * widget, so it is tested before use. IsUp records whether the frame was last shown or hidden, and
 * the toggle relies on it.
 */
#include "terminal/gui/styles/TStatisticsFrame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "MyUtils.h"
#include "MyUtilsTime.h"
#include "MyUtilsUTF8.h"
#include "TApplication.h"
#include "TLangMessages.h"
#include "terminal/gui/player/THotColdPanel.h"
#include "terminal/gui/panel/TResultHistoryRequest.h"
#include "terminal/round/TRouletteClient.h"
#include "terminal/gui/comp/SDLTrueTypeFont.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleCircleBar.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleNumberBar.h"
#include "terminal/gui/comp/TStyleNumberBlock.h"
#include "terminal/gui/comp/TFirstDrawImage.h"

namespace {

const gcn::Color kWhite(255, 255, 255, 255);

TRouletteClient* Roulette()
{
    // The cast gives null when pClient is null or of another class, and Read passes that on as it
    // is.
    return dynamic_cast<TRouletteClient*>(TPanelBase::pClient);
}

} // namespace

TStatisticsFrame::TStatisticsFrame(gcn::Container* parent, const std::string& imageDir, int x, int y, int w, int h,
                                   int lastNumbersCount)
    : TMenuPanelBase(parent, x, y, w, h), LastNumbersCount(lastNumbersCount), imageDir(imageDir)
{
    setFocusable(false);
    setTabInEnabled(false);
    pFont = getFont();
    pNoticeNumStatPoll = AddLabel(Text(1548, "Statistics is based on last 200 results."), 0, 0, 200, 23, kWhite);
    FinalPosY = y;
    // The frame starts hidden at the screen height; Show moves it to FinalPosY, which therefore
    // has to be saved first.
    setY(IntParam("ScreenH"));
    TPanelBase::setVisible(false);
}

// mCachedImages holds one entry for each successful CachedImage call, so a picture fetched twice
// is also given back twice.
TStatisticsFrame::~TStatisticsFrame()
{
    // The widgets are children: the container deletes them.
    for (gcn::Image* image : mCachedImages)
        gcn::Image::decRef(image);
}

int TStatisticsFrame::IntParam(const char* name)
{
    // Without an application, or with a null parameter, the answer is 0, and DoubleZero() is then
    // false.
    if (tavik_sdl2::pApp == nullptr)
        return 0;
    tavik_sdl2::TAppParam* param = tavik_sdl2::pApp->GetParam(name, 15);
    return param != nullptr ? static_cast<int>(param->AsInteger(0)) : 0;
}

void TStatisticsFrame::ClearLooks(TStyleButton2* button)
{
    button->setNormalImage(nullptr);
    button->setDownImage(nullptr);
    button->setDisabledImage(nullptr);
    button->setHighImage(nullptr);
}

std::string TStatisticsFrame::Text(int messageId, const std::string& defaultText)
{
    // Before the message table exists the default text is used, so captions can be made at any
    // time.
    return pLangMessages != nullptr ? pLangMessages->GetMessage2(messageId, defaultText, -1) : defaultText;
}

std::string TStatisticsFrame::Upper(int messageId, const std::string& defaultText)
{
    return MyUtils::ToUppercase(Text(messageId, defaultText));
}

gcn::SDLTrueTypeFont* TStatisticsFrame::OwnFont(const std::string& file, int size)
{
    try {
        // The vector owns the font for the life of the frame. Its growth moves only the owning
        // pointers, so font pointers returned earlier stay valid.
        mFonts.push_back(std::make_unique<gcn::SDLTrueTypeFont>(MyUtils::ImageDir() + file, size));
        return mFonts.back().get();
    } catch (const gcn::Exception& e) {
        std::printf("Font %s%s not loaded: %s\n", MyUtils::ImageDir().c_str(), file.c_str(), e.getMessage().c_str());
        // Null can be passed straight to AddTitle, which then leaves the label with the font it
        // already has.
        return nullptr;
    }
}

gcn::Image* TStatisticsFrame::CachedImage(const std::string& name)
{
    gcn::Image* image = gcn::Image::GetImage(name, true, 1);
    // A null result is returned to the caller but not recorded, so the destructor calls decRef on
    // real pictures only.
    if (image != nullptr)
        mCachedImages.push_back(image);
    return image;
}

void TStatisticsFrame::LoadBackground(const std::string& file)
{
    try {
        // Made at the page's first drawing, not at the start.
        if (gcn::Image* background = TFirstDrawImage::Make(imageDir + file, 1)) {
            SetBackgroundImage(background);
            gcn::Image::decRef(background);
        } else {
            // When Make gives no picture, the file is loaded at once. An exception on either path
            // ends in the message below and does not leave this method.
            SetBackgroundImage(gcn::Image::load(imageDir + file, true, 1));
        }
    } catch (const gcn::Exception& e) {
        std::printf("Picture %s%s not loaded: %s\n", imageDir.c_str(), file.c_str(), e.getMessage().c_str());
    }
}

void TStatisticsFrame::PlaceNotice(int x, int y, int w)
{
    pNoticeNumStatPoll->setPosition(x, y);
    pNoticeNumStatPoll->setWidth(w);
    pNoticeNumStatPoll->setAlignment(gcn::Graphics::CENTER);
}

TStyleNumberBlock* TStatisticsFrame::AddBlock(int x, int y, int w, int h, int rows, gcn::Font* font)
{
    return new TStyleNumberBlock(this, x, y, w, h, rows, font);
}

void TStatisticsFrame::SetTiles(TStyleNumberBlock* block, const std::string& black, const std::string& red,
                                const std::string& green, bool large)
{
    // Each picture is fetched once and used for both sets, so even with large set the frame holds
    // three references, not six.
    gcn::Image* b = CachedImage(black);
    gcn::Image* r = CachedImage(red);
    gcn::Image* g = CachedImage(green);
    block->SetBlkImage(b);
    block->SetRedImage(r);
    block->SetGrnImage(g);
    if (large) {
        block->SetBlkImageL(b);
        block->SetRedImageL(r);
        block->SetGrnImageL(g);
    }
}

void TStatisticsFrame::SetLargeTiles(TStyleNumberBlock* block, const std::string& black, const std::string& red,
                                     const std::string& green)
{
    block->SetBlkImageL(CachedImage(black));
    block->SetRedImageL(CachedImage(red));
    block->SetGrnImageL(CachedImage(green));
}

TStyleLabel* TStatisticsFrame::AddTitle(const std::string& caption, int x, int y, int w, int h,
                                        const gcn::Color& colour, unsigned int alignment, gcn::Font* font,
                                        bool shadow)
{
    TStyleLabel* label = AddLabel(caption, x, y, w, h, colour);
    label->setAlignment(alignment);
    if (font != nullptr)
        label->setFont(font);
    if (shadow)
        label->setShadow(true, 1, kWhite);
    return label;
}

void TStatisticsFrame::AddShareLabels(int captionX, int valueX, int y0, int dy, gcn::Font* captionFont,
                                      gcn::Font* valueFont, int secondCaptionX, int secondValueX)
{
    // These are addresses of the member pointers, so one loop can create the labels and store them
    // in their fields. Both arrays must keep the same order, because index k pairs a caption with
    // its value.
    TStyleLabel** captions[] = {&plRedStatCaption, &plGreenStatCaption, &plBlackStatCaption,
                                &plOddStatCaption, &plZeroStatCaption,  &plEvenStatCaption};
    TStyleLabel** values[] = {&plRedStat, &plGreenStat, &plBlackStat, &plOddStat, &plZeroStat, &plEvenStat};
    const bool twoColumns = secondCaptionX >= 0;
    for (int k = 0; k < 6; ++k) {
        const bool second = twoColumns && k >= 3;
        // With two columns the row count starts again at k = 3. For y0 = 100, dy = 30 and k = 4
        // this gives y = 130; in a single column it would be 220.
        const int y = y0 + dy * (second ? k - 3 : k);
        *captions[k] = AddTitle("", second ? secondCaptionX : captionX, y, 100, 23, kWhite, gcn::Graphics::RIGHT,
                                captionFont, false);
        *values[k] = AddTitle("00,00%", second ? secondValueX : valueX, y, 100, 23, kWhite, gcn::Graphics::RIGHT,
                              valueFont, false);
    }
    // The captions were created empty and get their text here. This has to come after the loop,
    // since labels that are still null are skipped.
    CaptionShares();
}

void TStatisticsFrame::CaptionShares()
{
    CaptionUpper({{plRedStatCaption, 1550, "Red"},
                  {plGreenStatCaption, 1551, "Green"},
                  {plBlackStatCaption, 1552, "Black"},
                  {plOddStatCaption, 1553, "Odd"},
                  {plZeroStatCaption, 1554, "Zero"},
                  {plEvenStatCaption, 1555, "Even"}},
                 ":");
}

void TStatisticsFrame::CaptionUpper(std::initializer_list<TLabelText> labels, const std::string& suffix)
{
    for (const TLabelText& l : labels)
        if (l.label != nullptr)
            l.label->setCaption(Upper(l.messageId, l.defaultText) + suffix, 0);
}

TStyleButton2* TStatisticsFrame::AddCloseStrip(int x, int y, int w, int h, const std::string& clickSound,
                                               TPanelButtonImages* images)
{
    // This id is neither a swipe id nor DisabledId, so action() answers a press by toggling, which
    // hides an open frame.
    TStyleButton2* strip = AddButton("btnCloseStatistics", "", x, y, w, h, images, "", kWhite);
    strip->setBorderSize(0);
    ClearLooks(strip);
    // An empty name keeps the sound the button already has.
    if (!clickSound.empty())
        strip->ClickSound = clickSound;
    return strip;
}

bool TStatisticsFrame::HasShareLabels() const
{
    // Only the six value labels count, not their captions. All six are required because
    // ApplyShares writes to them without testing each one.
    return plRedStat != nullptr && plGreenStat != nullptr && plBlackStat != nullptr && plOddStat != nullptr &&
           plZeroStat != nullptr && plEvenStat != nullptr;
}

void TStatisticsFrame::draw(gcn::Graphics* graphics)
{
    TPanelBase::draw(graphics);
    // The chart is drawn after the base class and so lies on top of it, at the frame's own alpha.
    // Setting 255 afterwards keeps that transparency from carrying over to what is drawn next.
    if (pInnerCircleBar != nullptr) {
        graphics->setAlpha(Alpha);
        pInnerCircleBar->setAlpha(Alpha);
        pInnerCircleBar->draw(graphics);
        graphics->setAlpha(255);
    }
}

void TStatisticsFrame::action(const gcn::ActionEvent& actionEvent)
{
    const std::string& id = actionEvent.getId();
    if (id == "btnSwipeDown") {
        if (pInnerNumberBar != nullptr)
            pInnerNumberBar->SwipeDown();
    } else if (id == "btnSwipeUp") {
        if (pInnerNumberBar != nullptr)
            pInnerNumberBar->SwipeUp();
    } else if (id != TStyleButton2::DisabledId) {
        // Every id not handled above ends here, so a button added by a derived frame toggles the
        // window unless that class deals with its id first.
        TogleVisible();
    }
}

int TStatisticsFrame::Show()
{
    // TogleVisible decides by this flag and not by isVisible(), so Show and Hide must both keep it
    // up to date.
    IsUp = true;
    setY(FinalPosY);
    return TPanelBase::Show();
}

int TStatisticsFrame::Hide()
{
    // This is the counterpart of HideLadyWindow in OnShow. It is sent on each call, even if the
    // frame was hidden already.
    if (tavik_sdl2::pApp != nullptr)
        tavik_sdl2::pApp->GenerateAction("ShowLadyWindow", nullptr, tavik_sdl2::ACTION_ANY);
    IsUp = false;
    return TPanelBase::Hide();
}

bool TStatisticsFrame::TogleVisible()
{
    if (IsUp)
        Hide();
    else
        Show();
    // The result is true in both directions and does not tell the new state; IsUp does.
    return true;
}

int TStatisticsFrame::OnShow()
{
    if (tavik_sdl2::pApp != nullptr)
        tavik_sdl2::pApp->GenerateAction("HideLadyWindow", nullptr, tavik_sdl2::ACTION_ANY);
    // The language may have changed since the labels were made, so their texts are set again at
    // each showing.
    if (pNoticeNumStatPoll != nullptr)
        pNoticeNumStatPoll->setCaption(Text(1548, "Statistics is based on last 200 results."), 0);
    CaptionUpper({{pHistoryLabel, 1549, "History"},
                  {pHotNumbersLabel, 1729, "Hot Numbers"},
                  {pColdNumbersLabel, 1730, "Cold Numbers"}},
                 "");
    CaptionShares();
    for (TStyleButton2* close : {pBtnStatisticsClose, pBtnStatisticsClose2})
        if (close != nullptr)
            close->setCaption(Text(608, "Exit"), 0);
    // Shares are asked for only when there are labels to show them. The hot and cold blocks are
    // not part of this read.
    Read(true, false, HasShareLabels(), false);
    return 0;
}

void TStatisticsFrame::updateCircleBar()
{
    // This refills the history block and the last-number display as well as the chart, because
    // ApplyHistory serves all three.
    Read(true, false, false, false);
}

void TStatisticsFrame::updateStatProcents()
{
    if (HasShareLabels())
        Read(false, false, true, false);
}

void TStatisticsFrame::Read(bool history, bool hotCold, bool shares, bool withGameIds)
{
    if (pDBMngr == nullptr)
        return;
    TResultHistoryAsk ask;
    // A count of 0 stands for a part that is not wanted; the callback tests the same flags and
    // leaves the widgets of that part alone.
    ask.count = history ? kStatisticsResults : 0;
    ask.hotCold = hotCold;
    ask.sharesCount = shares ? kStatisticsResults : 0;
    TStatisticsFrame* self = this;
    // The flags are captured by value because the answer may arrive after this call has returned
    // and its arguments are gone.
    mLastRequest = TResultHistoryRequest::Start(
        Roulette(), ask, mLife.Watcher(),
        [self, history, hotCold, shares, withGameIds](const TResultHistory& result) {
            if (history && withGameIds) {
                // Numbers are appended, so the old ones must go first or a reload would show them
                // twice. If there are fewer ids than numbers, say 150 for 200, the last 50 numbers
                // get an empty text.
                self->ClearAll();
                for (size_t i = 0; i < result.numbers.size(); ++i)
                    self->addNumber(result.numbers[i],
                                    i < result.gameIds.size() ? MyUtils::int2str(result.gameIds[i]) : std::string());
            } else if (history) {
                self->ApplyHistory(result);
            }
            // This must stay after the history part, since ClearAll there also empties the hot and
            // cold blocks.
            if (hotCold)
                self->ApplyHotCold(result);
            if (shares)
                self->ApplyShares(result);
        });
}

void TStatisticsFrame::ApplyHistory(const TResultHistory& history)
{
    // The newest result is the last in the list. An empty answer leaves the number shown before.
    if (pLastWinNumber != nullptr && !history.numbers.empty())
        pLastWinNumber->AddNumber(history.numbers.back(), 0);
    if (pInnerCircleBar != nullptr) {
        pInnerCircleBar->clearNumbers();
        // An empty read keeps a window: a size of 0 would mean no limit.
        const int loaded = static_cast<int>(history.numbers.size());
        // The window is sized before the loop below adds the numbers: 137 results give a size of
        // 137, none give LastNumbersCount.
        pInnerCircleBar->SetMemorySize(loaded > 0 ? loaded : LastNumbersCount);
    }
    if (pInnerNumberBar != nullptr)
        pInnerNumberBar->ClearAll();
    for (int n : history.numbers) {
        if (pInnerCircleBar != nullptr)
            pInnerCircleBar->addNumber(n);
        if (pInnerNumberBar != nullptr)
            pInnerNumberBar->AddNumber(n);
    }
    if (pInnerCircleBar != nullptr)
        pInnerCircleBar->refreshCircleBar();
}

bool TStatisticsFrame::ShareHundredths(const double shares[6], int out[6])
{
    // The shares come in as percentages, so 48.65 becomes 4865. The input order is red, black,
    // green, then odd, even, zero; the two trios below depend on it.
    for (int k = 0; k < 6; ++k)
        out[k] = static_cast<int>(std::lround(100.0 * shares[k]));
    // No results: every share is 0; forcing the trios would show 100 %.
    if (out[0] + out[1] + out[2] == 0)
        return false;
    // Red (index 0) and odd (index 3) take what the rounding left.
    for (int first : {0, 3}) {
        const int sum = out[first] + out[first + 1] + out[first + 2];
        // The correction can go either way. Shares of 33.333 three times round to 3333 each, sum
        // 9999, and the first becomes 3334; roundings of 3334, 3334 and 3333 sum to 10001, and the
        // first drops to 3333.
        out[first] += 10000 - sum;
    }
    return true;
}

void TStatisticsFrame::ApplyShares(const TResultHistory& history)
{
    // A failed query leaves the shares as they were shown.
    if (!HasShareLabels() || !history.sharesRead)
        return;
    int v[6];
    // The values follow the order of history.shares, which is not the order in AddShareLabels:
    // here black stands before green and even before zero. The label list below has to match this
    // one.
    const bool any = ShareHundredths(history.shares, v);
    // red, black, green, odd, even, zero
    TStyleLabel* labels[6] = {plRedStat, plBlackStat, plGreenStat, plOddStat, plEvenStat, plZeroStat};
    // Dividing by 100 turns 4865 back into 48.65 for the caption. Without results all six labels
    // show a dash.
    for (int k = 0; k < 6; ++k)
        labels[k]->setCaption(any ? MyUtils::currency2string(v[k] / 100.0) + "%" : std::string("-"), 0);
}

void TStatisticsFrame::ApplyHotCold(const TResultHistory& history)
{
    FillHotCold(history.hotCold, history.numbers);
}

void TStatisticsFrame::FillHotCold(const std::vector<int>& order, const std::vector<int>& results)
{
    // Counts how often n occurs in the results: with 7, 12, 7 the number 7 gives "2x", and a
    // number that never fell gives "0x".
    const auto hits = [&results](int n) {
        return MyUtils::itos(static_cast<long>(std::count(results.begin(), results.end(), n))) + "x";
    };
    if (pColdNumberBar != nullptr) {
        pColdNumberBar->ClearAll();
        const std::vector<int> cold = THotColdPanel::ColdOrder(order, DoubleZero());
        int taken = 0;
        // The loop ends at whichever comes first, the end of the list or the number of places in
        // the block.
        for (auto it = cold.begin(); it != cold.end() && taken < pColdNumberBar->NumbersToDraw; ++it, ++taken)
            addColdNumber(*it, hits(*it));
    }
    if (pHotNumberBar != nullptr) {
        pHotNumberBar->ClearAll();
        int taken = 0;
        // The order has the least frequent number first, so the hot ones are taken from its end.
        // With 5, 8, 20, 31 and two places, 31 is added first and then 20.
        for (auto it = order.rbegin(); it != order.rend() && taken < pHotNumberBar->NumbersToDraw; ++it, ++taken)
            addHotNumber(*it, hits(*it));
        pHotNumberBar->ReverseOrder();
    }
}

void TStatisticsFrame::addNumber(int number, const std::string& data)
{
    AddToViews(number, data);
    RefreshIfShown();
}

void TStatisticsFrame::SetNumbers(const std::vector<int>& numbers, const std::vector<int>& gameIds)
{
    // The new list replaces the old one. The hot and cold blocks are emptied too and not refilled
    // here, so a caller that shows them has to call FillHotCold afterwards.
    ClearAll();
    for (size_t i = 0; i < numbers.size(); ++i)
        AddToViews(numbers[i], i < gameIds.size() ? MyUtils::int2str(gameIds[i]) : std::string());
    RefreshIfShown();
}

void TStatisticsFrame::AddToViews(int number, const std::string& data)
{
    // This only fills the widgets. The callers finish with RefreshIfShown, so a whole batch costs
    // one refresh.
    if (pInnerCircleBar != nullptr)
        pInnerCircleBar->addNumber(number);
    if (pInnerNumberBar != nullptr)
        pInnerNumberBar->AddNumber(number, data);
    if (pLastWinNumber != nullptr)
        pLastWinNumber->AddNumber(number, 0);
}

void TStatisticsFrame::RefreshIfShown()
{
    // A hidden frame needs no refresh now, because OnShow reads the history, and the shares if it
    // has their labels, anew.
    if (!isVisible())
        return;
    // The shares are read again from the database; they are not worked out from the numbers just
    // added.
    updateStatProcents();
    if (pInnerCircleBar != nullptr)
        pInnerCircleBar->refreshCircleBar();
}

void TStatisticsFrame::addHotNumber(int number, const std::string& data)
{
    if (pHotNumberBar != nullptr)
        pHotNumberBar->AddNumber(number, data);
}

void TStatisticsFrame::addColdNumber(int number, const std::string& data)
{
    if (pColdNumberBar != nullptr)
        pColdNumberBar->AddNumber(number, data);
}

void TStatisticsFrame::ClearAll()
{
    // The last-number display is of another type than these blocks, so it cannot join the list and
    // is cleared separately below.
    for (TStyleNumberBlock* block : {pInnerNumberBar, pHotNumberBar, pColdNumberBar})
        if (block != nullptr)
            block->ClearAll();
    if (pLastWinNumber != nullptr)
        pLastWinNumber->ClearAll();
    if (pInnerCircleBar != nullptr)
        pInnerCircleBar->clearNumbers();
}
