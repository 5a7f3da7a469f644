/*
 * Joins the SAS module to the station: meters, doors, game rounds, bills, handpays, electronic
 * transfers and tickets. Start builds the module, lets the caller fill the Station hooks and loads
 * it; Load declares the parameters and subscribes to the station's actions. From then on station
 * events become SAS exceptions, and Poll catches up on meters and doors and then runs the base
 * module. What the host asks for arrives through the On... overrides, and those that move credits
 * go through Book, which ties the money, its meters and the transfer key into one database
 * transaction. Hooks may be unset, so they are tested before use.
 */
#include "terminal/drv/system/SAS/TStationSAS.h"

#include <cstdlib>
#include <functional>

#include "TActionAdapters.h"
#include "TAnyGameClient.h"
#include "ICabinetDoors.h"
#include "IMoneyMeters.h"
#include "TAppParam.h"
#include "TApplication.h"
#include "terminal/meters/TCounterNames.h"
#include "TLogManager.h"
#include "Ticks.h"
#include "RollbackTransaction.h"
#include "TBalanceManager.h"
#include "TDBApplication.h"
#include "TDBManager.h"
#include "TGUIMessageData.h"
#include "terminal/drv/system/SAS/TSASAft.h"
#include "terminal/drv/system/SAS/TSASChannel.h"
#include "terminal/drv/system/SAS/TSASPoll.h"
#include "terminal/drv/system/SAS/TSASTicketing.h"
#include "terminal/drv/system/SAS/TSASValidationBuffer.h"

using tavik_sdl2::logman::WriteLog;

namespace {

// The action carries the number in the pointer's own bits; the pointer is never followed.
int64_t FromData(void* data) { return static_cast<int64_t>(reinterpret_cast<intptr_t>(data)); }

constexpr unsigned kTicketMessageMs = 6000;

// Every SAS meter id the station binds, read back from the station's meters.
uint16_t* const kMirroredMeters[] = {
    &METER_TOTAL_IN, &METER_TOTAL_OUT, &METER_TOTAL_DROP, &METER_TOTAL_HAND_PAY_CANCELED_CREDIT,
    &METER_TOTAL_CREDIT_CANCEL, &METER_GAMES_PLAYED, &METER_JACKPOT, &METER_GAMES_WON, &METER_GAMES_LOST,
    &METER_COIN_IN, &METER_COIN_OUT, &METER_COINS_TO_CASHBOX, &METER_RESTRICTED_CREDIT, &METER_NONRESTRICTED_CREDIT,
    &METER_BILL_DROP, &METER_CREDIT, &METER_GAMES_SINCE_LAST_POWER_UP, &METER_GAMES_SINCE_LAST_SLOT_DOOR_CLOSURE,
    &METER_POWER_RESET, &METER_TOTAL_BILLS_1, &METER_TOTAL_BILLS_2, &METER_TOTAL_BILLS_5, &METER_TOTAL_BILLS_10,
    &METER_TOTAL_BILLS_20, &METER_TOTAL_BILLS_25, &METER_TOTAL_BILLS_50, &METER_TOTAL_BILLS_100,
    &METER_TOTAL_BILLS_200, &METER_TOTAL_BILLS_250, &METER_TOTAL_BILLS_500, &METER_TOTAL_BILLS_1000,
    &METER_TOTAL_BILLS_2000, &METER_TOTAL_BILLS_2500, &METER_TOTAL_BILLS_5000, &METER_TOTAL_BILLS_10000,
    &METER_TOTAL_BILLS_20000, &METER_TOTAL_BILLS_25000, &METER_TOTAL_BILLS_50000, &METER_TOTAL_BILLS_100000,
    &METER_TOTAL_BILLS_200000, &METER_TOTAL_BILLS_250000, &METER_TOTAL_BILLS_500000, &METER_TOTAL_BILLS_1000000,
    &METER_HOPPER_LEVEL, &METER_IN_HOUSE_CASHABLE_TO_GM_CENTS, &METER_IN_HOUSE_CASHABLE_TO_GM_QTY,
    &METER_IN_HOUSE_RESTRICTED_TO_GM_QTY, &METER_IN_HOUSE_RESTRICTED_TO_GM_CENTS,
    &METER_IN_HOUSE_NONRESTRICTED_TO_GM_CENTS, &METER_IN_HOUSE_NONRESTRICTED_TO_GM_QTY,
    &METER_IN_HOUSE_CASHABLE_TO_HOST_CENTS, &METER_IN_HOUSE_CASHABLE_TO_HOST_QTY,
    &METER_IN_HOUSE_RESTRICTED_TO_HOST_QTY, &METER_IN_HOUSE_RESTRICTED_TO_HOST_CENTS,
    &METER_IN_HOUSE_NONRESTRICTED_TO_HOST_QTY, &METER_IN_HOUSE_NONRESTRICTED_TO_HOST_CENTS,
    &METER_BONUS_CASHABLE_TO_GM_QTY, &METER_BONUS_CASHABLE_TO_GM_CENTS, &METER_BONUS_NONRESTRICTED_TO_GM_CENTS,
    &METER_BONUS_NONRESTRICTED_TO_GM_QTY, &METER_TOTAL_ELECTONIC_TRANSFERS_TO_GM,
    &METER_TOTAL_ATTENDANT_PAID_EXTERNAL_BONUS_WIN, &METER_TOTAL_MACHINE_PAID_EXTERNAL_BONUS_WIN,
    &METER_TOTAL_ELECTONIC_TRANSFERS_TO_HOST, &METER_BILLS_IN_STACKER, &METER_BILLS_IN_STACKER_CREDIT,
    &METER_EXTERNAL_DOOR_OPEN, &METER_TOTAL_BILLS_IN_CURRENCY, &METER_TOTAL_BILL_IN_CREDIT,
    &METER_CASHABLE_TICKET_IN_CENTS, &METER_CASHABLE_TICKET_IN_QTY, &METER_CASHABLE_TICKET_OUT_CENTS,
    &METER_CASHABLE_TICKET_OUT_QTY, &METER_CASHABLE_TICKET_IN_CREDITS, &METER_CASHABLE_TICKET_OUT_CREDITS,
    &METER_RESTRICTED_TICKET_IN_CENTS, &METER_RESTRICTED_TICKET_IN_QTY, &METER_RESTRICTED_TICKET_OUT_CENTS,
    &METER_RESTRICTED_TICKET_OUT_QTY, &METER_RESTRICTED_TICKET_IN_CREDITS, &METER_RESTRICTED_TICKET_OUT_CREDITS,
    &METER_NONRESTRICTED_TICKET_IN_CENTS, &METER_NONRESTRICTED_TICKET_IN_QTY,
    &METER_NONRESTRICTED_TICKET_IN_CREDITS, &METER_TICKET_IN_CREDITS, &METER_TICKET_OUT_CREDITS,
    &METER_RESTRICTED_CREDITS_PLAYED, &METER_NONRESTRICTED_CREDITS_PLAYED, &METER_TICKET_IN_QTY,
    &METER_TICKET_OUT_QTY, &METER_HANDPAY_RECEIPT_CENTS, &METER_HANDPAY_RECEIPT_QTY, &METER_HANDPAY_FROM_WIN_RECEIPT,
    &METER_HANDPAY_FROM_WIN_RECEIPT_QTY, &METER_HANDPAY_FROM_CASHOUT_NORECEIPT,
    &METER_HANDPAY_FROM_CASHOUT_NORECEIPT_QTY, &METER_HANDPAY_FROM_WIN_NORECEIPT,
    &METER_HANDPAY_FROM_WIN_NORECEIPT_QTY, &METER_TOTAL_MACHINE_PAID_PROGRESSIVE_WIN,
    &METER_TOTAL_ATTENDANT_PAID_PROGRESSIVE_WIN, &METER_TOTAL_MACHINE_PAID_PAYTABLE_WIN,
    &METER_TOTAL_ATTENDANT_PAID_PAYTABLE_WIN, &METER_LOGIC_DOOR_OPEN, &METER_DEPOSIT_BOX_DOOR_OPEN,
    &METER_TOTAL_HAND_PAY, &METER_ELECTRONIC_IN_CASHABLE, &METER_ELECTRONIC_IN_RESTRICTED,
    &METER_ELECTRONIC_IN_NONRESTRICTED, &METER_ELECTRONIC_OUT_CASHABLE, &METER_ELECTRONIC_OUT_RESTRICTED,
    &METER_ELECTRONIC_OUT_NONRESTRICTED,
};

} // namespace

TStationSAS::TStationSAS(tavik_sdl2::TApplication* app) : TSASModule(app) {}

TStationSAS::~TStationSAS()
{
    // No board thread reaches a gone module with a door move.
    if (Station.Detach)
        Station.Detach();
}

// Queues the power exceptions once in the module's life. RaiseDoorException calls it first, so a
// door move that comes before the regular call still stands behind the power-up in the queue.
void TStationSAS::QueuePowerUp()
{
    // A board thread's door move may come at the same time.
    std::lock_guard<std::mutex> lock(mPowerUpMutex);
    if (mPowerUpQueued)
        return;
    mPowerUpQueued = true;
    // With an application of another type the cast gives null and only 0x17 is queued. 0x18 goes
    // in ahead of it, and only when the power state found at the start was "POWER_ON".
    auto* db = dynamic_cast<TDBApplication*>(App());
    if (db != nullptr && db->PowerStateAtStart() == "POWER_ON")
        SASExceptionAdd(0x18, std::string());
    SASExceptionAdd(0x17, std::string());
}

// Returns the loaded module, or null when the application is missing or Init or Load refuses. The
// hooks are wired before Init, so they are in place when Load starts to use the station.
TStationSAS* TStationSAS::Start(tavik_sdl2::TApplication* app, const TSASModuleIF::TSASModuleInitData& data,
                               const std::function<void(TStationSAS&)>& wire)
{
    if (app == nullptr)
        return nullptr;
    // Copied first, because Load gets the same data through a non-const pointer: the log line
    // below shows the address as it was passed in.
    const int addr = data.SASAddr;
    auto* module = new TStationSAS(app);
    if (wire)
        wire(*module);
    if (module->Init(app, "SAS1", nullptr, 0) != 0 || module->Load(const_cast<TSASModuleIF::TSASModuleInitData*>(&data)) != 0) {
        WriteLog(0x405, 0, "SAS link not started: address %lld on %s refused", static_cast<long long>(addr),
                 data.SASSerialPort.c_str());
        // Who frees the module depends on how far Init came: once the application knows it under
        // "SAS1" it must go through Destroy, before that it is a plain object. Deleting a
        // registered module would leave the application with a dangling pointer.
        if (app->GetModuleByName("SAS1") == module)
            module->Destroy();
        else
            delete module;
        return nullptr;
    }
    return module;
}

// Asked of the hook on every call, not kept, so callers must be ready for null each time.
IMoneyMeters* TStationSAS::Meters() const
{
    return Station.Meters ? Station.Meters() : nullptr;
}

// False also when no attendant hook is set, so callers can treat that as a handpay that did not
// start.
bool TStationSAS::StartHandpay(int64_t credits, EHandpayPending kind, const std::string& source)
{
    return Station.CallAttendant && Station.CallAttendant(credits, kind, source);
}

bool TStationSAS::HandpayStandsForPayout() const
{
    return Station.PayoutFellToHandpay && Station.PayoutFellToHandpay();
}

int TStationSAS::Load(void* initData)
{
    tavik_sdl2::TApplication* a = App();
    if (a != nullptr)
        a->GetOrSetParam("SAS_TIME_CONTROL", "1", "SAS control of system time",
                         "If <>0, SAS long poll is required to set system time. (time servers turned off)", 47);
    // Read before the base Load runs. The listeners below are endless, so adding them again on a
    // later Load would report each event twice.
    const bool firstLoad = !mLoaded;
    // Must precede the base Load, which would otherwise run before the AFT and ticket parameters
    // are declared.
    DeclareAftParams();
    const int result = TSASModule::Load(initData);
    if (result != 0)
        return result;
    // The meter ids have to be bound before anything reads counters through them; the first
    // RefreshMeters comes only with Poll.
    AssignStationSasMeterIds();
    FillMachineData();
    if (a != nullptr && firstLoad) {
        a->AddActionListener("OnAttendantHandpayDone",
                             new tavik_sdl2::TahMemberLarge<TSASModule>(this, &TSASModule::HandpayCompleted, nullptr,
                                                                        tavik_sdl2::TActionHandler::ahtExecuteEndless),
                             tavik_sdl2::ACTION_NORMAL);
        a->AddActionListener("OnAttendantHandpayCanceled",
                             new tavik_sdl2::TahMember<TSASModule, void>(this, &TSASModule::HandpayAborted,
                                                                         tavik_sdl2::TActionHandler::ahtExecuteEndless),
                             tavik_sdl2::ACTION_NORMAL);
        a->AddActionListener("BillStacked",
                             new tavik_sdl2::TahLambda(
                                 [this](std::string, void* data) {
                                     // Only the low 32 bits count as the bill value: 0x100000064
                                     // is read as 0x64, a bill of 100.
                                     OnBillStacked(static_cast<uint64_t>(FromData(data)) & 0xFFFFFFFFu);
                                 },
                                 tavik_sdl2::TActionHandler::ahtExecuteEndless),
                             tavik_sdl2::ACTION_NORMAL);
        for (const char* action : {"OnAdminKeyIn", "OnAdminKeyOut"}) {
            // Captured by value, so each of the two listeners keeps its own answer after the loop
            // has ended: key in sets mOperatorKeyIn, key out clears it.
            const bool keyIn = std::string(action) == "OnAdminKeyIn";
            a->AddActionListener(action,
                                 new tavik_sdl2::TahLambda([this, keyIn](std::string, void*) { mOperatorKeyIn = keyIn; },
                                                           tavik_sdl2::TActionHandler::ahtExecuteEndless),
                                 tavik_sdl2::ACTION_NORMAL);
        }
        // The bill acceptor's tickets: taken into escrow, stacked, returned.
        a->AddActionListener("TicketAcceptedNotConfirmed",
                             new tavik_sdl2::TahLambda(
                                 [this](std::string, void* data) {
                                     const char* code = static_cast<const char*>(data);
                                     // Set to 1 (in escrow) before the code is handed on, so the
                                     // handling of the ticket already finds it waiting. The two
                                     // listeners below move the state to 2 when stacked and 3 when
                                     // returned.
                                     SetTicketWaitingInBA(1);
                                     Ticket_BA_Inserted(code != nullptr ? std::string(code) : std::string());
                                 },
                                 tavik_sdl2::TActionHandler::ahtExecuteEndless),
                             tavik_sdl2::ACTION_NORMAL);
        a->AddActionListener("TicketStacked",
                             new tavik_sdl2::TahLambda([this](std::string, void*) { SetTicketWaitingInBA(2); },
                                                       tavik_sdl2::TActionHandler::ahtExecuteEndless),
                             tavik_sdl2::ACTION_NORMAL);
        a->AddActionListener("TicketReturned",
                             new tavik_sdl2::TahLambda([this](std::string, void*) { SetTicketWaitingInBA(3); },
                                                       tavik_sdl2::TActionHandler::ahtExecuteEndless),
                             tavik_sdl2::ACTION_NORMAL);
        a->AddActionListener("SACalculateWinsCreate",
                             new tavik_sdl2::TahLambda(
                                 [this](std::string, void* data) { OnWinNumberKnown(static_cast<int>(FromData(data))); },
                                 tavik_sdl2::TActionHandler::ahtExecuteEndless),
                             tavik_sdl2::ACTION_NORMAL);
        ListenToStationEvents();
    }
    // Each Load, not just the first, makes the next Poll refresh the meters at once and look again
    // for a handpay to resume.
    mMetersRefreshed = false;
    mHandpayResumed = false;
    {
        // Doors may be moved by another thread meanwhile. With no door known, CheckDoors takes the
        // present state as its start and raises nothing for doors that have simply been standing
        // open.
        std::lock_guard<std::mutex> lock(mDoorMutex);
        mDoorStatus = 0;
        mDoorsKnown = 0;
    }
    return 0;
}

namespace {

// The station's events that are a SAS exception of their own.
struct EventException {
    // The full action name, compared whole when the action is raised.
    const char* action;
    uint8_t exception;
};
// Several actions may share a code: the four error states all raise 0x20. The two menu actions are
// heard a second time in ListenToStationEvents, where they keep mOperatorMenuOpen.
const EventException kEventExceptions[] = {
    // Power lost by the last run and power applied: queued as the station
    // opens its link (QueuePowerUp), not when the screen is up.
    {"SAPowerPowerSave2Enter", 0x18},
    {"SAPowerPowerSave2Exit", 0x17},
    {"SAEnterGamePaused", 0x86},             // game out of service
    {"SAEnterErrorGameError", 0x20},         // general tilt
    {"SAEnterErrorRPCError", 0x20},
    {"SAEnterErrorClientRegistration", 0x20},
    {"SAEnterErrorClientUnregister", 0x20},
    {"CountersSoftReset", 0x7A},             // soft meters reset to zero
    {"AttendantMenuOnOpen", 0x82},           // attendant menu entered
    {"AttendantMenuOnClose", 0x83},          // attendant menu exited
};

// The doors and their opened / closed exceptions.
struct DoorException {
    // A mask, not a bit number: it is combined directly with the door status.
    int bit;
    uint8_t opened, closed;
};
const DoorException kDoorExceptions[] = {
    {ICabinetDoors::DOOR_BIG, 0x11, 0x12},          // slot door
    {ICabinetDoors::DOOR_DEPOSIT_BOX, 0x13, 0x14},  // drop door
    {ICabinetDoors::DOOR_LOGIC, 0x15, 0x16},        // card cage
    {ICabinetDoors::DOOR_SMALL, 0x1D, 0x1E},        // belly door
};

} // namespace

// Called from the first Load only. The table events get a listener each that just queues its code;
// the others need more work and go through the small helper.
void TStationSAS::ListenToStationEvents()
{
    tavik_sdl2::TApplication* a = App();
    // The handler is copied into the listener, so it outlives this function. It gets the action's
    // data only, not the name that was raised.
    auto listen = [a](const char* action, std::function<void(void*)> handler) {
        a->AddActionListener(action,
                             new tavik_sdl2::TahLambda([handler](std::string, void* data) { handler(data); },
                                                       tavik_sdl2::TActionHandler::ahtExecuteEndless),
                             tavik_sdl2::ACTION_NORMAL);
    };
    for (const EventException& event : kEventExceptions) {
        const std::string name = event.action;
        const uint8_t code = event.exception;
        // Actions reach every listener whose name begins theirs: only the
        // event's own name counts.
        a->AddActionListener(event.action,
                             new tavik_sdl2::TahLambda(
                                 [this, name, code](std::string raised, void*) {
                                     if (raised == name)
                                         SASExceptionAdd(code, std::string());
                                 },
                                 tavik_sdl2::TActionHandler::ahtExecuteEndless),
                             tavik_sdl2::ACTION_NORMAL);
    }
    listen("ClientAfterBet", [this](void*) { OnGameStarted(); });
    listen("SACalculateWinsExit", [this](void* data) { OnGameEnded(FromData(data)); });
    listen("AttendantMenuOnOpen", [this](void*) { mOperatorMenuOpen = true; });
    listen("AttendantMenuOnClose", [this](void*) { mOperatorMenuOpen = false; });
    // A setting changed while an operator is at the machine.
    listen("DBParameterChanged", [this](void*) {
        // Either sign of an operator is enough. Parameters that change with no key in and the menu
        // closed, such as those the station writes while running, raise nothing.
        if (mOperatorKeyIn.load() || mOperatorMenuOpen)
            SASExceptionAdd(0x3C, std::string());
    });
    // The data is the id of the counter that changed, again carried in the pointer value.
    listen("CounterUpdated", [this](void* data) { MirrorCounter(FromData(data)); });
}

// Sends wager and METER_TOTAL_IN as text: a wager of 5 with the counter at 1200 gives "5#1200#0#".
// Without meters, or with a negative counter, the second number is 0.
void TStationSAS::OnGameStarted()
{
    TAnyGameClient* client = LinkedGameClient();
    const int64_t wager = client != nullptr ? client->GetBetCredit() : 0;
    // A round without a wager is no game for the host.
    if (wager <= 0)
        return;
    int64_t coinIn = 0;
    if (IMoneyMeters* counters = Meters())
        coinIn = counters->GetCounter(METER_TOTAL_IN);
    // Lets OnGameEnded through once. A round that ended the early return above has no start at the
    // host and therefore gets no end either.
    mGameStarted = true;
    SASExceptionAdd(0x7E, std::to_string(wager) + "#" + std::to_string(std::max<int64_t>(0, coinIn)) + "#0#");
}

// Reports an end only for a start that was reported, and clears the mark so that a repeated exit
// event adds no second one. A win of 250 gives "250#", a negative one "0#".
void TStationSAS::OnGameEnded(int64_t won)
{
    if (!mGameStarted)
        return;
    mGameStarted = false;
    SASExceptionAdd(0x7F, std::to_string(std::max<int64_t>(0, won)) + "#");
}

// Comes from the board's threads, while CheckDoors looks at the same doors from Poll; both update
// the state under mDoorMutex, so a move is reported by whichever sees it first. A door already
// known to stand this way is ignored. The lock order is door, then power-up: QueuePowerUp must not
// take mDoorMutex.
void TStationSAS::DoorMoved(int doorBit, bool open)
{
    std::lock_guard<std::mutex> lock(mDoorMutex);
    // Before its first move a door stood the other way.
    if ((mDoorsKnown & doorBit) != 0 && ((mDoorStatus & doorBit) != 0) == open)
        return;
    mDoorsKnown |= doorBit;
    mDoorStatus = open ? mDoorStatus | doorBit : mDoorStatus & ~doorBit;
    // A door that is not in the table changes the status but raises no exception.
    for (const DoorException& door : kDoorExceptions)
        if (door.bit == doorBit)
            RaiseDoorException(open ? door.opened : door.closed);
}

// The power-up exceptions go in first; after the first time QueuePowerUp returns without adding
// any.
void TStationSAS::RaiseDoorException(uint8_t code)
{
    QueuePowerUp();
    SASExceptionAdd(code, std::string());
}

// Finds the moves DoorMoved was not told of, by comparing the remembered status with the one the
// devices report now. Does nothing while no doors hook or device is there.
void TStationSAS::CheckDoors()
{
    ICabinetDoors* devices = Station.Doors ? Station.Doors() : nullptr;
    if (devices == nullptr)
        return;
    const int now = static_cast<int>(devices->DoorStatus());
    std::lock_guard<std::mutex> lock(mDoorMutex);
    // A door not moved yet is taken as it stands when first looked at.
    int all = 0;
    for (const DoorException& door : kDoorExceptions)
        all |= door.bit;
    // Known doors keep their remembered state, unknown ones take the present one and so show no
    // change. With masks 1 and 2, known 1, status 1 and now 2, the merged status is 1 | 2 = 3 and
    // 3 ^ 2 = 1: door 1 is reported closed, door 2 is only noted.
    mDoorStatus = (mDoorStatus & mDoorsKnown) | (now & ~mDoorsKnown);
    // From here on each door of the table is known, so its next difference counts as a move.
    mDoorsKnown = all;
    const int changed = mDoorStatus ^ now;
    mDoorStatus = now;
    for (const DoorException& door : kDoorExceptions)
        if ((changed & door.bit) != 0)
            RaiseDoorException((now & door.bit) != 0 ? door.opened : door.closed);
}

// Hands the base module what it tells the host about the machine. Without a game client, or with a
// credit worth no whole cent, the account unit and denomination stay as they were.
void TStationSAS::FillMachineData()
{
    tavik_sdl2::TApplication* a = App();
    if (a == nullptr)
        return;
    if (tavik_sdl2::TAppParam* serial = a->GetParam("SERIAL_NUMBER", 15); serial && !serial->IsNull())
        MachineSerialNumberSet(serial->AsString());
    if (TAnyGameClient* client = LinkedGameClient()) {
        const int64_t cents = client->CreditToMoneyCents(1);
        if (cents > 0) {
            BaseAccountUnitSet(static_cast<uint64_t>(cents));
            // DenomiToSASCode is given currency units: a credit of 5 cents goes in as 0.05. It may
            // answer 0; the account unit is set even then, but the denomination codes are left
            // alone.
            const uint8_t code = DenomiToSASCode(static_cast<double>(cents) / 100.0);
            if (code != 0) {
                BaseDenomiCodeSet(code);
                CurrentDenomiCodeSet(code);
                EnabledDenomiSet(&code, 1);
            }
        }
    }
    // The payback is given in hundredths of a percent: 36/37 = 0.9730 becomes 9730 and 36/38 =
    // 0.9474 becomes 9474.
    const bool doubleZero = ParamEqual("IS_DOUBLE_ZERO", "1");
    // A single-zero wheel returns 36/37 of the stakes, a double-zero 36/38.
    TheoreticalPaybackSet(doubleZero ? 9474 : 9730, 0);
}

// One round of catching up, then the base module's own work, which thus finds meters, doors and
// printer flags already up to date.
int TStationSAS::Poll()
{
    const uint32_t now = tavik_sdl2::GetTicks();
    // The unsigned difference stays right when the tick counter wraps: a last refresh at
    // 0xFFFFFFFB and now at 5 gives 10 ms. The flag forces the first refresh whatever the tick
    // count is.
    if (!mMetersRefreshed || now - mLastRefresh >= METER_REFRESH_MS) {
        mLastRefresh = now;
        mMetersRefreshed = true;
        RefreshMeters();
    }
    if (!mHandpayResumed && LinkedGameClient() != nullptr && LinkedGameClient()->BalanceManager() != nullptr) {
        // Set before the call, so a resume is tried once per Load and not again on each poll. It
        // waits until the balance manager exists, as a handpay needs the player's credit.
        mHandpayResumed = true;
        ResumeHandpay();
    }
    CheckDoors();
    // A lock the host asked for waits for the game round to end.
    if (TSASAft* aft = Aft())
        aft->CheckPendingLock();
    RefreshTicketPrinterFlags();
    return TSASModule::Poll();
}

// Copies the counters into the cache the host's polls are answered from. A negative counter is not
// copied, and the last cached value stays.
void TStationSAS::RefreshMeters()
{
    IMoneyMeters* counters = Meters();
    if (counters == nullptr)
        return;
    for (uint16_t* meter : kMirroredMeters) {
        const int64_t value = counters->GetCounter(*meter);
        if (value >= 0)
            MeterCacheSet(*meter, static_cast<uint64_t>(value), 0);
    }
    // Two counters answer as one meter here. A negative one counts as 0 in the sum: -1 and 4 give
    // 4.
    const int64_t external = counters->GetCounter(METER_EXTERNAL_DOOR_OPEN);
    const int64_t deposit = counters->GetCounter(METER_DEPOSIT_BOX_DOOR_OPEN);
    MeterCacheSet(METER_EXTERNAL_AND_DEPOSIT_DOOR_OPEN, static_cast<uint64_t>(std::max<int64_t>(0, external) +
                                                                              std::max<int64_t>(0, deposit)), 0);
    // Must follow the loop above, which has just written the cashable credit alone into
    // METER_CREDIT; this puts the sum of all kinds over it.
    UpdateCurrentCredits(counters);
    const int64_t ticketIn = counters->GetCounter(METER_CASHABLE_TICKET_IN_CREDITS);
    const int64_t nonRestrictedIn = counters->GetCounter(METER_NONRESTRICTED_TICKET_IN_CREDITS);
    MeterCacheSet(METER_CASHABLE_AND_NONRESTRICTED_TICKET_IN_CREDITS,
                  static_cast<uint64_t>(std::max<int64_t>(0, ticketIn) + std::max<int64_t>(0, nonRestrictedIn)), 0);
}

// The host's current credits are all of the player's credit: cashable,
// restricted and non-restricted.
void TStationSAS::UpdateCurrentCredits(IMoneyMeters* counters)
{
    // Cashable 100, restricted 20 and a negative non-restricted counter give 120.
    int64_t total = 0;
    // METER_CREDIT is bound to the cashable credit's counter.
    for (uint16_t kind : {METER_CREDIT, METER_RESTRICTED_CREDIT, METER_NONRESTRICTED_CREDIT}) {
        total += std::max<int64_t>(0, counters->GetCounter(kind));
    }
    MeterCacheSet(METER_CREDIT, static_cast<uint64_t>(total), 0);
}

// One station meter changed: what the host reads of it follows at once.
void TStationSAS::MirrorCounter(int64_t index)
{
    IMoneyMeters* counters = Meters();
    // The index comes from an action's data as a 64-bit number, so its range is checked before it
    // is used as a meter id.
    if (counters == nullptr || index <= 0 || index >= METER_IDS)
        return;
    for (uint16_t* meter : kMirroredMeters) {
        if (*meter != index)
            continue;
        // The cache holds the sum of the credit kinds under this id. Writing the bare counter here
        // would let the host read the cashable part alone until the update below.
        if (*meter == METER_CREDIT)
            break;
        const int64_t value = counters->GetCounter(*meter);
        if (value >= 0)
            MeterCacheSet(*meter, static_cast<uint64_t>(value), 0);
        break;
    }
    // A change in any of the three kinds changes the sum, so restricted and non-restricted credit
    // lead here as well as METER_CREDIT itself.
    if (index == METER_CREDIT || index == METER_RESTRICTED_CREDIT || index == METER_NONRESTRICTED_CREDIT)
        UpdateCurrentCredits(counters);
}

// Winning number 17 goes out as "01#17".
void TStationSAS::OnWinNumberKnown(int winNumber)
{
    SASExceptionAdd(0x88, "01#" + std::to_string(winNumber));
}

void TStationSAS::OnBillStacked(uint64_t billValue)
{
    uint8_t code = 0;
    // A bill SAS has no code for is still reported as accepted, but never
    // stands in the host's last-bill data as a bill of 1.
    if (TSASPoll::GetBillDenominationCode(billValue, code))
        LastAcceptedBillValueSet(billValue);
    // The bill meters are counted by another listener of the same action:
    // the host is told of the bill once they are, and reads them current.
    tavik_sdl2::TApplication* a = App();
    // Refreshing comes before the exception, because the host may read the bill meters as soon as
    // it sees 0x4F.
    auto announce = [this] {
        RefreshMeters();
        SASExceptionAdd(0x4F, std::string());
    };
    // Deferred so that the other listeners of the stacked bill can finish first. Without an
    // application there is nothing to defer to, and the report is made at once.
    if (a != nullptr)
        a->Defer(announce, true, false);
    else
        announce();
}

// Called for a handpay that was still open earlier. False when there is no attendant hook or no
// game client, or when the handpay does not start.
bool TStationSAS::OnHandpayResume(uint64_t credits, EHandpayPending kind)
{
    TAnyGameClient* client = LinkedGameClient();
    if (!Station.CallAttendant || client == nullptr)
        return false;
    // The balance as booked, not as last shown.
    client->PollCredits(true);
    return StartHandpay(static_cast<int64_t>(credits), kind, "SAS");
}

// Any bet still on the table counts as an open round. GetTransferCondition holds back in-house
// transfers for that time.
bool TStationSAS::IsInUnaccountedGame()
{
    TAnyGameClient* client = LinkedGameClient();
    return client != nullptr && client->GetBetCredit() != 0;
}

void TStationSAS::SetAutoRebet(bool enabled)
{
    ParamSet("AUTO_REBET", enabled ? "1" : "0", false, true);
}

void TStationSAS::HideMessage()
{
    if (tavik_sdl2::TApplication* a = App())
        a->GenerateAction("HideAFTMessage", nullptr, tavik_sdl2::ACTION_ANY);
}

// Locks under LOCK_ONLINE_SYSTEM, a different id from the one an AFT lock uses, so each can be
// released without lifting the other. Returns 0 even when there is no client to lock.
int TStationSAS::OnPlaystationLockRequest()
{
    if (TAnyGameClient* client = LinkedGameClient()) {
        client->Lock.LockID(LOCK_ONLINE_SYSTEM);
        WriteLog(0x400, 0, "SAS Lock Client request executed.");
    }
    return 0;
}

int TStationSAS::OnPlaystationUnlockRequest()
{
    TAnyGameClient* client = LinkedGameClient();
    if (client == nullptr)
        return 0;
    // The host's unlock must not free a station that waits for the attendant. The lock stays, and
    // the log names the request that ends the handpay.
    if (Station.InHandpay && Station.InHandpay()) {
        WriteLog(0x400, 0, "Can not unlock, client is in HANDPAY CONDITION. Invoke RemoteHandpayReset insted.");
        return 0;
    }
    // Checked first so that the log speaks of an unlock only when this lock was really held.
    if (client->Lock.IsIDLocked(LOCK_ONLINE_SYSTEM)) {
        WriteLog(0x400, 0, "SAS Unlock Client request executed.");
        client->Lock.UnlockID(LOCK_ONLINE_SYSTEM);
    }
    return 0;
}

int TStationSAS::OnSoundEnable()
{
    if (tavik_sdl2::TApplication* a = App())
        a->Unmute();
    return 0;
}

int TStationSAS::OnSoundDisable()
{
    if (tavik_sdl2::TApplication* a = App())
        a->Mute();
    return 0;
}

// Counts on the station's counter, not in the SAS cache. For mirrored meters the cache follows
// with the "CounterUpdated" action or the next refresh.
void TStationSAS::OnMeterAdd(uint16_t MeterID, uint64_t ForValue)
{
    if (IMoneyMeters* counters = Meters())
        counters->IncrementCounter(MeterID, static_cast<int64_t>(ForValue));
}

void TStationSAS::OnMeterReset(uint16_t MeterID, int gameID)
{
    if (Station.ResetMeter)
        Station.ResetMeter(MeterID, gameID);
}

void TStationSAS::OnHandpayStart_sasRequest(uint64_t creditAmount, EHandpayPending mode)
{
    // The AFT lock is cancelled before the attendant is called, so the handpay does not start on
    // top of a transfer lock.
    if (TSASAft* aft = Aft())
        aft->LockCancel();
    StartHandpay(static_cast<int64_t>(creditAmount), mode, "SAS");
}

int TStationSAS::OnRemoteHandpayCancel_sasRequest()
{
    // Only a payout that fell back to a handpay is confirmed this way; another kind of handpay is
    // left to the attendant. The result is 0 in both cases.
    if (HandpayStandsForPayout() && Station.ConfirmHandpay)
        Station.ConfirmHandpay();
    return 0;
}

// ---------------------------------------------------------------------------
// AFT

void TStationSAS::DeclareAftParams()
{
    tavik_sdl2::TApplication* a = App();
    if (a == nullptr)
        return;
    struct Declared {
        const char* name;
        const char* value;
    };
    // Each name also serves as the parameter's caption. Code elsewhere reads these by name, so a
    // new SAS parameter needs its entry here to exist before it is first used.
    static const Declared params[] = {
        {"AFT_SUPPORTED", "1"}, {"AFT_INHOUSE_ENABLED", "1"}, {"AFT_BONUS_ENABLED", "0"},
        {"AFT_RESTRICTED_ENABLED", "0"}, {"AFT_NONRESTRICTED_ENABLED", "0"}, {"AFT_AUTO_CASHOUT", "0"},
        {"AFT_IN_LIMIT", "100000"}, {"AFT_MAX_PAY_OUT", "0"}, {"AFT_ASSET_NUMBER", "1"},
        {"SAS_CASHOUT_PRIORITY", "AFT"}, {"AFT_CURRENT", "0"}, {"AFT_CURRENT_TRANSACTION", ""},
        {"AFT_MAX_HISTORY_BUFF_INDEX", "70"}, {"AFT_AUTO_CASHOUT_STATE", "0"}, {"AFT_REGISTRATION_STATUS", "128"},
        {"AFT_TRANSFER_FLAGS", "0"}, {"AFT_TRANSFER_STATUS", "0"}, {"AFT_TRANSFER_SEQ", "0"},
        {"PREV_RESTRICTED_EXPIRATION", ""}, {"PREV_POOL_ID", ""}, {"AFT_WIN_CREDITS_TO_PAY", "0"},
        {"AFT_BILL_ACCEPTOR_ENABLED", "1"}, {"SAS_HANDPAY_PENDING", ""},
        {"TICKET_VALIDATION_TYPE", "SYSTEM"}, {"TICKET_VALIDATION", "1"}, {"TICKET_REDEMPTION", "1"},
        {"TICKET_PROMO_REDEMPTION", "1"}, {"TICKET_PROMO_PRINT", "1"}, {"TICKET_PRINT_HANDPAY_RECEIPT", "1"},
        {"TICKET_IN_LIMIT", "0"}, {"TICKET_OUT_LIMIT", "0"}, {"TICKET_EXPIRATION", "15"},
        {"TICKET_LOCATION", "World"}, {"TICKET_ADDRESS_1", "Address 1"}, {"TICKET_ADDRESS_2", "Address 2"},
        {"TICKETS_TO_PRINT", ""}, {"TICKET_NUMBER", "0"}, {"TICKET_REC_TO_PRINT", ""}, {"EXPIRATION_7B", ""},
        {"RESTRICTED_EXPIRATION_7B", ""}, {"RESTRICTED_TICKET_TXT", "PLAYABLE ONLY"},
        {"VALIDATION_NUMBER_FOR_CASHABLE", ""}, {"VALIDATION_NUMBER_FOR_PROMOTIONAL", ""},
        {"PRINTED_TICKET_AMOUNT", ""}, {"PRINTED_VALIDATION_NUM", ""}, {"VALIDATION_SYSTEM_ID", "00"},
        {"MACHINE_VALIDATION_ID", "0"}, {"VALIDATION_SEQ_NUM", "0"}, {"VALIDATION_CONF_SET", "0"},
        // Set by the host's polls in memory at once, stored after the reply.
        {"HOST_ID", "0"}, {"TICKET_DATA_STATUS_FLAG", "0"},
    };
    const int mode = tavik_sdl2::PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_MINE;
    for (const Declared& p : params)
        a->GetOrSetParam(p.name, p.value, p.name, std::string(), mode, true);
    // History names run from 1 to SIZE, while the validation records below count from 0, to match
    // their ring positions.
    for (int i = 1; i <= TSASAftHistoryBuf::SIZE; ++i) {
        const std::string name = "AFT_HISTORY_" + std::to_string(i);
        a->GetOrSetParam(name, "", name, std::string(), mode, true);
    }
    for (int i = 0; i < TSASValidationBuffer::RECORDS; ++i) {
        const std::string name = TSASValidationBuffer::MirrorName(i);
        a->GetOrSetParam(name, "", name, std::string(), mode, true);
    }
    // No built-in key: the machine is unregistered until the host registers
    // it, and the key is never shown.
    if (tavik_sdl2::TAppParam* key = a->GetOrSetParam("AFT_REGISTRATION_KEY", "", "AFT_REGISTRATION_KEY",
                                                      std::string(), mode, true))
        key->SetRestrictions(key->Restrictions() | RESTRICTION_HIDDEN);
}

// Looked up by name on each call and null when the module is missing or of another type; a booking
// is then refused instead of being made without a transaction.
TDBManager* TStationSAS::Database() const
{
    tavik_sdl2::TApplication* a = App();
    return a ? dynamic_cast<TDBManager*>(a->GetModuleByName("DBManager1")) : nullptr;
}

bool TStationSAS::AFTTransactionsEnabled()
{
    if (!TSASModule::AFTTransactionsEnabled())
        return false;
    // The operator menu is open while an operator key is in.
    return !mOperatorKeyIn.load();
}

// The checks go from lasting to passing reasons: no AFT or not enabled is IMPOSSIBLE, then an open
// round, then a transfer already under way. Bonus awards look only at their own switch and are
// held up by neither a round nor a transfer.
TSASModuleIF::ETransferConditionState TStationSAS::GetTransferCondition(ETransferCondition condition)
{
    TSASAft* aft = Aft();
    if (aft == nullptr)
        return IMPOSSIBLE;
    switch (condition) {
    case TRANS_TO_GM:
    case TRANS_FROM_GM:
        if (!aft->IsAFTInHouseEnabled())
            return IMPOSSIBLE;
        if (IsInUnaccountedGame())
            return BLOCKED_BY_ACTIVE_GAMEROUND;
        return aft->GetTransferStatus() != 0 ? BLOCKED_BY_LOCK : OK;
    case BONUS_TO_GM:
        return aft->IsAFTBonusEnabled() ? OK : IMPOSSIBLE;
    default:
        return IMPOSSIBLE;
    }
}

bool TStationSAS::CreditsByKind(uint64_t* cashable, uint64_t* restricted, uint64_t* nonRestricted, bool fresh)
{
    TAnyGameClient* client = LinkedGameClient();
    TBalanceManager* bm = client ? client->BalanceManager() : nullptr;
    // Without a balance manager the base module's figures are used.
    if (bm == nullptr)
        return TSASModule::CreditsByKind(cashable, restricted, nonRestricted, fresh);
    // Polling the client belongs on the logic thread, and this method may be called from another
    // one.
    if (fresh)
        RunOnLogicThread([client] { client->PollCredits(true); });
    const credit::CreditArray balance = bm->GetBalance();
    *cashable = static_cast<uint64_t>(std::max<int64_t>(0, balance[credit::CREDIT_CASHABLE]));
    *restricted = static_cast<uint64_t>(std::max<int64_t>(0, balance[credit::CREDIT_RESTRICTED]));
    *nonRestricted = static_cast<uint64_t>(std::max<int64_t>(0, balance[credit::CREDIT_NON_RESTRICTED]));
    return true;
}

// Tells after a restart whether a transfer was booked, by its key and this station's id. The three
// amounts are written only when a row was found; with false they keep what the caller had in them.
bool TStationSAS::AFTBookedTransfer(const std::string& key, uint64_t* cashable, uint64_t* restricted,
                                    uint64_t* nonRestricted)
{
    TDBManager* db = Database();
    tavik_sdl2::TApplication* a = App();
    if (db == nullptr || a == nullptr || key.empty())
        return false;
    const std::string client = a->ClientID();
    struct Found {
        bool booked = false;
        int64_t c = 0, r = 0, n = 0;
    };
    const Found found = db->ExecuteRead<Found>(
        [&](TGameDBSrv*, IBPP::Statement& st, IBPP::Transaction&) {
            Found f;
            st->Prepare("SELECT CASHABLE, RESTRICTED, NONRESTRICTED FROM AFT_BOOKINGS WHERE CLIENT_IP = ? AND "
                        "TRANSFER_KEY = ?");
            st->Set(1, client);
            st->Set(2, key);
            st->Execute();
            if (st->Fetch()) {
                f.booked = true;
                st->Get(1, f.c);
                st->Get(2, f.r);
                st->Get(3, f.n);
            }
            return f;
        },
        Found());
    if (!found.booked)
        return false;
    *cashable = static_cast<uint64_t>(found.c);
    *restricted = static_cast<uint64_t>(found.r);
    *nonRestricted = static_cast<uint64_t>(found.n);
    return true;
}

// The money and the transfer's key in one transaction: it is booked once or
// not at all, and a restart can tell which.
bool TStationSAS::Book(const std::string& key, const char* channel, bool in, uint64_t cashable, uint64_t restricted,
                       uint64_t nonRestricted, uint64_t* before, uint64_t* after, const std::string* printQueue)
{
    TAnyGameClient* client = LinkedGameClient();
    TBalanceManager* bm = client ? client->BalanceManager() : nullptr;
    TDBManager* db = Database();
    IMoneyMeters* counters = Meters();
    tavik_sdl2::TApplication* a = App();
    // The key is what makes a transfer recognisable later, so it may be missing only for a
    // ticket-out, which is booked with its print queue instead. Nothing has been touched yet when
    // this returns false.
    if (bm == nullptr || db == nullptr || counters == nullptr || a == nullptr || (key.empty() && !printQueue))
        return false;
    const std::string clientID = a->ClientID();
    const uint64_t round = bm->ActiveGameround();
    const bool tickets = std::string(channel) == "TKT";
    // A ticket-out counts its own meters and an AFT transfer the AFT ones. A ticket-in has no list
    // and is counted by the pay-in counters alone.
    const std::vector<std::pair<uint16_t, uint64_t>> transferMeters =
        printQueue ? TicketOutMetersGet() : tickets ? std::vector<std::pair<uint16_t, uint64_t>>() : AFTBookingMetersGet();
    int64_t creditBefore = 0, creditAfter = 0;
    // The whole body is one transaction. It either returns 0 or throws, and a throw undoes the
    // booking and the counters with it, so any result other than 0 means that nothing was booked.
    const int result = db->ExecuteSync<int>(
        [&](TGameDBSrv*, IBPP::Statement& st, IBPP::Transaction&) -> int {
            // Polled inside the transaction, so the credit before the transfer is the booked one
            // and not what was last shown.
            client->PollCredits(true);
            creditBefore = bm->GetBalance().Total();
            if (printQueue) {
                // The print queue text goes into the same call as the amounts, so credits cannot
                // leave the balance without the ticket being noted for printing, nor the other way
                // round.
                st->Prepare("SELECT RESULT FROM TICKET_OUT_BOOK(?,?,?,?,?,?)");
                st->Set(1, clientID);
                st->Set(2, static_cast<int64_t>(round));
                st->Set(3, static_cast<int64_t>(cashable));
                st->Set(4, static_cast<int64_t>(restricted));
                st->Set(5, static_cast<int64_t>(nonRestricted));
                st->Set(6, *printQueue);
            } else {
                st->Prepare("SELECT RESULT FROM AFT_BOOK(?,?,?,?,?,?,?,?)");
                st->Set(1, clientID);
                st->Set(2, static_cast<int64_t>(round));
                st->Set(3, key);
                st->Set(4, std::string(in ? "IN" : "OUT"));
                st->Set(5, static_cast<int64_t>(cashable));
                st->Set(6, static_cast<int64_t>(restricted));
                st->Set(7, static_cast<int64_t>(nonRestricted));
                st->Set(8, std::string(channel));
            }
            st->Execute();
            // Starts as a refusal: if the procedure gives no row, the value stays other than 0 and
            // the booking is rolled back.
            int32_t booked = -3;
            if (st->Fetch())
                st->Get(1, booked);
            if (booked != 0)
                throw RollbackTransaction("AFT booking refused");
            // Pairs each kind of credit with its conversion id, which differs for tickets and AFT:
            // 500 restricted credits are counted under 1005 from a ticket and under 1003 from a
            // transfer.
            const struct {
                uint64_t credits;
                int monConv;
            } kinds[] = {{cashable, tickets ? 1006 : 1004}, {restricted, tickets ? 1005 : 1003},
                         {nonRestricted, tickets ? 1013 : 1011}};
            for (const auto& kind : kinds) {
                if (kind.credits == 0)
                    continue;
                const int counted = in ? counters->IncrementPayINCounters(kind.credits, kind.monConv)
                                       : counters->IncrementPayOUTCounters(kind.credits, kind.monConv);
                // Money and counters must agree, so one counter that cannot be raised takes back
                // the whole booking.
                if (counted != 0)
                    throw RollbackTransaction("AFT meters");
            }
            for (const auto& meter : transferMeters)
                if (counters->IncrementCounter(meter.first, static_cast<int64_t>(meter.second)) != 0)
                    throw RollbackTransaction("AFT meters");
            // Polled again before the transaction ends, to read the credit after the transfer with
            // the new booking already in it.
            client->PollCredits(true);
            creditAfter = bm->GetBalance().Total();
            return 0;
        },
        -1, 0, false, true, false);
    if (result != 0) {
        WriteLog(0x405, 0, "%s booking of %s refused", channel, in ? "pay-in" : "pay-out");
        // The client may have polled credits inside the transaction that was then undone; this
        // brings it back to the balance that really stands.
        client->PollCredits(true);
        return false;
    }
    if (before != nullptr)
        *before = static_cast<uint64_t>(std::max<int64_t>(0, creditBefore));
    if (after != nullptr)
        *after = static_cast<uint64_t>(std::max<int64_t>(0, creditAfter));
    // The listeners get the sum of all kinds in the pointer value: 300 cashable and 50
    // non-restricted arrive as 350. The actions are raised only after the booking is final.
    const int64_t moved = static_cast<int64_t>(cashable + restricted + nonRestricted);
    a->GenerateAction(in ? "OnPayInCompleted" : "OnPayOutCompleted", reinterpret_cast<void*>(static_cast<intptr_t>(moved)),
                      tavik_sdl2::ACTION_ANY);
    // Raised after a payout that leaves nothing to bet with, and never after a pay-in.
    if (!in && bm->GetBettableCredit().IsEmpty())
        a->GenerateAction("OnAllCreditPayOUT", nullptr, tavik_sdl2::ACTION_ANY);
    return true;
}

void TStationSAS::MeterAddBooked(uint16_t MeterID, uint64_t ForValue)
{
    // A station meter was counted with the booking and is mirrored from its
    // counter, also by the counter's update event, which may come before
    // this call: it is set from the counter, never added to a second time.
    for (uint16_t* meter : kMirroredMeters) {
        if (*meter == MeterID) {
            MirrorCounter(MeterID);
            return;
        }
    }
    // A meter without a station counter lives in the cache alone, so it is read, raised and
    // written back: 40 and 5 more give 45.
    uint64_t value = 0;
    MeterGet(MeterID, &value, 0);
    MeterCacheSet(MeterID, value + ForValue, 0);
}

bool TStationSAS::OnAFTPayIn(uint64_t cashable, uint64_t restricted, uint64_t nonRestricted, uint64_t* before,
                             uint64_t* after, int)
{
    return Book(AFTBookingKeyGet(), "AFT", true, cashable, restricted, nonRestricted, before, after);
}

bool TStationSAS::OnAFTPayOut(uint64_t cashable, uint64_t restricted, uint64_t nonRestricted, uint64_t* before,
                              uint64_t* after, int)
{
    // A request taken on just as the cash-out fell back to a handpay: that
    // handpay was started on this thread before this booking, and pays the
    // credits itself.
    if (IsHandpayPending() != NO || HandpayStandsForPayout()) {
        WriteLog(0x405, 0, "AFT pay-out refused: the credits are paid by the pending handpay");
        return false;
    }
    // Same booking as a pay-in with the direction turned. The key is the one AFTBookedTransfer
    // looks for, so after a restart the transfer can be found again.
    return Book(AFTBookingKeyGet(), "AFT", false, cashable, restricted, nonRestricted, before, after);
}

bool TStationSAS::OnAFTExternalBonusAward(const std::string& winSource, uint64_t cashable, uint64_t restricted,
                                          uint64_t nonRestricted, uint64_t* before, uint64_t* after, bool jackpot,
                                          int)
{
    // The award is booked like any pay-in first. If that is refused, no handpay is started for
    // money that never arrived.
    if (!Book(AFTBookingKeyGet(), "AFT", true, cashable, restricted, nonRestricted, before, after))
        return false;
    // A bonus jackpot is paid by the attendant: booked to the machine, it
    // locks the station in a jackpot handpay for its amount at once.
    if (jackpot) {
        // Restricted credits are left out of the handpay: 1000 cashable, 200 restricted and 50
        // non-restricted call for 1050. If it cannot be started the award stays booked and the
        // result is still true.
        if (!StartHandpay(static_cast<int64_t>(cashable + nonRestricted), JACKPOT_WIN, winSource))
            WriteLog(0x405, 0, "AFT %s booked, but no handpay could be started for it", winSource.c_str());
    }
    return true;
}

// The kind of lock asked for makes no difference here: the client is locked under the one id that
// OnAFTUnlockRequest releases.
void TStationSAS::OnAFTLockRequest(EAFTLockAction)
{
    if (TAnyGameClient* client = LinkedGameClient())
        client->Lock.LockID(LOCK_TRANSACTION_PENDING);
}

void TStationSAS::OnAFTUnlockRequest()
{
    if (TAnyGameClient* client = LinkedGameClient())
        client->Lock.UnlockID(LOCK_TRANSACTION_PENDING);
}

// ---------------------------------------------------------------------------
// Tickets

bool TStationSAS::OnTicketPayIn(uint64_t credits, int kind, uint64_t* before, uint64_t* after, int)
{
    // Kinds: 1 cash-out ticket, 5 restricted, 6 non-restricted promotional.
    const uint64_t cashable = kind == 1 ? credits : 0, restricted = kind == 5 ? credits : 0,
                   nonRestricted = kind == 6 ? credits : 0;
    // Refuses a kind that is none of the three: kind 2 with 500 credits leaves all parts at 0, and
    // 0 is not 500. Without this the ticket would be booked with no credit.
    if (cashable + restricted + nonRestricted != credits)
        return false;
    const std::string key = TicketBookingKeyGet();
    if (!Book(key, "TKT", true, cashable, restricted, nonRestricted, before, after))
        return false;
    // The bill acceptor logs the stacked ticket with what it credited.
    const std::string prefix = TSASTicketing::kBookingKeyPrefix;
    // Only keys that begin with the ticket prefix are reported, and the prefix is cut off so that
    // the hook gets just the part behind it. This comes after Book, so a refused ticket is never
    // logged as credited.
    if (Station.TicketCredited && key.compare(0, prefix.size(), prefix) == 0)
        Station.TicketCredited(key.substr(prefix.size()), static_cast<int64_t>(credits));
    return true;
}

// The bill acceptor's escrow is the money device manager's; it reports the
// outcome with "TicketStacked" or "TicketReturned".
void TStationSAS::OnTicket_BA_ReturnRequest()
{
    // A missing hook and a refused return are logged alike. The call only asks: the ticket's state
    // changes when the acceptor's action arrives.
    if (!Station.ReturnItem || !Station.ReturnItem())
        WriteLog(0x405, 0, "Ticket in escrow could not be returned");
}

void TStationSAS::TicketInRefused(const std::string& reason)
{
    tavik_sdl2::TApplication* a = App();
    if (a == nullptr)
        return;
    // Made once and used again for later refusals. The action below carries a bare pointer, so the
    // member must keep the message alive while it is on show.
    if (!mTicketMessage)
        mTicketMessage = std::make_shared<TGUIMessageData>(false);
    mTicketMessage->setText(reason.empty() ? "TICKET RETURNED" : reason);
    mTicketMessage->setShowForMs(kTicketMessageMs);
    a->GenerateAction("ShowBillMessage", mTicketMessage.get(), tavik_sdl2::ACTION_ANY);
}

void TStationSAS::OnTicket_BA_StackRequest()
{
    // As with the return, success here means only that the request was taken; state 2 is set by
    // "TicketStacked".
    if (!Station.StackItem || !Station.StackItem())
        WriteLog(0x405, 0, "Ticket in escrow could not be stacked");
}
