#include "TAppParam.h"

#include <algorithm>
#include <string>

#include "TActionMan.h"
#include "TParamMan.h"

namespace tavik_sdl2 {

namespace {

std::string ManagerClientID()
{
    TParamMan* manager = TParamMan::Current();
    return manager ? manager->ParamClientID() : std::string();
}

} // namespace

TAppParam::TAppParam(const std::string& name, const std::string& domain)
    : Parameter(domain)
    , mName(name)
    , bParamChangedAction(TParamMan::ParametersThatTriggerAction.count(name) > 0)
{
}

TAppParam::TAppParam(const std::string& name, ParameterDomain domain)
    : TAppParam(name, GetAddressOf(domain, ManagerClientID()))
{
}

TAppParam::TAppParam(const std::string& name, const Parameter& parameter)
    : Parameter(parameter)
    , Lockable()
    , mName(name)
    , bParamChangedAction(TParamMan::ParametersThatTriggerAction.count(name) > 0)
{
}

TAppParam::~TAppParam()
{
    // Leaves the data's listeners before its own members go: a change that
    // another thread is reporting to it ends first.
    Clear();
}

void TAppParam::Lock() const
{
    Lockable::Lock();
    ParameterData::HoldReports();
}

void TAppParam::Unlock() const
{
    Lockable::Unlock();
    // After the unlock: the held back reports go out without the lock.
    ParameterData::ReleaseReports();
}

bool TAppParam::IsSharedNull() const
{
    return this == pVoidParam;
}

bool TAppParam::IsNull() const
{
    return IsSharedNull() || !pData;
}

void TAppParam::SetValue(const std::string& value)
{
    // The shared null parameter is what every failed lookup returns: it never
    // takes data, or a value written into it would show through every miss.
    if (IsSharedNull())
        return;
    if (!IsNull() && value == Value())
        return;
    ScopedLock lock(this);
    Parameter::SetValue(value);
}

void TAppParam::SetValue(int64_t value)
{
    SetValue(std::to_string(value));
}

void TAppParam::SetValue(double value)
{
    SetValue(std::to_string(value));
}

void TAppParam::Save(int saveMode)
{
    if (bReadOnly)
        throw "Parameter is read only!";
    if (IsNull())
        throw "Cannot save null parameter!";
    TParamMan* manager = TParamMan::Current();
    if (!manager)
        throw "No parameter manager to save to!";
    // A failed store throws out of here before the value is taken as stored.
    manager->OnStoreValue(*this, saveMode);
    // The database thread may be applying an earlier store's answer.
    ScopedLock lock(this);
    UpdateOldValue();
}

void TAppParam::Update()
{
    TParamMan* manager = TParamMan::Current();
    if (!manager)
        return;
    // Asked without the lock: the answer comes from the database thread.
    Parameter answer = manager->OnRequestValueAgain(GetRawDomain(), mName);
    int changes;
    {
        // The database thread may be storing this parameter meanwhile.
        ScopedLock lock(this);
        BeginEdit();
        Load(answer);
        UpdateOldValue();
        changes = EndEdit();
    }
    if (changes == NONE)
        TriggerListener(0, NONE);
}

void TAppParam::Delete()
{
    if (TParamMan* manager = TParamMan::Current())
        manager->OnDeleteValue(*this);
    Clear();
}

int TAppParam::Load(const Parameter& parameter)
{
    if (IsSharedNull())
        return NONE;
    ScopedLock lock(this);
    if (parameter.GetRawDomain() == GetSourceRawDomain())
        return CopyFrom(parameter);
    return StealFrom(parameter);
}

void TAppParam::Bind(const TAppParam& other)
{
    if (IsSharedNull() || other.IsNull() || &other == this)
        return;
    ScopedLock lock(this);
    Unbind();
    SetData(other.pData);
    pBoundTo = &other;
}

void TAppParam::Unbind()
{
    if (!pBoundTo)
        return;
    Clear();
    pBoundTo = nullptr;
}

bool TAppParam::IsBoundTo(const TAppParam* other) const
{
    for (const TAppParam* p = pBoundTo; p; p = p->pBoundTo) {
        if (p == other)
            return true;
    }
    return false;
}

ParameterDomain TAppParam::GetSourceDomain(const std::string& clientID) const
{
    return pBoundTo ? pBoundTo->GetSourceDomain(clientID) : Domain(clientID);
}

const std::string& TAppParam::GetSourceRawDomain() const
{
    return pBoundTo ? pBoundTo->GetSourceRawDomain() : mDomain;
}

uint32_t TAppParam::AddListener(Listener listener, int32_t priority)
{
    return AddConsumingListener(
        [listener](TAppParam* parameter, int flags) {
            if (listener)
                listener(parameter, flags);
            return false;
        },
        priority);
}

uint32_t TAppParam::AddConsumingListener(ConsumingListener listener, int32_t priority)
{
    std::lock_guard<std::mutex> guard(mListenersMutex);
    ListenerStruct entry;
    entry.Listener = std::move(listener);
    entry.ID = ++mLastListenerID;
    entry.Priority = priority;
    auto position = std::find_if(mListeners.begin(), mListeners.end(),
                                 [priority](const ListenerStruct& l) { return l.Priority < priority; });
    mListeners.insert(position, std::move(entry));
    return mLastListenerID;
}

void TAppParam::RemoveListener(uint32_t id)
{
    std::lock_guard<std::mutex> guard(mListenersMutex);
    mListeners.erase(std::remove_if(mListeners.begin(), mListeners.end(),
                                    [id](const ListenerStruct& l) { return l.ID == id; }),
                     mListeners.end());
}

std::vector<TAppParam::ListenerStruct> TAppParam::ListenersCopy() const
{
    std::lock_guard<std::mutex> guard(mListenersMutex);
    return mListeners;
}

void TAppParam::TriggerListener(uint32_t id, int flags)
{
    // Called without the list lock: a listener may add or remove listeners.
    for (const ListenerStruct& entry : ListenersCopy()) {
        if (id != 0 && entry.ID != id)
            continue;
        bool consumed = entry.Listener && entry.Listener(this, flags);
        if (id != 0 || consumed)
            return;
    }
}

void TAppParam::AddListenersOf(const TAppParam& other)
{
    for (const ListenerStruct& entry : other.ListenersCopy()) {
        ConsumingListener copy = entry.Listener;
        AddListener([copy](TAppParam* parameter, int flags) {
            if (copy)
                copy(parameter, flags);
        },
                    entry.Priority);
    }
}

std::string TAppParam::GetAddressOf(ParameterDomain domain, const std::string& clientID)
{
    switch (domain) {
    case PARAM_CACHE:
    case PARAM_MINE:
    case PARAM_OTHER:
        return clientID;
    case PARAM_GLOBAL:
        return GlobalParameterDomain;
    case PARAM_GROUP:
        if (TParamMan* manager = TParamMan::Current())
            return manager->GetGroupDomain(clientID);
        return clientID.substr(0, clientID.find('_'));
    }
    return EmptyStr;
}

void TAppParam::OnValueChanged(int flags)
{
    TParamMan* manager = TParamMan::Current();
    // Only a stored or reloaded value counts as changed; new data as a whole
    // (ALL) and bound views do not raise the action.
    if (bParamChangedAction && (flags & OLD_VALUE) && flags != ALL && !IsBound()) {
        // The application object is at once parameter and action manager.
        if (TActionMan* actions = dynamic_cast<TActionMan*>(manager))
            actions->GenerateAction("DBParameterChanged", this, ACTION_ANY);
    }
    if ((flags & OLD_VALUE) && manager && manager->IsRebootParam(mName))
        manager->OnRebootRequired();
    TriggerListener(0, flags);
}

} // namespace tavik_sdl2
