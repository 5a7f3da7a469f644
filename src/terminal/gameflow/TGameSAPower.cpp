#include "TGameSAPower.h"

#include <SDL2/SDL.h>

#include "MyUtilsFiles.h"
#include "TApplication.h"
#include "TDBManager.h"
#include "Ticks.h"

using namespace tavik_sdl2;

namespace {

// The reboot order lets the orderly end run before the PC goes down.
const std::vector<std::string> kRebootInAMinute = {"shutdown", "-r", "+1"};
const std::vector<std::string> kNetworkDown = {"ifconfig", "eth0", "down"};

bool Due(uint32_t dueAt)
{
    return static_cast<int32_t>(GetTicks() - dueAt) >= 0;
}

void NetworkDown()
{
    TDBManager* manager = pApp != nullptr ? dynamic_cast<TDBManager*>(pApp->GetModuleByName("DBManager1")) : nullptr;
    if (manager == nullptr) {
        MyUtils::ExecAsync(kNetworkDown);
        return;
    }
    // Behind every database request already queued (the power state, the
    // log rows): the network goes only once they are done or have failed.
    manager->ExecuteAsync<TGameDBSrv, void>([](TGameDBSrv*, IBPP::Statement&, IBPP::Transaction&) {},
                                            [](bool) { MyUtils::ExecAsync(kNetworkDown); }, false, false, false);
}

void NetworkDownSoon()
{
    if (pApp != nullptr)
        pApp->AddTimedTask(new TtthLambda(&NetworkDown, 1000, TTimedTaskHandler::EXECUTE_ONCE, "TGameSA::NetworkDown, 1000"),
                           TASK_NORMAL);
}

void LogPlain(const char* text)
{
    if (pApp != nullptr)
        pApp->WriteLog(TGameSA::LOG_PLAIN, 0, std::string(text));
}

} // namespace

TSAState* MakePowerState(TGameSA* sa, TGameSA::Route route)
{
    switch (route) {
    case TGameSA::Route::Shutdown: return new TStateShutdown(sa);
    case TGameSA::Route::Restart: return new TStateRestart(sa);
    case TGameSA::Route::RestartPlaystation: return new TStateRestartPlaystation(sa);
    case TGameSA::Route::PowerSave1: return new TStatePowerSave1(sa);
    case TGameSA::Route::PowerSave2: return new TStatePowerSave2(sa);
    case TGameSA::Route::RegularDBService: return new TStateRegularDBService(sa);
    case TGameSA::Route::MoneyCollect: return new TStateMoneyCollect(sa);
    default: return nullptr;
    }
}

void TGameSAPowerState::WritePowerState(const char* value)
{
    if (pApp == nullptr)
        return;
    TAppParam* marker = pApp->SetParam("POWER_STATE", value, PARAM_MINE, "", "", true);
    if (marker == nullptr || marker->IsNull())
        return;
    try {
        marker->Save(TAppParam::DONT_LOG_CHANGE | TAppParam::SYNC);
    } catch (const char* text) {
        pApp->WriteLog(TGameSA::LOG_ERROR, 0, "POWER_STATE %s was not stored: %s", value, text);
    } catch (const std::exception& e) {
        pApp->WriteLog(TGameSA::LOG_ERROR, 0, "POWER_STATE %s was not stored: %s", value, e.what());
    }
}

void TGameSAPowerState::ScheduleReboot(bool networkDown)
{
    MyUtils::ExecAsync(kRebootInAMinute);
    if (networkDown)
        NetworkDownSoon();
}

// ---- shutdown of the PC

int TStateShutdown::OnEnter()
{
    SetStateID(100, std::string("ShutdownRoulette"));
    SA()->Raise("SAPowerShutdownRouletteEnter");
    LogPlain("PowerShutdown on master. Powering off playboard now.");
    WritePowerState("SHUTDOWN_ROULETTE");
    return 0;
}

int TStateShutdown::OnExecute()
{
    // One attempt, at the third poll; then the station idles until the PC goes.
    if (OnExecuteCounter != 3)
        return 0;
    MyUtils::ExecAsync({"shutdown.sh"});
    MyUtils::ExecAsync({"shutdown", "-h"});
    NetworkDownSoon();
    return 0;
}

// ---- reboot of the PC

int TStateRestart::OnEnter()
{
    SetStateID(101, std::string("RestartRoulette"));
    SA()->Raise("SAPowerRestartRouletteEnter");
    LogPlain("PowerRestart on master. Restarting playboard after about 60 secs...");
    WritePowerState("RESTART_ROULETTE");
    gamesa_db::Disconnect();
    return 0;
}

int TStateRestart::OnExecute()
{
    if (mStep > 0 && !Due(mDueAt))
        return 0;
    if (mScriptPending) {
        // The restart script once, after the wait, while the master answers.
        mScriptPending = false;
        if (SA()->Master().linkOK)
            MyUtils::ExecAsync({"restart.sh"});
        mDueAt = GetTicks() + STEP_MS;
        return 0;
    }
    ++mStep;
    ScheduleReboot(true);
    mDueAt = GetTicks() + STEP_MS;
    if (mStep == 2) {
        // The reboot falls due during this wait.
        mDueAt = GetTicks() + REBOOT_WAIT_MS;
    } else if (mStep == 3) {
        mScriptPending = true;
        mDueAt = GetTicks() + SCRIPT_WAIT_MS;
    } else if (mStep > 24) {
        MyUtils::ExecAsync({"restart.sh"});
    }
    return 0;
}

// ---- end of the station program, reboot a minute later

int TStateRestartPlaystation::OnEnter()
{
    SetStateID(102, std::string("RestartStation"));
    SA()->Raise("SAPowerRestartPlaystationEnter");
    SA()->Log(TGameSA::LOG_PLAIN, "Restarting  playboard...");
    WritePowerState("RESTART_STATION");
    return 0;
}

int TStateRestartPlaystation::OnExecute()
{
    // The program ends in order on the Escape key; the network stays up for
    // that end and goes down with the reboot.
    if (OnExecuteCounter == 1)
        ScheduleReboot(false);
    pApp->Quit();
    return 0;
}

// ---- power save

int TStatePowerSave1::OnEnter()
{
    SetStateID(103, std::string("PowerSave1"));
    WritePowerState("POWER_SAVE1");
    return 0;
}

int TStatePowerSave1::OnExecute()
{
    if (Phase() != 102)
        SA()->Back();
    return 0;
}

int TStatePowerSave1::OnExit()
{
    WritePowerState("POWER_ON");
    return 0;
}

int TStatePowerSave2::OnEnter()
{
    SetStateID(104, std::string("PowerSave2"));
    WritePowerState("POWER_LOST_RUNNING_ON_UPS");
    SA()->Raise("SAPowerPowerSave2Enter");
    return 0;
}

int TStatePowerSave2::OnExecute()
{
    if (Phase() != 103)
        SA()->Back();
    return 0;
}

int TStatePowerSave2::OnExit()
{
    SA()->Raise("SAPowerPowerSave2Exit");
    WritePowerState("POWER_ON");
    return 0;
}

// ---- the master's service

int TStateRegularDBService::OnEnter()
{
    SetStateID(105, std::string("RegularDBService"));
    SA()->Raise("SAEnterRegularDBService");
    LogPlain("Regular DBService on caldrion. Waiting...");
    return 0;
}

int TStateRegularDBService::OnExecute()
{
    Periodic("SAOnRegularDBService");
    if (Phase() != 110)
        SA()->Back();
    return 0;
}

int TStateRegularDBService::OnExit()
{
    SA()->Raise("SAExitRegularDBService");
    LogPlain("Regular DBService on caldrion completed.");
    return 0;
}

int TStateMoneyCollect::OnEnter()
{
    SetStateID(106, std::string("MoneyCollect"));
    SA()->Raise("SAEnterMoneyCollect");
    LogPlain("Money Collect mode. Waiting...");
    return 0;
}

int TStateMoneyCollect::OnExecute()
{
    Periodic("SAOnMoneyCollect");
    const int phase = Phase();
    if (phase != 120 && phase != 121 && phase != 40)
        SA()->Back();
    return 0;
}

int TStateMoneyCollect::OnExit()
{
    SA()->Raise("SAExitMoneyCollect");
    LogPlain("Money Collect mode completed. Returning to game.");
    return 0;
}
