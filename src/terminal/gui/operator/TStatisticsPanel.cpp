/*
 * Shows how often each wheel number came up among the latest results, as a circle chart and a list
 * of percentages. drawLogic keeps time: it starts a history request when lastRefresh is 0 or older
 * than kReloadMs, and the answer reaches Apply, which fills chart, caption and list. mReading
 * blocks a second request while one is under way. A touch on the wheel only sets lastRefresh back
 * to 0, leaving the read itself to drawLogic.
 */
#include "terminal/gui/operator/TStatisticsPanel.h"

#include "MyUtilsTime.h"
#include "TApplication.h"
#include "Ticks.h"
#include "components/ComponentUtils.h"
#include "terminal/round/TRouletteClient.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleCircleBar.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleListBox.h"
#include "terminal/gui/panel/TResultHistoryRequest.h"

namespace {

constexpr uint32_t kReloadMs = 15000;
// 1000 results per number of the wheel.
constexpr int kResultsPerNumber = 1000;

} // namespace

TStatisticsPanel::TStatisticsPanel(gcn::Container* parent, int x, int y, int width, int height)
    : TSetupBase(parent, x, y, width, height)
{
    SaveNeedsRight({33});
    if (pLblCaption != nullptr)
        pLblCaption->setCaption(MenuText(914, "WIN NUMBER PERCENTAGE"), 0);

    const std::string picture = components::IntParam("IS_DOUBLE_ZERO") != 0 ? "/00_StatisticsWheel.png" : "/StatisticsWheel.png";
    // The wheel picture is a button sharing the id btnRepeat, so touching it refreshes. All four
    // states get the same image, so a press does not change its look.
    TStyleButton2* wheel = AddButton("btnRepeat", "", 10, 73, 557, 557, nullptr, "", gcn::Color(255, 255, 255));
    wheel->Line2Visible = false;
    const gcn::Image::Lent image = gcn::Image::Lend(picture);
    wheel->setDownImage(image);
    wheel->setHighImage(image);
    wheel->setNormalImage(image);
    wheel->setDisabledImage(image);

    // Four columns by 19 lines: two pairs of number and percentage, the layout
    // calculateNumbersStats writes to.
    pListBoxNumberStats = new TStyleListBox(this, width - 260, 65, 240, 580, 4, 19, 0, 0);
    pListBoxNumberStats->requestMoveToTop();
    pListBoxNumberStats->ShowNow();

    // The chart draws at its own place taken on the screen.
    int parentX = 0, parentY = 0;
    if (parent != nullptr)
        parent->getAbsolutePosition(parentX, parentY);
    const int screenW = components::IntParam("ScreenW");
    const bool overWheel = screenW == 1280 || screenW == 1920;
    pInnerCircleBar = new TStyleCircleBar(this, parentX + x + (overWheel ? 110 : 212),
                                          parentY + y + (overWheel ? 175 : 205), 356, 356,
                                          components::IntParam("IS_DOUBLE_ZERO") != 0 ? 1 : 0, getFont());
    // The chart lies over the wheel: a touch on it refreshes as the wheel's does.
    pInnerCircleBar->setMouseInput(gcn::Widget::NONE);
    // Zero means a read is due, so the first drawLogic of the visible panel starts one at once.
    lastRefresh = 0;
    if (pBtnOK != nullptr)
        pBtnOK->setCaption(MenuText(611, "Refresh"), 0);
}

TStatisticsPanel::~TStatisticsPanel() = default;

void TStatisticsPanel::action(const gcn::ActionEvent& actionEvent)
{
    if (!isVisible())
        return;
    const std::string& id = actionEvent.getId();
    if (id == "btnRepeat") {
        // If a read is still running, the zero stays until its answer arrives, and a new read
        // follows then.
        lastRefresh = 0;
        ShowMessage("", MenuText(787, "Please wait..."), "", 1000);
    } else if (id == "btnClear") {
        TMenuPanelBase::Hide();
    }
}

void TStatisticsPanel::drawLogic(gcn::Graphics* graphics)
{
    if (!isVisible())
        return;
    const uint32_t now = tavik_sdl2::GetTicks();
    // The unsigned difference stays right when the tick counter wraps: from 4294967000 to 14800 it
    // gives 15096, which is above 15000.
    if (!mReading && (lastRefresh == 0 || static_cast<uint32_t>(now - lastRefresh) > kReloadMs)) {
        lastRefresh = now;
        updateCircleBar();
    }
    TPanelBase::drawLogic(graphics);
}

void TStatisticsPanel::draw(gcn::Graphics* graphics)
{
    // The list and the chart have an alpha of their own, so the panel's is passed on at each draw
    // to let them fade with it.
    if (pListBoxNumberStats != nullptr)
        pListBoxNumberStats->Alpha = Alpha;
    if (pInnerCircleBar != nullptr)
        pInnerCircleBar->setAlpha(Alpha);
    TPanelBase::draw(graphics);
}

void TStatisticsPanel::OnMenuLanguageChange()
{
    TSetupBase::OnMenuLanguageChange();
    if (pLblCaption != nullptr)
        pLblCaption->setCaption(MenuText(914, "WIN NUMBER PERCENTAGE"), 0);
    if (pBtnOK != nullptr)
        pBtnOK->setCaption(MenuText(611, "Refresh"), 0);
}

void TStatisticsPanel::updateCircleBar()
{
    if (pDBMngr == nullptr)
        return;
    TResultHistoryAsk ask;
    // 37000 results for a single-zero wheel, 38000 with a double zero.
    ask.count = (components::IntParam("IS_DOUBLE_ZERO") != 0 ? 38 : 37) * kResultsPerNumber;
    // Set before Start, so that an answer delivered during that call clears the flag afterwards
    // and not too early.
    mReading = true;
    TStatisticsPanel* self = this;
    // The callback holds a plain pointer to the panel and must not run once the panel is gone; the
    // watcher of mLife is handed over along with it.
    mLastRequest = TResultHistoryRequest::Start(dynamic_cast<TRouletteClient*>(pClient), ask,
                                                mLife.Watcher(),
                                                [self](const TResultHistory& history) { self->Apply(history); });
}

void TStatisticsPanel::Apply(const TResultHistory& history)
{
    // Cleared for an empty history too, otherwise drawLogic would never ask again.
    mReading = false;
    const int loaded = static_cast<int>(history.numbers.size());
    if (pInnerCircleBar != nullptr) {
        pInnerCircleBar->clearNumbers();
        // An empty read keeps a window: a size of 0 would mean no limit.
        pInnerCircleBar->SetMemorySize(loaded > 0 ? loaded : 1);
        for (int n : history.numbers)
            pInnerCircleBar->addNumber(n);
        pInnerCircleBar->refreshCircleBar();
    }
    if (pLblCaption != nullptr)
        pLblCaption->setCaption(MenuText(914, "WIN NUMBER PERCENTAGE") + " (" + MenuText(1573, "Based on last") + " " +
                                    MyUtils::int2str(loaded) + " " + MenuText(1574, "results") + ".)",
                                0);
    calculateNumbersStats(history.numbers);
}

void TStatisticsPanel::calculateNumbersStats(const std::vector<int>& results)
{
    if (pListBoxNumberStats == nullptr)
        return;
    const bool doubleZero = components::IntParam("IS_DOUBLE_ZERO") != 0;
    // Indexed by the number itself, with 37 standing for "00".
    int counts[38] = {};
    for (int n : results)
        if (n >= 0 && n <= 37)
            ++counts[n];
    const size_t all = results.size();
    int number = 0;
    for (int pair = 0; pair < 2; ++pair) {
        for (int line = 0; line < 19; ++line) {
            const int numberColumn = pair * 2;
            // Without a double zero there are 37 numbers for 38 places, so the last one is
            // blanked.
            if (pair == 1 && line == 18 && !doubleZero) {
                pListBoxNumberStats->SetCellCaption(numberColumn, line, "", 0);
                pListBoxNumberStats->SetCellCaption(numberColumn + 1, line, "", 0);
                continue;
            }
            const double share = all > 0 ? 100.0 * counts[number] / static_cast<double>(all) : 0.0;
            pListBoxNumberStats->SetCellWidth(numberColumn, line, 50);
            pListBoxNumberStats->SetCellCaption(numberColumn, line,
                                                (number == 37 ? std::string("00") : std::to_string(number)) + ":", 0);
            pListBoxNumberStats->SetCellAligment(numberColumn, line, gcn::Graphics::RIGHT);
            pListBoxNumberStats->SetCellWidth(numberColumn + 1, line, 70);
            pListBoxNumberStats->SetCellCaption(
                numberColumn + 1, line, share > 0 ? MyUtils::currency2string(share) + "%" : std::string("0,00%"), 0);
            pListBoxNumberStats->SetCellAligment(numberColumn + 1, line, gcn::Graphics::LEFT);
            ++number;
        }
    }
}
