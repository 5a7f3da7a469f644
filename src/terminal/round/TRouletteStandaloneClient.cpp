#include "terminal/round/TRouletteStandaloneClient.h"

#include "TApplication.h"
#include "TDBManager.h"
#include "TRNGManager.h"
#include "TStandaloneBalanceManager.h"
#include "terminal/meters/TCounterSystem.h"
#include "terminal/drv/money/TMoneyAcceptor.h"
#include "terminal/drv/system/TSystemDevices.h"

namespace {

// How long the end of the module waits for the requests queued before it.
constexpr uint32_t kDrainTimeoutMs = 10000;

} // namespace

TRouletteStandaloneClient::TRouletteStandaloneClient() = default;

TRouletteStandaloneClient::~TRouletteStandaloneClient()
{
    delete pBalanceManager;
}

int TRouletteStandaloneClient::Load(void* initData)
{
    // Before the base load, which already books through BalanceManager.
    tavik_sdl2::TApplication* app = pApplication != nullptr ? pApplication : tavik_sdl2::pApp;
    if (app == nullptr)
        return -1;
    if (pBalanceManager == nullptr) {
        pBalanceManager = new TStandaloneBalanceManager();
        if (WireMoneyEngine)
            WireMoneyEngine(*pBalanceManager);
        pMoneyEngine = pBalanceManager;
    }
    int result = TRouletteClient::Load(initData);
    if (result != 0)
        return result;
    // The master links the money side talks to: the current source's and the
    // master PC's.
    pBalanceManager->CurrentSourceHandle = [] {
        RNGDataPtr current = TRNGManager::GetCurrent();
        return current ? current->pRPC : nullptr;
    };
    pBalanceManager->SystemHandle = [] { return TRNGManager::GetSystemRPC(); };
    if (pBalanceManager->Load(nullptr) != 0)
        return -1;
    auto* counters = dynamic_cast<TCounterSystem*>(app->GetModuleByName("CounterSystem1"));
    auto* money = dynamic_cast<TMoneyAcceptor*>(app->GetModuleByName("MoneyAcceptor1"));
    auto* devices = dynamic_cast<TSystemDevices*>(app->GetModuleByName("SystemDevices1"));
    if (counters == nullptr || money == nullptr || devices == nullptr)
        return -1;
    pCounterSystem = counters;
    pMoneyAcceptor = money;
    pSystemDevices = devices;
    return 0;
}

int TRouletteStandaloneClient::Unload()
{
    // Requests queued before (a credit poll read back on the database
    // thread) still use the balance manager: they run before it goes.
    if (pBalanceManager != nullptr && pDBMngr != nullptr && !pDBMngr->IsInDBThread())
        pDBMngr->ExecuteSync([](TGameDBSrv*, IBPP::Statement&, IBPP::Transaction&) {}, kDrainTimeoutMs, false, false,
                             false);
    pMoneyEngine = nullptr;
    delete pBalanceManager;
    pBalanceManager = nullptr;
    TRouletteClient::Unload();
    return 0;
}

void TRouletteStandaloneClient::OnGameResult()
{
    // Only a round with a wager was a game (the played meter counts it at
    // the bets' booking).
    if (pCounterSystem != nullptr && mRoundWagered)
        pCounterSystem->IncrementCounter(cWonCredit > 0 ? METER_GAMES_WON : METER_GAMES_LOST, 1);
}

void TRouletteStandaloneClient::OnRestoreBet(int64_t credits)
{
    if (pCounterSystem != nullptr)
        pCounterSystem->IncrementWinsCounters(static_cast<uint64_t>(credits));
}
