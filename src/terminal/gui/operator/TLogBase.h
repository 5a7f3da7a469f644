#pragma once
// The base of every log page of the operator menu: one result set shown in
// up to 15 grid pages (same rows, own columns, one visible at a time),
// buttons and hardware keys to move through rows and pages, a filter
// selector whose modes the concrete page defines, and a refresh that
// re-runs the query on the draw thread after a "Please wait..." message.
#include <cstdint>
#include <memory>
#include <string>

#include "terminal/gui/widgets/TDBDataSet.h"
#include "terminal/gui/operator/TMenuPanelBase.h"

class TDBGrid;
class TStyleSlider;

namespace tavik_sdl2 {
class TTimedTaskHandler;
}

class TLogBase : public TMenuPanelBase {
public:
    static constexpr int MAX_PAGES = 15;

    // besideFilter: room kept free right of the filter for a chooser of the
    // page's own, which ends at FilterRowRight().
    TLogBase(gcn::Container* parent, int x, int y, int w, int h, int besideFilter = 0);
    ~TLogBase() override;

    void logic() override;
    void action(const gcn::ActionEvent& actionEvent) override;
    int Show() override;
    void OnMenuLanguageChange() override;

    // The concrete page sets the query (and title) for the current filter.
    virtual int OnRefresh(bool /*disableCache*/) { return 0; }
    virtual int OnPageChange() { return 0; }
    virtual int OnAfterGridRefresh();
    // A new grid page over the same rows; null once all 15 exist.
    virtual TDBGrid* AddPage();
    virtual void SetClient(int stationNumber, const std::string& clientID);

    void RefreshData(bool disableCache);
    void RefreshData(tavik_sdl2::TTimedTaskHandler* task, void* userData);
    void GridRefresh();
    // One refresh after a run of changes: each change within the wait
    // starts the wait again. The task goes with the page.
    void RefreshLater(uint32_t ms, const char* name);
    bool RefreshPending() const { return pLastDelayedRefreshTask != nullptr; }
    int SetNavVisible(bool visible);
    TDBGrid* CurrentGrid() const { return pPageGrid[mPageIndex]; }
    int PageIndex() const { return mPageIndex; }
    int ActivePages() const { return mActivePagesCount; }
    // Where the choosers of the bottom row end: left of the row's arrows.
    int FilterRowRight() const;
    // A chooser's value written over its track, clear of it.
    static void PutValueAboveTrack(TStyleSlider* slider);

    // The title and, on a line of its own under it, how the cabinet's keys
    // change the filter.
    void SetTitle(const std::string& title, const std::string& hint);

    TStyleLabel* pLblCaption = nullptr;
    TStyleLabel* pLblHint = nullptr;
    TDBDataSet* pMyDataSet = nullptr;
    TDBGrid* pMyGrid = nullptr;
    std::string StationNumber;
    std::string ClientID;
    std::unique_ptr<gcn::SDLTrueTypeFont> pGridFont;
    TStyleSlider* pFilterSlideValue = nullptr;
    int FilterMode = 0;
    int FilterModes = 1;
    TStyleButton2* pBtnNextVal = nullptr;
    TStyleButton2* pBtnPrevVal = nullptr;
    TStyleButton2* pBtnNextPage = nullptr;
    TStyleButton2* pBtnPrevPage = nullptr;
    TStyleButton2* pBtnExit = nullptr;
    TStyleButton2* pBtnRefresh = nullptr;
    TDBGrid* pPageGrid[MAX_PAGES] = {};
    bool bShowPleaseWait = true;
    TStyleLabel* pLblCurrentDateTime = nullptr;

protected:
    void TurnPage(int step);
    void ListenToGrid(TDBGrid* grid);

    int mPageIndex = 0;
    int mActivePagesCount = 1;

private:
    void DelayedRefresh();
    // Null once its task ran: a task that ran is gone and never touched.
    tavik_sdl2::TTimedTaskHandler* pLastDelayedRefreshTask = nullptr;
};
