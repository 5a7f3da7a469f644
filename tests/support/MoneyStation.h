#pragma once
// A whole money side of a station for money tests, real from the database up:
// MeterStation (database, "DBManager1", "CounterSystem1") plus
// "LangMessages1", "MoneyAcceptor1", "AdminKeySystem1", a game client
// "GameClient1" and the station's balance manager, loaded and enabled. Every
// money test checks its scenario with MoneyInvariant (support/MoneyInvariant.h).
//
//   MoneyStation st;
//   MoneyInvariant inv(st.tdb.Path(), MoneyStation::kClient);
//   st.bm->PayIN(1002, 100, 1, nullptr, false);
//   EXPECT_TRUE(inv.Holds());
//
// Fault hooks: st.client->onCreditPoll runs inside every booking's request
// each time the balance is read back (before and after the booking), so a
// test can drop the attachment or hold a row from a second attachment at a
// chosen step; st.DropAttachment() and st.holdBalanceRow() do that.
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "TAnyGameClient.h"
#include "TLangMessages.h"
#include "TStandaloneBalanceManager.h"
#include "terminal/app/TMoneyWiring.h"
#include "terminal/app/TStationWiring.h"
#include "support/MeterStation.h"
#include "support/MoneyTestClient.h"
#include "terminal/keys/TAdminKeySystem.h"
#include "terminal/drv/money/TMoneyAcceptor.h"

class MoneyStation : public MeterStation {
public:
    explicit MoneyStation(const std::string& databasePath = std::string()) : MeterStation(true, databasePath)
    {
        lang = new TLangMessages();
        lang->Init(&app, "LangMessages1", nullptr, 0);
        money = new TMoneyAcceptor();
        money->Init(&app, "MoneyAcceptor1", nullptr, 0);
        keys = new TAdminKeySystem();
        keys->Init(&app, "AdminKeySystem1", nullptr, 0);
        client = new MoneyTestClient();
        client->Init(&app, "GameClient1", nullptr, 0);
        client->Load(reinterpret_cast<void*>(1));
        client->bm = new TStandaloneBalanceManager();
        bm = client->bm;
        WireMoneyToStation(*bm, app);
        WireMoneyDevices(*money, app);
        if (bm->Load(nullptr) != 0)
            throw std::runtime_error("balance manager did not load");
        bm->OnEnable();
    }

    ~MoneyStation()
    {
        client->onCreditPoll = nullptr;
        app.UnregisterAllActionHandlersByRelatedObject(bm, true);
    }

    // Ends the manager's attachment from outside, as a lost connection does.
    void DropAttachment()
    {
        const int64_t id = db->ExecuteSync<int64_t>(
            [](TGameDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) { return srv->db->AttachmentId(); }, -1, 0,
            false, false, false);
        tdb.Exec("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = ?", {std::to_string(id)});
    }

    // A booking made directly, as a second attachment would.
    int64_t Balance(int kind) { return Meter(kind) < 0 ? 0 : Meter(kind); }
    // Credits held apart for the devices' payouts not yet settled.
    int64_t Held()
    {
        return tdb.QueryInt("select coalesce(sum(HELD_CASHABLE + HELD_NONRESTRICTED), 0) from DEVICE_PAYOUTS "
                            "where SETTLED = 0");
    }

    TLangMessages* lang = nullptr;
    TMoneyAcceptor* money = nullptr;
    TAdminKeySystem* keys = nullptr;
    MoneyTestClient* client = nullptr;
    TStandaloneBalanceManager* bm = nullptr;
};
