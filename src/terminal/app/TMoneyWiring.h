#pragma once
// Wires the money engine's ports to what implements them: the meters, the
// paying devices, the mechanical counters, the attendant and the table. A
// part left null leaves its ports unset; the engine's Load refuses to run
// without meters or paying devices.
#include <functional>

class TStandaloneBalanceManager;
class IMoneyMeters;
class IPayoutDevices;
class IMechanicalCounters;
class IAttendantPayout;
class TAnyGameClient;
namespace tavik_sdl2 {
class TApplication;
}

struct TMoneyStationParts {
    IMoneyMeters* meters = nullptr;
    IPayoutDevices* devices = nullptr;
    IMechanicalCounters* counters = nullptr;
    IAttendantPayout* attendant = nullptr;
    TAnyGameClient* table = nullptr;
    // Whether the paying devices are still there when the engine goes
    // (their hook is taken back then); unset, they are.
    std::function<bool()> devicesAlive;
};

void WireMoney(TStandaloneBalanceManager& money, const TMoneyStationParts& parts);

// The station's modules by their names: "CounterSystem1", "MoneyAcceptor1",
// "SystemDevices1", "AdminKeySystem1" and "GameClient1".
void WireMoneyToStation(TStandaloneBalanceManager& money, tavik_sdl2::TApplication& app);
