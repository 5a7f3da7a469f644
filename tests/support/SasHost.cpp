/*
 * Runs the simulator script as a child process and talks to it in text lines over two pipes. The
 * constructor starts the child and reads the terminal name it announces, and the link is made from
 * that name. Every poll, sync or wait is then put into one line, and Command writes it and blocks
 * until the single answer line is back. Nothing here locks the pipes, so calls must come one at a
 * time.
 */
#include "support/SasHost.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <stdexcept>

#include "support/ExecArgs.h"

namespace {

std::string HostScript()
{
    // Unset, the script is looked for under the working directory.
    const char* source = std::getenv("STATION_SOURCE_DIR");
    return std::string(source ? source : ".") + "/tools/sas-host/sas_host.py";
}

} // namespace

SasHost::SasHost(int timeoutMs)
{
    int toHost[2], fromHost[2];
    // Close-on-exec: a later child of the test must not keep the host's input
    // open, or the host outlives a test that crashed.
    if (pipe2(toHost, O_CLOEXEC) != 0 || pipe2(fromHost, O_CLOEXEC) != 0)
        throw std::runtime_error("sas host: no pipe");
    // With -u Python does not hold its output back in a buffer, as it would on a pipe, so each
    // answer arrives at once.
    std::vector<std::string> argv = {PythonInterpreter(), "-u", HostScript(), "serve",
                                     "--timeout-ms", std::to_string(timeoutMs),
                                     "--retries", std::to_string(RETRIES),
                                     "--keep-alive-ms", std::to_string(KEEP_ALIVE_MS)};
    mPid = fork();
    if (mPid < 0)
        throw std::runtime_error("sas host: fork failed");
    if (mPid == 0) {
        // The copies made by dup2 do not carry close-on-exec, so they alone stay open in the
        // script.
        dup2(toHost[0], STDIN_FILENO);
        dup2(fromHost[1], STDOUT_FILENO);
        for (int fd : {toHost[0], toHost[1], fromHost[0], fromHost[1]})
            close(fd);
        ExecArgs(argv);
    }
    // With the child's ends closed here, a host that dies gives end of file on the read instead of
    // a wait without end.
    close(toHost[0]);
    close(fromHost[1]);
    mToHost = toHost[1];
    mFromHost = fdopen(fromHost[0], "r");
    char line[512];
    std::string terminal;
    // "PTY /dev/pts/7" gives "/dev/pts/7"; end of file or any other first line leaves the name
    // empty and the start fails.
    if (mFromHost && std::fgets(line, sizeof line, mFromHost) && std::strncmp(line, "PTY ", 4) == 0) {
        terminal = line + 4;
        while (!terminal.empty() && (terminal.back() == '\n' || terminal.back() == '\r'))
            terminal.pop_back();
    }
    if (terminal.empty())
        throw std::runtime_error("sas host did not start: " + HostScript());
    mLink = std::make_unique<PtyLink>(terminal);
}

SasHost::~SasHost()
{
    mLink.reset();
    if (mToHost >= 0) {
        const char quit[] = "quit\n";
        (void)!write(mToHost, quit, sizeof quit - 1);
        close(mToHost);
    }
    if (mFromHost)
        std::fclose(mFromHost);
    if (mPid > 0) {
        kill(mPid, SIGTERM);
        // Reaps the child so that no zombie stays behind; this blocks until it has exited.
        waitpid(mPid, nullptr, 0);
    }
}

std::string SasHost::Hex(const std::vector<uint8_t>& bytes)
{
    std::string text;
    char piece[4];
    for (uint8_t b : bytes) {
        std::snprintf(piece, sizeof piece, "%02x", b);
        text += piece;
    }
    return text;
}

SasHost::Reply SasHost::Command(const std::string& line, int waitMs)
{
    // Address 1 with a wait of 250 sends "gp 1 t=250"; a wait of 0 leaves the t= word out.
    const std::string text = line + (waitMs > 0 ? " t=" + std::to_string(waitMs) : std::string()) + "\n";
    if (write(mToHost, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        throw std::runtime_error("sas host: write failed");
    char answer[2048];
    if (!std::fgets(answer, sizeof answer, mFromHost))
        throw std::runtime_error("sas host: no answer");
    std::istringstream words(answer);
    std::string ok, hex, crc, ms;
    int sent = 1;
    words >> ok >> hex >> crc >> ms;
    // A failed read may have changed the count, so it is set again.
    if (!(words >> sent))
        sent = 1;  // a sync or a wait: nothing was polled
    if (ok != "OK")
        throw std::runtime_error(std::string("sas host: ") + answer);
    Reply reply;
    // A "-" stands for no bytes; otherwise "01ff" becomes 0x01, 0xff.
    if (hex != "-")
        for (size_t i = 0; i + 1 < hex.size(); i += 2)
            reply.bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    reply.crc = crc;
    reply.latencyMs = ms == "-" ? -1 : std::atof(ms.c_str());
    reply.sent = sent;
    return reply;
}

SasHost::Reply SasHost::GeneralPoll(uint8_t address, int waitMs)
{
    return Command("gp " + std::to_string(address), waitMs);
}

std::string SasHost::LongPollLine(uint8_t address, uint8_t command, const std::vector<uint8_t>& data)
{
    char head[32];
    // The address goes in decimal, the command and data in hex: address 1, command 0x2f, data 00
    // 05 gives "lp 1 2f 0005".
    std::snprintf(head, sizeof head, "lp %d %02x", address, command);
    std::string line = head;
    if (!data.empty())
        line += " " + Hex(data);
    return line;
}

SasHost::Reply SasHost::LongPoll(uint8_t address, uint8_t command, const std::vector<uint8_t>& data, int waitMs)
{
    return Command(LongPollLine(address, command, data), waitMs);
}

SasHost::Reply SasHost::LongPollThenKill(uint8_t address, uint8_t command, const std::vector<uint8_t>& data,
                                         pid_t station)
{
    return Command(LongPollLine(address, command, data) + " kill=" + std::to_string(station), 0);
}

SasHost::Reply SasHost::Raw(const std::vector<uint8_t>& bytes, int waitMs)
{
    return Command("raw " + Hex(bytes), waitMs);
}

SasHost::Reply SasHost::Sync()
{
    return Command("sync", 0);
}

void SasHost::Wait(int ms)
{
    Command("wait " + std::to_string(ms), 0);
}
