// AFT transfers between the host simulator and a whole money station on a
// real database: in and out, each credit kind, partial, refused, amounts
// past 32 bits, and a station killed at each step of a transfer and started
// again; the money invariant after each.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "IMoneyMeters.h"
#include "support/AftStation.h"
#include "support/KilledChild.h"
#include "support/MoneyInvariant.h"
#include "support/SasHost.h"
#include "support/ThreadSleeps.h"
#include "terminal/meters/TCounterNames.h"
#include "terminal/drv/system/SAS/TSASAft.h"
#include "terminal/drv/system/SAS/TSASChannel.h"

extern char** environ;

namespace {

using AftPoll::Transfer;

const std::vector<std::pair<std::string, std::string>> kSettings = {
    {"MAX_CREDITS", "0"}, {"AFT_RESTRICTED_ENABLED", "1"}, {"AFT_NONRESTRICTED_ENABLED", "1"}, {"AFT_IN_LIMIT", "0"}};

constexpr const char* kChildDatabase = "STATION_TEST_AFT_KILL_DB";
constexpr const char* kChildPort = "STATION_TEST_AFT_KILL_PORT";
constexpr const char* kChildStep = "STATION_TEST_AFT_KILL_STEP";

// The first exception the host hears (0 when none comes).
uint8_t FirstException(SasHost& host, AftStation& st)
{
    return HearException(host, st, [](uint8_t) { return true; });
}

class StationAftTest : public ::testing::Test {
protected:
    virtual std::vector<std::pair<std::string, std::string>> Settings() { return kSettings; }
    void SetUp() override { Start(Settings()); }

    void Start(const std::vector<std::pair<std::string, std::string>>& settings)
    {
        st.reset();
        st = std::make_unique<AftStation>(tdb.Path(), settings);
        ASSERT_EQ(0, st->Open(host.Path()));
        ASSERT_TRUE(LinkUp(host, *st));
        ASSERT_TRUE(st->sas->getSASChannel()->SASAft->Started());
    }

    // The host's transfer request; the answer.
    AftPoll::Reply72 Send(const Transfer& t)
    {
        SasHost::Reply reply = host.LongPoll(1, 0x72, t.Bytes());
        host.Sync();
        EXPECT_EQ("ok", reply.crc);
        AftPoll::Reply72 answer = AftPoll::Parse72(reply.bytes);
        answer.askedAgain = reply.sent > 1;
        return answer;
    }

    // The host's transfer request, taken on (pending) and carried through;
    // the interrogation of the finished transfer. When the pending answer
    // came too late and the host asked again, the station answers with the
    // same transfer as it stands by then: pending, or finished already.
    AftPoll::Reply72 Carry(const Transfer& t)
    {
        const AftPoll::Reply72 taken = Send(t);
        AftPoll::Reply72 done = Complete();
        if (taken.askedAgain && taken.status != 0x40) {
            EXPECT_EQ(t.id, taken.id);
            EXPECT_EQ(done.status, taken.status) << t.id;
        } else {
            EXPECT_EQ(0x40, taken.status) << t.id;
        }
        return done;
    }

    // Waits for the transfer to be processed, hears its "transfer complete"
    // (0x69) and then interrogates it, as a host does. The record can be
    // interrogated a moment before the 0x69 is raised: unheard here, that
    // 0x69 (a priority exception) would come before whatever the test
    // listens for next.
    AftPoll::Reply72 Complete()
    {
        EXPECT_TRUE(st->PumpUntil([this] { return st->Param("AFT_TRANSFER_STATUS") == "2"; }));
        EXPECT_EQ(0x69, HearException(host, *st, [](uint8_t heard) { return heard == 0x69; }));
        return Interrogate();
    }

    AftPoll::Reply72 Interrogate()
    {
        SasHost::Reply reply = host.LongPoll(1, 0x72, AftPoll::Interrogate());
        // The next poll takes the reply (the transfer is closed); a sync,
        // so that no exception is taken unseen.
        host.Sync();
        st->PumpUntil([this] { return st->Param("AFT_TRANSFER_STATUS") == "0"; }, 3000);
        return AftPoll::Parse72(reply.bytes);
    }

    int64_t Kind(int meter) { return ReadMoneyState(tdb.Path(), AftStation::kClient).balance[meter - 10]; }

    TempDatabase tdb;
    SasHost host;
    std::unique_ptr<AftStation> st;
};

TEST_F(StationAftTest, EachCreditKindGoesInAndAllOfItComesOutOnce)
{
    MoneyInvariant inv(tdb.Path(), AftStation::kClient);
    struct In {
        const char* id;
        uint64_t c, r, n;
        int meter;
    } ins[] = {{"IN-C", 500, 0, 0, 11}, {"IN-R", 0, 300, 0, 10}, {"IN-N", 0, 0, 200, 12}};
    for (const In& in : ins) {
        const int64_t before = Kind(in.meter);
        Transfer t;
        t.id = in.id;
        t.cashable = in.c;
        t.restricted = in.r;
        t.nonRestricted = in.n;
        AftPoll::Reply72 done = Carry(t);
        EXPECT_EQ(0x00, done.status) << in.id;
        EXPECT_EQ(in.id, done.id);
        EXPECT_EQ(in.c, done.cashable);
        EXPECT_EQ(in.r, done.restricted);
        EXPECT_EQ(in.n, done.nonRestricted);
        EXPECT_EQ(before + static_cast<int64_t>((in.c + in.r + in.n) / 100), Kind(in.meter)) << in.id;
        EXPECT_TRUE(inv.Holds());
    }
    // The host's current credits are all of the player's: 5 + 3 + 2.
    auto currentCredits = [&] {
        SasHost::Reply reply = host.LongPoll(1, 0x1A);
        host.Sync();
        return AftPoll::ReadBCD(reply.bytes, 2, 4);
    };
    EXPECT_TRUE(st->PumpUntil([&] { return currentCredits() == 10; }, 3000)) << currentCredits();
    SasHost::Reply meter = host.LongPoll(1, 0x2F, {3, 0x00, 0x00, 0x0C});
    host.Sync();
    ASSERT_EQ(12u, meter.bytes.size());
    EXPECT_EQ(10u, AftPoll::ReadBCD(meter.bytes, 6, 4)) << "meter 0C";

    // The same id again is refused at once and moves nothing.
    Transfer again;
    again.id = "IN-N";
    again.cashable = 100;
    EXPECT_EQ(0x81, Send(again).status);
    EXPECT_EQ("0", st->Param("AFT_TRANSFER_STATUS"));

    // All of it to the host, naming exactly what is on the machine.
    Transfer out;
    out.id = "OUT-1";
    out.type = 0x80;
    out.cashable = 500;
    out.restricted = 300;
    out.nonRestricted = 200;
    AftPoll::Reply72 done = Carry(out);
    EXPECT_EQ(0x00, done.status);
    EXPECT_EQ(500u, done.cashable);
    EXPECT_EQ(300u, done.restricted);
    EXPECT_EQ(200u, done.nonRestricted);
    const MoneyState now = inv.Now();
    EXPECT_EQ(0, now.Balance());
    EXPECT_EQ(10, now.moneyIn - inv.Before().moneyIn);
    EXPECT_EQ(10, now.moneyOut - inv.Before().moneyOut);
    EXPECT_TRUE(inv.Holds());
}

// The link books with the meters the station hands it, found at each use:
// while the station has none, a transfer is refused and moves nothing; with
// them back, the next one goes in once.
TEST_F(StationAftTest, WhileTheStationHasNoMetersATransferIsRefusedAndMovesNothing)
{
    MoneyInvariant inv(tdb.Path(), AftStation::kClient);
    const int64_t before = inv.Now().Balance();
    std::atomic<bool> metersGone{true};
    const std::function<IMoneyMeters*()> meters = st->sas->Station.Meters;
    st->sas->Station.Meters = [&metersGone, meters] { return metersGone ? nullptr : meters(); };

    Transfer refused;
    refused.id = "NO-METERS";
    refused.cashable = 500;
    AftPoll::Reply72 done = Carry(refused);
    EXPECT_NE(0x00, done.status);
    EXPECT_EQ(0u, done.cashable);
    EXPECT_EQ(before, inv.Now().Balance());
    EXPECT_TRUE(inv.Holds());

    metersGone = false;
    Transfer taken;
    taken.id = "METERS";
    taken.cashable = 500;
    done = Carry(taken);
    EXPECT_EQ(0x00, done.status);
    EXPECT_EQ(500u, done.cashable);
    EXPECT_EQ(before + 5, inv.Now().Balance());
    EXPECT_TRUE(inv.Holds());
}

class StationAftLimitTest : public StationAftTest {
protected:
    std::vector<std::pair<std::string, std::string>> Settings() override
    {
        return {{"MAX_CREDITS", "10"}, {"AFT_IN_LIMIT", "0"}};
    }
};

TEST_F(StationAftLimitTest, RefusalsMoveNothingAndAreToldToTheHost)
{
    ASSERT_EQ(0, st->bm->PayIN(1002, 3, 1, nullptr, false));
    st->Turn();
    MoneyInvariant inv(tdb.Path(), AftStation::kClient);

    // Refused before the transfer exists: the host sees the code at once.
    struct Refused {
        Transfer t;
        int status;
    } refused[] = {
        {[] { Transfer t; t.id = "A"; t.asset = 2; t.cashable = 100; return t; }(), 0x93},
        {[] { Transfer t; t.id = "B"; t.restricted = 100; return t; }(), 0xC1},  // restricted off
        {[] { Transfer t; t.id = "C"; t.type = 0x20; t.cashable = 100; return t; }(), 0xC1},
        {[] { Transfer t; t.id = "D"; t.index = 3; t.cashable = 100; return t; }(), 0x82},
        {[] { Transfer t; t.id = "E"; t.flags = 0x81; t.cashable = 100; return t; }(), 0x90},
    };
    for (const Refused& r : refused) {
        EXPECT_EQ(r.status, Send(r.t).status) << r.t.id;
        EXPECT_EQ("0", st->Param("AFT_TRANSFER_STATUS")) << r.t.id;
    }
    // Lock required while the game is not locked: index and 0x94 only.
    Transfer locked;
    locked.id = "F";
    locked.flags = 0x40;
    locked.cashable = 100;
    SasHost::Reply reply = host.LongPoll(1, 0x72, locked.Bytes());
    host.Sync();
    ASSERT_GE(reply.bytes.size(), 5u);
    EXPECT_EQ(0x94, reply.bytes[4]);

    // Refused when processed: stored with its code and no amount.
    struct Late {
        Transfer t;
        int status;
    } late[] = {
        {[] { Transfer t; t.id = "G"; t.cashable = 800; return t; }(), 0x9F},  // past MAX_CREDITS
        {[] { Transfer t; t.id = "H"; t.cashable = 150; return t; }(), 0x85},  // not whole credits
        {[] { Transfer t; t.id = "I"; t.type = 0x80; t.cashable = 200; return t; }(), 0x83},  // not all of it
    };
    for (const Late& l : late) {
        AftPoll::Reply72 done = Carry(l.t);
        EXPECT_EQ(l.status, done.status) << l.t.id;
        EXPECT_EQ(0u, done.cashable) << l.t.id;
    }
    EXPECT_EQ(3, inv.Now().Balance());
    EXPECT_TRUE(inv.Holds());

    // Partial: 3 credits on, MAX_CREDITS 10, 1000 cents asked: 700 move.
    Transfer partial;
    partial.id = "J";
    partial.code = 0x01;
    partial.cashable = 1000;
    AftPoll::Reply72 done = Carry(partial);
    EXPECT_EQ(0x01, done.status);
    EXPECT_EQ(700u, done.cashable);
    EXPECT_EQ(10, inv.Now().Balance());
    EXPECT_TRUE(inv.Holds());
}

class StationAftBonusTest : public StationAftTest {
protected:
    std::vector<std::pair<std::string, std::string>> Settings() override
    {
        std::vector<std::pair<std::string, std::string>> settings = kSettings;
        settings.emplace_back("AFT_BONUS_ENABLED", "1");
        return settings;
    }
};

// A bonus jackpot (0x11) is booked to the machine and paid by the attendant:
// the station locks in a jackpot handpay for it, which the host hears of.
TEST_F(StationAftBonusTest, ABonusJackpotIsBookedAndPaidByTheAttendant)
{
    MoneyInvariant inv(tdb.Path(), AftStation::kClient);
    Transfer bonus;
    bonus.id = "BONUS-JP";
    bonus.type = 0x11;
    bonus.cashable = 500;
    EXPECT_EQ(0x00, Carry(bonus).status);
    ASSERT_TRUE(st->PumpUntil([&] { return st->sas->IsHandpayPending() == JACKPOT_WIN; }));
    EXPECT_TRUE(st->keys->isHandpayInsteadOfPayout());
    EXPECT_EQ(5, inv.Now().Balance() - inv.Before().Balance());
    SasHost::Reply info = host.LongPoll(1, 0x1B);
    host.Sync();
    ASSERT_EQ(24u, info.bytes.size());
    EXPECT_EQ(0x40, info.bytes[3]);
    EXPECT_EQ(0x05, info.bytes[8]);
    EXPECT_TRUE(inv.Holds());
}

TEST_F(StationAftTest, AmountsPastThirtyTwoBitsMoveWhole)
{
    MoneyInvariant inv(tdb.Path(), AftStation::kClient);
    const uint64_t cents = 6000000000ull;  // 60 000 000 credits of 100 cents
    Transfer in;
    in.id = "BIG-IN";
    in.cashable = cents;
    AftPoll::Reply72 done = Carry(in);
    EXPECT_EQ(0x00, done.status);
    EXPECT_EQ(cents, done.cashable);
    EXPECT_EQ(60000000, inv.Now().Balance());

    Transfer out;
    out.id = "BIG-OUT";
    out.type = 0x80;
    out.cashable = cents;
    done = Carry(out);
    EXPECT_EQ(0x00, done.status);
    EXPECT_EQ(cents, done.cashable);
    EXPECT_EQ(0, inv.Now().Balance());
    EXPECT_TRUE(inv.Holds());
}

using AftPoll::Registration;

TEST_F(StationAftTest, RegistrationIsKeptAsTheHostSendsItAndTransfersFollowTheAsset)
{
    // Never registered: not registered, no key (zeros), asset 1.
    SasHost::Reply read = host.LongPoll(1, 0x73, Registration(0xFF, 0, 0));
    host.Sync();
    ASSERT_EQ(34u, read.bytes.size());
    EXPECT_EQ(0x1D, read.bytes[2]);
    EXPECT_EQ(0x80, read.bytes[3]);
    EXPECT_EQ(1, read.bytes[4]);
    EXPECT_EQ(std::vector<uint8_t>(20, 0), std::vector<uint8_t>(read.bytes.begin() + 8, read.bytes.begin() + 28));

    SasHost::Reply reg = host.LongPoll(1, 0x73, Registration(0x01, 1234, 0x5A));
    host.Sync();
    ASSERT_EQ(34u, reg.bytes.size());
    EXPECT_EQ(0x01, reg.bytes[3]);
    EXPECT_EQ(1234u, reg.bytes[4] | reg.bytes[5] << 8);
    EXPECT_EQ(std::vector<uint8_t>(20, 0x5A), std::vector<uint8_t>(reg.bytes.begin() + 8, reg.bytes.begin() + 28));
    EXPECT_EQ(std::vector<uint8_t>{0x6D}, host.GeneralPoll(1).bytes);
    host.Sync();
    tavik_sdl2::TAppParam* key = st->app.GetParam("AFT_REGISTRATION_KEY", 15);
    ASSERT_NE(nullptr, key);
    EXPECT_NE(0, key->Restrictions() & RESTRICTION_HIDDEN);
    // Stored, and in no change log.
    EXPECT_TRUE(st->PumpUntil([&] {
        return tdb.QueryString("SELECT ATTR_STRING_VALUE FROM CONFIGURATION WHERE ATTR_NAME = 'AFT_REGISTRATION_KEY'")
                   .size() == 40;
    }));
    EXPECT_EQ(0, tdb.QueryInt("SELECT COUNT(*) FROM CONFIGURATION_CHANGES WHERE ATTR_NAME = 'AFT_REGISTRATION_KEY'"));

    Transfer oldAsset;
    oldAsset.id = "R1";
    oldAsset.cashable = 100;
    EXPECT_EQ(0x93, Send(oldAsset).status);
    Transfer newAsset = oldAsset;
    newAsset.asset = 1234;
    EXPECT_EQ(0x00, Carry(newAsset).status);

    SasHost::Reply off = host.LongPoll(1, 0x73, Registration(0x80, 0, 0));
    host.Sync();
    ASSERT_EQ(34u, off.bytes.size());
    EXPECT_EQ(0x80, off.bytes[3]);
    EXPECT_EQ(std::vector<uint8_t>(20, 0x5A), std::vector<uint8_t>(off.bytes.begin() + 8, off.bytes.begin() + 28));
    EXPECT_EQ(std::vector<uint8_t>{0x6E}, host.GeneralPoll(1).bytes);
}

TEST_F(StationAftTest, AHostLockHoldsTheGameForATransferAndEndsWithIt)
{
    auto status74 = [&](std::vector<uint8_t> data) {
        SasHost::Reply reply = host.LongPoll(1, 0x74, data);
        host.Sync();
        EXPECT_EQ(40u, reply.bytes.size());
        return reply.bytes;
    };
    // Interrogation: not locked, all in-house transfers possible, room up to
    // the largest amount.
    std::vector<uint8_t> idle = status74({0xFF, 0x00, 0x00, 0x00});
    ASSERT_EQ(40u, idle.size());
    EXPECT_EQ(0xFF, idle[7]);
    EXPECT_EQ(0x03, idle[8] & 0x03);
    EXPECT_EQ(0x03, idle[9]);
    EXPECT_EQ(9999999999ull, AftPoll::ReadBCD(idle, 27, 5));

    // Lock for transfers to the machine, 99.99 s (longer than a loaded test machine needs).
    std::vector<uint8_t> locked = status74({0x00, 0x01, 0x99, 0x99});
    ASSERT_EQ(40u, locked.size());
    EXPECT_EQ(0x00, locked[7]);
    EXPECT_EQ(std::vector<uint8_t>{0x6F}, host.GeneralPoll(1).bytes);
    host.Sync();
    ASSERT_TRUE(st->PumpUntil([&] { return st->client->Lock.IsIDLocked(TSASModule::LOCK_TRANSACTION_PENDING); }));

    Transfer t;
    t.id = "L1";
    t.flags = 0x40;  // only while locked
    t.cashable = 300;
    EXPECT_EQ(0x00, Carry(t).status);
    // The transfer ends the lock.
    EXPECT_EQ(0xFF, status74({0xFF, 0x00, 0x00, 0x00})[7]);
    EXPECT_TRUE(st->PumpUntil([&] { return !st->client->Lock.IsIDLocked(TSASModule::LOCK_TRANSACTION_PENDING); }));
    std::vector<uint8_t> after = status74({0xFF, 0x00, 0x00, 0x00});
    EXPECT_EQ(300u, AftPoll::ReadBCD(after, 12, 5));
    EXPECT_EQ(9999999999ull - 300, AftPoll::ReadBCD(after, 27, 5));

    // Locked again and cancelled by the host.
    EXPECT_EQ(0x00, status74({0x00, 0x01, 0x99, 0x99})[7]);
    EXPECT_EQ(0xFF, status74({0x80, 0x00, 0x00, 0x00})[7]);
    Transfer late = t;
    late.id = "L2";
    SasHost::Reply refused = host.LongPoll(1, 0x72, late.Bytes());
    host.Sync();
    ASSERT_GE(refused.bytes.size(), 5u);
    EXPECT_EQ(0x94, refused.bytes[4]);
}

// With no transfer, lock or cash-out under way the worker sleeps until it
// is told, and a transfer still tells it.
TEST_F(StationAftTest, AnIdleWorkerSleepsAndATransferWakesIt)
{
    const long sleeps = SleepsOver("SASAFTWorkTask", std::chrono::seconds(2));
    ASSERT_NE(-1, sleeps);
    EXPECT_LE(sleeps, 6) << "about twenty while it looked every 100 ms";

    MoneyInvariant inv(tdb.Path(), AftStation::kClient);
    Transfer in;
    in.id = "R-IN";
    in.cashable = 300;
    EXPECT_EQ(0x00, Carry(in).status);
    EXPECT_TRUE(inv.Holds());
}

TEST_F(StationAftTest, APlayersCashoutGoesToTheHostByTransfer)
{
    MoneyInvariant inv(tdb.Path(), AftStation::kClient);
    Transfer in;
    in.id = "C-IN";
    in.cashable = 800;
    EXPECT_EQ(0x00, Carry(in).status);

    // The player cashes out 8 credits: the host is asked to take them.
    EXPECT_TRUE(st->sas->StartCashout(8, CANCELED_CREDITS));
    ASSERT_EQ(0x6A, HearException(host, *st, [](uint8_t heard) { return heard == 0x6A; }));
    Transfer out;
    out.id = "C-OUT";
    out.type = 0x80;
    out.cashable = 800;
    AftPoll::Reply72 done = Carry(out);
    EXPECT_EQ(0x00, done.status);
    EXPECT_EQ(800u, done.cashable);
    EXPECT_EQ(0, inv.Now().Balance());
    EXPECT_EQ(8, inv.Now().moneyOut - inv.Before().moneyOut);
    EXPECT_TRUE(inv.Holds());
    EXPECT_EQ(0u, st->sas->AFTCashoutCreditsGet());
}

// The host's request comes as the station gives up waiting for it: taken
// on before the handpay that replaces it has begun on the logic thread
// (which this test turns), it is refused at its booking, which comes after
// the handpay's start there; the handpay pays the credits, once.
TEST_F(StationAftTest, ARequestTakenAsTheCashoutFallsBackToAHandpayIsRefused)
{
    ASSERT_EQ(0, st->bm->PayIN(1002, 8, 1, nullptr, false));
    MoneyInvariant inv(tdb.Path(), AftStation::kClient);
    EXPECT_TRUE(st->sas->StartCashout(8, CANCELED_CREDITS));
    ASSERT_EQ(0x6A, HearException(host, *st, [](uint8_t heard) { return heard == 0x6A; }));
    // The wait ends; the logic thread is not turned meanwhile.
    ASSERT_TRUE(WaitFor([&] { return st->sas->AFTCashoutCreditsGet() == 0 || (usleep(20000), false); }));
    Transfer out;
    out.id = "AS-IT-GIVES-UP";
    out.type = 0x80;
    out.cashable = 800;
    EXPECT_EQ(0x40, Send(out).status);
    EXPECT_EQ(0x9F, Complete().status);
    EXPECT_EQ(CANCELED_CREDITS, st->sas->IsHandpayPending());
    EXPECT_EQ(8u, st->sas->HandpayCreditsGet());
    EXPECT_EQ(8, inv.Now().Balance());

    EXPECT_EQ(0x00, host.LongPoll(1, 0x94).bytes.at(2));
    host.Sync();
    ASSERT_TRUE(st->PumpUntil([&] { return st->sas->IsHandpayPending() == NO; }));
    EXPECT_EQ(0, inv.Now().Balance());
    EXPECT_EQ(8, inv.Now().moneyOut - inv.Before().moneyOut) << "the handpay, once";
    EXPECT_EQ(0, tdb.QueryInt("SELECT COUNT(*) FROM AFT_BOOKINGS"));
    EXPECT_TRUE(inv.Holds());
}

// The credits of a device payout whose outcome is not known yet are held
// apart from the balance in the device's payout record: the host takes
// nothing of them off the machine, and once the record gives them back to
// the balance the same transfer is taken.
TEST_F(StationAftTest, NoTransferOffTheMachineOfCreditsHeldForADevicePayout)
{
    ASSERT_EQ(0, st->bm->PayIN(1002, 8, 1, nullptr, false));
    MoneyInvariant inv(tdb.Path(), AftStation::kClient);
    tdb.Exec("execute procedure DEVICE_PAYOUT_HOLD(?, 1, 8, 8)", {AftStation::kClient});
    st->client->PollCredits(true);
    Transfer out;
    out.id = "OUT-HELD";
    out.type = 0x80;
    out.cashable = 800;
    const AftPoll::Reply72 taken = Send(out);
    const uint8_t status = taken.status == 0x40 ? Complete().status : taken.status;
    EXPECT_NE(0x00, status) << "taken off while the payout may still pay";
    EXPECT_EQ(8, inv.Now().held);
    EXPECT_EQ(0, tdb.QueryInt("SELECT COUNT(*) FROM AFT_BOOKINGS"));
    EXPECT_TRUE(inv.Holds());

    tdb.Exec("execute procedure DEVICE_PAYOUT_SETTLE(?, 1, -1)", {AftStation::kClient});
    st->client->PollCredits(true);
    out.id = "OUT-SETTLED";
    EXPECT_EQ(0x00, Carry(out).status);
    EXPECT_EQ(0, inv.Now().Balance());
    EXPECT_EQ(0, inv.Now().held);
    EXPECT_TRUE(inv.Holds());
}

// The host asks by itself for a part of the credit with the full-transfer
// code (10.00 of 1033.00): refused, and the credit stays on the station,
// playable, with no handpay, also after a restart.
TEST_F(StationAftTest, AHostsRefusedCashoutLeavesTheCreditPlayable)
{
    ASSERT_EQ(0, st->bm->PayIN(1002, 1033, 1, nullptr, false));
    MoneyInvariant inv(tdb.Path(), AftStation::kClient);
    Transfer out;
    out.id = "PART-OF-IT";
    out.type = 0x80;
    out.cashable = 1000;
    EXPECT_EQ(0x83, Carry(out).status);
    // The next transfer in is booked after whatever the refusal started on
    // the logic thread.
    auto payIn = [&](const char* id) {
        Transfer in;
        in.id = id;
        in.cashable = 100;
        return Carry(in).status;
    };
    auto noHandpay = [&] {
        EXPECT_EQ(NO, st->sas->IsHandpayPending());
        EXPECT_FALSE(st->keys->isHandpayInsteadOfPayout());
        EXPECT_EQ("", st->Param("SAS_HANDPAY_PENDING"));
        const SasHost::Reply info = host.LongPoll(1, 0x1B);
        host.Sync();
        ASSERT_GT(info.bytes.size(), 3u);
        EXPECT_EQ(0x00, info.bytes[3]) << "the host reads no handpay";
    };
    EXPECT_EQ(0x00, payIn("IN-AFTER"));
    noHandpay();
    EXPECT_EQ(1034, inv.Now().Balance());

    Start(Settings());
    EXPECT_EQ(0x00, payIn("IN-RESTART"));
    noHandpay();
    EXPECT_EQ(1035, inv.Now().Balance());
    EXPECT_EQ(0, inv.Now().moneyOut - inv.Before().moneyOut);
    EXPECT_TRUE(inv.Holds());
}

// The database is slow: another attachment holds the row of the transfer's
// state when the host's request comes. The host hears "pending" at its first
// ask, inside the link's time; the transfer is booked once the row is free,
// and the host hears its end.
TEST_F(StationAftTest, ASlowDatabaseNeverHoldsTheTransfersAnswer)
{
    MoneyInvariant inv(tdb.Path(), AftStation::kClient);
    IBPP::Database other = tdb.Connect();
    IBPP::Transaction holder = IBPP::TransactionFactory(other, IBPP::amWrite, IBPP::ilConcurrency, IBPP::lrNoWait);
    holder->Start();
    IBPP::Statement hold = IBPP::StatementFactory(other, holder);
    hold->Execute("UPDATE CONFIGURATION SET ATTR_STRING_VALUE = ATTR_STRING_VALUE WHERE CLIENT_IP = 'TERMINAL_1' AND "
                  "ATTR_NAME = 'AFT_TRANSFER_STATUS'");
    ASSERT_EQ(1, hold->AffectedRows());
    Transfer in;
    in.id = "SLOW-DB";
    in.cashable = 1500;
    const AftPoll::Reply72 taken = Send(in);
    EXPECT_EQ(0x40, taken.status);
    EXPECT_FALSE(taken.askedAgain) << "the first answer came inside the link's time";
    holder->Rollback();
    const AftPoll::Reply72 done = Complete();
    EXPECT_EQ(0x00, done.status);
    EXPECT_EQ("SLOW-DB", done.id);
    EXPECT_EQ(1500u, done.cashable);
    EXPECT_EQ(15, inv.Now().Balance());
    EXPECT_TRUE(inv.Holds());
}

// ---------------------------------------------------------------------------
// A handpay pending at a kill

constexpr const char* kHandpayDatabase = "STATION_TEST_SAS_HANDPAY_DB";
constexpr const char* kHandpayPort = "STATION_TEST_SAS_HANDPAY_PORT";
constexpr const char* kHandpayFd = "STATION_TEST_SAS_HANDPAY_FD";

// Run as a child by the test below: a handpay starts, then the station dies.
TEST(HandpayKilledChild, StartsAHandpayUntilKilled)
{
    const char* path = std::getenv(kHandpayDatabase);
    const char* port = std::getenv(kHandpayPort);
    const char* fd = std::getenv(kHandpayFd);
    if (path == nullptr || port == nullptr || fd == nullptr)
        GTEST_SKIP() << "only as the child of HandpayAfterKill";
    AftStation st(path, kSettings);
    ASSERT_EQ(0, st.Open(port));
    ASSERT_EQ(0, st.bm->PayIN(1002, 30, 1, nullptr, false));
    st.Turn();
    ASSERT_TRUE(st.keys->StartHandPay(10, CANCELED_CREDITS, "test"));
    ASSERT_TRUE(st.PumpUntil([&] { return st.sas->IsHandpayPending() == CANCELED_CREDITS; }));
    const char reached = 'H';
    ASSERT_EQ(1, write(std::atoi(fd), &reached, 1));
    for (;;)
        pause();
}

// The station restarted on the database of the child killed with its
// handpay pending, on a line of its own.
class HandpayAfterKill : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ('H', RunChildUntilKilled("HandpayKilledChild.*",
                                           {{kHandpayDatabase, tdb.Path()}, {kHandpayPort, host.Path()}}, kHandpayFd));
        inv = std::make_unique<MoneyInvariant>(tdb.Path(), AftStation::kClient);
        st = std::make_unique<AftStation>(tdb.Path(), kSettings);
        ASSERT_EQ(0, st->Open(again.Path()));
    }

    // The host resets the handpay: it ends, paid.
    void ResetByHost()
    {
        EXPECT_EQ(0x00, again.LongPoll(1, 0x94).bytes.at(2));
        again.Sync();
        ASSERT_TRUE(st->PumpUntil([&] { return st->sas->IsHandpayPending() == NO; }));
    }

    TempDatabase tdb;
    SasHost host;
    SasHost again;
    std::unique_ptr<MoneyInvariant> inv;
    std::unique_ptr<AftStation> st;
};

TEST_F(HandpayAfterKill, APendingHandpayIsAnnouncedAgainAndPaidOnce)
{
    ASSERT_TRUE(st->PumpUntil([&] { return st->keys->isHandpayInsteadOfPayout(); })) << st->Param("SAS_HANDPAY_PENDING");
    ASSERT_TRUE(LinkUp(again, *st));
    EXPECT_EQ(0x51, FirstException(again, *st));
    SasHost::Reply info = again.LongPoll(1, 0x1B);
    again.Sync();
    ASSERT_EQ(24u, info.bytes.size());
    EXPECT_EQ(0x80, info.bytes[3]);
    EXPECT_EQ(0x10, info.bytes[8]) << "10 credits pending";

    // The host resets it: paid once, and no longer pending at a restart.
    ResetByHost();
    EXPECT_EQ("", st->Param("SAS_HANDPAY_PENDING"));
    EXPECT_EQ(10, inv->Now().moneyOut - inv->Before().moneyOut);
    EXPECT_TRUE(inv->Holds());
}

// The host's request for the credits of that handpay, sent after the
// restart (it held it back): refused, so the handpay is what pays them.
TEST_F(HandpayAfterKill, TheHostCannotTakeTheCreditsOfTheHandpayStoredBeforeIt)
{
    ASSERT_TRUE(LinkUp(again, *st));
    Transfer late;
    late.id = "LATE-AFTER-KILL";
    late.type = 0x80;
    late.cashable = 3000;
    SasHost::Reply refused = again.LongPoll(1, 0x72, late.Bytes());
    again.Sync();
    EXPECT_EQ(0x87, AftPoll::Parse72(refused.bytes).status);
    EXPECT_EQ("0", st->Param("AFT_TRANSFER_STATUS"));

    ASSERT_TRUE(st->PumpUntil([&] { return st->sas->IsHandpayPending() == CANCELED_CREDITS; }));
    ResetByHost();
    EXPECT_EQ(10, inv->Now().moneyOut - inv->Before().moneyOut) << "the handpay, once";
    EXPECT_EQ(20, inv->Now().Balance());
    EXPECT_EQ(0, tdb.QueryInt("SELECT COUNT(*) FROM AFT_BOOKINGS"));
    EXPECT_TRUE(inv->Holds());
}

// ---------------------------------------------------------------------------
// Killed at a step of a transfer

// Run as a child process by the test below: the station takes the host's
// transfer and dies at the step it is told.
TEST(AftKilledChild, TakesATransferUntilKilled)
{
    const char* path = std::getenv(kChildDatabase);
    const char* port = std::getenv(kChildPort);
    const char* step = std::getenv(kChildStep);
    if (path == nullptr || port == nullptr || step == nullptr)
        GTEST_SKIP() << "only as the child of StationAftKill";
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    AftStation st(path, kSettings);
    ASSERT_EQ(0, st.Open(port));
    const std::string at = step;
    st.sas->getSASChannel()->SASAft->OnStep = [at](const char* now) {
        if (at == now)
            raise(SIGKILL);
    };
    std::printf("READY\n");
    st.PumpUntil([] { return false; }, 20000);
    ADD_FAILURE() << "not killed at " << at;
}

class StationAftKill : public ::testing::TestWithParam<const char*> {};

TEST_P(StationAftKill, ARestartCompletesTheTransferOnceAndTheHostLearnsIt)
{
    TempDatabase tdb;
    SasHost host;
    MoneyInvariant inv(tdb.Path(), AftStation::kClient);

    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e)
        environment.emplace_back(*e);
    environment.push_back(std::string(kChildDatabase) + "=" + tdb.Path());
    environment.push_back(std::string(kChildPort) + "=" + host.Path());
    environment.push_back(std::string(kChildStep) + "=" + GetParam());
    std::vector<char*> envp;
    for (std::string& e : environment)
        envp.push_back(&e[0]);
    envp.push_back(nullptr);
    char name[] = "child";
    char filter[] = "--gtest_filter=AftKilledChild.*";
    char* argv[] = {name, filter, nullptr};
    int output[2];
    ASSERT_EQ(0, pipe(output));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(output[1], STDOUT_FILENO);
        close(output[0]);
        execve("/proc/self/exe", argv, envp.data());
        _exit(127);
    }
    close(output[1]);
    std::string seen;
    char buffer[256];
    ssize_t n;
    while (seen.find("READY") == std::string::npos && (n = read(output[0], buffer, sizeof buffer)) > 0)
        seen.append(buffer, static_cast<size_t>(n));
    ASSERT_NE(std::string::npos, seen.find("READY")) << seen;
    host.Sync();
    bool linked = false;
    for (int i = 0; i < 100 && !linked; ++i) {
        linked = !host.LongPoll(1, 0x1A, {}, 100).Empty();
        host.Sync();
    }
    ASSERT_TRUE(linked);
    Transfer t;
    t.id = "KILL-1";
    t.cashable = 1200;
    // The host hears "pending" at once; the transfer exists once that
    // answer has left the port, and is stored before anything of it is
    // booked. A reply lost on a loaded machine is asked for again, as a host
    // does, and tells how the same transfer stands (or nothing, when the
    // station died meanwhile).
    const std::string step = GetParam();
    SasHost::Reply pending;
    for (int attempt = 0; attempt < 5 && pending.Empty(); ++attempt) {
        pending = host.LongPoll(1, 0x72, t.Bytes());
        host.Sync();
    }
    const int answered = AftPoll::Parse72(pending.bytes).status;
    if (step == "pending sent" || !pending.Empty()) {
        EXPECT_TRUE(answered == 0x40 || answered == 0x00) << answered;
    }
    int status = 0;
    for (int i = 0; i < 1500 && waitpid(child, &status, WNOHANG) == 0; ++i) {
        host.GeneralPoll(1, 10);
    }
    if (waitpid(child, &status, WNOHANG) == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        ADD_FAILURE() << "the child was not killed at " << GetParam();
    }
    close(output[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << GetParam();

    // Died before the transfer was stored (at its answer; at the host's
    // acknowledgement, which can come before or after the store): nothing of
    // it is left, nothing booked, and the host that interrogates does not
    // find it; it sends the transfer again, and it is done once.
    const std::string state = tdb.QueryString("SELECT ATTR_STRING_VALUE FROM CONFIGURATION WHERE CLIENT_IP = ? "
                                              "AND ATTR_NAME = 'AFT_TRANSFER_STATUS'",
                                              {AftStation::kClient});
    const bool stored = state == "1" || state == "2";
    if (step == "pending sent") {
        EXPECT_FALSE(stored);
    } else if (step != "acknowledged") {
        EXPECT_TRUE(stored) << step;
    }
    SasHost again;
    AftStation st(tdb.Path(), kSettings);
    ASSERT_EQ(0, st.Open(again.Path()));
    if (!stored) {
        ASSERT_TRUE(LinkUp(again, st));
        const AftPoll::Reply72 none = AftPoll::Parse72(again.LongPoll(1, 0x72, AftPoll::Interrogate()).bytes);
        again.Sync();
        EXPECT_NE("KILL-1", none.id);
        EXPECT_EQ(0, inv.Now().Balance() - inv.Before().Balance());
        EXPECT_TRUE(inv.Holds());
        SasHost::Reply retried = again.LongPoll(1, 0x72, t.Bytes());
        again.Sync();
        EXPECT_EQ(0x40, AftPoll::Parse72(retried.bytes).status);
    }
    // The restart, on a line of its own (a dead station's terminal can stay
    // throttled): the host asks for the transfer until it has its answer.
    ASSERT_TRUE(st.PumpUntil([&] { return st.Param("AFT_TRANSFER_STATUS") == "2"; })) << GetParam();
    ASSERT_TRUE(LinkUp(again, st));
    // The first thing the host hears is that the transfer is complete, also
    // when the killed process had no time to say so.
    EXPECT_EQ(0x69, FirstException(again, st)) << GetParam();
    SasHost::Reply reply = again.LongPoll(1, 0x72, AftPoll::Interrogate());
    again.GeneralPoll(1);
    AftPoll::Reply72 done = AftPoll::Parse72(reply.bytes);
    EXPECT_EQ(0x00, done.status) << GetParam();
    EXPECT_EQ("KILL-1", done.id);
    EXPECT_EQ(1200u, done.cashable);
    EXPECT_EQ(12, inv.Now().Balance() - inv.Before().Balance()) << GetParam();
    EXPECT_TRUE(inv.Holds());
    // The transfer's own meter counted with the money, once.
    EXPECT_EQ(1200, tdb.QueryInt("SELECT COUNTER_VALUE FROM DIGITAL_COUNTERS WHERE CLIENT_IP = 'TERMINAL_1' AND "
                                 "COUNTER_INDEX = ?",
                                 {std::to_string(METER_IN_HOUSE_CASHABLE_TO_GM_CENTS)}))
        << GetParam();

    // The host sends the same transfer again: refused, nothing more booked.
    SasHost::Reply repeated = again.LongPoll(1, 0x72, t.Bytes());
    again.Sync();
    EXPECT_NE(0x40, AftPoll::Parse72(repeated.bytes).status);
    st.PumpUntil([] { return false; }, 200);
    EXPECT_EQ(12, inv.Now().Balance() - inv.Before().Balance());
}

INSTANTIATE_TEST_SUITE_P(AtEachStep, StationAftKill,
                         ::testing::Values("pending sent", "acknowledged", "stored", "booking", "booked",
                                           "processed"));

} // namespace
