#include "TParamSnapshot.h"

#include "Parameter.h"

namespace {
const std::string& kGlobalOwner = Parameter::GlobalParameterDomain;
}

std::string TParamSnapshot::GroupOf(const std::string& clientID)
{
    return clientID.substr(0, clientID.find('_'));
}

void TParamSnapshot::Begin(const std::string& clientID, int64_t langID)
{
    Clear();
    mClientID = clientID;
    mGroup = GroupOf(clientID);
    mLangID = langID;
    mActive = true;
}

void TParamSnapshot::Add(const std::string& owner, const std::string& name, const Row& row)
{
    if (mActive)
        mRows[{owner, name}] = row;
}

void TParamSnapshot::Clear()
{
    mActive = false;
    mRows.clear();
    mForgotten.clear();
}

void TParamSnapshot::Forget(const std::string& name)
{
    if (mActive)
        mForgotten.insert(name);
}

bool TParamSnapshot::Covers(const std::string& owner) const
{
    return owner == mClientID || owner == mGroup || owner == kGlobalOwner;
}

TParamSnapshot::Answer TParamSnapshot::Find(const std::string& clientID, const std::string& name,
                                            int64_t langID, Row& row, int& level) const
{
    if (!mActive || langID != mLangID || mForgotten.count(name) != 0)
        return Answer::Unknown;
    const std::string owners[] = {clientID, GroupOf(clientID), kGlobalOwner};
    // Another station's rows were not read: a missing one says nothing.
    for (const std::string& owner : owners) {
        if (!Covers(owner))
            return Answer::Unknown;
    }
    for (int i = 0; i < 3; ++i) {
        auto found = mRows.find({owners[i], name});
        if (found != mRows.end()) {
            row = found->second;
            level = i;
            return Answer::Found;
        }
    }
    return Answer::Missing;
}
