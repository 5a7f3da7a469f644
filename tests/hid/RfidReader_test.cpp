// The RFID card reader against a scripted reader on a pseudo-terminal: a
// card presented and removed, listed and unknown cards, noise, a lost
// reader, and the reply decoding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/DriverTestBase.h"
#include "support/InputEventLog.h"
#include "support/RfidReaderPeer.h"
#include "terminal/drv/HID/AcornRFID/rfid_drv.h"

namespace {

using Script = std::vector<InputEvent>;
enum : int { CARD_IN = 0x104002, CARD_OUT = 0x104004, LOST = 0x104001 };

class RfidReaderTest : public ::testing::Test, public DriverTestBase {
protected:
    ~RfidReaderTest() override { RFID_drv::Destroy(handle); }
    void Start(const uint8_t (*keys)[8] = nullptr)
    {
        handle = RFID_drv::Init(reader.Path().c_str(), CARD_IN, CARD_OUT, LOST, keys);
        ASSERT_NE(handle, nullptr);
        EXPECT_TRUE(StatusFileIs("uid.status", "OK"));
    }
    Script Next(size_t n)
    {
        EXPECT_TRUE(log.WaitEvents(taken + n));
        Script events = log.Take();
        taken += events.size();
        return events;
    }
    void Polled(size_t more)
    {
        const size_t polls = reader.Polls();
        ASSERT_TRUE(reader.peer.WaitCount([](const Bytes&) { return true; }, polls + more));
    }

    RfidReaderPeer reader;
    InputEventLog log;
    RFID_drv::ThInst handle = nullptr;
    size_t taken = 0;
};

const std::string kAscending = "0123456789:;<=";

TEST_F(RfidReaderTest, CardPresentedAndRemoved)
{
    Start();
    int16_t number = -5;
    uint8_t id[7] = {};
    EXPECT_EQ(RFID_drv::GetKeyCode(handle, &number, id), 1);
    reader.Card(kAscending);
    EXPECT_EQ(Next(1), (Script{User(CARD_IN, 0)}));
    EXPECT_EQ(RFID_drv::GetKeyCode(handle, &number, id), 0);
    EXPECT_EQ(number, 0);
    EXPECT_EQ(Bytes(id, id + 7), (Bytes{0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC}));
    Polled(3);  // the card stays: nothing more
    EXPECT_TRUE(log.Take().empty());
    reader.Card("");
    EXPECT_EQ(Next(1), (Script{User(CARD_OUT, 0)}));
    EXPECT_EQ(RFID_drv::GetKeyCode(handle, &number, id), 1);
    EXPECT_EQ(RFID_drv::GetKeyCode(handle, nullptr, nullptr), -1);
    EXPECT_EQ(RFID_drv::GetKeyCode(nullptr, &number, id), -1);
}

TEST_F(RfidReaderTest, ListedAndUnknownCards)
{
    const uint8_t keys[10][8] = {{0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0}, {0x11, 0, 0, 0, 0, 0, 0, 0}};
    Start(keys);
    struct Case {
        const char* name;
        std::string card;
        int16_t index;
    } cases[] = {
        {"first row", kAscending, 1},
        {"second row", "11000000000000", 2},
        // An empty row lists no card: a card of zeros is unknown.
        {"zero card", "00000000000000", 0},
        {"unknown", "99999999999999", 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        reader.Card(k.card);
        EXPECT_EQ(Next(1), (Script{User(CARD_IN, k.index)}));
        reader.Card("");
        EXPECT_EQ(Next(1), (Script{User(CARD_OUT, k.index)}));
    }
}

TEST_F(RfidReaderTest, NoiseAndALostReader)
{
    Start();
    reader.Card(kAscending);
    EXPECT_EQ(Next(1), (Script{User(CARD_IN, 0)}));
    reader.noise = true;
    Polled(2);
    clock.Advance(15001);
    EXPECT_EQ(Next(1), (Script{User(LOST)}));
    EXPECT_TRUE(StatusFileIs("uid.status", "ERROR"));
    // Back again: the card held across the loss is not announced twice.
    reader.noise = false;
    EXPECT_TRUE(StatusFileIs("uid.status", "OK"));
    Polled(3);
    reader.Card("");
    EXPECT_EQ(Next(1), (Script{User(CARD_OUT, 0)}));
}

TEST(RfidReply, DecodingAndFraming)
{
    EXPECT_EQ(RFID_drv::AsciiToHex('0', '1'), 0x10);
    EXPECT_EQ(RFID_drv::AsciiToHex('?', '?'), 0xFF);
    EXPECT_EQ(RFID_drv::AsciiToHex('/', '1'), 0);
    struct Case {
        const char* name;
        Bytes input;
        int result;
    } cases[] = {
        {"reply", [] { Bytes b = {0x02, '1'}; b.resize(17, '0'); return b; }(), 0},
        {"STX after five bytes", [] { Bytes b = {9, 9, 9, 9, 9, 0x02, '1'}; b.resize(22, '0'); return b; }(), 0},
        {"STX after six bytes", [] { Bytes b = {9, 9, 9, 9, 9, 9, 0x02, '1'}; b.resize(23, '0'); return b; }(), -3},
        {"short", {0x02, '1', '0'}, -3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        drv::TBufferLink link(k.input);
        uint8_t buff[RFID_drv::REPLY_SIZE];
        EXPECT_EQ(RFID_drv::ReadReply(link, buff, 0), k.result);
    }
    EXPECT_EQ(RFID_drv::Init("/dev/no-such-reader", 1, 2, 3, nullptr), nullptr);
    EXPECT_EQ(RFID_drv::Init(nullptr, 1, 2, 3, nullptr), nullptr);
}

} // namespace
