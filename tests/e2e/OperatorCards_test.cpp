// The demo's two operator cards on the whole station: the menu each card
// opens shows, and acts on, only what the card's rights grant; the
// attendant clears a player's lock and pays a pending handpay from the menu
// while the station runs; and the game pictures taken while an operator
// page is open show the player's screen, not the page.
#include <set>

#include "support/OperatorCardsStation.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/operator/TCountersPanel.h"
#include "terminal/gui/operator/TLogBase.h"
#include "terminal/gui/operator/TMachineConfig.h"
#include "terminal/gui/operator/TOtherStationsPanel.h"
#include "terminal/gui/operator/TPayinPanel.h"
#include "terminal/gui/operator/TSASConfigPanel.h"

namespace station_test {
namespace {

const Granted kMenuEntries[] = {
    {"btnCounters", 4, 0},  // Periodic Counter
    {"btnLifetime", 5, 0},  // Lifetime Counter
    {"btnStations", 8, 0},  // Platforms
    {"btnPayout", 2, 0},    // PayOUT
    {"btnUnlock", 14, 0},   // Unlock station
    {"btnExit", 0, 0},
};

const Granted kSetupEntries[] = {
    {"btnMachine", 23, 0},     // Gaming Machine Setup
    {"btnConsole", 23, 0},     // the service console: the machine setup's right
    {"btnStatistics", 33, 0},  // Info
    {"btnKeys", 29, 0},        // Key program
    {"btn13", 26, 0},          // SAS Setup
    {"btnMaster", 25, 0},      // Game Control (the master computer's page)
    {"btnPlayboard", 22, 0},   // Playboard Setup
    {"btnGameControl", 32, 0}, // Game Control
    {"btnGameSetup", 24, 44},  // Game Setup Presets or Advanced
};

class OperatorCards : public OperatorCardsFixture {};

TEST_F(OperatorCards, EachCardShowsAndUsesOnlyTheEntriesItsRightsGrant)
{
    const std::string attendant = Rights("attendant"), technician = Rights("technician");
    ASSERT_FALSE(attendant.empty());
    ASSERT_FALSE(technician.empty());
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        for (const char* role : {"attendant", "technician"}) {
            SCOPED_TRACE(role);
            const std::string rights = Rights(role);
            CardIn(station, role);
            const std::set<std::string> expected = MenuShows(rights, kMenuEntries, kSetupEntries);
            std::vector<std::string> ids = Ids(kMenuEntries);
            ids.push_back("btnSetup");
            EXPECT_EQ(ShownEntries(station, &MainMenu, ids, expected), expected);

            if (std::string(role) == "attendant") {
                // The demo's attendant holds no setup right and not the
                // lifetime counters': a deck button or a stale touch that
                // names them opens nothing.
                EXPECT_EQ(expected.count("btnSetup"), 0u);
                OnLogic(station, [&] {
                    TPanelMenu::Instance()->action(gcn::ActionEvent(TPanelMenu::Instance(), "btnSetup"));
                    TPanelMenu::Instance()->action(gcn::ActionEvent(TPanelMenu::Instance(), "btnLifetime"));
                    SetupMenu()->action(gcn::ActionEvent(SetupMenu(), "btn13"));
                    SetupMenu()->action(gcn::ActionEvent(SetupMenu(), "btnMachine"));
                });
                for (int frame = 0; frame < 10; ++frame)
                    OnDraw<int>(station, [] { return 0; });
                EXPECT_TRUE(OnDraw<bool>(station, [] {
                    return !SetupMenu()->isVisible() && !SetupMenu()->pSASConfig->isVisible() &&
                           !SetupMenu()->pMachineConfig->isVisible() &&
                           !TPanelMenu::Instance()->CountersPanel()->isVisible();
                })) << "a page opened for a key without its right";
                // On the other stations' page a deck key names a log: the
                // parameter changes' (right 16, not the attendant's) stays
                // shut, the credits' (right 18) opens.
                Touch(Find(station, [] { return ByAction(TPanelMenu::Instance(), "btnStations"); }));
                ASSERT_TRUE(WaitLong([&] {
                    return OnDraw<bool>(station, [] { return TPanelMenu::Instance()->OtherStations()->isVisible(); });
                }));
                const auto logShown = [&](int k) {
                    return OnDraw<bool>(station, [k] { return TPanelMenu::Instance()->OtherStations()->LogPage(k)->isVisible(); });
                };
                const auto deckKey = [&](const char* id) {
                    OnLogic(station, [id] {
                        TOtherStationsPanel* page = TPanelMenu::Instance()->OtherStations();
                        page->action(gcn::ActionEvent(page, id));
                    });
                };
                deckKey("btn4");
                for (int frame = 0; frame < 10; ++frame)
                    OnDraw<int>(station, [] { return 0; });
                EXPECT_FALSE(logShown(1)) << "the parameter change log opened for the attendant";
                deckKey("btn19");
                EXPECT_TRUE(WaitLong([&] { return logShown(6); })) << "the credits log";
                CardOut(station);
                CardIn(station, role);
                // What it holds opens by a touch: the periodic counters.
                Touch(Find(station, [] { return ByAction(TPanelMenu::Instance(), "btnCounters"); }));
                EXPECT_TRUE(WaitLong([&] {
                    return OnDraw<bool>(station, [] { return TPanelMenu::Instance()->CountersPanel()->isVisible(); });
                }));
            } else {
                // The technician's setup menu, and a page of it by a touch.
                Touch(Find(station, [] { return ByAction(TPanelMenu::Instance(), "btnSetup"); }));
                ASSERT_TRUE(WaitLong([&] { return OnDraw<bool>(station, [] { return SetupMenu()->isVisible(); }); }));
                const std::set<std::string> setup = GrantedIds(rights, kSetupEntries);
                EXPECT_EQ(ShownEntries(station, &SetupMenuWidget, Ids(kSetupEntries), setup), setup);
                Touch(Find(station, [] { return ByAction(SetupMenu(), "btn13"); }));
                EXPECT_TRUE(WaitLong([&] {
                    return OnDraw<bool>(station, [] { return SetupMenu()->pSASConfig->isVisible(); });
                }));
            }
            CardOut(station);
        }
    });
}

// A bill on the demo's database counts on each card's periodic counters:
// the page of either card shows it as money in.
TEST_F(OperatorCards, EachCardsPeriodicCountersCountTheMoneyIn)
{
    MoneyInvariant invariant(tdb.Path(), kClient);
    RunStation([&](StationUnderTest& station) {
        ASSERT_NO_FATAL_FAILURE(StartWithABillOf20(station));
        for (const char* role : {"attendant", "technician"}) {
            CardIn(station, role);
            Touch(Find(station, [] { return ByAction(TPanelMenu::Instance(), "btnCounters"); }));
            std::string in;
            EXPECT_TRUE(WaitLong([&] {
                in = OnDraw<std::string>(station, [] {
                    TCountersPanel* page = TPanelMenu::Instance()->CountersPanel();
                    return page->isVisible() ? page->ValueLabel(1, false)->getCaption() : std::string();
                });
                return in.rfind("20", 0) == 0;
            })) << role << "'s periodic In shows '" << in << "'";
            CardOut(station);
        }
    });
    EXPECT_TRUE(invariant.Holds());
}

TEST_F(OperatorCards, TheAttendantClearsAPlayersLockAndPaysAHandpayWhileNoPictureShowsTheMenu)
{
    PayIn(1000);
    MoneyInvariant invariant(tdb.Path(), kClient);
    sim.Control("sim.goto", 0);
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        ASSERT_TRUE(WaitForCredit(station, 1000));

        // The player locks the station (the button twice); the attendant's
        // card stays in, the menu's Unlock clears the lock.
        ASSERT_NO_FATAL_FAILURE(PlayerLocks(station));
        AttendantUnlocks(station);
        EXPECT_TRUE(WaitLong([&] {
            return BoxLines(OnDraw<TMessageBox*>(station, [] { return TPanelMenu::Instance()->pMessageBox; }))
                       .find("OK") != std::string::npos;
        }));
        CardOut(station);

        // A lost round with a bet: the player's own picture.
        OpenBets(station, 2);
        ASSERT_TRUE(BetByTouch(station, 12, 3)) << "straight up on 17";
        int64_t before = GamePictureSlot(station);
        ASSERT_TRUE(EndRound(station));
        const std::string player = NextPicture(station, before);

        // The same round again, the attendant's card in once the bets are
        // closed: the round ends, and is photographed, while the attendant
        // looks at the other stations' page.
        OpenBets(station, 2);
        ASSERT_TRUE(BetByTouch(station, 12, 3));
        StepTo(station, "BetsClosing");
        StepTo(station, "CloseBets");
        CardIn(station, "attendant");
        Touch(Find(station, [] { return ByAction(TPanelMenu::Instance(), "btnStations"); }));
        ASSERT_TRUE(WaitLong([&] {
            return OnDraw<bool>(station, [] { return TPanelMenu::Instance()->OtherStations()->isVisible(); });
        }));
        before = GamePictureSlot(station);
        sim.Control("sim.step", 1);
        const std::string withPage = NextPicture(station, before);
        EXPECT_TRUE(OnDraw<bool>(station, [] { return TPanelMenu::Instance()->OtherStations()->isVisible(); }))
            << "the page stayed open through the round";
        EXPECT_LT(PictureDifference(player, withPage), 0.1) << "the operator's page is in the game's picture";
        CardOut(station);
        ASSERT_TRUE(WaitForState(station, "New Game Init"));

        // A win over the limit: a handpay, the station locked for it.
        uint64_t handpay = 0;
        ASSERT_NO_FATAL_FAILURE(WinAHandpay(station, handpay));
        const MoneyState atHandpay = invariant.Now();

        // The attendant pays it from the menu: two touches on the entry
        // that names it.
        CardIn(station, "attendant");
        ASSERT_NO_FATAL_FAILURE(PayHandpayByTouch(station));
        EXPECT_TRUE(WaitLong([&] {
            return BoxLines(OnDraw<TMessageBox*>(station, [] { return TPanelMenu::Instance()->pMessageBox; }))
                       .find("Payout OK!") != std::string::npos;
        }));
        ExpectHandpayBooked(invariant, atHandpay, handpay);
        CardOut(station);
    });
    EXPECT_TRUE(invariant.Holds());
}

// The attendant pays money in from the menu: the amount is added up on the
// pay-in page, booked once on the second touch of PayIN and shown; the entry
// goes, and the page acts no more, once the station no longer allows it.
TEST_F(OperatorCards, TheAttendantPaysInFromTheMenuOnceWhileTheStationAllowsIt)
{
    Setting("ALLOW_PAYIN_BY_ATTENDANT", "1");
    MoneyInvariant invariant(tdb.Path(), kClient);
    RunStation([&](StationUnderTest& station) {
        int64_t credits = 0;
        ASSERT_NO_FATAL_FAILURE(AttendantOpensPayin(station, 21.0, credits));
        const MoneyState before = invariant.Now();
        const ScreenPicture empty = Screen(station);
        TouchPayinSteps(station, {"btnPayin10", "btnPayin10", "btnPayin1"});
        EXPECT_TRUE(PayinAmountReads(station, "21")) << "the amount on the page";
        // The amount reaches the screen: its label's pixels changed.
        const ScreenPicture amount = Screen(station);
        ASSERT_TRUE(empty && amount);
        const gcn::Rectangle label = OnDraw<gcn::Rectangle>(station, [&] {
            const TStyleLabel* shown = PayinPage()->AmountLabel();
            int x = 0, y = 0;
            shown->getAbsolutePosition(x, y);
            return gcn::Rectangle(x, y, shown->getWidth(), shown->getHeight());
        });
        int changed = 0;
        for (int y = label.y; y < label.y + label.height && y < amount->h; ++y)
            for (int x = label.x; x < label.x + label.width && x < amount->w; ++x) {
                const auto at = [&](const ScreenPicture& p) {
                    return static_cast<const uint32_t*>(p->pixels)[y * p->pitch / 4 + x] & 0xFFFFFF;
                };
                changed += at(empty) != at(amount) ? 1 : 0;
            }
        EXPECT_GT(changed, 20) << "the amount is not drawn";

        const auto payin = [&] { return Entry(PayinPage(), TPayinPanel::kPayinId); };
        Touch(Find(station, payin));
        ASSERT_TRUE(WaitLong([&] {
            return OnDraw<bool>(station, [&] {
                auto* button = dynamic_cast<const TStyleConfirmButton2*>(payin());
                return button != nullptr && button->isInConfirmation();
            });
        }));
        EXPECT_EQ(invariant.Now().inRows, before.inRows) << "the first touch books nothing";
        Touch(Find(station, payin));
        const MoneyState paid = ExpectPaidIn(station, invariant, before, credits);
        EXPECT_TRUE(PayinAmountReads(station, "0")) << "the page starts again from nothing";

        // The station stops allowing it: the page's steps and PayIN act no
        // more, and the entry goes from the menu.
        OnLogic(station, [&] {
            station.SetParam("ALLOW_PAYIN_BY_ATTENDANT", "0", tavik_sdl2::PARAM_GLOBAL);
            PayinPage()->action(gcn::ActionEvent(PayinPage(), "btnPayin100"));
            PayinPage()->action(gcn::ActionEvent(PayinPage(), TPayinPanel::kPayinId));
        });
        const std::string after =
            OnDraw<std::string>(station, [] { return PayinPage()->AmountLabel()->getCaption(); });
        EXPECT_EQ(after.rfind("0", 0), 0u) << "the steps still added up: \"" << after << "\"";
        Touch(Find(station, [&] { return ByAction(PayinPage(), "btnClear"); }));
        OnDraw<int>(station, [] { return TPanelMenu::Instance()->Show(); });
        EXPECT_TRUE(WaitLong([&] {
            return OnDraw<bool>(station, [] {
                return TPanelMenu::Instance()->isVisible() && !Shown(Entry(TPanelMenu::Instance(), TPayinPanel::kPayinId));
            });
        })) << "the entry shows only while the station allows attendant pay-ins";
        EXPECT_EQ(invariant.Now().inRows, paid.inRows);
        CardOut(station);
    });
    EXPECT_TRUE(invariant.Holds());
}

// The cards' codes are kept as salted digests: the demo's rows, and a
// stored database's plain codes once the station read them; each card still
// opens the menu with its own rights.
TEST_F(OperatorCards, CardCodesAreKeptOnlyAsSaltedDigests)
{
    const std::string attendant = Rights("attendant"), technician = Rights("technician");
    ASSERT_FALSE(attendant.empty());
    ASSERT_FALSE(technician.empty());
    const auto codeRows = [&] {
        return tdb.QueryInt("SELECT COUNT(*) FROM CONFIGURATION WHERE ATTR_NAME LIKE 'KEY\\_%\\_CODE' ESCAPE '\\'");
    };
    // The two cards' codes and the demo's PIN (a key with no card).
    const auto plainRows = [&] {
        return tdb.QueryInt("SELECT COUNT(*) FROM CONFIGURATION WHERE ATTR_STRING_VALUE IN (?, ?, ?)",
                            {OperatorKeyCode("attendant"), OperatorKeyCode("technician"), "2468013579"});
    };
    EXPECT_EQ(codeRows(), 3);
    EXPECT_EQ(plainRows(), 0) << "the demo's rows";
    // A database stored before holds the attendant's code in clear.
    tdb.Exec("UPDATE CONFIGURATION SET ATTR_STRING_VALUE = ? WHERE CLIENT_IP = 'GLOBAL' AND ATTR_NAME = 'KEY_1_CODE'",
             {OperatorKeyCode("attendant")});
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        auto* keys = dynamic_cast<TAdminKeySystem*>(station.GetModuleByName("AdminKeySystem1"));
        ASSERT_NE(keys, nullptr);
        for (const auto& card : {std::make_pair("attendant", attendant), std::make_pair("technician", technician)}) {
            SCOPED_TRACE(card.first);
            CardIn(station, card.first);
            std::string rights;
            OnLogic(station, [&] { rights = keys->GetCurrentKeyRights(); });
            EXPECT_EQ(rights, card.second);
            CardOut(station);
        }
        keyReader.Card(std::string(OperatorCard("attendant")).substr(0, 12) + "00");
        EXPECT_TRUE(WaitLong([&] {
            int number = 0;
            OnLogic(station, [&] { number = keys->GetCurrentKeyNumber(); });
            return number == -2;
        })) << "another card is unknown";
        EXPECT_FALSE(MenuOpen(station));
        keyReader.Card("");
    });
    EXPECT_EQ(codeRows(), 3);
    EXPECT_EQ(plainRows(), 0) << "the plain code is stored again as its digest";
    EXPECT_EQ(tdb.QueryInt("SELECT COUNT(*) FROM CONFIGURATION WHERE ATTR_STRING_VALUE CONTAINING '-' AND "
                           "ATTR_NAME LIKE 'KEY\\_%\\_CODE' ESCAPE '\\'"),
              0);
    EXPECT_EQ(Rights("attendant"), attendant);
}

} // namespace
} // namespace station_test
