// A key read by the 1-Wire reader on a scripted bus, taken by the operator
// key system through the input module: a programmed key gets its rights, an
// unknown key none, and no key's code stands whole in the log.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <memory>
#include <string>

#include "TDBManager.h"
#include "Ticks.h"
#include "support/HidTestClient.h"
#include "support/InputEventLog.h"
#include "support/MinimalApplication.h"
#include "support/OneWirePeer.h"
#include "support/TempDatabase.h"
#include "terminal/keys/TAdminKeySystem.h"
#include "terminal/drv/HID/OneWireId/onewire_id_drv.h"
#include "terminal/drv/HID/THumanInputDevices.h"
#include "terminal/drv/system/TSystemDevices.h"
#include "terminal/app/TStationWiring.h"

namespace {

// The input module with the 1-Wire reader as its only device.
class OneWireHID : public THumanInputDevices {
public:
    int GetKeyCode(int16_t* number, uint8_t* bytes) override { return onewireiddrv::GetKeyCode(reader, number, bytes); }
    onewireiddrv::ThInst reader = nullptr;
};

class PlainCounters : public tavik_sdl2::TAppModule {
public:
    int Load(void*) override { return 0; }
};

class OneWireKeyRightsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static int initData = 1;
        db = new TDBManager();
        db->DatabaseName = tdb.Path();
        db->ConnectionTimeout = 20000;
        ASSERT_EQ(db->Init(&app, "DBManager1", &initData, 100), 0);
        ASSERT_EQ((new HidTestClient())->Init(&app, "GameClient1", &initData, 0), 0);
        hid = new OneWireHID();
        hid->Init(&app, "HID1", &initData, 0);
        (new TSystemDevices())->Init(&app, "SystemDevices1", &initData, 0);
        (new PlainCounters())->Init(&app, "CounterSystem1", &initData, 0);
        keys = new TAdminKeySystem();
        WireKeyReaders(*keys, *hid);
        ASSERT_EQ(keys->Init(&app, "AdminKeySystem1", &initData, 0), 0);

        onewireiddrv::TOneWireIdInitData init{};
        std::strncpy(init.pSerialDeviceFileName, bus.Path().c_str(), sizeof init.pSerialDeviceFileName - 1);
        init.OnKeyInsertUserCode = THumanInputDevices::READER_ONE_WIRE | THumanInputDevices::KEY_IN_BIT;
        init.OnKeyEjectUserCode = THumanInputDevices::READER_ONE_WIRE | THumanInputDevices::KEY_OUT_BIT;
        ASSERT_EQ(onewireiddrv::Init(&hid->reader, &init), 0);
    }
    void TearDown() override { onewireiddrv::Destroy(hid->reader); }

    // The reader's next event, handed to the key system as the event pump would.
    int Deliver(uint32_t bit)
    {
        const InputEvent want = User(THumanInputDevices::READER_ONE_WIRE | bit, 0);
        EXPECT_TRUE(log.WaitFor(want));
        log.Take();
        SDL_Event event{};
        event.type = SDL_USEREVENT;
        event.user.code = want.code;
        return keys->Ioctl(TAdminKeySystem::IOCTL_SDL_EVENT, reinterpret_cast<unsigned long>(&event));
    }

    MinimalApplication app;
    tavik_sdl2::ManualTicks ticks{10000};
    TempDatabase tdb;
    OneWirePeer bus;
    InputEventLog log;
    TDBManager* db = nullptr;
    OneWireHID* hid = nullptr;
    TAdminKeySystem* keys = nullptr;
};

TEST_F(OneWireKeyRightsTest, ProgrammedKeyHasItsRightsUnknownKeyNone)
{
    // The code the key system sees: the serial number from its top byte, then the family.
    ASSERT_EQ(keys->ProgramKey(3, "17-34-51-68-85-102-1", "nyyn", 4, "Attendant"), 0);

    bus.Insert(OneWirePeer::KeyRom(0x01, 0x112233445566ull));
    EXPECT_EQ(Deliver(THumanInputDevices::KEY_IN_BIT), 1);
    EXPECT_EQ(keys->GetCurrentKeyNumber(), 3);
    EXPECT_TRUE(keys->KeyHasPermissionFor(1, 0));
    EXPECT_FALSE(keys->KeyHasPermissionFor(3, 0));
    bus.Remove();
    EXPECT_EQ(Deliver(THumanInputDevices::KEY_OUT_BIT), 1);
    EXPECT_EQ(keys->GetCurrentKeyNumber(), -1);

    bus.Insert(OneWirePeer::KeyRom(0x01, 0x0A0B0C0D0E0Full));
    EXPECT_EQ(Deliver(THumanInputDevices::KEY_IN_BIT), 1);
    EXPECT_FALSE(keys->KeyHasPermissionFor(1, 0));
    EXPECT_FALSE(keys->IsKeyAuthenticatedAtTheMoment(false));
    EXPECT_EQ(app.CountLog("Unknown key inserted(10-***)."), 1);
    // No code stands whole in the log.
    EXPECT_EQ(app.CountLog("17-34-51-68-85-102-1"), 0);
    EXPECT_EQ(app.CountLog("10-11-12-13-14-15-1"), 0);
}

} // namespace
