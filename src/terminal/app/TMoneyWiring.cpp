/*
 * Connects the money engine to the station's modules through callbacks, so that a call on an
 * engine port ends in a method of the matching module. WireMoneyToStation finds the modules by
 * name and hands them to WireMoney, which fills the ports. The paying devices are also linked the
 * other way: they report unpaid cashouts back to the engine until Detach removes that hook.
 */
#include "terminal/app/TMoneyWiring.h"

#include "IAttendantPayout.h"
#include "IMechanicalCounters.h"
#include "IMoneyMeters.h"
#include "IPayoutDevices.h"
#include "TAnyGameClient.h"
#include "TApplication.h"
#include "TStandaloneBalanceManager.h"

// Ports are assigned in place, so a second call replaces those of the parts given and keeps the
// earlier ones of a null part.
void WireMoney(TStandaloneBalanceManager& money, const TMoneyStationParts& parts)
{
    TStandaloneBalanceManager::TStationPorts& ports = money.Station;
    // The callbacks copy the raw pointer, not the parts struct, which may go after this call; the
    // module itself must outlive their use.
    if (IMoneyMeters* meters = parts.meters) {
        ports.CountMeter = [meters](int id, int64_t counts) { return meters->IncrementCounter(id, counts); };
        ports.CountPayIn = [meters](uint64_t credits, int conv) { return meters->IncrementPayINCounters(credits, conv); };
        ports.CountPayOut = [meters](uint64_t credits, int conv) {
            return meters->IncrementPayOUTCounters(credits, conv);
        };
        ports.CountBets = [meters](uint64_t credits) { return meters->IncrementBetsCounters(credits); };
        ports.CountWins = [meters](uint64_t credits) { return meters->IncrementWinsCounters(credits); };
        ports.ReadMeter = [meters](int id) { return meters->GetCounter(id, nullptr, true, 0); };
    }
    if (IPayoutDevices* devices = parts.devices) {
        // A hopper or the recycler pays only once it talks and knows its coin,
        // and not while it waits to show its count after a settlement.
        ports.CashoutDeviceReady = [devices] {
            const auto pays = [devices](int device, bool linked) {
                return linked && devices->GetHoperCoinsValueInCents(device) != 0 &&
                       !devices->AwaitsCountAfterSettlement(device);
            };
            // One ready device is enough: with hopper 1 linked but its coin value 0, a linked
            // recycler of value 500 that awaits no count still gives true.
            return pays(1, devices->IsHopperCommunicationOK(1)) || pays(2, devices->IsHopperCommunicationOK(2)) ||
                   pays(3, devices->IsBillRecyclerCommunicationOK());
        };
        TStandaloneBalanceManager* engine = &money;
        // The devices now hold the engine's address, so Detach has to run before the engine is
        // destroyed.
        devices->SetUnpaidCashoutHandler([engine](int64_t credits, int) { engine->OnUnpaidCashout(credits); });
        ports.Detach = [devices, alive = parts.devicesAlive] {
            // Asked before the pointer is used, because it may dangle by then.
            if (!alive || alive())
                devices->SetUnpaidCashoutHandler(nullptr);
        };
    }
    if (IMechanicalCounters* counters = parts.counters)
        ports.MechanicalCountersReady = [counters] { return counters->isMechanicalCountersStatusReady() != 0; };
    if (IAttendantPayout* attendant = parts.attendant)
        ports.CallAttendant = [attendant](int64_t credits, EHandpayPending kind, const std::string& source) {
            return attendant->StartHandPay(credits, kind, source);
        };
    if (TAnyGameClient* table = parts.table)
        ports.ClearTableBets = [table] { table->ClearBets(); };
}

// Names are resolved once, here: a module registered later stays unwired.
void WireMoneyToStation(TStandaloneBalanceManager& money, tavik_sdl2::TApplication& app)
{
    TMoneyStationParts parts;
    // A missing module or one of another type casts to null.
    parts.meters = dynamic_cast<IMoneyMeters*>(app.GetModuleByName("CounterSystem1"));
    parts.devices = dynamic_cast<IPayoutDevices*>(app.GetModuleByName("MoneyAcceptor1"));
    parts.counters = dynamic_cast<IMechanicalCounters*>(app.GetModuleByName("SystemDevices1"));
    parts.attendant = dynamic_cast<IAttendantPayout*>(app.GetModuleByName("AdminKeySystem1"));
    parts.table = dynamic_cast<TAnyGameClient*>(app.GetModuleByName("GameClient1"));
    // The device manager may go before the engine.
    parts.devicesAlive = [devices = parts.devices] {
        // The old pointer is only compared, never dereferenced.
        return tavik_sdl2::pApp != nullptr &&
               dynamic_cast<IPayoutDevices*>(tavik_sdl2::pApp->GetModuleByName("MoneyAcceptor1")) == devices;
    };
    WireMoney(money, parts);
}
