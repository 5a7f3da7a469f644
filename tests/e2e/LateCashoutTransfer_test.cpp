// A player's cash-out to the casino system by transfer (AFT) on the whole
// station, when the host's transfer request comes late: the station asks the
// host to take the credits, waits for its request, gives up and starts a
// handpay. The host holds its request back and sends it just after the wait,
// while the handpay is pending, after the handpay was reset, or never. In
// every case the credits leave once: by the transfer or by the handpay,
// never both, and nothing is left over or lost. The money is read from the
// database in cents; the host's view from its own polls.
#include "station/StationScreen.h"

#include <algorithm>
#include <vector>

#include "support/AftPoll.h"
#include "support/PolledSasHost.h"
#include "support/SasHost.h"
#include "terminal/drv/system/SAS/TStationSAS.h"

namespace station_test {
namespace {

enum class Late { JustAfterTheWait, WhileTheHandpayIsPending, AfterTheHandpayWasReset, Never };

struct LateCase {
    const char* name;
    Late when;
    // What the host hears of its request: refused at once (0x87, the
    // machine cannot transfer now) or after it was taken on (0x9F, just as
    // the handpay began; 0x83, nothing left to take); -1 never asked.
    std::vector<int> heard;
};

void PrintTo(const LateCase& c, std::ostream* out) { *out << c.name; }

constexpr int64_t kCredits = 50;

class LateCashoutTransfer : public StationScreenFixture, public ::testing::WithParamInterface<LateCase> {
protected:
    LateCashoutTransfer()
    {
        // No touch-screen driver: the touches are in the screen's coordinates.
        Setting("TOUCH_TYPE", "1");
        Setting("ONLINE_SYSTEM_TYPE", "SAS");
        Setting("ONLINE_SYSTEM_PORT", host.Path());
        Setting("ONLINE_SYSTEM_RESPONSE_TIMEOUT_MS", "1000");
        // The cash-out goes to the host first; no printer, so its fall-back
        // is the handpay.
        Setting("SAS_CASHOUT_PRIORITY", "AFT");
    }

    static TStationSAS* Sas(StationUnderTest& station)
    {
        return dynamic_cast<TStationSAS*>(station.GetModuleByName("SAS1"));
    }

    // The cashable amount (cents) the station reports to the host's AFT
    // status interrogation (long poll 74).
    static uint64_t CashableCents(PolledSasHost& polled)
    {
        const SasHost::Reply status = polled.LongPoll(0x74, {0xFF, 0x00, 0x00, 0x00});
        EXPECT_EQ(status.bytes.size(), 40u);
        return AftPoll::ReadBCD(status.bytes, 12, 5);
    }

    // The host's transfer request and, when taken on, its end as the host
    // reads it after "transfer complete" (the only transfer of the test):
    // the final status.
    static int Transfer(PolledSasHost& polled, const AftPoll::Transfer& request)
    {
        const AftPoll::Reply72 answer = AftPoll::Parse72(polled.LongPoll(0x72, request.Bytes()).bytes);
        if (answer.status != 0x40)
            return answer.status;
        EXPECT_TRUE(polled.WaitHeard(0x69)) << "transfer complete";
        const AftPoll::Reply72 done = AftPoll::Parse72(polled.LongPoll(0x72, AftPoll::Interrogate()).bytes);
        EXPECT_EQ(done.id, request.id);
        return done.status;
    }

    // The host resets the pending handpay (the attendant paid it); the
    // station's answer to the reset.
    static int ResetHandpay(PolledSasHost& polled)
    {
        const SasHost::Reply reset = polled.LongPoll(0x94);
        return reset.bytes.size() > 2 ? reset.bytes[2] : -1;
    }

    // Cents paid out through the database: by transfer to the host (money
    // id 1004) or otherwise (the handpay).
    int64_t OutCents(bool transfer)
    {
        return tdb.QueryInt(std::string("select cast(coalesce(sum(MONEY_VALUE), 0) * 100 as bigint) from MONETARY "
                                        "where CLIENT_IP = ? and DIRECTION = 'OUT' and MON_C_ID ") +
                                (transfer ? "= 1004" : "<> 1004"),
                            {kClient});
    }

    SasHost host;
};

TEST_P(LateCashoutTransfer, TheCreditsLeaveOnce)
{
    const Late when = GetParam().when;
    PayIn(kCredits);
    MoneyInvariant invariant(tdb.Path(), kClient);
    sim.Control("sim.goto", 0);
    PolledSasHost polled(host);
    uint64_t cents = 0;
    int transferStatus = -1;  // -1: never asked
    bool handpayAnnounced = false;
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        ASSERT_TRUE(WaitForCredit(station, kCredits));
        TStationSAS* sas = Sas(station);
        ASSERT_NE(sas, nullptr);
        ASSERT_TRUE(WaitLong([&] { return polled.Answered() > 0; })) << "the link is up";
        cents = CashableCents(polled);
        ASSERT_GT(cents, 0u);

        // CASH OUT: the station asks the host to take the credits (6A).
        const SDL_Point confirm = CashOutConfirmation(station);
        ASSERT_GE(confirm.x, 0);
        Touch(confirm);
        ASSERT_TRUE(polled.WaitHeard(0x6A)) << "cash-out request to the host";
        // The host's request for all of it, held back.
        AftPoll::Transfer request;
        request.type = 0x80;
        request.cashable = cents;
        request.id = "LATE-CASHOUT";

        if (when == Late::JustAfterTheWait) {
            // The station has just stopped waiting for the request.
            ASSERT_TRUE(WaitLong([&] { return sas->AFTCashoutCreditsGet() == 0; }));
            transferStatus = Transfer(polled, request);
        }
        // The station's fall-back: a handpay of the credits, announced to the host.
        handpayAnnounced = polled.WaitHeard(0x51);
        EXPECT_TRUE(handpayAnnounced) << "handpay pending";
        if (when == Late::WhileTheHandpayIsPending)
            transferStatus = Transfer(polled, request);
        // The host resets a handpay it reads as pending.
        const SasHost::Reply pending = polled.LongPoll(0x1B);
        if (pending.bytes.size() > 3 && pending.bytes[3] != 0x00) {
            EXPECT_EQ(ResetHandpay(polled), 0x00);
            EXPECT_TRUE(polled.WaitHeard(0x52)) << "handpay reset";
        }
        EXPECT_TRUE(WaitLong([&] { return sas->IsHandpayPending() == NO && sas->HandpayCreditsGet() != 0; }))
            << "the handpay ended paid";
        if (when == Late::AfterTheHandpayWasReset)
            transferStatus = Transfer(polled, request);
        ASSERT_TRUE(WaitForCredit(station, 0));
        // Whatever happened, the host reads the station as it is: no
        // handpay pending and no credit.
        const SasHost::Reply after = polled.LongPoll(0x1B);
        ASSERT_GT(after.bytes.size(), 3u);
        EXPECT_EQ(after.bytes[3], 0x00) << "no handpay pending";
        EXPECT_EQ(CashableCents(polled), 0u);
    });
    const int64_t total = static_cast<int64_t>(cents);
    EXPECT_EQ(total, kCredits * 100);
    EXPECT_TRUE(handpayAnnounced);
    // The station had given the credits to the handpay before the host's
    // request reached it: the request is refused, and the handpay pays it all.
    const std::vector<int>& heard = GetParam().heard;
    EXPECT_NE(std::find(heard.begin(), heard.end(), transferStatus), heard.end())
        << "the host heard " << transferStatus;
    EXPECT_EQ(OutCents(true), 0);
    EXPECT_EQ(OutCents(false), total);
    EXPECT_EQ(Balance(), 0);
    EXPECT_EQ(invariant.Now().moneyOut - invariant.Before().moneyOut, kCredits);
    EXPECT_TRUE(invariant.Holds());
}

INSTANTIATE_TEST_SUITE_P(HostAnswers, LateCashoutTransfer,
                         ::testing::Values(LateCase{"JustAfterTheWait", Late::JustAfterTheWait, {0x87, 0x9F}},
                                           LateCase{"WhileTheHandpayIsPending", Late::WhileTheHandpayIsPending, {0x87}},
                                           LateCase{"AfterTheHandpayWasReset", Late::AfterTheHandpayWasReset, {0x83}},
                                           LateCase{"Never", Late::Never, {-1}}),
                         [](const ::testing::TestParamInfo<LateCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace station_test
