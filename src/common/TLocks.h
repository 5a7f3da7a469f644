#pragma once
// The machine lock registry: up to 64 prioritised lock levels, each holding
// one registered lock (id, name, catalogue message, lock and unlock actions)
// or a nested group of locks. A 64-bit mask tells which levels are locked;
// the higher the level, the more important the lock. An optional check per
// level may refuse a release, and one listener hears the registry become
// locked, change or become free.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>

#include "ThreadSafeProperty.h"

class TLockListener {
public:
    virtual ~TLockListener() = default;
    // The registry went from locked to fully free.
    virtual void OnUnlocked() = 0;
    // The registry went from free to locked at this level.
    virtual void OnLocked(uint8_t level) = 0;
    // A level changed while the registry was locked and stays locked.
    virtual void OnLockChanged(uint8_t level, bool newState) = 0;
};

class TLocks {
public:
    static constexpr int LEVEL_COUNT = 64;

    enum LockRegistryBehaviour {
        LRB_DO_NOTHING = 0,
        LRB_REPLACE = 1,
        LRB_INSERT_ABOVE = 2,
        LRB_INSERT_BELOW = 3,
    };

    // Given as the unlock action: the lock action serves both directions,
    // with the new state (1 or 0) as its data.
    static const char* const BOTH_DIRECTIONS_ACTION;

    struct LockInfo {
        int32_t uniqueIdentifier = 0;          // 0: level empty
        const char* LockName = nullptr;        // static text, not owned
        int32_t LockMessageID = 0;             // -1: none
        std::string LockDefaultMessage;
        const char* LockAction = nullptr;      // may be null
        const char* UnlockAction = nullptr;    // may be null or BOTH_DIRECTIONS_ACTION
        uint32_t LastLockTimestamp = 0;        // ticks of the last lock request; 0 never
    };

    static const LockInfo NULL_INFO;

    typedef std::function<bool()> LockCheck;

    class TLockGroup : public TLockListener {
    public:
        TLockGroup(TLocks* parent, const std::string& groupName, int32_t groupID, uint8_t level);
        void OnUnlocked() override;
        void OnLocked(uint8_t level) override;
        void OnLockChanged(uint8_t level, bool newState) override;
        ~TLockGroup() override;

        TLocks* Locks() const { return pLocks; }

    private:
        friend class TLocks;
        TLocks* pLocks;
        TLocks* pParent;
        uint8_t mLockLevel;
    };

    TLocks(const std::string& groupName, int32_t groupID);
    virtual ~TLocks();
    TLocks(const TLocks&) = delete;
    TLocks& operator=(const TLocks&) = delete;

    void SetListener(TLockListener* listener) { pLockListener = listener; }

    // ---- registration (while modules load); the level used, 0 refused
    uint8_t RegisterLock(uint8_t level, int32_t uniqueIdentifier, LockRegistryBehaviour behaviour,
                         const char* lockName, int32_t lockMessageID, const std::string& lockMessage,
                         const char* lockGenerateAction = nullptr, const char* unlockGenerateAction = nullptr);
    uint8_t AddLock(int32_t uniqueIdentifier, const char* lockName, int32_t lockMessageID,
                    const std::string& lockMessage, const char* lockGenerateAction = nullptr,
                    const char* unlockGenerateAction = nullptr);
    uint8_t RegisterLockGroup(uint8_t level, const std::string& groupName, int32_t uniqueIdentifier,
                              LockRegistryBehaviour behaviour, const char* lockGenerateAction = nullptr,
                              const char* unlockGenerateAction = nullptr);
    uint8_t AddLockGroup(const std::string& groupName, int32_t uniqueIdentifier,
                         const char* lockGenerateAction = nullptr, const char* unlockGenerateAction = nullptr);

    void SetLockLevelCallback(uint8_t level, LockCheck check);
    void SetLockIDCallback(int32_t id, LockCheck check);
    void SetLockLevelMessage(uint8_t level, int32_t messageID, const std::string& defaultMessage);
    void SetLockIDMessage(int32_t id, int32_t messageID, const std::string& defaultMessage);
    void SetLockLevelAction(uint8_t level, const char* actionToGenerate, const char* unlockActionToGenerate);
    void SetLockIDAction(int32_t id, const char* actionToGenerate, const char* unlockActionToGenerate);
    void SetLockLevelName(uint8_t level, const char* name);
    void SetLockIDName(int32_t id, const char* name);

    // ---- state changes
    void SetLockLevelState(uint8_t level, bool raised, bool bForceUpdate = false);
    void SetLockIDState(int32_t id, bool raised, bool bForceUpdate = false);
    void LockID(int32_t id) { SetLockIDState(id, true, false); }
    void UnlockID(int32_t id) { SetLockIDState(id, false, false); }
    void LockLevel(uint8_t level) { SetLockLevelState(level, true, false); }
    void UnlockLevel(uint8_t level) { SetLockLevelState(level, false, false); }
    // Releases the lock whose message the station shows (its check applies).
    void UnlockTop();
    // Locks or releases levels 1..level at once, without checks.
    void Clear(uint8_t level, bool raised);
    uint64_t LockState() const { return mLockState.getCopy(); }
    // Puts a saved mask back: nothing is logged, raised or heard.
    void SetLockState(uint64_t mask) { mLockState = mask; }

    // ---- queries
    uint8_t IsLocked() const { return HighestLockedLevel(); }
    uint8_t HighestLockedLevel() const { return GetLockLevelState(LEVEL_COUNT, true); }
    static uint8_t HighestLockedLevel(uint64_t mask);
    bool IsLevelLocked(uint8_t level) const;
    bool IsIDLocked(int32_t id) const;
    uint8_t GetLockLevelState(uint8_t level, bool checkBelow) const;
    uint8_t GetLockIDState(int32_t id, bool checkBelow) const;
    // The id of the lock whose message the station shows, looked up inside
    // groups; 0 when nothing is locked.
    int32_t HighestLockedID() const;
    uint8_t IsLockedWithout(uint8_t level) const;
    uint8_t IsLockedWithoutID(int32_t id) const;
    uint8_t HighestRegisteredLockLevel() const;
    uint8_t FindLockLevel(int32_t id) const;
    int32_t LockLevelID(uint8_t level) const;
    const LockInfo& LockLevelInfo(uint8_t level) const;
    const LockInfo& LockIDInfo(int32_t id, uint8_t* outLevel = nullptr) const;
    // A copy taken under the lock of the registry holding it: a lock's owner
    // sets its text from its own thread while another shows it.
    LockInfo LockIDInfoCopy(int32_t id) const;
    LockInfo LockLevelInfoCopy(uint8_t level) const;
    uint32_t LastLockTimestamp(uint8_t level) const;
    uint32_t LastLockIDTimestamp(int32_t id) const;
    TLocks* LockGroup(uint8_t level) const;
    TLocks* LockGroupID(int32_t id) const;

    const std::string& GroupName() const { return mGroupName; }
    int32_t GroupID() const { return mGroupID; }

private:
    static bool ValidLevel(unsigned level) { return level >= 1 && level <= LEVEL_COUNT; }
    static uint64_t Bit(uint8_t level) { return uint64_t(1) << (level - 1); }
    const char* LogName() const { return mGroupName.empty() ? "LOCK" : mGroupName.c_str(); }
    // Finds the registry (this or a group below) and level holding the id.
    bool Find(int32_t id, const TLocks** registry, uint8_t* level) const;
    bool Contains(int32_t id) const;
    void RaiseActions(const LockInfo& info, bool locked) const;
    void NotifyListener(uint64_t newMask, uint8_t level, bool raised, bool onlyThisLevel);
    bool DeepHighest(uint8_t start, bool checkBelow, const TLocks** registry, uint8_t* level) const;
    // A group's level shows its highest lock's name and text.
    void SetShownText(uint8_t level, const LockInfo& source);

    std::string mGroupName;
    int32_t mGroupID;
    SDL_mutex* mRegistryMutex;
    LockInfo mRegisteredLocks[LEVEL_COUNT];
    ThreadSafeProperty<uint64_t, std::recursive_mutex> mLockState;
    LockCheck mLockCheckCallbacks[LEVEL_COUNT];
    TLockListener* pLockListener = nullptr;
    TLockGroup* mLockGroups[LEVEL_COUNT];
};
