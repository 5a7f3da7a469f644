// The second RFID card reader against a scripted reader on a
// pseudo-terminal that reports on its own: cards in, changed and out,
// partial and corrupt reports, a silent reader lost and found again.
#include <gtest/gtest.h>

#include <vector>

#include "support/DriverTestBase.h"
#include "support/InputEventLog.h"
#include "support/PtyPeer.h"
#include "terminal/drv/HID/KeyboardTKP1/keasyserial.h"
#include "terminal/drv/HID/QuboRFID/quborfid_drv.h"

namespace {

using Script = std::vector<InputEvent>;
enum : int { CARD_IN = 0x108002, CARD_OUT = 0x108004, LOST = 0x108001, REACHED = 0x108000 };

Bytes Report(const Bytes& data, uint8_t command = 0)
{
    keasyserial::TMessage m;
    m.Command = command;
    m.Data = data;
    return keasyserial::Frame({0xFC, keasyserial::CRC_ARC}, m);
}

class QuboRfidTest : public ::testing::Test, public DriverTestBase {
protected:
    ~QuboRfidTest() override { quborfid_drv::Destroy(handle); }
    void Start()
    {
        handle = quborfid_drv::Init(reader.Path().c_str(), CARD_IN, CARD_OUT, LOST, REACHED);
        ASSERT_NE(handle, nullptr);
        EXPECT_EQ(Next(1), (Script{User(REACHED)}));
        EXPECT_TRUE(StatusFileIs("uid.status", "OK"));
        EXPECT_TRUE(StatusFileIs("uid.version", "3.0"));
    }
    Script Next(size_t n)
    {
        EXPECT_TRUE(log.WaitEvents(taken + n));
        Script events = log.Take();
        taken += events.size();
        return events;
    }
    void Send(const Bytes& frame) { reader.Send(frame); }
    // The report until its events came (the driver reads one frame a turn
    // and drops what else waits; a repeated report changes nothing).
    Script SendUntil(const Bytes& frame, size_t events)
    {
        for (int i = 0; i < 100 && log.Events().size() < taken + events; ++i) {
            reader.Send(frame);
            usleep(200000);
        }
        return Next(events);
    }

    PtyPeer reader{[](const Bytes&) { return -1; }, [](const Bytes&) { return Bytes{}; }};
    InputEventLog log;
    quborfid_drv::ThInst handle = nullptr;
    size_t taken = 0;
};

TEST_F(QuboRfidTest, CardsInChangedAndOut)
{
    Start();
    int16_t number = -5;
    uint8_t id[7] = {};
    EXPECT_EQ(quborfid_drv::GetKeyCode(handle, &number, id), 1);
    EXPECT_EQ(SendUntil(Report({1, 2, 3, 4, 5, 6, 7, 8}), 1), (Script{User(CARD_IN)}));
    EXPECT_EQ(quborfid_drv::GetKeyCode(handle, &number, id), 0);
    EXPECT_EQ(number, 0);
    EXPECT_EQ(Bytes(id, id + 7), (Bytes{8, 7, 6, 1, 3, 2, 1}));

    struct Step {
        const char* name;
        Bytes frame;
        Script expected;
    } steps[] = {
        {"same card again", Report({1, 2, 3, 4, 5, 6, 7, 8}, 1), {}},
        {"some bytes 0xFF", Report({0xFF, 0xFF, 3, 4, 5, 6, 7, 8}), {}},
        {"foreign command", Report({9, 9, 9, 9, 9, 9, 9, 9}, 5), {}},
        {"bad checksum", [] { Bytes b = Report({9, 9, 9, 9, 9, 9, 9, 9}); b.back() ^= 1; return b; }(), {}},
        {"another card", Report({9, 9, 9, 9, 9, 9, 9, 9}), {User(CARD_IN)}},
        {"no card", Report(Bytes(8, 0xFF)), {User(CARD_OUT, -1)}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        if (s.expected.empty()) {
            Send(s.frame);
            usleep(300000);
            EXPECT_TRUE(log.Take().empty());
        } else {
            EXPECT_EQ(SendUntil(s.frame, s.expected.size()), s.expected);
        }
    }
    EXPECT_EQ(quborfid_drv::GetKeyCode(handle, &number, id), 1);
}

TEST_F(QuboRfidTest, SilentReaderIsLostAndFoundAgain)
{
    Start();
    EXPECT_EQ(SendUntil(Report({1, 2, 3, 4, 5, 6, 7, 8}), 1), (Script{User(CARD_IN)}));
    clock.Advance(2001);
    EXPECT_EQ(Next(2), (Script{User(LOST), User(REACHED)}));  // a fixed port reopens at once
    EXPECT_TRUE(StatusFileIs("uid.status", "OK"));
    int16_t number = 0;
    EXPECT_EQ(quborfid_drv::GetKeyCode(handle, &number, nullptr), 1);  // forgotten, no card out
    // The same card counts as new after the loss.
    EXPECT_EQ(SendUntil(Report({1, 2, 3, 4, 5, 6, 7, 8}), 1), (Script{User(CARD_IN)}));
}

TEST(QuboRfidFold, Vector)
{
    uint8_t id[7];
    quborfid_drv::FoldId({1, 2, 3, 4, 5, 6, 7, 8}, id);
    EXPECT_EQ(Bytes(id, id + 7), (Bytes{0x08, 0x07, 0x06, 0x01, 0x03, 0x02, 0x01}));
    EXPECT_EQ(quborfid_drv::Init(nullptr, 1, 2, 3, 4), nullptr);
    EXPECT_EQ(quborfid_drv::GetKeyCode(nullptr, nullptr, id), -1);
}

} // namespace
