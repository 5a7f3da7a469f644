#pragma once
// The manager of the wheel and RNG sources, module "RNGManager1". It knows the
// sources registered online in the database (INSTANCES with the feature "RNG"),
// keeps one master-link driver instance per online source plus one "system"
// instance for station-level calls to the master PC, chooses the current
// source and hands it out. It is not a random generator.
//
// Sources are shared: GetCurrent hands out a shared pointer, so a record (and
// its driver) stays valid for a caller on any thread until the caller lets it
// go, also when a merge of the source list removes or replaces it meanwhile.
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "TAppModule.h"
#include "TGameDBSrv.h"
#include "TLifeToken.h"

class TDBManager;

// The master-link driver as the manager uses it. The handle is the driver's
// opaque instance pointer; null stands for no master.
struct TRNGDriverOps {
    // A new instance for the address and port, without the guard thread; null
    // when it cannot be created.
    std::function<void*(const std::string& address, int port)> Create;
    std::function<void(void*)> Destroy;
    // Game-state and wheel-state poll periods in ms (0 = off).
    std::function<void(void*, uint32_t gamePollMs, uint32_t wheelPollMs)> SetPollTimes;
    std::function<int(void*)> PercentDone;
    std::function<int(void*)> GamePhase;
};

struct RNGData {
    TGameDBSrv::Instance Instance;
    void* pRPC = nullptr;          // owned driver instance; null for remote controls
    int32_t RNG_PercentDone = 0;
    int32_t RNG_Phase = 0;
    std::list<int32_t> WinNumbers;
    bool bSystem = false;          // the system instance is never destroyed here

    RNGData() = default;
    explicit RNGData(const TGameDBSrv::Instance& instance) : Instance(instance) {}
    ~RNGData();
    RNGData(const RNGData&) = delete;
    RNGData& operator=(const RNGData&) = delete;
};

typedef std::shared_ptr<RNGData> RNGDataPtr;

class TRNGManager : public tavik_sdl2::TAppModule {
public:
    static constexpr int SYSTEM_PORT = 6600;
    static constexpr uint32_t REFRESH_INTERVAL_MS = 60000;
    static constexpr uint32_t RETRY_INTERVAL_MS = 3000;

    TRNGManager();
    ~TRNGManager() override;

    int Load(void* initData) override;
    int Unload() override;
    int Poll() override;

    // ---- refresh
    void RefreshRNGs(bool sync);
    void RefreshInstances(bool sync);
    // Merge the rows just read; a count below 0 is a failed query and leaves
    // the lists as they are.
    void OnRngUpdateData(const std::vector<TGameDBSrv::Instance>& rows, int count);
    void OnInstancesUpdateData(const std::vector<TGameDBSrv::Instance>& rows, int count);

    // ---- current source
    void SetCurrent(const std::string& id);
    static RNGDataPtr GetCurrent();
    static std::string GetCurrentID();

    // ---- lists
    int GetNumRNGs() const;
    static std::vector<RNGDataPtr> GetAllRNGs();
    static std::vector<RNGDataPtr> GetAllInstances();
    static void* GetSystemRPC();

    // ---- the master-link driver: the calclient driver unless replaced
    static TRNGDriverOps MasterLinkOps();
    static void SetDriverOps(const TRNGDriverOps& ops);
    static TRNGDriverOps DriverOps();

    bool IsUpdating() const { return mIsUpdating; }
    uint32_t UpdateTime() const { return mUpdateTime; }

private:
    static void* CreateDriver(const std::string& address, int port);
    static void DestroyDriver(void* handle);
    // Drops the source from the list (and the current source when it is it).
    static void RemoveSourceLocked(std::list<RNGDataPtr>::iterator it);
    static bool SameInstance(const TGameDBSrv::Instance& a, const TGameDBSrv::Instance& b);
    static void MergeInstances(std::list<RNGDataPtr>& list, const std::vector<TGameDBSrv::Instance>& rows,
                               int count, bool withDrivers);

    TDBManager* pDBMngr = nullptr;
    std::string mDefaultRNG;
    uint32_t mUpdateTime = 0;
    bool mIsUpdating = false;
    bool mLastRefreshFailed = false;
    // Lets a deferred merge find out that the module is gone.
    tavik_sdl2::TLifeToken mLife;

    static void* pSystemRPC;
    static RNGDataPtr pRNGVoid;
    static RNGDataPtr pCurrentRNG;
    static std::string mCurrentRNG;
    static std::list<RNGDataPtr> mRPCClients;
    static std::list<RNGDataPtr> mInstances;
    static std::recursive_mutex mpSyncMutex;
    static TRNGDriverOps sDriverOps;
    static std::mutex sDriverOpsMutex;
};
