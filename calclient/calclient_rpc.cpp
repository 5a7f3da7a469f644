/*
 * Makes XML-RPC clients with the library's own output silenced, and runs one call on such a client
 * under a time limit. A call is started without blocking, then the client's dispatcher is driven
 * in short slices until the answer is complete or the deadline passes. Failures come back as null
 * or false, since exceptions are caught here.
 */
#include "calclient/calclient_rpc.h"

#include <algorithm>
#include <chrono>
#include <mutex>

#include <xmlrpcpp/XmlRpcUtil.h>

namespace calclientdrv {

namespace {

class QuietErrors : public XmlRpc::XmlRpcErrorHandler {
public:
    void error(const char*) override {}
};

class QuietLog : public XmlRpc::XmlRpcLogHandler {
public:
    void log(int, const char*) override {}
};

// The library keeps plain pointers to these two handlers, so they need static lifetime.
QuietErrors gQuietErrors;
QuietLog gQuietLog;
std::once_flag gSilenced;

} // namespace

void SilenceXmlRpc()
{
    std::call_once(gSilenced, [] {
        XmlRpc::XmlRpcErrorHandler::setErrorHandler(&gQuietErrors);
        XmlRpc::XmlRpcLogHandler::setLogHandler(&gQuietLog);
    });
    XmlRpc::setVerbosity(0);
}

XmlRpc::XmlRpcClient* NewRpcClient(const std::string& host, int port)
{
    SilenceXmlRpc();
    try {
        auto* client = new XmlRpc::XmlRpcClient(host.c_str(), port, "/RPC2");
        XmlRpc::setVerbosity(0);
        return client;
    } catch (...) {
        return nullptr;
    }
}

bool ExecuteTimed(XmlRpc::XmlRpcClient& client, const std::string& method, const XmlRpc::XmlRpcValue& params,
                  XmlRpc::XmlRpcValue& result, double timeoutSeconds)
{
    using Clock = std::chrono::steady_clock;
    // A steady clock keeps the limit unaffected by changes of the system time.
    const Clock::time_point deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeoutSeconds));
    result.clear();
    try {
        if (!client.executeNonBlock(method.c_str(), params)) {
            client.close();
            return false;
        }
        for (;;) {
            if (client.executeCheckDone(result))
                break;
            // With 0.1 s left the wait below lasts at most 0.1 s; with 2 s left, 0.25 s before the
            // deadline is looked at again.
            const double left = std::chrono::duration<double>(deadline - Clock::now()).count();
            if (left <= 0.0) {
                // Drop the half-done exchange; the next call connects afresh.
                client.close();
                result.clear();
                return false;
            }
            // The dispatcher returns as soon as the exchange is complete.
            client._disp.work(std::min(left, 0.25));
        }
    } catch (...) {
        client.close();
        result.clear();
        return false;
    }
    // The library also reports a failed exchange as done, leaving the result unset, so only this
    // check tells it from an answer.
    if (!result.valid()) {
        client.close();
        return false;
    }
    return true;
}

} // namespace calclientdrv
