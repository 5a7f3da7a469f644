// The playboard setup page and its stake editors through the setup menu of
// a real station: limits, stakes and chips saved there rule the next game
// after the restart they ask for; the save checks and mode rules; Save for
// ALL; the maintenance commands behind the right, the logic door and the
// confirmation.
#include <unistd.h>

#include <fstream>

#include "operator/setup/GameSetupFixture.h"
#include "support/WaitFor.h"
#include "terminal/round/TBetStake.h"
#include "terminal/round/TBets.h"
#include "terminal/gui/widgets/TDBEdit.h"
#include "terminal/gui/operator/TPlayBoardConfig.h"
#include "terminal/gui/operator/TStakeSetup.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleConfirmButton2.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleRadioButton.h"
#include "terminal/gui/comp/TStyleSlider.h"

using namespace gamesetup_test;

namespace {

TEST(StakeAutoFill, DerivesTheStakeFromItsStraightUpMinimum)
{
    struct Case {
        int64_t m;
        std::array<int64_t, 7> minima; // 35 down to 1 to 1
        std::array<int64_t, 7> maxima;
        int64_t tableMax, maxWin;
        std::array<int64_t, 6> chips;
    };
    constexpr int64_t top = 2147483647;
    const Case cases[] = {
        {1, {1, 1, 2, 2, 2, 3, 4}, {20, 40, 60, 80, 120, 240, 360}, 800, 2700, {0, 1, 2, 5, 10, 20}},
        // 4.5 rounds up
        {3, {3, 3, 5, 5, 6, 9, 12}, {60, 120, 180, 240, 360, 720, 1080}, 2400, 8100, {0, 3, 6, 15, 30, 60}},
        {7, {7, 7, 11, 11, 14, 21, 28}, {140, 280, 420, 560, 840, 1680, 2520}, 5600, 18900, {0, 7, 14, 35, 70, 140}},
        {0, {0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}, 0, 0, {0, 0, 0, 0, 0, 0}},
        // a negative entry would give maxima below their minima
        {-4, {0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}, 0, 0, {0, 0, 0, 0, 0, 0}},
        // past the field range the values stop at its top, minima never above maxima
        {10000000,
         {10000000, 10000000, 15000000, 15000000, 20000000, 30000000, 40000000},
         {200000000, 400000000, 600000000, 800000000, 1200000000, top, top},
         top, top, {0, 10000000, 20000000, 50000000, 100000000, 200000000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m);
        const TStakeSetup::Fill f = TStakeSetup::AutoFillValues(c.m);
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(f.minBet[i], c.minima[i]) << i;
            EXPECT_EQ(f.maxBet[i], c.maxima[i]) << i;
            EXPECT_LE(f.minBet[i], f.maxBet[i]) << i;
        }
        EXPECT_EQ(f.tableMax, c.tableMax);
        EXPECT_EQ(f.maxWin, c.maxWin);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(f.chips[i], c.chips[i]) << i;
    }
}

class PlayBoardSetupTest : public GameSetupFixture {
protected:
    TPlayBoardConfig* OpenPage()
    {
        menu->Show();
        Settle();
        Key(menu, "btnPlayboard");
        Settle();
        TPlayBoardConfig* page = menu->pPlayBoardConfig;
        EXPECT_TRUE(page->isVisible());
        return page;
    }
    static std::vector<std::string> Texts(TDBEdit* const (&fields)[TStakeSetup::RATIOS])
    {
        std::vector<std::string> out;
        for (TDBEdit* f : fields)
            out.push_back(f->getText());
        return out;
    }
};

TEST_F(PlayBoardSetupTest, BoardLimitsSavedOnThePageRuleTheNextGame)
{
    KeyIn();
    TPlayBoardConfig* page = OpenPage();
    Settle();
    ASSERT_TRUE(page->pBtnLimitsSetup->isVisible());   // SINGLE mode
    Tap(page->pBtnLimitsSetup);
    Settle();
    TStakeSetup* limits = page->pLimitsSetup;
    ASSERT_TRUE(limits->isVisible());
    EXPECT_EQ(limits->pLblCaption->getCaption(), "Board limits setup");
    EXPECT_EQ(limits->pLblSubCaption->getCaption(), "VALUES ARE IN CREDITS");
    EXPECT_EQ(limits->pMinB[0]->Param()->Name(), "MIN_BET_35_1");
    EXPECT_FALSE(limits->pBtnAutoFill->isVisible());
    Key(limits, "btn14");   // hidden Auto Fill: nothing is filled
    EXPECT_EQ(limits->pMaxB[0]->getText(), "30");

    limits->pMinB[0]->setText("7");
    Settle(1);
    ASSERT_TRUE(limits->pBtnAutoFill->isVisible());
    Tap(limits->pBtnAutoFill);
    EXPECT_EQ(Texts(limits->pMinB), (std::vector<std::string>{"7", "7", "11", "11", "14", "21", "28"}));
    EXPECT_EQ(Texts(limits->pMaxB), (std::vector<std::string>{"140", "280", "420", "560", "840", "1680", "2520"}));
    EXPECT_EQ(limits->pMaxWin->getText(), "18900");
    // Offered chips are chosen, others added as extra entries.
    EXPECT_EQ(limits->pChipVS[0]->GetstrValue(), "0");
    EXPECT_EQ(limits->pChipVS[2]->GetstrValue(), "14");
    EXPECT_EQ(limits->pChipVS[3]->GetstrValue(), "35");
    EXPECT_EQ(limits->pChipVS[4]->GetstrValue(), "70");

    Tap(limits->pBtnOK);
    Settle();
    EXPECT_FALSE(limits->isVisible());
    EXPECT_FALSE(limits->pBtnAutoFill->isVisible());
    EXPECT_EQ(Stored("MAX_BET_35_1"), "140");
    EXPECT_EQ(Stored("CHIP_4_VALUE"), "35");
    // Saved limits ask for the restart the betting client loads them at.
    EXPECT_TRUE(cs->st.app().IsRebootParam("MAX_BET_35_1"));

    RestartStation();
    TBetStake* stake = cs->bets->getStake();
    ASSERT_NE(stake, nullptr);
    EXPECT_EQ(stake->StakeID(), -1);
    EXPECT_EQ(stake->GetMinBet(BET_PLAIN), 7u);
    EXPECT_EQ(stake->GetMaxBet(BET_PLAIN), 140u);
    EXPECT_EQ(stake->GetMaxBet(BET_COLOR), 2520u);
    EXPECT_EQ(std::vector<uint64_t>(std::begin(stake->ChipValues), std::end(stake->ChipValues)),
              (std::vector<uint64_t>{0, 7, 14, 35, 70, 140}));
    cs->client->balance->PayIn(credit::CREDIT_CASHABLE, 1000);
    cs->OpenBets();
    cs->client->AddBet(12, 3, 200);   // 17, over the new straight-up maximum
    EXPECT_LE(cs->bets->getBet(12, 3), 140);
    cs->client->AddBet(15, 7, 3);     // red, under the new minimum of 28
    EXPECT_EQ(cs->bets->getBet(15, 7) == 0 || cs->bets->getBet(15, 7) >= 28, true);
}

TEST_F(PlayBoardSetupTest, StakesModeStoresTheSwitchesAndTheEditedStakePlaysNext)
{
    KeyIn();
    TPlayBoardConfig* page = OpenPage();
    page->pvsDenomiMode->SetValue("2", 2);
    Settle(1);
    // The row shows at once, before any save; the board limits go.
    EXPECT_TRUE(page->pBtnStake[0]->isVisible());
    EXPECT_FALSE(page->pBtnLimitsSetup->isVisible());
    EXPECT_FALSE(page->pBtnStakeEdit[1]->isVisible());
    Key(page, "btn13");
    EXPECT_FALSE(page->pLimitsSetup->isVisible());

    Key(page, "btn18");   // stake 1 on
    Settle(1);
    ASSERT_TRUE(page->pBtnStakeEdit[1]->isVisible());
    Key(page, "btn17");   // its editor
    Settle();
    TStakeSetup* stake1 = page->pStakeSetup[1];
    ASSERT_TRUE(stake1->isVisible());
    EXPECT_EQ(stake1->pMinB[0]->Param()->Name(), "STAKE1_MIN_BET_35_1");
    stake1->pMinB[0]->setText("2");
    Settle(1);
    EXPECT_EQ(stake1->pLblCaption->getCaption().rfind("Stake setup 2", 0), 0u) << stake1->pLblCaption->getCaption();
    EXPECT_EQ(page->pBtnStake[1]->getCaption().rfind("2", 0), 0u) << page->pBtnStake[1]->getCaption();
    Key(stake1, "btnClear");   // cancel drops the typing
    Settle();
    EXPECT_FALSE(stake1->isVisible());
    EXPECT_EQ(stake1->pMinB[0]->getText(), "1");

    // The page's save stores the switches and the editors of the stakes on.
    stake1->pMinB[0]->setText("3");
    Tap(page->pBtnOK);
    Settle();
    EXPECT_EQ(Message(page)[1], "PARAMETERS SAVED!");
    EXPECT_EQ(Stored("STAKE_0_ENABLE"), "0");
    EXPECT_EQ(Stored("STAKE_1_ENABLE"), "1");
    EXPECT_EQ(Stored("STAKE1_MIN_BET_35_1"), "3");
    EXPECT_EQ(Stored("DENOMINATION_MODE"), "2");

    RestartStation();
    ASSERT_NE(cs->bets->getStake(), nullptr);
    EXPECT_EQ(cs->bets->getStake()->StakeID(), 1);
    EXPECT_EQ(cs->bets->getStake()->GetMinBet(BET_PLAIN), 3u);
    EXPECT_EQ(cs->bets->getStake(0), nullptr);

    // STAKES with every switch off turns stake 0 on; SINGLE turns all off.
    KeyIn();
    page = OpenPage();
    Key(page, "btn18");
    Settle(1);
    EXPECT_FALSE(page->pBtnStake[1]->isSelected());
    Key(page, "btnRepeat");
    Settle();
    EXPECT_TRUE(page->pBtnStake[0]->isSelected());
    EXPECT_EQ(Stored("STAKE_0_ENABLE"), "1");
    EXPECT_EQ(Stored("STAKE_1_ENABLE"), "0");
    page->pvsDenomiMode->SetValue("0", 0);
    Key(page, "btnRepeat");
    Settle();
    EXPECT_EQ(Stored("STAKE_0_ENABLE"), "0");
}

TEST_F(PlayBoardSetupTest, DenominationChecksAndModeRules)
{
    KeyIn();
    TPlayBoardConfig* page = OpenPage();
    cs->st.app().RecordActions("UpdateMCIDConfigurationAfterDenomiChange");
    cs->st.app().TakeActions();
    ASSERT_TRUE(page->mRamCleared);   // a fresh database
    EXPECT_TRUE(page->pvsCredit->isEnabled());

    // 100 credits = 1: the captions follow before any save.
    page->pvsCredit->SetValue("100", 100);
    Settle(1);
    EXPECT_EQ(page->plBaseDenomiInfo->getCaption(), "1 credit = 0.01 EUR");
    Key(page, "btnRepeat");
    Settle();
    EXPECT_EQ(Stored("BILL_CREDIT_TO_CURRENCY"), "100");
    EXPECT_EQ(cs->st.app().TakeActions(), (std::vector<std::string>{"UpdateMCIDConfigurationAfterDenomiChange"}));

    // MULTI with the second and third coefficient equal: the third is off.
    page->pvsDenomiMode->SetValue("1", 1);
    page->pvsDenomination[1]->SetValue("10", 10);
    page->pvsDenomination[2]->SetValue("10", 10);
    Settle(1);
    EXPECT_TRUE(page->pvsDenomination[0]->isVisible());
    EXPECT_FALSE(page->plBaseDenomiInfo->isVisible());
    Key(page, "btnRepeat");
    Settle();
    EXPECT_EQ(Stored("VIRTUAL_CREDIT_COEFF_2"), "10");
    EXPECT_EQ(Stored("VIRTUAL_CREDIT_COEFF_3"), "1");
    EXPECT_TRUE(cs->st.app().TakeActions().empty());

    // A machine with meters is not RAM-cleared: the pair is locked and a
    // change refused with nothing stored.
    cs->st.Exec("INSERT INTO DIGITAL_COUNTERS (CLIENT_IP, COUNTER_INDEX, COUNTER_VALUE) VALUES ('TERMINAL_1', 51, 5)");
    RestartStation();
    KeyIn();
    page = OpenPage();
    EXPECT_FALSE(page->mRamCleared);
    EXPECT_FALSE(page->pvsCredit->isEnabled());
    page->pvsCredit->SetValue("10", 10);
    page->pvsMechanicalDivisor->SetValue("10", 10);
    Key(page, "btnRepeat");
    Settle(1);
    EXPECT_EQ(Message(page), (std::vector<std::string>{
                                 "ERROR", "",
                                 "Can not change \"Accounting denomination\" if machine is not RAM CLEARED!!!"}));
    EXPECT_EQ(Stored("BILL_CREDIT_TO_CURRENCY"), "100");
    EXPECT_EQ(Stored("MCNT_DIVISOR"), "100");
}

TEST_F(PlayBoardSetupTest, SaveForAllKeepsWhatItStoredAndReportsEditorsNotStored)
{
    KeyIn();
    TPlayBoardConfig* page = OpenPage();
    page->pvsDenomiMode->SetValue("1", 1);
    page->pAllowDenomiChangeWhileGame->SetValue("0", 0);
    Settle(1);
    Key(page, "btnBigSeries");
    Settle();
    EXPECT_EQ(Message(page)[0], "PARAMETERS SAVED!");
    // Written to the station's group, where its mode writes: still there.
    EXPECT_EQ(Stored("ALLOW_DENOMINATION_SELECT_WHILE_PLAYING", "TERMINAL"), "0");
    EXPECT_EQ(page->pAllowDenomiChangeWhileGame->GetstrValue(), "0");
    EXPECT_EQ(Stored("DENOMINATION_MODE"), "1");

    // An editor's store that fails is no "PARAMETERS SAVED!".
    cs->st.Exec("CREATE EXCEPTION E_LIMIT_REFUSED 'refused'");
    cs->st.Exec("CREATE TRIGGER LIMIT_REFUSE FOR CONFIGURATION BEFORE UPDATE OR INSERT AS BEGIN "
                "IF (NEW.ATTR_NAME = 'MAX_WIN_PB') THEN EXCEPTION E_LIMIT_REFUSED; END");
    page->pLimitsSetup->pMaxWin->setText("999");
    Key(page, "btnRepeat");
    Settle(1);
    const std::vector<std::string> message = Message(page);
    ASSERT_EQ(message.size(), 3u);
    EXPECT_EQ(message[1], "PARAMETERS NOT SAVED!");
    EXPECT_NE(message[2].find("BOARD LIMITS"), std::string::npos) << message[2];
}

TEST_F(PlayBoardSetupTest, MaintenanceNeedsRightDoorAndConfirmationAndReportsFailure)
{
    const std::filesystem::path dir = h->dir / "station";
    std::filesystem::create_directories(dir / "presets");
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    auto script = [&](const std::string& body) {
        std::ofstream(dir / "presets/RAM_CLEAR.sh") << "#!/bin/sh\n" << body << "\n";
        std::filesystem::permissions(dir / "presets/RAM_CLEAR.sh", std::filesystem::perms::owner_all);
    };
    script("while [ ! -f go ]; do sleep 0.02; done\necho ran >> ran.txt\nexit 3");

    KeyIn(Rights({TPlayBoardConfig::RIGHT_RAM_CLEAR}));
    TPlayBoardConfig* page = OpenPage();
    EXPECT_FALSE(page->pBtnRamClear->isVisible());
    Key(page, "btnRamClear");
    EXPECT_FALSE(page->MaintenanceRunning());

    // A key taken out closes the menu: opened again with the new key.
    KeyIn();
    page = OpenPage();
    cs->st.app().SetRestriction(RESTRICTION_LOGIC_DOOR, true);
    Settle(2);
    EXPECT_TRUE(page->pBtnRamClear->isVisible());
    EXPECT_FALSE(page->pBtnRamClear->isEnabled());
    EXPECT_EQ(page->pBtnRamClear->getCaption2(), "Open Logic door");
    cs->st.app().SetRestriction(RESTRICTION_LOGIC_DOOR, false);
    Settle(1);
    EXPECT_TRUE(page->pBtnRamClear->isEnabled());
    // The key of the button keyboard skips the confirmation: refused.
    Key(page, "btnRamClear");
    EXPECT_FALSE(page->MaintenanceRunning());
    // One touch only starts the countdown.
    Tap(page->pBtnRamClear);
    EXPECT_TRUE(page->pBtnRamClear->isInConfirmation());
    EXPECT_FALSE(page->MaintenanceRunning());
    Tap(page->pBtnRamClear);
    EXPECT_TRUE(page->MaintenanceRunning());
    EXPECT_EQ(Message(page)[0], "-- RAM CLEAR --");
    // The screen goes on while the script runs, and a second run waits.
    Settle(2);
    EXPECT_FALSE(page->pBtnRamClear->isEnabled());
    EXPECT_FALSE(page->OnRamClear());
    std::ofstream(dir / "go") << "";
    ASSERT_TRUE(WaitFor([&] {
        cs->st.app().ExecuteDeferredMethods();
        return !page->MaintenanceRunning();
    }));
    EXPECT_EQ(Message(page), (std::vector<std::string>{"ERROR", "RAM CLEAR FAILED!", "exit status 3"}));
    EXPECT_FALSE(RestartLocked());

    script("exit 0");
    Settle(8);   // past the countdown
    Tap(page->pBtnRamClear);
    Tap(page->pBtnRamClear);
    ASSERT_TRUE(WaitFor([&] {
        cs->st.app().ExecuteDeferredMethods();
        return !page->MaintenanceRunning();
    }));
    EXPECT_TRUE(RestartLocked());
    std::filesystem::current_path(before);
}

} // namespace
