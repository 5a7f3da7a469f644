/*
 * Shows a log of daily or monthly totals on three grid pages, for this station or for every
 * station. Constant tables hold what differs between the two periods and which columns each page
 * has, and the constructor builds the grids and the period slider from them. A refresh fills one
 * parameterised statement from the period, the filter and the chosen count, then rewrites the
 * title. The count lives in mCount: logic() copies it from the slider and refreshes after a delay,
 * while the pay key steps it and refreshes at once.
 */
#include "terminal/gui/operator/TPBTotalLogPanel.h"

#include <algorithm>

#include "terminal/gui/widgets/TDBGrid.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleSlider.h"

namespace {

constexpr unsigned kLeft = 0;
constexpr unsigned kRight = 2;
constexpr int kRest = -1;

// What sets one period apart from the other. The start value has to be one of counts, since it is
// also the slider's first position.
struct PeriodInfo {
    int start;
    std::vector<int> counts;
    const char* procedure;
    const char* oneStation;
    const char* allStations;
    uint32_t delayMs;
    const char* taskName;
    const char* defaults[4]; // messages 817 to 820 on a language change
};

// Indexed directly by the Period value, so the rows must stay in the order of that enum.
const PeriodInfo kPeriods[] = {
    {5, {3, 5, 10, 15, 25, 30, 31, 45}, "LOG_TOTALS_ALL_DAILY2", " daily totals log [values are in ",
     "Gaming Machine daily totals log [values are in ", 800, "TPBTotalLogPanel::OnRefresh, 800",
     {"Total  Bet", "Total  Win", "Total  Payin", "Total Payout"}},
    {3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 18, 24, 30, 36}, "LOG_TOTALS_ALL_MONTHLY2",
     " monthly totals log [values are in ", "Gaming Machine monthly totals log [values are in ", 500,
     "TPBTotalLogPanel::OnRefresh, 800", {"Total Bet", "Total Win", "Total Payin", "Payout"}},
};

// One grid column. The field has to be among those BuildStatement selects, and a messageId above 0
// makes the caption follow the menu language.
struct Column {
    int messageId; // 0: a fixed caption
    const char* caption;
    const char* field;
    int width;
    bool money;
};

// The period's chooser: a number of days or months.
constexpr int kPeriodWidth = 100;

// The title bar's width the columns are drawn for (a page 1080 wide).
constexpr int kDesignTitleWidth = 1072;

const Column kDate{822, "Date", "RES_OP_DATE", 102, false};
// One statement serves all three pages, so each begins with the same date column. Entries copied
// from kDate share its field pointer, which the constructor compares to recognise the date.
const std::vector<Column> kPages[3] = {
    {kDate,
     {817, "Total Bet", "RES_BET", 140, true},
     {818, "Total Win", "RES_WIN", 140, true},
     {819, "Total Payin", "RES_IN", 140, true},
     {820, "Total Payout", "RES_OUT", 140, true},
     {821, "Profit", "RES_PROFIT", 140, true},
     // Percentages written as the money is, with its decimal separator.
     {0, "Payback", "RES_PAYBACK_PERCENT", 140, true},
     {0, "Profit/BET", "RES_BET_PROFIT_PERCENT", kRest, true}},
    {kDate,
     {0, "Bill In", "RES_BILL_IN", 140, true},
     {0, "Bill Out", "RES_BILL_OUT", 140, true},
     {0, "Coin In", "RES_COIN_IN", 140, true},
     {0, "Coin Out", "RES_COIN_OUT", 140, true},
     {0, "Attendant In", "RES_ATTENDANT_IN", 140, true},
     {0, "Attendant Out", "RES_ATTENDANT_OUT", 140, true},
     {0, "Jackpots Out", "RES_JACKPOTS_OUT", kRest, true}},
    {kDate,
     {0, "Ticket In", "RES_TICKET_IN", 240, true},
     {0, "Ticket Out", "RES_TICKET_OUT", 240, true},
     {0, "Electronic In", "RES_ELECTRONIC_IN", 240, true},
     {0, "Electronic Out", "RES_ELECTRONIC_OUT", kRest, true}},
};

} // namespace

TPBTotalLogPanel::TPBTotalLogPanel(gcn::Container* parent, int x, int y, int w, int h, Period period)
    : TLogBase(parent, x, y, w, h, kPeriodWidth), mPeriod(period), mCount(kPeriods[period].start)
{
    SetBackgroundImage(nullptr);
    bShowPleaseWait = false;
    // The base fits the page to a smaller screen: the columns are pressed
    // to its title bar, the sliders placed from its own edges.
    w = getWidth();
    h = getHeight();
    // Without a title bar the design width is assumed, which leaves the column widths as they are
    // in the table.
    const int titleWidth = pMyGrid->TitleBar != nullptr ? pMyGrid->TitleBar->getWidth() : kDesignTitleWidth;
    // The date keeps its width: its text is as long on every screen.
    const auto fitted = [titleWidth](const Column& column) {
        if (column.width == kRest || column.field == kDate.field || titleWidth >= kDesignTitleWidth)
            return column.width;
        // The date's 102 is taken off both widths before scaling. With a title bar of 800, a
        // column of 140 becomes 140 * 698 / 970 = 100, rounded down.
        return column.width * (titleWidth - kDate.width) / (kDesignTitleWidth - kDate.width);
    };
    // Page 0 is the grid the base already has; the others are added in table order, which
    // OnMenuLanguageChange relies on when it pairs kPages with pPageGrid.
    for (int page = 0; page < 3; ++page) {
        TDBGrid* grid = page == 0 ? pMyGrid : AddPage();
        grid->AutoGet = 0;
        for (const Column& column : kPages[page])
            grid->AddTitleColumn(column.messageId > 0 ? MenuText(column.messageId, column.caption) : column.caption,
                                 column.field, fitted(column), column.field == kDate.field ? kLeft : kRight,
                                 column.money);
    }
    FilterMode = 0;
    FilterModes = 2;
    // The values 0 and 1 are the filter modes: 0 asks for this station's ClientID, anything else
    // for all stations.
    pFilterSlideValue->AddValue("Only PLATF. " + StationNumber, "", 0);
    pFilterSlideValue->AddValue("All Platf.", "", 1);
    pFilterSlideValue->SetValue("", 0);

    // Beside the filter, never over it.
    pPeriodSlider = new TStyleSlider(this, FilterRowRight() - kPeriodWidth, h - 62, kPeriodWidth, 53, nullptr, false,
                                     false);
    PutValueAboveTrack(pPeriodSlider);
    for (int count : Counts())
        pPeriodSlider->AddValue(std::to_string(count), "", count);
    // Matches the slider to mCount, so the first logic() pass sees no difference and schedules no
    // refresh.
    pPeriodSlider->SetValue("", mCount);
    pPeriodSlider->addActionListener(this);
    pPeriodSlider->addKeyListener(this);
    mpButtons.push_back(pPeriodSlider);
}

const std::vector<int>& TPBTotalLogPanel::Counts() const
{
    return kPeriods[mPeriod].counts;
}

int TPBTotalLogPanel::OnRefresh(bool disableCache)
{
    // Every station: the procedure's own marker, compared whole there.
    BuildStatement(mPeriod, FilterMode == 0 ? ClientID : std::string("TERMINAL_%"), mCount, disableCache,
                   *pMyDataSet);
    // The title names the filter and the currency, so it is rebuilt with each refresh and not just
    // on a page turn.
    return OnPageChange();
}

// Works on its arguments alone and only prepares the data set; it does not run the query.
void TPBTotalLogPanel::BuildStatement(Period period, const std::string& client, int count, bool disableCache,
                                      TDBDataSet& data)
{
    const PeriodInfo& info = kPeriods[period];
    data.DBSQL = "select RES_OP_DATE, RES_BET, RES_WIN, RES_IN, RES_OUT, RES_PROFIT,"
                        " RES_PAYBACK_PERCENT, RES_BET_PROFIT_PERCENT,"
                        " RES_BILL_IN, RES_BILL_OUT, RES_COIN_IN, RES_COIN_OUT, RES_ATTENDANT_IN,"
                        " RES_ATTENDANT_OUT, RES_TICKET_IN, RES_TICKET_OUT, RES_ELECTRONIC_IN, RES_ELECTRONIC_OUT,"
                        " RES_JACKPOTS_OUT from " +
                        std::string(info.procedure) + "(?, ?, ?)";
    // The same data set is used for each refresh, so old values are cleared first. The three that
    // follow must keep the order of the placeholders: client, count, then 1 to bypass the cache or
    // 0 to use it.
    data.ClearParams();
    data.AddParam(client);
    data.AddParam(count);
    data.AddParam(disableCache ? 1 : 0);
}

int TPBTotalLogPanel::OnPageChange()
{
    const PeriodInfo& info = kPeriods[mPeriod];
    // For station 7 and currency EUR the first daily page reads "PLATFORM 7 daily totals log
    // [values are in EUR where applicable] - Page 1 of 3" when three pages are active.
    std::string caption = FilterMode == 0 ? "PLATFORM " + StationNumber + info.oneStation : info.allStations;
    caption += Currency + " where applicable] - Page " + std::to_string(mPageIndex + 1) + " of " +
               std::to_string(mActivePagesCount);
    SetTitle(caption, HasButtonKeyboard() ? "press [ HELP ] or [ PAY ] to change filter" : "");
    return 0;
}

void TPBTotalLogPanel::logic()
{
    // The slider is compared on each pass. Taking over its value at once means one change asks for
    // one delayed refresh; a change made while the panel is hidden waits until it is shown.
    if (isVisible() && pPeriodSlider->isVisible() && pPeriodSlider->GetintValue() != mCount) {
        mCount = pPeriodSlider->GetintValue();
        const PeriodInfo& info = kPeriods[mPeriod];
        RefreshLater(info.delayMs, info.taskName);
    }
    TLogBase::logic();
}

void TPBTotalLogPanel::action(const gcn::ActionEvent& actionEvent)
{
    if (!isVisible())
        return;
    if (actionEvent.getId() == "btnPay") {
        const std::vector<int>& counts = Counts();
        auto it = std::find(counts.begin(), counts.end(), mCount);
        // Steps to the next count and wraps at the end: daily 5 goes to 10, and 45 back to 3. A
        // count not in the list also restarts at the first.
        mCount = (it == counts.end() || it + 1 == counts.end()) ? counts.front() : *(it + 1);
        // Set together with mCount, otherwise logic() would find a difference and put the old
        // slider value back.
        pPeriodSlider->SetValue("", mCount);
        RefreshData(false);
    }
    TLogBase::action(actionEvent);
}

void TPBTotalLogPanel::OnMenuLanguageChange()
{
    TLogBase::OnMenuLanguageChange();
    const PeriodInfo& info = kPeriods[mPeriod];
    for (int page = 0; page < mActivePagesCount && page < 3; ++page) {
        int number = 1;
        for (const Column& column : kPages[page]) {
            if (column.messageId > 0) {
                // Messages 817 to 820 map to defaults 0 to 3, whose wording depends on the period.
                // Others, such as 822 for the date (k = 5), fall back to the column's own caption.
                const int k = column.messageId - 817;
                const char* fallback = k >= 0 && k < 4 ? info.defaults[k] : column.caption;
                pPageGrid[page]->SetTitleColumnCaption(number, MenuText(column.messageId, fallback));
            }
            // Column numbers start at 1 and count the fixed captions too, or later captions would
            // land on the wrong column.
            ++number;
        }
    }
}
