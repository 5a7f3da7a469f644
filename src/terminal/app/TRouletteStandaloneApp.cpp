// Start-up of the station program: the environment, the clock, the database,
// the style and the window, up to the point where the modules are created.
#include "terminal/app/TRouletteStandaloneApp.h"

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <memory>
#include <mutex>

#include "MyUtilsFiles.h"
#include "MyUtilsImages.h"
#include "MyUtilsNet.h"
#include "MyUtilsWords.h"
#include "THash.h"
#include "terminal/gameflow/TGameSA.h"
#include "TRNGManager.h"
#include "TRouletteDBSrv.h"
#include "calclient/calclient_rpc.h"
#include "terminal/drv/HID/THumanInputDevices.h"
#include "terminal/gui/system/TSystemGUI.h"
#include "components/TextFileSetting.h"

using namespace tavik_sdl2;

namespace {

// Mode 79: read mine, the group's or the global value, write the group's.
constexpr int kGroupMode = PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GROUP;
constexpr int kGlobalMode = PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GLOBAL;
constexpr int kAnyDomain = 15;

struct EnvironmentVariable {
    const char* variable;
    const char* parameter;
};

constexpr EnvironmentVariable kRequired[] = {
    {"TERMINAL_PORT", "ClientPort"}, {"TERMINAL_SSH_PORT", "ClientSSHPort"}, {"WORKING_DIR", "WorkingDir"},
    {"OLD_GAMES_DIR", "OldGamesDir"}, {"DB_SRV", "DBServer"},          {"DB_UNAME", "DBUser"},
    {"DB_PASS", "DBPass"},
};

constexpr EnvironmentVariable kFingerprints[] = {
    {"FIRMWARE_FINGERPRINT", "FirmwareMD5"},    {"FIRMWARE_SHA1", "FirmwareSHA1"},
    {"RAMPACK_1_FINGERPRINT", "Rampack1Fingerprint"}, {"RAMPACK_2_FINGERPRINT", "Rampack2Fingerprint"},
    {"MASTER_MD5", "MasterMD5"},                {"MASTER_SHA1", "MasterSHA1"},
};

// Per flavour: style folder, skin rule, IS_DOUBLE_ZERO (-1 unchanged), the
// screen and the second display (0 when the style has none).
enum SkinRule { SKIN_OEM1, SKIN_OEM2, SKIN_CONFIGURED, SKIN_OEM_ANY };
struct FlavourSetup {
    const char* folder;
    SkinRule skin;
    int doubleZero;
    int width, height, ladyWidth, ladyHeight;
};

const FlavourSetup kFlavours[] = {
    {"", SKIN_CONFIGURED, -1, 0, 0, 0, 0},            // 0: none
    {"/TRIVEXA", SKIN_OEM_ANY, -1, 1280, 1024, 1280, 720},
    {"/NARO", SKIN_OEM2, -1, 1024, 768, 0, 0},
    {"/NARO2", SKIN_OEM2, 1, 1280, 1024, 1280, 720},
    {"/PERUX", SKIN_OEM2, 0, 1280, 1024, 1280, 720},
    {"/FYO", SKIN_OEM2, 0, 1024, 768, 0, 0},
    {"/ZELK", SKIN_CONFIGURED, -1, 1024, 768, 0, 0},
    {"/KORVA", SKIN_OEM1, -1, 1920, 1080, 0, 0},
    {"/UDN", SKIN_OEM1, -1, 1920, 1080, 0, 0},
    {"/KORVA", SKIN_OEM1, -1, 1920, 1080, 0, 0},      // 9: MORVELT uses the KORVA assets
};

// A member of the backup file as text; false when the file is no object or
// the member is absent or no plain value.
bool BackupEntry(const Json::Value& file, const char* name, std::string& text)
{
    if (!file.isObject() || !file.isMember(name))
        return false;
    const Json::Value& value = file[name];
    if (value.isNull() || !value.isConvertibleTo(Json::stringValue))
        return false;
    text = value.asString();
    return true;
}

std::string BuildStamp()
{
#ifdef STATION_REVISION
    const char* revision = STATION_REVISION;
#else
    const char* revision = "dev";
#endif
    // No build time: it would make every build of this file differ.
    return std::string(TRouletteStandaloneApp::SOFTWARE_VERSION) + "-" + revision;
}

} // namespace

TRouletteStandaloneApp::TRouletteStandaloneApp()
{
    // The logic step reads the input events, which wake it when pushed, and
    // polls the devices' states (doors, online link, lamps): a poll every
    // 50 ms is soon enough for those, and an idle station sleeps between.
    SetLogicInterval(50);
}

TRouletteStandaloneApp::~TRouletteStandaloneApp()
{
    // The draw thread calls DrawOnce: it ends before this part goes.
    StopDrawThread();
    if (mClockAsk.joinable())
        mClockAsk.join();
    TextFileSetting::SetRemoteExecutor(nullptr);
}

// ---------------------------------------------------------------- the clock

time_t TRouletteStandaloneApp::FetchMasterClock(const std::string& address, int port, double timeoutSeconds)
{
    std::unique_ptr<XmlRpc::XmlRpcClient> client(calclientdrv::NewRpcClient(address, port));
    if (!client)
        return 0;
    XmlRpc::XmlRpcValue params, result;
    params.setSize(0);
    if (!calclientdrv::ExecuteTimed(*client, "GetTimestamp", params, result, timeoutSeconds) || client->isFault())
        return 0;
    // An answer of another shape is no time.
    if (result.getType() != XmlRpc::XmlRpcValue::TypeArray || result.size() < 1 ||
        result[0].getType() != XmlRpc::XmlRpcValue::TypeInt)
        return 0;
    return static_cast<time_t>(static_cast<int>(result[0]));
}

bool TRouletteStandaloneApp::SetSystemClock(time_t utc)
{
    struct tm t {};
    if (gmtime_r(&utc, &t) == nullptr || t.tm_year + 1900 < 2000 || t.tm_year + 1900 > 2100)
        return false;
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%02d%02d%02d%02d%04d.%02d", t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min,
                  t.tm_year + 1900, t.tm_sec);
    // Argument lists, no shell: the values are numbers formatted here.
    MyUtils::RunProcess({"/bin/date", "-u", stamp});
    MyUtils::RunProcess({"hwclock", "--utc", "--systohc"});
    return true;
}

bool TRouletteStandaloneApp::OwnsSystemClock()
{
    const char* owns = std::getenv("OWNS_SYSTEM_CLOCK");
    return owns == nullptr || *owns == '\0' || std::strcmp(owns, "0") != 0;
}

bool TRouletteStandaloneApp::SyncClock(time_t masterUtc, time_t localUtc)
{
    const time_t drift = masterUtc > localUtc ? masterUtc - localUtc : localUtc - masterUtc;
    return drift >= 2 && SetSystemClock(masterUtc);
}

// ---------------------------------------------------------------- Init

int TRouletteStandaloneApp::StartAndRun()
{
    if (Init() != 0) {
        // The draw thread may be drawing the loader: it ends before the
        // window and the modules go.
        StopDrawThread();
        Destroy();
        if (const int sig = ExitSignal()) {
            std::printf("========== APP ENDED BY SIGNAL %d WHILE STARTING ==========\n", sig);
            return sig;
        }
        std::printf("========== APP EXITED WITH FAILURE ==========\n");
        return -2;
    }
    Run();
    std::printf("========== APP EXITED SUCCESSFULLY ==========\n");
    return 0;
}

bool TRouletteStandaloneApp::StartGivenUp()
{
    ProcessPendingSignals();
    if (!EndRequested())
        return false;
    WriteLog(4, 0, "The start was given up: the station ends.");
    return true;
}

int TRouletteStandaloneApp::Init()
{
    std::printf("**********ROULETTE_CLIENT_INIT**************\n");
    if (LoadEnvironmentVariables() != 0) {
        std::printf("Can not read basic configuration parameters from shell environment!\n");
        std::printf("Application cannot continue\n");
        return -1;
    }

    // The master's clock is asked beside the start: the modules load
    // meanwhile, and the clock is set when the answer comes.
    // The machine's clock is left alone where it is not the station's (the
    // demo, the tests): the SAS host's time is refused there too.
    const bool ownsClock = OwnsSystemClock();
    SetParam("OwnsSystemClock", ownsClock ? "1" : "0", PARAM_CACHE);
    if (!ownsClock)
        std::printf("The machine's clock is not the station's (OWNS_SYSTEM_CLOCK=0): it is never set\n");
    mClockAsk = std::thread([address = mMasterClockAddress, port = mMasterClockPort, ownsClock] {
        if (!ownsClock)
            return;
        const time_t masterTime = FetchMasterClock(address, port, 1.0);
        if (masterTime <= 0) {
            std::printf("WARNING: Error occoured while fetching clock from master PC. Clock sinhronization failed!!!!\n");
        } else if (SyncClock(masterTime, std::time(nullptr))) {
            struct tm t {};
            gmtime_r(&masterTime, &t);
            std::printf("Setting localtime to %02d.%02d.%04d %02d:%02d\n", t.tm_mday, t.tm_mon + 1, t.tm_year + 1900,
                        t.tm_hour, t.tm_min);
        }
    });
    std::printf("Environment variables read\n");

    TLogManager::Init(LogFile(), nullptr, nullptr, true);
    SetOutputToConsole(true);
    std::printf("Logmanager ok\n");

    // A named server without a port gets the default one; an empty name is
    // the embedded database and stays empty.
    TAppParam* server = GetParam("DBServer", PARAM_CACHE);
    std::string serverName = server != nullptr ? server->AsString() : std::string();
    if (!serverName.empty() && serverName.find('/') == std::string::npos)
        SetParam("DBServer", serverName + "/3050", PARAM_CACHE);

    if (StartGivenUp())
        return -1;
    // The database's attach (the engine's start, its search for a Unicode
    // library) and the display's set-up wait on different things: side by
    // side, the first frame comes the sooner. Both are done before either
    // outcome is looked at, so a failed start tears down what the other made.
    std::future<int> database = std::async(std::launch::async, [this] { return OpenDatabase(); });
    const int display = InitDisplay();
    if (database.get() != 0 || display != 0)
        return -1;
    if (RegisterWithDB("TERMINAL", {"STANDALONE", "REMOTE_CONTROL"}) < 0)
        WriteLog(5, "Error registering instance!");
    else
        LoadParamSnapshot();
    // As soon as the database is up, the run is on record: from here only an
    // orderly end replaces "POWER_ON", so a run killed while it still starts
    // (waiting for the master, say) is seen at the next start.
    TAppParam* power = GetParam("POWER_STATE", PARAM_MINE);
    mPowerStateAtStart = power != nullptr ? power->AsString() : std::string();
    MarkPowerStateOn();

    TAppParam* flavour =
        GetOrSetParam("TERMINAL_FLAVOUR", "", "Terminal flavour", "", PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GROUP);
    if (SetTerminalFlavour(flavour != nullptr ? flavour->AsString() : std::string()) == UNKNOWN_FLAVOUR) {
        std::printf("Cannot start Gaming Machine Terminal without terminal flavour!!!\n");
        return -1;
    }
    TAppParam* slot = GetParam("IS_SLOT", kAnyDomain);
    if (slot != nullptr && slot->AsInteger(0) != 0)
        SetParam("ClientPort", "0", PARAM_CACHE);
    SetMainParams();

    if (StartGivenUp())
        return -1;
    pRNGManager = new TRNGManager();
    if (pRNGManager->Init(this, "RNGManager1", this, -1) != 0)
        return -1;
    pHID = new THumanInputDevices();
    if (pHID->Init(this, "HID1", nullptr, -1) != 0)
        return -1;
    if (SetGUI<TSystemGUI>(nullptr) != 0)
        return -1;
    pGUI = static_cast<TSystemGUI*>(GUI());
    pGUI->SetPlayerScreenParts(&mPlayerScreen);
    const int window = LoadGUI(nullptr);
    if (StartGivenUp())
        return -1;
    if (window != 0) {
        std::printf("Cannot start Gaming Machine Terminal: the window could not be opened.\n");
        WriteLog(5, 0, "The window could not be opened: the station stops.");
        return -1;
    }

    SDL_version linked;
    SDL_GetVersion(&linked);
    WriteLog(0, 0, "SDL_VERSION: %u.%u.%u", linked.major, linked.minor, linked.patch);
    if (LoadSystem() != 0 || StartGivenUp())
        return -1;
    // The station layer last: its tilt lock lives in the client LoadSystem made.
    if (TStandaloneApplication::Init() != 0 || StartGivenUp())
        return -1;
    // The demo's master simulator writes no games into the database.
    const char* demo = std::getenv("STATION_DEMO_MASTER_DB");
    if (pGameSA != nullptr && demo != nullptr && std::string(demo) == "1")
        pGameSA->RecordMasterGames = true;
    return 0;
}

int TRouletteStandaloneApp::InitDisplay()
{
    // Only what the station uses: the sound machine opens the audio itself
    // once the first frame is up, and no joystick, haptic or sensor is read.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
        std::printf("Can not init SDL: %s\nExiting...\n", SDL_GetError());
        SDL_Delay(10000);
        return -1;
    }
    std::printf("Video initialized\n");
    WriteLog(3, "Video initialized.");
    IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG | IMG_INIT_TIF | IMG_INIT_WEBP);
    if (!TTF_WasInit() && TTF_Init() == -1) {
        std::printf("TTF_Init: %s\n", SDL_GetError());
        SDL_Delay(10000);
        return -1;
    }
    std::printf("TTF initialized\n");
    WriteLog(3, "TTF initialized.");
    return 0;
}

int TRouletteStandaloneApp::OpenDatabase()
{
    return InitDB<TRouletteDBSrv>();
}

// ---------------------------------------------------------------- environment

int TRouletteStandaloneApp::LoadEnvironmentVariables()
{
    for (const EnvironmentVariable& v : kRequired)
        if (LoadParamFromEnvironment(v.variable, v.parameter) != 0)
            return -1;
    // Scrambled once more; the database subsystem unscrambles at connect time.
    for (const char* name : {"DBUser", "DBPass"}) {
        TAppParam* p = GetParam(name, PARAM_CACHE);
        std::string value = p != nullptr ? p->AsString() : std::string();
        SetParam(name, HashKey(value, true), PARAM_CACHE, "", "", true);
    }
    LoadParamFromEnvironment("NETWORK_NAME", "NetworkName", true);
    TAppParam* networkName = GetParam("NetworkName", PARAM_CACHE);
    std::string mac = "CAN_NOT_FETCH_MAC!";
    std::string adapter =
        MyUtils::GetFirstMacAddress(mac, nullptr, networkName != nullptr ? networkName->AsString() : std::string());
    std::string ip = "127.0.0.2";
    MyUtils::GetIPAddress(adapter, ip);
    SetParam("MACAddress", mac, PARAM_CACHE);
    SetParam("realClientIP", ip, PARAM_CACHE);
    for (const EnvironmentVariable& v : kFingerprints)
        LoadParamFromEnvironment(v.variable, v.parameter, true);
    // The backup file's fingerprints take the place of the environment's.
    for (const char* name : {"FirmwareMD5", "FirmwareSHA1", "MasterMD5", "MasterSHA1"}) {
        std::string value;
        if (BackupEntry(BackupFile(), name, value))
            SetParam(name, value, PARAM_CACHE);
    }
    LoadParamFromEnvironment("USB_DEVICE_RESET", "USBDeviceReset", true);
    LoadParamFromEnvironment("FORCE_ID", "ForceID", true);
    return 0;
}

void TRouletteStandaloneApp::SetMainParams()
{
    SetParam("NETWORK_ADDR_WITHOUT_NUMBER", "192.168.1.", PARAM_CACHE);
    TAppParam* suffix = GetParam("IMAGE_DIR_SUFFIX", kAnyDomain);
    std::string configured = suffix != nullptr ? suffix->AsString() : std::string();
    if (configured.empty())
        configured = "/SKIN1/";

    const int index = TerminalFlavour >= 0 && TerminalFlavour <= 9 ? static_cast<int>(TerminalFlavour) : 0;
    const FlavourSetup& setup = kFlavours[index];
    TAppParam* working = GetParam("WorkingDir", PARAM_CACHE);
    std::string workingDir = (working != nullptr ? working->AsString() : std::string()) + setup.folder;
    SetParam("WorkingDir", workingDir, PARAM_CACHE);
    std::string skin;
    switch (setup.skin) {
    case SKIN_OEM1: skin = "/OEM_SKIN1/"; break;
    case SKIN_OEM2: skin = "/OEM_SKIN2/"; break;
    case SKIN_CONFIGURED: skin = configured; break;
    case SKIN_OEM_ANY:
        skin = configured == "/OEM_SKIN1/" || configured == "/OEM_SKIN2/" || configured == "/OEM_SKIN3/"
                   ? configured
                   : std::string("/OEM_SKIN1/");
        break;
    }
    if (index == 0)
        skin.clear();
    if (setup.doubleZero >= 0)
        SetParam("IS_DOUBLE_ZERO", setup.doubleZero, PARAM_CACHE);

    MyUtils::SetImageDir(workingDir + skin);
    SetParam("IMAGE_DIR_SUFFIX", skin, PARAM_CACHE);
    WriteLog(3, 0, "Loading images from \"%s\"", (workingDir + skin).c_str());
    if (setup.width > 0) {
        SetParam("ScreenW", setup.width, PARAM_CACHE);
        SetParam("ScreenH", setup.height, PARAM_CACHE);
    }
    if (setup.ladyWidth > 0) {
        SetParam("ScreenW_Lady", setup.ladyWidth, PARAM_CACHE);
        SetParam("ScreenH_Lady", setup.ladyHeight, PARAM_CACHE);
    }
    GetOrSetParam("SHELL_CMD_SHUTDOWN", "/sbin/init 0", "ShutDown Shell Command", "", PARAM_READ_CACHE_WRITE_CACHE);
    GetOrSetParam("SHELL_CMD_RESTART", "/sbin/init 6", "Restart Shell Command", "", PARAM_READ_CACHE_WRITE_CACHE);
    TAppParam* currency = GetOrSetParam("BILL_CURRENCY", "AUTO", "Currency sign", "", PARAM_READ_GLOBAL_WRITE_GLOBAL);
    if (currency != nullptr && currency->AsString() == "AUTO") {
        TAppParam* accounting = GetParam("ACCOUNTING_CURRENCY", PARAM_READ_GLOBAL_WRITE_GLOBAL);
        if (accounting != nullptr && !accounting->AsString().empty()) {
            currency->SetValue(accounting->AsString());
            currency->Save(1);
        }
    }
}

int TRouletteStandaloneApp::LoadDBConfiguration()
{
    TDBManager* db = DBManager();
    std::string wheelSerial;
    if (db != nullptr)
        wheelSerial = db->ExecuteSync<std::string>(
            [](TGameDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) {
                return srv->GetParamStrForIP("WHEEL_1", "SERIAL_NUMBER");
            },
            std::string(), 0, false, true, false);
    if (wheelSerial.empty()) {
        TAppParam* name = GetParam("ROULETTE_NAME", kAnyDomain);
        wheelSerial = name != nullptr ? name->AsString() : std::string();
    }
    GetOrSetParam("SERIAL_NUMBER", wheelSerial + "-" + std::to_string(RegisteredInstance().Number), "Serial Number",
                  "Machine serial number to use for SAS,...", kGroupMode);
    TAppParam* rotate = GetOrSetParam("SCREEN_ROTATE", "0", "Screen rotate", "", kGlobalMode);
    ScreenRotate = rotate != nullptr && rotate->AsInteger(0) != 0;
    if (pGUI != nullptr) {
        // The draw thread already draws the loader, turned or not.
        std::lock_guard<std::recursive_timed_mutex> drawLock(mDrawMutex);
        pGUI->RotateScreen(ScreenRotate);
    }
    GetOrSetParam("IS_DOUBLE_ZERO", "0", "Is Double Zero Game",
                  "Choises: 0 - single zero roulette, 1-double zero roulette", kGroupMode);
    SetParam("CLIENT_SOFTWARE_VERSION", BuildStamp(), PARAM_MINE, "", "", true);
    return 0;
}

std::string TRouletteStandaloneApp::Version()
{
    std::string stored;
    return BackupEntry(BackupFile(), "Version", stored) ? stored : BuildStamp();
}

std::string TRouletteStandaloneApp::Copyright()
{
    return "Roulette player station";
}

std::string TRouletteStandaloneApp::RNGVersion()
{
    std::string version;
    if (BackupEntry(BackupFile(), "RNGVersion", version))
        return "RNG version: " + version;
    RNGDataPtr current = TRNGManager::GetCurrent();
    TDBManager* db = DBManager();
    if (current && !current->Instance.ID.empty() && db != nullptr) {
        const std::string id = current->Instance.ID;
        version = db->ExecuteSync<std::string>(
            [id](TGameDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) {
                return srv->GetParamStrForIP(id, "SOFTWARE_VERSION");
            },
            std::string(), 0, false, true, false);
    }
    return "RNG version: " + (version.empty() ? std::string("ERROR FETCHING") : version);
}
