/*
 * Shows the latest jackpots as a table of value, time and winners, read anew from the database at
 * each Show. The constructor builds one of two layouts, depending on the terminal flavour, and a
 * closing button over the whole panel. Show fills the table and starts a timed task that calls
 * _Hide repeatedly; the panel closes when that task reaches its run limit or when an action event
 * arrives first. Without the database module nothing is built and Show returns -1.
 */
#include "terminal/gui/player/TJackpotHistoryPanel.h"

#include <algorithm>
#include <cstdio>

#include "MyUtilsImages.h"
#include "MyUtilsTime.h"
#include "MyUtilsUTF8.h"
#include "TAnyGameClient.h"
#include "TAppGuiModule.h"
#include "TApplication.h"
#include "TDBManager.h"
#include "TLangMessages.h"
#include "TTaskAdapters.h"
#include "terminal/gui/comp/SDLTrueTypeFont.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleGlyphLabel.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleListBox.h"

using tavik_sdl2::pApp;

namespace {

// Looks the text up at every call and falls back to the given default while no message table is
// set.
std::string PlayerText(int id, const std::string& def)
{
    return TPanelBase::pLangMessages ? TPanelBase::pLangMessages->GetMessage2(id, def) : def;
}

bool IsUDN()
{
    return tavik_sdl2::TerminalFlavour == tavik_sdl2::UDN_FLAVOUR;
}

} // namespace

TJackpotHistoryPanel::TJackpotHistoryPanel(gcn::Container* parent, int x, int y, int w, int h)
    : TPanelBase(parent, x, y, w, h)
{
    if (pApp != nullptr)
        pDBMngr = dynamic_cast<TDBManager*>(pApp->GetModuleByName("DBManager1"));
    if (pDBMngr == nullptr) {
        std::printf("Cannot get pDBMngr\n");
        // Leaving here keeps the list unset, which Show tests. Past this point pApp is known to be
        // set, since the module came from it.
        return;
    }
    SetBackgroundImage(gcn::Image::Lend("JackpotHistory.png"));
    pFont = new gcn::SDLTrueTypeFont(MyUtils::ImageDir() + "AppFont.ttf", 22);
    pFontBold = new gcn::SDLTrueTypeFont(MyUtils::ImageDir() + "AppFontBold.ttf", 22);
    SDL_Renderer* renderer = (pApp->GUI() != nullptr) ? pApp->GUI()->GetRenderer() : nullptr;
    // The glyph labels exist only in this flavour and the plain history label only in the other,
    // so later code tests each pointer before using it.
    if (IsUDN()) {
        mHistoryLabel = new TStyleGlyphLabel(this, renderer, 162, 298, 1594, 80,
                                             MyUtils::ToUppercase(PlayerText(1557, "Jackpot History")),
                                             "/Fonts/HelveticaBold40px_InfoText", "TStatisticsFrame::CloseLabel");
        mCloseLabel = new TStyleGlyphLabel(this, renderer, 162, 903, 1594, 32,
                                           MyUtils::ToUppercase(PlayerText(1564, "Touch anywhere to close")),
                                           "/Fonts/HelveticaBold40px_InfoText", "TStatisticsFrame::CloseLabel");
        pListBoxStats = new TStyleListBox(this, 170, 400, 1594, 514, 3, 15, 0, 0);
    } else {
        pHistoryLabel = AddLabel(MyUtils::ToUppercase(PlayerText(1557, "Jackpot History")), 0, 370, w, 45,
                                 gcn::Color(205, 165, 0));
        pHistoryLabel->setFont(pFontBold);
        pHistoryLabel->setAlignment(gcn::Graphics::CENTER);
        pHistoryLabel->setShadow(true, 1, gcn::Color(255, 255, 255));
        pListBoxStats = new TStyleListBox(this, 150, 500, w - 20, 514, 3, 15, 0, 0);
    }
    pListBoxStats->requestMoveToTop();
    pListBoxStats->ShowNow();
    // Covers the full panel and gets no pictures, so it acts as an unseen touch area.
    pBtnClose = AddButton("btnClose", "", 0, 0, w, h, pPanelBigButtons, "", gcn::Color(255, 255, 255));
    if (pBtnClose != nullptr) {
        pBtnClose->setNormalImage(nullptr);
        pBtnClose->setDownImage(nullptr);
        pBtnClose->setDisabledImage(nullptr);
        pBtnClose->setHighImage(nullptr);
        pBtnClose->ClickSound = "menu_back.wav";
    }
    mpTask = pApp->AddTimedTask(new tavik_sdl2::TtthMember<TJackpotHistoryPanel, int>(
                                    this, &TJackpotHistoryPanel::_Hide, 1000,
                                    tavik_sdl2::TTimedTaskHandler::ENDLESS, "TJackpotHistoryPanel::Hide, 1000"),
                                tavik_sdl2::TASK_NORMAL);
    // The task stays idle until Show enables it.
    if (mpTask != nullptr)
        mpTask->Disable();
    setVisible(false);
}

TJackpotHistoryPanel::~TJackpotHistoryPanel()
{
    // The task is bound to this panel: it must not outlive it.
    if (pApp != nullptr)
        pApp->RemoveTimedTasksOf(this);
    delete pFont;
    pFont = nullptr;
    delete pFontBold;
    pFontBold = nullptr;
}

int TJackpotHistoryPanel::Show()
{
    if (pListBoxStats == nullptr || pDBMngr == nullptr)
        return -1;
    // Clears what an earlier Show left, as the new result may be shorter. Column 0 tells whether a
    // line was used, because its value text contains at least a space.
    for (int line = 1; line < 15; ++line)
        if (!pListBoxStats->GetCellCaption(0, line).empty())
            for (int column = 0; column < 3; ++column)
                pListBoxStats->SetCellCaption(column, line, "", 0);
    std::vector<int64_t> values;
    std::vector<std::string> winners;
    std::vector<std::string> times;
    // The lambda fills the three local vectors by reference, so the call has to finish before they
    // are read below. If nothing is read they stay empty and only the headings are written.
    pDBMngr->ExecuteSync(
        [&](TGameDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) { srv->jGetHistory("", values, winners, times); },
        0, false, true, false);
    // Captions are set again at each Show, so they follow a change of the message table since
    // construction.
    if (mHistoryLabel != nullptr)
        mHistoryLabel->SetText(MyUtils::ToUppercase(PlayerText(1557, "Jackpot History")), 0);
    if (mCloseLabel != nullptr)
        mCloseLabel->SetText(MyUtils::ToUppercase(PlayerText(1564, "Touch anywhere to close")), 0);
    if (pHistoryLabel != nullptr)
        pHistoryLabel->setCaption(MyUtils::ToUppercase(PlayerText(1557, "Jackpot History")), 0);
    // The shortest vector decides, so the r - 1 index below stays inside all three: 5 values, 4
    // winners and 5 times give 4 rows.
    const size_t rows = std::min({values.size(), winners.size(), times.size()});
    const int n = static_cast<int>(std::min<size_t>(rows, MAX_ROWS));
    const bool udn = IsUDN();
    // Column 0 keeps its present x. Columns 1 and 2 have fixed places: 310 + 300 or 210 + 400 both
    // end at 610, ten short of the last column at 620.
    const int xs[3] = {pListBoxStats->GetCellX(0, 0), udn ? 310 : 210, 620};
    const int widths[3] = {udn ? 300 : 200, udn ? 300 : 400, udn ? 970 : 640};
    // Runs to n inclusive because row 0 is the heading; jackpot r - 1 lands in row r.
    for (int r = 0; r <= n; ++r) {
        for (int c = 0; c < 3; ++c) {
            pListBoxStats->SetCellWidth(c, r, widths[c]);
            pListBoxStats->SetCellX(c, r, xs[c]);
            pListBoxStats->SetCellAligment(c, r, 1);
            pListBoxStats->SetCellFont(c, r, pFontBold);
        }
        if (r == 0) {
            static const int ids[3] = {1558, 1559, 1560};
            static const char* const defaults[3] = {"Jackpot Value", "Jackpot Time", "Jackpot Winners"};
            for (int c = 0; c < 3; ++c) {
                pListBoxStats->SetCellHeight(c, 0, 40);
                pListBoxStats->SetCellCaption(c, 0, PlayerText(ids[c], defaults[c]), 0);
                if (udn)
                    pListBoxStats->SetCellFontColor(c, 0, gcn::Color(192, 192, 192));
            }
            continue;
        }
        // Odd rows get the light text and even rows the darker grey, so neighbouring lines stay
        // distinct.
        const gcn::Color shade = (r % 2 == 1) ? gcn::Color(242, 242, 242, 255) : gcn::Color(128, 128, 128, 255);
        for (int c = 0; c < 3; ++c)
            pListBoxStats->SetCellFontColor(c, r, shade);
        const int64_t cents = values[r - 1];
        std::string value;
        // Credits need the client for the conversion; without one the amount is shown as money,
        // where 12345 cents become 123.45.
        if (pShowPlayerBalanceInCredit && TPanelBase::pClient != nullptr)
            value = MyUtils::int2str(TPanelBase::pClient->MoneyCentsToCredit(cents)) + " " + InLineText(709, "Credit");
        else
            value = MyUtils::currency2string(static_cast<double>(cents) / 100.0) + " " +
                    MyUtils::ToUppercase(TPanelBase::Currency);
        pListBoxStats->SetCellCaption(0, r, value, 0);
        pListBoxStats->SetCellCaption(1, r, times[r - 1], 0);
        pListBoxStats->SetCellCaption(2, r, winners[r - 1], 0);
    }
    if (mpTask != nullptr) {
        // The limit is set before the task is enabled, because _Hide compares its run counter with
        // it.
        mpTask->SetExecutionsLimit(AUTO_CLOSE_RUNS);
        mpTask->Enable();
    }
    return TPanelBase::Show();
}

int TJackpotHistoryPanel::_Hide()
{
    // Earlier runs do nothing; the run that reaches the limit stops the task and then closes the
    // panel.
    if (mpTask != nullptr && mpTask->GetExecutionCounter() >= mpTask->GetExecutionLimit()) {
        mpTask->Disable();
        Hide();
    }
    return 0;
}

// The event itself is not examined. The task is stopped first, or it would go on running behind
// the closed panel until its limit and call Hide again.
void TJackpotHistoryPanel::action(const gcn::ActionEvent&)
{
    // Any touch or key closes it at once.
    if (mpTask != nullptr)
        mpTask->Disable();
    Hide();
}

void TJackpotHistoryPanel::draw(gcn::Graphics* graphics)
{
    if (!isVisible())
        return;
    // The panel's Alpha is copied to the glyph labels and the list before the base draws, so they
    // fade in step with the panel in the same frame.
    if (mCloseLabel != nullptr)
        mCloseLabel->setAlpha(Alpha);
    if (mHistoryLabel != nullptr)
        mHistoryLabel->setAlpha(Alpha);
    if (pListBoxStats != nullptr)
        pListBoxStats->Alpha = Alpha;
    TPanelBase::draw(graphics);
}
