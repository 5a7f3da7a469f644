// A player's session through the whole station: the real program with its
// modules, the style's painted art, the embedded database, the master
// simulator, a scripted bill validator and I/O board, and the SAS host
// simulator polling it. A bill in, bets by touches on the board's bet
// positions, a round with a known win number, the win on the balance, a
// ticket the host authorizes credited once, the cabinet door opened and
// closed, the player's cash-out paid by a printed ticket; then the host
// reads the meters, which must match the station's own money, and the
// money from the database.
#include "station/StationScreen.h"

#include <SDL2/SDL.h>

#include "KorvaStyleArt.h"
#include "support/Id003Validator.h"
#include "support/LineJobPrinter.h"
#include "support/PolledSasHost.h"
#include "support/RzBoard.h"
#include "support/SasHost.h"
#include "terminal/meters/TCounterNames.h"
#include "terminal/drv/money/TMoneyAcceptor.h"
#include "terminal/drv/system/TSystemDevices.h"
#include "terminal/gui/system/TSystemGUI.h"
#include "terminal/gui/comp/TBoardGraphics.h"
#include "terminal/gui/comp/THotSpot.h"
#include "terminal/gui/comp/TMessageBox.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/styles/TBottomPanel.h"
#include "terminal/gui/player/TPayoutPanel.h"

namespace station_test {
namespace {

using Bytes = std::vector<uint8_t>;

// `n` BCD bytes from `at` as a number.
uint64_t Bcd(const Bytes& bytes, size_t at, size_t n)
{
    uint64_t value = 0;
    for (size_t i = at; i < at + n && i < bytes.size(); ++i)
        value = value * 100 + (bytes[i] >> 4) * 10 + (bytes[i] & 0x0F);
    return value;
}

Bytes BcdBytes(uint64_t value, size_t n)
{
    Bytes bytes(n);
    for (size_t i = n; i-- > 0; value /= 100)
        bytes[i] = static_cast<uint8_t>((value % 100 / 10) << 4 | value % 10);
    return bytes;
}

class StationSession : public StationScreenFixture {
protected:
    StationSession()
    {
        // The board's pictures as the build paints them (the panel's are
        // painted by the fixture).
        EXPECT_TRUE(PaintKorvaStyle(folder + "/assets"));
        TouchesAndBillsOf20(validator.Path());
        // The hopper off: the cash-out goes to the ticket printer.
        RzBoardAndSasHost(board.Path(), host.Path());
        // A cash-out pays by a ticket of the line job printer, its number
        // from the host's validation ID (secure-enhanced validation).
        Setting("TICKET_TYPE", std::to_string(TMoneyAcceptor::TICKET_LINE_JOB));
        Setting("TICKET_PORT", printer.Path());
        Setting("TICKET_BAUDRATE", "19200");
        Setting("BILL_CURRENCY", "EUR");
        Setting("SAS_CASHOUT_PRIORITY", "TICKET");
        Setting("TICKET_VALIDATION_TYPE", "ENHANCED");
    }

    // Escrow, stack and confirmation go at the device manager's one-second
    // poll: on a loaded machine longer than one wait's bound.
    static bool WaitLongForCredit(StationUnderTest& station, int64_t credits)
    {
        return WaitForCredit(station, credits) || WaitForCredit(station, credits) || WaitForCredit(station, credits);
    }

    static bool DoorLocked(StationUnderTest& station)
    {
        bool locked = false;
        OnLogic(station, [&] { locked = station.pClient->Lock.IsIDLocked(TSystemDevices::LOCK_BIG_DOOR) != 0; });
        return locked;
    }

    void Step(StationUnderTest& station, const char* state)
    {
        sim.Control("sim.step", 1);
        ASSERT_TRUE(WaitForState(station, state)) << State(station);
    }

    // A ticket the host authorizes for `cents`: announced, read, paid and
    // its end confirmed; the status the station gave for the transfer.
    int RedeemTicket(PolledSasHost& polled, const std::string& code, uint64_t cents)
    {
        polled.Forget();
        validator.InsertTicket(code);
        EXPECT_TRUE(polled.WaitHeard(0x67)) << "ticket inserted";
        const Bytes read = polled.LongPoll(0x70).bytes;
        EXPECT_EQ(read.size(), 21u);
        EXPECT_EQ(read.size() > 3 ? read[3] : -1, 0x00) << "ticket in escrow";
        EXPECT_EQ(read.size() == 21 ? Bcd(read, 10, 9) : 0, std::stoull(code));
        Bytes redeem{0x00};  // cashable ticket
        const Bytes amount = BcdBytes(cents, 5);
        redeem.insert(redeem.end(), amount.begin(), amount.end());
        redeem.push_back(0x00);  // parsing code
        const Bytes validation = BcdBytes(std::stoull(code), 9);
        redeem.insert(redeem.end(), validation.begin(), validation.end());
        redeem.insert(redeem.begin(), static_cast<uint8_t>(redeem.size()));
        const Bytes authorized = polled.LongPoll(0x71, redeem).bytes;
        EXPECT_EQ(authorized.size() > 3 ? authorized[3] : -1, 0x40) << "pending";
        EXPECT_TRUE(polled.WaitHeard(0x68)) << "transfer complete";
        const Bytes status = polled.LongPoll(0x71, {0x01, 0xFF}).bytes;
        return status.size() > 3 ? status[3] : -1;
    }

    Id003Validator validator;
    RzBoard board;
    SasHost host;
    LineJobPrinter printer;
};

TEST_F(StationSession, APlayersSessionAndTheMetersTheHostReads)
{
    MoneyInvariant invariant(tdb.Path(), kClient);
    sim.Control("sim.goto", 0);
    PolledSasHost polled(host);
    int64_t onSeventeen = 0, onRed = 0, secondRed = 0;
    const char* const ticket = "001234567890123456";
    int64_t paidOut = 0;
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        // The host's validation ID and sequence number for the tickets.
        EXPECT_FALSE(polled.LongPoll(0x4C, {0x56, 0x34, 0x12, 100, 0, 0}).Empty());
        // A bill of 20: escrow, stacked, booked and on the balance.
        validator.InsertBill(0x63);
        ASSERT_TRUE(WaitLongForCredit(station, 20));
        sim.Control("sim.set_win_number", 17);
        Step(station, "New Game Init");
        Step(station, "AllowBets");

        // Straight up on 17 (wins 35 to 1) and on red (loses on black 17).
        const SDL_Point seventeen = BetPosition(station, false, 12, 3);
        const SDL_Point red = BetPosition(station, false, 15, 7);
        ASSERT_GE(seventeen.x, 0);
        ASSERT_GE(red.x, 0);
        Touch(seventeen);
        ASSERT_TRUE(WaitFor([&] { return BetOn(station, 12, 3) > 0 || (usleep(20000), false); }));
        Touch(red);
        ASSERT_TRUE(WaitFor([&] { return BetOn(station, 15, 7) > 0 || (usleep(20000), false); }));
        // One chip each, or the position's minimum where that is more.
        onSeventeen = BetOn(station, 12, 3);
        onRed = BetOn(station, 15, 7);
        EXPECT_EQ(BetCredit(station), onSeventeen + onRed);

        ASSERT_TRUE(EndRound(station));
        const int64_t afterRound = 20 - onRed + 35 * onSeventeen;
        ASSERT_TRUE(WaitForCredit(station, afterRound));

        // A ticket of 12.00 the host authorizes: credited once and stacked.
        EXPECT_EQ(RedeemTicket(polled, ticket, 1200), 0x00);
        ASSERT_TRUE(WaitLongForCredit(station, afterRound + 12));
        // The host asks for the end again: nothing more is credited.
        EXPECT_EQ(polled.LongPoll(0x71, {0x01, 0xFF}).bytes.size() > 3, true);

        // The cabinet's door: open locks the station and says so; closed,
        // the station goes on.
        board.Input(0x80 | 81);
        ASSERT_TRUE(WaitFor([&] { return DoorLocked(station) || (usleep(20000), false); }));
        std::string message;
        EXPECT_TRUE(WaitFor([&] {
            message = Message(station);
            return message.find("--- BIG DOOR OPEN ---") != std::string::npos || (usleep(20000), false);
        })) << message;
        EXPECT_NE(message.find("Big door is opened!"), std::string::npos) << message;
        board.Input(81);
        ASSERT_TRUE(WaitFor([&] { return !DoorLocked(station) || (usleep(20000), false); }));
        EXPECT_TRUE(WaitFor([&] { return Message(station).empty() || (usleep(20000), false); }));

        // A second round, lost on red (black 2): the panel pays out only
        // while no win of the last round is shown.
        sim.Control("sim.goto", 0);
        sim.Control("sim.set_win_number", 2);
        Step(station, "New Game Init");
        Step(station, "AllowBets");
        Touch(red);
        ASSERT_TRUE(WaitFor([&] { return BetOn(station, 15, 7) > 0 || (usleep(20000), false); }));
        secondRed = BetOn(station, 15, 7);
        ASSERT_TRUE(EndRound(station));
        ASSERT_TRUE(WaitForCredit(station, afterRound + 12 - secondRed));

        // CASH OUT and its confirmation: the whole balance leaves on one
        // printed ticket.
        paidOut = afterRound + 12 - secondRed;
        const SDL_Point confirm = CashOutConfirmation(station);
        ASSERT_GE(confirm.x, 0);
        Touch(confirm);
        ASSERT_TRUE(WaitFor([&] { return printer.Jobs() >= 1 || (usleep(50000), false); }));
        ASSERT_TRUE(WaitLongForCredit(station, 0));
        const std::string ticketText = printer.Job(0);
        EXPECT_NE(ticketText.find("CASHOUT TICKET"), std::string::npos) << ticketText;
        EXPECT_NE(ticketText.find("EUR " + std::to_string(paidOut) + ".00"), std::string::npos) << ticketText;

        // The meters the host reads are the station's own: the credit...
        const int64_t credit = 0;
        EXPECT_TRUE(WaitFor([&] { return Bcd(polled.LongPoll(0x1A).bytes, 2, 4) == static_cast<uint64_t>(credit) ||
                                         (usleep(50000), false); }));
        // ...the money in, out, bet and won, and the games...
        const MoneyState now = invariant.Now();
        const Bytes meters = polled.LongPoll(0x0F).bytes;
        ASSERT_EQ(meters.size(), 28u);
        EXPECT_EQ(Bcd(meters, 2, 4), static_cast<uint64_t>(now.meterOut)) << "cancelled credits";
        EXPECT_EQ(Bcd(meters, 6, 4), static_cast<uint64_t>(now.meterBet)) << "coin in";
        EXPECT_EQ(Bcd(meters, 10, 4), static_cast<uint64_t>(now.meterWin)) << "coin out";
        EXPECT_EQ(Bcd(meters, 14, 4), static_cast<uint64_t>(now.meterIn)) << "drop";
        EXPECT_EQ(Bcd(meters, 22, 4), 2u) << "games played";
        EXPECT_EQ(now.meterBet, onSeventeen + onRed + secondRed);
        EXPECT_EQ(now.meterWin, 36 * onSeventeen);
        EXPECT_EQ(now.meterIn, 20 + 12);
        EXPECT_EQ(now.meterOut, paidOut);
        // ...the credit is what went in and was won less what went out and
        // was bet...
        EXPECT_EQ(credit, now.meterIn - now.meterOut - now.meterBet + now.meterWin);
        // ...and the tickets in and out in cents (game 0, meters 0x0D, 0x0E).
        const Bytes tickets = polled.LongPoll(0x2F, {0x04, 0x00, 0x00, 0x0D, 0x0E}).bytes;
        ASSERT_EQ(tickets.size(), 19u);
        EXPECT_EQ(tickets[5], 0x0D);
        EXPECT_EQ(Bcd(tickets, 6, 5), 1200u);
        EXPECT_EQ(tickets[11], 0x0E);
        EXPECT_EQ(Bcd(tickets, 12, 5), static_cast<uint64_t>(paidOut) * 100);
    });
    EXPECT_EQ(paidOut, 20 - onRed + 35 * onSeventeen + 12 - secondRed);
    EXPECT_EQ(Balance(), 0);
    EXPECT_EQ(invariant.Now().moneyIn - invariant.Before().moneyIn, 20 + 12);
    EXPECT_EQ(invariant.Now().moneyOut - invariant.Before().moneyOut, paidOut);
    EXPECT_EQ(printer.Jobs(), 1u) << "one ticket for the cash-out";
    EXPECT_TRUE(invariant.Holds());
    // The stacked ticket's line names what it credited, not the bill before it.
    const std::string log = LogText();
    EXPECT_EQ(Count(log, "BA:TICKET **************3456 STACKED(VEND VALID). Assigned 12 credits."), 1)
        << log.substr(log.find("STACKED(VEND VALID)") == std::string::npos ? 0 : log.find("STACKED(VEND VALID)") - 40, 120);
}

} // namespace
} // namespace station_test
