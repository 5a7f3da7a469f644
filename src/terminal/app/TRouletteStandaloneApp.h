#pragma once
// The station program's one application object: it reads the start script's
// environment, sets the clock from the master, opens the database, the style,
// the wheel-source links, the window with its loader and every module in its
// fixed order, and then pumps the events, the service keys and the wheel
// commands of the database queue while the framework runs.
#include <atomic>
#include <cstdint>
#include <ctime>
#include <string>
#include <thread>

#include "terminal/app/TRouletteApp.h"
#include "terminal/app/TStylePlayerScreen.h"
#include "TStandaloneApplication.h"

class TSystemGUI;
class THumanInputDevices;
class TRouletteClient;
class TRouletteStandaloneClient;
class TGameSA;
class TAdminKeySystem;
class TBets;
class TPlayboard;
class TMoneyAcceptor;
class TSystemDevices;
class TRNGManager;
class TAnyGameClient;

class TRouletteStandaloneApp : public TRouletteApp, public TStandaloneApplication {
public:
    static constexpr const char* SOFTWARE_VERSION = "6.4";
    // The master PC that answers the start-up clock call.
    static constexpr const char* MASTER_PC_ADDRESS = "127.0.0.1";
    static constexpr int MASTER_CLOCK_PORT = 6666;
    // Index of the operator-key right that the service keys need.
    static constexpr int16_t SERVICE_RIGHT = 23;

    TRouletteStandaloneApp();
    ~TRouletteStandaloneApp() override;

    // ---- start-up
    // The program: the start, then the run; its exit status (0, the
    // terminating signal that ended the start, or -2 when the start failed).
    int StartAndRun();
    int Init() override;
    int LoadSystem() override;
    void Startup() override;
    bool SetupGraphics() override;
    std::string Version() override;
    std::string Copyright() override;
    std::string RNGVersion();

    // ---- configuration
    // The start script's environment as cache parameters; -1 when a required
    // variable is missing.
    int LoadEnvironmentVariables();
    // Style folders, screen sizes, shell commands and currency of the flavour.
    void SetMainParams();
    int LoadDBConfiguration();

    // ---- running
    int RunOnce() override;
    // The orderly end: the only one that ends a money station (the Escape
    // key and the window's close do not).
    void Quit() override;
    int DrawOnce() override;
    void OnWriteLog(const std::shared_ptr<tavik_sdl2::TLogEntry>& entry, int LinesToGo) override;
    bool OnDBCommand(const DBCommand& command, const std::string& callerID) override;
    // The wheel commands move the master's wheel: only an operator program
    // (or the station's own group) may queue them.
    bool NeedsOperatorSender(const std::string& commandName) const override;
    TAnyGameClient* Client() const override;
    void ResetUSBDevice();
    void StartTerminalSH();
    // Appends a memory report to "mem_history" in the games folder.
    void MEM_INFO_2_FILE();

    // ---- the clock
    // Asks the master's clock service for its time once; the time (above 0)
    // or 0 when it did not answer.
    static time_t FetchMasterClock(const std::string& address, int port, double timeoutSeconds);
    // Sets the system clock (and the hardware clock) to a UTC time through
    // the program runner; false for a time outside 2000..2100.
    static bool SetSystemClock(time_t utc);
    // Sets the clock from the master's time unless they already agree: the
    // clock is set in whole seconds, so a needless set only loses time.
    static bool SyncClock(time_t masterUtc, time_t localUtc);
    // The machine's clock is the station's to set (a cabinet): the
    // environment's OWNS_SYSTEM_CLOCK, anything but "0" when given; on.
    static bool OwnsSystemClock();

    TSystemGUI* pGUI = nullptr;
    // What the GUI module builds of the style on the player screen.
    TStylePlayerScreen mPlayerScreen;
    tavik_sdl2::TAppModule* pGUIConsole = nullptr;
    THumanInputDevices* pHID = nullptr;
    TRouletteStandaloneClient* pClient = nullptr;
    TGameSA* pGameSA = nullptr;
    TAdminKeySystem* pAdminKeySystem = nullptr;
    TBets* pBets = nullptr;
    TPlayboard* pPlayboard = nullptr;
    TMoneyAcceptor* pMoneyAcceptor = nullptr;
    TSystemDevices* pSystemDevices = nullptr;
    TRNGManager* pRNGManager = nullptr;
    bool ScreenRotate = true;

    // Where Init asks for the time.
    std::string mMasterClockAddress = MASTER_PC_ADDRESS;
    int mMasterClockPort = MASTER_CLOCK_PORT;
    // POWER_STATE as the run before left it ("POWER_ON": it did not end in
    // order), read before this run stores its own.
    std::string mPowerStateAtStart;

protected:
    // Opens the station's database as "DBManager1"; 0 when connected. Runs
    // beside InitDisplay.
    virtual int OpenDatabase();
    // SDL's video and timer, the picture decoders and the font library; 0
    // when ready.
    int InitDisplay();
    // A service key acts only while an operator key with the service right is in.
    bool ServiceKeyIn() const;
    void HandleServiceKey(const SDL_Event& event);
    // Registers a module; with load it is loaded at once. Non-zero on failure.
    int Register(tavik_sdl2::TAppModule* module, const char* name, bool load);
    // One look for the master's time through the current source's link, the
    // clock set when it is there; true once the looks are over (the time
    // came, or none within 5 s of askedAt).
    bool LookForMasterClock(uint32_t askedAt);
    // A terminating signal came while the station starts: the start stops
    // where it is, and the station ends in order.
    bool StartGivenUp();
    void BlankRegistration();
    void Message(const std::string& top, const std::string& centre, const std::string& bottom, uint32_t ms);

    bool mQuitRequested = false;
    std::atomic<bool> mOrderlyQuit{false};
    // Init's question for the master's clock, answered beside the start.
    std::thread mClockAsk;
    // The link's time awaited from a task, from this moment on.
    uint32_t mClockAskedAt = 0;
    void MasterClockTurn(tavik_sdl2::TTimedTaskHandler* task, void*);
};
