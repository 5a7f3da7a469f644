#pragma once
// The registry through which every module reads and writes its settings. It
// keeps a sorted cache of named parameters, answers a read from the most
// specific domain of its read set with fallback to the wider ones (sharing
// the data between the domains), creates missing parameters with a default,
// queues changed parameters and hands the queue to the storage backend once
// per logic-loop turn, and holds the active restrictions.
//
// The storage backend is reached only through the five virtual hooks; the
// versions here only print what they were asked.
#include <SDL2/SDL_mutex.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "Parameters.h"
#include "TAppParam.h"

namespace tavik_sdl2 {

// What every lookup that finds nothing returns: IsNull() is always true, and
// Value(), AsInteger() and the like answer their defaults. Never freed.
extern TAppParam* const pVoidParam;

// Value of the highest / lowest set bit; 0 for 0.
int highestOrderBit(int bits);
int lowestOrderBit(int bits);

class TParamMan {
public:
    typedef std::function<void(int64_t)> RestrictionListener;

    TParamMan();
    virtual ~TParamMan();
    TParamMan(const TParamMan&) = delete;
    TParamMan& operator=(const TParamMan&) = delete;

    // The parameter manager of the process (the application object), or null.
    static TParamMan* Current();

    // ---- Backend hooks -------------------------------------------------
    // Looks the name up for the domain and its fallbacks; the answer's domain
    // string tells where it was found. A null Parameter when nothing exists.
    // May throw: a read counts that as nothing found.
    virtual Parameter OnRequestValue(const std::string& domain, const std::string& name);
    // The same for a parameter read again (TAppParam::Update): a backend that
    // keeps answers must ask its storage.
    virtual Parameter OnRequestValueAgain(const std::string& domain, const std::string& name);
    // Stores one parameter (TAppParam::ParamSaveMode bits). A store that
    // fails must leave the parameter as it was and throw, so that
    // TAppParam::Save does not take the value as stored.
    virtual void OnStoreValue(TAppParam& parameter, int saveMode);
    virtual void OnDeleteValue(const TAppParam& parameter);
    // The list is valid during the call only; a backend that stores later
    // keeps a copy.
    virtual void OnStoreValues(const std::list<TAppParam*>& parameters);
    virtual void OnRebootRequired();

    // ---- Reading and writing ---------------------------------------------
    TAppParam* GetParam(const std::string& name, int readMode);
    TAppParam* GetExactParam(const std::string& clientID, const std::string& name, int readMode);

    TAppParam* GetOrSetParam(const std::string& name, const std::string& defaultValue,
                             const std::string& caption, const std::string& description,
                             int mode, bool quiet = false);
    TAppParam* GetOrSetParam(const std::string& name, const char* defaultValue,
                             const std::string& caption, const std::string& description,
                             int mode, bool quiet = false);
    TAppParam* GetOrSetExactParam(const std::string& clientID, const std::string& name,
                                  const std::string& defaultValue, const std::string& caption,
                                  const std::string& description, int mode, bool quiet = false);

    // Store mode PARAM_CACHE keeps the value in the cache only.
    TAppParam* SetParam(const std::string& name, const std::string& value, ParameterDomain storeMode,
                        const std::string& caption = std::string(),
                        const std::string& description = std::string(), bool quiet = false);
    TAppParam* SetParam(const std::string& name, const char* value, ParameterDomain storeMode,
                        const std::string& caption = std::string(),
                        const std::string& description = std::string(), bool quiet = false);
    TAppParam* SetParam(const std::string& name, int value, ParameterDomain storeMode,
                        const std::string& caption = std::string(),
                        const std::string& description = std::string(), bool quiet = false);
    TAppParam* SetParam(const std::string& name, unsigned int value, ParameterDomain storeMode,
                        const std::string& caption = std::string(),
                        const std::string& description = std::string(), bool quiet = false);
    TAppParam* SetParam(const std::string& name, int64_t value, ParameterDomain storeMode,
                        const std::string& caption = std::string(),
                        const std::string& description = std::string(), bool quiet = false);
    TAppParam* SetExactParam(const std::string& domain, const std::string& name, const std::string& value,
                             bool cacheOnly, const std::string& caption = std::string(),
                             const std::string& description = std::string(), bool quiet = false);

    // Keeps an environment variable as a cache-only parameter. -1 when a
    // required variable is missing.
    int LoadParamFromEnvironment(const std::string& variable, const std::string& name, bool optional = false);

    // ---- Cache -------------------------------------------------------------
    TAppParam* GetParamFromCache(const std::string& name, int readMode, bool createBound);
    TAppParam* GetExactParamFromCache(const std::string& clientID, const std::string& name, int readMode,
                                      bool createBound);
    void DeleteParam(TAppParam* parameter);
    void DeleteParam(const std::string& name, int readMode);
    // 0 done, -1 null parameter or empty name, -2 not in the cache.
    int DropParamFromCache(TAppParam* parameter);
    int DropParamFromCache(const std::string& name, int filter);
    void AddToStoreQueue(TAppParam* parameter);
    // Locks the parameter while the cache still holds it; false, and nothing
    // locked, once it was dropped. A store queued for another thread keeps
    // only the pointer, and the parameter may be deleted before it runs.
    bool LockIfCached(const TAppParam* parameter);
    // Once per logic-loop turn: hands the store queue to the backend.
    int Poll();

    // ---- Restrictions --------------------------------------------------------
    int64_t GetRestrictionState() const { return mRestrictions; }
    void SetRestriction(ParameterRestrictions restriction, bool on);
    void AddRestrictionListener(RestrictionListener listener, bool callNow);

    void RebootOnParam(const std::string& name);
    bool IsRebootParam(const std::string& name) const;

    // ---- Domains -------------------------------------------------------------
    std::string GetGlobalDomain() const { return Parameter::GlobalParameterDomain; }
    std::string GetGroupDomain(const std::string& clientID) const;
    // Re-keys the cached parameters of the old id; the application calls it
    // before it takes the new id, and the manager reads the own id from here.
    void UpdateClientID(const std::string& newID, const std::string& oldID);
    // The station's client id as last given to UpdateClientID.
    std::string ParamClientID() const;

    void PrintParamList();

    // Names whose stored change raises "DBParameterChanged"; filled before the
    // parameters are read (membership is fixed when a TAppParam is made).
    static std::set<std::string> ParametersThatTriggerAction;

protected:
    typedef std::list<TAppParam*>::iterator ParamIterator;

    // Called with the cache mutex held.
    ParamIterator GetExactParamIteratorFromCache(const std::string& clientID, const std::string& name,
                                                 int readSet, bool createBound);
    ParamIterator FindInCache(const std::string& name, const std::string& domain);
    // ParamList.end() when nothing was added (the caller frees its object).
    ParamIterator AddParamToCache(TAppParam* parameter);

private:
    // Unbinds every cached parameter that shows the data through the given
    // one, before that one is freed.
    void ForgetBindingsTo(const TAppParam* parameter);
    void RemoveFromStoreQueue(const TAppParam* parameter);
    TAppParam* FindOrCreateBound(const std::string& name, const std::string& domain, bool quiet);

    std::vector<RestrictionListener> mRestrictionListeners;
    std::atomic<bool> isInGetOrSet{false};
    std::atomic<int64_t> mRestrictions{RESTRICTION_UNEDITABLE | RESTRICTION_HIDDEN};
    std::list<TAppParam*> ParamList;
    std::list<TAppParam*> ToStore;
    SDL_mutex* pParamListMutex;
    SDL_mutex* pStoreListMutex;
    std::set<std::string> RebootParams;

    mutable std::mutex mRestrictionListenersMutex;
    mutable std::mutex mClientIDMutex;
    std::string mParamClientID;
};

} // namespace tavik_sdl2
