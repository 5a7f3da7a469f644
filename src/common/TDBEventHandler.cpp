#include "TDBEventHandler.h"

#include <algorithm>
#include <set>
#include <vector>

#include "Parameter.h"
#include "TApplication.h"
#include "TGameDBSrv.h"
#include "TLogManager.h"

namespace {

// The group of a client id: the text before its first "_".
std::string GroupOf(const std::string& clientID)
{
    return clientID.substr(0, clientID.find('_'));
}

// Registered programs that may give the money and rights commands: remote
// controls, not stations, wheels or plug-ins.
std::set<std::string> OperatorPrograms(TGameDBSrv* db)
{
    std::vector<TGameDBSrv::Instance> instances;
    std::set<std::string> ids;
    if (db->GetRegisteredInstances(instances, {"REMOTE_CONTROL"}, {"STANDALONE", "RNG", "PLUGIN"}) < 0)
        return ids;
    for (const TGameDBSrv::Instance& instance : instances)
        ids.insert(instance.ID);
    return ids;
}

} // namespace

bool TDBEventHandler::OnDBCommand(const DBCommand& /*command*/, const std::string& /*callerID*/)
{
    return false;
}

void TDBEventHandler::OnDBEvent(TGameDBSrv* db, const std::string& event, int /*nTriggered*/)
{
    if (event.size() >= 8 && event.compare(0, DBEvent_NewCmd.size(), DBEvent_NewCmd) == 0) {
        OnNewCommandEvent(db, tavik_sdl2::pApp ? tavik_sdl2::pApp->ClientID() : std::string());
        return;
    }
    tavik_sdl2::logman::WriteLog(4, 0, "Unknown event received from DB (%s)!", event.c_str());
}

void TDBEventHandler::OnNewCommandEvent(TGameDBSrv* db, const std::string& clientID)
{
    ProcessCommands(db, clientID, bPrintCommands);
}

unsigned long TDBEventHandler::ProcessCommands(TGameDBSrv* db, const std::string& clientID,
                                               bool printCommands)
{
    const FetchedCommands fetched = FetchCommands(db, clientID);
    HandOverCommands(clientID, fetched, printCommands);
    return fetched.Commands.size();
}

TDBEventHandler::FetchedCommands TDBEventHandler::FetchCommands(TGameDBSrv* db, const std::string& clientID)
{
    FetchedCommands result;
    std::vector<DBCommand>& commands = result.Commands;
    // Commands run on the logic thread of the application; without one they
    // stay in the queue.
    if (!tavik_sdl2::pApp)
        return result;

    int64_t last = -1;
    bool known = false;
    {
        std::lock_guard<std::mutex> lock(mLastDBCommandMutex);
        auto found = mLastDBCommandID.find(clientID);
        if (found != mLastDBCommandID.end()) {
            last = found->second;
            known = true;
        }
    }
    if (!known) {
        // Only the client's own stored value counts, not one inherited from
        // its group or the global scope.
        const Parameter stored = db->_GetParamForIP(clientID, "LAST_DB_COMMAND", 0);
        last = stored.GetRawDomain() == clientID ? stored.AsInteger(0) : -1;
        std::lock_guard<std::mutex> lock(mLastDBCommandMutex);
        mLastDBCommandID.emplace(clientID, last);
    }

    std::vector<DBCommand> fetched;
    db->GetCommands(clientID, last, fetched);
    // A command may tell of settings another program changed.
    if (!fetched.empty())
        db->DropParamSnapshot();

    bool operatorsRead = false;
    std::set<std::string> operators;
    const std::string group = GroupOf(clientID);
    for (DBCommand& command : fetched) {
        if (NeedsOperatorSender(command.Command) && command.From != group) {
            if (!operatorsRead) {
                operators = OperatorPrograms(db);
                operatorsRead = true;
            }
            if (operators.count(command.From) == 0) {
                tavik_sdl2::logman::WriteLog(4, 0, "Dropped command from a sender not allowed to give it: %s",
                                             command.print().c_str());
                // Done with: a pay-in would otherwise come back at every start.
                MarkCommandDone(db, command.ID, clientID);
                continue;
            }
        }
        commands.push_back(std::move(command));
    }
    // The newest id counts even when its command was dropped.
    if (!fetched.empty()) {
        const int64_t newest = fetched.back().ID;
        if (newest <= last)
            tavik_sdl2::logman::WriteLog(4, 0,
                                         "Next command ID returned is not newer than the previous one! (%ld vs %ld)",
                                         static_cast<long>(last), static_cast<long>(newest));
    }
    result.NewestID = fetched.empty() ? last : std::max(last, fetched.back().ID);
    return result;
}

void TDBEventHandler::HandOverCommands(const std::string& clientID, const FetchedCommands& fetched,
                                       bool printCommands)
{
    {
        std::lock_guard<std::mutex> lock(mLastDBCommandMutex);
        int64_t& last = mLastDBCommandID[clientID];
        if (fetched.NewestID > last)
            last = fetched.NewestID;
    }
    if (fetched.Commands.empty() || !tavik_sdl2::pApp)
        return;
    const std::vector<DBCommand> commands = fetched.Commands;
    const std::string caller = clientID;
    tavik_sdl2::pApp->Defer([this, caller, printCommands, commands]() {
        for (const DBCommand& command : commands) {
            if (printCommands)
                tavik_sdl2::logman::WriteLog(0, 0, "New command in DB: %s", command.print().c_str());
            try {
                OnDBCommand(command, caller);
            } catch (...) {
                tavik_sdl2::logman::WriteLog(4, 0, "Something went wrong executing command %s!",
                                             command.print().c_str());
            }
        }
    }, false, false);
}

int TDBEventHandler::MarkCommandDone(TGameDBSrv* db, int64_t commandID, const std::string& clientID)
{
    if (db == nullptr || commandID < 0)
        return -1;
    return db->TryTransaction<int>([&](IBPP::Statement& st, IBPP::Transaction&) {
        st->Prepare("EXECUTE PROCEDURE CMD_MARK_DONE(?, ?)");
        st->Set(1, commandID);
        st->Set(2, clientID);
        st->Execute();
        int32_t marked = -1;
        if (st->Get(1, marked))
            return -1;
        return static_cast<int>(marked);
    }, -1, true);
}
