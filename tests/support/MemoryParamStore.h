#pragma once
// A parameter manager with an in-memory storage backend, which is also an
// action manager (as the application object is), so tests see the actions
// that parameters raise. The backend answers a read from the asked domain and
// then its wider ones (station id -> group -> "GLOBAL").
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "TActionMan.h"
#include "TParamMan.h"

class MemoryParamStore : public tavik_sdl2::TParamMan, public tavik_sdl2::TActionMan {
public:
    struct Record {
        std::string value;
        std::string caption;
        std::string description;
        int64_t restrictions = 0;
        std::string limits;
    };
    struct StoreCall {
        std::string domain;
        std::string name;
        std::string value;
        int saveMode;
    };
    struct RaisedAction {
        std::string name;
        void* data;
    };

    MemoryParamStore();
    ~MemoryParamStore() override;

    void Put(const std::string& domain, const std::string& name, const Record& record);
    bool Has(const std::string& domain, const std::string& name) const;
    Record Get(const std::string& domain, const std::string& name) const;

    // Runs the queued actions, as the logic loop does, and returns those of
    // the watched names raised since the last call.
    std::vector<RaisedAction> TakeActions();

    Parameter OnRequestValue(const std::string& domain, const std::string& name) override;
    void OnStoreValue(tavik_sdl2::TAppParam& parameter, int saveMode) override;
    void OnDeleteValue(const tavik_sdl2::TAppParam& parameter) override;
    void OnStoreValues(const std::list<tavik_sdl2::TAppParam*>& parameters) override;
    void OnRebootRequired() override { ++rebootRequests; }

    // Read by tests.
    std::vector<std::pair<std::string, std::string>> requests;  // (domain, name)
    std::vector<std::vector<std::pair<std::string, std::string>>> storedBatches;  // (name, domain) per Poll
    std::vector<StoreCall> storeCalls;
    std::vector<std::string> deleted;
    int rebootRequests = 0;
    // Set by tests: the next stores fail by throwing, as a backend that lost
    // its database does.
    bool failStores = false;
    bool failRequests = false;

private:
    std::map<std::pair<std::string, std::string>, Record> mRecords;
    std::vector<RaisedAction> mActions;
};
