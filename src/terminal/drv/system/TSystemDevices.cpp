/*
 * Brings up the cabinet's I/O board and the SAS link from stored parameters, then serves doors,
 * keys, measurements and mechanical counters through whichever board runs. Load reads the
 * settings, starts the board, sends counts left from the last run and creates the link; Open and
 * Poll then drive that link, and Poll also follows the doors. Board access goes through
 * BoardOfType, which gives null when the configured driver is not there. The counts to go are
 * shared between threads under mCountersMutex and stored as parameters, so pulses not yet sent
 * survive a restart.
 */
#include "terminal/drv/system/TSystemDevices.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <ctime>

#include "MyUtils.h"
#include "MyUtilsFiles.h"
#include "MyUtilsTime.h"
#include "MyUtilsUTF8.h"
#include "TAnyGameClient.h"
#include "TApplication.h"
#include "TDBManager.h"
#include "TLocks.h"
#include "TLogManager.h"
#include "Ticks.h"
#include "terminal/drv/TDriverFrame.h"
#include "terminal/drv/system/SAS/TStationSAS.h"
#include "terminal/drv/system/TIOBoard.h"
#include "terminal/drv/system/semaphore/TDefaultSemaphoreController.h"
#include "terminal/drv/system/semaphore/TFranceSemaphoreController.h"

using namespace tavik_sdl2;

namespace {

constexpr int kReadAll = 15;

// Presence alone counts: NO_BOARD=0 or an empty value still switches the feature on.
bool EnvSet(const char* name)
{
    return std::getenv(name) != nullptr;
}

} // namespace

// The result is a constant 0 and says nothing about whether the event reached the queue.
int PostSDLEvnt(int code, void* data1, void* data2)
{
    drv::PostSDLEvent(code, data1, data2);
    return 0;
}

TSystemDevices::TSystemDevices() = default;

// Called from a destructor, this runs the Unload of this class, never an override further down.
TSystemDevices::~TSystemDevices()
{
    Unload();
}

// Either pointer may be unset, so the result can be null; Load answers that with -1 and the
// counter methods skip storing.
TApplication* TSystemDevices::App() const
{
    return pApplication ? pApplication : pApp;
}

// Does nothing while mStatusFolder is empty, which is the case before Load and when OldGamesDir is
// missing or empty.
void TSystemDevices::StatusFile(const std::string& name, const std::string& value) const
{
    if (!mStatusFolder.empty())
        MyUtils::StatusFileSet(mStatusFolder, name, value);
}

// ---------------------------------------------------------------- load

int TSystemDevices::Load(void* /*initData*/)
{
    TApplication* app = App();
    // Forgotten before the checks, so a Load that fails leaves Open and Poll without a link to
    // call.
    pOnline = nullptr;
    if (app == nullptr)
        return -1;
    pDBMngr = dynamic_cast<TDBManager*>(app->GetModuleByName("DBManager1"));
    pClient = dynamic_cast<TAnyGameClient*>(app->GetModuleByName("GameClient1"));
    TAppModule* money = app->GetModuleByName("MoneyAcceptor1");
    TAppModule* hid = app->GetModuleByName("HID1");
    // The other modules must be registered and OperatorKeyIn set before Load. On failure both
    // pointers are nulled together, and the null pClient makes Poll leave the doors alone.
    if (!pDBMngr || !pClient || !OperatorKeyIn || !money || !hid) {
        pClient = nullptr;
        pDBMngr = nullptr;
        return -1;
    }

    RegisterDoorLocks();
    DeclareLockSwitches();

    TAppParam* doors = app->GetOrSetParam("DOOR_STATUS", "0", "Last door status", "The last state of the machine's doors",
                                          PARAM_READ_MINE_WRITE_MINE, true);
    // The doors start from the state stored by the last run rather than from closed, so the first
    // update can compare against it.
    mDoorStatus = static_cast<uint32_t>(doors ? doors->AsInteger(0) : 0);
    mLastDoorStatusUpdateTimestamp = 0;
    mLastBeepAnchor = 0;
    mDoorAlarmStartAnchor = 0xFFFFFFFF;
    mFirstDoorUpdate = true;

    TAppParam* jurisdiction = app->GetParam("JURISDICTION", kReadAll);
    // The match is exact and in capitals; a missing parameter or another spelling gets the default
    // controller.
    if (jurisdiction && jurisdiction->AsString() == "FRANCE")
        pSemaphoreController.reset(new TFranceSemaphoreController());
    else
        pSemaphoreController.reset(new TDefaultSemaphoreController());

    // The folder with its separator: "<games>/VER/".
    TAppParam* games = app->GetParam("OldGamesDir", kReadAll);
    mStatusFolder = games && !games->AsString().empty() ? games->AsString() + "/VER/" : std::string();
    // Writes sixteen files, sas.type to buttons.version, so that nothing from an earlier run
    // remains. It must come before StartOnlineSystem, which fills in sas.type and sas.port.
    for (const char* device : {"sas", "counters", "switches", "buttons"})
        for (const char* key : {"type", "port", "status", "version"})
            StatusFile(std::string(device) + "." + key, "-");

    mClearCountsToGo = false;
    mMCNTDivisor = 1;
    mMCNTDivisorMask = 0;
    mMechanicalCountersCommunicationOk = true;
    mMechanicalCountersConnectedAndReady = true;

    TAppParam* type = app->GetOrSetParam("IOBOARD_TYPE", "0", "IOBOard Type", "Defines which I/O board to use",
                                         PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GROUP);
    IOBoardType = type ? type->AsInteger(0) : 0;
    TAppParam* port = app->GetOrSetParam("IOBOARD_PORT", "/dev/ttyUSB3", "IOBoard Port",
                                         "Serial port to use for I/O board", PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GROUP);
    IOBoardPort = port ? port->AsString() : std::string();
    // Replaces the port name of an earlier start. DerivedSASPort reads this parameter later, and
    // while the text is still DISABLED it leads to /dev/ttyUSB1.
    app->SetParam("VIRIDARARIZ6_PORT", "DISABLED", PARAM_CACHE);
    // On a repeated Load the old driver is destroyed here, before StartIOBoard runs again.
    mBoard.reset();
    {
        std::lock_guard<std::mutex> lock(mCountersMutex);
        for (int64_t& ctg : MechanicalCTG)
            ctg = 0;
    }
    // Overrides the type in memory only; the stored IOBOARD_TYPE keeps its value.
    if (EnvSet("NO_BOARD"))
        IOBoardType = 0;

    mcntToggleTime = 28;
    mcntSenseConnect = 0;
    DeclareCounterSettings();
    // Set back once DeclareCounterSettings has read it into mClearCountsToGo, so the request is
    // not repeated at the next start.
    app->SetParam("MCNT_CLEAR_CTG", 0, PARAM_MINE);

    TAppParam* recycle = app->GetOrSetParam(
        "BILL_RECYCLE_CHANNEL", "0", "Bill Recycle Channel",
        "Channel number (0-16) - Select which banknote goes to the recycler. 0-none, 1-16 choice.",
        PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GLOBAL);
    mBillRecycleChannel = recycle ? recycle->AsInteger(0) : 0;
    if (mMCNTDivisor < 1)
        mMCNTDivisor = 1;

    // The RZ board is the coin system's gateway: the money device manager
    // loads only once that board's driver runs.
    const bool rzBoard = (IOBoardType & TIOBoard::MODEL_BITS) == BOARD_VIRIDARARIZ6;
    if (!rzBoard)
        money->Load(nullptr);
    // Set before the board starts and taken off in Unload before the board is destroyed; keep the
    // two in this mirrored order.
    WatchDoorSwitches(true);
    StartIOBoard();
    // Needs the running board and the divisor settings, because it sends through
    // IncrementMechanicalCounter.
    if (IOBoardType != 0)
        RestoreCountsToGo();

    DeclareOnlineSystem();
    // Set before the link is tried: if SAS is refused, Load returns -1 but Poll can still work the
    // doors.
    mLoaded = true;
    const bool sasType =
        (OnlineSystemType & ONLINE_SAS) == ONLINE_SAS || (OnlineSystemType & ONLINE_SAS_ALT) == ONLINE_SAS_ALT;
    // Stored configurations name the online system as text.
    TAppParam* typeText = app->GetParam("ONLINE_SYSTEM_TYPE", kReadAll);
    const std::string text = typeText ? MyUtils::ToUppercase(typeText->AsString()) : std::string();
    // Only the first three letters count, in either case, so "sas" and "SAS 6" both select the
    // link whatever the numeric type says.
    const bool sasText = text.compare(0, 3, "SAS") == 0;
    int result = 0;
    if (sasType || sasText) {
        StartOnlineSystem();
        if (pOnline == nullptr)
            result = -1;
        // Has to follow StartOnlineSystem, which sets pOnline.
        ListenToDoorMoves(dynamic_cast<TStationSAS*>(pOnline));
    } else {
        logman::WriteLog(0xD00, 0, "NOT LOADING Online system. Type=%d, Port=%s", static_cast<int>(OnlineSystemType),
                         OnlineSystemPort.c_str());
    }
    btnJugada_AutoplayCounter = 0;
    btnRiesgo_AutoplayCounter = 0;
    btnCobrar_AutoplayCounter = 0;
    return result;
}

// Creates the lock switches and applies each at once. By default only the big door locks the
// terminal.
void TSystemDevices::DeclareLockSwitches()
{
    TApplication* app = App();
    struct Switch {
        const char* name;
        const char* def;
        const char* caption;
        const char* description;
    };
    static const Switch kSwitches[] = {
        {"LOCK_IF_BIG_DOOR_OPEN", "1", "Lock If Big Door Open",
         "Lock terminal if Big door opens. This only affects playstations. See STOP_GAME_IF_ for game behavior. 1-yes, "
         "0-no"},
        {"LOCK_IF_DEPOSIT_BOX_DOOR_OPEN", "0", "Lock If DepositBox Door Open",
         "Lock terminal if DepositBox door opens. This only affects playstations. See STOP_GAME_IF_ for game behavior. "
         "1-yes, 0-no"},
        {"LOCK_IF_LOGIC_DOOR_OPEN", "0", "Lock If Logic Door Open",
         "Lock terminal if Logic door opens. This only affects playstations. See STOP_GAME_IF_ for game behavior. "
         "1-yes, 0-no"},
        {"LOCK_IF_SMALL_DOOR_OPEN", "0", "Lock If Small Door Open",
         "Lock terminal if Small(Drop) door opens. This only affects playstations. See STOP_GAME_IF_ for game "
         "behavior. 1-yes, 0-no"},
        {"LOCK_IF_MECHANICAL_COUNTERS_ERROR", "0", "Lock If Mechanical Counters Error",
         "Lock terminal if mechanical counters are not ready or connected. This only affects current playstation. "
         "1-yes, 0-no"},
    };
    // The size here and the loop limit below must grow together with kSwitches.
    TAppParam* params[5] = {};
    for (int i = 0; i < 5; ++i)
        params[i] = app->GetOrSetParam(kSwitches[i].name, kSwitches[i].def, kSwitches[i].caption,
                                       kSwitches[i].description, PARAM_READ_GLOBAL_WRITE_GLOBAL);
    for (TAppParam* param : params) {
        if (param == nullptr)
            continue;
        // The listener captures this, so it must not fire after the module is gone. It hears
        // changes; the direct call below applies the value that is already stored.
        param->AddListener([this](TAppParam* p, int flags) { OnLockSwitchChanged(p, flags); }, 0);
        OnLockSwitchChanged(param, 1);
    }
}

// Reads the counter settings into the members. A parameter that cannot be had gives 0, which is
// why Load afterwards raises a divisor below 1 to 1.
void TSystemDevices::DeclareCounterSettings()
{
    TApplication* app = App();
    const int mode = PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GLOBAL;
    auto value = [&](const char* name, const char* def, const char* caption, const char* description, int m) {
        TAppParam* p = app->GetOrSetParam(name, def, caption, description, m);
        return p ? p->AsInteger(0) : 0;
    };
    // The time is half of one count's period: at 18 counts a second, 1000 / 18 / 2 is about 28 ms,
    // and at 25 it is 20 ms.
    mcntToggleTime = value("MCNT_TOGGLE_TIME", "28", "Mechanical Counters Toggle Time",
                           "Time for one pulse in miliseconds. Example: counters with 18CPS set this value to 28, "
                           "counters with 20CPS => 25, counters with 25CPS => 20",
                           mode);
    mcntSenseConnect = value("MCNT_SENSE_CONNECT", "0", "Mechanical Counters Sense Connect",
                             "Enable counters connectivity check. If this parameter is 1, the station will refuse to "
                             "work, if you disconnect mechanical counters. Set to 0 to disable this feature.",
                             mode);
    mMCNTDivisor = value("MCNT_DIVISOR", "100", "Mechanical Counters Divisior",
                         "How are mechanical counters divided before sending the value to counters. Example: If 10, "
                         "100 credits will roll up counters for 10, if 100 for 1, etc.",
                         mode);
    // The default 79 is 0x4F, bits 0 to 3 and 6, so counters 1 to 4 and 7 are divided and the
    // others get their counts undivided.
    mMCNTDivisorMask = value("MCNT_DIVISOR_MASK", "79", "Mechanical Counters Divisior Mask",
                             "The Divisor will be applied only on counters that have their bit set in the mask. "
                             "Example: 0x0F(binary 00001111) divisor will be applied on first 4 counters.",
                             mode);
    mClearCountsToGo = value("MCNT_CLEAR_CTG", "0", "Mechanical Counters Clear CTG",
                             "If this parameter is set, the station will clear CountsToGo on next restart. Do not "
                             "forget this parameter high!!! Must be 0 for normal operation.",
                             PARAM_READ_MINE_WRITE_MINE) != 0;
}

// Reads the link's settings into members; nothing is opened here. Load then decides from the type
// whether to start the link.
void TSystemDevices::DeclareOnlineSystem()
{
    TApplication* app = App();
    const int mode = PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GLOBAL;
    TAppParam* type = app->GetOrSetParam("ONLINE_SYSTEM_TYPE", "0", "Online System Type",
                                         "Defines which online system to use", mode);
    OnlineSystemType = type ? type->AsInteger(0) : 0;
    TAppParam* port = app->GetOrSetParam("ONLINE_SYSTEM_PORT", "/dev/ttyS0", "Online System Port",
                                         "Serial port to use for OnlineSystem - SAS communication", mode);
    OnlineSystemPort = port ? port->AsString() : std::string();
    TAppParam* address = app->GetOrSetParam("ONLINE_SYSTEM_ADDRESS", "1", "Online System Address",
                                            "Station address for ex.SAS network.", mode);
    OnlineSystemAddress = address ? address->AsInteger(0) : 0;
    TAppParam* speed = app->GetOrSetParam(
        "ONLINE_SYSTEM_PORT_SPEED", "19200", "Online System PortSpeed",
        "Usualy this is set to 19200(can be also 9600,115200..). If unsure leave to 19200.", mode);
    SASSerialPortSpeed = speed ? speed->AsInteger(0) : 0;
    TAppParam* timeout = app->GetOrSetParam(
        "ONLINE_SYSTEM_TIMEOUT_MS", "5000", "Online System CommError Timeout",
        "Default is 5000 for 5sec timeout. If unsure set it to 5000. Value is in miliseconds.", mode);
    SASCommErrorTimeoutMs = timeout ? timeout->AsInteger(0) : 0;
    TAppParam* response = app->GetOrSetParam(
        "ONLINE_SYSTEM_RESPONSE_TIMEOUT_MS", "50", "Online System Response Timeout",
        "By SAS book this is 20ms, we suggest 50ms. Check your online system how tolerant it is and set accordingly. "
        "Value is in miliseconds.",
        mode);
    SASResponseTimeoutMs = response ? response->AsInteger(0) : 0;
    // Comes last so that it wins over the stored values, which stay unchanged. The port text is a
    // marker that StartOnlineSystem replaces with a real device.
    if (EnvSet("SAS_FORCE_ENABLED")) {
        OnlineSystemType = ONLINE_SAS;
        OnlineSystemPort = "VIRIDARARIZ6";
    }
}

// Waits for the board's port name, looking every 300 ms for about 20 seconds, and blocks the
// caller meanwhile. A non-empty text ends the wait, and after the time limit an empty one is
// mapped as well.
std::string TSystemDevices::DerivedSASPort()
{
    TApplication* app = App();
    const uint32_t start = GetTicks();
    std::string boardPort;
    for (;;) {
        TAppParam* p = app->GetParam("VIRIDARARIZ6_PORT", kReadAll);
        boardPort = p ? p->AsString() : std::string();
        // The unsigned difference stays right when the tick counter wraps past its 32 bits.
        if (!boardPort.empty() || static_cast<uint32_t>(GetTicks() - start) > 20000)
            break;
        SDL_Delay(300);
    }
    return SasPortOfBoardPort(boardPort);
}

// The SAS port lies two below the board's: ttyUSB5 gives ttyUSB3 and ttyUSB2 gives ttyUSB0. Index
// 0 or 1, or a name of another form, falls back to ttyUSB1.
std::string TSystemDevices::SasPortOfBoardPort(const std::string& boardPort)
{
    int index = 0;
    const std::string prefix = "/dev/ttyUSB";
    // Five characters at most are taken, so the number stays below 100000 and atoi cannot
    // overflow.
    if (boardPort.compare(0, prefix.size(), prefix) == 0) {
        const std::string digits = boardPort.substr(prefix.size(), 5);
        // Only a number: "/dev/ttyUSBx" names no index.
        if (!digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos)
            index = std::atoi(digits.c_str());
    }
    return index < 2 ? prefix + "1" : prefix + std::to_string(index - 2);
}

// Collects the settings for TStationSAS::Start, which creates the link without opening it; Open
// does that later. pOnline stays null if the settings are refused.
void TSystemDevices::StartOnlineSystem()
{
    TApplication* app = App();
    // The marker has to be resolved first, since the status file, the log and the init data all
    // use the final name.
    if (MyUtils::ToUppercase(OnlineSystemPort) == "VIRIDARARIZ6")
        OnlineSystemPort = DerivedSASPort();
    StatusFile("sas.type", "SAS 6.0.2");
    StatusFile("sas.port", OnlineSystemPort);
    logman::WriteLog(0xD00, 0, "Loading SAS_6.0.2 driver on \"%s\"", OnlineSystemPort.c_str());
    TSASModuleIF::TSASModuleInitData data;
    data.SASSerialPort = OnlineSystemPort;
    data.SerialPortSpeed = static_cast<uint64_t>(SASSerialPortSpeed);
    // The link takes a one-byte address, so only the low byte counts: 257 becomes 1.
    data.SASAddr = static_cast<uint8_t>(OnlineSystemAddress & 0xFF);
    data.SASCommunicationErrorTimeoutMs = static_cast<uint64_t>(SASCommErrorTimeoutMs);
    data.SASResponseTimeoutMs = static_cast<uint64_t>(SASResponseTimeoutMs);
    pOnline = TStationSAS::Start(app, data, WireOnline);
}

// Takes up the counts that the last run stored but had not sent, or drops them when clearing was
// asked for.
void TSystemDevices::RestoreCountsToGo()
{
    TApplication* app = App();
    for (int16_t i = 0; i < MECHANICAL_COUNTERS; ++i) {
        if (mClearCountsToGo) {
            ClearMechanicalCounter(i);
        } else {
            TAppParam* p = app->GetParam("MCNT_" + std::to_string(i) + "_CTG", kReadAll);
            // This lock ends with the else block. IncrementMechanicalCounter takes the same
            // non-recursive mutex, so holding it across that call would deadlock.
            std::lock_guard<std::mutex> lock(mCountersMutex);
            MechanicalCTG[i] = p ? p->AsInteger(0) : 0;
        }
        // Counters are numbered from 1 there, hence i + 1. Adding 0 only pushes out what was
        // restored.
        IncrementMechanicalCounter(static_cast<int16_t>(i + 1), 0);
    }
}

int TSystemDevices::Open()
{
    if (pOnline != nullptr) {
        // Queued before the link opens, so that power applied reaches the host ahead of the door
        // moves. Another kind of online module has no such call and is just opened.
        if (auto* sas = dynamic_cast<TStationSAS*>(pOnline))
            sas->QueuePowerUp();
        pOnline->Open();
        logman::WriteLog(0, 0, "System device SAS Open OK");
    }
    return 0;
}

// Serves the link first, even when the door work is skipped, then updates the door state before
// the alarm runs.
int TSystemDevices::Poll()
{
    if (pOnline != nullptr)
        pOnline->Poll();
    if (!mLoaded || pClient == nullptr)
        return 0;
    updateDoorState(false);
    RunDoorAlarm();
    if (pSemaphoreController)
        pSemaphoreController->Update(pClient);
    return 0;
}

// Also run by the destructor. The door watch is taken off while the board still exists; once
// mBoard is empty, BoardOfType returns null and the getters fall back to their defaults.
int TSystemDevices::Unload()
{
    WatchDoorSwitches(false);
    pSemaphoreController.reset();
    // The binding's destructor destroys the board driver.
    mBoard.reset();
    return 0;
}

// ---------------------------------------------------------------- counters

TIOBoard* TSystemDevices::BoardOfType(int64_t type) const
{
    return IOBoardType == type && mBoard && mBoard->Type() == type ? mBoard.get() : nullptr;
}

// Adds counts to the counter, numbered from 1, and sends what is due. Counts for a wrong number,
// or made in demo or replay, are dropped with -1. Past those checks they are kept even if the
// result is not 0, so a caller must not add them again.
int TSystemDevices::IncrementMechanicalCounter(int16_t counter, uint64_t counts)
{
    if (counter < 1 || counter > MECHANICAL_COUNTERS)
        return -1;
    if (pClient != nullptr &&
        (pClient->GetModeOfOperation() == OM_DEMO || pClient->GetPlayMode() == PM_REPLAY))
        return -1;
    const int index = counter - 1;
    const bool masked = (mMCNTDivisorMask >> index) & 1;
    // Guards the division below in case the setting has not been through Load's correction.
    const int64_t divisor = mMCNTDivisor < 1 ? 1 : mMCNTDivisor;
    // The meters call from the database thread, the start-up and the
    // database commands from theirs: the counts to go change under one lock.
    std::lock_guard<std::mutex> lock(mCountersMutex);
    MechanicalCTG[index] += static_cast<int64_t>(counts);
    // Without a known board type the counts stay in memory and the stored value is not touched.
    if (IOBoardType != BOARD_DOVUVUZA && IOBoardType != BOARD_VIRIDARARIZ6)
        return -1;
    TIOBoard* board = BoardOfType(IOBoardType);
    int result = -1;
    for (;;) {
        int64_t piece;
        if (masked) {
            // The driver takes 16-bit counts, so one piece is at most 65535 steps. With divisor
            // 100 and 250 to go, the piece is 2 and 50 credits stay behind for a later call.
            piece = std::min<int64_t>(MechanicalCTG[index], divisor * 65535) / divisor;
            MechanicalCTG[index] -= piece * divisor;
        } else {
            // 70000 undivided counts go out as 65535 and then 4465.
            piece = std::min<int64_t>(MechanicalCTG[index], 65535);
            MechanicalCTG[index] -= piece;
        }
        // A missing driver answers like a refusal, so the piece goes back to the counts to go.
        result = board ? board->CounterIncrement(static_cast<uint16_t>(index), static_cast<uint16_t>(piece)) : -1;
        if (result != 0) {
            // A refused piece stays to go: it was never counted.
            MechanicalCTG[index] += masked ? piece * divisor : piece;
            break;
        }
        if (MechanicalCTG[index] <= 0)
            break;
    }
    // Stored while the lock is still held, so the saved value matches the array. The name uses the
    // index from 0: counter 1 is MCNT_0_CTG, as RestoreCountsToGo reads it.
    if (TApplication* app = App())
        app->SetParam("MCNT_" + std::to_string(index) + "_CTG", std::to_string(MechanicalCTG[index]), PARAM_MINE,
                      std::string(), std::string(), true);
    return result;
}

// Takes the index from 0, unlike IncrementMechanicalCounter. Both the stored and the pending
// counts are zeroed, so a restart does not bring them back.
int TSystemDevices::ClearMechanicalCounter(int16_t index)
{
    if (TApplication* app = App())
        app->SetParam("MCNT_" + std::to_string(index) + "_CTG", "0", PARAM_MINE, std::string(), std::string(), true);
    if (index < 0 || index >= MECHANICAL_COUNTERS)
        return -1;
    {
        std::lock_guard<std::mutex> lock(mCountersMutex);
        MechanicalCTG[index] = 0;
    }
    // The pending counts are already gone at this point; -3 only tells that no known board type is
    // configured, while -1 below means its driver is not running.
    if (IOBoardType != BOARD_DOVUVUZA && IOBoardType != BOARD_VIRIDARARIZ6)
        return -3;
    TIOBoard* board = BoardOfType(IOBoardType);
    return board ? board->CounterClear(static_cast<uint16_t>(index)) : -1;
}

// Only this board's binding does anything here: it clears the errors and then enables the counters
// again. The RZ board keeps the empty base method.
int TSystemDevices::ClearMechanicalCounterError()
{
    if (TIOBoard* board = BoardOfType(BOARD_DOVUVUZA))
        board->ClearCounterErrors();
    return 0;
}

// Gives 1 only if both flags hold. Load sets both to true, so the counters pass as ready until a
// fault is noted. The flags are read one after the other, not as one snapshot.
int TSystemDevices::isMechanicalCountersStatusReady() const
{
    return mMechanicalCountersCommunicationOk.load() && mMechanicalCountersConnectedAndReady.load();
}

// Credits, not counter steps: on a divided counter this includes the remainder below the divisor.
// A wrong number gives 0, the same as nothing pending.
int64_t TSystemDevices::PendingMechanicalCounts(int counter) const
{
    if (counter < 1 || counter > MECHANICAL_COUNTERS)
        return 0;
    std::lock_guard<std::mutex> lock(mCountersMutex);
    return MechanicalCTG[counter - 1];
}

// The source depends on the board: bit 3 of the switch mask on one, the motion sensor on the RZ
// board. No board gives false.
bool TSystemDevices::GetPowerSavePinStatus()
{
    TIOBoard* board = BoardOfType(IOBoardType);
    return board ? board->PowerSavePin() : false;
}

// The bits differ by board: one reports within 0xF0, the RZ board within 0x3FF, so a caller must
// know which board it has.
unsigned int TSystemDevices::GetKeysStatus()
{
    TIOBoard* board = BoardOfType(IOBoardType);
    return board ? board->Keys() : 0;
}

// 0 also stands for no board or a board that does not measure, so it cannot be told from a real
// zero.
double TSystemDevices::GetEnviromentTemperature()
{
    TIOBoard* board = BoardOfType(IOBoardType);
    return board ? board->EnvironmentTemperature() : 0;
}

// Without a board, or with one that does not measure its supplies, v5 and v12 keep what they held,
// so the caller must set them first.
void TSystemDevices::GetSupplyVoltage(double& v5, double& v12)
{
    if (TIOBoard* board = BoardOfType(IOBoardType))
        board->SupplyVoltages(v5, v12);
}
