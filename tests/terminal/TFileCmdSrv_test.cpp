// The file command service with the station's real modules around it: the
// command folder read and emptied, the commands carried out on the logic
// thread, the operator-key gate, and a USB stick that is a folder here (its
// mount and unmount are recorded by the process runner, never run).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "MyUtilsFiles.h"
#include "device-sim/OperatorCards.h"
#include "Ticks.h"
#include "TAnyGameClient.h"
#include "TDBManager.h"
#include "TFileCmdSrv.h"
#include "terminal/app/TStationWiring.h"
#include "TGUIMessageData.h"
#include "terminal/keys/TAdminKeySystem.h"
#include "terminal/drv/HID/THumanInputDevices.h"
#include "terminal/drv/system/TSystemDevices.h"
#include "terminal/gui/operator/TMenuGUI.h"
#include "support/BookingClient.h"
#include "support/DemoCards.h"
#include "support/DemoRows.h"
#include "support/GuiTestApplication.h"
#include "support/TempDatabase.h"

namespace fs = std::filesystem;
using tavik_sdl2::ACTION_NORMAL;

namespace {

class CmdCounters : public tavik_sdl2::TAppModule {
public:
    int Load(void*) override { return 0; }
};

const std::string kKey = "7-6-5-4-3-2-1";

class FileCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static int initData = 1;
        folder = TempDatabase::ScratchDir() + "/filecmd_" + std::to_string(getpid());
        fs::remove_all(folder);
        fs::create_directories(folder / "CMD");
        fs::create_directories(folder / "stick");
        app.UseGui(Gui());
        app.SetParam("OldGamesDir", folder.string(), PARAM_CACHE);
        app.SetParam("ExportUSBDevName", "sdz", PARAM_CACHE);
        setenv("EXPORT_USB_KEY_MOUNT_POINT", (folder / "stick").c_str(), 1);
        MyUtils::SetProcessRunner([this](const std::vector<std::string>& argv, std::string*) {
            runs.push_back(argv);
            return argv[0] == "mount" && failMounts > 0 ? (failMounts--, 32) : 0;
        });

        db = new TDBManager();
        db->DatabaseName = tdb.Path();
        db->ConnectionTimeout = 20000;
        ASSERT_EQ(db->Init(&app, "DBManager1", &initData, 100), 0);
        client = new BookingTestClient(db, "TERMINAL_1");
        ASSERT_EQ(client->Init(&app, "GameClient1", &initData, 0), 0);
        (new THumanInputDevices())->Init(&app, "HID1", &initData, 0);
        (new CmdCounters())->Init(&app, "CounterSystem1", &initData, 0);
        keys = new TAdminKeySystem();
        ASSERT_EQ(keys->Init(&app, "AdminKeySystem1", &initData, 0), 0);
        ASSERT_EQ(keys->ProgramKey(1, kKey, TAdminKeySystem::FULL_RIGHTS, 1, "Attendant"), 0);

        for (const char* name : {"SystemMessage", "RequestOpenAdminMenuWithFullAccess", "OnUSBUpdateRequest",
                                 "OnShowExternalMemory"})
            app.AddActionListener(name,
                                  new tavik_sdl2::TahLambda([this](std::string n, void*) { actions.push_back(n); },
                                                            tavik_sdl2::TActionHandler::ahtExecuteEndless),
                                  ACTION_NORMAL);
        WriteFile(folder / "CMD" / "left_from_before", "LOCK\n");
        WriteFile(folder / "diskstats", "   8       0 sda 1 2 3\n");
        srv = new TFileCmdSrv();
        WireFileCommands(*srv, app);
        srv->FolderIntervalMs = srv->USBIntervalMs = 3600 * 1000;
        srv->DiskStatsFile = (folder / "diskstats").string();
        srv->UnattendedPayout = [this](int64_t credits) {
            payouts.push_back(credits);
            return payoutResult;
        };
        if (StubPinLogin())
            srv->OpenMenuWithPin = [this](const std::string& pin, const std::string& rights) {
                pins.push_back(pin + "/" + rights);
            };
        ASSERT_EQ(srv->Init(&app, "FileCommandService1", &initData, -1), 0);
        runs.clear();
    }

    void TearDown() override
    {
        app.DestroyModules();
        app.UseGui(nullptr);
        MyUtils::SetProcessRunner(nullptr);
        unsetenv("EXPORT_USB_KEY_MOUNT_POINT");
        // Status files are written on threads of their own: the folder goes
        // once they are written, or a file made meanwhile stops its removal.
        for (int i = 0; i < 1000 && MyUtils::StatusFileWritesPending() != 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        fs::remove_all(folder);
    }

    virtual tavik_sdl2::TAppGuiModule* Gui() { return &gui; }
    virtual bool StubPinLogin() const { return true; }

    static void WriteFile(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

    void Turn()
    {
        for (int i = 0; i < 2; ++i) {
            app.ProcessActions();
            app.ExecuteActions(ACTION_NORMAL);
        }
    }
    // Drops the files, each whole (ending with its line feed), and runs one
    // turn of the folder thread.
    void Drop(const std::vector<std::pair<std::string, std::string>>& files)
    {
        for (const auto& file : files)
            WriteFile(folder / "CMD" / file.first,
                      !file.second.empty() && file.second.back() == '\n' ? file.second : file.second + "\n");
        srv->FolderTurn();
        Turn();
    }
    void Stick(bool present, const std::string& command)
    {
        WriteFile(folder / "diskstats", present ? "   8       0 sda 1 2 3\n   8      16 sdz 4 5 6\n"
                                                : "   8       0 sda 1 2 3\n");
        if (!command.empty())
            WriteFile(folder / "stick" / ".roulette.cmd", command + "\n");
        srv->USBTurn();
        Turn();
    }
    bool Locked(int id) { return client->Lock.IsIDLocked(id); }

    GuiTestApplication app;
    TestGuiModule gui;
    TempDatabase tdb;
    fs::path folder;
    TDBManager* db = nullptr;
    BookingTestClient* client = nullptr;
    TAdminKeySystem* keys = nullptr;
    TFileCmdSrv* srv = nullptr;
    std::vector<std::vector<std::string>> runs;
    int failMounts = 0;
    std::vector<std::string> actions;
    std::vector<int64_t> payouts;
    int payoutResult = 0;
    std::vector<std::string> pins;
};

TEST_F(FileCommandTest, FolderCommandsAreReadDeletedAndCarriedOutInOrder)
{
    EXPECT_FALSE(Locked(TAnyGameClient::LOCK_ID_GENERAL)) << "a command left from before the start is dropped";
    fs::create_directories(folder / "CMD" / "sub");
    Drop({{"command_file", "lock\nUNLOCK\n"}, {"second", "OUT_OF_ORDER_LOCK"}, {"empty", "\nLOCK"}});
    EXPECT_TRUE(Locked(TAnyGameClient::LOCK_ID_GENERAL));
    EXPECT_TRUE(Locked(TAnyGameClient::LOCK_ID_OUT_OF_ORDER));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "CMD"), fs::directory_iterator()), 1)
        << "files deleted, the subfolder left alone";
    EXPECT_EQ(app.CountLog("recived from File"), 2);

    Drop({{"command_file", "OUT_OF_ORDER_UNLOCK"}});
    EXPECT_FALSE(Locked(TAnyGameClient::LOCK_ID_GENERAL));
    EXPECT_FALSE(Locked(TAnyGameClient::LOCK_ID_OUT_OF_ORDER));
    EXPECT_EQ(app.GetParam("OUT_OF_ORDER", PARAM_CACHE | PARAM_MINE)->AsInteger(-1), 0);

    Drop({{"command_file", "TELLON"}});
    Drop({{"command_file", "PAYOUT "}});
    EXPECT_EQ(app.CountLog("TELLON"), 0);
    EXPECT_EQ(app.CountLog("Unknown command 'PAYOUT '."), 1);

    Drop({{"command_file", "SHOW_MESSAGEBOX Back soon"}});
    EXPECT_EQ(actions, std::vector<std::string>{"SystemMessage"});
    EXPECT_EQ(srv->Message()->getText(), " Back soon");
    EXPECT_EQ(srv->Message()->getShowForMs(), 10000);
    Drop({{"command_file", "SHOW_MESSAGEBOX"}});
    EXPECT_EQ(app.CountLog("Unknown command 'command_error'."), 1);
}

TEST_F(FileCommandTest, AFileIsReadOnceItsLineEnds)
{
    // Written in two parts, a turn between them, as a writer that does not
    // write beside the folder and rename it in.
    const fs::path lock = folder / "CMD" / "lock";
    const fs::path message = folder / "CMD" / "message";
    WriteFile(lock, "LO");
    WriteFile(message, "SHOW_MESSAGEBOX hello wor");
    srv->FolderTurn();
    Turn();
    EXPECT_TRUE(fs::exists(lock) && fs::exists(message)) << "a line without its end was taken";
    EXPECT_FALSE(Locked(TAnyGameClient::LOCK_ID_GENERAL));
    EXPECT_TRUE(actions.empty());
    EXPECT_EQ(app.CountLog("Unknown command"), 0);

    std::ofstream(lock, std::ios::app) << "CK\n";
    std::ofstream(message, std::ios::app) << "ld\n";
    srv->FolderTurn();
    Turn();
    EXPECT_TRUE(Locked(TAnyGameClient::LOCK_ID_GENERAL));
    EXPECT_EQ(srv->Message()->getText(), " hello world");
    EXPECT_FALSE(fs::exists(lock) || fs::exists(message));

    // One left without its end for longer than a writer takes is never a
    // command: dropped with a warning, not kept for ever.
    const fs::path stale = folder / "CMD" / "stale";
    WriteFile(stale, "UNLOCK");
    fs::last_write_time(stale, fs::file_time_type::clock::now() -
                                   std::chrono::seconds(TFileCmdSrv::UNFINISHED_FILE_SECONDS + 5));
    srv->FolderTurn();
    Turn();
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(Locked(TAnyGameClient::LOCK_ID_GENERAL)) << "the unfinished line was carried out";
    EXPECT_EQ(app.CountLog("has had no line end"), 1);
}

TEST_F(FileCommandTest, MoneyMenuAndUpdateCommandsNeedAnOperatorKey)
{
    const std::vector<std::pair<std::string, std::string>> guarded = {
        {"a", "payout"},
        {"b", "OPEN_ADMIN_MENU_FULL_ACCESS"},
        {"c", "OPEN_ADMIN_MENU_CUSTOM_ACCESS_WITH_PIN 4711 yyn"},
        {"d", "AUTO_START_USB_UPDATE"},
    };
    Drop(guarded);
    EXPECT_TRUE(payouts.empty());
    EXPECT_TRUE(pins.empty());
    EXPECT_TRUE(actions.empty());
    EXPECT_EQ(app.CountLog("refused: no operator key"), 4);

    ASSERT_EQ(keys->KeyIn(kKey, ""), 0);
    Drop(guarded);
    EXPECT_EQ(payouts, std::vector<int64_t>{-1});
    EXPECT_TRUE(srv->IsWaitingPayoutConfirmation());
    EXPECT_EQ(pins, std::vector<std::string>{"4711/yyn"});
    EXPECT_EQ(actions, (std::vector<std::string>{"RequestOpenAdminMenuWithFullAccess", "OnUSBUpdateRequest"}));
    EXPECT_EQ(app.CountLog("4711"), 0) << "the PIN is never logged";

    app.GenerateAction("OnPayOutCompleted");
    Turn();
    EXPECT_FALSE(srv->IsWaitingPayoutConfirmation());
    payoutResult = -1;
    Drop({{"a", "PAYOUT"}});
    EXPECT_FALSE(srv->IsWaitingPayoutConfirmation()) << "a refused payout waits for nothing";
}

// The command's payout became a handpay whose unattended commit paid
// nothing: a later handpay of the player waits for an attendant.
TEST_F(FileCommandTest, OnlyTheHandpayOfTheCommandIsConfirmedUnattended)
{
    tavik_sdl2::ManualTicks ticks{10000};
    int commits = 0;
    srv->CommitAttendantPayout = [&] { ++commits; };   // pays nothing: no "OnPayOutCompleted"
    ASSERT_EQ(keys->KeyIn(kKey, ""), 0);
    Drop({{"a", "PAYOUT"}});
    ASSERT_TRUE(srv->IsWaitingPayoutConfirmation());
    for (int handpay = 0; handpay < 2; ++handpay) {
        SCOPED_TRACE(handpay == 0 ? "the command's handpay" : "a later handpay");
        app.GenerateAction("DoHandpay");
        Turn();
        ticks.Advance(1500);
        app.ProcessTasks(tavik_sdl2::TASK_NORMAL);
        EXPECT_EQ(commits, 1);
        EXPECT_FALSE(srv->IsWaitingPayoutConfirmation());
    }
}

TEST_F(FileCommandTest, PinAccessLineIsTakenApart)
{
    ASSERT_EQ(keys->KeyIn(kKey, ""), 0);
    Drop({{"a", "OPEN_ADMIN_MENU_CUSTOM_ACCESS_WITH_PIN 1234 "}});
    Drop({{"a", "OPEN_ADMIN_MENU_CUSTOM_ACCESS_WITH_PIN 99"}});
    EXPECT_EQ(pins, std::vector<std::string>{"1234/" + std::string(TFileCmdSrv::EMPTY_PIN_RIGHTS)});
    EXPECT_EQ(app.CountLog("Unknown command 'command_error'."), 1);
    EXPECT_EQ(srv->PinRights(), TFileCmdSrv::EMPTY_PIN_RIGHTS);
}

// The station's own menu takes the PIN login.
class FileCommandMenuTest : public FileCommandTest {
protected:
    tavik_sdl2::TAppGuiModule* Gui() override { return &menu; }
    bool StubPinLogin() const override { return false; }

    TMenuGUI menu;
};

TEST_F(FileCommandMenuTest, PinLoginOpensTheMenuWithTheRightsOfTheKeyThePinBelongsTo)
{
    const std::string cashier = std::string(48, 'n') + "yyy";
    ASSERT_EQ(keys->ProgramKey(2, "4711", cashier, 7, "Cashier"), 0);
    ASSERT_EQ(keys->KeyIn(kKey, ""), 0);
    const std::string everything(51, 'y');
    Drop({{"a", "OPEN_ADMIN_MENU_CUSTOM_ACCESS_WITH_PIN 1234 " + everything}});
    EXPECT_FALSE(menu.IsPinDialogShown()) << "a PIN of no programmed key";

    Drop({{"a", "OPEN_ADMIN_MENU_CUSTOM_ACCESS_WITH_PIN 4711 " + everything}});
    EXPECT_TRUE(menu.IsPinDialogShown());
    EXPECT_TRUE(menu.PinMatches("4711"));
    EXPECT_EQ(menu.PinDialogRights(), cashier) << "the file's rights grant nothing";
    EXPECT_EQ(menu.PinRequests(), 1u);
    EXPECT_EQ(app.CountLog("4711"), 0);
    EXPECT_EQ(app.CountLog("1234"), 0);
}

// The rights the demo's rows give a key slot.
std::string DemoRights(int slot)
{
    const char* source = std::getenv("STATION_SOURCE_DIR");
    const std::regex row("'KEY_" + std::to_string(slot) + "_RIGHTS', '([yn]+)'");
    for (const std::string& statement : SqlStatements(std::string(source ? source : ".") + "/db/demo/station-demo.sql")) {
        std::smatch found;
        if (std::regex_search(statement, found, row))
            return found[1];
    }
    return "";
}

// The demo's attendant and technician cards: a command file acts with the
// rights of the card in and never raises them.
TEST_F(FileCommandMenuTest, CommandsActWithTheRightsOfTheCardInAndNeverRaiseThem)
{
    const std::string attendant = DemoRights(1), technician = DemoRights(2);
    ASSERT_FALSE(attendant.empty());
    ASSERT_EQ(technician, TAdminKeySystem::FULL_RIGHTS);
    const std::string attendantCode = devicesim::kOperatorCards[0].keyCode;
    const std::string technicianCode = devicesim::kOperatorCards[1].keyCode;
    ASSERT_EQ(keys->ProgramKey(2, attendantCode, attendant, 2, "Attendant"), 0);
    ASSERT_EQ(keys->ProgramKey(3, technicianCode, technician, 6, "Technician"), 0);
    // A cashier's card: counters only, no payout.
    ASSERT_EQ(keys->ProgramKey(4, "4-4-4-4-4-4-4", "nnnnynnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn", 2, "Cashier"), 0);

    ASSERT_EQ(keys->KeyIn(attendantCode, ""), 0);
    Drop({{"a", "OPEN_ADMIN_MENU_FULL_ACCESS"}});
    Drop({{"b", "OPEN_ADMIN_MENU_CUSTOM_ACCESS_WITH_PIN " + technicianCode + " "}});
    EXPECT_EQ(keys->GetCurrentKeyNumber(), 2) << "the attendant's card gained no root access";
    EXPECT_FALSE(menu.IsPinDialogShown()) << "nor a login with the technician's PIN";
    EXPECT_EQ(app.CountLog("does not hold the right"), 2);
    EXPECT_EQ(app.CountLog("Key 9 (_ROOT_PERMIT_) was inserted"), 0);
    // The action itself, whoever raises it, opens nothing for the card.
    app.GenerateAction("RequestOpenAdminMenuWithFullAccess");
    Turn();
    EXPECT_EQ(keys->GetCurrentKeyNumber(), 2);
    // The attendant may pay out; the cashier may not.
    Drop({{"a", "PAYOUT"}});
    EXPECT_EQ(payouts, std::vector<int64_t>{-1});
    ASSERT_EQ(keys->KeyIn("4-4-4-4-4-4-4", ""), 0);
    Drop({{"a", "PAYOUT"}});
    EXPECT_EQ(payouts, std::vector<int64_t>{-1}) << "a card without the PayOUT right pays nothing";

    // The technician's card holds every right: full access and a login by
    // the attendant's PIN are the card's own rights or fewer.
    ASSERT_EQ(keys->KeyIn(technicianCode, ""), 0);
    Drop({{"a", "OPEN_ADMIN_MENU_CUSTOM_ACCESS_WITH_PIN " + attendantCode + " "}});
    EXPECT_TRUE(menu.IsPinDialogShown());
    EXPECT_EQ(menu.PinDialogRights(), attendant);
    Drop({{"b", "OPEN_ADMIN_MENU_FULL_ACCESS"}});
    EXPECT_EQ(keys->GetCurrentKeyCode(), TAdminKeySystem::ROOT_PERMIT_CODE);
    EXPECT_EQ(app.CountLog("does not hold the right"), 3);
}

TEST_F(FileCommandTest, StickIsMountedReadOnceAndUnmountedWithoutAShell)
{
    ASSERT_EQ(keys->KeyIn(kKey, ""), 0);
    Stick(false, "LOCK");
    EXPECT_TRUE(runs.empty());

    Stick(true, "LOCK");
    EXPECT_TRUE(Locked(TAnyGameClient::LOCK_ID_GENERAL));
    const std::string mp = (folder / "stick").string();
    EXPECT_EQ(runs, (std::vector<std::vector<std::string>>{{"mount", "-n", "/dev/sdz", mp}, {"umount", mp}}));
    EXPECT_TRUE(srv->IsStickParsed());

    runs.clear();
    Stick(true, "UNLOCK");
    EXPECT_TRUE(runs.empty()) << "handled once per insertion";
    Stick(false, "");
    EXPECT_FALSE(srv->IsStickParsed());
    Stick(true, "PAYOUT");
    EXPECT_TRUE(payouts.empty()) << "the stick never pays out, even with a key in";
    EXPECT_EQ(runs.size(), 2u);
}

TEST_F(FileCommandTest, StickUnlocksErasesOrRestartsOnlyForSomeoneWhoMayOpenTheStation)
{
    // Only the door bits are needed here: the module is not loaded.
    auto* devices = new TSystemDevices();
    ASSERT_EQ(devices->Init(&app, "SystemDevices1", nullptr, 0), 0);
    client->Lock.LockID(TAnyGameClient::LOCK_ID_GENERAL);
    client->Lock.LockID(TAnyGameClient::LOCK_ID_OUT_OF_ORDER);
    auto insert = [&](const std::string& command) {
        Stick(false, "");
        Stick(true, command);
    };
    for (const char* command : {"unlock", "OUT_OF_ORDER_UNLOCK", "RESTART", "FORGET"})
        insert(command);
    EXPECT_TRUE(Locked(TAnyGameClient::LOCK_ID_GENERAL));
    EXPECT_TRUE(Locked(TAnyGameClient::LOCK_ID_OUT_OF_ORDER));
    EXPECT_FALSE(app.shuttingDown());
    EXPECT_EQ(app.CountLog("logic door closed (USB stick)"), 4);
    insert("LOCK");
    EXPECT_EQ(app.CountLog("refused"), 4) << "locking needs nobody";

    // The logic door open: the technician at the station may.
    devices->SetDoorStatus(TSystemDevices::DOOR_LOGIC);
    insert("OUT_OF_ORDER_UNLOCK");
    EXPECT_FALSE(Locked(TAnyGameClient::LOCK_ID_GENERAL));
    EXPECT_FALSE(Locked(TAnyGameClient::LOCK_ID_OUT_OF_ORDER));
    devices->SetDoorStatus(0);
    ASSERT_EQ(keys->KeyIn(kKey, ""), 0);
    insert("RESTART");
    EXPECT_TRUE(app.shuttingDown()) << "or with an operator key in";
}

TEST_F(FileCommandTest, PinLinesNeverReachTheLogFromTheStick)
{
    ASSERT_EQ(keys->KeyIn(kKey, ""), 0);
    for (const char* line : {"OPEN_ADMIN_MENU_CUSTOM_ACCESS_WITH_PIN 4711 yyn",
                             "open_admin_menu_custom_access_with_pin 4711 yyn",
                             "OPEN_ADMIN_MENU_CUSTOM_ACCESS_WITH_PIN4711"}) {
        Stick(false, "");
        Stick(true, line);
    }
    // A folder line in another case is no PIN command, but its PIN is hidden all the same.
    Drop({{"a", "Open_Admin_Menu_Custom_Access_With_Pin 4711 yyn"}});
    EXPECT_TRUE(pins.empty()) << "the stick never opens the menu";
    EXPECT_EQ(app.CountLog("4711"), 0);
}

TEST_F(FileCommandTest, AHugeFirstLineIsNoCommand)
{
    const std::string huge(1 << 20, 'L');
    Drop({{"a", huge + "\nLOCK"}});
    Stick(true, huge);
    EXPECT_FALSE(Locked(TAnyGameClient::LOCK_ID_GENERAL));
    EXPECT_EQ(app.CountLog("holds no command line"), 2);
    EXPECT_EQ(app.CountLog("Unknown command"), 0);
    EXPECT_TRUE(srv->IsStickParsed()) << "the stick is unmounted all the same";
}

// A link in the folder names a file of the station's own: it is dropped
// unread, its target left as it was.
TEST_F(FileCommandTest, LinksInTheFolderAreDroppedUnread)
{
    WriteFile(folder / "secret", "s3cret-first-line\n");
    WriteFile(folder / "command", "LOCK\n");
    fs::create_symlink(folder / "secret", folder / "CMD" / "a");
    fs::create_symlink(folder / "command", folder / "CMD" / "b");
    fs::create_symlink(folder / "gone", folder / "CMD" / "c");
    fs::create_directory_symlink(folder / "stick", folder / "CMD" / "d");
    EXPECT_TRUE(srv->FolderStepMayStart());
    Drop({});
    EXPECT_FALSE(Locked(TAnyGameClient::LOCK_ID_GENERAL));
    EXPECT_EQ(app.CountLog("s3cret"), 0);
    EXPECT_EQ(app.CountLog("is a link"), 4);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "CMD"), fs::directory_iterator()), 0);
    EXPECT_TRUE(fs::is_regular_file(folder / "secret"));
    EXPECT_TRUE(fs::is_directory(folder / "stick"));

    Drop({{"plain", "LOCK"}});
    EXPECT_TRUE(Locked(TAnyGameClient::LOCK_ID_GENERAL)) << "a plain file is still read";
}

// A step reads a few files and leaves the rest; the next step waits until
// the lines it raised were carried out.
TEST_F(FileCommandTest, TheFolderIsReadAFewFilesAStep)
{
    const size_t step = TFileCmdSrv::FILES_PER_STEP, files = 2 * step + 3;
    for (size_t i = 0; i < files; ++i)
        WriteFile(folder / "CMD" / ("f" + std::to_string(i)), "ACCEPT_EXTERNAL_MEMORY_SN\n");
    auto left = [&] {
        return static_cast<size_t>(
            std::distance(fs::directory_iterator(folder / "CMD"), fs::directory_iterator()));
    };
    EXPECT_TRUE(srv->FolderTurn());
    EXPECT_EQ(left(), files - step);
    EXPECT_FALSE(srv->FolderStepMayStart()) << "its lines are not carried out yet";
    Turn();
    EXPECT_EQ(app.CountLog("Accepting current external memory serial number"), static_cast<int>(step));
    EXPECT_TRUE(srv->FolderStepMayStart());
    EXPECT_TRUE(srv->FolderTurn());
    Turn();
    EXPECT_FALSE(srv->FolderTurn()) << "the last files";
    Turn();
    EXPECT_EQ(left(), 0u);
    EXPECT_EQ(app.CountLog("Accepting current external memory serial number"), static_cast<int>(files));
}

TEST_F(FileCommandTest, FailedMountTriesThePartitionAndKeepsTheDeviceName)
{
    failMounts = 1;
    Stick(true, "LOCK");
    const std::string mp = (folder / "stick").string();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1], (std::vector<std::string>{"mount", "-n", "/dev/sdz1", mp}));
    EXPECT_TRUE(Locked(TAnyGameClient::LOCK_ID_GENERAL));

    Stick(false, "");
    runs.clear();
    failMounts = 4;
    Stick(true, "");
    Stick(true, "");
    EXPECT_EQ(runs.size(), 4u);
    EXPECT_EQ(srv->MountDevice(), "sdz") << "a failed mount does not grow the name";
    EXPECT_EQ(runs[2][2], "/dev/sdz");
}

TEST_F(FileCommandTest, DeviceAndFolderNamesThatAreNotPlainAreRefused)
{
    for (const char* name : {"sdb", "mmcblk0p1", "sdb1"})
        EXPECT_TRUE(TFileCmdSrv::IsValidDeviceName(name)) << name;
    for (const char* name : {"", "sdb;reboot", "../sda", "sd b", "sdb$(x)"})
        EXPECT_FALSE(TFileCmdSrv::IsValidDeviceName(name)) << name;

    EXPECT_EQ(TFileCmdSrv::ForgetScriptLine("TERMINAL_", 5), "sleep 3; rm -rf '/home/ROULETTE/terminal_home/TERMINAL_5'");
    EXPECT_EQ(TFileCmdSrv::ForgetScriptLine("192.168.1.", 12),
              "sleep 3; rm -rf '/home/ROULETTE/terminal_home/192.168.1.12'");
    for (const char* prefix : {"x'; reboot; '", "a b", "../", "$(id)", "a/b"})
        EXPECT_EQ(TFileCmdSrv::ForgetScriptLine(prefix, 1), "") << prefix;
    EXPECT_EQ(TFileCmdSrv::ForgetScriptLine("T", -1), "");
}

TEST(FileCommandLoad, NeedsTheDatabaseTheGameClientAndTheGui)
{
    static int initData = 1;
    GuiTestApplication app;
    TFileCmdSrv* lonely = new TFileCmdSrv();
    EXPECT_EQ(lonely->Init(&app, "FileCommandService1", &initData, -1), -1);
    app.DestroyModules();
}

} // namespace

namespace {

// The demo's cards at the station: a USB update is the technician's (the
// service right), a payout the attendant may start; what the payout came to
// is logged for the stations page that sent it.
TEST_F(FileCommandTest, TheDemoCardsRightsDecideTheGuardedCommands)
{
    struct Case {
        const char* card;
        const char* command;
        int payoutResult;
        std::vector<std::string> actions;
        std::vector<int64_t> payouts;
        const char* logged; // the outcome line
    };
    const Case cases[] = {
        {"Attendant", "AUTO_START_USB_UPDATE", 0, {}, {}, TFileCmdSrv::REFUSED_NO_RIGHT},
        {"Technician", "AUTO_START_USB_UPDATE", 0, {"OnUSBUpdateRequest"}, {}, "recived from File"},
        {"Attendant", "PAYOUT", 0, {}, {-1}, TFileCmdSrv::PAYOUT_STARTED},
        {"Attendant", "PAYOUT", -1, {}, {-1}, TFileCmdSrv::PAYOUT_NOT_STARTED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.card) + " " + c.command);
        const std::string rights = DemoCardRights(c.card);
        ASSERT_FALSE(rights.empty());
        ASSERT_EQ(keys->KeyIn(TAdminKeySystem::ONE_SHOT_GATE_CODE, rights), 0);
        actions.clear();
        payouts.clear();
        payoutResult = c.payoutResult;
        const int before = app.CountLog(c.logged);
        Drop({{"command_file", c.command}});
        EXPECT_EQ(actions, c.actions);
        EXPECT_EQ(payouts, c.payouts);
        EXPECT_EQ(app.CountLog(c.logged), before + 1);
        keys->KeyOut();
        srv->ConfirmPayout();
    }
}

} // namespace
