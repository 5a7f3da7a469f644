// The jackpot pages' actions as the demo's cards work them, by touch and by
// the deck's keys: a level's reset and its pot set only on their buttons'
// confirmation, for a card with the rights, with no jackpot game running;
// the controller's server buttons likewise; the share of the bets the page
// names is what the jackpot database books; and the level page read back
// from the screen.
#include <SDL2/SDL_image.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "operator/setup/JackpotSetupFixture.h"
#include "MyUtilsTime.h"
#include "support/DemoCards.h"
#include "support/LayoutReading.h"
#include "support/LayoutRules.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleRadioButton.h"
#include "terminal/gui/operator/TJackpotSetup.h"
#include "terminal/gui/widgets/TDBEdit.h"

using namespace gamesetup_test;

namespace {

class JackpotLevelActionsTest : public JackpotSetupTest {
protected:
    JackpotLevelActionsTest()
    {
        attendant = DemoCardRights("Attendant");
        technician = DemoCardRights("Technician");
        // The menu stays open when the card is taken out, so another card
        // meets the page as the first left it.
        keys->*KeySystemSettings::closeMenuOnKeyOut = 0;
        jackpot->jOnOff(true, 0);
    }
    TJackpotSetup* OpenLevel()
    {
        TJackpotConfigPanel* page = OpenPage(technician);
        Tap(page->pBtnEditJackpot[0]);
        Settle();
        return page->pJackpotSetup[0];
    }
    // The technician's card out, this one in.
    void SwapCard(const std::string& rights)
    {
        keys->KeyOut();
        h->Advance(4000); // past the grace time after a key out
        Settle();
        KeyIn(rights);
        Settle();
    }
    // LEVEL1's running game won by another station, which has not paid it.
    void WonElsewhere()
    {
        cs->st.Exec("update JACKPOT_PHASE_DATA set STATUS = 'WIN' where JACKPOT_ID = 'LEVEL1'");
        cs->st.Exec("update or insert into JACKPOT_CLIENTS (JACKPOT_ID, CLIENT_IP, STATUS, BET_CENTS) values "
                    "('LEVEL1', 'ROULETTE_J.9', 'WIN', 500) matching (JACKPOT_ID, CLIENT_IP)");
    }
    bool OthersEntryKept()
    {
        return cs->st.QueryInt("select count(*) from JACKPOT_CLIENTS where JACKPOT_ID = 'LEVEL1' and CLIENT_IP = "
                               "'ROULETTE_J.9'") == 1;
    }
    // The master reports a jackpot game (or none) and the client has heard
    // it; the page's frame has not run yet.
    void HearJackpotGame(bool on)
    {
        sim.Control("sim.set_element", 14, on ? 1 : 0);
        // The round's bets are open: the client takes the master's word.
        jackpot->OnBetsOpen();
        ASSERT_TRUE(WaitUnlocked([&] {
            jackpot->OnGetUpdateLuckyNumberTimer();
            return jackpot->isJackpotGame() == on;
        }));
    }
    void JackpotGame(bool on)
    {
        HearJackpotGame(on);
        Settle();
    }
    // The deck's key, twice: a press and its confirmation.
    void DeckKeyTwice(TJackpotSetup* level, const std::string& id)
    {
        Key(level, id);
        Settle(1);
        Key(level, id);
        Settle(1);
    }

    std::string attendant, technician;
};

TEST_F(JackpotLevelActionsTest, TheDemoCardsAreTheOnesTheTestsUse)
{
    ASSERT_FALSE(attendant.empty());
    ASSERT_FALSE(technician.empty());
    EXPECT_FALSE(TAdminKeySystem::KeyHasPermissionFor(attendant, TJackpotSetup::RIGHT_LEVEL_RESET));
    EXPECT_FALSE(TAdminKeySystem::KeyHasPermissionFor(attendant, 28)) << "the jackpot pages' right";
    EXPECT_TRUE(TAdminKeySystem::KeyHasPermissionFor(technician, TJackpotSetup::RIGHT_LEVEL_RESET));
}

// The HELP key presses Reset: its first press asks "Confirm?" and resets
// nothing, its second resets. No press resets while a jackpot game runs, nor
// for the attendant's card; the other station's won game stays.
TEST_F(JackpotLevelActionsTest, AResetNeedsItsConfirmationTheRightAndNoJackpotGame)
{
    TJackpotSetup* level = OpenLevel();
    ASSERT_TRUE(level->isVisible());
    WonElsewhere();

    Key(level, "btnHelp");
    Settle(1);
    EXPECT_TRUE(level->pBtnJackpotReset->isInConfirmation());
    EXPECT_EQ(level->pBtnJackpotReset->getCaption(), "Confirm?");
    EXPECT_TRUE(OthersEntryKept()) << "one press of the key resets nothing";
    Key(level, "btnHelp");
    Settle(1);
    EXPECT_FALSE(OthersEntryKept()) << "the confirmation resets";
    EXPECT_EQ(cs->st.QueryInt("select count(*) from JACKPOT_PHASE_DATA where JACKPOT_ID = 'LEVEL1' and STATUS = "
                              "'ON'"),
              1);
    h->Advance(7000);
    Settle();

    WonElsewhere();
    JackpotGame(true);
    EXPECT_FALSE(level->pBtnJackpotReset->isEnabled());
    DeckKeyTwice(level, "btnHelp");
    Tap(level->pBtnJackpotReset);
    Settle(1);
    Tap(level->pBtnJackpotReset);
    Settle(1);
    EXPECT_TRUE(OthersEntryKept()) << "no reset while a jackpot game runs";
    JackpotGame(false);

    SwapCard(attendant);
    ASSERT_TRUE(level->isVisible());
    EXPECT_FALSE(level->pBtnJackpotReset->isVisible()) << "the attendant has no reset right";
    DeckKeyTwice(level, "btnHelp");
    EXPECT_TRUE(OthersEntryKept()) << "no reset for the attendant's card";
}

// The confirmation comes before a frame has greyed its button: the action
// asks again for the card's rights and for a jackpot game.
TEST_F(JackpotLevelActionsTest, TheActionsAskAgainWhenTheirButtonIsAFrameOld)
{
    TJackpotSetup* level = OpenLevel();
    TJackpotConfigPanel* page = menu->pJackpotConfig;
    level->peJpResetToValue->setText("40");
    Settle(1);
    const int64_t pot = Pot("LEVEL1");
    // What changes between the press and its confirmation, with no frame.
    const std::function<void()> attendantIn = [&] {
        keys->KeyOut();
        KeyIn(attendant);
    };
    const std::function<void()> gameStarts = [&] { HearJackpotGame(true); };
    struct Case {
        const char* what;
        const char* key;
        std::function<void()> meanwhile;
    };
    const Case cases[] = {
        {"reset, the attendant's card", "btnHelp", attendantIn},
        {"reset, a jackpot game", "btnHelp", gameStarts},
        {"pot, the attendant's card", "btnMax", attendantIn},
        {"pot, a jackpot game", "btnMax", gameStarts},
        {"connect, the attendant's card", "btn14", attendantIn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool connect = std::string(c.key) == "btn14";
        if (connect) {
            Tap(level->pBtnExit);
            Settle();
            Choose(page->pJackpotType, "1");
            Settle();
        }
        WonElsewhere();
        // A pot is set only on a level that is not won.
        if (std::string(c.key) == "btnMax")
            cs->st.Exec("update JACKPOT_PHASE_DATA set STATUS = 'ON' where JACKPOT_ID = 'LEVEL1'");
        const std::string server = Stored("JACKPOT_DB_SRV");
        gcn::ActionListener* on = connect ? static_cast<gcn::ActionListener*>(page) : level;
        Key(on, c.key);
        Settle(1);
        c.meanwhile();
        Key(on, c.key);
        EXPECT_TRUE(OthersEntryKept());
        EXPECT_EQ(Pot("LEVEL1"), pot);
        EXPECT_EQ(Stored("JACKPOT_DB_SRV"), server);
        EXPECT_EQ(Message(page), "") << "no connection step started";
        // Back as before.
        HearJackpotGame(false);
        keys->KeyOut();
        KeyIn(technician);
        h->Advance(7000);
        Settle();
    }
}

// MAX presses Set To This Value and the Enter key of the amount field sets
// the pot at once: both only for a card with the jackpot pages' right.
TEST_F(JackpotLevelActionsTest, APotIsSetOnlyForACardWithTheRight)
{
    TJackpotSetup* level = OpenLevel();
    level->peJpResetToValue->setText("40");
    Settle(1);
    Key(level, "btnMax");
    Settle(1);
    EXPECT_NE(Pot("LEVEL1"), 4000) << "one press of the key sets nothing";
    Key(level, "btnMax");
    Settle(1);
    EXPECT_EQ(Pot("LEVEL1"), 4000);
    h->Advance(7000);
    Settle();

    SwapCard(attendant);
    level->peJpResetToValue->setText("70");
    Settle(1);
    EXPECT_FALSE(level->pBtnJackpotResetToValue->isEnabled()) << "greyed for the attendant";
    DeckKeyTwice(level, "btnMax");
    Tap(level->pBtnJackpotResetToValue);
    Settle(1);
    Tap(level->pBtnJackpotResetToValue);
    Settle(1);
    level->peJpResetToValue->requestFocus();
    level->action(gcn::ActionEvent(level->peJpResetToValue, ""));
    Settle(1);
    EXPECT_EQ(Pot("LEVEL1"), 4000) << "the attendant's card sets no pot";
}

// Connect rewrites the jackpot database's address and restarts the link:
// only on its confirmation, and never for the attendant's card.
TEST_F(JackpotLevelActionsTest, TheServerButtonsActOnlyOnTheirConfirmationForACardWithTheRight)
{
    TJackpotConfigPanel* page = OpenPage(technician);
    Choose(page->pJackpotType, "1");
    Settle();
    ASSERT_TRUE(page->pBtnConnectToSrv->isVisible());
    const std::string before = Stored("JACKPOT_DB_SRV");

    SwapCard(attendant);
    ASSERT_TRUE(page->isVisible());
    EXPECT_FALSE(page->pBtnConnectToSrv->isEnabled());
    for (int press = 0; press < 2; ++press) {
        Key(page, "btn14");
        Tap(page->pBtnConnectToSrv);
        Settle(1);
    }
    EXPECT_EQ(Stored("JACKPOT_DB_SRV"), before);
    EXPECT_EQ(Message(page), "") << "no connection step started";

    // A card that comes finds the page's stored values: the type is chosen again.
    SwapCard(technician);
    Choose(page->pJackpotType, "1");
    Settle();
    Key(page, "btn14");
    Settle(1);
    EXPECT_TRUE(page->pBtnConnectToSrv->isInConfirmation());
    EXPECT_EQ(Stored("JACKPOT_DB_SRV"), before) << "one press of the key changes nothing";
    EXPECT_EQ(Message(page), "");
}

// The total line and the RTP note name what every bet pays the enabled
// levels as the jackpot database books it: each level's pot and hidden pot
// share, not the level pages' own rows (0,30 % and 0,10 % here).
TEST_F(JackpotLevelActionsTest, TheTotalShareIsWhatTheBetsPay)
{
    jackpot->jOnOff(true, 1);
    cs->st.Exec("update JACKPOT_PHASE_DATA set CONTRIBUTION_PERCENT = 2, RELOAD_PERCENT = 0.5 where JACKPOT_ID = "
                "'LEVEL1'");
    cs->st.Exec("update JACKPOT_PHASE_DATA set CONTRIBUTION_PERCENT = 1, RELOAD_PERCENT = 0.2 where JACKPOT_ID = "
                "'LEVEL2'");
    TJackpotConfigPanel* page = OpenPage(technician);
    Tap(page->pBtnSelectJackpot[1]);
    Settle();
    ASSERT_EQ(page->JackpotEnabled, 2);
    h->Frame();
    layout::Reading reading;
    ScreenPicture picture = layout::ReadScreen(&h->gui, h->canvas.renderer, {}, reading);
    ASSERT_NE(picture, nullptr);
    std::vector<std::string> shown;
    for (const layout::Text& t : reading.texts)
        if (t.widget == page->lBetPercentSumAllJackpots || t.widget == page->lNote)
            shown.push_back(t.text);
    const std::string p = MyUtils::currency2string(3.7);
    EXPECT_EQ(shown, (std::vector<std::string>{"Total Percent ALL = " + p + " %",
                                               "Please note that Jackpot RTP will increase game RTP by " + p + "%"}));

    // What the booking of a 100,00 bet takes, pot and hidden pot of both.
    const auto taken = [&] {
        return cs->st.QueryInt("select cast(sum(POT_VALUE_MONEY + RELOAD_POT_VALUE_MONEY) * 100 as bigint) from "
                               "JACKPOT_PHASE_DATA where JACKPOT_ID in ('LEVEL1', 'LEVEL2')");
    };
    const int64_t before = taken();
    for (const char* level : {"LEVEL1", "LEVEL2"})
        EXPECT_EQ(cs->st.QueryInt("select RES_RESULT from J_BET(?, 'ROULETTE_J.9', 10000)", {level}), 0);
    EXPECT_EQ(taken() - before, 370);

    // One level's share unread: no figure rather than a wrong one.
    cs->st.Exec("delete from JACKPOT_PHASE_DATA where JACKPOT_ID = 'LEVEL2'");
    page->Refresh();
    Settle();
    EXPECT_EQ(page->lBetPercentSumAllJackpots->getCaption(), "Total Percent ALL = not known");
}

} // namespace

namespace {

// The level page as a person reads it: every text whole in its box, with
// room to spare for the station's own fonts, none over another; a maximum
// pot stored outside the list shown as money; no lucky number outside a
// jackpot game.
TEST_F(JackpotLevelActionsTest, TheLevelPageReadsWhole)
{
    for (const auto& [name, value] : {std::pair<const char*, const char*>{"J_LEVEL1_MAX_POT", "8000"},
                                      {"J_LEVEL1_MODE", "1"}})
        cs->st.Exec("update or insert into CONFIGURATION (CLIENT_IP, ATTR_NAME, ATTR_STRING_VALUE) values ('GLOBAL', "
                    "?, ?) matching (CLIENT_IP, ATTR_NAME)",
                    {name, value});
    TJackpotSetup* level = OpenLevel();
    ASSERT_TRUE(level->isVisible());
    Settle();
    h->Frame();
    layout::Reading reading;
    ScreenPicture picture = layout::ReadScreen(&h->gui, h->canvas.renderer, {}, reading);
    ASSERT_NE(picture, nullptr);
    if (const char* out = std::getenv("JACKPOT_PAGE_PNG"))
        IMG_SavePNG(picture.get(), out);
    layout::KeepOnly(reading, {level});
    // The harness paints no button pictures: what a face shows is not read here.
    for (const layout::Fault& f : layout::CheckScreen(picture.get(), reading))
        if (f.kind == "cut" || f.kind == "overlap" || f.kind == "squeezed" || f.kind == "button")
            ADD_FAILURE() << f.kind << " " << f.text << " @ " << f.owner << ": " << f.detail;
    // The settings' captions are checked against their arrows elsewhere.
    std::set<const void*> captions;
    for (gcn::Widget* child : level->getChildren())
        if (auto* slider = dynamic_cast<TStyleSlider*>(child)) {
            captions.insert(slider->pLabel);
            captions.insert(slider->pLabelLine2);
        }
    std::map<std::string, const layout::Text*> shown;
    for (const layout::Text& t : reading.texts) {
        if (!layout::Seen(reading, t) || t.text.empty())
            continue;
        shown[t.text] = &t;
        // The page's own lines leave 4 px of their box on each side.
        const auto* widget = static_cast<const gcn::Widget*>(t.widget);
        if (dynamic_cast<const TStyleLabel*>(widget) == nullptr || widget->getParent() != level ||
            captions.count(widget) != 0)
            continue;
        EXPECT_LE(t.ink.w, t.box.w - 8) << t.text << " fills its box";
        // Nor under a button of the page (a setting's arrow).
        for (const layout::Face& f : reading.faces)
            if (f.widget != widget && SDL_HasIntersection(&t.ink, &f.shown))
                ADD_FAILURE() << t.text << " meets " << f.name;
    }
    for (const std::string& whole : {"Min value: " + MyUtils::currency2string(1.0) + " EUR",
                                     std::string("example:  3  TO  5 => one jackpot"), std::string("8.000,00 EUR"),
                                     std::string("none")})
        EXPECT_EQ(shown.count(whole), 1u) << whole;
    EXPECT_EQ(shown.count("_8000"), 0u);
    EXPECT_EQ(shown.count("-1"), 0u);
}

} // namespace
