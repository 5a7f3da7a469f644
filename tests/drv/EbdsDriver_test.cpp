// The EBDS validator driver against a scripted EBDS validator with a note
// table on a pseudo-terminal, with the station clock moved by hand.
#include <gtest/gtest.h>

#include <atomic>

#include <cstring>

#include "support/DriverTestBase.h"
#include "support/EbdsNotesValidator.h"
#include "support/WaitFor.h"
#include "terminal/drv/money/ebds/ebds_control.h"

namespace {

TEST(EbdsNotes, ValuesAndChannels)
{
    // The value is the three digits times ten to the signed exponent: 5 * 100 = 500. With '-' and
    // 01 it would be 0.5, which becomes 0 as a whole number.
    EXPECT_EQ(ebdsdrv::NoteValue(MakeNote("005", '+', "02").data()), 500);
    EXPECT_EQ(ebdsdrv::NoteValue(MakeNote("005", '-', "01").data()), 0);
    EXPECT_EQ(ebdsdrv::NoteValue(MakeNote("020", '+', "00").data()), 20);

    std::vector<Note> notes = {MakeNote("001", '+', "00"), MakeNote("002", '+', "00"), MakeNote("005", '+', "00"),
                               MakeNote("005", '+', "00", 'B'), MakeNote("010", '+', "00"),
                               MakeNote("020", '+', "00")};
    // Channels count from 0 here and go by value, not by record: both series of the 5 get 2, so
    // the 10 gets 3 although it is the fifth record.
    EXPECT_EQ(ebdsdrv::MapNoteChannels(notes), (std::vector<int>{0, 1, 2, 2, 3, 4}));

    std::vector<Note> many;
    // Sixteen different values for fourteen channels: 1 to 14 take channels 0 to 13, while 15 and
    // 16 get -1 and set the overflow flag.
    for (int v = 1; v <= 16; ++v) {
        char digits[4];
        std::snprintf(digits, sizeof digits, "%03d", v);
        many.push_back(MakeNote(digits, '+', "00"));
    }
    bool overflow = false;
    std::vector<int> channels = ebdsdrv::MapNoteChannels(many, &overflow);
    EXPECT_TRUE(overflow);
    EXPECT_EQ(channels[13], 13);
    EXPECT_EQ(channels[14], -1);
    EXPECT_EQ(channels[15], -1);
}

class EbdsTest : public ::testing::Test, public DriverTestBase {
protected:
    EbdsTest()
        : validator({MakeNote("001", '+', "00"), MakeNote("002", '+', "00"), MakeNote("005", '+', "00"),
               MakeNote("005", '+', "00", 'B'), MakeNote("010", '+', "00"), MakeNote("020", '+', "00")})
    {
    }
    // Ends the driver while the validator, clock and events are still there, as members and bases
    // are destroyed after this body.
    ~EbdsTest() override { ebds_control::Destroy(driver); }

    ebdsdrv::TInitData Record()
    {
        ebdsdrv::TInitData init;
        FillBillEvents(init);
        std::snprintf(init.pSerialFileName, sizeof init.pSerialFileName, "%s", validator.device.Path().c_str());
        for (int i = 0; i < 14; ++i)
            init.SDLEventData_Denomi[i] = ChannelValue(i + 1);
        return init;
    }

    // The reset pauses on the station clock until it is moved.
    void PassResetPause(int resets)
    {
        // The clock may move only after the device has seen the reset; moved earlier, the step
        // would be spent before the pause began. The count is a running total, so the reset made
        // by Start is 1 and the next one in a test is 2.
        ASSERT_TRUE(WaitFor([&] { return validator.softResets >= resets; }));
        clock.Advance(16001);
    }

    void Start()
    {
        ebdsdrv::TInitData init = Record();
        driver = ebds_control::Init(&init);
        // Init hands out the handle while the reset still waits on the clock. The OK comes only
        // after the pause, so the clock has to be moved in between.
        ASSERT_NE(driver, nullptr);
        PassResetPause(1);
        ASSERT_TRUE(events.WaitCount(EV_COMM_OK, 1));
    }

    void Polls(size_t more = 2) { ASSERT_TRUE(device().WaitOmnibus(0, device().OmnibusCount(0) + more)); }
    EbdsValidator& device() { return validator.device; }
    // The road is over and the driver polls again.
    void WaitIdle()
    {
        // Byte 0 at 0x01 is the idle state. The polls after it let the driver see that state
        // before a test puts in the next item.
        ASSERT_TRUE(WaitFor([&] { return device().StatusBytes()[0] == 0x01; }));
        Polls(2);
    }

    EbdsNotesDevice validator;
    ebds_control::ThEbdsControl driver = nullptr;
};

TEST_F(EbdsTest, ResetReadsTheNoteTableOnceLogged)
{
    Start();
    EXPECT_EQ(app.CountLog("EBDS DRV: Got 6 extended notes!"), 1);
    EXPECT_EQ(app.CountLog("currency set to 'USD'"), 1);
    // The log counts channels from 1, so channel 2 of MapNoteChannels appears as 3.
    EXPECT_EQ(app.CountLog("(virt bill channel 3)"), 2) << "both series of the 5 share channel 3";
    Polls(1);
    EXPECT_TRUE(StatusFileIs("bill.version", "EBDS"));
    ebdsdrv::ResetDevice(driver);
    PassResetPause(2);
    ASSERT_TRUE(events.WaitCount(EV_COMM_OK, 2));
    EXPECT_EQ(app.CountLog("EBDS DRV: Got 6 extended notes!"), 1) << "a second reset logs nothing";
}

TEST_F(EbdsTest, NoteAndTicketRoads)
{
    Start();
    // A standard reply: index 3 is the second series of the 5, channel 3.
    device().Escrow(3);
    ASSERT_TRUE(events.WaitCount(EV_BILL_ACCEPTED, 1));
    // Index 3 counts from 0 and leads to the fourth record, which shares channel 3 with the third.
    EXPECT_EQ(events.Events(EV_BILL_ACCEPTED)[0].data1, ChannelValue(3));
    ebdsdrv::BillStack1(driver);
    ASSERT_TRUE(events.WaitCount(EV_BILL_STACKED, 1));
    EXPECT_EQ(events.Events(EV_BILL_STACKED)[0].data1, ChannelValue(3));

    // An extended reply names the note by its record: the 10, channel 4.
    WaitIdle();
    events.Clear();
    // Records count from 1 here, unlike the index given to Escrow: record 5 is the 10, whose value
    // takes the fourth channel.
    Bytes extended = validator.NoteReply(5);
    // Byte 0 tells the kind of extended reply, 0x02 for a note and 0x01 for the ticket below. The
    // status bytes follow one place later than in a standard reply: 0x04 for escrow, then 0x10 for
    // the cassette in place.
    extended[0] = 0x02;
    extended[1] = 0x04;
    extended[2] = 0x10;
    // The extended reply first, so that no standard reply shows this escrow.
    device().AnswerNextPoll(7, extended);
    // Index 0 would be channel 1, so the channel 4 expected below proves that the driver took the
    // note from the extended reply.
    device().Escrow(0);
    ASSERT_TRUE(events.WaitCount(EV_BILL_ACCEPTED, 1));
    EXPECT_EQ(events.Events(EV_BILL_ACCEPTED)[0].data1, ChannelValue(4));
    ebdsdrv::BillReturn(driver);
    ASSERT_TRUE(events.WaitCount(EV_BILL_RETURNED, 1));
    EXPECT_EQ(events.Events(EV_BILL_RETURNED)[0].data1, ChannelValue(4));

    // A ticket: 35 bytes, its 18 characters from data byte 7.
    WaitIdle();
    events.Clear();
    Bytes ticket(35, 0);
    ticket[0] = 0x01;
    ticket[1] = 0x04;
    ticket[2] = 0x10;
    std::memcpy(ticket.data() + 7, "112233445566778899", 18);
    device().AnswerNextPoll(7, ticket);
    device().Escrow(0);
    ASSERT_TRUE(events.WaitCount(EV_TICKET_ACCEPTED, 1));
    // A ticket event carries the address of its text in data1, where a bill event carries the
    // channel's value.
    EXPECT_STREQ(reinterpret_cast<const char*>(events.Events(EV_TICKET_ACCEPTED)[0].data1), "112233445566778899");
    ebdsdrv::TicketStack1(driver);
    ASSERT_TRUE(events.WaitCount(EV_TICKET_STACKED, 1));
    Polls(3);
    EXPECT_EQ(events.Count(EV_TICKET_STACKED), 1u);
    // The scripted device was put in escrow with note index 0, yet the item must end as the ticket
    // it was announced as, not as a bill too.
    EXPECT_EQ(events.Count(EV_BILL_STACKED), 0u);
}

TEST_F(EbdsTest, EscrowTimeOutReturnsOnce)
{
    Start();
    device().Escrow(1);
    ASSERT_TRUE(events.WaitCount(EV_BILL_ACCEPTED, 1));
    // The pause of the reset is already over, so this step counts against the escrow alone.
    clock.Advance(15001);
    ASSERT_TRUE(events.WaitCount(EV_BILL_RETURNED, 1));
    Polls(3);
    EXPECT_EQ(events.Count(EV_BILL_RETURNED), 1u);
}

TEST_F(EbdsTest, CassetteOutAndBackResets)
{
    Start();
    device().SetByte1(0x00);
    ASSERT_TRUE(events.WaitCount(EV_STACKER_OPEN, 1));
    Polls(2);
    EXPECT_EQ(events.Count(EV_STACKER_OPEN), 1u);
    EXPECT_TRUE(StatusFileIs("bill.status", "ERROR"));
    device().SetByte1(0x10);
    ASSERT_TRUE(events.WaitCount(EV_STACKER_CLOSE, 1));
    // Putting the cassette back makes the driver reset the device, the second reset after the one
    // in Start. Its pause has to be passed before the second OK can come.
    PassResetPause(2);
    ASSERT_TRUE(events.WaitCount(EV_COMM_OK, 2));
}

TEST_F(EbdsTest, FullStackerPostsOnceWhileItLasts)
{
    Start();
    // The cassette bit 0x10 stays set, so that only the full bit 0x08 is news. The driver reports
    // it as EV_JAM_STACKER.
    device().SetByte1(0x10 | 0x08);
    ASSERT_TRUE(events.WaitCount(EV_JAM_STACKER, 1));
    Polls(4);
    EXPECT_EQ(events.Count(EV_JAM_STACKER), 1u);
}

TEST_F(EbdsTest, NoNoteTableIsACommunicationError)
{
    {
        // The validator guards its notes with this mutex. The inner block releases it before Init,
        // so the device can answer once the driver asks for the table.
        std::lock_guard<std::mutex> lock(validator.notesMutex);
        validator.notes.clear();
    }
    ebdsdrv::TInitData init = Record();
    // Start is not used, as it would wait for an OK that never comes. The device itself answers,
    // so Init still gives a handle; the error follows after the reset pause.
    driver = ebds_control::Init(&init);
    ASSERT_NE(driver, nullptr);
    PassResetPause(1);
    ASSERT_TRUE(events.WaitCount(EV_COMM_ERROR, 1));
    EXPECT_FALSE(ebdsdrv::IsCommunicationOK(driver));
    EXPECT_EQ(ebdsdrv::BillStack1(driver), -1) << "no note in escrow: nothing to stack";
}

TEST_F(EbdsTest, NoDeviceGivesNoHandle)
{
    device().Peer().SetSilent(true);
    drv::SetAnswerWaitFloor(0);
    ebdsdrv::TInitData init = Record();
    // No reset pause to pass here: Init gives up on the silent device and returns without the
    // clock being moved.
    EXPECT_EQ(ebds_control::Init(&init), nullptr);
    EXPECT_TRUE(events.WaitCount(EV_COMM_ERROR, 1));
}

} // namespace
