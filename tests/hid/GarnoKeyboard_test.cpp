// The GARNO keyboard driver against a scripted keyboard on a
// pseudo-terminal: the frames at start, the queued lamp, progress-bar and
// door frames with their check bytes, key bytes turned into key events,
// a port that is lost or never opens, and the key map.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/DriverTestBase.h"
#include "support/GarnoFrames.h"
#include "support/InputEventLog.h"
#include "support/PtyPeer.h"
#include "terminal/drv/HID/Garno/key_garno_drv.h"

namespace {

constexpr int KEY_DOWN = 0x20801;

// Builds the expected lamp frame: the head byte, 32 lamp bytes and a check byte, which is the low
// six bits of the sum of the 33 bytes before it. With all lamps off that is 0x0F; with 0x01 at
// index 30 it is 0x10. An index must lie in 0 to 31, as 32 would land on the check byte.
Bytes Lamps(std::vector<std::pair<int, uint8_t>> set)
{
    Bytes frame(34, 0);
    frame[0] = 0x0F;
    for (auto [index, value] : set)
        frame[1 + index] = value;
    unsigned sum = 0;
    for (int i = 0; i < 33; ++i)
        sum += frame[i];
    frame[33] = static_cast<uint8_t>(sum & 0x3F);
    return frame;
}

class GarnoKeyboardTest : public ::testing::Test, public DriverTestBase {
protected:
    // The destructor body runs before the members are destroyed, so the driver is gone before the
    // terminal and the event log it works with.
    ~GarnoKeyboardTest() override { key_garno_drv::Destroy(keyboard); }
    void Start(const std::string& port)
    {
        keyboard = key_garno_drv::Init(port.c_str(), KEY_DOWN, 0x20802, KEY_DOWN);
        ASSERT_NE(keyboard, nullptr);
    }
    // The frames after the first `skip`, once `count` came in all.
    std::vector<Bytes> FramesFrom(size_t skip, size_t count)
    {
        // The count covers all frames since the start, not just new ones. If the wait fails, fewer
        // than `skip` frames may be there, and the min below keeps the range valid.
        EXPECT_TRUE(peer->WaitCount([](const Bytes&) { return true; }, count));
        const std::vector<Bytes> all = peer->Frames();
        return std::vector<Bytes>(all.begin() + std::min(skip, all.size()), all.end());
    }

    // The scripted keyboard records frames and never answers. It is held by pointer so that a test
    // can take it away while the driver runs.
    std::unique_ptr<PtyPeer> peer =
        std::make_unique<PtyPeer>(GarnoFrame, [](const Bytes&) { return Bytes{}; });
    InputEventLog log;
    key_garno_drv::ThInst keyboard = nullptr;
};

TEST_F(GarnoKeyboardTest, FramesWithTheirCheckBytes)
{
    Start(peer->Path());
    // All lamps off and a full bar at start.
    EXPECT_EQ(FramesFrom(0, 2), (std::vector<Bytes>{Lamps({}), {0x8F, 0xA8, 0xB7}}));
    EXPECT_TRUE(StatusFileIs("keyboard.status", "OK"));
    EXPECT_TRUE(StatusFileIs("keyboard.version", "0.9"));

    // The cases build on each other, because the driver keeps the lamp states between frames. Lamp
    // 61 sets byte 30 to 0x01, lamp 62 adds 0x10 to make 0x11, and choosing chip 3 turns 62 off
    // again and leaves 0x01. The bar sends 0x80 plus 40 steps for 100 percent, so 50 gives 0x80 +
    // 20 = 0x94. Its check byte is 0x80 plus the low six bits of the sum: 0x8F + 0x94 = 0x123
    // gives 0xA3.
    struct Case {
        const char* name;
        int (*queue)(key_garno_drv::ThInst);
        Bytes frame;
    } cases[] = {
        {"empty bar", [](key_garno_drv::ThInst h) { return key_garno_drv::ProgressBarUpdate(h, 0); }, {0x8F, 0x80, 0x8F}},
        {"half a bar", [](key_garno_drv::ThInst h) { return key_garno_drv::ProgressBarUpdate(h, 50); }, {0x8F, 0x94, 0xA3}},
        {"small door", key_garno_drv::Motor1Command, {0x4F, 0x49, 0x58}},
        {"big door", key_garno_drv::Motor2Command, {0x4F, 0x4A, 0x59}},
        {"third output", key_garno_drv::Led1Command, {0x4F, 0x4C}},
        {"lamp 61 red", [](key_garno_drv::ThInst h) {
             key_garno_drv::SetLed(h, 61, 1, -1, -1);
             return key_garno_drv::LedsUpdate(h);
         }, Lamps({{30, 0x01}})},
        {"lamp 62 green, a 2 changes nothing", [](key_garno_drv::ThInst h) {
             key_garno_drv::SetLed(h, 62, 2, 1, 2);
             return key_garno_drv::LedsUpdate(h);
         }, Lamps({{30, 0x11}})},
        {"chip 3: lamp 60 on, 62 58 59 off", [](key_garno_drv::ThInst h) { return key_garno_drv::SetSelectedChip(h, 3); },
         Lamps({{29, 0x18}, {30, 0x01}})},
    };
    // Starts after the two frames sent at start; each case must then add exactly one.
    size_t sent = 2;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ASSERT_EQ(k.queue(keyboard), 0);
        EXPECT_EQ(FramesFrom(sent, sent + 1), (std::vector<Bytes>{k.frame}));
        ++sent;
    }
    // Values out of range queue nothing.
    EXPECT_EQ(key_garno_drv::ProgressBarUpdate(keyboard, 101), -1);
    EXPECT_EQ(key_garno_drv::ProgressBarUpdate(keyboard, -1), -1);
    EXPECT_EQ(key_garno_drv::SetSelectedChip(keyboard, 4), -1);
    EXPECT_EQ(key_garno_drv::SetLed(keyboard, 65, 1, 1, 1), -1);
    EXPECT_EQ(key_garno_drv::Motor1Command(nullptr), -1);
    // A valid command goes last: its frame arriving next shows that the refused calls left nothing
    // in the queue before it.
    ASSERT_EQ(key_garno_drv::Led1Command(keyboard), 0);
    EXPECT_EQ(FramesFrom(sent, sent + 1), (std::vector<Bytes>{{0x4F, 0x4C}}));
}

TEST_F(GarnoKeyboardTest, KeyBytesBecomeKeyPresses)
{
    Start(peer->Path());
    // Two keys together, the same cell twice; then a function key.
    peer->Send({30, 66, 156});
    // Key 24 is cell (3, 6) and x rises by 2 per key, so key 30 gives 3 + 2 * 6 = 15; key 66 is
    // mapped to the same cell. Each byte posts one press and no release.
    ASSERT_TRUE(log.WaitEvents(3));
    EXPECT_EQ(log.Take(), (std::vector<InputEvent>{User(KEY_DOWN, 15, 6), User(KEY_DOWN, 15, 6),
                                                   User(KEY_DOWN, 218, 218)}));
    // A lost keyboard is not noticed: frames are dropped, nothing is posted.
    peer.reset();
    // A 0 means only that the command was queued, not that it reached a keyboard.
    EXPECT_EQ(key_garno_drv::Motor2Command(keyboard), 0);
    EXPECT_EQ(key_garno_drv::ProgressBarUpdate(keyboard, 10), 0);
    EXPECT_TRUE(log.Take().empty());
}

TEST_F(GarnoKeyboardTest, PortThatDoesNotOpen)
{
    Start("/dev/no-such-keyboard");
    // Init still returns a handle for a port that cannot be opened, and commands on it are
    // accepted. Only a null port name gives no handle.
    EXPECT_EQ(key_garno_drv::Motor1Command(keyboard), 0);
    EXPECT_EQ(key_garno_drv::Init(nullptr, KEY_DOWN, 0, 0), nullptr);
}

TEST(GarnoKeyMap, Rows)
{
    const keyboard_drv::TKeyMap& map = key_garno_drv::KeyboardKeyCodes();
    // The rows sit at the edges of the runs in the map, where a shift by one would show: keys 0 to
    // 11 go from x = 1 to 1 + 2 * 11 = 23, and key 12 starts again at 1.
    struct Row {
        int key, a, b;
    } rows[] = {{0, 1, 2},    {11, 23, 2},  {12, 1, 4},   {24, 3, 6},     {34, 23, 6},   {35, 2, 2},
                {65, 14, 6},  {66, 15, 6},  {67, 18, 6},  {70, 24, 6},    {71, 1, 1},    {142, 24, 5},
                {143, 25, 1}, {155, 0, 3},  {156, 218, 218}, {167, 224, 224}, {168, 20, 6}, {169, 21, 8},
                {170, 1, 1},  {250, 1, 1},  {251, 0, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        EXPECT_EQ(map.Row[r.key][0], r.a);
        EXPECT_EQ(map.Row[r.key][1], r.b);
    }
    // 0 and 37 take indices 1 and 2, 36 moves up by two to 38, and 40 keeps its number.
    EXPECT_EQ(key_garno_drv::NumberToLedIndex(0), 1);
    EXPECT_EQ(key_garno_drv::NumberToLedIndex(37), 2);
    EXPECT_EQ(key_garno_drv::NumberToLedIndex(36), 38);
    EXPECT_EQ(key_garno_drv::NumberToLedIndex(40), 40);
}

} // namespace
