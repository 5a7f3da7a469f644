#pragma once
// How often a thread of this process went to sleep (the kernel's count of
// its voluntary switches): a thread that waits for news instead of looking
// on a short timer shows few.
#include <dirent.h>
#include <sys/types.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

inline long SleepsOf(pid_t tid)
{
    std::ifstream status("/proc/self/task/" + std::to_string(tid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
            return std::stol(line.substr(line.find(':') + 1));
    }
    return -1;
}

// The id of this process's thread with the name; -1 when there is none.
inline pid_t ThreadNamed(const std::string& name)
{
    pid_t found = -1;
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr)
        return found;
    while (dirent* entry = readdir(tasks)) {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream comm(std::string("/proc/self/task/") + entry->d_name + "/comm");
        std::string text;
        if (std::getline(comm, text) && text == name) {
            found = static_cast<pid_t>(std::atol(entry->d_name));
            break;
        }
    }
    closedir(tasks);
    return found;
}

// How often the thread with the name went to sleep over the span; -1 when
// there is no such thread.
inline long SleepsOver(const std::string& name, std::chrono::milliseconds span)
{
    const pid_t thread = ThreadNamed(name);
    if (thread == -1)
        return -1;
    const long before = SleepsOf(thread);
    std::this_thread::sleep_for(span);
    return SleepsOf(thread) - before;
}
