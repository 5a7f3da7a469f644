// What an operator sets on the operator menu of the whole station, and what
// the player meets in the next game: the real program with its modules and
// painted art, the embedded database, the master simulator, a scripted bill
// validator and the operator key reader; the menu worked by the key card,
// touches on the screen and the keyboard.
#include <cstdio>

#include "KorvaStyleArt.h"
#include "support/CoinsBoard.h"
#include "support/Id003Validator.h"
#include "support/OperatorMenuStation.h"
#include "support/RfidReaderPeer.h"
#include "terminal/drv/money/TMoneyAcceptor.h"
#include "terminal/gui/operator/TCoinsConfig.h"
#include "terminal/gui/widgets/TDBEdit.h"
#include "terminal/gui/operator/TMachineConfig.h"
#include "terminal/gui/operator/TJackpotConfigPanel.h"
#include "terminal/gui/operator/TPlayBoardConfig.h"
#include "terminal/gui/operator/TStakeSetup.h"
#include "terminal/gui/comp/TMessageBox.h"
#include "terminal/gui/comp/TStyleRadioButton.h"
#include "terminal/gui/comp/TStyleOdoValueLabel.h"
#include "terminal/gui/styles/KORVA/TBottomPanelKORVA.h"

namespace station_test {
namespace {

// 1234 -> "12.34", as the database gives money of two decimals.
std::string Cents(int64_t cents)
{
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%02lld", static_cast<long long>(cents / 100),
                  static_cast<long long>(cents % 100));
    return text;
}

TPlayBoardConfig* Playboard()
{
    return SetupMenu() != nullptr ? SetupMenu()->pPlayBoardConfig : nullptr;
}

class SetupSession : public OperatorMenuFixture {
protected:
    SetupSession()
    {
        EXPECT_TRUE(PaintKorvaStyle(folder + "/assets"));
        TouchesAndBillsOf20(validator.Path());
        Setting("BILL_CURRENCY", "EUR");
        // The technician's card with every right.
        Setting("ADMIN_KEY_TYPE", "1064960");
        Setting("ADMIN_KEY_PORT", keyReader.Path());
        Setting("KEY_1_CODE", OperatorKeyCode("technician"));
        Setting("KEY_1_RIGHTS", std::string(64, 'y'));
        // The player's balance in credits.
        Setting("SHOW_MAIN_BALANCE_IN_CREDIT", "1");
    }

    static bool RestartLocked(StationUnderTest& station)
    {
        bool locked = false;
        OnLogic(station, [&] {
            locked = station.pClient->Lock.IsIDLocked(TAnyGameClient::LOCK_ID_RESTART_REQUIRED) != 0;
        });
        return locked;
    }

    // The credit the player panel shows, once it rests.
    static int64_t ShownCredit(StationUnderTest& station)
    {
        return OnDraw<int64_t>(station, [&]() -> int64_t {
            auto* panel = dynamic_cast<TBottomPanelKORVA*>(Panel(station));
            TStyleOdoValueLabel* credit = panel != nullptr ? panel->polCurrentCreditValue : nullptr;
            if (credit == nullptr || !credit->isVisible() || credit->Counting())
                return -1;
            return credit->DisplayedValue();
        });
    }

    // The station up, the technician's card in and the setup page behind
    // `button` open.
    static void OpenWithTheCard(StationUnderTest& station, RfidReaderPeer& reader, const std::string& button,
                                const std::function<const gcn::Widget*()>& page)
    {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        reader.Card(OperatorCard("technician"));
        ASSERT_TRUE(OpenSetupPage(station, button, page));
    }

    // The next round, to be lost on black 2, open for bets; and its end.
    void OpenBetsOfALoss(StationUnderTest& station)
    {
        sim.Control("sim.set_win_number", 2);
        StepTo(station, "New Game Init");
        StepTo(station, "AllowBets");
    }

    // A round lost on black 2 with one touch on red: the credits bet.
    int64_t LoseOnRed(StationUnderTest& station)
    {
        OpenBetsOfALoss(station);
        const SDL_Point red = BetPosition(station, false, 15, 7);
        EXPECT_GE(red.x, 0);
        Touch(red);
        EXPECT_TRUE(WaitLong([&] { return BetOn(station, 15, 7) > 0; }));
        const int64_t bet = BetOn(station, 15, 7);
        EndRound(station);
        return bet;
    }

    // The playboard page's Save touched: the save asks for the restart the
    // betting client loads its settings at; the key then goes.
    void SaveAndKeyOut(StationUnderTest& station)
    {
        const SDL_Point save = Find(station, [] { return Playboard()->pBtnSaveCustom; });
        ASSERT_GE(save.x, 0);
        Touch(save);
        EXPECT_TRUE(WaitLong([&] { return RestartLocked(station); })) << "the save asks for a restart";
        keyReader.Card("");
        EXPECT_TRUE(
            WaitLong([&] { return !OnDraw<bool>(station, [] { return TPanelMenu::IsAttendantMenuOpened(); }); }));
    }

    // On a stake editor: the straight-up minimum typed on the keyboard, Auto
    // Fill, and OK once the fill shows `maximum` as its straight-up maximum.
    static void FillFromMinimum(StationUnderTest& station, const std::function<TStakeSetup*()>& editor,
                                SDL_Keycode digit, SDL_Scancode scancode, const std::string& maximum)
    {
        ASSERT_TRUE(WaitLong([&] { return OnDraw<bool>(station, [&] { return editor()->isVisible(); }); }));
        Touch(Find(station, [&] { return editor()->pMinB[0]; }));
        for (int i = 0; i < 4; ++i)
            PressKey(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
        PressKey(digit, scancode);
        // The straight-up field of the minima or of the maxima.
        const auto text = [&](bool maxima) {
            return OnDraw<std::string>(station,
                                       [&] { return (maxima ? editor()->pMaxB : editor()->pMinB)[0]->getText(); });
        };
        ASSERT_TRUE(WaitLong([&] { return text(false) == std::string(1, static_cast<char>(digit)); }));
        Touch(Find(station, [&] { return editor()->pBtnAutoFill; }));
        ASSERT_TRUE(WaitLong([&] { return text(true) == maximum; })) << text(true);
        Touch(Find(station, [&] { return editor()->pBtnOK; }));
        ASSERT_TRUE(WaitLong([&] { return !OnDraw<bool>(station, [&] { return editor()->isVisible(); }); }));
    }

    // A chip of the player panel touched, until the client bets with it.
    static void ChooseChip(StationUnderTest& station, int index, int value)
    {
        Touch(Find(station, [&] { return Panel(station)->pBtnChip[index]; }));
        EXPECT_TRUE(WaitLong([&] {
            int chip = 0;
            OnLogic(station, [&] { chip = station.pClient->GetBettingChipValue(); });
            return chip == value;
        })) << "chip " << index;
    }

    // The player panel's chip captions, the clearing button's first.
    static std::vector<std::string> Chips(StationUnderTest& station)
    {
        return OnDraw<std::vector<std::string>>(station, [&] {
            std::vector<std::string> captions;
            for (TStyleRadioButton* chip : Panel(station)->pBtnChip)
                captions.push_back(chip != nullptr ? chip->getCaption() : "-");
            return captions;
        });
    }

    std::string Total(const char* field)
    {
        return tdb.QueryString(std::string("SELECT CAST(") + field +
                                   " AS VARCHAR(30)) FROM LOG_TOTALS_ALL(0) WHERE RES_CLIENT_IP = ?",
                               {kClient});
    }

    Id003Validator validator;
    RfidReaderPeer keyReader;
};

// A denomination set on the playboard page, and what a bill of 20 and a
// bet are after the restart the save asks for.
struct Denomination {
    const char* name;
    std::vector<std::pair<TStyleSlider* (*)(), const char*>> choices; // selector, stored value, in order
    int64_t billCredits;    // the credits a bill of 20 books
    int64_t coefficient;    // credits of one the player sees
    int64_t centsPerCredit; // money of a credit booked
};

void PrintTo(const Denomination& d, std::ostream* out)
{
    *out << d.name;
}

const Denomination kDenominations[] = {
    // On a RAM-cleared station: 100 credits for 1.
    {"Accounting", {{+[] { return Playboard()->pvsCredit; }, "100"}}, 2000, 1, 1},
    // The player's credit worth 5 (MULTI, the other two sizes off).
    {"CreditSize",
     {{+[] { return Playboard()->pvsDenomiMode; }, "1"},
      {+[] { return Playboard()->pvsDenomination[1]; }, "1"},
      {+[] { return Playboard()->pvsDenomination[2]; }, "1"},
      {+[] { return Playboard()->pvsDenomination[0]; }, "5"}},
     20, 5, 100},
};

class DenominationSession : public SetupSession, public ::testing::WithParamInterface<Denomination> {};

TEST_P(DenominationSession, SetOnTheMenuItRulesTheCreditShownAndTheMoneyBookedInTheNextGame)
{
    const Denomination& d = GetParam();
    MoneyInvariant invariant(tdb.Path(), kClient);
    sim.Control("sim.goto", 0);
    RunStation([&](StationUnderTest& station) {
        OpenWithTheCard(station, keyReader, "btnPlayboard", [] { return Playboard(); });
        for (const auto& [selector, value] : d.choices)
            ASSERT_TRUE(Choose(station, selector, value)) << value;
        SaveAndKeyOut(station);
    });

    int64_t bet = 0;
    sim.Control("sim.goto", 0);
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        EXPECT_FALSE(RestartLocked(station));
        validator.InsertBill(0x63);
        ASSERT_TRUE(WaitLong([&] { return ShownCredit(station) == d.billCredits / d.coefficient; }))
            << ShownCredit(station);
        bet = LoseOnRed(station);
        EXPECT_TRUE(WaitLong([&] { return ShownCredit(station) == (d.billCredits - bet) / d.coefficient; }))
            << ShownCredit(station);
    });
    ASSERT_GT(bet, 0);
    EXPECT_EQ(bet % d.coefficient, 0) << "whole credits of the player's size";
    EXPECT_EQ(Balance(), d.billCredits - bet);
    // Money in cents through the database: the bill, and the bet.
    EXPECT_EQ(tdb.QueryInt("SELECT CREDIT_VALUE FROM MONETARY WHERE CLIENT_IP = ? AND DIRECTION = 'IN'", {kClient}),
              d.billCredits);
    EXPECT_EQ(Total("RES_TOTAL_IN"), "20.00");
    EXPECT_EQ(Total("RES_TOTAL_BETS"), Cents(bet * d.centsPerCredit));
    EXPECT_TRUE(invariant.Holds());
}

INSTANTIATE_TEST_SUITE_P(Denominations, DenominationSession, ::testing::ValuesIn(kDenominations),
                         [](const ::testing::TestParamInfo<Denomination>& info) { return info.param.name; });

// Board limits from the straight-up minimum 7 and Auto Fill, saved on the
// menu: after the restart the chips are the filled ones, a touch places the
// new minimum, and a bet stops at the new maximum.
TEST_F(SetupSession, BoardLimitsSetOnTheMenuRuleTheNextGame)
{
    PayIn(1000);
    MoneyInvariant invariant(tdb.Path(), kClient);
    sim.Control("sim.goto", 0);
    RunStation([&](StationUnderTest& station) {
        OpenWithTheCard(station, keyReader, "btnPlayboard", [] { return Playboard(); });
        Touch(Find(station, [] { return Playboard()->pBtnLimitsSetup; }));
        FillFromMinimum(station, [] { return Playboard()->pLimitsSetup; }, SDLK_7, SDL_SCANCODE_7, "140");
        SaveAndKeyOut(station);
    });

    int64_t straight = 0, red = 0, over = 0;
    sim.Control("sim.goto", 0);
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        ASSERT_TRUE(WaitForCredit(station, 1000));
        EXPECT_TRUE(WaitLong([&] {
            return Chips(station) == std::vector<std::string>{"", "7", "14", "35", "70", "140"};
        })) << ::testing::PrintToString(Chips(station));
        OpenBetsOfALoss(station);
        ChooseChip(station, 1, 7);
        Touch(BetPosition(station, false, 12, 3));
        ASSERT_TRUE(WaitLong([&] { return BetOn(station, 12, 3) > 0; }));
        straight = BetOn(station, 12, 3);
        Touch(BetPosition(station, false, 15, 7));
        ASSERT_TRUE(WaitLong([&] { return BetOn(station, 15, 7) > 0; }));
        red = BetOn(station, 15, 7);
        // The biggest chip on 17 again would pass the maximum of 140.
        ChooseChip(station, 5, 140);
        Touch(BetPosition(station, false, 12, 3));
        Touch(BetPosition(station, false, 15, 7));
        ASSERT_TRUE(WaitLong([&] { return BetOn(station, 15, 7) > red; })) << "the touches reached the board";
        over = BetOn(station, 12, 3);
        EndRound(station);
    });
    EXPECT_EQ(straight, 7);
    EXPECT_EQ(red, 28) << "red's minimum";
    EXPECT_EQ(over, 140) << "a bet past the maximum stops at it";
    EXPECT_TRUE(invariant.Holds());
}

// STAKES mode with stakes 1 and 2 on, the second filled from a straight-up
// minimum of 5: after the restart the player's denomination button moves
// to the second stake, whose limits the panel shows and whose chips and
// minimum rule the game.
TEST_F(SetupSession, StakesSetOnTheMenuAreThePlayersChoiceInTheNextGame)
{
    PayIn(1000);
    MoneyInvariant invariant(tdb.Path(), kClient);
    sim.Control("sim.goto", 0);
    RunStation([&](StationUnderTest& station) {
        OpenWithTheCard(station, keyReader, "btnPlayboard", [] { return Playboard(); });
        ASSERT_TRUE(Choose(station, [] { return Playboard()->pvsDenomiMode; }, "2"));
        for (int n : {0, 1}) {
            const auto selected = [&] {
                return OnDraw<bool>(station, [&] { return Playboard()->pBtnStake[n]->isSelected(); });
            };
            if (!selected())
                Touch(Find(station, [&] { return Playboard()->pBtnStake[n]; }));
            ASSERT_TRUE(WaitLong(selected)) << n;
        }
        Touch(Find(station, [] { return Playboard()->pBtnStakeEdit[1]; }));
        FillFromMinimum(station, [] { return Playboard()->pStakeSetup[1]; }, SDLK_5, SDL_SCANCODE_5, "100");
        SaveAndKeyOut(station);
    });

    std::string first, second;
    int64_t straight = 0;
    sim.Control("sim.goto", 0);
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        ASSERT_TRUE(WaitForCredit(station, 1000));
        OpenBetsOfALoss(station);
        const auto limits = [&] {
            return OnDraw<std::string>(station, [&] {
                const TStyleButton2* shown = Panel(station)->pBtnDenomiPlus;
                return shown != nullptr ? shown->getCaption() + " / " + shown->getCaption2() : std::string();
            });
        };
        const std::vector<std::string> secondChips{"", "5", "10", "25", "50", "100"};
        EXPECT_NE(Chips(station), secondChips) << "the first stake's chips at the start";
        first = limits();
        Touch(Find(station, [&] { return Panel(station)->pBtnDenomi; }));
        EXPECT_TRUE(WaitLong([&] { return Chips(station) == secondChips; }))
            << ::testing::PrintToString(Chips(station));
        second = limits();
        ChooseChip(station, 1, 5);
        Touch(BetPosition(station, false, 12, 3));
        ASSERT_TRUE(WaitLong([&] { return BetOn(station, 12, 3) > 0; }));
        straight = BetOn(station, 12, 3);
        EndRound(station);
    });
    EXPECT_NE(first, second);
    EXPECT_NE(second.find("Max Bet: 100"), std::string::npos) << second;
    EXPECT_EQ(straight, 5);
    EXPECT_EQ(Balance(), 1000 - 5);
    EXPECT_TRUE(invariant.Holds());
}

// A second jackpot level switched on on the jackpot page of a station that
// is its own jackpot controller: the save asks for the restart, and after it
// the player's panel shows both levels.
TEST_F(SetupSession, AJackpotLevelSwitchedOnOnTheMenuShowsInTheNextGame)
{
    Setting("JACKPOT_AVAILABLE", "2");
    Setting("JACKPOT_ENABLE", "1");
    Setting("ROULETTE_NAME", "ROULETTE_J");
    const auto silver = [](StationUnderTest& station) {
        return OnDraw<bool>(station, [&] {
            auto* panel = dynamic_cast<TBottomPanelKORVA*>(Panel(station));
            return panel != nullptr && Centre(panel->pJackpotSilverFrame).x >= 0 && panel->plPotValue2 != nullptr;
        });
    };
    sim.Control("sim.goto", 0);
    RunStation([&](StationUnderTest& station) {
        const auto page = [] { return SetupMenu() != nullptr ? SetupMenu()->pJackpotConfig : nullptr; };
        OpenWithTheCard(station, keyReader, "btn19", page);
        EXPECT_FALSE(silver(station)) << "one level at the start";
        Touch(Find(station, [&] { return page()->pBtnSelectJackpot[1]; }));
        ASSERT_TRUE(WaitLong([&] { return OnDraw<int>(station, [&] { return page()->JackpotEnabled; }) == 2; }));
        Touch(Find(station, [&] { return page()->pBtnOK; }));
        EXPECT_TRUE(WaitLong([&] { return RestartLocked(station); })) << "a new level count asks for a restart";
        keyReader.Card("");
    });
    EXPECT_EQ(tdb.QueryString("SELECT ATTR_STRING_VALUE FROM CONFIGURATION WHERE CLIENT_IP = 'GLOBAL' AND "
                              "ATTR_NAME = 'JACKPOT_ENABLE'"),
              "2");

    sim.Control("sim.goto", 0);
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        EXPECT_FALSE(RestartLocked(station));
        EXPECT_TRUE(WaitLong([&] { return silver(station); })) << "the second level on the player's panel";
    });
}

// A coin channel saved on the coins page: the coin board takes its channels
// only when it loads, so the save asks for the restart, and the page says so.
TEST_F(SetupSession, ASavedCoinSettingAsksForARestart)
{
    CoinsBoard board;
    Setting("COIN_SYS_TYPE", std::to_string(TMoneyAcceptor::COIN_HOPPER_BOARD));
    Setting("COIN_SYS_PORT", board.Path());
    RunStation([&](StationUnderTest& station) {
        const auto machine = [] { return SetupMenu() != nullptr ? SetupMenu()->pMachineConfig : nullptr; };
        const auto coins = [&]() -> TCoinsConfig* {
            return machine() != nullptr ? static_cast<TCoinsConfig*>(machine()->pCoinsSetup) : nullptr;
        };
        OpenWithTheCard(station, keyReader, "btnMachine", machine);
        Touch(Find(station, [&] { return machine()->pBtnCoins; }));
        ASSERT_TRUE(WaitLong([&] { return OnDraw<bool>(station, [&] { return coins()->isVisible(); }); }));
        EXPECT_FALSE(RestartLocked(station));
        ASSERT_TRUE(Choose(station, [&] { return coins()->pvsCoinChannel[0]; }, "50"));
        Touch(Find(station, [&] { return coins()->pBtnOK; }));
        EXPECT_TRUE(WaitLong([&] { return RestartLocked(station); })) << "the save asks for no restart";
        std::vector<std::string> message;
        EXPECT_TRUE(WaitLong([&] {
            message = OnDraw<std::vector<std::string>>(station, [&]() -> std::vector<std::string> {
                TMessageBox* box = coins()->pMessageBox;
                if (!box->isVisible())
                    return {};
                return {box->GetCellCaption(0, 1), box->GetCellCaption(0, 2), box->GetCellCaption(0, 3)};
            });
            return !message.empty();
        }));
        EXPECT_EQ(message, (std::vector<std::string>{"PARAMETERS SAVED!", "You must RESTART THE GAMING MACHINE",
                                                     "for the changes to take effect."}));
        keyReader.Card("");
    });
    EXPECT_EQ(tdb.QueryString("SELECT ATTR_STRING_VALUE FROM CONFIGURATION WHERE ATTR_NAME = 'COIN_1_VALUE'"), "50");
}

} // namespace
} // namespace station_test
