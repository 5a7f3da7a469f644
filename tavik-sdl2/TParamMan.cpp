/*
 * Keeps settings as one list of heap objects, sorted by name and domain, guarded by a recursive
 * SDL mutex and searched by halves. A read tries the cache, asks the backend hook when the cache
 * may not or cannot answer, loads the answer into the entry of its domain and binds the more
 * specific entries of the read to it. A write fills an entry and puts its pointer on a second
 * list, which Poll swaps out for the storage hook. Locks nest in one order: cache mutex, a
 * parameter's lock, store-list mutex. Before an entry is freed, its queued pointers and the
 * bindings to it must be gone.
 */
#include "TParamMan.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "Algorithms.h"
#include "MyUtilsTime.h"
#include "SDLMutexGuard.h"
#include "TActionMan.h"
#include "TLogManager.h"

namespace tavik_sdl2 {

// Defined before pVoidParam: its constructor looks the name up here.
std::set<std::string> TParamMan::ParametersThatTriggerAction;

// Serves as a sentinel recognised by its address: the methods that cache, queue, lock or drop a
// parameter compare against it and refuse it.
TAppParam* const pVoidParam = new TAppParam("NULL", std::string());

namespace {

// Holds the first manager constructed; a later one does not replace it while it lives.
std::atomic<TParamMan*> gCurrentManager{nullptr};

// The cache order: name first, then domain string, byte-wise.
bool SortsBefore(const TAppParam* a, const TAppParam* b)
{
    // Entries of one name stand side by side, ordered by domain: ("A", "x"), ("A", "y"), ("B",
    // "a").
    int byName = a->Name().compare(b->Name());
    if (byName != 0)
        return byName < 0;
    return a->GetRawDomain().compare(b->GetRawDomain()) < 0;
}

// Holds references only, so both strings must outlive the search; a temporary passed to
// FindInCache lives until that call returns.
struct CacheKey {
    const std::string& name;
    const std::string& domain;
};

// Positive when the entry sorts after the key.
int CompareWithKey(const CacheKey& key, const TAppParam* entry)
{
    // Must rank entries exactly as SortsBefore does, or the binary search walks past entries that
    // are there.
    int byName = entry->Name().compare(key.name);
    if (byName != 0)
        return byName;
    return entry->GetRawDomain().compare(key.domain);
}

// The cache mutex. Change reports made under it wait until it is released
// (see the lock order in TAppParam.h): the guard's hold is taken before the
// mutex and given up after it.
class CacheGuard {
public:
    explicit CacheGuard(SDL_mutex* mutex) : mGuard(mutex) {}

private:
    // Members are built in declaration order and destroyed in reverse, which is what puts the hold
    // outside the mutex. Swapping the two lines would let reports run with the cache mutex still
    // held.
    ParameterData::ReportHold mHold;
    SDLMutexGuard mGuard;
};

} // namespace

// Shifts a one along while bits remain: 6 goes to 3, 1 and 0, so highest goes from 1 to 2 and 4.
// Zero and negative input leave early; an arithmetic right shift of a negative number would never
// reach zero.
int highestOrderBit(int bits)
{
    if (bits <= 0)
        return 0;
    int highest = 1;
    while (bits >>= 1)
        highest <<= 1;
    return highest;
}

// In two's complement the negation keeps the lowest set bit and flips those above it: 12 & -12 is
// 4.
int lowestOrderBit(int bits)
{
    return bits & -bits;
}

TParamMan::TParamMan()
    : pParamListMutex(SDL_CreateMutex())
    , pStoreListMutex(SDL_CreateMutex())
{
    // The exchange needs a variable for the expected value, and succeeds only while no manager is
    // registered.
    TParamMan* none = nullptr;
    gCurrentManager.compare_exchange_strong(none, this);
}

TParamMan::~TParamMan()
{
    // Unregisters first, so that Current() stops handing out this object before its entries go. A
    // manager that is not the registered one leaves the pointer alone.
    TParamMan* self = this;
    gCurrentManager.compare_exchange_strong(self, nullptr);
    {
        // The inner blocks end both guards before the mutexes they hold are destroyed below.
        CacheGuard guard(pParamListMutex);
        for (TAppParam* parameter : ParamList)
            delete parameter;
        ParamList.clear();
    }
    {
        SDLMutexGuard guard(pStoreListMutex);
        ToStore.clear();
    }
    SDL_DestroyMutex(pStoreListMutex);
    SDL_DestroyMutex(pParamListMutex);
}

TParamMan* TParamMan::Current()
{
    return gCurrentManager.load();
}

// ---- Backend hooks: the manager alone stores nothing ------------------------

Parameter TParamMan::OnRequestValue(const std::string& domain, const std::string& name)
{
    // The null answer makes GetExactParam report a miss, so GetOrSetExactParam goes on to create
    // its default.
    std::printf("Requested value for parameter %s of %s\n", name.c_str(), domain.c_str());
    return Parameter();
}

Parameter TParamMan::OnRequestValueAgain(const std::string& domain, const std::string& name)
{
    // Virtual call: a backend that overrides only OnRequestValue gets repeated reads through it
    // too.
    return OnRequestValue(domain, name);
}

void TParamMan::OnStoreValue(TAppParam& parameter, int /*saveMode*/)
{
    std::printf("Requested store for parameter\n%s = '%s' with\ncaption = '%s'\ndescription = '%s'\n",
                parameter.Name().c_str(), parameter.Value().c_str(), parameter.Caption().c_str(),
                parameter.Description().c_str());
}

void TParamMan::OnDeleteValue(const TAppParam& parameter)
{
    std::printf("Requested delete for parameter %s\n", parameter.Name().c_str());
}

void TParamMan::OnStoreValues(const std::list<TAppParam*>& parameters)
{
    // Poll has already emptied the queue when this runs, so the pointers are not offered again.
    std::printf("Requested store of param list (%lu). Will do nothing!\n",
                static_cast<unsigned long>(parameters.size()));
}

void TParamMan::OnRebootRequired()
{
}

// ---- Cache ---------------------------------------------------------------------

TParamMan::ParamIterator TParamMan::FindInCache(const std::string& name, const std::string& domain)
{
    // Matches name and domain exactly, with no fallback to wider domains. It relies on the list
    // being in SortsBefore order; the callers hold the cache mutex.
    return ::binary_search(ParamList, CacheKey{name, domain}, CompareWithKey);
}

TParamMan::ParamIterator TParamMan::GetExactParamIteratorFromCache(const std::string& clientID,
                                                                   const std::string& name, int readSet,
                                                                   bool createBound)
{
    // Callers may pass a whole GetOrSet mode, whose bits above the low four hold the write domain.
    // PARAM_CACHE alone names no domain and is taken as the own id.
    int set = readSet & 15;
    if (set == PARAM_CACHE)
        set = PARAM_MINE;

    ParamIterator found = ParamList.end();
    // Most specific domain first; a later lookup runs only while nothing was found.
    if (set & PARAM_MINE)
        found = FindInCache(name, clientID);
    if (found == ParamList.end() && (set & PARAM_GROUP))
        found = FindInCache(name, GetGroupDomain(clientID));
    if (found == ParamList.end() && (set & PARAM_GLOBAL))
        return FindInCache(name, Parameter::GlobalParameterDomain);
    if (found == ParamList.end() || !createBound)
        return found;

    // Found in a wider domain than the most specific one asked for: leave an
    // entry of that domain that shows the wider one's data.
    const std::string highestDomain =
        TAppParam::GetAddressOf(static_cast<ParameterDomain>(highestOrderBit(set & ~PARAM_CACHE)), clientID);
    // The hit is already in the most specific domain asked for. A hit in the group for a read of
    // own id and group goes on instead, and gets an own-id entry bound to the group's.
    if ((*found)->GetRawDomain() == highestDomain)
        return found;
    TAppParam* bound = new TAppParam(name, highestDomain);
    bound->Bind(**found);
    ParamIterator added = AddParamToCache(bound);
    // A refused entry still belongs to this method, so it is freed, and the wider entry answers
    // the read.
    if (added == ParamList.end()) {
        delete bound;
        return found;
    }
    return added;
}

// On success the list owns the object and frees it later; on end() it stays with the caller.
TParamMan::ParamIterator TParamMan::AddParamToCache(TAppParam* parameter)
{
    if (!parameter || parameter == pVoidParam)
        return ParamList.end();
    if (parameter->Domain(ParamClientID()) == PARAM_CACHE) {
        std::printf("application::Parameter \"%s\" domain cannot be CACHE.\n", parameter->Name().c_str());
        return ParamList.end();
    }
    // SDL mutexes are recursive, so callers that already hold this one may come through here.
    // Check and insertion share one hold, which keeps each name and domain pair unique.
    CacheGuard guard(pParamListMutex);
    if (FindInCache(parameter->Name(), parameter->GetRawDomain()) != ParamList.end()) {
        std::printf("application::Parameter \"%s\" of ID %s already exists in this application.\n",
                    parameter->Name().c_str(), parameter->GetRawDomain().c_str());
        return ParamList.end();
    }
    return insert_sorted(ParamList, parameter, SortsBefore);
}

TAppParam* TParamMan::GetParamFromCache(const std::string& name, int readMode, bool createBound)
{
    // Stricter than GetExactParamFromCache, which takes PARAM_CACHE alone as the own id.
    if (!(readMode & (PARAM_GLOBAL | PARAM_GROUP | PARAM_MINE))) {
        std::printf("application::Parameter \"%s\" searched in cache with no proper domain.\n", name.c_str());
        return pVoidParam;
    }
    return GetExactParamFromCache(ParamClientID(), name, readMode, createBound);
}

TAppParam* TParamMan::GetExactParamFromCache(const std::string& clientID, const std::string& name,
                                             int readMode, bool createBound)
{
    if (name.empty())
        return pVoidParam;
    CacheGuard guard(pParamListMutex);
    ParamIterator it = GetExactParamIteratorFromCache(clientID, name, readMode, createBound);
    // The pointer outlives the guard. A caller that must not lose it to a drop holds the cache
    // mutex around the call, as DropParamFromCache by name does.
    return it == ParamList.end() ? pVoidParam : *it;
}

// ---- Reading -------------------------------------------------------------------

TAppParam* TParamMan::GetParam(const std::string& name, int readMode)
{
    return GetExactParam(ParamClientID(), name, readMode);
}

// The PARAM_CACHE bit decides how far a read goes: alone it never reaches the backend, together
// with other domains a cached entry is enough, and without it the backend is asked even when an
// entry is cached, which is then refreshed.
TAppParam* TParamMan::GetExactParam(const std::string& clientID, const std::string& name, int readMode)
{
    const int set = readMode & 15;
    if (name.empty() || set == 0)
        return pVoidParam;
    if (set == PARAM_CACHE)
        return GetExactParamFromCache(clientID, name, PARAM_MINE, true);

    TAppParam* cached = nullptr;
    {
        CacheGuard guard(pParamListMutex);
        ParamIterator it = GetExactParamIteratorFromCache(clientID, name, set, true);
        if (it != ParamList.end())
            cached = *it;
    }
    if (cached && (set & PARAM_CACHE))
        return cached;

    // Without a client id there is no own or group address to ask for: a read of own id and GLOBAL
    // shrinks to GLOBAL.
    int askSet = set;
    if (clientID.empty())
        askSet &= ~(PARAM_MINE | PARAM_GROUP);
    // One request for the most specific domain suffices, since the backend does the fallback and
    // the answer names the domain it came from.
    const ParameterDomain highest = static_cast<ParameterDomain>(highestOrderBit(askSet));
    const std::string requested = TAppParam::GetAddressOf(highest, clientID);

    // GetOrSetExactParam expects misses and sets the flag to keep them out of the output. The flag
    // changes the message only, not the result.
    auto notFound = [&]() {
        if (!isInGetOrSet)
            std::printf("PARAM: No parameter named '%s' for ID '%s' exists!\n", name.c_str(), requested.c_str());
        return pVoidParam;
    };
    // Without a domain that the backend keeps there is nothing to ask.
    if (!(askSet & ~PARAM_CACHE))
        return notFound();

    // Called without any manager mutex held.
    Parameter answer = [&]() {
        try {
            return OnRequestValue(requested, name);
        } catch (...) {
            return Parameter();
        }
    }();
    // An answer from a domain outside the read set counts as a miss: a read of own id and GLOBAL
    // that is answered from the group finds nothing.
    const ParameterDomain answerDomain = answer.Domain(clientID);
    if (answer.IsNull() || !(answerDomain & askSet & ~PARAM_CACHE))
        return notFound();

    // Held to the end, so that no other thread drops the source or a link while the chain is
    // built; the helpers below lock it again recursively.
    CacheGuard guard(pParamListMutex);
    // The cached entry is exactly the one the answer belongs to, so it is reloaded in place and no
    // chain is needed.
    if (cached && cached->GetRawDomain() == requested && answerDomain == highest) {
        cached->Load(answer);
        return cached;
    }

    // New entries inherit the quiet flag of the entry cached so far; an existing source entry's
    // own flag takes precedence below.
    bool quiet = cached ? cached->QuietSave.load() : false;
    TAppParam* source;
    ParamIterator it = FindInCache(name, answer.GetRawDomain());
    if (it == ParamList.end()) {
        source = new TAppParam(name, answer.GetRawDomain());
        source->QuietSave = quiet;
        if (AddParamToCache(source) == ParamList.end()) {
            delete source;
            return pVoidParam;
        }
    } else {
        source = *it;
        quiet = source->QuietSave;
    }
    source->Load(answer);

    // Every more specific domain of the read shows the answer through a chain
    // of bindings: GLOBAL <- group <- own id.
    TAppParam* previous = source;
    // Relies on the domains being neighbouring bits that grow more specific, with PARAM_MINE the
    // highest. For an answer from GLOBAL and a read of own id and GLOBAL, the group is skipped and
    // the own id's entry binds straight to the GLOBAL one.
    for (int domain = answerDomain << 1; domain <= PARAM_MINE; domain <<= 1) {
        if (!(askSet & domain))
            continue;
        const std::string domainString = TAppParam::GetAddressOf(static_cast<ParameterDomain>(domain), clientID);
        TAppParam* entry = FindOrCreateBound(name, domainString, quiet);
        if (!entry)
            continue;
        entry->Bind(*previous);
        previous = entry;
    }
    // The most specific entry of the read, or the source itself when the answer needed no chain.
    return previous;
}

// Does not bind: a new entry comes back empty, and the callers bind it afterwards. Search and
// insertion share one hold, so two threads cannot both add the pair.
TAppParam* TParamMan::FindOrCreateBound(const std::string& name, const std::string& domain, bool quiet)
{
    CacheGuard guard(pParamListMutex);
    ParamIterator it = FindInCache(name, domain);
    if (it != ParamList.end())
        return *it;
    TAppParam* entry = new TAppParam(name, domain);
    entry->QuietSave = quiet;
    if (AddParamToCache(entry) == ParamList.end()) {
        delete entry;
        return nullptr;
    }
    return entry;
}

TAppParam* TParamMan::GetOrSetParam(const std::string& name, const std::string& defaultValue,
                                    const std::string& caption, const std::string& description, int mode,
                                    bool quiet)
{
    return GetOrSetExactParam(ParamClientID(), name, defaultValue, caption, description, mode, quiet);
}

TAppParam* TParamMan::GetOrSetParam(const std::string& name, const char* defaultValue,
                                    const std::string& caption, const std::string& description, int mode,
                                    bool quiet)
{
    // Turns a null default into an empty string, since a std::string must not be built from a null
    // pointer.
    return GetOrSetParam(name, std::string(defaultValue ? defaultValue : ""), caption, description, mode, quiet);
}

TAppParam* TParamMan::GetOrSetExactParam(const std::string& clientID, const std::string& name,
                                         const std::string& defaultValue, const std::string& caption,
                                         const std::string& description, int mode, bool quiet)
{
    // The mode packs two things: the low four bits are the set of domains to read, the bits above
    // them the one domain to write a missing value to.
    const int readSet = mode & 15;
    const ParameterDomain writeDomain = static_cast<ParameterDomain>(mode >> 4);

    isInGetOrSet = true;
    TAppParam* found = GetExactParam(clientID, name, mode);
    isInGetOrSet = false;
    const int readDomain = highestOrderBit(readSet);

    // pVoidParam is null as well, so a miss and an entry without data both go on to creation. An
    // existing value is kept, and the default is ignored.
    if (!found->IsNull()) {
        found->QuietSave = quiet;
        // The database thread reads where to store under the parameter's
        // lock, while a queued store of it runs.
        ScopedLock lock(found);
        found->SetPreferedSaveLocation(found->Domain(clientID));
        found->SetSaveForAllLocation(writeDomain);
        return found;
    }
    // This check and the next refuse modes that write to a domain the read set leaves out. They
    // come after the read, so a value that already exists is returned even with such a mode.
    if (readDomain != PARAM_MINE && writeDomain == PARAM_MINE) {
        logman::WriteLog(0, 0, "PARAMS ERROR: Weird GetOrSet for param '%s'-> writing mine but reading something else",
                         name.c_str());
        return pVoidParam;
    }
    if ((readSet & ~PARAM_CACHE) == PARAM_MINE && writeDomain == PARAM_GLOBAL) {
        logman::WriteLog(0, 0, "PARAMS ERROR: Weird GetOrSet for param '%s'-> reading only mine but writing global",
                         name.c_str());
        return pVoidParam;
    }

    TAppParam* created = SetExactParam(TAppParam::GetAddressOf(writeDomain, clientID), name, defaultValue,
                                       writeDomain == PARAM_CACHE, caption, description, quiet);
    // The new parameter may already be in the store queue, hence the lock; the shared sentinel
    // must stay untouched.
    if (created != pVoidParam) {
        ScopedLock lock(created);
        created->SetPreferedSaveLocation(writeDomain);
        created->SetSaveForAllLocation(writeDomain);
    }
    // Compares domains as numbers, where a larger one is more specific. Written to the own id and
    // read from it, the new entry is the answer; written to GLOBAL but read from own id and
    // GLOBAL, the own id still needs an entry that shows it.
    if (created->Domain(clientID) >= readDomain)
        return created;

    // Written to a wider domain than the most specific one read: the read
    // domain's entry shows the new one.
    const std::string readDomainString = TAppParam::GetAddressOf(static_cast<ParameterDomain>(readDomain), clientID);
    TAppParam* entry = FindOrCreateBound(name, readDomainString, quiet);
    if (!entry)
        return created;
    entry->Bind(*created);
    entry->QuietSave = quiet;
    return entry;
}

// ---- Writing -------------------------------------------------------------------

TAppParam* TParamMan::SetParam(const std::string& name, const std::string& value, ParameterDomain storeMode,
                               const std::string& caption, const std::string& description, bool quiet)
{
    return SetExactParam(TAppParam::GetAddressOf(storeMode, ParamClientID()), name, value,
                         storeMode == PARAM_CACHE, caption, description, quiet);
}

TAppParam* TParamMan::SetParam(const std::string& name, const char* value, ParameterDomain storeMode,
                               const std::string& caption, const std::string& description, bool quiet)
{
    // A null value is stored as an empty string.
    return SetParam(name, std::string(value ? value : ""), storeMode, caption, description, quiet);
}

TAppParam* TParamMan::SetParam(const std::string& name, int value, ParameterDomain storeMode,
                               const std::string& caption, const std::string& description, bool quiet)
{
    // Numbers are kept as decimal text. The separate overloads keep sign and width: an unsigned
    // 4000000000 would not fit through this one.
    return SetParam(name, std::to_string(value), storeMode, caption, description, quiet);
}

TAppParam* TParamMan::SetParam(const std::string& name, unsigned int value, ParameterDomain storeMode,
                               const std::string& caption, const std::string& description, bool quiet)
{
    return SetParam(name, std::to_string(value), storeMode, caption, description, quiet);
}

TAppParam* TParamMan::SetParam(const std::string& name, int64_t value, ParameterDomain storeMode,
                               const std::string& caption, const std::string& description, bool quiet)
{
    return SetParam(name, std::to_string(value), storeMode, caption, description, quiet);
}

TAppParam* TParamMan::SetExactParam(const std::string& domain, const std::string& name, const std::string& value,
                                    bool cacheOnly, const std::string& caption, const std::string& description,
                                    bool quiet)
{
    // An empty domain gives the backend no address to store under.
    if (domain.empty())
        cacheOnly = true;

    // The value is set even when empty, but an empty caption or description leaves the existing
    // text alone, so neither can be cleared through here.
    auto fill = [&](TAppParam* parameter) {
        parameter->BeginEdit();
        parameter->SetValue(value);
        if (!caption.empty())
            parameter->SetCaption(caption);
        if (!description.empty())
            parameter->SetDescription(description);
        parameter->EndEdit();
        parameter->QuietSave = quiet;
    };

    // Its lock is taken while the cache mutex that found it is still held,
    // so that no drop or id change frees it meanwhile; the cache mutex is
    // then given up, since the lock may have to wait for a store of it on
    // the database thread (its edit and ours exclude).
    std::unique_ptr<ScopedLock> held;
    TAppParam* existing = nullptr;
    {
        CacheGuard guard(pParamListMutex);
        ParamIterator it = FindInCache(name, domain);
        if (it != ParamList.end()) {
            existing = *it;
            // Kept on the heap so that the lock outlives this block and its cache mutex; it is
            // released when the method returns, after the edit and the queueing.
            held.reset(new ScopedLock(existing));
        }
    }

    if (!existing) {
        // Filled before it is shared: nobody else can see it yet.
        TAppParam* created = new TAppParam(name, domain);
        if (!cacheOnly)
            created->SetPreferedSaveLocation(created->Domain(domain));
        fill(created);

        CacheGuard guard(pParamListMutex);
        // The search is repeated because the cache mutex was given up after the first one.
        ParamIterator it = FindInCache(name, domain);
        if (it == ParamList.end()) {
            if (AddParamToCache(created) == ParamList.end()) {
                delete created;
                return pVoidParam;
            }
            // Queued while the cache mutex is still held, so a drop cannot free the entry between
            // insertion and queueing and leave a dead pointer in the queue.
            if (!cacheOnly)
                AddToStoreQueue(created);
            return created;
        }
        // Another thread added it meanwhile: write into that one.
        delete created;
        existing = *it;
        held.reset(new ScopedLock(existing));
    }

    fill(existing);
    // Still under the parameter's lock: a drop waits for that lock and then clears the queue, so
    // it also catches this pointer.
    if (!cacheOnly)
        AddToStoreQueue(existing);
    return existing;
}

int TParamMan::LoadParamFromEnvironment(const std::string& variable, const std::string& name, bool optional)
{
    // Only a missing variable can fail; a missing optional one returns 0 and leaves any earlier
    // parameter as it is.
    const char* text = std::getenv(variable.c_str());
    if (!text) {
        if (optional)
            return 0;
        std::printf("PARAMS ERROR: Please set '%s' environment variable\n", variable.c_str());
        return -1;
    }
    // A copy, since trimming must not change the environment's own text.
    std::string value = text;
    MyUtils::trimString(value);
    if (value.empty())
        std::printf("PARAMS ERROR: Error reading environment variable '%s' \n", variable.c_str());
    SetParam(name, value, PARAM_CACHE, std::string(), std::string(), false);
    return 0;
}

// ---- Deleting and dropping ---------------------------------------------------

void TParamMan::DeleteParam(TAppParam* parameter)
{
    if (!parameter || parameter == pVoidParam)
        return;
    // Must precede the drop, which frees the object; the caller's pointer is dead once this method
    // returns.
    parameter->Delete();
    DropParamFromCache(parameter);
}

void TParamMan::DeleteParam(const std::string& name, int readMode)
{
    // Looks up without creating a bound entry merely to delete it. The lookup still falls back: a
    // mode of own id and group deletes the group's entry when the own id has none.
    DeleteParam(GetExactParamFromCache(ParamClientID(), name, readMode, false));
}

bool TParamMan::LockIfCached(const TAppParam* parameter)
{
    if (!parameter || parameter == pVoidParam)
        return false;
    // Dropping takes the cache mutex and then the parameter's lock: once
    // locked here, it stays until the caller unlocks it.
    CacheGuard guard(pParamListMutex);
    // Compares addresses only, because the pointer may refer to a freed object. FindInCache would
    // be quicker to call but has to read the name and domain from it.
    if (std::find(ParamList.begin(), ParamList.end(), parameter) == ParamList.end())
        return false;
    parameter->Lock();
    return true;
}

void TParamMan::RemoveFromStoreQueue(const TAppParam* parameter)
{
    // Every occurrence: a pointer left behind would reach the backend freed.
    SDLMutexGuard guard(pStoreListMutex);
    // The cast serves only to match the element type; the parameter is not changed.
    ToStore.remove(const_cast<TAppParam*>(parameter));
}

void TParamMan::ForgetBindingsTo(const TAppParam* parameter)
{
    // Collected first: unbinding a link of a chain hides the rest of it.
    std::vector<TAppParam*> dependents;
    // Walks the list without locking: both callers hold the cache mutex. With GLOBAL <- group <-
    // own id, forgetting GLOBAL has to release both of the others.
    for (TAppParam* entry : ParamList) {
        if (entry != parameter && entry->IsBoundTo(parameter))
            dependents.push_back(entry);
    }
    for (TAppParam* entry : dependents)
        entry->Unbind();
}

int TParamMan::DropParamFromCache(TAppParam* parameter)
{
    if (!parameter || parameter == pVoidParam)
        return -1;
    CacheGuard guard(pParamListMutex);
    // Waits for a store of it that runs on the database thread.
    ScopedLock lock(parameter);
    // Done before the cache check, so a parameter that yields -2 has left the queue too.
    RemoveFromStoreQueue(parameter);
    ParamIterator it = FindInCache(parameter->Name(), parameter->GetRawDomain());
    // Another object may sit under the same name and domain. Only the very object passed in is
    // dropped; on -2 it is not freed.
    if (it == ParamList.end() || *it != parameter)
        return -2;
    ForgetBindingsTo(parameter);
    ParamList.erase(it);
    // The lock belongs to the parameter, so it must be let go before the object is freed. The
    // cache mutex is still held, so LockIfCached cannot take the parameter in between.
    lock.Release();
    delete parameter;
    return 0;
}

int TParamMan::DropParamFromCache(const std::string& name, int filter)
{
    if (name.empty())
        return -1;
    // One hold: the entry found is the one dropped, not one freed meanwhile.
    CacheGuard guard(pParamListMutex);
    // A name that is not found arrives as pVoidParam and therefore returns -1, not -2.
    return DropParamFromCache(GetExactParamFromCache(ParamClientID(), name, filter, false));
}

// ---- Store queue ---------------------------------------------------------------

void TParamMan::AddToStoreQueue(TAppParam* parameter)
{
    if (!parameter || parameter == pVoidParam)
        return;
    SDLMutexGuard guard(pStoreListMutex);
    // Duplicates are not filtered: a parameter set twice between two polls is listed twice.
    ToStore.push_back(parameter);
}

int TParamMan::Poll()
{
    std::list<TAppParam*> toStore;
    {
        SDLMutexGuard guard(pStoreListMutex);
        if (ToStore.empty())
            return 0;
        // Swapping keeps the mutex hold short and lets the backend queue more during the call;
        // that waits for the next turn. RemoveFromStoreQueue no longer reaches the pointers taken
        // here, which is why a backend that defers a store checks them with LockIfCached.
        toStore.swap(ToStore);
    }
    OnStoreValues(toStore);
    return 0;
}

// ---- Restrictions ----------------------------------------------------------------

void TParamMan::SetRestriction(ParameterRestrictions restriction, bool on)
{
    // The atomic step returns the state before it, so each caller judges its own change: with 1
    // set, turning 4 on gives before 1 and after 5. The cast widens before inverting, so clearing
    // a bit leaves the upper half of the state intact.
    const int64_t before = on ? mRestrictions.fetch_or(restriction) : mRestrictions.fetch_and(~int64_t(restriction));
    const int64_t after = on ? (before | restriction) : (before & ~int64_t(restriction));
    // Setting what is already set, or clearing what is already clear, notifies nobody.
    if (after == before)
        return;

    // Listeners run from a copy with the mutex released: it is not recursive, so one that adds
    // another listener would otherwise block on it.
    std::vector<RestrictionListener> listeners;
    {
        std::lock_guard<std::mutex> guard(mRestrictionListenersMutex);
        listeners = mRestrictionListeners;
    }
    for (const RestrictionListener& listener : listeners) {
        if (listener)
            listener(after);
    }
    // The application object is at once parameter and action manager.
    if (TActionMan* actions = dynamic_cast<TActionMan*>(this))
        actions->GenerateAction("OnRestrictionsChange", nullptr, ACTION_ANY);
}

void TParamMan::AddRestrictionListener(RestrictionListener listener, bool callNow)
{
    {
        std::lock_guard<std::mutex> guard(mRestrictionListenersMutex);
        mRestrictionListeners.push_back(listener);
    }
    // Called outside the mutex for the same reason as in SetRestriction. The listener is already
    // registered, so a change on another thread may reach it before this first call.
    if (callNow && listener)
        listener(mRestrictions);
}

void TParamMan::RebootOnParam(const std::string& name)
{
    RebootParams.insert(name);
}

bool TParamMan::IsRebootParam(const std::string& name) const
{
    return RebootParams.count(name) > 0;
}

// ---- Domains ---------------------------------------------------------------------

std::string TParamMan::GetGroupDomain(const std::string& clientID) const
{
    // "HALL_12" gives "HALL"; the first underscore ends the group name.
    size_t cut = clientID.find('_');
    if (cut != std::string::npos)
        return clientID.substr(0, cut);
    // A group name or "GLOBAL": the own id's group.
    const std::string own = ParamClientID();
    // An own id without an underscore is its own group: find returns npos, and substr then takes
    // the whole string.
    return own.substr(0, own.find('_'));
}

std::string TParamMan::ParamClientID() const
{
    // Returned as a copy, because UpdateClientID may replace the string as soon as the mutex is
    // released.
    std::lock_guard<std::mutex> guard(mClientIDMutex);
    return mParamClientID;
}

void TParamMan::UpdateClientID(const std::string& newID, const std::string& oldID)
{
    CacheGuard guard(pParamListMutex);
    // With equal ids each entry would find itself as the clash and be freed while serving as the
    // target.
    if (newID != oldID) {
        std::vector<TAppParam*> moved;
        for (ParamIterator it = ParamList.begin(); it != ParamList.end();) {
            TAppParam* old = *it;
            if (old->GetRawDomain() != oldID) {
                ++it;
                continue;
            }
            // Waits for a store of the old entry that is still running; holding the cache mutex
            // keeps new users from finding it.
            old->Lock();
            ParamIterator clash = FindInCache(old->Name(), newID);
            // An entry already cached for the new id is kept as the object and loaded with the old
            // one's data; otherwise a new object takes over.
            TAppParam* target = clash != ParamList.end() ? *clash : new TAppParam(old->Name(), newID);
            target->Load(*old);
            target->AddListenersOf(*old);
            {
                SDLMutexGuard storeGuard(pStoreListMutex);
                // Pending stores follow to the new object, so the queue holds no pointer to the
                // one freed below.
                std::replace(ToStore.begin(), ToStore.end(), old, target);
            }
            ForgetBindingsTo(old);
            old->Unlock();
            delete old;
            it = ParamList.erase(it);
            // New objects wait outside the list: adding them now would break the order that
            // FindInCache needs in the next round. They are appended and sorted in after the loop.
            if (clash == ParamList.end())
                moved.push_back(target);
        }
        ParamList.insert(ParamList.end(), moved.begin(), moved.end());
        ParamList.sort(SortsBefore);
    }
    // GetGroupDomain also takes the id mutex under the cache mutex, so it must stay the inner one.
    // The id changes before the cache mutex is released, so the next holder finds the re-keyed
    // entries and the new id together.
    std::lock_guard<std::mutex> idGuard(mClientIDMutex);
    mParamClientID = newID;
}

// ---- Diagnostics -------------------------------------------------------------

void TParamMan::PrintParamList()
{
    const std::string rule(149, '=');
    std::printf(" #  : %-40s | %-15s | %-6s | %-42s | %-40s | %s\n", "Name", "Domain", "Restr.", "Value", "Caption",
                "Description");
    std::printf("%s\n", rule.c_str());
    CacheGuard guard(pParamListMutex);
    int number = 0;
    for (const TAppParam* parameter : ParamList) {
        std::string value = parameter->Value();
        // Fits the 42-wide column: a value of 41 characters becomes 37 plus three dots, and the
        // quotes bring it to 42.
        if (value.size() > 40)
            value = value.substr(0, 37) + "...";
        value = "\"" + value + "\"";
        std::printf("%-4d: %-40s | %-15s | %-6ld | %-42s | %-40s | %s\n", number++, parameter->Name().c_str(),
                    parameter->GetRawDomain().c_str(), static_cast<long>(parameter->Restrictions()), value.c_str(),
                    parameter->Caption().c_str(), parameter->Description().c_str());
    }
    std::printf("%s\n", rule.c_str());
    // Bound entries share their data, so this number can be lower than the number of rows.
    std::printf("# od data instances: %d\n", ParameterData::GetNumInstances());
    std::printf("%s\n", rule.c_str());
}

} // namespace tavik_sdl2
