/*
 * Attaches to the Firebird service manager and uses it to switch a database file between
 * synchronous and asynchronous writes. Connect builds a parameter block and obtains mHandle, which
 * the later calls need; a zero handle means not attached. SetSyncWrite starts the action and then
 * polls in WaitForCompletion, because errors of the action itself turn up only there.
 */
#include "ibpp/ServiceImpl.h"

#include "ibpp/IscStatus.h"

namespace IBPP {

namespace {
// Writes tag, length, text. The length has one byte, so longer values are cut to 255 bytes.
void AddItem(std::string& spb, char tag, const std::string& value) {
    spb += tag;
    spb += static_cast<char>(value.size() > 255 ? 255 : value.size());
    spb.append(value, 0, 255);
}
}  // namespace

ServiceImpl::ServiceImpl(const std::string& server, const std::string& user, const std::string& password)
    : mServer(server), mUser(user), mPassword(password) {}

ServiceImpl::~ServiceImpl() {
    // Disconnect can throw, and an exception must not leave a destructor.
    try {
        Disconnect();
    } catch (...) {
    }
    for (auto& c : mPassword) c = '\0';
}

void ServiceImpl::Connect() {
    if (mHandle != 0) return;
    std::string spb;
    spb += static_cast<char>(isc_spb_version);
    spb += static_cast<char>(isc_spb_current_version);
    if (!mUser.empty()) AddItem(spb, isc_spb_user_name, mUser);
    if (!mPassword.empty()) AddItem(spb, isc_spb_password, mPassword);
    std::string name = mServer.empty() ? "service_mgr" : mServer + ":service_mgr";
    IscStatus status;
    isc_service_attach(status.Self(), 0, name.c_str(), &mHandle, static_cast<unsigned short>(spb.size()),
                       spb.data());
    // Comes before the error check, because ThrowIfError would leave the function with these
    // buffers still filled.
    for (auto& c : spb) c = '\0';
    for (auto& c : mPassword) c = '\0';
    mPassword.clear();
    if (status.Errors()) {
        mHandle = 0;
        status.ThrowIfError("Service::Connect", "Attaching to " + name);
    }
}

void ServiceImpl::Disconnect() {
    if (mHandle == 0) return;
    IscStatus status;
    isc_service_detach(status.Self(), &mHandle);
    // Cleared before the check, so a failed detach still leaves the object unattached.
    mHandle = 0;
    status.ThrowIfError("Service::Disconnect");
}

void ServiceImpl::SetSyncWrite(const std::string& dbfile, bool sync) {
    if (mHandle == 0) throw LogicException("Service::SetSyncWrite", "Service is not connected.");
    if (dbfile.empty() || dbfile.size() > 65535) throw LogicException("Service::SetSyncWrite", "Invalid database name.");
    std::string spb;
    spb += static_cast<char>(isc_action_svc_properties);
    spb += static_cast<char>(isc_spb_dbname);
    // The length goes low byte first: 300 becomes 0x2C, 0x01.
    spb += static_cast<char>(dbfile.size() & 0xFF);
    spb += static_cast<char>((dbfile.size() >> 8) & 0xFF);
    spb += dbfile;
    spb += static_cast<char>(isc_spb_prp_write_mode);
    spb += static_cast<char>(sync ? isc_spb_prp_wm_sync : isc_spb_prp_wm_async);
    IscStatus status;
    isc_service_start(status.Self(), &mHandle, nullptr, static_cast<unsigned short>(spb.size()), spb.data());
    status.ThrowIfError("Service::SetSyncWrite", dbfile);
    WaitForCompletion();
}

void ServiceImpl::WaitForCompletion() {
    // The action reports its end (and any error) through the query interface.
    const char request[] = {isc_info_svc_line};
    char result[1024];
    for (int guard = 0; guard < 1000; ++guard) {
        IscStatus status;
        isc_service_query(status.Self(), &mHandle, nullptr, 0, nullptr, sizeof request, request,
                          sizeof result, result);
        status.ThrowIfError("Service::Wait");
        if (result[0] != isc_info_svc_line) return;
        // The reply is an item byte, a two-byte length and the line's text. An empty line ends the
        // wait.
        unsigned short len = static_cast<unsigned short>(isc_vax_integer(result + 1, 2));
        if (len == 0) return;
    }
}

}  // namespace IBPP
