// The table of instances: every program working on the shared database
// registers here, reports its status and is found by id or by feature.
#include "TGameDBSrv.h"

#include <algorithm>

#include "MyUtilsTime.h"
#include "ProcedureResult.h"
#include "TLogManager.h"

namespace {

// The same thirteen columns, in the field order of TGameDBSrv::Instance.
const char* const kInstanceSelect =
    "select INSTANCE_ID, INSTANCE_TYPE, INSTANCE_TYPE_NUMBER, INSTANCE_STATUS, "
    "INSTANCE_MAC_ADDRESS, INSTANCE_PHYSICAL_IP, INSTANCE_LISTEN_PORT, INSTANCE_SSH_PORT, "
    "INSTANCE_SCP_FOLDER, INSTANCE_VIDEO_URL, INSTANCE_AUDIO_URL, INSTANCE_SUPPORTED_FEATURES, "
    "CAST(DATEDIFF(millisecond, TIMESTAMP'1970-01-01 00:00', INSTANCE_LAST_UPDATE_TIMESTAMP) "
    "AS BIGINT) from INSTANCES";

// Fills the record from the current row; NULL columns leave their field.
void ReadInstanceRow(IBPP::Statement& st, TGameDBSrv::Instance& inst)
{
    // The numbers are positions in kInstanceSelect, counted from 1, so a column added or moved
    // there must be moved here as well. Column 13 arrives as milliseconds since 1970-01-01 00:00:
    // a stored time one minute after that gives 60000.
    st->Get(1, inst.ID);
    st->Get(2, inst.Type);
    st->Get(3, inst.Number);
    st->Get(4, inst.Status);
    st->Get(5, inst.MAC);
    st->Get(6, inst.PhysicalIP);
    st->Get(7, inst.Port);
    st->Get(8, inst.SSHPort);
    st->Get(9, inst.SCPFolder);
    st->Get(10, inst.VideoURL);
    st->Get(11, inst.AudioURL);
    std::string features;
    // Get returns true for a NULL column, so the text is split only when there is one; otherwise
    // Features keeps what the record held.
    if (!st->Get(12, features))
        inst.Features = MyUtils::string2vector(features, ";", true);
    st->Get(13, inst.LastUpdateTimestamp);
    inst.bValid = true;
}

// Builds the text that UpdateInstance stores and ReadInstanceRow splits again at ";". Each name
// brings its own separator, the last one too: {"A", "B"} becomes "A;B;" and an empty list gives an
// empty string. A name must not contain ";" itself, or it would not come back as one feature.
std::string JoinFeatures(const std::vector<std::string>& features)
{
    std::string joined;
    for (const std::string& feature : features)
        joined += feature + ";";
    return joined;
}

// Used for the optional texts of INSTANCE_REGISTER: an empty string is bound as NULL, so the
// procedure can tell "not given" from a value.
void SetTextOrNull(IBPP::Statement& st, int param, const std::string& text)
{
    if (text.empty())
        st->SetNull(param);
    else
        st->Set(param, text);
}

// A negative number stands for "not given" and is bound as NULL, while 0 is a value like any
// other. A ForceIndex of -1 therefore reaches INSTANCE_REGISTER as NULL, a ForceIndex of 0 as 0.
void SetNumberOrNull(IBPP::Statement& st, int param, int value)
{
    if (value < 0)
        st->SetNull(param);
    else
        st->Set(param, static_cast<int32_t>(value));
}

// An instance is kept when it has every required feature and none of the excluded ones. Empty
// lists demand nothing, so with both empty each instance passes; a feature named in both lists
// rejects every instance.
bool KeepByFeatures(const TGameDBSrv::Instance& inst, const std::vector<std::string>& required,
                    const std::vector<std::string>& excluded)
{
    for (const std::string& feature : required)
        if (!inst.HasFeature(feature))
            return false;
    for (const std::string& feature : excluded)
        if (inst.HasFeature(feature))
            return false;
    return true;
}

} // namespace

bool TGameDBSrv::Instance::HasFeature(const std::string& feature) const
{
    // Compares whole names and is case-sensitive: "video" matches neither "Video" nor "video2".
    return std::find(Features.begin(), Features.end(), feature) != Features.end();
}

// Reads the one row that matches both id and MAC. Returns 0 when it was found and -1 when there is
// none, in which case Inst is left as the caller passed it; -4 is the fallback value handed to
// TryTransaction.
int TGameDBSrv::GetInstance(const std::string& ID, const std::string& MAC, Instance& Inst)
{
    return TryTransaction<int>([&](IBPP::Statement& st, IBPP::Transaction&) {
        st->Prepare(std::string(kInstanceSelect) +
                    " where INSTANCE_ID=? AND INSTANCE_MAC_ADDRESS=?");
        st->Set(1, ID);
        st->Set(2, MAC);
        st->Execute();
        if (!st->Fetch())
            return -1;
        ReadInstanceRow(st, Inst);
        return 0;
    }, -4);
}

// Looks by id alone, so rows that share an id under different MAC addresses are all found. Rows
// are appended to Out; starting from an empty vector, the result is the number of matches, 0 for
// none.
int TGameDBSrv::FindInstances(const std::string& ID, std::vector<Instance>& Out)
{
    return TryTransaction<int>([&](IBPP::Statement& st, IBPP::Transaction&) {
        st->Prepare(std::string(kInstanceSelect) + " where INSTANCE_ID=?");
        st->Set(1, ID);
        st->Execute();
        while (st->Fetch()) {
            Instance inst;
            ReadInstanceRow(st, inst);
            Out.push_back(std::move(inst));
        }
        return static_cast<int>(Out.size());
    }, -4);
}

int TGameDBSrv::GetRegisteredInstances(std::vector<Instance>& InstanceOut,
                                       const std::vector<std::string>& RequiredFeatures,
                                       const std::vector<std::string>& ExcludeFeatures)
{
    InstanceOut.clear();
    return TryTransaction<int>([&](IBPP::Statement& st, IBPP::Transaction&) {
        // The database only sorts here. The features of a row are one joined text, so the exact
        // match by name is done in KeepByFeatures after the row was split, and the kept rows stay
        // in the sorted order.
        st->Execute(std::string(kInstanceSelect) +
                    " ORDER BY INSTANCE_SUPPORTED_FEATURES desc, INSTANCE_TYPE desc, "
                    "INSTANCE_TYPE_NUMBER asc;");
        int kept = 0;
        while (st->Fetch()) {
            Instance inst;
            ReadInstanceRow(st, inst);
            if (KeepByFeatures(inst, RequiredFeatures, ExcludeFeatures)) {
                InstanceOut.push_back(std::move(inst));
                ++kept;
            }
        }
        return kept;
    }, -4);
}

// Finds the id of this machine in one of two places: the SYM_NODE table if the database has it,
// else the ROULETTE_NAME parameter. The result is empty when SYM_NODE exists but holds no node
// outside the group 'master'.
std::string TGameDBSrv::GetMachineID()
{
    return TryTransaction<std::string>([&](IBPP::Statement& st, IBPP::Transaction&) {
        // The system catalogue is asked first because a select from a table that does not exist is
        // an SQL error in Firebird, not an empty result.
        st->Execute("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME='SYM_NODE'");
        if (!st->Fetch())
            return GetParamStrForIP("GLOBAL", "ROULETTE_NAME");
        st->Execute("SELECT NODE_ID FROM SYM_NODE WHERE NODE_GROUP_ID!='master'");
        std::string nodeID;
        if (st->Fetch())
            st->Get(1, nodeID);
        return nodeID;
    }, std::string());
}

// Registers through INSTANCE_REGISTER and then reads the new row back with GetInstance, so that
// InstanceOut holds what the table holds and not just the input. Results 0 to 2 count as
// registered; anything else is logged together with the main input and returned to the caller.
int TGameDBSrv::RegisterInstance(const std::string& Type, const std::string& MACAddress,
                                 const std::string& PhysicalIP, int ListenPort, int SSHPort,
                                 const std::string& SCPFolder, const std::string& VideoURL,
                                 const std::string& AudioURL, const std::string& Features,
                                 int ForceIndex, Instance& InstanceOut, std::string& Description)
{
    // Cleared first, so that after a failure the caller does not go on with fields of an earlier
    // registration.
    InstanceOut = Instance();
    const int result = TryTransaction<int>([&](IBPP::Statement& st, IBPP::Transaction&) {
        st->Prepare("select RES_INSTANCE_ID, RES_INSTANCE_TYPE, RES_INSTANCE_TYPE_INDEX, "
                    "RES_RESULT, RES_CAPTION from INSTANCE_REGISTER(?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ");
        st->Set(1, Type);
        SetTextOrNull(st, 2, MACAddress);
        SetTextOrNull(st, 3, PhysicalIP);
        SetNumberOrNull(st, 4, ListenPort);
        SetNumberOrNull(st, 5, SSHPort);
        SetTextOrNull(st, 6, SCPFolder);
        SetTextOrNull(st, 7, VideoURL);
        SetTextOrNull(st, 8, AudioURL);
        SetTextOrNull(st, 9, Features);
        SetNumberOrNull(st, 10, ForceIndex);
        st->Execute();
        if (!st->Fetch())
            return -4;
        std::string instanceID;
        // Stays -4 if RES_RESULT is NULL, so a row without a result counts as a failure.
        int res = -4;
        // The procedure's answer is copied into local variables before GetInstance runs a query of
        // its own.
        st->Get(1, instanceID);
        st->Get(4, res);
        st->Get(5, Description);
        // A registration whose row cannot be read back gives no id to work
        // under: every later save under an empty id would be refused.
        if (res >= 0 && res <= 2 &&
            (GetInstance(instanceID, MACAddress, InstanceOut) != 0 || !InstanceOut.IsValid())) {
            // GetInstance may have failed after filling part of the record, so it is emptied
            // again. For example, a procedure result of 1 whose row is not found ends as -4 with
            // an empty InstanceOut.
            InstanceOut = Instance();
            Description = "Registered instance '" + instanceID + "' was not found afterwards";
            return -4;
        }
        return res;
    }, -4);

    if (result < 0 || result > 2) {
        tavik_sdl2::logman::WriteLog(5, 0, "INSTANCE_REGISTER returned error %d -> '%s'",
                                     result, Description.c_str());
        tavik_sdl2::logman::WriteLog(5, 0, "Input params for INSTANCE_REGISTER: '%s', '%s', '%s', %d, %d",
                                     Type.c_str(), MACAddress.c_str(), PhysicalIP.c_str(),
                                     ListenPort, ForceIndex);
    }
    return result;
}

// Leaves the decision to INSTANCE_UPDATE_STATUS, which also supplies the text in Description. The
// index is bound as text. The statement is only prepared and bound here, then handed to
// FetchProcedureResult for the result.
int TGameDBSrv::UpdateInstanceStatus(const std::string& InstanceID, const std::string& InstanceType,
                                     const std::string& InstanceIndex,
                                     const std::string& InstanceNewStatus, std::string& Description)
{
    return TryTransaction<int>([&](IBPP::Statement& st, IBPP::Transaction&) {
        st->Prepare("select RES_RESULT, RES_CAPTION from INSTANCE_UPDATE_STATUS(?, ?, ?, ?) ");
        st->Set(1, InstanceID);
        st->Set(2, InstanceType);
        st->Set(3, InstanceIndex);
        st->Set(4, InstanceNewStatus);
        return FetchProcedureResult(st, &Description);
    }, -4);
}

// Sets the status directly, without the procedure, unless the row currently has one of the states
// in OnlyIfNot. Test and change are one statement, so no other station can change the status
// between them. The result 0 says that the statement ran; the number of changed rows is not looked
// at.
int TGameDBSrv::UpdateInstanceStatus2(const std::string& InstanceID, const std::string& MAC,
                                      const std::string& InstanceNewStatus,
                                      const std::vector<std::string>& OnlyIfNot)
{
    return TryTransaction<int>([&](IBPP::Statement&, IBPP::Transaction&) {
        std::string sql = "update INSTANCES set INSTANCE_STATUS=? WHERE INSTANCE_ID=? "
                          "AND INSTANCE_MAC_ADDRESS=?";
        // One condition and one placeholder for each state: two states add parameters 4 and 5. A
        // row whose status is NULL fails such a condition too, because SQL does not count a
        // comparison with NULL as true.
        for (size_t i = 0; i < OnlyIfNot.size(); ++i)
            sql += " AND INSTANCE_STATUS != ?";
        const bool ok = SQLExecute(sql, [&](IBPP::Statement& st) {
            st->Set(1, InstanceNewStatus);
            st->Set(2, InstanceID);
            st->Set(3, MAC);
            int param = 4;
            for (const std::string& status : OnlyIfNot)
                st->Set(param++, status);
        });
        return ok ? 0 : -1;
    }, -4);
}

// Writes the changeable fields back to the row with the same id and MAC. Type, number and time
// stamp are not touched. Unlike at registration, empty texts and negative numbers are stored as
// they are, not as NULL.
int TGameDBSrv::UpdateInstance(const Instance& instance, bool bUpdatePort)
{
    return TryTransaction<int>([&](IBPP::Statement&, IBPP::Transaction&) {
        std::string sql = "update INSTANCES set INSTANCE_STATUS=?, INSTANCE_PHYSICAL_IP=?, "
                          "INSTANCE_SSH_PORT=?";
        if (bUpdatePort)
            sql += ", INSTANCE_LISTEN_PORT=?";
        sql += ", INSTANCE_SCP_FOLDER=?, INSTANCE_VIDEO_URL=?, INSTANCE_AUDIO_URL=?, "
               "INSTANCE_SUPPORTED_FEATURES=? WHERE INSTANCE_ID=? AND INSTANCE_MAC_ADDRESS=?";
        // A port that is not to be updated becomes a condition instead: the row is changed only if
        // it still has the port in the record.
        if (!bUpdatePort)
            sql += " AND INSTANCE_LISTEN_PORT=?";
        const bool ok = SQLExecute(sql, [&](IBPP::Statement& st) {
            // The counter must follow the placeholders in the order the text was built. Both forms
            // have ten, but the port is number 4 when it is written and number 10 when it is
            // compared.
            int param = 1;
            st->Set(param++, instance.Status);
            st->Set(param++, instance.PhysicalIP);
            st->Set(param++, static_cast<int32_t>(instance.SSHPort));
            if (bUpdatePort)
                st->Set(param++, static_cast<int32_t>(instance.Port));
            st->Set(param++, instance.SCPFolder);
            st->Set(param++, instance.VideoURL);
            st->Set(param++, instance.AudioURL);
            st->Set(param++, JoinFeatures(instance.Features));
            st->Set(param++, instance.ID);
            st->Set(param++, instance.MAC);
            if (!bUpdatePort)
                st->Set(param++, static_cast<int32_t>(instance.Port));
        });
        return ok ? 0 : -1;
    }, -4);
}

// Sign of life for one instance. The time is taken by the database, not by the caller, so the rows
// can be compared with each other even if the clocks of the stations differ. It comes back as
// LastUpdateTimestamp.
int TGameDBSrv::UpdateInstanceActive(const std::string& InstanceID, const std::string& MACAddress)
{
    const bool ok = SQLExecute(
        "UPDATE INSTANCES SET INSTANCE_LAST_UPDATE_TIMESTAMP = GETEXACTTIMESTAMPUTC() "
        "WHERE INSTANCE_ID=? AND INSTANCE_MAC_ADDRESS=?",
        [&](IBPP::Statement& st) {
            st->Set(1, InstanceID);
            st->Set(2, MACAddress);
        });
    return ok ? 0 : -1;
}

// The MAC is part of the key by which the other methods find a row, so after a success the caller
// must use newMAC for every later update or removal.
int TGameDBSrv::UpdateInstanceMAC(const std::string& InstanceID, const std::string& oldMAC,
                                  const std::string& newMAC)
{
    const bool ok = SQLExecute(
        "UPDATE INSTANCES SET INSTANCE_MAC_ADDRESS=? WHERE INSTANCE_ID=? AND INSTANCE_MAC_ADDRESS=?",
        [&](IBPP::Statement& st) {
            st->Set(1, newMAC);
            st->Set(2, InstanceID);
            st->Set(3, oldMAC);
        });
    return ok ? 0 : -1;
}

int TGameDBSrv::RemoveInstance(const std::string& InstanceID, const std::string& MAC)
{
    const bool ok = SQLExecute(
        "delete from INSTANCES where INSTANCE_ID=? AND INSTANCE_MAC_ADDRESS=?",
        [&](IBPP::Statement& st) {
            st->Set(1, InstanceID);
            st->Set(2, MAC);
        });
    return ok ? 0 : -1;
}

// Removes the id under every MAC address, where RemoveInstance takes just the one row set that
// matches both.
int TGameDBSrv::RemoveAllInstances(const std::string& InstanceID)
{
    const bool ok = SQLExecute("delete from INSTANCES where INSTANCE_ID=?",
                               [&](IBPP::Statement& st) { st->Set(1, InstanceID); });
    return ok ? 0 : -1;
}

// Deletes what is stored under the id in other tables: configuration, queued commands, credit
// transfers and counters. The row in INSTANCES stays; RemoveInstance or RemoveAllInstances deletes
// that.
int TGameDBSrv::ClearInstanceData(const std::string& InstanceID)
{
    // Fits only statements with a single placeholder. Credit transfers name the id as sender or
    // receiver and so need a binder of their own with two.
    const auto byID = [&](IBPP::Statement& st) { st->Set(1, InstanceID); };
    DropParamSnapshot();
    SQLExecute("delete from CONFIGURATION where CLIENT_IP=?", byID);
    SQLExecute("delete from COMMAND_QUEUE where CMD_FOR=?", byID);
    SQLExecute("delete from CREDIT_TRANSFERS where FROM_IP=? or TO_IP=?",
               [&](IBPP::Statement& st) {
                   st->Set(1, InstanceID);
                   st->Set(2, InstanceID);
               });
    SQLExecute("delete from DIGITAL_COUNTERS where CLIENT_IP=?", byID);
    return 0;
}
