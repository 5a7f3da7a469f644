#include "terminal/keys/TAdminKeySystem.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "ICabinetDoors.h"
#include "MyUtilsTime.h"
#include "TAnyGameClient.h"
#include "TAppGuiModule.h"
#include "TApplication.h"
#include "TDBManager.h"
#include "TLogManager.h"
#include "TTaskAdapters.h"
#include "Ticks.h"
#include "crypto.h"
#include "terminal/keys/TPinDialogHook.h"

using tavik_sdl2::pApp;

const char* const TAdminKeyDescriptor::DEFAULT_RIGHTS = "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnyyy";

const char* const TAdminKeySystem::FULL_RIGHTS = IOperatorKeys::FULL_RIGHTS_TEXT;
const char* const TAdminKeySystem::USER_RIGHTS = "nyyyynnnyynynnyynyyynnnnnnnynnnnnnyynnnnnnnnnnnnnnn";
const char* const TAdminKeySystem::ROOT_PERMIT_CODE = "_ROOT_PERMIT_";
const char* const TAdminKeySystem::ONE_SHOT_GATE_CODE = "_ONE_SHOT_GATE_";
const char* const TAdminKeySystem::F1_CODE = "406-418-439-452-473-610";
const char* const TAdminKeySystem::F8_CODE = "406-418-439-452-473-611";
const char* const TAdminKeySystem::F11_CODE = "406-418-439-452-473-612";

namespace {

constexpr uint32_t kLogInfo = 0xA03;
constexpr uint32_t kLogWarning = 0xA04;
constexpr uint32_t kReaderBit = 0x100000;

// A key that is not recognised holds no right.
const std::string kNoRights;

std::string SlotName(int n, const char* ending)
{
    return "KEY_" + std::to_string(n) + ending;
}

// Key codes are credentials: logs show only their first group.
std::string MaskedCode(const std::string& code)
{
    if (code == "NO_KEY" || code == TAdminKeySystem::ROOT_PERMIT_CODE || code == TAdminKeySystem::ONE_SHOT_GATE_CODE)
        return code;
    const size_t dash = code.find('-');
    return (dash == std::string::npos ? std::string() : code.substr(0, dash + 1)) + "***";
}

const char* const kDigestTag = "SHA256$";
constexpr size_t kSaltBytes = 16;

std::string Digest(const std::string& salt, const std::string& code)
{
    return crypto::HashSHA256(code.data(), code.size(), salt);
}

// Compares every byte whatever the first difference.
bool SameText(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (size_t i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace

bool TAdminKeySystem::IsStoredDigest(const std::string& stored)
{
    return stored.compare(0, std::char_traits<char>::length(kDigestTag), kDigestTag) == 0;
}

std::string TAdminKeySystem::StoredCode(const std::string& code)
{
    if (IsStoredDigest(code))
        return code;
    unsigned char bytes[kSaltBytes];
    crypto::RandomBytes(bytes, sizeof bytes, nullptr, 0);
    const std::string salt = crypto::BytesToHex(bytes, sizeof bytes);
    return kDigestTag + salt + "$" + Digest(salt, code);
}

bool TAdminKeySystem::CodeMatches(const std::string& stored, const std::string& code)
{
    if (stored.empty() || code.empty())
        return false;
    if (!IsStoredDigest(stored))
        return SameText(stored, code);
    const size_t start = std::char_traits<char>::length(kDigestTag);
    const size_t dollar = stored.find('$', start);
    if (dollar == std::string::npos)
        return false;
    return SameText(stored.substr(dollar + 1), Digest(stored.substr(start, dollar - start), code));
}

TAdminKeySystem::TAdminKeySystem() = default;

TAdminKeySystem::~TAdminKeySystem()
{
    if (pApp) {
        pApp->UnregisterAllActionHandlersByRelatedObject(this, true);
        pApp->RemoveTimedTasksOf(this);
    }
}

bool TAdminKeySystem::IsRefusedCode(const std::string& code)
{
    if (code.size() <= 8)
        return true;
    for (const char* zero : {"0-0-0-0-0-0-0", "0-0-0-0-0-0", "0-0-0-0-0", "0-0-0-0", "0-0-0"})
        if (code == zero)
            return true;
    return false;
}

void TAdminKeySystem::WriteKeyLog(bool warning, const char* format, ...)
{
    char buffer[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    tavik_sdl2::logman::WriteLog(warning ? kLogWarning : kLogInfo, 0, std::string(buffer));
}

void TAdminKeySystem::RaiseWithSelf(const char* action)
{
    if (pApp)
        pApp->GenerateAction(action, this, tavik_sdl2::ACTION_ANY);
}

// ---------------------------------------------------------------------------
// Module

int TAdminKeySystem::Load(void* /*initData*/)
{
    tavik_sdl2::TApplication* app = pApplication ? pApplication : pApp;
    if (!app)
        return -1;
    pDBMngr = dynamic_cast<TDBManager*>(app->GetModuleByName("DBManager1"));
    pClient = dynamic_cast<TAnyGameClient*>(app->GetModuleByName("GameClient1"));
    pCounterSystem = app->GetModuleByName("CounterSystem1");
    if (!pDBMngr || !pClient || !pCounterSystem)
        return -1;

    CurrentKey = TAdminKeyDescriptor();
    CurrentKey.KeyCounterID = -1;
    LastKey = TAdminKeyDescriptor();
    LastKey.KeyCode.clear();
    LastKey.KeyCounterID = -1;
    LastKeyOutTimestamp = 0;
    CreditToPayoutTotal = 0;
    ToPayin = 0.0;
    for (TAdminKeyDescriptor& slot : ConfiguredKeys)
        slot = TAdminKeyDescriptor();

    LoadKeys();
    Enable();
    UnknownKeysCounter = 0;
    HandpayInsteadOfPayout = false;

    const int groupMode = tavik_sdl2::PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GROUP;
    auto readInt = [app](const char* key, const char* def, const char* caption, const char* description, int mode) {
        tavik_sdl2::TAppParam* p = app->GetOrSetParam(key, def, caption, description, mode);
        return p ? p->AsInteger(std::atoll(def)) : std::atoll(def);
    };
    UnsuccessfulLoginsAllowed =
        readInt("UNSUCCESSFULL_LOGINS_ALLOWED", "8", "Unsuccessfull logins allowed",
                "How many times in a row we allow the wrong key. Then we lock down the for "
                "UNSUCCESSFULL_LOGINS_LOCK_TIME time",
                groupMode);
    UnsuccessfulLoginsLockTime =
        readInt("UNSUCCESSFULL_LOGINS_LOCK_TIME", "100", "Unsuccessfull logins lock time",
                "For how long we block key insertion when we insert an unknown key more than "
                "UNSUCCESSFULL_LOGINS_ALLOWED times. Value in seconds.",
                groupMode);
    AttendantPayinMaximum =
        readInt("ATTENDANT_MAX_PAYIN", "0", "Attendant Payin Max",
                "Maximum amount a attendant can pay with a single application. Value in currency.",
                tavik_sdl2::PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GLOBAL);
    if (tavik_sdl2::TAppParam* hide = app->GetOrSetParam("CLOSE_ADMIN_MENU_ON_KEY_OUT", "1", "Close Menu On Key Out",
                                                         "Automatically close the admin menu when the key is removed.",
                                                         groupMode)) {
        const uint32_t id = hide->AddListener([this](tavik_sdl2::TAppParam* p, int flags) {
            if (p && (flags & ParamChangeListener::OLD_VALUE))
                HideAdminMenuOnKeyOUT = p->AsInteger(0);
        });
        hide->TriggerListener(id, ParamChangeListener::OLD_VALUE);
    }
    mKeepAuthenticatedMs =
        readInt("ADMIN_KEEP_AUTHENTICATED_DELAY", "3500", "Allow Payin After KeyOut Time",
                "How much time do we still allow execution of critical sections in Admin Menu after key "
                "out[miliseconds].",
                groupMode);

    app->AddActionListener("RequestOpenAdminMenuWithFullAccess",
                           new tavik_sdl2::TahMemberLarge<TAdminKeySystem>(
                               this, &TAdminKeySystem::OnActionOpenFullAccess, nullptr,
                               tavik_sdl2::TActionHandler::ahtExecuteEndless),
                           tavik_sdl2::ACTION_NORMAL);
    app->AddActionListener("AttendantMenuOnClose",
                           new tavik_sdl2::TahMemberLarge<TAdminKeySystem>(this, &TAdminKeySystem::OnActionMenuClose,
                                                                          nullptr,
                                                                          tavik_sdl2::TActionHandler::ahtExecuteEndless),
                           tavik_sdl2::ACTION_NORMAL);
    return 0;
}

int TAdminKeySystem::Unload()
{
    if (pApp)
        pApp->UnregisterAllActionHandlersByRelatedObject(this, true);
    return 0;
}

void TAdminKeySystem::OnActionOpenFullAccess(std::string, void*, void*)
{
    OnOpenAdminMenuWithFullAccessRequest();
}

void TAdminKeySystem::OnActionMenuClose(std::string, void*, void*)
{
    OnAttendanMenuClose();
}

bool TAdminKeySystem::OnOpenAdminMenuWithFullAccessRequest()
{
    if (!KeyInHoldsAll(FULL_RIGHTS)) {
        WriteKeyLog(true, "Full access refused: the key in (%d) does not hold every right.", CurrentKey.KeyNumber);
        return false;
    }
    return KeyIn(ROOT_PERMIT_CODE, "") == 0;
}

void TAdminKeySystem::OnAttendanMenuClose()
{
    if (CurrentKey.KeyCode == ROOT_PERMIT_CODE || CurrentKey.KeyCode == ONE_SHOT_GATE_CODE)
        KeyOut();
}

int TAdminKeySystem::Ioctl(unsigned int id, unsigned long param)
{
    if (id != IOCTL_SDL_EVENT || param == 0 || !IsEnabled())
        return 0;
    const SDL_Event& event = *reinterpret_cast<const SDL_Event*>(param);

    if (event.type == SDL_KEYUP) {
        const SDL_Keycode key = event.key.keysym.sym;
        const char* code = key == SDLK_F1 ? F1_CODE : key == SDLK_F8 ? F8_CODE : key == SDLK_F11 ? F11_CODE : nullptr;
        if (code) {
            // A PC keyboard on the cabinet must not open the operator menu
            // outside a service mode.
            if (!mServiceMode || KeyIn(code, "") != 0)
                return 0;
            if (Reader.Beep)
                Reader.Beep(BEEP_LOGIN);
            return 1;
        }
        if (key == SDLK_F2) {
            KeyOut();
            if (Reader.Beep)
                Reader.Beep(BEEP_LOGOUT);
            return 1;
        }
        return 0;
    }

    if (event.type != SDL_USEREVENT)
        return 0;
    const uint32_t code = static_cast<uint32_t>(event.user.code);
    if ((code & kReaderBit) && (code & READER_KEY_IN_BIT)) {
        int result = -1;
        if (event.user.data2 != nullptr) {
            result = KeyIn(true, static_cast<int64_t>(reinterpret_cast<intptr_t>(event.user.data2)));
        } else {
            uint8_t buffer[READER_CODE_BYTES] = {};
            int keyNumber = 0;
            if (!Reader.ReadKeyCode || Reader.ReadKeyCode(keyNumber, buffer) != 0 ||
                static_cast<intptr_t>(keyNumber) != reinterpret_cast<intptr_t>(event.user.data1))
                return -1;
            result = KeyIn(buffer, 6);
        }
        if (Reader.Beep) {
            if (result == 0) {
                Reader.Beep(BEEP_LOGIN);
            } else if (result == 1) {
                Reader.Beep(BEEP_LONG);
                Reader.Beep(BEEP_KEY);
            }
        }
        return 1;
    }
    if ((code & kReaderBit) && (code & READER_KEY_OUT_BIT)) {
        KeyOut();
        return 1;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Key-in and key-out

int TAdminKeySystem::KeyIn(const uint8_t* codeBytes, int16_t lastIndex)
{
    if (codeBytes == nullptr || lastIndex < 1)
        return 0;
    std::string code;
    for (int i = 0; i <= lastIndex; ++i) {
        if (i)
            code += '-';
        code += std::to_string(codeBytes[i]);
    }
    return KeyIn(code, "");
}

int TAdminKeySystem::KeyIn(bool, int64_t value)
{
    const uint64_t bits = static_cast<uint64_t>(value);
    std::string code;
    for (int i = 0; i < 6; ++i) {
        if (i)
            code += '-';
        code += std::to_string((bits >> (8 * i)) & 0xFF);
    }
    return KeyIn(code, "");
}

int TAdminKeySystem::KeyIn(const std::string& code, const std::string& overrideRights)
{
    if (!IsEnabled() || IsRefusedCode(code))
        return -1;
    if (CurrentKey.KeyNumber > 0)
        KeyOut();

    if (code == ROOT_PERMIT_CODE || code == ONE_SHOT_GATE_CODE) {
        TAdminKeyDescriptor key;
        key.KeyNumber = SOFTWARE_KEY_NUMBER;
        key.KeyCode = code;
        key.KeyCounterID = 6;
        if (code == ROOT_PERMIT_CODE) {
            key.KeyRights = FULL_RIGHTS;
            key.KeyDescription = "RootKey";
        } else {
            key.KeyRights = !overrideRights.empty() ? overrideRights : code.substr(13);
            key.KeyDescription = "Single Access";
        }
        CurrentKey = key;
        WriteKeyLog(false, "Key %d (%s) was inserted.", CurrentKey.KeyNumber, code.c_str());
        RaiseWithSelf("OnAdminKeyIn");
        UnknownKeysCounter = 0;
        return 0;
    }

    if (GetProgrammedKeysCount() > 0) {
        for (const TAdminKeyDescriptor& slot : ConfiguredKeys) {
            if (slot.KeyNumber >= 1 && CodeMatches(slot.KeyCode, code)) {
                CurrentKey = slot;
                // The key in holds the code read; the slot only its digest.
                CurrentKey.KeyCode = code;
                WriteKeyLog(false, "Key %d (%s) was inserted.", CurrentKey.KeyNumber, MaskedCode(code).c_str());
                RaiseWithSelf("OnAdminKeyIn");
                UnknownKeysCounter = 0;
                return 0;
            }
        }
    } else {
        // With no key programmed only someone inside the cabinet (logic door
        // open) gets the full rights that are needed to program the keys.
        ICabinetDoors* doors = nullptr;
        if (tavik_sdl2::TApplication* app = pApplication ? pApplication : pApp)
            doors = dynamic_cast<ICabinetDoors*>(app->GetModuleByName("SystemDevices1"));
        if (doors && (doors->DoorStatus() & ICabinetDoors::DOOR_LOGIC)) {
            TAdminKeyDescriptor key;
            key.KeyNumber = -2;
            key.KeyRights = FULL_RIGHTS;
            key.KeyCode = code;
            key.KeyCounterID = 2;
            key.KeyDescription = "Master Key";
            CurrentKey = key;
            WriteKeyLog(false, "No keys are programmed. Key (%s) was assigned full permission.",
                        MaskedCode(code).c_str());
            RaiseWithSelf("OnAdminKeyIn");
            UnknownKeysCounter = 0;
            return 0;
        }
        WriteKeyLog(true, "No keys are programmed and the logic door is closed. Key (%s) gets no permission.",
                    MaskedCode(code).c_str());
    }

    // An unknown key: counted, and it holds no right.
    TAdminKeyDescriptor key;
    key.KeyNumber = -2;
    key.KeyCounterID = -2;
    key.KeyCode = code;
    key.KeyRights = kNoRights;
    key.KeyDescription = "User Key";
    CurrentKey = key;
    ++UnknownKeysCounter;
    if (UnknownKeysCounter < UnsuccessfulLoginsAllowed || UnsuccessfulLoginsAllowed == 0) {
        WriteKeyLog(true, "Unknown key inserted(%s).", MaskedCode(code).c_str());
        return 1;
    }
    Disable();
    if (pApp)
        pApp->AddTimedTask(new tavik_sdl2::TtthMember<TAdminKeySystem, void>(
                               this, &TAdminKeySystem::Enable,
                               static_cast<uint32_t>(static_cast<uint64_t>(UnsuccessfulLoginsLockTime) * 1000u),
                               tavik_sdl2::TTimedTaskHandler::EXECUTE_ONCE,
                               "TAdminKeySystem::Enable, UnsuccessfulLoginsLockTime*1000"),
                           tavik_sdl2::TASK_NORMAL);
    WriteKeyLog(true, "Too many unknown administrator keys were detected. Key detection is disabled for %d seconds.",
                static_cast<int>(UnsuccessfulLoginsLockTime));
    UnknownKeysCounter = 0;
    return 2;
}

int TAdminKeySystem::KeyOut()
{
    if (CurrentKey.KeyNumber > 0)
        WriteKeyLog(false, "Key %d(%s) removed.", CurrentKey.KeyNumber, MaskedCode(CurrentKey.KeyCode).c_str());
    else
        WriteKeyLog(false, "Unknown key removed(%s).", MaskedCode(CurrentKey.KeyCode).c_str());
    if (CurrentKey.KeyNumber != -1)
        LastKey = CurrentKey;
    CurrentKey.KeyNumber = -1;
    CurrentKey.KeyCode = "NO_KEY";
    CurrentKey.KeyDescription.clear();
    // A removed key keeps no right; only the grace period of
    // IsKeyAuthenticatedAtTheMoment outlives it.
    CurrentKey.KeyRights = kNoRights;
    LastKeyOutTimestamp = tavik_sdl2::GetTicks();
    RaiseWithSelf("OnAdminKeyOut");
    if (HideAdminMenuOnKeyOUT != 0)
        RaiseWithSelf("HideAdminMenu");
    return 0;
}

bool TAdminKeySystem::IsKeyAuthenticatedAtTheMoment(bool considerDelay)
{
    if (CurrentKey.KeyNumber > 0)
        return true;
    if (CurrentKey.KeyNumber == -2 && CurrentKey.KeyRights == FULL_RIGHTS)
        return true;
    if (considerDelay && LastKeyOutTimestamp != 0) {
        uint32_t last = LastKeyOutTimestamp;
        return !MyUtils::IsTime(last, static_cast<uint32_t>(mKeepAuthenticatedMs), false);
    }
    return false;
}

bool TAdminKeySystem::KeyInHolds(int right) const
{
    return CurrentKey.KeyNumber != -1 && right >= 0 && right <= INT16_MAX &&
           KeyHasPermissionFor(CurrentKey.KeyRights, static_cast<int16_t>(right));
}

bool TAdminKeySystem::KeyInHoldsAll(const std::string& rights) const
{
    if (CurrentKey.KeyNumber == -1)
        return false;
    for (size_t right = 0; right < rights.size() && right <= INT16_MAX; ++right)
        if (rights[right] == 'y' && !KeyHasPermissionFor(CurrentKey.KeyRights, static_cast<int16_t>(right)))
            return false;
    return true;
}

std::string TAdminKeySystem::RightsOfCode(const std::string& code) const
{
    const int n = GetKeyNumberByCode(code);
    return n >= 1 ? GetRightsByKeyNumber(n) : std::string();
}

// ---------------------------------------------------------------------------
// Queries

std::string TAdminKeySystem::GetLastKeyDescription() const
{
    return LastKey.KeyNumber == -1 ? std::string("NO LAST KEY") : LastKey.KeyDescription;
}

int TAdminKeySystem::GetProgrammedKeysCount() const
{
    int count = 0;
    for (const TAdminKeyDescriptor& slot : ConfiguredKeys)
        if (slot.KeyNumber > 0)
            ++count;
    return count;
}

int TAdminKeySystem::GetKeyNumberByCode(const std::string& code) const
{
    for (const TAdminKeyDescriptor& slot : ConfiguredKeys)
        if (slot.KeyNumber >= 0 && CodeMatches(slot.KeyCode, code))
            return slot.KeyNumber;
    return -2;
}

std::string TAdminKeySystem::GetRightsByKeyNumber(int n) const
{
    for (const TAdminKeyDescriptor& slot : ConfiguredKeys)
        if (slot.KeyNumber >= 0 && slot.KeyNumber == n)
            return slot.KeyRights;
    return std::string();
}

bool TAdminKeySystem::AuthenticateWithKeyPin(const std::string& pin)
{
    auto* dialog = pApp != nullptr ? dynamic_cast<TPinDialogHook*>(pApp->GUI()) : nullptr;
    if (dialog == nullptr || !dialog->ShowPinDialog)
        return false;
    const int keyNumber = !pin.empty() ? GetKeyNumberByCode(pin) : -1;
    if (keyNumber < 1) {
        tavik_sdl2::logman::WriteLog(4, 0, "PIN access refused: the PIN belongs to no programmed key");
        return false;
    }
    dialog->ShowPinDialog(pin, GetRightsByKeyNumber(keyNumber));
    return true;
}

void TAdminKeySystem::PinRefused()
{
    std::lock_guard<std::mutex> lock(mPinMutex);
    ++mWrongPins;
    if (UnsuccessfulLoginsAllowed <= 0 || mWrongPins < UnsuccessfulLoginsAllowed) {
        WriteKeyLog(true, "Wrong PIN entered (%lld of %lld).", static_cast<long long>(mWrongPins),
                    static_cast<long long>(UnsuccessfulLoginsAllowed));
        return;
    }
    mWrongPins = 0;
    mPinLocked = true;
    mPinLockedAt = tavik_sdl2::GetTicks();
    WriteKeyLog(true, "Too many wrong PINs. The PIN pad is locked for %lld seconds.",
                static_cast<long long>(UnsuccessfulLoginsLockTime));
}

void TAdminKeySystem::PinAccepted()
{
    std::lock_guard<std::mutex> lock(mPinMutex);
    mWrongPins = 0;
}

int TAdminKeySystem::PinLockSecondsLeft() const
{
    std::lock_guard<std::mutex> lock(mPinMutex);
    if (!mPinLocked)
        return 0;
    const uint64_t lockMs = static_cast<uint64_t>(std::max<int64_t>(UnsuccessfulLoginsLockTime, 0)) * 1000u;
    const uint32_t elapsed = tavik_sdl2::GetTicks() - mPinLockedAt;
    if (elapsed >= lockMs) {
        mPinLocked = false;
        return 0;
    }
    return static_cast<int>((lockMs - elapsed + 999) / 1000);
}

int TAdminKeySystem::PinTriesLeft() const
{
    std::lock_guard<std::mutex> lock(mPinMutex);
    if (UnsuccessfulLoginsAllowed <= 0)
        return -1;
    return static_cast<int>(std::max<int64_t>(UnsuccessfulLoginsAllowed - mWrongPins, 0));
}

int32_t TAdminKeySystem::GetCounterIDByKeyNumber(int n) const
{
    for (const TAdminKeyDescriptor& slot : ConfiguredKeys)
        if (slot.KeyNumber >= 0 && slot.KeyNumber == n)
            return slot.KeyCounterID;
    return 0;
}

std::string TAdminKeySystem::GetCodeByKeyNumber(int n) const
{
    for (const TAdminKeyDescriptor& slot : ConfiguredKeys)
        if (slot.KeyNumber >= 0 && slot.KeyNumber == n)
            return slot.KeyCode;
    if (n == -2 && CurrentKey.KeyNumber == -2)
        return CurrentKey.KeyCode;
    return std::string();
}

bool TAdminKeySystem::SlotHoldsCode(int n, const std::string& code) const
{
    for (const TAdminKeyDescriptor& slot : ConfiguredKeys)
        if (slot.KeyNumber >= 1 && slot.KeyNumber == n)
            return CodeMatches(slot.KeyCode, code);
    return false;
}

std::string TAdminKeySystem::GetShownCodeByKeyNumber(int n) const
{
    if (GetCodeByKeyNumber(n).empty())
        return std::string();
    return SlotHoldsCode(n, CurrentKey.KeyCode) ? MaskedCode(CurrentKey.KeyCode) : std::string("***");
}

std::string TAdminKeySystem::ShownCode(const std::string& code)
{
    return MaskedCode(code);
}

std::string TAdminKeySystem::GetDescriptionByKeyNumber(int n) const
{
    for (const TAdminKeyDescriptor& slot : ConfiguredKeys)
        if (slot.KeyNumber >= 0 && slot.KeyNumber == n)
            return slot.KeyDescription;
    if (n == -2 && CurrentKey.KeyNumber == -2)
        return CurrentKey.KeyDescription;
    return std::string();
}

bool TAdminKeySystem::KeyHasPermissionFor(const std::string& rights, int16_t right)
{
    return right >= 0 && static_cast<size_t>(right) < rights.size() && rights[static_cast<size_t>(right)] == 'y';
}

bool TAdminKeySystem::KeyHasPermissionFor(int16_t right, int keyNumber) const
{
    if (keyNumber == 0)
        return KeyHasPermissionFor(CurrentKey.KeyRights, right);
    if (keyNumber >= 1 && keyNumber <= KEY_SLOTS) {
        for (const TAdminKeyDescriptor& slot : ConfiguredKeys)
            if (slot.KeyNumber >= 0 && slot.KeyNumber == keyNumber)
                return KeyHasPermissionFor(slot.KeyRights, right);
    }
    return false;
}

void TAdminKeySystem::_SetRightsByKeyNumber(int n, const std::string& rights)
{
    for (TAdminKeyDescriptor& slot : ConfiguredKeys) {
        if (slot.KeyNumber >= 0 && slot.KeyNumber == n) {
            slot.KeyRights = rights;
            return;
        }
    }
    CurrentKey.KeyRights = rights;
}

// ---------------------------------------------------------------------------
// Programming

void TAdminKeySystem::ReapplyCurrentKey()
{
    const std::string code = CurrentKey.KeyCode;
    const std::string rights = CurrentKey.KeyRights;
    KeyIn(code, rights);
}

int TAdminKeySystem::LoadKeys()
{
    for (int n = 1; n <= KEY_SLOTS; ++n)
        LoadKey(n);
    ReapplyCurrentKey();
    return 0;
}

void TAdminKeySystem::LoadKey(int n)
{
    if (n < 1 || n > KEY_SLOTS)
        return;
    tavik_sdl2::TApplication* app = pApplication ? pApplication : pApp;
    TAdminKeyDescriptor& slot = ConfiguredKeys[n - 1];
    slot = TAdminKeyDescriptor();
    if (!app)
        return;
    const int readMode = PARAM_CACHE | PARAM_GLOBAL;
    tavik_sdl2::TAppParam* codeParam = app->GetParam(SlotName(n, "_CODE"), readMode);
    std::string code = codeParam && !codeParam->IsNull() ? codeParam->AsString() : std::string();
    if (!code.empty() && code != "0" && !IsStoredDigest(code)) {
        // A code stored in clear before: stored again as its digest.
        code = StoredCode(code);
        app->SetParam(SlotName(n, "_CODE"), code, PARAM_GLOBAL);
    }
    if (code.empty() || code == "0") {
        KeyListeners[n - 1] = 0;
        if (CurrentKey.KeyNumber == n)
            ReapplyCurrentKey();
        return;
    }
    TAdminKeyDescriptor key;
    key.KeyNumber = n;
    key.KeyCode = code;
    tavik_sdl2::TAppParam* rights = app->GetParam(SlotName(n, "_RIGHTS"), readMode);
    if (rights && !rights->IsNull()) {
        if (KeyListeners[n - 1] == 0)
            KeyListeners[n - 1] = rights->AddListener(
                [this, n](tavik_sdl2::TAppParam* p, int flags) { OnKeyUpdate(p, flags, n); });
        key.KeyRights = rights->AsString();
    }
    tavik_sdl2::TAppParam* desc = app->GetParam(SlotName(n, "_DESC"), readMode);
    key.KeyDescription = desc && !desc->IsNull() ? desc->AsString() : std::string();
    tavik_sdl2::TAppParam* counter = app->GetParam(SlotName(n, "_COUNTER_ID"), readMode);
    key.KeyCounterID = counter && !counter->IsNull() ? static_cast<int32_t>(counter->AsInteger(0)) : 0;
    slot = key;
    if (CurrentKey.KeyNumber == n)
        ReapplyCurrentKey();
}

void TAdminKeySystem::OnKeyUpdate(tavik_sdl2::TAppParam*, int flags, int n)
{
    if (flags & ParamChangeListener::VALUE)
        LoadKey(n);
}

int TAdminKeySystem::ProgramKey(int n, const std::string& code, const std::string& rights, int32_t counterID,
                                const std::string& description)
{
    for (const char* zero : {"0-0-0-0-0-0-0", "0-0-0-0-0-0", "0-0-0-0-0", "0-0-0-0", "0-0-0"})
        if (code == zero)
            return -1;
    tavik_sdl2::TApplication* app = pApplication ? pApplication : pApp;
    if (!app || n < 1 || n > KEY_SLOTS)
        return -1;
    app->SetParam(SlotName(n, "_CODE"), StoredCode(code), PARAM_GLOBAL);
    app->SetParam(SlotName(n, "_RIGHTS"), rights, PARAM_GLOBAL);
    app->SetParam(SlotName(n, "_DESC"), description, PARAM_GLOBAL);
    app->SetParam(SlotName(n, "_COUNTER_ID"), static_cast<int64_t>(counterID), PARAM_GLOBAL);
    app->Poll();
    LoadKey(n);
    return 0;
}

int TAdminKeySystem::ProgramCurrentKey(int n, const std::string& rights, int32_t counterID,
                                       const std::string& description)
{
    const int result = ProgramKey(n, CurrentKey.KeyCode, rights, counterID, description);
    if (result != 0)
        return result;
    CurrentKey.KeyNumber = n;
    CurrentKey.KeyRights = rights;
    CurrentKey.KeyCounterID = counterID;
    CurrentKey.KeyDescription = description;
    return 0;
}

bool TAdminKeySystem::DeleteKey(int n)
{
    tavik_sdl2::TApplication* app = pApplication ? pApplication : pApp;
    if (!app)
        return true;
    app->DeleteParam(SlotName(n, "_CODE"), PARAM_GLOBAL);
    app->DeleteParam(SlotName(n, "_RIGHTS"), PARAM_GLOBAL);
    if (n >= 1 && n <= KEY_SLOTS)
        KeyListeners[n - 1] = 0;
    app->DeleteParam(SlotName(n, "_DESC"), PARAM_GLOBAL);
    app->DeleteParam(SlotName(n, "_COUNTER_ID"), PARAM_GLOBAL);
    return true;
}

bool TAdminKeySystem::DeleteAllKeys()
{
    for (int n = 1; n <= KEY_SLOTS; ++n)
        DeleteKey(n);
    if (pDBMngr)
        pDBMngr->ExecuteSync(
            [](TGameDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) {
                srv->DeleteKey("KEY\\_%");
                srv->DeleteKey("OWNER\\_KEY\\_%");
                srv->DeleteKey("MASTER\\_KEY\\_%");
            },
            0, false, true, false);
    return true;
}
