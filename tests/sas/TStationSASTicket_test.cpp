// Ticket redemption between the host simulator and a whole money station on
// a real database: a ticket in the bill acceptor is announced, read,
// authorized, credited once and stacked; rejected or unusable tickets go
// back to the player and the host learns why. Money invariant after each.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "TActionAdapters.h"
#include "support/AftStation.h"
#include "support/MoneyInvariant.h"
#include "support/SasHost.h"
#include "terminal/drv/system/SAS/TSASChannel.h"
#include "terminal/drv/system/SAS/TSASTicketing.h"

namespace {

using Bytes = std::vector<uint8_t>;

const char* const kTicket = "001234567890123456";

Bytes Redeem(uint8_t transfer, uint64_t cents, const std::string& validation)
{
    Bytes body{transfer};
    AftPoll::PutBCD(body, cents, 5);
    body.push_back(0x00);  // parsing code
    for (size_t i = 0; i + 1 < validation.size(); i += 2)
        body.push_back(static_cast<uint8_t>((validation[i] - '0') << 4 | (validation[i + 1] - '0')));
    body.insert(body.begin(), static_cast<uint8_t>(body.size()));
    return body;
}

class StationTicketTest : public ::testing::Test {
protected:
    virtual std::vector<std::pair<std::string, std::string>> Settings() { return {{"MAX_CREDITS", "0"}}; }

    void SetUp() override
    {
        st = std::make_unique<AftStation>(tdb.Path(), Settings());
        ASSERT_EQ(0, st->Open(host.Path()));
        ASSERT_TRUE(LinkUp(host, *st));
    }

    TSASTicketing* Ticketing() { return st->sas->getSASChannel()->SASTicketing.get(); }

    // The bill acceptor takes the ticket into escrow; the host hears of it
    // and reads it.
    void Insert(const std::string& code)
    {
        inserted = code;
        st->app.GenerateAction("TicketAcceptedNotConfirmed", const_cast<char*>(inserted.c_str()),
                               tavik_sdl2::ACTION_ANY);
        st->Turn();
        EXPECT_EQ(Bytes{0x67}, host.GeneralPoll(1).bytes);
        host.Sync();
        SasHost::Reply read = host.LongPoll(1, 0x70);
        host.Sync();
        ASSERT_EQ(21u, read.bytes.size());
        EXPECT_EQ(0x10, read.bytes[2]);
        EXPECT_EQ(0x00, read.bytes[3]);
        EXPECT_EQ(code, AftPollDigits(read.bytes, 10, 9));
    }

    static std::string AftPollDigits(const Bytes& b, size_t at, size_t n)
    {
        std::string text;
        for (size_t i = at; i < at + n && i < b.size(); ++i) {
            text.push_back(static_cast<char>('0' + (b[i] >> 4)));
            text.push_back(static_cast<char>('0' + (b[i] & 0x0F)));
        }
        return text;
    }

    // The host's answer; the status the station replies.
    int Authorize(uint8_t transfer, uint64_t cents, const std::string& code)
    {
        SasHost::Reply reply = host.LongPoll(1, 0x71, Redeem(transfer, cents, code));
        host.Sync();  // takes the reply
        return reply.bytes.size() > 3 ? reply.bytes[3] : -1;
    }

    // The redemption's end as the host asks for it.
    int Outcome()
    {
        EXPECT_TRUE(st->PumpUntil([&] {
            return Ticketing()->RedemptionStatus() == TSASTicketing::REDEMPTION_WAITING_FOR_COMPLETITION_STATUS_POLL ||
                   Ticketing()->RedemptionStatus() == TSASTicketing::REDEMPTION_COMPLETED;
        }));
        SasHost::Reply status = host.LongPoll(1, 0x71, {0x01, 0xFF});
        host.Sync();
        return status.bytes.size() > 3 ? status.bytes[3] : -1;
    }

    TempDatabase tdb;
    SasHost host;
    std::unique_ptr<AftStation> st;
    std::string inserted;
    int Stacked() { return st->money->stacked.load(); }
    int Returned() { return st->money->returned.load(); }
};

TEST_F(StationTicketTest, AnAuthorizedTicketIsCreditedOnceAndStacked)
{
    MoneyInvariant inv(tdb.Path(), AftStation::kClient);
    Insert(kTicket);
    EXPECT_EQ(0x40, Authorize(0x00, 1200, kTicket));
    EXPECT_EQ(0x00, Outcome());
    EXPECT_TRUE(st->PumpUntil([&] { return Stacked() == 1; }));
    EXPECT_EQ(12, inv.Now().Balance() - inv.Before().Balance());
    EXPECT_EQ(12, inv.Now().moneyIn - inv.Before().moneyIn);
    EXPECT_TRUE(inv.Holds());

    // The same ticket authorized again: not credited a second time, and the
    // host is told the machine could not take it; the ticket goes back.
    st->PumpUntil([] { return false; }, 300);
    Insert(kTicket);
    EXPECT_EQ(0x40, Authorize(0x00, 1200, kTicket));
    EXPECT_EQ(0x87, Outcome());
    EXPECT_TRUE(st->PumpUntil([&] { return Returned() == 1; }));
    EXPECT_EQ(12, inv.Now().Balance() - inv.Before().Balance());
    EXPECT_TRUE(inv.Holds());
}

TEST_F(StationTicketTest, RejectedOrUnusableTicketsGoBackAndTheHostLearnsWhy)
{
    MoneyInvariant inv(tdb.Path(), AftStation::kClient);
    struct Case {
        const char* code;
        uint8_t transfer;
        uint64_t cents;
        int status;
    } cases[] = {
        {"000000000000000011", 0x84, 1000, 0x80},  // the host: already redeemed
        {"000000000000000022", 0x00, 1050, 0x85},  // half a credit cannot be paid
        {"000000000000000033", 0x00, 50, 0x85},    // less than a credit
    };
    int returns = 0;
    for (const Case& c : cases) {
        Insert(c.code);
        const int reply = Authorize(c.transfer, c.cents, c.code);
        EXPECT_EQ(c.transfer == 0x00 ? 0x40 : 0x80, reply) << c.code;
        if (c.transfer == 0x00) {
            EXPECT_EQ(c.status, Outcome()) << c.code;
        }
        EXPECT_TRUE(st->PumpUntil([&] { return Returned() == returns + 1; })) << c.code;
        returns = Returned();
        st->PumpUntil([] { return false; }, 300);
    }
    // Another ticket than the one in progress is not taken.
    Insert("000000000000000044");
    EXPECT_EQ(0x81, Authorize(0x00, 1000, "000000000000000055"));
    EXPECT_EQ(0, Stacked());
    EXPECT_EQ(0, inv.Now().Balance() - inv.Before().Balance());
    EXPECT_TRUE(inv.Holds());
}

class StationTicketLimitTest : public StationTicketTest {
protected:
    std::vector<std::pair<std::string, std::string>> Settings() override
    {
        return {{"MAX_CREDITS", "0"}, {"TICKET_IN_LIMIT", "10"}};
    }
};

TEST_F(StationTicketLimitTest, ATicketPastTheCreditLimitIsRefused)
{
    MoneyInvariant inv(tdb.Path(), AftStation::kClient);
    Insert(kTicket);
    EXPECT_EQ(0x40, Authorize(0x00, 1100, kTicket));  // 11 credits, limit 10
    EXPECT_EQ(0x84, Outcome());
    EXPECT_TRUE(st->PumpUntil([&] { return Returned() == 1; }));
    EXPECT_EQ(0, inv.Now().Balance() - inv.Before().Balance());
    EXPECT_TRUE(inv.Holds());
}

} // namespace

namespace {

class StationEnhancedValidationTest : public StationTicketTest {
protected:
    std::vector<std::pair<std::string, std::string>> Settings() override
    {
        return {{"MAX_CREDITS", "0"}, {"TICKET_VALIDATION_TYPE", "ENHANCED"}};
    }
};

TEST_F(StationEnhancedValidationTest, TheHostSetsIdAndSequenceAndEachNumberUsesOneUp)
{
    uint8_t digits[16];
    EXPECT_EQ(0, Ticketing()->CalcValidationNumber(digits)) << "no number before the host sets the ID";

    SasHost::Reply set = host.LongPoll(1, 0x4C, {0x56, 0x34, 0x12, 100, 0, 0});
    host.Sync();
    EXPECT_EQ((Bytes{0x01, 0x4C, 0x56, 0x34, 0x12, 100, 0, 0}), Bytes(set.bytes.begin(), set.bytes.end() - 2));
    EXPECT_EQ("1", st->Param("VALIDATION_CONF_SET"));

    ASSERT_EQ(1, Ticketing()->CalcValidationNumber(digits));
    uint8_t second[16];
    ASSERT_EQ(1, Ticketing()->CalcValidationNumber(second));
    EXPECT_NE(0, std::memcmp(digits, second, sizeof digits));
    EXPECT_EQ(102, Ticketing()->GetSeqNum());

    // The same poll again does not turn the sequence back; an ID of 0 only reads.
    SasHost::Reply again = host.LongPoll(1, 0x4C, {0x56, 0x34, 0x12, 100, 0, 0});
    host.Sync();
    ASSERT_GE(again.bytes.size(), 8u);
    EXPECT_EQ(102, again.bytes[5]);
    SasHost::Reply read = host.LongPoll(1, 0x4C, {0, 0, 0, 0, 0, 0});
    host.Sync();
    ASSERT_GE(read.bytes.size(), 8u);
    EXPECT_EQ(0x56, read.bytes[2]);
    EXPECT_EQ(102, Ticketing()->GetSeqNum());

    // At the end of three bytes the sequence goes on past them.
    SasHost::Reply top = host.LongPoll(1, 0x4C, {0x56, 0x34, 0x12, 0xFF, 0xFF, 0xFF});
    host.Sync();
    ASSERT_EQ(1, Ticketing()->CalcValidationNumber(digits));
    EXPECT_EQ("16777216", st->Param("VALIDATION_SEQ_NUM"));
    for (uint8_t d : digits)
        EXPECT_LE(d, 9);
}

} // namespace
