// The database command queue: commands that programs on the same database
// queue for a station, its group or all stations.
#include "TGameDBSrv.h"

#include <map>

#include "DBCommand.h"
#include "ProcedureResult.h"
#include "TLogManager.h"

namespace {

// The group of a client id: the text before its first "_".
std::string GroupOf(const std::string& clientID)
{
    return clientID.substr(0, clientID.find('_'));
}

bool IsRegisteredInstance(IBPP::Statement& st, const std::string& id)
{
    st->Prepare("select count(*) from INSTANCES where INSTANCE_ID=?");
    st->Set(1, id);
    st->Execute();
    int64_t rows = 0;
    if (st->Fetch())
        st->Get(1, rows);
    return rows > 0;
}

// Whether the station may execute the command at all (apart from who sent it).
bool IsForExecution(const DBCommand& command, const std::string& clientID)
{
    if (command.From == "NOCHANGELOG" || command.From == clientID)
        return false;
    // A command addressed to this very station runs once; group and global
    // commands are counted for all their stations together.
    return !(command.To == clientID && command.ExecCount > 0);
}

} // namespace

unsigned long TGameDBSrv::GetCommands(const std::string& clientID, int64_t lastCommandID,
                                      std::vector<DBCommand>& OutCommands)
{
    return TryTransaction<unsigned long>([&](IBPP::Statement& st, IBPP::Transaction&) {
        st->Prepare("SELECT RES_CMD_ID, RES_CMD_FROM, RES_CMD_FOR, RES_CMD_NAME, "
                    "RES_CMD_EXECUTE_COUNT, RES_CMD_PARAM1, RES_CMD_PARAM2, RES_CMD_PARAM3 "
                    "FROM CMD_GET_ALL(?,?);");
        st->Set(1, clientID);
        st->Set(2, lastCommandID);
        st->Execute();

        std::vector<DBCommand> fetched;
        while (st->Fetch()) {
            DBCommand command;
            st->Get(1, command.ID);
            if (command.ID == 0)
                break;
            st->Get(2, command.From);
            st->Get(3, command.To);
            st->Get(4, command.Command);
            if (st->Get(5, command.ExecCount))
                command.ExecCount = 0;
            int64_t intParam = 0;
            std::string text;
            if (!st->Get(6, intParam))
                command.SetIntParam(intParam);
            if (!st->Get(7, text))
                command.SetString1Param(text);
            text.clear();
            if (!st->Get(8, text))
                command.SetString2Param(text);
            if (IsForExecution(command, clientID))
                fetched.push_back(std::move(command));
        }

        // Anyone with write access to the queue could otherwise make the
        // station restart or change its settings: only registered programs
        // and the station's own group may command it.
        std::map<std::string, bool> knownSenders;
        for (DBCommand& command : fetched) {
            auto known = knownSenders.find(command.From);
            if (known == knownSenders.end())
                known = knownSenders.emplace(command.From, command.From == GroupOf(clientID) ||
                                                               IsRegisteredInstance(st, command.From))
                            .first;
            if (known->second)
                OutCommands.push_back(std::move(command));
            else
                tavik_sdl2::logman::WriteLog(4, 0, "Dropped command from unknown sender: %s",
                                             command.print().c_str());
        }
        return static_cast<unsigned long>(OutCommands.size());
    }, 0UL);
}

int TGameDBSrv::SendCommand(const DBCommandParameters& command, int expireSeconds)
{
    return TryTransaction<int>([&](IBPP::Statement& st, IBPP::Transaction&) {
        st->Prepare("SELECT RES_RESULT FROM CMD_NEW_2(?, ?, ?, ?, ?, ?, ?, NULL)");
        st->Set(1, command.From);
        st->Set(2, command.To);
        st->Set(3, command.Command);
        if (command.HasIntParam())
            st->Set(4, command.IntParam);
        else
            st->SetNull(4);
        if (command.HasString1Param())
            st->Set(5, command.StringParam1);
        else
            st->SetNull(5);
        if (command.HasString2Param())
            st->Set(6, command.StringParam2);
        else
            st->SetNull(6);
        if (expireSeconds != 0)
            st->Set(7, static_cast<int32_t>(expireSeconds));
        else
            st->SetNull(7);
        return FirstRowInt(st);
    }, -4);
}
