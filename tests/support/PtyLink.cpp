/*
 * Gives each pseudo-terminal a symbolic link in one folder that the process makes on first use.
 * The constructor takes the folder and the next number, and keeps the path only once the link
 * exists; the destructor unlinks it. A folder or link that cannot be made throws.
 */
#include "PtyLink.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <system_error>

#include "ProcessFolder.h"

namespace {

std::mutex gFolderMutex;
std::string gFolder;

void RemoveFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(gFolder, ignored);
}

// Made at the first link, removed when the process ends (a crashed one's by
// the next process that makes its own).
std::string LinkFolder()
{
    std::lock_guard<std::mutex> lock(gFolderMutex);
    if (gFolder.empty()) {
        const char* scratch = std::getenv("STATION_TEST_TMP");
        gFolder = OwnProcessFolder(std::string(scratch != nullptr && *scratch ? scratch : "/tmp") + "/pty");
        // The empty name stays, so the next link tries again; the exit handler is registered only
        // once a folder exists.
        if (gFolder.empty())
            throw std::runtime_error("no folder for the pseudo-terminals' links");
        std::atexit(RemoveFolder);
    }
    return gFolder;
}

} // namespace

PtyLink::PtyLink(const std::string& terminal)
{
    // Atomic, so links made on two threads at once get different names: 0.tty, then 1.tty.
    static std::atomic<unsigned> next{0};
    const std::string path = LinkFolder() + "/" + std::to_string(next++) + ".tty";
    std::error_code error;
    std::filesystem::create_symlink(terminal, path, error);
    if (error)
        throw std::runtime_error("cannot link " + path + ": " + error.message());
    mPath = path;
}

PtyLink::~PtyLink()
{
    unlink(mPath.c_str());
}
