// The 1-Wire key reader against a scripted adapter on a pseudo-terminal:
// the CRC-8 vectors, the read command on the bus, a key presented and
// removed, keys that read as zeros or with a wrong CRC, an adapter that
// answers garbage, a lost port, the port search.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "support/DriverTestBase.h"
#include "support/InputEventLog.h"
#include "support/OneWirePeer.h"
#include "terminal/drv/HID/OneWireId/onewire_id_drv.h"

namespace {

constexpr int KEY_IN = 0x101002, KEY_OUT = 0x101004;

onewireiddrv::TOneWireIdInitData InitData(const std::string& port)
{
    onewireiddrv::TOneWireIdInitData init{};
    std::strncpy(init.pSerialDeviceFileName, port.c_str(), sizeof init.pSerialDeviceFileName - 1);
    init.OnKeyInsertUserCode = KEY_IN;
    init.OnKeyEjectUserCode = KEY_OUT;
    return init;
}

class OneWireIdTest : public ::testing::Test, public DriverTestBase {
protected:
    ~OneWireIdTest() override { onewireiddrv::Destroy(reader); }
    void Start(const std::string& port)
    {
        const onewireiddrv::TOneWireIdInitData init = InitData(port);
        ASSERT_EQ(onewireiddrv::Init(&reader, &init), 0);
        ASSERT_NE(reader, nullptr);
    }

    std::unique_ptr<OneWirePeer> bus = std::make_unique<OneWirePeer>();
    InputEventLog log;
    onewireiddrv::ThInst reader = nullptr;
};

TEST(OneWireIdCrc, Vectors)
{
    // A key's first seven bytes and the CRC its eighth carries.
    const uint8_t rom[7] = {0x02, 0x1C, 0xB8, 0x01, 0x00, 0x00, 0x00};
    EXPECT_EQ(onewireiddrv::Crc8(rom, 7), 0xA2);
    const char* check = "123456789";
    EXPECT_EQ(onewireiddrv::Crc8(reinterpret_cast<const uint8_t*>(check), 9), 0xA1);
    // Over a whole key, CRC included, the CRC is 0.
    const uint8_t whole[8] = {0x02, 0x1C, 0xB8, 0x01, 0x00, 0x00, 0x00, 0xA2};
    EXPECT_EQ(onewireiddrv::Crc8(whole, 8), 0);
}

TEST_F(OneWireIdTest, KeyPresentedAndRemoved)
{
    Start(bus->Path());
    EXPECT_TRUE(StatusFileIs("uid.version", "1.0"));
    EXPECT_TRUE(StatusFileIs("uid.status", "ERROR"));  // an empty bus
    int16_t number = -1;
    uint8_t id[7] = {};
    EXPECT_EQ(onewireiddrv::GetKeyCode(reader, &number, id), 1);

    bus->Insert(OneWirePeer::KeyRom(0x01, 0x0000A1B2C3D4E5F6ull));
    ASSERT_TRUE(log.WaitFor(User(KEY_IN, 0)));
    EXPECT_TRUE(StatusFileIs("uid.status", "OK"));
    // The read command 0x0F went on the bus: written 0xF0 inverted.
    EXPECT_EQ(bus->Commands(), (std::vector<uint8_t>{0x0F}));
    ASSERT_EQ(onewireiddrv::GetKeyCode(reader, &number, id), 0);
    EXPECT_EQ(number, 0);
    // The serial number from its top byte, then the family code.
    EXPECT_EQ(Bytes(id, id + 7), (Bytes{0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6, 0x01}));

    bus->Remove();
    ASSERT_TRUE(log.WaitFor(User(KEY_OUT, 0)));
    EXPECT_EQ(onewireiddrv::GetKeyCode(reader, &number, id), 1);
    // One read per key: while it is held it is not read again.
    EXPECT_EQ(bus->RomReads(), 1u);
    EXPECT_EQ(log.Take(), (std::vector<InputEvent>{User(KEY_IN, 0), User(KEY_OUT, 0)}));
}

TEST_F(OneWireIdTest, KeysThatFailTheirChecksAreNeverReported)
{
    Start(bus->Path());
    OneWirePeer::Rom badCrc = OneWirePeer::KeyRom(0x01, 0x123456);
    badCrc[7] ^= 0x01;
    struct Case {
        const char* name;
        OneWirePeer::Rom rom;
    } cases[] = {
        {"all zeros (a shorted bus)", OneWirePeer::Rom{}},
        {"wrong CRC", badCrc},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const size_t reads = bus->RomReads();
        bus->Insert(k.rom);
        // Read again on every pass, never taken.
        ASSERT_TRUE(bus->peer.WaitCount([&](const Bytes&) { return bus->RomReads() >= reads + 3; }, 1));
        int16_t number = -1;
        EXPECT_EQ(onewireiddrv::GetKeyCode(reader, &number, nullptr), 1);
        bus->Remove();
    }
    // Garbage from the adapter looks like a presence pulse, then reads as zeros.
    bus->noise = true;
    const size_t bytes = bus->peer.Frames().size();
    ASSERT_TRUE(bus->peer.WaitCount([](const Bytes&) { return true; }, bytes + 300));
    int16_t number = -1;
    EXPECT_EQ(onewireiddrv::GetKeyCode(reader, &number, nullptr), 1);
    EXPECT_TRUE(log.Take().empty());
}

TEST_F(OneWireIdTest, LostPortTakesTheKeyAway)
{
    Start(bus->Path());
    bus->Insert(OneWirePeer::KeyRom(0x01, 0x42));
    ASSERT_TRUE(log.WaitFor(User(KEY_IN, 0)));
    bus.reset();
    ASSERT_TRUE(log.WaitFor(User(KEY_OUT, 0)));
    EXPECT_TRUE(StatusFileIs("uid.status", "ERROR"));
    int16_t number = -1;
    EXPECT_EQ(onewireiddrv::GetKeyCode(reader, &number, nullptr), 1);
}

TEST_F(OneWireIdTest, PortSearchAndBadArguments)
{
    drv::SetAutoPortCandidates({"/dev/no-such-adapter", bus->Path()});
    bus->Insert(OneWirePeer::KeyRom(0x01, 0x42));  // the bus stays busy: "OK"
    Start("AUTO");
    EXPECT_TRUE(StatusFileIs("uid.port", "A:" + bus->Path()));
    EXPECT_TRUE(StatusFileIs("uid.status", "OK"));
    EXPECT_TRUE(StatusFileIs("uid.version", ""));
    ASSERT_TRUE(log.WaitFor(User(KEY_IN, 0)));
    onewireiddrv::Destroy(reader);
    reader = nullptr;

    // An adapter that does not echo is no adapter.
    bus->peer.SetSilent(true);
    const onewireiddrv::TOneWireIdInitData init = InitData("auto");
    onewireiddrv::ThInst none = &none;
    EXPECT_EQ(onewireiddrv::Init(&none, &init), -1);
    EXPECT_EQ(none, nullptr);
    drv::SetAutoPortCandidates({});
    EXPECT_TRUE(StatusFileIs("uid.status", "PORT FAILED"));
    EXPECT_TRUE(StatusFileIs("uid.port", "AUTO"));

    const onewireiddrv::TOneWireIdInitData missing = InitData("/dev/no-such-adapter");
    EXPECT_EQ(onewireiddrv::Init(&none, &missing), -1);
    EXPECT_EQ(onewireiddrv::Init(nullptr, &missing), 1);
    EXPECT_EQ(onewireiddrv::Init(&none, nullptr), 1);
    EXPECT_EQ(onewireiddrv::GetKeyCode(nullptr, nullptr, nullptr), -1);
}

} // namespace
