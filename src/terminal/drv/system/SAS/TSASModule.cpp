/*
 * Ties the SAS channel to the rest of the station: it owns the channel's life, stores its
 * exceptions, passes host requests to overridable hooks and keeps the state of one handpay. Load
 * copies the configuration and registers the action handlers, Open builds the channel from it,
 * Poll reports changes of the link, and Close takes the channel down before the settings store.
 * Host requests go through DeferHook to the application, while handpay actions change the state
 * under pShMemMutex and then raise an exception for the host. mExceptionRouteMutex guards the
 * switch between the channel's own queue and the list of exceptions waiting for a channel. A
 * pending handpay is also saved as a parameter, so ResumeHandpay can start it again after a
 * restart.
 */
#include "terminal/drv/system/SAS/TSASModule.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "MyUtilsFiles.h"
#include "ParamsTogether.h"
#include "TActionAdapters.h"
#include "TAnyGameClient.h"
#include "TAppParam.h"
#include "TApplication.h"
#include "terminal/meters/TCounterNames.h"
#include "TLogManager.h"
#include "terminal/drv/system/SAS/TSASChannel.h"
#include "terminal/drv/system/SAS/TSASSettingsStore.h"
#include "terminal/drv/system/SAS/TSASTicketValidation.h"
#include "terminal/drv/system/SAS/TSASTicketing.h"

using tavik_sdl2::pApp;
using tavik_sdl2::TAppParam;
using tavik_sdl2::logman::WriteLog;

namespace {

// Action data carries the number itself in the pointer's bits, not an address to read from; a null
// pointer therefore gives 0.
int64_t FromData(void* data) { return static_cast<int64_t>(reinterpret_cast<intptr_t>(data)); }

// Writes the whole file under a temporary name, then renames it over the
// old one: a kill in between leaves the old or the new image, never half.
bool WriteFileAtomically(const std::string& path, const char* bytes, size_t length)
{
    // The temporary file sits beside the target, so both are on one file system and the rename can
    // replace the target in a single step.
    const std::string temporary = path + ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    size_t done = 0;
    while (done < length) {
        // write may take fewer bytes than asked, so the loop goes on from what was done: with 100
        // bytes and a first write of 60, the next one starts at byte 60 and asks for 40.
        ssize_t n = ::write(fd, bytes + done, length - done);
        if (n <= 0) {
            ::close(fd);
            // The old file is untouched here; the partial temporary one stays until the next call
            // truncates it.
            return false;
        }
        done += static_cast<size_t>(n);
    }
    ::fsync(fd);
    ::close(fd);
    // Reached only when every byte was written. The fsync comes before the rename so that the new
    // name does not reach the disk ahead of its contents.
    return ::rename(temporary.c_str(), path.c_str()) == 0;
}

} // namespace

// arMeters is one flat table with room for METER_IDS values for each of METER_GAMES games. Without
// an application the constructor stops after setting SetClock, and no parameter is created.
TSASModule::TSASModule(tavik_sdl2::TApplication* app)
    : arMeters(static_cast<size_t>(METER_IDS) * METER_GAMES, 0), GameTags(METER_GAMES)
{
    mApp = app;
    // Held as a replaceable function, so SetTime can run without touching the real clock. The
    // default needs the system's permission to set the time and returns false without it.
    SetClock = [](time_t when) {
        timespec ts{when, 0};
        return clock_settime(CLOCK_REALTIME, &ts) == 0;
    };
    tavik_sdl2::TApplication* a = App();
    if (a == nullptr)
        return;
    mLockOnDownParam = a->GetOrSetParam(
        "LOCK_IF_ONLINE_COMMUNICATION_ERROR", "0", "Lock If Online Communication Down",
        "Should the station be locked if communication with the online system is lost. 1-YES, 0-NO",
        tavik_sdl2::PARAM_READ_GLOBAL_WRITE_GLOBAL, false);
    TAppParam* validation = a->GetOrSetParam("VALIDATION_CONF_SET", "0", "ValidationConfigSet",
                                             "1 if machine validation id and validation seq num received from online",
                                             tavik_sdl2::PARAM_READ_MINE_WRITE_MINE, true);
    if (validation != nullptr) {
        // Runs when the parameter changes. A nonzero value lifts the enhanced validation lock at
        // once; zero sets it only when the online system and ticket validation are both on and the
        // validation type is ENHANCED, so other set-ups are not locked.
        validation->AddListener([this](TAppParam* param, int flags) {
            if ((flags & 16) == 0 || mClient == nullptr || param == nullptr)
                return;
            TLocks* locks = &mClient->Lock;
            if (param->AsInteger(0) != 0) {
                locks->UnlockID(LOCK_ENHANCED_VALIDATION);
                return;
            }
            tavik_sdl2::TApplication* app = App();
            TAppParam* online = app ? app->GetParam("ONLINE_SYSTEM_TYPE", 3) : nullptr;
            TAppParam* ticket = app ? app->GetParam("TICKET_VALIDATION", 3) : nullptr;
            TAppParam* kind = app ? app->GetParam("TICKET_VALIDATION_TYPE", 3) : nullptr;
            if (online && online->AsInteger(0) != 0 && ticket && ticket->AsInteger(0) != 0 && kind &&
                kind->AsString() == "ENHANCED")
                locks->LockID(LOCK_ENHANCED_VALIDATION);
        });
    }
    pParamBillAcceptorEnabled =
        a->GetOrSetParam("SAS_BILL_ACCEPTOR_ENABLED", "1", "SAS Bill Acceptor Enabled",
                         "SAS persistent value if bill acceptor enabled",
                         tavik_sdl2::PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_MINE, true);
}

TSASModule::~TSASModule()
{
    RequestClose();
    {
        // SASExceptionAdd may run on another thread; under this lock it finds either a whole
        // channel or none, not one being destroyed.
        std::lock_guard<std::mutex> lock(mExceptionRouteMutex);
        pSASChannel.reset();
    }
    mSettingsStore.reset();
    if (tavik_sdl2::TApplication* a = App())
        a->UnregisterAllActionHandlersByRelatedObject(this, true);
}

tavik_sdl2::TApplication* TSASModule::App() const
{
    // The module's own application comes first, then pApplication, then the global one. The result
    // can still be null, so callers check it or run without an application.
    if (mApp != nullptr)
        return mApp;
    return pApplication != nullptr ? pApplication : pApp;
}

TAnyGameClient* TSASModule::LinkedGameClient() const
{
    return mClient;
}

void TSASModule::AttachGameClient(TAnyGameClient* client)
{
    mClient = client;
    if (mClient != nullptr)
        RegisterLocks(mClient);
}

void TSASModule::RegisterLocks(TAnyGameClient* client)
{
    // Registration asks for replacement (LRB_REPLACE) throughout, as a client may be attached more
    // than once.
    TLocks& machine = client->Lock;
    machine.RegisterLockGroup(4, "SAS Locks", LOCK_GROUP_SAS, TLocks::LRB_REPLACE);
    TLocks* sas = machine.LockGroup(4);
    if (!sas)
        return;
    sas->RegisterLock(1, LOCK_ONLINE_SYSTEM, TLocks::LRB_REPLACE, "Online system lock", 302,
                      "Online system requested a lock.");
    sas->RegisterLock(2, LOCK_TRANSACTION_PENDING, TLocks::LRB_REPLACE, "Online system transaction pending", 341,
                      "Online system is in the process of validating a transaction");
    sas->RegisterLock(3, LOCK_ONLINE_DOWN, TLocks::LRB_REPLACE, "Online system down", 338,
                      "Could not establish communication with online system");
    sas->RegisterLock(4, LOCK_ENHANCED_VALIDATION, TLocks::LRB_REPLACE, "Enhanced validation lock", 340,
                      "Enhanced validation not configured.");
    // These two locks have a callback that answers true while their condition is in order, so
    // their state can be worked out again from the module. The callbacks keep a pointer to this
    // module.
    sas->SetLockIDCallback(LOCK_ONLINE_DOWN, [this] { return CheckOnlineSystemOK(); });
    sas->SetLockIDCallback(LOCK_ENHANCED_VALIDATION, [this] { return CheckEnhancedValidationOK(); });
}

bool TSASModule::CheckOnlineSystemOK() const
{
    // mLinkDownSeen is set by Poll, not read from the channel, so a link that has not yet been
    // reported down does not count against the station. After that only a nonzero lock parameter
    // makes the answer false.
    if (!mLinkDownSeen.load())
        return true;
    return !(mLockOnDownParam != nullptr && mLockOnDownParam->AsInteger(0) != 0);
}

int TSASModule::Load(void* pSASModuleInitData)
{
    if (pSASModuleInitData == nullptr)
        return -1;
    // The configuration is copied, so the caller's structure need not outlive this call. Addresses
    // 1 to 127 are accepted; 0 and 128 upward give -1.
    SASConfig = *static_cast<TSASModuleInitData*>(pSASModuleInitData);
    if (SASConfig.SASAddr == 0 || SASConfig.SASAddr >= 128)
        return -1;
    // Zero or more than 200000 ms falls back to 5000; 200000 itself is kept. Open later hands this
    // value to the channel as the silence after which the link counts as broken.
    if (SASConfig.SASCommunicationErrorTimeoutMs == 0 || SASConfig.SASCommunicationErrorTimeoutMs > 200000)
        SASConfig.SASCommunicationErrorTimeoutMs = 5000;
    tavik_sdl2::TApplication* a = App();
    TAppParam* dir = a ? a->GetParam("OldGamesDir", 15) : nullptr;
    OldGamesDir = dir ? dir->AsString() : std::string();
    WriteStatus("sas.version", "Connecting..");
    {
        std::lock_guard<std::mutex> lock(pMetersArrayMutex);
        std::fill(arMeters.begin(), arMeters.end(), 0);
    }
    {
        // Clearing the flag makes the next _ExceptionsLoad read the file again, which matters when
        // the directory has changed since the last Load.
        std::lock_guard<std::mutex> lock(mExceptionsFileMutex);
        _ExceptionsCacheInitialized = false;
        _ExceptionsCache.clear();
    }
    {
        std::lock_guard<std::recursive_mutex> lock(pShMemMutex);
        HandPayCredits = 0;
        HandPayPending = NO;
        LastAcceptedBillValue = 0;
        CurrencyCountryCode = 39;
        MachineSerialNumber = "no-serial";
        BaseDenomiCode = 1;
        CurrentDenomiCode = 1;
        EnabledDenominationsCode = {1};
        BaseAccountUnitCents = 1;
    }
    mSASExceptionsDBFilename = OldGamesDir + "/SAS_exceptions.db";
    // The handlers stay registered for good, so they are added on the first Load only. A second
    // set would run each action twice and start two handpays for one request.
    if (a != nullptr && !mLoaded) {
        a->AddActionListener("DoHandpayJP",
                             new tavik_sdl2::TahLambda([this](std::string, void* data) { OnDoHandpay(data, true); },
                                                       tavik_sdl2::TActionHandler::ahtExecuteEndless),
                             tavik_sdl2::ACTION_NORMAL);
        a->AddActionListener("DoHandpay",
                             new tavik_sdl2::TahLambda([this](std::string, void* data) { OnDoHandpay(data, false); },
                                                       tavik_sdl2::TActionHandler::ahtExecuteEndless),
                             tavik_sdl2::ACTION_NORMAL);
        a->AddActionListener("ONLINE_CashoutButtonPressed",
                             new tavik_sdl2::TahMemberLarge<TSASModule>(this, &TSASModule::OnCashOutRequest, nullptr,
                                                                        tavik_sdl2::TActionHandler::ahtExecuteEndless),
                             tavik_sdl2::ACTION_NORMAL);
        a->AddActionListener("ONLINE_CashoutLimit",
                             new tavik_sdl2::TahLambda(
                                 [this](std::string, void* data) {
                                     // The action's data is the amount in credits; zero or a
                                     // negative number starts no cash-out.
                                     const int64_t credits = FromData(data);
                                     if (credits > 0)
                                         StartLimitCashout(static_cast<uint64_t>(credits));
                                 },
                                 tavik_sdl2::TActionHandler::ahtExecuteEndless),
                             tavik_sdl2::ACTION_NORMAL);
    }
    mLoaded = true;
    // Starting from "not down" makes the first Poll without a working link count as a change, so
    // that it is reported.
    m_lastIsLinkDown = false;
    {
        std::lock_guard<std::mutex> lock(mExceptionRouteMutex);
        pSASChannel.reset();
    }
    return 0;
}

// Only the channel is taken down. The configuration and the handlers stay, so Open may follow
// without another Load.
int TSASModule::Unload()
{
    Close();
    return 0;
}

int TSASModule::Open()
{
    if (!mLoaded)
        return -1;
    // Opening twice replaces the running channel; its threads end in Close before the new one is
    // built.
    if (pSASChannel)
        Close();
    // A closed module may be opened again: its threads run until the next close.
    bShouldClose = false;
    setRXTXLog(false);
    // Built before the channel, whose polls may ask for a store as soon as it is loaded. Close
    // takes the two down in the opposite order.
    mSettingsStore = std::make_unique<TSASSettingsStore>(
        [this](const TSASSettings& unit) { return StoreSettingsTogether(unit); },
        [this](const std::string& name, std::string* value) { return ParamValue(name, value); });
    {
        // The lock covers both the creation and the hand-over of the waiting exceptions. Otherwise
        // one added from another thread in between could enter the queue ahead of older ones.
        std::lock_guard<std::mutex> lock(mExceptionRouteMutex);
        pSASChannel = std::make_unique<TSASChannel>(this);
        for (const auto& early : mExceptionsBeforeOpen)
            pSASChannel->SASExceptions->AddException(early.first, early.second, false);
        mExceptionsBeforeOpen.clear();
    }
    // The port must be replaced before the channel's Load, which opens it; SetTransport is meant
    // for an unloaded link only.
    if (TransportFactory)
        pSASChannel->SASLink.SetTransport(TransportFactory());
    pSASChannel->SetSerialDeviceFileName(SASConfig.SASSerialPort);
    pSASChannel->SetSerialDeviceSpeed(SASConfig.SerialPortSpeed);
    pSASChannel->SASChannelConf.cSASAddr = SASConfig.SASAddr;
    pSASChannel->SASChannelConf.uLoopBreakTime = static_cast<uint32_t>(SASConfig.SASCommunicationErrorTimeoutMs);
    pSASChannel->SASChannelConf.uMaxResponseTime = static_cast<uint32_t>(SASConfig.SASResponseTimeoutMs);
    pSASChannel->Load();
    if (!pSASChannel->SASLink.IsOpen()) {
        // The channel tries the port again; until then the link is down.
        WriteLog(0x405, 0, "SAS_6.0.2 channel with network address=%d: port %s not open, link down", SASConfig.SASAddr,
                 SASConfig.SASSerialPort.c_str());
        // A port that does not open is not a failure of Open: the caller still gets 0, and -1
        // means only that Load has not succeeded yet.
        WriteStatus("sas.status", "LINK DOWN");
        return 0;
    }
    WriteLog(0x400, 0, "SAS_6.0.2 channel opened with network address=%d on %s", SASConfig.SASAddr,
             SASConfig.SASSerialPort.c_str());
    WriteStatus("sas.status", "LINK OK");
    WriteStatus("sas.version", AddressAndSpeed());
    return 0;
}

int TSASModule::Close()
{
    // The request comes first because the link's loops watch for it and leave their waits; UnLoad
    // can then wait for the threads to end.
    RequestClose();
    if (pSASChannel) {
        // UnLoad runs outside the route lock, so adding an exception does not have to wait for the
        // threads to end. Once the pointer is gone, new exceptions go to the waiting list for the
        // next Open.
        pSASChannel->UnLoad();
        std::lock_guard<std::mutex> lock(mExceptionRouteMutex);
        pSASChannel.reset();
    }
    // After the channel: no poll asks for a store any more.
    mSettingsStore.reset();
    if (!OldGamesDir.empty()) {
        WriteStatus("sas.status", "LINK DOWN");
        WriteStatus("sas.version", "Connecting..");
    }
    return 0;
}

// Acts only when the state differs from the previous call. With the link seen as down, down, up,
// the first call raises SAS_LinkDown, the second does nothing and the third raises SAS_LinkUp.
int TSASModule::Poll()
{
    const bool linkDown = IsLinkDown();
    tavik_sdl2::TApplication* a = App();
    if (linkDown && !m_lastIsLinkDown) {
        mLinkDownSeen = true;
        WriteLog(0x405, 0, "SAS Link Down!");
        if (a)
            a->GenerateAction("SAS_LinkDown", nullptr, tavik_sdl2::ACTION_ANY);
        WriteStatus("sas.status", "LINK DOWN");
        WriteStatus("sas.version", "Connecting..");
        // Without a host nobody can enable the bill acceptor again.
        if (pParamBillAcceptorEnabled != nullptr) {
            pParamBillAcceptorEnabled->SetValue("1");
            try {
                // An exception from the save is swallowed so that m_lastIsLinkDown is still
                // updated below; if it escaped, the next call would report the same loss of link
                // again.
                pParamBillAcceptorEnabled->Save(PARAM_MINE);
            } catch (...) {
            }
        }
    } else if (!linkDown && m_lastIsLinkDown) {
        mLinkDownSeen = false;
        WriteLog(0x403, 0, "SAS Link OK!");
        if (a)
            a->GenerateAction("SAS_LinkUp", reinterpret_cast<void*>(intptr_t{1}), tavik_sdl2::ACTION_ANY);
        WriteStatus("sas.status", "LINK OK");
        WriteStatus("sas.version", AddressAndSpeed());
    }
    m_lastIsLinkDown = linkDown;
    return 0;
}

std::string TSASModule::AddressAndSpeed() const
{
    // Address 1 at speed 19200 gives "1@19200bps".
    return std::to_string(SASConfig.SASAddr) + "@" + std::to_string(SASConfig.SerialPortSpeed) + "bps";
}

void TSASModule::WriteStatus(const std::string& key, const std::string& value)
{
    // Before Load there is no directory, and the path would become "/VER/" at the root of the file
    // system.
    if (OldGamesDir.empty())
        return;
    MyUtils::StatusFileSet(OldGamesDir + "/VER/", key, value);
}

bool TSASModule::IsLinkDown()
{
    // No channel counts as a link that is down, so Poll gives the same report before Open and
    // after Close.
    return !pSASChannel || pSASChannel->IsLinkDown();
}

void TSASModule::setRXTXLog(bool value)
{
    SAS_setRXTXLog(value);
}

// ---------------------------------------------------------------------------
// Exception store

int TSASModule::_ExceptionsStore(const char* pBuffer, uint16_t Length)
{
    // Returns 0 when stored, -1 for empty input and -2 when the file could not be written.
    if (pBuffer == nullptr || Length == 0)
        return -1;
    std::lock_guard<std::mutex> lock(mExceptionsFileMutex);
    if (!WriteFileAtomically(mSASExceptionsDBFilename, pBuffer, Length)) {
        std::printf("Can not create/access '%s'\n", mSASExceptionsDBFilename.c_str());
        return -2;
    }
    // The cache follows only a successful write and changes under the same lock, so after a
    // failure it still holds the earlier text. It keeps at most EXCEPTIONS_CACHE bytes.
    _ExceptionsCache.assign(pBuffer, std::min<size_t>(Length, EXCEPTIONS_CACHE));
    return 0;
}

int TSASModule::_ExceptionsLoad(char* pDestination, uint16_t MaxLength)
{
    if (pDestination == nullptr || MaxLength == 0)
        return -1;
    // The creation is only noted here and done after the lock is released: _ExceptionsStore takes
    // the same mutex, which one thread cannot lock twice.
    bool create = false;
    {
        std::lock_guard<std::mutex> lock(mExceptionsFileMutex);
        if (!_ExceptionsCacheInitialized) {
            // Set before the file is tried, so the file is read once after each Load and later
            // calls are answered from the cache.
            _ExceptionsCacheInitialized = true;
            FILE* file = std::fopen(mSASExceptionsDBFilename.c_str(), "rb");
            if (file == nullptr) {
                create = true;
            } else {
                std::vector<char> bytes(EXCEPTIONS_CACHE, 0);
                const size_t n = std::fread(bytes.data(), 1, std::min<size_t>(MaxLength, EXCEPTIONS_CACHE), file);
                std::fclose(file);
                _ExceptionsCache.assign(bytes.data(), n);
            }
        }
    }
    if (create) {
        std::memset(pDestination, 0, MaxLength);
        // A single zero byte reads back as an empty text, so a new store holds no exceptions.
        const char zero = 0;
        if (_ExceptionsStore(&zero, 1) != 0)
            return -2;
        WriteLog(0x400, 0, "%s was created", mSASExceptionsDBFilename.c_str());
        return 0;
    }
    std::lock_guard<std::mutex> lock(mExceptionsFileMutex);
    const size_t textLength = std::min(std::strlen(_ExceptionsCache.c_str()), static_cast<size_t>(EXCEPTIONS_CACHE - 1));
    // One byte more than the text, for its closing zero. A text of 10 characters with MaxLength 8
    // copies 8 bytes, and the last is then overwritten with zero, leaving 7 characters.
    const size_t copy = std::min<size_t>(textLength + 1, MaxLength);
    std::memcpy(pDestination, _ExceptionsCache.c_str(), copy);
    if (copy == MaxLength)
        pDestination[MaxLength - 1] = 0;
    return 0;
}

// The route lock is held while the channel stores the exception, so the caller waits for the disk.
// Without a channel at most kExceptionsBeforeOpen are kept, and later ones are dropped.
void TSASModule::SASExceptionAdd(uint8_t ExceptionCode, const std::string& sExtra)
{
    // Also from a board's thread; before the channel opens the exceptions
    // wait, in order, and go to its queue as it opens.
    std::lock_guard<std::mutex> lock(mExceptionRouteMutex);
    if (pSASChannel)
        pSASChannel->SASExceptions->AddException(ExceptionCode, sExtra, false);
    else if (mExceptionsBeforeOpen.size() < kExceptionsBeforeOpen)
        mExceptionsBeforeOpen.emplace_back(ExceptionCode, sExtra);
}

void TSASModule::SASRemovePriorityException(uint8_t ExceptionCode)
{
    if (pSASChannel)
        pSASChannel->SASExceptions->RemovePriorityExc(ExceptionCode);
}

// ---------------------------------------------------------------------------
// Host requests and hooks

void TSASModule::DeferHook(const std::function<void()>& hook)
{
    // With an application the hook may run after the caller has returned, so hooks must capture
    // their values by copy. Without one it runs at once on the caller's thread.
    tavik_sdl2::TApplication* a = App();
    if (a == nullptr)
        hook();
    else
        a->Defer(hook, false, false);
}

void TSASModule::RunOnLogicThread(const std::function<void()>& fn)
{
    tavik_sdl2::TApplication* a = App();
    if (a == nullptr)
        fn();
    else
        a->DeferSync(fn, false);
}

int TSASModule::_PlaystationLockRequest()
{
    // The 0 returned here means only that the request was passed on; the hook's own result is not
    // seen. The three requests below work the same way.
    DeferHook([this] { OnPlaystationLockRequest(); });
    return 0;
}

int TSASModule::_PlaystationUnlockRequest()
{
    DeferHook([this] { OnPlaystationUnlockRequest(); });
    return 0;
}

int TSASModule::_SoundEnable()
{
    DeferHook([this] { OnSoundEnable(); });
    return 0;
}

int TSASModule::_SoundDisable()
{
    DeferHook([this] { OnSoundDisable(); });
    return 0;
}

int TSASModule::OnPlaystationLockRequest()
{
    WriteLog(0x400, 0, "Lock Reqest from SAS - overload this virtual function.");
    return 0;
}

int TSASModule::OnPlaystationUnlockRequest()
{
    WriteLog(0x400, 0, "Unlock Reqest from SAS - overload this virtual function.");
    return 0;
}

int TSASModule::OnSoundEnable()
{
    WriteLog(0x400, 0, "Sound enable from SAS - overload this virtual function.");
    return 0;
}

int TSASModule::OnSoundDisable()
{
    WriteLog(0x400, 0, "Sound disable from SAS - overload this virtual function.");
    return 0;
}

void TSASModule::OnMeterAdd(uint16_t MeterID, uint64_t ForValue)
{
    std::printf("Requested permanent increment for meter with ID=%d by %lu counts. - PLEASE OVERLOAD THIS FUNCTION\n",
                MeterID, static_cast<unsigned long>(ForValue));
}

void TSASModule::OnMeterReset(uint16_t MeterID, int gameID)
{
    std::printf("Requested reset for meter with ID=%d of game %d. - PLEASE OVERLOAD THIS FUNCTION\n", MeterID, gameID);
}

void TSASModule::OnHandpayStart_sasRequest(uint64_t, EHandpayPending)
{
    std::printf("Do Handpay Request From SAS\n");
}

int TSASModule::OnRemoteHandpayCancel_sasRequest()
{
    WriteLog(0x400, 0, "Remote handpay reset from SAS - overload this virtual function.");
    return 0;
}

// ---------------------------------------------------------------------------
// Handpay

void TSASModule::HandpayCreditsSet(uint64_t NewValue, EHandpayPending status)
{
    // The amount and its status change together under one lock. The mutex is recursive because
    // HandpayCompleted and HandpayAborted call this while already holding it.
    std::lock_guard<std::recursive_mutex> lock(pShMemMutex);
    HandPayCredits = NewValue;
    HandPayPending = status;
}

uint64_t TSASModule::HandpayCreditsGet()
{
    std::lock_guard<std::recursive_mutex> lock(pShMemMutex);
    return HandPayCredits;
}

EHandpayPending TSASModule::IsHandpayPending()
{
    std::lock_guard<std::recursive_mutex> lock(pShMemMutex);
    return HandPayPending;
}

bool TSASModule::_HanpdayStart_sasRequest(uint64_t uBaseCreditsToCashout, EHandpayPending mode)
{
    // The lock is taken before the hook is queued, so it is requested before the handpay can
    // start. HandpayEnded gives it back through _AFTUnlock.
    _AFTLock(FINISH_GAME);
    DeferHook([this, uBaseCreditsToCashout, mode] { OnHandpayStart_sasRequest(uBaseCreditsToCashout, mode); });
    return true;
}

int TSASModule::_RemoteHandpayCancel_sasRequest()
{
    // Only a pending handpay is reset: after a paid one the amount stays
    // for the host to read, and must not trigger a second payment.
    if (IsHandpayPending() == NO)
        return 2;
    DeferHook([this] { OnRemoteHandpayCancel_sasRequest(); });
    return 0;
}

void TSASModule::OnDoHandpay(void* data, bool jackpot)
{
    // One jackpot can raise both actions, the jackpot one first, and must be counted once.
    // DoHandpayJP with 500 records a jackpot of 500; the DoHandpay after it only clears the flag;
    // a further DoHandpay with 200 is recorded as canceled credits.
    if (!jackpot && mJackpotHandpayTaken) {
        mJackpotHandpayTaken = false;
        return;
    }
    mJackpotHandpayTaken = jackpot;
    const int64_t credits = FromData(data);
    if (credits <= 0)
        return;
    const EHandpayPending kind = jackpot ? JACKPOT_WIN : CANCELED_CREDITS;
    // The amount is set and saved before the exception is raised, so a host that answers 0x51 by
    // asking for the handpay finds it there.
    HandpayCreditsSet(static_cast<uint64_t>(credits), kind);
    StoreHandpay(kind, static_cast<uint64_t>(credits));
    SASExceptionAdd(0x51, std::string());
}

// The pending handpay outlives a restart: the host is told of it again.
void TSASModule::StoreHandpay(EHandpayPending kind, uint64_t credits)
{
    // The form is the kind's number, a colon and the credits; NO is stored as an empty text. The
    // numbers of EHandpayPending are thus part of the stored form, and changing them would alter
    // what an older record means.
    const std::string value = kind == NO ? std::string() : std::to_string(kind) + ":" + std::to_string(credits);
    if (!ParamSaveTogether({{"SAS_HANDPAY_PENDING", value}}))
        WriteLog(0x405, 0, "SAS handpay state not stored");
}

void TSASModule::ResumeHandpay()
{
    std::string stored;
    if (!ParamGet("SAS_HANDPAY_PENDING", &stored) || stored.empty())
        return;
    const size_t colon = stored.find(':');
    // A text without a colon gives 0 for both parts and fails the check on credits below, so a
    // damaged record is cleared instead of being paid.
    const int kind = colon == std::string::npos ? 0 : std::atoi(stored.substr(0, colon).c_str());
    const long long credits = colon == std::string::npos ? 0 : std::atoll(stored.c_str() + colon + 1);
    if ((kind != CANCELED_CREDITS && kind != JACKPOT_WIN) || credits <= 0) {
        StoreHandpay(NO, 0);
        return;
    }
    WriteLog(0x403, 0, "SAS: handpay of %lld credits pending before the restart, started again", credits);
    if (!OnHandpayResume(static_cast<uint64_t>(credits), static_cast<EHandpayPending>(kind))) {
        WriteLog(0x405, 0, "SAS: the handpay pending before the restart can no longer be paid");
        // Cleared so that the same handpay is not tried again at every restart.
        StoreHandpay(NO, 0);
    }
}

bool TSASModule::OnHandpayResume(uint64_t, EHandpayPending)
{
    // A module that does not override this cannot resume a handpay, and ResumeHandpay then drops
    // the stored one.
    return false;
}

void TSASModule::HandpayEnded()
{
    // The pending 0x51 is withdrawn and the stored record cleared before 0x52 goes out, so the
    // host is not told of a waiting handpay after hearing that it was reset.
    SASRemovePriorityException(0x51);
    StoreHandpay(NO, 0);
    SASExceptionAdd(0x52, std::string());
    SetAFTCardPresent(false);
    _AFTUnlock();
}

void TSASModule::HandpayCompleted(std::string, void* hActionData, void*)
{
    const int64_t paid = FromData(hActionData);
    EHandpayPending kind;
    uint64_t cents;
    {
        std::lock_guard<std::recursive_mutex> lock(pShMemMutex);
        // Reading the kind and setting it to NO happen under one lock, so a second completion of
        // the same handpay finds NO and is not counted.
        kind = HandPayPending;
        // Not a handpay this module saw start: nothing to report or count.
        if (kind == NO)
            return;
        // The status is cleared but the paid amount stays for HandpayCreditsGet. With 500 credits
        // and an account unit of 5 cents, cents becomes 2500.
        HandpayCreditsSet(paid > 0 ? static_cast<uint64_t>(paid) : 0, NO);
        cents = HandPayCredits * BaseAccountUnitCents;
    }
    // Called after the lock is released, because it stores the parameter and an exception, and
    // readers of the handpay should not wait for that.
    HandpayEnded();
    TSASTicketing* ticketing = Ticketing();
    TSASTicketValidation* validation = ticketing != nullptr ? ticketing->Validation() : nullptr;
    if (cents > 0 && validation != nullptr && validation->TicketOutEnabled() && validation->PrintHandPayReceipt()) {
        // The receipt is queued for printing and counted by the ticketing.
        ticketing->TicketEvent("validate handpay", std::string(), std::string(), std::to_string(cents), std::string(),
                               "HANDPAY RECEIPT", 0);
        return;
    }
    // The meters of SAS: a jackpot is a win paid by hand, anything else a
    // cash-out paid by hand.
    if (cents > 0) {
        const bool win = kind == JACKPOT_WIN;
        // The amount goes to one meter and a count of 1 to its partner: a jackpot of 2500 cents
        // adds 2500 to the win meter and 1 to the win quantity.
        MeterAdd(win ? METER_HANDPAY_FROM_WIN_NORECEIPT : METER_HANDPAY_FROM_CASHOUT_NORECEIPT, cents, 0);
        MeterAdd(win ? METER_HANDPAY_FROM_WIN_NORECEIPT_QTY : METER_HANDPAY_FROM_CASHOUT_NORECEIPT_QTY, 1, 0);
    }
}

void TSASModule::HandpayAborted()
{
    bool pending;
    {
        std::lock_guard<std::recursive_mutex> lock(pShMemMutex);
        // Remembered before the reset, so 0x52 is raised only when a handpay was really waiting.
        // Unlike a completed handpay, an aborted one leaves no amount to read.
        pending = HandPayPending != NO;
        HandpayCreditsSet(0, NO);
    }
    if (pending)
        HandpayEnded();
}

void TSASModule::OnCashOutRequest(std::string, void* hActionData, void*)
{
    const int64_t credits = FromData(hActionData);
    // The host hears of the button even when there is nothing to pay out; only a positive amount
    // starts a cash-out.
    SASExceptionAdd(0x66, std::string());
    if (credits > 0)
        StartCashout(static_cast<uint64_t>(credits), CANCELED_CREDITS);
}


// ---------------------------------------------------------------------------
// Clock

void TSASModule::GetTime(std::string& sDate, std::string& sTime)
{
    const time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    char date[48], clock[48];
    // Month, day and year, then hours, minutes and seconds, in the form SetTime accepts: 7 March
    // 2031 at 14:05:09 gives "03072031" and "140509".
    std::snprintf(date, sizeof date, "%02d%02d%04d", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900);
    std::snprintf(clock, sizeof clock, "%02d%02d%02d", local.tm_hour, local.tm_min, local.tm_sec);
    sDate = date;
    sTime = clock;
}

bool TSASModule::SetTime(const std::string& sDate, const std::string& sTime)
{
    if (ParamEqual("SAS_TIME_CONTROL", "0")) {
        WriteLog(0x400, 0, "SAS:TIME SET DISABLED IN CONFIGURATION(%s %s)", sDate.c_str(), sTime.c_str());
        return false;
    }
    // Accepts only digits of the exact length, so the stoi calls below cannot throw.
    auto digits = [](const std::string& text, size_t length) {
        if (text.size() != length)
            return false;
        for (char c : text)
            if (c < '0' || c > '9')
                return false;
        return true;
    };
    if (!digits(sDate, 8) || !digits(sTime, 6)) {
        WriteLog(0x405, 0, "SAS:TIME SET REFUSED, not a date and time");
        return false;
    }
    tm when{};
    when.tm_mon = std::stoi(sDate.substr(0, 2)) - 1;
    when.tm_mday = std::stoi(sDate.substr(2, 2));
    // tm counts months from 0 and years from 1900, so "03072031" becomes month 2, day 7, year 131.
    // The check below accepts years 100 to 237, that is 2000 to 2137.
    when.tm_year = std::stoi(sDate.substr(4, 4)) - 1900;
    when.tm_hour = std::stoi(sTime.substr(0, 2));
    when.tm_min = std::stoi(sTime.substr(2, 2));
    when.tm_sec = std::stoi(sTime.substr(4, 2));
    // A negative value leaves it to mktime to find out whether daylight saving applies on that
    // date.
    when.tm_isdst = -1;
    // mktime corrects its argument in place, so it works on a copy and the date as received stays
    // for comparison.
    tm check = when;
    const time_t stamp = mktime(&check);
    // mktime folds 31 February into March: a date it had to move is no date.
    if (when.tm_year < 100 || when.tm_year > 237 || when.tm_hour > 23 || when.tm_min > 59 || when.tm_sec > 59 ||
        stamp == static_cast<time_t>(-1) || check.tm_mday != when.tm_mday || check.tm_mon != when.tm_mon ||
        check.tm_year != when.tm_year) {
        WriteLog(0x405, 0, "SAS:TIME SET REFUSED, not a date and time");
        return false;
    }
    // Only a station that owns the machine's clock (a cabinet) sets it.
    if (!ParamEqual("OwnsSystemClock", "1")) {
        WriteLog(0x400, 0, "SAS:TIME NOT SET(%s %s): the machine's clock is not the station's", sDate.c_str(),
                 sTime.c_str());
        return false;
    }
    // An empty SetClock counts as a failure too, so true is returned only after the clock was set.
    if (!SetClock || !SetClock(stamp)) {
        WriteLog(0x405, 0, "SAS:TIME SET FAILED(%s %s)", sDate.c_str(), sTime.c_str());
        return false;
    }
    WriteLog(0x400, 0, "SAS:TIME SET %s %s", sDate.c_str(), sTime.c_str());
    return true;
}

void TSASModule::PlaySound(const std::string& sSound)
{
    if (tavik_sdl2::TApplication* a = App())
        a->PlaySound(sSound.c_str(), -1);
}

void TSASModule::ShowMessage(const std::string& sMsg, int)
{
    std::printf("SHOW MESSAGE: %s \n", sMsg.c_str());
}
