#include "TDBEventHandler.h"

#include <vector>

#include "Parameter.h"
#include "TApplication.h"
#include "TGameDBSrv.h"
#include "TLogManager.h"

bool TDBEventHandler::OnDBCommand(const DBCommand& /*command*/, const std::string& /*callerID*/)
{
    return false;
}

void TDBEventHandler::OnDBEvent(TGameDBSrv* db, const std::string& event, int /*nTriggered*/)
{
    if (event.size() >= 8 && event.compare(0, DBEvent_NewCmd.size(), DBEvent_NewCmd) == 0) {
        ProcessCommands(db, tavik_sdl2::pApp ? tavik_sdl2::pApp->ClientID() : std::string(),
                        bPrintCommands);
        return;
    }
    tavik_sdl2::logman::WriteLog(4, 0, "Unknown event received from DB (%s)!", event.c_str());
}

unsigned long TDBEventHandler::ProcessCommands(TGameDBSrv* db, const std::string& clientID,
                                               bool printCommands)
{
    // Commands run on the logic thread of the application; without one they
    // stay in the queue.
    if (!tavik_sdl2::pApp)
        return 0;

    auto last = mLastDBCommandID.find(clientID);
    if (last == mLastDBCommandID.end()) {
        // Only the client's own stored value counts, not one inherited from
        // its group or the global scope.
        const Parameter stored = db->_GetParamForIP(clientID, "LAST_DB_COMMAND", 0);
        const int64_t seed = stored.GetRawDomain() == clientID ? stored.AsInteger(0) : -1;
        last = mLastDBCommandID.emplace(clientID, seed).first;
    }

    std::vector<DBCommand> commands;
    db->GetCommands(clientID, last->second, commands);
    if (commands.empty())
        return 0;

    const int64_t newest = commands.back().ID;
    if (newest > last->second)
        last->second = newest;
    else
        tavik_sdl2::logman::WriteLog(4, 0,
                                     "Next command ID returned is not newer than the previous one! (%ld vs %ld)",
                                     static_cast<long>(last->second), static_cast<long>(newest));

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
    return commands.size();
}
