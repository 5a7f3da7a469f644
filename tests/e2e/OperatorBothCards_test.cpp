// The demo's two operator cards on the whole station, every entry of the
// operator menu and of its setup menu walked with real touches: an entry
// shows, and its page opens, only for the card whose rights grant it; each
// page opened shows the station's own figure as the database holds it and
// is left by touching its Exit; the attendant clears a player's lock and
// pays a pending handpay (booked once, the money whole after); and no game
// picture taken while a page is open shows the page.
#include <cmath>
#include <set>

#include "support/OperatorCardsStation.h"
#include "terminal/drv/console/TConsole.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleRadioButton.h"
#include "terminal/gui/operator/TCountersPanel.h"
#include "terminal/gui/operator/TCylinderControl.h"
#include "terminal/gui/operator/TGPRSConfig.h"
#include "terminal/gui/operator/TGameConfig.h"
#include "terminal/gui/operator/TKeyProgramm.h"
#include "terminal/gui/operator/TLogBase.h"
#include "terminal/gui/operator/TMachineConfig.h"
#include "terminal/gui/operator/TOtherStationsPanel.h"
#include "terminal/gui/operator/TPayinPanel.h"
#include "terminal/gui/operator/TPlayBoardConfig.h"
#include "terminal/gui/operator/TSASConfigPanel.h"
#include "terminal/gui/operator/TStatisticsPanel.h"
#include "terminal/gui/operator/TTotalsAllLog.h"
#include "terminal/gui/operator/TLastGamesPanel.h"
#include "terminal/gui/widgets/TDBEdit.h"
#include "terminal/gui/widgets/TDBField.h"

namespace station_test {
namespace {

// The operator menu's own entries; the setup menu's entry shows for a key
// that may open one of the setup entries, Exit and PayIN (the station
// allows attendant pay-ins here) are walked apart.
const Granted kMenuEntries[] = {
    {"btnCounters", 4},  // Periodic Counter
    {"btnLifetime", 5},  // Lifetime Counter
    {"btnStations", 8},  // Platforms
    {"btnPayin", 1},     // PayIN
    {"btnPayout", 2},    // PayOUT
    {"btnUnlock", 14},   // Unlock station
};

// The setup menu's entries. The jackpot setup ("btn19") is left out: the
// demo offers no jackpot.
const Granted kSetupEntries[] = {
    {"btnConsole", 23},     // the service console: the machine setup's right
    {"btnStatistics", 33},  // Info
    {"btnMachine", 23},     // Gaming Machine Setup
    {"btnKeys", 29},        // Key program
    {"btn13", 26},          // SAS Setup
    {"btnMaster", 25},      // the master computer's page
    {"btnPlayboard", 22},   // Playboard Setup
    {"btnGameControl", 32}, // Game Control
    {"btnGameSetup", 24, 44},
};

// The log keys of the stations overview.
const Granted kLogKeys[] = {
    {"btn1", 15},  {"btn4", 16},  {"btn7", 17},  {"btn10", 15}, {"btn13", 15},
    {"btn16", 26}, {"btn19", 18}, {"btn22", 19}, {"btn25", 20}, {"btn31", 20},
};

// The digits of a caption: money and counts as the page writes them,
// whatever its separators.
std::string Digits(const std::string& text)
{
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9')
            digits += c;
    const size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? "0" : digits.substr(first);
}

class OperatorBothCards : public OperatorCardsFixture {
protected:
    OperatorBothCards()
    {
        Setting("ALLOW_PAYIN_BY_ATTENDANT", "1");
        Setting("ROULETTE_NAME", "Harbour 1");
    }

    // A meter of the station as the database gives it.
    int64_t Meter(int index)
    {
        return tdb.QueryInt("SELECT CAST(RES_COUNTER_VALUE AS BIGINT) FROM GET_DIGITAL_CNT(?, ?)",
                            {kClient, std::to_string(index)});
    }

    // Credits as money, in the digits a page writes them with (cents).
    static std::string MoneyDigits(StationUnderTest& station, int64_t credits)
    {
        double money = 0;
        OnLogic(station, [&] { money = station.pClient->CreditToMoney(credits); });
        return Digits(std::to_string(std::llround(money * 100)));
    }

    // The counter set of the card in.
    static int CounterId(StationUnderTest& station)
    {
        int id = 0;
        OnLogic(station, [&] {
            id = dynamic_cast<TAdminKeySystem*>(station.GetModuleByName("AdminKeySystem1"))->GetCurrentKeyCounterID();
        });
        return id;
    }

    // Every operator page shown now, by name (the two menus left out).
    static std::string PagesShown(StationUnderTest& station)
    {
        return OnDraw<std::string>(station, [] {
            TPanelMenu* menu = TPanelMenu::Instance();
            TSetupPanel* setup = SetupMenu();
            TCountersPanel* counters = menu->CountersPanel();
            const std::pair<const char*, const gcn::Widget*> pages[] = {
                {"counters", counters},
                {"totals", counters->TotalsLog()},
                {"stations", menu->OtherStations()},
                {"payin", menu->PayinPanel()},
                {"statistics", setup->pStatisticsPanel},
                {"machine", setup->pMachineConfig},
                {"keys", setup->pKeyProgramm},
                {"sas", setup->pSASConfig},
                {"master", setup->pGPRSConfig},
                {"playboard", setup->pPlayBoardConfig},
                {"game control", setup->pCylinderControl},
                {"game setup", setup->pGameConfig},
            };
            std::string shown;
            for (const auto& [name, page] : pages)
                if (page != nullptr && page->isVisible())
                    shown += std::string(name) + " ";
            for (int k = 0; k < TOtherStationsPanel::LOG_KEYS; ++k)
                if (const TLogBase* log = menu->OtherStations()->LogPage(k))
                    if (log->isVisible())
                        shown += "log" + std::to_string(k) + " ";
            return shown;
        });
    }

    // A touch on the page's Exit: the page goes and the menu that opened it
    // comes back.
    void LeaveByExit(StationUnderTest& station, const char* what, const std::function<const gcn::Widget*()>& page,
                     const std::function<const gcn::Widget*()>& exitButton,
                     const std::function<const gcn::Widget*()>& opener)
    {
        SCOPED_TRACE(what);
        const SDL_Point exit = Find(station, exitButton);
        ASSERT_GE(exit.x, 0) << "Exit can be touched";
        Touch(exit);
        EXPECT_TRUE(WaitLong([&] { return !Shown(station, page); })) << "the page goes";
        EXPECT_TRUE(WaitLong([&] { return Shown(station, opener); })) << "the menu that opened it comes back";
    }

    // The entry touched on the menu; true once the page shows.
    bool OpenByTouch(StationUnderTest& station, const std::function<const gcn::Widget*()>& menu, const char* id,
                     const std::function<const gcn::Widget*()>& page)
    {
        const SDL_Point at = Find(station, [&] { return Entry(menu(), id); });
        if (at.x < 0)
            return false;
        Touch(at);
        return WaitLong([&] { return Shown(station, page); });
    }

    // Waits until the caption, read on the draw thread, holds the digits.
    static bool ShowsDigits(StationUnderTest& station, const std::function<std::string()>& caption,
                            const std::string& digits, std::string& seen)
    {
        return WaitLong([&] {
            seen = OnDraw<std::string>(station, caption);
            return !seen.empty() && Digits(seen) == digits;
        });
    }

    // The round open for bets ends now: its final picture, once written.
    std::string EndRoundPicture(StationUnderTest& station)
    {
        const int64_t before = GamePictureSlot(station);
        EXPECT_TRUE(EndRound(station));
        return NextPicture(station, before);
    }

    // A round ends while a page is open: the page stays, and its picture is
    // the player's screen as the reference round without a page showed it.
    void RoundWithPageOpen(StationUnderTest& station, const char* what, const std::function<const gcn::Widget*()>& page)
    {
        SCOPED_TRACE(what);
        const std::string picture = EndRoundPicture(station);
        EXPECT_TRUE(Shown(station, page)) << "the page stayed open through the round";
        EXPECT_LT(PictureDifference(playerPicture, picture), 0.1) << "the operator's page is in the game's picture";
        OpenBets(station, 2);
    }

    // The walk of the card's menu: each entry shows as its rights grant;
    // what is granted opens by a touch, shows the database's figure and is
    // left by its Exit; what is not acts on no touch nor deck key.
    void WalkMenu(StationUnderTest& station, const char* role);
    void WalkStations(StationUnderTest& station, const std::string& rights);
    void WalkSetup(StationUnderTest& station, const std::string& rights);

    // The final picture of a round played with no operator page open.
    std::string playerPicture;
};

void OperatorBothCards::WalkMenu(StationUnderTest& station, const char* role)
{
    SCOPED_TRACE(role);
    const std::string rights = Rights(role);
    ASSERT_FALSE(rights.empty());
    CardIn(station, role);
    std::set<std::string> expected = MenuShows(rights, kMenuEntries, kSetupEntries);
    expected.insert("btnExit");
    std::vector<std::string> ids = Ids(kMenuEntries);
    ids.insert(ids.end(), {"btnExit", "btnSetup"});
    EXPECT_EQ(ShownEntries(station, &MainMenu, ids, expected), expected);

    // What the card may not use acts on no deck key or stale touch either.
    for (const char* id : {"btnLifetime", "btnSetup", "btnCounters", "btnStations", "btnPayin"}) {
        if (expected.count(id) != 0)
            continue;
        OnLogic(station, [&] { TPanelMenu::Instance()->action(gcn::ActionEvent(MainMenu(), id)); });
    }
    for (const Granted& entry : kSetupEntries)
        if (!Grants(rights, entry))
            OnLogic(station, [&] { SetupMenu()->action(gcn::ActionEvent(SetupMenu(), entry.id)); });
    for (int frame = 0; frame < 10; ++frame)
        OnDraw<int>(station, [] { return 0; });
    EXPECT_EQ(PagesShown(station), "") << "a page opened for a key without its right";
    EXPECT_FALSE(Shown(station, [] { return SetupMenu(); }));
    EXPECT_FALSE(OnDraw<bool>(station, [] { return TConsole::Instance() != nullptr && TConsole::Instance()->isVisible(); }))
        << "the console opened for a key without its right";

    // The periodic counters of the card's own set: money in as the
    // database counts it (a bill is in); a round ends while the page is open.
    const auto counters = [] { return TPanelMenu::Instance()->CountersPanel(); };
    if (expected.count("btnCounters") != 0) {
        ASSERT_TRUE(OpenByTouch(station, &MainMenu, "btnCounters", counters));
        const int counterId = CounterId(station);
        const int64_t in = Meter(TCountersPanel::CounterSetBase(counterId));
        EXPECT_GT(in, 0) << "the bill counts on the card's set " << counterId;
        std::string seen;
        EXPECT_TRUE(ShowsDigits(station, [&] { return counters()->ValueLabel(1, false)->getCaption(); },
                                MoneyDigits(station, in), seen))
            << "In shows '" << seen << "'";
        // The card's own In and Out; the machine block sums every station.
        EXPECT_TRUE(ShowsDigits(station, [&] { return counters()->ValueLabel(2, false)->getCaption(); },
                                MoneyDigits(station, Meter(TCountersPanel::CounterSetBase(counterId) + 1)), seen))
            << "Out shows '" << seen << "'";
        RoundWithPageOpen(station, "counters", counters);
        LeaveByExit(station, "counters", counters, [&] { return counters()->ExitButton(); }, &MainMenu);
    }

    // The lifetime counters hand over to the totals of every station: here
    // that it opens for the card with the right; the card's way out closes
    // it.
    if (expected.count("btnLifetime") != 0) {
        ASSERT_TRUE(OpenByTouch(station, &MainMenu, "btnLifetime", [&] { return counters()->TotalsLog(); }));
        CardOut(station);
        CardIn(station, role);
    }

    if (expected.count("btnStations") != 0)
        WalkStations(station, rights);

    // The pay-in page holds no stored figure: it opens and is left by its
    // Exit.
    if (expected.count("btnPayin") != 0) {
        const auto payin = [] { return TPanelMenu::Instance()->PayinPanel(); };
        ASSERT_TRUE(OpenByTouch(station, &MainMenu, "btnPayin", payin));
        LeaveByExit(station, "pay-in", payin, [&] { return ByAction(payin(), "btnClear"); }, &MainMenu);
    }

    if (expected.count("btnSetup") != 0)
        WalkSetup(station, rights);

    // The menu's own Exit closes it.
    Touch(Find(station, [] { return Entry(TPanelMenu::Instance(), "btnExit"); }));
    EXPECT_TRUE(WaitLong([&] { return !MenuOpen(station); })) << "Exit closes the menu";
    CardOut(station);
}

void OperatorBothCards::WalkStations(StationUnderTest& station, const std::string& rights)
{
    const auto stations = [] { return TPanelMenu::Instance()->OtherStations(); };
    ASSERT_TRUE(OpenByTouch(station, &MainMenu, "btnStations", stations));
    // The own station is listed with its credit as the database holds it.
    std::string seen;
    EXPECT_TRUE(ShowsDigits(station, [&] {
        const TStyleLabel* credit = stations()->Slot(0).lCreditStatus;
        return credit != nullptr && stations()->Slot(0).bValid ? credit->getCaption() : std::string();
    }, MoneyDigits(station, Balance()), seen)) << "the station's credit shows '" << seen << "'";
    const int64_t in = Meter(TCountersPanel::CounterSetBase(CounterId(station)));
    EXPECT_TRUE(ShowsDigits(station, [&] {
        const TStyleLabel* label = stations()->Slot(0).lInStatus;
        return label != nullptr && stations()->Slot(0).bValid ? label->getCaption() : std::string();
    }, MoneyDigits(station, in), seen)) << "In of the card's counters shows '" << seen << "'";

    // Each log key acts only for a card with its right (a key without it
    // stands there disabled); a log opened holds the station's rows and is
    // left by its Exit.
    for (size_t k = 0; k < std::size(kLogKeys); ++k) {
        const Granted& key = kLogKeys[k];
        SCOPED_TRACE(key.id);
        const auto page = [&, k] { return stations()->LogPage(static_cast<int>(k)); };
        const auto button = [&, k] { return stations()->LogKey(static_cast<int>(k)); };
        const auto acts = [&] { return OnDraw<bool>(station, [&] { return Shown(button()) && button()->isEnabled(); }); };
        EXPECT_TRUE(WaitLong([&] { return acts() == Grants(rights, key); })) << "the key acts only with its right";
        if (!Grants(rights, key)) {
            OnLogic(station, [&] { stations()->action(gcn::ActionEvent(stations(), key.id)); });
            for (int frame = 0; frame < 10; ++frame)
                OnDraw<int>(station, [] { return 0; });
            EXPECT_FALSE(Shown(station, page)) << "the log opened without its right";
            continue;
        }
        Touch(Find(station, [&] { return Centre(button()).x >= 0 && button()->isEnabled() ? button() : nullptr; }));
        ASSERT_TRUE(WaitLong([&] { return Shown(station, page); }));
        // The rows of the page's statement once read for this opening, the
        // newest first: the first row's field and the count.
        const auto firstRow = [&](const char* field) {
            return OnDraw<std::string>(station, [&] {
                TDBDataSet* data = page()->pMyDataSet;
                if (data == nullptr || page()->RefreshPending() || data->isLoading.getCopy() || data->Empty())
                    return std::string();
                data->First();
                TDBField* value = data->GetFieldByName(field);
                return value != nullptr ? value->asString(false) : std::string();
            });
        };
        const auto rows = [&] {
            return OnDraw<int>(station, [&]() -> int {
                TDBDataSet* data = page()->pMyDataSet;
                return data != nullptr && !page()->RefreshPending() && !data->isLoading.getCopy() ? data->Count() : -1;
            });
        };
        const std::string id = key.id;
        if (id == "btn22") {
            // Money: every booking of the station, the newest first.
            const std::string newest =
                std::to_string(tdb.QueryInt("SELECT MAX(MON_ID) FROM MONETARY WHERE CLIENT_IP = ?", {kClient}));
            const int64_t count = tdb.QueryInt("SELECT COUNT(*) FROM MONETARY WHERE CLIENT_IP = ?", {kClient});
            EXPECT_TRUE(WaitLong([&] { return firstRow("MON_ID") == newest && rows() == count; }))
                << "newest " << firstRow("MON_ID") << " of " << rows() << " rows; the database's " << newest << " of "
                << count;
        } else if (id == "btn19") {
            // Credits: every transfer from or to the station, the newest first.
            const int64_t count = tdb.QueryInt(
                "SELECT COUNT(*) FROM CREDIT_TRANSFERS WHERE FROM_IP = ? OR TO_IP = ?", {kClient, kClient});
            const std::string newest = count == 0 ? std::string() : std::to_string(tdb.QueryInt(
                "SELECT MAX(TRANS_ID) FROM CREDIT_TRANSFERS WHERE FROM_IP = ? OR TO_IP = ?", {kClient, kClient}));
            EXPECT_TRUE(WaitLong([&] { return rows() == count && firstRow("CT_ID") == newest; }))
                << rows() << " rows from " << firstRow("CT_ID") << "; the database's " << count << " from " << newest;
        } else if (id != "btn16") {
            // The demo runs no SAS link, so its log may be empty; every
            // other log holds rows of the bill and the rounds.
            EXPECT_TRUE(WaitLong([&] { return rows() > 0; })) << "the log is empty";
        }
        LeaveByExit(station, key.id, page, [&] { return page()->pBtnExit; }, stations);
    }

    // The image log (right 3, both cards') opens on the station's newest
    // game picture, the one the database names, and is left by its Exit.
    const auto viewer = [&] { return stations()->LastGamesViewer(); };
    ASSERT_TRUE(Grants(rights, Granted{"btn2to1_1", 3}));
    const SDL_Point history = Find(station, [&]() -> const gcn::Widget* {
        TStyleButton2* button = stations()->Slot(0).btnGameHistory;
        return button != nullptr && button->isEnabled() ? button : nullptr;
    });
    ASSERT_GE(history.x, 0) << "the image log can be touched";
    Touch(history);
    ASSERT_TRUE(WaitLong([&] { return Shown(station, viewer); }));
    const int64_t newest = std::stoll(tdb.QueryString(
        "SELECT ATTR_STRING_VALUE FROM CONFIGURATION WHERE CLIENT_IP = ? AND ATTR_NAME = 'LAST_G_SAVE_IX'", {kClient}));
    EXPECT_GT(newest, 0);
    EXPECT_TRUE(WaitLong([&] {
        return OnDraw<bool>(station, [&] {
            return viewer()->PictureShown() && viewer()->RingIndex() == newest % viewer()->RingSize();
        });
    })) << "the newest picture, " << newest << ", shows";
    LeaveByExit(station, "image log", viewer, [&] { return viewer()->Control("exit"); }, stations);

    LeaveByExit(station, "overview", stations, [&] { return stations()->pBtnExit; }, &MainMenu);
}

void OperatorBothCards::WalkSetup(StationUnderTest& station, const std::string& rights)
{
    ASSERT_TRUE(OpenByTouch(station, &MainMenu, "btnSetup", [] { return SetupMenu(); }));
    const std::set<std::string> expected = GrantedIds(rights, kSetupEntries);
    EXPECT_EQ(ShownEntries(station, &SetupMenuWidget, Ids(kSetupEntries), expected), expected);

    struct Page {
        const char* id;
        std::function<const TSetupBase*()> page;
        // Waits for the page's figure and compares it with the database's.
        std::function<void()> figure;
    };
    std::string seen;
    const Page pages[] = {
        {"btnStatistics", [] { return SetupMenu()->pStatisticsPanel; },
         [&] {
             const int64_t results =
                 tdb.QueryInt("SELECT COUNT(*) FROM C_WIN_NUM_HIST2(37000, 'WHEEL_1')", {});
             EXPECT_GT(results, 0);
             EXPECT_TRUE(ShowsDigits(station, [] { return SetupMenu()->pStatisticsPanel->pLblCaption->getCaption(); },
                                     std::to_string(results), seen))
                 << "the results the page is based on: '" << seen << "'";
         }},
        {"btnMachine", [] { return SetupMenu()->pMachineConfig; },
         [&] {
             const std::string stored = Config("BILL_3_VALUE");
             EXPECT_TRUE(WaitLong([&] {
                 seen = OnDraw<std::string>(station, [] {
                     TStyleSlider* channel = SetupMenu()->pMachineConfig->pvsBillChannel[2];
                     return ShowsItsParameter(channel) ? channel->GetstrValue() : std::string();
                 });
                 return seen == stored;
             })) << "bill channel 3 shows '" << seen << "', stored '" << stored << "'";
         }},
        {"btnKeys", [] { return SetupMenu()->pKeyProgramm; },
         [&] {
             // The card in selects its own slot: its name as stored.
             const std::string stored = Config("KEY_2_DESC");
             EXPECT_FALSE(stored.empty());
             EXPECT_TRUE(WaitLong([&] {
                 seen = OnDraw<std::string>(station, [] { return SetupMenu()->pKeyProgramm->eKeyDescription->getText(); });
                 return seen == stored;
             })) << "the key's name shows '" << seen << "', stored '" << stored << "'";
         }},
        {"btn13", [] { return SetupMenu()->pSASConfig; },
         [&] {
             for (const char* key : {"ONLINE_SYSTEM_TYPE", "ONLINE_SYSTEM_ADDRESS"}) {
                 const std::string stored = Config(key);
                 EXPECT_TRUE(WaitLong([&] {
                     seen = OnDraw<std::string>(station, [&] {
                         TStyleSlider* slider = SetupMenu()->pSASConfig->SliderOf(key);
                         return slider != nullptr && ShowsItsParameter(slider) ? slider->GetstrValue() : std::string();
                     });
                     return seen == stored;
                 })) << key << " shows '" << seen << "', stored '" << stored << "'";
             }
         }},
        {"btnMaster", [] { return SetupMenu()->pGPRSConfig; },
         [&] {
             const std::string stored = Config("ROULETTE_NAME");
             EXPECT_TRUE(WaitLong([&] {
                 seen = OnDraw<std::string>(station, [] { return SetupMenu()->pGPRSConfig->pRouletteName->getText(); });
                 return seen == stored;
             })) << "the machine name shows '" << seen << "', stored '" << stored << "'";
         }},
        {"btnPlayboard", [] { return SetupMenu()->pPlayBoardConfig; },
         [&] {
             const std::string stored = Config("BILL_CURRENCY_TO_CREDIT");
             EXPECT_TRUE(WaitLong([&] {
                 seen = OnDraw<std::string>(station, [] {
                     TStyleSlider* slider = SetupMenu()->pPlayBoardConfig->pvsCurrency;
                     return ShowsItsParameter(slider) ? slider->GetstrValue() : std::string();
                 });
                 return seen == stored;
             })) << "the money of a credit shows '" << seen << "', stored '" << stored << "'";
         }},
        {"btnGameControl", [] { return SetupMenu()->pCylinderControl; },
         [&] {
             EXPECT_TRUE(WaitLong([&] {
                 return OnDraw<bool>(station, [] { return SetupMenu()->pCylinderControl->btnPause->isEnabled(); });
             })) << "Game Control's buttons act for the technician";
         }},
        {"btnGameSetup", [] { return SetupMenu()->pGameConfig; },
         [&] {
             const std::string source =
                 tdb.QueryString("SELECT INSTANCE_ID FROM INSTANCES WHERE INSTANCE_TYPE = 'WHEEL'", {});
             EXPECT_TRUE(WaitLong([&] {
                 seen = OnDraw<std::string>(station, [] { return SetupMenu()->pGameConfig->mSlots[0].id; });
                 return seen == source;
             })) << "the first wheel's tab is '" << seen << "', the database's wheel '" << source << "'";
         }},
    };
    for (const Page& page : pages) {
        if (expected.count(page.id) == 0)
            continue;
        SCOPED_TRACE(page.id);
        ASSERT_TRUE(OpenByTouch(station, &SetupMenuWidget, page.id, [&] { return page.page(); }));
        page.figure();
        if (std::string(page.id) == "btn13")
            RoundWithPageOpen(station, "sas", [&] { return page.page(); });
        LeaveByExit(station, page.id, [&] { return page.page(); }, [&] { return page.page()->pBtnExit; },
                    &SetupMenuWidget);
    }

    // The console drops over the screen and goes again on its entry.
    if (expected.count("btnConsole") != 0) {
        const auto console = [&] {
            return OnDraw<bool>(station, [] { return TConsole::Instance() != nullptr && TConsole::Instance()->isVisible(); });
        };
        Touch(Find(station, [] { return Entry(SetupMenu(), "btnConsole"); }));
        EXPECT_TRUE(WaitLong(console)) << "the console shows";
        Touch(Find(station, [] { return Entry(SetupMenu(), "btnConsole"); }));
        EXPECT_TRUE(WaitLong([&] { return !console(); })) << "the console goes";
    }

    LeaveByExit(station, "setup", [] { return SetupMenu(); }, [] { return Entry(SetupMenu(), "btnExit"); },
                &MainMenu);
}

TEST_F(OperatorBothCards, EachCardReachesWhatItsRightsGrantThePagesShowTheDatabasesFiguresAndNoPictureShowsThem)
{
    PayIn(1000);
    MoneyInvariant invariant(tdb.Path(), kClient);
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        ASSERT_TRUE(WaitForCredit(station, 1000));
        // A bill: the money meters and the logs hold the demo's own rows.
        ASSERT_TRUE(WaitLong([&] { return !validator.Inhibited(); }));
        validator.InsertBill(0x63);
        ASSERT_TRUE(WaitForCredit(station, 1020));

        // The reference: a round with no operator page.
        OpenBets(station, 2);
        playerPicture = EndRoundPicture(station);
        ASSERT_FALSE(playerPicture.empty());

        OpenBets(station, 2);
        WalkMenu(station, "attendant");
        ASSERT_TRUE(EndRound(station));

        // The player locks the station (the button twice); the attendant's
        // Unlock clears it while the card stays in.
        ASSERT_NO_FATAL_FAILURE(PlayerLocks(station));
        AttendantUnlocks(station);
        CardOut(station);

        // A win over the limit: a handpay, the station locked for it; the
        // attendant pays it from the menu, two touches on its entry.
        uint64_t handpay = 0;
        ASSERT_NO_FATAL_FAILURE(WinAHandpay(station, handpay));
        const MoneyState atHandpay = invariant.Now();
        CardIn(station, "attendant");
        ASSERT_NO_FATAL_FAILURE(PayHandpayByTouch(station));
        const MoneyState paid = ExpectHandpayBooked(invariant, atHandpay, handpay);
        CardOut(station);

        OpenBets(station, 2);
        WalkMenu(station, "technician");
        ASSERT_TRUE(EndRound(station));
        EXPECT_EQ(invariant.Now().outRows, paid.outRows) << "nothing more paid";
    });
    EXPECT_TRUE(invariant.Holds());
}

} // namespace
} // namespace station_test
