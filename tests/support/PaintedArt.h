#pragma once
// Pictures a painter of the project makes, painted once per build of the
// test program and copied from there into a test's folder: painting and
// encoding full-screen pictures costs a second or more of CPU a test. The
// painted set is kept under the scratch folder, named after the test
// program's size and modification time, so a rebuilt program (whose
// painters may have changed) paints anew.
//
//   ASSERT_TRUE(CopyPaintedArt("korva-panel", folder, panelart::PaintKorvaPanel));
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

#include "support/TempDatabase.h"

inline bool CopyPaintedArt(const std::string& name, const std::string& target,
                           const std::function<bool(const std::string&)>& paint)
{
    namespace fs = std::filesystem;
    struct stat program {};
    if (stat("/proc/self/exe", &program) != 0)
        return false;
    const std::string kept = TempDatabase::ScratchDir() + "/painted-" + name + "-" + std::to_string(program.st_size) +
                             "-" + std::to_string(program.st_mtim.tv_sec) + "." +
                             std::to_string(program.st_mtim.tv_nsec);
    std::error_code error;
    if (!fs::is_directory(kept)) {
        // Painted aside and renamed whole: tests running at the same time
        // see a complete set or none.
        const std::string fresh = kept + ".painting-" + std::to_string(getpid());
        fs::remove_all(fresh, error);
        fs::create_directories(fresh, error);
        if (error || !paint(fresh)) {
            fs::remove_all(fresh, error);
            return false;
        }
        fs::rename(fresh, kept, error);
        if (error)  // another test kept its set first
            fs::remove_all(fresh, error);
    }
    fs::create_directories(target, error);
    fs::copy(kept, target, fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
    return !error;
}
