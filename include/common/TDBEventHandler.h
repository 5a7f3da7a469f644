#pragma once
// Turns the command-queue events of the database into the station's new
// commands, executed one by one on the logic thread. The database-backed
// application derives from it and overrides OnDBCommand.
#include <cstdint>
#include <map>
#include <string>

#include "DBCommand.h"

class TGameDBSrv;

class TDBEventHandler {
public:
    TDBEventHandler() = default;

    // Executes one command on the logic thread; true when it was handled.
    virtual bool OnDBCommand(const DBCommand& command, const std::string& callerID);
    // A "NEW_CMD..." event fetches the station's new commands; on the
    // database thread.
    virtual void OnDBEvent(TGameDBSrv* db, const std::string& event, int nTriggered);

    // Fetches the client's commands newer than the last one handed over and
    // defers their execution to the logic thread; the number handed over.
    // On the database thread, inside a request.
    unsigned long ProcessCommands(TGameDBSrv* db, const std::string& clientID, bool bPrintCommands);

protected:
    // Not deleted through this base.
    ~TDBEventHandler() = default;

    // Per client id, the newest command id already handed over.
    std::map<std::string, int64_t> mLastDBCommandID;
    bool bPrintCommands = true;
};
