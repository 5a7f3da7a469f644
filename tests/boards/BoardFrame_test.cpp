// The board frame layer: frame vectors, receive cases on chosen bytes, and
// exchanges with a scripted board on a pseudo-terminal.
#include <gtest/gtest.h>

#include <atomic>

#include "support/BoardFramePeer.h"
#include "support/DriverTestBase.h"
#include "terminal/drv/money/RiRodod/TBoardCommandQueue.h"
#include "terminal/drv/money/RiRodod/coinsserial.h"

using coinsserial::TLink;
using coinsserial::TMessage;

namespace {

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

} // namespace

TEST(BoardFrame, VectorsAndLengths)
{
    drv::TBufferLink wire;
    TLink link(wire, coinsserial::BOARD_SYNC, coinsserial::CRC_ARC);
    EXPECT_EQ(link.BuildFrame(TMessage(0x11, 1)), (Bytes{0xFC, 0x06, 0x01, 0x11, 0x11, 0xCD}));
    // The scripted board's own framing agrees with the layer's.
    EXPECT_EQ(link.BuildFrame(TMessage(0xE0, 7, {1, 2, 3})), BoardFramePeer::Frame(7, 0xE0, {1, 2, 3}));

    EXPECT_EQ(link.SendMessage(TMessage(0x50, 2, Bytes(249, 0xAA))), 255);
    EXPECT_EQ(wire.Written().size(), 255u);
    EXPECT_EQ(wire.Written()[1], 255);
    EXPECT_EQ(link.SendMessage(TMessage(0x50, 3, Bytes(250, 0xAA))), -1);
    EXPECT_EQ(wire.Written().size(), 255u) << "a refused message writes nothing";

    // Checksum choices, each against its known check value of "123456789".
    const uint8_t check[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    struct { int type; uint16_t value; } table[] = {
        {coinsserial::CRC_ARC, 0xBB3D},
        {coinsserial::CRC_KERMIT, 0x2189},
        {coinsserial::CRC_XMODEM, 0x31C3},
        {coinsserial::CRC_KERMIT | coinsserial::CRC_ARC, 0x2189},
        {coinsserial::CRC_ARC | coinsserial::CRC_XMODEM, 0xBB3D},
        {0, 0},
    };
    for (auto& row : table)
        EXPECT_EQ(coinsserial::Checksum(row.type, check, sizeof check), row.value) << row.type;

    TLink bare(wire, 0xFC, coinsserial::CRC_NONE);
    EXPECT_EQ(bare.BuildFrame(TMessage(0x11, 1, {9})), (Bytes{0xFC, 0x05, 0x01, 0x11, 0x09}));
}

TEST(BoardFrame, ReceiveCases)
{
    const Bytes good = BoardFramePeer::Frame(5, 0x50, {1, 2});
    Bytes corrupt = good;
    corrupt.back() ^= 0xFF;
    struct Case {
        const char* name;
        Bytes input;
        int result;
        uint8_t command;
        Bytes data;
    } cases[] = {
        {"plain answer", good, 8, 0x50, {1, 2}},
        {"garbage before the sync byte", Concat({{0x00, 0x13, 0xFE, 0x06}, good}), 8, 0x50, {1, 2}},
        {"nothing", {}, -2, 0, {}},
        {"length 0", {0xFC, 0x00, 0x05, 0x50}, -2, 0, {}},
        {"length 1", {0xFC, 0x01, 0x05, 0x50}, -2, 0, {}},
        {"length 2", {0xFC, 0x02, 0x05, 0x50, 0, 0}, -2, 0, {}},
        {"length 5 has no room for a checksum", {0xFC, 0x05, 0x05, 0x50, 0x00}, -2, 0, {}},
        {"cut short", Bytes(good.begin(), good.end() - 1), -2, 0, {}},
        {"wrong checksum", corrupt, -3, 0, {}},
    };
    for (const Case& c : cases) {
        drv::TBufferLink wire(c.input);
        TLink link(wire, coinsserial::BOARD_SYNC, coinsserial::CRC_ARC);
        TMessage message(0x11, 5);
        EXPECT_EQ(link.ReceiveMessage(message, 0), c.result) << c.name;
        if (c.result > 0) {
            EXPECT_EQ(message.Command, c.command) << c.name;
            EXPECT_EQ(message.Data, c.data) << c.name;
            EXPECT_EQ(link.GetErrorFlag(), 0) << c.name;
        } else {
            EXPECT_EQ(link.GetErrorFlag(), c.result == -3 ? coinsserial::ERROR_CHECKSUM : coinsserial::ERROR_NO_ANSWER)
                << c.name;
            EXPECT_EQ(link.GetErrorFlag(), 0) << c.name << ": read once, then cleared";
        }
    }

    // A wrong checksum discards what else waits at the port.
    drv::TBufferLink wire(Concat({corrupt, good}));
    TLink link(wire, coinsserial::BOARD_SYNC, coinsserial::CRC_ARC);
    TMessage message(0x11, 5);
    EXPECT_EQ(link.ReceiveMessage(message, 0), -3);
    EXPECT_EQ(wire.Remaining(), 0u);

    // Checksum sent but not compared; and no checksum at all.
    drv::TBufferLink loose(corrupt);
    TLink unchecked(loose, coinsserial::BOARD_SYNC, coinsserial::CRC_ARC | coinsserial::CRC_NOT_CHECKED);
    EXPECT_EQ(unchecked.ReceiveMessage(message, 0), 8);
    EXPECT_EQ(message.Data, (Bytes{1, 2}));
    drv::TBufferLink plain({0xFC, 0x05, 0x05, 0x50, 0x07});
    TLink bare(plain, coinsserial::BOARD_SYNC, coinsserial::CRC_NONE);
    EXPECT_EQ(bare.ReceiveMessage(message, 0), 5);
    EXPECT_EQ(message.Data, (Bytes{7}));
}

TEST(BoardFrame, RepeatedAnswerStandsForTheRequest)
{
    // The board repeats an answer with sequence id 0; its checksum covers the
    // request's id, and the answer then carries it.
    Bytes repeated = BoardFramePeer::Frame(9, 0x50);
    repeated[2] = 0;
    drv::TBufferLink wire(repeated);
    TLink link(wire, coinsserial::BOARD_SYNC, coinsserial::CRC_ARC);
    TMessage message(0x18, 9, {5, 0});
    EXPECT_EQ(link.ReceiveMessage(message, 0), 6);
    EXPECT_EQ(message.seq_id, 9);
    EXPECT_EQ(message.Command, 0x50);

    // With a checksum over the 0 it is not this request's answer.
    drv::TBufferLink other(BoardFramePeer::Frame(0, 0x50));
    TLink link2(other, coinsserial::BOARD_SYNC, coinsserial::CRC_ARC);
    TMessage request(0x18, 9);
    EXPECT_EQ(link2.ReceiveMessage(request, 0), -3);
}

class BoardFrameExchange : public ::testing::Test, public DriverTestBase {};

TEST_F(BoardFrameExchange, RetriesAfterABadAnswerAndMatchesTheRequest)
{
    std::atomic<int> requests{0};
    std::atomic<bool> staleFirst{false};
    BoardFramePeer board([&](const BoardFrame& request) {
        int n = ++requests;
        if (n == 1)
            return Bytes{0xFC, 0x06, request.Seq, 0x50, 0x00, 0x00};  // bad checksum
        if (staleFirst)
            return Concat({BoardFramePeer::Frame(static_cast<uint8_t>(request.Seq - 1), 0x4B),
                           BoardFramePeer::Frame(request.Seq, 0x50, {0x33})});
        return BoardFramePeer::Frame(request.Seq, 0x50, {0x22});
    });
    auto port = coinsserial::Init(board.Path(), B115200);
    ASSERT_TRUE(port);

    TMessage message(0x18, 7, {5, 0});
    EXPECT_EQ(port->Link.SendReceiveMessage(message, 3), 0);
    EXPECT_EQ(requests.load(), 2) << "the corrupted answer made the layer send the same frame again";
    auto received = board.Received();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].Seq, 7);
    EXPECT_EQ(received[1].Seq, 7);
    EXPECT_EQ(received[1].Data, (Bytes{5, 0}));
    EXPECT_EQ(message.Command, 0x50);
    EXPECT_EQ(message.Data, (Bytes{0x22}));

    // A late answer of an earlier request in front of this one's is passed over.
    staleFirst = true;
    TMessage next(0x19, 8, {1, 0});
    EXPECT_EQ(port->Link.SendReceiveMessage(next, 1), 0);
    EXPECT_EQ(next.Command, 0x50);
    EXPECT_EQ(next.Data, (Bytes{0x33}));

    // No attempts: nothing is sent.
    TMessage none(0x11, 9);
    EXPECT_EQ(port->Link.SendReceiveMessage(none, 0), -1);
    EXPECT_EQ(board.Received().size(), 3u);
}

TEST_F(BoardFrameExchange, SilentBoardFailsEveryAttempt)
{
    BoardFramePeer board([](const BoardFrame&) { return Bytes(); });
    drv::SetAnswerWaitFloor(0);
    auto port = coinsserial::Init(board.Path(), B115200);
    ASSERT_TRUE(port);
    TMessage message(0x11, 4);
    message.SendReceiveDelay = 20;
    EXPECT_EQ(port->Link.SendReceiveMessage(message, 2), -1);
    EXPECT_TRUE(board.WaitSent(0x11, 2));
    EXPECT_EQ(message.Command, 0x11) << "the request is left as it was";
    EXPECT_EQ(message.seq_id, 4);
    EXPECT_EQ(port->Link.GetErrorFlag(), coinsserial::ERROR_NO_ANSWER);
    EXPECT_FALSE(coinsserial::Init("", B115200));
    EXPECT_FALSE(coinsserial::Init("/dev/no-such-board", B115200));
}

TEST(BoardCommandQueue, SequenceIdsAndLimit)
{
    coinsserial::TBoardCommandQueue queue;
    EXPECT_EQ(queue.NextSeq(), 1) << "0 is never used";
    for (int i = 2; i <= 255; ++i)
        queue.NextSeq();
    EXPECT_EQ(queue.NextSeq(), 1) << "after 255 comes 1";

    coinsserial::TBoardCommandQueue counters(true);
    EXPECT_EQ(counters.NextSeq(), 0);
    for (int i = 1; i <= 255; ++i)
        counters.NextSeq();
    EXPECT_EQ(counters.NextSeq(), 0) << "this board's ids wrap to 0";

    for (size_t i = 0; i < coinsserial::TBoardCommandQueue::LIMIT; ++i)
        ASSERT_EQ(queue.Push(0x50, {0, 1, 0}, 200, true), 0);
    EXPECT_EQ(queue.Push(0x50, {}, 200, true), 0) << "1000 waiting: still queued";
    EXPECT_EQ(queue.Push(0x50, {}, 200, true), -3) << "1001 waiting: refused";
    EXPECT_EQ(queue.Push(0xD0, {}, 200, false), 0) << "an unlimited command is queued all the same";
    EXPECT_EQ(queue.Size(), 1002u);

    TMessage front;
    ASSERT_TRUE(queue.Front(front));
    uint8_t first = front.seq_id;
    queue.RenewFrontSeq();
    ASSERT_TRUE(queue.Front(front));
    EXPECT_NE(front.seq_id, first);
    EXPECT_EQ(front.Data, (Bytes{0, 1, 0}));
    EXPECT_EQ(queue.Clear(), 1002u);
    EXPECT_FALSE(queue.Front(front));

    queue.Push(0x18, {}, 200, false);
    queue.Push(0x50, {}, 200, false);
    queue.Push(0x19, {}, 200, false);
    EXPECT_EQ(queue.Drop({0x18, 0x19}), 2u);
    ASSERT_TRUE(queue.Front(front));
    EXPECT_EQ(front.Command, 0x50);
    EXPECT_EQ(queue.Size(), 1u);
}
