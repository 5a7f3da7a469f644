// The demo as a person plays it: the station with the demo's rows and the
// devices the run command gives it (bill validator, ticket printer, I/O
// board, operator key reader, the SAS host simulator in its rhythm), played
// by touches and the device commands: a bill in, bets on the table and the
// racetrack, a round won, the cash-out ticket, that ticket paid back once and
// refused the second time, the door, the operator key with the meters and
// the log page. After each step a screenshot (F6) and what the player must
// see; with DEMO_SCREENSHOT_DIR set, the pictures go there (docs/).
#include "station/StationScreen.h"


#include <regex>
#include <set>

#include "KorvaStyleArt.h"
#include "SoundArt.h"
#include "support/CapturedStdout.h"
#include "support/DemoRows.h"
#include "support/MissingPictures.h"
#include "support/Id003Validator.h"
#include "support/LineJobPrinter.h"
#include "support/OperatorMenuStation.h"
#include "support/RfidReaderPeer.h"
#include "support/RhythmSasHost.h"
#include "support/RunCommandSettings.h"
#include "support/RzBoard.h"
#include "terminal/gui/player/TLastGames.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleRadioButton.h"
#include "terminal/gui/operator/TCountersPanel.h"
#include "terminal/gui/operator/TPanelMenu.h"
#include "terminal/gui/operator/TTotalsAllLog.h"

namespace station_test {
namespace {

class DemoRun : public StationScreenFixture {
protected:
    DemoRun()
    {
        EXPECT_TRUE(PaintKorvaStyle(folder + "/assets"));
        // The panel's number widgets, as the build paints them.
        EXPECT_TRUE(CopyPaintedArt("korva-numbers", folder + "/assets/KORVA/OEM_SKIN1", panelart::PaintKorvaNumbers));
        // The sounds, as the build writes them.
        EXPECT_TRUE(soundart::WriteSounds(folder + "/assets/KORVA/AUDIO"));
        // The demo's rows, but the wheel source: the fixture's points at its
        // own simulator.
        EXPECT_GT(ApplyDemoRows(tdb), 0u);
        // The run command's settings (scripts/run-station.sh).
        ApplyRunCommandSettings([&](const std::string& name, const std::string& value) { Setting(name, value); },
                                {validator.Path(), printer.Path(), board.Path(), keyReader.Path(), host.Path(), ""});
        // No touch-screen driver: the touches here are in the screen's own
        // coordinates, and no calibration screen takes them.
        Setting("TOUCH_TYPE", "1");
        // The session is checked, not the link's timing.
        Setting("ONLINE_SYSTEM_RESPONSE_TIMEOUT_MS", "1000");
        const char* shots = std::getenv("DEMO_SCREENSHOT_DIR");
        shotDir = shots != nullptr && *shots ? shots : folder + "/shots";
        std::filesystem::create_directories(shotDir);
    }

    static bool TrackShown(StationUnderTest& station)
    {
        return OnDraw<bool>(station, [&] {
            auto* board = dynamic_cast<TBoardGraphics*>(station.GetModuleByName("BoardGraphics1"));
            // Shown whole on the screen: a touch during the fade places nothing.
            return board != nullptr && board->IsTrackMode() &&
                   board->ViewShownAt(SDL_GetTicks()) == TBoardShownView::TRACK;
        });
    }

    static int64_t Credit(StationUnderTest& station)
    {
        int64_t credit = 0;
        OnLogic(station, [&] { credit = station.pClient->BalanceManager()->GetBalance().Total(); });
        return credit;
    }

    // The lines of the station's message box and of the player panel's,
    // while shown.
    static std::string Message(StationUnderTest& station)
    {
        return OnDraw<std::string>(station, [&] {
            return BoxLines(station.pGUI->MessageBox()) + BoxLines(Panel(station)->pMessageBox);
        });
    }

    // The game line above the board (the round's phase).
    static bool GameLineShows(StationUnderTest& station, const std::string& text)
    {
        return WaitLong([&] {
            return OnDraw<bool>(station, [&] {
                const gcn::Label* line = Panel(station)->pMainText;
                return line != nullptr && line->isVisible() && line->getCaption() == text;
            });
        });
    }

    static bool MessageShows(StationUnderTest& station, const std::string& part)
    {
        return WaitLong([&] { return Message(station).find(part) != std::string::npos; });
    }

    void Step(StationUnderTest& station, const char* state)
    {
        sim.Control("sim.step", 1);
        ASSERT_TRUE(WaitForState(station, state)) << State(station);
    }

    // F6, as the station's keyboard gives it: the screen as a picture, kept
    // under `name`; it shows the player screen (many colours).
    void Screenshot(StationUnderTest& station, const std::string& name)
    {
        std::string made;
        ASSERT_NO_FATAL_FAILURE(ScreenshotByKey(station, made)) << name;
        const std::string kept = shotDir + "/" + name + ".png";
        std::filesystem::rename(made, kept);
        EXPECT_GT(Colours(kept), 20u) << kept << ": not the station's screen";
    }

    RhythmSasHost host{folder};
    Id003Validator validator;
    LineJobPrinter printer;
    RzBoard board;
    RfidReaderPeer keyReader;
    std::string shotDir;
};

TEST_F(DemoRun, APersonPlaysTheDemo)
{
    ASSERT_FALSE(host.Path().empty()) << "the SAS host simulator did not start";
    MoneyInvariant invariant(tdb.Path(), kClient);
    CapturedStdout output(folder + "/stdout.txt");
    sim.Control("sim.goto", 0);
    int64_t bets = 0, paidOut = 0;
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        // The host has given the station its validation ID (tickets need it).
        ASSERT_TRUE(WaitLong([&] { return host.Count("poll 4c -> OK 014c") > 0; })) << host.Log();

        // A bill of 100 (channel 5).
        validator.InsertBill(0x65);
        ASSERT_TRUE(WaitLong([&] { return Credit(station) == 100; }));
        Screenshot(station, "demo-credit");

        // A chip, a bet on 17 on the table and one on the racetrack; 17 wins.
        sim.Control("sim.set_win_number", 17);
        Step(station, "New Game Init");
        Step(station, "AllowBets");
        EXPECT_TRUE(GameLineShows(station, "PLACE YOUR BETS"));
        // The smallest chip (the first button of the row clears the bets).
        Touch(Find(station, [&]() -> const gcn::Widget* { return Panel(station)->pBtnChip[1]; }));
        const SDL_Point seventeen = BetPosition(station, false, 12, 3);
        ASSERT_GE(seventeen.x, 0);
        Touch(seventeen);
        ASSERT_TRUE(WaitLong([&] { return BetCredit(station) > 0; }));
        const int64_t onTable = BetCredit(station);
        Touch(Find(station, [&]() -> const gcn::Widget* { return Panel(station)->pBtnTrack; }));
        ASSERT_TRUE(WaitLong([&] { return TrackShown(station); }));
        const SDL_Point trackSeventeen = BetPosition(station, true, 12, 3);
        ASSERT_GE(trackSeventeen.x, 0);
        Touch(trackSeventeen);
        ASSERT_TRUE(WaitLong([&] { return BetCredit(station) > onTable; }));
        bets = BetCredit(station);
        ASSERT_LE(bets, 100);
        Screenshot(station, "demo-bets");
        // SHOW WINS: the possible win of each covered number on its cell of
        // the view shown; a number with no bet keeps its bare cell.
        const auto caption = [&](int number) {
            return OnDraw<std::string>(station, [&] {
                auto* board = dynamic_cast<TBoardGraphics*>(station.GetModuleByName("BoardGraphics1"));
                TBoardButton* cell = board != nullptr ? board->Cell(true, number) : nullptr;
                return cell != nullptr ? cell->GetButtonCaption() : std::string("no cell");
            });
        };
        EXPECT_EQ(caption(17), "");
        Touch(Find(station, [&]() -> const gcn::Widget* { return Panel(station)->pbtnIndicaPremios; }));
        EXPECT_TRUE(WaitLong([&] { return std::regex_search(caption(17), std::regex("^[0-9]")); })) << caption(17);
        EXPECT_EQ(caption(0), "");

        Step(station, "BetsClosing");
        EXPECT_TRUE(GameLineShows(station, "LAST BETS"));
        Step(station, "CloseBets");
        EXPECT_TRUE(GameLineShows(station, "NO MORE BETS"));
        sim.Control("sim.step", 1);
        ASSERT_TRUE(WaitForState(station, "New Game Init")) << State(station);
        // Won: straight up on the table alone pays 35 to 1 on its chip.
        ASSERT_TRUE(WaitLong([&] { return Credit(station) >= 100 - bets + 36 * onTable; }));
        ASSERT_TRUE(WaitLong([&] { return invariant.Now().meterWin > 0 &&
                                          Credit(station) == 100 - bets + invariant.Now().meterWin; }));
        Screenshot(station, "demo-win");

        // CASH OUT and its confirmation: one ticket for the whole credit,
        // which the host books. The panel shows the win into the next
        // round's open bets; the button comes back after it.
        sim.Control("sim.goto", 0);
        Step(station, "New Game Init");
        Step(station, "AllowBets");
        paidOut = Credit(station);
        SDL_Point confirm{-1, -1};
        ASSERT_TRUE(WaitLong([&] { return (confirm = CashOutConfirmation(station)).x >= 0; }));
        Screenshot(station, "demo-cashout");
        Touch(confirm);
        ASSERT_TRUE(WaitLong([&] { return printer.Jobs() >= 1; }));
        ASSERT_TRUE(WaitLong([&] { return Credit(station) == 0; }));
        std::smatch barcode;
        const std::string job = printer.Job(0);
        ASSERT_TRUE(std::regex_search(job, barcode, std::regex("[0-9]{18}"))) << job;
        EXPECT_NE(job.find("EUR " + std::to_string(paidOut) + ".00"), std::string::npos) << job;
        EXPECT_NE(job.find("Demo Casino"), std::string::npos) << job;
        ASSERT_TRUE(WaitLong([&] { return host.Count("ticket issued") == 1; })) << host.Log();

        // The ticket back in: paid once...
        validator.InsertTicket(barcode.str());
        ASSERT_TRUE(WaitLong([&] { return Credit(station) == paidOut; })) << host.Log();
        ASSERT_TRUE(WaitLong([&] { return host.Count("redeemed") == 1; })) << host.Log();
        Screenshot(station, "demo-ticket-paid");
        // ...and refused the second time, once the first is in the stacker,
        // with the reason on the screen.
        ASSERT_TRUE(WaitLong([&] { return Count(LogText(), "STACKED(VEND VALID)") == 1; }));
        validator.InsertTicket(barcode.str());
        EXPECT_TRUE(MessageShows(station, "TICKET ALREADY REDEEMED")) << Message(station) << host.Log();
        EXPECT_NE(Message(station).find("Bill acceptor message:"), std::string::npos) << Message(station);
        Screenshot(station, "demo-ticket-refused");
        EXPECT_EQ(host.Count("already paid"), 1) << host.Log();
        EXPECT_EQ(Credit(station), paidOut);

        // The cabinet's door.
        board.Input(0x80 | 81);
        EXPECT_TRUE(MessageShows(station, "--- BIG DOOR OPEN ---")) << Message(station);
        Screenshot(station, "demo-door-open");
        board.Input(81);
        EXPECT_TRUE(WaitLong([&] { return Message(station).find("DOOR") == std::string::npos; }))
            << Message(station);

        // The technician's key: the operator menu, the meters (lifetime),
        // their log of totals.
        keyReader.Card(OperatorCard("technician"));
        const SDL_Point counters = Find(station, [&]() -> const gcn::Widget* {
            return TPanelMenu::Instance() != nullptr ? ByAction(TPanelMenu::Instance(), "btnLifetime") : nullptr;
        });
        ASSERT_GE(counters.x, 0) << "the operator menu did not open";
        Screenshot(station, "demo-operator-menu");
        Touch(counters);
        const SDL_Point details = Find(station, [&]() -> const gcn::Widget* {
            TCountersPanel* page = TPanelMenu::Instance()->CountersPanel();
            return page != nullptr && page->isVisible() ? ByAction(page, "btnHelp") : nullptr;
        });
        ASSERT_GE(details.x, 0) << "the meters page did not open";
        Screenshot(station, "demo-meters");
        Touch(details);
        ASSERT_TRUE(WaitLong([&] {
            return OnDraw<bool>(station, [&] {
                TCountersPanel* page = TPanelMenu::Instance()->CountersPanel();
                return page->TotalsLog() != nullptr && page->TotalsLog()->isVisible();
            });
        })) << "the log page did not open";
        Screenshot(station, "demo-log");
        keyReader.Card("");
        EXPECT_TRUE(WaitLong([&] { return !OnDraw<bool>(station, [] { return TPanelMenu::IsAttendantMenuOpened(); }); }))
            << "the operator pages stay after the key went";
    });
    EXPECT_EQ(Balance(), paidOut);
    EXPECT_EQ(printer.Jobs(), 1u);
    const MoneyState now = invariant.Now();
    EXPECT_EQ(now.moneyIn - invariant.Before().moneyIn, 100 + paidOut);
    EXPECT_EQ(now.moneyOut - invariant.Before().moneyOut, paidOut);
    EXPECT_TRUE(invariant.Holds());
    output.Stop();
    EXPECT_EQ(MissingPictureList(output.Text()), "") << "pictures missing in the demo";
    EXPECT_EQ(Count(LogText(), "Can not load"), 0) << "sounds missing in the demo";
}

} // namespace
} // namespace station_test
