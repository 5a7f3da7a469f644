/*
 * Works through a page's parameter list and turns each store that throws into a name in the
 * Result. SaveChanged() treats every parameter on its own, while SaveForAll() runs the list inside
 * one database callback, where a thrown RollbackTransaction undoes everything, and then restores
 * the edits in memory itself. The list holds plain pointers that are not deleted here, so the
 * parameters have to outlive it.
 */
#include "terminal/gui/operator/TSetupParams.h"

#include <utility>

#include "RollbackTransaction.h"
#include "TDBManager.h"
#include "TGameDBSrv.h"
#include "TParamMan.h"

using tavik_sdl2::TAppParam;

namespace {
constexpr int SAVE_SYNC_WITH_LOG = TAppParam::SYNC | TAppParam::LOG_CHANGE;

// Catches whatever Save throws, so callers see only success or failure and the cause is dropped.
bool TrySave(TAppParam* param)
{
    try {
        param->Save(SAVE_SYNC_WITH_LOG);
        return true;
    } catch (...) {
        return false;
    }
}
} // namespace

void TSetupParams::Add(TAppParam* param)
{
    // Looked at only once: a parameter that gets its value later is not picked up. Duplicates are
    // not filtered out.
    if (param != nullptr && !param->IsNull())
        mParams.push_back(param);
}

TSetupParams::Result TSetupParams::SaveChanged()
{
    Result result;
    for (TAppParam* param : mParams) {
        // An unchanged parameter counts neither as stored nor as failed, so a page without edits
        // gives a Result that is Ok() with 0 stored.
        if (param == nullptr || !param->Modified())
            continue;
        if (TrySave(param))
            ++result.stored;
        else
            result.failed.push_back(param->Name());
    }
    return result;
}

TSetupParams::Result TSetupParams::SaveForAll(TDBManager* manager, const std::string& globalDomain)
{
    Result result;
    // Without a manager nothing is tried; every name is reported as failed and the edits stay as
    // they are.
    if (manager == nullptr) {
        for (TAppParam* param : mParams)
            if (param != nullptr)
                result.failed.push_back(param->Name());
        return result;
    }
    // The values being saved, to put back if the transaction is rolled back.
    std::vector<std::pair<TAppParam*, std::string>> edited;
    for (TAppParam* param : mParams)
        if (param != nullptr)
            edited.emplace_back(param, param->Value());

    // Lives outside the callback so that the name survives the throw; still empty afterwards, it
    // means that no single parameter was to blame.
    std::string failedName;
    int stored = 0;
    const bool ok = manager->ExecuteSync(
        [&](TGameDBSrv* server, IBPP::Statement&, IBPP::Transaction&) {
            for (TAppParam* param : mParams) {
                if (param == nullptr)
                    continue;
                if (param->GetRawDomain() != globalDomain) {
                    // The delete goes by name, so it has to come before the store; afterwards it
                    // would take the new row as well.
                    if (server->ClearAllParamsWithName(param->Name()) != 0) {
                        failedName = param->Name();
                        throw RollbackTransaction("save for all: delete failed");
                    }
                    bool saved;
                    {
                        // Other threads set where it is stored under this lock.
                        ScopedLock lock(param);
                        // The save-for-all place is set just for this store. TrySave does not let
                        // an exception out, so the old place is put back after a failure too, and
                        // the throw waits until the lock is released.
                        const auto preferred = param->GetPreferedSaveLocation();
                        param->SetPreferedSaveLocation(param->GetSaveForAllLocation());
                        saved = TrySave(param);
                        param->SetPreferedSaveLocation(preferred);
                    }
                    if (!saved) {
                        failedName = param->Name();
                        throw RollbackTransaction("save for all: store failed");
                    }
                    ++stored;
                } else if (param->Modified()) {
                    if (!TrySave(param)) {
                        failedName = param->Name();
                        throw RollbackTransaction("save for all: store failed");
                    }
                    ++stored;
                }
            }
        },
        0, false, true, false);
    if (ok) {
        // Copied only on success, so a save that was rolled back reports 0 stored.
        result.stored = stored;
        return result;
    }
    result.failed.push_back(failedName.empty() ? std::string("(database)") : failedName);
    // The database kept nothing: reload what it holds and put the edits back.
    for (auto& entry : edited) {
        // Reload first, then set the edit: in the other order the reload would overwrite it.
        entry.first->Update();
        entry.first->SetValue(entry.second);
    }
    return result;
}

int TSetupParams::Refresh()
{
    // A parameter declared just now waits in the manager's queue with its
    // default; stored first, the reload finds it instead of emptying it.
    if (tavik_sdl2::TParamMan* manager = tavik_sdl2::TParamMan::Current())
        manager->Poll();
    for (TAppParam* param : mParams)
        if (param != nullptr)
            param->Update();
    return 0;
}

int TSetupParams::Defaults(const std::string& clientID)
{
    for (TAppParam* param : mParams) {
        // A value stored for all stations is skipped, as deleting it here would take it from the
        // other stations too.
        if (param == nullptr || param->Domain(clientID) == tavik_sdl2::PARAM_GLOBAL)
            continue;
        param->Delete();
        param->Update();
    }
    return 0;
}

void TSetupParams::DemandRestart(tavik_sdl2::TParamMan* manager, const std::set<std::string>& takenAtOnce)
{
    if (manager == nullptr)
        return;
    // Names are compared whole; with an empty set every parameter is marked.
    for (TAppParam* param : mParams)
        if (param != nullptr && takenAtOnce.count(param->Name()) == 0)
            manager->RebootOnParam(param->Name());
}
