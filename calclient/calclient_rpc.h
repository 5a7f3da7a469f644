#pragma once
// XML-RPC client calls with a deadline. The library's own execute waits for
// ever on a master that accepts and never answers; these drive its
// non-blocking call with our own wait, so no call outlives its time-out.
#include <memory>
#include <string>

#include <xmlrpcpp/XmlRpcClient.h>
#include <xmlrpcpp/XmlRpcValue.h>

namespace calclientdrv {

// A client for host:port, path "/RPC2", with the library's console output off.
// Null when it cannot be made.
XmlRpc::XmlRpcClient* NewRpcClient(const std::string& host, int port);

// Switches the library's log and error output off (idempotent, thread-safe).
void SilenceXmlRpc();

// One call. True when an answer came within the time-out (the client's
// isFault() then tells whether it is a fault); false on no answer, a broken
// connection or the time-out, after which the connection is closed.
bool ExecuteTimed(XmlRpc::XmlRpcClient& client, const std::string& method, const XmlRpc::XmlRpcValue& params,
                  XmlRpc::XmlRpcValue& result, double timeoutSeconds);

} // namespace calclientdrv
