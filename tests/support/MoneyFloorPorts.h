#pragma once
// What the terminal hands the balance manager, played by one test object:
// the money meters (the balance meters read from the real database, every
// increment recorded, and a switch that makes them fail), the paying
// devices, the mechanical counters and the attendant's handpay. With it the
// money rules run on their database with no module of the terminal.
//
//   MoneyFloorPorts ports(db, "TERMINAL_1");
//   WireMoney(*bm, {&ports, &ports, &ports, &ports, table, nullptr});   // before Load
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "IAttendantPayout.h"
#include "IMechanicalCounters.h"
#include "IMoneyMeters.h"
#include "IPayoutDevices.h"
#include "TDBManager.h"
#include "TGameDBSrv.h"

class MoneyFloorPorts : public IMoneyMeters, public IPayoutDevices, public IMechanicalCounters, public IAttendantPayout {
public:
    struct Count {
        uint64_t credits;
        int monConvID;
        bool operator==(const Count& o) const { return credits == o.credits && monConvID == o.monConvID; }
    };
    struct Handpay {
        int64_t credits;
        EHandpayPending kind;
        bool operator==(const Handpay& o) const { return credits == o.credits && kind == o.kind; }
    };

    MoneyFloorPorts(TDBManager* db, std::string client) : mDB(db), mClient(std::move(client)) {}

    // ---- meters
    int IncrementCounter(int CounterId, int64_t Counts) override
    {
        counters.push_back({static_cast<uint64_t>(Counts), CounterId});
        return failMeters ? -1 : 0;
    }
    int64_t GetCounter(int CounterId, std::string* = nullptr, bool = false, int = 0) override
    {
        int64_t value = -1;
        int result = -4;
        mDB->ExecuteSync(
            [&](TGameDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) {
                result = srv->GetCounter(mClient, CounterId, &value, nullptr);
            },
            0, false, true, false);
        return result == -5 ? 0 : result != 0 ? -1 : value;
    }
    int IncrementPayINCounters(uint64_t Credits, int MonConvID) override
    {
        payIns.push_back({Credits, MonConvID});
        return failMeters ? -1 : 0;
    }
    int IncrementPayOUTCounters(uint64_t Credits, int MonConvID) override
    {
        payOuts.push_back({Credits, MonConvID});
        return failMeters ? -1 : 0;
    }
    int IncrementBetsCounters(uint64_t Credits) override
    {
        bets.push_back(Credits);
        return failMeters ? -1 : 0;
    }
    int IncrementWinsCounters(uint64_t Credits) override
    {
        wins.push_back(Credits);
        return failMeters ? -1 : 0;
    }

    // ---- paying devices
    bool IsHopperCommunicationOK(int hopper) const override { return hopper == 1 && hopperReady; }
    bool IsBillRecyclerCommunicationOK() const override { return false; }
    int GetHoperCoinsValueInCents(int device) const override { return device == 1 && hopperReady ? 100 : 0; }
    void SetUnpaidCashoutHandler(UnpaidCashoutHandler handler) override { unpaid = std::move(handler); }

    // ---- mechanical counters
    int IncrementMechanicalCounter(int16_t, uint64_t) override { return 0; }
    int ClearMechanicalCounter(int16_t) override { return 0; }
    int isMechanicalCountersStatusReady() const override { return countersReady ? 1 : 0; }

    // ---- attendant
    bool StartHandPay(int64_t credits, EHandpayPending kind, const std::string&) override
    {
        handpays.push_back({credits, kind});
        return true;
    }
    bool isHandpayInsteadOfPayout() const override { return !handpays.empty(); }
    int PayoutCommit() override { return 0; }
    int PayoutCancel() override { return 0; }

    bool failMeters = false;
    bool hopperReady = false;
    bool countersReady = true;
    std::vector<Count> payIns, payOuts, counters;
    std::vector<uint64_t> bets, wins;
    std::vector<Handpay> handpays;
    UnpaidCashoutHandler unpaid;

private:
    TDBManager* mDB;
    std::string mClient;
};
