/*
 * Reads the status vector that a Firebird call filled in and turns a failure into an SQLException
 * with message and codes.
 */
#include "ibpp/IscStatus.h"

#include "ibpp/ibpp.h"

namespace IBPP {

bool IsConnectionLostCode(int engineCode) { return IscStatus::IsConnectionLostCode(engineCode); }

void IscStatus::Reset() {
    for (auto& v : mVector) v = 0;
}

bool IscStatus::IsConnectionLostCode(long engineCode) {
    switch (engineCode) {
    case isc_network_error:
    case isc_net_read_err:
    case isc_net_write_err:
    case isc_conn_lost:
    case isc_lost_db_connection:
    case isc_att_shutdown:
    case isc_shutdown:
    case isc_bad_db_handle:
        return true;
    default:
        return false;
    }
}

// Looks through the whole vector, since a lost connection may be reported behind a more general
// first code. Only when no such code is found does isc_sqlcode decide.
int IscStatus::SqlCode() const {
    // The vector is a run of (kind, value) items; cstring items carry two values.
    for (int i = 0; i + 1 < ISC_STATUS_LENGTH && mVector[i] != isc_arg_end;) {
        if (mVector[i] == isc_arg_gds && IsConnectionLostCode(mVector[i + 1])) return sqlLostConnection;
        i += (mVector[i] == isc_arg_cstring) ? 3 : 2;
    }
    return static_cast<int>(isc_sqlcode(mVector));
}

std::string IscStatus::Message() const {
    std::string text;
    char buffer[1024];
    const ISC_STATUS* p = mVector;
    // fb_interpret moves p on to the next message and returns 0 after the last, so the loop joins
    // them one per line.
    while (fb_interpret(buffer, sizeof buffer, &p) > 0) {
        if (!text.empty()) text += "\n";
        text += buffer;
    }
    return text;
}

void IscStatus::ThrowIfError(const char* origin, const std::string& context) const {
    if (!Errors()) return;
    std::string message = context.empty() ? Message() : context + "\n" + Message();
    throw SQLException(origin, message, SqlCode(), EngineCode());
}

}  // namespace IBPP
