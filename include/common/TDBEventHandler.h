#pragma once
// Turns the command-queue events of the database into the station's new
// commands, executed one by one on the logic thread. The database-backed
// application derives from it and overrides OnDBCommand.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "DBCommand.h"

class TGameDBSrv;

class TDBEventHandler {
public:
    TDBEventHandler() = default;

    // Executes one command on the logic thread; true when it was handled.
    virtual bool OnDBCommand(const DBCommand& command, const std::string& callerID);
    // A "NEW_CMD..." event fetches the station's new commands
    // (OnNewCommandEvent); on the database thread.
    virtual void OnDBEvent(TGameDBSrv* db, const std::string& event, int nTriggered);
    // Commands that are taken only from the station's own group or from a
    // registered operator program; others are logged and dropped.
    virtual bool NeedsOperatorSender(const std::string& /*commandName*/) const { return false; }

    // Fetches the client's commands newer than the last one handed over and
    // defers their execution to the logic thread; the number handed over.
    // On the database thread, inside a request.
    unsigned long ProcessCommands(TGameDBSrv* db, const std::string& clientID, bool bPrintCommands);

    // The two halves of ProcessCommands, for a caller that hands the
    // commands over only once the fetch has committed.
    struct FetchedCommands {
        std::vector<DBCommand> Commands;   // those that may run here
        int64_t NewestID = -1;             // the newest id read, run or not
    };
    // Fetches the new commands; inside a request.
    FetchedCommands FetchCommands(TGameDBSrv* db, const std::string& clientID);
    // Remembers the newest id and defers the execution to the logic thread.
    void HandOverCommands(const std::string& clientID, const FetchedCommands& fetched, bool printCommands);

    // Records that the client is done with the command, in the running
    // request: 1 recorded now, 0 recorded before, negative on an error.
    static int MarkCommandDone(TGameDBSrv* db, int64_t commandID, const std::string& clientID);

protected:
    // Not deleted through this base.
    ~TDBEventHandler() = default;

    // A command event fired: fetches and hands over at once, in the running
    // request.
    virtual void OnNewCommandEvent(TGameDBSrv* db, const std::string& clientID);

    // Per client id, the newest command id already handed over.
    std::map<std::string, int64_t> mLastDBCommandID;
    std::mutex mLastDBCommandMutex;
    bool bPrintCommands = true;
};
