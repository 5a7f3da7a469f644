/*
 * Shows two blocks of five money figures, one read under the station's client ID and one under the
 * machine-wide domain, and lets a permitted key reset the periodic set. ShowingMode picks the
 * title, the meters and the profit formula, and MyCounterID picks the periodic set; both are read
 * anew on each ShowData. Showing the page runs OnShow, which fills the labels, and then AfterShow,
 * which in lifetime mode queues the switch to the totals page. Button and deck events meet in
 * action(), and a confirmed reset goes through Reset(), which checks the key again before it
 * touches a meter.
 */
#include "terminal/gui/operator/TCountersPanel.h"

#include <algorithm>
#include <ctime>

#include "MyUtilsTime.h"
#include "MyUtilsUTF8.h"
#include "TAnyGameClient.h"
#include "TApplication.h"
#include "TDBManager.h"
#include "TGameDBSrv.h"
#include "TTaskAdapters.h"
#include "terminal/gui/operator/TTotalsAllLog.h"
#include "terminal/keys/TAdminKeySystem.h"
#include "terminal/meters/TCounterSystem.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleConfirmButton2.h"
#include "terminal/gui/comp/TStyleLabel.h"

using namespace tavik_sdl2;

namespace {

const gcn::Color kWhite(255, 255, 255);
// Design positions for a page 800 high; the constructor's at() scales them for a lower one.
const int kRowsY[5] = {105, 135, 165, 195, 225};
const int kMachineRowsY[5] = {345, 375, 405, 435, 465};
// Their sum is the balance that the periodic profit subtracts; the lifetime profit does not use
// them.
constexpr int kBalanceMeters[] = {10, 11, 12, 13, 14, 15};

// "BET" becomes "Bet".
std::string Word(const std::string& text)
{
    // The empty text is handled first because substr(1) on an empty string throws.
    const std::string upper = MyUtils::ToUppercase(text);
    return upper.empty() ? upper : upper.substr(0, 1) + MyUtils::ToLowercase(upper.substr(1));
}

} // namespace

TCountersPanel::TCountersPanel(gcn::Container* parent, int x, int y, int width, int height)
    : TMenuPanelBase(parent, x, y, width, height)
{
    // On a screen lower than the page its rows stand closer.
    TakeCountersPageLook(parent, y, height);
    const int h = getHeight();
    // Only vertical positions shrink, while sizes stay. At h = 600 the button row moves from 655
    // to 655 * 600 / 800 = 491. Multiplying before dividing keeps the integer result from
    // collapsing to 0.
    const auto at = [h](int designY) { return h >= kHeight ? designY : designY * h / kHeight; };
    pLblWndTitle = AddLabel("", 25, at(25), 445, 23, kWhite);
    pLblWndTitle->setAlignment(gcn::Graphics::CENTER);
    // Caption and value of a row share one y, so the pairs stay level at any scale. The index is
    // the row order that FillBlock writes: profit, in, out, bet, win.
    for (int row = 0; row < 5; ++row) {
        mStationCaptions[row] = AddLabel("", 30, at(kRowsY[row]), 165, 15, kWhite);
        mMachineCaptions[row] = AddLabel("", 30, at(kMachineRowsY[row]), 165, 15, kWhite);
        mStation[row] = AddLabel("", 136, at(kRowsY[row]), 310, 15, kWhite);
        mMachine[row] = AddLabel("", 136, at(kMachineRowsY[row]), 310, 15, kWhite);
        for (TStyleLabel* value : {mStation[row], mMachine[row]}) {
            value->setAlignment(gcn::Graphics::RIGHT);
            value->setResizeMode(TStyleLabel::NONE, TStyleLabel::AUTOSIZE);
        }
    }
    pLblLastResetInfo = AddLabel("", 10, at(550), 460, 23, kWhite);
    pLblLastResetInfo->setAlignment(gcn::Graphics::CENTER);
    pLblCurrentDateTime = AddLabel("1.1.2000 00:00:00", 10, at(740), 460, 23, kWhite);
    pLblCurrentDateTime->setAlignment(gcn::Graphics::CENTER);
    // The ids btnClear, btnRepeat and btnHelp are what action() compares, so an id changed here
    // must be changed there too.
    pBtnExit = AddButton("btnClear", "Exit", 16, at(655), 140, 54, pPanelBigButtons, "[ CLR ]", kWhite);
    if (pBtnExit != nullptr)
        pBtnExit->ClickSound = "menu_back.wav";
    pBtnReset = AddConfirmButton("btnRepeat", "Reset", 170, at(655), 140, 54, pPanelBigButtons, "[ RPT ]", kWhite);
    if (pBtnReset != nullptr) {
        pBtnReset->ClickSound = "menu_validate.wav";
        pBtnReset->mAfterFistPressCaption = "Confirm?";
    }
    btnMore = AddButton("btnHelp", "Details..", 324, at(655), 140, 54, pPanelBigButtons, "[ HELP ]", kWhite);
    // This gives the captions created empty above their text. It uses the title and row labels
    // without a null check, so it has to stay behind their creation.
    OnMenuLanguageChange();
}

TCountersPanel::~TCountersPanel()
{
    // A hand-over still waiting must never reach a page that is gone.
    if (pApp != nullptr)
        pApp->RemoveTimedTasksOf(this);
}

int TCountersPanel::CounterSetBase(int counterId)
{
    // The four counters follow one another from the base: id 5 gives in 201, out 202, bet 203 and
    // win 204. Ids without a case of their own, the initial 0 among them, share 105 to 108.
    switch (counterId) {
    case 1: return 101;
    case 5: return 201;
    case 6: return 205;
    default: return 105;
    }
}

bool TCountersPanel::ReadCounter(TGameDBSrv* srv, const std::string& clientID, int index, int64_t& value,
                                 std::string* countingFrom)
{
    constexpr int kNoCountingFrom = -5;
    int64_t read = 0;
    const int result = srv->GetCounter(clientID, index, &read, countingFrom);
    // The value is written even when the read failed, so a caller has to look at the returned flag
    // before using it.
    value = read;
    return result == 0 || result == kNoCountingFrom;
}

std::string TCountersPanel::MoneyText(int64_t credits, bool profit) const
{
    // Without a client there is no conversion, and the credit count itself is formatted as the
    // amount.
    const double money = pClient != nullptr ? pClient->CreditToMoney(credits) : static_cast<double>(credits);
    // Only a profit above zero gets the sign; zero and a loss go out as currency2string writes
    // them.
    return (profit && credits > 0 ? "+" : "") + MyUtils::currency2string(money);
}

void TCountersPanel::FillBlock(TStyleLabel* const* labels, const std::string& clientID)
{
    const int base = CounterSetBase(MyCounterID);
    const bool periodic = ShowingMode == CUSTOM_COUNTERS;
    // ok starts as false, so a Read that nobody filled, as when there is no database manager,
    // counts as a failed read below.
    struct Read {
        bool ok = false;
        int64_t balance = 0, in = 0, out = 0, bet = 0, win = 0, rounded = 0;
        std::string from;
    };
    Read read;
    if (pDBMngr != nullptr) {
        read = pDBMngr->ExecuteSync<Read>(
            [&](TGameDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) {
                Read r;
                bool ok = true;
                auto get = [&](int index, int64_t& value, std::string* from) {
                    // ReadCounter stands left of && so that it runs even after an earlier failure;
                    // one failure still keeps ok false to the end.
                    ok = ReadCounter(srv, clientID, index, value, from) && ok;
                };
                // Only the In counter of the periodic set delivers the counting-from time, which
                // then stands for the whole set. The lifetime branch leaves both balance and from
                // at their defaults.
                if (periodic) {
                    for (int meter : kBalanceMeters) {
                        int64_t v = 0;
                        get(meter, v, nullptr);
                        r.balance += v;
                    }
                    get(base, r.in, &r.from);
                    get(base + 1, r.out, nullptr);
                    get(base + 2, r.bet, nullptr);
                    get(base + 3, r.win, nullptr);
                } else {
                    get(51, r.in, nullptr);
                    get(52, r.out, nullptr);
                    get(53, r.bet, nullptr);
                    get(54, r.win, nullptr);
                    get(826, r.rounded, nullptr);
                }
                r.ok = ok;
                return r;
            },
            Read(), 0, false, true, false);
    }
    // A single failed counter blanks all five rows, because the profit is worked out from several
    // of them.
    if (!read.ok) {
        // A failed read shows nothing rather than figures of before.
        for (int row = 0; row < 5; ++row)
            labels[row]->setCaption("");
        return;
    }
    // Periodic example: in 10000, out 4000, balance 1500 give 4500 credits. Lifetime example: bet
    // 20000, win 18500, rounded 30 give 1530 credits.
    const int64_t profit = periodic ? read.in - read.out - read.balance : read.bet - read.win + read.rounded;
    labels[0]->setCaption(MoneyText(profit, true));
    labels[1]->setCaption(MoneyText(read.in, false));
    labels[2]->setCaption(MoneyText(read.out, false));
    labels[3]->setCaption(MoneyText(read.bet, false));
    labels[4]->setCaption(MoneyText(read.win, false));
    // The last reset is this station's: the machine's meters are every
    // station's together, each reset on its own.
    if (periodic && !read.from.empty() && labels == mStation)
        mCountingFrom = read.from;
}

int TCountersPanel::ShowData()
{
    const bool periodic = ShowingMode == CUSTOM_COUNTERS;
    pLblWndTitle->setCaption((periodic ? MenuText(902, "Custom Counters") : MenuText(901, "Lifetime Counters")) +
                             " [" + Currency + "]");
    // FillBlock sets this only when it has a time to store, so without clearing it a time from an
    // earlier display would stay on the page.
    mCountingFrom.clear();
    FillBlock(mStation, pApp != nullptr ? pApp->ClientID() : std::string());
    FillBlock(mMachine, pApp != nullptr ? pApp->GetGlobalDomain() : std::string("GLOBAL"));
    if (periodic) {
        // Sixteen characters hold a time down to the minute when it is written as YYYY-MM-DD
        // HH:MM:SS. An empty string may be cut at position 0 too, and then shows as NOW.
        const std::string when = mCountingFrom.substr(0, 16);
        pLblLastResetInfo->setCaption(MenuText(719, "Last reset at:") + " " + (when.empty() ? " NOW " : when));
    } else {
        pLblLastResetInfo->setCaption("");
    }
    char stamp[32];
    const time_t now = time(nullptr);
    struct tm local {};
    localtime_r(&now, &local);
    // The format yields year, month, day, hour and minute, which is 16 characters for a four-digit
    // year and fits the buffer. The label changes only with ShowData and does not run on like a
    // clock.
    strftime(stamp, sizeof stamp, "%F %R", &local);
    pLblCurrentDateTime->setCaption(stamp);
    // The qualified setVisible call skips overrides and shows the page at once. Reset() cannot get
    // here through its own ShowData call, since it requires the custom mode.
    if (!periodic) {
        // The lifetime figures of every station are the totals page's: it
        // takes this page's place once this page has come up.
        TPanelBase::setVisible(true);
        ShowMessage("", MenuText(787, "Please wait..."), "", 300);
    }
    return 0;
}

void TCountersPanel::OpenTotals()
{
    // The totals page is built once and used again on later calls. It goes into this page's
    // parent, so it is a sibling that can take this page's place.
    if (pTotalsAllLog == nullptr) {
        TAppParam* width = pApp != nullptr ? pApp->GetParam("ScreenW", 15) : nullptr;
        // A 1280 wide page is centred on a 1920 screen by (1920 - 1280) / 2 = 320. The y of 28 is
        // half of 1080 - 1024, and UDN_FLAVOUR lifts it to 8. Other widths start at 0, 0.
        const bool wide = width != nullptr && !width->IsNull() && width->AsInteger(0) == 1920;
        const int up = TerminalFlavour == UDN_FLAVOUR ? 20 : 0;
        pTotalsAllLog = new TTotalsAllLog(getParent() != nullptr ? static_cast<gcn::Container*>(getParent()) : this,
                                          wide ? 320 : 0, wide ? 28 - up : 0, 1280, 1024);
    }
    // The task holds a bare pointer to this page, which is why the destructor removes its tasks.
    // ShowTotals checks the state again when the task fires, as the page may have begun to close
    // by then.
    if (pApp != nullptr)
        pApp->AddTimedTask(new TtthMember<TCountersPanel, void>(this, &TCountersPanel::ShowTotals, 30,
                                                                 TTimedTaskHandler::EXECUTE_ONCE,
                                                                 "TTotalsAllLog::Show, 30"),
                           TASK_NORMAL);
    ShowMessage("", MenuText(787, "Please wait..."), "", 100);
}

void TCountersPanel::ShowTotals()
{
    // A page of its own in this page's place: its Exit leads back, and the
    // menu does not come up over it. Not once the menu closed meanwhile.
    if (pTotalsAllLog != nullptr && isVisible() && !IsFadingOut())
        OpenPage(pTotalsAllLog);
}

int TCountersPanel::AfterShow()
{
    if (ShowingMode == LIFETIME_COUNTERS)
        OpenTotals();
    return 0;
}

void TCountersPanel::ReturnFromPage()
{
    // The lifetime mode only handed over: back to the menu that opened it.
    if (ShowingMode == LIFETIME_COUNTERS)
        BackToOpener();
    else
        Show();
}

bool TCountersPanel::ResetAllowed() const
{
    // The null test has to come before the two calls on the key system. logic() splits the same
    // conditions: mode and right decide whether the button shows, authentication whether it is
    // enabled.
    return ShowingMode == CUSTOM_COUNTERS && pAdminKeySystem != nullptr &&
           pAdminKeySystem->KeyHasPermissionFor(RESET_RIGHT, 0) && pAdminKeySystem->IsKeyAuthenticatedAtTheMoment(true);
}

void TCountersPanel::logic()
{
    if (!isVisible())
        return;
    // Worked out on each pass, so a key put in or pulled while the page is open changes the button
    // without a new show.
    if (pBtnReset != nullptr) {
        pBtnReset->setVisible(ShowingMode == CUSTOM_COUNTERS && pAdminKeySystem != nullptr &&
                              pAdminKeySystem->KeyHasPermissionFor(RESET_RIGHT, 0));
        pBtnReset->setEnabled(pAdminKeySystem != nullptr && pAdminKeySystem->IsKeyAuthenticatedAtTheMoment(true));
    }
    if (btnMore != nullptr)
        btnMore->setVisible(ShowingMode != CUSTOM_COUNTERS);
    TMenuPanelBase::logic();
}

void TCountersPanel::Reset()
{
    // Cleared before the checks, so a refused reset cannot leave the success of an earlier one
    // standing.
    mLastResetOK = false;
    if (!ResetAllowed() || pCounterSys == nullptr || pDBMngr == nullptr)
        return;
    const int base = CounterSetBase(MyCounterID);
    TCounterSystem* meters = pCounterSys;
    // The lambda takes copies of the pointer and the base and needs nothing else of the page. The
    // argument 4 equals four failures, so if it comes back as the result it also counts as a
    // failed reset.
    const int failed = pDBMngr->ExecuteSync<int>(
        [meters, base](TGameDBSrv*, IBPP::Statement&, IBPP::Transaction&) {
            int failures = 0;
            // All four counters are tried even when one fails. With MyCounterID 6 these are 205 to
            // 208.
            for (int k = 0; k < 4; ++k)
                failures += meters->ResetCounter(base + k, 0) != 0 ? 1 : 0;
            return failures;
        },
        4, 0, false, true, false);
    mLastResetOK = failed == 0;
    if (mLastResetOK) {
        if (pApp != nullptr)
            pApp->GenerateAction("CountersSoftReset", nullptr, ACTION_ANY);
    } else {
        ShowMessage("", MenuText(714, "Reset") + ": ERROR", "", 3000);
    }
    // Read again after a failure as well, so the page shows what the meters hold now.
    ShowData();
}

void TCountersPanel::action(const gcn::ActionEvent& actionEvent)
{
    if (!isVisible())
        return;
    const std::string& id = actionEvent.getId();
    if (id == "btnClear") {
        Hide();
    } else if (id == "btnHelp") {
        OpenTotals();
    } else if (id == "btnRepeat") {
        // The deck key sends this id even while the button is hidden, so visibility is tested
        // before anything else.
        if (pBtnReset == nullptr || !pBtnReset->isVisible())
            return;
        // A button of the deck arms and confirms the reset like two touches.
        if (actionEvent.getSource() != pBtnReset) {
            // The forwarded event names the button as its source. What the button raises after the
            // confirmation therefore passes the source test above and reaches Reset(), while a
            // deck press by itself never does.
            pBtnReset->action(gcn::ActionEvent(pBtnReset, pBtnReset->getActionEventId()));
            return;
        }
        Reset();
    } else {
        TMenuPanelBase::action(actionEvent);
    }
}

int TCountersPanel::OnShow()
{
    if (pApp != nullptr)
        pApp->GenerateAction("DigitalCountersShow", nullptr, ACTION_ANY);
    ShowData();
    return 0;
}

int TCountersPanel::OnHide()
{
    // Hiding a page that is already hidden announces nothing.
    if (isVisible() && pApp != nullptr)
        pApp->GenerateAction("DigitalCountersHide", nullptr, ACTION_ANY);
    return 0;
}

void TCountersPanel::OnMenuLanguageChange()
{
    // A provisional title: ShowData replaces it with the one for the mode and adds the currency.
    pLblWndTitle->setCaption(MenuText(902, "Custom Counters"));
    const std::string captions[5] = {"", MenuText(637, "PayIN") + ":", MenuText(639, "PayOUT") + ":",
                                     Word(MenuText(1013, "BET")) + ":", Word(MenuText(1012, "WIN")) + ":"};
    // Starts at 1 because the profit row is worded differently in the two blocks and is set after
    // the loop.
    for (int row = 1; row < 5; ++row) {
        mStationCaptions[row]->setCaption(captions[row]);
        mMachineCaptions[row]->setCaption(captions[row]);
    }
    mStationCaptions[0]->setCaption(MenuText(1585, "Terminal Profit") + ":");
    mMachineCaptions[0]->setCaption(MenuText(1586, "Machine Profit") + ":");
    if (pBtnReset != nullptr)
        pBtnReset->setCaption(MenuText(714, "Reset"), 0);
    if (pBtnExit != nullptr)
        pBtnExit->setCaption(MenuText(608, "Exit"), 0);
    if (btnMore != nullptr)
        btnMore->setCaption(MenuText(1710, "Details.."), 0);
}
