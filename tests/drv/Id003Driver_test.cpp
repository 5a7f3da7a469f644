// The ID-003 validator driver against a scripted validator on a
// pseudo-terminal, with the station clock moved by hand.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include "support/DriverTestBase.h"
#include "support/Id003Validator.h"
#include "support/PtyPeer.h"
#include "support/WaitFor.h"
#include "terminal/drv/money/ID003/id003_drv.h"
#include "terminal/drv/money/ID003/easy_serial.h"

namespace {

// ---- link layer: the frame and checksum vectors

TEST(Id003Link, ChecksumAndFrameVectors)
{
    const uint8_t digits[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    EXPECT_EQ(easyserial::calc_crc(digits, 9, 0), 0x2189);
    easyserial::TMessage status;
    status.Command = 0x11;
    EXPECT_EQ(easyserial::BuildFrame(status), (Bytes{0xFC, 0x05, 0x11, 0x27, 0x56}));
    easyserial::TMessage tooLong;
    tooLong.Data.assign(251, 0);
    EXPECT_TRUE(easyserial::BuildFrame(tooLong).empty());
}

TEST(Id003Link, ReceiveCases)
{
    const Bytes idling = {0xFC, 0x05, 0x11, 0x27, 0x56};
    Bytes escrow = Id003Validator::Frame(0x13, {0x63});
    Bytes badCrc = escrow;
    badCrc.back() ^= 0xFF;
    Bytes noisy = {0x00, 0x13, 0xFE};
    noisy.insert(noisy.end(), escrow.begin(), escrow.end());
    struct Case {
        const char* name;
        Bytes input;
        int result;
        uint8_t command;
    } cases[] = {
        {"plain frame", idling, 5, 0x11},
        {"noise before sync", noisy, 6, 0x13},
        {"wrong crc", badCrc, -3, 0},
        {"length below five", {0xFC, 0x03, 0x11, 0x00, 0x00}, -3, 0},
        {"cut short", {0xFC, 0x06, 0x13}, -2, 0},
        {"nothing", {}, -2, 0},
    };
    for (const Case& c : cases) {
        drv::TBufferLink link(c.input);
        easyserial::TMessage message;
        EXPECT_EQ(easyserial::ReciveMsg(link, message, 0), c.result) << c.name;
        if (c.result > 0) {
            EXPECT_EQ(message.Command, c.command) << c.name;
        }
    }
}

// ---- the driver

class Id003Test : public ::testing::Test, public DriverTestBase {
protected:
    ~Id003Test() override { id003drv::Destroy(driver); }

    id003drv::TInitData Record(const std::string& port)
    {
        id003drv::TInitData init;
        FillBillEvents(init);
        std::snprintf(init.pSerialFileName, sizeof init.pSerialFileName, "%s", port.c_str());
        init.DenominationMask = 0x7F;
        init.AcceptTickets = true;
        for (int i = 0; i < 9; ++i)
            init.SDLEventData_Denomi[i] = ChannelValue(i + 1);
        return init;
    }

    void Start()
    {
        id003drv::TInitData init = Record(device.Path());
        driver = id003drv::Init(&init);
        ASSERT_NE(driver, nullptr);
        ASSERT_TRUE(events.WaitCount(EV_COMM_OK, 1));
        ASSERT_TRUE(device.WaitSent(0x11, 1));
    }

    // Waits for the driver to poll again (it has seen what was set before).
    void Polls(size_t more = 2) { ASSERT_TRUE(device.WaitSent(0x11, device.Sent(0x11) + more)); }

    Id003Validator device;
    id003drv::TId003Drv driver = nullptr;
};

TEST_F(Id003Test, StartUpResetsReadsVersionAndPolls)
{
    device.SetInitializeAfterReset(true);
    Start();
    // INITIALIZE leads through the settings back to polling: a second OK.
    ASSERT_TRUE(events.WaitCount(EV_COMM_OK, 2));
    EXPECT_EQ(device.Sent(0x40), 1u);
    EXPECT_GE(device.Sent(0xC7), 1u);
    bool maskSent = false;
    for (const Bytes& f : device.Peer().Frames())
        maskSent = maskSent || (f[2] == 0xC0 && f.size() == 7 && f[3] == 0x80);
    EXPECT_TRUE(maskSent) << "channels 1..7 enabled: the inverted mask 0x80";
    EXPECT_TRUE(id003drv::IsCommunicationOK(driver));
    EXPECT_TRUE(StatusFileIs("bill.status", "OK"));
    EXPECT_TRUE(StatusFileIs("bill.version", "ID003-05/456-SS ID003-05V260-40 03JUN08 7A3F"));
    EXPECT_TRUE(StatusFileIs("bill.port", device.Path()));
    EXPECT_EQ(id003drv::GetLastEscrowData(driver), 255);
}

TEST_F(Id003Test, DeviceTextIsSanitisedInTheStatusFile)
{
    device.SetVersion("ID003\n$(reboot)\x01;\x7F rm -rf / 123456789012345678");
    Start();
    EXPECT_TRUE(StatusFileIs("bill.version", "ID003$(reboot); rm -rf / 123456789012345678"));
}

// One table of item roads: what the device holds, what the owner decides,
// which events come, each exactly once.
TEST_F(Id003Test, ItemRoads)
{
    Start();
    struct Road {
        const char* name;
        uint8_t escrowCode;      // 0: a ticket
        bool stack;
        int accepted, resolved;  // event codes
        int32_t data;            // data word of a bill's events
    } roads[] = {
        {"channel 1 stacked", 0x61, true, EV_BILL_ACCEPTED, EV_BILL_STACKED, ChannelValue(1)},
        {"0x75 is channel 5", 0x75, true, EV_BILL_ACCEPTED, EV_BILL_STACKED, ChannelValue(5)},
        {"channel 9 returned", 0x69, false, EV_BILL_ACCEPTED, EV_BILL_RETURNED, ChannelValue(9)},
        {"ticket stacked", 0, true, EV_TICKET_ACCEPTED, EV_TICKET_STACKED, 0},
        {"ticket returned", 0, false, EV_TICKET_ACCEPTED, EV_TICKET_RETURNED, 0},
    };
    const std::string barcode = "123456789012345678";
    for (const Road& road : roads) {
        events.Clear();
        if (road.escrowCode)
            device.InsertBill(road.escrowCode);
        else
            device.InsertTicket(barcode);
        ASSERT_TRUE(events.WaitCount(road.accepted, 1)) << road.name;
        UserEvent accepted = events.Events(road.accepted)[0];
        if (road.escrowCode) {
            EXPECT_EQ(accepted.data1, road.data) << road.name;
        } else {
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(accepted.data1)), barcode) << road.name;
            EXPECT_EQ(accepted.data2, 18) << road.name;
        }
        ASSERT_EQ(road.stack ? id003drv::BillStack1(driver) : id003drv::BillReturn(driver), 0);
        ASSERT_TRUE(events.WaitCount(road.resolved, 1)) << road.name;
        // The device goes idle; nothing more may come for this item.
        ASSERT_TRUE(WaitFor([&] { return device.Status() == 0x11; })) << road.name;
        Polls(3);
        EXPECT_EQ(events.Count(road.resolved), 1u) << road.name;
        if (road.escrowCode) {
            EXPECT_EQ(events.Events(road.resolved)[0].data1, road.data) << road.name;
        }
        for (int other : {EV_BILL_STACKED, EV_BILL_RETURNED, EV_TICKET_STACKED, EV_TICKET_RETURNED}) {
            if (other != road.resolved) {
                EXPECT_EQ(events.Count(other), 0u) << road.name;
            }
        }
    }
}

TEST_F(Id003Test, EscrowTimeOutReturnsAndPostsOnce)
{
    Start();
    device.InsertBill(0x62);
    ASSERT_TRUE(events.WaitCount(EV_BILL_ACCEPTED, 1));
    ASSERT_TRUE(device.WaitSent(0x44, 1));
    clock.Advance(30001);
    ASSERT_TRUE(device.WaitSent(0x43, 1));
    ASSERT_TRUE(events.WaitCount(EV_BILL_RETURNED, 1));
    Polls(3);
    EXPECT_EQ(events.Count(EV_BILL_RETURNED), 1u);
    EXPECT_EQ(events.Events(EV_BILL_RETURNED)[0].data1, ChannelValue(2));
    EXPECT_EQ(events.Count(EV_BILL_STACKED), 0u);
}

// The device takes the stack but still answers escrow for a while (a late
// answer on a loaded line): the driver neither asks for the item again nor
// returns it when the escrow wait's time runs out; the item is credited
// once the device stacks it.
TEST_F(Id003Test, AnEscrowSeenAfterTheStackWasTakenIsNeverReturned)
{
    Start();
    device.SetStackOutcome(0x13);
    device.InsertBill(0x62);
    ASSERT_TRUE(events.WaitCount(EV_BILL_ACCEPTED, 1));
    ASSERT_EQ(id003drv::BillStack1(driver), 0);
    ASSERT_TRUE(device.WaitSent(0x41, 1));
    Polls(3);
    clock.Advance(30001);
    Polls(3);
    EXPECT_EQ(device.Sent(0x43), 0u) << "no return of an item the device is stacking";
    device.SetStatus(0x14);
    ASSERT_TRUE(events.WaitCount(EV_BILL_STACKED, 1));
    Polls(3);
    EXPECT_EQ(events.Count(EV_BILL_STACKED), 1u);
    EXPECT_EQ(events.Count(EV_BILL_RETURNED), 0u);
    EXPECT_EQ(events.Count(EV_BILL_ACCEPTED), 1u);
}

TEST_F(Id003Test, UnknownDenominationIsReturnedWithoutEarlierChannel)
{
    Start();
    device.InsertBill(0x63);
    ASSERT_TRUE(events.WaitCount(EV_BILL_ACCEPTED, 1));
    id003drv::BillStack1(driver);
    ASSERT_TRUE(events.WaitCount(EV_BILL_STACKED, 1));
    ASSERT_TRUE(WaitFor([&] { return device.Status() == 0x11; }));
    device.InsertBill(0x6A);
    ASSERT_TRUE(events.WaitCount(EV_BILL_ACCEPTED, 2));
    EXPECT_EQ(events.Events(EV_BILL_ACCEPTED)[1].data1, -1);
    // Given back by the driver itself, with no decision asked for.
    ASSERT_TRUE(device.WaitSent(0x43, 1));
    ASSERT_TRUE(events.WaitCount(EV_BILL_RETURNED, 1));
    EXPECT_EQ(events.Events(EV_BILL_RETURNED)[0].data1, -1);
    EXPECT_EQ(events.Count(EV_BILL_STACKED), 1u);
}

TEST_F(Id003Test, VendValidCreditsOnlyTheCurrentEscrow)
{
    Start();
    device.InsertBill(0x64);
    ASSERT_TRUE(events.WaitCount(EV_BILL_ACCEPTED, 1));
    id003drv::BillStack1(driver);
    ASSERT_TRUE(events.WaitCount(EV_BILL_STACKED, 1));
    ASSERT_TRUE(WaitFor([&] { return device.Status() == 0x11; }));
    // A vend valid with no item in escrow (after a reset, say) credits nothing.
    size_t acks = device.Sent(0x50);
    device.SetStatus(0x15);
    ASSERT_TRUE(device.WaitSent(0x50, acks + 1));
    device.SetStatus(0x11);
    Polls();
    EXPECT_EQ(events.Count(EV_BILL_STACKED), 1u);
}

TEST_F(Id003Test, TicketIsNotStackedBeforeVendValid)
{
    Start();
    device.SetStackOutcome(0x46);  // the ticket jams in the stacker
    device.InsertTicket("000111222333444555");
    ASSERT_TRUE(events.WaitCount(EV_TICKET_ACCEPTED, 1));
    id003drv::BillStack1(driver);
    ASSERT_TRUE(events.WaitCount(EV_JAM_STACKER, 1));
    Polls();
    EXPECT_EQ(events.Count(EV_TICKET_STACKED), 0u);
}

TEST_F(Id003Test, PowerUpNamesOnlyAnUndecidedBill)
{
    Start();
    device.InsertBill(0x66);
    ASSERT_TRUE(events.WaitCount(EV_BILL_ACCEPTED, 1));
    device.SetStatus(0x42);  // power back with the bill in the stacker
    id003drv::BillStack1(driver);
    ASSERT_TRUE(events.WaitCount(EV_POWER_BILL_STACKER, 1));
    EXPECT_EQ(events.Events(EV_POWER_BILL_STACKER)[0].data1, ChannelValue(6));
    ASSERT_TRUE(device.WaitSent(0x40, 2));
    // The same item is never credited again afterwards.
    device.SetStatus(0x15);
    ASSERT_TRUE(device.WaitSent(0x50, 1));
    device.SetStatus(0x11);
    Polls();
    EXPECT_EQ(events.Count(EV_BILL_STACKED), 0u);
}

TEST_F(Id003Test, DeviceErrorsPostOncePerChange)
{
    Start();
    device.SetStatus(0x44);  // stacker open
    ASSERT_TRUE(events.WaitCount(EV_STACKER_OPEN, 1));
    Polls(3);
    device.SetStatus(0x43);  // then full: full, then closed
    ASSERT_TRUE(events.WaitCount(EV_STACKER_CLOSE, 1));
    device.SetStatus(0x45);  // jam in acceptor, for a while
    ASSERT_TRUE(events.WaitCount(EV_JAM_ACCEPTOR, 1));
    Polls(4);
    device.SetStatus(0x11);
    Polls(3);
    std::vector<int> expected = {EV_STACKER_OPEN, EV_STACKER_FULL, EV_STACKER_CLOSE, EV_JAM_ACCEPTOR};
    std::vector<int> codes;
    for (int code : events.Codes())
        if (code != EV_COMM_OK)
            codes.push_back(code);
    EXPECT_EQ(codes, expected);
    EXPECT_TRUE(StatusFileIs("bill.status", "OK"));

    // FAILURE resets the device at once.
    size_t resets = device.Sent(0x40);
    device.SetStatus(0x49);
    ASSERT_TRUE(device.WaitSent(0x40, resets + 1));
}

TEST_F(Id003Test, SilentOrGarbledDeviceIsACommunicationError)
{
    for (bool corrupt : {false, true}) {
        SCOPED_TRACE(corrupt ? "corrupted checksums" : "silence");
        Id003Validator peer;
        id003drv::TInitData init = Record(peer.Path());
        events.Clear();
        id003drv::TId003Drv d = id003drv::Init(&init);
        ASSERT_TRUE(events.WaitCount(EV_COMM_OK, 1));
        ASSERT_TRUE(peer.WaitSent(0x11, 1));
        if (corrupt)
            peer.Peer().SetCorruptAnswers(true);
        else
            peer.Peer().SetSilent(true);
        size_t polls = peer.Sent(0x11);
        ASSERT_TRUE(peer.WaitSent(0x11, polls + 5));  // one whole unanswered exchange
        EXPECT_EQ(events.Count(EV_COMM_ERROR), 0u);
        clock.Advance(8001);
        ASSERT_TRUE(events.WaitCount(EV_COMM_ERROR, 1));
        EXPECT_FALSE(id003drv::IsCommunicationOK(d));
        EXPECT_TRUE(StatusFileIs("bill.status", "ERROR"));
        EXPECT_TRUE(StatusFileIs("bill.version", "Connecting.."));
        // Back: reset, version, OK; the error was posted once.
        peer.Peer().SetSilent(false);
        peer.Peer().SetCorruptAnswers(false);
        ASSERT_TRUE(events.WaitCount(EV_COMM_OK, 2));
        EXPECT_TRUE(id003drv::IsCommunicationOK(d));
        EXPECT_EQ(events.Count(EV_COMM_ERROR), 1u);
        id003drv::Destroy(d);
    }
}

TEST_F(Id003Test, GarbageBetweenFramesIsSkipped)
{
    Start();
    device.Peer().Send({0x00, 0xFC, 0x02, 0x13, 0x77});
    device.InsertBill(0x61);
    ASSERT_TRUE(events.WaitCount(EV_BILL_ACCEPTED, 1));
    EXPECT_EQ(events.Events(EV_BILL_ACCEPTED)[0].data1, ChannelValue(1));
}

TEST_F(Id003Test, UnacknowledgedStackIsReportedToTheOwner)
{
    Start();
    device.SetIgnoreStack(true);
    device.InsertBill(0x61);
    ASSERT_TRUE(events.WaitCount(EV_BILL_ACCEPTED, 1));
    id003drv::BillStack1(driver);
    ASSERT_TRUE(device.WaitSent(0x41, 2));
    clock.Advance(8001);
    ASSERT_TRUE(events.WaitCount(EV_COMMAND_FAILED, 1));
    EXPECT_EQ(events.Events(EV_COMMAND_FAILED)[0].data1, drv::BILL_COMMAND_STACK);
    EXPECT_EQ(events.Count(EV_BILL_STACKED), 0u);
    // The item given up holds nothing behind it: the next one is announced.
    // (Until the device leaves its escrow, a poll may offer the first again.)
    device.SetStatus(0x11);
    device.SetIgnoreStack(false);
    Polls();
    device.InsertBill(0x62);
    ASSERT_TRUE(WaitFor([&] {
        const auto accepted = events.Events(EV_BILL_ACCEPTED);
        return accepted.size() >= 2 && accepted.back().data1 == ChannelValue(2);
    })) << events.Count(EV_BILL_ACCEPTED) << " bills announced";
    for (const auto& accepted : events.Events(EV_BILL_ACCEPTED))
        EXPECT_TRUE(accepted.data1 == ChannelValue(1) || accepted.data1 == ChannelValue(2)) << accepted.data1;
}

// Items whose road ends otherwise than decided: each ends in the driver
// too, so that the next bill is announced and decided on its own.
TEST_F(Id003Test, AnItemThatEndsUnexpectedlyHoldsNothingBehindIt)
{
    struct Case {
        const char* name;
        uint8_t stackOutcome;  // the device's status after it took the stack
        int ended;             // event of the first item, 0: none
    } cases[] = {
        {"stack taken, bill given back", 0x18, EV_BILL_RETURNED},
        {"stack taken, then a jam in the stacker", 0x46, 0},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.Clear();
        device.SetStackOutcome(c.stackOutcome);
        device.InsertBill(0x61);
        ASSERT_TRUE(events.WaitCount(EV_BILL_ACCEPTED, 1));
        ASSERT_EQ(id003drv::BillStack1(driver), 0);
        if (c.ended != 0) {
            ASSERT_TRUE(events.WaitCount(c.ended, 1));
        } else {
            ASSERT_TRUE(events.WaitCount(EV_JAM_STACKER, 1));
        }
        device.SetStackOutcome(0x14);
        device.SetStatus(0x11);
        Polls(3);
        device.InsertBill(0x62);
        ASSERT_TRUE(events.WaitCount(EV_BILL_ACCEPTED, 2));
        EXPECT_EQ(events.Events(EV_BILL_ACCEPTED)[1].data1, ChannelValue(2));
        ASSERT_EQ(id003drv::BillStack1(driver), 0);
        ASSERT_TRUE(events.WaitCount(EV_BILL_STACKED, 1));
        EXPECT_EQ(events.Events(EV_BILL_STACKED)[0].data1, ChannelValue(2));
        ASSERT_TRUE(WaitFor([&] { return device.Status() == 0x11; }));
    }
}

// A stack or return goes out only for the item it was decided for, while
// the device holds it: never with nothing in escrow, never for the next
// item after the first went back by itself, and an unknown bill is given
// back once, by the driver, even when the owner asks too.
TEST_F(Id003Test, AStaleDecisionNeverReachesTheNextItem)
{
    Start();
    EXPECT_EQ(id003drv::BillStack1(driver), -1) << "nothing in escrow";
    EXPECT_EQ(id003drv::BillReturn(driver), -1);

    device.InsertBill(0x61);
    ASSERT_TRUE(events.WaitCount(EV_BILL_ACCEPTED, 1));
    device.SetStatus(0x18);  // the device gives it back on its own
    ASSERT_TRUE(events.WaitCount(EV_BILL_RETURNED, 1));
    EXPECT_EQ(id003drv::BillStack1(driver), -1) << "decided too late";
    device.InsertBill(0x62);
    ASSERT_TRUE(events.WaitCount(EV_BILL_ACCEPTED, 2));
    Polls(3);
    EXPECT_EQ(device.Sent(0x41), 0u) << "no stack the owner did not give for this bill";

    ASSERT_EQ(id003drv::BillReturn(driver), 0);
    ASSERT_TRUE(events.WaitCount(EV_BILL_RETURNED, 2));
    ASSERT_TRUE(WaitFor([&] { return device.Status() == 0x11; }));
    const size_t returns = device.Sent(0x43);
    device.InsertBill(0x6A);
    ASSERT_TRUE(events.WaitCount(EV_BILL_ACCEPTED, 3));
    id003drv::BillReturn(driver);  // the owner's return of a bill of no value
    ASSERT_TRUE(events.WaitCount(EV_BILL_RETURNED, 3));
    ASSERT_TRUE(WaitFor([&] { return device.Status() == 0x11; }));
    device.InsertBill(0x63);
    ASSERT_TRUE(events.WaitCount(EV_BILL_ACCEPTED, 4));
    Polls(3);
    EXPECT_EQ(device.Sent(0x43), returns + 1) << "one return for the unknown bill, none for the next";
    EXPECT_EQ(device.Status(), 0x13) << "the genuine bill still waits for its decision";
}

// The escrow time-out runs from the announcement: the owner's enabling and
// disabling meanwhile do not start it anew.
TEST_F(Id003Test, EscrowTimeOutIsNotRestartedByEnablingAndDisabling)
{
    Start();
    device.InsertBill(0x62);
    ASSERT_TRUE(events.WaitCount(EV_BILL_ACCEPTED, 1));
    for (int i = 0; i < 2; ++i) {
        clock.Advance(10001);
        const size_t inhibits = device.Sent(0xC3);
        id003drv::DisableDevice(driver);
        id003drv::EnableDevice(driver);
        ASSERT_TRUE(device.WaitSent(0xC3, inhibits + 2));
        ASSERT_TRUE(device.WaitSent(0x44, device.Sent(0x44) + 1)) << "held again";
    }
    EXPECT_EQ(device.Sent(0x43), 0u);
    clock.Advance(10000);
    ASSERT_TRUE(device.WaitSent(0x43, 1));
    ASSERT_TRUE(events.WaitCount(EV_BILL_RETURNED, 1));
}

// Doubled, late and reordered answers on a loaded line: the driver drops
// what does not answer its command and never runs behind, so each bill is
// stacked with one STACK and credited once.
TEST_F(Id003Test, DoubledLateAndReorderedAnswersDoNotPutTheLinkBehind)
{
    Start();
    int channel = 1;
    for (PtyPeer::Fault fault : {PtyPeer::Fault::Double, PtyPeer::Fault::Lag, PtyPeer::Fault::Reorder}) {
        SCOPED_TRACE(static_cast<int>(fault));
        events.Clear();
        const size_t stacks = device.Sent(0x41);
        device.Peer().SetAnswerFault(fault, 3);
        Polls(4);
        device.InsertBill(static_cast<uint8_t>(0x60 + channel));
        ASSERT_TRUE(events.WaitCount(EV_BILL_ACCEPTED, 1));
        device.Peer().SetAnswerFault(fault, 3);
        ASSERT_EQ(id003drv::BillStack1(driver), 0);
        ASSERT_TRUE(events.WaitCount(EV_BILL_STACKED, 1));
        EXPECT_EQ(events.Events(EV_BILL_STACKED)[0].data1, ChannelValue(channel));
        ASSERT_TRUE(WaitFor([&] { return device.Status() == 0x11; }));
        // A late answer may cost a STACK again, but the road ends with the
        // bill: nothing more goes out for it.
        const size_t sent = device.Sent(0x41);
        EXPECT_LE(sent, stacks + 4);
        Polls(5);
        EXPECT_EQ(device.Sent(0x41), sent);
        EXPECT_EQ(events.Count(EV_BILL_STACKED), 1u);
        EXPECT_EQ(events.Count(EV_BILL_ACCEPTED), 1u);
        ++channel;
    }
}

TEST_F(Id003Test, AutoSearchSkipsBusyAndSilentPorts)
{
    Id003Validator busy;
    Id003Validator silent;
    silent.Peer().SetSilent(true);
    int holder = open(busy.Path().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(holder, 0);
    drv::SetAutoPortCandidates({busy.Path(), silent.Path(), device.Path()});
    id003drv::TInitData init = Record("auto");
    driver = id003drv::Init(&init);
    ASSERT_TRUE(events.WaitCount(EV_COMM_OK, 1));
    EXPECT_EQ(busy.Peer().Frames().size(), 0u);
    EXPECT_TRUE(silent.WaitSent(0x88, 1));  // its peer records the probe on a thread of its own
    EXPECT_TRUE(StatusFileIs("bill.port", "A:" + device.Path()));
    close(holder);

    // Nothing anywhere: the search fails and says so.
    drv::SetAutoPortCandidates({silent.Path()});
    id003drv::Destroy(driver);
    init = Record("AUTO");
    driver = id003drv::Init(&init);
    ASSERT_NE(driver, nullptr);
    // Init's own search has said so when it returns; the driver's thread
    // then searches again every few seconds and says it each time, so how
    // many lines there are by now depends on how long this test took.
    EXPECT_GE(app.CountLog("Autoconfig DID NOT FIND DEVICE on ANY PORT"), 1);
    EXPECT_TRUE(StatusFileIs("bill.port", "AUTO"));
    drv::SetAutoPortCandidates({});
}

TEST(Id003Handle, NullHandle)
{
    EXPECT_EQ(id003drv::Init(nullptr), nullptr);
    for (auto command : {id003drv::BillStack1, id003drv::BillStack2, id003drv::BillReturn, id003drv::ResetDevice,
                         id003drv::DisableDevice, id003drv::EnableDevice})
        EXPECT_EQ(command(nullptr), -1);
    EXPECT_EQ(id003drv::GetLastEscrowData(nullptr), -1);
    EXPECT_TRUE(id003drv::IsCommunicationOK(nullptr));
    id003drv::Destroy(nullptr);
}

} // namespace
