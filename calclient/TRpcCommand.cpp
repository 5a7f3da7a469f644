/*
 * Runs one remote call through a replaceable hook and keeps its outcome under a single mutex. Each
 * Execute makes one attempt with the stored input, counts it and sets the flags that WasExecuted
 * and IsFault read; GetResult then copies the answer. A negative return from Execute asks the
 * caller to try again.
 */
#include "calclient/TRpcCommand.h"

#include "calclient/calclient_rpc.h"

TRpcCommand::TRpcCommand() = default;

TRpcCommand::TRpcCommand(const std::string& procedureName) : ProcedureName(procedureName) {}

TRpcCommand::~TRpcCommand()
{
    // Waits for an attempt in progress on another thread.
    std::lock_guard<std::mutex> lock(pCommandMutex);
}

int TRpcCommand::Execute(XmlRpc::XmlRpcClient* client)
{
    // Held through the whole call, so the locking getters and setters wait until the attempt ends.
    std::unique_lock<std::mutex> lock(pCommandMutex);
    int result = -1;
    if (pfOnExecute)
        result = pfOnExecute(client, ProcedureName, InputValues, &ResultValues, XmlRpcOnExecuteTimeoutSeconds);
    Executed = result == 0;
    ++Retries;
    if (Executed) {
        Failed = false;
        if (DeleteAfterExecute) {
            // The destructor locks this same mutex, so it must be released before the delete.
            lock.unlock();
            delete this;
            return 1;
        }
        return 0;
    }
    // With MaxRetries 5, failures one to four return negative and the fifth sets Failed.
    if (Retries >= MaxRetries) {
        Failed = true;
        if (DeleteAfterExecute) {
            lock.unlock();
            delete this;
            return 2;
        }
        return 0;
    }
    // A positive hook result becomes -1, so it can't pass for the 1 or 2 of a deleted command.
    return result < 0 ? result : -1;
}

int TRpcCommand::SetInputValue(const XmlRpc::XmlRpcValue& value)
{
    std::lock_guard<std::mutex> lock(pCommandMutex);
    InputValues = value;
    return 0;
}

int TRpcCommand::SetDeleteAfterExecute(bool deleteAfterExecute)
{
    std::lock_guard<std::mutex> lock(pCommandMutex);
    DeleteAfterExecute = deleteAfterExecute;
    return 0;
}

int TRpcCommand::GetResult(XmlRpc::XmlRpcValue* result)
{
    std::lock_guard<std::mutex> lock(pCommandMutex);
    // Before the first success this still returns 0, so WasExecuted has to be asked first.
    if (Failed || !result)
        return -1;
    *result = ResultValues;
    return 0;
}

bool TRpcCommand::WasExecuted()
{
    std::lock_guard<std::mutex> lock(pCommandMutex);
    return Executed;
}

bool TRpcCommand::IsFault()
{
    std::lock_guard<std::mutex> lock(pCommandMutex);
    return Failed;
}

bool TRpcCommand::GetDeleteAfterExecute()
{
    std::lock_guard<std::mutex> lock(pCommandMutex);
    return DeleteAfterExecute;
}

int16_t TRpcCommand::GetRetries()
{
    std::lock_guard<std::mutex> lock(pCommandMutex);
    return Retries;
}

std::string TRpcCommand::GetProcedureName()
{
    std::lock_guard<std::mutex> lock(pCommandMutex);
    return ProcedureName;
}

void TRpcCommand::SetTimeoutSeconds(double seconds)
{
    std::lock_guard<std::mutex> lock(pCommandMutex);
    XmlRpcOnExecuteTimeoutSeconds = seconds;
}

int TRpcCommand::_DefaultOnExecute(XmlRpc::XmlRpcClient* client, const std::string& name,
                                   const XmlRpc::XmlRpcValue& params, XmlRpc::XmlRpcValue* result,
                                   double timeoutSeconds)
{
    if (!client || !result || name.empty())
        return -1;
    if (calclientdrv::ExecuteTimed(*client, name, params, *result, timeoutSeconds) && !client->isFault())
        return 0;
    return -2;
}
