/*
 * Fills the callback ports of each module with lambdas that forward to the others, so a call on a
 * port ends in a method of another module. Targets are reached in two ways: through a pointer
 * captured at wiring, which must stay valid as long as the port can be called, or by a name lookup
 * at each call. A lookup that finds nothing gives the port's fallback: false, null, -1, an empty
 * string or no action. The lambdas hold raw pointers only and own nothing.
 */
#include "terminal/app/TStationWiring.h"

#include "IAttendantPayout.h"
#include "ICabinetDoors.h"
#include "IMechanicalCounters.h"
#include "IOperatorKeys.h"
#include "IPinAuthenticator.h"
#include "ITouchCalibration.h"
#include "TAnyGameClient.h"
#include "TApplication.h"
#include "TFileCmdSrv.h"
#include "terminal/drv/HID/THumanInputDevices.h"
#include "terminal/drv/console/TConsole.h"
#include "terminal/drv/money/TMoneyAcceptor.h"
#include "terminal/drv/system/SAS/TStationSAS.h"
#include "terminal/drv/system/SAS/TTicketData.h"
#include "terminal/drv/system/TSystemDevices.h"
#include "terminal/keys/TAdminKeySystem.h"
#include "terminal/meters/TCounterSystem.h"

// Key bits cross from the readers to the keys with no conversion, so a change on one side alone
// must stop the build.
static_assert(TAdminKeySystem::READER_KEY_IN_BIT == THumanInputDevices::KEY_IN_BIT &&
                  TAdminKeySystem::READER_KEY_OUT_BIT == THumanInputDevices::KEY_OUT_BIT,
              "the keys read the bits the readers post");
// WireKeyReaders hands the keys' buffer straight to GetKeyCode, so both sides must agree on its
// size.
static_assert(TAdminKeySystem::READER_CODE_BYTES == THumanInputDevices::KEY_CODE_BYTES, "a key code's room");

namespace {

// Gives null both when no module has the name and when the module found is not a T, so callers
// need a single check. T may also be an interface that the registered object implements.
template <class T>
T* Module(tavik_sdl2::TApplication* app, const char* name)
{
    return dynamic_cast<T*>(app->GetModuleByName(name));
}

} // namespace

void WireKeyReaders(TAdminKeySystem& keys, THumanInputDevices& hid)
{
    // The lambdas copy this pointer, so the HID module must outlive the use of the keys' reader
    // ports.
    THumanInputDevices* readers = &hid;
    keys.Reader.ReadKeyCode = [readers](int& keyNumber, uint8_t* code) { return readers->GetKeyCode(keyNumber, code); };
    keys.Reader.Beep = [readers](TAdminKeySystem::EReaderBeep beep) {
        // Indexed by the EReaderBeep value, so the entries must keep the order of that enum: value
        // 2 picks LOGIN_BEEP. A new enumerator needs its entry here too.
        static const THumanInputDevices::EBeepType kBeeps[] = {
            THumanInputDevices::KEY_BEEP, THumanInputDevices::LONG_BEEP, THumanInputDevices::LOGIN_BEEP,
            THumanInputDevices::LOGOUT_BEEP};
        readers->Beep(kBeeps[beep]);
    };
}

void WireDoorKeys(TSystemDevices& devices, TAdminKeySystem& keys)
{
    TAdminKeySystem* k = &keys;
    // Passes true, where the console and file command guards pass false; the two questions are not
    // interchangeable.
    devices.OperatorKeyIn = [k] { return k->IsKeyAuthenticatedAtTheMoment(true); };
}

// Meters and keys are looked up once, so they must be registered before this call and stay alive
// while the ports are used. If one is absent, its ports are left as they were.
void WireMoneyDevices(TMoneyAcceptor& money, tavik_sdl2::TApplication& app)
{
    tavik_sdl2::TApplication* a = &app;
    TMoneyAcceptor::TStationPorts& ports = money.Station;
    if (TCounterSystem* meters = Module<TCounterSystem>(a, "CounterSystem1"))
        ports.CountMeter = [meters](int meter, int64_t counts) { return meters->IncrementCounter(meter, counts); };
    if (TAdminKeySystem* keys = Module<TAdminKeySystem>(a, "AdminKeySystem1")) {
        ports.CallAttendant = [keys](int64_t credits, EHandpayPending kind, const std::string& source) {
            return keys->StartHandPay(credits, kind, source);
        };
        ports.ReadHandpay = [keys] {
            // Gathers the handpay's state through separate getters into one value, so the money
            // devices need not know the key system.
            TMoneyAcceptor::TOpenHandpay open;
            open.insteadOfPayout = keys->isHandpayInsteadOfPayout();
            open.kind = keys->GetHandpayType();
            open.credits = keys->GetPayoutCredit();
            open.source = keys->GetHandpaySource();
            return open;
        };
        ports.CancelHandpay = [keys] { keys->PayoutCancel(); };
    }
    // Tests only that the name is registered, whatever the module's type.
    ports.CasinoLinked = [a] { return a->GetModuleByName("SAS1") != nullptr; };
}

void WireConsole(TConsole& console, tavik_sdl2::TApplication& app)
{
    tavik_sdl2::TApplication* a = &app;
    // The order matters: the module must exist and a key must be in before its permission for the
    // right is asked. Any failed step refuses.
    console.Station.KeyGrants = [a](int16_t right) {
        TAdminKeySystem* keys = Module<TAdminKeySystem>(a, "AdminKeySystem1");
        return keys != nullptr && keys->IsKeyAuthenticatedAtTheMoment(false) && keys->KeyHasPermissionFor(right, 0);
    };
    // Null when there is no link, so the console must check the result before use.
    console.Station.CasinoLink = [a] { return Module<TSASModuleIF>(a, "SAS1"); };
}

void WireMeterBoard(TCounterSystem& meters, tavik_sdl2::TApplication& app)
{
    tavik_sdl2::TApplication* a = &app;
    meters.BoardPulses = [a](int counter, int64_t pulses) {
        if (IMechanicalCounters* board = Module<IMechanicalCounters>(a, "SystemDevices1"))
            board->IncrementMechanicalCounter(counter, pulses);
    };
}

void WireFileCommands(TFileCmdSrv& files, tavik_sdl2::TApplication& app)
{
    tavik_sdl2::TApplication* a = &app;
    // Each port below takes its own copy of this helper, which holds just the application pointer
    // and so outlives this function.
    auto keys = [a] { return Module<IOperatorKeys>(a, "AdminKeySystem1"); };
    TFileCmdSrv::TStationPorts& ports = files.Station;
    ports.KeyIn = [keys] {
        IOperatorKeys* k = keys();
        return k != nullptr && k->IsKeyAuthenticatedAtTheMoment(false);
    };
    ports.KeyInGrants = [keys](int right) {
        IOperatorKeys* k = keys();
        return k != nullptr && k->KeyInHolds(right);
    };
    ports.KeyInGrantsAll = [keys](const std::string& rights) {
        IOperatorKeys* k = keys();
        return k != nullptr && k->KeyInHoldsAll(rights);
    };
    // With no key module the PIN yields an empty string, that is, no rights.
    ports.PinKeyRights = [keys](const std::string& pin) {
        IOperatorKeys* k = keys();
        return k != nullptr ? k->RightsOfCode(pin) : std::string();
    };
    // DoorStatus is a set of bits, so other open doors do not affect the answer. A missing door
    // module reads as closed.
    ports.LogicDoorIsOpen = [a] {
        ICabinetDoors* doors = Module<ICabinetDoors>(a, "SystemDevices1");
        return doors != nullptr && (doors->DoorStatus() & ICabinetDoors::DOOR_LOGIC) != 0;
    };
    ports.CalibrateTouch = [a] {
        if (ITouchCalibration* touch = Module<ITouchCalibration>(a, "HID1"))
            touch->StartTouchCalibration();
    };
    // The menu opens with the rights of the key the PIN belongs to; the
    // rights written in the file grant nothing.
    files.OpenMenuWithPin = [a](const std::string& pin, const std::string&) {
        if (IPinAuthenticator* k = Module<IPinAuthenticator>(a, "AdminKeySystem1"))
            k->AuthenticateWithKeyPin(pin);
    };
    files.CommitAttendantPayout = [a] {
        if (IAttendantPayout* attendant = Module<IAttendantPayout>(a, "AdminKeySystem1"))
            attendant->PayoutCommit();
    };
}

void WireStationSAS(TStationSAS& sas, tavik_sdl2::TApplication& app)
{
    tavik_sdl2::TApplication* a = &app;
    // Looked up once, unlike the other modules here: AttachGameClient and InHandpay share this
    // pointer, which may be null.
    TAnyGameClient* client = Module<TAnyGameClient>(a, "GameClient1");
    sas.AttachGameClient(client);
    TStationSAS::TStationPorts& ports = sas.Station;
    // The cast to the interface keeps null as null, so the link sees a missing module as a null
    // pointer.
    ports.Meters = [a] { return static_cast<IMoneyMeters*>(Module<TCounterSystem>(a, "CounterSystem1")); };
    ports.ResetMeter = [a](int meter, int gameID) {
        TCounterSystem* counters = Module<TCounterSystem>(a, "CounterSystem1");
        // -1 stands for a missing meter module; otherwise the result of ResetCounter passes
        // through.
        return counters != nullptr ? counters->ResetCounter(meter, gameID) : -1;
    };
    auto attendant = [a] { return Module<IAttendantPayout>(a, "AdminKeySystem1"); };
    // False also when there is no key module, so the link must not take the handpay as started
    // without looking at the result.
    ports.CallAttendant = [attendant](int64_t credits, EHandpayPending kind, const std::string& source) {
        IAttendantPayout* keys = attendant();
        return keys != nullptr && keys->StartHandPay(credits, kind, source);
    };
    ports.PayoutFellToHandpay = [attendant] {
        IAttendantPayout* keys = attendant();
        return keys != nullptr && keys->isHandpayInsteadOfPayout();
    };
    ports.ConfirmHandpay = [attendant] {
        if (IAttendantPayout* keys = attendant())
            keys->PayoutCommit();
    };
    // Reads the game client's lock under the key system's handpay ID, and answers false without a
    // client.
    ports.InHandpay = [client] { return client != nullptr && client->Lock.IsIDLocked(TAdminKeySystem::LOCK_ID_HANDPAY); };
    ports.Doors = [a] { return static_cast<ICabinetDoors*>(Module<TSystemDevices>(a, "SystemDevices1")); };
    // Passed to StopDoorMovesTo to tell the devices which receiver to drop.
    TStationSAS* link = &sas;
    ports.Detach = [a, link] {
        if (TSystemDevices* devices = Module<TSystemDevices>(a, "SystemDevices1"))
            devices->StopDoorMovesTo(link);
    };

    auto money = [a] { return Module<TMoneyAcceptor>(a, "MoneyAcceptor1"); };
    ports.TicketCredited = [money](const std::string& code, int64_t credits) {
        if (TMoneyAcceptor* m = money())
            m->TicketCredited(code, credits);
    };
    ports.ReturnItem = [money] {
        TMoneyAcceptor* m = money();
        return m != nullptr && m->ReturnItem();
    };
    ports.StackItem = [money] {
        TMoneyAcceptor* m = money();
        return m != nullptr && m->StackItem();
    };
    ports.TicketPrinterConnected = [money] {
        TMoneyAcceptor* m = money();
        return m != nullptr && m->IsTicketPrinterConnected();
    };
    // The fields go by position, so their order must follow PrintTicket's parameters. The type
    // comes from the caller, not from the ticket data, and sits between city and amount.
    ports.PrintTicket = [money](const TTicketData& t, const std::string& type) {
        TMoneyAcceptor* m = money();
        return m != nullptr &&
               m->PrintTicket(t.GetField(T_ValIdTxtB), t.GetField(T_Establish), t.GetField(T_Location),
                              t.GetField(T_City), type, t.GetField(T_Amount), t.GetField(T_AmountTxt),
                              t.GetField(T_Date), t.GetField(T_Time), t.GetField(T_TicketNo), t.GetField(T_ExpDays),
                              t.GetField(T_MachineId), t.GetField(T_ValBar), t.GetField(T_VoidTxt),
                              t.GetField(T_ValTxt), false);
    };
    // Without a money module the state is left untouched, so the caller must set its starting
    // values first.
    ports.ReadTicketPrinter = [money](TStationSAS::TTicketPrinterState* state) {
        TMoneyAcceptor* m = money();
        if (m == nullptr)
            return;
        // In the order the flags are set from them.
        state->lastPrinted = m->GetLastSuccessfulyPrintedTicketCode();
        state->printed = m->IsTicketPrintingCompleted();
        state->readyToPull = m->IsTicketReadyToBeTaken();
        state->ready = m->IsTicketPrinterReady();
    };
}
