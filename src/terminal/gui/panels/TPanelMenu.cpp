/*
 * Runs the attendant menu: an admin key brings it up, and its buttons open pages that take its
 * place on the same parent. The menu and its pages count as one open menu, so switching to a page
 * does not report a close. Show reports the opening, while the close is reported by AfterHide for
 * the menu itself or by Hide when a page was showing. A key that comes during the fade-out is
 * remembered and brings the menu back afterwards.
 */
#include "TPanelMenu.h"

#include "TActionAdapters.h"
#include "TApplication.h"
#include "TCountersPanel.h"
#include "TOtherStationsPanel.h"
#include "TSetupPanel.h"
#include "TTotalsAllLog.h"
#include "terminal/TAdminKeySystem.h"
#include "terminal/drv/console/TConsole.h"
#include "terminal/gui/comp/TStyleButton2.h"

using namespace tavik_sdl2;

TPanelMenu* TPanelMenu::sInstance = nullptr;

namespace {

// name is the widget id that action compares and OnMenuLanguageChange looks up, so a renamed
// button must be changed in action too.
struct MenuButton {
    const char* name;
    const char* text;
};

const MenuButton kButtons[] = {
    {"btnCounters", "Counters"},
    {"btnLifetime", "Lifetime Counter"},
    {"btnStations", "Other stations"},
    {"btnSetup", "Setup"},
    {"btnExit", "Exit"},
};

} // namespace

TPanelMenu::TPanelMenu(gcn::Container* parent, int x, int y, int width, int height)
    : TMenuPanelBase(parent, x, y, width, height)
{
    sInstance = this;
    int row = 0;
    for (const MenuButton& button : kButtons) {
        // Rows are 90 apart with buttons 70 high, so the five buttons start at y 60, 150, 240, 330
        // and 420.
        AddButton(button.name, button.text, 40, 60 + row * 90, 300, 70, pPanelButtons,
                  "", gcn::Color(255, 255, 255));
        ++row;
    }
    // The pages lie where the menu lies, on the menu's parent.
    gcn::Container* pages = parent != nullptr ? parent : this;
    // As siblings of the menu, the pages can stay visible while the menu is hidden.
    pSetupPanel = new TSetupPanel(pages, x, y, width, height);
    pCountersPanel = new TCountersPanel(pages, x, y, TCountersPanel::kWidth, TCountersPanel::kHeight);
    pOtherStations = new TOtherStationsPanel(pages, x, y, width, height);
    if (pApp != nullptr)
        pApp->AddActionListener("OnAdminKeyIn",
                                new TahMember<TPanelMenu, void>(this, &TPanelMenu::OnKeyIn,
                                                                TActionHandler::ahtExecuteEndless),
                                ACTION_NORMAL);
}

TPanelMenu::~TPanelMenu()
{
    // A newer menu may have taken over sInstance; its pointer must stay.
    if (sInstance == this)
        sInstance = nullptr;
    if (pApp != nullptr)
        pApp->UnregisterAllActionHandlersByRelatedObject(this, true);
}

void TPanelMenu::OnKeyIn()
{
    // Showing is left to AfterHide, once the running fade has ended.
    if (IsFadingOut())
        mShowAfterHide = true;
    else
        Show();
}

int TPanelMenu::Show()
{
    // The console would lie over the menu.
    TConsole::HideIfVisible();
    // Read before the base call, so that showing an already visible menu does not report a second
    // opening.
    const bool wasVisible = isVisible();
    int result = TMenuPanelBase::Show();
    if (!wasVisible && pApp != nullptr)
        pApp->GenerateAction("AttendantMenuOnOpen", nullptr, ACTION_ANY);
    return result;
}

int TPanelMenu::Hide()
{
    // The menu itself went when a page opened: the close is the page's.
    const bool pageOpen = !isVisible() && IsAttendantMenuOpened();
    const int result = TMenuPanelBase::Hide();
    if (pageOpen && pApp != nullptr)
        pApp->GenerateAction("AttendantMenuOnClose", nullptr, ACTION_ANY);
    return result;
}

int TPanelMenu::AfterHide()
{
    if (mShowAfterHide) {
        // Cleared before the deferred Show, so one key brings the menu back once. No close is
        // reported on this path.
        mShowAfterHide = false;
        // Not inside the fade's end: the toolkit is walking the widgets.
        if (pApp != nullptr)
            DeferToDrawWhileAlive([this] { Show(); }, true);
    } else if (pApp != nullptr) {
        pApp->GenerateAction("AttendantMenuOnClose", nullptr, ACTION_ANY);
    }
    return 0;
}

void TPanelMenu::OpenPage(TPanelBase* page)
{
    if (page == nullptr)
        return;
    page->Show();
    // Sets the visibility directly instead of calling Hide, which would see the open page and
    // report a close.
    TPanelBase::setVisible(false);
}

void TPanelMenu::action(const gcn::ActionEvent& actionEvent)
{
    const std::string& id = actionEvent.getId();
    // Read at each press, so the page gets the counter set of the current key, or 0 without a key
    // system.
    const int counterId = pAdminKeySystem != nullptr ? pAdminKeySystem->GetCurrentKeyCounterID() : 0;
    if (id == "btnCounters") {
        // Both counter buttons share one panel, so mode and counter set are given before each
        // opening.
        pCountersPanel->SetDisplayMode(TCountersPanel::CUSTOM_COUNTERS);
        pCountersPanel->SetCounterID(counterId);
        OpenPage(pCountersPanel);
    } else if (id == "btnLifetime") {
        pCountersPanel->SetDisplayMode(TCountersPanel::LIFETIME_COUNTERS);
        pCountersPanel->SetCounterID(counterId);
        OpenPage(pCountersPanel);
    } else if (id == "btnStations") {
        pOtherStations->SetCounterID(counterId);
        OpenPage(pOtherStations);
    }
    else if (id == "btnSetup")
        OpenPage(pSetupPanel);
    else if (id == "btnExit")
        Exit();
    else
        TMenuPanelBase::action(actionEvent);
}

void TPanelMenu::OnMenuLanguageChange()
{
    for (const MenuButton& button : kButtons) {
        // A button that is not found or has another type is skipped.
        auto* widget = dynamic_cast<TStyleButton2*>(findWidgetById(button.name));
        if (widget != nullptr)
            widget->setCaption(button.text);
    }
}

bool TPanelMenu::IsAttendantMenuOpened()
{
    TPanelMenu* menu = sInstance;
    if (menu == nullptr)
        return false;
    // The totals log belongs to the counters panel, so it is asked for only when that panel
    // exists. Null entries are passed over in the loop.
    for (TPanelBase* panel : {static_cast<TPanelBase*>(menu), static_cast<TPanelBase*>(menu->pSetupPanel),
                              static_cast<TPanelBase*>(menu->pCountersPanel),
                              static_cast<TPanelBase*>(menu->pOtherStations),
                              static_cast<TPanelBase*>(menu->pCountersPanel != nullptr
                                                           ? menu->pCountersPanel->TotalsLog()
                                                           : nullptr)})
        if (panel != nullptr && panel->isVisible())
            return true;
    return false;
}
