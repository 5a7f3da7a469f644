#include "FirmwareImage.h"

#include <cctype>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include "crypto.h"

extern char** environ;

namespace drv {

namespace {

int HexByte(const std::string& line, size_t at)
{
    if (at + 2 > line.size() || !std::isxdigit(static_cast<unsigned char>(line[at])) ||
        !std::isxdigit(static_cast<unsigned char>(line[at + 1])))
        return -1;
    return std::stoi(line.substr(at, 2), nullptr, 16);
}

bool ReadFile(const std::string& path, std::string& content)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream all;
    all << in.rdbuf();
    content = all.str();
    return true;
}

} // namespace

bool CheckHexRecordImage(const std::string& path, std::string& reason)
{
    std::ifstream in(path);
    if (!in) {
        reason = "image cannot be read";
        return false;
    }
    std::string line;
    int number = 0;
    bool ended = false;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        if (ended) {
            reason = "records after the end-of-file record (line " + std::to_string(number) + ")";
            return false;
        }
        int count = HexByte(line, 1);
        if (line[0] != ':' || count < 0 || line.size() != static_cast<size_t>(11 + 2 * count)) {
            reason = "malformed record at line " + std::to_string(number);
            return false;
        }
        int sum = 0;
        for (size_t at = 1; at < line.size(); at += 2) {
            int byte = HexByte(line, at);
            if (byte < 0) {
                reason = "malformed record at line " + std::to_string(number);
                return false;
            }
            sum += byte;
        }
        if ((sum & 0xFF) != 0) {
            reason = "record checksum wrong at line " + std::to_string(number);
            return false;
        }
        int type = HexByte(line, 7);
        if (type > 5) {
            reason = "unknown record type at line " + std::to_string(number);
            return false;
        }
        ended = type == 1;
    }
    if (!ended) {
        reason = "no end-of-file record";
        return false;
    }
    return true;
}

bool CheckImageHash(const std::string& path, std::string& reason)
{
    std::string image, expected;
    if (!ReadFile(path, image)) {
        reason = "image cannot be read";
        return false;
    }
    if (!ReadFile(path + ".sha256", expected)) {
        reason = "no digest file " + path + ".sha256";
        return false;
    }
    std::string digest = expected.substr(0, expected.find_first_of(" \t\r\n"));
    for (char& c : digest)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (digest.size() != 64 || crypto::HashSHA256(image.data(), image.size(), "") != digest) {
        reason = "image digest does not match";
        return false;
    }
    return true;
}

bool CheckFirmwareImage(const std::string& path, std::string& reason)
{
    return CheckHexRecordImage(path, reason) && CheckImageHash(path, reason);
}

bool IsDevicePath(const std::string& path)
{
    if (path.compare(0, 5, "/dev/") != 0 || path.size() == 5 || path.find("..") != std::string::npos)
        return false;
    for (char c : path)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '/' && c != '_' && c != '-' && c != '.')
            return false;
    return true;
}

int RunProgram(const std::vector<std::string>& argv, uint32_t timeoutMs)
{
    if (argv.empty())
        return -1;
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0)
        return -1;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    int status = 0;
    for (;;) {
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            break;
        if (done < 0)
            return -1;
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -2;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace drv
