#pragma once
// Wires the money engine to the station's modules, found by their names: the
// meters ("CounterSystem1"), the paying devices ("MoneyAcceptor1"), the
// mechanical counters ("SystemDevices1"), the attendant ("AdminKeySystem1")
// and the table ("GameClient1"). A module that is missing leaves its ports
// unset; the engine's Load refuses to run without meters or paying devices.
class TStandaloneBalanceManager;
namespace tavik_sdl2 {
class TApplication;
}

void WireMoneyToStation(TStandaloneBalanceManager& money, tavik_sdl2::TApplication& app);
