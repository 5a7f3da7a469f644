#pragma once
// The named parameter that the parameter manager keeps in its cache and hands
// to every module that reads a setting: a Parameter with a name, ordered
// change listeners, the domains it is stored to, and the ability to show the
// data of another named parameter (binding).
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "Parameters.h"
#include "ThreadSafeProperty.h"

namespace tavik_sdl2 {

class TParamMan;

// The lock of a parameter guards what the database thread reads and writes of
// this handle while it stores it (the edit bracket, save locations, change
// flags); the texts themselves have the data's own mutex. The handle's lock,
// not the data's: the database thread stores and edits the handle that was
// queued, and data is swapped under a handle by Load and Bind.
//
// Lock order: the manager's cache mutex, then a parameter's lock (two at once
// only under the cache mutex), then the manager's store-queue mutex, then the
// data's own mutexes. Holding a parameter's lock, a thread never waits for
// another one (no synchronous store or read) and calls no change listener:
// changes made meanwhile reach the listeners once it holds no parameter lock
// and no cache mutex (ParameterData::HoldReports).
class TAppParam : public Parameter, public Lockable<std::recursive_mutex> {
public:
    // Save mode handed to the backend with a single store. The low two bits
    // choose the logging rule (3 behaves like 0); SYNC asks for the store to be
    // finished before the call returns.
    enum ParamSaveMode {
        FOLLOW_QUIETSAVE_RULE = 0,
        LOG_CHANGE = 1,
        DONT_LOG_CHANGE = 2,
        SYNC = 4,
    };

    // Returns true when it consumed the change: later listeners are not called.
    typedef std::function<bool(TAppParam*, int)> ConsumingListener;
    typedef std::function<void(TAppParam*, int)> Listener;

    struct ListenerStruct {
        ConsumingListener Listener;
        uint32_t ID = 0;
        int32_t Priority = 0;
    };

    TAppParam(const std::string& name, const std::string& domain);
    // The domain string is GetAddressOf(domain, the manager's client id).
    TAppParam(const std::string& name, ParameterDomain domain);
    // Shares the data of the given parameter.
    TAppParam(const std::string& name, const Parameter& parameter);
    ~TAppParam() override;

    void Lock() const override;
    void Unlock() const override;

    void OnValueChanged(int flags) override;
    // True for the manager's shared null parameter and for a handle without data.
    bool IsNull() const override;
    void SetValue(const std::string& value) override;
    void SetValue(const char* value) { SetValue(std::string(value ? value : "")); }
    void SetValue(int64_t value);
    void SetValue(int value) { SetValue(static_cast<int64_t>(value)); }
    void SetValue(double value);

    const std::string& Name() const { return mName; }

    // Stores now through the manager's OnStoreValue, then takes the value as
    // the stored one. Throws a plain character string for a read-only or a
    // null parameter. A backend that cannot store throws too: the exception
    // passes through and the parameter stays as it was, still modified.
    void Save(int saveMode);
    // Reloads the value from the manager's backend.
    void Update();
    // Deletes the stored value; the parameter becomes null.
    void Delete();
    // Copies the given parameter's content when it comes from this
    // parameter's own source domain, else shares its data.
    int Load(const Parameter& parameter);

    void Bind(const TAppParam& other);
    void Unbind();
    bool IsBound() const { return pBoundTo != nullptr; }
    bool IsBoundTo(const TAppParam* other) const;
    ParameterDomain GetSourceDomain(const std::string& clientID) const;
    const std::string& GetSourceRawDomain() const;

    uint32_t AddListener(Listener listener, int32_t priority = 0);
    uint32_t AddConsumingListener(ConsumingListener listener, int32_t priority = 0);
    void RemoveListener(uint32_t id);
    // Id 0: every listener in order until one consumes the change.
    void TriggerListener(uint32_t id, int flags);
    // Copies of the other's listeners (new ids; they no longer consume).
    void AddListenersOf(const TAppParam& other);

    static std::string GetAddressOf(ParameterDomain domain, const std::string& clientID);

    void SetPreferedSaveLocation(ParameterDomain domain) { mPreferedSaveLocation = domain; }
    ParameterDomain GetPreferedSaveLocation() const { return mPreferedSaveLocation; }
    void SetSaveForAllLocation(ParameterDomain domain) { mSaveForAllLocation = domain; }
    ParameterDomain GetSaveForAllLocation() const { return mSaveForAllLocation; }
    bool ReadOnly() const { return bReadOnly; }
    void SetReadOnly(bool readOnly) { bReadOnly = readOnly; }

    // Set on the logic thread, read by the database thread as it stores.
    std::atomic<bool> QuietSave{false};

private:
    bool IsSharedNull() const;
    std::vector<ListenerStruct> ListenersCopy() const;

    const std::string mName;
    ParameterDomain mPreferedSaveLocation = PARAM_CACHE;
    ParameterDomain mSaveForAllLocation = PARAM_GROUP;
    // Listeners are added on the logic thread and called on whichever thread
    // reported the change (the database thread for store results).
    mutable std::mutex mListenersMutex;
    std::vector<ListenerStruct> mListeners;
    bool bReadOnly = false;
    const bool bParamChangedAction;
    const TAppParam* pBoundTo = nullptr;
    uint32_t mLastListenerID = 0;
};

} // namespace tavik_sdl2
