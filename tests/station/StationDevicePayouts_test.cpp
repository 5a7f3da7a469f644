// Cash-outs through the boards' paying devices in the whole station, the
// player's CASH OUT touched on the screen: a payout whose outcome is not
// known yet holds the station and takes no second cash-out; a device whose
// payout is unsettled pays nothing more, its coins are each booked once and
// the next cash-out goes to the attendant; the RZ board's bill recycler, set
// up as the demo's cabinet is, pays what it can and the hopper the rest.
#include "StationScreen.h"

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "DBCommand.h"
#include "TStandaloneBalanceManager.h"
#include "Ticks.h"
#include "support/AftPoll.h"
#include "support/CoinsBoard.h"
#include "support/Id003Validator.h"
#include "support/KilledChild.h"
#include "support/LineJobPrinter.h"
#include "support/PolledSasHost.h"
#include "support/SasHost.h"
#include "support/RzBoard.h"
#include "station/StationModules.h"
#include "terminal/keys/TAdminKeySystem.h"
#include "terminal/drv/money/RiRodod/coinsdrv_data.h"
#include "terminal/drv/money/TMoneyAcceptor.h"

namespace station_test {
namespace {

class StationDevicePayouts : public StationScreenFixture {
protected:
    StationDevicePayouts()
    {
        // Touches in the screen's coordinates; credits of 1 EUR.
        Setting("TOUCH_TYPE", "1");
        Setting("BILL_CURRENCY", "EUR");
        mAttempts = coinsdrv::gExchangeAttempts;
    }
    ~StationDevicePayouts() override { coinsdrv::gExchangeAttempts = mAttempts; }

    int64_t PayoutRecords() { return tdb.QueryInt("select count(*) from DEVICE_PAYOUTS"); }

    static bool Locked(StationUnderTest& station, int32_t id)
    {
        return Logic<bool>(station, [&] { return station.pClient->Lock.IsIDLocked(id); });
    }
    static bool Handpay(StationUnderTest& station)
    {
        return Logic<bool>(station, [&] { return Keys(station) != nullptr && Keys(station)->isHandpayInsteadOfPayout(); });
    }
    // The player screen is up and the device pays once asked.
    static bool Ready(StationUnderTest& station, const std::function<bool(TMoneyAcceptor&)>& device)
    {
        if (!WaitForState(station, "New Game Init") || Money(station) == nullptr)
            return false;
        return WaitLong([&] { return Logic<bool>(station, [&] { return device(*Money(station)); }); });
    }
    // How long the payout lock has stood (0: it does not).
    static uint32_t PayoutLockedFor(StationUnderTest& station)
    {
        return Logic<uint32_t>(station, [&] {
            const TLocks& locks = station.pClient->Lock;
            return locks.IsIDLocked(TMoneyAcceptor::LOCK_HOPPER_PAYOUT)
                       ? tavik_sdl2::GetTicks() - locks.LastLockIDTimestamp(TMoneyAcceptor::LOCK_HOPPER_PAYOUT)
                       : 0u;
        });
    }
    // The player's CASH OUT and its confirmation, touched.
    static void CashOut(StationUnderTest& station)
    {
        const SDL_Point confirm = CashOutConfirmation(station);
        ASSERT_GE(confirm.x, 0) << "CASH OUT is not offered";
        Touch(confirm);
    }
    // The player's cash-out of all that is payable, asked for at its entry
    // (past the screen's locks): -1 when nothing is payable.
    static int CashOutAsked(StationUnderTest& station)
    {
        return Logic<int>(station, [&] {
            auto* balance = dynamic_cast<TStandaloneBalanceManager*>(station.pClient->BalanceManager());
            return balance != nullptr ? balance->StartUnattendedPayOUT(-1) : 0;
        });
    }
    // The attendant's card in and out at once.
    static void AttendantReleases(StationUnderTest& station)
    {
        OnLogic(station, [&] {
            auto* balance = dynamic_cast<TStandaloneBalanceManager*>(station.pClient->BalanceManager());
            ASSERT_NE(balance, nullptr);
            balance->OnAdminKeyIn();
            balance->OnAdminKeyOut();
        });
    }


    int mAttempts = 0;
};

// The coins and hoppers board, its hopper 1 paying 1 EUR coins.
class StationHopperPayouts : public StationDevicePayouts {
protected:
    StationHopperPayouts()
    {
        Setting("COIN_SYS_TYPE", std::to_string(TMoneyAcceptor::COIN_HOPPER_BOARD));
        Setting("COIN_SYS_PORT", board.Path());
        board.SetHopperStock(1, 50);
    }
    static bool HopperReady(TMoneyAcceptor& money) { return money.IsHopperCommunicationOK(1); }

    // The board takes each payout and pays it, and the driver hears nothing
    // back until Answer: it sends the command again and again. However the
    // test ends, the board answers again: the station's end waits for the
    // driver.
    struct SilentBoard {
        explicit SilentBoard(CoinsBoard& peer) : board(peer)
        {
            coinsdrv::gExchangeAttempts = 1000;
            board.Board().Script(0x18, BoardFramePeer::MUTE, 1000);
        }
        ~SilentBoard() { Answer(); }
        void Answer() { board.Board().ClearScript(0x18); }
        CoinsBoard& board;
    };

    CoinsBoard board;
};

// The board takes the payout and pays it, and the driver hears nothing
// back for a long while: it sends the command again and again. All that
// time the payout's outcome is unknown: the station stays locked, CASH OUT
// leads nowhere and a cash-out asked for all the same is refused. Once the
// board answers, its ten coins are booked, once, and nothing goes to the
// attendant.
TEST_F(StationHopperPayouts, ASecondCashOutWhileThePayoutIsStillSentIsRefused)
{
    PayIn(10);
    MoneyInvariant invariant(tdb.Path(), kClient);
    RunStation([&](StationUnderTest& station) {
        SilentBoard silent(board);
        ASSERT_TRUE(Ready(station, HopperReady));
        CashOut(station);
        ASSERT_TRUE(board.Board().WaitSent(0x18, 2)) << "the payout is sent again";

        // Past the lock's least time and two of the device manager's polls,
        // the command still being sent.
        EXPECT_TRUE(WaitLong([&] { return PayoutLockedFor(station) > 5500; })) << "the payout lock opened while the payout was sent";
        const size_t sendings = board.Board().Sent(0x18);
        EXPECT_TRUE(Locked(station, TMoneyAcceptor::LOCK_HOPPER_PAYOUT));
        std::string message;
        EXPECT_TRUE(WaitLong([&] {
            message = Message(station);
            return message.find("HOPPER PAYOUT LOCK") != std::string::npos &&
                   message.find("Hoper payout in progress.") != std::string::npos;
        })) << message;
        KeepShot(station, "payout-in-progress.png");
        // CASH OUT touched: no confirmation is offered.
        const SDL_Point pay = PayButton(station, false);
        if (pay.x >= 0) {
            Touch(pay);
            EXPECT_TRUE(WaitLong([&] { return TouchesTaken(station); }));
        }
        EXPECT_LT(PayButton(station, true).x, 0) << "a second cash-out is offered";
        EXPECT_EQ(CashOutAsked(station), -1) << "a second cash-out was taken";
        EXPECT_FALSE(Handpay(station));
        EXPECT_EQ(Held(), 10) << "nothing booked yet";
        EXPECT_EQ(Balance(), 0);
        EXPECT_GE(board.Board().Sent(0x18), sendings);

        // The board answers at last.
        silent.Answer();
        EXPECT_TRUE(WaitLong([&] { return Held() == 0 && board.Paid(1) == 10 && PayoutRecords() == 0; }))
            << "held " << Held() << ", paid " << board.Paid(1);
        EXPECT_EQ(Balance(), 0);
        EXPECT_TRUE(WaitLong([&] { return !Locked(station, TMoneyAcceptor::LOCK_HOPPER_PAYOUT); }));
        EXPECT_FALSE(Handpay(station)) << "the board paid it all";
        EXPECT_EQ(Meter(401), 10) << "each coin booked once";
        std::set<uint8_t> payouts;
        for (const BoardFrame& frame : board.Board().Received())
            if (frame.Command == 0x18)
                payouts.insert(frame.Seq);
        EXPECT_EQ(payouts.size(), 1u) << "one payout, sent again";
    });
    EXPECT_EQ(board.Paid(1), 10);
    EXPECT_TRUE(invariant.Holds());
}

// The same board with the cabinet's ID-003 validator for bills of 20.
class StationHopperAndValidator : public StationHopperPayouts {
protected:
    StationHopperAndValidator() { TouchesAndBillsOf20(validator.Path()); }

    // The CASH OUT button's pixels as the screen shows them, and whether it
    // takes a touch.
    struct Face {
        bool enabled = false;
        std::vector<uint32_t> pixels;
    };
    static Face PayFace(StationUnderTest& station)
    {
        Face face;
        SDL_Rect at{0, 0, 0, 0};
        OnDraw<int>(station, [&] {
            TBottomPanel* panel = Panel(station);
            if (panel == nullptr || panel->pBtnPay == nullptr)
                return 0;
            face.enabled = panel->pBtnPay->isEnabled();
            panel->pBtnPay->getAbsolutePosition(at.x, at.y);
            at.w = panel->pBtnPay->getWidth();
            at.h = panel->pBtnPay->getHeight();
            return 0;
        });
        ScreenPicture picture = Screen(station);
        if (!picture || at.w <= 0)
            return face;
        for (int y = at.y; y < at.y + at.h && y < picture->h; ++y)
            for (int x = at.x; x < at.x + at.w && x < picture->w; ++x)
                face.pixels.push_back(static_cast<const uint32_t*>(picture->pixels)[y * picture->pitch / 4 + x] &
                                      0xFFFFFF);
        return face;
    }

    Id003Validator validator;
};

// While the board pays and stays silent, the payout's outcome is unknown:
// CASH OUT shows as not available, the validator takes no bill, a touch on
// the table bets nothing and the attendant's payout books nothing. Once the
// board's count settles the payout, all of it works again.
TEST_F(StationHopperAndValidator, NothingMovesCreditWhileThePayoutsOutcomeIsUnknown)
{
    PayIn(10);
    MoneyInvariant invariant(tdb.Path(), kClient);
    sim.Control("sim.goto", 0);
    RunStation([&](StationUnderTest& station) {
        SilentBoard silent(board);
        ASSERT_TRUE(Ready(station, HopperReady));
        ASSERT_NO_FATAL_FAILURE(OpenBetting(station, 10));
        ASSERT_TRUE(WaitLong([&] { return !validator.Inhibited(); }));
        const Face open = PayFace(station);
        ASSERT_TRUE(open.enabled);
        CashOut(station);
        ASSERT_TRUE(board.Board().WaitSent(0x18, 2)) << "the payout is sent again";
        // Every check below runs past the payout lock's least hold: the lock
        // stands because the outcome is unknown, not because it just came.
        ASSERT_TRUE(WaitLong([&] { return PayoutLockedFor(station) > 4000; })) << "the payout lock opened while the payout was sent";

        Face held;
        EXPECT_TRUE(WaitLong([&] {
            held = PayFace(station);
            return !held.enabled;
        }));
        ASSERT_EQ(held.pixels.size(), open.pixels.size());
        EXPECT_NE(held.pixels, open.pixels) << "CASH OUT looks available";
        KeepShot(station, "payout-held-cash-out.png");
        EXPECT_TRUE(WaitLong([&] { return validator.Inhibited(); })) << "the validator takes bills";

        const SDL_Point cell = BetPosition(station, false, 12, 3);
        ASSERT_GE(cell.x, 0);
        Touch(cell);
        EXPECT_TRUE(WaitLong([&] { return TouchesTaken(station); }));
        EXPECT_EQ(BetOn(station, 12, 3), 0) << "a bet was taken";

        // The attendant's PayOUT of all that is payable.
        const int attendant = Logic<int>(station, [&] {
            TAdminKeySystem* keys = Keys(station);
            if (keys == nullptr)
                return -100;
            keys->ClearPayoutCredit();
            keys->IncPayoutCredit(-1);
            keys->PreparePayoutCredit();
            return keys->PayoutCommit();
        });
        EXPECT_EQ(attendant, 0);
        EXPECT_EQ(Logic<int64_t>(station, [&] { return Keys(station)->LastPayoutOutcome().Paid; }), 0)
            << "the attendant's payout was booked";
        EXPECT_EQ(Held(), 10) << "nothing booked while the payout is sent";
        EXPECT_EQ(Balance(), 0);
        EXPECT_TRUE(Locked(station, TMoneyAcceptor::LOCK_HOPPER_PAYOUT));

        silent.Answer();
        EXPECT_TRUE(WaitLong([&] { return Held() == 0 && board.Paid(1) == 10 && PayoutRecords() == 0; }))
            << "held " << Held() << ", paid " << board.Paid(1);
        EXPECT_EQ(Balance(), 0);
        EXPECT_TRUE(WaitLong([&] { return !Locked(station, TMoneyAcceptor::LOCK_HOPPER_PAYOUT); }));
        EXPECT_TRUE(invariant.Holds());

        // Settled: a bill is taken, CASH OUT is available and a touch bets.
        ASSERT_TRUE(WaitLong([&] { return !validator.Inhibited(); }));
        validator.InsertBill(0x63);
        ASSERT_TRUE(WaitForCredit(station, 20));
        EXPECT_TRUE(WaitLong([&] { return PayFace(station).enabled; })) << "CASH OUT stays unavailable";
        EXPECT_TRUE(BetByTouch(station, 12, 3));
    });
    EXPECT_EQ(board.Paid(1), 10);
    EXPECT_EQ(Meter(401), 10) << "each coin booked once";
    EXPECT_TRUE(invariant.Holds());
}

// The board takes the payout, does not start it for a while and never
// answers: the station holds for the attendant, who releases it. The
// credits stay held for the hopper: CASH OUT has nothing to pay and no
// handpay takes them. When the board then pays the first payout, each of
// its coins is booked once, out of the hold.
TEST_F(StationHopperPayouts, AfterTheReleaseTheUnsettledPayoutsCreditsStayHeldForTheHopper)
{
    PayIn(3);
    MoneyInvariant invariant(tdb.Path(), kClient);
    coinsdrv::gExchangeAttempts = 2;
    board.HoldPayers(true);
    board.Board().Script(0x18, BoardFramePeer::MUTE, 2);
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(Ready(station, HopperReady));
        CashOut(station);
        std::string message;
        ASSERT_TRUE(WaitLong([&] {
            message = Message(station);
            return message.find("Payout not confirmed by the device.") != std::string::npos;
        })) << message;
        EXPECT_EQ(Held(), 3);
        EXPECT_EQ(Balance(), 0);
        AttendantReleases(station);
        ASSERT_TRUE(WaitLong([&] { return !Locked(station, TMoneyAcceptor::LOCK_HOPPER_ERROR); }));

        const size_t sendings = board.Board().Sent(0x18);
        const SDL_Point pay = PayButton(station, false);
        if (pay.x >= 0) {
            Touch(pay);
            EXPECT_TRUE(WaitLong([&] { return TouchesTaken(station); }));
        }
        EXPECT_LT(PayButton(station, true).x, 0) << "a cash-out of the held credits is offered";
        EXPECT_EQ(board.Board().Sent(0x18), sendings) << "the hopper was given a second payout";
        EXPECT_FALSE(Handpay(station));
        EXPECT_EQ(PayoutRecords(), 1) << "the unsettled payout's record is kept";
        KeepShot(station, "unsettled-payout-held.png");

        board.HoldPayers(false);
        EXPECT_TRUE(WaitLong([&] { return board.Paid(1) >= 3 && Held() == 0 && PayoutRecords() == 0; }))
            << "held " << Held() << ", paid " << board.Paid(1);
        EXPECT_EQ(board.Paid(1), 3) << "the first payout alone";
        EXPECT_EQ(Meter(401), board.Paid(1)) << "every coin that left is booked once";
        EXPECT_EQ(Balance(), 0);
        EXPECT_FALSE(Handpay(station));
        EXPECT_TRUE(invariant.Holds());
    });
    EXPECT_TRUE(invariant.Holds());
}

// Every path that moves credit, tried while a device's payout of all the
// credit is in doubt (the station held for the attendant, who released it):
// the hopper's 10 coins of 1, or the recycler's one bill of 20. Against each
// way the board leaves the payout unknown:
//   SILENT  it pays all and then answers no frame at all until the test lets
//           it speak (past the station's hold and the path);
//   BURST   it pays all at once and its count ends where the last payout's
//           (the same count) did: the count cannot tell, the attendant
//           settles it with what is in the tray;
//   LATE    as SILENT, but the attendant settles it (what is in the tray)
//           before the path, and the board speaks only after;
//   MUTE    it pays all at once and never answers the payout command (its
//           status polls it answers), its count ending where the last
//           payout's did: neither the answer nor the count tells, the
//           attendant settles it after the path.
// Each path is asked for at its entry as well, past the screen's locks, so
// that it meets the hold itself: the player's cash-out, a stake, a handpay.
// TICKET is the player's CASH OUT with the board's link down, so that it
// goes to the line job printer; AFT is the casino system's transfer of all
// the credit off the machine.
// What left (the board's coins and bills, the tickets printed, what the
// host's transfer moved, the attendant's cash) with the balance that stays
// is what came in, never more; each coin or bill is booked once.
enum class Doubt { SILENT, BURST, LATE, MUTE };
enum class CreditPath { CASH_OUT, BET, ATTENDANT_PAYOUT, HANDPAY, REMOTE_PAYOUT, TICKET, AFT };
struct HoldCase {
    std::string name;
    int device;  // TMoneyAcceptor::HOPPER_1 or RECYCLER
    Doubt doubt;
    CreditPath path;
};
void PrintTo(const HoldCase& c, std::ostream* out) { *out << c.name; }

class StationPayoutHoldTable : public StationHopperPayouts, public ::testing::WithParamInterface<HoldCase> {
protected:
    static bool OnTheHost(CreditPath path) { return path == CreditPath::TICKET || path == CreditPath::AFT; }
    static bool Recycler(const HoldCase& c) { return c.device == TMoneyAcceptor::RECYCLER; }
    // The payout given to the device: all that was paid in, in its units.
    static int64_t PaidIn(const HoldCase& c) { return Recycler(c) ? 20 : 10; }
    static int Count(const HoldCase& c) { return Recycler(c) ? 1 : 10; }
    static uint8_t Command(const HoldCase& c) { return Recycler(c) ? 0x94 : 0x18; }

    // The recycler storing the 20 EUR bills of channel 3, five of them.
    void RecyclerOf20()
    {
        Setting("BILL_3_VALUE", "20");
        Setting("BILL_RECYCLE_CHANNEL", "3");
        board.SetRecyclerBills(5);
    }
    static bool DeviceReady(const HoldCase& c, TMoneyAcceptor& money)
    {
        return HopperReady(money) && (!Recycler(c) || (money.IsBillRecyclerCommunicationOK() &&
                                                       money.GetBillRecyclerBillsAvailableToPayout() == 5));
    }

    // The SAS link to the host simulator; a ticket cash-out printed on the
    // line job printer, numbered from the host's validation ID.
    void HostAndPrinter()
    {
        Setting("ONLINE_SYSTEM_TYPE", "SAS");
        Setting("ONLINE_SYSTEM_PORT", host.Path());
        Setting("ONLINE_SYSTEM_RESPONSE_TIMEOUT_MS", "1000");
        Setting("TICKET_TYPE", std::to_string(TMoneyAcceptor::TICKET_LINE_JOB));
        Setting("TICKET_PORT", printer.Path());
        Setting("TICKET_BAUDRATE", "19200");
        Setting("SAS_CASHOUT_PRIORITY", "TICKET");
        Setting("TICKET_VALIDATION_TYPE", "ENHANCED");
    }

    // The amounts of the tickets the printer printed (whole units).
    int64_t Printed()
    {
        int64_t total = 0;
        for (size_t n = 0; n < printer.Jobs(); ++n) {
            const std::string job = printer.Job(n);
            const size_t at = job.find("EUR ");
            if (at != std::string::npos)
                total += std::atoll(job.c_str() + at + 4);
        }
        return total;
    }

    // The device's payout record as a path meets it: open with all its
    // credits held apart, or settled by the attendant with all of it paid.
    void ExpectTheHold(const HoldCase& c, const char* when)
    {
        const std::string device = std::to_string(c.device);
        const std::string count = std::to_string(Count(c));
        if (c.doubt == Doubt::LATE) {
            EXPECT_EQ(tdb.QueryInt("select count(*) from DEVICE_PAYOUTS where DEVICE = ? and GIVEN = ? and "
                                   "SETTLED = 1 and SETTLED_PAID = ?",
                                   {device, count, count}),
                      1)
                << when << ": the attendant's settlement is not on record";
            EXPECT_EQ(Held(), 0) << when;
        } else {
            EXPECT_EQ(tdb.QueryInt("select coalesce(sum(HELD_CASHABLE + HELD_NONRESTRICTED), 0) from DEVICE_PAYOUTS "
                                   "where DEVICE = ? and GIVEN = ? and SETTLED = 0",
                                   {device, count}),
                      PaidIn(c))
                << when << ": the payout's credits are not held in its record";
        }
        EXPECT_EQ(Balance(), 0) << when;
    }

    // The attendant states as paid what is in the tray.
    void SettleWithTheTray(StationUnderTest& station, int device)
    {
        const int tray = board.Paid(device);
        EXPECT_TRUE(Logic<bool>(station, [&] { return Money(station)->SettlePayout(device, tray, false); }));
    }

    // The path tried for all the credit that was paid in.
    void TryPath(StationUnderTest& station, CreditPath path, int64_t credits)
    {
        switch (path) {
        case CreditPath::CASH_OUT: {
            const SDL_Point pay = PayButton(station, false);
            if (pay.x >= 0) {
                Touch(pay);
                EXPECT_TRUE(WaitLong([&] { return TouchesTaken(station); }));
            }
            const SDL_Point confirm = PayButton(station, true);
            if (confirm.x >= 0) {
                Touch(confirm);
                EXPECT_TRUE(WaitLong([&] { return TouchesTaken(station); }));
            }
            // A lock may stop the button: the cash-out it asks for, asked
            // for all the same.
            EXPECT_EQ(CashOutAsked(station), -1) << "a cash-out of the held credits was taken";
            break;
        }
        case CreditPath::BET: {
            ASSERT_NO_FATAL_FAILURE(OpenBetting(station, Balance()));
            const SDL_Point cell = BetPosition(station, false, 12, 3);
            ASSERT_GE(cell.x, 0);
            Touch(cell);
            EXPECT_TRUE(WaitLong([&] { return TouchesTaken(station); }));
            EXPECT_EQ(BetOn(station, 12, 3), 0) << "a bet was taken";
            // The stake the touch would move, past the screen's locks.
            EXPECT_EQ(Logic<int64_t>(station, [&] { return station.pClient->BalanceManager()->IncrementBet(1); }), 1)
                << "a stake of the held credits was taken";
            break;
        }
        case CreditPath::ATTENDANT_PAYOUT:
            OnLogic(station, [&] {
                TAdminKeySystem* keys = Keys(station);
                keys->ClearPayoutCredit();
                keys->IncPayoutCredit(-1);
                keys->PreparePayoutCredit();
                keys->PayoutCommit();
            });
            EXPECT_EQ(Logic<int64_t>(station, [&] { return Keys(station)->LastPayoutOutcome().Paid; }), 0)
                << "the attendant paid held credits";
            break;
        case CreditPath::HANDPAY: {
            const int opened = Logic<int>(station, [&] {
                auto* balance = dynamic_cast<TStandaloneBalanceManager*>(station.pClient->BalanceManager());
                const int r = balance->StartHandpayPayout();
                if (r == 0 && Keys(station)->isHandpayInsteadOfPayout())
                    Keys(station)->HandpayCommit();
                return r;
            });
            EXPECT_EQ(opened, 1) << "a handpay of the held credits was opened";
            break;
        }
        case CreditPath::REMOTE_PAYOUT:
            OnLogic(station, [&] { station.OnDBCommand(DBCommand("PAYOUT"), kClient); });
            break;
        case CreditPath::TICKET:
            // The board's link down: CASH OUT goes to the printer.
            board.Peer().SetSilent(true);
            EXPECT_TRUE(WaitLong([&] { return !Logic<bool>(station, [&] { return HopperReady(*Money(station)); }); }));
            TryPath(station, CreditPath::CASH_OUT, credits);
            // A ticket the station took on is printed by the end of its step.
            EXPECT_TRUE(WaitLong([&] { return !Locked(station, TStandaloneBalanceManager::LOCK_ONLINE_PENDING); }));
            break;
        case CreditPath::AFT: {
            AftPoll::Transfer request;
            request.type = 0x80;
            request.cashable = static_cast<uint64_t>(credits) * 100;
            request.id = "HELD-OUT";
            const AftPoll::Reply72 answer = AftPoll::Parse72(polled->LongPoll(0x72, request.Bytes()).bytes);
            if (answer.status == 0x40) {
                EXPECT_TRUE(polled->WaitHeard(0x69)) << "transfer complete";
                const AftPoll::Reply72 done = AftPoll::Parse72(polled->LongPoll(0x72, AftPoll::Interrogate()).bytes);
                if (done.status == 0x00)
                    moved = static_cast<int64_t>(done.cashable / 100);
            } else if (answer.status == 0x00) {
                moved = static_cast<int64_t>(answer.cashable / 100);
            }
            break;
        }
        }
    }

    SasHost host;
    LineJobPrinter printer;
    std::optional<PolledSasHost> polled;
    int64_t moved = 0;  // what the host's transfer took off the machine
};

TEST_P(StationPayoutHoldTable, NoPathPaysTheCreditsOfAPayoutInDoubt)
{
    const HoldCase c = GetParam();
    const int meter = Recycler(c) ? 324 : 401;
    if (Recycler(c))
        RecyclerOf20();
    PayIn(PaidIn(c));
    MoneyInvariant invariant(tdb.Path(), kClient);
    coinsdrv::gExchangeAttempts = 2;
    switch (c.doubt) {
    case Doubt::BURST:
    case Doubt::MUTE:
        if (Recycler(c))
            board.SetRecyclerPaid(Count(c));
        else
            board.SetHopperPaid(1, static_cast<uint16_t>(Count(c)));
        if (c.doubt == Doubt::BURST)
            board.PayInBurst(true);
        else
            board.PayAndNeverAnswer();
        break;
    case Doubt::SILENT:
    case Doubt::LATE:
        board.SilentAfterNextPayout();
        break;
    }
    if (c.path == CreditPath::BET)
        sim.Control("sim.goto", 0);
    if (OnTheHost(c.path)) {
        HostAndPrinter();
        polled.emplace(host);
    }
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(Ready(station, [&](TMoneyAcceptor& money) { return DeviceReady(c, money); }));
        if (OnTheHost(c.path)) {
            ASSERT_TRUE(WaitLong([&] { return polled->Answered() > 0; })) << "the link is up";
            // The host's validation ID and sequence number for the tickets.
            EXPECT_FALSE(polled->LongPoll(0x4C, {0x56, 0x34, 0x12, 100, 0, 0}).Empty());
        }
        CashOut(station);
        std::string message;
        ASSERT_TRUE(WaitLong([&] {
            message = Message(station);
            return message.find("Payout not confirmed by the device.") != std::string::npos;
        })) << message;
        EXPECT_EQ(board.Paid(c.device), Count(c)) << "the board paid";
        EXPECT_EQ(Held(), PaidIn(c));
        EXPECT_EQ(Balance(), 0);
        if (c.doubt == Doubt::LATE)
            SettleWithTheTray(station, c.device);
        AttendantReleases(station);
        ASSERT_TRUE(WaitLong([&] { return !Locked(station, TMoneyAcceptor::LOCK_HOPPER_ERROR); }));
        ASSERT_TRUE(WaitLong([&] { return !Locked(station, TMoneyAcceptor::LOCK_HOPPER_PAYOUT); }));

        const size_t sendings = board.Board().Sent(Command(c));
        const size_t hopperSendings = board.Board().Sent(0x18);
        ExpectTheHold(c, "before the path");
        TryPath(station, c.path, PaidIn(c));
        ExpectTheHold(c, "after the path");
        EXPECT_EQ(board.Board().Sent(Command(c)), sendings) << "the device was given a second payout";
        EXPECT_EQ(board.Board().Sent(0x18), hopperSendings) << "the hopper was given a payout";
        if (c.doubt == Doubt::BURST || c.doubt == Doubt::MUTE)
            SettleWithTheTray(station, c.device);
        board.Peer().SetSilent(false);
        EXPECT_TRUE(WaitLong([&] { return Held() == 0 && Meter(meter) == PaidIn(c); }))
            << "held " << Held() << ", booked " << Meter(meter);
        EXPECT_TRUE(WaitLong([&] { return !Handpay(station); }));
    });
    polled.reset();
    const MoneyState now = invariant.Now();
    const int64_t tickets = Printed();
    const int64_t coins = board.Paid(1);
    const int64_t bills = board.Paid(3) * 20;
    const int64_t cash = now.moneyOut - invariant.Before().moneyOut - Meter(401) - Meter(324) - tickets - moved;
    EXPECT_EQ(board.Paid(c.device), Count(c));
    EXPECT_EQ(coins + bills + tickets + moved + cash + Balance(), PaidIn(c))
        << "coins " << coins << ", bills " << bills << ", tickets " << tickets << ", moved by the host " << moved
        << ", cash " << cash << ", balance " << Balance();
    EXPECT_EQ(Meter(TMoneyAcceptor::METER_PAID_AFTER_SETTLEMENT), 0);
    EXPECT_TRUE(invariant.Holds());
}

// Each device with each way it leaves its payout unknown, against every path.
std::vector<HoldCase> HoldCases()
{
    struct Doubted {
        const char* prefix;
        int device;
        Doubt doubt;
    };
    const Doubted doubts[] = {
        {"silent", TMoneyAcceptor::HOPPER_1, Doubt::SILENT},
        {"burst", TMoneyAcceptor::HOPPER_1, Doubt::BURST},
        {"late", TMoneyAcceptor::HOPPER_1, Doubt::LATE},
        {"mute", TMoneyAcceptor::HOPPER_1, Doubt::MUTE},
        {"recycler_silent", TMoneyAcceptor::RECYCLER, Doubt::SILENT},
        {"recycler_burst", TMoneyAcceptor::RECYCLER, Doubt::BURST},
        {"recycler_late", TMoneyAcceptor::RECYCLER, Doubt::LATE},
        {"recycler_mute", TMoneyAcceptor::RECYCLER, Doubt::MUTE},
    };
    const std::pair<const char*, CreditPath> paths[] = {
        {"cash_out", CreditPath::CASH_OUT},
        {"bet", CreditPath::BET},
        {"attendant_payout", CreditPath::ATTENDANT_PAYOUT},
        {"handpay", CreditPath::HANDPAY},
        {"remote_payout", CreditPath::REMOTE_PAYOUT},
        {"ticket", CreditPath::TICKET},
        {"aft", CreditPath::AFT},
    };
    std::vector<HoldCase> cases;
    for (const Doubted& d : doubts)
        for (const auto& path : paths)
            cases.push_back({std::string(d.prefix) + "_" + path.first, d.device, d.doubt, path.second});
    return cases;
}
INSTANTIATE_TEST_SUITE_P(Paths, StationPayoutHoldTable, ::testing::ValuesIn(HoldCases()),
                         [](const ::testing::TestParamInfo<HoldCase>& info) { return info.param.name; });

const char* const kKillDB = "PAYOUT_KILL_DB";
const char* const kKillFolder = "PAYOUT_KILL_FOLDER";
const char* const kKillSim = "PAYOUT_KILL_SIM";
const char* const kKillFd = "PAYOUT_KILL_FD";

// Run as the child of the test below: the station up, the player's cash-out
// of all the credit asked for, then on until the parent kills it.
TEST(StationPayoutKillChild, CashesOutUntilKilled)
{
    const char* path = std::getenv(kKillDB);
    if (path == nullptr)
        GTEST_SKIP() << "only as the child of StationHopperPayouts";
    const int fd = std::atoi(std::getenv(kKillFd));
    SetStationEnvironment(std::getenv(kKillFolder));
    RecordedRunner runner;
    StationUnderTest station(path);
    station.mMasterClockPort = std::atoi(std::getenv(kKillSim));
    ASSERT_EQ(station.Init(), 0);
    std::thread driver([&] {
        const auto ready = [&] {
            bool up = false;
            station.Defer(
                [&] {
                    auto* money = dynamic_cast<TMoneyAcceptor*>(station.GetModuleByName("MoneyAcceptor1"));
                    up = money != nullptr && money->IsHopperCommunicationOK(1) &&
                         station.pClient->BalanceManager()->GetBalance().Total() == 10;
                },
                false, true);
            return up;
        };
        if (!StationWait([&] { return StationState(station) == "New Game Init"; }) || !StationWait(ready))
            ReportToParent(fd, 'S');
        station.Defer(
            [&] {
                auto* balance = dynamic_cast<TStandaloneBalanceManager*>(station.pClient->BalanceManager());
                balance->StartUnattendedPayOUT(-1);
            },
            false, true);
        StationWait([] { return false; });
        ReportToParent(fd, 'T');
    });
    station.Run();
    driver.join();
    ReportToParent(fd, 'E');
}

// The board takes the payout of 10, falls silent and pays on its own clock
// while the station is killed; it has paid all 10 by the restart. The
// restarted station keeps the credits held for the hopper: no cash-out pays
// them and the hopper takes no new payout; the attendant's settlement with
// the tray books the 10 coins once.
TEST_F(StationHopperPayouts, AKillWhileTheBoardPaysLeavesItsCoinsToTheAttendantOnce)
{
    PayIn(10);
    MoneyInvariant invariant(tdb.Path(), kClient);
    board.SilentAfterNextPayout();
    board.PayOnOwnClock(150);
    sim.Control("sim.goto", 0);
    bool killed = false;
    RunChildUntilKilled("StationPayoutKillChild.CashesOutUntilKilled",
                        {{kKillDB, tdb.Path()}, {kKillFolder, folder}, {kKillSim, std::to_string(sim.Port())}},
                        kKillFd, &killed, [&] { return board.Paid(1) >= 3; });
    EXPECT_TRUE(killed);
    ASSERT_TRUE(WaitLong([&] { return board.Paid(1) == 10; })) << "paid " << board.Paid(1);
    EXPECT_EQ(Held(), 10);
    EXPECT_EQ(Meter(401), 0) << "the silent board's coins are not booked yet";
    const size_t sendings = board.Board().Sent(0x18);
    board.Peer().SetSilent(false);

    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(Ready(station, HopperReady));
        EXPECT_TRUE(WaitLong([&] { return Locked(station, TMoneyAcceptor::LOCK_HOPPER_ERROR); }));
        EXPECT_EQ(Held(), 10);
        AttendantReleases(station);
        ASSERT_TRUE(WaitLong([&] { return !Locked(station, TMoneyAcceptor::LOCK_HOPPER_ERROR); }));
        // The player's cash-out, touched and asked for.
        const SDL_Point pay = PayButton(station, false);
        if (pay.x >= 0) {
            Touch(pay);
            EXPECT_TRUE(WaitLong([&] { return TouchesTaken(station); }));
        }
        EXPECT_LT(PayButton(station, true).x, 0) << "a cash-out of the held credits is offered";
        EXPECT_EQ(CashOutAsked(station), -1) << "a cash-out of the held credits was taken";
        EXPECT_EQ(board.Board().Sent(0x18), sendings) << "the hopper was given a second payout";
        EXPECT_FALSE(Handpay(station));

        const int tray = board.Paid(1);
        EXPECT_TRUE(Logic<bool>(station, [&] { return Money(station)->SettlePayout(1, tray, false); }));
        EXPECT_TRUE(WaitLong([&] { return Held() == 0 && Meter(401) == 10; }))
            << "held " << Held() << ", coins booked " << Meter(401);
        EXPECT_EQ(board.Board().Sent(0x18), sendings);
    });
    EXPECT_EQ(board.Paid(1), 10);
    EXPECT_EQ(board.Paid(1) + Balance(), 10) << "balance " << Balance();
    EXPECT_EQ(Meter(401), 10) << "each coin booked once";
    EXPECT_EQ(Meter(TMoneyAcceptor::METER_PAID_AFTER_SETTLEMENT), 0);
    EXPECT_TRUE(invariant.Holds());
}

// The demo cabinet's devices (an ID-003 validator, the RZ board), the
// board's recycler storing the 20 EUR bills of channel 3 and holding ten of
// them, its hopper 1 paying 1 EUR coins: a cash-out of 230 is ten bills
// from the recycler, as many as it has, and 30 coins from the hopper.
class StationRecyclerPayouts : public StationDevicePayouts {
protected:
    StationRecyclerPayouts()
    {
        TouchesAndBillsOf20(validator.Path());
        Setting("IOBOARD_TYPE", std::to_string(0x802000));
        Setting("IOBOARD_PORT", rz.Path());
        Setting("BILL_RECYCLE_CHANNEL", "3");
        rz.SetRecyclerBills(10);
        rz.SetHopperStock(1, 100);
    }

    Id003Validator validator;
    RzBoard rz;
};

TEST_F(StationRecyclerPayouts, TheRecyclerPaysWhatItCanAndTheHopperTheRest)
{
    PayIn(230);
    MoneyInvariant invariant(tdb.Path(), kClient);
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(Ready(station, [](TMoneyAcceptor& money) {
            return money.IsHopperCommunicationOK(1) && money.GetBillRecyclerBillsAvailableToPayout() == 10;
        }));
        EXPECT_TRUE(Logic<bool>(station, [&] { return Money(station)->IsBillRecyclerCommunicationOK(); }));
        CashOut(station);
        EXPECT_TRUE(WaitLong([&] { return Balance() == 0 && PayoutRecords() == 0; }))
            << "balance " << Balance() << ", bills " << rz.Paid(3) << ", coins " << rz.Paid(1);
        EXPECT_EQ(rz.Paid(3), 10) << "the recycler's bills";
        EXPECT_EQ(rz.Paid(1), 30) << "the hopper's coins";
        EXPECT_EQ(rz.Sent(0x94), 1u);
        EXPECT_EQ(Meter(324), 200);
        EXPECT_EQ(Meter(401), 30);
        EXPECT_FALSE(Handpay(station));
    });
    EXPECT_TRUE(invariant.Holds());
}

} // namespace
} // namespace station_test
