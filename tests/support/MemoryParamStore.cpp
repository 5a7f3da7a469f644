#include "MemoryParamStore.h"

#include <stdexcept>

using tavik_sdl2::TAppParam;

MemoryParamStore::MemoryParamStore()
{
    for (const char* name : {"DBParameterChanged", "OnRestrictionsChange"}) {
        AddActionListener(name,
                          new tavik_sdl2::TahLambda(
                              [this](std::string action, void* data) { mActions.push_back({action, data}); },
                              tavik_sdl2::TActionHandler::ahtExecuteEndless),
                          tavik_sdl2::ACTION_NORMAL);
    }
}

MemoryParamStore::~MemoryParamStore() = default;

void MemoryParamStore::Put(const std::string& domain, const std::string& name, const Record& record)
{
    mRecords[{domain, name}] = record;
}

bool MemoryParamStore::Has(const std::string& domain, const std::string& name) const
{
    return mRecords.count({domain, name}) > 0;
}

MemoryParamStore::Record MemoryParamStore::Get(const std::string& domain, const std::string& name) const
{
    auto it = mRecords.find({domain, name});
    return it == mRecords.end() ? Record() : it->second;
}

std::vector<MemoryParamStore::RaisedAction> MemoryParamStore::TakeActions()
{
    ProcessActions();
    ExecuteActions(tavik_sdl2::ACTION_NORMAL);
    std::vector<RaisedAction> taken;
    taken.swap(mActions);
    return taken;
}

Parameter MemoryParamStore::OnRequestValue(const std::string& domain, const std::string& name)
{
    requests.push_back({domain, name});
    if (failRequests)
        throw std::runtime_error("database down");

    std::vector<std::string> candidates{domain};
    if (domain != Parameter::GlobalParameterDomain) {
        size_t cut = domain.find('_');
        if (cut != std::string::npos)
            candidates.push_back(domain.substr(0, cut));
        candidates.push_back(Parameter::GlobalParameterDomain);
    }
    for (const std::string& candidate : candidates) {
        auto it = mRecords.find({candidate, name});
        if (it == mRecords.end())
            continue;
        Parameter answer(candidate);
        answer.SetValue(it->second.value);
        answer.SetCaption(it->second.caption);
        answer.SetDescription(it->second.description);
        answer.SetRestrictions(it->second.restrictions);
        answer.SetLimits(it->second.limits);
        return answer;
    }
    return Parameter();
}

void MemoryParamStore::OnStoreValue(TAppParam& parameter, int saveMode)
{
    if (failStores)
        throw "Parameter store failed!";
    const std::string domain = TAppParam::GetAddressOf(parameter.GetPreferedSaveLocation(), parameter.GetRawDomain());
    storeCalls.push_back({domain, parameter.Name(), parameter.Value(), saveMode});
    Record& record = mRecords[{domain, parameter.Name()}];
    record.value = parameter.Value();
    record.caption = parameter.Caption();
    record.description = parameter.Description();
}

void MemoryParamStore::OnDeleteValue(const TAppParam& parameter)
{
    deleted.push_back(parameter.Name());
    mRecords.erase({parameter.GetRawDomain(), parameter.Name()});
}

void MemoryParamStore::OnStoreValues(const std::list<TAppParam*>& parameters)
{
    std::vector<std::pair<std::string, std::string>> batch;
    for (const TAppParam* parameter : parameters)
        batch.push_back({parameter->Name(), parameter->GetRawDomain()});
    storedBatches.push_back(batch);
}
