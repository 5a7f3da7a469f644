#include "TRNGManager.h"

#include "TApplication.h"
#include "calclient/calclient_drv.h"
#include "TDBManager.h"
#include "TLogManager.h"
#include "TTaskAdapters.h"
#include "Ticks.h"

using tavik_sdl2::pApp;


void* TRNGManager::pSystemRPC = nullptr;
RNGDataPtr TRNGManager::pRNGVoid;
RNGDataPtr TRNGManager::pCurrentRNG;
std::string TRNGManager::mCurrentRNG;
std::list<RNGDataPtr> TRNGManager::mRPCClients;
std::list<RNGDataPtr> TRNGManager::mInstances;
std::recursive_mutex TRNGManager::mpSyncMutex;
TRNGDriverOps TRNGManager::sDriverOps = TRNGManager::MasterLinkOps();
std::mutex TRNGManager::sDriverOpsMutex;

namespace {

bool Online(const TGameDBSrv::Instance& instance)
{
    return instance.Status == "ONLINE";
}

bool StationHasDoubleZero()
{
    tavik_sdl2::TAppParam* param = pApp != nullptr ? pApp->GetParam("IS_DOUBLE_ZERO", 15) : nullptr;
    return param != nullptr && param->AsInteger(0) != 0;
}

} // namespace

RNGData::~RNGData()
{
    if (pRPC && !bSystem) {
        const TRNGDriverOps ops = TRNGManager::DriverOps();
        if (ops.Destroy)
            ops.Destroy(pRPC);
    }
}

TRNGManager::TRNGManager() = default;

TRNGManager::~TRNGManager()
{
    mLife.End();
}

TRNGDriverOps TRNGManager::MasterLinkOps()
{
    TRNGDriverOps ops;
    ops.Create = [](const std::string& address, int port) -> void* {
        void* handle = calclientdrv::Init(address.c_str(), port, false);
        // The link checks the master's win numbers against the station's
        // own wheel: with a "00" pocket, 37 is a win number.
        if (handle)
            calclientdrv::SetDoubleZeroWheel(handle, StationHasDoubleZero());
        return handle;
    };
    ops.Destroy = [](void* handle) { calclientdrv::Destroy(handle); };
    ops.SetPollTimes = [](void* handle, uint32_t gamePollMs, uint32_t wheelPollMs) {
        calclientdrv::SetGamePollTime(handle, gamePollMs);
        calclientdrv::SetCylinderPollTime(handle, wheelPollMs);
    };
    ops.PercentDone = [](void* handle) { return static_cast<int>(calclientdrv::TimeLeftPercent(handle)); };
    ops.GamePhase = [](void* handle) { return static_cast<int>(calclientdrv::GamePhase(handle)); };
    return ops;
}

void TRNGManager::SetDriverOps(const TRNGDriverOps& ops)
{
    std::lock_guard<std::mutex> lock(sDriverOpsMutex);
    sDriverOps = ops;
}

TRNGDriverOps TRNGManager::DriverOps()
{
    std::lock_guard<std::mutex> lock(sDriverOpsMutex);
    return sDriverOps;
}

void* TRNGManager::CreateDriver(const std::string& address, int port)
{
    const TRNGDriverOps ops = DriverOps();
    if (!ops.Create || address.empty() || port <= 1023)
        return nullptr;
    return ops.Create(address, port);
}

void TRNGManager::DestroyDriver(void* handle)
{
    const TRNGDriverOps ops = DriverOps();
    if (handle && ops.Destroy)
        ops.Destroy(handle);
}

int TRNGManager::Load(void* /*initData*/)
{
    {
        std::lock_guard<std::recursive_mutex> lock(mpSyncMutex);
        DestroyDriver(pSystemRPC);
        pSystemRPC = CreateDriver(calclientdrv::DefaultMasterAddress(), SYSTEM_PORT);
        const TRNGDriverOps ops = DriverOps();
        if (pSystemRPC && ops.SetPollTimes)
            ops.SetPollTimes(pSystemRPC, 0, 0);
    }

    tavik_sdl2::TApplication* app = pApplication ? pApplication : pApp;
    pDBMngr = app ? dynamic_cast<TDBManager*>(app->GetModuleByName("DBManager1")) : nullptr;
    if (!pDBMngr)
        return -1;

    {
        std::lock_guard<std::recursive_mutex> lock(mpSyncMutex);
        mCurrentRNG.clear();
        mUpdateTime = 0;
        mIsUpdating = false;
        pRNGVoid = std::make_shared<RNGData>();
        pCurrentRNG = pRNGVoid;
    }

    tavik_sdl2::TAppParam* server =
        app->GetOrSetParam("RNG_SERVER", "WHEEL_1", "RNG server",
                           "Default RNG server to which the client connects at the start.",
                           tavik_sdl2::PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GROUP);
    mDefaultRNG = server && !server->IsNull() ? server->AsString() : "WHEEL_1";

    RefreshRNGs(true);
    SetCurrent("");
    RefreshInstances(true);

    app->AddTimedTask(new tavik_sdl2::TtthMember<TRNGManager, int>(this, &TRNGManager::Poll, 1000,
                                                                   tavik_sdl2::TTimedTaskHandler::ENDLESS,
                                                                   "TRNGManager::Poll, 1000"),
                      tavik_sdl2::TASK_NORMAL);
    return 0;
}

int TRNGManager::Unload()
{
    std::list<RNGDataPtr> sources;
    std::list<RNGDataPtr> instances;
    void* system = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(mpSyncMutex);
        sources.swap(mRPCClients);
        instances.swap(mInstances);
        pCurrentRNG.reset();
        pRNGVoid.reset();
        mCurrentRNG.clear();
        system = pSystemRPC;
        pSystemRPC = nullptr;
    }
    // Drivers end their threads outside the lock.
    sources.clear();
    instances.clear();
    DestroyDriver(system);
    return 0;
}

// ---------------------------------------------------------------------------
// Refresh

void TRNGManager::RefreshRNGs(bool sync)
{
    if (mIsUpdating || !pDBMngr)
        return;
    mIsUpdating = true;
    auto rows = std::make_shared<std::vector<TGameDBSrv::Instance>>();
    auto count = std::make_shared<int>(-4);
    auto request = [rows, count](TGameDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) {
        *count = srv->GetRegisteredInstances(*rows, {"RNG"}, {});
    };
    if (sync) {
        if (!pDBMngr->ExecuteSync(request, 0, false, true, false))
            *count = -4;
        OnRngUpdateData(*rows, *count);
        return;
    }
    pDBMngr->ExecuteAsync(
        [this, rows, count, alive = mLife.Watcher(), request](TGameDBSrv* srv, IBPP::Statement& st,
                                                              IBPP::Transaction& tr) {
            try {
                request(srv, st, tr);
            } catch (...) {
                *count = -4;
                throw;
            }
            if (pApp)
                pApp->Defer([this, rows, count, alive] {
                    if (alive.Alive())
                        OnRngUpdateData(*rows, *count);
                });
        },
        true, true, false);
}

void TRNGManager::RefreshInstances(bool sync)
{
    if (!pDBMngr)
        return;
    auto rows = std::make_shared<std::vector<TGameDBSrv::Instance>>();
    auto count = std::make_shared<int>(-4);
    auto request = [rows, count](TGameDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) {
        *count = srv->GetRegisteredInstances(*rows, {"REMOTE_CONTROL"}, {"RNG", "PLUGIN"});
    };
    if (sync) {
        if (!pDBMngr->ExecuteSync(request, 0, false, true, false))
            *count = -4;
        OnInstancesUpdateData(*rows, *count);
        return;
    }
    pDBMngr->ExecuteAsync(
        [this, rows, count, alive = mLife.Watcher(), request](TGameDBSrv* srv, IBPP::Statement& st,
                                                              IBPP::Transaction& tr) {
            request(srv, st, tr);
            if (pApp)
                pApp->Defer([this, rows, count, alive] {
                    if (alive.Alive())
                        OnInstancesUpdateData(*rows, *count);
                });
        },
        true, true, false);
}

bool TRNGManager::SameInstance(const TGameDBSrv::Instance& a, const TGameDBSrv::Instance& b)
{
    return a.MAC == b.MAC && a.Port == b.Port;
}

void TRNGManager::RemoveSourceLocked(std::list<RNGDataPtr>::iterator it)
{
    if (pCurrentRNG == *it) {
        mCurrentRNG.clear();
        pCurrentRNG.reset();
    }
    mRPCClients.erase(it);
}

void TRNGManager::MergeInstances(std::list<RNGDataPtr>& list, const std::vector<TGameDBSrv::Instance>& rows,
                                 int count, bool withDrivers)
{
    const bool sources = &list == &mRPCClients;
    for (const TGameDBSrv::Instance& row : rows) {
        auto found = list.begin();
        while (found != list.end() && !SameInstance((*found)->Instance, row))
            ++found;
        if (found != list.end()) {
            const bool moved = (*found)->Instance.PhysicalIP != row.PhysicalIP || (*found)->Instance.Port != row.Port;
            if (!Online(row)) {
                if (sources)
                    RemoveSourceLocked(found);
                else
                    list.erase(found);
                continue;
            }
            if (withDrivers && moved) {
                // Callers holding the old record keep its driver until they let
                // go; the record in the list gets a new one.
                auto replacement = std::make_shared<RNGData>(row);
                replacement->pRPC = CreateDriver(row.PhysicalIP, row.Port);
                replacement->RNG_PercentDone = (*found)->RNG_PercentDone;
                replacement->RNG_Phase = (*found)->RNG_Phase;
                if (pCurrentRNG == *found)
                    pCurrentRNG = replacement;
                *found = replacement;
            } else {
                (*found)->Instance = row;
            }
        } else if (Online(row)) {
            auto record = std::make_shared<RNGData>(row);
            if (withDrivers)
                record->pRPC = CreateDriver(row.PhysicalIP, row.Port);
            list.push_back(record);
        }
    }
    if (static_cast<int>(list.size()) > count) {
        for (auto it = list.begin(); it != list.end();) {
            bool listed = false;
            for (const TGameDBSrv::Instance& row : rows)
                listed = listed || SameInstance((*it)->Instance, row);
            if (listed) {
                ++it;
                continue;
            }
            auto next = std::next(it);
            if (sources)
                RemoveSourceLocked(it);
            else
                list.erase(it);
            it = next;
        }
    }
}

void TRNGManager::OnRngUpdateData(const std::vector<TGameDBSrv::Instance>& rows, int count)
{
    mUpdateTime = tavik_sdl2::GetTicks();
    mIsUpdating = false;
    if (count < 0) {
        // A failed query says nothing about the sources: keep them (a round
        // may be running on the current one) and ask again soon.
        mLastRefreshFailed = true;
        tavik_sdl2::logman::WriteLog(4, 0, "Reading the wheel and RNG sources failed (%d); keeping the known sources.",
                                     count);
        return;
    }
    mLastRefreshFailed = false;
    std::list<RNGDataPtr> dropped;
    {
        std::lock_guard<std::recursive_mutex> lock(mpSyncMutex);
        // Records leave the list here but their drivers end when the last
        // holder lets go, outside the lock.
        dropped = mRPCClients;
        MergeInstances(mRPCClients, rows, count, true);
    }
    dropped.clear();
}

void TRNGManager::OnInstancesUpdateData(const std::vector<TGameDBSrv::Instance>& rows, int count)
{
    if (count < 0)
        return;
    std::lock_guard<std::recursive_mutex> lock(mpSyncMutex);
    MergeInstances(mInstances, rows, count, false);
}

// ---------------------------------------------------------------------------
// Poll and the current source

int TRNGManager::Poll()
{
    uint32_t since = tavik_sdl2::GetTicks() - mUpdateTime;
    if (since >= REFRESH_INTERVAL_MS) {
        mUpdateTime = tavik_sdl2::GetTicks();
        RefreshRNGs(false);
        RefreshInstances(false);
    }

    bool usable = false;
    {
        std::lock_guard<std::recursive_mutex> lock(mpSyncMutex);
        usable = !mRPCClients.empty() && pCurrentRNG && pCurrentRNG->Instance.Type != "VOID";
    }
    since = tavik_sdl2::GetTicks() - mUpdateTime;
    if ((!usable || mLastRefreshFailed) && since >= RETRY_INTERVAL_MS) {
        mUpdateTime = tavik_sdl2::GetTicks();
        RefreshRNGs(false);
        RefreshInstances(false);
        if (!usable)
            SetCurrent("");
    }

    const TRNGDriverOps ops = DriverOps();
    std::lock_guard<std::recursive_mutex> lock(mpSyncMutex);
    for (const RNGDataPtr& source : mRPCClients) {
        if (!source->pRPC)
            continue;
        if (ops.PercentDone)
            source->RNG_PercentDone = ops.PercentDone(source->pRPC);
        if (ops.GamePhase)
            source->RNG_Phase = ops.GamePhase(source->pRPC);
    }
    return 0;
}

void TRNGManager::SetCurrent(const std::string& id)
{
    std::lock_guard<std::recursive_mutex> lock(mpSyncMutex);
    if (!mCurrentRNG.empty() && mCurrentRNG == id)
        return;
    if (id.empty()) {
        for (const RNGDataPtr& source : mRPCClients) {
            if (source->Instance.ID == mDefaultRNG) {
                pCurrentRNG = source;
                mCurrentRNG = mDefaultRNG;
                break;
            }
        }
    } else {
        mCurrentRNG = id;
        for (const RNGDataPtr& source : mRPCClients) {
            if (source->Instance.ID == id) {
                pCurrentRNG = source;
                break;
            }
        }
    }
    if (mCurrentRNG.empty()) {
        const size_t underscore = mDefaultRNG.find('_');
        const std::string prefix = underscore == std::string::npos ? std::string() : mDefaultRNG.substr(0, underscore + 1);
        if (!prefix.empty()) {
            for (const RNGDataPtr& source : mRPCClients) {
                if (source->Instance.ID.find(prefix) != std::string::npos) {
                    pCurrentRNG = source;
                    mCurrentRNG = source->Instance.ID;
                    break;
                }
            }
        }
    }
    if (mCurrentRNG.empty() && !mRPCClients.empty()) {
        pCurrentRNG = mRPCClients.front();
        mCurrentRNG = pCurrentRNG->Instance.ID;
    }
}

RNGDataPtr TRNGManager::GetCurrent()
{
    std::lock_guard<std::recursive_mutex> lock(mpSyncMutex);
    return pCurrentRNG;
}

std::string TRNGManager::GetCurrentID()
{
    std::lock_guard<std::recursive_mutex> lock(mpSyncMutex);
    return mCurrentRNG;
}

int TRNGManager::GetNumRNGs() const
{
    std::lock_guard<std::recursive_mutex> lock(mpSyncMutex);
    return static_cast<int>(mRPCClients.size());
}

std::vector<RNGDataPtr> TRNGManager::GetAllRNGs()
{
    std::lock_guard<std::recursive_mutex> lock(mpSyncMutex);
    return std::vector<RNGDataPtr>(mRPCClients.begin(), mRPCClients.end());
}

std::vector<RNGDataPtr> TRNGManager::GetAllInstances()
{
    std::lock_guard<std::recursive_mutex> lock(mpSyncMutex);
    return std::vector<RNGDataPtr>(mInstances.begin(), mInstances.end());
}

void* TRNGManager::GetSystemRPC()
{
    std::lock_guard<std::recursive_mutex> lock(mpSyncMutex);
    return pSystemRPC;
}
