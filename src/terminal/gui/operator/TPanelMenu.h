#pragma once
// The operator (attendant) main menu: opened by an operator key, it leads
// to the counters page, the stations overview and the setup menu, pays a
// pending handpay or the player's credit out and clears the player's lock;
// each entry shows and acts only for a key with its right. It raises
// "AttendantMenuOnOpen" when shown and "AttendantMenuOnClose" when hidden,
// and hides the service console when it opens.
#include <string>

#include "terminal/gui/operator/TMenuPanelBase.h"

class TSetupPanel;
class TCountersPanel;
class TOtherStationsPanel;
class TPayinPanel;
class TPayoutSettlePanel;
class TStyleConfirmButton2;

class TPanelMenu : public TMenuPanelBase {
public:
    TPanelMenu(gcn::Container* parent, int x, int y, int width, int height);
    ~TPanelMenu() override;
    // Draws as the panel base.
    bool foldsItsLook() const override { return typeid(*this) == typeid(TPanelMenu); }

    static constexpr const char* kPayoutId = "btnPayout";
    static constexpr const char* kUnlockId = "btnUnlock";

    int Show() override;
    void logic() override;
    int Hide() override;
    int AfterHide() override;
    void action(const gcn::ActionEvent& actionEvent) override;
    void OnMenuLanguageChange() override;

    // True while the menu or one of the pages it opened is visible.
    static bool IsAttendantMenuOpened();
    // The menu of the station, once built.
    static TPanelMenu* Instance() { return sInstance; }

    TSetupPanel* SetupPanel() const { return pSetupPanel; }
    TCountersPanel* CountersPanel() const { return pCountersPanel; }
    TOtherStationsPanel* OtherStations() const { return pOtherStations; }
    TPayinPanel* PayinPanel() const { return pPayinPanel; }
    TPayoutSettlePanel* SettlePanel() const { return pSettlePanel; }
    // An entry of the menu by its id, shown or not.
    gcn::Widget* Entry(const std::string& name);

private:
    void OnKeyIn();
    // Back from a page: the entries of the key in, and no second
    // "AttendantMenuOnOpen" (the session goes on).
    void ReturnFromPage() override;
    // Shows the entries the key in may use, one below the other.
    void ShowAllowedEntries();
    void PayOut();
    void Unlock();
    // The head in the menu's box, with what waits for which paying device
    // (a payout not settled) under it, for longer then.
    void ShowWithWaiting(const std::string& head, int timeMs);

    // A key came in while the menu was going: it opens again once gone,
    // and the close of the earlier session is not announced.
    bool mShowAfterHide = false;
    TSetupPanel* pSetupPanel = nullptr;
    TCountersPanel* pCountersPanel = nullptr;
    TOtherStationsPanel* pOtherStations = nullptr;
    TPayinPanel* pPayinPanel = nullptr;
    TPayoutSettlePanel* pSettlePanel = nullptr;
    TStyleConfirmButton2* pBtnPayout = nullptr;
    static TPanelMenu* sInstance;
};
