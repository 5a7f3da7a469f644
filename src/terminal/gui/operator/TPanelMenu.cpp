#include "terminal/gui/operator/TPanelMenu.h"

#include "MyUtilsTime.h"
#include "TActionAdapters.h"
#include "TAnyGameClient.h"
#include "TApplication.h"
#include "terminal/gui/operator/TCountersPanel.h"
#include "terminal/gui/operator/TOtherStationsPanel.h"
#include "terminal/gui/operator/TPayinPanel.h"
#include "terminal/gui/operator/TPayoutSettlePanel.h"
#include "terminal/gui/operator/TSetupPanel.h"
#include "TStandaloneBalanceManager.h"
#include "terminal/gui/operator/TTotalsAllLog.h"
#include "terminal/keys/TAdminKeySystem.h"
#include "terminal/drv/money/TMoneyAcceptor.h"
#include "terminal/drv/console/TConsole.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleConfirmButton2.h"

using namespace tavik_sdl2;

TPanelMenu* TPanelMenu::sInstance = nullptr;

namespace {

// Rights of the menu's own entries.
constexpr int kRightPayout = 2;
constexpr int kRightPeriodicCounters = 4;
constexpr int kRightLifetimeCounters = 5;
constexpr int kRightStations = 8;
constexpr int kRightUnlock = 14;
// Shown for any key; the setup menu for a key that may open one of its entries.
constexpr int kAnyKey = -1;
constexpr int kAnySetupEntry = -2;
// The pay-in right, while the station allows attendant pay-ins.
constexpr int kPayinEntry = -3;

struct MenuButton {
    const char* name;
    int message; // its caption in the catalogue, `text` its English
    const char* text;
    int right;
};

// In the order they stand; an entry the key may not use leaves no gap.
const MenuButton kButtons[] = {
    {"btnCounters", 2120, "Counters", kRightPeriodicCounters},
    {"btnLifetime", 602, "Lifetime Counter", kRightLifetimeCounters},
    {"btnStations", 2121, "Other stations", kRightStations},
    {"btnSetup", 2122, "Setup", kAnySetupEntry},
    {TPayinPanel::kPayinId, 637, "PayIN", kPayinEntry},
    {TPanelMenu::kPayoutId, 639, "PayOUT", kRightPayout},
    {TPanelMenu::kUnlockId, 759, "Unlock", kRightUnlock},
    {"btnExit", 608, "Exit", kAnyKey},
};

constexpr int kButtonX = 40, kButtonTop = 60, kButtonStep = 90, kButtonW = 300, kButtonH = 70;

std::string Caption(const MenuButton& button)
{
    return TPanelBase::MenuText(button.message, button.text);
}

bool Allowed(const MenuButton& button)
{
    if (button.right == kAnyKey)
        return true;
    if (button.right == kAnySetupEntry)
        return TSetupPanel::AnyEntryAllowed();
    if (button.right == kPayinEntry)
        return TPayinPanel::Allowed();
    return TMenuPanelBase::KeyMay(button.right);
}

const MenuButton* ButtonOf(const std::string& id)
{
    for (const MenuButton& button : kButtons)
        if (id == button.name)
            return &button;
    return nullptr;
}

TStandaloneBalanceManager* Balance()
{
    return TPanelBase::pClient != nullptr
               ? dynamic_cast<TStandaloneBalanceManager*>(TPanelBase::pClient->BalanceManager())
               : nullptr;
}

std::string MoneyText(int64_t credits)
{
    const double money = TPanelBase::pClient != nullptr ? TPanelBase::pClient->CreditToMoney(credits) : 0.0;
    return MyUtils::currency2string(money) + " " + TPanelBase::Currency;
}

} // namespace

TPanelMenu::TPanelMenu(gcn::Container* parent, int x, int y, int width, int height)
    : TMenuPanelBase(parent, x, y, width, height)
{
    sInstance = this;
    for (const MenuButton& button : kButtons) {
        if (std::string(button.name) == kPayoutId) {
            // Money leaves the station: the first touch asks, the second pays.
            pBtnPayout = AddConfirmButton(button.name, Caption(button), kButtonX, kButtonTop, kButtonW, kButtonH,
                                          pPanelButtons, "", gcn::Color(255, 255, 255));
        } else {
            AddButton(button.name, Caption(button), kButtonX, kButtonTop, kButtonW, kButtonH, pPanelButtons, "",
                      gcn::Color(255, 255, 255));
        }
    }
    // No entry of a key shows before a key is in, whatever shows the menu.
    ShowAllowedEntries();
    // The pages lie where the menu lies, on the menu's parent.
    gcn::Container* pages = parent != nullptr ? parent : this;
    pSetupPanel = new TSetupPanel(pages, x, y, width, height);
    pCountersPanel = new TCountersPanel(pages, x, y, TCountersPanel::kWidth, TCountersPanel::kHeight);
    pOtherStations = new TOtherStationsPanel(pages, x, y, width, height);
    pPayinPanel = new TPayinPanel(pages, x, y, TCountersPanel::kWidth, TCountersPanel::kHeight);
    pSettlePanel = new TPayoutSettlePanel(pages, x, y, TCountersPanel::kWidth, TCountersPanel::kHeight);
    if (pApp != nullptr)
        pApp->AddActionListener("OnAdminKeyIn",
                                new TahMember<TPanelMenu, void>(this, &TPanelMenu::OnKeyIn,
                                                                TActionHandler::ahtExecuteEndless),
                                ACTION_NORMAL);
}

TPanelMenu::~TPanelMenu()
{
    if (sInstance == this)
        sInstance = nullptr;
    if (pApp != nullptr)
        pApp->UnregisterAllActionHandlersByRelatedObject(this, true);
}

gcn::Widget* TPanelMenu::Entry(const std::string& name)
{
    if (name == kPayoutId)
        return pBtnPayout;
    return ChildByAction(name);
}

void TPanelMenu::ShowAllowedEntries()
{
    int row = 0;
    for (const MenuButton& button : kButtons) {
        gcn::Widget* widget = Entry(button.name);
        if (widget == nullptr)
            continue;
        const bool allowed = Allowed(button);
        if (widget->isVisible() != allowed)
            widget->setVisible(allowed);
        const int y = kButtonTop + row * kButtonStep;
        if (allowed && (widget->getX() != kButtonX || widget->getY() != y))
            widget->setPosition(kButtonX, y);
        row += allowed ? 1 : 0;
    }
    if (pBtnPayout != nullptr && !pBtnPayout->isInConfirmation()) {
        auto* keys = pAdminKeySystem;
        const bool handpay = keys != nullptr && keys->isHandpayInsteadOfPayout();
        const std::string caption = handpay ? "Handpay " + MoneyText(static_cast<int64_t>(keys->GetPayoutCredit()))
                                            : Caption(*ButtonOf(kPayoutId));
        if (pBtnPayout->getCaption() != caption)
            pBtnPayout->setCaption(caption);
    }
}

void TPanelMenu::logic()
{
    if (isVisible())
        ShowAllowedEntries();
    TMenuPanelBase::logic();
}

void TPanelMenu::OnKeyIn()
{
    if (IsFadingOut())
        mShowAfterHide = true;
    else
        Show();
}

int TPanelMenu::Show()
{
    // The console would lie over the menu.
    TConsole::HideIfVisible();
    const bool wasVisible = isVisible();
    // The entries of the key in, from the first frame on.
    ShowAllowedEntries();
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
        mShowAfterHide = false;
        // Not inside the fade's end: the toolkit is walking the widgets.
        if (pApp != nullptr)
            DeferToDrawWhileAlive([this] { Show(); }, true);
    } else if (pApp != nullptr) {
        pApp->GenerateAction("AttendantMenuOnClose", nullptr, ACTION_ANY);
    }
    return 0;
}

void TPanelMenu::ReturnFromPage()
{
    ShowAllowedEntries();
    TMenuPanelBase::Show();
}

void TPanelMenu::PayOut()
{
    TAdminKeySystem* keys = pAdminKeySystem;
    if (keys == nullptr)
        return;
    // A pending handpay is paid as it was started; else the attendant pays
    // the player's whole payable credit.
    const bool handpay = keys->isHandpayInsteadOfPayout();
    if (!handpay) {
        keys->ClearPayoutCredit();
        keys->IncPayoutCredit(-1);
        if (keys->GetPayoutCredit() == 0 || keys->PreparePayoutCredit() != 0) {
            keys->ClearPayoutCredit();
            // Credits held for a device's payout are not the player's to pay:
            // the attendant is told how much and for which device.
            TStandaloneBalanceManager* balance = Balance();
            const int64_t held = balance != nullptr ? balance->HeldForDevices() : 0;
            const std::string head = MenuText(639, "PayOUT") + ": " + MoneyText(held > 0 ? held : 0);
            if (held > 0)
                ShowWithWaiting(head, 3000);
            else
                ShowMessage("", head, "", 3000);
            return;
        }
    }
    const std::string what = handpay ? std::string("Handpay") : MenuText(639, "PayOUT");
    const int result = handpay ? keys->HandpayCommit() : keys->PayoutCommit();
    const TAdminKeySystem::TPayoutOutcome& outcome = keys->LastPayoutOutcome();
    // Done only for what was booked; a part that was not is named, its
    // credits still on the balance.
    if (result == 0)
        ShowMessage("", what + ": " + MoneyText(outcome.Paid), "Payout OK!", 3000);
    else if (outcome.Paid > 0)
        ShowMessage("", what + ": " + MoneyText(outcome.Paid) + " paid",
                    "Not paid: " + MoneyText(outcome.Unpaid()) + ", still on credit", 6000);
    else
        ShowMessage("", what + ": " + MoneyText(outcome.Unpaid()), "Payout Failed!", 3000);
}

void TPanelMenu::ShowWithWaiting(const std::string& head, int timeMs)
{
    const auto* money =
        pApp != nullptr ? dynamic_cast<const TMoneyAcceptor*>(pApp->GetModuleByName("MoneyAcceptor1")) : nullptr;
    std::vector<std::string> lines;
    if (money != nullptr)
        for (const std::vector<std::string>& device : money->WaitingForDevices(MenuLanguage))
            lines.insert(lines.end(), device.begin(), device.end());
    // The box has three lines: a device's two parts each take one under
    // the head; more go on one line.
    if (lines.empty())
        ShowMessage("", head, "", timeMs);
    else if (lines.size() == 1)
        ShowMessage("", head, lines.front(), 6000);
    else if (lines.size() == 2)
        ShowMessage(head, lines[0], lines[1], 6000);
    else
        ShowMessage("", head, money->WaitingForDevicesText(MenuLanguage), 6000);
}

void TPanelMenu::Unlock()
{
    if (TStandaloneBalanceManager* balance = Balance())
        balance->ClearAttendantLocks();
    const int key = pAdminKeySystem != nullptr ? pAdminKeySystem->GetCurrentKeyNumber() : -1;
    // Success only when nothing holds the station any more; else what still
    // holds it is named, and who clears it: an open door keeps its lock
    // until the door is closed.
    TLocks* locks = pClient != nullptr ? &pClient->Lock : nullptr;
    const int32_t holding = locks != nullptr ? locks->HighestLockedID() : 0;
    if (holding == 0) {
        if (pApp != nullptr)
            pApp->WriteLog(0x301, 0, "Station unlocked by the attendant (key %d)", key);
        ShowWithWaiting(MenuText(759, "Unlock") + ": OK", 3000);
        // A payout the device never confirmed is settled by the attendant.
        if (TPayoutSettlePanel::Wanted())
            OpenPage(pSettlePanel);
        return;
    }
    const TLocks::LockInfo info = locks->LockIDInfoCopy(holding);
    const TLocks* doors = locks->LockGroupID(TStandaloneBalanceManager::LOCK_DOORS);
    const bool door = doors != nullptr && doors->IsIDLocked(holding);
    std::string reason = info.LockDefaultMessage.empty() ? std::string(info.LockName != nullptr ? info.LockName : "")
                                                         : info.LockDefaultMessage;
    if (reason.empty())
        reason = "Locked";
    if (pApp != nullptr)
        pApp->WriteLog(0x301, 0, "Unlock by the attendant (key %d): the station stays locked (%s)", key,
                       reason.c_str());
    ShowMessage(MenuText(759, "Unlock") + ": still locked", reason,
                door ? "Close the door to unlock" : "Clear it to unlock", 5000);
}

void TPanelMenu::action(const gcn::ActionEvent& actionEvent)
{
    const std::string& id = actionEvent.getId();
    // The right is asked again when the entry acts: the key may have gone
    // or changed since the button was shown.
    if (const MenuButton* button = ButtonOf(id)) {
        if (!Allowed(*button))
            return;
    }
    const int counterId = pAdminKeySystem != nullptr ? pAdminKeySystem->GetCurrentKeyCounterID() : 0;
    if (id == "btnCounters") {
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
    } else if (id == "btnSetup") {
        OpenPage(pSetupPanel);
    } else if (id == TPayinPanel::kPayinId) {
        OpenPage(pPayinPanel);
    } else if (id == kPayoutId) {
        PayOut();
    } else if (id == kUnlockId) {
        Unlock();
    } else if (id == "btnExit") {
        Exit();
    } else {
        TMenuPanelBase::action(actionEvent);
    }
}

void TPanelMenu::OnMenuLanguageChange()
{
    for (const MenuButton& button : kButtons) {
        if (std::string(button.name) == kPayoutId)
            continue; // its caption follows the handpay
        auto* widget = dynamic_cast<TStyleButton2*>(ChildByAction(button.name));
        if (widget != nullptr)
            widget->setCaption(Caption(button));
    }
}

bool TPanelMenu::IsAttendantMenuOpened()
{
    TPanelMenu* menu = sInstance;
    if (menu == nullptr)
        return false;
    if (menu->ShownOrInPage())
        return true;
    for (TPanelBase* panel : {static_cast<TPanelBase*>(menu), static_cast<TPanelBase*>(menu->pSetupPanel),
                              static_cast<TPanelBase*>(menu->pCountersPanel),
                              static_cast<TPanelBase*>(menu->pOtherStations),
                              static_cast<TPanelBase*>(menu->pPayinPanel),
                              static_cast<TPanelBase*>(menu->pSettlePanel),
                              static_cast<TPanelBase*>(menu->pCountersPanel != nullptr
                                                           ? menu->pCountersPanel->TotalsLog()
                                                           : nullptr)})
        if (panel != nullptr && panel->isVisible())
            return true;
    return false;
}
