#pragma once
// The names of this process's running threads, as the kernel holds them
// (at most 15 characters): a driver's thread is seen to have ended.
#include <filesystem>
#include <fstream>
#include <string>

inline bool AThreadIsNamed(const std::string& name)
{
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::ifstream comm(task.path() / "comm");
        std::string text;
        if (std::getline(comm, text) && text == name.substr(0, 15))
            return true;
    }
    return false;
}
