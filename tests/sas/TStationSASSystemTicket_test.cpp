// Cash-out by ticket with system validation through a whole money station
// on a real database and the host simulator: the station asks the host for
// the ticket's validation number (exception 0x57, polls 0x57 and 0x58)
// before any credit leaves; the ticket carries the host's number and the
// host reads its record; a denial takes no credit. Money invariant after
// each.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/LineJobPrinter.h"
#include "support/MoneyInvariant.h"
#include "support/SasHost.h"
#include "support/TicketPrintStation.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Body(const SasHost::Reply& reply)
{
    return reply.bytes.size() >= 4 ? Bytes(reply.bytes.begin() + 2, reply.bytes.end() - 2) : Bytes();
}

class StationSystemTicketTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        st = std::make_unique<AftStation>(tdb.Path(),
                                          TicketPrintSettings(printer.Path(), {{"TICKET_VALIDATION_TYPE", "SYSTEM"}}));
        ASSERT_EQ(0, st->Open(host.Path()));
        printer.HoldTickets(true);
        ASSERT_TRUE(StartTicketPrinting(*st, false));
        LinkUp();
        ASSERT_EQ(0, st->bm->PayIN(1002, 12.0, 1, nullptr, false));
        st->client->PollCredits(true);
    }

    // The host polls until the station answers (after a silence it first
    // finds the line again).
    void LinkUp()
    {
        for (int i = 0; i < 100 && host.LongPoll(1, 0x1A, {}, 100).Empty(); ++i)
            host.Sync();
        host.Sync();
    }

    // The host's general polls, the station turning, until the cash-out's
    // request for a validation number comes.
    bool HostHearsTheRequest()
    {
        for (int i = 0; i < 200; ++i) {
            if (host.GeneralPoll(1).bytes == Bytes{0x57})
                return true;
            st->Turn();
        }
        return false;
    }

    // The host reads the pending cash-out and answers with its system ID
    // and number.
    Bytes Answer(const Bytes& validation)
    {
        const Bytes pending = Body(host.LongPoll(1, 0x57));
        host.Sync();
        EXPECT_EQ(Bytes{0x00}, Body(host.LongPoll(1, 0x58, validation)));
        host.Sync();
        return pending;
    }

    // Turns until `jobs` tickets are out and nothing more waits to print;
    // the player takes each ticket.
    bool CashoutEnded(size_t jobs)
    {
        return st->PumpUntil([&] {
            if (printer.TicketWaiting() && st->sas->IsTicketPrintedAndReadyToPull())
                printer.TakeTicket();
            return printer.Jobs() == jobs && st->sas->TICKETCashoutCreditsGet() == 0 &&
                   st->Param("TICKETS_TO_PRINT").empty() && st->Param("TICKET_REC_TO_PRINT").empty();
        }, 20000);
    }

    TempDatabase tdb;
    SasHost host;
    LineJobPrinter printer;
    std::unique_ptr<AftStation> st;
};

TEST_F(StationSystemTicketTest, TheTicketCarriesTheHostsNumberAndTheCreditsLeaveOnce)
{
    MoneyInvariant inv(tdb.Path(), AftStation::kClient);
    ASSERT_TRUE(st->sas->StartCashout(12, CANCELED_CREDITS));
    ASSERT_TRUE(HostHearsTheRequest());
    EXPECT_EQ(12, inv.Now().Balance()) << "no credit leaves before the number";
    const Bytes pending = Answer({0x01, 0x12, 0x34, 0x56, 0x78, 0x90, 0x12, 0x34, 0x56});
    EXPECT_EQ((Bytes{0x00, 0x00, 0x00, 0x00, 0x12, 0x00}), pending) << "cashable, 12.00";
    ASSERT_TRUE(CashoutEnded(1));
    EXPECT_NE(std::string::npos, printer.Job(0).find("011234567890123456")) << printer.Job(0);
    EXPECT_EQ(0, inv.Now().Balance());
    EXPECT_EQ(12, inv.Now().moneyOut - inv.Before().moneyOut);
    EXPECT_TRUE(inv.Holds());

    // The host reads the ticket's record: its own number and the amount.
    LinkUp();
    const Bytes record = Body(host.LongPoll(1, 0x4D, {0x00}));
    host.Sync();
    ASSERT_EQ(31u, record.size());
    EXPECT_EQ(0x00, record[0]);
    EXPECT_EQ((Bytes{0x12, 0x34, 0x56, 0x78, 0x90, 0x12, 0x34, 0x56}), Bytes(record.begin() + 9, record.begin() + 17));
    EXPECT_EQ((Bytes{0x00, 0x00, 0x00, 0x12, 0x00}), Bytes(record.begin() + 17, record.begin() + 22));
    EXPECT_EQ(0x01, record[24]);
}

TEST_F(StationSystemTicketTest, ADeniedNumberTakesNoCreditAndPrintsNothing)
{
    MoneyInvariant inv(tdb.Path(), AftStation::kClient);
    ASSERT_TRUE(st->sas->StartCashout(12, CANCELED_CREDITS));
    ASSERT_TRUE(HostHearsTheRequest());
    Answer(Bytes(9, 0x00));
    ASSERT_TRUE(CashoutEnded(0));
    st->PumpUntil([] { return false; }, 500);
    EXPECT_EQ(0u, printer.Jobs());
    EXPECT_EQ(12, inv.Now().Balance());
    EXPECT_EQ(0, inv.Now().moneyOut - inv.Before().moneyOut);
    EXPECT_TRUE(inv.Holds());
    EXPECT_TRUE(Body(host.LongPoll(1, 0x4D, {0x00})) == Bytes(31, 0x00)) << "no record";
    host.Sync();
}

} // namespace
