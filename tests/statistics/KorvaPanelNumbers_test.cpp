// The number widgets and the statistics window on the KORVA player panel:
// built from the panel art tool's pictures on a real station, fed by a
// round, pixels read back.
#include <gtest/gtest.h>

#include <future>

#include "MyUtilsTime.h"
#include "panel-art/PanelArt.h"
#include "support/PanelSkins.h"
#include "support/StatisticsStation.h"
#include "support/WaitFor.h"
#include "terminal/gui/comp/TLight2.h"
#include "terminal/gui/comp/TStyleLights2.h"
#include "terminal/gui/comp/TStyleNumberBar2.h"
#include "terminal/gui/comp/TStyleNumberBlock.h"
#include "terminal/gui/comp/TStyleTimeBar.h"
#include "terminal/gui/player/TBoardPanel.h"
#include "terminal/gui/styles/KORVA/TBottomPanelKORVA.h"
#include "terminal/gui/styles/KORVA/TStatisticsFrame_KORVA.h"

namespace {

TEST(KorvaPanelNumbers, HistoryBarMiniLightsTimeBarAndStatisticsWindowFollowTheRound)
{
    StatisticsStation s;
    tavik_sdl2::TerminalFlavour = tavik_sdl2::KORVA_FLAVOUR;
    PanelSkins skins(s.h.canvas.renderer, StatisticsStation::kW, StatisticsStation::kH);
    ASSERT_TRUE(panelart::PaintKorvaPanel(s.h.dir.string()));
    ASSERT_TRUE(panelart::PaintKorvaNumbers(s.h.dir.string()));
    const std::vector<int> ids = s.Results({5, 32, 0});
    auto* panel = new TBottomPanelKORVA(s.h.top, 0, 0, StatisticsStation::kW, StatisticsStation::kH);
    panel->TPanelBase::setVisible(true);
    ASSERT_TRUE(panel->IsComplete());
    s.Settle(panel->HistoryRequest());

    // The history bar: 33 buttons, the stored results newest first, no bets in them.
    auto* bar = dynamic_cast<TStyleNumberBar2*>(panel->pWinNumbers);
    ASSERT_NE(bar, nullptr);
    EXPECT_NE(bar->Buttons[32], nullptr);
    EXPECT_EQ(bar->Buttons[0]->getCaption(), "0");
    EXPECT_EQ(bar->Buttons[2]->getCaption(), "5");
    EXPECT_EQ(bar->Buttons[0]->Tag, 0);
    // The statistics window holds them too, with their game ids.
    auto* frame = dynamic_cast<TStatisticsFrame_KORVA*>(panel->pStat);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->pInnerNumberBar->numbers[0].Data, MyUtils::int2str(ids.back()));
    // The time bar lies on the strip between board and panel.
    ASSERT_NE(panel->pTimeLeft, nullptr);
    int tx = 0, ty = 0;
    panel->pTimeLeft->getAbsolutePosition(tx, ty);
    EXPECT_EQ(tx, 0);
    EXPECT_EQ(ty, 369);
    ASSERT_NE(panel->pMiniTrackLights, nullptr);
    EXPECT_TRUE(panel->pMiniTrackLights->isVisible());
    EXPECT_FALSE(panel->pMiniTableLights->isVisible());

    // A straight up on 17 lights 17 on the mini racetrack (its gold ring).
    const panelart::Spot spot = panelart::MiniTrackSpot(17, false);
    const int sx = 682 + spot.x + 1, sy = 35 + spot.y + spot.h / 2;
    s.cs.client->balance->PayIn(credit::CREDIT_CASHABLE, 1000);
    const uint64_t game = s.cs.OpenBets();
    panel->OnBetsOpen();
    s.h.Frame();
    const uint32_t before = s.h.Pixel(sx, sy) & 0xFFFFFF;
    s.cs.client->SetBettingChipValue(1);
    s.cs.client->AddBet(12, 3);
    s.h.Frame();
    EXPECT_EQ(s.h.Pixel(sx, sy) & 0xFFFFFF, 0xCDA500u);
    EXPECT_NE(before, 0xCDA500u);

    // Bets close, 17 wins: the bar gets it tagged with the played game, the
    // light turns white.
    s.cs.client->SaveBets();
    s.cs.bets->Calculate(17);
    panel->OnCalculateWins("SACalculateWinsCreate", reinterpret_cast<void*>(intptr_t(17)), nullptr);
    EXPECT_EQ(bar->Buttons[0]->getCaption(), "17");
    EXPECT_EQ(bar->Buttons[0]->Tag, static_cast<int>(game));
    EXPECT_EQ(frame->pInnerNumberBar->numbers[0].Number, 17);
    panel->OnCalculateWinsDone("SACalculateWinsExecute", reinterpret_cast<void*>(intptr_t(17)), nullptr);
    s.h.Frame();
    EXPECT_EQ(s.h.Pixel(sx + spot.w / 2, sy) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(panel->pMiniTableLights->mLights[17]->mState, TLight2::LS_WIN);
    // The next bets open clears the lights.
    panel->OnBetsOpen();
    EXPECT_EQ(panel->pMiniTrackLights->mLights[17]->mState, TLight2::LS_EMPTY);

    // The racetrack view shows the mini table instead.
    panel->OnTableTrackToggle("OnTableTrackToggle", reinterpret_cast<void*>(intptr_t(2)), nullptr);
    EXPECT_FALSE(panel->pMiniTrackLights->isVisible());
    EXPECT_TRUE(panel->pMiniTableLights->isVisible());

    // The statistics button opens the window; any other button closes it.
    panel->action(gcn::ActionEvent(nullptr, "btnStatistics"));
    EXPECT_TRUE(frame->IsUp);
    panel->action(gcn::ActionEvent(nullptr, "btnLang"));
    EXPECT_FALSE(frame->IsUp);
    panel->action(gcn::ActionEvent(nullptr, "btnStatistics"));
    panel->action(gcn::ActionEvent(nullptr, "btnStatistics"));
    EXPECT_FALSE(frame->IsUp);

    // Without a master the betting time shows as run out.
    s.h.Frame();
    EXPECT_EQ(panel->pTimeLeft->mTargetPos, 0);
    s.h.top->remove(panel);
    delete panel;
}

// A history reload (a change of wheel) while the statistics window is open:
// the rows are read on the database thread, the draw thread does not wait
// for it, and the window takes them at once with one read of its shares.
TEST(KorvaPanelNumbers, AHistoryReloadReadsOnTheDatabaseThreadAndFillsTheOpenWindowOnce)
{
    StatisticsStation s;
    tavik_sdl2::TerminalFlavour = tavik_sdl2::KORVA_FLAVOUR;
    PanelSkins skins(s.h.canvas.renderer, StatisticsStation::kW, StatisticsStation::kH);
    ASSERT_TRUE(panelart::PaintKorvaPanel(s.h.dir.string()));
    ASSERT_TRUE(panelart::PaintKorvaNumbers(s.h.dir.string()));
    s.Results({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
    auto* panel = new TBottomPanelKORVA(s.h.top, 0, 0, StatisticsStation::kW, StatisticsStation::kH);
    panel->TPanelBase::setVisible(true);
    s.Settle(panel->HistoryRequest());
    auto* frame = dynamic_cast<TStatisticsFrame_KORVA*>(panel->pStat);
    ASSERT_NE(frame, nullptr);
    frame->setVisible(true);
    const std::vector<int> ids = s.Results({36});

    TDBManager* db = s.cs.st.app().DBManager();
    std::promise<void> release;
    std::shared_future<void> held = release.get_future().share();
    const uint64_t first =
        db->ExecuteAsync([held](TGameDBSrv*, IBPP::Statement&, IBPP::Transaction&) { held.wait(); }, false, true, false);
    std::future<void> reload = std::async(std::launch::async, [&] { panel->OnRNGChange(); });
    const bool returned = reload.wait_for(kWaitBound) == std::future_status::ready;
    release.set_value();
    reload.wait();
    EXPECT_TRUE(returned) << "the reload waited for the database thread";
    s.Settle(panel->HistoryRequest());
    const uint64_t last =
        db->ExecuteAsync([](TGameDBSrv*, IBPP::Statement&, IBPP::Transaction&) {}, false, true, false);
    s.Settle(last);
    // The history, the hot and cold numbers and one read of the shares.
    EXPECT_LE(last - first - 1, 4u) << "reads for one reload";
    ASSERT_FALSE(frame->pInnerNumberBar->numbers.empty());
    EXPECT_EQ(frame->pInnerNumberBar->numbers[0].Number, 36);
    EXPECT_EQ(frame->pInnerNumberBar->numbers[0].Data, MyUtils::int2str(ids.back()));
    EXPECT_EQ(panel->pWinNumbers->numbers[0].Number, 36);
    s.h.top->remove(panel);
    delete panel;
}

} // namespace
