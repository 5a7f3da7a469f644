#include "TFileCmdSrv.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "IOperatorKeys.h"
#include "MyUtilsFiles.h"
#include "MyUtilsUTF8.h"
#include "TActionAdapters.h"
#include "TAppGuiModule.h"
#include "TAnyGameClient.h"
#include "TApplication.h"
#include "TDBApplication.h"
#include "TDBManager.h"
#include "TGUIMessageData.h"
#include "TLogManager.h"
#include "TRNGManager.h"
#include "TStandaloneBalanceManager.h"
#include "TTaskAdapters.h"
#include "calclient/calclient_cmd.h"

namespace fs = std::filesystem;
using tavik_sdl2::pApp;
using tavik_sdl2::logman::WriteLog;

namespace {

constexpr tavik_sdl2::TLogType kInfo = 0xA03;
constexpr tavik_sdl2::TLogType kWarning = 0xA04;
constexpr int kReadAllScopes = tavik_sdl2::PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_CACHE;
constexpr size_t kMaxMountPoint = 500;
constexpr unsigned int kMessageMs = 10000;
// How long a folder step waits for the database before it tries again.
constexpr uint32_t kStepGateMs = 1000;
// A command is one short line; a longer first line is no command.
constexpr size_t kMaxLine = 4096;
const char* const kShowMessage = "SHOW_MESSAGEBOX";
const char* const kPinAccess = "OPEN_ADMIN_MENU_CUSTOM_ACCESS_WITH_PIN";

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

std::string ParamValue(const char* name)
{
    tavik_sdl2::TAppParam* param = pApp ? pApp->GetParam(name, kReadAllScopes) : nullptr;
    return param ? param->AsString() : std::string();
}

// Reads no more than kMaxLine bytes, so a huge file without a line feed
// neither holds the reading thread nor fills the memory; false for such a
// line.
bool FirstLine(std::istream& in, std::string& line)
{
    line.clear();
    char c;
    while (in.get(c)) {
        if (c == '\n')
            return true;
        if (line.size() == kMaxLine)
            return false;
        line += c;
    }
    return true;
}

// The folder entry's own kind: a link is a file to drop, never one to read.
bool IsLink(const fs::directory_entry& entry)
{
    std::error_code ec;
    return entry.is_symlink(ec);
}

// A command file as it was read: the command is its first line, and that
// line counts once its line feed is there.
struct TCommandFile {
    bool Opened = false;
    bool Plain = false;
    std::string Head;
    time_t Changed = 0;
    bool LineEnded() const { return Head.find('\n') != std::string::npos; }
};

// Opens the command file itself: a link put in its place after the folder
// was listed is not followed, nor is anything but a plain file read.
// Opened is false when it cannot be opened at all.
TCommandFile ReadPlainFile(const std::string& file)
{
    TCommandFile read;
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        read.Opened = errno == ELOOP;
        return read;
    }
    read.Opened = true;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        read.Plain = true;
        read.Changed = st.st_mtime;
        char buffer[1024];
        // One byte past the longest line tells a line too long.
        while (read.Head.size() <= kMaxLine) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got <= 0)
                break;
            read.Head.append(buffer, static_cast<size_t>(got));
        }
    }
    ::close(fd);
    return read;
}

bool IsPinAccess(const std::string& line)
{
    return StartsWith(MyUtils::ToUppercase(line), kPinAccess);
}

// The line as the log may show it: never a PIN.
std::string Loggable(const std::string& line)
{
    return IsPinAccess(line) && line.size() > std::char_traits<char>::length(kPinAccess)
               ? line.substr(0, std::char_traits<char>::length(kPinAccess)) + " ****"
               : line;
}

// Names that go into the master's shell line: nothing a shell would read
// as more than a word.
bool IsSafeName(const std::string& name)
{
    for (char c : name) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '_' || c == '-';
        if (!ok)
            return false;
    }
    return true;
}

void Forget()
{
    auto* app = dynamic_cast<TDBApplication*>(pApp);
    TDBManager* db = app ? app->DBManager() : nullptr;
    const int number = app ? app->RegisteredInstance().Number : -1;
    const std::string prefix = ParamValue("NETWORK_ADDR_WITHOUT_NUMBER");
    const std::string line = TFileCmdSrv::ForgetScriptLine(prefix, number);
    if (line.empty()) {
        WriteLog(kWarning, 0, "FORGET refused: station folder '%s%d' is not a plain name", prefix.c_str(), number);
        return;
    }
    if (db != nullptr) {
        db->ExecuteSync(
            [number](TGameDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) {
                TGameDBSrv::Instance instance;
                std::string description;
                srv->RegisterInstance("PLATFORM", "", "", -1, -1, "", "", "", "", number, instance, description);
            },
            0, false, true, false);
    }
    const RNGDataPtr current = TRNGManager::GetCurrent();
    calclientdrv::ExecuteBashScriptDetach(current ? current->pRPC : nullptr, line);
    pApp->terminate(tavik_sdl2::RESTART, false);
}

} // namespace

std::string TFileCmdSrv::ForgetScriptLine(const std::string& prefix, int number)
{
    if (number < 0 || !IsSafeName(prefix))
        return std::string();
    return "sleep 3; rm -rf '/home/ROULETTE/terminal_home/" + prefix + std::to_string(number) + "'";
}

const char* const TFileCmdSrv::DEFAULT_PIN_RIGHTS = "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnyyy";
const char* const TFileCmdSrv::EMPTY_PIN_RIGHTS = "yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyynyyyy";

bool TFileCmdSrv::Stopper::Wait(uint32_t ms)
{
    std::unique_lock<std::mutex> lock(Mutex);
    Changed.wait_for(lock, std::chrono::milliseconds(ms), [this] { return Stop; });
    return Stop;
}

void TFileCmdSrv::Stopper::Post()
{
    {
        std::lock_guard<std::mutex> lock(Mutex);
        Stop = true;
    }
    Changed.notify_all();
}

TFileCmdSrv::TFileCmdSrv() : mCmdKEY_RIGHTS(DEFAULT_PIN_RIGHTS) {}

TFileCmdSrv::~TFileCmdSrv()
{
    StopThreads();
    if (pApp) {
        pApp->UnregisterAllActionHandlersByRelatedObject(this, true);
        pApp->RemoveTimedTasksOf(this);
    }
}

void TFileCmdSrv::StopThreads()
{
    QuitUSBThread.Post();
    QuitFileThread.Post();
    if (pThread.joinable())
        pThread.join();
    if (PollUSBStickThread_.joinable())
        PollUSBStickThread_.join();
}

bool TFileCmdSrv::IsValidDeviceName(const std::string& name)
{
    if (name.empty() || name.size() > 32)
        return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

int TFileCmdSrv::Load(void*)
{
    pDBMngr = dynamic_cast<TDBManager*>(pApp->GetModuleByName("DBManager1"));
    pClient = dynamic_cast<TAnyGameClient*>(pApp->GetModuleByName("GameClient1"));
    if (pDBMngr == nullptr || pClient == nullptr || pApp->GUI() == nullptr)
        return -1;
    if (!UnattendedPayout)
        UnattendedPayout = [this](int64_t credits) {
            auto* balance = dynamic_cast<TStandaloneBalanceManager*>(pClient->BalanceManager());
            return balance ? balance->StartUnattendedPayOUT(credits) : -1;
        };
    Enable();

    mCommandDir = ParamValue("OldGamesDir") + "/CMD";
    std::error_code ec;
    // The folder the operator's station commands are written to.
    if (!ParamValue("OldGamesDir").empty())
        fs::create_directories(mCommandDir, ec);
    if (fs::is_directory(mCommandDir, ec)) {
        for (fs::directory_iterator it(mCommandDir, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_regular_file(ec) || IsLink(*it))
                fs::remove(it->path(), ec);
    }
    pApp->AddActionListener("HandleFileCmdSrvLine",
                            new tavik_sdl2::TahMemberLarge<TFileCmdSrv>(this, &TFileCmdSrv::handleLineRead, nullptr,
                                                                        tavik_sdl2::TActionHandler::ahtExecuteEndless),
                            tavik_sdl2::ACTION_NORMAL);
    WriteLog(0, 0, "Starting FileCommandService FileCheck thread.");
    pThread = std::thread([this] { FileCheckThread(); });

    {
        ScopedLock lock(mount_dev);
        std::string device = ParamValue("ExportUSBDevName");
        if (device.empty()) {
            pApp->LoadParamFromEnvironment("EXPORT_USB_KEY_DEV_NAME", "ExportUSBDevName");
            device = ParamValue("ExportUSBDevName");
        }
        // The name goes into a device path: anything but a plain kernel
        // name leaves the stick unwatched.
        if (!device.empty() && !IsValidDeviceName(device)) {
            WriteLog(kWarning, 0, "FileCommandService: USB device name '%s' is not valid, stick disabled",
                     device.c_str());
            device.clear();
        }
        mount_dev = device;
    }
    if (std::getenv("EXPORT_USB_KEY_MOUNT_POINT") != nullptr) {
        pApp->LoadParamFromEnvironment("EXPORT_USB_KEY_MOUNT_POINT", "ExportUSBMountPoint", true);
        mount_point = ParamValue("ExportUSBMountPoint").substr(0, kMaxMountPoint);
    } else {
        mount_point = "/mnt/tmp1";
    }
    pApp->AddActionListener("PollUSBStick",
                            new tavik_sdl2::TahMember<TFileCmdSrv, void>(this, &TFileCmdSrv::PollUSBStick,
                                                                         tavik_sdl2::TActionHandler::ahtExecuteEndless),
                            tavik_sdl2::ACTION_NORMAL);
    WriteLog(0, 0, "Starting FileCommandService USBStickCheck thread.");
    PollUSBStickThread_ = std::thread([this] { PollUSBStickThread(); });

    pGUIMessage.reset(new TGUIMessageData(false));
    pApp->AddActionListener("DoHandpay",
                            new tavik_sdl2::TahMember<TFileCmdSrv, void>(this, &TFileCmdSrv::HandPayCheck,
                                                                         tavik_sdl2::TActionHandler::ahtExecuteEndless),
                            tavik_sdl2::ACTION_NORMAL);
    // Every end of the command's payout ends its wait.
    for (const char* end : {"OnPayOutCompleted", "OnErrorPayOUT"})
        pApp->AddActionListener(end,
                                new tavik_sdl2::TahMember<TFileCmdSrv, void>(this, &TFileCmdSrv::ConfirmPayout,
                                                                             tavik_sdl2::TActionHandler::ahtExecuteEndless),
                                tavik_sdl2::ACTION_NORMAL);
    WaitingPayoutConfirmation = false;
    return 0;
}

int TFileCmdSrv::Unload()
{
    Disable();
    StopThreads();
    pGUIMessage.reset();
    return 0;
}

// ---------------------------------------------------------------------------
// The command folder

void TFileCmdSrv::FileCheckThread()
{
    WriteLog(kInfo, 0, "FileCommandService FileCheck thread will use commandDir '%s'.", mCommandDir.c_str());
    uint32_t pause = FolderIntervalMs;
    while (!QuitFileThread.Wait(pause) && IsEnabled()) {
        if (!FolderStepMayStart()) {
            pause = FolderBusyIntervalMs;
            continue;
        }
        pause = FolderTurn() ? FolderBusyIntervalMs : FolderIntervalMs;
    }
    WriteLog(kInfo, 0, "FileCommandService: terminating FileCheck thread!");
}

bool TFileCmdSrv::FolderStepMayStart()
{
    if (mLinesPending.load() > 0)
        return false;
    std::error_code ec;
    fs::directory_iterator it(mCommandDir, ec), end;
    while (!ec && it != end && !it->is_regular_file(ec) && !IsLink(*it))
        it.increment(ec);
    if (pDBMngr == nullptr || ec || it == end)
        return true;
    // An empty read: it ends once the database has written every row queued
    // before it, the last step's log rows among them.
    const uint64_t marker =
        pDBMngr->ExecuteReadAsync([](TGameDBSrv*, IBPP::Statement&, IBPP::Transaction&) {}, nullptr);
    return pDBMngr->WaitForAsyncRequest(marker, kStepGateMs);
}

bool TFileCmdSrv::FolderTurn()
{
    std::error_code ec;
    if (!fs::is_directory(mCommandDir, ec)) {
        WriteLog(kInfo, 0, "FileCommandService: Can not open directory '%s' -> creating it!", mCommandDir.c_str());
        if (!fs::create_directory(mCommandDir, ec)) {
            WriteLog(kInfo, 0, "FileCommandService: Can not create directory '%s' -> disabling module",
                     mCommandDir.c_str());
            pApp->GenerateAction("HandleFileCmdSrvLine", nullptr);
        }
        return false;
    }
    size_t taken = 0;
    for (fs::directory_iterator it(mCommandDir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) && !IsLink(*it))
            continue;
        // The rest waits for the next step.
        if (taken == FILES_PER_STEP)
            return true;
        if (TakeCommandFile(*it))
            ++taken;
    }
    return false;
}

bool TFileCmdSrv::TakeCommandFile(const fs::directory_entry& entry)
{
    const std::string file = entry.path().string();
    if (IsLink(entry)) {
        WriteLog(kWarning, 0, "FileCommandService: '%s' is a link, not a command file: deleted unread", file.c_str());
    } else {
        const TCommandFile read = ReadPlainFile(file);
        if (!read.Opened) {
            WriteLog(kWarning, 0, "FileCommandService: Got file '%s', but cannot open it!", file.c_str());
        } else if (!read.Plain) {
            WriteLog(kWarning, 0, "FileCommandService: '%s' is not a plain file: deleted unread", file.c_str());
        } else if (!read.LineEnded() && read.Head.size() <= kMaxLine) {
            // Still being written (a writer that does not write beside the
            // folder and rename): its line is not yet a command. One that
            // has stood unfinished for long never becomes one; a time ahead
            // of the clock (the clock was set back) is a recent change.
            const time_t now = std::time(nullptr);
            if (now < read.Changed || now - read.Changed < UNFINISHED_FILE_SECONDS)
                return false;
            WriteLog(kWarning, 0, "FileCommandService: '%s' has had no line end for %lld s: deleted unread",
                     file.c_str(), static_cast<long long>(now - read.Changed));
        } else {
            std::istringstream in(read.Head);
            std::string line;
            if (!FirstLine(in, line))
                WriteLog(kWarning, 0, "FileCommandService: File '%s' holds no command line", file.c_str());
            else if (!line.empty()) {
                ++mLinesPending;
                pApp->GenerateAction("HandleFileCmdSrvLine", new std::string(line));
            }
        }
    }
    std::error_code removeError;
    fs::remove(entry.path(), removeError);
    return true;
}

void TFileCmdSrv::handleLineRead(std::string, void* actionData, void*)
{
    if (actionData == nullptr) {
        WriteLog(kInfo, 0, "FileCommandService: handleLineRead got empty line - disabling module");
        Disable();
        return;
    }
    std::unique_ptr<std::string> owned(static_cast<std::string*>(actionData));
    const std::string& line = *owned;
    struct Done {
        std::atomic<int>& pending;
        ~Done()
        {
            if (pending.load() > 0)
                --pending;
        }
    } done{mLinesPending};
    if (StartsWith(line, kShowMessage))
        WriteLog(kInfo, 0, "Command '%s' recived from File", line.c_str());
    // The PIN never reaches the log.
    if (StartsWith(line, kPinAccess))
        WriteLog(kInfo, 0, "Command '%s ****' recived from File", kPinAccess);
    const TFolderLine read = ReadFolderLine(line);
    if (read.HasMessage && pGUIMessage) {
        pGUIMessage->setText(read.Message);
        pGUIMessage->setShowForMs(kMessageMs);
    }
    if (read.HasPin) {
        mCmdPIN_CODE = read.Pin;
        mCmdKEY_RIGHTS = read.Rights;
    }
    ParseCommand(read.Command);
}

TFileCmdSrv::TFolderLine TFileCmdSrv::ReadFolderLine(const std::string& line)
{
    TFolderLine read;
    read.Command = line;
    if (StartsWith(line, kShowMessage)) {
        if (line.find(' ') == std::string::npos) {
            read.Command = "command_error";
        } else {
            read.HasMessage = true;
            read.Message = line.substr(15);
            read.Command = kShowMessage;
        }
    } else if (StartsWith(line, kPinAccess)) {
        const size_t first = line.find(' ');
        const size_t second = first == std::string::npos ? first : line.find(' ', first + 2);
        if (second == std::string::npos) {
            read.Command = "command_error";
        } else {
            read.HasPin = true;
            read.Pin = line.substr(first + 1, second - first - 1);
            const std::string rights = line.substr(second + 1);
            read.Rights = rights.empty() ? EMPTY_PIN_RIGHTS : rights;
            read.Command = line.substr(0, 38);
        }
    }
    return read;
}

// ---------------------------------------------------------------------------
// Commands

bool TFileCmdSrv::KeyInMay(const std::string& command) const
{
    if (!Station.KeyInGrants || !Station.KeyInGrantsAll || !Station.PinKeyRights)
        return false;
    if (command == "PAYOUT")
        return Station.KeyInGrants(IOperatorKeys::RIGHT_PAYOUT);
    if (command == "OPEN_ADMIN_MENU_FULL_ACCESS")
        return Station.KeyInGrantsAll(IOperatorKeys::FULL_RIGHTS_TEXT);
    // A software update is the technician's.
    if (command == "AUTO_START_USB_UPDATE")
        return Station.KeyInGrants(IOperatorKeys::RIGHT_SERVICE);
    // The PIN's key may do nothing the key in may not.
    if (command == kPinAccess)
        return Station.KeyInGrantsAll(Station.PinKeyRights(mCmdPIN_CODE));
    return true;
}

int TFileCmdSrv::ParseCommand(const std::string& line, bool fromStick)
{
    const std::string command = MyUtils::ToUppercase(line);
    if (command == "TELLON" || command == "TELLOFF")
        return 0;
    WriteLog(kInfo, 0, "Command '%s' recived from File", Loggable(line).c_str());

    // Money, rights and updates only with an attendant at the station, and
    // with the rights of the key in: a command file never raises them.
    const bool guarded = command == "PAYOUT" || command == "OPEN_ADMIN_MENU_FULL_ACCESS" || command == kPinAccess ||
                         command == "AUTO_START_USB_UPDATE";
    if (guarded && !(Station.KeyIn && Station.KeyIn())) {
        WriteLog(kWarning, 0, "Command '%s' %s%s.", Loggable(line).c_str(), REFUSED_NO_KEY,
                 fromStick ? " (USB stick)" : "");
        return 0;
    }
    if (guarded && !KeyInMay(command)) {
        WriteLog(kWarning, 0, "Command '%s' %s.", Loggable(line).c_str(), REFUSED_NO_RIGHT);
        return 0;
    }
    // A stick anyone can plug in: what unlocks, erases or restarts wants
    // someone who may open the station, or a key in with the right for it.
    const int stickRight = command == "RESTART"   ? IOperatorKeys::RIGHT_POWER
                           : command == "FORGET" ? IOperatorKeys::RIGHT_FORGET
                           : command == "UNLOCK" || command == "OUT_OF_ORDER_UNLOCK" ? IOperatorKeys::RIGHT_UNLOCK
                                                                                      : -1;
    if (fromStick && stickRight >= 0 && !(Station.KeyInGrants && Station.KeyInGrants(stickRight)) &&
        !(Station.LogicDoorIsOpen && Station.LogicDoorIsOpen())) {
        WriteLog(kWarning, 0,
                 "Command '%s' refused: no operator key with the right for it in the station and the logic door "
                 "closed (USB stick).",
                 line.c_str());
        return 0;
    }

    TLocks& locks = pClient->Lock;
    if (command == "TOUCH_CALIB") {
        WriteLog(kInfo, 0, "Starting touch calibration...");
        if (Station.CalibrateTouch)
            Station.CalibrateTouch();
    } else if (command == "RESTART") {
        WriteLog(kInfo, 0, "Restarting playstation...");
        pApp->terminate(tavik_sdl2::RESTART, false);
    } else if (command == "FORGET") {
        WriteLog(kInfo, 0, "Clearing playboard number and restarting...");
        Forget();
    } else if (command == "PAYOUT") {
        WriteLog(kInfo, 0, "Invoking payout...");
        // Only a payout that started waits for its confirmation: a refused
        // one must not have a later, unrelated handpay confirmed unattended.
        WaitingPayoutConfirmation = true;
        const int started = UnattendedPayout ? UnattendedPayout(-1) : -1;
        if (started != 0)
            WaitingPayoutConfirmation = false;
        // Read back by the stations page that sent the command.
        WriteLog(started == 0 ? kInfo : kWarning, 0, "%s", started == 0 ? PAYOUT_STARTED : PAYOUT_NOT_STARTED);
    } else if (command == "LOCK") {
        WriteLog(kInfo, 0, "Station is going to LOCK PLAY...");
        locks.LockID(TAnyGameClient::LOCK_ID_GENERAL);
    } else if (command == "UNLOCK") {
        WriteLog(kInfo, 0, "Station is going to UNLOCK PLAY...");
        locks.UnlockID(TAnyGameClient::LOCK_ID_GENERAL);
    } else if (command == "OUT_OF_ORDER_LOCK") {
        WriteLog(kInfo, 0, "Station is going to OUT OF ORDER lock...");
        locks.LockID(TAnyGameClient::LOCK_ID_OUT_OF_ORDER);
    } else if (command == "OUT_OF_ORDER_UNLOCK") {
        if (locks.IsIDLocked(TAnyGameClient::LOCK_ID_OUT_OF_ORDER))
            WriteLog(kInfo, 0, "Station is going from OUT OF ORDER lock to OPERATIONAL state...");
        else if (locks.IsIDLocked(TAnyGameClient::LOCK_ID_GENERAL))
            WriteLog(kInfo, 0,
                     "Station is going only to UNLOCK PLAY, because it is not in OUT OF ORDER LOCK...");
        pApp->SetParam("OUT_OF_ORDER", 0, PARAM_MINE);
        locks.UnlockID(TAnyGameClient::LOCK_ID_OUT_OF_ORDER);
        locks.UnlockID(TAnyGameClient::LOCK_ID_GENERAL);
    } else if (command == "OPEN_EXTERNAL_MEMORY_PANEL") {
        pApp->GenerateAction("OnShowExternalMemory");
    } else if (command == "OPEN_ADMIN_MENU_FULL_ACCESS") {
        pApp->GenerateAction("RequestOpenAdminMenuWithFullAccess");
    } else if (command == kPinAccess) {
        if (pApp->GUI() != nullptr && OpenMenuWithPin)
            OpenMenuWithPin(mCmdPIN_CODE, mCmdKEY_RIGHTS);
    } else if (command == "AUTO_START_USB_UPDATE") {
        pApp->GenerateAction("OnUSBUpdateRequest");
    } else if (command == kShowMessage) {
        pApp->GenerateAction("SystemMessage", pGUIMessage.get());
    } else if (command == "ACCEPT_EXTERNAL_MEMORY_SN") {
        WriteLog(kInfo, 0, "Accepting current external memory serial number...");
    } else if (command == "RESET_EXTERNAL_MEMORY") {
        WriteLog(kInfo, 0, "Reset current external memory to 0 values...");
    } else {
        WriteLog(kWarning, 0, "Unknown command '%s'.", Loggable(line).c_str());
    }
    return 0;
}

void TFileCmdSrv::HandPayCheck()
{
    if (!WaitingPayoutConfirmation)
        return;
    // This handpay is the one the command's payout started: it alone is
    // confirmed unattended, whether or not its commit pays anything.
    WaitingPayoutConfirmation = false;
    WriteLog(kInfo, 0, "FileCommand: Handpay condition detected, reseting handpay");
    if (!CommitAttendantPayout)
        return;
    auto* task = new tavik_sdl2::TtthMember<TFileCmdSrv, void>(this, &TFileCmdSrv::CommitPayoutNow, 1000,
                                                                 tavik_sdl2::TTimedTaskHandler::EXECUTE_ONCE,
                                                                 "TAdminKeySystem::PayoutCommit, 1000");
    pApp->AddTimedTask(task, tavik_sdl2::TASK_NORMAL);
}

void TFileCmdSrv::CommitPayoutNow()
{
    if (CommitAttendantPayout)
        CommitAttendantPayout();
}

void TFileCmdSrv::ConfirmPayout()
{
    WaitingPayoutConfirmation = false;
}

// ---------------------------------------------------------------------------
// The USB stick

bool TFileCmdSrv::StickIsPresent(const std::string& device) const
{
    // The kernel's disk list, read here: the name is a whole word of it.
    std::ifstream in(DiskStatsFile);
    std::string row;
    while (std::getline(in, row)) {
        std::istringstream fields(row);
        std::string major, minor, name;
        if (fields >> major >> minor >> name && name == device)
            return true;
    }
    return false;
}

void TFileCmdSrv::PollUSBStickThread()
{
    while (!QuitUSBThread.Wait(USBIntervalMs)) {
        try {
            USBTurn();
        } catch (...) {
            std::printf("TFileCmdSrv PollUSBStick Thread exception1\n");
        }
    }
}

void TFileCmdSrv::USBTurn()
{
    const std::string device = mount_dev.getCopy();
    if (device.empty())
        return;
    if (!StickIsPresent(device))
        StickParsed = false;
    else if (!StickParsed.getCopy())
        pApp->GenerateAction("PollUSBStick");
}

bool TFileCmdSrv::Mount(const std::string& device)
{
    return MyUtils::RunProcess({"mount", "-n", "/dev/" + device, mount_point}) == 0;
}

bool TFileCmdSrv::ReadStickCommand(std::string& line)
{
    const fs::path file = fs::path(mount_point) / ".roulette.cmd";
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(file, ec);
    if (!fs::exists(status))
        return false;
    std::printf("FILE FOUND, executing command...\n");
    // A link is not followed: the stick names no file outside itself.
    if (!fs::is_regular_file(status))
        return false;
    std::ifstream in(file);
    if (!in.is_open())
        return false;
    if (!FirstLine(in, line)) {
        WriteLog(kWarning, 0, "FileCommandService: the stick's command file holds no command line");
        return false;
    }
    return true;
}

void TFileCmdSrv::PollUSBStick()
{
    {
        ScopedLock lock(mount_dev);
        const std::string device = mount_dev.getCopy();
        if (!IsValidDeviceName(device))
            return;
        // A disk without a file system usually carries it on its first
        // partition; the stored name stays the disk's.
        if (!Mount(device) && !Mount(device + "1")) {
            std::printf("MOUNT ERROR for /dev/%s on %s\n", device.c_str(), mount_point.c_str());
            return;
        }
    }
    std::printf("MOUNT OK, checking for file .roulette.cmd...\n");
    std::string line;
    if (ReadStickCommand(line)) {
        if (StartsWith(line, kShowMessage) && pGUIMessage) {
            pGUIMessage->setText(line.size() > 15 ? line.substr(15) : std::string());
            pGUIMessage->setShowForMs(kMessageMs);
            line = kShowMessage;
        }
        const std::string command = MyUtils::ToUppercase(line);
        // The stick never pays out nor opens the operator menu; a PIN line
        // of any form is dropped before anything logs it.
        if (command != "PAYOUT" && command != "OPEN_ADMIN_MENU_FULL_ACCESS" && !IsPinAccess(line))
            ParseCommand(line, true);
    }
    if (MyUtils::RunProcess({"umount", mount_point}) != 0) {
        std::printf("UMOUNT FAILED\n");
        return;
    }
    std::printf("UMOUNT OK\n");
    StickParsed = true;
}
