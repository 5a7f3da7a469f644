/*
 * Fills the engine's ports with small functions that forward to the station's modules. Each module
 * is looked up once, here, and its plain pointer is kept in the functions, so modules must be
 * registered before this runs and stay alive while their ports are used. Only the paying devices
 * also get a call back into the engine, which Detach removes.
 */
#include "TMoneyWiring.h"

#include "IAttendantPayout.h"
#include "IMechanicalCounters.h"
#include "IMoneyMeters.h"
#include "IPayoutDevices.h"
#include "TAnyGameClient.h"
#include "TApplication.h"
#include "TStandaloneBalanceManager.h"

void WireMoneyToStation(TStandaloneBalanceManager& money, tavik_sdl2::TApplication& app)
{
    TStandaloneBalanceManager::TStationPorts& ports = money.Station;
    // The cast gives null both for a missing module and for one of another type, so either way
    // these ports stay unset.
    if (auto* meters = dynamic_cast<IMoneyMeters*>(app.GetModuleByName("CounterSystem1"))) {
        ports.CountMeter = [meters](int id, int64_t counts) { return meters->IncrementCounter(id, counts); };
        ports.CountPayIn = [meters](uint64_t credits, int conv) { return meters->IncrementPayINCounters(credits, conv); };
        ports.CountPayOut = [meters](uint64_t credits, int conv) {
            return meters->IncrementPayOUTCounters(credits, conv);
        };
        ports.CountBets = [meters](uint64_t credits) { return meters->IncrementBetsCounters(credits); };
        ports.CountWins = [meters](uint64_t credits) { return meters->IncrementWinsCounters(credits); };
        ports.ReadMeter = [meters](int id) { return meters->GetCounter(id, nullptr, true, 0); };
    }
    if (auto* devices = dynamic_cast<IPayoutDevices*>(app.GetModuleByName("MoneyAcceptor1"))) {
        // A hopper or the recycler pays only once it talks and knows its coin.
        ports.CashoutDeviceReady = [devices] {
            // One working device is enough: if hopper 1 answers with coin value 0 and hopper 2
            // answers with 50, the result is true. Index 3 is the recycler's coin value.
            return (devices->IsHopperCommunicationOK(1) && devices->GetHoperCoinsValueInCents(1) != 0) ||
                   (devices->IsHopperCommunicationOK(2) && devices->GetHoperCoinsValueInCents(2) != 0) ||
                   (devices->IsBillRecyclerCommunicationOK() && devices->GetHoperCoinsValueInCents(3) != 0);
        };
        TStandaloneBalanceManager* engine = &money;
        devices->SetUnpaidCashoutHandler([engine](int64_t credits, int) { engine->OnUnpaidCashout(credits); });
        // The device manager may outlive the engine: its hook goes with it.
        ports.Detach = [devices] {
            // The captured pointer is only compared until the lookup returns the same module
            // again; calling through it without that check could reach a device manager already
            // destroyed.
            if (tavik_sdl2::pApp != nullptr &&
                dynamic_cast<IPayoutDevices*>(tavik_sdl2::pApp->GetModuleByName("MoneyAcceptor1")) == devices)
                devices->SetUnpaidCashoutHandler(nullptr);
        };
    }
    if (auto* counters = dynamic_cast<IMechanicalCounters*>(app.GetModuleByName("SystemDevices1")))
        ports.MechanicalCountersReady = [counters] { return counters->isMechanicalCountersStatusReady() != 0; };
    if (auto* attendant = dynamic_cast<IAttendantPayout*>(app.GetModuleByName("AdminKeySystem1")))
        ports.CallAttendant = [attendant](int64_t credits, EHandpayPending kind, const std::string& source) {
            return attendant->StartHandPay(credits, kind, source);
        };
    if (auto* table = dynamic_cast<TAnyGameClient*>(app.GetModuleByName("GameClient1")))
        ports.ClearTableBets = [table] { table->ClearBets(); };
}
