// The board events of the system devices module: door switches, cabinet
// keys re-posted as key events, the counters' and the board's link state.
#include <SDL2/SDL.h>

#include <ctime>

#include "TAnyGameClient.h"
#include "TApplication.h"
#include "TLocks.h"
#include "TLogManager.h"
#include "terminal/drv/system/TSystemDevices.h"
#include "terminal/drv/system/SAS/TStationSAS.h"

using namespace tavik_sdl2;

namespace {

enum KeyKind { DOOR, GUARDED, AUTO_REPEAT, PLAIN, FUNCTION };

struct Switch {
    int number;
    KeyKind kind;
    const char* name;
    int key;    // key code posted
    int value;  // function number of key 246
};

// Switch n reports inputcode::SwitchCode(n, open): open or press, close or release.
const Switch kSwitches[] = {
    {inputcode::SWITCH_BIG_DOOR, DOOR, "BIG DOOR", 0, 0},
    {inputcode::SWITCH_DEPOSIT_BOX_DOOR, DOOR, "DEPOSIT BOX DOOR", 0, 0},
    {inputcode::SWITCH_LOGIC_DOOR, DOOR, "LOGIC DOOR", 0, 0},
    {inputcode::SWITCH_SMALL_DOOR, DOOR, "SMALL DOOR", 0, 0},
    {inputcode::SWITCH_KEY_CLEAR, GUARDED, "CLEAR", 218, 218},
    {inputcode::SWITCH_KEY_REPEAT, GUARDED, "REPEAT", 220, 220},
    {inputcode::SWITCH_KEY_UNDO, GUARDED, "UNDO", 245, 245},
    {inputcode::SWITCH_KEY_START, GUARDED, "START", 232, 232},
    {9, AUTO_REPEAT, "JUGADA", 241, 241},
    {10, PLAIN, "APUESTA", 242, 242},
    {11, AUTO_REPEAT, "RIESGO", 243, 243},
    {12, AUTO_REPEAT, "COBRAR", 244, 244},
    {14, FUNCTION, "SERVICE", 246, 1},
    {15, FUNCTION, "PAYOUT", 246, 2},
    {16, FUNCTION, "INFO", 246, 3},
    {17, FUNCTION, "GAME SELECT", 246, 4},
    {18, FUNCTION, "GAMBLE RED", 246, 5},
    {19, FUNCTION, "GAMBLE BLACK", 246, 6},
    {32, FUNCTION, "SPIN TAKE", 246, 7},
    {33, FUNCTION, "AUTO SPIN", 246, 8},
    {34, FUNCTION, "MAX BET", 246, 9},
};

const Switch* SwitchOf(intptr_t code, bool& press)
{
    if (code < inputcode::SWITCH_BASE)
        return nullptr;
    const intptr_t offset = code - inputcode::SWITCH_BASE;
    const int low = static_cast<int>(offset % inputcode::SWITCH_STEP);
    if (low != inputcode::SWITCH_OPEN && low != inputcode::SWITCH_CLOSE)
        return nullptr;
    press = low == inputcode::SWITCH_OPEN;
    const intptr_t number = offset / inputcode::SWITCH_STEP;
    for (const Switch& s : kSwitches)
        if (s.number == number)
            return &s;
    return nullptr;
}

std::string TimeText(intptr_t seconds)
{
    time_t t = static_cast<time_t>(seconds);
    struct tm local {};
    localtime_r(&t, &local);
    char text[30];
    if (strftime(text, sizeof text, "%T  %Y-%m-%d", &local) == 0)
        text[0] = 0;
    return text;
}

void PostKey(bool press, int key, int value)
{
    PostSDLEvnt(press ? TSystemDevices::EV_KEY_PRESS : TSystemDevices::EV_KEY_RELEASE,
                reinterpret_cast<void*>(static_cast<intptr_t>(key)), reinterpret_cast<void*>(static_cast<intptr_t>(value)));
}

} // namespace

int TSystemDevices::Ioctl(unsigned int Id, unsigned long Param)
{
    if (Id != 1 || Param == 0)
        return 0;
    const SDL_Event* event = reinterpret_cast<const SDL_Event*>(Param);
    if (event->type != SDL_USEREVENT)
        return 0;
    const int32_t code = event->user.code;
    const intptr_t data1 = reinterpret_cast<intptr_t>(event->user.data1);
    const intptr_t data2 = reinterpret_cast<intptr_t>(event->user.data2);
    const uint64_t round = pClient ? static_cast<uint64_t>(pClient->GetGameroundID()) : 0;
    auto has = [code](int32_t bits) { return (code & bits) == bits; };
    if (has(EV_SWITCH)) {
        HandleSwitch(data1, TimeText(data2));
        return 1;
    }
    if (has(EV_COUNTERS_READY)) {
        mMechanicalCountersConnectedAndReady = true;
        mCountersCommunicationStatus = "Counters Connected";
        logman::WriteLog(0xD01, round, "Counters: %s", mCountersCommunicationStatus.c_str());
        return 1;
    }
    if (has(EV_COUNTERS_ERROR)) {
        mMechanicalCountersConnectedAndReady = false;
        mCountersCommunicationStatus = "Counters Disconnected";
        if (pClient && pClient->Lock.IsIDLocked(LOCK_MECHANICAL_COUNTERS))
            logman::WriteLog(0xD05, round, "Counters: %s", mCountersCommunicationStatus.c_str());
        LockCounters();
        return 1;
    }
    const struct {
        int32_t error, ok;
        const char* name;
    } links[] = {{EV_DOVUVUZA_COMM_ERROR, EV_DOVUVUZA_COMM_OK, "dovuvuza"},
                 {EV_RZ_COMM_ERROR, EV_RZ_COMM_OK, "VIRidarariZ6"}};
    for (const auto& link : links) {
        if (has(link.error)) {
            mMechanicalCountersCommunicationOk = false;
            mCountersCommunicationStatus = "Communication ERROR";
            logman::WriteLog(0xD05, round, "%s: %s", link.name, mCountersCommunicationStatus.c_str());
            LockCounters();
            return 1;
        }
        if (has(link.ok)) {
            mMechanicalCountersCommunicationOk = true;
            mCountersCommunicationStatus = "Communication OK";
            logman::WriteLog(0xD01, round, "%s: %s", link.name, mCountersCommunicationStatus.c_str());
            return 1;
        }
    }
    return 0;
}

int TSystemDevices::OnEventPushed(void* self, SDL_Event* event)
{
    if (self == nullptr || event == nullptr || event->type != SDL_USEREVENT)
        return 0;
    const int32_t code = event->user.code;
    // Only the boards' own switch events: others that share their bits
    // (coins, bills) are the money device manager's.
    if (code != EV_SWITCH && code != EV_DOVUVUZA_SWITCH && code != EV_RZ_SWITCH)
        return 0;
    bool press = false;
    const Switch* s = SwitchOf(reinterpret_cast<intptr_t>(event->user.data1), press);
    if (s != nullptr && s->kind == DOOR)
        static_cast<TSystemDevices*>(self)->DoorSwitchMoved(1 << (s->number - 1), press);
    return 0;
}

void TSystemDevices::DoorSwitchMoved(int doorBit, bool open)
{
    std::lock_guard<std::mutex> lock(mDoorMovesMutex);
    if (mDoorListener != nullptr)
        mDoorListener->DoorMoved(doorBit, open);
    else if (mEarlyDoorMoves.size() < 64)
        mEarlyDoorMoves.emplace_back(doorBit, open);
}

void TSystemDevices::WatchDoorSwitches(bool on)
{
    if (on == mWatching)
        return;
    mWatching = on;
    if (on) {
        SDL_AddEventWatch(&TSystemDevices::OnEventPushed, this);
        return;
    }
    // Once removed no board thread is inside it any more.
    SDL_DelEventWatch(&TSystemDevices::OnEventPushed, this);
    std::lock_guard<std::mutex> lock(mDoorMovesMutex);
    mDoorListener = nullptr;
    mEarlyDoorMoves.clear();
}

void TSystemDevices::ListenToDoorMoves(TStationSAS* sas)
{
    std::lock_guard<std::mutex> lock(mDoorMovesMutex);
    mDoorListener = sas;
    if (sas != nullptr)
        for (const auto& move : mEarlyDoorMoves)
            sas->DoorMoved(move.first, move.second);
    mEarlyDoorMoves.clear();
}

void TSystemDevices::StopDoorMovesTo(const TStationSAS* sas)
{
    std::lock_guard<std::mutex> lock(mDoorMovesMutex);
    if (mDoorListener == sas)
        mDoorListener = nullptr;
}

void TSystemDevices::LockCounters()
{
    if (LockIfMechanicalCountersError != 0 && pClient)
        pClient->Lock.LockID(LOCK_MECHANICAL_COUNTERS);
}

void TSystemDevices::HandleSwitch(intptr_t code, const std::string& when)
{
    bool press = false;
    const Switch* s = SwitchOf(code, press);
    if (s == nullptr)
        return;
    if (s->kind == DOOR) {
        // The deposit box's close line has no "DOOR" in it.
        const char* name = (!press && s->number == inputcode::SWITCH_DEPOSIT_BOX_DOOR) ? "DEPOSIT BOX" : s->name;
        logman::WriteLog(press ? 0xD05 : 0xD01, 0, "SD: %s %s at %s", name, press ? "open" : "close", when.c_str());
        // The host heard the move when the board pushed it (OnEventPushed).
        if (mLoaded && pClient)
            updateDoorState(true);
        return;
    }
    HandleKey(s->number, press, when);
}

void TSystemDevices::HandleKey(int switchNumber, bool press, const std::string& when)
{
    const Switch* s = nullptr;
    for (const Switch& candidate : kSwitches)
        if (candidate.number == switchNumber)
            s = &candidate;
    if (s == nullptr)
        return;
    const char* verb = press ? "press" : "release";
    if (s->kind == GUARDED) {
        if (OperatorKeyIn && OperatorKeyIn()) {
            logman::WriteLog(0xD00, 0, "SD: Key %s %s at %s - ignoring attendant card is present", s->name, verb,
                             when.c_str());
            return;
        }
        logman::WriteLog(0xD00, 0, "SD: Key %s %s at %s", s->name, verb, when.c_str());
        PostKey(press, s->key, s->value);
        return;
    }
    logman::WriteLog(0xD00, 0, "SD: Key %s %s at %s", s->name, verb, when.c_str());
    if (s->kind != AUTO_REPEAT) {
        PostKey(press, s->key, s->value);
        return;
    }
    int64_t& run = s->key == 241 ? btnJugada_AutoplayCounter
                   : s->key == 243 ? btnRiesgo_AutoplayCounter
                                   : btnCobrar_AutoplayCounter;
    if (press) {
        if (run == 0)
            PostKey(true, s->key, 2);
        PostKey(true, s->key, s->key);
        if (run > 4)
            PostKey(true, s->key, 1);
        ++run;
    } else {
        PostKey(false, s->key, s->key);
        if (run > 4)
            PostKey(false, s->key, 1);
        run = 0;
    }
}
