#include "ParamsTogether.h"

#include "TAppParam.h"
#include "TApplication.h"
#include "TDBManager.h"

using tavik_sdl2::TAppParam;

TAppParam* OwnParam(tavik_sdl2::TApplication* a, const std::string& name, const std::string& value)
{
    TAppParam* param = a->GetParam(name, PARAM_CACHE | PARAM_GLOBAL | PARAM_GROUP | PARAM_MINE);
    if (param == nullptr || param->IsNull())
        return a->SetParam(name, value, PARAM_MINE, std::string(), std::string(), true);
    param->SetValue(value);
    return param;
}

bool SaveParamsTogether(tavik_sdl2::TApplication* a, const std::vector<std::pair<std::string, std::string>>& values)
{
    if (a == nullptr)
        return false;
    auto store = [a, &values] {
        for (const auto& value : values) {
            TAppParam* param = OwnParam(a, value.first, value.second);
            if (param != nullptr && !param->IsNull())
                param->Save(TAppParam::DONT_LOG_CHANGE | TAppParam::SYNC);
        }
    };
    auto* db = dynamic_cast<TDBManager*>(a->GetModuleByName("DBManager1"));
    if (db == nullptr || !db->Connected()) {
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
