// Operator keys: key-in and key-out, rights, unknown keys and the lockout,
// reader and keyboard events, and key programming.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TAnyGameClient.h"
#include "TDBManager.h"
#include "Ticks.h"
#include "support/MinimalApplication.h"
#include "support/TempDatabase.h"
#include "support/QuietBalanceManager.h"
#include "terminal/keys/TAdminKeySystem.h"
#include "terminal/drv/HID/THumanInputDevices.h"
#include "terminal/drv/system/TSystemDevices.h"
#include "terminal/app/TStationWiring.h"

namespace {

using tavik_sdl2::ACTION_NORMAL;

using KeyTestBalance = QuietBalanceManager;

// Fixed answers for the game client's overrides: no error, no big win, nothing cleared. The
// balance is a member handed out by address, so it lives exactly as long as the client.
class KeyTestClient : public TAnyGameClient {
public:
    bool IsGameError() override { return false; }
    int IsBigWin() override { return 0; }
    int ClearBets() override { return 0; }
    TBalanceManager* BalanceManager() override { return &balance; }
    KeyTestBalance balance;
};

// The input devices module with a reader and a beeping keyboard stood in:
// the key the reader holds, and the beeps sounded.
class KeyTestHID : public THumanInputDevices {
public:
    // Type 0, the default, means no reader, and GetKeyCode() then answers -1.
    void SetReader(uint32_t type) { mReaderType = type; }
    void SetKeyboardType(uint32_t type) { mKeyboardType = type; }
    // An empty code stands for a reader with no key on it.
    void SetPresentKey(int number, const std::vector<uint8_t>& code)
    {
        mKeyNumber = number;
        mKeyCode = code;
    }
    // Answers -1 without a reader or with a null pointer, 1 when no key is present and 0 when a
    // key was read. The outputs are written only in the last case, so a caller must check the
    // result first.
    int GetKeyCode(int16_t* number, uint8_t* bytes) override
    {
        if (mReaderType == 0 || bytes == nullptr || number == nullptr)
            return -1;
        if (mKeyCode.empty())
            return 1;
        *number = static_cast<int16_t>(mKeyNumber);
        // The buffer is zeroed first because a code may be shorter than seven bytes: six bytes
        // leave the seventh at 0. The copy takes at most seven, which KEY_CODE_BYTES must be able
        // to hold.
        std::fill(bytes, bytes + KEY_CODE_BYTES, 0);
        std::copy(mKeyCode.begin(), mKeyCode.begin() + std::min<size_t>(mKeyCode.size(), 7), bytes);
        return 0;
    }
    int Beep(EBeepType type) override
    {
        if (mKeyboardType == BEEPING_KEYBOARD)
            mBeeps.push_back(type);
        return -1;
    }
    std::vector<EBeepType> Beeps() const { return mBeeps; }

private:
    uint32_t mReaderType = 0;
    uint32_t mKeyboardType = 0;
    int mKeyNumber = 0;
    std::vector<uint8_t> mKeyCode;
    std::vector<EBeepType> mBeeps;
};

// Stands where the meter module will be registered.
class KeyTestCounters : public tavik_sdl2::TAppModule {
public:
    int Load(void*) override { return 0; }
};

class AdminKeyTest : public ::testing::Test {
protected:
    // Modules are set up before the key system, and the listeners too, so that nothing raised
    // during its Init is missed. A failed ASSERT ends the set-up there and the test body does not
    // run.
    void SetUp() override
    {
        // Static, so the address handed to each Init stays valid after SetUp returns.
        static int initData = 1;
        db = new TDBManager();
        db->DatabaseName = tdb.Path();
        db->ConnectionTimeout = 20000;
        ASSERT_EQ(db->Init(&app, "DBManager1", &initData, 100), 0);
        ASSERT_EQ((new KeyTestClient())->Init(&app, "GameClient1", &initData, 0), 0);
        hid = new KeyTestHID();
        hid->Init(&app, "HID1", &initData, 0);
        hid->SetKeyboardType(THumanInputDevices::BEEPING_KEYBOARD);
        devices = new TSystemDevices();
        devices->Init(&app, "SystemDevices1", &initData, 0);
        (new KeyTestCounters())->Init(&app, "CounterSystem1", &initData, 0);
        for (const char* name : {"OnAdminKeyIn", "OnAdminKeyOut", "HideAdminMenu"})
            app.AddActionListener(name,
                                  new tavik_sdl2::TahLambda([this](std::string n, void*) { actions.push_back(n); },
                                                            tavik_sdl2::TActionHandler::ahtExecuteEndless),
                                  ACTION_NORMAL);
        keys = new TAdminKeySystem();
        // The reader is connected before Init, so the key system starts with its devices in place.
        WireKeyReaders(*keys, *hid);
        ASSERT_EQ(keys->Init(&app, "AdminKeySystem1", &initData, 0), 0);
        // Discards whatever the set-up raised, so each test begins with an empty list.
        TakeActions();
    }

    // Delivers pending actions to the listeners, then hands over the recorded names and empties
    // the list. Each call therefore returns just what was recorded since the previous one, in
    // order of execution.
    std::vector<std::string> TakeActions()
    {
        app.ProcessActions();
        app.ExecuteActions(ACTION_NORMAL);
        return std::exchange(actions, {});
    }

    MinimalApplication app;
    // Time moves only through Advance(), so the tests pass the lockout and the grace period
    // without waiting.
    tavik_sdl2::ManualTicks ticks{10000};
    TempDatabase tdb;
    TDBManager* db = nullptr;
    KeyTestHID* hid = nullptr;
    TSystemDevices* devices = nullptr;
    TAdminKeySystem* keys = nullptr;
    std::vector<std::string> actions;
};

const std::string kKeyA = "1-2-3-4-5-6-7";
const std::string kKeyB = "9-9-9-9-9-9-9";

TEST_F(AdminKeyTest, WithNoKeyProgrammedOnlyTheOpenLogicDoorGivesFullRights)
{
    // KeyIn's results in these tests: 0 for an accepted key, 1 for one that is not accepted, 2
    // when that key also sets off the lockout, and -1 for a code refused outright or a disabled
    // system.
    EXPECT_EQ(keys->KeyIn(kKeyA, ""), 1);
    EXPECT_EQ(keys->GetCurrentKeyNumber(), -2);
    EXPECT_FALSE(keys->KeyHasPermissionFor(1, 0));
    EXPECT_FALSE(keys->IsKeyAuthenticatedAtTheMoment(false));
    EXPECT_TRUE(TakeActions().empty());

    // The same code now gets 0 instead of 1; the open door is the one thing that changed.
    devices->SetDoorStatus(TSystemDevices::DOOR_LOGIC);
    EXPECT_EQ(keys->KeyIn(kKeyA, ""), 0);
    EXPECT_EQ(keys->GetCurrentKeyDescription(), "Master Key");
    EXPECT_EQ(keys->GetCurrentKeyCounterID(), 2);
    EXPECT_TRUE(keys->KeyHasPermissionFor(29, 0));
    // The door's full permission is narrower than FULL_RIGHTS: right 46 is refused here, while
    // FULL_RIGHTS grants 47 in the next test.
    EXPECT_FALSE(keys->KeyHasPermissionFor(46, 0));
    EXPECT_TRUE(keys->IsKeyAuthenticatedAtTheMoment(false));
    EXPECT_EQ(TakeActions(), std::vector<std::string>{"OnAdminKeyIn"});
    // The code never appears whole in the log.
    EXPECT_EQ(app.CountLog("1-2-3-4-5-6-7"), 0);
    EXPECT_EQ(app.CountLog("No keys are programmed. Key (1-***) was assigned full permission."), 1);
}

TEST_F(AdminKeyTest, RefusedCodesAndSoftwareAccess)
{
    for (const std::string& code : {std::string("1-2-3-45"), std::string("0-0-0-0-0-0-0"), std::string("0-0-0-0-0-0")})
        EXPECT_EQ(keys->KeyIn(code, ""), -1) << code;
    EXPECT_EQ(keys->ProgramKey(1, "0-0-0-0-0-0-0", "yy", 0, "zero"), -1);

    EXPECT_EQ(keys->KeyIn(TAdminKeySystem::ONE_SHOT_GATE_CODE, ""), 0);
    EXPECT_EQ(keys->GetCurrentKeyNumber(), 9);
    EXPECT_FALSE(keys->KeyHasPermissionFor(1, 0));
    // Each letter is one right, counted from 0. In "nyn" only right 1 is held; -1 and 3 lie
    // outside the string and must be refused, not read.
    EXPECT_EQ(keys->KeyIn(TAdminKeySystem::ONE_SHOT_GATE_CODE, "nyn"), 0);
    EXPECT_TRUE(keys->KeyHasPermissionFor(1, 0));
    EXPECT_FALSE(keys->KeyHasPermissionFor(2, 0));
    EXPECT_FALSE(keys->KeyHasPermissionFor(-1, 0));
    EXPECT_FALSE(keys->KeyHasPermissionFor(3, 0));
    // The second argument matters as well: right 1 is held with 0 but not with 11.
    EXPECT_FALSE(keys->KeyHasPermissionFor(1, 11));

    // Full access raises no key's rights: only a key that holds them all.
    EXPECT_FALSE(keys->OnOpenAdminMenuWithFullAccessRequest());
    EXPECT_EQ(keys->GetCurrentKeyDescription(), "Single Access");
    EXPECT_FALSE(keys->KeyHasPermissionFor(47, 0));
    ASSERT_EQ(keys->KeyIn(TAdminKeySystem::ONE_SHOT_GATE_CODE, TAdminKeySystem::FULL_RIGHTS), 0);
    EXPECT_TRUE(keys->OnOpenAdminMenuWithFullAccessRequest());
    EXPECT_EQ(keys->GetCurrentKeyDescription(), "RootKey");
    EXPECT_TRUE(keys->KeyHasPermissionFor(47, 0));
    TakeActions();
    // The action is delivered by the TakeActions() that follows, so the key number is checked
    // after it. Closing the menu ends the software access, and -1 means that no key is in.
    app.GenerateAction("AttendantMenuOnClose");
    TakeActions();
    EXPECT_EQ(keys->GetCurrentKeyNumber(), -1);
}

TEST_F(AdminKeyTest, UnknownKeysHaveNoRightsAndLockDetectionOut)
{
    ASSERT_EQ(keys->ProgramKey(3, kKeyA, "nyyn", 4, "Attendant"), 0);
    EXPECT_EQ(keys->GetProgrammedKeysCount(), 1);
    EXPECT_EQ(keys->GetKeyNumberByCode(kKeyA), 3);
    EXPECT_EQ(keys->GetRightsByKeyNumber(3), "nyyn");
    EXPECT_EQ(keys->GetCounterIDByKeyNumber(3), 4);

    EXPECT_EQ(keys->KeyIn(kKeyB, ""), 1);
    EXPECT_EQ(keys->GetCurrentKeyDescription(), "User Key");
    EXPECT_FALSE(keys->KeyHasPermissionFor(1, 0));
    EXPECT_FALSE(keys->IsKeyAuthenticatedAtTheMoment(false));
    EXPECT_TRUE(TakeActions().empty());
    EXPECT_EQ(app.CountLog("Unknown key inserted(9-***)."), 1);

    // An accepted key in between starts the count again.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(keys->KeyIn(kKeyB, ""), 1);
    // Six unknown keys have been counted by now. Were the count not reset here, the second key of
    // the next loop would be the eighth and return 2 instead of 1.
    EXPECT_EQ(keys->KeyIn(kKeyA, ""), 0);
    EXPECT_EQ(keys->UnknownKeysCounter, 0);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(keys->KeyIn(kKeyB, ""), 1) << i;
    // The eighth unknown key in a row disables the system, and after that even the programmed key
    // gets -1.
    EXPECT_EQ(keys->KeyIn(kKeyB, ""), 2);
    EXPECT_FALSE(keys->IsEnabled());
    EXPECT_EQ(keys->KeyIn(kKeyA, ""), -1);

    // Still locked after 99 s, open again after 100.5 s. Advancing the clock runs no tasks, so
    // each step also calls ProcessTasks().
    ticks.Advance(99000);
    app.ProcessTasks(tavik_sdl2::TASK_NORMAL);
    EXPECT_FALSE(keys->IsEnabled());
    ticks.Advance(1500);
    app.ProcessTasks(tavik_sdl2::TASK_NORMAL);
    EXPECT_TRUE(keys->IsEnabled());
    EXPECT_EQ(keys->KeyIn(kKeyA, ""), 0);
}

TEST_F(AdminKeyTest, RightsEndAtKeyOutAndOnlyTheGracePeriodStays)
{
    ASSERT_EQ(keys->ProgramKey(2, kKeyA, "nyy", 5, "Cashier"), 0);
    EXPECT_EQ(keys->GetLastKeyDescription(), "NO LAST KEY");
    EXPECT_EQ(keys->KeyIn(kKeyA, ""), 0);
    EXPECT_TRUE(keys->KeyHasPermissionFor(2, 0));
    TakeActions();
    keys->KeyOut();
    EXPECT_EQ(TakeActions(), (std::vector<std::string>{"OnAdminKeyOut", "HideAdminMenu"}));
    EXPECT_FALSE(keys->KeyHasPermissionFor(2, 0));
    EXPECT_EQ(keys->GetLastKeyDescription(), "Cashier");
    EXPECT_FALSE(keys->IsKeyAuthenticatedAtTheMoment(false));
    // With true the check accepts a key that was taken out a short while ago: 3000 ms still
    // counts, 4000 ms does not. With false it fails as soon as the key is out.
    ticks.Advance(3000);
    EXPECT_TRUE(keys->IsKeyAuthenticatedAtTheMoment(true));
    ticks.Advance(1000);
    EXPECT_FALSE(keys->IsKeyAuthenticatedAtTheMoment(true));
}

TEST_F(AdminKeyTest, ReaderAndKeyboardEvents)
{
    ASSERT_EQ(keys->ProgramKey(1, kKeyA, "ny", 0, "One"), 0);
    ASSERT_EQ(keys->ProgramKey(4, "2-3-4-5-6-0", "nny", 0, "Wide"), 0);
    ASSERT_EQ(keys->ProgramKey(5, TAdminKeySystem::F1_CODE, "yyy", 0, "Service"), 0);

    SDL_Event event{};
    event.type = SDL_USEREVENT;
    // The event code joins the reader type with a key-in or key-out bit; data1 carries the key
    // number.
    event.user.code = static_cast<Sint32>(THumanInputDevices::READER_ONE_WIRE | THumanInputDevices::KEY_IN_BIT);
    event.user.data1 = reinterpret_cast<void*>(1);
    // The event travels as an address, so later changes to its fields are seen through the same
    // param. It must stay alive for every call.
    const unsigned long param = reinterpret_cast<unsigned long>(&event);

    // Without a reader the key cannot be read.
    EXPECT_EQ(keys->Ioctl(TAdminKeySystem::IOCTL_SDL_EVENT, param), -1);
    hid->SetReader(THumanInputDevices::READER_ONE_WIRE);
    hid->SetPresentKey(1, {1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(keys->Ioctl(TAdminKeySystem::IOCTL_SDL_EVENT, param), 1);
    EXPECT_EQ(keys->GetCurrentKeyNumber(), 1);
    event.user.data1 = reinterpret_cast<void*>(2);  // another key than the reader holds
    EXPECT_EQ(keys->Ioctl(TAdminKeySystem::IOCTL_SDL_EVENT, param), -1);

    // The code carried as a number: six bytes, least significant first.
    event.user.data2 = reinterpret_cast<void*>(static_cast<intptr_t>(0x0909000605040302LL));
    // From the low end the bytes are 2, 3, 4, 5, 6, 0, which is the code of key 4; the two 09
    // bytes at the top are ignored. The reader still holds key 1, so the match can come only from
    // data2.
    EXPECT_EQ(keys->Ioctl(TAdminKeySystem::IOCTL_SDL_EVENT, param), 1);
    EXPECT_EQ(keys->GetCurrentKeyNumber(), 4);

    event.user.code = static_cast<Sint32>(THumanInputDevices::READER_ONE_WIRE | THumanInputDevices::KEY_OUT_BIT);
    EXPECT_EQ(keys->Ioctl(TAdminKeySystem::IOCTL_SDL_EVENT, param), 1);
    EXPECT_EQ(keys->GetCurrentKeyNumber(), -1);
    // Two beeps for two accepted keys: the failed reads and the key-out make no sound.
    EXPECT_EQ(hid->Beeps(), (std::vector<THumanInputDevices::EBeepType>{THumanInputDevices::LOGIN_BEEP,
                                                                        THumanInputDevices::LOGIN_BEEP}));

    // F1 counts only in a service mode.
    SDL_Event key{};
    key.type = SDL_KEYUP;
    key.key.keysym.sym = SDLK_F1;
    const unsigned long keyParam = reinterpret_cast<unsigned long>(&key);
    // 0 means the event was not acted on, unlike -1 for a key that could not be read.
    EXPECT_EQ(keys->Ioctl(TAdminKeySystem::IOCTL_SDL_EVENT, keyParam), 0);
    EXPECT_EQ(keys->GetCurrentKeyNumber(), -1);
    keys->SetServiceMode(true);
    EXPECT_EQ(keys->Ioctl(TAdminKeySystem::IOCTL_SDL_EVENT, keyParam), 1);
    EXPECT_EQ(keys->GetCurrentKeyNumber(), 5);
    // Service mode is still on, yet a disabled system ignores F1.
    keys->Disable();
    EXPECT_EQ(keys->Ioctl(TAdminKeySystem::IOCTL_SDL_EVENT, keyParam), 0);
}

TEST_F(AdminKeyTest, ProgrammingFollowsTheParametersAndRefreshClearsEveryKey)
{
    ASSERT_EQ(keys->ProgramKey(3, kKeyA, "nyn", 7, "Three"), 0);
    EXPECT_EQ(keys->KeyIn(kKeyA, ""), 0);
    TakeActions();
    // Changing the parameter affects the key that is already in: "nny" moves the right from 1 to 2
    // at once. The actions show it as a key-out followed by a new key-in.
    app.SetParam("KEY_3_RIGHTS", "nny", PARAM_GLOBAL);
    EXPECT_TRUE(keys->KeyHasPermissionFor(2, 0));
    EXPECT_FALSE(keys->KeyHasPermissionFor(1, 0));
    EXPECT_EQ(TakeActions(), (std::vector<std::string>{"OnAdminKeyOut", "HideAdminMenu", "OnAdminKeyIn"}));

    keys->DeleteAllKeys();
    // Loading again after the deletion shows that no key comes back from the stored parameters.
    keys->LoadKeys();
    EXPECT_EQ(keys->GetProgrammedKeysCount(), 0);

    // Programming the key that is in makes it that key at once.
    devices->SetDoorStatus(TSystemDevices::DOOR_LOGIC);
    // No key is programmed at this point, so the open logic door lets this one in and gives
    // ProgramCurrentKey() a code to store.
    EXPECT_EQ(keys->KeyIn(kKeyB, ""), 0);
    EXPECT_EQ(keys->ProgramCurrentKey(6, "ny", 1, "New"), 0);
    EXPECT_EQ(keys->GetCurrentKeyNumber(), 6);
    // ProgramCurrentKey() was given no code, so slot 6 must have taken it from the key that is in.
    EXPECT_TRUE(keys->SlotHoldsCode(6, kKeyB));
    EXPECT_EQ(keys->GetDescriptionByKeyNumber(6), "New");
}

} // namespace
