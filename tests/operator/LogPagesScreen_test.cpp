// The stations page's logs and the totals pages on a screen of 1024x768,
// read back from one frame the way the layout check reads the running
// station: every text inside its box and over no other, no text over a
// button, each page left by its own Exit.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/LayoutReading.h"
#include "support/LayoutRules.h"
#include "support/OperatorPageTest.h"
#include "terminal/keys/TAdminKeySystem.h"
#include "terminal/gui/widgets/TDBGrid.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleSlider.h"
#include "terminal/gui/operator/TOtherStationsPanel.h"
#include "terminal/gui/operator/TPBTotalLogPanel.h"
#include "terminal/gui/operator/TStationLogPanel.h"
#include "terminal/gui/operator/TTotalsAllLog.h"

using namespace tavik_sdl2;

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

class LogPagesScreenTest : public OperatorPageTest {
protected:
    void SetUp() override
    {
        Prepare();
        // The choosers' knob and arrows as the styles paint them: 40 square.
        for (const char* part : {"sliderButton", "sliderLeft", "sliderRight"})
            for (const char* state : {"N", "P", "D"})
                h.WritePng(std::string(part) + state + ".png", 40, 40, 0x2A6040);
        h.WritePng("sliderBackground.png", 40, 8, 0xC8C0A0);
        const char* log = "INSERT INTO LOG (CLIENT_IP, GAME_ID, LOG_TYPE, LOG_MESSAGE) VALUES (?, ?, 1, ?)";
        tdb.Exec(log, {"TERMINAL_1", "100",
                       "INFO: === CLIENT LOCKED in Printing ticket! [Level: 6, ID: 6000, Desc.: Ticket is printing. "
                       "Please wait..] === and the rest of a long line"});
        tdb.Exec(log, {"TERMINAL_1", "101", "win 101"});
        const char* meters = "INSERT INTO DIGITAL_COUNTERS (CLIENT_IP, COUNTER_INDEX, COUNTER_VALUE) VALUES (?, ?, ?)";
        for (const char* counter : {"51", "52", "53", "54"})
            tdb.Exec(meters, {"TERMINAL_1", counter, "123456789"});
        Start();
        keys = new TAdminKeySystem();
        ASSERT_EQ(keys->Init(&app, "AdminKeySystem1", nullptr, 0), 0);
        keys->Enable();
        TPanelBase::pAdminKeySystem = keys;
        ASSERT_EQ(keys->KeyIn(TAdminKeySystem::ONE_SHOT_GATE_CODE, std::string(40, 'y')), 0);
    }

    TOtherStationsPanel* Overview()
    {
        auto* overview = new TOtherStationsPanel(h.top, 0, 0, kWidth, kHeight);
        overview->Show();
        Settle();
        overview->BuildSlots({StationInstance("TERMINAL_1", 1)}, 1);
        Settle();
        return overview;
    }

    // The faults of texts and buttons within the widget, as the check
    // names them ("kind text -- owner: detail").
    std::vector<std::string> Faults(const gcn::Widget* within)
    {
        h.Frame();
        layout::Reading reading;
        ScreenPicture picture = layout::ReadScreen(&h.gui, h.canvas.renderer, {}, reading);
        EXPECT_NE(picture, nullptr);
        layout::KeepOnly(reading, {within});
        std::vector<std::string> out;
        for (const layout::Fault& f : layout::CheckScreen(picture.get(), reading))
            if (f.kind == "cut" || f.kind == "overlap" || f.kind == "button" || f.kind == "covered")
                out.push_back(f.kind + " " + f.text + " -- " + f.owner + ": " + f.detail);
        return out;
    }

    // The column captions drawn cut short (ending in dots).
    std::vector<std::string> CutCaptions()
    {
        h.Frame();
        layout::Reading reading;
        ScreenPicture picture = layout::ReadScreen(&h.gui, h.canvas.renderer, {}, reading);
        std::vector<std::string> out;
        for (const layout::Text& t : reading.texts)
            if (t.owner.rfind("THeaderButton", 0) == 0 && t.text.size() >= 2 &&
                t.text.compare(t.text.size() - 2, 2, "..") == 0)
                out.push_back(t.text);
        return out;
    }

    // Where a text of the widget lies on the screen; empty when not drawn.
    SDL_Rect InkOf(const gcn::Widget* widget)
    {
        h.Frame();
        layout::Reading reading;
        ScreenPicture picture = layout::ReadScreen(&h.gui, h.canvas.renderer, {}, reading);
        for (const layout::Text& t : reading.texts)
            if (t.widget == widget)
                return t.ink;
        return SDL_Rect{0, 0, 0, 0};
    }

    static SDL_Rect Box(const gcn::Widget* widget)
    {
        int x = 0, y = 0;
        widget->getAbsolutePosition(x, y);
        return SDL_Rect{x, y, widget->getWidth(), widget->getHeight()};
    }

    void TapCentre(gcn::Widget* widget)
    {
        const SDL_Rect box = Box(widget);
        h.Tap(box.x + box.w / 2, box.y + box.h / 2);
    }

    // A log page shown: no fault within the page it lies on, its keys on
    // the screen and apart, its lists above them, and its Exit leaves it.
    void LooksRightAndLeaves(TLogBase* page, gcn::Widget* within)
    {
        EXPECT_EQ(Faults(within), std::vector<std::string>{});
        // The page's ground lets through what lies under it: nothing of
        // the page beneath stays there.
        {
            layout::Reading reading;
            ScreenPicture picture = layout::ReadScreen(&h.gui, h.canvas.renderer, {}, reading);
            layout::KeepOnly(reading, {within});
            const SDL_Rect area = Box(page);
            for (const layout::Text& t : reading.texts) {
                const bool own = std::find(t.chain.begin(), t.chain.end(), page) != t.chain.end();
                EXPECT_TRUE(own || !SDL_HasIntersection(&t.ink, &area)) << t.text << " of " << t.owner << " under it";
            }
        }
        const SDL_Rect exit = Box(page->pBtnExit);
        EXPECT_TRUE(exit.x >= 0 && exit.y >= 0 && exit.x + exit.w <= kWidth && exit.y + exit.h <= kHeight);
        const std::vector<gcn::Widget*> row = {page->pBtnExit,    page->pBtnRefresh, page->pFilterSlideValue,
                                               page->pBtnPrevVal, page->pBtnNextVal, page->pBtnPrevPage,
                                               page->pBtnNextPage};
        for (size_t i = 0; i < row.size(); ++i)
            for (size_t j = i + 1; j < row.size(); ++j) {
                if (!row[i]->isVisible() || !row[j]->isVisible())
                    continue;
                const SDL_Rect a = Box(row[i]), b = Box(row[j]);
                EXPECT_FALSE(SDL_HasIntersection(&a, &b)) << i << " over " << j;
            }
        EXPECT_LE(Box(page->CurrentGrid()).y + page->CurrentGrid()->getHeight(), exit.y);
        TapCentre(page->pBtnExit);
        Settle();
        EXPECT_FALSE(page->isVisible()) << "its Exit leaves it";
    }

    TAdminKeySystem* keys = nullptr;
};

TEST_F(LogPagesScreenTest, EveryLogOfTheStationsPageFitsAndIsLeftByItsExit)
{
    TOtherStationsPanel* overview = Overview();
    int opened = 0;
    for (int k = 0; k < TOtherStationsPanel::LOG_KEYS; ++k) {
        TStyleButton2* key = overview->LogKey(k);
        if (key == nullptr || !key->isVisible() || !key->isEnabled())
            continue;
        SCOPED_TRACE(key->getActionEventId());
        TapCentre(key);
        Settle(4);
        TLogBase* page = overview->LogPage(k);
        ASSERT_TRUE(page->isVisible());
        ++opened;
        ASSERT_NO_FATAL_FAILURE(LooksRightAndLeaves(page, overview));
    }
    EXPECT_GE(opened, 10);
    // The jackpot levels' page (shown on the jackpot master) in the room
    // the stations page gives its logs.
    SCOPED_TRACE("jackpots");
    TLogBase* jackpots =
        TStationLogPanel::Make(overview, 180, 120, kWidth - 190, kHeight - 120, TStationLogPanel::JACKPOTS);
    jackpots->Show();
    Settle(4);
    ASSERT_NO_FATAL_FAILURE(LooksRightAndLeaves(jackpots, overview));
}

TEST_F(LogPagesScreenTest, TheFilterAndPeriodCaptionsStandApartAboveTheirTracks)
{
    auto* daily = new TPBTotalLogPanel(h.top, 180, 120, kWidth - 190, kHeight - 120, TPBTotalLogPanel::DAILY);
    daily->Show();
    Settle(4);
    EXPECT_EQ(Faults(daily), std::vector<std::string>{});
    for (TStyleSlider* slider : {daily->pFilterSlideValue, daily->PeriodSlider()}) {
        const SDL_Rect ink = InkOf(slider->valueLabel());
        const SDL_Rect box = Box(slider);
        ASSERT_GT(ink.w, 0) << "its value is written";
        // The track runs through the slider's middle: the letters stand
        // above it, on the page's ground, with no shadow to double them.
        EXPECT_LE(ink.y + ink.h, box.y + box.h / 2 - 2);
        EXPECT_GE(ink.x, box.x);
        EXPECT_LE(ink.x + ink.w, box.x + box.w);
    }
    const SDL_Rect filter = Box(daily->pFilterSlideValue), period = Box(daily->PeriodSlider());
    EXPECT_FALSE(SDL_HasIntersection(&filter, &period));
}

TEST_F(LogPagesScreenTest, EveryPageOfTheTotalsFitsWithItsCaptionsApart)
{
    auto* totals = new TTotalsAllLog(h.top, 0, 0, kWidth, kHeight);
    totals->Show();
    Settle(4);
    ASSERT_GT(totals->ActivePages(), 1);
    for (int page = 0; page < totals->ActivePages(); ++page) {
        SCOPED_TRACE(page);
        ASSERT_EQ(totals->PageIndex(), page);
        EXPECT_EQ(Faults(totals), std::vector<std::string>{});
        // A caption too long for one line takes two, whole.
        EXPECT_EQ(CutCaptions(), std::vector<std::string>{});
        totals->action(gcn::ActionEvent(totals, "btnOdd"));
        Settle(1);
    }
}

} // namespace
