// ZELK on the whole station at zero credit: every bets open has the panel's
// box ask for credit, instead of the denomination the status line shows.
#include "station/StationScreen.h"

#include "panel-art/PanelArt.h"
#include "support/DemoRows.h"
#include "support/PaintedStyle.h"
#include "support/PlayerScreenReading.h"
#include "terminal/gui/styles/ZELK/TBottomPanelZELK.h"

namespace station_test {
namespace {

class ZelkScreen : public StationScreenFixture {
protected:
    ZelkScreen()
    {
        EXPECT_TRUE(PaintStyle(folder, "ZELK", boardgeo::STYLE_ZELK, "SKIN1", panelart::PaintZelkStyle));
        // The demo's money (EUR) and catalogue.
        EXPECT_GT(ApplyDemoRows(tdb), 0u);
        Setting("TERMINAL_FLAVOUR", "ZELK");
        Setting("TOUCH_TYPE", "1");
        Setting("SCREEN_SAVER", "0");
    }
};

// How bets come to open at zero credit: straight after the start (the
// balance read whenever the poll gets to it), after the balance was read
// and a frame drawn while bets were still closed, or at the round after one
// that asked already (the box's lines blanked between: only the second ask
// is read).
enum class ZeroCreditOpening { AfterStart, BalanceReadFirst, NextRound };

std::string OpeningName(const ::testing::TestParamInfo<ZeroCreditOpening>& info)
{
    static const char* const kNames[] = {"AfterStart", "BalanceReadFirst", "NextRound"};
    return kNames[static_cast<int>(info.param)];
}

class ZelkScreenAtZeroCredit : public ZelkScreen, public ::testing::WithParamInterface<ZeroCreditOpening> {
protected:
    static bool BalanceKnown(StationUnderTest& station)
    {
        return Logic<bool>(station, [&] { return station.pClient->BalanceManager()->BalanceKnown(); });
    }
    // The box's lines empty, on the draw thread.
    static void BlankBox(StationUnderTest& station, TMessageBox* box)
    {
        OnDraw<bool>(station, [&] {
            for (int line = 0; line < 5; ++line)
                box->SetCaption(0, line, "", 0);
            return true;
        });
    }
};

TEST_P(ZelkScreenAtZeroCredit, TheBoxAsksForCreditWhenBetsOpen)
{
    MoneyInvariant invariant(tdb.Path(), kClient);
    sim.Control("sim.goto", 0);
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        auto* zelk = dynamic_cast<TBottomPanelZELK*>(Panel(station));
        ASSERT_NE(zelk, nullptr);
        std::string said;
        const auto asks = [&] {
            return WaitFor([&] {
                said = OnDraw<std::string>(station, [&] { return MessageBoxLastText(zelk->pMessageBox); });
                return said.find("INSERT CREDIT") != std::string::npos || (usleep(20000), false);
            });
        };
        if (GetParam() == ZeroCreditOpening::BalanceReadFirst) {
            ASSERT_TRUE(WaitFor([&] { return BalanceKnown(station) || (usleep(20000), false); }));
            // Two turns of the draw thread: a whole frame judged the read.
            OnDraw<bool>(station, [] { return true; });
            OnDraw<bool>(station, [] { return true; });
        }
        ASSERT_NO_FATAL_FAILURE(OpenBetting(station, 0));
        if (GetParam() == ZeroCreditOpening::NextRound) {
            ASSERT_TRUE(asks()) << "the box says \"" << said << "\"";
            ASSERT_TRUE(EndRound(station));
            BlankBox(station, zelk->pMessageBox);
            sim.Control("sim.goto", 0);
            for (const char* state : {"New Game Init", "AllowBets"})
                StepTo(station, state);
        }
        EXPECT_TRUE(asks()) << "the box says \"" << said << "\"";
        EXPECT_EQ(said.find("Credit ="), std::string::npos) << said;
    });
    EXPECT_TRUE(invariant.Holds());
}

INSTANTIATE_TEST_SUITE_P(Openings, ZelkScreenAtZeroCredit,
                         ::testing::Values(ZeroCreditOpening::AfterStart, ZeroCreditOpening::BalanceReadFirst,
                                           ZeroCreditOpening::NextRound),
                         OpeningName);

// After a start the balance is read a few seconds late (here: only once the
// test lets the poll run). Bets open before that must not ask a player with
// credit for credit; once the balance is read as empty, they do.
class ZelkUnreadBalance : public ZelkScreen, public ::testing::WithParamInterface<int64_t> {};

TEST_P(ZelkUnreadBalance, TheBoxAsksForCreditOnlyOnceTheBalanceIsKnownEmpty)
{
    const int64_t credits = GetParam();
    if (credits > 0)
        PayIn(credits);
    MoneyInvariant invariant(tdb.Path(), kClient);
    sim.Control("sim.goto", 0);
    RunStation(
        [&](StationUnderTest& station) {
            ASSERT_TRUE(WaitForState(station, "New Game Init"));
            for (const char* state : {"New Game Init", "AllowBets"}) {
                sim.Control("sim.step", 1);
                ASSERT_TRUE(WaitForState(station, state)) << State(station);
            }
            auto* zelk = dynamic_cast<TBottomPanelZELK*>(Panel(station));
            ASSERT_NE(zelk, nullptr);
            // What the box said last: a two-second notice may have come and
            // gone before a busy machine lets the test look.
            const auto box = [&] {
                return OnDraw<std::string>(station, [&] { return MessageBoxLastText(zelk->pMessageBox); });
            };
            const auto shown = [&] {
                return OnDraw<std::string>(station, [&] { return zelk->pCreditInfo->GetCellCaption(1, 0); });
            };
            // The bets-open notice, while the balance is still unread.
            std::string said;
            EXPECT_TRUE(WaitFor([&] {
                said = box();
                return said.find("Credit =") != std::string::npos || said.find("INSERT CREDIT") != std::string::npos ||
                       (usleep(20000), false);
            })) << "the box says \"" << said << "\"";
            EXPECT_EQ(said.find("INSERT CREDIT"), std::string::npos) << said;
            const std::string unread = shown();
            OnLogic(station, [&] { station.pClient->EnableCreditsPoll(); });
            if (credits == 0) {
                EXPECT_TRUE(WaitFor([&] {
                    return (said = box()).find("INSERT CREDIT") != std::string::npos || (usleep(20000), false);
                })) << "the box says \"" << said << "\"";
                return;
            }
            // The frame that shows the credit read also judged the warning.
            EXPECT_TRUE(WaitFor([&] { return shown() != unread || (usleep(20000), false); }));
            said = box();
            EXPECT_EQ(said.find("INSERT CREDIT"), std::string::npos) << said;
        },
        [](StationUnderTest& station) { station.pClient->DisableCreditsPoll(); });
    EXPECT_TRUE(invariant.Holds());
}

INSTANTIATE_TEST_SUITE_P(EmptyAndHeld, ZelkUnreadBalance, ::testing::Values(int64_t{0}, int64_t{1000}));

} // namespace
} // namespace station_test
