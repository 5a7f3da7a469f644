// The station's modules in their fixed order, the start of the run on both
// threads, and what the application does while the station runs: the event
// pump with the service keys, the log copy, the wheel commands.
#include <fcntl.h>
#include <linux/usbdevice_fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <ctime>
#include <fstream>

#include "MyUtilsFiles.h"
#include "MyUtilsTime.h"
#include "terminal/keys/TAdminKeySystem.h"
#include "terminal/round/TBets.h"
#include "terminal/jackpot/TBonusSpinClient.h"
#include "terminal/meters/TCounterSystem.h"
#include "TFileCmdSrv.h"
#include "terminal/gameflow/TGameSA.h"
#include "terminal/jackpot/TJackpotClient.h"
#include "TLangMessages.h"
#include "terminal/app/TBoardLayouts.h"
#include "terminal/gui/player/TPlayboard.h"
#include "TRNGManager.h"
#include "terminal/app/TRouletteStandaloneApp.h"
#include "terminal/app/TMoneyWiring.h"
#include "terminal/app/TStationWiring.h"
#include "terminal/round/TRouletteStandaloneClient.h"
#include "TTaskAdapters.h"
#include "terminal/gui/system/TTerminalLoader.h"
#include "Ticks.h"
#include "calclient/calclient_cmd.h"
#include "calclient/calclient_drv.h"
#include "components/TextFileSetting.h"
#include "terminal/drv/HID/THumanInputDevices.h"
#include "terminal/drv/console/TConsole.h"
#include "terminal/drv/money/TMoneyAcceptor.h"
#include "terminal/drv/system/TSystemDevices.h"
#include "terminal/drv/console/TConsole.h"
#include "terminal/gui/system/TSystemGUI.h"

using namespace tavik_sdl2;

namespace {

constexpr int kGlobalMode = PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GLOBAL;
constexpr int kGroupMode = PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GROUP;

struct ActionSound {
    const char* action;
    const char* file;
};

constexpr ActionSound kActionSounds[] = {
    {"PowerUP", "intro.wav"},
    {"BonuSpinWon", "bonus_spin_win.wav"},
    {"BetsBigWin", "win_3.wav"},
    {"BetsGoodWin", "win_2.wav"},
    {"BetsPlainWin", "win_1.wav"},
    {"ClientAfterBet", "bets_close.wav"},
    {"ClientNotEnoughCreditNoneGiven", "bet_place_error.wav"},
    {"ClientLockOnNoneGiven", "bet_place_error.wav"},
    {"ClientBetsDeniedNoneGiven", "bet_place_error.wav"},
    {"ClientBetsLimited", "bet_place_error.wav"},
    {"OnTableTrackToggle", "view_change.wav"},
    {"OnErrorPayIN", "wrong.wav"},
    {"OnErrorPayOUT", "wrong.wav"},
};

std::string CacheText(TApplication* app, const char* name)
{
    TAppParam* p = app->GetParam(name, PARAM_CACHE);
    return p != nullptr ? p->AsString() : std::string();
}

} // namespace

int TRouletteStandaloneApp::Register(TAppModule* module, const char* name, bool load)
{
    // With init data the framework loads the module at once.
    return module->Init(this, name, load ? static_cast<void*>(this) : nullptr, -1);
}

int TRouletteStandaloneApp::LoadSystem()
{
    LoadDBConfiguration();
    // The master-PC file settings of the operator pages run their scripts
    // through the system link of the current master.
    TextFileSetting::SetRemoteExecutor([](const std::string& script, int timeoutMs) {
        return calclientdrv::ExecuteBashScript(TRNGManager::GetSystemRPC(), script,
                                               static_cast<unsigned int>(std::max(timeoutMs, 0)));
    });

    Mute();
    OpenAudio();
    SetAudioPath(CacheText(this, "WorkingDir") + "/AUDIO/");
    LoadSoundEffect("bet_place_error.wav", 0, false);
    if (TerminalFlavour != FYO_FLAVOUR)
        LoadSoundEffect("bet_place_normal.wav", 0, false);
    for (const ActionSound& s : kActionSounds)
        SetActionSound(s.action, s.file);

    TAppParam* volume = GetOrSetParam("PLAYBACK_VOLUME", "75", "Playback Volume",
                                      "Volume of sound for the game and sound effects on the station. A value of 0-100.",
                                      kGlobalMode);
    int64_t level = volume != nullptr ? volume->AsInteger(75) : 75;
    if (level < 0 || level > 100)
        level = 75;
    // Relative to the station's folder, as the installation places it.
    MyUtils::ExecAsync({"./set_audio_volume_terminal.sh", std::to_string(level)});
    SetParam("USER_PLAYBACK_VOLUME", static_cast<int>(level), PARAM_CACHE);

    char now[32];
    time_t t = time(nullptr);
    struct tm local {};
    localtime_r(&t, &local);
    strftime(now, sizeof now, "%F %R", &local);
    WriteLog(3, 0, "*** %s POWER_ON V%s (curr.time %s)***", ClientID().c_str(), SOFTWARE_VERSION, now);

    TAppParam* decimal = GetOrSetParam("SYSTEM_DECIMAL_SEPARATOR", ",", "Decimal Separator",
                                       "Decimal separator, max one character", kGlobalMode);
    TAppParam* thousands = GetOrSetParam("SYSTEM_THOUSAND_SEPARATOR", ".", "Thousand Separator",
                                         "Thousand separator, max one character", kGlobalMode);
    TAppParam* group = GetOrSetParam("SYSTEM_THOUSAND_GROUP_BY", "3", "Thousand Group", "", kGlobalMode);
    // "NONE" on the playboard page stores an empty thousands separator.
    MyUtils::SetSeparators(decimal != nullptr ? decimal->AsString() : std::string(),
                           thousands != nullptr ? thousands->AsString() : std::string(),
                           static_cast<int>(group != nullptr ? group->AsInteger(3) : 3));
    TAppParam* places = GetOrSetParam("SYSTEM_CURRENCY_DECIMAL_PLACES", "2", "Currency Decimal Places", "", kGlobalMode);
    MyUtils::currency_decimal_places = static_cast<int>(places != nullptr ? places->AsInteger(2) : 2);
    TAppParam* locale = GetOrSetParam("SYSTEM_LOCALE", "C", "System Locale", "", kGroupMode);
    MyUtils::UpdateLocale(locale != nullptr ? locale->AsString() : std::string("C"));

    pClient = new TRouletteStandaloneClient();
    pClient->WireMoneyEngine = [this](TStandaloneBalanceManager& money) { WireMoneyToStation(money, *this); };
    if (Register(pClient, "GameClient1", false) != 0)
        return -1;
    pSystemDevices = new TSystemDevices();
    pSystemDevices->WireOnline = [this](TStationSAS& sas) { WireStationSAS(sas, *this); };
    if (Register(pSystemDevices, "SystemDevices1", false) != 0)
        return -1;
    if (Register(new TLangMessages(), "LangMessages1", true) != 0)
        return -1;
    auto* meters = new TCounterSystem();
    WireMeterBoard(*meters, *this);
    if (Register(meters, "CounterSystem1", true) != 0)
        return -1;
    pBets = new TBets();
    if (Register(pBets, "Bets1", false) != 0)
        return -1;
    // The style's board "BoardGraphics1", before the playboard that bets on
    // it; the player panel loads it with the screens.
    if (pGUI != nullptr && boardlayouts::Create(TerminalFlavour)->Init(this, "BoardGraphics1", nullptr, -1) != 0)
        return -1;
    pPlayboard = new TPlayboard();
    if (Register(pPlayboard, "Playboard1", false) != 0)
        return -1;
    pMoneyAcceptor = new TMoneyAcceptor();
    if (Register(pMoneyAcceptor, "MoneyAcceptor1", false) != 0)
        return -1;
    pAdminKeySystem = new TAdminKeySystem();
    if (pHID != nullptr)
        WireKeyReaders(*pAdminKeySystem, *pHID);
    if (Register(pAdminKeySystem, "AdminKeySystem1", true) != 0)
        return -1;
    WireMoneyDevices(*pMoneyAcceptor, *this);
    WireDoorKeys(*pSystemDevices, *pAdminKeySystem);
    if (auto* console = dynamic_cast<TConsole*>(GetModuleByName("GUIConsole1")))
        WireConsole(*console, *this);
    pAdminKeySystem->Disable();
    pGameSA = new TGameSA();
    if (Register(pGameSA, "GameSA1", true) != 0)
        return -1;
    // The jackpot and the bonus spin book under the round the client registered.
    TRouletteStandaloneClient* client = pClient;
    auto roundGameID = [client] { return client->RegisteredGameID; };
    auto* jackpot = new TJackpotClient();
    jackpot->RoundGameID = roundGameID;
    if (Register(jackpot, "JackpotClient1", true) != 0)
        return -1;
    if (TerminalFlavour == PERUX_FLAVOUR) {
        auto* bonus = new TBonusSpinClient();
        bonus->RoundGameID = roundGameID;
        if (Register(bonus, "BonusSpinClient1", true) != 0)
            return -1;
    }
    // The station plays on without file commands.
    auto* files = new TFileCmdSrv();
    WireFileCommands(*files, *this);
    if (Register(files, "FileCommandService1", true) != 0)
        WriteLog(3, 0, "FileCommandService did not load.");

    if (StartGivenUp())
        return -1;
    pClient->Load(nullptr);
    pBets->Load(nullptr);
    int devices = pSystemDevices->Load(nullptr);
    if (devices != 0)
        WriteLog(3, 0, "*** SYSTEM DEVICES FAILED TO LOAD : %d ***", devices);
    else
        WriteLog(0, "System Devices loaded successfully!");

    if (!CacheText(this, "USBDeviceReset").empty())
        AddTimedTask(new TtthMember<TRouletteStandaloneApp, void>(this, &TRouletteStandaloneApp::ResetUSBDevice, 60000,
                                                                  TTimedTaskHandler::ENDLESS,
                                                                  "TRouletteStandaloneApp::ResetUSBDevice,60000"),
                     TASK_NORMAL);
    WriteLog(0, "USB reset OK");
    StartTerminalSH();

    AddEventListener(pAdminKeySystem);
    AddEventListener(pMoneyAcceptor);
    AddEventListener(pSystemDevices);
    pSystemDevices->Open();
    // Loaded here, on the logic thread, rather than by the GUI on the draw
    // thread.
    if (pPlayboard->Load(nullptr) == 0) {
        pPlayboard->Enable();
        AddEventListener(pPlayboard);
    }

    if (mPowerStateAtStart == "POWER_ON") {
        // Still "POWER_ON": the run before was killed or lost its power. The
        // line goes to the station's event log the attendant reads.
        WriteLog(4, 0, "Improper shutdown: the last run did not end in order (killed or power lost).");
        GenerateAction("PowerFailureImproperShutdown", nullptr, ACTION_ANY);
    }
    WriteLog(0, "Load System OK");
    if (StartGivenUp())
        return -1;

    // The player screen is built while the master's time is awaited: the
    // link brings it with its first poll, seconds after it connects.
    mClockAskedAt = tavik_sdl2::GetTicks();
    AddTimedTask(new TtthMemberLarge<TRouletteStandaloneApp, void>(this, &TRouletteStandaloneApp::MasterClockTurn, 50,
                                                                   TTimedTaskHandler::ENDLESS, nullptr,
                                                                   "TRouletteStandaloneApp::MasterClockTurn"),
                 TASK_THREAD_SAFE);
    return 0;
}

void TRouletteStandaloneApp::MasterClockTurn(TTimedTaskHandler* task, void*)
{
    if (LookForMasterClock(mClockAskedAt))
        task->Invalidate(true);
}

bool TRouletteStandaloneApp::LookForMasterClock(uint32_t askedAt)
{
    // Init's question has had the modules' load to be answered.
    if (mClockAsk.joinable())
        mClockAsk.join();
    RNGDataPtr current = TRNGManager::GetCurrent();
    const time_t master = calclientdrv::CurrentTimestamp(current ? current->pRPC : nullptr);
    if (master <= 100) {
        if (!MyUtils::IsTime(askedAt, 5000, false))
            return false;
        // The clock is left as it is: no time of the master's to set.
        WriteLog(4, "Can not fetch time from master!");
    } else {
        WriteLog(0, "TimeOnMaster fetch OK");
        if (!OwnsSystemClock()) {
            WriteLog(0, "The machine's clock is not the station's: left as it is");
        } else if (SyncClock(master, time(nullptr))) {
            struct tm t {};
            gmtime_r(&master, &t);
            WriteLog(4, 0, "Setting localtime to %02d.%02d.%04d %02d:%02d", t.tm_mday, t.tm_mon + 1,
                     t.tm_year + 1900, t.tm_hour, t.tm_min);
        }
    }
    WriteLog(0, "Set localtime OK");
    return true;
}

bool TRouletteStandaloneApp::SetupGraphics()
{
    // A terminating signal during the start: the screen is not built (the
    // signal's end is under way), or its build stops at the step it is in.
    if (EndRequested())
        return false;
    auto* loader = pGUI != nullptr ? dynamic_cast<TTerminalLoader*>(pGUI->Loader()) : nullptr;
    if (loader != nullptr)
        loader->StopTheBuildOnEnd(true);
    int built = -1;
    try {
        built = pGUI != nullptr ? pGUI->LoadGUI() : -1;
    } catch (const TStartAbandoned&) {
        WriteLog(4, 0, "The player screen was not built: the station ends.");
        return false;
    }
    if (loader != nullptr)
        loader->StopTheBuildOnEnd(false);
    if (built != 0) {
        // Nothing else of the start-up may use a screen half built.
        std::printf("Cannot start Gaming Machine Terminal: the player screen could not be loaded.\n");
        WriteLog(5, 0, "The player screen could not be loaded: the station stops.");
        terminate(DEFAULT, false);
        return false;
    }
    // The board's listener goes after the overlays the GUI has just added:
    // the help pages and the screen saver take their touches first.
    if (pPlayboard != nullptr && pPlayboard->IsEnabled())
        AddEventListener(pPlayboard);
    if (pHID != nullptr) {
        // The calibration screen is one of the GUI's components, hidden.
        pGUI->AddComponent(pHID);
        pHID->Load(nullptr);
        pHID->SetRouletteClient();
        pHID->SaveCalibration();
    }
    if (pAdminKeySystem != nullptr)
        pAdminKeySystem->Enable();
    if (pGameSA != nullptr)
        AddTimedTask(new TtthMember<TStateAutomat, int>(pGameSA, &TStateAutomat::Poll, 300, TTimedTaskHandler::ENDLESS,
                                                        "TStateAutomat::Poll, 300"),
                     TASK_NORMAL);
    return true;
}

void TRouletteStandaloneApp::Startup()
{
    // POWER_STATE becomes "POWER_ON" in the database application as the run starts.
    if (TerminalFlavour != FYO_FLAVOUR && pGUI != nullptr)
        pGUI->ShowMessage("Roulette client program [RCP]", Version(), Copyright(), 3000);
    pGUIConsole = GetModuleByName("GUIConsole1");
    if (pGUI != nullptr)
        AddEventListener(pGUI, true);
    if (pGUIConsole != nullptr)
        AddEventListener(pGUIConsole, true);
    if (pHID != nullptr)
        AddEventListener(pHID, true);
}

// ---------------------------------------------------------------- running

int TRouletteStandaloneApp::RunOnce()
{
    while (ProcessNextEvent() != 0) {
        bool escape = LastEvent.type == SDL_KEYDOWN && LastEvent.key.keysym.sym == SDLK_ESCAPE;
        if ((LastEvent.type == SDL_QUIT || escape) && !mOrderlyQuit.load()) {
            // A key or the window's close: money may be on the station.
            WriteLog(4, 0, "End request from the keyboard or the window ignored.");
            continue;
        }
        if (LastEvent.type == SDL_QUIT || escape) {
            mQuitRequested = true;
            terminate(DEFAULT, false);
            return 1;
        }
        if (LastEvent.type == SDL_KEYDOWN)
            HandleServiceKey(LastEvent);
        // The board takes a touch as it is dispatched, the widgets only in
        // the toolkit's step at the next turn: a touch queued behind a
        // chip's would bet before the chip is chosen. The rest waits for that step.
        if (LastEvent.type == SDL_MOUSEBUTTONUP)
            break;
    }
    if (pSystemDevices != nullptr)
        pSystemDevices->Poll();
    return 0;
}

bool TRouletteStandaloneApp::ServiceKeyIn() const
{
    return pAdminKeySystem != nullptr && pAdminKeySystem->IsKeyAuthenticatedAtTheMoment(false) &&
           pAdminKeySystem->KeyHasPermissionFor(SERVICE_RIGHT, 0);
}

void TRouletteStandaloneApp::HandleServiceKey(const SDL_Event& event)
{
    const SDL_Keycode key = event.key.keysym.sym;
    const bool ctrl = (event.key.keysym.mod & KMOD_CTRL) != 0;
    const bool shift = (event.key.keysym.mod & KMOD_SHIFT) != 0;
    switch (key) {
    case SDLK_F3:
        if (!ServiceKeyIn())
            return;
        ScreenRotate = !ScreenRotate;
        if (pGUI != nullptr)
            pGUI->RotateScreen(ScreenRotate);
        return;
    case SDLK_F4:
        SDL_ShowCursor(SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE ? SDL_DISABLE : SDL_ENABLE);
        Message("", "CURSOR VISIBILITY TOGGLE", "OK", 1000);
        return;
    case SDLK_F5:
        // Autoplay bets only demo credit.
        if (pClient == nullptr || !ServiceKeyIn() || pClient->GetModeOfOperation() == OM_NORMAL)
            return;
        pClient->ToggleAutoPlay();
        Message("", std::string("AUTOPLAY ") + (pClient->IsAutoPlayEnabled() ? "ENABLED" : "DISABLED"), "", 3000);
        return;
    case SDLK_F7:
        if (pHID == nullptr || !ServiceKeyIn())
            return;
        pHID->StartTouchCalibration();
        return;
    case SDLK_F9: {
        RNGDataPtr current = TRNGManager::GetCurrent();
        if (!current || current->pRPC == nullptr || !ServiceKeyIn())
            return;
        calclientdrv::ExecuteBashScriptDetach(current->pRPC,
                                              shift ? "/Caldrion/CallHome2.sh;" : "/Caldrion/CallHome.sh;");
        Message("", "CALL HOME", "OK", 1000);
        return;
    }
    case SDLK_F10:
        if (!ctrl) {
            GenerateAction("ShowFPS", nullptr, ACTION_ANY);
            return;
        }
        if (!ServiceKeyIn())
            return;
        BlankRegistration();
        AddTimedTask(new TtthMember<TApplication, void>(this, &TApplication::Quit, 1000, TTimedTaskHandler::EXECUTE_ONCE,
                                                        "TRouletteStandaloneApp::Quit,1000"),
                     TASK_NORMAL);
        return;
    case SDLK_F12:
        // The console asks for its own right.
        TConsole::Toggle();
        return;
    default:
        return;
    }
}

void TRouletteStandaloneApp::BlankRegistration()
{
    TDBManager* db = DBManager();
    if (db == nullptr)
        return;
    const int number = RegisteredInstance().Number;
    db->ExecuteSync(
        [number](TGameDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) {
            TGameDBSrv::Instance out;
            std::string description;
            srv->RegisterInstance("TERMINAL", "", "", -1, -1, "", "", "", "", number, out, description);
        },
        0, false, true, false);
}

void TRouletteStandaloneApp::Quit()
{
    mOrderlyQuit = true;
    TStandaloneApplication::Quit();
}

void TRouletteStandaloneApp::Message(const std::string& top, const std::string& centre, const std::string& bottom,
                                     uint32_t ms)
{
    if (pGUI != nullptr)
        pGUI->ShowMessage(top, centre, bottom, ms);
}

int TRouletteStandaloneApp::DrawOnce()
{
    return GUI() != nullptr ? GUI()->draw() : 1;
}

void TRouletteStandaloneApp::OnWriteLog(const std::shared_ptr<TLogEntry>& entry, int LinesToGo)
{
    // The open service console is a live view of the log. The log is
    // written outside the draw mutex; the console is written under it.
    TConsole* console = entry ? TConsole::Instance() : nullptr;
    if (console != nullptr && console->Echoing()) {
        const std::string text = entry->Message;
        Defer(
            [text] {
                TConsole* shown = TConsole::Instance();
                if (shown != nullptr && shown->isVisible())
                    shown->WriteToConsole(text);
            },
            true);
    }
    TStandaloneApplication::OnWriteLog(entry, LinesToGo);
}

TAnyGameClient* TRouletteStandaloneApp::Client() const
{
    return pClient;
}

void TRouletteStandaloneApp::ResetUSBDevice()
{
    const std::string path = CacheText(this, "USBDeviceReset");
    if (path.empty())
        return;
    WriteLog(0, 0, "TRouletteAppObject::ResetUSBDevice() - device: %s", path.c_str());
    int fd = open(path.c_str(), O_WRONLY);
    if (fd < 0)
        return;
    ioctl(fd, USBDEVFS_RESET, 0);
    close(fd);
}

void TRouletteStandaloneApp::StartTerminalSH()
{
    const std::string path = CacheText(this, "WorkingDir") + "/../../terminal_rc.sh";
    if (MyUtils::FileExists(path, true))
        MyUtils::ExecAsync({path});
}

void TRouletteStandaloneApp::MEM_INFO_2_FILE()
{
    // Written here rather than by shell lines: the folder is a setting.
    std::ofstream history(CacheText(this, "OldGamesDir") + "/mem_history", std::ios::app);
    if (!history)
        return;
    char now[64];
    time_t t = time(nullptr);
    struct tm local {};
    localtime_r(&t, &local);
    strftime(now, sizeof now, "%a %b %e %H:%M:%S %Z %Y", &local);
    history << std::string(50, '*') << '\n' << now << '\n';
    std::ifstream meminfo("/proc/meminfo");
    std::string line;
    while (std::getline(meminfo, line))
        for (const char* key : {"Mem", "High", "Cached:", "Buffers:", "malloc"})
            if (line.find(key) != std::string::npos) {
                history << line << '\n';
                break;
            }
}

// ---------------------------------------------------------------- wheel commands

namespace {

struct WheelCommand {
    const char* name;
    int (*send)(void*);
};

const WheelCommand kWheelCommands[] = {
    {"RAISE_DRUM", [](void* h) { return calclientdrv::RaiseDrum(h); }},
    {"BLOW", [](void* h) { return calclientdrv::Blow(h, 2000, 255); }},
    {"GAME_PAUSE", [](void* h) { return calclientdrv::PauseGame(h); }},
    {"GAME_RESUME", [](void* h) { return calclientdrv::ResumeGame(h); }},
    {"GAME_CONTINUE", [](void* h) { return calclientdrv::ContinueGame(h, 2); }},
    {"GAME_RESET", [](void* h) { return calclientdrv::ResetGame(h); }},
    {"OPEN_COUPOLA", [](void* h) { return calclientdrv::OpenCylinderCover(h); }},
    {"CLOSE_COUPOLA", [](void* h) { return calclientdrv::CloseCylinderCover(h); }},
    {"STOP_COUPOLA", [](void* h) { return calclientdrv::StopCylinderCover(h); }},
};

} // namespace

bool TRouletteStandaloneApp::NeedsOperatorSender(const std::string& commandName) const
{
    if (commandName == "MOTOR_SPEED")
        return true;
    for (const WheelCommand& c : kWheelCommands)
        if (commandName == c.name)
            return true;
    return TStandaloneApplication::NeedsOperatorSender(commandName);
}

bool TRouletteStandaloneApp::OnDBCommand(const DBCommand& command, const std::string& callerID)
{
    RNGDataPtr current = TRNGManager::GetCurrent();
    void* rpc = current ? current->pRPC : nullptr;
    const std::string& name = command.Command;
    for (const WheelCommand& c : kWheelCommands) {
        if (name != c.name)
            continue;
        c.send(rpc);
        WriteLog(0xA01, 0, "%s signal sent to caldrion.", c.name);
        return true;
    }
    if (name == "MOTOR_SPEED" && command.HasIntParam()) {
        const int64_t speed = command.GetIntParam();
        // The wheel takes an unsigned 16-bit speed: anything else is refused, not cut.
        if (speed < 0 || speed > 0xFFFF) {
            WriteLog(0xA04, 0, "MOTOR_SPEED_%lld refused: outside 0..65535.", static_cast<long long>(speed));
        } else {
            calclientdrv::SetMotorSpeed(rpc, static_cast<unsigned short>(speed), 255);
            WriteLog(0xA01, 0, "MOTOR_SPEED_%lld signal sent to caldrion.", static_cast<long long>(speed));
        }
    }
    return TStandaloneApplication::OnDBCommand(command, callerID);
}
