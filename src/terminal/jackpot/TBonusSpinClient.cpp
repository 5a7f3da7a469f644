/*
 * Pays an extra win on top of a round's win when the master has declared the round a bonus-spin
 * game. A one-second timer polls the master link and keeps the flag and the suggested percentage.
 * When the round's wins are calculated, the listener reads those kept values, books the bonus in a
 * database task and, once it is paid, writes game events and raises "BonuSpinWon". Load has to
 * succeed first, because the win handler uses the client and the database manager without testing
 * them. The timer runs in either case, but the round listeners exist just when the setting was on
 * at load.
 */
#include "terminal/jackpot/TBonusSpinClient.h"

#include "MyUtilsTime.h"
#include "RollbackTransaction.h"
#include "TActionAdapters.h"
#include "TAnyGameClient.h"
#include "TApplication.h"
#include "TDBManager.h"
#include "TLogManager.h"
#include "TTaskAdapters.h"
#include "calclient/calclient_drv.h"
#include "terminal/round/TBets.h"
#include "terminal/jackpot/TJackpotClient.h"

using tavik_sdl2::pApp;
using tavik_sdl2::logman::WriteLog;

TBonusSpinClient::TBonusSpinClient() = default;

TBonusSpinClient::~TBonusSpinClient()
{
    // The application's handlers and timed tasks point at this object, so they have to go before
    // it does; a later tick or action would otherwise call into a destroyed module.
    if (pApp) {
        pApp->UnregisterAllActionHandlersByRelatedObject(this, true);
        pApp->RemoveTimedTasksOf(this);
    }
}

int64_t TBonusSpinClient::Bonus(int percent, int64_t wonCredits)
{
    if (percent <= 0 || wonCredits <= 0)
        return 0;
    // The product is formed in 128 bits because it can pass the 64-bit range before the division.
    // Dividing last loses less than one credit: 15 percent of 250 is 3750 / 100 = 37.
    const __int128 bonus = static_cast<__int128>(percent) * wonCredits / 100;
    // A percentage above 100 can still exceed 64 bits after the division, so the result is capped
    // instead of wrapping.
    return bonus > INT64_MAX ? INT64_MAX : static_cast<int64_t>(bonus);
}

int TBonusSpinClient::Load(void*)
{
    using tavik_sdl2::TActionHandler;
    // Fails before any timer or listener is registered, so a failed load leaves nothing behind in
    // the application.
    if (!FindRoundModules(pDBMngr, pClient, pSA, pBets, MasterLink))
        return -1;
    Enable();
    tavik_sdl2::TAppParam* enable =
        pApp->GetParam("BONUSSPIN_ENABLE", tavik_sdl2::PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_CACHE);
    BonuSpinEnable = enable != nullptr && enable->AsInteger(0) != 0;

    pApp->AddTimedTask(new tavik_sdl2::TtthMember<TBonusSpinClient, int>(this, &TBonusSpinClient::OnUpdateTimer, 1000,
                                                                          tavik_sdl2::TTimedTaskHandler::ENDLESS,
                                                                          "TBonusSpinClient::OnUpdateTimer, 1000"),
                       tavik_sdl2::TASK_NORMAL);
    if (BonuSpinEnable) {
        WriteLog(0x903, 0, "BonusSpin is ENABLED.");
        pApp->AddActionListener("SAOpenBetsEnter",
                                new tavik_sdl2::TahMember<TBonusSpinClient, int>(this, &TBonusSpinClient::OnBetsOpen,
                                                                                 TActionHandler::ahtExecuteEndless),
                                tavik_sdl2::ACTION_DRAW);
        pApp->AddActionListener("ClientAfterBet",
                                new tavik_sdl2::TahMember<TBonusSpinClient, int>(this, &TBonusSpinClient::OnPlayerBet,
                                                                                 TActionHandler::ahtExecuteEndless),
                                tavik_sdl2::ACTION_NORMAL);
        pApp->AddActionListener("SACalculateWinsExit",
                                new tavik_sdl2::TahMemberLarge<TBonusSpinClient>(
                                    this, &TBonusSpinClient::OnWinsCalculated, nullptr, TActionHandler::ahtExecuteEndless),
                                tavik_sdl2::ACTION_NORMAL);
        pApp->AddActionListener("SAGameInitExit",
                                new tavik_sdl2::TahMember<TBonusSpinClient, int>(this, &TBonusSpinClient::OnNewGameStart,
                                                                                 TActionHandler::ahtExecuteEndless),
                                tavik_sdl2::ACTION_NORMAL);
    } else {
        WriteLog(0x903, 0, "BonusSpin is DISABLED.");
    }
    LastMultiplyPercent = 0;
    BonusSpinSuggestedPercent = 0;
    BonusCredit = 0;
    return 0;
}

int TBonusSpinClient::OnUpdateTimer()
{
    void* link = MasterLink ? MasterLink() : nullptr;
    IsBonusSpinGame = calclientdrv::IsBonusSpinGame(link) != 0;
    BonusSpinSuggestedPercent = calclientdrv::GetBonusSpinSuggestedMultiplicatorPercent(link);
    return 0;
}

void TBonusSpinClient::OnWinsCalculated(std::string, void* actionData, void*)
{
    // The data pointer is no address here: the won credits travel in its value.
    const int64_t won = static_cast<int64_t>(reinterpret_cast<intptr_t>(actionData));
    if (!IsBonusSpinGame || won <= 0)
        return;
    // A small win can truncate to nothing: 5 percent of 19 is 95 / 100 = 0, and no booking is
    // tried.
    BonusCredit = Bonus(BonusSpinSuggestedPercent, won);
    if (BonusCredit <= 0)
        return;
    const long gameID = RoundGameID ? RoundGameID() : 0;
    TAnyGameClient* client = pClient;
    const int64_t bonus = BonusCredit;
    const int result = pDBMngr->ExecuteSync<int>(
        [client, bonus, gameID](TGameDBSrv*, IBPP::Statement&, IBPP::Transaction&) -> int {
            TBalanceManager* balance = client->BalanceManager();
            // A missing balance manager gives -1 and so takes the same path as a refused payment.
            const int64_t paid =
                balance ? balance->WinCreditsPayin(TBalanceManager::SOURCE_BONUS_SPIN_WIN, bonus, 0) : -1;
            if (paid != 0) {
                WriteLog(7, static_cast<uint64_t>(gameID),
                         "BonuSpinCalculate. Can not execute transfer_credit for wins. Result=%d",
                         static_cast<int>(paid));
                throw RollbackTransaction("Cannot transfer credits");
            }
            client->PollCredits(true);
            return 0;
        },
        1, 0, false, true, false);
    // Events and "BonuSpinWon" follow just a result of 0, so a bonus that was not booked is not
    // announced.
    if (result != 0)
        return;
    LastMultiplyPercent = BonusSpinSuggestedPercent;
    tavik_sdl2::TAppParam* currency =
        pApp->GetParam("BILL_CURRENCY", tavik_sdl2::PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_CACHE);
    pClient->PushGameEvent("BonusSpin:Time: " + MyUtils::GetCurrentTimeStampString() +
                               " GameID: " + MyUtils::int2str(gameID),
                           nullptr, 0);
    pClient->PushGameEvent("BonusSpin:WIN amount: " + MyUtils::currency2string(pClient->CreditToMoney(BonusCredit)) +
                               " " + (currency ? currency->AsString() : std::string()),
                           nullptr, 0);
    pClient->PushGameEvent("", nullptr, 0);
    pApp->GenerateAction("BonuSpinWon", reinterpret_cast<void*>(static_cast<intptr_t>(BonusCredit)));
}
