#pragma once
// A station's database side for meter and money tests: a fresh embedded
// database, an application object whose client id is "TERMINAL_1", the
// database manager "DBManager1" and the meter module "CounterSystem1"
// (loaded without I/O board), all real.
//
//   MeterStation st;
//   st.counters->IncrementCounter(53, 5);
//   st.Meter(53);                        // the database row, read on its own
//   st.db->ExecuteSync(...);             // a request of your own
//
// Pulses for the mechanical counters are collected in st.boardPulses.
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "terminal/meters/TCounterSystem.h"
#include "TDBManager.h"
#include "support/MinimalApplication.h"
#include "support/TempDatabase.h"

class MeterStation {
public:
    static constexpr const char* kClient = "TERMINAL_1";

    // databasePath: an existing database file to run on (a restart on the
    // file of an earlier run); empty: the fresh one in tdb.
    explicit MeterStation(bool loadCounters = true, const std::string& databasePath = std::string())
        : path(databasePath.empty() ? tdb.Path() : databasePath)
    {
        bNoBoard = true;
        app.SetClientID(kClient);
        db = new TDBManager();
        db->DatabaseName = path;
        db->ConnectionTimeout = 20000;
        db->Init(&app, "DBManager1", nullptr, 100);
        if (db->Load(nullptr) != 0)
            throw std::runtime_error("database manager did not load");
        counters = new TCounterSystem();
        counters->Init(&app, "CounterSystem1", nullptr, -1);
        counters->BoardPulses = [this](int counter, int64_t pulses) {
            std::lock_guard<std::mutex> lock(pulseMutex);
            boardPulses.emplace_back(counter, pulses);
        };
        if (loadCounters && counters->Load(reinterpret_cast<void*>(1)) != 0)
            throw std::runtime_error("meter module did not load");
    }

    ~MeterStation()
    {
        counters->Unload();
        db->Close();
        app.DestroyModules();
    }

    MeterStation(const MeterStation&) = delete;
    MeterStation& operator=(const MeterStation&) = delete;

    // The database row of a table index of this station; -1 when missing.
    int64_t Meter(int64_t index) const
    {
        IBPP::Database attachment = IBPP::DatabaseFactory("", path, "", "");
        attachment->Connect();
        IBPP::Transaction tr = IBPP::TransactionFactory(attachment, IBPP::amRead);
        tr->Start();
        IBPP::Statement st = IBPP::StatementFactory(attachment, tr);
        st->Prepare("select COUNTER_VALUE from DIGITAL_COUNTERS where CLIENT_IP = ? and COUNTER_INDEX = ?");
        st->Set(1, std::string(kClient));
        st->Set(2, static_cast<int32_t>(index));
        st->Execute();
        int64_t value = -1;
        if (st->Fetch())
            st->Get(1, value);
        st.clear();
        tr->Commit();
        attachment->Disconnect();
        return value;
    }

    std::vector<std::pair<int, int64_t>> Pulses()
    {
        std::lock_guard<std::mutex> lock(pulseMutex);
        return boardPulses;
    }

    TempDatabase tdb;
    std::string path;  // the database file the station runs on
    MinimalApplication app;
    TDBManager* db = nullptr;
    TCounterSystem* counters = nullptr;
    std::mutex pulseMutex;
    std::vector<std::pair<int, int64_t>> boardPulses;
};
