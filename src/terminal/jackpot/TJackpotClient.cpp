// Connection, configuration and queries of the jackpot client; the rounds
// and wins are in TJackpotClientRounds.cpp.
#include "terminal/jackpot/TJackpotClient.h"

#include <cstdio>
#include <thread>

#include <xmlrpc-c/client.hpp>
#include <xmlrpc-c/client_transport.hpp>

#include "MyUtilsNet.h"
#include "TActionAdapters.h"
#include "TAnyGameClient.h"
#include "TApplication.h"
#include "TDBApplication.h"
#include "TDBManager.h"
#include "TLogManager.h"
#include "TRNGManager.h"
#include "TTaskAdapters.h"
#include "terminal/round/TBets.h"

using tavik_sdl2::pApp;
using tavik_sdl2::logman::WriteLog;

namespace {

constexpr tavik_sdl2::TLogType kLog = 0x900;
constexpr tavik_sdl2::TLogType kInfo = 0x903;
constexpr int kGroupMode = tavik_sdl2::PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GROUP;

// Gives the text of a parameter, or def when the application hands none back, so callers have
// something to parse in either case.
std::string ParamText(const char* name, const std::string& def, const char* caption, const char* description,
                      int mode)
{
    tavik_sdl2::TAppParam* param = pApp->GetOrSetParam(name, def, caption, description, mode);
    return param ? param->AsString() : def;
}

// Reads the leading number and ignores what follows: "12abc" gives 12. Text without a number, the
// empty one included, gives 0, which the enable settings take as off.
long ToLong(const std::string& text)
{
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    return end == text.c_str() ? 0 : value;
}

// One setting that exists once per jackpot level. LoadMainParams builds its key as "J_", the
// level's name and the suffix, and puts the level's name before the caption, which is why the
// captions begin with a blank.
struct LevelKey {
    const char* suffix;
    const char* def;
    const char* caption;
    const char* description;
};

// The order of the rows matters: LoadMainParams picks the values by position, from 0 for the
// ticket fee to 15 for the closing hour. A row added or moved in the middle shifts the later ones,
// and the indexes there have to change with it.
const LevelKey kLevelKeys[] = {
    {"_TICKET_FEE_CENTS", "100", " Jackpot Kiosk Ticket Fee[cents]",
     "A FEE for a ticket to participate in a jackpot. One FEE amount will be added for each ceiling of base ticket "
     "price. If 0, no FEE will be added for jackpot participation."},
    {"_TICKET_FEE_CEILING", "100", " Jackpot Kiosk Ticket Fee Ceiling",
     "Ceiling value, for calculating FEE. Ceil value 100 will ADD one FEE amount for each 100EUR of base ticket "
     "price. If 0, only one FEE will be added to each ticket."},
    {"_MODE", "1", " Jackpot Mode", "Jackpot mode. Random=0, Lucky number=1, Mystery=2"},
    {"_MIN_BET_CENTS", "100", " Jackpot Treshold[credits]",
     "Treshold in base account credits, that the player must bet on a winnumber to win the jackpot."},
    {"_LUCKY_WHILE_BETS_OPEN", "0", " Jackpot Show While Bet Open",
     "0=Jackpot announce and lucky number will remain hidden while bets are open and show at bets close, "
     "1=Jackpot announce shown all time, 2=Jackpot announce all time and jackpot lucky hint shown, 3=Announce all "
     "time, lucky number show on bets open."},
    {"_INCREMENT_PERCENT_CENTS", "30", " Jackpot Increment percent[cents]",
     "Percent of Total Bets to put in Jackpot. If you want 0,38% of Bet Value to go in Jackpot set this value to 38 "
     "or 138 for 1,38%."},
    {"_RELOAD_POT_PERCENT_CENTS", "10", " Jackpot Reload pot percent[cents]",
     "Percent of Total Bets to add to Reload pot for next jackpot. If you want 0,38% of Bet Value to go in Jackpot "
     "set this value to 38 or 138 for 1,38%."},
    {"_RELOAD_POT_INIT_CENTS", "0", " Reload pot init value[cents]",
     "Initial value for reload pot after you reset the Jackpot. Value is in cents; Value 12345 means 123,45 EUR."},
    {"_MIN_POT", "2000", " Jackpot Pot Minimal[currency]",
     "Minimal threshold for jackpot hit. The jackpot will not occour until pot level is below this value. Value 10 "
     "means 10 EUR."},
    {"_MAX_POT", "8000", " Jackpot Pot Maximum[currency]",
     "Maximum value of Pot. When Pot level reaches this value, Jackpot will occour. Value 10 means 10 EUR."},
    {"_MIN_PLAYERS", "0", " Jackpot Min Players",
     "Minimum number of players that has to be present in last 120 seconds for the Jackpot to occour. To disable "
     "this function enter 0."},
    {"_CLIENT_TIMEOUT_SECONDS", "60", " Jackpot Client Timeout[s]",
     "When a jackpot client is idle more than X second, it will be ignored for pot split. Value in seconds."},
    {"_EVERY_MIN", "10", " Jackpot Game Every Min", "Play one jackpot game randomly between Min and Max"},
    {"_EVERY_MAX", "30", " Jackpot Game Every Max", "Play one jackpot game randomly between Min and Max"},
    {"_HOURS_FROM", "00:00", " Jackpot Hours From",
     "Time when mistery jackpot will fall (randomly between Hours From and Hours To)"},
    {"_HOURS_TO", "24:00", " Jackpot Hours To",
     "Time when mistery jackpot will fall (randomly between Hours From and Hours To)"},
};

// The host part of "host/port".
std::string HostOf(const std::string& address)
{
    // Without a slash, find returns npos and the whole text is taken as the host.
    return address.substr(0, address.find('/'));
}

} // namespace

// Shared by the Load of the jackpot and the bonus-spin client. A module registered under the
// expected name but of another type counts as missing, since the cast then gives null. The
// pointers are written even when the result is false, so some may be set and others null; callers
// have to give up on false.
bool FindRoundModules(TDBManager*& db, TAnyGameClient*& client, tavik_sdl2::TAppModule*& sa, TBets*& bets,
                      std::function<void*()>& masterLink)
{
    db = dynamic_cast<TDBManager*>(pApp->GetModuleByName("DBManager1"));
    client = dynamic_cast<TAnyGameClient*>(pApp->GetModuleByName("GameClient1"));
    sa = pApp->GetModuleByName("GameSA1");
    bets = dynamic_cast<TBets*>(pApp->GetModuleByName("Bets1"));
    // A link function handed in before Load is kept; the current RNG source is just the default.
    if (!masterLink)
        masterLink = &TJackpotClient::CurrentSourceLink;
    return db != nullptr && client != nullptr && sa != nullptr && bets != nullptr;
}

TJackpotClient::TJackpotClient()
{
    for (int i = 0; i < LEVELS; ++i) {
        TimeFrom[i] = "0:00";
        TimeTo[i] = "24:00";
        BetResult[i] = -1;
        GambleFlags[i] = 0;
    }
    JackpotWinStatus = std::array<short, LEVELS>{0, 0, 0, 0};
}

TJackpotClient::~TJackpotClient()
{
    // Listeners and the update task refer to this object and would call into freed memory if they
    // stayed registered.
    if (pApp) {
        pApp->UnregisterAllActionHandlersByRelatedObject(this, true);
        pApp->RemoveTimedTasksOf(this);
    }
}

int TJackpotClient::Load(void*)
{
    using tavik_sdl2::ACTION_NORMAL;
    using tavik_sdl2::TActionHandler;
    // Cleared before the modules are looked up, so a load that fails leaves the client unconnected
    // and isJackpotEnabled answers false.
    pJackpotDBMngr = nullptr;
    if (!FindRoundModules(pDBMngr, pClient, pSA, pBets, MasterLink))
        return -1;
    Enable();

    // Repeats the constructor's reset and extends it to statuses and amounts, so that a second
    // Load does not start with values of an earlier run.
    for (int i = 0; i < LEVELS; ++i) {
        BetResult[i] = -1;
        SetStatus(i, "DISABLED");
        ValueCents[i] = 0;
        ReloadPotValueCents[i] = 0;
        descBet[i].clear();
    }
    JackpotWinStatus = std::array<short, LEVELS>{0, 0, 0, 0};
    IsRegularGameReady = false;

    // The task has to exist before Open, because LoadMainParams runs within it and enables the
    // task through this pointer. It is disabled at first, so no tick comes before the connection
    // and the settings are there.
    pUpdateTask = new tavik_sdl2::TtthMember<TJackpotClient, int>(
        this, &TJackpotClient::OnGetUpdateLuckyNumberTimer, 1000, tavik_sdl2::TTimedTaskHandler::ENDLESS,
        "TJackpotClient::OnGetUpdateLuckyNumberTimer, 1000");
    pApp->AddTimedTask(pUpdateTask, tavik_sdl2::TASK_NORMAL);
    pUpdateTask->Disable();

    // Read before the connection: the wins found standing at the start are
    // reset as the setting says.
    AutoResetRetries = 0;
    JackpotAutoReset = ToLong(ParamText("JACKPOT_AUTO_RESET", "0", "Jackpot AutoReset",
                                        "After a Jackpot has occoured, can the machine start over with jackpot "
                                        "counting.",
                                        kGroupMode)) != 0;
    // The result is dropped on purpose of flow: a jackpot server that cannot be reached does not
    // fail the load of the module.
    Open();

    ParamText("JACKPOT_LAST_RESET_TO_VAL", "0", "Jackpot Last Reset Value[cents]", "Last Jackpot Reset Values in cents.",
              kGroupMode);

    // Tested after Open, which can change the value: a failed ping sets it to 0, and a connection
    // brings in the setting from the jackpot database. The round listeners are registered by what
    // holds at this moment.
    if (JackpotEnable != 0) {
        // Serves the members that take nothing and return nothing. OnPlayerBet returns an int and
        // OnWinsCalculate goes through the larger adapter, so those two are registered on their
        // own below.
        auto add = [this](const char* action, void (TJackpotClient::*member)()) {
            pApp->AddActionListener(action,
                                    new tavik_sdl2::TahMember<TJackpotClient, void>(this, member,
                                                                                    TActionHandler::ahtExecuteEndless),
                                    ACTION_NORMAL);
        };
        add("SAPrepareClientRecoverBets", &TJackpotClient::OnRecoverBetsEnter);
        add("SAEnterErrorGameError", &TJackpotClient::OnGameError);
        add("SAEnterErrorRPCError", &TJackpotClient::OnGameError);
        add("SAOpenBetsEnter", &TJackpotClient::OnBetsOpen);
        add("SACloseBetsEnter", &TJackpotClient::OnBetsClosed);
        add("SAGameInitExit", &TJackpotClient::OnNewGameStart);
        pApp->AddActionListener("ClientAfterBet",
                                new tavik_sdl2::TahMember<TJackpotClient, int>(this, &TJackpotClient::OnPlayerBet,
                                                                               TActionHandler::ahtExecuteEndless),
                                ACTION_NORMAL);
        pApp->AddActionListener("SACalculateWinsCreate",
                                new tavik_sdl2::TahMemberLarge<TJackpotClient>(
                                    this, &TJackpotClient::OnWinsCalculate, nullptr, TActionHandler::ahtExecuteEndless),
                                ACTION_NORMAL);
    } else {
        WriteLog(kLog, 0, "Jackpot is disabled.");
    }
    // Outside the branch above, so PowerUP is heard with the jackpot disabled too.
    pApp->AddActionListener("PowerUP",
                            new tavik_sdl2::TahMember<TJackpotClient, void>(this, &TJackpotClient::PowerUP,
                                                                            TActionHandler::ahtExecuteEndless),
                            ACTION_NORMAL);
    return 0;
}

// Looks the source up on every call and keeps nothing, so a change of the current source is
// followed by the next call. Null when no source is current.
void* TJackpotClient::CurrentSourceLink()
{
    const RNGDataPtr current = TRNGManager::GetCurrent();
    return current ? current->pRPC : nullptr;
}

int TJackpotClient::Unload()
{
    Close();
    return 0;
}

// Stops the updates and lets go of the manager without closing it. In the local case the pointer
// is the station's own manager, which others still use; a remote one stays registered with the
// application, where Open finds it again.
int TJackpotClient::Close()
{
    if (pUpdateTask)
        pUpdateTask->Disable();
    pJackpotDBMngr = nullptr;
    return 0;
}

// A cheap test before a remote database connection is tried. The database port in the address is
// dropped and ControllerPort takes its place, so "host/3050" is asked on the controller's port of
// the same host.
bool TJackpotClient::PingController(const std::string& address)
{
    // The controller stands beside the jackpot database.
    const std::string url = "http://" + HostOf(address) + ":" + std::to_string(ControllerPort) + "/RPC2";
    std::printf("Sleeping for RPC ping to jackpot controller...\n");
    // Blocks the calling thread for PingPauseMs, and with it Open and Load.
    std::this_thread::sleep_for(std::chrono::milliseconds(PingPauseMs));
    std::printf("RPC test to: %s ... ", address.c_str());
    try {
        // The limit is in milliseconds: a host that does not answer holds the caller for about a
        // second.
        xmlrpc_c::clientXmlTransport_curl transport(xmlrpc_c::clientXmlTransport_curl::constrOpt().timeout(1000));
        xmlrpc_c::client_xml client(&transport);
        xmlrpc_c::rpcPtr rpc("GetTimestamp", xmlrpc_c::paramList());
        xmlrpc_c::carriageParm_curl0 carriage(url);
        rpc->call(&client, &carriage);
        // A fault sent back by the controller is seen here, while a transport failure such as a
        // refused connection arrives as an exception below. Both end as false.
        if (!rpc->isSuccessful()) {
            std::printf(" FAIL (%s)!\n", rpc->getFault().getDescription().c_str());
            return false;
        }
        std::printf(" SUCCESS!\n");
        return true;
    } catch (const std::exception& e) {
        std::printf(" FAIL (%s)!\n", e.what());
    }
    return false;
}

// Has to run before the manager's Load, which is to connect with this address, and serves a new
// manager as well as a reused one.
void TJackpotClient::ConfigureRemoteManager(TDBManager& manager, const std::string& address)
{
    manager.DatabaseAddress = address;
    // A remote database is never built here.
    manager.EmbeddedSchema.clear();
}

// Finds the jackpot database, connects and loads the settings. The settings come in two stages:
// address, availability and timeout from the station's parameters, the rest by LoadMainParams from
// the jackpot database itself. Returns 0 and raises "JackpotConnectOK", or returns -1 and raises
// "JackpotConnectFAIL".
int TJackpotClient::Open()
{
    const int globalMode = tavik_sdl2::PARAM_READ_GLOBAL_WRITE_GLOBAL;
    tavik_sdl2::TAppParam* server = pApp->GetParam("DBServer", tavik_sdl2::PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_CACHE);
    tavik_sdl2::TAppParam* user = pApp->GetParam("DBUser", tavik_sdl2::PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_CACHE);
    // The station's own server is the default, so with nothing else configured the address matches
    // the station's and the local branch below is taken.
    std::string address = ParamText(
        "JACKPOT_DB_SRV", server ? server->AsString() : std::string(), "Jackpot DBServer Socket",
        "The address and port of the jackpot database server as host/port; the station's own host 127.0.0.1 and "
        "port 3050 by default.",
        globalMode);
    ParamText("JACKPOT_DB_USER", user ? user->AsString() : std::string(), "Jackpot DBServer Username",
              "The username to use when connecting to the database", globalMode);
    // Never the station's own password: the jackpot database's password is
    // set on its own, in the scrambled form.
    ParamText("JACKPOT_DB_PASS", "", "Jackpot DBServer Password",
              "The password to use when connecting to the database", globalMode);
    // Needed before LoadMainParams, which limits JackpotEnable to this number.
    JackpotAvailable = ToLong(ParamText("JACKPOT_AVAILABLE", "0", "Jackpot Available",
                                        "Factory setting. Possible values: 0,1,2,3,4",
                                        tavik_sdl2::PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GROUP));
    JackpotConnectTimeoutMS =
        ToLong(ParamText("JACKPOT_CONNECT_TIMEOUT_MS", "2000", "Jackpot Connect Timeout",
                         "Timeout when trying to connect with jackpot server. Value in miliseconds, apply to string "
                         "value.",
                         tavik_sdl2::PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GLOBAL));

    // An empty address is the station's embedded database, as for the
    // station itself.
    if (!address.empty() && address.find('/') == std::string::npos)
        address += "/3050";
    // Local means the same text as the station's database address, or one of this machine's
    // addresses with port 3050. One of its addresses with port 3051 counts as remote, unless the
    // station itself uses exactly that text.
    bool local = address == pDBMngr->DatabaseAddress;
    for (const std::string& ip : MyUtils::GetAllIPAddresses())
        local = local || address == ip + "/3050";

    if (local) {
        // The station's manager is shared instead of opening a second connection; IsJackpotMaster
        // recognises the local case by this equality.
        pJackpotDBMngr = pDBMngr;
        WriteLog(kLog, 0, "Jackpot connected to LOCAL SERVER %s.", pDBMngr->DatabaseAddress.c_str());
    } else {
        // With no controller answering, no manager is created or reopened. JackpotEnable becomes
        // 0, so during Load the round listeners are left out.
        if (!PingController(address)) {
            pJackpotDBMngr = nullptr;
            JackpotEnable = 0;
            pApp->GenerateAction("JackpotConnectFAIL");
            return -1;
        }
        // A reconnect reuses the manager registered before.
        auto* manager = dynamic_cast<TDBManager*>(pApp->GetModuleByName("JackpotDBManager1"));
        // The name is compared too, so that a manager the lookup might return under another name
        // is not closed and pointed at the jackpot server.
        if (manager != nullptr && manager->Name() == "JackpotDBManager1") {
            manager->Close();
        } else {
            manager = new TDBManager();
            manager->Init(pApp, "JackpotDBManager1", nullptr, -1);
        }
        manager->KeepAlive = false;
        ConfigureRemoteManager(*manager, address);
        if (manager->Load(nullptr) != 0) {
            std::printf("Can not connect to %s. Jackpot will try to reconect later...\n", address.c_str());
            WriteLog(kInfo, 0, "Can not connect to REMOTE SERVER %s. Jackpot will try to reconect later...",
                     address.c_str());
            pApp->GenerateAction("JackpotConnectFAIL");
            return -1;
        }
        // Set after the manager's Load has succeeded, so the other methods do not get to see this
        // manager while it is still unconnected.
        pJackpotDBMngr = manager;
        WriteLog(kLog, 0, "Jackpot connected to REMOTE SERVER %s.", address.c_str());
        // Provisional: LoadMainParams sets JackpotEnable anew from the database setting.
        JackpotEnable = SyncConnectionCheck() ? 1 : 0;
    }
    // Settings come first, then the wins still unpaid, and the action last, so its listeners find
    // both steps done.
    LoadMainParams();
    PayWinsLeftUnpaid();
    pApp->GenerateAction("JackpotConnectOK");
    return 0;
}

// Sends an empty task through the manager and waits for it. False stands for one case, that no
// manager is set.
bool TJackpotClient::SyncConnectionCheck()
{
    if (pJackpotDBMngr == nullptr)
        return false;
    pJackpotDBMngr->ExecuteSync([](TGameDBSrv*, IBPP::Statement&, IBPP::Transaction&) {}, 0, false, true, false);
    return true;
}

// True on the station whose own database holds the jackpot. The null test keeps two unset pointers
// from passing as equal.
bool TJackpotClient::IsJackpotMaster() const
{
    return pJackpotDBMngr != nullptr && pJackpotDBMngr == pDBMngr;
}

// Stricter than JackpotEnable alone: it also turns false while the database connection is down.
// The null test has to stay first, as Connected is called through the pointer.
bool TJackpotClient::isJackpotEnabled() const
{
    return pJackpotDBMngr != nullptr && JackpotEnable != 0 && pJackpotDBMngr->Connected();
}

// Tells whether a manager is set and logs when none is; it does not look at whether that manager
// is connected.
bool TJackpotClient::HasController() const
{
    if (pJackpotDBMngr != nullptr)
        return true;
    WriteLog(4, 0, "JACKPOT: No jackpot controller set!");
    return false;
}

// Reads the shared settings in one task on the jackpot database. They are kept under the global
// domain, so the stations using that database work with the same values. The lambda captures
// locals by reference, which holds because ExecuteSync returns after the task has run. pUpdateTask
// must exist by now, since it is enabled at the end.
void TJackpotClient::LoadMainParams()
{
    if (pJackpotDBMngr == nullptr)
        return;
    // The field is unsigned, so a negative setting is turned into 0; converted directly, -1 would
    // become 4294967295.
    pJackpotDBMngr->ConnectionTimeout = static_cast<uint32_t>(JackpotConnectTimeoutMS > 0 ? JackpotConnectTimeoutMS : 0);
    auto* app = dynamic_cast<TDBApplication*>(pApp);
    const int instance = app ? app->RegisteredInstance().Number : -1;
    const std::string global = pApp->GetGlobalDomain();
    pJackpotDBMngr->ExecuteSync(
        [&](TGameDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) {
            auto read = [&](const std::string& key, const std::string& def, const std::string& caption,
                            const std::string& description) {
                return srv->_GetOrSetParam(global, key, def, caption, description).Value();
            };
            // The level arrays have LEVELS entries, so a larger setting is cut to that.
            if (JackpotAvailable > LEVELS)
                JackpotAvailable = LEVELS;
            JackpotEnable = static_cast<int>(
                ToLong(read("JACKPOT_ENABLE", "0", "Jackpot Enable", "If <> 0 the client will participate in jackpot.")));
            IsJackpotGame = 0;
            // Availability limits what the database may enable: a JACKPOT_ENABLE of 3 with 2
            // available gives 2, and with 0 available the jackpot is off whatever the database
            // says.
            if (JackpotEnable > JackpotAvailable)
                JackpotEnable = static_cast<int>(JackpotAvailable);
            // When filled, this general value replaces the built-in default of 100 for each
            // level's own minimum bet. As a default it is passed on to the lookup and does not
            // override a level's stored value.
            const std::string minBet = srv->GetParamStrForIP(global, "JACKPOT_MIN_BET_CENTS");

            for (int i = 0; i < LEVELS; ++i) {
                const std::string level = LevelName(i);
                std::vector<std::string> values;
                // Fills values in the order of kLevelKeys, which the fixed indexes below rely on.
                // Rows 6 and 11, the reload percentage and the client timeout, are looked up like
                // the others but not copied into a member here.
                for (const LevelKey& key : kLevelKeys) {
                    std::string def = key.def;
                    if (std::string(key.suffix) == "_MIN_BET_CENTS" && !minBet.empty())
                        def = minBet;
                    values.push_back(read("J_" + level + key.suffix, def, level + key.caption, key.description));
                }
                FeeCents[i] = ToLong(values[0]);
                FeeCeiling[i] = ToLong(values[1]);
                JackpotMode[i] = ToLong(values[2]);
                JackpotTresholdCents[i] = ToLong(values[3]);
                JackpotAnnounceOnBetsOpen[i] = ToLong(values[4]);
                IncrementPercentCents[i] = ToLong(values[5]);
                ReloadPotInitValueCents[i] = ToLong(values[7]);
                MinPotCents[i] = ToLong(values[8]);
                MaxPotCents[i] = ToLong(values[9]);
                MinPlayers[i] = ToLong(values[10]);
                JackpotEvry[i] = ToLong(values[12]);
                JackpotEvryMax[i] = ToLong(values[13]);
                TimeFrom[i] = values[14];
                TimeTo[i] = values[15];
                // Catches 0, negative numbers and text that ToLong could not read, so the interval
                // is at least 1 from here on.
                if (JackpotEvry[i] < 1)
                    JackpotEvry[i] = 30;
                // Levels count from 0: with 2 available, levels 2 and 3 lose their announcement,
                // and both flags below come out false for them. Their other settings are loaded
                // all the same.
                if (i >= JackpotAvailable)
                    JackpotAnnounceOnBetsOpen[i] = 0;
                // A setting of 0 gives neither flag, 1 and 3 give the announcement alone, and 2
                // gives the announcement and the lucky hint.
                AnnounceJackpotGame[i] = JackpotAnnounceOnBetsOpen[i] != 0;
                ShowJackpotLuckyHint[i] = JackpotAnnounceOnBetsOpen[i] == 2;
            }
            DecimalPlaces = ToLong(read("J_DISPLAY_DECIMAL_PLACES", "2", "Decimal Places",
                                        "How many decimal places are displayed on the display."));
            DenomiStevec = ToLong(read("J_DISPLAY_DENOMI_STEVEC", "1", "Denomi Stevec",
                                       "A fragment counter that multiplies the value on the display."));
            DenomiImenovalec = ToLong(read("J_DISPLAY_DENOMI_IMENOVALEC", "1", "Denomi Imenovalec",
                                           "The denominator of the fragment by which we multiply the value on the "
                                           "display."));
            ShowCurrencySign = ToLong(read("J_DISPLAY_SHOW_CURRENCY_SIGN", "1", "Show Currency Sign",
                                           "Are we showing the currency sign on the side of the jackpot value. 0-left, "
                                           "1-right, 2-without sign, 3-ignore counter / denominator and show value in "
                                           "credits."));
            CurrencyString = srv->GetParamStrForIP(global, "BILL_CURRENCY");
            std::string name = srv->GetParamStrForIP(global, "ROULETTE_NAME");
            // Keeps the end of a long name, not its start: "ROULETTE-HALL-07" becomes
            // "ETTE-HALL-07", and instance 3 makes the ID "ETTE-HALL-07.3". Without a
            // TDBApplication the number is -1.
            if (name.size() > 12)
                name = name.substr(name.size() - 12);
            JackpotClientID = name + "." + std::to_string(instance);
        },
        0, false, true, false);
    // The first update runs at once instead of a second later, and the timer takes over from
    // there. With no level available the timer is not enabled.
    if (JackpotAvailable != 0) {
        OnGetUpdateLuckyNumberTimer();
        pUpdateTask->Enable();
    }
}
