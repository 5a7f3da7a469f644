// The keyboard message layer and the serial button keyboard driver against
// a scripted keyboard on a pseudo-terminal: keys, the electronic key in its
// reader, commands, a lost keyboard, a refused reset and the port search.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/DriverTestBase.h"
#include "support/InputEventLog.h"
#include "support/KeyboardPeer.h"
#include "terminal/drv/HID/KeyboardTKP1/keasyserial.h"
#include "terminal/drv/HID/KeyboardTKP1/keyboard_drv.h"

namespace {

using Script = std::vector<InputEvent>;

// CRC-16/ARC bit by bit, as the keyboard computes it.
uint16_t Arc(const Bytes& bytes)
{
    // Starts at zero and works from the low bit, with 0xA001 as the reversed polynomial. The
    // single byte 0x01 gives 0xC0C1. Computing it here keeps the expected frames independent of
    // the driver's own checksum code.
    uint16_t crc = 0;
    for (uint8_t b : bytes) {
        crc ^= b;
        for (int i = 0; i < 8; ++i)
            crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : static_cast<uint16_t>(crc >> 1);
    }
    return crc;
}

Bytes WithArc(Bytes frame)
{
    const uint16_t crc = Arc(frame);
    // The low byte goes first: 0xC0C1 is sent as C1 C0.
    frame.push_back(static_cast<uint8_t>(crc & 0xFF));
    frame.push_back(static_cast<uint8_t>(crc >> 8));
    return frame;
}

TEST(KeyboardFrame, FramesAndChecksums)
{
    // The second byte of a frame is its whole length: start byte, length, command, data and
    // checksum. That makes 5 without data and 6 with one byte of data, or 4 when the two checksum
    // bytes are left out.
    keasyserial::TLinkConfig arc{0xFC, keasyserial::CRC_ARC};
    keasyserial::TMessage status;
    status.Command = 0x11;
    EXPECT_EQ(keasyserial::Frame(arc, status), WithArc({0xFC, 0x05, 0x11}));
    keasyserial::TMessage beep;
    beep.Command = 0xB0;
    beep.Data = {0x02};
    EXPECT_EQ(keasyserial::Frame(arc, beep), WithArc({0xFC, 0x06, 0xB0, 0x02}));
    EXPECT_EQ(keasyserial::Frame({0xFC, keasyserial::CRC_NONE}, beep), (Bytes{0xFC, 0x04, 0xB0, 0x02}));
    keasyserial::TMessage tooLong;
    // 251 bytes of data and 5 of overhead make 256, one more than the length byte can hold.
    // Framing then yields nothing, and sending reports -1.
    tooLong.Data.resize(251);
    EXPECT_TRUE(keasyserial::Frame(arc, tooLong).empty());
    drv::TBufferLink link;
    EXPECT_EQ(keasyserial::SendMessage(link, arc, tooLong), -1);
}

TEST(KeyboardFrame, Receive)
{
    const Bytes reply = WithArc({0xFC, 0x07, 0x12, 0x01, 0x09});
    Bytes badCrc = reply;
    // Flips one bit of the checksum and leaves the data intact, so the same bytes pass once
    // checking is switched off.
    badCrc.back() ^= 0x01;
    // A positive result is the length of the frame; -2 means that no complete frame was found and
    // -3 that the checksum did not hold. Up to 50 bytes of noise are skipped before the start
    // byte, and one more makes the search give up.
    struct Case {
        const char* name;
        Bytes input;
        int crcType;
        int result;
        size_t dataLength;
    } cases[] = {
        {"reply", reply, keasyserial::CRC_ARC, 7, 2},
        {"noise of 50 before", [&] { Bytes b(50, 0x13); b.insert(b.end(), reply.begin(), reply.end()); return b; }(),
         keasyserial::CRC_ARC, 7, 2},
        {"noise of 51 before", [&] { Bytes b(51, 0x13); b.insert(b.end(), reply.begin(), reply.end()); return b; }(),
         keasyserial::CRC_ARC, -2, 0},
        {"nothing waiting", {}, keasyserial::CRC_ARC, -2, 0},
        {"wrong checksum", badCrc, keasyserial::CRC_ARC, -3, 0},
        {"wrong checksum not checked", badCrc, keasyserial::CRC_ARC | keasyserial::CRC_NOT_CHECKED, 7, 2},
        {"no data", WithArc({0xFC, 0x05, 0x50}), keasyserial::CRC_ARC, 5, 0},
        {"length below the overhead", {0xFC, 0x03, 0x50, 0x00, 0x00}, keasyserial::CRC_ARC, -2, 0},
        {"incomplete", Bytes(reply.begin(), reply.begin() + 5), keasyserial::CRC_ARC, -2, 0},
        {"no checksum selected", reply, 0, -3, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        drv::TBufferLink link(k.input);
        keasyserial::TMessage m;
        // A marker that no input carries, to show that a failed receive leaves the caller's
        // message untouched.
        m.Command = 0x77;
        EXPECT_EQ(keasyserial::ReceiveMessage(link, {0xFC, k.crcType}, m), k.result);
        if (k.result > 0) {
            EXPECT_EQ(m.Data.size(), k.dataLength);
        } else {
            EXPECT_EQ(m.Command, 0x77);  // left as it was
        }
    }
}

enum : int { KEY_DOWN = 0x21001, KEY_UP = 0x21002, KEY_IN = 0x102002, KEY_OUT = 0x102004 };

class KeyboardTest : public ::testing::Test, public DriverTestBase {
protected:
    // Runs before the members go, so the driver stops while its peer and log still exist. One test
    // has already destroyed the driver and left a null handle here.
    ~KeyboardTest() override { keyboard_drv::Destroy(handle); }

    void Start(const std::string& port)
    {
        // The 80, 5 and 0 are the timing settings, which the keyboard must get back as the data of
        // the 0xA0 command.
        handle = keyboard_drv::Init(port.c_str(), &keyboard_drv::KeyboardKeyCodes(), KEY_DOWN, KEY_UP, KEY_DOWN,
                                    KEY_IN, KEY_OUT, nullptr, 80, 5, 0);
        ASSERT_NE(handle, nullptr);
    }
    // Started and polling the peer.
    void Running()
    {
        // Waits for the start event before taking the log, so that event cannot turn up later
        // among the keys of a test. The member `taken` starts at 1 to account for it.
        Start(kb.Path());
        ASSERT_TRUE(log.WaitFor(User(KEY_DOWN, 0, 0)));  // not yet reached, at start
        EXPECT_TRUE(StatusFileIs("keyboard.status", "OK"));
        EXPECT_TRUE(StatusFileIs("keyboard.version", "1.1"));
        log.Take();
    }
    Script Next(size_t n)
    {
        // WaitEvents counts from the start of the log, while Take hands out only what was not
        // taken before. `taken` joins the two: after the start event and two keys, a wait for one
        // more is a wait for four.
        EXPECT_TRUE(log.WaitEvents(taken + n));
        Script events = log.Take();
        taken += events.size();
        return events;
    }
    // Counts the log lines that contain the text and wants exactly n, so a message repeated on
    // every try fails as well as a missing one.
    bool LoggedCount(const std::string& line, size_t n)
    {
        size_t count = 0;
        for (const std::string& l : app.LogLines())
            count += l.find(line) != std::string::npos ? 1 : 0;
        return count == n;
    }

    KeyboardPeer kb;
    InputEventLog log;
    keyboard_drv::ThInst handle = nullptr;
    size_t taken = 1;
};

TEST_F(KeyboardTest, KeysAndCommands)
{
    Running();
    // Reset then the timing settings, at start.
    ASSERT_GE(kb.Commands().size(), 2u);
    EXPECT_EQ(kb.Commands()[0], (Bytes{0xC0}));
    EXPECT_EQ(kb.Commands()[1], (Bytes{0xA0, 80, 5, 0}));

    struct Step {
        const char* name;
        int action;  // 0 press, 1 release, 2 both in one reply
        uint8_t key;
        // Key numbers start at 1 and run through rows of eight: 8 * 3 + 2 + 1 = 27 is cell (3, 2).
        // Key 40 would be (4, 7) by that rule, but the map gives it (5, 8). A number without a
        // button still posts an event, with the cell (0, 0).
        Script expected;
    } steps[] = {
        {"bet cell", 0, 8 * 3 + 2 + 1, {User(KEY_DOWN, 3, 2)}},
        {"its release", 1, 8 * 3 + 2 + 1, {User(KEY_UP, 3, 2)}},
        {"function key in one reply", 2, 209, {User(KEY_DOWN, 110, 110), User(KEY_UP, 110, 110)}},
        {"unused key", 0, 250, {User(KEY_DOWN, 0, 0)}},
        {"row of several keys", 0, 40, {User(KEY_DOWN, 5, 8)}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        if (s.action == 0)
            kb.Press(s.key);
        else if (s.action == 1)
            kb.Release(s.key);
        else
            kb.Click(s.key);
        EXPECT_EQ(Next(s.expected.size()), s.expected);
    }

    // Leaves the commands sent at start out of the comparison.
    const size_t before = kb.Commands().size();
    keyboard_drv::Beep(handle, 2);
    keyboard_drv::EnableAutoBeep(handle);
    keyboard_drv::DisableAutoBeep(handle);
    keyboard_drv::Reset(handle);
    // The first reset was sent at start, so the second one is the last command queued here; once
    // it arrives, the three before it have too.
    ASSERT_TRUE(kb.peer.WaitCount([](const Bytes& f) { return f[2] == 0xC0; }, 2));
    const std::vector<Bytes> commands = kb.Commands();
    EXPECT_EQ(std::vector<Bytes>(commands.begin() + static_cast<long>(before), commands.end()),
              (std::vector<Bytes>{{0xB0, 0x02}, {0xE0}, {0xD0}, {0xC0}}));
    EXPECT_EQ(keyboard_drv::Beep(nullptr, 1), -1);
}

TEST_F(KeyboardTest, ElectronicKeyInTheReader)
{
    Running();
    // Begins at a value other than the 0 expected later, so the test sees that the number is
    // really written. GetKeyCode returns 1 with no key in the reader, 0 with one, and -1 for null
    // arguments.
    int16_t number = 7;
    uint8_t id[7] = {};
    EXPECT_EQ(keyboard_drv::GetKeyCode(handle, &number, id), 1);
    EXPECT_EQ(keyboard_drv::GetKeyCode(handle, nullptr, nullptr), -1);
    EXPECT_EQ(keyboard_drv::GetKeyCode(nullptr, &number, id), -1);

    kb.InsertKey({1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(Next(1), (Script{User(KEY_IN, 0)}));  // no key list: an unknown key
    EXPECT_EQ(keyboard_drv::GetKeyCode(handle, &number, id), 0);
    EXPECT_EQ(number, 0);
    // The driver hands out the id with its bytes in the reverse of the order in which the key gave
    // them.
    EXPECT_EQ(Bytes(id, id + 7), (Bytes{7, 6, 5, 4, 3, 2, 1}));
    // Further replies with the key in the reader post nothing.
    const size_t polls = kb.StatusRequests();
    // Three more status requests mean that the driver has gone on polling with the key in place;
    // only its arrival may post an event.
    ASSERT_TRUE(kb.peer.WaitCount([](const Bytes& f) { return f[2] == 0x11; }, polls + 3));
    EXPECT_TRUE(log.Take().empty());

    kb.RemoveKey();
    EXPECT_EQ(Next(1), (Script{User(KEY_OUT, 0)}));
    EXPECT_EQ(keyboard_drv::GetKeyCode(handle, &number, id), 1);
}

TEST_F(KeyboardTest, LostKeyboardIsReportedAndFoundAgain)
{
    Running();
    kb.peer.SetSilent(true);
    const size_t polls = kb.StatusRequests();
    // A silent peer still records what it receives. Waiting for a request sent after the silence
    // began ensures that the time added next counts against one left unanswered.
    ASSERT_TRUE(kb.peer.WaitCount([](const Bytes& f) { return f[2] == 0x11; }, polls + 1));
    clock.Advance(1501);
    // Losing the keyboard posts the same (0, 0) event as the start, when it was not yet reached.
    EXPECT_EQ(Next(1), (Script{User(KEY_DOWN, 0, 0)}));
    EXPECT_TRUE(StatusFileIs("keyboard.status", "ERROR"));
    kb.peer.SetSilent(false);
    EXPECT_TRUE(StatusFileIs("keyboard.status", "OK"));
    EXPECT_TRUE(LoggedCount("keyboard1: Communication error!", 1));
    // Once at start and once on its return.
    EXPECT_TRUE(LoggedCount("keyboard1: Communication OK!", 2));
    // 8 * 1 + 0 + 1 = 9 is cell (1, 0), so keys work again after the loss.
    kb.Press(9);
    EXPECT_EQ(Next(1), (Script{User(KEY_DOWN, 1, 0)}));
}

TEST_F(KeyboardTest, NoKeyboardAndRefusedReset)
{
    // Silenced before the driver starts, so that not even the first request is answered.
    kb.peer.SetSilent(true);
    Start(kb.Path());
    ASSERT_TRUE(log.WaitFor(User(KEY_DOWN, 0, 0)));
    const size_t polls = kb.StatusRequests();
    ASSERT_TRUE(kb.peer.WaitCount([](const Bytes& f) { return f[2] == 0x11; }, polls + 1));
    clock.Advance(1501);
    // Further requests show that the driver keeps trying after the timeout, while the error line
    // and the event count stay at one.
    ASSERT_TRUE(kb.peer.WaitCount([](const Bytes& f) { return f[2] == 0x11; }, polls + 3));
    EXPECT_TRUE(LoggedCount("keyboard1: Communication error!", 1));  // once, not per try
    EXPECT_EQ(log.Events().size(), 1u);

    // A keyboard that answers the status but never the reset.
    kb.answerResets = false;
    kb.peer.SetSilent(false);
    ASSERT_TRUE(kb.peer.WaitCount([](const Bytes& f) { return f[2] == 0xC0; }, 1));
    clock.Advance(1501);
    // The line is logged some time after the clock has moved, so this looks for it every
    // millisecond, up to 5000 times.
    for (int i = 0; i < 5000 && !LoggedCount("keyboard1: stateResetKeyboard, timeout.", 1); ++i)
        usleep(1000);
    EXPECT_TRUE(LoggedCount("keyboard1: stateResetKeyboard, timeout.", 1));
    EXPECT_TRUE(log.WaitEvents(2));
}

TEST_F(KeyboardTest, PortSearchSkipsABusyPort)
{
    KeyboardPeer busy;
    // Holding the terminal open makes the port busy. O_NOCTTY keeps it from becoming the
    // controlling terminal of the test program.
    const int holder = open(busy.Path().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(holder, 0);
    // The busy port comes first, so the search has to pass it to reach the free one. It must do so
    // without sending it a single frame.
    drv::SetAutoPortCandidates({busy.Path(), kb.Path()});
    Start("AUTO");
    EXPECT_TRUE(StatusFileIs("keyboard.port", "A:" + kb.Path()));
    EXPECT_TRUE(StatusFileIs("keyboard.status", "OK"));
    EXPECT_EQ(busy.peer.Frames().size(), 0u);
    keyboard_drv::Destroy(handle);
    // Cleared so that the destructor does not destroy the same driver a second time.
    handle = nullptr;
    // The candidates are set outside the driver's handle, so they are emptied here rather than
    // left for later tests.
    drv::SetAutoPortCandidates({});
    close(holder);
    EXPECT_EQ(keyboard_drv::Init(nullptr, &keyboard_drv::KeyboardKeyCodes(), 1, 2, 1, 3, 4, nullptr, 0, 0, 0), nullptr);
    EXPECT_EQ(keyboard_drv::Init("AUTO", nullptr, 1, 2, 1, 3, 4, nullptr, 0, 0, 0), nullptr);
}

TEST(KeyMaps, RulesAndRows)
{
    // The same key number means different buttons from map to map: 207 is cell (25, 6) in the
    // first, 118 in FYO's and 222 in FYOV2's. Two equal values stand for a function button, two
    // different ones mostly for a cell. A driver given the wrong map would therefore still post
    // events, only for other buttons.
    struct Case {
        const keyboard_drv::TKeyMap& map;
        int key;
        int16_t a, b;
    } cases[] = {
        {keyboard_drv::KeyboardKeyCodes(), 8 * 25 + 6 + 1, 25, 6},
        {keyboard_drv::KeyboardKeyCodes(), 225, 210, 210},
        {keyboard_drv::KeyboardKeyCodes(), 0, 0, 0},
        {keyboard_drv::TrivexaKeyCodes(), 8 * 24 + 4, 25, 5},
        {keyboard_drv::TrivexaKeyCodes(), 190, 25, 1},
        {keyboard_drv::TrivexaKeyCodes(), 30, 220, 220},
        {keyboard_drv::FYOKeyCodes(), 8 * 24 + 5, 24, 6},
        {keyboard_drv::FYOKeyCodes(), 207, 118, 118},
        {keyboard_drv::FYOKeyCodes(), 214, 222, 222},
        {keyboard_drv::FYOV2KeyCodes(), 206, 111, 111},
        {keyboard_drv::FYOV2KeyCodes(), 207, 222, 222},
        {keyboard_drv::FYOV2KeyCodes(), 214, 226, 226},
        {keyboard_drv::FYOV2KeyCodes(), 4, 0, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.key);
        EXPECT_EQ(k.map.Row[k.key][0], k.a);
        EXPECT_EQ(k.map.Row[k.key][1], k.b);
    }
}

} // namespace
