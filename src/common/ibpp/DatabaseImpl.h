// One attachment to a Firebird database.
#pragma once

#include <ibase.h>
#include <mutex>
#include <set>

#include "ibpp/ibpp.h"

namespace IBPP {

// Objects that must let go of their engine handles before the attachment ends.
class IAttachmentUser {
public:
    // Runs with the user list locked, on the thread that disconnects or drops. An exception from
    // it skips the remaining users and the detach itself.
    virtual void DetachFromDatabase() = 0;
protected:
    // Protected, so a user cannot be deleted through this interface; DatabaseImpl does not own its
    // users.
    ~IAttachmentUser() = default;
};

class DatabaseImpl : public IDatabase {
public:
    DatabaseImpl(const std::string& server, const std::string& database, const std::string& user,
                 const std::string& password, const std::string& role, const std::string& charset,
                 const std::string& createParams);
    ~DatabaseImpl() override;

    void Create(int dialect, bool forcedWrites) override;
    void Connect() override;
    bool Connected() const override;
    void Disconnect() override;
    void Drop() override;
    const std::string& ServerName() const override { return mServer; }
    const std::string& DatabaseName() const override { return mDatabase; }
    const std::string& Username() const override { return mUser; }
    const std::string& RoleName() const override { return mRole; }
    const std::string& CharSet() const override { return mCharSet; }
    int64_t AttachmentId() override;
    bool ForcedWrites() override;
    // Gives the address, not the value, so it stays usable across reconnects but no longer than
    // this object.
    void* GetHandlePtr() override { return &mHandle; }

    void Register(IAttachmentUser* user);
    void Unregister(IAttachmentUser* user);

private:
    std::string ConnectString() const;
    std::string BuildDpb(bool forCreate, int dialect, bool forcedWrites) const;
    void DetachUsers();
    void ForgetPassword();

    std::string mServer, mDatabase, mUser, mPassword, mRole, mCharSet, mCreateParams;
    isc_db_handle mHandle = 0;
    std::recursive_mutex mUsersMutex;
    // Plain pointers: a user must unregister before it is destroyed, or the next DetachUsers would
    // call into a dead object.
    std::set<IAttachmentUser*> mUsers;
};

}  // namespace IBPP
