// The jackpot pages through the setup menu of a real station that is its own
// jackpot master (the jackpot in the station's database), with the master
// simulator reporting the levels: settings saved there are what the jackpot
// client reads back; the value lists follow the denomination in whole cents;
// a pot is set only as a whole amount; a failed store is never reported as
// saved.
#include <cstdlib>

#include "operator/setup/JackpotSetupFixture.h"
#include "MyUtilsTime.h"
#include "support/ChooserCaptions.h"
#include "support/LayoutReading.h"
#include "support/MasterSimulator.h"
#include "terminal/jackpot/TJackpotClient.h"
#include "terminal/gui/widgets/TDBEdit.h"
#include "terminal/gui/operator/TJackpotConfigPanel.h"
#include "terminal/gui/operator/TJackpotSetup.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleConfirmButton2.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleRadioButton.h"
#include "terminal/gui/comp/TStyleSlider.h"

using namespace gamesetup_test;

namespace {

TEST_F(JackpotSetupTest, LevelSettingsSavedOnTheMenuAreWhatTheJackpotClientReads)
{
    ASSERT_TRUE(jackpot->IsJackpotMaster());
    TJackpotConfigPanel* page = OpenPage();
    ASSERT_TRUE(page->isVisible());
    ASSERT_EQ(page->LevelsBuilt(), 2);
    EXPECT_TRUE(page->pBtnSelectJackpot[0]->isSelected());
    EXPECT_FALSE(page->pBtnSelectJackpot[1]->isSelected());

    // Level 2 joins; level 1 is edited.
    Tap(page->pBtnSelectJackpot[1]);
    Settle();
    EXPECT_EQ(page->JackpotEnabled, 2);
    Tap(page->pBtnEditJackpot[0]);
    Settle();
    TJackpotSetup* level = page->pJackpotSetup[0];
    ASSERT_TRUE(level->isVisible());
    EXPECT_EQ(level->pLblCaption->getCaption(), "Jackpot Setup LEVEL1");

    Choose(level->psvMode, "2");
    EXPECT_FALSE(level->psvMinPot->isVisible()) << "a daily strike has no minimum pot";
    EXPECT_TRUE(level->psvHoursFrom->isVisible());
    // The jackpot client declared the shares with 30 and 10.
    EXPECT_EQ(level->GetPercentCents(), 40);
    Choose(level->psvIncrementPercentCents, "050");
    Choose(level->psvReloadPotPercentCents, "10");
    Choose(level->psvHoursFrom, "9:30");
    Choose(level->psvLuckyBetTreshold, "300");
    EXPECT_EQ(level->GetPercentCents(), 40) << "a choice counts once saved";

    Tap(level->pBtnOK);
    Settle();
    EXPECT_EQ(jackpot->getJackpotMode(0), 2);
    EXPECT_EQ(jackpot->IncrementPercentCents[0], 50);
    EXPECT_EQ(jackpot->TimeFrom[0], "9:30");
    EXPECT_EQ(jackpot->getJackpotMinBetCents(0), 300);
    EXPECT_EQ(Stored("J_LEVEL1_INCREMENT_PERCENT_CENTS"), "050");
    EXPECT_EQ(Stored("J_LEVEL1_RELOAD_POT_PERCENT_CENTS"), "10") << "unchanged: kept as declared";
    EXPECT_EQ(Stored("JACKPOT_ENABLE"), "2");
    EXPECT_EQ(level->GetPercentCents(), 60);
    EXPECT_DOUBLE_EQ(page->CalcSumPercents(), 2.0) << "each level's booking takes 1 % of a bet, not the page's rows";
    EXPECT_EQ(cs->st.QueryInt("select count(*) from JACKPOT_PHASE_DATA where JACKPOT_ID = 'LEVEL2' and "
                              "STATUS = 'ON'"),
              1);
    // Two levels run only after the restart the save asks for.
    EXPECT_TRUE(RestartLocked());
    EXPECT_EQ(Message(page), "|You must RESTART THE GAMING MACHINE|for the changes to take effect.|");
}

TEST_F(JackpotSetupTest, APotIsSetAsAWholeAmountInCents)
{
    jackpot->jOnOff(true, 0);
    TJackpotConfigPanel* page = OpenPage();
    Tap(page->pBtnEditJackpot[0]);
    Settle();
    TJackpotSetup* level = page->pJackpotSetup[0];
    struct Case {
        const char* typed;
        bool enabled;
        int64_t pot;       // after the confirmation; -1 unchanged
        const char* error; // the message's top line, empty for none
    };
    const Case cases[] = {
        {"25", true, 2500, ""},
        {"abc", false, -1, ""},
        {"0", false, -1, ""},
        {"-5", true, -1, "Invalid value"},
        // cents past 64 bits are no amount
        {"999999999999999999", false, -1, ""},
        {"50000000000", true, 5000000000000LL, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const int64_t before = Pot("LEVEL1");
        level->peJpResetToValue->setText(c.typed);
        Settle(1);
        EXPECT_EQ(level->pBtnJackpotResetToValue->isEnabled(), c.enabled);
        Confirm(level->pBtnJackpotResetToValue);
        EXPECT_EQ(Pot("LEVEL1"), c.pot < 0 ? before : c.pot);
        const std::vector<std::string> shown = GameSetupFixture::Message(level);
        EXPECT_EQ(shown.empty() ? std::string() : shown[0], c.error);
        level->pMessageBox->HideMessageNow();
        Settle(1);
    }
}

TEST_F(JackpotSetupTest, APresetButtonRunsItsPercentagesScript)
{
    TJackpotConfigPanel* page = OpenPage();
    Confirm(page->pBtnRTPPreset[1]);
    EXPECT_EQ(page->mJackpotPresetCmd, "./presets/JP_4LEVELS_2PERCENT_EUR.sh");
    EXPECT_EQ(Message(page), "Preset for 'EUR' not found!|Using preset for 'EUR'!|Please check the settings after is done!|");
    // The script's run (missing here) empties the command and reloads the page.
    EXPECT_TRUE(WaitFor([&] {
        Settle(1);
        return page->mJackpotPresetCmd.empty();
    }));
}

TEST_F(JackpotSetupTest, AFailedStoreIsNeverReportedAsSaved)
{
    cs->st.Exec("create exception J_REFUSED 'refused'");
    cs->st.Exec("create trigger J_REFUSE for CONFIGURATION before insert or update as begin if (new.ATTR_NAME = "
                "'J_LEVEL1_MODE') then exception J_REFUSED; end");
    TJackpotConfigPanel* page = OpenPage();
    Tap(page->pBtnEditJackpot[0]);
    Settle();
    TJackpotSetup* level = page->pJackpotSetup[0];
    const std::string before = Stored("J_LEVEL1_MODE");
    Choose(level->psvMode, "2");
    Tap(level->pBtnOK);
    Settle();
    EXPECT_EQ(Message(page), "ERROR|PARAMETERS NOT SAVED!|LEVEL1|");
    EXPECT_EQ(Stored("J_LEVEL1_MODE"), before);
}

// A level's minimum pot above its maximum is named and nothing of the save
// is stored: not the level's values, not the page's.
TEST_F(JackpotSetupTest, AMinimumPotAboveTheMaximumIsRefusedAndNothingStored)
{
    TJackpotConfigPanel* page = OpenPage();
    Tap(page->pBtnEditJackpot[0]);
    Settle();
    TJackpotSetup* level = page->pJackpotSetup[0];
    // The mode whose draw waits for the minimum pot.
    Choose(level->psvMode, "0");
    Settle();
    ASSERT_TRUE(level->psvMinPot->isVisible());
    const std::string minBefore = Stored("J_LEVEL1_MIN_POT"), maxBefore = Stored("J_LEVEL1_MAX_POT");
    Choose(level->psvMaxPot, "1000");
    Choose(level->psvMinPot, "5000");
    Tap(level->pBtnOK);
    Settle();
    EXPECT_EQ(Message(page), "ERROR|LEVEL1|Minimum Pot (5000) is above Maximum Pot (1000).|");
    EXPECT_EQ(Stored("J_LEVEL1_MIN_POT"), minBefore);
    EXPECT_EQ(Stored("J_LEVEL1_MAX_POT"), maxBefore);

    // A minimum below the maximum is stored.
    Choose(level->psvMinPot, "500");
    Tap(level->pBtnOK);
    Settle();
    EXPECT_EQ(Stored("J_LEVEL1_MIN_POT"), "500");
    EXPECT_EQ(Stored("J_LEVEL1_MAX_POT"), "1000");
}

// Save from the [ RPT ] key, on the page or its level page, asks for the
// operator key as the greyed button does, and stores nothing without it.
TEST_F(JackpotSetupTest, SaveByItsHardwareKeyNeedsTheOperatorKeyAsTheButtonDoes)
{
    // The menu stays open when the key is taken out ("Close menu on key
    // out" NO on the playboard page).
    keys->*KeySystemSettings::closeMenuOnKeyOut = 0;
    TJackpotConfigPanel* page = OpenPage();
    Tap(page->pBtnSelectJackpot[1]);
    Settle();
    ASSERT_EQ(page->JackpotEnabled, 2);
    Tap(page->pBtnEditJackpot[0]);
    Settle();
    TJackpotSetup* level = page->pJackpotSetup[0];
    keys->KeyOut();
    h->Advance(4000); // past the grace time after a key out
    Settle();
    ASSERT_TRUE(page->isVisible());
    ASSERT_TRUE(level->isVisible());
    EXPECT_FALSE(page->pBtnOK->isEnabled());
    EXPECT_FALSE(level->pBtnOK->isEnabled());
    Key(level, "btnRepeat");
    Key(page, "btnRepeat");
    Settle();
    EXPECT_EQ(Message(page), "|Please insert admin key|for the changes to take effect.|");
    EXPECT_EQ(Stored("JACKPOT_ENABLE"), "1");
    EXPECT_FALSE(RestartLocked());

    KeyIn();
    Key(page, "btnRepeat");
    Settle();
    EXPECT_EQ(Stored("JACKPOT_ENABLE"), "2");
    EXPECT_TRUE(RestartLocked());
}

// The value lists of a level, built for the denomination of the moment.
TEST_F(JackpotSetupTest, ValueListsFollowTheDenominationInWholeCents)
{
    struct Case {
        int64_t credit, money; // a credit is money / credit units
        const char* minBet29;  // what 29 credits store
        const char* minBetLast;
        std::vector<std::string> minPotStart;
        const char* reloadLast;
        double minimum; // the set-to-value minimum label's amount
    };
    const Case cases[] = {
        {100, 1, "29", "5000", {"0", "10", "50", "100"}, "50000000", 1.0},
        // the stored minimum (2000, the declared default) among them, as money
        {1, 3, "8700", "1500000", {"0", "300", "2000", "3000"}, "15000000000", 3.0},
        // a credit worth less than a cent: nothing divides by it
        {1000, 1, "2", "500", {"0", "10", "50", "100"}, "5000000", 1.0},
        // amounts past 32 bits keep every cent and select their own entry
        {1, 1000, "2900000", "500000000", {"0", "1000", "2000", "3000"}, "5000000000000", 1000.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.credit) + "/" + std::to_string(c.money));
        cs->client->SetConversionCoefficients(c.credit, c.money);
        TJackpotSetup level(1, h->top, 0, 0, kW, kH);
        const auto& bets = level.psvLuckyBetTreshold->ValueList();
        ASSERT_EQ(bets.size(), 65u);
        EXPECT_EQ(bets[29].StrValue, c.minBet29);
        EXPECT_EQ(bets.back().StrValue, c.minBetLast);
        const auto& minPot = level.psvMinPot->ValueList();
        for (size_t i = 0; i < c.minPotStart.size(); ++i)
            EXPECT_EQ(minPot[i].StrValue, c.minPotStart[i]) << i;
        const auto& reload = level.psvReloadCents->ValueList();
        ASSERT_EQ(reload.size(), 33u);
        EXPECT_EQ(reload.back().StrValue, c.reloadLast);
        tavik_sdl2::TAppParam* stored = level.psvReloadCents->Param();
        stored->SetValue(std::string(c.reloadLast));
        EXPECT_EQ(level.psvReloadCents->getIndex(), 32);
        stored->SetValue(std::string("0"));
        const std::string minimum = "Min value: " + MyUtils::currency2string(c.minimum) + " EUR";
        bool found = false;
        for (gcn::Widget* w : level.getChildren())
            if (auto* l = dynamic_cast<TStyleLabel*>(w); l != nullptr && l->getCaption() == minimum)
                found = true;
        EXPECT_TRUE(found) << minimum;
        h->top->remove(&level);
    }
}

// The level's mode decides the rows shown; a kiosk station offers the ticket
// fee rows and no lucky-number mode.
TEST_F(JackpotSetupTest, ModeAndKioskDecideTheRows)
{
    for (const bool kiosk : {false, true}) {
        SCOPED_TRACE(kiosk ? "kiosk" : "player station");
        cs->client->mKioskMode = kiosk;
        TJackpotSetup level(2, h->top, 0, 0, kW, kH);
        level.setVisible(true);
        EXPECT_EQ(level.psvMode->Param()->Name(), "J_LEVEL3_MODE");
        std::vector<std::string> modes;
        for (const auto& entry : level.psvMode->ValueList())
            modes.push_back(entry.StrValue);
        EXPECT_EQ(modes, kiosk ? (std::vector<std::string>{"0", "2"}) : (std::vector<std::string>{"0", "1", "2"}));
        EXPECT_EQ(level.psvJackpotTicketFeeCents != nullptr, kiosk);
        if (kiosk) {
            EXPECT_EQ(level.psvJackpotTicketFeeCents->ValueList().size(), 38u);
            EXPECT_EQ(level.psvJackpotTicketFeeCeiling->ValueList().size(), 22u);
            EXPECT_EQ(level.psvJackpotTicketFeeCeiling->ValueList()[9].ValueCaption, "1.000 EUR");
        }
        struct Shown {
            const char* mode;
            bool minPot, every, hours, minPlayers;
        };
        // A stored 1 on a kiosk still counts as the lucky-number mode.
        for (const Shown& m : {Shown{"0", true, false, false, true}, Shown{"1", false, true, false, false},
                               Shown{"2", false, false, true, true}, Shown{"3", false, false, false, true}}) {
            SCOPED_TRACE(m.mode);
            level.psvMode->Param()->SetValue(std::string(m.mode));
            EXPECT_EQ(level.psvMinPot->isVisible(), m.minPot);
            EXPECT_EQ(level.psvJackpotEveryMin->isVisible(), m.every);
            EXPECT_EQ(level.psvVisibleWhileBetsOpen->isVisible(), m.every);
            EXPECT_EQ(level.lEveryMAXWarining1->isVisible(), m.every);
            EXPECT_EQ(level.psvHoursFrom->isVisible(), m.hours);
            EXPECT_EQ(level.psvMinPlayers->isVisible(), m.minPlayers);
        }
        h->top->remove(&level);
    }
}

// EVERY_MIN TO EVERY_MAX: one jackpot game within that many games; the page
// keeps the two in order, at least the enabled levels apart.
TEST_F(JackpotSetupTest, TheDrawSpanKeepsItsOrderAndItsGap)
{
    struct Case {
        const char* what;
        int levels, min, max;
        char moved; // 'x' EVERY_MAX, 'n' EVERY_MIN, 0 none
        int to, wantMin, wantMax;
    };
    const Case cases[] = {
        {"one level leaves 1 TO 1", 1, 1, 1, 0, 0, 1, 1},
        {"two levels widen 1 TO 1 untouched", 2, 1, 1, 0, 0, 1, 3},
        {"a maximum below the minimum takes it down", 1, 40, 50, 'x', 20, 20, 20},
        {"and keeps the levels' gap", 2, 40, 50, 'x', 20, 18, 20},
        {"a maximum onto a minimum of 2 goes back", 1, 2, 10, 'x', 2, 2, 10},
        {"a maximum onto a minimum of 3 stays", 1, 3, 10, 'x', 3, 3, 3},
        {"a minimum onto the last maximum goes back", 1, 100, 250, 'n', 250, 100, 250},
        {"three levels below 11", 3, 10, 20, 'x', 11, 8, 11},
        {"a minimum above the maximum raises it", 1, 5, 10, 'n', 30, 30, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TJackpotSetup level(0, h->top, 0, 0, kW, kH);
        level.setVisible(true);
        level.SetNumJackpotsEnabled(c.moved != 0 ? 1 : c.levels);
        level.psvJackpotEveryMin->Param()->SetValue(std::to_string(c.min));
        level.psvJackpotEveryMax->Param()->SetValue(std::to_string(c.max));
        for (int pass = 0; pass < 6; ++pass)
            level.logic();
        if (c.moved != 0) {
            level.SetNumJackpotsEnabled(c.levels);
            TStyleSlider* moved = c.moved == 'x' ? level.psvJackpotEveryMax : level.psvJackpotEveryMin;
            moved->SetValue(std::to_string(c.to), c.to);
            for (int pass = 0; pass < 6; ++pass)
                level.logic();
        }
        EXPECT_EQ(level.psvJackpotEveryMin->GetintValue(), c.wantMin);
        EXPECT_EQ(level.psvJackpotEveryMax->GetintValue(), c.wantMax);
        EXPECT_EQ(level.psvJackpotEveryMax->Param()->AsString(), std::to_string(c.wantMax));
        h->top->remove(&level);
    }
}

// The shares as the jackpot client declares them ("30", "10") open on
// their entries with nothing marked changed: the page's own "030" form is
// the same share.
TEST_F(JackpotSetupTest, DeclaredSharesOpenUnchanged)
{
    TJackpotConfigPanel* page = OpenPage();
    ASSERT_TRUE(page->isVisible());
    Tap(page->pBtnEditJackpot[0]);
    Settle();
    TJackpotSetup* level = page->pJackpotSetup[0];
    ASSERT_TRUE(level->isVisible());
    EXPECT_EQ(Stored("J_LEVEL1_INCREMENT_PERCENT_CENTS"), "30");
    for (TStyleSlider* share : {level->psvIncrementPercentCents, level->psvReloadPotPercentCents}) {
        SCOPED_TRACE(share->pLabel->getCaption());
        EXPECT_NE(share->pLabel->getForegroundColor(), gcn::Color(0xFF0000)) << "shown as changed on open";
    }
    EXPECT_EQ(level->psvIncrementPercentCents->GetintValue(), 30);
    EXPECT_EQ(level->psvReloadPotPercentCents->GetintValue(), 10);
    Tap(level->pBtnOK);
    Settle();
    EXPECT_EQ(Stored("J_LEVEL1_INCREMENT_PERCENT_CENTS"), "30");
    EXPECT_EQ(jackpot->IncrementPercentCents[0], 30);
}

} // namespace

// Each chooser's caption on the setup pages, right-aligned against it, ends
// a clear gap before its left arrow: its letters, read back as pixels of its
// colour, stop short of where the arrow's face starts. (The layout check
// reads every setup page so in every style.)
TEST_F(JackpotSetupTest, CaptionsStandClearOfTheirArrows)
{
    TJackpotConfigPanel* jackpotPage = OpenPage();
    ASSERT_TRUE(jackpotPage->isVisible());
    Settle();
    const struct {
        const char* name;
        std::function<TSetupBase*()> open;
    } pages[] = {
        // A level's page over the jackpot page, which its Exit shows again.
        {"jackpot level",
         [&] {
             Tap(jackpotPage->pBtnEditJackpot[0]);
             Settle();
             return jackpotPage->pJackpotSetup[0];
         }},
        {"jackpot", [&] { return jackpotPage; }},
        {"play board",
         [&] {
             Key(menu, "btnPlayboard");
             Settle();
             return menu->pPlayBoardConfig;
         }},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.name);
        if (!menu->isVisible() && !jackpotPage->isVisible()) {
            menu->Show();
            Settle();
        }
        TSetupBase* page = p.open();
        ASSERT_TRUE(page->isVisible());
        h->Frame();
        layout::Reading reading;
        ScreenPicture picture = layout::ReadScreen(&h->gui, h->canvas.renderer, {}, reading);
        ASSERT_NE(picture, nullptr);
        layout::KeepOnly(reading, {page});
        int measured = 0;
        for (const layout::Fault& f :
             layout::CaptionsAgainstArrows(picture.get(), reading, layout::ChoosersShown({page}), &measured))
            ADD_FAILURE() << f.text << ": " << f.detail;
        EXPECT_GT(measured, 0) << "no caption read";
        Tap(page->pBtnExit);
        Settle();
        ASSERT_FALSE(page->isVisible());
    }
}

// The level buttons stand apart: each is drawn whole, its right edge as
// well as its left, not cut like a tab of a row.
TEST_F(JackpotSetupTest, LevelButtonsAreDrawnWhole)
{
    // A button picture framed in a colour of its own on every side.
    constexpr int kFrame = 3;
    SDL_Surface* art = SDL_CreateRGBSurfaceWithFormat(0, 300, 70, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(art, nullptr, SDL_MapRGB(art->format, 255, 200, 0));
    SDL_Rect inside{kFrame, kFrame, 300 - 2 * kFrame, 70 - 2 * kFrame};
    SDL_FillRect(art, &inside, SDL_MapRGB(art->format, 0, 80, 40));
    IMG_SavePNG(art, (h->dir / "framed.png").c_str());
    SDL_FreeSurface(art);

    TJackpotConfigPanel* page = OpenPage();
    ASSERT_TRUE(page->isVisible());
    ASSERT_EQ(page->LevelsBuilt(), 2);
    // In every look a level button takes.
    for (int i = 0; i < page->LevelsBuilt(); ++i) {
        TStyleRadioButton* level = page->pBtnSelectJackpot[i];
        level->setNormalImage(gcn::Image::Lend("framed.png"));
        level->setDownImage(gcn::Image::Lend("framed.png"));
        level->setHighImage(gcn::Image::Lend("framed.png"));
        level->setDisabledImage(gcn::Image::Lend("framed.png"));
    }
    Settle();
    h->Frame();
    for (int i = 0; i < page->LevelsBuilt(); ++i) {
        TStyleRadioButton* level = page->pBtnSelectJackpot[i];
        SCOPED_TRACE(level->getCaption());
        int x = 0, y = 0;
        level->getAbsolutePosition(x, y);
        const int middle = y + level->getHeight() / 2;
        const auto framedAt = [&](int column) {
            const uint32_t p = h->Pixel(column, middle);
            return ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) > 150 && (p & 0xFF) < 60;
        };
        const auto anyFramed = [&](int from, int to) {
            for (int column = from; column < to; ++column)
                if (framedAt(column))
                    return true;
            return false;
        };
        EXPECT_TRUE(anyFramed(x, x + kFrame)) << "no left edge";
        EXPECT_TRUE(anyFramed(x + level->getWidth() - kFrame, x + level->getWidth())) << "no right edge";
        EXPECT_FALSE(anyFramed(x + kFrame + 2, x + level->getWidth() - kFrame - 2)) << "an edge inside the face";
    }
}
