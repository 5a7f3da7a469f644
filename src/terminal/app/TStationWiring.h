#pragma once
// Hands each lower module what it needs of the others: the application
// wires them here at start-up, and a test the same way with its own parts.
class TAdminKeySystem;
class THumanInputDevices;
class TMoneyAcceptor;
class TConsole;
class TSystemDevices;
class TStationSAS;
class TFileCmdSrv;
class TCounterSystem;
namespace tavik_sdl2 {
class TApplication;
}

// The operator keys read the key readers' codes and beep through the HID module.
void WireKeyReaders(TAdminKeySystem& keys, THumanInputDevices& hid);

// The SAS link reaches the game client (attached now), the meters, the
// attendant, the doors and the money devices of the application's modules
// "GameClient1", "CounterSystem1", "AdminKeySystem1", "SystemDevices1" and
// "MoneyAcceptor1", found at each use: one that is gone is missing.
void WireStationSAS(TStationSAS& sas, tavik_sdl2::TApplication& app);

// The money devices count on the meters "CounterSystem1" and hand what they
// cannot pay to the attendant "AdminKeySystem1", both as registered now; the
// casino link is "SAS1" at the devices' load.
void WireMoneyDevices(TMoneyAcceptor& money, tavik_sdl2::TApplication& app);

// The console opens for a key the operator keys "AdminKeySystem1" grant its
// right, and switches the traffic log of "SAS1" while that runs.
void WireConsole(TConsole& console, tavik_sdl2::TApplication& app);

// The doors and the guarded switches ask the operator keys whether a key is in.
void WireDoorKeys(TSystemDevices& devices, TAdminKeySystem& keys);

// The file commands' guards ask the operator keys "AdminKeySystem1" and the
// doors "SystemDevices1", the touch calibration runs on "HID1", a PIN line
// logs in and a command's handpay is confirmed at "AdminKeySystem1"; each
// found at each use.
void WireFileCommands(TFileCmdSrv& files, tavik_sdl2::TApplication& app);

// The meters' pulses move the mechanical counters of "SystemDevices1", found
// at each pulse: once the devices are gone, they go nowhere.
void WireMeterBoard(TCounterSystem& meters, tavik_sdl2::TApplication& app);
