/*
 * Brings up a station's ticket printer, bill validator and coin system from stored parameters, and
 * lets them take money only while the station is fit for it. Load finds the modules it depends on,
 * registers the peripheral locks and opens the printer, the validator and the coin board in that
 * order, since later steps use values read by earlier ones. After that Poll runs once a second,
 * weighs the station's state and asks for the devices to be enabled or disabled, which OnEnable
 * and OnDisable carry to the drivers. Unload takes the listeners off, closes the drivers and
 * clears the loaded mark.
 */
#include "terminal/drv/money/TMoneyAcceptor.h"

#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "MyUtilsFiles.h"
#include "MyUtilsTime.h"
#include "TDBManager.h"
#include "MyUtilsUTF8.h"
#include "TActionAdapters.h"
#include "TAnyGameClient.h"
#include "TApplication.h"
#include "TLangMessages.h"
#include "TLocks.h"
#include "TStandaloneBalanceManager.h"
#include "TTaskAdapters.h"
#include "Ticks.h"
#include "terminal/meters/TMoneyConversions.h"
#include "terminal/drv/money/TBillValidatorModels.h"
#include "terminal/drv/money/TTicketPrinterModels.h"

using tavik_sdl2::pApp;

namespace {

// The casino system's bill acceptance switches: key, caption, description.
const char* const kSasBillSwitch[] = {"SAS_BILL_ACCEPTOR_ENABLED", "SAS Bill Acceptor Enabled",
                                      "SAS persistent value if bill acceptor enabled"};
const char* const kAftBillSwitch[] = {"AFT_BILL_ACCEPTOR_ENABLED", "AFT Bill Acceptor Enabled",
                                      "AFT persistent value if bill acceptor enabled"};

// A switch counts as on unless a stored value says otherwise: a missing application, a missing
// parameter and a null value all give true. Poll therefore holds the devices back only for a value
// that reads as 0.
bool SwitchOn(tavik_sdl2::TApplication* app, const char* key)
{
    tavik_sdl2::TAppParam* p = app ? app->GetParam(key, 15) : nullptr;
    return p == nullptr || p->IsNull() || p->AsInteger(1) != 0;
}

// Load sets each of these to "-" before any driver starts, so a device that is not loaded this
// time does not go on showing the values of an earlier run. The names must match those given to
// SetStatusFile by the loaders.
const char* const kStatusFiles[] = {"ticket.type", "ticket.port", "ticket.status", "ticket.version",
                                    "coin.type",   "coin.port",   "coin.status",   "coin.version",
                                    "bill.type",   "bill.port",   "bill.status",   "bill.version",
                                    "hopper.type", "hopper.port", "hopper.status", "hopper.version"};

} // namespace

TMoneyAcceptor::TMoneyAcceptor() = default;

// Handlers and timed tasks hold a pointer to this object, so they have to go before it does. The
// device drivers are not closed here; that is the work of Unload, which has to run first.
TMoneyAcceptor::~TMoneyAcceptor()
{
    if (pApp) {
        pApp->UnregisterAllActionHandlersByRelatedObject(this, true);
        pApp->RemoveTimedTasksOf(this);
    }
}

// ---------------------------------------------------------------- helpers

void TMoneyAcceptor::Log(int type, const char* format, ...) const
{
    // Text beyond 1023 characters is cut, as vsnprintf keeps the last byte for the terminator.
    // Arguments must match the format exactly, so a std::string has to be passed as c_str().
    char text[1024];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    tavik_sdl2::logman::WriteLog(static_cast<tavik_sdl2::TLogType>(type), 0, std::string(text));
}

// The number itself travels in the pointer argument, so a listener must cast it back and never
// dereference it. Without an application the action is dropped.
void TMoneyAcceptor::Raise(const char* action, intptr_t data)
{
    if (pApp)
        pApp->GenerateAction(action, reinterpret_cast<void*>(data));
}

// The lock tree belongs to the game client, so without a client both Lock and Unlock do nothing.
void TMoneyAcceptor::Lock(int32_t id)
{
    if (pClient)
        pClient->Lock.LockID(id);
}

void TMoneyAcceptor::Unlock(int32_t id)
{
    if (pClient)
        pClient->Lock.UnlockID(id);
}

// The result is null without a client and also when the client's balance manager is of another
// kind, so callers have to test it.
TStandaloneBalanceManager* TMoneyAcceptor::Balance() const
{
    return pClient ? dynamic_cast<TStandaloneBalanceManager*>(pClient->BalanceManager()) : nullptr;
}

std::string TMoneyAcceptor::StatusFolderParent() const
{
    tavik_sdl2::TAppParam* p = pApp ? pApp->GetParam("OldGamesDir", 15) : nullptr;
    return p ? p->AsString() : std::string();
}

// A games folder of "/games" gives "/games/VER". With none set the result is empty rather than
// "/VER", and SetStatusFile takes that as the sign to write nothing.
std::string TMoneyAcceptor::StatusFolder() const
{
    const std::string games = StatusFolderParent();
    return games.empty() ? std::string() : games + "/VER";
}

void TMoneyAcceptor::SetStatusFile(const std::string& name, const std::string& value) const
{
    const std::string folder = StatusFolder();
    if (!folder.empty())
        MyUtils::StatusFileSet(folder, name, value);
}

// Reads the leading number of the text: "12abc" gives 12, while "abc" gives 0 because strtoll then
// leaves the end pointer at the start. An unset type is 0 as well, so a setting that cannot be
// read is treated like one that was never made.
int64_t TMoneyAcceptor::ReadType(const char* key) const
{
    tavik_sdl2::TAppParam* p = pApp ? pApp->GetParam(key, 15) : nullptr;
    if (p == nullptr || p->IsNull())
        return 0;
    const std::string text = p->AsString();
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    return end == text.c_str() ? 0 : value;
}

// An unset port and a null one both come back as empty text, which PortAlias takes to mean that
// the board's port is not known yet.
std::string TMoneyAcceptor::ReadPort(const char* key) const
{
    tavik_sdl2::TAppParam* p = pApp ? pApp->GetParam(key, 15) : nullptr;
    return (p == nullptr || p->IsNull()) ? std::string() : p->AsString();
}

// Reading a setting also creates it with its default, caption and description when it does not
// exist. The default is text but is parsed as a number for the fallback, so it has to be numeric:
// with "18" and no application the result is 18.
int64_t TMoneyAcceptor::ReadParam(const char* key, const char* def, const char* caption, const char* description,
                                  int mode, bool quiet)
{
    tavik_sdl2::TAppParam* p = pApp ? pApp->GetOrSetParam(key, def, caption, description, mode, quiet) : nullptr;
    return p ? p->AsInteger(std::atoll(def)) : std::atoll(def);
}

// A device on a serial port of the RZ board's USB adapter: its port follows
// from the one the board's driver found.
std::string TMoneyAcceptor::PortAlias(bool printer) const
{
    std::string text;
    // Waits for the port to appear, for 20 seconds by the clock or 70 tries of 300 ms, about 21
    // seconds, whichever ends first. The wait blocks the calling thread, and so Load.
    const uint32_t start = tavik_sdl2::GetTicks();
    // Bounded by tries too, so that a clock held still cannot hold loading.
    for (int tries = 0; tries < 70; ++tries) {
        text = ReadPort("VIRIDARARIZ6_PORT");
        if (!text.empty() || tavik_sdl2::GetTicks() - start > 20000)
            break;
        usleep(300 * 1000);
    }
    int n = 0;
    const std::string prefix = "/dev/ttyUSB";
    // A port with any other prefix, or none after the wait, leaves n at 0, which leads to AUTO for
    // both devices.
    if (text.compare(0, prefix.size(), prefix) == 0)
        n = std::atoi(text.substr(prefix.size(), 5).c_str());
    // The printer is one port below the board and the validator three below. With the board on
    // /dev/ttyUSB3 the printer gets /dev/ttyUSB2 and the validator /dev/ttyUSB0. With the board on
    // /dev/ttyUSB1 the validator's number would be negative, so it gets AUTO.
    const int first = printer ? 1 : 3;
    if (n >= first)
        return prefix + std::to_string(n - first);
    if (printer)
        std::printf("\n\n\n WARNING: Ticket Port set to AUTO, because RZPPort is %d\n\n\n", n);
    return "AUTO";
}

std::string TMoneyAcceptor::ValueWord() const
{
    return pLangMessages ? pLangMessages->GetMessage2(709, "Credit") : std::string("Credit");
}

// Without a client there is no rate to convert with, so the text is that of a zero amount whatever
// the credits are.
std::string TMoneyAcceptor::MoneyText(int64_t credits) const
{
    return MyUtils::currency2string(pClient ? pClient->CreditToMoney(credits) : 0.0);
}

// The handler is registered with this object as its target and runs each time the action comes,
// until the destructor or Unload removes all handlers of this object together.
void TMoneyAcceptor::AddListener(const char* action, void (TMoneyAcceptor::*handler)(std::string, void*, void*))
{
    if (pApp)
        pApp->AddActionListener(action,
                                new tavik_sdl2::TahMemberLarge<TMoneyAcceptor>(
                                    this, handler, nullptr, tavik_sdl2::TActionHandler::ahtExecuteEndless),
                                tavik_sdl2::ACTION_NORMAL);
}

// ---------------------------------------------------------------- loading

int TMoneyAcceptor::Load(void* /*initData*/)
{
    tavik_sdl2::TApplication* app = pApplication ? pApplication : pApp;
    if (app == nullptr)
        return -1;
    // Loaded once: a second call would open the devices' ports again.
    if (mLoaded)
        return 0;
    pDBMngr = dynamic_cast<TDBManager*>(app->GetModuleByName("DBManager1"));
    pClient = dynamic_cast<TAnyGameClient*>(app->GetModuleByName("GameClient1"));
    pLangMessages = dynamic_cast<TLangMessages*>(app->GetModuleByName("LangMessages1"));
    // The database, the client and the station's count meter are required, so Station has to be
    // filled in before Load is called. The language module is optional, since ValueWord has its
    // own fallback text. Leaving here happens before any port is opened and with mLoaded still
    // false, so Load can be called again later.
    if (pDBMngr == nullptr || pClient == nullptr || !Station.CountMeter)
        return -1;

    RegisterLocks();
    mTestModeOn = false;
    for (const char* file : kStatusFiles)
        SetStatusFile(file, "-");

    // The validator has to be loaded before the coin system: LoadCoinSystem takes the recycler's
    // bill value and the board's bill accept flags from the arrays that LoadBillValidator fills.
    LoadPrinter();
    LoadBillValidator();

    // Escrow confirmation by the player.
    DBMoneyConversionID = -1;
    mStartPayin = 0;
    ESCROWConfirmMCID = 0;
    WaitPlayerESCROWConfirmation = 0;
    LastEscrowConfirmTicks = 0;
    if (IsBillAcceptorConnected())
        WaitPlayerESCROWConfirmation = ReadParam(
            "WAIT_BILL_ESCROW_CONFIRMATION_SEC", "0", "Bill Escrow Confirmation",
            "Should we wait for player interaction before the banknote effect, value in seconds, 0-off.",
            tavik_sdl2::PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GLOBAL);
    // A negative wait is treated as off. Left as it is, -1 would become 4294966296 ms in the
    // unsigned conversion below.
    if (WaitPlayerESCROWConfirmation < 0)
        WaitPlayerESCROWConfirmation = 0;
    const uint32_t escrowMs = static_cast<uint32_t>(WaitPlayerESCROWConfirmation * 1000);
    // The task is created even when the wait is 0, so the pointer can be used either way. It is
    // endless and would fire at every interval, hence it is disabled at once and stays idle until
    // it is enabled for an escrow. A wait of 15 seconds gives an interval of 15000 ms.
    pTaskEscrowRejectAfterTimeout = app->AddTimedTask(
        new tavik_sdl2::TtthMember<TMoneyAcceptor, void>(
            this, &TMoneyAcceptor::OnEscrowTimeout, escrowMs, tavik_sdl2::TTimedTaskHandler::ENDLESS,
            "MoneyAcceptor::ReturnItem, " + std::to_string(escrowMs)),
        tavik_sdl2::TASK_NORMAL);
    if (pTaskEscrowRejectAfterTimeout)
        pTaskEscrowRejectAfterTimeout->Disable();

    // The casino system's bill acceptance switches, made with their defaults.
    for (const char* const* s : {kSasBillSwitch, kAftBillSwitch})
        app->GetOrSetParam(s[0], "1", s[1], s[2], tavik_sdl2::PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_MINE, true);

    // The escrow wait must be final by now, as it decides the board's escrow setting.
    // WriteMissingConversions has to follow, because the coin values it writes are read in this
    // call.
    LoadCoinSystem();
    WriteMissingConversions();
    ReadPayoutRecords();
    TakeUpStartPayin();

    app->AddTimedTask(new tavik_sdl2::TtthMember<TMoneyAcceptor, int>(this, &TMoneyAcceptor::Poll, 1000,
                                                                      tavik_sdl2::TTimedTaskHandler::ENDLESS,
                                                                      "TMoneyAcceptor::Poll, 1000"),
                      tavik_sdl2::TASK_NORMAL);
    // Payin and payout actions share the same two handlers, so disabling payout stops the devices
    // from taking money too, and enabling either one asks for both.
    AddListener("OnPayinDisable", &TMoneyAcceptor::OnDisableAction);
    AddListener("OnPayinEnable", &TMoneyAcceptor::OnEnableAction);
    AddListener("OnPayoutDisable", &TMoneyAcceptor::OnDisableAction);
    AddListener("OnPayoutEnable", &TMoneyAcceptor::OnEnableAction);
    AddListener("AttendantMenuOnOpen", &TMoneyAcceptor::OnAttendantMenuAction);
    AddListener("AttendantMenuOnClose", &TMoneyAcceptor::OnAttendantMenuAction);
    // Must be set before the calls below, because OnEnable and OnDisable return at once while it
    // is false.
    mLoaded = true;
    // A station still starting takes no decision on an escrow: the poll
    // enables the devices once it runs.
    Enabled = StationStarting() ? 0 : 1;
    // Enabled was just assigned directly, so the matching handler is called by hand to bring the
    // drivers into the same state.
    if (Enabled)
        OnEnable();
    else
        OnDisable();
    return 0;
}

bool TMoneyAcceptor::StationStarting() const
{
    // While the screen loads, the logic thread takes no events: a bill
    // taken then would wait in escrow with no one to decide on it, and go
    // back on the driver's time-out. An application without a screen is
    // run by its owner's own loop.
    const tavik_sdl2::TApplication* app = pApplication ? pApplication : pApp;
    if (app == nullptr || app->GUI() == nullptr)
        return false;
    const auto state = app->status();
    // Loading counts as starting and running does not. States before loading are not held back
    // here either.
    return state >= tavik_sdl2::TApplication::APP_LOADING && state < tavik_sdl2::TApplication::APP_RUNNING;
}

void TMoneyAcceptor::LoadPrinter()
{
    // The fields are reset first, so that each early return leaves a null handle, no model and a
    // status that says so.
    TicketPrinterStatus = "Not ready";
    hTicketDriver = nullptr;
    mTicketModel = -1;
    TicketType = static_cast<int>(ReadType("TICKET_TYPE"));
    std::string port = ReadPort("TICKET_PORT");
    const int baud = static_cast<int>(
        ReadParam("TICKET_BAUDRATE", "0", "Ticket Baudrate",
                  "Serial port speed for ticket printer. If 0 will use ticket printer driver default value.",
                  tavik_sdl2::PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GROUP));
    const bool updateTemplates =
        ReadParam("TICKET_UPDATE_TEMPLATES", "0", "Ticket update templates",
                  "Let printer driver to update printer templates do default values. Use only if sure!",
                  tavik_sdl2::PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GLOBAL) != 0;
    // With NO_BOARD in the environment, whatever its value, the stored type is ignored and no
    // driver is opened. The parameters above have been read by then, so they still come into being
    // with their defaults.
    if (std::getenv("NO_BOARD") != nullptr)
        TicketType = 0;
    if (TicketType != 0 && MyUtils::ToUppercase(port) == "VIRIDARARIZ6")
        port = PortAlias(true);

    mTicketModel = FindTicketPrinterModel(TicketType);
    const TTicketPrinterModel* model = TicketPrinterModel(mTicketModel);
    // A type that is set but matches no model is logged under a different code from a type of 0,
    // which simply means that no printer is configured.
    if (model == nullptr) {
        if (TicketType != 0)
            Log(0xD05, "NOT LOADING Ticket Printer driver: no printer model of type %d.", TicketType);
        else
            Log(0xD00, "NOT LOADING Ticket Printer driver.");
        return;
    }
    SetStatusFile("ticket.type", model->typeText);
    SetStatusFile("ticket.port", port);
    Log(0xD00, "%s\"%s\" with %d bps", model->loadingLine, port.c_str(), baud);
    // The driver receives these by position, so their order is part of the call and must not be
    // rearranged.
    const int codes[6] = {PRINTER_OPERATING, PRINTER_RESETTING, PRINTER_COMMUNICATION_ERROR,
                          PRINTER_ERROR,     PRINTER_PRINTING,  PRINTER_TICKET_LOW};
    hTicketDriver = model->init(port.c_str(), baud, updateTemplates, codes);
    // A failed start leaves the model index set and only the handle null. The model alone
    // therefore does not prove that a driver is running, which is why Unload tests both.
    const std::string status = hTicketDriver ? "Driver loaded" : model->errorStatus;
    TicketPrinterStatus = status;
    Log(0xD00, "%s", status.c_str());
}

// A channel's value saved on the machine setup page holds from the save on:
// its conversion row is rewritten with it, and a channel set to REJECT has
// none, so its bill is refused at once (the validator keeps the channels it
// was started with until the next start).
void TMoneyAcceptor::FollowBillValue(int n, const std::string& key)
{
    // A parameter that is missing or null at load gets no listener, so a value first given to it
    // later takes effect at the next load.
    tavik_sdl2::TAppParam* p = pApp ? pApp->GetParam(key, 15) : nullptr;
    if (p == nullptr || p->IsNull())
        return;
    tavik_sdl2::TApplication* app = pApp;
    // The channel number and the application pointer are captured by value, because the listener
    // runs long after this call has returned. Reports without the OLD_VALUE flag are ignored.
    const uint32_t id = p->AddListener([this, app, n](tavik_sdl2::TAppParam* param, int flags) {
        if (param == nullptr || !(flags & ParamChangeListener::OLD_VALUE))
            return;
        // The text is turned into a number here, so that only a plain int crosses to the other
        // thread. Text that is not a number, such as REJECT, becomes 0, which clears the accept
        // flag; "20" becomes 20 and sets it.
        const int value = static_cast<int>(std::atoll(param->OldValue().c_str()));
        // Stores report on the database thread; the pay-in reads on the logic thread.
        app->Defer([this, n, value] {
            BillValue[n - 1] = value;
            BillAccept[n - 1] = value > 0;
        });
    });
    // The key is kept with the id because Unload has to find the parameter again before it can
    // remove the listener.
    mBillValueListeners.emplace_back(key, id);
}

// A bill is credited only under its channel's conversion row. A station that
// never saved its machine or coins setup page has none: it gets the rows of
// the values it runs with, as those pages' saves would write them.
void TMoneyAcceptor::WriteMissingConversions()
{
    const std::string clientID = pApp ? pApp->ClientID() : std::string();
    tavik_sdl2::TAppParam* p = pApp ? pApp->GetParam("BILL_CURRENCY", 15) : nullptr;
    const std::string currency = MyUtils::trim(p && !p->IsNull() ? p->AsString() : std::string());
    // These are the values in force after loading, so LoadBillValidator must have run. A failure
    // is only logged and loading goes on.
    std::vector<int64_t> bills(BillValue, BillValue + TMoneyConversions::BILL_CHANNELS);
    if (TMoneyConversions::WriteIfNone(pDBMngr, TMoneyConversions::Set::BILLS, clientID, bills, currency) !=
        TMoneyConversions::Outcome::WRITTEN)
        Log(0x605, "BA: The bill conversion rows could not be written: bills are returned.");
    // The coin values are filled only by the coin system's loading, so without one there is
    // nothing to write rows from.
    if (!IsCoinConnected())
        return;
    std::vector<int64_t> coins(CoinValueCents, CoinValueCents + TMoneyConversions::COIN_CHANNELS);
    if (TMoneyConversions::WriteIfNone(pDBMngr, TMoneyConversions::Set::COINS, clientID, coins, currency) !=
        TMoneyConversions::Outcome::WRITTEN)
        Log(0x605, "BA: The coin conversion rows could not be written.");
}

// Only a definite PRESENT gives true; any other answer counts as no row, so a bill or coin is not
// taken to be convertible on a doubtful result.
bool TMoneyAcceptor::HasConversionRow(long mcid)
{
    const std::string clientID = pApp ? pApp->ClientID() : std::string();
    return TMoneyConversions::RowOf(pDBMngr, clientID, static_cast<int32_t>(mcid)) ==
           TMoneyConversions::Presence::PRESENT;
}

void TMoneyAcceptor::LoadBillValidator()
{
    hBillAcceptorDriver = nullptr;
    mBillModel = -1;
    BillAcceptorType = static_cast<int>(ReadType("BILL_ACC_TYPE"));
    std::string port = ReadPort("BILL_ACC_PORT");
    BillAcceptorStatus = "Not ready";
    // Clearing the type here stops the driver but not the reading of the channel values below.
    if (std::getenv("NO_BOARD") != nullptr)
        BillAcceptorType = 0;
    const int mode47 = tavik_sdl2::PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GLOBAL;
    const int mode79 = tavik_sdl2::PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GROUP;
    // The channel values are read even when no validator is configured, because the coin board may
    // carry one of its own and takes its accept flags from them, and the conversion rows are
    // written from them too. A value of 0 or less closes the channel.
    for (int n = 1; n <= 14; ++n) {
        const std::string key = "BILL_" + std::to_string(n) + "_VALUE";
        const std::string caption = "Bill" + std::to_string(n) + "Value";
        const std::string description =
            "Money value for bill programmed in bill acceptor channel " + std::to_string(n) + ".";
        BillValue[n - 1] = static_cast<int>(ReadParam(key.c_str(), "0", caption.c_str(), description.c_str(), mode47));
        BillAccept[n - 1] = BillValue[n - 1] > 0;
        FollowBillValue(n, key);
    }
    if (BillAcceptorType != 0 && MyUtils::ToUppercase(port) == "VIRIDARARIZ6")
        port = PortAlias(false);

    mBillModel = FindBillValidatorModel(BillAcceptorType);
    const TBillValidatorModel* model = BillValidatorModel(mBillModel);
    // With no model the settings below are neither read nor created, and the status stays "Not
    // ready".
    if (model == nullptr) {
        Log(0xD00, "NOT LOADING Bill Acceptor driver. Type=%d", BillAcceptorType);
        return;
    }
    SetStatusFile("bill.type", model->typeText);
    SetStatusFile("bill.port", port);
    Log(0xD00, "Loading %s driver on \"%s\"", model->loadingName, port.c_str());
    TBillValidatorSettings settings;
    settings.port = port;
    // The settings' array sets the number of bytes, so BillValue must be at least that long.
    std::memcpy(settings.billValue, BillValue, sizeof(settings.billValue));
    if (model->readsTicketSettings) {
        settings.barcodeLength = static_cast<int>(ReadParam("BILL_TICKET_BARCODE_LENGTH", "18", "Ticket Barcode Length",
                                                            "What kind of barcodes do we accept in the billacceptor.",
                                                            mode79));
        settings.acceptTickets = ReadParam("BILL_ACCEPT_TICKETS", "1", "Accept Tickets on BILL",
                                           "Should the billacceptor accept tickets.", mode79) != 0;
        // TITO_ENABLE is looked at only when the first setting is off, so tickets are accepted if
        // either of the two is on.
        if (!settings.acceptTickets)
            settings.acceptTickets =
                ReadParam("TITO_ENABLE", "0", "Enable TITO",
                          "Ali omogočimo TITO. Potrebujemo tudi ONLINE_SYSTEM_TYPE=SAS", mode79) != 0;
        settings.acceptMoney =
            ReadParam("BILL_ACCEPT_BANKNOTES", "1", "Accept Banknotes on BILL",
                      "Should the billacceptor accept banknotes. Global setting, for individual channels, see "
                      "BILL_1_VALUE",
                      mode47) != 0;
    }
    // Only models that use the masks read them. The defaults are 255, all eight bits set, and 240,
    // the upper four bits set and the lower four clear.
    if (model->readsMasks) {
        settings.denominationMask = static_cast<int>(ReadParam(
            "BILL_DENOMI_MASK", "255", "Bill denomi mask",
            "Which banknotes do we accept. It takes into account the first 8 bits. Each bit for a single note.",
            mode47));
        settings.securityMask = static_cast<int>(ReadParam(
            "BILL_SECURITY_MASK", "240", "Bill security mask",
            "Which banknotes have HIGH Security turned on. The first 8 bits, each bit for a single note.", mode47));
    }
    hBillAcceptorDriver = model->init(*model, settings);
    Log(0xD00, "%s", hBillAcceptorDriver ? "load OK" : "load ERROR");
    // As with the printer, a failed start keeps the model and leaves the handle null; only the
    // status tells the two outcomes apart on screen.
    BillAcceptorStatus = hBillAcceptorDriver ? "Driver loaded" : model->errorStatus;
}

void TMoneyAcceptor::LoadCoinSystem()
{
    CoinsType = static_cast<int>(ReadType("COIN_SYS_TYPE"));
    const std::string port = ReadPort("COIN_SYS_PORT");
    hCoinsDriver = nullptr;
    mMaxPayinValueCents = 0xFFFFFFFFu;
    // The cash-out is listened for on every coin system: the RZ board pays
    // through its hoppers as the coins and hoppers board does.
    AddListener("HOPER_CashoutButtonPressed", &TMoneyAcceptor::OnHoperCashouRequest);
    // All bits of COIN_HOPPER_BOARD have to be present, so a type with further bits set still
    // matches, while one that shares only some of them does not.
    if ((CoinsType & COIN_HOPPER_BOARD) == COIN_HOPPER_BOARD) {
        SetStatusFile("coin.type", "CCTalk v1");
        SetStatusFile("coin.port", port);
        SetStatusFile("hopper.type", "CCTalk v1");
        SetStatusFile("hopper.port", port);
        Log(0xD00, "Loading RiRODOD Board driver on \"%s\"", port.c_str());
        // Replaces the status left by LoadBillValidator. When no separate validator is configured,
        // OnEnable and OnDisable change it once the board reports that its bill link works.
        BillAcceptorStatus = "ccTalk Offline";
        const int mode47 = tavik_sdl2::PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GLOBAL;
        const int channel = static_cast<int>(ReadParam(
            "BILL_RECYCLE_CHANNEL", "0", "Bill Recycle Channel",
            "Channel number (0-16) - Select which banknote goes to the recycler. 0-none, 1-16 choice.", mode47));
        // Bill values are in whole units and the recycler's is in cents: channel 3 with a value of
        // 20 gives 2000 cents and the number 2004. Channels outside 1 to 14 have no entry in
        // BillValue, so both results are 0 for them.
        Recycler1BillValueCents = channel >= 1 && channel <= 14 ? BillValue[channel - 1] * 100 : 0;
        Recycler1MCID = channel >= 1 && channel <= 14 ? 2000 + 2 * (channel - 1) : 0;
        // Fast acceptance matters only without a player confirmation. With one, escrow is needed
        // anyway, so the setting is not read and keeps its initial 1.
        int64_t fastAcceptance = 1;
        if (WaitPlayerESCROWConfirmation == 0)
            fastAcceptance = ReadParam("BILL_CCTALK_ALLOW_FAST_ACCEPTANCE", "1", "Bill on ccTalk, allow fast acceptance",
                      "Do we allow quick receipt of banknotes for the ccTalk billacceptor. 1 true, 0 false. Use STR "
                      "value.",
                      mode47);
        int way[5] = {};
        const char* wayDefaults[5] = {"255", "100", "0", "0", "0"};
        for (int w = 1; w <= 5; ++w) {
            const std::string key = "COIN_WAY_" + std::to_string(w);
            const std::string caption = "Selector way " + std::to_string(w) + " coin";
            const std::string description = "Which coins go on way " + std::to_string(w) +
                                            ". A value of 255 means all other coins, the value 0 way off.";
            way[w - 1] = static_cast<int>(
                ReadParam(key.c_str(), wayDefaults[w - 1], caption.c_str(), description.c_str(), mode47));
        }
        // Gives the value of the one coin that a hopper's way receives, or 0 when there is no
        // single coin: the way is off (0), takes all other coins (255) or is outside 1 to 5. With
        // the defaults hopper 1 uses way 2 and so holds coins of 100, while hopper 2's way of 100
        // means disabled and gives 0.
        auto hopperValue = [&](int w) { return w >= 1 && w <= 5 && way[w - 1] != 0 && way[w - 1] != 255 ? way[w - 1] : 0; };
        const int64_t capacity1 = ReadParam("HOPER_1_CAPACITY", "1000", "Hoper1Capacity",
                  "What is the capacity of Hopper 1. When the number of coins reaches this value, these coins are "
                  "sorted into a container.",
                  mode47);
        const int way1 = static_cast<int>(
            ReadParam("HOPER_1_WAY", "2", "Hoper1Way", "Way number (1-5, 0-disable) from hoper 1 selector.", mode47));
        Hoper1CoinsValueCents = hopperValue(way1);
        const int64_t capacity2 = ReadParam("HOPER_2_CAPACITY", "1000", "Hoper2Capacity",
                  "What is the capacity of Hopper 2. When the number of coins reaches this value, these coins are "
                  "sorted into a container.",
                  mode47);
        const int way2 = static_cast<int>(ReadParam(
            "HOPER_2_WAY", "100", "Hoper2Way", "Way number (1-5, 100-disable) from hoper 2 selector.", mode47));
        Hoper2CoinsValueCents = hopperValue(way2);
        Hoper1MCID = 0;
        Hoper2MCID = 0;
        // By default channels 3, 5 and 6 take coins of 20, 100 and 200 cents, and the other
        // channels are closed.
        const char* coinDefaults[8] = {"0", "0", "20", "0", "100", "200", "0", "0"};
        for (int n = 1; n <= 8; ++n) {
            const std::string key = "COIN_" + std::to_string(n) + "_VALUE";
            const std::string caption = "Coin " + std::to_string(n) + " value";
            const std::string description = "Value of the coin on channel " + std::to_string(n) +
                                            ". This is the only configuration parameter, the real concern is "
                                            "MONETARY_CONVERSION.";
            CoinValueCents[n - 1] = static_cast<int>(
                ReadParam(key.c_str(), coinDefaults[n - 1], caption.c_str(), description.c_str(), mode47));
            CoinAccept[n - 1] = CoinValueCents[n - 1] != 0;
            // Finds the coin channel whose value the hopper pays out. A hopper of 100 matches
            // channel 5 by default and gets 3008. When several channels have the same value the
            // last one wins, and a hopper without a value is left at 0 even though closed channels
            // have the value 0 too.
            if (Hoper1CoinsValueCents != 0 && Hoper1CoinsValueCents == CoinValueCents[n - 1])
                Hoper1MCID = 3000 + 2 * (n - 1);
            if (Hoper2CoinsValueCents != 0 && Hoper2CoinsValueCents == CoinValueCents[n - 1])
                Hoper2MCID = 3000 + 2 * (n - 1);
        }
        TCoinBoardConfig config;
        config.port = port;
        // The firmware folder lies beside the status folder, not inside it:
        // "/games/FIRMWARE/Coins_Hoppers.hex". Without a games folder the name is left empty.
        config.firmwareFile = StatusFolder().empty() ? std::string() : StatusFolderParent() + "/FIRMWARE/Coins_Hoppers.hex";
        for (int n = 0; n < 8; ++n)
            config.coinAccept[n] = CoinAccept[n];
        for (int w = 0; w < 5; ++w)
            config.coinWay[w] = static_cast<uint8_t>(way[w] & 0xFF);
        // The board takes flags for the first nine bill channels only, although fourteen values
        // are read.
        for (int n = 0; n < 9; ++n)
            config.billAccept[n] = BillAccept[n];
        config.billRecyclerChannel = static_cast<uint16_t>(channel);
        // Escrow is on when the player has to confirm, or when fast acceptance is refused. A wait
        // of 0 with fast acceptance 1 turns it off; a wait of 10, or fast acceptance 0, turns it
        // on.
        config.escrowEnable = WaitPlayerESCROWConfirmation != 0 || fastAcceptance == 0;
        config.hoper1Capacity = static_cast<uint16_t>(capacity1);
        config.hoper2Capacity = static_cast<uint16_t>(capacity2);
        config.hoper1Way = static_cast<uint8_t>(way1);
        config.hoper2Way = static_cast<uint8_t>(way2);
        const TCoinBoard* board = Board();
        hCoinsDriver = board ? board->Init(config) : nullptr;
        // Kept apart from hCoinsDriver, which can come to hold another board's handle, so that
        // Unload still knows which driver was started here.
        mOwnCoinsDriver = hCoinsDriver;
        CoinsStatus = hCoinsDriver != nullptr ? "Driver loaded" : "RiRodod COM Error";
        // Illumination and button PWM get no listener here, because this board answers both with
        // -1.
        AddListener("KeyLightSet", &TMoneyAcceptor::OnKeyLightSet);
        AddListener("SetRGBSemaphore", &TMoneyAcceptor::OnRGBSemaphoreSet);
        ExternalEEPROMSetAutopollInterval(5);
    } else {
        // Other coin types also end up here: no driver is started by this method for them, and the
        // handle stays null.
        Log(0xD00, "NOT LOADING Coin Acceptor driver. Type=%d", CoinsType);
    }
    // Reset first, so that a station without a coin system always has the handpay choice off,
    // whatever is stored.
    StartHandpayOnEmptyHopers = 0;
    if (IsCoinConnected())
        StartHandpayOnEmptyHopers = static_cast<int>(ReadParam(
            "HOPER_EMPTY_DO_HANDPAY", "0", "HoperEmptyDoHandpay",
            "Pove ali naj aplikacija zahteva handpay ce je kateri izmed hoper-jev prazen oz. naj caka na refil. "
            "0-refil,1-handpay",
            tavik_sdl2::PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GLOBAL));
}

void TMoneyAcceptor::RegisterLocks()
{
    // The client is used without a test, so this must run after Load has checked it. The locks
    // form a tree: the client's lock holds the peripherals group, which in turn holds one group
    // each for the bill acceptor, the coin acceptor and the ticket printer.
    TLocks& machine = pClient->Lock;
    machine.RegisterLockGroup(6, "Peripherials", LOCK_GROUP_PERIPHERALS, TLocks::LRB_REPLACE);
    TLocks* peripherals = machine.LockGroup(6);
    // Everything below hangs from this group, so without it no peripheral lock is registered at
    // all.
    if (!peripherals)
        return;

    peripherals->RegisterLockGroup(5, "Bill acceptor", LOCK_GROUP_BILL, TLocks::LRB_REPLACE, "OnLockBill",
                                   TLocks::BOTH_DIRECTIONS_ACTION);
    // The group is looked up again after its registration and may be null. The bill and ticket
    // groups are kept in members, while the coin group is only needed inside this method.
    pBillLockGroup = peripherals->LockGroup(5);
    if (TLocks* bill = pBillLockGroup) {
        bill->RegisterLock(1, LOCK_BILL_STACKER_OPEN, TLocks::LRB_REPLACE, "Service required", 309,
                           "Bill acceptor stacker is open", "BillStackerOpen", "BillStackerClosed");
        bill->RegisterLock(2, LOCK_BILL_STACKER_JAM, TLocks::LRB_REPLACE, "Service required", 310,
                           "Bill acceptor stacker is jammed", "BillStackerJam");
        bill->RegisterLock(3, LOCK_BILL_STACKER_FULL, TLocks::LRB_REPLACE, "Service required", 311,
                           "Bill acceptor not ready", "BillStackerFull");
        bill->RegisterLock(4, LOCK_BILL_ACCEPTOR_JAM, TLocks::LRB_REPLACE, "Acceptor jam", 312,
                           "Bill acceptor is jammed", "BillAcceptorJam");
        bill->RegisterLock(5, LOCK_BILL_IN_ACCEPTOR, TLocks::LRB_REPLACE, "Power up with bill in acceptor", 313,
                           "Powered up with a bill in the acceptor", "BillPowerWithBillInAcceptor");
        bill->RegisterLock(6, LOCK_BILL_IN_STACKER, TLocks::LRB_REPLACE, "Power up with bill in stacker", 314,
                           "Powered up with a bill in the stacker", "BillPowerWithBillInStacker");
        bill->RegisterLock(7, LOCK_RECYCLER_LINK, TLocks::LRB_REPLACE, "Communication error", 315,
                           "There was an error communicating with the bill recycler.");
        bill->RegisterLock(8, LOCK_BILL_LINK, TLocks::LRB_REPLACE, "Communication failed", 316,
                           "Communication link with bill acceptor could not be established.",
                           "BillCommunicationError");
        bill->SetLockIDCallback(LOCK_BILL_LINK, [this] { return CheckBillAcceptorOK(); });
    }

    peripherals->RegisterLockGroup(4, "Coin acceptor", LOCK_GROUP_COIN, TLocks::LRB_REPLACE, "OnLockCoin");
    if (TLocks* coin = peripherals->LockGroup(4)) {
        coin->RegisterLock(1, LOCK_COIN_NOT_PAID, TLocks::LRB_REPLACE, "Coin accepted not paid", 317,
                           "Cannot payin already accepted coin!");
        coin->RegisterLock(2, LOCK_COIN_ACCEPTOR_LINK, TLocks::LRB_REPLACE, "Comminication error", 318,
                           "Coin acceptor communication error");
        coin->RegisterLock(3, LOCK_COIN_SYSTEM_LINK, TLocks::LRB_REPLACE, "Communication failed", 319,
                           "Coin acceptor communication failed", "CoinCommunicationError");
    }

    peripherals->RegisterLockGroup(3, "Ticket printer", LOCK_GROUP_TICKET, TLocks::LRB_REPLACE, "OnLockTicket");
    pTicketLockGroup = peripherals->LockGroup(3);
    if (TLocks* ticket = pTicketLockGroup) {
        ticket->RegisterLock(1, LOCK_TICKET_PRINTING, TLocks::LRB_REPLACE, "Printing ticket", 350,
                             "Ticket is printing. Please wait..");
        ticket->RegisterLock(2, LOCK_TICKET_HEAD_UP, TLocks::LRB_REPLACE, "Head is up", 320,
                             "Ticket printer head is upside down");
        ticket->RegisterLock(3, LOCK_TICKET_CHASSIS_OPEN, TLocks::LRB_REPLACE, "Chasis open", 321,
                             "Ticket printer chasis is open");
        ticket->RegisterLock(4, LOCK_TICKET_NO_PAPER, TLocks::LRB_REPLACE, "Paper not loaded", 322,
                             "Paper isn't loaded in the ticket printer");
        ticket->RegisterLock(5, LOCK_TICKET_PAPER_JAM, TLocks::LRB_REPLACE, "Paper jam", 323,
                             "Ticket printer is jammed");
        ticket->RegisterLock(6, LOCK_TICKET_NOT_READY, TLocks::LRB_REPLACE, "Not ready", 324,
                             "Ticket printer is not ready");
        ticket->RegisterLock(7, LOCK_TICKET_LINK, TLocks::LRB_REPLACE, "Communication error", 325,
                             "Error communicating with the ticket printer");
    }

    // Added above the highest registered level (the bill acceptor group).
    peripherals->AddLock(LOCK_HOPPER_PAYOUT, "Hopper payout lock", 1514, "Hoper payout in progress. Please wait.",
                         "OnLockHopperPay");
    // These locks sit directly in the peripherals group and not in a device's group, so their
    // callbacks are set on that group further down.
    peripherals->AddLock(LOCK_HOPPER_ERROR, "Hopper error", 307, "There was an error with the hopper.",
                         "OnLockHopperError");
    peripherals->AddLock(LOCK_EXTERNAL_MEMORY, "External memory error", 305,
                         "There was a fault reading external memory.", "OnLockExtMemory");
    peripherals->AddLock(LOCK_CARD_READER, "Card reader error", 327, "There was an error with the card reader.",
                         "OnLockCard");

    // Unlock checks in the order of their table.
    if (pBillLockGroup)
        pBillLockGroup->SetLockIDCallback(LOCK_BILL_LINK, [this] { return CheckBillAcceptorOK(); });
    peripherals->SetLockIDCallback(LOCK_HOPPER_PAYOUT, [this] { return CheckHopperPayOK(); });
    if (pTicketLockGroup)
        pTicketLockGroup->SetLockIDCallback(LOCK_TICKET_LINK, [this] { return CheckTicketPrinterOK(); });
    if (TLocks* coin = peripherals->LockGroup(4))
        coin->SetLockIDCallback(LOCK_COIN_ACCEPTOR_LINK, [this] { return CheckCoinAcceptorOK(); });
    peripherals->SetLockIDCallback(LOCK_HOPPER_ERROR, [this] { return CheckHopperOK(); });
    peripherals->SetLockIDCallback(LOCK_EXTERNAL_MEMORY, [this] { return CheckExternalMemoryOK(); });
    peripherals->SetLockIDCallback(LOCK_CARD_READER, [this] { return CheckCardReaderOK(); });
}

// ---------------------------------------------------------------- enabling

void TMoneyAcceptor::OnEnable()
{
    // Keeps the drivers untouched before Load has finished and after Unload has closed them.
    if (!mLoaded)
        return;
    // The two parts are independent: a station may have a separate validator, a coin board, both
    // or neither, and each is switched only if it is there.
    if (const TBillValidatorModel* model = BillValidatorModel(mBillModel)) {
        BillAcceptorStatus = "Ready";
        model->enable(hBillAcceptorDriver);
        Log(0xD01, "BillAcceptor %s enabled", model->enableName);
    }
    if (const TCoinBoard* board = Board()) {
        // Serves only to name the board in the log: any board whose type lacks the full
        // COIN_HOPPER_BOARD bits is logged as the RZ one.
        const bool rz = (CoinsType & COIN_HOPPER_BOARD) != COIN_HOPPER_BOARD;
        CoinsStatus = "Ready";
        board->EnableMoneyAcceptor(hCoinsDriver);
        Log(0xD01, "MoneyAcceptor(%s) enabled", rz ? "RZPBoard" : "Coins&Hoppers");
        // With no separate validator the bill status speaks for the one on the coin board, so it
        // changes only while that link works. Otherwise an earlier text such as "ccTalk Offline"
        // stays visible.
        if (BillAcceptorType == 0 && board->IsBillCommunicationOK(hCoinsDriver))
            BillAcceptorStatus = "Ready";
    }
}

// The mirror of OnEnable: drivers stay open and are only told to refuse money, so a later enable
// needs no new start.
void TMoneyAcceptor::OnDisable()
{
    if (!mLoaded)
        return;
    if (const TBillValidatorModel* model = BillValidatorModel(mBillModel)) {
        BillAcceptorStatus = "Inhibit";
        model->disable(hBillAcceptorDriver);
        Log(0xD00, "BillAcceptor %s disabled", model->enableName);
    }
    if (const TCoinBoard* board = Board()) {
        const bool rz = (CoinsType & COIN_HOPPER_BOARD) != COIN_HOPPER_BOARD;
        CoinsStatus = "Inhibit";
        board->DisableMoneyAcceptor(hCoinsDriver);
        Log(0xD00, "MoneyAcceptor(%s) disabled", rz ? "RZPBoard" : "Coins&Hoppers");
        if (BillAcceptorType == 0 && board->IsBillCommunicationOK(hCoinsDriver))
            BillAcceptorStatus = "Inhibit";
    }
}

// The request is dropped, not remembered, while the station is starting; Poll enables the devices
// once its own conditions are met. Disabling has no such condition and works at any time.
void TMoneyAcceptor::OnEnableAction(std::string, void*, void*)
{
    if (!StationStarting())
        Enable();
}

void TMoneyAcceptor::OnDisableAction(std::string, void*, void*) { Disable(); }

// One handler serves both menu actions and tells them apart by name, so any name other than the
// opening one counts as closed. Poll reads the flag, which means the devices follow within about a
// second.
void TMoneyAcceptor::OnAttendantMenuAction(std::string name, void*, void*)
{
    mAttendantMenuOpened = name == "AttendantMenuOnOpen";
}

// Sends the inhibit to the drivers again without changing the enabled state. An enabled module is
// left alone.
void TMoneyAcceptor::KeepDisabled()
{
    if (!IsEnabled())
        OnDisable();
}

int TMoneyAcceptor::Unload()
{
    // These go first, as each listener captures this object and would go on writing to its bill
    // values. A parameter that can no longer be found is skipped.
    for (const auto& [key, id] : mBillValueListeners)
        if (tavik_sdl2::TAppParam* p = pApp ? pApp->GetParam(key, 15) : nullptr)
            p->RemoveListener(id);
    mBillValueListeners.clear();
    // Stops Poll and the action handlers before the drivers are closed, so that none of them is
    // started on a handle that is already gone.
    if (pApp) {
        pApp->UnregisterAllActionHandlersByRelatedObject(this, true);
        pApp->RemoveTimedTasksOf(this);
    }
    // The tasks were removed just above, so these pointers must not be used any more.
    pTaskEscrowRejectAfterTimeout = nullptr;
    pTaskHandpayWait = nullptr;
    if (const TBillValidatorModel* model = BillValidatorModel(mBillModel))
        if (hBillAcceptorDriver)
            model->destroy(hBillAcceptorDriver);
    // Cleared even when nothing was destroyed, so a second Unload finds a null handle and does not
    // close the driver twice.
    hBillAcceptorDriver = nullptr;
    if (const TTicketPrinterModel* model = TicketPrinterModel(mTicketModel))
        if (hTicketDriver)
            model->destroy(hTicketDriver);
    hTicketDriver = nullptr;
    // The RZ board's driver belongs to the system devices module; the coins
    // and hoppers board's is stopped also when the RZ board took its place.
    if (mOwnCoinsDriver != nullptr) {
        // The board is looked up by its fixed type and not through Board(), because the handle
        // must go back to the kind of driver that made it.
        if (const TCoinBoard* board = TCoinBoard::Find(COIN_HOPPER_BOARD))
            board->Destroy(mOwnCoinsDriver);
        // When both members hold the same handle, both have to be cleared; a handle taken over
        // from another board is left as it is.
        if (hCoinsDriver == mOwnCoinsDriver)
            hCoinsDriver = nullptr;
        mOwnCoinsDriver = nullptr;
    }
    mLoaded = false;
    return 0;
}

// ---------------------------------------------------------------- poll

int TMoneyAcceptor::Poll()
{
    if (pClient == nullptr)
        return 0;
    TLocks& locks = pClient->Lock;
    // The printing lock is lifted only when both print queues are empty. A parameter that does not
    // exist or is null counts as an empty queue, so a missing one cannot hold the lock forever.
    if (locks.IsIDLocked(LOCK_TICKET_PRINTING)) {
        auto empty = [](const char* key) {
            tavik_sdl2::TAppParam* p = pApp ? pApp->GetParam(key, 15) : nullptr;
            return p == nullptr || p->IsNull() || p->AsString().empty();
        };
        if (empty("TICKETS_TO_PRINT") && empty("TICKET_REC_TO_PRINT"))
            Unlock(LOCK_TICKET_PRINTING);
    }

    tavik_sdl2::TApplication* app = pApplication ? pApplication : pApp;
    bool disable = false;
    // The first condition that holds decides, and a single one is enough to disable. The casino
    // switches come last and are asked only when a link is present, so on an unlinked station a
    // stored 0 has no effect.
    if (StationStarting())
        disable = true;
    else if (IsTicketPrinterConnected() && (!IsTicketPrinterReady() || IsTicketReadyToBeTaken()))
        disable = true;
    else if (locks.IsLocked() != 0 || !pClient->IsEnabled() || pClient->IsGameError())
        disable = true;
    else if (pClient->GetModeOfOperation() == OM_DEMO || pClient->GetPlayMode() == PM_REPLAY)
        disable = true;
    else if (IsAttendantMenuOpened())
        disable = true;
    // Asked each poll: the link may start after the devices, and the host's
    // switch is stored by the link's own thread.
    else if (Station.CasinoLinked && Station.CasinoLinked() &&
             (!SwitchOn(app, kSasBillSwitch[0]) || !SwitchOn(app, kAftBillSwitch[0])))
        disable = true;
    // Called on every poll and not only on a change, so a state set elsewhere, for instance by an
    // action, is corrected within about a second.
    if (disable)
        Disable();
    else
        Enable();

    RecoverPayouts();
    WatchSettledCounts();
    // Released by the attendant: what it stood for is settled.
    if (mHopperErrorHeld && !locks.IsIDLocked(LOCK_HOPPER_ERROR))
        mHopperErrorHeld = false;
    // Kept in a variable because the call must be made on every poll; placed inside the condition
    // below, it could be skipped by the short-circuit.
    const bool unknown = WatchPayoutReports();
    // The hopper payout lock follows every paying device, the recycler too,
    // and every payout whose outcome is not known: from its command's first
    // sending until the board's count settles it or the attendant is
    // called for it.
    const bool locked = locks.IsIDLocked(LOCK_HOPPER_PAYOUT);
    uint32_t since = locks.LastLockIDTimestamp(LOCK_HOPPER_PAYOUT);
    // True as long as at least one payout is unsettled or one of the three paying devices has not
    // stopped.
    const bool toGo =
        unknown || !DeviceStopped(HOPPER_1) || !DeviceStopped(HOPPER_2) || !DeviceStopped(RECYCLER);
    // The lock is lifted only when nothing is left to pay, no handpay is waiting and it is more
    // than 3000 ms old. A lock set at tick 10000 is thus kept at 13000 and released by the first
    // poll after that, which prevents a short payout from making it flicker.
    if (!toGo && locked && mHandpayWaiting == 0 && tavik_sdl2::GetTicks() - since > 3000)
        Unlock(LOCK_HOPPER_PAYOUT);
    else if (toGo && !locked)
        Lock(LOCK_HOPPER_PAYOUT);
    return 0;
}

// ---------------------------------------------------------------- lights

void TMoneyAcceptor::OnKeyLightSet(std::string, void* data, void*)
{
    // The light action is a number carried in the pointer itself, so it is cast back and not
    // followed. The other three handlers here pass their pointer on as real data.
    if (const TCoinBoard* board = Board())
        board->SetButtonLight(hCoinsDriver, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(data)));
}

void TMoneyAcceptor::OnRGBSemaphoreSet(std::string, void* data, void*)
{
    // The data must point to at least one colour slide. On the coins and hoppers board a null
    // pointer is answered with -1, and that answer is ignored here.
    if (const TCoinBoard* board = Board())
        board->SetSemaphore(hCoinsDriver, data);
}

void TMoneyAcceptor::OnRGBIlluminationSet(std::string, void* data, void*)
{
    if (const TCoinBoard* board = Board())
        board->SetIllumination(hCoinsDriver, data);
}

void TMoneyAcceptor::OnButtonsPWMSet(std::string, void* data, void*)
{
    if (const TCoinBoard* board = Board())
        board->SetButtonsPWM(hCoinsDriver, data);
}

// ---------------------------------------------------------------- test mode

bool TMoneyAcceptor::setTestMode(bool on)
{
    // Never switched while a device still pays: a payout started in one mode
    // is booked (or not) in that mode to its end.
    if (DeviceStopped(HOPPER_1) && DeviceStopped(HOPPER_2) && DeviceStopped(RECYCLER))
        mTestModeOn = on;
    // In a disabled module the test mode drives the devices directly: on lets them take money
    // although the enabled state stays off, and off shuts them again. An enabled module needs
    // neither, since its devices are already running.
    if (!IsEnabled())
        mTestModeOn ? OnEnable() : OnDisable();
    // Returns the mode in force, which differs from the one asked for when a device was still
    // paying. A caller has to use this result and not its own argument.
    return mTestModeOn;
}
