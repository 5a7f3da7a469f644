// A payout the attendant settled while the board had not shown its count:
// the real coins and hoppers driver on the scripted board, the money device
// manager and the money flow. Until the board answers with the hopper's own
// count of that payout, the hopper takes no new payout (the player's
// cash-out goes the way of a device that cannot pay), also after a restart;
// what the board then shows beyond the attendant's count is counted on the
// technician's meter and logged, never booked as paid or on the balance,
// and only then does the hopper pay again.
#include <gtest/gtest.h>

#include <memory>

#include "support/CoinsBoard.h"
#include "support/MoneyDeviceStation.h"
#include "support/MoneyInvariant.h"
#include "terminal/drv/money/RiRodod/coinsdrv_data.h"
#include "terminal/drv/money/TMoneyAcceptor.h"

namespace {

// How the board leaves the payout of 10 unknown, what the attendant states
// paid, and whether the station restarts between the settlement and the
// board's count.
enum class Board { HELD, SILENT };
struct SettledCase {
    const char* name;
    Board board;
    int stated;
    bool restart;
};

class SettledPayoutCount : public ::testing::TestWithParam<SettledCase> {
protected:
    void SetUp() override
    {
        mAttempts = coinsdrv::gExchangeAttempts;
        coinsdrv::gExchangeAttempts = 2;
        board.SetHopperStock(1, 50);
        ASSERT_NO_FATAL_FAILURE(Start());
    }
    void TearDown() override
    {
        st.reset();
        coinsdrv::gExchangeAttempts = mAttempts;
    }

    // The station on the test's database file, its hopper 1 paying 1 EUR
    // coins once it talks.
    void Start()
    {
        st.reset(new MoneyDeviceStation(file.Path()));
        st->Set("COIN_SYS_TYPE", TMoneyAcceptor::COIN_HOPPER_BOARD);
        st->Set("COIN_SYS_PORT", board.Path());
        ASSERT_EQ(st->LoadDevices(), 0);
        ASSERT_EQ(st->money->Hoper1CoinsValueCents, 100);
    }
    bool RunTicking(const std::function<bool()>& done)
    {
        return st->RunUntil([&] {
            st->clock.Advance(20);
            return done();
        });
    }
    // Station time for `polls` of the device manager's checks, and as many
    // status answers of a board that answers.
    void Polls(int polls, bool answering)
    {
        const size_t answered = board.StatusPolls();
        const uint32_t until = tavik_sdl2::GetTicks() + static_cast<uint32_t>(polls) * 1000;
        ASSERT_TRUE(RunTicking([&] {
            return static_cast<int32_t>(tavik_sdl2::GetTicks() - until) >= 0 &&
                   (!answering || board.StatusPolls() >= answered + static_cast<size_t>(polls));
        }));
    }
    int64_t Meter(int id) { return st->Meter(id) < 0 ? 0 : st->Meter(id); }
    int64_t Record(const char* column)
    {
        return file.QueryInt(std::string("select coalesce(max(") + column + "), -1) from DEVICE_PAYOUTS where DEVICE = 1");
    }
    bool Handpay() { return st->keys->isHandpayInsteadOfPayout(); }
    // The attendant pays the open handpay: what it paid.
    int64_t PayHandpay()
    {
        const int64_t credits = static_cast<int64_t>(st->keys->GetPayoutCredit());
        EXPECT_EQ(st->keys->HandpayCommit(), 0);
        return credits;
    }

    TempDatabase file;
    CoinsBoard board;
    std::unique_ptr<MoneyDeviceStation> st;
    int mAttempts = 0;
};

TEST_P(SettledPayoutCount, TheHopperPaysAgainOnlyOnceItsCountIsSeen)
{
    const SettledCase& c = GetParam();
    ASSERT_TRUE(st->RunUntil([&] { return st->money->IsHopperCommunicationOK(1); }));
    ASSERT_EQ(st->bm->PayIN(1002, 10.0, 1, nullptr, false), 0);
    int64_t in = 10;
    int64_t handpaid = 0;
    MoneyInvariant invariant(file.Path(), MoneyStation::kClient);

    // The payout of 10 the board never answers: it takes it and pays
    // nothing yet, or pays it all at once and falls silent.
    if (c.board == Board::HELD) {
        board.HoldPayers(true);
        board.Board().Script(0x18, BoardFramePeer::MUTE, 2);
    } else {
        board.SilentAfterNextPayout();
    }
    ASSERT_EQ(st->bm->StartUnattendedPayOUT(10), 0);
    ASSERT_TRUE(RunTicking([&] { return !st->money->UnsettledPayouts().empty(); }));
    EXPECT_EQ(board.Paid(1), c.board == Board::HELD ? 0 : 10);
    EXPECT_EQ(st->Held(), 0) << "held in the record of this station's file";
    EXPECT_EQ(file.QueryInt("select HELD_CASHABLE from DEVICE_PAYOUTS where DEVICE = 1"), 10);

    // The attendant states what the tray shows; the rest goes back on the credit.
    ASSERT_TRUE(st->money->SettlePayout(1, c.stated, false));
    EXPECT_EQ(st->Balance(11), 10 - c.stated);
    EXPECT_EQ(Meter(401), c.stated);
    EXPECT_EQ(Record("SETTLED"), 1);
    EXPECT_TRUE(invariant.Holds());
    const size_t sendings = board.Board().Sent(0x18);

    if (c.restart) {
        st.reset();
        ASSERT_NO_FATAL_FAILURE(Start());
    }
    // Blocked while the board shows no count of that payout: it answers
    // with the older count (held), or not at all (silent).
    ASSERT_NO_FATAL_FAILURE(Polls(3, c.board == Board::HELD));
    EXPECT_TRUE(st->money->AwaitsCountAfterSettlement(1));
    EXPECT_NE(st->money->WaitingForDevicesText().find("Hopper 1: settled, no payout until its count is seen"),
              std::string::npos)
        << st->money->WaitingForDevicesText();
    EXPECT_EQ(file.QueryInt("select RESULT from DEVICE_PAYOUT_HOLD_NEXT(?, 1, 2, 2)", {MoneyStation::kClient}), -2)
        << "the database gives the hopper a new payout";
    EXPECT_EQ(Record("SETTLED"), 1) << "the settled record was replaced";

    EXPECT_EQ(st->app.CountLog("takes no new payout until it shows its count again"), c.restart ? 0 : 1);
    // The player's cash-out of what came back goes to the attendant.
    if (10 - c.stated > 0) {
        ASSERT_EQ(st->bm->StartUnattendedPayOUT(-1), 0);
        ASSERT_TRUE(RunTicking([&] { return Handpay(); }));
        EXPECT_EQ(st->keys->GetPayoutCredit(), static_cast<uint64_t>(10 - c.stated));
        handpaid += PayHandpay();
    }
    EXPECT_NE(st->money->PayViaHopper(2, 1), 0);
    EXPECT_EQ(st->app.CountLog("has not shown its count since the attendant's settlement"), 1);
    EXPECT_EQ(board.Board().Sent(0x18), sendings) << "the hopper was given a second payout";
    EXPECT_EQ(st->Balance(11), 0);
    if (c.board == Board::HELD) {
        // The settlement stopped the hopper: it never pays that payout and
        // its count stays the older one.
        board.HoldPayers(false);
        ASSERT_NO_FATAL_FAILURE(Polls(3, true));
        EXPECT_TRUE(st->money->AwaitsCountAfterSettlement(1));
        EXPECT_EQ(board.Board().Sent(0x18), sendings);
        EXPECT_EQ(board.Paid(1) + handpaid + st->Balance(11), in) << "coins " << board.Paid(1);
        EXPECT_EQ(Meter(TMoneyAcceptor::METER_PAID_AFTER_SETTLEMENT), 0);
        EXPECT_TRUE(invariant.Holds());
        return;
    }

    // The board shows its count: what it paid beyond the attendant's count
    // goes to the technician's meter, once; then the hopper pays again.
    board.Peer().SetSilent(false);
    ASSERT_TRUE(RunTicking([&] { return !st->money->AwaitsCountAfterSettlement(1); }));
    EXPECT_EQ(board.Paid(1), 10);
    EXPECT_EQ(Meter(TMoneyAcceptor::METER_PAID_AFTER_SETTLEMENT), 10 - c.stated);
    EXPECT_EQ(Record("LATE"), 10 - c.stated);
    EXPECT_EQ(Record("SETTLED"), 2);
    EXPECT_EQ(Meter(401), c.stated) << "a late coin booked as paid";
    EXPECT_EQ(st->Balance(11), 0) << "a late coin on the balance";
    EXPECT_GE(st->app.CountLog("after the attendant's settlement: counted on meter 405"), 10 - c.stated > 0 ? 1 : 0);
    EXPECT_EQ(st->app.CountLog("shows its count (10) after the attendant's settlement"), 1);
    EXPECT_EQ(board.Board().Sent(0x18), sendings);
    EXPECT_TRUE(invariant.Holds());

    ASSERT_EQ(st->bm->PayIN(1002, 3.0, 1, nullptr, false), 0);
    in += 3;
    ASSERT_EQ(st->bm->StartUnattendedPayOUT(3), 0);
    ASSERT_TRUE(RunTicking([&] { return board.Paid(1) == 13 && Meter(401) == c.stated + 3; }));
    EXPECT_EQ(Meter(TMoneyAcceptor::METER_PAID_AFTER_SETTLEMENT), 10 - c.stated) << "the new payout's coins are late";
    EXPECT_EQ(st->Balance(11), 0);
    ASSERT_TRUE(RunTicking([&] { return Record("SETTLED") == -1; })) << "the next payout's record closes";

    // What left: every coin, the handpays; the coins the attendant did not
    // count left as well as their credit, which the meter names.
    EXPECT_EQ(board.Paid(1) + handpaid + st->Balance(11),
              in + Meter(TMoneyAcceptor::METER_PAID_AFTER_SETTLEMENT))
        << "coins " << board.Paid(1) << ", handpaid " << handpaid;
    EXPECT_EQ(Meter(401) + Meter(TMoneyAcceptor::METER_PAID_AFTER_SETTLEMENT), board.Paid(1)) << "each coin once";
    EXPECT_TRUE(invariant.Holds());
}

const SettledCase kSettledCases[] = {
    {"held_tray_empty", Board::HELD, 0, false},
    {"silent_tray_miscounted", Board::SILENT, 4, false},
    {"silent_tray_miscounted_restart", Board::SILENT, 4, true},
    {"silent_tray_right_restart", Board::SILENT, 10, true},
};
INSTANTIATE_TEST_SUITE_P(Boards, SettledPayoutCount, ::testing::ValuesIn(kSettledCases),
                         [](const ::testing::TestParamInfo<SettledCase>& info) { return std::string(info.param.name); });

} // namespace
