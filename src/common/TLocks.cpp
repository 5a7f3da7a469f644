/*
 * Keeps the table of locks and the mask of locked levels, and turns each change of the mask into
 * log lines, actions and a call to the listener. A nested group is a registry of its own whose
 * listener is a TLockGroup, which carries the group's state and text up to one level of the
 * parent. Calls that take an id first search for the registry and level holding it, then use the
 * level-based method there. The mask and the shown texts are shared between threads under
 * mLockState, while mRegistryMutex covers registration. Groups and locks have to be registered
 * before they can be locked by id.
 */
#include "TLocks.h"

#include "MyUtilsUTF8.h"
#include "TApplication.h"
#include "TLogManager.h"
#include "Ticks.h"

using tavik_sdl2::logman::WriteLog;

namespace {

// Any address distinct from null and from every real action name.
const char kBothDirections[] = "<lock action in both directions>";

// Used both when a group is registered and when it becomes free, so the level returns to exactly
// the text it started with.
std::string GroupText(const std::string& groupName)
{
    return "Group \"" + groupName + "\" is locked";
}

// A null action is skipped here, which is why callers may pass LockAction or UnlockAction on
// without testing it. Nothing is raised either while there is no application object.
void Raise(const char* action, void* data)
{
    if (tavik_sdl2::pApp && action)
        tavik_sdl2::pApp->GenerateAction(action, data, tavik_sdl2::ACTION_ANY);
}

} // namespace

const char* const TLocks::BOTH_DIRECTIONS_ACTION = kBothDirections;
// Failed lookups return this entry by reference. Its uniqueIdentifier is 0, so a caller can tell
// it from a registered lock.
const TLocks::LockInfo TLocks::NULL_INFO = TLocks::LockInfo();

// ---------------------------------------------------------------------------
// Groups

TLocks::TLockGroup::TLockGroup(TLocks* parent, const std::string& groupName, int32_t groupID, uint8_t level)
    : pLocks(new TLocks(groupName, groupID)), pParent(parent), mLockLevel(level)
{
    // From here on every change that the inner registry reports arrives in the three On... methods
    // below, which pass it to the parent.
    pLocks->SetListener(this);
}

TLocks::TLockGroup::~TLockGroup()
{
    delete pLocks;
}

// The text is copied up before the level is locked, because LockLevel logs and raises from the
// parent's entry. In the other order the parent's log line and listener would still see the
// general group text.
void TLocks::TLockGroup::OnLocked(uint8_t level)
{
    pParent->SetShownText(mLockLevel, pLocks->LockLevelInfoCopy(level));
    pParent->LockLevel(mLockLevel);
}

void TLocks::TLockGroup::OnLockChanged(uint8_t, bool)
{
    // The level passed in may not be the one to show, so the highest is asked for again. With
    // inner levels 3 and 7 locked, releasing 7 puts the text of 3 on the parent's level. A result
    // of 0 means the group became free in the meantime, and OnUnlocked deals with the text then.
    const uint8_t highest = pLocks->HighestLockedLevel();
    if (highest == 0)
        return;
    pParent->SetShownText(mLockLevel, pLocks->LockLevelInfoCopy(highest));
}

void TLocks::TLockGroup::OnUnlocked()
{
    {
        // The scope ends before UnlockLevel, so the parent's actions and listener do not run under
        // this lock.
        ScopedLock lock(pParent->mLockState);
        LockInfo& target = pParent->mRegisteredLocks[mLockLevel - 1];
        target.LockMessageID = -1;
        target.LockDefaultMessage = GroupText(pLocks->GroupName());
    }
    // The inner mask is already 0 at this point. The parent refuses to free a group's level while
    // the group is locked, so this call depends on the inner state having changed first.
    pParent->UnlockLevel(mLockLevel);
}

// ---------------------------------------------------------------------------
// Registry

TLocks::TLocks(const std::string& groupName, int32_t groupID)
    : mGroupName(groupName), mGroupID(groupID), mRegistryMutex(SDL_CreateMutex()), mLockState(uint64_t(0))
{
    // The array is made of plain pointers without initialisers, and Find tests each one for null,
    // so they have to be cleared before the first lookup.
    for (TLockGroup*& group : mLockGroups)
        group = nullptr;
}

TLocks::~TLocks()
{
    // The mutex is null if SDL could not create it, hence the test here and below.
    if (mRegistryMutex)
        SDL_LockMutex(mRegistryMutex);
    for (TLockGroup*& group : mLockGroups) {
        delete group;
        group = nullptr;
    }
    // The mutex is released before it is destroyed, since destroying a locked mutex is undefined
    // in SDL.
    if (mRegistryMutex) {
        SDL_UnlockMutex(mRegistryMutex);
        SDL_DestroyMutex(mRegistryMutex);
    }
}

// Searches this registry's own levels first, then each group in turn, going down through nested
// groups. A group's own id is held by an entry of its parent, so it yields the parent and the
// group's level, not the inner registry. On failure the two outputs are left as they were.
bool TLocks::Find(int32_t id, const TLocks** registry, uint8_t* level) const
{
    // Empty levels carry id 0, so without this test a search for 0 would return the first empty
    // level as a match.
    if (id == 0)
        return false;
    for (int i = 0; i < LEVEL_COUNT; ++i) {
        if (mRegisteredLocks[i].uniqueIdentifier == id) {
            *registry = this;
            *level = static_cast<uint8_t>(i + 1);
            return true;
        }
    }
    for (int i = 0; i < LEVEL_COUNT; ++i)
        if (mLockGroups[i] && mLockGroups[i]->Locks()->Find(id, registry, level))
            return true;
    return false;
}

bool TLocks::Contains(int32_t id) const
{
    const TLocks* registry = nullptr;
    uint8_t level = 0;
    return Find(id, &registry, &level);
}

// Places an entry and returns the level it really got, which can differ from the one asked for. On
// an occupied level the behaviour argument decides, and LRB_DO_NOTHING ends in a refusal with 0.
uint8_t TLocks::RegisterLock(uint8_t level, int32_t uniqueIdentifier, LockRegistryBehaviour behaviour,
                             const char* lockName, int32_t lockMessageID, const std::string& lockMessage,
                             const char* lockGenerateAction, const char* unlockGenerateAction)
{
    // An id may occur once in this registry and the groups below it, because the id-based calls
    // stop at the first match.
    if (uniqueIdentifier == 0 || Contains(uniqueIdentifier))
        return 0;
    if (!ValidLevel(level))
        return 0;

    LockInfo entry;
    entry.uniqueIdentifier = uniqueIdentifier;
    entry.LockName = lockName;
    entry.LockMessageID = lockMessageID;
    entry.LockDefaultMessage = lockMessage;
    entry.LockAction = lockGenerateAction;
    entry.UnlockAction = unlockGenerateAction;
    entry.LastLockTimestamp = 0;

    SDL_LockMutex(mRegistryMutex);
    uint8_t result = 0;
    const int index = level - 1;
    if (mRegisteredLocks[index].uniqueIdentifier == 0) {
        mRegisteredLocks[index] = entry;
        result = level;
    } else {
        switch (behaviour) {
        case LRB_REPLACE:
            mRegisteredLocks[index] = entry;
            result = level;
            break;
        case LRB_INSERT_ABOVE:
            // Inserting pushes entries upward, so the top level has to be empty or its entry would
            // be lost. The copy runs from the top down so that no entry is overwritten before it
            // has moved. With entries at 1 to 3, inserting above 1 moves 3 to 4 and 2 to 3, fills
            // 2 and returns 2.
            if (mRegisteredLocks[LEVEL_COUNT - 1].uniqueIdentifier == 0 && level < LEVEL_COUNT) {
                for (int i = LEVEL_COUNT - 1; i > index + 1; --i)
                    mRegisteredLocks[i] = mRegisteredLocks[i - 1];
                mRegisteredLocks[index + 1] = entry;
                result = static_cast<uint8_t>(level + 1);
            }
            break;
        case LRB_INSERT_BELOW:
            // Here the entry takes the requested level itself and the former holder moves up by
            // one. With entries at 1 to 3, inserting below 2 moves 3 to 4 and 2 to 3, fills 2 and
            // returns 2.
            if (mRegisteredLocks[LEVEL_COUNT - 1].uniqueIdentifier == 0) {
                for (int i = LEVEL_COUNT - 1; i > index; --i)
                    mRegisteredLocks[i] = mRegisteredLocks[i - 1];
                mRegisteredLocks[index] = entry;
                result = level;
            }
            break;
        default:
            break;
        }
    }
    SDL_UnlockMutex(mRegistryMutex);
    return result;
}

// Uses the level above the highest registered one and leaves gaps unfilled: with locks at 1 and 5
// the new one gets 6. Once level 64 is taken it returns 0, even if lower levels are empty.
uint8_t TLocks::AddLock(int32_t uniqueIdentifier, const char* lockName, int32_t lockMessageID,
                        const std::string& lockMessage, const char* lockGenerateAction,
                        const char* unlockGenerateAction)
{
    const uint8_t highest = HighestRegisteredLockLevel();
    if (highest >= LEVEL_COUNT)
        return 0;
    // The level was empty a moment ago. Should another thread have filled it since, LRB_DO_NOTHING
    // refuses instead of replacing that lock.
    return RegisterLock(static_cast<uint8_t>(highest + 1), uniqueIdentifier, LRB_DO_NOTHING, lockName,
                        lockMessageID, lockMessage, lockGenerateAction, unlockGenerateAction);
}

// Builds the group first, since the entry needs its name, and attaches it once the entry has been
// accepted. After a refusal the group is deleted again and the table holds nothing that points to
// it.
uint8_t TLocks::RegisterLockGroup(uint8_t level, const std::string& groupName, int32_t uniqueIdentifier,
                                  LockRegistryBehaviour behaviour, const char* lockGenerateAction,
                                  const char* unlockGenerateAction)
{
    // The group's registry owns the copy of the name that the entry points to.
    TLockGroup* group = new TLockGroup(this, groupName, uniqueIdentifier, 0);
    const uint8_t used = RegisterLock(level, uniqueIdentifier, behaviour, group->Locks()->GroupName().c_str(), -1,
                                      GroupText(groupName), lockGenerateAction, unlockGenerateAction);
    if (used == 0) {
        delete group;
        return 0;
    }
    // The group was created with level 0, which its listener methods cannot use as an index. The
    // real level is set before the group becomes reachable through mLockGroups.
    group->mLockLevel = used;
    SDL_LockMutex(mRegistryMutex);
    // On a replacement the old group goes only now, after RegisterLock has overwritten the entry
    // whose name may point into it.
    delete mLockGroups[used - 1];
    mLockGroups[used - 1] = group;
    SDL_UnlockMutex(mRegistryMutex);
    return used;
}

uint8_t TLocks::AddLockGroup(const std::string& groupName, int32_t uniqueIdentifier, const char* lockGenerateAction,
                             const char* unlockGenerateAction)
{
    const uint8_t highest = HighestRegisteredLockLevel();
    if (highest >= LEVEL_COUNT)
        return 0;
    return RegisterLockGroup(static_cast<uint8_t>(highest + 1), groupName, uniqueIdentifier, LRB_DO_NOTHING,
                             lockGenerateAction, unlockGenerateAction);
}

// The check is asked when a locked level is to be released, and returning false keeps it locked.
// An empty function removes the check.
void TLocks::SetLockLevelCallback(uint8_t level, LockCheck check)
{
    if (ValidLevel(level))
        mLockCheckCallbacks[level - 1] = std::move(check);
}

void TLocks::SetLockIDCallback(int32_t id, LockCheck check)
{
    const TLocks* registry = nullptr;
    uint8_t level = 0;
    // The cast is sound because the registry found is either this object, which is not const here,
    // or one a group created with new.
    if (Find(id, &registry, &level))
        const_cast<TLocks*>(registry)->SetLockLevelCallback(level, std::move(check));
}

void TLocks::SetLockLevelMessage(uint8_t level, int32_t messageID, const std::string& defaultMessage)
{
    if (!ValidLevel(level))
        return;
    // Other threads may be copying this entry through LockLevelInfoCopy, and a std::string must
    // not be assigned while it is read.
    ScopedLock lock(mLockState);
    mRegisteredLocks[level - 1].LockMessageID = messageID;
    mRegisteredLocks[level - 1].LockDefaultMessage = defaultMessage;
}

// The level is not tested, so it has to be a registered group's level. Callers pass a copy as the
// source, so the group's own lock is not held while the parent's is taken.
void TLocks::SetShownText(uint8_t level, const LockInfo& source)
{
    ScopedLock lock(mLockState);
    LockInfo& target = mRegisteredLocks[level - 1];
    target.LockMessageID = source.LockMessageID;
    target.LockDefaultMessage = source.LockDefaultMessage;
    target.LockName = source.LockName;
}

void TLocks::SetLockIDMessage(int32_t id, int32_t messageID, const std::string& defaultMessage)
{
    const TLocks* registry = nullptr;
    uint8_t level = 0;
    if (Find(id, &registry, &level))
        const_cast<TLocks*>(registry)->SetLockLevelMessage(level, messageID, defaultMessage);
}

// The pointers are stored as given, so the strings must live as long as the entry uses them.
void TLocks::SetLockLevelAction(uint8_t level, const char* actionToGenerate, const char* unlockActionToGenerate)
{
    if (!ValidLevel(level))
        return;
    mRegisteredLocks[level - 1].LockAction = actionToGenerate;
    mRegisteredLocks[level - 1].UnlockAction = unlockActionToGenerate;
}

void TLocks::SetLockIDAction(int32_t id, const char* actionToGenerate, const char* unlockActionToGenerate)
{
    const TLocks* registry = nullptr;
    uint8_t level = 0;
    if (Find(id, &registry, &level))
        const_cast<TLocks*>(registry)->SetLockLevelAction(level, actionToGenerate, unlockActionToGenerate);
}

void TLocks::SetLockLevelName(uint8_t level, const char* name)
{
    if (ValidLevel(level))
        mRegisteredLocks[level - 1].LockName = name;
}

void TLocks::SetLockIDName(int32_t id, const char* name)
{
    const TLocks* registry = nullptr;
    uint8_t level = 0;
    if (Find(id, &registry, &level))
        const_cast<TLocks*>(registry)->SetLockLevelName(level, name);
}

// ---------------------------------------------------------------------------
// State changes

void TLocks::RaiseActions(const LockInfo& info, bool locked) const
{
    // The marker is recognised by its address, so callers have to pass BOTH_DIRECTIONS_ACTION
    // itself and not a string with the same characters.
    if (info.LockAction && info.UnlockAction == BOTH_DIRECTIONS_ACTION) {
        Raise(info.LockAction, reinterpret_cast<void*>(static_cast<intptr_t>(locked ? 1 : 0)));
    } else if (locked) {
        Raise(info.LockAction, nullptr);
    } else if (info.UnlockAction != BOTH_DIRECTIONS_ACTION) {
        // The test above this line keeps the marker's text from going out as an action name when
        // LockAction is null.
        Raise(info.UnlockAction, nullptr);
    }
}

// Changes the mask under the lock, then logs, raises and notifies after releasing it. Deciding
// from the mask read inside the lock makes one of two simultaneous callers the one that reports
// the change.
void TLocks::SetLockLevelState(uint8_t level, bool raised, bool bForceUpdate)
{
    if (!ValidLevel(level))
        return;
    const uint64_t bit = Bit(level);
    const int index = level - 1;
    bool wasLocked = false;
    uint64_t newMask = 0;
    {
        ScopedLock lock(mLockState);
        uint64_t& mask = &mLockState;
        wasLocked = (mask & bit) != 0;
        // Checks apply to a real release only. Locking cannot be refused, and a forced release of
        // a level that is already free skips them too.
        if (wasLocked && !raised) {
            // A group's level is free exactly when its registry is: releasing it
            // from above would hide locks that are still held inside.
            const bool groupHeld = mLockGroups[index] && mLockGroups[index]->Locks()->IsLocked() != 0;
            // The check runs while mLockState is held. The mutex is recursive, so the check may
            // query this registry from the same thread, but it should not wait for another thread
            // that needs it.
            const bool refused = groupHeld || (mLockCheckCallbacks[index] && !mLockCheckCallbacks[index]());
            if (refused) {
                const char* name = mRegisteredLocks[index].LockName;
                WriteLog(4, 0, "%s: Can not unlock lock %s! [Level: %d, ID: %d]", LogName(),
                         MyUtils::ToUppercase(name ? name : "").c_str(), level,
                         mRegisteredLocks[index].uniqueIdentifier);
                return;
            }
        }
        if (raised) {
            mask |= bit;
            // Refreshed on a repeated lock request as well, although such a request otherwise ends
            // at the comparison below.
            mRegisteredLocks[index].LastLockTimestamp = tavik_sdl2::GetTicks();
        } else {
            mask &= ~bit;
        }
        newMask = mask;
    }
    // A request that changes nothing stays silent unless it is forced, in which case it is logged,
    // raised and notified like a change.
    if (!bForceUpdate && wasLocked == raised)
        return;

    // The lock has been released by now, and the calls below rely on it. A parent holds its own
    // lock while it asks a group whether it is locked, so a group calling its parent with its own
    // lock held could deadlock with it.
    const LockInfo info = LockLevelInfoCopy(level);
    WriteLog(0, 0, "%s: %s %s! [Level: %d, ID: %d, Desc.: %s]", LogName(), info.LockName ? info.LockName : "",
             raised ? "locked" : "unlocked", level, info.uniqueIdentifier, info.LockDefaultMessage.c_str());
    RaiseActions(info, raised);
    // The last argument tells whether this level is the sole one locked. Locking level 3 gives bit
    // 4: a new mask of 4 means the registry was free, while 5 means level 1 was locked already.
    NotifyListener(newMask, level, raised, raised && newMask == bit);
}

// Works from the mask that this change produced instead of reading it again, so the call matches
// the change even if another thread has altered the mask since.
void TLocks::NotifyListener(uint64_t newMask, uint8_t level, bool raised, bool firstLock)
{
    TLockListener* listener = pLockListener;
    if (!listener)
        return;
    if (newMask == 0)
        listener->OnUnlocked();
    else if (firstLock)
        listener->OnLocked(level);
    else
        listener->OnLockChanged(level, raised);
}

void TLocks::SetLockIDState(int32_t id, bool raised, bool bForceUpdate)
{
    const TLocks* registry = nullptr;
    uint8_t level = 0;
    if (Find(id, &registry, &level))
        const_cast<TLocks*>(registry)->SetLockLevelState(level, raised, bForceUpdate);
}

// The id may belong to a lock inside a group, and then just that lock is released. The group's
// level in this registry follows through its listener once nothing else in the group is locked.
void TLocks::UnlockTop()
{
    const int32_t id = HighestLockedID();
    if (id != 0)
        UnlockID(id);
}

void TLocks::Clear(uint8_t level, bool raised)
{
    if (level == 0)
        return;
    const int n = level > LEVEL_COUNT ? LEVEL_COUNT : level;
    // Shifting a 64-bit value by 64 is undefined, so the full range gets its own case. For n = 3
    // the result is 7, the bits of levels 1 to 3.
    const uint64_t bits = n == LEVEL_COUNT ? ~uint64_t(0) : ((uint64_t(1) << n) - 1);
    uint64_t oldMask = 0;
    uint64_t newMask = 0;
    {
        ScopedLock lock(mLockState);
        uint64_t& mask = &mLockState;
        oldMask = mask;
        if (raised) {
            const uint32_t now = tavik_sdl2::GetTicks();
            for (int l = 1; l <= n; ++l) {
                LockInfo& info = mRegisteredLocks[l - 1];
                // Levels already locked keep their old timestamp and are not reported a second
                // time, and empty levels have nothing to report.
                if ((mask & Bit(static_cast<uint8_t>(l))) || info.uniqueIdentifier == 0)
                    continue;
                WriteLog(0, 0, "%s: %s locked! [Level: %d, ID: %d, Desc.: %s]", LogName(),
                         info.LockName ? info.LockName : "", l, info.uniqueIdentifier,
                         info.LockDefaultMessage.c_str());
                info.LastLockTimestamp = now;
                RaiseActions(info, true);
            }
            mask |= bits;
        } else {
            for (int l = 1; l <= n; ++l) {
                const LockInfo& info = mRegisteredLocks[l - 1];
                if (!(mask & Bit(static_cast<uint8_t>(l))))
                    continue;
                WriteLog(0, 0, "%s: %s unlocked! [Level: %d, ID: %d, Desc.: %s]", LogName(),
                         info.LockName ? info.LockName : "", l, info.uniqueIdentifier,
                         info.LockDefaultMessage.c_str());
                RaiseActions(info, false);
            }
            mask &= ~bits;
        }
        newMask = mask;
    }
    // The whole batch leads to at most one listener call, made after the lock is released, while
    // log lines and actions were issued per level above.
    if (newMask == oldMask || !pLockListener)
        return;
    if (newMask == 0) {
        pLockListener->OnUnlocked();
    } else if (oldMask == 0) {
        pLockListener->OnLocked(HighestLockedLevel(newMask));
    } else {
        // The exclusive or leaves the bits that changed, and the highest of them stands for the
        // batch. With level 5 locked (16), locking 1 to 3 gives 23. The difference is 7, so level
        // 3 is reported as locked.
        const uint8_t changed = HighestLockedLevel(newMask ^ oldMask);
        pLockListener->OnLockChanged(changed, (newMask & Bit(changed)) != 0);
    }
}

// ---------------------------------------------------------------------------
// Queries

uint8_t TLocks::HighestLockedLevel(uint64_t mask)
{
    // The builtin is undefined for 0, so the empty mask is answered first. Mask 5 has 61 leading
    // zeros, which gives level 3.
    if (mask == 0)
        return 0;
    return static_cast<uint8_t>(64 - __builtin_clzll(mask));
}

bool TLocks::IsLevelLocked(uint8_t level) const
{
    if (!ValidLevel(level))
        return false;
    return (LockState() & Bit(level)) != 0;
}

bool TLocks::IsIDLocked(int32_t id) const
{
    const TLocks* registry = nullptr;
    uint8_t level = 0;
    if (!Find(id, &registry, &level))
        return false;
    return registry->IsLevelLocked(level);
}

// Without checkBelow the answer is the level itself or 0. With it, the answer is the highest
// locked level at or below the given one: with 2 and 5 locked, asking for 4 gives 2. A level above
// 64 is cut to 64 when looking below and gives 0 otherwise.
uint8_t TLocks::GetLockLevelState(uint8_t level, bool checkBelow) const
{
    if (level == 0)
        return 0;
    if (level > LEVEL_COUNT) {
        if (!checkBelow)
            return 0;
        level = LEVEL_COUNT;
    }
    const uint64_t mask = LockState();
    if (!checkBelow)
        return (mask & Bit(level)) ? level : 0;
    const uint64_t below = level == LEVEL_COUNT ? mask : (mask & ((uint64_t(1) << level) - 1));
    return HighestLockedLevel(below);
}

// Walks down from the start level to the first lock that is really held, entering groups on the
// way. The level returned counts within the returned registry: a group at 9 with its inner level 2
// locked gives the group's registry and 2, even if a plain lock at 4 is held as well.
bool TLocks::DeepHighest(uint8_t start, bool checkBelow, const TLocks** registry, uint8_t* level) const
{
    const uint64_t mask = LockState();
    for (int l = start; l >= 1; --l) {
        // For a group the inner registry decides and this registry's own bit is ignored, so a
        // group without a held lock is passed over.
        if (TLockGroup* group = mLockGroups[l - 1]) {
            if (group->Locks()->DeepHighest(LEVEL_COUNT, true, registry, level))
                return true;
        } else if (mask & Bit(static_cast<uint8_t>(l))) {
            *registry = this;
            *level = static_cast<uint8_t>(l);
            return true;
        }
        if (!checkBelow)
            break;
    }
    return false;
}

int32_t TLocks::HighestLockedID() const
{
    const TLocks* registry = nullptr;
    uint8_t level = 0;
    if (!DeepHighest(LEVEL_COUNT, true, &registry, &level))
        return 0;
    return registry->LockLevelID(level);
}

// The result is a level of the registry that holds the id, which for a lock inside a group is not
// a level of this one.
uint8_t TLocks::GetLockIDState(int32_t id, bool checkBelow) const
{
    if (checkBelow) {
        const uint8_t own = FindLockLevel(id);
        if (own != 0)
            return GetLockLevelState(own, true);
        for (int l = LEVEL_COUNT; l >= 1; --l) {
            if (TLockGroup* group = mLockGroups[l - 1]) {
                const uint8_t answer = group->Locks()->GetLockIDState(id, true);
                // A 0 can mean that the group lacks the id or that nothing at or below it is
                // locked. The search goes on in both cases, which does no harm as registration
                // keeps ids unique.
                if (answer != 0)
                    return answer;
            }
        }
        return 0;
    }
    const TLocks* registry = nullptr;
    uint8_t level = 0;
    if (!Find(id, &registry, &level))
        return 0;
    return registry->GetLockLevelState(level, false);
}

uint8_t TLocks::IsLockedWithout(uint8_t level) const
{
    if (!ValidLevel(level))
        return IsLocked();
    return HighestLockedLevel(LockState() & ~Bit(level));
}

// Tells whether anything would still be locked if this lock were free, as a level of this
// registry. An id held by a level here, a group's id included, leaves out that whole level.
uint8_t TLocks::IsLockedWithoutID(int32_t id) const
{
    const uint8_t own = FindLockLevel(id);
    if (own != 0)
        return IsLockedWithout(own);
    uint64_t copy = LockState();
    uint8_t candidate = 0;
    for (int l = LEVEL_COUNT; l >= 1; --l) {
        if (TLockGroup* group = mLockGroups[l - 1]) {
            // A group's bit may be set just because of the lock being left out, so it is removed
            // and the group is asked instead. If a group at 6 is held by that lock alone and level
            // 2 is locked, the answer is 2.
            copy &= ~Bit(static_cast<uint8_t>(l));
            if (group->Locks()->IsLockedWithoutID(id) != 0) {
                candidate = static_cast<uint8_t>(l);
                // Lower groups keep their bits in the copy, but these cannot exceed the candidate,
                // so the comparison at the end stays right.
                break;
            }
        }
    }
    const uint8_t rest = HighestLockedLevel(copy);
    return candidate > rest ? candidate : rest;
}

uint8_t TLocks::HighestRegisteredLockLevel() const
{
    for (int l = LEVEL_COUNT; l >= 1; --l)
        if (mRegisteredLocks[l - 1].uniqueIdentifier != 0)
            return static_cast<uint8_t>(l);
    return 0;
}

// Looks at this registry's own levels only, whereas Find also enters groups.
uint8_t TLocks::FindLockLevel(int32_t id) const
{
    if (id == 0)
        return 0;
    for (int l = 1; l <= LEVEL_COUNT; ++l)
        if (mRegisteredLocks[l - 1].uniqueIdentifier == id)
            return static_cast<uint8_t>(l);
    return 0;
}

int32_t TLocks::LockLevelID(uint8_t level) const
{
    return ValidLevel(level) ? mRegisteredLocks[level - 1].uniqueIdentifier : 0;
}

// The reference points into the live table, where another thread may be changing the text.
// LockLevelInfoCopy is the one to use when the strings are read during operation.
const TLocks::LockInfo& TLocks::LockLevelInfo(uint8_t level) const
{
    return ValidLevel(level) ? mRegisteredLocks[level - 1] : NULL_INFO;
}

const TLocks::LockInfo& TLocks::LockIDInfo(int32_t id, uint8_t* outLevel) const
{
    const TLocks* registry = nullptr;
    uint8_t level = 0;
    if (!Find(id, &registry, &level)) {
        if (outLevel)
            *outLevel = 0;
        return NULL_INFO;
    }
    if (outLevel)
        *outLevel = level;
    return registry->mRegisteredLocks[level - 1];
}

TLocks::LockInfo TLocks::LockLevelInfoCopy(uint8_t level) const
{
    if (!ValidLevel(level))
        return NULL_INFO;
    ScopedLock lock(mLockState);
    return mRegisteredLocks[level - 1];
}

TLocks::LockInfo TLocks::LockIDInfoCopy(int32_t id) const
{
    const TLocks* registry = nullptr;
    uint8_t level = 0;
    return Find(id, &registry, &level) ? registry->LockLevelInfoCopy(level) : NULL_INFO;
}

uint32_t TLocks::LastLockTimestamp(uint8_t level) const
{
    return ValidLevel(level) ? mRegisteredLocks[level - 1].LastLockTimestamp : 0;
}

// An unknown id leads to NULL_INFO and so to 0, the same answer as for a lock never requested.
uint32_t TLocks::LastLockIDTimestamp(int32_t id) const
{
    return LockIDInfo(id).LastLockTimestamp;
}

// The registry returned still belongs to its group and is deleted with it. A level with a plain
// lock gives null.
TLocks* TLocks::LockGroup(uint8_t level) const
{
    return ValidLevel(level) && mLockGroups[level - 1] ? mLockGroups[level - 1]->Locks() : nullptr;
}

// Expects the id of a group. The id of a plain lock gives null, even when that lock lies inside a
// group.
TLocks* TLocks::LockGroupID(int32_t id) const
{
    const TLocks* registry = nullptr;
    uint8_t level = 0;
    if (!Find(id, &registry, &level))
        return nullptr;
    return registry->LockGroup(level);
}
