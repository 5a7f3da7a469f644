/*
 * Saves several parameters as one database request when a connected manager exists, and one after
 * the other on the caller's thread otherwise. Both entry points hand their loop to StoreTogether;
 * one sets new values first, the other stores what the parameters already hold.
 */
#include "ParamsTogether.h"

#include "TAppParam.h"
#include "TApplication.h"
#include "TDBManager.h"

#include <functional>

using tavik_sdl2::TAppParam;

TAppParam* OwnParam(tavik_sdl2::TApplication* a, const std::string& name, const std::string& value)
{
    // A parameter that is found takes the value in place; a missing or null one is created as
    // PARAM_MINE.
    TAppParam* param = a->GetParam(name, PARAM_CACHE | PARAM_GLOBAL | PARAM_GROUP | PARAM_MINE);
    if (param == nullptr || param->IsNull())
        return a->SetParam(name, value, PARAM_MINE, std::string(), std::string(), true);
    param->SetValue(value);
    return param;
}

namespace {

// Runs the store in one request of the database thread; one by one without
// a connected database manager. False when it failed.
bool StoreTogether(tavik_sdl2::TApplication* a, const std::function<void()>& store)
{
    auto* db = dynamic_cast<TDBManager*>(a->GetModuleByName("DBManager1"));
    if (db == nullptr || !db->Connected()) {
        // There is no shared request here: if the third save throws, this code does not undo the
        // first two, and the caller just gets false.
        try {
            store();
        } catch (...) {
            return false;
        }
        return true;
    }
    // On the database thread every store joins this request: one commit.
    return db->ExecuteSync([&](TGameDBSrv*, IBPP::Statement&, IBPP::Transaction&) { store(); }, 0, false, true,
                           false);
}

int SaveMode(bool logChange)
{
    // The | binds tighter than ?:, so SYNC is set in both cases.
    return logChange ? TAppParam::SYNC : TAppParam::DONT_LOG_CHANGE | TAppParam::SYNC;
}

} // namespace

bool SaveParamsTogether(tavik_sdl2::TApplication* a, const std::vector<std::pair<std::string, std::string>>& values,
                        bool logChange)
{
    if (a == nullptr)
        return false;
    const int mode = SaveMode(logChange);
    // The loop holds values by reference, so it must have finished before StoreTogether returns.
    return StoreTogether(a, [a, &values, mode] {
        for (const auto& value : values) {
            TAppParam* param = OwnParam(a, value.first, value.second);
            if (param != nullptr && !param->IsNull())
                param->Save(mode);
        }
    });
}

bool SaveParamsAsTheyAre(tavik_sdl2::TApplication* a, const std::vector<std::string>& names, bool logChange)
{
    if (a == nullptr)
        return false;
    const int mode = SaveMode(logChange);
    return StoreTogether(a, [a, &names, mode] {
        for (const std::string& name : names) {
            TAppParam* param = a->GetParam(name, PARAM_CACHE | PARAM_GLOBAL | PARAM_GROUP | PARAM_MINE);
            // A name without a parameter is skipped and does not turn the result to false.
            if (param != nullptr && !param->IsNull())
                param->Save(mode);
        }
    });
}
