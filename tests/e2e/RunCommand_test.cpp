// The run command's display: each style runs on a screen of the size the
// station draws that style for.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "terminal/gui/comp/TBoardGeometry.h"

namespace {

// What scripts/style-screen-size.sh prints for `style`, and its exit code.
std::string ScreenSizeOf(const std::string& style, int& code)
{
    const char* source = std::getenv("STATION_SOURCE_DIR");
    const std::string command =
        "'" + std::string(source ? source : ".") + "/scripts/style-screen-size.sh' " + style + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    if (pipe == nullptr)
        return out;
    char buffer[64];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        out += buffer;
    const int status = pclose(pipe);
    code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

TEST(RunCommand, EachStyleRunsOnAScreenOfItsOwnSize)
{
    for (boardgeo::TBoardStyle style :
         {boardgeo::STYLE_KORVA, boardgeo::STYLE_ZELK, boardgeo::STYLE_FYO, boardgeo::STYLE_PERUX, boardgeo::STYLE_UDN,
          boardgeo::STYLE_NARO, boardgeo::STYLE_NARO2, boardgeo::STYLE_TRIVEXA}) {
        const boardgeo::TStyleScreen screen = boardgeo::Screen(style);
        SCOPED_TRACE(screen.folder);
        int code = -1;
        EXPECT_EQ(ScreenSizeOf(screen.folder, code),
                  std::to_string(screen.screenW) + "x" + std::to_string(screen.screenH) + "\n");
        EXPECT_EQ(code, 0);
    }
    int code = -1;
    EXPECT_EQ(ScreenSizeOf("MORVELT", code), "");
    EXPECT_EQ(code, 2) << "an unknown style has no size";
}

} // namespace
