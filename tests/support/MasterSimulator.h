#pragma once
// The master simulator (tools/master-sim/master_sim.py) as a child process on
// a free loopback port, with its control calls and its record of the calls it
// received.
//
//   MasterSimulator sim;                 // started, manual round clock
//   auto h = calclientdrv::Init("127.0.0.1", sim.Port(), false);
//   sim.Control("sim.goto", 21);
//   sim.Calls("GetGameState");           // what the station sent
#include <sys/types.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include <xmlrpcpp/XmlRpcValue.h>

namespace XmlRpc {
class XmlRpcClient;
}

class MasterSimulator {
public:
    struct Call {
        std::string method;
        XmlRpc::XmlRpcValue params; // an array
        double time = 0;            // seconds, the simulator's monotonic clock
        int port = 0;
    };

    // Extra command-line arguments for the simulator (default: "--manual");
    // with "--port" given, `ports` is the number of ports named there.
    explicit MasterSimulator(const std::vector<std::string>& args = {"--manual"}, int ports = 1);
    ~MasterSimulator();
    MasterSimulator(const MasterSimulator&) = delete;
    MasterSimulator& operator=(const MasterSimulator&) = delete;

    int Port(int index = 0) const { return mPorts.at(index); }
    pid_t Pid() const { return mPid; }

    // A control call ("sim.*"); throws std::runtime_error on a fault or no answer.
    XmlRpc::XmlRpcValue Control(const std::string& method, const XmlRpc::XmlRpcValue& params = XmlRpc::XmlRpcValue());
    template <class... A>
    XmlRpc::XmlRpcValue Control(const std::string& method, A... args)
    {
        XmlRpc::XmlRpcValue params;
        params.setSize(sizeof...(args));
        int i = 0;
        ((params[i++] = XmlRpc::XmlRpcValue(args)), ...);
        return Control(method, params);
    }

    // Recorded calls of one method, or of all with an empty name.
    std::vector<Call> Calls(const std::string& method = std::string());
    int Count(const std::string& method) { return static_cast<int>(Calls(method).size()); }
    void ClearCalls() { Control("sim.clear_calls"); }
    // method "*" for all; kinds: delay, fault, wrong_types, short7, short44,
    // nonarray, close, silent; count -1 for ever; the first `after` matching
    // calls are answered normally; the fault set last is taken first.
    void Fault(const std::string& method, const std::string& kind, int count = -1, double seconds = 60.0,
               int after = 0);
    void ClearFaults() { Control("sim.clear_faults"); }

    // Ends the simulator (SIGTERM, then SIGKILL after 2 s); idempotent.
    void Stop();

    // Polls `done` every 10 ms (so the simulator is not flooded with control
    // calls) until it holds; false after 20 s.
    static bool Eventually(const std::function<bool()>& done);

private:
    pid_t mPid = -1;
    std::string mHost = "127.0.0.1";
    std::vector<int> mPorts;
    // One kept-alive connection for the control calls.
    std::mutex mClientMutex;
    XmlRpc::XmlRpcClient* mClient = nullptr;
};
