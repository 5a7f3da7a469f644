#pragma once
// The settings of one station read in a single query while it starts: every
// row of its own id, its group and "GLOBAL", with the captions of one
// language and the restrictions of the configured jurisdiction applied as
// GET_PARAM applies them. A read it can answer costs no query, also one of a
// name that exists in none of the three.
//
// It holds the state of the moment it was read: the owner forgets a name it
// writes, and drops the whole of it when the start is over or something else
// may have changed the settings, so later reads see other writers again.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>

class TParamSnapshot {
public:
    // One stored row with the columns GET_PARAM answers.
    struct Row {
        std::string Value;
        std::string Caption;
        std::string Description;
        int64_t Restrictions = 0;
        std::string Limits;
    };

    enum class Answer {
        Unknown,  // not for the snapshot to say: read the database
        Missing,  // no row in any of the three owners
        Found,
    };

    // Empties it and makes it the snapshot of clientID's settings in langID.
    void Begin(const std::string& clientID, int64_t langID);
    void Add(const std::string& owner, const std::string& name, const Row& row);
    // Drops every row: each read goes to the database again.
    void Clear();
    // A written or deleted name is read from the database from now on.
    void Forget(const std::string& name);
    bool Active() const { return mActive; }

    // As GET_PARAM: the own row (level 0), else the group's (1), else the
    // global one (2).
    Answer Find(const std::string& clientID, const std::string& name, int64_t langID, Row& row,
                int& level) const;

    // The id up to its first "_", the whole id without one.
    static std::string GroupOf(const std::string& clientID);

private:
    bool Covers(const std::string& owner) const;

    bool mActive = false;
    std::string mClientID;
    std::string mGroup;
    int64_t mLangID = 0;
    std::map<std::pair<std::string, std::string>, Row> mRows;
    std::set<std::string> mForgotten;
};
