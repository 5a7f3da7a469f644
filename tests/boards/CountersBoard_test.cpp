// The counters/switches/battery board: its hex-text link on chosen bytes,
// and the driver against a scripted board on a pseudo-terminal with the
// station clock moved by hand.
#include <gtest/gtest.h>

#include <thread>

#include "support/CountersBoard.h"
#include "support/DriverTestBase.h"
#include "support/WaitFor.h"
#include "terminal/drv/system/DovUvUza/cntsw_serial.h"
#include "terminal/drv/system/DovUvUza/dovuvuza_drv.h"

namespace {

Bytes Wire(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

std::string Upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(toupper(c));
    return text;
}

TEST(CountersLink, FrameVectors)
{
    drv::TBufferLink wire;
    cntswserial::TLink link(wire, coinsserial::CRC_KERMIT);
    cntswserial::TMessage poll(0x10, 7);
    EXPECT_EQ(link.BuildFrame(poll), (Bytes{0x05, 0x10, 0x07, 0x93, 0xD8}));
    EXPECT_EQ(link.SendMessage(poll), 11);
    EXPECT_EQ(wire.Written(), Wire("05100793d8\r"));
    EXPECT_EQ(link.BuildFrame(cntswserial::TMessage(0x09, 1, {5, 7, 0})), CountersBoard::Frame(0x09, 1, {5, 7, 0}));
    EXPECT_EQ(link.SendMessage(cntswserial::TMessage(0x09, 2, Bytes(123, 1))), 2 * 128 + 1);
    size_t written = wire.Written().size();
    EXPECT_EQ(link.SendMessage(cntswserial::TMessage(0x09, 3, Bytes(124, 1))), -1);
    EXPECT_EQ(wire.Written().size(), written) << "a refused message writes nothing";
}

TEST(CountersLink, ReceiveCases)
{
    const std::string idOnly = CountersBoard::Text(CountersBoard::Frame(0x11, 9, {}));
    const std::string status = CountersBoard::Text(CountersBoard::Frame(0x0F, 4, {0xF1}));
    std::string corrupt = status;
    corrupt[corrupt.size() - 2] = corrupt[corrupt.size() - 2] == '0' ? '1' : '0';
    struct Case {
        const char* name;
        std::string input;
        int result;
        uint8_t command;
        Bytes data;
    } cases[] = {
        {"only the sequence id", idOnly, 5, 0x11, {9}},
        {"id and data", status, 6, 0x0F, {4, 0xF1}},
        {"upper-case digits", Upper(status), 6, 0x0F, {4, 0xF1}},
        {"four bytes: no data", "040f2222\r", -3, 0, {0xAA}},
        {"nothing", "", -2, 0, {0xAA}},
        {"length 0", "00\r", -2, 0, {0xAA}},
        {"length over the buffer", "81" + std::string(2 * 128, '0') + "\r", -2, 0, {0xAA}},
        {"not a hex digit", "06" + std::string("0fzz") + "000000\r", -2, 0, {0xAA}},
        {"cut short", status.substr(0, 7), -2, 0, {0xAA}},
        {"wrong checksum", corrupt, -3, 0, {0xAA}},
    };
    for (const Case& c : cases) {
        drv::TBufferLink wire(Wire(c.input + "7f7f\r"));
        cntswserial::TLink link(wire, coinsserial::CRC_KERMIT);
        cntswserial::TMessage message(0x33, 9, {0xAA});
        EXPECT_EQ(link.ReceiveMessage(message, 0), c.result) << c.name;
        if (c.result > 0) {
            EXPECT_EQ(message.Command, c.command) << c.name;
            EXPECT_EQ(message.seq_id, 9) << c.name << ": the request's id stays";
            EXPECT_EQ(wire.Remaining(), 0u) << c.name << ": what follows the answer is drained";
        } else {
            EXPECT_EQ(message.Command, 0x33) << c.name << ": left as it was";
        }
        EXPECT_EQ(message.Data, c.result > 0 ? c.data : Bytes{0xAA}) << c.name;
    }

    // A frame of four bytes or less carries no data (checksum not compared).
    drv::TBufferLink shortFrame(Wire("040f0000\r"));
    cntswserial::TLink unchecked(shortFrame, coinsserial::CRC_KERMIT | coinsserial::CRC_NOT_CHECKED);
    cntswserial::TMessage message(0x33, 1, {0xAA});
    EXPECT_EQ(unchecked.ReceiveMessage(message, 0), 4);
    EXPECT_EQ(message.Command, 0x0F);
    EXPECT_TRUE(message.Data.empty());
}

enum CountersEvent : int {
    CS_DOOR = 401,
    CS_BUSY,
    CS_DONE,
    CS_COMM_OK,
    CS_COMM_ERROR,
    CS_COUNTERS_OK,
    CS_COUNTERS_ERROR,
};

enum : uint8_t {
    GET_ID = 0x01,
    SET_CFG = 0x03,
    SET_RTC = 0x06,
    INC_CNT = 0x09,
    CLR_CNT = 0x0A,
    EN_CNT = 0x0C,
    GET_SW = 0x0F,
    GET_SW_EV = 0x10,
};

class CountersBoardTest : public ::testing::Test, public DriverTestBase {
protected:
    dovuvuzadrv::TDovUvUza Init(const std::string& port)
    {
        return dovuvuzadrv::Init(port, true, 50, CS_DOOR, CS_BUSY, CS_DONE, CS_COMM_OK, CS_COMM_ERROR, CS_COUNTERS_OK,
                                 CS_COUNTERS_ERROR);
    }
    void Start()
    {
        handle = Init(board.Path());
        ASSERT_NE(handle, nullptr);
        ASSERT_TRUE(events.WaitCount(CS_COMM_OK, 1));
        ASSERT_TRUE(board.WaitSent(GET_SW, 1));
        Polls();
    }
    void TearDown() override { dovuvuzadrv::Destroy(handle); }

    void Polls(size_t more = 2)
    {
        ASSERT_TRUE(board.WaitSent(GET_SW_EV, board.Sent(GET_SW_EV) + more));
    }
    std::vector<intptr_t> DoorCodes()
    {
        std::vector<intptr_t> codes;
        for (const UserEvent& e : events.Events(CS_DOOR))
            codes.push_back(e.data1);
        return codes;
    }
    // The ids the board saw for this command, in order.
    std::vector<uint8_t> Ids(uint8_t command)
    {
        std::vector<uint8_t> ids;
        for (const auto& r : board.Requests())
            if (r.Command == command)
                ids.push_back(r.Seq);
        return ids;
    }

    CountersBoard board;
    dovuvuzadrv::TDovUvUza handle = nullptr;
};

TEST_F(CountersBoardTest, StartSetsTheBoardUp)
{
    Start();
    EXPECT_TRUE(StatusFileIs("switches.version", "2021-03-14"));
    EXPECT_TRUE(StatusFileIs("counters.status", "OK"));
    std::vector<uint8_t> order;
    for (const auto& r : board.Requests())
        if (r.Command != GET_SW_EV && r.Command != 0x11 && r.Command != 0x12 && r.Command != 0x0B)
            order.push_back(r.Command);
    EXPECT_EQ(order, (std::vector<uint8_t>{GET_ID, 0x05, 0x07, SET_RTC, SET_CFG, EN_CNT, GET_SW}));
    for (const auto& r : board.Requests()) {
        if (r.Command == SET_CFG) {
            EXPECT_EQ(r.Data, (Bytes{1, 50}));
        }
        if (r.Command == SET_RTC) {
            EXPECT_EQ(r.Data.size(), 6u);
        }
    }
    EXPECT_EQ(dovuvuzadrv::GetSwitchStatus(handle), 0xF0) << "doors closed, keys released";
    EXPECT_EQ(events.Count(CS_COMM_ERROR), 0u);
    EXPECT_EQ(dovuvuzadrv::GetSwitchStatus(nullptr), 0);
    EXPECT_EQ(dovuvuzadrv::CounterIncrement(nullptr, 0, 1), -1);
    EXPECT_EQ(dovuvuzadrv::Init("", true, 50, 1, 2, 3, 4, 5, 6, 7), nullptr);
}

TEST_F(CountersBoardTest, SwitchChangesPostTheirCodes)
{
    Start();
    const time_t boardTime = [] {
        struct tm t {};
        t.tm_year = 126, t.tm_mon = 11, t.tm_mday = 14, t.tm_hour = 3, t.tm_min = 4, t.tm_sec = 5, t.tm_isdst = -1;
        return mktime(&t);
    }();
    struct Row {
        const char* name;
        uint8_t inputs;
        std::vector<intptr_t> codes;
    } rows[] = {
        {"big door opens", 0xF1, {0x20009}},
        {"deposit box door opens", 0xF3, {0x20011}},
        {"both close", 0xF0, {0x2000A, 0x20012}},
        {"power-save input posts no door code", 0xF8, {}},
        {"key CLEAR pressed", 0xE8, {0x20029}},
        {"key CLEAR released", 0xF8, {0x2002A}},
        {"logic door opens as START is pressed: rising edges first", 0x74, {0x20019, 0x20041}},
    };
    for (const Row& row : rows) {
        events.Clear();
        board.SetSwitches(row.inputs);
        ASSERT_TRUE(WaitFor([&] { return dovuvuzadrv::GetSwitchStatus(handle) == row.inputs; })) << row.name;
        Polls();
        EXPECT_EQ(DoorCodes(), row.codes) << row.name;
        for (const UserEvent& e : events.Events(CS_DOOR))
            EXPECT_EQ(e.data2, static_cast<intptr_t>(boardTime)) << row.name << ": the board's time of the change";
    }

    // A change the event buffer missed shows when the inputs are read.
    events.Clear();
    board.SetSwitchesQuietly(0x75);
    ASSERT_EQ(dovuvuzadrv::FetchSwitchStatus(handle), 0);
    ASSERT_TRUE(events.WaitCount(CS_DOOR, 1));
    EXPECT_EQ(DoorCodes(), (std::vector<intptr_t>{0x20009}));
}

TEST_F(CountersBoardTest, CounterPulsesCountOnce)
{
    Start();
    EXPECT_EQ(dovuvuzadrv::CounterIncrement(handle, 8, 1), -1);
    EXPECT_EQ(dovuvuzadrv::CounterIncrement(handle, 0, 0), -1);
    EXPECT_EQ(dovuvuzadrv::RepositionCounter(3), 5);

    ASSERT_EQ(dovuvuzadrv::CounterIncrement(handle, 3, 7), 0);
    ASSERT_TRUE(WaitFor([&] { return board.Pulses(5) == 7; })) << "counter 3 sits at board position 5";

    // The answer gets lost: the repeat the board calls a duplicate is not sent forever, nor counted twice.
    board.LoseAnswerOnce(INC_CNT);
    ASSERT_EQ(dovuvuzadrv::CounterIncrement(handle, 1, 4), 0);
    // The board takes the request's id for a repeat of the frame before: the request goes again under a new id.
    board.DuplicateOnce(INC_CNT);
    ASSERT_EQ(dovuvuzadrv::CounterIncrement(handle, 2, 5), 0);
    // A request the board keeps refusing is given up, and what follows still goes.
    board.Refuse(CLR_CNT);
    ASSERT_EQ(dovuvuzadrv::CounterClear(handle, 0), 0);
    ASSERT_EQ(dovuvuzadrv::CounterIncrement(handle, 6, 2), 0);
    ASSERT_TRUE(WaitFor([&] { return board.Pulses(4) == 2; }));
    Polls();
    EXPECT_EQ(board.Pulses(1), 4);
    EXPECT_EQ(board.Pulses(2), 5);
    auto ids = Ids(INC_CNT);
    EXPECT_EQ(ids.size(), 6u) << "7, 4 (sent twice), 5 (twice: a new id), 2";
    EXPECT_EQ(board.Sent(CLR_CNT), 10u);
    EXPECT_EQ(app.CountLog("DovUvUza: request CMD_CLR_CNT (1 data bytes) given up after 10 sends"), 1);
    EXPECT_EQ(events.Count(CS_COMM_ERROR), 0u);
}

TEST_F(CountersBoardTest, CounterWiresAreWatched)
{
    Start();
    board.SetCounterWires(false, 0x05);
    clock.Advance(600);
    ASSERT_TRUE(events.WaitCount(CS_COUNTERS_ERROR, 1));
    size_t enables = board.Sent(EN_CNT);
    board.SetCounterWires(true, 0x04);
    clock.Advance(600);
    ASSERT_TRUE(events.WaitCount(CS_COUNTERS_OK, 1));
    ASSERT_TRUE(board.WaitSent(EN_CNT, enables + 1)) << "counters enabled again";
    EXPECT_EQ(events.Count(CS_COUNTERS_ERROR), 1u);
}

TEST_F(CountersBoardTest, LinkLostAndBack)
{
    Start();
    drv::SetAnswerWaitFloor(100);  // silence needs no patience
    board.SetSilent(true);
    ASSERT_TRUE(board.WaitSent(GET_SW_EV, board.Sent(GET_SW_EV) + 1));
    clock.Advance(3100);
    ASSERT_TRUE(events.WaitCount(CS_COMM_ERROR, 1));
    EXPECT_EQ(dovuvuzadrv::CounterIncrement(handle, 0, 1), -2);
    EXPECT_TRUE(StatusFileIs("counters.status", "ERROR"));
    EXPECT_TRUE(StatusFileIs("switches.version", "Connecting.."));
    // The identity request goes unanswered (five attempts); the driver waits before the next try.
    ASSERT_TRUE(board.WaitSent(GET_ID, 1 + 5));
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    drv::SetAnswerWaitFloor(400);
    board.SetSilent(false);
    board.SetSwitches(0xF1);  // the door opened while the link was down
    clock.Advance(5100);
    ASSERT_TRUE(events.WaitCount(CS_COMM_OK, 2));
    ASSERT_TRUE(events.WaitCount(CS_DOOR, 1));
    EXPECT_EQ(DoorCodes(), (std::vector<intptr_t>{0x20009}));
    EXPECT_TRUE(StatusFileIs("counters.status", "OK"));
    EXPECT_EQ(events.Count(CS_COMM_ERROR), 1u);
}

TEST_F(CountersBoardTest, DuplicatePollsKeepTheLinkOnlyTenTimes)
{
    Start();
    board.DuplicatePolls(true);
    ASSERT_TRUE(board.WaitSent(GET_SW_EV, board.Sent(GET_SW_EV) + 12));
    clock.Advance(3100);
    ASSERT_TRUE(events.WaitCount(CS_COMM_ERROR, 1));
}

TEST_F(CountersBoardTest, NoBoard)
{
    drv::SetAutoPortCandidates({(folder / "no-port").string()});
    handle = Init("AUTO");
    drv::SetAutoPortCandidates({});
    EXPECT_EQ(handle, nullptr) << "the search finds nothing: no driver";
    EXPECT_TRUE(StatusFileIs("switches.status", "PORT FAILED"));
    EXPECT_TRUE(StatusFileIs("counters.port", "AUTO"));

    // A fixed port not there yet: the loss is reported after the first try.
    handle = Init((folder / "no-port").string());
    ASSERT_NE(handle, nullptr);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(events.Count(CS_COMM_ERROR), 0u);
    clock.Advance(5100);
    ASSERT_TRUE(events.WaitCount(CS_COMM_ERROR, 1));
}

TEST_F(CountersBoardTest, AutoSearchFindsTheBoard)
{
    drv::SetAutoPortCandidates({(folder / "no-port").string(), board.Path()});
    handle = Init("auto");
    drv::SetAutoPortCandidates({});
    ASSERT_NE(handle, nullptr);
    ASSERT_TRUE(events.WaitCount(CS_COMM_OK, 1));
    EXPECT_TRUE(StatusFileIs("counters.port", "A:" + board.Path()));
}

} // namespace
