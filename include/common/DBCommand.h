#pragma once
// One command of the database command queue and its optional parameters.
// Programs on the same database queue commands for a station, a group of
// stations or all of them; the station fetches and executes them.
#include <cstdint>
#include <string>

struct DBCommandParameters {
    std::string From;          // client id of the sender
    std::string To;            // client id, group id or the global id
    std::string Command;
    int64_t IntParam = 0;
    std::string StringParam1;
    std::string StringParam2;
    bool bIntParamNull = true;
    bool bString1ParamNull = true;
    bool bString2ParamNull = true;

    void SetIntParam(int64_t value);
    void SetString1Param(const std::string& value);
    void SetString2Param(const std::string& value);
    bool HasIntParam() const { return !bIntParamNull; }
    bool HasString1Param() const { return !bString1ParamNull; }
    bool HasString2Param() const { return !bString2ParamNull; }
    // The stored value, present or not (0 or empty when never set).
    int64_t GetIntParam() const { return IntParam; }
    const std::string& GetString1Param() const { return StringParam1; }
    const std::string& GetString2Param() const { return StringParam2; }
};

struct DBCommand : public DBCommandParameters {
    int64_t ID = -1;           // the queue's id; -1 when not read from the queue
    int ExecCount = 0;         // executions the queue has counted

    // From and To are the station's own client id.
    DBCommand();
    explicit DBCommand(const std::string& command);

    // One line for the log.
    std::string print() const;
};
