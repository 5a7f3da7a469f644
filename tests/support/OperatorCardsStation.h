#pragma once
// The whole station with the demo's two operator cards: the demo's rows,
// the key reader and a bill validator of 20s, a straight-up win over the
// limit; the cards put in and taken out, the menus' entries read back, and
// the attendant's unlock, handpay and pay-in worked by touch.
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "e2e/KorvaStyleArt.h"
#include "support/DemoRows.h"
#include "support/GamePictures.h"
#include "support/Id003Validator.h"
#include "support/MoneyInvariant.h"
#include "support/OperatorMenuStation.h"
#include "support/RfidReaderPeer.h"
#include "terminal/keys/TAdminKeySystem.h"
#include "terminal/gui/comp/TStyleConfirmButton2.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/operator/TPayinPanel.h"

namespace station_test {

// An entry of a menu and the right that grants it, as the key-rights page
// numbers them (0: any key); a second right opens it too.
struct Granted {
    const char* id;
    int right;
    int otherRight = 0;
};

inline bool Grants(const std::string& rights, const Granted& entry)
{
    const auto has = [&](int right) {
        return right > 0 && static_cast<size_t>(right) < rights.size() && rights[static_cast<size_t>(right)] == 'y';
    };
    return entry.right == 0 || has(entry.right) || has(entry.otherRight);
}

// The ids of a table of entries.
template <size_t N>
std::vector<std::string> Ids(const Granted (&table)[N])
{
    std::vector<std::string> ids;
    for (const Granted& entry : table)
        ids.push_back(entry.id);
    return ids;
}

// The ids of the table's entries that the rights grant.
template <size_t N>
std::set<std::string> GrantedIds(const std::string& rights, const Granted (&table)[N])
{
    std::set<std::string> ids;
    for (const Granted& entry : table)
        if (Grants(rights, entry))
            ids.insert(entry.id);
    return ids;
}

// The operator menu's entries the rights show: the menu table's they
// grant, and the setup menu's entry where they grant one of the setup
// table's.
template <size_t M, size_t S>
std::set<std::string> MenuShows(const std::string& rights, const Granted (&menu)[M], const Granted (&setup)[S])
{
    std::set<std::string> ids = GrantedIds(rights, menu);
    if (!GrantedIds(rights, setup).empty())
        ids.insert("btnSetup");
    return ids;
}

class OperatorCardsFixture : public OperatorMenuFixture {
protected:
    OperatorCardsFixture()
    {
        EXPECT_TRUE(PaintKorvaStyle(folder + "/assets"));
        TouchesAndBillsOf20(validator.Path());
        EXPECT_GT(ApplyDemoRows(tdb), 0u);
        Setting("ADMIN_KEY_TYPE", "1064960");
        Setting("ADMIN_KEY_PORT", keyReader.Path());
        // A straight-up win is over the limit: it goes to the attendant.
        Setting("MAX_WIN_LIMIT", "10");
    }

    // The station up, a bill of 20 taken and credited.
    void StartWithABillOf20(StationUnderTest& station)
    {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        ASSERT_TRUE(WaitLong([&] { return !validator.Inhibited(); }));
        validator.InsertBill(0x63);
        ASSERT_TRUE(WaitForCredit(station, 20));
    }

    // A command file in the station's command folder, once the station
    // has read and removed it.
    void Command(const std::string& line)
    {
        const std::string file = folder + "/games/CMD/command_file";
        std::ofstream(file) << line << "\n";
        ASSERT_TRUE(WaitLong([&] { return !std::filesystem::exists(file); })) << line << " was not read";
    }

    // The log line, once it is written.
    bool Logged(const std::string& line, int times = 1)
    {
        return WaitLong([&] { return Count(LogText(), line) >= times; });
    }

    // A global setting as the database holds it.
    std::string Config(const std::string& name)
    {
        return tdb.QueryString("SELECT ATTR_STRING_VALUE FROM CONFIGURATION WHERE CLIENT_IP = 'GLOBAL' AND "
                               "ATTR_NAME = ?",
                               {name});
    }

    // The rights the demo's rows give the card of that role.
    std::string Rights(const char* role)
    {
        for (const std::string slot : {"1", "2"})
            if (TAdminKeySystem::CodeMatches(Config("KEY_" + slot + "_CODE"), OperatorKeyCode(role)))
                return Config("KEY_" + slot + "_RIGHTS");
        return "";
    }

    static gcn::Widget* MainMenu()
    {
        return TPanelMenu::Instance();
    }

    static gcn::Widget* SetupMenuWidget()
    {
        return SetupMenu();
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
    static bool Shown(StationUnderTest& station, const std::function<const gcn::Widget*()>& widget)
    {
        return OnDraw<bool>(station, [&] { return Shown(widget()); });
    }

    static bool MenuOpen(StationUnderTest& station)
    {
        return OnDraw<bool>(station, [] { return TPanelMenu::IsAttendantMenuOpened(); });
    }

    void CardIn(StationUnderTest& station, const char* role)
    {
        keyReader.Card(OperatorCard(role));
        ASSERT_TRUE(WaitLong([&] { return Shown(station, [] { return TPanelMenu::Instance(); }); }))
            << role << "'s card opens the menu";
    }

    void CardOut(StationUnderTest& station)
    {
        keyReader.Card("");
        ASSERT_TRUE(WaitLong([&] { return !MenuOpen(station); })) << "the card out closes the menu";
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

    // The ids of the entries shown once they are the expected ones, or
    // when a wait's bound passed.
    static std::set<std::string> ShownEntries(StationUnderTest& station, const std::function<gcn::Widget*()>& menu,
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

    // The master's next round, open for bets, with this win number.
    void OpenBets(StationUnderTest& station, int winNumber)
    {
        sim.Control("sim.set_win_number", winNumber);
        sim.Control("sim.goto", 0);
        StepTo(station, "New Game Init");
        StepTo(station, "AllowBets");
    }

    // The final picture of the round ending now, once written; the ring
    // slot was `slotBefore` before the round's end.
    std::string NextPicture(StationUnderTest& station, int64_t slotBefore)
    {
        const std::string picture = NextGamePicture(station, folder + "/games", slotBefore, &WaitLong);
        EXPECT_FALSE(picture.empty()) << "no picture of the round";
        return picture;
    }

    // The player locks the station: the lock button twice.
    void PlayerLocks(StationUnderTest& station)
    {
        for (int press = 0; press < 2; ++press) {
            Touch(Find(station, [&] { return Panel(station)->pBtnLock; }));
            if (press == 0) {
                ASSERT_TRUE(WaitLong([&] { return OnDraw<bool>(station, [&] { return Panel(station)->lockPending; }); }));
            }
        }
        ASSERT_TRUE(WaitLong([&] { return Locked(station, TAnyGameClient::LOCK_ID_USER); }));
    }

    // The attendant's card in, the menu's Unlock clears the player's lock;
    // the card stays in.
    void AttendantUnlocks(StationUnderTest& station)
    {
        CardIn(station, "attendant");
        Touch(Find(station, [] { return Entry(TPanelMenu::Instance(), "btnUnlock"); }));
        EXPECT_TRUE(WaitLong([&] { return !Locked(station, TAnyGameClient::LOCK_ID_USER); }))
            << "the attendant's unlock";
    }

    // A round won straight up on 17, over the limit: the handpay it leaves
    // pending, the station locked for it.
    void WinAHandpay(StationUnderTest& station, uint64_t& handpay)
    {
        OpenBets(station, 17);
        ASSERT_TRUE(BetByTouch(station, 12, 3)) << "straight up on 17";
        ASSERT_TRUE(EndRound(station));
        ASSERT_TRUE(WaitLong([&] { return Locked(station, TAdminKeySystem::LOCK_ID_HANDPAY); }));
        OnLogic(station, [&] {
            handpay = dynamic_cast<TAdminKeySystem*>(station.GetModuleByName("AdminKeySystem1"))->GetPayoutCredit();
        });
        ASSERT_GT(handpay, 0u);
    }

    // The attendant's card in, the handpay pending: two touches on the
    // menu's entry that names it pay it, and the lock for it goes.
    void PayHandpayByTouch(StationUnderTest& station)
    {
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
    }

    // The handpay paid since `atHandpay`: one OUT row, of its amount; the
    // money as it stands after it.
    static MoneyState ExpectHandpayBooked(const MoneyInvariant& invariant, const MoneyState& atHandpay,
                                          uint64_t handpay)
    {
        EXPECT_TRUE(WaitLong([&] { return invariant.Now().outRows == atHandpay.outRows + 1; }));
        const MoneyState paid = invariant.Now();
        EXPECT_EQ(paid.moneyOut - atHandpay.moneyOut, static_cast<int64_t>(handpay)) << "booked as the handpay's amount";
        EXPECT_EQ(paid.outRows - atHandpay.outRows, 1) << "booked once";
        return paid;
    }

    static TPayinPanel* PayinPage()
    {
        return TPanelMenu::Instance()->PayinPanel();
    }

    // The station up with no credit, the attendant's card in and the
    // menu's pay-in entry touched: the pay-in page shows, the card stays
    // in. `credits` is what `money` pays in.
    void AttendantOpensPayin(StationUnderTest& station, double money, int64_t& credits)
    {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        ASSERT_TRUE(WaitForCredit(station, 0));
        OnLogic(station, [&] { credits = station.pClient->MoneyToCredit(money); });
        ASSERT_GT(credits, 0);
        CardIn(station, "attendant");
        Touch(Find(station, [] { return Entry(TPanelMenu::Instance(), TPayinPanel::kPayinId); }));
        ASSERT_TRUE(WaitLong([&] { return OnDraw<bool>(station, [] { return PayinPage()->isVisible(); }); }));
    }

    // Whether the pay-in page's amount reads `amount` (its start) once the
    // wait's bound passed at the latest.
    static bool PayinAmountReads(StationUnderTest& station, const std::string& amount)
    {
        return WaitLong([&] {
            return OnDraw<std::string>(station, [] { return PayinPage()->AmountLabel()->getCaption(); })
                       .rfind(amount, 0) == 0;
        });
    }

    // The page's amount buttons touched in turn.
    static void TouchPayinSteps(StationUnderTest& station, std::initializer_list<const char*> steps)
    {
        for (const char* step : steps)
            Touch(Find(station, [&] { return ByAction(PayinPage(), step); }));
    }

    // The pay-in of `credits` since `before`, once the page says it is
    // done: one IN row of its amount, the credit on the station; the money
    // as it stands after it.
    static MoneyState ExpectPaidIn(StationUnderTest& station, const MoneyInvariant& invariant,
                                   const MoneyState& before, int64_t credits)
    {
        EXPECT_TRUE(WaitLong([&] {
            return BoxLines(OnDraw<TMessageBox*>(station, [] { return PayinPage()->pMessageBox; }))
                       .find("Payin OK!") != std::string::npos;
        })) << "the page says the pay-in is done";
        EXPECT_TRUE(WaitForCredit(station, credits)) << "the credit the pay-in gave";
        const MoneyState paid = invariant.Now();
        EXPECT_EQ(paid.moneyIn - before.moneyIn, credits);
        EXPECT_EQ(paid.inRows - before.inRows, 1) << "booked once";
        return paid;
    }

    Id003Validator validator;
    RfidReaderPeer keyReader;
};

} // namespace station_test
