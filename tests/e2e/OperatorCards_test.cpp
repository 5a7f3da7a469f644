// The demo's two operator cards on the whole station: the menu each card
// opens shows, and acts on, only what the card's rights grant; the
// attendant clears a player's lock and pays a pending handpay from the menu
// while the station runs; and the game pictures taken while an operator
// page is open show the player's screen, not the page.
#include <SDL2/SDL_image.h>

#include <set>

#include "KorvaStyleArt.h"
#include "support/DemoRows.h"
#include "support/Id003Validator.h"
#include "support/MoneyInvariant.h"
#include "support/OperatorMenuStation.h"
#include "support/RfidReaderPeer.h"
#include "terminal/TAdminKeySystem.h"
#include "terminal/gui/player/TLastGames.h"
#include "terminal/gui/operator/TMachineConfig.h"
#include "terminal/gui/operator/TSASConfigPanel.h"
#include "terminal/gui/comp/TStyleConfirmButton2.h"
#include "terminal/gui/operator/TLogBase.h"
#include "terminal/gui/operator/TCountersPanel.h"
#include "terminal/gui/operator/TOtherStationsPanel.h"
#include "terminal/gui/operator/TPayinPanel.h"
#include "terminal/gui/comp/TStyleLabel.h"

namespace station_test {
namespace {

// A menu entry and the right that grants it, as the key-rights page names
// the rights; 0: any key.
struct Granted {
    const char* id;
    int right;
    int otherRight;
};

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

bool Grants(const std::string& rights, const Granted& entry)
{
    const auto has = [&](int right) {
        return right > 0 && static_cast<size_t>(right) < rights.size() && rights[static_cast<size_t>(right)] == 'y';
    };
    return entry.right == 0 || has(entry.right) || has(entry.otherRight);
}

class OperatorCards : public OperatorMenuFixture {
protected:
    OperatorCards()
    {
        EXPECT_TRUE(PaintKorvaStyle(folder + "/assets"));
        TouchesAndBillsOf20(validator.Path());
        EXPECT_GT(ApplyDemoRows(tdb), 0u);
        Setting("ADMIN_KEY_TYPE", "1064960");
        Setting("ADMIN_KEY_PORT", keyReader.Path());
        // A straight-up win is over the limit: it goes to the attendant.
        Setting("MAX_WIN_LIMIT", "10");
    }

    // The rights the demo's rows give the card of that role.
    std::string Rights(const char* role)
    {
        const auto slotRow = [&](const char* slot, const char* ending) {
            return tdb.QueryString("SELECT ATTR_STRING_VALUE FROM CONFIGURATION WHERE CLIENT_IP = 'GLOBAL' AND "
                                   "ATTR_NAME = ?",
                                   {std::string("KEY_") + slot + ending});
        };
        for (const char* slot : {"1", "2"})
            if (TAdminKeySystem::CodeMatches(slotRow(slot, "_CODE"), OperatorKeyCode(role)))
                return slotRow(slot, "_RIGHTS");
        return "";
    }

    static bool MenuOpen(StationUnderTest& station)
    {
        return OnDraw<bool>(station, [] { return TPanelMenu::IsAttendantMenuOpened(); });
    }

    void CardIn(StationUnderTest& station, const char* role)
    {
        keyReader.Card(OperatorCard(role));
        ASSERT_TRUE(WaitLong([&] {
            return OnDraw<bool>(station, [] { return TPanelMenu::Instance()->isVisible(); });
        })) << role << "'s card opens the menu";
    }

    void CardOut(StationUnderTest& station)
    {
        keyReader.Card("");
        ASSERT_TRUE(WaitLong([&] { return !MenuOpen(station); })) << "the card out closes the menu";
    }

    // Whether the widget and every parent of it show.
    static bool Shown(const gcn::Widget* widget)
    {
        if (widget == nullptr)
            return false;
        for (const gcn::Widget* w = widget; w != nullptr; w = w->getParent())
            if (!w->isVisible())
                return false;
        return true;
    }

    // A menu's entry by its action id; a button that asks before it acts
    // carries the stage of its question after the id.
    static const gcn::Widget* Entry(const gcn::Widget* menu, const std::string& id)
    {
        for (const char* stage : {"", "_PRESS1", "_PRESS2", "_PRESS3"})
            if (const gcn::Widget* entry = ByAction(menu, id + stage))
                return entry;
        return nullptr;
    }

    // The ids of the entries shown, once they are the expected ones or a
    // wait's bound passed.
    static std::set<std::string> ShownEntries(StationUnderTest& station, gcn::Widget* (*menu)(),
                                              const std::vector<std::string>& ids,
                                              const std::set<std::string>& expected)
    {
        std::set<std::string> shown;
        WaitLong([&] {
            shown = OnDraw<std::set<std::string>>(station, [&] {
                std::set<std::string> now;
                for (const std::string& id : ids)
                    if (Shown(Entry(menu(), id)))
                        now.insert(id);
                return now;
            });
            return shown == expected;
        });
        return shown;
    }

    static bool Locked(StationUnderTest& station, int id)
    {
        bool locked = false;
        OnLogic(station, [&] { locked = station.pClient->Lock.IsIDLocked(id) != 0; });
        return locked;
    }

    // The ring slot of the last round's final picture; -1 before the first.
    static int64_t PictureSlot(StationUnderTest& station)
    {
        int64_t slot = -1;
        OnLogic(station, [&] {
            if (tavik_sdl2::TAppParam* p = station.GetParam("LAST_G_SAVE_IX", 15))
                slot = p->AsInteger(-1);
        });
        return slot;
    }

    // The final picture of the round ending now, once written.
    std::string NextPicture(StationUnderTest& station, int64_t slotBefore)
    {
        auto* pictures = dynamic_cast<TLastGames*>(station.GetModuleByName("LastGames1"));
        EXPECT_NE(pictures, nullptr);
        int64_t slot = -1;
        EXPECT_TRUE(WaitLong([&] { return (slot = PictureSlot(station)) != slotBefore; })) << "no picture of the round";
        pictures->WaitForWriters();
        return folder + "/games/" + std::to_string(slot) + ".png";
    }

    // The share of sampled pixels in which two pictures differ.
    static double Difference(const std::string& a, const std::string& b)
    {
        SDL_Surface* loaded[2] = {IMG_Load(a.c_str()), IMG_Load(b.c_str())};
        SDL_Surface* picture[2] = {nullptr, nullptr};
        for (int i = 0; i < 2; ++i) {
            if (loaded[i] == nullptr)
                return 1.0;
            picture[i] = SDL_ConvertSurfaceFormat(loaded[i], SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(loaded[i]);
        }
        size_t samples = 0, differing = 0;
        for (int y = 0; y < std::min(picture[0]->h, picture[1]->h); y += 9)
            for (int x = 0; x < std::min(picture[0]->w, picture[1]->w); x += 9) {
                const auto at = [&](int i) {
                    return static_cast<const uint32_t*>(picture[i]->pixels)[y * picture[i]->pitch / 4 + x] & 0xFFFFFF;
                };
                ++samples;
                differing += at(0) != at(1) ? 1 : 0;
            }
        for (SDL_Surface* p : picture)
            SDL_FreeSurface(p);
        return samples == 0 ? 1.0 : static_cast<double>(differing) / samples;
    }

    // The master's next round, open for bets.
    void OpenBets(StationUnderTest& station)
    {
        sim.Control("sim.goto", 0);
        StepTo(station, "New Game Init");
        StepTo(station, "AllowBets");
    }

    Id003Validator validator;
    RfidReaderPeer keyReader;
};

gcn::Widget* MainMenu()
{
    return TPanelMenu::Instance();
}

gcn::Widget* SetupMenuWidget()
{
    return SetupMenu();
}

std::vector<std::string> Ids(const Granted* begin, const Granted* end, std::initializer_list<const char*> more = {})
{
    std::vector<std::string> ids;
    for (const Granted* entry = begin; entry != end; ++entry)
        ids.push_back(entry->id);
    ids.insert(ids.end(), more.begin(), more.end());
    return ids;
}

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
            std::set<std::string> expected;
            for (const Granted& entry : kMenuEntries)
                if (Grants(rights, entry))
                    expected.insert(entry.id);
            bool anySetup = false;
            for (const Granted& entry : kSetupEntries)
                anySetup = anySetup || Grants(rights, entry);
            if (anySetup)
                expected.insert("btnSetup");
            EXPECT_EQ(ShownEntries(station, &MainMenu,
                                   Ids(std::begin(kMenuEntries), std::end(kMenuEntries), {"btnSetup"}), expected),
                      expected);

            if (std::string(role) == "attendant") {
                // The demo's attendant holds no setup right and not the
                // lifetime counters': a deck button or a stale touch that
                // names them opens nothing.
                EXPECT_FALSE(anySetup);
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
                std::set<std::string> setup;
                for (const Granted& entry : kSetupEntries)
                    if (Grants(rights, entry))
                        setup.insert(entry.id);
                EXPECT_EQ(ShownEntries(station, &SetupMenuWidget,
                                       Ids(std::begin(kSetupEntries), std::end(kSetupEntries)), setup),
                          setup);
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
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        ASSERT_TRUE(WaitLong([&] { return !validator.Inhibited(); }));
        validator.InsertBill(0x63);
        ASSERT_TRUE(WaitForCredit(station, 20));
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

        // The player locks the station (the button twice).
        for (int press = 0; press < 2; ++press) {
            Touch(Find(station, [&] { return Panel(station)->pBtnLock; }));
            if (press == 0) {
                ASSERT_TRUE(WaitLong([&] { return OnDraw<bool>(station, [&] { return Panel(station)->lockPending; }); }));
            }
        }
        ASSERT_TRUE(WaitLong([&] { return Locked(station, TAnyGameClient::LOCK_ID_USER); }));

        // The attendant's card stays in; the menu's Unlock clears the lock.
        CardIn(station, "attendant");
        Touch(Find(station, [] { return Entry(TPanelMenu::Instance(), "btnUnlock"); }));
        EXPECT_TRUE(WaitLong([&] { return !Locked(station, TAnyGameClient::LOCK_ID_USER); }))
            << "the attendant's unlock";
        EXPECT_TRUE(WaitLong([&] {
            return BoxLines(OnDraw<TMessageBox*>(station, [] { return TPanelMenu::Instance()->pMessageBox; }))
                       .find("OK") != std::string::npos;
        }));
        CardOut(station);

        // A lost round with a bet: the player's own picture.
        sim.Control("sim.set_win_number", 2);
        OpenBets(station);
        ASSERT_TRUE(BetByTouch(station, 12, 3)) << "straight up on 17";
        int64_t before = PictureSlot(station);
        ASSERT_TRUE(EndRound(station));
        const std::string player = NextPicture(station, before);

        // The same round again, the attendant's card in once the bets are
        // closed: the round ends, and is photographed, while the attendant
        // looks at the other stations' page.
        sim.Control("sim.set_win_number", 2);
        OpenBets(station);
        ASSERT_TRUE(BetByTouch(station, 12, 3));
        StepTo(station, "BetsClosing");
        StepTo(station, "CloseBets");
        CardIn(station, "attendant");
        Touch(Find(station, [] { return ByAction(TPanelMenu::Instance(), "btnStations"); }));
        ASSERT_TRUE(WaitLong([&] {
            return OnDraw<bool>(station, [] { return TPanelMenu::Instance()->OtherStations()->isVisible(); });
        }));
        before = PictureSlot(station);
        sim.Control("sim.step", 1);
        const std::string withPage = NextPicture(station, before);
        EXPECT_TRUE(OnDraw<bool>(station, [] { return TPanelMenu::Instance()->OtherStations()->isVisible(); }))
            << "the page stayed open through the round";
        EXPECT_LT(Difference(player, withPage), 0.1) << "the operator's page is in the game's picture";
        CardOut(station);
        ASSERT_TRUE(WaitForState(station, "New Game Init"));

        // A win over the limit: a handpay, the station locked for it.
        sim.Control("sim.set_win_number", 17);
        OpenBets(station);
        ASSERT_TRUE(BetByTouch(station, 12, 3));
        ASSERT_TRUE(EndRound(station));
        ASSERT_TRUE(WaitLong([&] { return Locked(station, TAdminKeySystem::LOCK_ID_HANDPAY); }));
        uint64_t handpay = 0;
        OnLogic(station, [&] {
            handpay = dynamic_cast<TAdminKeySystem*>(station.GetModuleByName("AdminKeySystem1"))->GetPayoutCredit();
        });
        ASSERT_GT(handpay, 0u);
        const MoneyState atHandpay = invariant.Now();

        // The attendant pays it from the menu: two touches on the entry
        // that names it.
        CardIn(station, "attendant");
        const auto payout = [] { return Entry(TPanelMenu::Instance(), "btnPayout"); };
        ASSERT_TRUE(WaitLong([&] {
            return OnDraw<bool>(station, [&] {
                auto* button = dynamic_cast<const TStyleButton2*>(payout());
                return button != nullptr && button->getCaption().rfind("Handpay", 0) == 0;
            });
        })) << "the entry names the handpay";
        Touch(Find(station, payout));
        ASSERT_TRUE(WaitLong([&] {
            return OnDraw<bool>(station, [&] {
                auto* button = dynamic_cast<const TStyleConfirmButton2*>(payout());
                return button != nullptr && button->isInConfirmation();
            });
        }));
        Touch(Find(station, payout));
        EXPECT_TRUE(WaitLong([&] { return !Locked(station, TAdminKeySystem::LOCK_ID_HANDPAY); }))
            << "the paid handpay unlocks the station";
        EXPECT_TRUE(WaitLong([&] {
            return BoxLines(OnDraw<TMessageBox*>(station, [] { return TPanelMenu::Instance()->pMessageBox; }))
                       .find("Payout OK!") != std::string::npos;
        }));
        EXPECT_EQ(invariant.Now().moneyOut - atHandpay.moneyOut, static_cast<int64_t>(handpay))
            << "booked once, as the handpay's amount";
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
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        ASSERT_TRUE(WaitForCredit(station, 0));
        const MoneyState before = invariant.Now();
        int64_t credits = 0;
        OnLogic(station, [&] { credits = station.pClient->MoneyToCredit(21.0); });
        ASSERT_GT(credits, 0);

        CardIn(station, "attendant");
        const auto page = [] { return TPanelMenu::Instance()->PayinPanel(); };
        Touch(Find(station, [] { return Entry(TPanelMenu::Instance(), TPayinPanel::kPayinId); }));
        ASSERT_TRUE(WaitLong([&] { return OnDraw<bool>(station, [&] { return page()->isVisible(); }); }));
        const ScreenPicture empty = Screen(station);
        for (const char* step : {"btnPayin10", "btnPayin10", "btnPayin1"})
            Touch(Find(station, [&] { return ByAction(page(), step); }));
        EXPECT_TRUE(WaitLong([&] {
            return OnDraw<std::string>(station, [&] { return page()->AmountLabel()->getCaption(); }).rfind("21", 0) == 0;
        })) << "the amount on the page";
        // The amount reaches the screen: its label's pixels changed.
        const ScreenPicture amount = Screen(station);
        ASSERT_TRUE(empty && amount);
        const gcn::Rectangle label = OnDraw<gcn::Rectangle>(station, [&] {
            int x = 0, y = 0;
            page()->AmountLabel()->getAbsolutePosition(x, y);
            return gcn::Rectangle(x, y, page()->AmountLabel()->getWidth(), page()->AmountLabel()->getHeight());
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

        const auto payin = [&] { return Entry(page(), TPayinPanel::kPayinId); };
        Touch(Find(station, payin));
        ASSERT_TRUE(WaitLong([&] {
            return OnDraw<bool>(station, [&] {
                auto* button = dynamic_cast<const TStyleConfirmButton2*>(payin());
                return button != nullptr && button->isInConfirmation();
            });
        }));
        EXPECT_EQ(invariant.Now().inRows, before.inRows) << "the first touch books nothing";
        Touch(Find(station, payin));
        EXPECT_TRUE(WaitLong([&] {
            return BoxLines(OnDraw<TMessageBox*>(station, [&] { return page()->pMessageBox; })).find("Payin OK!") !=
                   std::string::npos;
        }));
        EXPECT_TRUE(WaitForCredit(station, credits)) << "the credit the pay-in gave";
        const MoneyState paid = invariant.Now();
        EXPECT_EQ(paid.moneyIn - before.moneyIn, credits);
        EXPECT_EQ(paid.inRows - before.inRows, 1) << "booked once";
        EXPECT_TRUE(WaitLong([&] {
            return OnDraw<std::string>(station, [&] { return page()->AmountLabel()->getCaption(); }).rfind("0", 0) == 0;
        })) << "the page starts again from nothing";

        // The station stops allowing it: the page's steps and PayIN act no
        // more, and the entry goes from the menu.
        OnLogic(station, [&] {
            station.SetParam("ALLOW_PAYIN_BY_ATTENDANT", "0", tavik_sdl2::PARAM_GLOBAL);
            page()->action(gcn::ActionEvent(page(), "btnPayin100"));
            page()->action(gcn::ActionEvent(page(), TPayinPanel::kPayinId));
        });
        EXPECT_TRUE(OnDraw<std::string>(station, [&] { return page()->AmountLabel()->getCaption(); }).rfind("0", 0) == 0);
        Touch(Find(station, [&] { return ByAction(page(), "btnClear"); }));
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
    const auto plainRows = [&] {
        return tdb.QueryInt("SELECT COUNT(*) FROM CONFIGURATION WHERE ATTR_STRING_VALUE = ? OR ATTR_STRING_VALUE = ?",
                            {OperatorKeyCode("attendant"), OperatorKeyCode("technician")});
    };
    EXPECT_EQ(codeRows(), 2);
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
    EXPECT_EQ(codeRows(), 2);
    EXPECT_EQ(plainRows(), 0) << "the plain code is stored again as its digest";
    EXPECT_EQ(tdb.QueryInt("SELECT COUNT(*) FROM CONFIGURATION WHERE ATTR_STRING_VALUE CONTAINING '-' AND "
                           "ATTR_NAME LIKE 'KEY\\_%\\_CODE' ESCAPE '\\'"),
              0);
    EXPECT_EQ(Rights("attendant"), attendant);
}

} // namespace
} // namespace station_test
