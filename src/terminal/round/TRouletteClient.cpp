// The client module: loading, parameters, tasks, listeners, autoplay and the
// screens' small queries.
#include "terminal/round/TRouletteClient.h"

#include <cstdarg>
#include <cstdlib>

#include "MyUtilsTime.h"
#include "TApplication.h"
#include "terminal/round/TBetHistory.h"
#include "terminal/round/TBets.h"
#include "TDBManager.h"
#include "TLangMessages.h"
#include "TRNGManager.h"
#include "TRouletteDBSrv.h"
#include "TTaskAdapters.h"
#include "calclient/calclient_drv.h"
#include "terminal/drv/InputEventCodes.h"
#include "terminal/round/TBoardView.h"

using namespace tavik_sdl2;

TRouletteClient::TRouletteClient() = default;

// Repeats part of Unload for a client that is destroyed without it. After an Unload both histories
// are null, so the deletes do nothing. Timed tasks and action listeners are taken off in Unload,
// not here.
TRouletteClient::~TRouletteClient()
{
    TRouletteDBSrv::DisconnectBets(this);
    delete BetUndoRedo;
    delete GameBetHistory;
}

// Runs in a fixed order: the base module, the modules this one needs, the round's state, the
// parameters, then tasks and listeners. Any result other than 0 means the load stopped early, with
// the later members still at their earlier values.
int TRouletteClient::Load(void* initData)
{
    const int base = TAnyGameClient::Load(initData);
    if (base != 0)
        return base;
    if (!pApplication)
        return -1;
    // The casts give null both for a module that is not there and for one of another type; the one
    // check below catches either case.
    pLangMessages = dynamic_cast<TLangMessages*>(pApplication->GetModuleByName("LangMessages1"));
    pDBMngr = dynamic_cast<TDBManager*>(pApplication->GetModuleByName("DBManager1"));
    Bets = dynamic_cast<TBets*>(pApplication->GetModuleByName("Bets1"));
    // Saving and restoring the bets reach the book and this table through these.
    TRouletteDBSrv::TBetPorts bets;
    // The port captures the book pointer itself, so it is set only when there is a book; the other
    // two go through this client.
    if (TBets* book = Bets)
        bets.BookStake = [book](int x, int y) { return book->getBet(x, y); };
    bets.AddTableStake = [this](int x, int y, int credits) { AddBet(x, y, credits); };
    bets.TableStake = [this](int x, int y) { return GetBet(x, y); };
    // The ports hold this client's address, so each connection has to be ended by DisconnectBets
    // with the same pointer. It is made before the module check, so it also stands when Load
    // returns -1 just below.
    TRouletteDBSrv::ConnectBets(this, std::move(bets));
    pSA = pApplication->GetModuleByName("GameSA1");
    if (!pDBMngr || !Bets || !pLangMessages || !pSA)
        return -1;

    TAppParam* dz = pApplication->GetParam("IS_DOUBLE_ZERO", 15);
    // Any value other than 0 counts as a double-zero table and is stored as 1; without the
    // parameter the table has a single zero.
    doubleZero = (dz && dz->AsInteger(0) != 0) ? 1 : 0;
    TAppParam* kiosk = pApplication->GetOrSetParam(
        "KIOSK_MODE", "0", "Kiosk Mode",
        "If is kiosk mode enabled, bets are allowed without credit and we play with tickets.",
        PARAM_READ_MINE_OR_GROUP_WRITE_GROUP);
    mKioskMode = kiosk && kiosk->AsInteger(0) != 0;

    mlLastBetsOpenBalanceCredits = mlLastBetsCloseBalanceCredits = -1;
    cLastWonCredit = cLastBetCredit = 0;
    CurrBetX = CurrBetY = -1;
    mFunctionFinaliPending = mFunctionMagicRingPending = mFunctionSnakePending = false;

    // Can be -1 for no game, or lower when the lookup failed, so the id must not be used as a game
    // number without a check.
    RegisteredGameID = _registeredGameID();
    mLastValidGameID = RegisteredGameID;
    DenyBets();
    BettingChipValue = 0;
    WideBetValue = 0;
    // Both are null on a first load, where delete does nothing; on a repeated load this frees the
    // old histories before the pointers are overwritten. The new ones keep pointers to this client
    // and the book.
    delete BetUndoRedo;
    delete GameBetHistory;
    BetUndoRedo = new TBetHistory(this, Bets, 100);
    GameBetHistory = new TBetHistory(this, Bets, 30);
    pApplication->GenerateAction("ForceHistoryImageInCurrentGame", nullptr, ACTION_ANY);

    const int mode = PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GROUP;
    // The lambda captures locals by reference, which holds only because the call is synchronous.
    // It uses none of its three database arguments; the work goes through pApplication.
    pDBMngr->ExecuteSync(
        [&](TGameDBSrv*, IBPP::Statement&, IBPP::Transaction&) {
            // The default is only text handed to GetOrSetParam. When no parameter comes back the
            // result is 0 whatever the default says: BET_CLOSE_CHECK_TIME_SECONDS would then give
            // 0, not 5.
            auto read = [&](const char* key, const char* def, const char* caption, const char* description) {
                TAppParam* p = pApplication->GetOrSetParam(key, def, caption, description, mode);
                return p ? static_cast<long>(p->AsInteger(0)) : 0L;
            };
            IgnoreMinimalBetIfNotEnoughBalance =
                read("IGNORE_MINIMAL_BET_IF_NO_BALANCE", "0", "Ignore Minimal Bet If No Balance",
                     "Do we allow a temporary violation of the minimum bets if the player does not have the credit "
                     "to place the required amount.");
            BetsCloseCheckTimeSeconds =
                read("BET_CLOSE_CHECK_TIME_SECONDS", "5", "Bets close check time",
                     "How long after bets closed on the master, we still allow to store the bets on the client. "
                     "Time in seconds.");
            AllowBoardTrackToggle = read("ALLOW_ALLWAYS_BOARD_TRACK_TOGGLE", "1", "Allways Allow Board/Track Change",
                                         "Do we allow table/track view switching when bets are not compatible.");
            mDisableClearAllAfterBlow = read("DISABLE_CLEAR_ALL_AFTER_BLOW", "1", "Disable ClearAll after blow",
                                             "Turn off ClearAll when the ball is already blown.");
            UnlockPlayboard();
            pAutoPlayTask = new TtthMember<TRouletteClient, void>(this, &TRouletteClient::AutoPlay, 1000,
                                                                  TTimedTaskHandler::ENDLESS,
                                                                  "TRouletteClient::AutoPlay, 1000");
            // The task is switched on or off before it is added, so that autoplay which is off is
            // not scheduled as running first.
            if (read("AUTOPLAY_ENABLED", "0", "Auto play",
                     "Should the client automatically place bets. Used only for testing DEFAULT = 0") != 0)
                pAutoPlayTask->Enable();
            else
                pAutoPlayTask->Disable();
            pApplication->AddTimedTask(pAutoPlayTask, TASK_NORMAL);
        },
        0, false, true, false);

    mFlagOnPowerUpShowVirtualCreditCoeficient = 1;
    // The pointer is kept because Unload removes the task through it, and because a pending group
    // command starts this timer.
    pPendingFunctionClearTimer = pApplication->AddTimedTask(
        new TtthMember<TRouletteClient, void>(this, &TRouletteClient::OnFunctionPendingClear, 5000,
                                              TTimedTaskHandler::ENDLESS,
                                              "TRouletteClient::OnFunctionPendingClear, 5000"),
        TASK_NORMAL);
    // This adapter passes the task and a user pointer to the handler, here null, which is why
    // OnLateralWidthReset takes two arguments.
    pLateralTimer = pApplication->AddTimedTask(
        new TtthMemberLarge<TRouletteClient, int>(this, &TRouletteClient::OnLateralWidthReset, 1100,
                                                  TTimedTaskHandler::ENDLESS, nullptr,
                                                  "TRouletteClient::OnLateralWidthReset, 1100"),
        TASK_NORMAL);
    mLateralWidth = 1;

    // The listeners are endless: an error can come and go many times, and each time the client is
    // disabled and enabled again. Unload removes them all by their related object, this client.
    pApplication->AddActionListener(
        "SAEnterError", new TahMember<TRouletteClient, void>(this, &TRouletteClient::Disable, TActionHandler::ahtExecuteEndless),
        ACTION_NORMAL);
    pApplication->AddActionListener(
        "SAExitError", new TahMember<TRouletteClient, void>(this, &TRouletteClient::Enable, TActionHandler::ahtExecuteEndless),
        ACTION_NORMAL);
    // This pair brackets the closing of the bets: OnBetsClosing runs on entry and OnBetsFinal on
    // exit, when late bets can no longer change the figures.
    pApplication->AddActionListener(
        "SABetsClosingEnter",
        new TahMember<TRouletteClient, int>(this, &TRouletteClient::OnBetsClosing, TActionHandler::ahtExecuteEndless),
        ACTION_NORMAL);
    pApplication->AddActionListener(
        "SABetsClosingExit",
        new TahMember<TRouletteClient, int>(this, &TRouletteClient::OnBetsFinal, TActionHandler::ahtExecuteEndless),
        ACTION_NORMAL);
    mCountBettingClear = 0;
    Enable();
    OnEnable();
    return 0;
}

// Cuts off whatever can call into this client before freeing what those calls use: first the bet
// ports, then tasks and listeners, and the histories last. Pointers are nulled on the way, so a
// second call or the destructor finds nothing left to free.
int TRouletteClient::Unload()
{
    TRouletteDBSrv::DisconnectBets(this);
    if (pApplication) {
        // The loop goes over the addresses of the members so that it can null them. A task can be
        // null here when Load stopped before creating it.
        for (TTimedTaskHandler** task : {&pAutoPlayTask, &pPendingFunctionClearTimer, &pLateralTimer})
            if (*task) {
                pApplication->RemoveTimedTask(*task, true);
                *task = nullptr;
            }
        pApplication->UnregisterAllActionHandlersByRelatedObject(this, true);
    }
    delete BetUndoRedo;
    BetUndoRedo = nullptr;
    delete GameBetHistory;
    GameBetHistory = nullptr;
    return 0;
}

void TRouletteClient::OnEnable()
{
    logman::WriteLog(1, static_cast<uint64_t>(RegisteredGameID), std::string("GameClient Enabled."));
}

void TRouletteClient::OnDisable()
{
    logman::WriteLog(1, static_cast<uint64_t>(RegisteredGameID), std::string("GameClient Disabled."));
}

// Plays one random turn, and nothing while bets are closed. The draws are a from 0 to 25 and b
// from 0 to 8. With a = 12 and b = 3 it posts 210, 212 and 217, then the closing event with 12 and
// 3.
void TRouletteClient::AutoPlay()
{
    if (!AreBetsAllowed() || !pApplication)
        return;
    const int a = static_cast<int>(random() % 26);
    const int b = static_cast<int>(random() % 9);
    // The number travels in the pointer value itself, so there is no memory to own or free; the
    // receiver must cast it back and never dereference it.
    auto key = [&](intptr_t k) {
        pApplication->PostSDLUserEvent(inputcode::KEY_PRESS, reinterpret_cast<void*>(k), reinterpret_cast<void*>(k));
    };
    if (a % 10 == 0) key(222);
    if (a % 14 == 0) key(118);
    if (a % 12 == 0) key(210);
    if (a % 6 == 0) key(212);
    if (a % 13 == 0) key(214);
    if (a % 4 == 0 && b % 2 == 1) key(217);
    if (a % 5 == 0 && b % 4 == 0) key(218);
    // The last condition keeps 230 and 217 out of the same turn: a = 2 with b = 1 posts 230, a = 4
    // with b = 1 posts 217.
    if (a % 2 == 0 && b % 2 == 1 && a % 4 != 0) key(230);
    if (a % 4 == 0 && b % 5 == 0) key(220);
    // Posted every turn, whichever keys went before it. Unlike those, it carries two different
    // values, a and b.
    pApplication->PostSDLUserEvent(inputcode::KEY_PRESS, reinterpret_cast<void*>(static_cast<intptr_t>(a)),
                                   reinterpret_cast<void*>(static_cast<intptr_t>(b)));
}

bool TRouletteClient::IsAutoPlayEnabled() const
{
    return pAutoPlayTask && pAutoPlayTask->IsEnabled();
}

void TRouletteClient::ToggleAutoPlay()
{
    if (!pAutoPlayTask)
        return;
    if (pAutoPlayTask->IsEnabled())
        pAutoPlayTask->Disable();
    else
        pAutoPlayTask->Enable();
}

// Reads the figure the book has stored and calculates nothing, whereas GetPossibleWinCredits has
// the book work out the win for its number. Both give 0 without a book.
int64_t TRouletteClient::GetClientMaxPossibleWin() const
{
    return Bets ? Bets->GetMaxWinCredits() : 0;
}

int64_t TRouletteClient::GetPossibleWinCredits(int winNum)
{
    return Bets ? Bets->CalculatePossibleWinCredits(winNum) : 0;
}

// Any one of three amounts is enough: credit committed to bets, the last round's bet, or the bet
// shown on screen. In kiosk mode the answer is false whatever they hold.
bool TRouletteClient::IsPlayerPresent()
{
    if (mKioskMode)
        return false;
    TBalanceManager* bm = BalanceManager();
    const int64_t committed = bm ? bm->GetBetCredit(false).Total() : 0;
    return committed > 0 || cLastBetCredit > 0 || cBetCreditGui > 0;
}

// ---- helpers ---------------------------------------------------------------------

int64_t TRouletteClient::BettableCredit()
{
    TBalanceManager* bm = BalanceManager();
    return bm ? bm->GetBettableCredit().Total() : 0;
}

int64_t TRouletteClient::BalanceTotal()
{
    TBalanceManager* bm = BalanceManager();
    return bm ? bm->GetBalance().Total() : 0;
}

int64_t TRouletteClient::CreditsToCents(int64_t credits) const
{
    return CreditToMoneyCents(credits);
}

void TRouletteClient::Raise(const char* action, void* data)
{
    if (pApplication)
        pApplication->GenerateAction(action, data, ACTION_ANY);
}

// Text beyond 1023 characters is cut. A game id of 0 or less is logged as 0, as a negative one
// would turn into a huge number in the unsigned cast.
void TRouletteClient::LogLine(uint32_t type, const char* format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    logman::WriteLog(type, static_cast<uint64_t>(RegisteredGameID > 0 ? RegisteredGameID : 0), std::string(text));
}

// The flag, when given, is written in every case, and is false when there is no application to
// play the sound.
void TRouletteClient::Sound(const char* file, bool* started)
{
    const int r = pApplication ? pApplication->PlaySound(file, -1) : 0;
    if (started)
        *started = r != 0;
}

// The view is looked up now, not at draw time, so a view set in between does not get this call.
// The function is captured by copy because it can outlive the caller's own; whatever it captures
// must stay valid until the draw.
void TRouletteClient::DeferBoard(std::function<void(TBoardView*)> call)
{
    TBoardView* board = BoardView();
    if (!board || !pApplication)
        return;
    pApplication->DeferToDraw([board, call]() { call(board); }, false);
}

void* TRouletteClient::CurrentRPC() const
{
    RNGDataPtr current = TRNGManager::GetCurrent();
    return current ? current->pRPC : nullptr;
}

std::string TRouletteClient::Money(int64_t credits)
{
    std::string text = MyUtils::currency2string(CreditToMoney(credits));
    if (pApplication) {
        TAppParam* currency = pApplication->GetParam("BILL_CURRENCY", 15);
        if (currency && !currency->IsNull())
            text += " " + currency->AsString();
    }
    return text;
}

// Phase 0 and phases 51 to 99 are errors on their own, so 50 and 100 are not. For the other phases
// the state of the server link decides.
bool TRouletteClient::IsGameError()
{
    void* rpc = CurrentRPC();
    const int phase = calclientdrv::GamePhase(rpc);
    if (phase == 0 || (phase >= 51 && phase <= 99))
        return true;
    return !calclientdrv::IsServerCommunicationOK(rpc);
}

int TRouletteClient::IsBigWin()
{
    return Bets ? Bets->isPlainWin() : 0;
}
