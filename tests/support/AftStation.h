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

#include "support/DBTestApplication.h"
#include "support/MoneyStation.h"
#include "support/SasHost.h"
#include "support/WaitFor.h"
#include "terminal/TCounterSystem.h"
#include "terminal/drv/system/SAS/TStationSAS.h"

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
        if (bm->Load(nullptr) != 0)
            throw std::runtime_error("balance manager did not load");
        bm->OnEnable();
        sas = new TStationSAS(&app);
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

    int Open(const std::string& port)
    {
        TSASModuleIF::TSASModuleInitData data;
        data.SASSerialPort = port;
        data.SASResponseTimeoutMs = 1000;  // contents, not timing, on a busy machine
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

// The host's AFT polls, as the bytes after the command (length included).
namespace AftPoll {

inline void PutBCD(std::vector<uint8_t>& out, uint64_t value, int bytes)
{
    std::vector<uint8_t> digits(static_cast<size_t>(bytes));
    for (int i = bytes - 1; i >= 0; --i) {
        const uint8_t lo = static_cast<uint8_t>(value % 10);
        value /= 10;
        const uint8_t hi = static_cast<uint8_t>(value % 10);
        value /= 10;
        digits[static_cast<size_t>(i)] = static_cast<uint8_t>(hi << 4 | lo);
    }
    out.insert(out.end(), digits.begin(), digits.end());
}

inline void PutInt(std::vector<uint8_t>& out, uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

struct Transfer {
    uint8_t code = 0x00;   // 0 full, 1 partial
    uint8_t index = 0x00;
    uint8_t type = 0x00;   // 0x00 to the machine, 0x80 to the host
    uint64_t cashable = 0, restricted = 0, nonRestricted = 0;  // cents
    uint8_t flags = 0x00;
    uint32_t asset = 1;
    std::string id = "T1";
    uint64_t expiration = 0;
    uint16_t pool = 0;

    std::vector<uint8_t> Bytes() const
    {
        std::vector<uint8_t> body{code, index, type};
        PutBCD(body, cashable, 5);
        PutBCD(body, restricted, 5);
        PutBCD(body, nonRestricted, 5);
        body.push_back(flags);
        PutInt(body, asset, 4);
        body.insert(body.end(), 20, 0x11);  // registration key
        body.push_back(static_cast<uint8_t>(id.size()));
        body.insert(body.end(), id.begin(), id.end());
        PutBCD(body, expiration, 4);
        PutInt(body, pool, 2);
        body.push_back(0);  // no receipt data
        body.insert(body.begin(), static_cast<uint8_t>(body.size()));
        return body;
    }
};

// Interrogation of the history (index 0: the newest or the one in progress).
inline std::vector<uint8_t> Interrogate(uint8_t index = 0, uint8_t code = 0xFF)
{
    return {2, code, index};
}

// The status byte and the amounts (cents) of a full 72 reply.
struct Reply72 {
    int position = -1, status = -1, type = -1;
    uint64_t cashable = 0, restricted = 0, nonRestricted = 0;
    std::string id;
    bool askedAgain = false;  // answered only when the host sent the poll again
};

inline uint64_t ReadBCD(const std::vector<uint8_t>& b, size_t at, size_t n)
{
    uint64_t v = 0;
    for (size_t i = at; i < at + n && i < b.size(); ++i)
        v = v * 100 + (b[i] >> 4) * 10 + (b[i] & 0x0F);
    return v;
}

inline Reply72 Parse72(const std::vector<uint8_t>& b)
{
    Reply72 r;
    if (b.size() < 6)
        return r;
    r.position = b[3];
    r.status = b[4];
    if (b.size() < 30)
        return r;
    r.type = b[6];
    r.cashable = ReadBCD(b, 7, 5);
    r.restricted = ReadBCD(b, 12, 5);
    r.nonRestricted = ReadBCD(b, 17, 5);
    const size_t idLength = b[27];
    if (b.size() >= 28 + idLength)
        r.id.assign(b.begin() + 28, b.begin() + 28 + static_cast<long>(idLength));
    return r;
}

} // namespace AftPoll
