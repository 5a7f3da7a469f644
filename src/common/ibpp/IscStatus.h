// Status vector of one Firebird C API call, turned into IBPP::SQLException.
#pragma once

#include <ibase.h>
#include <string>

namespace IBPP {

class IscStatus {
public:
    IscStatus() { Reset(); }
    void Reset();
    ISC_STATUS* Self() { return mVector; }
    bool Errors() const { return mVector[0] == 1 && mVector[1] != 0; }
    int EngineCode() const { return static_cast<int>(mVector[1]); }
    // SQLCODE of the error; errors that mean the attachment is gone report
    // sqlLostConnection whatever code the engine gave them.
    int SqlCode() const;
    std::string Message() const;
    // Throws SQLException(origin, context + engine message) when the call failed.
    void ThrowIfError(const char* origin, const std::string& context = "") const;

    // Engine codes that mean the attachment is gone.
    static bool IsConnectionLostCode(long engineCode);

private:
    ISC_STATUS_ARRAY mVector;
};

}  // namespace IBPP
