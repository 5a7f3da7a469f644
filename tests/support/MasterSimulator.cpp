#include "support/MasterSimulator.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

#include <xmlrpcpp/XmlRpcClient.h>

#include "calclient/calclient_rpc.h"
#include "support/ExecArgs.h"

namespace {

std::string SimulatorScript()
{
    const char* source = std::getenv("STATION_SOURCE_DIR");
    return std::string(source ? source : ".") + "/tools/master-sim/master_sim.py";
}

} // namespace

MasterSimulator::MasterSimulator(const std::vector<std::string>& args, int ports)
{
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0)
        throw std::runtime_error("master simulator: no pipe");
    std::vector<std::string> argv = {PythonInterpreter(), "-u", SimulatorScript()};
    // Ports the caller names are served instead of free ones.
    if (std::find(args.begin(), args.end(), "--port") == args.end()) {
        for (int i = 0; i < ports; ++i) {
            argv.push_back("--port");
            argv.push_back("0");
        }
    }
    // A test that crashes must not leave the simulator holding its output.
    argv.push_back("--parent-pid");
    argv.push_back(std::to_string(getpid()));
    const auto host = std::find(args.begin(), args.end(), "--host");
    if (host != args.end() && host + 1 != args.end())
        mHost = *(host + 1);
    argv.insert(argv.end(), args.begin(), args.end());
    mPid = fork();
    if (mPid < 0)
        throw std::runtime_error("master simulator: fork failed");
    if (mPid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        ExecArgs(argv);
    }
    close(out[1]);
    FILE* stream = fdopen(out[0], "r");
    char line[256];
    while (static_cast<int>(mPorts.size()) < ports && stream && std::fgets(line, sizeof line, stream)) {
        const char* colon = std::strrchr(line, ':');
        if (colon && std::strstr(line, "listening on"))
            mPorts.push_back(std::atoi(colon + 1));
    }
    if (stream)
        std::fclose(stream); // the simulator prints nothing more
    if (static_cast<int>(mPorts.size()) < ports) {
        Stop();
        throw std::runtime_error("master simulator did not start: " + SimulatorScript());
    }
}

MasterSimulator::~MasterSimulator()
{
    Stop();
}

void MasterSimulator::Stop()
{
    {
        std::lock_guard<std::mutex> lock(mClientMutex);
        if (mClient) {
            mClient->close();
            delete mClient;
            mClient = nullptr;
        }
    }
    if (mPid <= 0)
        return;
    kill(mPid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(mPid, nullptr, WNOHANG) == mPid) {
            mPid = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(mPid, SIGKILL);
    waitpid(mPid, nullptr, 0);
    mPid = -1;
}

XmlRpc::XmlRpcValue MasterSimulator::Control(const std::string& method, const XmlRpc::XmlRpcValue& params)
{
    std::lock_guard<std::mutex> lock(mClientMutex);
    if (!mClient)
        mClient = calclientdrv::NewRpcClient(mHost, Port());
    if (!mClient)
        throw std::runtime_error("no client");
    XmlRpc::XmlRpcValue result;
    const bool answered = calclientdrv::ExecuteTimed(*mClient, method, params, result, 10.0);
    const bool fault = mClient->isFault();
    if (!answered || fault)
        throw std::runtime_error("master simulator: " + method + (fault ? " fault" : " no answer"));
    return result;
}

std::vector<MasterSimulator::Call> MasterSimulator::Calls(const std::string& method)
{
    XmlRpc::XmlRpcValue list = Control("sim.calls", method);
    std::vector<Call> calls;
    for (int i = 0; i < list.size(); ++i) {
        XmlRpc::XmlRpcValue& c = list[i];
        Call call;
        call.method = static_cast<std::string>(c["method"]);
        call.params = c["params"];
        call.time = static_cast<double>(c["time"]);
        call.port = static_cast<int>(c["port"]);
        calls.push_back(call);
    }
    return calls;
}

void MasterSimulator::Fault(const std::string& method, const std::string& kind, int count, double seconds,
                            int after)
{
    Control("sim.fault", method, kind, count, seconds, after);
}

bool MasterSimulator::Eventually(const std::function<bool()>& done)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}
