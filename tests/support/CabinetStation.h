#pragma once
// The whole station in a painted style with the demo's cabinet as
// scripts/run-station.sh sets it up (bill validator, ticket printer, casino
// host, key reader; the I/O board where a test runs one), in English or in
// German: a ticket pays up to 500, touches come in the screen's own
// coordinates, no screen saver. The player's cash-out paid by ticket.
#include <string>

#include "support/LineJobPrinter.h"
#include "support/OperatorCardsStation.h"
#include "support/PaintedStyle.h"
#include "support/RhythmSasHost.h"
#include "support/RunCommandSettings.h"
#include "terminal/drv/money/TMoneyAcceptor.h"

namespace station_test {

class CabinetFixture : public OperatorCardsFixture {
protected:
    void UseCabinet(const PaintedStyleCase& art, bool german, const std::string& board = "")
    {
        EXPECT_TRUE(PaintStyle(folder, art.name, art.board, art.skin, art.paint));
        Setting("TERMINAL_FLAVOUR", art.name);
        if (german)
            Setting("DEF_LANGUAGE", "12");
        ApplyRunCommandSettings([&](const std::string& name, const std::string& value) { Setting(name, value); },
                                {validator.Path(), printer.Path(), board, keyReader.Path(), host.Path(), ""});
        Setting("ONLINE_SYSTEM_RESPONSE_TIMEOUT_MS", "1000");
        Setting("TICKET_OUT_LIMIT", "500");
        Setting("TOUCH_TYPE", "1");
        Setting("SCREEN_SAVER", "0");
    }

    // Once the casino host has given the tickets' validation ID: a ticket
    // may print.
    bool TicketsMayPrint()
    {
        return WaitLong([&] { return host.Count("poll 4c -> OK 014c") > 0; });
    }

    // The player's credit cashed out: the confirmation touched, the ticket
    // printed, the credit gone and the printing's lock over.
    void CashOutByTicket(StationUnderTest& station)
    {
        const size_t tickets = printer.Jobs();
        const SDL_Point confirm = CashOutConfirmation(station);
        ASSERT_GE(confirm.x, 0) << "no cash-out question";
        Touch(confirm);
        ASSERT_TRUE(WaitLong([&] { return printer.Jobs() > tickets; })) << "no ticket for the cash-out";
        ASSERT_TRUE(WaitForCredit(station, 0));
        ASSERT_TRUE(WaitLong([&] { return !Locked(station, TMoneyAcceptor::LOCK_TICKET_PRINTING); }));
    }

    LineJobPrinter printer;
    RhythmSasHost host{folder};
};

} // namespace station_test
