// The log page base over real rows of an embedded database: the refresh
// ("Please wait...", the query on the draw thread with bound parameters,
// the first row selected), paging through grid pages with the selected row
// carried over, rows by buttons per style, filter modes, the page limit,
// and a page destroyed while its refresh is pending.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TLangMessages.h"
#include "support/DBGuiTestApplication.h"
#include "support/PanelStatics.h"
#include "support/WidgetHarness.h"
#include "terminal/gui/widgets/TDBGrid.h"
#include "terminal/gui/operator/TLogBase.h"
#include "terminal/gui/comp/TMessageBox.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleSlider.h"

using namespace tavik_sdl2;

namespace {

// Rows whose ID is a multiple of the filter's divisor.
class MultiplesLog : public TLogBase {
public:
    MultiplesLog(gcn::Container* parent) : TLogBase(parent, 0, 0, 800, 600)
    {
        pMyGrid->AddTitleColumn("Id", "ID", 80, 2, false);
        FilterModes = 3;
        for (int mode = 0; mode < 3; ++mode)
            pFilterSlideValue->AddValue("x" + std::to_string(mode + 1), "", mode);
        pFilterSlideValue->SetValue("", 0);
    }
    int OnRefresh(bool) override
    {
        pMyDataSet->DBSQL = "SELECT ID FROM T_LOG WHERE MOD(ID, ?) = 0 ORDER BY ID";
        pMyDataSet->ClearParams();
        pMyDataSet->AddParam(FilterMode + 1);
        ++refreshes;
        return 0;
    }
    int OnPageChange() override
    {
        ++pageChanges;
        return 0;
    }
    int refreshes = 0;
    int pageChanges = 0;
};

class LogPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetPanelStatics();
        std::filesystem::copy_file(WidgetHarness::kFont, h.dir / "AppFont.ttf");
        tdb.Exec("CREATE TABLE T_LOG (ID INTEGER)");
        tdb.Exec("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 60) DO BEGIN "
                 "INSERT INTO T_LOG VALUES (:I); I = I + 1; END END");
        ASSERT_EQ(0, app.Start());
        app.lockDrawMutex();
        page = new MultiplesLog(h.top);
    }
    void TearDown() override
    {
        app.unlockDrawMutex();
        TerminalFlavour = UNKNOWN_FLAVOUR;
        ResetPanelStatics();
    }
    // The refresh task, the query on the "draw thread" and the fades.
    void Settle()
    {
        h.Advance(40);
        h.RunTasks();
        h.Frame();
        h.Advance(250);
        h.Frame();
    }
    int Selected() { return page->CurrentGrid()->DBListBox->getSelected(); }
    std::string CentreMessage()
    {
        return page->pMessageBox->isVisible() ? page->pMessageBox->GetCellCaption(0, 2) : std::string();
    }

    TempDatabase tdb;
    DBGuiTestApplication app{tdb.Path()};
    WidgetHarness h{app, 800, 600};
    MultiplesLog* page = nullptr;
};

TEST_F(LogPageTest, RefreshWaitsThenQueriesWithTheFilterAndSelectsTheFirstRow)
{
    page->Show();
    EXPECT_EQ(CentreMessage(), "Please wait...");
    EXPECT_EQ(page->pMyDataSet->Count(), 0); // the query waits for the task
    Settle();
    EXPECT_EQ(page->pMyDataSet->Count(), 60);
    EXPECT_EQ(Selected(), 0);
    EXPECT_EQ(page->refreshes, 1);

    // "btnHelp" goes round the modes: from 2 back to 0.
    page->FilterMode = 2;
    page->pFilterSlideValue->SetValue("", 2);
    page->action(gcn::ActionEvent(page, "btnHelp"));
    EXPECT_EQ(page->FilterMode, 0);
    EXPECT_EQ(page->pFilterSlideValue->GetintValue(), 0);
    Settle();
    EXPECT_EQ(page->pMyDataSet->Count(), 60);
    // Moving the selector refreshes once, with the new bound divisor.
    const int before = page->refreshes;
    page->pFilterSlideValue->SetValue("", 1);
    h.Logic();
    h.Logic();
    EXPECT_EQ(page->refreshes, before + 1);
    Settle();
    EXPECT_EQ(page->pMyDataSet->Count(), 30);

    page->SetClient(7, "TERMINAL_7");
    page->pFilterSlideValue->SetValue("", 0);
    EXPECT_EQ(page->pFilterSlideValue->GetstrValue(), "");
    EXPECT_EQ(page->StationNumber, "7");
}

TEST_F(LogPageTest, PagesShowTheSameRowsAndCarryTheSelection)
{
    ASSERT_NE(page->AddPage(), nullptr);
    ASSERT_NE(page->AddPage(), nullptr);
    page->Show();
    Settle();
    EXPECT_TRUE(page->pBtnNextPage->isVisible());
    page->action(gcn::ActionEvent(page, "btnBlack"));
    page->action(gcn::ActionEvent(page, "btnBlack"));
    EXPECT_EQ(Selected(), 2);
    page->action(gcn::ActionEvent(page, "btnEven")); // 0 -> 2
    EXPECT_EQ(page->PageIndex(), 2);
    EXPECT_TRUE(page->pPageGrid[2]->isVisible());
    EXPECT_FALSE(page->pPageGrid[0]->isVisible());
    EXPECT_EQ(Selected(), 2);
    page->action(gcn::ActionEvent(page, "btnOdd")); // 2 -> 0
    EXPECT_EQ(page->PageIndex(), 0);
    EXPECT_EQ(Selected(), 2);
    page->action(gcn::ActionEvent(page, "btnRed"));
    EXPECT_EQ(Selected(), 1);

    // Fifteen pages at most: the sixteenth is refused.
    for (int i = page->ActivePages(); i < TLogBase::MAX_PAGES; ++i)
        ASSERT_NE(page->AddPage(), nullptr) << i;
    EXPECT_EQ(page->AddPage(), nullptr);
    EXPECT_EQ(page->ActivePages(), TLogBase::MAX_PAGES);
}

TEST_F(LogPageTest, OnePageButtonsPageInsideTheGridAndRowsFollowTheStyle)
{
    page->Show();
    Settle();
    EXPECT_FALSE(page->pBtnNextPage->isVisible());
    page->action(gcn::ActionEvent(page, "btnOdd"));
    const int pageDown = Selected();
    EXPECT_GT(pageDown, 1);
    page->action(gcn::ActionEvent(page, "btnEven"));
    EXPECT_EQ(Selected(), 0);

    TerminalFlavour = FYO_FLAVOUR;
    page->action(gcn::ActionEvent(page, "btnRed"));
    EXPECT_EQ(Selected(), 1);
    page->action(gcn::ActionEvent(page, "btnBlack"));
    EXPECT_EQ(Selected(), 0);
}

TEST_F(LogPageTest, PageCaptionsSplitAtTheirFirstBlank)
{
    auto* catalogue = new TLangMessages();
    catalogue->AddDescriptor(11, "English");
    catalogue->GetDescriptor(11)->AddLangMessage(1750, 0, "Previous page");
    catalogue->GetDescriptor(11)->AddLangMessage(1751, 0, "Next");
    ASSERT_EQ(catalogue->Init(&app, "LangMessages1", nullptr, 0), 0);
    TPanelBase::pLangMessages = catalogue;
    TPanelBase::MenuLanguage = 11;
    ASSERT_NE(page->AddPage(), nullptr);
    page->Show(); // re-captions; the page buttons show with two pages
    Settle();
    EXPECT_EQ(page->pBtnPrevPage->getCaption(), "Previous");
    EXPECT_EQ(page->pBtnPrevPage->getCaption2(), "page");
    EXPECT_TRUE(page->pBtnPrevPage->Line2Visible);
    EXPECT_EQ(page->pBtnNextPage->getCaption(), "Next");
    EXPECT_FALSE(page->pBtnNextPage->Line2Visible);
}

TEST_F(LogPageTest, APageGoneBeforeItsRefreshRanIsNeverCalled)
{
    page->Show();
    h.top->remove(page);
    delete page;
    page = nullptr;
    Settle(); // the task was removed with the page
    auto* other = new MultiplesLog(h.top);
    other->Show();
    other->GridRefresh();
    h.top->remove(other);
    delete other;
    h.Frame(); // the deferred query finds its page gone
}

} // namespace
