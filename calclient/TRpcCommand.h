#pragma once
// One call to the master: method name, parameters, attempts and the answer.
// Queued into a driver instance and executed by its thread; a waited-for
// caller polls it until it is executed or has failed for good.
#include <cstdint>
#include <mutex>
#include <string>

#include <xmlrpcpp/XmlRpcValue.h>

namespace XmlRpc {
class XmlRpcClient;
}

// Performs one attempt: 0 success, negative failure.
typedef int (*TOnExecute)(XmlRpc::XmlRpcClient* client, const std::string& name,
                          const XmlRpc::XmlRpcValue& params, XmlRpc::XmlRpcValue* result, double timeoutSeconds);

class TRpcCommand {
public:
    TRpcCommand();
    explicit TRpcCommand(const std::string& procedureName);
    ~TRpcCommand();
    TRpcCommand(const TRpcCommand&) = delete;
    TRpcCommand& operator=(const TRpcCommand&) = delete;

    // One attempt. 1: succeeded and deleted; 2: failed for good and deleted
    // (both only with DeleteAfterExecute); 0: succeeded or failed for good;
    // negative: this attempt failed and attempts are left. After 1 or 2 the
    // object is gone.
    int Execute(XmlRpc::XmlRpcClient* client);
    int SetInputValue(const XmlRpc::XmlRpcValue& value);
    int SetDeleteAfterExecute(bool deleteAfterExecute);
    // 0 with a copy of the answer; -1 when the command failed for good.
    int GetResult(XmlRpc::XmlRpcValue* result);
    bool WasExecuted();
    bool IsFault();
    bool GetDeleteAfterExecute();
    int16_t GetRetries();
    std::string GetProcedureName();
    void SetTimeoutSeconds(double seconds);

    // -1 missing client, result place or name; 0 a non-fault answer; -2 no
    // answer, time-out or fault.
    static int _DefaultOnExecute(XmlRpc::XmlRpcClient* client, const std::string& name,
                                 const XmlRpc::XmlRpcValue& params, XmlRpc::XmlRpcValue* result,
                                 double timeoutSeconds);

    TOnExecute pfOnExecute = &_DefaultOnExecute;
    std::string ProcedureName;
    bool DeleteAfterExecute = false;
    int16_t MaxRetries = 5;
    double XmlRpcOnExecuteTimeoutSeconds = 2.0;
    // An array goes out as one parameter per element, an empty value as none.
    XmlRpc::XmlRpcValue InputValues;
    XmlRpc::XmlRpcValue ResultValues;
    std::mutex pCommandMutex;
    int16_t Retries = 0;
    bool Executed = false;
    bool Failed = false;
    // Set by the driver (under its queue mutex) when it has removed the
    // command from the queue without deleting it.
    bool DriverDone = false;
};
