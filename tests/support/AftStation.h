#pragma once
// A money station with the SAS module "SAS1" whose parameters live in the
// real database (so that AFT state outlives a restart), for the AFT tests:
// database-backed application, meters, game client with the station's
// balance manager, operator keys, and the SAS link on the host simulator's
// port. A restart is a new AftStation on the same database file.
//
//   SasHost host;
//   auto st = std::make_unique<AftStation>(tdb.Path());
//   st->Open(host.Path());
//   host.LongPoll(1, 0x72, AftPoll::Transfer(...));
//   st->PumpUntil([&] { return st->Param("AFT_TRANSFER_STATUS") == "2"; });
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/AftPoll.h"
#include "support/DBTestApplication.h"
#include "support/MoneyStation.h"
#include "support/SasHost.h"
#include "support/WaitFor.h"
#include "terminal/meters/TCounterSystem.h"
#include "terminal/app/TMoneyWiring.h"
#include "terminal/drv/system/SAS/TStationSAS.h"
#include "terminal/app/TStationWiring.h"

// The money device manager with a bill acceptor that does what it is asked
// with the ticket in escrow, and says so as the real one does.
class EscrowMoneyAcceptor : public TMoneyAcceptor {
public:
    std::atomic<int> stacked{0}, returned{0};
    bool StackItem() override
    {
        ++stacked;
        tavik_sdl2::pApp->GenerateAction("TicketStacked", nullptr, tavik_sdl2::ACTION_ANY);
        return true;
    }
    bool ReturnItem() override
    {
        ++returned;
        tavik_sdl2::pApp->GenerateAction("TicketReturned", nullptr, tavik_sdl2::ACTION_ANY);
        return true;
    }
};

class AftStation {
public:
    static constexpr const char* kClient = "TERMINAL_1";

    explicit AftStation(const std::string& databasePath, const std::vector<std::pair<std::string, std::string>>&
                                                             settings = {})
        : app(databasePath)
    {
        bNoBoard = true;
        if (app.Start() != 0)
            throw std::runtime_error("database application did not start");
        const std::string dir = TempDatabase::ScratchDir() + "/aft_" + std::to_string(getpid());
        mkdir(dir.c_str(), 0755);
        app.SetParam("OldGamesDir", dir, PARAM_CACHE);
        for (const auto& setting : settings)
            app.SetParam(setting.first, setting.second, PARAM_CACHE);
        counters = new TCounterSystem();
        counters->Init(&app, "CounterSystem1", nullptr, -1);
        counters->BoardPulses = [](int, int64_t) {};
        if (counters->Load(reinterpret_cast<void*>(1)) != 0)
            throw std::runtime_error("meter module did not load");
        lang = new TLangMessages();
        lang->Init(&app, "LangMessages1", nullptr, 0);
        money = new EscrowMoneyAcceptor();
        money->Init(&app, "MoneyAcceptor1", nullptr, 0);
        keys = new TAdminKeySystem();
        keys->Init(&app, "AdminKeySystem1", nullptr, 0);
        client = new MoneyTestClient();
        client->Init(&app, "GameClient1", nullptr, 0);
        client->Load(reinterpret_cast<void*>(1));
        client->bm = new TStandaloneBalanceManager();
        bm = client->bm;
        WireMoneyToStation(*bm, app);
        WireMoneyDevices(*money, app);
        if (bm->Load(nullptr) != 0)
            throw std::runtime_error("balance manager did not load");
        bm->OnEnable();
        sas = new TStationSAS(&app);
        WireStationSAS(*sas, app);
        sas->Init(&app, "SAS1", nullptr, 0);
    }

    ~AftStation()
    {
        if (sas != nullptr)
            sas->Close();
        app.UnregisterAllActionHandlersByRelatedObject(bm, true);
    }

    AftStation(const AftStation&) = delete;
    AftStation& operator=(const AftStation&) = delete;

    // The reply time is long: contents, not timing, on a busy machine.
    int Open(const std::string& port, uint64_t responseMs = 1000)
    {
        TSASModuleIF::TSASModuleInitData data;
        data.SASSerialPort = port;
        data.SASResponseTimeoutMs = responseMs;
        const int loaded = sas->Load(&data);
        return loaded != 0 ? loaded : sas->Open();
    }

    // One turn of the logic thread: deferred hooks, actions, tasks, the poll.
    void Turn()
    {
        app.Turn();
        sas->Poll();
    }

    // Turns the logic thread until the condition holds (false after 10 s;
    // a sanitizer build's time factor stretches every bound).
    bool PumpUntil(const std::function<bool()>& done, int ms = 10000)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms) * TestTimeFactor();
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            Turn();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    std::string Param(const std::string& name)
    {
        std::string value;
        sas->ParamGet(name, &value);
        return value;
    }

    DBTestApplication app;
    TCounterSystem* counters = nullptr;
    TLangMessages* lang = nullptr;
    EscrowMoneyAcceptor* money = nullptr;
    TAdminKeySystem* keys = nullptr;
    MoneyTestClient* client = nullptr;
    TStandaloneBalanceManager* bm = nullptr;
    TStationSAS* sas = nullptr;
};

// The host polls until the station, just opened, answers: its link is up.
inline bool LinkUp(SasHost& host, AftStation& st)
{
    return WaitFor([&] {
        host.Sync();
        // Before the link is up nothing answers: one poll, the station's
        // own reply window long.
        const bool answered = !host.LongPoll(1, 0x1A, {}, 1000).Empty();
        host.Sync();
        st.Turn();
        return answered;
    });
}

// The host's general polls, each answer acknowledged and the station's
// logic turned between, until an exception `wanted` accepts is heard; that
// exception (0 when none came within the bound).
inline uint8_t HearException(SasHost& host, AftStation& st, const std::function<bool(uint8_t)>& wanted)
{
    uint8_t heard = 0;
    WaitFor([&] {
        const SasHost::Reply general = host.GeneralPoll(1);
        host.Sync();
        heard = general.Empty() ? 0 : general.bytes[0];
        st.Turn();
        return heard != 0 && wanted(heard);
    });
    return heard != 0 && wanted(heard) ? heard : 0;
}
