/*
 * Runs a log page: one result set shown through one or more grids, with buttons, a filter slider
 * and paging. A refresh passes through stages: OnRefresh lets the concrete page prepare its query,
 * a wait message may follow, a one-shot timed task calls GridRefresh, and that defers the reload
 * to the draw. FilterMode is the mode last queried; logic() compares the slider with it, and the
 * help key advances both together. The visible grid and mPageIndex must change together, because
 * CurrentGrid() reads the index. The page owns the data set, the grids and their font, and its
 * timed tasks must be removed before these go.
 */
#include "terminal/gui/operator/TLogBase.h"

#include <algorithm>

#include <ctime>

#include "MyUtilsImages.h"
#include "TApplication.h"
#include "TDBApplication.h"
#include "TLangMessages.h"
#include "TTaskAdapters.h"
#include "terminal/gui/widgets/TDBGrid.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleSlider.h"

using tavik_sdl2::pApp;

namespace {

const gcn::Color kWhite(0xFFFFFF);
// The bottom row: the filter right of Exit and Refresh, choosers apart.
constexpr int kFilterLeft = 172;
constexpr int kChooserGap = 8;
// The title over the rows; with a hint under it both stand higher.
constexpr int kTitleY = 25;
constexpr int kTitleOverHintY = 3;
constexpr int kHintY = 27;
// A chooser's value over its track: the row's text height.
constexpr int kValueHeight = 20;

std::unique_ptr<gcn::SDLTrueTypeFont> LoadGridFont()
{
    // Tries the slim font at 15 first, then the other at 14. A failed load only moves the loop on,
    // so the exception below is thrown only when neither file loads.
    for (auto [file, size] : {std::pair{"AppFontSlim.ttf", 15}, std::pair{"AppFont.ttf", 14}}) {
        try {
            return std::make_unique<gcn::SDLTrueTypeFont>(MyUtils::ImageDir() + file, size);
        } catch (const gcn::Exception&) {
        }
    }
    throw GCN_EXCEPTION("Can not load font");
}

// A caption with a blank is split there into caption and second line.
void SplitCaption(TStyleButton2* button, const std::string& text)
{
    // Only the first blank splits, so "Next Page Down" becomes "Next" over "Page Down". Without a
    // blank the second line is emptied and hidden, or a change of language would leave the old
    // word standing.
    const size_t blank = text.find(' ');
    if (blank == std::string::npos) {
        button->setCaption(text, 0);
        button->setCaption2("");
        button->Line2Visible = false;
    } else {
        button->setCaption(text.substr(0, blank), 0);
        button->setCaption2(text.substr(blank + 1));
        button->Line2Visible = true;
    }
}

} // namespace

namespace {

// A page never reaches past its parent: on a smaller screen it takes the
// room left, its buttons at its own edges.
int Fitted(int size, int at, int room)
{
    // With a room of 600, a size of 800 at 100 shrinks to 500, and at 700 it becomes 0 rather than
    // -100. A room of 0 or less leaves the size as asked.
    return room > 0 && at + size > room ? std::max(room - at, 0) : size;
}

} // namespace

TLogBase::TLogBase(gcn::Container* parent, int x, int y, int w, int h, int besideFilter)
    : TMenuPanelBase(parent, x, y, parent != nullptr ? Fitted(w, x, parent->getWidth()) : w,
                     parent != nullptr ? Fitted(h, y, parent->getHeight()) : h)
{
    // The base may have received a fitted size, so the arguments are replaced by the real one.
    // Every position below is counted from w and h and would otherwise fall outside a shortened
    // page.
    w = getWidth();
    h = getHeight();
    SetBackgroundImage(pLogPanelImg);
    pLblCaption = AddLabel("LOG SHOW ", 25, kTitleY, w - 50, 23, kWhite);
    pLblCaption->setAlignment(gcn::Graphics::CENTER);
    pLblHint = AddLabel("", 25, kHintY, w - 50, 23, kWhite);
    pLblHint->setAlignment(gcn::Graphics::CENTER);
    pLblHint->setVisible(false);

    // One data set serves all grids: AddPage() hands the same pointer to each further page.
    pMyDataSet = new TDBDataSet();
    pMyDataSet->pDBMngr = pDBMngr;
    // The cast also gives null when there is no application, and StationNumber then stays empty.
    if (auto* app = dynamic_cast<TDBApplication*>(pApp))
        StationNumber = std::to_string(app->RegisteredInstance().Number);
    if (pApp != nullptr)
        ClientID = pApp->ClientID();
    // The grids get only the raw pointer. The destructor's body deletes them before this member is
    // released, so the font outlives its users.
    pGridFont = LoadGridFont();

    // The first grid is known by two names, pMyGrid and pPageGrid[0]. It is freed through the
    // array alone.
    pMyGrid = new TDBGrid(pMyDataSet, 40, 30, this, 6, 55, w - 6, h - 168, pGridFont.get());
    pPageGrid[0] = pMyGrid;
    ListenToGrid(pMyGrid);
    pDefaultFocused = pMyGrid->DBListBox;

    // The row's arrows stand left of the page keys in every style, on a
    // narrower page too; the deck style has its keys the other way round.
    const bool fyo = tavik_sdl2::TerminalFlavour == tavik_sdl2::FYO_FLAVOUR;
    // Label and place are swapped together: "<-" stands at w - 330 and "->" at w - 250 in both
    // styles. What differs is which key owns which arrow, so action() has to swap the row steps by
    // the same test.
    pBtnPrevVal = AddButton("btnRed", fyo ? "->" : "<-", fyo ? w - 250 : w - 330, h - 62, 80, 54, pPanelButtons,
                            "[ RED ]", kWhite);
    pBtnNextVal = AddButton("btnBlack", fyo ? "<-" : "->", fyo ? w - 330 : w - 250, h - 62, 80, 54, pPanelButtons,
                            "[ BLK ]", kWhite);
    pBtnPrevPage = AddButton("btnEven", MenuText(1750, "PrevPage"), w - 170, h - 62, 80, 54, pPanelButtons, "[ EVN ]",
                             kWhite);
    pBtnNextPage = AddButton("btnOdd", MenuText(1751, "NextPage"), w - 90, h - 62, 80, 54, pPanelButtons, "[ ODD ]",
                             kWhite);
    // Both stay hidden until Show() finds more than one page.
    pBtnPrevPage->setVisible(false);
    pBtnNextPage->setVisible(false);
    pBtnExit = AddButton("btnClear", MenuText(608, "Exit"), 10, h - 62, 80, 54, pPanelButtons, "[ CLR ]", kWhite);
    // A cabinet with a touch screen alone leaves the page by it.
    pBtnExit->ClickSound = "menu_back.wav";
    pBtnRefresh = AddButton("btnRepeat", MenuText(611, "Refresh"), 90, h - 62, 80, 54, pPanelButtons, "[ RPT ]", kWhite);
    pBtnRefresh->ClickSound = "menu_validate.wav";

    // The filter's chooser as wide as the row leaves it beside the page's
    // own chooser: its caption stands beside the knob, clear of the arrows.
    const int filterRoom = FilterRowRight() - kFilterLeft - (besideFilter > 0 ? besideFilter + kChooserGap : 0);
    // Needs the arrows in place, since FilterRowRight() reads their positions. For w = 1000 the
    // row ends at 662, which leaves 490 and is held to 330; with 200 kept beside it, 490 - 208
    // gives 282. The slider never gets narrower than 120, even where less room is left.
    pFilterSlideValue = new TStyleSlider(this, kFilterLeft, h - 62, std::clamp(filterRoom, 120, 330), 53, nullptr,
                                         false, false);
    PutValueAboveTrack(pFilterSlideValue);
    pFilterSlideValue->addActionListener(this);
    pFilterSlideValue->addKeyListener(this);
    pFilterSlideValue->SetValue("", 0);

    SetNavVisible(true);
    setFocusable(true);
    mpButtons.push_back(pFilterSlideValue);
    mActivePagesCount = 1;

    pLblCurrentDateTime = AddLabel("1.1.2000 00:00:00", 22, h - 88, w - 44, 23, kWhite);
    pLblCurrentDateTime->setAlignment(gcn::Graphics::CENTER);
    pLblCurrentDateTime->setVisible(false);
}

void TLogBase::PutValueAboveTrack(TStyleSlider* slider)
{
    // On the light track its shadowed letters read as two captions, one
    // over the other: above it they stand on the page's own dark ground.
    TStyleLabel* value = slider->valueLabel();
    value->setShadow(false, 0, gcn::Color(0, 0, 0, 255));
    value->setY(0);
    value->setHeight(kValueHeight);
    value->forceRedraw();
}

void TLogBase::SetTitle(const std::string& title, const std::string& hint)
{
    pLblCaption->setCaption(title);
    pLblCaption->setY(hint.empty() ? kTitleY : kTitleOverHintY);
    pLblHint->setCaption(hint);
    pLblHint->setVisible(!hint.empty());
}

int TLogBase::FilterRowRight() const
{
    // Which of the two arrow buttons stands further left depends on the style, so the smaller x is
    // taken.
    return std::min(pBtnPrevVal->getX(), pBtnNextVal->getX()) - kChooserGap;
}

TLogBase::~TLogBase()
{
    // A refresh still waiting must never reach a page that is gone.
    if (pApp != nullptr)
        pApp->RemoveTimedTasksOf(this);
    // Unused slots are null. Each grid leaves the container before it is deleted, so the container
    // keeps no pointer to it, and the data set the grids were built on goes last.
    for (TDBGrid* grid : pPageGrid)
        if (grid != nullptr) {
            remove(grid);
            delete grid;
        }
    delete pMyDataSet;
}

void TLogBase::ListenToGrid(TDBGrid* grid)
{
    grid->DBListBox->addKeyListener(this);
    grid->DBListBox->addActionListener(this);
}

TDBGrid* TLogBase::AddPage()
{
    // The page array is full: refused rather than written past its end.
    if (mActivePagesCount >= MAX_PAGES)
        return nullptr;
    // The new grid takes the first one's place and size and stays hidden until TurnPage() reaches
    // it. Its slot is the old count, so the count may rise only after the pointer is stored.
    auto* grid = new TDBGrid(pMyDataSet, 40, 30, this, pMyGrid->getX(), pMyGrid->getY(), pMyGrid->getWidth(),
                             pMyGrid->getHeight(), pGridFont.get());
    pPageGrid[mActivePagesCount] = grid;
    ListenToGrid(grid);
    grid->setVisible(false);
    ++mActivePagesCount;
    return grid;
}

void TLogBase::SetClient(int stationNumber, const std::string& clientID)
{
    StationNumber = std::to_string(stationNumber);
    ClientID = clientID;
    pFilterSlideValue->UpdateCaption("Only PLATF. " + StationNumber, "", 0);
}

int TLogBase::SetNavVisible(bool visible)
{
    pBtnNextVal->setVisible(visible);
    pBtnPrevVal->setVisible(visible);
    return 0;
}

int TLogBase::Show()
{
    char stamp[51] = {0};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof(stamp), "%F %R", &local);
    pLblCurrentDateTime->setCaption(stamp, 0);

    // Each showing starts again at page 0. Grid visibility, mPageIndex and the default focus are
    // set before OnPageChange(), so an override sees them in agreement.
    for (int i = 1; i < mActivePagesCount; ++i)
        pPageGrid[i]->setVisible(false);
    pMyGrid->setVisible(true);
    pDefaultFocused = pMyGrid->DBListBox;
    mPageIndex = 0;
    OnPageChange();
    pBtnNextPage->setVisible(mActivePagesCount > 1);
    pBtnPrevPage->setVisible(mActivePagesCount > 1);
    const int result = TMenuPanelBase::Show();
    // Opening the page always queries again, even with the filter unchanged.
    RefreshData(false);
    return result;
}

void TLogBase::logic()
{
    // FilterMode is stored before the refresh: OnRefresh() then sees the new mode, and the next
    // pass finds both equal and does not query again.
    if (isVisible() && pFilterSlideValue->isVisible() && pFilterSlideValue->GetintValue() != FilterMode) {
        FilterMode = pFilterSlideValue->GetintValue();
        RefreshData(false);
    }
    logicChildren();
}

void TLogBase::RefreshData(bool disableCache)
{
    // The query has to be set before the task reloads the grid 30 ms later. The cache flag goes no
    // further than this call.
    OnRefresh(disableCache);
    if (bShowPleaseWait)
        ShowMessage("", MenuText(787, "Please wait..."), "", 1000);
    if (pApp != nullptr)
        pApp->AddTimedTask(new tavik_sdl2::TtthMember<TLogBase, void>(this, &TLogBase::GridRefresh, 30,
                                                                        tavik_sdl2::TTimedTaskHandler::EXECUTE_ONCE,
                                                                        "TLogBase::GridRefresh, 30"),
                           tavik_sdl2::TASK_NORMAL);
}

void TLogBase::RefreshData(tavik_sdl2::TTimedTaskHandler*, void*)
{
    RefreshData(false);
}

void TLogBase::RefreshLater(uint32_t ms, const char* name)
{
    if (pApp == nullptr)
        return;
    // The kept pointer is tested for validity before it is used. With a wait of 500 ms, calls at 0
    // and 300 ms give one refresh at about 800 ms. While a task waits, the ms and name of later
    // calls are ignored.
    if (pLastDelayedRefreshTask != nullptr &&
        pApp->IsTimedTaskValid(pLastDelayedRefreshTask, tavik_sdl2::TASK_NORMAL)) {
        pLastDelayedRefreshTask->Enable();
        return;
    }
    pLastDelayedRefreshTask = pApp->AddTimedTask(
        new tavik_sdl2::TtthMember<TLogBase, void>(this, &TLogBase::DelayedRefresh, ms,
                                                    tavik_sdl2::TTimedTaskHandler::EXECUTE_ONCE, name),
        tavik_sdl2::TASK_NORMAL);
}

void TLogBase::DelayedRefresh()
{
    // Cleared before the refresh, so RefreshPending() is already false inside OnRefresh(), and a
    // RefreshLater() from there makes a new task.
    pLastDelayedRefreshTask = nullptr;
    RefreshData(false);
}

void TLogBase::GridRefresh()
{
    if (pApp == nullptr)
        return;
    // Reload and follow-up share one deferred step, so OnAfterGridRefresh() selects among the new
    // rows and not the old ones.
    DeferToDrawWhileAlive([this] {
        pMyGrid->Refresh();
        OnAfterGridRefresh();
    });
}

int TLogBase::OnAfterGridRefresh()
{
    pMyGrid->SelectFirst();
    return 0;
}

void TLogBase::TurnPage(int step)
{
    int visible = -1;
    for (int i = 0; i < mActivePagesCount; ++i)
        if (pPageGrid[i] != nullptr && pPageGrid[i]->isVisible()) {
            visible = i;
            break;
        }
    if (visible < 0)
        return;
    // Adding the count keeps a step back from going negative: with three pages, -1 from page 0
    // gives (0 - 1 + 3) % 3 = 2.
    const int next = (visible + step + mActivePagesCount) % mActivePagesCount;
    TDBGrid* old = pPageGrid[visible];
    TDBGrid* shown = pPageGrid[next];
    shown->setVisible(true);
    // The grids show the same rows, so the selected row is carried over. With a single page old
    // and shown are the same grid, which the test below keeps from being hidden.
    shown->DBListBox->setSelected(old->DBListBox->getSelected());
    if (shown != old)
        old->setVisible(false);
    mPageIndex = next;
    OnPageChange();
}

void TLogBase::action(const gcn::ActionEvent& actionEvent)
{
    if (!isVisible())
        return;
    const std::string& id = actionEvent.getId();
    const bool fyo = tavik_sdl2::TerminalFlavour == tavik_sdl2::FYO_FLAVOUR;
    // The odd and even keys have two jobs: they turn pages when there are several, and otherwise
    // scroll the one grid.
    const bool paging = pBtnNextPage->isVisible();
    if (id == "btnOdd")
        paging ? TurnPage(1) : void(CurrentGrid()->PageDown());
    else if (id == "btnEven")
        paging ? TurnPage(-1) : void(CurrentGrid()->PageUp());
    else if (id == "btnRed")
        fyo ? CurrentGrid()->Next() : CurrentGrid()->Previous();
    else if (id == "btnBlack")
        fyo ? CurrentGrid()->Previous() : CurrentGrid()->Next();
    else if (id == "btnRepeat")
        RefreshData(true);
    else if (id == "btnClear")
        Hide();
    else if (id == "btnHelp") {
        // With three modes this runs 0, 1, 2, 0; the test avoids a division by zero when there are
        // none. The slider is set to the same mode, so logic() sees no difference and does not
        // refresh a second time.
        FilterMode = FilterModes > 0 ? (FilterMode + 1) % FilterModes : 0;
        pFilterSlideValue->SetValue("", FilterMode);
        RefreshData(false);
    } else
        TPanelBase::action(actionEvent);
}

void TLogBase::OnMenuLanguageChange()
{
    SplitCaption(pBtnPrevPage, MenuText(1750, "PrevPage"));
    SplitCaption(pBtnNextPage, MenuText(1751, "NextPage"));
    pBtnRefresh->setCaption(MenuText(611, "Refresh"), 0);
    pBtnExit->setCaption(MenuText(608, "Exit"), 0);
}
