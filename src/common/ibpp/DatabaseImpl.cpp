/*
 * Holds one Firebird attachment through the isc_ client calls. Creating or connecting packs the
 * login data into a parameter block, makes the call and wipes the password whatever the outcome.
 * Objects holding engine handles register themselves, and both disconnecting and dropping tell
 * them to let go before the attachment ends. A handle of 0 means not connected, and the methods
 * here test it before calling the engine.
 */
#include "ibpp/DatabaseImpl.h"

#include <vector>

#include "ibpp/IscStatus.h"

namespace IBPP {

namespace {
// Writes the tag, one length byte and the text; the length has a single byte, so longer values are
// cut to 255. An empty value adds nothing, so the server sees no such item.
void AddItem(std::string& dpb, char tag, const std::string& value) {
    if (value.empty()) return;
    dpb += tag;
    dpb += static_cast<char>(value.size() > 255 ? 255 : value.size());
    dpb.append(value, 0, 255);
}
// The value goes lowest byte first: 8192 becomes the length 4 followed by 00 20 00 00.
void AddInt(std::string& dpb, char tag, uint32_t value) {
    dpb += tag;
    dpb += static_cast<char>(4);
    for (int i = 0; i < 4; ++i) dpb += static_cast<char>((value >> (8 * i)) & 0xFF);
}
}  // namespace

DatabaseImpl::DatabaseImpl(const std::string& server, const std::string& database,
                           const std::string& user, const std::string& password,
                           const std::string& role, const std::string& charset,
                           const std::string& createParams)
    : mServer(server), mDatabase(database), mUser(user), mPassword(password), mRole(role),
      mCharSet(charset), mCreateParams(createParams) {}

DatabaseImpl::~DatabaseImpl() {
    try {
        Disconnect();
    } catch (...) {
        // A connection that is already gone has nothing left to release.
    }
    ForgetPassword();
}

void DatabaseImpl::ForgetPassword() {
    // A plain credential lives only until the attachment is made.
    for (auto& c : mPassword) c = '\0';
    // BuildDpb skips an empty password, so a later attach from the same object sends none.
    mPassword.clear();
}

std::string DatabaseImpl::ConnectString() const {
    return mServer.empty() ? mDatabase : mServer + ":" + mDatabase;
}

std::string DatabaseImpl::BuildDpb(bool forCreate, int dialect, bool forcedWrites) const {
    std::string dpb(1, static_cast<char>(isc_dpb_version1));
    AddItem(dpb, isc_dpb_user_name, mUser);
    AddItem(dpb, isc_dpb_password, mPassword);
    AddItem(dpb, isc_dpb_sql_role_name, mRole);
    AddItem(dpb, isc_dpb_lc_ctype, mCharSet);
    if (forCreate) {
        AddInt(dpb, isc_dpb_sql_dialect, static_cast<uint32_t>(dialect));
        AddItem(dpb, isc_dpb_set_db_charset, mCharSet);
        AddInt(dpb, isc_dpb_page_size, 8192);
        AddInt(dpb, isc_dpb_force_write, forcedWrites ? 1 : 0);
    }
    return dpb;
}

void DatabaseImpl::Create(int dialect, bool forcedWrites) {
    if (mHandle != 0) throw LogicException("Database::Create", "Database is already connected.");
    std::string dpb = BuildDpb(true, dialect, forcedWrites);
    IscStatus status;
    std::string path = ConnectString();
    isc_create_database(status.Self(), 0, path.c_str(), &mHandle,
                        static_cast<short>(dpb.size()), dpb.data(), 0);
    // Wiped before the status is checked, because ThrowIfError leaves by exception and the block
    // still holds the password.
    for (auto& c : dpb) c = '\0';
    ForgetPassword();
    if (status.Errors()) {
        mHandle = 0;
        status.ThrowIfError("Database::Create", "Creating " + path);
    }
}

void DatabaseImpl::Connect() {
    if (mHandle != 0) return;
    // The dialect and forced-write arguments have no effect here, since BuildDpb uses them for
    // creation.
    std::string dpb = BuildDpb(false, 3, true);
    IscStatus status;
    std::string path = ConnectString();
    isc_attach_database(status.Self(), 0, path.c_str(), &mHandle,
                        static_cast<short>(dpb.size()), dpb.data());
    for (auto& c : dpb) c = '\0';
    ForgetPassword();
    if (status.Errors()) {
        mHandle = 0;
        status.ThrowIfError("Database::Connect", "Connecting to " + path);
    }
}

bool DatabaseImpl::Connected() const { return mHandle != 0; }

void DatabaseImpl::DetachUsers() {
    std::lock_guard<std::recursive_mutex> lock(mUsersMutex);
    // Works on a copy: a user may call Unregister while it detaches, which the recursive mutex
    // permits on this thread, and erasing from the set being walked would break the loop.
    std::set<IAttachmentUser*> users = mUsers;
    for (IAttachmentUser* user : users) user->DetachFromDatabase();
}

void DatabaseImpl::Disconnect() {
    if (mHandle == 0) return;
    DetachUsers();
    IscStatus status;
    isc_detach_database(status.Self(), &mHandle);
    if (status.Errors()) {
        // An attachment that the server already dropped is gone all the same.
        if (IscStatus::IsConnectionLostCode(status.EngineCode()) || status.SqlCode() == sqlLostConnection) {
            mHandle = 0;
            return;
        }
        // Other errors are thrown with the handle kept, so Connected() can stay true though the
        // users have already been detached.
        status.ThrowIfError("Database::Disconnect");
    }
    mHandle = 0;
}

void DatabaseImpl::Drop() {
    if (mHandle == 0) throw LogicException("Database::Drop", "Database is not connected.");
    DetachUsers();
    IscStatus status;
    isc_drop_database(status.Self(), &mHandle);
    status.ThrowIfError("Database::Drop");
    mHandle = 0;
}

int64_t DatabaseImpl::AttachmentId() {
    if (mHandle == 0) return 0;
    const ISC_SCHAR items[] = {isc_info_attachment_id, isc_info_end};
    ISC_SCHAR result[64];
    IscStatus status;
    isc_database_info(status.Self(), &mHandle, sizeof items, items, sizeof result, result);
    status.ThrowIfError("Database::AttachmentId");
    if (result[0] != isc_info_attachment_id) return 0;
    // After the item byte come a two-byte length and the value, both lowest byte first: 04 00 2A
    // 00 00 00 reads as length 4 and id 42.
    short len = static_cast<short>(isc_vax_integer(result + 1, 2));
    return isc_portable_integer(reinterpret_cast<const ISC_UCHAR*>(result + 3), len);
}

// False can mean that forced writes are off, that there is no connection or that the reply holds
// another item; a failing query throws.
bool DatabaseImpl::ForcedWrites() {
    if (mHandle == 0) return false;
    const ISC_SCHAR items[] = {isc_info_forced_writes, isc_info_end};
    ISC_SCHAR result[16];
    IscStatus status;
    isc_database_info(status.Self(), &mHandle, sizeof items, items, sizeof result, result);
    status.ThrowIfError("Database::ForcedWrites");
    if (result[0] != isc_info_forced_writes) return false;
    short len = static_cast<short>(isc_vax_integer(result + 1, 2));
    return isc_portable_integer(reinterpret_cast<const ISC_UCHAR*>(result + 3), len) != 0;
}

// Registering twice has no further effect, as the set keeps one entry per pointer.
void DatabaseImpl::Register(IAttachmentUser* user) {
    std::lock_guard<std::recursive_mutex> lock(mUsersMutex);
    mUsers.insert(user);
}

void DatabaseImpl::Unregister(IAttachmentUser* user) {
    std::lock_guard<std::recursive_mutex> lock(mUsersMutex);
    mUsers.erase(user);
}

}  // namespace IBPP
